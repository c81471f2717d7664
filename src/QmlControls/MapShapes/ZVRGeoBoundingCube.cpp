#include "ZVRGeoBoundingCube.h"

#include <QtQml/QJSEngine>

#include <cmath>

ZVRGeoBoundingCube::ZVRGeoBoundingCube(QObject *parent)
    : QObject(parent)
{
    reset();
}

void ZVRGeoBoundingCube::reset()
{
    pointNW = QGeoCoordinate(-90.0, 180.0, MaxAlt);
    pointSE = QGeoCoordinate(90.0, -180.0, MinAlt);
}

bool ZVRGeoBoundingCube::isValid() const
{
    // Comparisons with a NaN altitude are false, so such a corner leaves the cube invalid.
    return pointNW.isValid() && pointSE.isValid() && pointNW.latitude() != -90.0 && pointSE.latitude() != 90.0
        && pointNW.longitude() != 180.0 && pointSE.longitude() != -180.0 && pointNW.altitude() < MaxAlt
        && pointSE.altitude() > MinAlt;
}

QGeoCoordinate ZVRGeoBoundingCube::center() const
{
    if (!isValid()) {
        return QGeoCoordinate();
    }
    const double lat = ((pointNW.latitude() + 90.0) + (pointSE.latitude() + 90.0)) * 0.5 - 90.0;
    const double lon = ((pointNW.longitude() + 180.0) + (pointSE.longitude() + 180.0)) * 0.5 - 180.0;
    const double alt = (pointNW.altitude() + pointSE.altitude()) * 0.5;
    return QGeoCoordinate(lat, lon, alt);
}

QList<QGeoCoordinate> ZVRGeoBoundingCube::polygon2D(double clipTo) const
{
    if (!isValid()) {
        return {};
    }
    if (clipTo > 0.0 && clipTo < area()) {
        const QGeoCoordinate c = center();
        const double h = std::sqrt(clipTo) * 0.5;
        const double d = std::sqrt(2.0 * h * h) * 1000.0;
        const QGeoCoordinate tl = c.atDistanceAndAzimuth(d, 315.0);
        const QGeoCoordinate br = c.atDistanceAndAzimuth(d, 135.0);
        const double alt = br.altitude();
        return {QGeoCoordinate(tl.latitude(), tl.longitude(), alt), QGeoCoordinate(tl.latitude(), br.longitude(), alt),
                QGeoCoordinate(br.latitude(), br.longitude(), alt), QGeoCoordinate(br.latitude(), tl.longitude(), alt),
                QGeoCoordinate(tl.latitude(), tl.longitude(), alt)};
    }
    const double alt = pointSE.altitude();
    return {QGeoCoordinate(pointNW.latitude(), pointNW.longitude(), alt),
            QGeoCoordinate(pointNW.latitude(), pointSE.longitude(), alt),
            QGeoCoordinate(pointSE.latitude(), pointSE.longitude(), alt),
            QGeoCoordinate(pointSE.latitude(), pointNW.longitude(), alt),
            QGeoCoordinate(pointNW.latitude(), pointNW.longitude(), alt)};
}

double ZVRGeoBoundingCube::width() const
{
    if (!isValid()) {
        return 0.0;
    }
    return pointNW.distanceTo(QGeoCoordinate(pointNW.latitude(), pointSE.longitude()));
}

double ZVRGeoBoundingCube::height() const
{
    if (!isValid()) {
        return 0.0;
    }
    return pointNW.distanceTo(QGeoCoordinate(pointSE.latitude(), pointNW.longitude()));
}

double ZVRGeoBoundingCube::area() const
{
    if (!isValid()) {
        return 0.0;
    }
    return height() / 1000.0 * width() / 1000.0;
}

double ZVRGeoBoundingCube::radius() const
{
    if (!isValid()) {
        return 0.0;
    }
    return pointNW.distanceTo(pointSE) * 0.5;
}

ZVRQGeoCoordinate::ZVRQGeoCoordinate(const QGeoCoordinate &coordinate, QObject *parent)
    : QObject(parent)
    , _coordinate(coordinate)
{
    // Vertices live in object models that QML reads; QML must never delete them.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

void ZVRQGeoCoordinate::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate == _coordinate) {
        return;
    }
    _coordinate = coordinate;
    emit coordinateChanged(coordinate);
    setDirty(true);
}

void ZVRQGeoCoordinate::setDirty(bool dirty)
{
    if (dirty != _dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

#include "moc_ZVRGeoBoundingCube.cpp"
