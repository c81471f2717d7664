#pragma once

#include <QtCore/QString>
#include <QtStateMachine/QState>

#include <functional>

class Vehicle;
class ZVRStateMachine;

// Common base of the program's states: a name qualified by the machine, entry
// and exit logging and callbacks, and the two outcome signals.
class ZVRAbstractState : public QState
{
    Q_OBJECT

public:
    QString stateName() const;
    ZVRStateMachine *stateMachine() const;
    Vehicle *vehicle() const;

    void setOnEntry(const std::function<void()> &callback) { _onEntryCallback = callback; }
    void setOnExit(const std::function<void()> &callback) { _onExitCallback = callback; }

signals:
    void advance();
    void error();

protected:
    ZVRAbstractState(const QString &name, QState *parent);

    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;
    virtual void onEnter() {}
    virtual void onLeave() {}

private:
    std::function<void()> _onEntryCallback;
    std::function<void()> _onExitCallback;
};
