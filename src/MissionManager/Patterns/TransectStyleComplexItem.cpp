#include "TransectStyleComplexItem.h"

#include "AppMessages.h"
#include "FactMetaData.h"
#include "FirmwarePlugin.h"
#include "GeoJsonHelper.h"
#include "JsonParsing.h"
#include "KMLPlanDomDocument.h"
#include "MissionCommandTree.h"
#include "MissionCommandUIInfo.h"
#include "MissionController.h"
#include "MissionItem.h"
#include "PlanMasterController.h"
#include "SettingsFact.h"
#include "TerrainAtCoordinateQuery.h"
#include "TerrainPolyPathQuery.h"
#include "Vehicle.h"
#include "ZVRGeoBoundingCube.h"
#include "ZVRGeo.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"

#include <QtCore/QJsonArray>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaMethod>

#include <algorithm>
#include <cmath>

ZVR_LOGGING_CATEGORY(TransectStyleComplexItemLog, "Plan.TransectStyleComplexItem")

namespace {

int s_transectStyleTerrainQueryDelayMs = TransectStyleComplexItem::kTerrainQueryDelayMs;

const char *const kTransectStyleVersionName = "version";
const char *const kTransectStyleTurnAroundDistanceName = "TurnAroundDistance";
const char *const kTransectStyleTurnAroundDistanceMultiRotorName = "TurnAroundDistanceMultiRotor";
const char *const kTransectStyleCameraTriggerInTurnAroundName = "CameraTriggerInTurnAround";
const char *const kTransectStyleHoverAndCaptureName = "HoverAndCapture";
const char *const kTransectStyleRefly90DegreesName = "Refly90Degrees";
const char *const kTransectStyleTerrainAdjustToleranceName = "TerrainAdjustTolerance";
const char *const kTransectStyleTerrainAdjustMaxClimbRateName = "TerrainAdjustMaxClimbRate";
const char *const kTransectStyleTerrainAdjustMaxDescentRateName = "TerrainAdjustMaxDescentRate";
const char *const kTransectStyleCameraShotsName = "CameraShots";
const char *const kTransectStyleTerrainFlightSpeedName = "TerrainFlightSpeed";
const char *const kTransectStyleVisualTransectPointsName = "VisualTransectPoints";
const char *const kTransectStyleItemsName = "Items";
const char *const kTransectStyleFollowTerrainName = "FollowTerrain";

constexpr int kTransectStyleBlockVersion = 2;
constexpr double kTransectStyleHoverHoldSeconds = 4.0;

QString transectStyleModeName(PlanAltitude::AltitudeFrame mode)
{
    return QString::fromLatin1(QMetaEnum::fromType<PlanAltitude::AltitudeFrame>().valueToKey(int(mode)));
}

// The change test of derived doubles: two NaNs are equal, one NaN differs.
bool transectStyleSpeedChanged(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) != std::isnan(b);
    }
    if (a == b) {
        return false;
    }
    return std::abs(a - b) * 1e12 > std::min(std::abs(a), std::abs(b));
}

} // namespace

void TransectStyleComplexItem::setTerrainQueryDelayMs(int delayMs)
{
    s_transectStyleTerrainQueryDelayMs = delayMs;
}

TransectStyleComplexItem::TransectStyleComplexItem(PlanMasterController *masterController, bool flyView,
                                                   const QString &settingsGroup)
    : ComplexMissionItem(masterController, flyView)
    , _cameraCalc(masterController, settingsGroup)
{
    _metaDataMap = FactMetaData::createMapFromJsonFile(QString::fromLatin1(settingsGroupMetaDataFile), this);
    const auto make = [this, &settingsGroup](const char *name) {
        return new SettingsFact(settingsGroup, _metaDataMap.value(QLatin1String(name)), this);
    };
    const bool multiRotor = _controllerVehicle && Vehicle::isMultiRotorType(_controllerVehicle->vehicleType());
    _turnAroundDistanceFact =
        make(multiRotor ? kTransectStyleTurnAroundDistanceMultiRotorName : kTransectStyleTurnAroundDistanceName);
    _cameraTriggerInTurnAroundFact = make(kTransectStyleCameraTriggerInTurnAroundName);
    _hoverAndCaptureFact = make(kTransectStyleHoverAndCaptureName);
    _refly90DegreesFact = make(kTransectStyleRefly90DegreesName);
    _terrainAdjustToleranceFact = make(kTransectStyleTerrainAdjustToleranceName);
    _terrainAdjustMaxClimbRateFact = make(kTransectStyleTerrainAdjustMaxClimbRateName);
    _terrainAdjustMaxDescentRateFact = make(kTransectStyleTerrainAdjustMaxDescentRateName);

    _terrainQueryTimer.setSingleShot(true);
    _terrainQueryTimer.setInterval(s_transectStyleTerrainQueryDelayMs);
    connect(&_terrainQueryTimer, &QTimer::timeout, this,
            &TransectStyleComplexItem::_reallyQueryTransectsPathHeightInfo);

    // Rebuilding the segments starts terrain queries: once per burst of edits is enough.
    connect(this, &TransectStyleComplexItem::_updateFlightPathSegmentsSignal, this,
            &TransectStyleComplexItem::_updateFlightPathSegmentsDontCallDirectly, Qt::QueuedConnection);
    AppMessages::addCompressedSignal(QMetaMethod::fromSignal(&TransectStyleComplexItem::_updateFlightPathSegmentsSignal));

    const QList<Fact *> rebuildFacts = {_turnAroundDistanceFact,        _hoverAndCaptureFact,
                                        _refly90DegreesFact,            _terrainAdjustMaxClimbRateFact,
                                        _terrainAdjustMaxDescentRateFact, _terrainAdjustToleranceFact,
                                        _cameraTriggerInTurnAroundFact};
    for (Fact *fact : rebuildFacts) {
        connect(fact, &Fact::valueChanged, this, &TransectStyleComplexItem::_rebuildTransects);
        connect(fact, &Fact::valueChanged, this, &TransectStyleComplexItem::_setDirty);
    }
    connect(&_surveyAreaPolygon, &ZVRMapPolygon::pathChanged, this, &TransectStyleComplexItem::_rebuildTransects);
    connect(_cameraCalc.adjustedFootprintSide(), &Fact::valueChanged, this,
            &TransectStyleComplexItem::_rebuildTransects);
    connect(_cameraCalc.adjustedFootprintFrontal(), &Fact::valueChanged, this,
            &TransectStyleComplexItem::_rebuildTransects);
    connect(_cameraCalc.distanceToSurface(), &Fact::rawValueChanged, this,
            &TransectStyleComplexItem::_rebuildTransects);
    connect(&_cameraCalc, &CameraCalc::distanceModeChanged, this, &TransectStyleComplexItem::_rebuildTransects);

    for (Fact *fact : {static_cast<Fact *>(_turnAroundDistanceFact), static_cast<Fact *>(_hoverAndCaptureFact),
                       static_cast<Fact *>(_refly90DegreesFact)}) {
        connect(fact, &Fact::valueChanged, this, &ComplexMissionItem::complexDistanceChanged);
        connect(fact, &Fact::valueChanged, this, &ComplexMissionItem::greatestDistanceToChanged);
    }
    connect(&_surveyAreaPolygon, &ZVRMapPolygon::pathChanged, this, &ComplexMissionItem::complexDistanceChanged);
    connect(&_surveyAreaPolygon, &ZVRMapPolygon::pathChanged, this, &ComplexMissionItem::greatestDistanceToChanged);
    connect(&_surveyAreaPolygon, &ZVRMapPolygon::pathChanged, this, &TransectStyleComplexItem::_setDirty);
    connect(&_surveyAreaPolygon, &ZVRMapPolygon::dirtyChanged, this, &TransectStyleComplexItem::_setIfDirty);
    connect(&_cameraCalc, &CameraCalc::dirtyChanged, this, &TransectStyleComplexItem::_setIfDirty);
    connect(&_surveyAreaPolygon, &ZVRMapPolygon::pathChanged, this, &TransectStyleComplexItem::coveredAreaChanged);

    connect(_cameraCalc.distanceToSurface(), &Fact::rawValueChanged, this,
            &TransectStyleComplexItem::_amslEntryAltChanged);
    connect(_cameraCalc.distanceToSurface(), &Fact::rawValueChanged, this,
            &TransectStyleComplexItem::_amslExitAltChanged);
    connect(_cameraCalc.distanceToSurface(), &Fact::rawValueChanged, this,
            &ComplexMissionItem::minAMSLAltitudeChanged);
    connect(_cameraCalc.distanceToSurface(), &Fact::rawValueChanged, this,
            &ComplexMissionItem::maxAMSLAltitudeChanged);

    connect(&_cameraCalc, &CameraCalc::distanceModeChanged, this, &TransectStyleComplexItem::_amslEntryAltChanged);
    connect(&_cameraCalc, &CameraCalc::distanceModeChanged, this, &TransectStyleComplexItem::_amslExitAltChanged);
    connect(&_cameraCalc, &CameraCalc::distanceModeChanged, this, &ComplexMissionItem::minAMSLAltitudeChanged);
    connect(&_cameraCalc, &CameraCalc::distanceModeChanged, this, &ComplexMissionItem::maxAMSLAltitudeChanged);
    connect(&_cameraCalc, &CameraCalc::distanceModeChanged, this,
            &TransectStyleComplexItem::_updateFlightPathSegmentsSignal);
    connect(&_cameraCalc, &CameraCalc::distanceModeChanged, this, &TransectStyleComplexItem::_distanceModeChanged);
    if (_missionController) {
        connect(&_cameraCalc, &CameraCalc::distanceModeChanged, _missionController,
                &MissionController::recalcTerrainProfile);
    }

    connect(_hoverAndCaptureFact, &Fact::rawValueChanged, this,
            &TransectStyleComplexItem::_handleHoverAndCaptureEnabled);
    connect(this, &VisualMissionItem::entryCoordinateChanged, this, &VisualMissionItem::coordinateChanged);
    connect(this, &TransectStyleComplexItem::visualTransectPointsChanged, this,
            &ComplexMissionItem::complexDistanceChanged);
    connect(this, &TransectStyleComplexItem::visualTransectPointsChanged, this,
            &ComplexMissionItem::greatestDistanceToChanged);
    connect(this, &VisualMissionItem::wizardModeChanged, this, &VisualMissionItem::readyForSaveStateChanged);
    connect(&_surveyAreaPolygon, &ZVRMapPolygon::isValidChanged, this,
            &VisualMissionItem::readyForSaveStateChanged);

    _surveyAreaPolygon.setDirty(false);
    _cameraCalc.setDirty(false);
    setDirty(false);
}

TransectStyleComplexItem::~TransectStyleComplexItem()
{
    // The answers of queries still out must not reach a half-destroyed item.
    _dropTerrainQueries();
}

Fact *TransectStyleComplexItem::turnAroundDistance() const { return _turnAroundDistanceFact; }
Fact *TransectStyleComplexItem::cameraTriggerInTurnAround() const { return _cameraTriggerInTurnAroundFact; }
Fact *TransectStyleComplexItem::hoverAndCapture() const { return _hoverAndCaptureFact; }
Fact *TransectStyleComplexItem::refly90Degrees() const { return _refly90DegreesFact; }
Fact *TransectStyleComplexItem::terrainAdjustTolerance() const { return _terrainAdjustToleranceFact; }
Fact *TransectStyleComplexItem::terrainAdjustMaxClimbRate() const { return _terrainAdjustMaxClimbRateFact; }
Fact *TransectStyleComplexItem::terrainAdjustMaxDescentRate() const { return _terrainAdjustMaxDescentRateFact; }

bool TransectStyleComplexItem::hoverAndCaptureAllowed() const
{
    if (!_controllerVehicle) {
        return false;
    }
    const int type = int(_controllerVehicle->vehicleType());
    return Vehicle::isMultiRotorType(_controllerVehicle->vehicleType()) || (type >= 19 && type <= 25);
}

double TransectStyleComplexItem::triggerDistance() const
{
    return _cameraCalc.adjustedFootprintFrontal()->rawValue().toDouble();
}

bool TransectStyleComplexItem::cameraTriggers() const
{
    return triggerDistance() != 0.0;
}

bool TransectStyleComplexItem::_hoverAndCaptureEnabled() const
{
    return _hoverAndCaptureFact->rawValue().toBool();
}

bool TransectStyleComplexItem::_hasTurnaround() const
{
    return _turnAroundDistanceFact->rawValue().toDouble() > 0.0;
}

// --- Dirty tracking -------------------------------------------------------------------

void TransectStyleComplexItem::_setDirty()
{
    if (!_dirty) {
        _dirty = true;
        emit dirtyChanged(true);
    }
}

void TransectStyleComplexItem::_setIfDirty(bool dirty)
{
    if (dirty) {
        _setDirty();
    }
}

void TransectStyleComplexItem::setDirty(bool dirty)
{
    if (!dirty) {
        _surveyAreaPolygon.setDirty(false);
        _cameraCalc.setDirty(false);
    }
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

// --- Rebuild ----------------------------------------------------------------------------

void TransectStyleComplexItem::_discardLoadedMissionItems()
{
    if (_loadedMissionItemsParent) {
        _loadedMissionItems.clear();
        _loadedMissionItemsParent->deleteLater();
        _loadedMissionItemsParent = nullptr;
    }
}

void TransectStyleComplexItem::_dropTerrainQueries()
{
    if (_pathHeightQuery) {
        _pathHeightQuery->disconnect(this);
    }
    _pathHeightQuery.clear();
    if (_coordHeightQuery) {
        _coordHeightQuery->disconnect(this);
    }
    _coordHeightQuery.clear();
}

int TransectStyleComplexItem::_transectPointCount() const
{
    int count = 0;
    for (const QList<CoordInfo> &transect : _transects) {
        count += int(transect.count());
    }
    return count;
}

void TransectStyleComplexItem::_rebuildTransects()
{
    if (_ignoreRecalc) {
        return;
    }

    // An answer computed for the old transects must never land on the new ones.
    _dropTerrainQueries();

    _transects.clear();
    _rgPathHeightInfo.clear();
    _flightPathCoordInfo.clear();
    _rebuildTransectsPhase1();
    _minAMSLAltitude = qQNaN();
    _maxAMSLAltitude = qQNaN();

    const PlanAltitude::AltitudeFrame mode = _cameraCalc.distanceMode();
    switch (mode) {
    case PlanAltitude::AltitudeFrameRelative:
    case PlanAltitude::AltitudeFrameAbsolute:
    case PlanAltitude::AltitudeFrameTerrain: {
        const double altitude = _cameraCalc.distanceToSurface()->rawValue().toDouble();
        for (const QList<CoordInfo> &transect : std::as_const(_transects)) {
            // A single point is drawn but never flown.
            if (transect.count() < 2) {
                continue;
            }
            for (CoordInfo info : transect) {
                info.coord.setAltitude(altitude);
                _flightPathCoordInfo.append(info);
            }
        }
        break;
    }
    case PlanAltitude::AltitudeFrameCalcAboveTerrain:
        _rgPathHeightInfo.clear();
        emit readyForSaveStateChanged();
        if (!_transects.isEmpty()) {
            _terrainQueryTimer.start();
        }
        break;
    default:
        qCWarning(TransectStyleComplexItemLog)
            << "Internal Error: _rebuildTransects - invalid _cameraCalc.distanceMode()" << transectStyleModeName(mode);
        return;
    }

    _visualTransectPoints.clear();
    for (const QList<CoordInfo> &transect : std::as_const(_transects)) {
        for (const CoordInfo &info : transect) {
            _visualTransectPoints.append(QVariant::fromValue(info.coord));
        }
    }

    _updateBoundingCube();
    emit visualTransectPointsChanged();

    _entryCoordinate = _visualTransectPoints.isEmpty() ? QGeoCoordinate()
                                                       : _visualTransectPoints.first().value<QGeoCoordinate>();
    _exitCoordinate = _visualTransectPoints.isEmpty() ? QGeoCoordinate()
                                                      : _visualTransectPoints.last().value<QGeoCoordinate>();
    _updateCoordinateAltitudes();

    if (_isIncomplete) {
        _isIncomplete = false;
        emit isIncompleteChanged();
    }

    _recalcComplexDistance();
    _recalcCameraShots();

    emit lastSequenceNumberChanged(lastSequenceNumber());
    emit timeBetweenShotsChanged();
    emit additionalTimeDelayChanged();
    emit minAMSLAltitudeChanged();
    emit maxAMSLAltitudeChanged();
    emit _updateFlightPathSegmentsSignal();
    emit amslEntryAltChanged(amslEntryAlt());
    emit amslExitAltChanged(amslExitAlt());
}

void TransectStyleComplexItem::_updateBoundingCube()
{
    QList<QGeoCoordinate> points;
    points.reserve(_visualTransectPoints.count());
    for (const QVariant &point : std::as_const(_visualTransectPoints)) {
        points.append(point.value<QGeoCoordinate>());
    }
    _setBoundingCubeOf(points);
}

void TransectStyleComplexItem::_updateCoordinateAltitudes()
{
    emit entryCoordinateChanged(_entryCoordinate);
    emit exitCoordinateChanged(_exitCoordinate);
}

void TransectStyleComplexItem::_recalcComplexDistance()
{
    double distance = 0.0;
    for (int i = 1; i < _visualTransectPoints.count(); ++i) {
        distance += _visualTransectPoints[i - 1].value<QGeoCoordinate>().distanceTo(
            _visualTransectPoints[i].value<QGeoCoordinate>());
    }
    _complexDistance = distance;
    emit complexDistanceChanged();
}

// --- Altitudes ------------------------------------------------------------------------

double TransectStyleComplexItem::editableAlt() const
{
    return _cameraCalc.distanceToSurface()->rawValue().toDouble();
}

void TransectStyleComplexItem::applyNewAltitude(double newAltitude)
{
    _cameraCalc.valueSetIsDistance()->setRawValue(true);
    _cameraCalc.distanceToSurface()->setRawValue(newAltitude);
}

bool TransectStyleComplexItem::_isFlyThroughItem(const MissionItem *item) const
{
    const MissionCommandUIInfo *info = MissionCommandTree::instance()->getUIInfo(
        _controllerVehicle, ZVRMAVLink::VehicleClassGeneric, item->command());
    return info && info->specifiesCoordinate() && !info->isStandaloneCoordinate();
}

const MissionItem *TransectStyleComplexItem::_firstFlyThroughLoadedItem(bool fromEnd) const
{
    const int count = int(_loadedMissionItems.count());
    for (int i = 0; i < count; ++i) {
        const MissionItem *item = _loadedMissionItems[fromEnd ? count - 1 - i : i];
        if (_isFlyThroughItem(item)) {
            return item;
        }
    }
    return nullptr;
}

double TransectStyleComplexItem::amslEntryAlt() const
{
    const PlanAltitude::AltitudeFrame mode = _cameraCalc.distanceMode();
    const double distance = _cameraCalc.distanceToSurface()->rawValue().toDouble();
    switch (mode) {
    case PlanAltitude::AltitudeFrameRelative:
        return _missionController ? distance + _missionController->plannedHomePosition().altitude() : qQNaN();
    case PlanAltitude::AltitudeFrameAbsolute:
        return distance;
    case PlanAltitude::AltitudeFrameCalcAboveTerrain:
    case PlanAltitude::AltitudeFrameTerrain:
        return _terrainFrameEndAlt(mode, false);
    default:
        qCWarning(TransectStyleComplexItemLog)
            << "Internal Error: amslEntryAlt incorrect _cameraCalc.distanceMode" << transectStyleModeName(mode);
        return qQNaN();
    }
}

// The altitude of the pattern's first or last point in the two terrain-following frames.
double TransectStyleComplexItem::_terrainFrameEndAlt(PlanAltitude::AltitudeFrame mode, bool last) const
{
    if (!_loadedMissionItems.isEmpty()) {
        const MissionItem *item = _firstFlyThroughLoadedItem(last);
        if (!item) {
            return qQNaN();
        }
        if (mode == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
            return item->param7();
        }
        // The terrain heights of the loaded items, not of the transects (that list is empty).
        const QList<double> &heights = _rgFlyThroughMissionItemCoordsTerrainHeights;
        return heights.isEmpty() ? qQNaN() : item->param7() + (last ? heights.last() : heights.first());
    }
    if (_flightPathCoordInfo.isEmpty()) {
        return qQNaN();
    }
    return (last ? _flightPathCoordInfo.last() : _flightPathCoordInfo.first()).coord.altitude();
}

double TransectStyleComplexItem::amslExitAlt() const
{
    const PlanAltitude::AltitudeFrame mode = _cameraCalc.distanceMode();
    switch (mode) {
    case PlanAltitude::AltitudeFrameRelative:
    case PlanAltitude::AltitudeFrameAbsolute:
        return amslEntryAlt();
    case PlanAltitude::AltitudeFrameCalcAboveTerrain:
    case PlanAltitude::AltitudeFrameTerrain:
        return _terrainFrameEndAlt(mode, true);
    default:
        qCWarning(TransectStyleComplexItemLog)
            << "Internal Error: amslExitAlt incorrect _cameraCalc.distanceMode" << transectStyleModeName(mode);
        return qQNaN();
    }
}

double TransectStyleComplexItem::minAMSLAltitude() const
{
    if (_cameraCalc.distanceMode() == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
        return _minAMSLAltitude;
    }
    double altitude = _cameraCalc.distanceToSurface()->rawValue().toDouble();
    if (_cameraCalc.distanceMode() == PlanAltitude::AltitudeFrameRelative) {
        altitude += _missionController ? _missionController->plannedHomePosition().altitude() : qQNaN();
    }
    return altitude;
}

double TransectStyleComplexItem::maxAMSLAltitude() const
{
    if (_cameraCalc.distanceMode() == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
        return _maxAMSLAltitude;
    }
    return minAMSLAltitude();
}

// --- Readiness, geometry, status ------------------------------------------------------

TransectStyleComplexItem::ReadyForSaveState TransectStyleComplexItem::readyForSaveState() const
{
    if (_surveyAreaPolygon.count() < 3 || _wizardMode) {
        return NotReadyForSaveData;
    }
    // A valid area that yields no transect would fly nothing.
    if (_transects.isEmpty() && _loadedMissionItems.isEmpty()) {
        return NotReadyForSaveData;
    }
    if (_cameraCalc.distanceMode() == PlanAltitude::AltitudeFrameCalcAboveTerrain &&
        _loadedMissionItems.isEmpty() && _rgPathHeightInfo.isEmpty()) {
        return NotReadyForSaveTerrain;
    }
    return ReadyForSave;
}

void TransectStyleComplexItem::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (!coordinate.isValid() || !_entryCoordinate.isValid() || _surveyAreaPolygon.count() < 3) {
        return;
    }
    _surveyAreaPolygon.setPath(ZVRGeo::movedPath(_surveyAreaPolygon.coordinateList(), _entryCoordinate, coordinate));
}

void TransectStyleComplexItem::setMissionFlightStatus(MissionFlightStatus_t &missionFlightStatus)
{
    ComplexMissionItem::setMissionFlightStatus(missionFlightStatus);
    if (transectStyleSpeedChanged(_vehicleSpeed, missionFlightStatus.currentSpeed)) {
        _vehicleSpeed = missionFlightStatus.currentSpeed;
        _rebuildTransects();
        emit timeBetweenShotsChanged();
    }
}

double TransectStyleComplexItem::greatestDistanceTo(const QGeoCoordinate &other) const
{
    double greatest = 0.0;
    for (const QVariant &point : _visualTransectPoints) {
        greatest = std::max(greatest, point.value<QGeoCoordinate>().distanceTo(other));
    }
    return greatest;
}

void TransectStyleComplexItem::addKMLVisuals(KMLPlanDomDocument &domDocument)
{
    QDomElement placemark = domDocument.addPlacemark(QStringLiteral("Survey Area"), true);
    placemark.appendChild(_surveyAreaPolygon.kmlPolygonElement(domDocument));
    domDocument.addTextElement(placemark, QStringLiteral("styleUrl"),
                               QStringLiteral("#%1").arg(QStringLiteral("SurveyPolygonStyle")));
}

// --- Interlocks ------------------------------------------------------------------------

void TransectStyleComplexItem::_distanceModeChanged(int distanceMode)
{
    if (distanceMode == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
        _refly90DegreesFact->setRawValue(false);
        _hoverAndCaptureFact->setRawValue(false);
    } else {
        // Terrain data for the old mode must not land on the new one.
        _terrainQueryTimer.stop();
        _dropTerrainQueries();
    }
}

void TransectStyleComplexItem::_handleHoverAndCaptureEnabled(QVariant enabled)
{
    if (enabled.toBool() && _cameraTriggerInTurnAroundFact->rawValue().toBool()) {
        _cameraTriggerInTurnAroundFact->setRawValue(false);
    }
}

// --- Flight path segments --------------------------------------------------------------

void TransectStyleComplexItem::_updateFlightPathSegmentsDontCallDirectly()
{
    if (_cTerrainCollisionSegments != 0) {
        _cTerrainCollisionSegments = 0;
        emit terrainCollisionChanged(false);
        _surveyAreaPolygon.setShowAltColor(false);
    }

    _beginFlightPathSegmentsRebuild();

    const PlanAltitude::AltitudeFrame mode = _cameraCalc.distanceMode();
    switch (mode) {
    case PlanAltitude::AltitudeFrameRelative:
    case PlanAltitude::AltitudeFrameAbsolute: {
        const double altitude = amslEntryAlt();
        for (int i = 1; i < _visualTransectPoints.count(); ++i) {
            _appendFlightPathSegment(FlightPathSegment::SegmentTypeGeneric,
                                     _visualTransectPoints[i - 1].value<QGeoCoordinate>(), altitude,
                                     _visualTransectPoints[i].value<QGeoCoordinate>(), altitude);
        }
        break;
    }
    case PlanAltitude::AltitudeFrameCalcAboveTerrain:
        if (!_loadedMissionItems.isEmpty()) {
            const MissionItem *previous = nullptr;
            for (const MissionItem *item : std::as_const(_loadedMissionItems)) {
                if (item->command() != MAV_CMD_NAV_WAYPOINT && item->command() != MAV_CMD_CONDITION_GATE) {
                    continue;
                }
                if (previous) {
                    _appendFlightPathSegment(FlightPathSegment::SegmentTypeGeneric, previous->coordinate(),
                                             previous->param7(), item->coordinate(), item->param7());
                }
                previous = item;
            }
            break;
        }
        Q_FALLTHROUGH();
    case PlanAltitude::AltitudeFrameTerrain: {
        const FlightPathSegment::SegmentType type = mode == PlanAltitude::AltitudeFrameTerrain
                                                        ? FlightPathSegment::SegmentTypeTerrainFrame
                                                        : FlightPathSegment::SegmentTypeGeneric;
        for (int i = 1; i < _flightPathCoordInfo.count(); ++i) {
            const QGeoCoordinate &from = _flightPathCoordInfo[i - 1].coord;
            const QGeoCoordinate &to = _flightPathCoordInfo[i].coord;
            _appendFlightPathSegment(type, from, from.altitude(), to, to.altitude());
        }
        break;
    }
    default:
        qCWarning(TransectStyleComplexItemLog)
            << "Internal Error: _updateFlightPathSegmentsDontCallDirectly - invalid _cameraCalc.distanceMode()"
            << transectStyleModeName(mode);
        break;
    }

    // The base's end of the rebuild also asks the mission for a new terrain profile.
    _endFlightPathSegmentsRebuild();
    if (_cTerrainCollisionSegments != 0) {
        _surveyAreaPolygon.setShowAltColor(true);
    }
}

void TransectStyleComplexItem::_segmentTerrainCollisionChanged(bool terrainCollision)
{
    ComplexMissionItem::_segmentTerrainCollisionChanged(terrainCollision);
    _surveyAreaPolygon.setShowAltColor(_cTerrainCollisionSegments != 0);
}

// --- Terrain following -----------------------------------------------------------------

void TransectStyleComplexItem::_reallyQueryTransectsPathHeightInfo()
{
    qCDebug(TransectStyleComplexItemLog) << "_reallyQueryTransectsPathHeightInfo";
    _dropTerrainQueries();

    QList<QGeoCoordinate> coords;
    for (const QList<CoordInfo> &transect : std::as_const(_transects)) {
        for (const CoordInfo &info : transect) {
            coords.append(info.coord);
        }
    }
    if (coords.count() < 2) {
        return;
    }
    auto *query = new TerrainPolyPathQuery(true /* autoDelete */);
    _pathHeightQuery = query;
    connect(query, &TerrainPolyPathQuery::terrainDataReceived, this,
            &TransectStyleComplexItem::_polyPathTerrainData);
    // Held tiles may answer inside this call.
    query->requestData(coords);
}

void TransectStyleComplexItem::_polyPathTerrainData(bool success,
                                                    QList<TerrainPathQuery::PathHeightInfo_t> rgPathHeightInfo)
{
    qCDebug(TransectStyleComplexItemLog) << "_polyPathTerrainData" << (success ? "true" : "false");
    // Only one record per leg of the current transects can be laid on them; every rebuild
    // drops the query, so an answer for older transects never gets here.
    const int legs = _transectPointCount() - 1;
    if (success && rgPathHeightInfo.count() != legs) {
        qCWarning(TransectStyleComplexItemLog)
            << "_polyPathTerrainData - expected" << legs << "records, got" << rgPathHeightInfo.count();
        success = false;
    }
    _rgPathHeightInfo.clear();
    emit readyForSaveStateChanged();
    if (success) {
        _rgPathHeightInfo = rgPathHeightInfo;
        _adjustForAvailableTerrainData();
        emit readyForSaveStateChanged();
    }
    _pathHeightQuery.clear();
}

void TransectStyleComplexItem::_queryMissionItemCoordHeights()
{
    qCDebug(TransectStyleComplexItemLog) << "_queryMissionItemCoordHeights";
    _rgFlyThroughMissionItemCoords.clear();
    if (_coordHeightQuery) {
        qCWarning(TransectStyleComplexItemLog) << "Internal error: _queryMissionItemCoordHeights called multiple times";
        _coordHeightQuery->disconnect(this);
        _coordHeightQuery.clear();
    }
    for (const MissionItem *item : std::as_const(_loadedMissionItems)) {
        if (item->frame() == MAV_FRAME_GLOBAL_TERRAIN_ALT && _isFlyThroughItem(item)) {
            _rgFlyThroughMissionItemCoords.append(QGeoCoordinate(item->param5(), item->param6(), item->param7()));
        }
    }
    if (_rgFlyThroughMissionItemCoords.isEmpty()) {
        return;
    }
    auto *query = new TerrainAtCoordinateQuery(true /* autoDelete */);
    _coordHeightQuery = query;
    connect(query, &TerrainAtCoordinateQuery::terrainDataReceived, this,
            &TransectStyleComplexItem::_missionItemCoordTerrainData);
    query->requestData(_rgFlyThroughMissionItemCoords);
}

void TransectStyleComplexItem::_missionItemCoordTerrainData(bool success, QList<double> heights)
{
    qCDebug(TransectStyleComplexItemLog) << "_missionItemCoordTerrainData" << (success ? "true" : "false");
    _rgPathHeightInfo.clear();
    emit readyForSaveStateChanged();
    if (success) {
        _rgFlyThroughMissionItemCoordsTerrainHeights = heights;
        _adjustForAvailableTerrainData();
        emit readyForSaveStateChanged();
    }
    _coordHeightQuery.clear();
}

void TransectStyleComplexItem::_adjustForAvailableTerrainData()
{
    const PlanAltitude::AltitudeFrame mode = _cameraCalc.distanceMode();
    switch (mode) {
    case PlanAltitude::AltitudeFrameRelative:
    case PlanAltitude::AltitudeFrameAbsolute:
        return;
    case PlanAltitude::AltitudeFrameCalcAboveTerrain: {
        _minAMSLAltitude = qQNaN();
        _maxAMSLAltitude = qQNaN();
        _buildFlightPathCoordInfoFromPathHeightInfoForCalcAboveTerrain();
        _adjustForMaxRates();
        _adjustForTolerance();
        for (const CoordInfo &info : std::as_const(_flightPathCoordInfo)) {
            const double altitude = info.coord.altitude();
            if (std::isnan(altitude)) {
                continue;
            }
            _minAMSLAltitude = std::isnan(_minAMSLAltitude) ? altitude : std::min(_minAMSLAltitude, altitude);
            _maxAMSLAltitude = std::isnan(_maxAMSLAltitude) ? altitude : std::max(_maxAMSLAltitude, altitude);
        }
        emit lastSequenceNumberChanged(lastSequenceNumber());
        break;
    }
    case PlanAltitude::AltitudeFrameTerrain:
        _minAMSLAltitude = qQNaN();
        _maxAMSLAltitude = qQNaN();
        if (!_loadedMissionItems.isEmpty()) {
            _buildFlightPathCoordInfoFromMissionItems();
        } else {
            _buildFlightPathCoordInfoFromPathHeightInfoForTerrainFrame();
        }
        break;
    default:
        qCWarning(TransectStyleComplexItemLog)
            << "Internal Error: _adjustForAvailableTerrainData - invalid _cameraCalc.distanceMode()"
            << transectStyleModeName(mode);
        return;
    }
    emit amslEntryAltChanged(amslEntryAlt());
    emit amslExitAltChanged(amslExitAlt());
    emit _updateFlightPathSegmentsSignal();
    emit minAMSLAltitudeChanged();
    emit maxAMSLAltitudeChanged();
}

void TransectStyleComplexItem::_buildFlightPathCoordInfoFromPathHeightInfoForCalcAboveTerrain()
{
    if (_rgPathHeightInfo.isEmpty()) {
        qCWarning(TransectStyleComplexItemLog) << "TransectStyleComplexItem::_buildFlightPathCoordInfoFromPathHeightInfo "
                                                  "terrain height needed but _rgPathHeightInfo.count() == 0";
        return;
    }
    const double distance = _cameraCalc.distanceToSurface()->rawValue().toDouble();
    const auto appendAdded = [this, distance](const QGeoCoordinate &from, const QGeoCoordinate &to,
                                              const TerrainPathHeightInfo &record) {
        const int heightCount = int(record.heights.count());
        if (heightCount < 3) {
            return;
        }
        const double legLength = from.distanceTo(to);
        const double azimuth = from.azimuthTo(to);
        for (int j = 1; j <= heightCount - 2; ++j) {
            QGeoCoordinate added = from.atDistanceAndAzimuth(legLength * j / (heightCount - 1), azimuth);
            added.setAltitude(distance + record.heights[j]);
            _flightPathCoordInfo.append({added, CoordKindTerrainAdded});
        }
    };

    _flightPathCoordInfo.clear();
    int record = 0;
    for (int g = 0; g < _transects.count(); ++g) {
        const QList<CoordInfo> &transect = _transects[g];
        if (transect.count() >= 2) {
            for (int i = 0; i + 1 < transect.count(); ++i) {
                if (record >= _rgPathHeightInfo.count()) {
                    return;
                }
                const TerrainPathHeightInfo &info = _rgPathHeightInfo[record];
                CoordInfo first = transect[i];
                CoordInfo last = transect[i + 1];
                first.coord.setAltitude(distance + (info.heights.isEmpty() ? qQNaN() : info.heights.first()));
                last.coord.setAltitude(distance + (info.heights.isEmpty() ? qQNaN() : info.heights.last()));
                if (i == 0) {
                    _flightPathCoordInfo.append(first);
                }
                appendAdded(first.coord, last.coord, info);
                _flightPathCoordInfo.append(last);
                ++record;
            }
        }
        if (g + 1 < _transects.count() && !transect.isEmpty() && !_transects[g + 1].isEmpty()) {
            if (record >= _rgPathHeightInfo.count()) {
                return;
            }
            appendAdded(transect.last().coord, _transects[g + 1].first().coord, _rgPathHeightInfo[record]);
            ++record;
        }
    }
}

void TransectStyleComplexItem::_buildFlightPathCoordInfoFromPathHeightInfoForTerrainFrame()
{
    if (_rgPathHeightInfo.isEmpty()) {
        qCWarning(TransectStyleComplexItemLog)
            << "TransectStyleComplexItem::_buildFlightPathCoordInfoFromPathHeightInfoForTerrainFrame terrain height "
               "needed but _rgPathHeightInfo.count() == 0";
        return;
    }
    const double distance = _cameraCalc.distanceToSurface()->rawValue().toDouble();
    _flightPathCoordInfo.clear();
    int record = 0;
    for (const QList<CoordInfo> &transect : std::as_const(_transects)) {
        if (transect.count() < 2) {
            record += 1;
            continue;
        }
        for (int i = 0; i + 1 < transect.count(); ++i) {
            if (record + i >= _rgPathHeightInfo.count()) {
                return;
            }
            const TerrainPathHeightInfo &info = _rgPathHeightInfo[record + i];
            if (info.heights.isEmpty()) {
                return;
            }
            if (i == 0) {
                CoordInfo first = transect[0];
                first.coord.setAltitude(distance + info.heights.first());
                _flightPathCoordInfo.append(first);
            }
            CoordInfo last = transect[i + 1];
            last.coord.setAltitude(distance + info.heights.last());
            _flightPathCoordInfo.append(last);
        }
        record += int(transect.count());
    }
}

void TransectStyleComplexItem::_buildFlightPathCoordInfoFromMissionItems()
{
    if (_rgFlyThroughMissionItemCoordsTerrainHeights.isEmpty()) {
        qCWarning(TransectStyleComplexItemLog) << "_buildFlightPathCoordInfoFromMissionItems - terrain height needed but "
                                                  "_rgFlyThroughMissionItemCoordsTerrainHeights.count() == 0";
        return;
    }
    if (_rgFlyThroughMissionItemCoordsTerrainHeights.count() != _rgFlyThroughMissionItemCoords.count()) {
        qCWarning(TransectStyleComplexItemLog)
            << "_buildFlightPathCoordInfoFromMissionItems - _rgFlyThroughMissionItemCoordsTerrainHeights.count() != "
               "_rgFlyThroughMissionItemCoords.count()";
        return;
    }
    if (_rgFlyThroughMissionItemCoords.count() < 2) {
        qCWarning(TransectStyleComplexItemLog)
            << "_buildFlightPathCoordInfoFromMissionItems - rgFlyThroughMissionItemCoords.count() < 2";
        return;
    }
    _flightPathCoordInfo.clear();
    for (int i = 0; i < _rgFlyThroughMissionItemCoords.count(); ++i) {
        QGeoCoordinate coord = _rgFlyThroughMissionItemCoords[i];
        coord.setAltitude(_rgFlyThroughMissionItemCoordsTerrainHeights[i] + coord.altitude());
        _flightPathCoordInfo.append({coord, CoordKindInterior});
    }
}

void TransectStyleComplexItem::_adjustForMaxRates()
{
    const double speed = _vehicleSpeed;
    if (std::isnan(speed)) {
        qWarning() << "TransectStyleComplexItem::_adjustForMaxRates called with flightSpeed = NaN";
        return;
    }
    const double maxClimb = _terrainAdjustMaxClimbRateFact->rawValue().toDouble();
    const double maxDescent = _terrainAdjustMaxDescentRateFact->rawValue().toDouble();
    if (!(maxClimb > 0.0) && !(maxDescent > 0.0)) {
        return;
    }
    // Each pass only raises points, so the passes end.
    if (maxClimb > 0.0) {
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = 0; i + 1 < _flightPathCoordInfo.count(); ++i) {
                QGeoCoordinate &a = _flightPathCoordInfo[i].coord;
                const QGeoCoordinate &b = _flightPathCoordInfo[i + 1].coord;
                const double seconds = a.distanceTo(b) / speed;
                const double rate = (b.altitude() - a.altitude()) / seconds;
                if (rate > 0.0 && rate - maxClimb > 0.1) {
                    a.setAltitude(b.altitude() - seconds * maxClimb);
                    changed = true;
                }
            }
        }
    }
    if (maxDescent > 0.0) {
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = 0; i + 1 < _flightPathCoordInfo.count(); ++i) {
                const QGeoCoordinate &a = _flightPathCoordInfo[i].coord;
                QGeoCoordinate &b = _flightPathCoordInfo[i + 1].coord;
                const double seconds = a.distanceTo(b) / speed;
                const double rate = (b.altitude() - a.altitude()) / seconds;
                if (rate < 0.0 && rate + maxDescent < -0.1) {
                    b.setAltitude(a.altitude() - seconds * maxDescent);
                    changed = true;
                }
            }
        }
    }
}

void TransectStyleComplexItem::_adjustForTolerance()
{
    if (_flightPathCoordInfo.isEmpty()) {
        return;
    }
    const double tolerance = _terrainAdjustToleranceFact->rawValue().toDouble();
    QList<CoordInfo> adjusted{_flightPathCoordInfo.first()};
    double lastKeptAltitude = _flightPathCoordInfo.first().coord.altitude();
    for (int i = 1; i < _flightPathCoordInfo.count(); ++i) {
        const CoordInfo &info = _flightPathCoordInfo[i];
        if (info.coordType == CoordKindTerrainAdded &&
            std::abs(lastKeptAltitude - info.coord.altitude()) <= tolerance) {
            continue;
        }
        adjusted.append(info);
        lastKeptAltitude = info.coord.altitude();
    }
    _flightPathCoordInfo = adjusted;
}

// --- Mission items ---------------------------------------------------------------------

void TransectStyleComplexItem::setSequenceNumber(int sequenceNumber)
{
    if (_sequenceNumber != sequenceNumber) {
        _sequenceNumber = sequenceNumber;
        emit sequenceNumberChanged(sequenceNumber);
        emit lastSequenceNumberChanged(lastSequenceNumber());
    }
}

bool TransectStyleComplexItem::_conditionGateSupported() const
{
    if (!_controllerVehicle || !_controllerVehicle->firmwarePlugin()) {
        return false;
    }
    return _controllerVehicle->firmwarePlugin()
        ->supportedMissionCommands(ZVRMAVLink::VehicleClassGeneric)
        .contains(MAV_CMD_CONDITION_GATE);
}

TransectStyleComplexItem::BuildFlags TransectStyleComplexItem::_buildFlags() const
{
    BuildFlags flags;
    const bool hover = _hoverAndCaptureEnabled();
    flags.triggerInTurnarounds = _cameraTriggerInTurnAroundFact->rawValue().toBool();
    flags.hasTurnarounds = _hasTurnaround();
    flags.triggerAtEnds = flags.triggerInTurnarounds && !hover && cameraTriggers();
    flags.useConditionGate = cameraTriggers() && !hover && _conditionGateSupported();
    return flags;
}

MAV_FRAME TransectStyleComplexItem::_positionalFrame() const
{
    const PlanAltitude::AltitudeFrame mode = _cameraCalc.distanceMode();
    switch (mode) {
    case PlanAltitude::AltitudeFrameRelative:
        return MAV_FRAME_GLOBAL_RELATIVE_ALT;
    case PlanAltitude::AltitudeFrameAbsolute:
    case PlanAltitude::AltitudeFrameCalcAboveTerrain:
        return MAV_FRAME_GLOBAL;
    case PlanAltitude::AltitudeFrameTerrain:
        return MAV_FRAME_GLOBAL_TERRAIN_ALT;
    default:
        qCWarning(TransectStyleComplexItemLog)
            << "Internal Error: _buildAndAppendMissionItems incorrect _cameraCalc.distanceMode"
            << transectStyleModeName(mode);
        return MAV_FRAME_GLOBAL_RELATIVE_ALT;
    }
}

int TransectStyleComplexItem::_itemCountForPoint(const BuildFlags &flags, int index, int count) const
{
    const bool triggers = cameraTriggers();
    const bool hover = _hoverAndCaptureEnabled();
    const bool last = index == count - 1;
    switch (_flightPathCoordInfo[index].coordType) {
    case CoordKindInterior:
    case CoordKindTerrainAdded:
        return 1;
    case CoordKindHoverTrigger:
        return 2;
    case CoordKindEntry:
        return triggers ? 2 : 1;
    case CoordKindExit:
        if (!triggers) {
            return 1;
        }
        if (hover || (flags.triggerAtEnds && !flags.hasTurnarounds && last)) {
            return 2;
        }
        return flags.triggerInTurnarounds ? 1 : 2;
    case CoordKindTurnaround:
        return flags.triggerAtEnds && (index == 0 || last) ? 2 : 1;
    }
    return 0;
}

int TransectStyleComplexItem::lastSequenceNumber() const
{
    if (!_loadedMissionItems.isEmpty()) {
        return _sequenceNumber + int(_loadedMissionItems.count()) - 1;
    }
    if (_transects.isEmpty()) {
        return _sequenceNumber;
    }
    if (_flightPathCoordInfo.isEmpty()) {
        return _sequenceNumber + _transectPointCount() - 1;
    }
    const BuildFlags flags = _buildFlags();
    const int count = int(_flightPathCoordInfo.count());
    int itemCount = 0;
    for (int i = 0; i < count; ++i) {
        itemCount += _itemCountForPoint(flags, i, count);
    }
    return _sequenceNumber + itemCount - 1;
}

void TransectStyleComplexItem::appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent)
{
    if (!_loadedMissionItems.isEmpty()) {
        _appendLoadedMissionItems(items, missionItemParent);
    } else {
        _buildAndAppendMissionItems(items, missionItemParent);
    }
}

void TransectStyleComplexItem::_appendLoadedMissionItems(QList<MissionItem *> &items, QObject *missionItemParent)
{
    int seqNum = _sequenceNumber;
    for (const MissionItem *loaded : std::as_const(_loadedMissionItems)) {
        auto *item = new MissionItem(*loaded, missionItemParent);
        item->setSequenceNumber(seqNum++);
        items.append(item);
    }
}

void TransectStyleComplexItem::_appendWaypointItem(QList<MissionItem *> &items, QObject *parent, int &seqNum,
                                                   MAV_FRAME frame, double holdTime, const QGeoCoordinate &coord,
                                                   double altitude)
{
    items.append(new MissionItem(seqNum++, MAV_CMD_NAV_WAYPOINT, frame, holdTime, 0.0, 0.0, qQNaN(),
                                 coord.latitude(), coord.longitude(), altitude, true, false, parent));
}

void TransectStyleComplexItem::_appendPhotoCaptureItem(QList<MissionItem *> &items, QObject *parent, int &seqNum)
{
    items.append(new MissionItem(seqNum++, MAV_CMD_IMAGE_START_CAPTURE, MAV_FRAME_MISSION, 0.0, 0.0, 1.0, 0.0,
                                 qQNaN(), qQNaN(), qQNaN(), true, false, parent));
}

void TransectStyleComplexItem::_appendConditionGateItem(QList<MissionItem *> &items, QObject *parent, int &seqNum,
                                                        MAV_FRAME frame, const QGeoCoordinate &coord,
                                                        double altitude)
{
    items.append(new MissionItem(seqNum++, MAV_CMD_CONDITION_GATE, frame, 0.0, 1.0, 0.0, 0.0, coord.latitude(),
                                 coord.longitude(), altitude, true, false, parent));
}

void TransectStyleComplexItem::_appendTriggerDistanceItem(QList<MissionItem *> &items, QObject *parent,
                                                          int &seqNum, double triggerDistance)
{
    // The vehicle stores the distance as a float: send what it will keep.
    items.append(new MissionItem(seqNum++, MAV_CMD_DO_SET_CAM_TRIGG_DIST, MAV_FRAME_MISSION,
                                 double(float(triggerDistance)), 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, true, false, parent));
}

void TransectStyleComplexItem::_appendGateOrWaypoint(QList<MissionItem *> &items, QObject *parent, int &seqNum,
                                                     const BuildFlags &flags, MAV_FRAME frame,
                                                     const QGeoCoordinate &coord, double altitude)
{
    if (flags.useConditionGate) {
        _appendConditionGateItem(items, parent, seqNum, frame, coord, altitude);
    } else {
        _appendWaypointItem(items, parent, seqNum, frame, 0.0, coord, altitude);
    }
}

void TransectStyleComplexItem::_buildAndAppendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent)
{
    if (_flightPathCoordInfo.isEmpty()) {
        return;
    }
    const BuildFlags flags = _buildFlags();
    const MAV_FRAME frame = _positionalFrame();
    const bool calcAboveTerrain = _cameraCalc.distanceMode() == PlanAltitude::AltitudeFrameCalcAboveTerrain;
    const double distance = _cameraCalc.distanceToSurface()->rawValue().toDouble();
    const bool triggers = cameraTriggers();
    const bool hover = _hoverAndCaptureEnabled();
    const double trigger = triggerDistance();
    QObject *parent = missionItemParent;
    int seqNum = _sequenceNumber;
    const int count = int(_flightPathCoordInfo.count());

    for (int i = 0; i < count; ++i) {
        const CoordInfo &info = _flightPathCoordInfo[i];
        const QGeoCoordinate &coord = info.coord;
        const double altitude = calcAboveTerrain ? coord.altitude() : distance;
        const bool last = i == count - 1;
        switch (info.coordType) {
        case CoordKindInterior:
        case CoordKindTerrainAdded:
            _appendWaypointItem(items, parent, seqNum, frame, 0.0, coord, altitude);
            break;
        case CoordKindHoverTrigger:
            _appendWaypointItem(items, parent, seqNum, frame, kTransectStyleHoverHoldSeconds, coord, altitude);
            _appendPhotoCaptureItem(items, parent, seqNum);
            break;
        case CoordKindEntry:
            if (!triggers) {
                _appendWaypointItem(items, parent, seqNum, frame, 0.0, coord, altitude);
            } else if (hover) {
                _appendWaypointItem(items, parent, seqNum, frame, kTransectStyleHoverHoldSeconds, coord, altitude);
                _appendPhotoCaptureItem(items, parent, seqNum);
            } else {
                _appendGateOrWaypoint(items, parent, seqNum, flags, frame, coord, altitude);
                _appendTriggerDistanceItem(items, parent, seqNum, trigger);
            }
            break;
        case CoordKindExit:
            if (!triggers) {
                _appendWaypointItem(items, parent, seqNum, frame, 0.0, coord, altitude);
            } else if (hover) {
                _appendWaypointItem(items, parent, seqNum, frame, kTransectStyleHoverHoldSeconds, coord, altitude);
                _appendPhotoCaptureItem(items, parent, seqNum);
            } else if (flags.triggerAtEnds && !flags.hasTurnarounds && last) {
                _appendGateOrWaypoint(items, parent, seqNum, flags, frame, coord, altitude);
                _appendTriggerDistanceItem(items, parent, seqNum, 0.0);
            } else if (flags.triggerInTurnarounds) {
                _appendWaypointItem(items, parent, seqNum, frame, 0.0, coord, altitude);
            } else {
                _appendGateOrWaypoint(items, parent, seqNum, flags, frame, coord, altitude);
                _appendTriggerDistanceItem(items, parent, seqNum, 0.0);
            }
            break;
        case CoordKindTurnaround:
            if (flags.triggerAtEnds && (i == 0 || last)) {
                _appendGateOrWaypoint(items, parent, seqNum, flags, frame, coord, altitude);
                _appendTriggerDistanceItem(items, parent, seqNum, i == 0 ? trigger : 0.0);
            } else {
                _appendWaypointItem(items, parent, seqNum, frame, 0.0, coord, altitude);
            }
            break;
        }
    }
}

// --- Plan-file block -------------------------------------------------------------------

void TransectStyleComplexItem::_save(QJsonObject &complexObject)
{
    QJsonObject block;
    block[QLatin1String(kTransectStyleVersionName)] = kTransectStyleBlockVersion;
    block[QLatin1String(kTransectStyleTurnAroundDistanceName)] = _turnAroundDistanceFact->rawValue().toDouble();
    block[QLatin1String(kTransectStyleCameraTriggerInTurnAroundName)] =
        _cameraTriggerInTurnAroundFact->rawValue().toBool();
    block[QLatin1String(kTransectStyleHoverAndCaptureName)] = _hoverAndCaptureFact->rawValue().toBool();
    block[QLatin1String(kTransectStyleRefly90DegreesName)] = _refly90DegreesFact->rawValue().toBool();
    block[QLatin1String(kTransectStyleCameraShotsName)] = _cameraShots;

    if (_cameraCalc.distanceMode() == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
        block[QLatin1String(kTransectStyleTerrainAdjustToleranceName)] =
            _terrainAdjustToleranceFact->rawValue().toDouble();
        block[QLatin1String(kTransectStyleTerrainAdjustMaxClimbRateName)] =
            _terrainAdjustMaxClimbRateFact->rawValue().toDouble();
        block[QLatin1String(kTransectStyleTerrainAdjustMaxDescentRateName)] =
            _terrainAdjustMaxDescentRateFact->rawValue().toDouble();
        block[QLatin1String(kTransectStyleTerrainFlightSpeedName)] = _vehicleSpeed;
    }

    QJsonObject cameraCalcObject;
    _cameraCalc.save(cameraCalcObject);
    block[QLatin1String(CameraCalc::kJsonName)] = cameraCalcObject;

    QJsonValue points;
    GeoJsonHelper::saveGeoCoordinateArray(_visualTransectPoints, false /* writeAltitude */, points);
    block[QLatin1String(kTransectStyleVisualTransectPointsName)] = points;

    QObject itemParent;
    QList<MissionItem *> items;
    appendMissionItems(items, &itemParent);
    QJsonArray itemsArray;
    for (const MissionItem *item : std::as_const(items)) {
        QJsonObject itemObject;
        item->save(itemObject);
        itemsArray.append(itemObject);
    }
    block[QLatin1String(kTransectStyleItemsName)] = itemsArray;

    complexObject[QLatin1String(jsonTransectStyleComplexItemKey)] = block;
}

bool TransectStyleComplexItem::_load(const QJsonObject &complexObject, bool forPresets, QString &errorString)
{
    if (!JsonParsing::validateKeys(complexObject, {{jsonTransectStyleComplexItemKey, QJsonValue::Object, true}},
                                   errorString)) {
        return false;
    }
    QJsonObject block = complexObject.value(QLatin1String(jsonTransectStyleComplexItemKey)).toObject();

    bool followTerrain = false;
    const QJsonValue versionValue = block.value(QLatin1String(kTransectStyleVersionName));
    const int version = versionValue.isUndefined() ? 1 : versionValue.toInt();
    if (version != kTransectStyleBlockVersion && version != 0 && version != 1) {
        errorString = tr("TransectStyleComplexItem version %2 not supported").arg(version);
        return false;
    }
    if (version != kTransectStyleBlockVersion) {
        if (!block.contains(QLatin1String(kTransectStyleCameraShotsName))) {
            block[QLatin1String(kTransectStyleCameraShotsName)] = 0;
        }
        followTerrain = block.value(QLatin1String(kTransectStyleFollowTerrainName)).toBool(false);
        block.remove(QLatin1String(kTransectStyleFollowTerrainName));
    }

    const QList<JsonParsing::KeyValidateInfo> keys = {
        {kTransectStyleVersionName, QJsonValue::Double, true},
        {kTransectStyleTurnAroundDistanceName, QJsonValue::Double, true},
        {kTransectStyleCameraTriggerInTurnAroundName, QJsonValue::Bool, true},
        {kTransectStyleHoverAndCaptureName, QJsonValue::Bool, true},
        {kTransectStyleRefly90DegreesName, QJsonValue::Bool, true},
        {CameraCalc::kJsonName, QJsonValue::Object, true},
        {kTransectStyleVisualTransectPointsName, QJsonValue::Array, !forPresets},
        {kTransectStyleItemsName, QJsonValue::Array, !forPresets},
        {kTransectStyleCameraShotsName, QJsonValue::Double, true},
    };
    if (!JsonParsing::validateKeys(block, keys, errorString)) {
        return false;
    }

    if (!forPresets) {
        _visualTransectPoints.clear();
        if (!GeoJsonHelper::loadGeoCoordinateArray(block.value(QLatin1String(kTransectStyleVisualTransectPointsName)),
                                                   false /* altitudeRequired */, _visualTransectPoints,
                                                   errorString)) {
            return false;
        }
        _entryCoordinate = _visualTransectPoints.isEmpty() ? QGeoCoordinate()
                                                           : _visualTransectPoints.first().value<QGeoCoordinate>();
        _exitCoordinate = _visualTransectPoints.isEmpty() ? QGeoCoordinate()
                                                          : _visualTransectPoints.last().value<QGeoCoordinate>();
        _isIncomplete = false;
        // No rebuild follows a load: the map fits the plan around this extent.
        _updateBoundingCube();

        _discardLoadedMissionItems();
        _loadedMissionItemsParent = new QObject(this);
        const QJsonArray itemsArray = block.value(QLatin1String(kTransectStyleItemsName)).toArray();
        for (const QJsonValue &itemValue : itemsArray) {
            auto *item = new MissionItem(_loadedMissionItemsParent);
            if (!item->load(itemValue.toObject(), 0, errorString)) {
                _discardLoadedMissionItems();
                return false;
            }
            _loadedMissionItems.append(item);
        }
    }

    if (!_cameraCalc.load(block.value(QLatin1String(CameraCalc::kJsonName)).toObject(), followTerrain, errorString,
                          forPresets)) {
        return false;
    }

    _turnAroundDistanceFact->setRawValue(block.value(QLatin1String(kTransectStyleTurnAroundDistanceName)).toDouble());
    _cameraTriggerInTurnAroundFact->setRawValue(
        block.value(QLatin1String(kTransectStyleCameraTriggerInTurnAroundName)).toBool());
    _hoverAndCaptureFact->setRawValue(block.value(QLatin1String(kTransectStyleHoverAndCaptureName)).toBool());
    _refly90DegreesFact->setRawValue(block.value(QLatin1String(kTransectStyleRefly90DegreesName)).toBool());
    if (block.contains(QLatin1String(kTransectStyleCameraShotsName))) {
        _cameraShots = block.value(QLatin1String(kTransectStyleCameraShotsName)).toInt();
    }

    if (_cameraCalc.distanceMode() == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
        const QList<JsonParsing::KeyValidateInfo> terrainKeys = {
            {kTransectStyleTerrainAdjustToleranceName, QJsonValue::Double, true},
            {kTransectStyleTerrainAdjustMaxClimbRateName, QJsonValue::Double, true},
            {kTransectStyleTerrainAdjustMaxDescentRateName, QJsonValue::Double, true},
            {kTransectStyleTerrainFlightSpeedName, QJsonValue::Double, false},
        };
        if (!JsonParsing::validateKeys(block, terrainKeys, errorString)) {
            return false;
        }
        _terrainAdjustToleranceFact->setRawValue(
            block.value(QLatin1String(kTransectStyleTerrainAdjustToleranceName)).toDouble());
        _terrainAdjustMaxClimbRateFact->setRawValue(
            block.value(QLatin1String(kTransectStyleTerrainAdjustMaxClimbRateName)).toDouble());
        _terrainAdjustMaxDescentRateFact->setRawValue(
            block.value(QLatin1String(kTransectStyleTerrainAdjustMaxDescentRateName)).toDouble());
        if (block.contains(QLatin1String(kTransectStyleTerrainFlightSpeedName))) {
            _vehicleSpeed = block.value(QLatin1String(kTransectStyleTerrainFlightSpeedName)).toDouble();
        }
        if (!forPresets) {
            _minAMSLAltitude = qQNaN();
            _maxAMSLAltitude = qQNaN();
            for (const MissionItem *item : std::as_const(_loadedMissionItems)) {
                if (!_isFlyThroughItem(item)) {
                    continue;
                }
                const double altitude = item->param7();
                _minAMSLAltitude = std::isnan(_minAMSLAltitude) ? altitude : std::min(_minAMSLAltitude, altitude);
                _maxAMSLAltitude = std::isnan(_maxAMSLAltitude) ? altitude : std::max(_maxAMSLAltitude, altitude);
            }
        }
    }

    if (forPresets) {
        return true;
    }

    if (_cameraCalc.distanceMode() == PlanAltitude::AltitudeFrameTerrain) {
        _queryMissionItemCoordHeights();
    } else {
        emit minAMSLAltitudeChanged();
        emit maxAMSLAltitudeChanged();
        emit amslEntryAltChanged(amslEntryAlt());
        emit amslExitAltChanged(amslExitAlt());
        emit _updateFlightPathSegmentsSignal();
    }
    return true;
}

#include "moc_TransectStyleComplexItem.cpp"
