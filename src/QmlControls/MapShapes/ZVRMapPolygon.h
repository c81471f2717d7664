#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtGui/QPolygonF>
#include <QtCore/QVariantList>
#include <QtPositioning/QGeoCoordinate>
#include <QtXml/QDomElement>

#include "QmlObjectListModel.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ZVRMapPolygonLog)

class KMLDomDocument;
class ZVRQGeoCoordinate;

// The closed polygon the operator edits on the map. The vertices are kept twice: as
// coordinate values for drawing (path) and as one ZVRQGeoCoordinate per vertex for the
// drag handles (pathModel). Bursts of edits (clicks, drag moves) give one path signal per
// event-loop pass.
class ZVRMapPolygon : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "auto")
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QVariantList path READ path NOTIFY pathChanged)
    Q_PROPERTY(QVariantList dragPath READ path NOTIFY dragPathChanged)
    Q_PROPERTY(double area READ area NOTIFY pathChanged)
    Q_PROPERTY(QmlObjectListModel *pathModel READ qmlPathModel CONSTANT)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
    Q_PROPERTY(QGeoCoordinate center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(QGeoCoordinate dragCenter READ center NOTIFY dragCenterChanged)
    Q_PROPERTY(bool centerDrag READ centerDrag WRITE setCenterDrag NOTIFY centerDragChanged)
    Q_PROPERTY(bool vertexDrag READ vertexDrag WRITE setVertexDrag NOTIFY vertexDragChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY isEmptyChanged)
    Q_PROPERTY(bool traceMode READ traceMode WRITE setTraceMode NOTIFY traceModeChanged)
    Q_PROPERTY(bool showAltColor READ showAltColor WRITE setShowAltColor NOTIFY showAltColorChanged)
    Q_PROPERTY(int selectedVertex READ selectedVertex WRITE selectVertex NOTIFY selectedVertexChanged)

public:
    // Imported KML and SHP vertices closer together than this are dropped.
    static constexpr double kImportFilterMeters = 5.0;

    explicit ZVRMapPolygon(QObject *parent = nullptr);
    ZVRMapPolygon(const ZVRMapPolygon &other, QObject *parent = nullptr);
    ~ZVRMapPolygon() override;

    const ZVRMapPolygon &operator=(const ZVRMapPolygon &other);

    Q_INVOKABLE void clear();
    Q_INVOKABLE void appendVertex(const QGeoCoordinate &coordinate);
    Q_INVOKABLE void removeVertex(int vertexIndex);
    Q_INVOKABLE void appendVertices(const QVariantList &varCoords);
    Q_INVOKABLE void adjustVertex(int vertexIndex, const QGeoCoordinate &coordinate);
    Q_INVOKABLE void splitPolygonSegment(int vertexIndex);
    Q_INVOKABLE bool containsCoordinate(const QGeoCoordinate &coordinate) const;
    Q_INVOKABLE void offset(double distance);
    Q_INVOKABLE bool loadKMLOrSHPFile(const QString &file);
    Q_INVOKABLE QGeoCoordinate vertexCoordinate(int vertex) const;
    Q_INVOKABLE void verifyClockwiseWinding();
    Q_INVOKABLE void beginReset();
    Q_INVOKABLE void endReset();

    // offset() for C++ callers: false, with the ring unchanged, when an edge pair has no
    // intersection (collinear or repeated vertices).
    bool tryOffset(double distance);

    void appendVertices(const QList<QGeoCoordinate> &coordinates);
    void setPath(const QList<QGeoCoordinate> &path);
    QList<QGeoCoordinate> coordinateList() const;

    void saveToJson(QJsonObject &json);
    bool loadFromJson(const QJsonObject &json, bool required, QString &errorString);

    double area() const;
    // The "Polygon" element of this ring, not yet placed in the document.
    QDomElement kmlPolygonElement(KMLDomDocument &domDocument) const;

    int count() const { return int(_polygonPath.count()); }
    QVariantList path() const { return _polygonPath; }
    QmlObjectListModel *qmlPathModel() { return &_polygonModel; }
    QmlObjectListModel &pathModel() { return _polygonModel; }
    bool dirty() const { return _dirty; }
    void setDirty(bool dirty);
    QGeoCoordinate center() const { return _center; }
    void setCenter(const QGeoCoordinate &newCenter);
    bool centerDrag() const { return _centerDrag; }
    void setCenterDrag(bool centerDrag);
    bool vertexDrag() const { return _vertexDrag; }
    void setVertexDrag(bool vertexDrag);
    bool interactive() const { return _interactive; }
    void setInteractive(bool interactive);
    bool isValid() const { return _polygonModel.count() > 2; }
    bool empty() const { return _polygonModel.count() == 0; }
    bool traceMode() const { return _traceMode; }
    void setTraceMode(bool traceMode);
    bool showAltColor() const { return _showAltColor; }
    void setShowAltColor(bool showAltColor);
    int selectedVertex() const { return _selectedVertex; }
    void selectVertex(int index);

    static constexpr const char *jsonPolygonKey = "polygon";

signals:
    void countChanged(int count);
    void pathChanged();
    void dragPathChanged();
    void dirtyChanged(bool dirty);
    void cleared();
    void centerChanged(QGeoCoordinate center);
    void dragCenterChanged(QGeoCoordinate center);
    void centerDragChanged(bool centerDrag);
    void vertexDragChanged(bool vertexDrag);
    void interactiveChanged(bool interactive);
    void isValidChanged();
    void isEmptyChanged();
    void traceModeChanged(bool traceMode);
    void showAltColorChanged(bool showAltColor);
    void selectedVertexChanged(int index);

private slots:
    void _polygonModelCountChanged(int count);
    void _polygonModelDirtyChanged(bool dirty);
    void _updateCenter();

private:
    enum class DeferredSignal { AppendVertex, AdjustVertex, SetCenter };

    void _init();
    void _queueDeferredPathSignal(DeferredSignal kind);
    void _replaceRing(const QList<QGeoCoordinate> &ring);
    QPolygonF _toPolygonF() const;
    QList<QPointF> _eastNorthPoints() const;
    double _signedArea() const;
    ZVRQGeoCoordinate *_newVertexObject(const QGeoCoordinate &coordinate);

    QVariantList _polygonPath;
    QmlObjectListModel _polygonModel;
    bool _dirty = false;
    QGeoCoordinate _center;
    bool _centerDrag = false;
    bool _vertexDrag = false;
    bool _ignoreCenterUpdates = false;
    bool _interactive = false;
    bool _traceMode = false;
    bool _showAltColor = false;
    int _selectedVertex = -1;
    bool _deferredPathChanged = false;
};
