#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtPositioning/QGeoCoordinate>
#include <QtPositioning/QGeoRectangle>

// Web Mercator arithmetic of the maps: a world of 256 * 2^zoom pixels, y growing south.
namespace ZVRWebMercator {

constexpr double kTileSize = 256.0;
constexpr double kMaxLatitude = 85.05112878;
constexpr int kMaxTileZoom = 23;

double worldSize(double zoom);
double clampLatitude(double latitude);

// World pixel of a coordinate (latitude clamped), x in [0, world).
QPointF project(const QGeoCoordinate &coordinate, double zoom);
// Coordinate of a world pixel; x wraps, y is clamped to the world.
QGeoCoordinate unproject(const QPointF &world, double zoom);

// A view: its centre, fractional zoom and size in pixels.
struct Viewport
{
    QGeoCoordinate center;
    double zoom = 2.0;
    QSizeF size;

    // Screen point of a coordinate, on the world copy nearest the centre. Clipped: an
    // off-screen (or invalid) coordinate gives NaN, NaN.
    QPointF fromCoordinate(const QGeoCoordinate &coordinate, bool clip = true) const;
    // Coordinate under a screen point; clipped: invalid off the view or off the world.
    QGeoCoordinate toCoordinate(const QPointF &point, bool clip = true) const;
    // Screen points of a path, unwrapped from its first point so a line across 180 stays short.
    QList<QPointF> fromPath(const QList<QGeoCoordinate> &path) const;
    // The centre after moving the view by dx, dy pixels.
    QGeoCoordinate panned(double dx, double dy) const;
    // The centre that puts the coordinate at the screen point.
    QGeoCoordinate centerAligning(const QGeoCoordinate &coordinate, const QPointF &point) const;
    QGeoRectangle visibleRegion() const;
};

// The largest zoom in [minZoom, maxZoom] at which the region fits the size, and the region's
// centre; a degenerate region (a point) gives maxZoom. A region whose west edge lies east of
// its east edge crosses 180.
struct Fit
{
    QGeoCoordinate center;
    double zoom = 0.0;
};
Fit fit(const QGeoRectangle &region, const QSizeF &size, double minZoom, double maxZoom);

struct Tile
{
    int x = 0;
    int y = 0;
    int zoom = 0;
    friend bool operator==(const Tile &a, const Tile &b) { return a.x == b.x && a.y == b.y && a.zoom == b.zoom; }
};

// The tile zoom of a fractional zoom: min(floor(zoom), 23), at least 0.
int tileZoom(double zoom);
// The tiles under the view at tile zoom zt plus `ring` tiles around it; x wraps, rows
// outside the world are left out, each tile once.
QList<Tile> viewportTiles(const Viewport &viewport, int zt, int ring);

} // namespace ZVRWebMercator
