#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtPositioning/QGeoCoordinate>

#include <functional>

#include "TerrainPathHeightInfo.h"

class TerrainPathQuery;

// One leg of the planned flight path with the AMSL altitude at each end. It fetches the
// terrain heights under the leg and says whether the straight line between the two
// altitudes passes below the ground.
class FlightPathSegment : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "auto")
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "")
    Q_PROPERTY(QGeoCoordinate coordinate1 MEMBER _coord1 NOTIFY coordinate1Changed)
    Q_PROPERTY(QGeoCoordinate coordinate2 MEMBER _coord2 NOTIFY coordinate2Changed)
    Q_PROPERTY(double coord1AMSLAlt MEMBER _coord1AMSLAlt NOTIFY coord1AMSLAltChanged)
    Q_PROPERTY(double coord2AMSLAlt MEMBER _coord2AMSLAlt NOTIFY coord2AMSLAltChanged)
    Q_PROPERTY(bool specialVisual READ specialVisual WRITE setSpecialVisual NOTIFY specialVisualChanged)
    Q_PROPERTY(QVariantList amslTerrainHeights MEMBER _amslTerrainHeights NOTIFY amslTerrainHeightsChanged)
    Q_PROPERTY(double distanceBetween MEMBER _distanceBetween NOTIFY distanceBetweenChanged)
    Q_PROPERTY(double finalDistanceBetween MEMBER _finalDistanceBetween NOTIFY finalDistanceBetweenChanged)
    Q_PROPERTY(double totalDistance MEMBER _totalDistance NOTIFY totalDistanceChanged)
    Q_PROPERTY(bool terrainCollision MEMBER _terrainCollision NOTIFY terrainCollisionChanged)
    Q_PROPERTY(SegmentType segmentType MEMBER _segmentType CONSTANT)

public:
    enum SegmentType {
        SegmentTypeTakeoff,      // the first 10 m are not tested
        SegmentTypeGeneric,
        SegmentTypeLand,         // the last 10 m are not tested
        SegmentTypeTerrainFrame, // altitudes follow the terrain: never a collision
    };
    Q_ENUM(SegmentType)

    // Sends a new path query's request; empty sends it to the terrain service. The plan
    // that makes the segment hands it on, so tests can keep or answer the queries.
    using PathRequestHandler =
        std::function<void(TerrainPathQuery *query, const QGeoCoordinate &from, const QGeoCoordinate &to)>;

    FlightPathSegment(SegmentType segmentType, const QGeoCoordinate &coord1, double coord1AMSLAlt,
                      const QGeoCoordinate &coord2, double coord2AMSLAlt, bool queryTerrainData,
                      QObject *parent = nullptr, PathRequestHandler requestPath = {});

    QGeoCoordinate coordinate1() const { return _coord1; }
    QGeoCoordinate coordinate2() const { return _coord2; }
    double coord1AMSLAlt() const { return _coord1AMSLAlt; }
    double coord2AMSLAlt() const { return _coord2AMSLAlt; }
    bool specialVisual() const { return _specialVisual; }
    QVariantList amslTerrainHeights() const { return _amslTerrainHeights; }
    double distanceBetween() const { return _distanceBetween; }
    double finalDistanceBetween() const { return _finalDistanceBetween; }
    double totalDistance() const { return _totalDistance; }
    bool terrainCollision() const { return _terrainCollision; }
    SegmentType segmentType() const { return _segmentType; }

    void setSpecialVisual(bool specialVisual);

public slots:
    void setCoordinate1(const QGeoCoordinate &coordinate);
    void setCoordinate2(const QGeoCoordinate &coordinate);
    void setCoord1AMSLAlt(double alt);
    void setCoord2AMSLAlt(double alt);

signals:
    void coordinate1Changed(QGeoCoordinate coordinate);
    void coordinate2Changed(QGeoCoordinate coordinate);
    void coord1AMSLAltChanged();
    void coord2AMSLAltChanged();
    void specialVisualChanged(bool specialVisual);
    void amslTerrainHeightsChanged();
    void distanceBetweenChanged(double distanceBetween);
    void finalDistanceBetweenChanged(double finalDistanceBetween);
    void totalDistanceChanged(double totalDistance);
    void terrainCollisionChanged(bool terrainCollision);

private slots:
    void _sendTerrainPathQuery();
    void _terrainDataReceived(bool success, const TerrainPathHeightInfo &pathHeightInfo);
    void _updateTotalDistance();
    void _updateTerrainCollision();

private:
    QGeoCoordinate _coord1;
    QGeoCoordinate _coord2;
    double _coord1AMSLAlt = 0;
    double _coord2AMSLAlt = 0;
    bool _queryTerrainData = false;
    bool _terrainCollision = false;
    bool _specialVisual = false;
    QTimer _delayedTerrainPathQueryTimer;
    TerrainPathQuery *_currentTerrainPathQuery = nullptr;
    QVariantList _amslTerrainHeights;
    double _distanceBetween = 0;
    double _finalDistanceBetween = 0;
    double _totalDistance = 0;
    SegmentType _segmentType = SegmentTypeGeneric;
    PathRequestHandler _requestPath;
};
