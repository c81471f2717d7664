// Time of the initial parameter download: 1000 parameters of one component from a vehicle
// over loopback UDP. PX4: from the vehicle's receipt of PARAM_REQUEST_LIST to the manager's
// parametersReady, once with nothing lost, once with 100 list answers lost once each.
// ArduPilot without FTP, 100 list answers lost once each: from the vehicle's first heartbeat
// to parametersReady, once with capabilities that lack FTP and once announcing FTP but never
// answering it.
// The vehicle here is the benchmark's own, so both sides of a comparison get the same one:
// it answers every command UNSUPPORTED (the connect sequence then moves straight on to the
// parameters), except, for ArduPilot, the request for AUTOPILOT_VERSION; it sends the list a
// few values per millisecond, answers reads by index and ignores FTP.

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <mavlink.h>

#include "AppSettings.h"
#include "MAVLinkProtocol.h"
#include "ParameterManager.h"
#include "Vehicle.h"
#include "VehicleTestSupport.h"

namespace {

constexpr int kParameterCount = 1000;
constexpr int kRounds = 5;
constexpr int kRoundTimeoutMs = 30000;
constexpr uint8_t kSystemId = 1;

struct Scenario
{
    MAV_AUTOPILOT autopilot = MAV_AUTOPILOT_PX4;
    // ArduPilot only: AUTOPILOT_VERSION is sent, announcing FTP or not.
    bool announcesFtp = false;
    // Timed from the first heartbeat, else from the first list request.
    bool fromHeartbeat = false;
};

class BenchVehicle : public QObject
{
public:
    BenchVehicle(quint16 gcsPort, QSet<int> dropOnce, const Scenario &scenario)
        : _gcsPort(gcsPort)
        , _dropOnce(std::move(dropOnce))
        , _scenario(scenario)
    {
        (void) _socket.bind(QHostAddress::LocalHost, 0);
        connect(&_socket, &QUdpSocket::readyRead, this, &BenchVehicle::_read);
        _heartbeat.setInterval(200);
        connect(&_heartbeat, &QTimer::timeout, this, [this] {
            mavlink_message_t message;
            mavlink_msg_heartbeat_pack_chan(kSystemId, MAV_COMP_ID_AUTOPILOT1, _channel, &message, MAV_TYPE_QUADROTOR,
                                            _scenario.autopilot, MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 0,
                                            MAV_STATE_STANDBY);
            if (!firstHeartbeat.isValid()) {
                firstHeartbeat.start();
            }
            _send(message);
        });
        _heartbeat.start();
        _paced.setInterval(1);
        connect(&_paced, &QTimer::timeout, this, [this] {
            for (int i = 0; i < 16 && !_queue.isEmpty(); ++i) {
                const int index = _queue.takeFirst();
                if (_dropOnce.remove(index)) {
                    ++valuesSent;
                } else {
                    _sendParam(index);
                }
            }
            if (_queue.isEmpty()) {
                _paced.stop();
            }
        });
        QMetaObject::invokeMethod(&_heartbeat, "timeout", Qt::QueuedConnection);
    }

    // When the first PARAM_REQUEST_LIST arrived; invalid before.
    QElapsedTimer listRequested;
    // When the first heartbeat went out.
    QElapsedTimer firstHeartbeat;
    // PARAM_VALUEs sent, lost ones included: what the link carried.
    int valuesSent = 0;

private:
    void _send(mavlink_message_t &message)
    {
        uint8_t buffer[MAVLINK_MAX_PACKET_LEN];
        const uint16_t length = mavlink_msg_to_send_buffer(buffer, &message);
        (void) _socket.writeDatagram(reinterpret_cast<const char *>(buffer), length, QHostAddress::LocalHost, _gcsPort);
    }

    void _sendParam(int index)
    {
        ++valuesSent;
        char id[MAVLINK_MSG_PARAM_VALUE_FIELD_PARAM_ID_LEN] = {};
        std::snprintf(id, sizeof(id), "BENCH_%04d", index);
        mavlink_message_t message;
        mavlink_msg_param_value_pack_chan(kSystemId, MAV_COMP_ID_AUTOPILOT1, _channel, &message, id,
                                          static_cast<float>(index), MAV_PARAM_TYPE_REAL32, kParameterCount,
                                          static_cast<uint16_t>(index));
        _send(message);
    }

    void _sendAutopilotVersion()
    {
        mavlink_autopilot_version_t version{};
        version.capabilities = MAV_PROTOCOL_CAPABILITY_MAVLINK2 | MAV_PROTOCOL_CAPABILITY_COMMAND_INT
                               | MAV_PROTOCOL_CAPABILITY_MISSION_INT;
        if (_scenario.announcesFtp) {
            version.capabilities |= MAV_PROTOCOL_CAPABILITY_FTP;
        }
        version.flight_sw_version = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
        mavlink_message_t message;
        mavlink_msg_autopilot_version_encode_chan(kSystemId, MAV_COMP_ID_AUTOPILOT1, _channel, &message, &version);
        _send(message);
    }

    void _read()
    {
        while (_socket.hasPendingDatagrams()) {
            const QByteArray bytes = _socket.receiveDatagram().data();
            for (const char byte : bytes) {
                if (mavlink_frame_char_buffer(&_rx, &_rxStatus, static_cast<uint8_t>(byte), &_rx, &_rxStatus)
                    == MAVLINK_FRAMING_OK) {
                    _handle(_rx);
                }
            }
        }
    }

    void _handle(const mavlink_message_t &message)
    {
        mavlink_message_t answer;
        switch (message.msgid) {
        case MAVLINK_MSG_ID_COMMAND_LONG: {
            mavlink_command_long_t command;
            mavlink_msg_command_long_decode(&message, &command);
            const bool version = _scenario.autopilot == MAV_AUTOPILOT_ARDUPILOTMEGA
                                 && command.command == MAV_CMD_REQUEST_MESSAGE
                                 && static_cast<int>(command.param1) == MAVLINK_MSG_ID_AUTOPILOT_VERSION;
            mavlink_msg_command_ack_pack_chan(kSystemId, MAV_COMP_ID_AUTOPILOT1, _channel, &answer, command.command,
                                              version ? MAV_RESULT_ACCEPTED : MAV_RESULT_UNSUPPORTED, 0, 0,
                                              message.sysid, message.compid);
            _send(answer);
            if (version) {
                _sendAutopilotVersion();
            }
            break;
        }
        case MAVLINK_MSG_ID_COMMAND_INT: {
            mavlink_command_int_t command;
            mavlink_msg_command_int_decode(&message, &command);
            mavlink_msg_command_ack_pack_chan(kSystemId, MAV_COMP_ID_AUTOPILOT1, _channel, &answer, command.command,
                                              MAV_RESULT_UNSUPPORTED, 0, 0, message.sysid, message.compid);
            _send(answer);
            break;
        }
        case MAVLINK_MSG_ID_MISSION_REQUEST_LIST: {
            mavlink_mission_request_list_t request;
            mavlink_msg_mission_request_list_decode(&message, &request);
            mavlink_msg_mission_count_pack_chan(kSystemId, MAV_COMP_ID_AUTOPILOT1, _channel, &answer, message.sysid,
                                                message.compid, 0, request.mission_type, 0);
            _send(answer);
            break;
        }
        case MAVLINK_MSG_ID_PARAM_REQUEST_LIST:
            if (!listRequested.isValid()) {
                listRequested.start();
            }
            for (int index = 0; index < kParameterCount; ++index) {
                _queue.append(index);
            }
            _paced.start();
            break;
        case MAVLINK_MSG_ID_PARAM_REQUEST_READ: {
            mavlink_param_request_read_t read;
            mavlink_msg_param_request_read_decode(&message, &read);
            if (read.param_index >= 0 && read.param_index < kParameterCount) {
                _sendParam(read.param_index);
            }
            break;
        }
        default:
            break;
        }
    }

    QUdpSocket _socket;
    quint16 _gcsPort = 0;
    QSet<int> _dropOnce;
    Scenario _scenario;
    QTimer _heartbeat;
    QTimer _paced;
    QList<int> _queue;
    uint8_t _channel = MAVLINK_COMM_NUM_BUFFERS - 1;
    mavlink_message_t _rx{};
    mavlink_status_t _rxStatus{};
};

// Seconds from the list request (or the first heartbeat) to parametersReady; negative when
// it never became ready.
double loadOnce(const QSet<int> &dropOnce, const Scenario &scenario, int *valuesSent)
{
    quint16 port = 0;
    const SharedLinkInterfacePtr link = VehicleTestSupport::connectUdpLink(QStringLiteral("Bench link"), &port);
    if (!link) {
        return -1.0;
    }
    BenchVehicle sim(port, dropOnce, scenario);
    double seconds = -1.0;
    QElapsedTimer waited;
    waited.start();
    bool ready = false;
    while (!ready && waited.elapsed() < kRoundTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        Vehicle *vehicle = MultiVehicleManager::instance()->getVehicleById(kSystemId);
        ready = vehicle && vehicle->parameterManager()->parametersReady();
        const QElapsedTimer &from = scenario.fromHeartbeat ? sim.firstHeartbeat : sim.listRequested;
        if (ready && from.isValid()) {
            seconds = static_cast<double>(from.nsecsElapsed()) / 1e9;
            *valuesSent = sim.valuesSent;
        }
    }
    (void) VehicleTestSupport::disconnectAllAndWait();
    return seconds;
}

void runCase(const char *name, const QSet<int> &dropOnce, const Scenario &scenario = {})
{
    QList<double> times;
    int valuesSent = 0;
    for (int round = 0; round < kRounds; ++round) {
        const double seconds = loadOnce(dropOnce, scenario, &valuesSent);
        if (seconds < 0.0) {
            std::printf("%s: did not complete within %d s\n", name, kRoundTimeoutMs / 1000);
            std::fflush(stdout);
            return;
        }
        times.append(seconds);
    }
    std::sort(times.begin(), times.end());
    const double median = times.at(times.count() / 2);
    // The figure first, so that the comparison script keys the line by its name alone.
    std::printf("%s: %.2f loads/s (median of %d: %.3f s; %d parameter values sent)\n", name, 1.0 / median, kRounds,
                median, valuesSent);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ParameterLoadBench"));
    QTemporaryDir settingsDir;
    if (!VehicleTestSupport::initEnvironment(settingsDir)) {
        return 1;
    }
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    MAVLinkProtocol::instance()->init(MultiVehicleManager::instance());

    runCase("1000 parameters, none lost", {});
    QSet<int> lost;
    for (int index = 5; index < kParameterCount; index += 10) {
        lost.insert(index);
    }
    runCase("1000 parameters, 100 lost once", lost);
    // From the first heartbeat, so the whole connect sequence before the list counts.
    runCase("ArduPilot, no FTP capability, 1000 parameters, 100 lost once", lost,
            {MAV_AUTOPILOT_ARDUPILOTMEGA, false, true});
    runCase("ArduPilot, FTP announced but unanswered, 1000 parameters, 100 lost once", lost,
            {MAV_AUTOPILOT_ARDUPILOTMEGA, true, true});
    return 0;
}
