#pragma once

#include "TerrainTile.h"
#include "TerrainTileManager.h"

#include <QtPositioning/QGeoCoordinate>

#include <cmath>
#include <functional>

// Puts an elevation tile into the process-wide terrain tile manager, as the elevation
// service would deliver it: the 0.01 degree cell that holds the coordinate, split into
// gridSize x gridSize cells whose heights come from heightAt(row, column).
namespace TerrainTestTiles {

inline QByteArray tileBytes(const QGeoCoordinate &inside, const std::function<int16_t(int, int)> &heightAt,
                            int gridSize = 100)
{
    const double cell = TerrainTileManager::kElevationCellDegrees;
    TerrainTile::TileInfo_t info;
    info.swLat = std::floor((inside.latitude() + 90.0) / cell) * cell - 90.0;
    info.swLon = std::floor((inside.longitude() + 180.0) / cell) * cell - 180.0;
    info.neLat = info.swLat + cell;
    info.neLon = info.swLon + cell;
    info.gridSizeLat = static_cast<int16_t>(gridSize);
    info.gridSizeLon = static_cast<int16_t>(gridSize);
    info.minElevation = -32768;
    info.maxElevation = 32767;
    QList<QList<int16_t>> rows;
    for (int r = 0; r < gridSize; ++r) {
        QList<int16_t> row;
        for (int c = 0; c < gridSize; ++c) {
            row.append(heightAt(r, c));
        }
        rows.append(row);
    }
    return TerrainTile::serialize(info, rows);
}

inline void holdTile(const QGeoCoordinate &inside, const std::function<int16_t(int, int)> &heightAt,
                     int gridSize = 100)
{
    TerrainTileManager::instance()->tileReceived(TerrainTileManager::tileKey(inside),
                                                 tileBytes(inside, heightAt, gridSize));
}

inline void holdFlatTile(const QGeoCoordinate &inside, int16_t height)
{
    holdTile(inside, [height](int, int) { return height; }, 4);
}

} // namespace TerrainTestTiles
