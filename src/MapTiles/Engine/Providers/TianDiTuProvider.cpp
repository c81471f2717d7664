#include "TianDiTuProvider.h"

#include "AppSettings.h"

TianDiTuProvider::TianDiTuProvider(const QString &mapName, const QString &layerCode, const QString &imageFormat,
                                   quint32 averageSize, MapStyle mapStyle)
    : MapProvider(mapName, QStringLiteral("https://www.tianditu.gov.cn/"), imageFormat, averageSize, mapStyle)
    , _layerCode(layerCode)
{
    _sendsToken = true;
}

QString TianDiTuProvider::_getURL(int x, int y, int zoom) const
{
    const QString token = _appSetting(&AppSettings::tiandituToken);
    if (token.isEmpty()) {
        return QString();
    }
    return QStringLiteral("https://t%1.tianditu.gov.cn/DataServer?tk=%2&T=%3&x=%4&y=%5&l=%6")
        .arg(QString::number(_getServerNum(x, y, 8)), token, _layerCode, QString::number(x), QString::number(y),
             QString::number(zoom));
}
