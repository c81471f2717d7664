#include "MultiVehicleManager.h"
#include "PlanMasterController.h"
#include "PlanTestSupport.h"
#include "PlanVehicleTestSupport.h"
#include "TestWait.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

// "type:count" of every MISSION_COUNT the vehicle received, in order.
QStringList s_planFileVehicleCounts(const SimulatedVehicle &sim)
{
    QStringList counts;
    for (const auto &[type, count] : PlanVehicleTestSupport::missionCounts(sim)) {
        counts.append(QStringLiteral("%1:%2").arg(type).arg(count));
    }
    return counts;
}

} // namespace

// Vehicle::sendPlan: a plan file goes to the vehicle through a temporary plan controller.
class PlanFileVehicleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void goodFileUploads();
    void badFileSendsNothing();

private:
    std::unique_ptr<Connection> _apm;
    QTemporaryDir _dir;
};

void PlanFileVehicleTest::initTestCase()
{
    // The vehicle sends a plan through plan editing, as the application lists it in its services.
    VehicleServices services = MultiVehicleManager::instance()->vehicleServices();
    services.sendPlan = &PlanMasterController::sendPlanToVehicle;
    MultiVehicleManager::instance()->setVehicleServices(services);
    _apm = PlanVehicleTestSupport::connectPlanCopter();
    QVERIFY(_apm);
    QVERIFY(_dir.isValid());
}

void PlanFileVehicleTest::cleanupTestCase()
{
    PlanVehicleTestSupport::releasePlanCopter(_apm);
}

void PlanFileVehicleTest::goodFileUploads()
{
    const QString path = _dir.filePath(QStringLiteral("good.plan"));
    {
        PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
        PlanMasterController plan;
        PlanTestSupport::dropTerrainPathQueries(&plan);
        plan.setFlyView(false);
        plan.startStaticActiveVehicle(nullptr);
        plan.missionController()->setHomePosition(QGeoCoordinate(47.40, 8.55, 480));
        plan.missionController()->insertSimpleMissionItem(QGeoCoordinate(47.401, 8.551), -1);
        plan.missionController()->insertSimpleMissionItem(QGeoCoordinate(47.402, 8.552), -1);
        QVERIFY(plan.saveToFile(path));
    }
    const int controllers = PlanMasterController::instanceCount();
    _apm->sim.clearReceived();
    app()->messages.clear();
    _apm->vehicle->sendPlan(path);
    QCOMPARE(PlanMasterController::instanceCount(), controllers + 1);
    QVERIFY(TestWait::until([&] { return PlanMasterController::instanceCount() == controllers; }));
    QCOMPARE(app()->messages, QStringList());
    // Home and the two waypoints.
    QVERIFY2(s_planFileVehicleCounts(_apm->sim).contains(QStringLiteral("%1:3").arg(int(MAV_MISSION_TYPE_MISSION))),
             qPrintable(s_planFileVehicleCounts(_apm->sim).join(QLatin1Char(' '))));
}

void PlanFileVehicleTest::badFileSendsNothing()
{
    const QString path = _dir.filePath(QStringLiteral("bad.plan"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"fileType\": \"Plan\", \"version\": 1, \"groundStation\": \"x\", \"mission\": {}}");
    }
    const int controllers = PlanMasterController::instanceCount();
    _apm->sim.clearReceived();
    app()->messages.clear();
    _apm->vehicle->sendPlan(path);
    QVERIFY(TestWait::until([&] { return PlanMasterController::instanceCount() == controllers; }));
    QCOMPARE(app()->messages.count(), 1);
    QVERIFY(app()->messages.first().startsWith(QStringLiteral("Error loading Plan file (%1).").arg(path)));
    // The marker arrives behind anything the refused plan might have sent.
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_apm->vehicle, _apm->sim));
    QCOMPARE(s_planFileVehicleCounts(_apm->sim), QStringList());
}

ZVR_VEHICLE_TEST_MAIN(PlanFileVehicleTest)
#include "PlanFileVehicleTest.moc"
