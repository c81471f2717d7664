#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtStateMachine/QStateMachine>

#include <functional>

#include <mavlink.h>

#include "ErrorRecoveryState.h"
#include "MAVLinkMessageEncoder.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ZVRStateMachineLog)

class Vehicle;
class QAbstractState;
class ZVRFinalState;
class FunctionState;
class StateHistoryRecorder;
class StateMachineProfiler;
class StateMachineLogger;

// The custom event type of the program's state machines, registered at start-up.
struct ZVRStateMachineEvent {
    static int EventType;
};

// A protocol exchange with one vehicle: Qt's state machine plus the vehicle,
// weighted progress, recent states and per-state timeout counts.
class ZVRStateMachine : public QStateMachine
{
    Q_OBJECT
    Q_PROPERTY(QString currentStateName READ currentStateName NOTIFY currentStateNameChanged)
    Q_PROPERTY(float progress READ progress NOTIFY progressUpdate)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(QStringList stateHistory READ stateHistory NOTIFY stateHistoryChanged)

public:
    // What the states need from the vehicle, installed by the vehicle's side.
    using MessageEncoder = MAVLinkMessageEncoder;
    // Outcome of one MAV_CMD_REQUEST_MESSAGE: result, the coordinator's failure code, the message.
    using RequestMessageResultHandler = std::function<void(MAV_RESULT result, int failureCode, const mavlink_message_t &message)>;
    using MessageRequester = std::function<void(uint8_t componentId, uint32_t messageId, const RequestMessageResultHandler &handler)>;
    // Hands a state the vehicle's messages of one id until the context goes; none without it.
    using MessageHandler = std::function<void(const mavlink_message_t &message)>;
    using MessageSubscriber = std::function<void(int messageId, QObject *context, const MessageHandler &handler)>;

    static constexpr int StateHistoryLimit = 20;

    ZVRStateMachine(const QString &machineName, Vehicle *vehicle, QObject *parent = nullptr);
    ~ZVRStateMachine() override;

    QString currentStateName() const;
    Vehicle *vehicle() const { return _vehicle; }
    float progress() const { return _progress; }
    QStringList stateHistory() const { return _stateHistory; }
    int timeoutCount(const QString &stateName) const { return _timeoutCounts.value(stateName); }

    // Where the states send: the vehicle's service host, which outlives the machine.
    void setMessageSender(MAVLinkMessageSender *sender) { _messageSender = sender; }
    MAVLinkMessageSender *messageSender() const { return _messageSender; }
    void setMessageRequester(const MessageRequester &requester) { _messageRequester = requester; }
    const MessageRequester &messageRequester() const { return _messageRequester; }
    void setMessageSubscriber(const MessageSubscriber &subscriber) { _messageSubscriber = subscriber; }
    const MessageSubscriber &messageSubscriber() const { return _messageSubscriber; }

    ZVRFinalState *addFinalState(const QString &stateName = QString());
    FunctionState *addFunctionState(const QString &stateName, const std::function<void()> &function);
    ErrorRecoveryState *addErrorRecoveryState(const QString &stateName, const std::function<bool()> &action,
                                              int maxRetries, int retryDelayMsecs,
                                              ErrorRecoveryBuilder::ExhaustedBehavior exhaustedBehavior,
                                              const std::function<bool()> &fallback = {},
                                              const std::function<void()> &rollback = {}, int timeoutMsecs = 0);

    void setProgressWeights(const QList<QPair<QAbstractState *, int>> &stateWeights);
    void setSubProgress(float subProgress);
    void resetProgress();
    void recordTimeout(const QString &stateName);

    // A wait state with this object name uses this timeout instead of its own from its
    // next entry on; a negative value removes the override.
    void setStateTimeoutOverride(const QString &stateName, int msecs);
    // The override for the state name, or -1 when there is none.
    int stateTimeoutOverride(const QString &stateName) const { return _timeoutOverrides.value(stateName, -1); }

    StateHistoryRecorder *historyRecorder() const { return _historyRecorder; }
    StateMachineProfiler *profiler() const { return _profiler; }
    StateMachineLogger *logger() const { return _logger; }

signals:
    void error();
    void progressUpdate(float progress);
    void machineEvent(const QString &eventName);
    void currentStateNameChanged();
    void runningChanged();
    void stateHistoryChanged();

public slots:
    void start();

protected:
    bool event(QEvent *event) override;
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;
    virtual void onEnter() {}
    virtual void onLeave() {}

private slots:
    void _onProgressStateEntered();

private:
    float _candidateProgress() const;
    void _raiseProgress();

    Vehicle *_vehicle = nullptr;
    MAVLinkMessageSender *_messageSender = nullptr;
    MessageRequester _messageRequester;
    MessageSubscriber _messageSubscriber;

    QList<QAbstractState *> _progressStates;
    QList<int> _progressWeights;
    int _totalWeight = 0;
    int _currentWeightedIndex = -1;
    float _subProgress = 0.0f;
    float _progress = 0.0f;
    QStringList _stateHistory;
    QHash<QString, int> _timeoutCounts;
    QHash<QString, int> _timeoutOverrides;

    StateHistoryRecorder *_historyRecorder = nullptr;
    StateMachineProfiler *_profiler = nullptr;
    StateMachineLogger *_logger = nullptr;
};
