#include "CameraTriggerPointsHandler.h"

#include "QmlObjectListModel.h"
#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "ZVRGeoBoundingCube.h"
#include "ZVRIntegerConversion.h"
#include "ZVRLoggingCategory.h"

#include <QtQml/QJSEngine>

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

CameraTriggerPointsHandler::CameraTriggerPointsHandler(Vehicle *vehicle)
    : QObject(vehicle)
    , _points(new QmlObjectListModel(this))
{
    VehicleMessageRouter *router = vehicle->messageRouter();
    router->subscribe(MAVLINK_MSG_ID_CAMERA_FEEDBACK, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleCameraFeedback(message); });
    router->subscribe(MAVLINK_MSG_ID_CAMERA_IMAGE_CAPTURED, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleCameraImageCaptured(message); });
}

void CameraTriggerPointsHandler::clear()
{
    _imageCapturedSeen = false;
    _points->clearAndDeleteContents();
}

void CameraTriggerPointsHandler::_handleCameraFeedback(const mavlink_message_t &message)
{
    if (_imageCapturedSeen) {
        return;
    }
    mavlink_camera_feedback_t feedback{};
    mavlink_msg_camera_feedback_decode(&message, &feedback);
    const QGeoCoordinate coordinate(ZVRIntegerConversion::degE7ToDegrees(feedback.lat), ZVRIntegerConversion::degE7ToDegrees(feedback.lng), static_cast<double>(feedback.alt_msl));
    qCDebug(VehicleLog) << "_handleCameraFeedback coord:index" << coordinate << feedback.img_idx;
    _addPoint(coordinate);
}

void CameraTriggerPointsHandler::_handleCameraImageCaptured(const mavlink_message_t &message)
{
    if (!_imageCapturedSeen) {
        _imageCapturedSeen = true;
        // The picture that made the switch was already marked by its CAMERA_FEEDBACK.
        if (_points->count() > 0) {
            return;
        }
    }
    mavlink_camera_image_captured_t captured{};
    mavlink_msg_camera_image_captured_decode(&message, &captured);
    const QGeoCoordinate coordinate(ZVRIntegerConversion::degE7ToDegrees(captured.lat), ZVRIntegerConversion::degE7ToDegrees(captured.lon), captured.alt / 1000.0);
    qCDebug(VehicleLog) << "_handleCameraFeedback coord:index" << coordinate << captured.image_index
                        << captured.capture_result;
    if (captured.capture_result == 1) {
        _addPoint(coordinate);
    }
}

void CameraTriggerPointsHandler::_addPoint(const QGeoCoordinate &coordinate)
{
    auto *point = new ZVRQGeoCoordinate(coordinate, _points);
    point->setDirty(false);
    // The list owns its points; QML must never collect one it was handed.
    QJSEngine::setObjectOwnership(point, QJSEngine::CppOwnership);
    _points->append(point);
}
