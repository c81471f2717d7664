#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtQml/qqmlregistration.h>

#include <mavlink.h>

class Fact;
class Vehicle;

// The latest OBSTACLE_DISTANCE of a vehicle for the fly view's overlay, and the
// collision-prevention distance parameter as an on/off switch.
class VehicleObjectAvoidance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(bool available READ available NOTIFY objectAvoidanceChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY objectAvoidanceChanged)
    Q_PROPERTY(QList<int> distances READ distances NOTIFY objectAvoidanceChanged)
    Q_PROPERTY(double increment READ increment NOTIFY objectAvoidanceChanged)
    Q_PROPERTY(int minDistance READ minDistance NOTIFY objectAvoidanceChanged)
    Q_PROPERTY(int maxDistance READ maxDistance NOTIFY objectAvoidanceChanged)
    Q_PROPERTY(double angleOffset READ angleOffset NOTIFY objectAvoidanceChanged)
    Q_PROPERTY(int gridSize READ gridSize NOTIFY objectAvoidanceChanged)

public:
    static constexpr int kReadingCount = 72;
    static constexpr uint16_t kNoReading = UINT16_MAX;

    explicit VehicleObjectAvoidance(Vehicle *vehicle, QObject *parent = nullptr);

    // Takes one message; a null one is ignored.
    void update(const mavlink_obstacle_distance_t *message);

    bool available() const { return !_distances.isEmpty(); }
    // "CP_DIST" of the first-heartbeat component is 0 or more.
    bool enabled() const;
    QList<int> distances() const { return _distances; }
    double increment() const { return _increment; }
    int minDistance() const { return _minDistance; }
    int maxDistance() const { return _maxDistance; }
    double angleOffset() const { return _angleOffset; }
    int gridSize() const { return static_cast<int>(_gridPoints.size()); }

    Q_INVOKABLE void start(int minDistance);
    Q_INVOKABLE void stop();
    Q_INVOKABLE QPointF grid(int i) const;
    Q_INVOKABLE double distance(int i) const;

signals:
    void objectAvoidanceChanged();

private:
    // Null when the vehicle has no "CP_DIST".
    Fact *_distanceParameter() const;
    // The setpoint group's yaw, 0 while the vehicle has none.
    double _setpointYaw() const;

    Vehicle *_vehicle = nullptr;
    QList<int> _distances;
    QList<QPointF> _gridPoints;
    QList<double> _gridDistances;
    double _increment = 0.0;
    int _minDistance = 0;
    int _maxDistance = 0;
    double _angleOffset = 0.0;
};
