#include "LoopbackCloud.h"
#include "MerovoApiClient.h"
#include "MerovoMavlinkLink.h"
#include "MerovoSocketClient.h"
#include "TestWait.h"

#include "LinkManager.h"
#include "MAVLinkProtocol.h"
#include "MultiVehicleManager.h"
#include "SimulatedVehicle.h"
#include "UDPConfiguration.h"
#include "UDPLink.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "VehicleTestSupport.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using TunnelState = MerovoMavlinkLink::State;

namespace {

constexpr int kWaitMs = 10000;
const QString kTowerA = QStringLiteral("tower-a");
const QString kTowerB = QStringLiteral("tower-b");

SharedLinkConfigurationPtr configurationNamed(const QString &name)
{
    for (const SharedLinkConfigurationPtr &config : LinkManager::instance()->linkConfigurations()) {
        if (config->name() == name) {
            return config;
        }
    }
    return {};
}

int tunnelConfigurationCount()
{
    int count = 0;
    for (const SharedLinkConfigurationPtr &config : LinkManager::instance()->linkConfigurations()) {
        count += config->name().startsWith(QLatin1String("Merovo-")) ? 1 : 0;
    }
    return count;
}

} // namespace

// The tunnel against the loopback cloud's simulated terminal, whose relay is a simulated
// vehicle on 127.0.0.1, through the real link manager, UDP link, receiver and vehicles.
class MerovoMavlinkLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oneDeviceBringsTheVehicleInAndCloses();
    void severalDevicesWaitForTheOperatorsChoice();
    void silentTerminalAsksTheCloud_data();
    void silentTerminalAsksTheCloud();
    void tunnelUrls_data();
    void tunnelUrls();
    void otherTowersAndUnexpectedEventsChangeNothing();
    void communicationLossIsMirrored();
    void twoTerminalsInARow();
    void refusedStarts_data();
    void refusedStarts();

private:
    // A tunnel to the tower that may operate it, with its steps bounded by stepTimeoutMs.
    std::unique_ptr<MerovoMavlinkLink> _tunnel(const QString &towerId, int stepTimeoutMs = kWaitMs);
    // The terminal's relay: a simulated vehicle that answers whoever speaks to it.
    SimulatedVehicle *_relay(const QString &towerId, uint8_t systemId = 1);
    // Waits for the vehicle that the tunnel's link brings in.
    Vehicle *_vehicleOn(const QString &towerId);

    QTemporaryDir _settingsDir;
    std::unique_ptr<LoopbackCloud> _cloud;
    std::unique_ptr<MerovoApiClient> _api;
    std::unique_ptr<MerovoSocketClient> _socket;
    QList<SimulatedVehicle *> _relays;
};

void MerovoMavlinkLinkTest::initTestCase()
{
    QVERIFY(VehicleTestSupport::initEnvironment(_settingsDir));
}

void MerovoMavlinkLinkTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    _api = std::make_unique<MerovoApiClient>(QUrl(_cloud->apiUrl().toString() + QLatin1Char('/')));
    _socket = std::make_unique<MerovoSocketClient>(_cloud->websocketUrl(), QStringLiteral("org-1"));
    _socket->connectToServer();
    QTRY_COMPARE(_socket->state(), MerovoSocketClient::State::Connected);
    // The rooms joined: events sent from here on reach a connected namespace.
    QVERIFY(_cloud->waitForFrame(QStringLiteral("42[\"join\",{\"room\":\"towers:auth\"}]")));
}

void MerovoMavlinkLinkTest::cleanup()
{
    qDeleteAll(_relays);
    _relays.clear();
    QVERIFY(VehicleTestSupport::disconnectAllAndWait());
    _socket.reset();
    _api.reset();
    _cloud.reset();
}

std::unique_ptr<MerovoMavlinkLink> MerovoMavlinkLinkTest::_tunnel(const QString &towerId, int stepTimeoutMs)
{
    const QString mongoId = towerId == kTowerA ? QStringLiteral("mongo-a") : QStringLiteral("mongo-b");
    auto tunnel = std::make_unique<MerovoMavlinkLink>(_api.get(), _socket.get(), MerovoIdentifier<MerovoMongoIdTag>(mongoId),
                                                      MerovoIdentifier<MerovoTowerIdTag>(towerId), nullptr, stepTimeoutMs);
    tunnel->setCanOperate(true);
    return tunnel;
}

SimulatedVehicle *MerovoMavlinkLinkTest::_relay(const QString &towerId, uint8_t systemId)
{
    auto *sim = new SimulatedVehicle(this);
    _relays.append(sim);
    sim->setSystemId(systemId);
    sim->setHeartbeatInterval(100);
    sim->setParameters({{QStringLiteral("SYSID_THISMAV"), float(systemId)}});
    sim->setRepliesToSenders(true);
    if (!sim->start(0)) {
        return nullptr;
    }
    _cloud->mavlinkTerminal(towerId).relayPort = sim->localPort();
    return sim;
}

Vehicle *MerovoMavlinkLinkTest::_vehicleOn(const QString &towerId)
{
    Vehicle *found = nullptr;
    (void) TestWait::until([&] {
        const SharedLinkConfigurationPtr config = configurationNamed(QStringLiteral("Merovo-") + towerId);
        const SharedLinkInterfacePtr link = config ? config->link() : nullptr;
        for (int i = 0; link && i < MultiVehicleManager::instance()->vehicles()->count(); ++i) {
            Vehicle *vehicle = VehicleTestSupport::vehicleAt(i);
            if (vehicle->vehicleLinkManager()->containsLink(link.get())) {
                found = vehicle;
            }
        }
        return found != nullptr;
    });
    return found;
}

void MerovoMavlinkLinkTest::oneDeviceBringsTheVehicleInAndCloses()
{
    SimulatedVehicle *relay = _relay(kTowerA, 7);
    QVERIFY(relay);
    auto tunnel = _tunnel(kTowerA);
    QList<TunnelState> states;
    connect(tunnel.get(), &MerovoMavlinkLink::stateChanged, this, [&] { states.append(tunnel->state()); });
    QSignalSpy selection(tunnel.get(), &MerovoMavlinkLink::deviceSelectionRequired);
    QSignalSpy connected(tunnel.get(), &MerovoMavlinkLink::tunnelConnected);

    tunnel->startProvisioning();
    QVERIFY(TestWait::forSignals(connected));
    QCOMPARE(states, (QList<TunnelState>{TunnelState::ReservingPort, TunnelState::RequestingDevices, TunnelState::StartingTunnel,
                                   TunnelState::WaitingForTunnel, TunnelState::Connected}));
    QCOMPARE(selection.count(), 0);
    QCOMPARE(_cloud->mavlinkTerminal(kTowerA).openedDevices, QStringList{QStringLiteral("/dev/ttyACM0")});
    QCOMPARE(_cloud->requestCount(QStringLiteral("towers/mongo-a/mavlink-port")), 1);

    // A dynamic UDP link to the relay alone.
    const SharedLinkConfigurationPtr config = configurationNamed(QStringLiteral("Merovo-tower-a"));
    QVERIFY(config);
    QVERIFY(config->isDynamic());
    auto *udpConfig = qobject_cast<UDPConfiguration *>(config.get());
    QVERIFY(udpConfig);
    QVERIFY(udpConfig->onlyFromTargets());
    QCOMPARE(udpConfig->hostList(), QStringList{QStringLiteral("127.0.0.1:%1").arg(relay->localPort())});

    Vehicle *vehicle = _vehicleOn(kTowerA);
    QVERIFY(vehicle);
    QCOMPARE(vehicle->id(), 7);
    QVERIFY(!tunnel->communicationLost());

    // Someone else who reaches the link's port is not heard: the relay's next heartbeat
    // arrives after the stranger's and is the only one seen.
    auto *link = qobject_cast<UDPLink *>(config->link().get());
    QVERIFY(link);
    QList<int> heardSystems;
    bool markerHeard = false;
    connect(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived, this,
            [&](LinkInterface *from, const mavlink_message_t &message) {
                if (from == link && message.msgid == MAVLINK_MSG_ID_HEARTBEAT) {
                    heardSystems.append(message.sysid);
                } else if (from == link && message.msgid == MAVLINK_MSG_ID_NAMED_VALUE_INT) {
                    markerHeard = true;
                }
            });
    relay->setHeartbeatsEnabled(false);
    // A marker after the last periodic heartbeat: once it is heard, none is still on its way.
    relay->sendPayload(MAVLINK_MSG_ID_NAMED_VALUE_INT, mavlink_named_value_int_t{});
    QTRY_VERIFY(markerHeard);
    heardSystems.clear();
    SimulatedVehicle stranger;
    stranger.setSystemId(66);
    stranger.setHeartbeatsEnabled(false);
    QVERIFY(stranger.start(link->boundPort()));
    stranger.sendHeartbeat();
    relay->sendHeartbeat();
    QTRY_VERIFY(heardSystems.contains(7));
    QCOMPARE(heardSystems, QList<int>{7});
    QVERIFY(!MultiVehicleManager::instance()->getVehicleById(66));
    relay->setHeartbeatsEnabled(true);

    // Closing asks the terminal and keeps the link until it confirms.
    tunnel->disconnectExplicit();
    QCOMPARE(states.last(), TunnelState::Disconnecting);
    QTRY_COMPARE(tunnel->state(), TunnelState::Idle);
    QCOMPARE(_cloud->mavlinkTerminal(kTowerA).closeRequests, 1);
    QVERIFY(!configurationNamed(QStringLiteral("Merovo-tower-a")));
    QTRY_VERIFY(MultiVehicleManager::instance()->vehicles()->count() == 0);
}

void MerovoMavlinkLinkTest::severalDevicesWaitForTheOperatorsChoice()
{
    QVERIFY(_relay(kTowerA));
    _cloud->mavlinkTerminal(kTowerA).devices = QJsonArray{
        QJsonObject{{"device_path", "/dev/ttyACM0"}, {"name", "<b>Autopilot</b>"}},
        QJsonObject{{"device_path", "/dev/ttyUSB1"}, {"name", "Companion"}},
    };
    auto tunnel = _tunnel(kTowerA, 200);
    QSignalSpy selection(tunnel.get(), &MerovoMavlinkLink::deviceSelectionRequired);

    tunnel->startProvisioning();
    QVERIFY(TestWait::forSignals(selection));
    QCOMPARE(selection.first().first().toJsonArray(), _cloud->mavlinkTerminal(kTowerA).devices);
    // No deadline while the operator chooses.
    QTest::qWait(400);
    QCOMPARE(tunnel->state(), TunnelState::AwaitingDeviceSelection);

    tunnel->selectDevice(QStringLiteral("/dev/ttyS9"));
    QCOMPARE(tunnel->state(), TunnelState::Error);
    QCOMPARE(tunnel->errorMessage(), QStringLiteral("Selected MAVLink device is not available"));
    QVERIFY(!tunnel->selectedDeviceExists(QStringLiteral("/dev/ttyUSB1")));

    // A new attempt starts over and offers the list again.
    tunnel->startProvisioning();
    QVERIFY(tunnel->errorMessage().isEmpty());
    QVERIFY(TestWait::forSignals(selection, 2));
    tunnel->selectDevice(QStringLiteral("/dev/ttyUSB1"));
    QTRY_COMPARE(tunnel->state(), TunnelState::Connected);
    QCOMPARE(_cloud->mavlinkTerminal(kTowerA).openedDevices, QStringList{QStringLiteral("/dev/ttyUSB1")});
}

void MerovoMavlinkLinkTest::silentTerminalAsksTheCloud_data()
{
    QTest::addColumn<bool>("noDevices");
    QTest::addColumn<bool>("open");
    QTest::addColumn<TunnelState>("state");
    QTest::addColumn<QString>("error");

    QTest::newRow("no devices, tunnel already open") << true << true << TunnelState::Connected << QString();
    QTest::newRow("no devices, no tunnel") << true << false << TunnelState::Error
                                           << QStringLiteral("No MAVLink devices are available");
    QTest::newRow("no created event, open") << false << true << TunnelState::Connected << QString();
    QTest::newRow("no created event, closed") << false << false << TunnelState::Error
                                              << QStringLiteral("MAVLink tunnel was not created");
}

void MerovoMavlinkLinkTest::silentTerminalAsksTheCloud()
{
    QFETCH(bool, noDevices);
    QFETCH(bool, open);
    QFETCH(TunnelState, state);
    QFETCH(QString, error);

    QVERIFY(_relay(kTowerA));
    LoopbackCloud::MavlinkTerminal &terminal = _cloud->mavlinkTerminal(kTowerA);
    if (noDevices) {
        terminal.devices = QJsonArray();
        terminal.open = open;
    } else {
        terminal.announcesCreated = false;
        terminal.opensTunnel = open;
    }
    auto tunnel = _tunnel(kTowerA, 300);
    QList<TunnelState> states;
    connect(tunnel.get(), &MerovoMavlinkLink::stateChanged, this, [&] { states.append(tunnel->state()); });

    tunnel->startProvisioning();
    QTRY_COMPARE(tunnel->state(), state);
    QCOMPARE(tunnel->errorMessage(), error);
    QVERIFY(states.contains(TunnelState::CheckingTunnel));
    QCOMPARE(states.contains(TunnelState::WaitingForTunnel), !noDevices);
    QCOMPARE(_cloud->requestCount(QStringLiteral("mavlink/tower/tower-a")), 1);
    QCOMPARE(bool(configurationNamed(QStringLiteral("Merovo-tower-a"))), open);
}

void MerovoMavlinkLinkTest::tunnelUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("name") << "relay.example.com:14550" << true << "relay.example.com" << 14550;
    QTest::newRow("IPv4, spaces around") << "  10.1.2.3:9000 " << true << "10.1.2.3" << 9000;
    QTest::newRow("IPv6 in brackets") << "[fe80::1]:14551" << true << "fe80::1" << 14551;
    QTest::newRow("highest port") << "host:65535" << true << "host" << 65535;
    QTest::newRow("empty host") << ":14550" << false << QString() << 0;
    QTest::newRow("empty brackets") << "[]:14550" << false << QString() << 0;
    QTest::newRow("empty port") << "host:" << false << QString() << 0;
    QTest::newRow("port 0") << "host:0" << false << QString() << 0;
    QTest::newRow("port 65536") << "host:65536" << false << QString() << 0;
    QTest::newRow("beyond 32 bits") << "host:4294967297" << false << QString() << 0;
    QTest::newRow("letters in port") << "host:14a50" << false << QString() << 0;
    QTest::newRow("signed port") << "host:+14550" << false << QString() << 0;
    QTest::newRow("no colon") << "host14550" << false << QString() << 0;
    QTest::newRow("empty") << "" << false << QString() << 0;
}

void MerovoMavlinkLinkTest::tunnelUrls()
{
    QFETCH(QString, url);
    QFETCH(bool, valid);
    QFETCH(QString, host);
    QFETCH(int, port);

    QString parsedHost;
    quint16 parsedPort = 0;
    QCOMPARE(MerovoMavlinkLink::parseMavlinkUrl(url, &parsedHost, &parsedPort), valid);
    QCOMPARE(parsedHost, host);
    QCOMPARE(int(parsedPort), port);

    // The terminal naming such an address: an invalid one ends the attempt, no link is made.
    if (!valid && !url.isEmpty()) {
        _cloud->mavlinkTerminal(kTowerA).url = url;
        auto tunnel = _tunnel(kTowerA);
        tunnel->startProvisioning();
        QTRY_COMPARE(tunnel->state(), TunnelState::Error);
        QCOMPARE(tunnel->errorMessage(), QStringLiteral("MAVLink tunnel URL was invalid"));
        QCOMPARE(tunnelConfigurationCount(), 0);
    }
}

void MerovoMavlinkLinkTest::otherTowersAndUnexpectedEventsChangeNothing()
{
    QVERIFY(_relay(kTowerA));
    _cloud->mavlinkTerminal(kTowerA).announcesCreated = false;
    auto tunnel = _tunnel(kTowerA);
    tunnel->startProvisioning();
    QTRY_COMPARE(tunnel->state(), TunnelState::WaitingForTunnel);
    QSignalSpy states(tunnel.get(), &MerovoMavlinkLink::stateChanged);

    const QJsonObject connection{{"mavlink_url", _cloud->mavlinkUrl(kTowerA)}};
    // Another tower's tunnel, a device list nobody asked for, a close nobody asked for.
    _cloud->sendEvent(QStringLiteral("towers:mavlink_created"),
                      QJsonObject{{"tower_id", kTowerB}, {"mavlinkConnection", connection}});
    _cloud->sendEvent(QStringLiteral("tower:show_mavlink_devices"),
                      QJsonObject{{"tower_id", kTowerA}, {"devices", QJsonArray()}});
    _cloud->sendEvent(QStringLiteral("towers:mavlink_closed"), QJsonObject{{"tower_id", kTowerA}});
    // The first argument that names this tower is the answer, wherever it stands.
    const QJsonArray created{QStringLiteral("towers:mavlink_created"),
                             QJsonObject{{"tower_id", kTowerB}, {"mavlinkConnection", connection}}, 5,
                             QJsonObject{{"tower_id", kTowerA}, {"mavlinkConnection", connection}}};
    _cloud->sendText(QStringLiteral("42") + QString::fromUtf8(QJsonDocument(created).toJson(QJsonDocument::Compact)));
    QTRY_COMPARE(tunnel->state(), TunnelState::Connected);
    QCOMPARE(states.count(), 1);
    QCOMPARE(tunnelConfigurationCount(), 1);

    // A close the tunnel did not ask for leaves the link up.
    _cloud->sendEvent(QStringLiteral("towers:mavlink_closed"), QJsonObject{{"tower_id", kTowerA}});
    _cloud->sendText(QStringLiteral("2order"));
    QVERIFY(_cloud->waitForFrame(QStringLiteral("3order")));
    QCOMPARE(tunnel->state(), TunnelState::Connected);
    QVERIFY(configurationNamed(QStringLiteral("Merovo-tower-a")));
}

void MerovoMavlinkLinkTest::communicationLossIsMirrored()
{
    SimulatedVehicle *relay = _relay(kTowerA);
    QVERIFY(relay);
    auto tunnel = _tunnel(kTowerA);
    tunnel->startProvisioning();
    Vehicle *vehicle = _vehicleOn(kTowerA);
    QVERIFY(vehicle);
    // Answered first: a vehicle that never answered goes when it falls silent.
    QTRY_VERIFY(vehicle->vehicleLinkManager()->hasAnswered());
    QSignalSpy loss(tunnel.get(), &MerovoMavlinkLink::communicationLostChanged);

    // The vehicle's own rule decides: silence for long enough is loss, a heartbeat ends it.
    auto silence = [relay](bool silent) {
        relay->setAnswering(!silent);
        relay->setHeartbeatsEnabled(!silent);
    };
    silence(true);
    QTRY_VERIFY(tunnel->communicationLost());
    silence(false);
    QTRY_VERIFY(!tunnel->communicationLost());
    silence(true);
    QTRY_VERIFY(tunnel->communicationLost());
    QCOMPARE(loss.count(), 3);

    // Taking the link away clears it at once.
    tunnel->setCanOperate(false);
    QCOMPARE(tunnel->state(), TunnelState::Idle);
    QVERIFY(!tunnel->communicationLost());
    QCOMPARE(tunnelConfigurationCount(), 0);
    QCOMPARE(_cloud->mavlinkTerminal(kTowerA).closeRequests, 0);
}

void MerovoMavlinkLinkTest::twoTerminalsInARow()
{
    QVERIFY(_relay(kTowerA, 1));
    QVERIFY(_relay(kTowerB, 2));

    auto first = _tunnel(kTowerA);
    first->startProvisioning();
    Vehicle *firstVehicle = _vehicleOn(kTowerA);
    QVERIFY(firstVehicle);
    QCOMPARE(firstVehicle->id(), 1);

    // Switching terminals drops the first tunnel locally: its link goes before the next one comes.
    first->resetLocally();
    first.reset();
    QCOMPARE(tunnelConfigurationCount(), 0);

    auto second = _tunnel(kTowerB);
    second->startProvisioning();
    Vehicle *secondVehicle = _vehicleOn(kTowerB);
    QVERIFY(secondVehicle);
    QCOMPARE(secondVehicle->id(), 2);
    QCOMPARE(tunnelConfigurationCount(), 1);
    QCOMPARE(_cloud->mavlinkTerminal(kTowerA).closeRequests, 0);
    QTRY_VERIFY(!MultiVehicleManager::instance()->getVehicleById(1));

    // Deleting the tunnel takes its link along.
    second.reset();
    QCOMPARE(tunnelConfigurationCount(), 0);
}

void MerovoMavlinkLinkTest::refusedStarts_data()
{
    QTest::addColumn<bool>("canOperate");
    QTest::addColumn<bool>("withApi");
    QTest::addColumn<QString>("mongoId");
    QTest::addColumn<int>("stepTimeoutMs");
    QTest::addColumn<QString>("error");

    QTest::newRow("no operate permission") << false << true << "mongo-a" << 1000 << QString();
    QTest::newRow("no API client") << true << false << "mongo-a" << 1000 << "Merovo clients are unavailable";
    QTest::newRow("no record id") << true << true << QString() << 1000 << "Tower identifiers are required";
    QTest::newRow("zero deadline") << true << true << "mongo-a" << 0 << "MAVLink step timeout must be positive";
}

void MerovoMavlinkLinkTest::refusedStarts()
{
    QFETCH(bool, canOperate);
    QFETCH(bool, withApi);
    QFETCH(QString, mongoId);
    QFETCH(int, stepTimeoutMs);
    QFETCH(QString, error);

    MerovoMavlinkLink tunnel(withApi ? _api.get() : nullptr, _socket.get(), MerovoIdentifier<MerovoMongoIdTag>(mongoId),
                             MerovoIdentifier<MerovoTowerIdTag>(kTowerA), nullptr, stepTimeoutMs);
    tunnel.setCanOperate(canOperate);
    QSignalSpy states(&tunnel, &MerovoMavlinkLink::stateChanged);
    tunnel.startProvisioning();
    QCOMPARE(tunnel.state(), error.isEmpty() ? TunnelState::Idle : TunnelState::Error);
    QCOMPARE(states.count(), error.isEmpty() ? 0 : 1);
    QCOMPARE(tunnel.errorMessage(), error);
    QCOMPARE(_cloud->requestCount(QStringLiteral("towers/mongo-a/mavlink-port")), 0);

    // While a step runs, a second start changes nothing either.
    if (error.isEmpty()) {
        tunnel.setCanOperate(true);
        tunnel.startProvisioning();
        QCOMPARE(tunnel.state(), TunnelState::ReservingPort);
        tunnel.startProvisioning();
        QCOMPARE(states.count(), 1);
    }
}

QTEST_GUILESS_MAIN(MerovoMavlinkLinkTest)
#include "MerovoMavlinkLinkTest.moc"
