#pragma once

#include <QtCore/QString>

// Failed tile requests, told once per provider and host until a request to that host
// succeeds again. Without a network every tile in view fails, and a warning for each buried
// every other message; the failures are still counted. Replies live on any thread.
class ZVRTileFailureLog
{
public:
    // Counts a failure: the failures since the host last answered, this one included (the
    // first, 1, is the one to log).
    static int failed(const QString &provider, const QString &host);
    // A request to the host succeeded: the failures counted since the last success, which
    // are then forgotten (0: nothing to tell).
    static int succeeded(const QString &provider, const QString &host);
    // Failures counted since the last success.
    static int failures(const QString &provider, const QString &host);
    static void clear();
};
