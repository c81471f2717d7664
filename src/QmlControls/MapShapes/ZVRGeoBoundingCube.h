#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

// A geographic box with an altitude range. pointNW carries the lowest altitude and pointSE
// the highest. A reset cube has every bound at its opposite extreme, so whoever fills it can
// take maxima and minima of its points directly.
class ZVRGeoBoundingCube : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "auto")
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "")
    Q_PROPERTY(QGeoCoordinate pointNW MEMBER pointNW CONSTANT)
    Q_PROPERTY(QGeoCoordinate pointSE MEMBER pointSE CONSTANT)

public:
    explicit ZVRGeoBoundingCube(QObject *parent = nullptr);

    static constexpr double MaxAlt = 1000000.0;
    static constexpr double MinAlt = -1000000.0;

    Q_INVOKABLE void reset();
    Q_INVOKABLE bool isValid() const;
    Q_INVOKABLE QGeoCoordinate center() const;
    // The outline as a closed five-point ring, clipped to a centred square of clipTo km²
    // when clipTo is positive and smaller than the cube's area.
    Q_INVOKABLE QList<QGeoCoordinate> polygon2D(double clipTo = 0.0) const;
    Q_INVOKABLE double width() const;
    Q_INVOKABLE double height() const;
    Q_INVOKABLE double area() const;
    Q_INVOKABLE double radius() const;

    QGeoCoordinate pointNW;
    QGeoCoordinate pointSE;
};

// One editable coordinate as a QObject, so a list of vertices can live in an object model.
class ZVRQGeoCoordinate : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)

public:
    ZVRQGeoCoordinate(const QGeoCoordinate &coordinate, QObject *parent = nullptr);

    QGeoCoordinate coordinate() const { return _coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate);
    bool dirty() const { return _dirty; }
    void setDirty(bool dirty);

signals:
    void coordinateChanged(QGeoCoordinate coordinate);
    void dirtyChanged(bool dirty);

private:
    QGeoCoordinate _coordinate;
    bool _dirty = false;
};
