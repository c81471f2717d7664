#include "ConnectedSimulatedVehicle.h"

#include "FirmwarePlugin.h"
#include "TestFirmwarePlugin.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace ConnectedSimulatedVehicle;

// The firmware plugins' arm-and-wait and mode-and-wait against a simulated vehicle.
class FirmwarePluginValidateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void armAlreadyArmedSendsNothing();
    void armConfirmedLater();
    void armNeverConfirmed();
    void modeAlreadyCurrentSendsNothing();
    void modeReached();
    void modeNeverReached();
    void vehicleRemovedDuringWait_data();
    void vehicleRemovedDuringWait();

private:
    std::unique_ptr<Connection> _connection;
    TestFirmwarePlugin *_plugin = nullptr;
};

namespace {

constexpr uint32_t kLoiter = 5;
constexpr int kShortSleepMs = 20;

// Counts the passes of the event loop while it runs: each of the waits' sleeps lets the
// vehicle's messages in with one pass, which runs this once and posts it again.
class EventLoopPasses : public QObject
{
public:
    EventLoopPasses() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    ~EventLoopPasses() override { QCoreApplication::removePostedEvents(this); }
    int passes() const { return _passes; }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        ++_passes;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }

private:
    int _passes = 0;
};

FirmwareFlightMode loiterMode()
{
    FirmwareFlightMode mode;
    mode.modeName = QStringLiteral("Loiter");
    mode.customMode = kLoiter;
    return mode;
}

} // namespace

void FirmwarePluginValidateTest::initTestCase()
{
    _plugin = TestFirmwarePlugin::instance();
    QVERIFY(initServices());
}

void FirmwarePluginValidateTest::init()
{
    _plugin->reset();
    _plugin->doSetMode = true;
    _plugin->settableModes.insert(QStringLiteral("Loiter"), {MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, kLoiter});
    _plugin->_updateFlightModeList({loiterMode()});
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(TestFirmwarePlugin::kAutopilot);
    QVERIFY(_connection->connect());
}

void FirmwarePluginValidateTest::cleanup()
{
    FirmwarePlugin::setValidateSleepMSecs(100);
    _connection.reset();
}

void FirmwarePluginValidateTest::armAlreadyArmedSendsNothing()
{
    _connection->sim.setArmed(true);
    QTRY_VERIFY(_connection->vehicle->armed());

    QVERIFY(_plugin->_armVehicleAndValidate(_connection->vehicle));
    // A command sent would arrive before this marker's answer.
    QVERIFY(sendMarker(_connection->vehicle, _connection->sim));
    QCOMPARE(_connection->sim.commandCount(MAV_CMD_COMPONENT_ARM_DISARM), 0);
}

void FirmwarePluginValidateTest::armConfirmedLater()
{
    _connection->sim.setStateChangeDelay(300);
    QElapsedTimer elapsed;
    elapsed.start();

    QVERIFY(_plugin->_armVehicleAndValidate(_connection->vehicle));

    QVERIFY(elapsed.elapsed() >= 300);
    QVERIFY(_connection->vehicle->armed());
    const QList<SimulatedVehicle::ReceivedCommand> commands = _connection->sim.commands();
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.first().command, uint16_t(MAV_CMD_COMPONENT_ARM_DISARM));
    QCOMPARE(commands.first().params[0], 1.0f);
    // Sent quietly: the caller decides what to tell the user.
    QVERIFY(app()->messages.isEmpty());
}

void FirmwarePluginValidateTest::armNeverConfirmed()
{
    _connection->sim.setStateChangeDelay(-1);
    FirmwarePlugin::setValidateSleepMSecs(kShortSleepMs);
    QElapsedTimer elapsed;
    elapsed.start();
    EventLoopPasses loop;

    QVERIFY(!_plugin->_armVehicleAndValidate(_connection->vehicle));

    // Fifteen sleeps, each letting the messages in once: counted, as a busy machine stretches
    // the time they take.
    QVERIFY2(elapsed.elapsed() >= 15 * kShortSleepMs, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(loop.passes(), 15);
    QCOMPARE(_connection->sim.commandCount(MAV_CMD_COMPONENT_ARM_DISARM), 1);
}

void FirmwarePluginValidateTest::modeAlreadyCurrentSendsNothing()
{
    _connection->sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, kLoiter);
    QTRY_COMPARE(_connection->vehicle->flightMode(), QStringLiteral("Loiter"));

    QVERIFY(_plugin->_setFlightModeAndValidate(_connection->vehicle, QStringLiteral("Loiter")));
    // A request sent would arrive before this marker's answer.
    QVERIFY(sendMarker(_connection->vehicle, _connection->sim));
    QCOMPARE(_connection->sim.commandCount(MAV_CMD_DO_SET_MODE), 0);
    QVERIFY(_connection->sim.setModes().isEmpty());
}

void FirmwarePluginValidateTest::modeReached()
{
    _connection->sim.setStateChangeDelay(150);

    QVERIFY(_plugin->_setFlightModeAndValidate(_connection->vehicle, QStringLiteral("Loiter")));

    QCOMPARE(_connection->vehicle->flightMode(), QStringLiteral("Loiter"));
    QCOMPARE(_connection->sim.commandCount(MAV_CMD_DO_SET_MODE), 1);
}

void FirmwarePluginValidateTest::modeNeverReached()
{
    _connection->sim.setStateChangeDelay(-1);
    FirmwarePlugin::setValidateSleepMSecs(kShortSleepMs);
    QList<qint64> requestTimes;
    QElapsedTimer elapsed;
    elapsed.start();
    connect(&_connection->sim, &SimulatedVehicle::commandReceived, this, [&](int command) {
        if (command == MAV_CMD_DO_SET_MODE) {
            requestTimes.append(elapsed.elapsed());
        }
    });

    QVERIFY(!_plugin->_setFlightModeAndValidate(_connection->vehicle, QStringLiteral("Loiter")));

    QCOMPARE(requestTimes.count(), 3);
    // Thirteen sleeps between requests.
    for (int i = 1; i < requestTimes.count(); i++) {
        QVERIFY2(requestTimes[i] - requestTimes[i - 1] >= 13 * kShortSleepMs - 5,
                 qPrintable(QString::number(requestTimes[i] - requestTimes[i - 1])));
    }
    QVERIFY(elapsed.elapsed() >= 3 * 13 * kShortSleepMs);
    QVERIFY(app()->messages.isEmpty());
}

void FirmwarePluginValidateTest::vehicleRemovedDuringWait_data()
{
    QTest::addColumn<bool>("arming");
    QTest::newRow("arming") << true;
    QTest::newRow("mode change") << false;
}

// The waits run the event loop, in which a vehicle whose links are gone is removed and
// deleted: the wait must notice and stop instead of touching it.
void FirmwarePluginValidateTest::vehicleRemovedDuringWait()
{
    QFETCH(bool, arming);

    _connection->sim.setStateChangeDelay(-1);
    QPointer<Vehicle> vehicle = _connection->vehicle;
    EventLoopPasses loop;
    int nestedPasses = 0; // those of the disconnection's own wait
    QTimer::singleShot(250, this, [&loop, &nestedPasses] {
        const int before = loop.passes();
        (void) VehicleTestSupport::disconnectAllAndWait();
        nestedPasses = loop.passes() - before;
    });

    const bool confirmed = arming ? _plugin->_armVehicleAndValidate(vehicle)
                                  : _plugin->_setFlightModeAndValidate(vehicle, QStringLiteral("Loiter"));

    QVERIFY(!confirmed);
    QVERIFY(!vehicle);
    // Gone well before the wait would have ended by itself: the arming wait sleeps fifteen
    // times, the mode wait thirteen per request.
    const int sleeps = loop.passes() - nestedPasses;
    QVERIFY2(sleeps < 13, qPrintable(QString::number(sleeps)));
    _connection->vehicle = nullptr;
}

ZVR_VEHICLE_TEST_MAIN(FirmwarePluginValidateTest)
#include "FirmwarePluginValidateTest.moc"
