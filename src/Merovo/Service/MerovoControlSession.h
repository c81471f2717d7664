#pragma once

#include "MerovoApiResult.h"
#include "MerovoSocketClient.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

class MerovoApiClient;
class MerovoChannelMap;
class MerovoCrsfTx;

// Remote piloting of one terminal while the operator is connected to it: takes the pilot
// role over REST, starts the terminal's radio over the event socket, streams the channels
// while piloting, and on release stops the radio, gives the role back and checks that the
// server no longer lists the operator as pilot. Reacts to losing the socket, the terminal,
// the controller or the role, and resumes after an outage when the role is still held.
// Created and deleted by the terminal connection; main thread only.
class MerovoControlSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool piloting READ piloting NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(BlockReason blockReason READ blockReason NOTIFY blockReasonChanged)
    Q_PROPERTY(QString blockedReason READ blockedReason NOTIFY blockReasonChanged)
    Q_PROPERTY(bool canTakeControl READ canTakeControl NOTIFY blockReasonChanged)

public:
    enum State {
        Spectator = 0,
        RequestingControl = 1,
        AwaitingTakeoverConfirmation = 2,
        StartingRadio = 3,
        Piloting = 4,
        StoppingRadio = 5,
        ReleasingControl = 6,
        AwaitingReleaseVerification = 7,
        Error = 8,
    };
    Q_ENUM(State)
    enum BlockReason {
        None = 0,
        SessionUnavailable = 1,
        SessionIncomplete = 2,
        TerminalOffline = 3,
        NoDroneControlPermission = 4,
        NoTxPermission = 5,
        NoJoystick = 6,
        NoMappedChannel = 7,
    };
    Q_ENUM(BlockReason)
    enum class AckAction : quint8 { None = 0, InitRadio = 1, StopRadio = 2 };

    MerovoControlSession(MerovoApiClient *apiClient, MerovoSocketClient *socketClient, MerovoChannelMap *channelMap,
                         const MerovoIdentifier<MerovoMongoIdTag> &towerMongoId,
                         const MerovoIdentifier<MerovoTowerIdTag> &towerId, const QString &userId, bool terminalOnline,
                         double crsfTxRateHz, QObject *parent = nullptr, int timeoutMs = 5000);
    ~MerovoControlSession() override;

    State state() const { return _state; }
    bool piloting() const { return _state == Piloting; }
    QString errorMessage() const { return _errorMessage; }
    QJsonObject radioConfig() const { return _radioConfig; }
    MerovoCrsfTx *crsfTx() const { return _crsfTx; }
    bool overrideRequested() const { return _overrideRequested; }
    bool resumePending() const { return _resumePending; }

    Q_INVOKABLE bool canTakeControl() const { return blockReason() == None; }
    Q_INVOKABLE BlockReason blockReason() const;
    Q_INVOKABLE QString blockedReason() const;
    // The caller has had the operator confirm that the vehicle is safe to take over.
    Q_INVOKABLE void takeControl();
    // The caller has had the operator confirm overriding the current pilot.
    Q_INVOKABLE void confirmTakeover();
    Q_INVOKABLE void cancelTakeoverRequest();
    Q_INVOKABLE void releaseControl();
    Q_INVOKABLE void retryReleaseVerification();

    // For the terminal connection.
    void setPermissions(bool canOperate, bool hasTxPermission);
    void setTerminalOnline(bool online);
    void attemptControlResume();
    void handleTerminalOffline();
    void cancelPendingRequests();
    void sendHardwareControl(AckAction action);
    // Back to Spectator here only: transmitter gone, nothing pending, no override or resume.
    // Tells neither the terminal nor the server.
    void resetToSpectator();
    // A tear-down while piloting: the transmitter stops and the terminal is told to stop its
    // radio; the session is deleted without waiting for the answer.
    void stopRadioForTeardown();

    static QString blockReasonText(BlockReason reason);
    // The radio configuration of the terminal's record in a towers result, or the fallback
    // one (logged) when the record has none that fits.
    QJsonObject radioConfigFrom(const MerovoApiResult &result) const;
    static QJsonObject fallbackRadioConfig();

signals:
    void stateChanged();
    void errorChanged();
    void blockReasonChanged();
    void takeoverConfirmationRequired();
    void releaseVerificationFailed(const QString &reason);

private:
    enum class PilotSlot : quint8 { Empty, Own, Foreign };

    PilotSlot _pilotSlot(const QJsonObject &userControl) const;
    bool _isOwnRecord(const QJsonObject &record) const;
    // The first record of the array that belongs to this terminal; false when none does.
    bool _findRecord(const QJsonValue &data, QJsonObject &record) const;

    void _setState(State state);
    void _setErrorMessage(const QString &message);
    void _updateBlockReason();
    void _sendUserControl(const QString &role, bool override);
    void _broadcastControlsUpdated(const QString &role, bool override);
    void _onUserControlSet(const MerovoApiResult &result);
    void _onStartTowersFetched(const MerovoApiResult &result);
    void _onVerificationTowersFetched(const MerovoApiResult &result);
    void _onResumeTowersFetched(const MerovoApiResult &result);
    void _onAckReceived(qint64 requestId, const QString &eventName, const QJsonValue &payload);
    void _onAckFailed(qint64 requestId, const QString &eventName, MerovoSocketClient::AckError error,
                      const QString &message);
    bool _takePendingAck(qint64 requestId, const QString &eventName, AckAction &action);
    void _onEventReceived(const QString &eventName, const QJsonArray &arguments);
    void _onSocketStateChanged();
    void _onInputSourceChanged();
    void _onReleaseVerificationTimeout();
    void _judgeRelease(bool recordFound, const QJsonObject &userControl);
    void _failReleaseVerification(const QString &reason);
    void _continueRelease();
    void _startCrsfTransmission();
    void _stopCrsfTransmission();
    void _failControl(const QString &message);
    void _stopForControlLoss(const QString &message, const QString &operation, bool resume);
    void _abandonResume(const QString &message, const QString &reason);
    void _logDiagnostics(const QString &operation, bool success, const QString &errorType = QString()) const;

    QPointer<MerovoApiClient> _apiClient;
    QPointer<MerovoSocketClient> _socketClient;
    QPointer<MerovoChannelMap> _channelMap;
    MerovoIdentifier<MerovoMongoIdTag> _towerMongoId;
    MerovoIdentifier<MerovoTowerIdTag> _towerId;
    QString _userId;
    double _crsfTxRateHz = 10;
    int _timeoutMs = 5000;
    bool _terminalOnline = false;
    bool _canOperate = false;
    bool _hasTxPermission = false;
    State _state = Spectator;
    BlockReason _blockReason = None;
    QString _errorMessage;
    QJsonObject _radioConfig;
    MerovoCrsfTx *_crsfTx = nullptr;
    QTimer _releaseVerificationTimer;
    QMetaObject::Connection _userControlConnection;
    QMetaObject::Connection _towersConnection;
    QMetaObject::Connection _resumeConnection;
    AckAction _pendingAckAction = AckAction::None;
    qint64 _pendingAckId = -1;
    bool _emittingAck = false;
    bool _overrideRequested = false;
    bool _releaseVerificationPending = false;
    bool _resumePending = false;
};
