#pragma once

#include "APMFirmwarePlugin.h"

// ArduPilot on multirotors and helicopters: the Copter flight modes, their roles and the
// parameter names older Copter firmware uses.
class ArduCopterFirmwarePlugin : public APMFirmwarePlugin
{
    Q_OBJECT

public:
    explicit ArduCopterFirmwarePlugin(QObject *parent = nullptr);

    QString pauseFlightMode() const override;
    bool supportsSmartRTL() const override { return true; }
    QString landFlightMode() const override;
    QString takeOffFlightMode() const override { return guidedFlightMode(); }
    QString stabilizedFlightMode() const override;
    QString takeControlFlightMode() const override;
    QString gotoFlightMode() const override { return guidedFlightMode(); }
    QString followFlightMode() const override;
    void guidedModeLand(Vehicle *vehicle) override;
    const FirmwareParameterMajorVersionRemap &paramNameRemapMajorVersionMap() const override { return _remapParamName; }
    int remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const override;
    bool multiRotorCoaxialMotors(Vehicle *vehicle) override { Q_UNUSED(vehicle); return coaxialFrame(); }
    bool multiRotorXConfig(Vehicle *vehicle) override;
    QString offlineEditingParamFile(Vehicle *vehicle) override;
    QString autoDisarmParameter(Vehicle *vehicle) override;
    void updateAvailableFlightModes(FlightModeList &flightModeList) override;
    uint32_t _convertToCustomFlightModeEnum(uint32_t val) const override;

    // How many times the class-wide tables have been built (once per process).
    static int staticTableBuilds() { return s_staticTableBuilds; }

private:
    QString _stabilizeName;
    QString _landName;
    QString _loiterName;
    QString _brakeName;
    QString _followName;

    static FirmwareParameterMajorVersionRemap _remapParamName;
    static int s_staticTableBuilds;
};
