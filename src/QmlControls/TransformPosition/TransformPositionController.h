#pragma once

#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/qqmlregistration.h>

class Fact;

// Turns a position entered as latitude/longitude, UTM, MGRS or taken from the active vehicle
// into a coordinate. One Fact per entry field, so the fact controls edit them.
class TransformPositionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Fact.h")
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged)
    Q_PROPERTY(Fact *latitude READ latitude CONSTANT)
    Q_PROPERTY(Fact *longitude READ longitude CONSTANT)
    Q_PROPERTY(Fact *zone READ zone CONSTANT)
    Q_PROPERTY(Fact *hemisphere READ hemisphere CONSTANT)
    Q_PROPERTY(Fact *easting READ easting CONSTANT)
    Q_PROPERTY(Fact *northing READ northing CONSTANT)
    Q_PROPERTY(Fact *mgrs READ mgrs CONSTANT)
    Q_PROPERTY(Fact *offsetEast READ offsetEast CONSTANT)
    Q_PROPERTY(Fact *offsetNorth READ offsetNorth CONSTANT)
    Q_PROPERTY(Fact *offsetUp READ offsetUp CONSTANT)
    Q_PROPERTY(Fact *rotateDegreesCW READ rotateDegreesCW CONSTANT)

public:
    explicit TransformPositionController(QObject *parent = nullptr);

    QGeoCoordinate coordinate() const { return _coordinate; }
    // The first valid coordinate is taken silently (a page's initial binding); later changes
    // are announced, and pages act on them at once.
    Q_INVOKABLE void setCoordinate(const QGeoCoordinate &coordinate);

    // Fills the entry Facts from the coordinate; the offsets and rotation stay.
    Q_INVOKABLE void initValues();
    Q_INVOKABLE void setFromGeo();
    Q_INVOKABLE void setFromUTM();
    Q_INVOKABLE void setFromMGRS();
    Q_INVOKABLE void setFromVehicle();

    Fact *latitude() const { return _latitudeFact; }
    Fact *longitude() const { return _longitudeFact; }
    Fact *zone() const { return _zoneFact; }
    Fact *hemisphere() const { return _hemisphereFact; }
    Fact *easting() const { return _eastingFact; }
    Fact *northing() const { return _northingFact; }
    Fact *mgrs() const { return _mgrsFact; }
    Fact *offsetEast() const { return _offsetEastFact; }
    Fact *offsetNorth() const { return _offsetNorthFact; }
    Fact *offsetUp() const { return _offsetUpFact; }
    Fact *rotateDegreesCW() const { return _rotateDegreesCWFact; }

signals:
    void coordinateChanged(QGeoCoordinate coordinate);

private:
    QGeoCoordinate _coordinate;
    Fact *_latitudeFact = nullptr;
    Fact *_longitudeFact = nullptr;
    Fact *_zoneFact = nullptr;
    Fact *_hemisphereFact = nullptr;
    Fact *_eastingFact = nullptr;
    Fact *_northingFact = nullptr;
    Fact *_mgrsFact = nullptr;
    Fact *_offsetEastFact = nullptr;
    Fact *_offsetNorthFact = nullptr;
    Fact *_offsetUpFact = nullptr;
    Fact *_rotateDegreesCWFact = nullptr;
};
