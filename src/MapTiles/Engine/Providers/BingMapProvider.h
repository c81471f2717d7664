#pragma once

#include "MapProvider.h"

class BingMapProvider : public MapProvider
{
public:
    BingMapProvider(const QString &mapName, const QString &typeCode, const QString &imageFormat, quint32 averageSize,
                    MapStyle mapStyle);

    // The server answers a missing tile with a fixed placeholder image.
    bool hasNoTileImage() const override { return true; }
    QString _getURL(int x, int y, int zoom) const override;

    static QString tileXYToQuadKey(int x, int y, int zoom);

private:
    const QString _typeCode;
};
