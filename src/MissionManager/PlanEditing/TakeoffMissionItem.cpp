#include "TakeoffMissionItem.h"

#include "MissionCommandUIInfo.h"
#include "MissionSettingsItem.h"
#include "MultiVehicleManager.h"
#include "PlanViewSettings.h"
#include "SettingsManager.h"
#include "Vehicle.h"

#include <cmath>
#include <numbers>

namespace {

bool takeoffIsVtolType(MAV_TYPE type)
{
    return type >= MAV_TYPE_VTOL_TAILSITTER_DUOROTOR && type <= MAV_TYPE_VTOL_RESERVED5;
}

} // namespace

TakeoffMissionItem::TakeoffMissionItem(PlanMasterController *masterController, bool flyView,
                                       MissionSettingsItem *settingsItem, bool forLoad)
    : SimpleMissionItem(masterController, flyView, forLoad)
    , _settingsItem(settingsItem)
{
    _init(forLoad);
}

TakeoffMissionItem::TakeoffMissionItem(MAV_CMD takeoffCommand, PlanMasterController *masterController, bool flyView,
                                       MissionSettingsItem *settingsItem)
    : SimpleMissionItem(masterController, flyView, false)
    , _settingsItem(settingsItem)
{
    setCommand(takeoffCommand);
    _init(false);
}

TakeoffMissionItem::TakeoffMissionItem(const MissionItem &missionItem, PlanMasterController *masterController,
                                       bool flyView, MissionSettingsItem *settingsItem)
    : SimpleMissionItem(masterController, flyView, missionItem)
    , _settingsItem(settingsItem)
{
    _init(false);
}

TakeoffMissionItem::~TakeoffMissionItem() = default;

void TakeoffMissionItem::_init(bool forLoad)
{
    _editorQml = QStringLiteral("qrc:/qml/Zelvaro/PlanView/SimpleItemEditor.qml");

    connect(_settingsItem, &VisualMissionItem::coordinateChanged, this, &TakeoffMissionItem::launchCoordinateChanged);
    connect(_settingsItem, &VisualMissionItem::coordinateChanged, this, [this] {
        if (_writtenAtZero()) {
            emit coordinateChanged(coordinate());
        }
    });

    if (_flyView) {
        _initLaunchTakeoffAtSameLocation();
        return;
    }

    QGeoCoordinate homePosition = _settingsItem->coordinate();
    if (!homePosition.isValid()) {
        if (Vehicle *activeVehicle = MultiVehicleManager::instance()->activeVehicle()) {
            homePosition = activeVehicle->homePosition();
            if (homePosition.isValid()) {
                _settingsItem->setCoordinate(homePosition);
            }
        }
    }

    if (!forLoad) {
        _initLaunchTakeoffAtSameLocation();
        if (_launchTakeoffAtSameLocation && homePosition.isValid()) {
            SimpleMissionItem::setCoordinate(homePosition);
        } else if (homePosition.isValid() && !coordinate().isValid()) {
            // A takeoff away from the launch starts at its climb-out or transition distance
            // from the known launch, for the operator to move; nothing else would place it.
            _setLaunchCoordinate(homePosition);
        }
        // The operator places the takeoff or the launch before anything else. A takeoff that
        // has no position of its own (ArduPilot's) has nothing to place once launch is known.
        if (!homePosition.isValid()
            || (_controllerVehicle->vehicleType() == MAV_TYPE_FIXED_WING && specifiesCoordinate())) {
            _wizardMode = true;
        }
        setDirty(false);
    }
}

bool TakeoffMissionItem::_writtenAtZero() const
{
    return missionItem().param5() == 0.0 && missionItem().param6() == 0.0 && specifiesCoordinate();
}

QGeoCoordinate TakeoffMissionItem::coordinate() const
{
    const QGeoCoordinate launch = _settingsItem ? _settingsItem->coordinate() : QGeoCoordinate();
    if (_writtenAtZero() && launch.isValid()) {
        return QGeoCoordinate(launch.latitude(), launch.longitude());
    }
    return SimpleMissionItem::coordinate();
}

QGeoCoordinate TakeoffMissionItem::launchCoordinate() const
{
    return _settingsItem->coordinate();
}

void TakeoffMissionItem::_setLaunchTakeoffAtSameLocation(bool launchTakeoffAtSameLocation)
{
    if (_launchTakeoffAtSameLocation == launchTakeoffAtSameLocation) {
        return;
    }
    _launchTakeoffAtSameLocation = launchTakeoffAtSameLocation;
    if (launchTakeoffAtSameLocation) {
        _setLaunchCoordinate(coordinate());
    }
    emit launchTakeoffAtSameLocationChanged(launchTakeoffAtSameLocation);
    setDirty(true);
}

void TakeoffMissionItem::_initLaunchTakeoffAtSameLocation()
{
    if (!specifiesCoordinate()) {
        _setLaunchTakeoffAtSameLocation(true);
        return;
    }
    const MAV_TYPE vehicleType = _controllerVehicle->vehicleType();
    if (vehicleType == MAV_TYPE_FIXED_WING || takeoffIsVtolType(vehicleType)) {
        _setLaunchTakeoffAtSameLocation(false);
        return;
    }
    const QGeoCoordinate takeoff = coordinate();
    const QGeoCoordinate launch = _settingsItem->coordinate();
    if (takeoff.isValid() && launch.isValid()) {
        _setLaunchTakeoffAtSameLocation(takeoff.latitude() == launch.latitude()
                                        && takeoff.longitude() == launch.longitude());
    } else {
        _setLaunchTakeoffAtSameLocation(true);
    }
}

double TakeoffMissionItem::fixedWingClimbOutDistance(double altitude, bool relativeFrame, double transitionDistance)
{
    // Without an altitude there is nothing to climb to: fall back to the transition distance.
    if (qIsNaN(altitude)) {
        return transitionDistance;
    }
    if (relativeFrame) {
        return altitude == 0.0 ? transitionDistance : altitude / std::tan(std::numbers::pi / 6.0);
    }
    return altitude * 1.5;
}

void TakeoffMissionItem::_setLaunchCoordinate(const QGeoCoordinate &launchCoordinate)
{
    if (!launchCoordinate.isValid()) {
        return;
    }
    _settingsItem->setCoordinate(launchCoordinate);

    // An existing takeoff position is never moved by a new launch position.
    if (coordinate().isValid()) {
        return;
    }

    QGeoCoordinate takeoffCoordinate = launchCoordinate;
    if (!_launchTakeoffAtSameLocation) {
        double distance = SettingsManager::instance()->planViewSettings()->vtolTransitionDistance()->rawValue().toDouble();
        if (_controllerVehicle->vehicleType() == MAV_TYPE_FIXED_WING) {
            distance = fixedWingClimbOutDistance(altitude()->rawValue().toDouble(),
                                                 altitudeFrame() == PlanAltitude::AltitudeFrameRelative, distance);
        }
        takeoffCoordinate = launchCoordinate.atDistanceAndAzimuth(distance, 0.0);
    }
    SimpleMissionItem::setCoordinate(takeoffCoordinate);
}

void TakeoffMissionItem::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate == this->coordinate()) {
        return;
    }
    SimpleMissionItem::setCoordinate(coordinate);
    if (_launchTakeoffAtSameLocation) {
        _settingsItem->setCoordinate(coordinate);
    }
}

bool TakeoffMissionItem::load(QTextStream &loadStream)
{
    const bool success = SimpleMissionItem::load(loadStream);
    if (success) {
        _initLaunchTakeoffAtSameLocation();
    }
    _wizardMode = false;
    return success;
}

bool TakeoffMissionItem::load(const QJsonObject &json, int sequenceNumber, QString &errorString)
{
    const bool success = SimpleMissionItem::load(json, sequenceNumber, errorString);
    if (success) {
        _initLaunchTakeoffAtSameLocation();
    }
    _wizardMode = false;
    return success;
}

#include "moc_TakeoffMissionItem.cpp"
