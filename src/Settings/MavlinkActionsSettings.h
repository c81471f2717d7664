#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// The user's MAVLink action files (bare names in the save path's "MavlinkActions" folder)
// for the fly view and for joysticks.
class MavlinkActionsSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit MavlinkActionsSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(flyViewActionsFile)
    DEFINE_SETTINGFACT(joystickActionsFile)
};
