#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QVariantList>
#include <QtPositioning/QGeoCoordinate>

#include <functional>

#include "QmlObjectListModel.h"

class ZVRQGeoCoordinate;

// The vertex list the polygon and the polyline share. The vertices are kept twice: as
// coordinate values for drawing (path) and as one ZVRQGeoCoordinate per vertex for the drag
// handles (pathModel). A shape adds what its closing edge or openness changes.
class ZVRMapPath : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QVariantList path READ path NOTIFY pathChanged)
    Q_PROPERTY(QVariantList dragPath READ path NOTIFY dragPathChanged)
    Q_PROPERTY(QmlObjectListModel *pathModel READ qmlPathModel CONSTANT)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
    Q_PROPERTY(bool vertexDrag READ vertexDrag WRITE setVertexDrag NOTIFY vertexDragChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY isEmptyChanged)
    Q_PROPERTY(bool traceMode READ traceMode WRITE setTraceMode NOTIFY traceModeChanged)
    Q_PROPERTY(int selectedVertex READ selectedVertex WRITE selectVertex NOTIFY selectedVertexChanged)

public:
    // Imported KML and SHP vertices closer together than this are dropped.
    static constexpr double kImportFilterMeters = 5.0;

    // What tells one shape from the other where the shared code asks.
    struct Shape {
        int minimumCount;              // fewer vertices make no shape; removing stops here
        int keptWhileClearing;         // vertices the path still holds when clear() announces it
        const char *jsonKey;           // the plan file key of the vertex array
        const char *name;              // "Polygon" / "Polyline", in the log
        const QLoggingCategory &(*log)();
    };

    ~ZVRMapPath() override;

    Q_INVOKABLE void clear();
    Q_INVOKABLE void removeVertex(int vertexIndex);
    Q_INVOKABLE void adjustVertex(int vertexIndex, const QGeoCoordinate &coordinate);
    Q_INVOKABLE QGeoCoordinate vertexCoordinate(int vertex) const;
    Q_INVOKABLE void beginReset();
    Q_INVOKABLE void endReset();

    void appendVertices(const QList<QGeoCoordinate> &coordinates);
    QList<QGeoCoordinate> coordinateList() const;

    void saveToJson(QJsonObject &json);
    bool loadFromJson(const QJsonObject &json, bool required, QString &errorString);

    int count() const { return int(_path.count()); }
    QVariantList path() const { return _path; }
    QmlObjectListModel *qmlPathModel() { return &_model; }
    QmlObjectListModel &pathModel() { return _model; }
    bool dirty() const { return _dirty; }
    void setDirty(bool dirty);
    bool vertexDrag() const { return _vertexDrag; }
    void setVertexDrag(bool vertexDrag);
    bool interactive() const { return _interactive; }
    void setInteractive(bool interactive);
    bool isValid() const { return _model.count() >= _shape.minimumCount; }
    bool empty() const { return _model.count() == 0; }
    bool traceMode() const { return _traceMode; }
    void setTraceMode(bool traceMode);
    int selectedVertex() const { return _selectedVertex; }
    void selectVertex(int index);

signals:
    void countChanged(int count);
    void pathChanged();
    void dragPathChanged();
    void dirtyChanged(bool dirty);
    void cleared();
    void vertexDragChanged(bool vertexDrag);
    void interactiveChanged(bool interactive);
    void isValidChanged();
    void isEmptyChanged();
    void traceModeChanged(bool traceMode);
    void selectedVertexChanged(int index);

protected:
    using ShapeLoader = bool (*)(const QString &, QList<QList<QGeoCoordinate>> &, QString &, double);

    ZVRMapPath(const Shape &shape, QObject *parent);

    // The path signal of an edit: a shape that draws its drag path apart says which one.
    virtual void _emitPathEdited() { emit pathChanged(); }
    // Whether an adjusted vertex leaves its path signal to the edit that moves them all.
    virtual bool _holdsAdjustSignal() const { return false; }
    // The shape's own text, in its own translation context.
    virtual QString _invalidVertexText(qsizetype index) const = 0;

    void _appendToPath(const QGeoCoordinate &coordinate);
    void _insertVertex(int index, const QGeoCoordinate &coordinate);
    void _fillPath(const QList<QGeoCoordinate> &path);
    QGeoCoordinate _midpoint(int from, int to) const;
    // One signal per event-loop pass for a burst of edits: emit runs once, later calls wait on it.
    void _queuePathSignal(std::function<void()> emitter);
    void _emitPathOrDragPath(bool drag);
    // The first shape the file holds replaces the vertices, in one model reset.
    bool _loadFirstShape(const QString &file, ShapeLoader loader, const QString &noneFoundText);
    void _replaceVertices(const QList<QGeoCoordinate> &vertices);

    // East and north metres of coordinate in the tangent plane at origin, and back.
    static QPointF _toEastNorth(const QGeoCoordinate &coordinate, const QGeoCoordinate &origin);
    static QGeoCoordinate _fromEastNorth(const QPointF &eastNorth, const QGeoCoordinate &origin);

    QVariantList _path;
    QmlObjectListModel _model;

private slots:
    void _modelCountChanged(int count);
    void _modelDirtyChanged(bool dirty);

private:
    ZVRQGeoCoordinate *_newVertexObject(const QGeoCoordinate &coordinate);

    const Shape _shape;
    bool _dirty = false;
    bool _vertexDrag = false;
    bool _interactive = false;
    bool _traceMode = false;
    int _selectedVertex = -1;
    bool _deferredPathChanged = false;
};
