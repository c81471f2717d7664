#pragma once

#include <QtCore/QJsonObject>
#include <QtGui/QPolygonF>
#include <QtPositioning/QGeoCoordinate>
#include <QtXml/QDomElement>

#include "ZVRMapPath.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ZVRMapPolygonLog)

class KMLDomDocument;

// The closed polygon the operator edits on the map: the shared vertex list with the closing
// edge, a centre that can be dragged, the area, containment, offset and winding. Bursts of
// edits (clicks, drag moves) give one path signal per event-loop pass.
class ZVRMapPolygon : public ZVRMapPath
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "auto")
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "")
    Q_PROPERTY(double area READ area NOTIFY pathChanged)
    Q_PROPERTY(QGeoCoordinate center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(QGeoCoordinate dragCenter READ center NOTIFY dragCenterChanged)
    Q_PROPERTY(bool centerDrag READ centerDrag WRITE setCenterDrag NOTIFY centerDragChanged)
    Q_PROPERTY(bool showAltColor READ showAltColor WRITE setShowAltColor NOTIFY showAltColorChanged)

public:
    explicit ZVRMapPolygon(QObject *parent = nullptr);
    ZVRMapPolygon(const ZVRMapPolygon &other, QObject *parent = nullptr);
    ~ZVRMapPolygon() override;

    const ZVRMapPolygon &operator=(const ZVRMapPolygon &other);

    Q_INVOKABLE void appendVertex(const QGeoCoordinate &coordinate);
    Q_INVOKABLE void appendVertices(const QVariantList &varCoords);
    Q_INVOKABLE void splitPolygonSegment(int vertexIndex);
    Q_INVOKABLE bool containsCoordinate(const QGeoCoordinate &coordinate) const;
    Q_INVOKABLE void offset(double distance);
    Q_INVOKABLE bool loadKMLOrSHPFile(const QString &file);
    Q_INVOKABLE void verifyClockwiseWinding();

    // offset() for C++ callers: false, with the ring unchanged, when an edge pair has no
    // intersection (collinear or repeated vertices).
    bool tryOffset(double distance);

    using ZVRMapPath::appendVertices;
    void setPath(const QList<QGeoCoordinate> &path);

    double area() const;
    // The "Polygon" element of this ring, not yet placed in the document.
    QDomElement kmlPolygonElement(KMLDomDocument &domDocument) const;

    QGeoCoordinate center() const { return _center; }
    void setCenter(const QGeoCoordinate &newCenter);
    bool centerDrag() const { return _centerDrag; }
    void setCenterDrag(bool centerDrag);
    bool showAltColor() const { return _showAltColor; }
    void setShowAltColor(bool showAltColor);

    static constexpr const char *jsonPolygonKey = "polygon";

signals:
    void centerChanged(QGeoCoordinate center);
    void dragCenterChanged(QGeoCoordinate center);
    void centerDragChanged(bool centerDrag);
    void showAltColorChanged(bool showAltColor);

protected:
    void _emitPathEdited() override { _emitPathOrDragPath(vertexDrag()); }
    bool _holdsAdjustSignal() const override { return _centerDrag; }
    QString _invalidVertexText(qsizetype index) const override;

private slots:
    void _updateCenter();

private:
    void _init();
    QPolygonF _toPolygonF() const;
    QList<QPointF> _eastNorthPoints() const;
    double _signedArea() const;

    QGeoCoordinate _center;
    bool _centerDrag = false;
    bool _ignoreCenterUpdates = false;
    bool _showAltColor = false;
};
