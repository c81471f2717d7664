#include "PlanTestSupport.h"

#include "CameraSection.h"
#include "MissionSettingsItem.h"
#include "SpeedSection.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

// A settings item whose terrain height the test sets, as a terrain answer would.
class TerrainSetSettingsItem : public MissionSettingsItem
{
public:
    using MissionSettingsItem::MissionSettingsItem;
    void answerTerrain(double height)
    {
        _terrainAltitude = height;
        emit terrainAltitudeChanged(height);
    }
};

} // namespace

// The head of every mission: planned home, initial camera and speed, and what it sends.
class MissionSettingsItemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void homeWaypointThenSectionItems();
    void altitudeFactMovesCoordinate();
    void terrainSetsHomeAltitude();
    void sectionsMakeItDirty();
    void flyViewFollowsVehicleHome();
    void scanTakesGimbalPhotoAndSpeed();

private:
    QTemporaryDir _settingsDir;
};

void MissionSettingsItemTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void MissionSettingsItemTest::homeWaypointThenSectionItems()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    MissionSettingsItem item(plan.get(), false);
    QVERIFY(item.homePosition());
    QVERIFY(!item.isIncomplete());
    QVERIFY(!item.coordinate().isValid());
    QCOMPARE(item.abbreviation(), QStringLiteral("Home"));

    // A new item: one home waypoint at no position, and nothing to save.
    QList<MissionItem *> items;
    item.appendMissionItems(items, this);
    QCOMPARE(items.count(), 1);
    QCOMPARE(items[0]->command(), MAV_CMD_NAV_WAYPOINT);
    QCOMPARE(int(items[0]->frame()), int(MAV_FRAME_GLOBAL));
    QCOMPARE(items[0]->param7(), 0.0);
    QVERIFY(qIsNaN(items[0]->param5()));
    qDeleteAll(items);
    QJsonArray saved;
    item.save(saved);
    QCOMPARE(saved.count(), 0);

    item.setCoordinate(QGeoCoordinate(47.4, 8.5, 999));
    item.plannedHomePositionAltitude()->setRawValue(420.0);
    item.cameraSection()->cameraAction()->setRawValue(CameraSection::TakePhoto);
    item.speedSection()->setSpecifyFlightSpeed(true);
    items.clear();
    item.appendMissionItems(items, this);
    QCOMPARE(commands(items), QList<int>({MAV_CMD_NAV_WAYPOINT, MAV_CMD_IMAGE_START_CAPTURE, MAV_CMD_DO_CHANGE_SPEED}));
    QCOMPARE(sequenceNumbers(items), QList<int>({0, 1, 2}));
    QCOMPARE(items[0]->param5(), 47.4);
    QCOMPARE(items[0]->param7(), 420.0); // the Fact's altitude, not the coordinate's
    qDeleteAll(items);
    QCOMPARE(item.lastSequenceNumber(), 2);

    // The home position is stored elsewhere; only the section commands are saved.
    item.save(saved);
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved[0].toObject()["command"].toInt(), int(MAV_CMD_IMAGE_START_CAPTURE));
}

void MissionSettingsItemTest::altitudeFactMovesCoordinate()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    MissionSettingsItem item(plan.get(), false);
    item.setCoordinate(QGeoCoordinate(47.4, 8.5, 0));

    QSignalSpy coordinate(&item, &VisualMissionItem::coordinateChanged);
    QSignalSpy entry(&item, &VisualMissionItem::entryCoordinateChanged);
    QSignalSpy exit(&item, &VisualMissionItem::exitCoordinateChanged);
    QSignalSpy amsl(&item, &VisualMissionItem::amslEntryAltChanged);
    QSignalSpy maxAlt(&item, &ComplexMissionItem::maxAMSLAltitudeChanged);
    item.plannedHomePositionAltitude()->setRawValue(120.0);
    QCOMPARE(item.coordinate().altitude(), 120.0);
    QCOMPARE(item.amslEntryAlt(), 120.0);
    QCOMPARE(coordinate.count(), 1);
    QCOMPARE(entry.count(), 1);
    QCOMPARE(exit.count(), 1);
    QCOMPARE(amsl.count(), 1);
    QCOMPARE(maxAlt.count(), 1);
    item.plannedHomePositionAltitude()->setRawValue(120.0);
    QCOMPARE(coordinate.count(), 1);

    // Moving the coordinate leaves the Fact alone.
    item.setCoordinate(QGeoCoordinate(47.5, 8.5, 130));
    QCOMPARE(item.plannedHomePositionAltitude()->rawValue().toDouble(), 120.0);
    QCOMPARE(coordinate.count(), 2);
}

void MissionSettingsItemTest::terrainSetsHomeAltitude()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    TerrainSetSettingsItem item(plan.get(), false);
    item.setCoordinate(QGeoCoordinate(47.4, 8.5));
    item.answerTerrain(35.5);
    QCOMPARE(item.plannedHomePositionAltitude()->rawValue().toDouble(), 35.5);
    QCOMPARE(item.coordinate().altitude(), 35.5);
    item.answerTerrain(qQNaN());
    QCOMPARE(item.plannedHomePositionAltitude()->rawValue().toDouble(), 35.5);
}

void MissionSettingsItemTest::sectionsMakeItDirty()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_FIXED_WING);
    MissionSettingsItem item(plan.get(), false);
    QVERIFY(item.speedSection()->available());
    QVERIFY(!item.dirty());
    QSignalSpy last(&item, &VisualMissionItem::lastSequenceNumberChanged);
    item.speedSection()->setSpecifyFlightSpeed(true);
    QCOMPARE(item.lastSequenceNumber(), 1);
    QVERIFY(last.count() >= 1);
    QVERIFY(item.dirty());

    item.cameraSection()->setSpecifyGimbal(true);
    QVERIFY(item.cameraSection()->dirty());
    QSignalSpy dirty(&item, &VisualMissionItem::dirtyChanged);
    item.setDirty(false);
    QVERIFY(!item.cameraSection()->dirty());
    QVERIFY(!item.speedSection()->dirty());
    QCOMPARE(dirty.count(), 1);
    item.setDirty(false);
    QCOMPARE(dirty.count(), 1);
}

void MissionSettingsItemTest::flyViewFollowsVehicleHome()
{
    setOfflineVehicle(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    PlanMasterController flyPlan; // the fly view's
    Vehicle *vehicle = flyPlan.managerVehicle();
    QGeoCoordinate home(47.1, 8.1, 400);
    vehicle->_setHomePosition(home);

    MissionSettingsItem flyItem(&flyPlan, true);
    QCOMPARE(flyItem.coordinate(), home);
    QCOMPARE(flyItem.abbreviation(), QStringLiteral("H"));
    // A plan-view item of the same vehicle ignores its home.
    MissionSettingsItem planItem(&flyPlan, false);
    QVERIFY(!planItem.coordinate().isValid());

    QGeoCoordinate moved(47.2, 8.2, 410);
    vehicle->_setHomePosition(moved);
    QCOMPARE(flyItem.coordinate(), moved);
    QVERIFY(!planItem.coordinate().isValid());
}

void MissionSettingsItemTest::scanTakesGimbalPhotoAndSpeed()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    MissionSettingsItem source(plan.get(), false);
    source.cameraSection()->setSpecifyGimbal(true);
    source.cameraSection()->gimbalPitch()->setRawValue(-45.0);
    source.cameraSection()->cameraAction()->setRawValue(CameraSection::TakePhoto);
    source.speedSection()->flightSpeed()->setRawValue(7.0);
    source.speedSection()->setSpecifyFlightSpeed(true);
    QList<MissionItem *> items;
    source.appendMissionItems(items, this);
    QCOMPARE(items.count(), 4);

    // A loaded mission: the settings item's slot, then the commands its sections sent.
    QmlObjectListModel loaded;
    appendAsItems(loaded, plan.get(), items);
    qDeleteAll(items);
    MissionSettingsItem fresh(plan.get(), false);
    QVERIFY(fresh.scanForMissionSettings(&loaded, 1));
    QCOMPARE(loaded.count(), 1);
    QVERIFY(fresh.cameraSection()->specifyGimbal());
    QCOMPARE(fresh.specifiedGimbalPitch(), -45.0);
    QCOMPARE(fresh.cameraSection()->cameraAction()->rawValue().toInt(), int(CameraSection::TakePhoto));
    QCOMPARE(fresh.specifiedFlightSpeed(), 7.0);
    QVERIFY(!fresh.scanForMissionSettings(&loaded, 1));
}

QTEST_MAIN(MissionSettingsItemTest)
#include "MissionSettingsItemTest.moc"
