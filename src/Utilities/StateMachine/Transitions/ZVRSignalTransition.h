#pragma once

#include <QtCore/QMetaMethod>
#include <QtStateMachine/QSignalTransition>

// A signal transition made from a typed signal pointer.
class ZVRSignalTransition : public QSignalTransition
{
    Q_OBJECT

public:
    template<typename Sender, typename Signal>
    ZVRSignalTransition(const Sender *sender, Signal signal, QState *sourceState = nullptr)
        : QSignalTransition(sender, QMetaMethod::fromSignal(signal).methodSignature().constData(), sourceState)
    {
    }
};
