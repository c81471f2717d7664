#include "BingMapProvider.h"

BingMapProvider::BingMapProvider(const QString &mapName, const QString &typeCode, const QString &imageFormat,
                                 quint32 averageSize, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://www.bing.com/maps/"), imageFormat, averageSize, mapStyle)
    , _typeCode(typeCode)
{
}

QString BingMapProvider::tileXYToQuadKey(int x, int y, int zoom)
{
    QString key;
    for (int i = zoom - 1; i >= 0; --i) {
        int digit = 0;
        if ((x >> i) & 1) {
            digit += 1;
        }
        if ((y >> i) & 1) {
            digit += 2;
        }
        key.append(QLatin1Char(static_cast<char>('0' + digit)));
    }
    return key;
}

QString BingMapProvider::_getURL(int x, int y, int zoom) const
{
    return QStringLiteral("http://ecn.t%1.tiles.virtualearth.net/tiles/%2%3.%4?g=%5&mkt=%6")
        .arg(QString::number(_getServerNum(x, y, 4)), _typeCode, tileXYToQuadKey(x, y, zoom), _imageFormat, QStringLiteral("2981"), _language);
}
