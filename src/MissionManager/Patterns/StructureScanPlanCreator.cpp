#include "StructureScanPlanCreator.h"

#include "MissionController.h"
#include "PlanMasterController.h"
#include "StructureScanComplexItem.h"

StructureScanPlanCreator::StructureScanPlanCreator(PlanMasterController *planMasterController)
    : PlanCreator(planMasterController, tr("Structure Scan"),
                  QStringLiteral("/qmlimages/PlanCreator/StructureScanPlanCreator.png"), false,
                  {ZVRMAVLink::VehicleClassMultiRotor, ZVRMAVLink::VehicleClassVTOL})
{
}

void StructureScanPlanCreator::createPlan(const QGeoCoordinate &mapCenterCoord)
{
    _planMasterController->removeAll();
    VisualMissionItem *takeoffItem = _missionController->insertTakeoffItem(mapCenterCoord, -1, false);
    VisualMissionItem *scanItem = _missionController->insertComplexMissionItem(
        QString::fromLatin1(StructureScanComplexItem::name), mapCenterCoord, -1, false);
    // The editor opens on the setup steps until the outline is drawn.
    if (scanItem && !scanItem->wizardMode()) {
        scanItem->setWizardMode(true);
    }
    _missionController->insertLandItem(mapCenterCoord, -1, false);
    if (takeoffItem) {
        _missionController->setCurrentPlanViewSeqNum(takeoffItem->sequenceNumber(), true);
    }
}

#include "moc_StructureScanPlanCreator.cpp"
