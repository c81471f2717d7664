#include "GStreamer.h"

#include "GStreamerHelpers.h"
#include "GStreamerLogging.h"
#include "GstContextBridgeRegistry.h"
#include "GstGlContextBridge.h"
#include "HwBuffers.h"
#include "ZVRLoggingCategory.h"
#include "ZVRQVideoSinkController.h"
#include "ZVRRhiCapture.h"
#include "gstzvrqvideosink.h"
#include "gstzvrvideosinkbin.h"

#include <QtCore/QPointer>
#include <QtCore/QVarLengthArray>
#include <QtGui/private/qrhi_p.h>
#include <QtMultimedia/QVideoSink>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

ZVR_LOGGING_CATEGORY(GStreamerLog, "Video.GStreamer.GStreamer")

namespace GStreamer {

namespace {

bool initGstRuntime(const QStringList &arguments, const Environment::ValidationResult &environment)
{
    if (!environment.valid) {
        qCCritical(GStreamerLog) << "Invalid GStreamer environment configuration:" << environment.errorMessage;
        return false;
    }
    QList<QByteArray> storage;
    storage.reserve(arguments.size());
    QVarLengthArray<char *, 16> argv;
    for (const QString &argument : arguments) {
        storage.append(argument.toUtf8());
        argv.append(storage.last().data());
    }
    int argc = static_cast<int>(argv.size());
    char **argvPointer = argv.data();
    GError *error = nullptr;
    if (!gst_init_check(&argc, &argvPointer, &error)) {
        qCCritical(GStreamerLog) << "Failed to initialize GStreamer:" << (error ? error->message : "unknown error");
        g_clear_error(&error);
        return false;
    }
    return true;
}

bool hasPlugin(GstRegistry *registry, const char *name)
{
    GstPlugin *plugin = gst_registry_find_plugin(registry, name);
    if (plugin) {
        gst_object_unref(plugin);
    }
    return plugin != nullptr;
}

bool verifyPlugins()
{
    GstRegistry *registry = gst_registry_get();
    if (!registry) {
        qCCritical(GStreamerLog) << "Failed to get GStreamer registry";
        return false;
    }
    qCDebug(GStreamerLog) << "Installed GStreamer plugins:";
    if (GStreamerLog().isDebugEnabled()) {
        GList *plugins = gst_registry_get_plugin_list(registry);
        for (GList *item = plugins; item; item = item->next) {
            GstPlugin *plugin = GST_PLUGIN(item->data);
            qCDebug(GStreamerLog).noquote() << "  " << gst_plugin_get_name(plugin) << gst_plugin_get_version(plugin);
        }
        gst_plugin_list_free(plugins);
    }

    QStringList missing;
    for (const QString &name : requiredPlugins()) {
        if (!hasPlugin(registry, name.toUtf8().constData())) {
            missing.append(name);
        }
    }
    if (!hasPlugin(registry, "videoconvertscale")
        && !(hasPlugin(registry, "videoconvert") && hasPlugin(registry, "videoscale"))) {
        missing.append(QStringLiteral("videoconvertscale (or videoconvert+videoscale)"));
    }
    if (missing.isEmpty()) {
        return true;
    }
    // One line: the log keeps only the first of many from one place.
    qCCritical(GStreamerLog).noquote() << "Required GStreamer plugin not found:" << missing.join(QStringLiteral(", "));

    GList *plugins = gst_registry_get_plugin_list(registry);
    for (GList *item = plugins; item; item = item->next) {
        GstPlugin *plugin = GST_PLUGIN(item->data);
        if (g_str_has_prefix(gst_plugin_get_description(plugin), "BLACKLIST")) {
            const gchar *file = gst_plugin_get_filename(plugin);
            qCWarning(GStreamerLog) << "Blacklisted plugin:" << gst_plugin_get_name(plugin) << "file:" << (file ? file : "(null)");
        }
    }
    gst_plugin_list_free(plugins);
    Environment::logDiagnostics();
    return false;
}

bool requireFactory(const char *name, const char *consequence)
{
    GstElementFactory *factory = gst_element_factory_find(name);
    if (!factory) {
        qCCritical(GStreamerLog) << name << "factory not found —" << consequence;
        return false;
    }
    qCDebug(GStreamerLog) << name << "factory available";
    gst_object_unref(factory);
    return true;
}

const char *backendLabel(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software: return "Software";
    case QSGRendererInterface::OpenGL: return "OpenGL";
    case QSGRendererInterface::Direct3D11: return "Direct3D11";
    case QSGRendererInterface::Vulkan: return "Vulkan";
    case QSGRendererInterface::Metal: return "Metal";
    default: return "Unknown";
    }
}

const char *zeroCopyLabel(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::OpenGL: return "GLMemory/DMABuf";
    case QSGRendererInterface::Vulkan: return "CPU (Vulkan import dormant)";
    case QSGRendererInterface::Metal: return "IOSurface/VideoToolbox";
    default: return "CPU";
    }
}

} // namespace

const QStringList &requiredPlugins()
{
    static const QStringList plugins{ QStringLiteral("zvr"),        QStringLiteral("coreelements"),
                                      QStringLiteral("isomp4"),     QStringLiteral("matroska"),
                                      QStringLiteral("multifile"),  QStringLiteral("opengl"),
                                      QStringLiteral("playback"),   QStringLiteral("rtp"),
                                      QStringLiteral("rtpmanager"), QStringLiteral("rtsp"),
                                      QStringLiteral("tcp"),        QStringLiteral("udp") };
    return plugins;
}

bool initialize(const QStringList &arguments, const Environment::ValidationResult &environment)
{
    externalPluginLoaderFailed.store(false);
    installGLibHandlers();
    gst_debug_remove_log_function(nullptr);
    if (!initGstRuntime(arguments, environment)) {
        return false;
    }
    return completeInit();
}

bool completeInit()
{
    if (!gst_is_initialized()) {
        qCCritical(GStreamerLog) << "completeInit called but gst_init() has not been called";
        return false;
    }
    configureDebugLogging();

    guint major = 0;
    guint minor = 0;
    guint micro = 0;
    guint nano = 0;
    gst_version(&major, &minor, &micro, &nano);
    qCDebug(GStreamerLog).nospace() << "GStreamer initialized: " << major << "." << minor << "." << micro;
    if (major != GST_VERSION_MAJOR || minor != GST_VERSION_MINOR) {
        qCWarning(GStreamerLog).nospace() << "GStreamer version mismatch: built against " << GST_VERSION_MAJOR << "."
                                          << GST_VERSION_MINOR << " but runtime is " << major << "." << minor << "." << micro;
    }

    // Registered once per process; a missing "zvr" shows in the plugin check below.
    (void) gst_zvr_register_static_plugin();

    if (!verifyPlugins()) {
        qCCritical(GStreamerLog) << "Plugin verification failed";
        return false;
    }
    logDecoderRanks();
    if (!requireFactory("zvrqvideosink", "sink bin will fail to construct")) {
        return false;
    }
    if (!requireFactory("zvrvideosinkbin",
                        "zvr plugin registered but element exposure failed. Likely link-time symbol stripping removed "
                        "the element registration; keep gstzvrelements linked whole.")) {
        return false;
    }
    if (externalPluginLoaderFailed.load()) {
        qCCritical(GStreamerLog)
            << "GStreamer external plugin loader failed. Check GST_PLUGIN_SCANNER and bundled runtime paths.";
        return false;
    }
    return true;
}

void *createVideoSink(const VideoSinkConfig &config)
{
    GstElementFactory *factory = gst_element_factory_find("zvrvideosinkbin");
    if (!factory) {
        qCCritical(GStreamerLog) << "zvrvideosinkbin factory not found";
        return nullptr;
    }
    const char *names[] = { "gpu-zerocopy", "conversion-element", "disable-par" };
    GValue values[3] = { G_VALUE_INIT, G_VALUE_INIT, G_VALUE_INIT };
    g_value_init(&values[0], G_TYPE_BOOLEAN);
    g_value_set_boolean(&values[0], config.gpuZeroCopy);
    g_value_init(&values[1], G_TYPE_STRING);
    g_value_set_string(&values[1], config.conversionElement.isEmpty() ? nullptr : config.conversionElement.constData());
    g_value_init(&values[2], G_TYPE_BOOLEAN);
    g_value_set_boolean(&values[2], config.disablePar);
    GstElement *element = gst_element_factory_create_with_properties(factory, 3, names, values);
    for (GValue &value : values) {
        g_value_unset(&value);
    }
    gst_object_unref(factory);
    if (!element) {
        qCCritical(GStreamerLog) << "zvrvideosinkbin element creation failed";
        return nullptr;
    }
    return element;
}

void attachAppSink(QObject *controllerParent, void *sinkBin, QQuickItem *widget)
{
    if (!controllerParent || !sinkBin || !widget) {
        return;
    }
    if (!widget->inherits("QQuickVideoOutput")) {
        qCWarning(GStreamerLog) << "Widget is not a VideoOutput, cannot connect zvrqvideosink";
        return;
    }
    auto *videoSink = widget->property("videoSink").value<QVideoSink *>();
    if (!setupQVideoSinkElement(sinkBin, videoSink, controllerParent)) {
        qCWarning(GStreamerLog) << "setupQVideoSinkElement failed";
    }
    ZVRQVideoSinkController::syncActiveToWindowVisibility(controllerParent, widget);
}

bool setupQVideoSinkElement(void *sinkBin, QVideoSink *videoSink, QObject *controllerParent)
{
    if (!sinkBin || !videoSink || !controllerParent) {
        qCWarning(GStreamerLog) << "setupQVideoSinkElement: null sinkBin, videoSink, or controllerParent";
        return false;
    }
    const QList<ZVRQVideoSinkController *> old =
        controllerParent->findChildren<ZVRQVideoSinkController *>(QString(), Qt::FindDirectChildrenOnly);
    for (ZVRQVideoSinkController *controller : old) {
        controller->setActive(false);
        controller->prepareForRelease();
        controller->deleteLater();
    }

    for (int i = 0; i < GstContextBridgeRegistry::resetCallbackCount(); ++i) {
        if (GstContextBridgeRegistry::Callback callback = GstContextBridgeRegistry::resetCallback(i)) {
            callback();
        }
    }
    for (int i = 0; i < GstContextBridgeRegistry::cacheResetCount(); ++i) {
        if (GstContextBridgeRegistry::Callback callback = GstContextBridgeRegistry::cacheReset(i)) {
            callback();
        }
    }
    GstGlContextBridge::rearm();

    auto *bin = static_cast<GstElement *>(sinkBin);
    GstElement *child = GST_IS_ZVR_VIDEO_SINK_BIN(bin) ? gst_zvr_video_sink_bin_get_qvideosink(GST_ZVR_VIDEO_SINK_BIN(bin))
                                                       : nullptr;
    if (!child) {
        qCCritical(GStreamerLog) << "setupQVideoSinkElement: bin has no zvrqvideosink child";
        return false;
    }
    gboolean gpuZeroCopy = FALSE;
    g_object_get(bin, "gpu-zerocopy", &gpuZeroCopy, nullptr);
    if (gpuZeroCopy && GST_IS_ZVR_QVIDEO_SINK(child)) {
        GstZvr::setHwContext(GST_ZVR_QVIDEO_SINK(child), HwBuffers::makeAdapterContext(true));
    }
    auto *controller = new ZVRQVideoSinkController(child, controllerParent);
    controller->setVideoSink(QPointer<QVideoSink>(videoSink));
    controller->setActive(true);
    gst_object_unref(child);
    return true;
}

void onMainWindowReady(QQuickWindow *window)
{
    if (!window) {
        return;
    }
    ZVRRhiCapture::connectWindow(window);
    QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (QRhi *rhi = ZVRRhiCapture::s_rhi.load(std::memory_order_acquire)) {
        switch (rhi->backend()) {
        case QRhi::Vulkan: api = QSGRendererInterface::Vulkan; break;
        case QRhi::OpenGLES2: api = QSGRendererInterface::OpenGL; break;
        case QRhi::D3D11: api = QSGRendererInterface::Direct3D11; break;
        case QRhi::Metal: api = QSGRendererInterface::Metal; break;
        default: break;
        }
    }
    qCInfo(GStreamerLog) << "Resolved RHI backend:" << backendLabel(api) << "→ zero-copy path:" << zeroCopyLabel(api);
}

int decoderFamilyOf(const QByteArray &name)
{
    if (name.size() >= 4 && name.startsWith("msdk")) {
        return DecoderIntel;
    }
    if (name.size() == 4 && name == "dxva") {
        return DecoderDirect3D11;
    }
    if (name.size() >= 5) {
        if (name.startsWith("d3d11") || name.startsWith("d3d12") || name.startsWith("dxva")) {
            return DecoderDirect3D11;
        }
        if (name.startsWith("vaapi")) {
            return -1;
        }
    }
    static const std::pair<const char *, int> prefixes[] = {
        { "nv", DecoderNvidia }, { "va", DecoderVaapi }, { "qsv", DecoderIntel },
        { "vtdec", DecoderVideoToolbox }, { "vulkan", DecoderVulkan },
    };
    for (const auto &[prefix, family] : prefixes) {
        if (name.startsWith(prefix)) {
            return family;
        }
    }
    return -1;
}

QList<int> availableDecoderFamilies()
{
    QList<int> families;
    GList *factories = gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO, GST_RANK_NONE);
    for (GList *item = factories; item; item = item->next) {
        const gchar *name = gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(item->data));
        const int family = name ? decoderFamilyOf(QByteArray(name)) : -1;
        if (family >= 0 && !families.contains(family)) {
            families.append(family);
        }
    }
    gst_plugin_feature_list_free(factories);
    return families;
}

} // namespace GStreamer
