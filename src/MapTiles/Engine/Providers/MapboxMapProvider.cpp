#include "MapboxMapProvider.h"

#include "AppSettings.h"

MapboxMapProvider::MapboxMapProvider(const QString &mapName, const QString &styleId, quint32 averageSize,
                                     MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://www.mapbox.com/"), QStringLiteral("jpg"), averageSize, mapStyle)
    , _styleId(styleId)
{
    _sendsToken = true;
}

QString MapboxMapProvider::_getURL(int x, int y, int zoom) const
{
    const QString token = _appSetting(&AppSettings::mapboxToken);
    if (token.isEmpty()) {
        return QString();
    }
    if (_styleId == QStringLiteral("mapbox.custom")) {
        return QStringLiteral("https://api.mapbox.com/styles/v1/%1/%2/tiles/256/%3/%4/%5?access_token=%6")
            .arg(_appSetting(&AppSettings::mapboxAccount), _appSetting(&AppSettings::mapboxStyle),
                 QString::number(zoom), QString::number(x), QString::number(y), token);
    }
    return QStringLiteral("https://api.mapbox.com/styles/v1/mapbox/%1/tiles/%2/%3/%4?access_token=%5")
        .arg(_styleId, QString::number(zoom), QString::number(x), QString::number(y), token);
}
