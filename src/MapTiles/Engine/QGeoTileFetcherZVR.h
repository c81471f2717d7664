#pragma once

#include <QtCore/QVariantMap>
#include <QtNetwork/QNetworkRequest>

#include "ZVRLoggingCategory.h"
#include "ZVRTileFetcher.h"

class QNetworkAccessManager;

ZVR_DECLARE_LOGGING_CATEGORY(QGeoTileFetcherZVRLog)

// The maps' tile fetcher: each tile a map asks for becomes a reply that tries the tile
// cache and then the provider's server.
class QGeoTileFetcherZVR : public ZVRTileFetcher
{
    Q_OBJECT

public:
    static constexpr int kTransferTimeoutMs = 10000;

    // The network manager is borrowed; without one nothing is fetched.
    QGeoTileFetcherZVR(QNetworkAccessManager *networkManager, const QVariantMap &parameters,
                       QObject *parent = nullptr);
    ~QGeoTileFetcherZVR() override;

    // The request of one tile; an empty, invalid URL when no provider has that map id
    // or the provider cannot serve the tile.
    static QNetworkRequest getNetworkRequest(int mapId, int x, int y, int zoom);

protected:
    void timerEvent(QTimerEvent *event) override;
    bool initialized() const override;
    bool fetchingEnabled() const override;
    ZVRTiledMapReply *getTileImage(const ZVRTileAddress &address) override;
    void handleReply(ZVRTiledMapReply *reply, const ZVRTileAddress &address) override;

private:
    QNetworkAccessManager *_networkManager = nullptr;
};
