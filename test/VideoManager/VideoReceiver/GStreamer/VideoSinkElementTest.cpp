#include "GStreamerTestEnvironment.h"
#include "GstHwPathTelemetry.h"
#include "gstzvrqvideosink.h"

#include <QtTest/QTest>

#include <gst/gl/gl.h>

// "zvrqvideosink" on its own, fed through a harness: negotiation, the drop rules, colour
// description, crop, map failures and the allocation answers.
class VideoSinkElementTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buffersBeforeCapsAreNotNegotiated();
    void inactiveAndSinklessDrop();
    void timestampsNeverGoBack();
    void capsAcceptance_data();
    void capsAcceptance();
    void colorimetry_data();
    void colorimetry();
    void maximumLuminance();
    void cropMetaSetsViewport();
    void mapFailuresStopTheStreamAt120();
    void allocationAnswers();
    void busyGuiThreadKeepsOneFramePending();

private:
    GstHarness *_harness = nullptr;
    GstElement *_sink = nullptr;
    std::unique_ptr<VideoFrameCollector> _collector;

    void _bind(QVideoSink *sink) { g_object_set(_sink, "qvideosink", static_cast<gpointer>(sink), nullptr); }
    quint64 _counter(const char *name) const
    {
        guint64 value = 0;
        g_object_get(_sink, name, &value, nullptr);
        return value;
    }
    GstFlowReturn _push(qint64 pts, const GstVideoInfo &info)
    {
        return gst_harness_push(_harness, GStreamerTestEnvironment::makeBuffer(info, pts));
    }
};

namespace {

const GstVideoInfo &smallI420()
{
    static const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_I420, 64, 48);
    return info;
}

constexpr char kSmallI420Caps[] = "video/x-raw,format=I420,width=64,height=48,framerate=30/1";

bool elementSetCaps(GstElement *sink, const char *text)
{
    GstCaps *caps = gst_caps_from_string(text);
    const bool accepted = GST_BASE_SINK_GET_CLASS(sink)->set_caps(GST_BASE_SINK(sink), caps);
    gst_caps_unref(caps);
    return accepted;
}

} // namespace

void VideoSinkElementTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
}

void VideoSinkElementTest::init()
{
    _harness = gst_harness_new("zvrqvideosink");
    _sink = _harness->element;
    _collector = std::make_unique<VideoFrameCollector>();
    _bind(_collector->sink());
}

void VideoSinkElementTest::cleanup()
{
    gst_harness_teardown(_harness);
    _harness = nullptr;
    _sink = nullptr;
    _collector.reset();
}

void VideoSinkElementTest::buffersBeforeCapsAreNotNegotiated()
{
    GstSegment segment;
    gst_segment_init(&segment, GST_FORMAT_TIME);
    gst_harness_push_event(_harness, gst_event_new_segment(&segment));
    QCOMPARE(_push(0, smallI420()), GST_FLOW_NOT_NEGOTIATED);
    QCOMPARE(_counter("frames-input"), 1u);
    QCOMPARE(_counter("frames-dropped"), 0u);
    QCOMPARE(_counter("frames-delivered"), 0u);
}

void VideoSinkElementTest::inactiveAndSinklessDrop()
{
    gst_harness_set_src_caps_str(_harness, kSmallI420Caps);
    g_object_set(_sink, "active", FALSE, nullptr);
    QCOMPARE(_push(0, smallI420()), GST_FLOW_OK);
    QCOMPARE(_push(1, smallI420()), GST_FLOW_OK);
    QCOMPARE(_counter("frames-input"), 2u);
    QCOMPARE(_counter("frames-dropped"), 2u);

    g_object_set(_sink, "active", TRUE, nullptr);
    _bind(nullptr);
    QCOMPARE(_push(2, smallI420()), GST_FLOW_OK);
    QCOMPARE(_counter("frames-dropped"), 3u);
    QCOMPARE(_counter("frames-delivered"), 0u);
    _bind(_collector->sink());
}

void VideoSinkElementTest::timestampsNeverGoBack()
{
    gst_harness_set_src_caps_str(_harness, kSmallI420Caps);
    // Each frame reaches the sink before the next one comes, so only the time drops one.
    auto pushAndWait = [this](qint64 pts) {
        const quint64 delivered = _counter("frames-delivered");
        const bool ok = _push(pts, smallI420()) == GST_FLOW_OK;
        return ok && (_counter("frames-delivered") == delivered
                      || TestWait::until([&] { return _collector->count() == int(delivered) + 1; }));
    };
    for (qint64 pts : {100000, 200000, 150000, 200000}) {
        QVERIFY(pushAndWait(pts));
    }
    QCOMPARE(_counter("frames-dropped"), 1u);
    QCOMPARE(_counter("frames-delivered"), 3u);
    QCOMPARE(_collector->count(), 3);
    QCOMPARE(_collector->frames().at(1).startTime(), 200); // microseconds

    // A buffer without a time always passes; new caps accept any time again.
    QVERIFY(pushAndWait(-1));
    gst_harness_set_src_caps_str(_harness, "video/x-raw,format=I420,width=64,height=48,framerate=25/1");
    QVERIFY(pushAndWait(50));
    QCOMPARE(_counter("frames-delivered"), 5u);
    QCOMPARE(_counter("frames-dropped"), 1u);
    QCOMPARE(_collector->frames().last().surfaceFormat().frameRate(), 25.0);
}

void VideoSinkElementTest::capsAcceptance_data()
{
    QTest::addColumn<QString>("caps");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("warning");
    QTest::newRow("NV12") << "video/x-raw,format=NV12,width=64,height=48" << true << QString();
    QTest::newRow("I420_10LE, never offered") << "video/x-raw,format=I420_10LE,width=64,height=48" << true << QString();
    QTest::newRow("P016_LE, never offered") << "video/x-raw,format=P016_LE,width=64,height=48" << true << QString();
    QTest::newRow("YVYU") << "video/x-raw,format=YVYU,width=64,height=48" << false
                          << "set_caps: unsupported video format YVYU";
    QTest::newRow("not video") << "audio/x-raw,format=S16LE,rate=48000,channels=2,layout=interleaved" << false
                               << "set_caps: failed to parse video info from caps";
}

void VideoSinkElementTest::capsAcceptance()
{
    QFETCH(QString, caps);
    QFETCH(bool, accepted);
    QFETCH(QString, warning);
    LogCapture log;
    QCOMPARE(elementSetCaps(_sink, caps.toUtf8().constData()), accepted);
    if (!warning.isEmpty()) {
        QCOMPARE(log.count(warning), 1);
    }
}

void VideoSinkElementTest::colorimetry_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("matrix");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("transfer");
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("qtRange");
    QTest::addColumn<int>("qtTransfer");
    using F = QVideoFrameFormat;
    QTest::newRow("720p, no matrix") << 720 << int(GST_VIDEO_COLOR_MATRIX_UNKNOWN) << int(GST_VIDEO_COLOR_RANGE_UNKNOWN)
                                     << int(GST_VIDEO_TRANSFER_UNKNOWN) << int(F::ColorSpace_BT709)
                                     << int(F::ColorRange_Unknown) << int(F::ColorTransfer_Unknown);
    QTest::newRow("576p, no matrix") << 576 << int(GST_VIDEO_COLOR_MATRIX_UNKNOWN) << int(GST_VIDEO_COLOR_RANGE_UNKNOWN)
                                     << int(GST_VIDEO_TRANSFER_BT709) << int(F::ColorSpace_BT601)
                                     << int(F::ColorRange_Unknown) << int(F::ColorTransfer_BT709);
    QTest::newRow("BT709, range unset") << 480 << int(GST_VIDEO_COLOR_MATRIX_BT709) << int(GST_VIDEO_COLOR_RANGE_UNKNOWN)
                                        << int(GST_VIDEO_TRANSFER_SRGB) << int(F::ColorSpace_BT709)
                                        << int(F::ColorRange_Video) << int(F::ColorTransfer_Gamma22);
    QTest::newRow("RGB, range unset") << 480 << int(GST_VIDEO_COLOR_MATRIX_RGB) << int(GST_VIDEO_COLOR_RANGE_UNKNOWN)
                                      << int(GST_VIDEO_TRANSFER_GAMMA10) << int(F::ColorSpace_BT601)
                                      << int(F::ColorRange_Unknown) << int(F::ColorTransfer_Linear);
    QTest::newRow("SMPTE240M full") << 1080 << int(GST_VIDEO_COLOR_MATRIX_SMPTE240M) << int(GST_VIDEO_COLOR_RANGE_0_255)
                                    << int(GST_VIDEO_TRANSFER_SMPTE2084) << int(F::ColorSpace_AdobeRgb)
                                    << int(F::ColorRange_Full) << int(F::ColorTransfer_ST2084);
    QTest::newRow("BT2020 video") << 2160 << int(GST_VIDEO_COLOR_MATRIX_BT2020) << int(GST_VIDEO_COLOR_RANGE_16_235)
                                  << int(GST_VIDEO_TRANSFER_ARIB_STD_B67) << int(F::ColorSpace_BT2020)
                                  << int(F::ColorRange_Video) << int(F::ColorTransfer_STD_B67);
    QTest::newRow("FCC, log transfer") << 240 << int(GST_VIDEO_COLOR_MATRIX_FCC) << int(GST_VIDEO_COLOR_RANGE_UNKNOWN)
                                       << int(GST_VIDEO_TRANSFER_LOG100) << int(F::ColorSpace_BT601)
                                       << int(F::ColorRange_Video) << int(F::ColorTransfer_Unknown);
}

void VideoSinkElementTest::colorimetry()
{
    QFETCH(int, height);
    QFETCH(int, matrix);
    QFETCH(int, range);
    QFETCH(int, transfer);
    QFETCH(int, space);
    QFETCH(int, qtRange);
    QFETCH(int, qtTransfer);
    GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_I420, height * 16 / 9, height);
    info.colorimetry.matrix = static_cast<GstVideoColorMatrix>(matrix);
    info.colorimetry.range = static_cast<GstVideoColorRange>(range);
    info.colorimetry.transfer = static_cast<GstVideoTransferFunction>(transfer);
    QVideoFrameFormat format(QSize(height * 16 / 9, height), QVideoFrameFormat::Format_YUV420P);
    applyColorimetry(format, info, nullptr);
    QCOMPARE(int(format.colorSpace()), space);
    QCOMPARE(int(format.colorRange()), qtRange);
    QCOMPARE(int(format.colorTransfer()), qtTransfer);
}

void VideoSinkElementTest::maximumLuminance()
{
    const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_P010_10LE, 1920, 1080);
    GstCaps *caps = gst_video_info_to_caps(&info);
    GstVideoMasteringDisplayInfo mastering;
    gst_video_mastering_display_info_init(&mastering);
    mastering.max_display_mastering_luminance = 10000000;
    mastering.min_display_mastering_luminance = 50;
    gst_video_mastering_display_info_add_to_caps(&mastering, caps);
    QVideoFrameFormat format(QSize(1920, 1080), QVideoFrameFormat::Format_P010);
    applyColorimetry(format, info, caps);
    QCOMPARE(format.maxLuminance(), 1000.0f);

    // A content light level wins over the mastering display.
    GstVideoContentLightLevel light;
    gst_video_content_light_level_init(&light);
    light.max_content_light_level = 600;
    light.max_frame_average_light_level = 200;
    gst_video_content_light_level_add_to_caps(&light, caps);
    applyColorimetry(format, info, caps);
    QCOMPARE(format.maxLuminance(), 600.0f);
    gst_caps_unref(caps);
}

void VideoSinkElementTest::cropMetaSetsViewport()
{
    gst_harness_set_src_caps_str(_harness, "video/x-raw,format=NV12,width=1920,height=1080");
    const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_NV12, 1920, 1080);
    GstBuffer *buffer = GStreamerTestEnvironment::makeBuffer(info, 0);
    GstVideoCropMeta *crop = gst_buffer_add_video_crop_meta(buffer);
    crop->x = 8;
    crop->y = 8;
    crop->width = 1904;
    crop->height = 1072;
    QCOMPARE(gst_harness_push(_harness, buffer), GST_FLOW_OK);
    QTRY_COMPARE(_collector->count(), 1);
    const QVideoFrameFormat format = _collector->frames().first().surfaceFormat();
    QCOMPARE(format.viewport(), QRect(8, 8, 1904, 1072));
    QCOMPARE(format.frameSize(), QSize(1920, 1080));
    QCOMPARE(format.colorSpace(), QVideoFrameFormat::ColorSpace_BT709);
    QCOMPARE(format.frameRate(), 0.0);
}

void VideoSinkElementTest::mapFailuresStopTheStreamAt120()
{
    gst_harness_set_src_caps_str(_harness, kSmallI420Caps);
    LogCapture log;
    for (int i = 1; i <= 119; ++i) {
        // Far smaller than the caps say: neither wrapped nor copied.
        QCOMPARE(gst_harness_push(_harness, gst_buffer_new_allocate(nullptr, 16, nullptr)), GST_FLOW_OK);
    }
    QCOMPARE(gst_harness_push(_harness, gst_buffer_new_allocate(nullptr, 16, nullptr)), GST_FLOW_ERROR);
    QCOMPARE(log.count(QStringLiteral("show_frame: mapping failed, consecutive=")), 2);
    QCOMPARE(log.count(QStringLiteral("consecutive= 65")), 1);
    QCOMPARE(log.count(QStringLiteral("show_frame: 120 consecutive map failures — erroring out")), 1);
    QCOMPARE(_counter("frames-dropped"), 120u);
}

void VideoSinkElementTest::allocationAnswers()
{
    struct Case
    {
        const char *caps;
        bool needPool;
        bool poolObject;
        int pools;
    };
    const Case cases[] = {
        {"video/x-raw(memory:GLMemory),format=RGBA,width=64,height=48", true, false, 1},
        {"video/x-raw,format=I420,width=64,height=48", true, true, 1},
        {"video/x-raw,format=I420,width=64,height=48", false, false, 0},
    };
    for (const Case &c : cases) {
        GstCaps *caps = gst_caps_from_string(c.caps);
        GstQuery *query = gst_query_new_allocation(caps, c.needPool);
        GstZvr::populateAllocationQuery(query);
        QCOMPARE(int(gst_query_get_n_allocation_pools(query)), c.pools);
        if (c.pools) {
            GstBufferPool *pool = nullptr;
            guint size = 0, min = 0, max = 0;
            gst_query_parse_nth_allocation_pool(query, 0, &pool, &size, &min, &max);
            QCOMPARE(pool != nullptr, c.poolObject);
            QCOMPARE(min, 4u);
            QCOMPARE(max, 0u);
            if (pool) {
                GstStructure *config = gst_buffer_pool_get_config(pool);
                QVERIFY(gst_buffer_pool_config_has_option(config, GST_BUFFER_POOL_OPTION_VIDEO_META));
                gst_structure_free(config);
                gst_object_unref(pool);
            }
        }
        QCOMPARE(int(gst_query_get_n_allocation_metas(query)), 4);
        QCOMPARE(gst_query_parse_nth_allocation_meta(query, 0, nullptr), GST_VIDEO_META_API_TYPE);
        QCOMPARE(gst_query_parse_nth_allocation_meta(query, 3, nullptr), GST_GL_SYNC_META_API_TYPE);
        gst_query_unref(query);
        gst_caps_unref(caps);
    }
    GstQuery *empty = gst_query_new_allocation(nullptr, TRUE);
    GstZvr::populateAllocationQuery(empty);
    QCOMPARE(int(gst_query_get_n_allocation_metas(empty)), 0);
    gst_query_unref(empty);
}

void VideoSinkElementTest::busyGuiThreadKeepsOneFramePending()
{
    gst_harness_set_src_caps_str(_harness, kSmallI420Caps);
    const quint64 demotions = GstHwPathTelemetry::counters(HwVideoBufferPath::None).demotions.load();
    // The GUI thread does not run while five frames arrive: only the newest reaches the sink.
    for (qint64 pts = 1; pts <= 5; ++pts) {
        QCOMPARE(_push(pts * 1000, smallI420()), GST_FLOW_OK);
    }
    QCOMPARE(_counter("frames-delivered"), 5u);
    QCOMPARE(_counter("frames-dropped"), 4u);
    QTRY_COMPARE(_collector->count(), 1);
    QCOMPARE(_collector->frames().first().startTime(), 5);
    QTest::qWait(20);
    QCOMPARE(_collector->count(), 1);

    // Once delivered, the next frame goes out on its own.
    QCOMPARE(_push(6000, smallI420()), GST_FLOW_OK);
    QTRY_COMPARE(_collector->count(), 2);
    // However late a stray older frame came, the second one delivered is the new frame.
    QCOMPARE(_collector->frames().at(1).startTime(), 6);
    // No hardware context: CPU frames, no demotion.
    QCOMPARE(GstHwPathTelemetry::counters(HwVideoBufferPath::None).demotions.load(), demotions);
}

QTEST_MAIN(VideoSinkElementTest)
#include "VideoSinkElementTest.moc"
