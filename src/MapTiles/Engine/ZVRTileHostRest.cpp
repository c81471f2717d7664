#include "ZVRTileHostRest.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QMutex>

#include <algorithm>

namespace {

// Replies may go after static destruction has begun: neither is ever destroyed.
QBasicMutex s_sharedRestMutex; // guards sharedRest()

ZVRTileHostRest &sharedRest()
{
    static auto *rest = new ZVRTileHostRest;
    return *rest;
}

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

qint64 ZVRTileHostRest::startDelay(const QString &host, qint64 nowMs)
{
    // Each request moves the host's due time on by one interval; the burst is how far ahead
    // of now it may run.
    const qint64 intervalUs = std::max<qint64>(1, _timings.paceInterval.count());
    const qint64 aheadUs = (std::max(1, _timings.burst) - 1) * intervalUs;
    const qint64 nowUs = nowMs * 1000;
    qint64 &dueUs = _paces[host];
    const qint64 due = std::max(dueUs, nowUs);
    if (due - nowUs > aheadUs) {
        return (due - nowUs - aheadUs + 999) / 1000;
    }
    dueUs = due + intervalUs;
    return 0;
}

bool ZVRTileHostRest::sharedMayRequest(const QString &host, const void *requester)
{
    QMutexLocker lock(&s_sharedRestMutex);
    return sharedRest().mayRequest(host, requester, processMs());
}

void ZVRTileHostRest::sharedAnswered(const QString &host, const void *requester, bool reached)
{
    QMutexLocker lock(&s_sharedRestMutex);
    sharedRest().answered(host, requester, reached, processMs());
}

void ZVRTileHostRest::sharedDropped(const QString &host, const void *requester)
{
    QMutexLocker lock(&s_sharedRestMutex);
    sharedRest().dropped(host, requester);
}

qint64 ZVRTileHostRest::sharedStartDelay(const QString &host)
{
    QMutexLocker lock(&s_sharedRestMutex);
    return sharedRest().startDelay(host, processMs());
}

void ZVRTileHostRest::resetShared()
{
    resetShared(Timings{});
}

void ZVRTileHostRest::resetShared(Timings timings)
{
    QMutexLocker lock(&s_sharedRestMutex);
    sharedRest() = ZVRTileHostRest(timings);
}
