#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include "ZVRClock.h"

// Holds back a pre-arm text the vehicle repeats: the same text is accepted (spoken and made
// the pre-arm error) at most once per window. Runs on a monotonic clock, so a window that
// spans midnight or a change of the system time ends on time.
class PrearmTextFilter
{
public:
    static constexpr qint64 kWindowMSecs = 10000;

    PrearmTextFilter();
    PrearmTextFilter(const PrearmTextFilter &) = delete;
    PrearmTextFilter &operator=(const PrearmTextFilter &) = delete;

    // True when the text was not accepted within the window; then it counts from now.
    bool accept(const QString &text);

    // Tests move time themselves.
    void setClock(ZVRClock clock) { _clock = std::move(clock); }
    int size() const { return int(_lastAccepted.size()); }

private:
    ZVRClock _clock;
    QHash<QString, qint64> _lastAccepted;
};
