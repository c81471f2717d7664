#pragma once

#include <QtCore/QBasicTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtGui/QImage>

#include "ZVRTileAddress.h"

class ZVRTiledMapReply;
class ZVRTileMemoryCache;

// Turns the tiles the maps want into replies: tiles on screen before prefetched ones,
// never more than kMaxInFlight replies at a time, and tiles no longer wanted dropped
// from the queue or aborted without a report. Main thread only.
class ZVRTileFetcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxInFlight = 8;

    enum class Priority { Visible, Prefetch };

    explicit ZVRTileFetcher(QObject *parent = nullptr);
    ~ZVRTileFetcher() override;

    // Added tiles are queued (a visible one moves ahead of prefetched ones); removed ones
    // leave the queue, or their replies are aborted and never reported.
    void updateTileRequests(const QSet<ZVRTileAddress> &added, const QSet<ZVRTileAddress> &removed,
                            Priority priority = Priority::Visible);

    // Decoded tiles go into it, and tiles it holds are answered from it without a reply.
    // Not owned; nullptr for none.
    void setMemoryCache(ZVRTileMemoryCache *cache) { _memoryCache = cache; }

    int inFlightCount() const { return static_cast<int>(_inFlight.size()); }
    int queuedCount() const { return static_cast<int>(_visible.size() + _prefetch.size()); }

signals:
    void tileFinished(const ZVRTileAddress &address, const QByteArray &bytes, const QString &format);
    void tileError(const ZVRTileAddress &address, const QString &errorString);
    // A wanted tile the memory cache held.
    void tileFromMemory(const ZVRTileAddress &address, const QImage &image);

protected:
    void timerEvent(QTimerEvent *event) override;

    virtual bool initialized() const { return true; }
    virtual bool fetchingEnabled() const { return true; }
    // A started reply for the tile, owned by the fetcher; nullptr when none can be made.
    virtual ZVRTiledMapReply *getTileImage(const ZVRTileAddress &address) = 0;
    // Deletes the reply later and reports its outcome.
    virtual void handleReply(ZVRTiledMapReply *reply, const ZVRTileAddress &address);

private:
    void _replyFinished(ZVRTiledMapReply *reply, const ZVRTileAddress &address);
    void _schedule();

    QList<ZVRTileAddress> _visible;
    QList<ZVRTileAddress> _prefetch;
    QHash<ZVRTileAddress, ZVRTiledMapReply *> _inFlight;
    ZVRTileMemoryCache *_memoryCache = nullptr;
    QBasicTimer _timer;
};
