#include "../PlanEditing/PlanTestSupport.h"

#include "Fact.h"
#include "FixedWingLandingComplexItem.h"
#include "FlightPathSegment.h"
#include "VTOLLandingComplexItem.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

using namespace PlanTestSupport;

namespace {

const QGeoCoordinate kLandingItemsPoint(47.3977, 8.5456);

// Owns the mission items a pattern emits.
struct LandingItemsEmitted {
    explicit LandingItemsEmitted(LandingComplexItem &item) { item.appendMissionItems(items, &owner); }
    QObject owner;
    QList<MissionItem *> items;
};

// The items of a list as it holds them after a scan: plain items by command, patterns as -1.
QList<int> landingItemsKinds(QmlObjectListModel &visualItems)
{
    QList<int> kinds;
    for (int i = 0; i < visualItems.count(); ++i) {
        auto *simple = visualItems.value<SimpleMissionItem>(i);
        kinds.append(simple ? int(simple->missionItem().command()) : -1);
    }
    return kinds;
}

MissionItem *landingItemsWaypoint(int seq, double latitude, QObject *parent)
{
    return new MissionItem(seq, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, qQNaN(), latitude, 8.5,
                           50, true, false, parent);
}

} // namespace

// The mission items a landing pattern sends, and how a loaded sequence becomes a pattern again.
class LandingMissionItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sequenceOfItems_data();
    void sequenceOfItems();
    void speedTruncatesAndLoiterDirection();
    void landStartCoordinateByFirmware_data();
    void landStartCoordinateByFirmware();
    void approachAltitudeAtSinglePrecision();

    void roundTripIsRecognised_data();
    void roundTripIsRecognised();
    void twoSequencesInOneList();
    void unrecognisedLists_data();
    void unrecognisedLists();

private:
    QTemporaryDir _settingsDir;
};

void LandingMissionItemsTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void LandingMissionItemsTest::sequenceOfItems_data()
{
    QTest::addColumn<bool>("useSpeed");
    QTest::addColumn<bool>("loiter");
    QTest::addColumn<QList<int>>("expectedCommands");
    QTest::newRow("defaults") << false << true
                              << QList<int>{MAV_CMD_DO_LAND_START, MAV_CMD_DO_SET_CAM_TRIGG_DIST,
                                            MAV_CMD_IMAGE_STOP_CAPTURE, MAV_CMD_VIDEO_STOP_CAPTURE,
                                            MAV_CMD_NAV_LOITER_TO_ALT, MAV_CMD_NAV_LAND};
    QTest::newRow("speed") << true << true
                           << QList<int>{MAV_CMD_DO_LAND_START, MAV_CMD_DO_CHANGE_SPEED, MAV_CMD_DO_SET_CAM_TRIGG_DIST,
                                         MAV_CMD_IMAGE_STOP_CAPTURE, MAV_CMD_VIDEO_STOP_CAPTURE,
                                         MAV_CMD_NAV_LOITER_TO_ALT, MAV_CMD_NAV_LAND};
    QTest::newRow("waypoint approach") << false << false
                                       << QList<int>{MAV_CMD_DO_LAND_START, MAV_CMD_DO_SET_CAM_TRIGG_DIST,
                                                     MAV_CMD_IMAGE_STOP_CAPTURE, MAV_CMD_VIDEO_STOP_CAPTURE,
                                                     MAV_CMD_NAV_WAYPOINT, MAV_CMD_NAV_LAND};
}

void LandingMissionItemsTest::sequenceOfItems()
{
    QFETCH(bool, useSpeed);
    QFETCH(bool, loiter);
    QFETCH(QList<int>, expectedCommands);

    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem item(plan.get(), false);
    item.setLandingCoordinate(kLandingItemsPoint);
    item.setSequenceNumber(7);
    item.useDoChangeSpeed()->setRawValue(useSpeed);
    item.useLoiterToAlt()->setRawValue(loiter);

    LandingItemsEmitted emitted(item);
    QCOMPARE(commands(emitted.items), expectedCommands);
    QList<int> expectedSequence;
    for (int i = 0; i < expectedCommands.count(); ++i) {
        expectedSequence.append(7 + i);
    }
    QCOMPARE(sequenceNumbers(emitted.items), expectedSequence);
    QCOMPARE(item.lastSequenceNumber(), expectedSequence.last());
    for (const MissionItem *missionItem : emitted.items) {
        QVERIFY(missionItem->autoContinue());
        QCOMPARE(missionItem->parent(), &emitted.owner);
    }

    const MissionItem *approach = emitted.items.at(emitted.items.count() - 2);
    const MissionItem *land = emitted.items.last();
    QCOMPARE(approach->frame(), MAV_FRAME_GLOBAL_RELATIVE_ALT);
    QCOMPARE(approach->param5(), item.finalApproachCoordinate().latitude());
    QCOMPARE(approach->param7(), 40.0);
    QCOMPARE(approach->param1(), loiter ? 1.0 : 0.0);
    QCOMPARE(land->frame(), MAV_FRAME_GLOBAL_RELATIVE_ALT);
    QCOMPARE(land->param5(), kLandingItemsPoint.latitude());
    QCOMPARE(land->param6(), kLandingItemsPoint.longitude());
    QCOMPARE(land->param4(), 0.0);
}

void LandingMissionItemsTest::speedTruncatesAndLoiterDirection()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem item(plan.get(), false);
    item.setLandingCoordinate(kLandingItemsPoint);
    item.useDoChangeSpeed()->setRawValue(true);
    item.finalApproachSpeed()->setRawValue(9.7);
    item.loiterClockwise()->setRawValue(false);
    item.setAltitudesAreRelative(false);
    QSignalSpy lastSpy(&item, &VisualMissionItem::lastSequenceNumberChanged);
    item.stopTakingVideo()->setRawValue(false);
    QCOMPARE(lastSpy.count(), 1);
    QCOMPARE(lastSpy.at(0).at(0).toInt(), item.lastSequenceNumber());

    LandingItemsEmitted emitted(item);
    const MissionItem *speed = emitted.items.at(1);
    QCOMPARE(speed->command(), MAV_CMD_DO_CHANGE_SPEED);
    QCOMPARE(speed->param2(), 9.0);
    QCOMPARE(speed->param3(), -1.0);
    const MissionItem *loiter = emitted.items.at(emitted.items.count() - 2);
    QCOMPARE(loiter->command(), MAV_CMD_NAV_LOITER_TO_ALT);
    QCOMPARE(loiter->param2(), -75.0);
    QCOMPARE(loiter->frame(), MAV_FRAME_GLOBAL);
    QCOMPARE(emitted.items.last()->frame(), MAV_FRAME_GLOBAL);
}

void LandingMissionItemsTest::landStartCoordinateByFirmware_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<bool>("hasCoordinate");
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4) << -1 << -1 << -1 << false;
    QTest::newRow("generic") << int(MAV_AUTOPILOT_GENERIC) << -1 << -1 << -1 << true;
    QTest::newRow("ArduPilot 4.2.0") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 4 << 2 << 0 << true;
    QTest::newRow("ArduPilot 4.2.1") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 4 << 2 << 1 << false;
    QTest::newRow("ArduPilot 4.3.0") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 4 << 3 << 0 << false;
}

void LandingMissionItemsTest::landStartCoordinateByFirmware()
{
    QFETCH(int, firmware);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    QFETCH(bool, hasCoordinate);

    auto plan = offlinePlan(MAV_AUTOPILOT(firmware), MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    if (major >= 0) {
        plan->managerVehicle()->autopilotInfo()->setFirmwareVersion(major, minor, patch, FIRMWARE_VERSION_TYPE_OFFICIAL);
    }
    FixedWingLandingComplexItem item(plan.get(), false);
    item.setLandingCoordinate(kLandingItemsPoint);

    LandingItemsEmitted emitted(item);
    const MissionItem *landStart = emitted.items.first();
    QCOMPARE(landStart->command(), MAV_CMD_DO_LAND_START);
    if (hasCoordinate) {
        QCOMPARE(landStart->frame(), MAV_FRAME_GLOBAL_RELATIVE_ALT);
        QCOMPARE(landStart->param5(), item.finalApproachCoordinate().latitude());
        QCOMPARE(landStart->param6(), item.finalApproachCoordinate().longitude());
        QCOMPARE(landStart->param7(), 40.0);
    } else {
        QCOMPARE(landStart->frame(), MAV_FRAME_MISSION);
        QCOMPARE(landStart->param5(), 0.0);
        QCOMPARE(landStart->param6(), 0.0);
        QCOMPARE(landStart->param7(), 0.0);
    }
}

void LandingMissionItemsTest::approachAltitudeAtSinglePrecision()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_GENERIC, MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem item(plan.get(), false);
    item.setLandingCoordinate(kLandingItemsPoint);
    item.finalApproachAltitude()->setRawValue(40.1);
    item.landingAltitude()->setRawValue(0.1);

    LandingItemsEmitted emitted(item);
    const double single = double(float(40.1));
    QVERIFY(single != 40.1);
    QCOMPARE(emitted.items.first()->param7(), single);
    QCOMPARE(emitted.items.at(emitted.items.count() - 2)->param7(), single);
    QCOMPARE(emitted.items.last()->param7(), 0.1);
}

void LandingMissionItemsTest::roundTripIsRecognised_data()
{
    QTest::addColumn<bool>("vtol");
    QTest::addColumn<bool>("useSpeed");
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<bool>("loiter");
    QTest::addColumn<bool>("photos");
    QTest::addColumn<bool>("video");
    // ArduPilot stores no NaN: the parameters a pattern leaves unset come back from it as 0.
    QTest::addColumn<bool>("arduPilot");
    QTest::newRow("fixed wing defaults") << false << false << true << true << true << true << false;
    QTest::newRow("fixed wing speed, counter-clockwise") << false << true << false << true << true << false << false;
    QTest::newRow("fixed wing waypoint, no camera") << false << true << true << false << false << false << false;
    QTest::newRow("fixed wing photos only") << false << false << true << true << true << false << false;
    QTest::newRow("VTOL defaults") << true << false << true << true << true << true << false;
    QTest::newRow("VTOL waypoint, speed, video") << true << true << true << false << false << true << false;
    QTest::newRow("ArduPilot fixed wing, photos and video") << false << false << true << true << true << true << true;
    QTest::newRow("ArduPilot fixed wing waypoint, photos and video") << false << true << true << false << true << true << true;
    QTest::newRow("ArduPilot VTOL, photos and video") << true << false << true << true << true << true << true;
}

void LandingMissionItemsTest::roundTripIsRecognised()
{
    QFETCH(bool, vtol);
    QFETCH(bool, useSpeed);
    QFETCH(bool, clockwise);
    QFETCH(bool, loiter);
    QFETCH(bool, photos);
    QFETCH(bool, video);
    QFETCH(bool, arduPilot);

    auto plan = offlinePlan(arduPilot ? MAV_AUTOPILOT_ARDUPILOTMEGA : MAV_AUTOPILOT_PX4,
                            vtol ? MAV_TYPE_VTOL_TILTROTOR : MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    std::unique_ptr<LandingComplexItem> sent;
    if (vtol) {
        sent = std::make_unique<VTOLLandingComplexItem>(plan.get(), false);
    } else {
        sent = std::make_unique<FixedWingLandingComplexItem>(plan.get(), false);
    }
    sent->setLandingCoordinate(kLandingItemsPoint);
    sent->landingAltitude()->setRawValue(12.5);
    sent->finalApproachAltitude()->setRawValue(55.3);
    sent->landingHeading()->setRawValue(123.0);
    sent->loiterRadius()->setRawValue(60.0);
    sent->loiterClockwise()->setRawValue(clockwise);
    sent->useLoiterToAlt()->setRawValue(loiter);
    sent->useDoChangeSpeed()->setRawValue(useSpeed);
    sent->finalApproachSpeed()->setRawValue(14.0);
    sent->stopTakingPhotos()->setRawValue(photos);
    sent->stopTakingVideo()->setRawValue(video);
    sent->setSequenceNumber(2);

    QObject owner;
    QList<MissionItem *> items{landingItemsWaypoint(1, 47.0, &owner)};
    sent->appendMissionItems(items, &owner);
    if (arduPilot) {
        for (MissionItem *item : std::as_const(items)) {
            const auto zeroed = [](double param) { return std::isnan(param) ? 0.0 : param; };
            item->setParam2(zeroed(item->param2()));
            item->setParam3(zeroed(item->param3()));
            item->setParam4(zeroed(item->param4()));
            item->setParam5(zeroed(item->param5()));
            item->setParam6(zeroed(item->param6()));
            item->setParam7(zeroed(item->param7()));
        }
    }
    items.append(landingItemsWaypoint(items.count() + 1, 47.1, &owner));

    QmlObjectListModel visualItems;
    appendAsItems(visualItems, plan.get(), items);
    QObject *before = visualItems.get(0);
    QObject *after = visualItems.get(visualItems.count() - 1);

    const bool found = vtol ? LandingComplexItem::_scanForItems(&visualItems, false, plan.get(),
                                                               VTOLLandingComplexItem::_isValidLandItem,
                                                               VTOLLandingComplexItem::_createItem)
                            : LandingComplexItem::_scanForItems(&visualItems, false, plan.get(),
                                                               FixedWingLandingComplexItem::_isValidLandItem,
                                                               FixedWingLandingComplexItem::_createItem);
    QVERIFY(found);
    QCOMPARE(visualItems.count(), 3);
    QCOMPARE(visualItems.get(0), before);
    QCOMPARE(visualItems.get(2), after);

    auto *pattern = visualItems.value<LandingComplexItem>(1);
    QVERIFY(pattern);
    QCOMPARE(bool(qobject_cast<VTOLLandingComplexItem *>(pattern)), vtol);
    QVERIFY(!pattern->dirty());
    QVERIFY(pattern->landingCoordSet());
    QVERIFY(pattern->altitudesAreRelative());
    QCOMPARE(pattern->finalApproachAltitude()->rawValue().toDouble(), double(float(55.3)));
    QCOMPARE(pattern->landingAltitude()->rawValue().toDouble(), 12.5);
    QVERIFY(qAbs(pattern->landingHeading()->rawValue().toDouble() - 123.0) < 0.01);
    QVERIFY(qAbs(pattern->landingDistance()->rawValue().toDouble() - sent->landingDistance()->rawValue().toDouble())
            < 0.01);
    QCOMPARE(pattern->useLoiterToAlt()->rawValue().toBool(), loiter);
    if (loiter) {
        QCOMPARE(pattern->loiterRadius()->rawValue().toDouble(), 60.0);
        QCOMPARE(pattern->loiterClockwise()->rawValue().toBool(), clockwise);
    }
    QCOMPARE(pattern->useDoChangeSpeed()->rawValue().toBool(), useSpeed);
    if (useSpeed) {
        QCOMPARE(pattern->finalApproachSpeed()->rawValue().toDouble(), 14.0);
    }
    QCOMPARE(pattern->stopTakingPhotos()->rawValue().toBool(), photos);
    QCOMPARE(pattern->stopTakingVideo()->rawValue().toBool(), video);
    QVERIFY(pattern->slopeStartCoordinate().distanceTo(sent->slopeStartCoordinate()) < 0.01);

    // The other kind's scan finds nothing in what is left.
    QVERIFY(!LandingComplexItem::_scanForItems(&visualItems, false, plan.get(),
                                               FixedWingLandingComplexItem::_isValidLandItem,
                                               FixedWingLandingComplexItem::_createItem));
    delete visualItems.removeAt(1);
}

void LandingMissionItemsTest::twoSequencesInOneList()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem first(plan.get(), false);
    first.setLandingCoordinate(kLandingItemsPoint);
    FixedWingLandingComplexItem second(plan.get(), false);
    second.setLandingCoordinate(kLandingItemsPoint.atDistanceAndAzimuth(2000.0, 0.0));
    second.useDoChangeSpeed()->setRawValue(true);

    QObject owner;
    QList<MissionItem *> items{landingItemsWaypoint(0, 47.0, &owner)};
    first.setSequenceNumber(1);
    first.appendMissionItems(items, &owner);
    second.setSequenceNumber(first.lastSequenceNumber() + 1);
    second.appendMissionItems(items, &owner);

    QmlObjectListModel visualItems;
    appendAsItems(visualItems, plan.get(), items);
    QVERIFY(LandingComplexItem::_scanForItems(&visualItems, false, plan.get(),
                                              FixedWingLandingComplexItem::_isValidLandItem,
                                              FixedWingLandingComplexItem::_createItem));
    QCOMPARE(landingItemsKinds(visualItems), (QList<int>{MAV_CMD_NAV_WAYPOINT, -1, -1}));
    QVERIFY(!visualItems.value<LandingComplexItem>(1)->useDoChangeSpeed()->rawValue().toBool());
    QVERIFY(visualItems.value<LandingComplexItem>(2)->useDoChangeSpeed()->rawValue().toBool());
    delete visualItems.removeAt(2);
    delete visualItems.removeAt(1);
}

void LandingMissionItemsTest::unrecognisedLists_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<QList<int>>("leading");
    QTest::addColumn<bool>("useSpeed");
    QTest::addColumn<int>("dropFromFront");
    // A generic vehicle's land start carries the approach point: it stays a plain item.
    QTest::newRow("land start with coordinate") << int(MAV_AUTOPILOT_GENERIC) << QList<int>{} << false << 0;
    // Without the land start, the speed item sits at position 0.
    QTest::newRow("speed item at position 0") << int(MAV_AUTOPILOT_PX4) << QList<int>{} << true << 1;
    // Only the approach and the land item: nothing below them to look at.
    QTest::newRow("short list") << int(MAV_AUTOPILOT_PX4) << QList<int>{} << false << 4;
    QTest::newRow("short list after a waypoint") << int(MAV_AUTOPILOT_PX4) << QList<int>{MAV_CMD_NAV_WAYPOINT}
                                                 << false << 4;
}

void LandingMissionItemsTest::unrecognisedLists()
{
    QFETCH(int, firmware);
    QFETCH(QList<int>, leading);
    QFETCH(bool, useSpeed);
    QFETCH(int, dropFromFront);

    auto plan = offlinePlan(MAV_AUTOPILOT(firmware), MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem item(plan.get(), false);
    item.setLandingCoordinate(kLandingItemsPoint);
    item.useDoChangeSpeed()->setRawValue(useSpeed);

    QObject owner;
    QList<MissionItem *> items;
    for (int i = 0; i < leading.count(); ++i) {
        items.append(landingItemsWaypoint(i, 47.0, &owner));
    }
    QList<MissionItem *> pattern;
    item.appendMissionItems(pattern, &owner);
    items.append(pattern.mid(dropFromFront));
    // A list of two is never scanned; give the short lists a harmless tail.
    items.append(new MissionItem(items.count(), MAV_CMD_DO_SET_HOME, MAV_FRAME_MISSION, 0, 0, 0, 0, 0, 0, 0, true,
                                 false, &owner));

    QmlObjectListModel visualItems;
    appendAsItems(visualItems, plan.get(), items);
    const QList<int> kindsBefore = landingItemsKinds(visualItems);
    QVERIFY(!LandingComplexItem::_scanForItems(&visualItems, false, plan.get(),
                                               FixedWingLandingComplexItem::_isValidLandItem,
                                               FixedWingLandingComplexItem::_createItem));
    QCOMPARE(landingItemsKinds(visualItems), kindsBefore);
    visualItems.clearAndDeleteContents();
}

QTEST_MAIN(LandingMissionItemsTest)
#include "LandingMissionItemsTest.moc"
