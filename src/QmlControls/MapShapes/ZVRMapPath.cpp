#include "ZVRMapPath.h"

#include "AppMessages.h"
#include "GeoJsonHelper.h"
#include "JsonParsing.h"
#include "ZVRGeo.h"
#include "ZVRGeoBoundingCube.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QTimer>
#include <QtQml/QJSEngine>

#include <cmath>

namespace {

// Compression of pathChanged is registered per class; it stays while any path lives.
int s_livePaths = 0;

void registerPathChangedCompression()
{
    if (s_livePaths++ == 0) {
        AppMessages::addCompressedSignal(QMetaMethod::fromSignal(&ZVRMapPath::pathChanged));
    }
}

void unregisterPathChangedCompression()
{
    if (--s_livePaths == 0) {
        AppMessages::removeCompressedSignal(QMetaMethod::fromSignal(&ZVRMapPath::pathChanged));
    }
}

} // namespace

ZVRMapPath::ZVRMapPath(const Shape &shape, QObject *parent)
    : QObject(parent)
    , _shape(shape)
{
    QJSEngine::setObjectOwnership(&_model, QJSEngine::CppOwnership);
    connect(&_model, &QmlObjectListModel::dirtyChanged, this, &ZVRMapPath::_modelDirtyChanged);
    connect(&_model, &QmlObjectListModel::countChanged, this, &ZVRMapPath::_modelCountChanged);
    connect(&_model, &QAbstractItemModel::modelReset, this, &ZVRMapPath::pathChanged);
    connect(this, &ZVRMapPath::countChanged, this, &ZVRMapPath::isValidChanged);
    connect(this, &ZVRMapPath::countChanged, this, &ZVRMapPath::isEmptyChanged);
    registerPathChangedCompression();
}

ZVRMapPath::~ZVRMapPath()
{
    unregisterPathChangedCompression();
}

ZVRQGeoCoordinate *ZVRMapPath::_newVertexObject(const QGeoCoordinate &coordinate)
{
    // The constructor gives the object C++ ownership, so QML never deletes a vertex.
    return new ZVRQGeoCoordinate(coordinate, this);
}

void ZVRMapPath::_queuePathSignal(std::function<void()> emitter)
{
    if (_deferredPathChanged) {
        return;
    }
    _deferredPathChanged = true;
    QTimer::singleShot(0, this, [this, emitter = std::move(emitter)] {
        _deferredPathChanged = false;
        emitter();
    });
}

void ZVRMapPath::_emitPathOrDragPath(bool drag)
{
    if (drag) {
        emit dragPathChanged();
    } else {
        emit pathChanged();
    }
}

void ZVRMapPath::clear()
{
    while (_path.count() > _shape.keptWhileClearing) {
        _path.removeLast();
    }
    _emitPathEdited();
    _path.clear();
    _model.clearAndDeleteContents();
    emit cleared();
    setDirty(true);
}

void ZVRMapPath::_appendToPath(const QGeoCoordinate &coordinate)
{
    _path.append(QVariant::fromValue(coordinate));
    _model.append(_newVertexObject(coordinate));
}

void ZVRMapPath::_insertVertex(int index, const QGeoCoordinate &coordinate)
{
    _model.insert(index, _newVertexObject(coordinate));
    _path.insert(index, QVariant::fromValue(coordinate));
}

void ZVRMapPath::_fillPath(const QList<QGeoCoordinate> &path)
{
    _path.clear();
    _model.clearAndDeleteContents();
    for (const QGeoCoordinate &coordinate : path) {
        _appendToPath(coordinate);
    }
    setDirty(true);
}

void ZVRMapPath::appendVertices(const QList<QGeoCoordinate> &coordinates)
{
    _model.beginResetModel();
    QList<QObject *> objects;
    objects.reserve(coordinates.count());
    for (const QGeoCoordinate &coordinate : coordinates) {
        objects.append(_newVertexObject(coordinate));
        _path.append(QVariant::fromValue(coordinate));
    }
    _model.append(objects);
    _model.endResetModel();
    _emitPathEdited();
}

void ZVRMapPath::_replaceVertices(const QList<QGeoCoordinate> &vertices)
{
    _model.beginResetModel();
    clear();
    appendVertices(vertices);
    _model.endResetModel();
}

void ZVRMapPath::adjustVertex(int vertexIndex, const QGeoCoordinate &coordinate)
{
    if (vertexIndex < 0 || vertexIndex >= count()) {
        qCWarning(_shape.log) << "adjustVertex: bad vertexIndex:count" << vertexIndex << count();
        return;
    }
    _path[vertexIndex] = QVariant::fromValue(coordinate);
    if (auto *vertex = _model.value<ZVRQGeoCoordinate>(vertexIndex)) {
        vertex->setCoordinate(coordinate);
    }
    if (!_holdsAdjustSignal()) {
        const bool vertexDragWhenQueued = _vertexDrag;
        _queuePathSignal([this, vertexDragWhenQueued] { _emitPathOrDragPath(vertexDragWhenQueued); });
    }
    setDirty(true);
}

void ZVRMapPath::removeVertex(int vertexIndex)
{
    if (vertexIndex < 0 || vertexIndex >= count()) {
        qCWarning(_shape.log) << "Call to removeVertex with bad vertexIndex:count" << vertexIndex << count();
        return;
    }
    if (count() <= _shape.minimumCount) {
        return;
    }
    if (QObject *vertex = _model.removeAt(vertexIndex)) {
        vertex->deleteLater();
    }
    if (vertexIndex == _selectedVertex) {
        selectVertex(-1);
    } else if (vertexIndex < _selectedVertex) {
        selectVertex(_selectedVertex - 1);
    }
    _path.removeAt(vertexIndex);
    emit pathChanged();
}

QGeoCoordinate ZVRMapPath::_midpoint(int from, int to) const
{
    const QGeoCoordinate first = vertexCoordinate(from);
    const QGeoCoordinate next = vertexCoordinate(to);
    return first.atDistanceAndAzimuth(first.distanceTo(next) / 2.0, first.azimuthTo(next));
}

void ZVRMapPath::selectVertex(int index)
{
    if (index == _selectedVertex) {
        return;
    }
    if (index < -1 || index >= count()) {
        qCWarning(_shape.log).noquote()
            << QStringLiteral("ZVRMap%1: Selected vertex index (%2) is out of bounds! "
                              "%1 vertices indexes range is [%3..%4].")
                   .arg(QLatin1String(_shape.name))
                   .arg(index)
                   .arg(0)
                   .arg(count() - 1);
        index = -1;
    }
    _selectedVertex = index;
    emit selectedVertexChanged(index);
}

QGeoCoordinate ZVRMapPath::vertexCoordinate(int vertex) const
{
    if (vertex >= 0 && vertex < count()) {
        return _path[vertex].value<QGeoCoordinate>();
    }
    qCWarning(_shape.log).nospace() << "ZVRMap" << _shape.name << "::vertexCoordinate bad vertex requested:count "
                                    << vertex << " " << count();
    return QGeoCoordinate();
}

QList<QGeoCoordinate> ZVRMapPath::coordinateList() const
{
    QList<QGeoCoordinate> coordinates;
    coordinates.reserve(_path.count());
    for (const QVariant &vertex : _path) {
        coordinates.append(vertex.value<QGeoCoordinate>());
    }
    return coordinates;
}

void ZVRMapPath::beginReset()
{
    _model.beginResetModel();
}

void ZVRMapPath::endReset()
{
    _model.endResetModel();
}

void ZVRMapPath::_modelCountChanged(int count)
{
    emit countChanged(count);
}

void ZVRMapPath::_modelDirtyChanged(bool dirty)
{
    if (dirty && !_dirty) {
        _dirty = true;
        emit dirtyChanged(true);
    }
}

void ZVRMapPath::setDirty(bool dirty)
{
    if (dirty == _dirty) {
        return;
    }
    _dirty = dirty;
    if (!dirty) {
        _model.setDirty(false);
    }
    emit dirtyChanged(dirty);
}

void ZVRMapPath::setVertexDrag(bool vertexDrag)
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

void ZVRMapPath::setInteractive(bool interactive)
{
    if (interactive != _interactive) {
        _interactive = interactive;
        emit interactiveChanged(interactive);
    }
}

void ZVRMapPath::setTraceMode(bool traceMode)
{
    if (traceMode != _traceMode) {
        _traceMode = traceMode;
        emit traceModeChanged(traceMode);
    }
}

bool ZVRMapPath::_loadFirstShape(const QString &file, ShapeLoader loader, const QString &noneFoundText)
{
    QString errorString;
    QList<QList<QGeoCoordinate>> shapes;
    if (!loader(file, shapes, errorString, kImportFilterMeters)) {
        // The text may quote the file (a projection's name).
        AppMessages::showPlainAppMessage(errorString);
        return false;
    }
    if (shapes.isEmpty()) {
        AppMessages::showAppMessage(noneFoundText);
        return false;
    }
    _replaceVertices(shapes.first());
    return true;
}

void ZVRMapPath::saveToJson(QJsonObject &json)
{
    QJsonValue value;
    GeoJsonHelper::saveGeoCoordinateArray(_path, false, value);
    json.insert(QLatin1String(_shape.jsonKey), value);
    setDirty(false);
}

bool ZVRMapPath::loadFromJson(const QJsonObject &json, bool required, QString &errorString)
{
    errorString.clear();
    clear();

    const QLatin1String key(_shape.jsonKey);
    if (required) {
        if (!JsonParsing::validateRequiredKeys(json, {key}, errorString)) {
            return false;
        }
    } else if (!json.contains(key)) {
        return true;
    }

    // Read aside first, so a failed load leaves path as empty as the model.
    QVariantList read;
    if (!GeoJsonHelper::loadGeoCoordinateArray(json[key], false, read, errorString)) {
        return false;
    }
    // A JSON null reads as NaN; such a vertex has no place on the map.
    for (qsizetype i = 0; i < read.count(); ++i) {
        const QGeoCoordinate coordinate = read[i].value<QGeoCoordinate>();
        if (!std::isfinite(coordinate.latitude()) || !std::isfinite(coordinate.longitude())) {
            errorString = _invalidVertexText(i);
            return false;
        }
    }
    _path = read;
    QList<QObject *> objects;
    objects.reserve(read.count());
    for (const QVariant &value : std::as_const(read)) {
        objects.append(_newVertexObject(value.value<QGeoCoordinate>()));
    }
    _model.append(objects);

    setDirty(false);
    emit pathChanged();
    return true;
}

QPointF ZVRMapPath::_toEastNorth(const QGeoCoordinate &coordinate, const QGeoCoordinate &origin)
{
    double north = 0.0;
    double east = 0.0;
    double down = 0.0;
    ZVRGeo::convertGeoToNed(coordinate, origin, north, east, down);
    return QPointF(east, north);
}

QGeoCoordinate ZVRMapPath::_fromEastNorth(const QPointF &eastNorth, const QGeoCoordinate &origin)
{
    QGeoCoordinate coordinate;
    ZVRGeo::convertNedToGeo(eastNorth.y(), eastNorth.x(), 0.0, origin, coordinate);
    return coordinate;
}

#include "moc_ZVRMapPath.cpp"
