#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class JoystickManager;
class JoystickVehicleControl;
class MultiVehicleManager;
class Vehicle;

// The joysticks' side of the active vehicle: follows the multi-vehicle manager's active
// vehicle with a JoystickVehicleControl handed to the joystick manager, and hands the joystick
// manager the core plugin's extra actions and the operator's MAVLink actions. The application
// makes one and keeps it; once it is gone, the joysticks fly no vehicle.
class JoystickActiveVehicle : public QObject
{
    Q_OBJECT

public:
    JoystickActiveVehicle(JoystickManager *joysticks, MultiVehicleManager *vehicles, QObject *parent = nullptr);
    ~JoystickActiveVehicle() override;

private:
    void _follow(Vehicle *vehicle);

    QPointer<JoystickManager> _joysticks;
    // A child of the joystick manager, as the polling thread's vehicle.
    QPointer<JoystickVehicleControl> _current;
};
