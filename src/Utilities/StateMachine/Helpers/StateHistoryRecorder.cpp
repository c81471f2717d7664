#include "StateHistoryRecorder.h"

#include "ZVRStateMachine.h"

StateHistoryRecorder::StateHistoryRecorder(ZVRStateMachine *machine)
    : QObject(machine)
    , _follower(machine, this, &StateHistoryRecorder::_onStateEntered, &StateHistoryRecorder::_onStateExited)
{
}

void StateHistoryRecorder::setEnabled(bool enabled)
{
    _follower.setEnabled(enabled);
}

void StateHistoryRecorder::followNewStates()
{
    _follower.followNewStates();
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
    if (isEnabled() && state) {
        _addEntry({QDateTime::currentDateTime(), state->objectName(), Entered, QString()});
    }
}

void StateHistoryRecorder::_onStateExited()
{
    const auto *state = qobject_cast<QAbstractState *>(sender());
    if (isEnabled() && state) {
        _addEntry({QDateTime::currentDateTime(), state->objectName(), Exited, QString()});
    }
}

#include "moc_StateHistoryRecorder.cpp"
