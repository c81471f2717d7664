#pragma once

#include "ZVRLoggingCategory.h"

#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtPositioning/QGeoCoordinate>

ZVR_DECLARE_LOGGING_CATEGORY(Viewer3DMapProviderLog)

// A source of the 3D map: buildings, the map's bounds and a preferred reference point.
// mapChanged follows every change of mapLoaded() or of the content; gpsRefChanged(ref, true)
// when the provider fixes its reference, (any, false) when it gives it up.
class Viewer3DMapProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool mapLoaded READ mapLoaded NOTIFY mapChanged)

public:
    using QObject::QObject;

    virtual bool mapLoaded() const = 0;
    virtual QGeoCoordinate gpsRef() const = 0;
    // first: south-west corner, second: north-east; meaningful while mapLoaded().
    virtual QPair<QGeoCoordinate, QGeoCoordinate> mapBoundingBox() const = 0;

signals:
    void gpsRefChanged(const QGeoCoordinate &newGpsRef, bool isRefSet);
    void mapChanged();
};
