#pragma once

#include "RelayTable.h"

// What the vehicle shows of its parts and the calls it hands them, one row each (the kinds of row
// are in RelayTable.h). Vehicle.h expands the table into its properties, getters, signals and
// methods, which moc reads expanded; Vehicle.cpp into their bodies and the connections.
#define ZVR_VEHICLE_RELAYS(KIND)                                                                                       \
    /* Flying, landing and VTOL forward flight */                                                                      \
    KIND##VALUE(bool, flying, _flightState, flying, flyingChanged, (bool flying), flyingChanged)                       \
    KIND##VALUE(bool, landing, _flightState, landing, landingChanged, (bool landing), landingChanged)                  \
    KIND##VALUE(bool, vtolInFwdFlight, _flightState, vtolInFwdFlight, vtolInFwdFlightChanged, (bool vtolInFwdFlight),  \
          vtolInFwdFlightChanged, WRITE setVtolInFwdFlight)                                                            \
    KIND##ALSO(bool, inFwdFlight, _flightState, vtolInFwdFlight, inFwdFlightChanged)                                   \
    KIND##EVENT(flightModeChanged, (const QString &flightMode), _flightState, flightModeChanged)                       \
    KIND##GETTER(double, gcsPressureAtTakeoff, _flightState, gcsPressureAtTakeoff)                                     \
    KIND##GETTER(double, gcsTemperatureAtTakeoff, _flightState, gcsTemperatureAtTakeoff)                               \
    KIND##GETTER(uint8_t, baseMode, _flightState, baseMode)                                                            \
    KIND##GETTER(uint32_t, customMode, _flightState, customMode)                                                       \
    KIND##GETTER(bool, reportsCurrentMode, _flightState, reportsCurrentMode)                                           \
    KIND##GETTER(uint32_t, intendedCustomMode, _flightState, intendedCustomMode)                                       \
    /* Identity and versions */                                                                                        \
    KIND##VALUE(uint64_t, vehicleUID, _autopilotInfo, uid, vehicleUIDChanged, (), uidChanged)                          \
    KIND##EVENT(firmwareVersionChanged, (), _autopilotInfo, firmwareVersionChanged)                                    \
    KIND##HOST(int, firmwareMajorVersion, _autopilotInfo, firmwareMajorVersion, firmwareVersionChanged)                \
    KIND##HOST(int, firmwareMinorVersion, _autopilotInfo, firmwareMinorVersion, firmwareVersionChanged)                \
    KIND##HOST(int, firmwarePatchVersion, _autopilotInfo, firmwarePatchVersion, firmwareVersionChanged)                \
    KIND##GETTER(int, firmwareVersionType, _autopilotInfo, firmwareVersionType)                                        \
    KIND##EVENT(firmwareCustomVersionChanged, (), _autopilotInfo, firmwareCustomVersionChanged)                        \
    KIND##GETTER(int, firmwareCustomMajorVersion, _autopilotInfo, firmwareCustomMajorVersion)                          \
    KIND##GETTER(int, firmwareCustomMinorVersion, _autopilotInfo, firmwareCustomMinorVersion)                          \
    KIND##GETTER(int, firmwareCustomPatchVersion, _autopilotInfo, firmwareCustomPatchVersion)                          \
    KIND##EVENT(gitHashChanged, (QString hash), _autopilotInfo, gitHashChanged)                                        \
    KIND##HOST(QString, gitHash, _autopilotInfo, gitHash, gitHashChanged)                                              \
    KIND##VALUE(quint32, middlewareSwVersion, _autopilotInfo, middlewareSwVersion, middlewareSwVersionChanged, (),     \
          middlewareSwVersionChanged)                                                                                  \
    KIND##EVENT(middlewareCustomVersionChanged, (), _autopilotInfo, middlewareCustomVersionChanged)                    \
    KIND##GETTER(QString, middlewareCustomVersion, _autopilotInfo, middlewareCustomVersion)                            \
    KIND##EVENT(initialPlanRequestCompleteChanged, (bool initialPlanRequestComplete), _autopilotInfo,                  \
          initialPlanRequestCompleteChanged)                                                                           \
    KIND##GETTER(bool, initialPlanRequestComplete, _autopilotInfo, initialPlanRequestComplete)                         \
    /* Message accounting */                                                                                           \
    KIND##VALUE(uint, messagesReceived, _messageStatistics, messagesReceived, messagesReceivedChanged, (),             \
          messagesReceivedChanged)                                                                                     \
    KIND##VALUE(uint, messagesLost, _messageStatistics, messagesLost, messagesLostChanged, (), messagesLostChanged)    \
    KIND##ALSO(quint64, messagesSent, _sender, sentCount, messagesSentChanged)                                         \
    KIND##VALUE(quint64, mavlinkSentCount, _messageStatistics, mavlinkSentCount, mavlinkStatusChanged, (),             \
          mavlinkStatusChanged)                                                                                        \
    KIND##ALSO(quint64, mavlinkReceivedCount, _messageStatistics, mavlinkReceivedCount, mavlinkStatusChanged)          \
    KIND##ALSO(quint64, mavlinkLossCount, _messageStatistics, mavlinkLossCount, mavlinkStatusChanged)                  \
    KIND##ALSO(float, mavlinkLossPercent, _messageStatistics, mavlinkLossPercent, mavlinkStatusChanged)                \
    /* Commands, message intervals and the mode list */                                                                \
    KIND##VALUE(bool, isROIEnabled, _commands, roiEnabled, isROIEnabledChanged, (), roiEnabledChanged)                 \
    KIND##EVENT(sensorsParametersResetAck, (bool success), _commands, sensorsParametersResetAck)                       \
    KIND##EVENT(mavCommandResult, (int vehicleId, int targetComponent, int command, int ackResult, int failureCode),   \
          _mavCommandQueue, commandResult)                                                                             \
    KIND##EVENT(mavlinkMsgIntervalsChanged, (uint8_t compid, uint16_t msgId, int32_t rate), _messageIntervalManager,   \
          mavlinkMsgIntervalsChanged)                                                                                  \
    KIND##EVENT(flightModesChanged, (), _standardModes, modesUpdated)                                                  \
    KIND##TRIGGER(usingHighLatencyLinkChanged, _vehicleLinkManager, primaryLinkChanged)                                \
    KIND##TRIGGER(usingHighLatencyLinkChanged, _vehicleLinkManager, primaryLinkHighLatencyChanged)                     \
    /* What follows from the parameters */                                                                             \
    KIND##GETTER(bool, _arduPilotArmingNotRequired, _parameterDerivedState, arduPilotArmingNotRequired)                \
    KIND##GETTER(bool, _autoDisarmSignallingSetUp, _parameterDerivedState, autoDisarmSignallingSetUp)                  \
    KIND##VALUE(bool, autoDisarm, _parameterDerivedState, autoDisarm, autoDisarmChanged, (), autoDisarmChanged)        \
    KIND##VALUE(bool, haveMRSpeedLimits, _parameterDerivedState, haveMRSpeedLimits, haveMRSpeedLimChanged, (),         \
          haveMRSpeedLimChanged)                                                                                       \
    KIND##VALUE(bool, haveFWSpeedLimits, _parameterDerivedState, haveFWSpeedLimits, haveFWSpeedLimChanged, (),         \
          haveFWSpeedLimChanged)                                                                                       \
    KIND##TRIGGER(hasGripperChanged, _parameterManager, parametersReadyChanged)                                        \
    /* Images and status texts */                                                                                      \
    KIND##VALUE(uint, flowImageIndex, _imageProtocolManager, flowImageIndex, flowImageIndexChanged, (uint index),      \
          flowImageIndexChanged)                                                                                       \
    KIND##VALUE(uint, messageCount, _statusTextHandler, messageCount, messageCountChanged, (uint messageCount),        \
          messageCountChanged)                                                                                         \
    KIND##EVENT(messageTypeChanged, (), _statusTextHandler, messageTypeChanged)                                        \
    KIND##ALSO(bool, messageTypeNone, _statusTextHandler, messageTypeNone, messageTypeChanged)                         \
    KIND##ALSO(bool, messageTypeNormal, _statusTextHandler, messageTypeNormal, messageTypeChanged)                     \
    KIND##ALSO(bool, messageTypeWarning, _statusTextHandler, messageTypeWarning, messageTypeChanged)                   \
    KIND##ALSO(bool, messageTypeError, _statusTextHandler, messageTypeError, messageTypeChanged)                       \
    KIND##VALUE(QString, formattedMessages, _statusTextHandler, formattedMessages, newFormattedMessage,                \
          (QString formattedMessage), newFormattedMessage)                                                             \
    KIND##FIXED(QObject *, messageList, _statusTextHandler, messageListModel)                                          \
    KIND##EVENT(textMessageReceived, (int sysid, int componentid, int severity, QString text, QString description),    \
          _statusTextAndEventHandler, textMessageReceived)                                                             \
    KIND##FIXED(HealthAndArmingCheckReport *, healthAndArmingCheckReport, _eventManager, healthAndArmingCheckReport)   \
    /* Sensors and ready to fly */                                                                                     \
    KIND##VALUE(int, sensorsPresentBits, _healthHandler, sensorsPresentBits, sensorsPresentBitsChanged,                \
          (int sensorsPresentBits), sensorsPresentBitsChanged)                                                         \
    KIND##VALUE(int, sensorsEnabledBits, _healthHandler, sensorsEnabledBits, sensorsEnabledBitsChanged,                \
          (int sensorsEnabledBits), sensorsEnabledBitsChanged)                                                         \
    KIND##VALUE(int, sensorsHealthBits, _healthHandler, sensorsHealthBits, sensorsHealthBitsChanged,                   \
          (int sensorsHealthBits), sensorsHealthBitsChanged)                                                           \
    KIND##VALUE(int, sensorsUnhealthyBits, _healthHandler, sensorsUnhealthyBits, sensorsUnhealthyBitsChanged,          \
          (int sensorsUnhealthyBits), sensorsUnhealthyBitsChanged)                                                     \
    KIND##VALUE(bool, readyToFlyAvailable, _healthHandler, readyToFlyAvailable, readyToFlyAvailableChanged,            \
          (bool readyToFlyAvailable), readyToFlyAvailableChanged)                                                      \
    KIND##VALUE(bool, readyToFly, _healthHandler, readyToFly, readyToFlyChanged, (bool readyToFly), readyToFlyChanged) \
    KIND##VALUE(bool, allSensorsHealthy, _healthHandler, allSensorsHealthy, allSensorsHealthyChanged,                  \
          (bool allSensorsHealthy), allSensorsHealthyChanged)                                                          \
    KIND##VALUE(bool, requiresGpsFix, _healthHandler, requiresGpsFix, requiresGpsFixChanged, (),                       \
          requiresGpsFixChanged)                                                                                       \
    /* Operator control */                                                                                             \
    KIND##EVENT(gcsControlStatusChanged, (), _gcsControlHandler, gcsControlStatusChanged)                              \
    KIND##ALSO(uint8_t, gcsMain, _gcsControlHandler, gcsMain, gcsControlStatusChanged)                                 \
    KIND##ALSO(bool, gcsControlStatusFlags_SystemManager, _gcsControlHandler, gcsControlStatusFlags_SystemManager,     \
         gcsControlStatusChanged)                                                                                      \
    KIND##ALSO(bool, gcsControlStatusFlags_TakeoverAllowed, _gcsControlHandler, gcsControlStatusFlags_TakeoverAllowed, \
         gcsControlStatusChanged)                                                                                      \
    KIND##ALSO(bool, firstControlStatusReceived, _gcsControlHandler, firstControlStatusReceived,                       \
         gcsControlStatusChanged)                                                                                      \
    KIND##VALUE(bool, sendControlRequestAllowed, _gcsControlHandler, sendControlRequestAllowed,                        \
          sendControlRequestAllowedChanged, (bool sendControlRequestAllowed), sendControlRequestAllowedChanged)        \
    KIND##EVENT(requestOperatorControlReceived,                                                                        \
          (int sysIdRequestingControl, int allowTakeover, int requestTimeoutSecs),                                     \
          _gcsControlHandler, requestOperatorControlReceived)                                                          \
    KIND##FIXED(int, requestOperatorControlRemainingMsecs, _gcsControlHandler, requestOperatorControlRemainingMsecs)   \
    KIND##GETTER(QTimer *, requestOperatorControlTimer, _gcsControlHandler, requestOperatorControlTimer)               \
    /* Position, RC channels and servos, orbit, camera trigger points */                                               \
    KIND##VALUE(QGeoCoordinate, coordinate, _positionHandler, coordinate, coordinateChanged,                           \
          (QGeoCoordinate coordinate),                                                                                 \
          coordinateChanged)                                                                                           \
    KIND##EVENT(rcChannelsRawChanged, (QList<int> channelValues), _rcChannelsHandler, rcChannelsRawChanged)            \
    KIND##EVENT(rcChannelsClampedChanged, (QList<int> channelValues), _rcChannelsHandler, rcChannelsClampedChanged)    \
    KIND##VALUE(QVariantList, servoOutputs, _rcChannelsHandler, servoOutputsVariant, servoOutputsChanged,              \
          (QList<int> servoOutputs), servoOutputsChanged)                                                              \
    KIND##VALUE(bool, orbitActive, _orbitStatusHandler, orbitActive, orbitActiveChanged, (bool orbitActive),           \
          orbitActiveChanged)                                                                                          \
    KIND##FIXED(ZVRMapCircle *, orbitMapCircle, _orbitStatusHandler, mapCircle)                                        \
    KIND##FIXED(QmlObjectListModel *, cameraTriggerPoints, _cameraTriggerPointsHandler, points)                        \
    KIND##EVENT(roiCoordChanged, (const QGeoCoordinate &centerCoord), _guidedActions, roiCoordChanged)                 \
    /* Onboard logs */                                                                                                 \
    KIND##EVENT(logEntry, (uint32_t time_utc, uint32_t size, uint16_t id, uint16_t num_logs, uint16_t last_log_num),   \
          _logDownloadHandler, logEntry)                                                                               \
    KIND##EVENT(logData, (uint32_t ofs, uint16_t id, uint8_t count, const uint8_t *data), _logDownloadHandler,         \
          logData)                                                                                                     \
    KIND##GETTER(QString, csvLogFileName, _csvTelemetryLog, fileName)                                                  \
    /* Telemetry fact groups and lists */                                                                              \
    KIND##FIXED(FactGroup *, terrain, _telemetryFactGroups, terrain)                                                   \
    KIND##FIXED(FactGroup *, gps, _telemetryFactGroups, gps)                                                           \
    KIND##FIXED(FactGroup *, gps2, _telemetryFactGroups, gps2)                                                         \
    KIND##FIXED(FactGroup *, wind, _telemetryFactGroups, wind)                                                         \
    KIND##FIXED(FactGroup *, setpoint, _telemetryFactGroups, setpoint)                                                 \
    KIND##FIXED(FactGroup *, localPosition, _telemetryFactGroups, localPosition)                                       \
    KIND##FIXED(FactGroup *, localPositionSetpoint, _telemetryFactGroups, localPositionSetpoint)                       \
    KIND##FIXED(FactGroup *, gpsAggregate, _telemetryFactGroups, gpsAggregate)                                         \
    KIND##FIXED(FactGroup *, vibration, _telemetryFactGroups, vibration)                                               \
    KIND##FIXED(FactGroup *, temperature, _telemetryFactGroups, temperature)                                           \
    KIND##FIXED(FactGroup *, clock, _telemetryFactGroups, clock)                                                       \
    KIND##FIXED(FactGroup *, distanceSensors, _telemetryFactGroups, distanceSensor)                                    \
    KIND##FIXED(FactGroup *, estimatorStatus, _telemetryFactGroups, estimatorStatus)                                   \
    KIND##FIXED(FactGroup *, ekfStatus, _telemetryFactGroups, ekfStatus)                                               \
    KIND##FIXED(FactGroup *, hygrometer, _telemetryFactGroups, hygrometer)                                             \
    KIND##FIXED(FactGroup *, generator, _telemetryFactGroups, generator)                                               \
    KIND##FIXED(FactGroup *, efi, _telemetryFactGroups, efi)                                                           \
    KIND##FIXED(FactGroup *, radioStatus, _telemetryFactGroups, radioStatus)                                           \
    KIND##FIXED(QmlObjectListModel *, batteries, _telemetryFactGroups, batteries)                                      \
    KIND##FIXED(QmlObjectListModel *, escs, _telemetryFactGroups, escs)                                                \
    /* Sending, through the vehicle's one way out: callable from any thread, false without a live link */              \
    KIND##OVERRIDE(bool, sendMessage, _sender, sendMessage, (const MessageEncoder &encode), (encode))                  \
    /* A message of our own on a link other than the primary one */                                                    \
    KIND##METHOD(bool, sendMessageOnLink, _sender, sendMessageOnLink, (LinkInterface *link,                            \
          const MessageEncoder &encode), (link, encode))                                                               \
    /* A frame packed already (forwarded or replayed), on the link given */                                            \
    KIND##METHOD(bool, sendMessageOnLinkThreadSafe, _sender, sendFrame, (LinkInterface *link,                          \
          mavlink_message_t message), (link, message))                                                                 \
    KIND##METHOD(void, requestDataStream, _dataStreamRequester, requestDataStream, (MAV_DATA_STREAM stream,            \
          uint16_t rate, bool sendMultiple ZVR_DEFAULT(true)), (stream, rate, sendMultiple))                           \
    /* Spacing of the repeated sends (500 ms); tests shorten it */                                                     \
    KIND##METHOD(void, setSendMessageMultipleInterval, _dataStreamRequester, setInterval, (int msecs), (msecs))        \
    KIND##METHOD(void, setMessageRate, _messageIntervalManager, setMessageRate, (uint8_t compId, uint16_t msgId,       \
          int32_t rate), (compId, msgId, rate))                                                                        \
    KIND##OVERRIDE(void, setEventsMetadata, _eventManager, setMetadata, (uint8_t compId, const QString &path),         \
          (compId, path))                                                                                              \
    KIND##METHOD(void, _setupAutoDisarmSignalling, _parameterDerivedState, setupAutoDisarmSignalling, (), ())          \
    /* Adds to the flightDistance fact */                                                                              \
    KIND##METHOD(void, updateFlightDistance, _derivedFactsUpdater, addFlightDistance, (double distance), (distance))   \
    KIND##CALL(void, closeVehicle, _vehicleLinkManager, closeVehicle, (), ())                                          \
    KIND##CALL(void, disconnectVehicle, _vehicleLinkManager, disconnectVehicle, (), ())                                \
    KIND##CALL(void, resetAllMessages, _statusTextHandler, resetAllMessages, (), ())                                   \
    KIND##CALL(void, resetErrorLevelMessages, _statusTextHandler, resetErrorLevelMessages, (), ())                     \
    KIND##CALL(void, clearMessages, _statusTextHandler, clearMessages, (), ())                                         \
    /* Commands: a command as a value, through the vehicle's one command sender */                                   \
    KIND##OVERRIDE(void, sendCommand, _commands, send, (const VehicleCommand &command), (command))                     \
    /* Message requests: answered through the coordinator, with a handler and its data or a RequestMessageFunction */  \
    KIND##OVERRIDE(void, requestMessage, _requestMessageCoordinator, requestMessage,                                   \
          (RequestMessageResultHandler resultHandler, void *resultHandlerData, int compId, int messageId,              \
          float param1 ZVR_DEFAULT(0.0f), float param2 ZVR_DEFAULT(0.0f), float param3 ZVR_DEFAULT(0.0f),              \
          float param4 ZVR_DEFAULT(0.0f), float param5 ZVR_DEFAULT(0.0f)),                                             \
          (resultHandler, resultHandlerData, compId, messageId, param1, param2, param3, param4, param5))               \
    KIND##METHOD(void, requestMessage, _requestMessageCoordinator, requestMessage,                                     \
          (int compId, int messageId, const RequestMessageFunction &handler), (compId, messageId, handler))            \
    /* A command by number, as QML sends one */                                                                        \
    KIND##CALL(void, sendCommand, _commands, sendCommand,                                                              \
          (int compId, int command, bool showError, double param1 ZVR_DEFAULT(0.0), double param2 ZVR_DEFAULT(0.0),    \
          double param3 ZVR_DEFAULT(0.0), double param4 ZVR_DEFAULT(0.0), double param5 ZVR_DEFAULT(0.0),              \
          double param6 ZVR_DEFAULT(0.0), double param7 ZVR_DEFAULT(0.0)),                                             \
          (compId, command, showError, param1, param2, param3, param4, param5, param6, param7))                        \
    /* Commands; the queued ones go to the default component through the command queue */                              \
    KIND##CALL(void, setArmed, _commands, setArmed, (bool armed, bool showError ZVR_DEFAULT(true)), (armed,            \
          showError))                                                                                                  \
    KIND##CALL(void, forceArm, _commands, forceArm, (), ())                                                            \
    KIND##CALL(void, setFlightMode, _commands, setFlightMode, (const QString &flightMode), (flightMode))               \
    KIND##CALL(void, rebootVehicle, _commands, rebootVehicle, (), ())                                                  \
    KIND##CALL(void, motorTest, _commands, motorTest, (int motor, int percent, int timeoutSecs, bool showError),       \
          (motor, percent, timeoutSecs, showError))                                                                    \
    KIND##CALL(void, emergencyStop, _commands, emergencyStop, (), ())                                                  \
    KIND##CALL(void, abortLanding, _commands, abortLanding, (double climbOutAltitude), (climbOutAltitude))             \
    KIND##CALL(void, landingGearDeploy, _commands, landingGearDeploy, (), ())                                          \
    KIND##CALL(void, landingGearRetract, _commands, landingGearRetract, (), ())                                        \
    KIND##CALL(void, triggerSimpleCamera, _commands, triggerSimpleCamera, (), ())                                      \
    KIND##CALL(void, flashBootloader, _commands, flashBootloader, (), ())                                              \
    KIND##CALL(void, motorInterlock, _commands, motorInterlock, (bool enable), (enable))                               \
    KIND##CALL(void, sendGripperAction, _commands, sendGripperAction, (GRIPPER_ACTIONS gripperAction),                 \
          (gripperAction))                                                                                             \
    KIND##CALL(void, setVtolInFwdFlight, _commands, setVtolInFwdFlight, (bool vtolInFwdFlight), (vtolInFwdFlight))     \
    /* Not queued: sent once on the primary link */                                                                    \
    KIND##METHOD(void, startCalibration, _commands, startCalibration, (ZVRMAVLink::CalibrationType calType),           \
          (calType))                                                                                                   \
    /* Guided actions: refused unless the firmware plugin is capable, then handed to it */                             \
    KIND##CALL(void, guidedModeRTL, _guidedActions, guidedModeRTL, (bool smartRTL), (smartRTL))                        \
    KIND##CALL(void, guidedModeLand, _guidedActions, guidedModeLand, (), ())                                           \
    KIND##CALL(void, guidedModeTakeoff, _guidedActions, guidedModeTakeoff, (double altitudeRelative),                  \
          (altitudeRelative))                                                                                          \
    KIND##CALL(bool, guidedModeGotoLocation, _guidedActions, guidedModeGotoLocation, (const QGeoCoordinate &gotoCoord, \
          double forwardFlightLoiterRadius), (gotoCoord, forwardFlightLoiterRadius))                                   \
    KIND##CALL(bool, guidedModeGotoLocation, _guidedActions, guidedModeGotoLocation,                                   \
          (const QGeoCoordinate &gotoCoord), (gotoCoord, 0.0))                                                         \
    KIND##CALL(void, guidedModeChangeAltitude, _guidedActions, guidedModeChangeAltitude, (double altitudeChange,       \
          bool pauseVehicle), (altitudeChange, pauseVehicle))                                                          \
    KIND##CALL(void, guidedModeChangeGroundSpeedMetersSecond, _guidedActions, guidedModeChangeGroundSpeedMetersSecond, \
          (double groundspeed), (groundspeed))                                                                         \
    KIND##CALL(void, guidedModeChangeEquivalentAirspeedMetersSecond, _guidedActions,                                   \
          guidedModeChangeEquivalentAirspeedMetersSecond, (double airspeed), (airspeed))                               \
    KIND##CALL(void, guidedModeOrbit, _guidedActions, guidedModeOrbit, (const QGeoCoordinate &centerCoord,             \
          double radius, double amslAltitude), (centerCoord, radius, amslAltitude))                                    \
    KIND##CALL(void, guidedModeROI, _guidedActions, guidedModeROI, (const QGeoCoordinate &centerCoord),                \
          (centerCoord))                                                                                               \
    KIND##CALL(void, stopGuidedModeROI, _guidedActions, stopGuidedModeROI, (), ())                                     \
    KIND##CALL(void, guidedModeChangeHeading, _guidedActions, guidedModeChangeHeading,                                 \
          (const QGeoCoordinate &headingCoord), (headingCoord))                                                        \
    KIND##CALL(void, pauseVehicle, _guidedActions, pauseVehicle, (), ())                                               \
    KIND##CALL(void, setCurrentMissionSequence, _guidedActions, setCurrentMissionSequence, (int seq), (seq))           \
    KIND##CALL(void, setEstimatorOrigin, _guidedActions, setEstimatorOrigin, (const QGeoCoordinate &centerCoord),      \
          (centerCoord))                                                                                               \
    /* Sets home at the coordinate, at the terrain height there; without terrain data the user is told and             \
       nothing is sent */                                                                                              \
    KIND##CALL(void, doSetHome, _terrainQueryCoordinator, doSetHomeWithTerrain, (const QGeoCoordinate &coordinate),    \
          (coordinate))                                                                                                \
    /* Tests shorten the 3 s after the last orbit report at which the orbit counts as over */                          \
    KIND##METHOD(void, setOrbitTelemetryTimeout, _orbitStatusHandler, setTelemetryTimeout, (int msecs),                \
          (std::chrono::milliseconds(msecs)))                                                                          \
    /* Manual control: the on-screen thumbsticks, dropped while a physical joystick flies this, the active,            \
       vehicle */                                                                                                      \
    KIND##CALL(void, virtualTabletJoystickValue, _manualControlSender, virtualTabletJoystickValue, (double roll,       \
          double pitch, double yaw, double thrust), (roll, pitch, yaw, thrust))                                        \
    /* Joystick thread or main thread. Axes from -1 to 1; an extension that is NaN is not used */                      \
    KIND##METHOD(void, sendJoystickDataThreadSafe, _manualControlSender, sendJoystickDataThreadSafe, (float roll,      \
          float pitch, float yaw, float thrust, uint16_t buttons, uint16_t buttons2, float pitchExtension,             \
          float rollExtension, float aux1, float aux2, float aux3, float aux4, float aux5, float aux6), (roll, pitch,  \
          yaw, thrust, buttons, buttons2, pitchExtension, rollExtension, aux1, aux2, aux3, aux4, aux5, aux6))          \
    /* Joystick thread. Overrides the auxiliary channels whose flag is set; disabled (or no flag) releases             \
       them to the radio, once per run of overrides */                                                                 \
    KIND##METHOD(void, sendJoystickAuxRcOverrideThreadSafe, _manualControlSender,                                      \
          sendJoystickAuxRcOverrideThreadSafe,                                                                         \
          (const AuxRcOverrideValues &values, const AuxRcOverrideFlags &channelFlags, bool enabled),                   \
          (values, channelFlags, enabled))                                                                             \
    KIND##CALL(void, sendParamMapRC, _manualControlSender, sendParamMapRC, (const QString &paramName, double scale,    \
          double centerValue, int tuningID, double minValue, double maxValue), (paramName, scale, centerValue,         \
          tuningID, minValue, maxValue))                                                                               \
    KIND##CALL(void, clearAllParamMapRC, _manualControlSender, clearAllParamMapRC, (), ())                             \
    /* Operator control */                                                                                             \
    KIND##CALL(void, requestOperatorControl, _gcsControlHandler, requestOperatorControl, (bool allowOverride,          \
          int requestTimeoutSecs), (allowOverride, requestTimeoutSecs))                                                \
    KIND##CALL(void, requestOperatorControl, _gcsControlHandler, requestOperatorControl, (bool allowOverride),         \
          (allowOverride, 0))                                                                                          \
    KIND##METHOD(void, requestOperatorControlStartTimer, _gcsControlHandler, requestOperatorControlStartTimer,         \
          (int requestTimeoutMsecs), (requestTimeoutMsecs))                                                            \
    KIND##CALL(void, startTimerRevertAllowTakeover, _gcsControlHandler, startTimerRevertAllowTakeover, (), ())         \
    /* Tests shorten the 10 s after which an allowed takeover is taken back */                                         \
    KIND##METHOD(void, setRevertAllowTakeoverInterval, _gcsControlHandler, setRevertAllowTakeoverInterval,             \
          (int msecs), (msecs))
