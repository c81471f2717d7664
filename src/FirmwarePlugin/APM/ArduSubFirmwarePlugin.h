#pragma once

#include <QtCore/QMap>

#include "APMFirmwarePlugin.h"

class APMSubmarineFactGroup;

// ArduPilot's submarine firmware: its flight modes, fixed stream rates, joystick-driven
// controls and the submarine telemetry every ArduSub vehicle shares.
class ArduSubFirmwarePlugin : public APMFirmwarePlugin
{
    Q_OBJECT

public:
    explicit ArduSubFirmwarePlugin(QObject *parent = nullptr);

    // The firmware's flight modes by number with their untranslated names; the log viewer names a
    // log's modes by them too.
    static const QList<FlightModeRow> &flightModeRows();

    // Submarines keep the plain record: no stream watchdog and no DO_REPOSITION go-to.
    FirmwarePluginInstanceData *createInstanceData(QObject *parent) const override;
    bool isCapable(const Vehicle *vehicle, FirmwareCapabilities capabilities) override;
    QString motorDetectionFlightMode() const override;
    QString stabilizedFlightMode() const override;
    bool supportsThrottleModeCenterZero() const override { return true; }
    bool supportsNegativeThrust(Vehicle *vehicle) override;
    bool supportsRadio() const override { return false; }
    bool supportsJSButton() const override { return true; }
    bool supportsMotorInterference() const override { return false; }
    bool adjustIncomingMavlinkMessage(Vehicle *vehicle, mavlink_message_t *message) override;
    const FirmwareParameterMajorVersionRemap &paramNameRemapMajorVersionMap() const override { return _remapParamName; }
    int remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const override;
    QString offlineEditingParamFile(Vehicle *vehicle) override;
    QString vehicleImageOpaque(const Vehicle *vehicle) const override;
    QString vehicleImageOutline(const Vehicle *vehicle) const override;
    const QMap<QString, FactGroup *> *factGroups() override { return &_factGroups; }
    void adjustMetaData(MAV_TYPE vehicleType, FactMetaData *metaData) override;
    void updateAvailableFlightModes(FlightModeList &flightModeList) override;
    uint32_t _convertToCustomFlightModeEnum(uint32_t val) const override;
    void initializeStreamRates(Vehicle *vehicle) override;

    APMSubmarineFactGroup *submarineFactGroup() const { return _subFactGroup; }

private:
    void _handleNamedValueFloat(const mavlink_message_t *message);
    void _handleRangefinder(const mavlink_message_t *message);

    QString _stabilizeName;
    QString _motorDetectionName;
    APMSubmarineFactGroup *_subFactGroup = nullptr;
    QMap<QString, FactGroup *> _factGroups;
    QMap<QString, QString> _factShortDescriptionMap;

    static FirmwareParameterMajorVersionRemap _remapParamName;
};
