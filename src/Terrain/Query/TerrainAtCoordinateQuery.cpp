#include "TerrainAtCoordinateQuery.h"

#include "TerrainAtCoordinateBatchManager.h"
#include "TerrainTileManager.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(TerrainQueryLog, "Terrain.TerrainQuery")
ZVR_LOGGING_CATEGORY(TerrainQueryVerboseLog, "Terrain.TerrainQuery:verbose")

TerrainAtCoordinateQuery::TerrainAtCoordinateQuery(bool autoDelete, QObject *parent)
    : QObject(parent)
    , _autoDelete(autoDelete)
{
    qCDebug(TerrainQueryLog) << this;
}

TerrainAtCoordinateQuery::~TerrainAtCoordinateQuery()
{
    qCDebug(TerrainQueryLog) << this;
}

void TerrainAtCoordinateQuery::requestData(const QList<QGeoCoordinate> &coordinates)
{
    if (coordinates.isEmpty()) {
        return;
    }
    TerrainAtCoordinateBatchManager::instance()->addQuery(this, coordinates);
}

bool TerrainAtCoordinateQuery::getAltitudesForCoordinates(const QList<QGeoCoordinate> &coordinates,
                                                          QList<double> &altitudes, bool &error)
{
    return TerrainTileManager::instance()->getAltitudesForCoordinates(coordinates, altitudes, error);
}

void TerrainAtCoordinateQuery::signalTerrainData(bool success, const QList<double> &heights)
{
    emit terrainDataReceived(success, heights);
    if (_autoDelete) {
        deleteLater();
    }
}

#include "moc_TerrainAtCoordinateQuery.cpp"
