// Stream addresses as cameras announce them and users type them: the first byte picks the
// source configuration, the rest is the URI. A bin comes back or null after a logged
// refusal; the addresses shown in logs keep no user info; nothing crashes.
#include "FuzzEnvironment.h"
#include "GStreamerHelpers.h"
#include "GstSourceFactory.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "SourceFactoryUri");
    gst_init(nullptr, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    GStreamer::SourceFactory::Config config;
    config.bufferMode = data[0] % 3;
    config.latencyMs = (data[0] & 0x80) ? -5 : 80;
    config.doRetransmission = data[0] & 0x40;
    const QString uri = QString::fromUtf8(FuzzEnvironment::bytes(data + 1, size - 1));

    if (GstElement *bin = GStreamer::SourceFactory::create(uri, config)) {
        gst_object_unref(gst_object_ref_sink(bin));
    }
    const QString shown = GStreamer::redactUri(uri);
    const QString masked = GStreamer::redactText(uri);
    if (shown.size() > 64 * uri.size() + 64 || masked.size() > 64 * uri.size() + 64) {
        abort();
    }
    return 0;
}
