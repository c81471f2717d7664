#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtPositioning/QGeoCoordinate>

#include "QmlObjectListModel.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ZVRMapPolylineLog)

class ZVRQGeoCoordinate;

// The open line the operator edits on the map (a corridor's centre line). Like the polygon
// it keeps its vertices as values (path) and as vertex objects (pathModel); it adds the
// sideways offset and the length.
class ZVRMapPolyline : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QVariantList path READ path NOTIFY pathChanged)
    Q_PROPERTY(QVariantList dragPath READ path NOTIFY dragPathChanged)
    Q_PROPERTY(QmlObjectListModel *pathModel READ qmlPathModel CONSTANT)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(bool vertexDrag READ vertexDrag WRITE setVertexDrag NOTIFY vertexDragChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY isEmptyChanged)
    Q_PROPERTY(bool traceMode READ traceMode WRITE setTraceMode NOTIFY traceModeChanged)
    Q_PROPERTY(int selectedVertex READ selectedVertex WRITE selectVertex NOTIFY selectedVertexChanged)

public:
    explicit ZVRMapPolyline(QObject *parent = nullptr);
    ZVRMapPolyline(const ZVRMapPolyline &other, QObject *parent = nullptr);
    ~ZVRMapPolyline() override;

    const ZVRMapPolyline &operator=(const ZVRMapPolyline &other);

    Q_INVOKABLE void clear();
    Q_INVOKABLE void appendVertex(const QGeoCoordinate &coordinate);
    Q_INVOKABLE void removeVertex(int vertexIndex);
    Q_INVOKABLE void appendVertices(const QList<QGeoCoordinate> &coordinates);
    Q_INVOKABLE void adjustVertex(int vertexIndex, const QGeoCoordinate &coordinate);
    Q_INVOKABLE void splitSegment(int vertexIndex);
    Q_INVOKABLE bool loadKMLOrSHPFile(const QString &file);
    Q_INVOKABLE void beginReset();
    Q_INVOKABLE void endReset();
    Q_INVOKABLE QGeoCoordinate vertexCoordinate(int vertex) const;

    void setPath(const QList<QGeoCoordinate> &path);
    QList<QGeoCoordinate> coordinateList() const;

    void saveToJson(QJsonObject &json);
    bool loadFromJson(const QJsonObject &json, bool required, QString &errorString);

    // The line moved sideways by distance metres (positive: left of travel), one point per vertex.
    QList<QGeoCoordinate> offsetPolyline(double distance) const;
    double length() const;

    int count() const { return int(_polylinePath.count()); }
    QVariantList path() const { return _polylinePath; }
    QmlObjectListModel *qmlPathModel() { return &_polylineModel; }
    QmlObjectListModel &pathModel() { return _polylineModel; }
    bool dirty() const { return _dirty; }
    void setDirty(bool dirty);
    bool interactive() const { return _interactive; }
    void setInteractive(bool interactive);
    bool vertexDrag() const { return _vertexDrag; }
    void setVertexDrag(bool vertexDrag);
    bool isValid() const { return _polylineModel.count() > 1; }
    bool empty() const { return _polylineModel.count() == 0; }
    bool traceMode() const { return _traceMode; }
    void setTraceMode(bool traceMode);
    int selectedVertex() const { return _selectedVertex; }
    void selectVertex(int index);

    static constexpr const char *jsonPolylineKey = "polyline";

signals:
    void countChanged(int count);
    void pathChanged();
    void dragPathChanged();
    void dirtyChanged(bool dirty);
    void cleared();
    void interactiveChanged(bool interactive);
    void vertexDragChanged(bool vertexDrag);
    void isValidChanged();
    void isEmptyChanged();
    void traceModeChanged(bool traceMode);
    void selectedVertexChanged(int index);

private slots:
    void _polylineModelCountChanged(int count);
    void _polylineModelDirtyChanged(bool dirty);

private:
    void _init();
    void _clearSteps();
    ZVRQGeoCoordinate *_newVertexObject(const QGeoCoordinate &coordinate);

    QVariantList _polylinePath;
    QmlObjectListModel _polylineModel;
    bool _deferredPathChanged = false;
    bool _dirty = false;
    bool _interactive = false;
    bool _vertexDrag = false;
    bool _traceMode = false;
    int _selectedVertex = -1;
};
