#include "SurveyPlanCreator.h"

#include "MissionController.h"
#include "PlanMasterController.h"
#include "VisualMissionItem.h"

SurveyPlanCreator::SurveyPlanCreator(PlanMasterController *planMasterController)
    : PlanCreator(planMasterController, tr("Survey"), QStringLiteral("/qmlimages/PlanCreator/SurveyPlanCreator.png"),
                  false, ZVRMAVLink::allVehicleClasses())
{
}

void SurveyPlanCreator::createPlan(const QGeoCoordinate &mapCenterCoord)
{
    _planMasterController->removeAll();
    VisualMissionItem *takeoffItem = _missionController->insertTakeoffItem(mapCenterCoord, -1, false);
    _missionController->insertComplexMissionItem(QStringLiteral("Survey"), mapCenterCoord, -1, false);
    _missionController->insertLandItem(mapCenterCoord, -1, false);
    if (takeoffItem) {
        _missionController->setCurrentPlanViewSeqNum(takeoffItem->sequenceNumber(), true);
    }
}

#include "moc_SurveyPlanCreator.cpp"
