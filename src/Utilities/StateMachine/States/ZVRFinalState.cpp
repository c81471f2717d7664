#include "ZVRFinalState.h"

#include "ZVRStateMachine.h"

ZVRFinalState::ZVRFinalState(const QString &name, QState *parent)
    : QFinalState(parent)
{
    setObjectName(name);
    connect(this, &QAbstractState::entered, this, [this] { qCDebug(ZVRStateMachineLog) << "Entered" << _label(); });
    connect(this, &QAbstractState::exited, this, [this] { qCDebug(ZVRStateMachineLog) << "Exited" << _label(); });
}

QString ZVRFinalState::_label() const
{
    // Reads name first, machine second, unlike the other states.
    if (const auto *zvrMachine = qobject_cast<const ZVRStateMachine *>(machine())) {
        return QStringLiteral("%1:%2").arg(objectName(), zvrMachine->objectName());
    }
    return objectName();
}

#include "moc_ZVRFinalState.cpp"
