#pragma once

#include "TerrainQueryInterface.h"

// Hands its requests to the process-wide tile manager, which answers through this
// object's signals, at once from held tiles or once a missing tile has arrived.
class TerrainOfflineQuery : public TerrainQueryInterface
{
    Q_OBJECT

public:
    explicit TerrainOfflineQuery(QObject *parent = nullptr);
    ~TerrainOfflineQuery() override;

    void requestCoordinateHeights(const QList<QGeoCoordinate> &coordinates) override;
    void requestPathHeights(const QGeoCoordinate &fromCoord, const QGeoCoordinate &toCoord) override;
    void requestCarpetHeights(const QGeoCoordinate &southWest, const QGeoCoordinate &northEast,
                              bool minMaxOnly) override;
};
