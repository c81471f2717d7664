#include "ZVRAbstractState.h"

#include "ZVRStateMachine.h"

ZVRAbstractState::ZVRAbstractState(const QString &name, QState *parent)
    : QState(QState::ExclusiveStates, parent)
{
    setObjectName(name);
}

QString ZVRAbstractState::stateName() const
{
    if (const ZVRStateMachine *zvrMachine = stateMachine()) {
        return QStringLiteral("%1:%2").arg(zvrMachine->objectName(), objectName());
    }
    return objectName();
}

ZVRStateMachine *ZVRAbstractState::stateMachine() const
{
    return qobject_cast<ZVRStateMachine *>(machine());
}

Vehicle *ZVRAbstractState::vehicle() const
{
    const ZVRStateMachine *zvrMachine = stateMachine();
    return zvrMachine ? zvrMachine->vehicle() : nullptr;
}

void ZVRAbstractState::onEntry(QEvent *event)
{
    QState::onEntry(event);
    qCDebug(ZVRStateMachineLog) << "Entered" << stateName();
    if (_onEntryCallback) {
        _onEntryCallback();
    }
    onEnter();
}

void ZVRAbstractState::onExit(QEvent *event)
{
    onLeave();
    if (_onExitCallback) {
        _onExitCallback();
    }
    QState::onExit(event);
    qCDebug(ZVRStateMachineLog) << "Exited" << stateName();
}

#include "moc_ZVRAbstractState.cpp"
