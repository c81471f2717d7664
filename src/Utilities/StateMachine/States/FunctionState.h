#pragma once

#include "ZVRState.h"

// Runs one function on each entry, then advances.
class FunctionState : public ZVRState
{
    Q_OBJECT

public:
    FunctionState(const QString &name, QState *parent, const std::function<void()> &function);

private:
    std::function<void()> _function;
};
