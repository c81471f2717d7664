#include "JoystickManager.h"

#include "Joystick.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(JoystickManagerLog, "Joystick.JoystickManager")

namespace {
JoystickManager *s_joystickManager = nullptr;
}

JoystickManager *JoystickManager::instance()
{
    if (!s_joystickManager) {
        s_joystickManager = new JoystickManager();
        qAddPostRoutine([] {
            delete s_joystickManager;
            s_joystickManager = nullptr;
        });
    }
    return s_joystickManager;
}

JoystickManager::JoystickManager(QObject *parent)
    : QObject(parent)
{
}

void JoystickManager::init()
{
    // SDL input arrives with the joystick subsystem; without it nothing else happens.
    qCDebug(JoystickManagerLog) << "init";
}

bool JoystickManager::_joystickEnabledForVehicle(const Vehicle *vehicle) const
{
    return vehicle && _enabledVehicles.contains(vehicle);
}

void JoystickManager::setJoystickEnabledForVehicle(const Vehicle *vehicle, bool enabled)
{
    if (enabled) {
        _enabledVehicles.insert(vehicle);
    } else {
        _enabledVehicles.remove(vehicle);
    }
    _updateEnabledForActiveVehicle();
}

void JoystickManager::setActiveJoystick(Joystick *joystick)
{
    if (joystick == _activeJoystick) {
        return;
    }
    _activeJoystick = joystick;
    emit activeJoystickChanged(joystick);
}

void JoystickManager::setHasActiveJoystick(bool active)
{
    _hasActiveJoystick = active;
    _updateEnabledForActiveVehicle();
}

bool JoystickManager::activeJoystickEnabledForActiveVehicle() const
{
    return _enabledForActiveVehicle;
}

void JoystickManager::setActiveVehicle(const Vehicle *vehicle)
{
    _activeVehicle = vehicle;
    _updateEnabledForActiveVehicle();
}

void JoystickManager::_updateEnabledForActiveVehicle()
{
    const bool enabled = _hasActiveJoystick && _joystickEnabledForVehicle(_activeVehicle);
    if (enabled != _enabledForActiveVehicle) {
        _enabledForActiveVehicle = enabled;
        emit activeJoystickEnabledForActiveVehicleChanged();
    }
}

#include "moc_JoystickManager.cpp"
