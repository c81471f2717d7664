#pragma once

#include "ZVRLoggingCategory.h"

#include <QtCore/QObject>
#include <QtGui/QVector3D>
#include <QtPositioning/QGeoCoordinate>

ZVR_DECLARE_LOGGING_CATEGORY(Viewer3DGeoCoordinateTypeLog)

// A geographic coordinate in the 3D scene's local frame: east and north of the reference in
// metres, and the coordinate's own altitude.
class Viewer3DGeoCoordinateType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate gpsRef READ gpsRef WRITE setGpsRef NOTIFY gpsRefChanged)
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged)
    Q_PROPERTY(QVector3D localCoordinate READ localCoordinate NOTIFY localCoordinateChanged)

public:
    explicit Viewer3DGeoCoordinateType(QObject *parent = nullptr);

    QGeoCoordinate gpsRef() const { return _gpsRef; }
    QGeoCoordinate coordinate() const { return _coordinate; }
    QVector3D localCoordinate() const { return _localCoordinate; }

    void setGpsRef(const QGeoCoordinate &ref);
    void setCoordinate(const QGeoCoordinate &coordinate);

signals:
    void gpsRefChanged();
    void coordinateChanged();
    void localCoordinateChanged();

private:
    void _update();

    QGeoCoordinate _gpsRef;
    QGeoCoordinate _coordinate;
    QVector3D _localCoordinate;
};
