#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QStringListModel>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QTest>

#include <memory>

#include <mavlink.h>

#include "AppMessages.h"
#include "LinkManager.h"
#include "MAVLinkProtocol.h"
#include "TestWait.h"
#include "UDPConfiguration.h"
#include "UDPLink.h"

class Vehicle;

// Frames, links and stand-ins for the receiver tests.
namespace ReceiverTestSupport {

constexpr int kWaitMs = 20000;

// An application object that keeps what would be shown to the user.
class RecordingApplication : public QCoreApplication, public AppMessages::Receiver
{
    Q_OBJECT

public:
    RecordingApplication(int &argc, char **argv) : QCoreApplication(argc, argv) {}

    QStringList messages;
    QStringList titles;

public slots:
    void showAppMessage(const QString &message, const QString &title = QString())
    {
        messages.append(message);
        titles.append(title);
    }
};

inline RecordingApplication *app()
{
    return qobject_cast<RecordingApplication *>(QCoreApplication::instance());
}

// Stands in for the multi-vehicle manager: the receiver only needs its removal signal and
// the size of its vehicle list.
class FakeVehicleManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *vehicles READ vehicles CONSTANT)

public:
    QObject *vehicles() { return &model; }
    QStringListModel model;

signals:
    void vehicleRemoved(Vehicle *vehicle);
};

// Frames msg (its msgid and payload set) with the given sender, sequence number and version.
inline QByteArray frame(mavlink_message_t msg, uint8_t sysid, uint8_t compid, uint8_t seq, bool mavlink1 = false)
{
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(msg.msgid);
    mavlink_status_t status{};
    status.current_tx_seq = seq;
    if (mavlink1) {
        status.flags |= MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
    }
    (void)mavlink_finalize_message_buffer(&msg, sysid, compid, &status, entry->min_msg_len, entry->max_msg_len,
                                          entry->crc_extra);
    uint8_t buffer[MAVLINK_MAX_PACKET_LEN];
    const uint16_t length = mavlink_msg_to_send_buffer(buffer, &msg);
    return QByteArray(reinterpret_cast<const char *>(buffer), length);
}

inline mavlink_message_t heartbeat(uint8_t type = MAV_TYPE_QUADROTOR, uint8_t autopilot = MAV_AUTOPILOT_PX4,
                                   uint8_t baseMode = 0)
{
    mavlink_message_t msg{};
    mavlink_heartbeat_t hb{};
    hb.type = type;
    hb.autopilot = autopilot;
    hb.base_mode = baseMode;
    hb.system_status = MAV_STATE_ACTIVE;
    hb.mavlink_version = 3;
    (void)mavlink_msg_heartbeat_encode(1, 1, &msg, &hb);
    return msg;
}

inline mavlink_message_t attitude(uint32_t timeBootMs)
{
    mavlink_message_t msg{};
    (void)mavlink_msg_attitude_pack(1, 1, &msg, timeBootMs, 0.1f, -0.2f, 1.5f, 0.0f, 0.0f, 0.0f);
    return msg;
}

inline uint32_t attitudeTime(const mavlink_message_t &msg)
{
    mavlink_attitude_t fields;
    mavlink_msg_attitude_decode(&msg, &fields);
    return fields.time_boot_ms;
}

inline mavlink_message_t commandAck()
{
    mavlink_message_t msg{};
    (void)mavlink_msg_command_ack_pack(1, 1, &msg, MAV_CMD_COMPONENT_ARM_DISARM, MAV_RESULT_ACCEPTED, 0, 0, 255, 190);
    return msg;
}

inline mavlink_message_t setupSigning()
{
    mavlink_message_t msg{};
    mavlink_setup_signing_t setup{};
    setup.target_system = 1;
    setup.target_component = 1;
    setup.initial_timestamp = 123456789;
    for (int i = 0; i < 32; ++i) {
        setup.secret_key[i] = uint8_t(0xA0 + i);
    }
    (void)mavlink_msg_setup_signing_encode(255, 190, &msg, &setup);
    return msg;
}

// Decodes every frame of a byte stream on a parsing channel of its own.
inline QList<mavlink_message_t> parse(const QByteArray &bytes, uint8_t channel)
{
    mavlink_reset_channel_status(channel);
    QList<mavlink_message_t> messages;
    mavlink_message_t msg;
    mavlink_status_t status;
    for (const char byte : bytes) {
        if (mavlink_frame_char(channel, uint8_t(byte), &msg, &status) == MAVLINK_FRAMING_OK) {
            messages.append(msg);
        }
    }
    return messages;
}

// A UDP link on an ephemeral loopback port, created and connected by the link manager,
// and a socket that sends it datagrams.
struct ReceiverLink
{
    SharedLinkConfigurationPtr config;
    SharedLinkInterfacePtr link;
    UDPLink *udp = nullptr;
    QUdpSocket sender;

    bool send(const QByteArray &bytes)
    {
        return sender.writeDatagram(bytes, QHostAddress::LocalHost, udp->boundPort()) == bytes.size();
    }

    // Disconnects and waits until the link manager has let the link go.
    void close()
    {
        if (!link) {
            return;
        }
        LinkInterface *raw = link.get();
        link->disconnect();
        QTRY_VERIFY(!LinkManager::instance()->containsLink(raw));
        link.reset();
        udp = nullptr;
    }

    ~ReceiverLink() { close(); }
};

inline std::unique_ptr<ReceiverLink> openLink(const QString &name, UDPConfiguration **configOut = nullptr)
{
    auto test = std::make_unique<ReceiverLink>();
    auto *config = new UDPConfiguration(name);
    config->setLocalPort(0);
    if (configOut) {
        *configOut = config;
    }
    test->config = LinkManager::instance()->addConfiguration(config);
    if (!LinkManager::instance()->createConnectedLink(test->config)) {
        return nullptr;
    }
    test->link = test->config->link();
    test->udp = qobject_cast<UDPLink *>(test->link.get());
    if (!test->udp) {
        return nullptr;
    }
    // The link manager wires the receiver; the unique connection makes sure it is wired once.
    QObject::connect(test->udp, &LinkInterface::bytesReceived, MAVLinkProtocol::instance(),
                     &MAVLinkProtocol::receiveBytes, Qt::UniqueConnection);
    QObject::connect(test->udp, &LinkInterface::bytesSent, MAVLinkProtocol::instance(),
                     &MAVLinkProtocol::logSentBytes, Qt::UniqueConnection);
    if (!TestWait::until([&] { return test->udp->boundPort() != 0; })) {
        return nullptr;
    }
    // A channel may come back from an earlier link with its senders still known.
    MAVLinkProtocol::instance()->resetSequenceTracking(test->udp);
    MAVLinkProtocol::instance()->resetChannelStatistics(test->udp);
    return test;
}

} // namespace ReceiverTestSupport
