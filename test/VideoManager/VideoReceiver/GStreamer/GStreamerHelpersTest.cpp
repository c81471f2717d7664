#include "GStreamerHelpers.h"
#include "GStreamerTestEnvironment.h"
#include "GstSourceFactory.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <utime.h>

// Decoder ranks by the user's choice, the hardware rule, and the pipeline graphs written
// for diagnostics (rotated, private, without secrets).
class GStreamerHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hardwareRule_data();
    void hardwareRule();
    void rankOptions_data();
    void rankOptions();
    void invalidOptionsChangeNothing();
    void graphsRotateAndStayPrivate();
    void graphsAndLogsCarryNoSecrets();
    void redactUri_data();
    void redactUri();
};

namespace {

struct FakeDecoderSpec
{
    QByteArray klass;
    QByteArray description;
};

// One element type per registered name, each with its own metadata.
void fakeDecoderClassInit(gpointer klass, gpointer data)
{
    const auto *spec = static_cast<const FakeDecoderSpec *>(data);
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), "fake", spec->klass.constData(),
                                          spec->description.constData(), "test");
    GstCaps *caps = gst_caps_from_string("video/x-h264");
    gst_element_class_add_pad_template(GST_ELEMENT_CLASS(klass),
                                       gst_pad_template_new("sink", GST_PAD_SINK, GST_PAD_ALWAYS, caps));
    gst_element_class_add_pad_template(GST_ELEMENT_CLASS(klass),
                                       gst_pad_template_new("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_CAPS_ANY));
    gst_caps_unref(caps);
}

GstElementFactory *registerFakeDecoder(const char *name, guint rank, const char *klass = "Codec/Decoder/Video",
                                       const char *description = "decodes")
{
    if (GstElementFactory *existing = gst_element_factory_find(name)) {
        return existing;
    }
    auto *spec = new FakeDecoderSpec{klass, description}; // lives as long as the type
    GTypeInfo info{};
    info.class_size = sizeof(GstElementClass);
    info.class_init = fakeDecoderClassInit;
    info.class_data = spec;
    info.instance_size = sizeof(GstElement);
    const GType type = g_type_register_static(GST_TYPE_ELEMENT, QByteArray("FakeDecoder_").append(name).replace('-', '_'),
                                              &info, GTypeFlags(0));
    gst_element_register(nullptr, name, rank, type);
    return gst_element_factory_find(name);
}

guint rankOf(const char *name)
{
    GstPluginFeature *feature = gst_registry_lookup_feature(gst_registry_get(), name);
    if (!feature) {
        return 9999;
    }
    const guint rank = gst_plugin_feature_get_rank(feature);
    gst_object_unref(feature);
    return rank;
}

void setRank(const char *name, guint rank)
{
    if (GstPluginFeature *feature = gst_registry_lookup_feature(gst_registry_get(), name)) {
        gst_plugin_feature_set_rank(feature, rank);
        gst_object_unref(feature);
    }
}

GstElement *pipelineWithRtspPassword(const char *password)
{
    GstElement *pipeline = gst_pipeline_new("graphed");
    GstElement *source = gst_element_factory_make("rtspsrc", nullptr);
    g_object_set(source, "location", "rtsp://127.0.0.1:1/test", "user-id", "pilot", "user-pw", password, nullptr);
    gst_bin_add(GST_BIN(pipeline), source);
    return GST_ELEMENT(gst_object_ref_sink(pipeline));
}

} // namespace

void GStreamerHelpersTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
    registerFakeDecoder("vtdec_hw", GST_RANK_PRIMARY);
    registerFakeDecoder("vtdec", GST_RANK_PRIMARY);
}

void GStreamerHelpersTest::hardwareRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("klass");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("hardware");

    QTest::newRow("android software") << "amcviddec-omxgoogleh264decoder" << "Codec/Decoder/Video" << "x" << false;
    QTest::newRow("android c2 software") << "amcviddec-c2androidavcdecoder" << "Codec/Decoder/Video" << "x" << false;
    QTest::newRow("android vendor") << "amcviddec-c2qtiavcdecoder" << "Codec/Decoder/Video" << "x" << true;
    QTest::newRow("klass says hardware") << "plainonedec" << "Codec/Decoder/Video/Hardware" << "x" << true;
    QTest::newRow("description says hardware") << "plaintwodec" << "Codec/Decoder/Video" << "Uses HARDWARE" << true;
    QTest::newRow("nv anywhere in the name") << "canvasdec" << "Codec/Decoder/Video" << "x" << true;
    QTest::newRow("plain software") << "plainthreedec" << "Codec/Decoder/Video" << "x" << false;
}

void GStreamerHelpersTest::hardwareRule()
{
    QFETCH(QString, name);
    QFETCH(QString, klass);
    QFETCH(QString, description);
    QFETCH(bool, hardware);
    GstElementFactory *factory = registerFakeDecoder(name.toUtf8().constData(), GST_RANK_NONE,
                                                     klass.toUtf8().constData(), description.toUtf8().constData());
    QVERIFY(factory);
    QCOMPARE(GStreamer::isHardwareDecoderFactory(factory), hardware);
    gst_object_unref(factory);
    QVERIFY(!GStreamer::isHardwareDecoderFactory(nullptr));
}

void GStreamerHelpersTest::rankOptions_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QList<uint>>("ranks"); // vtdec_hw, vtdec, avdec_h264, openh264dec

    QTest::newRow("default") << 0 << QList<uint>({256, 256, 256, 64});
    QTest::newRow("videotoolbox") << 5 << QList<uint>({257, 257, 256, 64});
    QTest::newRow("software") << 1 << QList<uint>({0, 0, 257, 257});
    QTest::newRow("hardware") << 8 << QList<uint>({257, 257, 0, 0});
}

void GStreamerHelpersTest::rankOptions()
{
    QFETCH(int, option);
    QFETCH(QList<uint>, ranks);
    const char *names[] = {"vtdec_hw", "vtdec", "avdec_h264", "openh264dec"};
    const guint stock[] = {GST_RANK_PRIMARY, GST_RANK_PRIMARY, GST_RANK_PRIMARY, GST_RANK_MARGINAL};
    for (int i = 0; i < 4; ++i) {
        setRank(names[i], stock[i]);
    }
    GStreamer::setCodecPriorities(option);
    QList<uint> actual;
    for (const char *name : names) {
        actual.append(rankOf(name));
    }
    QCOMPARE(actual, ranks);
}

void GStreamerHelpersTest::invalidOptionsChangeNothing()
{
    setRank("avdec_h264", GST_RANK_PRIMARY);
    for (const int option : {-1, 9}) {
        LogCapture log;
        GStreamer::setCodecPriorities(option);
        QCOMPARE(log.count(QStringLiteral("Ignoring invalid decode option: %1").arg(option)), 1);
    }
    QCOMPARE(rankOf("avdec_h264"), guint(GST_RANK_PRIMARY));
}

void GStreamerHelpersTest::graphsRotateAndStayPrivate()
{
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(false);
    const QString folder = GStreamer::pipelineDotFolder();
    QVERIFY(QDir().mkpath(folder));
    for (int i = 0; i < 11; ++i) {
        const QString path = folder + QStringLiteral("/old-%1.dot").arg(i, 2, 10, QLatin1Char('0'));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        utimbuf times{1000000 + i * 60, 1000000 + i * 60};
        QCOMPARE(utime(QFile::encodeName(path).constData(), &times), 0);
    }

    GstElement *pipeline = pipelineWithRtspPassword("pw");
    const QString written = GStreamer::writePipelineDot(pipeline, "rotation");
    QVERIFY(!written.isEmpty());
    QVERIFY(QFileInfo(written).fileName().startsWith(QLatin1String("rotation-")));
    QStringList left = QDir(folder).entryList({QStringLiteral("*.dot")}, QDir::Files, QDir::Name);
    QCOMPARE(left.size(), 10);
    QVERIFY(!left.contains(QStringLiteral("old-00.dot")));
    QVERIFY(!left.contains(QStringLiteral("old-01.dot")));
    QVERIFY(left.contains(QStringLiteral("old-02.dot")));
    // Group and others may neither read nor enter.
    QCOMPARE(QFile::permissions(written) & 0x0077, QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(folder) & 0x0077, QFileDevice::Permissions());

    // GStreamer's own dump folder takes over: nothing written here.
    qputenv("GST_DEBUG_DUMP_DOT_DIR", cache.path().toLocal8Bit());
    QVERIFY(GStreamer::writePipelineDot(pipeline, "skipped").isEmpty());
    qunsetenv("GST_DEBUG_DUMP_DOT_DIR");
    QVERIFY(GStreamer::writePipelineDot(nullptr, "none").isEmpty());
    gst_object_unref(pipeline);
}

void GStreamerHelpersTest::graphsAndLogsCarryNoSecrets()
{
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(false);
    const QByteArray password = "Hq7-graph-secret";
    GstElement *pipeline = pipelineWithRtspPassword(password.constData());
    QFile graph(GStreamer::writePipelineDot(pipeline, "masked"));
    QVERIFY(graph.open(QIODevice::ReadOnly));
    const QByteArray text = graph.readAll();
    QVERIFY(text.contains("GstRTSPSrc"));
    QVERIFY(text.contains("user-pw"));
    QVERIFY(!text.contains(password));
    gst_object_unref(pipeline);

    LogCapture log;
    GStreamer::SourceFactory::Config config;
    QVERIFY(!GStreamer::SourceFactory::create(QStringLiteral("rtsp://pilot:%1@/live").arg(QString::fromUtf8(password)),
                                              config));
    QVERIFY(!GStreamer::SourceFactory::create(QStringLiteral("udp://pilot:%1@0.0.0.0").arg(QString::fromUtf8(password)),
                                              config));
    QCOMPARE(log.lines().size(), 2);
    QVERIFY(!log.lines().join(QLatin1Char('\n')).contains(QString::fromUtf8(password)));
}

void GStreamerHelpersTest::redactUri_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("shown");

    QTest::newRow("user info dropped") << "rtsp://pilot:pw@10.1.1.2:554/live" << "rtsp://10.1.1.2:554/live";
    QTest::newRow("cloud view token") << "rtsp://relay/x?vt=abc&q=1" << "rtsp://relay/x?vt=[REDACTED]&q=1";
    QTest::newRow("token query") << "wheps://relay/x?token=abc" << "wheps://relay/x?token=[REDACTED]";
    QTest::newRow("plain") << "udp://0.0.0.0:5600" << "udp://0.0.0.0:5600";
}

void GStreamerHelpersTest::redactUri()
{
    QFETCH(QString, uri);
    QFETCH(QString, shown);
    QCOMPARE(GStreamer::redactUri(uri), shown);
}

QTEST_GUILESS_MAIN(GStreamerHelpersTest)
#include "GStreamerHelpersTest.moc"
