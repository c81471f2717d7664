#include "LinkManager.h"
#include "TestWait.h"
#include "UDPConfiguration.h"
#include "UDPLink.h"
#include "UDPWorker.h"

#include "AutoConnectSettings.h"
#include "CredentialStore.h"
#include "SettingsManager.h"
#include "SigningChannel.h"
#include "MAVLinkSigning.h"
#include "LogCapture.h"
#include "SimulatedVehicle.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <mavlink.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

QByteArray frameBytes(const mavlink_message_t &message)
{
    QByteArray bytes(MAVLINK_MAX_PACKET_LEN, Qt::Uninitialized);
    bytes.resize(mavlink_msg_to_send_buffer(reinterpret_cast<uint8_t *>(bytes.data()), &message));
    return bytes;
}

mavlink_message_t udpHeartbeatMessage(uint8_t chan = MAVLINK_COMM_0)
{
    mavlink_message_t message;
    mavlink_msg_heartbeat_pack_chan(1, 1, chan, &message, MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, 0, 0, MAV_STATE_ACTIVE);
    return message;
}

// The same bytes on every call (packing again would advance the sequence number).
QByteArray udpHeartbeat()
{
    static const QByteArray bytes = frameBytes(udpHeartbeatMessage());
    return bytes;
}

QByteArray signingKey(char seed)
{
    QByteArray key(32, Qt::Uninitialized);
    for (int i = 0; i < key.size(); ++i) {
        key[i] = char(seed + i * 5);
    }
    return key;
}

// A loopback socket standing in for a vehicle or a simulator.
class Peer
{
public:
    Peer() { _socket.bind(QHostAddress::LocalHost, 0); }

    quint16 port() const { return _socket.localPort(); }
    bool send(const QByteArray &data, quint16 toPort)
    {
        return _socket.writeDatagram(data, QHostAddress::LocalHost, toPort) == data.size();
    }
    // The next datagram; empty when none arrives in time.
    QByteArray receive()
    {
        if (!_socket.hasPendingDatagrams() && !_socket.waitForReadyRead(10000)) {
            return QByteArray();
        }
        return _socket.receiveDatagram().data();
    }

    QUdpSocket &socket() { return _socket; }

private:
    QUdpSocket _socket;
};

} // namespace

// The UDP configuration, and the worker driven on the test thread over loopback sockets.
class UDPLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void addHost_data();
    void addHost();
    void addHostTwiceAddsOnce();
    void removeHostByResolvedAddress();
    void saveAndLoad();
    void autoConnectRole();
    void copyFromDoesNotShareTargets();

    void receivesAndAnswersPeer();
    void peerLearnedOnlyFromMavlink_data();
    void peerLearnedOnlyFromMavlink();
    void peerLearnedOnlyFromSignedFrameWhenSigning();
    void peerCapAndIdleAgeOut();
    void fleetOnOnePortAllAnswered();
    void targetSystemOfFrame_data();
    void targetSystemOfFrame();
    void sendsToConfiguredTargets();
    void onlyFromTargetsDropsStrangers();
    void bindFailureReportsOnceAndEnds_data();
    void bindFailureReportsOnceAndEnds();
    void boundPortIsNotShared_data();
    void boundPortIsNotShared();
    void receiveBufferHoldsAFleet();
    void disconnectAlwaysEnds();
    void batchesKeepAllBytesInOrder();

    void linkExchangesWithPeer();
    void linkBindFailureEndsOnce();
    void linkDisconnectBeforeBindEnds();

private:
    struct LinkUnderTest
    {
        SharedLinkConfigurationPtr config;
        SharedLinkInterfacePtr link;
        std::unique_ptr<QSignalSpy> connected;
        std::unique_ptr<QSignalSpy> disconnected;
        std::unique_ptr<QSignalSpy> errors;
        std::unique_ptr<QSignalSpy> received;
    };
    // A UDP link made and connected by the link manager.
    std::unique_ptr<LinkUnderTest> _connectLink(quint16 localPort);

    // A worker on this thread, bound to a port the system picks.
    std::unique_ptr<UDPWorker> _boundWorker(UDPConfiguration &config);
    // Sends from the peer and waits until the worker has read it.
    bool _deliver(UDPWorker &worker, Peer &peer, const QByteArray &data);

    QTemporaryDir _settingsDir;
};

void UDPLinkTest::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    CredentialStore::instance()->setKeychainEnabled(false);
    SettingsManager::instance()->init();
}

void UDPLinkTest::cleanup()
{
    LinkManager *manager = LinkManager::instance();
    manager->disconnectAll();
    QTRY_VERIFY(manager->links().isEmpty());
    for (const SharedLinkConfigurationPtr &config : manager->linkConfigurations()) {
        manager->removeConfiguration(config.get());
    }
}

std::unique_ptr<UDPWorker> UDPLinkTest::_boundWorker(UDPConfiguration &config)
{
    config.setLocalPort(0);
    auto worker = std::make_unique<UDPWorker>(&config);
    worker->setupSocket();
    QSignalSpy connectedSpy(worker.get(), &UDPWorker::connected);
    worker->connectLink();
    if (!TestWait::forSignals(connectedSpy)) {
        return nullptr;
    }
    return worker;
}

bool UDPLinkTest::_deliver(UDPWorker &worker, Peer &peer, const QByteArray &data)
{
    QSignalSpy receivedSpy(&worker, &UDPWorker::dataReceived);
    return peer.send(data, worker.boundPort()) && TestWait::forSignals(receivedSpy);
}

void UDPLinkTest::addHost_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("hostList");

    QTest::newRow("address takes local port") << "10.0.0.5" << QStringList{"10.0.0.5:14550"};
    QTest::newRow("address and port") << "10.0.0.5:1234" << QStringList{"10.0.0.5:1234"};
    QTest::newRow("port narrowed to 16 bits") << "10.0.0.5:70000" << QStringList{"10.0.0.5:4464"};
    QTest::newRow("port not a number") << "10.0.0.5:abc" << QStringList{"10.0.0.5:0"};
    QTest::newRow("trailing colon") << "10.0.0.5:" << QStringList{"10.0.0.5:0"};
    QTest::newRow("leading colon") << ":5000" << QStringList{};
    QTest::newRow("two colons") << "a:b:c" << QStringList{};
    QTest::newRow("IPv6 literal") << "::1" << QStringList{};
}

void UDPLinkTest::addHost()
{
    QFETCH(QString, text);
    QFETCH(QStringList, hostList);

    UDPConfiguration config(QStringLiteral("test"));
    config.setLocalPort(14550);
    if (text.count(QLatin1Char(':')) > 1) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid host format:"));
    }
    config.addHost(text);
    QCOMPARE(config.hostList(), hostList);
    QCOMPARE(config.targetHosts().size(), hostList.size());
}

void UDPLinkTest::addHostTwiceAddsOnce()
{
    UDPConfiguration config(QStringLiteral("test"));
    QSignalSpy hostListSpy(&config, &UDPConfiguration::hostListChanged);
    config.addHost(QStringLiteral(" 10.0.0.7 "), 14550);
    config.addHost(QStringLiteral("10.0.0.7"), 14550);
    QCOMPARE(config.hostList(), QStringList{"10.0.0.7:14550"});
    QCOMPARE(hostListSpy.count(), 1);

    // An IPv6 literal given with its port is its own address.
    config.addHost(QStringLiteral("::1"), 5000);
    QCOMPARE(config.targetHosts().last()->address, QHostAddress(QHostAddress::LocalHostIPv6));
}

void UDPLinkTest::removeHostByResolvedAddress()
{
    if (UDPConfiguration::resolveHostToIPv4(QStringLiteral("localhost")) != QStringLiteral("127.0.0.1")) {
        QSKIP("localhost does not resolve to 127.0.0.1 here");
    }
    UDPConfiguration config(QStringLiteral("test"));
    config.addHost(QStringLiteral("localhost"), 14550);
    QCOMPARE(config.hostList(), QStringList{"localhost:14550"});
    config.removeHost(QStringLiteral("127.0.0.1"), 14550);
    QVERIFY(config.targetHosts().isEmpty());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not remove unknown host:"));
    config.removeHost(QStringLiteral("10.9.9.9"), 1);
}

void UDPLinkTest::saveAndLoad()
{
    QSettings settings(_settingsDir.filePath(QStringLiteral("links.ini")), QSettings::IniFormat);
    {
        UDPConfiguration config(QStringLiteral("saved"));
        config.setLocalPort(14600);
        config.addHost(QStringLiteral("10.0.0.1"), 1001);
        config.addHost(QStringLiteral("10.0.0.2"), 1002);
        config.saveSettings(settings, QStringLiteral("Link0"));
    }
    QCOMPARE(settings.value("Link0/hostCount").toLongLong(), 2);
    QCOMPARE(settings.value("Link0/host1").toString(), QStringLiteral("10.0.0.2"));
    QCOMPARE(settings.value("Link0/port1").toInt(), 1002);

    UDPConfiguration loaded(QStringLiteral("loaded"));
    loaded.loadSettings(settings, QStringLiteral("Link0"));
    QCOMPARE(loaded.localPort(), quint16(14600));
    QCOMPARE(loaded.hostList(), (QStringList{"10.0.0.1:1001", "10.0.0.2:1002"}));
}

void UDPLinkTest::autoConnectRole()
{
    AutoConnectSettings *settings = SettingsManager::instance()->autoConnectSettings();
    QVERIFY(settings);
    settings->udpListenPort()->setRawValue(14570);
    settings->udpTargetHostIP()->setRawValue(QStringLiteral("10.1.1.1"));
    settings->udpTargetHostPort()->setRawValue(14580);

    UDPConfiguration config(QStringLiteral("UDP Link (AutoConnect)"));
    config.addHost(QStringLiteral("10.2.2.2"), 1);
    QSignalSpy autoConnectSpy(&config, &LinkConfiguration::autoConnectChanged);

    config.setAutoConnect(true);
    QCOMPARE(config.localPort(), quint16(14570));
    QCOMPARE(config.hostList(), (QStringList{"10.2.2.2:1", "10.1.1.1:14580"}));
    QCOMPARE(autoConnectSpy.count(), 1);

    config.setAutoConnect(false);
    QCOMPARE(config.localPort(), quint16(0));
    QCOMPARE(config.hostList(), QStringList{"10.2.2.2:1"});
    QCOMPARE(autoConnectSpy.count(), 2);

    settings->udpTargetHostIP()->setRawValue(QString());
}

void UDPLinkTest::copyFromDoesNotShareTargets()
{
    UDPConfiguration source(QStringLiteral("source"));
    source.setLocalPort(15000);
    source.addHost(QStringLiteral("10.0.0.9"), 9);
    UDPConfiguration copy(&source);
    QCOMPARE(copy.localPort(), quint16(15000));
    QCOMPARE(copy.hostList(), source.hostList());
    QVERIFY(copy.targetHosts().first() != source.targetHosts().first());

    source.removeHost(QStringLiteral("10.0.0.9"), 9);
    QCOMPARE(copy.hostList(), QStringList{"10.0.0.9:9"});
}

void UDPLinkTest::receivesAndAnswersPeer()
{
    UDPConfiguration config(QStringLiteral("test"));
    auto worker = _boundWorker(config);
    QVERIFY(worker);
    QVERIFY(worker->isConnected());
    QVERIFY(worker->boundPort() != 0);

    Peer peer;
    QSignalSpy receivedSpy(worker.get(), &UDPWorker::dataReceived);
    QVERIFY(peer.send(udpHeartbeat(), worker->boundPort()));
    QVERIFY(TestWait::forSignals(receivedSpy));
    QCOMPARE(receivedSpy.first().first().toByteArray(), udpHeartbeat());

    const QList<SharedUDPClientPtr> peers = worker->sessionTargets();
    QCOMPARE(peers.size(), 1);
    QCOMPARE(peers.first()->address, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(peers.first()->port, peer.port());

    // Two datagrams from the same sender are still one peer.
    QVERIFY(_deliver(*worker, peer, udpHeartbeat()));
    QCOMPARE(worker->sessionTargets().size(), 1);

    QSignalSpy sentSpy(worker.get(), &UDPWorker::dataSent);
    worker->writeData(QByteArray("reply"));
    QCOMPARE(sentSpy.count(), 1);
    QCOMPARE(peer.receive(), QByteArray("reply"));
}

void UDPLinkTest::peerLearnedOnlyFromMavlink_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("learned");

    const QByteArray frame = udpHeartbeat();
    QByteArray badChecksum = frame;
    badChecksum[badChecksum.size() - 1] = char(badChecksum.at(badChecksum.size() - 1) ^ 0x55);

    QTest::newRow("text") << QByteArray("hello, is anyone there?") << false;
    QTest::newRow("start byte only") << QByteArray(1, char(MAVLINK_STX)) << false;
    QTest::newRow("bad checksum") << badChecksum << false;
    QTest::newRow("cut off") << frame.left(frame.size() - 3) << false;
    QTest::newRow("valid frame") << frame << true;
    QTest::newRow("valid frame after noise") << QByteArray("noise") + frame << true;
}

void UDPLinkTest::peerLearnedOnlyFromMavlink()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, learned);

    UDPConfiguration config(QStringLiteral("test"));
    auto worker = _boundWorker(config);
    QVERIFY(worker);
    Peer peer;
    QVERIFY(_deliver(*worker, peer, datagram));
    QCOMPARE(worker->sessionTargets().size(), learned ? 1 : 0);
}

void UDPLinkTest::peerLearnedOnlyFromSignedFrameWhenSigning()
{
    constexpr auto kLinkChannel = MAVLINK_COMM_14;
    constexpr auto kSenderChannel = MAVLINK_COMM_15;
    const QByteArray key = signingKey('k');

    SigningChannel linkSigning;
    QVERIFY(linkSigning.init(kLinkChannel, key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback,
                             0, QStringLiteral("test"), true));
    SigningChannel senderSigning;
    QVERIFY(senderSigning.init(kSenderChannel, key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback,
                               0, QStringLiteral("test"), true));
    SigningChannel strangerSigning;
    QVERIFY(strangerSigning.init(MAVLINK_COMM_13, signingKey('x'),
                                 &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0,
                                 QStringLiteral("other"), true));

    UDPConfiguration config(QStringLiteral("test"));
    auto worker = _boundWorker(config);
    QVERIFY(worker);
    worker->setPeerFrameCheck([&linkSigning](const mavlink_message_t &message) { return linkSigning.verifiesIncoming(message); });

    Peer unsignedPeer;
    QVERIFY(_deliver(*worker, unsignedPeer, udpHeartbeat()));
    mavlink_message_t wrongKey = udpHeartbeatMessage(MAVLINK_COMM_13);
    QVERIFY(strangerSigning.signOutgoing(wrongKey));
    Peer strangerPeer;
    QVERIFY(_deliver(*worker, strangerPeer, frameBytes(wrongKey)));
    QVERIFY(worker->sessionTargets().isEmpty());

    mavlink_message_t signedMessage = udpHeartbeatMessage(kSenderChannel);
    QVERIFY(senderSigning.signOutgoing(signedMessage));
    Peer signedPeer;
    QVERIFY(_deliver(*worker, signedPeer, frameBytes(signedMessage)));
    QCOMPARE(worker->sessionTargets().size(), 1);
    QCOMPARE(worker->sessionTargets().first()->port, signedPeer.port());
}

void UDPLinkTest::peerCapAndIdleAgeOut()
{
    UDPConfiguration config(QStringLiteral("test"));
    auto worker = _boundWorker(config);
    QVERIFY(worker);

    worker->setSessionTargetLimits(2, std::chrono::hours(1));
    LogCapture log(QStringLiteral("Comms.UDPLink.warning=true"));
    Peer first, second, third, fourth;
    QVERIFY(_deliver(*worker, first, udpHeartbeat()));
    QVERIFY(_deliver(*worker, second, udpHeartbeat()));
    QCOMPARE(log.count(QStringLiteral("answers at most")), 0);
    QVERIFY(_deliver(*worker, third, udpHeartbeat()));
    QVERIFY(_deliver(*worker, fourth, udpHeartbeat()));
    QVERIFY(_deliver(*worker, third, udpHeartbeat()));
    // A full table is said once, at warning level, not once per datagram turned away.
    QCOMPARE(log.count(QStringLiteral("answers at most")), 1);
    QList<SharedUDPClientPtr> peers = worker->sessionTargets();
    QCOMPARE(peers.size(), 2);
    QCOMPARE(peers.at(0)->port, first.port());
    QCOMPARE(peers.at(1)->port, second.port());

    // With no idle time allowed, every earlier peer has aged out when a new one arrives.
    worker->setSessionTargetLimits(2, std::chrono::milliseconds(0));
    QVERIFY(_deliver(*worker, third, udpHeartbeat()));
    peers = worker->sessionTargets();
    QCOMPARE(peers.size(), 1);
    QCOMPARE(peers.first()->port, third.port());

    worker->writeData(QByteArray("after ageing"));
    QVERIFY(worker->sessionTargets().isEmpty());
}

void UDPLinkTest::fleetOnOnePortAllAnswered()
{
    // A fleet larger than any small fixed table: every vehicle must be sent to.
    constexpr int kFleet = 40;
    UDPConfiguration config(QStringLiteral("fleet"));
    auto worker = _boundWorker(config);
    QVERIFY(worker);

    std::vector<std::unique_ptr<SimulatedVehicle>> fleet;
    for (int i = 0; i < kFleet; ++i) {
        auto vehicle = std::make_unique<SimulatedVehicle>();
        vehicle->setSystemId(uint8_t(i + 1));
        vehicle->setHeartbeatInterval(200);
        QVERIFY(vehicle->start(worker->boundPort()));
        fleet.push_back(std::move(vehicle));
    }
    QTRY_COMPARE(worker->sessionTargets().size(), kFleet);

    constexpr mavlink_channel_t kChannel = MAVLINK_COMM_3;
    std::memset(mavlink_get_channel_status(kChannel), 0, sizeof(mavlink_status_t));
    QSet<int> acknowledgedBy;
    (void) connect(worker.get(), &UDPWorker::dataReceived, this, [&acknowledgedBy](const QByteArray &bytes) {
        mavlink_message_t message;
        mavlink_status_t status;
        for (const char byte : bytes) {
            if (mavlink_parse_char(kChannel, uint8_t(byte), &message, &status) == MAVLINK_FRAMING_OK
                && message.msgid == MAVLINK_MSG_ID_COMMAND_ACK) {
                acknowledgedBy.insert(message.sysid);
            }
        }
    });

    for (int i = 0; i < kFleet; ++i) {
        mavlink_message_t command;
        mavlink_msg_command_long_pack_chan(255, MAV_COMP_ID_MISSIONPLANNER, MAVLINK_COMM_2, &command, uint8_t(i + 1),
                                           MAV_COMP_ID_AUTOPILOT1, MAV_CMD_REQUEST_MESSAGE, 0,
                                           MAVLINK_MSG_ID_HEARTBEAT, 0, 0, 0, 0, 0, 0);
        worker->writeData(frameBytes(command));
    }
    QTRY_COMPARE(acknowledgedBy.size(), kFleet);
    for (const auto &vehicle : fleet) {
        QVERIFY2(vehicle->commandCount(MAV_CMD_REQUEST_MESSAGE) >= 1,
                 qPrintable(QStringLiteral("vehicle %1 got no command").arg(vehicle->systemId())));
        // Each command went to its own vehicle only, not once to every peer.
        QCOMPARE(vehicle->receivedCount(MAVLINK_MSG_ID_COMMAND_LONG), 1);
    }
}

// Which vehicle a frame is for, read from its bytes: the one frame's target system, else 0
// (sent to every peer).
void UDPLinkTest::targetSystemOfFrame_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("target");

    mavlink_message_t message;
    mavlink_msg_command_long_pack_chan(255, 190, MAVLINK_COMM_2, &message, 7, 1, MAV_CMD_REQUEST_MESSAGE, 0, 1, 0, 0, 0,
                                       0, 0, 0);
    const QByteArray command = frameBytes(message);
    QTest::newRow("command to 7") << command << 7;
    QTest::newRow("heartbeat, no target") << udpHeartbeat() << 0;
    mavlink_msg_param_request_list_pack_chan(255, 190, MAVLINK_COMM_2, &message, 0, 0);
    QTest::newRow("broadcast, target trimmed away") << frameBytes(message) << 0;
    QTest::newRow("two frames") << command + command << 0;
    QTest::newRow("cut short") << command.left(command.size() - 1) << 0;
    QTest::newRow("not MAVLink") << QByteArray("hello, vehicle") << 0;
    mavlink_status_t *status = mavlink_get_channel_status(MAVLINK_COMM_2);
    status->flags |= MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
    mavlink_msg_param_request_list_pack_chan(255, 190, MAVLINK_COMM_2, &message, 42, 1);
    QTest::newRow("MAVLink 1 list request to 42") << frameBytes(message) << 42;
    status->flags &= ~MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
}

void UDPLinkTest::targetSystemOfFrame()
{
    QFETCH(QByteArray, data);
    QFETCH(int, target);
    QCOMPARE(UDPWorker::targetSystemOfFrame(data), target);
}

void UDPLinkTest::sendsToConfiguredTargets()
{
    Peer target, other;
    UDPConfiguration config(QStringLiteral("test"));
    config.addHost(QStringLiteral("127.0.0.1:%1").arg(target.port()));
    config.addHost(QStringLiteral("localhost"), other.port());
    auto worker = _boundWorker(config);
    QVERIFY(worker);

    worker->writeData(QByteArray("to targets"));
    QCOMPARE(target.receive(), QByteArray("to targets"));
    if (UDPConfiguration::resolveHostToIPv4(QStringLiteral("localhost")) == QStringLiteral("127.0.0.1")) {
        QCOMPARE(other.receive(), QByteArray("to targets"));
    }

    // A target that is also a learned peer gets each block once.
    QVERIFY(_deliver(*worker, target, udpHeartbeat()));
    worker->writeData(QByteArray("once"));
    QCOMPARE(target.receive(), QByteArray("once"));
    worker->writeData(QByteArray("twice"));
    QCOMPARE(target.receive(), QByteArray("twice"));
}

void UDPLinkTest::onlyFromTargetsDropsStrangers()
{
    Peer relay, stranger;
    UDPConfiguration config(QStringLiteral("test"));
    config.addHost(QStringLiteral("127.0.0.1"), relay.port());
    config.setOnlyFromTargets(true);
    UDPConfiguration copy(&config);
    QVERIFY(copy.onlyFromTargets());
    auto worker = _boundWorker(config);
    QVERIFY(worker);

    // The stranger's frame is read first and dropped: only the relay's bytes come out.
    QSignalSpy receivedSpy(worker.get(), &UDPWorker::dataReceived);
    QVERIFY(stranger.send(frameBytes(udpHeartbeatMessage(MAVLINK_COMM_3)), worker->boundPort()));
    QVERIFY(relay.send(QByteArray("from relay"), worker->boundPort()));
    QVERIFY(TestWait::forSignals(receivedSpy));
    QByteArray received;
    for (const QList<QVariant> &arguments : std::as_const(receivedSpy)) {
        received += arguments.first().toByteArray();
    }
    QCOMPARE(received, QByteArray("from relay"));

    // Not even a good MAVLink frame teaches a peer: replies go to the relay alone.
    QVERIFY(_deliver(*worker, relay, udpHeartbeat()));
    QVERIFY(worker->sessionTargets().isEmpty());
    worker->writeData(QByteArray("reply"));
    QCOMPARE(relay.receive(), QByteArray("reply"));
    QVERIFY(!stranger.socket().waitForReadyRead(100));
}

void UDPLinkTest::bindFailureReportsOnceAndEnds_data()
{
    QTest::addColumn<int>("holderMode");
    // Either way the port is another program's: sharing it would take the holder's traffic.
    QTest::newRow("holder does not share") << int(QAbstractSocket::DontShareAddress);
    QTest::newRow("holder shares") << int(QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
}

void UDPLinkTest::bindFailureReportsOnceAndEnds()
{
    QFETCH(int, holderMode);
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::BindMode(holderMode)));

    UDPConfiguration config(QStringLiteral("test"));
    config.setLocalPort(holder.localPort());
    QVERIFY(!UDPWorker::portAvailable(holder.localPort()));
    UDPWorker worker(&config);
    worker.setupSocket();
    QSignalSpy errorSpy(&worker, &UDPWorker::errorOccurred);
    QSignalSpy takenSpy(&worker, &UDPWorker::portTaken);
    QSignalSpy disconnectedSpy(&worker, &UDPWorker::disconnected);
    QSignalSpy connectedSpy(&worker, &UDPWorker::connected);
    worker.connectLink();

    QCOMPARE(connectedSpy.count(), 0);
    QVERIFY(!worker.isConnected());
    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(errorSpy.first().first().toString(),
             QStringLiteral("UDP port %1 is already in use by another program.").arg(holder.localPort()));
    QCOMPARE(takenSpy.count(), 1);
    QCOMPARE(disconnectedSpy.count(), 1);

    // The holder still gets what is sent to its port.
    Peer sender;
    QVERIFY(sender.send(QByteArray("for the holder"), holder.localPort()));
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.receiveDatagram().data(), QByteArray("for the holder"));

    // Writes on the dead link add no further reports.
    worker.writeData(QByteArray("lost"));
    QCOMPARE(errorSpy.count(), 1);

    // Each attempt reports once.
    worker.connectLink();
    QCOMPARE(errorSpy.count(), 2);
}

void UDPLinkTest::boundPortIsNotShared_data()
{
    QTest::addColumn<int>("laterMode");
    QTest::newRow("share and reuse hint") << int(QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    QTest::newRow("share") << int(QAbstractSocket::ShareAddress);
    QTest::newRow("do not share") << int(QAbstractSocket::DontShareAddress);
}

void UDPLinkTest::boundPortIsNotShared()
{
    // A program started after ours that asks to share the port would receive the vehicles'
    // datagrams in our place.
    QFETCH(int, laterMode);
    UDPConfiguration config(QStringLiteral("test"));
    auto worker = _boundWorker(config);
    QVERIFY(worker);
    QUdpSocket later;
    QVERIFY(!later.bind(QHostAddress::AnyIPv4, worker->boundPort(), QAbstractSocket::BindMode(laterMode)));

    Peer vehicle;
    QVERIFY(_deliver(*worker, vehicle, QByteArray("for us")));
}

void UDPLinkTest::receiveBufferHoldsAFleet()
{
    QFile rmemMax(QStringLiteral("/proc/sys/net/core/rmem_max"));
    if (!rmemMax.open(QIODevice::ReadOnly)) {
        QSKIP("the system's receive buffer limit cannot be read here");
    }
    const qint64 limit = rmemMax.readAll().trimmed().toLongLong();
    UDPConfiguration config(QStringLiteral("test"));
    auto worker = _boundWorker(config);
    QVERIFY(worker);
    auto *socket = worker->findChild<QUdpSocket *>();
    QVERIFY(socket);
    // The system reports twice what it grants, and grants at most its limit.
    const qint64 granted = socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toLongLong() / 2;
    QVERIFY2(granted >= qMin<qint64>(UDPWorker::kReceiveBufferBytes, limit), qPrintable(QString::number(granted)));
}

void UDPLinkTest::disconnectAlwaysEnds()
{
    UDPConfiguration config(QStringLiteral("test"));
    auto worker = _boundWorker(config);
    QVERIFY(worker);
    Peer peer;
    QVERIFY(_deliver(*worker, peer, udpHeartbeat()));

    QSignalSpy disconnectedSpy(worker.get(), &UDPWorker::disconnected);
    worker->disconnectLink();
    QVERIFY(disconnectedSpy.count() >= 1);
    QVERIFY(!worker->isConnected());
    QVERIFY(worker->sessionTargets().isEmpty());

    // A worker that never bound still reports its end.
    UDPWorker idle(&config);
    idle.setupSocket();
    QSignalSpy idleSpy(&idle, &UDPWorker::disconnected);
    idle.disconnectLink();
    QCOMPARE(idleSpy.count(), 1);
}

void UDPLinkTest::batchesKeepAllBytesInOrder()
{
    UDPConfiguration config(QStringLiteral("test"));
    auto worker = _boundWorker(config);
    QVERIFY(worker);
    Peer peer;

    QByteArray sent;
    QSignalSpy receivedSpy(worker.get(), &UDPWorker::dataReceived);
    for (int i = 0; i < 40; ++i) {
        const QByteArray datagram(600, char('A' + i % 26));
        QVERIFY(peer.send(datagram, worker->boundPort()));
        sent.append(datagram);
    }
    // An empty datagram is dropped without a trace.
    QVERIFY(peer.send(QByteArray(), worker->boundPort()));

    QByteArray received;
    QTRY_VERIFY(
        [&]() {
            for (; !receivedSpy.isEmpty(); receivedSpy.removeFirst()) {
                const QByteArray batch = receivedSpy.first().first().toByteArray();
                if (batch.size() > UDPWorker::kReceiveBatchBytes + 600 || batch.size() % 600 != 0) {
                    qWarning() << "batch of" << batch.size();
                    return true; // fails below
                }
                received.append(batch);
            }
            return received.size() >= sent.size();
        }());
    QCOMPARE(received.size(), sent.size());
    QVERIFY(received == sent);
}

std::unique_ptr<UDPLinkTest::LinkUnderTest> UDPLinkTest::_connectLink(quint16 localPort)
{
    auto *config = new UDPConfiguration(QStringLiteral("Sim %1").arg(localPort));
    config->setLocalPort(localPort);
    auto result = std::make_unique<LinkUnderTest>();
    result->config = LinkManager::instance()->addConfiguration(config);
    if (!LinkManager::instance()->createConnectedLink(result->config)) {
        return nullptr;
    }
    result->link = result->config->link();
    if (!result->link) {
        return nullptr;
    }
    // The worker's reports arrive queued, so spies made now miss none.
    LinkInterface *link = result->link.get();
    result->connected = std::make_unique<QSignalSpy>(link, &LinkInterface::connected);
    result->disconnected = std::make_unique<QSignalSpy>(link, &LinkInterface::disconnected);
    result->errors = std::make_unique<QSignalSpy>(link, &LinkInterface::communicationError);
    result->received = std::make_unique<QSignalSpy>(link, &LinkInterface::bytesReceived);
    return result;
}

void UDPLinkTest::linkExchangesWithPeer()
{
    auto test = _connectLink(0);
    QVERIFY(test);
    QTRY_COMPARE(test->connected->count(), 1);
    auto *link = qobject_cast<UDPLink *>(test->link.get());
    QVERIFY(link);
    QVERIFY(link->isConnected());
    QVERIFY(!link->isSecureConnection()); // nobody to send to yet
    QVERIFY(link->mavlinkChannelIsSet());

    Peer peer;
    QVERIFY(peer.send(udpHeartbeat(), link->boundPort()));
    QTRY_COMPARE(test->received->count(), 1);
    QCOMPARE(test->received->first().at(1).toByteArray(), udpHeartbeat());

    // The peer has been learned by the time its bytes were handed on.
    link->writeBytesThreadSafe("to vehicle", 10);
    QCOMPARE(peer.receive(), QByteArray("to vehicle"));
    // From another thread, as the heartbeat writes, while this one is busy (here: waiting in
    // receive without its event loop): the bytes go out without waiting for it.
    std::unique_ptr<QThread> writer(QThread::create([link] { link->writeBytesThreadSafe("heartbeat", 9); }));
    writer->start();
    QVERIFY(writer->wait(TestWait::kHangGuardMs));
    QCOMPARE(peer.receive(), QByteArray("heartbeat"));
    // Everything written goes to this computer alone, until a target elsewhere is added.
    QVERIFY(link->isSecureConnection());
    qobject_cast<UDPConfiguration *>(test->config.get())->addHost(QStringLiteral("192.0.2.7"), 14550);
    QVERIFY(!link->isSecureConnection());

    link->disconnect();
    QTRY_COMPARE(test->disconnected->count(), 1);
    QTRY_VERIFY(!LinkManager::instance()->containsLink(link));
    QVERIFY(!link->mavlinkChannelIsSet());
    QVERIFY(!link->isConnected());
    QCoreApplication::processEvents();
    QCOMPARE(test->disconnected->count(), 1);
}

void UDPLinkTest::linkBindFailureEndsOnce()
{
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));

    auto test = _connectLink(holder.localPort());
    QVERIFY(test);
    LinkInterface *link = test->link.get();

    QTRY_COMPARE(test->disconnected->count(), 1);
    QCOMPARE(test->errors->count(), 1);
    QCOMPARE(test->errors->first().at(0).toString(), QStringLiteral("UDP Link Error"));
    QVERIFY(test->errors->first().at(1).toString().startsWith(QStringLiteral("Link %1: ").arg(test->config->name())));
    QCOMPARE(test->connected->count(), 0);

    // The manager dropped the link and took its channel back.
    QTRY_VERIFY(!LinkManager::instance()->containsLink(link));
    QVERIFY(!link->mavlinkChannelIsSet());
    QVERIFY(!test->config->link());
    QCoreApplication::processEvents();
    QCOMPARE(test->disconnected->count(), 1);
    QCOMPARE(test->errors->count(), 1);
}

void UDPLinkTest::linkDisconnectBeforeBindEnds()
{
    auto test = _connectLink(0);
    QVERIFY(test);
    LinkInterface *link = test->link.get();
    // Asked before the worker has bound: the bind still happens, then the teardown.
    link->disconnect();

    QTRY_COMPARE(test->disconnected->count(), 1);
    QTRY_VERIFY(!LinkManager::instance()->containsLink(link));
    QTRY_VERIFY(!link->isConnected());
    QCoreApplication::processEvents();
    QCOMPARE(test->disconnected->count(), 1);
}

QTEST_GUILESS_MAIN(UDPLinkTest)
#include "UDPLinkTest.moc"
