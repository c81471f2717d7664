#include "ZVRState.h"

ZVRState::ZVRState(const QString &name, QState *parent)
    : ZVRAbstractState(name, parent)
{
}
