#include "../PlanEditing/PlanTestSupport.h"

#include "RallyPoint.h"
#include "RallyPointController.h"
#include "StructureScanComplexItem.h"
#include "StructureScanPlanCreator.h"
#include "SurveyComplexItem.h"
#include "SurveyPlanCreator.h"
#include "TakeoffMissionItem.h"
#include "ZVRCorePlugin.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {
// A multirotor's plan ends with a return to launch.
bool s_planCreatorTestIsLand(QObject *item)
{
    auto *simple = qobject_cast<SimpleMissionItem *>(item);
    return simple && simple->command() == MAV_CMD_NAV_RETURN_TO_LAUNCH;
}
} // namespace

// The survey and structure-scan plan templates: what they build, over what they replace, and
// for which vehicles they are offered.
class StructureScanPlanCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void surveyTemplate();
    void structureScanTemplateStartsInWizardMode();
    void offeredVehicleClasses();

private:
    QTemporaryDir _settingsDir;
};

void StructureScanPlanCreatorTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void StructureScanPlanCreatorTest::surveyTemplate()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan->startStaticActiveVehicle(nullptr);
    MissionController *mission = plan->missionController();
    const QGeoCoordinate center(47.0, 8.0);

    // An old plan: a waypoint and rally points.
    mission->insertSimpleMissionItem(center.atDistanceAndAzimuth(300, 45), -1);
    QString error;
    QVERIFY(plan->rallyPointController()->load(
        QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonValue(QJsonArray{47.1, 8.1, 30.0})}}}, error));
    QVERIFY(plan->rallyPointController()->containsItems());

    SurveyPlanCreator creator(plan.get());
    QCOMPARE(creator.name(), QStringLiteral("Survey"));
    QCOMPARE(creator.imageResource(), QStringLiteral("/qmlimages/PlanCreator/SurveyPlanCreator.png"));
    QVERIFY(!creator.blankPlan());
    creator.createPlan(center);

    QmlObjectListModel *items = mission->visualItems();
    QCOMPARE(items->count(), 4);
    auto *takeoff = items->value<VisualMissionItem>(1);
    QVERIFY(takeoff->isTakeoffItem());
    QVERIFY(qobject_cast<SurveyComplexItem *>(items->get(2)));
    QVERIFY(s_planCreatorTestIsLand(items->get(3)));
    QVERIFY(takeoff->isCurrentItem());
    QCOMPARE(mission->currentPlanViewSeqNum(), takeoff->sequenceNumber());
    QVERIFY(!plan->rallyPointController()->containsItems());
}

void StructureScanPlanCreatorTest::structureScanTemplateStartsInWizardMode()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan->startStaticActiveVehicle(nullptr);
    MissionController *mission = plan->missionController();
    StructureScanPlanCreator creator(plan.get());
    QCOMPARE(creator.name(), QStringLiteral("Structure Scan"));
    creator.createPlan(QGeoCoordinate(47.0, 8.0));

    QmlObjectListModel *items = mission->visualItems();
    QCOMPARE(items->count(), 4);
    QVERIFY(items->value<VisualMissionItem>(1)->isTakeoffItem());
    auto *scan = qobject_cast<StructureScanComplexItem *>(items->get(2));
    QVERIFY(scan);
    QVERIFY(scan->wizardMode());
    QCOMPARE(scan->readyForSaveState(), VisualMissionItem::NotReadyForSaveData);
    QVERIFY(s_planCreatorTestIsLand(items->get(3)));
    QVERIFY(items->value<VisualMissionItem>(1)->isCurrentItem());

    // Drawing the outline ends the setup steps, and the land item follows the scan's items.
    scan->structurePolygon()->setPath({QGeoCoordinate(47.0, 8.0), QGeoCoordinate(47.0005, 8.0),
                                       QGeoCoordinate(47.0005, 8.0007), QGeoCoordinate(47.0, 8.0007)});
    QVERIFY(!scan->wizardMode());
    QCOMPARE(scan->readyForSaveState(), VisualMissionItem::ReadyForSave);
    QTRY_COMPARE(items->value<VisualMissionItem>(3)->sequenceNumber(), scan->lastSequenceNumber() + 1);
}

void StructureScanPlanCreatorTest::offeredVehicleClasses()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    ZVRCorePlugin corePlugin;
    corePlugin.setPlanPatterns(PlanPatterns::kinds());
    const QList<PlanCreator *> creators = corePlugin.planCreators(plan.get());
    PlanCreator *survey = nullptr;
    PlanCreator *structure = nullptr;
    for (PlanCreator *creator : creators) {
        if (qobject_cast<SurveyPlanCreator *>(creator)) {
            survey = creator;
        } else if (qobject_cast<StructureScanPlanCreator *>(creator)) {
            structure = creator;
        }
    }
    QVERIFY(survey && structure);
    QVERIFY(creators.indexOf(survey) < creators.indexOf(structure));

    const auto offered = [](PlanCreator *creator, MAV_TYPE type) {
        return creator->supportedVehicleClasses().contains(ZVRMAVLink::vehicleClassFromMavType(type));
    };
    QVERIFY(offered(structure, MAV_TYPE_QUADROTOR));
    QVERIFY(offered(structure, MAV_TYPE_VTOL_TAILSITTER_QUADROTOR));
    QVERIFY(!offered(structure, MAV_TYPE_FIXED_WING));
    QVERIFY(!offered(structure, MAV_TYPE_GROUND_ROVER));
    for (MAV_TYPE type : {MAV_TYPE_FIXED_WING, MAV_TYPE_QUADROTOR, MAV_TYPE_GROUND_ROVER, MAV_TYPE_SUBMARINE,
                          MAV_TYPE_VTOL_TAILSITTER_QUADROTOR, MAV_TYPE_GENERIC}) {
        QVERIFY(offered(survey, type));
    }
}

QTEST_GUILESS_MAIN(StructureScanPlanCreatorTest)

#include "StructureScanPlanCreatorTest.moc"
