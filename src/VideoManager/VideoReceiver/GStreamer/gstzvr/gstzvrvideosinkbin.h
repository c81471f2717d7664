#pragma once

#include <gst/gst.h>

G_BEGIN_DECLS
#define GST_TYPE_ZVR_VIDEO_SINK_BIN (gst_zvr_video_sink_bin_get_type())
G_DECLARE_FINAL_TYPE(GstZvrVideoSinkBin, gst_zvr_video_sink_bin, GST, ZVR_VIDEO_SINK_BIN, GstBin)

// "zvrvideosinkbin": the Qt video sink behind the elements that bring decoded frames into
// a format it accepts (a GPU wiring passing native memory through, with an upload into GL
// memory while the renderer's GL context is shared, or a CPU wiring with colour conversion),
// chosen once at construction.
struct _GstZvrVideoSinkBin
{
    GstBin parent;
    GstElement *conversion; // the CPU wiring's converter, or the GPU wiring's upload
    GstElement *qvideosink;
    GstElement *format_filter;
    GstElement *par_filter;
    gboolean gpu_zerocopy;
    gchar *conversion_element; // under the object lock
    gboolean disable_par;
    gboolean sync;
    gboolean qos;
    guint64 processing_deadline;
};

// A new reference to the inner "zvrqvideosink", or null when the bin is empty.
GstElement *gst_zvr_video_sink_bin_get_qvideosink(GstZvrVideoSinkBin *self);
gboolean gst_element_register_zvrvideosinkbin(GstPlugin *plugin);
// The "zvr" plugin's init: registers both elements.
gboolean gst_zvr_plugin_init(GstPlugin *plugin);
// Registers the static plugin "zvr" once per process; false when that failed.
gboolean gst_zvr_register_static_plugin(void);
G_END_DECLS
