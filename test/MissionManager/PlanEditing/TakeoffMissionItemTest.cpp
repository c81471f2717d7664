#include "PlanTestSupport.h"

#include "MissionSettingsItem.h"
#include "PlanViewSettings.h"
#include "TakeoffMissionItem.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace PlanTestSupport;

namespace {

// A plan of one vehicle type with its settings item, as the mission controller holds it.
struct TakeoffPlan {
    TakeoffPlan(MAV_AUTOPILOT firmware, MAV_TYPE type)
        : plan(offlinePlan(firmware, type))
        , settings(std::make_unique<MissionSettingsItem>(plan.get(), false))
    {
    }
    std::unique_ptr<TakeoffMissionItem> newTakeoff(MAV_CMD command = MAV_CMD_NAV_TAKEOFF)
    {
        return std::make_unique<TakeoffMissionItem>(command, plan.get(), false, settings.get());
    }

    std::unique_ptr<PlanMasterController> plan;
    std::unique_ptr<MissionSettingsItem> settings;
};

bool sameLatLon(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    return a.latitude() == b.latitude() && a.longitude() == b.longitude();
}

} // namespace

// The takeoff item and the launch position it keeps in the mission's settings item.
class TakeoffMissionItemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void multirotorTakesOffAtHome();
    void unknownHomeStartsInWizardMode();
    void fixedWingClimbOutDistance_data();
    void fixedWingClimbOutDistance();
    void fixedWingLaunchClickPlacesTakeoffNorth();
    void knownLaunchPlacesTakeoff_data();
    void knownLaunchPlacesTakeoff();
    void ardupilotTakeoffHasNoPosition();
    void vtolTakesOffAwayFromLaunch();
    void launchMovesOnlyHomeOfPlacedItem();
    void sameLocationFlagFromLoad_data();
    void sameLocationFlagFromLoad();
    void specifiesNoSpeedOrGimbal();

private:
    QTemporaryDir _settingsDir;
};

void TakeoffMissionItemTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void TakeoffMissionItemTest::multirotorTakesOffAtHome()
{
    TakeoffPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan.plan->missionController()->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameAbsolute);
    const QGeoCoordinate home(47.3, 8.5);
    plan.settings->setCoordinate(home);

    auto takeoff = plan.newTakeoff();
    QVERIFY(takeoff->isTakeoffItem());
    QCOMPARE(takeoff->command(), int(MAV_CMD_NAV_TAKEOFF));
    QVERIFY(sameLatLon(takeoff->coordinate(), home));
    QVERIFY(takeoff->launchTakeoffAtSameLocation());
    QVERIFY(!takeoff->wizardMode());
    QVERIFY(!takeoff->dirty());
    // A takeoff climbs relative to launch whatever the plan's frame.
    QCOMPARE(takeoff->altitudeFrame(), PlanAltitude::AltitudeFrameRelative);
    QCOMPARE(int(takeoff->missionItem().frame()), int(MAV_FRAME_GLOBAL_RELATIVE_ALT));
    QCOMPARE(takeoff->altitude()->rawValue().toDouble(), 100.0);

    // Dragging the takeoff drags the launch position along.
    QSignalSpy launch(takeoff.get(), &TakeoffMissionItem::launchCoordinateChanged);
    const QGeoCoordinate dragged(47.31, 8.51);
    takeoff->setCoordinate(dragged);
    QVERIFY(sameLatLon(plan.settings->coordinate(), dragged));
    QCOMPARE(launch.count(), 1);

    // Apart, then together again: the launch position joins the takeoff.
    takeoff->setProperty("launchTakeoffAtSameLocation", false);
    takeoff->setCoordinate(QGeoCoordinate(47.32, 8.52));
    QVERIFY(sameLatLon(plan.settings->coordinate(), dragged));
    takeoff->setDirty(false);
    QSignalSpy flag(takeoff.get(), &TakeoffMissionItem::launchTakeoffAtSameLocationChanged);
    takeoff->setProperty("launchTakeoffAtSameLocation", true);
    QVERIFY(sameLatLon(plan.settings->coordinate(), QGeoCoordinate(47.32, 8.52)));
    QCOMPARE(flag.count(), 1);
    QVERIFY(takeoff->dirty());
    takeoff->setProperty("launchTakeoffAtSameLocation", true);
    QCOMPARE(flag.count(), 1);
}

void TakeoffMissionItemTest::unknownHomeStartsInWizardMode()
{
    QVERIFY(!MultiVehicleManager::instance()->activeVehicle());
    TakeoffPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    auto takeoff = plan.newTakeoff();
    QVERIFY(takeoff->wizardMode());
    QVERIFY(!takeoff->coordinate().isValid());
    QCOMPARE(takeoff->readyForSaveState(), VisualMissionItem::NotReadyForSaveData);

    // Invalid clicks are ignored; a valid one places launch and takeoff together.
    takeoff->setProperty("launchCoordinate", QVariant::fromValue(QGeoCoordinate()));
    QVERIFY(!plan.settings->coordinate().isValid());
    const QGeoCoordinate click(47.35, 8.55);
    takeoff->setProperty("launchCoordinate", QVariant::fromValue(click));
    QVERIFY(sameLatLon(plan.settings->coordinate(), click));
    QVERIFY(sameLatLon(takeoff->coordinate(), click));
    QVERIFY(sameLatLon(takeoff->launchCoordinate(), click));
}

void TakeoffMissionItemTest::fixedWingClimbOutDistance_data()
{
    QTest::addColumn<double>("altitude");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<double>("distance");

    QTest::newRow("relative 50: 50 / tan 30") << 50.0 << true << 86.6025;
    QTest::newRow("absolute 50: 1.5 x") << 50.0 << false << 75.0;
    QTest::newRow("relative 0: transition distance") << 0.0 << true << 300.0;
    // NaN would place the takeoff nowhere.
    QTest::newRow("relative NaN: transition distance") << qQNaN() << true << 300.0;
    QTest::newRow("absolute NaN: transition distance") << qQNaN() << false << 300.0;
}

void TakeoffMissionItemTest::fixedWingClimbOutDistance()
{
    QFETCH(double, altitude);
    QFETCH(bool, relative);
    QFETCH(double, distance);
    QVERIFY(qAbs(TakeoffMissionItem::fixedWingClimbOutDistance(altitude, relative, 300.0) - distance) < 0.001);
}

void TakeoffMissionItemTest::fixedWingLaunchClickPlacesTakeoffNorth()
{
    struct Row {
        PlanAltitude::AltitudeFrame frame;
        double altitude;
        double distance;
    };
    const QGeoCoordinate launch(47.36, 8.56);
    for (const Row &row : {Row{PlanAltitude::AltitudeFrameRelative, 50, 86.6},
                           Row{PlanAltitude::AltitudeFrameAbsolute, 50, 75.0},
                           Row{PlanAltitude::AltitudeFrameRelative, 0, 300.0},
                           Row{PlanAltitude::AltitudeFrameRelative, qQNaN(), 300.0}}) {
        TakeoffPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
        auto takeoff = plan.newTakeoff();
        QVERIFY(!takeoff->launchTakeoffAtSameLocation());
        QVERIFY(takeoff->wizardMode());
        QVERIFY(!takeoff->coordinate().isValid());

        takeoff->setAltitudeFrame(row.frame);
        takeoff->altitude()->setRawValue(row.altitude);
        takeoff->setProperty("launchCoordinate", QVariant::fromValue(launch));
        QVERIFY(takeoff->coordinate().isValid());
        QVERIFY(qAbs(launch.distanceTo(takeoff->coordinate()) - row.distance) < 0.1);
        QVERIFY(qAbs(launch.azimuthTo(takeoff->coordinate())) < 0.01);
        QVERIFY(sameLatLon(plan.settings->coordinate(), launch));
    }
}

void TakeoffMissionItemTest::knownLaunchPlacesTakeoff_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("command");
    QTest::addColumn<double>("distance"); // north of launch
    QTest::addColumn<bool>("wizard");

    // The default altitude, 100 m up relative: 100 / tan 30.
    QTest::newRow("fixed wing: climb-out north, the wizard to move it") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_FIXED_WING)
                                                                      << int(MAV_CMD_NAV_TAKEOFF) << 173.2 << true;
    QTest::newRow("VTOL: the transition distance north") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_VTOL_TILTROTOR)
                                                          << int(MAV_CMD_NAV_VTOL_TAKEOFF) << 300.0 << false;
    // ArduPilot's takeoff has no position of its own: nothing for a wizard to place.
    QTest::newRow("ArduPilot fixed wing: at launch, no wizard") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING)
                                                                 << int(MAV_CMD_NAV_TAKEOFF) << 0.0 << false;
}

void TakeoffMissionItemTest::knownLaunchPlacesTakeoff()
{
    QFETCH(int, firmware);
    QFETCH(int, type);
    QFETCH(int, command);
    QFETCH(double, distance);
    QFETCH(bool, wizard);

    TakeoffPlan plan(static_cast<MAV_AUTOPILOT>(firmware), static_cast<MAV_TYPE>(type));
    const QGeoCoordinate launch(47.36, 8.56);
    plan.settings->setCoordinate(launch);
    auto takeoff = plan.newTakeoff(static_cast<MAV_CMD>(command));
    QCOMPARE(takeoff->wizardMode(), wizard);
    const QGeoCoordinate position(takeoff->missionItem().param5(), takeoff->missionItem().param6());
    QVERIFY2(position.isValid(), "a takeoff without a position would go to the vehicle as one");
    QVERIFY2(qAbs(launch.distanceTo(position) - distance) < 0.1, qPrintable(QString::number(launch.distanceTo(position))));
    QVERIFY(distance == 0.0 || qAbs(launch.azimuthTo(position)) < 0.01);
    QVERIFY(sameLatLon(plan.settings->coordinate(), launch));
    QVERIFY(!takeoff->dirty());
}

void TakeoffMissionItemTest::ardupilotTakeoffHasNoPosition()
{
    // ArduPilot's takeoff gives an altitude only: launch and takeoff are one place.
    TakeoffPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_FIXED_WING);
    auto takeoff = plan.newTakeoff();
    QVERIFY(!takeoff->specifiesCoordinate());
    QVERIFY(takeoff->launchTakeoffAtSameLocation());
    QVERIFY(takeoff->wizardMode());
    const QGeoCoordinate launch(47.36, 8.56);
    takeoff->setProperty("launchCoordinate", QVariant::fromValue(launch));
    QVERIFY(sameLatLon(plan.settings->coordinate(), launch));
    QCOMPARE(takeoff->missionItem().param5(), 0.0);
}

void TakeoffMissionItemTest::vtolTakesOffAwayFromLaunch()
{
    TakeoffPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TILTROTOR);
    auto takeoff = plan.newTakeoff(MAV_CMD_NAV_VTOL_TAKEOFF);
    QCOMPARE(takeoff->command(), int(MAV_CMD_NAV_VTOL_TAKEOFF));
    QVERIFY(!takeoff->launchTakeoffAtSameLocation());
    QVERIFY(!takeoff->coordinate().isValid());

    auto *planView = SettingsManager::instance()->planViewSettings();
    planView->vtolTransitionDistance()->setRawValue(250.0);
    const QGeoCoordinate launch(47.38, 8.58);
    takeoff->setProperty("launchCoordinate", QVariant::fromValue(launch));
    QVERIFY(qAbs(launch.distanceTo(takeoff->coordinate()) - 250.0) < 0.1);
    planView->vtolTransitionDistance()->setRawValue(300.0);
}

void TakeoffMissionItemTest::launchMovesOnlyHomeOfPlacedItem()
{
    TakeoffPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    auto takeoff = plan.newTakeoff();
    const QGeoCoordinate placed(47.39, 8.59);
    takeoff->setCoordinate(placed);
    QVERIFY(!plan.settings->coordinate().isValid()); // apart: the takeoff does not drag launch

    QSignalSpy launch(takeoff.get(), &TakeoffMissionItem::launchCoordinateChanged);
    const QGeoCoordinate newLaunch(47.4, 8.6);
    takeoff->setProperty("launchCoordinate", QVariant::fromValue(newLaunch));
    QVERIFY(sameLatLon(takeoff->coordinate(), placed));
    QVERIFY(sameLatLon(plan.settings->coordinate(), newLaunch));
    QCOMPARE(launch.count(), 1);
}

void TakeoffMissionItemTest::sameLocationFlagFromLoad_data()
{
    QTest::addColumn<QGeoCoordinate>("takeoffAt");
    QTest::addColumn<bool>("together");

    QTest::newRow("apart") << QGeoCoordinate(47.41, 8.61) << false;
    QTest::newRow("at home") << QGeoCoordinate(47.42, 8.62) << true;
}

void TakeoffMissionItemTest::sameLocationFlagFromLoad()
{
    QFETCH(QGeoCoordinate, takeoffAt);
    QFETCH(bool, together);

    TakeoffPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan.settings->setCoordinate(QGeoCoordinate(47.42, 8.62));
    MissionItem saved(1, MAV_CMD_NAV_TAKEOFF, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, takeoffAt.latitude(),
                      takeoffAt.longitude(), 30, true, false);
    QJsonObject object;
    saved.save(object);

    TakeoffMissionItem loaded(plan.plan.get(), false, plan.settings.get(), true);
    QString error;
    QVERIFY2(loaded.load(object, 1, error), qPrintable(error));
    QCOMPARE(loaded.launchTakeoffAtSameLocation(), together);
    QVERIFY(!loaded.wizardMode());
    QCOMPARE(loaded.altitude()->rawValue().toDouble(), 30.0);

    // A failed load leaves the wizard off and the flag alone.
    TakeoffMissionItem failed(plan.plan.get(), false, plan.settings.get(), true);
    QVERIFY(!failed.load(QJsonObject(), 1, error));
    QVERIFY(!failed.wizardMode());
    QVERIFY(failed.launchTakeoffAtSameLocation());
}

void TakeoffMissionItemTest::specifiesNoSpeedOrGimbal()
{
    TakeoffPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    MissionItem takeoffItem(1, MAV_CMD_NAV_TAKEOFF, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, 47.43, 8.63, 30, true,
                            false);
    TakeoffMissionItem takeoff(takeoffItem, plan.plan.get(), false, plan.settings.get());
    takeoff.speedSection()->flightSpeed()->setRawValue(9.0);
    takeoff.speedSection()->setSpecifyFlightSpeed(true);
    takeoff.cameraSection()->setSpecifyGimbal(true);
    QVERIFY(qIsNaN(takeoff.specifiedFlightSpeed()));
    QVERIFY(qIsNaN(takeoff.specifiedGimbalYaw()));
    QVERIFY(qIsNaN(takeoff.specifiedGimbalPitch()));
    QCOMPARE(takeoff.mapVisualQML(), QStringLiteral("TakeoffItemMapVisual.qml"));
}

QTEST_MAIN(TakeoffMissionItemTest)
#include "TakeoffMissionItemTest.moc"
