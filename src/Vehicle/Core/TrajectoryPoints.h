#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/qqmlregistration.h>

class Vehicle;

// The track a vehicle flies while armed, thinned for drawing: straight flight moves the
// last point instead of adding one, and small movements are ignored.
class TrajectoryPoints : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit TrajectoryPoints(Vehicle *vehicle);

    void start();
    void stop();

    Q_INVOKABLE QVariantList list() const { return _points; }

    // Below this a movement is GPS jitter, not flight.
    static constexpr double kMinDistanceMeters = 2.0;
    // A change of direction above this starts a new point.
    static constexpr double kMaxAzimuthChangeDegrees = 1.5;

public slots:
    void clear();

signals:
    void pointAdded(QGeoCoordinate coordinate);
    void updateLastPoint(QGeoCoordinate coordinate);
    void pointsCleared();

private slots:
    void _vehicleCoordinateChanged(QGeoCoordinate coordinate);

private:
    void _appendPoint(const QGeoCoordinate &coordinate);

    Vehicle *_vehicle = nullptr;
    QVariantList _points;
    QGeoCoordinate _lastPoint;
    double _lastAzimuth;
    QMetaObject::Connection _coordinateConnection;
};
