#include "VehicleCameraControl.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QtMath>

ZVR_LOGGING_CATEGORY(VehicleCameraControlLog, "Camera.VehicleCameraControl")

VehicleCameraControl::VehicleCameraControl(const mavlink_camera_information_t *info, Vehicle *vehicle, int compID,
                                           QObject *parent)
    : MavlinkCameraControlInterface(vehicle, parent)
    , _compID(compID)
{
    if (info) {
        _info = *info;
        // The name field is not terminated when it fills its 32 bytes.
        _modelName = QString::fromUtf8(reinterpret_cast<const char *>(_info.model_name),
                                       qstrnlen(reinterpret_cast<const char *>(_info.model_name), sizeof(_info.model_name)));
    }
}

VehicleCameraControl::~VehicleCameraControl() = default;

bool VehicleCameraControl::hasZoom() const
{
    return _info.flags & CAMERA_CAP_FLAGS_HAS_BASIC_ZOOM;
}

bool VehicleCameraControl::supportsTrackingPoint() const
{
    return _info.flags & CAMERA_CAP_FLAGS_HAS_TRACKING_POINT;
}

bool VehicleCameraControl::supportsTrackingRect() const
{
    return _info.flags & CAMERA_CAP_FLAGS_HAS_TRACKING_RECTANGLE;
}

void VehicleCameraControl::setThermalMode(ThermalViewMode mode)
{
    if (mode < THERMAL_OFF || mode > THERMAL_PIP) {
        qCWarning(VehicleCameraControlLog) << "Ignoring unknown thermal mode" << mode;
        return;
    }
    if (mode != _thermalMode) {
        _thermalMode = mode;
        emit thermalModeChanged();
    }
}

void VehicleCameraControl::setThermalOpacity(double opacity)
{
    opacity = qBound(0.0, opacity, 100.0);
    if (qAbs(opacity - _thermalOpacity) > 0.1) {
        _thermalOpacity = opacity;
        emit thermalOpacityChanged();
    }
}

void VehicleCameraControl::setTrackingEnabled(bool enabled)
{
    if (enabled == _trackingEnabled) {
        return;
    }
    _trackingEnabled = enabled;
    if (!enabled) {
        stopTracking();
    }
    emit trackingEnabledChanged();
}

void VehicleCameraControl::stepZoom(int direction)
{
    if (!hasZoom()) {
        qCWarning(VehicleCameraControlLog) << "stepZoom called but camera has no zoom";
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Step zoom" << direction;
}

void VehicleCameraControl::startTrackingRect(QRectF rect)
{
    if (!supportsTrackingRect()) {
        qCCritical(VehicleCameraControlLog) << "startTrackingRect called but camera does not have rectangle tracking capability";
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Start Tracking (Rectangle: [" << rect.topLeft() << rect.bottomRight() << "])";
}

void VehicleCameraControl::startTrackingPoint(QPointF point, double radius)
{
    if (!supportsTrackingPoint()) {
        qCCritical(VehicleCameraControlLog) << "startTrackingPoint called but camera does not have point tracking capability";
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Start Tracking (Point: [" << point << "], Radius: " << radius;
}

void VehicleCameraControl::stopTracking()
{
    qCDebug(VehicleCameraControlLog) << "Stop Tracking";
    _trackingImageRect = QRectF();
    _trackingImagePoint = QPointF();
    _trackingImageRadius = 0.0;
    if (_trackingImageIsActive) {
        _trackingImageIsActive = false;
        emit trackingImageIsActiveChanged();
    }
    if (_trackingImageIsPoint) {
        _trackingImageIsPoint = false;
        emit trackingImageIsPointChanged();
    }
}

#include "moc_VehicleCameraControl.cpp"
