#pragma once

#include <QtCore/QString>

#include <gst/gst.h>

namespace GStreamer::SourceFactory {

// What a receiver asks of the source: its RTP transport and latency policy.
struct Config
{
    enum BufferMode {
        Off = 0,      // no jitter buffer of our own
        DropLate = 1, // a jitter buffer dropping packets later than the latency
        KeepLate = 2, // a jitter buffer keeping them
    };
    int bufferMode = DropLate;
    int latencyMs = 0; // negative counts as 0
    bool doRetransmission = false;
    QString stunServer;
};

// A new bin "sourcebin" (floating) holding the network source for the URI's scheme and
// what the stream needs before decoding; its source pads carry parsed, encoded video.
// Null after a logged failure. Schemes: rtsp*, udp, udp265, mpegts, tcp, whep, wheps.
GstElement *create(const QString &uri, const Config &config);

} // namespace GStreamer::SourceFactory
