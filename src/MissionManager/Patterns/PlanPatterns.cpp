#include "PlanPatterns.h"

#include "BlankPlanCreator.h"
#include "CorridorScanComplexItem.h"
#include "CorridorScanPlanCreator.h"
#include "FixedWingLandingComplexItem.h"
#include "MissionController.h"
#include "StructureScanComplexItem.h"
#include "StructureScanPlanCreator.h"
#include "SurveyComplexItem.h"
#include "SurveyPlanCreator.h"
#include "VTOLLandingComplexItem.h"
#include "ZVRCorePlugin.h"

#include <utility>

void PlanPatterns::registerWithPlanEditing()
{
    static bool registered = false;
    if (std::exchange(registered, true)) {
        return;
    }
    // Each pattern kind adds its line here:
    // ZVRCorePlugin::registerComplexMissionItemFactory({ name, jsonType }, factory);
    ZVRCorePlugin::registerComplexMissionItemFactory(
        {QString::fromLatin1(FixedWingLandingComplexItem::name),
         QString::fromLatin1(FixedWingLandingComplexItem::jsonComplexItemTypeValue)},
        [](PlanMasterController *controller, bool flyView, const QString &) -> ComplexMissionItem * {
            return new FixedWingLandingComplexItem(controller, flyView);
        });
    ZVRCorePlugin::registerComplexMissionItemFactory(
        {QString::fromLatin1(VTOLLandingComplexItem::name),
         QString::fromLatin1(VTOLLandingComplexItem::jsonComplexItemTypeValue)},
        [](PlanMasterController *controller, bool flyView, const QString &) -> ComplexMissionItem * {
            return new VTOLLandingComplexItem(controller, flyView);
        });
    ZVRCorePlugin::registerComplexMissionItemFactory(
        {QStringLiteral("Survey"), QString::fromLatin1(SurveyComplexItem::jsonComplexItemTypeValue)},
        [](PlanMasterController *controller, bool flyView, const QString &kmlOrShpFile) -> ComplexMissionItem * {
            return new SurveyComplexItem(controller, flyView, kmlOrShpFile);
        });
    ZVRCorePlugin::registerComplexMissionItemFactory(
        {QStringLiteral("Corridor Scan"), QString::fromLatin1(CorridorScanComplexItem::jsonComplexItemTypeValue)},
        [](PlanMasterController *controller, bool flyView, const QString &kmlOrShpFile) -> ComplexMissionItem * {
            return new CorridorScanComplexItem(controller, flyView, kmlOrShpFile);
        });
    ZVRCorePlugin::registerComplexMissionItemFactory(
        {QString::fromLatin1(StructureScanComplexItem::name),
         QString::fromLatin1(StructureScanComplexItem::jsonComplexItemTypeValue)},
        [](PlanMasterController *controller, bool flyView, const QString &kmlOrShpFile) -> ComplexMissionItem * {
            return new StructureScanComplexItem(controller, flyView, kmlOrShpFile);
        });
    // The plan templates, in the order the plan view offers them; the blank plan comes last.
    ZVRCorePlugin::registerPlanCreatorFactory(
        [](PlanMasterController *controller) -> PlanCreator * { return new SurveyPlanCreator(controller); });
    ZVRCorePlugin::registerPlanCreatorFactory(
        [](PlanMasterController *controller) -> PlanCreator * { return new CorridorScanPlanCreator(controller); });
    ZVRCorePlugin::registerPlanCreatorFactory(
        [](PlanMasterController *controller) -> PlanCreator * { return new StructureScanPlanCreator(controller); });
    ZVRCorePlugin::registerPlanCreatorFactory(
        [](PlanMasterController *controller) -> PlanCreator * { return new BlankPlanCreator(controller); });
    // A loaded mission's landing items: a fixed-wing pattern first, else a VTOL one.
    MissionController::registerLoadedItemsScanner(
        [](QmlObjectListModel *visualItems, bool flyView, PlanMasterController *masterController) {
            return LandingComplexItem::_scanForItems(visualItems, flyView, masterController,
                                                     FixedWingLandingComplexItem::_isValidLandItem,
                                                     FixedWingLandingComplexItem::_createItem);
        });
    MissionController::registerLoadedItemsScanner(
        [](QmlObjectListModel *visualItems, bool flyView, PlanMasterController *masterController) {
            return LandingComplexItem::_scanForItems(visualItems, flyView, masterController,
                                                     VTOLLandingComplexItem::_isValidLandItem,
                                                     VTOLLandingComplexItem::_createItem);
        });
}
