#include "MapProvider.h"

#include "AppSettings.h"
#include "SettingsManager.h"

#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtCore/QtMath>

#include <cmath>

namespace {

// The registry builds every provider once at start-up, so this order fixes the map ids.
int s_nextMapId = 1;

QString uiLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty()) {
        return QStringLiteral("en");
    }
    QString language = languages.first();
    language.replace(QLatin1Char('_'), QLatin1Char('-'));
    return language;
}

} // namespace

int MapProvider::nextMapId()
{
    return s_nextMapId;
}

MapProvider::MapProvider(const QString &mapName, const QString &referrer, const QString &imageFormat,
                         quint32 averageSize, MapStyle mapStyle)
    : _mapName(mapName)
    , _referrer(referrer)
    , _imageFormat(imageFormat)
    , _averageSize(averageSize)
    , _mapStyle(mapStyle)
    , _language(uiLanguage())
    , _mapId(s_nextMapId++)
{
}

MapProvider::~MapProvider() = default;

int MapProvider::long2tileX(double lon, int z) const
{
    return static_cast<int>(std::floor((lon + 180.0) / 360.0 * std::pow(2.0, z)));
}

int MapProvider::lat2tileY(double lat, int z) const
{
    const double r = qDegreesToRadians(lat);
    return static_cast<int>(std::floor(std::pow(2.0, z) * (1.0 - std::log(std::tan(r) + 1.0 / std::cos(r)) / M_PI) * 0.5));
}

double MapProvider::tileX2long(int x, int z) const
{
    return x / std::pow(2.0, z) * 360.0 - 180.0;
}

double MapProvider::tileY2lat(int y, int z) const
{
    const double n = M_PI - 2.0 * M_PI * y / std::pow(2.0, z);
    return qRadiansToDegrees(std::atan(std::sinh(n)));
}

ZVRTileSet MapProvider::getTileCount(int zoom, double topleftLon, double topleftLat, double bottomRightLon,
                                     double bottomRightLat) const
{
    ZVRTileSet set;
    set.tileX0 = long2tileX(topleftLon, zoom);
    set.tileY0 = lat2tileY(topleftLat, zoom);
    set.tileX1 = long2tileX(bottomRightLon, zoom);
    set.tileY1 = lat2tileY(bottomRightLat, zoom);
    set.tileCount = (static_cast<qint64>(set.tileX1) - set.tileX0 + 1) * (static_cast<qint64>(set.tileY1) - set.tileY0 + 1);
    set.tileSize = set.tileCount * _averageSize;
    return set;
}

QString MapProvider::getImageFormat(QByteArrayView image) const
{
    if (image.size() <= 2) {
        return QString();
    }
    static constexpr char pngSignature[] = "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A";
    if (image.startsWith(QByteArrayView(pngSignature, 8))) {
        return QStringLiteral("png");
    }
    if (image.startsWith(QByteArrayView("\xFF\xD8\xFF", 3))) {
        return QStringLiteral("jpg");
    }
    if (image.startsWith(QByteArrayView("GIF8", 4))) {
        return QStringLiteral("gif");
    }
    return _imageFormat;
}

QString MapProvider::maskTokens(QString text)
{
    // Values this short would mask ordinary words of the text; no real token is that short.
    constexpr qsizetype kMinTokenLength = 4;
    for (auto fact : {&AppSettings::mapboxToken, &AppSettings::esriToken, &AppSettings::tiandituToken,
                      &AppSettings::vworldToken, &AppSettings::linzToken, &AppSettings::openaipToken}) {
        const QString token = _appSetting(fact);
        if (token.size() >= kMinTokenLength) {
            text.replace(token, QStringLiteral("***"));
            const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token));
            if (encoded != token) {
                text.replace(encoded, QStringLiteral("***"));
            }
        }
    }
    return text;
}

QString MapProvider::_appSetting(SettingsFact *(AppSettings::*fact)())
{
    AppSettings *settings = SettingsManager::instance()->appSettings();
    return settings ? (settings->*fact)()->rawValue().toString() : QString();
}
