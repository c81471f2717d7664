#pragma once

#include <QtBluetooth/QBluetoothDeviceDiscoveryAgent>
#include <QtBluetooth/QBluetoothDeviceInfo>
#include <QtBluetooth/QBluetoothHostInfo>
#include <QtBluetooth/QBluetoothLocalDevice>
#include <QtBluetooth/QBluetoothUuid>
#include <QtCore/QFutureWatcher>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include "LinkConfiguration.h"

ZVR_DECLARE_LOGGING_CATEGORY(BluetoothConfigurationLog)

class BluetoothAdapterInterface;

// A Bluetooth link's configuration: Classic (RFCOMM serial port) or Low Energy (a GATT
// UART service), the selected device and the Low Energy UUIDs. It is also the model of
// the settings page: device discovery, the local adapter, host mode and pairing.
class BluetoothConfiguration : public LinkConfiguration
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(BluetoothMode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY deviceChanged)
    Q_PROPERTY(QString address READ address NOTIFY deviceChanged)
    Q_PROPERTY(QVariantList devicesModel READ devicesModel NOTIFY devicesModelChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(QString serviceUuid READ serviceUuidText WRITE setServiceUuid NOTIFY serviceUuidChanged)
    Q_PROPERTY(QString readUuid READ readUuidText WRITE setReadUuid NOTIFY readUuidChanged)
    Q_PROPERTY(QString writeUuid READ writeUuidText WRITE setWriteUuid NOTIFY writeUuidChanged)
    Q_PROPERTY(qint16 connectedRssi READ connectedRssi NOTIFY connectedRssiChanged)
    Q_PROPERTY(qint16 selectedRssi READ selectedRssi NOTIFY selectedRssiChanged)
    Q_PROPERTY(bool adapterAvailable READ isAdapterAvailable NOTIFY adapterStateChanged)
    Q_PROPERTY(bool adapterPoweredOn READ isAdapterPoweredOn NOTIFY adapterStateChanged)
    Q_PROPERTY(bool adapterDiscoverable READ isDiscoverable NOTIFY adapterStateChanged)
    Q_PROPERTY(QString adapterName READ getAdapterName NOTIFY adapterStateChanged)
    Q_PROPERTY(QString adapterAddress READ getAdapterAddress NOTIFY adapterStateChanged)
    Q_PROPERTY(QString hostMode READ getHostMode NOTIFY adapterStateChanged)

public:
    enum class BluetoothMode : int { ModeClassic = 0, ModeLowEnergy = 1 };
    Q_ENUM(BluetoothMode)

    // Discovery keeps at most this many devices per scan; a crowded place must not grow
    // the list (and the page) without bound.
    static constexpr int kMaxDiscoveredDevices = 256;

    // How long a power-on is given before connectable is asked for instead (1.5 s); tests
    // shorten it.
    static void setPowerOnFallbackMSecs(int msecs);
    static int powerOnFallbackMSecs();

    static const QBluetoothUuid NORDIC_UART_SERVICE;
    static const QBluetoothUuid NORDIC_UART_RX_CHAR;
    static const QBluetoothUuid NORDIC_UART_TX_CHAR;
    static const QBluetoothUuid TI_SENSORTAG_SERVICE;
    static const QBluetoothUuid TI_SENSORTAG_CHAR;

    explicit BluetoothConfiguration(const QString &name, QObject *parent = nullptr);
    explicit BluetoothConfiguration(const BluetoothConfiguration *copy, QObject *parent = nullptr);
    ~BluetoothConfiguration() override;

    void copyFrom(const LinkConfiguration *source) override;
    LinkType type() const override { return TypeBluetooth; }
    void loadSettings(QSettings &settings, const QString &root) override;
    void saveSettings(QSettings &settings, const QString &root) const override;
    QString settingsURL() override { return QStringLiteral("BluetoothSettings.qml"); }
    QString settingsTitle() const override;

    BluetoothMode mode() const { return _mode; }
    // Anything but Low Energy, also an out-of-range number from the settings, is Classic.
    bool isLowEnergy() const { return _mode == BluetoothMode::ModeLowEnergy; }
    void setMode(BluetoothMode mode);

    QBluetoothDeviceInfo device() const { return _device; }
    QString deviceName() const { return _device.name(); }
    QString address() const { return _device.address().toString(); }

    QBluetoothUuid serviceUuid() const { return _serviceUuid; }
    QBluetoothUuid readUuid() const { return _readUuid; }
    QBluetoothUuid writeUuid() const { return _writeUuid; }
    QString serviceUuidText() const { return _serviceUuid.toString(); }
    QString readUuidText() const { return _readUuid.toString(); }
    QString writeUuidText() const { return _writeUuid.toString(); }
    void setServiceUuid(const QString &uuid);
    void setReadUuid(const QString &uuid);
    void setWriteUuid(const QString &uuid);

    qint16 connectedRssi() const { return _connectedRssi; }
    void setConnectedRssi(qint16 rssi);
    qint16 selectedRssi() const;

    QVariantList devicesModel() const { return _devicesModel; }
    QList<QBluetoothDeviceInfo> discoveredDevices() const { return _discoveredDevices; }
    bool scanning() const;

    Q_INVOKABLE void startScan();
    Q_INVOKABLE void stopScan();
    Q_INVOKABLE void setDevice(const QString &name);
    Q_INVOKABLE void setDeviceByAddress(const QString &address);
    Q_INVOKABLE void requestPairing(const QString &address);
    Q_INVOKABLE void removePairing(const QString &address);
    Q_INVOKABLE QString getPairingStatus(const QString &address) const;
    Q_INVOKABLE bool isPaired(const QString &address) const;
    Q_INVOKABLE bool isDiscoverable() const;
    Q_INVOKABLE bool isAdapterAvailable() const;
    Q_INVOKABLE QString getAdapterAddress() const;
    Q_INVOKABLE QString getAdapterName() const;
    Q_INVOKABLE bool isAdapterPoweredOn() const;
    Q_INVOKABLE QVariantList getAllPairedDevices() const;
    Q_INVOKABLE QVariantList getConnectedDevices() const;
    Q_INVOKABLE void powerOnAdapter();
    Q_INVOKABLE void powerOffAdapter();
    Q_INVOKABLE void setAdapterDiscoverable(bool discoverable);
    Q_INVOKABLE QVariantList getAllAvailableAdapters();
    Q_INVOKABLE void selectAdapter(const QString &address);
    Q_INVOKABLE QString getHostMode() const;

signals:
    void modeChanged();
    void deviceChanged();
    void devicesModelChanged();
    void scanningChanged();
    void serviceUuidChanged();
    void readUuidChanged();
    void writeUuidChanged();
    void connectedRssiChanged();
    void selectedRssiChanged();
    void errorOccurred(const QString &errorString);
    void adapterStateChanged();
    void pairingStatusChanged();

private slots:
    void _deviceDiscovered(const QBluetoothDeviceInfo &info);
    void _onDiscoveryErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error error);
    void _onDiscoveryFinished();
    void _deviceUpdated(const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields updatedFields);
    void _onHostModeStateChanged(QBluetoothLocalDevice::HostMode mode);
    void _onDeviceConnected(const QBluetoothAddress &address);
    void _onDeviceDisconnected(const QBluetoothAddress &address);
    void _onPairingFinished(const QBluetoothAddress &address, QBluetoothLocalDevice::Pairing pairing);
    void _onLocalDeviceErrorOccurred(QBluetoothLocalDevice::Error error);

private:
    enum class UuidRole { Service, Read, Write };
    void _setUuid(UuidRole role, const QString &text);
    bool _admits(const QBluetoothDeviceInfo &info) const;
    int _indexOfAddress(const QBluetoothAddress &address) const;
    void _updateDeviceList();
    void _applySelectedDevice(const QBluetoothDeviceInfo &info);
    QString _discoveredName(const QBluetoothAddress &address) const;
    qint16 _discoveredRssi(const QBluetoothAddress &address) const;

    bool _validAdapter() const;
    bool _createLocalDevice(const QBluetoothAddress &address);
    void _connectLocalDeviceSignals();
    void _refreshAvailableAdaptersAsync();
    void _updateAvailableAdapters(const QList<QBluetoothHostInfo> &hosts);
    void _requestHostMode(QBluetoothLocalDevice::HostMode mode);
    void _powerOnFallback();

    BluetoothMode _mode = BluetoothMode::ModeClassic;
    QBluetoothDeviceInfo _device;
    QList<QBluetoothDeviceInfo> _discoveredDevices;
    QVariantList _devicesModel;
    QPointer<QBluetoothDeviceDiscoveryAgent> _deviceDiscoveryAgent;
    QPointer<BluetoothAdapterInterface> _localDevice;
    QVariantList _availableAdapters;
    QPointer<QFutureWatcher<QList<QBluetoothHostInfo>>> _adaptersWatcher;
    bool _adaptersRefreshInProgress = false;
    bool _hostModeChangePending = false;
    bool _powerOnFallbackArmed = false;
    QBluetoothLocalDevice::HostMode _pendingHostMode = QBluetoothLocalDevice::HostPoweredOff;
    bool _hasQueuedHostMode = false;
    QBluetoothLocalDevice::HostMode _queuedHostMode = QBluetoothLocalDevice::HostPoweredOff;
    bool _capLogged = false; // the discovery cap was logged for this scan
    qint16 _connectedRssi = 0;
    QBluetoothUuid _serviceUuid;
    QBluetoothUuid _readUuid;
    QBluetoothUuid _writeUuid;
};
