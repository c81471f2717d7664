#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

#include "Fact.h"

class FactMetaData;

// A circle on the map: a centre and a radius held as a Fact, so the radius is edited with
// units and a minimum like any other value.
class ZVRMapCircle : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "auto")
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
    Q_PROPERTY(QGeoCoordinate center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(Fact *radius READ radius CONSTANT)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(bool showRotation READ showRotation WRITE setShowRotation NOTIFY showRotationChanged)
    Q_PROPERTY(bool clockwiseRotation READ clockwiseRotation WRITE setClockwiseRotation NOTIFY
                   clockwiseRotationChanged)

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
    bool dirty() const { return _dirty; }
    void setDirty(bool dirty);
    bool interactive() const { return _interactive; }
    void setInteractive(bool interactive);
    bool showRotation() const { return _showRotation; }
    void setShowRotation(bool showRotation);
    bool clockwiseRotation() const { return _clockwiseRotation; }
    void setClockwiseRotation(bool clockwiseRotation);

    void saveToJson(QJsonObject &json) const;
    bool loadFromJson(const QJsonObject &json, QString &errorString);

    static constexpr const char *jsonCircleKey = "circle";
    static constexpr const char *jsonCenterKey = "center";
    static constexpr const char *jsonRadiusKey = "radius";

signals:
    void dirtyChanged(bool dirty);
    void centerChanged(QGeoCoordinate center);
    void interactiveChanged(bool interactive);
    void showRotationChanged(bool showRotation);
    void clockwiseRotationChanged(bool clockwiseRotation);

public slots:
    void _setDirty();

private:
    void _loadMetaData();
    void _connectDirty();

    bool _dirty = false;
    QGeoCoordinate _center;
    Fact _radius;
    bool _interactive = false;
    bool _showRotation = false;
    bool _clockwiseRotation = true;
    QMap<QString, FactMetaData *> _metaDataMap;
};
