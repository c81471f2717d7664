#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QtGlobal>
#include <QtStateMachine/QAbstractState>
#include <QtStateMachine/QStateMachine>

#include <functional>

// Connects a diagnostic object to the entered() and exited() signals of every
// state of a machine, each state once, and undoes it on clear().
class StateFollower
{
public:
    // Bound to one machine and receiver, so the on/off switch of the diagnostic
    // helpers lives here once.
    template<typename Receiver>
    StateFollower(const QStateMachine *machine, Receiver *receiver, void (Receiver::*onEntered)(),
                  void (Receiver::*onExited)())
        : _followAll([this, machine, receiver, onEntered, onExited] { follow(machine, receiver, onEntered, onExited); })
    {
    }

    // The bound lambda holds this.
    Q_DISABLE_COPY_MOVE(StateFollower)

    bool isEnabled() const { return _enabled; }

    // False when already so.
    bool setEnabled(bool enabled)
    {
        if (enabled == _enabled) {
            return false;
        }
        _enabled = enabled;
        if (enabled) {
            followNewStates();
        } else {
            clear();
        }
        return true;
    }

    // Picks up states added since it was switched on; nothing while off.
    void followNewStates()
    {
        if (_enabled) {
            _followAll();
        }
    }

    template<typename Receiver>
    void follow(const QStateMachine *machine, Receiver *receiver, void (Receiver::*onEntered)(),
                void (Receiver::*onExited)())
    {
        const QList<QAbstractState *> states = machine->findChildren<QAbstractState *>();
        for (QAbstractState *state : states) {
            if (_followed.contains(state)) {
                continue;
            }
            _followed.insert(state);
            _connections.append(QObject::connect(state, &QAbstractState::entered, receiver, onEntered));
            _connections.append(QObject::connect(state, &QAbstractState::exited, receiver, onExited));
        }
    }

    void clear()
    {
        for (const QMetaObject::Connection &connection : std::as_const(_connections)) {
            QObject::disconnect(connection);
        }
        _connections.clear();
        _followed.clear();
    }

private:
    std::function<void()> _followAll;
    bool _enabled = false;
    QSet<const QAbstractState *> _followed;
    QList<QMetaObject::Connection> _connections;
};
