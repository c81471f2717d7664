#include "StateMachineProfiler.h"

#include "ZVRStateMachine.h"

StateMachineProfiler::StateMachineProfiler(ZVRStateMachine *machine)
    : QObject(machine)
    , _machine(machine)
    , _follower(machine, this, &StateMachineProfiler::_onStateEntered, &StateMachineProfiler::_onStateExited)
{
    connect(machine, &QStateMachine::started, this, &StateMachineProfiler::_onMachineStarted);
    connect(machine, &QStateMachine::stopped, this, &StateMachineProfiler::_onMachineStopped);
    connect(machine, &QStateMachine::finished, this, [this] { _runBegun = false; });
}

void StateMachineProfiler::setEnabled(bool enabled)
{
    _follower.setEnabled(enabled);
}

void StateMachineProfiler::followNewStates()
{
    _follower.followNewStates();
}

void StateMachineProfiler::_onMachineStarted()
{
    _beginRun();
}

// The initial state is entered before started() is emitted: time the run from
// whichever comes first.
void StateMachineProfiler::_beginRun()
{
    if (!isEnabled() || _runBegun) {
        return;
    }
    _runBegun = true;
    _machineTimer.start();
    qCDebug(ZVRStateMachineLog) << "Profiler: Machine started -" << _machine->objectName();
}

void StateMachineProfiler::_onMachineStopped()
{
    _runBegun = false;
    if (!isEnabled()) {
        return;
    }
    _totalRuntimeMsecs = _machineTimer.isValid() ? _machineTimer.elapsed() : 0;
    qCDebug(ZVRStateMachineLog) << "Profiler: Machine stopped -" << _machine->objectName() << "total runtime:"
                                << _totalRuntimeMsecs << "ms";
}

void StateMachineProfiler::_onStateEntered()
{
    const auto *state = qobject_cast<QAbstractState *>(sender());
    if (!isEnabled() || !state) {
        return;
    }
    _beginRun();
    _currentState = state->objectName();
    _stateTimer.start();
    StateStats &stats = _stats[state->objectName()];
    stats.stateName = state->objectName();
    ++stats.entryCount;
    stats.lastEntryMsecs = _machineTimer.isValid() ? _machineTimer.elapsed() : 0;
    ++_stateEntryCount;
}

void StateMachineProfiler::_onStateExited()
{
    const auto *state = qobject_cast<QAbstractState *>(sender());
    if (!isEnabled() || !state) {
        return;
    }
    const qint64 elapsed = _stateTimer.isValid() ? _stateTimer.elapsed() : 0;
    StateStats &stats = _stats[state->objectName()];
    stats.stateName = state->objectName();
    stats.totalTimeMsecs += elapsed;
    stats.minTimeMsecs = qMin(stats.minTimeMsecs, elapsed);
    stats.maxTimeMsecs = qMax(stats.maxTimeMsecs, elapsed);
}

#include "moc_StateMachineProfiler.cpp"
