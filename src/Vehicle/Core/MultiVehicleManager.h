#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>

#include <atomic>

#include "VehicleServices.h"

class LinkInterface;
class QmlObjectListModel;
class QThread;
class Vehicle;

// The application-wide owner of vehicles: creates a vehicle on the first heartbeat
// of a new system, keeps the list and the active vehicle, removes a vehicle in two
// phases when its last link goes, and sends the ground station's heartbeat.
class MultiVehicleManager : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_MOC_INCLUDE("Vehicle.h")
    Q_PROPERTY(bool activeVehicleAvailable READ activeVehicleAvailable NOTIFY activeVehicleAvailableChanged)
    Q_PROPERTY(bool parameterReadyVehicleAvailable READ parameterReadyVehicleAvailable NOTIFY parameterReadyVehicleAvailableChanged)
    Q_PROPERTY(Vehicle *activeVehicle READ activeVehicle WRITE setActiveVehicle NOTIFY activeVehicleChanged)
    Q_PROPERTY(QmlObjectListModel *vehicles READ vehicles CONSTANT)
    Q_PROPERTY(QmlObjectListModel *selectedVehicles READ selectedVehicles CONSTANT)
    Q_PROPERTY(Vehicle *offlineEditingVehicle READ offlineEditingVehicle CONSTANT)

public:
    static MultiVehicleManager *instance();

    ~MultiVehicleManager() override;

    // The services above the core that every vehicle made from now on makes (the
    // application's list, given before init); plan editing's vehicles take them from here too.
    void setVehicleServices(const VehicleServices &services) { _vehicleServices = services; }
    const VehicleServices &vehicleServices() const { return _vehicleServices; }

    // Creates the offline-editing vehicle, listens to heartbeats and starts the
    // ground station's heartbeat; runs once.
    void init();

    Q_INVOKABLE Vehicle *getVehicleById(int vehicleId) const;
    Q_INVOKABLE void selectVehicle(int vehicleId);
    Q_INVOKABLE void deselectVehicle(int vehicleId);
    Q_INVOKABLE void deselectAllVehicles();

    bool activeVehicleAvailable() const { return _activeVehicleAvailable; }
    bool parameterReadyVehicleAvailable() const { return _parameterReadyVehicleAvailable; }
    Vehicle *activeVehicle() const { return _activeVehicle; }
    void setActiveVehicle(Vehicle *vehicle);
    QmlObjectListModel *vehicles() const { return _vehicles; }
    QmlObjectListModel *selectedVehicles() const { return _selectedVehicles; }
    Vehicle *offlineEditingVehicle() const { return _offlineEditingVehicle; }

    bool heartbeatRunning() const { return _heartbeatRunning.load(); }
    // Heartbeat rounds sent so far (one per interval while enabled); any thread.
    quint64 heartbeatRounds() const { return _heartbeatRounds.load(); }
    // Intervals of the heartbeat timer passed so far, sent or not; any thread.
    quint64 heartbeatTicks() const { return _heartbeatTicks.load(); }

    static constexpr int kGcsHeartbeatIntervalMs = 1000;
    // Pause between the two phases of a removal or an active-vehicle change.
    static constexpr int kPhaseDelayMs = 20;

signals:
    void activeVehicleAvailableChanged(bool activeVehicleAvailable);
    void parameterReadyVehicleAvailableChanged(bool parameterReadyVehicleAvailable);
    void activeVehicleChanged(Vehicle *activeVehicle);
    void vehicleAdded(Vehicle *vehicle);
    void vehicleRemoved(Vehicle *vehicle);

private slots:
    void _deleteVehiclePhase1(Vehicle *vehicle);
    void _deleteVehiclePhase2(Vehicle *vehicle);
    void _setActiveVehiclePhase2(Vehicle *vehicle);
    void _vehicleParametersReadyChanged(bool parametersReady);
    void _vehicleHeartbeatInfo(LinkInterface *link, int vehicleId, int componentId, int vehicleFirmwareType,
                               int vehicleType);

private:
    explicit MultiVehicleManager(QObject *parent = nullptr);

    void _setActiveVehicleAvailable(bool available);
    void _setParameterReadyVehicleAvailable(bool available);
    void _raiseAvailability();
    // Callable from any thread: reads the settings only through the copies below.
    void _sendGCSHeartbeat();
    void _startHeartbeatThread();
    void _stopHeartbeatThread();
    // A known vehicle heard as another firmware (another plugin for the heartbeat's types),
    // after its own heartbeats have been silent longer than a link takes to count as lost:
    // it was reflashed or replaced. A stray heartbeat beside its own changes nothing.
    bool _backAsOtherFirmware(Vehicle *vehicle, int firmwareType, int vehicleType);

    // The heartbeat has a thread of its own, so a busy GUI thread never silences it.
    QThread *_heartbeatThread = nullptr;
    std::atomic<bool> _heartbeatRunning{false};
    std::atomic<bool> _heartbeatEnabled{true};
    std::atomic<quint64> _heartbeatRounds{0};
    std::atomic<quint64> _heartbeatTicks{0};
    QmlObjectListModel *_vehicles = nullptr;
    QmlObjectListModel *_selectedVehicles = nullptr;
    Vehicle *_offlineEditingVehicle = nullptr;
    Vehicle *_activeVehicle = nullptr;
    // Since when each vehicle was last heard with a heartbeat of its own firmware.
    QHash<Vehicle *, QElapsedTimer> _ownHeartbeats;
    bool _activeVehicleAvailable = false;
    bool _parameterReadyVehicleAvailable = false;
    bool _initialized = false;
    VehicleServices _vehicleServices;
};
