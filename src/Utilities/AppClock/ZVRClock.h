#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

// The clock the program's timing rules read: monotonic time, in milliseconds or
// microseconds from any fixed start. A rule keeps a ZVRClock by value and asks it for the
// time; a test hands the rule a ZVRManualClock's clock and moves time on instead of waiting
// for it. Plain C++ (no Qt), so the GNSS drivers read the same clock.
class ZVRClock
{
public:
    ZVRClock() = default; // the steady clock

    int64_t nowUs() const
    {
        if (_manual) {
            return _manual->load(std::memory_order_relaxed);
        }
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int64_t nowMs() const { return nowUs() / 1000; }

    bool isManual() const { return bool(_manual); }

private:
    friend class ZVRManualClock;
    explicit ZVRClock(std::shared_ptr<const std::atomic<int64_t>> manual) : _manual(std::move(manual)) {}

    // Set: a manual clock's time, which may be read on any thread.
    std::shared_ptr<const std::atomic<int64_t>> _manual;
};

// Time that moves only when told to, for tests. Its clocks stay valid after it goes.
class ZVRManualClock
{
public:
    // Far from zero, so that "never" (0) and "just now" differ as they do on the steady clock.
    explicit ZVRManualClock(int64_t startMs = 1000000) : _us(std::make_shared<std::atomic<int64_t>>(startMs * 1000)) {}

    ZVRClock clock() const { return ZVRClock(_us); }

    int64_t nowMs() const { return _us->load() / 1000; }
    int64_t nowUs() const { return _us->load(); }
    void advanceMs(int64_t ms) { _us->fetch_add(ms * 1000); }
    void advanceUs(int64_t us) { _us->fetch_add(us); }
    void setMs(int64_t ms) { _us->store(ms * 1000); }
    void setUs(int64_t us) { _us->store(us); }

private:
    std::shared_ptr<std::atomic<int64_t>> _us;
};
