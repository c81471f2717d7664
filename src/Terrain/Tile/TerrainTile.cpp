#include "TerrainTile.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

ZVR_LOGGING_CATEGORY(TerrainTileLog, "Terrain.terraintile")

namespace {

template<typename T>
T readLE(const char *data, int offset)
{
    T value;
    std::memcpy(&value, data + offset, sizeof(T));
    return qFromLittleEndian(value);
}

template<typename T>
void writeLE(QByteArray &bytes, int offset, T value)
{
    value = qToLittleEndian(value);
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

} // namespace

TerrainTile::TerrainTile(const QByteArray &data)
{
    qCDebug(TerrainTileLog) << this;

    if (data.size() < kHeaderSize) {
        qCWarning(TerrainTileLog) << "Terrain tile binary data too small for TileInfo_t header";
        return;
    }
    const char *raw = data.constData();
    _tileInfo.swLat = readLE<double>(raw, 0);
    _tileInfo.swLon = readLE<double>(raw, 8);
    _tileInfo.neLat = readLE<double>(raw, 16);
    _tileInfo.neLon = readLE<double>(raw, 24);
    _tileInfo.minElevation = readLE<int16_t>(raw, 32);
    _tileInfo.maxElevation = readLE<int16_t>(raw, 34);
    _tileInfo.avgElevation = readLE<double>(raw, 36);
    _tileInfo.gridSizeLat = readLE<int16_t>(raw, 44);
    _tileInfo.gridSizeLon = readLE<int16_t>(raw, 46);

    const int rows = _tileInfo.gridSizeLat;
    const int columns = _tileInfo.gridSizeLon;
    if (rows < 1 || columns < 1) {
        qCWarning(TerrainTileLog) << "Invalid grid dimensions:" << rows << columns;
        return;
    }
    if (rows > kMaxGridSize || columns > kMaxGridSize) {
        qCWarning(TerrainTileLog) << "Grid dimensions exceed safety limits:" << rows << columns;
        return;
    }
    if (data.size() < kHeaderSize + 2LL * rows * columns) {
        qCWarning(TerrainTileLog) << "Terrain tile binary data too small for tile data";
        return;
    }
    // A NaN corner would pass the comparisons below, and a zero extent gives a zero cell
    // size that no coordinate can be found in: both make a tile that answers nothing.
    const bool cornersFinite = std::isfinite(_tileInfo.swLat) && std::isfinite(_tileInfo.swLon)
                               && std::isfinite(_tileInfo.neLat) && std::isfinite(_tileInfo.neLon);
    if (!cornersFinite || _tileInfo.neLon <= _tileInfo.swLon || (_tileInfo.neLat - _tileInfo.swLat) <= 0) {
        qCWarning(TerrainTileLog) << "Tile extent is infeasible";
        return;
    }

    _cellSizeLat = (_tileInfo.neLat - _tileInfo.swLat) / rows;
    _cellSizeLon = (_tileInfo.neLon - _tileInfo.swLon) / columns;

    qCDebug(TerrainTileLog) << "TileInfo: south west:" << _tileInfo.swLat << _tileInfo.swLon;
    qCDebug(TerrainTileLog) << "TileInfo: north east:" << _tileInfo.neLat << _tileInfo.neLon;
    qCDebug(TerrainTileLog) << "TileInfo: dimensions:" << rows << "by" << columns;
    qCDebug(TerrainTileLog) << "TileInfo: min, max, avg:" << _tileInfo.minElevation << _tileInfo.maxElevation
                            << _tileInfo.avgElevation;
    qCDebug(TerrainTileLog) << "TileInfo: cell size:" << _cellSizeLat << _cellSizeLon;

    _elevationData.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QList<int16_t> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            row.append(readLE<int16_t>(raw, kHeaderSize + 2 * (r * columns + c)));
        }
        _elevationData.append(row);
    }
    _isValid = true;
}

TerrainTile::~TerrainTile()
{
    qCDebug(TerrainTileLog) << this;
}

double TerrainTile::elevation(const QGeoCoordinate &coordinate) const
{
    if (!_isValid) {
        qCWarning(TerrainTileLog) << "Request for elevation, but tile is invalid.";
        return std::numeric_limits<double>::quiet_NaN();
    }

    double latIndexD = std::floor((coordinate.latitude() - _tileInfo.swLat) / _cellSizeLat);
    double lonIndexD = std::floor((coordinate.longitude() - _tileInfo.swLon) / _cellSizeLon);
    // The elevation grid's own floor puts a coordinate on (or a rounding error short of)
    // the north or east edge into this tile, so the edge itself reads the last row or column.
    if (latIndexD == _tileInfo.gridSizeLat && coordinate.latitude() - _tileInfo.neLat <= kEdgeToleranceDegrees) {
        latIndexD = _tileInfo.gridSizeLat - 1;
    }
    if (lonIndexD == _tileInfo.gridSizeLon && coordinate.longitude() - _tileInfo.neLon <= kEdgeToleranceDegrees) {
        lonIndexD = _tileInfo.gridSizeLon - 1;
    }
    // A zero cell size or a NaN coordinate gives a non-finite index: outside the tile.
    if (!std::isfinite(latIndexD) || !std::isfinite(lonIndexD) || latIndexD < 0 || lonIndexD < 0
        || latIndexD >= _tileInfo.gridSizeLat || lonIndexD >= _tileInfo.gridSizeLon) {
        qCWarning(TerrainTileLog) << "Internal error: coordinate" << coordinate << "outside tile bounds";
        return std::numeric_limits<double>::quiet_NaN();
    }
    const int latIndex = static_cast<int>(latIndexD);
    const int lonIndex = static_cast<int>(lonIndexD);
    if (latIndex >= _elevationData.size() || lonIndex >= _elevationData[latIndex].size()) {
        qCWarning(TerrainTileLog) << "Internal error: _elevationData size inconsistent _tileInfo << coordinate"
                                  << coordinate << "\n\t_tileInfo.gridSizeLat:" << _tileInfo.gridSizeLat
                                  << "_tileInfo.gridSizeLon:" << _tileInfo.gridSizeLon
                                  << "\n\t_data.size():" << _elevationData.size()
                                  << "_elevationData[latIndex].size():" << _elevationData[latIndex].size();
        return std::numeric_limits<double>::quiet_NaN();
    }

    const int16_t height = _elevationData[latIndex][lonIndex];
    if (height < _tileInfo.minElevation) {
        qCWarning(TerrainTileLog) << "Warning: elevation read is below min elevation in tile:" << height << "<"
                                  << _tileInfo.minElevation;
    } else if (height > _tileInfo.maxElevation) {
        qCWarning(TerrainTileLog) << "Warning: elevation read is above max elevation in tile:" << height << ">"
                                  << _tileInfo.maxElevation;
    }
    qCDebug(TerrainTileLog) << "latIndex, lonIndex:" << latIndex << lonIndex << "elevation:" << height;
    return static_cast<double>(height);
}

QByteArray TerrainTile::serialize(const TileInfo_t &info, const QList<QList<int16_t>> &rows)
{
    const int columns = rows.isEmpty() ? 0 : rows.first().size();
    QByteArray bytes(kHeaderSize + 2 * rows.size() * columns, '\0');
    writeLE<double>(bytes, 0, info.swLat);
    writeLE<double>(bytes, 8, info.swLon);
    writeLE<double>(bytes, 16, info.neLat);
    writeLE<double>(bytes, 24, info.neLon);
    writeLE<int16_t>(bytes, 32, info.minElevation);
    writeLE<int16_t>(bytes, 34, info.maxElevation);
    writeLE<double>(bytes, 36, info.avgElevation);
    writeLE<int16_t>(bytes, 44, info.gridSizeLat);
    writeLE<int16_t>(bytes, 46, info.gridSizeLon);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns && c < rows[r].size(); ++c) {
            writeLE<int16_t>(bytes, kHeaderSize + 2 * (r * columns + c), rows[r][c]);
        }
    }
    return bytes;
}
