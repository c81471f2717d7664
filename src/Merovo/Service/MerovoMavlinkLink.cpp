#include "MerovoMavlinkLink.h"

#include "LinkInterface.h"
#include "LinkManager.h"
#include "MerovoDiagnostics.h"
#include "MerovoSocketClient.h"
#include "MultiVehicleManager.h"
#include "UDPConfiguration.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"

#include <algorithm>
#include <utility>

namespace {

const QString kShowDevicesEvent = QStringLiteral("tower:show_mavlink_devices");
const QString kCreatedEvent = QStringLiteral("towers:mavlink_created");
const QString kClosedEvent = QStringLiteral("towers:mavlink_closed");
const QString kTimeout = QStringLiteral("timeout");
const QString kClientUnavailable = QStringLiteral("client_unavailable");

} // namespace

MerovoMavlinkLink::MerovoMavlinkLink(MerovoApiClient *apiClient, MerovoSocketClient *socketClient,
                                     MerovoIdentifier<MerovoMongoIdTag> mongoId,
                                     MerovoIdentifier<MerovoTowerIdTag> towerId, QObject *parent, int stepTimeoutMs)
    : QObject(parent)
    , _apiClient(apiClient)
    , _socketClient(socketClient)
    , _mongoId(std::move(mongoId))
    , _towerId(std::move(towerId))
    , _stepTimeoutMs(stepTimeoutMs)
{
    _stepTimer.setSingleShot(true);
    connect(&_stepTimer, &QTimer::timeout, this, &MerovoMavlinkLink::_onStepTimeout);

    if (_apiClient) {
        connect(_apiClient, &MerovoApiClient::mavlinkPortReserved, this, &MerovoMavlinkLink::_onPortReserved);
        connect(_apiClient, &MerovoApiClient::mavlinkStatusFetched, this, &MerovoMavlinkLink::_onStatusFetched);
    }
    if (_socketClient) {
        _subscribed = _socketClient->subscribe(kShowDevicesEvent) && _socketClient->subscribe(kCreatedEvent)
                      && _socketClient->subscribe(kClosedEvent);
        connect(_socketClient, &MerovoSocketClient::eventReceived, this, &MerovoMavlinkLink::_onEventReceived);
    }
}

MerovoMavlinkLink::~MerovoMavlinkLink()
{
    _stopStep();
    removeLocalLink();
}

void MerovoMavlinkLink::_setState(State state)
{
    if (state != _state) {
        _state = state;
        emit stateChanged();
    }
}

void MerovoMavlinkLink::_startStep(PendingStep step)
{
    _pendingStep = step;
    _stepTimer.start(_stepTimeoutMs);
}

void MerovoMavlinkLink::_stopStep()
{
    _stepTimer.stop();
    _pendingStep = PendingStep::None;
}

void MerovoMavlinkLink::_record(const QString &operation, bool success, int status, const QString &errorType) const
{
    MerovoDiagnostics record;
    record.operation = operation;
    record.towerId = _towerId.text();
    record.success = success;
    record.status = status;
    record.errorType = errorType;
    record.log();
}

void MerovoMavlinkLink::clearError()
{
    if (!_errorMessage.isEmpty()) {
        _errorMessage.clear();
        emit errorChanged();
    }
}

void MerovoMavlinkLink::fail(const QString &message, int status, const QString &errorType)
{
    _stopStep();
    _devices = QJsonArray();
    if (message != _errorMessage) {
        _errorMessage = message;
        emit errorChanged();
    }
    _setState(State::Error);
    _record(QStringLiteral("mavlink_flow"), false, status, errorType.isEmpty() ? QStringLiteral("flow_error") : errorType);
}

void MerovoMavlinkLink::resetLocally()
{
    _stopStep();
    _devices = QJsonArray();
    removeLocalLink();
    clearError();
    _setState(State::Idle);
}

void MerovoMavlinkLink::setCanOperate(bool canOperate)
{
    _canOperate = canOperate;
    if (!canOperate) {
        resetLocally();
    }
}

void MerovoMavlinkLink::startProvisioning()
{
    if (!_canOperate || (_state != State::Idle && _state != State::Error)) {
        return;
    }
    if (!_apiClient || !_socketClient) {
        fail(tr("Merovo clients are unavailable"), 0, kClientUnavailable);
        return;
    }
    if (_mongoId.isEmpty() || _towerId.isEmpty()) {
        fail(tr("Tower identifiers are required"), 0, QStringLiteral("invalid_tower_id"));
        return;
    }
    if (!_subscribed) {
        fail(tr("Failed to subscribe to MAVLink tunnel events"), 0, QStringLiteral("subscription_failed"));
        return;
    }
    if (_stepTimeoutMs <= 0) {
        fail(QStringLiteral("MAVLink step timeout must be positive"), 0, QStringLiteral("invalid_timeout"));
        return;
    }

    _stopStep();
    _devices = QJsonArray();
    clearError();

    _setState(State::ReservingPort);
    _startStep(PendingStep::PortReservation);
    _apiClient->reserveMavlinkPort(_mongoId);
}

void MerovoMavlinkLink::_onPortReserved(const MerovoApiResult &result, int port)
{
    if (_pendingStep != PendingStep::PortReservation) {
        return;
    }
    _stopStep();
    if (!result.success()) {
        QString message = result.message.isEmpty() ? result.type : result.message;
        if (message.isEmpty()) {
            message = tr("Failed to reserve a MAVLink port");
        }
        fail(message, result.httpStatus, result.type);
        return;
    }
    // The port only proves the reservation; the tunnel's address comes with the tunnel.
    if (port < 1 || port > 65535) {
        fail(QStringLiteral("MAVLink port reservation was invalid"), result.httpStatus, QStringLiteral("invalid_port"));
        return;
    }
    _record(QStringLiteral("mavlink_port_reserved"), true, result.httpStatus);
    _setState(State::RequestingDevices);
    _startStep(PendingStep::DeviceDiscovery);
    if (!_socketClient
        || !_socketClient->emitEvent(QStringLiteral("tower:get_mavlink_devices"),
                                     QJsonObject{{QStringLiteral("tower_id"), _towerId.text()}})) {
        fail(tr("Failed to request MAVLink devices"), 0, QStringLiteral("emit_failed"));
    }
}

void MerovoMavlinkLink::_onEventReceived(const QString &eventName, const QJsonArray &arguments)
{
    for (const QJsonValue &argument : arguments) {
        if (!argument.isObject()) {
            continue;
        }
        const QJsonObject payload = argument.toObject();
        const QString towerId = payload.value(QStringLiteral("tower_id")).toString();
        if (towerId.isEmpty() || towerId != _towerId.text()) {
            continue;
        }
        if (_offerToStep(eventName, payload)) {
            return;
        }
    }
}

bool MerovoMavlinkLink::_offerToStep(const QString &eventName, const QJsonObject &payload)
{
    if (eventName == kShowDevicesEvent && _pendingStep == PendingStep::DeviceDiscovery) {
        _onDevices(payload);
        return true;
    }
    if (eventName == kCreatedEvent && _pendingStep == PendingStep::TunnelCreation) {
        _stopStep();
        const QJsonValue connection = payload.value(QStringLiteral("mavlinkConnection"));
        if (connection.isObject()) {
            _createLocalLink(connection.toObject());
        } else {
            fail(QStringLiteral("MAVLink tunnel response was invalid"), 0, QStringLiteral("invalid_tunnel"));
        }
        return true;
    }
    if (eventName == kClosedEvent && _pendingStep == PendingStep::TunnelClose) {
        _record(QStringLiteral("mavlink_closed"), true);
        resetLocally();
        return true;
    }
    return false;
}

void MerovoMavlinkLink::_onDevices(const QJsonObject &payload)
{
    _stopStep();
    const QJsonValue devices = payload.value(QStringLiteral("devices"));
    if (!devices.isArray()) {
        fail(QStringLiteral("MAVLink device response was invalid"), 0, QStringLiteral("invalid_devices"));
        return;
    }
    const QJsonArray list = devices.toArray();
    if (list.isEmpty()) {
        // The terminal may still have a tunnel open from before: ask the cloud.
        _record(QStringLiteral("mavlink_devices_empty"), false, 0, QStringLiteral("no_devices"));
        _startStatusProbe(ProbeReason::NoDevices);
        return;
    }
    if (list.size() == 1) {
        const QString path = list.first().toObject().value(QStringLiteral("device_path")).toString();
        if (path.isEmpty()) {
            fail(QStringLiteral("MAVLink device path was missing"), 0, QStringLiteral("invalid_device"));
        } else {
            startTunnel(path);
        }
        return;
    }
    // No deadline: the operator takes as long as needed to choose.
    _devices = list;
    _setState(State::AwaitingDeviceSelection);
    emit deviceSelectionRequired(_devices);
}

bool MerovoMavlinkLink::selectedDeviceExists(const QString &devicePath) const
{
    if (devicePath.isEmpty()) {
        return false;
    }
    return std::any_of(_devices.cbegin(), _devices.cend(), [&devicePath](const QJsonValue &device) {
        return device.toObject().value(QStringLiteral("device_path")).toString() == devicePath;
    });
}

void MerovoMavlinkLink::selectDevice(const QString &devicePath)
{
    if (!_canOperate || _state != State::AwaitingDeviceSelection) {
        return;
    }
    if (!selectedDeviceExists(devicePath)) {
        fail(QStringLiteral("Selected MAVLink device is not available"), 0, QStringLiteral("invalid_device"));
        return;
    }
    _devices = QJsonArray();
    startTunnel(devicePath);
}

void MerovoMavlinkLink::startTunnel(const QString &devicePath)
{
    _setState(State::StartingTunnel);
    _startStep(PendingStep::TunnelCreation);
    const bool sent = _socketClient
                      && _socketClient->emitEvent(QStringLiteral("tower:mavlink_on"),
                                                  QJsonObject{{QStringLiteral("towerId"), _towerId.text()},
                                                              {QStringLiteral("devicePath"), devicePath}});
    if (sent) {
        _setState(State::WaitingForTunnel);
    } else {
        fail(tr("Failed to start the MAVLink tunnel"), 0, QStringLiteral("emit_failed"));
    }
}

void MerovoMavlinkLink::_startStatusProbe(ProbeReason reason)
{
    if (!_apiClient) {
        fail(QStringLiteral("Merovo API client is unavailable"), 0, kClientUnavailable);
        return;
    }
    _probeReason = reason;
    _setState(State::CheckingTunnel);
    _startStep(PendingStep::StatusProbe);
    _apiClient->fetchMavlinkStatus(_towerId);
}

void MerovoMavlinkLink::_onStatusFetched(MerovoApiClient::MavlinkTunnelState tunnelState, const MerovoApiResult &result)
{
    if (_pendingStep != PendingStep::StatusProbe) {
        return;
    }
    _stopStep();
    if (tunnelState == MerovoApiClient::MavlinkTunnelState::Open && result.success() && result.data.isObject()) {
        _probeReason = ProbeReason::None;
        _record(QStringLiteral("mavlink_status_probe"), true, result.httpStatus);
        _createLocalLink(result.data.toObject());
        return;
    }
    QString message = result.message.isEmpty() ? result.type : result.message;
    if (message.isEmpty()) {
        message = QStringLiteral("MAVLink tunnel was not created");
    }
    _failProbe(message, result.httpStatus, result.type.isEmpty() ? QStringLiteral("tunnel_not_open") : result.type);
}

void MerovoMavlinkLink::_failProbe(const QString &message, int status, const QString &errorType)
{
    const ProbeReason reason = std::exchange(_probeReason, ProbeReason::None);
    if (reason == ProbeReason::NoDevices) {
        fail(QStringLiteral("No MAVLink devices are available"), 0, QStringLiteral("no_devices"));
    } else {
        fail(message, status, errorType);
    }
}

bool MerovoMavlinkLink::parseMavlinkUrl(const QString &url, QString *host, quint16 *port)
{
    const QString text = url.trimmed();
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0 || colon == text.size() - 1) {
        return false;
    }
    QString hostText = text.left(colon).trimmed();
    if (hostText.size() >= 2 && hostText.startsWith(QLatin1Char('[')) && hostText.endsWith(QLatin1Char(']'))) {
        hostText = hostText.mid(1, hostText.size() - 2);
    }
    const QString portText = text.mid(colon + 1);
    // Digits only: no sign, no spaces, no other numeral systems.
    const bool digits = std::all_of(portText.cbegin(), portText.cend(),
                                    [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    bool ok = false;
    const qulonglong number = digits ? portText.toULongLong(&ok, 10) : 0;
    if (!ok || number > 0xFFFFFFFFull || number < 1 || number > 65535 || hostText.isEmpty()) {
        return false;
    }
    *host = hostText;
    *port = quint16(number);
    return true;
}

void MerovoMavlinkLink::_createLocalLink(const QJsonObject &connection)
{
    QString host;
    quint16 port = 0;
    if (!parseMavlinkUrl(connection.value(QStringLiteral("mavlink_url")).toString(), &host, &port)) {
        fail(QStringLiteral("MAVLink tunnel URL was invalid"), 0, QStringLiteral("invalid_mavlink_url"));
        return;
    }
    LinkManager *manager = LinkManager::instance();
    if (!manager) {
        fail(tr("Link manager is unavailable"), 0, QStringLiteral("link_manager_unavailable"));
        return;
    }

    auto *config = new UDPConfiguration(QStringLiteral("Merovo-%1").arg(_towerId.text()));
    // Never saved: the tunnel's address is good for this session only.
    config->setDynamic(true);
    config->addHost(host, port);
    // Anyone who reaches the local port could otherwise speak for the vehicle.
    config->setOnlyFromTargets(true);
    _linkConfiguration = manager->addConfiguration(config);
    if (!_linkConfiguration) {
        fail(tr("Failed to create the MAVLink UDP link"), 0, QStringLiteral("link_create_failed"));
        return;
    }
    if (!manager->createConnectedLink(_linkConfiguration)) {
        manager->removeConfiguration(_linkConfiguration.get());
        _linkConfiguration.reset();
        fail(tr("Failed to create the MAVLink UDP link"), 0, QStringLiteral("link_create_failed"));
        return;
    }
    _link = _linkConfiguration->link().get();
    if (!_link) {
        removeLocalLink();
        fail(QStringLiteral("MAVLink UDP link was not created"), 0, QStringLiteral("link_create_failed"));
        return;
    }

    connect(_link, &LinkInterface::connected, this, &MerovoMavlinkLink::_checkConnection);
    if (MultiVehicleManager *vehicles = MultiVehicleManager::instance()) {
        _vehicleAddedConnection =
            connect(vehicles, &MultiVehicleManager::vehicleAdded, this, &MerovoMavlinkLink::_onVehicleAdded);
        _vehicleRemovedConnection =
            connect(vehicles, &MultiVehicleManager::vehicleRemoved, this, &MerovoMavlinkLink::_onVehicleRemoved);
    }
    _startStep(PendingStep::UdpConnection);
    if (_link->isConnected()) {
        _checkConnection();
    }
}

void MerovoMavlinkLink::_checkConnection()
{
    if (_pendingStep != PendingStep::UdpConnection || !_linkConfiguration || !_link) {
        return;
    }
    _stopStep();
    clearError();
    _setState(State::Connected);
    _record(QStringLiteral("mavlink_udp_connected"), true);
    emit tunnelConnected();
}

void MerovoMavlinkLink::_onVehicleAdded(Vehicle *vehicle)
{
    if (_vehicle || !vehicle || !_link || !vehicle->vehicleLinkManager()->containsLink(_link)) {
        return;
    }
    _vehicle = vehicle;
    VehicleLinkManager *links = vehicle->vehicleLinkManager();
    _communicationLostConnection =
        connect(links, &VehicleLinkManager::communicationLostChanged, this, &MerovoMavlinkLink::_setCommunicationLost);
    _setCommunicationLost(links->communicationLost());
}

void MerovoMavlinkLink::_onVehicleRemoved(Vehicle *vehicle)
{
    if (!vehicle || vehicle != _vehicle) {
        return;
    }
    disconnect(_communicationLostConnection);
    _vehicle.clear();
    _setCommunicationLost(false);
}

void MerovoMavlinkLink::_setCommunicationLost(bool lost)
{
    if (lost == _communicationLost) {
        return;
    }
    _communicationLost = lost;
    _record(QStringLiteral("mavlink_link_communication"), !lost, 0, lost ? QStringLiteral("heartbeat_timeout") : QString());
    emit communicationLostChanged();
}

void MerovoMavlinkLink::removeLocalLink()
{
    disconnect(_vehicleAddedConnection);
    disconnect(_vehicleRemovedConnection);
    disconnect(_communicationLostConnection);
    _vehicle.clear();
    _setCommunicationLost(false);

    LinkManager *manager = LinkManager::instance();
    if (_linkConfiguration && manager) {
        if (const SharedLinkInterfacePtr link = _linkConfiguration->link()) {
            manager->disconnectLink(link.get());
        }
        manager->removeConfiguration(_linkConfiguration.get());
    }
    if (_link) {
        disconnect(_link, nullptr, this, nullptr);
    }
    _link.clear();
    _linkConfiguration.reset();
}

void MerovoMavlinkLink::disconnectExplicit()
{
    if (!_canOperate) {
        resetLocally();
        return;
    }
    if (_state == State::Disconnecting) {
        return;
    }
    _stopStep();
    if (!_linkConfiguration) {
        // Still being provisioned: the terminal has no tunnel to close.
        resetLocally();
        return;
    }
    clearError();
    _setState(State::Disconnecting);
    _startStep(PendingStep::TunnelClose);
    if (!_socketClient
        || !_socketClient->emitEvent(QStringLiteral("tower:mavlink_off"),
                                     QJsonObject{{QStringLiteral("towerId"), _towerId.text()}})) {
        _record(QStringLiteral("mavlink_off"), false, 0, QStringLiteral("emit_failed"));
        resetLocally();
    }
}

void MerovoMavlinkLink::_onStepTimeout()
{
    const PendingStep step = _pendingStep;
    _stopStep();
    switch (step) {
    case PendingStep::None:
        break;
    case PendingStep::PortReservation:
        fail(QStringLiteral("MAVLink port reservation timed out"), 0, kTimeout);
        break;
    case PendingStep::DeviceDiscovery:
        fail(QStringLiteral("MAVLink device discovery timed out"), 0, kTimeout);
        break;
    case PendingStep::TunnelCreation:
        // The terminal may have opened the tunnel all the same; the cloud knows.
        _record(QStringLiteral("mavlink_created_timeout"), false, 0, kTimeout);
        _startStatusProbe(ProbeReason::TunnelNotCreated);
        break;
    case PendingStep::StatusProbe:
        _record(QStringLiteral("mavlink_status_probe_timeout"), false, 0, kTimeout);
        _failProbe(QStringLiteral("MAVLink status probe timed out"), 0, kTimeout);
        break;
    case PendingStep::UdpConnection:
        removeLocalLink();
        fail(QStringLiteral("MAVLink UDP link connection timed out"), 0, kTimeout);
        break;
    case PendingStep::TunnelClose:
        _record(QStringLiteral("mavlink_closed_timeout"), false, 0, kTimeout);
        resetLocally();
        break;
    }
}

#include "moc_MerovoMavlinkLink.cpp"
