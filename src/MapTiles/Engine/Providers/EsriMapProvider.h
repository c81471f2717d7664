#pragma once

#include "MapProvider.h"

class EsriMapProvider : public MapProvider
{
public:
    EsriMapProvider(const QString &mapName, const QString &serviceName, quint32 averageSize, MapStyle mapStyle);

    QByteArray getToken() const override;
    QString _getURL(int x, int y, int zoom) const override;

private:
    const QString _serviceName;
};
