#include "SimulatedVehicle.h"

#include <cmath>

#include <QtCore/QDateTime>
#include <QtCore/QFile>

#include <QtCore/QPointer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtNetwork/QUdpSocket>

#include <algorithm>
#include <cstring>

namespace {

// Copies a name into a fixed MAVLink char field, zero padded, not necessarily terminated.
template<size_t N>
void copyName(char (&field)[N], const QString &name)
{
    std::memset(field, 0, N);
    const QByteArray bytes = name.toLatin1();
    std::memcpy(field, bytes.constData(), qMin(static_cast<size_t>(bytes.size()), N));
}

template<size_t N>
QString nameFromField(const char (&field)[N])
{
    return QString::fromLatin1(field, static_cast<qsizetype>(strnlen(field, N)));
}

} // namespace

SimulatedVehicle::SimulatedVehicle(QObject *parent)
    : QObject(parent)
{
    _heartbeatTimer.setInterval(1000);
    connect(&_heartbeatTimer, &QTimer::timeout, this, &SimulatedVehicle::_heartbeatTick);
    _paramSendTimer.setInterval(1);
    connect(&_paramSendTimer, &QTimer::timeout, this, &SimulatedVehicle::_sendQueuedParams);
    _ftpBurstTimer.setInterval(1);
    connect(&_ftpBurstTimer, &QTimer::timeout, this, &SimulatedVehicle::_ftpBurstTick);
    _logDataTimer.setInterval(1);
    connect(&_logDataTimer, &QTimer::timeout, this, &SimulatedVehicle::_logDataTick);
    _loggingTimer.setInterval(1);
    connect(&_loggingTimer, &QTimer::timeout, this, &SimulatedVehicle::_loggingTick);
    _orbitTimer.setInterval(1000);
    _rcTimer.setInterval(100);
    connect(&_rcTimer, &QTimer::timeout, this, &SimulatedVehicle::_sendRcChannels);
    connect(&_orbitTimer, &QTimer::timeout, this, &SimulatedVehicle::_sendOrbitStatus);
    _bootClock.start();
    connect(&_attitudeTimer, &QTimer::timeout, this, &SimulatedVehicle::_sendAttitude);
    connect(&_positionTimer, &QTimer::timeout, this, &SimulatedVehicle::_sendGlobalPosition);

    _autopilotVersion.capabilities = MAV_PROTOCOL_CAPABILITY_MISSION_INT | MAV_PROTOCOL_CAPABILITY_COMMAND_INT
                                     | MAV_PROTOCOL_CAPABILITY_MAVLINK2 | MAV_PROTOCOL_CAPABILITY_MISSION_FENCE
                                     | MAV_PROTOCOL_CAPABILITY_MISSION_RALLY;
    _autopilotVersion.flight_sw_version = (1u << 24) | (14u << 16) | (2u << 8) | FIRMWARE_VERSION_TYPE_OFFICIAL;
    _autopilotVersion.uid = 0x0102030405060708ull;
    _autopilotVersion.vendor_id = 0x26AC;
    _autopilotVersion.product_id = 0x0011;
}

SimulatedVehicle::~SimulatedVehicle() = default;

bool SimulatedVehicle::start(quint16 gcsPort)
{
    if (!_socket) {
        _socket = new QUdpSocket(this);
        if (!_socket->bind(QHostAddress::LocalHost, _bindPort)) {
            delete _socket;
            _socket = nullptr;
            return false;
        }
        connect(_socket, &QUdpSocket::readyRead, this, &SimulatedVehicle::_readDatagrams);
    }
    addGcsPort(gcsPort);
    if (_heartbeatsEnabled) {
        _heartbeatTimer.start();
        // The first heartbeat at once, so tests need not wait a whole interval.
        QMetaObject::invokeMethod(this, &SimulatedVehicle::_heartbeatTick, Qt::QueuedConnection);
    }
    return true;
}

void SimulatedVehicle::addGcsPort(quint16 gcsPort)
{
    // 0: no ground station yet (a relay that learns it from the first datagram).
    if (gcsPort != 0 && !_gcsPorts.contains(gcsPort)) {
        _gcsPorts.append(gcsPort);
    }
}

void SimulatedVehicle::stop()
{
    _heartbeatTimer.stop();
    _paramSendTimer.stop();
    _paramSendQueue.clear();
    _ftpBurstTimer.stop();
    _ftpBurst.active = false;
    _logDataTimer.stop();
    _logSendIndex = -1;
    delete _tcpSocket;
    delete _tcpServer;
    _tcpServer = nullptr;
    delete _socket;
    _socket = nullptr;
    _gcsPorts.clear();
}

quint16 SimulatedVehicle::localPort() const
{
    return _socket ? _socket->localPort() : 0;
}

void SimulatedVehicle::setHeartbeatInterval(int msecs)
{
    _heartbeatTimer.setInterval(msecs);
}

void SimulatedVehicle::setHeartbeatsEnabled(bool enabled)
{
    _heartbeatsEnabled = enabled;
    if (!enabled) {
        _heartbeatTimer.stop();
    } else if (_socket || _tcpServer) {
        _heartbeatTimer.start();
    }
}

void SimulatedVehicle::setAutopilot(MAV_AUTOPILOT autopilot)
{
    _autopilot = autopilot;
    if (!_modeSet) {
        // Custom mode 0 is no PX4 mode at all: a PX4 vehicle always reports one it has.
        _customMode = autopilot == MAV_AUTOPILOT_PX4 ? kPx4Position : 0;
    }
}

void SimulatedVehicle::setBaseCustomMode(uint8_t baseMode, uint32_t customMode)
{
    _baseMode = baseMode;
    _customMode = customMode;
    _modeSet = true;
}

void SimulatedVehicle::setCommandScript(MAV_CMD command, const CommandScript &script)
{
    _commandScripts.insert(static_cast<uint16_t>(command), script);
    _commandReceipts.remove(static_cast<uint16_t>(command));
}

int SimulatedVehicle::receivedCount(uint32_t messageId) const
{
    int count = 0;
    for (const mavlink_message_t &message : _received) {
        count += message.msgid == messageId ? 1 : 0;
    }
    return count;
}

int SimulatedVehicle::commandCount(uint16_t command) const
{
    int count = 0;
    for (const ReceivedCommand &received : _commands) {
        count += received.command == command ? 1 : 0;
    }
    return count;
}

void SimulatedVehicle::clearReceived()
{
    _received.clear();
    _commands.clear();
    _setModes.clear();
    _missionSetCurrents.clear();
    _gpsGlobalOrigins.clear();
}

// ---- sending

void SimulatedVehicle::_sendPayload(uint32_t messageId, const void *payload, size_t size, int systemId, int componentId)
{
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(messageId);
    if (!entry) {
        qWarning("SimulatedVehicle: unknown message id %u", messageId);
        return;
    }
    const uint8_t sysid = systemId < 0 ? _systemId : static_cast<uint8_t>(systemId);
    const uint8_t compid = componentId < 0 ? _componentId : static_cast<uint8_t>(componentId);
    mavlink_status_t &status = _txStatus[static_cast<uint16_t>((sysid << 8) | compid)];
    // Signing: only the vehicle's own frames, stamped by the clock as a flight controller's
    // are (10 µs units since 2015), so a ground station started later still takes them.
    status.signing = (_signingActive && sysid == _systemId && compid == _componentId) ? &_signing : nullptr;
    if (status.signing) {
        static const qint64 epochMs = QDateTime(QDate(2015, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        const uint64_t now = uint64_t(QDateTime::currentMSecsSinceEpoch() - epochMs) * 100;
        _signing.timestamp = std::max(_signing.timestamp, now);
    }

    // The payload buffer must hold the message's full length even for a shorter struct.
    uint8_t buffer[MAVLINK_MAX_PAYLOAD_LEN] = {};
    std::memcpy(buffer, payload, qMin(size, sizeof(buffer)));
    mavlink_message_t message{};
    _mav_finalize_payload(&message, sysid, compid, &status, messageId, buffer, entry->min_msg_len, entry->max_msg_len,
                          entry->crc_extra);
    _sendMessage(message);
}

void SimulatedVehicle::setNextSequence(uint8_t sequence, int systemId, int componentId)
{
    const uint8_t sysid = systemId < 0 ? _systemId : static_cast<uint8_t>(systemId);
    const uint8_t compid = componentId < 0 ? _componentId : static_cast<uint8_t>(componentId);
    _txStatus[static_cast<uint16_t>((sysid << 8) | compid)].current_tx_seq = sequence;
}

void SimulatedVehicle::_sendMessage(const mavlink_message_t &message)
{
    uint8_t buffer[MAVLINK_MAX_PACKET_LEN];
    const uint16_t length = mavlink_msg_to_send_buffer(buffer, &message);
    const QByteArray datagram(reinterpret_cast<const char *>(buffer), length);
    // TCP server
    if (_tcpSocket && _tcpSocket->state() == QAbstractSocket::ConnectedState) {
        _tcpSocket->write(datagram);
    }
    if (!_socket) {
        return;
    }
    for (quint16 port : std::as_const(_gcsPorts)) {
        _socket->writeDatagram(datagram, QHostAddress::LocalHost, port);
    }
}

void SimulatedVehicle::sendRawBytes(const QByteArray &bytes)
{
    if (!_socket) {
        return;
    }
    for (quint16 port : std::as_const(_gcsPorts)) {
        _socket->writeDatagram(bytes, QHostAddress::LocalHost, port);
    }
}

void SimulatedVehicle::sendHeartbeat()
{
    mavlink_heartbeat_t heartbeat{};
    heartbeat.type = _vehicleType;
    heartbeat.autopilot = _autopilot;
    heartbeat.base_mode = static_cast<uint8_t>(_baseMode | (_armed ? MAV_MODE_FLAG_SAFETY_ARMED : 0));
    heartbeat.custom_mode = _customMode;
    heartbeat.system_status = _flying ? MAV_STATE_ACTIVE : MAV_STATE_STANDBY;
    heartbeat.mavlink_version = 3;
    sendPayload(MAVLINK_MSG_ID_HEARTBEAT, heartbeat);
}

void SimulatedVehicle::sendHeartbeatAs(uint8_t systemId, uint8_t componentId, MAV_TYPE type, MAV_AUTOPILOT autopilot)
{
    mavlink_heartbeat_t heartbeat{};
    heartbeat.type = type;
    heartbeat.autopilot = autopilot;
    heartbeat.system_status = MAV_STATE_ACTIVE;
    heartbeat.mavlink_version = 3;
    sendPayload(MAVLINK_MSG_ID_HEARTBEAT, heartbeat, systemId, componentId);
}

void SimulatedVehicle::sendCommandAck(uint16_t command, MAV_RESULT result, uint8_t progress)
{
    mavlink_command_ack_t ack{};
    ack.command = command;
    ack.result = static_cast<uint8_t>(result);
    ack.progress = progress;
    ack.target_system = 0;
    ack.target_component = 0;
    sendPayload(MAVLINK_MSG_ID_COMMAND_ACK, ack);
}

void SimulatedVehicle::_heartbeatTick()
{
    if (!_heartbeatsEnabled || (!_socket && !_tcpSocket)) {
        return;
    }
    sendHeartbeat();
    _cameraHeartbeat();
    _gimbalTick();
    if (_telemetryEnabled) {
        _sendTelemetry();
    }
    if (!_modes.isEmpty()) {
        _sendCurrentMode();
    }
}

void SimulatedVehicle::setRcChannels(const QList<int> &values)
{
    _rcChannels = values.mid(0, 18);
    if (_rcChannels.isEmpty()) {
        _rcTimer.stop();
    } else if (!_rcTimer.isActive()) {
        _rcTimer.start();
    }
}

void SimulatedVehicle::_sendRcChannels()
{
    if (_rcChannels.isEmpty() || !_heartbeatsEnabled || (!_socket && !_tcpSocket)) {
        return;
    }
    mavlink_rc_channels_t rc{};
    uint16_t *channels[] = {&rc.chan1_raw,  &rc.chan2_raw,  &rc.chan3_raw,  &rc.chan4_raw,  &rc.chan5_raw,
                            &rc.chan6_raw,  &rc.chan7_raw,  &rc.chan8_raw,  &rc.chan9_raw,  &rc.chan10_raw,
                            &rc.chan11_raw, &rc.chan12_raw, &rc.chan13_raw, &rc.chan14_raw, &rc.chan15_raw,
                            &rc.chan16_raw, &rc.chan17_raw, &rc.chan18_raw};
    for (int i = 0; i < 18; ++i) {
        const uint16_t value = i < _rcChannels.size() ? static_cast<uint16_t>(_rcChannels.at(i)) : UINT16_MAX;
        std::memcpy(channels[i], &value, sizeof(value)); // the struct is packed: a field may be misaligned
    }
    rc.chancount = static_cast<uint8_t>(_rcChannels.size());
    rc.rssi = 255;
    sendPayload(MAVLINK_MSG_ID_RC_CHANNELS, rc);

    // The outputs follow the sticks, so the servo page moves with them.
    mavlink_servo_output_raw_t servo{};
    uint16_t *outputs[] = {&servo.servo1_raw,  &servo.servo2_raw,  &servo.servo3_raw,  &servo.servo4_raw,
                           &servo.servo5_raw,  &servo.servo6_raw,  &servo.servo7_raw,  &servo.servo8_raw,
                           &servo.servo9_raw,  &servo.servo10_raw, &servo.servo11_raw, &servo.servo12_raw,
                           &servo.servo13_raw, &servo.servo14_raw, &servo.servo15_raw, &servo.servo16_raw};
    for (int i = 0; i < 16; ++i) {
        const uint16_t value = i < _rcChannels.size() ? static_cast<uint16_t>(_rcChannels.at(i)) : 0;
        std::memcpy(outputs[i], &value, sizeof(value));
    }
    sendPayload(MAVLINK_MSG_ID_SERVO_OUTPUT_RAW, servo);
}

void SimulatedVehicle::_sendTelemetry()
{
    mavlink_sys_status_t sysStatus{};
    sysStatus.voltage_battery = 12600;
    sysStatus.current_battery = -1;
    sysStatus.battery_remaining = 87;
    sysStatus.onboard_control_sensors_present = _sensorsPresent;
    sysStatus.onboard_control_sensors_enabled = _sensorsEnabled;
    sysStatus.onboard_control_sensors_health = _sensorsEnabled;
    sendPayload(MAVLINK_MSG_ID_SYS_STATUS, sysStatus);

    if (_flying && _fliesWhenArmed) {
        _climbMm = qMin(_climbMm + 5000, 20000);
        // PX4 holds where its takeoff ends.
        if (_climbMm == 20000 && _autopilot == MAV_AUTOPILOT_PX4 && _customMode == kPx4Takeoff) {
            _customMode = kPx4Hold;
        }
    } else {
        _climbMm = 0;
    }
    _sendGlobalPosition();

    mavlink_extended_sys_state_t extended{};
    extended.landed_state = _flying ? MAV_LANDED_STATE_IN_AIR : MAV_LANDED_STATE_ON_GROUND;
    extended.vtol_state = MAV_VTOL_STATE_UNDEFINED;
    sendPayload(MAVLINK_MSG_ID_EXTENDED_SYS_STATE, extended);

    if (_statusTelemetryEnabled) {
        _sendStatusTelemetry();
    }
    if (_homeStreamed) {
        _sendRequestedMessage(MAVLINK_MSG_ID_HOME_POSITION, 0);
    }
}

void SimulatedVehicle::_sendGlobalPosition()
{
    if (!_heartbeatsEnabled || (!_socket && !_tcpSocket)) {
        return;
    }
    mavlink_global_position_int_t position{};
    position.lat = _latitudeE7;
    position.lon = _longitudeE7;
    position.alt = 488000;
    position.relative_alt = _flying ? (_fliesWhenArmed ? _climbMm : 20000) : 0;
    position.hdg = 9000;
    sendPayload(MAVLINK_MSG_ID_GLOBAL_POSITION_INT, position);
}

void SimulatedVehicle::_sendAttitude()
{
    if (!_heartbeatsEnabled || (!_socket && !_tcpSocket)) {
        return;
    }
    for (int i = 0; i < _attitudePerTick; ++i) {
        mavlink_attitude_t attitude{};
        attitude.time_boot_ms = static_cast<uint32_t>(_bootClock.elapsed());
        attitude.roll = 0.02f;
        attitude.pitch = -0.01f;
        attitude.yaw = 1.5708f;
        if (_attitudeChanging) {
            // A slow sway, a little different in every message.
            const float phase = float(_attitudesSent % 36000u) * 0.001f;
            attitude.roll = 0.3f * std::sin(phase);
            attitude.pitch = 0.2f * std::cos(phase * 0.7f);
            attitude.yaw = 1.5708f + 0.5f * std::sin(phase * 0.3f);
        }
        ++_attitudesSent;
        sendPayload(MAVLINK_MSG_ID_ATTITUDE, attitude);
    }
}

void SimulatedVehicle::setStreamRates(int attitudeHz, int positionHz)
{
    const auto setRate = [](QTimer &timer, int hz) {
        if (hz <= 0) {
            timer.stop();
        } else {
            timer.start(qMax(1, 1000 / hz));
        }
    };
    // A timer fires at most each millisecond: faster streams send a batch each time.
    _attitudePerTick = qMax(1, attitudeHz / 1000);
    setRate(_attitudeTimer, attitudeHz);
    setRate(_positionTimer, positionHz);
}

void SimulatedVehicle::_sendStatusTelemetry()
{
    mavlink_gps_raw_int_t gps{};
    gps.lat = _latitudeE7;
    gps.lon = _longitudeE7;
    gps.alt = 488000;
    gps.eph = 80;
    gps.epv = 120;
    gps.vel = UINT16_MAX;
    gps.cog = 9000;
    gps.fix_type = GPS_FIX_TYPE_3D_FIX;
    gps.satellites_visible = kStatusSatellites;
    sendPayload(MAVLINK_MSG_ID_GPS_RAW_INT, gps);

    mavlink_gnss_integrity_t integrity{};
    integrity.id = 0;
    integrity.spoofing_state = 1;   // not spoofed
    integrity.jamming_state = 1;    // not jammed
    integrity.authentication_state = 4; // OK
    integrity.corrections_quality = 255;
    integrity.system_status_summary = 255;
    integrity.gnss_signal_quality = 255;
    integrity.post_processing_quality = 255;
    sendPayload(MAVLINK_MSG_ID_GNSS_INTEGRITY, integrity);

    mavlink_battery_status_t battery{};
    battery.id = 0;
    battery.battery_function = MAV_BATTERY_FUNCTION_ALL;
    battery.type = MAV_BATTERY_TYPE_LIPO;
    battery.temperature = 3150;
    std::fill(std::begin(battery.voltages), std::end(battery.voltages), UINT16_MAX);
    for (int cell = 0; cell < 4; ++cell) {
        battery.voltages[cell] = 4150;
    }
    battery.current_battery = 1250;
    battery.current_consumed = 820;
    battery.energy_consumed = -1;
    battery.battery_remaining = kStatusBatteryRemaining;
    battery.time_remaining = 1260;
    battery.charge_state = MAV_BATTERY_CHARGE_STATE_OK;
    sendPayload(MAVLINK_MSG_ID_BATTERY_STATUS, battery);

    mavlink_esc_info_t escInfo{};
    escInfo.index = 0;
    escInfo.count = 4;
    escInfo.connection_type = ESC_CONNECTION_TYPE_DSHOT;
    escInfo.info = 0x0F; // all four online
    for (int esc = 0; esc < 4; ++esc) {
        escInfo.temperature[esc] = static_cast<int16_t>(4200 + 100 * esc);
    }
    sendPayload(MAVLINK_MSG_ID_ESC_INFO, escInfo);
    mavlink_esc_status_t escStatus{};
    escStatus.index = 0;
    for (int esc = 0; esc < 4; ++esc) {
        escStatus.rpm[esc] = _flying ? 5200 + 10 * esc : 0;
        escStatus.voltage[esc] = 16.6f;
        escStatus.current[esc] = _flying ? 4.0f : 0.1f;
    }
    sendPayload(MAVLINK_MSG_ID_ESC_STATUS, escStatus);

    mavlink_radio_status_t radio{};
    radio.rssi = 180;
    radio.remrssi = 170;
    radio.noise = 40;
    radio.remnoise = 42;
    radio.txbuf = 100;
    sendPayload(MAVLINK_MSG_ID_RADIO_STATUS, radio);

    mavlink_open_drone_id_arm_status_t remoteId{};
    remoteId.status = MAV_ODID_ARM_STATUS_GOOD_TO_ARM;
    sendPayload(MAVLINK_MSG_ID_OPEN_DRONE_ID_ARM_STATUS, remoteId);
}

void SimulatedVehicle::_sendCurrentMode()
{
    mavlink_current_mode_t current{};
    current.custom_mode = _customMode;
    current.intended_custom_mode = _customMode;
    current.standard_mode = MAV_STANDARD_MODE_NON_STANDARD;
    for (const Mode &mode : std::as_const(_modes)) {
        if (mode.customMode == _customMode) {
            current.standard_mode = mode.standardMode;
        }
    }
    sendPayload(MAVLINK_MSG_ID_CURRENT_MODE, current);
}

void SimulatedVehicle::_sendAvailableMode(int index)
{
    const Mode &mode = _modes.at(index);
    mavlink_available_modes_t available{};
    available.number_modes = static_cast<uint8_t>(_modes.count());
    available.mode_index = static_cast<uint8_t>(index + 1);
    available.standard_mode = mode.standardMode;
    available.custom_mode = mode.customMode;
    available.properties = mode.properties;
    copyName(available.mode_name, mode.name);
    sendPayload(MAVLINK_MSG_ID_AVAILABLE_MODES, available);
}

// ---- parameters

void SimulatedVehicle::setParameters(const QList<QPair<QString, float>> &parameters)
{
    QList<StoredParameter> stored;
    for (const auto &[name, value] : parameters) {
        stored.append({name, MAV_PARAM_TYPE_REAL32, value});
    }
    _componentParams[_componentId] = stored;
}

void SimulatedVehicle::setComponentParameters(uint8_t componentId, const QList<Parameter> &parameters)
{
    QList<StoredParameter> stored;
    for (const Parameter &parameter : parameters) {
        stored.append({parameter.name, parameter.type, encodeParamValue(parameter.type, parameter.value)});
    }
    _componentParams[componentId] = stored;
}

bool SimulatedVehicle::loadParameterFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error) {
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        }
        return false;
    }
    QMap<uint8_t, QList<Parameter>> byComponent;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool componentOk = false;
        bool typeOk = false;
        bool valueOk = false;
        const uint componentId = fields.value(1).toUInt(&componentOk);
        const int type = fields.value(4).toInt(&typeOk);
        const double value = fields.value(3).toDouble(&valueOk);
        if (fields.size() != 5 || !componentOk || componentId > 255 || fields.at(2).isEmpty() || !valueOk || !typeOk
            || type < MAV_PARAM_TYPE_UINT8 || type > MAV_PARAM_TYPE_REAL64) {
            if (error) {
                *error = QStringLiteral("%1:%2: expected \"vehicle-id component-id name value type\"").arg(path).arg(lineNumber);
            }
            return false;
        }
        const auto paramType = static_cast<MAV_PARAM_TYPE>(type);
        const bool real = paramType == MAV_PARAM_TYPE_REAL32 || paramType == MAV_PARAM_TYPE_REAL64;
        byComponent[static_cast<uint8_t>(componentId)].append(
            {fields.at(2), real ? MAV_PARAM_TYPE_REAL32 : paramType,
             real ? QVariant(static_cast<float>(value)) : QVariant(static_cast<qlonglong>(value))});
    }
    for (auto it = byComponent.cbegin(); it != byComponent.cend(); ++it) {
        setComponentParameters(it.key(), it.value());
    }
    return true;
}

void SimulatedVehicle::setFirmwareVersion(int major, int minor, int patch)
{
    _autopilotVersion.flight_sw_version = (static_cast<uint32_t>(major) << 24) | (static_cast<uint32_t>(minor) << 16)
                                          | (static_cast<uint32_t>(patch) << 8) | FIRMWARE_VERSION_TYPE_OFFICIAL;
}

QList<SimulatedVehicle::Parameter> SimulatedVehicle::componentParameters(uint8_t componentId) const
{
    QList<Parameter> parameters;
    for (const StoredParameter &stored : _componentParams.value(componentId)) {
        QVariant value;
        int32_t bits = 0;
        std::memcpy(&bits, &stored.wire, sizeof(bits));
        switch (stored.type) {
        case MAV_PARAM_TYPE_REAL32:
            value = stored.wire;
            break;
        case MAV_PARAM_TYPE_UINT8:
        case MAV_PARAM_TYPE_UINT16:
        case MAV_PARAM_TYPE_UINT32:
            value = static_cast<uint32_t>(bits);
            break;
        default:
            value = bits;
            break;
        }
        parameters.append({stored.name, stored.type, value});
    }
    return parameters;
}

void SimulatedVehicle::dropParameter(uint8_t componentId, int index, int times)
{
    _paramDrops.insert((static_cast<quint32>(componentId) << 16) | static_cast<quint32>(index), times);
}

void SimulatedVehicle::setComponentAnswering(uint8_t componentId, bool answering)
{
    if (answering) {
        _silentComponents.remove(componentId);
    } else {
        _silentComponents.insert(componentId);
    }
}

void SimulatedVehicle::sendParameter(uint8_t componentId, int index, int wireIndex)
{
    _sendParamValue(componentId, index, true, wireIndex);
}

float SimulatedVehicle::encodeParamValue(MAV_PARAM_TYPE type, const QVariant &value)
{
    if (type == MAV_PARAM_TYPE_REAL32) {
        return value.toFloat();
    }
    // Integers travel as their own bytes in the float field, little-endian, zero above.
    uint32_t bits = 0;
    switch (type) {
    case MAV_PARAM_TYPE_UINT8:
    case MAV_PARAM_TYPE_INT8:
        bits = static_cast<uint8_t>(value.toInt());
        break;
    case MAV_PARAM_TYPE_UINT16:
    case MAV_PARAM_TYPE_INT16:
        bits = static_cast<uint16_t>(value.toInt());
        break;
    case MAV_PARAM_TYPE_UINT32:
        bits = value.toUInt();
        break;
    default:
        bits = static_cast<uint32_t>(value.toInt());
        break;
    }
    float wire = 0.0f;
    std::memcpy(&wire, &bits, sizeof(wire));
    return wire;
}

void SimulatedVehicle::_sendQueuedParams()
{
    for (int sent = 0; sent < 16 && !_paramSendQueue.isEmpty(); ++sent) {
        const auto [componentId, index] = _paramSendQueue.takeFirst();
        _sendParamValue(componentId, index);
    }
    if (_paramSendQueue.isEmpty()) {
        _paramSendTimer.stop();
    }
}

bool SimulatedVehicle::_componentAnswers(uint8_t componentId) const
{
    return _answering && _parametersAnswering && !_silentComponents.contains(componentId);
}

void SimulatedVehicle::_sendParamValue(uint8_t componentId, int index, bool unprompted, int wireIndex)
{
    const QList<StoredParameter> parameters = _componentParams.value(componentId);
    if (index < 0 || index >= parameters.count()) {
        return;
    }
    if (!unprompted) {
        const quint32 key = (static_cast<quint32>(componentId) << 16) | static_cast<quint32>(index);
        auto drop = _paramDrops.find(key);
        if (drop != _paramDrops.end() && drop.value() > 0) {
            --drop.value();
            return;
        }
    }
    const StoredParameter &parameter = parameters.at(index);
    mavlink_param_value_t value{};
    // ArduPilot casts its own values to float; another component (a Wi-Fi bridge) sends the bytes.
    const bool plainFloats = _arduPilotParamFloats && componentId == _componentId;
    value.param_value = plainFloats ? plainParamValue(parameter.type, parameter.wire) : parameter.wire;
    value.param_count = static_cast<uint16_t>(parameters.count());
    value.param_index = static_cast<uint16_t>(wireIndex >= 0 ? wireIndex : index);
    value.param_type = parameter.type;
    copyName(value.param_id, parameter.name);
    sendPayload(MAVLINK_MSG_ID_PARAM_VALUE, value, -1, componentId);
}

// ---- receiving

void SimulatedVehicle::_readDatagrams()
{
    while (_socket && _socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = _socket->receiveDatagram();
        if (_repliesToSenders) {
            addGcsPort(quint16(qMax(0, datagram.senderPort())));
        }
        _parseBytes(datagram.data());
    }
}

void SimulatedVehicle::_handleMessage(const mavlink_message_t &message)
{
    _received.append(message);
    emit messageReceived(message);
    _recordArmingAndModes(message);
    _handleGuidedItem(message);

    if (_handleCameraParamExt(message)) {
        return;
    }
    _recordGimbalSetAttitude(message);
    switch (message.msgid) {
    case MAVLINK_MSG_ID_REQUEST_EVENT:
        _handleRequestEvent(message);
        break;
    case MAVLINK_MSG_ID_SETUP_SIGNING:
        _handleSetupSigning(message);
        break;
    case MAVLINK_MSG_ID_FILE_TRANSFER_PROTOCOL:
        _handleFtp(message);
        break;
    case MAVLINK_MSG_ID_LOG_REQUEST_LIST:
    case MAVLINK_MSG_ID_LOG_REQUEST_DATA:
    case MAVLINK_MSG_ID_LOG_REQUEST_END:
    case MAVLINK_MSG_ID_LOG_ERASE:
        _handleLogMessage(message);
        break;
    case MAVLINK_MSG_ID_SERIAL_CONTROL:
        _handleSerialControl(message);
        break;
    case MAVLINK_MSG_ID_COMMAND_LONG: {
        mavlink_command_long_t commandLong;
        mavlink_msg_command_long_decode(&message, &commandLong);
        ReceivedCommand command;
        command.command = commandLong.command;
        command.targetSystem = commandLong.target_system;
        command.targetComponent = commandLong.target_component;
        command.confirmation = commandLong.confirmation;
        const float params[7] = {commandLong.param1, commandLong.param2, commandLong.param3, commandLong.param4,
                                 commandLong.param5, commandLong.param6, commandLong.param7};
        std::memcpy(command.params, params, sizeof(params));
        _handleCommand(command);
        break;
    }
    case MAVLINK_MSG_ID_COMMAND_INT: {
        mavlink_command_int_t commandInt;
        mavlink_msg_command_int_decode(&message, &commandInt);
        ReceivedCommand command;
        command.commandInt = true;
        command.command = commandInt.command;
        command.targetSystem = commandInt.target_system;
        command.targetComponent = commandInt.target_component;
        command.frame = commandInt.frame;
        command.x = commandInt.x;
        command.y = commandInt.y;
        const float params[7] = {commandInt.param1, commandInt.param2, commandInt.param3, commandInt.param4,
                                 static_cast<float>(commandInt.x), static_cast<float>(commandInt.y), commandInt.z};
        std::memcpy(command.params, params, sizeof(params));
        _handleCommand(command);
        break;
    }
    case MAVLINK_MSG_ID_PARAM_REQUEST_LIST: {
        mavlink_param_request_list_t request;
        mavlink_msg_param_request_list_decode(&message, &request);
        if (request.target_system != _systemId && request.target_system != 0) {
            break;
        }
        for (auto it = _componentParams.constBegin(); it != _componentParams.constEnd(); ++it) {
            const bool addressed = request.target_component == MAV_COMP_ID_ALL || request.target_component == it.key();
            if (addressed && _componentAnswers(it.key())) {
                for (int i = 0; i < it.value().count(); ++i) {
                    _paramSendQueue.append({it.key(), i});
                }
                if (!_paramSendTimer.isActive()) {
                    _paramSendTimer.start();
                }
            }
        }
        break;
    }
    case MAVLINK_MSG_ID_PARAM_REQUEST_READ: {
        if (_scriptedParamRequest(message)) {
            break;
        }
        mavlink_param_request_read_t request;
        mavlink_msg_param_request_read_decode(&message, &request);
        if (request.target_system != _systemId || _answerHashCheck(request)
            || !_componentAnswers(request.target_component)) {
            break;
        }
        const QString name = nameFromField(request.param_id);
        const QList<StoredParameter> parameters = _componentParams.value(request.target_component);
        for (int i = 0; i < parameters.count(); ++i) {
            if ((request.param_index >= 0 && request.param_index == i)
                || (request.param_index < 0 && parameters.at(i).name == name)) {
                _sendParamValue(request.target_component, i);
                break;
            }
        }
        break;
    }
    case MAVLINK_MSG_ID_PARAM_SET: {
        if (_scriptedParamRequest(message)) {
            break;
        }
        mavlink_param_set_t set;
        mavlink_msg_param_set_decode(&message, &set);
        if (set.target_system != _systemId || !_componentAnswers(set.target_component)) {
            break;
        }
        const QString name = nameFromField(set.param_id);
        QList<StoredParameter> &parameters = _componentParams[set.target_component];
        bool known = false;
        for (int i = 0; i < parameters.count(); ++i) {
            if (parameters.at(i).name == name) {
                known = true;
                parameters[i].wire = _arduPilotParamFloats && set.target_component == _componentId
                                         ? encodeParamValue(parameters[i].type, QVariant::fromValue(static_cast<double>(set.param_value)))
                                         : set.param_value;
                _sendParamValue(set.target_component, i);
                break;
            }
        }
        if (!known && _createsParametersOnSet) {
            parameters.append({name, static_cast<MAV_PARAM_TYPE>(set.param_type), set.param_value});
            _sendParamValue(set.target_component, static_cast<int>(parameters.count()) - 1);
        }
        break;
    }
    case MAVLINK_MSG_ID_MISSION_REQUEST_LIST:
    case MAVLINK_MSG_ID_MISSION_COUNT:
    case MAVLINK_MSG_ID_MISSION_REQUEST:
    case MAVLINK_MSG_ID_MISSION_REQUEST_INT:
    case MAVLINK_MSG_ID_MISSION_ITEM_INT:
    case MAVLINK_MSG_ID_MISSION_ACK:
    case MAVLINK_MSG_ID_MISSION_CLEAR_ALL:
        _handleMissionMessage(message);
        break;
    default:
        break;
    }
}

void SimulatedVehicle::_handleCommand(const ReceivedCommand &command)
{
    if (command.targetSystem != 0 && command.targetSystem != _systemId) {
        return;
    }
    if (_handleCameraCommand(command)) {
        return;
    }
    if (command.targetComponent != 0 && command.targetComponent != _componentId) {
        _handleOtherComponentCommand(command);
        return;
    }
    _commands.append(command);
    emit commandReceived(command.command);

    if (!_answering) {
        return;
    }

    MAV_RESULT result = MAV_RESULT_ACCEPTED;
    bool inProgressFirst = false;
    int delayMs = 0;
    const auto scriptIt = _commandScripts.constFind(command.command);
    const bool scripted = scriptIt != _commandScripts.constEnd();
    if (scripted) {
        const CommandScript &script = scriptIt.value();
        const int receipt = ++_commandReceipts[command.command];
        if (script.noAnswer || receipt <= script.dropFirst) {
            return;
        }
        result = script.result;
        inProgressFirst = script.inProgressFirst;
        delayMs = script.delayMs;
    }

    // Built-in answers that carry a message besides the acknowledgement.
    uint32_t messageToSend = 0;
    float messageParam2 = 0.0f;
    switch (command.command) {
    case MAV_CMD_REQUEST_MESSAGE:
        messageToSend = static_cast<uint32_t>(command.params[0]);
        messageParam2 = command.params[1];
        if (!scripted && !_sendRequestedMessage(messageToSend, -1.0f)) {
            result = MAV_RESULT_UNSUPPORTED;
            messageToSend = 0;
        }
        break;
    case MAV_CMD_SET_MESSAGE_INTERVAL:
        if (result == MAV_RESULT_ACCEPTED) {
            _messageIntervals.insert(static_cast<uint16_t>(command.params[0]), static_cast<int32_t>(command.params[1]));
        }
        break;
    case MAV_CMD_GET_MESSAGE_INTERVAL:
        messageToSend = MAVLINK_MSG_ID_MESSAGE_INTERVAL;
        messageParam2 = command.params[0];
        break;
    case MAV_CMD_REQUEST_AUTOPILOT_CAPABILITIES:
        messageToSend = MAVLINK_MSG_ID_AUTOPILOT_VERSION;
        break;
    case MAV_CMD_REQUEST_PROTOCOL_VERSION:
        messageToSend = MAVLINK_MSG_ID_PROTOCOL_VERSION;
        break;
    default:
        break;
    }

    _answerCommand(command, result, inProgressFirst, delayMs);
    if (result == MAV_RESULT_ACCEPTED) {
        _applyAcceptedCommand(command);
        _applyGimbalCommand(command);
        _applyGuidedCommand(command);
    }
    if (messageToSend != 0 && result == MAV_RESULT_ACCEPTED) {
        const QPointer<SimulatedVehicle> guard(this);
        QTimer::singleShot(delayMs, this, [guard, messageToSend, messageParam2] {
            if (guard) {
                guard->_sendRequestedMessage(messageToSend, messageParam2);
            }
        });
    }
}

void SimulatedVehicle::_answerCommand(const ReceivedCommand &command, MAV_RESULT result, bool inProgressFirst, int delayMs)
{
    const uint16_t commandId = command.command;
    if (inProgressFirst) {
        sendCommandAck(commandId, MAV_RESULT_IN_PROGRESS, 50);
    }
    if (delayMs <= 0 && !inProgressFirst) {
        sendCommandAck(commandId, result);
        return;
    }
    QTimer::singleShot(qMax(delayMs, 1), this, [this, commandId, result] {
        if (_answering) {
            sendCommandAck(commandId, result, result == MAV_RESULT_ACCEPTED ? 100 : 0);
        }
    });
}

// Sends a message the simulator knows. With param2 < 0 only tells whether it knows it.
bool SimulatedVehicle::_sendRequestedMessage(uint32_t messageId, float param2)
{
    const bool send = param2 >= 0.0f;
    switch (messageId) {
    case MAVLINK_MSG_ID_AUTOPILOT_VERSION:
        if (send) {
            sendPayload(MAVLINK_MSG_ID_AUTOPILOT_VERSION, _autopilotVersion);
        }
        return true;
    case MAVLINK_MSG_ID_PROTOCOL_VERSION:
        if (send) {
            mavlink_protocol_version_t version{};
            version.version = 200;
            version.min_version = 100;
            version.max_version = 200;
            sendPayload(MAVLINK_MSG_ID_PROTOCOL_VERSION, version);
        }
        return true;
    case MAVLINK_MSG_ID_COMPONENT_METADATA:
        if (_componentMetadataAnswer != ComponentMetadataAnswer::ComponentMetadata) {
            return false;
        }
        if (send) {
            mavlink_component_metadata_t metadata{};
            metadata.file_crc = _componentMetadataCrc;
            qstrncpy(metadata.uri, _componentMetadataUri.constData(), sizeof(metadata.uri));
            sendPayload(MAVLINK_MSG_ID_COMPONENT_METADATA, metadata);
        }
        return true;
    case MAVLINK_MSG_ID_COMPONENT_INFORMATION:
        if (_componentMetadataAnswer != ComponentMetadataAnswer::ComponentInformation) {
            return false;
        }
        if (send) {
            mavlink_component_information_t information{};
            information.general_metadata_file_crc = _componentMetadataCrc;
            qstrncpy(information.general_metadata_uri, _componentMetadataUri.constData(),
                     sizeof(information.general_metadata_uri));
            sendPayload(MAVLINK_MSG_ID_COMPONENT_INFORMATION, information);
        }
        return true;
    case MAVLINK_MSG_ID_AVAILABLE_MODES:
        if (_modes.isEmpty()) {
            return false;
        }
        if (send) {
            const int index = static_cast<int>(param2);
            if (index == 0) {
                for (int i = 0; i < _modes.count(); ++i) {
                    _sendAvailableMode(i);
                }
            } else if (index >= 1 && index <= _modes.count()) {
                _sendAvailableMode(index - 1);
            }
        }
        return true;
    case MAVLINK_MSG_ID_CURRENT_MODE:
        if (_modes.isEmpty()) {
            return false;
        }
        if (send) {
            _sendCurrentMode();
        }
        return true;
    case MAVLINK_MSG_ID_AVAILABLE_MODES_MONITOR:
        if (_modes.isEmpty()) {
            return false;
        }
        if (send) {
            mavlink_available_modes_monitor_t monitor{};
            monitor.seq = _modesMonitorSeq;
            sendPayload(MAVLINK_MSG_ID_AVAILABLE_MODES_MONITOR, monitor);
        }
        return true;
    case MAVLINK_MSG_ID_HOME_POSITION:
        if (send) {
            _sendHomePosition();
        }
        return true;
    case MAVLINK_MSG_ID_MESSAGE_INTERVAL:
        if (send) {
            mavlink_message_interval_t interval{};
            interval.message_id = static_cast<uint16_t>(param2);
            interval.interval_us = _messageIntervals.value(interval.message_id, 0);
            sendPayload(MAVLINK_MSG_ID_MESSAGE_INTERVAL, interval);
        }
        return true;
    case MAVLINK_MSG_ID_GIMBAL_MANAGER_INFORMATION:
        return _sendGimbalInformation(send);
    default:
        return false;
    }
}

// ---- Signing, and a TCP server ----

bool SimulatedVehicle::startTcpServer()
{
    if (!_tcpServer) {
        _tcpServer = new QTcpServer(this);
        if (!_tcpServer->listen(QHostAddress::LocalHost, 0)) {
            delete _tcpServer;
            _tcpServer = nullptr;
            return false;
        }
        connect(_tcpServer, &QTcpServer::newConnection, this, &SimulatedVehicle::_acceptTcpConnection);
    }
    if (_heartbeatsEnabled) {
        _heartbeatTimer.start();
    }
    return true;
}

quint16 SimulatedVehicle::tcpPort() const
{
    return _tcpServer ? _tcpServer->serverPort() : 0;
}

void SimulatedVehicle::_acceptTcpConnection()
{
    while (QTcpSocket *socket = _tcpServer->nextPendingConnection()) {
        // One ground station at a time: the newest wins.
        delete _tcpSocket;
        _tcpSocket = socket;
        connect(socket, &QTcpSocket::readyRead, this, &SimulatedVehicle::_readTcp);
        if (_heartbeatsEnabled) {
            QMetaObject::invokeMethod(this, &SimulatedVehicle::_heartbeatTick, Qt::QueuedConnection);
        }
    }
}

void SimulatedVehicle::_readTcp()
{
    if (_tcpSocket) {
        _parseBytes(_tcpSocket->readAll());
    }
}

void SimulatedVehicle::_parseBytes(const QByteArray &data)
{
    for (const char byte : data) {
        mavlink_message_t message;
        mavlink_status_t status;
        if (mavlink_frame_char_buffer(&_rxBuffer, &_rxStatus, static_cast<uint8_t>(byte), &message, &status)
            == MAVLINK_FRAMING_OK) {
            _handleMessage(message);
        }
    }
}

void SimulatedVehicle::_handleSetupSigning(const mavlink_message_t &message)
{
    mavlink_setup_signing_t setup;
    mavlink_msg_setup_signing_decode(&message, &setup);
    if (!_acceptsSetupSigning || (setup.target_system != _systemId && setup.target_system != 0)) {
        return;
    }
    static const uint8_t zeroKey[sizeof(setup.secret_key)] = {};
    if (setup.initial_timestamp == 0 && std::memcmp(setup.secret_key, zeroKey, sizeof(zeroKey)) == 0) {
        _signingActive = false;
        _signing = {};
        return;
    }
    _signing = {};
    _signing.flags = MAVLINK_SIGNING_FLAG_SIGN_OUTGOING;
    _signing.timestamp = setup.initial_timestamp;
    std::memcpy(_signing.secret_key, setup.secret_key, sizeof(_signing.secret_key));
    _signingActive = true;
}

// ---- Arming and mode changes

void SimulatedVehicle::_recordArmingAndModes(const mavlink_message_t &message)
{
    switch (message.msgid) {
    case MAVLINK_MSG_ID_SET_MODE: {
        mavlink_set_mode_t setMode;
        mavlink_msg_set_mode_decode(&message, &setMode);
        _setModes.append(setMode);
        if (_answering && setMode.target_system == _systemId) {
            _changeStateLater(false, false, true, setMode.base_mode & ~MAV_MODE_FLAG_SAFETY_ARMED, setMode.custom_mode);
        }
        break;
    }
    case MAVLINK_MSG_ID_MISSION_SET_CURRENT: {
        mavlink_mission_set_current_t setCurrent;
        mavlink_msg_mission_set_current_decode(&message, &setCurrent);
        _missionSetCurrents.append(setCurrent);
        break;
    }
    case MAVLINK_MSG_ID_SET_GPS_GLOBAL_ORIGIN: {
        mavlink_set_gps_global_origin_t origin;
        mavlink_msg_set_gps_global_origin_decode(&message, &origin);
        _gpsGlobalOrigins.append(origin);
        break;
    }
    default:
        break;
    }
}

void SimulatedVehicle::_applyAcceptedCommand(const ReceivedCommand &command)
{
    if (command.command == MAV_CMD_COMPONENT_ARM_DISARM) {
        _changeStateLater(true, command.params[0] == 1.0f, false, 0, 0);
    } else if (command.command == MAV_CMD_LOGGING_START && !_loggingStream.isEmpty()) {
        _loggingNext = 0;
        _loggingTimer.start();
    } else if (command.command == MAV_CMD_LOGGING_STOP) {
        _loggingTimer.stop();
    } else if (command.command == MAV_CMD_DO_REPOSITION && command.commandInt && _fliesWhenArmed && _flying) {
        _latitudeE7 = command.x;
        _longitudeE7 = command.y;
    } else if (command.command == MAV_CMD_DO_SET_MODE) {
        _changeStateLater(false, false, true, static_cast<uint8_t>(command.params[0]),
                          static_cast<uint32_t>(command.params[1]));
    }
}

void SimulatedVehicle::_changeStateLater(bool changeArmed, bool armed, bool changeMode, uint8_t baseMode,
                                         uint32_t customMode)
{
    if (_stateChangeDelayMs < 0) {
        return;
    }
    const QPointer<SimulatedVehicle> guard(this);
    QTimer::singleShot(_stateChangeDelayMs, this, [guard, changeArmed, armed, changeMode, baseMode, customMode] {
        if (!guard) {
            return;
        }
        if (changeArmed) {
            guard->_armed = armed;
            if (guard->_fliesWhenArmed) {
                guard->_flying = armed;
                if (armed && guard->_autopilot == MAV_AUTOPILOT_PX4) {
                    guard->_customMode = kPx4Takeoff;
                    guard->_modeSet = true;
                }
            }
            if (!armed) {
                guard->_orbitTimer.stop();
            }
        }
        if (changeMode) {
            guard->_baseMode = baseMode;
            guard->_customMode = customMode;
            guard->_modeSet = true;
            guard->_orbitTimer.stop();
        }
        if (guard->_socket && guard->_heartbeatsEnabled) {
            guard->sendHeartbeat();
        }
    });
}

// ---- Parameter answers by name

void SimulatedVehicle::setParamScript(uint8_t componentId, const QString &name, const ParamScript &script)
{
    _paramScripts.insert(QStringLiteral("%1:%2").arg(componentId).arg(name), script);
}

bool SimulatedVehicle::_scriptedParamRequest(const mavlink_message_t &message)
{
    uint8_t targetSystem = 0;
    uint8_t targetComponent = 0;
    QString name;
    int16_t index = -1;
    if (message.msgid == MAVLINK_MSG_ID_PARAM_SET) {
        mavlink_param_set_t set;
        mavlink_msg_param_set_decode(&message, &set);
        targetSystem = set.target_system;
        targetComponent = set.target_component;
        name = nameFromField(set.param_id);
    } else {
        mavlink_param_request_read_t request;
        mavlink_msg_param_request_read_decode(&message, &request);
        if (request.param_index >= 0) {
            return false; // reads by index are not scripted
        }
        targetSystem = request.target_system;
        targetComponent = request.target_component;
        name = nameFromField(request.param_id);
    }
    if (targetSystem != _systemId || !_componentAnswers(targetComponent)) {
        return false;
    }
    const auto script = _paramScripts.find(QStringLiteral("%1:%2").arg(targetComponent).arg(name));
    if (script == _paramScripts.end()) {
        return false;
    }
    if (script->dropFirst > 0) {
        --script->dropFirst;
        return true;
    }
    switch (script->answer) {
    case ParamAnswer::Echo:
        return false;
    case ParamAnswer::Silence:
        return true;
    case ParamAnswer::Error: {
        mavlink_param_error_t error{};
        error.target_system = message.sysid;
        error.target_component = message.compid;
        copyName(error.param_id, name);
        error.param_index = index;
        error.error = script->errorCode;
        sendPayload(MAVLINK_MSG_ID_PARAM_ERROR, error, -1, targetComponent);
        return true;
    }
    case ParamAnswer::OtherValue: {
        if (message.msgid != MAVLINK_MSG_ID_PARAM_SET) {
            return false;
        }
        QList<StoredParameter> &parameters = _componentParams[targetComponent];
        for (int i = 0; i < parameters.count(); ++i) {
            if (parameters.at(i).name == name) {
                parameters[i].wire = encodeParamValue(parameters.at(i).type, script->otherValue);
                _sendParamValue(targetComponent, i);
                break;
            }
        }
        return true;
    }
    }
    return false;
}

// ---- Parameter hash check

quint32 SimulatedVehicle::parameterHash(uint8_t componentId) const
{
    QMap<QString, StoredParameter> sorted;
    for (const StoredParameter &parameter : _componentParams.value(componentId)) {
        sorted.insert(parameter.name, parameter);
    }
    quint32 crc = 0;
    const auto add = [&crc](uint8_t byte) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) ? (0xEDB88320U ^ (crc >> 1)) : (crc >> 1);
        }
    };
    for (const StoredParameter &parameter : sorted) {
        for (const char c : parameter.name.toLatin1()) {
            add(static_cast<uint8_t>(c));
        }
        // The wire field holds integers as their own little-endian bytes, so its first
        // bytes are the value's.
        uint8_t bytes[4];
        std::memcpy(bytes, &parameter.wire, sizeof(bytes));
        int size = 4;
        switch (parameter.type) {
        case MAV_PARAM_TYPE_UINT8:
        case MAV_PARAM_TYPE_INT8:
            size = 1;
            break;
        case MAV_PARAM_TYPE_UINT16:
        case MAV_PARAM_TYPE_INT16:
            size = 2;
            break;
        default:
            break;
        }
        for (int i = 0; i < size; ++i) {
            add(bytes[i]);
        }
    }
    return crc;
}

bool SimulatedVehicle::_answerHashCheck(const mavlink_param_request_read_t &request)
{
    if (!_answering || request.param_index >= 0
        || nameFromField(request.param_id) != QStringLiteral("_HASH_CHECK")) {
        return false;
    }
    if (_hashCheck == HashCheck::NoAnswer) {
        return true;
    }
    const uint8_t componentId = request.target_component;
    const QPointer<SimulatedVehicle> guard(this);
    QTimer::singleShot(_hashCheckDelayMs, this, [guard, componentId] {
        if (!guard) {
            return;
        }
        quint32 hash = guard->parameterHash(componentId);
        if (guard->_hashCheck == HashCheck::Mismatch) {
            hash ^= 0x5A5A5A5AU;
        }
        mavlink_param_value_t value{};
        std::memcpy(&value.param_value, &hash, sizeof(hash));
        value.param_count = static_cast<uint16_t>(guard->_componentParams.value(componentId).count());
        value.param_index = 65535;
        value.param_type = MAV_PARAM_TYPE_UINT32;
        copyName(value.param_id, QStringLiteral("_HASH_CHECK"));
        guard->sendPayload(MAVLINK_MSG_ID_PARAM_VALUE, value, -1, componentId);
    });
    return true;
}

// ---- ArduPilot parameter values ----

float SimulatedVehicle::plainParamValue(MAV_PARAM_TYPE type, float wire)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &wire, sizeof(bits));
    switch (type) {
    case MAV_PARAM_TYPE_UINT8:
        return static_cast<float>(static_cast<uint8_t>(bits));
    case MAV_PARAM_TYPE_INT8:
        return static_cast<float>(static_cast<int8_t>(bits));
    case MAV_PARAM_TYPE_UINT16:
        return static_cast<float>(static_cast<uint16_t>(bits));
    case MAV_PARAM_TYPE_INT16:
        return static_cast<float>(static_cast<int16_t>(bits));
    case MAV_PARAM_TYPE_UINT32:
        return static_cast<float>(bits);
    case MAV_PARAM_TYPE_INT32:
        return static_cast<float>(static_cast<int32_t>(bits));
    default:
        return wire;
    }
}

// ---- Events protocol ----

void SimulatedVehicle::sendEvent(uint32_t id, uint8_t logLevels, const QByteArray &arguments, bool dropped)
{
    mavlink_event_t event{};
    event.id = id;
    event.event_time_boot_ms = 1000 + _nextEventSequence;
    event.sequence = _nextEventSequence++;
    event.log_levels = logLevels;
    std::memcpy(event.arguments, arguments.constData(),
                std::min(sizeof(event.arguments), static_cast<size_t>(arguments.size())));
    _eventHistory.insert(event.sequence, event);
    if (!dropped) {
        sendPayload(MAVLINK_MSG_ID_EVENT, event);
    }
}

void SimulatedVehicle::sendCurrentEventSequence(bool resetFlag)
{
    mavlink_current_event_sequence_t current{};
    current.sequence = static_cast<uint16_t>(_nextEventSequence - 1);
    current.flags = resetFlag ? 1 : 0;
    sendPayload(MAVLINK_MSG_ID_CURRENT_EVENT_SEQUENCE, current);
}

void SimulatedVehicle::_handleRequestEvent(const mavlink_message_t &message)
{
    mavlink_request_event_t request;
    mavlink_msg_request_event_decode(&message, &request);
    _eventRequests.append(request);
    if (request.target_system != _systemId || request.target_component != _componentId) {
        return;
    }
    for (uint16_t sequence = request.first_sequence;; ++sequence) {
        const auto it = _eventHistory.constFind(sequence);
        if (it == _eventHistory.constEnd()
            || static_cast<int16_t>(static_cast<uint16_t>(sequence - _oldestEventSequence)) < 0) {
            mavlink_response_event_error_t error{};
            error.target_system = message.sysid;
            error.target_component = message.compid;
            error.sequence = sequence;
            error.sequence_oldest_available = _oldestEventSequence;
            error.reason = MAV_EVENT_ERROR_REASON_UNAVAILABLE;
            sendPayload(MAVLINK_MSG_ID_RESPONSE_EVENT_ERROR, error);
        } else {
            sendPayload(MAVLINK_MSG_ID_EVENT, *it);
        }
        if (sequence == request.last_sequence) {
            break;
        }
    }
}

// ---- Mission progress and ArduPilot's guided item

void SimulatedVehicle::sendMissionCurrent(uint16_t seq)
{
    mavlink_mission_current_t current{};
    current.seq = seq;
    current.total = UINT16_MAX;
    current.mission_state = MISSION_STATE_ACTIVE;
    sendPayload(MAVLINK_MSG_ID_MISSION_CURRENT, current);
}

uint16_t SimulatedVehicle::_highLatencyCustomMode() const
{
    // PX4 sends its main mode in the low byte and the sub mode in the high byte.
    return static_cast<uint16_t>(_autopilot == MAV_AUTOPILOT_PX4 ? _customMode >> 16 : _customMode);
}

void SimulatedVehicle::sendHighLatency(uint8_t wpNum)
{
    mavlink_high_latency_t highLatency{};
    highLatency.base_mode = _baseMode;
    highLatency.custom_mode = _highLatencyCustomMode();
    highLatency.wp_num = wpNum;
    sendPayload(MAVLINK_MSG_ID_HIGH_LATENCY, highLatency);
}

void SimulatedVehicle::sendHighLatency2(uint16_t wpNum)
{
    mavlink_high_latency2_t highLatency{};
    highLatency.type = _vehicleType;
    highLatency.autopilot = _autopilot;
    highLatency.custom_mode = _highLatencyCustomMode();
    highLatency.wp_num = wpNum;
    sendPayload(MAVLINK_MSG_ID_HIGH_LATENCY2, highLatency);
}

void SimulatedVehicle::_handleGuidedItem(const mavlink_message_t &message)
{
    if (message.msgid != MAVLINK_MSG_ID_MISSION_ITEM) {
        return;
    }
    mavlink_mission_item_t item;
    mavlink_msg_mission_item_decode(&message, &item);
    if (item.current != 2 && item.current != 3) {
        return;
    }
    _guidedItems.append(item);
    if (!_answering || !_guidedItemsAnswered || item.target_system != _systemId) {
        return;
    }
    mavlink_mission_ack_t ack{};
    ack.target_system = message.sysid;
    ack.target_component = message.compid;
    ack.type = static_cast<uint8_t>(_guidedItemResult);
    ack.mission_type = MAV_MISSION_TYPE_MISSION;
    sendPayload(MAVLINK_MSG_ID_MISSION_ACK, ack);
}

// A component with parameters of its own (a Wi-Fi bridge) answers its commands itself,
// scripted like the vehicle's; it has no built-in answers.
void SimulatedVehicle::_handleOtherComponentCommand(const ReceivedCommand &command)
{
    if (!_componentParams.contains(command.targetComponent)) {
        return;
    }
    _commands.append(command);
    emit commandReceived(command.command);
    MAV_RESULT result = MAV_RESULT_ACCEPTED;
    int delayMs = 0;
    const auto scriptIt = _commandScripts.constFind(command.command);
    if (scriptIt != _commandScripts.constEnd()) {
        if (scriptIt->noAnswer || ++_commandReceipts[command.command] <= scriptIt->dropFirst) {
            return;
        }
        result = scriptIt->result;
        delayMs = scriptIt->delayMs;
    }
    mavlink_command_ack_t ack{};
    ack.command = command.command;
    ack.result = static_cast<uint8_t>(result);
    const int componentId = command.targetComponent;
    QTimer::singleShot(delayMs, this, [this, ack, componentId] { sendPayload(MAVLINK_MSG_ID_COMMAND_ACK, ack, -1, componentId); });
}

#include "moc_SimulatedVehicle.cpp"
