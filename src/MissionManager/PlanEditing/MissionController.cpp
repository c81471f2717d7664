#include "MissionController.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "BrantelModCorePlugin.h"
#include "CameraSection.h"
#include "ComplexMissionItem.h"
#include "FlightPathSegment.h"
#include "KMLPlanDomDocument.h"
#include "MissionFlightPath.h"
#include "MissionItem.h"
#include "MissionItemInserter.h"
#include "MissionPlanFile.h"
#include "MissionSettingsItem.h"
#include "MissionTransform.h"
#include "MissionVehicleSync.h"
#include "PlanMasterController.h"
#include "PlanViewSettings.h"
#include "QmlObjectListModel.h"
#include "RallyPointController.h"
#include "SettingsManager.h"
#include "SimpleMissionItem.h"
#include "SpeedSection.h"
#include "TakeoffMissionItem.h"
#include "Vehicle.h"
#include "VehicleSupports.h"
#include "ZVRCorePlugin.h"
#include "ZVRFuzzyCompare.h"
#include "ZVRIntegerConversion.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"

#include <QtCore/QFile>
#include <QtCore/QMetaMethod>
#include <QtCore/QTextStream>
#include <QtQml/QQmlEngine>

#include <cmath>
#include <utility>

ZVR_LOGGING_CATEGORY(MissionControllerLog, "PlanManager.MissionController")

namespace {

QmlObjectListModel *s_missionControllerNewList(QObject *parent)
{
    auto *list = new QmlObjectListModel(parent);
    QQmlEngine::setObjectOwnership(list, QQmlEngine::CppOwnership);
    return list;
}

} // namespace

MissionController::MissionController(PlanMasterController *masterController, QObject *parent)
    : PlanElementController(masterController, parent)
    , _controllerVehicle(masterController->controllerVehicle())
    , _visualItems(s_missionControllerNewList(this))
    , _planViewSettings(SettingsManager::instance()->planViewSettings())
    , _flightPath(new MissionFlightPath(this, masterController->controllerVehicle()))
    , _vehicleSync(new MissionVehicleSync(this, masterController->controllerVehicle(),
                                          masterController->managerVehicle()))
    , _appSettings(SettingsManager::instance()->appSettings())
{
    _resetMissionFlightStatus();

    connect(&_planTree, &MissionPlanTree::groupIndexesChanged, this, &MissionController::treeGroupIndexesChanged);
    // The patterns offered are the plan's vehicle's, which takes another vehicle's types after it.
    connect(_controllerVehicle, &Vehicle::firmwareTypeChanged, this, &MissionController::complexMissionItemsChanged);
    connect(_controllerVehicle, &Vehicle::vehicleTypeChanged, this, &MissionController::complexMissionItemsChanged);
    connect(_vehicleSync, &MissionVehicleSync::progressPctChanged, this, &MissionController::progressPctChanged);
    connect(_vehicleSync, &MissionVehicleSync::currentMissionIndexChanged, this,
            &MissionController::currentMissionIndexChanged);
    connect(_vehicleSync, &MissionVehicleSync::newItemsFromVehicle, this, &MissionController::newItemsFromVehicle);
    connect(_vehicleSync, &MissionVehicleSync::newItemsFromVehicle, this, &PlanElementController::containsItemsChanged);

    _updateTimer.setSingleShot(true);
    connect(&_updateTimer, &QTimer::timeout, this, &MissionController::_updateTimeout);

    connect(_planViewSettings->takeoffItemNotRequired(), &Fact::rawValueChanged, this,
            &MissionController::_recalcPlanViewState);
    connect(_planViewSettings->allowMultipleLandingPatterns(), &Fact::rawValueChanged, this,
            &MissionController::multipleLandPatternsAllowedChanged);
    connect(masterController, &PlanMasterController::managerVehicleChanged, this,
            &MissionController::multipleLandPatternsAllowedChanged);
    connect(this, &MissionController::multipleLandPatternsAllowedChanged, this,
            &MissionController::_recalcPlanViewState);
    connect(this, &MissionController::homePositionSetChanged, this, &MissionController::_recalcPlanViewState);
    connect(this, &MissionController::missionPlannedDistanceChanged, this, &MissionController::recalcTerrainProfile);
    connect(this, &MissionController::_recalcMissionFlightStatusSignal, this,
            &MissionController::_recalcMissionFlightStatus, Qt::QueuedConnection);
    connect(this, &MissionController::_recalcFlightPathSegmentsSignal, this,
            &MissionController::_recalcFlightPathSegments, Qt::QueuedConnection);

    // A burst of item edits within one pass of the event loop recalculates once.
    AppMessages::addCompressedSignal(QMetaMethod::fromSignal(&MissionController::_recalcMissionFlightStatusSignal));
    AppMessages::addCompressedSignal(QMetaMethod::fromSignal(&MissionController::_recalcFlightPathSegmentsSignal));
    AppMessages::addCompressedSignal(QMetaMethod::fromSignal(&MissionController::recalcTerrainProfile));
}

MissionController::~MissionController() = default;

void MissionController::start(bool flyView)
{
    qCDebug(MissionControllerLog) << "start flyView" << flyView;
    _managerVehicleChanged(_masterController->managerVehicle());
    connect(_masterController, &PlanMasterController::managerVehicleChanged, this,
            &MissionController::_managerVehicleChanged, Qt::UniqueConnection);
    PlanElementController::start(flyView);
    _planTree.buildGroups();
    _addMissionSettings(_visualItems);
    _initAllVisualItems();
}

void MissionController::_managerVehicleChanged(Vehicle *managerVehicle)
{
    if (_vehicleSync->setManagerVehicle(managerVehicle)) {
        emit complexMissionItemsChanged();
        emit resumeMissionIndexChanged();
    }
}

QVariantList MissionController::complexMissionItems() const
{
    return BrantelModCorePlugin::instance()->complexMissionItemNames(_controllerVehicle);
}

// ---- The item list ----

MissionSettingsItem *MissionController::_addMissionSettings(QmlObjectListModel *visualItems)
{
    qCDebug(MissionControllerLog) << "_addMissionSettings";
    auto *settingsItem = new MissionSettingsItem(_masterController, _flyView);
    visualItems->insert(0, settingsItem);
    if (visualItems == _visualItems) {
        _settingsItem = settingsItem;
    }
    return settingsItem;
}

void MissionController::_setupNewVisualItems(QmlObjectListModel *newVisualItems)
{
    if (_visualItems) {
        _deinitAllVisualItems();
        QmlObjectListModel *oldItems = _visualItems;
        // Views may still hold the old items for a moment.
        QTimer::singleShot(1000, oldItems, [oldItems] {
            oldItems->clearAndDeleteContents();
            oldItems->deleteLater();
        });
    }
    _settingsItem = nullptr;
    if (_takeoffMissionItem) {
        _takeoffMissionItem = nullptr;
        emit takeoffMissionItemChanged();
    }
    if (_currentPlanViewItem) {
        _currentPlanViewItem = nullptr;
        _currentPlanViewVIIndex = -1;
    }

    if (newVisualItems) {
        _visualItems = newVisualItems;
        _visualItems->setParent(this);
        if (_visualItems->count() == 0) {
            _addMissionSettings(_visualItems);
        } else {
            _settingsItem = _visualItems->value<MissionSettingsItem>(0);
        }
    } else {
        _visualItems = s_missionControllerNewList(this);
        _addMissionSettings(_visualItems);
    }
}

void MissionController::_initAllVisualItems()
{
    if (!_settingsItem) {
        _settingsItem = _visualItems->value<MissionSettingsItem>(0);
        if (!_settingsItem) {
            qWarning() << "First item not MissionSettingsItem";
            return;
        }
    }

    _settingsItemConnections = {
        connect(_settingsItem, &VisualMissionItem::coordinateChanged, this,
                &MissionController::_recalcMissionFlightStatus),
        connect(_settingsItem, &VisualMissionItem::coordinateChanged, this,
                &MissionController::plannedHomePositionChanged),
        connect(_settingsItem, &VisualMissionItem::coordinateChanged, this,
                &MissionController::homePositionSetChanged),
    };

    TakeoffMissionItem *takeoff = nullptr;
    for (int i = 0; i < _visualItems->count(); ++i) {
        auto *item = _visualItems->value<VisualMissionItem>(i);
        _initVisualItem(item);
        if (auto *takeoffItem = qobject_cast<TakeoffMissionItem *>(item)) {
            takeoff = takeoffItem;
        }
    }
    if (_takeoffMissionItem != takeoff) {
        _takeoffMissionItem = takeoff;
        emit takeoffMissionItemChanged();
    }

    _recalcAllWithCoordinate(QGeoCoordinate());

    _listConnections = {
        connect(_visualItems, &QmlObjectListModel::dirtyChanged, this, &MissionController::_visualItemsDirtyChanged),
        connect(_visualItems, &QmlObjectListModel::countChanged, this, &PlanElementController::containsItemsChanged),
    };
    _planTree.follow(_visualItems, _rallyPoints());

    emit visualItemsReset();
    emit containsItemsChanged();
    emit plannedHomePositionChanged(plannedHomePosition());
    emit homePositionSetChanged();

    if (!_flyView) {
        setCurrentPlanViewSeqNum(0, true);
    }

    _visualItems->setDirty(false);
}

void MissionController::_deinitAllVisualItems()
{
    for (const QMetaObject::Connection &connection : std::as_const(_settingsItemConnections)) {
        disconnect(connection);
    }
    _settingsItemConnections.clear();
    for (int i = 0; i < _visualItems->count(); ++i) {
        _deinitVisualItem(_visualItems->value<VisualMissionItem>(i));
    }
    for (const QMetaObject::Connection &connection : std::as_const(_listConnections)) {
        disconnect(connection);
    }
    _listConnections.clear();
    _planTree.stopFollowing();
}

void MissionController::_initVisualItem(VisualMissionItem *item)
{
    _visualItems->setDirty(false);

    connect(item, &VisualMissionItem::specifiesCoordinateChanged, this,
            &MissionController::_recalcFlightPathSegmentsSignal, Qt::QueuedConnection);
    for (auto signal : {&VisualMissionItem::specifiedFlightSpeedChanged, &VisualMissionItem::specifiedGimbalYawChanged,
                        &VisualMissionItem::specifiedGimbalPitchChanged, &VisualMissionItem::specifiedVehicleYawChanged,
                        &VisualMissionItem::additionalTimeDelayChanged, &VisualMissionItem::currentVTOLModeChanged}) {
        connect(item, signal, this, &MissionController::_recalcMissionFlightStatusSignal, Qt::QueuedConnection);
    }
    connect(item, &VisualMissionItem::terrainAltitudeChanged, this,
            &MissionController::_recalcMissionFlightStatusSignal, Qt::QueuedConnection);
    connect(item, &VisualMissionItem::lastSequenceNumberChanged, this, [this] { _renumber(); });

    if (item->isSimpleItem()) {
        if (auto *simple = qobject_cast<SimpleMissionItem *>(item)) {
            connect(simple->missionItem().commandFact(), &Fact::valueChanged, this,
                    &MissionController::_itemCommandChanged);
        } else {
            qWarning() << "isSimpleItem == true, yet not SimpleMissionItem";
        }
    } else if (auto *complex = qobject_cast<ComplexMissionItem *>(item)) {
        for (auto signal : {&ComplexMissionItem::complexDistanceChanged, &ComplexMissionItem::greatestDistanceToChanged,
                            &ComplexMissionItem::minAMSLAltitudeChanged, &ComplexMissionItem::maxAMSLAltitudeChanged}) {
            connect(complex, signal, this, &MissionController::_recalcMissionFlightStatusSignal, Qt::QueuedConnection);
        }
        connect(complex, &ComplexMissionItem::isIncompleteChanged, this,
                &MissionController::_recalcFlightPathSegmentsSignal, Qt::QueuedConnection);
    } else {
        qWarning() << "ComplexMissionItem not found";
    }
}

void MissionController::_deinitVisualItem(VisualMissionItem *item)
{
    if (!item) {
        return;
    }
    item->disconnect(this);
    if (auto *simple = qobject_cast<SimpleMissionItem *>(item)) {
        simple->missionItem().commandFact()->disconnect(this);
    }
}

void MissionController::_renumber()
{
    if (_inRecalcSequence) {
        return;
    }
    _inRecalcSequence = true;
    int sequenceNumber = 0;
    for (int i = 0; i < _visualItems->count(); ++i) {
        auto *item = _visualItems->value<VisualMissionItem>(i);
        item->setSequenceNumber(sequenceNumber);
        sequenceNumber = item->lastSequenceNumber() + 1;
    }
    _inRecalcSequence = false;
}

int MissionController::_nextSequenceNumber()
{
    if (!_visualItems || _visualItems->count() == 0) {
        qWarning() << "Internal error: Empty visual item list";
        return 0;
    }
    return _visualItems->value<VisualMissionItem>(_visualItems->count() - 1)->lastSequenceNumber() + 1;
}

int MissionController::visualItemIndexForObject(QObject *object) const
{
    return _visualItems ? _visualItems->indexOf(object) : -1;
}

bool MissionController::containsItems() const
{
    return _visualItems && _visualItems->count() > 1;
}

bool MissionController::dirty() const
{
    return _visualItems && _visualItems->dirty();
}

void MissionController::setDirty(bool dirty)
{
    if (_visualItems) {
        _visualItems->setDirty(dirty);
    }
}

void MissionController::_visualItemsDirtyChanged(bool dirty)
{
    emit dirtyChanged(dirty);
}

// ---- Inserts ----

void MissionController::_stopFollowingOfflineSettings()
{
    // Once the plan has items, the offline vehicle no longer follows the offline settings.
    disconnect(_appSettings->offlineEditingFirmwareClass(), &Fact::rawValueChanged, _controllerVehicle,
               &Vehicle::_offlineFirmwareTypeSettingChanged);
    disconnect(_appSettings->offlineEditingVehicleClass(), &Fact::rawValueChanged, _controllerVehicle,
               &Vehicle::_offlineVehicleTypeSettingChanged);
}

void MissionController::_placeNewItem(VisualMissionItem *item, int visualItemIndex, const QGeoCoordinate &coordinate,
                                      bool makeCurrentItem)
{
    auto *takeoff = qobject_cast<TakeoffMissionItem *>(item);
    if (takeoff) {
        _takeoffMissionItem = takeoff;
    }
    _visualItems->insert(visualItemIndex == -1 ? _visualItems->count() : visualItemIndex, item);
    if (takeoff) {
        emit takeoffMissionItemChanged();
    } else if (qobject_cast<ComplexMissionItem *>(item)) {
        connect(item, &VisualMissionItem::boundingCubeChanged, this, &MissionController::_complexBoundingBoxChanged);
    }
    _recalcAllWithCoordinate(coordinate);
    if (makeCurrentItem) {
        setCurrentPlanViewSeqNum(item->sequenceNumber(), true);
    }
    _stopFollowingOfflineSettings();
}

VisualMissionItem *MissionController::insertSimpleMissionItem(QGeoCoordinate coordinate, int visualItemIndex,
                                                              bool makeCurrentItem)
{
    return MissionItemInserter(this).insertSimple(coordinate, MAV_CMD_NAV_WAYPOINT, visualItemIndex, makeCurrentItem);
}

VisualMissionItem *MissionController::insertTakeoffItem(QGeoCoordinate coordinate, int visualItemIndex,
                                                        bool makeCurrentItem)
{
    Q_UNUSED(coordinate);
    return MissionItemInserter(this).insertTakeoff(visualItemIndex, makeCurrentItem);
}

VisualMissionItem *MissionController::insertLandItem(QGeoCoordinate coordinate, int visualItemIndex,
                                                     bool makeCurrentItem)
{
    return MissionItemInserter(this).insertLand(coordinate, visualItemIndex, makeCurrentItem);
}

VisualMissionItem *MissionController::insertROIMissionItem(QGeoCoordinate coordinate, int visualItemIndex,
                                                           bool makeCurrentItem)
{
    return MissionItemInserter(this).insertROI(coordinate, visualItemIndex, makeCurrentItem);
}

VisualMissionItem *MissionController::insertCancelROIMissionItem(int visualItemIndex, bool makeCurrentItem)
{
    return MissionItemInserter(this).insertCancelROI(visualItemIndex, makeCurrentItem);
}

VisualMissionItem *MissionController::insertComplexMissionItem(QString itemName, QGeoCoordinate mapCenterCoordinate,
                                                               int visualItemIndex, bool makeCurrentItem)
{
    return MissionItemInserter(this).insertComplex(itemName, mapCenterCoordinate, visualItemIndex, makeCurrentItem);
}

VisualMissionItem *MissionController::insertComplexMissionItemFromKMLOrSHP(QString itemName, QString file,
                                                                           int visualItemIndex, bool makeCurrentItem)
{
    return MissionItemInserter(this).insertComplexFromFile(itemName, file, visualItemIndex, makeCurrentItem);
}

// ---- Removal ----

void MissionController::removeVisualItem(int viIndex)
{
    if (viIndex <= 0 || viIndex >= _visualItems->count()) {
        qWarning() << "MissionController::removeVisualItem called with bad index - count:index"
                   << _visualItems->count() << viIndex;
        return;
    }

    auto *item = _visualItems->value<VisualMissionItem>(viIndex);
    const bool removedMappingItem = MissionItemInserter::isRemovableMappingItem(item);

    _visualItems->removeAt(viIndex);
    if (item == _takeoffMissionItem) {
        _takeoffMissionItem = nullptr;
        emit takeoffMissionItemChanged();
    }
    if (item == _currentPlanViewItem) {
        _currentPlanViewItem = nullptr;
    }
    _deinitVisualItem(item);
    item->deleteLater();

    if (removedMappingItem) {
        MissionItemInserter(this).dropUnusedMappingCameraSettings();
    }

    _recalcAllWithCoordinate(QGeoCoordinate());

    const int currentIndex = qMin(viIndex, _visualItems->count() - 1);
    setCurrentPlanViewSeqNum(_visualItems->value<VisualMissionItem>(currentIndex)->sequenceNumber(), true);

    _visualItems->setDirty(true);

    if (_visualItems->count() == 1) {
        _controllerVehicle->trackFirmwareVehicleTypeChanges();
    }
}

void MissionController::removeAll()
{
    _setupNewVisualItems(nullptr);
    _initAllVisualItems();
    _visualItems->setDirty(true);
    _resetMissionFlightStatus();
    _controllerVehicle->trackFirmwareVehicleTypeChanges();
}

// ---- Planned home ----

QGeoCoordinate MissionController::plannedHomePosition() const
{
    return _settingsItem ? _settingsItem->coordinate() : _plannedHomePositionBeforeStart;
}

void MissionController::setPlannedHomePosition(const QGeoCoordinate &plannedHomePosition)
{
    if (_settingsItem) {
        setHomePosition(plannedHomePosition);
    } else if (_plannedHomePositionBeforeStart != plannedHomePosition) {
        _plannedHomePositionBeforeStart = plannedHomePosition;
        emit plannedHomePositionChanged(plannedHomePosition);
    }
}

bool MissionController::homePositionSet() const
{
    return _settingsItem && _settingsItem->coordinate().isValid();
}

void MissionController::setHomePosition(QGeoCoordinate coordinate)
{
    if (_settingsItem && _settingsItem->coordinate() != coordinate) {
        _settingsItem->setCoordinate(coordinate);
    }
}

void MissionController::_setPlannedHomePositionFromFirstCoordinate(const QGeoCoordinate &clickCoordinate)
{
    if (!_settingsItem || _settingsItem->coordinate().isValid()) {
        return;
    }
    QGeoCoordinate firstCoordinate;
    for (int i = 1; i < _visualItems->count(); ++i) {
        auto *item = _visualItems->value<VisualMissionItem>(i);
        if (item->specifiesCoordinate() && item->entryCoordinate().isValid()) {
            firstCoordinate = item->entryCoordinate();
            break;
        }
    }
    if (!firstCoordinate.isValid()) {
        firstCoordinate = clickCoordinate;
    }
    if (firstCoordinate.isValid()) {
        QGeoCoordinate home = firstCoordinate.atDistanceAndAzimuth(30, 0);
        home.setAltitude(0);
        _settingsItem->setCoordinate(home);
    }
}

// ---- Whole-mission transforms ----

void MissionController::repositionMission(QGeoCoordinate newHome, bool repositionTakeoffItems,
                                          bool repositionLandingItems)
{
    if (!newHome.isValid()) {
        qCWarning(MissionControllerLog) << "Cannot reposition mission to an invalid coordinate";
        return;
    }
    if (!homePositionSet()) {
        qCWarning(MissionControllerLog) << "Cannot reposition mission while home is invalid";
        return;
    }
    MissionTransform::reposition(_visualItems, _settingsItem->coordinate(), newHome, repositionTakeoffItems,
                                 repositionLandingItems);
}

void MissionController::offsetMission(double eastMeters, double northMeters, double upMeters, bool offsetTakeoffItems,
                                      bool offsetLandingItems)
{
    MissionTransform::offset(_visualItems, eastMeters, northMeters, upMeters, offsetTakeoffItems, offsetLandingItems);
}

void MissionController::rotateMission(double degreesCW, bool rotateTakeoffItems, bool rotateLandingItems)
{
    if (std::abs(degreesCW) <= MissionTransform::kEpsilon) {
        return;
    }
    if (!homePositionSet()) {
        qCWarning(MissionControllerLog) << "Cannot rotate mission while home is invalid";
        return;
    }
    MissionTransform::rotate(_visualItems, _settingsItem->coordinate(), degreesCW, rotateTakeoffItems,
                             rotateLandingItems);
}

void MissionController::applyDefaultMissionAltitude()
{
    const double altitude = _appSettings->defaultMissionItemAltitude()->rawValue().toDouble();
    for (int i = 1; i < _visualItems->count(); ++i) {
        _visualItems->value<VisualMissionItem>(i)->applyNewAltitude(altitude);
    }
}

// ---- Recalculation ----

void MissionController::_restartUpdateTimer()
{
    _updateTimer.start(_updateTimeoutMsecs);
}

void MissionController::_recalcAll()
{
    _recalcAllWithCoordinate(QGeoCoordinate());
}

void MissionController::_recalcAllWithCoordinate(const QGeoCoordinate &coordinate)
{
    if (!_flyView) {
        _setPlannedHomePositionFromFirstCoordinate(coordinate);
    }
    _renumber();
    _recalcChildItems();
    emit _recalcFlightPathSegmentsSignal();
    _restartUpdateTimer();
}

void MissionController::_itemCommandChanged()
{
    _recalcChildItems();
    emit _recalcFlightPathSegmentsSignal();
}

void MissionController::_complexBoundingBoxChanged()
{
    _restartUpdateTimer();
}

void MissionController::_recalcChildItems()
{
    auto *currentParent = _visualItems->value<VisualMissionItem>(0);
    if (!currentParent) {
        return;
    }
    currentParent->childItems()->clear();
    for (int i = 1; i < _visualItems->count(); ++i) {
        auto *item = _visualItems->value<VisualMissionItem>(i);
        item->setParentItem(nullptr);
        item->setHasCurrentChildItem(false);
        if (item->specifiesCoordinate()) {
            item->childItems()->clear();
            currentParent = item;
        } else if (item->isSimpleItem()) {
            item->setParentItem(currentParent);
            currentParent->childItems()->append(item);
            if (item->isCurrentItem()) {
                currentParent->setHasCurrentChildItem(true);
            }
        }
    }
}

void MissionController::_copyFlightStatus()
{
    _missionFlightStatus = _flightStatusCalculator.status;
}

void MissionController::_resetMissionFlightStatus()
{
    _flightStatusCalculator.reset(_controllerVehicle, _vehicleSync->managerVehicle(), vtolTakeoff());
    _copyFlightStatus();
    emit missionPlannedDistanceChanged(_missionFlightStatus.plannedDistance);
    emit missionTimeChanged();
    emit missionHoverDistanceChanged(_missionFlightStatus.hoverDistance);
    emit missionCruiseDistanceChanged(_missionFlightStatus.cruiseDistance);
    emit missionHoverTimeChanged();
    emit missionCruiseTimeChanged();
    emit missionMaxTelemetryChanged(_missionFlightStatus.maxTelemetry);
    emit batteryChangePointChanged(_missionFlightStatus.batteryChangePoint);
    emit batteriesRequiredChanged(_missionFlightStatus.batteriesRequired);
}

void MissionController::_recalcMissionFlightStatus()
{
    if (!_visualItems || _visualItems->count() == 0) {
        return;
    }
    qCDebug(MissionControllerLog) << "_recalcMissionFlightStatus";
    _flightStatusCalculator.recalc(_visualItems, _settingsItem, _controllerVehicle, _vehicleSync->managerVehicle(),
                                   _appSettings, _planViewSettings, vtolTakeoff());
    _copyFlightStatus();
    _minAMSLAltitude = _flightStatusCalculator.minAMSLAltitude;
    _maxAMSLAltitude = _flightStatusCalculator.maxAMSLAltitude;

    emit missionMaxTelemetryChanged(_missionFlightStatus.maxTelemetry);
    emit missionTotalDistanceChanged(_missionFlightStatus.totalDistance);
    emit missionPlannedDistanceChanged(_missionFlightStatus.plannedDistance);
    emit missionHoverDistanceChanged(_missionFlightStatus.hoverDistance);
    emit missionCruiseDistanceChanged(_missionFlightStatus.cruiseDistance);
    emit missionTimeChanged();
    emit missionHoverTimeChanged();
    emit missionCruiseTimeChanged();
    emit batteryChangePointChanged(_missionFlightStatus.batteryChangePoint);
    emit batteriesRequiredChanged(_missionFlightStatus.batteriesRequired);
    emit minAMSLAltitudeChanged(_minAMSLAltitude);
    emit maxAMSLAltitudeChanged(_maxAMSLAltitude);

    _restartUpdateTimer();
    emit recalcTerrainProfile();
}

bool MissionController::beginsROI(SimpleMissionItem *item)
{
    if (!item) {
        return false;
    }
    const int command = item->command();
    if (command == MAV_CMD_DO_SET_ROI_LOCATION || command == MAV_CMD_DO_SET_ROI_WPNEXT_OFFSET) {
        return true;
    }
    const double mode = item->missionItem().param1();
    return command == MAV_CMD_DO_SET_ROI && !qIsNaN(mode)
        && ZVRIntegerConversion::truncatedInt32(mode) == MAV_ROI_LOCATION;
}

bool MissionController::cancelsROI(SimpleMissionItem *item)
{
    if (!item) {
        return false;
    }
    const int command = item->command();
    if (command == MAV_CMD_DO_SET_ROI_NONE) {
        return true;
    }
    const double mode = item->missionItem().param1();
    return command == MAV_CMD_DO_SET_ROI && !qIsNaN(mode) && ZVRIntegerConversion::truncatedInt32(mode) == MAV_ROI_NONE;
}

FlightPathSegment *MissionController::flightPathSegment(VisualMissionItem *previous, VisualMissionItem *next) const
{
    return _flightPath->segment(previous, next);
}

QmlObjectListModel *MissionController::simpleFlightPathSegments() const
{
    return _flightPath->segments();
}

QmlObjectListModel *MissionController::directionArrows() const
{
    return _flightPath->directionArrows();
}

FlightPathSegment *MissionController::splitSegment() const
{
    return _flightPath->splitSegment();
}

bool MissionController::vtolTakeoff() const
{
    return _flightPath->vtolTakeoff();
}

void MissionController::_recalcFlightPathSegments()
{
    if (!_settingsItem) {
        return;
    }
    const bool splitChanged = _flightPath->rebuild(_visualItems, _settingsItem);
    emit _recalcMissionFlightStatusSignal();
    emit recalcTerrainProfile();
    if (splitChanged) {
        emit splitSegmentChanged();
    }
}

void MissionController::_updateTimeout()
{
    double north = 0.0;
    double south = 180.0;
    double east = 0.0;
    double west = 360.0;
    double minAlt = ZVRGeoBoundingCube::MaxAlt;
    double maxAlt = ZVRGeoBoundingCube::MinAlt;
    QGeoCoordinate takeoffCoordinate;
    QGeoCoordinate firstCoordinate;

    for (int i = 1; i < _visualItems->count(); ++i) {
        auto *item = _visualItems->value<VisualMissionItem>(i);
        if (auto *simple = qobject_cast<SimpleMissionItem *>(item)) {
            const int command = simple->command();
            if ((command != MAV_CMD_NAV_WAYPOINT && command != MAV_CMD_NAV_LAND && command != MAV_CMD_NAV_TAKEOFF)
                || !simple->coordinate().isValid()) {
                continue;
            }
            const QVariant rawAltitude = simple->altitude()->rawValue();
            double altitude = rawAltitude.isNull() ? 0.0 : rawAltitude.toDouble();
            if (qIsNaN(altitude)) {
                altitude = 0.0;
            }
            if (command == MAV_CMD_NAV_TAKEOFF) {
                takeoffCoordinate = simple->coordinate();
                takeoffCoordinate.setAltitude(altitude);
                minAlt = maxAlt = altitude;
            } else if (!firstCoordinate.isValid()) {
                firstCoordinate = simple->coordinate();
            }
            const QGeoCoordinate coordinate = simple->coordinate();
            north = qMax(north, coordinate.latitude() + 90.0);
            south = qMin(south, coordinate.latitude() + 90.0);
            east = qMax(east, coordinate.longitude() + 180.0);
            west = qMin(west, coordinate.longitude() + 180.0);
            minAlt = qMin(minAlt, altitude);
            maxAlt = qMax(maxAlt, altitude);
        } else if (auto *complex = qobject_cast<ComplexMissionItem *>(item)) {
            ZVRGeoBoundingCube *cube = complex->boundingCube();
            if (!cube || !cube->isValid()) {
                continue;
            }
            if (!firstCoordinate.isValid() && complex->entryCoordinate().isValid()) {
                firstCoordinate = complex->entryCoordinate();
            }
            north = qMax(north, cube->pointNW.latitude() + 90.0);
            south = qMin(south, cube->pointSE.latitude() + 90.0);
            west = qMin(west, cube->pointNW.longitude() + 180.0);
            east = qMax(east, cube->pointSE.longitude() + 180.0);
            minAlt = qMin(minAlt, cube->pointNW.altitude());
            maxAlt = qMax(maxAlt, cube->pointSE.altitude());
        }
    }

    if (!takeoffCoordinate.isValid()) {
        takeoffCoordinate = firstCoordinate.isValid() ? firstCoordinate : plannedHomePosition();
    }

    const QGeoCoordinate pointNW(north - 90.0, west - 180.0, minAlt);
    const QGeoCoordinate pointSE(south - 90.0, east - 180.0, maxAlt);
    if (pointNW != _travelBoundingCube.pointNW || pointSE != _travelBoundingCube.pointSE
        || takeoffCoordinate != _takeoffCoordinate) {
        _travelBoundingCube.pointNW = pointNW;
        _travelBoundingCube.pointSE = pointSE;
        _takeoffCoordinate = takeoffCoordinate;
        qCDebug(MissionControllerLog) << "Bounding cube:" << pointNW << pointSE;
        emit missionBoundingCubeChanged();
    }
}

// ---- Plan-view state ----

void MissionController::_recalcPlanViewState()
{
    setCurrentPlanViewSeqNum(_currentPlanViewSeqNum, true);
}

void MissionController::setCurrentPlanViewSeqNum(int sequenceNumber, bool force)
{
    if (!_visualItems || (!force && sequenceNumber == _currentPlanViewSeqNum)) {
        return;
    }
    qCDebug(MissionControllerLog) << "setCurrentPlanViewSeqNum";

    _flightPath->setSplitSegment(nullptr);
    _currentPlanViewItem = nullptr;
    _currentPlanViewSeqNum = -1;
    _currentPlanViewVIIndex = -1;
    _isInsertTakeoffValid = true;
    _isInsertLandValid = true;
    _isInsertROIValid = false;
    _isROIActive = false;
    _flyThroughCommandsAllowed = true;
    _isROIBeginCurrentItem = false;
    _previousCoordinate = QGeoCoordinate();

    bool othersAllowed = true;
    if (_controllerVehicle->supports()->takeoffMissionCommand() && _visualItems->count() == 1) {
        othersAllowed = _planViewSettings->takeoffItemNotRequired()->rawValue().toBool();
    }

    bool landFound = false;
    int landSequence = -1;
    int takeoffSequence = -1;
    int lastFlyThroughSequence = -1;
    const int s = sequenceNumber;

    for (int i = 0; i < _visualItems->count(); ++i) {
        auto *item = _visualItems->value<VisualMissionItem>(i);
        auto *simple = qobject_cast<SimpleMissionItem *>(item);
        const int n = item->sequenceNumber();
        const bool coordinateItem = item->specifiesCoordinate() && !item->isStandaloneCoordinate();

        if (s != 0 && n <= s && coordinateItem) {
            _isInsertTakeoffValid = false;
        }
        if (qobject_cast<TakeoffMissionItem *>(item)) {
            _isInsertTakeoffValid = false;
            takeoffSequence = n;
        }
        if (!landFound) {
            const int command = simple ? simple->command() : -1;
            if (command == MAV_CMD_NAV_RETURN_TO_LAUNCH || command == MAV_CMD_NAV_LAND
                || command == MAV_CMD_NAV_VTOL_LAND || command == MAV_CMD_DO_LAND_START
                || item->countsAsPlanLanding()) {
                landFound = true;
                landSequence = n;
            }
        }
        if (simple) {
            if (n < s && coordinateItem) {
                _previousCoordinate = simple->coordinate();
            }
            if (n <= s) {
                if (_isROIActive) {
                    if (cancelsROI(simple)) {
                        _isROIActive = false;
                    }
                } else if (beginsROI(simple)) {
                    _isROIActive = true;
                }
            }
            if (n == s && beginsROI(simple)) {
                _isROIBeginCurrentItem = true;
            }
        }
        if (i > 0 && (!simple || coordinateItem)) {
            lastFlyThroughSequence = n;
        }

        if (n == s) {
            item->setIsCurrentItem(true);
            item->setHasCurrentChildItem(false);
            _currentPlanViewItem = item;
            _currentPlanViewSeqNum = s;
            _currentPlanViewVIIndex = i;
            if (item->specifiesCoordinate()) {
                if (!item->isStandaloneCoordinate() && i >= 2) {
                    for (int j = i - 1; j > 0; --j) {
                        auto *previous = _visualItems->value<VisualMissionItem>(j);
                        if (previous->specifiesCoordinate() && !previous->isStandaloneCoordinate()) {
                            _flightPath->splitLegInto(previous, item);
                            break;
                        }
                    }
                }
            } else if (VisualMissionItem *parent = item->parentItem()) {
                parent->setHasCurrentChildItem(true);
            }
        } else {
            item->setIsCurrentItem(false);
            item->setHasCurrentChildItem(false);
        }
    }

    // The last reason found is the one to tell: each later check is the more basic one.
    _insertLandInvalidReason.clear();
    if (lastFlyThroughSequence != -1 && s < lastFlyThroughSequence) {
        _isInsertLandValid = false;
        _insertLandInvalidReason = tr("A landing goes after the last waypoint: select the mission's last item.");
    }
    if (takeoffSequence != -1 && s < takeoffSequence) {
        _isInsertLandValid = false;
        _flyThroughCommandsAllowed = false;
        _insertLandInvalidReason = tr("A landing cannot come before the takeoff.");
    }
    if (landFound) {
        if (!multipleLandPatternsAllowed()) {
            _isInsertLandValid = false;
            _insertLandInvalidReason = tr("The mission already has a landing.");
            if (s >= landSequence) {
                _flyThroughCommandsAllowed = false;
            }
        }
        setHasLandItem(true);
    } else {
        setHasLandItem(false);
    }
    if (!othersAllowed) {
        _isInsertLandValid = false;
        _flyThroughCommandsAllowed = false;
        _insertLandInvalidReason = tr("The mission starts with a takeoff: add it first.");
    }
    const bool homeValid = homePositionSet();
    if (!homeValid) {
        _isInsertTakeoffValid = false;
        _isInsertLandValid = false;
        _flyThroughCommandsAllowed = false;
        _insertLandInvalidReason = tr("Click in the map to set the planned home position first.");
    }
    _isInsertROIValid = homeValid && othersAllowed;

    emit planViewStateChanged();
    emit splitSegmentChanged();
}

// ---- Plain properties ----

void MissionController::setPreviousCoordinate(const QGeoCoordinate &coordinate)
{
    if (_previousCoordinate != coordinate) {
        _previousCoordinate = coordinate;
        emit planViewStateChanged();
    }
}

void MissionController::setSplitSegment(FlightPathSegment *segment)
{
    if (_flightPath->setSplitSegment(segment)) {
        emit splitSegmentChanged();
    }
}

void MissionController::_setFlag(bool &member, bool value, void (MissionController::*notify)())
{
    if (member != value) {
        member = value;
        emit(this->*notify)();
    }
}

void MissionController::setIsInsertTakeoffValid(bool valid)
{
    _setFlag(_isInsertTakeoffValid, valid, &MissionController::planViewStateChanged);
}

void MissionController::setIsInsertLandValid(bool valid)
{
    _setFlag(_isInsertLandValid, valid, &MissionController::planViewStateChanged);
}

void MissionController::setIsInsertROIValid(bool valid)
{
    _setFlag(_isInsertROIValid, valid, &MissionController::planViewStateChanged);
}

void MissionController::setIsROIActive(bool active)
{
    _setFlag(_isROIActive, active, &MissionController::planViewStateChanged);
}

void MissionController::setIsROIBeginCurrentItem(bool begin)
{
    _setFlag(_isROIBeginCurrentItem, begin, &MissionController::planViewStateChanged);
}

void MissionController::setFlyThroughCommandsAllowed(bool allowed)
{
    _setFlag(_flyThroughCommandsAllowed, allowed, &MissionController::planViewStateChanged);
}

void MissionController::setHasLandItem(bool hasLandItem)
{
    _setFlag(_hasLandItem, hasLandItem, &MissionController::hasLandItemChanged);
}

void MissionController::setMinAMSLAltitude(double altitude)
{
    if (!ZVR::fuzzyCompare(_minAMSLAltitude, altitude)) {
        _minAMSLAltitude = altitude;
        emit minAMSLAltitudeChanged(altitude);
    }
}

void MissionController::setMaxAMSLAltitude(double altitude)
{
    if (!ZVR::fuzzyCompare(_maxAMSLAltitude, altitude)) {
        _maxAMSLAltitude = altitude;
        emit maxAMSLAltitudeChanged(altitude);
    }
}

void MissionController::setAMSLAltitudeRange(double minAMSLAltitude, double maxAMSLAltitude)
{
    setMinAMSLAltitude(minAMSLAltitude);
    setMaxAMSLAltitude(maxAMSLAltitude);
}

void MissionController::setMissionTotalDistance(double missionTotalDistance)
{
    if (!ZVR::fuzzyCompare(_missionFlightStatus.totalDistance, missionTotalDistance)) {
        _missionFlightStatus.totalDistance = missionTotalDistance;
        emit missionTotalDistanceChanged(missionTotalDistance);
    }
}

bool MissionController::multipleLandPatternsAllowed() const
{
    const Vehicle *vehicle = _masterController ? _masterController->managerVehicle() : nullptr;
    return _planViewSettings->allowMultipleLandingPatterns()->rawValue().toBool()
        && !(vehicle && vehicle->px4Firmware());
}

PlanAltitude::AltitudeFrame MissionController::globalAltitudeFrameDefault() const
{
    return _globalAltitudeFrame == PlanAltitude::AltitudeFrameMixed ? PlanAltitude::AltitudeFrameRelative
                                                                          : _globalAltitudeFrame;
}

void MissionController::setGlobalAltitudeFrame(PlanAltitude::AltitudeFrame altitudeFrame)
{
    if (_globalAltitudeFrame != altitudeFrame) {
        _globalAltitudeFrame = altitudeFrame;
        emit globalAltitudeFrameChanged();
    }
}

// ---- Plan files ----

void MissionController::save(QJsonObject &json)
{
    MissionPlanFile(this).save(json);
}

void MissionController::_finishFileLoad(QmlObjectListModel *visualItems)
{
    _setupNewVisualItems(visualItems);
    _scanForAdditionalSettings(_visualItems, _masterController);
    _initAllVisualItems();
    if (_visualItems->count() == 1) {
        _controllerVehicle->trackFirmwareVehicleTypeChanges();
    } else {
        _stopFollowingOfflineSettings();
    }
    emit containsItemsChanged();
}

bool MissionController::load(const QJsonObject &json, QString &errorString)
{
    QString reason;
    auto *visualItems = s_missionControllerNewList(this);
    if (!MissionPlanFile(this).loadJson(json, visualItems, reason)) {
        visualItems->clearAndDeleteContents();
        delete visualItems;
        errorString = tr("Mission: %1").arg(reason);
        return false;
    }
    _finishFileLoad(visualItems);
    return true;
}

bool MissionController::loadTextFile(QFile &file, QString &errorString)
{
    setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameMixed);

    QString reason;
    auto *visualItems = s_missionControllerNewList(this);
    if (!MissionPlanFile(this).loadText(file, visualItems, reason)) {
        visualItems->clearAndDeleteContents();
        delete visualItems;
        errorString = tr("Mission: %1").arg(reason);
        return false;
    }
    _finishFileLoad(visualItems);
    return true;
}

void MissionController::addMissionToKML(KMLPlanDomDocument &kmlDoc)
{
    auto *deleteParent = new QObject();
    QList<MissionItem *> missionItems;
    _convertToMissionItems(_visualItems, missionItems, deleteParent);
    kmlDoc.addMission(_controllerVehicle, _visualItems, missionItems);
    deleteParent->deleteLater();
}

// ---- Vehicle synchronisation ----

bool MissionController::syncInProgress() const
{
    return _vehicleSync->syncInProgress();
}

double MissionController::progressPct() const
{
    return _vehicleSync->progressPct();
}

void MissionController::_convertToMissionItems(QmlObjectListModel *visualItems, QList<MissionItem *> &missionItems,
                                               QObject *missionItemParent)
{
    if (!visualItems || visualItems->count() == 0) {
        return;
    }
    for (int i = 0; i < visualItems->count(); ++i) {
        auto *item = visualItems->value<VisualMissionItem>(i);
        if (!item) {
            continue;
        }
        item->appendMissionItems(missionItems, missionItemParent);
        qCDebug(MissionControllerLog) << "_convertToMissionItems seqNum:lastSeqNum:command" << item->sequenceNumber()
                                      << item->lastSequenceNumber() << item->commandName();
    }
}

void MissionController::sendToVehicle()
{
    if (_vehicleSync->sendToVehicle()) {
        setDirty(false);
    }
}

MissionController::SendToVehiclePreCheckState MissionController::sendToVehiclePreCheck()
{
    Vehicle *manager = _masterController->managerVehicle();
    if (!manager || manager->isOfflineEditingVehicle()) {
        return SendToVehiclePreCheckStateNoActiveVehicle;
    }
    if (manager->armed() && manager->flightMode() == manager->missionFlightMode()) {
        return SendToVehiclePreCheckStateActiveMission;
    }
    if (_controllerVehicle->firmwareType() != manager->firmwareType()
        || ZVRMAVLink::vehicleClassFromMavType(_controllerVehicle->vehicleType())
            != ZVRMAVLink::vehicleClassFromMavType(manager->vehicleType())) {
        return SendToVehiclePreCheckStateFirwmareVehicleMismatch;
    }
    return SendToVehiclePreCheckStateOk;
}

void MissionController::loadFromVehicle()
{
    _vehicleSync->loadFromVehicle();
}

void MissionController::removeAllFromVehicle()
{
    _vehicleSync->removeAllFromVehicle();
}

bool MissionController::showPlanFromManagerVehicle()
{
    return _vehicleSync->showPlanFromManagerVehicle();
}

void MissionController::_scanForAdditionalSettings(QmlObjectListModel *visualItems,
                                                   PlanMasterController *masterController)
{
    const bool flyView = masterController->flyView();

    // Landing patterns first: the section scans would otherwise take their camera and speed items.
    // Every kind is looked for: a VTOL's plan may land both ways, and each landing comes back
    // as the pattern it was sent as.
    if (const ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance()) {
        for (const ZVRCorePlugin::LoadedItemsScanner &scanner : corePlugin->planPatterns().loadedItemsScanners) {
            scanner(visualItems, flyView, masterController);
        }
    }

    for (int scanIndex = 0; scanIndex < visualItems->count(); ++scanIndex) {
        auto *visualItem = visualItems->value<VisualMissionItem>(scanIndex);
        qCDebug(MissionControllerLog) << "MissionController::_scanForAdditionalSettings count:scanIndex"
                                      << visualItems->count() << scanIndex;

        if (!flyView) {
            if (auto *settingsItem = qobject_cast<MissionSettingsItem *>(visualItem)) {
                settingsItem->scanForMissionSettings(visualItems, scanIndex + 1);
                continue;
            }
        }
        if (auto *simpleItem = qobject_cast<SimpleMissionItem *>(visualItem)) {
            if (simpleItem->cameraSection()->available()) {
                simpleItem->cameraSection()->scanForSection(visualItems, scanIndex + 1);
            }
            if (simpleItem->speedSection()->available()) {
                simpleItem->speedSection()->scanForSection(visualItems, scanIndex + 1);
            }
        }
    }
}

int MissionController::currentMissionIndex() const
{
    return _vehicleSync->currentMissionIndex();
}

int MissionController::resumeMissionIndex() const
{
    return _vehicleSync->resumeMissionIndex();
}

void MissionController::resumeMission(int resumeIndex)
{
    if (!_vehicleSync->resumeMission(resumeIndex)) {
        emit resumeMissionUploadFail();
    }
}

// ---- Plan tree ----

QmlObjectListModel *MissionController::_rallyPoints() const
{
    RallyPointController *rally = _masterController->rallyPointController();
    return rally ? rally->points() : nullptr;
}

#include "moc_MissionController.cpp"
