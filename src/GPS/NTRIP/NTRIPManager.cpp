#include "NTRIPManager.h"

#include "LinkInterface.h"
#include "MultiVehicleManager.h"
#include "NTRIPSettings.h"
#include "QmlObjectListModel.h"
#include "RTCMUdpInput.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtNetwork/QHostAddress>
#include <QtQml/QQmlEngine>

ZVR_LOGGING_CATEGORY(NTRIPManagerLog, "GPS.NTRIPManager")

namespace {

QMutex s_ntripManagerMutex;
QPointer<NTRIPManager> s_ntripManager;

struct Transition
{
    NTRIPManager::ConnectionStatus from;
    int event;
    NTRIPManager::ConnectionStatus to;
};


// Where the corrections go: every connected vehicle, on its primary link. Holds nothing, so
// the one instance outlives every user.
class EveryVehicle : public MAVLinkMessageSender
{
public:
    bool sendMessage(const MAVLinkMessageEncoder &encode) override;
};
EveryVehicle s_everyVehicle;

bool EveryVehicle::sendMessage(const MAVLinkMessageEncoder &encode)
{
    bool sent = false;
    QmlObjectListModel *vehicles = MultiVehicleManager::instance()->vehicles();
    for (int i = 0; i < vehicles->count(); ++i) {
        auto *vehicle = qobject_cast<Vehicle *>(vehicles->get(i));
        if (!vehicle || !vehicle->vehicleLinkManager()) {
            continue;
        }
        const std::shared_ptr<LinkInterface> link = vehicle->vehicleLinkManager()->primaryLink();
        // A link without a MAVLink channel has no framing state to encode with.
        if (!link || !link->mavlinkChannelIsSet()) {
            continue;
        }
        sent = vehicle->sendMessageOnLink(link.get(), encode) || sent;
    }
    return sent;
}

} // namespace

NTRIPManager *NTRIPManager::instance()
{
    QMutexLocker lock(&s_ntripManagerMutex);
    if (!s_ntripManager) {
        auto *manager = new NTRIPManager();
        s_ntripManager = manager;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            QObject::connect(app, &QObject::destroyed, manager, [manager] { delete manager; });
        }
    }
    return s_ntripManager;
}

void NTRIPManager::registerQmlTypes()
{
    qmlRegisterTypesAndRevisions<NTRIPManager, NTRIPConnectionStats, NTRIPSourceTableController>("ZVR", 1);
    qmlRegisterUncreatableType<RTCMMavlink>("ZVR", 1, 0, "RTCMMavlink", QString());
}

NTRIPManager::NTRIPManager(QObject *parent)
    : QObject(parent)
    , _ggaProvider(this)
    , _connectionStats(this)
    , _udpForwarder(this)
    , _sourceTableController(this)
    , _debounceTimer(this)
    , _reconnectTimer(this)
{
    qCDebug(NTRIPManagerLog) << "NTRIPManager created";
    qRegisterMetaType<NTRIPErrors::NTRIPError>();
    _debounceTimer.setSingleShot(true);
    _debounceTimer.setInterval(_timings.debounce);
    connect(&_debounceTimer, &QTimer::timeout, this, &NTRIPManager::_onSettingChanged);
    connect(&_ggaProvider, &NTRIPGgaProvider::sourceChanged, this, &NTRIPManager::ggaSourceChanged);
    connect(&_sourceTableController, &NTRIPSourceTableController::mountpointSelected, this,
            [this](const QString &mountpoint) {
                if (_settings && _settings->ntripMountpoint()) {
                    _settings->ntripMountpoint()->setRawValue(mountpoint);
                }
            });
    connect(&_sourceTableController, &NTRIPSourceTableController::certificatePinned, this,
            &NTRIPManager::_pinCertificate);
    connect(&_sourceTableController, &NTRIPSourceTableController::plaintextCredentialsWarning, this,
            &NTRIPManager::_onPlaintextCredentialsWarning);
    _reconnectTimer.setSingleShot(true);
    connect(&_reconnectTimer, &QTimer::timeout, this, [this] { _dispatch(Event::RetryTimeout); });
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { _dispatch(Event::Stop); });
    }
}

NTRIPManager::~NTRIPManager()
{
    qCDebug(NTRIPManagerLog) << "NTRIPManager destroyed";
    _dispatch(Event::Stop);
}

void NTRIPManager::setTimings(const Timings &timings)
{
    _timings = timings;
    _debounceTimer.setInterval(_timings.debounce);
}

void NTRIPManager::init()
{
    qCDebug(NTRIPManagerLog) << "init";
    if (_initialised) {
        qCWarning(NTRIPManagerLog) << "NTRIPManager::init() called more than once";
        return;
    }
    _initialised = true;

    _settings = SettingsManager::instance()->ntripSettings();
    if (_settings) {
        for (Fact *fact : {static_cast<Fact *>(_settings->ntripServerConnectEnabled()),
                           static_cast<Fact *>(_settings->ntripServerHostAddress()),
                           static_cast<Fact *>(_settings->ntripServerPort()),
                           static_cast<Fact *>(_settings->ntripUsername()),
                           static_cast<Fact *>(_settings->ntripPassword()),
                           static_cast<Fact *>(_settings->ntripMountpoint()),
                           static_cast<Fact *>(_settings->ntripWhitelist()),
                           static_cast<Fact *>(_settings->ntripUseTls()),
                           static_cast<Fact *>(_settings->ntripAllowSelfSignedCerts()),
                           static_cast<Fact *>(_settings->ntripUdpForwardEnabled()),
                           static_cast<Fact *>(_settings->ntripUdpTargetAddress()),
                           static_cast<Fact *>(_settings->ntripUdpTargetPort())}) {
            if (fact) {
                connect(fact, &Fact::rawValueChanged, this, [this] { _debounceTimer.start(); });
            }
        }
        // Trust in a self-signed certificate ends when the user withdraws the option.
        connect(_settings->ntripAllowSelfSignedCerts(), &Fact::rawValueChanged, this, [this](const QVariant &value) {
            if (!value.toBool()) {
                _settings->ntripPinnedCertificates()->setRawValue(QString());
            }
        });
    } else {
        qCCritical(NTRIPManagerLog) << "init: NTRIPSettings unavailable — SettingsManager not ready?";
    }

    _ggaProvider.init(_settings);

    if (!_rtcmMavlink) {
        QObject *parent = QCoreApplication::instance() ? static_cast<QObject *>(QCoreApplication::instance())
                                                       : static_cast<QObject *>(this);
        _rtcmMavlink = new RTCMMavlink(parent);
        _rtcmMavlink->setObjectName(QStringLiteral("RTCMMavlink"));
        _rtcmMavlink->setSender(&s_everyVehicle);
    }

    if (_settings && _settings->rtcmUdpInputPort()) {
        _rtcmUdpInput = new RTCMUdpInput(static_cast<quint16>(_settings->rtcmUdpInputPort()->rawValue().toUInt()), this);
        connect(_rtcmUdpInput, &RTCMUdpInput::rtcmDataReceived, _rtcmMavlink.data(), &RTCMMavlink::RTCMDataUpdate);
        for (Fact *fact : {static_cast<Fact *>(_settings->rtcmUdpInputEnabled()),
                           static_cast<Fact *>(_settings->rtcmUdpInputPort()),
                           static_cast<Fact *>(_settings->rtcmUdpValidate()),
                           static_cast<Fact *>(_settings->rtcmUdpInputSender())}) {
            connect(fact, &Fact::rawValueChanged, this, &NTRIPManager::_applyRtcmUdpInputSettings);
        }
        _applyRtcmUdpInputSettings();
    }

    if (_settings) {
        _onSettingChanged();
    }
}

std::chrono::milliseconds NTRIPManager::reconnectDelay(int attempt) const
{
    const auto delay = _timings.reconnectBase * (1 << qMin(attempt, 5));
    return qMin(delay, _timings.reconnectCap);
}

bool NTRIPManager::_connectEnabled() const
{
    return _settings && _settings->ntripServerConnectEnabled()
        && _settings->ntripServerConnectEnabled()->rawValue().toBool();
}

void NTRIPManager::_onSettingChanged()
{
    if (!_settings) {
        return;
    }
    if (!_connectEnabled()) {
        _dispatch(Event::Stop);
        return;
    }
    if (_status != Connecting && _status != Connected) {
        _dispatch(Event::Start);
        return;
    }
    const NTRIPTransportConfig config = NTRIPTransportConfig::fromSettings(_settings);
    if (config.transportDiffers(_activeConfig)) {
        qCDebug(NTRIPManagerLog) << "NTRIP transport-affecting setting changed, reconnecting";
        _dispatch(Event::ConfigChanged);
        return;
    }
    if (config.udpForwardEnabled != _activeConfig.udpForwardEnabled
        || config.udpTargetAddress != _activeConfig.udpTargetAddress
        || config.udpTargetPort != _activeConfig.udpTargetPort) {
        qCDebug(NTRIPManagerLog) << "NTRIP UDP forward settings changed, reconfiguring in place";
        _applyUdpForwarderConfig(config);
    }
    if (config.whitelist != _activeConfig.whitelist && _transport) {
        qCDebug(NTRIPManagerLog) << "NTRIP RTCM whitelist changed, applying to live parser";
        _transport->setWhitelist(NTRIPTransportConfig::parseWhitelist(config.whitelist));
    }
    _activeConfig = config;
}

bool NTRIPManager::_dispatch(Event event, const QString &message)
{
    static const Transition table[] = {
        {Disconnected, int(Event::Start), Connecting},
        {Connecting, int(Event::TransportConnected), Connected},
        {Connecting, int(Event::DataReceived), Connected},
        {Connecting, int(Event::RetryableError), Reconnecting},
        {Connecting, int(Event::FatalError), Error},
        {Connecting, int(Event::ConfigInvalid), Error},
        {Connecting, int(Event::Stop), Disconnected},
        {Connected, int(Event::RetryableError), Reconnecting},
        {Connected, int(Event::FatalError), Error},
        {Connected, int(Event::Stop), Disconnected},
        {Connected, int(Event::ConfigChanged), Connecting},
        {Connecting, int(Event::ConfigChanged), Connecting},
        {Reconnecting, int(Event::RetryTimeout), Connecting},
        {Reconnecting, int(Event::RetriesExhausted), Error},
        {Reconnecting, int(Event::Stop), Disconnected},
        {Reconnecting, int(Event::Start), Connecting},
        {Error, int(Event::Start), Connecting},
        {Error, int(Event::Stop), Disconnected},
    };
    for (const Transition &t : table) {
        if (t.from == _status && t.event == int(event)) {
            _enterState(t.to, message);
            return true;
        }
    }
    qCDebug(NTRIPManagerLog) << "NTRIP event" << int(event) << "ignored in state" << int(_status);
    return false;
}

void NTRIPManager::_enterState(ConnectionStatus state, const QString &message)
{
    QString text = message;
    if (text.isEmpty()) {
        switch (state) {
        case Disconnected: text = tr("Disconnected"); break;
        case Connecting: text = tr("Connecting..."); break;
        case Connected: text = tr("Connected"); break;
        case Reconnecting: text = tr("Reconnecting..."); break;
        case Error: break;
        }
    }
    const ConnectionStatus old = _status;
    _status = state;
    const bool messageChanged = text != _statusMessage;
    _statusMessage = text;
    if (old != state) {
        qCDebug(NTRIPManagerLog) << "NTRIP state" << int(old) << "→" << int(state) << text;
        emit connectionStatusChanged();
    }
    if (messageChanged) {
        emit statusMessageChanged();
    }

    switch (state) {
    case Disconnected:
    case Error:
        _reconnectTimer.stop();
        _teardown();
        _udpForwarder.stop();
        _setSecurityWarning(QString());
        _activeConfig = NTRIPTransportConfig();
        _reconnectAttempts = 0;
        break;
    case Connecting:
        _startTransport();
        break;
    case Connected:
        _reconnectAttempts = 0;
        _casterStatus = CasterConnected;
        emit casterStatusChanged(_casterStatus);
        _ggaProvider.start(_transport);
        _connectionStats.start();
        break;
    case Reconnecting: {
        _teardown();
        const int attempt = _reconnectAttempts++;
        if (attempt >= kMaxReconnectAttempts - 1) {
            _dispatch(Event::RetriesExhausted, tr("Gave up after %1 reconnect attempts").arg(kMaxReconnectAttempts));
            return;
        }
        _reconnectTimer.setInterval(reconnectDelay(attempt));
        _reconnectTimer.start();
        break;
    }
    }
}

void NTRIPManager::_teardown()
{
    _stopTransport();
    _ggaProvider.stop();
    _connectionStats.stop();
}

void NTRIPManager::_stopTransport()
{
    if (!_transport) {
        return;
    }
    _transport->disconnect(this);
    _transport->stop();
    _transport->deleteLater();
    _transport = nullptr;
}

void NTRIPManager::_startTransport()
{
    _reconnectTimer.stop();
    _setSecurityWarning(QString());
    _stopTransport();
    if (!_settings) {
        _dispatch(Event::ConfigInvalid, tr("Settings unavailable"));
        return;
    }
    const NTRIPTransportConfig config = NTRIPTransportConfig::fromSettings(_settings);
    _applyUdpForwarderConfig(config);
    const QString invalid = config.validationError();
    if (!invalid.isEmpty()) {
        qCWarning(NTRIPManagerLog) << "NTRIP config invalid:" << invalid << "host=" << config.host
                                   << " port=" << config.port;
        _dispatch(Event::ConfigInvalid, invalid);
        return;
    }
    qCDebug(NTRIPManagerLog).nospace() << "startTransport: host=" << config.host << " port=" << config.port
                                       << " mount=" << config.mountpoint;
    const QString connecting = tr("Connecting to %1:%2...").arg(config.host).arg(config.port);
    if (connecting != _statusMessage) {
        _statusMessage = connecting;
        emit statusMessageChanged();
    }
    _connectionStats.reset();
    _activeConfig = config;

    auto *transport = new NTRIPHttpTransport(config, this, _timings.transport);
    _transport = transport;
    connect(transport, &NTRIPTransport::error, this, &NTRIPManager::_onTransportError, Qt::QueuedConnection);
    connect(transport, &NTRIPTransport::connected, this, [this] { _dispatch(Event::TransportConnected); });
    connect(transport, &NTRIPTransport::RTCMDataUpdate, this, &NTRIPManager::_rtcmDataReceived);
    connect(transport, &NTRIPTransport::plaintextCredentialsWarning, this,
            &NTRIPManager::_onPlaintextCredentialsWarning);
    connect(transport, &NTRIPTransport::certificatePinned, this,
            [this, host = config.host, port = config.port](const QString &fingerprint) {
                _pinCertificate(host, port, fingerprint);
            });
    transport->start();
    qCDebug(NTRIPManagerLog) << "NTRIP transport started";
}

void NTRIPManager::_pinCertificate(const QString &host, int port, const QString &fingerprint)
{
    if (!_settings) {
        return;
    }
    qCDebug(NTRIPManagerLog) << "Pinning self-signed certificate of" << host << port << fingerprint;
    Fact *pins = _settings->ntripPinnedCertificates();
    pins->setRawValue(NTRIPTransportConfig::withPin(pins->rawValue().toString(), host, port, fingerprint));
    _activeConfig.pinnedCertificates = pins->rawValue().toString();
}

void NTRIPManager::_onTransportError(NTRIPErrors::NTRIPError code, const QString &detail)
{
    qCWarning(NTRIPManagerLog) << "NTRIP error:" << code << detail;
    const CasterStatus caster = code == NTRIPErrors::NTRIPError::NoLocation ? CasterNoLocation : CasterError;
    if (caster != _casterStatus) {
        _casterStatus = caster;
        emit casterStatusChanged(_casterStatus);
    }
    if (_connectEnabled() && code != NTRIPErrors::NTRIPError::AuthFailed
        && code != NTRIPErrors::NTRIPError::InvalidConfig) {
        const auto delay = reconnectDelay(_reconnectAttempts);
        qCDebug(NTRIPManagerLog) << "NTRIP reconnecting in" << delay.count() << "ms (attempt"
                                 << _reconnectAttempts + 1 << ")";
        _dispatch(Event::RetryableError,
                  tr("Reconnecting in %1s: %2").arg(QString::number(delay.count() / 1000), detail));
    } else {
        _dispatch(Event::FatalError, detail);
    }
}

void NTRIPManager::_rtcmDataReceived(const QByteArray &message, int messageId)
{
    _connectionStats.recordMessage(static_cast<int>(message.size()), messageId);
    qCDebug(NTRIPManagerLog) << "NTRIP forwarding RTCM:" << message.size() << "bytes";
    if (_rtcmMavlink) {
        _rtcmMavlink->RTCMDataUpdate(message);
        if (_status != Connected) {
            _dispatch(Event::DataReceived);
        }
    } else {
        qCWarning(NTRIPManagerLog) << "RTCMMavlink not ready; dropping" << message.size() << "bytes";
    }
    _udpForwarder.forward(message);
}

void NTRIPManager::_onPlaintextCredentialsWarning()
{
    qCWarning(NTRIPManagerLog) << "Credentials sent without TLS — enable TLS in NTRIP settings";
    _setSecurityWarning(tr("Credentials are being sent without TLS encryption."));
}

void NTRIPManager::_setSecurityWarning(const QString &warning)
{
    if (warning != _securityWarning) {
        _securityWarning = warning;
        emit securityWarningChanged();
    }
}

void NTRIPManager::_applyUdpForwarderConfig(const NTRIPTransportConfig &config)
{
    if (!config.udpForwardEnabled) {
        _udpForwarder.stop();
        return;
    }
    if (!_udpForwarder.configure(config.udpTargetAddress, config.udpTargetPort)) {
        qCWarning(NTRIPManagerLog) << "UDP forward config invalid:" << config.udpTargetAddress << config.udpTargetPort;
    }
}

void NTRIPManager::_applyRtcmUdpInputSettings()
{
    if (!_rtcmUdpInput || !_settings) {
        return;
    }
    _rtcmUdpInput->setPort(static_cast<quint16>(_settings->rtcmUdpInputPort()->rawValue().toUInt()));
    _rtcmUdpInput->setValidate(_settings->rtcmUdpValidate()->rawValue().toBool());
    const QString senderText = _settings->rtcmUdpInputSender()->rawValue().toString().trimmed();
    const QHostAddress sender(senderText);
    if (!senderText.isEmpty() && sender.isNull()) {
        qCWarning(NTRIPManagerLog) << "UDP RTCM allowed sender is not an IP address; accepting loopback only:"
                                   << senderText;
    }
    _rtcmUdpInput->setAllowedSender(sender);
    if (_settings->rtcmUdpInputEnabled()->rawValue().toBool()) {
        _rtcmUdpInput->start();
    } else {
        _rtcmUdpInput->stop();
    }
}

void NTRIPManager::fetchMountpoints()
{
    if (!_settings) {
        return;
    }
    Vehicle *vehicle = MultiVehicleManager::instance()->activeVehicle();
    const QGeoCoordinate position = vehicle ? vehicle->coordinate() : QGeoCoordinate();
    _sourceTableController.fetch(NTRIPTransportConfig::fromSettings(_settings), position);
}

void NTRIPManager::selectMountpoint(const QString &mountpoint)
{
    emit _sourceTableController.mountpointSelected(mountpoint);
}

#include "moc_NTRIPManager.cpp"
