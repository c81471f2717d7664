#pragma once

#include <QtCore/QList>
#include <QtPositioning/QGeoCoordinate>

#include "PlanManager.h"
#include "ZVRFenceCircle.h"
#include "ZVRFencePolygon.h"

class QmlObjectListModel;

ZVR_DECLARE_LOGGING_CATEGORY(GeoFenceManagerLog)

// The vehicle's geofence over the mission protocol: polygons, circles and the breach return
// point turned into fence items and back. Holds the fence as the vehicle has it.
class GeoFenceManager : public PlanManager
{
    Q_OBJECT

public:
    explicit GeoFenceManager(VehicleServiceHost *vehicle);
    ~GeoFenceManager() override;

    // The models hold the editor's ZVRFencePolygon and ZVRFenceCircle objects; they are copied.
    void sendToVehicle(const QGeoCoordinate &breachReturn, QmlObjectListModel &polygons, QmlObjectListModel &circles);
    void removeAll();

    const QList<ZVRFencePolygon> &polygons() const { return _polygons; }
    const QList<ZVRFenceCircle> &circles() const { return _circles; }
    const QGeoCoordinate &breachReturnPoint() const { return _breachReturnPoint; }

signals:
    void loadComplete();
    void inProgressChanged(bool inProgress);
    void error(int errorCode, const QString &errorMsg);
    void removeAllComplete(bool error);
    void sendComplete(bool error);

private slots:
    void _sendComplete(bool error);
    void _planManagerLoadComplete(bool removeAllRequested);

private:
    QList<ZVRFencePolygon> _polygons;
    QList<ZVRFenceCircle> _circles;
    QGeoCoordinate _breachReturnPoint;
    QList<ZVRFencePolygon> _sendPolygons;
    QList<ZVRFenceCircle> _sendCircles;
};
