#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <limits>

// The records passed between the tile cache database, its worker thread, the tasks and
// the tile consumers. Plain values: they carry data and defaults only.

// A tile-set id that names no set: in a tile record it stands for the default set.
inline constexpr quint64 ZVRNoTileSet = std::numeric_limits<quint64>::max();

// The only key by which tiles are found in the cache: the provider's type hash, x, y and
// zoom, each zero-padded ("%010d%08d%08d%03d"); 29 characters for non-negative values.
QString zvrTileHash(int typeHash, int x, int y, int zoom);

struct ZVRCacheTile
{
    quint64 tileSet = ZVRNoTileSet;
    QString hash;
    QByteArray image;   // encoded as received (or the serialised terrain tile)
    QString format;     // "png", "jpg", ...
    QString type;       // provider type name
};

// One entry of an offline set's download list.
struct ZVRTile
{
    int x = 0;
    int y = 0;
    int z = 0;
    quint64 tileSet = ZVRNoTileSet;
    QString hash;
    int type = -1;      // map id
};

// One row of the TileSets table, columns in table order.
struct TileSetRecord
{
    quint64 setID = 0;
    QString name;
    QString typeStr;
    double topleftLat = 0.0;
    double topleftLon = 0.0;
    double bottomRightLat = 0.0;
    double bottomRightLon = 0.0;
    int minZoom = 3;
    int maxZoom = 3;
    int type = -1;
    quint32 numTiles = 0;
    bool defaultSet = false;
    quint64 date = 0;   // seconds since the Unix epoch
};

Q_DECLARE_METATYPE(ZVRCacheTile)
Q_DECLARE_METATYPE(ZVRTile)
