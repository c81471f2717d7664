#pragma once

#include <QtCore/QObject>

class Vehicle;

// What the vehicle takes from its parameters: whether ArduPilot needs arming, auto-disarm
// and its signal, and which speed limits the fly view may offer once parameters are ready.
class ParameterDerivedState : public QObject
{
    Q_OBJECT

public:
    // Follows the vehicle's parameter manager, which must exist.
    explicit ParameterDerivedState(Vehicle *vehicle);

    // ARMING_REQUIRE exists and is 0.
    bool arduPilotArmingNotRequired() const;
    bool autoDisarm() const;
    bool autoDisarmSignallingSetUp() const { return _autoDisarmSignallingSetUp; }
    // Signals autoDisarmChanged whenever the firmware's auto-disarm parameter changes.
    void setupAutoDisarmSignalling();
    bool haveMRSpeedLimits() const { return _haveMRSpeedLimits; }
    bool haveFWSpeedLimits() const { return _haveFWSpeedLimits; }

signals:
    void autoDisarmChanged();
    void haveMRSpeedLimChanged();
    void haveFWSpeedLimChanged();

private:
    void _parametersReady(bool parametersReady);

    Vehicle *_vehicle = nullptr;
    bool _autoDisarmSignallingSetUp = false;
    bool _haveMRSpeedLimits = false;
    bool _haveFWSpeedLimits = false;
};
