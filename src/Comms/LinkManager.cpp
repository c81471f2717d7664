#include "LinkManager.h"

#include "AppMessages.h"
#include "AutoConnectSettings.h"
#include "BluetoothBackend.h"
#include "BluetoothLink.h"
#include "LogReplayConfiguration.h"
#include "LogReplayLink.h"
#include "MAVLinkSigningKeys.h"
#include "MAVLinkProtocol.h"
#include "MavlinkSettings.h"
#include "QmlObjectListModel.h"
#include "SerialConfiguration.h"
#include "SerialLink.h"
#include "SettingsManager.h"
#include "SigningController.h"
#include "TCPLink.h"
#include "UDPConfiguration.h"
#include "UDPLink.h"
#include "UDPWorker.h"
#include "UdpIODevice.h"
#include "ZVRSerialPortInfo.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtNetwork/QAbstractSocket>
#include <QtQml/QJSEngine>
#include <QtSerialPort/QSerialPort>

ZVR_LOGGING_CATEGORY(LinkManagerLog, "Comms.LinkManager")
ZVR_LOGGING_CATEGORY(LinkManagerVerboseLog, "Comms.LinkManager:verbose")

namespace {

LinkManager *s_linkManager = nullptr;
bool s_destroyed = false;

const QString kLinkConfigurationsGroup = QStringLiteral("LinkConfigurations");
const QString kAutoConnectUdpName = QStringLiteral("UDP Link (AutoConnect)");
constexpr const char *kForwardingLinkName = "MAVLink Forwarding Link";
constexpr const char *kForwardingSupportLinkName = "MAVLink Support Forwarding Link";
const QString kNmeaUdpPortSetting = QStringLiteral("UDP Port");
constexpr int kAutoConnectIntervalMs = 1000;
// A connection that lasted this long was stable: its loss restarts the reconnect back-off.
constexpr qint64 kStableConnectionMs = 2000;
// Shutdown waits at most this long for the vehicles to go, so a stuck link cannot hang it.
constexpr int kShutdownWaitMs = 10000;
// How far above the usual port a new UDP link's port is looked for.
constexpr int kProposedUdpPortSpan = 100;

} // namespace

LinkManager *LinkManager::instance()
{
    if (!s_linkManager && !s_destroyed) {
        s_linkManager = new LinkManager();
        qAddPostRoutine([] {
            delete s_linkManager;
            s_linkManager = nullptr;
            s_destroyed = true;
        });
    }
    return s_linkManager;
}

LinkManager::LinkManager(QObject *parent)
    : QObject(parent)
    , _autoConnectTimer(new QTimer(this))
    , _qmlLinkConfigurations(new QmlObjectListModel(this))
    , _nmeaUdpDevice(new UdpIODevice(this))
{
    qCDebug(LinkManagerLog) << "created" << this;
    // QML reads the model but must never delete it.
    QJSEngine::setObjectOwnership(_qmlLinkConfigurations, QJSEngine::CppOwnership);

    (void) qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    (void) qRegisterMetaType<LinkInterface *>("LinkInterface*");
    (void) qRegisterMetaType<ZVRSerialPortInfo>("ZVRSerialPortInfo");
}

QList<QPointer<SigningController>> LinkManager::signingControllers()
{
    QList<QPointer<SigningController>> controllers;
    for (const SharedLinkInterfacePtr &link : links()) {
        if (link && link->signingController()) {
            controllers.append(link->signingController());
        }
    }
    return controllers;
}

LinkManager::~LinkManager()
{
    qCDebug(LinkManagerLog) << "destroyed" << this;

    // Links still listed (a shutdown that never ran) may report their end while they are
    // destroyed below; that must not reach this half-destroyed manager.
    QList<SharedLinkInterfacePtr> links;
    {
        QMutexLocker locker(&_linksMutex);
        links.swap(_links);
    }
    for (const SharedLinkInterfacePtr &link : std::as_const(links)) {
        if (link) {
            (void) QObject::disconnect(link.get(), nullptr, this, nullptr);
        }
    }
    links.clear();
}

// ---- start-up and the auto-connect pass

void LinkManager::init()
{
    qCDebug(LinkManagerLog) << "init";
    _autoConnectSettings = SettingsManager::instance()->autoConnectSettings();

    (void) connect(_autoConnectSettings->autoConnectUDP(), &Fact::rawValueChanged, this,
                   [this] { _udpAutoConnectDisabledByUser = false; });
    const auto clearUserDisconnectedPorts = [this] { _userDisconnectedPorts.clear(); };
    (void) connect(_autoConnectSettings->autoConnectPixhawk(), &Fact::rawValueChanged, this, clearUserDisconnectedPorts);
    (void) connect(_autoConnectSettings->autoConnectSiKRadio(), &Fact::rawValueChanged, this, clearUserDisconnectedPorts);
    (void) connect(_autoConnectSettings->autoConnectLibrePilot(), &Fact::rawValueChanged, this,
                   clearUserDisconnectedPorts);

    (void) connect(_autoConnectTimer, &QTimer::timeout, this, &LinkManager::_updateAutoConnectLinks);
    _autoConnectTimer->start(kAutoConnectIntervalMs);
}

void LinkManager::startAutoConnectedLinks()
{
    qCDebug(LinkManagerLog) << "startAutoConnectedLinks";
    // A copy: connecting must not be disturbed by changes to the list.
    const QList<SharedLinkConfigurationPtr> configurations = _linkConfigurations;
    for (const SharedLinkConfigurationPtr &config : configurations) {
        if (config && config->isAutoConnect()) {
            config->_setConnectRequested(true);
            (void) createConnectedLink(config);
        }
    }
}

void LinkManager::_updateAutoConnectLinks()
{
    if (_connectionsSuspended || !_autoConnectSettings) {
        return;
    }

    // A link of the user's that listens on the automatic port already hears the vehicles there.
    if (_autoConnectSettings->autoConnectUDP()->rawValue().toBool() && !_udpAutoConnectDisabledByUser
        && !_hasLiveUdpLinkNamed(kAutoConnectUdpName)
        && !_liveUdpLinkOnPort(quint16(_autoConnectSettings->udpListenPort()->rawValue().toUInt()))) {
        qCDebug(LinkManagerLog) << "New auto-connect UDP port added";
        _removeStaleDynamicConfigurations(kAutoConnectUdpName);
        auto *udpConfig = new UDPConfiguration(kAutoConnectUdpName);
        udpConfig->setDynamic(true);
        udpConfig->setAutoConnect(true);
        (void) createConnectedLink(addConfiguration(udpConfig));
    }

    MavlinkSettings *mavlinkSettings = SettingsManager::instance()->mavlinkSettings();
    if (mavlinkSettings->forwardMavlink()->rawValue().toBool()
        && !_hasLiveUdpLinkNamed(QString::fromUtf8(kForwardingLinkName))) {
        _createDynamicForwardLink(kForwardingLinkName, mavlinkSettings->forwardMavlinkHostName()->rawValue().toString());
    }

    // Reconnect saved auto-connect configurations whose link was lost, with back-off.
    const QList<SharedLinkConfigurationPtr> configurations = _linkConfigurations;
    for (const SharedLinkConfigurationPtr &config : configurations) {
        if (!config || config->isDynamic() || !config->isAutoConnect() || config->link() || config->_userDisconnected
            || !config->_connectRequested || !config->_nextReconnectAttempt.hasExpired()) {
            continue;
        }
        qCDebug(LinkManagerLog) << "Reconnecting auto-connect link" << config->name();
        const int attempts = qMin(config->_reconnectAttempts, 16);
        config->_reconnectAttempts = attempts + 1;
        const qint64 delayMs = qMin<qint64>(qint64(1000) << attempts, 5000);
        config->_nextReconnectAttempt = QDeadlineTimer(delayMs, Qt::CoarseTimer);
        (void) createConnectedLink(config);
    }

    if (_autoConnectSettings->autoConnectNmeaPort()->cookedValueString() != kNmeaUdpPortSetting) {
        _nmeaUdpDevice->close();
    } else {
        const uint nmeaPort = _autoConnectSettings->nmeaUdpPort()->rawValue().toUInt();
        // Position from this computer only, unless the user lets the network in.
        _nmeaUdpDevice->setAllowedSender(_autoConnectSettings->nmeaUdpAllowRemote()->rawValue().toBool()
                                             ? QHostAddress(QHostAddress::Any)
                                             : QHostAddress());
        if (_nmeaUdpDevice->localPort() != nmeaPort || _nmeaUdpDevice->state() != QAbstractSocket::BoundState) {
            qCDebug(LinkManagerLog) << "Changing port for UDP NMEA stream";
            _nmeaUdpDevice->close();
            // A failed bind is simply tried again on the next pass.
            (void) _nmeaUdpDevice->bind(QHostAddress::AnyIPv4, static_cast<quint16>(nmeaPort & 0xffff));
            emit nmeaSourceDeviceChanged(_nmeaUdpDevice);
        }
        if (_nmeaSerialPort) {
            _nmeaSerialPort->close();
            delete _nmeaSerialPort;
            _nmeaSerialPort = nullptr;
            _nmeaDeviceName.clear();
        }
    }

    _addSerialAutoConnectLink();
}

// ---- configurations

LinkConfiguration *LinkManager::createConfiguration(int type, const QString &name)
{
    if (type == LinkConfiguration::TypeSerial) {
        _updateSerialPorts();
    }
    LinkConfiguration *config = LinkConfiguration::createSettings(type, name);
    // A new UDP link listens near where vehicles usually send, not on a port the system
    // picks, and never on one this program or another already listens on.
    if (auto *udpConfig = qobject_cast<UDPConfiguration *>(config)) {
        AutoConnectSettings *autoConnect = SettingsManager::instance()->autoConnectSettings();
        udpConfig->setLocalPort(_proposedUdpPort(static_cast<quint16>(autoConnect->udpListenPort()->rawValue().toUInt())));
    }
    return config;
}

LinkConfiguration *LinkManager::startConfigurationEditing(LinkConfiguration *config)
{
    if (!config) {
        qCWarning(LinkManagerLog) << Q_FUNC_INFO << "Internal error";
        return nullptr;
    }
    if (config->type() == LinkConfiguration::TypeSerial) {
        _updateSerialPorts();
    }
    return LinkConfiguration::duplicateSettings(config);
}

void LinkManager::cancelConfigurationEditing(LinkConfiguration *config)
{
    delete config;
}

void LinkManager::endConfigurationEditing(LinkConfiguration *config, LinkConfiguration *editedConfig)
{
    if (!config || !editedConfig) {
        qCWarning(LinkManagerLog) << Q_FUNC_INFO << "Internal error";
        return;
    }
    config->copyFrom(editedConfig);
    saveLinkConfigurationList();
    emit config->nameChanged(config->name());
    delete editedConfig;
}

void LinkManager::endCreateConfiguration(LinkConfiguration *config)
{
    if (!config) {
        qCWarning(LinkManagerLog) << Q_FUNC_INFO << "Internal error";
        return;
    }
    (void) addConfiguration(config);
    saveLinkConfigurationList();
}

void LinkManager::removeConfiguration(LinkConfiguration *config)
{
    if (!config) {
        qCWarning(LinkManagerLog) << Q_FUNC_INFO << "Internal error";
        return;
    }

    if (const SharedLinkInterfacePtr link = config->link()) {
        link->disconnect();
    }

    const int modelIndex = _qmlLinkConfigurations->indexOf(config);
    if (modelIndex >= 0) {
        (void) _qmlLinkConfigurations->removeAt(modelIndex);
    }

    const auto it = std::find_if(_linkConfigurations.begin(), _linkConfigurations.end(),
                                 [config](const SharedLinkConfigurationPtr &entry) { return entry.get() == config; });
    if (it == _linkConfigurations.end()) {
        qCWarning(LinkManagerLog) << Q_FUNC_INFO << "called with unknown config";
    } else {
        // Deletes the configuration unless a link still holds it.
        (void) _linkConfigurations.erase(it);
    }

    saveLinkConfigurationList();
}

void LinkManager::_removeStaleDynamicConfigurations(const QString &name)
{
    // Re-created links would otherwise register one more configuration each time, without
    // bound when the link keeps failing (a busy port, an unresolvable host).
    for (qsizetype i = _linkConfigurations.size() - 1; i >= 0; i--) {
        const SharedLinkConfigurationPtr &config = _linkConfigurations.at(i);
        if (config && config->isDynamic() && config->type() == LinkConfiguration::TypeUdp && config->name() == name
            && !config->link()) {
            (void) _qmlLinkConfigurations->removeOne(config.get());
            _linkConfigurations.removeAt(i);
        }
    }
}

SharedLinkConfigurationPtr LinkManager::addConfiguration(LinkConfiguration *config)
{
    if (!config) {
        qCWarning(LinkManagerLog) << Q_FUNC_INFO << "Internal error";
        return {};
    }
    _qmlLinkConfigurations->insert(_qmlLinkConfigurations->count(), config);
    SharedLinkConfigurationPtr shared(config);
    _linkConfigurations.append(shared);
    return shared;
}

// ---- links

bool LinkManager::createConnectedLink(const SharedLinkConfigurationPtr &config)
{
    if (!config) {
        return false;
    }
    config->_setUserDisconnected(false);

    // A second socket on a port a link of ours holds would take its vehicles' traffic.
    if (const auto *udpConfig = qobject_cast<const UDPConfiguration *>(config.get()); udpConfig && udpConfig->localPort() != 0) {
        if (const SharedLinkInterfacePtr holder = _liveUdpLinkOnPort(udpConfig->localPort(), config.get())) {
            qCDebug(LinkManagerLog) << "UDP port" << udpConfig->localPort() << "already held by" << holder->linkConfiguration()->name();
            // Said when asked for (by the user or at start), not again at each automatic retry.
            const bool retry = config->isAutoConnect() && config->_reconnectAttempts > 0;
            if (!config->isDynamic() && !retry) {
                AppMessages::showAppMessage(tr("UDP port %1 is already used by %2, so '%3' was not connected. Choose another port for it.")
                                                .arg(udpConfig->localPort())
                                                .arg(_udpLinkDisplayName(holder->linkConfiguration().get()), config->name()),
                                            tr("UDP Link Error"));
            }
            return false;
        }
    }

    SharedLinkInterfacePtr link;
    switch (config->type()) {
    case LinkConfiguration::TypeSerial:
        link = std::make_shared<SerialLink>(config);
        break;
    case LinkConfiguration::TypeUdp:
        link = std::make_shared<UDPLink>(config);
        break;
    case LinkConfiguration::TypeTcp:
        link = std::make_shared<TCPLink>(config);
        break;
    case LinkConfiguration::TypeBluetooth:
        link = std::make_shared<BluetoothLink>(config, nullptr, _bluetoothWorkerFactory);
        break;
    case LinkConfiguration::TypeLogReplay:
        link = std::make_shared<LogReplayLink>(config);
        break;
    default:
        break;
    }
    return addConnectedLink(link);
}

bool LinkManager::addConnectedLink(const SharedLinkInterfacePtr &link)
{
    if (!link || !link->linkConfiguration()) {
        return false;
    }
    const SharedLinkConfigurationPtr config = link->linkConfiguration();

    if (!link->_allocateMavlinkChannel()) {
        qCWarning(LinkManagerLog) << "Link failed to setup mavlink channels";
        return false;
    }

    LinkInterface *rawLink = link.get();
    (void) connect(rawLink, &LinkInterface::communicationError, this, &LinkManager::_communicationError);
    (void) connect(rawLink, &LinkInterface::bytesReceived, MAVLinkProtocol::instance(), &MAVLinkProtocol::receiveBytes);
    (void) connect(rawLink, &LinkInterface::bytesSent, MAVLinkProtocol::instance(), &MAVLinkProtocol::logSentBytes);
    (void) connect(rawLink, &LinkInterface::connected, this, &LinkManager::_linkConnected);
    (void) connect(rawLink, &LinkInterface::disconnected, this, &LinkManager::_linkDisconnected);

    MAVLinkProtocol::instance()->resetChannelStatistics(rawLink);

    // A link that reports its end while still connecting must not be registered afterwards:
    // nothing would ever remove it or free its channel.
    bool disconnectedWhileConnecting = false;
    const QMetaObject::Connection watch = connect(rawLink, &LinkInterface::disconnected, this,
                                                  [&disconnectedWhileConnecting] { disconnectedWhileConnecting = true; });
    const bool connected = link->_connect();
    QObject::disconnect(watch);

    if (connected && !disconnectedWhileConnecting) {
        {
            QMutexLocker locker(&_linksMutex);
            _links.append(link);
        }
        config->setLink(link);
        emit connectedLinksChanged();
        if (auto *replay = qobject_cast<LogReplayLink *>(rawLink)) {
            _startedLogReplay(replay);
        }
        return true;
    }

    _disconnectLinkSignals(rawLink);
    link->_freeMavlinkChannel();
    config->setLink(nullptr);
    return false;
}

void LinkManager::createConnectedLink(const LinkConfiguration *config)
{
    for (const SharedLinkConfigurationPtr &entry : std::as_const(_linkConfigurations)) {
        if (entry.get() == config) {
            // A copy: the connection must not depend on the list entry staying put.
            const SharedLinkConfigurationPtr shared = entry;
            shared->_setConnectRequested(true);
            shared->_resetReconnectBackoff();
            (void) createConnectedLink(shared);
            return;
        }
    }
}

void LinkManager::_disconnectLinkSignals(LinkInterface *link)
{
    (void) QObject::disconnect(link, &LinkInterface::communicationError, this, &LinkManager::_communicationError);
    (void) QObject::disconnect(link, &LinkInterface::bytesReceived, MAVLinkProtocol::instance(),
                               &MAVLinkProtocol::receiveBytes);
    (void) QObject::disconnect(link, &LinkInterface::bytesSent, MAVLinkProtocol::instance(),
                               &MAVLinkProtocol::logSentBytes);
    (void) QObject::disconnect(link, &LinkInterface::connected, this, &LinkManager::_linkConnected);
    (void) QObject::disconnect(link, &LinkInterface::disconnected, this, &LinkManager::_linkDisconnected);
}

void LinkManager::disconnectLink(LinkInterface *link)
{
    if (!link) {
        return;
    }
    if (const SharedLinkConfigurationPtr config = link->linkConfiguration()) {
        config->_setUserDisconnected(true);
        _noteUserDisconnectedAutoConnect(config.get());
    }
    link->disconnect();
}

void LinkManager::disconnectLinkConfiguration(LinkConfiguration *config)
{
    if (!config) {
        return;
    }
    config->_setUserDisconnected(true);
    _noteUserDisconnectedAutoConnect(config);
    if (const SharedLinkInterfacePtr link = config->link()) {
        link->disconnect();
    }
}

void LinkManager::_noteUserDisconnectedAutoConnect(const LinkConfiguration *config)
{
    if (!config || !config->isDynamic() || !config->isAutoConnect()) {
        return;
    }
    if (config->type() == LinkConfiguration::TypeUdp && config->name() == kAutoConnectUdpName) {
        _udpAutoConnectDisabledByUser = true;
    } else if (const auto *serialConfig = qobject_cast<const SerialConfiguration *>(config)) {
        _userDisconnectedPorts.insert(serialConfig->portName());
    }
}

SharedLinkInterfacePtr LinkManager::sharedLinkInterfacePointerForLink(const LinkInterface *link)
{
    QMutexLocker locker(&_linksMutex);
    for (const SharedLinkInterfacePtr &entry : std::as_const(_links)) {
        if (entry.get() == link) {
            return entry;
        }
    }
    qCDebug(LinkManagerLog) << "link not in list (likely disconnected)";
    return {};
}

bool LinkManager::containsLink(const LinkInterface *link)
{
    QMutexLocker locker(&_linksMutex);
    return std::any_of(_links.cbegin(), _links.cend(),
                       [link](const SharedLinkInterfacePtr &entry) { return entry.get() == link; });
}

QList<SharedLinkInterfacePtr> LinkManager::links()
{
    QMutexLocker locker(&_linksMutex);
    return _links;
}

void LinkManager::disconnectAll()
{
    const QList<SharedLinkInterfacePtr> copy = links();
    for (const SharedLinkInterfacePtr &link : copy) {
        link->disconnect();
    }
}

void LinkManager::_linkConnected()
{
    auto *link = qobject_cast<LinkInterface *>(sender());
    if (!link) {
        return;
    }
    if (const SharedLinkConfigurationPtr config = link->linkConfiguration()) {
        config->_connectedTimer.start();
    }
    if (const auto *udpLink = qobject_cast<const UDPLink *>(link)) {
        // Bound again: should it be taken later, that is news worth telling.
        (void) _takenUdpPortsReported.remove(udpLink->listenPort());
    }
    if (containsLink(link)) {
        emit connectedLinksChanged();
    }
}

void LinkManager::_linkDisconnected()
{
    auto *link = qobject_cast<LinkInterface *>(sender());
    if (!link) {
        return;
    }

    SharedLinkInterfacePtr sharedLink;
    SharedLinkConfigurationPtr config;
    {
        QMutexLocker locker(&_linksMutex);
        const auto it = std::find_if(_links.begin(), _links.end(),
                                     [link](const SharedLinkInterfacePtr &entry) { return entry.get() == link; });
        if (it != _links.end()) {
            config = link->linkConfiguration();
            qCDebug(LinkManagerLog) << (config ? config->name() : QStringLiteral("<null config>"))
                                    << "use_count:" << it->use_count();
            sharedLink = *it;
            (void) _links.erase(it);
        }
    }
    if (_logReplayLink && _logReplayLink.data() == link) {
        _logReplayLink = nullptr;
        emit logReplayLinkChanged();
    }
    if (!sharedLink) {
        qCDebug(LinkManagerLog) << "link already removed";
        return;
    }

    if (config) {
        if (config->_connectedTimer.isValid() && config->_connectedTimer.elapsed() >= kStableConnectionMs) {
            config->_resetReconnectBackoff();
        }
        config->_connectedTimer.invalidate();
        config->setLink(nullptr);
    }

    emit connectedLinksChanged();

    _disconnectLinkSignals(link);
    link->_freeMavlinkChannel();
}

void LinkManager::_communicationError(const QString &title, const QString &error)
{
    auto *link = qobject_cast<LinkInterface *>(sender());
    if (link) {
        const SharedLinkConfigurationPtr config = link->linkConfiguration();
        if (config && config->isAutoConnect() && !config->_userDisconnected) {
            // Retrying cannot help while another program holds the port: the user must know.
            if (const auto *udpLink = qobject_cast<const UDPLink *>(link); udpLink && udpLink->portTaken()) {
                _reportTakenUdpPort(udpLink->listenPort(), config.get());
                return;
            }
            qCDebug(LinkManagerLog) << "Auto-connect link error (will retry):" << title << error;
            return;
        }
    }
    AppMessages::showAppMessage(error, title);
}

// ---- MAVLink channels

uint8_t LinkManager::allocateMavlinkChannel()
{
    for (uint8_t channel = 0; channel < MAVLINK_COMM_NUM_BUFFERS; channel++) {
        if (_mavlinkChannelsUsedMask & (1u << channel)) {
            continue;
        }
        if (mavlink_status_t *status = mavlink_get_channel_status(channel)) {
            mavlink_reset_channel_status(channel);
            status->flags |= MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
        }
        _mavlinkChannelsUsedMask |= (1u << channel);
        qCDebug(LinkManagerLog) << "allocateMavlinkChannel" << channel;
        return channel;
    }
    qCWarning(LinkManagerLog) << "allocateMavlinkChannel: all channels reserved!";
    return invalidMavlinkChannel();
}

void LinkManager::freeMavlinkChannel(uint8_t channel)
{
    qCDebug(LinkManagerLog) << "freeMavlinkChannel" << channel;
    if (channel == invalidMavlinkChannel() || channel >= MAVLINK_COMM_NUM_BUFFERS) {
        return;
    }
    _mavlinkChannelsUsedMask &= ~(1u << channel);
}

// ---- persistence

void LinkManager::saveLinkConfigurationList()
{
    QSettings settings;
    settings.remove(kLinkConfigurationsGroup);

    int index = 0;
    for (const SharedLinkConfigurationPtr &config : std::as_const(_linkConfigurations)) {
        if (!config) {
            qCWarning(LinkManagerLog) << "Internal error for link configuration in LinkManager";
            continue;
        }
        if (config->isDynamic()) {
            continue;
        }
        const QString root = kLinkConfigurationsGroup + QStringLiteral("/Link%1").arg(index);
        settings.setValue(root + QStringLiteral("/name"), config->name());
        settings.setValue(root + QStringLiteral("/type"), static_cast<int>(config->type()));
        settings.setValue(root + QStringLiteral("/auto"), config->isAutoConnect());
        settings.setValue(root + QStringLiteral("/high_latency"), config->isHighLatency());
        config->saveSettings(settings, root);
        config->saveVideoSourceSettings(settings, root);
        index++;
    }
    settings.setValue(kLinkConfigurationsGroup + QStringLiteral("/count"), index);
}

void LinkManager::loadLinkConfigurationList()
{
    qCDebug(LinkManagerLog) << "loadLinkConfigurationList";
    QSettings settings;
    const QString countKey = kLinkConfigurationsGroup + QStringLiteral("/count");
    if (settings.contains(countKey)) {
        const int count = settings.value(countKey).toInt();
        for (int i = 0; i < count; i++) {
            const QString root = kLinkConfigurationsGroup + QStringLiteral("/Link%1").arg(i);
            const QString typeKey = root + QStringLiteral("/type");
            if (!settings.contains(typeKey)) {
                qCWarning(LinkManagerLog) << "Link Configuration" << root << "has no type.";
                continue;
            }
            const int type = settings.value(typeKey).toInt();
            if (type >= LinkConfiguration::TypeLast) {
                qCWarning(LinkManagerLog) << "Link Configuration" << root << "an invalid type:"
                                          << static_cast<LinkConfiguration::LinkType>(type);
                continue;
            }
            const QString nameKey = root + QStringLiteral("/name");
            if (!settings.contains(nameKey)) {
                qCWarning(LinkManagerLog) << "Link Configuration" << root << "has no name.";
                continue;
            }
            const QString name = settings.value(nameKey).toString();
            if (name.isEmpty()) {
                qCWarning(LinkManagerLog) << "Link Configuration" << root << "has an empty name.";
                continue;
            }

            LinkConfiguration *config = LinkConfiguration::createSettings(type, name);
            if (!config) {
                continue;
            }
            config->setAutoConnect(settings.value(root + QStringLiteral("/auto")).toBool());
            config->setHighLatency(settings.value(root + QStringLiteral("/high_latency")).toBool());
            config->loadSettings(settings, root);
            config->loadVideoSourceSettings(settings, root);
            (void) addConfiguration(config);
        }
    }
    emit connectedLinksChanged();
}

// ---- forwarding links

void LinkManager::_createDynamicForwardLink(const char *name, const QString &hostName)
{
    _removeStaleDynamicConfigurations(QString::fromUtf8(name));
    auto *udpConfig = new UDPConfiguration(QString::fromUtf8(name));
    udpConfig->setDynamic(true);
    udpConfig->_forwardingLink = true;
    udpConfig->addHost(hostName);
    (void) createConnectedLink(addConfiguration(udpConfig));
    qCDebug(LinkManagerLog) << "New dynamic MAVLink forwarding port added:" << name << " hostname:" << hostName;
}

void LinkManager::createMavlinkForwardingSupportLink()
{
    const QString hostName =
        SettingsManager::instance()->mavlinkSettings()->forwardMavlinkAPMSupportHostName()->rawValue().toString();
    _createDynamicForwardLink(kForwardingSupportLinkName, hostName);
    _mavlinkSupportForwardingEnabled = true;
    emit mavlinkSupportForwardingEnabledChanged();
}

SharedLinkInterfacePtr LinkManager::mavlinkForwardingLink()
{
    return _liveUdpLinkNamed(QString::fromUtf8(kForwardingLinkName));
}

SharedLinkInterfacePtr LinkManager::mavlinkForwardingSupportLink()
{
    return _liveUdpLinkNamed(QString::fromUtf8(kForwardingSupportLinkName));
}

SharedLinkInterfacePtr LinkManager::_liveUdpLinkNamed(const QString &name)
{
    QMutexLocker locker(&_linksMutex);
    for (const SharedLinkInterfacePtr &link : std::as_const(_links)) {
        const SharedLinkConfigurationPtr config = link->linkConfiguration();
        if (config && config->type() == LinkConfiguration::TypeUdp && config->name() == name) {
            return link;
        }
    }
    return {};
}

bool LinkManager::_hasLiveUdpLinkNamed(const QString &name)
{
    return static_cast<bool>(_liveUdpLinkNamed(name));
}

SharedLinkInterfacePtr LinkManager::_liveUdpLinkOnPort(quint16 port, const LinkConfiguration *except)
{
    if (port == 0) {
        return {};
    }
    QMutexLocker locker(&_linksMutex);
    for (const SharedLinkInterfacePtr &link : std::as_const(_links)) {
        const auto *udpLink = qobject_cast<const UDPLink *>(link.get());
        // An editing copy refers to the same live link as the configuration it copies.
        const bool excepted = except && (link->linkConfiguration().get() == except || except->link() == link);
        if (udpLink && !excepted && udpLink->listenPort() == port) {
            return link;
        }
    }
    return {};
}

quint16 LinkManager::_proposedUdpPort(quint16 from)
{
    QSet<quint16> used;
    for (const SharedLinkConfigurationPtr &config : std::as_const(_linkConfigurations)) {
        if (const auto *udpConfig = qobject_cast<const UDPConfiguration *>(config.get())) {
            used.insert(udpConfig->localPort());
        }
    }
    if (_autoConnectSettings && _autoConnectSettings->autoConnectUDP()->rawValue().toBool()) {
        used.insert(quint16(_autoConnectSettings->udpListenPort()->rawValue().toUInt()));
    }
    for (int port = qMax(1, int(from)); port < int(from) + kProposedUdpPortSpan && port <= 0xFFFF; port++) {
        if (!used.contains(quint16(port)) && UDPWorker::portAvailable(quint16(port))) {
            return quint16(port);
        }
    }
    return 0;
}

QString LinkManager::_udpLinkDisplayName(const LinkConfiguration *config)
{
    if (config && config->isDynamic() && config->name() == kAutoConnectUdpName) {
        return tr("the automatic UDP link");
    }
    return config ? tr("the link '%1'").arg(config->name()) : tr("another link");
}

QString LinkManager::udpPortProblem(const LinkConfiguration *config, int port)
{
    if (port <= 0 || port > 0xFFFF) {
        return QString();
    }
    if (const SharedLinkInterfacePtr holder = _liveUdpLinkOnPort(quint16(port), config)) {
        return tr("UDP port %1 is already used by %2.").arg(port).arg(_udpLinkDisplayName(holder->linkConfiguration().get()));
    }
    const SharedLinkInterfacePtr own = config ? config->link() : SharedLinkInterfacePtr();
    const auto *ownUdp = qobject_cast<const UDPLink *>(own.get());
    if (ownUdp && ownUdp->listenPort() == port) {
        return QString();
    }
    if (!UDPWorker::portAvailable(quint16(port))) {
        return tr("UDP port %1 is already in use by another program.").arg(port);
    }
    return QString();
}

void LinkManager::_reportTakenUdpPort(quint16 port, const LinkConfiguration *config)
{
    if (_takenUdpPortsReported.contains(port)) {
        qCDebug(LinkManagerLog) << "UDP port still in use by another program:" << port;
        return;
    }
    _takenUdpPortsReported.insert(port);
    qCWarning(LinkManagerLog) << "UDP port in use by another program:" << port << (config ? config->name() : QString());
    const bool automatic = config && config->isDynamic() && config->name() == kAutoConnectUdpName;
    const QString message = automatic
        ? tr("UDP port %1 is already in use by another program, so vehicles that send to it cannot connect. "
             "Close that program, or choose another UDP listening port under Settings › Comm Links. "
             "The port is tried again every second.").arg(port)
        : tr("UDP port %1 of the link '%2' is already in use by another program. "
             "The link connects once the port is free.").arg(port).arg(config ? config->name() : QString());
    AppMessages::showAppMessage(message, tr("UDP Port In Use"));
}

// ---- log replay

LogReplayLink *LinkManager::startLogReplay(const QString &logFile)
{
    auto *config = new LogReplayConfiguration(tr("Log Replay"));
    config->setFilename(logFile);
    config->setName(QFileInfo(logFile).fileName());

    const SharedLinkConfigurationPtr shared = addConfiguration(config);
    if (createConnectedLink(shared)) {
        return qobject_cast<LogReplayLink *>(shared->link().get());
    }
    return nullptr;
}

LogReplayLink *LinkManager::logReplayLink() const
{
    return _logReplayLink.data();
}

void LinkManager::_startedLogReplay(LogReplayLink *link)
{
    // Set before the worker reports anything: the controls must hear the log's length.
    _logReplayLink = link;
    emit logReplayLinkChanged();
    // The replay's controls live in the main window's footer, whichever page started it.
    if (FlyViewSettings *flyView = SettingsManager::instance()->flyViewSettings()) {
        flyView->showLogReplayStatusBar()->setRawValue(true);
    }
}

// ---- shutdown

void LinkManager::setShutdownVehicleModel(QAbstractItemModel *vehicles)
{
    _shutdownVehicleModel = vehicles;
}

void LinkManager::shutdown()
{
    qCDebug(LinkManagerLog) << "shutdown";
    suspendConnections(tr("Shutdown"));
    disconnectAll();

    // Vehicles go as their links' disconnections are delivered; the wait is bounded so a
    // link that never reports its end cannot keep the program from closing.
    const QDeadlineTimer deadline(kShutdownWaitMs);
    while (_shutdownVehicleModel && _shutdownVehicleModel->rowCount() > 0) {
        if (deadline.hasExpired()) {
            qCWarning(LinkManagerLog) << "shutdown: vehicles still present after" << kShutdownWaitMs << "ms";
            break;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    }
}

// ---- properties

bool LinkManager::isBluetoothAvailable() const
{
    return !BluetoothBackend::instance()->allAdapters().isEmpty();
}

QStringList LinkManager::linkTypeStrings() const
{
    static QStringList list;
    if (list.isEmpty()) {
        list << tr("Serial") << tr("UDP") << tr("TCP") << tr("Bluetooth") << tr("Log Replay");
        if (list.count() != LinkConfiguration::TypeLast) {
            qCWarning(LinkManagerLog) << Q_FUNC_INFO << "Internal error";
        }
    }
    return list;
}

QStringList LinkManager::serialBaudRates() const
{
    return SerialConfiguration::supportedBaudRates();
}

QStringList LinkManager::serialPortStrings()
{
    if (_serialPortDisplayNames.isEmpty()) {
        _updateSerialPorts();
    }
    return _serialPortDisplayNames;
}

QStringList LinkManager::serialPorts()
{
    if (_serialPortLocations.isEmpty()) {
        _updateSerialPorts();
    }
    return _serialPortLocations;
}

void LinkManager::updateSerialPorts()
{
    const QStringList locations = _serialPortLocations;
    const QStringList names = _serialPortDisplayNames;
    _updateSerialPorts();
    if (_serialPortLocations != locations) {
        emit commPortsChanged();
    }
    if (_serialPortDisplayNames != names) {
        emit commPortStringsChanged();
    }
}

void LinkManager::_updateSerialPorts()
{
    _serialPortLocations.clear();
    _serialPortDisplayNames.clear();
    const QList<ZVRSerialPortInfo> ports = ZVRSerialPortInfo::availablePorts();
    for (const ZVRSerialPortInfo &port : ports) {
        const QString location = port.systemLocation().trimmed();
        _serialPortLocations.append(location);
        _serialPortDisplayNames.append(SerialConfiguration::cleanPortDisplayName(location));
    }
}

// ---- USB serial auto-connect

#include "GPSManager.h"
#include "GPSRtk.h"

void LinkManager::_filterCompositePorts(QList<ZVRSerialPortInfo> &portList)
{
    // Serial numbers seen per (vendor, product) in this pass.
    QMap<QPair<quint16, quint16>, QStringList> seenSerialNumbers;

    for (auto it = portList.begin(); it != portList.end();) {
        const ZVRSerialPortInfo &portInfo = *it;
        const QString serialNumber = portInfo.serialNumber();
        if (!portInfo.hasVendorIdentifier() || !portInfo.hasProductIdentifier() || serialNumber.isEmpty() ||
            serialNumber == QLatin1String("0")) {
            ++it;
            continue;
        }

        const QPair<quint16, quint16> key(portInfo.vendorIdentifier(), portInfo.productIdentifier());
        QStringList &serialNumbers = seenSerialNumbers[key];
        if (serialNumbers.contains(serialNumber) && !portInfo.description().contains(QLatin1String("NMEA"))) {
            qCDebug(LinkManagerVerboseLog)
                << QStringLiteral("Removing secondary port on same device - port:%1 vid:%2 pid%3 sn:%4")
                       .arg(portInfo.portName())
                       .arg(portInfo.vendorIdentifier())
                       .arg(portInfo.productIdentifier())
                       .arg(serialNumber);
            it = portList.erase(it);
            continue;
        }

        serialNumbers.append(serialNumber);
        ++it;
    }
}

bool LinkManager::_allowAutoConnectToBoard(ZVRSerialPortInfo::BoardType_t boardType) const
{
    switch (boardType) {
    case ZVRSerialPortInfo::BoardTypePixhawk:
        return _autoConnectSettings->autoConnectPixhawk()->rawValue().toBool();
    case ZVRSerialPortInfo::BoardTypeSiKRadio:
        return _autoConnectSettings->autoConnectSiKRadio()->rawValue().toBool();
    case ZVRSerialPortInfo::BoardTypeOpenPilot:
        return _autoConnectSettings->autoConnectLibrePilot()->rawValue().toBool();
    case ZVRSerialPortInfo::BoardTypeRTKGPS:
        return _autoConnectSettings->autoConnectRTKGPS()->rawValue().toBool() &&
               !GPSManager::instance()->gpsRtk()->connected();
    default:
        qCWarning(LinkManagerLog) << "Internal error: Unknown board type" << boardType;
        return false;
    }
}

void LinkManager::_addSerialAutoConnectLink()
{
    if (!_autoConnectSettings) {
        return;
    }

    QList<ZVRSerialPortInfo> portList = ZVRSerialPortInfo::availablePorts();
    _filterCompositePorts(portList);

    QStringList currentPorts;
    for (const ZVRSerialPortInfo &portInfo : std::as_const(portList)) {
        qCDebug(LinkManagerVerboseLog) << "-----------------------------------------------------";
        qCDebug(LinkManagerVerboseLog) << "portName:          " << portInfo.portName();
        qCDebug(LinkManagerVerboseLog) << "systemLocation:    " << portInfo.systemLocation();
        qCDebug(LinkManagerVerboseLog) << "description:       " << portInfo.description();
        qCDebug(LinkManagerVerboseLog) << "manufacturer:      " << portInfo.manufacturer();
        qCDebug(LinkManagerVerboseLog) << "serialNumber:      " << portInfo.serialNumber();
        qCDebug(LinkManagerVerboseLog) << "vendorIdentifier:  " << portInfo.vendorIdentifier();
        qCDebug(LinkManagerVerboseLog) << "productIdentifier: " << portInfo.productIdentifier();

        const QString systemLocation = portInfo.systemLocation();
        const QString trimmedLocation = systemLocation.trimmed();
        currentPorts.append(systemLocation);

        // The port chosen as the NMEA source is never connected as a board.
        if (trimmedLocation == _autoConnectSettings->autoConnectNmeaPort()->cookedValueString()) {
            const uint32_t nmeaBaud = _autoConnectSettings->autoConnectNmeaBaud()->cookedValue().toUInt();
            if (trimmedLocation == _nmeaDeviceName) {
                if (_nmeaSerialPort && nmeaBaud != _nmeaBaud) {
                    _nmeaBaud = nmeaBaud;
                    (void) _nmeaSerialPort->setBaudRate(static_cast<qint32>(_nmeaBaud));
                    qCDebug(LinkManagerLog) << "Configuring nmea baudrate" << _nmeaBaud;
                }
            } else {
                _nmeaDeviceName = trimmedLocation;
                qCDebug(LinkManagerLog) << "Configuring nmea port" << _nmeaDeviceName;
                QSerialPort *const newPort = new QSerialPort(portInfo, this);
                _nmeaBaud = nmeaBaud;
                (void) newPort->setBaudRate(static_cast<qint32>(_nmeaBaud));
                qCDebug(LinkManagerLog) << "Configuring nmea baudrate" << _nmeaBaud;
                emit nmeaSourceDeviceChanged(newPort);
                delete _nmeaSerialPort;
                _nmeaSerialPort = newPort;
            }
            continue;
        }

        ZVRSerialPortInfo::BoardType_t boardType;
        QString boardName;
        if (!portInfo.getBoardInfo(boardType, boardName)) {
            continue;
        }
        if (!_allowAutoConnectToBoard(boardType)) {
            continue;
        }
        if (portInfo.isBootloader()) {
            qCDebug(LinkManagerLog) << "Waiting for bootloader to finish" << systemLocation;
            continue;
        }
        if (_userDisconnectedPorts.contains(systemLocation)) {
            qCDebug(LinkManagerVerboseLog) << "Skipping user-disconnected autoconnect" << systemLocation;
            continue;
        }

        bool linkExists = false;
        {
            const QMutexLocker locker(&_linksMutex);
            for (const SharedLinkInterfacePtr &link : std::as_const(_links)) {
                const auto *serialConfig = qobject_cast<const SerialConfiguration *>(link->linkConfiguration().get());
                if (serialConfig && serialConfig->portName() == trimmedLocation) {
                    linkExists = true;
                    break;
                }
            }
        }
        if (linkExists || systemLocation == _autoConnectRTKPort) {
            qCDebug(LinkManagerVerboseLog) << "Skipping existing autoconnect" << systemLocation;
            continue;
        }

        // A board is connected on the second pass that sees it, once it has settled.
        const auto waitEntry = _autoConnectWaitList.find(systemLocation);
        if (waitEntry == _autoConnectWaitList.end()) {
            qCDebug(LinkManagerLog) << "Waiting for next autoconnect pass" << systemLocation << boardName;
            _autoConnectWaitList.insert(systemLocation, 1);
            continue;
        }
        if (waitEntry.value()++ < 1) {
            continue;
        }
        _autoConnectWaitList.erase(waitEntry);

        if (boardType == ZVRSerialPortInfo::BoardTypeRTKGPS) {
            qCDebug(LinkManagerLog) << "RTK GPS auto-connected" << portInfo.portName().trimmed();
            _autoConnectRTKPort = systemLocation;
            GPSManager::instance()->gpsRtk()->connectGPS(systemLocation, boardName);
            continue;
        }

        auto *serialConfig = new SerialConfiguration(
            tr("%1 on %2 (AutoConnect)").arg(boardName, portInfo.portName().trimmed()));
        if (boardType == ZVRSerialPortInfo::BoardTypePixhawk) {
            serialConfig->setUsbDirect(true);
        }
        qCDebug(LinkManagerLog) << "New auto-connect port added: " << serialConfig->name() << systemLocation;
        serialConfig->setBaud((boardType == ZVRSerialPortInfo::BoardTypeSiKRadio) ? 57600 : 115200);
        serialConfig->setDynamic(true);
        serialConfig->setPortName(systemLocation);
        serialConfig->setAutoConnect(true);

        // Never registered: the link is the configuration's only owner from here on.
        SharedLinkConfigurationPtr sharedConfig(serialConfig);
        (void) createConnectedLink(sharedConfig);
    }

    if (!_autoConnectRTKPort.isEmpty() && !currentPorts.contains(_autoConnectRTKPort)) {
        qCDebug(LinkManagerLog) << "RTK GPS disconnected" << _autoConnectRTKPort;
        GPSManager::instance()->gpsRtk()->disconnectGPS();
        _autoConnectRTKPort.clear();
    }

    for (auto it = _userDisconnectedPorts.begin(); it != _userDisconnectedPorts.end();) {
        if (currentPorts.contains(*it)) {
            ++it;
        } else {
            it = _userDisconnectedPorts.erase(it);
        }
    }
}

#include "moc_LinkManager.cpp"
