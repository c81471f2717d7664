#pragma once

#include "MapProvider.h"

class GoogleMapProvider : public MapProvider
{
public:
    GoogleMapProvider(const QString &mapName, const QString &requestKey, const QString &versionCode,
                      const QString &imageFormat, quint32 averageSize, MapStyle mapStyle);

    QString _getURL(int x, int y, int zoom) const override;

private:
    const QString _requestKey;
    const QString _versionCode;
};
