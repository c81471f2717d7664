#include "ConnectedSimulatedVehicle.h"

#include "FirmwarePlugin.h"
#include "StandardModes.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

// Mode indexes asked for with MAV_CMD_REQUEST_MESSAGE(AVAILABLE_MODES), in order.
QList<int> modeIndexRequests(const SimulatedVehicle &sim)
{
    QList<int> indexes;
    for (const SimulatedVehicle::ReceivedCommand &received : sim.commands()) {
        if (received.command == MAV_CMD_REQUEST_MESSAGE && received.params[0] == MAVLINK_MSG_ID_AVAILABLE_MODES) {
            indexes.append(static_cast<int>(received.params[1]));
        }
    }
    return indexes;
}

QStringList names(const FlightModeList &modes)
{
    QStringList list;
    for (const FirmwareFlightMode &mode : modes) {
        list.append(mode.modeName);
    }
    return list;
}

SimulatedVehicle::Mode mode(uint8_t standardMode, uint32_t customMode, const QString &name, uint32_t properties = 0)
{
    SimulatedVehicle::Mode m;
    m.standardMode = standardMode;
    m.customMode = customMode;
    m.name = name;
    m.properties = properties;
    return m;
}

} // namespace

class StandardModesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modesListed();
    void requestTwiceRestarts();
    void changedOnMonitor();
    void failedReadingKeepsPluginModes();
    void readingEndsAfterAnnouncedCount();

private:
    StandardModes *standardModes() const { return _connection->vehicle->standardModes(); }

    std::unique_ptr<Connection> _connection;
};

void StandardModesTest::init()
{
    _connection = std::make_unique<Connection>();
    _connection->sim.setAvailableModes({
        mode(MAV_STANDARD_MODE_POSITION_HOLD, 101, QStringLiteral("PosCtl")),
        mode(MAV_STANDARD_MODE_NON_STANDARD, 102, QStringLiteral("Hold")),
        mode(MAV_STANDARD_MODE_ORBIT, 103, QStringLiteral("Circle")),
        mode(MAV_STANDARD_MODE_NON_STANDARD, 104, QStringLiteral("Hold"), MAV_MODE_PROPERTY_ADVANCED),
        mode(MAV_STANDARD_MODE_NON_STANDARD, 105, QStringLiteral("Acro"), MAV_MODE_PROPERTY_NOT_USER_SELECTABLE),
        mode(MAV_STANDARD_MODE_NON_STANDARD, 106, QStringLiteral("Hold")),
    });
    QVERIFY(_connection->connect());
}

void StandardModesTest::cleanup()
{
    _connection.reset();
}

void StandardModesTest::modesListed()
{
    QSignalSpy updated(standardModes(), &StandardModes::modesUpdated);
    QSignalSpy completed(standardModes(), &StandardModes::requestCompleted);
    QSignalSpy vehicleModes(_connection->vehicle, &Vehicle::flightModesChanged);
    standardModes()->request();
    QTRY_COMPARE(completed.count(), 1);

    QCOMPARE(updated.count(), 1);
    QVERIFY(vehicleModes.count() >= 1);
    QCOMPARE(modeIndexRequests(_connection->sim), QList<int>({1, 2, 3, 4, 5, 6}));
    const FlightModeList modes = standardModes()->modes();
    QCOMPARE(names(modes), QStringList({QStringLiteral("Position"), QStringLiteral("Hold"), QStringLiteral("Orbit"),
                                        QStringLiteral("Hold (1)"), QStringLiteral("Acro"), QStringLiteral("Hold (2)")}));
    QCOMPARE(modes[0].standardMode, uint8_t(MAV_STANDARD_MODE_POSITION_HOLD));
    QCOMPARE(modes[0].customMode, 101u);
    QVERIFY(modes[0].canBeSet);
    QVERIFY(!modes[2].canBeSet); // orbit is never set by hand
    QVERIFY(modes[3].advanced);
    QVERIFY(!modes[4].canBeSet);
    QVERIFY(!modes[4].advanced);

    // The firmware plugin now uses the vehicle's own table.
    QCOMPARE(names(_connection->vehicle->firmwarePlugin()->availableFlightModes()), names(modes));
}

void StandardModesTest::requestTwiceRestarts()
{
    QSignalSpy updated(standardModes(), &StandardModes::modesUpdated);
    QSignalSpy completed(standardModes(), &StandardModes::requestCompleted);
    standardModes()->request();
    standardModes()->request();
    QTRY_COMPARE(completed.count(), 1);

    QCOMPARE(updated.count(), 1);
    QCOMPARE(modeIndexRequests(_connection->sim), QList<int>({1, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(standardModes()->modes().count(), 6);
}

void StandardModesTest::changedOnMonitor()
{
    SimulatedVehicle &sim = _connection->sim;
    QSignalSpy updated(standardModes(), &StandardModes::modesUpdated);
    sim.setAvailableModes({mode(MAV_STANDARD_MODE_MISSION, 201, QStringLiteral("Auto")),
                           mode(MAV_STANDARD_MODE_LAND, 202, QStringLiteral("Descend"))});

    mavlink_available_modes_monitor_t monitor{};
    monitor.seq = 7;
    sim.sendPayload(MAVLINK_MSG_ID_AVAILABLE_MODES_MONITOR, monitor);
    QTRY_COMPARE(updated.count(), 1);
    QCOMPARE(names(standardModes()->modes()), QStringList({QStringLiteral("Mission"), QStringLiteral("Land")}));
    QCOMPARE(modeIndexRequests(sim), QList<int>({1, 2}));

    // The same sequence number again is no change; a smaller one is.
    sim.sendPayload(MAVLINK_MSG_ID_AVAILABLE_MODES_MONITOR, monitor);
    monitor.seq = 3;
    sim.sendPayload(MAVLINK_MSG_ID_AVAILABLE_MODES_MONITOR, monitor);
    QTRY_COMPARE(updated.count(), 2);
    QCOMPARE(modeIndexRequests(sim), QList<int>({1, 2, 1, 2}));
}

void StandardModesTest::failedReadingKeepsPluginModes()
{
    QSignalSpy completed(standardModes(), &StandardModes::requestCompleted);
    standardModes()->request();
    QTRY_COMPARE(completed.count(), 1);
    const QStringList pluginModes = names(_connection->vehicle->firmwarePlugin()->availableFlightModes());

    SimulatedVehicle::CommandScript unsupported;
    unsupported.result = MAV_RESULT_UNSUPPORTED;
    _connection->sim.setCommandScript(MAV_CMD_REQUEST_MESSAGE, unsupported);
    QSignalSpy updated(standardModes(), &StandardModes::modesUpdated);
    standardModes()->request();
    QTRY_COMPARE(completed.count(), 2);
    QVERIFY(updated.isEmpty());
    QCOMPARE(names(_connection->vehicle->firmwarePlugin()->availableFlightModes()), pluginModes);
}

void StandardModesTest::readingEndsAfterAnnouncedCount()
{
    // A vehicle that always answers with mode index 1 of 3 would otherwise be asked forever.
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    sim.setCommandScript(MAV_CMD_REQUEST_MESSAGE, silent);
    auto replies = std::make_shared<uint32_t>(0);
    connect(&sim, &SimulatedVehicle::commandReceived, this, [&sim, replies](int command) {
        if (command != MAV_CMD_REQUEST_MESSAGE) {
            return;
        }
        sim.sendCommandAck(MAV_CMD_REQUEST_MESSAGE, MAV_RESULT_ACCEPTED);
        mavlink_available_modes_t available{};
        available.number_modes = 3;
        available.mode_index = 1;
        available.custom_mode = ++*replies;
        qstrncpy(available.mode_name, "Stuck", sizeof(available.mode_name));
        sim.sendPayload(MAVLINK_MSG_ID_AVAILABLE_MODES, available);
    });

    QSignalSpy updated(standardModes(), &StandardModes::modesUpdated);
    QSignalSpy completed(standardModes(), &StandardModes::requestCompleted);
    standardModes()->request();
    QTRY_COMPARE(completed.count(), 1);

    QCOMPARE(updated.count(), 1);
    QCOMPARE(modeIndexRequests(sim), QList<int>({1, 2, 2}));
    QCOMPARE(names(standardModes()->modes()),
             QStringList({QStringLiteral("Stuck"), QStringLiteral("Stuck (1)"), QStringLiteral("Stuck (2)")}));
    // Asked no more: past the request's retries, and a round trip that brings one in.
    QTest::qWait(500);
    QVERIFY(sendMarker(_connection->vehicle, sim));
    QCOMPARE(modeIndexRequests(sim).count(), 3);
}

ZVR_VEHICLE_TEST_MAIN(StandardModesTest)
#include "StandardModesTest.moc"
