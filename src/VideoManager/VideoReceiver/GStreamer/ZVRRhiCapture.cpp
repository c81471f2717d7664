#include "ZVRRhiCapture.h"

#include "GlRendererContext.h"
#include "HwBuffers.h"

#include <QtGui/private/qrhi_p.h>
#include <QtCore/QRunnable>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

std::atomic<QQuickWindow *> ZVRRhiCapture::s_window{nullptr};
std::atomic<QRhi *> ZVRRhiCapture::s_rhi{nullptr};
std::atomic<int> ZVRRhiCapture::s_framesInFlight{0};

namespace {

QMetaObject::Connection s_initialized;
QMetaObject::Connection s_invalidated;
QMetaObject::Connection s_destroyed;

} // namespace

QRhi *ZVRRhiCapture::rhiOf(QQuickWindow *window)
{
    QSGRendererInterface *renderer = window ? window->rendererInterface() : nullptr;
    if (!renderer) {
        return nullptr;
    }
    return static_cast<QRhi *>(renderer->getResource(window, QSGRendererInterface::RhiResource));
}

void ZVRRhiCapture::_capture(QQuickWindow *window)
{
    QRhi *rhi = rhiOf(window);
    s_rhi.store(rhi, std::memory_order_release);
    s_framesInFlight.store(rhi ? rhi->resourceLimit(QRhi::FramesInFlight) : 0, std::memory_order_release);
    GlRendererContext::capture(rhi && rhi->backend() == QRhi::OpenGLES2);
}

void ZVRRhiCapture::_clear()
{
    s_rhi.store(nullptr, std::memory_order_release);
    s_framesInFlight.store(0, std::memory_order_release);
    GlRendererContext::release();
}

void ZVRRhiCapture::connectWindow(QQuickWindow *window)
{
    QQuickWindow *watched = s_window.load(std::memory_order_acquire);
    if (!window || window == watched) {
        return;
    }
    if (watched) {
        _clear();
        HwBuffers::runResetCallbacks();
    }
    QObject::disconnect(s_initialized);
    QObject::disconnect(s_invalidated);
    QObject::disconnect(s_destroyed);
    s_window.store(window, std::memory_order_release);
    // Direct: the scene graph signals come from the render thread, where the QRhi lives.
    s_initialized = QObject::connect(window, &QQuickWindow::sceneGraphInitialized, window,
                                     [window] { _capture(window); }, Qt::DirectConnection);
    s_invalidated = QObject::connect(window, &QQuickWindow::sceneGraphInvalidated, window, [] {
            _clear();
            HwBuffers::runResetCallbacks();
        }, Qt::DirectConnection);
    s_destroyed = QObject::connect(window, &QObject::destroyed, window, [] {
            s_window.store(nullptr, std::memory_order_release);
            _clear();
            HwBuffers::runResetCallbacks();
        }, Qt::DirectConnection);
    if (window->isSceneGraphInitialized()) {
        window->scheduleRenderJob(QRunnable::create([window] { _capture(window); }),
                                  QQuickWindow::BeforeSynchronizingStage);
        window->update();
    }
}
