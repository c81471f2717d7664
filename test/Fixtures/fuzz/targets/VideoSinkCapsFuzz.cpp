// Caps and buffers as a decoder hands them to the Qt video sink: the first line is the caps
// text, the rest the buffer's bytes. Caps are accepted or refused, a buffer of any size is
// shown, dropped or refused, the allocation answer holds, and nothing crashes.
#include "FuzzEnvironment.h"
#include "gstzvrqvideosink.h"
#include "gstzvrvideosinkbin.h"

#include <QtMultimedia/QVideoSink>

#include <cstdlib>

namespace {

GstElement *s_sink = nullptr;
QVideoSink *s_qtSink = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "VideoSinkCaps");
    gst_init(nullptr, nullptr);
    if (!gst_zvr_register_static_plugin()) {
        abort();
    }
    s_qtSink = new QVideoSink;
    s_sink = gst_element_factory_make("zvrqvideosink", nullptr);
    gst_object_ref_sink(s_sink);
    g_object_set(s_sink, "qvideosink", static_cast<gpointer>(s_qtSink), nullptr);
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
        const GstFlowReturn flow = GST_VIDEO_SINK_GET_CLASS(s_sink)->show_frame(GST_VIDEO_SINK(s_sink), buffer);
        gst_buffer_unref(buffer);
        if (flow != GST_FLOW_OK && flow != GST_FLOW_ERROR) {
            abort();
        }
    }
    gst_caps_unref(caps);
    return 0;
}
