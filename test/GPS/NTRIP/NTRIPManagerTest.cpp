#include "NTRIPTestVehicles.h"
#include "LoopbackCaster.h"
#include "NTRIPManager.h"
#include "NTRIPSettings.h"
#include "RTCMUdpInput.h"
#include "RtcmTestFrames.h"

#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>

using namespace std::chrono_literals;
using NTRIPTestVehicles::rtcmPayloads;
using Status = NTRIPManager::ConnectionStatus;

// The NTRIP client from the settings to two simulated vehicles on the real link manager:
// connecting, errors, back-off, changes applied in place, and the RTCM UDP input.
class NTRIPManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void framesReachBothVehicles();
    void emptyHostIsError();
    void debounceGivesOneConnection();
    void authFailureIsFatal();
    void backOffGrows();
    void changesInPlaceAndReconnect();
    void udpInputAllowedSender();
    void cleanupTestCase();

private:
    static NTRIPSettings *settings() { return SettingsManager::instance()->ntripSettings(); }
    NTRIPManager *manager() { return NTRIPManager::instance(); }
    void connectTo(const QString &mountpoint = QStringLiteral("LOOP1"));

    NTRIPTestVehicles::Pair _vehicles;
    LoopbackCaster _caster;
    const QList<QByteArray> _frames = {RtcmTestFrames::frame(1005, 19), RtcmTestFrames::frame(1077, 400),
                                       RtcmTestFrames::frame(1230, 1000)};
};

void NTRIPManagerTest::initTestCase()
{
    QVERIFY(_vehicles.connect());
    manager()->setTimings(NTRIPTestVehicles::fastTimings(20ms, 600ms));
    manager()->init();
    QVERIFY(manager()->rtcmMavlink());
    QCOMPARE(manager()->rtcmMavlink()->objectName(), QStringLiteral("RTCMMavlink"));
    QCOMPARE(manager()->rtcmMavlink()->parent(), QCoreApplication::instance());
    QCOMPARE(manager()->connectionStatus(), Status::Disconnected);

    _caster.setMountpoints({QStringLiteral("LOOP1"), QStringLiteral("LOOP2")});
    _caster.setFrames(_frames);
    QVERIFY(_caster.listen());
}

void NTRIPManagerTest::init()
{
    settings()->ntripServerConnectEnabled()->setRawValue(false);
    QTRY_COMPARE(manager()->connectionStatus(), Status::Disconnected);
    _caster.setCredentials({}, {});
    _caster.setAnswer(LoopbackCaster::Answer::Stream);
    settings()->ntripServerHostAddress()->setRawValue(QStringLiteral("127.0.0.1"));
    settings()->ntripServerPort()->setRawValue(_caster.port());
    settings()->ntripUsername()->setRawValue(QString());
    settings()->ntripWhitelist()->setRawValue(QString());
    settings()->ntripUdpForwardEnabled()->setRawValue(false);
    QTRY_VERIFY(!manager()->settingChangePending());
    _vehicles.clearReceived();
}

void NTRIPManagerTest::connectTo(const QString &mountpoint)
{
    settings()->ntripMountpoint()->setRawValue(mountpoint);
    settings()->ntripServerConnectEnabled()->setRawValue(true);
    QTRY_COMPARE(manager()->connectionStatus(), Status::Connected);
}

void NTRIPManagerTest::framesReachBothVehicles()
{
    connectTo();
    QCOMPARE(manager()->casterStatus(), NTRIPManager::CasterConnected);
    const QByteArray all = _frames.at(0) + _frames.at(1) + _frames.at(2);
    QTRY_COMPARE(rtcmPayloads(_vehicles.first->sim), all);
    QTRY_COMPARE(rtcmPayloads(_vehicles.second->sim), all);
    // 25 + 406 + 1006 bytes: 1, 3 and 4 + 2 messages per vehicle.
    QCOMPARE(_vehicles.first->sim.receivedCount(MAVLINK_MSG_ID_GPS_RTCM_DATA), 10);
    QCOMPARE(manager()->rtcmMavlink()->totalBytesSent() >= all.size(), true);
    QTRY_COMPARE(manager()->connectionStats()->messagesReceived(), 3u);
    QVERIFY(_caster.requests().last().startsWith("GET /LOOP1 HTTP/1.1\r\n"));
}

void NTRIPManagerTest::emptyHostIsError()
{
    settings()->ntripServerHostAddress()->setRawValue(QString());
    settings()->ntripServerConnectEnabled()->setRawValue(true);
    QTRY_COMPARE(manager()->connectionStatus(), Status::Error);
    QCOMPARE(manager()->statusMessage(), QStringLiteral("No host address"));
    settings()->ntripServerHostAddress()->setRawValue(QStringLiteral("127.0.0.1"));
    QTRY_COMPARE(manager()->connectionStatus(), Status::Connected);
}

void NTRIPManagerTest::debounceGivesOneConnection()
{
    const int before = _caster.connections();
    settings()->ntripServerHostAddress()->setRawValue(QStringLiteral("127.0.0.9"));
    settings()->ntripMountpoint()->setRawValue(QStringLiteral("LOOP1"));
    settings()->ntripServerConnectEnabled()->setRawValue(true);
    settings()->ntripServerHostAddress()->setRawValue(QStringLiteral("127.0.0.1"));
    QTRY_COMPARE(manager()->connectionStatus(), Status::Connected);
    QTRY_VERIFY(!manager()->settingChangePending());
    // Nothing is left to start a second connection; a short wait shows none is on its way.
    QTest::qWait(100);
    QCOMPARE(_caster.connections(), before + 1);
    QCOMPARE(manager()->connectionStatus(), Status::Connected);
}

void NTRIPManagerTest::authFailureIsFatal()
{
    _caster.setCredentials(QStringLiteral("user"), QStringLiteral("secret"));
    settings()->ntripUsername()->setRawValue(QStringLiteral("user"));
    settings()->ntripMountpoint()->setRawValue(QStringLiteral("LOOP1"));
    settings()->ntripServerConnectEnabled()->setRawValue(true);
    QTRY_COMPARE(manager()->connectionStatus(), Status::Error);
    QCOMPARE(manager()->statusMessage(), QStringLiteral("Authentication failed (401): check username and password"));
    const int connections = _caster.connections();
    // Ten times the reconnect back-off: no retry after a refused login.
    QTest::qWait(200);
    QCOMPARE(_caster.connections(), connections);
    QCOMPARE(manager()->connectionStatus(), Status::Error);
    // The plain-HTTP credentials were flagged, never shown.
    QVERIFY(!manager()->statusMessage().contains(QStringLiteral("secret")));
}

void NTRIPManagerTest::backOffGrows()
{
    LoopbackCaster gone;
    QVERIFY(gone.listen());
    const quint16 port = gone.port();
    gone.close();
    settings()->ntripServerPort()->setRawValue(port);
    QList<int> intervals;
    QStringList messages;
    // The delay waited is known once the next attempt starts.
    Status previous = manager()->connectionStatus();
    const QMetaObject::Connection watch = connect(manager(), &NTRIPManager::connectionStatusChanged, this, [&] {
        const Status now = manager()->connectionStatus();
        if (now == Status::Reconnecting) {
            messages << manager()->statusMessage();
        } else if (now == Status::Connecting && previous == Status::Reconnecting) {
            intervals << manager()->reconnectInterval();
        }
        previous = now;
    });
    settings()->ntripMountpoint()->setRawValue(QStringLiteral("LOOP1"));
    settings()->ntripServerConnectEnabled()->setRawValue(true);
    QTRY_VERIFY(intervals.size() >= 7);
    disconnect(watch);
    QCOMPARE(intervals.mid(0, 7), (QList<int>{20, 40, 80, 160, 320, 600, 600}));
    QVERIFY2(messages.first().startsWith(QStringLiteral("Reconnecting in 0s: ")), qPrintable(messages.first()));

    // The caster comes back: connected, and the sequence starts over.
    settings()->ntripServerPort()->setRawValue(_caster.port());
    QTRY_COMPARE(manager()->connectionStatus(), Status::Connected);
    intervals.clear();
    previous = manager()->connectionStatus();
    const QMetaObject::Connection again = connect(manager(), &NTRIPManager::connectionStatusChanged, this, [&] {
        const Status now = manager()->connectionStatus();
        if (now == Status::Connecting && previous == Status::Reconnecting) {
            intervals << manager()->reconnectInterval();
        }
        previous = now;
    });
    const quint16 casterPort = _caster.port();
    _caster.close();
    QTRY_VERIFY(!intervals.isEmpty());
    disconnect(again);
    const bool listening = _caster.listen(casterPort);
    QCOMPARE(intervals.first(), 20);
    QVERIFY(listening);
}

void NTRIPManagerTest::changesInPlaceAndReconnect()
{
    connectTo();
    const int connections = _caster.connections();

    // The filter reaches the live parser without a reconnect.
    settings()->ntripWhitelist()->setRawValue(QStringLiteral("1005"));
    QTRY_VERIFY(!manager()->settingChangePending());
    _vehicles.first->sim.clearReceived();
    _caster.sendToClients(_frames.at(1) + _frames.at(0));
    QTRY_COMPARE(rtcmPayloads(_vehicles.first->sim), _frames.at(0));

    // So does the UDP forwarding target.
    QUdpSocket target;
    QVERIFY(target.bind(QHostAddress::LocalHost, 0));
    settings()->ntripUdpTargetAddress()->setRawValue(QStringLiteral("127.0.0.1"));
    settings()->ntripUdpTargetPort()->setRawValue(target.localPort());
    settings()->ntripUdpForwardEnabled()->setRawValue(true);
    QTRY_VERIFY(!manager()->settingChangePending());
    _caster.sendToClients(_frames.at(0));
    QTRY_VERIFY(target.hasPendingDatagrams());
    QCOMPARE(target.receiveDatagram().data(), _frames.at(0));
    QCOMPARE(_caster.connections(), connections);
    QCOMPARE(manager()->connectionStatus(), Status::Connected);

    // A new mountpoint is a new connection.
    manager()->selectMountpoint(QStringLiteral("LOOP2"));
    QCOMPARE(settings()->ntripMountpoint()->rawValue().toString(), QStringLiteral("LOOP2"));
    QTRY_COMPARE(_caster.connections(), connections + 1);
    QTRY_COMPARE(manager()->connectionStatus(), Status::Connected);
    QVERIFY(_caster.requests().last().startsWith("GET /LOOP2 HTTP/1.1\r\n"));
}

void NTRIPManagerTest::udpInputAllowedSender()
{
    RTCMUdpInput *input = manager()->rtcmUdpInput();
    QVERIFY(input);
    QUdpSocket probe;
    QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
    const quint16 port = probe.localPort();
    probe.close();
    settings()->rtcmUdpInputPort()->setRawValue(port);
    settings()->rtcmUdpInputSender()->setRawValue(QStringLiteral("127.0.0.2"));
    settings()->rtcmUdpValidate()->setRawValue(true);
    settings()->rtcmUdpInputEnabled()->setRawValue(true);
    QTRY_VERIFY(input->isRunning());
    QCOMPARE(input->port(), port);

    const QByteArray allowed = RtcmTestFrames::frame(1005, 30, 'a');
    QVERIFY(NTRIPTestVehicles::sendFrom("127.0.0.1", port, RtcmTestFrames::frame(1005, 30, 'r')));
    QVERIFY(NTRIPTestVehicles::sendFrom("127.0.0.2", port, allowed));
    QTRY_COMPARE(rtcmPayloads(_vehicles.first->sim), allowed);
    QTRY_COMPARE(rtcmPayloads(_vehicles.second->sim), allowed);
    QCOMPARE(input->droppedSenderDatagrams(), 1u);
    settings()->rtcmUdpInputEnabled()->setRawValue(false);
    QTRY_VERIFY(!input->isRunning());
}

void NTRIPManagerTest::cleanupTestCase()
{
    settings()->ntripServerConnectEnabled()->setRawValue(false);
    QTRY_COMPARE(manager()->connectionStatus(), Status::Disconnected);
    _vehicles = {};
}

ZVR_VEHICLE_TEST_MAIN(NTRIPManagerTest)
#include "NTRIPManagerTest.moc"
