#include "VideoStreamAddress.h"

#include "GStreamer.h"
#include "LinkConfiguration.h"
#include "MerovoRedact.h"
#include "ZVRVideoStreamInfo.h"

#include <QtCore/QUrl>

QString VideoStreamAddress::fromSourceSpec(const VideoSourceSpec &spec)
{
    if (!spec.isValid()) {
        return {};
    }
    const QString &type = spec.type;
    if (type == QLatin1String("rtsp") || type == QLatin1String("whep")) {
        return spec.address;
    }
    if (type == QLatin1String("udp-h264")) {
        return QStringLiteral("udp://%1").arg(spec.address);
    }
    if (type == QLatin1String("udp-h265")) {
        return QStringLiteral("udp265://%1").arg(spec.address);
    }
    if (type == QLatin1String("tcp-mpeg")) {
        return QStringLiteral("tcp://%1").arg(spec.address);
    }
    if (type == QLatin1String("mpegts")) {
        return QStringLiteral("mpegts://%1").arg(spec.address);
    }
    if (type == QLatin1String("preset.3dr-solo")) {
        return QStringLiteral("udp://0.0.0.0:5600");
    }
    if (type == QLatin1String("preset.parrot-discovery")) {
        return QStringLiteral("udp://0.0.0.0:8888");
    }
    if (type == QLatin1String("preset.yuneec-mantis-g")) {
        return QStringLiteral("rtsp://192.168.42.1:554/live");
    }
    if (type == QLatin1String("preset.herelink-airunit")) {
        return QStringLiteral("rtsp://192.168.0.10:8554/H264Video");
    }
    if (type == QLatin1String("preset.herelink-hotspot")) {
        return QStringLiteral("rtsp://192.168.43.1:8554/fpv_stream");
    }
    return {};
}

QString VideoStreamAddress::normalize(const QString &text, const QString &scheme, bool allowBarePort)
{
    if (!text.contains(QLatin1String("://"))) {
        const qsizetype query = text.indexOf(QLatin1Char('?'));
        bool ok = false;
        const uint port = text.left(query < 0 ? text.size() : query).trimmed().toUInt(&ok, 10);
        if (allowBarePort && ok && port >= 1 && port <= 65535) {
            return QStringLiteral("0.0.0.0:%1%2").arg(port).arg(query < 0 ? QString() : text.mid(query));
        }
        return text;
    }
    const QUrl url(text.trimmed());
    const int port = url.port();
    if (!url.isValid() || url.scheme().compare(scheme, Qt::CaseInsensitive) != 0 || url.host().isEmpty()
        || !url.path().isEmpty() || !url.userInfo().isEmpty() || url.hasFragment() || port < 1 || port > 65535) {
        return {};
    }
    QString address = url.authority(QUrl::FullyEncoded);
    if (url.hasQuery()) {
        address += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    }
    return address;
}

QString VideoStreamAddress::fromStreamInfo(const ZVRVideoStreamInfo *info, VideoSourceSpec *spec)
{
    if (!info || info->uri().isEmpty()) {
        return {};
    }
    const QString uri = info->uri();
    VideoSourceSpec found;
    QString result;
    switch (info->type()) {
    case VIDEO_STREAM_TYPE_RTSP:
        found = { QStringLiteral("rtsp"), uri, QString() };
        result = uri;
        break;
    case VIDEO_STREAM_TYPE_RTPUDP: {
        const bool h265 = info->encoding() == VIDEO_STREAM_ENCODING_H265;
        found = { h265 ? QStringLiteral("udp-h265") : QStringLiteral("udp-h264"),
                  normalize(uri, h265 ? QStringLiteral("udp265") : QStringLiteral("udp"), true), QString() };
        break;
    }
    case VIDEO_STREAM_TYPE_TCP_MPEG:
        found = { QStringLiteral("tcp-mpeg"), normalize(uri, QStringLiteral("tcp"), false), QString() };
        break;
    case VIDEO_STREAM_TYPE_MPEG_TS:
        found = { QStringLiteral("mpegts"), normalize(uri, QStringLiteral("mpegts"), true), QString() };
        break;
    default:
        return {};
    }
    if (result.isEmpty()) {
        result = uri.contains(QLatin1String("://")) ? uri : fromSourceSpec(found);
    }
    if (!found.isValid()) {
        return {};
    }
    if (spec) {
        *spec = found;
    }
    return result;
}

bool VideoStreamAddress::isWhepScheme(const QString &scheme)
{
    for (const char *known : { "whep", "wheps", "http", "https" }) {
        if (scheme.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString VideoStreamAddress::toWhepUrl(const QString &text)
{
    QUrl url(text.trimmed());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        url.setScheme(QStringLiteral("wheps"));
    } else if (scheme == QLatin1String("http")) {
        url.setScheme(QStringLiteral("whep"));
    }
    return url.toString();
}

QString VideoStreamAddress::forLog(const QString &uri)
{
    return GStreamer::redactUri(MerovoRedact::sanitize(uri));
}
