#include "EsriMapProvider.h"

#include "AppSettings.h"

EsriMapProvider::EsriMapProvider(const QString &mapName, const QString &serviceName, quint32 averageSize,
                                 MapStyle mapStyle)
    : MapProvider(mapName, QString(), QString(), averageSize, mapStyle)
    , _serviceName(serviceName)
{
    _sendsToken = true;
}

QByteArray EsriMapProvider::getToken() const
{
    return _appSetting(&AppSettings::esriToken).toUtf8();
}

// HTTPS: the token travels in a header and must not cross the network in clear.
QString EsriMapProvider::_getURL(int x, int y, int zoom) const
{
    return QStringLiteral("https://server.arcgisonline.com/ArcGIS/rest/services/%1/MapServer/tile/%2/%3/%4")
        .arg(_serviceName, QString::number(zoom), QString::number(y), QString::number(x));
}
