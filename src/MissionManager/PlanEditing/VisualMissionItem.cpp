#include "VisualMissionItem.h"

#include "MissionController.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "TerrainAtCoordinateQuery.h"
#include "Vehicle.h"
#include "ZVRFuzzyCompare.h"
#include "ZVRGeoBoundingCube.h"

#include <QtQml/QQmlEngine>

VisualMissionItem::VisualMissionItem(PlanMasterController *masterController, bool flyView)
    : QObject(masterController)
    , _flyView(flyView)
    , _masterController(masterController)
    , _missionController(masterController->missionController())
    , _controllerVehicle(masterController->controllerVehicle())
    , _boundingCube(new ZVRGeoBoundingCube(this))
    , _childItems(new QmlObjectListModel(this))
{
    QQmlEngine::setObjectOwnership(_childItems, QQmlEngine::CppOwnership);

    // Terrain under water means nothing to boats and submarines.
    const MAV_TYPE vehicleType = _controllerVehicle->vehicleType();
    if (vehicleType != MAV_TYPE_SURFACE_BOAT && vehicleType != MAV_TYPE_SUBMARINE) {
        _terrainTimer.setInterval(500);
        _terrainTimer.setSingleShot(true);
        connect(&_terrainTimer, &QTimer::timeout, this, &VisualMissionItem::_reallyUpdateTerrainAltitude);
        connect(this, &VisualMissionItem::coordinateChanged, this, &VisualMissionItem::_updateTerrainAltitude);
    }
}

VisualMissionItem::~VisualMissionItem() = default;

void VisualMissionItem::setIsCurrentItem(bool isCurrentItem)
{
    if (_isCurrentItem != isCurrentItem) {
        _isCurrentItem = isCurrentItem;
        emit isCurrentItemChanged(isCurrentItem);
    }
}

void VisualMissionItem::setHasCurrentChildItem(bool hasCurrentChildItem)
{
    if (_hasCurrentChildItem != hasCurrentChildItem) {
        _hasCurrentChildItem = hasCurrentChildItem;
        emit hasCurrentChildItemChanged(hasCurrentChildItem);
    }
}

void VisualMissionItem::setWizardMode(bool wizardMode)
{
    if (_wizardMode != wizardMode) {
        _wizardMode = wizardMode;
        emit wizardModeChanged(wizardMode);
    }
}

void VisualMissionItem::setPreviousVTOLMode(int previousVTOLMode)
{
    if (_previousVTOLMode != previousVTOLMode) {
        _previousVTOLMode = previousVTOLMode;
        emit previousVTOLModeChanged();
    }
}

void VisualMissionItem::setParentItem(VisualMissionItem *parentItem)
{
    if (_parentItem != parentItem) {
        _parentItem = parentItem;
        emit parentItemChanged(parentItem);
    }
}

void VisualMissionItem::setAltDifference(double altDifference)
{
    if (!ZVR::fuzzyCompare(_altDifference, altDifference)) {
        _altDifference = altDifference;
        emit altDifferenceChanged(altDifference);
    }
}

void VisualMissionItem::setAltPercent(double altPercent)
{
    if (!ZVR::fuzzyCompare(_altPercent, altPercent)) {
        _altPercent = altPercent;
        emit altPercentChanged(altPercent);
    }
}

void VisualMissionItem::setTerrainPercent(double terrainPercent)
{
    if (!ZVR::fuzzyCompare(_terrainPercent, terrainPercent)) {
        _terrainPercent = terrainPercent;
        emit terrainPercentChanged(terrainPercent);
    }
}

void VisualMissionItem::setTerrainCollision(bool terrainCollision)
{
    if (_terrainCollision != terrainCollision) {
        _terrainCollision = terrainCollision;
        emit terrainCollisionChanged(terrainCollision);
    }
}

void VisualMissionItem::setAzimuth(double azimuth)
{
    if (!ZVR::fuzzyCompare(_azimuth, azimuth)) {
        _azimuth = azimuth;
        emit azimuthChanged(azimuth);
    }
}

void VisualMissionItem::setDistance(double distance)
{
    if (!ZVR::fuzzyCompare(_distance, distance)) {
        _distance = distance;
        emit distanceChanged(distance);
    }
}

void VisualMissionItem::setDistanceFromStart(double distanceFromStart)
{
    if (!ZVR::fuzzyCompare(_distanceFromStart, distanceFromStart)) {
        _distanceFromStart = distanceFromStart;
        emit distanceFromStartChanged(distanceFromStart);
    }
}

void VisualMissionItem::setMissionVehicleYaw(double missionVehicleYaw)
{
    if (!ZVR::fuzzyCompare(_missionVehicleYaw, missionVehicleYaw)) {
        _missionVehicleYaw = missionVehicleYaw;
        emit missionVehicleYawChanged(missionVehicleYaw);
    }
}

void VisualMissionItem::setMissionFlightStatus(MissionFlightStatus_t &missionFlightStatus)
{
    if (!ZVR::fuzzyCompare(missionFlightStatus.gimbalYaw, _missionGimbalYaw)) {
        _missionGimbalYaw = missionFlightStatus.gimbalYaw;
        emit missionGimbalYawChanged(_missionGimbalYaw);
    }
    setPreviousVTOLMode(missionFlightStatus.vtolMode);
}

void VisualMissionItem::_amslEntryAltChanged()
{
    emit amslEntryAltChanged(amslEntryAlt());
}

void VisualMissionItem::_amslExitAltChanged()
{
    emit amslExitAltChanged(amslExitAlt());
}

void VisualMissionItem::_updateTerrainAltitude()
{
    const QGeoCoordinate current = coordinate();
    // 0,0 is where an item passes while it is being set up, not where it goes.
    if (current.latitude() == 0.0 && current.longitude() == 0.0) {
        return;
    }
    // Only the altitude changed: the ground under the item is what it was. Clearing the height
    // would ask for it again and hand the answer on as new (the planned home then took it
    // over the launch altitude the user had just typed).
    if (!qIsNaN(_terrainAltitude) && !_terrainQueryFailed && ZVR::fuzzyCompare(current.latitude(), _lastQueryLatitude)
        && ZVR::fuzzyCompare(current.longitude(), _lastQueryLongitude)) {
        return;
    }
    _terrainAltitude = qQNaN();
    emit terrainAltitudeChanged(_terrainAltitude);
    if (_terrainQueryFailed) {
        _terrainQueryFailed = false;
        emit terrainQueryFailedChanged(false);
    }
    if (_flyView) {
        return;
    }
    if (specifiesCoordinate() && current.isValid()) {
        _terrainTimer.start();
    }
}

void VisualMissionItem::_reallyUpdateTerrainAltitude()
{
    const QGeoCoordinate current = coordinate();
    if (!specifiesCoordinate() || !current.isValid()) {
        return;
    }
    // A move to 0,0 passes through the new latitude first; the timer may fire once it is
    // there, and 0,0 is still no place to ask about.
    if (current.latitude() == 0.0 && current.longitude() == 0.0) {
        return;
    }
    if (!qIsNaN(_terrainAltitude) && ZVR::fuzzyCompare(current.latitude(), _lastQueryLatitude)
        && ZVR::fuzzyCompare(current.longitude(), _lastQueryLongitude)) {
        return;
    }
    _lastQueryLatitude = current.latitude();
    _lastQueryLongitude = current.longitude();
    if (_pendingTerrainQuery) {
        disconnect(_pendingTerrainQuery, &TerrainAtCoordinateQuery::terrainDataReceived, this,
                   &VisualMissionItem::_terrainDataReceived);
        _pendingTerrainQuery = nullptr;
    }
    _pendingTerrainQuery = new TerrainAtCoordinateQuery(true /* autoDelete */);
    connect(_pendingTerrainQuery, &TerrainAtCoordinateQuery::terrainDataReceived, this,
            &VisualMissionItem::_terrainDataReceived);
    _pendingTerrainQuery->requestData({current});
}

void VisualMissionItem::_terrainDataReceived(bool success, QList<double> heights)
{
    _terrainAltitude = success && !heights.isEmpty() ? heights.first() : qQNaN();
    emit terrainAltitudeChanged(_terrainAltitude);
    _pendingTerrainQuery = nullptr;
    const bool failed = !success || heights.isEmpty();
    if (_terrainQueryFailed != failed) {
        _terrainQueryFailed = failed;
        emit terrainQueryFailedChanged(failed);
    }
}

#include "moc_VisualMissionItem.cpp"
