// The elevation service's reply (JSON, maybe compressed): what the conversion writes
// must be a tile that parses, or nothing.
#include "FuzzEnvironment.h"
#include "TerrainTile.h"
#include "TerrainTileCopernicus.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "TerrainTileCopernicus");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray tileBytes = TerrainTileCopernicus::serializeFromData(FuzzEnvironment::bytes(data, size));
    if (tileBytes.isEmpty()) {
        return 0;
    }
    if (tileBytes.size() < TerrainTile::kHeaderSize) {
        abort();
    }
    const TerrainTile tile(tileBytes);
    (void)tile.elevation(QGeoCoordinate(47.005, 8.005));
    return 0;
}
