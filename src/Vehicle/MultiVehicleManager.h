#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

class QmlObjectListModel;
class Vehicle;

// Owns the vehicles seen on the links and the active one. Vehicles arrive with the
// link and vehicle code; until then the manager holds none.
class MultiVehicleManager : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(QmlObjectListModel *vehicles READ vehicles CONSTANT)

public:
    static MultiVehicleManager *instance();

    // Starts the ground station's heartbeat; called once at start-up.
    void init();

    Vehicle *activeVehicle() const { return nullptr; }
    Vehicle *offlineEditingVehicle() const { return nullptr; }
    QmlObjectListModel *vehicles() const { return _vehicles; }

    bool heartbeatRunning() const { return _gcsHeartbeatTimer.isActive(); }

    static constexpr int kGcsHeartbeatIntervalMs = 1000;

signals:
    void vehicleRemoved(Vehicle *vehicle);

private slots:
    void _sendGCSHeartbeat();

private:
    explicit MultiVehicleManager(QObject *parent = nullptr);

    QmlObjectListModel *_vehicles = nullptr;
    QTimer _gcsHeartbeatTimer;
};
