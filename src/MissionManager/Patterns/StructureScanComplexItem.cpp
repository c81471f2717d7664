#include "StructureScanComplexItem.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "Fact.h"
#include "FactMetaData.h"
#include "JsonParsing.h"
#include "MissionController.h"
#include "MissionFlightStatusCalculator.h"
#include "MissionItem.h"
#include "SettingsFact.h"
#include "SettingsManager.h"
#include "ZVRGeoBoundingCube.h"
#include "ZVRGeo.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QMetaMethod>

#include <algorithm>
#include <climits>
#include <cmath>

ZVR_LOGGING_CATEGORY(StructureScanComplexItemLog, "Plan.StructureScanComplexItem")

namespace {
constexpr const char *kStructureScanScanBottomAltName = "ScanBottomAlt";
constexpr const char *kStructureScanStructureHeightName = "StructureHeight";
constexpr const char *kStructureScanLayersName = "Layers";
constexpr const char *kStructureScanGimbalPitchName = "GimbalPitch";
constexpr const char *kStructureScanStartFromTopName = "StartFromTop";
constexpr const char *kStructureScanEntranceAltName = "EntranceAltitude";
constexpr const char *kStructureScanCameraCalcKey = "CameraCalc";
constexpr const char *kStructureScanPolygonKey = "polygon";
constexpr const char *kStructureScanEntryVertexKey = "EntryVertex";

// Both NaN, or equal to twelve digits.
bool s_structureScanFuzzyEqual(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b || std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}
} // namespace

StructureScanComplexItem::StructureScanComplexItem(PlanMasterController *masterController, bool flyView,
                                                   const QString &kmlOrShpFile)
    : ComplexMissionItem(masterController, flyView)
    , _metaDataMap(FactMetaData::createMapFromJsonFile(QString::fromLatin1(metaDataFile), this))
    , _cameraCalc(masterController, QString::fromLatin1(settingsGroup))
{
    const QString group = QString::fromLatin1(settingsGroup);
    const auto make = [this, &group](const char *factName) {
        return new SettingsFact(group, _metaDataMap.value(QLatin1String(factName)), this);
    };
    _scanBottomAltFact = make(kStructureScanScanBottomAltName);
    _structureHeightFact = make(kStructureScanStructureHeightName);
    _layersFact = make(kStructureScanLayersName);
    _gimbalPitchFact = make(kStructureScanGimbalPitchName);
    _startFromTopFact = make(kStructureScanStartFromTopName);
    _entranceAltFact = make(kStructureScanEntranceAltName);

    _editorQml = QStringLiteral("qrc:/qml/Zelvaro/PlanView/StructureScanEditor.qml");

    _entranceAltFact->setRawValue(SettingsManager::instance()->appSettings()->defaultMissionItemAltitude()->rawValue());

    for (Fact *fact : {_entranceAltFact, _scanBottomAltFact, _layersFact, _gimbalPitchFact, _startFromTopFact}) {
        connect(fact, &Fact::valueChanged, this, &StructureScanComplexItem::_setDirty);
    }
    connect(_startFromTopFact, &Fact::valueChanged, this, &StructureScanComplexItem::_signalTopBottomAltChanged);
    connect(_layersFact, &Fact::valueChanged, this, &StructureScanComplexItem::_signalTopBottomAltChanged);

    connect(_structureHeightFact, &Fact::valueChanged, this, &StructureScanComplexItem::_recalcLayerInfo);
    connect(_scanBottomAltFact, &Fact::valueChanged, this, &StructureScanComplexItem::_recalcLayerInfo);
    connect(_cameraCalc.adjustedFootprintFrontal(), &Fact::valueChanged, this,
            &StructureScanComplexItem::_recalcLayerInfo);
    // The layer count may stay while the layers move.
    for (Fact *fact : {static_cast<Fact *>(_structureHeightFact), static_cast<Fact *>(_scanBottomAltFact),
                       _cameraCalc.adjustedFootprintFrontal()}) {
        connect(fact, &Fact::valueChanged, this, &StructureScanComplexItem::_signalTopBottomAltChanged);
    }

    connect(_entranceAltFact, &Fact::valueChanged, this, &StructureScanComplexItem::_updateCoordinateAltitudes);

    connect(&_structurePolygon, &ZVRMapPolygon::dirtyChanged, this, &StructureScanComplexItem::_polygonDirtyChanged);
    connect(&_structurePolygon, &ZVRMapPolygon::pathChanged, this, &StructureScanComplexItem::_rebuildFlightPolygon);
    connect(&_structurePolygon, &ZVRMapPolygon::isValidChanged, this, &VisualMissionItem::readyForSaveStateChanged);
    connect(&_structurePolygon, &ZVRMapPolygon::isValidChanged, this, &StructureScanComplexItem::_updateWizardMode);
    connect(&_structurePolygon, &ZVRMapPolygon::traceModeChanged, this, &StructureScanComplexItem::_updateWizardMode);
    connect(&_structurePolygon, &ZVRMapPolygon::countChanged, this,
            &StructureScanComplexItem::_updateLastSequenceNumber);
    connect(_layersFact, &Fact::valueChanged, this, &StructureScanComplexItem::_updateLastSequenceNumber);

    connect(&_flightPolygon, &ZVRMapPolygon::pathChanged, this, &StructureScanComplexItem::_flightPathChanged);
    connect(_cameraCalc.distanceToSurface(), &Fact::valueChanged, this,
            &StructureScanComplexItem::_rebuildFlightPolygon);

    connect(&_flightPolygon, &ZVRMapPolygon::pathChanged, this, &StructureScanComplexItem::_recalcCameraShots);
    connect(_cameraCalc.adjustedFootprintSide(), &Fact::valueChanged, this,
            &StructureScanComplexItem::_recalcCameraShots);
    connect(_layersFact, &Fact::valueChanged, this, &StructureScanComplexItem::_recalcCameraShots);
    // The interval is the shot spacing over the speed: it follows either.
    connect(_cameraCalc.adjustedFootprintSide(), &Fact::valueChanged, this,
            &StructureScanComplexItem::timeBetweenShotsChanged);

    connect(&_cameraCalc, &CameraCalc::isManualCameraChanged, this, &StructureScanComplexItem::_updateGimbalPitch);

    connect(_layersFact, &Fact::valueChanged, this, &StructureScanComplexItem::_recalcScanDistance);
    connect(&_flightPolygon, &ZVRMapPolygon::pathChanged, this, &StructureScanComplexItem::_recalcScanDistance);

    connect(this, &VisualMissionItem::wizardModeChanged, this, &VisualMissionItem::readyForSaveStateChanged);
    connect(this, &VisualMissionItem::coordinateChanged, this, &VisualMissionItem::entryCoordinateChanged);
    connect(this, &VisualMissionItem::coordinateChanged, this, &VisualMissionItem::exitCoordinateChanged);

    connect(_entranceAltFact, &Fact::valueChanged, this, &StructureScanComplexItem::_amslEntryAltChanged);
    connect(this, &VisualMissionItem::amslEntryAltChanged, this, &VisualMissionItem::amslExitAltChanged);

    for (auto signal : {&StructureScanComplexItem::topFlightAltChanged,
                        &StructureScanComplexItem::bottomFlightAltChanged}) {
        connect(this, signal, this, &ComplexMissionItem::minAMSLAltitudeChanged);
        connect(this, signal, this, &ComplexMissionItem::maxAMSLAltitudeChanged);
    }
    connect(_entranceAltFact, &Fact::valueChanged, this, &ComplexMissionItem::minAMSLAltitudeChanged);
    connect(_entranceAltFact, &Fact::valueChanged, this, &ComplexMissionItem::maxAMSLAltitudeChanged);

    connect(&_flightPolygon, &ZVRMapPolygon::pathChanged, this,
            &StructureScanComplexItem::_updateFlightPathSegmentsSignal);
    for (Fact *fact : {static_cast<Fact *>(_startFromTopFact), static_cast<Fact *>(_structureHeightFact),
                       static_cast<Fact *>(_scanBottomAltFact), _cameraCalc.adjustedFootprintFrontal(),
                       static_cast<Fact *>(_entranceAltFact), static_cast<Fact *>(_layersFact)}) {
        connect(fact, &Fact::valueChanged, this, &StructureScanComplexItem::_updateFlightPathSegmentsSignal);
    }
    if (_missionController) {
        connect(_missionController, &MissionController::plannedHomePositionChanged, this,
                &StructureScanComplexItem::_updateFlightPathSegmentsSignal);
    }

    // Rebuilding the segments starts terrain queries: once per burst of edits is enough.
    connect(this, &StructureScanComplexItem::_updateFlightPathSegmentsSignal, this,
            &StructureScanComplexItem::_updateFlightPathSegmentsDontCallDirectly, Qt::QueuedConnection);
    AppMessages::addCompressedSignal(QMetaMethod::fromSignal(&StructureScanComplexItem::_updateFlightPathSegmentsSignal));

    _recalcLayerInfo();

    if (!kmlOrShpFile.isEmpty()) {
        _structurePolygon.loadKMLOrSHPFile(kmlOrShpFile);
        _structurePolygon.setDirty(false);
    }
    setDirty(false);
}

Fact *StructureScanComplexItem::entranceAlt() const { return _entranceAltFact; }
Fact *StructureScanComplexItem::structureHeight() const { return _structureHeightFact; }
Fact *StructureScanComplexItem::scanBottomAlt() const { return _scanBottomAltFact; }
Fact *StructureScanComplexItem::layers() const { return _layersFact; }
Fact *StructureScanComplexItem::gimbalPitch() const { return _gimbalPitchFact; }
Fact *StructureScanComplexItem::startFromTop() const { return _startFromTopFact; }

// --- Layers and altitudes ---------------------------------------------------------------

int StructureScanComplexItem::layerCount(double structureHeight, double scanBottomAlt, double layerHeight)
{
    if (!(layerHeight > 0.0) || !std::isfinite(layerHeight) || !std::isfinite(structureHeight)
        || !std::isfinite(scanBottomAlt)) {
        return 1;
    }
    const double count = std::ceil(std::max(0.0, structureHeight - scanBottomAlt) / layerHeight);
    if (count > kMaxLayers) {
        return kMaxLayers;
    }
    return count < 2.0 ? 1 : int(count);
}

void StructureScanComplexItem::_recalcLayerInfo()
{
    const double height = _structureHeightFact->rawValue().toDouble();
    const double bottom = _scanBottomAltFact->rawValue().toDouble();
    const int count = layerCount(height, bottom, _layerHeight());
    if (count == kMaxLayers && std::ceil((height - bottom) / _layerHeight()) > kMaxLayers) {
        qCWarning(StructureScanComplexItemLog) << "layer count capped at" << kMaxLayers << "layer height:"
                                               << _layerHeight();
    }
    _layersFact->setRawValue(count);
}

double StructureScanComplexItem::_layerHeight() const
{
    return _cameraCalc.adjustedFootprintFrontal()->rawValue().toDouble();
}

int StructureScanComplexItem::_layerCountValue() const
{
    // The Fact takes any value a file gives it; the loops below must stay bounded.
    const qint64 layers = _layersFact->rawValue().toLongLong();
    return int(std::clamp<qint64>(layers, 1, kMaxLayers));
}

double StructureScanComplexItem::_layerAltitude(int layer) const
{
    const double h = _layerHeight();
    if (_startFromTopFact->rawValue().toBool()) {
        return _structureHeightFact->rawValue().toDouble() - h / 2.0 - layer * h;
    }
    return _scanBottomAltFact->rawValue().toDouble() + h / 2.0 + layer * h;
}

double StructureScanComplexItem::topFlightAlt() const
{
    return _startFromTopFact->rawValue().toBool() ? _layerAltitude(0) : _layerAltitude(_layerCountValue() - 1);
}

double StructureScanComplexItem::bottomFlightAlt() const
{
    return _startFromTopFact->rawValue().toBool() ? _layerAltitude(_layerCountValue() - 1) : _layerAltitude(0);
}

void StructureScanComplexItem::_signalTopBottomAltChanged()
{
    emit topFlightAltChanged();
    emit bottomFlightAltChanged();
}

double StructureScanComplexItem::_homeAltitude() const
{
    return _missionController ? _missionController->plannedHomePosition().altitude() : qQNaN();
}

double StructureScanComplexItem::editableAlt() const
{
    return _entranceAltFact->rawValue().toDouble();
}

double StructureScanComplexItem::amslEntryAlt() const
{
    return _entranceAltFact->rawValue().toDouble() + _homeAltitude();
}

double StructureScanComplexItem::minAMSLAltitude() const
{
    return std::min(bottomFlightAlt(), _entranceAltFact->rawValue().toDouble()) + _homeAltitude();
}

double StructureScanComplexItem::maxAMSLAltitude() const
{
    return std::max(topFlightAlt(), _entranceAltFact->rawValue().toDouble()) + _homeAltitude();
}

void StructureScanComplexItem::_updateCoordinateAltitudes()
{
    emit coordinateChanged(coordinate());
}

void StructureScanComplexItem::applyNewAltitude(double newAltitude)
{
    _entranceAltFact->setRawValue(newAltitude);
}

// --- Geometry -------------------------------------------------------------------------

QGeoCoordinate StructureScanComplexItem::coordinate() const
{
    if (_flightPolygon.count() == 0) {
        return QGeoCoordinate();
    }
    return _flightPolygon.vertexCoordinate(std::clamp(_entryVertex, 0, _flightPolygon.count() - 1));
}

void StructureScanComplexItem::rotateEntryPoint()
{
    ++_entryVertex;
    if (_entryVertex >= _flightPolygon.count()) {
        _entryVertex = 0;
    }
    // The entry vertex is saved: a rotation must not be lost on closing.
    _setDirty();
    emit coordinateChanged(coordinate());
}

void StructureScanComplexItem::_rebuildFlightPolygon()
{
    const int savedEntryVertex = _entryVertex;
    _entryVertex = 0;

    // The ring is built aside so the flight polygon changes once, and stays empty when the
    // outline has no offset (repeated or collinear vertices): flying the outline itself
    // would put the vehicle into the structure.
    QList<QGeoCoordinate> ring;
    if (_structurePolygon.count() >= 3) {
        ZVRMapPolygon scratch;
        scratch.setPath(_structurePolygon.coordinateList());
        if (scratch.tryOffset(_cameraCalc.distanceToSurface()->rawValue().toDouble())) {
            ring = scratch.coordinateList();
        } else {
            qCWarning(StructureScanComplexItemLog) << "the structure outline cannot be offset: no flight path";
        }
    }
    if (ring.isEmpty()) {
        if (_flightPolygon.count() != 0) {
            _flightPolygon.clear();
        } else {
            // Nothing changes in the polygon; the figures still follow the failed rebuild.
            _flightPathChanged();
            _recalcCameraShots();
            _recalcScanDistance();
        }
    } else {
        _flightPolygon.setPath(ring);
    }
    _updateLastSequenceNumber();
    emit readyForSaveStateChanged();

    if (savedEntryVertex < _flightPolygon.count()) {
        _entryVertex = savedEntryVertex;
    }
    emit coordinateChanged(coordinate());
}

void StructureScanComplexItem::_flightPathChanged()
{
    double north = -90.0;
    double south = 90.0;
    double east = -180.0;
    double west = 180.0;
    double bottom = 100000.0;
    double top = 0.0;
    for (const QGeoCoordinate &vertex : _flightPolygon.coordinateList()) {
        north = std::max(north, vertex.latitude());
        south = std::min(south, vertex.latitude());
        east = std::max(east, vertex.longitude());
        west = std::min(west, vertex.longitude());
        const double altitude = std::isnan(vertex.altitude()) ? 0.0 : vertex.altitude();
        bottom = std::min(bottom, altitude);
        top = std::max(top, altitude);
    }
    const QGeoCoordinate northWest(north, west, bottom);
    const QGeoCoordinate southEast(south, east, top);
    if (_boundingCube && (_boundingCube->pointNW != northWest || _boundingCube->pointSE != southEast)) {
        _boundingCube->pointNW = northWest;
        _boundingCube->pointSE = southEast;
        emit boundingCubeChanged();
    }

    emit coordinateChanged(coordinate());
    emit greatestDistanceToChanged();

    if (_isIncomplete) {
        _isIncomplete = false;
        emit isIncompleteChanged();
    }
}

double StructureScanComplexItem::_flightPerimeter() const
{
    const QList<QGeoCoordinate> ring = _flightPolygon.coordinateList();
    if (ring.count() < 3) {
        return 0.0;
    }
    double perimeter = 0.0;
    for (qsizetype i = 0; i < ring.count(); ++i) {
        perimeter += ring[i].distanceTo(ring[(i + 1) % ring.count()]);
    }
    return perimeter;
}

double StructureScanComplexItem::greatestDistanceTo(const QGeoCoordinate &other) const
{
    double greatest = 0.0;
    for (const QGeoCoordinate &vertex : _flightPolygon.coordinateList()) {
        greatest = std::max(greatest, vertex.distanceTo(other));
    }
    return greatest;
}

void StructureScanComplexItem::setCoordinate(const QGeoCoordinate &coordinate)
{
    const QGeoCoordinate current = this->coordinate();
    if (!coordinate.isValid() || !current.isValid() || _structurePolygon.count() <= 2) {
        return;
    }
    _structurePolygon.setPath(ZVRGeo::movedPath(_structurePolygon.coordinateList(), current, coordinate));
}

// --- Figures --------------------------------------------------------------------------

void StructureScanComplexItem::_recalcCameraShots()
{
    const double triggerDistance = _cameraCalc.adjustedFootprintSide()->rawValue().toDouble();
    const double perimeter = _flightPerimeter();
    qint64 shots = 0;
    if (triggerDistance > 0.0 && std::isfinite(triggerDistance) && perimeter > 0.0) {
        // Counted wide and clamped: a tiny trigger distance must not wrap the count.
        const double perLayer = std::min(std::trunc(perimeter / triggerDistance), double(INT_MAX));
        shots = std::min<qint64>(qint64(perLayer) * _layerCountValue(), INT_MAX);
    }
    if (_cameraShots != int(shots)) {
        _cameraShots = int(shots);
        emit cameraShotsChanged(_cameraShots);
    }
}

void StructureScanComplexItem::_recalcScanDistance()
{
    double scanDistance = 0.0;
    const double height = std::max(0.0, _structureHeightFact->rawValue().toDouble()
                                            - _scanBottomAltFact->rawValue().toDouble());
    if (_flightPolygon.count() >= 3) {
        scanDistance = _flightPerimeter() * _layerCountValue() + height;
    }
    qCDebug(StructureScanComplexItemLog).nospace()
        << "StructureScanComplexItem--_recalcScanDistance layers: " << _layerCountValue()
        << " structure height: " << height << " scanDistance: " << _scanDistance;
    if (!s_structureScanFuzzyEqual(_scanDistance, scanDistance)) {
        _scanDistance = scanDistance;
        emit complexDistanceChanged();
    }
}

double StructureScanComplexItem::timeBetweenShots() const
{
    return _vehicleSpeed == 0.0 ? 0.0 : _cameraCalc.adjustedFootprintSide()->rawValue().toDouble() / _vehicleSpeed;
}

void StructureScanComplexItem::setMissionFlightStatus(MissionFlightStatus_t &missionFlightStatus)
{
    ComplexMissionItem::setMissionFlightStatus(missionFlightStatus);
    if (!s_structureScanFuzzyEqual(_vehicleSpeed, missionFlightStatus.currentSpeed)) {
        _vehicleSpeed = missionFlightStatus.currentSpeed;
        emit timeBetweenShotsChanged();
    }
}

void StructureScanComplexItem::_updateGimbalPitch()
{
    if (!_cameraCalc.isManualCamera()) {
        _gimbalPitchFact->setRawValue(0.0);
    }
}

// --- State ----------------------------------------------------------------------------

void StructureScanComplexItem::_setDirty()
{
    if (!_dirty) {
        _dirty = true;
        emit dirtyChanged(true);
    }
}

void StructureScanComplexItem::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void StructureScanComplexItem::_polygonDirtyChanged(bool dirty)
{
    if (dirty) {
        _setDirty();
    }
}

void StructureScanComplexItem::_clearInternal()
{
    _setDirty();
    emit specifiesCoordinateChanged();
    emit lastSequenceNumberChanged(lastSequenceNumber());
}

void StructureScanComplexItem::_updateWizardMode()
{
    if (_structurePolygon.isValid() && !_structurePolygon.traceMode() && _wizardMode) {
        setWizardMode(false);
    }
}

void StructureScanComplexItem::setSequenceNumber(int sequenceNumber)
{
    if (_sequenceNumber != sequenceNumber) {
        _sequenceNumber = sequenceNumber;
        emit sequenceNumberChanged(sequenceNumber);
        emit lastSequenceNumberChanged(lastSequenceNumber());
    }
}

int StructureScanComplexItem::lastSequenceNumber() const
{
    // No flight ring, no items: the item then holds its own number only.
    if (_flightPolygon.count() < 3) {
        return _sequenceNumber;
    }
    return _sequenceNumber + _layerCountValue() * (_flightPolygon.count() + 3) + 3;
}

void StructureScanComplexItem::_updateLastSequenceNumber()
{
    emit lastSequenceNumberChanged(lastSequenceNumber());
}

VisualMissionItem::ReadyForSaveState StructureScanComplexItem::readyForSaveState() const
{
    if (_structurePolygon.count() < 3 || _flightPolygon.count() < 3 || _wizardMode) {
        return NotReadyForSaveData;
    }
    return ReadyForSave;
}

// --- Mission items --------------------------------------------------------------------

void StructureScanComplexItem::appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent)
{
    const int vertexCount = _flightPolygon.count();
    if (vertexCount < 3) {
        return;
    }
    int seqNum = _sequenceNumber;
    const QGeoCoordinate entry = coordinate();
    const double entranceAlt = _entranceAltFact->rawValue().toDouble();
    const double triggerDistance = _cameraCalc.adjustedFootprintSide()->rawValue().toDouble();
    const auto add = [&](MAV_CMD command, MAV_FRAME frame, double p1, double p2, double p3, double p4, double p5,
                         double p6, double p7) {
        items.append(new MissionItem(seqNum++, command, frame, p1, p2, p3, p4, p5, p6, p7, true, false,
                                     missionItemParent));
    };
    const auto waypoint = [&](const QGeoCoordinate &coord, double altitude) {
        add(MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, qQNaN(), coord.latitude(),
            coord.longitude(), altitude);
    };

    waypoint(entry, entranceAlt);
    add(MAV_CMD_DO_SET_ROI_WPNEXT_OFFSET, MAV_FRAME_MISSION, 0, 0, 0, 0, _gimbalPitchFact->rawValue().toDouble(), 0,
        90);
    const int layers = _layerCountValue();
    for (int layer = 0; layer < layers; ++layer) {
        const double altitude = _layerAltitude(layer);
        waypoint(_flightPolygon.vertexCoordinate(_entryVertex), altitude);
        add(MAV_CMD_DO_SET_CAM_TRIGG_DIST, MAV_FRAME_MISSION, triggerDistance, 0, 1, 0, 0, 0, 0);
        for (int i = 1; i <= vertexCount; ++i) {
            waypoint(_flightPolygon.vertexCoordinate((_entryVertex + i) % vertexCount), altitude);
        }
        add(MAV_CMD_DO_SET_CAM_TRIGG_DIST, MAV_FRAME_MISSION, 0, 0, 0, 0, 0, 0, 0);
    }
    add(MAV_CMD_DO_SET_ROI_NONE, MAV_FRAME_MISSION, 0, 0, 0, 0, 0, 0, 0);
    waypoint(entry, entranceAlt);
}

// --- Flight path segments -------------------------------------------------------------

void StructureScanComplexItem::_updateFlightPathSegmentsDontCallDirectly()
{
    if (_cTerrainCollisionSegments != 0) {
        _cTerrainCollisionSegments = 0;
        emit terrainCollisionChanged(false);
        _structurePolygon.setShowAltColor(false);
    }

    _beginFlightPathSegmentsRebuild();

    const QList<QGeoCoordinate> ring = _flightPolygon.coordinateList();
    if (ring.count() > 2) {
        const QGeoCoordinate entry = coordinate();
        const double home = _homeAltitude();
        const double entryAlt = _entranceAltFact->rawValue().toDouble() + home;
        const int layers = _layerCountValue();
        double previousAlt = entryAlt;
        for (int layer = 0; layer < layers; ++layer) {
            const double layerAlt = _layerAltitude(layer) + home;
            _appendFlightPathSegment(FlightPathSegment::SegmentTypeGeneric, entry, previousAlt, entry, layerAlt);
            for (qsizetype i = 0; i < ring.count(); ++i) {
                _appendFlightPathSegment(FlightPathSegment::SegmentTypeGeneric, ring[i], layerAlt,
                                         ring[(i + 1) % ring.count()], layerAlt);
            }
            previousAlt = layerAlt;
        }
        _appendFlightPathSegment(FlightPathSegment::SegmentTypeGeneric, entry, previousAlt, entry, entryAlt);
    }

    _endFlightPathSegmentsRebuild();
}

void StructureScanComplexItem::_segmentTerrainCollisionChanged(bool terrainCollision)
{
    ComplexMissionItem::_segmentTerrainCollisionChanged(terrainCollision);
    _structurePolygon.setShowAltColor(_cTerrainCollisionSegments != 0);
}

// --- Plan file ------------------------------------------------------------------------

void StructureScanComplexItem::save(QJsonArray &missionItems)
{
    QJsonObject saveObject;
    saveObject[QStringLiteral("version")] = jsonVersion;
    saveObject[QStringLiteral("type")] = QString::fromLatin1(ComplexMissionItem::jsonComplexItemTypeValue);
    saveObject[QLatin1String(ComplexMissionItem::jsonComplexItemTypeKey)] =
        QString::fromLatin1(jsonComplexItemTypeValue);
    saveObject[QLatin1String(kStructureScanEntranceAltName)] = _entranceAltFact->rawValue().toDouble();
    saveObject[QLatin1String(kStructureScanScanBottomAltName)] = _scanBottomAltFact->rawValue().toDouble();
    saveObject[QLatin1String(kStructureScanStructureHeightName)] = _structureHeightFact->rawValue().toDouble();
    saveObject[QLatin1String(kStructureScanLayersName)] = _layersFact->rawValue().toDouble();
    saveObject[QLatin1String(kStructureScanGimbalPitchName)] = _gimbalPitchFact->rawValue().toDouble();
    saveObject[QLatin1String(kStructureScanStartFromTopName)] = _startFromTopFact->rawValue().toBool();
    saveObject[QLatin1String(kStructureScanEntryVertexKey)] = _entryVertex;

    QJsonObject cameraCalcObject;
    _cameraCalc.save(cameraCalcObject);
    saveObject[QLatin1String(kStructureScanCameraCalcKey)] = cameraCalcObject;

    _structurePolygon.saveToJson(saveObject);
    missionItems.append(saveObject);
}

bool StructureScanComplexItem::load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString)
{
    const QList<JsonParsing::KeyValidateInfo> keyInfo = {
        {"version", QJsonValue::Double, true},
        {"type", QJsonValue::String, true},
        {ComplexMissionItem::jsonComplexItemTypeKey, QJsonValue::String, true},
        {kStructureScanPolygonKey, QJsonValue::Array, true},
        {kStructureScanScanBottomAltName, QJsonValue::Double, true},
        {kStructureScanStructureHeightName, QJsonValue::Double, true},
        {kStructureScanLayersName, QJsonValue::Double, true},
        {kStructureScanCameraCalcKey, QJsonValue::Object, true},
        {kStructureScanEntranceAltName, QJsonValue::Double, true},
        {kStructureScanGimbalPitchName, QJsonValue::Double, true},
        {kStructureScanStartFromTopName, QJsonValue::Bool, true},
        {kStructureScanEntryVertexKey, QJsonValue::Double, false},
    };
    if (!JsonParsing::validateKeys(complexObject, keyInfo, errorString)) {
        return false;
    }

    _structurePolygon.clear();

    const QString itemType = complexObject.value(QStringLiteral("type")).toString();
    const QString complexType = complexObject.value(QLatin1String(ComplexMissionItem::jsonComplexItemTypeKey)).toString();
    if (itemType != QLatin1String(ComplexMissionItem::jsonComplexItemTypeValue)
        || complexType != QLatin1String(jsonComplexItemTypeValue)) {
        errorString = tr("%1 does not support loading this complex mission item type: %2:%3")
                          .arg(QCoreApplication::applicationName(), itemType, complexType);
        return false;
    }

    const int version = complexObject.value(QStringLiteral("version")).toInt();
    if (version != jsonVersion) {
        errorString = tr("%1 version %2 not supported").arg(QStringLiteral("StructureScan")).arg(version);
        return false;
    }

    setSequenceNumber(sequenceNumber);

    if (!_cameraCalc.load(complexObject.value(QLatin1String(kStructureScanCameraCalcKey)).toObject(), false,
                          errorString, false)) {
        return false;
    }

    const auto number = [&complexObject](const char *key) { return complexObject.value(QLatin1String(key)).toDouble(); };
    _scanBottomAltFact->setRawValue(number(kStructureScanScanBottomAltName));
    // A file may hold any count: the loops that read it stay bounded.
    const double storedLayers = number(kStructureScanLayersName);
    _layersFact->setRawValue(std::isfinite(storedLayers) ? int(std::clamp(storedLayers, 1.0, double(kMaxLayers))) : 1);
    _structureHeightFact->setRawValue(number(kStructureScanStructureHeightName));
    _startFromTopFact->setRawValue(complexObject.value(QLatin1String(kStructureScanStartFromTopName)).toBool());
    _entranceAltFact->setRawValue(number(kStructureScanEntranceAltName));
    _gimbalPitchFact->setRawValue(number(kStructureScanGimbalPitchName));

    if (!_structurePolygon.loadFromJson(complexObject, true, errorString)) {
        _structurePolygon.clear();
        return false;
    }

    // Older files have no entry vertex: they start at the first one as before.
    const double entryVertex = complexObject.value(QLatin1String(kStructureScanEntryVertexKey)).toDouble(0.0);
    if (std::isfinite(entryVertex) && entryVertex >= 0.0 && entryVertex < _flightPolygon.count()) {
        _entryVertex = int(entryVertex);
        emit coordinateChanged(coordinate());
    }
    return true;
}

#include "moc_StructureScanComplexItem.cpp"
