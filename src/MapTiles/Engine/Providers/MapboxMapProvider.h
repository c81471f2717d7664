#pragma once

#include "MapProvider.h"

class MapboxMapProvider : public MapProvider
{
public:
    MapboxMapProvider(const QString &mapName, const QString &styleId, quint32 averageSize, MapStyle mapStyle);

    QString _getURL(int x, int y, int zoom) const override;

private:
    const QString _styleId;
};
