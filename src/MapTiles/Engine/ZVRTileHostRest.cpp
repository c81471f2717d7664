#include "ZVRTileHostRest.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QMutex>

#include <algorithm>

namespace {

QMutex s_sharedRestMutex; // guards s_sharedRest
ZVRTileHostRest s_sharedRest;

qint64 processMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

ZVRTileHostRest::ZVRTileHostRest() = default;

bool ZVRTileHostRest::mayRequest(const QString &host, const void *requester, qint64 nowMs)
{
    const auto it = _hosts.find(host);
    if (it == _hosts.end()) {
        return true;
    }
    if (nowMs < it->restUntilMs || (it->trying && it->trying != requester)) {
        return false;
    }
    it->trying = requester;
    return true;
}

void ZVRTileHostRest::answered(const QString &host, const void *requester, bool reached, qint64 nowMs)
{
    if (reached) {
        _hosts.remove(host);
        return;
    }
    Host &entry = _hosts[host];
    // Requests that went out before the host began to rest fail too: one failure counts per rest.
    if (entry.failuresInRow > 0 && entry.trying != requester) {
        return;
    }
    entry.trying = nullptr;
    const int doublings = std::min(entry.failuresInRow, 16);
    ++entry.failuresInRow;
    const qint64 rest = std::min<qint64>(_timings.firstRest.count() << doublings, _timings.longestRest.count());
    entry.restUntilMs = nowMs + rest;
}

void ZVRTileHostRest::dropped(const QString &host, const void *requester)
{
    const auto it = _hosts.find(host);
    if (it != _hosts.end() && it->trying == requester) {
        it->trying = nullptr;
    }
}

qint64 ZVRTileHostRest::restsUntil(const QString &host) const
{
    const auto it = _hosts.constFind(host);
    return it == _hosts.cend() ? -1 : it->restUntilMs;
}

bool ZVRTileHostRest::sharedMayRequest(const QString &host, const void *requester)
{
    QMutexLocker lock(&s_sharedRestMutex);
    return s_sharedRest.mayRequest(host, requester, processMs());
}

void ZVRTileHostRest::sharedAnswered(const QString &host, const void *requester, bool reached)
{
    QMutexLocker lock(&s_sharedRestMutex);
    s_sharedRest.answered(host, requester, reached, processMs());
}

void ZVRTileHostRest::sharedDropped(const QString &host, const void *requester)
{
    QMutexLocker lock(&s_sharedRestMutex);
    s_sharedRest.dropped(host, requester);
}

void ZVRTileHostRest::resetShared()
{
    resetShared(Timings{});
}

void ZVRTileHostRest::resetShared(Timings timings)
{
    QMutexLocker lock(&s_sharedRestMutex);
    s_sharedRest = ZVRTileHostRest(timings);
}
