// Caps and buffers as a decoder hands them to the Qt video sink: the first line is the caps
// text, the rest the buffer's bytes. Caps are accepted or refused, a buffer of any size
// becomes a readable frame or none (wrapped, copied, or through the hardware factory), the
// allocation answer holds, and nothing crashes.
#include "FuzzEnvironment.h"
#include "gstzvrqvideosink.h"
#include "gstzvrvideosinkbin.h"

#include <cstdlib>

namespace {

GstElement *s_sink = nullptr;

// A frame is either invalid or readable, whatever the buffer held.
void checkFrame(const MappedFrame &mapped)
{
    QVideoFrame frame = mapped.frame;
    if (!frame.isValid()) {
        return;
    }
    if (mapped.hardware || !frame.map(QVideoFrame::ReadOnly)) {
        abort();
    }
    for (int plane = 0; plane < frame.planeCount(); ++plane) {
        const uchar *bits = frame.bits(plane);
        const int bytes = frame.mappedBytes(plane);
        if (bits && bytes > 0) {
            volatile uchar last = bits[bytes - 1];
            (void)last;
        }
    }
    frame.unmap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "VideoSinkCaps");
    gst_init(nullptr, nullptr);
    if (!gst_zvr_register_static_plugin()) {
        abort();
    }
    s_sink = gst_element_factory_make("zvrqvideosink", nullptr);
    gst_object_ref_sink(s_sink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    const qsizetype newline = input.indexOf('\n');
    const QByteArray capsText = newline < 0 ? input : input.left(newline);
    const QByteArray payload = newline < 0 ? QByteArray() : input.mid(newline + 1);

    GstCaps *caps = gst_caps_from_string(capsText.constData());
    if (!caps) {
        return 0;
    }
    GstQuery *query = gst_query_new_allocation(caps, TRUE);
    GstZvr::populateAllocationQuery(query);
    gst_query_unref(query);

    if (GST_BASE_SINK_GET_CLASS(s_sink)->set_caps(GST_BASE_SINK(s_sink), caps)) {
        GstBuffer *buffer = payload.isEmpty()
            ? gst_buffer_new()
            : gst_buffer_new_memdup(payload.constData(), static_cast<gsize>(payload.size()));
        // Unbound, the element drops the frame after its checks; the mapping is run directly.
        const GstFlowReturn flow = GST_VIDEO_SINK_GET_CLASS(s_sink)->show_frame(GST_VIDEO_SINK(s_sink), buffer);
        if (flow != GST_FLOW_OK) {
            abort();
        }
        GstVideoInfo info;
        if (gst_video_info_from_caps(&info, caps)) {
            const QVideoFrameFormat format(QSize(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info)),
                                           toQtPixelFormat(GST_VIDEO_INFO_FORMAT(&info)));
            HwResolvedPathCache cache;
            for (bool gpu : {false, true}) {
                checkFrame(mapSampleToFrame(buffer, caps, info, format, HwVideoBufferContext{gpu}, &cache));
            }
        }
        gst_buffer_unref(buffer);
    }
    gst_caps_unref(caps);
    return 0;
}
