#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QTimer>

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

private:
    void _updateDistanceHeadingHome();
    void _updateDistanceHeadingGCS();
    void _updateHomepoint();
    void _updateFlightTime();
    void _updateHobbsMeter();
    void _missionCurrentIndexChanged(int currentIndex);

    Vehicle *_vehicle = nullptr;
    QElapsedTimer _flightElapsedTimer;
    QTimer _flightTimeTimer;

    static constexpr int kFlightTimeUpdateMSecs = 1000;
    static constexpr double kNoHeadingWithinMetres = 5.0;
};
