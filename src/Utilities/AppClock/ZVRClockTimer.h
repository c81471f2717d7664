#pragma once

#include "ZVRClock.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>

// A timer whose interval passes on a ZVRClock. On the steady clock it is a plain QTimer;
// on a manual clock it fires once the clock has been moved past its due time (noticed
// within a few milliseconds), so a test moves time on instead of waiting for the period.
class ZVRClockTimer : public QObject
{
    Q_OBJECT

public:
    explicit ZVRClockTimer(QObject *parent = nullptr);

    // Calls fn once, ms on the clock from now, unless context has gone by then.
    static void singleShot(const ZVRClock &clock, int ms, QObject *context, std::function<void()> fn);

    // A running timer restarts its interval on the new clock.
    void setClock(ZVRClock clock);

    void setInterval(int ms);
    int interval() const { return _intervalMs; }
    void setSingleShot(bool singleShot);
    // On the steady clock; a manual clock's polls are always precise.
    void setTimerType(Qt::TimerType type) { _steadyType = type; }
    bool isSingleShot() const { return _singleShot; }

    void start();
    void start(int ms);
    void stop();
    bool isActive() const { return _timer.isActive(); }

signals:
    void timeout();

private:
    void _fired();

    ZVRClock _clock;
    QTimer _timer;
    int _intervalMs = 0;
    bool _singleShot = false;
    int64_t _dueMs = 0;
    Qt::TimerType _steadyType = Qt::CoarseTimer;

    static constexpr int kManualPollMs = 5;
};
