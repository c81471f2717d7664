#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>

#include "StateFollower.h"

class ZVRStateMachine;

// Keeps a bounded in-memory record of a machine's state entries and exits.
class StateHistoryRecorder : public QObject
{
    Q_OBJECT

public:
    enum TransitionReason { Entered = 0, Exited, Timeout, Error, Signal, Event, Unknown };
    Q_ENUM(TransitionReason)

    struct HistoryEntry {
        QDateTime timestamp;
        QString stateName;
        TransitionReason reason = Unknown;
        QString details;
    };

    explicit StateHistoryRecorder(ZVRStateMachine *machine);

    bool isEnabled() const { return _follower.isEnabled(); }
    void setEnabled(bool enabled);
    int maxEntries() const { return _maxEntries; }
    void setMaxEntries(int maxEntries);
    QList<HistoryEntry> history() const { return _history; }

    // Follows states added since it was switched on.
    void followNewStates();
    void _addEntry(const HistoryEntry &entry);

private slots:
    void _onStateEntered();
    void _onStateExited();

private:
    void _trim();

    int _maxEntries = 1000;
    QList<HistoryEntry> _history;
    StateFollower _follower;
};
