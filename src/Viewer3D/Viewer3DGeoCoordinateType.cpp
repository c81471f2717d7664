#include "Viewer3DGeoCoordinateType.h"

#include "ZVRGeo.h"

ZVR_LOGGING_CATEGORY(Viewer3DGeoCoordinateTypeLog, "Viewer3d.Viewer3DGeoCoordinateType")

Viewer3DGeoCoordinateType::Viewer3DGeoCoordinateType(QObject *parent)
    : QObject(parent)
{
}

void Viewer3DGeoCoordinateType::setGpsRef(const QGeoCoordinate &ref)
{
    if (ref == _gpsRef) {
        return;
    }
    _gpsRef = ref;
    qCDebug(Viewer3DGeoCoordinateTypeLog) << "GPS ref set to" << ref;
    _update();
    emit gpsRefChanged();
}

void Viewer3DGeoCoordinateType::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate == _coordinate) {
        return;
    }
    _coordinate = coordinate;
    _update();
    emit coordinateChanged();
}

void Viewer3DGeoCoordinateType::_update()
{
    const QVector3D enu = ZVRGeo::convertGpsToEnu(_coordinate, _gpsRef);
    if (enu.x() != _localCoordinate.x() || enu.y() != _localCoordinate.y() || enu.z() != _localCoordinate.z()) {
        // The height is the coordinate's own altitude: the scene adds its bias to it.
        _localCoordinate = QVector3D(enu.x(), enu.y(), float(_coordinate.altitude()));
        emit localCoordinateChanged();
    }
}

#include "moc_Viewer3DGeoCoordinateType.cpp"
