#pragma once

#include <QtCore/QObject>

class Vehicle;

// The vehicle-setup pages of one vehicle. The vehicle owns it as a QObject child.
class AutoPilotPlugin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool setupComplete READ setupComplete NOTIFY setupCompleteChanged)

public:
    // Setup pages other parts of the program open by kind rather than by title.
    enum KnownVehicleComponent {
        UnknownVehicleComponent = -1,
        KnownRadioVehicleComponent,
        KnownFlightModesVehicleComponent,
        KnownSensorsVehicleComponent,
        KnownSafetyVehicleComponent,
        KnownPowerVehicleComponent,
        MaxKnownVehicleComponent
    };
    Q_ENUM(KnownVehicleComponent)

    AutoPilotPlugin(Vehicle *vehicle, QObject *parent = nullptr);
    ~AutoPilotPlugin() override;

    Vehicle *vehicle() const { return _vehicle; }

    // Called each time the parameters become ready, before the vehicle is told.
    virtual void parametersReadyPreChecks();

    // True while no setup page needs attention; a plugin without pages has nothing to set up.
    bool setupComplete() const { return _setupComplete; }

    // Whether this plugin has a setup page of that kind.
    Q_INVOKABLE virtual bool knownVehicleComponentAvailable(AutoPilotPlugin::KnownVehicleComponent component) const;

signals:
    void setupCompleteChanged();

protected:
    void setSetupComplete(bool setupComplete);

    Vehicle *_vehicle = nullptr;

private:
    bool _setupComplete = true;
};
