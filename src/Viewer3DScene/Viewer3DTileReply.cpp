#include "Viewer3DTileReply.h"

#include "MapProvider.h"
#include "QGeoFileTileCacheZVR.h"
#include "QGeoTileFetcherZVR.h"
#include "QGeoTiledMapReplyZVR.h"
#include "UrlFactory.h"
#include "ZVRMapEngine.h"
#include "ZVRNetworkHelper.h"
#include "ZVRTileRecords.h"

#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

ZVR_LOGGING_CATEGORY(Viewer3DTileReplyLog, "Viewer3d.Viewer3DTileReply")

Viewer3DTileReply::Viewer3DTileReply(int zoomLevel, int x, int y, int mapId, const QString &mapType,
                                     QNetworkAccessManager *networkManager, QObject *parent,
                                     Viewer3DTileTimings timings)
    : QObject(parent)
    , _networkManager(networkManager)
    , _timer(new QTimer(this))
    , _timings(timings)
{
    QGeoTiledMapReplyZVR::bingNoTileBytes();
    _tile.x = x;
    _tile.y = y;
    _tile.zoomLevel = zoomLevel;
    _tile.mapId = mapId;

    ZVRFetchTileTask *task = QGeoFileTileCacheZVR::createFetchTileTask(mapType, x, y, zoomLevel);
    connect(task, &ZVRFetchTileTask::tileFetched, this, &Viewer3DTileReply::_tileFetched);
    connect(task, &ZVRMapTask::error, this, &Viewer3DTileReply::_networkFallback);
    // A refusing cache worker reports the error (and so the fallback) on the spot and frees
    // the task; without a worker nothing has happened yet.
    if (!ZVRMapEngine::instance()->addTask(task)) {
        task->disconnect(this);
        if (!_fallbackStarted) {
            task->deleteLater();
            _networkFallback();
        }
    }
}

Viewer3DTileReply::~Viewer3DTileReply()
{
    if (QNetworkReply *reply = _networkReply) {
        reply->disconnect(this);
        ZVRNetworkHelper::dropReply(reply);
    }
}

void Viewer3DTileReply::_tileFetched(ZVRCacheTile *tile)
{
    if (!tile) {
        _networkFallback();
        return;
    }
    _tile.data = tile->image;
    delete tile;
    if (_finished) {
        return;
    }
    _finished = true;
    if (_isEmptyTile()) {
        _tile.data.clear();
        emit tileEmpty(_tile);
    } else {
        emit tileDone(_tile);
    }
}

void Viewer3DTileReply::_networkFallback()
{
    // One download and one time-out at a time, whatever else reports a miss.
    if (_fallbackStarted || _finished) {
        return;
    }
    _fallbackStarted = true;
    _requestTile();
    _timer->setInterval(_timings.retryInterval);
    connect(_timer, &QTimer::timeout, this, &Viewer3DTileReply::_onTimeout, Qt::UniqueConnection);
    _timer->start();
}

void Viewer3DTileReply::_requestTile()
{
    if (!_networkManager) {
        return;
    }
    // The 2D map's own request: same host, URL and headers, nothing else.
    const QNetworkRequest request = QGeoTileFetcherZVR::getNetworkRequest(_tile.mapId, _tile.x, _tile.y, _tile.zoomLevel);
    if (request.url().isEmpty()) {
        return;
    }
    QNetworkReply *reply = _networkManager->get(request);
    _networkReply = reply;
    connect(reply, &QNetworkReply::finished, this, &Viewer3DTileReply::_onRequestFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &Viewer3DTileReply::_onRequestError);
}

void Viewer3DTileReply::_detachNetworkReply()
{
    if (QNetworkReply *reply = _networkReply) {
        reply->disconnect(this);
    }
}

void Viewer3DTileReply::_stopTimer()
{
    _timer->stop();
    disconnect(_timer, &QTimer::timeout, this, &Viewer3DTileReply::_onTimeout);
}

void Viewer3DTileReply::_onRequestFinished()
{
    if (!_networkReply || _finished) {
        return;
    }
    _tile.data = _networkReply->readAll();
    _stopTimer();
    _detachNetworkReply();
    _networkReply->deleteLater();
    _networkReply = nullptr;
    _finished = true;

    if (_isEmptyTile()) {
        _tile.data.clear();
        emit tileEmpty(_tile);
        return;
    }
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(_tile.mapId);
    if (provider && !_tile.data.isEmpty()) {
        // Only an image the map can show enters the shared cache: a captive portal's page
        // stored as a tile would break both maps for good.
        QString decodeError;
        if (!QGeoTiledMapReplyZVR::decodeTile(_tile.data, &decodeError).isNull()) {
            QGeoFileTileCacheZVR::cacheTile(provider->getMapName(), _tile.x, _tile.y, _tile.zoomLevel, _tile.data,
                                            provider->getImageFormat(_tile.data), ZVRNoTileSet);
        } else {
            qCDebug(Viewer3DTileReplyLog) << "Not caching tile x:" << _tile.x << "y:" << _tile.y << "zoom:"
                                          << _tile.zoomLevel << decodeError;
        }
    }
    emit tileDone(_tile);
}

void Viewer3DTileReply::_onRequestError()
{
    if (_finished) {
        return;
    }
    qCWarning(Viewer3DTileReplyLog) << "Request error for tile x:" << _tile.x << "y:" << _tile.y << "zoom:"
                                    << _tile.zoomLevel;
    _stopTimer();
    _detachNetworkReply();
    _finished = true;
    emit tileGiveUp(_tile);
}

void Viewer3DTileReply::_onTimeout()
{
    qCDebug(Viewer3DTileReplyLog) << "Timeout for tile x:" << _tile.x << "y:" << _tile.y << "retry:" << _retryCount
                                  << "/" << _timings.maxRetries;
    if (_retryCount <= _timings.maxRetries) {
        if (!_tile.data.isEmpty()) {
            return;
        }
        if (QNetworkReply *reply = _networkReply) {
            reply->disconnect(this);
            ZVRNetworkHelper::dropReply(reply);
            _networkReply = nullptr;
        }
        _requestTile();
        ++_retryCount;
        return;
    }
    _detachNetworkReply();
    disconnect(_timer, &QTimer::timeout, this, &Viewer3DTileReply::_onTimeout);
    _finished = true;
    emit tileGiveUp(_tile);
    _timer->stop();
}

bool Viewer3DTileReply::_isEmptyTile() const
{
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(_tile.mapId);
    if (!provider || !provider->hasNoTileImage() || _tile.data.isEmpty()) {
        return false;
    }
    return _tile.data == QGeoTiledMapReplyZVR::bingNoTileBytes();
}

#include "moc_Viewer3DTileReply.cpp"
