#pragma once

#include <QtCore/QObject>

// Joysticks and gamepads through SDL, and manual control of the active vehicle.
class JoystickManager : public QObject
{
    Q_OBJECT

public:
    static JoystickManager *instance();

    // Starts joystick support when SDL is available; called once at start-up.
    void init();

private:
    explicit JoystickManager(QObject *parent = nullptr);
};
