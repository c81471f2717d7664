#include "ZVRMapCircle.h"

ZVRMapCircle::ZVRMapCircle(QObject *parent)
    : QObject(parent)
    , _radius(0, QStringLiteral("Radius"), FactMetaData::valueTypeDouble, this)
{
    connect(&_radius, &Fact::rawValueChanged, this, [this] { setDirty(true); });
}

ZVRMapCircle::ZVRMapCircle(const QGeoCoordinate &center, double radius, bool showRotation, bool clockwiseRotation,
                           QObject *parent)
    : ZVRMapCircle(parent)
{
    _center = center;
    _radius.setRawValue(radius);
    _showRotation = showRotation;
    _clockwiseRotation = clockwiseRotation;
    setDirty(false);
}

ZVRMapCircle::ZVRMapCircle(const ZVRMapCircle &other, QObject *parent)
    : ZVRMapCircle(parent)
{
    *this = other;
    setDirty(false);
}

const ZVRMapCircle &ZVRMapCircle::operator=(const ZVRMapCircle &other)
{
    if (this != &other) {
        setCenter(other._center);
        _radius.setRawValue(other._radius.rawValue());
    }
    return *this;
}

void ZVRMapCircle::setCenter(const QGeoCoordinate &center)
{
    if (_center != center) {
        _center = center;
        emit centerChanged(_center);
        setDirty(true);
    }
}

void ZVRMapCircle::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(_dirty);
    }
}

void ZVRMapCircle::setInteractive(bool interactive)
{
    if (_interactive != interactive) {
        _interactive = interactive;
        emit interactiveChanged(_interactive);
    }
}
