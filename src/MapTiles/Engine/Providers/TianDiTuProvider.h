#pragma once

#include "MapProvider.h"

class TianDiTuProvider : public MapProvider
{
public:
    TianDiTuProvider(const QString &mapName, const QString &layerCode, const QString &imageFormat, quint32 averageSize,
                     MapStyle mapStyle);

    QString _getURL(int x, int y, int zoom) const override;

private:
    const QString _layerCode;
};
