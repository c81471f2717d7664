#include "ZVRTileMemoryCache.h"

ZVRTileMemoryCache::ZVRTileMemoryCache(qsizetype maxBytes)
    : _images(maxBytes)
{
}

bool ZVRTileMemoryCache::insert(const ZVRTileAddress &tile, const QImage &image)
{
    if (image.isNull() || image.sizeInBytes() > _images.maxCost()) {
        _images.remove(tile);
        return false;
    }
    return _images.insert(tile, new QImage(image), image.sizeInBytes());
}

QImage ZVRTileMemoryCache::image(const ZVRTileAddress &tile) const
{
    const QImage *image = _images.object(tile);
    return image ? *image : QImage();
}
