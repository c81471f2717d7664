#include "LinkManager.h"
#include "TCPConfiguration.h"
#include "TCPLink.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int kTcpWaitMs = 15000;

// A TCP link made through the link manager, with what it reports.
struct TcpConnection
{
    SharedLinkConfigurationPtr config;
    SharedLinkInterfacePtr link;
    QByteArray received;
    std::unique_ptr<QSignalSpy> connected;
    std::unique_ptr<QSignalSpy> disconnected;
    std::unique_ptr<QSignalSpy> errors;
    std::unique_ptr<QSignalSpy> sent;
};

std::unique_ptr<TcpConnection> connectTcp(const SharedLinkConfigurationPtr &config)
{
    auto connection = std::make_unique<TcpConnection>();
    connection->config = config;
    if (!LinkManager::instance()->createConnectedLink(config)) {
        return connection;
    }
    connection->link = config->link();
    LinkInterface *link = connection->link.get();
    if (!link) {
        return connection;
    }
    TcpConnection *raw = connection.get();
    QObject::connect(link, &LinkInterface::bytesReceived, link,
                     [raw](LinkInterface *, const QByteArray &data) { raw->received += data; });
    connection->connected = std::make_unique<QSignalSpy>(link, &LinkInterface::connected);
    connection->disconnected = std::make_unique<QSignalSpy>(link, &LinkInterface::disconnected);
    connection->errors = std::make_unique<QSignalSpy>(link, &LinkInterface::communicationError);
    connection->sent = std::make_unique<QSignalSpy>(link, &LinkInterface::bytesSent);
    return connection;
}

SharedLinkConfigurationPtr addConfiguration(const QString &host, quint16 port)
{
    auto *config = new TCPConfiguration(QStringLiteral("Sim"));
    config->setHost(host);
    config->setPort(port);
    return LinkManager::instance()->addConfiguration(config);
}

// A port on which nothing listens: taken from the system, then given back.
quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// A link made without the link manager, to see what its destruction does.
class StandaloneTCPLink : public TCPLink
{
public:
    using TCPLink::TCPLink;
    using TCPLink::_connect;
};

} // namespace

class TCPLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void configuration();
    void exchangesBytes();
    void failedConnection_data();
    void failedConnection();
    void serverClosingAndRestarting();
    void disconnectWhileConnecting();
    void destroyingConnectedLink();
};

void TCPLinkTest::cleanup()
{
    LinkManager *manager = LinkManager::instance();
    manager->disconnectAll();
    QTRY_VERIFY(manager->links().isEmpty());
    for (const SharedLinkConfigurationPtr &config : manager->linkConfigurations()) {
        manager->removeConfiguration(config.get());
    }
}

void TCPLinkTest::configuration()
{
    TCPConfiguration config(QStringLiteral("Companion"));
    QCOMPARE(config.host(), QString());
    QCOMPARE(config.port(), quint16(5760));
    QCOMPARE(config.type(), LinkConfiguration::TypeTcp);
    QCOMPARE(config.settingsURL(), QStringLiteral("TcpSettings.qml"));

    QSignalSpy hostSpy(&config, &TCPConfiguration::hostChanged);
    config.setHost(QStringLiteral("  10.0.0.2 "));
    QCOMPARE(config.host(), QStringLiteral("10.0.0.2"));
    config.setHost(QStringLiteral("10.0.0.2  "));
    QCOMPARE(hostSpy.count(), 1);

    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("links.ini")), QSettings::IniFormat);
    config.setPort(14550);
    config.saveSettings(settings, QStringLiteral("Link0"));
    TCPConfiguration loaded(QStringLiteral("Loaded"));
    loaded.loadSettings(settings, QStringLiteral("Link0"));
    QCOMPARE(loaded.host(), QStringLiteral("10.0.0.2"));
    QCOMPARE(loaded.port(), quint16(14550));

    // A group with a host but no port keeps the current port; a bad port is refused.
    settings.setValue(QStringLiteral("Link1/host"), QStringLiteral("sim.local"));
    settings.setValue(QStringLiteral("Link2/port"), 70000);
    TCPConfiguration partial(QStringLiteral("Partial"));
    partial.setPort(6000);
    partial.loadSettings(settings, QStringLiteral("Link1"));
    QCOMPARE(partial.host(), QStringLiteral("sim.local"));
    QCOMPARE(partial.port(), quint16(6000));
    partial.loadSettings(settings, QStringLiteral("Link2"));
    QCOMPARE(partial.port(), quint16(6000));

    std::unique_ptr<LinkConfiguration> copy(LinkConfiguration::duplicateSettings(&partial));
    auto *tcpCopy = qobject_cast<TCPConfiguration *>(copy.get());
    QVERIFY(tcpCopy);
    QCOMPARE(tcpCopy->host(), QStringLiteral("sim.local"));
    QCOMPARE(tcpCopy->port(), quint16(6000));
}

void TCPLinkTest::exchangesBytes()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto connection = connectTcp(addConfiguration(QStringLiteral("127.0.0.1"), server.serverPort()));
    QVERIFY(connection->link);

    QTRY_COMPARE(connection->connected->count(), 1);
    QVERIFY(connection->link->isConnected());
    QVERIFY(connection->link->isSecureConnection()); // the peer is on this host
    QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(kTcpWaitMs));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    QVERIFY(peer);

    const QByteArray toVehicle("\xFD\x01\x02\x03 to the vehicle", 19);
    connection->link->writeBytesThreadSafe(toVehicle.constData(), int(toVehicle.size()));
    QByteArray atPeer;
    QTRY_VERIFY((atPeer += peer->readAll()).size() >= toVehicle.size());
    QCOMPARE(atPeer, toVehicle);
    QTRY_COMPARE(connection->sent->count(), 1);
    QCOMPARE(connection->sent->at(0).at(1).toByteArray(), toVehicle);

    const QByteArray fromVehicle(4096, 'v');
    peer->write(fromVehicle);
    QTRY_COMPARE(connection->received, fromVehicle);

    connection->link->disconnect();
    QTRY_COMPARE(connection->disconnected->count(), 1);
    QVERIFY(!connection->link->isConnected());
    QTRY_VERIFY(!connection->config->link());
    QVERIFY(!connection->link->mavlinkChannelIsSet());

    // Writing on a link that is down is reported and sends nothing.
    const int sentBefore = int(connection->sent->count());
    connection->link->writeBytesThreadSafe("x", 1);
    QTRY_COMPARE(connection->errors->count(), 1);
    QVERIFY(connection->errors->at(0).at(1).toString().endsWith(QStringLiteral("Socket is not connected")));
    QCOMPARE(connection->sent->count(), sentBefore);
    QCOMPARE(connection->disconnected->count(), 1);
}

void TCPLinkTest::failedConnection_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("error");

    QTest::newRow("refused") << QStringLiteral("127.0.0.1") << QString();
    QTest::newRow("empty host") << QString() << QStringLiteral("Connection Failed: Host address is empty");
}

void TCPLinkTest::failedConnection()
{
    QFETCH(QString, host);
    QFETCH(QString, error);

    const quint16 port = closedPort();
    QVERIFY(port != 0);
    auto connection = connectTcp(addConfiguration(host, port));
    QVERIFY(connection->link);

    QTRY_COMPARE(connection->disconnected->count(), 1);
    QCOMPARE(connection->errors->count(), 1);
    QCOMPARE(connection->errors->at(0).at(0).toString(), QStringLiteral("TCP Link Error"));
    const QString text = connection->errors->at(0).at(1).toString();
    QVERIFY2(text.startsWith(QStringLiteral("Link Sim: (Host: %1 Port: %2) ").arg(host).arg(port)), qPrintable(text));
    if (!error.isEmpty()) {
        QVERIFY2(text.endsWith(error), qPrintable(text));
    }
    QCOMPARE(connection->connected->count(), 0);

    // The link manager let the link go and took its channel back; nothing more arrives.
    QTRY_VERIFY(!connection->config->link());
    QVERIFY(!connection->link->mavlinkChannelIsSet());
    QVERIFY(!LinkManager::instance()->containsLink(connection->link.get()));
    QCOMPARE(connection->errors->count(), 1);
    QCOMPARE(connection->disconnected->count(), 1);
}

void TCPLinkTest::serverClosingAndRestarting()
{
    auto server = std::make_unique<QTcpServer>();
    QVERIFY(server->listen(QHostAddress::LocalHost, 0));
    const quint16 port = server->serverPort();
    const SharedLinkConfigurationPtr config = addConfiguration(QStringLiteral("127.0.0.1"), port);

    auto first = connectTcp(config);
    QVERIFY(first->link);
    QTRY_COMPARE(first->connected->count(), 1);
    QVERIFY(server->hasPendingConnections() || server->waitForNewConnection(kTcpWaitMs));
    std::unique_ptr<QTcpSocket> peer(server->nextPendingConnection());
    QVERIFY(peer);
    peer->setParent(nullptr);

    // The server goes away: the link ends once, whatever the socket reports on the way.
    peer->close();
    server.reset();
    QTRY_COMPARE(first->disconnected->count(), 1);
    QVERIFY(first->errors->count() <= 1);
    QTRY_VERIFY(!config->link());

    server = std::make_unique<QTcpServer>();
    if (!server->listen(QHostAddress::LocalHost, port)) {
        QSKIP("The port was taken by someone else in the meantime");
    }
    auto second = connectTcp(config);
    QVERIFY(second->link);
    QTRY_COMPARE(second->connected->count(), 1);
    QVERIFY(second->link->isConnected());
    QCOMPARE(first->disconnected->count(), 1);
}

void TCPLinkTest::disconnectWhileConnecting()
{
    // A non-routable address keeps the attempt pending; disconnect must end it at once.
    auto connection = connectTcp(addConfiguration(QStringLiteral("10.255.255.1"), 5760));
    QVERIFY(connection->link);
    connection->link->disconnect();
    QTRY_COMPARE(connection->disconnected->count(), 1);
    QTRY_VERIFY(!connection->config->link());
    QCOMPARE(connection->connected->count(), 0);
}

void TCPLinkTest::destroyingConnectedLink()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto *config = new TCPConfiguration(QStringLiteral("Standalone"));
    config->setHost(QStringLiteral("127.0.0.1"));
    config->setPort(server.serverPort());
    const SharedLinkConfigurationPtr shared(config);

    auto link = std::make_unique<StandaloneTCPLink>(shared);
    QSignalSpy connectedSpy(link.get(), &LinkInterface::connected);
    QSignalSpy disconnectedSpy(link.get(), &LinkInterface::disconnected);
    QVERIFY(link->_connect());
    QTRY_COMPARE(connectedSpy.count(), 1);
    QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(kTcpWaitMs));
    QTcpSocket *peer = server.nextPendingConnection();
    QVERIFY(peer);
    QSignalSpy peerClosedSpy(peer, &QTcpSocket::disconnected);

    link.reset();
    QCOMPARE(disconnectedSpy.count(), 1);
    QTRY_COMPARE(peerClosedSpy.count(), 1);
}

QTEST_GUILESS_MAIN(TCPLinkTest)
#include "TCPLinkTest.moc"
