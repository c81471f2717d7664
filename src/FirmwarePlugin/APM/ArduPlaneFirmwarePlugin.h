#pragma once

#include "APMFirmwarePlugin.h"

// ArduPilot on fixed-wing and VTOL aircraft: the Plane flight modes, their roles and the
// parameter names older Plane firmware uses.
class ArduPlaneFirmwarePlugin : public APMFirmwarePlugin
{
    Q_OBJECT

public:
    explicit ArduPlaneFirmwarePlugin(QObject *parent = nullptr);

    QString pauseFlightMode() const override;
    QString takeOffFlightMode() const override;
    QString stabilizedFlightMode() const override;
    const FirmwareParameterMajorVersionRemap &paramNameRemapMajorVersionMap() const override { return _remapParamName; }
    int remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const override;
    QString offlineEditingParamFile(Vehicle *vehicle) override;
    QString autoDisarmParameter(Vehicle *vehicle) override;
    void updateAvailableFlightModes(FlightModeList &flightModeList) override;
    uint32_t _convertToCustomFlightModeEnum(uint32_t val) const override;

private:
    QString _stabilizeName;
    QString _loiterName;
    QString _takeoffName;

    static FirmwareParameterMajorVersionRemap _remapParamName;
};
