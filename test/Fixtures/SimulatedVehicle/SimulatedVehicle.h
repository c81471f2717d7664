#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include <cmath>
#include <tuple>

#include <mavlink.h>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

// A vehicle for tests: speaks MAVLink 2 over a real UDP socket on 127.0.0.1 to one or
// more ground-station ports. Test code only.
//
// Usage:
//   SimulatedVehicle sim;                                  // PX4 quadrotor, system 1, component 1
//   sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
//   QVERIFY(sim.start(gcsUdpPort));                        // binds an ephemeral port, starts heartbeats
//   sim.setCommandScript(MAV_CMD_COMPONENT_ARM_DISARM, {MAV_RESULT_DENIED});
//   QTRY_VERIFY(sim.commandCount(MAV_CMD_COMPONENT_ARM_DISARM) == 1);
//
// What it does by itself (each can be turned off or scripted):
// - HEARTBEAT every heartbeatInterval() ms as the configured autopilot, type, system and
//   component, followed by SYS_STATUS, GLOBAL_POSITION_INT and EXTENDED_SYS_STATE when
//   telemetry is on (the default), HOME_POSITION as well when streamed (setHomeStreamed()),
//   and CURRENT_MODE when modes are set.
// - COMMAND_LONG / COMMAND_INT addressed to it (target system 0 or its own, target
//   component 0 or its own) are recorded and answered with COMMAND_ACK per the command's
//   script (default: accepted). Built-in commands, unless scripted otherwise:
//     MAV_CMD_REQUEST_MESSAGE: accepted and the message sent when the simulator knows it
//       (AUTOPILOT_VERSION, PROTOCOL_VERSION, AVAILABLE_MODES, CURRENT_MODE,
//       AVAILABLE_MODES_MONITOR, HOME_POSITION, MESSAGE_INTERVAL), else MAV_RESULT_UNSUPPORTED;
//     MAV_CMD_SET_MESSAGE_INTERVAL: stores the interval (see messageInterval());
//     MAV_CMD_GET_MESSAGE_INTERVAL: answers MESSAGE_INTERVAL as well;
//     MAV_CMD_REQUEST_AUTOPILOT_CAPABILITIES / MAV_CMD_REQUEST_PROTOCOL_VERSION: send them.
//   A scripted REQUEST_MESSAGE with an accepting result still sends the message.
// - PARAM_REQUEST_LIST / PARAM_REQUEST_READ (by index or name) / PARAM_SET answered from the
//   parameters of each component (setParameters() for the vehicle's own, floats;
//   setComponentParameters() for typed values of any component), values encoded byte-wise
//   in the float field as the protocol says. Parameter answers can be dropped by plan
//   (dropParameter()), withheld per component or altogether.
// - The vehicle side of the mission protocol, one item list per mission type (empty at
//   first): downloads, uploads (re-requesting an item on its own timeout, as vehicles do)
//   and clear-all; scripts drop or repeat messages, delay answers, request out of range,
//   acknowledge early, or send ArduPilot's stray INVALID_SEQUENCE (see "Mission protocol");
//   setMissionLinkLoss() loses mission messages each way at a seeded rate. The last item of
//   a finished upload sent again is acknowledged again, as the protocol asks of a vehicle.
// - A guided MISSION_ITEM (current 2 or 3) answered with MISSION_ACK (setGuidedItemResult());
//   MISSION_CURRENT, HIGH_LATENCY and HIGH_LATENCY2 sent on request (sendMissionCurrent() ...).
// - Every frame received is recorded (received(), receivedCount()) and signalled.
// - A MAVLink camera on another component, off by default (setCameraEnabled(), see "A MAVLink
//   camera"): its own heartbeat, information, settings, storage, capture status and streams.
// setAnswering(false) makes it answer nothing at all (records still kept).
// - Arming and mode changes: an accepted COMPONENT_ARM_DISARM or DO_SET_MODE, or a SET_MODE,
//   changes the heartbeat's armed bit or mode after stateChangeDelay() ms (then a heartbeat
//   goes out at once); SET_MODE, MISSION_SET_CURRENT and SET_GPS_GLOBAL_ORIGIN are recorded.
// - Parameter answers by name (setParamScript()): PARAM_SET echoed, unanswered, answered
//   with another value (kept or clamped) or with PARAM_ERROR; reads by name likewise
//   silent or refused; the first n requests of the name dropped.
// - A MAVLink FTP server over a folder (setFtpRoot(), see "MAVLink FTP server"); paths are
//   matched as sent, so one holding "//" is "file not found"; without a
//   folder every file is missing, and "@PARAM/param.pck" is refused with "file not found"
//   unless setServesParamFile() is on. A request repeated under its number gets the last
//   reply again; setFtpLinkLoss() loses FTP messages each way at a seeded rate.
class SimulatedVehicle : public QObject
{
    Q_OBJECT

public:
    // How one command is answered.
    struct CommandScript
    {
        MAV_RESULT result = MAV_RESULT_ACCEPTED;
        bool noAnswer = false;      // record only, never acknowledge
        int dropFirst = 0;          // ignore the first N receipts of the command, answer later ones
        int delayMs = 0;            // acknowledge after this delay
        bool inProgressFirst = false; // MAV_RESULT_IN_PROGRESS (progress 50) at once, final result after delayMs
    };

    struct Mode
    {
        uint8_t standardMode = MAV_STANDARD_MODE_NON_STANDARD;
        uint32_t customMode = 0;
        QString name;
        uint32_t properties = 0; // MAV_MODE_PROPERTY flags
    };

    struct ReceivedCommand
    {
        bool commandInt = false;
        uint16_t command = 0;
        uint8_t targetSystem = 0;
        uint8_t targetComponent = 0;
        uint8_t confirmation = 0;
        float params[7] = {};
        int32_t x = 0; // COMMAND_INT only
        int32_t y = 0;
        uint8_t frame = 0;
    };

    explicit SimulatedVehicle(QObject *parent = nullptr);
    ~SimulatedVehicle() override;

    // Identity; change before start() or at any time (the next frame uses it).
    // Until a mode is set, the vehicle reports the autopilot's usual mode on the ground
    // (PX4: Position; others: custom mode 0).
    void setAutopilot(MAV_AUTOPILOT autopilot);
    void setVehicleType(MAV_TYPE type) { _vehicleType = type; }
    void setSystemId(uint8_t systemId) { _systemId = systemId; }
    void setComponentId(uint8_t componentId) { _componentId = componentId; }
    uint8_t systemId() const { return _systemId; }
    uint8_t componentId() const { return _componentId; }

    // Binds 127.0.0.1 on an ephemeral port and sends to gcsPort there; starts heartbeats
    // when enabled. False when the socket cannot be bound.
    bool start(quint16 gcsPort);
    // Also sends everything to a second ground-station port (a vehicle heard on two links).
    void addGcsPort(quint16 gcsPort);
    // Also sends everything to each port that sent it a datagram, as the relay at the far
    // end of a tunnel does: start(0) then waits for the ground station to speak first.
    void setRepliesToSenders(bool on) { _repliesToSenders = on; }
    // The port start() binds on 127.0.0.1; 0 (the default) takes a free one.
    void setLocalPort(quint16 port) { _bindPort = port; }
    void stop();
    quint16 localPort() const;

    void setHeartbeatInterval(int msecs);
    int heartbeatInterval() const { return _heartbeatTimer.interval(); }
    void setHeartbeatsEnabled(bool enabled);
    void setTelemetryEnabled(bool enabled) { _telemetryEnabled = enabled; }
    // With the telemetry, the status the toolbar indicators show: GPS fix and integrity, a
    // battery, four ESCs, the telemetry radio and Remote ID's arm status (values below).
    void setStatusTelemetryEnabled(bool enabled) { _statusTelemetryEnabled = enabled; }
    // With the telemetry, HOME_POSITION with every heartbeat, as autopilots stream it; off by
    // default, where tests ask for home when they need it.
    void setHomeStreamed(bool streamed) { _homeStreamed = streamed; }
    // ATTITUDE and GLOBAL_POSITION_INT this many times a second (0: only the position, with
    // the heartbeat's telemetry), as an autopilot streams them. Above 1000 a second the
    // attitude goes out in a batch each millisecond, as a flood would.
    void setStreamRates(int attitudeHz, int positionHz);
    // Each ATTITUDE of the stream with other angles (a swaying vehicle) rather than the same.
    void setAttitudeChanging(bool changing) { _attitudeChanging = changing; }
    // RC_CHANNELS ten times a second with these values (microseconds, up to 18 channels), as a
    // receiver reports the transmitter's sticks; empty (the default) sends none.
    void setRcChannels(const QList<int> &values);
    QList<int> rcChannels() const { return _rcChannels; }
    static constexpr uint8_t kStatusSatellites = 14;
    static constexpr int8_t kStatusBatteryRemaining = 76;
    // Answer nothing (commands, requests, parameters, missions); heartbeats are separate.
    void setAnswering(bool answering) { _answering = answering; }
    bool answering() const { return _answering; }

    // Vehicle state reported in telemetry.
    // A vehicle in the air is armed: an ArduPilot heartbeat that says active but disarmed
    // reads as landed, and the flying state would flip with every heartbeat.
    void setFlying(bool flying)
    {
        _flying = flying;
        _armed = _armed || flying;
    }
    // For trying the ground station by hand: arming takes off (flying follows the armed
    // state, climbing to 20 m over a few reports; PX4 flies it in Takeoff mode, then Hold)
    // and an accepted reposition moves the reported position there.
    void setFliesWhenArmed(bool flies) { _fliesWhenArmed = flies; }
    // Moves the reported position at once (degrees); the next telemetry carries it.
    void setPosition(double latitude, double longitude)
    {
        _latitudeE7 = int32_t(std::lround(latitude * 1e7));
        _longitudeE7 = int32_t(std::lround(longitude * 1e7));
    }
    int32_t latitudeE7() const { return _latitudeE7; }
    int32_t longitudeE7() const { return _longitudeE7; }
    void setArmed(bool armed) { _armed = armed; }
    void setBaseCustomMode(uint8_t baseMode, uint32_t customMode);

    // Content of the answers.
    void setCommandScript(MAV_CMD command, const CommandScript &script);
    void clearCommandScripts() { _commandScripts.clear(); }
    void setAutopilotVersion(const mavlink_autopilot_version_t &version) { _autopilotVersion = version; }
    const mavlink_autopilot_version_t &autopilotVersion() const { return _autopilotVersion; }
    // AUTOPILOT_VERSION then reports this official firmware release.
    void setFirmwareVersion(int major, int minor, int patch);
    // ---- Parameters
    struct Parameter
    {
        QString name;
        MAV_PARAM_TYPE type = MAV_PARAM_TYPE_REAL32;
        QVariant value;
    };
    // The vehicle's own component's parameters, all REAL32.
    void setParameters(const QList<QPair<QString, float>> &parameters);
    // Replaces one component's parameters; its PARAM_VALUEs are sent as that component.
    void setComponentParameters(uint8_t componentId, const QList<Parameter> &parameters);
    QList<Parameter> componentParameters(uint8_t componentId) const;
    // Sets the parameters of every component named in a parameter file: tab-separated lines
    // "vehicle-id component-id name value type" (type a MAV_PARAM_TYPE), '#' starting a
    // comment. False, with the reason, when the file or a line does not read; nothing changes then.
    bool loadParameterFile(const QString &path, QString *error = nullptr);
    // The first `times` sends of this index are dropped (a list answer or a read answer).
    void dropParameter(uint8_t componentId, int index, int times);
    // A component that does not answer requests (it starts late); by default all answer.
    void setComponentAnswering(uint8_t componentId, bool answering);
    // No parameter request is answered (commands and the rest still are).
    void setParametersAnswering(bool answering) { _parametersAnswering = answering; }
    // Sends one parameter unprompted, with the given index on the wire (65535: not part of a list).
    void sendParameter(uint8_t componentId, int index, int wireIndex = -1);
    // The four bytes of the value field for a value of a type (byte-wise for integers).
    static float encodeParamValue(MAV_PARAM_TYPE type, const QVariant &value);
    void setAvailableModes(const QList<Mode> &modes) { _modes = modes; }
    void setAvailableModesMonitorSeq(uint8_t seq) { _modesMonitorSeq = seq; }
    // Interval in microseconds the vehicle reports for a message; -1 stopped, 0 default.
    void setMessageInterval(uint16_t messageId, int32_t intervalUs) { _messageIntervals.insert(messageId, intervalUs); }
    int32_t messageInterval(uint16_t messageId, int32_t fallback = 0) const { return _messageIntervals.value(messageId, fallback); }

    // Sending by hand.
    void sendHeartbeat();
    // A heartbeat as someone else (another system, a gimbal, a ground station ...).
    void sendHeartbeatAs(uint8_t systemId, uint8_t componentId, MAV_TYPE type, MAV_AUTOPILOT autopilot);
    // Frames and sends any payload struct; systemId/componentId default to the vehicle's own.
    template<typename Payload>
    void sendPayload(uint32_t messageId, const Payload &payload, int systemId = -1, int componentId = -1)
    {
        _sendPayload(messageId, &payload, sizeof(Payload), systemId, componentId);
    }
    // Frames and sends a payload given as bytes (a struct copied out, for tables of messages).
    void sendPayloadBytes(uint32_t messageId, const QByteArray &payload, int systemId = -1, int componentId = -1)
    {
        _sendPayload(messageId, payload.constData(), static_cast<size_t>(payload.size()), systemId, componentId);
    }
    void sendCommandAck(uint16_t command, MAV_RESULT result, uint8_t progress = 0);
    // The sequence number of the next frame sent as (systemId, componentId); -1 means the vehicle's own.
    void setNextSequence(uint8_t sequence, int systemId = -1, int componentId = -1);
    void sendRawBytes(const QByteArray &bytes);

    // What it received.
    QList<mavlink_message_t> received() const { return _received; }
    int receivedCount(uint32_t messageId) const;
    QList<ReceivedCommand> commands() const { return _commands; }
    int commandCount(uint16_t command) const;
    void clearReceived();

    // ---- Signing, and a TCP server for links that must be local ----
    // Listens on 127.0.0.1 (ephemeral port, see tcpPort()) for one ground station; frames
    // then also go both ways over that connection. Starts heartbeats when enabled. False
    // when it cannot listen.
    bool startTcpServer();
    quint16 tcpPort() const;
    // SETUP_SIGNING addressed to it turns the signing of its own frames on (a key) or off
    // (zero key and timestamp 0). Not accepting: it is recorded and nothing changes.
    void setAcceptsSetupSigning(bool accepts) { _acceptsSetupSigning = accepts; }
    bool signing() const { return _signingActive; }

    // ---- Arming and mode changes ----
    // Delay before an accepted arm or mode request shows in the heartbeat; -1 never.
    void setStateChangeDelay(int msecs) { _stateChangeDelayMs = msecs; }
    int stateChangeDelay() const { return _stateChangeDelayMs; }
    bool armed() const { return _armed; }
    uint8_t baseMode() const { return _baseMode; }
    uint32_t customMode() const { return _customMode; }
    // SYS_STATUS sensor masks (present, enabled; health follows enabled).
    void setSensorBits(uint32_t present, uint32_t enabled)
    {
        _sensorsPresent = present;
        _sensorsEnabled = enabled;
    }
    // The messages that arrive outside the command protocol, decoded, in order.
    QList<mavlink_set_mode_t> setModes() const { return _setModes; }
    QList<mavlink_mission_set_current_t> missionSetCurrents() const { return _missionSetCurrents; }
    QList<mavlink_set_gps_global_origin_t> gpsGlobalOrigins() const { return _gpsGlobalOrigins; }
    // PX4 custom modes (main mode in bits 16-23, sub mode in bits 24-31).
    static constexpr uint32_t kPx4Position = 0x00030000;
    static constexpr uint32_t kPx4Orbit = 0x01030000;
    static constexpr uint32_t kPx4Takeoff = 0x02040000;
    static constexpr uint32_t kPx4Hold = 0x03040000;

    // ---- Parameter answers by name ----
    enum class ParamAnswer {
        Echo,       // a PARAM_SET is stored and echoed, a read answered (the default)
        Silence,    // nothing is answered
        OtherValue, // a PARAM_SET stores otherValue instead and echoes that; reads answered
        Error,      // PARAM_ERROR with errorCode, for PARAM_SET and reads by name alike
    };
    struct ParamScript
    {
        ParamAnswer answer = ParamAnswer::Echo;
        QVariant otherValue;
        uint8_t errorCode = 0;
        int dropFirst = 0; // the first N PARAM_SETs or reads by name are ignored
    };
    void setParamScript(uint8_t componentId, const QString &name, const ParamScript &script);
    void clearParamScripts() { _paramScripts.clear(); }

    // ---- ArduPilot parameter values ----
    // On: PARAM_VALUE carries every value as a plain float holding the number, and PARAM_SET
    // values are read that way, as ArduPilot does. Off (the default): byte-wise.
    void setArduPilotParamFloats(bool on) { _arduPilotParamFloats = on; }
    // The number a stored value holds, as a plain float.
    static float plainParamValue(MAV_PARAM_TYPE type, float wire);

    // ---- Parameters made by a write ----
    // On: a PARAM_SET of a name the component lacks adds it with the set's type and echoes
    // it, as firmware does for parameters it enables at run time. Off (the default): ignored.
    void setCreatesParametersOnSet(bool on) { _createsParametersOnSet = on; }

signals:
    void messageReceived(const mavlink_message_t &message);
    void commandReceived(int command);
    // A mission-protocol message as it leaves (payload is the message's struct).
    void missionMessageSent(uint32_t messageId, const QByteArray &payload);

private slots:
    void _readDatagrams();
    void _heartbeatTick();

private:
    void _sendPayload(uint32_t messageId, const void *payload, size_t size, int systemId, int componentId);
    void _handleOtherComponentCommand(const ReceivedCommand &command);
    void _sendMessage(const mavlink_message_t &message);
    void _handleMessage(const mavlink_message_t &message);
    void _handleCommand(const ReceivedCommand &command);
    void _answerCommand(const ReceivedCommand &command, MAV_RESULT result, bool inProgressFirst, int delayMs);
    bool _sendRequestedMessage(uint32_t messageId, float param2);
    void _sendAvailableMode(int index);
    void _sendCurrentMode();
    void _sendParamValue(uint8_t componentId, int index, bool unprompted = false, int wireIndex = -1);
    bool _componentAnswers(uint8_t componentId) const;
    void _sendQueuedParams();
    void _sendTelemetry();
    void _sendStatusTelemetry();

    QUdpSocket *_socket = nullptr;
    QList<quint16> _gcsPorts;
    bool _repliesToSenders = false;
    quint16 _bindPort = 0;
    QTimer _heartbeatTimer;
    QTimer _rcTimer;
    QTimer _attitudeTimer;
    int _attitudePerTick = 1;
    bool _attitudeChanging = false;
    quint32 _attitudesSent = 0;
    QTimer _positionTimer;
    QElapsedTimer _bootClock;
    void _sendAttitude();
    void _sendGlobalPosition();
    QList<int> _rcChannels;
    void _sendRcChannels();

    MAV_AUTOPILOT _autopilot = MAV_AUTOPILOT_PX4;
    MAV_TYPE _vehicleType = MAV_TYPE_QUADROTOR;
    uint8_t _systemId = 1;
    uint8_t _componentId = 1;
    bool _heartbeatsEnabled = true;
    bool _telemetryEnabled = true;
    bool _statusTelemetryEnabled = false;
    bool _homeStreamed = false;
    bool _answering = true;
    bool _flying = false;
    bool _fliesWhenArmed = false;
    int32_t _latitudeE7 = 473977420;
    int32_t _longitudeE7 = 85455940;
    // While flying because it is armed, the height climbs to 20 m a few metres a report.
    int32_t _climbMm = 0;
    bool _armed = false;
    uint8_t _baseMode = MAV_MODE_FLAG_CUSTOM_MODE_ENABLED;
    uint32_t _customMode = kPx4Position;
    // False while the mode is the autopilot's default, which follows setAutopilot().
    bool _modeSet = false;

    QHash<uint16_t, CommandScript> _commandScripts;
    QHash<uint16_t, int> _commandReceipts;
    mavlink_autopilot_version_t _autopilotVersion{};
    struct StoredParameter
    {
        QString name;
        MAV_PARAM_TYPE type = MAV_PARAM_TYPE_REAL32;
        float wire = 0.0f;
    };
    QMap<uint8_t, QList<StoredParameter>> _componentParams;
    QHash<quint32, int> _paramDrops; // (component << 16 | index) -> sends still to drop
    QSet<uint8_t> _silentComponents;
    bool _parametersAnswering = true;
    // A list is sent a few values at a time, as a vehicle's link would, so that loopback
    // socket buffers do not overflow and lose what the test did not plan to lose.
    QList<QPair<uint8_t, int>> _paramSendQueue;
    QTimer _paramSendTimer;
    QList<Mode> _modes;
    uint8_t _modesMonitorSeq = 0;
    QMap<uint16_t, int32_t> _messageIntervals;

    // Own framing state per sending (system, component), so nothing shares the
    // ground station's channels in the same process.
    QHash<uint16_t, mavlink_status_t> _txStatus;
    mavlink_message_t _rxBuffer{};
    mavlink_status_t _rxStatus{};

    QList<mavlink_message_t> _received;
    QList<ReceivedCommand> _commands;

    // ---- Signing, and a TCP server ----
    void _acceptTcpConnection();
    void _readTcp();
    void _parseBytes(const QByteArray &data);
    void _handleSetupSigning(const mavlink_message_t &message);

    QTcpServer *_tcpServer = nullptr;
    QPointer<QTcpSocket> _tcpSocket;
    bool _acceptsSetupSigning = true;
    bool _signingActive = false;
    mavlink_signing_t _signing{};

    // ---- Arming and mode changes ----
    void _recordArmingAndModes(const mavlink_message_t &message);
    void _applyAcceptedCommand(const ReceivedCommand &command);
    void _changeStateLater(bool changeArmed, bool armed, bool changeMode, uint8_t baseMode, uint32_t customMode);

    int _stateChangeDelayMs = 0;
    uint32_t _sensorsPresent = 0;
    uint32_t _sensorsEnabled = 0;
    QList<mavlink_set_mode_t> _setModes;
    QList<mavlink_mission_set_current_t> _missionSetCurrents;
    QList<mavlink_set_gps_global_origin_t> _gpsGlobalOrigins;

    // ---- Parameter answers by name ----
    // True when the script has dealt with the PARAM_SET or read by name (nothing more to do).
    bool _scriptedParamRequest(const mavlink_message_t &message);

    QHash<QString, ParamScript> _paramScripts; // "component:name"
    // ---- Parameter hash check ("_HASH_CHECK", as PX4 answers it) ----
public:
    enum class HashCheck { NoAnswer, Match, Mismatch };
    // How a read of "_HASH_CHECK" is answered, after delayMs. By default with a hash no cache
    // matches, at once, as a PX4 vehicle answers: every connect then downloads the list
    // without waiting out the hash check (tests of the cache choose Match or NoAnswer).
    void setHashCheck(HashCheck answer, int delayMs = 0)
    {
        _hashCheck = answer;
        _hashCheckDelayMs = delayMs;
    }
    // CRC-32 (reflected, start 0, no final inversion) over the component's names and value
    // bytes in name order.
    quint32 parameterHash(uint8_t componentId) const;

private:
    bool _answerHashCheck(const mavlink_param_request_read_t &request);

    HashCheck _hashCheck = HashCheck::Mismatch;
    int _hashCheckDelayMs = 0;

    // ---- ArduPilot parameter values ----
    bool _arduPilotParamFloats = false;

    // ---- Events protocol ----
public:
    // Sends an EVENT of the vehicle's own component with the next sequence number and keeps
    // it for REQUEST_EVENT; a dropped one is kept but never arrives (lost on the way).
    void sendEvent(uint32_t id, uint8_t logLevels, const QByteArray &arguments, bool dropped = false);
    // Announces the latest sequence sent.
    void sendCurrentEventSequence(bool resetFlag = false);
    // Requests for older events are answered with RESPONSE_EVENT_ERROR.
    void forgetEventsBefore(uint16_t sequence) { _oldestEventSequence = sequence; }
    // The REQUEST_EVENT messages received.
    QList<mavlink_request_event_t> eventRequests() const { return _eventRequests; }

private:
    void _handleRequestEvent(const mavlink_message_t &message);

    QMap<uint16_t, mavlink_event_t> _eventHistory;
    uint16_t _nextEventSequence = 0;
    uint16_t _oldestEventSequence = 0;
    QList<mavlink_request_event_t> _eventRequests;
    bool _createsParametersOnSet = false;

    // ---- Mission protocol ----
public:
    // What happens to the k-th (0-based, counted per message id since clearMissionScripts())
    // mission message the vehicle sends or receives.
    enum class MissionFault {
        DropSent,     // the k-th sent message of the id is lost on the way
        RepeatSent,   // the k-th sent message of the id arrives twice
        DropReceived, // the k-th received message of the id is lost before the vehicle reads it
    };
    void setMissionItems(MAV_MISSION_TYPE type, const QList<mavlink_mission_item_int_t> &items)
    {
        _missionItems[type] = items;
    }
    QList<mavlink_mission_item_int_t> missionItems(MAV_MISSION_TYPE type) const { return _missionItems.value(type); }
    // A mission of `count` waypoints 30 m up on a circle of 300 m around the vehicle's
    // position, after a home item at the position itself when withHome (as ArduPilot keeps it).
    QList<mavlink_mission_item_int_t> circleMission(int count, bool withHome) const;
    void addMissionFault(MissionFault fault, uint32_t messageId, int index);
    // Every mission answer goes out after this delay.
    void setMissionAnswerDelay(int msecs) { _missionAnswerDelayMs = msecs; }
    // An upload's first request asks for this sequence number instead of 0 (-1: off).
    void setMissionRequestOutOfRange(int seq) { _missionRequestOutOfRange = seq; }
    // After receiving upload item seq the vehicle sends MISSION_ACK with result and stops (-1: off).
    void setMissionAckAtItem(int seq, MAV_MISSION_RESULT result)
    {
        _missionAckAtItem = seq;
        _missionAckAtItemResult = result;
    }
    // After the first request of an upload a MISSION_ACK MAV_MISSION_INVALID_SEQUENCE goes out too, as ArduPilot may.
    void setMissionStrayInvalidSequence(bool on) { _missionStrayInvalidSequence = on; }
    // The vehicle asks again for an upload item not received within this time.
    void setMissionRetryInterval(int msecs) { _missionRetryTimer.setInterval(msecs); }
    // Off: mission messages are recorded but not answered.
    void setMissionAnswering(bool on) { _missionAnswering = on; }
    // Every mission message (all three types) is lost with this probability (0 to 100) each
    // way: those received before the vehicle reads them (still recorded), and those it sends.
    // The seed makes a run repeatable; clearMissionScripts() does not reset it.
    void setMissionLinkLoss(double percent, quint32 seed = 20261218)
    {
        _missionLinkLossPercent = percent;
        _missionLinkRandom.seed(seed);
    }
    int missionMessagesLost() const { return _missionMessagesLost; }
    // MISSION_REQUEST instead of MISSION_REQUEST_INT for uploads.
    void setMissionUsesRequest(bool on) { _missionUsesRequest = on; }
    // Off: items are kept as ArduPilot keeps them, without NaN: a parameter sent as NaN
    // (or a position sent as "unset") is read back as 0.
    void setMissionKeepsNaN(bool on) { _missionKeepsNaN = on; }
    void clearMissionScripts();
    // Mission messages the vehicle sent (lost ones included), per id, since clearMissionScripts().
    int missionSentCount(uint32_t messageId) const { return _missionSentCounts.value(messageId); }

private:
    void _handleMissionMessage(const mavlink_message_t &message);
    void _sendMission(uint32_t messageId, const QByteArray &payload);
    void _sendMissionRequest(int seq);
    void _missionRetry();
    void _setupMissionTimer();

    QHash<int, QList<mavlink_mission_item_int_t>> _missionItems;
    QHash<uint32_t, int> _missionSentCounts;
    QHash<uint32_t, int> _missionReceivedCounts;
    QList<std::tuple<MissionFault, uint32_t, int>> _missionFaults;
    int _missionAnswerDelayMs = 0;
    int _missionRequestOutOfRange = -1;
    int _missionAckAtItem = -1;
    MAV_MISSION_RESULT _missionAckAtItemResult = MAV_MISSION_ACCEPTED;
    bool _missionStrayInvalidSequence = false;
    bool _missionAnswering = true;
    bool _missionUsesRequest = false;
    bool _missionKeepsNaN = true;
    double _missionLinkLossPercent = 0.0;
    QRandomGenerator _missionLinkRandom{20261218};
    int _missionMessagesLost = 0;
    bool _missionLinkLoses();
    // The last item of the upload that ended, to acknowledge again when it comes again.
    bool _missionUploadAcked = false;
    mavlink_mission_item_int_t _missionLastUploadItem{};
    // The upload in progress: its type, count, items so far, and who sent it.
    bool _missionUploading = false;
    int _missionUploadType = 0;
    int _missionUploadCount = 0;
    bool _missionTimerReady = false;
    QList<mavlink_mission_item_int_t> _missionUploadItems;
    uint8_t _missionGcsSystem = 0;
    uint8_t _missionGcsComponent = 0;
    QTimer _missionRetryTimer;
    // ---- Mission progress and ArduPilot's guided item ----
public:
    // The item being flown, as MISSION_CURRENT, HIGH_LATENCY (8-bit) or HIGH_LATENCY2 report it.
    void sendMissionCurrent(uint16_t seq);
    void sendHighLatency(uint8_t wpNum);
    void sendHighLatency2(uint16_t wpNum);
    // A MISSION_ITEM with current 2 or 3 (a guided-mode target) is answered with a MISSION_ACK
    // of this result (accepted by default), or not at all.
    void setGuidedItemResult(MAV_MISSION_RESULT result) { _guidedItemResult = result; }
    void setGuidedItemsAnswered(bool answered) { _guidedItemsAnswered = answered; }
    QList<mavlink_mission_item_t> guidedItems() const { return _guidedItems; }

private:
    void _handleGuidedItem(const mavlink_message_t &message);
    uint16_t _highLatencyCustomMode() const;

    MAV_MISSION_RESULT _guidedItemResult = MAV_MISSION_ACCEPTED;
    bool _guidedItemsAnswered = true;
    QList<mavlink_mission_item_t> _guidedItems;

    // ---- Component metadata ----
public:
    // Which message tells where the general metadata file is. None (the default) answers
    // MAV_CMD_REQUEST_MESSAGE for either with MAV_RESULT_UNSUPPORTED at once.
    enum class ComponentMetadataAnswer { None, ComponentMetadata, ComponentInformation };
    void setComponentMetadata(ComponentMetadataAnswer answer, const QString &generalUri = QString(), uint32_t crc = 0)
    {
        _componentMetadataAnswer = answer;
        _componentMetadataUri = generalUri.toUtf8();
        _componentMetadataCrc = crc;
    }
    // Announces a general metadata file that names this actuator metadata, and this parameter
    // metadata when given (choices and labels of the parameters it lists); all are served over
    // FTP from memory under "metadata/", whatever the FTP root. Parameter metadata given as an
    // xz stream is served as "parameters.json.xz".
    void serveActuatorMetadata(const QByteArray &actuatorsJson, const QByteArray &parametersJson = {});
    // Parameter metadata of `count` parameters named and typed as the runner's SIM_Pnnnn, with
    // descriptions, groups, ranges, value lists and bitmasks about as long as a real autopilot's.
    static QByteArray generatedParameterMetadata(int count);
    static QByteArray xzCompressed(const QByteArray &bytes);
    void serveEventsMetadata(const QByteArray &eventsJson);

private:
    ComponentMetadataAnswer _componentMetadataAnswer = ComponentMetadataAnswer::None;
    QByteArray _componentMetadataUri;
    uint32_t _componentMetadataCrc = 0;

    // ---- A MAVLink camera on another component (SimulatedVehicleCamera.cpp) ----
public:
    // Off by default. On: the camera sends its own heartbeat with the vehicle's, answers
    // commands addressed to its component (recorded apart, see cameraCommands()) and
    // REQUEST_MESSAGE or the legacy request commands for what it knows: CAMERA_INFORMATION,
    // CAMERA_SETTINGS, STORAGE_INFORMATION, CAMERA_CAPTURE_STATUS, VIDEO_STREAM_INFORMATION
    // and _STATUS, CAMERA_FOV_STATUS, CAMERA_TRACKING_IMAGE_STATUS and BATTERY_STATUS.
    // Capture, recording, zoom and mode commands change what it then reports.
    void setCameraEnabled(bool enabled, uint8_t componentId = MAV_COMP_ID_CAMERA);
    bool cameraEnabled() const { return _cameraEnabled; }
    uint8_t cameraComponentId() const { return _cameraComponentId; }
    void setCameraHeartbeatsEnabled(bool enabled) { _cameraHeartbeats = enabled; }
    // Since the camera's last heartbeat left: silence is counted from there, not from when
    // a test switched heartbeats off. -1 before the first.
    qint64 msSinceCameraHeartbeat() const { return _cameraHeartbeatSent.isValid() ? _cameraHeartbeatSent.elapsed() : -1; }
    // A camera with modes, photos, video, zoom, focus, a video stream and both kinds of
    // tracking, named "Zelvaro"/"SimCam 100", 1920 x 1080.
    static mavlink_camera_information_t defaultCameraInformation();
    void setCameraInformation(const mavlink_camera_information_t &info) { _cameraInfo = info; }
    // Streams it offers, in order; by default none. Withheld ids are never sent.
    void setCameraStreams(const QList<mavlink_video_stream_information_t> &streams) { _cameraStreams = streams; }
    // Two RTSP streams on 127.0.0.1: 1 "Visible", 2 "Thermal" (thermal).
    static QList<mavlink_video_stream_information_t> defaultCameraStreams();
    void withholdCameraStream(uint8_t streamId, bool withheld = true)
    {
        if (withheld) {
            _cameraWithheldStreams.insert(streamId);
        } else {
            _cameraWithheldStreams.remove(streamId);
        }
    }
    // What the camera reports; the commands above change some of it.
    mavlink_camera_settings_t &cameraSettings() { return _cameraSettings; }
    mavlink_storage_information_t &cameraStorage() { return _cameraStorage; }
    mavlink_camera_capture_status_t &cameraCaptureStatus() { return _cameraCapture; }
    mavlink_camera_fov_status_t &cameraFovStatus() { return _cameraFov; }
    mavlink_camera_tracking_image_status_t &cameraTrackingStatus() { return _cameraTracking; }
    mavlink_battery_status_t &cameraBattery() { return _cameraBattery; }
    // A message the camera does not know: REQUEST_MESSAGE for it is unsupported and its
    // legacy request is answered without it.
    void setCameraKnowsMessage(uint32_t messageId, bool knows);
    // How the camera answers one command (default: accepted).
    void setCameraCommandScript(MAV_CMD command, const CommandScript &script) { _cameraScripts.insert(command, script); }
    QList<ReceivedCommand> cameraCommands() const { return _cameraCommands; }
    int cameraCommandCount(uint16_t command, int param1 = -1) const;
    void clearCameraCommands() { _cameraCommands.clear(); }
    // Sends one of its messages unprompted (the stream id picks a stream message).
    void sendCameraMessage(uint32_t messageId, uint8_t streamId = 0);
    // The definition file the camera names in CAMERA_INFORMATION, and its version.
    void setCameraDefinition(const QString &uri, uint16_t version);

    // The camera's extended parameters: values by name (type and 128 value bytes), the
    // answer to PARAM_EXT_SET and the sets received.
    enum class ParamExtAnswer { Accepted, InProgress, Failed, Unsupported, Silent };
    void setCameraParamExt(const QString &name, uint8_t type, const QByteArray &value);
    QByteArray cameraParamExt(const QString &name) const { return _cameraParamsExt.value(name).second; }
    void setCameraParamExtAnswer(ParamExtAnswer answer) { _paramExtAnswer = answer; }
    QList<mavlink_param_ext_set_t> cameraParamExtSets() const { return _cameraParamExtSets; }
    int cameraParamExtRequests(uint32_t messageId) const { return _cameraParamExtRequests.value(messageId); }

private:
    bool _handleCameraParamExt(const mavlink_message_t &message);
    void _sendCameraParamExtValue(const QString &name);
    bool _handleCameraCommand(const ReceivedCommand &command);
    void _sendCameraCommandAck(uint16_t command, MAV_RESULT result);
    void _cameraHeartbeat();

    bool _cameraEnabled = false;
    bool _cameraHeartbeats = true;
    QElapsedTimer _cameraHeartbeatSent;
    uint8_t _cameraComponentId = MAV_COMP_ID_CAMERA;
    mavlink_camera_information_t _cameraInfo = defaultCameraInformation();
    QList<mavlink_video_stream_information_t> _cameraStreams;
    QSet<uint8_t> _cameraWithheldStreams;
    QMap<QString, QPair<uint8_t, QByteArray>> _cameraParamsExt;
    ParamExtAnswer _paramExtAnswer = ParamExtAnswer::Accepted;
    QList<mavlink_param_ext_set_t> _cameraParamExtSets;
    QHash<uint32_t, int> _cameraParamExtRequests;
    mavlink_camera_settings_t _cameraSettings{};
    mavlink_storage_information_t _cameraStorage{};
    mavlink_camera_capture_status_t _cameraCapture{};
    mavlink_camera_fov_status_t _cameraFov{};
    mavlink_camera_tracking_image_status_t _cameraTracking{};
    mavlink_battery_status_t _cameraBattery{};
    QSet<uint32_t> _cameraUnknownMessages;
    QHash<uint16_t, CommandScript> _cameraScripts;
    QHash<uint16_t, int> _cameraReceipts;
    QList<ReceivedCommand> _cameraCommands;
    qint64 _cameraRecordingStartMs = -1;

    // ---- A gimbal manager (SimulatedVehicleGimbal.cpp) ----
public:
    struct SimulatedGimbal
    {
        uint8_t deviceId = 1; // 1..6 behind the manager; 7 and above a device component of its own
        float pitch = 0.0f;   // degrees
        float yaw = 0.0f;     // degrees; in the vehicle frame unless deviceFlags say otherwise
        uint16_t deviceFlags = GIMBAL_DEVICE_FLAGS_ROLL_LOCK | GIMBAL_DEVICE_FLAGS_PITCH_LOCK
                               | GIMBAL_DEVICE_FLAGS_YAW_IN_VEHICLE_FRAME;
        float pitchRate = 0.0f; // deg/s, from the last GIMBAL_MANAGER_SET_ATTITUDE
        float yawRate = 0.0f;
        qint64 rateSinceMs = 0;
    };
    // Off by default. On: the vehicle's own component is a gimbal manager for these devices.
    // It answers REQUEST_MESSAGE for GIMBAL_MANAGER_INFORMATION (one per device); with each
    // heartbeat it sends GIMBAL_MANAGER_STATUS once its interval was set, and each device's
    // GIMBAL_DEVICE_ATTITUDE_STATUS once asked (a device component of its own sends it as
    // itself, gimbal_device_id 0, always). DO_GIMBAL_MANAGER_CONFIGURE hands primary control
    // over, DO_GIMBAL_MANAGER_PITCHYAW points, and GIMBAL_MANAGER_SET_ATTITUDE rates turn it.
    void setGimbalEnabled(bool enabled, const QList<uint8_t> &deviceIds = {1});
    bool gimbalEnabled() const { return _gimbalEnabled; }
    void setGimbalCapFlags(uint32_t flags) { _gimbalCapFlags = flags; }
    // Who the manager reports as primary control (0, 0: nobody).
    void setGimbalPrimaryControl(uint8_t systemId, uint8_t componentId);
    QPair<uint8_t, uint8_t> gimbalPrimaryControl() const { return _gimbalPrimary; }
    SimulatedGimbal *gimbal(uint8_t deviceId);
    // Status and attitude of every device now.
    void sendGimbalMessages();
    // The attitude of one device alone.
    void sendGimbalAttitude(uint8_t deviceId);
    QList<mavlink_gimbal_manager_set_attitude_t> gimbalSetAttitudes() const { return _gimbalSetAttitudes; }
    void clearGimbalSetAttitudes() { _gimbalSetAttitudes.clear(); }

private:
    bool _sendGimbalInformation(bool send);
    void _gimbalTick();
    void _recordGimbalSetAttitude(const mavlink_message_t &message);
    void _applyGimbalCommand(const ReceivedCommand &command);
    void _sendGimbalAttitude(SimulatedGimbal &gimbal);
    // Turns the gimbal by its rates for the time since they were set.
    static void _advanceGimbal(SimulatedGimbal &gimbal, qint64 nowMs);

    bool _gimbalEnabled = false;
    uint32_t _gimbalCapFlags = GIMBAL_MANAGER_CAP_FLAGS_HAS_RETRACT | GIMBAL_MANAGER_CAP_FLAGS_HAS_YAW_LOCK
                               | GIMBAL_MANAGER_CAP_FLAGS_HAS_PITCH_AXIS | GIMBAL_MANAGER_CAP_FLAGS_HAS_YAW_AXIS;
    QPair<uint8_t, uint8_t> _gimbalPrimary{0, 0};
    QList<SimulatedGimbal> _gimbals;
    QList<mavlink_gimbal_manager_set_attitude_t> _gimbalSetAttitudes;

    // ---- MAVLink FTP server (SimulatedVehicleFtp.cpp) ----
public:
    struct FtpRequest
    {
        uint8_t opcode = 0;
        uint16_t seq = 0;
        uint8_t session = 0;
        uint32_t offset = 0;
        uint8_t size = 0;
        uint8_t targetComponent = 0;
        QString path; // requests that carry one
    };
    // Files are read from and written to this folder; empty: nothing exists.
    void setFtpRoot(const QString &dir) { _ftpRoot = dir; }
    // A read-only file served from memory, looked up before the FTP root.
    void setFtpFile(const QString &path, const QByteArray &contents);
    // general.json naming these metadata files, announced in the component's metadata.
    void serveGeneralMetadata(const QJsonArray &types);
    QString ftpRoot() const { return _ftpRoot; }
    // Data packets per burst; 0 (the default) bursts to the end of the file.
    void setFtpBurstLength(int packets) { _ftpBurstLength = packets; }
    // On: a burst never ends; past the end of the file packets of zeros follow at growing
    // offsets until the session is ended.
    void setFtpEndlessBurst(bool on) { _ftpEndlessBurst = on; }
    // Non-zero: every opened file is announced with this length, whatever its real one.
    void setFtpAnnouncedSize(uint32_t bytes) { _ftpAnnouncedSize = bytes; }
    // Off: "List Directory With Time" is refused with "command not supported".
    void setFtpListWithTime(bool supported) { _ftpListWithTime = supported; }
    // On: "@PARAM/param.pck" is the vehicle component's parameters as a packed file.
    void setServesParamFile(bool on) { _ftpServesParamFile = on; }
    // Each burst data packet is lost with this probability (0 to 100).
    void setFtpLossPercent(double percent) { _ftpLossPercent = percent; }
    // Every FTP message is lost with this probability (0 to 100) each way: requests before
    // the vehicle reads them (they are not recorded) and every reply, burst data included.
    // The seed makes a run repeatable.
    void setFtpLinkLoss(double percent, quint32 seed = 20261217)
    {
        _ftpLinkLossPercent = percent;
        _ftpLinkRandom.seed(seed);
    }
    int ftpRequestsLost() const { return _ftpRequestsLost; }
    int ftpRepliesLost() const { return _ftpRepliesLost; }
    // The k-th burst data packet sent (0-based, counted since clearFtpScripts()) is lost.
    void dropFtpBurstPacket(int k) { _ftpDroppedPackets.insert(k); }
    // The next `times` end-of-file Naks of bursts are lost.
    void dropFtpEofNak(int times) { _ftpDropEofNaks = times; }
    // The next `times` requests of the opcode get no answer (-1: never answered).
    void setFtpSilent(uint8_t opcode, int times = -1) { _ftpSilent.insert(opcode, times); }
    // The next `times` requests of the opcode are carried out, but their replies are lost.
    void dropFtpReply(uint8_t opcode, int times = 1) { _ftpDroppedReplies.insert(opcode, times); }
    // Every request of the opcode is refused with this Nak (errnoValue only for code 2).
    void setFtpNak(uint8_t opcode, uint8_t errorCode, uint8_t errnoValue = 0)
    {
        _ftpNaks.insert(opcode, {errorCode, errnoValue});
    }
    // Every answer, and every burst, starts this late.
    void setFtpAnswerDelay(int msecs) { _ftpAnswerDelayMs = msecs; }
    // Sessions open at once; one more open or create is refused with "no session free".
    void setFtpMaxSessions(int sessions) { _ftpMaxSessions = sessions; }
    // The number the first free session gets (1 by default; PX4 numbers its sessions from 0).
    void setFtpFirstSession(uint8_t id) { _ftpFirstSession = id; }
    int ftpOpenSessions() const { return static_cast<int>(_ftpSessions.count()); }
    // A read session held by another client (a companion computer); its id.
    uint8_t openOtherClientFtpSession();
    bool ftpSessionOpen(uint8_t session) const { return _ftpSessions.contains(session); }
    void closeFtpSession(uint8_t session) { _ftpSessions.remove(session); }
    QList<FtpRequest> ftpRequests() const { return _ftpRequests; }
    int ftpRequestCount(uint8_t opcode) const;
    void clearFtpScripts();
    // The vehicle component's parameters in ArduPilot's packed form, without defaults.
    QByteArray packedParamFile() const;

private:
    struct FtpSession
    {
        QByteArray data; // read sessions: the whole file
        QString writePath; // write sessions
        bool writing = false;
    };
    struct FtpBurst
    {
        bool active = false;
        uint8_t session = 0;
        uint32_t offset = 0;
        uint16_t seq = 0;
        int packetsLeft = 0;
        uint8_t gcsSystem = 0;
        uint8_t gcsComponent = 0;
        uint8_t component = 0;
    };
    void _handleFtp(const mavlink_message_t &message);
    void _answerFtp(const mavlink_message_t &message);
    void _sendFtp(uint8_t component, uint8_t gcsSystem, uint8_t gcsComponent, const QByteArray &request);
    void _ftpBurstTick();
    QString _ftpLocalPath(const QString &vehiclePath) const;
    QStringList _ftpListing(const QString &dir, bool withTime) const;

    QString _ftpRoot;
    QHash<QString, QByteArray> _ftpFiles; // by path without leading or doubled slashes
    int _ftpBurstLength = 0;
    bool _ftpListWithTime = true;
    bool _ftpServesParamFile = false;
    double _ftpLossPercent = 0.0;
    QSet<int> _ftpDroppedPackets;
    int _ftpBurstPacketsSent = 0;
    int _ftpDropEofNaks = 0;
    bool _ftpEndlessBurst = false;
    uint32_t _ftpAnnouncedSize = 0;
    uint8_t _ftpFirstSession = 1;
    QHash<uint8_t, int> _ftpSilent;
    QHash<uint8_t, int> _ftpDroppedReplies;
    QHash<uint8_t, QPair<uint8_t, uint8_t>> _ftpNaks;
    int _ftpAnswerDelayMs = 0;
    int _ftpMaxSessions = 4;
    QMap<uint8_t, FtpSession> _ftpSessions;
    FtpBurst _ftpBurst;
    QTimer _ftpBurstTimer;
    QList<FtpRequest> _ftpRequests;
    QRandomGenerator _ftpRandom{20261215};
    double _ftpLinkLossPercent = 0.0;
    QRandomGenerator _ftpLinkRandom{20261217};
    int _ftpRequestsLost = 0;
    int _ftpRepliesLost = 0;
    // The last single reply and what it answered: a request repeated under the same number
    // gets it again, as a vehicle does when its reply was lost.
    QByteArray _ftpLastReply;
    uint16_t _ftpLastReplySeq = 0;
    uint8_t _ftpLastReplyOpcode = 0;

    // ---- Onboard logs over the log messages (SimulatedVehicleLogs.cpp) ----
public:
    struct OnboardLog
    {
        uint32_t timeUtc = 0;
        QByteArray data;
        int id = -1; // -1: one after the previous log's, the first log's firstLogId()
    };
    struct LogDataRequest
    {
        uint16_t id = 0;
        uint32_t offset = 0;
        uint32_t count = 0;
    };
    // Listed in order with ids from the first id (1 for ArduPilot vehicles, 0 otherwise)
    // unless a log names its own id, as after some logs were erased.
    void setOnboardLogs(const QList<OnboardLog> &logs) { _onboardLogs = logs; }
    // Writes the onboard logs as files of the FTP server (setFtpRoot() first) below the
    // vehicle path `vehicleDir`, as the firmware lays them out: PX4 in date folders
    // "yyyy-MM-dd/HH_mm_ss.ulg", ArduPilot flat "00000001.BIN" on; each file's time is its
    // log's. Also announces MAVLink FTP in the capabilities (before connecting).
    bool publishOnboardLogsOverFtp(const QString &vehicleDir);
    // Writes a small zip archive at `vehiclePath` under the FTP root, as a vehicle keeps a
    // packed backup: archiveEntries() lists what is inside. False without a writable root.
    bool publishArchiveOverFtp(const QString &vehiclePath);
    static QMap<QString, QByteArray> archiveEntries();
    QList<OnboardLog> onboardLogs() const { return _onboardLogs; }
    // Each LOG_DATA (and each LOG_ENTRY) is lost with this probability (0 to 100).
    void setLogLossPercent(double percent) { _logLossPercent = percent; }
    // The LOG_DATA at this offset is lost the next `times` it is sent.
    void dropLogDataAt(uint32_t offset, int times = 1) { _logDroppedOffsets.insert(offset, times); }
    // The LOG_ENTRY of the log with this id is lost the next `times` it is sent.
    void dropLogEntry(uint16_t id, int times = 1) { _logDroppedEntries.insert(id, times); }
    // LOG_DATA messages sent per millisecond tick of a transfer.
    void setLogDataPerTick(int messages) { _logDataPerTick = messages; }
    QList<LogDataRequest> logDataRequests() const { return _logDataRequests; }
    // The start and end ids of each LOG_REQUEST_LIST.
    QList<QPair<uint16_t, uint16_t>> logListRequests() const { return _logListRequests; }
    int logEraseCount() const { return _logEraseCount; }
    void clearLogScripts();
    // The id the vehicle gives its first log.
    uint16_t firstLogId() const;
    // The id the vehicle gives the log at `index` of onboardLogs().
    uint16_t logId(int index) const;

private:
    void _handleLogMessage(const mavlink_message_t &message);
    void _sendLogEntry(int index);
    int _logIndex(uint16_t id) const; // -1: no such log
    void _logDataTick();
    bool _logLost();

    QList<OnboardLog> _onboardLogs;
    double _logLossPercent = 0.0;
    QHash<uint32_t, int> _logDroppedOffsets;
    QHash<uint16_t, int> _logDroppedEntries;
    QList<QPair<uint16_t, uint16_t>> _logListRequests;
    int _logDataPerTick = 32;
    QList<LogDataRequest> _logDataRequests;
    int _logEraseCount = 0;
    int _logSendIndex = -1; // the log being sent; -1: none
    uint32_t _logSendOffset = 0;
    uint32_t _logSendEnd = 0;
    QTimer _logDataTimer;
    QRandomGenerator _logRandom{20261216};

    // ---- ULog stream over LOGGING_DATA (SimulatedVehicleLogs.cpp) ----
public:
    // After an accepted MAV_CMD_LOGGING_START these ULog bytes (a 16-byte header, then
    // messages) go out as LOGGING_DATA of up to 249 bytes, `packetsPerTick` per millisecond,
    // numbered from `firstSequence` (the 16-bit number wraps). The first packet's offset of
    // its first message counts from the end of the header. MAV_CMD_LOGGING_STOP ends it.
    void setLoggingStream(const QByteArray &ulog, uint16_t firstSequence = 0, int packetsPerTick = 4);
    // The k-th packet (0-based) of the stream is lost.
    void dropLoggingPacket(int k) { _loggingDropped.insert(k); }
    // The k-th packet is sent twice.
    void repeatLoggingPacket(int k) { _loggingRepeated.insert(k); }
    int loggingPacketCount() const;
    int loggingPacketsSent() const { return _loggingNext; }
    bool loggingStreamRunning() const { return _loggingTimer.isActive(); }

private:
    void _loggingTick();
    void _sendLoggingPacket(int k);

    QByteArray _loggingStream;
    QList<int> _loggingMessageStarts;
    uint16_t _loggingFirstSequence = 0;
    int _loggingPerTick = 4;
    int _loggingNext = 0;
    QSet<int> _loggingDropped;
    QSet<int> _loggingRepeated;
    QTimer _loggingTimer;

    // ---- Shell over SERIAL_CONTROL (SimulatedVehicleLogs.cpp) ----
public:
    // A command line the shell answers with this text (the echo and prompt come anyway).
    void setShellAnswer(const QByteArray &command, const QByteArray &answer) { _shellAnswers.insert(command, answer); }
    // Output sent as the shell's, in one SERIAL_CONTROL per 70 bytes.
    void sendShellOutput(const QByteArray &bytes);
    QList<mavlink_serial_control_t> shellMessages() const { return _shellMessages; }
    void clearShell() { _shellMessages.clear(); _shellLine.clear(); }

private:
    void _handleSerialControl(const mavlink_message_t &message);

    QHash<QByteArray, QByteArray> _shellAnswers;
    QList<mavlink_serial_control_t> _shellMessages;
    QByteArray _shellLine;

    // ---- Orbit, pictures and home (SimulatedVehicleGuided.cpp) ----
public:
    // An accepted MAV_CMD_DO_ORBIT starts an orbit, reported by ORBIT_EXECUTION_STATUS at once
    // and then every orbitStatusInterval() ms (1000) until a mode change, a reposition, a
    // disarm or stopOrbit(). PX4 flies it in its Orbit mode.
    void setOrbitStatusInterval(int msecs) { _orbitTimer.setInterval(msecs); }
    bool orbiting() const { return _orbitTimer.isActive(); }
    void stopOrbit() { _orbitTimer.stop(); }
    // MAV_CMD_DO_DIGICAM_CONTROL (param5 1) or MAV_CMD_IMAGE_START_CAPTURE accepted by the
    // autopilot takes a picture where the vehicle is: CAMERA_IMAGE_CAPTURED, preceded for
    // ArduPilot by CAMERA_FEEDBACK, as ArduPilot reports both.
    int picturesTaken() const { return _picturesTaken; }
    // Home as HOME_POSITION reports it; an accepted MAV_CMD_DO_SET_HOME moves it (param1 1:
    // to the vehicle's position) and HOME_POSITION goes out at once.
    struct Home
    {
        int32_t latitudeE7 = 473977420;
        int32_t longitudeE7 = 85455940;
        int32_t altitudeMm = 488000;
    };
    Home home() const { return _home; }

private:
    void _applyGuidedCommand(const ReceivedCommand &command);
    void _sendOrbitStatus();
    void _takePicture();
    void _sendHomePosition();

    QTimer _orbitTimer;
    mavlink_orbit_execution_status_t _orbit{};
    int _picturesTaken = 0;
    Home _home;
};
