#include "CameraTracking.h"

#include "VehicleCameraControl.h"

#include <QtCore/QtMath>

#include <cmath>

namespace {

bool trackingFuzzyEqual(double a, double b)
{
    // qFuzzyCompare fails for values at zero.
    if (qFuzzyIsNull(a) || qFuzzyIsNull(b)) {
        return std::abs(a - b) <= 1e-12;
    }
    return qFuzzyCompare(a, b);
}

double clampUnit(float value)
{
    return std::isnan(value) ? 0.0 : qBound(0.0, static_cast<double>(value), 1.0);
}

} // namespace

CameraTracking::CameraTracking(bool supportsRect, bool supportsPoint, SendCommand sendCommand, QObject *parent)
    : QObject(parent)
    , _sendCommand(std::move(sendCommand))
    , _supportsRect(supportsRect)
    , _supportsPoint(supportsPoint)
{
}

void CameraTracking::setEnabled(bool enabled)
{
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    if (!enabled) {
        stop();
    }
    emit enabledChanged();
}

void CameraTracking::_requestStatus()
{
    _sendCommand(MAV_CMD_SET_MESSAGE_INTERVAL, MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS, 500000.0f, 0.0f, 0.0f);
}

void CameraTracking::_setImageIsActive(bool active)
{
    if (_imageIsActive != active) {
        _imageIsActive = active;
        emit imageIsActiveChanged();
    }
}

void CameraTracking::startRect(QRectF rect)
{
    if (!_supportsRect) {
        qCCritical(VehicleCameraControlLog) << "startTrackingRect called but camera does not have rectangle tracking capability";
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Start Tracking (Rectangle: [" << rect.topLeft() << "-" << rect.bottomRight() << "])";
    _sendCommand(MAV_CMD_CAMERA_TRACK_RECTANGLE, static_cast<float>(rect.x()), static_cast<float>(rect.y()),
                 static_cast<float>(rect.x() + rect.width()), static_cast<float>(rect.y() + rect.height()));
    _requestStatus();
}

void CameraTracking::startPoint(QPointF point, double radius)
{
    if (!_supportsPoint) {
        qCCritical(VehicleCameraControlLog) << "startTrackingPoint called but camera does not have point tracking capability";
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Start Tracking (Point: [" << point << "], Radius:  " << radius;
    _sendCommand(MAV_CMD_CAMERA_TRACK_POINT, static_cast<float>(point.x()), static_cast<float>(point.y()),
                 static_cast<float>(radius), 0.0f);
    _requestStatus();
}

void CameraTracking::stop()
{
    qCDebug(VehicleCameraControlLog) << "Stop Tracking";
    _sendCommand(MAV_CMD_CAMERA_STOP_TRACKING, 0.0f, 0.0f, 0.0f, 0.0f);
    _sendCommand(MAV_CMD_SET_MESSAGE_INTERVAL, MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS, -1.0f, 0.0f, 0.0f);
    _imageRect = QRectF();
    _imagePoint = QPointF();
    _imageRadius = 0.0;
    if (_imageIsActive) {
        _imageIsActive = false;
        emit imageIsActiveChanged();
    }
    if (_imageIsPoint) {
        _imageIsPoint = false;
        emit imageIsPointChanged();
    }
}

void CameraTracking::handleTrackingImageStatus(const mavlink_camera_tracking_image_status_t &tracking)
{
    qCDebug(VehicleCameraControlLog) << "Received CAMERA_TRACKING_IMAGE_STATUS:" << tracking.tracking_status
                                     << tracking.tracking_mode << tracking.point_x << tracking.point_y << tracking.rec_top_x
                                     << tracking.rec_top_y << " -> " << tracking.rec_bottom_x << tracking.rec_bottom_y
                                     << tracking.radius << tracking.target_data;
    _imageStatus = tracking;
    const bool wasPoint = _imageIsPoint;
    const bool off = !(tracking.tracking_status & CAMERA_TRACKING_STATUS_FLAGS_ACTIVE)
                     || (tracking.target_data & (CAMERA_TRACKING_TARGET_DATA_EMBEDDED | CAMERA_TRACKING_TARGET_DATA_RENDERED))
                     || !_enabled;
    if (off) {
        qCDebug(VehicleCameraControlLog) << "Tracking off";
        _imageRadius = 0.0;
        _imageRect = QRectF();
        _imagePoint = QPointF();
        _setImageIsActive(false);
        _imageIsPoint = false;
    } else if (tracking.tracking_mode == CAMERA_TRACKING_MODE_POINT) {
        const QPointF point(clampUnit(tracking.point_x), clampUnit(tracking.point_y));
        double radius = tracking.radius;
        if (std::isnan(radius) || radius <= 0.0) {
            radius = 0.05;
        } else if (radius > 1.0) {
            radius = 1.0;
        }
        qCDebug(VehicleCameraControlLog) << "Tracking Point [" << point << "] radius:" << radius;
        _imageRect = QRectF();
        if (!trackingFuzzyEqual(point.x(), _imagePoint.x()) || !trackingFuzzyEqual(point.y(), _imagePoint.y())) {
            _imagePoint = point;
            emit imagePointChanged();
        }
        if (!trackingFuzzyEqual(radius, _imageRadius)) {
            _imageRadius = radius;
            emit imageRadiusChanged();
        }
        _imageIsPoint = true;
    } else {
        const QRectF rect = QRectF(QPointF(clampUnit(tracking.rec_top_x), clampUnit(tracking.rec_top_y)),
                                   QPointF(clampUnit(tracking.rec_bottom_x), clampUnit(tracking.rec_bottom_y)))
                                .normalized();
        qCDebug(VehicleCameraControlLog) << "Tracking Rect [" << rect << "]";
        _imageRadius = 0.0;
        _imagePoint = QPointF();
        if (!trackingFuzzyEqual(rect.x(), _imageRect.x()) || !trackingFuzzyEqual(rect.y(), _imageRect.y())
            || !trackingFuzzyEqual(rect.width(), _imageRect.width())
            || !trackingFuzzyEqual(rect.height(), _imageRect.height())) {
            _imageRect = rect;
            emit imageRectChanged();
        }
        _imageIsPoint = false;
    }
    if (!off) {
        _setImageIsActive(true);
    }
    if (wasPoint != _imageIsPoint) {
        emit imageIsPointChanged();
    }
}

#include "moc_CameraTracking.cpp"
