#include "CorridorScanPlanCreator.h"

#include "MissionController.h"
#include "PlanMasterController.h"
#include "VisualMissionItem.h"

CorridorScanPlanCreator::CorridorScanPlanCreator(PlanMasterController *planMasterController)
    : PlanCreator(planMasterController, tr("Corridor Scan"),
                  QStringLiteral("/qmlimages/PlanCreator/CorridorScanPlanCreator.png"), false /* blankPlan */,
                  ZVRMAVLink::allVehicleClasses())
{
}

void CorridorScanPlanCreator::createPlan(const QGeoCoordinate &mapCenterCoord)
{
    _planMasterController->removeAll();
    VisualMissionItem *takeoffItem = _missionController->insertTakeoffItem(mapCenterCoord, -1, false);
    _missionController->insertComplexMissionItem(QStringLiteral("Corridor Scan"), mapCenterCoord, -1, false);
    _missionController->insertLandItem(mapCenterCoord, -1, false);
    if (takeoffItem) {
        _missionController->setCurrentPlanViewSeqNum(takeoffItem->sequenceNumber(), true);
    }
}

#include "moc_CorridorScanPlanCreator.cpp"
