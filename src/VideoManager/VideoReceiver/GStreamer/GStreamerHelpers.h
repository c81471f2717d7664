#pragma once

#include <QtCore/QString>

#include <gst/gst.h>

#include <cstdint>

namespace GStreamer {

// Values of the "forceVideoDecoder" setting.
enum VideoDecoderOptions {
    DecoderDefault = 0,
    DecoderSoftware,
    DecoderNvidia,
    DecoderVaapi,
    DecoderDirect3D11,
    DecoderVideoToolbox,
    DecoderIntel,
    DecoderVulkan,
    DecoderHardware,
};

// The raw setting value; anything outside 0..8 is only warned about.
void setCodecPriorities(int option);
void setCodecPriorities(VideoDecoderOptions option);
// The one rule telling hardware decoders from software ones.
bool isHardwareDecoderFactory(GstElementFactory *factory);
bool changeFeatureRank(GstRegistry *registry, const char *featureName, uint16_t rank);

// A stream address fit for a log: user info dropped, then cloud tokens and any other
// secret masked.
QString redactUri(const QString &uri);
// Free text (GStreamer messages, graphs) with the same masking; the URL user info inside
// is masked, not dropped.
QString redactText(const QString &text);

// Writes the element's graph (secrets masked) as "<name>-<UTC time>.dot" into a private
// folder of the cache, keeping at most 10 graphs; the file's path, or empty when nothing
// was written (also whenever GST_DEBUG_DUMP_DOT_DIR is set: GStreamer writes there itself).
QString writePipelineDot(GstElement *element, const char *name);
// The folder writePipelineDot writes into.
QString pipelineDotFolder();

} // namespace GStreamer
