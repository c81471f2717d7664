#include "TerrainTileManager.h"

#include "FlightMapSettings.h"
#include "MapProvider.h"
#include "QGeoTileFetcherZVR.h"
#include "QGeoTiledMapReplyZVR.h"
#include "SettingsManager.h"
#include "TerrainTile.h"
#include "UrlFactory.h"
#include "ZVRGeo.h"
#include "ZVRLoggingCategory.h"
#include "ZVRNetworkHelper.h"

#include <QtCore/QDateTime>
#include <QtCore/QGlobalStatic>
#include <QtCore/QMutexLocker>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

ZVR_LOGGING_CATEGORY(TerrainTileManagerLog, "Terrain.TerrainTileManager")

Q_GLOBAL_STATIC(TerrainTileManager, s_terrainTileManager)

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kElevationZoom = 1;

QString elevationProviderName()
{
    FlightMapSettings *settings = SettingsManager::instance()->flightMapSettings();
    return settings ? settings->elevationMapProvider()->rawValue().toString() : QStringLiteral("Copernicus");
}

QString keyFor(int hash, int x, int y, int zoom)
{
    return QString::asprintf("%010d%08d%08d%03d", hash, x, y, zoom);
}

} // namespace

TerrainTileManager::TerrainTileManager(QObject *parent)
    : QObject(parent)
    , _networkManager(new QNetworkAccessManager(this))
{
    qCDebug(TerrainTileManagerLog) << this;
    _networkManager->setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
}

TerrainTileManager::~TerrainTileManager()
{
    qCDebug(TerrainTileManagerLog) << this;
    qDeleteAll(_tiles);
}

TerrainTileManager *TerrainTileManager::instance()
{
    return s_terrainTileManager();
}

void TerrainTileManager::setClock(ZVRClock clock)
{
    _clock = std::move(clock);
}

qint64 TerrainTileManager::_now() const
{
    return _clock.nowMs();
}

QString TerrainTileManager::tileKey(const QGeoCoordinate &coordinate)
{
    const QString name = elevationProviderName();
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromProviderType(name);
    if (!provider) {
        return QString();
    }
    return keyFor(UrlFactory::hashFromProviderType(name), provider->long2tileX(coordinate.longitude(), kElevationZoom),
                  provider->lat2tileY(coordinate.latitude(), kElevationZoom), kElevationZoom);
}

QString TerrainTileManager::elevationServiceProblem()
{
    const QString name = elevationProviderName();
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromProviderType(name);
    if (!provider) {
        return tr("Terrain heights are unavailable: the elevation provider \"%1\" is unknown.").arg(name);
    }
    // Asked of the URL itself: a test program's host override serves an unset service too.
    if (!UrlFactory::tileUrl(provider->getMapId(), 0, 0, kElevationZoom).isEmpty()) {
        return QString();
    }
    FlightMapSettings *settings = SettingsManager::instance()->flightMapSettings();
    const QString value = settings ? settings->elevationServiceUrl()->rawValue().toString() : QString();
    const QString refused = FlightMapSettings::elevationServiceUrlError(value);
    if (value.trimmed().isEmpty() || refused.isEmpty()) {
        return tr("Terrain heights need an elevation service: set its address in Settings › Maps › "
                  "Elevation service address.");
    }
    return tr("Terrain heights are unavailable: the elevation service address in Settings › Maps is refused. %1")
        .arg(refused);
}

bool TerrainTileManager::getAltitudesForCoordinates(const QList<QGeoCoordinate> &coordinates,
                                                    QList<double> &altitudes, bool &error)
{
    error = false;
    if (coordinates.isEmpty()) {
        return true;
    }
    const QString providerName = elevationProviderName();
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromProviderType(providerName);
    if (!provider) {
        // No tile can ever come for these: fail now instead of queueing for nothing.
        if (!_unknownProvidersWarned.contains(providerName)) {
            _unknownProvidersWarned.insert(providerName);
            qCWarning(TerrainTileManagerLog) << "Unknown elevation provider" << providerName;
        }
        error = true;
        altitudes.append(QList<double>(coordinates.size(), kNaN));
        return true;
    }
    const int hash = provider->getMapId();
    // Neighbouring coordinates mostly share a tile; held tiles are never dropped, so the
    // last one found stays valid for the whole call.
    int lastX = 0;
    int lastY = 0;
    TerrainTile *lastTile = nullptr;
    std::optional<QString> problem; // asked once, at the first missing tile

    for (const QGeoCoordinate &coordinate : coordinates) {
        if (!std::isfinite(coordinate.latitude()) || !std::isfinite(coordinate.longitude())) {
            qCWarning(TerrainTileManagerLog) << "Coordinate is not finite" << coordinate;
            error = true;
            altitudes.append(kNaN);
            continue;
        }
        const int x = provider->long2tileX(coordinate.longitude(), kElevationZoom);
        const int y = provider->lat2tileY(coordinate.latitude(), kElevationZoom);
        TerrainTile *tile = (lastTile && x == lastX && y == lastY) ? lastTile : nullptr;
        QString key;
        if (!tile) {
            key = keyFor(hash, x, y, kElevationZoom);
            qCDebug(TerrainTileManagerLog) << "hash:coordinate" << key << coordinate;
            QMutexLocker locker(&_tilesMutex);
            TerrainTile *cached = _tiles.value(key, nullptr);
            if (cached && cached->isValid()) {
                tile = cached;
                lastTile = cached;
                lastX = x;
                lastY = y;
            }
        }

        if (tile) {
            const double height = tile->elevation(coordinate);
            if (std::isnan(height)) {
                error = true;
                qCWarning(TerrainTileManagerLog) << "Internal Error: missing elevation in tile cache";
            } else {
                qCDebug(TerrainTileManagerLog) << "returning elevation from tile cache" << height;
            }
            altitudes.append(height);
            continue;
        }

        bool recentlyFailed = false;
        {
            QMutexLocker locker(&_tilesMutex);
            const auto it = _tileFailureTimes.constFind(key);
            if (it != _tileFailureTimes.constEnd()) {
                if (_now() - it.value() >= kTileFailureRetryMSecs) {
                    _tileFailureTimes.erase(it);
                } else {
                    recentlyFailed = true;
                }
            }
        }
        if (!recentlyFailed && _state != Downloading) {
            // Nothing to download from: fail now, without marking the tile, so heights come as
            // soon as the service is set.
            if (!problem) {
                problem = elevationServiceProblem();
            }
            if (!problem->isEmpty()) {
                if (*problem != std::exchange(_serviceProblemWarned, *problem)) {
                    qCWarning(TerrainTileManagerLog).noquote() << *problem;
                }
                error = true;
                altitudes.append(kNaN);
                continue;
            }
            _serviceProblemWarned.clear();
        }
        if (!recentlyFailed && _state != Downloading && !_startDownload(hash, x, y, key)) {
            // Refused before it began: a failed download, answered now.
            recentlyFailed = true;
        }
        if (recentlyFailed) {
            error = true;
            altitudes.append(kNaN);
            continue;
        }
        return false;
    }
    return true;
}

bool TerrainTileManager::_startDownload(int mapId, int x, int y, const QString &key)
{
    const ZVRTileAddress tile{mapId, x, y, kElevationZoom, -1};
    auto *reply = new QGeoTiledMapReplyZVR(_networkManager, QGeoTileFetcherZVR::getNetworkRequest(mapId, x, y, kElevationZoom),
                                           tile, this);
    connect(reply, &ZVRTiledMapReply::finished, this, &TerrainTileManager::_terrainDone);
    if (reply->init()) {
        _state = Downloading;
        return true;
    }
    reply->deleteLater();
    _recordTileFailure(key);
    qCWarning(TerrainTileManagerLog) << "Elevation tile download could not start";
    // Whatever waits in the queue waits for no download: fail it now. A pass in progress
    // sees the queue emptied and stops.
    _tileFailed();
    return false;
}

void TerrainTileManager::_answer(const QueuedRequest &request, const QList<double> &heights, bool error,
                                 const char *cachedMessage)
{
    TerrainQueryInterface *query = request.query;
    if (!query) {
        return;
    }
    // A failure is only told here at debug level: whatever failed has said so where it failed
    // (a failing tile host once, until it answers again).
    switch (request.kind) {
    case TerrainQueryInterface::Coordinates:
        if (error) {
            qCDebug(TerrainTileManagerLog) << "signalling failure: no elevation for every coordinate";
            emit query->coordinateHeightsReceived(false, {});
        } else {
            qCDebug(TerrainTileManagerLog) << cachedMessage;
            emit query->coordinateHeightsReceived(request.coordinates.size() == heights.size(), heights);
        }
        break;
    case TerrainQueryInterface::Path:
        if (error) {
            qCDebug(TerrainTileManagerLog) << "signalling failure: no elevation for every coordinate";
            emit query->pathHeightsReceived(false, request.distanceBetween, request.finalDistanceBetween, {});
        } else {
            qCDebug(TerrainTileManagerLog) << cachedMessage;
            emit query->pathHeightsReceived(request.coordinates.size() == heights.size(), request.distanceBetween,
                                            request.finalDistanceBetween, heights);
        }
        break;
    case TerrainQueryInterface::Carpet:
        if (error) {
            qCDebug(TerrainTileManagerLog) << "signalling carpet failure: no elevation for every coordinate";
            query->signalCarpetHeights(false, kNaN, kNaN, {});
        } else {
            double minHeight = 0;
            double maxHeight = 0;
            const QList<QList<double>> carpet = _carpetFromAltitudes(heights, request.carpetRows, request.carpetColumns,
                                                                     request.minMaxOnly, minHeight, maxHeight);
            qCDebug(TerrainTileManagerLog) << "carpet altitudes from cached data, min:" << minHeight << "max:" << maxHeight;
            query->signalCarpetHeights(true, minHeight, maxHeight, carpet);
        }
        break;
    case TerrainQueryInterface::None:
        break;
    }
}

void TerrainTileManager::_answerFailure(const QueuedRequest &request)
{
    TerrainQueryInterface *query = request.query;
    if (!query) {
        return;
    }
    switch (request.kind) {
    case TerrainQueryInterface::Coordinates:
        emit query->coordinateHeightsReceived(false, {});
        break;
    case TerrainQueryInterface::Path:
        emit query->pathHeightsReceived(false, request.distanceBetween, request.finalDistanceBetween, {});
        break;
    case TerrainQueryInterface::Carpet:
        query->signalCarpetHeights(false, kNaN, kNaN, {});
        break;
    case TerrainQueryInterface::None:
        break;
    }
}

void TerrainTileManager::addCoordinateQuery(TerrainQueryInterface *query, const QList<QGeoCoordinate> &coordinates)
{
    qCDebug(TerrainTileManagerLog) << "count" << coordinates.size();
    if (coordinates.isEmpty()) {
        return;
    }
    QueuedRequest request;
    request.query = query;
    request.kind = TerrainQueryInterface::Coordinates;
    request.coordinates = coordinates;

    QList<double> heights;
    bool error = false;
    if (getAltitudesForCoordinates(coordinates, heights, error)) {
        _answer(request, heights, error, "all altitudes taken from cached data");
        return;
    }
    qCDebug(TerrainTileManagerLog) << "queue count" << _requestQueue.size();
    _requestQueue.append(request);
}

QList<QGeoCoordinate> TerrainTileManager::_pathQueryToCoords(const QGeoCoordinate &from, const QGeoCoordinate &to,
                                                             double &distanceBetween, double &finalDistanceBetween)
{
    const double distance = ZVRGeo::geodesicDistance(from, to);
    const int segments = std::isfinite(distance)
                             ? static_cast<int>(std::max(1.0, std::min(1e6, std::ceil(distance / kPathSampleSpacingMeters))))
                             : 1;
    const QList<QGeoCoordinate> samples = ZVRGeo::interpolatePath(from, to, segments + 1);
    if (samples.size() < 2) {
        distanceBetween = finalDistanceBetween = distance;
    } else {
        distanceBetween = ZVRGeo::geodesicDistance(samples[0], samples[1]);
        finalDistanceBetween = ZVRGeo::geodesicDistance(samples[samples.size() - 2], samples.last());
    }
    return samples;
}

void TerrainTileManager::addPathQuery(TerrainQueryInterface *query, const QGeoCoordinate &from,
                                      const QGeoCoordinate &to)
{
    QueuedRequest request;
    request.query = query;
    request.kind = TerrainQueryInterface::Path;
    request.coordinates = _pathQueryToCoords(from, to, request.distanceBetween, request.finalDistanceBetween);
    qCDebug(TerrainTileManagerLog) << "fromCoord:toCoord:distanceBetween:finalDistanceBetween:coordCount" << from << to
                                   << request.distanceBetween << request.finalDistanceBetween
                                   << request.coordinates.size();

    QList<double> heights;
    bool error = false;
    if (getAltitudesForCoordinates(request.coordinates, heights, error)) {
        _answer(request, heights, error, "all altitudes taken from cached data");
        return;
    }
    qCDebug(TerrainTileManagerLog) << "queue count" << _requestQueue.size();
    _requestQueue.append(request);
}

void TerrainTileManager::addCarpetQuery(TerrainQueryInterface *query, const QGeoCoordinate &southWest,
                                        const QGeoCoordinate &northEast, bool minMaxOnly)
{
    if (southWest.longitude() > northEast.longitude() || southWest.latitude() > northEast.latitude()) {
        qCWarning(TerrainTileManagerLog) << "Invalid carpet bounds: SW must be south-west of NE";
        query->signalCarpetHeights(false, kNaN, kNaN, {});
        return;
    }
    const double latSpan = std::ceil((northEast.latitude() - southWest.latitude()) / kCarpetStepDegrees);
    const double lonSpan = std::ceil((northEast.longitude() - southWest.longitude()) / kCarpetStepDegrees);
    if (!(latSpan >= 1) || !(lonSpan >= 1)) {
        qCWarning(TerrainTileManagerLog) << "Carpet area too small";
        query->signalCarpetHeights(false, kNaN, kNaN, {});
        return;
    }
    if (latSpan > kMaxCarpetSteps || lonSpan > kMaxCarpetSteps || (latSpan + 1) * (lonSpan + 1) > kMaxCarpetSamples) {
        qCWarning(TerrainTileManagerLog) << "Carpet area too large" << "gridSizeLat:" << latSpan
                                         << "gridSizeLon:" << lonSpan << "maxGridSize:" << kMaxCarpetSteps;
        query->signalCarpetHeights(false, kNaN, kNaN, {});
        return;
    }
    const int latSteps = static_cast<int>(latSpan);
    const int lonSteps = static_cast<int>(lonSpan);

    QueuedRequest request;
    request.query = query;
    request.kind = TerrainQueryInterface::Carpet;
    request.minMaxOnly = minMaxOnly;
    request.carpetRows = latSteps + 1;
    request.carpetColumns = lonSteps + 1;
    request.coordinates.reserve(request.carpetRows * request.carpetColumns);
    for (int i = 0; i <= latSteps; ++i) {
        const double latitude = southWest.latitude() + i * kCarpetStepDegrees;
        for (int j = 0; j <= lonSteps; ++j) {
            request.coordinates.append(QGeoCoordinate(latitude, southWest.longitude() + j * kCarpetStepDegrees));
        }
    }

    QList<double> heights;
    bool error = false;
    if (getAltitudesForCoordinates(request.coordinates, heights, error)) {
        _answer(request, heights, error, "");
        return;
    }
    qCDebug(TerrainTileManagerLog) << "carpet query queued, count" << _requestQueue.size();
    _requestQueue.append(request);
}

QList<QList<double>> TerrainTileManager::_carpetFromAltitudes(const QList<double> &altitudes, int rows, int columns,
                                                              bool minMaxOnly, double &minHeight, double &maxHeight)
{
    minHeight = std::numeric_limits<double>::max();
    maxHeight = -std::numeric_limits<double>::max();
    QList<QList<double>> carpet;
    for (int r = 0; r < rows; ++r) {
        QList<double> row;
        for (int c = 0; c < columns; ++c) {
            const double value = altitudes.value(r * columns + c, kNaN);
            minHeight = minHeight < value ? minHeight : value;
            maxHeight = maxHeight < value ? value : maxHeight;
            if (!minMaxOnly) {
                row.append(value);
            }
        }
        if (!minMaxOnly) {
            carpet.append(row);
        }
    }
    return carpet;
}

void TerrainTileManager::_terrainDone()
{
    _state = Idle;
    auto *reply = qobject_cast<QGeoTiledMapReplyZVR *>(sender());
    if (!reply) {
        qCWarning(TerrainTileManagerLog) << "Elevation tile fetched but invalid reply data type.";
        return;
    }
    reply->deleteLater();
    const ZVRTileAddress tile = reply->tileSpec();
    const QString providerName = UrlFactory::getProviderTypeFromQtMapId(tile.mapId);
    const QString key = keyFor(UrlFactory::hashFromProviderType(providerName), tile.x, tile.y, tile.zoom);

    if (reply->error() != ZVRTiledMapReply::NoError) {
        // The reply has logged it (once per provider and host while they keep failing).
        qCDebug(TerrainTileManagerLog) << "Elevation tile fetching returned error:" << reply->errorString();
        _recordTileFailure(key);
        _tileFailed();
        return;
    }
    const QByteArray bytes = reply->mapImageData();
    if (bytes.isEmpty()) {
        _failedDownload(key, QStringLiteral("Error in fetching elevation tile. Empty response."));
        return;
    }
    tileReceived(key, bytes);
}

void TerrainTileManager::_failedDownload(const QString &key, const QString &reason)
{
    if (_recordTileFailure(key)) {
        qCWarning(TerrainTileManagerLog).noquote() << reason;
    } else {
        qCDebug(TerrainTileManagerLog).noquote() << reason << "(suppressed)";
    }
    _tileFailed();
}

void TerrainTileManager::tileReceived(const QString &key, const QByteArray &bytes)
{
    {
        QMutexLocker locker(&_tilesMutex);
        _tileFailureTimes.remove(key);
    }
    qCDebug(TerrainTileManagerLog) << "Received some bytes of terrain data:" << bytes.size();
    if (!_cacheTile(bytes, key)) {
        // Asking again would bring the same bytes: treat it as a failed download.
        _failedDownload(key, QStringLiteral("Elevation tile arrived invalid"));
        return;
    }
    _queuePass("All altitudes taken from cached data");
}

void TerrainTileManager::_queuePass(const char *cachedMessage)
{
    const quint64 generation = _queueGeneration;
    // Newest first; answers may queue new requests behind the ones this pass visits.
    const int count = _requestQueue.size();
    for (int i = count - 1; i >= 0; --i) {
        if (generation != _queueGeneration) {
            return;
        }
        if (i >= _requestQueue.size()) {
            continue;
        }
        const QueuedRequest request = _requestQueue.at(i);
        if (!request.query) {
            _requestQueue.removeAt(i);
            continue;
        }
        QList<double> heights;
        bool error = false;
        if (!getAltitudesForCoordinates(request.coordinates, heights, error)) {
            continue;
        }
        if (generation != _queueGeneration) {
            return;
        }
        _requestQueue.removeAt(i);
        _answer(request, heights, error, cachedMessage);
    }
}

bool TerrainTileManager::_cacheTile(const QByteArray &bytes, const QString &key)
{
    auto *tile = new TerrainTile(bytes);
    if (!tile->isValid()) {
        delete tile;
        qCWarning(TerrainTileManagerLog) << "Received invalid tile";
        return false;
    }
    QMutexLocker locker(&_tilesMutex);
    if (_tiles.contains(key)) {
        delete tile;
    } else {
        _tiles.insert(key, tile);
    }
    return true;
}

bool TerrainTileManager::_recordTileFailure(const QString &key)
{
    QMutexLocker locker(&_tilesMutex);
    const qint64 now = _now();
    if (now - _lastFailurePurge >= kTileFailureRetryMSecs) {
        _lastFailurePurge = now;
        for (auto it = _tileFailureTimes.begin(); it != _tileFailureTimes.end();) {
            if (now - it.value() >= kTileFailureRetryMSecs) {
                it = _tileFailureTimes.erase(it);
            } else {
                ++it;
            }
        }
    }
    const bool first = !_tileFailureTimes.contains(key);
    _tileFailureTimes.insert(key, now);
    return first;
}

void TerrainTileManager::_tileFailed()
{
    ++_queueGeneration;
    // Taken out first: an answer may add new requests, which wait for the next download.
    const QList<QueuedRequest> failed = std::exchange(_requestQueue, {});
    for (const QueuedRequest &request : failed) {
        _answerFailure(request);
    }
}

#include "moc_TerrainTileManager.cpp"
