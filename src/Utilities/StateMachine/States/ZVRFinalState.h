#pragma once

#include <QtStateMachine/QFinalState>

// A named final state that logs its entry and exit.
class ZVRFinalState : public QFinalState
{
    Q_OBJECT

public:
    ZVRFinalState(const QString &name, QState *parent);

private:
    QString _label() const;
};
