#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

#include "TerrainPathHeightInfo.h"

class TerrainPathQuery;

// A one-shot height profile along a polyline, asked segment by segment, one after the
// other; answers with one record per segment, or failure at the first failed segment.
class TerrainPolyPathQuery : public QObject
{
    Q_OBJECT

public:
    explicit TerrainPolyPathQuery(bool autoDelete, QObject *parent = nullptr);
    ~TerrainPolyPathQuery() override;

    void requestData(const QList<QGeoCoordinate> &polyPath);

signals:
    void terrainDataReceived(bool success, QList<TerrainPathHeightInfo> rgPathHeightInfo);

private slots:
    void _terrainDataReceived(bool success, TerrainPathHeightInfo pathHeightInfo);

private:
    void _requestNextSegment();
    void _finish(bool success, const QList<TerrainPathHeightInfo> &profile);

    bool _autoDelete = false;
    int _curIndex = 0;
    QList<QGeoCoordinate> _points;
    QList<TerrainPathHeightInfo> _profile;
    TerrainPathQuery *_pathQuery = nullptr;
    // A segment's answer that comes inside its own request asks for the next segment
    // through this flag, so the chain runs as a loop rather than one nested call per segment.
    bool _requesting = false;
    bool _nextSegmentWanted = false;
};
