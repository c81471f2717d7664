#include "ZVRMapPolygon.h"

ZVRMapPolygon::ZVRMapPolygon(QObject *parent)
    : QObject(parent)
{
}

ZVRMapPolygon::ZVRMapPolygon(const ZVRMapPolygon &other, QObject *parent)
    : QObject(parent)
{
    *this = other;
}

const ZVRMapPolygon &ZVRMapPolygon::operator=(const ZVRMapPolygon &other)
{
    if (this == &other) {
        return *this;
    }
    clear();
    for (const QVariant &vertex : other._path) {
        appendVertex(vertex.value<QGeoCoordinate>());
    }
    return *this;
}

void ZVRMapPolygon::appendVertex(const QGeoCoordinate &coordinate)
{
    _path.append(QVariant::fromValue(coordinate));
    emit countChanged(count());
    emit pathChanged();
    setDirty(true);
}

void ZVRMapPolygon::clear()
{
    if (_path.isEmpty()) {
        return;
    }
    _path.clear();
    emit countChanged(0);
    emit pathChanged();
    setDirty(true);
}

QGeoCoordinate ZVRMapPolygon::vertexCoordinate(int vertex) const
{
    if (vertex < 0 || vertex >= _path.count()) {
        return QGeoCoordinate();
    }
    return _path[vertex].value<QGeoCoordinate>();
}

QList<QGeoCoordinate> ZVRMapPolygon::coordinateList() const
{
    QList<QGeoCoordinate> coordinates;
    coordinates.reserve(_path.count());
    for (const QVariant &vertex : _path) {
        coordinates.append(vertex.value<QGeoCoordinate>());
    }
    return coordinates;
}

void ZVRMapPolygon::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(_dirty);
    }
}

void ZVRMapPolygon::setInteractive(bool interactive)
{
    if (_interactive != interactive) {
        _interactive = interactive;
        emit interactiveChanged(_interactive);
    }
}
