#include "MissionManager.h"

#include "AppMessages.h"
#include "MissionCommandTree.h"
#include "MissionCommandUIInfo.h"
#include "MissionItem.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"

#include <QtCore/QTimer>

ZVR_LOGGING_CATEGORY(MissionManagerLog, "PlanManager.MissionManager")

MissionManager::MissionManager(VehicleServiceHost *vehicle)
    : PlanManager(vehicle, MAV_MISSION_TYPE_MISSION)
{
    // For the manager's whole life, beside the transaction's own subscription.
    for (const int messageId : {MAVLINK_MSG_ID_HEARTBEAT, MAVLINK_MSG_ID_MISSION_CURRENT, MAVLINK_MSG_ID_HIGH_LATENCY,
                                MAVLINK_MSG_ID_HIGH_LATENCY2}) {
        vehicle->subscribeMessage(messageId, this, [this](const mavlink_message_t &message) { _mavlinkMessageReceived(message); });
    }
}

void MissionManager::_mavlinkMessageReceived(const mavlink_message_t &message)
{
    switch (message.msgid) {
    case MAVLINK_MSG_ID_HEARTBEAT:
        _handleHeartbeat();
        break;
    case MAVLINK_MSG_ID_MISSION_CURRENT: {
        mavlink_mission_current_t current;
        mavlink_msg_mission_current_decode(&message, &current);
        _updateMissionIndex(current.seq);
        break;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY: {
        mavlink_high_latency_t highLatency;
        mavlink_msg_high_latency_decode(&message, &highLatency);
        _updateMissionIndex(highLatency.wp_num);
        break;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY2: {
        mavlink_high_latency2_t highLatency2;
        mavlink_msg_high_latency2_decode(&message, &highLatency2);
        _updateMissionIndex(highLatency2.wp_num);
        break;
    }
    default:
        break;
    }
}

void MissionManager::_updateMissionIndex(int index)
{
    if (index != _currentIndex) {
        qCDebug(MissionManagerLog) << "_updateMissionIndex currentIndex:" << index;
        _currentIndex = index;
        emit currentIndexChanged(index);
    }
    // Becomes the last current index only once a heartbeat shows the vehicle flying the mission.
    if (_currentIndex != _lastCurrentIndex && _currentIndex != _pendingLastCurrentIndex) {
        qCDebug(MissionManagerLog) << "_updateMissionIndex caching _lastCurrentIndex for possible update:" << _currentIndex;
        _pendingLastCurrentIndex = _currentIndex;
    }
}

void MissionManager::_handleHeartbeat()
{
    if (_pendingLastCurrentIndex == -1) {
        return;
    }
    if (_vehicle->flyingMission()) {
        qCDebug(MissionManagerLog) << "_handleHeartbeat updating lastCurrentIndex from cached value:"
                                   << _pendingLastCurrentIndex;
        _lastCurrentIndex = _pendingLastCurrentIndex;
        _pendingLastCurrentIndex = -1;
        emit lastCurrentIndexChanged(_lastCurrentIndex);
    }
}

void MissionManager::writeArduPilotGuidedMissionItem(const QGeoCoordinate &gotoCoord, bool altChangeOnly)
{
    if (inProgress()) {
        qCDebug(MissionManagerLog) << "writeArduPilotGuidedMissionItem called while transaction in progress";
        return;
    }

    _transaction = TransactionWrite;
    _connectToMavlink();

    const uint8_t targetSystem = static_cast<uint8_t>(_vehicle->id());
    const uint8_t targetComponent = static_cast<uint8_t>(_vehicle->defaultComponentId());
    const float latitude = static_cast<float>(gotoCoord.latitude());
    const float longitude = static_cast<float>(gotoCoord.longitude());
    const float altitude = static_cast<float>(gotoCoord.altitude());
    const uint8_t current = altChangeOnly ? 3 : 2;
    _sendMessage([=](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_mission_item_pack_chan(systemId, componentId, channel, message, targetSystem, targetComponent,
                                           0, MAV_FRAME_GLOBAL_RELATIVE_ALT, MAV_CMD_NAV_WAYPOINT, current, 1,
                                           0, 0, 0, 0, latitude, longitude, altitude, MAV_MISSION_TYPE_MISSION);
    });

    _startAckTimeout(AckGuidedItem);
    emit inProgressChanged(true);
}

bool MissionManager::_flownThrough(const MissionItem *item) const
{
    const MissionCommandUIInfo *uiInfo = MissionCommandTree::instance()->getUIInfo(
        _vehicle, ZVRMAVLink::vehicleClassFromMavType(_vehicle->vehicleType()), item->command());
    return uiInfo && uiInfo->specifiesCoordinate() && !uiInfo->isStandaloneCoordinate();
}

void MissionManager::generateResumeMission(int resumeIndex)
{
    if (_vehicle->isOfflineEditingVehicle()) {
        return;
    }
    if (inProgress()) {
        qCDebug(MissionManagerLog) << "generateResumeMission called while transaction in progress";
        return;
    }

    for (const MissionItem *item : std::as_const(_items)) {
        if (item->command() == MAV_CMD_DO_JUMP) {
            AppMessages::showAppMessage(tr("Unable to generate resume mission due to MAV_CMD_DO_JUMP command."));
            return;
        }
    }

    const bool homeIsItemZero = _sendHomePositionToVehicle();
    if (_items.isEmpty()) {
        qCDebug(MissionManagerLog) << "generateResumeMission called with no mission items";
        emit resumeMissionUploadFail();
        return;
    }

    resumeIndex = qMax(0, qMin(resumeIndex, static_cast<int>(_items.count()) - 1));

    // Back up to an item the vehicle flies through; item 0 is never examined.
    if (!_flownThrough(_items[resumeIndex])) {
        int flownThroughIndex = 0;
        for (int index = resumeIndex - 1; index > 0; --index) {
            if (_flownThrough(_items[index])) {
                flownThroughIndex = index;
                break;
            }
        }
        resumeIndex = flownThroughIndex;
    }

    // What stays in force before the resume point: home, take-off and the camera and speed commands.
    static const QList<MAV_CMD> keptCommands = {
        MAV_CMD_DO_CONTROL_VIDEO, MAV_CMD_DO_SET_ROI, MAV_CMD_DO_DIGICAM_CONFIGURE, MAV_CMD_DO_DIGICAM_CONTROL,
        MAV_CMD_DO_MOUNT_CONFIGURE, MAV_CMD_DO_MOUNT_CONTROL, MAV_CMD_DO_SET_CAM_TRIGG_DIST, MAV_CMD_DO_FENCE_ENABLE,
        MAV_CMD_IMAGE_START_CAPTURE, MAV_CMD_IMAGE_STOP_CAPTURE, MAV_CMD_VIDEO_START_CAPTURE,
        MAV_CMD_VIDEO_STOP_CAPTURE, MAV_CMD_DO_CHANGE_SPEED, MAV_CMD_SET_CAMERA_MODE,
    };
    // The resume list lives only until _writeItems holds its own copies below.
    QList<MissionItem *> resumeItems;
    int prefixCount = 0;
    for (int index = 0; index < _items.count(); ++index) {
        const MissionItem *item = _items[index];
        const MissionCommandUIInfo *uiInfo = MissionCommandTree::instance()->getUIInfo(
            _vehicle, ZVRMAVLink::vehicleClassFromMavType(_vehicle->vehicleType()), item->command());
        if ((index == 0 && homeIsItemZero) || index >= resumeIndex || keptCommands.contains(item->command())
            || (uiInfo && uiInfo->isTakeoffCommand())) {
            auto *copy = new MissionItem(*item, this);
            copy->setIsCurrentItem(false);
            resumeItems.append(copy);
            if (index < resumeIndex) {
                ++prefixCount;
            }
        }
    }

    // Prune the prefix from the resume point backwards: only the nearest ROI, camera mode and
    // camera start/stop stay.
    bool roiSeen = false;
    bool cameraModeSeen = false;
    bool cameraStartStopSeen = false;
    for (int index = prefixCount - 1; index >= 0; --index) {
        MissionItem *item = resumeItems[index];
        bool remove = false;
        switch (item->command()) {
        case MAV_CMD_DO_SET_ROI:
            remove = std::exchange(roiSeen, true);
            break;
        case MAV_CMD_SET_CAMERA_MODE:
            remove = std::exchange(cameraModeSeen, true);
            break;
        case MAV_CMD_IMAGE_START_CAPTURE:
            if (item->param3() != 0) {
                remove = true; // a fixed number of photos was taken before the resume point
                break;
            }
            [[fallthrough]];
        case MAV_CMD_DO_SET_CAM_TRIGG_DIST:
        case MAV_CMD_IMAGE_STOP_CAPTURE:
        case MAV_CMD_VIDEO_START_CAPTURE:
        case MAV_CMD_VIDEO_STOP_CAPTURE:
            remove = std::exchange(cameraStartStopSeen, true);
            break;
        default:
            break;
        }
        if (remove) {
            delete resumeItems.takeAt(index);
        }
    }

    const int currentEntry = homeIsItemZero ? 1 : 0;
    if (currentEntry >= resumeItems.count()) {
        qCDebug(MissionManagerLog) << "generateResumeMission resume list too short:" << resumeItems.count();
        qDeleteAll(resumeItems);
        emit resumeMissionUploadFail();
        return;
    }
    for (int index = 0; index < resumeItems.count(); ++index) {
        resumeItems[index]->setSequenceNumber(index);
    }
    resumeItems[currentEntry]->setIsCurrentItem(true);

    _clearAndDeleteWriteMissionItems();
    for (const MissionItem *item : std::as_const(resumeItems)) {
        _writeItems.append(new MissionItem(*item, this));
    }
    qDeleteAll(resumeItems);
    _resumeUpload = true;
    _writeMissionItemsWorker();
}

#include "moc_MissionManager.cpp"
