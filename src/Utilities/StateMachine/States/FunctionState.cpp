#include "FunctionState.h"

FunctionState::FunctionState(const QString &name, QState *parent, const std::function<void()> &function)
    : ZVRState(name, parent)
    , _function(function)
{
    connect(this, &QAbstractState::entered, this, [this] {
        if (_function) {
            _function();
        }
        emit advance();
    });
}

#include "moc_FunctionState.cpp"
