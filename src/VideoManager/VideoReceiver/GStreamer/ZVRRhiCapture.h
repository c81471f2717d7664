#pragma once

#include <QtCore/QMetaObject>

#include <atomic>

class QQuickWindow;
class QRhi;

// Knows the QRhi that renders the main window and its frames in flight. Written on the
// render thread (release), read by streaming threads (acquire); cleared, with the import
// state reset, when the scene graph or the window goes away.
class ZVRRhiCapture
{
public:
    static void connectWindow(QQuickWindow *window);

    static std::atomic<QQuickWindow *> s_window;
    static std::atomic<QRhi *> s_rhi;
    static std::atomic<int> s_framesInFlight;

    // The window's QRhi, asked through the scene graph (QQuickWindow::rhi() is newer than 6.4).
    static QRhi *rhiOf(QQuickWindow *window);

private:
    static void _capture(QQuickWindow *window);
    static void _clear();
};
