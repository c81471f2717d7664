#include "GenericMapProvider.h"

#include "AppSettings.h"

#include <QtCore/QRegularExpression>

#include <cmath>

namespace {

QString n(int value)
{
    return QString::number(value);
}

} // namespace

StatkartMapProvider::StatkartMapProvider(const QString &mapName, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://norgeskart.no/"), QStringLiteral("png"), 13652, mapStyle)
{
}

QString StatkartMapProvider::_getURL(int x, int y, int zoom) const
{
    return QStringLiteral("https://cache.kartverket.no/v1/wmts/1.0.0/topo/default/webmercator/%1/%2/%3.png")
        .arg(n(zoom), n(y), n(x));
}

SvalbardMapProvider::SvalbardMapProvider(const QString &mapName, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://geodata.npolar.no/"), QStringLiteral("png"), 13652, mapStyle)
{
}

QString SvalbardMapProvider::_getURL(int x, int y, int zoom) const
{
    return QStringLiteral("https://geodata.npolar.no/arcgis/rest/services/Basisdata/NP_Basiskart_Svalbard_WMTS_3857/"
                          "MapServer/WMTS/tile/1.0.0/Basisdata_NP_Basiskart_Svalbard_WMTS_3857/default/"
                          "default028mm/%1/%2/%3")
        .arg(n(zoom), n(y), n(x));
}

EniroMapProvider::EniroMapProvider(const QString &mapName, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://www.eniro.se/"), QStringLiteral("png"), 13652, mapStyle)
{
}

// TMS counts rows from the south.
QString EniroMapProvider::_getURL(int x, int y, int zoom) const
{
    const qint64 tmsRow = (qint64(1) << qBound(0, zoom, 62)) - 1 - y;
    return QStringLiteral("http://map.eniro.com/geowebcache/service/tms1.0.0/map/%1/%2/%3.%4")
        .arg(n(zoom), n(x), QString::number(tmsRow), _imageFormat);
}

MapQuestMapProvider::MapQuestMapProvider(const QString &mapName, const QString &imageFormat, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://mapquest.com"), imageFormat, 13652, mapStyle)
{
}

QString MapQuestMapProvider::_getURL(int x, int y, int zoom) const
{
    return QStringLiteral("http://otile%1.mqcdn.com/tiles/1.0.0/%2/%3/%4/%5.%6")
        .arg(n(_getServerNum(x, y, 4)), _mapName, n(zoom), n(x), n(y), _imageFormat);
}

VWorldMapProvider::VWorldMapProvider(const QString &mapName, const QString &imageFormat, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://www.vworld.kr/"), imageFormat, 13652, mapStyle)
{
    _sendsToken = true;
}

bool VWorldMapProvider::servesTile(int x, int y, int zoom)
{
    if (zoom < 5 || zoom > 19) {
        return false;
    }
    const double d = std::pow(2.0, zoom - 6);
    const int growth = 2 * zoom - 13;
    const int minX = static_cast<int>(53 * d);
    const int maxX = static_cast<int>(55 * d) + growth;
    const int minY = static_cast<int>(22 * d);
    const int maxY = static_cast<int>(26 * d) + growth;
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
}

// HTTPS: the token is part of the path.
QString VWorldMapProvider::_getURL(int x, int y, int zoom) const
{
    if (!servesTile(x, y, zoom)) {
        return QString();
    }
    return QStringLiteral("https://api.vworld.kr/req/wmts/1.0.0/%1/%2/%3/%4/%5.%6")
        .arg(_appSetting(&AppSettings::vworldToken), _mapName, n(zoom), n(y), n(x), _imageFormat);
}

CyberJapanMapProvider::CyberJapanMapProvider(const QString &mapName, const QString &imageFormat, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://maps.gsi.go.jp/"), imageFormat, 13652, mapStyle)
{
}

QString CyberJapanMapProvider::_getURL(int x, int y, int zoom) const
{
    return QStringLiteral("https://cyberjapandata.gsi.go.jp/xyz/%1/%2/%3/%4.%5")
        .arg(_mapName, n(zoom), n(x), n(y), _imageFormat);
}

LINZBasemapMapProvider::LINZBasemapMapProvider(const QString &mapName, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://basemaps.linz.govt.nz/"), QStringLiteral("png"), 13652, mapStyle)
{
    _sendsToken = true;
}

// No key is built in: the user's own key comes from the settings.
QString LINZBasemapMapProvider::_getURL(int x, int y, int zoom) const
{
    const QString token = _appSetting(&AppSettings::linzToken);
    if (token.isEmpty()) {
        return QString();
    }
    return QStringLiteral("https://basemaps.linz.govt.nz/v1/tiles/aerial/EPSG:3857/%1/%2/%3.%4?api=%5")
        .arg(n(zoom), n(x), n(y), _imageFormat, token);
}

OpenStreetMapProvider::OpenStreetMapProvider(const QString &mapName, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://www.openstreetmap.org/"), QStringLiteral("png"), 13652, mapStyle)
{
}

QString OpenStreetMapProvider::_getURL(int x, int y, int zoom) const
{
    return QStringLiteral("http://tile.openstreetmap.org/%1/%2/%3.png").arg(n(zoom), n(x), n(y));
}

OpenAIPMapProvider::OpenAIPMapProvider(const QString &mapName, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://www.openaip.net/"), QStringLiteral("png"), 13652, mapStyle)
{
    _sendsToken = true;
}

QString OpenAIPMapProvider::_getURL(int x, int y, int zoom) const
{
    QString url = QStringLiteral("https://api.tiles.openaip.net/api/data/openaip/%1/%2/%3.png").arg(n(zoom), n(x), n(y));
    const QString token = _appSetting(&AppSettings::openaipToken);
    if (!token.isEmpty()) {
        url += QStringLiteral("?apiKey=%1").arg(token);
    }
    return url;
}

CustomURLMapProvider::CustomURLMapProvider(const QString &mapName, MapStyle mapStyle)
    : MapProvider(mapName, QString(), QString(), 13652, mapStyle)
{
    // A user's template may hold a key of its own.
    _sendsToken = true;
}

QString CustomURLMapProvider::_getURL(int x, int y, int zoom) const
{
    static const QRegularExpression zoomPlaceholder(QStringLiteral("\\{(z|zoom)\\}"));
    QString url = _appSetting(&AppSettings::customURL);
    url.replace(QStringLiteral("{x}"), n(x));
    url.replace(QStringLiteral("{y}"), n(y));
    url.replace(zoomPlaceholder, n(zoom));
    return url;
}
