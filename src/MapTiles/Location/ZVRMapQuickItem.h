#pragma once

#include <QtCore/QPointer>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRMapItemBase.h"

// QML's `MapQuickItem`: any item pinned by its anchor point to a coordinate.
class ZVRMapQuickItem : public ZVRMapItemBase
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged)
    Q_PROPERTY(QPointF anchorPoint READ anchorPoint WRITE setAnchorPoint NOTIFY anchorPointChanged)
    Q_PROPERTY(QQuickItem *sourceItem READ sourceItem WRITE setSourceItem NOTIFY sourceItemChanged)
    Q_PROPERTY(double zoomLevel READ zoomLevel WRITE setZoomLevel NOTIFY zoomLevelChanged)

public:
    explicit ZVRMapQuickItem(QQuickItem *parent = nullptr);

    QGeoCoordinate coordinate() const { return _coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate);
    QPointF anchorPoint() const { return _anchorPoint; }
    void setAnchorPoint(const QPointF &point);
    QQuickItem *sourceItem() const { return _sourceItem; }
    void setSourceItem(QQuickItem *item);
    double zoomLevel() const { return _zoomLevel; }
    void setZoomLevel(double zoom);

    void updateForView(const ZVRWebMercator::Viewport &view, bool zoomChanged) override;
    QGeoRectangle geoBounds() const override;

signals:
    void coordinateChanged();
    void anchorPointChanged();
    void sourceItemChanged();
    void zoomLevelChanged();

private:
    void _sourceSizeChanged();

    QGeoCoordinate _coordinate;
    QPointF _anchorPoint;
    QPointer<QQuickItem> _sourceItem;
    double _zoomLevel = 0.0;
};
