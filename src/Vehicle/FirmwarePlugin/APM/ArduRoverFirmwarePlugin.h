#pragma once

#include "APMFirmwarePlugin.h"

// ArduPilot on rover vehicles. Its flight modes arrive with the ArduPilot mode tables.
class ArduRoverFirmwarePlugin : public APMFirmwarePlugin
{
    Q_OBJECT

public:
    explicit ArduRoverFirmwarePlugin(QObject *parent = nullptr);

    const FirmwareParameterMajorVersionRemap &paramNameRemapMajorVersionMap() const override { return _remapParamName; }
    int remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const override;
    bool supportsSmartRTL() const override { return true; }
    bool supportsNegativeThrust(Vehicle *vehicle) override;
    QString offlineEditingParamFile(Vehicle *vehicle) override;

private:
    static FirmwareParameterMajorVersionRemap _remapParamName;
};
