#pragma once

#include "MapProvider.h"

// A provider whose replies are elevation data, converted into terrain tiles, not drawn.
class ElevationProvider : public MapProvider
{
public:
    using MapProvider::MapProvider;

    bool servesElevation() const override { return true; }
    // The reply turned into the binary terrain tile layout; empty when it cannot be read.
    virtual QByteArray serialize(const QByteArray &reply) const = 0;
};

// Heights on a fixed grid of 0.01 degree cells, the same at every zoom level.
class CopernicusElevationProvider : public ElevationProvider
{
public:
    explicit CopernicusElevationProvider(const QString &mapName);

    int long2tileX(double lon, int z) const override;
    int lat2tileY(double lat, int z) const override;
    ZVRTileSet getTileCount(int zoom, double topleftLon, double topleftLat, double bottomRightLon,
                            double bottomRightLat) const override;
    QString _getURL(int x, int y, int zoom) const override;
    QByteArray serialize(const QByteArray &reply) const override;

    static constexpr double kTileSizeDegrees = 0.01;
};
