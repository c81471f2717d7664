#pragma once

#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

#include "TerrainPathHeightInfo.h"

class TerrainOfflineQuery;

// A one-shot height profile between two coordinates. The answer may come inside
// requestData when the tiles are held.
class TerrainPathQuery : public QObject
{
    Q_OBJECT

public:
    using PathHeightInfo_t = TerrainPathHeightInfo;

    explicit TerrainPathQuery(bool autoDelete, QObject *parent = nullptr);
    ~TerrainPathQuery() override;

    void requestData(const QGeoCoordinate &fromCoord, const QGeoCoordinate &toCoord);

signals:
    void terrainDataReceived(bool success, TerrainPathHeightInfo pathHeightInfo);

private slots:
    void _pathHeights(bool success, double distanceBetween, double finalDistanceBetween, QList<double> heights);

private:
    bool _autoDelete = false;
    TerrainOfflineQuery *_offlineQuery = nullptr;
};
