#include "ZVRMapPolyline.h"
#include "ZVRMapPolygon.h"

#include "AppMessages.h"
#include "GeoJsonHelper.h"
#include "JsonParsing.h"
#include "ShapeFileHelper.h"
#include "ZVRGeo.h"
#include "ZVRGeoBoundingCube.h"

#include <QtCore/QLineF>
#include <QtCore/QMetaMethod>
#include <QtCore/QTimer>
#include <QtQml/QJSEngine>

#include <cmath>

ZVR_LOGGING_CATEGORY(ZVRMapPolylineLog, "QMLControls.ZVRMapPolyline")

namespace {

// Compression of pathChanged is registered per class; it stays while any polyline lives.
int s_livePolylines = 0;

void registerPathChangedCompression()
{
    if (s_livePolylines++ == 0) {
        AppMessages::addCompressedSignal(QMetaMethod::fromSignal(&ZVRMapPolyline::pathChanged));
    }
}

void unregisterPathChangedCompression()
{
    if (--s_livePolylines == 0) {
        AppMessages::removeCompressedSignal(QMetaMethod::fromSignal(&ZVRMapPolyline::pathChanged));
    }
}

} // namespace

ZVRMapPolyline::ZVRMapPolyline(QObject *parent)
    : QObject(parent)
{
    _init();
}

ZVRMapPolyline::ZVRMapPolyline(const ZVRMapPolyline &other, QObject *parent)
    : QObject(parent)
{
    *this = other;
    _init();
}

ZVRMapPolyline::~ZVRMapPolyline()
{
    unregisterPathChangedCompression();
}

void ZVRMapPolyline::_init()
{
    QJSEngine::setObjectOwnership(&_polylineModel, QJSEngine::CppOwnership);
    connect(&_polylineModel, &QmlObjectListModel::dirtyChanged, this, &ZVRMapPolyline::_polylineModelDirtyChanged);
    connect(&_polylineModel, &QmlObjectListModel::countChanged, this, &ZVRMapPolyline::_polylineModelCountChanged);
    connect(&_polylineModel, &QAbstractItemModel::modelReset, this, &ZVRMapPolyline::pathChanged);
    connect(this, &ZVRMapPolyline::countChanged, this, &ZVRMapPolyline::isValidChanged);
    connect(this, &ZVRMapPolyline::countChanged, this, &ZVRMapPolyline::isEmptyChanged);
    registerPathChangedCompression();
}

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

ZVRQGeoCoordinate *ZVRMapPolyline::_newVertexObject(const QGeoCoordinate &coordinate)
{
    return new ZVRQGeoCoordinate(coordinate, this);
}

void ZVRMapPolyline::_clearSteps()
{
    _polylinePath.clear();
    emit pathChanged();
    _polylineModel.clearAndDeleteContents();
    emit cleared();
    setDirty(true);
}

void ZVRMapPolyline::clear()
{
    _clearSteps();
}

void ZVRMapPolyline::appendVertex(const QGeoCoordinate &coordinate)
{
    _polylinePath.append(QVariant::fromValue(coordinate));
    _polylineModel.append(_newVertexObject(coordinate));
    emit pathChanged();
}

void ZVRMapPolyline::appendVertices(const QList<QGeoCoordinate> &coordinates)
{
    _polylineModel.beginResetModel();
    QList<QObject *> objects;
    objects.reserve(coordinates.count());
    for (const QGeoCoordinate &coordinate : coordinates) {
        objects.append(_newVertexObject(coordinate));
        _polylinePath.append(QVariant::fromValue(coordinate));
    }
    _polylineModel.append(objects);
    _polylineModel.endResetModel();
    emit pathChanged();
}

void ZVRMapPolyline::setPath(const QList<QGeoCoordinate> &path)
{
    _polylineModel.beginResetModel();
    _polylinePath.clear();
    _polylineModel.clearAndDeleteContents();
    for (const QGeoCoordinate &coordinate : path) {
        _polylinePath.append(QVariant::fromValue(coordinate));
        _polylineModel.append(_newVertexObject(coordinate));
    }
    setDirty(true);
    _polylineModel.endResetModel();
}

void ZVRMapPolyline::adjustVertex(int vertexIndex, const QGeoCoordinate &coordinate)
{
    if (vertexIndex < 0 || vertexIndex >= count()) {
        qCWarning(ZVRMapPolylineLog) << "adjustVertex: bad vertexIndex:count" << vertexIndex << count();
        return;
    }
    _polylinePath[vertexIndex] = QVariant::fromValue(coordinate);
    if (auto *vertex = _polylineModel.value<ZVRQGeoCoordinate>(vertexIndex)) {
        vertex->setCoordinate(coordinate);
    }
    if (!_deferredPathChanged) {
        _deferredPathChanged = true;
        const bool vertexDragWhenQueued = _vertexDrag;
        QTimer::singleShot(0, this, [this, vertexDragWhenQueued] {
            _deferredPathChanged = false;
            if (vertexDragWhenQueued) {
                emit dragPathChanged();
            } else {
                emit pathChanged();
            }
        });
    }
    setDirty(true);
}

void ZVRMapPolyline::removeVertex(int vertexIndex)
{
    if (vertexIndex < 0 || vertexIndex >= count()) {
        qCWarning(ZVRMapPolylineLog) << "Call to removeVertex with bad vertexIndex:count" << vertexIndex << count();
        return;
    }
    if (count() <= 2) {
        return;
    }
    if (QObject *vertex = _polylineModel.removeAt(vertexIndex)) {
        vertex->deleteLater();
    }
    if (vertexIndex == _selectedVertex) {
        selectVertex(-1);
    } else if (vertexIndex < _selectedVertex) {
        selectVertex(_selectedVertex - 1);
    }
    _polylinePath.removeAt(vertexIndex);
    emit pathChanged();
}

void ZVRMapPolyline::splitSegment(int vertexIndex)
{
    if (vertexIndex < 0 || vertexIndex + 1 >= count()) {
        return;
    }
    const QGeoCoordinate a = vertexCoordinate(vertexIndex);
    const QGeoCoordinate b = vertexCoordinate(vertexIndex + 1);
    const QGeoCoordinate midpoint = a.atDistanceAndAzimuth(a.distanceTo(b) / 2.0, a.azimuthTo(b));
    _polylineModel.insert(vertexIndex + 1, _newVertexObject(midpoint));
    _polylinePath.insert(vertexIndex + 1, QVariant::fromValue(midpoint));
    emit pathChanged();
}

void ZVRMapPolyline::selectVertex(int index)
{
    if (index == _selectedVertex) {
        return;
    }
    if (index < -1 || index >= count()) {
        qCWarning(ZVRMapPolylineLog).noquote()
            << QStringLiteral("ZVRMapPolyline: Selected vertex index (%1) is out of bounds! "
                              "Polyline vertices indexes range is [%2..%3].")
                   .arg(index)
                   .arg(0)
                   .arg(count() - 1);
        index = -1;
    }
    _selectedVertex = index;
    emit selectedVertexChanged(index);
}

QGeoCoordinate ZVRMapPolyline::vertexCoordinate(int vertex) const
{
    if (vertex >= 0 && vertex < count()) {
        return _polylinePath[vertex].value<QGeoCoordinate>();
    }
    qCWarning(ZVRMapPolylineLog) << "ZVRMapPolyline::vertexCoordinate bad vertex requested";
    return QGeoCoordinate();
}

QList<QGeoCoordinate> ZVRMapPolyline::coordinateList() const
{
    QList<QGeoCoordinate> coordinates;
    coordinates.reserve(_polylinePath.count());
    for (const QVariant &vertex : _polylinePath) {
        coordinates.append(vertex.value<QGeoCoordinate>());
    }
    return coordinates;
}

void ZVRMapPolyline::beginReset()
{
    _polylineModel.beginResetModel();
}

void ZVRMapPolyline::endReset()
{
    _polylineModel.endResetModel();
}

void ZVRMapPolyline::_polylineModelCountChanged(int count)
{
    emit countChanged(count);
}

void ZVRMapPolyline::_polylineModelDirtyChanged(bool dirty)
{
    if (dirty && !_dirty) {
        _dirty = true;
        emit dirtyChanged(true);
    }
}

void ZVRMapPolyline::setDirty(bool dirty)
{
    if (dirty == _dirty) {
        return;
    }
    _dirty = dirty;
    if (!dirty) {
        _polylineModel.setDirty(false);
    }
    emit dirtyChanged(dirty);
}

void ZVRMapPolyline::setInteractive(bool interactive)
{
    if (interactive != _interactive) {
        _interactive = interactive;
        emit interactiveChanged(interactive);
    }
}

void ZVRMapPolyline::setVertexDrag(bool vertexDrag)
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

void ZVRMapPolyline::setTraceMode(bool traceMode)
{
    if (traceMode != _traceMode) {
        _traceMode = traceMode;
        emit traceModeChanged(traceMode);
    }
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
        double north = 0.0;
        double east = 0.0;
        double down = 0.0;
        ZVRGeo::convertGeoToNed(vertexCoordinate(i), origin, north, east, down);
        points.append(QPointF(east, north));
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

    auto toGeo = [&origin](const QPointF &point) {
        QGeoCoordinate coordinate;
        ZVRGeo::convertNedToGeo(point.y(), point.x(), 0.0, origin, coordinate);
        return coordinate;
    };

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
    QString errorString;
    QString notice;
    QList<QList<QGeoCoordinate>> polylines;
    if (!ShapeFileHelper::loadPolylinesFromFile(file, polylines, errorString, ZVRMapPolygon::kImportFilterMeters, &notice)) {
        // The text may quote the file (a projection's name).
        AppMessages::showPlainAppMessage(errorString);
        return false;
    }
    if (polylines.isEmpty()) {
        AppMessages::showAppMessage(tr("No polylines found in file"));
        return false;
    }
    _polylineModel.beginResetModel();
    _clearSteps();
    appendVertices(polylines.first());
    _polylineModel.endResetModel();
    if (!notice.isEmpty()) {
        AppMessages::showAppMessage(notice);
    }
    return true;
}

void ZVRMapPolyline::saveToJson(QJsonObject &json)
{
    QJsonValue value;
    GeoJsonHelper::saveGeoCoordinateArray(_polylinePath, false, value);
    json.insert(QLatin1String(jsonPolylineKey), value);
    setDirty(false);
}

bool ZVRMapPolyline::loadFromJson(const QJsonObject &json, bool required, QString &errorString)
{
    errorString.clear();
    _clearSteps();

    if (required) {
        if (!JsonParsing::validateRequiredKeys(json, {QLatin1String(jsonPolylineKey)}, errorString)) {
            return false;
        }
    } else if (!json.contains(QLatin1String(jsonPolylineKey))) {
        return true;
    }

    // Read aside first, so a failed load leaves path as empty as the model.
    QVariantList read;
    if (!GeoJsonHelper::loadGeoCoordinateArray(json[QLatin1String(jsonPolylineKey)], false, read, errorString)) {
        return false;
    }
    for (qsizetype i = 0; i < read.count(); ++i) {
        const QGeoCoordinate coordinate = read[i].value<QGeoCoordinate>();
        if (!std::isfinite(coordinate.latitude()) || !std::isfinite(coordinate.longitude())) {
            errorString = tr("Vertex %1 has no valid latitude and longitude").arg(i);
            return false;
        }
    }
    _polylinePath = read;
    QList<QObject *> objects;
    objects.reserve(read.count());
    for (const QVariant &value : std::as_const(read)) {
        objects.append(_newVertexObject(value.value<QGeoCoordinate>()));
    }
    _polylineModel.append(objects);

    setDirty(false);
    emit pathChanged();
    return true;
}

#include "moc_ZVRMapPolyline.cpp"
