#include "TestWait.h"
#include "VehicleTestSupport.h"

#include "AppSettings.h"
#include "BluetoothConfiguration.h"
#include "BluetoothLink.h"
#include "LoopbackBluetoothWorker.h"
#include "MAVLinkProtocol.h"
#include "MavlinkSettings.h"
#include "SimulatedVehicle.h"
#include "TelemetryLogRecords.h"
#include "Vehicle.h"
#include "ZvrTestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

using namespace VehicleTestSupport;

// A Bluetooth link made by the real link manager, whose worker carries the bytes over
// loopback UDP, brings up a vehicle, and what it sends is in the telemetry log.
class BluetoothLinkVehicleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void vehicleOverBluetooth();

private:
    QTemporaryDir _settingsDir;
    QTemporaryDir _saveDir;
};

void BluetoothLinkVehicleTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    QVERIFY(_saveDir.isValid());
    AppSettings *app = SettingsManager::instance()->appSettings();
    app->savePath()->setRawValue(_saveDir.path());
    app->disableAllPersistence()->setRawValue(false);
    MavlinkSettings *mavlink = SettingsManager::instance()->mavlinkSettings();
    mavlink->telemetrySave()->setRawValue(true);
    mavlink->telemetrySaveNotArmed()->setRawValue(true);
    QVERIFY(QDir().mkpath(app->telemetrySavePath()));
    MAVLinkProtocol::instance()->init(MultiVehicleManager::instance());
}

void BluetoothLinkVehicleTest::cleanup()
{
    LinkManager::instance()->setBluetoothWorkerFactory({});
}

void BluetoothLinkVehicleTest::vehicleOverBluetooth()
{
    auto boundPort = std::make_shared<std::atomic<quint16>>(0);
    LinkManager::instance()->setBluetoothWorkerFactory(LoopbackBluetoothWorker::factory(boundPort));

    auto *config = new BluetoothConfiguration(QStringLiteral("Radio link"));
    config->setMode(BluetoothConfiguration::BluetoothMode::ModeLowEnergy);
    const SharedLinkConfigurationPtr shared = LinkManager::instance()->addConfiguration(config);
    QSignalSpy added(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded);
    QVERIFY(LinkManager::instance()->createConnectedLink(shared));
    auto *link = qobject_cast<BluetoothLink *>(shared->link().get());
    QVERIFY(link);
    QCOMPARE(link->workerThread()->objectName(), QStringLiteral("BLE_Radio link"));
    QTRY_VERIFY(link->isConnected());
    QTRY_VERIFY(boundPort->load() != 0);

    SimulatedVehicle sim;
    sim.setHeartbeatInterval(100);
    sim.setParameters({{QStringLiteral("SYS_AUTOSTART"), 4001.0f}});
    QVERIFY(sim.start(boundPort->load()));
    QVERIFY(TestWait::forSignals(added));
    auto *vehicle = added.first().first().value<Vehicle *>();
    QVERIFY(vehicle);
    QCOMPARE(vehicle->id(), int(sim.systemId()));
    // The vehicle asks for its parameters over the link: the ground station's frames get there.
    QTRY_VERIFY(sim.received().size() >= 3);
    QTRY_VERIFY(MAVLinkProtocol::instance()->logging());

    const QString tempLog = MAVLinkProtocol::instance()->tempLogFileName();
    QSet<QPair<uint32_t, uint8_t>> sent;
    for (const mavlink_message_t &message : sim.received()) {
        sent.insert({message.msgid, message.seq});
    }
    sim.stop();
    QVERIFY(disconnectAllAndWait());
    QTRY_VERIFY(!MAVLinkProtocol::instance()->logging());
    QVERIFY(!QFile::exists(tempLog));

    const QDir telemetry(SettingsManager::instance()->appSettings()->telemetrySavePath());
    const QStringList logs = telemetry.entryList({QStringLiteral("*.tlog")}, QDir::Files);
    QCOMPARE(logs.size(), 1);
    QFile file(telemetry.filePath(logs.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<TelemetryLogRecords::Record> records;
    QVERIFY(TelemetryLogRecords::read(file.readAll(), records));
    QVERIFY(!records.isEmpty());
    QSet<QPair<uint32_t, uint8_t>> logged;
    for (const TelemetryLogRecords::Record &record : std::as_const(records)) {
        if (record.message.sysid != sim.systemId()) {
            logged.insert({record.message.msgid, record.message.seq});
        }
    }
    // Every frame the vehicle received from the ground station is in the log as sent.
    for (const auto &frame : std::as_const(sent)) {
        QVERIFY2(logged.contains(frame), qPrintable(QStringLiteral("msg %1 seq %2 missing").arg(frame.first).arg(frame.second)));
    }
}

ZVR_TEST_MAIN_FUNCTION(BluetoothLinkVehicleTest)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    BluetoothLinkVehicleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BluetoothLinkVehicleTest.moc"
