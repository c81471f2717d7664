// GIO's headers name a member "signals": they come before Qt's macro of that name.
#include <gst/rtsp-server/rtsp-server.h>

#include "LoopbackVideoSource.h"

#include "../FreeUdpPort.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>

namespace {

// 30 frames per second, a key frame every 15.
constexpr const char *kPicture = "videotestsrc is-live=true pattern=ball ! "
                                 "video/x-raw,width=320,height=240,framerate=30/1 ! videoconvert ! ";
constexpr const char *kH264 = "openh264enc gop-size=15 ! h264parse config-interval=-1 ! ";

} // namespace

LoopbackVideoSource::LoopbackVideoSource(Kind kind, quint16 port)
    : _kind(kind)
    , _port(port ? port : freePort(kind == MpegTsTcp))
{
}

LoopbackVideoSource::~LoopbackVideoSource()
{
    stop();
}

quint16 LoopbackVideoSource::freePort(bool tcp)
{
    return freeLoopbackPort(tcp);
}

QString LoopbackVideoSource::uri() const
{
    switch (_kind) {
    case UdpH264:
    case UdpH264Apart:
        return QStringLiteral("udp://127.0.0.1:%1").arg(_port);
    case UdpH265:
        return QStringLiteral("udp265://127.0.0.1:%1").arg(_port);
    case MpegTsUdp:
        return QStringLiteral("mpegts://127.0.0.1:%1").arg(_port);
    case MpegTsTcp:
        return QStringLiteral("tcp://127.0.0.1:%1").arg(_port);
    }
    return {};
}

bool LoopbackVideoSource::start()
{
    if (_pipeline) {
        return true;
    }
    QByteArray description(kPicture);
    const QByteArray udpSink = QByteArray("udpsink host=127.0.0.1 port=") + QByteArray::number(_port);
    switch (_kind) {
    case UdpH264:
        // Parameter sets travel in one packet with the key frame, as many cameras send them.
        // Sent separately, a receiver under load can see the SPS alone: GStreamer's parser then
        // announces the stream without its PPS and the decoder never recovers, a fault of the
        // library, and these tests would fail at random.
        description += kH264 + QByteArray("rtph264pay pt=96 config-interval=-1 aggregate-mode=zero-latency ! ") + udpSink;
        break;
    case UdpH264Apart:
        description += kH264 + QByteArray("rtph264pay name=pay pt=96 config-interval=-1 ! ") + udpSink;
        break;
    case UdpH265:
        description += "x265enc key-int-max=15 speed-preset=ultrafast tune=zerolatency ! "
                       "h265parse config-interval=-1 ! rtph265pay pt=96 config-interval=-1 ! "
                       + udpSink;
        break;
    case MpegTsUdp:
        description += kH264 + QByteArray("mpegtsmux ! ") + udpSink;
        break;
    case MpegTsTcp:
        description += kH264 + QByteArray("mpegtsmux ! tcpserversink host=127.0.0.1 port=")
                       + QByteArray::number(_port);
        break;
    }
    GError *error = nullptr;
    _pipeline = gst_parse_launch(description.constData(), &error);
    if (error) {
        qWarning("LoopbackVideoSource: %s", error->message);
        g_clear_error(&error);
    }
    if (!_pipeline) {
        return false;
    }
    gst_object_ref_sink(_pipeline);
    if (_kind == UdpH264Apart) {
        GstElement *pay = gst_bin_get_by_name(GST_BIN(_pipeline), "pay");
        GstPad *pad = gst_element_get_static_pad(pay, "src");
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &LoopbackVideoSource::_dropPps, this, nullptr);
        gst_object_unref(pad);
        gst_object_unref(pay);
    }
    if (gst_element_set_state(_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        stop();
        return false;
    }
    return true;
}

GstPadProbeReturn LoopbackVideoSource::_dropPps(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    auto *self = static_cast<LoopbackVideoSource *>(data);
    if (!self->_withholdPps.load()) {
        return GST_PAD_PROBE_OK;
    }
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        return GST_PAD_PROBE_OK;
    }
    // The RTP header: 12 bytes, the sources it names, then an extension when flagged.
    gsize offset = 12 + 4 * (map.size > 0 ? (map.data[0] & 0x0f) : 0);
    if (map.size > 0 && (map.data[0] & 0x10) && map.size >= offset + 4) {
        offset += 4 + 4 * ((map.data[offset + 2] << 8) | map.data[offset + 3]);
    }
    const bool pps = map.size > offset && (map.data[offset] & 0x1f) == 8;
    gst_buffer_unmap(buffer, &map);
    return pps ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
}

void LoopbackVideoSource::stop()
{
    if (_pipeline) {
        gst_element_set_state(_pipeline, GST_STATE_NULL);
        gst_object_unref(_pipeline);
        _pipeline = nullptr;
    }
}

LoopbackRtspServer::LoopbackRtspServer(const QString &user, const QString &password, quint16 port)
    : _user(user)
    , _password(password)
    , _port(port ? port : LoopbackVideoSource::freePort(true))
{
}

LoopbackRtspServer::~LoopbackRtspServer()
{
    stop();
}

QString LoopbackRtspServer::uri(bool withCredentials) const
{
    return uris(withCredentials).constFirst();
}

QStringList LoopbackRtspServer::uris(bool withCredentials) const
{
    const QString userInfo = withCredentials && !_user.isEmpty() ? _user + QLatin1Char(':') + _password + QLatin1Char('@')
                                                                 : QString();
    QStringList result;
    for (const QString &path : _mountPaths) {
        result.append(QStringLiteral("rtsp://") + userInfo + QStringLiteral("127.0.0.1:") + QString::number(_port) + path);
    }
    return result;
}

bool LoopbackRtspServer::start()
{
    if (_server) {
        return true;
    }
    _server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(_server, "127.0.0.1");
    gst_rtsp_server_set_service(_server, QByteArray::number(_port).constData());

    GstRTSPMediaFactory *factory = gst_rtsp_media_factory_new();
    const QByteArray launch = QByteArray("( ") + kPicture + kH264
                              + "valve name=gate drop=false ! rtph264pay name=pay0 pt=96 config-interval=-1 )";
    gst_rtsp_media_factory_set_launch(factory, launch.constData());
    gst_rtsp_media_factory_set_shared(factory, TRUE);
    g_signal_connect(factory, "media-configure", G_CALLBACK(+[](GstRTSPMediaFactory *, GstRTSPMedia *media, gpointer self) {
                         auto *server = static_cast<LoopbackRtspServer *>(self);
                         const std::lock_guard<std::mutex> lock(server->_mediaMutex);
                         if (server->_mediaElement) {
                             gst_object_unref(server->_mediaElement);
                         }
                         server->_mediaElement = gst_rtsp_media_get_element(media);
                         GstElement *gate = gst_bin_get_by_name(GST_BIN(server->_mediaElement), "gate");
                         if (gate) {
                             g_object_set(gate, "drop", server->_silent, nullptr);
                             gst_object_unref(gate);
                         }
                     }),
                     this);
    if (!_user.isEmpty()) {
        GstRTSPAuth *auth = gst_rtsp_auth_new();
        GstRTSPToken *token = gst_rtsp_token_new(GST_RTSP_TOKEN_MEDIA_FACTORY_ROLE, G_TYPE_STRING, "viewer", nullptr);
        gchar *basic = gst_rtsp_auth_make_basic(_user.toUtf8().constData(), _password.toUtf8().constData());
        gst_rtsp_auth_add_basic(auth, basic, token);
        g_free(basic);
        gst_rtsp_token_unref(token);
        gst_rtsp_server_set_auth(_server, auth);
        g_object_unref(auth);
        GstRTSPPermissions *permissions = gst_rtsp_permissions_new();
        gst_rtsp_permissions_add_role(permissions, "viewer", GST_RTSP_PERM_MEDIA_FACTORY_ACCESS, G_TYPE_BOOLEAN, TRUE,
                                      GST_RTSP_PERM_MEDIA_FACTORY_CONSTRUCT, G_TYPE_BOOLEAN, TRUE, nullptr);
        gst_rtsp_media_factory_set_permissions(factory, permissions);
        gst_rtsp_permissions_unref(permissions);
    }
    GstRTSPMountPoints *mounts = gst_rtsp_server_get_mount_points(_server);
    // Each mount owns a reference to the factory.
    for (qsizetype i = 1; i < _mountPaths.size(); ++i) {
        gst_rtsp_mount_points_add_factory(mounts, _mountPaths.at(i).toUtf8().constData(),
                                          GST_RTSP_MEDIA_FACTORY(g_object_ref(factory)));
    }
    gst_rtsp_mount_points_add_factory(mounts, _mountPaths.constFirst().toUtf8().constData(), factory);
    g_object_unref(mounts);

    GError *error = nullptr;
    _source = gst_rtsp_server_create_source(_server, nullptr, &error);
    if (!_source) {
        qWarning("LoopbackRtspServer: %s", error ? error->message : "no source");
        g_clear_error(&error);
        g_object_unref(_server);
        _server = nullptr;
        return false;
    }
    _context = g_main_context_new();
    _loop = g_main_loop_new(_context, FALSE);
    g_source_attach(_source, _context);
    _thread = std::thread([loop = _loop] { g_main_loop_run(loop); });
    return true;
}

void LoopbackRtspServer::stop()
{
    if (!_server) {
        return;
    }
    g_source_destroy(_source);
    g_source_unref(_source);
    _source = nullptr;
    gst_rtsp_server_client_filter(
        _server, [](GstRTSPServer *, GstRTSPClient *, gpointer) { return GST_RTSP_FILTER_REMOVE; }, nullptr);
    g_main_loop_quit(_loop);
    _thread.join();
    g_main_loop_unref(_loop);
    g_main_context_unref(_context);
    _loop = nullptr;
    _context = nullptr;
    g_object_unref(_server);
    _server = nullptr;
    const std::lock_guard<std::mutex> lock(_mediaMutex);
    if (_mediaElement) {
        gst_object_unref(std::exchange(_mediaElement, nullptr));
    }
}

void LoopbackRtspServer::setSilent(bool silent)
{
    const std::lock_guard<std::mutex> lock(_mediaMutex);
    _silent = silent;
    GstElement *gate = _mediaElement ? gst_bin_get_by_name(GST_BIN(_mediaElement), "gate") : nullptr;
    if (gate) {
        g_object_set(gate, "drop", silent, nullptr);
        gst_object_unref(gate);
    }
}

RecordingReadBack readRecording(const QString &path)
{
    RecordingReadBack result;
    GstElement *pipeline = gst_pipeline_new(nullptr);
    GstElement *source = gst_element_factory_make("filesrc", nullptr);
    GstElement *parse = gst_element_factory_make("parsebin", nullptr);
    GstElement *sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(source, "location", path.toLocal8Bit().constData(), nullptr);
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, parse, sink, nullptr);
    gst_element_link(source, parse);
    g_signal_connect(parse, "pad-added", G_CALLBACK(+[](GstElement *, GstPad *pad, gpointer data) {
                         GstPad *sinkPad = gst_element_get_static_pad(GST_ELEMENT(data), "sink");
                         if (!gst_pad_is_linked(sinkPad)) {
                             gst_pad_link(pad, sinkPad);
                         }
                         gst_object_unref(sinkPad);
                     }),
                     sink);

    struct Tally
    {
        RecordingReadBack *result;
        GstClockTime first = GST_CLOCK_TIME_NONE;
        GstClockTime last = 0;
    } tally{&result};
    GstPad *sinkPad = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(
        sinkPad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad *, GstPadProbeInfo *info, gpointer data) {
            auto *t = static_cast<Tally *>(data);
            GstBuffer *buffer = gst_pad_probe_info_get_buffer(info);
            if (t->result->frames++ == 0) {
                t->result->firstFrameIsKey = !GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT);
            }
            if (GST_BUFFER_PTS_IS_VALID(buffer)) {
                const GstClockTime pts = GST_BUFFER_PTS(buffer);
                const GstClockTime end = pts + (GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : 0);
                t->first = t->first == GST_CLOCK_TIME_NONE ? pts : std::min(t->first, pts);
                t->last = std::max(t->last, end);
            }
            return GST_PAD_PROBE_OK;
        },
        &tally, nullptr);
    gst_object_unref(sinkPad);

    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(pipeline);
    GstMessage *message = gst_bus_timed_pop_filtered(bus, 20 * GST_SECOND,
                                                     GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    result.readable = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message) {
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    if (tally.first != GST_CLOCK_TIME_NONE) {
        result.durationMs = qint64((tally.last - tally.first) / GST_MSECOND);
    }
    return result;
}
