#include "LandingComplexItem.h"

#include "AppMessages.h"
#include "CameraSection.h"
#include "Fact.h"
#include "FactMetaData.h"
#include "GeoJsonHelper.h"
#include "JsonParsing.h"
#include "MissionCommandTree.h"
#include "MissionCommandUIInfo.h"
#include "MissionController.h"
#include "MissionItem.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "SimpleMissionItem.h"
#include "TakeoffMissionItem.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QMetaMethod>

#include <cmath>

ZVR_LOGGING_CATEGORY(LandingComplexItemLog, "Plan.LandingComplexItem")

namespace {

// Equal as the mission protocol carries them: positions to below its 1e-7 degree, other
// parameters as floats; two NaNs are equal. A vehicle that stores no NaN (ArduPilot) gives back
// 0 for a parameter the pattern leaves unset (a camera command's spare ones, a yaw it ignores).
bool sameMissionParam(double was, double now, bool position, bool unsetComesBackZero)
{
    if (std::isnan(was) || std::isnan(now)) {
        return (std::isnan(was) && std::isnan(now)) || (unsetComesBackZero && std::isnan(now) && was == 0.0);
    }
    return position ? std::abs(was - now) < 5e-8 : float(was) == float(now);
}

// Whether the pattern's own mission items are the count plain items from first on, value for
// value.
bool regeneratesItems(LandingComplexItem *pattern, QmlObjectListModel *visualItems, int first, int count,
                      bool unsetComesBackZero)
{
    QObject scratch;
    QList<MissionItem *> regenerated;
    pattern->appendMissionItems(regenerated, &scratch);
    if (regenerated.size() != count) {
        return false;
    }
    for (int k = 0; k < count; ++k) {
        auto *simple = visualItems->value<SimpleMissionItem>(first + k);
        if (!simple) {
            return false;
        }
        const MissionItem &was = simple->missionItem();
        const MissionItem &now = *regenerated.at(k);
        // A command without a position (the land start) keeps no frame that a firmware reads.
        const bool framed = was.command() <= MAV_CMD_NAV_LAST;
        if (was.command() != now.command() || (framed && was.frame() != now.frame()) || was.autoContinue() != now.autoContinue()
            || !sameMissionParam(was.param1(), now.param1(), false, unsetComesBackZero)
            || !sameMissionParam(was.param2(), now.param2(), false, unsetComesBackZero)
            || !sameMissionParam(was.param3(), now.param3(), false, unsetComesBackZero)
            || !sameMissionParam(was.param4(), now.param4(), false, unsetComesBackZero)
            || !sameMissionParam(was.param5(), now.param5(), true, unsetComesBackZero)
            || !sameMissionParam(was.param6(), now.param6(), true, unsetComesBackZero)
            || !sameMissionParam(was.param7(), now.param7(), false, unsetComesBackZero)) {
            qCDebug(LandingComplexItemLog) << "Plain item" << k << was.command() << was.frame() << was.param1() << was.param2()
                                           << was.param3() << was.param4() << was.param5() << was.param6() << was.param7()
                                           << "pattern" << now.command() << now.frame() << now.param1() << now.param2()
                                           << now.param3() << now.param4() << now.param5() << now.param6() << now.param7();
            return false;
        }
    }
    return true;
}

constexpr double kLandingRadToDeg = 57.29577951308232;

bool landingCoordinateIsFinite(const QGeoCoordinate &coordinate)
{
    return std::isfinite(coordinate.latitude()) && std::isfinite(coordinate.longitude())
           && std::isfinite(coordinate.altitude());
}

SimpleMissionItem *landingSimpleItemAt(QmlObjectListModel *visualItems, int index)
{
    if (index < 0 || index >= visualItems->count()) {
        return nullptr;
    }
    return visualItems->value<SimpleMissionItem>(index);
}

} // namespace

LandingComplexItem::LandingComplexItem(PlanMasterController *masterController, bool flyView,
                                       const char *settingsGroup, const QString &metaDataFile)
    : ComplexMissionItem(masterController, flyView)
    , _metaDataMap(FactMetaData::createMapFromJsonFile(metaDataFile, this))
    , _landingDistanceFact(settingsGroup, _metaDataMap.value(QStringLiteral("LandingDistance")))
    , _finalApproachAltitudeFact(settingsGroup, _metaDataMap.value(QStringLiteral("FinalApproachAltitude")))
    , _useDoChangeSpeedFact(settingsGroup, _metaDataMap.value(QStringLiteral("UseDoChangeSpeed")))
    , _finalApproachSpeedFact(settingsGroup, _metaDataMap.value(QStringLiteral("FinalApproachSpeed")))
    , _loiterRadiusFact(settingsGroup, _metaDataMap.value(QStringLiteral("LoiterRadius")))
    , _loiterClockwiseFact(settingsGroup, _metaDataMap.value(QStringLiteral("LoiterClockwise")))
    , _landingHeadingFact(settingsGroup, _metaDataMap.value(QStringLiteral("LandingHeading")))
    , _landingAltitudeFact(settingsGroup, _metaDataMap.value(QStringLiteral("LandingAltitude")))
    , _useLoiterToAltFact(settingsGroup, _metaDataMap.value(QStringLiteral("UseLoiterToAlt")))
    , _stopTakingPhotosFact(settingsGroup, _metaDataMap.value(QStringLiteral("StopTakingPhotos")))
    , _stopTakingVideoFact(settingsGroup, _metaDataMap.value(QStringLiteral("StopTakingVideo")))
{
    _isIncomplete = false;

    // Queued and coalesced by the application: any number of changes in one pass rebuild once.
    connect(this, &LandingComplexItem::_updateFlightPathSegmentsSignal, this,
            &LandingComplexItem::_updateFlightPathSegmentsDontCallDirectly, Qt::QueuedConnection);
    static bool compressedSignalRegistered = false;
    if (!compressedSignalRegistered) {
        const QMetaMethod signal = QMetaMethod::fromSignal(&LandingComplexItem::_updateFlightPathSegmentsSignal);
        compressedSignalRegistered = AppMessages::addCompressedSignal(signal);
    }
}

void LandingComplexItem::_init()
{
    // ArduPilot plans leave the camera as it is at landing unless the operator asks.
    if (_controllerVehicle && _controllerVehicle->apmFirmware()) {
        stopTakingVideo()->setRawValue(false);
        stopTakingPhotos()->setRawValue(false);
    }

    connect(landingDistance(), &Fact::valueChanged, this, &LandingComplexItem::_recalcFromHeadingAndDistanceChange);
    connect(landingDistance(), &Fact::valueChanged, this, &LandingComplexItem::_setDirty);
    connect(landingHeading(), &Fact::valueChanged, this, &LandingComplexItem::_recalcFromHeadingAndDistanceChange);
    connect(landingHeading(), &Fact::valueChanged, this, &LandingComplexItem::_setDirty);

    connect(loiterRadius(), &Fact::valueChanged, this, &LandingComplexItem::_recalcFromRadiusChange);
    connect(loiterRadius(), &Fact::valueChanged, this, &LandingComplexItem::_setDirty);
    connect(loiterClockwise(), &Fact::rawValueChanged, this, &LandingComplexItem::_recalcFromRadiusChange);
    connect(loiterClockwise(), &Fact::rawValueChanged, this, &LandingComplexItem::_setDirty);
    connect(useLoiterToAlt(), &Fact::rawValueChanged, this, &LandingComplexItem::_recalcFromApproachModeChange);
    connect(useLoiterToAlt(), &Fact::rawValueChanged, this, &LandingComplexItem::_setDirty);

    connect(finalApproachAltitude(), &Fact::valueChanged, this, &LandingComplexItem::_setDirty);
    connect(finalApproachAltitude(), &Fact::valueChanged, this, &LandingComplexItem::_amslEntryAltChanged);
    connect(finalApproachAltitude(), &Fact::valueChanged, this, &LandingComplexItem::_updateFlightPathSegmentsSignal);
    connect(finalApproachAltitude(), &Fact::valueChanged, this,
            &LandingComplexItem::_updateFinalApproachCoodinateAltitudeFromFact);
    connect(landingAltitude(), &Fact::valueChanged, this, &LandingComplexItem::_setDirty);
    connect(landingAltitude(), &Fact::valueChanged, this, &LandingComplexItem::_amslExitAltChanged);
    connect(landingAltitude(), &Fact::valueChanged, this, &LandingComplexItem::_updateFlightPathSegmentsSignal);
    connect(landingAltitude(), &Fact::valueChanged, this, &LandingComplexItem::_updateLandingCoodinateAltitudeFromFact);

    connect(finalApproachSpeed(), &Fact::valueChanged, this, &LandingComplexItem::_setDirty);
    // Each of these changes how many mission items the pattern emits.
    for (Fact *fact : {useDoChangeSpeed(), stopTakingPhotos(), stopTakingVideo()}) {
        connect(fact, &Fact::valueChanged, this, &LandingComplexItem::_setDirty);
        connect(fact, &Fact::valueChanged, this, &LandingComplexItem::_signalLastSequenceNumberChanged);
    }

    connect(this, &LandingComplexItem::finalApproachCoordinateChanged, this,
            &LandingComplexItem::entryCoordinateChanged);
    connect(this, &LandingComplexItem::finalApproachCoordinateChanged, this,
            &LandingComplexItem::_recalcFromCoordinateChange);
    connect(this, &LandingComplexItem::finalApproachCoordinateChanged, this, &LandingComplexItem::_setDirty);
    connect(this, &LandingComplexItem::finalApproachCoordinateChanged, this,
            &LandingComplexItem::complexDistanceChanged);
    connect(this, &LandingComplexItem::finalApproachCoordinateChanged, this,
            &LandingComplexItem::_updateFlightPathSegmentsSignal);

    connect(this, &LandingComplexItem::landingCoordinateChanged, this, &LandingComplexItem::exitCoordinateChanged);
    connect(this, &LandingComplexItem::landingCoordinateChanged, this,
            &LandingComplexItem::_recalcFromCoordinateChange);
    connect(this, &LandingComplexItem::landingCoordinateChanged, this, &LandingComplexItem::_setDirty);
    connect(this, &LandingComplexItem::landingCoordinateChanged, this, &LandingComplexItem::complexDistanceChanged);
    connect(this, &LandingComplexItem::landingCoordinateChanged, this,
            &LandingComplexItem::_updateFlightPathSegmentsSignal);

    connect(this, &LandingComplexItem::exitCoordinateChanged, this, &LandingComplexItem::coordinateChanged);

    for (auto signal : {&LandingComplexItem::finalApproachCoordinateChanged,
                        &LandingComplexItem::slopeStartCoordinateChanged,
                        &LandingComplexItem::landingCoordinateChanged}) {
        connect(this, signal, this, &LandingComplexItem::_updateBoundingCube);
    }

    connect(this, &LandingComplexItem::slopeStartCoordinateChanged, this, &LandingComplexItem::complexDistanceChanged);
    connect(this, &LandingComplexItem::slopeStartCoordinateChanged, this,
            &LandingComplexItem::_updateFlightPathSegmentsSignal);

    connect(this, &LandingComplexItem::altitudesAreRelativeChanged, this, &LandingComplexItem::_setDirty);
    connect(this, &LandingComplexItem::altitudesAreRelativeChanged, this, &LandingComplexItem::_amslEntryAltChanged);
    connect(this, &LandingComplexItem::altitudesAreRelativeChanged, this, &LandingComplexItem::_amslExitAltChanged);
    connect(this, &LandingComplexItem::altitudesAreRelativeChanged, this,
            &LandingComplexItem::_updateFlightPathSegmentsSignal);

    connect(this, &LandingComplexItem::amslEntryAltChanged, this, &LandingComplexItem::maxAMSLAltitudeChanged);
    connect(this, &LandingComplexItem::amslExitAltChanged, this, &LandingComplexItem::minAMSLAltitudeChanged);

    connect(this, &LandingComplexItem::landingCoordSetChanged, this, &LandingComplexItem::readyForSaveStateChanged);
    connect(this, &LandingComplexItem::wizardModeChanged, this, &LandingComplexItem::readyForSaveStateChanged);

    if (_missionController) {
        connect(_missionController, &MissionController::plannedHomePositionChanged, this,
                &LandingComplexItem::_updateFlightPathSegmentsSignal);
        // The name depends on the pattern's place among the mission's landings.
        connect(_missionController, &MissionController::_recalcFlightPathSegmentsSignal, this,
                &LandingComplexItem::patternNameChanged);
    }
}

void LandingComplexItem::_updateBoundingCube()
{
    if (!_landingCoordSet) {
        return;
    }
    QGeoCoordinate approach = _finalApproachCoordinate;
    approach.setAltitude(finalApproachAltitude()->rawValue().toDouble());
    QGeoCoordinate landing = _landingCoordinate;
    landing.setAltitude(landingAltitude()->rawValue().toDouble());
    QList<QGeoCoordinate> points{approach, _slopeStartCoordinate, landing};
    if (useLoiterToAlt()->rawValue().toBool()) {
        const double radius = loiterRadius()->rawValue().toDouble();
        for (const double azimuth : {0.0, 90.0, 180.0, 270.0}) {
            points.append(_finalApproachCoordinate.atDistanceAndAzimuth(radius, azimuth));
        }
    }
    points.removeIf([](const QGeoCoordinate &point) { return !point.isValid(); });
    _setBoundingCubeOf(points);
}

void LandingComplexItem::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void LandingComplexItem::_setDirty()
{
    setDirty(true);
}

void LandingComplexItem::setAltitudesAreRelative(bool altitudesAreRelative)
{
    if (_altitudesAreRelative != altitudesAreRelative) {
        _altitudesAreRelative = altitudesAreRelative;
        emit altitudesAreRelativeChanged(altitudesAreRelative);
    }
}

void LandingComplexItem::setSequenceNumber(int sequenceNumber)
{
    if (_sequenceNumber != sequenceNumber) {
        _sequenceNumber = sequenceNumber;
        emit sequenceNumberChanged(sequenceNumber);
        emit lastSequenceNumberChanged(lastSequenceNumber());
    }
}

int LandingComplexItem::lastSequenceNumber() const
{
    auto *self = const_cast<LandingComplexItem *>(this);
    return _sequenceNumber + 2 + (self->useDoChangeSpeed()->rawValue().toBool() ? 1 : 0)
           + (self->stopTakingPhotos()->rawValue().toBool() ? 2 : 0)
           + (self->stopTakingVideo()->rawValue().toBool() ? 1 : 0);
}

void LandingComplexItem::_signalLastSequenceNumberChanged()
{
    emit lastSequenceNumberChanged(lastSequenceNumber());
}

double LandingComplexItem::editableAlt() const
{
    return const_cast<LandingComplexItem *>(this)->finalApproachAltitude()->rawValue().toDouble();
}

double LandingComplexItem::amslEntryAlt() const
{
    const double homeAltitude =
        _missionController ? _missionController->plannedHomePosition().altitude() : qQNaN();
    return const_cast<LandingComplexItem *>(this)->finalApproachAltitude()->rawValue().toDouble()
           + (_altitudesAreRelative ? homeAltitude : 0.0);
}

double LandingComplexItem::amslExitAlt() const
{
    const double homeAltitude =
        _missionController ? _missionController->plannedHomePosition().altitude() : qQNaN();
    return const_cast<LandingComplexItem *>(this)->landingAltitude()->rawValue().toDouble()
           + (_altitudesAreRelative ? homeAltitude : 0.0);
}

void LandingComplexItem::applyNewAltitude(double newAltitude)
{
    finalApproachAltitude()->setRawValue(newAltitude);
}

VisualMissionItem::ReadyForSaveState LandingComplexItem::readyForSaveState() const
{
    return _landingCoordSet && !_wizardMode ? ReadyForSave : NotReadyForSaveData;
}

double LandingComplexItem::complexDistance() const
{
    return _finalApproachCoordinate.distanceTo(_slopeStartCoordinate)
           + _slopeStartCoordinate.distanceTo(_landingCoordinate);
}

double LandingComplexItem::greatestDistanceTo(const QGeoCoordinate &other) const
{
    return qMax(_finalApproachCoordinate.distanceTo(other), _landingCoordinate.distanceTo(other));
}

void LandingComplexItem::setFinalApproachCoordinate(const QGeoCoordinate &coordinate)
{
    if (_finalApproachCoordinate != coordinate) {
        _finalApproachCoordinate = coordinate;
        emit finalApproachCoordinateChanged(coordinate);
    }
}

void LandingComplexItem::setLandingCoordinate(const QGeoCoordinate &coordinate)
{
    if (_landingCoordinate == coordinate) {
        return;
    }
    _landingCoordinate = coordinate;
    if (_landingCoordSet) {
        emit landingCoordinateChanged(coordinate);
        return;
    }
    // The first landing point applies every fact set so far.
    _ignoreRecalcSignals = true;
    emit landingCoordinateChanged(coordinate);
    _landingCoordSet = true;
    _ignoreRecalcSignals = false;
    _recalcFromHeadingAndDistanceChange();
    emit landingCoordSetChanged(true);
}

void LandingComplexItem::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (!_landingCoordSet) {
        setLandingCoordinate(coordinate);
        return;
    }
    // Moving the whole pattern keeps its heading and distance.
    _ignoreRecalcSignals = true;
    setLandingCoordinate(coordinate);
    _ignoreRecalcSignals = false;
    _recalcFromHeadingAndDistanceChange();
}

void LandingComplexItem::_recalcFromHeadingAndDistanceChange()
{
    if (_ignoreRecalcSignals || !_landingCoordSet) {
        return;
    }
    const double heading = landingHeading()->rawValue().toDouble();
    const double distance = landingDistance()->rawValue().toDouble();
    const double radius = loiterRadius()->rawValue().toDouble();
    const bool clockwise = loiterClockwise()->rawValue().toBool();

    _slopeStartCoordinate = _landingCoordinate.atDistanceAndAzimuth(distance, heading + 180.0);
    if (useLoiterToAlt()->rawValue().toBool()) {
        _finalApproachCoordinate =
            _slopeStartCoordinate.atDistanceAndAzimuth(radius, heading - 180.0 + (clockwise ? -90.0 : 90.0));
    } else {
        _finalApproachCoordinate = _slopeStartCoordinate;
    }
    _finalApproachCoordinate.setAltitude(finalApproachAltitude()->rawValue().toDouble());

    _ignoreRecalcSignals = true;
    emit slopeStartCoordinateChanged(_slopeStartCoordinate);
    emit finalApproachCoordinateChanged(_finalApproachCoordinate);
    _calcGlideSlope();
    _ignoreRecalcSignals = false;
}

void LandingComplexItem::_recalcFromRadiusChange()
{
    if (_ignoreRecalcSignals || !_landingCoordSet) {
        return;
    }
    const double radius = loiterRadius()->rawValue().toDouble();
    const double distance = landingDistance()->rawValue().toDouble();
    const double landToApproach = _landingCoordinate.distanceTo(_finalApproachCoordinate);

    if (landToApproach < radius) {
        // The landing point lies inside the loiter circle: fly straight in from its centre.
        _slopeStartCoordinate = _finalApproachCoordinate;
        const double heading = _slopeStartCoordinate.azimuthTo(_landingCoordinate);
        _ignoreRecalcSignals = true;
        landingHeading()->setRawValue(heading);
        emit slopeStartCoordinateChanged(_slopeStartCoordinate);
        _ignoreRecalcSignals = false;
        return;
    }

    const double heading = landingHeading()->rawValue().toDouble();
    const double toCentre = std::sqrt(radius * radius + distance * distance);
    double angle = std::asin(radius / toCentre) * kLandingRadToDeg;
    if (loiterClockwise()->rawValue().toBool()) {
        angle = -angle;
    }
    _finalApproachCoordinate = _landingCoordinate.atDistanceAndAzimuth(toCentre, heading + 180.0 + angle);
    _finalApproachCoordinate.setAltitude(finalApproachAltitude()->rawValue().toDouble());
    _ignoreRecalcSignals = true;
    emit finalApproachCoordinateChanged(_finalApproachCoordinate);
    _ignoreRecalcSignals = false;
}

void LandingComplexItem::_recalcFromApproachModeChange()
{
    if (_ignoreRecalcSignals || !_landingCoordSet) {
        return;
    }
    if (useLoiterToAlt()->rawValue().toBool()) {
        const double heading = landingHeading()->rawValue().toDouble();
        const bool clockwise = loiterClockwise()->rawValue().toBool();
        _finalApproachCoordinate = _slopeStartCoordinate.atDistanceAndAzimuth(
            loiterRadius()->rawValue().toDouble(), heading - 180.0 + (clockwise ? -90.0 : 90.0));
    } else {
        _finalApproachCoordinate = _slopeStartCoordinate;
    }
    _finalApproachCoordinate.setAltitude(finalApproachAltitude()->rawValue().toDouble());

    _ignoreRecalcSignals = true;
    emit finalApproachCoordinateChanged(_finalApproachCoordinate);
    _calcGlideSlope();
    _ignoreRecalcSignals = false;
}

void LandingComplexItem::_recalcFromCoordinateChange()
{
    if (_ignoreRecalcSignals || !_landingCoordSet) {
        return;
    }
    double distance = 0.0;
    if (useLoiterToAlt()->rawValue().toBool()) {
        const double radius = loiterRadius()->rawValue().toDouble();
        const double landToApproach = _landingCoordinate.distanceTo(_finalApproachCoordinate);
        const double azimuth = _landingCoordinate.azimuthTo(_finalApproachCoordinate);
        if (landToApproach < radius) {
            _slopeStartCoordinate = _finalApproachCoordinate;
            distance = _landingCoordinate.distanceTo(_slopeStartCoordinate);
        } else {
            // The slope starts where the approach line touches the loiter circle.
            double angle = std::asin(radius / landToApproach) * kLandingRadToDeg;
            if (!loiterClockwise()->rawValue().toBool()) {
                angle = -angle;
            }
            distance = std::sqrt(landToApproach * landToApproach - radius * radius);
            _slopeStartCoordinate = _landingCoordinate.atDistanceAndAzimuth(distance, azimuth + angle);
        }
    } else {
        _slopeStartCoordinate = _finalApproachCoordinate;
        distance = _landingCoordinate.distanceTo(_slopeStartCoordinate);
    }
    const double heading = _slopeStartCoordinate.azimuthTo(_landingCoordinate);

    _ignoreRecalcSignals = true;
    landingHeading()->setRawValue(heading);
    landingDistance()->setRawValue(distance);
    emit slopeStartCoordinateChanged(_slopeStartCoordinate);
    _calcGlideSlope();
    _ignoreRecalcSignals = false;
}

void LandingComplexItem::_updateFinalApproachCoodinateAltitudeFromFact()
{
    _finalApproachCoordinate.setAltitude(finalApproachAltitude()->rawValue().toDouble());
    emit finalApproachCoordinateChanged(_finalApproachCoordinate);
}

void LandingComplexItem::_updateLandingCoodinateAltitudeFromFact()
{
    _landingCoordinate.setAltitude(landingAltitude()->rawValue().toDouble());
    emit landingCoordinateChanged(_landingCoordinate);
}

void LandingComplexItem::setLandingHeadingToTakeoffHeading()
{
    if (!_missionController) {
        return;
    }
    QmlObjectListModel *visualItems = _missionController->visualItems();
    TakeoffMissionItem *takeoff = nullptr;
    for (int i = 0; visualItems && i < visualItems->count() && !takeoff; ++i) {
        takeoff = visualItems->value<TakeoffMissionItem>(i);
    }
    if (!takeoff || !takeoff->specifiesCoordinate()) {
        return;
    }
    const QGeoCoordinate launch = takeoff->launchCoordinate();
    const QGeoCoordinate takeoffCoordinate = takeoff->coordinate();
    // An unplaced takeoff has no climb-out direction to copy.
    if (!launch.isValid() || !takeoffCoordinate.isValid()) {
        return;
    }
    landingHeading()->setRawValue(launch.azimuthTo(takeoffCoordinate));
}

QString LandingComplexItem::_patternName(const QString &displayName) const
{
    QmlObjectListModel *visualItems = _missionController ? _missionController->visualItems() : nullptr;
    for (int i = 0; visualItems && i < visualItems->count(); ++i) {
        if (auto *landing = visualItems->value<LandingComplexItem>(i)) {
            return landing == this ? displayName : tr("Alternate Landing");
        }
    }
    return tr("Alternate Landing");
}

bool LandingComplexItem::_managerIsArduPilot() const
{
    Vehicle *manager = _masterController ? _masterController->managerVehicle() : nullptr;
    return manager && manager->apmFirmware();
}

void LandingComplexItem::appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent)
{
    int seqNum = _sequenceNumber;
    const MAV_FRAME relFrame = _altitudesAreRelative ? MAV_FRAME_GLOBAL_RELATIVE_ALT : MAV_FRAME_GLOBAL;
    // Sent and read back at the precision of the mission protocol.
    const double approachAltitude = double(float(finalApproachAltitude()->rawValue().toDouble()));

    auto *landStart = new MissionItem(seqNum++, MAV_CMD_DO_LAND_START, MAV_FRAME_MISSION, 0, 0, 0, 0, 0, 0, 0,
                                      true /* autoContinue */, false /* isCurrentItem */, missionItemParent);
    MissionCommandUIInfo *uiInfo = MissionCommandTree::instance()->getUIInfo(
        _controllerVehicle, static_cast<ZVRMAVLink::VehicleClass_t>(_previousVTOLMode), MAV_CMD_DO_LAND_START);
    bool landStartCoordinate = uiInfo && uiInfo->specifiesCoordinate();
    if (_managerIsArduPilot()) {
        // Only this ArduPilot release reads the approach point from the land start.
        Vehicle *manager = _masterController->managerVehicle();
        landStartCoordinate = landStartCoordinate && manager->firmwareMajorVersion() == 4
                              && manager->firmwareMinorVersion() == 2 && manager->firmwarePatchVersion() == 0;
    }
    if (landStartCoordinate) {
        landStart->setFrame(relFrame);
        landStart->setParam5(_finalApproachCoordinate.latitude());
        landStart->setParam6(_finalApproachCoordinate.longitude());
        landStart->setParam7(approachAltitude);
    }
    items.append(landStart);

    if (useDoChangeSpeed()->rawValue().toBool()) {
        items.append(new MissionItem(seqNum++, MAV_CMD_DO_CHANGE_SPEED, MAV_FRAME_MISSION, 0,
                                     std::trunc(finalApproachSpeed()->rawValue().toDouble()), -1, 0, 0, 0, 0,
                                     true /* autoContinue */, false /* isCurrentItem */, missionItemParent));
    }
    if (stopTakingPhotos()->rawValue().toBool()) {
        CameraSection::appendStopTakingPhotos(items, seqNum, missionItemParent);
    }
    if (stopTakingVideo()->rawValue().toBool()) {
        CameraSection::appendStopTakingVideo(items, seqNum, missionItemParent);
    }

    if (useLoiterToAlt()->rawValue().toBool()) {
        const double radius = std::fabs(loiterRadius()->rawValue().toDouble())
                              * (loiterClockwise()->rawValue().toBool() ? 1.0 : -1.0);
        items.append(new MissionItem(seqNum++, MAV_CMD_NAV_LOITER_TO_ALT, relFrame, 1.0, radius, 0.0, 1.0,
                                     _finalApproachCoordinate.latitude(), _finalApproachCoordinate.longitude(),
                                     approachAltitude, true /* autoContinue */, false /* isCurrentItem */,
                                     missionItemParent));
    } else {
        items.append(new MissionItem(seqNum++, MAV_CMD_NAV_WAYPOINT, relFrame, 0, 0, 0, qQNaN(),
                                     _finalApproachCoordinate.latitude(), _finalApproachCoordinate.longitude(),
                                     approachAltitude, true /* autoContinue */, false /* isCurrentItem */,
                                     missionItemParent));
    }

    items.append(_createLandItem(seqNum, _altitudesAreRelative, _landingCoordinate.latitude(),
                                 _landingCoordinate.longitude(), landingAltitude()->rawValue().toDouble(),
                                 missionItemParent));
}

bool LandingComplexItem::_scanForItems(QmlObjectListModel *visualItems, bool flyView,
                                       PlanMasterController *masterController,
                                       const IsValidLandItemFunc &isValidLandItem, const CreateItemFunc &createItem)
{
    if (!visualItems || !isValidLandItem) {
        return false;
    }
    qCDebug(LandingComplexItemLog) << "VTOLLandingComplexItem::scanForItem count" << visualItems->count();

    if (visualItems->count() <= 2) {
        return false;
    }
    Vehicle *manager = masterController ? masterController->managerVehicle() : nullptr;
    const bool arduPilot = manager && manager->apmFirmware();

    bool found = false;
    int p = visualItems->count();
    while (p >= 1) {
        SimpleMissionItem *landSimple = landingSimpleItemAt(visualItems, p - 1);
        if (!landSimple || !isValidLandItem(landSimple->missionItem())) {
            --p;
            continue;
        }
        const MissionItem &land = landSimple->missionItem();
        const MAV_FRAME landFrame = land.frame();

        SimpleMissionItem *approachSimple = p > 1 ? landingSimpleItemAt(visualItems, p - 2) : nullptr;
        if (!approachSimple) {
            --p;
            continue;
        }
        const MissionItem &approach = approachSimple->missionItem();
        const MAV_CMD approachCommand = approach.command();
        bool approachMatches = false;
        if (approachCommand == MAV_CMD_NAV_LOITER_TO_ALT) {
            approachMatches = approach.frame() == landFrame
                              && (approach.param1() == 1 || (arduPilot && approach.param1() == 0))
                              && approach.param3() == 0 && approach.param4() == 1;
        } else if (approachCommand == MAV_CMD_NAV_WAYPOINT) {
            approachMatches = approach.frame() == landFrame && approach.param1() == 0 && approach.param2() == 0
                              && approach.param3() == 0 && (arduPilot || qIsNaN(approach.param4()))
                              && !qIsNaN(approach.param5()) && !qIsNaN(approach.param6());
        }
        if (!approachMatches) {
            --p;
            continue;
        }

        // A short list simply does not match: no look below the first item.
        const bool video = p - 3 >= 0 && CameraSection::scanStopTakingVideo(visualItems, p - 3, false);
        int n = video ? p - 3 : p - 2;
        const bool photos = n - 2 >= 0 && CameraSection::scanStopTakingPhotos(visualItems, n - 2, false);
        if (photos) {
            n -= 2;
        }
        const int i = n - 1;
        if (i < 0) {
            --p;
            continue;
        }

        bool useSpeed = false;
        double speed = 0.0;
        int landStartIndex = i;
        SimpleMissionItem *speedSimple = landingSimpleItemAt(visualItems, i);
        if (speedSimple) {
            const MissionItem &speedItem = speedSimple->missionItem();
            if (speedItem.command() == MAV_CMD_DO_CHANGE_SPEED && speedItem.param1() == 0 && speedItem.param2() >= -2
                && speedItem.param3() == -1 && speedItem.param4() == 0) {
                if (i == 0) {
                    --p;
                    continue;
                }
                useSpeed = true;
                speed = speedItem.param2();
                landStartIndex = i - 1;
            }
        }

        SimpleMissionItem *landStartSimple = landingSimpleItemAt(visualItems, landStartIndex);
        if (!landStartSimple) {
            --p;
            continue;
        }
        const MissionItem &landStart = landStartSimple->missionItem();
        // A land start that carries a coordinate is kept as a plain item.
        if (landStart.command() != MAV_CMD_DO_LAND_START || landStart.param1() != 0 || landStart.param2() != 0
            || landStart.param3() != 0 || landStart.param4() != 0 || landStart.param5() != 0
            || landStart.param6() != 0 || landStart.param7() != 0) {
            --p;
            continue;
        }

        // Read everything before the items go.
        const bool altRel = landFrame == MAV_FRAME_GLOBAL_RELATIVE_ALT;
        const QGeoCoordinate approachCoordinate(approach.param5(), approach.param6());
        const double approachAltitude = approach.param7();
        const double approachRadius = approach.param2();
        const double landLatitude = land.param5();
        const double landLongitude = land.param6();
        const double landAltitude = land.param7();

        // Made before anything is removed, so a failure leaves the plain items in place.
        LandingComplexItem *pattern = createItem ? createItem(masterController, flyView) : nullptr;
        if (!pattern) {
            --p;
            continue;
        }
        const int removeCount = 3 + (useSpeed ? 1 : 0) + (photos ? 2 : 0) + (video ? 1 : 0);

        pattern->setSequenceNumber(landStartSimple->sequenceNumber());
        pattern->_ignoreRecalcSignals = true;
        pattern->setAltitudesAreRelative(altRel);
        pattern->setFinalApproachCoordinate(approachCoordinate);
        pattern->finalApproachAltitude()->setRawValue(approachAltitude);
        pattern->useDoChangeSpeed()->setRawValue(useSpeed);
        pattern->useLoiterToAlt()->setRawValue(approachCommand == MAV_CMD_NAV_LOITER_TO_ALT);
        if (useSpeed) {
            pattern->finalApproachSpeed()->setRawValue(speed);
        }
        if (approachCommand == MAV_CMD_NAV_LOITER_TO_ALT) {
            pattern->loiterRadius()->setRawValue(std::fabs(approachRadius));
            pattern->loiterClockwise()->setRawValue(approachRadius > 0);
        }
        pattern->_landingCoordinate.setLatitude(landLatitude);
        pattern->_landingCoordinate.setLongitude(landLongitude);
        pattern->landingAltitude()->setRawValue(landAltitude);
        pattern->_landingCoordinate.setAltitude(landAltitude);
        pattern->stopTakingPhotos()->setRawValue(photos);
        pattern->stopTakingVideo()->setRawValue(video);

        pattern->_landingCoordSet = true;
        pattern->_ignoreRecalcSignals = false;
        pattern->_recalcFromCoordinateChange();
        emit pattern->landingCoordSetChanged(true);
        pattern->setDirty(false);

        // A pattern stands in for the items only when it gives them back as they were: a
        // file's values (a loiter's heading flag, a land's yaw) are never changed by reading.
        if (!regeneratesItems(pattern, visualItems, landStartIndex, removeCount, arduPilot)) {
            qCDebug(LandingComplexItemLog) << "Items at" << landStartIndex << "left plain: the pattern would change them";
            delete pattern;
            --p;
            continue;
        }
        for (int r = 0; r < removeCount; ++r) {
            if (QObject *removed = visualItems->removeAt(landStartIndex)) {
                removed->deleteLater();
            }
        }
        visualItems->insert(landStartIndex, pattern);
        found = true;
        p = landStartIndex;
    }
    return found;
}

QJsonObject LandingComplexItem::_save(int version, const char *jsonComplexItemTypeValue)
{
    QJsonObject saveObject;
    saveObject[QLatin1String(JsonParsing::jsonVersionKey)] = version;
    saveObject[QStringLiteral("type")] = QLatin1String(ComplexMissionItem::jsonComplexItemTypeValue);
    saveObject[QLatin1String(ComplexMissionItem::jsonComplexItemTypeKey)] = QLatin1String(jsonComplexItemTypeValue);

    QGeoCoordinate coordinate = _finalApproachCoordinate;
    coordinate.setAltitude(finalApproachAltitude()->rawValue().toDouble());
    QJsonValue jsonCoordinate;
    GeoJsonHelper::saveGeoCoordinate(coordinate, true /* writeAltitude */, jsonCoordinate);
    saveObject[QLatin1String(jsonFinalApproachCoordinateKey)] = jsonCoordinate;

    coordinate = _landingCoordinate;
    coordinate.setAltitude(landingAltitude()->rawValue().toDouble());
    GeoJsonHelper::saveGeoCoordinate(coordinate, true /* writeAltitude */, jsonCoordinate);
    saveObject[QLatin1String(jsonLandingCoordinateKey)] = jsonCoordinate;

    saveObject[QLatin1String(jsonUseDoChangeSpeedKey)] = useDoChangeSpeed()->rawValue().toBool();
    saveObject[QLatin1String(jsonFinalApproachSpeedKey)] = finalApproachSpeed()->rawValue().toDouble();
    saveObject[QLatin1String(jsonLoiterRadiusKey)] = loiterRadius()->rawValue().toDouble();
    saveObject[QLatin1String(jsonLoiterClockwiseKey)] = loiterClockwise()->rawValue().toBool();
    saveObject[QLatin1String(jsonUseLoiterToAltKey)] = useLoiterToAlt()->rawValue().toBool();
    saveObject[QLatin1String(jsonStopTakingPhotosKey)] = stopTakingPhotos()->rawValue().toBool();
    saveObject[QLatin1String(jsonStopTakingVideoKey)] = stopTakingVideo()->rawValue().toBool();
    saveObject[QLatin1String(jsonAltitudesAreRelativeKey)] = _altitudesAreRelative;

    return saveObject;
}

bool LandingComplexItem::_loadVersion(const QJsonObject &complexObject, int &version, QString &errorString)
{
    const QList<JsonParsing::KeyValidateInfo> versionKeyInfo = {
        {JsonParsing::jsonVersionKey, QJsonValue::Double, true},
    };
    if (!JsonParsing::validateKeys(complexObject, versionKeyInfo, errorString)) {
        return false;
    }
    version = complexObject.value(QLatin1String(JsonParsing::jsonVersionKey)).toInt();
    return true;
}

bool LandingComplexItem::_unsupportedVersion(const char *jsonComplexItemTypeValue, int version, QString &errorString)
{
    errorString =
        tr("%1 complex item version %2 not supported").arg(QLatin1String(jsonComplexItemTypeValue)).arg(version);
    _ignoreRecalcSignals = false;
    return false;
}

bool LandingComplexItem::_isLandItemOf(const MissionItem &missionItem, int landCommand)
{
    return missionItem.command() == landCommand
           && (missionItem.frame() == MAV_FRAME_GLOBAL_RELATIVE_ALT || missionItem.frame() == MAV_FRAME_GLOBAL)
           && missionItem.param1() == 0 && missionItem.param2() == 0 && missionItem.param3() == 0;
}

void LandingComplexItem::_rebuildApproachSegments(bool glide)
{
    const double entryAlt = amslEntryAlt();
    const double exitAlt = amslExitAlt();
    const FlightPathSegment::SegmentType lastLegType =
        glide ? FlightPathSegment::SegmentTypeLand : FlightPathSegment::SegmentTypeGeneric;
    const double lastLegEndAlt = glide ? exitAlt : entryAlt;

    _beginFlightPathSegmentsRebuild();
    if (useLoiterToAlt()->rawValue().toBool()) {
        _appendFlightPathSegment(FlightPathSegment::SegmentTypeGeneric, _finalApproachCoordinate, entryAlt,
                                 _slopeStartCoordinate, entryAlt);
        _appendFlightPathSegment(lastLegType, _slopeStartCoordinate, entryAlt, _landingCoordinate, lastLegEndAlt);
    } else {
        _appendFlightPathSegment(lastLegType, _finalApproachCoordinate, entryAlt, _landingCoordinate, lastLegEndAlt);
    }
    if (!glide) {
        _appendFlightPathSegment(FlightPathSegment::SegmentTypeLand, _landingCoordinate, entryAlt, _landingCoordinate,
                                 exitAlt);
    }
    _endFlightPathSegmentsRebuild();
}

bool LandingComplexItem::_load(const QJsonObject &complexObject, int sequenceNumber,
                               const QString &jsonComplexItemTypeValue, bool useDeprecatedRelAltKeys,
                               QString &errorString)
{
    const QList<JsonParsing::KeyValidateInfo> keyInfoList = {
        {JsonParsing::jsonVersionKey, QJsonValue::Double, true},
        {"type", QJsonValue::String, true},
        {ComplexMissionItem::jsonComplexItemTypeKey, QJsonValue::String, true},
        {jsonDeprecatedLandingCoordinateKey, QJsonValue::Array, false},
        {jsonFinalApproachCoordinateKey, QJsonValue::Array, false},
        {jsonUseDoChangeSpeedKey, QJsonValue::Bool, false},
        {jsonFinalApproachSpeedKey, QJsonValue::Double, false},
        {jsonLoiterRadiusKey, QJsonValue::Double, true},
        {jsonLoiterClockwiseKey, QJsonValue::Bool, true},
        {jsonLandingCoordinateKey, QJsonValue::Array, true},
        {jsonStopTakingPhotosKey, QJsonValue::Bool, false},
        {jsonStopTakingVideoKey, QJsonValue::Bool, false},
        {jsonUseLoiterToAltKey, QJsonValue::Bool, false},
    };
    if (!JsonParsing::validateKeys(complexObject, keyInfoList, errorString)) {
        return false;
    }
    if (!complexObject.contains(QLatin1String(jsonDeprecatedLandingCoordinateKey))
        && !complexObject.contains(QLatin1String(jsonFinalApproachCoordinateKey))) {
        // Fails with the checker's missing-key message.
        const QList<JsonParsing::KeyValidateInfo> approachKeyInfo = {
            {jsonFinalApproachCoordinateKey, QJsonValue::Array, true},
        };
        if (!JsonParsing::validateKeys(complexObject, approachKeyInfo, errorString)) {
            return false;
        }
    }

    const QString itemType = complexObject.value(QLatin1String("type")).toString();
    const QString complexType =
        complexObject.value(QLatin1String(ComplexMissionItem::jsonComplexItemTypeKey)).toString();
    if (itemType != QLatin1String(ComplexMissionItem::jsonComplexItemTypeValue)
        || complexType != jsonComplexItemTypeValue) {
        errorString = tr("%1 does not support loading this complex mission item type: %2:%3")
                          .arg(QCoreApplication::applicationName(), itemType, complexType);
        return false;
    }

    setSequenceNumber(sequenceNumber);
    _ignoreRecalcSignals = true;

    if (useDeprecatedRelAltKeys) {
        const QList<JsonParsing::KeyValidateInfo> relKeyInfo = {
            {jsonDeprecatedLoiterAltitudeRelativeKey, QJsonValue::Bool, true},
            {jsonDeprecatedLandingAltitudeRelativeKey, QJsonValue::Bool, true},
        };
        if (!JsonParsing::validateKeys(complexObject, relKeyInfo, errorString)) {
            _ignoreRecalcSignals = false;
            return false;
        }
        const bool loiterRelative =
            complexObject.value(QLatin1String(jsonDeprecatedLoiterAltitudeRelativeKey)).toBool();
        const bool landRelative =
            complexObject.value(QLatin1String(jsonDeprecatedLandingAltitudeRelativeKey)).toBool();
        if (loiterRelative == landRelative) {
            setAltitudesAreRelative(loiterRelative);
        } else {
            AppMessages::showAppMessage(
                tr("Fixed Wing Landing Pattern: "
                   "Setting the loiter and landing altitudes with different settings for altitude relative is no "
                   "longer supported. Both have been set to relative altitude. Be sure to adjust/check your plan "
                   "prior to flight."));
            setAltitudesAreRelative(true);
        }
    } else {
        const QList<JsonParsing::KeyValidateInfo> relKeyInfo = {
            {jsonAltitudesAreRelativeKey, QJsonValue::Bool, true},
        };
        if (!JsonParsing::validateKeys(complexObject, relKeyInfo, errorString)) {
            _ignoreRecalcSignals = false;
            return false;
        }
        setAltitudesAreRelative(complexObject.value(QLatin1String(jsonAltitudesAreRelativeKey)).toBool());
    }

    const char *approachKey = complexObject.contains(QLatin1String(jsonFinalApproachCoordinateKey))
                                  ? jsonFinalApproachCoordinateKey
                                  : jsonDeprecatedLandingCoordinateKey;
    QGeoCoordinate coordinate;
    if (!GeoJsonHelper::loadGeoCoordinate(complexObject.value(QLatin1String(approachKey)), true /* altitudeRequired */,
                                          coordinate, errorString)) {
        _ignoreRecalcSignals = false;
        return false;
    }
    // A null in the file would reach the vehicle as a NaN position or altitude.
    if (!landingCoordinateIsFinite(coordinate)) {
        errorString = tr("\"%1\" must hold a numeric latitude, longitude and altitude").arg(QLatin1String(approachKey));
        _ignoreRecalcSignals = false;
        return false;
    }
    _finalApproachCoordinate = coordinate;
    finalApproachAltitude()->setRawValue(coordinate.altitude());

    useDoChangeSpeed()->setRawValue(complexObject.value(QLatin1String(jsonUseDoChangeSpeedKey)).toBool(false));
    if (complexObject.contains(QLatin1String(jsonFinalApproachSpeedKey))) {
        finalApproachSpeed()->setRawValue(complexObject.value(QLatin1String(jsonFinalApproachSpeedKey)).toDouble());
    } else {
        finalApproachSpeed()->setRawValue(finalApproachSpeed()->rawDefaultValue());
    }

    if (!GeoJsonHelper::loadGeoCoordinate(complexObject.value(QLatin1String(jsonLandingCoordinateKey)),
                                          true /* altitudeRequired */, coordinate, errorString)) {
        _ignoreRecalcSignals = false;
        return false;
    }
    if (!landingCoordinateIsFinite(coordinate)) {
        errorString = tr("\"%1\" must hold a numeric latitude, longitude and altitude")
                          .arg(QLatin1String(jsonLandingCoordinateKey));
        _ignoreRecalcSignals = false;
        return false;
    }
    _landingCoordinate = coordinate;
    landingAltitude()->setRawValue(coordinate.altitude());

    loiterRadius()->setRawValue(complexObject.value(QLatin1String(jsonLoiterRadiusKey)).toDouble());
    loiterClockwise()->setRawValue(complexObject.value(QLatin1String(jsonLoiterClockwiseKey)).toBool());
    useLoiterToAlt()->setRawValue(complexObject.value(QLatin1String(jsonUseLoiterToAltKey)).toBool(true));
    stopTakingPhotos()->setRawValue(complexObject.value(QLatin1String(jsonStopTakingPhotosKey)).toBool(false));
    stopTakingVideo()->setRawValue(complexObject.value(QLatin1String(jsonStopTakingVideoKey)).toBool(false));

    _calcGlideSlope();
    const bool wasSet = _landingCoordSet;
    _landingCoordSet = true;
    _ignoreRecalcSignals = false;
    _recalcFromCoordinateChange();
    emit finalApproachCoordinateChanged(_finalApproachCoordinate);
    emit landingCoordinateChanged(_landingCoordinate);
    if (!wasSet) {
        emit landingCoordSetChanged(true);
    }
    setDirty(false);
    return true;
}

#include "moc_LandingComplexItem.cpp"
