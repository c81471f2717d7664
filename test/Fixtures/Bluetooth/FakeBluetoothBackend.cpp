#include "FakeBluetoothBackend.h"

#include <QtCore/QMetaObject>

void FakeBluetoothSocket::connectToService(const QBluetoothAddress &address, const QBluetoothUuid &uuid)
{
    Q_UNUSED(uuid)
    addressConnects.append(address);
    socketState = QBluetoothSocket::SocketState::ConnectingState;
}

void FakeBluetoothSocket::connectToService(const QBluetoothServiceInfo &service)
{
    serviceConnects.append(service);
    socketState = QBluetoothSocket::SocketState::ConnectingState;
}

void FakeBluetoothSocket::disconnectFromService()
{
    ++disconnects;
    const bool wasConnected = socketState == QBluetoothSocket::SocketState::ConnectedState;
    socketState = QBluetoothSocket::SocketState::UnconnectedState;
    if (wasConnected) {
        emit stateChanged(socketState);
        emit disconnected();
    }
}

qint64 FakeBluetoothSocket::write(const QByteArray &data)
{
    const qint64 result = writeResults.isEmpty() ? data.size() : writeResults.takeFirst();
    writes.append(data);
    return result;
}

void FakeBluetoothSocket::acceptConnection()
{
    socketState = QBluetoothSocket::SocketState::ConnectedState;
    emit stateChanged(socketState);
    emit connected();
}

void FakeServiceDiscovery::start()
{
    ++starts;
    active = true;
}

void FakeServiceDiscovery::stop()
{
    if (active) {
        active = false;
        emit canceled();
    }
}

void FakeServiceDiscovery::finishWith(const QList<QBluetoothServiceInfo> &services)
{
    for (const QBluetoothServiceInfo &service : services) {
        emit serviceDiscovered(service);
    }
    active = false;
    emit finished();
}

void FakeBleService::writeCharacteristic(const QBluetoothUuid &characteristic, const QByteArray &value,
                                         QLowEnergyService::WriteMode mode)
{
    writes.append({characteristic, value, mode});
}

void FakeBleController::connectToDevice()
{
    ++connects;
    controllerState = QLowEnergyController::ConnectingState;
    emit stateChanged(controllerState);
}

void FakeBleController::disconnectFromDevice()
{
    ++disconnects;
    const bool wasConnected = controllerState != QLowEnergyController::UnconnectedState;
    controllerState = QLowEnergyController::UnconnectedState;
    if (wasConnected) {
        emit stateChanged(controllerState);
        emit disconnected();
    }
}

BleServiceInterface *FakeBleController::createServiceObject(const QBluetoothUuid &service, QObject *parent)
{
    if (!serviceUuids.contains(service)) {
        return nullptr;
    }
    lastService = new FakeBleService(service, serviceCharacteristics.value(service), parent);
    return lastService;
}

void FakeBleController::requestConnectionUpdate(const QLowEnergyConnectionParameters &parameters)
{
    Q_UNUSED(parameters)
    ++connectionUpdates;
}

void FakeBleController::acceptConnection()
{
    controllerState = QLowEnergyController::ConnectedState;
    emit stateChanged(controllerState);
    emit connected();
}

void FakeBleController::finishDiscovery()
{
    controllerState = QLowEnergyController::DiscoveringState;
    emit stateChanged(controllerState);
    for (const QBluetoothUuid &uuid : std::as_const(serviceUuids)) {
        emit serviceDiscovered(uuid);
    }
    controllerState = QLowEnergyController::DiscoveredState;
    emit stateChanged(controllerState);
    emit discoveryFinished();
}

BluetoothSocketInterface *FakeBluetoothBackend::createSocket(QObject *parent)
{
    auto *socket = new FakeBluetoothSocket(parent);
    sockets.append(socket);
    return socket;
}

BluetoothServiceDiscoveryInterface *FakeBluetoothBackend::createServiceDiscovery(const QBluetoothAddress &remote, QObject *parent)
{
    Q_UNUSED(remote)
    auto *discovery = new FakeServiceDiscovery(parent);
    discoveries.append(discovery);
    return discovery;
}

BleControllerInterface *FakeBluetoothBackend::createBleController(const QBluetoothDeviceInfo &device, QObject *parent)
{
    Q_UNUSED(device)
    if (!controllersAvailable) {
        return nullptr;
    }
    auto *controller = new FakeBleController(parent);
    controller->serviceUuids = controllerServices;
    controller->serviceCharacteristics = controllerCharacteristics;
    controllers.append(controller);
    return controller;
}

BluetoothAdapterInterface *FakeBluetoothBackend::createAdapter(const QBluetoothAddress &address, QObject *parent)
{
    auto *adapter = new FakeBluetoothAdapter(parent);
    adapter->valid = address.isNull() ? defaultAdapterValid : false;
    adapter->mode = adapterMode;
    for (const QBluetoothHostInfo &info : std::as_const(hosts)) {
        if (address.isNull() || info.address() == address) {
            adapter->valid = adapter->valid || !address.isNull();
            adapter->adapterName = info.name();
            adapter->adapterAddress = info.address();
            break;
        }
    }
    adapters.append(adapter);
    return adapter;
}

void FakeBluetoothBackend::requestPermission(QObject *context, const std::function<void(PermissionStatus)> &callback)
{
    ++permissionRequests;
    const PermissionStatus status = answer;
    (void)QMetaObject::invokeMethod(context, [callback, status] { callback(status); }, Qt::QueuedConnection);
}

QBluetoothHostInfo FakeBluetoothBackend::host(const QString &name, const QString &address)
{
    QBluetoothHostInfo info;
    info.setName(name);
    info.setAddress(QBluetoothAddress(address));
    return info;
}

#include "moc_FakeBluetoothBackend.cpp"
