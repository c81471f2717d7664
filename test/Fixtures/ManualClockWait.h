#pragma once

#include "TestWait.h"
#include "ZVRClockTimer.h"

#include <QtTest/QSignalSpy>

namespace TestWait {

// Until every running ZVRClockTimer on the manual clock has looked at its present time, so a
// test can see that a moved clock fired nothing. Those timers all poll alike: a probe that has
// polled twice since the clock moved comes after each of them has polled once.
inline bool forClockTimers(const ZVRManualClock &time)
{
    ZVRClockTimer probe;
    probe.setClock(time.clock());
    QSignalSpy polls(&probe, &ZVRClockTimer::timeout);
    probe.start(0);
    return forSignals(polls, 2);
}

} // namespace TestWait
