#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// Calibration and control options of one joystick device, stored under its name.
// Created by the joystick object, not by the settings manager.
class JoystickSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    JoystickSettings(const QString &name, int axisCount, int buttonCount, QObject *parent = nullptr);

    QString joystickName() const { return _joystickName; }
    int axisCount() const { return _axisCount; }
    int buttonCount() const { return _buttonCount; }

    DEFINE_SETTINGFACT(calibrated)
    DEFINE_SETTINGFACT(circleCorrection)
    DEFINE_SETTINGFACT(useDeadband)
    DEFINE_SETTINGFACT(negativeThrust)
    DEFINE_SETTINGFACT(throttleSmoothing)
    DEFINE_SETTINGFACT(axisFrequencyHz)
    DEFINE_SETTINGFACT(buttonFrequencyHz)
    DEFINE_SETTINGFACT(throttleModeCenterZero)
    DEFINE_SETTINGFACT(transmitterMode)
    DEFINE_SETTINGFACT(exponentialPct)
    DEFINE_SETTINGFACT(enableManualControlPitchExtension)
    DEFINE_SETTINGFACT(enableManualControlRollExtension)
    DEFINE_SETTINGFACT(additionalAxesFunction)
    DEFINE_SETTINGFACT(enableAdditionalAxis1)
    DEFINE_SETTINGFACT(enableAdditionalAxis2)
    DEFINE_SETTINGFACT(enableAdditionalAxis3)
    DEFINE_SETTINGFACT(enableAdditionalAxis4)
    DEFINE_SETTINGFACT(enableAdditionalAxis5)
    DEFINE_SETTINGFACT(enableAdditionalAxis6)

private:
    QString _joystickName;
    int _axisCount = 0;
    int _buttonCount = 0;
};
