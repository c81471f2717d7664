#include "PlanMasterController.h"

#include "GeoFenceController.h"
#include "MissionController.h"
#include "MultiVehicleManager.h"
#include "RallyPointController.h"
#include "Vehicle.h"

#include <utility>

PlanMasterController::PlanMasterController(QObject *parent)
    : QObject(parent)
    , _missionController(new MissionController(this))
    , _geoFenceController(new GeoFenceController(this))
    , _rallyPointController(new RallyPointController(this))
{
}

void PlanMasterController::start()
{
    if (std::exchange(_started, true)) {
        return;
    }
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    connect(manager, &MultiVehicleManager::activeVehicleChanged, this, [this](Vehicle *vehicle) { _setControllerVehicle(vehicle); });
    _setControllerVehicle(manager->activeVehicle());
}

void PlanMasterController::startStaticActiveVehicle(Vehicle *vehicle)
{
    _setControllerVehicle(vehicle);
}

void PlanMasterController::removeAllFromVehicle()
{
    // Nothing is transferred until plan editing arrives, so the vehicle holds nothing of ours.
}

void PlanMasterController::_setControllerVehicle(Vehicle *vehicle)
{
    if (_controllerVehicle != vehicle) {
        _controllerVehicle = vehicle;
        emit controllerVehicleChanged();
    }
}

Vehicle *PlanMasterController::controllerVehicle() const
{
    return _controllerVehicle.data();
}
