#pragma once

// Qt's test headers of the core only: a test's own include of <QtTest/QTest> then brings the
// GUI parts its module has (mouse, keys, windows), which the include guards would otherwise stop.
#include <QtCore/QDeadlineTimer>
#include <QtCore/qtestsupport_core.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtestcase.h>

// Tests wait for the event they need (a signal, a state, a file), not for the clock. The guard
// below only names a wait that never ends, because its event cannot come (a fault); it is no
// bound on how slow a machine may be, which is why it is long. Where a time limit is itself
// the behaviour under test, the code takes its timings from outside and the test drives them.
//
// Every test includes this header (through ZvrTestMain.h and the tests' precompiled header),
// so QTRY_VERIFY, QTRY_VERIFY2 and QTRY_COMPARE without a limit wait until their state comes;
// the _WITH_TIMEOUT forms keep the limit they are given, for what must happen within it.
namespace TestWait {

inline constexpr int kHangGuardMs = 120000;

// Until the spy holds at least `count` emissions. QSignalSpy::wait() waits for one more than
// the spy holds when it is called, so an emission that came first (from another thread, or
// while a busy machine kept the test off its core) is missed and the wait runs out.
inline bool forSignals(const QSignalSpy &spy, qsizetype count = 1, int guardMs = kHangGuardMs)
{
    return QTest::qWaitFor([&spy, count] { return spy.count() >= count; }, guardMs);
}

// Until `condition` holds.
template <typename Condition>
inline bool until(Condition condition, int guardMs = kHangGuardMs)
{
    return QTest::qWaitFor(condition, guardMs);
}

} // namespace TestWait

// Polls like Qt's QTRY loop, ended by the guard alone and without Qt's second round, which
// waits twice the limit again to say how much longer would have done.
#define ZVR_WAIT_LOOP(expr)                                                                                  \
    for (QDeadlineTimer zvrWaitGuard(TestWait::kHangGuardMs);                                               \
         !(expr) && !(QTest::runningTest() && QTest::currentTestFailed()) && !zvrWaitGuard.hasExpired();)  \
    QTest::qWait(50)

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr)                                                                                    \
    do {                                                                                                     \
        ZVR_WAIT_LOOP(expr);                                                                                 \
        QVERIFY(expr);                                                                                       \
    } while (false)

#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                \
    do {                                                                                                     \
        ZVR_WAIT_LOOP(expr);                                                                                 \
        QVERIFY2(expr, messageExpression);                                                                   \
    } while (false)

#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected)                                                                         \
    do {                                                                                                     \
        ZVR_WAIT_LOOP((expr) == (expected));                                                                 \
        QCOMPARE(expr, expected);                                                                            \
    } while (false)
