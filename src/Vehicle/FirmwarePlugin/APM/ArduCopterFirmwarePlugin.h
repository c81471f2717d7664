#pragma once

#include "APMFirmwarePlugin.h"

// ArduPilot on copter vehicles. Its flight modes arrive with the ArduPilot mode tables.
class ArduCopterFirmwarePlugin : public APMFirmwarePlugin
{
    Q_OBJECT

public:
    explicit ArduCopterFirmwarePlugin(QObject *parent = nullptr);

    const FirmwareParameterMajorVersionRemap &paramNameRemapMajorVersionMap() const override { return _remapParamName; }
    int remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const override;
    bool supportsSmartRTL() const override { return true; }
    QString takeOffFlightMode() const override { return guidedFlightMode(); }
    QString offlineEditingParamFile(Vehicle *vehicle) override;
    QString autoDisarmParameter(Vehicle *vehicle) override;
    bool multiRotorCoaxialMotors(Vehicle *vehicle) override { Q_UNUSED(vehicle); return coaxialFrame(); }

private:
    static FirmwareParameterMajorVersionRemap _remapParamName;
};
