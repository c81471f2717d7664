#pragma once

#include "NTRIPConnectionStats.h"
#include "NTRIPGgaProvider.h"
#include "NTRIPHttpTransport.h"
#include "NTRIPSourceTableController.h"
#include "NTRIPTransportConfig.h"
#include "RTCMMavlink.h"
#include "UdpForwarder.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>

class NTRIPSettings;
class RTCMUdpInput;

// The NTRIP client: keeps one caster connection while the setting asks for it, reconnects
// with back-off, and hands every correction to the vehicles (and over UDP when asked). It
// also owns the one RTCM forwarder that every source of corrections shares.
class NTRIPManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("RTCMUdpInput.h")
    Q_PROPERTY(ConnectionStatus connectionStatus READ connectionStatus NOTIFY connectionStatusChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(QString securityWarning READ securityWarning NOTIFY securityWarningChanged)
    Q_PROPERTY(CasterStatus casterStatus READ casterStatus NOTIFY casterStatusChanged)
    Q_PROPERTY(QString ggaSource READ ggaSource NOTIFY ggaSourceChanged)
    Q_PROPERTY(NTRIPSourceTableController *sourceTableController READ sourceTableController CONSTANT)
    Q_PROPERTY(NTRIPConnectionStats *connectionStats READ connectionStats CONSTANT)
    Q_PROPERTY(RTCMMavlink *rtcmMavlink READ rtcmMavlink CONSTANT)

public:
    enum ConnectionStatus { Disconnected, Connecting, Connected, Reconnecting, Error };
    Q_ENUM(ConnectionStatus)
    enum CasterStatus { CasterConnected, CasterNoLocation, CasterError };
    Q_ENUM(CasterStatus)

    struct Timings
    {
        std::chrono::milliseconds debounce{250};
        std::chrono::milliseconds reconnectBase{1000};
        std::chrono::milliseconds reconnectCap{30000};
        NTRIPTransportTimings transport;
    };
    static constexpr int kMaxReconnectAttempts = 100;

    static NTRIPManager *instance();
    // The QML types the NTRIP pages name.
    static void registerQmlTypes();

    ~NTRIPManager() override;

    // Starts the NTRIP client manager; called once at start-up.
    void init();
    void setTimings(const Timings &timings);
    // A settings change still waiting out the debounce; tests wait for it to be applied.
    bool settingChangePending() const { return _debounceTimer.isActive(); }

    Q_INVOKABLE void fetchMountpoints();
    Q_INVOKABLE void selectMountpoint(const QString &mountpoint);

    ConnectionStatus connectionStatus() const { return _status; }
    QString statusMessage() const { return _statusMessage; }
    QString securityWarning() const { return _securityWarning; }
    CasterStatus casterStatus() const { return _casterStatus; }
    QString ggaSource() const { return _ggaProvider.currentSource(); }
    NTRIPSourceTableController *sourceTableController() { return &_sourceTableController; }
    NTRIPConnectionStats *connectionStats() { return &_connectionStats; }
    RTCMMavlink *rtcmMavlink() const { return _rtcmMavlink; }
    RTCMUdpInput *rtcmUdpInput() const { return _rtcmUdpInput; }
    NTRIPGgaProvider *ggaProvider() { return &_ggaProvider; }
    // The delay before reconnect attempt number attempt + 1.
    std::chrono::milliseconds reconnectDelay(int attempt) const;
    int reconnectInterval() const { return _reconnectTimer.interval(); }

signals:
    void connectionStatusChanged();
    void statusMessageChanged();
    void securityWarningChanged();
    void casterStatusChanged(CasterStatus status);
    void ggaSourceChanged();

private:
    enum class Event {
        Start,
        Stop,
        ConfigInvalid,
        TransportConnected,
        DataReceived,
        RetryableError,
        FatalError,
        RetryTimeout,
        RetriesExhausted,
        ConfigChanged,
    };

    explicit NTRIPManager(QObject *parent = nullptr);

    bool _dispatch(Event event, const QString &message = {});
    void _enterState(ConnectionStatus state, const QString &message);
    void _startTransport();
    void _stopTransport();
    void _teardown();
    void _onSettingChanged();
    void _applyUdpForwarderConfig(const NTRIPTransportConfig &config);
    void _applyRtcmUdpInputSettings();
    bool _connectEnabled() const;
    void _onTransportError(NTRIPErrors::NTRIPError code, const QString &detail);
    void _rtcmDataReceived(const QByteArray &message, int messageId);
    void _onPlaintextCredentialsWarning();
    void _setSecurityWarning(const QString &warning);
    void _pinCertificate(const QString &host, int port, const QString &fingerprint);

    NTRIPGgaProvider _ggaProvider;
    NTRIPConnectionStats _connectionStats;
    UdpForwarder _udpForwarder;
    ConnectionStatus _status = Disconnected;
    QString _statusMessage;
    QString _securityWarning;
    CasterStatus _casterStatus = CasterError;
    QPointer<NTRIPTransport> _transport;
    QPointer<RTCMMavlink> _rtcmMavlink;
    RTCMUdpInput *_rtcmUdpInput = nullptr;
    NTRIPTransportConfig _activeConfig;
    NTRIPSettings *_settings = nullptr;
    NTRIPSourceTableController _sourceTableController;
    QTimer _debounceTimer;
    QTimer _reconnectTimer;
    int _reconnectAttempts = 0;
    bool _initialised = false;
    Timings _timings;
};
