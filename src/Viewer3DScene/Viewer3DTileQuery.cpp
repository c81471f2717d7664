#include "Viewer3DTileQuery.h"

#include "MapProvider.h"
#include "QGeoTiledMapReplyZVR.h"
#include "UrlFactory.h"

#include <QtGui/QPainter>
#include <QtNetwork/QNetworkAccessManager>

#include <algorithm>

ZVR_LOGGING_CATEGORY(Viewer3DTileQueryLog, "Viewer3d.Viewer3DTileQuery")

Viewer3DTileQuery::Viewer3DTileQuery(QObject *parent, Viewer3DTileTimings timings)
    : QObject(parent)
    , _timings(timings)
{
}

QString Viewer3DTileQuery::tileKey(int mapId, int x, int y, int zoomLevel)
{
    return QString::asprintf("%010d%08d%08d%03d", mapId, x, y, zoomLevel);
}

bool Viewer3DTileQuery::_tileRange(int zoomLevel, const QGeoCoordinate &a, const QGeoCoordinate &b, QPoint *minTile,
                                   QPoint *maxTile) const
{
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(_mapId);
    if (!provider) {
        return false;
    }
    *minTile = QPoint(provider->long2tileX(std::min(a.longitude(), b.longitude()), zoomLevel),
                      provider->lat2tileY(std::max(a.latitude(), b.latitude()), zoomLevel));
    *maxTile = QPoint(provider->long2tileX(std::max(a.longitude(), b.longitude()), zoomLevel),
                      provider->lat2tileY(std::min(a.latitude(), b.latitude()), zoomLevel));
    return true;
}

int Viewer3DTileQuery::maxTileCount(int zoomLevel, const QGeoCoordinate &a, const QGeoCoordinate &b) const
{
    QPoint minTile;
    QPoint maxTile;
    if (!_tileRange(zoomLevel, a, b, &minTile, &maxTile)) {
        return 0;
    }
    return (maxTile.x() - minTile.x() + 1) * (maxTile.y() - minTile.y() + 1);
}

void Viewer3DTileQuery::adaptiveMapTilesLoader(const QString &mapType, int mapId, const QGeoCoordinate &a,
                                               const QGeoCoordinate &b)
{
    _mapId = mapId;
    _mapType = mapType;
    _zoomLevel = 23;
    while (true) {
        QPoint minTile;
        QPoint maxTile;
        const bool known = _tileRange(_zoomLevel, a, b, &minTile, &maxTile);
        const int columns = maxTile.x() - minTile.x() + 1;
        const int rows = maxTile.y() - minTile.y() + 1;
        // A long thin strip can stay under the tile count with a side no texture takes.
        if (!known || (columns * rows < kMaxTiles && columns <= kMaxTilesPerSide && rows <= kMaxTilesPerSide)) {
            break;
        }
        if (--_zoomLevel == 0) {
            break;
        }
    }
    _regionA = a;
    _regionB = b;
    emit textureGeometryReady(_findAndLoadMapTiles(_zoomLevel, a, b));
}

Viewer3DTileStatistics Viewer3DTileQuery::_findAndLoadMapTiles(int zoomLevel, const QGeoCoordinate &a,
                                                               const QGeoCoordinate &b)
{
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(_mapId);
    QPoint minTile;
    QPoint maxTile;
    if (!provider || !_tileRange(zoomLevel, a, b, &minTile, &maxTile)) {
        return Viewer3DTileStatistics();
    }
    const double topLat = provider->tileY2lat(minTile.y(), zoomLevel);
    const double leftLon = provider->tileX2long(minTile.x(), zoomLevel);
    const double bottomLat = provider->tileY2lat(maxTile.y() + 1, zoomLevel);
    const double rightLon = provider->tileX2long(maxTile.x() + 1, zoomLevel);

    _pendingKeys.clear();
    _minTile = minTile;
    _maxTile = maxTile;
    const int columns = maxTile.x() - minTile.x() + 1;
    const int rows = maxTile.y() - minTile.y() + 1;
    _imageSize = QSize(columns * kTileSize, rows * kTileSize);
    _mapImage = QImage(_imageSize, QImage::Format_RGBA32FPx4);
    _mapImage.fill(Qt::gray);

    if (!_networkManager) {
        _networkManager = new QNetworkAccessManager(this);
        _networkManager->setTransferTimeout(kTransferTimeoutMs);
    }
    _loadMapTiles(zoomLevel, minTile, maxTile);
    _requestedTileCount = _pendingKeys.size();
    qCDebug(Viewer3DTileQueryLog) << "Requesting" << _requestedTileCount << "tiles at zoom" << zoomLevel << "x:["
                                  << minTile.x() << ".." << maxTile.x() << "]" << "y:[" << minTile.y() << ".."
                                  << maxTile.y() << "]";

    Viewer3DTileStatistics statistics;
    statistics.coordinateMin = QGeoCoordinate(bottomLat, leftLon, 0);
    statistics.coordinateMax = QGeoCoordinate(topLat, rightLon, 0);
    statistics.tileCounts = QSize(columns, rows);
    statistics.zoomLevel = zoomLevel;
    return statistics;
}

void Viewer3DTileQuery::_loadMapTiles(int zoomLevel, QPoint minTile, QPoint maxTile)
{
    for (int x = minTile.x(); x <= maxTile.x(); ++x) {
        for (int y = minTile.y(); y <= maxTile.y(); ++y) {
            _pendingKeys.append(tileKey(_mapId, x, y, zoomLevel));
            auto *reply = new Viewer3DTileReply(zoomLevel, x, y, _mapId, _mapType, _networkManager, this, _timings);
            connect(reply, &Viewer3DTileReply::tileDone, this, &Viewer3DTileQuery::_tileDone);
            connect(reply, &Viewer3DTileReply::tileGiveUp, this, &Viewer3DTileQuery::_tileGiveUp);
            connect(reply, &Viewer3DTileReply::tileEmpty, this, &Viewer3DTileQuery::_tileEmpty);
        }
    }
}

void Viewer3DTileQuery::_releaseReply(QObject *reply)
{
    if (reply) {
        reply->disconnect(this);
        reply->deleteLater();
    }
}

void Viewer3DTileQuery::_tileDone(Viewer3DTileInfo tile)
{
    const QString key = tileKey(tile.mapId, tile.x, tile.y, tile.zoomLevel);
    if (_pendingKeys.removeAll(key) > 0) {
        // Tile bodies come from outside: what will not decode leaves its square grey, and a
        // tile larger than its square is cut to it.
        QString decodeError;
        const QImage decoded = QGeoTiledMapReplyZVR::decodeTile(tile.data, &decodeError);
        if (!decoded.isNull()) {
            const QRect cell((tile.x - _minTile.x()) * kTileSize, (tile.y - _minTile.y()) * kTileSize, kTileSize,
                             kTileSize);
            QPainter painter(&_mapImage);
            painter.setClipRect(cell);
            painter.drawImage(cell.topLeft(), decoded.convertToFormat(QImage::Format_RGBA32FPx4));
        } else if (!tile.data.isEmpty()) {
            qCDebug(Viewer3DTileQueryLog) << "Tile x:" << tile.x << "y:" << tile.y << "not painted:" << decodeError;
        }
        if (_pendingKeys.isEmpty()) {
            qCDebug(Viewer3DTileQueryLog) << "All tiles downloaded";
            emit loadingMapCompleted();
        }
    }
    _releaseReply(sender());
}

void Viewer3DTileQuery::_tileGiveUp(Viewer3DTileInfo tile)
{
    _releaseReply(sender());
    _pendingKeys.removeAll(tileKey(tile.mapId, tile.x, tile.y, tile.zoomLevel));
    if (_pendingKeys.isEmpty()) {
        emit loadingMapCompleted();
    }
}

void Viewer3DTileQuery::_tileEmpty(Viewer3DTileInfo tile)
{
    _releaseReply(sender());
    if (tile.zoomLevel >= 1 && tile.zoomLevel == _zoomLevel) {
        --_zoomLevel;
        emit textureGeometryReady(_findAndLoadMapTiles(_zoomLevel, _regionA, _regionB));
    }
}

#include "moc_Viewer3DTileQuery.cpp"
