#pragma once

#include <QtNetwork/QNetworkRequest>

// How one map or elevation tile is asked for over the network.
class QGeoTileFetcherZVR
{
public:
    static constexpr int kTransferTimeoutMs = 10000;

    // The request of one tile; an empty, invalid URL when no provider has that map id
    // or the provider cannot serve the tile.
    static QNetworkRequest getNetworkRequest(int mapId, int x, int y, int zoom);
};
