#pragma once

#include "QmlControlsRegistration.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include "QuickLayoutWait.h"
#include "TestSourceTree.h"

Q_IMPORT_QML_PLUGIN(Zelvaro_ControlsPlugin)

// Engine set-up for tests of the Zelvaro.Controls module, and a message handler that
// collects every warning so a test can fail on any.
namespace QmlTestSupport {

inline void loadFonts()
{
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf"));
}

// The stub "Zelvaro" singleton is a QML file type, not a registered one: it is reached
// through QML. Null, with the reason in `error`, when the module does not load.
inline QObject *zelvaroGlobal(QQmlEngine &engine, QString *error = nullptr)
{
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Zelvaro\nQtObject { property QtObject global: Zelvaro }", QUrl());
    std::unique_ptr<QObject> holder(component.create());
    QObject *global = holder ? holder->property("global").value<QObject *>() : nullptr;
    if (!global && error) {
        *error = component.errorString();
    }
    return global;
}

// The first item named `name` in the item tree below `item` (Repeater delegates are visual
// children only, so QObject::findChild misses them); with visibleOnly, a hidden one does not count.
inline QQuickItem *findItem(QQuickItem *item, const QString &name, bool visibleOnly = false)
{
    if (!item) {
        return nullptr;
    }
    if (item->objectName() == name && (!visibleOnly || item->isVisible())) {
        return item;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name, visibleOnly)) {
            return found;
        }
    }
    return nullptr;
}

// The first visible item named `name` below `item`.
inline QQuickItem *findVisibleItem(QQuickItem *item, const QString &name)
{
    return findItem(item, name, true);
}

// The first item named `name` in a window, its popups included.
inline QQuickItem *findInWindow(QQuickWindow *window, const QString &name, bool visibleOnly = false)
{
    if (!window) {
        return nullptr;
    }
    QQuickItem *content = window->contentItem();
    return findItem(content->parentItem() ? content->parentItem() : content, name, visibleOnly);
}

// Lets queued calls, polish (list delegates, layouts) and a frame of every shown window run,
// twice over, as a polish may change what the next one places.
inline void settle()
{
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            QuickLayoutWait::untilPolished(qobject_cast<QQuickWindow *>(window));
        }
        QCoreApplication::processEvents();
    }
}

// Presses and releases at the centre of an enabled item in its window, as a person does;
// false when the item is missing or disabled.
inline bool clickCentre(QQuickItem *item)
{
    if (!item || !item->window() || !item->isEnabled()) {
        return false;
    }
    QuickLayoutWait::untilPolished(item->window());
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

// The item a press at `scenePoint` reaches first below `item`: of the shown items there that
// take the left button, the one drawn last (children over their parent, in z order).
inline QQuickItem *pressedAt(QQuickItem *item, const QPointF &scenePoint)
{
    if (!item || !item->isVisible()) {
        return nullptr;
    }
    const QPointF local = item->mapFromScene(scenePoint);
    if (item->clip() && !item->contains(local)) {
        return nullptr;
    }
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem *hit = pressedAt(*it, scenePoint)) {
            return hit;
        }
    }
    return (item->acceptedMouseButtons() & Qt::LeftButton) && item->contains(local) ? item : nullptr;
}

// Whether a press at the item's centre reaches it (or a part of it), not an item drawn over it.
inline bool pressReachesCentre(QQuickItem *item)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window) {
        return false;
    }
    QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    QQuickItem *hit = pressedAt(root, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
    return hit && (hit == item || item->isAncestorOf(hit));
}

// The file name of the picture a button draws (a visible item under it with a source);
// empty when it draws none, as a button given a picture it does not draw.
inline QString shownIcon(const QQuickItem *button)
{
    if (!button) {
        return QStringLiteral("<missing button>");
    }
    QList<const QQuickItem *> items{button};
    while (!items.isEmpty()) {
        const QQuickItem *current = items.takeFirst();
        const QUrl source = current->property("source").toUrl();
        if (current != button && current->isVisible() && !source.isEmpty()) {
            return source.fileName();
        }
        for (const QQuickItem *child : current->childItems()) {
            items.append(child);
        }
    }
    return {};
}

// An expression over JavaScript libraries, `imports` being QML import lines such as
// `import "qrc:/…/Math.js" as M`. With `asText`, an object or null comes back as JSON text;
// `created` tells whether the script compiled.
inline QVariant evaluateOver(QQmlEngine &engine, const QString &imports, const QString &expression, bool asText = false,
                             bool *created = nullptr)
{
    const QString result = asText ? QStringLiteral("{ var r = %1; return r === null ? \"null\" : typeof r === \"object\" ? JSON.stringify(r) : r }")
                                  : QStringLiteral("%1");
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQml\nimport QtPositioning\n%1\nQtObject { property var result: %2 }")
                          .arg(imports, result.arg(expression))
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/evaluateOver.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (created) {
        *created = !!object;
    }
    if (!object) {
        qWarning().noquote() << component.errorString();
        return {};
    }
    return object->property("result");
}

// Compares a script's result as the expected value's type (text, truth or number), as a
// QCOMPARE would; false when they differ.
inline bool compareAsExpected(const QVariant &actual, const QVariant &expected, const char *file, int line)
{
    if (expected.typeId() == QMetaType::QString) {
        return QTest::qCompare(actual.toString(), expected.toString(), "result", "expected", file, line);
    }
    if (expected.typeId() == QMetaType::Bool) {
        return QTest::qCompare(actual.toBool(), expected.toBool(), "result", "expected", file, line);
    }
    return QTest::qCompare(actual.toDouble(), expected.toDouble(), "result", "expected", file, line);
}

// One repeat of a held key as X11 sends it: a release and a press with one timestamp, neither
// marked as a repeat (the application's ZVRKeyRepeatFilter marks them). Each call gives the
// pair a timestamp of its own, far from those of Qt Test's events.
inline void sendX11KeyRepeat(QWindow *window, Qt::Key key = Qt::Key_Space, const QString &text = QStringLiteral(" "))
{
    static quint64 timestamp = 4000000000ULL;
    ++timestamp;
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(timestamp);
        QCoreApplication::sendEvent(window, &event);
    }
}

// Counts `ms` on Qt Quick's animation clock: once its `done` is true, an animation of that
// length that started before it has ended too, however slow the machine.
inline std::unique_ptr<QObject> animationWitness(QQmlEngine &engine, int ms)
{
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nItem { property real v: 0; readonly property bool done: v === 1;"
                                     " NumberAnimation on v { from: 0; to: 1; duration: %1 } }")
                          .arg(ms)
                          .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> witness(component.create());
    if (!witness) {
        qWarning().noquote() << component.errorString();
    }
    return witness;
}

inline void setUpEngine(QQmlEngine &engine)
{
    QmlControls::registerQmlTypes();
    engine.addImportPath(QStringLiteral("qrc:/qml"));
    engine.addImportPath(zvrSourcePath(QStringLiteral(ZVR_QML_STUBS_DIR)));
    QmlControls::addImageProviders(&engine);
}

class WarningCollector
{
public:
    WarningCollector()
    {
        _instance = this;
        _previous = qInstallMessageHandler(&WarningCollector::handler);
    }
    ~WarningCollector()
    {
        qInstallMessageHandler(_previous);
        _instance = nullptr;
    }

    QStringList take()
    {
        QMutexLocker lock(&_mutex);
        QStringList result = _messages;
        _messages.clear();
        return result;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Qt's own network layer sometimes reports an internal double error on a reply that
        // loopback refused; it says nothing about the code under test.
        const bool qtInternal = message.startsWith(QLatin1String("QNetworkReplyImplPrivate::error: Internal problem"));
        // Tests send every tile request to a closed port; a connected vehicle's terrain fetch
        // may fail at any moment of any test, once per provider.
        const bool closedTileHost = message.startsWith(QLatin1String("Tile fetch failed:"))
                                    && qstrcmp(context.category, "QtLocationPlugin.QGeoTiledMapReplyZVR") == 0;
        if (type != QtDebugMsg && type != QtInfoMsg && _instance && !qtInternal && !closedTileHost) {
            QMutexLocker lock(&_instance->_mutex);
            _instance->_messages.append(message);
        }
        if (_instance && _instance->_previous) {
            _instance->_previous(type, context, message);
        }
    }

    static inline WarningCollector *_instance = nullptr;
    QtMessageHandler _previous = nullptr;
    QMutex _mutex;
    QStringList _messages;
};

} // namespace QmlTestSupport
