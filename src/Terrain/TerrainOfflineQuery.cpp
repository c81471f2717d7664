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
