#include "gstzvrvideosinkbin.h"

#include <QtTest/QTest>

// A bin whose Qt sink cannot be made stays empty and refuses to start, with an error that
// says why, instead of failing later in the middle of a stream.
class VideoSinkEmptyBinTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyBinRefusesReady();
};

namespace {

// Only the bin: "zvrqvideosink" is missing in this process.
gboolean registerBinOnly(GstPlugin *plugin)
{
    return gst_element_register_zvrvideosinkbin(plugin);
}

} // namespace

void VideoSinkEmptyBinTest::emptyBinRefusesReady()
{
    QVERIFY(gst_init_check(nullptr, nullptr, nullptr));
    QVERIFY(gst_plugin_register_static(GST_VERSION_MAJOR, GST_VERSION_MINOR, "zvrbinonly", "bin only",
                                       registerBinOnly, "1.0", "LGPL", "zelvaro", "Zelvaro", "https://zelvaro.invalid"));
    GstElement *pipeline = gst_pipeline_new(nullptr);
    GstElement *bin = gst_element_factory_make("zvrvideosinkbin", nullptr);
    QVERIFY(bin);
    QVERIFY(gst_bin_add(GST_BIN(pipeline), bin));
    QVERIFY(!gst_zvr_video_sink_bin_get_qvideosink(GST_ZVR_VIDEO_SINK_BIN(bin)));
    GstPad *pad = gst_element_get_static_pad(bin, "sink");
    QVERIFY(!pad);

    QCOMPARE(gst_element_set_state(pipeline, GST_STATE_READY), GST_STATE_CHANGE_FAILURE);
    GstBus *bus = gst_element_get_bus(pipeline);
    GstMessage *message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    QVERIFY(message);
    GError *error = nullptr;
    gchar *debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    QCOMPARE(QString::fromUtf8(error->message),
             QStringLiteral("zvrvideosinkbin construction failed; cannot transition to READY"));
    QVERIFY(g_error_matches(error, GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NOT_FOUND));
    QVERIFY(QString::fromUtf8(debug).contains(QStringLiteral("see prior GST_ERROR messages")));
    g_clear_error(&error);
    g_free(debug);
    gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

QTEST_GUILESS_MAIN(VideoSinkEmptyBinTest)
#include "VideoSinkEmptyBinTest.moc"
