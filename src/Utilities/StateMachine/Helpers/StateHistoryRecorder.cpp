#include "StateHistoryRecorder.h"

#include "ZVRStateMachine.h"

StateHistoryRecorder::StateHistoryRecorder(ZVRStateMachine *machine)
    : QObject(machine)
    , _machine(machine)
{
}

void StateHistoryRecorder::setEnabled(bool enabled)
{
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    if (enabled) {
        followNewStates();
    } else {
        _follower.clear();
    }
}

void StateHistoryRecorder::followNewStates()
{
    if (_enabled) {
        _follower.follow(_machine, this, &StateHistoryRecorder::_onStateEntered, &StateHistoryRecorder::_onStateExited);
    }
}

void StateHistoryRecorder::setMaxEntries(int maxEntries)
{
    _maxEntries = maxEntries;
    _trim();
}

void StateHistoryRecorder::_addEntry(const HistoryEntry &entry)
{
    _history.append(entry);
    _trim();
}

void StateHistoryRecorder::_trim()
{
    while (!_history.isEmpty() && _history.size() > _maxEntries) {
        _history.removeFirst();
    }
}

void StateHistoryRecorder::_onStateEntered()
{
    const auto *state = qobject_cast<QAbstractState *>(sender());
    if (_enabled && state) {
        _addEntry({QDateTime::currentDateTime(), state->objectName(), Entered, QString()});
    }
}

void StateHistoryRecorder::_onStateExited()
{
    const auto *state = qobject_cast<QAbstractState *>(sender());
    if (_enabled && state) {
        _addEntry({QDateTime::currentDateTime(), state->objectName(), Exited, QString()});
    }
}
