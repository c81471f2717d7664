#pragma once

#include <QtCore/QList>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRMapPath.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ZVRMapPolylineLog)

// The open line the operator edits on the map (a corridor's centre line): the shared vertex
// list with no closing edge; it adds the sideways offset and the length.
class ZVRMapPolyline : public ZVRMapPath
{
    Q_OBJECT

public:
    explicit ZVRMapPolyline(QObject *parent = nullptr);
    ZVRMapPolyline(const ZVRMapPolyline &other, QObject *parent = nullptr);
    ~ZVRMapPolyline() override;

    const ZVRMapPolyline &operator=(const ZVRMapPolyline &other);

    Q_INVOKABLE void appendVertex(const QGeoCoordinate &coordinate);
    Q_INVOKABLE void appendVertices(const QList<QGeoCoordinate> &coordinates) { ZVRMapPath::appendVertices(coordinates); }
    Q_INVOKABLE void splitSegment(int vertexIndex);
    Q_INVOKABLE bool loadKMLOrSHPFile(const QString &file);

    void setPath(const QList<QGeoCoordinate> &path);

    // The line moved sideways by distance metres (positive: left of travel), one point per vertex.
    QList<QGeoCoordinate> offsetPolyline(double distance) const;
    double length() const;

    static constexpr const char *jsonPolylineKey = "polyline";

protected:
    QString _invalidVertexText(qsizetype index) const override;
};
