#pragma once

#include "MavlinkCameraControlInterface.h"

#include <mavlink.h>

class Vehicle;

// One MAVLink camera of a vehicle, made from its CAMERA_INFORMATION. Holds the tracking
// and thermal state that the fly view reads; the commands to the camera arrive with the
// camera subsystem, until then a request is checked and logged but not sent.
class VehicleCameraControl : public MavlinkCameraControlInterface
{
    Q_OBJECT

public:
    VehicleCameraControl(const mavlink_camera_information_t *info, Vehicle *vehicle, int compID, QObject *parent = nullptr);
    ~VehicleCameraControl() override;

    int compID() const { return _compID; }
    // A copy: the caller's message may be gone once the control exists.
    const mavlink_camera_information_t &info() const { return _info; }

    QString modelName() const override { return _modelName; }
    bool hasZoom() const override;
    bool hasTracking() const override { return supportsTrackingPoint() || supportsTrackingRect(); }
    bool supportsTrackingPoint() const override;
    bool supportsTrackingRect() const override;

    ThermalViewMode thermalMode() const override { return _thermalMode; }
    void setThermalMode(ThermalViewMode mode) override;
    double thermalOpacity() const override { return _thermalOpacity; }
    void setThermalOpacity(double opacity) override;

    bool trackingEnabled() const override { return _trackingEnabled; }
    void setTrackingEnabled(bool enabled) override;
    bool trackingImageIsActive() const override { return _trackingImageIsActive; }
    bool trackingImageIsPoint() const override { return _trackingImageIsPoint; }
    QRectF trackingImageRect() const override { return _trackingImageRect; }
    QPointF trackingImagePoint() const override { return _trackingImagePoint; }
    double trackingImageRadius() const override { return _trackingImageRadius; }

    void stepZoom(int direction) override;
    void startTrackingRect(QRectF rect) override;
    void startTrackingPoint(QPointF point, double radius) override;
    void stopTracking() override;

private:
    int _compID = 0;
    mavlink_camera_information_t _info{};
    QString _modelName;
    ThermalViewMode _thermalMode = THERMAL_BLEND;
    double _thermalOpacity = 85.0;
    bool _trackingEnabled = false;
    bool _trackingImageIsActive = false;
    bool _trackingImageIsPoint = false;
    QRectF _trackingImageRect;
    QPointF _trackingImagePoint;
    double _trackingImageRadius = 0.0;
};
