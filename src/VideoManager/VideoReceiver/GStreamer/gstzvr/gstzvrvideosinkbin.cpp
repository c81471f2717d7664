#include "gstzvrvideosinkbin.h"

#include "GlRendererContext.h"
#include "GstGlContextBridge.h"
#include "GstIOSurfaceVideoBuffer.h"
#include "gstzvrqvideosink.h"

GST_DEBUG_CATEGORY(gst_zvr_debug);
#define GST_CAT_DEFAULT gst_zvr_debug

namespace {

enum {
    PROP_BIN_0,
    PROP_GPU_ZEROCOPY,
    PROP_CONVERSION_ELEMENT,
    PROP_DISABLE_PAR,
    PROP_SYNC,
    PROP_QOS,
    PROP_PROCESSING_DEADLINE,
};

constexpr guint64 kDefaultProcessingDeadline = 20000000;

// What one wiring added, removed again unless the wiring completes.
class WiringRecord
{
public:
    explicit WiringRecord(GstBin *bin)
        : _bin(bin)
    {
    }
    ~WiringRecord()
    {
        if (_complete) {
            return;
        }
        if (_ghost) {
            gst_element_remove_pad(GST_ELEMENT(_bin), _ghost);
        }
        for (int i = _count - 1; i >= 0; --i) {
            gst_bin_remove(_bin, _elements[i]);
        }
    }
    bool add(GstElement *element)
    {
        if (_count >= 5 || !gst_bin_add(_bin, element)) {
            return false;
        }
        _elements[_count++] = element;
        return true;
    }
    bool addGhost(GstElement *target)
    {
        GstPad *pad = gst_element_get_static_pad(target, "sink");
        GstPad *ghost = pad ? gst_ghost_pad_new("sink", pad) : nullptr;
        if (pad) {
            gst_object_unref(pad);
        }
        if (!ghost) {
            return false;
        }
        gst_pad_set_active(ghost, TRUE);
        if (!gst_element_add_pad(GST_ELEMENT(_bin), ghost)) {
            return false;
        }
        _ghost = ghost;
        return true;
    }
    void complete() { _complete = true; }

private:
    GstBin *_bin;
    GstElement *_elements[5] = {};
    int _count = 0;
    GstPad *_ghost = nullptr;
    bool _complete = false;
};

bool setCaps(GstElement *filter, const std::string &text)
{
    GstCaps *caps = gst_caps_from_string(text.c_str());
    if (!caps) {
        return false;
    }
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    return true;
}

bool addSinkAndFilter(GstZvrVideoSinkBin *self, WiringRecord &record, GstElement *sink, GstElement *filter,
                      const char *wiring)
{
    if (!record.add(sink)) {
        GST_ERROR_OBJECT(self, "Failed to add zvrqvideosink %s sink element to bin", wiring);
        return false;
    }
    if (!record.add(filter)) {
        GST_ERROR_OBJECT(self, "Failed to add zvrqvideosink %s capsfilter element to bin", wiring);
        return false;
    }
    return true;
}

bool wireGpuPath(GstZvrVideoSinkBin *self, GstElement *sink, GstElement *filter)
{
    WiringRecord record(GST_BIN(self));
    if (!addSinkAndFilter(self, record, sink, filter, "GPU")) {
        return false;
    }
    if (!setCaps(filter, GstZvr::buildGpuCapsString())) {
        GST_ERROR_OBJECT(self, "gst_caps_from_string() returned NULL for GPU caps");
        return false;
    }
    // A software decoder's frames reach the renderer as textures only through an upload in a
    // context that shares with the renderer's; without one they pass in system memory.
    GstElement *upload = GlRendererContext::shared() ? gst_element_factory_make("glupload", "zvr-gl-upload") : nullptr;
    if (upload && !record.add(upload)) {
        gst_object_unref(upload);
        upload = nullptr;
    }
    // A picture neither the upload nor the sink can take (a software decoder's 4:4:4 or
    // 12-bit frames) is converted ahead of them; what they take, and memory of the GPU, passes
    // through untouched.
    GstElement *convert = gst_element_factory_make("videoconvert", "zvr-gpu-convert");
    if (convert && !record.add(convert)) {
        gst_object_unref(convert);
        convert = nullptr;
    }
    GstElement *chain[4] = {};
    int length = 0;
    for (GstElement *element : {convert, upload, filter, sink}) {
        if (element) {
            chain[length++] = element;
        }
    }
    bool linked = true;
    for (int i = 0; linked && i + 1 < length; ++i) {
        linked = gst_element_link(chain[i], chain[i + 1]);
    }
    if (!linked || !record.addGhost(chain[0])) {
        GST_ERROR_OBJECT(self, "Failed to link/ghost zvrqvideosink (GPU path)");
        return false;
    }
    self->qvideosink = sink;
    self->format_filter = filter;
    self->conversion = upload;
    self->par_filter = nullptr;
    record.complete();
    GST_INFO_OBJECT(self, "Using zvrqvideosink GPU path (%s)",
                    upload ? "glupload into the renderer's shared GL context" : "native memory passthrough");
    return true;
}

GstElement *makeConversionElement(GstZvrVideoSinkBin *self)
{
    GST_OBJECT_LOCK(self);
    gchar *requested = g_strdup(self->conversion_element);
    GST_OBJECT_UNLOCK(self);
    GstElement *element = nullptr;
    if (requested && *requested) {
        element = gst_element_factory_make(requested, nullptr);
        if (element) {
            GST_INFO_OBJECT(self, "Using conversion-element override '%s'", requested);
        } else {
            GST_WARNING_OBJECT(self, "conversion-element='%s' factory missing — falling through to defaults", requested);
        }
    }
    g_free(requested);
    for (const char *name : {"imxvideoconvert_g2d", "nvvidconv"}) {
        if (element) {
            break;
        }
        if ((element = gst_element_factory_make(name, nullptr))) {
            GST_INFO_OBJECT(self, "Using SoC conversion element '%s'", name);
        }
    }
    return element ? element : gst_element_factory_make("videoconvert", nullptr);
}

bool wireCpuPath(GstZvrVideoSinkBin *self, GstElement *sink, GstElement *filter)
{
    WiringRecord record(GST_BIN(self));
    if (!addSinkAndFilter(self, record, sink, filter, "CPU")) {
        return false;
    }
    GstElement *conversion = makeConversionElement(self);
    if (!conversion || !record.add(conversion)) {
        if (conversion) {
            gst_object_unref(conversion);
        }
        GST_ERROR_OBJECT(self, "Failed to create video conversion element");
        return false;
    }
    if (!setCaps(filter, GstZvr::buildCpuCapsString())) {
        GST_ERROR_OBJECT(self, "gst_caps_from_string() returned NULL for CPU caps");
        return false;
    }
    GstElement *par = nullptr;
    if (!self->disable_par) {
        par = gst_element_factory_make("capsfilter", "zvr-par-filter");
        if (par && record.add(par)) {
            setCaps(par, "video/x-raw, pixel-aspect-ratio=(fraction)1/1");
        } else {
            if (par) {
                gst_object_unref(par);
            }
            par = nullptr;
            GST_WARNING_OBJECT(self, "capsfilter factory missing — PAR normalization disabled");
        }
    }
    const bool linked = par ? gst_element_link_many(conversion, par, filter, sink, nullptr)
                            : gst_element_link_many(conversion, filter, sink, nullptr);
    if (!linked || !record.addGhost(conversion)) {
        GST_ERROR_OBJECT(self, "Failed to link/ghost CPU path");
        return false;
    }
    self->conversion = conversion;
    self->format_filter = filter;
    self->par_filter = par;
    self->qvideosink = sink;
    record.complete();
    GST_INFO_OBJECT(self, "Using zvrqvideosink CPU path (videoconvert%s → caps → zvrqvideosink → QVideoSink)",
                    par ? " → PAR=1/1" : "");
    return true;
}

void setup(GstZvrVideoSinkBin *self)
{
    GstElement *sink = gst_element_factory_make_full("zvrqvideosink", "name", "zvrqvideosink", "gpu-zerocopy",
                                                     self->gpu_zerocopy, nullptr);
    if (!sink) {
        GST_ERROR_OBJECT(self, "Failed to create zvrqvideosink element");
        return;
    }
    gst_object_ref_sink(sink);
    g_object_set(sink, "active", TRUE, "sync", self->sync, "qos", self->qos, "processing-deadline",
                 self->processing_deadline, nullptr);
    GstElement *filter = gst_element_factory_make("capsfilter", "zvr-format-filter");
    if (!filter) {
        GST_ERROR_OBJECT(self, "Failed to create capsfilter for zvrqvideosink");
        gst_object_unref(sink);
        return;
    }
    gst_object_ref_sink(filter);
    // The bin takes its own references when it adds them; ours go at the end.
    const bool wired = self->gpu_zerocopy ? wireGpuPath(self, sink, filter) : wireCpuPath(self, sink, filter);
    if (wired) {
        GstPad *pad = gst_element_get_static_pad(self->qvideosink, "sink");
        const gulong probe = pad ? gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM,
                                                     GstZvr::videosinkQueryProbe, nullptr, nullptr)
                                 : 0;
        if (pad) {
            gst_object_unref(pad);
        }
        if (probe == 0) {
            GST_WARNING_OBJECT(self, "gst_pad_add_probe(QUERY_DOWNSTREAM) returned 0 — zvrqvideosink query "
                                     "interception disabled");
        }
    }
    gst_object_unref(filter);
    gst_object_unref(sink);
}

} // namespace

G_DEFINE_FINAL_TYPE(GstZvrVideoSinkBin, gst_zvr_video_sink_bin, GST_TYPE_BIN)

namespace {

void binSetProperty(GObject *object, guint id, const GValue *value, GParamSpec *pspec)
{
    GstZvrVideoSinkBin *self = GST_ZVR_VIDEO_SINK_BIN(object);
    switch (id) {
    case PROP_GPU_ZEROCOPY: self->gpu_zerocopy = g_value_get_boolean(value); break;
    case PROP_CONVERSION_ELEMENT:
        GST_OBJECT_LOCK(self);
        g_free(self->conversion_element);
        self->conversion_element = g_value_dup_string(value);
        GST_OBJECT_UNLOCK(self);
        break;
    case PROP_DISABLE_PAR: self->disable_par = g_value_get_boolean(value); break;
    case PROP_SYNC:
        self->sync = g_value_get_boolean(value);
        if (self->qvideosink) {
            g_object_set(self->qvideosink, "sync", self->sync, nullptr);
        }
        break;
    case PROP_QOS:
        self->qos = g_value_get_boolean(value);
        if (self->qvideosink) {
            g_object_set(self->qvideosink, "qos", self->qos, nullptr);
        }
        break;
    case PROP_PROCESSING_DEADLINE:
        self->processing_deadline = g_value_get_uint64(value);
        if (self->qvideosink) {
            g_object_set(self->qvideosink, "processing-deadline", self->processing_deadline, nullptr);
        }
        break;
    default: G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec); break;
    }
}

void binGetProperty(GObject *object, guint id, GValue *value, GParamSpec *pspec)
{
    GstZvrVideoSinkBin *self = GST_ZVR_VIDEO_SINK_BIN(object);
    switch (id) {
    case PROP_GPU_ZEROCOPY: g_value_set_boolean(value, self->gpu_zerocopy); break;
    case PROP_CONVERSION_ELEMENT:
        GST_OBJECT_LOCK(self);
        g_value_set_string(value, self->conversion_element);
        GST_OBJECT_UNLOCK(self);
        break;
    case PROP_DISABLE_PAR: g_value_set_boolean(value, self->disable_par); break;
    case PROP_SYNC: g_value_set_boolean(value, self->sync); break;
    case PROP_QOS: g_value_set_boolean(value, self->qos); break;
    case PROP_PROCESSING_DEADLINE: g_value_set_uint64(value, self->processing_deadline); break;
    default: G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec); break;
    }
}

void binConstructed(GObject *object)
{
    G_OBJECT_CLASS(gst_zvr_video_sink_bin_parent_class)->constructed(object);
    setup(GST_ZVR_VIDEO_SINK_BIN(object));
}

void binDispose(GObject *object)
{
    GstZvrVideoSinkBin *self = GST_ZVR_VIDEO_SINK_BIN(object);
    self->conversion = nullptr;
    self->qvideosink = nullptr;
    self->format_filter = nullptr;
    self->par_filter = nullptr;
    g_clear_pointer(&self->conversion_element, g_free);
    G_OBJECT_CLASS(gst_zvr_video_sink_bin_parent_class)->dispose(object);
}

GstStateChangeReturn binChangeState(GstElement *element, GstStateChange transition)
{
    GstZvrVideoSinkBin *self = GST_ZVR_VIDEO_SINK_BIN(element);
    if (transition == GST_STATE_CHANGE_NULL_TO_READY && !self->qvideosink) {
        const char *text = "zvrvideosinkbin construction failed; cannot transition to READY";
        const char *debug = "see prior GST_ERROR messages from this element for the underlying cause";
        GST_WARNING_OBJECT(self, "error: %s", text);
        GST_WARNING_OBJECT(self, "error: %s", debug);
        GST_ELEMENT_ERROR(self, RESOURCE, NOT_FOUND, ("%s", text), ("%s", debug));
        return GST_STATE_CHANGE_FAILURE;
    }
    return GST_ELEMENT_CLASS(gst_zvr_video_sink_bin_parent_class)->change_state(element, transition);
}

} // namespace

static void gst_zvr_video_sink_bin_class_init(GstZvrVideoSinkBinClass *klass)
{
    GObjectClass *objectClass = G_OBJECT_CLASS(klass);
    GstElementClass *elementClass = GST_ELEMENT_CLASS(klass);
    objectClass->set_property = binSetProperty;
    objectClass->get_property = binGetProperty;
    objectClass->constructed = binConstructed;
    objectClass->dispose = binDispose;
    elementClass->change_state = binChangeState;

    const auto rw = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);
    const auto construct = static_cast<GParamFlags>(rw | G_PARAM_CONSTRUCT_ONLY);
    g_object_class_install_property(objectClass, PROP_GPU_ZEROCOPY,
        g_param_spec_boolean("gpu-zerocopy", "GPU zero-copy",
                             "Enable the platform GPU zero-copy path. Construct-only.", FALSE, construct));
    g_object_class_install_property(objectClass, PROP_CONVERSION_ELEMENT,
        g_param_spec_string("conversion-element", "Conversion element factory",
                            "Factory name to use for the CPU branch's color conversion. Empty/NULL = auto-probe.",
                            nullptr, construct));
    g_object_class_install_property(objectClass, PROP_DISABLE_PAR,
        g_param_spec_boolean("disable-par", "Disable PAR=1/1 capsfilter",
                             "Skip the pixel-aspect-ratio=1/1 capsfilter on the CPU branch (workaround for v4l2 "
                             "drivers without VIDIOC_CROPCAP). Construct-only.",
                             FALSE, construct));
    g_object_class_install_property(objectClass, PROP_SYNC,
        g_param_spec_boolean("sync", "Sync", "Proxied to the inner basesink: sync rendering to the clock.", FALSE, rw));
    g_object_class_install_property(objectClass, PROP_QOS,
        g_param_spec_boolean("qos", "QoS", "Proxied to the inner basesink: generate QoS events upstream.", FALSE, rw));
    g_object_class_install_property(objectClass, PROP_PROCESSING_DEADLINE,
        g_param_spec_uint64("processing-deadline", "Processing deadline",
                            "Proxied to the inner basesink: maximum buffer processing time in nanoseconds.", 0,
                            G_MAXUINT64, kDefaultProcessingDeadline, rw));

    static GstStaticPadTemplate sinkTemplate =
        GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS("video/x-raw(ANY)"));
    gst_element_class_add_static_pad_template(elementClass, &sinkTemplate);
    gst_element_class_set_static_metadata(elementClass, "ZVR Video Sink Bin", "Sink/Video/Bin",
                                          "QVideoSink-based video sink for Zelvaro", "Zelvaro developers");
}

static void gst_zvr_video_sink_bin_init(GstZvrVideoSinkBin *self)
{
    self->conversion = nullptr;
    self->qvideosink = nullptr;
    self->format_filter = nullptr;
    self->par_filter = nullptr;
    self->gpu_zerocopy = FALSE;
    self->conversion_element = nullptr;
    self->disable_par = FALSE;
    self->sync = FALSE;
    self->qos = FALSE;
    self->processing_deadline = kDefaultProcessingDeadline;
}

GstElement *gst_zvr_video_sink_bin_get_qvideosink(GstZvrVideoSinkBin *self)
{
    g_return_val_if_fail(GST_IS_ZVR_VIDEO_SINK_BIN(self), nullptr);
    return self->qvideosink ? GST_ELEMENT(gst_object_ref(self->qvideosink)) : nullptr;
}

gboolean gst_element_register_zvrvideosinkbin(GstPlugin *plugin)
{
    static gsize once = 0;
    if (g_once_init_enter(&once)) {
        GST_DEBUG_CATEGORY_INIT(gst_zvr_debug, "zvr", 0, "ZVR");
        g_once_init_leave(&once, 1);
    }
    return gst_element_register(plugin, "zvrvideosinkbin", GST_RANK_NONE, GST_TYPE_ZVR_VIDEO_SINK_BIN);
}

gboolean gst_zvr_plugin_init(GstPlugin *plugin)
{
    GstGlContextBridge::registerAtStartUp();
    GstIOSurfaceVideoBuffer::registerAtStartUp();
    if (!gst_element_register_zvrvideosinkbin(plugin)) {
        return FALSE;
    }
    return gst_element_register(plugin, "zvrqvideosink", GST_RANK_NONE, GST_TYPE_ZVR_QVIDEO_SINK);
}

gboolean gst_zvr_register_static_plugin(void)
{
    static const gboolean registered = gst_plugin_register_static(
        GST_VERSION_MAJOR, GST_VERSION_MINOR, "zvr", "ZVR Video Receiver Plugin", gst_zvr_plugin_init, "v5.1.106",
        "LGPL", "ZVR Video Receiver", "GStreamer plugin for ZVR's Video Receiver", "https://zelvaro.invalid");
    return registered;
}
