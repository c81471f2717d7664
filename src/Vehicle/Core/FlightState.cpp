#include "FlightState.h"

#include "Vehicle.h"
#include "ZVRPressure.h"

FlightState::FlightState(const Vehicle *vehicle)
    : _vehicle(vehicle)
{
}

void FlightState::setFlying(bool flying)
{
    if (flying != _flying) {
        _flying = flying;
        if (flying) {
            if (const ZVRSensors::ZVRPressure *pressure = ZVRSensors::ZVRPressure::instance()) {
                _gcsPressureAtTakeoff = pressure->pressure();
                _gcsTemperatureAtTakeoff = pressure->temperature();
            }
        }
        emit flyingChanged(_flying);
    }
}

void FlightState::setLanding(bool landing)
{
    if (landing != _landing) {
        _landing = landing;
        emit landingChanged(_landing);
    }
}

void FlightState::setFlightModePair(uint8_t baseMode, uint32_t customMode)
{
    const QString previousName = (_baseMode == 0 && _customMode == 0) ? QString() : _vehicle->flightMode();
    _baseMode = baseMode;
    _customMode = customMode;
    const QString newName = _vehicle->flightMode();
    if (newName != previousName) {
        emit flightModeChanged(newName);
    }
}

void FlightState::setVtolInFwdFlight(bool vtolInFwdFlight)
{
    if (vtolInFwdFlight != _vtolInFwdFlight) {
        _vtolInFwdFlight = vtolInFwdFlight;
        emit vtolInFwdFlightChanged(_vtolInFwdFlight);
    }
}

void FlightState::setIntendedCustomMode(uint32_t intendedCustomMode)
{
    _reportsCurrentMode = true;
    _intendedCustomMode = intendedCustomMode;
}

#include "moc_FlightState.cpp"
