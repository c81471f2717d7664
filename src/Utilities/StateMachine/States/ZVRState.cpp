#include "ZVRState.h"

ZVRState::ZVRState(const QString &name, QState *parent)
    : ZVRAbstractState(name, parent)
{
}

#include "moc_ZVRState.cpp"
