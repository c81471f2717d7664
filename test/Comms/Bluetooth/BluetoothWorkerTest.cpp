#include "BluetoothClassicWorker.h"
#include "BluetoothConfiguration.h"
#include "FakeBluetoothBackend.h"
#include "ZvrTestMain.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

QBluetoothServiceInfo service(int channel, bool serialPort)
{
    QBluetoothServiceInfo info;
    info.setDevice(QBluetoothDeviceInfo(QBluetoothAddress(QStringLiteral("11:22:33:44:55:66")), QStringLiteral("Radio"), 0));
    QBluetoothServiceInfo::Sequence protocol;
    protocol << QVariant::fromValue(QBluetoothUuid(QBluetoothUuid::ProtocolUuid::L2cap));
    QBluetoothServiceInfo::Sequence rfcomm;
    rfcomm << QVariant::fromValue(QBluetoothUuid(QBluetoothUuid::ProtocolUuid::Rfcomm)) << QVariant::fromValue(quint8(channel));
    QBluetoothServiceInfo::Sequence descriptor;
    descriptor << QVariant::fromValue(protocol) << QVariant::fromValue(rfcomm);
    if (channel > 0) {
        info.setAttribute(QBluetoothServiceInfo::ProtocolDescriptorList, descriptor);
    }
    info.setServiceUuid(QBluetoothUuid(QStringLiteral("0000%1-0000-1000-8000-00805f9b34fb").arg(1200 + channel)));
    QBluetoothServiceInfo::Sequence classes;
    classes << QVariant::fromValue(serialPort ? QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort)
                                              : QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::ObexObjectPush));
    info.setAttribute(QBluetoothServiceInfo::ServiceClassIds, classes);
    return info;
}

QStringList texts(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &args : spy) {
        list.append(args.first().toString());
    }
    return list;
}

} // namespace

// The worker base (guards, reconnect back-off, reset after failures, discovery time-out)
// through the Classic transport, and the Classic transport itself, on a fake RFCOMM socket.
class BluetoothWorkerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void guards();
    void reconnectBackOff();
    void resetAfterThreeFailures_data();
    void resetAfterThreeFailures();
    void discoveryTimeout();
    void createPicksTheTransport();
    void partialWritesMakeOneDataSent();
    void failedWrites_data();
    void failedWrites();
    void lostConnectionStartsReconnect();
    void serviceErrorFallsBackToDiscovery();
    void fallbackFindingNothingEndsTheAttempt();
    void errorWhileConnectedKeepsConnection();
    void newSocketPerAttempt();

private:
    FakeBluetoothSocket *_socket() const { return _backend->sockets.isEmpty() ? nullptr : _backend->sockets.last().data(); }
    void _connect();
    void _fire(const char *slot) { QVERIFY(QMetaObject::invokeMethod(_worker.get(), slot, Qt::DirectConnection)); }

    std::unique_ptr<FakeBluetoothBackend> _backend;
    std::unique_ptr<BluetoothConfiguration> _config;
    std::unique_ptr<BluetoothClassicWorker> _worker;
};

void BluetoothWorkerTest::init()
{
    _backend = std::make_unique<FakeBluetoothBackend>();
    _config = std::make_unique<BluetoothConfiguration>(QStringLiteral("BT"));
    _worker = std::make_unique<BluetoothClassicWorker>(_config.get());
    _worker->setupConnection();
}

void BluetoothWorkerTest::cleanup()
{
    _worker.reset();
    _config.reset();
    _backend.reset();
}

void BluetoothWorkerTest::_connect()
{
    _worker->connectLink();
    QVERIFY(_socket());
    _socket()->acceptConnection();
    QVERIFY(_worker->isConnected());
}

void BluetoothWorkerTest::guards()
{
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    QTest::ignoreMessage(QtWarningMsg, "Write called with empty data");
    _worker->writeData(QByteArray());
    QCOMPARE(errors.count(), 0);
    _worker->writeData("x");
    QCOMPARE(texts(errors), QStringList{QStringLiteral("Device is not connected")});
    QVERIFY(_socket()->writes.isEmpty());

    _connect();
    const int sockets = _backend->sockets.size();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Already connected to")));
    _worker->connectLink();
    QCOMPARE(_backend->sockets.size(), sockets);
}

void BluetoothWorkerTest::reconnectBackOff()
{
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    const QList<int> intervals{10000, 20000, 40000, 60000, 60000, 60000, 60000, 60000, 60000, 60000};
    for (int attempt = 1; attempt <= 10; ++attempt) {
        _fire("_reconnectTimeout");
        QCOMPARE(_worker->reconnectAttempts(), attempt);
        QCOMPARE(_worker->reconnectInterval(), attempt == 1 ? 5000 : intervals.at(attempt - 2));
    }
    QCOMPARE(_backend->sockets.size(), 11); // one at set-up, one per attempt
    QCOMPARE(errors.count(), 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Max reconnection attempts")));
    _fire("_reconnectTimeout");
    QCOMPARE(texts(errors), QStringList{QStringLiteral("Max reconnection attempts reached")});
    QCOMPARE(_backend->sockets.size(), 11);

    // A requested disconnect resets the policy and silences the timer until the next connect.
    _worker->disconnectLink();
    QCOMPARE(_worker->reconnectAttempts(), 0);
    QCOMPARE(_worker->reconnectInterval(), 5000);
    _fire("_reconnectTimeout");
    QCOMPARE(_worker->reconnectAttempts(), 0);
    _worker->connectLink();
    _fire("_reconnectTimeout");
    QCOMPARE(_worker->reconnectAttempts(), 1);
}

void BluetoothWorkerTest::resetAfterThreeFailures_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("after");
    QTest::newRow("two are kept") << 2 << 2;
    QTest::newRow("three reset") << 3 << 0;
}

void BluetoothWorkerTest::resetAfterThreeFailures()
{
    QFETCH(int, failures);
    QFETCH(int, after);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Socket error")));
    for (int i = 0; i < failures; ++i) {
        emit _socket()->errorOccurred(QBluetoothSocket::SocketError::HostNotFoundError);
    }
    QCOMPARE(_worker->consecutiveFailures(), failures);
    _fire("_reconnectTimeout");
    QCOMPARE(_worker->consecutiveFailures(), after);
    // disconnectLink leaves the failure count alone.
    _worker->disconnectLink();
    QCOMPARE(_worker->consecutiveFailures(), after);
}

void BluetoothWorkerTest::discoveryTimeout()
{
    // A service error starts the fallback discovery; its time-out stops it first, then reports.
    _worker->connectLink();
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    QSignalSpy disconnected(_worker.get(), &BluetoothWorker::disconnected);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Socket error")));
    emit _socket()->errorOccurred(QBluetoothSocket::SocketError::ServiceNotFoundError);
    QCOMPARE(_backend->discoveries.size(), 1);
    QVERIFY(_backend->discoveries.first()->active);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Service discovery timed out after")));
    _fire("_serviceDiscoveryTimeout");
    QCOMPARE(_worker->consecutiveFailures(), 2);
    QVERIFY(!_backend->discoveries.first()->active);
    // The cancelled fallback ends the attempt before the time-out's own error.
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(texts(errors), (QStringList{QStringLiteral("Service not found"), QStringLiteral("Service discovery timed out")}));
}

void BluetoothWorkerTest::createPicksTheTransport()
{
    BluetoothConfiguration config(QStringLiteral("BT"));
    std::unique_ptr<BluetoothWorker> classic(BluetoothWorker::create(&config));
    QVERIFY(qobject_cast<BluetoothClassicWorker *>(classic.get()));
    config.setMode(BluetoothConfiguration::BluetoothMode::ModeLowEnergy);
    std::unique_ptr<BluetoothWorker> lowEnergy(BluetoothWorker::create(&config));
    QVERIFY(!qobject_cast<BluetoothClassicWorker *>(lowEnergy.get()));
    QCOMPARE(lowEnergy->metaObject()->className(), "BluetoothBleWorker");
}

void BluetoothWorkerTest::partialWritesMakeOneDataSent()
{
    _connect();
    QSignalSpy sent(_worker.get(), &BluetoothWorker::dataSent);
    const QByteArray data(100, 'm');
    _socket()->writeResults = {60, 40};
    _worker->writeData(data);
    QCOMPARE(_socket()->writes, (QList<QByteArray>{data, data.mid(60)}));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toByteArray(), data);

    _socket()->writable = false;
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    _worker->writeData(data);
    QCOMPARE(texts(errors), QStringList{QStringLiteral("Socket is not writable")});
}

void BluetoothWorkerTest::failedWrites_data()
{
    QTest::addColumn<QList<qint64>>("results");
    QTest::addColumn<QString>("error");
    QTest::newRow("0 bytes") << QList<qint64>{0} << QStringLiteral("Write returned 0 bytes");
    QTest::newRow("-1") << QList<qint64>{-1} << QStringLiteral("Write failed: Broken pipe");
    QTest::newRow("-1 after a part") << QList<qint64>{30, -1} << QStringLiteral("Write failed: Broken pipe");
}

void BluetoothWorkerTest::failedWrites()
{
    QFETCH(QList<qint64>, results);
    QFETCH(QString, error);
    _connect();
    QSignalSpy sent(_worker.get(), &BluetoothWorker::dataSent);
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    _socket()->writeResults = results;
    _socket()->error = QStringLiteral("Broken pipe");
    _worker->writeData(QByteArray(100, 'm'));
    QCOMPARE(texts(errors), QStringList{error});
    QCOMPARE(sent.count(), 0);
}

void BluetoothWorkerTest::lostConnectionStartsReconnect()
{
    _connect();
    QSignalSpy disconnected(_worker.get(), &BluetoothWorker::disconnected);
    QSignalSpy received(_worker.get(), &BluetoothWorker::dataReceived);
    _socket()->incoming = "abc";
    emit _socket()->readyRead();
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toByteArray(), QByteArray("abc"));

    _socket()->disconnectFromService();
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!_worker->isConnected());
    auto *timer = _worker->findChildren<QTimer *>().first();
    QVERIFY(timer->isActive());

    // A requested disconnect does not reconnect.
    _connect();
    _worker->disconnectLink();
    QCOMPARE(disconnected.count(), 2);
    QVERIFY(!timer->isActive());
}

void BluetoothWorkerTest::serviceErrorFallsBackToDiscovery()
{
    _worker->connectLink();
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    QSignalSpy disconnected(_worker.get(), &BluetoothWorker::disconnected);
    QSignalSpy connected(_worker.get(), &BluetoothWorker::connected);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Socket error")));
    emit _socket()->errorOccurred(QBluetoothSocket::SocketError::ServiceNotFoundError);
    QCOMPARE(texts(errors), QStringList{QStringLiteral("Service not found")});
    // The attempt goes on in the discovery: reported as over, the link would be dropped.
    QCOMPARE(disconnected.count(), 0);
    QCOMPARE(_backend->discoveries.size(), 1);
    FakeServiceDiscovery *discovery = _backend->discoveries.first();
    QCOMPARE(discovery->starts, 1);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Socket error")));
    emit _socket()->errorOccurred(QBluetoothSocket::SocketError::UnsupportedProtocolError);
    QCOMPARE(discovery->starts, 1);
    QCOMPARE(disconnected.count(), 0);

    // A serial-port service wins over an RFCOMM channel found before it.
    const QBluetoothServiceInfo other = service(3, false);
    const QBluetoothServiceInfo spp = service(5, true);
    discovery->finishWith({service(0, false), other, spp, service(7, false)});
    QCOMPARE(_socket()->serviceConnects.size(), 1);
    QCOMPARE(_socket()->serviceConnects.first().serverChannel(), 5);
    _socket()->acceptConnection();
    QCOMPARE(connected.count(), 1);
    QCOMPARE(disconnected.count(), 0);
}

void BluetoothWorkerTest::fallbackFindingNothingEndsTheAttempt()
{
    _worker->connectLink();
    QSignalSpy disconnected(_worker.get(), &BluetoothWorker::disconnected);
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Socket error")));
    emit _socket()->errorOccurred(QBluetoothSocket::SocketError::ServiceNotFoundError);
    QTest::ignoreMessage(QtWarningMsg, "No suitable classic service found");
    _backend->discoveries.first()->finishWith({service(0, false)});
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(errors.count(), 1);

    // The fallback's own service failing too ends the attempt; no second discovery.
    _worker->connectLink();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Socket error")));
    emit _socket()->errorOccurred(QBluetoothSocket::SocketError::ServiceNotFoundError);
    _backend->discoveries.first()->finishWith({service(4, true)});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Socket error")));
    emit _socket()->errorOccurred(QBluetoothSocket::SocketError::ServiceNotFoundError);
    QCOMPARE(_backend->discoveries.first()->starts, 2);
    QCOMPARE(disconnected.count(), 2);
}

void BluetoothWorkerTest::errorWhileConnectedKeepsConnection()
{
    _connect();
    QSignalSpy disconnected(_worker.get(), &BluetoothWorker::disconnected);
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Socket error")));
    emit _socket()->errorOccurred(QBluetoothSocket::SocketError::ServiceNotFoundError);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(disconnected.count(), 0);
    QVERIFY(_backend->discoveries.isEmpty());
}

void BluetoothWorkerTest::newSocketPerAttempt()
{
    _worker->connectLink();
    QPointer<FakeBluetoothSocket> first = _socket();
    _worker->connectLink();
    QVERIFY(_socket() != first);
    QSignalSpy connected(_worker.get(), &BluetoothWorker::connected);
    if (first) {
        emit first->connected();
    }
    QCOMPARE(connected.count(), 0);
    QCOMPARE(_socket()->addressConnects.size(), 1);
}

ZVR_TEST_MAIN_FUNCTION(BluetoothWorkerTest)
{
    QCoreApplication app(argc, argv);
    BluetoothWorkerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BluetoothWorkerTest.moc"
