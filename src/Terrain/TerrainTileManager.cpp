#include "TerrainTileManager.h"

#include "TerrainTile.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDateTime>
#include <QtCore/QGlobalStatic>
#include <QtCore/QMutexLocker>

#include <cmath>

ZVR_LOGGING_CATEGORY(TerrainTileManagerLog, "Terrain.TerrainTileManager")

Q_GLOBAL_STATIC(TerrainTileManager, s_terrainTileManager)

TerrainTileManager::TerrainTileManager(QObject *parent)
    : QObject(parent)
{
    qCDebug(TerrainTileManagerLog) << this;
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

QString TerrainTileManager::tileKey(const QGeoCoordinate &coordinate)
{
    const int x = static_cast<int>(std::floor((coordinate.longitude() + 180.0) / kElevationCellDegrees));
    const int y = static_cast<int>(std::floor((coordinate.latitude() + 90.0) / kElevationCellDegrees));
    return QString::asprintf("%010d%08d%08d%03d", kElevationMapId, x, y, 1);
}

bool TerrainTileManager::getAltitudesForCoordinates(const QList<QGeoCoordinate> &coordinates,
                                                    QList<double> &altitudes, bool &error)
{
    error = false;
    for (const QGeoCoordinate &coordinate : coordinates) {
        const QString key = tileKey(coordinate);
        qCDebug(TerrainTileManagerLog) << "hash:coordinate" << key << coordinate;

        TerrainTile *tile = nullptr;
        {
            QMutexLocker locker(&_tilesMutex);
            TerrainTile *cached = _tiles.value(key, nullptr);
            if (cached && cached->isValid()) {
                tile = cached;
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
                if (QDateTime::currentMSecsSinceEpoch() - it.value() >= kTileFailureRetryMSecs) {
                    _tileFailureTimes.erase(it);
                } else {
                    recentlyFailed = true;
                }
            }
        }
        if (recentlyFailed) {
            error = true;
            altitudes.append(std::nan(""));
            continue;
        }

        // Missing: the caller waits until the tile arrives.
        return false;
    }
    return true;
}

void TerrainTileManager::_answerCoordinateQuery(TerrainQueryInterface *query, int coordinateCount,
                                                const QList<double> &heights, bool error, const char *cachedMessage)
{
    if (error) {
        qCWarning(TerrainTileManagerLog) << "signalling failure due to internal error";
        emit query->coordinateHeightsReceived(false, {});
    } else {
        qCDebug(TerrainTileManagerLog) << cachedMessage;
        emit query->coordinateHeightsReceived(coordinateCount == heights.size(), heights);
    }
}

void TerrainTileManager::addCoordinateQuery(TerrainQueryInterface *query, const QList<QGeoCoordinate> &coordinates)
{
    qCDebug(TerrainTileManagerLog) << "count" << coordinates.size();
    if (coordinates.isEmpty()) {
        return;
    }

    QList<double> heights;
    bool error = false;
    if (getAltitudesForCoordinates(coordinates, heights, error)) {
        _answerCoordinateQuery(query, coordinates.size(), heights, error, "all altitudes taken from cached data");
        return;
    }

    qCDebug(TerrainTileManagerLog) << "queue count" << _requestQueue.size();
    QueuedRequest request;
    request.query = query;
    request.kind = TerrainQueryInterface::Coordinates;
    request.coordinates = coordinates;
    _requestQueue.append(request);
}

void TerrainTileManager::tileReceived(const QString &key, const QByteArray &bytes)
{
    {
        QMutexLocker locker(&_tilesMutex);
        _tileFailureTimes.remove(key);
    }
    qCDebug(TerrainTileManagerLog) << "Received some bytes of terrain data:" << bytes.size();
    _cacheTile(bytes, key);

    // Newest first; answers may queue new requests behind the ones this pass visits.
    const int count = _requestQueue.size();
    for (int i = count - 1; i >= 0; --i) {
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
        _requestQueue.removeAt(i);
        _answerCoordinateQuery(request.query, request.coordinates.size(), heights, error,
                               "All altitudes taken from cached data");
    }
}

void TerrainTileManager::_cacheTile(const QByteArray &bytes, const QString &key)
{
    auto *tile = new TerrainTile(bytes);
    if (!tile->isValid()) {
        delete tile;
        qCWarning(TerrainTileManagerLog) << "Received invalid tile";
        return;
    }
    QMutexLocker locker(&_tilesMutex);
    if (_tiles.contains(key)) {
        delete tile;
    } else {
        _tiles.insert(key, tile);
    }
}
