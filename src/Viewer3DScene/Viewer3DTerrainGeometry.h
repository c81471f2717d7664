#pragma once

#include "ZVRLoggingCategory.h"

#include <QtCore/QList>
#include <QtGui/QVector2D>
#include <QtGui/QVector3D>
#include <QtPositioning/QGeoCoordinate>
#include <QtQuick3D/QQuick3DGeometry>

ZVR_DECLARE_LOGGING_CATEGORY(Viewer3DTerrainGeometryLog)

// The ground of the 3D view: a flat sheet over a geographic rectangle, one grid cell per map
// tile of the ground texture, in the scene's east-north-up frame around refCoordinate, with
// Web-Mercator texture coordinates so the tiles line up with the cells.
class Viewer3DTerrainGeometry : public QQuick3DGeometry
{
    Q_OBJECT
    Q_PROPERTY(int sectorCount READ sectorCount WRITE setSectorCount NOTIFY sectorCountChanged)
    Q_PROPERTY(int stackCount READ stackCount WRITE setStackCount NOTIFY stackCountChanged)
    Q_PROPERTY(QGeoCoordinate roiMin READ roiMin WRITE setRoiMin NOTIFY roiMinChanged)
    Q_PROPERTY(QGeoCoordinate roiMax READ roiMax WRITE setRoiMax NOTIFY roiMaxChanged)
    Q_PROPERTY(QGeoCoordinate refCoordinate READ refCoordinate WRITE setRefCoordinate NOTIFY refCoordinateChanged)

public:
    // Bytes a vertex: position, normal, texture coordinate.
    static constexpr int kStride = 32;

    explicit Viewer3DTerrainGeometry(QQuick3DObject *parent = nullptr);

    int sectorCount() const { return _sectorCount; }
    int stackCount() const { return _stackCount; }
    QGeoCoordinate roiMin() const { return _roiMin; }
    QGeoCoordinate roiMax() const { return _roiMax; }
    QGeoCoordinate refCoordinate() const { return _refCoordinate; }

    void setSectorCount(int count);
    void setStackCount(int count);
    void setRoiMin(const QGeoCoordinate &coordinate);
    void setRoiMax(const QGeoCoordinate &coordinate);
    void setRefCoordinate(const QGeoCoordinate &coordinate);

    Q_INVOKABLE void updateEarthData();

signals:
    void sectorCountChanged();
    void stackCountChanged();
    void roiMinChanged();
    void roiMaxChanged();
    void refCoordinateChanged();

private slots:
    void _reset();

private:
    struct GridPoint
    {
        QVector3D position;
        QVector2D mercator;
    };

    void _clearGeometry();
    bool _buildTerrain();
    void _addVertex(const GridPoint &point, const QVector3D &normal);

    int _sectorCount = 0;
    int _stackCount = 0;
    QGeoCoordinate _roiMin;
    QGeoCoordinate _roiMax;
    QGeoCoordinate _refCoordinate;

    QList<QVector3D> _positions;
    QList<QVector2D> _texCoords;
    QList<QVector3D> _normals;
    QVector2D _uvMin;
    QVector2D _uvMax;
};
