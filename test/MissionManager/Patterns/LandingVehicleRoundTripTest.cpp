#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "Fact.h"
#include "FixedWingLandingComplexItem.h"
#include "FlightPathSegment.h"
#include "MissionItem.h"
#include "MissionManager.h"
#include "PlanManager.h"
#include "PlanMasterController.h"
#include "SimpleMissionItem.h"

#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr int kLandingRoundTripWaitMs = 10000;

int landingRoundTripPatternCount(QmlObjectListModel &visualItems)
{
    int count = 0;
    for (int i = 0; i < visualItems.count(); ++i) {
        count += visualItems.value<LandingComplexItem>(i) ? 1 : 0;
    }
    return count;
}

} // namespace

// A fixed-wing landing planned for a simulated plane, sent, read back from it and
// recognised as one landing pattern again.
class LandingVehicleRoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void sentAndReadBack_data();
    void sentAndReadBack();
};

void LandingVehicleRoundTripTest::cleanupTestCase()
{
    PlanManager::setTimings({});
}

void LandingVehicleRoundTripTest::sentAndReadBack_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("recognised");
    QTest::newRow("ArduPilot 4.3.0") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 3 << true;
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4) << 14 << true;
    // This release reads the approach point from the land start, which then stays a plain item.
    QTest::newRow("ArduPilot 4.2.0") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 2 << false;
}

void LandingVehicleRoundTripTest::sentAndReadBack()
{
    QFETCH(int, firmware);
    QFETCH(int, minor);
    QFETCH(bool, recognised);

    auto connection = std::make_unique<Connection>();
    connection->sim.setAutopilot(MAV_AUTOPILOT(firmware));
    connection->sim.setVehicleType(MAV_TYPE_FIXED_WING);
    mavlink_autopilot_version_t version{};
    version.capabilities = MAV_PROTOCOL_CAPABILITY_MISSION_INT | MAV_PROTOCOL_CAPABILITY_COMMAND_INT
                           | MAV_PROTOCOL_CAPABILITY_MAVLINK2;
    const uint32_t major = firmware == MAV_AUTOPILOT_PX4 ? 1 : 4;
    version.flight_sw_version = (major << 24) | (uint32_t(minor) << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
    connection->sim.setAutopilotVersion(version);
    QVERIFY(connection->connect());
    Vehicle *vehicle = connection->vehicle;
    QCOMPARE(vehicle->firmwareMinorVersion(), minor);

    AppSettings *settings = SettingsManager::instance()->appSettings();
    settings->offlineEditingFirmwareClass()->setRawValue(firmware);
    settings->offlineEditingVehicleClass()->setRawValue(int(MAV_TYPE_FIXED_WING));
    PlanMasterController plan;
    plan.setTerrainPathRequester([](TerrainPathQuery *, const QGeoCoordinate &, const QGeoCoordinate &) {});
    plan.setFlyView(false);
    plan.startStaticActiveVehicle(vehicle);
    QCOMPARE(plan.managerVehicle(), vehicle);

    FixedWingLandingComplexItem landing(&plan, false);
    landing.setLandingCoordinate(QGeoCoordinate(47.3977, 8.5456));
    landing.landingHeading()->setRawValue(135.0);
    landing.finalApproachAltitude()->setRawValue(60.0);
    landing.landingAltitude()->setRawValue(2.0);
    landing.loiterRadius()->setRawValue(90.0);
    landing.useDoChangeSpeed()->setRawValue(true);
    landing.stopTakingPhotos()->setRawValue(true);
    landing.setSequenceNumber(2);

    // Home and a waypoint before the landing, as a mission holds them.
    QObject owner;
    QList<MissionItem *> items{
        new MissionItem(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0, 47.39, 8.54, 400, true, false, &owner),
        new MissionItem(1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, qQNaN(), 47.40, 8.55, 100,
                        true, false, &owner)};
    landing.appendMissionItems(items, &owner);

    PlanManager *missionManager = vehicle->missionManager();
    QSignalSpy sent(missionManager, &PlanManager::sendComplete);
    missionManager->writeMissionItems(items);
    QVERIFY(TestWait::until([&] { return !sent.isEmpty(); }));
    QCOMPARE(sent.first().first().toBool(), false);

    QSignalSpy read(missionManager, &PlanManager::newMissionItemsAvailable);
    missionManager->loadFromVehicle();
    QVERIFY(TestWait::until([&] { return !read.isEmpty(); }));
    const QList<MissionItem *> readBack = missionManager->missionItems();
    // Whether home comes back as item 0 is the firmware's business; the landing is the tail.
    QVERIFY(readBack.count() >= items.count() - 1);

    QmlObjectListModel visualItems;
    for (const MissionItem *missionItem : readBack) {
        visualItems.append(new SimpleMissionItem(&plan, false, *missionItem));
    }
    const bool found = LandingComplexItem::_scanForItems(&visualItems, false, &plan,
                                                         FixedWingLandingComplexItem::_isValidLandItem,
                                                         FixedWingLandingComplexItem::_createItem);
    QCOMPARE(found, recognised);
    if (!recognised) {
        QCOMPARE(visualItems.count(), readBack.count());
        QCOMPARE(landingRoundTripPatternCount(visualItems), 0);
        return;
    }
    // The landing's items became one.
    QCOMPARE(visualItems.count(), readBack.count() - (landing.lastSequenceNumber() - landing.sequenceNumber()));
    QCOMPARE(landingRoundTripPatternCount(visualItems), 1);
    auto *pattern = visualItems.value<FixedWingLandingComplexItem>(visualItems.count() - 1);
    QVERIFY(pattern);
    QVERIFY(qAbs(pattern->landingHeading()->rawValue().toDouble() - 135.0) < 0.05);
    QVERIFY(qAbs(pattern->landingDistance()->rawValue().toDouble() - landing.landingDistance()->rawValue().toDouble())
            < 0.5);
    QCOMPARE(pattern->finalApproachAltitude()->rawValue().toDouble(), 60.0);
    QCOMPARE(pattern->landingAltitude()->rawValue().toDouble(), 2.0);
    QCOMPARE(pattern->loiterRadius()->rawValue().toDouble(), 90.0);
    QVERIFY(pattern->useDoChangeSpeed()->rawValue().toBool());
    QVERIFY(pattern->stopTakingPhotos()->rawValue().toBool());
    QCOMPARE(pattern->stopTakingVideo()->rawValue().toBool(), landing.stopTakingVideo()->rawValue().toBool());
    QCOMPARE(pattern->lastSequenceNumber() - pattern->sequenceNumber(),
             landing.lastSequenceNumber() - landing.sequenceNumber());
    visualItems.clearAndDeleteContents();
}

ZVR_VEHICLE_TEST_MAIN(LandingVehicleRoundTripTest)
#include "LandingVehicleRoundTripTest.moc"
