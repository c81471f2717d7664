// Tile bodies from a tile server or the tile cache, as the tile reply decodes them: an
// image comes out no larger than the reply allows, or a reason, and nothing crashes.
#include "FuzzEnvironment.h"
#include "QGeoTiledMapReplyZVR.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "TileDecode");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString reason;
    const QImage image = QGeoTiledMapReplyZVR::decodeTile(FuzzEnvironment::bytes(data, size), &reason);
    if (image.isNull() == reason.isEmpty()) {
        abort();
    }
    if (image.width() > QGeoTiledMapReplyZVR::kMaxTileSide || image.height() > QGeoTiledMapReplyZVR::kMaxTileSide) {
        abort();
    }
    return 0;
}
