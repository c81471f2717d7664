#include "LoopbackCloud.h"
#include "MerovoSocketClient.h"
#include "TestWait.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkCookie>
#include <QtNetwork/QNetworkCookieJar>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using SocketState = MerovoSocketClient::State;

namespace {

// Reads the delay of each scheduled reconnect at the moment its record is logged.
MerovoSocketClient *s_observed = nullptr;
QList<int> s_delays;
QtMessageHandler s_previousHandler = nullptr;

void recordReconnects(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (s_observed && message.contains(QLatin1String("socket.reconnectScheduled"))) {
        s_delays.append(s_observed->reconnectDelayMs());
    }
    if (type != QtDebugMsg && s_previousHandler) {
        s_previousHandler(type, context, message);
    }
}

MerovoSocketClient::Timings fastSocketTimings()
{
    MerovoSocketClient::Timings timings;
    timings.reconnectBaseMs = 40;
    timings.reconnectMaxMs = 640;
    timings.stableConnectionMs = 150;
    return timings;
}

} // namespace

class MerovoSocketClientTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readyJoinsRoomsAndDeliversSubscribedEvents();
    void refusedConfigurations_data();
    void refusedConfigurations();
    void reconnectBacksOffAndResets();
    void engineDeadlineIsIntervalPlusTimeout();
    void openPacketDeadline();
    void payloadLimitBothWays();
    void acknowledgements();
    void connectErrorText();
    void invalidOpenPackets_data();
    void invalidOpenPackets();

private:
    bool _connect(MerovoSocketClient &client);
    std::unique_ptr<LoopbackCloud> _cloud;
};

void MerovoSocketClientTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
}

void MerovoSocketClientTest::cleanup()
{
    s_observed = nullptr;
    _cloud.reset();
}

bool MerovoSocketClientTest::_connect(MerovoSocketClient &client)
{
    client.connectToServer();
    return TestWait::until([&client] { return client.state() == SocketState::Connected; });
}

void MerovoSocketClientTest::readyJoinsRoomsAndDeliversSubscribedEvents()
{
    QNetworkAccessManager manager;
    manager.cookieJar()->setCookiesFromUrl({QNetworkCookie("merovo_session", "c00kie")}, QUrl("http://127.0.0.1/"));
    MerovoSocketClient client(_cloud->websocketUrl(), QStringLiteral("org-1"));
    client.setNetworkAccessManager(&manager);
    QVERIFY(client.subscribe(QStringLiteral("towers:new")));
    QVERIFY(!client.subscribe(QString()));
    QSignalSpy events(&client, &MerovoSocketClient::eventReceived);
    QSignalSpy pings(&client, &MerovoSocketClient::applicationPingAcknowledged);
    QVERIFY(_connect(client));

    QCOMPARE(_cloud->handshakes().at(0).rawHeader("Cookie"), QByteArray("merovo_session=c00kie"));
    QVERIFY(_cloud->waitForFrame(QStringLiteral(R"(420["ping"])")));
    QCOMPARE(_cloud->receivedFrames().mid(0, 4),
             (QStringList{"40", R"(42["join",{"room":"organization_org-1"}])", R"(42["join",{"room":"towers:auth"}])",
                          R"(420["ping"])"}));
    QVERIFY(TestWait::forSignals(pings));

    // Not subscribed: dropped. Subscribed while connected: delivered from now on.
    _cloud->sendEvent(QStringLiteral("towers:updated"), QJsonObject{{"tower_id", "a"}});
    // Frames are handled in order: once the pong is back, the event above has been dropped.
    _cloud->sendText(QStringLiteral("2order"));
    QVERIFY(_cloud->waitForFrame(QStringLiteral("3order")));
    client.subscribe(QStringLiteral("towers:updated"));
    _cloud->sendText(QStringLiteral(R"(42["towers:new"])"));
    _cloud->sendEvent(QStringLiteral("towers:updated"), QJsonObject{{"tower_id", "b"}});
    QTRY_COMPARE(events.count(), 2);
    QCOMPARE(events.at(0).at(0).toString(), QStringLiteral("towers:new"));
    QCOMPARE(events.at(0).at(1).toJsonArray(), QJsonArray());
    QCOMPARE(events.at(1).at(1).toJsonArray(), (QJsonArray{QJsonObject{{"tower_id", "b"}}}));

    // A server ping is answered with the same text.
    _cloud->sendText(QStringLiteral("2probe"));
    QVERIFY(_cloud->waitForFrame(QStringLiteral("3probe")));

    client.disconnectFromServer();
    QTRY_COMPARE(client.state(), SocketState::Disconnected);
    // No reconnect follows a disconnect that was asked for.
    QTest::qWait(100);
    QCOMPARE(_cloud->socketConnectionCount(), 1);
}

void MerovoSocketClientTest::refusedConfigurations_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("organization");
    QTest::newRow("https scheme") << QUrl("https://127.0.0.1:9/socket.io/") << "org";
    QTest::newRow("no organization") << QUrl("ws://127.0.0.1:9/socket.io/") << QString();
}

void MerovoSocketClientTest::refusedConfigurations()
{
    QFETCH(QUrl, url);
    QFETCH(QString, organization);
    MerovoSocketClient client(url, organization);
    client.connectToServer();
    QCOMPARE(client.state(), SocketState::Error);
    QCOMPARE(client.errorType(), MerovoSocketClient::ErrorType::InvalidConfiguration);
    QCOMPARE(client.errorMessage(), QStringLiteral("Invalid websocket URL or organization id"));
}

void MerovoSocketClientTest::reconnectBacksOffAndResets()
{
    QVERIFY(MerovoSocketClient::Timings().reconnectBaseMs == 250 && MerovoSocketClient::Timings().reconnectMaxMs == 4000);
    QLoggingCategory::setFilterRules(QStringLiteral("Merovo.debug=true"));
    s_previousHandler = qInstallMessageHandler(recordReconnects);
    s_delays.clear();

    // The server accepts and drops every socket: each loss waits twice as long, up to the cap.
    _cloud->socketScript().sendOpen = false;
    connect(_cloud.get(), &LoopbackCloud::clientConnected, _cloud.get(), [this] { _cloud->closeClients(); });
    MerovoSocketClient client(_cloud->websocketUrl(), QStringLiteral("org-1"));
    client.setTimings(fastSocketTimings());
    s_observed = &client;
    client.connectToServer();
    QTRY_VERIFY(s_delays.size() >= 6);
    QCOMPARE(s_delays.mid(0, 6), (QList<int>{40, 80, 160, 320, 640, 640}));

    // A connection that stays ready for the stable time starts the schedule over.
    disconnect(_cloud.get(), &LoopbackCloud::clientConnected, nullptr, nullptr);
    _cloud->socketScript().sendOpen = true;
    QTRY_COMPARE(client.state(), SocketState::Connected);
    QTRY_COMPARE(client.reconnectAttempts(), 0);
    s_delays.clear();
    _cloud->closeClients();
    QTRY_VERIFY(!s_delays.isEmpty());
    QCOMPARE(s_delays.first(), 40);

    qInstallMessageHandler(s_previousHandler);
    QLoggingCategory::setFilterRules(QString());
}

void MerovoSocketClientTest::engineDeadlineIsIntervalPlusTimeout()
{
    // The server pings every pingInterval and waits pingTimeout for the answer: a link
    // whose pings come every 400 ms is alive with pingInterval 300 and pingTimeout 300.
    _cloud->socketScript().pingInterval = 300;
    _cloud->socketScript().pingTimeout = 300;
    MerovoSocketClient client(_cloud->websocketUrl(), QStringLiteral("org-1"));
    QVERIFY(_connect(client));
    QCOMPARE(client.pingDeadlineMs(), 600);
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(400);
        _cloud->sendPing();
    }
    QCOMPARE(client.state(), SocketState::Connected);
    QCOMPARE(_cloud->socketConnectionCount(), 1);

    // Silence past the deadline drops the socket and a reconnect follows, without an error.
    QTRY_COMPARE_WITH_TIMEOUT(_cloud->socketConnectionCount(), 2, 3000);
    QCOMPARE(client.errorType(), MerovoSocketClient::ErrorType::None);
}

void MerovoSocketClientTest::openPacketDeadline()
{
    _cloud->socketScript().sendOpen = false;
    MerovoSocketClient::Timings timings = fastSocketTimings();
    timings.openDeadlineMs = 150;
    MerovoSocketClient client(_cloud->websocketUrl(), QStringLiteral("org-1"));
    client.setTimings(timings);
    client.connectToServer();
    QTRY_COMPARE_WITH_TIMEOUT(_cloud->socketConnectionCount(), 2, 3000);
    QVERIFY(client.state() == SocketState::Reconnecting || client.state() == SocketState::Connecting);

    _cloud->socketScript().sendOpen = true;
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), SocketState::Connected, 3000);
}

void MerovoSocketClientTest::payloadLimitBothWays()
{
    _cloud->socketScript().maxPayload = 100;
    MerovoSocketClient client(_cloud->websocketUrl(), QStringLiteral("org-1"));
    QVERIFY(_connect(client));
    QCOMPARE(client.maxPayload(), 100);

    const QString big(200, QLatin1Char('x'));
    QVERIFY(!client.emitEvent(QStringLiteral("note"), big));
    QVERIFY(client.emitEvent(QStringLiteral("note"), QStringLiteral("small")));
    QSignalSpy failed(&client, &MerovoSocketClient::acknowledgementFailed);
    client.emitWithAck(QStringLiteral("towers:hw_control"), big, 1000);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(2).value<MerovoSocketClient::AckError>(), MerovoSocketClient::AckError::EncodeError);

    _cloud->sendEvent(QStringLiteral("towers:new"), big);
    QTRY_COMPARE(client.state(), SocketState::Error);
    QCOMPARE(client.errorType(), MerovoSocketClient::ErrorType::ProtocolError);
    QCOMPARE(client.errorMessage(), QStringLiteral("Engine.IO packet exceeds maxPayload"));
    // An error is final: no reconnect.
    QTest::qWait(400);
    QCOMPARE(_cloud->socketConnectionCount(), 1);
}

void MerovoSocketClientTest::acknowledgements()
{
    MerovoSocketClient client(_cloud->websocketUrl(), QStringLiteral("org-1"));
    QSignalSpy failed(&client, &MerovoSocketClient::acknowledgementFailed);
    QSignalSpy acked(&client, &MerovoSocketClient::acknowledgementReceived);

    // Refusals are signalled before the call returns, each with a fresh id.
    const qint64 notConnected = client.emitWithAck(QStringLiteral("towers:hw_control"), QJsonObject(), 1000);
    QCOMPARE(failed.last().at(2).value<MerovoSocketClient::AckError>(), MerovoSocketClient::AckError::NotConnected);
    QVERIFY(_connect(client));
    const qint64 wrongEvent = client.emitWithAck(QStringLiteral("other"), QJsonObject(), 1000);
    QCOMPARE(failed.last().at(2).value<MerovoSocketClient::AckError>(), MerovoSocketClient::AckError::InvalidEvent);
    const qint64 noTimeout = client.emitWithAck(QStringLiteral("towers:hw_control"), QJsonObject(), 0);
    QCOMPARE(failed.last().at(2).value<MerovoSocketClient::AckError>(), MerovoSocketClient::AckError::InvalidTimeout);
    QVERIFY(wrongEvent > notConnected && noTimeout == wrongEvent + 1);
    QCOMPARE(failed.count(), 3);

    const qint64 id = client.emitWithAck(QStringLiteral("towers:hw_control"), QJsonObject{{"radio", "on"}}, 2000);
    const QString sent = QStringLiteral("42%1[\"towers:hw_control\",{\"radio\":\"on\"}]").arg(id);
    QVERIFY(_cloud->waitForFrame(sent));
    _cloud->sendText(QStringLiteral("43%1[{\"ok\":true}]").arg(id));
    QVERIFY(TestWait::forSignals(acked));
    QCOMPARE(acked.at(0).at(0).toLongLong(), id);
    QCOMPARE(acked.at(0).at(1).toString(), QStringLiteral("towers:hw_control"));
    QCOMPARE(acked.at(0).at(2).toJsonValue(), QJsonValue(QJsonArray{QJsonObject{{"ok", true}}}));

    // Late: the time-out reports, the answer after it does not.
    const qint64 late = client.emitWithAck(QStringLiteral("towers:hw_control"), QJsonObject(), 50);
    QTRY_COMPARE(failed.count(), 4);
    QCOMPARE(failed.last().at(2).value<MerovoSocketClient::AckError>(), MerovoSocketClient::AckError::Timeout);
    _cloud->sendText(QStringLiteral("43%1[]").arg(late));
    // Frames are handled in order: once the pong is back, the late answer has been read.
    _cloud->sendText(QStringLiteral("2late"));
    QVERIFY(_cloud->waitForFrame(QStringLiteral("3late")));
    QCOMPARE(acked.count(), 1);

    // Disconnecting fails what is still pending.
    const qint64 pending = client.emitWithAck(QStringLiteral("towers:hw_control"), QJsonObject(), 5000);
    client.disconnectFromServer();
    QCOMPARE(failed.count(), 5);
    QCOMPARE(failed.last().at(0).toLongLong(), pending);
    QCOMPARE(failed.last().at(2).value<MerovoSocketClient::AckError>(), MerovoSocketClient::AckError::ConnectionLost);
    QCOMPARE(failed.last().at(3).toString(), QStringLiteral("Socket disconnected"));
}

void MerovoSocketClientTest::connectErrorText()
{
    _cloud->socketScript().connectError = QStringLiteral("Organization access denied");
    MerovoSocketClient client(_cloud->websocketUrl(), QStringLiteral("org-1"));
    client.connectToServer();
    QTRY_COMPARE(client.state(), SocketState::Error);
    QCOMPARE(client.errorType(), MerovoSocketClient::ErrorType::ConnectError);
    QCOMPARE(client.errorMessage(), QStringLiteral("Organization access denied"));

    // connectToServer leaves Error and starts afresh.
    _cloud->socketScript().connectError.clear();
    QVERIFY(_connect(client));
    QCOMPARE(client.errorType(), MerovoSocketClient::ErrorType::None);
}

void MerovoSocketClientTest::invalidOpenPackets_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("message");
    QTest::newRow("second open") << R"(0{"sid":"b","pingInterval":1,"pingTimeout":1,"maxPayload":1})"
                                 << "Invalid Engine.IO open packet";
    QTest::newRow("binary") << QString() << "Binary websocket frames are unsupported";
}

void MerovoSocketClientTest::invalidOpenPackets()
{
    QFETCH(QString, frame);
    QFETCH(QString, message);
    _cloud->socketScript().maxPayload = 100000000;
    MerovoSocketClient client(_cloud->websocketUrl(), QStringLiteral("org-1"));
    QVERIFY(_connect(client));
    QCOMPARE(client.maxPayload(), MerovoSocketClient::kMaxPayloadLimit);
    if (frame.isEmpty()) {
        _cloud->sendBinary(QByteArray("42[\"a\"]"));
    } else {
        _cloud->sendText(frame);
    }
    QTRY_COMPARE(client.state(), SocketState::Error);
    QCOMPARE(client.errorType(), MerovoSocketClient::ErrorType::ProtocolError);
    QCOMPARE(client.errorMessage(), message);
}

QTEST_GUILESS_MAIN(MerovoSocketClientTest)
#include "MerovoSocketClientTest.moc"
