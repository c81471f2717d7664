#include "MissionController.h"

#include "PlanMasterController.h"
#include "PlanViewSettings.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRFuzzyCompare.h"
#include "ZVRLoggingCategory.h"

#include <QtQml/QQmlEngine>

ZVR_LOGGING_CATEGORY(MissionControllerLog, "PlanManager.MissionController")

MissionController::MissionController(PlanMasterController *masterController, QObject *parent)
    : PlanElementController(masterController, parent)
    , _visualItems(new QmlObjectListModel(this))
    , _simpleFlightPathSegments(new QmlObjectListModel(this))
    , _directionArrows(new QmlObjectListModel(this))
{
    QQmlEngine::setObjectOwnership(_visualItems, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(_simpleFlightPathSegments, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(_directionArrows, QQmlEngine::CppOwnership);
    connect(_visualItems, &QmlObjectListModel::countChanged, this, &PlanElementController::containsItemsChanged);
    connect(SettingsManager::instance()->planViewSettings()->allowMultipleLandingPatterns(), &Fact::rawValueChanged,
            this, &MissionController::multipleLandPatternsAllowedChanged);
    connect(masterController, &PlanMasterController::managerVehicleChanged, this,
            &MissionController::multipleLandPatternsAllowedChanged);
}

bool MissionController::multipleLandPatternsAllowed() const
{
    const Vehicle *vehicle = _masterController ? _masterController->managerVehicle() : nullptr;
    return SettingsManager::instance()->planViewSettings()->allowMultipleLandingPatterns()->rawValue().toBool()
        && !(vehicle && vehicle->px4Firmware());
}

ZelvaroQmlGlobal::AltitudeFrame MissionController::globalAltitudeFrameDefault() const
{
    return _globalAltitudeFrame == ZelvaroQmlGlobal::AltitudeFrameMixed ? ZelvaroQmlGlobal::AltitudeFrameRelative
                                                                          : _globalAltitudeFrame;
}

void MissionController::setGlobalAltitudeFrame(ZelvaroQmlGlobal::AltitudeFrame altitudeFrame)
{
    if (_globalAltitudeFrame != altitudeFrame) {
        _globalAltitudeFrame = altitudeFrame;
        emit globalAltitudeFrameChanged();
    }
}

void MissionController::setPlannedHomePosition(const QGeoCoordinate &plannedHomePosition)
{
    if (_plannedHomePosition != plannedHomePosition) {
        _plannedHomePosition = plannedHomePosition;
        emit plannedHomePositionChanged(plannedHomePosition);
    }
}

void MissionController::setMissionTotalDistance(double missionTotalDistance)
{
    if (!ZVR::fuzzyCompare(_missionTotalDistance, missionTotalDistance)) {
        _missionTotalDistance = missionTotalDistance;
        emit missionTotalDistanceChanged(missionTotalDistance);
    }
}

void MissionController::setAMSLAltitudeRange(double minAMSLAltitude, double maxAMSLAltitude)
{
    if (!ZVR::fuzzyCompare(_minAMSLAltitude, minAMSLAltitude)) {
        _minAMSLAltitude = minAMSLAltitude;
        emit minAMSLAltitudeChanged(minAMSLAltitude);
    }
    if (!ZVR::fuzzyCompare(_maxAMSLAltitude, maxAMSLAltitude)) {
        _maxAMSLAltitude = maxAMSLAltitude;
        emit maxAMSLAltitudeChanged(maxAMSLAltitude);
    }
}

bool MissionController::containsItems() const
{
    return _visualItems->count() > 0;
}

void MissionController::resumeMission(int resumeIndex)
{
    if (!containsItems() || resumeIndex < 0 || resumeIndex >= _visualItems->count()) {
        emit resumeMissionUploadFail();
    }
}

void MissionController::setCurrentMissionIndex(int index)
{
    if (_currentMissionIndex != index) {
        _currentMissionIndex = index;
        emit currentMissionIndexChanged(index);
    }
}

void MissionController::setResumeMissionIndex(int index)
{
    if (_resumeMissionIndex != index) {
        _resumeMissionIndex = index;
        emit resumeMissionIndexChanged();
    }
}

void MissionController::setProgressPct(double progressPct)
{
    if (!qFuzzyCompare(_progressPct + 1.0, progressPct + 1.0)) {
        _progressPct = progressPct;
        emit progressPctChanged(progressPct);
    }
}

// Plan files and vehicle transfers of the mission arrive with mission editing; until then
// the element holds only what the fly view sets.
void MissionController::save(QJsonObject &json)
{
    Q_UNUSED(json);
}

bool MissionController::load(const QJsonObject &json, QString &errorString)
{
    Q_UNUSED(json);
    errorString.clear();
    return true;
}

void MissionController::loadFromVehicle() {}

void MissionController::removeAll()
{
    _visualItems->clearAndDeleteContents();
    setDirty(true);
}

bool MissionController::showPlanFromManagerVehicle()
{
    return false;
}

void MissionController::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void MissionController::sendToVehicle() {}

void MissionController::removeAllFromVehicle() {}
