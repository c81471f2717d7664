#pragma once

#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

namespace ComboBoxEntry {

// The entry at `index` of a drop-down whose popup a press has just opened, scrolled into
// view so a person could press it; null when the popup does not open or has no such entry.
inline QQuickItem *opened(QQuickItem *combo, int index)
{
    auto *popup = combo ? combo->property("popup").value<QObject *>() : nullptr;
    if (!popup || !TestWait::until([popup] { return popup->property("opened").toBool(); })) {
        return nullptr;
    }
    auto *list = popup->property("contentItem").value<QQuickItem *>();
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
    QQuickItem *delegate = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, index));
    return delegate;
}

// Waits for the drop-down's popup to close after an entry was pressed.
inline bool closed(QQuickItem *combo)
{
    auto *popup = combo ? combo->property("popup").value<QObject *>() : nullptr;
    return popup && TestWait::until([popup] { return !popup->property("visible").toBool(); });
}

} // namespace ComboBoxEntry
