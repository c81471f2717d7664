// 1080p I420 and NV12 frames from appsrc through "zvrqvideosink" into a QVideoSink's frame
// signal, one frame at a time, pinned to one core: frames per second on the copy path (every wrap slot held) and on the wrap
// path, and the pixel arrays the copy path allocates after its first 8 frames (want 0).
//   VideoSinkBench [seconds per case]   (default 2; the median of 3 rounds counts)
#include "BenchSupport.h"
#include "CpuVideoFramePool.h"
#include "GStreamerTestEnvironment.h"
#include "ZvrVideoBufferAbi.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSemaphore>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <sched.h>

#include <atomic>
#include <cstdio>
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
    std::atomic<qint64> pushed{0};
    std::thread feeder([&] {
        for (qint64 i = 0; !stop.load(); ++i) {
            GstBuffer *buffer = gst_buffer_copy(source);
            GST_BUFFER_PTS(buffer) = static_cast<GstClockTime>(i) * 16666667;
            if (!pipeline.push(buffer)) {
                break;
            }
            pushed.store(i + 1);
            // Lock-step: every frame reaches the QVideoSink's signal before the next goes in.
            while (!stop.load() && !taken.tryAcquire(1, 100)) {
            }
        }
    });

    pipeline.waitForCounter("frames-delivered", 8, 10000);
    const quint64 arraysAtWarmUp = CpuVideoFramePool::allocatedArrayCount();
    const quint64 deliveredAtStart = pipeline.counter("frames-delivered");
    const quint64 shownAtStart = shown.load();
    QElapsedTimer timer;
    timer.start();
    QTimer::singleShot(static_cast<int>(seconds * 1000), [&stop] { stop.store(true); });
    while (!stop.load()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    const double elapsed = timer.nsecsElapsed() / 1e9;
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    return 0;
}
