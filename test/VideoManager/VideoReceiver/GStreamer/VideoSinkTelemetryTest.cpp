#include "GStreamerTestEnvironment.h"
#include "GstContextBridge.h"
#include "GstContextBridgeRegistry.h"
#include "GstGlContextBridge.h"
#include "GstHwPathTelemetry.h"
#include "HwBuffers.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>

#include <gst/gl/gl.h>

// The path counters' summaries and the context bridges: what a receiver logs when it stops,
// and how device loss and GL context requests are answered. Runs without the plugin, so the
// registry starts empty.
class VideoSinkTelemetryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pathSummaries();
    void extraCounters();
    void mapTimeAverage();
    void registryCapacity();
    void deviceLossRunsResets();
    void busHandlersStopAtDrop();
    void glBridgeAttemptsGiveUpAndRearm();
};

Q_LOGGING_CATEGORY(telemetryTestLog, "Test.VideoSinkTelemetry")

namespace {

QStringList s_telemetryCalls;
GstBusSyncReply s_handlerReply = GST_BUS_PASS;

void telemetryReset() { s_telemetryCalls.append(QStringLiteral("reset")); }
void telemetryCacheReset() { s_telemetryCalls.append(QStringLiteral("cache")); }
void telemetryOtherCacheReset() {}
GstBusSyncReply telemetryHandler(GstMessage *) { return s_handlerReply; }
GstBusSyncReply telemetryOtherHandler(GstMessage *) { return GST_BUS_PASS; }

GstMessage *errorMessage(GstMessageType type, const char *text, const char *debug)
{
    GError *error = g_error_new_literal(GST_CORE_ERROR, GST_CORE_ERROR_FAILED, text);
    GstMessage *message = type == GST_MESSAGE_ERROR ? gst_message_new_error(nullptr, error, debug)
                                                    : gst_message_new_warning(nullptr, error, debug);
    g_error_free(error);
    return message;
}

} // namespace

void VideoSinkTelemetryTest::initTestCase()
{
    QVERIFY(gst_init_check(nullptr, nullptr, nullptr));
}

void VideoSinkTelemetryTest::pathSummaries()
{
    for (int i = 0; i < 1834; ++i) {
        GstHwPathTelemetry::recordFrame(HwVideoBufferPath::IOSurface);
    }
    GstHwPathTelemetry::fail(HwVideoBufferPath::IOSurface);
    GstHwPathTelemetry::fail(HwVideoBufferPath::IOSurface);
    GstHwPathTelemetry::recordFrame(HwVideoBufferPath::None); // CPU frames are not in the summary

    const HwBuffers::PathStats live = HwBuffers::formatPathStats(false);
    QCOMPARE(live.text, QStringLiteral(" GL:0/0 IOSurface:1834/2"));
    QCOMPARE(live.hwFrames, 1834u);
    QCOMPARE(HwBuffers::formatPathStats(false).text, live.text);

    const HwBuffers::PathStats stop = HwBuffers::formatPathStats(true);
    QCOMPARE(stop.text, QStringLiteral(" GL:0 GL-failures:0 IOSurface:1834 IOSurface-failures:2"));
    const HwBuffers::PathStats after = HwBuffers::formatPathStats(false);
    QCOMPARE(after.text, QStringLiteral(" GL:0/0 IOSurface:0/0"));
    QCOMPARE(after.hwFrames, 0u);
}

void VideoSinkTelemetryTest::extraCounters()
{
    QCOMPARE(HwBuffers::takeExtraPathStats(), QStringLiteral(" GL-reuse:0 GL-wait[gpu/cpu]:0/0"));

    for (int i = 0; i < 3; ++i) {
        GstHwPathTelemetry::recordFallback(HwVideoBufferPath::GL, HwFallbackReason::NoExt);
    }
    GstHwPathTelemetry::recordFallback(HwVideoBufferPath::GL, HwFallbackReason::MapFailed);
    GstHwPathTelemetry::recordFallback(HwVideoBufferPath::None, HwFallbackReason::UnknownMem);
    GstHwPathTelemetry::recordDemotion(HwVideoBufferPath::GL);
    GstHwPathTelemetry::recordDemotion(HwVideoBufferPath::None);
    GstHwPathTelemetry::recordTextureReuse(HwVideoBufferPath::GL);
    GstHwPathTelemetry::recordGlGpuWait();
    // Counted but never printed.
    GstHwPathTelemetry::recordFallback(HwVideoBufferPath::Vulkan, HwFallbackReason::VulkanNoSync);

    QCOMPARE(HwBuffers::takeExtraPathStats(),
             QStringLiteral(" GL-reuse:1 GL-wait[gpu/cpu]:1/0 GL-demotions:1 GL-fallback[no-ext=3,map-failed=1]"
                            " None-fallback[unknown-mem=1] None-demotions:1"));
    QCOMPARE(HwBuffers::takeExtraPathStats(), QStringLiteral(" GL-reuse:0 GL-wait[gpu/cpu]:0/0"));
}

void VideoSinkTelemetryTest::mapTimeAverage()
{
    GstHwPathTelemetry::recordMapNanos(HwVideoBufferPath::IOSurface, 2500000);
    QCOMPARE(GstHwPathTelemetry::counters(HwVideoBufferPath::IOSurface).mapMicros.load(), 2500u);
    GstHwPathTelemetry::recordMapNanos(HwVideoBufferPath::IOSurface, 500000);
    QCOMPARE(GstHwPathTelemetry::counters(HwVideoBufferPath::IOSurface).mapMicros.load(), 2250u);
    GstHwPathTelemetry::recordMapNanos(HwVideoBufferPath::IOSurface, -1);
    QCOMPARE(GstHwPathTelemetry::counters(HwVideoBufferPath::IOSurface).mapMicros.load(), 2250u);
    // The average is reported, never reset.
    QVERIFY(HwBuffers::takeExtraPathStats().contains(QStringLiteral(" IOSurface-map-us:2250")));
    QVERIFY(HwBuffers::takeExtraPathStats().contains(QStringLiteral(" IOSurface-map-us:2250")));
}

void VideoSinkTelemetryTest::registryCapacity()
{
    LogCapture log;
    QCOMPARE(GstContextBridgeRegistry::registerCacheReset(nullptr), -1);
    QCOMPARE(GstContextBridgeRegistry::registerCacheReset(telemetryCacheReset), 0);
    QCOMPARE(GstContextBridgeRegistry::registerCacheReset(telemetryCacheReset), 0);
    QCOMPARE(GstContextBridgeRegistry::registerCacheReset(telemetryOtherCacheReset), -1);
    QCOMPARE(log.count(QStringLiteral("cache-reset registry full (kMaxCacheResets= 1 ); callback will not run on GPU device-loss")), 1);

    QCOMPARE(GstContextBridgeRegistry::registerBridgeHandler(telemetryHandler), 0);
    // The handler list is full: the reset callback still goes in.
    GstContextBridge::registerBridge(telemetryTestLog(), "GL", telemetryOtherHandler, telemetryReset);
    QCOMPARE(GstContextBridgeRegistry::resetCallbackCount(), 1);
    QCOMPARE(GstContextBridgeRegistry::bridgeHandlerCount(), 1);
    QCOMPARE(log.count(QStringLiteral("bridge handler registry full (kMaxBridges= 1 )")), 1);
    QCOMPARE(log.count(QStringLiteral("GL bridge registration incomplete (registry full); GPU path inactive")), 1);
}

void VideoSinkTelemetryTest::deviceLossRunsResets()
{
    struct Case
    {
        GstMessageType type;
        const char *text;
        const char *debug;
        bool resets;
    };
    const Case cases[] = {
        {GST_MESSAGE_ERROR, "D3D11 DEVICE_RESET while decoding", nullptr, true},
        {GST_MESSAGE_ERROR, "decode failed", "the device was removed", false},
        {GST_MESSAGE_ERROR, "decode failed", "gpu: device removed", true},
        {GST_MESSAGE_ERROR, "Device Reset", nullptr, false}, // case-sensitive
        {GST_MESSAGE_WARNING, "DEVICE_RESET", nullptr, false},
    };
    for (const Case &c : cases) {
        s_telemetryCalls.clear();
        GstMessage *message = errorMessage(c.type, c.text, c.debug);
        HwBuffers::dispatchBusMessage(message);
        gst_message_unref(message);
        const QStringList expected = c.resets ? QStringList{"reset", "cache"} : QStringList{};
        QVERIFY2(s_telemetryCalls == expected, c.text);
    }
    HwBuffers::dispatchBusMessage(nullptr);
}

void VideoSinkTelemetryTest::busHandlersStopAtDrop()
{
    GstMessage *message = gst_message_new_eos(nullptr);
    s_handlerReply = GST_BUS_DROP;
    QCOMPARE(HwBuffers::onBusSyncMessage(nullptr, message, nullptr), GST_BUS_DROP);
    s_handlerReply = GST_BUS_ASYNC;
    QCOMPARE(HwBuffers::onBusSyncMessage(nullptr, message, nullptr), GST_BUS_PASS);
    s_handlerReply = GST_BUS_PASS;
    gst_message_unref(message);
}

void VideoSinkTelemetryTest::glBridgeAttemptsGiveUpAndRearm()
{
    const GstContextBridge::BridgeVTable &table = GstGlContextBridge::table();
    auto request = [&table] {
        GstQuery *query = gst_query_new_context("gst.gl.app_context");
        const bool answered = GstContextBridge::answerContextQuery(table, nullptr, query);
        gst_query_unref(query);
        return answered;
    };
    LogCapture log(QStringLiteral("Video.GStreamer.HwBuffers.GstGlBridge.info=true\n"
                                  "Video.GStreamer.HwBuffers.GstGlBridge.debug=true"));
    GstGlContextBridge::rearm(); // nothing to rearm yet
    QCOMPARE(log.count(QStringLiteral("rearm")), 0);
    for (int attempt = 1; attempt <= 16; ++attempt) {
        QVERIFY(!request());
        QCOMPARE(log.count(QStringLiteral("(attempt %1 / 16 )").arg(attempt)), 1);
    }
    QVERIFY(!request());
    QCOMPARE(log.count(QStringLiteral("globalShareContext() still null after 16 retries; GL bridge giving up")), 1);
    const int lines = static_cast<int>(log.lines().size());
    QVERIFY(!request());
    QCOMPARE(log.lines().size(), lines);

    GstGlContextBridge::rearm();
    QCOMPARE(log.count(QStringLiteral("GL bridge rearm: clearing exhausted retry latch")), 1);
    log.clear();
    QVERIFY(!request());
    QCOMPARE(log.count(QStringLiteral("(attempt 1 / 16 )")), 1);
    GstGlContextBridge::reset();
    QCOMPARE(log.count(QStringLiteral("GL bridge reset")), 1);

    // A need-context message the bridge cannot answer passes on, and a type it does not
    // list passes without a look at the bridge.
    GstElement *element = gst_element_factory_make("fakesink", nullptr);
    for (const char *type : {GST_GL_DISPLAY_CONTEXT_TYPE, "gst.vulkan.instance"}) {
        GstMessage *message = gst_message_new_need_context(GST_OBJECT(element), type);
        QCOMPARE(GstGlContextBridge::handleSyncMessage(message), GST_BUS_PASS);
        gst_message_unref(message);
    }
    gst_object_unref(element);
}

QTEST_GUILESS_MAIN(VideoSinkTelemetryTest)
#include "VideoSinkTelemetryTest.moc"
