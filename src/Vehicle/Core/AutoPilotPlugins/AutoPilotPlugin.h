#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>

#include "ZVRLoggingCategory.h"

class FirmwarePlugin;
class Vehicle;
class VehicleComponent;

Q_MOC_INCLUDE("VehicleComponent.h")

ZVR_DECLARE_LOGGING_CATEGORY(AutoPilotPluginLog)

// The vehicle-setup pages of one vehicle. The vehicle owns it as a QObject child.
class AutoPilotPlugin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList vehicleComponents READ vehicleComponents NOTIFY vehicleComponentsChanged)
    Q_PROPERTY(bool setupComplete READ setupComplete NOTIFY setupCompleteChanged)

public:
    // Setup pages other parts of the program open by kind rather than by title.
    enum KnownVehicleComponent {
        KnownRadioVehicleComponent,
        KnownFlightModesVehicleComponent,
        KnownSensorsVehicleComponent,
        KnownSafetyVehicleComponent,
        KnownPowerVehicleComponent,
        KnownJoystickVehicleComponent,
        KnownESCVehicleComponent,
        UnknownVehicleComponent
    };
    Q_ENUM(KnownVehicleComponent)

    AutoPilotPlugin(Vehicle *vehicle, QObject *parent = nullptr);
    ~AutoPilotPlugin() override;

    Vehicle *vehicle() const { return _vehicle; }

    // Called each time the parameters become ready, before the vehicle is told.
    virtual void parametersReadyPreChecks();
    // The pages, each a VehicleComponent*; built once.
    virtual const QVariantList &vehicleComponents() = 0;
    // Name of the page that must be finished before `component`, or empty.
    Q_INVOKABLE virtual QString prerequisiteSetup(VehicleComponent *component) const = 0;

    // True while no setup page needs attention; false until the pages are first checked.
    bool setupComplete() const { return _setupComplete; }

    Q_INVOKABLE bool knownVehicleComponentAvailable(AutoPilotPlugin::KnownVehicleComponent knownVehicleComponent);
    Q_INVOKABLE VehicleComponent *findKnownVehicleComponent(AutoPilotPlugin::KnownVehicleComponent knownVehicleComponent);

signals:
    void setupCompleteChanged();
    void vehicleComponentsChanged();

protected:
    Vehicle *_vehicle = nullptr;
    FirmwarePlugin *_firmwarePlugin = nullptr;

private slots:
    void _recalcSetupComplete();

private:
    bool _setupComplete = false;
    // The notice of remaining setup is for the first full load, not every reload.
    bool _setupNoticeShown = false;
    bool _componentsAnnounced = false;
};
