#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QMetaType>

// The address of one map tile, as Qt's tile address type would hold it: the provider's map
// id, column, row, zoom and the map's version.
struct ZVRTileAddress
{
    int mapId = 0;
    int x = 0;
    int y = 0;
    int zoom = 0;
    int version = -1;

    friend bool operator==(const ZVRTileAddress &a, const ZVRTileAddress &b)
    {
        return a.mapId == b.mapId && a.x == b.x && a.y == b.y && a.zoom == b.zoom && a.version == b.version;
    }
    friend bool operator!=(const ZVRTileAddress &a, const ZVRTileAddress &b) { return !(a == b); }
};

inline size_t qHash(const ZVRTileAddress &tile, size_t seed = 0) noexcept
{
    return qHashMulti(seed, tile.mapId, tile.x, tile.y, tile.zoom, tile.version);
}

Q_DECLARE_METATYPE(ZVRTileAddress)
