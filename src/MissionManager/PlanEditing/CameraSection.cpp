#include "CameraSection.h"

#include "FactMetaData.h"
#include "FirmwarePlugin.h"
#include "MissionItem.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "SimpleMissionItem.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(CameraSectionLog, "Plan.CameraSection")

QMap<QString, FactMetaData *> CameraSection::s_metaDataMap;

namespace {

const QString kGimbalPitchName = QStringLiteral("GimbalPitch");
const QString kGimbalYawName = QStringLiteral("GimbalYaw");
const QString kCameraActionName = QStringLiteral("CameraAction");
const QString kCameraPhotoIntervalDistanceName = QStringLiteral("CameraPhotoIntervalDistance");
const QString kCameraPhotoIntervalTimeName = QStringLiteral("CameraPhotoIntervalTime");
const QString kCameraModeName = QStringLiteral("CameraMode");

MissionItem *newSectionItem(int &nextSequenceNumber, MAV_CMD command, double param1, double param2, double param3,
                            double param4, double param5, double param6, double param7, QObject *missionItemParent)
{
    return new MissionItem(nextSequenceNumber++, command, MAV_FRAME_MISSION, param1, param2, param3, param4, param5,
                           param6, param7, true /* autoContinue */, false /* isCurrentItem */, missionItemParent);
}

// A plain item the section may take in: only one with the autocontinue flag the section
// writes, so that taking it in changes no value of a file or a vehicle's mission (the frame of
// a command without a position is read by no firmware, and vehicles report their own).
SimpleMissionItem *simpleItemAt(QmlObjectListModel *visualItems, int index)
{
    if (!visualItems || index < 0 || index >= visualItems->count()) {
        return nullptr;
    }
    SimpleMissionItem *item = visualItems->value<SimpleMissionItem>(index);
    if (!item || !item->missionItem().autoContinue()) {
        return nullptr;
    }
    return item;
}

void removeAndDelete(QmlObjectListModel *visualItems, int index)
{
    if (QObject *removed = visualItems->removeAt(index)) {
        removed->deleteLater();
    }
}

} // namespace

CameraSection::CameraSection(PlanMasterController *masterController, QObject *parent)
    : Section(masterController, parent)
    , _gimbalYawFact(0, kGimbalYawName, FactMetaData::valueTypeDouble)
    , _gimbalPitchFact(0, kGimbalPitchName, FactMetaData::valueTypeDouble)
    , _cameraActionFact(0, kCameraActionName, FactMetaData::valueTypeDouble)
    , _cameraPhotoIntervalDistanceFact(0, kCameraPhotoIntervalDistanceName, FactMetaData::valueTypeDouble)
    , _cameraPhotoIntervalTimeFact(0, kCameraPhotoIntervalTimeName, FactMetaData::valueTypeUint32)
    , _cameraModeFact(0, kCameraModeName, FactMetaData::valueTypeUint32)
{
    if (s_metaDataMap.isEmpty()) {
        s_metaDataMap = FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/CameraSection.FactMetaData.json"),
                                                            nullptr);
    }
    for (Fact *fact : {&_gimbalPitchFact, &_gimbalYawFact, &_cameraActionFact, &_cameraPhotoIntervalDistanceFact,
                       &_cameraPhotoIntervalTimeFact, &_cameraModeFact}) {
        _initFact(*fact);
    }

    connect(this, &CameraSection::specifyGimbalChanged, this, &CameraSection::_specifyChanged);
    connect(this, &CameraSection::specifyGimbalChanged, this, &CameraSection::_setDirty);
    connect(this, &CameraSection::specifyCameraModeChanged, this, &CameraSection::_specifyChanged);
    connect(this, &CameraSection::specifyCameraModeChanged, this, &CameraSection::_setDirty);
    connect(&_cameraActionFact, &Fact::valueChanged, this, &CameraSection::_cameraActionChanged);
    connect(&_gimbalPitchFact, &Fact::valueChanged, this, &CameraSection::_dirtyIfSpecified);
    connect(&_gimbalPitchFact, &Fact::valueChanged, this, &CameraSection::_updateSpecifiedGimbalPitch);
    connect(&_gimbalYawFact, &Fact::valueChanged, this, &CameraSection::_dirtyIfSpecified);
    connect(&_gimbalYawFact, &Fact::valueChanged, this, &CameraSection::_updateSpecifiedGimbalYaw);
    connect(&_cameraPhotoIntervalDistanceFact, &Fact::valueChanged, this, &CameraSection::_setDirty);
    connect(&_cameraPhotoIntervalTimeFact, &Fact::valueChanged, this, &CameraSection::_setDirty);
    connect(&_cameraModeFact, &Fact::valueChanged, this, &CameraSection::_setDirty);
}

void CameraSection::_initFact(Fact &fact)
{
    // A resource that failed to load leaves the plain Fact: the section still works, with zero defaults.
    if (FactMetaData *metaData = s_metaDataMap.value(fact.name())) {
        fact.setMetaData(metaData, true /* setDefaultFromMetaData */);
        fact.setRawValue(metaData->rawDefaultValue());
    }
}

void CameraSection::setAvailable(bool available)
{
    if (_available != available) {
        _available = available;
        emit availableChanged(available);
    }
}

void CameraSection::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void CameraSection::setSpecifyGimbal(bool specifyGimbal)
{
    if (_specifyGimbal != specifyGimbal) {
        _specifyGimbal = specifyGimbal;
        emit specifyGimbalChanged(specifyGimbal);
        emit specifiedGimbalYawChanged(specifiedGimbalYaw());
        emit specifiedGimbalPitchChanged(specifiedGimbalPitch());
    }
}

void CameraSection::setSpecifyCameraMode(bool specifyCameraMode)
{
    if (_specifyCameraMode != specifyCameraMode) {
        _specifyCameraMode = specifyCameraMode;
        emit specifyCameraModeChanged(specifyCameraMode);
    }
}

double CameraSection::specifiedGimbalYaw() const
{
    return _specifyGimbal ? _gimbalYawFact.rawValue().toDouble() : qQNaN();
}

double CameraSection::specifiedGimbalPitch() const
{
    return _specifyGimbal ? _gimbalPitchFact.rawValue().toDouble() : qQNaN();
}

bool CameraSection::cameraModeSupported() const
{
    if (_specifyCameraMode) {
        return true;
    }
    Vehicle *vehicle = _masterController ? _masterController->controllerVehicle() : nullptr;
    if (!vehicle || !vehicle->firmwarePlugin()) {
        return false;
    }
    return vehicle->firmwarePlugin()->supportedMissionCommands(ZVRMAVLink::VehicleClassGeneric).contains(MAV_CMD_SET_CAMERA_MODE);
}

int CameraSection::itemCount() const
{
    int count = 0;
    if (_specifyCameraMode) {
        count++;
    }
    if (_specifyGimbal) {
        count++;
    }
    switch (_cameraActionFact.rawValue().toInt()) {
    case CameraActionNone:
        break;
    case StopTakingPhotos:
        count += 2;
        break;
    default:
        count++;
        break;
    }
    return count;
}

void CameraSection::appendSectionItems(QList<MissionItem *> &items, QObject *missionItemParent, int &nextSequenceNumber)
{
    const double nan = qQNaN();

    if (_specifyCameraMode) {
        items.append(newSectionItem(nextSequenceNumber, MAV_CMD_SET_CAMERA_MODE, 0,
                                    _cameraModeFact.rawValue().toDouble(), nan, nan, nan, nan, nan, missionItemParent));
    }
    if (_specifyGimbal) {
        items.append(newSectionItem(nextSequenceNumber, MAV_CMD_DO_MOUNT_CONTROL, _gimbalPitchFact.rawValue().toDouble(),
                                    0, _gimbalYawFact.rawValue().toDouble(), 0, 0, 0, MAV_MOUNT_MODE_MAVLINK_TARGETING,
                                    missionItemParent));
    }

    switch (_cameraActionFact.rawValue().toInt()) {
    case TakePhotosIntervalTime:
        items.append(newSectionItem(nextSequenceNumber, MAV_CMD_IMAGE_START_CAPTURE, 0,
                                    _cameraPhotoIntervalTimeFact.rawValue().toInt(), 0, nan, nan, nan, nan,
                                    missionItemParent));
        break;
    case TakePhotoIntervalDistance: {
        // A distance of 0 turns the trigger off, as it was read: "trigger once" would add a photo.
        const double distance = _cameraPhotoIntervalDistanceFact.rawValue().toDouble();
        items.append(newSectionItem(nextSequenceNumber, MAV_CMD_DO_SET_CAM_TRIGG_DIST, distance, 0, distance > 0 ? 1 : 0,
                                    0, 0, 0, 0, missionItemParent));
        break;
    }
    case StopTakingPhotos:
        appendStopTakingPhotos(items, nextSequenceNumber, missionItemParent);
        break;
    case TakeVideo:
        items.append(newSectionItem(nextSequenceNumber, MAV_CMD_VIDEO_START_CAPTURE, 0, 0.2, nan, nan, nan, nan, nan,
                                    missionItemParent));
        break;
    case StopTakingVideo:
        appendStopTakingVideo(items, nextSequenceNumber, missionItemParent);
        break;
    case TakePhoto:
        items.append(newSectionItem(nextSequenceNumber, MAV_CMD_IMAGE_START_CAPTURE, 0, 0, 1, _photoSequenceCounter++,
                                    nan, nan, nan, missionItemParent));
        break;
    default:
        break;
    }
}

void CameraSection::appendStopTakingPhotos(QList<MissionItem *> &items, int &nextSequenceNumber, QObject *missionItemParent)
{
    const double nan = qQNaN();
    items.append(newSectionItem(nextSequenceNumber, MAV_CMD_DO_SET_CAM_TRIGG_DIST, 0, 0, 0, 0, 0, 0, 0, missionItemParent));
    items.append(newSectionItem(nextSequenceNumber, MAV_CMD_IMAGE_STOP_CAPTURE, 0, nan, nan, nan, nan, nan, nan,
                                missionItemParent));
}

void CameraSection::appendStopTakingVideo(QList<MissionItem *> &items, int &nextSequenceNumber, QObject *missionItemParent)
{
    const double nan = qQNaN();
    items.append(newSectionItem(nextSequenceNumber, MAV_CMD_VIDEO_STOP_CAPTURE, 0, nan, nan, nan, nan, nan, nan,
                                missionItemParent));
}

bool CameraSection::scanStopTakingPhotos(QmlObjectListModel *visualItems, int scanIndex, bool removeScannedItems)
{
    SimpleMissionItem *item = simpleItemAt(visualItems, scanIndex);
    if (!item) {
        return false;
    }
    const MissionItem &trigger = item->missionItem();
    if (trigger.command() != MAV_CMD_DO_SET_CAM_TRIGG_DIST || trigger.param1() != 0 || trigger.param2() != 0
        || trigger.param3() != 0 || trigger.param4() != 0 || trigger.param5() != 0 || trigger.param6() != 0
        || trigger.param7() != 0) {
        return false;
    }
    SimpleMissionItem *next = simpleItemAt(visualItems, scanIndex + 1);
    if (!next) {
        return false;
    }
    const MissionItem &stop = next->missionItem();
    if (stop.command() != MAV_CMD_IMAGE_STOP_CAPTURE || stop.param1() != 0) {
        return false;
    }
    if (removeScannedItems) {
        removeAndDelete(visualItems, scanIndex);
        removeAndDelete(visualItems, scanIndex);
    }
    return true;
}

bool CameraSection::scanStopTakingVideo(QmlObjectListModel *visualItems, int scanIndex, bool removeScannedItems)
{
    SimpleMissionItem *item = simpleItemAt(visualItems, scanIndex);
    if (!item) {
        return false;
    }
    const MissionItem &stop = item->missionItem();
    if (stop.command() != MAV_CMD_VIDEO_STOP_CAPTURE || stop.param1() != 0) {
        return false;
    }
    if (removeScannedItems) {
        removeAndDelete(visualItems, scanIndex);
    }
    return true;
}

bool CameraSection::_scanGimbal(QmlObjectListModel *visualItems, int scanIndex)
{
    SimpleMissionItem *item = simpleItemAt(visualItems, scanIndex);
    if (!item) {
        return false;
    }
    const MissionItem &missionItem = item->missionItem();
    if (missionItem.command() != MAV_CMD_DO_MOUNT_CONTROL || missionItem.param2() != 0 || missionItem.param4() != 0
        || missionItem.param5() != 0 || missionItem.param6() != 0
        || missionItem.param7() != double(MAV_MOUNT_MODE_MAVLINK_TARGETING)) {
        return false;
    }
    setSpecifyGimbal(true);
    _gimbalPitchFact.setRawValue(missionItem.param1());
    _gimbalYawFact.setRawValue(missionItem.param3());
    removeAndDelete(visualItems, scanIndex);
    return true;
}

bool CameraSection::_scanTakePhoto(QmlObjectListModel *visualItems, int scanIndex)
{
    SimpleMissionItem *item = simpleItemAt(visualItems, scanIndex);
    if (!item) {
        return false;
    }
    const MissionItem &missionItem = item->missionItem();
    if (missionItem.command() != MAV_CMD_IMAGE_START_CAPTURE || missionItem.param1() != 0 || missionItem.param2() != 0
        || missionItem.param3() != 1) {
        return false;
    }
    _cameraActionFact.setRawValue(TakePhoto);
    removeAndDelete(visualItems, scanIndex);
    return true;
}

bool CameraSection::_scanTakePhotosIntervalTime(QmlObjectListModel *visualItems, int scanIndex)
{
    SimpleMissionItem *item = simpleItemAt(visualItems, scanIndex);
    if (!item) {
        return false;
    }
    const MissionItem &missionItem = item->missionItem();
    if (missionItem.command() != MAV_CMD_IMAGE_START_CAPTURE || missionItem.param1() != 0
        || !(missionItem.param2() >= 1) || missionItem.param3() != 0) {
        return false;
    }
    _cameraActionFact.setRawValue(TakePhotosIntervalTime);
    _cameraPhotoIntervalTimeFact.setRawValue(missionItem.param2());
    removeAndDelete(visualItems, scanIndex);
    return true;
}

bool CameraSection::_scanTriggerStart(QmlObjectListModel *visualItems, int scanIndex)
{
    SimpleMissionItem *item = simpleItemAt(visualItems, scanIndex);
    if (!item) {
        return false;
    }
    const MissionItem &missionItem = item->missionItem();
    if (missionItem.command() != MAV_CMD_DO_SET_CAM_TRIGG_DIST || missionItem.param4() != 0
        || missionItem.param5() != 0 || missionItem.param6() != 0 || missionItem.param7() != 0) {
        return false;
    }
    const bool distance = missionItem.param1() > 0 && missionItem.param2() == 0 && missionItem.param3() == 1;
    // All zero without the stop-capture item behind it (that pair was tried first).
    const bool zero = missionItem.param1() == 0 && missionItem.param2() == 0 && missionItem.param3() == 0;
    if (!distance && !zero) {
        return false;
    }
    _cameraActionFact.setRawValue(TakePhotoIntervalDistance);
    _cameraPhotoIntervalDistanceFact.setRawValue(missionItem.param1());
    removeAndDelete(visualItems, scanIndex);
    return true;
}

bool CameraSection::_scanTriggerStop(QmlObjectListModel *visualItems, int scanIndex)
{
    if (!scanStopTakingPhotos(visualItems, scanIndex, true /* removeScannedItems */)) {
        return false;
    }
    _cameraActionFact.setRawValue(StopTakingPhotos);
    return true;
}

bool CameraSection::_scanTakeVideo(QmlObjectListModel *visualItems, int scanIndex)
{
    SimpleMissionItem *item = simpleItemAt(visualItems, scanIndex);
    if (!item) {
        return false;
    }
    const MissionItem &missionItem = item->missionItem();
    if (missionItem.command() != MAV_CMD_VIDEO_START_CAPTURE || missionItem.param1() != 0
        || missionItem.param2() != 0.2) {
        return false;
    }
    _cameraActionFact.setRawValue(TakeVideo);
    removeAndDelete(visualItems, scanIndex);
    return true;
}

bool CameraSection::_scanStopVideo(QmlObjectListModel *visualItems, int scanIndex)
{
    if (!scanStopTakingVideo(visualItems, scanIndex, true /* removeScannedItems */)) {
        return false;
    }
    _cameraActionFact.setRawValue(StopTakingVideo);
    return true;
}

bool CameraSection::_scanSetCameraMode(QmlObjectListModel *visualItems, int scanIndex)
{
    SimpleMissionItem *item = simpleItemAt(visualItems, scanIndex);
    if (!item) {
        return false;
    }
    const MissionItem &missionItem = item->missionItem();
    const double mode = missionItem.param2();
    if (missionItem.command() != MAV_CMD_SET_CAMERA_MODE || missionItem.param1() != 0
        || (mode != double(CAMERA_MODE_IMAGE) && mode != double(CAMERA_MODE_VIDEO) && mode != double(CAMERA_MODE_IMAGE_SURVEY))
        || !qIsNaN(missionItem.param3())) {
        return false;
    }
    setSpecifyCameraMode(true);
    _cameraModeFact.setRawValue(mode);
    removeAndDelete(visualItems, scanIndex);
    return true;
}

bool CameraSection::scanForSection(QmlObjectListModel *visualItems, int scanIndex)
{
    qCDebug(CameraSectionLog) << "CameraSection::scanForCameraSection visualItems->count():scanIndex;"
                              << (visualItems ? visualItems->count() : 0) << scanIndex;
    if (!_available || !visualItems || scanIndex < 0 || scanIndex >= visualItems->count()) {
        return false;
    }

    bool foundGimbal = false;
    bool foundCameraAction = false;
    bool foundCameraMode = false;
    while (scanIndex < visualItems->count()) {
        if (!foundGimbal && _scanGimbal(visualItems, scanIndex)) {
            foundGimbal = true;
            continue;
        }
        if (!foundCameraAction
            && (_scanTakePhoto(visualItems, scanIndex) || _scanTakePhotosIntervalTime(visualItems, scanIndex)
                || _scanTriggerStop(visualItems, scanIndex) || _scanTriggerStart(visualItems, scanIndex)
                || _scanTakeVideo(visualItems, scanIndex) || _scanStopVideo(visualItems, scanIndex))) {
            foundCameraAction = true;
            continue;
        }
        if (!foundCameraMode && _scanSetCameraMode(visualItems, scanIndex)) {
            foundCameraMode = true;
            continue;
        }
        break;
    }

    qCDebug(CameraSectionLog) << "CameraSection::scanForCameraSection foundGimbal:foundCameraAction:foundCameraMode;"
                              << foundGimbal << foundCameraAction << foundCameraMode;
    _settingsSpecified = foundGimbal || foundCameraAction || foundCameraMode;
    emit settingsSpecifiedChanged(_settingsSpecified);
    return _settingsSpecified;
}

void CameraSection::_setDirty()
{
    setDirty(true);
}

void CameraSection::_setDirtyAndUpdateItemCount()
{
    emit itemCountChanged(itemCount());
    setDirty(true);
}

void CameraSection::_updateSpecifiedGimbalYaw()
{
    if (_specifyGimbal) {
        emit specifiedGimbalYawChanged(specifiedGimbalYaw());
    }
}

void CameraSection::_updateSpecifiedGimbalPitch()
{
    if (_specifyGimbal) {
        emit specifiedGimbalPitchChanged(specifiedGimbalPitch());
    }
}

void CameraSection::_specifyChanged()
{
    _setDirtyAndUpdateItemCount();
    _updateSettingsSpecified();
}

void CameraSection::_cameraActionChanged()
{
    _setDirtyAndUpdateItemCount();
    _updateSettingsSpecified();
}

void CameraSection::_dirtyIfSpecified()
{
    if (_specifyGimbal) {
        setDirty(true);
    }
}

void CameraSection::_updateSettingsSpecified()
{
    const bool settingsSpecified = _specifyGimbal || _specifyCameraMode || _cameraActionFact.rawValue().toInt() != 0;
    if (_settingsSpecified != settingsSpecified) {
        _settingsSpecified = settingsSpecified;
        emit settingsSpecifiedChanged(settingsSpecified);
    }
}

#include "moc_CameraSection.cpp"
