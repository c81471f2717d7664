#include "ZVRMapPolygon.h"

#include "KMLDomDocument.h"
#include "ShapeFileHelper.h"
#include "ZVRGeo.h"
#include "ZVRGeoBoundingCube.h"

#include <QtCore/QLineF>

#include <algorithm>
#include <cmath>

ZVR_LOGGING_CATEGORY(ZVRMapPolygonLog, "QMLControls.ZVRMapPolygon")

namespace {

const ZVRMapPath::Shape kPolygonShape{3, 1, ZVRMapPolygon::jsonPolygonKey, "Polygon", &ZVRMapPolygonLog};

} // namespace

ZVRMapPolygon::ZVRMapPolygon(QObject *parent)
    : ZVRMapPath(kPolygonShape, parent)
{
    _init();
}

ZVRMapPolygon::ZVRMapPolygon(const ZVRMapPolygon &other, QObject *parent)
    : ZVRMapPath(kPolygonShape, parent)
{
    *this = other;
    _init();
}

ZVRMapPolygon::~ZVRMapPolygon() = default;

void ZVRMapPolygon::_init()
{
    connect(&_model, &QAbstractItemModel::modelReset, this, [this] { emit centerChanged(_center); });
    connect(this, &ZVRMapPath::pathChanged, this, &ZVRMapPolygon::_updateCenter);
}

const ZVRMapPolygon &ZVRMapPolygon::operator=(const ZVRMapPolygon &other)
{
    if (this == &other) {
        return *this;
    }
    clear();
    appendVertices(other.coordinateList());
    setDirty(true);
    return *this;
}

QString ZVRMapPolygon::_invalidVertexText(qsizetype index) const
{
    return tr("Vertex %1 has no valid latitude and longitude").arg(index);
}

void ZVRMapPolygon::appendVertex(const QGeoCoordinate &coordinate)
{
    _appendToPath(coordinate);
    _queuePathSignal([this] { _emitPathOrDragPath(vertexDrag()); });
}

void ZVRMapPolygon::appendVertices(const QVariantList &varCoords)
{
    QList<QGeoCoordinate> coordinates;
    coordinates.reserve(varCoords.count());
    for (const QVariant &value : varCoords) {
        coordinates.append(value.value<QGeoCoordinate>());
    }
    appendVertices(coordinates);
}

void ZVRMapPolygon::setPath(const QList<QGeoCoordinate> &path)
{
    _fillPath(path);
    emit pathChanged();
}

void ZVRMapPolygon::splitPolygonSegment(int vertexIndex)
{
    if (vertexIndex < 0 || vertexIndex >= count()) {
        qCWarning(ZVRMapPolygonLog) << "splitPolygonSegment: bad vertexIndex:count" << vertexIndex << count();
        return;
    }
    const int nextIndex = vertexIndex + 1 < count() ? vertexIndex + 1 : 0;
    const QGeoCoordinate midpoint = _midpoint(vertexIndex, nextIndex);

    if (nextIndex == 0) {
        appendVertex(midpoint);
        return;
    }
    _insertVertex(nextIndex, midpoint);
    emit pathChanged();
    if (selectedVertex() >= 0 && vertexIndex < selectedVertex()) {
        selectVertex(selectedVertex() + 1);
    }
}

void ZVRMapPolygon::_updateCenter()
{
    if (_ignoreCenterUpdates) {
        return;
    }
    QGeoCoordinate newCenter;
    if (count() >= 3) {
        const QPolygonF polygon = _toPolygonF();
        const int n = int(polygon.count());
        double s = 0.0;
        double sx = 0.0;
        double sy = 0.0;
        for (int i = 0; i < n; ++i) {
            const QPointF &pi = polygon[i];
            const QPointF &pj = polygon[(i + 1) % n];
            const double c = pi.x() * pj.y() - pj.x() * pi.y();
            s += c;
            sx += (pi.x() + pj.x()) * c;
            sy += (pi.y() + pj.y()) * c;
        }
        const QGeoCoordinate origin = vertexCoordinate(0);
        if (std::abs(s) >= 1e-6) {
            const double d = s * 0.5 * 6.0;
            newCenter = _fromEastNorth(QPointF(sx / d, -sy / d), origin);
        } else {
            double meanX = 0.0;
            double meanY = 0.0;
            for (const QPointF &point : polygon) {
                meanX += point.x();
                meanY += point.y();
            }
            newCenter = _fromEastNorth(QPointF(meanX / n, -meanY / n), origin);
        }
    }
    if (newCenter != _center) {
        _center = newCenter;
        emit centerChanged(_center);
    }
}

void ZVRMapPolygon::setCenter(const QGeoCoordinate &newCenter)
{
    if (newCenter == _center) {
        return;
    }
    _ignoreCenterUpdates = true;
    const double distance = _center.distanceTo(newCenter);
    const double azimuth = _center.azimuthTo(newCenter);
    for (int i = 0; i < count(); ++i) {
        adjustVertex(i, vertexCoordinate(i).atDistanceAndAzimuth(distance, azimuth));
    }
    _ignoreCenterUpdates = false;
    _center = newCenter;
    const bool centerDragWhenQueued = _centerDrag;
    _queuePathSignal([this, centerDragWhenQueued] {
        _emitPathOrDragPath(centerDragWhenQueued);
        if (centerDragWhenQueued) {
            emit dragCenterChanged(_center);
        } else {
            emit centerChanged(_center);
        }
    });
}

void ZVRMapPolygon::setCenterDrag(bool centerDrag)
{
    if (centerDrag == _centerDrag) {
        return;
    }
    _centerDrag = centerDrag;
    if (!centerDrag) {
        if (!vertexDrag()) {
            emit pathChanged();
        }
        emit centerChanged(_center);
    }
    emit centerDragChanged(centerDrag);
}

void ZVRMapPolygon::setShowAltColor(bool showAltColor)
{
    if (showAltColor != _showAltColor) {
        _showAltColor = showAltColor;
        emit showAltColorChanged(showAltColor);
    }
}

QList<QPointF> ZVRMapPolygon::_eastNorthPoints() const
{
    QList<QPointF> points;
    if (count() == 0) {
        return points;
    }
    const QGeoCoordinate origin = vertexCoordinate(0);
    for (int i = 0; i < _model.count(); ++i) {
        const auto *vertex = qobject_cast<const ZVRQGeoCoordinate *>(_model.objectList().at(i));
        points.append(_toEastNorth(vertex ? vertex->coordinate() : vertexCoordinate(i), origin));
    }
    return points;
}

QPolygonF ZVRMapPolygon::_toPolygonF() const
{
    QPolygonF polygon;
    if (count() < 3) {
        return polygon;
    }
    const QGeoCoordinate origin = vertexCoordinate(0);
    for (const QVariant &value : _path) {
        const QPointF point = _toEastNorth(value.value<QGeoCoordinate>(), origin);
        polygon.append(QPointF(point.x(), -point.y()));
    }
    return polygon;
}

double ZVRMapPolygon::_signedArea() const
{
    // Twice the signed area in the east-north plane: positive for a counter-clockwise ring.
    const QList<QPointF> points = _eastNorthPoints();
    const qsizetype n = points.count();
    if (n < 3) {
        return 0.0;
    }
    double a = points[n - 1].x() * points[0].y() - points[n - 1].y() * points[0].x();
    for (qsizetype i = 1; i < n; ++i) {
        a += points[i - 1].x() * points[i].y() - points[i - 1].y() * points[i].x();
    }
    return a;
}

double ZVRMapPolygon::area() const
{
    return std::abs(_signedArea()) * 0.5;
}

void ZVRMapPolygon::offset(double distance)
{
    (void) tryOffset(distance);
}

bool ZVRMapPolygon::tryOffset(double distance)
{
    QList<QGeoCoordinate> newRing;
    if (count() >= 3) {
        const QList<QPointF> points = _eastNorthPoints();
        const qsizetype n = points.count();
        // Left of travel is outward only for a clockwise ring; the area's sign says which way
        // this one runs, so a positive distance grows every ring.
        const double signedDistance = _signedArea() > 0.0 ? -distance : distance;

        QList<QLineF> offsetEdges;
        offsetEdges.reserve(n);
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype j = (i + 1) % n;
            QLineF startLine(points[i], points[j]);
            startLine.setLength(signedDistance);
            startLine.setAngle(startLine.angle() - 90.0);
            QLineF endLine(points[j], points[i]);
            endLine.setLength(signedDistance);
            endLine.setAngle(endLine.angle() + 90.0);
            offsetEdges.append(QLineF(startLine.p2(), endLine.p2()));
        }

        const QGeoCoordinate origin = vertexCoordinate(0);
        for (qsizetype k = 0; k < n; ++k) {
            const QLineF &previous = offsetEdges[(k + n - 1) % n];
            const QLineF &current = offsetEdges[k];
            QPointF intersection;
            if (ZVRGeo::nearlyParallel(previous, current)
                || previous.intersects(current, &intersection) == QLineF::NoIntersection) {
                qCWarning(ZVRMapPolygonLog) << "Intersection failed";
                return false;
            }
            newRing.append(_fromEastNorth(intersection, origin));
        }
    }
    _replaceVertices(newRing);
    return true;
}

void ZVRMapPolygon::verifyClockwiseWinding()
{
    if (count() < 3) {
        return;
    }
    // The tangent-plane area, not raw degrees: a ring across the antimeridian is judged right.
    if (_signedArea() <= 0.0) {
        return;
    }
    QList<QGeoCoordinate> reversed = coordinateList();
    std::reverse(reversed.begin(), reversed.end());
    _replaceVertices(reversed);
}

bool ZVRMapPolygon::containsCoordinate(const QGeoCoordinate &coordinate) const
{
    if (count() < 3) {
        return false;
    }
    const QPointF point = _toEastNorth(coordinate, vertexCoordinate(0));
    return _toPolygonF().containsPoint(QPointF(point.x(), -point.y()), Qt::OddEvenFill);
}

bool ZVRMapPolygon::loadKMLOrSHPFile(const QString &file)
{
    return _loadFirstShape(file, &ShapeFileHelper::loadPolygonsFromFile, tr("No polygons found in file"));
}

QDomElement ZVRMapPolygon::kmlPolygonElement(KMLDomDocument &domDocument) const
{
    QDomElement polygonElement = domDocument.createElement(QStringLiteral("Polygon"));
    domDocument.addTextElement(polygonElement, QStringLiteral("altitudeMode"), QStringLiteral("clampToGround"));

    QDomElement outerBoundary = domDocument.createElement(QStringLiteral("outerBoundaryIs"));
    QDomElement linearRing = domDocument.createElement(QStringLiteral("LinearRing"));

    QString coordinates;
    const QList<QGeoCoordinate> vertices = coordinateList();
    for (const QGeoCoordinate &vertex : vertices) {
        coordinates += QStringLiteral("%1\n").arg(KMLDomDocument::kmlCoordString(vertex));
    }
    if (!vertices.isEmpty()) {
        coordinates += QStringLiteral("%1\n").arg(KMLDomDocument::kmlCoordString(vertices.first()));
    }
    domDocument.addTextElement(linearRing, QStringLiteral("coordinates"), coordinates);
    outerBoundary.appendChild(linearRing);
    polygonElement.appendChild(outerBoundary);
    return polygonElement;
}

#include "moc_ZVRMapPolygon.cpp"
