#pragma once

#include "FactGroup.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>

class Vehicle;

// One camera as the rest of the program sees it: what the fly view reads and asks of the
// camera it shows (zoom, the thermal picture, object tracking). The MAVLink camera and the
// stand-in used without one implement it.
class MavlinkCameraControlInterface : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(QString modelName READ modelName NOTIFY infoChanged)
    Q_PROPERTY(bool hasZoom READ hasZoom NOTIFY infoChanged)
    Q_PROPERTY(bool hasTracking READ hasTracking NOTIFY infoChanged)
    Q_PROPERTY(bool supportsTrackingPoint READ supportsTrackingPoint NOTIFY infoChanged)
    Q_PROPERTY(bool supportsTrackingRect READ supportsTrackingRect NOTIFY infoChanged)
    Q_PROPERTY(ThermalViewMode thermalMode READ thermalMode WRITE setThermalMode NOTIFY thermalModeChanged)
    Q_PROPERTY(double thermalOpacity READ thermalOpacity WRITE setThermalOpacity NOTIFY thermalOpacityChanged)
    Q_PROPERTY(bool trackingEnabled READ trackingEnabled WRITE setTrackingEnabled NOTIFY trackingEnabledChanged)
    Q_PROPERTY(bool trackingImageIsActive READ trackingImageIsActive NOTIFY trackingImageIsActiveChanged)
    Q_PROPERTY(bool trackingImageIsPoint READ trackingImageIsPoint NOTIFY trackingImageIsPointChanged)
    Q_PROPERTY(QRectF trackingImageRect READ trackingImageRect NOTIFY trackingImageRectChanged)
    Q_PROPERTY(QPointF trackingImagePoint READ trackingImagePoint NOTIFY trackingImagePointChanged)
    Q_PROPERTY(double trackingImageRadius READ trackingImageRadius NOTIFY trackingImageRadiusChanged)

public:
    enum ThermalViewMode {
        THERMAL_OFF = 0,
        THERMAL_BLEND,
        THERMAL_FULL,
        THERMAL_PIP,
    };
    Q_ENUM(ThermalViewMode)

    explicit MavlinkCameraControlInterface(Vehicle *vehicle, QObject *parent = nullptr);
    ~MavlinkCameraControlInterface() override;

    Vehicle *vehicle() const { return _vehicle; }

    virtual QString modelName() const = 0;
    virtual bool hasZoom() const = 0;
    virtual bool hasTracking() const = 0;
    virtual bool supportsTrackingPoint() const = 0;
    virtual bool supportsTrackingRect() const = 0;

    virtual ThermalViewMode thermalMode() const = 0;
    virtual void setThermalMode(ThermalViewMode mode) = 0;
    // Percent, 0 to 100: how much of the thermal picture shows over the main one.
    virtual double thermalOpacity() const = 0;
    virtual void setThermalOpacity(double opacity) = 0;

    virtual bool trackingEnabled() const = 0;
    virtual void setTrackingEnabled(bool enabled) = 0;
    virtual bool trackingImageIsActive() const = 0;
    virtual bool trackingImageIsPoint() const = 0;
    // Normalised to the video frame: 0 to 1 from the left and from the top.
    virtual QRectF trackingImageRect() const = 0;
    virtual QPointF trackingImagePoint() const = 0;
    virtual double trackingImageRadius() const = 0;

    Q_INVOKABLE virtual void stepZoom(int direction) = 0;
    // Both normalised to the video frame.
    Q_INVOKABLE virtual void startTrackingRect(QRectF rect) = 0;
    Q_INVOKABLE virtual void startTrackingPoint(QPointF point, double radius) = 0;
    Q_INVOKABLE virtual void stopTracking() = 0;

signals:
    void infoChanged();
    void trackingEnabledChanged();
    void trackingImageIsActiveChanged();
    void trackingImageIsPointChanged();
    void trackingImageRectChanged();
    void trackingImagePointChanged();
    void trackingImageRadiusChanged();
    void thermalModeChanged();
    void thermalOpacityChanged();

protected:
    Vehicle *_vehicle = nullptr;
};
