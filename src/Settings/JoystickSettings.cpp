#include "JoystickSettings.h"

JoystickSettings::JoystickSettings(const QString &name, int axisCount, int buttonCount, QObject *parent)
    // Every device shares the "Joystick" metadata; only the storage path carries the name.
    : SettingsGroup(QStringLiteral("Joystick"), QStringLiteral("JoystickSettingsV2/") + name, parent)
    , _joystickName(name)
    , _axisCount(axisCount)
    , _buttonCount(buttonCount)
{
}

DECLARE_SETTINGSFACT(JoystickSettings, calibrated)
DECLARE_SETTINGSFACT(JoystickSettings, circleCorrection)
DECLARE_SETTINGSFACT(JoystickSettings, useDeadband)
DECLARE_SETTINGSFACT(JoystickSettings, negativeThrust)
DECLARE_SETTINGSFACT(JoystickSettings, throttleSmoothing)
DECLARE_SETTINGSFACT(JoystickSettings, axisFrequencyHz)
DECLARE_SETTINGSFACT(JoystickSettings, buttonFrequencyHz)
DECLARE_SETTINGSFACT(JoystickSettings, throttleModeCenterZero)
DECLARE_SETTINGSFACT(JoystickSettings, transmitterMode)
DECLARE_SETTINGSFACT(JoystickSettings, exponentialPct)
DECLARE_SETTINGSFACT(JoystickSettings, enableManualControlPitchExtension)
DECLARE_SETTINGSFACT(JoystickSettings, enableManualControlRollExtension)
DECLARE_SETTINGSFACT(JoystickSettings, additionalAxesFunction)
DECLARE_SETTINGSFACT(JoystickSettings, enableAdditionalAxis1)
DECLARE_SETTINGSFACT(JoystickSettings, enableAdditionalAxis2)
DECLARE_SETTINGSFACT(JoystickSettings, enableAdditionalAxis3)
DECLARE_SETTINGSFACT(JoystickSettings, enableAdditionalAxis4)
DECLARE_SETTINGSFACT(JoystickSettings, enableAdditionalAxis5)
DECLARE_SETTINGSFACT(JoystickSettings, enableAdditionalAxis6)

#include "moc_JoystickSettings.cpp"
