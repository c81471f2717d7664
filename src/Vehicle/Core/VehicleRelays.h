#pragma once

#include <QtCore/QObject>

#include <memory>
#include <type_traits>

// What the vehicle shows of its parts, one row per value or signal. Vehicle.h expands the
// table into its properties, getters and signals (moc reads the expansion), Vehicle.cpp into
// the getters' bodies and the connections. A row names the part by the vehicle's member that
// holds it (a pointer, or the part itself) and the part's getter or signal.
//
//   VALUE (Type, name, part, getter, signal, (params), partSignal, ...)
//       the property `name`, read from part.getter(), notified by the vehicle's signal
//       `signal(params)`, which is emitted whenever the part emits partSignal; what follows
//       goes into the Q_PROPERTY (WRITE setter).
//   ALSO  (Type, name, part, getter, signal)
//       a property notified by a signal declared elsewhere (an EVENT row, or the vehicle's own).
//   HOST  (Type, name, part, getter, signal)
//       as ALSO, its getter also the answer the vehicle gives its services (VehicleServiceHost).
//   EVENT (signal, (params), part, partSignal)
//       the vehicle's signal `signal(params)`, emitted whenever the part emits partSignal.
//   FIXED (Type, name, part, getter)
//       a CONSTANT property: an object the part keeps for the vehicle's life.
//   GETTER(Type, name, part, getter)
//       a getter for C++ callers only.
//
// A part that does not exist (yet, or for the offline-editing vehicle) reads as Type{}.
#define ZVR_VEHICLE_RELAYS(VALUE, ALSO, HOST, EVENT, FIXED, GETTER)                                                  \
    /* Flying, landing and VTOL forward flight */                                                                   \
    VALUE(bool, flying, _flightState, flying, flyingChanged, (bool flying), flyingChanged)                          \
    VALUE(bool, landing, _flightState, landing, landingChanged, (bool landing), landingChanged)                     \
    VALUE(bool, vtolInFwdFlight, _flightState, vtolInFwdFlight, vtolInFwdFlightChanged, (bool vtolInFwdFlight),     \
          vtolInFwdFlightChanged, WRITE setVtolInFwdFlight)                                                         \
    ALSO(bool, inFwdFlight, _flightState, vtolInFwdFlight, inFwdFlightChanged)                                     \
    EVENT(flightModeChanged, (const QString &flightMode), _flightState, flightModeChanged)                          \
    GETTER(double, gcsPressureAtTakeoff, _flightState, gcsPressureAtTakeoff)                                        \
    GETTER(double, gcsTemperatureAtTakeoff, _flightState, gcsTemperatureAtTakeoff)                                  \
    GETTER(uint8_t, baseMode, _flightState, baseMode)                                                               \
    GETTER(uint32_t, customMode, _flightState, customMode)                                                          \
    GETTER(bool, reportsCurrentMode, _flightState, reportsCurrentMode)                                              \
    GETTER(uint32_t, intendedCustomMode, _flightState, intendedCustomMode)                                          \
    /* Identity and versions */                                                                                     \
    VALUE(uint64_t, vehicleUID, _autopilotInfo, uid, vehicleUIDChanged, (), uidChanged)                             \
    EVENT(firmwareVersionChanged, (), _autopilotInfo, firmwareVersionChanged)                                       \
    HOST(int, firmwareMajorVersion, _autopilotInfo, firmwareMajorVersion, firmwareVersionChanged)                   \
    HOST(int, firmwareMinorVersion, _autopilotInfo, firmwareMinorVersion, firmwareVersionChanged)                   \
    HOST(int, firmwarePatchVersion, _autopilotInfo, firmwarePatchVersion, firmwareVersionChanged)                   \
    GETTER(int, firmwareVersionType, _autopilotInfo, firmwareVersionType)                                           \
    EVENT(firmwareCustomVersionChanged, (), _autopilotInfo, firmwareCustomVersionChanged)                           \
    GETTER(int, firmwareCustomMajorVersion, _autopilotInfo, firmwareCustomMajorVersion)                             \
    GETTER(int, firmwareCustomMinorVersion, _autopilotInfo, firmwareCustomMinorVersion)                             \
    GETTER(int, firmwareCustomPatchVersion, _autopilotInfo, firmwareCustomPatchVersion)                             \
    EVENT(gitHashChanged, (QString hash), _autopilotInfo, gitHashChanged)                                           \
    HOST(QString, gitHash, _autopilotInfo, gitHash, gitHashChanged)                                                 \
    VALUE(quint32, middlewareSwVersion, _autopilotInfo, middlewareSwVersion, middlewareSwVersionChanged, (),        \
          middlewareSwVersionChanged)                                                                               \
    EVENT(middlewareCustomVersionChanged, (), _autopilotInfo, middlewareCustomVersionChanged)                       \
    GETTER(QString, middlewareCustomVersion, _autopilotInfo, middlewareCustomVersion)                               \
    EVENT(initialPlanRequestCompleteChanged, (bool initialPlanRequestComplete), _autopilotInfo,                     \
          initialPlanRequestCompleteChanged)                                                                        \
    GETTER(bool, initialPlanRequestComplete, _autopilotInfo, initialPlanRequestComplete)                            \
    /* Message accounting */                                                                                        \
    VALUE(uint, messagesReceived, _messageStatistics, messagesReceived, messagesReceivedChanged, (),                \
          messagesReceivedChanged)                                                                                  \
    VALUE(uint, messagesLost, _messageStatistics, messagesLost, messagesLostChanged, (), messagesLostChanged)       \
    ALSO(quint64, messagesSent, _sender, sentCount, messagesSentChanged)                                            \
    VALUE(quint64, mavlinkSentCount, _messageStatistics, mavlinkSentCount, mavlinkStatusChanged, (),                \
          mavlinkStatusChanged)                                                                                     \
    ALSO(quint64, mavlinkReceivedCount, _messageStatistics, mavlinkReceivedCount, mavlinkStatusChanged)             \
    ALSO(quint64, mavlinkLossCount, _messageStatistics, mavlinkLossCount, mavlinkStatusChanged)                     \
    ALSO(float, mavlinkLossPercent, _messageStatistics, mavlinkLossPercent, mavlinkStatusChanged)                   \
    /* Commands, message intervals and the mode list */                                                             \
    VALUE(bool, isROIEnabled, _commands, roiEnabled, isROIEnabledChanged, (), roiEnabledChanged)                    \
    EVENT(sensorsParametersResetAck, (bool success), _commands, sensorsParametersResetAck)                          \
    EVENT(mavCommandResult, (int vehicleId, int targetComponent, int command, int ackResult, int failureCode),      \
          _mavCommandQueue, commandResult)                                                                          \
    EVENT(mavlinkMsgIntervalsChanged, (uint8_t compid, uint16_t msgId, int32_t rate), _messageIntervalManager,      \
          mavlinkMsgIntervalsChanged)                                                                               \
    EVENT(flightModesChanged, (), _standardModes, modesUpdated)                                                     \
    /* What follows from the parameters */                                                                          \
    VALUE(bool, autoDisarm, _parameterDerivedState, autoDisarm, autoDisarmChanged, (), autoDisarmChanged)           \
    VALUE(bool, haveMRSpeedLimits, _parameterDerivedState, haveMRSpeedLimits, haveMRSpeedLimChanged, (),            \
          haveMRSpeedLimChanged)                                                                                    \
    VALUE(bool, haveFWSpeedLimits, _parameterDerivedState, haveFWSpeedLimits, haveFWSpeedLimChanged, (),            \
          haveFWSpeedLimChanged)                                                                                    \
    /* Images and status texts */                                                                                   \
    VALUE(uint, flowImageIndex, _imageProtocolManager, flowImageIndex, flowImageIndexChanged, (uint index),         \
          flowImageIndexChanged)                                                                                    \
    VALUE(uint, messageCount, _statusTextHandler, messageCount, messageCountChanged, (uint messageCount),           \
          messageCountChanged)                                                                                      \
    EVENT(messageTypeChanged, (), _statusTextHandler, messageTypeChanged)                                           \
    ALSO(bool, messageTypeNone, _statusTextHandler, messageTypeNone, messageTypeChanged)                            \
    ALSO(bool, messageTypeNormal, _statusTextHandler, messageTypeNormal, messageTypeChanged)                        \
    ALSO(bool, messageTypeWarning, _statusTextHandler, messageTypeWarning, messageTypeChanged)                      \
    ALSO(bool, messageTypeError, _statusTextHandler, messageTypeError, messageTypeChanged)                          \
    VALUE(QString, formattedMessages, _statusTextHandler, formattedMessages, newFormattedMessage,                   \
          (QString formattedMessage), newFormattedMessage)                                                          \
    FIXED(QObject *, messageList, _statusTextHandler, messageListModel)                                             \
    EVENT(textMessageReceived, (int sysid, int componentid, int severity, QString text, QString description),       \
          _statusTextAndEventHandler, textMessageReceived)                                                          \
    FIXED(HealthAndArmingCheckReport *, healthAndArmingCheckReport, _eventManager, healthAndArmingCheckReport)      \
    /* Sensors and ready to fly */                                                                                  \
    VALUE(int, sensorsPresentBits, _healthHandler, sensorsPresentBits, sensorsPresentBitsChanged,                   \
          (int sensorsPresentBits), sensorsPresentBitsChanged)                                                      \
    VALUE(int, sensorsEnabledBits, _healthHandler, sensorsEnabledBits, sensorsEnabledBitsChanged,                   \
          (int sensorsEnabledBits), sensorsEnabledBitsChanged)                                                      \
    VALUE(int, sensorsHealthBits, _healthHandler, sensorsHealthBits, sensorsHealthBitsChanged,                      \
          (int sensorsHealthBits), sensorsHealthBitsChanged)                                                        \
    VALUE(int, sensorsUnhealthyBits, _healthHandler, sensorsUnhealthyBits, sensorsUnhealthyBitsChanged,             \
          (int sensorsUnhealthyBits), sensorsUnhealthyBitsChanged)                                                  \
    VALUE(bool, readyToFlyAvailable, _healthHandler, readyToFlyAvailable, readyToFlyAvailableChanged,               \
          (bool readyToFlyAvailable), readyToFlyAvailableChanged)                                                   \
    VALUE(bool, readyToFly, _healthHandler, readyToFly, readyToFlyChanged, (bool readyToFly), readyToFlyChanged)    \
    VALUE(bool, allSensorsHealthy, _healthHandler, allSensorsHealthy, allSensorsHealthyChanged,                     \
          (bool allSensorsHealthy), allSensorsHealthyChanged)                                                       \
    VALUE(bool, requiresGpsFix, _healthHandler, requiresGpsFix, requiresGpsFixChanged, (), requiresGpsFixChanged)   \
    /* Operator control */                                                                                          \
    EVENT(gcsControlStatusChanged, (), _gcsControlHandler, gcsControlStatusChanged)                                 \
    ALSO(uint8_t, gcsMain, _gcsControlHandler, gcsMain, gcsControlStatusChanged)                                    \
    ALSO(bool, gcsControlStatusFlags_SystemManager, _gcsControlHandler, gcsControlStatusFlags_SystemManager,        \
         gcsControlStatusChanged)                                                                                   \
    ALSO(bool, gcsControlStatusFlags_TakeoverAllowed, _gcsControlHandler, gcsControlStatusFlags_TakeoverAllowed,    \
         gcsControlStatusChanged)                                                                                   \
    ALSO(bool, firstControlStatusReceived, _gcsControlHandler, firstControlStatusReceived, gcsControlStatusChanged) \
    VALUE(bool, sendControlRequestAllowed, _gcsControlHandler, sendControlRequestAllowed,                           \
          sendControlRequestAllowedChanged, (bool sendControlRequestAllowed), sendControlRequestAllowedChanged)     \
    EVENT(requestOperatorControlReceived, (int sysIdRequestingControl, int allowTakeover, int requestTimeoutSecs),  \
          _gcsControlHandler, requestOperatorControlReceived)                                                       \
    FIXED(int, requestOperatorControlRemainingMsecs, _gcsControlHandler, requestOperatorControlRemainingMsecs)      \
    GETTER(QTimer *, requestOperatorControlTimer, _gcsControlHandler, requestOperatorControlTimer)                  \
    /* Position, RC channels and servos, orbit, camera trigger points */                                            \
    VALUE(QGeoCoordinate, coordinate, _positionHandler, coordinate, coordinateChanged, (QGeoCoordinate coordinate), \
          coordinateChanged)                                                                                        \
    EVENT(rcChannelsRawChanged, (QList<int> channelValues), _rcChannelsHandler, rcChannelsRawChanged)               \
    EVENT(rcChannelsClampedChanged, (QList<int> channelValues), _rcChannelsHandler, rcChannelsClampedChanged)       \
    VALUE(QVariantList, servoOutputs, _rcChannelsHandler, servoOutputsVariant, servoOutputsChanged,                 \
          (QList<int> servoOutputs), servoOutputsChanged)                                                           \
    VALUE(bool, orbitActive, _orbitStatusHandler, orbitActive, orbitActiveChanged, (bool orbitActive),              \
          orbitActiveChanged)                                                                                       \
    FIXED(ZVRMapCircle *, orbitMapCircle, _orbitStatusHandler, mapCircle)                                           \
    FIXED(QmlObjectListModel *, cameraTriggerPoints, _cameraTriggerPointsHandler, points)                           \
    EVENT(roiCoordChanged, (const QGeoCoordinate &centerCoord), _guidedActions, roiCoordChanged)                    \
    /* Onboard logs */                                                                                              \
    EVENT(logEntry, (uint32_t time_utc, uint32_t size, uint16_t id, uint16_t num_logs, uint16_t last_log_num),      \
          _logDownloadHandler, logEntry)                                                                            \
    EVENT(logData, (uint32_t ofs, uint16_t id, uint8_t count, const uint8_t *data), _logDownloadHandler, logData)   \
    GETTER(QString, csvLogFileName, _csvTelemetryLog, fileName)                                                     \
    /* Telemetry fact groups and lists */                                                                           \
    FIXED(FactGroup *, terrain, _telemetryFactGroups, terrain)                                                      \
    FIXED(FactGroup *, gps, _telemetryFactGroups, gps)                                                              \
    FIXED(FactGroup *, gps2, _telemetryFactGroups, gps2)                                                            \
    FIXED(FactGroup *, wind, _telemetryFactGroups, wind)                                                            \
    FIXED(FactGroup *, setpoint, _telemetryFactGroups, setpoint)                                                    \
    FIXED(FactGroup *, localPosition, _telemetryFactGroups, localPosition)                                          \
    FIXED(FactGroup *, localPositionSetpoint, _telemetryFactGroups, localPositionSetpoint)                          \
    FIXED(FactGroup *, gpsAggregate, _telemetryFactGroups, gpsAggregate)                                            \
    FIXED(FactGroup *, vibration, _telemetryFactGroups, vibration)                                                  \
    FIXED(FactGroup *, temperature, _telemetryFactGroups, temperature)                                              \
    FIXED(FactGroup *, clock, _telemetryFactGroups, clock)                                                          \
    FIXED(FactGroup *, distanceSensors, _telemetryFactGroups, distanceSensor)                                       \
    FIXED(FactGroup *, estimatorStatus, _telemetryFactGroups, estimatorStatus)                                      \
    FIXED(FactGroup *, ekfStatus, _telemetryFactGroups, ekfStatus)                                                  \
    FIXED(FactGroup *, hygrometer, _telemetryFactGroups, hygrometer)                                                \
    FIXED(FactGroup *, generator, _telemetryFactGroups, generator)                                                  \
    FIXED(FactGroup *, efi, _telemetryFactGroups, efi)                                                              \
    FIXED(FactGroup *, radioStatus, _telemetryFactGroups, radioStatus)                                              \
    FIXED(QmlObjectListModel *, batteries, _telemetryFactGroups, batteries)                                         \
    FIXED(QmlObjectListModel *, escs, _telemetryFactGroups, escs)

// Inside the class: the properties, getters and signals. Each leaves the access public.
#define ZVR_RELAY_DECLARE_VALUE(Type, name, part, getter, signal, params, partSignal, ...)                            \
    Q_PROPERTY(Type name READ name NOTIFY signal __VA_ARGS__)                                                        \
public:                                                                                                              \
    Type name() const;                                                                                               \
    Q_SIGNAL void signal params;
#define ZVR_RELAY_DECLARE_ALSO(Type, name, part, getter, signal)                                                      \
    Q_PROPERTY(Type name READ name NOTIFY signal)                                                                    \
public:                                                                                                              \
    Type name() const;
#define ZVR_RELAY_DECLARE_HOST(Type, name, part, getter, signal)                                                      \
    Q_PROPERTY(Type name READ name NOTIFY signal)                                                                    \
public:                                                                                                              \
    Type name() const override;
#define ZVR_RELAY_DECLARE_EVENT(signal, params, part, partSignal)                                                     \
public:                                                                                                              \
    Q_SIGNAL void signal params;
#define ZVR_RELAY_DECLARE_FIXED(Type, name, part, getter)                                                             \
    Q_PROPERTY(Type name READ name CONSTANT)                                                                         \
public:                                                                                                              \
    Type name() const;
#define ZVR_RELAY_DECLARE_GETTER(Type, name, part, getter)                                                            \
public:                                                                                                              \
    Type name() const;
#define ZVR_VEHICLE_RELAY_DECLARATIONS                                                                                \
    ZVR_VEHICLE_RELAYS(ZVR_RELAY_DECLARE_VALUE, ZVR_RELAY_DECLARE_ALSO, ZVR_RELAY_DECLARE_HOST,                      \
                       ZVR_RELAY_DECLARE_EVENT, ZVR_RELAY_DECLARE_FIXED, ZVR_RELAY_DECLARE_GETTER)

// In Vehicle.cpp: the getters' bodies.
#define ZVR_RELAY_DEFINE_GETTER(Type, name, part, getter, ...)                                                        \
    Type Vehicle::name() const                                                                                       \
    {                                                                                                                \
        return VehicleRelay::read<Type>(part, [](auto &p) { return p.getter(); });                                  \
    }
#define ZVR_RELAY_DEFINE_NONE(...)
#define ZVR_VEHICLE_RELAY_DEFINITIONS                                                                                 \
    ZVR_VEHICLE_RELAYS(ZVR_RELAY_DEFINE_GETTER, ZVR_RELAY_DEFINE_GETTER, ZVR_RELAY_DEFINE_GETTER,                    \
                       ZVR_RELAY_DEFINE_NONE, ZVR_RELAY_DEFINE_GETTER, ZVR_RELAY_DEFINE_GETTER)

// In a member function of the vehicle, once its parts exist: the signals passed on.
#define ZVR_RELAY_CONNECT_VALUE(Type, name, part, getter, signal, params, partSignal, ...)                            \
    VehicleRelay::connect(part, &VehicleRelay::PartOf<decltype(part)>::partSignal, this, &Vehicle::signal);
#define ZVR_RELAY_CONNECT_EVENT(signal, params, part, partSignal)                                                     \
    VehicleRelay::connect(part, &VehicleRelay::PartOf<decltype(part)>::partSignal, this, &Vehicle::signal);
#define ZVR_VEHICLE_RELAY_CONNECTIONS                                                                                 \
    ZVR_VEHICLE_RELAYS(ZVR_RELAY_CONNECT_VALUE, ZVR_RELAY_DEFINE_NONE, ZVR_RELAY_DEFINE_NONE,                        \
                       ZVR_RELAY_CONNECT_EVENT, ZVR_RELAY_DEFINE_NONE, ZVR_RELAY_DEFINE_NONE)

namespace VehicleRelay {

// The class of a part held as the member's declared type (a pointer, a smart pointer or the part).
template <typename Member>
struct PartClass
{
    using type = std::remove_cv_t<std::remove_pointer_t<Member>>;
};
template <typename Part>
struct PartClass<std::unique_ptr<Part>>
{
    using type = Part;
};
template <typename Member>
using PartOf = typename PartClass<std::remove_cvref_t<Member>>::type;

template <typename Part>
Part *address(Part *part)
{
    return part;
}
template <typename Part>
Part *address(const std::unique_ptr<Part> &part)
{
    return part.get();
}
template <typename Part>
const Part *address(const Part &part)
{
    return &part;
}

template <typename T, typename Member, typename Read>
T read(const Member &member, Read readPart)
{
    // A getter of the part need not be const; the vehicle's getters are.
    auto *part = const_cast<PartOf<Member> *>(address(member));
    return part ? static_cast<T>(readPart(*part)) : T{};
}

template <typename Member, typename PartSignal, typename Receiver, typename Signal>
void connect(Member &member, PartSignal partSignal, Receiver *receiver, Signal signal)
{
    if (auto *part = const_cast<PartOf<Member> *>(address(member))) {
        QObject::connect(part, partSignal, receiver, signal);
    }
}

} // namespace VehicleRelay
