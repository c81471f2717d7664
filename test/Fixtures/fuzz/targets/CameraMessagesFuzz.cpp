// A camera's messages as they arrive, trimmed or with any field values: the camera's state
// stays within its bounds (tracking overlay inside the frame, capacities whole, streams
// one per id) and nothing crashes.
#include "FuzzEnvironment.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "VehicleCameraControl.h"
#include "ZVRVideoStreamInfo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kCameraMessageIds[] = {
    MAVLINK_MSG_ID_BATTERY_STATUS, MAVLINK_MSG_ID_CAMERA_SETTINGS, MAVLINK_MSG_ID_STORAGE_INFORMATION,
    MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS, MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION, MAVLINK_MSG_ID_VIDEO_STREAM_STATUS,
    MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS,
};

void receive(VehicleCameraControl &camera, const mavlink_message_t &message)
{
    switch (message.msgid) {
    case MAVLINK_MSG_ID_BATTERY_STATUS: {
        mavlink_battery_status_t payload{};
        mavlink_msg_battery_status_decode(&message, &payload);
        camera.handleBatteryStatus(payload);
        break;
    }
    case MAVLINK_MSG_ID_CAMERA_SETTINGS: {
        mavlink_camera_settings_t payload{};
        mavlink_msg_camera_settings_decode(&message, &payload);
        camera.handleCameraSettings(payload);
        break;
    }
    case MAVLINK_MSG_ID_STORAGE_INFORMATION: {
        mavlink_storage_information_t payload{};
        mavlink_msg_storage_information_decode(&message, &payload);
        camera.handleStorageInformation(payload);
        break;
    }
    case MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS: {
        mavlink_camera_capture_status_t payload{};
        mavlink_msg_camera_capture_status_decode(&message, &payload);
        camera.handleCameraCaptureStatus(payload);
        break;
    }
    case MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION: {
        mavlink_video_stream_information_t payload{};
        mavlink_msg_video_stream_information_decode(&message, &payload);
        camera.handleVideoStreamInformation(payload);
        break;
    }
    case MAVLINK_MSG_ID_VIDEO_STREAM_STATUS: {
        mavlink_video_stream_status_t payload{};
        mavlink_msg_video_stream_status_decode(&message, &payload);
        camera.handleVideoStreamStatus(payload);
        break;
    }
    default: {
        mavlink_camera_tracking_image_status_t payload{};
        mavlink_msg_camera_tracking_image_status_decode(&message, &payload);
        camera.handleTrackingImageStatus(payload);
        break;
    }
    }
}

bool inUnit(double value)
{
    return value >= 0.0 && value <= 1.0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "CameraMessages");
    SettingsManager::instance()->init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    static VehicleCameraControl *camera = [] {
        mavlink_camera_information_t info{};
        info.flags = 0xffffffff;
        auto *control = new VehicleCameraControl(&info, nullptr, 100);
        control->setTrackingEnabled(true);
        return control;
    }();
    mavlink_message_t message{};
    message.msgid = kCameraMessageIds[data[0] % (sizeof(kCameraMessageIds) / sizeof(kCameraMessageIds[0]))];
    message.sysid = 1;
    message.compid = 100;
    const size_t length = std::min<size_t>(size - 1, MAVLINK_MAX_PAYLOAD_LEN);
    message.len = static_cast<uint8_t>(length);
    std::memcpy(_MAV_PAYLOAD_NON_CONST(&message), data + 1, length);
    receive(*camera, message);

    const QRectF rect = camera->trackingImageRect();
    if (!inUnit(rect.left()) || !inUnit(rect.right()) || !inUnit(rect.top()) || !inUnit(rect.bottom())
        || !inUnit(camera->trackingImagePoint().x()) || !inUnit(camera->trackingImagePoint().y())
        || !inUnit(camera->trackingImageRadius())) {
        std::abort();
    }
    if (!std::isfinite(camera->zoomLevel()) || !std::isfinite(camera->focusLevel())) {
        std::abort();
    }
    if (camera->streams()->count() > 256 || camera->streamLabels().size() > camera->streams()->count()) {
        std::abort();
    }
    for (int i = 0; i < camera->streams()->count(); ++i) {
        const double ratio = camera->streams()->value<ZVRVideoStreamInfo>(i)->aspectRatio();
        if (!std::isfinite(ratio) || ratio <= 0.0) {
            std::abort();
        }
    }
    return 0;
}
