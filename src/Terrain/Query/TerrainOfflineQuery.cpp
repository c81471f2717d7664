#include "TerrainOfflineQuery.h"

#include "TerrainTileManager.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(TerrainQueryInterfaceLog)

TerrainOfflineQuery::TerrainOfflineQuery(QObject *parent)
    : TerrainQueryInterface(parent)
{
    qCDebug(TerrainQueryInterfaceLog) << this;
}

TerrainOfflineQuery::~TerrainOfflineQuery()
{
    qCDebug(TerrainQueryInterfaceLog) << this;
}

void TerrainOfflineQuery::requestCoordinateHeights(const QList<QGeoCoordinate> &coordinates)
{
    if (coordinates.isEmpty()) {
        return;
    }
    _queryKind = Coordinates;
    TerrainTileManager::instance()->addCoordinateQuery(this, coordinates);
}

void TerrainOfflineQuery::requestPathHeights(const QGeoCoordinate &fromCoord, const QGeoCoordinate &toCoord)
{
    _queryKind = Path;
    TerrainTileManager::instance()->addPathQuery(this, fromCoord, toCoord);
}

void TerrainOfflineQuery::requestCarpetHeights(const QGeoCoordinate &southWest, const QGeoCoordinate &northEast,
                                               bool minMaxOnly)
{
    _queryKind = Carpet;
    TerrainTileManager::instance()->addCarpetQuery(this, southWest, northEast, minMaxOnly);
}

#include "moc_TerrainOfflineQuery.cpp"
