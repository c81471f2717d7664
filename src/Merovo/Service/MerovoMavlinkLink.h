#pragma once

#include "MerovoApiClient.h"
#include "MerovoApiResult.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <memory>

class LinkConfiguration;
class LinkInterface;
class MerovoSocketClient;
class Vehicle;

// The MAVLink tunnel to one remote terminal: reserves a relay port, asks the terminal for
// its MAVLink devices (the operator picks one when there are several), has the terminal open
// the tunnel and then brings the vehicle in on a dynamic UDP link "Merovo-<tower id>" that
// talks to the relay alone. It is not a link itself: the link belongs to the link manager,
// and deleting the tunnel removes it. Main thread only.
class MerovoMavlinkLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(bool communicationLost READ communicationLost NOTIFY communicationLostChanged)

public:
    enum class State : quint8 {
        Idle,
        CheckingTunnel,
        ReservingPort,
        RequestingDevices,
        AwaitingDeviceSelection,
        StartingTunnel,
        WaitingForTunnel,
        Connected,
        Disconnecting,
        Error,
    };
    Q_ENUM(State)

    static constexpr int kDefaultStepTimeoutMs = 10000;

    MerovoMavlinkLink(MerovoApiClient *apiClient, MerovoSocketClient *socketClient,
                      MerovoIdentifier<MerovoMongoIdTag> mongoId, MerovoIdentifier<MerovoTowerIdTag> towerId,
                      QObject *parent = nullptr, int stepTimeoutMs = kDefaultStepTimeoutMs);
    ~MerovoMavlinkLink() override;

    State state() const { return _state; }
    QString errorMessage() const { return _errorMessage; }
    bool communicationLost() const { return _communicationLost; }

    Q_INVOKABLE void startProvisioning();
    Q_INVOKABLE void selectDevice(const QString &devicePath);
    Q_INVOKABLE void disconnectExplicit();

    // Without the operate permission the tunnel is dropped here; the terminal is not told.
    void setCanOperate(bool canOperate);
    // Back to Idle without telling the terminal: no step, no devices, no local link, no error.
    void resetLocally();
    void removeLocalLink();
    void clearError();
    bool selectedDeviceExists(const QString &devicePath) const;
    void startTunnel(const QString &devicePath);
    void fail(const QString &message, int status, const QString &errorType);

    // Splits a tunnel address "host:port" ("[v6]:port" too); false when it is not one.
    static bool parseMavlinkUrl(const QString &url, QString *host, quint16 *port);

signals:
    void stateChanged();
    void deviceSelectionRequired(const QJsonArray &deviceList);
    void errorChanged();
    void tunnelConnected();
    void communicationLostChanged();

private:
    enum class PendingStep : quint8 { None, PortReservation, DeviceDiscovery, TunnelCreation, StatusProbe, UdpConnection, TunnelClose };
    enum class ProbeReason : quint8 { None, TunnelNotCreated, NoDevices };

    void _setState(State state);
    void _startStep(PendingStep step);
    void _stopStep();
    void _record(const QString &operation, bool success, int status = 0, const QString &errorType = QString()) const;

    void _onPortReserved(const MerovoApiResult &result, int port);
    void _onStatusFetched(MerovoApiClient::MavlinkTunnelState tunnelState, const MerovoApiResult &result);
    void _onEventReceived(const QString &eventName, const QJsonArray &arguments);
    bool _offerToStep(const QString &eventName, const QJsonObject &payload);
    void _onDevices(const QJsonObject &payload);
    void _startStatusProbe(ProbeReason reason);
    void _failProbe(const QString &message, int status, const QString &errorType);
    void _createLocalLink(const QJsonObject &connection);
    void _checkConnection();
    void _onVehicleAdded(Vehicle *vehicle);
    void _onVehicleRemoved(Vehicle *vehicle);
    void _setCommunicationLost(bool lost);
    void _onStepTimeout();

    QPointer<MerovoApiClient> _apiClient;
    QPointer<MerovoSocketClient> _socketClient;
    MerovoIdentifier<MerovoMongoIdTag> _mongoId;
    MerovoIdentifier<MerovoTowerIdTag> _towerId;
    QTimer _stepTimer;
    int _stepTimeoutMs = kDefaultStepTimeoutMs;
    State _state = State::Idle;
    PendingStep _pendingStep = PendingStep::None;
    ProbeReason _probeReason = ProbeReason::None;
    QString _errorMessage;
    QJsonArray _devices;
    std::shared_ptr<LinkConfiguration> _linkConfiguration;
    QPointer<LinkInterface> _link;
    QPointer<Vehicle> _vehicle;
    QMetaObject::Connection _vehicleAddedConnection;
    QMetaObject::Connection _vehicleRemovedConnection;
    QMetaObject::Connection _communicationLostConnection;
    bool _communicationLost = false;
    bool _subscribed = false;
    bool _canOperate = false;
};
