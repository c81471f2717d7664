#pragma once

#include "APMFirmwarePlugin.h"

// ArduPilot on ground vehicles and boats: the Rover flight modes, their roles, negative
// thrust and the refusal of altitude changes.
class ArduRoverFirmwarePlugin : public APMFirmwarePlugin
{
    Q_OBJECT

public:
    explicit ArduRoverFirmwarePlugin(QObject *parent = nullptr);

    // The firmware's flight modes by number with their untranslated names; the log viewer names a
    // log's modes by them too.
    static const QList<FlightModeRow> &flightModeRows();

    QString pauseFlightMode() const override;
    bool supportsSmartRTL() const override { return true; }
    QString stabilizedFlightMode() const override;
    QString followFlightMode() const override;
    void guidedModeChangeAltitude(Vehicle *vehicle, double altitudeChange, bool pauseVehicle) override;
    bool supportsNegativeThrust(Vehicle *vehicle) override;
    const FirmwareParameterMajorVersionRemap &paramNameRemapMajorVersionMap() const override { return _remapParamName; }
    int remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const override;
    QString offlineEditingParamFile(Vehicle *vehicle) override;
    void updateAvailableFlightModes(FlightModeList &flightModeList) override;
    uint32_t _convertToCustomFlightModeEnum(uint32_t val) const override;

private:
    QString _manualName;
    QString _holdName;
    QString _followName;

    static FirmwareParameterMajorVersionRemap _remapParamName;
};
