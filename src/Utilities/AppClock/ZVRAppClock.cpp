#include "ZVRAppClock.h"

#include <QtCore/QElapsedTimer>

namespace {
// Started while the program loads, before any code that reads it runs.
const QElapsedTimer s_startTimer = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
}();
} // namespace

namespace ZVRAppClock {

qint64 msecsSinceStart()
{
    return s_startTimer.elapsed();
}

} // namespace ZVRAppClock
