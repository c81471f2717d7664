#include "GStreamerTestEnvironment.h"
#include "GstVideoReceiver.h"
#include "LogCapture.h"
#include "LoopbackVideoSource.h"
#include "ReceiverEvents.h"
#include "TestWait.h"
#include "ZVRClock.h"

#include <QtCore/QLoggingCategory>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <atomic>

using Verdict = GstVideoReceiver::WatchdogVerdict;
Q_DECLARE_METATYPE(GstVideoReceiver::WatchdogVerdict)

// The watchdog and reconnection on a clock the test moves, and the bus reactions that
// decide whether a stream goes on.
class GstVideoReceiverWatchdogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verdicts_data();
    void verdicts();
    void reconnectDelays();
    void silentSourceReconnectsWithBackOff();
    void noReconnectWhenManagedOrDisabled();
    void stalledDecoder();
    void noFirstFrameRestarts();
    void repeatedFailureLoggedOnce();
    void busErrorsAndQos();
    void streamCollectionSelectsVideoOnly();
};

namespace {

// Time the test moves, and reconnect timers the test fires.
struct ManualClock
{
    ZVRManualClock time;
    QList<int> delays;
    QList<std::function<void()>> pending;

    void advanceSecs(int seconds) { time.advanceMs(seconds * 1000); }
    GstVideoReceiver::ReconnectTimer reconnectTimer()
    {
        return [this](int seconds, QObject *, std::function<void()> fn) {
            delays.append(seconds);
            pending.append(std::move(fn));
        };
    }
    void fireAll()
    {
        const auto due = std::exchange(pending, {});
        for (const auto &fn : due) {
            fn();
        }
    }
};

struct WatchedReceiver
{
    explicit WatchedReceiver(ManualClock &clock)
        : receiver(new GstVideoReceiver)
        , events(receiver)
    {
        receiver->setClock(clock.time.clock());
        receiver->setReconnectTimer(clock.reconnectTimer());
        receiver->setWidget(&widget);
    }
    ~WatchedReceiver() { delete receiver; }
    Q_DISABLE_COPY_MOVE(WatchedReceiver)

    // One watchdog check, run to its end on the worker: the screenshot request queued
    // behind it answers only after the check has run.
    void check()
    {
        const QString marker = QStringLiteral("screenshot:NOT_IMPLEMENTED");
        const int before = events.count(marker);
        receiver->watchdogCheck();
        receiver->takeScreenshot(QString());
        QVERIFY(events.waitFor(marker, 5000, before + 1));
        QCoreApplication::processEvents();
    }

    QQuickItem widget;
    GstVideoReceiver *receiver;
    ReceiverEvents events;
};

GstElement *decoderValveOf(GstElement *pipeline)
{
    GstIterator *it = gst_bin_iterate_elements(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    GstElement *found = nullptr;
    while (!found && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        auto *element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory *factory = gst_element_get_factory(element);
        if (factory && g_strcmp0(GST_OBJECT_NAME(factory), "valve") == 0) {
            GstPad *src = gst_element_get_static_pad(element, "src");
            GstPad *peer = gst_pad_get_peer(src);
            if (peer) {
                GstElement *next = gst_pad_get_parent_element(peer);
                if (g_strcmp0(GST_OBJECT_NAME(gst_element_get_factory(next)), "decodebin3") == 0) {
                    found = GST_ELEMENT(gst_object_ref(element));
                }
                gst_object_unref(next);
                gst_object_unref(peer);
            }
            gst_object_unref(src);
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return found;
}

// Counts the buffers reaching the pipeline's tee, after the receiver's own probe on the same pad.
struct TeeFrameCounter
{
    explicit TeeFrameCounter(GstElement *pipeline)
    {
        GstIterator *it = gst_bin_iterate_recurse(GST_BIN(pipeline));
        GValue item = G_VALUE_INIT;
        while (!pad && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
            auto *element = GST_ELEMENT(g_value_get_object(&item));
            GstElementFactory *factory = gst_element_get_factory(element);
            if (factory && g_strcmp0(GST_OBJECT_NAME(factory), "tee") == 0) {
                pad = gst_element_get_static_pad(element, "sink");
            }
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(it);
        if (pad) {
            probe = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, [](GstPad *, GstPadProbeInfo *, gpointer data) {
                static_cast<std::atomic<int> *>(data)->fetch_add(1);
                return GST_PAD_PROBE_OK;
            }, &frames, nullptr);
        }
    }
    ~TeeFrameCounter()
    {
        if (pad) {
            gst_pad_remove_probe(pad, probe);
            gst_object_unref(pad);
        }
    }
    Q_DISABLE_COPY_MOVE(TeeFrameCounter)

    // Two frames past the call: the second was stamped by the receiver after the call began.
    bool waitForFrameAfterNow()
    {
        const int seen = frames.load();
        return TestWait::until([this, seen] { return frames.load() > seen + 1; });
    }

    GstPad *pad = nullptr;
    gulong probe = 0;
    std::atomic<int> frames{0};
};

QString silentUdp()
{
    return QStringLiteral("udp://127.0.0.1:%1").arg(LoopbackVideoSource::freePort(false));
}

} // namespace

void GstVideoReceiverWatchdogTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
}

void GstVideoReceiverWatchdogTest::verdicts_data()
{
    QTest::addColumn<int>("sourceGap");
    QTest::addColumn<int>("videoGap");
    QTest::addColumn<bool>("decoding");
    QTest::addColumn<Verdict>("verdict");

    // Timeout 5 s; both limits are strict.
    QTest::newRow("source 5 s") << 5 << 0 << false << Verdict::Ok;
    QTest::newRow("source 6 s") << 6 << 0 << false << Verdict::SourceTimeout;
    QTest::newRow("decoder 10 s") << 0 << 10 << true << Verdict::Ok;
    QTest::newRow("decoder 11 s") << 0 << 11 << true << Verdict::DecoderTimeout;
    QTest::newRow("decoder not checked") << 0 << 60 << false << Verdict::Ok;
    QTest::newRow("source wins") << 6 << 11 << true << Verdict::SourceTimeout;
}

void GstVideoReceiverWatchdogTest::verdicts()
{
    QFETCH(int, sourceGap);
    QFETCH(int, videoGap);
    QFETCH(bool, decoding);
    QFETCH(Verdict, verdict);
    const qint64 now = 5000;
    QCOMPARE(GstVideoReceiver::watchdogVerdict(now, now - sourceGap, now - videoGap, 5, decoding), verdict);
}

void GstVideoReceiverWatchdogTest::reconnectDelays()
{
    QList<int> delays;
    for (int attempt = 0; attempt < 8; ++attempt) {
        delays.append(GstVideoReceiver::reconnectDelaySeconds(attempt));
    }
    QCOMPARE(delays, QList<int>({1, 2, 4, 8, 16, 30, 30, 30}));
}

void GstVideoReceiverWatchdogTest::silentSourceReconnectsWithBackOff()
{
    ManualClock clock;
    WatchedReceiver w(clock);
    const QString uri = silentUdp();
    w.receiver->setUri(uri);
    w.receiver->start(5);
    QVERIFY(w.events.waitFor(QStringLiteral("start:OK")));

    // Three losses without a frame between them: 1, 2 and 4 s.
    for (int loss = 1; loss <= 3; ++loss) {
        w.check(); // a fresh pipeline gets its full timeout
        clock.advanceSecs(5);
        w.check();
        QCOMPARE(w.events.count(QStringLiteral("timeout")), loss - 1);
        clock.advanceSecs(1);
        w.check();
        QVERIFY(w.events.waitFor(QStringLiteral("timeout"), TestWait::kHangGuardMs, loss));
        QVERIFY(w.events.waitFor(QStringLiteral("stop:OK"), TestWait::kHangGuardMs, loss));
        QTRY_COMPARE(clock.delays.size(), loss);
        clock.fireAll();
        QVERIFY(w.events.waitFor(QStringLiteral("start:OK"), TestWait::kHangGuardMs, loss + 1));
    }
    QCOMPARE(clock.delays, QList<int>({1, 2, 4}));

    // A frame from the source resets the back-off.
    const quint16 port = quint16(QUrl(uri).port());
    LoopbackVideoSource sender(LoopbackVideoSource::UdpH264, port);
    LogCapture frameLog(QStringLiteral("Video.GStreamer.GstVideoReceiver.info=true"));
    QVERIFY(sender.start());
    QVERIFY(w.events.waitFor(QStringLiteral("streaming:1")));
    // The reset is queued to the receiver's thread before this line is logged, so ahead of
    // the reconnect the check below schedules.
    QTRY_VERIFY(frameLog.count(QStringLiteral("Source receiving frames (tee)")) >= 1);
    sender.stop();
    clock.advanceSecs(6);
    w.check();
    QTRY_COMPARE(clock.delays.size(), 4);
    QCOMPARE(clock.delays.last(), 1);

    // A stop in the meantime cancels the pending reconnect.
    const int starts = w.events.count(QStringLiteral("start:OK"));
    w.receiver->stop();
    QVERIFY(w.events.waitFor(QStringLiteral("stop:OK"), TestWait::kHangGuardMs, 5));
    clock.fireAll();
    QTest::qWait(200);
    QCOMPARE(w.events.count(QStringLiteral("start:OK")), starts);
}

void GstVideoReceiverWatchdogTest::noReconnectWhenManagedOrDisabled()
{
    for (const bool managed : {true, false}) {
        ManualClock clock;
        WatchedReceiver w(clock);
        w.receiver->setLifecycleManaged(managed);
        w.receiver->setAutoReconnect(false);
        w.receiver->setUri(silentUdp());
        w.receiver->start(5);
        QVERIFY(w.events.waitFor(QStringLiteral("start:OK")));
        LogCapture log(QStringLiteral("Video.GStreamer.GstVideoReceiver.debug=true"));
        w.check();
        clock.advanceSecs(6);
        w.check();
        QVERIFY(w.events.waitFor(QStringLiteral("stop:OK")));
        QTest::qWait(100);
        QVERIFY(clock.delays.isEmpty());
        // Managed receivers leave restarts to the manager without a word.
        QCOMPARE(log.count(QStringLiteral("Auto-reconnect disabled — not retrying after source watchdog")),
                 managed ? 0 : 1);
    }
}

void GstVideoReceiverWatchdogTest::stalledDecoder()
{
    LoopbackVideoSource sender(LoopbackVideoSource::UdpH264);
    QVERIFY(sender.start());
    ManualClock clock;
    WatchedReceiver w(clock);
    VideoFrameCollector collector;
    GstElement *sink = GStreamerTestEnvironment::videoSinkBin(collector.sink());
    w.receiver->setUri(sender.uri());
    w.receiver->start(5);
    w.receiver->startDecoding(sink);
    QVERIFY(w.events.waitFor(QStringLiteral("decoding:1")));

    // Frames keep reaching the tee but no longer the decoder.
    GstElement *pipeline = w.receiver->pipeline();
    GstElement *valve = decoderValveOf(pipeline);
    QVERIFY(valve);
    g_object_set(valve, "drop", TRUE, nullptr);
    // Lets the frames already past the valve reach the sink before the clock moves; nothing
    // marks the last of them.
    QTest::qWait(300);
    LogCapture log(QStringLiteral("Video.GStreamer.GstVideoReceiver.debug=true"));
    TeeFrameCounter tee(pipeline);
    QVERIFY(tee.pad);
    // Steps no longer than the source's limit, with a frame at the tee after each.
    for (const int step : {5, 5}) {
        clock.advanceSecs(step);
        QVERIFY2(tee.waitForFrameAfterNow(), qPrintable(QStringLiteral("%1 frames at the tee, then none").arg(tee.frames.load())));
        w.check();
    }
    QCOMPARE(w.events.count(QStringLiteral("timeout")), 0);
    // The source is a second old at most: no frame needed. The receiver's own periodic check
    // may find the decoder timeout first and end the pipeline; either check reports it once.
    clock.advanceSecs(1);
    w.check();
    QVERIFY(w.events.waitFor(QStringLiteral("timeout")));
    QCOMPARE(log.count(QStringLiteral("Video decoder timeout, no frames for 11")), 1);
    gst_object_unref(valve);
    gst_object_unref(pipeline);
    w.receiver->stop();
    QVERIFY(w.events.waitFor(QStringLiteral("stop:OK"), TestWait::kHangGuardMs, 2));
    delete w.receiver;
    w.receiver = new GstVideoReceiver; // the harness deletes one
    gst_object_unref(sink);
}

void GstVideoReceiverWatchdogTest::noFirstFrameRestarts()
{
    // Parameter sets in packets of their own and the PPS lost on the way: frames reach the
    // receiver but the decoder never shows one.
    LoopbackVideoSource sender(LoopbackVideoSource::UdpH264Apart);
    sender.setWithholdPps(true);
    QVERIFY(sender.start());
    ManualClock clock;
    WatchedReceiver w(clock);
    VideoFrameCollector collector;
    GstElement *sink = GStreamerTestEnvironment::videoSinkBin(collector.sink());
    w.receiver->setUri(sender.uri());
    w.receiver->start(5);
    w.receiver->startDecoding(sink);
    QVERIFY(w.events.waitFor(QStringLiteral("start:OK")));
    GstElement *pipeline = w.receiver->pipeline();
    QVERIFY(pipeline);
    LogCapture log(QStringLiteral("Video.GStreamer.GstVideoReceiver.debug=true"));
    TeeFrameCounter tee(pipeline);
    QVERIFY(tee.pad);
    QVERIFY2(tee.waitForFrameAfterNow(), "no frames reach the receiver");
    w.check(); // the decoder's time starts
    for (const int step : {5, 5}) {
        clock.advanceSecs(step);
        QVERIFY2(tee.waitForFrameAfterNow(), qPrintable(QStringLiteral("%1 frames at the tee, then none").arg(tee.frames.load())));
        w.check();
    }
    QCOMPARE(w.events.count(QStringLiteral("timeout")), 0);
    QCOMPARE(w.events.count(QStringLiteral("decoding:1")), 0);
    clock.advanceSecs(1);
    w.check();
    QVERIFY(w.events.waitFor(QStringLiteral("timeout")));
    QCOMPARE(log.count(QStringLiteral("Video decoder timeout, no first frame after 11")), 1);
    gst_object_unref(pipeline);

    // The restarted stream gets its parameter sets and shows a picture.
    sender.setWithholdPps(false);
    QTRY_COMPARE(clock.delays.size(), 1);
    clock.fireAll();
    QVERIFY(w.events.waitFor(QStringLiteral("start:OK"), TestWait::kHangGuardMs, 2));
    w.receiver->startDecoding(sink);
    QVERIFY(w.events.waitFor(QStringLiteral("decoding:1")));
    QTRY_VERIFY(collector.count() > 0);
    w.receiver->stop();
    QVERIFY(w.events.waitFor(QStringLiteral("stop:OK"), TestWait::kHangGuardMs, 2));
    delete w.receiver;
    w.receiver = new GstVideoReceiver; // the harness deletes one
    gst_object_unref(sink);
}

void GstVideoReceiverWatchdogTest::repeatedFailureLoggedOnce()
{
    // An address nothing answers on, retried as the manager retries it.
    ManualClock clock;
    WatchedReceiver w(clock);
    w.receiver->setLifecycleManaged(true);
    w.receiver->setUri(QStringLiteral("rtsp://127.0.0.1:%1/none").arg(LoopbackVideoSource::freePort(true)));
    LogCapture log(QStringLiteral("*.debug=false"));
    constexpr int kTries = 6;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        w.receiver->start(5);
        QVERIFY(w.events.waitFor(QStringLiteral("start:OK"), TestWait::kHangGuardMs, attempt));
        // The failure comes on the bus and stops the pipeline.
        QVERIFY(w.events.waitFor(QStringLiteral("stop:OK"), TestWait::kHangGuardMs, attempt));
    }
    const QStringList lines = log.lines();
    QVERIFY2(lines.filter(QStringLiteral("GStreamer error:")).size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.size() <= 3, qPrintable(lines.join(QLatin1Char('\n'))));

    // Frames in between make the next failure worth saying again.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nVideo.GStreamer.GstVideoReceiver.info=true"));
    const QString unreachable = w.receiver->uri();
    LoopbackRtspServer server;
    QVERIFY(server.start());
    w.receiver->setUri(server.uri());
    w.receiver->start(5);
    QTRY_VERIFY(log.count(QStringLiteral("Source receiving frames again")) == 1);
    w.receiver->stop();
    QVERIFY(w.events.waitFor(QStringLiteral("stop:OK"), TestWait::kHangGuardMs, kTries + 1));
    w.receiver->setUri(unreachable);
    w.receiver->start(5);
    QTRY_VERIFY(log.lines().filter(QStringLiteral("GStreamer error:")).size() == 2);
}

void GstVideoReceiverWatchdogTest::busErrorsAndQos()
{
    ManualClock clock;
    WatchedReceiver w(clock);
    w.receiver->setLifecycleManaged(true);
    w.receiver->setUri(silentUdp());
    w.receiver->start(5);
    QVERIFY(w.events.waitFor(QStringLiteral("start:OK")));
    GstElement *pipeline = w.receiver->pipeline();
    GstBus *bus = gst_element_get_bus(pipeline);

    auto paciError = [](GstElement *from) {
        GError *error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_FORMAT, "Could not decode stream.");
        GstMessage *message = gst_message_new_error(GST_OBJECT(from), error, "NAL unit type 50 not supported yet");
        g_error_free(error);
        return message;
    };

    // Two QoS reports between checks: one change signal, the second report's values.
    QSignalSpy stats(w.receiver, &GstVideoReceiver::decoderStatsChanged);
    for (const guint64 processed : {10u, 20u}) {
        GstMessage *qos = gst_message_new_qos(GST_OBJECT(pipeline), TRUE, 0, 0, 0, 0);
        gst_message_set_qos_values(qos, gint64(processed) * 1000, 0.5, 700000);
        gst_message_set_qos_stats(qos, GST_FORMAT_BUFFERS, processed, processed / 10);
        gst_bus_post(bus, qos);
    }
    w.check();
    QTRY_COMPARE(stats.count(), 1);
    QCOMPARE(w.receiver->processedFrames(), 20u);
    QCOMPARE(w.receiver->droppedFrames(), 2u);
    QCOMPARE(w.receiver->currentJitterNs(), 20000);
    QCOMPARE(w.receiver->qosQuality(), 700000);

    // The PACI error of rtph265depay is only a warning...
    GstElement *depay = gst_element_factory_make("rtph265depay", nullptr);
    gst_object_ref_sink(depay);
    gst_bus_post(bus, paciError(depay));
    w.check();
    QCOMPARE(w.events.count(QStringLiteral("stop:OK")), 0);
    GstElement *still = w.receiver->pipeline();
    QVERIFY(still);
    gst_object_unref(still);

    // ...the same from any other element stops the stream.
    GstElement *other = gst_element_factory_make("identity", nullptr);
    gst_object_ref_sink(other);
    gst_bus_post(bus, paciError(other));
    QVERIFY(w.events.waitFor(QStringLiteral("stop:OK")));

    gst_object_unref(other);
    gst_object_unref(depay);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
}

void GstVideoReceiverWatchdogTest::streamCollectionSelectsVideoOnly()
{
    GstStreamCollection *collection = gst_stream_collection_new("upstream");
    const struct
    {
        const char *id;
        GstStreamType type;
    } streams[] = {{"audio-0", GST_STREAM_TYPE_AUDIO}, {"video-0", GST_STREAM_TYPE_VIDEO},
                   {"text-0", GST_STREAM_TYPE_TEXT}, {"video-1", GST_STREAM_TYPE_VIDEO}};
    for (const auto &s : streams) {
        gst_stream_collection_add_stream(collection, gst_stream_new(s.id, nullptr, s.type, GST_STREAM_FLAG_NONE));
    }
    QCOMPARE(GstVideoReceiver::videoStreamIds(collection), QStringList({"video-0", "video-1"}));
    gst_object_unref(collection);
}

QTEST_MAIN(GstVideoReceiverWatchdogTest)
#include "GstVideoReceiverWatchdogTest.moc"
