#include "gstzvrqvideosink.h"

#include "CpuVideoFramePool.h"
#include "GstContextBridge.h"
#include "GstGlContextBridge.h"
#include "GstHwPathTelemetry.h"
#include "GstHwVideoBuffer.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtMultimedia/QVideoSink>

#include <gst/gl/gl.h>

#include <atomic>
#include <cstring>
#include <type_traits>

ZVR_LOGGING_CATEGORY(ZvrQVideoSinkLog, "Video.GStreamer.ZvrQVideoSink")
ZVR_LOGGING_CATEGORY(FrameMapLog, "Video.GStreamer.FrameMap")
// Which way a stream's frames reach the screen, once per negotiation: shown by default.
ZVR_LOGGING_CATEGORY_WITH_THRESHOLD(VideoPathLog, "Video.GStreamer.Path", QtInfoMsg)

// The one frame on its way to the QVideoSink's thread. Shared with the queued call, so it
// outlives an element finalized while a call is still queued.
struct PendingFrame
{
    QMutex mutex; // guards frame and queued
    QVideoFrame frame;
    bool queued = false;
};

namespace {

enum {
    PROP_0,
    PROP_QVIDEOSINK,
    PROP_ACTIVE,
    PROP_GPU_ZEROCOPY,
    PROP_FRAMES_INPUT,
    PROP_FRAMES_DROPPED,
    PROP_FRAMES_DELIVERED,
};

struct FormatRow
{
    GstVideoFormat gst;
    QVideoFrameFormat::PixelFormat qt;
    const char *capsName;
};

const FormatRow kFormats[] = {
    {GST_VIDEO_FORMAT_NV12, QVideoFrameFormat::Format_NV12, "NV12"},
    {GST_VIDEO_FORMAT_NV21, QVideoFrameFormat::Format_NV21, "NV21"},
    {GST_VIDEO_FORMAT_I420, QVideoFrameFormat::Format_YUV420P, "I420"},
    {GST_VIDEO_FORMAT_YV12, QVideoFrameFormat::Format_YV12, "YV12"},
    {GST_VIDEO_FORMAT_Y42B, QVideoFrameFormat::Format_YUV422P, "Y42B"},
    {GST_VIDEO_FORMAT_P010_10LE, QVideoFrameFormat::Format_P010, "P010_10LE"},
    {GST_VIDEO_FORMAT_AYUV, QVideoFrameFormat::Format_AYUV, "AYUV"},
    {GST_VIDEO_FORMAT_YUY2, QVideoFrameFormat::Format_YUYV, "YUY2"},
    {GST_VIDEO_FORMAT_UYVY, QVideoFrameFormat::Format_UYVY, "UYVY"},
    {GST_VIDEO_FORMAT_GRAY8, QVideoFrameFormat::Format_Y8, "GRAY8"},
    {GST_VIDEO_FORMAT_GRAY16_LE, QVideoFrameFormat::Format_Y16, "GRAY16_LE"},
    {GST_VIDEO_FORMAT_BGRA, QVideoFrameFormat::Format_BGRA8888, "BGRA"},
    {GST_VIDEO_FORMAT_RGBA, QVideoFrameFormat::Format_RGBA8888, "RGBA"},
    {GST_VIDEO_FORMAT_BGRx, QVideoFrameFormat::Format_BGRX8888, nullptr},
    {GST_VIDEO_FORMAT_RGBx, QVideoFrameFormat::Format_RGBX8888, nullptr},
    {GST_VIDEO_FORMAT_ARGB, QVideoFrameFormat::Format_ARGB8888, nullptr},
    {GST_VIDEO_FORMAT_xRGB, QVideoFrameFormat::Format_XRGB8888, nullptr},
    {GST_VIDEO_FORMAT_I420_10LE, QVideoFrameFormat::Format_YUV420P10, nullptr},
    {GST_VIDEO_FORMAT_P016_LE, QVideoFrameFormat::Format_P016, nullptr},
};

bool parseVideoInfo(GstCaps *caps, GstVideoInfo &info)
{
    if (!caps) {
        return false;
    }
#if GST_CHECK_VERSION(1, 24, 0)
    if (gst_video_is_dma_drm_caps(caps)) {
        GstVideoInfoDmaDrm drm;
        return gst_video_info_dma_drm_from_caps(&drm, caps) && gst_video_info_dma_drm_to_video_info(&drm, &info);
    }
#endif
    return gst_video_info_from_caps(&info, caps);
}

} // namespace

struct GstZvrQVideoSinkPrivate
{
    QVideoFrameFormat format;
    HwVideoBufferContext context;
    std::atomic<quint64> cpuFrames{0};
    std::atomic<qint64> lastPts{-1};
    std::atomic<quint64> framesInput{0};
    std::atomic<quint64> framesDropped{0};
    std::atomic<quint64> consecutiveMapFailures{0};
    std::atomic<quint64> framesDelivered{0};
    GstCaps *caps = nullptr;
    HwResolvedPathCache pathCache;
    bool demotionCounted = false;
    std::atomic<bool> pathReported{false};
    std::shared_ptr<PendingFrame> pending = std::make_shared<PendingFrame>();
};

G_DEFINE_FINAL_TYPE(GstZvrQVideoSink, gst_zvr_qvideo_sink, GST_TYPE_VIDEO_SINK)

QVideoFrameFormat::PixelFormat toQtPixelFormat(GstVideoFormat format)
{
    for (const FormatRow &row : kFormats) {
        if (row.gst == format) {
            return row.qt;
        }
    }
    return QVideoFrameFormat::Format_Invalid;
}

// GStreamer reads colorimetry numbers from caps text unchecked, so a field may hold a value
// outside its enumeration: it is read as its number, never as the enumeration.
template<typename E>
int colorimetryValue(const E &field)
{
    std::underlying_type_t<E> value;
    std::memcpy(&value, &field, sizeof value);
    return int(value);
}

void applyColorimetry(QVideoFrameFormat &format, const GstVideoInfo &info, GstCaps *caps)
{
    struct {
        int matrix;
        int transfer;
        int range;
    } const c{colorimetryValue(info.colorimetry.matrix), colorimetryValue(info.colorimetry.transfer),
              colorimetryValue(info.colorimetry.range)};
    switch (c.matrix) {
    case GST_VIDEO_COLOR_MATRIX_BT709: format.setColorSpace(QVideoFrameFormat::ColorSpace_BT709); break;
    case GST_VIDEO_COLOR_MATRIX_BT601: format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601); break;
    case GST_VIDEO_COLOR_MATRIX_SMPTE240M: format.setColorSpace(QVideoFrameFormat::ColorSpace_AdobeRgb); break;
    case GST_VIDEO_COLOR_MATRIX_BT2020: format.setColorSpace(QVideoFrameFormat::ColorSpace_BT2020); break;
    default: {
        const int height = GST_VIDEO_INFO_HEIGHT(&info);
        format.setColorSpace(height <= 0 ? QVideoFrameFormat::ColorSpace_Undefined
                             : height <= 576 ? QVideoFrameFormat::ColorSpace_BT601
                                             : QVideoFrameFormat::ColorSpace_BT709);
    }
    }
    switch (c.transfer) {
    case GST_VIDEO_TRANSFER_GAMMA10: format.setColorTransfer(QVideoFrameFormat::ColorTransfer_Linear); break;
    case GST_VIDEO_TRANSFER_GAMMA18:
    case GST_VIDEO_TRANSFER_GAMMA20:
    case GST_VIDEO_TRANSFER_BT709:
    case GST_VIDEO_TRANSFER_BT2020_12:
    case GST_VIDEO_TRANSFER_BT2020_10: format.setColorTransfer(QVideoFrameFormat::ColorTransfer_BT709); break;
    case GST_VIDEO_TRANSFER_GAMMA22:
    case GST_VIDEO_TRANSFER_SMPTE240M:
    case GST_VIDEO_TRANSFER_SRGB:
    case GST_VIDEO_TRANSFER_ADOBERGB: format.setColorTransfer(QVideoFrameFormat::ColorTransfer_Gamma22); break;
    case GST_VIDEO_TRANSFER_GAMMA28: format.setColorTransfer(QVideoFrameFormat::ColorTransfer_Gamma28); break;
    case GST_VIDEO_TRANSFER_SMPTE2084: format.setColorTransfer(QVideoFrameFormat::ColorTransfer_ST2084); break;
    case GST_VIDEO_TRANSFER_ARIB_STD_B67: format.setColorTransfer(QVideoFrameFormat::ColorTransfer_STD_B67); break;
    case GST_VIDEO_TRANSFER_BT601: format.setColorTransfer(QVideoFrameFormat::ColorTransfer_BT601); break;
    default: format.setColorTransfer(QVideoFrameFormat::ColorTransfer_Unknown); break;
    }
    switch (c.range) {
    case GST_VIDEO_COLOR_RANGE_0_255: format.setColorRange(QVideoFrameFormat::ColorRange_Full); break;
    case GST_VIDEO_COLOR_RANGE_16_235: format.setColorRange(QVideoFrameFormat::ColorRange_Video); break;
    default:
        switch (c.matrix) {
        case GST_VIDEO_COLOR_MATRIX_FCC:
        case GST_VIDEO_COLOR_MATRIX_BT709:
        case GST_VIDEO_COLOR_MATRIX_BT601:
        case GST_VIDEO_COLOR_MATRIX_SMPTE240M:
        case GST_VIDEO_COLOR_MATRIX_BT2020: format.setColorRange(QVideoFrameFormat::ColorRange_Video); break;
        default: format.setColorRange(QVideoFrameFormat::ColorRange_Unknown); break;
        }
    }
    if (!caps) {
        return;
    }
    GstVideoContentLightLevel light;
    GstVideoMasteringDisplayInfo mastering;
    if (gst_video_content_light_level_from_caps(&light, caps) && light.max_content_light_level != 0) {
        format.setMaxLuminance(light.max_content_light_level);
    } else if (gst_video_mastering_display_info_from_caps(&mastering, caps)) {
        const double luminance = mastering.max_display_mastering_luminance / 10000.0;
        if (luminance > 0) {
            format.setMaxLuminance(static_cast<float>(luminance));
        }
    }
}

MappedFrame mapSampleToFrame(GstBuffer *buffer, GstCaps *caps, const GstVideoInfo &info,
                             const QVideoFrameFormat &format, const HwVideoBufferContext &context,
                             HwResolvedPathCache *cache)
{
    MappedFrame result;
    if (context.gpuZeroCopy) {
        GstSample *sample = gst_sample_new(buffer, caps, nullptr, nullptr);
        HwVideoBufferPath path = HwVideoBufferPath::None;
        std::unique_ptr<GstHwVideoBuffer> hw;
        if (sample) {
            hw = makeHwVideoBuffer(sample, info, format, context, path, cache);
            gst_sample_unref(sample);
        }
        if (hw) {
            result.frame = QVideoFrame(hw.release(), format);
            result.hardware = true;
            result.path = path;
            return result;
        }
        result.demoted = true;
        result.path = path;
    }
    if (auto wrapped = CpuVideoFramePool::wrapZeroCopy(buffer, info, format)) {
        result.frame = QVideoFrame(wrapped.release(), format);
    } else {
        result.frame = CpuVideoFramePool::copyFromBuffer(buffer, info, format);
    }
    return result;
}

namespace {

std::string formatList()
{
    std::string list = "{ ";
    bool first = true;
    for (const FormatRow &row : kFormats) {
        if (!row.capsName) {
            continue;
        }
        if (!first) {
            list += ", ";
        }
        list += row.capsName;
        first = false;
    }
    return list + " }";
}

gboolean gstZvrSetCaps(GstBaseSink *base, GstCaps *caps)
{
    GstZvrQVideoSink *self = GST_ZVR_QVIDEO_SINK(base);
    GstVideoInfo info;
    if (!parseVideoInfo(caps, info)) {
        qCWarning(ZvrQVideoSinkLog) << "set_caps: failed to parse video info from caps";
        return FALSE;
    }
    const auto pixelFormat = toQtPixelFormat(GST_VIDEO_INFO_FORMAT(&info));
    if (pixelFormat == QVideoFrameFormat::Format_Invalid) {
        qCWarning(ZvrQVideoSinkLog) << "set_caps: unsupported video format"
                                    << gst_video_format_to_string(GST_VIDEO_INFO_FORMAT(&info));
        return FALSE;
    }
    const int width = GST_VIDEO_INFO_WIDTH(&info);
    const int height = GST_VIDEO_INFO_HEIGHT(&info);
    if (width <= 0 || height <= 0) {
        qCWarning(ZvrQVideoSinkLog) << "set_caps: invalid dimensions" << width << "x" << height;
        return FALSE;
    }
    QVideoFrameFormat format(QSize(width, height), pixelFormat);
    applyColorimetry(format, info, caps);
    if (GST_VIDEO_INFO_FPS_N(&info) > 0 && GST_VIDEO_INFO_FPS_D(&info) > 0) {
        format.setFrameRate(static_cast<double>(GST_VIDEO_INFO_FPS_N(&info)) / GST_VIDEO_INFO_FPS_D(&info));
    }
    GstZvrQVideoSinkPrivate *priv = self->priv;
    GST_OBJECT_LOCK(self);
    self->info = info;
    priv->format = format;
    gst_caps_replace(&priv->caps, caps);
    priv->pathCache = {};
    priv->demotionCounted = false;
    priv->pathReported.store(false);
    priv->lastPts.store(-1, std::memory_order_release);
    GST_OBJECT_UNLOCK(self);
    g_atomic_int_set(&self->negotiated, 1);

    const char *name = gst_video_format_to_string(GST_VIDEO_INFO_FORMAT(&info));
    gst_element_post_message(GST_ELEMENT(self),
                             gst_message_new_element(GST_OBJECT(self),
                                                     gst_structure_new("zvr-caps-info", "width", G_TYPE_INT, width,
                                                                       "height", G_TYPE_INT, height, "format",
                                                                       G_TYPE_STRING, name, nullptr)));
    qCInfo(ZvrQVideoSinkLog).noquote() << "set_caps: format=" << name << width << "x" << height << "pixfmt="
                                       << static_cast<int>(pixelFormat);
    return TRUE;
}

void deliver(GstZvrQVideoSink *self, const QVideoFrame &frame)
{
    GstZvrQVideoSinkPrivate *priv = self->priv;
    GST_OBJECT_LOCK(self);
    QPointer<QVideoSink> sink(static_cast<QVideoSink *>(self->qvideosink));
    GST_OBJECT_UNLOCK(self);
    if (!sink) {
        return;
    }
    const std::shared_ptr<PendingFrame> pending = priv->pending;
    QMutexLocker locker(&pending->mutex);
    pending->frame = frame;
    if (pending->queued) {
        // A busy GUI thread: the newer frame replaces the one still waiting.
        priv->framesDropped.fetch_add(1);
        return;
    }
    pending->queued = true;
    QMetaObject::invokeMethod(sink.data(), [sink, pending] {
            QVideoFrame next;
            {
                QMutexLocker inner(&pending->mutex);
                next = std::exchange(pending->frame, QVideoFrame());
                pending->queued = false;
            }
            if (sink) {
                sink->setVideoFrame(next);
            }
        }, Qt::QueuedConnection);
}

GstFlowReturn gstZvrShowFrame(GstVideoSink *videoSink, GstBuffer *buffer)
{
    GstZvrQVideoSink *self = GST_ZVR_QVIDEO_SINK(videoSink);
    GstZvrQVideoSinkPrivate *priv = self->priv;
    priv->framesInput.fetch_add(1);
    if (!g_atomic_int_get(&self->negotiated)) {
        return GST_FLOW_NOT_NEGOTIATED;
    }
    if (!g_atomic_int_get(&self->active)) {
        priv->framesDropped.fetch_add(1);
        return GST_FLOW_OK;
    }
    GST_OBJECT_LOCK(self);
    QPointer<QVideoSink> sink(static_cast<QVideoSink *>(self->qvideosink));
    const bool bound = self->qvideosink != nullptr;
    const HwVideoBufferContext context = priv->context;
    QVideoFrameFormat format = priv->format;
    GstVideoInfo info = self->info;
    GstCaps *caps = priv->caps ? gst_caps_ref(priv->caps) : nullptr;
    GST_OBJECT_UNLOCK(self);

    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    const qint64 lastPts = priv->lastPts.load(std::memory_order_acquire);
    if (!bound || !sink || (GST_CLOCK_TIME_IS_VALID(pts) && lastPts >= 0 && static_cast<qint64>(pts) < lastPts)) {
        priv->framesDropped.fetch_add(1);
        if (caps) {
            gst_caps_unref(caps);
        }
        return GST_FLOW_OK;
    }
    if (GstVideoCropMeta *crop = gst_buffer_get_video_crop_meta(buffer)) {
        format.setViewport(QRect(static_cast<int>(crop->x), static_cast<int>(crop->y), static_cast<int>(crop->width),
                                 static_cast<int>(crop->height)));
    }
    MappedFrame mapped = mapSampleToFrame(buffer, caps, info, format, context, &priv->pathCache);
    if (caps) {
        gst_caps_unref(caps);
    }
    if (!mapped.frame.isValid()) {
        priv->framesDropped.fetch_add(1);
        const quint64 failures = priv->consecutiveMapFailures.fetch_add(1) + 1;
        if (failures % 64 == 1) {
            qCWarning(ZvrQVideoSinkLog) << "show_frame: mapping failed, consecutive=" << failures;
        }
        if (failures >= 120) {
            qCWarning(ZvrQVideoSinkLog) << "show_frame:" << failures << "consecutive map failures — erroring out";
            return GST_FLOW_ERROR;
        }
        return GST_FLOW_OK;
    }
    priv->consecutiveMapFailures.store(0);
    if (GST_CLOCK_TIME_IS_VALID(pts)) {
        const GstClockTime duration = GST_BUFFER_DURATION(buffer);
        mapped.frame.setStartTime(static_cast<qint64>(pts / 1000));
        mapped.frame.setEndTime(static_cast<qint64>((pts + (GST_CLOCK_TIME_IS_VALID(duration) ? duration : 0)) / 1000));
    }
    if (mapped.hardware) {
        GstHwPathTelemetry::recordFrame(mapped.path);
    } else {
        priv->cpuFrames.fetch_add(1);
        GstHwPathTelemetry::recordFrame(HwVideoBufferPath::None);
        if (mapped.demoted && !priv->demotionCounted) {
            priv->demotionCounted = true;
            GstHwPathTelemetry::recordDemotion(mapped.path);
        }
    }
    const quint64 delivered = priv->framesDelivered.fetch_add(1) + 1;
    const char *label = HwBuffers::pathLabel(mapped.path, mapped.hardware);
    if (!priv->pathReported.exchange(true)) {
        qCInfo(VideoPathLog).noquote() << "video path:" << label
                                       << QStringLiteral("%1x%2").arg(format.frameWidth()).arg(format.frameHeight())
                                       << (mapped.hardware ? "(the renderer draws its GL textures without a copy)"
                                                           : "(frames in system memory, uploaded by the renderer)");
    }
    if (delivered == 1) {
        qCInfo(ZvrQVideoSinkLog).noquote() << "first frame delivered via" << label << "path"
                                           << QStringLiteral("%1x%2").arg(format.frameWidth()).arg(format.frameHeight());
    } else if (delivered % 300 == 0) {
        qCDebug(ZvrQVideoSinkLog).noquote() << "frame flow:" << label << "delivered=" << delivered
                                            << "input=" << priv->framesInput.load() << "dropped="
                                            << priv->framesDropped.load() << "cpuFrames=" << priv->cpuFrames.load();
    }
    if (GST_CLOCK_TIME_IS_VALID(pts)) {
        priv->lastPts.store(static_cast<qint64>(pts), std::memory_order_release);
    }
    deliver(self, mapped.frame);
    return GST_FLOW_OK;
}

// The video sink base would show the preroll buffer and then render it again, counting and
// delivering the first frame after every flush twice.
GstFlowReturn gstZvrPreroll(GstBaseSink *, GstBuffer *)
{
    return GST_FLOW_OK;
}

gboolean gstZvrProposeAllocation(GstBaseSink *base, GstQuery *query)
{
    GstZvr::populateAllocationQuery(query);
    GstBaseSinkClass *parent = GST_BASE_SINK_CLASS(gst_zvr_qvideo_sink_parent_class);
    return parent->propose_allocation ? parent->propose_allocation(base, query) : TRUE;
}

void gstZvrSetProperty(GObject *object, guint id, const GValue *value, GParamSpec *pspec)
{
    GstZvrQVideoSink *self = GST_ZVR_QVIDEO_SINK(object);
    GST_OBJECT_LOCK(self);
    switch (id) {
    case PROP_QVIDEOSINK:
        self->qvideosink = g_value_get_pointer(value);
        self->priv->lastPts.store(-1, std::memory_order_release);
        break;
    case PROP_ACTIVE:
        g_atomic_int_set(&self->active, g_value_get_boolean(value));
        break;
    case PROP_GPU_ZEROCOPY:
        self->gpu_zerocopy = g_value_get_boolean(value);
        break;
    default:
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
        break;
    }
    GST_OBJECT_UNLOCK(self);
}

void gstZvrGetProperty(GObject *object, guint id, GValue *value, GParamSpec *pspec)
{
    GstZvrQVideoSink *self = GST_ZVR_QVIDEO_SINK(object);
    GstZvrQVideoSinkPrivate *priv = self->priv;
    GST_OBJECT_LOCK(self);
    switch (id) {
    case PROP_QVIDEOSINK: g_value_set_pointer(value, self->qvideosink); break;
    case PROP_ACTIVE: g_value_set_boolean(value, g_atomic_int_get(&self->active)); break;
    case PROP_GPU_ZEROCOPY: g_value_set_boolean(value, self->gpu_zerocopy); break;
    case PROP_FRAMES_INPUT: g_value_set_uint64(value, priv->framesInput.load()); break;
    case PROP_FRAMES_DROPPED: g_value_set_uint64(value, priv->framesDropped.load()); break;
    case PROP_FRAMES_DELIVERED: g_value_set_uint64(value, priv->framesDelivered.load()); break;
    default: G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec); break;
    }
    GST_OBJECT_UNLOCK(self);
}

void gstZvrFinalize(GObject *object)
{
    GstZvrQVideoSink *self = GST_ZVR_QVIDEO_SINK(object);
    if (self->priv->caps) {
        gst_caps_unref(self->priv->caps);
    }
    delete self->priv;
    self->priv = nullptr;
    G_OBJECT_CLASS(gst_zvr_qvideo_sink_parent_class)->finalize(object);
}

} // namespace

static void gst_zvr_qvideo_sink_class_init(GstZvrQVideoSinkClass *klass)
{
    GObjectClass *objectClass = G_OBJECT_CLASS(klass);
    GstElementClass *elementClass = GST_ELEMENT_CLASS(klass);
    GstBaseSinkClass *baseSinkClass = GST_BASE_SINK_CLASS(klass);
    GstVideoSinkClass *videoSinkClass = GST_VIDEO_SINK_CLASS(klass);

    objectClass->set_property = gstZvrSetProperty;
    objectClass->get_property = gstZvrGetProperty;
    objectClass->finalize = gstZvrFinalize;
    baseSinkClass->set_caps = gstZvrSetCaps;
    baseSinkClass->propose_allocation = gstZvrProposeAllocation;
    baseSinkClass->preroll = gstZvrPreroll;
    videoSinkClass->show_frame = gstZvrShowFrame;

    const auto rw = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);
    g_object_class_install_property(objectClass, PROP_QVIDEOSINK,
        g_param_spec_pointer("qvideosink", "QVideoSink target",
                             "QVideoSink* to push frames into. Caller-owned; element never unrefs.",
                             static_cast<GParamFlags>(rw | G_PARAM_CONSTRUCT)));
    g_object_class_install_property(objectClass, PROP_ACTIVE,
        g_param_spec_boolean("active", "Active",
                             "When FALSE, show_frame drops buffers instead of pushing to the QVideoSink.", TRUE, rw));
    g_object_class_install_property(objectClass, PROP_GPU_ZEROCOPY,
        g_param_spec_boolean("gpu-zerocopy", "GPU zero-copy",
                             "Attempt GPU-zerocopy mapping in show_frame; false forces CPU memcpy.", FALSE,
                             static_cast<GParamFlags>(rw | G_PARAM_CONSTRUCT_ONLY)));
    const auto ro = static_cast<GParamFlags>(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS);
    g_object_class_install_property(objectClass, PROP_FRAMES_INPUT,
        g_param_spec_uint64("frames-input", "Frames input", "Total buffers seen by show_frame, including drops.", 0,
                            G_MAXUINT64, 0, ro));
    g_object_class_install_property(objectClass, PROP_FRAMES_DROPPED,
        g_param_spec_uint64("frames-dropped", "Frames dropped",
                            "Buffers rejected by show_frame (inactive sink, missing QVideoSink, PTS regression, or "
                            "map failure). Detailed map failures are tracked separately via "
                            "GstHwPathTelemetry::peekMapFailureCount.",
                            0, G_MAXUINT64, 0, ro));
    g_object_class_install_property(objectClass, PROP_FRAMES_DELIVERED,
        g_param_spec_uint64("frames-delivered", "Frames delivered",
                            "Buffers that survived every drop check and were queued to the QVideoSink. Per-element — "
                            "the GUI controller reads this for the QML frameCount.",
                            0, G_MAXUINT64, 0, ro));

    static GstStaticPadTemplate sinkTemplate =
        GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
    gst_element_class_add_static_pad_template(elementClass, &sinkTemplate);
    gst_element_class_set_static_metadata(elementClass, "ZVR QVideoSink", "Sink/Video",
                                          "Pushes decoded GstVideoFrames into a Qt QVideoSink",
                                          "Zelvaro developers");
}

static void gst_zvr_qvideo_sink_init(GstZvrQVideoSink *self)
{
    self->qvideosink = nullptr;
    self->active = TRUE;
    self->gpu_zerocopy = FALSE;
    self->negotiated = 0;
    gst_video_info_init(&self->info);
    self->priv = new GstZvrQVideoSinkPrivate;
    GstBaseSink *base = GST_BASE_SINK(self);
    gst_base_sink_set_sync(base, FALSE);
    gst_base_sink_set_async_enabled(base, FALSE);
    gst_base_sink_set_last_sample_enabled(base, FALSE);
}

void GstZvr::setHwContext(GstZvrQVideoSink *sink, const HwVideoBufferContext &context)
{
    GST_OBJECT_LOCK(sink);
    sink->priv->context = context;
    GST_OBJECT_UNLOCK(sink);
}

std::string GstZvr::buildCpuCapsString()
{
    return "video/x-raw, format=" + formatList();
}

std::string GstZvr::buildGpuCapsString()
{
    return "video/x-raw(memory:GLMemory), format=" + formatList() + "; video/x-raw, format=" + formatList();
}

void GstZvr::populateAllocationQuery(GstQuery *query)
{
    GstCaps *caps = nullptr;
    gboolean needPool = FALSE;
    gst_query_parse_allocation(query, &caps, &needPool);
    GstVideoInfo info;
    if (!caps || !parseVideoInfo(caps, info)) {
        return;
    }
    const guint size = static_cast<guint>(GST_VIDEO_INFO_SIZE(&info));
    GstCapsFeatures *features = gst_caps_get_size(caps) > 0 ? gst_caps_get_features(caps, 0) : nullptr;
    if (features && !gst_caps_features_is_equal(features, GST_CAPS_FEATURES_MEMORY_SYSTEM_MEMORY)) {
        gst_query_add_allocation_pool(query, nullptr, size, 4, 0);
    } else if (needPool) {
        GstBufferPool *pool = gst_buffer_pool_new();
        GstStructure *config = gst_buffer_pool_get_config(pool);
        gst_buffer_pool_config_set_params(config, caps, size, 4, 0);
        gst_buffer_pool_config_add_option(config, GST_BUFFER_POOL_OPTION_VIDEO_META);
        if (gst_buffer_pool_set_config(pool, config)) {
            gst_query_add_allocation_pool(query, pool, size, 4, 0);
        }
        gst_object_unref(pool);
    }
    gst_query_add_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr);
    gst_query_add_allocation_meta(query, GST_VIDEO_CROP_META_API_TYPE, nullptr);
    gst_query_add_allocation_meta(query, GST_VIDEO_GL_TEXTURE_UPLOAD_META_API_TYPE, nullptr);
    gst_query_add_allocation_meta(query, GST_GL_SYNC_META_API_TYPE, nullptr);
}

GstPadProbeReturn GstZvr::videosinkQueryProbe(GstPad *, GstPadProbeInfo *info, gpointer)
{
    GstQuery *query = GST_PAD_PROBE_INFO_QUERY(info);
    if (!query) {
        return GST_PAD_PROBE_OK;
    }
    switch (GST_QUERY_TYPE(query)) {
    case GST_QUERY_CONTEXT:
        return GstContextBridge::answerContextQuery(GstGlContextBridge::table(), nullptr, query)
            ? GST_PAD_PROBE_HANDLED
            : GST_PAD_PROBE_OK;
    case GST_QUERY_ALLOCATION:
        populateAllocationQuery(query);
        return GST_PAD_PROBE_HANDLED;
    default:
        return GST_PAD_PROBE_OK;
    }
}
