#include "ZVRMap.h"

#include "QGeoTiledMappingManagerEngineZVR.h"
#include "ZVRGeoServicePlugin.h"
#include "ZVRMapItemBase.h"

#include <QtPositioning/QGeoCircle>
#include <QtPositioning/QGeoPath>
#include <QtPositioning/QGeoPolygon>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>
#include <QtQuick/QSGRectangleNode>
#include <QtQuick/QSGTexture>

#include <algorithm>
#include <cmath>

using namespace ZVRWebMercator;

namespace {

// The map's scene-graph root: it owns the tile textures, which live in the render thread.
class ZVRMapTileRootNode : public QSGNode
{
public:
    ~ZVRMapTileRootNode() override { qDeleteAll(textures); }
    QHash<ZVRTileAddress, QSGTexture *> textures;
};

} // namespace

namespace {
ZVRMap::RetryTimings s_retryTimings;
}

void ZVRMap::setRetryTimings(const RetryTimings &timings)
{
    s_retryTimings = timings;
}

ZVRMap::ZVRMap(QQuickItem *parent)
    : QQuickItem(parent)
    , _retryMs(s_retryTimings.firstMs)
{
    setFlag(ItemHasContents, true);
    setClip(true);
    _recent.setMaxCost(kSpareTextureBytes);
    _retryTimer.setSingleShot(true);
    connect(&_retryTimer, &QTimer::timeout, this, [this] {
        _failed.clear();
        _updateTiles();
    });
}

ZVRMap::~ZVRMap()
{
    for (const auto &item : std::as_const(_items)) {
        if (item) {
            item->setMap(nullptr);
        }
    }
    if (_engine) {
        _engine->releaseTileRequests(this);
    }
}

void ZVRMap::setPlugin(ZVRGeoServicePlugin *plugin)
{
    if (_plugin == plugin) {
        return;
    }
    if (_plugin) {
        disconnect(_plugin, nullptr, this, nullptr);
    }
    _plugin = plugin;
    if (_plugin) {
        connect(_plugin, &ZVRGeoServicePlugin::attached, this, &ZVRMap::_attach);
    }
    emit pluginChanged();
    if (isComponentComplete()) {
        _attach();
    }
}

void ZVRMap::componentComplete()
{
    QQuickItem::componentComplete();
    _attach();
    _cameraChanged(true);
}

void ZVRMap::_attach()
{
    QGeoTiledMappingManagerEngineZVR *engine = _plugin ? _plugin->mappingEngine() : nullptr;
    if (engine == _engine) {
        return;
    }
    if (_engine) {
        _engine->releaseTileRequests(this);
        disconnect(_engine, nullptr, this, nullptr);
        delete _tiledMap;
        _tiledMap = nullptr;
        _requested.clear();
    }
    _engine = engine;
    if (_engine) {
        _tiledMap = _engine->createMap();
        connect(_engine, &ZVRTiledMappingEngine::tileReady, this, &ZVRMap::_tileReady);
        connect(_engine, &ZVRTiledMappingEngine::tileFailed, this, &ZVRMap::_tileFailed);
        const QList<ZVRMapType> types = _engine->supportedMapTypes();
        if (!_mapType.isValid() && !types.isEmpty()) {
            _mapType = types.first();
            emit activeMapTypeChanged();
        }
        const ZVRCameraCapabilities caps = _engine->cameraCapabilities();
        setMinimumZoomLevel(qMax(_minZoom, caps.minimumZoomLevel));
        setMaximumZoomLevel(qMin(_maxZoom, caps.maximumZoomLevel));
    }
    emit supportedMapTypesChanged();
    const bool ready = _engine != nullptr;
    if (ready != _mapReady) {
        _mapReady = ready;
        emit mapReadyChanged(_mapReady);
    }
    _updateTiles();
    update();
}

void ZVRMap::setCenter(const QGeoCoordinate &center)
{
    if (!center.isValid()) {
        return;
    }
    const QGeoCoordinate clamped(clampLatitude(center.latitude()), center.longitude());
    if (clamped == _center) {
        return;
    }
    _center = clamped;
    emit centerChanged(_center);
    _cameraChanged(false);
}

void ZVRMap::setZoomLevel(double zoom)
{
    if (std::isnan(zoom)) {
        return;
    }
    zoom = qBound(_minZoom, zoom, _maxZoom);
    if (qFuzzyCompare(zoom, _zoom)) {
        return;
    }
    _zoom = zoom;
    emit zoomLevelChanged(_zoom);
    _cameraChanged(true);
}

void ZVRMap::setMinimumZoomLevel(double zoom)
{
    zoom = qBound(0.0, zoom, _maxZoom);
    if (qFuzzyCompare(zoom, _minZoom)) {
        return;
    }
    _minZoom = zoom;
    emit minimumZoomLevelChanged();
    if (_zoom < _minZoom) {
        setZoomLevel(_minZoom);
    }
}

void ZVRMap::setMaximumZoomLevel(double zoom)
{
    zoom = qBound(_minZoom, zoom, 30.0);
    if (qFuzzyCompare(zoom, _maxZoom)) {
        return;
    }
    _maxZoom = zoom;
    emit maximumZoomLevelChanged();
    if (_zoom > _maxZoom) {
        setZoomLevel(_maxZoom);
    }
}

void ZVRMap::setActiveMapType(const ZVRMapType &type)
{
    if (type == _mapType) {
        return;
    }
    _mapType = type;
    // A failed tile is tried again at once after the type or the zoom changes, and after a
    // growing wait otherwise.
    _failed.clear();
    _retryMs = s_retryTimings.firstMs;
    emit activeMapTypeChanged();
    _updateTiles();
    update();
}

QVariantList ZVRMap::supportedMapTypes() const
{
    QVariantList types;
    if (_engine) {
        for (const ZVRMapType &type : _engine->supportedMapTypes()) {
            types.append(QVariant::fromValue(type));
        }
    }
    return types;
}

ZVRWebMercator::Viewport ZVRMap::viewport() const
{
    return Viewport{_center, _zoom, QSizeF(width(), height())};
}

QGeoShape ZVRMap::visibleRegion() const
{
    return viewport().visibleRegion();
}

void ZVRMap::setVisibleRegion(const QGeoShape &shape)
{
    fitViewportToGeoShape(shape);
}

void ZVRMap::setColor(const QColor &color)
{
    if (color == _color) {
        return;
    }
    _color = color;
    emit colorChanged();
    update();
}

QList<QObject *> ZVRMap::mapItems() const
{
    QList<QObject *> items;
    for (const auto &item : _items) {
        if (item) {
            items.append(item);
        }
    }
    return items;
}

QGeoCoordinate ZVRMap::toCoordinate(const QPointF &position, bool clipToViewPort) const
{
    return viewport().toCoordinate(position, clipToViewPort);
}

QPointF ZVRMap::fromCoordinate(const QGeoCoordinate &coordinate, bool clipToViewPort) const
{
    return viewport().fromCoordinate(coordinate, clipToViewPort);
}

void ZVRMap::pan(int dx, int dy)
{
    if (dx == 0 && dy == 0) {
        return;
    }
    setCenter(viewport().panned(dx, dy));
}

void ZVRMap::alignCoordinateToPoint(const QGeoCoordinate &coordinate, const QPointF &point)
{
    if (!coordinate.isValid() || std::isnan(point.x()) || std::isnan(point.y())) {
        return;
    }
    setCenter(viewport().centerAligning(coordinate, point));
}

void ZVRMap::fitViewportToGeoShape(const QGeoShape &shape, const QVariant &margins)
{
    if (!shape.isValid() || width() <= 0 || height() <= 0) {
        return;
    }
    const double margin = margins.canConvert<double>() ? margins.toDouble() : 0.0;
    const QSizeF size(qMax(1.0, width() - 2 * margin), qMax(1.0, height() - 2 * margin));
    const Fit result = fit(shape.boundingGeoRectangle(), size, _minZoom, _maxZoom);
    setZoomLevel(result.zoom);
    setCenter(result.center);
}

void ZVRMap::fitViewportToMapItems(const QVariantList &items)
{
    QGeoRectangle bounds;
    auto include = [&bounds](ZVRMapItemBase *item) {
        const QGeoRectangle box = item ? item->geoBounds() : QGeoRectangle();
        if (box.isValid()) {
            bounds = bounds.isValid() ? bounds.united(box) : box;
        }
    };
    if (items.isEmpty()) {
        for (const auto &item : std::as_const(_items)) {
            include(item);
        }
    } else {
        for (const QVariant &value : items) {
            include(qobject_cast<ZVRMapItemBase *>(value.value<QObject *>()));
        }
    }
    fitViewportToGeoShape(bounds);
}

void ZVRMap::fitViewportToVisibleMapItems()
{
    QVariantList visibleItems;
    for (const auto &item : std::as_const(_items)) {
        if (item && item->isVisible()) {
            visibleItems.append(QVariant::fromValue<QObject *>(item));
        }
    }
    if (!visibleItems.isEmpty()) {
        fitViewportToMapItems(visibleItems);
    }
}

void ZVRMap::addMapItem(ZVRMapItemBase *item)
{
    if (!item || _itemSet.contains(item)) {
        return;
    }
    _items.append(item);
    _itemSet.insert(item);
    if (item->parentItem() != this) {
        _placeInLayer(item);
    } else if (isComponentComplete()) {
        _placeLater(item);
    }
    item->setMap(this);
    emit mapItemsChanged();
}

void ZVRMap::_placeLater(QQuickItem *item)
{
    // Once the adding is over: the item is being added to the map now.
    QMetaObject::invokeMethod(
        this,
        [this, placed = QPointer<QQuickItem>(item)] {
            if (placed && placed->parentItem() == this && !_isLayer(placed)) {
                _placeInLayer(placed);
            }
        },
        Qt::QueuedConnection);
}

void ZVRMap::_placeInLayer(QQuickItem *item)
{
    if (!_layered.contains(item)) {
        _layered.insert(item);
        connect(item, &QQuickItem::zChanged, this, [this, item] {
            if (item->parentItem() && _isLayer(item->parentItem())) {
                _placeInLayer(item);
            }
        });
        connect(item, &QObject::destroyed, this, [this, item] { _layered.remove(item); });
    }
    const qreal z = item->z();
    QList<QPointer<QQuickItem>> &layers = _layers[z];
    layers.removeAll(nullptr);
    QQuickItem *layer = layers.isEmpty() ? nullptr : layers.last().data();
    if (layer && item->parentItem() == layer) {
        return;
    }
    if (!layer || layer->childItems().size() >= kLayerItems) {
        layer = new QQuickItem(this);
        _layerSet.insert(layer);
        layer->setZ(z);
        layer->setSize(size());
        layers.append(layer);
    }
    item->setParentItem(layer);
}

void ZVRMap::removeMapItem(ZVRMapItemBase *item)
{
    if (!item || !_itemSet.remove(item)) {
        return;
    }
    _items.removeOne(item);
    item->setMap(nullptr);
    item->setParentItem(nullptr);
    emit mapItemsChanged();
}

void ZVRMap::clearMapItems()
{
    const QList<QPointer<ZVRMapItemBase>> items = _items;
    for (const auto &item : items) {
        removeMapItem(item);
    }
}

void ZVRMap::forgetMapItem(ZVRMapItemBase *item)
{
    if (_itemSet.remove(item)) {
        _items.removeAll(item);
    }
}

void ZVRMap::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        for (const auto &layers : std::as_const(_layers)) {
            for (const auto &layer : layers) {
                if (layer) {
                    layer->setSize(newGeometry.size());
                }
            }
        }
        _cameraChanged(true);
    }
}

void ZVRMap::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange) {
        if (auto *item = qobject_cast<ZVRMapItemBase *>(value.item)) {
            addMapItem(item);
        } else if (isComponentComplete() && !_isLayer(value.item)) {
            // Made on the map later (a mission item's visual, a vehicle's plan): layered as
            // well. What the map's own file declares stays its child, as its bindings expect.
            _placeLater(value.item);
        }
    }
}

void ZVRMap::_cameraChanged(bool zoomChanged)
{
    const Viewport view = viewport();
    for (const auto &item : std::as_const(_items)) {
        if (item) {
            item->updateForView(view, zoomChanged);
        }
    }
    _updateTiles();
    emit visibleRegionChanged();
    update();
}

ZVRTileAddress ZVRMap::_address(int x, int y, int zoom) const
{
    return ZVRTileAddress{_mapType.mapId, x, y, zoom, _engine ? _engine->tileVersion() : -1};
}

QImage ZVRMap::_image(const ZVRTileAddress &tile) const
{
    if (auto it = _onScreen.constFind(tile); it != _onScreen.cend()) {
        return *it;
    }
    const QImage *held = _recent.object(tile);
    return held ? *held : QImage();
}

void ZVRMap::_hold(const ZVRTileAddress &tile, const QImage &image)
{
    if (_visibleTiles.contains(tile)) {
        _onScreen.insert(tile, image);
    } else {
        _recent.insert(tile, new QImage(image), image.sizeInBytes());
    }
}

void ZVRMap::_updateTiles()
{
    if (!_engine || !_mapType.isValid() || width() <= 0 || height() <= 0 || !isComponentComplete()) {
        return;
    }
    const Viewport view = viewport();
    const int zt = tileZoom(_zoom);
    if (zt != _lastTileZoom) {
        _failed.clear();
        _retryMs = s_retryTimings.firstMs;
        _lastTileZoom = zt;
    }
    const QList<Tile> visible = viewportTiles(view, zt, 1);
    QList<Tile> prefetch;
    if (_tiledMap && _tiledMap->prefetchStyle() != ZVRTiledMappingEngine::PrefetchStyle::NoPrefetching) {
        if (zt > 0) {
            prefetch += viewportTiles(view, zt - 1, 0);
        }
        if (zt < kMaxTileZoom) {
            prefetch += viewportTiles(view, zt + 1, 0);
        }
    }
    // Tiles under the view stay pinned; the ones it left join the recent ones.
    _visibleTiles.clear();
    for (const Tile &tile : visible) {
        _visibleTiles.insert(_address(tile.x, tile.y, tile.zoom));
    }
    for (auto it = _onScreen.begin(); it != _onScreen.end();) {
        if (_visibleTiles.contains(it.key())) {
            ++it;
        } else {
            _recent.insert(it.key(), new QImage(it.value()), it.value().sizeInBytes());
            it = _onScreen.erase(it);
        }
    }
    for (const ZVRTileAddress &tile : std::as_const(_visibleTiles)) {
        if (!_onScreen.contains(tile) && _recent.contains(tile)) {
            _onScreen.insert(tile, *_recent.object(tile));
            _recent.remove(tile);
        }
    }

    QSet<ZVRTileAddress> wantedVisible;
    QSet<ZVRTileAddress> wantedPrefetch;
    auto want = [this](const Tile &tile, QSet<ZVRTileAddress> *into) {
        const ZVRTileAddress address = _address(tile.x, tile.y, tile.zoom);
        if (holdsTile(address) || _failed.contains(address)) {
            return;
        }
        const QImage cached = _engine->cachedTile(address);
        if (!cached.isNull()) {
            _hold(address, cached);
            return;
        }
        into->insert(address);
    };
    for (const Tile &tile : visible) {
        want(tile, &wantedVisible);
    }
    for (const Tile &tile : prefetch) {
        want(tile, &wantedPrefetch);
    }
    const QSet<ZVRTileAddress> wanted = wantedVisible + wantedPrefetch;
    const QSet<ZVRTileAddress> removed = _requested - wanted;
    const QSet<ZVRTileAddress> addedVisible = wantedVisible - _requested;
    const QSet<ZVRTileAddress> addedPrefetch = wantedPrefetch - _requested - wantedVisible;
    _requested = wanted;
    if (!removed.isEmpty() || !addedVisible.isEmpty()) {
        _engine->updateTileRequests(this, addedVisible, removed, ZVRTileFetcher::Priority::Visible);
    }
    if (!addedPrefetch.isEmpty()) {
        _engine->updateTileRequests(this, addedPrefetch, {}, ZVRTileFetcher::Priority::Prefetch);
    }
}

void ZVRMap::_tileReady(const ZVRTileAddress &tile, const QImage &image)
{
    if (!_requested.remove(tile)) {
        return;
    }
    _hold(tile, image);
    update();
}

void ZVRMap::_tileFailed(const ZVRTileAddress &tile, const QString &)
{
    if (_requested.remove(tile)) {
        _failed.insert(tile);
        if (!_retryTimer.isActive()) {
            _retryTimer.start(_retryMs);
            _retryMs = std::min(_retryMs * 2, s_retryTimings.lastMs);
        }
    }
}

QSGNode *ZVRMap::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *root = static_cast<ZVRMapTileRootNode *>(oldNode);
    if (!root) {
        root = new ZVRMapTileRootNode;
    }
    while (QSGNode *child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }
    QQuickWindow *win = window();
    if (!win) {
        return root;
    }
    QSGRectangleNode *background = win->createRectangleNode();
    background->setRect(QRectF(0, 0, width(), height()));
    background->setColor(_color);
    root->appendChildNode(background);

    QSet<ZVRTileAddress> used;
    if (_mapType.isValid() && _center.isValid()) {
        const int zt = tileZoom(_zoom);
        const double scale = std::exp2(_zoom - zt);
        const QPointF c = project(_center, zt);
        const double tileScreen = kTileSize * scale;
        const int count = 1 << zt;
        const double originX = width() / 2.0 - c.x() * scale;
        const double originY = height() / 2.0 - c.y() * scale;
        const int x0 = static_cast<int>(std::floor(-originX / tileScreen));
        const int x1 = static_cast<int>(std::floor((width() - originX) / tileScreen));
        const int y0 = qMax(0, static_cast<int>(std::floor(-originY / tileScreen)));
        const int y1 = qMin(count - 1, static_cast<int>(std::floor((height() - originY) / tileScreen)));
        for (int y = y0; y <= y1; ++y) {
            for (int column = x0; column <= x1; ++column) {
                const int x = ((column % count) + count) % count;
                const QRectF target(originX + column * tileScreen, originY + y * tileScreen, tileScreen, tileScreen);
                // The tile itself, else the part of its nearest held ancestor.
                ZVRTileAddress source;
                QRectF sourceRect;
                QImage image;
                for (int up = 0; up <= zt && image.isNull(); ++up) {
                    source = _address(x >> up, y >> up, zt - up);
                    image = _image(source);
                    if (!image.isNull()) {
                        const double part = image.width() / std::exp2(up);
                        const int mask = (1 << up) - 1;
                        sourceRect = QRectF((x & mask) * part, (y & mask) * part, part, part);
                    }
                }
                if (image.isNull()) {
                    continue;
                }
                QSGTexture *texture = root->textures.value(source);
                if (!texture) {
                    texture = win->createTextureFromImage(image);
                    root->textures.insert(source, texture);
                }
                used.insert(source);
                QSGImageNode *node = win->createImageNode();
                node->setTexture(texture);
                node->setOwnsTexture(false);
                node->setFiltering(QSGTexture::Linear);
                node->setRect(target);
                node->setSourceRect(sourceRect);
                root->appendChildNode(node);
            }
        }
    }
    // Textures of tiles the map no longer holds go; the held ones stay for moving back.
    for (auto it = root->textures.begin(); it != root->textures.end();) {
        if (!used.contains(it.key()) && !holdsTile(it.key())) {
            delete it.value();
            it = root->textures.erase(it);
        } else {
            ++it;
        }
    }
    return root;
}

#include "moc_ZVRMap.cpp"
