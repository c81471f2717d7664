#include "SimpleMissionItem.h"

#include <functional>

#include "AppSettings.h"
#include "CameraSection.h"
#include "JsonParsing.h"
#include "MissionCmdParamInfo.h"
#include "MissionCommandTree.h"
#include "MissionCommandUIInfo.h"
#include "MissionController.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "SpeedSection.h"
#include "Vehicle.h"
#include "ZVRFuzzyCompare.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QScopedValueRollback>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isVtolType(MAV_TYPE type)
{
    return type >= MAV_TYPE_VTOL_TAILSITTER_DUOROTOR && type <= MAV_TYPE_VTOL_RESERVED5;
}

// Shared by every simple item of the process and never freed.
FactMetaData *s_simpleItemAltitudeMetaData = nullptr;
FactMetaData *s_simpleItemCommandMetaData = nullptr;
FactMetaData *s_simpleItemFrameMetaData = nullptr;
FactMetaData *s_simpleItemDefaultParamMetaData = nullptr;

const char *const kSimpleItemAltitudeModeKey = "AltitudeMode";
const char *const kSimpleItemAltitudeKey = "Altitude";
const char *const kSimpleItemAmslAltAboveTerrainKey = "AMSLAltAboveTerrain";

QString simpleItemFrameName(PlanAltitude::AltitudeFrame frame)
{
    return QString::fromLatin1(QMetaEnum::fromType<PlanAltitude::AltitudeFrame>().valueToKey(frame));
}

// A file's number as an int without overflowing on absurd values.
int simpleItemTruncatedInt(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    const double clamped = std::clamp(value, double(std::numeric_limits<int>::min()),
                                      double(std::numeric_limits<int>::max()));
    return int(std::trunc(clamped));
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

PlanAltitude::AltitudeFrame SimpleMissionItem::_altitudeFrameForMavFrame(MAV_FRAME frame)
{
    return _altitudeFrameOfMissionFrame(frame, PlanAltitude::AltitudeFrameRelative,
                                        PlanAltitude::AltitudeFrameRelative);
}

PlanAltitude::AltitudeFrame SimpleMissionItem::_altitudeFrameOfMissionFrame(MAV_FRAME frame,
                                                                                PlanAltitude::AltitudeFrame current,
                                                                                PlanAltitude::AltitudeFrame otherwise)
{
    switch (frame) {
    case MAV_FRAME_GLOBAL:
    case MAV_FRAME_GLOBAL_INT:
        return current == PlanAltitude::AltitudeFrameCalcAboveTerrain ? current
                                                                          : PlanAltitude::AltitudeFrameAbsolute;
    case MAV_FRAME_GLOBAL_RELATIVE_ALT:
    case MAV_FRAME_GLOBAL_RELATIVE_ALT_INT:
        return PlanAltitude::AltitudeFrameRelative;
    case MAV_FRAME_GLOBAL_TERRAIN_ALT:
    case MAV_FRAME_GLOBAL_TERRAIN_ALT_INT:
        return PlanAltitude::AltitudeFrameTerrain;
    default:
        return otherwise;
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
    // A frame or altitude typed into the raw fields is what the editor shows, saves and sends.
    connect(item.frameFact(), &Fact::valueChanged, this, &SimpleMissionItem::_missionFrameChanged);
    connect(item.param7Fact(), &Fact::valueChanged, this, &SimpleMissionItem::_param7Changed);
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
    MissionCommandUIInfo *info = uiInfo();
    if (!info || !info->friendlyEdit() || !_missionItem.autoContinue()) {
        return false;
    }
    if (specifiesAltitude()) {
        // The friendly altitude fields only know these frames.
        switch (_missionItem.frame()) {
        case MAV_FRAME_GLOBAL:
        case MAV_FRAME_GLOBAL_RELATIVE_ALT:
        case MAV_FRAME_GLOBAL_TERRAIN_ALT:
            return true;
        default:
            return false;
        }
    }
    return true;
}

bool SimpleMissionItem::rawEdit() const
{
    return _rawEdit || !friendlyEditAllowed();
}

void SimpleMissionItem::setRawEdit(bool rawEdit)
{
    if (this->rawEdit() != rawEdit) {
        _rawEdit = rawEdit;
        emit rawEditChanged(this->rawEdit());
    }
}

void SimpleMissionItem::setAltitudeFrame(PlanAltitude::AltitudeFrame altitudeFrame)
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
    switch (_altitudeFrame) {
    case PlanAltitude::AltitudeFrameRelative: {
        const QGeoCoordinate home = _missionController->plannedHomePosition();
        return home.isValid() ? _missionItem.param7() + home.altitude() : qQNaN();
    }
    case PlanAltitude::AltitudeFrameAbsolute:
    case PlanAltitude::AltitudeFrameCalcAboveTerrain:
        return _missionItem.param7();
    case PlanAltitude::AltitudeFrameTerrain:
        return _missionItem.param7() + _terrainAltitude;
    case PlanAltitude::AltitudeFrameMixed:
    case PlanAltitude::AltitudeFrameNone:
        qWarning().noquote() << "Internal Error SimpleMissionItem::amslEntryAlt: Invalid altitudeFrame:"
                                    + simpleItemFrameName(_altitudeFrame);
        return qQNaN();
    }
    qWarning() << "Internal Error SimpleMissionItem::amslEntryAlt: Invalid altitudeFrame:" << _altitudeFrame;
    return qQNaN();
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
    if (_wizardMode) {
        return NotReadyForSaveData;
    }
    if (!specifiesAltitude()) {
        return ReadyForSave;
    }
    // A calculated altitude is NaN until the terrain under the item is known.
    return qIsNaN(_missionItem.param7()) ? NotReadyForSaveTerrain : ReadyForSave;
}

void SimpleMissionItem::save(QJsonArray &missionItems)
{
    QList<MissionItem *> items;
    appendMissionItems(items, this);
    for (qsizetype i = 0; i < items.count(); i++) {
        MissionItem *item = items[i];
        QJsonObject json;
        item->save(json);
        if (i == 0 && specifiesAltitude()) {
            json[QLatin1String(kSimpleItemAltitudeModeKey)] = int(_altitudeFrame);
            json[QLatin1String(kSimpleItemAltitudeKey)] = _altitudeFact.rawValue().toDouble();
            json[QLatin1String(kSimpleItemAmslAltAboveTerrainKey)] = _amslAltAboveTerrainFact.rawValue().toDouble();
        }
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
    if (!uiInfo() || !specifiesAltitude()) {
        return;
    }
    // A landing keeps the altitude it lands at.
    if (command() == MAV_CMD_NAV_LAND || command() == MAV_CMD_NAV_VTOL_LAND) {
        return;
    }
    _altitudeFact.setRawValue(newAltitude);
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
    if (specifiesAltitude()) {
        // The line's frame is what the vehicle gets: the altitude is shown in it.
        _altitudeFrame = _altitudeFrameOfMissionFrame(_missionItem.frame(), PlanAltitude::AltitudeFrameAbsolute,
                                                      PlanAltitude::AltitudeFrameAbsolute);
        _altitudeFact.setRawValue(_missionItem.param7());
        _amslAltAboveTerrainFact.setRawValue(qQNaN());
    }
    _completeLoad();
    return true;
}

bool SimpleMissionItem::load(const QJsonObject &json, int sequenceNumber, QString &errorString)
{
    if (!_missionItem.load(json, sequenceNumber, errorString)) {
        return false;
    }
    if (specifiesAltitude()) {
        const QLatin1String modeKey(kSimpleItemAltitudeModeKey);
        const QLatin1String altitudeKey(kSimpleItemAltitudeKey);
        const QLatin1String amslKey(kSimpleItemAmslAltAboveTerrainKey);
        if (json.contains(modeKey) || json.contains(altitudeKey) || json.contains(amslKey)) {
            // A NaN altitude (downloaded with a NaN param7) is saved as null and must load again.
            const QList<JsonParsing::KeyValidateInfo> keys = {
                {kSimpleItemAltitudeModeKey, QJsonValue::Double, true},
                {kSimpleItemAltitudeKey, QJsonValue::Null, true},
                {kSimpleItemAmslAltAboveTerrainKey, QJsonValue::Null, true},
            };
            if (!JsonParsing::validateKeys(json, keys, errorString)) {
                return false;
            }
            // A file whose altitude mode contradicts its frame (an earlier version wrote such
            // files) is read by its frame, which is what the vehicle was sent.
            const auto mode = static_cast<PlanAltitude::AltitudeFrame>(
                simpleItemTruncatedInt(json[modeKey].toDouble()));
            _altitudeFrame = _altitudeFrameOfMissionFrame(_missionItem.frame(), mode, mode);
            _altitudeFact.setRawValue(JsonParsing::possibleNaNJsonValue(json[altitudeKey]));
            _amslAltAboveTerrainFact.setRawValue(JsonParsing::possibleNaNJsonValue(json[amslKey]));
        } else {
            // Files written before the altitude keys existed.
            _altitudeFrame = _altitudeFrameOfMissionFrame(_missionItem.frame(), PlanAltitude::AltitudeFrameAbsolute,
                                                          PlanAltitude::AltitudeFrameAbsolute);
            _altitudeFact.setRawValue(_missionItem.param7());
            _amslAltAboveTerrainFact.setRawValue(qQNaN());
        }
    }
    _completeLoad();
    return true;
}

void SimpleMissionItem::_completeLoad()
{
    // Connected only now, so nothing loaded is recomputed from the frame or the terrain.
    _connectSignals();
    _updateOptionalSections();
    _rebuildFacts();
    setDirty(false);
}

void SimpleMissionItem::_initStaticMetaData()
{
    if (!s_simpleItemAltitudeMetaData) {
        auto *altitude = new FactMetaData(FactMetaData::valueTypeDouble);
        altitude->setRawUnits(QStringLiteral("m"));
        altitude->setBuiltInTranslator();
        altitude->setRawIncrement(1);
        altitude->setDecimalPlaces(1);
        altitude->setRawUserMin(0.0);
        altitude->setRawUserMax(121.92);
        s_simpleItemAltitudeMetaData = altitude;

        QStringList commandNames;
        QVariantList commandValues;
        const MissionCommandTree *tree = MissionCommandTree::instance();
        for (MAV_CMD id : tree->allCommandIds()) {
            commandNames.append(tree->rawName(id));
            commandValues.append(uint(id));
        }
        auto *commandMetaData = new FactMetaData(FactMetaData::valueTypeUint32);
        commandMetaData->setEnumInfo(commandNames, commandValues);
        s_simpleItemCommandMetaData = commandMetaData;

        const QStringList frameNames = {
            QStringLiteral("MAV_FRAME_GLOBAL"),
            QStringLiteral("MAV_FRAME_LOCAL_NED"),
            QStringLiteral("MAV_FRAME_MISSION"),
            QStringLiteral("MAV_FRAME_GLOBAL_RELATIVE_ALT"),
            QStringLiteral("MAV_FRAME_LOCAL_ENU"),
            QStringLiteral("MAV_FRAME_GLOBAL_INT"),
            QStringLiteral("MAV_FRAME_GLOBAL_RELATIVE_ALT_INT"),
            QStringLiteral("MAV_FRAME_LOCAL_OFFSET_NED"),
            QStringLiteral("MAV_FRAME_BODY_NED"),
            QStringLiteral("MAV_FRAME_BODY_OFFSET_NED"),
            QStringLiteral("MAV_FRAME_GLOBAL_TERRAIN_ALT"),
            QStringLiteral("MAV_FRAME_GLOBAL_TERRAIN_ALT_INT"),
        };
        QVariantList frameValues;
        for (uint frame = 0; frame < uint(frameNames.count()); frame++) {
            frameValues.append(frame);
        }
        auto *frameMetaData = new FactMetaData(FactMetaData::valueTypeUint32);
        frameMetaData->setEnumInfo(frameNames, frameValues);
        s_simpleItemFrameMetaData = frameMetaData;

        auto *defaultParam = new FactMetaData(FactMetaData::valueTypeDouble);
        defaultParam->setDecimalPlaces(7);
        s_simpleItemDefaultParamMetaData = defaultParam;
    }

    _missionItem.commandFact()->setMetaData(s_simpleItemCommandMetaData);
    _missionItem.frameFact()->setMetaData(s_simpleItemFrameMetaData);
    _altitudeFact.setMetaData(s_simpleItemAltitudeMetaData);
    _amslAltAboveTerrainFact.setMetaData(s_simpleItemAltitudeMetaData);
}

Fact *SimpleMissionItem::_paramFact(int param)
{
    switch (param) {
    case 1:
        return _missionItem.param1Fact();
    case 2:
        return _missionItem.param2Fact();
    case 3:
        return _missionItem.param3Fact();
    case 4:
        return _missionItem.param4Fact();
    case 5:
        return _missionItem.param5Fact();
    case 6:
        return _missionItem.param6Fact();
    case 7:
        return _missionItem.param7Fact();
    default:
        return nullptr;
    }
}

FactMetaData *SimpleMissionItem::_paramMetaData(int param)
{
    switch (param) {
    case 1:
        return &_param1MetaData;
    case 2:
        return &_param2MetaData;
    case 3:
        return &_param3MetaData;
    case 4:
        return &_param4MetaData;
    case 5:
        return &_param5MetaData;
    case 6:
        return &_param6MetaData;
    case 7:
        return &_param7MetaData;
    default:
        return nullptr;
    }
}

void SimpleMissionItem::_setDefaultsForCommand()
{
    MissionItem &item = _missionItem;
    MissionCommandUIInfo *info = uiInfo();

    item.param1Fact()->setRawValue(0);
    item.param2Fact()->setRawValue(0);
    item.param3Fact()->setRawValue(0);
    item.param4Fact()->setRawValue(0);

    if (specifiesCoordinate() || isStandaloneCoordinate()) {
        // A command that had a position keeps it; a fresh one starts where the map looks.
        if (item.param5() == 0.0 && item.param6() == 0.0) {
            item.param5Fact()->setRawValue(_mapCenterHint.latitude());
            item.param6Fact()->setRawValue(_mapCenterHint.longitude());
        }
    } else {
        item.param5Fact()->setRawValue(0);
        item.param6Fact()->setRawValue(0);
    }

    _altitudeFrame = PlanAltitude::AltitudeFrameRelative;
    emit altitudeFrameChanged();
    _amslAltAboveTerrainFact.setRawValue(qQNaN());

    if (specifiesAltitude()) {
        const double defaultAltitude =
            SettingsManager::instance()->appSettings()->defaultMissionItemAltitude()->rawValue().toDouble();
        _altitudeFact.setRawValue(defaultAltitude);
        item.param7Fact()->setRawValue(defaultAltitude);
        const PlanAltitude::AltitudeFrame frame = isTakeoffItem() ? PlanAltitude::AltitudeFrameRelative
                                                                      : _missionController->globalAltitudeFrameDefault();
        if (frame != _altitudeFrame) {
            _altitudeFrame = frame;
            emit altitudeFrameChanged();
        }
    } else {
        _altitudeFact.setRawValue(0);
        item.param7Fact()->setRawValue(0);
        item.setFrame(MAV_FRAME_MISSION);
    }

    if (info) {
        // Removed parameters keep their defaults: the vehicle still reads them.
        for (int param = 1; param <= 7; param++) {
            bool shown = false;
            if (MissionCmdParamInfo *paramInfo = info->paramInfoForIndex(param, shown)) {
                if (Fact *fact = _paramFact(paramInfo->param())) {
                    fact->setRawValue(paramInfo->defaultValue());
                }
            }
        }
    }

    if (command() == MAV_CMD_NAV_WAYPOINT) {
        item.param2Fact()->setRawValue(0.0);
    } else if (command() == MAV_CMD_DO_SET_ROI_LOCATION || (info && info->isLandCommand())) {
        _altitudeFact.setRawValue(0);
        item.param7Fact()->setRawValue(0.0);
    }

    item.setAutoContinue(true);
    setRawEdit(false);
}

void SimpleMissionItem::_rebuildFacts()
{
    for (int param = 1; param <= 7; param++) {
        *_paramMetaData(param) = FactMetaData(FactMetaData::valueTypeDouble);
    }
    _rebuildTextFieldFacts();
    _rebuildNaNFacts();
    _rebuildComboBoxFacts();
}

void SimpleMissionItem::_placeParamFact(const MissionCmdParamInfo *paramInfo, int param, bool comboBox,
                                        QmlObjectListModel *list)
{
    Fact *fact = _paramFact(param);
    FactMetaData *metaData = _paramMetaData(param);
    fact->setName(paramInfo->label());
    metaData->setDecimalPlaces(paramInfo->decimalPlaces());
    if (comboBox) {
        metaData->setEnumInfo(paramInfo->enumStrings(), paramInfo->enumValues());
    }
    metaData->setRawUnits(paramInfo->units());
    metaData->setBuiltInTranslator();
    metaData->setRawDefaultValue(paramInfo->defaultValue());
    metaData->setRawMin(paramInfo->min());
    metaData->setRawMax(paramInfo->max());
    if (!qIsNaN(paramInfo->userMin())) {
        metaData->setRawUserMin(paramInfo->userMin());
    }
    if (!qIsNaN(paramInfo->userMax())) {
        metaData->setRawUserMax(paramInfo->userMax());
    }
    fact->setMetaData(metaData);
    list->append(fact);
}

void SimpleMissionItem::_rebuildTextFieldFacts()
{
    _textFieldFacts->clear();
    _textFieldFactsAdvanced->clear();

    if (rawEdit()) {
        _nanFacts->clear();
        _nanFactsAdvanced->clear();
        // Raw values are edits the operator makes, so these attachments count as changes.
        const QStringList names = {QStringLiteral("Param1"), QStringLiteral("Param2"), QStringLiteral("Param3"),
                                   QStringLiteral("Param4"), QStringLiteral("Lat/X"),  QStringLiteral("Lon/Y"),
                                   QStringLiteral("Alt/Z")};
        for (int param = 1; param <= 7; param++) {
            Fact *fact = _paramFact(param);
            fact->setName(names[param - 1]);
            fact->setMetaData(s_simpleItemDefaultParamMetaData);
            // A value not set (NaN, "keep the vehicle's") is offered as one that can be set, not
            // shown as dashes in a number field.
            (qIsNaN(fact->rawValue().toDouble()) ? _nanFacts : _textFieldFacts)->append(fact);
        }
        return;
    }

    _placeShownParamFacts(uiInfo(), false, _textFieldFacts, _textFieldFactsAdvanced,
                          [](const MissionCmdParamInfo *paramInfo) {
                              return paramInfo->enumStrings().isEmpty() && !paramInfo->nanUnchanged();
                          });
}

void SimpleMissionItem::_placeShownParamFacts(MissionCommandUIInfo *info, bool comboBox, QmlObjectListModel *list,
                                              QmlObjectListModel *advancedList,
                                              const std::function<bool(const MissionCmdParamInfo *)> &belongs)
{
    if (!info) {
        return;
    }
    _ignoreDirtyChangeSignals = true;
    for (int param = 1; param <= 7; param++) {
        bool shown = false;
        MissionCmdParamInfo *paramInfo = info->paramInfoForIndex(param, shown);
        if (paramInfo && shown && belongs(paramInfo)) {
            _placeParamFact(paramInfo, param, comboBox, paramInfo->advanced() ? advancedList : list);
        }
    }
    _ignoreDirtyChangeSignals = false;
}

void SimpleMissionItem::_rebuildNaNFacts()
{
    // Raw editing lists its unset values with the others, in _rebuildTextFieldFacts.
    if (rawEdit()) {
        return;
    }
    _nanFacts->clear();
    _nanFactsAdvanced->clear();

    _placeShownParamFacts(uiInfo(), false, _nanFacts, _nanFactsAdvanced,
                          [](const MissionCmdParamInfo *paramInfo) { return paramInfo->nanUnchanged(); });
}

void SimpleMissionItem::_rebuildComboBoxFacts()
{
    _comboboxFacts->clear();
    _comboboxFactsAdvanced->clear();

    if (rawEdit()) {
        _comboboxFacts->append(_missionItem.commandFact());
        _comboboxFacts->append(_missionItem.frameFact());
        return;
    }

    _placeShownParamFacts(uiInfo(), true, _comboboxFacts, _comboboxFactsAdvanced,
                          [](const MissionCmdParamInfo *paramInfo) { return !paramInfo->enumStrings().isEmpty(); });
}

void SimpleMissionItem::_altitudeChanged()
{
    if (!specifiesAltitude()) {
        return;
    }
    if (_altitudeFrame == PlanAltitude::AltitudeFrameCalcAboveTerrain
        || _altitudeFrame == PlanAltitude::AltitudeFrameTerrain) {
        _amslAltAboveTerrainFact.setRawValue(qQNaN());
        _terrainAltChanged();
        if (_altitudeFrame == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
            return;
        }
    }
    _missionItem.setParam7(_altitudeFact.rawValue().toDouble());
}

void SimpleMissionItem::_missionFrameChanged()
{
    if (!specifiesAltitude() || _followingMissionFrame) {
        return;
    }
    const PlanAltitude::AltitudeFrame frame =
        _altitudeFrameOfMissionFrame(_missionItem.frame(), _altitudeFrame, _altitudeFrame);
    if (frame == _altitudeFrame) {
        return;
    }
    _altitudeFrame = frame;
    {
        const QScopedValueRollback<bool> following(_followingMissionFrame, true);
        emit altitudeFrameChanged();
    }
    // The plan's one frame no longer holds for every item: each shows its own.
    if (_missionController && _missionController->globalAltitudeFrame() != PlanAltitude::AltitudeFrameMixed
        && _missionController->globalAltitudeFrame() != frame) {
        _missionController->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameMixed);
    }
}

void SimpleMissionItem::_param7Changed()
{
    // In the calculated frame param7 is worked out from the terrain; elsewhere it is the altitude.
    if (!specifiesAltitude() || _altitudeFrame == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
        return;
    }
    _altitudeFact.setRawValue(_missionItem.param7());
}

void SimpleMissionItem::_altitudeFrameChanged()
{
    if (_followingMissionFrame) {
        _altitudeChanged();
        return;
    }
    switch (_altitudeFrame) {
    case PlanAltitude::AltitudeFrameRelative:
        _missionItem.setFrame(MAV_FRAME_GLOBAL_RELATIVE_ALT);
        break;
    case PlanAltitude::AltitudeFrameAbsolute:
        _missionItem.setFrame(MAV_FRAME_GLOBAL);
        break;
    case PlanAltitude::AltitudeFrameCalcAboveTerrain:
        // The vehicle gets an absolute altitude the planner works out from the terrain.
        _missionItem.setFrame(MAV_FRAME_GLOBAL);
        _missionItem.setParam7(qQNaN());
        _amslAltAboveTerrainFact.setRawValue(qQNaN());
        break;
    case PlanAltitude::AltitudeFrameTerrain:
        _missionItem.setFrame(MAV_FRAME_GLOBAL_TERRAIN_ALT);
        break;
    case PlanAltitude::AltitudeFrameMixed:
    case PlanAltitude::AltitudeFrameNone:
        qWarning().noquote() << "Internal Error SimpleMissionItem::_altitudeFrameChanged: Invalid altitudeFrame == "
                                    + simpleItemFrameName(_altitudeFrame);
        break;
    }
    _altitudeChanged();
}

void SimpleMissionItem::_terrainAltChanged()
{
    if (!specifiesAltitude()) {
        return;
    }
    const bool calculated = _altitudeFrame == PlanAltitude::AltitudeFrameCalcAboveTerrain;
    if (!calculated && _altitudeFrame != PlanAltitude::AltitudeFrameTerrain) {
        return;
    }
    if (qIsNaN(_terrainAltitude)) {
        if (calculated) {
            _missionItem.setParam7(qQNaN());
        }
        _amslAltAboveTerrainFact.setRawValue(qQNaN());
    } else {
        const double newAmslAlt = _terrainAltitude + _altitudeFact.rawValue().toDouble();
        if (!ZVR::fuzzyCompare(newAmslAlt, _amslAltAboveTerrainFact.rawValue().toDouble())) {
            if (calculated) {
                _missionItem.setParam7(newAmslAlt);
            }
            _amslAltAboveTerrainFact.setRawValue(newAmslAlt);
        }
    }
    emit readyForSaveStateChanged();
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

#include "moc_SimpleMissionItem.cpp"
