#include "ZVRWebMercator.h"

#include <QtCore/QSet>
#include <QtCore/QtMath>

#include <cmath>
#include <limits>

namespace ZVRWebMercator {

namespace {
constexpr double kWebMercatorNaN = std::numeric_limits<double>::quiet_NaN();

double s_webMercatorWrap(double x, double world)
{
    double wrapped = std::fmod(x, world);
    if (wrapped < 0) {
        wrapped += world;
    }
    return wrapped;
}
} // namespace

double worldSize(double zoom)
{
    return kTileSize * std::exp2(zoom);
}

double clampLatitude(double latitude)
{
    return qBound(-kMaxLatitude, latitude, kMaxLatitude);
}

QPointF project(const QGeoCoordinate &coordinate, double zoom)
{
    const double world = worldSize(zoom);
    const double lat = qDegreesToRadians(clampLatitude(coordinate.latitude()));
    const double x = s_webMercatorWrap((coordinate.longitude() + 180.0) / 360.0 * world, world);
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * world;
    return QPointF(x, y);
}

QGeoCoordinate unproject(const QPointF &world, double zoom)
{
    const double size = worldSize(zoom);
    const double x = s_webMercatorWrap(world.x(), size);
    const double y = qBound(0.0, world.y(), size);
    double lon = x / size * 360.0 - 180.0;
    const double n = M_PI * (1.0 - 2.0 * y / size);
    const double lat = clampLatitude(qRadiansToDegrees(std::atan(std::sinh(n))));
    if (lon >= 180.0) {
        lon -= 360.0;
    }
    return QGeoCoordinate(lat, lon);
}

QPointF Viewport::fromCoordinate(const QGeoCoordinate &coordinate, bool clip) const
{
    if (!coordinate.isValid() || !center.isValid()) {
        return QPointF(kWebMercatorNaN, kWebMercatorNaN);
    }
    const double world = worldSize(zoom);
    const QPointF c = project(center, zoom);
    QPointF p = project(coordinate, zoom);
    // The world copy nearest the centre.
    double dx = p.x() - c.x();
    dx -= std::round(dx / world) * world;
    const QPointF screen(size.width() / 2.0 + dx, size.height() / 2.0 + (p.y() - c.y()));
    if (clip && (screen.x() < 0 || screen.y() < 0 || screen.x() > size.width() || screen.y() > size.height())) {
        return QPointF(kWebMercatorNaN, kWebMercatorNaN);
    }
    return screen;
}

QGeoCoordinate Viewport::toCoordinate(const QPointF &point, bool clip) const
{
    if (!center.isValid() || std::isnan(point.x()) || std::isnan(point.y())) {
        return QGeoCoordinate();
    }
    if (clip && (point.x() < 0 || point.y() < 0 || point.x() > size.width() || point.y() > size.height())) {
        return QGeoCoordinate();
    }
    const QPointF c = project(center, zoom);
    const QPointF world(c.x() + point.x() - size.width() / 2.0, c.y() + point.y() - size.height() / 2.0);
    if (clip && (world.y() < 0 || world.y() > worldSize(zoom))) {
        return QGeoCoordinate();
    }
    return unproject(world, zoom);
}

QList<QPointF> Viewport::fromPath(const QList<QGeoCoordinate> &path) const
{
    QList<QPointF> points;
    points.reserve(path.size());
    const double world = worldSize(zoom);
    double previousX = 0;
    bool first = true;
    for (const QGeoCoordinate &coordinate : path) {
        QPointF p = fromCoordinate(coordinate, false);
        if (!first && !std::isnan(p.x())) {
            // Each point takes the world copy nearest the one before.
            p.rx() -= std::round((p.x() - previousX) / world) * world;
        }
        if (!std::isnan(p.x())) {
            previousX = p.x();
            first = false;
        }
        points.append(p);
    }
    return points;
}

QGeoCoordinate Viewport::panned(double dx, double dy) const
{
    const QPointF c = project(center, zoom);
    return unproject(QPointF(c.x() + dx, c.y() + dy), zoom);
}

QGeoCoordinate Viewport::centerAligning(const QGeoCoordinate &coordinate, const QPointF &point) const
{
    if (!coordinate.isValid()) {
        return center;
    }
    const QPointF p = project(coordinate, zoom);
    return unproject(QPointF(p.x() - point.x() + size.width() / 2.0, p.y() - point.y() + size.height() / 2.0), zoom);
}

QGeoRectangle Viewport::visibleRegion() const
{
    const QGeoCoordinate topLeft = toCoordinate(QPointF(0, 0), false);
    const QGeoCoordinate bottomRight = toCoordinate(QPointF(size.width(), size.height()), false);
    if (size.width() >= worldSize(zoom)) {
        return QGeoRectangle(QGeoCoordinate(topLeft.latitude(), -180.0),
                             QGeoCoordinate(bottomRight.latitude(), 180.0));
    }
    return QGeoRectangle(topLeft, bottomRight);
}

Fit fit(const QGeoRectangle &region, const QSizeF &size, double minZoom, double maxZoom)
{
    Fit result;
    if (!region.isValid() || size.width() <= 0 || size.height() <= 0) {
        result.zoom = minZoom;
        return result;
    }
    const double west = region.topLeft().longitude();
    double east = region.bottomRight().longitude();
    if (east < west) {
        east += 360.0;
    }
    const QPointF topLeft = project(QGeoCoordinate(region.topLeft().latitude(), 0), 0);
    const QPointF bottomRight = project(QGeoCoordinate(region.bottomRight().latitude(), 0), 0);
    const double widthAtZero = (east - west) / 360.0 * kTileSize;
    const double heightAtZero = bottomRight.y() - topLeft.y();
    double centerLon = (west + east) / 2.0;
    if (centerLon > 180.0) {
        centerLon -= 360.0;
    }
    result.center = unproject(QPointF((centerLon + 180.0) / 360.0 * kTileSize, (topLeft.y() + bottomRight.y()) / 2.0), 0);
    result.center.setLongitude(centerLon);
    double zoom = maxZoom;
    if (widthAtZero > 0) {
        zoom = qMin(zoom, std::log2(size.width() / widthAtZero));
    }
    if (heightAtZero > 0) {
        zoom = qMin(zoom, std::log2(size.height() / heightAtZero));
    }
    result.zoom = qBound(minZoom, zoom, maxZoom);
    return result;
}

int tileZoom(double zoom)
{
    return qBound(0, static_cast<int>(std::floor(zoom)), kMaxTileZoom);
}

QList<Tile> viewportTiles(const Viewport &viewport, int zt, int ring)
{
    QList<Tile> tiles;
    if (!viewport.center.isValid() || viewport.size.isEmpty()) {
        return tiles;
    }
    const double scale = std::exp2(viewport.zoom - zt);
    const QPointF c = project(viewport.center, zt);
    const double halfW = viewport.size.width() / 2.0 / scale;
    const double halfH = viewport.size.height() / 2.0 / scale;
    const int count = 1 << zt;
    // A tile whose edge only touches the view's edge is not under it.
    constexpr double kEdge = 1e-6;
    const int x0 = static_cast<int>(std::floor((c.x() - halfW) / kTileSize + kEdge)) - ring;
    const int x1 = static_cast<int>(std::ceil((c.x() + halfW) / kTileSize - kEdge)) - 1 + ring;
    const int y0 = qMax(0, static_cast<int>(std::floor((c.y() - halfH) / kTileSize + kEdge)) - ring);
    const int y1 = qMin(count - 1, static_cast<int>(std::ceil((c.y() + halfH) / kTileSize - kEdge)) - 1 + ring);
    QSet<qint64> seen;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int wrapped = ((x % count) + count) % count;
            const qint64 key = static_cast<qint64>(y) * count + wrapped;
            if (!seen.contains(key)) {
                seen.insert(key);
                tiles.append(Tile{wrapped, y, zt});
            }
        }
    }
    return tiles;
}

} // namespace ZVRWebMercator
