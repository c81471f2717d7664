#include "FreeUdpPort.h"
#include "GStreamerTestEnvironment.h"
#include "GstSourceFactory.h"

#include <QtTest/QTest>

using GStreamer::SourceFactory::Config;

// The source bin per scheme: refusals, element properties, the jitter buffer policy, the
// RTP pads that appear at run time and the WHEP builder (on a stand-in element).
class SourceFactoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusals_data();
    void refusals();
    void rtspSource_data();
    void rtspSource();
    void bufferModes_data();
    void bufferModes();
    void streamKinds_data();
    void streamKinds();
    void udpPortIsNotShared();
    void dynamicRtpPads();
    void whepSource_data();
    void whepSource();
};

// A stand-in for gst-plugins-rs' "whepclientsrc", which Debian does not ship: a bin with
// the properties the factory sets and a signaller object holding the endpoint and token.
namespace SourceFactoryStandIn {

struct Signaller
{
    GObject parent;
    gchar *endpoint;
    gchar *token;
};
struct SignallerClass
{
    GObjectClass parent;
};
G_DEFINE_TYPE(Signaller, signaller, G_TYPE_OBJECT)

enum { SIG_PROP_0, SIG_PROP_ENDPOINT, SIG_PROP_TOKEN };

void signaller_set_property(GObject *object, guint id, const GValue *value, GParamSpec *)
{
    auto *self = reinterpret_cast<Signaller *>(object);
    gchar **field = id == SIG_PROP_ENDPOINT ? &self->endpoint : &self->token;
    g_free(*field);
    *field = g_value_dup_string(value);
}

void signaller_get_property(GObject *object, guint id, GValue *value, GParamSpec *)
{
    auto *self = reinterpret_cast<Signaller *>(object);
    g_value_set_string(value, id == SIG_PROP_ENDPOINT ? self->endpoint : self->token);
}

void signaller_finalize(GObject *object)
{
    auto *self = reinterpret_cast<Signaller *>(object);
    g_free(self->endpoint);
    g_free(self->token);
    G_OBJECT_CLASS(signaller_parent_class)->finalize(object);
}

void signaller_class_init(SignallerClass *klass)
{
    auto *gobject = G_OBJECT_CLASS(klass);
    gobject->set_property = signaller_set_property;
    gobject->get_property = signaller_get_property;
    gobject->finalize = signaller_finalize;
    g_object_class_install_property(gobject, SIG_PROP_ENDPOINT,
                                    g_param_spec_string("whep-endpoint", "", "", nullptr, G_PARAM_READWRITE));
    g_object_class_install_property(gobject, SIG_PROP_TOKEN,
                                    g_param_spec_string("auth-token", "", "", nullptr, G_PARAM_READWRITE));
}

void signaller_init(Signaller *) {}

struct Whep
{
    GstBin parent;
    GObject *signaller;
    GValue audioCodecs;
    GValue videoCodecs;
    gchar *stunServer;
    gboolean retransmission;
};
struct WhepClass
{
    GstBinClass parent;
};
G_DEFINE_TYPE(Whep, whep, GST_TYPE_BIN)

enum { W_PROP_0, W_PROP_SIGNALLER, W_PROP_AUDIO, W_PROP_VIDEO, W_PROP_STUN, W_PROP_RTX };

void whep_set_property(GObject *object, guint id, const GValue *value, GParamSpec *)
{
    auto *self = reinterpret_cast<Whep *>(object);
    switch (id) {
    case W_PROP_AUDIO:
        g_value_copy(value, &self->audioCodecs);
        break;
    case W_PROP_VIDEO:
        g_value_copy(value, &self->videoCodecs);
        break;
    case W_PROP_STUN:
        g_free(self->stunServer);
        self->stunServer = g_value_dup_string(value);
        break;
    case W_PROP_RTX:
        self->retransmission = g_value_get_boolean(value);
        break;
    default:
        break;
    }
}

void whep_get_property(GObject *object, guint id, GValue *value, GParamSpec *)
{
    auto *self = reinterpret_cast<Whep *>(object);
    switch (id) {
    case W_PROP_SIGNALLER:
        g_value_set_object(value, self->signaller);
        break;
    case W_PROP_AUDIO:
        g_value_copy(&self->audioCodecs, value);
        break;
    case W_PROP_VIDEO:
        g_value_copy(&self->videoCodecs, value);
        break;
    case W_PROP_STUN:
        g_value_set_string(value, self->stunServer);
        break;
    case W_PROP_RTX:
        g_value_set_boolean(value, self->retransmission);
        break;
    default:
        break;
    }
}

void whep_finalize(GObject *object)
{
    auto *self = reinterpret_cast<Whep *>(object);
    g_object_unref(self->signaller);
    g_value_unset(&self->audioCodecs);
    g_value_unset(&self->videoCodecs);
    g_free(self->stunServer);
    G_OBJECT_CLASS(whep_parent_class)->finalize(object);
}

void whep_class_init(WhepClass *klass)
{
    auto *gobject = G_OBJECT_CLASS(klass);
    gobject->set_property = whep_set_property;
    gobject->get_property = whep_get_property;
    gobject->finalize = whep_finalize;
    g_object_class_install_property(gobject, W_PROP_SIGNALLER,
                                    g_param_spec_object("signaller", "", "", G_TYPE_OBJECT, G_PARAM_READABLE));
    auto codecs = [](const char *name) {
        return gst_param_spec_array(name, "", "", g_param_spec_string("codec", "", "", nullptr, G_PARAM_READWRITE),
                                    G_PARAM_READWRITE);
    };
    g_object_class_install_property(gobject, W_PROP_AUDIO, codecs("audio-codecs"));
    g_object_class_install_property(gobject, W_PROP_VIDEO, codecs("video-codecs"));
    g_object_class_install_property(gobject, W_PROP_STUN,
                                    g_param_spec_string("stun-server", "", "", "stun://default", G_PARAM_READWRITE));
    g_object_class_install_property(gobject, W_PROP_RTX,
                                    g_param_spec_boolean("do-retransmission", "", "", TRUE, G_PARAM_READWRITE));
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), "WHEP stand-in", "Source/Network", "test", "test");
}

void whep_init(Whep *self)
{
    self->signaller = G_OBJECT(g_object_new(signaller_get_type(), nullptr));
    g_value_init(&self->audioCodecs, GST_TYPE_ARRAY);
    g_value_init(&self->videoCodecs, GST_TYPE_ARRAY);
    self->stunServer = g_strdup("stun://default");
    self->retransmission = TRUE;
}

QStringList strings(const GValue *array)
{
    QStringList result;
    for (guint i = 0; i < gst_value_array_get_size(array); ++i) {
        result.append(QString::fromUtf8(g_value_get_string(gst_value_array_get_value(array, i))));
    }
    return result;
}

} // namespace SourceFactoryStandIn

namespace {

// The bin's children by factory name, sorted.
QStringList factoriesIn(GstElement *bin)
{
    QStringList names;
    GstIterator *it = gst_bin_iterate_elements(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstElementFactory *factory = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
        names.append(factory ? QString::fromUtf8(GST_OBJECT_NAME(factory)) : QStringLiteral("?"));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    names.sort();
    return names;
}

GstElement *childByFactory(GstElement *bin, const char *factoryName)
{
    GstIterator *it = gst_bin_iterate_elements(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    GstElement *found = nullptr;
    while (!found && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        auto *element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory *factory = gst_element_get_factory(element);
        if (factory && g_strcmp0(GST_OBJECT_NAME(factory), factoryName) == 0) {
            found = element; // the bin keeps it alive
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return found;
}

QString stringProperty(GstElement *element, const char *name)
{
    gchar *value = nullptr;
    g_object_get(element, name, &value, nullptr);
    const QString result = value ? QString::fromUtf8(value) : QString();
    g_free(value);
    return result;
}

QStringList padNames(GstElement *element)
{
    QStringList names;
    for (GList *node = element->srcpads; node; node = node->next) {
        names.append(QString::fromUtf8(GST_OBJECT_NAME(node->data)));
    }
    return names;
}

// Owns a created bin (the factory hands it back floating).
struct SourceBin
{
    explicit SourceBin(GstElement *made)
        : bin(made ? GST_ELEMENT(gst_object_ref_sink(made)) : nullptr)
    {
    }
    ~SourceBin()
    {
        if (bin) {
            gst_object_unref(bin);
        }
    }
    Q_DISABLE_COPY_MOVE(SourceBin)
    GstElement *bin;
};

Config makeConfig(int bufferMode, int latencyMs = 80, bool retransmission = false)
{
    Config config;
    config.bufferMode = bufferMode;
    config.latencyMs = latencyMs;
    config.doRetransmission = retransmission;
    return config;
}

} // namespace

void SourceFactoryTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
    QVERIFY(gst_element_register(nullptr, "whepclientsrc", GST_RANK_NONE, SourceFactoryStandIn::whep_get_type()));
}

void SourceFactoryTest::refusals_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QString() << "Failed because URI is not specified";
    QTest::newRow("file scheme") << "file:///tmp/video.mp4" << "Unsupported URI scheme:";
    QTest::newRow("rtsp without host") << "rtsp:///stream" << "Invalid RTSP URI:";
    QTest::newRow("udp without port") << "udp://0.0.0.0" << "Invalid UDP port -1";
    QTest::newRow("udp port 0") << "udp://0.0.0.0:0" << "Invalid UDP port 0";
    QTest::newRow("udp port 70000") << "udp://0.0.0.0:70000" << "Invalid UDP port";
    QTest::newRow("tcp without host") << "tcp://:5600" << "Missing host in TCP URI";
    QTest::newRow("whep token in clear") << "whep://token@camera.example:8889/live/whep" << "without TLS";
}

void SourceFactoryTest::refusals()
{
    QFETCH(QString, uri);
    QFETCH(QString, message);
    LogCapture log;
    QVERIFY(!GStreamer::SourceFactory::create(uri, makeConfig(Config::DropLate)));
    QCOMPARE(log.count(message), 1);
}

void SourceFactoryTest::rtspSource_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<int>("protocols");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("userPw");

    QTest::newRow("capitals") << "RTSP://cam.local:554/live" << 5 << "rtsp://cam.local:554/live" << QString()
                              << QString();
    QTest::newRow("rtspt is tcp only") << "rtspt://cam.local/live" << 4 << "rtspt://cam.local/live" << QString()
                                       << QString();
    QTest::newRow("rtsps") << "rtsps://cam.local/live" << 5 << "rtsps://cam.local/live" << QString() << QString();
    QTest::newRow("user and password") << "rtsp://op%40x:p%3Ass@cam.local/live" << 5 << "rtsp://cam.local/live"
                                       << "op@x" << "p:ss";
    QTest::newRow("user only") << "rtsp://op@cam.local/live" << 5 << "rtsp://cam.local/live" << "op" << "";
}

void SourceFactoryTest::rtspSource()
{
    QFETCH(QString, uri);
    QFETCH(int, protocols);
    QFETCH(QString, location);
    QFETCH(QString, userId);
    QFETCH(QString, userPw);

    SourceBin made(GStreamer::SourceFactory::create(uri, makeConfig(Config::Off, -5)));
    QVERIFY(made.bin);
    GstElement *source = gst_bin_get_by_name(GST_BIN(made.bin), "source");
    QVERIFY(source);
    guint latency = 99;
    gint protocolFlags = 0;
    gboolean dropOnLatency = FALSE;
    g_object_get(source, "latency", &latency, "protocols", &protocolFlags, "drop-on-latency", &dropOnLatency, nullptr);
    QCOMPARE(latency, 0u);
    QCOMPARE(protocolFlags, protocols);
    QVERIFY(dropOnLatency);
    QCOMPARE(stringProperty(source, "location"), location);
    QCOMPARE(stringProperty(source, "user-id"), userId);
    QCOMPARE(stringProperty(source, "user-pw"), userPw);
    gst_object_unref(source);
    // rtspsrc brings its own jitter buffer; pads appear later.
    QCOMPARE(factoriesIn(made.bin), QStringList({"parsebin", "rtspsrc"}));
}

void SourceFactoryTest::bufferModes_data()
{
    QTest::addColumn<int>("bufferMode");
    QTest::addColumn<bool>("retransmission");
    QTest::addColumn<bool>("jitterBuffer");
    QTest::addColumn<bool>("dropOnLatency");

    QTest::newRow("off") << int(Config::Off) << false << false << false;
    QTest::newRow("drop late") << int(Config::DropLate) << false << true << true;
    QTest::newRow("keep late") << int(Config::KeepLate) << false << true << false;
    QTest::newRow("drop late, retransmission") << int(Config::DropLate) << true << true << true;
}

void SourceFactoryTest::bufferModes()
{
    QFETCH(int, bufferMode);
    QFETCH(bool, retransmission);
    QFETCH(bool, jitterBuffer);
    QFETCH(bool, dropOnLatency);

    SourceBin made(GStreamer::SourceFactory::create(QStringLiteral("udp://0.0.0.0:5600"),
                                                    makeConfig(bufferMode, -5, retransmission)));
    QVERIFY(made.bin);
    GstElement *buffer = childByFactory(made.bin, "rtpjitterbuffer");
    QCOMPARE(buffer != nullptr, jitterBuffer);
    if (!buffer) {
        return;
    }
    guint latency = 99;
    gboolean drop = FALSE;
    gboolean rtx = FALSE;
    guint rtxDelay = 0;
    g_object_get(buffer, "latency", &latency, "drop-on-latency", &drop, "do-retransmission", &rtx, nullptr);
    gint rtxDelaySigned = 0;
    g_object_get(buffer, "rtx-delay", &rtxDelaySigned, nullptr);
    rtxDelay = guint(rtxDelaySigned);
    QCOMPARE(latency, 0u);
    QCOMPARE(bool(drop), dropOnLatency);
    QCOMPARE(bool(rtx), retransmission);
    // Left at the element's default (-1) unless retransmission is asked for.
    QCOMPARE(rtxDelaySigned, retransmission ? 25 : -1);
    Q_UNUSED(rtxDelay)
}

void SourceFactoryTest::streamKinds_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QStringList>("factories");
    QTest::addColumn<QString>("udpUri");
    QTest::addColumn<bool>("rtpCaps");

    QTest::newRow("udp h.264") << "udp://0.0.0.0:5600" << QStringList({"parsebin", "udpsrc"})
                               << "udp://0.0.0.0:5600" << true;
    QTest::newRow("udp h.265") << "udp265://0.0.0.0:5600" << QStringList({"h265parse", "rtph265depay", "udpsrc"})
                               << "udp://0.0.0.0:5600" << true;
    QTest::newRow("mpeg-ts over udp") << "mpegts://0.0.0.0:5601" << QStringList({"parsebin", "tsdemux", "udpsrc"})
                                      << "udp://0.0.0.0:5601" << false;
    QTest::newRow("mpeg-ts over tcp") << "tcp://127.0.0.1:5602"
                                      << QStringList({"parsebin", "tcpclientsrc", "tsdemux"}) << QString() << false;
}

void SourceFactoryTest::streamKinds()
{
    QFETCH(QString, uri);
    QFETCH(QStringList, factories);
    QFETCH(QString, udpUri);
    QFETCH(bool, rtpCaps);

    SourceBin made(GStreamer::SourceFactory::create(uri, makeConfig(Config::Off)));
    QVERIFY(made.bin);
    QCOMPARE(factoriesIn(made.bin), factories);
    GstElement *source = gst_bin_get_by_name(GST_BIN(made.bin), "source");
    QVERIFY(source);
    if (!udpUri.isEmpty()) {
        QCOMPARE(stringProperty(source, "uri"), udpUri);
        GstCaps *caps = nullptr;
        g_object_get(source, "caps", &caps, nullptr);
        QCOMPARE(caps != nullptr, rtpCaps);
        if (caps) {
            const QString text = QString::fromUtf8(gst_caps_to_string(caps));
            QVERIFY(text.contains(uri.startsWith(QLatin1String("udp265")) ? "H265" : "H264"));
            gst_caps_unref(caps);
        }
    } else {
        QCOMPARE(stringProperty(source, "host"), QStringLiteral("127.0.0.1"));
    }
    gst_object_unref(source);

    if (uri.startsWith(QLatin1String("udp265"))) {
        GstElement *parser = gst_bin_get_by_name(GST_BIN(made.bin), "parser");
        gint interval = 0;
        g_object_get(parser, "config-interval", &interval, nullptr);
        QCOMPARE(interval, -1);
        gst_object_unref(parser);
        QCOMPARE(padNames(made.bin), QStringList({"src"}));
    } else {
        // The parsebin's pads come with the stream.
        QVERIFY(padNames(made.bin).isEmpty());
    }
}

void SourceFactoryTest::udpPortIsNotShared()
{
    // A program that binds the video port after us, asking to share it, would take the picture.
    const quint16 port = freeUdpPort();
    QVERIFY(port);
    SourceBin made(GStreamer::SourceFactory::create(QStringLiteral("udp://0.0.0.0:%1").arg(port), makeConfig(Config::Off)));
    QVERIFY(made.bin);
    GstElement *source = gst_bin_get_by_name(GST_BIN(made.bin), "source");
    QVERIFY(source);
    QCOMPARE(gst_element_set_state(source, GST_STATE_READY), GST_STATE_CHANGE_SUCCESS);
    QUdpSocket later;
    const bool taken = later.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    gst_element_set_state(source, GST_STATE_NULL);
    gst_object_unref(source);
    QVERIFY(!taken);
}

void SourceFactoryTest::dynamicRtpPads()
{
    SourceBin made(GStreamer::SourceFactory::create(QStringLiteral("rtsp://cam.local/live"), makeConfig(Config::DropLate)));
    QVERIFY(made.bin);
    GstElement *source = gst_bin_get_by_name(GST_BIN(made.bin), "source");
    GstElement *parser = gst_bin_get_by_name(GST_BIN(made.bin), "parser");
    auto addRtpPad = [source](const char *name, const char *encoding) {
        GstCaps *caps = gst_caps_new_simple("application/x-rtp", "media", G_TYPE_STRING, "video", "clock-rate",
                                            G_TYPE_INT, 90000, "encoding-name", G_TYPE_STRING, encoding, nullptr);
        GstPadTemplate *templ = gst_pad_template_new(name, GST_PAD_SRC, GST_PAD_SOMETIMES, caps);
        gst_caps_unref(caps);
        GstPad *pad = gst_pad_new_from_template(templ, name);
        gst_object_unref(templ);
        gst_pad_set_active(pad, TRUE);
        gst_element_add_pad(source, pad);
    };

    // H.265 takes its recipe in front of the parsebin; rtspsrc's own jitter buffer is
    // enough, so none is added.
    addRtpPad("recv_rtp_src_0", "H265");
    QCOMPARE(factoriesIn(made.bin), QStringList({"capsfilter", "parsebin", "rtph265depay", "rtspsrc"}));
    GstElement *capsFilter = childByFactory(made.bin, "capsfilter");
    GstCaps *caps = nullptr;
    g_object_get(capsFilter, "caps", &caps, nullptr);
    QVERIFY(QString::fromUtf8(gst_caps_to_string(caps)).contains("hvc1"));
    gst_caps_unref(caps);
    GstPad *parserSink = gst_element_get_static_pad(parser, "sink");
    QVERIFY(gst_pad_is_linked(parserSink));
    gst_object_unref(parserSink);

    // A second video pad is left alone.
    addRtpPad("recv_rtp_src_1", "H264");
    QCOMPARE(factoriesIn(made.bin), QStringList({"capsfilter", "parsebin", "rtph265depay", "rtspsrc"}));
    gst_object_unref(parser);
    gst_object_unref(source);

    // An encoding without a recipe goes straight to the parsebin.
    SourceBin other(GStreamer::SourceFactory::create(QStringLiteral("rtsp://cam.local/live"), makeConfig(Config::Off)));
    source = gst_bin_get_by_name(GST_BIN(other.bin), "source");
    GstCaps *vp8 = gst_caps_from_string("application/x-rtp,media=video,encoding-name=VP8");
    GstPadTemplate *templ = gst_pad_template_new("recv_rtp_src_0", GST_PAD_SRC, GST_PAD_SOMETIMES, vp8);
    gst_caps_unref(vp8);
    GstPad *pad = gst_pad_new_from_template(templ, "recv_rtp_src_0");
    gst_object_unref(templ);
    gst_element_add_pad(source, pad);
    QCOMPARE(factoriesIn(other.bin), QStringList({"parsebin", "rtspsrc"}));
    QVERIFY(gst_pad_is_linked(pad));
    gst_object_unref(source);
}

void SourceFactoryTest::whepSource_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("stun");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("stunServer");

    QTest::newRow("wheps, user name as token") << "wheps://tok3n@relay.example/cam/whep" << "stun://s.example:3478"
                                               << "https://relay.example/cam/whep" << "tok3n"
                                               << "stun://s.example:3478";
    QTest::newRow("whep on loopback, password as token") << "whep://u:pa55@127.0.0.1:8889/cam/whep" << QString()
                                                         << "http://127.0.0.1:8889/cam/whep" << "pa55" << QString();
    QTest::newRow("no user info, no token") << "whep://relay.example/cam/whep" << QString()
                                            << "http://relay.example/cam/whep" << QString() << QString();
}

void SourceFactoryTest::whepSource()
{
    QFETCH(QString, uri);
    QFETCH(QString, stun);
    QFETCH(QString, endpoint);
    QFETCH(QString, token);
    QFETCH(QString, stunServer);

    Config config = makeConfig(Config::Off, 80, false);
    config.stunServer = stun;
    SourceBin made(GStreamer::SourceFactory::create(uri, config));
    QVERIFY(made.bin);
    QCOMPARE(factoriesIn(made.bin), QStringList({"capsfilter", "whepclientsrc"}));
    QCOMPARE(padNames(made.bin), QStringList({"src"}));
    GstElement *source = gst_bin_get_by_name(GST_BIN(made.bin), "source");
    auto *standIn = reinterpret_cast<SourceFactoryStandIn::Whep *>(source);
    auto *signaller = reinterpret_cast<SourceFactoryStandIn::Signaller *>(standIn->signaller);
    QCOMPARE(QString::fromUtf8(signaller->endpoint), endpoint);
    QCOMPARE(QString::fromUtf8(signaller->token), token);
    QCOMPARE(QString::fromUtf8(standIn->stunServer), stunServer);
    QCOMPARE(SourceFactoryStandIn::strings(&standIn->videoCodecs), QStringList({"H264", "H265"}));
    QVERIFY(SourceFactoryStandIn::strings(&standIn->audioCodecs).isEmpty());
    QVERIFY(!standIn->retransmission);
    gst_object_unref(source);
}

QTEST_GUILESS_MAIN(SourceFactoryTest)
#include "SourceFactoryTest.moc"
