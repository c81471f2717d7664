#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtPositioning/QGeoCoordinate>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include <mavlink.h>

#include "AutopilotInfo.h"
#include "FlightState.h"
#include "PrearmTextFilter.h"
#include "VehicleRelays.h"
#include "VehicleFactGroup.h"
#include "VehicleIdentity.h"
#include "VehicleServiceHost.h"
#include "VehicleServices.h"
#include "ZVRMAVLink.h"

class AutoPilotPlugin;
class CameraTriggerPointsHandler;
class OrbitStatusHandler;
class PositionHandler;
class ZVRMapCircle;
class Autotune;
class Actuators;
class ComponentInformationManager;
class CsvTelemetryLog;
class LogDownloadHandler;
class StatusTextAndEventHandler;
class DataStreamRequester;
class DerivedFactsUpdater;
class GuidedActions;
class ManualControlSender;
class VehicleCommands;
class FirmwarePlugin;
class FirmwarePluginInstanceData;
class GcsControlHandler;
class GeoFenceManager;
class HealthHandler;
class RCChannelsHandler;
class ImageProtocolManager;
class InitialConnectStateMachine;
class LinkInterface;
class MavCommandQueue;
class MessageIntervalManager;
class MessageStatistics;
class ParameterDerivedState;
class MissionManager;
class FTPManager;
class MAVLinkLogManager;
class ParameterManager;
class RallyPointManager;
class RequestMessageCoordinator;
class StandardModes;
class StatusTextHandler;
class VehicleLinkManager;
class VehicleMessageRouter;
class VehicleObjectAvoidance;
class VehicleSupports;
// Identity, status texts and signing
class MAVLinkEventManager;
class HealthAndArmingCheckReport;
class VehicleSender;
class VehicleSigningController;
class QImage;
// Position track, terrain, Remote ID
class RemoteIDManager;
class TelemetryFactGroups;
class TerrainFactGroup;
class TerrainProtocolHandler;
class TerrainQueryCoordinator;
class TrajectoryPoints;
class QmlObjectListModel;
class SysStatusSensorInfo;

// One vehicle, identified by its MAVLink system id. Owns everything per vehicle and
// hands each message of its system to its managers in a fixed order.
//
// Two kinds: a link vehicle, made by MultiVehicleManager on the first heartbeat of a
// new system, and an offline-editing vehicle (id 0, no link) for plan editing.
class Vehicle : public VehicleFactGroup, public VehicleServiceHost
{
    Q_OBJECT
    Q_MOC_INCLUDE("VehicleLinkManager.h")
    Q_MOC_INCLUDE("ParameterManager.h")
    Q_MOC_INCLUDE("MAVLinkLogManager.h")
public:
    static constexpr int kAuxRcOverrideChannelCount = 6;
    using AuxRcOverrideValues = std::array<uint16_t, kAuxRcOverrideChannelCount>;
    using AuxRcOverrideFlags = std::array<bool, kAuxRcOverrideChannelCount>;
    // A message request's handler: called once with the result, the coordinator's failure code
    // and the message.
    using RequestMessageFunction = std::function<void(MAV_RESULT result, int failureCode, const mavlink_message_t &message)>;
    // What the vehicle shows of its parts, and its calls to them: VehicleRelays.h.
    ZVR_VEHICLE_RELAYS(ZVR_RELAY_DECLARE_)
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(Actuators *actuators READ actuators NOTIFY actuatorsChanged)
    Q_PROPERTY(bool isOfflineEditingVehicle READ isOfflineEditingVehicle CONSTANT)
    Q_PROPERTY(bool px4Firmware READ px4Firmware NOTIFY firmwareTypeChanged)
    Q_PROPERTY(bool apmFirmware READ apmFirmware NOTIFY firmwareTypeChanged)
    Q_PROPERTY(bool genericFirmware READ genericFirmware NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString firmwareTypeString READ firmwareTypeString NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString vehicleTypeString READ vehicleTypeString NOTIFY vehicleTypeChanged)
    Q_PROPERTY(bool initialConnectComplete READ isInitialConnectComplete NOTIFY initialConnectComplete)
    Q_PROPERTY(bool armed READ armed WRITE setArmed NOTIFY armedChanged)
    Q_PROPERTY(QString flightMode READ flightMode WRITE setFlightMode NOTIFY flightModeChanged)
    Q_PROPERTY(VehicleLinkManager *vehicleLinkManager READ vehicleLinkManager CONSTANT)
    Q_PROPERTY(MAVLinkLogManager *mavlinkLogManager READ mavlinkLogManager NOTIFY mavlinkLogManagerChanged)
    Q_PROPERTY(bool usingHighLatencyLink READ usingHighLatencyLink NOTIFY usingHighLatencyLinkChanged)
    Q_PROPERTY(ParameterManager *parameterManager READ parameterManager CONSTANT)
    Q_PROPERTY(QGeoCoordinate homePosition READ homePosition NOTIFY homePositionChanged)
    Q_PROPERTY(double loadProgress READ loadProgress NOTIFY loadProgressChanged)
    // Position track, terrain, Remote ID, autotune
    Q_MOC_INCLUDE("Autotune.h")
    Q_MOC_INCLUDE("RemoteIDManager.h")
    Q_MOC_INCLUDE("TrajectoryPoints.h")
    Q_MOC_INCLUDE("TerrainFactGroup.h")
    Q_PROPERTY(Autotune *autotune READ autotune CONSTANT)
    Q_PROPERTY(RemoteIDManager *remoteIDManager READ remoteIDManager CONSTANT)
    Q_PROPERTY(TrajectoryPoints *trajectoryPoints READ trajectoryPoints CONSTANT)
    // Gimbals (a GimbalController: GimbalController::of); the controller exists as long as
    // the vehicle, null when the vehicle's services make none.
    Q_PROPERTY(QObject *gimbalController READ gimbalController CONSTANT)
    // Cameras (a ZVRCameraManager: ZVRCameraManager::of); null when the firmware plugin makes
    // no camera manager.
    Q_PROPERTY(QObject *cameraManager READ cameraManager NOTIFY cameraManagerChanged)
    // The map's vehicle icon, as the firmware plugin names it.
    Q_PROPERTY(QString vehicleImageOpaque READ vehicleImageOpaque CONSTANT)
public:
    QObject *gimbalController() const { return _gimbalController; }
    QString vehicleImageOpaque() const;
private:
    QObject *_gimbalController = nullptr;

    // The pre-flight checklist's verdict; only the checklist page writes it.
    Q_PROPERTY(CheckListState checkListState READ checkListState WRITE setCheckListState NOTIFY checkListStateChanged)
public:
    enum CheckListState {
        CheckListNotSetup = 0,
        CheckListPassed,
        CheckListFailed,
    };
    Q_ENUM(CheckListState)

    CheckListState checkListState() const { return _checkListState; }
    void setCheckListState(CheckListState state);
signals:
    void checkListStateChanged();
private:
    CheckListState _checkListState = CheckListNotSetup;

public:
    // The link vehicle. It makes the services above the core from the list given (none by default).
    Vehicle(LinkInterface *link, int vehicleId, int defaultComponentId, MAV_AUTOPILOT firmwareType,
            MAV_TYPE vehicleType, QObject *parent = nullptr, VehicleServices services = {});
    // The offline-editing vehicle.
    Vehicle(MAV_AUTOPILOT firmwareType, MAV_TYPE vehicleType, QObject *parent = nullptr,
            VehicleServices services = {});
    ~Vehicle() override;

    // Firmware type that makes an offline-editing vehicle follow the settings.
    static constexpr int kFollowSettingsFirmwareType = 21;
    static constexpr int kFollowSettingsVehicleType = 50;
    static constexpr int kServoOutputCount = 16;

    // Identity and type
    int id() const override { return _id; }
    int defaultComponentId() const override { return _defaultComponentId; }
    bool isOfflineEditingVehicle() const override { return _offlineEditingVehicle; }
    MAV_AUTOPILOT firmwareType() const override { return _firmwareType; }
    MAV_TYPE vehicleType() const override { return _vehicleType; }
    bool px4Firmware() const { return _firmwareType == MAV_AUTOPILOT_PX4; }
    bool apmFirmware() const { return _firmwareType == MAV_AUTOPILOT_ARDUPILOTMEGA; }
    bool genericFirmware() const { return !px4Firmware() && !apmFirmware(); }
    QString firmwareTypeString() const;
    QString vehicleTypeString() const;
    void setOfflineEditingDefaultComponentId(int defaultComponentId) override;
    void trackFirmwareVehicleTypeChanges();

    // The services above the core this vehicle was made with.
    const VehicleServices &services() const { return _services; }
    // Loads the plan file and uploads it (through plan editing, in the vehicle's services); a
    // file that does not load sends nothing.
    Q_INVOKABLE void sendPlan(QString planFile);

    // Owned objects
    FirmwarePlugin *firmwarePlugin() const { return _firmwarePlugin; }
    FirmwarePluginInstanceData *firmwarePluginInstanceData() const { return _firmwarePluginInstanceData; }
    AutoPilotPlugin *autopilotPlugin() const { return _autopilotPlugin; }
    QObject *cameraManager() const { return _cameraManager; }
    Autotune *autotune() const { return _autotune; }
    VehicleLinkManager *vehicleLinkManager() const { return _vehicleLinkManager; }
    // True while the primary link is configured as high-latency (satellite and the like).
    bool usingHighLatencyLink() const;
    ParameterManager *parameterManager() const { return _parameterManager; }
    MissionManager *missionManager() const { return _missionManager; }
    GeoFenceManager *geoFenceManager() const { return _geoFenceManager; }
    RallyPointManager *rallyPointManager() const { return _rallyPointManager; }
    StandardModes *standardModes() const { return _standardModes; }
    ComponentInformationManager *compInfoManager() const { return _componentInformationManager; }
    // Null until component information delivers actuator metadata; then set once.
    Actuators *actuators() const { return _actuators; }
    FTPManager *ftpManager() const { return _ftpManager; }
    MAVLinkLogManager *mavlinkLogManager() const { return _mavlinkLogManager; }
    // Tests put a scripted FTP client in place; the vehicle takes ownership.
    void setFtpManager(FTPManager *ftpManager);
    InitialConnectStateMachine *initialConnectStateMachine() const { return _initialConnectStateMachine; }
    MavCommandQueue *mavCommandQueue() const { return _mavCommandQueue; }
    RequestMessageCoordinator *requestMessageCoordinator() const { return _requestMessageCoordinator; }
    MessageIntervalManager *messageIntervalManager() const { return _messageIntervalManager; }
    StatusTextHandler *statusTextHandler() const { return _statusTextHandler; }
    // Where message handlers subscribe by message id.
    VehicleMessageRouter *messageRouter() const { return _messageRouter; }

    // Position track, terrain, Remote ID
    TrajectoryPoints *trajectoryPoints() const { return _trajectoryPoints; }
    TerrainQueryCoordinator *terrainQueryCoordinator() const { return _terrainQueryCoordinator; }
    TerrainProtocolHandler *terrainProtocolHandler() const { return _terrainProtocolHandler; }
    RemoteIDManager *remoteIDManager() const { return _remoteIDManager; }
    // Owns the position; its setter is how a handler or a test moves it.
    PositionHandler *positionHandler() const { return _positionHandler; }

    uint8_t ourSystemId() const override;
    uint8_t ourComponentId() const override;
    // The primary link, held for one use; empty when the vehicle has none.
    std::shared_ptr<LinkInterface> primaryLink() const;
    LinkFacts primaryLinkFacts() const override;
    QObject *hostObject() override { return this; }
    void subscribeMessage(int messageId, QObject *context, MessageHandler handler) override;
    // For the parameter manager: the firmware plugin's renames and offline set, the setup's
    // checks, and whether messages must name this vehicle.
    QString parameterNameForFirmwareVersion(const QString &paramName) const override;
    QString offlineEditingParamFile() override;
    void parametersAboutToBeReady() override;
    bool isOneOfSeveralVehicles() const override;
    // For the component metadata: the firmware plugin's parameter metadata, the events and the actuators.
    ParameterMetaData *loadFirmwareParameterMetaData() override;
    // Creates the actuators on first use.
    void loadActuatorMetadata(const QString &fileName, const QJsonDocument &document) override;
    // For plan transfer and the mission command catalogue: the firmware plugin's answers and the home position.
    bool homeIsMissionItemZero() const override;
    void setHomePositionFromMission(const QGeoCoordinate &home) override;
    bool flyingMission() const override;
    QList<MAV_CMD> supportedMissionCommands(int vehicleClass) const override;

    // Capabilities, identity and versions
    bool capabilitiesKnown() const { return _capabilitiesKnown; }
    uint64_t capabilityBits() const override { return _capabilityBits; }
    // True once the bits came from the vehicle's AUTOPILOT_VERSION, false while they are
    // unknown or only assumed because the vehicle did not answer.
    bool capabilitiesReported() const override { return _capabilitiesReported; }
    void _setCapabilities(uint64_t capabilityBits, bool reportedByVehicle = true);
    // Owns the ids, versions and git hash; the connect sequence writes through it.
    AutopilotInfo *autopilotInfo() { return &_autopilotInfo; }
    // "dev", "alpha", "beta", "rc" or empty for a release.
    QString firmwareVersionTypeString() const override;
    // For QML: the firmware plugin's comparison of this vehicle's version with "major.minor.patch".
    Q_INVOKABLE int versionCompare(const QString &compare) const;

    // State
    bool isInitialConnectComplete() const;
    bool armed() const { return _armed; }
    // Owns flying, landing, the mode pair and VTOL forward flight; the handlers write through it.
    FlightState *flightState() { return &_flightState; }
    QString flightMode() const;
    QGeoCoordinate homePosition() const { return _homePosition; }
    void _setHomePosition(QGeoCoordinate &homeCoord);
    void _setArmedState(bool armed);
    QString prearmError() const { return _prearmError; }
    void setPrearmError(const QString &prearmError);
    double loadProgress() const { return _loadProgress; }
    double defaultCruiseSpeed() const { return _defaultCruiseSpeed; }
    double defaultHoverSpeed() const { return _defaultHoverSpeed; }

    // Message accounting
    // Messages received, lost and sent start again from 0.
    Q_INVOKABLE void resetCounters();

    // Life-cycle hooks of the connect sequence and the link manager.
    void _sendZVRTimeToVehicle();
    void _stopCommandProcessing();
    QString _vehicleIdSpeech() const;


public slots:
    void _offlineFirmwareTypeSettingChanged(QVariant varFirmwareType);
    void _offlineVehicleTypeSettingChanged(QVariant varVehicleType);

signals:
    void cameraManagerChanged();
    void actuatorsChanged();
    void mavlinkMessageReceived(const mavlink_message_t &message);
    void firmwareTypeChanged();
    void vehicleTypeChanged();
    void messagesSentChanged();
    void capabilitiesKnownChanged(bool capabilitiesKnown);
    void mavlinkLogManagerChanged();
    void capabilityBitsChanged(uint64_t capabilityBits);
    void homePositionChanged(const QGeoCoordinate &homePosition);
    void armedChanged(bool armed);
    void toolIndicatorsChanged();
    void prearmErrorChanged(const QString &prearmError);
    void initialConnectComplete();
    void usingHighLatencyLinkChanged();
    void loadProgressChanged(float value);
    void defaultCruiseSpeedChanged(double cruiseSpeed);
    void defaultHoverSpeedChanged(double hoverSpeed);
    void mavlinkSerialControl(uint8_t device, uint8_t flags, uint16_t timeout, uint32_t baudrate, QByteArray data);
    void hasGripperChanged();

private slots:
    void _mavlinkMessageReceived(LinkInterface *link, mavlink_message_t message);
    void _offlineCruiseSpeedSettingChanged(QVariant value);
    void _offlineHoverSpeedSettingChanged(QVariant value);
    void _prearmErrorTimeout();

private:
    enum class ProgressSource { ConnectSequence, Parameters };
    void _gotProgressUpdate(float progressValue, ProgressSource source);
    void _commonInit(LinkInterface *link);
    void _connectRelays();
    void _makeCoreParts();
    void _makeMissionParts();
    void _makeProtocolParts();
    void _makeLinkParts(LinkInterface *link);
    void _makeParameterParts();
    void _makePayloadParts();
    void _makeFenceAndRallyParts();
    void _makeTelemetryParts();
    void _makeMessageParts();
    void _makeFlightParts();
    void _setFirmwarePlugin();
    void _applySubmarineVideoDefault();
    void _handleSerialControl(const mavlink_message_t &message);
    void _subscribeMessageHandlers();
    void _updateTerrainCapability();

    // Identity and type
    int _id = 0;
    int _defaultComponentId = 0;
    bool _offlineEditingVehicle = false;
    MAV_AUTOPILOT _firmwareType = MAV_AUTOPILOT_GENERIC;
    MAV_TYPE _vehicleType = MAV_TYPE_GENERIC;
    const VehicleServices _services;
    FirmwarePlugin *_firmwarePlugin = nullptr;
    FirmwarePluginInstanceData *_firmwarePluginInstanceData = nullptr;
    AutoPilotPlugin *_autopilotPlugin = nullptr;
    Autotune *_autotune = nullptr;
    QObject *_cameraManager = nullptr;

    // Owned per-vehicle objects, in creation order
    VehicleMessageRouter *_messageRouter = nullptr;
    MissionManager *_missionManager = nullptr;
    StandardModes *_standardModes = nullptr;
    ComponentInformationManager *_componentInformationManager = nullptr;
    Actuators *_actuators = nullptr;
    FTPManager *_ftpManager = nullptr;
    MAVLinkLogManager *_mavlinkLogManager = nullptr;
    InitialConnectStateMachine *_initialConnectStateMachine = nullptr;
    MavCommandQueue *_mavCommandQueue = nullptr;
    RequestMessageCoordinator *_requestMessageCoordinator = nullptr;
    MessageIntervalManager *_messageIntervalManager = nullptr;
    VehicleLinkManager *_vehicleLinkManager = nullptr;
    ParameterManager *_parameterManager = nullptr;
    GeoFenceManager *_geoFenceManager = nullptr;
    RallyPointManager *_rallyPointManager = nullptr;
    ImageProtocolManager *_imageProtocolManager = nullptr;
    StatusTextHandler *_statusTextHandler = nullptr;
    HealthHandler *_healthHandler = nullptr;
    RCChannelsHandler *_rcChannelsHandler = nullptr;
    GcsControlHandler *_gcsControlHandler = nullptr;
    CsvTelemetryLog *_csvTelemetryLog = nullptr;
    LogDownloadHandler *_logDownloadHandler = nullptr;
    StatusTextAndEventHandler *_statusTextAndEventHandler = nullptr;

    // Position track, terrain, Remote ID
    TrajectoryPoints *_trajectoryPoints = nullptr;
    TerrainQueryCoordinator *_terrainQueryCoordinator = nullptr;
    TerrainProtocolHandler *_terrainProtocolHandler = nullptr;
    RemoteIDManager *_remoteIDManager = nullptr;

    // Capabilities, identity and versions
    bool _capabilitiesKnown = false;
    bool _capabilitiesReported = false;
    uint64_t _capabilityBits = 0;
    AutopilotInfo _autopilotInfo;

    // State
    bool _armed = false;
    FlightState _flightState{this};
    PositionHandler *_positionHandler = nullptr;
    QGeoCoordinate _homePosition;
    QGeoCoordinate _armedPosition;
    QString _prearmError;
    double _defaultCruiseSpeed = 0.0;
    double _defaultHoverSpeed = 0.0;
    double _loadProgress = 0.0;

    // Message accounting, and the one way out
    MessageStatistics *_messageStatistics = nullptr;
    std::unique_ptr<VehicleSender> _sender;
    // Told of each frame sent, on the sending thread.
    void _messageSent();
    std::atomic<bool> _messagesSentChangePending{false};

    // Timers
    QTimer _prearmErrorTimer;
    DataStreamRequester *_dataStreamRequester = nullptr;

    static constexpr int kPrearmErrorTimeoutMSecs = 35000;

    // ---- Message handlers, derived state and the CSV telemetry log ----
    Q_PROPERTY(QGeoCoordinate armedPosition READ armedPosition NOTIFY armedPositionChanged)

public:
    QGeoCoordinate armedPosition() const { return _armedPosition; }
    SysStatusSensorInfo *sysStatusSensorInfo() const { return _sysStatusSensorInfo; }
    // Owns the sensor bits and ready-to-fly; the high-latency handler writes through it.
    HealthHandler *healthHandler() const { return _healthHandler; }
    // Setters for the message handler families; each signals what it changes.
    // Armed without the arming-time bookkeeping (high-latency links).
    void _setArmedDirectly(bool armed);
    // Spoken through the audio output, lower-cased.
    void _say(const QString &text) const;

signals:
    void inFwdFlightChanged();
    void mavlinkLogData(Vehicle *vehicle, uint8_t target_system, uint8_t target_component, uint16_t sequence,
                        uint8_t first_message, QByteArray data, bool acked);
    void armedPositionChanged();
    void guidedModeChanged(bool guidedMode);
    void hobbsMeterChanged();

private slots:
    void _vehicleParamLoaded(bool ready);
    void _handleFlightModeChanged(const QString &flightMode);
    void _announceArmedChanged(bool armed);
    void _firstMissionLoadComplete();
    void _firstGeoFenceLoadComplete();
    void _firstRallyPointLoadComplete();

private:
    void _initMessageHandling();
    void _initLinkVehicleHandling();
    void _armedStateApplied(bool armed);
    // Heard on no link, the vehicle costs nothing: its groups and its CSV log stand still.
    void _communicationLostChanged(bool lost);

    ParameterDerivedState *_parameterDerivedState = nullptr;
    QString _lastAnnouncedFlightMode;
    DerivedFactsUpdater *_derivedFactsUpdater = nullptr;
    SysStatusSensorInfo *_sysStatusSensorInfo = nullptr;

    // ---- PID-tuning telemetry ----
    Q_PROPERTY(FactGroup *vehicle READ vehicleFactGroup CONSTANT)

public:
    enum PIDTuningTelemetryMode {
        ModeDisabled = 0,
        ModeRateAndAttitude,
        ModeVelocityAndPosition,
        ModeAltitudeAndAirspeed,
    };
    Q_ENUM(PIDTuningTelemetryMode)

    // Raises the rates of the messages the open tuning page plots; ModeDisabled restores them.
    Q_INVOKABLE void setPIDTuningTelemetryMode(PIDTuningTelemetryMode mode);

    // The vehicle's own facts, as QML's vehicle.vehicle.
    FactGroup *vehicleFactGroup() { return this; }
    // A group found while connected (a gimbal), listed with the telemetry from then on.
    void addTelemetryFactGroup(FactGroup *group, const QString &name) { _addFactGroup(group, name); }

    // ---- Telemetry fact groups ----

public:
    // The groups' owner, for C++ callers; QML reads the groups as the properties above.
    TelemetryFactGroups *telemetryFactGroups() const { return _telemetryFactGroups; }

private:
    // Every telemetry group and the battery and ESC lists.
    TelemetryFactGroups *_telemetryFactGroups = nullptr;

    // ---- Identity, status texts and signing ----
    Q_MOC_INCLUDE("VehicleSigningController.h")
    Q_PROPERTY(uint64_t capabilityBits READ capabilityBits NOTIFY capabilityBitsChanged)
    Q_PROPERTY(bool capabilitiesKnown READ capabilitiesKnown NOTIFY capabilitiesKnownChanged)
    Q_PROPERTY(QString vehicleUIDStr READ vehicleUIDStr NOTIFY vehicleUIDChanged)
    Q_PROPERTY(int motorCount READ motorCount CONSTANT)
    Q_PROPERTY(QVariantList toolIndicators READ toolIndicators NOTIFY toolIndicatorsChanged)
    Q_PROPERTY(QString prearmError READ prearmError WRITE setPrearmError NOTIFY prearmErrorChanged)
    Q_PROPERTY(VehicleSigningController *signingController READ signingController CONSTANT)

public:
    QString vehicleUIDStr() const;
    // -1 when the type (or a submarine's frame) has no fixed number of motors.
    int motorCount() const;
    Q_INVOKABLE QString vehicleClassInternalName() const;
    static int motorCountFor(MAV_TYPE vehicleType, uint8_t submarineFrameConfig)
    {
        return VehicleIdentity::motorCountFor(vehicleType, submarineFrameConfig);
    }
    static QString vehicleClassInternalNameFor(MAV_TYPE vehicleType)
    {
        return VehicleIdentity::vehicleClassInternalNameFor(vehicleType);
    }
    // Quad, coaxial, helicopter, hexa, octo and tricopter: the types flown as multirotors.
    static bool isMultiRotorType(MAV_TYPE vehicleType) { return VehicleIdentity::isMultiRotorType(vehicleType); }
    const QVariantList &toolIndicators() const;


    VehicleSigningController *signingController() const { return _signingController; }
    MAVLinkEventManager *eventManager() const { return _eventManager; }
    ImageProtocolManager *imageProtocolManager() const { return _imageProtocolManager; }
    PrearmTextFilter &prearmTextFilter() { return _prearmTextFilter; }

private slots:
    void _imageReady(const QImage &image);

private:
    // Called at the end of the common initialisation, after the link manager exists.
    void _initIdentityStatusTextsAndSigning();

    uint8_t _firstHeartbeatComponentId = 0;
    MAVLinkEventManager *_eventManager = nullptr;
    VehicleSigningController *_signingController = nullptr;
    PrearmTextFilter _prearmTextFilter;

    // ---- Vehicle commands, armed state and guided actions ----
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(bool soloFirmware READ soloFirmware WRITE setSoloFirmware NOTIFY soloFirmwareChanged)

public:

    bool soloFirmware() const { return _soloFirmware; }
    void setSoloFirmware(bool soloFirmware);

signals:
    void soloFirmwareChanged(bool soloFirmware);

private:
    bool _soloFirmware = false;
    VehicleCommands *_commands = nullptr;
    GuidedActions *_guidedActions = nullptr;
    CameraTriggerPointsHandler *_cameraTriggerPointsHandler = nullptr;

    // ---- MAVLink events and the health and arming check report ----
    Q_MOC_INCLUDE("HealthAndArmingCheckReport.h")

public:

    // ---- Manual control, RC overrides, operator control, obstacle distance, supports ----
    Q_MOC_INCLUDE("VehicleObjectAvoidance.h")
    Q_MOC_INCLUDE("VehicleSupports.h")
    Q_PROPERTY(VehicleObjectAvoidance *objectAvoidance READ objectAvoidance CONSTANT)
    Q_PROPERTY(VehicleSupports *supports READ supports CONSTANT)
    // Asked of the firmware plugin again whenever the parameters become ready.
    Q_PROPERTY(bool hasGripper READ hasGripper NOTIFY hasGripperChanged)
    Q_PROPERTY(int operatorControlTakeoverTimeoutMsecs READ operatorControlTakeoverTimeoutMsecs CONSTANT)

public:
    static constexpr int kOperatorControlTakeoverTimeoutMsecs = 10000;

    int operatorControlTakeoverTimeoutMsecs() const { return kOperatorControlTakeoverTimeoutMsecs; }

    VehicleObjectAvoidance *objectAvoidance() const { return _objectAvoidance; }
    VehicleSupports *supports() const { return _supports; }
    bool hasGripper() const;
    // The component whose heartbeat made this vehicle.
    int firstHeartbeatComponentId() const { return _firstHeartbeatComponentId; }

private:
    void _initManualControl();

    ManualControlSender *_manualControlSender = nullptr;
    VehicleObjectAvoidance *_objectAvoidance = nullptr;
    VehicleSupports *_supports = nullptr;

    // What the fly view's toolbar and guided actions read and call from QML.
    Q_MOC_INCLUDE("AutoPilotPlugin.h")
    Q_MOC_INCLUDE("SysStatusSensorInfo.h")
    Q_PROPERTY(QStringList flightModes READ flightModes NOTIFY flightModesChanged)
    Q_PROPERTY(bool fixedWing READ fixedWing NOTIFY vehicleTypeChanged)
    Q_PROPERTY(bool multiRotor READ multiRotor NOTIFY vehicleTypeChanged)
    Q_PROPERTY(bool vtol READ vtol NOTIFY vehicleTypeChanged)
    Q_PROPERTY(bool rover READ rover NOTIFY vehicleTypeChanged)
    Q_PROPERTY(bool sub READ sub NOTIFY vehicleTypeChanged)
    Q_PROPERTY(QString pauseFlightMode READ pauseFlightMode NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString rtlFlightMode READ rtlFlightMode NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString smartRTLFlightMode READ smartRTLFlightMode NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString landFlightMode READ landFlightMode NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString motorDetectionFlightMode READ motorDetectionFlightMode NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString missionFlightMode READ missionFlightMode NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString stabilizedFlightMode READ stabilizedFlightMode NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString takeControlFlightMode READ takeControlFlightMode NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString gotoFlightMode READ gotoFlightMode NOTIFY firmwareTypeChanged)
    Q_PROPERTY(QString followFlightMode READ followFlightMode NOTIFY firmwareTypeChanged)
    Q_PROPERTY(bool flightModeSetAvailable READ flightModeSetAvailable NOTIFY firmwareTypeChanged)
    Q_PROPERTY(bool guidedMode READ guidedMode WRITE setGuidedMode NOTIFY guidedModeChanged)
    Q_PROPERTY(bool coaxialMotors READ coaxialMotors NOTIFY firmwareTypeChanged)
    Q_PROPERTY(bool xConfigMotors READ xConfigMotors NOTIFY firmwareTypeChanged)
    Q_MOC_INCLUDE("ZVRMapCircle.h")
    // The setup summaries show the firmware version and build.
    Q_PROPERTY(QString firmwareVersionTypeString READ firmwareVersionTypeString NOTIFY firmwareVersionChanged)
    Q_PROPERTY(SysStatusSensorInfo *sysStatusSensorInfo READ sysStatusSensorInfo CONSTANT)
    Q_PROPERTY(AutoPilotPlugin *autopilotPlugin READ autopilotPlugin CONSTANT)

public:
    QStringList flightModes() const;
    // The name the hidden-modes settings keep for a mode of flightModes, in no language.
    Q_INVOKABLE QString untranslatedFlightModeName(const QString &flightMode) const;
    bool fixedWing() const;
    bool multiRotor() const;
    bool vtol() const;
    bool rover() const;
    bool sub() const;
    QString pauseFlightMode() const;
    QString rtlFlightMode() const;
    QString smartRTLFlightMode() const;
    QString landFlightMode() const;
    QString motorDetectionFlightMode() const;
    QString missionFlightMode() const;
    QString stabilizedFlightMode() const;
    QString takeControlFlightMode() const;
    QString gotoFlightMode() const;
    QString followFlightMode() const;
    bool flightModeSetAvailable() const;
    bool guidedMode() const;
    void setGuidedMode(bool guidedMode);
    bool coaxialMotors();
    bool xConfigMotors();
    Q_INVOKABLE void startMission();
    Q_INVOKABLE void startTakeoff();
    Q_INVOKABLE double minimumTakeoffAltitudeMeters();
    Q_INVOKABLE double maximumHorizontalSpeedMultirotorMetersSecond();
    Q_INVOKABLE double maximumEquivalentAirspeed();
    Q_INVOKABLE double minimumEquivalentAirspeed();
    Q_INVOKABLE QVariant expandedToolbarIndicatorSource(const QString &indicatorName) const;

private:

    OrbitStatusHandler *_orbitStatusHandler = nullptr;
};
