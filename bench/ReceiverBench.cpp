// The GStreamer receiver on loopback streams with a key frame every 0.5 s: start() to the
// first decoded frame at the sink, for RTP/H.264 over UDP and for RTSP, and stop() to its
// completion without a recording. Medians of 20 runs (want at most 800 ms, 1200 ms, 100 ms).
//   ReceiverBench [runs]   (default 20)
#include "BenchSupport.h"
#include "GStreamerTestEnvironment.h"
#include "GstVideoReceiver.h"
#include "LoopbackVideoSource.h"
#include "ReceiverEvents.h"

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>

#include <cstdio>

namespace {

struct Timings
{
    QList<double> firstFrameMs;
    QList<double> stopMs;
};

bool runOnce(const QString &uri, Timings &timings)
{
    VideoFrameCollector collector;
    GstElement *sink = GStreamerTestEnvironment::videoSinkBin(collector.sink());
    QQuickItem widget;
    auto *receiver = new GstVideoReceiver;
    bool ok = false;
    {
        ReceiverEvents events(receiver);
        receiver->setWidget(&widget);
        receiver->setUri(uri);
        events.restartClock();
        receiver->start(5);
        receiver->startDecoding(sink);
        if (events.waitFor(QStringLiteral("decoding:1"), 10000)) {
            timings.firstFrameMs.append(double(events.firstAt(QStringLiteral("decoding:1"))));
            events.clear();
            events.restartClock();
            receiver->stop();
            ok = events.waitFor(QStringLiteral("stop:OK"), 10000);
            if (ok) {
                timings.stopMs.append(double(events.firstAt(QStringLiteral("stop:OK"))));
            }
        }
    }
    delete receiver;
    gst_object_unref(sink);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 20;
    if (!GStreamerTestEnvironment::init()) {
        std::fprintf(stderr, "ReceiverBench: GStreamer or the zvr plugin is missing\n");
        return 1;
    }

    LoopbackVideoSource udp(LoopbackVideoSource::UdpH264);
    LoopbackRtspServer rtsp;
    if (!udp.start() || !rtsp.start()) {
        std::fprintf(stderr, "ReceiverBench: the loopback streams did not start\n");
        return 1;
    }
    Timings udpTimings;
    Timings rtspTimings;
    for (int i = 0; i < runs; ++i) {
        if (!runOnce(udp.uri(), udpTimings) || !runOnce(rtsp.uri(), rtspTimings)) {
            std::fprintf(stderr, "ReceiverBench: run %d did not complete\n", i + 1);
            return 1;
        }
    }
    std::printf("ReceiverBench RTP/H.264 over UDP: start to first frame %.0f ms (median of %d)\n",
                median(udpTimings.firstFrameMs), runs);
    std::printf("ReceiverBench RTSP: start to first frame %.0f ms (median of %d)\n", median(rtspTimings.firstFrameMs),
                runs);
    std::printf("ReceiverBench RTP/H.264 over UDP: stop to onStopComplete without recording %.1f ms (median of %d)\n",
                median(udpTimings.stopMs), runs);
    std::printf("ReceiverBench RTSP: stop to onStopComplete without recording %.1f ms (median of %d)\n",
                median(rtspTimings.stopMs), runs);
    return 0;
}
