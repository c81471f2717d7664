#include "RTCMUdpInput.h"
#include "RtcmTestFrames.h"
#include "TestWait.h"
#include "UdpForwarder.h"

#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// RTCM over UDP: the input with and without validation and its sender rule, the forwarder.
class RTCMUdpInputTest : public QObject
{
    Q_OBJECT

private slots:
    void passThroughAndValidation();
    void allowedSender();
    void portAndRestart();
    void forwarder();

private:
    static quint16 freePort()
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        return probe.localPort();
    }
    static void send(const QByteArray &data, quint16 port, const QHostAddress &from = QHostAddress::LocalHost)
    {
        QUdpSocket socket;
        QVERIFY(socket.bind(from, 0));
        QCOMPARE(socket.writeDatagram(data, QHostAddress::LocalHost, port), qint64(data.size()));
    }
};

void RTCMUdpInputTest::passThroughAndValidation()
{
    RTCMUdpInput input(freePort());
    QVERIFY(input.start());
    QSignalSpy received(&input, &RTCMUdpInput::rtcmDataReceived);

    const QByteArray arbitrary(57, 'q');
    send(arbitrary, input.port());
    QVERIFY(TestWait::forSignals(received));
    QCOMPARE(received.takeFirst().at(0).toByteArray(), arbitrary);

    input.setValidate(true);
    const QByteArray good = RtcmTestFrames::frame(1005, 19);
    send(good + RtcmTestFrames::corrupted(RtcmTestFrames::frame(1077, 30)), input.port());
    QVERIFY(TestWait::forSignals(received));
    QCOMPARE(received.takeFirst().at(0).toByteArray(), good);

    const QByteArray split = RtcmTestFrames::frame(1230, 100);
    send(split.left(40), input.port());
    QVERIFY(!received.wait(200));
    send(split.mid(40), input.port());
    QVERIFY(TestWait::forSignals(received));
    QCOMPARE(received.takeFirst().at(0).toByteArray(), split);
}

void RTCMUdpInputTest::allowedSender()
{
    RTCMUdpInput input(freePort());
    QVERIFY(input.start());
    QSignalSpy received(&input, &RTCMUdpInput::rtcmDataReceived);
    input.setAllowedSender(QHostAddress(QStringLiteral("127.0.0.2")));
    send("from one", input.port(), QHostAddress(QStringLiteral("127.0.0.1")));
    send("from two", input.port(), QHostAddress(QStringLiteral("127.0.0.2")));
    QVERIFY(TestWait::forSignals(received));
    QTRY_COMPARE(input.droppedSenderDatagrams(), 1u);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().at(0).toByteArray(), QByteArray("from two"));

    // Unnamed: this computer only.
    input.setAllowedSender(QHostAddress());
    send("from one again", input.port(), QHostAddress(QStringLiteral("127.0.0.1")));
    QVERIFY(TestWait::forSignals(received, 2));
    QCOMPARE(received.last().at(0).toByteArray(), QByteArray("from one again"));
}

void RTCMUdpInputTest::portAndRestart()
{
    const quint16 first = freePort();
    RTCMUdpInput input(first);
    QSignalSpy running(&input, &RTCMUdpInput::runningChanged);
    QSignalSpy portChanged(&input, &RTCMUdpInput::portChanged);
    QVERIFY(input.start());
    QVERIFY(input.start());
    QCOMPARE(running.count(), 3);
    input.setPort(first);
    QCOMPARE(portChanged.count(), 0);

    quint16 second = freePort();
    while (second == first) {
        second = freePort();
    }
    input.setPort(second);
    QCOMPARE(portChanged.count(), 1);
    QVERIFY(input.isRunning());
    QSignalSpy received(&input, &RTCMUdpInput::rtcmDataReceived);
    send("moved", second);
    QVERIFY(TestWait::forSignals(received));

    // A port in use leaves the input stopped.
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0));
    input.setPort(holder.localPort());
    QVERIFY(!input.isRunning());
}

void RTCMUdpInputTest::forwarder()
{
    QUdpSocket target;
    QVERIFY(target.bind(QHostAddress::LocalHost, 0));
    UdpForwarder forwarder;
    forwarder.forward("before configure");
    QVERIFY(!forwarder.configure(QStringLiteral("localhost"), target.localPort()));
    QVERIFY(!forwarder.configure(QStringLiteral("127.0.0.1"), 0));
    QVERIFY(forwarder.configure(QStringLiteral("192.168.1.20"), 9000));
    forwarder.stop();
    QVERIFY(forwarder.configure(QStringLiteral("127.0.0.1"), target.localPort()));
    forwarder.forward("frame");
    QTRY_VERIFY(target.hasPendingDatagrams());
    QCOMPARE(target.receiveDatagram().data(), QByteArray("frame"));
    QVERIFY(!target.hasPendingDatagrams());
}

QTEST_GUILESS_MAIN(RTCMUdpInputTest)
#include "RTCMUdpInputTest.moc"
