#pragma once

#include "AutoPilotPlugin.h"

class ActuatorComponent;
class AirframeComponent;
class ESP8266Component;
class FlightModesComponent;
class JoystickComponent;
class MotorComponent;
class PowerComponent;
class PX4AirframeLoader;
class PX4FlightBehavior;
class PX4RadioComponent;
class PX4TuningComponent;
class SafetyComponent;
class SensorsComponent;
class SyslinkComponent;

ZVR_DECLARE_LOGGING_CATEGORY(PX4AutoPilotPluginLog)

// The setup plugin of PX4 vehicles: which pages a vehicle gets, in name order, and which page
// must be finished before another.
class PX4AutoPilotPlugin : public AutoPilotPlugin
{
    Q_OBJECT

public:
    PX4AutoPilotPlugin(Vehicle *vehicle, QObject *parent = nullptr);
    ~PX4AutoPilotPlugin() override;

    void parametersReadyPreChecks() override;
    const QVariantList &vehicleComponents() override;
    QString prerequisiteSetup(VehicleComponent *component) const override;

private:
    bool _actuatorsPageShown() const;
    void _append(VehicleComponent *component);
    void _sortComponents();

    PX4AirframeLoader *_airframeLoader = nullptr;
    AirframeComponent *_airframeComponent = nullptr;
    PX4RadioComponent *_radioComponent = nullptr;
    ESP8266Component *_esp8266Component = nullptr;
    FlightModesComponent *_flightModesComponent = nullptr;
    SensorsComponent *_sensorsComponent = nullptr;
    SafetyComponent *_safetyComponent = nullptr;
    PowerComponent *_powerComponent = nullptr;
    MotorComponent *_motorComponent = nullptr;
    ActuatorComponent *_actuatorComponent = nullptr;
    PX4TuningComponent *_tuningComponent = nullptr;
    PX4FlightBehavior *_flightBehavior = nullptr;
    SyslinkComponent *_syslinkComponent = nullptr;
    JoystickComponent *_joystickComponent = nullptr;
    QVariantList _components;
};
