#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtPositioning/QGeoCoordinate>

#include <mavlink.h>

class TerrainAtCoordinateQuery;
class Vehicle;

// Runs the terrain queries that four vehicle operations wait for: set home at a map
// position, home following a ground station that knows no altitude, point at a region of
// interest, and the vehicle's altitude above terrain.
// At most one query of each kind is in flight; a newer one replaces the older.
class TerrainQueryCoordinator : public QObject
{
    Q_OBJECT

public:
    explicit TerrainQueryCoordinator(Vehicle *vehicle);

    void doSetHomeWithTerrain(const QGeoCoordinate &coord);
    // Home to the ground station's position, which has no altitude, at the terrain height
    // there. Why it cannot go is said once, until a home goes out again.
    void followGroundStationHome(const QGeoCoordinate &coord);
    void roiWithTerrain(const QGeoCoordinate &coord);
    void sendROICommand(const QGeoCoordinate &coord, MAV_FRAME frame, float altitude);
    void updateAltAboveTerrain();

    static constexpr double kMinHomeAltitude = -500.0;
    static constexpr double kMaxHomeAltitude = 10000.0;
    static constexpr qint64 kAltAboveTerrainQueryMinIntervalMSecs = 500;
    static constexpr double kAltAboveTerrainMinMoveMeters = 2.0;
    static constexpr double kAltAboveTerrainMinAltChangeMeters = 0.5;

private slots:
    void _doSetHomeTerrainReceived(bool success, QList<double> heights);
    void _followHomeTerrainReceived(bool success, QList<double> heights);
    void _roiTerrainReceived(bool success, QList<double> heights);
    void _altitudeAboveTerrainReceived(bool success, QList<double> heights);

private:
    using ReceivedSlot = void (TerrainQueryCoordinator::*)(bool, QList<double>);
    void _startQuery(QPointer<TerrainAtCoordinateQuery> &query, const QGeoCoordinate &coord, ReceivedSlot slot);
    double _factValue(const char *name) const;

    Vehicle *_vehicle = nullptr;
    QPointer<TerrainAtCoordinateQuery> _setHomeQuery;
    QGeoCoordinate _setHomeCoord;
    QPointer<TerrainAtCoordinateQuery> _followHomeQuery;
    QGeoCoordinate _followHomeCoord;
    bool _followHomeFailureShown = false;
    QPointer<TerrainAtCoordinateQuery> _roiQuery;
    QGeoCoordinate _roiCoord;
    QElapsedTimer _altAboveTerrainQueryTimer;
    QPointer<TerrainAtCoordinateQuery> _altAboveTerrainQuery;
    QGeoCoordinate _altAboveTerrainLastCoord;
    float _altAboveTerrainLastRelAlt;
};
