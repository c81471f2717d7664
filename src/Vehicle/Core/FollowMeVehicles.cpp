#include "FollowMeVehicles.h"

#include "FirmwarePlugin.h"
#include "FollowMe.h"
#include "MultiVehicleManager.h"
#include "QmlObjectListModel.h"
#include "Vehicle.h"
#include "ZVRPositionManager.h"

void FollowMeVehicles::install(FollowMe *followMe)
{
    FollowMe::Hooks hooks;
    hooks.lastPositionInfo = [] {
        ZVRPositionManager *positions = ZVRPositionManager::instance();
        return positions ? positions->lastPositionInfo() : QGeoPositionInfo();
    };
    hooks.vehicles = [] {
        QList<QObject *> vehicles;
        QmlObjectListModel *model = MultiVehicleManager::instance()->vehicles();
        for (int i = 0; i < model->count(); ++i) {
            vehicles.append(model->get(i));
        }
        return vehicles;
    };
    hooks.inFollowFlightMode = [](QObject *object) {
        auto *vehicle = qobject_cast<Vehicle *>(object);
        return vehicle && vehicle->firmwarePlugin()
               && vehicle->flightMode() == vehicle->firmwarePlugin()->followFlightMode();
    };
    hooks.sendReport = [](QObject *object, const FollowMe::GCSMotionReport &report, uint8_t capabilities) {
        if (auto *vehicle = qobject_cast<Vehicle *>(object); vehicle && vehicle->firmwarePlugin()) {
            vehicle->firmwarePlugin()->sendGCSMotionReport(vehicle, report, capabilities);
        }
    };
    hooks.connectFlightModeChanged = [](QObject *object, FollowMe *receiver) {
        auto *vehicle = qobject_cast<Vehicle *>(object);
        return vehicle ? QObject::connect(vehicle, &Vehicle::flightModeChanged, receiver,
                                          &FollowMe::_enableIfVehicleInFollow)
                       : QMetaObject::Connection();
    };
    followMe->setHooks(std::move(hooks));
    QObject::connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, followMe,
                     &FollowMe::_vehicleAdded);
    QObject::connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleRemoved, followMe,
                     &FollowMe::_vehicleRemoved);
}
