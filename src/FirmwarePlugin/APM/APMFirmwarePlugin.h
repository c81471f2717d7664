#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QReadWriteLock>
#include <QtCore/QVersionNumber>
#include <QtNetwork/QAbstractSocket>

#include "FirmwarePlugin.h"
#include "VehicleCommand.h"
#include "VehicleTypes.h"

// What the ArduPilot plugin keeps per vehicle. It exists from the vehicle's creation (the
// command queue asks it); the stream watchdog only runs once the streams were requested.
class APMFirmwarePluginInstanceData : public FirmwarePluginInstanceData
{
    Q_OBJECT

public:
    explicit APMFirmwarePluginInstanceData(QObject *parent = nullptr);

    // ArduPilot always handles MAV_CMD_DO_SET_MISSION_CURRENT.
    CommandSupport_t commandSupport(MAV_CMD command) const override;

    // Set by the first stream request; the watchdog and the reposition command need it.
    bool initialised = false;
    // Monotonic: a time of day would stop the watchdog for a day at midnight.
    QElapsedTimer lastBatteryStatusTime;
    QElapsedTimer lastHomePositionTime;
    bool MAV_CMD_DO_REPOSITION_supported = false;
    bool MAV_CMD_DO_REPOSITION_unsupported = false;
};

// ArduPilot firmware, the base of the Copter, Plane, Rover and Sub plugins: flight modes by
// name, the rewriting of ArduPilot's non-standard messages, stream rates and guided actions.
class APMFirmwarePlugin : public FirmwarePlugin
{
    Q_OBJECT

public:
    explicit APMFirmwarePlugin(QObject *parent = nullptr);
    ~APMFirmwarePlugin() override;

    FirmwarePluginInstanceData *createInstanceData(QObject *parent) const override;
    AutoPilotPlugin *autopilotPlugin(Vehicle *vehicle) override;
    void initializeVehicle(Vehicle *vehicle) override;
    bool isCapable(const Vehicle *vehicle, FirmwareCapabilities capabilities) override;
    QStringList flightModes(Vehicle *vehicle) override;
    QString flightMode(uint8_t base_mode, uint32_t custom_mode) const override;
    bool setFlightMode(const QString &flightMode, uint8_t *base_mode, uint32_t *custom_mode) override;
    bool supportsDoSetModeCommand() const override { return true; }
    QString missionFlightMode() const override { return _customModeNames.value(_convertToCustomFlightModeEnum(3), _missionFlightMode); }
    QString rtlFlightMode() const override { return _customModeNames.value(_convertToCustomFlightModeEnum(6), _rtlFlightMode); }
    QString smartRTLFlightMode() const override { return _customModeNames.value(_convertToCustomFlightModeEnum(21), _smartRtlFlightMode); }
    bool isGuidedMode(const Vehicle *vehicle) const override;
    QString gotoFlightMode() const override { return guidedFlightMode(); }
    void setGuidedMode(Vehicle *vehicle, bool guidedMode) override;
    void pauseVehicle(Vehicle *vehicle) override;
    void guidedModeRTL(Vehicle *vehicle, bool smartRTL) override;
    void guidedModeTakeoff(Vehicle *vehicle, double altitudeRel) override;
    void guidedModeChangeHeading(Vehicle *vehicle, const QGeoCoordinate &headingCoord) override;
    double minimumTakeoffAltitudeMeters(Vehicle *vehicle) override;
    double maximumHorizontalSpeedMultirotorMetersSecond(Vehicle *vehicle) override;
    double maximumEquivalentAirspeed(Vehicle *vehicle) override;
    double minimumEquivalentAirspeed(Vehicle *vehicle) override;
    bool mulirotorSpeedLimitsAvailable(Vehicle *vehicle) override;
    bool fixedWingAirSpeedLimitsAvailable(Vehicle *vehicle) override;
    void startTakeoff(Vehicle *vehicle) override;
    void startMission(Vehicle *vehicle) override;
    bool guidedModeGotoLocation(Vehicle *vehicle, const QGeoCoordinate &gotoCoord, double forwardFlightLoiterRadius = 0.0) override;
    void guidedModeChangeAltitude(Vehicle *vehicle, double altitudeChange, bool pauseVehicle) override;
    void guidedModeChangeGroundSpeedMetersSecond(Vehicle *vehicle, double groundspeed) override;
    void guidedModeChangeEquivalentAirspeedMetersSecond(Vehicle *vehicle, double airspeed) override;
    bool adjustIncomingMavlinkMessage(Vehicle *vehicle, mavlink_message_t *message) override;
    void adjustOutgoingMavlinkMessageThreadSafe(Vehicle *vehicle, LinkInterface *outgoingLink, mavlink_message_t *message) override;
    bool sendHomePositionToVehicle() const override { return true; }
    QString spokenStatusText(const QString &statusText) const override;
    ZVRMAVLink::FirmwareClass_t _firmwareClass() const override { return ZVRMAVLink::FirmwareClassArduPilot; }
    QString _versionRegex() const override { return QStringLiteral(" V([0-9,\\.]*)$"); }
    QList<MAV_CMD> supportedMissionCommands(ZVRMAVLink::VehicleClass_t vehicleClass) override;
    QString missionCommandOverrides(ZVRMAVLink::VehicleClass_t vehicleClass) const override;
    QString _internalParameterMetaDataFile(const Vehicle *vehicle) const override;
    ParameterMetaData *_createParameterMetaData() override;
    QString getHobbsMeter(Vehicle *vehicle) override;
    bool hasGripper(const Vehicle *vehicle) const override;
    const QVariantList &toolIndicators(const Vehicle *vehicle) override;
    QVariant expandedToolbarIndicatorSource(const Vehicle *vehicle, const QString &indicatorName) const override;
    QString _getLatestVersionFileUrl(Vehicle *vehicle) const override;
    void sendGCSMotionReport(Vehicle *vehicle, const FollowMe::GCSMotionReport &motionReport,
                             uint8_t estimationCapabilities) override;

    // The metadata kind of a vehicle type: "Plane", "Copter", "Rover", "Sub", or empty with a warning.
    static QString _vehicleClassToString(MAV_TYPE vehicleType);
    // The vehicle types ArduCopter flies.
    static bool isCopterType(MAV_TYPE type);

    virtual QString guidedFlightMode() const { return _customModeNames.value(_convertToCustomFlightModeEnum(4), _guidedFlightMode); }
    // Requests the data streams at the configured rates and restarts the stream watchdog.
    virtual void initializeStreamRates(Vehicle *vehicle);

    // The copter plugin reports it as its coaxial-motor answer.
    bool coaxialFrame() const { return _coaxialMotors; }

    // How long BATTERY_STATUS or HOME_POSITION may be missing before the streams are
    // requested again (11 s); tests shorten it.
    static void setStreamWatchdogMSecs(int msecs);

    // The private channel incoming rewrites are encoded on; 255 while none could be had.
    static uint8_t privateChannel();

    // The version in the header of an offline-editing parameter set; false when the file
    // cannot be read or names no known vehicle kind.
    static bool offlineEditingVersion(const QString &fileName, QVersionNumber *version);

    // The ArduPilot float form of a parameter value and the standard byte-wise form, both ways.
    static float byteWiseFromArduPilot(float value, uint8_t paramType, bool *supported = nullptr);
    static float arduPilotFromByteWise(float value, uint8_t paramType, bool *supported = nullptr);

    // One row of a plugin's flight-mode table: the custom mode and its untranslated name.
    struct FlightModeRow
    {
        uint32_t customMode;
        const char *name;
        bool canBeSet = true;
    };

protected:
    // The table as flight modes in its order, the names translated in context's class.
    static FlightModeList _flightModeTable(const QMetaObject &context, const QList<FlightModeRow> &table);
    // Marks every mode for its vehicle kinds (multirotor always) and makes the list the plugin's modes.
    void _updateFlightModeKinds(FlightModeList &flightModeList, bool fixedWing);

    void _handleIncomingHeartbeat(Vehicle *vehicle, mavlink_message_t *message);
    void _handleIncomingParamValue(Vehicle *vehicle, mavlink_message_t *message);
    void _handleIncomingStatusText(Vehicle *vehicle, mavlink_message_t *message);
    void _handleRCChannels(Vehicle *vehicle, mavlink_message_t *message);
    void _handleRCChannelsRaw(Vehicle *vehicle, mavlink_message_t *message);
    void _handleOutgoingParamSetThreadSafe(Vehicle *vehicle, LinkInterface *outgoingLink, mavlink_message_t *message);

    bool _isArduPilotComponent(int systemId, int componentId) const;
    // The class value the bad-type warnings name.
    static int badVehicleClassValue(MAV_TYPE vehicleType);

    bool _coaxialMotors = false;
    QString _guidedFlightMode;
    QString _rtlFlightMode;
    QString _smartRtlFlightMode;
    QString _missionFlightMode;

private slots:
    void _artooSocketError(QAbstractSocket::SocketError socketError);

private:
    static void _repositionResult(Vehicle *vehicle, const VehicleCommandResult &result);
    // Encodes payload again in place, on the private channel under its mutex.
    static void _reencodeOnPrivateChannel(mavlink_message_t *message, uint8_t systemId, uint8_t componentId,
                                          const void *payload);

    // Read by the sending threads, written on the main thread from heartbeats.
    mutable QReadWriteLock _ardupilotComponentMapLock;
    QHash<int, QHash<int, bool>> _ardupilotComponentMap;
    // Serialises the re-encoding of outgoing PARAM_SET on the link's channel.
    QMutex _outgoingMutex;
};
