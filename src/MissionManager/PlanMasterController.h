#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

class GeoFenceController;
class MissionController;
class RallyPointController;
class Vehicle;

// The plan of one view: its mission, geofence and rally points, and the vehicle it follows.
class PlanMasterController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("GeoFenceController.h")
    Q_MOC_INCLUDE("MissionController.h")
    Q_MOC_INCLUDE("RallyPointController.h")
    Q_MOC_INCLUDE("Vehicle.h")
    Q_PROPERTY(bool flyView MEMBER _flyView NOTIFY flyViewChanged)
    Q_PROPERTY(MissionController *missionController READ missionController CONSTANT)
    Q_PROPERTY(GeoFenceController *geoFenceController READ geoFenceController CONSTANT)
    Q_PROPERTY(RallyPointController *rallyPointController READ rallyPointController CONSTANT)
    Q_PROPERTY(Vehicle *controllerVehicle READ controllerVehicle NOTIFY controllerVehicleChanged)

public:
    explicit PlanMasterController(QObject *parent = nullptr);

    MissionController *missionController() const { return _missionController; }
    GeoFenceController *geoFenceController() const { return _geoFenceController; }
    RallyPointController *rallyPointController() const { return _rallyPointController; }
    Vehicle *controllerVehicle() const;
    bool flyView() const { return _flyView; }

    // Follows the active vehicle from now on.
    Q_INVOKABLE void start();
    // Shows the plan of one vehicle, whichever is active.
    Q_INVOKABLE void startStaticActiveVehicle(Vehicle *vehicle);
    Q_INVOKABLE void removeAllFromVehicle();

signals:
    void flyViewChanged();
    void controllerVehicleChanged();

private:
    void _setControllerVehicle(Vehicle *vehicle);

    MissionController *_missionController = nullptr;
    GeoFenceController *_geoFenceController = nullptr;
    RallyPointController *_rallyPointController = nullptr;
    QPointer<Vehicle> _controllerVehicle;
    bool _flyView = true;
    bool _started = false;
};
