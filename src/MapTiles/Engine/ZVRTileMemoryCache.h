#pragma once

#include <QtCore/QCache>
#include <QtGui/QImage>

#include "ZVRTileAddress.h"

// Decoded tiles kept in memory, least recently used dropped first, each costing its
// image's size in bytes. Main thread only.
class ZVRTileMemoryCache
{
public:
    explicit ZVRTileMemoryCache(qsizetype maxBytes = 0);

    void setMaxBytes(qsizetype maxBytes) { _images.setMaxCost(maxBytes); }
    qsizetype maxBytes() const { return _images.maxCost(); }
    qsizetype totalBytes() const { return _images.totalCost(); }
    qsizetype count() const { return _images.count(); }

    // False, keeping nothing, for a null image or one larger than the whole cache.
    bool insert(const ZVRTileAddress &tile, const QImage &image);
    // A null image when the tile is not held.
    QImage image(const ZVRTileAddress &tile) const;
    bool contains(const ZVRTileAddress &tile) const { return _images.contains(tile); }
    void remove(const ZVRTileAddress &tile) { _images.remove(tile); }
    void clear() { _images.clear(); }

private:
    QCache<ZVRTileAddress, QImage> _images;
};
