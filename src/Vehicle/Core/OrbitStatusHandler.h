#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <chrono>

#include <mavlink.h>

#include "ZVRMapCircle.h"

class Vehicle;

// ORBIT_EXECUTION_STATUS: while the vehicle reports an orbit, its circle is shown on the map.
// The orbit counts as over once the reports stop for the telemetry timeout.
class OrbitStatusHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTelemetryTimeout{3000};

    explicit OrbitStatusHandler(Vehicle *vehicle);

    bool orbitActive() const { return _orbitActive; }
    ZVRMapCircle *mapCircle() { return &_mapCircle; }
    // Tests shorten the wait after the last report.
    void setTelemetryTimeout(std::chrono::milliseconds timeout) { _telemetryTimeout = timeout; }

signals:
    void orbitActiveChanged(bool orbitActive);

private:
    void _handleOrbitExecutionStatus(const mavlink_message_t &message);
    void _telemetryTimedOut();

    ZVRMapCircle _mapCircle;
    QTimer _telemetryTimer;
    std::chrono::milliseconds _telemetryTimeout = kTelemetryTimeout;
    bool _orbitActive = false;
};
