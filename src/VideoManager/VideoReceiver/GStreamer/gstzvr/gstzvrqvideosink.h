#pragma once

#include "HwVideoBufferFactory.h"
#include "HwVideoBufferPath.h"

#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoFrameFormat>

#include <gst/video/gstvideosink.h>
#include <gst/video/video.h>

#include <string>

G_BEGIN_DECLS
#define GST_TYPE_ZVR_QVIDEO_SINK (gst_zvr_qvideo_sink_get_type())
G_DECLARE_FINAL_TYPE(GstZvrQVideoSink, gst_zvr_qvideo_sink, GST, ZVR_QVIDEO_SINK, GstVideoSink)
G_END_DECLS

struct GstZvrQVideoSinkPrivate;

// "zvrqvideosink": hands every decoded frame, as a QVideoFrame, to a Qt QVideoSink.
struct _GstZvrQVideoSink
{
    GstVideoSink parent;
    gpointer qvideosink; // QVideoSink*, not owned; under the object lock
    gint active;         // atomic
    gboolean gpu_zerocopy;
    gint negotiated; // atomic: 0 until the first accepted caps
    GstVideoInfo info;
    GstZvrQVideoSinkPrivate *priv;
};

QVideoFrameFormat::PixelFormat toQtPixelFormat(GstVideoFormat format);
void applyColorimetry(QVideoFrameFormat &format, const GstVideoInfo &info, GstCaps *caps);

struct MappedFrame
{
    QVideoFrame frame;
    bool hardware = false;
    HwVideoBufferPath path = HwVideoBufferPath::None;
    bool demoted = false;
};
MappedFrame mapSampleToFrame(GstBuffer *buffer, GstCaps *caps, const GstVideoInfo &info,
                             const QVideoFrameFormat &format, const HwVideoBufferContext &context,
                             HwResolvedPathCache *cache);

namespace GstZvr {
void populateAllocationQuery(GstQuery *query);
GstPadProbeReturn videosinkQueryProbe(GstPad *pad, GstPadProbeInfo *info, gpointer userData);
std::string buildCpuCapsString();
std::string buildGpuCapsString();
// Written by the back end when it attaches the sink; read per frame.
void setHwContext(GstZvrQVideoSink *sink, const HwVideoBufferContext &context);
} // namespace GstZvr

GST_DEBUG_CATEGORY_EXTERN(gst_zvr_debug);
