#include "MissionFlightStatusCalculator.h"

#include "AppSettings.h"
#include "ComplexMissionItem.h"
#include "FirmwarePlugin.h"
#include "MissionSettingsItem.h"
#include "PlanViewSettings.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "SimpleMissionItem.h"
#include "Vehicle.h"
#include "ZVRIntegerConversion.h"

#include <QtCore/QtMath>

#include <cmath>

bool MissionFlightStatusCalculator::isMultiRotorType(int mavType)
{
    return mavType == 2 || mavType == 3 || mavType == 4 || mavType == 13 || mavType == 14 || mavType == 15;
}

bool MissionFlightStatusCalculator::isVTOLType(int mavType)
{
    return mavType >= 19 && mavType <= 25;
}

void MissionFlightStatusCalculator::reset(Vehicle *controllerVehicle, Vehicle *managerVehicle, bool vtolTakeoff)
{
    status = MissionFlightStatus_t();
    status.cruiseSpeed = controllerVehicle->defaultCruiseSpeed();
    status.hoverSpeed = controllerVehicle->defaultHoverSpeed();
    const bool hover = isMultiRotorType(controllerVehicle->vehicleType())
        || (managerVehicle && isVTOLType(managerVehicle->vehicleType()));
    status.currentSpeed = hover ? status.hoverSpeed : status.cruiseSpeed;
    status.vtolMode = vtolTakeoff ? ZVRMAVLink::VehicleClassMultiRotor : ZVRMAVLink::VehicleClassFixedWing;

    if (_batteryDataSource) {
        _batteryDataSource(controllerVehicle, status.batteryCapacityMah, status.hoverCurrent, status.cruiseCurrent);
    } else if (FirmwarePlugin *plugin = controllerVehicle->firmwarePlugin()) {
        plugin->batteryConsumptionData(controllerVehicle, status.batteryCapacityMah, status.hoverCurrent,
                                       status.cruiseCurrent);
    }
    if (status.batteryCapacityMah != 0) {
        const double announce =
            SettingsManager::instance()->appSettings()->batteryPercentRemainingAnnounce()->rawValue().toDouble();
        status.usableAmpMinutes = (status.batteryCapacityMah / 1000.0 * 60.0) * ((100.0 - announce) / 100.0);
    }
}

bool MissionFlightStatusCalculator::_hoverMode(Vehicle *controllerVehicle) const
{
    const int type = controllerVehicle->vehicleType();
    return (isVTOLType(type) && status.vtolMode == ZVRMAVLink::VehicleClassMultiRotor) || isMultiRotorType(type);
}

void MissionFlightStatusCalculator::_updateBatteries(int sequenceNumber)
{
    if (status.batteryCapacityMah == 0) {
        return;
    }
    status.hoverAmpMinutes = status.hoverTime / 60.0 * status.hoverCurrent;
    status.cruiseAmpMinutes = status.cruiseTime / 60.0 * status.cruiseCurrent;
    // A capacity with nothing usable (announce at 100 %) gives no estimate rather than infinity.
    status.batteriesRequired = status.usableAmpMinutes > 0.0
        ? int(std::ceil((status.hoverAmpMinutes + status.cruiseAmpMinutes) / status.usableAmpMinutes))
        : -1;
    if (sequenceNumber != -1 && status.batteriesRequired == 2 && status.batteryChangePoint == -1) {
        status.batteryChangePoint = sequenceNumber - 1;
    }
}

void MissionFlightStatusCalculator::_addExtraTime(Vehicle *controllerVehicle, double extraTime)
{
    if (_hoverMode(controllerVehicle)) {
        status.hoverTime += extraTime;
    } else {
        status.cruiseTime += extraTime;
    }
    status.totalTime += extraTime;
    _updateBatteries(-1);
}

void MissionFlightStatusCalculator::_addTimeDistance(Vehicle *controllerVehicle, double hoverTime, double cruiseTime,
                                                     double extraTime, double distance, int sequenceNumber)
{
    if (_hoverMode(controllerVehicle)) {
        status.hoverTime += hoverTime;
        status.hoverDistance += distance;
        status.totalTime += hoverTime;
    } else {
        status.cruiseTime += cruiseTime;
        status.cruiseDistance += distance;
        status.totalTime += cruiseTime;
    }
    status.plannedDistance += distance;
    _updateBatteries(sequenceNumber);
    _addExtraTime(controllerVehicle, extraTime);
}

void MissionFlightStatusCalculator::_takeAltitude(double altitude)
{
    if (qIsNaN(altitude)) {
        return;
    }
    minAMSLAltitude = qIsNaN(minAMSLAltitude) ? altitude : qMin(minAMSLAltitude, altitude);
    maxAMSLAltitude = qIsNaN(maxAMSLAltitude) ? altitude : qMax(maxAMSLAltitude, altitude);
}

namespace {

// A stopped vehicle covers the leg in no time rather than in an infinite one.
double s_flightStatusLegTime(double distance, double speed)
{
    return speed > 0.0 ? distance / speed : 0.0;
}

} // namespace

void MissionFlightStatusCalculator::recalc(QmlObjectListModel *visualItems, MissionSettingsItem *settingsItem,
                                           Vehicle *controllerVehicle, Vehicle *managerVehicle,
                                           AppSettings *appSettings, PlanViewSettings *planViewSettings,
                                           bool vtolTakeoff)
{
    if (!visualItems || visualItems->count() == 0) {
        minAMSLAltitude = qQNaN();
        maxAMSLAltitude = qQNaN();
        reset(controllerVehicle, managerVehicle, vtolTakeoff);
        return;
    }
    auto *lastFlown = visualItems->value<VisualMissionItem>(0);
    const bool homeValid = settingsItem && settingsItem->coordinate().isValid();
    bool legFromHome = false;
    bool returnsHome = false;
    bool landSeen = false;
    bool noCoordinateYet = true;
    double runningDistance = 0.0;

    lastFlown->setAltDifference(0.0);
    lastFlown->setAzimuth(0.0);
    lastFlown->setDistance(0.0);
    lastFlown->setDistanceFromStart(0.0);

    minAMSLAltitude = qQNaN();
    maxAMSLAltitude = qQNaN();
    reset(controllerVehicle, managerVehicle, vtolTakeoff);

    const int controllerType = controllerVehicle->vehicleType();
    const bool controllerMultiRotor = isMultiRotorType(controllerType);
    const bool controllerVTOL = isVTOLType(controllerType);
    const bool showGimbalOnlyWhenSet = planViewSettings->showGimbalOnlyWhenSet()->rawValue().toBool();
    const QGeoCoordinate homeExit = settingsItem ? settingsItem->exitCoordinate() : QGeoCoordinate();

    for (int i = 0; i < visualItems->count(); ++i) {
        auto *item = visualItems->value<VisualMissionItem>(i);
        auto *simple = qobject_cast<SimpleMissionItem *>(item);
        auto *complex = qobject_cast<ComplexMissionItem *>(item);
        const int command = simple ? simple->command() : -1;

        if (command == MAV_CMD_NAV_RETURN_TO_LAUNCH) {
            returnsHome = true;
        }
        item->setAzimuth(0.0);
        item->setDistance(0.0);
        item->setDistanceFromStart(0.0);

        if (command == MAV_CMD_NAV_ROI || command == MAV_CMD_DO_SET_ROI_LOCATION
            || command == MAV_CMD_DO_SET_ROI_WPNEXT_OFFSET || command == MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW) {
            status.gimbalYaw = qQNaN();
            status.gimbalPitch = qQNaN();
        }
        const double gimbalYaw = item->specifiedGimbalYaw();
        if (!qIsNaN(gimbalYaw) || showGimbalOnlyWhenSet) {
            status.gimbalYaw = gimbalYaw;
        }
        const double gimbalPitch = item->specifiedGimbalPitch();
        if (!qIsNaN(gimbalPitch) || showGimbalOnlyWhenSet) {
            status.gimbalPitch = gimbalPitch;
        }

        if (i != 0 && !returnsHome) {
            item->setMissionFlightStatus(status);

            if (noCoordinateYet && simple && (command == MAV_CMD_NAV_TAKEOFF || command == MAV_CMD_NAV_VTOL_TAKEOFF)
                && homeValid) {
                legFromHome = true;
                if (controllerMultiRotor || controllerVTOL) {
                    const double climb = settingsItem->amslEntryAlt() - item->amslExitAlt();
                    const double ascentSpeed = appSettings->offlineEditingAscentSpeed()->rawValue().toDouble();
                    const double climbTime = s_flightStatusLegTime(std::abs(climb), ascentSpeed);
                    status.hoverTime += climbTime;
                    status.totalTime += climbTime;
                    _updateBatteries(-1);
                }
            }

            if (!landSeen) {
                _addTimeDistance(controllerVehicle, 0.0, 0.0, item->additionalTimeDelay(), 0.0, -1);
            }

            if (item->specifiesCoordinate()) {
                if (simple) {
                    _takeAltitude(simple->amslEntryAlt());
                } else if (complex) {
                    _takeAltitude(complex->minAMSLAltitude());
                    _takeAltitude(complex->maxAMSLAltitude());
                }

                if (!item->isStandaloneCoordinate()) {
                    if (simple) {
                        const double specifiedYaw = simple->specifiedVehicleYaw();
                        status.vehicleYaw = !qIsNaN(specifiedYaw)
                            ? specifiedYaw
                            : lastFlown->exitCoordinate().azimuthTo(simple->coordinate());
                        simple->setMissionVehicleYaw(status.vehicleYaw);
                    }

                    if (lastFlown != settingsItem || legFromHome) {
                        const QGeoCoordinate from = lastFlown->exitCoordinate();
                        const QGeoCoordinate to = item->entryCoordinate();
                        const double legDistance = from.distanceTo(to);
                        const double legAzimuth = from.azimuthTo(to);
                        const double legClimb = item->amslEntryAlt() - lastFlown->amslExitAlt();
                        if (!lastFlown->isLandCommand()) {
                            item->setDistance(legDistance);
                            runningDistance += legDistance;
                            if (!landSeen) {
                                _addTimeDistance(controllerVehicle,
                                                 s_flightStatusLegTime(legDistance, status.hoverSpeed),
                                                 s_flightStatusLegTime(legDistance, status.cruiseSpeed), 0.0,
                                                 legDistance, item->sequenceNumber());
                            }
                        }
                        item->setAltDifference(legClimb);
                        item->setAzimuth(legAzimuth);
                        item->setDistanceFromStart(runningDistance);
                        status.maxTelemetry = qMax(status.maxTelemetry, homeExit.distanceTo(to));
                    }

                    if (complex) {
                        const double patternDistance = complex->complexDistance();
                        // The telemetry range is measured from the planned home, as for simple items.
                        status.maxTelemetry = qMax(status.maxTelemetry, complex->greatestDistanceTo(homeExit));
                        if (!landSeen) {
                            _addTimeDistance(controllerVehicle,
                                             s_flightStatusLegTime(patternDistance, status.hoverSpeed),
                                             s_flightStatusLegTime(patternDistance, status.cruiseSpeed), 0.0,
                                             patternDistance, item->sequenceNumber());
                        }
                        runningDistance += patternDistance;
                    }

                    noCoordinateYet = false;
                    lastFlown = item;
                }
            }
        }

        // A speed of zero or below stops nothing in the flight time: the speed in force stays.
        const double speed = item->specifiedFlightSpeed();
        if (!qIsNaN(speed) && speed > 0.0) {
            if (controllerMultiRotor) {
                status.hoverSpeed = speed;
            } else if (controllerVTOL) {
                if (status.vtolMode == ZVRMAVLink::VehicleClassMultiRotor) {
                    status.hoverSpeed = speed;
                } else {
                    status.cruiseSpeed = speed;
                }
            } else {
                status.cruiseSpeed = speed;
            }
            status.currentSpeed = speed;
        }

        if (simple && controllerVTOL) {
            switch (command) {
            case MAV_CMD_NAV_LAND:
            case MAV_CMD_NAV_TAKEOFF:
            case MAV_CMD_NAV_VTOL_TAKEOFF:
                status.vtolMode = ZVRMAVLink::VehicleClassFixedWing;
                break;
            case MAV_CMD_NAV_VTOL_LAND:
                status.vtolMode = ZVRMAVLink::VehicleClassMultiRotor;
                break;
            case MAV_CMD_DO_VTOL_TRANSITION: {
                const double param1 = simple->missionItem().param1();
                if (!qIsNaN(param1)) {
                    const int state = ZVRIntegerConversion::truncatedInt32(param1);
                    if (state == MAV_VTOL_STATE_MC) {
                        status.vtolMode = ZVRMAVLink::VehicleClassMultiRotor;
                    } else if (state == MAV_VTOL_STATE_FW) {
                        status.vtolMode = ZVRMAVLink::VehicleClassFixedWing;
                    }
                }
                break;
            }
            default:
                break;
            }
        }

        if (item->isLandCommand()) {
            landSeen = true;
        }
    }

    lastFlown->setMissionVehicleYaw(status.vehicleYaw);

    if (lastFlown != settingsItem && homeValid && returnsHome) {
        const QGeoCoordinate from = settingsItem->exitCoordinate();
        const double legDistance = from.distanceTo(lastFlown->entryCoordinate());
        const double legDescent = lastFlown->amslEntryAlt() - settingsItem->amslExitAlt();
        if (!landSeen) {
            const double descentSpeed = appSettings->offlineEditingDescentSpeed()->rawValue().toDouble();
            _addTimeDistance(controllerVehicle, s_flightStatusLegTime(legDistance, status.hoverSpeed),
                             s_flightStatusLegTime(legDistance, status.cruiseSpeed),
                             s_flightStatusLegTime(std::abs(legDescent), descentSpeed), legDistance, -1);
        }
    }

    status.totalDistance = runningDistance;

    if (status.batteryCapacityMah != 0 && status.batteryChangePoint == -1) {
        status.batteryChangePoint = 0;
    }

    if (legFromHome && settingsItem) {
        _takeAltitude(settingsItem->plannedHomePositionAltitude()->rawValue().toDouble());
    }

    const double range = maxAMSLAltitude - minAMSLAltitude;
    for (int i = 0; i < visualItems->count(); ++i) {
        auto *item = visualItems->value<VisualMissionItem>(i);
        if (!item->specifiesCoordinate()) {
            continue;
        }
        if (range == 0.0) {
            item->setAltPercent(0.0);
            item->setTerrainPercent(qQNaN());
            item->setTerrainCollision(false);
            continue;
        }
        const double entryAlt = item->amslEntryAlt();
        item->setAltPercent((entryAlt - minAMSLAltitude) / range);
        const double terrain = item->terrainAltitude();
        if (qIsNaN(terrain)) {
            item->setTerrainPercent(qQNaN());
            item->setTerrainCollision(false);
        } else {
            item->setTerrainPercent((terrain - minAMSLAltitude) / range);
            item->setTerrainCollision(entryAlt < terrain);
        }
    }
}
