#include "ElevationMapProvider.h"

#include "FlightMapSettings.h"
#include "TerrainTileCopernicus.h"

#include <QtCore/QLocale>

#include <cmath>

CopernicusElevationProvider::CopernicusElevationProvider(const QString &mapName)
    : ElevationProvider(mapName, QString(), QStringLiteral("bin"), 2786, MapStyle::TerrainMap)
{
}

int CopernicusElevationProvider::long2tileX(double lon, int) const
{
    return static_cast<int>(std::floor((lon + 180.0) / kTileSizeDegrees));
}

int CopernicusElevationProvider::lat2tileY(double lat, int) const
{
    return static_cast<int>(std::floor((lat + 90.0) / kTileSizeDegrees));
}

ZVRTileSet CopernicusElevationProvider::getTileCount(int zoom, double topleftLon, double topleftLat,
                                                     double bottomRightLon, double bottomRightLat) const
{
    // Rows count northwards here, so the first row is the southern edge.
    ZVRTileSet set;
    set.tileX0 = long2tileX(topleftLon, zoom);
    set.tileY0 = lat2tileY(bottomRightLat, zoom);
    set.tileX1 = long2tileX(bottomRightLon, zoom);
    set.tileY1 = lat2tileY(topleftLat, zoom);
    set.tileCount = (static_cast<qint64>(set.tileX1) - set.tileX0 + 1) * (static_cast<qint64>(set.tileY1) - set.tileY0 + 1);
    set.tileSize = set.tileCount * _averageSize;
    return set;
}

QString CopernicusElevationProvider::_getURL(int x, int y, int) const
{
    const auto g = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    // Without a service only the path is formed: it stays hostless, so UrlFactory refuses it,
    // unless a test program's host override supplies the test server's address.
    const QUrl base = FlightMapSettings::elevationServiceBase();
    return base.toString(QUrl::FullyEncoded)
           + QStringLiteral("/api/v1/carpet?points=%1,%2,%3,%4")
                 .arg(g(y * kTileSizeDegrees - 90.0), g(x * kTileSizeDegrees - 180.0),
                      g((y + 1) * kTileSizeDegrees - 90.0), g((x + 1) * kTileSizeDegrees - 180.0));
}

QByteArray CopernicusElevationProvider::serialize(const QByteArray &reply) const
{
    return TerrainTileCopernicus::serializeFromData(reply);
}
