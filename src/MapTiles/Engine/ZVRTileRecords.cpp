#include "ZVRTileRecords.h"

QString zvrTileHash(int typeHash, int x, int y, int zoom)
{
    return QString::asprintf("%010d%08d%08d%03d", typeHash, x, y, zoom);
}
