#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtStateMachine/QAbstractState>
#include <QtStateMachine/QStateMachine>

// Connects a diagnostic object to the entered() and exited() signals of every
// state of a machine, each state once, and undoes it on clear().
class StateFollower
{
public:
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
    QSet<const QAbstractState *> _followed;
    QList<QMetaObject::Connection> _connections;
};
