#include "RecordedAppMessages.h"
#include "FreeUdpPort.h"
#include "AppMessages.h"
#include "AutoConnectSettings.h"
#include "CredentialStore.h"
#include "Fact.h"
#include "FlyViewSettings.h"
#include "LinkManager.h"
#include "LogReplayConfiguration.h"
#include "MavlinkSettings.h"
#include "LogReplayLink.h"
#include "QmlObjectListModel.h"
#include "SerialConfiguration.h"
#include "SettingsManager.h"
#include "TCPConfiguration.h"
#include "TestEnvironment.h"
#include "UDPConfiguration.h"
#include "UDPLink.h"
#include "UDPWorker.h"
#include "UdpIODevice.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QStringListModel>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// The link registry: channels, the life of a link, the saved configuration list and the
// auto-connect pass. Links are real TCP and UDP links on loopback.
class LinkManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void channelAllocation();
    void tcpLinkLifecycle();
    void failedConnectReleasesChannel();
    void saveAndLoad();
    void removeConfigurationRewritesList();
    void malformedEntriesAreSkipped();
    void negativeCountLoadsNothing();
    void suspendedPassDoesNothing();
    void reconnectBackoff();
    void userDisconnectOfAutomaticLinks();
    void autoConnectUdpLink();
    void newUdpLinkTakesNoTakenPort();
    void takenAutomaticPortToldOnce();
    void nmeaOverUdpFromTheNetwork();
    void forwardingLink();
    void logReplayStaysRegistered();
    void shutdownDisconnectsAll();

private:
    // Empties the registry between tests without touching the settings file.
    void _clearRegistry();
    SharedLinkConfigurationPtr _tcpConfiguration(const QString &name, quint16 port);
    static int _liveLinksNamed(const QString &name);
    // The live automatic UDP link, once it is bound; empty when it does not bind.
    SharedLinkInterfacePtr _boundAutomaticUdpLink();

    LinkManager *_manager = nullptr;
};

void LinkManagerTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("LinkManagerTest"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    CredentialStore::instance()->setKeychainEnabled(false);
    // These tests keep their secrets in the file, as a user who agreed to it.
    CredentialStore::instance()->setFileConsent(CredentialStore::FileAllowed);
    SettingsManager::instance()->init();

    _manager = LinkManager::instance();
    _manager->init();
    QVERIFY(_manager->initialized());
    // The tests run the passes themselves.
    _manager->_autoConnectTimer->stop();
}

void LinkManagerTest::init()
{
    QSettings().remove(QStringLiteral("LinkConfigurations"));
}

void LinkManagerTest::cleanup()
{
    _clearRegistry();
    QCOMPARE(_manager->_mavlinkChannelsUsedMask, 1u);
}

void LinkManagerTest::_clearRegistry()
{
    _manager->disconnectAll();
    QTRY_VERIFY(_manager->links().isEmpty());
    _manager->_qmlLinkConfigurations->clear();
    _manager->_linkConfigurations.clear();
}

SharedLinkConfigurationPtr LinkManagerTest::_tcpConfiguration(const QString &name, quint16 port)
{
    auto *config = new TCPConfiguration(name);
    config->setHost(QStringLiteral("127.0.0.1"));
    config->setPort(port);
    return _manager->addConfiguration(config);
}

int LinkManagerTest::_liveLinksNamed(const QString &name)
{
    int count = 0;
    for (const SharedLinkInterfacePtr &link : LinkManager::instance()->links()) {
        if (link->linkConfiguration() && link->linkConfiguration()->name() == name) {
            count++;
        }
    }
    return count;
}

void LinkManagerTest::channelAllocation()
{
    // Channel 0 is never handed out: 1 to 15, then none.
    QList<int> channels;
    for (int i = 0; i < 15; i++) {
        channels << _manager->allocateMavlinkChannel();
    }
    QList<int> expected;
    for (int i = 1; i <= 15; i++) {
        expected << i;
    }
    QCOMPARE(channels, expected);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("allocateMavlinkChannel: all channels reserved!"));
    QCOMPARE(_manager->allocateMavlinkChannel(), LinkManager::invalidMavlinkChannel());

    // Freeing "no channel" changes nothing; freed channels come back lowest first.
    _manager->freeMavlinkChannel(LinkManager::invalidMavlinkChannel());
    QCOMPARE(_manager->_mavlinkChannelsUsedMask, 0xffffu);
    _manager->freeMavlinkChannel(9);
    _manager->freeMavlinkChannel(4);
    QCOMPARE(int(_manager->allocateMavlinkChannel()), 4);
    QCOMPARE(int(_manager->allocateMavlinkChannel()), 9);

    for (int channel : std::as_const(channels)) {
        _manager->freeMavlinkChannel(uint8_t(channel));
    }
}

void LinkManagerTest::tcpLinkLifecycle()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const SharedLinkConfigurationPtr config = _tcpConfiguration(QStringLiteral("tcp"), server.serverPort());
    QSignalSpy linksChanged(_manager, &LinkManager::connectedLinksChanged);

    // The QML entry connects registered configurations only.
    TCPConfiguration unregistered(QStringLiteral("stray"));
    _manager->createConnectedLink(static_cast<const LinkConfiguration *>(&unregistered));
    QVERIFY(_manager->links().isEmpty());

    _manager->createConnectedLink(static_cast<const LinkConfiguration *>(config.get()));
    QVERIFY(config->connectRequested());
    SharedLinkInterfacePtr link = config->link();
    QVERIFY(link);
    QVERIFY(_manager->containsLink(link.get()));
    QCOMPARE(_manager->sharedLinkInterfacePointerForLink(link.get()), link);
    QVERIFY(link->mavlinkChannel() >= 1 && link->mavlinkChannel() <= 15);
    QVERIFY(linksChanged.count() >= 1);

    QVERIFY(server.waitForNewConnection(30000));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    QTRY_VERIFY(link->isConnected());

    // The user disconnects: the flag is set and the link is dropped once it is down.
    LinkInterface *raw = link.get();
    QSignalSpy disconnected(raw, &LinkInterface::disconnected);
    _manager->disconnectLink(raw);
    QVERIFY(config->userDisconnected());
    QTRY_VERIFY(!_manager->containsLink(raw));
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!config->link());
    QVERIFY(!_manager->sharedLinkInterfacePointerForLink(raw));
    QCOMPARE(_manager->_mavlinkChannelsUsedMask, 1u);

    // Only the local pointer is left: the link goes with it; the configuration stays.
    QPointer<LinkInterface> watch = raw;
    link.reset();
    QTRY_VERIFY(watch.isNull());
    QCOMPARE(_manager->linkConfigurations().size(), 1);

    // Connecting again clears the user's disconnect; the peer closing drops the link too.
    QVERIFY(_manager->createConnectedLink(config));
    QVERIFY(!config->userDisconnected());
    QVERIFY(server.waitForNewConnection(30000));
    peer.reset(server.nextPendingConnection());
    link = config->link();
    QTRY_VERIFY(link->isConnected());
    peer->close();
    QTRY_VERIFY(!_manager->containsLink(link.get()));
    QVERIFY(!config->link());
    QCOMPARE(_manager->_mavlinkChannelsUsedMask, 1u);
}

void LinkManagerTest::failedConnectReleasesChannel()
{
    quint16 closedPort = 0;
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        closedPort = server.serverPort();
    }
    const SharedLinkConfigurationPtr config = _tcpConfiguration(QStringLiteral("refused"), closedPort);

    int disconnectedCount = 0;
    if (_manager->createConnectedLink(config)) {
        // Connecting goes on in the worker; the refusal ends the link.
        const SharedLinkInterfacePtr link = config->link();
        QVERIFY(link);
        connect(link.get(), &LinkInterface::disconnected, this, [&disconnectedCount] { disconnectedCount++; });
        QTRY_VERIFY(!_manager->containsLink(link.get()));
        QCOMPARE(disconnectedCount, 1);
        // A write queued on the worker comes back as an error after anything it still had.
        QSignalSpy errors(link.get(), &LinkInterface::communicationError);
        link->writeBytesThreadSafe("x", 1);
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(disconnectedCount, 1);
    }

    QVERIFY(!config->link());
    QCOMPARE(_manager->_mavlinkChannelsUsedMask, 1u);
    QCOMPARE(_manager->linkConfigurations().size(), 1);
}

void LinkManagerTest::saveAndLoad()
{
    auto *udp = new UDPConfiguration(QStringLiteral("udp"));
    udp->setLocalPort(14600);
    udp->addHost(QStringLiteral("10.0.0.9:14555"));
    (void) _manager->addConfiguration(udp);
    const QStringList udpHosts = udp->hostList();
    QCOMPARE(udpHosts.size(), 1);

    auto *dynamic = new UDPConfiguration(QStringLiteral("dynamic"));
    dynamic->setDynamic(true);
    (void) _manager->addConfiguration(dynamic);

    const SharedLinkConfigurationPtr tcp = _tcpConfiguration(QStringLiteral("tcp"), 5761);
    tcp->setAutoConnect(true);
    tcp->setHighLatency(true);
    tcp->setVideoSource({ { "type", "udp-h264" }, { "address", "0.0.0.0:5600" } });

    auto *replay = new LogReplayConfiguration(QStringLiteral("replay"));
    replay->setFilename(QStringLiteral("/tmp/flight 3.tlog"));
    (void) _manager->addConfiguration(replay);

    _manager->saveLinkConfigurationList();

    {
        QSettings settings;
        QCOMPARE(settings.value("LinkConfigurations/count").toInt(), 3);
        QCOMPARE(settings.value("LinkConfigurations/Link0/name").toString(), QStringLiteral("udp"));
        QCOMPARE(settings.value("LinkConfigurations/Link1/name").toString(), QStringLiteral("tcp"));
        QCOMPARE(settings.value("LinkConfigurations/Link1/type").toInt(), 2);
        QCOMPARE(settings.value("LinkConfigurations/Link1/auto").toBool(), true);
        QCOMPARE(settings.value("LinkConfigurations/Link1/high_latency").toBool(), true);
        QCOMPARE(settings.value("LinkConfigurations/Link2/type").toInt(), 4);
        QVERIFY(!settings.contains("LinkConfigurations/Link3/name"));
    }

    // A new run: the list comes back from the file alone.
    _clearRegistry();
    QSignalSpy linksChanged(_manager, &LinkManager::connectedLinksChanged);
    _manager->loadLinkConfigurationList();
    QCOMPARE(linksChanged.count(), 1);

    const QList<SharedLinkConfigurationPtr> loaded = _manager->linkConfigurations();
    QCOMPARE(loaded.size(), 3);
    QCOMPARE(_manager->linkConfigurationsModel()->count(), 3);

    auto *loadedUdp = qobject_cast<UDPConfiguration *>(loaded.at(0).get());
    QVERIFY(loadedUdp);
    QCOMPARE(loadedUdp->name(), QStringLiteral("udp"));
    QCOMPARE(loadedUdp->localPort(), quint16(14600));
    QCOMPARE(loadedUdp->hostList(), udpHosts);

    auto *loadedTcp = qobject_cast<TCPConfiguration *>(loaded.at(1).get());
    QVERIFY(loadedTcp);
    QCOMPARE(loadedTcp->port(), quint16(5761));
    QVERIFY(loadedTcp->isAutoConnect());
    QVERIFY(loadedTcp->isHighLatency());
    QVERIFY(!loadedTcp->isDynamic());
    QCOMPARE(loadedTcp->videoSource().value("address").toString(), QStringLiteral("0.0.0.0:5600"));

    auto *loadedReplay = qobject_cast<LogReplayConfiguration *>(loaded.at(2).get());
    QVERIFY(loadedReplay);
    QCOMPARE(loadedReplay->filename(), QStringLiteral("/tmp/flight 3.tlog"));
    QVERIFY(loadedReplay->videoSource().isEmpty());
}

void LinkManagerTest::removeConfigurationRewritesList()
{
    const SharedLinkConfigurationPtr first = _tcpConfiguration(QStringLiteral("first"), 5760);
    const SharedLinkConfigurationPtr second = _tcpConfiguration(QStringLiteral("second"), 5761);
    _manager->saveLinkConfigurationList();

    _manager->removeConfiguration(first.get());
    QCOMPARE(_manager->linkConfigurations().size(), 1);
    QCOMPARE(_manager->linkConfigurationsModel()->count(), 1);

    QSettings settings;
    QCOMPARE(settings.value("LinkConfigurations/count").toInt(), 1);
    QCOMPARE(settings.value("LinkConfigurations/Link0/name").toString(), QStringLiteral("second"));
    QVERIFY(settings.childGroups().contains("LinkConfigurations"));
    settings.beginGroup("LinkConfigurations");
    QVERIFY(!settings.childGroups().contains("Link1"));
    settings.endGroup();

    // Unknown and null configurations are refused with a warning.
    TCPConfiguration stray(QStringLiteral("stray"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("called with unknown config"));
    _manager->removeConfiguration(&stray);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Internal error"));
    _manager->removeConfiguration(nullptr);
    QCOMPARE(_manager->linkConfigurations().size(), 1);
}

void LinkManagerTest::malformedEntriesAreSkipped()
{
    {
        QSettings settings;
        settings.beginGroup("LinkConfigurations");
        settings.setValue("count", 8);
        settings.setValue("Link0/name", "no type");
        settings.setValue("Link1/type", 5);
        settings.setValue("Link1/name", "type five");
        settings.setValue("Link2/type", -1);
        settings.setValue("Link2/name", "negative");
        settings.setValue("Link3/type", 2);
        settings.setValue("Link4/type", 2);
        settings.setValue("Link4/name", "");
        settings.setValue("Link5/type", "garbage");
        settings.setValue("Link5/name", "garbage type");
        settings.setValue("Link6/type", 2);
        settings.setValue("Link6/name", "ok");
        settings.setValue("Link6/auto", "not a bool");
        settings.setValue("Link6/port", "not a number");
        settings.setValue("Link6/video_source", "not a map");
        // Link7 is missing altogether.
        settings.endGroup();
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Link0.*has no type\\."));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Link1.*an invalid type:"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Link3.*has no name\\."));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Link4.*has an empty name\\."));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Link7.*has no type\\."));
    _manager->loadLinkConfigurationList();

    QStringList names;
    for (const SharedLinkConfigurationPtr &config : _manager->linkConfigurations()) {
        names << config->name();
    }
    // A type that does not convert reads as 0, a serial configuration.
    QCOMPARE(names, QStringList({ "garbage type", "ok" }));
    QCOMPARE(_manager->linkConfigurations().at(0)->type(), LinkConfiguration::TypeSerial);
    QVERIFY(_manager->linkConfigurations().at(1)->videoSource().isEmpty());
}

void LinkManagerTest::negativeCountLoadsNothing()
{
    QSettings().setValue("LinkConfigurations/count", -3);
    QSignalSpy linksChanged(_manager, &LinkManager::connectedLinksChanged);
    _manager->loadLinkConfigurationList();
    QVERIFY(_manager->linkConfigurations().isEmpty());
    QCOMPARE(linksChanged.count(), 1);
}

void LinkManagerTest::suspendedPassDoesNothing()
{
    AutoConnectSettings *settings = SettingsManager::instance()->autoConnectSettings();
    settings->udpListenPort()->setRawValue(freeUdpPort());

    _manager->suspendConnections(QStringLiteral("Connect not allowed during Flight Data replay."));
    QVERIFY(_manager->connectionsSuspended());
    _manager->_updateAutoConnectLinks();
    QVERIFY(_manager->links().isEmpty());
    QVERIFY(_manager->linkConfigurations().isEmpty());

    // Connections the user asks for are not refused while suspended.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QVERIFY(_manager->createConnectedLink(_tcpConfiguration(QStringLiteral("user"), server.serverPort())));

    _manager->allowConnections();
    _manager->_updateAutoConnectLinks();
    QCOMPARE(_liveLinksNamed(QStringLiteral("UDP Link (AutoConnect)")), 1);
}

void LinkManagerTest::reconnectBackoff()
{
    // Nothing listens on the port: every attempt fails.
    quint16 closedPort = 0;
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        closedPort = server.serverPort();
    }
    const SharedLinkConfigurationPtr saved = _tcpConfiguration(QStringLiteral("saved"), closedPort);
    saved->setAutoConnect(true);
    const SharedLinkConfigurationPtr manual = _tcpConfiguration(QStringLiteral("manual"), closedPort);
    SettingsManager::instance()->autoConnectSettings()->autoConnectUDP()->setRawValue(false);

    _manager->startAutoConnectedLinks();
    QVERIFY(saved->connectRequested());
    QVERIFY(!manual->connectRequested());
    QTRY_VERIFY(!saved->link());

    // The first pass retries at once and sets the next attempt 1 s out; a pass before
    // then leaves the configuration alone.
    _manager->_updateAutoConnectLinks();
    QCOMPARE(saved->reconnectAttempts(), 1);
    QVERIFY(saved->nextReconnectAttempt().remainingTime() <= 1000);
    if (!saved->nextReconnectAttempt().hasExpired()) {
        _manager->_updateAutoConnectLinks();
        QCOMPARE(saved->reconnectAttempts(), 1);
    }

    // Later gaps, by the attempts made before: 2 s, 4 s, then 5 s at most.
    struct Step { int before; int after; qint64 longer; qint64 atMost; };
    for (const Step &step : { Step{ 1, 2, 1000, 2000 }, Step{ 2, 3, 2000, 4000 }, Step{ 3, 4, 4000, 5000 },
                              Step{ 20, 17, 4000, 5000 } }) {
        QTRY_VERIFY(!saved->link());
        saved->_reconnectAttempts = step.before;
        saved->_nextReconnectAttempt = QDeadlineTimer(Qt::CoarseTimer);
        _manager->_updateAutoConnectLinks();
        QCOMPARE(saved->reconnectAttempts(), step.after);
        const qint64 remaining = saved->nextReconnectAttempt().remainingTime();
        QVERIFY2(remaining > step.longer && remaining <= step.atMost, qPrintable(QString::number(remaining)));
    }
    QTRY_VERIFY(!saved->link());

    QVERIFY(!manual->link());
    QCOMPARE(manual->reconnectAttempts(), 0);

    // The user's disconnect stops reconnection; the user's connect resets the back-off.
    _manager->disconnectLinkConfiguration(saved.get());
    QVERIFY(saved->userDisconnected());
    saved->_nextReconnectAttempt = QDeadlineTimer(Qt::CoarseTimer);
    _manager->_updateAutoConnectLinks();
    QCOMPARE(saved->reconnectAttempts(), 17);
    _manager->createConnectedLink(static_cast<const LinkConfiguration *>(saved.get()));
    QVERIFY(!saved->userDisconnected());
    QCOMPARE(saved->reconnectAttempts(), 0);

    SettingsManager::instance()->autoConnectSettings()->autoConnectUDP()->setRawValue(true);
}

void LinkManagerTest::userDisconnectOfAutomaticLinks()
{
    // An automatic serial port is remembered, so the pass leaves it alone while plugged in.
    SerialConfiguration serial(QStringLiteral("Board on ttyTEST0 (AutoConnect)"));
    serial.setPortName(QStringLiteral("/dev/ttyTEST0"));
    serial.setDynamic(true);
    serial.setAutoConnect(true);
    _manager->disconnectLinkConfiguration(&serial);
    QVERIFY(serial.userDisconnected());
    QVERIFY(_manager->_userDisconnectedPorts.contains(QStringLiteral("/dev/ttyTEST0")));

    // A board-kind setting change forgets every such port.
    AutoConnectSettings *settings = SettingsManager::instance()->autoConnectSettings();
    settings->autoConnectSiKRadio()->setRawValue(!settings->autoConnectSiKRadio()->rawValue().toBool());
    QVERIFY(_manager->_userDisconnectedPorts.isEmpty());
    settings->autoConnectSiKRadio()->setRawValue(!settings->autoConnectSiKRadio()->rawValue().toBool());

    // A saved configuration only carries the flag.
    UDPConfiguration saved(QStringLiteral("UDP Link (AutoConnect)"));
    saved.setAutoConnect(true);
    _manager->disconnectLinkConfiguration(&saved);
    QVERIFY(saved.userDisconnected());
    QVERIFY(!_manager->_udpAutoConnectDisabledByUser);
    QVERIFY(_manager->_userDisconnectedPorts.isEmpty());
}

void LinkManagerTest::autoConnectUdpLink()
{
    AutoConnectSettings *settings = SettingsManager::instance()->autoConnectSettings();
    const quint16 port = freeUdpPort();
    QVERIFY(port != 0);
    settings->udpListenPort()->setRawValue(port);
    const QString name = QStringLiteral("UDP Link (AutoConnect)");

    _manager->_updateAutoConnectLinks();
    _manager->_updateAutoConnectLinks();
    QCOMPARE(_liveLinksNamed(name), 1);

    SharedLinkInterfacePtr link;
    for (const SharedLinkInterfacePtr &candidate : _manager->links()) {
        if (candidate->linkConfiguration()->name() == name) {
            link = candidate;
        }
    }
    auto *config = qobject_cast<UDPConfiguration *>(link->linkConfiguration().get());
    QVERIFY(config);
    QVERIFY(config->isDynamic());
    QVERIFY(config->isAutoConnect());
    QCOMPARE(config->localPort(), port);

    // Never saved.
    _manager->saveLinkConfigurationList();
    QCOMPARE(QSettings().value("LinkConfigurations/count").toInt(), 0);

    // The user's disconnect keeps it away until the setting changes.
    _manager->disconnectLink(link.get());
    QVERIFY(_manager->_udpAutoConnectDisabledByUser);
    QTRY_VERIFY(!_manager->containsLink(link.get()));
    link.reset();
    _manager->_updateAutoConnectLinks();
    QCOMPARE(_liveLinksNamed(name), 0);

    settings->autoConnectUDP()->setRawValue(false);
    settings->autoConnectUDP()->setRawValue(true);
    QVERIFY(!_manager->_udpAutoConnectDisabledByUser);
    _manager->_updateAutoConnectLinks();
    QCOMPARE(_liveLinksNamed(name), 1);

    // Leave the flag set so later passes of other tests do not bring it back.
    for (const SharedLinkInterfacePtr &candidate : _manager->links()) {
        _manager->disconnectLink(candidate.get());
    }
}

SharedLinkInterfacePtr LinkManagerTest::_boundAutomaticUdpLink()
{
    SharedLinkInterfacePtr link = _manager->_liveUdpLinkNamed(QStringLiteral("UDP Link (AutoConnect)"));
    if (!link || !TestWait::until([&link] { return link->isConnected(); })) {
        return {};
    }
    return link;
}

void LinkManagerTest::newUdpLinkTakesNoTakenPort()
{
    AutoConnectSettings *settings = SettingsManager::instance()->autoConnectSettings();
    const quint16 port = freeUdpPort();
    QVERIFY(port != 0 && port < 0xFFF0);
    settings->udpListenPort()->setRawValue(port);
    _manager->_udpAutoConnectDisabledByUser = false;
    _manager->_updateAutoConnectLinks();
    QVERIFY(_boundAutomaticUdpLink());
    // The next port is another program's, when nothing else has it already.
    QUdpSocket other;
    const bool otherBound = other.bind(QHostAddress::AnyIPv4, port + 1, QAbstractSocket::ShareAddress);

    std::unique_ptr<LinkConfiguration> created(_manager->createConfiguration(LinkConfiguration::TypeUdp, QStringLiteral("New")));
    auto *config = qobject_cast<UDPConfiguration *>(created.get());
    QVERIFY(config);
    const quint16 proposed = config->localPort();
    QVERIFY2(proposed > port && !(otherBound && proposed == port + 1), qPrintable(QString::number(proposed)));
    QVERIFY(UDPWorker::portAvailable(proposed));

    // The editor says why a taken port cannot be kept.
    QCOMPARE(_manager->udpPortProblem(config, port),
             QStringLiteral("UDP port %1 is already used by the automatic UDP link.").arg(port));
    if (otherBound) {
        QCOMPARE(_manager->udpPortProblem(config, port + 1),
                 QStringLiteral("UDP port %1 is already in use by another program.").arg(port + 1));
    }
    QCOMPARE(_manager->udpPortProblem(config, proposed), QString());
    QCOMPARE(_manager->udpPortProblem(config, 0), QString());

    // A saved link on the automatic link's port is refused with a reason, not bound twice.
    RecordedAppMessages messages;
    auto *saved = new UDPConfiguration(QStringLiteral("Saved on the same port"));
    saved->setLocalPort(port);
    const SharedLinkConfigurationPtr shared = _manager->addConfiguration(saved);
    QVERIFY(!_manager->createConnectedLink(shared));
    QVERIFY(!shared->link());
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.messages.first().contains(QStringLiteral("the automatic UDP link")));
    // Saved to connect by itself, it is retried quietly while the port stays taken.
    shared->setAutoConnect(true);
    QCOMPARE(saved->localPort(), port);
    shared->_setConnectRequested(true);
    for (int pass = 0; pass < 3; pass++) {
        shared->_nextReconnectAttempt = QDeadlineTimer();
        _manager->_updateAutoConnectLinks();
    }
    QVERIFY(shared->_reconnectAttempts >= 3);
    QVERIFY(!shared->link());
    QCOMPARE(messages.messages.size(), 1);
    // Its own live link never stands in its way when it is edited.
    const SharedLinkInterfacePtr automatic = _manager->_liveUdpLinkNamed(QStringLiteral("UDP Link (AutoConnect)"));
    QCOMPARE(_manager->udpPortProblem(automatic->linkConfiguration().get(), port), QString());

    _manager->_udpAutoConnectDisabledByUser = true;
}

void LinkManagerTest::takenAutomaticPortToldOnce()
{
    // Another program holds the usual port, and lets others share it.
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
    AutoConnectSettings *settings = SettingsManager::instance()->autoConnectSettings();
    settings->udpListenPort()->setRawValue(holder.localPort());
    const QString name = QStringLiteral("UDP Link (AutoConnect)");

    RecordedAppMessages messages;
    _manager->_udpAutoConnectDisabledByUser = false;
    for (int pass = 0; pass < 3; pass++) {
        _manager->_updateAutoConnectLinks();
        QTRY_COMPARE(_liveLinksNamed(name), 0);
        QTRY_COMPARE(messages.messages.size(), 1);
    }
    QCoreApplication::processEvents();
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.messages.first().contains(QString::number(holder.localPort())));

    // The holder keeps its traffic.
    QUdpSocket vehicle;
    QVERIFY(vehicle.writeDatagram(QByteArray("heartbeat"), QHostAddress::LocalHost, holder.localPort()) > 0);
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.receiveDatagram().data(), QByteArray("heartbeat"));

    // Freed, the port is bound on the next pass; taken again later, it is told again.
    const quint16 port = holder.localPort();
    holder.close();
    _manager->_updateAutoConnectLinks();
    SharedLinkInterfacePtr link = _boundAutomaticUdpLink();
    QVERIFY(link);
    QTRY_VERIFY(!_manager->_takenUdpPortsReported.contains(port));
    _manager->disconnectLink(link.get());
    QTRY_VERIFY(!_manager->containsLink(link.get()));
    link.reset();
    QVERIFY(holder.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::ShareAddress));
    _manager->_udpAutoConnectDisabledByUser = false;
    _manager->_updateAutoConnectLinks();
    QTRY_COMPARE(messages.messages.size(), 2);

    _manager->_udpAutoConnectDisabledByUser = true;
}

void LinkManagerTest::nmeaOverUdpFromTheNetwork()
{
    AutoConnectSettings *settings = SettingsManager::instance()->autoConnectSettings();
    const quint16 port = freeUdpPort();
    QVERIFY(port != 0);
    settings->nmeaUdpPort()->setRawValue(port);
    settings->autoConnectNmeaPort()->setRawValue(QStringLiteral("UDP Port"));

    // This computer only by default; the setting lets every sender in, and back out.
    _manager->_updateAutoConnectLinks();
    QCOMPARE(_manager->_nmeaUdpDevice->localPort(), port);
    QVERIFY(_manager->_nmeaUdpDevice->allowedSender().isNull());
    settings->nmeaUdpAllowRemote()->setRawValue(true);
    _manager->_updateAutoConnectLinks();
    QCOMPARE(_manager->_nmeaUdpDevice->allowedSender(), QHostAddress(QHostAddress::Any));
    settings->nmeaUdpAllowRemote()->setRawValue(false);
    _manager->_updateAutoConnectLinks();
    QVERIFY(_manager->_nmeaUdpDevice->allowedSender().isNull());

    settings->autoConnectNmeaPort()->setRawValue(QStringLiteral("Disabled"));
    _manager->_updateAutoConnectLinks();
}

void LinkManagerTest::forwardingLink()
{
    QUdpSocket target;
    QVERIFY(target.bind(QHostAddress::LocalHost, 0));
    MavlinkSettings *settings = SettingsManager::instance()->mavlinkSettings();
    settings->forwardMavlinkHostName()->setRawValue(QStringLiteral("127.0.0.1:%1").arg(target.localPort()));
    settings->forwardMavlink()->setRawValue(true);
    settings->forwardMavlinkAPMSupportHostName()->setRawValue(QStringLiteral("127.0.0.1:%1").arg(target.localPort()));

    QVERIFY(!_manager->mavlinkForwardingLink());
    _manager->_updateAutoConnectLinks();
    const SharedLinkInterfacePtr link = _manager->mavlinkForwardingLink();
    QVERIFY(link);
    QVERIFY(link->linkConfiguration()->isForwardingLink());
    QVERIFY(link->linkConfiguration()->isDynamic());
    QVERIFY(!link->linkConfiguration()->isAutoConnect());
    _manager->_updateAutoConnectLinks();
    QCOMPARE(_liveLinksNamed(QStringLiteral("MAVLink Forwarding Link")), 1);
    settings->forwardMavlink()->setRawValue(false);

    // Support links are made on request only, one per request; the first one is used.
    QSignalSpy enabled(_manager, &LinkManager::mavlinkSupportForwardingEnabledChanged);
    _manager->createMavlinkForwardingSupportLink();
    const SharedLinkInterfacePtr support = _manager->mavlinkForwardingSupportLink();
    _manager->createMavlinkForwardingSupportLink();
    QVERIFY(support);
    QCOMPARE(enabled.count(), 2);
    QVERIFY(_manager->mavlinkSupportForwardingEnabled());
    QCOMPARE(_liveLinksNamed(QStringLiteral("MAVLink Support Forwarding Link")), 2);
    QCOMPARE(_manager->mavlinkForwardingSupportLink(), support);
}

void LinkManagerTest::logReplayStaysRegistered()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logFile = dir.filePath(QStringLiteral("flight 3.tlog"));
    QVERIFY(QFile::copy(TestEnvironment::nodeModulesDir() + QStringLiteral("/node-mavlink/examples/vtol.tlog"), logFile));

    Fact *showBar = SettingsManager::instance()->flyViewSettings()->showLogReplayStatusBar();
    showBar->setRawValue(false);
    QSignalSpy replaySpy(_manager, &LinkManager::logReplayLinkChanged);
    LogReplayLink *link = _manager->startLogReplay(logFile);
    QVERIFY(link);
    // Published for the footer's controls, which it brings up.
    QCOMPARE(_manager->logReplayLink(), link);
    QCOMPARE(replaySpy.count(), 1);
    QCOMPARE(showBar->rawValue().toBool(), true);
    QCOMPARE(link->logFile(), logFile);
    QCOMPARE(_manager->linkConfigurations().size(), 1);
    const SharedLinkConfigurationPtr config = _manager->linkConfigurations().first();
    QCOMPARE(config->name(), QStringLiteral("flight 3.tlog"));
    QCOMPARE(qobject_cast<LogReplayConfiguration *>(config.get())->filename(), logFile);
    QVERIFY(!config->isDynamic());

    _manager->disconnectLink(link);
    QTRY_VERIFY(_manager->links().isEmpty());
    QVERIFY(!_manager->logReplayLink());
    QCOMPARE(replaySpy.count(), 2);
    QCOMPARE(_manager->linkConfigurations().size(), 1);
    _manager->saveLinkConfigurationList();
    QCOMPARE(QSettings().value("LinkConfigurations/Link0/type").toInt(), int(LinkConfiguration::TypeLogReplay));
}

void LinkManagerTest::shutdownDisconnectsAll()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QVERIFY(_manager->createConnectedLink(_tcpConfiguration(QStringLiteral("a"), server.serverPort())));
    QVERIFY(_manager->createConnectedLink(_tcpConfiguration(QStringLiteral("b"), server.serverPort())));

    QStringListModel noVehicles;
    _manager->setShutdownVehicleModel(&noVehicles);
    _manager->shutdown();
    QVERIFY(_manager->connectionsSuspended());
    QTRY_VERIFY(_manager->links().isEmpty());
    _manager->setShutdownVehicleModel(nullptr);
    _manager->allowConnections();
}

QTEST_GUILESS_MAIN(LinkManagerTest)
#include "LinkManagerTest.moc"
