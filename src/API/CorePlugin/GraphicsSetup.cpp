#include "GraphicsSetup.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QRunnable>
#include <QtGui/private/qrhi_p.h>
#include <QtQuick/QQuickGraphicsConfiguration>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

ZVR_LOGGING_CATEGORY(GraphicsSetupLog, "API.GraphicsSetup")

namespace GraphicsSetup {

namespace {

const char *formatName(int format)
{
    switch (format) {
    case 0: return "SDR";
    case 1: return "HDRExtendedSrgbLinear";
    case 2: return "HDR10";
    case 3: return "HDRExtendedDisplayP3Linear";
    default: return "Unknown";
    }
}

// Runs on the render thread.
void probeHdr(QQuickWindow *window)
{
    QSGRendererInterface *renderer = window->rendererInterface();
    QRhi *rhi = renderer ? static_cast<QRhi *>(renderer->getResource(window, QSGRendererInterface::RhiResource)) : nullptr;
    if (!rhi) {
        qCWarning(GraphicsSetupLog) << "HDR probe: no QRhi on render thread";
        return;
    }
    QRhiSwapChain *swapChain = rhi->newSwapChain();
    if (!swapChain) {
        qCWarning(GraphicsSetupLog) << "HDR probe: backend has no swapchain support";
        return;
    }
    swapChain->setWindow(window);
    const QRhiSwapChainHdrInfo info = swapChain->hdrInfo();
    // This Qt reports only the limits type; luminance behaviour and SDR white level came later.
    qCDebug(GraphicsSetupLog).nospace() << "HDR display info: limitsType=" << int(info.limitsType)
                                        << " luminanceBehavior=unsupported sdrWhiteLevel=unsupported";
    for (const int format : { 1, 2 }) {
        qCDebug(GraphicsSetupLog) << "HDR format" << formatName(format) << "supported:"
                                  << (swapChain->isFormatSupported(QRhiSwapChain::Format(format)) ? "true" : "false");
    }
    qCDebug(GraphicsSetupLog) << "HDR format" << formatName(3) << "supported:" << "false" << "(not offered by this Qt version)";
    if (envEnabled("ZVR_HDR_OUTPUT")) {
        qCWarning(GraphicsSetupLog) << "ZVR_HDR_OUTPUT set but Qt Quick exposes no public swapchain-format setter in this"
                                    << "Qt version; staying on SDR. (Diagnostic only.)";
    }
    delete swapChain;
}

class HdrProbeJob : public QRunnable
{
public:
    explicit HdrProbeJob(QQuickWindow *window)
        : _window(window)
    {
    }
    void run() override { probeHdr(_window); }

private:
    QQuickWindow *_window;
};

} // namespace

bool envEnabled(const char *name)
{
    return qEnvironmentVariableIsSet(name) && qgetenv(name) != "0";
}

void configureMainWindow(QQuickWindow *window)
{
    if (!window) {
        qCWarning(GraphicsSetupLog) << "configureMainWindow: null window";
        return;
    }

    if (window->isSceneGraphInitialized()) {
        qCWarning(GraphicsSetupLog) << "Scene graph already initialized before configureMainWindow; skipping RHI config";
    } else {
        QQuickGraphicsConfiguration config = window->graphicsConfiguration();
        // Qt 6.4's graphics configuration offers neither a debug layer nor a pipeline cache.
        if (envEnabled("ZVR_RHI_DEBUG")) {
            qCWarning(GraphicsSetupLog) << "RHI debug layer/markers/timestamps not supported by this Qt version";
        }
        if (qgetenv("ZVR_RHI_PIPELINE_CACHE") != "0") {
            qCDebug(GraphicsSetupLog) << "RHI pipeline cache not supported by this Qt version";
        }
        window->setGraphicsConfiguration(config);
        if (qEnvironmentVariableIsSet("ZVR_FORCE_VIDEO_GPU")) {
            qCWarning(GraphicsSetupLog) << "ZVR_FORCE_VIDEO_GPU is Windows/D3D-only; ignoring LUID"
                                        << qgetenv("ZVR_FORCE_VIDEO_GPU");
        }
    }

    if (envEnabled("ZVR_RHI_DEBUG") || envEnabled("ZVR_HDR_OUTPUT")) {
        if (!window->isSceneGraphInitialized()) {
            QObject::connect(window, &QQuickWindow::sceneGraphInitialized, window, [window] { probeHdr(window); },
                             Qt::DirectConnection);
        } else {
            window->scheduleRenderJob(new HdrProbeJob(window), QQuickWindow::BeforeSynchronizingStage);
            window->update();
        }
    }
}

} // namespace GraphicsSetup
