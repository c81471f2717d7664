#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// On-screen, joystick and keyboard control of the camera gimbal.
class GimbalControllerSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit GimbalControllerSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(enableOnScreenControl)
    DEFINE_SETTINGFACT(clickAndDrag)
    DEFINE_SETTINGFACT(cameraVFov)
    DEFINE_SETTINGFACT(cameraHFov)
    DEFINE_SETTINGFACT(cameraSlideSpeed)
    DEFINE_SETTINGFACT(onScreenControlDeadzone)
    DEFINE_SETTINGFACT(showAzimuthIndicatorOnMap)
    DEFINE_SETTINGFACT(toolbarIndicatorShowAzimuth)
    DEFINE_SETTINGFACT(toolbarIndicatorShowAcquireReleaseControl)
    DEFINE_SETTINGFACT(joystickButtonsSpeed)
    DEFINE_SETTINGFACT(enableKeyboardControl)
    DEFINE_SETTINGFACT(keyboardSpeed)
    DEFINE_SETTINGFACT(zoomMaxSpeed)
    DEFINE_SETTINGFACT(zoomMinSpeed)
};
