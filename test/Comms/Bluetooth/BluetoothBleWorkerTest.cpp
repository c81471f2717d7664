#include "BluetoothBleWorker.h"
#include "BluetoothConfiguration.h"
#include "FakeBluetoothBackend.h"
#include "ZvrTestMain.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

using Props = QLowEnergyCharacteristic::PropertyTypes;

BleCharacteristic characteristic(const QBluetoothUuid &uuid, Props properties, bool cccd = true)
{
    BleCharacteristic result;
    result.uuid = uuid;
    result.properties = properties;
    result.hasCccd = cccd;
    result.valid = true;
    return result;
}

QStringList bleTexts(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &args : spy) {
        list.append(args.first().toString());
    }
    return list;
}

// Read when used: the constants are set up during static initialisation too.
QBluetoothUuid nordic() { return BluetoothConfiguration::NORDIC_UART_SERVICE; }
QBluetoothUuid rx() { return BluetoothConfiguration::NORDIC_UART_RX_CHAR; }
QBluetoothUuid tx() { return BluetoothConfiguration::NORDIC_UART_TX_CHAR; }

} // namespace

// The Low Energy transport on a fake controller and service: connection, the choice of
// service and characteristics, the random-address retry, and chunked, paced writes.
class BluetoothBleWorkerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectsThroughTheNordicService();
    void resolution_data();
    void resolution();
    void writeCharacteristicMissing();
    void chunkSizes_data();
    void chunkSizes();
    void queueBound_data();
    void queueBound();
    void overflowReportedOncePerEpisode();
    void everyWriteReportedSent();
    void writeWithoutResponseIsPaced();
    void disconnectionDropsQueueAndRssi();
    void randomAddressFallbackOnce();
    void resetRecreatesTheController();

private:
    FakeBleController *_controller() const { return _backend->controllers.isEmpty() ? nullptr : _backend->controllers.last().data(); }
    FakeBleService *_service() const { return _controller() ? _controller()->lastService.data() : nullptr; }
    // Builds the worker on the configuration and brings it up to connected().
    void _connect(Props writeProperties = QLowEnergyCharacteristic::Write);
    void _build();

    std::unique_ptr<FakeBluetoothBackend> _backend;
    std::unique_ptr<BluetoothConfiguration> _config;
    std::unique_ptr<BluetoothBleWorker> _worker;
};

void BluetoothBleWorkerTest::init()
{
    _backend = std::make_unique<FakeBluetoothBackend>();
    _config = std::make_unique<BluetoothConfiguration>(QStringLiteral("BLE"));
    _config->setMode(BluetoothConfiguration::BluetoothMode::ModeLowEnergy);
}

void BluetoothBleWorkerTest::cleanup()
{
    _worker.reset();
    _config.reset();
    _backend.reset();
}

void BluetoothBleWorkerTest::_build()
{
    _worker = std::make_unique<BluetoothBleWorker>(_config.get());
    _worker->setupConnection();
    QVERIFY(_controller());
}

void BluetoothBleWorkerTest::_connect(Props writeProperties)
{
    _backend->controllerServices = {nordic()};
    _backend->controllerCharacteristics = {
        {nordic(), {characteristic(tx(), writeProperties, false), characteristic(rx(), QLowEnergyCharacteristic::Notify)}}};
    _build();
    QSignalSpy connected(_worker.get(), &BluetoothWorker::connected);
    _worker->connectLink();
    _controller()->acceptConnection();
    _controller()->finishDiscovery();
    QVERIFY(_service());
    _service()->finishDetails();
    QCOMPARE(connected.count(), 1);
    QVERIFY(_worker->isConnected());
}

void BluetoothBleWorkerTest::connectsThroughTheNordicService()
{
    _connect();
    QCOMPARE(_controller()->connects, 1);
    QCOMPARE(_controller()->serviceDiscoveries, 1);
    QCOMPARE(_service()->detailDiscoveries, 1);
    QCOMPARE(_worker->readCharacteristic().uuid, rx());
    QCOMPARE(_worker->writeCharacteristic().uuid, tx());
    QCOMPARE(_service()->cccdWrites.size(), 1);
    QCOMPARE(_service()->cccdWrites.first().second, QByteArray::fromHex("0100"));
    QCOMPARE(_controller()->connectionUpdates, 0); // discovered, not merely connected

    QSignalSpy received(_worker.get(), &BluetoothWorker::dataReceived);
    emit _service()->characteristicChanged(rx(), "abc");
    emit _service()->characteristicChanged(tx(), "not ours");
    emit _service()->characteristicChanged(rx(), QByteArray());
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toByteArray(), QByteArray("abc"));
}

void BluetoothBleWorkerTest::resolution_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QList<QBluetoothUuid>>("services");
    QTest::addColumn<QBluetoothUuid>("chosenService");
    QTest::addColumn<QBluetoothUuid>("chosenRead");
    QTest::addColumn<QBluetoothUuid>("chosenWrite");

    const QBluetoothUuid ti = BluetoothConfiguration::TI_SENSORTAG_SERVICE;
    const QBluetoothUuid tiChar = BluetoothConfiguration::TI_SENSORTAG_CHAR;
    const QBluetoothUuid other(QStringLiteral("0000abcd-0000-1000-8000-00805f9b34fb"));
    QTest::newRow("configured Nordic") << nordic().toString() << rx().toString() << tx().toString()
                                       << QList<QBluetoothUuid>{ti, nordic()} << nordic() << rx() << tx();
    QTest::newRow("auto: Nordic over FFE0") << QString() << QString() << QString() << QList<QBluetoothUuid>{ti, nordic()}
                                            << nordic() << tx() << tx();
    QTest::newRow("auto: FFE0 over others") << QString() << QString() << QString() << QList<QBluetoothUuid>{other, ti} << ti
                                            << tiChar << tiChar;
    QTest::newRow("auto: first service") << QString() << QString() << QString() << QList<QBluetoothUuid>{other} << other
                                         << tiChar << tiChar;
}

void BluetoothBleWorkerTest::resolution()
{
    QFETCH(QString, service);
    QFETCH(QString, read);
    QFETCH(QString, write);
    QFETCH(QList<QBluetoothUuid>, services);
    QFETCH(QBluetoothUuid, chosenService);
    QFETCH(QBluetoothUuid, chosenRead);
    QFETCH(QBluetoothUuid, chosenWrite);

    _config->setServiceUuid(service);
    _config->setReadUuid(read);
    _config->setWriteUuid(write);
    // Nordic: TX writes first, RX notifies. Others: one characteristic that does everything.
    const Props all = QLowEnergyCharacteristic::Read | QLowEnergyCharacteristic::Notify | QLowEnergyCharacteristic::WriteNoResponse;
    _backend->controllerServices = services;
    for (const QBluetoothUuid &uuid : services) {
        _backend->controllerCharacteristics.insert(
            uuid, uuid == nordic() ? QList<BleCharacteristic>{characteristic(tx(), QLowEnergyCharacteristic::Write | QLowEnergyCharacteristic::Notify, false),
                                                             characteristic(rx(), QLowEnergyCharacteristic::Notify)}
                                  : QList<BleCharacteristic>{characteristic(BluetoothConfiguration::TI_SENSORTAG_CHAR, all)});
    }
    _build();
    _worker->connectLink();
    _controller()->acceptConnection();
    if (chosenRead == chosenWrite) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("resolved to the same UUID")));
    }
    _controller()->finishDiscovery();
    QVERIFY(_service());
    QCOMPARE(_service()->serviceUuid(), chosenService);
    _service()->finishDetails();
    QVERIFY(_worker->isConnected());
    QCOMPARE(_worker->readCharacteristic().uuid, chosenRead);
    QCOMPARE(_worker->writeCharacteristic().uuid, chosenWrite);
}

void BluetoothBleWorkerTest::writeCharacteristicMissing()
{
    _backend->controllerServices = {nordic()};
    _backend->controllerCharacteristics = {{nordic(), {characteristic(rx(), QLowEnergyCharacteristic::Notify)}}};
    _config->setWriteUuid(QString());
    _build();
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    QSignalSpy connected(_worker.get(), &BluetoothWorker::connected);
    _worker->connectLink();
    _controller()->acceptConnection();
    _controller()->finishDiscovery();
    _service()->finishDetails();
    QCOMPARE(bleTexts(errors), QStringList{QStringLiteral("Write characteristic not found")});
    QCOMPARE(connected.count(), 0);
}

void BluetoothBleWorkerTest::chunkSizes_data()
{
    QTest::addColumn<int>("mtu");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("chunks");
    QTest::newRow("23") << 23 << 45 << QList<int>{20, 20, 5};
    QTest::newRow("247") << 247 << 280 << QList<int>{244, 36};
    QTest::newRow("517") << 517 << 600 << QList<int>{512, 88};
    QTest::newRow("0") << 0 << 41 << QList<int>{20, 20, 1};
    QTest::newRow("-1") << -1 << 20 << QList<int>{20};
}

void BluetoothBleWorkerTest::chunkSizes()
{
    QFETCH(int, mtu);
    QFETCH(int, size);
    QFETCH(QList<int>, chunks);
    _connect();
    emit _controller()->mtuChanged(mtu);
    QCOMPARE(_worker->mtu(), mtu);
    QSignalSpy sent(_worker.get(), &BluetoothWorker::dataSent);
    QByteArray data(size, 0);
    for (int i = 0; i < size; ++i) {
        data[i] = char(i);
    }
    _worker->writeData(data);
    // With response: one chunk out at a time, the next after its confirmation.
    for (int i = 0; i < chunks.size(); ++i) {
        QCOMPARE(_service()->writes.size(), i + 1);
        QCOMPARE(_service()->writes.last().mode, QLowEnergyService::WriteWithResponse);
        emit _service()->characteristicWritten(tx(), _service()->writes.last().value);
    }
    QList<int> sizes;
    QByteArray joined;
    for (const FakeBleService::Write &write : _service()->writes) {
        sizes.append(int(write.value.size()));
        joined += write.value;
    }
    QCOMPARE(sizes, chunks);
    QCOMPARE(joined, data);
    QCOMPARE(sent.count(), 1);
}

void BluetoothBleWorkerTest::queueBound_data()
{
    QTest::addColumn<int>("chunks");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("95 + 5") << 5 << true;
    QTest::newRow("95 + 6") << 6 << false;
}

void BluetoothBleWorkerTest::queueBound()
{
    QFETCH(int, chunks);
    QFETCH(bool, accepted);
    _connect();
    // One chunk goes out at once, 95 wait.
    _worker->writeData(QByteArray(96 * 20, 'a'));
    QCOMPARE(_worker->queuedChunks(), 95);
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    if (!accepted) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("BLE write queue full")));
    }
    _worker->writeData(QByteArray(chunks * 20, 'b'));
    QCOMPARE(_worker->queuedChunks(), accepted ? 100 : 95);
    QCOMPARE(bleTexts(errors), accepted ? QStringList() : QStringList{QStringLiteral("Write queue full, dropping data")});
}

void BluetoothBleWorkerTest::overflowReportedOncePerEpisode()
{
    _connect();
    _worker->writeData(QByteArray(100 * 20, 'a'));
    _worker->writeData(QByteArray(20, 'a'));
    QCOMPARE(_worker->queuedChunks(), 100);
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("BLE write queue full")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("BLE write queue full")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("BLE write queue full")));
    _worker->writeData(QByteArray(20, 'b'));
    _worker->writeData(QByteArray(20, 'b'));
    QCOMPARE(errors.count(), 1);
    // Drained a little, a write gets through; the next overflow is a new episode.
    emit _service()->characteristicWritten(tx(), QByteArray());
    _worker->writeData(QByteArray(20, 'c'));
    QCOMPARE(errors.count(), 1);
    _worker->writeData(QByteArray(20, 'd'));
    QCOMPARE(errors.count(), 2);
}

void BluetoothBleWorkerTest::everyWriteReportedSent()
{
    _connect();
    QSignalSpy sent(_worker.get(), &BluetoothWorker::dataSent);
    const QByteArray first(30, '1');
    const QByteArray second(10, '2');
    _worker->writeData(first);
    _worker->writeData(second); // accepted while the first is still out
    for (int i = 0; i < 3; ++i) {
        emit _service()->characteristicWritten(tx(), _service()->writes.last().value);
    }
    QCOMPARE(_service()->writes.size(), 3);
    // One report per write, in order: the telemetry log keeps both frames.
    QCOMPARE(sent.count(), 2);
    QCOMPARE(sent.at(0).first().toByteArray(), first);
    QCOMPARE(sent.at(1).first().toByteArray(), second);
}

void BluetoothBleWorkerTest::writeWithoutResponseIsPaced()
{
    _connect(QLowEnergyCharacteristic::Write | QLowEnergyCharacteristic::WriteNoResponse);
    QSignalSpy sent(_worker.get(), &BluetoothWorker::dataSent);
    _worker->writeData(QByteArray(60, 'x'));
    QCOMPARE(_service()->writes.size(), 1);
    QCOMPARE(_service()->writes.first().mode, QLowEnergyService::WriteWithoutResponse);
    QTRY_COMPARE(sent.count(), 1);
    QCOMPARE(_service()->writes.size(), 3);
}

void BluetoothBleWorkerTest::disconnectionDropsQueueAndRssi()
{
    _connect();
    QSignalSpy sent(_worker.get(), &BluetoothWorker::dataSent);
    QSignalSpy rssi(_worker.get(), &BluetoothWorker::rssiUpdated);
    QSignalSpy disconnected(_worker.get(), &BluetoothWorker::disconnected);
    _worker->writeData(QByteArray(100, 'x'));
    _worker->disconnectLink();
    QCOMPARE(_worker->queuedChunks(), 0);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(rssi.count(), 1);
    QCOMPARE(rssi.first().first().value<short>(), short(0));
    QCOMPARE(sent.count(), 0);
    QVERIFY(!_worker->findChildren<QTimer *>().first()->isActive()); // no reconnect after a requested end
}

void BluetoothBleWorkerTest::randomAddressFallbackOnce()
{
    _build();
    QSignalSpy errors(_worker.get(), &BluetoothWorker::errorOccurred);
    QSignalSpy disconnected(_worker.get(), &BluetoothWorker::disconnected);
    _worker->connectLink();
    QPointer<FakeBleController> first = _controller();
    emit first->errorOccurred(QLowEnergyController::ConnectionError);
    // Retried quietly on a new controller with a random address.
    QCOMPARE(_backend->controllers.size(), 2);
    QCOMPARE(_controller()->addressType, QLowEnergyController::RandomAddress);
    QCOMPARE(_controller()->connects, 1);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(disconnected.count(), 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("BLE Controller error")));
    emit _controller()->errorOccurred(QLowEnergyController::ConnectionError);
    QCOMPARE(_backend->controllers.size(), 2);
    QCOMPARE(bleTexts(errors), QStringList{QStringLiteral("Controller failed")});
    QCOMPARE(disconnected.count(), 1);

    // Any later controller keeps the random address.
    for (int i = 0; i < 3; ++i) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Service discovery timed out")));
        QVERIFY(QMetaObject::invokeMethod(_worker.get(), "_serviceDiscoveryTimeout", Qt::DirectConnection));
    }
    QVERIFY(QMetaObject::invokeMethod(_worker.get(), "_reconnectTimeout", Qt::DirectConnection));
    QCOMPARE(_backend->controllers.size(), 3);
    QCOMPARE(_controller()->addressType, QLowEnergyController::RandomAddress);
}

void BluetoothBleWorkerTest::resetRecreatesTheController()
{
    _build();
    _worker->connectLink();
    for (int i = 0; i < 2; ++i) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Service discovery timed out")));
        QVERIFY(QMetaObject::invokeMethod(_worker.get(), "_serviceDiscoveryTimeout", Qt::DirectConnection));
    }
    QVERIFY(QMetaObject::invokeMethod(_worker.get(), "_reconnectTimeout", Qt::DirectConnection));
    QCOMPARE(_backend->controllers.size(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Service discovery timed out")));
    QVERIFY(QMetaObject::invokeMethod(_worker.get(), "_serviceDiscoveryTimeout", Qt::DirectConnection));
    QVERIFY(QMetaObject::invokeMethod(_worker.get(), "_reconnectTimeout", Qt::DirectConnection));
    QCOMPARE(_backend->controllers.size(), 2);
    QCOMPARE(_worker->consecutiveFailures(), 0);
    QCOMPARE(_controller()->connects, 1);
}

ZVR_TEST_MAIN_FUNCTION(BluetoothBleWorkerTest)
{
    QCoreApplication app(argc, argv);
    BluetoothBleWorkerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BluetoothBleWorkerTest.moc"
