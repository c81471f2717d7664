#include "ZVRTiledMappingEngine.h"

#include "ZVRTileMemoryCache.h"

ZVRTiledMappingEngine::ZVRTiledMappingEngine(QObject *parent)
    : QObject(parent)
{
}

ZVRTiledMappingEngine::~ZVRTiledMappingEngine() = default;

void ZVRTiledMappingEngine::setTileFetcher(ZVRTileFetcher *fetcher, ZVRTileMemoryCache *memoryCache)
{
    _fetcher = fetcher;
    _memoryCache = memoryCache;
    if (_fetcher) {
        _fetcher->setMemoryCache(_memoryCache);
        connect(_fetcher, &ZVRTileFetcher::tileFinished, this, &ZVRTiledMappingEngine::_finished);
        connect(_fetcher, &ZVRTileFetcher::tileError, this, &ZVRTiledMappingEngine::_failed);
        connect(_fetcher, &ZVRTileFetcher::tileFromMemory, this, &ZVRTiledMappingEngine::_fromMemory);
    }
}

QImage ZVRTiledMappingEngine::cachedTile(const ZVRTileAddress &tile) const
{
    return _memoryCache ? _memoryCache->image(tile) : QImage();
}

void ZVRTiledMappingEngine::updateTileRequests(const QObject *requester, const QSet<ZVRTileAddress> &added,
                                               const QSet<ZVRTileAddress> &removed,
                                               ZVRTileFetcher::Priority priority)
{
    QSet<ZVRTileAddress> toFetch;
    QSet<ZVRTileAddress> toDrop;
    for (const ZVRTileAddress &tile : removed) {
        auto it = _requesters.find(tile);
        if (it == _requesters.end() || !it->remove(requester)) {
            continue;
        }
        if (it->isEmpty()) {
            _requesters.erase(it);
            toDrop.insert(tile);
        }
    }
    for (const ZVRTileAddress &tile : added) {
        QSet<const QObject *> &wanting = _requesters[tile];
        if (wanting.isEmpty()) {
            toFetch.insert(tile);
        }
        wanting.insert(requester);
    }
    if (_fetcher && (!toFetch.isEmpty() || !toDrop.isEmpty())) {
        _fetcher->updateTileRequests(toFetch, toDrop, priority);
    }
}

void ZVRTiledMappingEngine::releaseTileRequests(const QObject *requester)
{
    QSet<ZVRTileAddress> mine;
    for (auto it = _requesters.cbegin(); it != _requesters.cend(); ++it) {
        if (it->contains(requester)) {
            mine.insert(it.key());
        }
    }
    updateTileRequests(requester, {}, mine);
}

void ZVRTiledMappingEngine::_finished(const ZVRTileAddress &tile, const QByteArray &bytes, const QString &format)
{
    _requesters.remove(tile);
    QImage image;
    if (!image.loadFromData(bytes, format.isEmpty() ? nullptr : format.toLatin1().constData())
        && !image.loadFromData(bytes)) {
        emit tileFailed(tile, tr("The tile image could not be read"));
        return;
    }
    if (_memoryCache) {
        _memoryCache->insert(tile, image);
    }
    emit tileReady(tile, image);
}

void ZVRTiledMappingEngine::_failed(const ZVRTileAddress &tile, const QString &errorString)
{
    _requesters.remove(tile);
    emit tileFailed(tile, errorString);
}

void ZVRTiledMappingEngine::_fromMemory(const ZVRTileAddress &tile, const QImage &image)
{
    _requesters.remove(tile);
    emit tileReady(tile, image);
}

ZVRTiledMap::ZVRTiledMap(ZVRTiledMappingEngine *engine, QObject *parent)
    : QObject(parent)
    , _engine(engine)
{
}

ZVRTiledMap::~ZVRTiledMap() = default;

#include "moc_ZVRTiledMappingEngine.cpp"
