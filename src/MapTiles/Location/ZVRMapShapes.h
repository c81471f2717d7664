#pragma once

#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRMapItemBase.h"

// The `line` / `border` group of a shape.
class ZVRMapLineProperties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit ZVRMapLineProperties(QObject *parent = nullptr);
    double width() const { return _width; }
    void setWidth(double width);
    QColor color() const { return _color; }
    void setColor(const QColor &color);

signals:
    void widthChanged();
    void colorChanged();

private:
    double _width = 1.0;
    QColor _color = QColor(Qt::black);
};

// A shape drawn by the map: painted antialiased within its screen box cut to the map, painted
// again when the zoom or the shape changes and only moved while the whole box stays in view.
class ZVRMapShapeItem : public ZVRMapItemBase
{
    Q_OBJECT

public:
    explicit ZVRMapShapeItem(QQuickItem *parent = nullptr);

    void updateForView(const ZVRWebMercator::Viewport &view, bool zoomChanged) override;
    QGeoRectangle geoBounds() const override;
    void paint(QPainter *painter) override;

protected:
    // The outline in geographic points; closed shapes are filled.
    virtual QList<QGeoCoordinate> outline() const = 0;
    virtual bool closed() const { return true; }
    virtual QColor fillColor() const { return Qt::transparent; }
    virtual ZVRMapLineProperties *stroke() const = 0;
    // The shape changed: paint it again.
    void shapeChanged();

private:
    QPainterPath _path;       // in the map's screen coordinates at the last paint
    QRectF _box;              // the painted part, in the map's screen coordinates
    bool _clippedBox = false; // the box was cut to the map
    void _clear(); // draws nothing until the next view
    QPointF _anchorScreen;    // the first point's screen place at the last paint
    bool _dirty = true;
};

class ZVRMapPolylineItem : public ZVRMapShapeItem
{
    Q_OBJECT
    Q_PROPERTY(QVariantList path READ pathVariant WRITE setPathVariant NOTIFY pathChanged)
    Q_PROPERTY(ZVRMapLineProperties *line READ line CONSTANT)

public:
    explicit ZVRMapPolylineItem(QQuickItem *parent = nullptr);

    QVariantList pathVariant() const;
    void setPathVariant(const QVariantList &path);
    ZVRMapLineProperties *line() const { return _line; }

    Q_INVOKABLE int pathLength() const { return static_cast<int>(_path.size()); }
    Q_INVOKABLE void addCoordinate(const QGeoCoordinate &coordinate);
    Q_INVOKABLE void insertCoordinate(int index, const QGeoCoordinate &coordinate);
    Q_INVOKABLE void replaceCoordinate(int index, const QGeoCoordinate &coordinate);
    Q_INVOKABLE void removeCoordinate(int index);
    Q_INVOKABLE void removeCoordinate(const QGeoCoordinate &coordinate);
    Q_INVOKABLE QGeoCoordinate coordinateAt(int index) const;
    Q_INVOKABLE bool containsCoordinate(const QGeoCoordinate &coordinate) const { return _path.contains(coordinate); }
    Q_INVOKABLE void setPath(const QVariantList &path) { setPathVariant(path); }

signals:
    void pathChanged();

protected:
    QList<QGeoCoordinate> outline() const override { return _path; }
    bool closed() const override { return false; }
    ZVRMapLineProperties *stroke() const override { return _line; }

private:
    void _changed();

    QList<QGeoCoordinate> _path;
    ZVRMapLineProperties *_line;
};

// A closed shape: filled with `color` and outlined by `border`.
class ZVRMapFilledShapeItem : public ZVRMapShapeItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(ZVRMapLineProperties *border READ border CONSTANT)

public:
    explicit ZVRMapFilledShapeItem(QQuickItem *parent = nullptr);

    QColor color() const { return _color; }
    void setColor(const QColor &color);
    ZVRMapLineProperties *border() const { return _border; }

signals:
    void colorChanged();

protected:
    QColor fillColor() const override { return _color; }
    ZVRMapLineProperties *stroke() const override { return _border; }

private:
    QColor _color = QColor(Qt::transparent);
    ZVRMapLineProperties *_border;
};

class ZVRMapPolygonItem : public ZVRMapFilledShapeItem
{
    Q_OBJECT
    Q_PROPERTY(QVariantList path READ pathVariant WRITE setPathVariant NOTIFY pathChanged)

public:
    explicit ZVRMapPolygonItem(QQuickItem *parent = nullptr);

    QVariantList pathVariant() const;
    void setPathVariant(const QVariantList &path);

    Q_INVOKABLE void addCoordinate(const QGeoCoordinate &coordinate);
    Q_INVOKABLE void removeCoordinate(const QGeoCoordinate &coordinate);

signals:
    void pathChanged();

protected:
    QList<QGeoCoordinate> outline() const override { return _path; }

private:
    QList<QGeoCoordinate> _path;
};

class ZVRMapCircleItem : public ZVRMapFilledShapeItem
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    static constexpr int kCirclePoints = 128;

    explicit ZVRMapCircleItem(QQuickItem *parent = nullptr);

    QGeoCoordinate center() const { return _center; }
    void setCenter(const QGeoCoordinate &center);
    double radius() const { return _radius; }
    void setRadius(double radius);

signals:
    void centerChanged();
    void radiusChanged();

protected:
    QList<QGeoCoordinate> outline() const override;

private:
    QGeoCoordinate _center;
    double _radius = -1.0;
};

class ZVRMapRectangleItem : public ZVRMapFilledShapeItem
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate topLeft READ topLeft WRITE setTopLeft NOTIFY topLeftChanged)
    Q_PROPERTY(QGeoCoordinate bottomRight READ bottomRight WRITE setBottomRight NOTIFY bottomRightChanged)

public:
    explicit ZVRMapRectangleItem(QQuickItem *parent = nullptr);

    QGeoCoordinate topLeft() const { return _topLeft; }
    void setTopLeft(const QGeoCoordinate &coordinate);
    QGeoCoordinate bottomRight() const { return _bottomRight; }
    void setBottomRight(const QGeoCoordinate &coordinate);

signals:
    void topLeftChanged();
    void bottomRightChanged();

protected:
    QList<QGeoCoordinate> outline() const override;

private:
    QGeoCoordinate _topLeft;
    QGeoCoordinate _bottomRight;
};
