#include "ZVRClockTimer.h"

ZVRClockTimer::ZVRClockTimer(QObject *parent)
    : QObject(parent)
{
    connect(&_timer, &QTimer::timeout, this, &ZVRClockTimer::_fired);
}

void ZVRClockTimer::singleShot(const ZVRClock &clock, int ms, QObject *context, std::function<void()> fn)
{
    auto *timer = new ZVRClockTimer(context);
    timer->setClock(clock);
    timer->setSingleShot(true);
    connect(timer, &ZVRClockTimer::timeout, context, [timer, fn = std::move(fn)] {
        timer->deleteLater();
        fn();
    });
    timer->start(ms);
}

void ZVRClockTimer::setClock(ZVRClock clock)
{
    const bool active = isActive();
    _timer.stop();
    _clock = std::move(clock);
    if (active) {
        start();
    }
}

void ZVRClockTimer::setInterval(int ms)
{
    _intervalMs = ms;
    if (isActive()) {
        start();
    }
}

void ZVRClockTimer::setSingleShot(bool singleShot)
{
    _singleShot = singleShot;
    if (!_clock.isManual()) {
        _timer.setSingleShot(singleShot);
    }
}

void ZVRClockTimer::start(int ms)
{
    _intervalMs = ms;
    start();
}

void ZVRClockTimer::start()
{
    if (_clock.isManual()) {
        // Polls the manual clock; the due time is the clock's, not the wall's.
        _dueMs = _clock.nowMs() + _intervalMs;
        _timer.setSingleShot(false);
        // Precise: every timer on a manual clock polls alike, so a test can tell when all have looked.
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.start(kManualPollMs);
    } else {
        _timer.setSingleShot(_singleShot);
        _timer.setTimerType(_steadyType);
        _timer.start(_intervalMs);
    }
}

void ZVRClockTimer::stop()
{
    _timer.stop();
}

void ZVRClockTimer::_fired()
{
    if (_clock.isManual()) {
        const int64_t now = _clock.nowMs();
        if (now < _dueMs) {
            return;
        }
        // One timeout however far the clock moved, as a late QTimer gives one.
        _dueMs = now + _intervalMs;
    }
    if (_singleShot) {
        _timer.stop();
    }
    emit timeout();
}
