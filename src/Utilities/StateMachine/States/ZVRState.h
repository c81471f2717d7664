#pragma once

#include "ZVRAbstractState.h"

// The state every concrete state of the program derives from.
class ZVRState : public ZVRAbstractState
{
    Q_OBJECT

public:
    ZVRState(const QString &name, QState *parent);
};
