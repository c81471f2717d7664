#pragma once

#include <QtCore/QIODevice>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "ZVRLoggingCategory.h"
#include "ZVRSerialPortInfo.h"

ZVR_DECLARE_LOGGING_CATEGORY(LinkManagerLog)
ZVR_DECLARE_LOGGING_CATEGORY(LinkManagerVerboseLog)

class AutoConnectSettings;
class BluetoothConfiguration;
class BluetoothWorker;
class LogReplayLink;
class QAbstractItemModel;
class QmlObjectListModel;
class QSerialPort;
class SigningController;
class UdpIODevice;
class ZVRSerialPortInfo;

// The process-wide registry of link configurations and live links: creates and connects
// links, hands out the MAVLink channels, keeps and saves the configuration list and opens
// the links it can guess by itself (auto-connect).
class LinkManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_MOC_INCLUDE("LogReplayLink.h")

    Q_PROPERTY(bool isBluetoothAvailable READ isBluetoothAvailable NOTIFY isBluetoothAvailableChanged)
    Q_PROPERTY(QmlObjectListModel *linkConfigurations READ linkConfigurationsModel CONSTANT)
    Q_PROPERTY(QStringList linkTypeStrings READ linkTypeStrings CONSTANT)
    Q_PROPERTY(LogReplayLink *logReplayLink READ logReplayLink NOTIFY logReplayLinkChanged)
    Q_PROPERTY(bool mavlinkSupportForwardingEnabled READ mavlinkSupportForwardingEnabled NOTIFY
                   mavlinkSupportForwardingEnabledChanged)
    Q_PROPERTY(QStringList serialBaudRates READ serialBaudRates CONSTANT)
    Q_PROPERTY(QStringList serialPortStrings READ serialPortStrings NOTIFY commPortStringsChanged)
    Q_PROPERTY(QStringList serialPorts READ serialPorts NOTIFY commPortsChanged)

    friend class LinkManagerTest;
    friend class SerialAutoConnectTest;

public:
    static LinkManager *instance();
    ~LinkManager() override;

    static constexpr uint8_t invalidMavlinkChannel() { return 255; }

    // Whether init() has run.
    bool initialized() const { return _autoConnectSettings != nullptr; }

    // ---- QML invokables

    // A new, unregistered configuration of the type; null for a type outside 0 to 4.
    Q_INVOKABLE LinkConfiguration *createConfiguration(int type, const QString &name);
    // An editable copy, owned by the caller until cancel/endConfigurationEditing.
    Q_INVOKABLE LinkConfiguration *startConfigurationEditing(LinkConfiguration *config);
    Q_INVOKABLE void cancelConfigurationEditing(LinkConfiguration *config);
    Q_INVOKABLE void endConfigurationEditing(LinkConfiguration *config, LinkConfiguration *editedConfig);
    Q_INVOKABLE void endCreateConfiguration(LinkConfiguration *config);
    Q_INVOKABLE void removeConfiguration(LinkConfiguration *config);
    // Connects a registered configuration at the user's request; others are ignored.
    // Reads the system's serial ports again, for a list shown to the user.
    Q_INVOKABLE void updateSerialPorts();
    Q_INVOKABLE void createConnectedLink(const LinkConfiguration *config);
    Q_INVOKABLE void disconnectLink(LinkInterface *link);
    Q_INVOKABLE void disconnectLinkConfiguration(LinkConfiguration *config);
    Q_INVOKABLE void createMavlinkForwardingSupportLink();
    // Why a UDP link of this configuration cannot listen on the port: another live link
    // of ours or another program holds it. Empty when it can (the configuration's own live
    // link may hold it, and 0 lets the system pick).
    Q_INVOKABLE QString udpPortProblem(const LinkConfiguration *config, int port);
    // Suspends connections, disconnects every link and waits (bounded) for the vehicles to go.
    Q_INVOKABLE void shutdown();

    // Registers a log-replay configuration for the file and connects it; null on failure.
    Q_INVOKABLE LogReplayLink *startLogReplay(const QString &logFile);

    // ---- start-up, in this order

    void init();
    void loadLinkConfigurationList();
    void startAutoConnectedLinks();

    void saveLinkConfigurationList();

    // ---- links

    // The core of link creation: creates, wires and connects the link for the configuration.
    bool createConnectedLink(const SharedLinkConfigurationPtr &config);
    // Connects a link built elsewhere (a link type the manager does not create itself, a
    // test's link) and keeps it like its own; false when it does not connect.
    bool addConnectedLink(const SharedLinkInterfacePtr &link);
    // Takes ownership and registers; neither checks for duplicates nor saves.
    SharedLinkConfigurationPtr addConfiguration(LinkConfiguration *config);

    SharedLinkInterfacePtr sharedLinkInterfacePointerForLink(const LinkInterface *link);
    bool containsLink(const LinkInterface *link);
    // A copy of the live links; iterate it without holding any lock.
    QList<SharedLinkInterfacePtr> links();
    // The signing controllers of the live links, for the key store's timestamp flush.
    QList<QPointer<SigningController>> signingControllers();
    QList<SharedLinkConfigurationPtr> linkConfigurations() const { return _linkConfigurations; }
    void disconnectAll();

    SharedLinkInterfacePtr mavlinkForwardingLink();
    SharedLinkInterfacePtr mavlinkForwardingSupportLink();

    // ---- MAVLink channels: 1 to 15 are handed out, channel 0 never (the log replay frames
    // log files with channel 0's parser state); 255 means none.

    uint8_t allocateMavlinkChannel();
    void freeMavlinkChannel(uint8_t channel);

    // ---- connections suspended: only the auto-connect pass is stopped

    void suspendConnections(const QString &reason)
    {
        _connectionsSuspended = true;
        _connectionsSuspendedReason = reason;
    }
    void allowConnections() { _connectionsSuspended = false; }
    bool connectionsSuspended() const { return _connectionsSuspended; }
    QString connectionsSuspendedReason() const { return _connectionsSuspendedReason; }

    // The vehicle list that shutdown() waits on to empty. The link manager sits below the
    // vehicles, so the application hands it over.
    void setShutdownVehicleModel(QAbstractItemModel *vehicles);
    // Makes the workers of the Bluetooth links created from here on; empty: the radio's.
    using BluetoothWorkerFactory = std::function<BluetoothWorker *(const BluetoothConfiguration *config)>;
    void setBluetoothWorkerFactory(const BluetoothWorkerFactory &factory) { _bluetoothWorkerFactory = factory; }

    // ---- properties

    bool isBluetoothAvailable() const;
    QmlObjectListModel *linkConfigurationsModel() const { return _qmlLinkConfigurations; }
    QStringList linkTypeStrings() const;
    // The replay started last, from any page, while its link lives; null otherwise.
    LogReplayLink *logReplayLink() const;
    bool mavlinkSupportForwardingEnabled() const { return _mavlinkSupportForwardingEnabled; }
    QStringList serialBaudRates() const;
    QStringList serialPortStrings();
    QStringList serialPorts();

signals:
    void mavlinkSupportForwardingEnabledChanged();
    void isBluetoothAvailableChanged();
    void connectedLinksChanged();
    void logReplayLinkChanged();
    void commPortStringsChanged();
    void commPortsChanged();
    // The NMEA source of the ground station's position changed (a serial port or the UDP
    // device); the application passes it on to the position manager.
    void nmeaSourceDeviceChanged(QIODevice *device);

private slots:
    void _linkConnected();
    void _linkDisconnected();
    void _communicationError(const QString &title, const QString &error);

private:
    explicit LinkManager(QObject *parent = nullptr);

    void _updateAutoConnectLinks();
    void _createDynamicForwardLink(const char *name, const QString &hostName);
    void _noteUserDisconnectedAutoConnect(const LinkConfiguration *config);
    void _updateSerialPorts();
    // The first live link with a UDP configuration of that name (case-sensitive).
    SharedLinkInterfacePtr _liveUdpLinkNamed(const QString &name);
    bool _hasLiveUdpLinkNamed(const QString &name);
    // The live UDP link, other than `except`'s, that holds or is binding the port.
    SharedLinkInterfacePtr _liveUdpLinkOnPort(quint16 port, const LinkConfiguration *except = nullptr);
    // A port no registered configuration, the automatic UDP link or another program uses,
    // from `from` up; 0 (the system picks) when none is found nearby.
    quint16 _proposedUdpPort(quint16 from);
    // The name a UDP link's configuration is shown by in messages.
    static QString _udpLinkDisplayName(const LinkConfiguration *config);
    // Tells the user once that an auto-connect UDP link cannot bind its port, until a link
    // binds it again.
    void _reportTakenUdpPort(quint16 port, const LinkConfiguration *config);
    // Drops the registered dynamic UDP configurations of that name that have no link.
    void _removeStaleDynamicConfigurations(const QString &name);
    // Removes the connections createConnectedLink made to the link.
    void _disconnectLinkSignals(LinkInterface *link);
    // Publishes a newly connected replay and shows its controls.
    void _startedLogReplay(LogReplayLink *link);

    // USB serial auto-connect, the last step of every auto-connect pass.
    void _addSerialAutoConnectLink();
    void _filterCompositePorts(QList<ZVRSerialPortInfo> &portList);

    // USB serial auto-connect: whether the settings allow connecting a board of this kind.
    bool _allowAutoConnectToBoard(ZVRSerialPortInfo::BoardType_t boardType) const;

    QTimer *_autoConnectTimer = nullptr;
    QmlObjectListModel *_qmlLinkConfigurations = nullptr;
    AutoConnectSettings *_autoConnectSettings = nullptr;
    bool _connectionsSuspended = false;
    bool _udpAutoConnectDisabledByUser = false;
    bool _mavlinkSupportForwardingEnabled = false;
    uint32_t _mavlinkChannelsUsedMask = 1;
    QString _connectionsSuspendedReason;
    QMutex _linksMutex; // guards _links
    QList<SharedLinkInterfacePtr> _links;
    QList<SharedLinkConfigurationPtr> _linkConfigurations;
    QMap<QString, int> _autoConnectWaitList;
    QSet<QString> _userDisconnectedPorts;
    QStringList _serialPortLocations;
    QStringList _serialPortDisplayNames;
    QString _autoConnectRTKPort;
    QString _nmeaDeviceName;
    uint32_t _nmeaBaud = 0;
    QSerialPort *_nmeaSerialPort = nullptr;
    UdpIODevice *_nmeaUdpDevice = nullptr;
    QPointer<QAbstractItemModel> _shutdownVehicleModel;
    QPointer<LogReplayLink> _logReplayLink;
    QSet<quint16> _takenUdpPortsReported;
    BluetoothWorkerFactory _bluetoothWorkerFactory;
};
