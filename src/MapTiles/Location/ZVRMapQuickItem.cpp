#include "ZVRMapQuickItem.h"

#include <cmath>

ZVRMapQuickItem::ZVRMapQuickItem(QQuickItem *parent)
    : ZVRMapItemBase(parent)
{
    setTransformOrigin(TopLeft);
}

void ZVRMapQuickItem::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate == _coordinate) {
        return;
    }
    _coordinate = coordinate;
    emit coordinateChanged();
    refresh();
}

void ZVRMapQuickItem::setAnchorPoint(const QPointF &point)
{
    if (point == _anchorPoint) {
        return;
    }
    _anchorPoint = point;
    emit anchorPointChanged();
    refresh();
}

void ZVRMapQuickItem::setSourceItem(QQuickItem *item)
{
    if (item == _sourceItem) {
        return;
    }
    if (_sourceItem) {
        disconnect(_sourceItem, nullptr, this, nullptr);
    }
    _sourceItem = item;
    if (_sourceItem) {
        _sourceItem->setParentItem(this);
        connect(_sourceItem, &QQuickItem::widthChanged, this, &ZVRMapQuickItem::_sourceSizeChanged);
        connect(_sourceItem, &QQuickItem::heightChanged, this, &ZVRMapQuickItem::_sourceSizeChanged);
        _sourceSizeChanged();
    }
    emit sourceItemChanged();
    refresh();
}

void ZVRMapQuickItem::_sourceSizeChanged()
{
    if (_sourceItem) {
        setSize(QSizeF(_sourceItem->width(), _sourceItem->height()));
    }
}

void ZVRMapQuickItem::setZoomLevel(double zoom)
{
    if (qFuzzyCompare(zoom, _zoomLevel)) {
        return;
    }
    _zoomLevel = zoom;
    emit zoomLevelChanged();
    refresh();
}

void ZVRMapQuickItem::updateForView(const ZVRWebMercator::Viewport &view, bool)
{
    const QPointF point = view.fromCoordinate(_coordinate, false);
    // Without a place the item is drawn at scale 0, never hidden: its visibility is the
    // page's, and a page's binding must not be overridden by the next pan or zoom.
    if (!_coordinate.isValid() || std::isnan(point.x())) {
        setScale(0);
        return;
    }
    const double scale = _zoomLevel > 0 ? std::exp2(view.zoom - _zoomLevel) : 1.0;
    setScale(scale);
    setPosition(point - _anchorPoint * scale);
}

QGeoRectangle ZVRMapQuickItem::geoBounds() const
{
    return _coordinate.isValid() ? QGeoRectangle(_coordinate, _coordinate) : QGeoRectangle();
}

#include "moc_ZVRMapQuickItem.cpp"
