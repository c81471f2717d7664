#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include "Joystick.h"

class Vehicle;

// Joysticks and gamepads through SDL, and manual control of the active vehicle.
class JoystickManager : public QObject
{
    Q_OBJECT
    // The joystick in use; null until SDL input arrives with the joystick subsystem.
    Q_PROPERTY(Joystick *activeJoystick READ activeJoystick NOTIFY activeJoystickChanged)
    Q_PROPERTY(bool activeJoystickEnabledForActiveVehicle READ activeJoystickEnabledForActiveVehicle
                   NOTIFY activeJoystickEnabledForActiveVehicleChanged)

public:
    static JoystickManager *instance();

    // Starts joystick support when SDL is available; called once at start-up.
    void init();

    // Whether a joystick is active (it then flies the vehicles it is enabled for).
    bool hasActiveJoystick() const { return _hasActiveJoystick; }
    // Whether joystick control is enabled for that vehicle; never without joystick input.
    bool _joystickEnabledForVehicle(const Vehicle *vehicle) const;

    Joystick *activeJoystick() const { return _activeJoystick; }
    // Not owned; SDL input sets it, and tests until then.
    void setActiveJoystick(Joystick *joystick);
    // An active joystick flies the active vehicle.
    bool activeJoystickEnabledForActiveVehicle() const;
    // The multi-vehicle manager's active vehicle, compared by address only.
    void setActiveVehicle(const Vehicle *vehicle);

    // Until SDL input drives these, tests set them.
    void setHasActiveJoystick(bool active);
    void setJoystickEnabledForVehicle(const Vehicle *vehicle, bool enabled);

signals:
    void activeJoystickChanged(Joystick *joystick);
    void activeJoystickEnabledForActiveVehicleChanged();

private:
    explicit JoystickManager(QObject *parent = nullptr);

    void _updateEnabledForActiveVehicle();

    bool _hasActiveJoystick = false;
    bool _enabledForActiveVehicle = false;
    const Vehicle *_activeVehicle = nullptr;
    QPointer<Joystick> _activeJoystick;
    // Compared by address only, never dereferenced.
    QSet<const Vehicle *> _enabledVehicles;
};
