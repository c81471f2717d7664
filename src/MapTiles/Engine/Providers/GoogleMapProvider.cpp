#include "GoogleMapProvider.h"

GoogleMapProvider::GoogleMapProvider(const QString &mapName, const QString &requestKey, const QString &versionCode,
                                     const QString &imageFormat, quint32 averageSize, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://www.google.com/maps/preview"), imageFormat, averageSize, mapStyle)
    , _requestKey(requestKey)
    , _versionCode(versionCode)
{
}

QString GoogleMapProvider::_getURL(int x, int y, int zoom) const
{
    static const QString galileo = QStringLiteral("Galileo");
    const QString sParam = galileo.left((3 * x + y) % 8);
    const QString sep = (y >= 10000 && y < 100000) ? QStringLiteral("&s=") : QString();
    return QStringLiteral("http://mt%1.google.com/vt/%2=%3&hl=%4&x=%5%6&y=%7&z=%8&s=%9&scale=%10")
        .arg(QString::number(_getServerNum(x, y, 4)), _requestKey, _versionCode, _language, QString::number(x), sep,
             QString::number(y), QString::number(zoom), sParam, QStringLiteral("1"));
}
