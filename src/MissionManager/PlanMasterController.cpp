#include "PlanMasterController.h"

#include "CorridorScanComplexItem.h"
#include "FixedWingLandingComplexItem.h"
#include "GeoFenceController.h"
#include "MissionController.h"
#include "MultiVehicleManager.h"
#include "RallyPointController.h"
#include "StructureScanComplexItem.h"
#include "StructureScanPlanCreator.h"
#include "SurveyComplexItem.h"
#include "SurveyPlanCreator.h"
#include "VTOLLandingComplexItem.h"
#include "Vehicle.h"
#include "ZVRCorePlugin.h"
#include "ZVRLoggingCategory.h"

#include <utility>

ZVR_LOGGING_CATEGORY(PlanMasterControllerLog, "PlanManager.PlanMasterController")

// Every plan is built through a master controller, so the pattern kinds are known to the
// core plugin before any plan needs one.
static void s_registerComplexMissionItemFactories()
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
    // The plan templates, in the order the plan view offers them; each kind adds its line:
    // ZVRCorePlugin::registerPlanCreatorFactory([](PlanMasterController *c) { return new …(c); });
    ZVRCorePlugin::registerPlanCreatorFactory([](PlanMasterController *c) { return new SurveyPlanCreator(c); });
    ZVRCorePlugin::registerPlanCreatorFactory([](PlanMasterController *c) { return new StructureScanPlanCreator(c); });
}

PlanMasterController::PlanMasterController(QObject *parent)
    : QObject(parent)
    // Firmware 21: the vehicle takes and follows the offline-editing firmware and vehicle class.
    , _controllerVehicle(new Vehicle(static_cast<MAV_AUTOPILOT>(Vehicle::kFollowSettingsFirmwareType),
                                     static_cast<MAV_TYPE>(50), this))
    , _managerVehicle(_controllerVehicle)
{
    s_registerComplexMissionItemFactories();
    // The element controllers read the controller vehicle as they are built.
    _missionController = new MissionController(this, this);
    _geoFenceController = new GeoFenceController(this, this);
    _rallyPointController = new RallyPointController(this, this);
}

PlanMasterController::~PlanMasterController() = default;

Vehicle *PlanMasterController::managerVehicle() const
{
    return _managerVehicle ? _managerVehicle.data() : _controllerVehicle;
}

void PlanMasterController::setFlyView(bool flyView)
{
    if (_flyView != flyView) {
        _flyView = flyView;
        emit flyViewChanged();
    }
}

void PlanMasterController::start()
{
    if (std::exchange(_started, true)) {
        return;
    }
    _missionController->start(_flyView);
    _geoFenceController->start(_flyView);
    _rallyPointController->start(_flyView);

    MultiVehicleManager *manager = MultiVehicleManager::instance();
    connect(manager, &MultiVehicleManager::activeVehicleChanged, this, &PlanMasterController::_activeVehicleChanged);
    _activeVehicleChanged(manager->activeVehicle());
}

void PlanMasterController::startStaticActiveVehicle(Vehicle *vehicle)
{
    if (!std::exchange(_started, true)) {
        _missionController->start(_flyView);
        _geoFenceController->start(_flyView);
        _rallyPointController->start(_flyView);
    }
    _activeVehicleChanged(vehicle);
}

void PlanMasterController::removeAll()
{
    _missionController->removeAll();
    _geoFenceController->removeAll();
    _rallyPointController->removeAll();
    _missionController->setDirty(false);
    _geoFenceController->setDirty(false);
    _rallyPointController->setDirty(false);
}

void PlanMasterController::removeAllFromVehicle()
{
    _missionController->removeAllFromVehicle();
    _geoFenceController->removeAllFromVehicle();
    _rallyPointController->removeAllFromVehicle();
}

void PlanMasterController::_activeVehicleChanged(Vehicle *activeVehicle)
{
    Vehicle *newManager = activeVehicle ? activeVehicle : _controllerVehicle;
    const bool newOffline = newManager == _controllerVehicle;
    if (_managerVehicle != newManager) {
        qCDebug(PlanMasterControllerLog) << "manager vehicle" << newManager;
        _managerVehicle = newManager;
        emit managerVehicleChanged(newManager);
    }
    if (_offline != newOffline) {
        _offline = newOffline;
        emit offlineChanged(newOffline);
    }
}
