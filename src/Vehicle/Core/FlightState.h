#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>

class Vehicle;

// The flight state the autopilot reports, beyond armed (the vehicle's own): flying,
// landing, the heartbeat's mode pair, VTOL forward flight and the intended mode. The
// message handlers write it through these setters; each signals only a change.
class FlightState : public QObject
{
    Q_OBJECT

public:
    // The vehicle names the modes (through its firmware plugin).
    explicit FlightState(const Vehicle *vehicle);

    bool flying() const { return _flying; }
    bool landing() const { return _landing; }
    uint8_t baseMode() const { return _baseMode; }
    uint32_t customMode() const { return _customMode; }
    bool vtolInFwdFlight() const { return _vtolInFwdFlight; }
    bool reportsCurrentMode() const { return _reportsCurrentMode; }
    uint32_t intendedCustomMode() const { return _intendedCustomMode; }
    // The ground station's barometer when the vehicle last started flying (Pa, degrees C; 0 without one).
    double gcsPressureAtTakeoff() const { return _gcsPressureAtTakeoff; }
    double gcsTemperatureAtTakeoff() const { return _gcsTemperatureAtTakeoff; }

    void setFlying(bool flying);
    void setLanding(bool landing);
    // Signals flightModeChanged when the mode's name changes.
    void setFlightModePair(uint8_t baseMode, uint32_t customMode);
    // The state EXTENDED_SYS_STATE reports; the vehicle's setVtolInFwdFlight only asks for a transition.
    void setVtolInFwdFlight(bool vtolInFwdFlight);
    // From CURRENT_MODE: the mode the vehicle means to be in.
    void setIntendedCustomMode(uint32_t intendedCustomMode);

signals:
    void flyingChanged(bool flying);
    void landingChanged(bool landing);
    void flightModeChanged(const QString &flightMode);
    void vtolInFwdFlightChanged(bool vtolInFwdFlight);

private:
    const Vehicle *_vehicle = nullptr;
    bool _flying = false;
    bool _landing = false;
    uint8_t _baseMode = 0;
    uint32_t _customMode = 0;
    bool _vtolInFwdFlight = false;
    bool _reportsCurrentMode = false;
    uint32_t _intendedCustomMode = 0;
    double _gcsPressureAtTakeoff = 0;
    double _gcsTemperatureAtTakeoff = 0;
};
