#pragma once

#include "TestWait.h"

#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

namespace QuickLayoutWait {

// Waits for the next frame of a shown window: items are polished (layouts placed) before
// it, so a click computed afterwards lands where the item is drawn. A freshly opened
// dialog's buttons may still sit where an unpolished layout left them, and on a loaded
// machine a click there misses.
inline void untilPolished(QQuickWindow *window)
{
    if (!window || !window->isExposed()) {
        return;
    }
    QSignalSpy frame(window, &QQuickWindow::afterAnimating);
    window->update();
    (void)TestWait::forSignals(frame);
}

} // namespace QuickLayoutWait
