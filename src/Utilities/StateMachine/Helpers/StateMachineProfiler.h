#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>

#include <limits>

#include "StateFollower.h"

class ZVRStateMachine;

// Times a machine's runs and each of its states; reports the run time in the log.
class StateMachineProfiler : public QObject
{
    Q_OBJECT

public:
    struct StateStats {
        QString stateName;
        int entryCount = 0;
        qint64 totalTimeMsecs = 0;
        qint64 minTimeMsecs = std::numeric_limits<qint64>::max();
        qint64 maxTimeMsecs = 0;
        qint64 lastEntryMsecs = 0;
    };

    explicit StateMachineProfiler(ZVRStateMachine *machine);

    bool isEnabled() const { return _follower.isEnabled(); }
    void setEnabled(bool enabled);
    void followNewStates();

    QHash<QString, StateStats> stateStats() const { return _stats; }
    qint64 totalRuntimeMsecs() const { return _totalRuntimeMsecs; }
    int stateEntryCount() const { return _stateEntryCount; }

private slots:
    void _onMachineStarted();
    void _onMachineStopped();
    void _onStateEntered();
    void _onStateExited();

private:
    void _beginRun();

    ZVRStateMachine *_machine;
    bool _runBegun = false;
    QElapsedTimer _machineTimer;
    QElapsedTimer _stateTimer;
    qint64 _totalRuntimeMsecs = 0;
    int _stateEntryCount = 0;
    QString _currentState;
    QHash<QString, StateStats> _stats;
    StateFollower _follower;
};
