#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <chrono>

// A tile server that cannot be reached (no such host, refused, timed out) is not asked again
// for a while: a map moving over new tiles, as one following a vehicle does, would otherwise
// start a request for every tile it passes, and without a network each fails at once. The
// rest doubles with each failure in a row, up to the longest; when it ends, one request at a
// time tries the host again. A host that answers anything, even an error, is asked as usual.
// Requests to one host are also paced: a screenful at once, then a steady rate, so a map
// that never rests (a vehicle whose position jumps) cannot flood a server that answers.
// Not thread-safe: the process-wide one below is guarded.
class ZVRTileHostRest
{
public:
    struct Timings
    {
        std::chrono::milliseconds firstRest{2000};
        std::chrono::milliseconds longestRest{30000};
        int burst = 64;                                 // requests at once, a large screen's tiles
        std::chrono::microseconds paceInterval{62500}; // then 16 a second
    };

    ZVRTileHostRest();
    explicit ZVRTileHostRest(Timings timings) : _timings(timings) {}

    // True: the request may go out (the one trying a resting host again is `requester`).
    // False: the host rests, and the tile fails without a request.
    bool mayRequest(const QString &host, const void *requester, qint64 nowMs);
    // The request's outcome: reached (an answer of any kind) or not.
    void answered(const QString &host, const void *requester, bool reached, qint64 nowMs);
    // The request went before its outcome (the map moved on): another may try the host.
    void dropped(const QString &host, const void *requester);
    // When the host's rest ends; -1 when it does not rest.
    qint64 restsUntil(const QString &host) const;
    // 0: a request may start now, and counts against the pace. Otherwise the milliseconds
    // until the host takes the next one (nothing is kept for the asker).
    qint64 startDelay(const QString &host, qint64 nowMs);

    // The process's tile replies share one, on any thread; its clock is the process's.
    static bool sharedMayRequest(const QString &host, const void *requester);
    static void sharedAnswered(const QString &host, const void *requester, bool reached);
    static void sharedDropped(const QString &host, const void *requester);
    static qint64 sharedStartDelay(const QString &host);
    static void resetShared();
    static void resetShared(Timings timings);

private:
    struct Host
    {
        int failuresInRow = 0;
        qint64 restUntilMs = 0;
        const void *trying = nullptr;
    };

    Timings _timings;
    QHash<QString, Host> _hosts;
    QHash<QString, qint64> _paces; // when each host's next request is due, in microseconds
};
