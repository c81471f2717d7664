#include "ZVRTileFetcher.h"

#include "ZVRTileMemoryCache.h"
#include "ZVRTiledMapReply.h"

#include <QtCore/QTimerEvent>

ZVRTileFetcher::ZVRTileFetcher(QObject *parent)
    : QObject(parent)
{
}

ZVRTileFetcher::~ZVRTileFetcher()
{
    for (ZVRTiledMapReply *reply : std::as_const(_inFlight)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void ZVRTileFetcher::updateTileRequests(const QSet<ZVRTileAddress> &added, const QSet<ZVRTileAddress> &removed,
                                        Priority priority)
{
    for (const ZVRTileAddress &tile : removed) {
        _visible.removeAll(tile);
        _prefetch.removeAll(tile);
        if (ZVRTiledMapReply *reply = _inFlight.take(tile)) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }
    for (const ZVRTileAddress &tile : added) {
        if (removed.contains(tile) || _inFlight.contains(tile) || _visible.contains(tile)) {
            continue;
        }
        if (_memoryCache) {
            const QImage image = _memoryCache->image(tile);
            if (!image.isNull()) {
                _prefetch.removeAll(tile);
                emit tileFromMemory(tile, image);
                continue;
            }
        }
        if (priority == Priority::Visible) {
            _prefetch.removeAll(tile);
            _visible.append(tile);
        } else if (!_prefetch.contains(tile)) {
            _prefetch.append(tile);
        }
    }
    _schedule();
}

void ZVRTileFetcher::_schedule()
{
    const bool work = queuedCount() > 0 && _inFlight.size() < kMaxInFlight && initialized() && fetchingEnabled();
    if (work && !_timer.isActive()) {
        _timer.start(0, this);
    } else if (!work) {
        _timer.stop();
    }
}

void ZVRTileFetcher::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != _timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    while (_inFlight.size() < kMaxInFlight && (!_visible.isEmpty() || !_prefetch.isEmpty())) {
        const ZVRTileAddress tile = !_visible.isEmpty() ? _visible.takeFirst() : _prefetch.takeFirst();
        ZVRTiledMapReply *reply = getTileImage(tile);
        if (!reply) {
            continue; // no reply can be made for this tile
        }
        _inFlight.insert(tile, reply);
        if (reply->isFinished()) {
            _replyFinished(reply, tile);
        } else {
            connect(reply, &ZVRTiledMapReply::finished, this, [this, reply, tile] { _replyFinished(reply, tile); });
        }
    }
    _schedule();
}

void ZVRTileFetcher::_replyFinished(ZVRTiledMapReply *reply, const ZVRTileAddress &address)
{
    if (_inFlight.value(address) != reply) {
        return;
    }
    _inFlight.remove(address);
    reply->disconnect(this);
    if (_memoryCache && reply->error() == ZVRTiledMapReply::NoError && !reply->mapImage().isNull()) {
        _memoryCache->insert(address, reply->mapImage());
    }
    handleReply(reply, address);
    _schedule();
}

void ZVRTileFetcher::handleReply(ZVRTiledMapReply *reply, const ZVRTileAddress &address)
{
    reply->deleteLater();
    if (!initialized()) {
        return;
    }
    if (reply->error() != ZVRTiledMapReply::NoError) {
        emit tileError(address, reply->errorString());
    } else {
        emit tileFinished(address, reply->mapImageData(), reply->mapImageFormat());
    }
}

#include "moc_ZVRTileFetcher.cpp"
