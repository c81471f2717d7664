#include "ZVRMapShapes.h"

#include "ZVRMap.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtQml/QJSValue>

#include <cmath>

namespace {

QGeoCoordinate s_mapShapeCoordinate(const QVariant &value)
{
    if (value.canConvert<QGeoCoordinate>()) {
        return value.value<QGeoCoordinate>();
    }
    QVariant plain = value;
    if (plain.canConvert<QJSValue>()) {
        plain = plain.value<QJSValue>().toVariant();
    }
    const QVariantMap map = plain.toMap();
    if (map.contains(QStringLiteral("latitude")) && map.contains(QStringLiteral("longitude"))) {
        return QGeoCoordinate(map.value(QStringLiteral("latitude")).toDouble(),
                              map.value(QStringLiteral("longitude")).toDouble());
    }
    return QGeoCoordinate();
}

QList<QGeoCoordinate> s_mapShapePath(const QVariantList &values)
{
    QList<QGeoCoordinate> path;
    for (const QVariant &value : values) {
        const QGeoCoordinate coordinate = s_mapShapeCoordinate(value);
        // A point that is no coordinate is left out rather than drawn at 0, 0.
        if (coordinate.isValid()) {
            path.append(coordinate);
        }
    }
    return path;
}

QVariantList s_mapShapeVariants(const QList<QGeoCoordinate> &path)
{
    QVariantList values;
    for (const QGeoCoordinate &coordinate : path) {
        values.append(QVariant::fromValue(coordinate));
    }
    return values;
}

} // namespace

ZVRMapLineProperties::ZVRMapLineProperties(QObject *parent)
    : QObject(parent)
{
}

void ZVRMapLineProperties::setWidth(double width)
{
    if (qFuzzyCompare(width, _width)) {
        return;
    }
    _width = width;
    emit widthChanged();
}

void ZVRMapLineProperties::setColor(const QColor &color)
{
    if (color == _color) {
        return;
    }
    _color = color;
    emit colorChanged();
}

ZVRMapShapeItem::ZVRMapShapeItem(QQuickItem *parent)
    : ZVRMapItemBase(parent)
{
    setFlag(ItemHasContents, true);
    setAntialiasing(true);
}

void ZVRMapShapeItem::shapeChanged()
{
    _dirty = true;
    refresh();
}

void ZVRMapShapeItem::_clear()
{
    _path = QPainterPath();
    _box = QRectF();
    _clippedBox = true;
    setSize(QSizeF(0, 0));
    update();
}

void ZVRMapShapeItem::updateForView(const ZVRWebMercator::Viewport &view, bool zoomChanged)
{
    // Nothing to draw leaves the item empty, never hidden: its visibility is the page's
    // (a circle bound to a state must not come back with the next pan or zoom).
    const QList<QGeoCoordinate> points = outline();
    if (points.size() < 2) {
        _clear();
        return;
    }
    const QList<QPointF> screen = view.fromPath(points);
    if (!zoomChanged && !_dirty && !_clippedBox) {
        // A pan: the painted box moves with its first point.
        const QPointF delta = screen.first() - _anchorScreen;
        _anchorScreen = screen.first();
        _path.translate(delta);
        _box.translate(delta);
        setPosition(_box.topLeft());
        return;
    }
    _dirty = false;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(screen.first());
    for (qsizetype i = 1; i < screen.size(); ++i) {
        path.lineTo(screen[i]);
    }
    if (closed()) {
        path.closeSubpath();
    }
    const double margin = (stroke() ? stroke()->width() : 0.0) / 2.0 + 1.0;
    const QRectF full = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    const QRectF mapRect(QPointF(0, 0), view.size);
    QRectF box = full.intersected(mapRect.adjusted(-margin, -margin, margin, margin));
    _clippedBox = box != full;
    _path = path;
    _anchorScreen = screen.first();
    if (box.isEmpty()) {
        _clear();
        return;
    }
    _box = box;
    setPosition(_box.topLeft());
    setSize(_box.size());
    update();
}

QGeoRectangle ZVRMapShapeItem::geoBounds() const
{
    const QList<QGeoCoordinate> points = outline();
    return points.isEmpty() ? QGeoRectangle() : QGeoRectangle(points);
}

void ZVRMapShapeItem::paint(QPainter *painter)
{
    if (_path.isEmpty()) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(-_box.topLeft());
    const QColor fill = fillColor();
    ZVRMapLineProperties *line = stroke();
    const bool drawLine = line && line->width() > 0 && line->color().alpha() > 0;
    painter->setPen(drawLine ? QPen(line->color(), line->width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                             : QPen(Qt::NoPen));
    painter->setBrush(closed() && fill.alpha() > 0 ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter->drawPath(_path);
}

ZVRMapPolylineItem::ZVRMapPolylineItem(QQuickItem *parent)
    : ZVRMapShapeItem(parent)
    , _line(new ZVRMapLineProperties(this))
{
    connect(_line, &ZVRMapLineProperties::widthChanged, this, &ZVRMapPolylineItem::shapeChanged);
    connect(_line, &ZVRMapLineProperties::colorChanged, this, [this] { update(); });
}

QVariantList ZVRMapPolylineItem::pathVariant() const
{
    return s_mapShapeVariants(_path);
}

void ZVRMapPolylineItem::setPathVariant(const QVariantList &path)
{
    _path = s_mapShapePath(path);
    _changed();
}

void ZVRMapPolylineItem::_changed()
{
    emit pathChanged();
    shapeChanged();
}

void ZVRMapPolylineItem::addCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate.isValid()) {
        _path.append(coordinate);
        _changed();
    }
}

void ZVRMapPolylineItem::insertCoordinate(int index, const QGeoCoordinate &coordinate)
{
    if (coordinate.isValid() && index >= 0 && index <= _path.size()) {
        _path.insert(index, coordinate);
        _changed();
    }
}

void ZVRMapPolylineItem::replaceCoordinate(int index, const QGeoCoordinate &coordinate)
{
    if (coordinate.isValid() && index >= 0 && index < _path.size()) {
        _path[index] = coordinate;
        _changed();
    }
}

void ZVRMapPolylineItem::removeCoordinate(int index)
{
    if (index >= 0 && index < _path.size()) {
        _path.removeAt(index);
        _changed();
    }
}

void ZVRMapPolylineItem::removeCoordinate(const QGeoCoordinate &coordinate)
{
    removeCoordinate(static_cast<int>(_path.indexOf(coordinate)));
}

QGeoCoordinate ZVRMapPolylineItem::coordinateAt(int index) const
{
    return index >= 0 && index < _path.size() ? _path.at(index) : QGeoCoordinate();
}

ZVRMapFilledShapeItem::ZVRMapFilledShapeItem(QQuickItem *parent)
    : ZVRMapShapeItem(parent)
    , _border(new ZVRMapLineProperties(this))
{
    connect(_border, &ZVRMapLineProperties::widthChanged, this, &ZVRMapFilledShapeItem::shapeChanged);
    connect(_border, &ZVRMapLineProperties::colorChanged, this, [this] { update(); });
}

void ZVRMapFilledShapeItem::setColor(const QColor &color)
{
    if (color != _color) {
        _color = color;
        emit colorChanged();
        update();
    }
}

ZVRMapPolygonItem::ZVRMapPolygonItem(QQuickItem *parent)
    : ZVRMapFilledShapeItem(parent)
{
}

QVariantList ZVRMapPolygonItem::pathVariant() const
{
    return s_mapShapeVariants(_path);
}

void ZVRMapPolygonItem::setPathVariant(const QVariantList &path)
{
    _path = s_mapShapePath(path);
    emit pathChanged();
    shapeChanged();
}

void ZVRMapPolygonItem::addCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate.isValid()) {
        _path.append(coordinate);
        emit pathChanged();
        shapeChanged();
    }
}

void ZVRMapPolygonItem::removeCoordinate(const QGeoCoordinate &coordinate)
{
    if (_path.removeOne(coordinate)) {
        emit pathChanged();
        shapeChanged();
    }
}

ZVRMapCircleItem::ZVRMapCircleItem(QQuickItem *parent)
    : ZVRMapFilledShapeItem(parent)
{
}

void ZVRMapCircleItem::setCenter(const QGeoCoordinate &center)
{
    if (center != _center) {
        _center = center;
        emit centerChanged();
        shapeChanged();
    }
}

void ZVRMapCircleItem::setRadius(double radius)
{
    if (!qFuzzyCompare(radius, _radius)) {
        _radius = radius;
        emit radiusChanged();
        shapeChanged();
    }
}

QList<QGeoCoordinate> ZVRMapCircleItem::outline() const
{
    QList<QGeoCoordinate> points;
    if (!_center.isValid() || !(_radius > 0)) {
        return points;
    }
    for (int i = 0; i < kCirclePoints; ++i) {
        points.append(_center.atDistanceAndAzimuth(_radius, 360.0 * i / kCirclePoints));
    }
    return points;
}

ZVRMapRectangleItem::ZVRMapRectangleItem(QQuickItem *parent)
    : ZVRMapFilledShapeItem(parent)
{
}

void ZVRMapRectangleItem::setTopLeft(const QGeoCoordinate &coordinate)
{
    if (coordinate != _topLeft) {
        _topLeft = coordinate;
        emit topLeftChanged();
        shapeChanged();
    }
}

void ZVRMapRectangleItem::setBottomRight(const QGeoCoordinate &coordinate)
{
    if (coordinate != _bottomRight) {
        _bottomRight = coordinate;
        emit bottomRightChanged();
        shapeChanged();
    }
}

QList<QGeoCoordinate> ZVRMapRectangleItem::outline() const
{
    if (!_topLeft.isValid() || !_bottomRight.isValid()) {
        return {};
    }
    return {_topLeft, QGeoCoordinate(_topLeft.latitude(), _bottomRight.longitude()), _bottomRight,
            QGeoCoordinate(_bottomRight.latitude(), _topLeft.longitude())};
}

#include "moc_ZVRMapShapes.cpp"
