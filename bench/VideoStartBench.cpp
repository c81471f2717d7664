// The video manager with the real GStreamer back end: init() to the first frame in the
// window's "videoContent" item for loopback RTP/H.264 over UDP, and the longest stall of
// the GUI thread meanwhile. The first run warms the plugin registry and is not counted;
// medians of 10 runs (want at most 1500 ms and 50 ms). Run on a display: xvfb-run -a.
//   VideoStartBench [runs]   (default 10)
#include "../test/Settings/SettingsTestSupport.h"
#include "AppSettings.h"
#include "BenchSupport.h"
#include "GStreamerTestEnvironment.h"
#include "LoopbackVideoSource.h"
#include "SettingsManager.h"
#include "VideoBackend.h"
#include "VideoManager.h"
#include "VideoSettings.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtMultimedia/QVideoSink>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <cstdio>
#include <memory>

namespace {

struct Run
{
    double firstFrameMs = 0;
    double longestStallMs = 0;
};

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

bool runOnce(QQmlEngine &engine, Run &run)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Window\nimport QtMultimedia\n"
                      "Window { width: 320; height: 240; visible: true\n"
                      "  VideoOutput { objectName: \"videoContent\"; anchors.fill: parent } }",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "VideoStartBench: %s\n", qPrintable(component.errorString()));
        return false;
    }
    QQuickItem *output = window->findChild<QQuickItem *>(QStringLiteral("videoContent"));
    auto *videoSink = output->property("videoSink").value<QVideoSink *>();
    if (!waitUntil([window] { return window->isExposed(); }, 5000)) {
        return false;
    }

    bool frame = false;
    QElapsedTimer clock;
    QObject::connect(videoSink, &QVideoSink::videoFrameChanged, videoSink, [&frame, &clock, &run] {
        if (!frame) {
            frame = true;
            run.firstFrameMs = double(clock.elapsed());
        }
    });
    // A tick every 5 ms on the GUI thread: the widest gap between ticks is the longest stall.
    QTimer ticker;
    ticker.setInterval(5);
    qint64 lastTick = 0;
    run.longestStallMs = 0;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        const qint64 now = clock.elapsed();
        run.longestStallMs = qMax(run.longestStallMs, double(now - lastTick));
        lastTick = now;
    });

    auto manager = std::make_unique<VideoManager>();
    clock.start();
    ticker.start();
    manager->init(window);
    const bool ok = waitUntil([&frame] { return frame; }, 15000);
    ticker.stop();
    // init() itself runs on the GUI thread and counts as a stall when it is long.
    manager->stopVideo();
    waitUntil([&manager] { return !manager->decoding(); }, 5000);
    const QList<void *> sinks = manager->videoSinks();
    manager.reset();
    for (void *sink : sinks) {
        VideoBackend::releaseSink(sink);
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 10;
    // The sender needs GStreamer before the manager brings it up for the receiver.
    if (!GStreamerTestEnvironment::init()) {
        std::fprintf(stderr, "VideoStartBench: GStreamer is missing\n");
        return 1;
    }
    FreshSettings settings;
    SettingsManager::instance()->init();
    VideoSettings *video = SettingsManager::instance()->videoSettings();

    LoopbackVideoSource udp(LoopbackVideoSource::UdpH264);
    video->udpUrl()->setRawValue(QStringLiteral("127.0.0.1:%1").arg(udp.port()));
    video->videoSource()->setRawValue(video->udp264VideoSource);
    video->streamEnabled()->setRawValue(true);

    QQmlEngine engine;
    Run warmUp;
    if (!udp.start() || !runOnce(engine, warmUp)) {
        std::fprintf(stderr, "VideoStartBench: the warm-up run did not show a frame\n");
        return 1;
    }
    QList<double> firstFrame;
    QList<double> stalls;
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (!runOnce(engine, run)) {
            std::fprintf(stderr, "VideoStartBench: run %d did not show a frame\n", i + 1);
            return 1;
        }
        firstFrame.append(run.firstFrameMs);
        stalls.append(run.longestStallMs);
    }
    std::printf("VideoStartBench RTP/H.264 over UDP: init() to first frame in the video item %.0f ms (median of %d)\n",
                median(firstFrame), runs);
    std::printf("VideoStartBench: longest GUI-thread stall during start-up %.0f ms (median of %d, worst %.0f ms)\n",
                median(stalls), runs, *std::max_element(stalls.cbegin(), stalls.cend()));
    return 0;
}
