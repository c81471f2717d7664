#include "BluetoothConfiguration.h"

#include "BluetoothBackend.h"
#include "BluetoothInterfaces.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QList>
#include <QtCore/QMetaEnum>
#include <QtCore/QSettings>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtCore/QUuid>

#include <algorithm>

ZVR_LOGGING_CATEGORY(BluetoothConfigurationLog, "Comms.Bluetooth.BluetoothConfiguration")
ZVR_LOGGING_CATEGORY(BluetoothConfigurationVerboseLog, "Comms.Bluetooth.BluetoothConfiguration.Verbose")

const QBluetoothUuid BluetoothConfiguration::NORDIC_UART_SERVICE{QStringLiteral("6e400001-b5a3-f393-e0a9-e50e24dcca9e")};
const QBluetoothUuid BluetoothConfiguration::NORDIC_UART_RX_CHAR{QStringLiteral("6e400003-b5a3-f393-e0a9-e50e24dcca9e")};
const QBluetoothUuid BluetoothConfiguration::NORDIC_UART_TX_CHAR{QStringLiteral("6e400002-b5a3-f393-e0a9-e50e24dcca9e")};
const QBluetoothUuid BluetoothConfiguration::TI_SENSORTAG_SERVICE{QStringLiteral("0000ffe0-0000-1000-8000-00805f9b34fb")};
const QBluetoothUuid BluetoothConfiguration::TI_SENSORTAG_CHAR{QStringLiteral("0000ffe1-0000-1000-8000-00805f9b34fb")};

namespace {

constexpr int kLowEnergyDiscoveryTimeoutMs = 15000;
int s_powerOnFallbackMs = 1500;

QBluetoothUuid parseUuid(const QString &text)
{
    return QBluetoothUuid(QUuid::fromString(text));
}

template<typename Enum>
const char *enumName(Enum value)
{
    const char *name = QMetaEnum::fromType<Enum>().valueToKey(int(value));
    return name ? name : "?";
}

} // namespace

BluetoothConfiguration::BluetoothConfiguration(const QString &name, QObject *parent)
    : LinkConfiguration(name, parent)
    , _serviceUuid(NORDIC_UART_SERVICE)
    , _readUuid(NORDIC_UART_RX_CHAR)
    , _writeUuid(NORDIC_UART_TX_CHAR)
{
    qCDebug(BluetoothConfigurationLog) << this;
}

BluetoothConfiguration::BluetoothConfiguration(const BluetoothConfiguration *copy, QObject *parent)
    : LinkConfiguration(copy, parent)
    , _mode(copy->_mode)
    , _device(copy->_device)
    , _connectedRssi(copy->_connectedRssi)
    , _serviceUuid(copy->_serviceUuid)
    , _readUuid(copy->_readUuid)
    , _writeUuid(copy->_writeUuid)
{
    qCDebug(BluetoothConfigurationLog) << this;
}

BluetoothConfiguration::~BluetoothConfiguration()
{
    if (_deviceDiscoveryAgent && _deviceDiscoveryAgent->isActive()) {
        _deviceDiscoveryAgent->stop();
    }
    if (_adaptersWatcher) {
        _adaptersWatcher->cancel();
        _adaptersWatcher->waitForFinished();
    }
    qCDebug(BluetoothConfigurationLog) << this;
}

void BluetoothConfiguration::copyFrom(const LinkConfiguration *source)
{
    LinkConfiguration::copyFrom(source);

    const auto *other = qobject_cast<const BluetoothConfiguration *>(source);
    if (!other) {
        qCWarning(BluetoothConfigurationLog) << "Invalid source configuration type";
        return;
    }
    if (other->_mode != _mode) {
        _mode = other->_mode;
        emit modeChanged();
    }
    if (other->_device.address() != _device.address()) {
        _device = other->_device;
        emit deviceChanged();
    }
    if (other->_serviceUuid != _serviceUuid) {
        _serviceUuid = other->_serviceUuid;
        emit serviceUuidChanged();
    }
    if (other->_readUuid != _readUuid) {
        _readUuid = other->_readUuid;
        emit readUuidChanged();
    }
    if (other->_writeUuid != _writeUuid) {
        _writeUuid = other->_writeUuid;
        emit writeUuidChanged();
    }
    if (other->_connectedRssi != _connectedRssi) {
        _connectedRssi = other->_connectedRssi;
        emit connectedRssiChanged();
    }
}

void BluetoothConfiguration::loadSettings(QSettings &settings, const QString &root)
{
    settings.beginGroup(root);
    // Kept as read: any value but Low Energy behaves as Classic, and is saved back unchanged.
    _mode = static_cast<BluetoothMode>(settings.value(QStringLiteral("mode"), 0).toInt());
    const QString name = settings.value(QStringLiteral("deviceName")).toString();
    const QBluetoothAddress address(settings.value(QStringLiteral("address")).toString());
    if (!name.isEmpty() && !address.isNull()) {
        _device = QBluetoothDeviceInfo(address, name, 0);
    }
    _serviceUuid = parseUuid(settings.value(QStringLiteral("serviceUuid"), _serviceUuid.toString()).toString());
    _readUuid = parseUuid(settings.value(QStringLiteral("readCharUuid"), _readUuid.toString()).toString());
    _writeUuid = parseUuid(settings.value(QStringLiteral("writeCharUuid"), _writeUuid.toString()).toString());
    settings.endGroup();
}

void BluetoothConfiguration::saveSettings(QSettings &settings, const QString &root) const
{
    settings.beginGroup(root);
    settings.setValue(QStringLiteral("mode"), int(_mode));
    settings.setValue(QStringLiteral("deviceName"), _device.name());
    settings.setValue(QStringLiteral("address"), _device.address().toString());
    settings.setValue(QStringLiteral("serviceUuid"), _serviceUuid.toString());
    settings.setValue(QStringLiteral("readCharUuid"), _readUuid.toString());
    settings.setValue(QStringLiteral("writeCharUuid"), _writeUuid.toString());
    settings.endGroup();
}

QString BluetoothConfiguration::settingsTitle() const
{
    if (BluetoothBackend::instance()->allAdapters().isEmpty()) {
        return tr("Bluetooth Not Available");
    }
    return isLowEnergy() ? tr("Bluetooth Low Energy Link Settings") : tr("Bluetooth Link Settings");
}

void BluetoothConfiguration::setMode(BluetoothMode mode)
{
    if (mode == _mode) {
        return;
    }
    if (_deviceDiscoveryAgent && _deviceDiscoveryAgent->isActive()) {
        _deviceDiscoveryAgent->stop();
    }
    _mode = mode;
    emit modeChanged();
    _discoveredDevices.clear();
    _updateDeviceList();
}

void BluetoothConfiguration::setServiceUuid(const QString &uuid)
{
    _setUuid(UuidRole::Service, uuid);
}

void BluetoothConfiguration::setReadUuid(const QString &uuid)
{
    _setUuid(UuidRole::Read, uuid);
}

void BluetoothConfiguration::setWriteUuid(const QString &uuid)
{
    _setUuid(UuidRole::Write, uuid);
}

void BluetoothConfiguration::_setUuid(UuidRole role, const QString &text)
{
    const QBluetoothUuid uuid = parseUuid(text);
    if (!text.isEmpty() && uuid.isNull()) {
        switch (role) {
        case UuidRole::Service:
            emit errorOccurred(tr("Invalid service UUID format: %1").arg(text));
            break;
        case UuidRole::Read:
            emit errorOccurred(tr("Invalid read characteristic UUID format: %1").arg(text));
            break;
        case UuidRole::Write:
            emit errorOccurred(tr("Invalid write characteristic UUID format: %1").arg(text));
            break;
        }
        return;
    }
    QBluetoothUuid &stored = role == UuidRole::Service ? _serviceUuid : (role == UuidRole::Read ? _readUuid : _writeUuid);
    if (stored == uuid) {
        return;
    }
    stored = uuid;
    switch (role) {
    case UuidRole::Service:
        emit serviceUuidChanged();
        break;
    case UuidRole::Read:
        emit readUuidChanged();
        break;
    case UuidRole::Write:
        emit writeUuidChanged();
        break;
    }
}

void BluetoothConfiguration::setConnectedRssi(qint16 rssi)
{
    if (rssi == _connectedRssi) {
        return;
    }
    _connectedRssi = rssi;
    emit connectedRssiChanged();
    emit selectedRssiChanged();
}

qint16 BluetoothConfiguration::selectedRssi() const
{
    if (_device.address().isNull()) {
        return 0;
    }
    return _discoveredRssi(_device.address());
}

// ---- discovery

bool BluetoothConfiguration::scanning() const
{
    return _deviceDiscoveryAgent && _deviceDiscoveryAgent->isActive();
}

void BluetoothConfiguration::startScan()
{
    if (!_deviceDiscoveryAgent) {
        _deviceDiscoveryAgent = new QBluetoothDeviceDiscoveryAgent(this);
        _deviceDiscoveryAgent->setLowEnergyDiscoveryTimeout(kLowEnergyDiscoveryTimeoutMs);
        (void)connect(_deviceDiscoveryAgent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                      &BluetoothConfiguration::_deviceDiscovered);
        (void)connect(_deviceDiscoveryAgent, &QBluetoothDeviceDiscoveryAgent::canceled, this,
                      &BluetoothConfiguration::scanningChanged);
        (void)connect(_deviceDiscoveryAgent, &QBluetoothDeviceDiscoveryAgent::finished, this,
                      &BluetoothConfiguration::_onDiscoveryFinished);
        (void)connect(_deviceDiscoveryAgent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
                      &BluetoothConfiguration::_onDiscoveryErrorOccurred);
        (void)connect(_deviceDiscoveryAgent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                      &BluetoothConfiguration::_deviceUpdated);
    }

    if (!_localDevice) {
        if (!_availableAdapters.isEmpty()) {
            const QBluetoothAddress address(_availableAdapters.first().toMap().value(QStringLiteral("address")).toString());
            if (!address.isNull()) {
                (void)_createLocalDevice(address);
            }
        } else {
            _refreshAvailableAdaptersAsync();
        }
    }

    BluetoothBackend *backend = BluetoothBackend::instance();
    switch (backend->permissionStatus()) {
    case BluetoothBackend::PermissionStatus::Granted:
        if (_validAdapter() && _localDevice->hostMode() == QBluetoothLocalDevice::HostPoweredOff) {
            _localDevice->powerOn();
        }
        _discoveredDevices.clear();
        _capLogged = false;
        _updateDeviceList();
        _deviceDiscoveryAgent->start(isLowEnergy() ? QBluetoothDeviceDiscoveryAgent::LowEnergyMethod
                                                   : QBluetoothDeviceDiscoveryAgent::ClassicMethod);
        emit scanningChanged();
        break;
    case BluetoothBackend::PermissionStatus::Denied:
        emit errorOccurred(tr("Bluetooth Permission Denied"));
        break;
    case BluetoothBackend::PermissionStatus::Undetermined:
        backend->requestPermission(this, [this](BluetoothBackend::PermissionStatus status) {
            if (status == BluetoothBackend::PermissionStatus::Granted) {
                startScan();
            } else {
                emit errorOccurred(tr("Bluetooth Permission Denied"));
            }
        });
        break;
    }
}

void BluetoothConfiguration::stopScan()
{
    if (_deviceDiscoveryAgent && _deviceDiscoveryAgent->isActive()) {
        _deviceDiscoveryAgent->stop();
    }
}

bool BluetoothConfiguration::_admits(const QBluetoothDeviceInfo &info) const
{
    if (!isLowEnergy()) {
        return true;
    }
    const QBluetoothDeviceInfo::CoreConfigurations core = info.coreConfigurations();
    const bool baseRateOnly = core.testFlag(QBluetoothDeviceInfo::BaseRateCoreConfiguration)
                              && !core.testFlag(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    return !baseRateOnly;
}

int BluetoothConfiguration::_indexOfAddress(const QBluetoothAddress &address) const
{
    for (int i = 0; i < _discoveredDevices.size(); ++i) {
        if (_discoveredDevices.at(i).address() == address) {
            return i;
        }
    }
    return -1;
}

void BluetoothConfiguration::_deviceDiscovered(const QBluetoothDeviceInfo &info)
{
    if (!info.isValid()) {
        qCDebug(BluetoothConfigurationVerboseLog) << "Ignoring discovered device: invalid device info" << info.name()
                                                  << info.address().toString();
        return;
    }
    if (!_admits(info)) {
        qCDebug(BluetoothConfigurationVerboseLog) << "Ignoring discovered device: incompatible with mode"
                                                  << (isLowEnergy() ? "BLE" : "Classic") << info.name()
                                                  << info.address().toString() << "CoreCfg:" << info.coreConfigurations();
        return;
    }

    const int sameAddress = _indexOfAddress(info.address());
    if (sameAddress >= 0) {
        _discoveredDevices[sameAddress] = info;
        _updateDeviceList();
        return;
    }

    // A Low Energy device may come back under a new (random) address. Only a name can say
    // so; unnamed devices are all different devices.
    if (isLowEnergy() && !info.name().isEmpty()) {
        for (int i = 0; i < _discoveredDevices.size(); ++i) {
            if (_discoveredDevices.at(i).name() != info.name()) {
                continue;
            }
            _discoveredDevices[i] = info;
            if (_device.name() == info.name() && _device.address() != info.address()) {
                _device = info;
                emit deviceChanged();
                emit selectedRssiChanged();
            }
            _updateDeviceList();
            return;
        }
    }

    if (_discoveredDevices.size() >= kMaxDiscoveredDevices) {
        if (!_capLogged) {
            _capLogged = true;
            qCWarning(BluetoothConfigurationLog) << "Discovered device list is full (" << kMaxDiscoveredDevices
                                                 << "devices); ignoring further devices of this scan";
        }
        return;
    }

    _discoveredDevices.append(info);
    _updateDeviceList();
    qCDebug(BluetoothConfigurationLog) << (isLowEnergy() ? "BLE" : "Classic") << "device discovered:" << info.name()
                                       << "Address:" << info.address().toString() << "RSSI:" << info.rssi();
}

void BluetoothConfiguration::_deviceUpdated(const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields updatedFields)
{
    qCDebug(BluetoothConfigurationLog) << "Device Updated:" << info.name() << "Fields:" << updatedFields;
    if (updatedFields == QBluetoothDeviceInfo::Fields(QBluetoothDeviceInfo::Field::None) || !info.isValid()) {
        qCDebug(BluetoothConfigurationVerboseLog) << "Ignoring device update: invalid or no updated fields" << info.name()
                                                  << info.address().toString() << updatedFields;
        return;
    }
    const int index = _indexOfAddress(info.address());
    if (index >= 0) {
        _discoveredDevices[index] = info;
    } else {
        if (!_admits(info) || _discoveredDevices.size() >= kMaxDiscoveredDevices) {
            return;
        }
        _discoveredDevices.append(info);
    }
    _updateDeviceList();
    if (_device.address() == info.address()) {
        emit selectedRssiChanged();
    }
}

void BluetoothConfiguration::_onDiscoveryFinished()
{
    emit scanningChanged();
    _updateDeviceList();
}

void BluetoothConfiguration::_onDiscoveryErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error error)
{
    const QString text = _deviceDiscoveryAgent ? _deviceDiscoveryAgent->errorString()
                                               : tr("Discovery error: %1").arg(int(error));
    qCWarning(BluetoothConfigurationLog) << "Bluetooth discovery error:" << error << text;
    emit errorOccurred(text);
}

void BluetoothConfiguration::_updateDeviceList()
{
    QVariantList list;
    list.reserve(_discoveredDevices.size());
    for (const QBluetoothDeviceInfo &info : std::as_const(_discoveredDevices)) {
        QVariantMap entry;
        entry.insert(QStringLiteral("name"), info.name());
        entry.insert(QStringLiteral("address"), info.address().toString());
        if (info.rssi() != 0) {
            entry.insert(QStringLiteral("rssi"), int(info.rssi()));
        }
        list.append(entry);
    }
    if (list == _devicesModel) {
        return;
    }
    _devicesModel = list;
    qCDebug(BluetoothConfigurationVerboseLog) << "Bluetooth devices model updated. Count:" << _devicesModel.size();
    emit devicesModelChanged();
}

void BluetoothConfiguration::setDevice(const QString &name)
{
    for (const QBluetoothDeviceInfo &info : std::as_const(_discoveredDevices)) {
        if (info.name() == name) {
            stopScan();
            _applySelectedDevice(info);
            return;
        }
    }
}

void BluetoothConfiguration::setDeviceByAddress(const QString &address)
{
    const QBluetoothAddress parsed(address);
    if (parsed.isNull()) {
        return;
    }
    const int index = _indexOfAddress(parsed);
    if (index < 0) {
        return;
    }
    const QBluetoothDeviceInfo info = _discoveredDevices.at(index);
    stopScan();
    _applySelectedDevice(info);
}

void BluetoothConfiguration::_applySelectedDevice(const QBluetoothDeviceInfo &info)
{
    _device = info;
    const QList<QBluetoothUuid> advertised = info.serviceUuids();
    if (isLowEnergy() && !advertised.isEmpty()) {
        bool decided = false;
        for (const QBluetoothUuid &uuid : advertised) {
            if (uuid == NORDIC_UART_SERVICE) {
                _serviceUuid = NORDIC_UART_SERVICE;
                _readUuid = NORDIC_UART_RX_CHAR;
                _writeUuid = NORDIC_UART_TX_CHAR;
                decided = true;
                break;
            }
            if (uuid == TI_SENSORTAG_SERVICE) {
                _serviceUuid = TI_SENSORTAG_SERVICE;
                _readUuid = TI_SENSORTAG_CHAR;
                _writeUuid = TI_SENSORTAG_CHAR;
                decided = true;
                break;
            }
        }
        if (!decided) {
            // The worker picks the characteristics from their properties.
            _serviceUuid = advertised.first();
            _readUuid = QBluetoothUuid();
            _writeUuid = QBluetoothUuid();
        }
        emit serviceUuidChanged();
        emit readUuidChanged();
        emit writeUuidChanged();
    }
    emit deviceChanged();
}

QString BluetoothConfiguration::_discoveredName(const QBluetoothAddress &address) const
{
    const int index = _indexOfAddress(address);
    return index >= 0 ? _discoveredDevices.at(index).name() : QString();
}

qint16 BluetoothConfiguration::_discoveredRssi(const QBluetoothAddress &address) const
{
    const int index = _indexOfAddress(address);
    return index >= 0 ? _discoveredDevices.at(index).rssi() : qint16(0);
}

// ---- local adapters

bool BluetoothConfiguration::_validAdapter() const
{
    return _localDevice && _localDevice->isValid();
}

bool BluetoothConfiguration::isAdapterAvailable() const
{
    return _validAdapter();
}

bool BluetoothConfiguration::isAdapterPoweredOn() const
{
    return _validAdapter() && _localDevice->hostMode() != QBluetoothLocalDevice::HostPoweredOff;
}

bool BluetoothConfiguration::isDiscoverable() const
{
    if (!_validAdapter()) {
        return false;
    }
    const QBluetoothLocalDevice::HostMode mode = _localDevice->hostMode();
    return mode == QBluetoothLocalDevice::HostDiscoverable || mode == QBluetoothLocalDevice::HostDiscoverableLimitedInquiry;
}

QString BluetoothConfiguration::getAdapterName() const
{
    return _validAdapter() ? _localDevice->name() : QString();
}

QString BluetoothConfiguration::getAdapterAddress() const
{
    return _validAdapter() ? _localDevice->address().toString() : QString();
}

QString BluetoothConfiguration::getHostMode() const
{
    if (!_validAdapter()) {
        return tr("Unavailable");
    }
    switch (_localDevice->hostMode()) {
    case QBluetoothLocalDevice::HostPoweredOff:
        return tr("Powered Off");
    case QBluetoothLocalDevice::HostConnectable:
        return tr("Connectable");
    case QBluetoothLocalDevice::HostDiscoverable:
        return tr("Discoverable");
    case QBluetoothLocalDevice::HostDiscoverableLimitedInquiry:
        return tr("Discoverable (Limited)");
    }
    return tr("Unknown");
}

QVariantList BluetoothConfiguration::getAllAvailableAdapters()
{
    if (_availableAdapters.isEmpty()) {
        _refreshAvailableAdaptersAsync();
    }
    return _availableAdapters;
}

bool BluetoothConfiguration::_createLocalDevice(const QBluetoothAddress &address)
{
    if (_localDevice) {
        QObject::disconnect(_localDevice, nullptr, nullptr, nullptr);
        _localDevice->deleteLater();
        _localDevice = nullptr;
    }
    _localDevice = BluetoothBackend::instance()->createAdapter(address, this);
    if (_localDevice && _localDevice->isValid()) {
        _connectLocalDeviceSignals();
        qCDebug(BluetoothConfigurationLog) << "Initialized Bluetooth adapter:" << _localDevice->name()
                                           << _localDevice->address().toString();
        emit adapterStateChanged();
        return true;
    }
    qCWarning(BluetoothConfigurationLog) << "Failed to initialize Bluetooth adapter:" << address.toString();
    if (_localDevice) {
        _localDevice->deleteLater();
    }
    _localDevice = nullptr;
    return false;
}

void BluetoothConfiguration::_connectLocalDeviceSignals()
{
    if (!_validAdapter()) {
        return;
    }
    (void)connect(_localDevice, &BluetoothAdapterInterface::hostModeStateChanged, this,
                  &BluetoothConfiguration::_onHostModeStateChanged);
    (void)connect(_localDevice, &BluetoothAdapterInterface::deviceConnected, this, &BluetoothConfiguration::_onDeviceConnected);
    (void)connect(_localDevice, &BluetoothAdapterInterface::deviceDisconnected, this,
                  &BluetoothConfiguration::_onDeviceDisconnected);
    (void)connect(_localDevice, &BluetoothAdapterInterface::pairingFinished, this, &BluetoothConfiguration::_onPairingFinished);
    (void)connect(_localDevice, &BluetoothAdapterInterface::errorOccurred, this,
                  &BluetoothConfiguration::_onLocalDeviceErrorOccurred);
}

void BluetoothConfiguration::_refreshAvailableAdaptersAsync()
{
    if (_adaptersRefreshInProgress) {
        return;
    }
    _adaptersRefreshInProgress = true;
    if (!_adaptersWatcher) {
        _adaptersWatcher = new QFutureWatcher<QList<QBluetoothHostInfo>>(this);
        (void)connect(_adaptersWatcher, &QFutureWatcherBase::finished, this, [this] {
            _adaptersRefreshInProgress = false;
            // A task the pool cancelled delivers nothing: keep the list as it is.
            if (_adaptersWatcher && _adaptersWatcher->future().resultCount() > 0) {
                _updateAvailableAdapters(_adaptersWatcher->result());
            }
        });
    }
    _adaptersWatcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                                  [] { return BluetoothBackend::instance()->allAdapters(); }));
}

void BluetoothConfiguration::_updateAvailableAdapters(const QList<QBluetoothHostInfo> &hosts)
{
    const QBluetoothAddress local = _validAdapter() ? _localDevice->address() : QBluetoothAddress();
    QVariantList list;
    for (const QBluetoothHostInfo &host : hosts) {
        QVariantMap entry;
        entry.insert(QStringLiteral("name"), host.name());
        entry.insert(QStringLiteral("address"), host.address().toString());
        entry.insert(QStringLiteral("selected"), !local.isNull() && local == host.address());
        list.append(entry);
    }
    if (list == _availableAdapters) {
        return;
    }
    _availableAdapters = list;
    emit adapterStateChanged();
}

void BluetoothConfiguration::selectAdapter(const QString &address)
{
    const QBluetoothAddress parsed(address);
    if (parsed.isNull()) {
        emit errorOccurred(tr("Invalid adapter address"));
        return;
    }
    if (!_availableAdapters.isEmpty()) {
        const bool listed = std::any_of(_availableAdapters.cbegin(), _availableAdapters.cend(), [&parsed](const QVariant &entry) {
            return QBluetoothAddress(entry.toMap().value(QStringLiteral("address")).toString()) == parsed;
        });
        if (!listed) {
            emit errorOccurred(tr("Adapter not found"));
            _refreshAvailableAdaptersAsync();
            return;
        }
    }
    stopScan();
    if (!_createLocalDevice(parsed)) {
        emit errorOccurred(tr("Failed to initialize adapter"));
        _refreshAvailableAdaptersAsync();
        return;
    }
    if (!_availableAdapters.isEmpty()) {
        bool changed = false;
        for (QVariant &entry : _availableAdapters) {
            QVariantMap map = entry.toMap();
            if (map.isEmpty()) {
                continue;
            }
            const bool selected = QBluetoothAddress(map.value(QStringLiteral("address")).toString()) == parsed;
            if (map.value(QStringLiteral("selected")).toBool() != selected) {
                map.insert(QStringLiteral("selected"), selected);
                entry = map;
                changed = true;
            }
        }
        if (changed) {
            emit adapterStateChanged();
        }
    } else if (_validAdapter()) {
        QVariantMap entry;
        entry.insert(QStringLiteral("name"), _localDevice->name());
        entry.insert(QStringLiteral("address"), _localDevice->address().toString());
        entry.insert(QStringLiteral("selected"), true);
        _availableAdapters.append(entry);
        emit adapterStateChanged();
    }
}

void BluetoothConfiguration::_onLocalDeviceErrorOccurred(QBluetoothLocalDevice::Error error)
{
    QString message;
    switch (error) {
    case QBluetoothLocalDevice::PairingError:
        message = tr("Pairing Error");
        break;
    case QBluetoothLocalDevice::MissingPermissionsError:
        message = tr("Missing Bluetooth Permissions");
        break;
    default:
        message = tr("Unknown Bluetooth Adapter Error");
        break;
    }
    qCWarning(BluetoothConfigurationLog) << "Local Bluetooth device error:" << enumName(error) << message;
    emit errorOccurred(message);
}

// ---- host mode and pairing

void BluetoothConfiguration::_requestHostMode(QBluetoothLocalDevice::HostMode mode)
{
    if (!_validAdapter()) {
        emit errorOccurred(tr("Bluetooth adapter not available"));
        return;
    }
    if (_localDevice->hostMode() == mode) {
        return;
    }
    if (!_hostModeChangePending) {
        _pendingHostMode = mode;
        _hasQueuedHostMode = false;
        _hostModeChangePending = true;
        _localDevice->setHostMode(mode);
        return;
    }
    // One change at a time; the latest request waits behind it.
    _queuedHostMode = mode;
    _hasQueuedHostMode = true;
    if (mode != _pendingHostMode) {
        qCDebug(BluetoothConfigurationLog) << "Host mode change already pending; queueing request" << enumName(_pendingHostMode)
                                           << "->" << enumName(mode);
    }
}

void BluetoothConfiguration::_onHostModeStateChanged(QBluetoothLocalDevice::HostMode mode)
{
    _hostModeChangePending = false;
    static const char *const texts[] = {"Powered Off", "Connectable", "Discoverable", "Discoverable (Limited Inquiry)"};
    const int index = int(mode);
    qCDebug(BluetoothConfigurationLog) << "Bluetooth adapter mode changed to:" << (index >= 0 && index < 4 ? texts[index] : "");
    emit adapterStateChanged();

    if (_hasQueuedHostMode) {
        const QBluetoothLocalDevice::HostMode queued = _queuedHostMode;
        _hasQueuedHostMode = false;
        if (queued != mode) {
            QTimer::singleShot(0, Qt::PreciseTimer, this, [this, queued] { _requestHostMode(queued); });
        }
    }

    if (mode == QBluetoothLocalDevice::HostPoweredOff && scanning()) {
        stopScan();
        emit errorOccurred(tr("Bluetooth adapter powered off"));
    }
}

void BluetoothConfiguration::powerOnAdapter()
{
    if (!_validAdapter()) {
        bool opened = false;
        for (const QVariant &entry : std::as_const(_availableAdapters)) {
            const QBluetoothAddress address(entry.toMap().value(QStringLiteral("address")).toString());
            if (!address.isNull() && _createLocalDevice(address)) {
                opened = true;
                break;
            }
        }
        if (!opened) {
            const QList<QBluetoothHostInfo> hosts = BluetoothBackend::instance()->allAdapters();
            if (!hosts.isEmpty()) {
                _updateAvailableAdapters(hosts);
                for (const QBluetoothHostInfo &host : hosts) {
                    if (!host.address().isNull() && _createLocalDevice(host.address())) {
                        opened = true;
                        break;
                    }
                }
            }
        }
        if (!opened) {
            // An invalid adapter left from earlier goes the way _createLocalDevice sends it.
            if (_localDevice) {
                QObject::disconnect(_localDevice, nullptr, nullptr, nullptr);
                _localDevice->deleteLater();
                _localDevice = nullptr;
            }
            _localDevice = BluetoothBackend::instance()->createAdapter(QBluetoothAddress(), this);
            if (_localDevice && _localDevice->isValid()) {
                _connectLocalDeviceSignals();
                emit adapterStateChanged();
            } else {
                if (_localDevice) {
                    _localDevice->deleteLater();
                }
                _localDevice = nullptr;
                emit errorOccurred(tr("Bluetooth adapter not available"));
                _refreshAvailableAdaptersAsync();
                return;
            }
        }
    }

    const QBluetoothLocalDevice::HostMode mode = _localDevice->hostMode();
    qCDebug(BluetoothConfigurationLog) << "Powering on Bluetooth adapter";
    if (mode != QBluetoothLocalDevice::HostPoweredOff) {
        _localDevice->powerOn();
    } else {
        _pendingHostMode = QBluetoothLocalDevice::HostConnectable;
        _hostModeChangePending = true;
        _localDevice->powerOn();
        if (!_powerOnFallbackArmed) {
            _powerOnFallbackArmed = true;
            QTimer::singleShot(s_powerOnFallbackMs, Qt::PreciseTimer, this, &BluetoothConfiguration::_powerOnFallback);
        }
    }
    emit adapterStateChanged();
}

void BluetoothConfiguration::setPowerOnFallbackMSecs(int msecs)
{
    s_powerOnFallbackMs = msecs;
}

int BluetoothConfiguration::powerOnFallbackMSecs()
{
    return s_powerOnFallbackMs;
}

void BluetoothConfiguration::_powerOnFallback()
{
    _powerOnFallbackArmed = false;
    if (!_validAdapter()) {
        return;
    }
    if (_localDevice->hostMode() == QBluetoothLocalDevice::HostPoweredOff) {
        _hostModeChangePending = false;
        qCDebug(BluetoothConfigurationLog) << "Power-on fallback: requesting connectable host mode";
        _requestHostMode(QBluetoothLocalDevice::HostConnectable);
    } else if (_hostModeChangePending) {
        _hostModeChangePending = false;
        if (_hasQueuedHostMode) {
            const QBluetoothLocalDevice::HostMode queued = _queuedHostMode;
            _hasQueuedHostMode = false;
            if (queued != _localDevice->hostMode()) {
                _requestHostMode(queued);
            }
        }
    }
}

void BluetoothConfiguration::powerOffAdapter()
{
    if (!_validAdapter()) {
        emit errorOccurred(tr("Bluetooth adapter not available"));
        return;
    }
    stopScan();
    if (_localDevice->hostMode() == QBluetoothLocalDevice::HostPoweredOff) {
        return;
    }
    qCDebug(BluetoothConfigurationLog) << "Powering off Bluetooth adapter";
    _requestHostMode(QBluetoothLocalDevice::HostPoweredOff);
}

void BluetoothConfiguration::setAdapterDiscoverable(bool discoverable)
{
    if (!_validAdapter()) {
        emit errorOccurred(tr("Bluetooth adapter not available"));
        return;
    }
    if (discoverable) {
        if (_localDevice->hostMode() != QBluetoothLocalDevice::HostDiscoverable) {
            qCDebug(BluetoothConfigurationLog) << "Making Bluetooth adapter discoverable";
            _requestHostMode(QBluetoothLocalDevice::HostDiscoverable);
        }
    } else if (_localDevice->hostMode() != QBluetoothLocalDevice::HostConnectable) {
        qCDebug(BluetoothConfigurationLog) << "Making Bluetooth adapter connectable only";
        _requestHostMode(QBluetoothLocalDevice::HostConnectable);
    }
}

void BluetoothConfiguration::requestPairing(const QString &address)
{
    if (!_validAdapter()) {
        emit errorOccurred(tr("Bluetooth adapter not available"));
        return;
    }
    if (_mode != BluetoothMode::ModeClassic) {
        emit errorOccurred(tr("Pairing is only supported for Classic Bluetooth"));
        return;
    }
    const QBluetoothAddress parsed(address);
    if (parsed.isNull()) {
        emit errorOccurred(tr("Invalid Bluetooth address"));
        return;
    }
    qCDebug(BluetoothConfigurationLog) << "Requesting pairing with device:" << address;
    _localDevice->requestPairing(parsed, QBluetoothLocalDevice::Paired);
}

void BluetoothConfiguration::removePairing(const QString &address)
{
    if (!_validAdapter()) {
        emit errorOccurred(tr("Bluetooth adapter not available"));
        return;
    }
    if (_mode != BluetoothMode::ModeClassic) {
        emit errorOccurred(tr("Unpairing is only supported for Classic Bluetooth"));
        return;
    }
    const QBluetoothAddress parsed(address);
    if (parsed.isNull()) {
        emit errorOccurred(tr("Invalid Bluetooth address"));
        return;
    }
    qCDebug(BluetoothConfigurationLog) << "Removing pairing with device:" << address;
    _localDevice->requestPairing(parsed, QBluetoothLocalDevice::Unpaired);
}

QString BluetoothConfiguration::getPairingStatus(const QString &address) const
{
    if (!_validAdapter()) {
        return tr("Adapter unavailable");
    }
    if (_mode != BluetoothMode::ModeClassic) {
        return tr("N/A (BLE mode)");
    }
    const QBluetoothAddress parsed(address);
    if (parsed.isNull()) {
        return tr("Invalid address");
    }
    switch (_localDevice->pairingStatus(parsed)) {
    case QBluetoothLocalDevice::Unpaired:
        return tr("Unpaired");
    case QBluetoothLocalDevice::Paired:
        return tr("Paired");
    case QBluetoothLocalDevice::AuthorizedPaired:
        return tr("Authorized Paired");
    }
    return tr("Unknown");
}

bool BluetoothConfiguration::isPaired(const QString &address) const
{
    if (!_validAdapter() || _mode != BluetoothMode::ModeClassic) {
        return false;
    }
    const QBluetoothAddress parsed(address);
    if (parsed.isNull()) {
        return false;
    }
    const QBluetoothLocalDevice::Pairing pairing = _localDevice->pairingStatus(parsed);
    return pairing == QBluetoothLocalDevice::Paired || pairing == QBluetoothLocalDevice::AuthorizedPaired;
}

QVariantList BluetoothConfiguration::getAllPairedDevices() const
{
    QVariantList list;
    if (!_validAdapter()) {
        return list;
    }
    const QList<QBluetoothAddress> connected = _localDevice->connectedDevices();
    for (const QBluetoothDeviceInfo &info : _discoveredDevices) {
        const QBluetoothLocalDevice::Pairing pairing = _localDevice->pairingStatus(info.address());
        if (pairing == QBluetoothLocalDevice::Unpaired) {
            continue;
        }
        QVariantMap entry;
        entry.insert(QStringLiteral("name"), info.name());
        entry.insert(QStringLiteral("address"), info.address().toString());
        entry.insert(QStringLiteral("paired"), true);
        entry.insert(QStringLiteral("pairingStatus"),
                     pairing == QBluetoothLocalDevice::AuthorizedPaired ? tr("Authorized") : tr("Paired"));
        entry.insert(QStringLiteral("connected"), connected.contains(info.address()));
        if (info.rssi() != 0) {
            entry.insert(QStringLiteral("rssi"), int(info.rssi()));
        }
        list.append(entry);
    }
    return list;
}

QVariantList BluetoothConfiguration::getConnectedDevices() const
{
    QVariantList list;
    if (!_validAdapter()) {
        return list;
    }
    const QList<QBluetoothAddress> connected = _localDevice->connectedDevices();
    for (const QBluetoothAddress &address : connected) {
        QVariantMap entry;
        entry.insert(QStringLiteral("address"), address.toString());
        entry.insert(QStringLiteral("connected"), true);
        const int index = _indexOfAddress(address);
        const QString name = index >= 0 ? _discoveredDevices.at(index).name() : QString();
        entry.insert(QStringLiteral("name"), name.isEmpty() ? tr("Unknown Device") : name);
        if (index >= 0 && _discoveredDevices.at(index).rssi() != 0) {
            entry.insert(QStringLiteral("rssi"), int(_discoveredDevices.at(index).rssi()));
        }
        list.append(entry);
    }
    return list;
}

void BluetoothConfiguration::_onPairingFinished(const QBluetoothAddress &address, QBluetoothLocalDevice::Pairing pairing)
{
    QString status;
    switch (pairing) {
    case QBluetoothLocalDevice::Unpaired:
        status = tr("Unpaired");
        break;
    case QBluetoothLocalDevice::Paired:
        status = tr("Paired");
        break;
    case QBluetoothLocalDevice::AuthorizedPaired:
        status = tr("Authorized Paired");
        break;
    }
    qCDebug(BluetoothConfigurationLog) << "Pairing finished for device:" << address.toString() << "Status:" << status;

    const QString name = _discoveredName(address);
    QString message;
    if (pairing != QBluetoothLocalDevice::Unpaired) {
        message = name.isEmpty() ? tr("Device %1 paired successfully").arg(address.toString())
                                 : tr("Device %1 (%2) paired successfully").arg(name, address.toString());
    } else {
        message = name.isEmpty() ? tr("Device %1 unpaired").arg(address.toString())
                                 : tr("Device %1 (%2) unpaired").arg(name, address.toString());
    }
    qCInfo(BluetoothConfigurationLog) << message;
    _updateDeviceList();
    emit pairingStatusChanged();
}

void BluetoothConfiguration::_onDeviceConnected(const QBluetoothAddress &address)
{
    qCDebug(BluetoothConfigurationLog) << "Device connected to adapter:" << address.toString();
    const int index = _indexOfAddress(address);
    if (index >= 0) {
        qCDebug(BluetoothConfigurationLog) << "Connected device:" << _discoveredDevices.at(index).name();
    }
}

void BluetoothConfiguration::_onDeviceDisconnected(const QBluetoothAddress &address)
{
    qCDebug(BluetoothConfigurationLog) << "Device disconnected from adapter:" << address.toString();
    const int index = _indexOfAddress(address);
    if (index >= 0) {
        qCDebug(BluetoothConfigurationLog) << "Disconnected device:" << _discoveredDevices.at(index).name();
    }
}

#include "moc_BluetoothConfiguration.cpp"
