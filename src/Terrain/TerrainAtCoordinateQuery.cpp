#include "TerrainAtCoordinateQuery.h"

#include "TerrainOfflineQuery.h"
#include "TerrainTileManager.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(TerrainQueryLog, "Terrain.TerrainQuery")

TerrainAtCoordinateQuery::TerrainAtCoordinateQuery(bool autoDelete, QObject *parent)
    : QObject(parent)
    , _autoDelete(autoDelete)
    , _offlineQuery(new TerrainOfflineQuery(this))
{
    qCDebug(TerrainQueryLog) << this;
    connect(_offlineQuery, &TerrainQueryInterface::coordinateHeightsReceived, this,
            &TerrainAtCoordinateQuery::_coordinateHeights);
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
    // The tile manager may answer inside its call; callers rely on the answer coming later.
    QMetaObject::invokeMethod(
        _offlineQuery, [query = _offlineQuery, coordinates] { query->requestCoordinateHeights(coordinates); },
        Qt::QueuedConnection);
}

bool TerrainAtCoordinateQuery::getAltitudesForCoordinates(const QList<QGeoCoordinate> &coordinates,
                                                          QList<double> &altitudes, bool &error)
{
    return TerrainTileManager::instance()->getAltitudesForCoordinates(coordinates, altitudes, error);
}

void TerrainAtCoordinateQuery::_coordinateHeights(bool success, QList<double> heights)
{
    if (_answered) {
        return;
    }
    _answered = true;
    emit terrainDataReceived(success, success ? heights : QList<double>());
    if (_autoDelete) {
        deleteLater();
    }
}
