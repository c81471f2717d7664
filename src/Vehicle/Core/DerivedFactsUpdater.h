#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include "ZVRClock.h"

class Vehicle;

// Keeps the vehicle's facts that follow from others current: distance and heading to home
// and to the ground station, the mission item and the heading to it, flight time and
// distance, and the hobbs meter. Also moves home to the ground station when the setting asks.
class DerivedFactsUpdater : public QObject
{
    Q_OBJECT

public:
    explicit DerivedFactsUpdater(Vehicle *vehicle);

    // On arming the flight's time and distance start from zero; disarmed, the clock stops.
    void applyArmed(bool armed);
    void addFlightDistance(double distance);
    // The flight time's clock; tests move it instead of waiting out a flight.
    void setClock(ZVRClock clock) { _clock = std::move(clock); }

private:
    void _updateDistanceHeadingHome();
    void _updateDistanceHeadingGCS();
    void _updateHomepoint();
    void _updateFlightTime();
    void _updateHobbsMeter();
    void _missionCurrentIndexChanged(int currentIndex);

    Vehicle *_vehicle = nullptr;
    ZVRClock _clock;
    qint64 _flightStartMs = -1; // -1: disarmed
    QTimer _flightTimeTimer;

    static constexpr int kFlightTimeUpdateMSecs = 1000;
    static constexpr double kNoHeadingWithinMetres = 5.0;
};
