#pragma once

#include <QtCore/QPointer>
#include <QtPositioning/QGeoRectangle>
#include <QtQuick/QQuickPaintedItem>

#include "ZVRWebMercator.h"

class ZVRMap;

// Whatever a map positions: it follows the map's view. Items that draw (the shapes) paint
// themselves; the others have no content of their own.
class ZVRMapItemBase : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(bool autoFadeIn MEMBER _autoFadeIn NOTIFY autoFadeInChanged)

public:
    explicit ZVRMapItemBase(QQuickItem *parent = nullptr);
    ~ZVRMapItemBase() override;

    ZVRMap *map() const { return _map; }
    void setMap(ZVRMap *map);

    // Places the item for the view; zoomChanged is false when the view only moved.
    virtual void updateForView(const ZVRWebMercator::Viewport &view, bool zoomChanged) = 0;
    // The area the item covers; invalid when it covers none.
    virtual QGeoRectangle geoBounds() const = 0;

    void paint(QPainter *) override {}

signals:
    void autoFadeInChanged();

protected:
    // The item's state changed: place it again.
    void refresh();

private:
    QPointer<ZVRMap> _map;
    bool _autoFadeIn = false;
};
