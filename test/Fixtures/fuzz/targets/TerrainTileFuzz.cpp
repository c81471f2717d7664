// Terrain tile bytes from the tile cache or a download: the parse, and lookups across
// and around the tile, which must answer a height or NaN and never read past the grid.
#include "FuzzEnvironment.h"
#include "TerrainTile.h"

#include <QtPositioning/QGeoCoordinate>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "TerrainTile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TerrainTile tile(FuzzEnvironment::bytes(data, size));
    static const double points[][2] = {
        {47.0, 8.0}, {47.005, 8.005}, {47.01, 8.01}, {-90.0, -180.0}, {90.0, 180.0}, {0.0, 0.0}, {47.0100001, 8.0},
    };
    for (const auto &point : points) {
        const double height = tile.elevation(QGeoCoordinate(point[0], point[1]));
        if (!tile.isValid() && !std::isnan(height)) {
            abort();
        }
        if (!std::isnan(height) && (height != std::trunc(height) || height < -32768 || height > 32767)) {
            abort();
        }
    }
    return 0;
}
