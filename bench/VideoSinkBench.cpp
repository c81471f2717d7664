// 1080p I420 and NV12 frames from appsrc through "zvrqvideosink" into a QVideoSink's frame
// signal, one frame at a time, pinned to one core: frames per second on the copy path (every wrap slot held) and on the wrap
// path, and the pixel arrays the copy path allocates after its first 8 frames (want 0).
// With an X display (DISPLAY set), also 1080p I420 frames, as a software decoder gives them,
// through the application's sink bin into a VideoOutput drawn by the OpenGL scene graph,
// one drawn frame at a time: the process's CPU time per drawn frame (every thread, the
// renderer's included), the render thread's share of it, and how each frame reached the
// renderer's textures.
//   VideoSinkBench [seconds per case]   (default 2; the median of 3 rounds counts)
#include "BenchSupport.h"
#include "CpuVideoFramePool.h"
#include "GStreamer.h"
#include "GStreamerTestEnvironment.h"
#include "GstHwPathTelemetry.h"
#include "ZVRRhiCapture.h"
#include "ZvrVideoBufferAbi.h"
#if __has_include("GlRendererContext.h")
#include "GlRendererContext.h"
#define ZVR_HAVE_GL_RENDERER_CONTEXT 1
#endif

#include <QtCore/QElapsedTimer>
#include <QtCore/QSemaphore>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <sched.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

struct CaseResult
{
    double deliveredPerSecond = 0;
    double shownPerSecond = 0;
    quint64 arraysAfterWarmUp = 0;
};

void pinToOneCore()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
        return;
    }
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof(one), &one);
            return;
        }
    }
}

// Pushes copies of source, 60 a second of stream time, each after the one before was
// released on done, until stop.
std::thread startLockStepFeeder(AppSrcPipeline &pipeline, GstBuffer *source, QSemaphore &done,
                                std::atomic<bool> &stop)
{
    return std::thread([&pipeline, source, &done, &stop] {
        for (qint64 i = 0; !stop.load(); ++i) {
            GstBuffer *buffer = gst_buffer_copy(source);
            GST_BUFFER_PTS(buffer) = static_cast<GstClockTime>(i) * 16666667;
            if (!pipeline.push(buffer)) {
                break;
            }
            while (!stop.load() && !done.tryAcquire(1, 100)) {
            }
        }
    });
}

// Runs the event loop for the given time, then sets stop; answers the seconds it ran.
double runFor(double seconds, std::atomic<bool> &stop)
{
    QElapsedTimer timer;
    timer.start();
    QTimer::singleShot(static_cast<int>(seconds * 1000), [&stop] { stop.store(true); });
    while (!stop.load()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return timer.nsecsElapsed() / 1e9;
}

CaseResult runCase(GstVideoFormat format, bool holdWraps, double seconds)
{
    const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(format, 1920, 1080);
    const QByteArray caps = QByteArray("video/x-raw,format=") + gst_video_format_to_string(format)
        + ",width=1920,height=1080,framerate=60/1";
    QVideoSink sink;
    std::atomic<quint64> shown{0};
    QSemaphore taken;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&shown, &taken] {
        shown.fetch_add(1);
        taken.release();
    });
    AppSrcPipeline pipeline(caps.constData());
    GstElement *appsrc = gst_bin_get_by_name(GST_BIN(pipeline.pipeline()), "src");
    g_object_set(appsrc, "block", TRUE, "max-bytes", guint64(4 * GST_VIDEO_INFO_SIZE(&info)), nullptr);
    g_object_set(pipeline.sink(), "qvideosink", static_cast<gpointer>(&sink), nullptr);

    // Every wrap slot taken: each frame must be copied.
    GstBuffer *source = GStreamerTestEnvironment::makeBuffer(info, -1, 0x80);
    std::vector<std::unique_ptr<QAbstractVideoBuffer>> held;
    const QVideoFrameFormat qtFormat(QSize(1920, 1080), format == GST_VIDEO_FORMAT_NV12
                                                            ? QVideoFrameFormat::Format_NV12
                                                            : QVideoFrameFormat::Format_YUV420P);
    while (holdWraps) {
        auto wrap = CpuVideoFramePool::wrapZeroCopy(source, info, qtFormat);
        if (!wrap) {
            break;
        }
        held.push_back(std::move(wrap));
    }

    std::atomic<bool> stop{false};
    // Lock-step: every frame reaches the QVideoSink's signal before the next goes in.
    std::thread feeder = startLockStepFeeder(pipeline, source, taken, stop);

    pipeline.waitForCounter("frames-delivered", 8, 10000);
    const quint64 arraysAtWarmUp = CpuVideoFramePool::allocatedArrayCount();
    const quint64 deliveredAtStart = pipeline.counter("frames-delivered");
    const quint64 shownAtStart = shown.load();
    const double elapsed = runFor(seconds, stop);
    CaseResult result;
    result.deliveredPerSecond = (pipeline.counter("frames-delivered") - deliveredAtStart) / elapsed;
    result.shownPerSecond = (shown.load() - shownAtStart) / elapsed;
    result.arraysAfterWarmUp = CpuVideoFramePool::allocatedArrayCount() - arraysAtWarmUp;
    stop.store(true);
    gst_app_src_end_of_stream(GST_APP_SRC(appsrc));
    feeder.join();
    gst_object_unref(appsrc);
    held.clear();
    gst_buffer_unref(source);
    return result;
}

struct ScreenResult
{
    double cpuMsPerFrame = 0;
    double renderThreadMsPerFrame = 0;
    double drawnPerSecond = 0;
    double glUploadsPerFrame = 0; // frames GStreamer uploaded that the renderer drew from
    double cpuFramesPerFrame = 0; // frames in system memory, which the renderer uploads itself
};

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

ScreenResult runScreenCase(double seconds)
{
    const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_I420, 1920, 1080);
    QQuickWindow window;
    window.resize(960, 540);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtMultimedia\n"
                      "VideoOutput { width: 960; height: 540; fillMode: VideoOutput.Stretch }\n",
                      QUrl());
    std::unique_ptr<QQuickItem> output(qobject_cast<QQuickItem *>(component.create()));
    if (!output) {
        return {};
    }
    output->setParentItem(window.contentItem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return {};
    }
    ZVRRhiCapture::connectWindow(&window);
#ifdef ZVR_HAVE_GL_RENDERER_CONTEXT
    // Not shared in time: the case measures the CPU path, as the application would take it.
    (void) QTest::qWaitFor([] { return GlRendererContext::shared(); }, 5000);
#endif
    QTest::qWait(200);

    // One drawn frame per pushed frame: the frame reached the QVideoSink, was synchronised
    // into the scene graph and the window swapped after it.
    std::atomic<int> stage{0}; // 1: frame in the sink, 2: synchronised
    QSemaphore drawn;
    std::atomic<quint64> drawnCount{0};
    // The render thread's CPU time from synchronising to swapping: where the renderer uploads
    // a frame in system memory, the whole window waits for it.
    double frameStart = 0;
    std::atomic<qint64> renderThreadNs{0};
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&frameStart] {
        frameStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::afterSynchronizing, &window, [&stage] {
        int expected = 1;
        stage.compare_exchange_strong(expected, 2);
    }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window,
                     [&stage, &drawn, &drawnCount, &frameStart, &renderThreadNs] {
        renderThreadNs.fetch_add(static_cast<qint64>((cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - frameStart) * 1e9));
        int expected = 2;
        if (stage.compare_exchange_strong(expected, 0)) {
            drawnCount.fetch_add(1);
            drawn.release();
        }
    }, Qt::DirectConnection);
    auto *videoSink = output->property("videoSink").value<QVideoSink *>();
    QObject::connect(videoSink, &QVideoSink::videoFrameChanged, &window, [&stage, &window] {
        stage.store(1);
        window.update();
    });

    AppSrcPipeline pipeline("video/x-raw,format=I420,width=1920,height=1080,framerate=60/1",
                            "zvrvideosinkbin name=sink gpu-zerocopy=true");
    GstElement *appsrc = gst_bin_get_by_name(GST_BIN(pipeline.pipeline()), "src");
    g_object_set(appsrc, "block", TRUE, "max-bytes", guint64(4 * GST_VIDEO_INFO_SIZE(&info)), nullptr);
    QObject controllerParent;
    GStreamer::attachAppSink(&controllerParent, pipeline.sink(), output.get());

    GstBuffer *source = GStreamerTestEnvironment::makeBuffer(info, -1, 0x80);
    std::atomic<bool> stop{false};
    std::thread feeder = startLockStepFeeder(pipeline, source, drawn, stop);
    if (!QTest::qWaitFor([&drawnCount] { return drawnCount.load() >= 8; }, 10000)) {
        std::fprintf(stderr, "VideoSinkBench: no frame drawn on screen\n");
    }
    const quint64 drawnAtStart = drawnCount.load();
    const quint64 glAtStart = GstHwPathTelemetry::counters(HwVideoBufferPath::GL).frames.load();
    const quint64 cpuAtStart = GstHwPathTelemetry::counters(HwVideoBufferPath::None).frames.load();
    const double cpuAtStartSeconds = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const qint64 renderAtStart = renderThreadNs.load();
    const double elapsed = runFor(seconds, stop);
    const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuAtStartSeconds;
    const double renderCpu = (renderThreadNs.load() - renderAtStart) / 1e9;
    const double frames = static_cast<double>(drawnCount.load() - drawnAtStart);
    ScreenResult result;
    if (frames > 0) {
        result.cpuMsPerFrame = cpu * 1000 / frames;
        result.renderThreadMsPerFrame = renderCpu * 1000 / frames;
        result.drawnPerSecond = frames / elapsed;
        result.glUploadsPerFrame =
            (GstHwPathTelemetry::counters(HwVideoBufferPath::GL).frames.load() - glAtStart) / frames;
        result.cpuFramesPerFrame =
            (GstHwPathTelemetry::counters(HwVideoBufferPath::None).frames.load() - cpuAtStart) / frames;
    }
    gst_app_src_end_of_stream(GST_APP_SRC(appsrc));
    feeder.join();
    gst_object_unref(appsrc);
    gst_buffer_unref(source);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    // The on-screen case needs a real window; the others run anywhere.
    const bool onScreen = !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", onScreen ? "xcb" : "offscreen");
    if (onScreen) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    }
    QGuiApplication app(argc, argv);
    const double seconds = argc > 1 ? QByteArray(argv[1]).toDouble() : 2.0;
    if (!GStreamerTestEnvironment::init()) {
        std::fprintf(stderr, "VideoSinkBench: GStreamer or the zvr plugin is missing\n");
        return 1;
    }
    pinToOneCore();
    for (GstVideoFormat format : {GST_VIDEO_FORMAT_I420, GST_VIDEO_FORMAT_NV12}) {
        for (bool copy : {true, false}) {
            QList<double> rates;
            QList<double> shownRates;
            quint64 arrays = 0;
            for (int round = 0; round < 3; ++round) {
                const CaseResult r = runCase(format, copy, seconds);
                rates.append(r.deliveredPerSecond);
                shownRates.append(r.shownPerSecond);
                arrays = qMax(arrays, r.arraysAfterWarmUp);
            }
            // Delivered: frames the sink turned into QVideoFrames and queued; shown: those the
            // QVideoSink's signal saw. The feeder waits for each one, so the two agree.
            std::printf("%s 1080p %s path: %.0f frames/s delivered, %.0f frames/s shown (one core)%s\n",
                        gst_video_format_to_string(format), copy ? "copy" : "wrap", median(rates), median(shownRates),
                        copy ? qPrintable(QStringLiteral(", new pixel arrays after 8 frames: %1").arg(arrays)) : "");
        }
    }
    if (!onScreen) {
        std::printf("no X display: the on-screen case did not run\n");
        return 0;
    }
    QList<double> cpuMs;
    QList<double> renderMs;
    QList<double> drawnRates;
    ScreenResult last;
    for (int round = 0; round < 3; ++round) {
        last = runScreenCase(seconds);
        cpuMs.append(last.cpuMsPerFrame);
        renderMs.append(last.renderThreadMsPerFrame);
        drawnRates.append(last.drawnPerSecond);
    }
    // Each frame is copied once into a texture: by GStreamer's GL upload, which the renderer
    // then samples as it is, or by the renderer from a frame in system memory.
    std::printf("I420 1080p on screen (OpenGL): %.2f ms CPU per drawn frame, %.2f ms of it on the render thread, "
                "%.1f frames/s drawn; per frame: %.2f drawn from GStreamer's GL textures, %.2f uploaded by the "
                "renderer\n",
                median(cpuMs), median(renderMs), median(drawnRates), last.glUploadsPerFrame, last.cpuFramesPerFrame);
    return 0;
}
