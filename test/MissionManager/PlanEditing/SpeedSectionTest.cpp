#include "PlanTestSupport.h"

#include "SpeedSection.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

MissionItem *changeSpeed(double speedType, double speed, double throttle)
{
    return new MissionItem(0, MAV_CMD_DO_CHANGE_SPEED, MAV_FRAME_MISSION, speedType, speed, throttle, 0, 0, 0, 0, true,
                           false);
}

} // namespace

// The speed section: its default speed and speed type by vehicle, and what it takes over.
class SpeedSectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void defaultsAndAppendedItem_data();
    void defaultsAndAppendedItem();
    void neverAvailableForOtherVehicles_data();
    void neverAvailableForOtherVehicles();
    void scanTakesOnlyMatchingItem_data();
    void scanTakesOnlyMatchingItem();
    void signalOrder();

private:
    QTemporaryDir _settingsDir;
};

void SpeedSectionTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    AppSettings *settings = SettingsManager::instance()->appSettings();
    settings->offlineEditingHoverSpeed()->setRawValue(4.5);
    settings->offlineEditingCruiseSpeed()->setRawValue(17.0);
}

void SpeedSectionTest::defaultsAndAppendedItem_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("defaultSpeed");
    QTest::addColumn<double>("speedType");
    QTest::newRow("PX4 quadrotor") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_QUADROTOR) << 4.5 << 1.0;
    QTest::newRow("ArduPilot hexarotor") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_HEXAROTOR) << 4.5 << 1.0;
    QTest::newRow("PX4 fixed wing") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_FIXED_WING) << 17.0 << 0.0;
    QTest::newRow("ArduPilot fixed wing") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING) << 17.0 << 0.0;
}

void SpeedSectionTest::defaultsAndAppendedItem()
{
    QFETCH(int, firmware);
    QFETCH(int, type);
    QFETCH(double, defaultSpeed);
    QFETCH(double, speedType);

    auto plan = offlinePlan(MAV_AUTOPILOT(firmware), MAV_TYPE(type));
    SpeedSection section(plan.get());
    QCOMPARE(section.flightSpeed()->rawValue().toDouble(), defaultSpeed);
    QCOMPARE(section.flightSpeed()->rawDefaultValue().toDouble(), defaultSpeed);
    QVERIFY(qIsNaN(section.specifiedFlightSpeed()));
    QCOMPARE(section.itemCount(), 0);

    section.setAvailable(true);
    QVERIFY(section.available());
    section.setAvailable(false); // once offered it stays offered
    QVERIFY(section.available());

    section.flightSpeed()->setRawValue(5.0);
    section.setSpecifyFlightSpeed(true);
    QList<MissionItem *> items;
    int nextSequenceNumber = 8;
    section.appendSectionItems(items, nullptr, nextSequenceNumber);
    QCOMPARE(nextSequenceNumber, 9);
    QCOMPARE(items.size(), 1);
    const MissionItem *speed = items.first();
    QCOMPARE(speed->sequenceNumber(), 8);
    QCOMPARE(speed->command(), MAV_CMD_DO_CHANGE_SPEED);
    QCOMPARE(speed->frame(), MAV_FRAME_MISSION);
    QCOMPARE(speed->param1(), speedType);
    QCOMPARE(speed->param2(), 5.0);
    QCOMPARE(speed->param3(), -1.0);
    QCOMPARE(QList<double>({speed->param4(), speed->param5(), speed->param6(), speed->param7()}),
             QList<double>({0, 0, 0, 0}));
    qDeleteAll(items);
}

void SpeedSectionTest::neverAvailableForOtherVehicles_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("rover") << int(MAV_TYPE_GROUND_ROVER);
    QTest::newRow("boat") << int(MAV_TYPE_SURFACE_BOAT);
    QTest::newRow("VTOL") << int(MAV_TYPE_VTOL_TILTROTOR);
    QTest::newRow("submarine") << int(MAV_TYPE_SUBMARINE);
}

void SpeedSectionTest::neverAvailableForOtherVehicles()
{
    QFETCH(int, type);
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE(type));
    SpeedSection section(plan.get());
    QSignalSpy available(&section, &Section::availableChanged);
    section.setAvailable(true);
    QVERIFY(!section.available());
    QCOMPARE(available.count(), 0);

    QmlObjectListModel visualItems;
    QList<MissionItem *> items = {changeSpeed(0, 5, -1), changeSpeed(1, 5, -1)};
    appendAsItems(visualItems, plan.get(), items);
    qDeleteAll(items);
    QVERIFY(!section.scanForSection(&visualItems, 0));
    QVERIFY(!section.scanForSection(&visualItems, 1));
    QCOMPARE(visualItems.count(), 2);
}

void SpeedSectionTest::scanTakesOnlyMatchingItem_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("speedType");
    QTest::addColumn<double>("throttle");
    QTest::addColumn<bool>("taken");
    QTest::newRow("multirotor ground speed") << int(MAV_TYPE_QUADROTOR) << 1.0 << -1.0 << true;
    QTest::newRow("multirotor airspeed") << int(MAV_TYPE_QUADROTOR) << 0.0 << -1.0 << false;
    QTest::newRow("fixed wing airspeed") << int(MAV_TYPE_FIXED_WING) << 0.0 << -1.0 << true;
    QTest::newRow("fixed wing ground speed") << int(MAV_TYPE_FIXED_WING) << 1.0 << -1.0 << false;
    QTest::newRow("throttle set") << int(MAV_TYPE_QUADROTOR) << 1.0 << 50.0 << false;
}

void SpeedSectionTest::scanTakesOnlyMatchingItem()
{
    QFETCH(int, type);
    QFETCH(double, speedType);
    QFETCH(double, throttle);
    QFETCH(bool, taken);

    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE(type));
    QmlObjectListModel visualItems;
    QList<MissionItem *> items = {changeSpeed(speedType, 7.5, throttle)};
    appendAsItems(visualItems, plan.get(), items);
    qDeleteAll(items);

    SpeedSection section(plan.get());
    section.setAvailable(true);
    QCOMPARE(section.scanForSection(&visualItems, 0), taken);
    QCOMPARE(visualItems.count(), taken ? 0 : 1);
    QCOMPARE(section.specifyFlightSpeed(), taken);
    if (taken) {
        QCOMPARE(section.specifiedFlightSpeed(), 7.5);
        QCOMPARE(section.itemCount(), 1);
    }
    QVERIFY(!section.scanForSection(&visualItems, visualItems.count()));
}

void SpeedSectionTest::signalOrder()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SpeedSection section(plan.get());
    section.setAvailable(true);
    QStringList log;
    connect(&section, &SpeedSection::specifyFlightSpeedChanged, this,
            [&log](bool value) { log.append(QStringLiteral("specify %1").arg(value)); });
    connect(&section, &Section::settingsSpecifiedChanged, this,
            [&log](bool value) { log.append(QStringLiteral("settingsSpecified %1").arg(value)); });
    connect(&section, &SpeedSection::specifiedFlightSpeedChanged, this,
            [&log](double value) { log.append(QStringLiteral("speed %1").arg(value)); });
    connect(&section, &Section::dirtyChanged, this,
            [&log](bool value) { log.append(QStringLiteral("dirty %1").arg(value)); });
    connect(&section, &Section::itemCountChanged, this,
            [&log](int value) { log.append(QStringLiteral("itemCount %1").arg(value)); });

    // Not specified: a speed change neither dirties nor publishes.
    section.flightSpeed()->setRawValue(6.0);
    QVERIFY(log.isEmpty());
    QVERIFY(!section.dirty());

    // The section's own reactions to specifyFlightSpeedChanged reach a listener first.
    section.setSpecifyFlightSpeed(true);
    QCOMPARE(log, QStringList({"settingsSpecified 1", "speed 6", "specify 1", "dirty 1", "itemCount 1"}));

    log.clear();
    section.setDirty(false);
    section.flightSpeed()->setRawValue(8.0);
    QCOMPARE(log, QStringList({"dirty 0", "dirty 1", "speed 8"}));

    log.clear();
    section.setSpecifyFlightSpeed(false);
    QCOMPARE(log, QStringList({"settingsSpecified 0", "specify 0", "itemCount 0"}));
}

QTEST_MAIN(SpeedSectionTest)
#include "SpeedSectionTest.moc"
