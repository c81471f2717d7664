#include "CalibrationWatch.h"

#include "Vehicle.h"
#include "VehicleLinkManager.h"

CalibrationWatch::CalibrationWatch(QObject *parent)
    : QObject(parent)
{
    for (QTimer *timer : {&_silence, &_start, &_cancel}) {
        timer->setSingleShot(true);
    }
    connect(&_silence, &QTimer::timeout, this, &CalibrationWatch::_silenceElapsed);
    connect(&_start, &QTimer::timeout, this, [this] { _expire(Reason::NotStarted); });
    connect(&_cancel, &QTimer::timeout, this, [this] { _expire(Reason::CancelUnanswered); });
}

void CalibrationWatch::setTimings(const CalibrationTimings &timings)
{
    _timings = timings;
    const std::pair<QTimer *, std::chrono::milliseconds> waits[] = {
        {&_silence, timings.silence}, {&_start, timings.start}, {&_cancel, timings.cancel}};
    for (const auto &[timer, wait] : waits) {
        if (timer->isActive()) {
            timer->start(wait);
        }
    }
}

void CalibrationWatch::begin(Vehicle *vehicle)
{
    end();
    _watching = true;
    _vehicle = vehicle;
    _silence.start(_timings.silence);
    _start.start(_timings.start);
}

void CalibrationWatch::started()
{
    _start.stop();
}

void CalibrationWatch::cancelRequested()
{
    if (_watching) {
        _cancel.start(_timings.cancel);
    }
}

void CalibrationWatch::end()
{
    _watching = false;
    _silence.stop();
    _start.stop();
    _cancel.stop();
}

void CalibrationWatch::_silenceElapsed()
{
    // Any message from the vehicle counts as it still answering; its links note when they last
    // heard it (a radio's own status is not the vehicle), so only a whole wait without one ends it.
    const VehicleLinkManager *links = _vehicle ? _vehicle->vehicleLinkManager() : nullptr;
    const qint64 heard = links ? links->msecsSinceHeard() : -1;
    const qint64 wait = _timings.silence.count();
    if (_watching && heard >= 0 && heard < wait) {
        _silence.start(std::chrono::milliseconds(wait - heard));
        return;
    }
    _expire(Reason::Silent);
}

void CalibrationWatch::_expire(Reason reason)
{
    if (!_watching) {
        return;
    }
    end();
    emit expired(reason);
}

QString CalibrationWatch::message(Reason reason)
{
    switch (reason) {
    case Reason::Silent:
        return tr("The vehicle stopped answering, so the calibration has ended. Check the connection, then start it again.");
    case Reason::NotStarted:
        return tr("The vehicle did not start the calibration, so it has ended. Start it again, or check that the "
                  "vehicle offers this calibration.");
    case Reason::CancelUnanswered:
        return tr("The vehicle did not confirm the cancel, so the calibration has ended here. Check the vehicle before "
                  "starting another calibration.");
    }
    return QString();
}

#include "moc_CalibrationWatch.cpp"
