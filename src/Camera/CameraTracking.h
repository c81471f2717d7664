#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include <functional>

#include <mavlink.h>

// A camera's object tracking: starts and stops it by rectangle or point, and follows the
// tracked area that CAMERA_TRACKING_IMAGE_STATUS reports while tracking is on. Its camera
// owns it and repeats its signals as its own.
class CameraTracking : public QObject
{
    Q_OBJECT

public:
    // Sends a command to the camera's component, telling the user when it fails.
    using SendCommand = std::function<void(MAV_CMD command, float param1, float param2, float param3, float param4)>;

    CameraTracking(bool supportsRect, bool supportsPoint, SendCommand sendCommand, QObject *parent = nullptr);

    bool supportsRect() const { return _supportsRect; }
    bool supportsPoint() const { return _supportsPoint; }
    bool enabled() const { return _enabled; }
    // Switching off stops the tracking.
    void setEnabled(bool enabled);
    bool imageIsActive() const { return _imageIsActive; }
    bool imageIsPoint() const { return _imageIsPoint; }
    QRectF imageRect() const { return _imageRect; }
    QPointF imagePoint() const { return _imagePoint; }
    double imageRadius() const { return _imageRadius; }

    void startRect(QRectF rect);
    void startPoint(QPointF point, double radius);
    void stop();
    void handleTrackingImageStatus(const mavlink_camera_tracking_image_status_t &tracking);

signals:
    void enabledChanged();
    void imageIsActiveChanged();
    void imageIsPointChanged();
    void imageRectChanged();
    void imagePointChanged();
    void imageRadiusChanged();

private:
    void _requestStatus();
    void _setImageIsActive(bool active);

    SendCommand _sendCommand;
    bool _supportsRect = false;
    bool _supportsPoint = false;
    bool _enabled = false;
    bool _imageIsActive = false;
    bool _imageIsPoint = false;
    QRectF _imageRect;
    QPointF _imagePoint;
    double _imageRadius = 0.0;
    mavlink_camera_tracking_image_status_t _imageStatus{};
};
