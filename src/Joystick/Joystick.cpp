#include "Joystick.h"

#include "JoystickSettings.h"

Joystick::Joystick(const Description &description, QObject *parent)
    : QObject(parent)
    , _description(description)
    , _settings(new JoystickSettings(description.name, description.axisCount, description.buttonCount, this))
{
}

Joystick::~Joystick() = default;

void Joystick::setBatteryPercent(int percent)
{
    if (percent != _batteryPercent) {
        _batteryPercent = percent;
        emit batteryStateChanged();
    }
}

#include "moc_Joystick.cpp"
