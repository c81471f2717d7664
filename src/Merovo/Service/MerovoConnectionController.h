#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include <chrono>

#include "MerovoAdditionalVideoStreams.h"
#include "MerovoControlSession.h"
#include "MerovoMavlinkLink.h"
#include "MerovoVideoProvider.h"

struct MerovoApiResult;
class MerovoService;

// The deadlines of one terminal connection; tests pass short ones.
struct MerovoConnectionTimings
{
    std::chrono::milliseconds spectatorClaim{2000};
    int videoStepMs = 10000;
    int videoReadyMs = 60000;
    int tunnelStepMs = 10000;
    int controlStepMs = 5000;
};

// Connects the operator to one remote terminal at a time: claims the spectator role, moves
// the service through its connection states, starts what the settings ask and tears it
// all down again. Main thread only.
class MerovoConnectionController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString activeTowerId READ activeTowerId NOTIFY activeTowerIdChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY activeTowerIdChanged)
    Q_PROPERTY(QString warningMessage READ warningMessage NOTIFY warningMessageChanged)
    Q_PROPERTY(bool actionsBlocked READ actionsBlocked NOTIFY actionsBlockedChanged)
    Q_PROPERTY(MerovoVideoProvider *videoProvider READ videoProvider NOTIFY activeTowerIdChanged)
    Q_PROPERTY(MerovoAdditionalVideoStreams *additionalVideoStreams READ additionalVideoStreams NOTIFY activeTowerIdChanged)
    Q_PROPERTY(MerovoMavlinkLink *mavlinkLink READ mavlinkLink NOTIFY activeTowerIdChanged)
    Q_PROPERTY(MerovoControlSession *controlSession READ controlSession NOTIFY activeTowerIdChanged)
    Q_PROPERTY(QString selectedStreamId READ selectedStreamId WRITE setSelectedStreamId NOTIFY selectedStreamIdChanged)
    Q_PROPERTY(bool whepTransportAvailable READ whepTransportAvailable CONSTANT)

public:
    explicit MerovoConnectionController(MerovoService *service, QObject *parent = nullptr,
                                        MerovoConnectionTimings timings = {});

    QString activeTowerId() const { return _activeTowerId; }
    bool connected() const { return !_activeTowerId.isEmpty(); }
    QString warningMessage() const { return _warningMessage; }
    bool actionsBlocked() const { return _actionsBlocked; }
    MerovoVideoProvider *videoProvider() const { return _videoProvider; }
    MerovoAdditionalVideoStreams *additionalVideoStreams() const { return _additionalVideoStreams; }
    MerovoMavlinkLink *mavlinkLink() const { return _mavlinkLink; }
    MerovoControlSession *controlSession() const { return _controlSession; }
    // The video settings offer WebRTC and this build can play it (GStreamer has a WHEP
    // client); otherwise the terminal's video is taken over RTSP whatever the setting says.
    static bool whepTransportAvailable();
    QString selectedStreamId() const { return _selectedStreamId; }
    void setSelectedStreamId(const QString &streamId);

    Q_INVOKABLE void connectToTerminal(const QString &towerId);
    Q_INVOKABLE void disconnectFromTerminal();
    // Drops the active terminal; explicit also tells the terminal (sign-out).
    void teardownConnection(bool explicitDisconnect);
    void updateVideoOverride();

signals:
    void activeTowerIdChanged();
    void warningMessageChanged();
    void actionsBlockedChanged();
    void selectedStreamIdChanged();

private:
    void _setWarning(const QString &text);
    void _setActionsBlocked(bool blocked);
    void _handleClaimResult(const MerovoApiResult &result);
    void _handleClaimTimeout();
    void _runAutoStartSteps();
    void _startTunnelIfWanted();
    void _applyVideoTransport();
    void _handleStreamUrlChanged();
    void _handleVideoStateChanged();
    void _handleMediaStreams(const MerovoApiResult &result);
    void _handleStreamingChanged();
    void _handleStreamsDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    int _selectedStreamRow() const;
    void _refreshActiveTerminalAvailability();
    void _refreshStreams(int topRow, int bottomRow);
    void _handlePermissionsChanged();
    void _pushPermissions();
    void _resetConnectionState();

    QPointer<MerovoService> _service;
    // The per-terminal objects: children, alive from the connection until the reset.
    MerovoVideoProvider *_videoProvider = nullptr;
    MerovoAdditionalVideoStreams *_additionalVideoStreams = nullptr;
    MerovoMavlinkLink *_mavlinkLink = nullptr;
    MerovoControlSession *_controlSession = nullptr;
    MerovoConnectionTimings _timings;
    QString _activeTowerId;
    QString _warningMessage;
    QString _selectedStreamId;
    QUrl _overrideUrl;
    QString _overrideDescription;
    QTimer _spectatorClaimTimer;
    QMetaObject::Connection _spectatorClaimConnection;
    QMetaObject::Connection _mediaStreamsConnection;
    QMetaObject::Connection _streamingConnection;
    bool _videoSeenStreaming = false;
    bool _actionsBlocked = false;
    bool _spectatorClaimPending = false;
    bool _autoStartDone = false;
    bool _waitForVideoBeforeMavlink = false;
    bool _mavlinkAutoConnect = false;
};
