#pragma once

#include "APMFirmwarePlugin.h"

// ArduPilot on plane vehicles. Its flight modes arrive with the ArduPilot mode tables.
class ArduPlaneFirmwarePlugin : public APMFirmwarePlugin
{
    Q_OBJECT

public:
    explicit ArduPlaneFirmwarePlugin(QObject *parent = nullptr);

    const FirmwareParameterMajorVersionRemap &paramNameRemapMajorVersionMap() const override { return _remapParamName; }
    int remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const override;
    QString offlineEditingParamFile(Vehicle *vehicle) override;
    QString autoDisarmParameter(Vehicle *vehicle) override;

private:
    static FirmwareParameterMajorVersionRemap _remapParamName;
};
