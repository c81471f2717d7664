#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtPositioning/QGeoCoordinate>

// The ground heights of one small rectangle as a grid of 16-bit heights, parsed from
// the binary tile layout (little-endian, packed 48-byte header, then row-major grid
// from the south-west corner). Never changes after construction.
class TerrainTile
{
public:
    // Packed on the wire; read field by field, never by casting.
    struct TileInfo_t {
        double swLat = 0;
        double swLon = 0;
        double neLat = 0;
        double neLon = 0;
        int16_t minElevation = 0;
        int16_t maxElevation = 0;
        double avgElevation = 0;
        int16_t gridSizeLat = 0;
        int16_t gridSizeLon = 0;
    };

    explicit TerrainTile(const QByteArray &data);
    virtual ~TerrainTile();

    bool isValid() const { return _isValid; }
    // Height of the cell that holds the coordinate, NaN when there is none.
    double elevation(const QGeoCoordinate &coordinate) const;

    static constexpr int kHeaderSize = 48;
    static constexpr int kMaxGridSize = 10000;
    // How far past the north or east edge a coordinate still reads the edge cell.
    static constexpr double kEdgeToleranceDegrees = 1e-9;

    // Writes a tile in the layout; for producers of tiles and for tests.
    static QByteArray serialize(const TileInfo_t &info, const QList<QList<int16_t>> &rows);

private:
    TileInfo_t _tileInfo;
    QList<QList<int16_t>> _elevationData;
    double _cellSizeLat = 0;
    double _cellSizeLon = 0;
    bool _isValid = false;
};
