#include "BlankPlanCreator.h"

#include "PlanMasterController.h"

BlankPlanCreator::BlankPlanCreator(PlanMasterController *planMasterController)
    : PlanCreator(planMasterController, tr("No Template"), QStringLiteral("/qmlimages/PlanCreator/BlankPlanCreator.png"),
                  true /* blankPlan */, ZVRMAVLink::allVehicleClasses())
{
}

void BlankPlanCreator::createPlan(const QGeoCoordinate &mapCenterCoord)
{
    Q_UNUSED(mapCenterCoord);
    _planMasterController->removeAll();
}

#include "moc_BlankPlanCreator.cpp"
