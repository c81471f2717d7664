#include "SimpleMissionItem.h"

#include "CameraSection.h"
#include "MissionCommandTree.h"
#include "MissionCommandUIInfo.h"
#include "MissionController.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "SpeedSection.h"
#include "Vehicle.h"
#include "ZVRFuzzyCompare.h"

#include <QtCore/QJsonObject>
#include <QtQml/QQmlEngine>

namespace {

bool isVtolType(MAV_TYPE type)
{
    return type >= MAV_TYPE_VTOL_TAILSITTER_DUOROTOR && type <= MAV_TYPE_VTOL_RESERVED5;
}

} // namespace

QmlObjectListModel *SimpleMissionItem::_newProgramOwnedList(QObject *parent)
{
    auto *list = new QmlObjectListModel(parent);
    QQmlEngine::setObjectOwnership(list, QQmlEngine::CppOwnership);
    return list;
}

SimpleMissionItem::SimpleMissionItem(PlanMasterController *masterController, bool flyView, bool forLoad)
    : VisualMissionItem(masterController, flyView)
{
    _editorQml = QStringLiteral("qrc:/qml/Zelvaro/PlanView/SimpleItemEditor.qml");
    _initStaticMetaData();
    if (!forLoad) {
        _connectSignals();
        _updateOptionalSections();
        _setDefaultsForCommand();
        _rebuildFacts();
        setDirty(false);
    }
}

SimpleMissionItem::SimpleMissionItem(PlanMasterController *masterController, bool flyView,
                                     const MissionItem &missionItem)
    : VisualMissionItem(masterController, flyView)
    , _missionItem(missionItem)
{
    _editorQml = QStringLiteral("qrc:/qml/Zelvaro/PlanView/SimpleItemEditor.qml");
    _altitudeFrame = _altitudeFrameForMavFrame(_missionItem.frame());
    _isCurrentItem = _missionItem.isCurrentItem();
    _altitudeFact.setRawValue(specifiesAltitude() ? _missionItem.param7() : qQNaN());
    _amslAltAboveTerrainFact.setRawValue(qQNaN());

    if (!flyView) {
        _initStaticMetaData();
    }
    _connectSignals();
    _updateOptionalSections();
    if (!flyView) {
        _rebuildFacts();
    }
    emit coordinateChanged(coordinate());
    setDirty(false);
}

SimpleMissionItem::~SimpleMissionItem() = default;

ZelvaroQmlGlobal::AltitudeFrame SimpleMissionItem::_altitudeFrameForMavFrame(MAV_FRAME frame)
{
    switch (frame) {
    case MAV_FRAME_GLOBAL_TERRAIN_ALT:
        return ZelvaroQmlGlobal::AltitudeFrameTerrain;
    case MAV_FRAME_GLOBAL:
        return ZelvaroQmlGlobal::AltitudeFrameAbsolute;
    default:
        return ZelvaroQmlGlobal::AltitudeFrameRelative;
    }
}

void SimpleMissionItem::_connectSignals()
{
    MissionItem &item = _missionItem;

    for (Fact *param : {item.param1Fact(), item.param2Fact(), item.param3Fact(), item.param4Fact(), item.param5Fact(),
                        item.param6Fact(), item.param7Fact()}) {
        connect(param, &Fact::valueChanged, this, &SimpleMissionItem::_setDirty);
    }
    connect(item.frameFact(), &Fact::valueChanged, this, &SimpleMissionItem::_setDirty);
    connect(item.commandFact(), &Fact::valueChanged, this, &SimpleMissionItem::_setDirty);
    connect(&item, &MissionItem::sequenceNumberChanged, this, &SimpleMissionItem::_setDirty);
    connect(this, &SimpleMissionItem::altitudeFrameChanged, this, &SimpleMissionItem::_setDirty);

    connect(&_altitudeFact, &Fact::valueChanged, this, &SimpleMissionItem::_altitudeChanged);
    connect(this, &SimpleMissionItem::altitudeFrameChanged, this, &SimpleMissionItem::_altitudeFrameChanged);
    connect(this, &VisualMissionItem::terrainAltitudeChanged, this, &SimpleMissionItem::_terrainAltChanged);

    connect(this, &VisualMissionItem::sequenceNumberChanged, this, &VisualMissionItem::lastSequenceNumberChanged);
    connect(this, &SimpleMissionItem::cameraSectionChanged, this, &SimpleMissionItem::_setDirty);
    connect(this, &SimpleMissionItem::cameraSectionChanged, this, &SimpleMissionItem::_updateLastSequenceNumber);

    connect(item.param7Fact(), &Fact::valueChanged, this, &SimpleMissionItem::_amslEntryAltChanged);
    connect(this, &SimpleMissionItem::altitudeFrameChanged, this, &SimpleMissionItem::_amslEntryAltChanged);
    connect(this, &VisualMissionItem::terrainAltitudeChanged, this, &SimpleMissionItem::_amslEntryAltChanged);
    connect(this, &VisualMissionItem::amslEntryAltChanged, this, &VisualMissionItem::amslExitAltChanged);
    connect(this, &VisualMissionItem::wizardModeChanged, this, &VisualMissionItem::readyForSaveStateChanged);

    connect(item.param5Fact(), &Fact::valueChanged, this, &SimpleMissionItem::_sendCoordinateChanged);
    connect(item.param6Fact(), &Fact::valueChanged, this, &SimpleMissionItem::_sendCoordinateChanged);
    connect(item.param1Fact(), &Fact::valueChanged, this, &SimpleMissionItem::_possibleAdditionalTimeDelayChanged);
    connect(item.param4Fact(), &Fact::valueChanged, this, &SimpleMissionItem::_possibleVehicleYawChanged);
    connect(item.param2Fact(), &Fact::valueChanged, this, &SimpleMissionItem::_possibleRadiusChanged);
    connect(item.param3Fact(), &Fact::valueChanged, this, &SimpleMissionItem::_possibleRadiusChanged);

    connect(this, &VisualMissionItem::coordinateChanged, this, &VisualMissionItem::entryCoordinateChanged);
    connect(this, &VisualMissionItem::coordinateChanged, this, &VisualMissionItem::exitCoordinateChanged);

    connect(item.autoContinueFact(), &Fact::valueChanged, this, &SimpleMissionItem::_sendFriendlyEditAllowedChanged);
    connect(item.commandFact(), &Fact::valueChanged, this, &SimpleMissionItem::_sendFriendlyEditAllowedChanged);
    connect(item.frameFact(), &Fact::valueChanged, this, &SimpleMissionItem::_sendFriendlyEditAllowedChanged);

    connect(item.commandFact(), &Fact::valueChanged, this, &SimpleMissionItem::_setDefaultsForCommand);
    connect(item.commandFact(), &Fact::valueChanged, this, &VisualMissionItem::commandNameChanged);
    connect(item.commandFact(), &Fact::valueChanged, this, &VisualMissionItem::commandDescriptionChanged);
    connect(item.commandFact(), &Fact::valueChanged, this, &VisualMissionItem::abbreviationChanged);
    connect(item.commandFact(), &Fact::valueChanged, this, &VisualMissionItem::specifiesCoordinateChanged);
    connect(item.commandFact(), &Fact::valueChanged, this, &VisualMissionItem::specifiesAltitudeOnlyChanged);
    connect(item.commandFact(), &Fact::valueChanged, this, &VisualMissionItem::isStandaloneCoordinateChanged);
    connect(item.commandFact(), &Fact::valueChanged, this, &VisualMissionItem::isLandCommandChanged);
    connect(item.commandFact(), &Fact::valueChanged, this, &SimpleMissionItem::isLoiterItemChanged);
    connect(item.commandFact(), &Fact::valueChanged, this, &SimpleMissionItem::showLoiterRadiusChanged);

    connect(this, &SimpleMissionItem::commandChanged, this, &SimpleMissionItem::_rebuildFacts);
    connect(this, &SimpleMissionItem::rawEditChanged, this, &SimpleMissionItem::_rebuildFacts);
    connect(this, &VisualMissionItem::previousVTOLModeChanged, this, &SimpleMissionItem::_rebuildFacts);

    connect(this, &SimpleMissionItem::commandChanged, this, &SimpleMissionItem::_signalIfVTOLTransitionCommand);
    connect(item.param1Fact(), &Fact::valueChanged, this, &SimpleMissionItem::_signalIfVTOLTransitionCommand);
    connect(item.commandFact(), &Fact::valueChanged, this, &SimpleMissionItem::_sendCommandChanged);

    connect(&item, &MissionItem::sequenceNumberChanged, this, &VisualMissionItem::sequenceNumberChanged);
    connect(&item, &MissionItem::specifiedFlightSpeedChanged, this, &VisualMissionItem::specifiedFlightSpeedChanged);

    connect(_missionController, &MissionController::plannedHomePositionChanged, this,
            &SimpleMissionItem::_amslEntryAltChanged);
    connect(_missionController, &MissionController::plannedHomePositionChanged, this,
            &SimpleMissionItem::_amslExitAltChanged);
}

void SimpleMissionItem::_updateOptionalSections()
{
    if (_cameraSection) {
        _cameraSection->deleteLater();
        _cameraSection = nullptr;
    }
    if (_speedSection) {
        _speedSection->deleteLater();
        _speedSection = nullptr;
    }

    _cameraSection = new CameraSection(_masterController, this);
    _speedSection = new SpeedSection(_masterController, this);
    if (command() == MAV_CMD_NAV_WAYPOINT) {
        _cameraSection->setAvailable(true);
        _speedSection->setAvailable(true);
    }

    connect(_cameraSection, &Section::dirtyChanged, this, &SimpleMissionItem::_sectionDirtyChanged);
    connect(_cameraSection, &Section::itemCountChanged, this, &SimpleMissionItem::_updateLastSequenceNumber);
    connect(_cameraSection, &Section::availableChanged, this, &VisualMissionItem::specifiedGimbalYawChanged);
    connect(_cameraSection, &Section::availableChanged, this, &VisualMissionItem::specifiedGimbalPitchChanged);
    connect(_cameraSection, &CameraSection::specifiedGimbalPitchChanged, this,
            &VisualMissionItem::specifiedGimbalPitchChanged);
    connect(_cameraSection, &CameraSection::specifiedGimbalYawChanged, this,
            &VisualMissionItem::specifiedGimbalYawChanged);

    connect(_speedSection, &Section::dirtyChanged, this, &SimpleMissionItem::_sectionDirtyChanged);
    connect(_speedSection, &Section::itemCountChanged, this, &SimpleMissionItem::_updateLastSequenceNumber);
    connect(_speedSection, &SpeedSection::specifiedFlightSpeedChanged, this,
            &VisualMissionItem::specifiedFlightSpeedChanged);

    emit cameraSectionChanged(_cameraSection);
    emit speedSectionChanged(_speedSection);
    emit lastSequenceNumberChanged(lastSequenceNumber());
}

MissionCommandUIInfo *SimpleMissionItem::uiInfo() const
{
    return MissionCommandTree::instance()->getUIInfo(_controllerVehicle, _previousVTOLMode,
                                                     static_cast<MAV_CMD>(command()));
}

QString SimpleMissionItem::category() const
{
    MissionCommandUIInfo *info = uiInfo();
    return info ? info->category() : QString();
}

bool SimpleMissionItem::friendlyEditAllowed() const
{
    // The full rules (frames, autocontinue) arrive with parameter editing.
    MissionCommandUIInfo *info = uiInfo();
    return info && info->friendlyEdit();
}

bool SimpleMissionItem::rawEdit() const
{
    return _rawEdit || !friendlyEditAllowed();
}

void SimpleMissionItem::setRawEdit(bool rawEdit)
{
    if (_rawEdit != rawEdit) {
        _rawEdit = rawEdit;
        emit rawEditChanged(rawEdit);
    }
}

void SimpleMissionItem::setAltitudeFrame(ZelvaroQmlGlobal::AltitudeFrame altitudeFrame)
{
    if (_altitudeFrame != altitudeFrame) {
        _altitudeFrame = altitudeFrame;
        emit altitudeFrameChanged();
    }
}

void SimpleMissionItem::setCommand(int command)
{
    if (this->command() == command) {
        return;
    }
    _missionItem.setCommand(static_cast<MAV_CMD>(command));
    _updateOptionalSections();
}

bool SimpleMissionItem::isLandCommand() const
{
    return MissionCommandTree::instance()->isLandCommand(static_cast<MAV_CMD>(command()));
}

bool SimpleMissionItem::isStandaloneCoordinate() const
{
    MissionCommandUIInfo *info = uiInfo();
    return info && info->isStandaloneCoordinate();
}

bool SimpleMissionItem::specifiesCoordinate() const
{
    MissionCommandUIInfo *info = uiInfo();
    return info && info->specifiesCoordinate();
}

bool SimpleMissionItem::specifiesAltitudeOnly() const
{
    MissionCommandUIInfo *info = uiInfo();
    return info && info->specifiesAltitudeOnly();
}

bool SimpleMissionItem::isLoiterItem() const
{
    MissionCommandUIInfo *info = uiInfo();
    return info && info->isLoiterCommand();
}

QString SimpleMissionItem::commandDescription() const
{
    if (MissionCommandUIInfo *info = uiInfo()) {
        return info->description();
    }
    qWarning() << "Should not ask for command description on unknown command";
    return commandName();
}

QString SimpleMissionItem::commandName() const
{
    if (MissionCommandUIInfo *info = uiInfo()) {
        return info->friendlyName();
    }
    qWarning() << "Request for command name on unknown command";
    return tr("Unknown: %1").arg(command());
}

QString SimpleMissionItem::abbreviation() const
{
    switch (command()) {
    case MAV_CMD_NAV_LOITER_UNLIM:
    case MAV_CMD_NAV_LOITER_TURNS:
    case MAV_CMD_NAV_LOITER_TIME:
    case MAV_CMD_NAV_LOITER_TO_ALT:
        return tr("Loiter");
    case MAV_CMD_NAV_LAND:
        return tr("Land");
    case MAV_CMD_NAV_TAKEOFF:
        return tr("Takeoff");
    case MAV_CMD_NAV_VTOL_TAKEOFF:
        return tr("Transition Direction");
    case MAV_CMD_NAV_VTOL_LAND:
        return tr("VTOL Land");
    case MAV_CMD_DO_SET_ROI_LOCATION:
    case MAV_CMD_DO_SET_ROI:
        return tr("ROI");
    default:
        return QString();
    }
}

QGeoCoordinate SimpleMissionItem::coordinate() const
{
    const double latitude = _missionItem.param5();
    const double longitude = _missionItem.param6();
    if (qIsNaN(latitude) || qIsNaN(longitude)) {
        return QGeoCoordinate();
    }
    return QGeoCoordinate(latitude, longitude);
}

double SimpleMissionItem::editableAlt() const
{
    return _missionItem.param7();
}

double SimpleMissionItem::amslEntryAlt() const
{
    // The terrain frames and the calculated altitude arrive with altitude editing.
    switch (_altitudeFrame) {
    case ZelvaroQmlGlobal::AltitudeFrameAbsolute:
        return _missionItem.param7();
    case ZelvaroQmlGlobal::AltitudeFrameTerrain:
    case ZelvaroQmlGlobal::AltitudeFrameCalcAboveTerrain:
        return _missionItem.param7() + _terrainAltitude;
    default: {
        const QGeoCoordinate home = _missionController->plannedHomePosition();
        return _missionItem.param7() + (home.isValid() ? home.altitude() : 0.0);
    }
    }
}

double SimpleMissionItem::specifiedFlightSpeed()
{
    if (_speedSection && _speedSection->specifyFlightSpeed()) {
        return _speedSection->flightSpeed()->rawValue().toDouble();
    }
    return _missionItem.specifiedFlightSpeed();
}

double SimpleMissionItem::specifiedGimbalYaw()
{
    return _cameraSection && _cameraSection->available() ? _cameraSection->specifiedGimbalYaw()
                                                         : _missionItem.specifiedGimbalYaw();
}

double SimpleMissionItem::specifiedGimbalPitch()
{
    return _cameraSection && _cameraSection->available() ? _cameraSection->specifiedGimbalPitch()
                                                         : _missionItem.specifiedGimbalPitch();
}

double SimpleMissionItem::specifiedVehicleYaw()
{
    return command() == MAV_CMD_NAV_WAYPOINT ? _missionItem.param4() : qQNaN();
}

void SimpleMissionItem::setMissionFlightStatus(MissionFlightStatus_t &missionFlightStatus)
{
    VisualMissionItem::setMissionFlightStatus(missionFlightStatus);

    // Unspecified sections show what is in force, so switching them on starts from there.
    if (_speedSection && _speedSection->available() && !_speedSection->specifyFlightSpeed()) {
        Fact *flightSpeed = _speedSection->flightSpeed();
        if (!ZVR::fuzzyCompare(flightSpeed->rawValue().toDouble(), missionFlightStatus.currentSpeed)) {
            flightSpeed->setRawValue(missionFlightStatus.currentSpeed);
        }
    }
    if (_cameraSection && _cameraSection->available() && !_cameraSection->specifyGimbal()) {
        if (!qIsNaN(missionFlightStatus.gimbalYaw)
            && !ZVR::fuzzyCompare(missionFlightStatus.gimbalYaw, _cameraSection->gimbalYaw()->rawValue().toDouble())) {
            _cameraSection->gimbalYaw()->setRawValue(missionFlightStatus.gimbalYaw);
        }
        if (!qIsNaN(missionFlightStatus.gimbalPitch)
            && !ZVR::fuzzyCompare(missionFlightStatus.gimbalPitch,
                                  _cameraSection->gimbalPitch()->rawValue().toDouble())) {
            _cameraSection->gimbalPitch()->setRawValue(missionFlightStatus.gimbalPitch);
        }
    }
}

void SimpleMissionItem::setDirty(bool dirty)
{
    _dirty = dirty;
    if (!dirty) {
        if (_cameraSection) {
            _cameraSection->setDirty(false);
        }
        if (_speedSection) {
            _speedSection->setDirty(false);
        }
    }
    // Every call signals, so a save always tells the views.
    emit dirtyChanged(dirty);
}

void SimpleMissionItem::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (_missionItem.param5() == coordinate.latitude() && _missionItem.param6() == coordinate.longitude()) {
        return;
    }
    _missionItem.setParam5(coordinate.latitude());
    _missionItem.setParam6(coordinate.longitude());
}

void SimpleMissionItem::setSequenceNumber(int sequenceNumber)
{
    if (_missionItem.sequenceNumber() == sequenceNumber) {
        return;
    }
    _missionItem.setSequenceNumber(sequenceNumber);
    emit sequenceNumberChanged(sequenceNumber);
    // The abbreviation shows the number of items that have none of their own.
    emit abbreviationChanged();
}

int SimpleMissionItem::lastSequenceNumber() const
{
    return sequenceNumber() + (_cameraSection ? _cameraSection->itemCount() : 0)
           + (_speedSection ? _speedSection->itemCount() : 0);
}

VisualMissionItem::ReadyForSaveState SimpleMissionItem::readyForSaveState() const
{
    // Terrain-frame items wait for their terrain height once altitude editing arrives.
    return ReadyForSave;
}

void SimpleMissionItem::save(QJsonArray &missionItems)
{
    QList<MissionItem *> items;
    appendMissionItems(items, this);
    for (MissionItem *item : std::as_const(items)) {
        QJsonObject json;
        item->save(json);
        missionItems.append(json);
        item->deleteLater();
    }
}

void SimpleMissionItem::appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent)
{
    items.append(new MissionItem(_missionItem, missionItemParent));
    int nextSequenceNumber = sequenceNumber() + 1;
    if (_cameraSection) {
        _cameraSection->appendSectionItems(items, missionItemParent, nextSequenceNumber);
    }
    if (_speedSection) {
        _speedSection->appendSectionItems(items, missionItemParent, nextSequenceNumber);
    }
}

void SimpleMissionItem::applyNewAltitude(double newAltitude)
{
    if (specifiesAltitude()) {
        _altitudeFact.setRawValue(newAltitude);
        _missionItem.setParam7(newAltitude);
    }
}

double SimpleMissionItem::additionalTimeDelay() const
{
    switch (command()) {
    case MAV_CMD_NAV_WAYPOINT:
    case MAV_CMD_NAV_DELAY:
    case MAV_CMD_CONDITION_DELAY:
        return _missionItem.param1();
    default:
        return 0.0;
    }
}

double SimpleMissionItem::loiterRadius() const
{
    if (!isLoiterItem()) {
        return qQNaN();
    }
    return command() == MAV_CMD_NAV_LOITER_TO_ALT ? _missionItem.param2() : _missionItem.param3();
}

void SimpleMissionItem::setRadius(double radius)
{
    if (!isLoiterItem()) {
        return;
    }
    if (command() == MAV_CMD_NAV_LOITER_TO_ALT) {
        _missionItem.setParam2(radius);
    } else {
        _missionItem.setParam3(radius);
    }
}

bool SimpleMissionItem::showLoiterRadius() const
{
    MissionCommandUIInfo *loiterTime =
        MissionCommandTree::instance()->getUIInfo(_controllerVehicle, _previousVTOLMode, MAV_CMD_NAV_LOITER_TIME);
    bool shown = false;
    if (loiterTime) {
        loiterTime->paramInfoForIndex(3, shown);
    }
    return showLoiterRadiusFor(isLoiterItem(), command(), loiterTime ? &shown : nullptr, specifiesCoordinate(),
                               _controllerVehicle->vehicleType());
}

bool SimpleMissionItem::showLoiterRadiusFor(bool isLoiterItem, int command, const bool *loiterTimeShowsRadius,
                                            bool specifiesCoordinate, MAV_TYPE vehicleType)
{
    // Without a loiter-time description nothing tells whether the radius applies: hide it.
    if (!loiterTimeShowsRadius) {
        return false;
    }
    if (isLoiterItem && command == MAV_CMD_NAV_LOITER_TIME && !*loiterTimeShowsRadius) {
        return false;
    }
    if (!specifiesCoordinate) {
        return false;
    }
    if (vehicleType == MAV_TYPE_FIXED_WING || isVtolType(vehicleType)) {
        return isLoiterItem;
    }
    return false;
}

bool SimpleMissionItem::load(QTextStream &loadStream)
{
    if (!_missionItem.load(loadStream)) {
        return false;
    }
    _completeLoad();
    return true;
}

bool SimpleMissionItem::load(const QJsonObject &json, int sequenceNumber, QString &errorString)
{
    if (!_missionItem.load(json, sequenceNumber, errorString)) {
        return false;
    }
    _completeLoad();
    return true;
}

void SimpleMissionItem::_completeLoad()
{
    // The altitude and its frame read from the file arrive with altitude editing.
    _altitudeFrame = _altitudeFrameForMavFrame(_missionItem.frame());
    _altitudeFact.setRawValue(specifiesAltitude() ? _missionItem.param7() : qQNaN());
    _connectSignals();
    _updateOptionalSections();
    _rebuildFacts();
    setDirty(false);
}

void SimpleMissionItem::_initStaticMetaData()
{
    // The per-command parameter metadata arrives with parameter editing; the plain
    // Facts of the mission item serve until then.
}

void SimpleMissionItem::_setDefaultsForCommand()
{
    // The defaults a command change applies arrive with parameter editing.
}

void SimpleMissionItem::_rebuildFacts()
{
    // The labelled parameter lists arrive with parameter editing.
    _rebuildTextFieldFacts();
}

void SimpleMissionItem::_rebuildTextFieldFacts()
{
}

void SimpleMissionItem::_altitudeChanged()
{
    // Carrying the altitude into param7 by frame arrives with altitude editing.
}

void SimpleMissionItem::_altitudeFrameChanged()
{
    // The MAVLink frame of each altitude frame arrives with altitude editing.
}

void SimpleMissionItem::_terrainAltChanged()
{
    // Terrain-relative altitudes arrive with altitude editing.
}

void SimpleMissionItem::_setDirty()
{
    if (!_ignoreDirtyChangeSignals) {
        _dirty = true;
        emit dirtyChanged(true);
    }
}

void SimpleMissionItem::_sectionDirtyChanged(bool dirty)
{
    // A section never makes its owner clean.
    if (dirty) {
        _dirty = true;
        emit dirtyChanged(true);
    }
}

void SimpleMissionItem::_sendCommandChanged()
{
    emit commandChanged(command());
}

void SimpleMissionItem::_sendCoordinateChanged()
{
    emit coordinateChanged(coordinate());
}

void SimpleMissionItem::_sendFriendlyEditAllowedChanged()
{
    emit friendlyEditAllowedChanged(friendlyEditAllowed());
}

void SimpleMissionItem::_updateLastSequenceNumber()
{
    emit lastSequenceNumberChanged(lastSequenceNumber());
}

void SimpleMissionItem::_possibleAdditionalTimeDelayChanged()
{
    switch (command()) {
    case MAV_CMD_NAV_WAYPOINT:
    case MAV_CMD_NAV_DELAY:
    case MAV_CMD_CONDITION_DELAY:
        emit additionalTimeDelayChanged();
        break;
    default:
        break;
    }
}

void SimpleMissionItem::_possibleVehicleYawChanged()
{
    if (command() == MAV_CMD_NAV_WAYPOINT) {
        emit specifiedVehicleYawChanged();
    }
}

void SimpleMissionItem::_signalIfVTOLTransitionCommand()
{
    if (command() == MAV_CMD_DO_VTOL_TRANSITION) {
        emit currentVTOLModeChanged();
    }
}

void SimpleMissionItem::_possibleRadiusChanged()
{
    if (isLoiterItem()) {
        emit loiterRadiusChanged(loiterRadius());
    }
}
