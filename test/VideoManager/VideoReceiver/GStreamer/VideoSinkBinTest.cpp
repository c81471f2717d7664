#include "GStreamerTestEnvironment.h"
#include "gstzvrqvideosink.h"
#include "gstzvrvideosinkbin.h"

#include <QtTest/QTest>

// "zvrvideosinkbin": its inner wiring, the proxied properties and frames of a real pipeline
// reaching a QVideoSink through it.
class VideoSinkBinTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void childrenPerWiring_data();
    void childrenPerWiring();
    void missingConversionFallsBackToVideoconvert();
    void proxiedPropertiesReachTheInnerSink();
    void framesReachTheQVideoSink();
};

namespace {

QStringList childNames(GstElement *bin)
{
    QStringList names;
    GstIterator *it = gst_bin_iterate_elements(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        gchar *name = gst_object_get_name(GST_OBJECT(g_value_get_object(&item)));
        names.append(QString::fromUtf8(name));
        g_free(name);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    names.sort();
    return names;
}

QString factoryOf(GstElement *element)
{
    return element ? QString::fromUtf8(GST_OBJECT_NAME(gst_element_get_factory(element))) : QString();
}

QStringList s_gstWarnings;

void collectZvrWarnings(GstDebugCategory *category, GstDebugLevel level, const gchar *, const gchar *, gint,
                        GObject *, GstDebugMessage *message, gpointer)
{
    if (level == GST_LEVEL_WARNING && g_strcmp0(gst_debug_category_get_name(category), "zvr") == 0) {
        s_gstWarnings.append(QString::fromUtf8(gst_debug_message_get(message)));
    }
}

} // namespace

void VideoSinkBinTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
}

void VideoSinkBinTest::childrenPerWiring_data()
{
    QTest::addColumn<bool>("gpu");
    QTest::addColumn<bool>("disablePar");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("GPU") << true << false << QStringList{"zvr-format-filter", "zvr-gpu-convert", "zvrqvideosink"};
    QTest::newRow("CPU") << false << false
                         << QStringList{"videoconvert0", "zvr-format-filter", "zvr-par-filter", "zvrqvideosink"};
    QTest::newRow("CPU without PAR") << false << true
                                     << QStringList{"videoconvert0", "zvr-format-filter", "zvrqvideosink"};
}

void VideoSinkBinTest::childrenPerWiring()
{
    QFETCH(bool, gpu);
    QFETCH(bool, disablePar);
    QFETCH(QStringList, children);
    GstElement *bin =
        gst_element_factory_make_full("zvrvideosinkbin", "gpu-zerocopy", gpu, "disable-par", disablePar, nullptr);
    QVERIFY(bin);
    gst_object_ref_sink(bin);
    QStringList names = childNames(bin);
    // Element numbering is process-wide; only the conversion element's factory matters.
    for (QString &name : names) {
        if (name.startsWith(QStringLiteral("videoconvert"))) {
            name = QStringLiteral("videoconvert0");
        }
    }
    QCOMPARE(names, children);

    auto *self = GST_ZVR_VIDEO_SINK_BIN(bin);
    GstCaps *caps = nullptr;
    g_object_get(self->format_filter, "caps", &caps, nullptr);
    gchar *text = gst_caps_to_string(caps);
    GstCaps *expected =
        gst_caps_from_string((gpu ? GstZvr::buildGpuCapsString() : GstZvr::buildCpuCapsString()).c_str());
    QVERIFY2(gst_caps_is_equal(caps, expected), text);
    QCOMPARE(gpu, QString::fromUtf8(text).startsWith(QStringLiteral("video/x-raw(memory:GLMemory)")));
    g_free(text);
    gst_caps_unref(expected);
    gst_caps_unref(caps);

    GstPad *ghost = gst_element_get_static_pad(bin, "sink");
    QVERIFY(ghost);
    gst_object_unref(ghost);
    gst_object_unref(bin);
}

void VideoSinkBinTest::missingConversionFallsBackToVideoconvert()
{
    s_gstWarnings.clear();
    gst_debug_set_threshold_for_name("zvr", GST_LEVEL_WARNING);
    gst_debug_add_log_function(collectZvrWarnings, nullptr, nullptr);
    GstElement *bin = gst_element_factory_make_full("zvrvideosinkbin", "conversion-element", "zvrnosuchconvert", nullptr);
    gst_debug_remove_log_function(collectZvrWarnings);
    QVERIFY(bin);
    gst_object_ref_sink(bin);
    QCOMPARE(factoryOf(GST_ZVR_VIDEO_SINK_BIN(bin)->conversion), QStringLiteral("videoconvert"));
    QCOMPARE(s_gstWarnings,
             QStringList{"conversion-element='zvrnosuchconvert' factory missing — falling through to defaults"});
    gchar *requested = nullptr;
    g_object_get(bin, "conversion-element", &requested, nullptr);
    QCOMPARE(QString::fromUtf8(requested), QStringLiteral("zvrnosuchconvert"));
    g_free(requested);
    gst_object_unref(bin);
}

void VideoSinkBinTest::proxiedPropertiesReachTheInnerSink()
{
    GstElement *bin = gst_element_factory_make("zvrvideosinkbin", nullptr);
    gst_object_ref_sink(bin);
    GstElement *inner = gst_zvr_video_sink_bin_get_qvideosink(GST_ZVR_VIDEO_SINK_BIN(bin));
    QVERIFY(inner);
    QCOMPARE(factoryOf(inner), QStringLiteral("zvrqvideosink"));
    QCOMPARE(GST_OBJECT_REFCOUNT_VALUE(inner), 2); // the bin's and ours

    gboolean sync = TRUE;
    guint64 deadline = 0;
    g_object_get(inner, "sync", &sync, "processing-deadline", &deadline, nullptr);
    QVERIFY(!sync);
    QCOMPARE(deadline, 20000000u);
    g_object_set(bin, "sync", TRUE, "qos", TRUE, "processing-deadline", G_GUINT64_CONSTANT(5000000), nullptr);
    gboolean qos = FALSE;
    g_object_get(inner, "sync", &sync, "qos", &qos, "processing-deadline", &deadline, nullptr);
    QVERIFY(sync);
    QVERIFY(qos);
    QCOMPARE(deadline, 5000000u);
    gst_object_unref(inner);
    gst_object_unref(bin);

    // GLib's precondition warning, and no element.
    QVERIFY(!gst_zvr_video_sink_bin_get_qvideosink(nullptr));
}

void VideoSinkBinTest::framesReachTheQVideoSink()
{
    VideoFrameCollector collector;
    AppSrcPipeline pipeline("video/x-raw,format=I420,width=64,height=48,framerate=30/1",
                            "zvrvideosinkbin name=sink");
    QVERIFY(pipeline.isValid());
    GstElement *inner = gst_zvr_video_sink_bin_get_qvideosink(GST_ZVR_VIDEO_SINK_BIN(pipeline.sink()));
    g_object_set(inner, "qvideosink", static_cast<gpointer>(collector.sink()), nullptr);
    gst_object_unref(inner);

    const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_I420, 64, 48);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(pipeline.push(GStreamerTestEnvironment::makeBuffer(info, i * 33000000, quint8(0x20 * (i + 1)))));
        QVERIFY(pipeline.waitForCounter("frames-delivered", quint64(i + 1)));
        QTRY_COMPARE(collector.count(), i + 1);
    }
    QVideoFrame last = collector.frames().last();
    QCOMPARE(last.size(), QSize(64, 48));
    QCOMPARE(last.pixelFormat(), QVideoFrameFormat::Format_YUV420P);
    QVERIFY(last.map(QVideoFrame::ReadOnly));
    QCOMPARE(int(last.bits(0)[0]), 0x60);
    last.unmap();

    // Accepted caps are announced on the bus.
    GstBus *bus = gst_element_get_bus(pipeline.pipeline());
    GstMessage *message = gst_bus_pop_filtered(bus, GST_MESSAGE_ELEMENT);
    while (message && !gst_message_has_name(message, "zvr-caps-info")) {
        gst_message_unref(message);
        message = gst_bus_pop_filtered(bus, GST_MESSAGE_ELEMENT);
    }
    QVERIFY(message);
    const GstStructure *s = gst_message_get_structure(message);
    int width = 0, height = 0;
    gst_structure_get_int(s, "width", &width);
    gst_structure_get_int(s, "height", &height);
    QCOMPARE(QSize(width, height), QSize(64, 48));
    QCOMPARE(QString::fromUtf8(gst_structure_get_string(s, "format")), QStringLiteral("I420"));
    gst_message_unref(message);
    gst_object_unref(bus);
}

QTEST_MAIN(VideoSinkBinTest)
#include "VideoSinkBinTest.moc"
