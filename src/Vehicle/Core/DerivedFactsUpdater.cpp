#include "DerivedFactsUpdater.h"

#include "FirmwarePlugin.h"
#include "FlyViewSettings.h"
#include "MissionItem.h"
#include "MissionManager.h"
#include "SettingsManager.h"
#include "TerrainQueryCoordinator.h"
#include "Vehicle.h"
#include "ZVRNaN.h"
#include "ZVRPositionManager.h"

#include <cmath>

DerivedFactsUpdater::DerivedFactsUpdater(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
    connect(vehicle, &Vehicle::coordinateChanged, this, &DerivedFactsUpdater::_updateDistanceHeadingHome);
    connect(vehicle, &Vehicle::coordinateChanged, this, &DerivedFactsUpdater::_updateDistanceHeadingGCS);
    connect(vehicle, &Vehicle::homePositionChanged, this, &DerivedFactsUpdater::_updateDistanceHeadingHome);
    connect(vehicle, &Vehicle::hobbsMeterChanged, this, &DerivedFactsUpdater::_updateHobbsMeter);
    if (ZVRPositionManager *positionManager = ZVRPositionManager::instance()) {
        connect(positionManager, &ZVRPositionManager::gcsPositionChanged, this,
                &DerivedFactsUpdater::_updateDistanceHeadingGCS);
        connect(positionManager, &ZVRPositionManager::gcsPositionChanged, this, &DerivedFactsUpdater::_updateHomepoint);
    }
    connect(vehicle->missionManager(), &PlanManager::currentIndexChanged, this,
            &DerivedFactsUpdater::_missionCurrentIndexChanged);

    _flightTimeTimer.setInterval(kFlightTimeUpdateMSecs);
    connect(&_flightTimeTimer, &QTimer::timeout, this, &DerivedFactsUpdater::_updateFlightTime);
}

void DerivedFactsUpdater::applyArmed(bool armed)
{
    if (armed) {
        _flightStartMs = _clock.nowMs();
        _vehicle->flightDistance()->setRawValue(0);
        _vehicle->flightTime()->setRawValue(0);
        _flightTimeTimer.start();
    } else {
        _flightStartMs = -1;
        _flightTimeTimer.stop();
    }
}

void DerivedFactsUpdater::addFlightDistance(double distance)
{
    Fact *fact = _vehicle->flightDistance();
    fact->setRawValue(fact->rawValue().toDouble() + distance);
}

void DerivedFactsUpdater::_updateDistanceHeadingHome()
{
    const QGeoCoordinate coordinate = _vehicle->coordinate();
    const QGeoCoordinate home = _vehicle->homePosition();
    if (coordinate.isValid() && home.isValid()) {
        _vehicle->distanceToHome()->setRawValue(coordinate.distanceTo(home));
        if (_vehicle->distanceToHome()->rawValue().toDouble() > 1.0) {
            _vehicle->headingToHome()->setRawValue(coordinate.azimuthTo(home));
            _vehicle->headingFromHome()->setRawValue(home.azimuthTo(coordinate));
        } else {
            _vehicle->headingToHome()->setRawValue(ZVR::kNaN);
            _vehicle->headingFromHome()->setRawValue(ZVR::kNaN);
        }
    } else {
        _vehicle->distanceToHome()->setRawValue(ZVR::kNaN);
        _vehicle->headingToHome()->setRawValue(ZVR::kNaN);
        _vehicle->headingFromHome()->setRawValue(ZVR::kNaN);
    }
}

void DerivedFactsUpdater::_updateDistanceHeadingGCS()
{
    const QGeoCoordinate coordinate = _vehicle->coordinate();
    const QGeoCoordinate gcsPosition =
        ZVRPositionManager::instance() ? ZVRPositionManager::instance()->gcsPosition() : QGeoCoordinate();
    if (coordinate.isValid() && gcsPosition.isValid()) {
        _vehicle->distanceToGCS()->setRawValue(coordinate.distanceTo(gcsPosition));
        _vehicle->headingFromGCS()->setRawValue(gcsPosition.azimuthTo(coordinate));
    } else {
        _vehicle->distanceToGCS()->setRawValue(ZVR::kNaN);
        _vehicle->headingFromGCS()->setRawValue(ZVR::kNaN);
    }
}

void DerivedFactsUpdater::_updateHomepoint()
{
    const QList<MAV_CMD> supported = _vehicle->firmwarePlugin()->supportedMissionCommands(
        ZVRMAVLink::vehicleClassFromMavType(_vehicle->vehicleType()));
    if (!supported.contains(MAV_CMD_DO_SET_HOME)
        || !SettingsManager::instance()->flyViewSettings()->updateHomePosition()->rawValue().toBool()) {
        return;
    }
    const QGeoCoordinate gcsPosition = ZVRPositionManager::instance()->gcsPosition();
    if (!gcsPosition.isValid() || !_vehicle->coordinate().isValid()) {
        return;
    }
    // A position without an altitude (an NMEA receiver that gives no vertical accuracy) would
    // send NaN, which an autopilot may take for its return altitude: the ground there is home.
    if (!std::isfinite(gcsPosition.altitude())) {
        _vehicle->terrainQueryCoordinator()->followGroundStationHome(gcsPosition);
        return;
    }
    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_SET_HOME)
                              .params(0, 0, 0, 0, gcsPosition.latitude(), gcsPosition.longitude(),
                                      gcsPosition.altitude())
                              .quiet());
}

void DerivedFactsUpdater::_updateFlightTime()
{
    if (_flightStartMs >= 0) {
        _vehicle->flightTime()->setRawValue((_clock.nowMs() - _flightStartMs) / 1000.0);
    }
}

void DerivedFactsUpdater::_updateHobbsMeter()
{
    _vehicle->hobbs()->setRawValue(_vehicle->firmwarePlugin()->getHobbsMeter(_vehicle));
}

void DerivedFactsUpdater::_missionCurrentIndexChanged(int currentIndex)
{
    // Firmware that keeps no home item numbers its items one lower than the plan does.
    FirmwarePlugin *firmwarePlugin = _vehicle->firmwarePlugin();
    const bool homeIsItemZero = firmwarePlugin && firmwarePlugin->sendHomePositionToVehicle();
    _vehicle->missionItemIndex()->setRawValue(qMax(0, homeIsItemZero ? currentIndex : currentIndex + 1));

    const QList<MissionItem *> &items = _vehicle->missionManager()->missionItems();
    const QGeoCoordinate coordinate = _vehicle->coordinate();
    double heading = qQNaN();
    if (currentIndex >= 0 && currentIndex < items.count() && coordinate.isValid()) {
        // An item without a longitude has no place to head for, and on top of the item a
        // bearing means nothing.
        const QGeoCoordinate target = items[currentIndex]->coordinate();
        if (target.isValid() && target.longitude() != 0.0
            && coordinate.distanceTo(target) > kNoHeadingWithinMetres) {
            heading = coordinate.azimuthTo(target);
        }
    }
    _vehicle->headingToNextWP()->setRawValue(heading);
}

#include "moc_DerivedFactsUpdater.cpp"
