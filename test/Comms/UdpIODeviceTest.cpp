#include "TestWait.h"
#include "UdpIODevice.h"

#include <QtNetwork/QNetworkInterface>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// The NMEA-over-UDP device read as a line stream, over real loopback sockets.
class UdpIODeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineSplitAcrossDatagrams();
    void twoLinesInOneDatagram();
    void noLineFeedLeavesBuffer();
    void longLineComesInPieces();
    void ignoresOtherSenders();
    void defaultAcceptsLoopbackOnly();
    void unreadDataIsBounded();

private:
    // Sends one datagram from the sender and waits until the device has taken it in.
    bool _send(QUdpSocket &from, const QByteArray &data);

    UdpIODevice *_device = nullptr;
    QUdpSocket *_sender = nullptr;
};

void UdpIODeviceTest::init()
{
    _device = new UdpIODevice(this);
    QVERIFY(_device->bind(QHostAddress::LocalHost, 0));
    _sender = new QUdpSocket(this);
    QVERIFY(_sender->bind(QHostAddress::LocalHost, 0));
}

void UdpIODeviceTest::cleanup()
{
    delete _device;
    _device = nullptr;
    delete _sender;
    _sender = nullptr;
}

bool UdpIODeviceTest::_send(QUdpSocket &from, const QByteArray &data)
{
    QSignalSpy readySpy(_device, &QIODevice::readyRead);
    if (from.writeDatagram(data, _device->localAddress(), _device->localPort()) != data.size()) {
        return false;
    }
    return TestWait::forSignals(readySpy);
}

void UdpIODeviceTest::lineSplitAcrossDatagrams()
{
    QVERIFY(_send(*_sender, "$GPGGA,123519,4807.038,N"));
    QVERIFY(!_device->canReadLine());
    QVERIFY(_send(*_sender, ",01131.000,E*47\r\n"));
    QVERIFY(_device->canReadLine());
    QCOMPARE(_device->readLine(), QByteArray("$GPGGA,123519,4807.038,N,01131.000,E*47\r\n"));
    QVERIFY(!_device->canReadLine());
    QCOMPARE(_device->bytesAvailable(), 0);
}

void UdpIODeviceTest::twoLinesInOneDatagram()
{
    QVERIFY(_send(*_sender, "$A*00\r\n$B*01\r\n"));
    QCOMPARE(_device->readLine(), QByteArray("$A*00\r\n"));
    QVERIFY(_device->canReadLine());
    QCOMPARE(_device->readLine(), QByteArray("$B*01\r\n"));
    QVERIFY(!_device->canReadLine());
}

void UdpIODeviceTest::noLineFeedLeavesBuffer()
{
    QVERIFY(_send(*_sender, "$PART"));
    char line[64];
    QCOMPARE(_device->readLine(line, sizeof(line)), 0);
    QCOMPARE(_device->bytesAvailable(), 5);
    QCOMPARE(_device->read(64), QByteArray("$PART"));
}

void UdpIODeviceTest::longLineComesInPieces()
{
    QVERIFY(_send(*_sender, "0123456789\n"));
    char piece[5]; // readLine keeps one byte for the terminating zero
    QCOMPARE(_device->readLine(piece, sizeof(piece)), 4);
    QCOMPARE(QByteArray(piece), QByteArray("0123"));
    QCOMPARE(_device->readLine(), QByteArray("456789\n"));
}

void UdpIODeviceTest::ignoresOtherSenders()
{
    // Any 127/8 address is this machine; one of them is not the configured sender.
    QUdpSocket stranger;
    if (!stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0)) {
        QSKIP("127.0.0.2 is not usable here");
    }
    _device->setAllowedSender(QHostAddress(QStringLiteral("127.0.0.1")));

    QVERIFY(_send(stranger, "$FORGED*00\r\n"));
    QVERIFY(_send(*_sender, "$REAL*00\r\n"));
    QCOMPARE(_device->readAll(), QByteArray("$REAL*00\r\n"));
}

void UdpIODeviceTest::defaultAcceptsLoopbackOnly()
{
    QHostAddress lanAddress;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            lanAddress = address;
            break;
        }
    }
    if (lanAddress.isNull()) {
        QSKIP("no non-loopback IPv4 address on this machine");
    }

    UdpIODevice device;
    QVERIFY(device.bind(QHostAddress::AnyIPv4, 0));
    QUdpSocket lanSender;
    QVERIFY(lanSender.bind(lanAddress, 0));

    QSignalSpy readySpy(&device, &QIODevice::readyRead);
    QVERIFY(lanSender.writeDatagram("$LAN*00\r\n", lanAddress, device.localPort()) > 0);
    QVERIFY(TestWait::forSignals(readySpy));
    QVERIFY(_sender->writeDatagram("$LOCAL*00\r\n", QHostAddress::LocalHost, device.localPort()) > 0);
    QTRY_VERIFY(device.canReadLine());
    QCOMPARE(device.readAll(), QByteArray("$LOCAL*00\r\n"));
}

void UdpIODeviceTest::unreadDataIsBounded()
{
    const QByteArray line = QByteArray("$") + QByteArray(997, 'x') + QByteArray("\r\n");
    for (int i = 0; i < 100; ++i) {
        QVERIFY(_send(*_sender, line));
    }
    QVERIFY(_device->bytesAvailable() <= UdpIODevice::kMaxBufferSize);
    QVERIFY(_device->bytesAvailable() > UdpIODevice::kMaxBufferSize - qsizetype(line.size()) * 2);
    // What is kept starts at a line boundary.
    QCOMPARE(_device->readLine(), line);
}

QTEST_GUILESS_MAIN(UdpIODeviceTest)
#include "UdpIODeviceTest.moc"
