#include "GStreamerTestEnvironment.h"

#include "gstzvrvideosinkbin.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

GstElement *GStreamerTestEnvironment::videoSinkBin(QVideoSink *sink)
{
    GstElement *bin = gst_element_factory_make("zvrvideosinkbin", nullptr);
    if (!bin) {
        return nullptr;
    }
    gst_object_ref_sink(bin);
    GstElement *inner = gst_zvr_video_sink_bin_get_qvideosink(GST_ZVR_VIDEO_SINK_BIN(bin));
    if (inner) {
        g_object_set(inner, "qvideosink", static_cast<gpointer>(sink), nullptr);
        gst_object_unref(inner);
    }
    return bin;
}

bool GStreamerTestEnvironment::init()
{
    static const bool ready = [] {
        static QTemporaryDir cache;
        qputenv("GST_REGISTRY", QDir(cache.path()).filePath(QStringLiteral("registry.bin")).toLocal8Bit());
        qputenv("GST_REGISTRY_FORK", "no");
        if (!gst_init_check(nullptr, nullptr, nullptr)) {
            return false;
        }
        return gst_zvr_register_static_plugin() == TRUE;
    }();
    return ready;
}

GstAllocator *GStreamerTestEnvironment::coreVideoAllocator()
{
    static GstAllocator *allocator = [] {
        // A second instance of the system allocator, known by the memory type only.
        GstAllocator *system = gst_allocator_find(nullptr);
        auto *instance = static_cast<GstAllocator *>(g_object_new(G_OBJECT_TYPE(system), nullptr));
        gst_object_unref(system);
        instance->mem_type = "AppleCoreVideoMemory";
        return instance;
    }();
    return allocator;
}

GstMemory *GStreamerTestEnvironment::coreVideoMemory(gsize size)
{
    // The system allocator stamps its own instance on what it makes: put ours in its place.
    GstMemory *memory = gst_allocator_alloc(nullptr, size, nullptr);
    GstAllocator *system = std::exchange(memory->allocator, GST_ALLOCATOR(gst_object_ref(coreVideoAllocator())));
    gst_object_unref(system);
    return memory;
}

GstVideoInfo GStreamerTestEnvironment::videoInfo(GstVideoFormat format, int width, int height)
{
    GstVideoInfo info;
    gst_video_info_set_format(&info, format, static_cast<guint>(width), static_cast<guint>(height));
    return info;
}

GstBuffer *GStreamerTestEnvironment::makeBuffer(const GstVideoInfo &info, qint64 pts, quint8 byte,
                                                const QList<int> &strides)
{
    gsize offsets[GST_VIDEO_MAX_PLANES] = {};
    gint planeStrides[GST_VIDEO_MAX_PLANES] = {};
    gsize size = GST_VIDEO_INFO_SIZE(&info);
    const bool padded = !strides.isEmpty();
    if (padded) {
        size = 0;
        for (guint p = 0; p < GST_VIDEO_INFO_N_PLANES(&info); ++p) {
            planeStrides[p] = strides.value(static_cast<int>(p), GST_VIDEO_INFO_PLANE_STRIDE(&info, p));
            offsets[p] = size;
            const int comp = p; // the formats the tests pad have one component per plane
            size += static_cast<gsize>(planeStrides[p])
                * GST_VIDEO_FORMAT_INFO_SCALE_HEIGHT(info.finfo, comp, GST_VIDEO_INFO_HEIGHT(&info));
        }
    }
    GstBuffer *buffer = gst_buffer_new_allocate(nullptr, size, nullptr);
    gst_buffer_memset(buffer, 0, byte, size);
    if (padded) {
        gst_buffer_add_video_meta_full(buffer, GST_VIDEO_FRAME_FLAG_NONE, GST_VIDEO_INFO_FORMAT(&info),
                                       GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                                       GST_VIDEO_INFO_N_PLANES(&info), offsets, planeStrides);
    }
    if (pts >= 0) {
        GST_BUFFER_PTS(buffer) = static_cast<GstClockTime>(pts);
    }
    return buffer;
}

VideoFrameCollector::VideoFrameCollector(QObject *parent)
    : QObject(parent)
{
    connect(&_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) { _frames.append(frame); });
}

AppSrcPipeline::AppSrcPipeline(const char *caps, const char *sinkDescription)
{
    GError *error = nullptr;
    const QByteArray description = QByteArray("appsrc name=src format=time ! ") + sinkDescription;
    _pipeline = gst_parse_launch(description.constData(), &error);
    if (error) {
        qWarning() << "pipeline:" << error->message;
        g_clear_error(&error);
    }
    if (!_pipeline) {
        return;
    }
    _appsrc = gst_bin_get_by_name(GST_BIN(_pipeline), "src");
    _sink = gst_bin_get_by_name(GST_BIN(_pipeline), "sink");
    if (_sink && GST_IS_ZVR_VIDEO_SINK_BIN(_sink)) {
        _qvideosink = gst_zvr_video_sink_bin_get_qvideosink(GST_ZVR_VIDEO_SINK_BIN(_sink));
    } else if (_sink) {
        _qvideosink = GST_ELEMENT(gst_object_ref(_sink));
    }
    if (caps && _appsrc) {
        GstCaps *parsed = gst_caps_from_string(caps);
        g_object_set(_appsrc, "caps", parsed, nullptr);
        gst_caps_unref(parsed);
    }
    gst_element_set_state(_pipeline, GST_STATE_PLAYING);
    gst_element_get_state(_pipeline, nullptr, nullptr, 5 * GST_SECOND);
}

AppSrcPipeline::~AppSrcPipeline()
{
    if (_pipeline) {
        gst_element_set_state(_pipeline, GST_STATE_NULL);
    }
    for (GstElement *element : {_qvideosink, _sink, _appsrc, _pipeline}) {
        if (element) {
            gst_object_unref(element);
        }
    }
}

bool AppSrcPipeline::push(GstBuffer *buffer)
{
    return gst_app_src_push_buffer(GST_APP_SRC(_appsrc), buffer) == GST_FLOW_OK;
}

quint64 AppSrcPipeline::counter(const char *property) const
{
    guint64 value = 0;
    if (_qvideosink) {
        g_object_get(_qvideosink, property, &value, nullptr);
    }
    return value;
}

bool AppSrcPipeline::waitForCounter(const char *property, quint64 value, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return counter(property) >= value; }, timeoutMs);
}

#include "moc_GStreamerTestEnvironment.cpp"
