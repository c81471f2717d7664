#include "GstSourceFactory.h"

#include "GStreamerHelpers.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>

#include <gst/rtsp/gstrtspurl.h>

ZVR_LOGGING_CATEGORY(GstSourceFactoryLog, "Video.GStreamer.GstSourceFactory")

using GStreamer::SourceFactory::Config;

namespace {

constexpr const char *kContextKey = "zvr-dynamic-link-ctx";

struct RtpDepayRecipe
{
    const char *depayFactory;
    const char *capsString;
};

struct RtpDepayChain
{
    GstElement *depay = nullptr;
    GstElement *capsFilter = nullptr;
};

struct DynamicLinkContext
{
    GstElement *target = nullptr; // not referenced: lives in the same bin
    Config config;
    guint latencyMs = 0;
    bool allowJitterBuffer = false;
};

const RtpDepayRecipe kH264Recipe{"rtph264depay", "video/x-h264, stream-format=(string)avc, alignment=(string)au"};
const RtpDepayRecipe kH265Recipe{"rtph265depay", "video/x-h265, stream-format=(string)hvc1, alignment=(string)au"};

const RtpDepayRecipe *recipeFor(const gchar *encodingName)
{
    if (!encodingName) {
        return nullptr;
    }
    if (g_ascii_strcasecmp(encodingName, "H264") == 0) {
        return &kH264Recipe;
    }
    if (g_ascii_strcasecmp(encodingName, "H265") == 0 || g_ascii_strcasecmp(encodingName, "HEVC") == 0) {
        return &kH265Recipe;
    }
    return nullptr;
}

QString shown(const QString &uri)
{
    return GStreamer::redactUri(uri);
}

void configureJitterBuffer(GstElement *jitterBuffer, const Config &config, guint latencyMs)
{
    g_object_set(jitterBuffer, "latency", latencyMs, "do-lost", TRUE, "do-retransmission",
                 config.doRetransmission ? TRUE : FALSE, "drop-on-latency",
                 config.bufferMode == Config::DropLate ? TRUE : FALSE, nullptr);
    if (config.doRetransmission) {
        g_object_set(jitterBuffer, "rtx-delay", 25, "rtx-max-retries", 1, nullptr);
    }
}

GstElement *buildRtspSource(const QString &uri, const QUrl &url, const Config &config, guint latencyMs)
{
    // Checked without the user info: GStreamer's parser refuses a user without password,
    // and the secret has no business in it.
    const QByteArray uriText = url.toString(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toUtf8();
    bool valid = url.isValid() && gst_uri_is_valid(uriText.constData());
    if (valid) {
        GstRTSPUrl *rtspUrl = nullptr;
        valid = gst_rtsp_url_parse(uriText.constData(), &rtspUrl) == GST_RTSP_OK && rtspUrl && rtspUrl->host
                && rtspUrl->host[0] != '\0';
        if (rtspUrl) {
            gst_rtsp_url_free(rtspUrl);
        }
    }
    if (!valid) {
        qCCritical(GstSourceFactoryLog) << "Invalid RTSP URI:" << shown(uri);
        return nullptr;
    }
    GstElement *source = gst_element_factory_make("rtspsrc", "source");
    if (!source) {
        qCCritical(GstSourceFactoryLog) << "gst_element_factory_make('rtspsrc') failed";
        return nullptr;
    }
    const QByteArray location = url.toString(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toUtf8();
    const int protocols = url.scheme().toLower() == QLatin1String("rtspt") ? 4 : 5;
    g_object_set(source, "location", location.constData(), "latency", latencyMs, "do-rtcp", TRUE, "do-retransmission",
                 config.doRetransmission ? TRUE : FALSE, "tcp-timeout", guint64(5000000), "udp-reconnect", TRUE,
                 "drop-on-latency", config.bufferMode == Config::KeepLate ? FALSE : TRUE, "retry", 3, nullptr);
    gst_util_set_object_arg(G_OBJECT(source), "protocols", QByteArray::number(protocols).constData());
    const QString user = url.userName(QUrl::FullyDecoded);
    if (!user.isEmpty()) {
        g_object_set(source, "user-id", user.toUtf8().constData(), "user-pw",
                     url.password(QUrl::FullyDecoded).toUtf8().constData(), nullptr);
    }
    return source;
}

bool validPort(int port)
{
    return port >= 1 && port <= 65535;
}

GstElement *buildUdpSource(const QString &uri, const QUrl &url, bool h264, bool h265)
{
    if (!validPort(url.port())) {
        qCCritical(GstSourceFactoryLog) << "Invalid UDP port" << url.port() << shown(uri);
        return nullptr;
    }
    GstElement *source = gst_element_factory_make("udpsrc", "source");
    if (!source) {
        qCCritical(GstSourceFactoryLog) << "gst_element_factory_make('udpsrc') failed";
        return nullptr;
    }
    QUrl udpUrl(url);
    udpUrl.setScheme(QStringLiteral("udp"));
    udpUrl.setUserInfo(QString());
    // The port is shared only for a multicast group, whose listeners each get every datagram:
    // a unicast port shared with a program bound after us would hand it the picture.
    const gboolean reuse = QHostAddress(url.host()).isMulticast();
    g_object_set(source, "uri", udpUrl.toString(QUrl::FullyEncoded).toUtf8().constData(), "buffer-size", 8388608,
                 "reuse", reuse, nullptr);
    if (h264 || h265) {
        GstCaps *caps = gst_caps_from_string(
            h265 ? "application/x-rtp, media=(string)video, clock-rate=(int)90000, encoding-name=(string)H265"
                 : "application/x-rtp, media=(string)video, clock-rate=(int)90000, encoding-name=(string)H264");
        if (!caps) {
            qCCritical(GstSourceFactoryLog) << "gst_caps_from_string() failed";
            gst_object_unref(source);
            return nullptr;
        }
        g_object_set(source, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }
    return source;
}

GstElement *buildTcpSource(const QString &uri, const QUrl &url)
{
    if (!validPort(url.port())) {
        qCCritical(GstSourceFactoryLog) << "Invalid TCP port" << url.port() << shown(uri);
        return nullptr;
    }
    const QString host = url.host(QUrl::FullyDecoded);
    if (host.isEmpty()) {
        qCCritical(GstSourceFactoryLog) << "Missing host in TCP URI" << shown(uri);
        return nullptr;
    }
    GstElement *source = gst_element_factory_make("tcpclientsrc", "source");
    if (!source) {
        qCCritical(GstSourceFactoryLog) << "gst_element_factory_make('tcpclientsrc') failed";
        return nullptr;
    }
    g_object_set(source, "host", host.toUtf8().constData(), "port", url.port(), nullptr);
    return source;
}

bool loopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void setStringArray(GstElement *element, const char *property, std::initializer_list<const char *> values)
{
    GValue array = G_VALUE_INIT;
    gst_value_array_init(&array, values.size());
    for (const char *value : values) {
        GValue item = G_VALUE_INIT;
        g_value_init(&item, G_TYPE_STRING);
        g_value_set_string(&item, value);
        gst_value_array_append_and_take_value(&array, &item);
    }
    g_object_set_property(G_OBJECT(element), property, &array);
    g_value_unset(&array);
}

GstElement *buildWhepSource(const QString &uri, const QUrl &url, const Config &config)
{
    const bool secure = url.scheme().compare(QLatin1String("wheps"), Qt::CaseInsensitive) == 0;
    QString token = url.password(QUrl::FullyDecoded);
    if (token.isEmpty()) {
        token = url.userName(QUrl::FullyDecoded);
    }
    // A bearer token over plain HTTP to another machine would be readable on the way.
    if (!token.isEmpty() && !secure && !loopbackHost(url.host())) {
        qCCritical(GstSourceFactoryLog) << "Refusing to send a WHEP token without TLS; use wheps:// for"
                                        << shown(uri);
        return nullptr;
    }
    GstElement *source = gst_element_factory_make("whepclientsrc", "source");
    if (!source) {
        qCCritical(GstSourceFactoryLog)
            << "gst_element_factory_make('whepclientsrc') failed - the 'rswebrtc' plugin ships on desktop only";
        return nullptr;
    }
    GObject *signaller = nullptr;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(source), "signaller")) {
        g_object_get(source, "signaller", &signaller, nullptr);
    }
    if (!signaller) {
        qCCritical(GstSourceFactoryLog) << "whepclientsrc exposes no signaller object";
        gst_object_unref(source);
        return nullptr;
    }
    QUrl endpoint(url);
    endpoint.setScheme(secure ? QStringLiteral("https") : QStringLiteral("http"));
    endpoint.setUserInfo(QString());
    g_object_set(signaller, "whep-endpoint", endpoint.toString(QUrl::FullyEncoded).toUtf8().constData(), nullptr);
    if (!token.isEmpty()) {
        g_object_set(signaller, "auth-token", token.toUtf8().constData(), nullptr);
    }
    g_object_unref(signaller);

    setStringArray(source, "audio-codecs", {});
    setStringArray(source, "video-codecs", {"H264", "H265"});
    const QByteArray stun = config.stunServer.toUtf8();
    g_object_set(source, "stun-server", config.stunServer.isEmpty() ? nullptr : stun.constData(), "do-retransmission",
                 config.doRetransmission ? TRUE : FALSE, nullptr);
    return source;
}

void wrapWithGhostPad(GstElement *element, GstPad *pad, gpointer /*unused*/)
{
    gchar *name = gst_pad_get_name(pad);
    if (!name) {
        qCCritical(GstSourceFactoryLog) << "gst_pad_get_name() failed";
        return;
    }
    GstPad *ghost = gst_ghost_pad_new(name, pad);
    g_free(name);
    if (!ghost) {
        qCCritical(GstSourceFactoryLog) << "gst_ghost_pad_new() failed";
        return;
    }
    gst_pad_set_active(ghost, TRUE);
    GstObject *parent = gst_element_get_parent(element);
    if (!parent) {
        qCWarning(GstSourceFactoryLog) << "wrapWithGhostPad: element has no parent — bin already torn down?";
        gst_object_unref(ghost);
        return;
    }
    if (!gst_element_add_pad(GST_ELEMENT(parent), ghost)) {
        qCCritical(GstSourceFactoryLog) << "gst_element_add_pad() failed";
        gst_object_unref(ghost);
    }
    gst_object_unref(parent);
}

bool addStaticGhostPad(GstElement *element)
{
    GstPad *pad = gst_element_get_static_pad(element, "src");
    if (!pad) {
        qCCritical(GstSourceFactoryLog) << "gst_element_get_static_pad('src') failed";
        return false;
    }
    wrapWithGhostPad(element, pad, nullptr);
    gst_object_unref(pad);
    return true;
}

void removeFromBin(GstElement *element)
{
    if (!element) {
        return;
    }
    gst_element_set_state(element, GST_STATE_NULL);
    if (GstObject *parent = gst_element_get_parent(element)) {
        gst_bin_remove(GST_BIN(parent), element);
        gst_object_unref(parent);
    }
}

RtpDepayChain insertRtpDepayChain(GstElement *parent, GstElement *target, const RtpDepayRecipe &recipe)
{
    GstElement *depay = gst_element_factory_make(recipe.depayFactory, nullptr);
    if (!depay) {
        qCWarning(GstSourceFactoryLog) << "gst_element_factory_make(" << recipe.depayFactory
                                       << ") failed; letting parsebin depayload";
        return {};
    }
    GstElement *capsFilter = gst_element_factory_make("capsfilter", nullptr);
    if (!capsFilter) {
        qCWarning(GstSourceFactoryLog) << "gst_element_factory_make('capsfilter') failed; letting parsebin depayload";
        gst_object_unref(depay);
        return {};
    }
    GstCaps *caps = gst_caps_from_string(recipe.capsString);
    if (!caps) {
        qCWarning(GstSourceFactoryLog) << "gst_caps_from_string() failed for" << recipe.capsString;
        gst_object_unref(depay);
        gst_object_unref(capsFilter);
        return {};
    }
    g_object_set(capsFilter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    if (!gst_bin_add(GST_BIN(parent), depay)) {
        qCWarning(GstSourceFactoryLog) << "gst_bin_add(" << recipe.depayFactory << ") failed";
        gst_object_unref(depay);
        gst_object_unref(capsFilter);
        return {};
    }
    if (!gst_bin_add(GST_BIN(parent), capsFilter)) {
        qCWarning(GstSourceFactoryLog) << "gst_bin_add(capsfilter) failed";
        gst_object_unref(capsFilter);
        removeFromBin(depay);
        return {};
    }
    if (!gst_element_sync_state_with_parent(depay) || !gst_element_sync_state_with_parent(capsFilter)
        || !gst_element_link_many(depay, capsFilter, target, nullptr)) {
        qCWarning(GstSourceFactoryLog) << recipe.depayFactory << "chain sync/link failed; letting parsebin depayload";
        removeFromBin(depay);
        removeFromBin(capsFilter);
        return {};
    }
    return {depay, capsFilter};
}

void linkPad(GstElement *element, GstPad *pad, gpointer data)
{
    Q_UNUSED(element)
    auto *context = static_cast<DynamicLinkContext *>(data);
    if (!context || GST_PAD_DIRECTION(pad) != GST_PAD_SRC) {
        return;
    }
    GstCaps *caps = gst_pad_get_current_caps(pad);
    if (!caps) {
        caps = gst_pad_query_caps(pad, nullptr);
    }
    if (!caps) {
        return;
    }
    bool candidate = false;
    bool rtp = false;
    const RtpDepayRecipe *recipe = nullptr;
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure *s = gst_caps_get_structure(caps, i);
        const gchar *structureName = gst_structure_get_name(s);
        if (g_str_has_prefix(structureName, "video/")) {
            candidate = true;
        } else if (g_strcmp0(structureName, "application/x-rtp") == 0) {
            candidate = true;
            rtp = true;
            if (!recipe) {
                recipe = recipeFor(gst_structure_get_string(s, "encoding-name"));
            }
        }
    }
    gst_caps_unref(caps);
    if (!candidate) {
        return;
    }

    GstElement *target = context->target;
    GstPad *targetSink = gst_element_get_static_pad(target, "sink");
    const bool taken = targetSink && gst_pad_is_linked(targetSink);
    if (targetSink) {
        gst_object_unref(targetSink);
    }
    // Only a source's first video pad is used.
    if (taken) {
        return;
    }

    GstObject *parent = gst_element_get_parent(target);
    GstElement *linkTarget = target;
    RtpDepayChain chain;
    if (recipe && parent) {
        chain = insertRtpDepayChain(GST_ELEMENT(parent), target, *recipe);
        if (chain.depay) {
            linkTarget = chain.depay;
        }
    }
    GstElement *jitterBuffer = nullptr;
    if (rtp && context->allowJitterBuffer && context->config.bufferMode != Config::Off && parent) {
        jitterBuffer = gst_element_factory_make("rtpjitterbuffer", nullptr);
        if (jitterBuffer && gst_bin_add(GST_BIN(parent), jitterBuffer)) {
            configureJitterBuffer(jitterBuffer, context->config, context->latencyMs);
            if (gst_element_sync_state_with_parent(jitterBuffer) && gst_element_link(jitterBuffer, linkTarget)) {
                linkTarget = jitterBuffer;
            } else {
                qCWarning(GstSourceFactoryLog) << "dynamic rtpjitterbuffer link/sync failed; linking pad straight to parser";
                removeFromBin(jitterBuffer);
                jitterBuffer = nullptr;
            }
        } else {
            qCWarning(GstSourceFactoryLog) << "dynamic rtpjitterbuffer create/add failed; skipping jitter buffer";
            if (jitterBuffer) {
                gst_object_unref(jitterBuffer);
            }
            jitterBuffer = nullptr;
        }
    }

    gchar *padName = gst_pad_get_name(pad);
    bool linked = false;
    if (!padName) {
        qCWarning(GstSourceFactoryLog) << "gst_pad_get_name() failed";
    } else {
        linked = gst_element_link_pads(element, padName, linkTarget, "sink");
        if (!linked) {
            qCWarning(GstSourceFactoryLog) << "gst_element_link_pads() failed for" << padName;
        }
        g_free(padName);
    }
    if (!linked) {
        removeFromBin(jitterBuffer);
        removeFromBin(chain.depay);
        removeFromBin(chain.capsFilter);
    }
    if (parent) {
        gst_object_unref(parent);
    }
}

void attachContext(GstElement *target, GstElement *source, const Config &config, guint latencyMs, bool allowJitterBuffer)
{
    auto *context = new DynamicLinkContext{target, config, latencyMs, allowJitterBuffer};
    g_object_set_data_full(G_OBJECT(target), kContextKey, context,
                           [](gpointer data) { delete static_cast<DynamicLinkContext *>(data); });
    g_signal_connect(source, "pad-added", G_CALLBACK(linkPad), context);
}

GstElement *makeJitterBuffer(GstElement *bin, const Config &config, guint latencyMs)
{
    GstElement *jitterBuffer = gst_element_factory_make("rtpjitterbuffer", nullptr);
    if (!jitterBuffer) {
        qCCritical(GstSourceFactoryLog) << "gst_element_factory_make('rtpjitterbuffer') failed";
        return nullptr;
    }
    configureJitterBuffer(jitterBuffer, config, latencyMs);
    if (!gst_bin_add(GST_BIN(bin), jitterBuffer)) {
        qCCritical(GstSourceFactoryLog) << "gst_bin_add(rtpjitterbuffer) failed";
        gst_object_unref(jitterBuffer);
        return nullptr;
    }
    return jitterBuffer;
}

bool linkUdpRtpToDepayAndParser(GstElement *bin, GstElement *source, GstElement *depay, GstElement *parser,
                                const Config &config, guint latencyMs)
{
    if (config.bufferMode == Config::Off) {
        if (!gst_element_link_many(source, depay, parser, nullptr)) {
            qCCritical(GstSourceFactoryLog) << "gst_element_link_many(source, depay, parser) failed";
            return false;
        }
        return true;
    }
    GstElement *jitterBuffer = makeJitterBuffer(bin, config, latencyMs);
    if (!jitterBuffer) {
        return false;
    }
    if (!gst_element_link_many(source, jitterBuffer, depay, parser, nullptr)) {
        qCCritical(GstSourceFactoryLog) << "gst_element_link_many(source, rtpjitterbuffer, depay, parser) failed";
        return false;
    }
    return true;
}

struct SourcePadScan
{
    bool hasPad = false;
    bool rtp = false;
};

gboolean inspectSourcePad(GstElement *, GstPad *pad, gpointer data)
{
    auto *scan = static_cast<SourcePadScan *>(data);
    scan->hasPad = true;
    GstCaps *caps = gst_pad_query_caps(pad, nullptr);
    if (caps) {
        if (!gst_caps_is_any(caps)) {
            GstCaps *rtpCaps = gst_caps_new_empty_simple("application/x-rtp");
            scan->rtp = scan->rtp || gst_caps_can_intersect(caps, rtpCaps);
            gst_caps_unref(rtpCaps);
        }
        gst_caps_unref(caps);
    }
    return TRUE;
}

bool linkSourceToParser(GstElement *bin, GstElement *source, GstElement *parser, const Config &config,
                        guint latencyMs, bool transportStream, bool rtsp)
{
    SourcePadScan scan;
    if (!transportStream) {
        gst_element_foreach_src_pad(source, inspectSourcePad, &scan);
    }
    if (scan.hasPad) {
        if (scan.rtp && config.bufferMode != Config::Off) {
            GstElement *jitterBuffer = makeJitterBuffer(bin, config, latencyMs);
            if (!jitterBuffer) {
                return false;
            }
            if (!gst_element_link_many(source, jitterBuffer, parser, nullptr)) {
                qCCritical(GstSourceFactoryLog) << "gst_element_link_many(source, rtpjitterbuffer, parser) failed";
                return false;
            }
        } else if (!gst_element_link(source, parser)) {
            qCCritical(GstSourceFactoryLog) << "gst_element_link(source, parser) failed";
            return false;
        }
    } else {
        // rtspsrc brings its own jitter buffer.
        attachContext(parser, source, config, latencyMs, !rtsp);
    }
    g_signal_connect(parser, "pad-added", G_CALLBACK(wrapWithGhostPad), nullptr);
    return true;
}

enum class Kind { Rtsp, Udp, Udp265, MpegTs, Tcp, Whep };

bool addToBin(GstElement *bin, GstElement *&element, const char *what)
{
    if (!gst_bin_add(GST_BIN(bin), element)) {
        qCCritical(GstSourceFactoryLog).noquote() << QStringLiteral("gst_bin_add(%1) failed").arg(QLatin1String(what));
        return false;
    }
    element = nullptr; // the bin owns it now
    return true;
}

} // namespace

GstElement *GStreamer::SourceFactory::create(const QString &uri, const Config &config)
{
    if (uri.isEmpty()) {
        qCCritical(GstSourceFactoryLog) << "Failed because URI is not specified";
        return nullptr;
    }
    const QUrl url(uri, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    const guint latencyMs = static_cast<guint>(qMax(0, config.latencyMs));

    Kind kind;
    if (scheme.startsWith(QLatin1String("rtsp"))) {
        kind = Kind::Rtsp;
    } else if (scheme == QLatin1String("udp")) {
        kind = Kind::Udp;
    } else if (scheme == QLatin1String("udp265")) {
        kind = Kind::Udp265;
    } else if (scheme == QLatin1String("mpegts")) {
        kind = Kind::MpegTs;
    } else if (scheme == QLatin1String("tcp")) {
        kind = Kind::Tcp;
    } else if (scheme == QLatin1String("whep") || scheme == QLatin1String("wheps")) {
        kind = Kind::Whep;
    } else {
        qCWarning(GstSourceFactoryLog) << "Unsupported URI scheme:" << scheme << "in" << shown(uri);
        return nullptr;
    }

    GstElement *source = nullptr;
    switch (kind) {
    case Kind::Rtsp:
        source = buildRtspSource(uri, url, config, latencyMs);
        break;
    case Kind::Udp:
    case Kind::Udp265:
    case Kind::MpegTs:
        source = buildUdpSource(uri, url, kind == Kind::Udp, kind == Kind::Udp265);
        break;
    case Kind::Tcp:
        source = buildTcpSource(uri, url);
        break;
    case Kind::Whep:
        source = buildWhepSource(uri, url, config);
        break;
    }
    if (!source) {
        return nullptr;
    }

    GstElement *bin = gst_bin_new("sourcebin");
    if (!bin) {
        qCCritical(GstSourceFactoryLog) << "gst_bin_new('sourcebin') failed";
        gst_object_unref(source);
        return nullptr;
    }

    GstElement *parser = nullptr;
    GstElement *depay = nullptr;
    GstElement *capsFilter = nullptr;
    GstElement *linkSource = source;
    bool ok = true;

    // Elements made but not yet in the bin are released on failure; the bin takes the rest.
    auto fail = [&]() -> GstElement * {
        for (GstElement *loose : {source, depay, parser, capsFilter}) {
            if (loose) {
                gst_object_unref(loose);
            }
        }
        gst_object_unref(gst_object_ref_sink(bin));
        return nullptr;
    };

    if (kind != Kind::Whep) {
        parser = gst_element_factory_make(kind == Kind::Udp265 ? "h265parse" : "parsebin", "parser");
        if (!parser) {
            qCCritical(GstSourceFactoryLog).noquote()
                << (kind == Kind::Udp265 ? "gst_element_factory_make('h265parse') failed"
                                         : "gst_element_factory_make('parsebin') failed");
            return fail();
        }
    }
    if (kind == Kind::Udp265) {
        depay = gst_element_factory_make("rtph265depay", nullptr);
        if (!depay) {
            qCCritical(GstSourceFactoryLog) << "gst_element_factory_make('rtph265depay') failed";
            return fail();
        }
        // Parameter sets with every key frame, so a late joiner can decode.
        g_object_set(parser, "config-interval", -1, nullptr);
    }
    if (kind == Kind::Whep) {
        capsFilter = gst_element_factory_make("capsfilter", nullptr);
        if (!capsFilter) {
            qCCritical(GstSourceFactoryLog) << "gst_element_factory_make('capsfilter') failed";
            return fail();
        }
        GstCaps *caps = gst_caps_from_string("video/x-h264,alignment=au;video/x-h265,alignment=au");
        if (!caps) {
            qCCritical(GstSourceFactoryLog) << "gst_caps_from_string() failed for WHEP video caps";
            return fail();
        }
        g_object_set(capsFilter, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }

    GstElement *parserInBin = parser;
    GstElement *depayInBin = depay;
    GstElement *capsFilterInBin = capsFilter;
    if (!addToBin(bin, source, "source") || (depay && !addToBin(bin, depay, "rtph265depay"))
        || (parser && !addToBin(bin, parser, "parser")) || (capsFilter && !addToBin(bin, capsFilter, "capsfilter"))) {
        return fail();
    }

    if (kind == Kind::MpegTs || kind == Kind::Tcp) {
        GstElement *demux = gst_element_factory_make("tsdemux", nullptr);
        if (!demux) {
            qCCritical(GstSourceFactoryLog) << "gst_element_factory_make('tsdemux') failed";
            return fail();
        }
        if (!gst_bin_add(GST_BIN(bin), demux)) {
            qCCritical(GstSourceFactoryLog) << "gst_bin_add(tsdemux) failed";
            gst_object_unref(demux);
            return fail();
        }
        if (!gst_element_link(linkSource, demux)) {
            qCCritical(GstSourceFactoryLog) << "gst_element_link(source, tsdemux) failed";
            return fail();
        }
        linkSource = demux;
    }

    switch (kind) {
    case Kind::Whep:
        attachContext(capsFilterInBin, linkSource, config, latencyMs, false);
        ok = addStaticGhostPad(capsFilterInBin);
        break;
    case Kind::Udp265:
        ok = linkUdpRtpToDepayAndParser(bin, linkSource, depayInBin, parserInBin, config, latencyMs)
             && addStaticGhostPad(parserInBin);
        break;
    default:
        ok = linkSourceToParser(bin, linkSource, parserInBin, config, latencyMs,
                                kind == Kind::MpegTs || kind == Kind::Tcp, kind == Kind::Rtsp);
        break;
    }
    if (!ok) {
        return fail();
    }
    return bin;
}
