#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QString>

// One button's assigned action, owned by the joystick's assignment table.
struct AssignedButtonAction
{
    AssignedButtonAction(const QString &actionName, bool repeatAction) : action(actionName), repeat(repeatAction) {}

    QString action;
    bool repeat = false;
    QElapsedTimer repeatTimer;
};
