#include "PlanCreator.h"

#include "PlanMasterController.h"

PlanCreator::PlanCreator(PlanMasterController *planMasterController, const QString &name,
                         const QString &imageResource, bool blankPlan,
                         const QList<ZVRMAVLink::VehicleClass_t> &supportedVehicleClasses)
    : QObject(planMasterController)
    , _planMasterController(planMasterController)
    , _missionController(planMasterController->missionController())
    , _name(name)
    , _imageResource(imageResource)
    , _blankPlan(blankPlan)
    , _supportedVehicleClasses(supportedVehicleClasses)
{
}

#include "moc_PlanCreator.cpp"
