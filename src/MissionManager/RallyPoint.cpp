#include "RallyPoint.h"

RallyPoint::RallyPoint(const QGeoCoordinate &coordinate, QObject *parent)
    : QObject(parent)
    , _coordinate(coordinate)
{
}

void RallyPoint::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (_coordinate != coordinate) {
        _coordinate = coordinate;
        emit coordinateChanged(coordinate);
    }
}
