#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>

class Vehicle;

// Joysticks and gamepads through SDL, and manual control of the active vehicle.
class JoystickManager : public QObject
{
    Q_OBJECT

public:
    static JoystickManager *instance();

    // Starts joystick support when SDL is available; called once at start-up.
    void init();

    // Whether a joystick is active (it then flies the vehicles it is enabled for).
    bool hasActiveJoystick() const { return _hasActiveJoystick; }
    // Whether joystick control is enabled for that vehicle; never without joystick input.
    bool _joystickEnabledForVehicle(const Vehicle *vehicle) const;

    // Until SDL input drives these, tests set them.
    void setHasActiveJoystick(bool active) { _hasActiveJoystick = active; }
    void setJoystickEnabledForVehicle(const Vehicle *vehicle, bool enabled);

private:
    explicit JoystickManager(QObject *parent = nullptr);

    bool _hasActiveJoystick = false;
    // Compared by address only, never dereferenced.
    QSet<const Vehicle *> _enabledVehicles;
};
