#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariantMap>
#include <QtNetwork/QNetworkInformation>

#include "ZVRLoggingCategory.h"
#include "ZVRTiledMappingEngine.h"

class QGeoFileTileCacheZVR;
class QGeoTileFetcherZVR;
class QNetworkAccessManager;

ZVR_DECLARE_LOGGING_CATEGORY(QGeoTiledMappingManagerEngineZVRLog)
ZVR_DECLARE_LOGGING_CATEGORY(QGeoTiledMapZVRLog)

// The geo-service error codes, numbered as Qt's.
enum class ZVRGeoServiceError { NoError = 0, NotSupportedError = 1, UnknownParameterError = 2, MissingRequiredParameterError = 3, ConnectionError = 4, LoaderError = 5 };

// The mapping engine of every map: each provider of the provider table is one map type,
// tiles come through the tile fetcher and stay in the tile cache.
class QGeoTiledMappingManagerEngineZVR : public ZVRTiledMappingEngine
{
    Q_OBJECT

public:
    QGeoTiledMappingManagerEngineZVR(const QVariantMap &parameters, ZVRGeoServiceError *error, QString *errorString,
                                     QNetworkAccessManager *networkManager, QObject *parent = nullptr);
    ~QGeoTiledMappingManagerEngineZVR() override;

    ZVRTiledMap *createMap() override;

    PrefetchStyle prefetchStyle() const { return _prefetchStyle; }
    QNetworkAccessManager *networkManager() const { return _networkManager; }
    QGeoFileTileCacheZVR *tileCache() const { return _tileCache; }
    QGeoTileFetcherZVR *tileFetcher() const { return _fetcher; }

    // Applies a reachability change to maps made afterwards. Unknown counts as online:
    // a host whose backend cannot tell must still prefetch.
    void setReachability(QNetworkInformation::Reachability reachability);

    // The camera capabilities of the engine and of every map type.
    static ZVRCameraCapabilities zvrCameraCapabilities();

private:
    QNetworkAccessManager *_networkManager = nullptr;
    QGeoFileTileCacheZVR *_tileCache = nullptr;
    QGeoTileFetcherZVR *_fetcher = nullptr;
    PrefetchStyle _prefetchStyle = PrefetchStyle::PrefetchTwoNeighbourLayers;
};

// A map of the engine; it adds nothing but its capabilities.
class QGeoTiledMapZVR : public ZVRTiledMap
{
    Q_OBJECT

public:
    QGeoTiledMapZVR(QGeoTiledMappingManagerEngineZVR *engine, QObject *parent = nullptr);
    ~QGeoTiledMapZVR() override;

    Capabilities capabilities() const override;
};
