#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

class GeoFenceController;
class MissionController;
class RallyPointController;
class Vehicle;

// The plan of one view: its mission, geofence and rally points, the offline vehicle the
// plan is edited for, and the vehicle whose plan managers it talks to.
class PlanMasterController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("GeoFenceController.h")
    Q_MOC_INCLUDE("MissionController.h")
    Q_MOC_INCLUDE("RallyPointController.h")
    Q_MOC_INCLUDE("Vehicle.h")
    Q_PROPERTY(bool flyView READ flyView WRITE setFlyView NOTIFY flyViewChanged)
    Q_PROPERTY(MissionController *missionController READ missionController CONSTANT)
    Q_PROPERTY(GeoFenceController *geoFenceController READ geoFenceController CONSTANT)
    Q_PROPERTY(RallyPointController *rallyPointController READ rallyPointController CONSTANT)
    Q_PROPERTY(Vehicle *controllerVehicle READ controllerVehicle CONSTANT)
    Q_PROPERTY(Vehicle *managerVehicle READ managerVehicle NOTIFY managerVehicleChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)

public:
    explicit PlanMasterController(QObject *parent = nullptr);
    ~PlanMasterController() override;

    MissionController *missionController() const { return _missionController; }
    GeoFenceController *geoFenceController() const { return _geoFenceController; }
    RallyPointController *rallyPointController() const { return _rallyPointController; }
    // The offline-editing vehicle of this plan; items take their catalogue and speeds from it.
    Vehicle *controllerVehicle() const { return _controllerVehicle; }
    // The active vehicle, or the controller vehicle when none is active.
    Vehicle *managerVehicle() const;
    bool offline() const { return _offline; }
    bool flyView() const { return _flyView; }
    void setFlyView(bool flyView);

    // Follows the active vehicle from now on.
    Q_INVOKABLE void start();
    // Shows the plan of one vehicle, whichever is active.
    Q_INVOKABLE void startStaticActiveVehicle(Vehicle *vehicle);
    // Empties the plan: mission, geofence and rally points, all left clean.
    Q_INVOKABLE void removeAll();
    Q_INVOKABLE void removeAllFromVehicle();

signals:
    void flyViewChanged();
    void managerVehicleChanged(Vehicle *managerVehicle);
    void offlineChanged(bool offlineEditing);

private:
    void _activeVehicleChanged(Vehicle *activeVehicle);

    Vehicle *_controllerVehicle = nullptr;
    QPointer<Vehicle> _managerVehicle;
    MissionController *_missionController = nullptr;
    GeoFenceController *_geoFenceController = nullptr;
    RallyPointController *_rallyPointController = nullptr;
    bool _flyView = true;
    bool _offline = true;
    bool _started = false;
};
