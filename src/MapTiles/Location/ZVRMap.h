#pragma once

#include <QtCore/QCache>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtPositioning/QGeoCoordinate>
#include <QtPositioning/QGeoRectangle>
#include <QtPositioning/QGeoShape>
#include <QtQuick/QQuickItem>

#include "ZVRMapType.h"
#include "ZVRTileAddress.h"
#include "ZVRWebMercator.h"

#include "ZVRGeoServicePlugin.h"
class ZVRMapItemBase;
class ZVRTiledMap;
#include "QGeoTiledMappingManagerEngineZVR.h"

// QML's `Map`: a Web Mercator view of one map type's tiles with map items on top. It has
// no gestures of its own; callers pan and zoom it through pan and alignCoordinateToPoint.
class ZVRMap : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(ZVRGeoServicePlugin *plugin READ plugin WRITE setPlugin NOTIFY pluginChanged)
    Q_PROPERTY(QGeoCoordinate center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(double zoomLevel READ zoomLevel WRITE setZoomLevel NOTIFY zoomLevelChanged)
    Q_PROPERTY(double minimumZoomLevel READ minimumZoomLevel WRITE setMinimumZoomLevel NOTIFY minimumZoomLevelChanged)
    Q_PROPERTY(double maximumZoomLevel READ maximumZoomLevel WRITE setMaximumZoomLevel NOTIFY maximumZoomLevelChanged)
    Q_PROPERTY(ZVRMapType activeMapType READ activeMapType WRITE setActiveMapType NOTIFY activeMapTypeChanged)
    Q_PROPERTY(QVariantList supportedMapTypes READ supportedMapTypes NOTIFY supportedMapTypesChanged)
    Q_PROPERTY(QGeoShape visibleRegion READ visibleRegion WRITE setVisibleRegion NOTIFY visibleRegionChanged)
    Q_PROPERTY(bool mapReady READ mapReady NOTIFY mapReadyChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double bearing READ bearing CONSTANT)
    Q_PROPERTY(double tilt READ tilt CONSTANT)
    Q_PROPERTY(QList<QObject *> mapItems READ mapItems NOTIFY mapItemsChanged)

public:
    static constexpr qsizetype kSpareTextureBytes = 6 * 1024 * 1024;

    // Failed tiles are asked for again after firstMs, the wait doubling up to lastMs while
    // they keep failing: a host or network that comes back fills the map without a pan.
    struct RetryTimings
    {
        int firstMs = 2000;
        int lastMs = 64000;
    };
    static void setRetryTimings(const RetryTimings &timings);

    explicit ZVRMap(QQuickItem *parent = nullptr);
    ~ZVRMap() override;

    ZVRGeoServicePlugin *plugin() const { return _plugin; }
    void setPlugin(ZVRGeoServicePlugin *plugin);
    QGeoCoordinate center() const { return _center; }
    void setCenter(const QGeoCoordinate &center);
    double zoomLevel() const { return _zoom; }
    void setZoomLevel(double zoom);
    double minimumZoomLevel() const { return _minZoom; }
    void setMinimumZoomLevel(double zoom);
    double maximumZoomLevel() const { return _maxZoom; }
    void setMaximumZoomLevel(double zoom);
    ZVRMapType activeMapType() const { return _mapType; }
    void setActiveMapType(const ZVRMapType &type);
    QVariantList supportedMapTypes() const;
    QGeoShape visibleRegion() const;
    void setVisibleRegion(const QGeoShape &shape);
    bool mapReady() const { return _mapReady; }
    QColor color() const { return _color; }
    void setColor(const QColor &color);
    double bearing() const { return 0.0; }
    double tilt() const { return 0.0; }
    QList<QObject *> mapItems() const;

    Q_INVOKABLE QGeoCoordinate toCoordinate(const QPointF &position, bool clipToViewPort = true) const;
    Q_INVOKABLE QPointF fromCoordinate(const QGeoCoordinate &coordinate, bool clipToViewPort = true) const;
    Q_INVOKABLE void pan(int dx, int dy);
    Q_INVOKABLE void alignCoordinateToPoint(const QGeoCoordinate &coordinate, const QPointF &point);
    Q_INVOKABLE void fitViewportToGeoShape(const QGeoShape &shape, const QVariant &margins = QVariant());
    Q_INVOKABLE void fitViewportToMapItems(const QVariantList &items = QVariantList());
    Q_INVOKABLE void fitViewportToVisibleMapItems();
    Q_INVOKABLE void addMapItem(ZVRMapItemBase *item);
    Q_INVOKABLE void removeMapItem(ZVRMapItemBase *item);
    Q_INVOKABLE void addMapItemGroup(ZVRMapItemBase *group) { addMapItem(group); }
    Q_INVOKABLE void removeMapItemGroup(ZVRMapItemBase *group) { removeMapItem(group); }
    Q_INVOKABLE void clearMapItems();

    ZVRWebMercator::Viewport viewport() const;
    // An item being destroyed.
    void forgetMapItem(ZVRMapItemBase *item);

    // Tests: the tiles wanted from the engine right now, and the images held.
    QSet<ZVRTileAddress> requestedTiles() const { return _requested; }
    bool holdsTile(const ZVRTileAddress &tile) const { return _onScreen.contains(tile) || _recent.contains(tile); }

signals:
    void pluginChanged();
    void centerChanged(const QGeoCoordinate &center);
    void zoomLevelChanged(double zoomLevel);
    void minimumZoomLevelChanged();
    void maximumZoomLevelChanged();
    void activeMapTypeChanged();
    void supportedMapTypesChanged();
    void visibleRegionChanged();
    void mapReadyChanged(bool mapReady);
    void colorChanged();
    void mapItemsChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    void _attach();
    void _cameraChanged(bool zoomChanged);
    void _updateTiles();
    void _tileReady(const ZVRTileAddress &tile, const QImage &image);
    void _tileFailed(const ZVRTileAddress &tile, const QString &errorString);
    ZVRTileAddress _address(int x, int y, int zoom) const;
    QImage _image(const ZVRTileAddress &tile) const;

    QPointer<ZVRGeoServicePlugin> _plugin;
    QPointer<QGeoTiledMappingManagerEngineZVR> _engine;
    ZVRTiledMap *_tiledMap = nullptr;
    QGeoCoordinate _center{0, 0};
    double _zoom = 2.0;
    double _minZoom = 2.0;
    double _maxZoom = 23.0;
    ZVRMapType _mapType;
    bool _mapReady = false;
    QColor _color = QColor(Qt::white);
    int _lastTileZoom = -1;
    QList<QPointer<ZVRMapItemBase>> _items;
    QSet<const ZVRMapItemBase *> _itemSet; // the same, for look-ups

    // Items are drawn from layers over the whole map, each holding at most kLayerItems items
    // of one z. When an item's children change, the scene graph rebuilds and re-sorts all of
    // its child nodes: a fleet's thousands of items straight on the map made every frame with
    // a new item rebuild and repaint them all.
    static constexpr int kLayerItems = 32;
    void _placeInLayer(QQuickItem *item);
    void _placeLater(QQuickItem *item);
    bool _isLayer(const QQuickItem *item) const { return _layerSet.contains(item); }
    QHash<qreal, QList<QPointer<QQuickItem>>> _layers;
    QSet<const QQuickItem *> _layerSet;
    QSet<const QQuickItem *> _layered; // items placed in a layer once, followed for their z
    QSet<ZVRTileAddress> _requested;
    QSet<ZVRTileAddress> _failed;
    QTimer _retryTimer;
    int _retryMs = 0;
    void _hold(const ZVRTileAddress &tile, const QImage &image);

    QSet<ZVRTileAddress> _visibleTiles;           // under the view and its ring
    QHash<ZVRTileAddress, QImage> _onScreen;      // pinned while under the view
    QCache<ZVRTileAddress, QImage> _recent;       // the rest, for moving back; cost = bytes
};
