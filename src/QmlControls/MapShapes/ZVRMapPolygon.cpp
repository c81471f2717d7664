#include "ZVRMapPolygon.h"

#include "AppMessages.h"
#include "GeoJsonHelper.h"
#include "JsonParsing.h"
#include "KMLDomDocument.h"
#include "ShapeFileHelper.h"
#include "ZVRGeo.h"
#include "ZVRGeoBoundingCube.h"

#include <QtCore/QLineF>
#include <QtCore/QTimer>
#include <QtQml/QJSEngine>

#include <algorithm>
#include <cmath>

ZVR_LOGGING_CATEGORY(ZVRMapPolygonLog, "QMLControls.ZVRMapPolygon")

namespace {

// A JSON null reads as NaN; such a vertex has no place on the map.
bool allFinite(const QVariantList &coordinates, QString &errorString)
{
    for (qsizetype i = 0; i < coordinates.count(); ++i) {
        const QGeoCoordinate coordinate = coordinates[i].value<QGeoCoordinate>();
        if (!std::isfinite(coordinate.latitude()) || !std::isfinite(coordinate.longitude())) {
            errorString = QCoreApplication::translate("ZVRMapPolygon", "Vertex %1 has no valid latitude and longitude")
                              .arg(i);
            return false;
        }
    }
    return true;
}

} // namespace

ZVRMapPolygon::ZVRMapPolygon(QObject *parent)
    : QObject(parent)
{
    _init();
}

ZVRMapPolygon::ZVRMapPolygon(const ZVRMapPolygon &other, QObject *parent)
    : QObject(parent)
{
    *this = other;
    _init();
}

ZVRMapPolygon::~ZVRMapPolygon() = default;

void ZVRMapPolygon::_init()
{
    QJSEngine::setObjectOwnership(&_polygonModel, QJSEngine::CppOwnership);
    connect(&_polygonModel, &QmlObjectListModel::dirtyChanged, this, &ZVRMapPolygon::_polygonModelDirtyChanged);
    connect(&_polygonModel, &QmlObjectListModel::countChanged, this, &ZVRMapPolygon::_polygonModelCountChanged);
    connect(&_polygonModel, &QAbstractItemModel::modelReset, this, [this] {
        emit pathChanged();
        emit centerChanged(_center);
    });
    connect(this, &ZVRMapPolygon::pathChanged, this, &ZVRMapPolygon::_updateCenter);
    connect(this, &ZVRMapPolygon::countChanged, this, &ZVRMapPolygon::isValidChanged);
    connect(this, &ZVRMapPolygon::countChanged, this, &ZVRMapPolygon::isEmptyChanged);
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

ZVRQGeoCoordinate *ZVRMapPolygon::_newVertexObject(const QGeoCoordinate &coordinate)
{
    // The constructor gives the object C++ ownership, so QML never deletes a vertex.
    return new ZVRQGeoCoordinate(coordinate, this);
}

void ZVRMapPolygon::_queueDeferredPathSignal(DeferredSignal kind)
{
    if (_deferredPathChanged) {
        return;
    }
    _deferredPathChanged = true;
    const bool vertexDragWhenQueued = _vertexDrag;
    const bool centerDragWhenQueued = _centerDrag;
    QTimer::singleShot(0, this, [this, kind, vertexDragWhenQueued, centerDragWhenQueued] {
        _deferredPathChanged = false;
        switch (kind) {
        case DeferredSignal::AppendVertex:
            if (_vertexDrag) {
                emit dragPathChanged();
            } else {
                emit pathChanged();
            }
            break;
        case DeferredSignal::AdjustVertex:
            if (vertexDragWhenQueued) {
                emit dragPathChanged();
            } else {
                emit pathChanged();
            }
            break;
        case DeferredSignal::SetCenter:
            if (centerDragWhenQueued) {
                emit dragPathChanged();
                emit dragCenterChanged(_center);
            } else {
                emit pathChanged();
                emit centerChanged(_center);
            }
            break;
        }
    });
}

void ZVRMapPolygon::clear()
{
    while (_polygonPath.count() > 1) {
        _polygonPath.removeLast();
    }
    if (_vertexDrag) {
        emit dragPathChanged();
    } else {
        emit pathChanged();
    }
    _polygonPath.clear();
    _polygonModel.clearAndDeleteContents();
    emit cleared();
    setDirty(true);
}

void ZVRMapPolygon::appendVertex(const QGeoCoordinate &coordinate)
{
    _polygonPath.append(QVariant::fromValue(coordinate));
    _polygonModel.append(_newVertexObject(coordinate));
    _queueDeferredPathSignal(DeferredSignal::AppendVertex);
}

void ZVRMapPolygon::appendVertices(const QList<QGeoCoordinate> &coordinates)
{
    _polygonModel.beginResetModel();
    QList<QObject *> objects;
    objects.reserve(coordinates.count());
    for (const QGeoCoordinate &coordinate : coordinates) {
        objects.append(_newVertexObject(coordinate));
        _polygonPath.append(QVariant::fromValue(coordinate));
    }
    _polygonModel.append(objects);
    _polygonModel.endResetModel();
    if (_vertexDrag) {
        emit dragPathChanged();
    } else {
        emit pathChanged();
    }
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
    _polygonPath.clear();
    _polygonModel.clearAndDeleteContents();
    for (const QGeoCoordinate &coordinate : path) {
        _polygonPath.append(QVariant::fromValue(coordinate));
        _polygonModel.append(_newVertexObject(coordinate));
    }
    setDirty(true);
    emit pathChanged();
}

void ZVRMapPolygon::adjustVertex(int vertexIndex, const QGeoCoordinate &coordinate)
{
    if (vertexIndex < 0 || vertexIndex >= count()) {
        qCWarning(ZVRMapPolygonLog) << "adjustVertex: bad vertexIndex:count" << vertexIndex << count();
        return;
    }
    _polygonPath[vertexIndex] = QVariant::fromValue(coordinate);
    if (auto *vertex = _polygonModel.value<ZVRQGeoCoordinate>(vertexIndex)) {
        vertex->setCoordinate(coordinate);
    }
    if (!_centerDrag) {
        _queueDeferredPathSignal(DeferredSignal::AdjustVertex);
    }
    setDirty(true);
}

void ZVRMapPolygon::removeVertex(int vertexIndex)
{
    if (vertexIndex < 0 || vertexIndex >= count()) {
        qCWarning(ZVRMapPolygonLog) << "Call to removePolygonCoordinate with bad vertexIndex:count" << vertexIndex
                                    << count();
        return;
    }
    if (count() <= 3) {
        return;
    }
    if (QObject *vertex = _polygonModel.removeAt(vertexIndex)) {
        vertex->deleteLater();
    }
    if (vertexIndex == _selectedVertex) {
        selectVertex(-1);
    } else if (vertexIndex < _selectedVertex) {
        selectVertex(_selectedVertex - 1);
    }
    _polygonPath.removeAt(vertexIndex);
    emit pathChanged();
}

void ZVRMapPolygon::splitPolygonSegment(int vertexIndex)
{
    if (vertexIndex < 0 || vertexIndex >= count()) {
        qCWarning(ZVRMapPolygonLog) << "splitPolygonSegment: bad vertexIndex:count" << vertexIndex << count();
        return;
    }
    const int nextIndex = vertexIndex + 1 < count() ? vertexIndex + 1 : 0;
    const QGeoCoordinate first = vertexCoordinate(vertexIndex);
    const QGeoCoordinate next = vertexCoordinate(nextIndex);
    const QGeoCoordinate midpoint = first.atDistanceAndAzimuth(first.distanceTo(next) / 2.0, first.azimuthTo(next));

    if (nextIndex == 0) {
        appendVertex(midpoint);
        return;
    }
    _polygonModel.insert(nextIndex, _newVertexObject(midpoint));
    _polygonPath.insert(nextIndex, QVariant::fromValue(midpoint));
    emit pathChanged();
    if (_selectedVertex >= 0 && vertexIndex < _selectedVertex) {
        selectVertex(_selectedVertex + 1);
    }
}

void ZVRMapPolygon::selectVertex(int index)
{
    if (index == _selectedVertex) {
        return;
    }
    if (index < -1 || index >= count()) {
        qCWarning(ZVRMapPolygonLog).noquote()
            << QStringLiteral("ZVRMapPolygon: Selected vertex index (%1) is out of bounds! "
                              "Polygon vertices indexes range is [%2..%3].")
                   .arg(index)
                   .arg(0)
                   .arg(count() - 1);
        index = -1;
    }
    _selectedVertex = index;
    emit selectedVertexChanged(index);
}

QGeoCoordinate ZVRMapPolygon::vertexCoordinate(int vertex) const
{
    if (vertex >= 0 && vertex < count()) {
        return _polygonPath[vertex].value<QGeoCoordinate>();
    }
    qCWarning(ZVRMapPolygonLog) << "ZVRMapPolygon::vertexCoordinate bad vertex requested:count" << vertex << count();
    return QGeoCoordinate();
}

QList<QGeoCoordinate> ZVRMapPolygon::coordinateList() const
{
    QList<QGeoCoordinate> coordinates;
    coordinates.reserve(_polygonPath.count());
    for (const QVariant &vertex : _polygonPath) {
        coordinates.append(vertex.value<QGeoCoordinate>());
    }
    return coordinates;
}

void ZVRMapPolygon::beginReset()
{
    _polygonModel.beginResetModel();
}

void ZVRMapPolygon::endReset()
{
    _polygonModel.endResetModel();
}

void ZVRMapPolygon::_polygonModelCountChanged(int count)
{
    emit countChanged(count);
}

void ZVRMapPolygon::_polygonModelDirtyChanged(bool dirty)
{
    if (dirty && !_dirty) {
        _dirty = true;
        emit dirtyChanged(true);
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
            ZVRGeo::convertNedToGeo(-sy / d, sx / d, 0.0, origin, newCenter);
        } else {
            double meanX = 0.0;
            double meanY = 0.0;
            for (const QPointF &point : polygon) {
                meanX += point.x();
                meanY += point.y();
            }
            ZVRGeo::convertNedToGeo(-meanY / n, meanX / n, 0.0, origin, newCenter);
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
    _queueDeferredPathSignal(DeferredSignal::SetCenter);
}

void ZVRMapPolygon::setCenterDrag(bool centerDrag)
{
    if (centerDrag == _centerDrag) {
        return;
    }
    _centerDrag = centerDrag;
    if (!centerDrag) {
        if (!_vertexDrag) {
            emit pathChanged();
        }
        emit centerChanged(_center);
    }
    emit centerDragChanged(centerDrag);
}

void ZVRMapPolygon::setVertexDrag(bool vertexDrag)
{
    if (vertexDrag == _vertexDrag) {
        return;
    }
    _vertexDrag = vertexDrag;
    if (!vertexDrag) {
        emit pathChanged();
    }
    emit vertexDragChanged(vertexDrag);
}

void ZVRMapPolygon::setDirty(bool dirty)
{
    if (dirty == _dirty) {
        return;
    }
    _dirty = dirty;
    if (!dirty) {
        _polygonModel.setDirty(false);
    }
    emit dirtyChanged(dirty);
}

void ZVRMapPolygon::setInteractive(bool interactive)
{
    if (interactive != _interactive) {
        _interactive = interactive;
        emit interactiveChanged(interactive);
    }
}

void ZVRMapPolygon::setTraceMode(bool traceMode)
{
    if (traceMode != _traceMode) {
        _traceMode = traceMode;
        emit traceModeChanged(traceMode);
    }
}

void ZVRMapPolygon::setShowAltColor(bool showAltColor)
{
    if (showAltColor != _showAltColor) {
        _showAltColor = showAltColor;
        emit showAltColorChanged(showAltColor);
    }
}

void ZVRMapPolygon::saveToJson(QJsonObject &json)
{
    QJsonValue value;
    GeoJsonHelper::saveGeoCoordinateArray(_polygonPath, false, value);
    json.insert(QLatin1String(jsonPolygonKey), value);
    setDirty(false);
}

bool ZVRMapPolygon::loadFromJson(const QJsonObject &json, bool required, QString &errorString)
{
    errorString.clear();
    clear();

    if (required) {
        if (!JsonParsing::validateRequiredKeys(json, {QLatin1String(jsonPolygonKey)}, errorString)) {
            return false;
        }
    } else if (!json.contains(QLatin1String(jsonPolygonKey))) {
        return true;
    }

    // Read aside first, so a failed load leaves path as empty as the model.
    QVariantList read;
    if (!GeoJsonHelper::loadGeoCoordinateArray(json[QLatin1String(jsonPolygonKey)], false, read, errorString)
        || !allFinite(read, errorString)) {
        return false;
    }
    _polygonPath = read;
    QList<QObject *> objects;
    objects.reserve(read.count());
    for (const QVariant &value : std::as_const(read)) {
        objects.append(_newVertexObject(value.value<QGeoCoordinate>()));
    }
    _polygonModel.append(objects);

    setDirty(false);
    emit pathChanged();
    return true;
}

QList<QPointF> ZVRMapPolygon::_eastNorthPoints() const
{
    QList<QPointF> points;
    if (count() == 0) {
        return points;
    }
    const QGeoCoordinate origin = vertexCoordinate(0);
    for (int i = 0; i < _polygonModel.count(); ++i) {
        const auto *vertex = qobject_cast<const ZVRQGeoCoordinate *>(_polygonModel.objectList().at(i));
        const QGeoCoordinate coordinate = vertex ? vertex->coordinate() : vertexCoordinate(i);
        double north = 0.0;
        double east = 0.0;
        double down = 0.0;
        ZVRGeo::convertGeoToNed(coordinate, origin, north, east, down);
        points.append(QPointF(east, north));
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
    for (const QVariant &value : _polygonPath) {
        double north = 0.0;
        double east = 0.0;
        double down = 0.0;
        ZVRGeo::convertGeoToNed(value.value<QGeoCoordinate>(), origin, north, east, down);
        polygon.append(QPointF(east, -north));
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

void ZVRMapPolygon::_replaceRing(const QList<QGeoCoordinate> &ring)
{
    _polygonModel.beginResetModel();
    clear();
    appendVertices(ring);
    _polygonModel.endResetModel();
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
            QGeoCoordinate coordinate;
            ZVRGeo::convertNedToGeo(intersection.y(), intersection.x(), 0.0, origin, coordinate);
            newRing.append(coordinate);
        }
    }
    _replaceRing(newRing);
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
    _replaceRing(reversed);
}

bool ZVRMapPolygon::containsCoordinate(const QGeoCoordinate &coordinate) const
{
    if (count() < 3) {
        return false;
    }
    const QPolygonF polygon = _toPolygonF();
    double north = 0.0;
    double east = 0.0;
    double down = 0.0;
    ZVRGeo::convertGeoToNed(coordinate, vertexCoordinate(0), north, east, down);
    return polygon.containsPoint(QPointF(east, -north), Qt::OddEvenFill);
}

bool ZVRMapPolygon::loadKMLOrSHPFile(const QString &file)
{
    QString errorString;
    QString notice;
    QList<QList<QGeoCoordinate>> polygons;
    if (!ShapeFileHelper::loadPolygonsFromFile(file, polygons, errorString, kImportFilterMeters, &notice)) {
        // The text may quote the file (a projection's name).
        AppMessages::showPlainAppMessage(errorString);
        return false;
    }
    if (polygons.isEmpty()) {
        AppMessages::showAppMessage(tr("No polygons found in file"));
        return false;
    }
    _replaceRing(polygons.first());
    if (!notice.isEmpty()) {
        AppMessages::showAppMessage(notice);
    }
    return true;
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
