#pragma once

#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

#include "Fact.h"

// A circle on the map: centre and radius (metres), and whether it is being edited.
class ZVRMapCircle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(Fact *radius READ radius CONSTANT)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)

public:
    explicit ZVRMapCircle(QObject *parent = nullptr);
    ZVRMapCircle(const QGeoCoordinate &center, double radius, bool showRotation, bool clockwiseRotation,
                 QObject *parent = nullptr);
    ZVRMapCircle(const ZVRMapCircle &other, QObject *parent = nullptr);
    const ZVRMapCircle &operator=(const ZVRMapCircle &other);

    QGeoCoordinate center() const { return _center; }
    void setCenter(const QGeoCoordinate &center);
    Fact *radius() { return &_radius; }
    const Fact *radius() const { return &_radius; }
    bool showRotation() const { return _showRotation; }
    bool clockwiseRotation() const { return _clockwiseRotation; }

    bool dirty() const { return _dirty; }
    void setDirty(bool dirty);
    bool interactive() const { return _interactive; }
    void setInteractive(bool interactive);

signals:
    void centerChanged(QGeoCoordinate center);
    void dirtyChanged(bool dirty);
    void interactiveChanged(bool interactive);

private:
    QGeoCoordinate _center;
    Fact _radius;
    bool _showRotation = false;
    bool _clockwiseRotation = true;
    bool _dirty = false;
    bool _interactive = false;
};
