#include "TerrainPathQuery.h"

#include "TerrainOfflineQuery.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(TerrainQueryLog)

TerrainPathQuery::TerrainPathQuery(bool autoDelete, QObject *parent)
    : QObject(parent)
    , _autoDelete(autoDelete)
    , _offlineQuery(new TerrainOfflineQuery(this))
{
    qCDebug(TerrainQueryLog) << this;
    qRegisterMetaType<TerrainPathHeightInfo>();
    qRegisterMetaType<QList<TerrainPathHeightInfo>>();
    connect(_offlineQuery, &TerrainQueryInterface::pathHeightsReceived, this, &TerrainPathQuery::_pathHeights);
}

TerrainPathQuery::~TerrainPathQuery()
{
    qCDebug(TerrainQueryLog) << this;
}

void TerrainPathQuery::requestData(const QGeoCoordinate &fromCoord, const QGeoCoordinate &toCoord)
{
    _offlineQuery->requestPathHeights(fromCoord, toCoord);
}

void TerrainPathQuery::_pathHeights(bool success, double distanceBetween, double finalDistanceBetween,
                                    QList<double> heights)
{
    TerrainPathHeightInfo info;
    info.distanceBetween = distanceBetween;
    info.finalDistanceBetween = finalDistanceBetween;
    info.heights = heights;
    emit terrainDataReceived(success, info);
    if (_autoDelete) {
        deleteLater();
    }
}

#include "moc_TerrainPathQuery.cpp"
