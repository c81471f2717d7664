#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// Which joystick is active and for which vehicles joystick control is on.
class JoystickManagerSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit JoystickManagerSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(activeJoystickName)
    DEFINE_SETTINGFACT(joystickEnabledVehiclesIds)
};
