#pragma once

#include "APMFirmwarePlugin.h"

// ArduPilot on sub vehicles. Its flight modes arrive with the ArduPilot mode tables.
class ArduSubFirmwarePlugin : public APMFirmwarePlugin
{
    Q_OBJECT

public:
    explicit ArduSubFirmwarePlugin(QObject *parent = nullptr);

    const FirmwareParameterMajorVersionRemap &paramNameRemapMajorVersionMap() const override { return _remapParamName; }
    int remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const override;
    bool supportsThrottleModeCenterZero() const override { return true; }
    bool supportsNegativeThrust(Vehicle *vehicle) override;
    bool supportsRadio() const override { return false; }
    bool supportsJSButton() const override { return true; }
    bool supportsMotorInterference() const override { return false; }
    QString offlineEditingParamFile(Vehicle *vehicle) override;
    QString vehicleImageOpaque(const Vehicle *vehicle) const override;

private:
    static FirmwareParameterMajorVersionRemap _remapParamName;
};
