#include "TerrainPolyPathQuery.h"

#include "TerrainPathQuery.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(TerrainQueryLog)

TerrainPolyPathQuery::TerrainPolyPathQuery(bool autoDelete, QObject *parent)
    : QObject(parent)
    , _autoDelete(autoDelete)
    , _pathQuery(new TerrainPathQuery(false, this))
{
    qCDebug(TerrainQueryLog) << this;
    qRegisterMetaType<TerrainPathHeightInfo>();
    qRegisterMetaType<QList<TerrainPathHeightInfo>>();
    connect(_pathQuery, &TerrainPathQuery::terrainDataReceived, this, &TerrainPolyPathQuery::_terrainDataReceived);
}

TerrainPolyPathQuery::~TerrainPolyPathQuery()
{
    qCDebug(TerrainQueryLog) << this;
}

void TerrainPolyPathQuery::requestData(const QList<QGeoCoordinate> &polyPath)
{
    qCDebug(TerrainQueryLog) << "count" << polyPath.size();
    if (polyPath.size() < 2) {
        qCWarning(TerrainQueryLog) << "polyPath requires at least 2 coordinates";
        _finish(false, _profile);
        return;
    }
    _points = polyPath;
    _curIndex = 0;
    _requestNextSegment();
}

void TerrainPolyPathQuery::_requestNextSegment()
{
    if (_requesting) {
        _nextSegmentWanted = true;
        return;
    }
    do {
        _nextSegmentWanted = false;
        _requesting = true;
        _pathQuery->requestData(_points[_curIndex], _points[_curIndex + 1]);
        _requesting = false;
    } while (_nextSegmentWanted);
}

void TerrainPolyPathQuery::_terrainDataReceived(bool success, TerrainPathHeightInfo pathHeightInfo)
{
    qCDebug(TerrainQueryLog) << "success:_curIndex" << success << _curIndex;
    if (!success) {
        _profile.clear();
        _finish(false, {});
        return;
    }
    _profile.append(pathHeightInfo);
    ++_curIndex;
    if (_curIndex < _points.size() - 1) {
        _requestNextSegment();
        return;
    }
    qCDebug(TerrainQueryLog) << "complete";
    _finish(true, _profile);
}

void TerrainPolyPathQuery::_finish(bool success, const QList<TerrainPathHeightInfo> &profile)
{
    emit terrainDataReceived(success, profile);
    if (_autoDelete) {
        deleteLater();
    }
}

#include "moc_TerrainPolyPathQuery.cpp"
