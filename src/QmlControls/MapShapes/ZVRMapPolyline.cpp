#include "ZVRMapPolyline.h"

#include "ShapeFileHelper.h"
#include "ZVRGeo.h"

#include <QtCore/QLineF>

ZVR_LOGGING_CATEGORY(ZVRMapPolylineLog, "QMLControls.ZVRMapPolyline")

namespace {

const ZVRMapPath::Shape kPolylineShape{2, 0, ZVRMapPolyline::jsonPolylineKey, "Polyline", &ZVRMapPolylineLog};

} // namespace

ZVRMapPolyline::ZVRMapPolyline(QObject *parent)
    : ZVRMapPath(kPolylineShape, parent)
{
}

ZVRMapPolyline::ZVRMapPolyline(const ZVRMapPolyline &other, QObject *parent)
    : ZVRMapPath(kPolylineShape, parent)
{
    *this = other;
}

ZVRMapPolyline::~ZVRMapPolyline() = default;

const ZVRMapPolyline &ZVRMapPolyline::operator=(const ZVRMapPolyline &other)
{
    if (this == &other) {
        return *this;
    }
    clear();
    const QList<QGeoCoordinate> vertices = other.coordinateList();
    for (const QGeoCoordinate &vertex : vertices) {
        appendVertex(vertex);
    }
    setDirty(true);
    return *this;
}

QString ZVRMapPolyline::_invalidVertexText(qsizetype index) const
{
    return tr("Vertex %1 has no valid latitude and longitude").arg(index);
}

void ZVRMapPolyline::appendVertex(const QGeoCoordinate &coordinate)
{
    _appendToPath(coordinate);
    emit pathChanged();
}

void ZVRMapPolyline::setPath(const QList<QGeoCoordinate> &path)
{
    _model.beginResetModel();
    _fillPath(path);
    _model.endResetModel();
}

void ZVRMapPolyline::splitSegment(int vertexIndex)
{
    if (vertexIndex < 0 || vertexIndex + 1 >= count()) {
        return;
    }
    _insertVertex(vertexIndex + 1, _midpoint(vertexIndex, vertexIndex + 1));
    emit pathChanged();
}

double ZVRMapPolyline::length() const
{
    double total = 0.0;
    for (int i = 0; i + 1 < count(); ++i) {
        total += vertexCoordinate(i).distanceTo(vertexCoordinate(i + 1));
    }
    return total;
}

QList<QGeoCoordinate> ZVRMapPolyline::offsetPolyline(double distance) const
{
    QList<QGeoCoordinate> result;
    const int n = count();
    if (n < 2) {
        return result;
    }

    const QGeoCoordinate origin = vertexCoordinate(0);
    QList<QPointF> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        points.append(_toEastNorth(vertexCoordinate(i), origin));
    }

    // The sideways shift of each segment; a zero-length segment has none of its own.
    QList<QPointF> shifts(n - 1);
    QList<bool> hasShift(n - 1, false);
    for (int i = 0; i < n - 1; ++i) {
        if (points[i] == points[i + 1]) {
            continue;
        }
        QLineF startLine(points[i], points[i + 1]);
        startLine.setLength(distance);
        startLine.setAngle(startLine.angle() - 90.0);
        shifts[i] = startLine.p2() - points[i];
        hasShift[i] = true;
    }
    // A repeated vertex borrows its neighbour's shift, so the edge never falls back onto the
    // centre line.
    for (int i = 0; i < n - 1; ++i) {
        if (hasShift[i]) {
            continue;
        }
        for (int step = 1; step < n; ++step) {
            if (i - step >= 0 && hasShift[i - step]) {
                shifts[i] = shifts[i - step];
                break;
            }
            if (i + step < n - 1 && hasShift[i + step]) {
                shifts[i] = shifts[i + step];
                break;
            }
        }
    }

    QList<QLineF> offsetSegments;
    offsetSegments.reserve(n - 1);
    for (int i = 0; i < n - 1; ++i) {
        if (hasShift[i]) {
            QLineF startLine(points[i], points[i + 1]);
            startLine.setLength(distance);
            startLine.setAngle(startLine.angle() - 90.0);
            QLineF endLine(points[i + 1], points[i]);
            endLine.setLength(distance);
            endLine.setAngle(endLine.angle() + 90.0);
            offsetSegments.append(QLineF(startLine.p2(), endLine.p2()));
        } else {
            offsetSegments.append(QLineF(points[i] + shifts[i], points[i + 1] + shifts[i]));
        }
    }

    auto toGeo = [&origin](const QPointF &point) { return _fromEastNorth(point, origin); };

    result.append(toGeo(offsetSegments.first().p1()));
    for (int k = 1; k < n - 1; ++k) {
        QPointF intersection;
        if (ZVRGeo::nearlyParallel(offsetSegments[k - 1], offsetSegments[k])
            || offsetSegments[k - 1].intersects(offsetSegments[k], &intersection) == QLineF::NoIntersection) {
            intersection = offsetSegments[k].p2();
        }
        result.append(toGeo(intersection));
    }
    result.append(toGeo(offsetSegments.last().p2()));
    return result;
}

bool ZVRMapPolyline::loadKMLOrSHPFile(const QString &file)
{
    return _loadFirstShape(file, &ShapeFileHelper::loadPolylinesFromFile, tr("No polylines found in file"));
}

#include "moc_ZVRMapPolyline.cpp"
