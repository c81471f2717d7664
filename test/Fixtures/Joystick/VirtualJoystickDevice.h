#pragma once

#include <QtCore/QString>

struct _SDL_Joystick;

// An SDL2 virtual device, attached for the life of the object, whose inputs a test sets the
// way a person moves sticks and presses buttons. Needs SDL's joystick subsystem started.
class VirtualJoystickDevice
{
public:
    enum Kind {
        Gamepad,    // 6 axes, 15 buttons, recognised as a game controller
        FlightStick // 4 axes, 10 buttons, 2 hats
    };

    VirtualJoystickDevice(Kind kind, const QString &name);
    ~VirtualJoystickDevice();
    VirtualJoystickDevice(const VirtualJoystickDevice &) = delete;
    VirtualJoystickDevice &operator=(const VirtualJoystickDevice &) = delete;

    bool isValid() const { return _joystick != nullptr; }
    int instanceId() const { return _instanceId; }
    void setAxis(int axis, int value);
    void setButton(int button, bool down);
    void setHat(int hat, int value);
    // Detaches now (the device is unplugged); the destructor then does nothing.
    void detach();

    // Starts SDL's joystick subsystems once for the process, without the program's hints.
    static bool initSdl();

private:
    _SDL_Joystick *_joystick = nullptr;
    int _instanceId = -1;
};
