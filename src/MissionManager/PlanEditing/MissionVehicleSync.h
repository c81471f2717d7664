#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

class MissionController;
class MissionManager;
class Vehicle;

// The mission controller's side of the manager vehicle's mission: upload, download and
// clear, the download turned into the controller's items, the vehicle's home taken while
// the plan has none or still stands on it, and the item the vehicle flies and where it may resume (fly view).
class MissionVehicleSync : public QObject
{
    Q_OBJECT

public:
    // The manager vehicle is only followed from the first setManagerVehicle() on.
    MissionVehicleSync(MissionController *controller, Vehicle *controllerVehicle, Vehicle *managerVehicle);

    Vehicle *managerVehicle() const { return _managerVehicle; }
    // False, with nothing followed, for no vehicle.
    bool setManagerVehicle(Vehicle *managerVehicle);

    bool syncInProgress() const;
    double progressPct() const { return _progressPct; }
    // False when refused (offline or a transfer running).
    bool sendToVehicle();
    void loadFromVehicle();
    void removeAllFromVehicle();
    // True while it still waits for a transfer to finish.
    bool showPlanFromManagerVehicle();
    // Plan sequence numbers of what the vehicle flies and where it may resume (fly view only).
    int currentMissionIndex() const;
    int resumeMissionIndex() const;
    // False when there is no vehicle mission to resume on.
    bool resumeMission(int resumeIndex);

signals:
    void progressPctChanged(double progressPct);
    void currentMissionIndexChanged(int currentMissionIndex);
    void newItemsFromVehicle();

private:
    void _newMissionItemsAvailable(bool removeAllRequested);
    void _sendComplete(bool error);
    void _removeAllComplete(bool error);
    void _progressPctChanged(double progressPct);
    void _currentIndexChanged(int sequenceNumber);
    // The plan view's home while none came from a file, a click or the vehicle's mission.
    void _takeVehicleHomeIfUnset();
    // The plan view's home moves with the vehicle's while it stands where the vehicle's was
    // (taken from the vehicle or its mission); one the user placed elsewhere stays.
    void _vehicleHomeChanged(const QGeoCoordinate &home);
    // Vehicle index k is plan sequence number k plus this (home is not item 0 on some firmware).
    int _vehicleIndexOffset() const;

    MissionController *_controller = nullptr;
    Vehicle *_controllerVehicle = nullptr;
    Vehicle *_managerVehicle = nullptr;
    MissionManager *_missionManager = nullptr;
    QList<QMetaObject::Connection> _managerConnections;
    QGeoCoordinate _lastVehicleHome;
    bool _itemsRequested = false;
    double _progressPct = 0.0;
};
