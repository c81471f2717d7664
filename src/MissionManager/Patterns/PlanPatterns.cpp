#include "PlanPatterns.h"

#include "BlankPlanCreator.h"
#include "CorridorScanComplexItem.h"
#include "CorridorScanPlanCreator.h"
#include "FixedWingLandingComplexItem.h"
#include "StructureScanComplexItem.h"
#include "StructureScanPlanCreator.h"
#include "SurveyComplexItem.h"
#include "SurveyPlanCreator.h"
#include "VTOLLandingComplexItem.h"
#include "Vehicle.h"
#include "ZVRCorePlugin.h"


ZVRCorePlugin::PlanPatternKinds PlanPatterns::kinds()
{
    ZVRCorePlugin::PlanPatternKinds kinds;
    kinds.vehicleType = [](Vehicle *vehicle) { return int(vehicle->vehicleType()); };
    // Each pattern kind adds its row here: {{ name, jsonType }, factory}.
    kinds.items = {
        {{QString::fromLatin1(FixedWingLandingComplexItem::name),
          QString::fromLatin1(FixedWingLandingComplexItem::jsonComplexItemTypeValue)},
         [](PlanMasterController *controller, bool flyView, const QString &) -> ComplexMissionItem * {
             return new FixedWingLandingComplexItem(controller, flyView);
         }},
        {{QString::fromLatin1(VTOLLandingComplexItem::name),
          QString::fromLatin1(VTOLLandingComplexItem::jsonComplexItemTypeValue)},
         [](PlanMasterController *controller, bool flyView, const QString &) -> ComplexMissionItem * {
             return new VTOLLandingComplexItem(controller, flyView);
         }},
        {{QStringLiteral("Survey"), QString::fromLatin1(SurveyComplexItem::jsonComplexItemTypeValue)},
         [](PlanMasterController *controller, bool flyView, const QString &kmlOrShpFile) -> ComplexMissionItem * {
             return new SurveyComplexItem(controller, flyView, kmlOrShpFile);
         }},
        {{QStringLiteral("Corridor Scan"), QString::fromLatin1(CorridorScanComplexItem::jsonComplexItemTypeValue)},
         [](PlanMasterController *controller, bool flyView, const QString &kmlOrShpFile) -> ComplexMissionItem * {
             return new CorridorScanComplexItem(controller, flyView, kmlOrShpFile);
         }},
        {{QString::fromLatin1(StructureScanComplexItem::name),
          QString::fromLatin1(StructureScanComplexItem::jsonComplexItemTypeValue)},
         [](PlanMasterController *controller, bool flyView, const QString &kmlOrShpFile) -> ComplexMissionItem * {
             return new StructureScanComplexItem(controller, flyView, kmlOrShpFile);
         }},
    };
    // The plan templates, in the order the plan view offers them; the blank plan comes last.
    kinds.planCreators = {
        [](PlanMasterController *controller) -> PlanCreator * { return new SurveyPlanCreator(controller); },
        [](PlanMasterController *controller) -> PlanCreator * { return new CorridorScanPlanCreator(controller); },
        [](PlanMasterController *controller) -> PlanCreator * { return new StructureScanPlanCreator(controller); },
        [](PlanMasterController *controller) -> PlanCreator * { return new BlankPlanCreator(controller); },
    };
    // A loaded mission's landing items: a fixed-wing pattern first, else a VTOL one.
    kinds.loadedItemsScanners = {
        [](QmlObjectListModel *visualItems, bool flyView, PlanMasterController *masterController) {
            return LandingComplexItem::_scanForItems(visualItems, flyView, masterController,
                                                     FixedWingLandingComplexItem::_isValidLandItem,
                                                     FixedWingLandingComplexItem::_createItem);
        },
        [](QmlObjectListModel *visualItems, bool flyView, PlanMasterController *masterController) {
            return LandingComplexItem::_scanForItems(visualItems, flyView, masterController,
                                                     VTOLLandingComplexItem::_isValidLandItem,
                                                     VTOLLandingComplexItem::_createItem);
        },
    };
    return kinds;
}
