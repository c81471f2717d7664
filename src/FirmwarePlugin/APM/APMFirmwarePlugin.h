#pragma once

#include "FirmwarePlugin.h"

// ArduPilot always handles MAV_CMD_DO_SET_MISSION_CURRENT.
class APMFirmwarePluginInstanceData : public FirmwarePluginInstanceData
{
    Q_OBJECT

public:
    explicit APMFirmwarePluginInstanceData(QObject *parent = nullptr);

    CommandSupport_t commandSupport(MAV_CMD command) const override;
};

// ArduPilot firmware, the base of the Copter, Plane, Rover and Sub plugins. Flight modes,
// parameters and guided commands arrive with the ArduPilot plugin.
class APMFirmwarePlugin : public FirmwarePlugin
{
    Q_OBJECT

public:
    explicit APMFirmwarePlugin(QObject *parent = nullptr);

    FirmwarePluginInstanceData *createInstanceData(QObject *parent) const override;
    AutoPilotPlugin *autopilotPlugin(Vehicle *vehicle) override;
    bool supportsDoSetModeCommand() const override { return true; }
    bool sendHomePositionToVehicle() const override { return true; }
    QString gotoFlightMode() const override { return guidedFlightMode(); }
    ZVRMAVLink::FirmwareClass_t _firmwareClass() const override { return ZVRMAVLink::FirmwareClassArduPilot; }
    QString _versionRegex() const override { return QStringLiteral(" V([0-9,\\.]*)$"); }

    // The name of ArduPilot's guided mode.
    virtual QString guidedFlightMode() const { return QStringLiteral("Guided"); }
};
