#pragma once

#include <QtCore/QList>
#include <QtPositioning/QGeoCoordinate>

#include "PlanManager.h"

ZVR_DECLARE_LOGGING_CATEGORY(RallyPointManagerLog)

// The vehicle's rally points over the mission protocol, as plain coordinates.
class RallyPointManager : public PlanManager
{
    Q_OBJECT

public:
    explicit RallyPointManager(VehicleServiceHost *vehicle);
    ~RallyPointManager() override;

    void sendToVehicle(const QList<QGeoCoordinate> &points);
    QList<QGeoCoordinate> points() const { return _points; }
    // Forgets the points held, before a remove-all, so a reload after it shows none.
    void clearPoints() { _points.clear(); }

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
    QList<QGeoCoordinate> _points;
    QList<QGeoCoordinate> _pointsBeingSent;
};
