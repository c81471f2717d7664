#include "QGeoTiledMappingManagerEngineZVR.h"

#include "MapProvider.h"
#include "QGeoFileTileCacheZVR.h"
#include "QGeoTileFetcherZVR.h"
#include "UrlFactory.h"
#include "ZVRMapEngine.h"
#include "ZVRNetworkHelper.h"

ZVR_LOGGING_CATEGORY(QGeoTiledMappingManagerEngineZVRLog, "QtLocationPlugin.QGeoTiledMappingManagerEngineZVR")
ZVR_LOGGING_CATEGORY(QGeoTiledMapZVRLog, "QtLocationPlugin.QGeoTiledMapZVR")

ZVRCameraCapabilities QGeoTiledMappingManagerEngineZVR::zvrCameraCapabilities()
{
    ZVRCameraCapabilities caps;
    caps.tileSize = 256;
    caps.minimumZoomLevel = 2.0;
    caps.maximumZoomLevel = 23.0;
    caps.supportsBearing = true;
    caps.supportsRolling = false;
    caps.supportsTilting = false;
    caps.minimumTilt = 0.0;
    caps.maximumTilt = 0.0;
    caps.minimumFieldOfView = 45.0;
    caps.maximumFieldOfView = 45.0;
    caps.overzoomEnabled = true;
    return caps;
}

QGeoTiledMappingManagerEngineZVR::QGeoTiledMappingManagerEngineZVR(const QVariantMap &parameters,
                                                                   ZVRGeoServiceError *error, QString *errorString,
                                                                   QNetworkAccessManager *networkManager,
                                                                   QObject *parent)
    : ZVRTiledMappingEngine(parent)
    , _networkManager(networkManager)
{
    qCDebug(QGeoTiledMappingManagerEngineZVRLog) << this;

    setLocale(QLocale());
    setCameraCapabilities(zvrCameraCapabilities());
    setTileVersion(1);

    QList<ZVRMapType> types;
    for (const auto &provider : UrlFactory::getProviders()) {
        ZVRMapType type;
        type.style = static_cast<int>(provider->getMapStyle());
        type.name = provider->getMapName();
        type.description = provider->getMapName();
        type.mobile = false;
        type.night = false;
        type.mapId = provider->getMapId();
        type.pluginName = QStringLiteral("Zelvaro");
        type.cameraCapabilities = cameraCapabilities();
        types.append(type);
    }
    setSupportedMapTypes(types);

    _tileCache = new QGeoFileTileCacheZVR(parameters, this);
    // Only the first engine of the process starts the worker; init ignores later calls.
    ZVRMapEngine *mapEngine = ZVRMapEngine::instance();
    if (!mapEngine->isInitialized()) {
        mapEngine->init(QGeoFileTileCacheZVR::databaseFilePath());
    }

    _prefetchStyle = ZVRNetworkHelper::isInternetAvailable() ? PrefetchStyle::PrefetchTwoNeighbourLayers
                                                             : PrefetchStyle::NoPrefetching;
    if (QNetworkInformation *info = QNetworkInformation::instance()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this,
                &QGeoTiledMappingManagerEngineZVR::setReachability);
    }

    _fetcher = new QGeoTileFetcherZVR(networkManager, parameters, this);
    setTileFetcher(_fetcher, _tileCache->memoryCache());
    if (error) {
        *error = ZVRGeoServiceError::NoError;
    }
    if (errorString && !errorString->isEmpty()) {
        errorString->clear();
    }
}

QGeoTiledMappingManagerEngineZVR::~QGeoTiledMappingManagerEngineZVR()
{
    qCDebug(QGeoTiledMappingManagerEngineZVRLog) << this;
}

void QGeoTiledMappingManagerEngineZVR::setReachability(QNetworkInformation::Reachability reachability)
{
    const bool online = reachability == QNetworkInformation::Reachability::Online
                        || reachability == QNetworkInformation::Reachability::Unknown;
    _prefetchStyle = online ? PrefetchStyle::PrefetchTwoNeighbourLayers : PrefetchStyle::NoPrefetching;
}

ZVRTiledMap *QGeoTiledMappingManagerEngineZVR::createMap()
{
    auto *map = new QGeoTiledMapZVR(this, this);
    map->setPrefetchStyle(_prefetchStyle);
    return map;
}

QGeoTiledMapZVR::QGeoTiledMapZVR(QGeoTiledMappingManagerEngineZVR *engine, QObject *parent)
    : ZVRTiledMap(engine, parent)
{
    qCDebug(QGeoTiledMapZVRLog) << this;
}

QGeoTiledMapZVR::~QGeoTiledMapZVR()
{
    qCDebug(QGeoTiledMapZVRLog) << this;
}

ZVRTiledMap::Capabilities QGeoTiledMapZVR::capabilities() const
{
    return Capabilities(SupportsVisibleRegion | SupportsAnchoringCoordinate | SupportsVisibleArea);
}

#include "moc_QGeoTiledMappingManagerEngineZVR.cpp"
