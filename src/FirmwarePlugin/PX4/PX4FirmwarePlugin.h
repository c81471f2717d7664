#pragma once

#include "FirmwarePlugin.h"
#include "VehicleCommand.h"
#include "VehicleTypes.h"

// What the PX4 plugin keeps per vehicle. PX4 knows it never handles
// MAV_CMD_DO_SET_MISSION_CURRENT.
class PX4FirmwarePluginInstanceData : public FirmwarePluginInstanceData
{
    Q_OBJECT

public:
    explicit PX4FirmwarePluginInstanceData(QObject *parent = nullptr);

    CommandSupport_t commandSupport(MAV_CMD command) const override;

    // The old-firmware warning is shown once per vehicle.
    bool versionWarningShown = false;
};

// PX4 Pro firmware: its flight modes, guided actions, capabilities and parameter metadata.
// One object serves every PX4 vehicle and lives until the process ends.
class PX4FirmwarePlugin : public FirmwarePlugin
{
    Q_OBJECT

public:
    explicit PX4FirmwarePlugin(QObject *parent = nullptr);
    ~PX4FirmwarePlugin() override;

    FirmwarePluginInstanceData *createInstanceData(QObject *parent) const override;
    AutoPilotPlugin *autopilotPlugin(Vehicle *vehicle) override;
    void initializeVehicle(Vehicle *vehicle) override;
    bool isCapable(const Vehicle *vehicle, FirmwareCapabilities capabilities) override;
    QStringList flightModes(Vehicle *vehicle) override;
    QString flightMode(uint8_t base_mode, uint32_t custom_mode) const override;
    bool setFlightMode(const QString &flightMode, uint8_t *base_mode, uint32_t *custom_mode) override;
    QString pauseFlightMode() const override;
    QString missionFlightMode() const override;
    QString rtlFlightMode() const override;
    QString landFlightMode() const override;
    QString takeOffFlightMode() const override;
    QString stabilizedFlightMode() const override;
    QString takeControlFlightMode() const override;
    bool isGuidedMode(const Vehicle *vehicle) const override;
    QString gotoFlightMode() const override;
    QString followFlightMode() const override;
    void setGuidedMode(Vehicle *vehicle, bool guidedMode) override;
    void pauseVehicle(Vehicle *vehicle) override;
    void guidedModeRTL(Vehicle *vehicle, bool smartRTL) override;
    void guidedModeLand(Vehicle *vehicle) override;
    void guidedModeTakeoff(Vehicle *vehicle, double takeoffAltRel) override;
    void guidedModeChangeHeading(Vehicle *vehicle, const QGeoCoordinate &headingCoord) override;
    double maximumHorizontalSpeedMultirotorMetersSecond(Vehicle *vehicle) override;
    double maximumEquivalentAirspeed(Vehicle *vehicle) override;
    double minimumEquivalentAirspeed(Vehicle *vehicle) override;
    bool hasGripper(const Vehicle *vehicle) const override;
    bool mulirotorSpeedLimitsAvailable(Vehicle *vehicle) override;
    bool fixedWingAirSpeedLimitsAvailable(Vehicle *vehicle) override;
    void startTakeoff(Vehicle *vehicle) override;
    void startMission(Vehicle *vehicle) override;
    bool guidedModeGotoLocation(Vehicle *vehicle, const QGeoCoordinate &gotoCoord, double forwardFlightLoiterRadius = 0.0) override;
    void guidedModeChangeAltitude(Vehicle *vehicle, double altitudeChange, bool pauseVehicle) override;
    void guidedModeChangeGroundSpeedMetersSecond(Vehicle *vehicle, double groundspeed) override;
    void guidedModeChangeEquivalentAirspeedMetersSecond(Vehicle *vehicle, double airspeed) override;
    bool supportsNegativeThrust(Vehicle *vehicle) override;
    bool adjustIncomingMavlinkMessage(Vehicle *vehicle, mavlink_message_t *message) override;
    bool sendHomePositionToVehicle() const override { return false; }
    QList<MAV_CMD> supportedMissionCommands(ZVRMAVLink::VehicleClass_t vehicleClass) override;
    QString missionCommandOverrides(ZVRMAVLink::VehicleClass_t vehicleClass) const override;
    QString offlineEditingParamFile(Vehicle *vehicle) override;
    QVariant expandedToolbarIndicatorSource(const Vehicle *vehicle, const QString &indicatorName) const override;
    QString autoDisarmParameter(Vehicle *vehicle) override;
    uint32_t highLatencyCustomModeTo32Bits(uint16_t hlCustomMode) const override;
    QString getHobbsMeter(Vehicle *vehicle) override;
    void updateAvailableFlightModes(FlightModeList &flightModeList) override;
    QString _internalParameterMetaDataFile(const Vehicle *vehicle) const override;
    ZVRMAVLink::FirmwareClass_t _firmwareClass() const override { return ZVRMAVLink::FirmwareClassPX4; }
    ParameterMetaData *_createParameterMetaData() override;
    QString _getLatestVersionFileUrl(Vehicle *vehicle) const override;
    QString _versionRegex() const override;

    // The modes offered to a vehicle of the given MAV_TYPE, in table order.
    QStringList flightModesForVehicleType(int mavType) const;
    // The capability bits a vehicle of the given MAV_TYPE has.
    static int capabilitiesForVehicleType(int mavType);

    // The number cached metadata files of this firmware carry in their names.
    static constexpr int kMetaDataCacheNumber = 12;

    // PX4 custom modes: main mode in bits 16-23, sub mode in bits 24-31.
    static constexpr uint32_t customMode(uint8_t mainMode, uint8_t subMode = 0)
    {
        return (uint32_t(mainMode) << 16) | (uint32_t(subMode) << 24);
    }

private slots:
    void _mavCommandResult(int vehicleId, int targetComponent, int command, int ackResult, int failureCode);

private:
    QString _modeName(uint32_t customMode) const;
    void _handleAutopilotVersion(Vehicle *vehicle, mavlink_message_t *message);
    static void _pauseVehicleThenChangeAltitudeResult(Vehicle *vehicle, double newAMSLAlt,
                                                      const VehicleCommandResult &result);
};
