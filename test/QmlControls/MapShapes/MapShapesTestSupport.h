#pragma once

#include "AppMessages.h"
#include "ZVRGeo.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QStringList>
#include <QtPositioning/QGeoCoordinate>

#include <shapefil.h>

#include <cmath>

// Shapes are laid out in metres around one origin.
inline const QGeoCoordinate kShapeOrigin(47.0, 8.0);

inline QGeoCoordinate nedPoint(double north, double east, const QGeoCoordinate &origin = kShapeOrigin)
{
    QGeoCoordinate coordinate;
    ZVRGeo::convertNedToGeo(north, east, 0.0, origin, coordinate);
    return coordinate;
}

inline QPointF toNed(const QGeoCoordinate &coordinate, const QGeoCoordinate &origin = kShapeOrigin)
{
    double north = 0.0;
    double east = 0.0;
    double down = 0.0;
    ZVRGeo::convertGeoToNed(coordinate, origin, north, east, down);
    return QPointF(north, east);
}

inline bool nearPoint(const QGeoCoordinate &coordinate, double north, double east, double tolerance = 0.05,
                      const QGeoCoordinate &origin = kShapeOrigin)
{
    const QPointF ned = toNed(coordinate, origin);
    return std::abs(ned.x() - north) < tolerance && std::abs(ned.y() - east) < tolerance;
}

// Takes the application's messages for the duration of a test.
class RecordingMessageReceiver : public AppMessages::Receiver
{
public:
    void showAppMessage(const QString &message, const QString &) override { messages.append(message); }
    QStringList messages;
};

// A ".shp" and ".shx" of one record with the given x, y pairs (longitude, latitude or
// easting, northing), without a ".prj".
inline void writeShapefile(const QString &path, int shapeType, const QList<QPointF> &points)
{
    QList<double> x;
    QList<double> y;
    for (const QPointF &point : points) {
        x.append(point.x());
        y.append(point.y());
    }
    SHPHandle handle = SHPCreate(path.toUtf8().constData(), shapeType);
    SHPObject *object = SHPCreateSimpleObject(shapeType, int(points.count()), x.data(), y.data(), nullptr);
    SHPWriteObject(handle, -1, object);
    SHPDestroyObject(object);
    SHPClose(handle);
}
