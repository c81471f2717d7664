#pragma once

#include <QtCore/QTimer>
#include <QtPositioning/QGeoPositionInfo>
#include <QtPositioning/QGeoPositionInfoSource>

// A ground station walking north-east at 0.5 m/s and climbing 0.1 m/s, from a fixed start
// or from the first valid home position of a vehicle added later. Its updates carry no
// accuracy, so the filtered position ignores them; only the raw updates move.
class SimulatedPosition : public QGeoPositionInfoSource
{
    Q_OBJECT

public:
    static constexpr int kMinimumIntervalMs = 1000;

    explicit SimulatedPosition(QObject *parent = nullptr);

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return kMinimumIntervalMs; }
    Error error() const override { return NoError; }

public slots:
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int timeout = 0) override;

    // The vehicles sit above this component: whoever owns them hands each new one over.
    // It reads the vehicle's "homePosition" property and follows its change signal.
    void _vehicleAdded(QObject *vehicle);

private slots:
    void _updatePosition();
    void _vehicleHomePositionChanged(const QGeoCoordinate &homePosition);

private:
    QTimer _updateTimer;
    QGeoPositionInfo _lastPosition;
    QMetaObject::Connection _homePositionConnection;
};
