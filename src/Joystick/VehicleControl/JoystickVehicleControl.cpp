#include "JoystickVehicleControl.h"

#include "GimbalController.h"
#include "Joystick.h"
#include "JoystickManager.h"
#include "MavlinkAction.h"
#include "MavlinkActionManager.h"
#include "MavlinkActionsSettings.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "VehicleSupports.h"

#include <QtCore/QPointer>

namespace {

// The operator's joystick actions file, loaded once for every joystick and vehicle; it
// reloads itself when the setting names another file.
MavlinkActionManager *joystickActions()
{
    static QPointer<MavlinkActionManager> actions;
    if (!actions) {
        actions = new MavlinkActionManager(SettingsManager::instance()->mavlinkActionsSettings()->joystickActionsFile(),
                                           JoystickManager::instance());
    }
    return actions;
}

} // namespace

JoystickVehicleControl::JoystickVehicleControl(Vehicle *vehicle, QObject *parent)
    : JoystickVehicle(parent)
    , _vehicle(vehicle)
    , _id(vehicle->id())
    , _throttleModeCenterZero(vehicle->supports()->throttleModeCenterZero())
    , _negativeThrust(vehicle->supports()->negativeThrust())
{
    connect(vehicle, &Vehicle::flightModesChanged, this, &JoystickVehicle::flightModesChanged);
}

JoystickVehicleControl::~JoystickVehicleControl() = default;

QStringList JoystickVehicleControl::mavlinkActionLabels()
{
    QStringList labels;
    for (QObject *object : joystickActions()->actions()->objectList()) {
        if (auto *action = qobject_cast<MavlinkAction *>(object)) {
            labels.append(action->label());
        }
    }
    return labels;
}

bool JoystickVehicleControl::armed() const
{
    return _vehicle->armed();
}

QStringList JoystickVehicleControl::flightModes() const
{
    return _vehicle->flightModes();
}

QString JoystickVehicleControl::untranslatedFlightModeName(const QString &flightMode) const
{
    return _vehicle->untranslatedFlightModeName(flightMode);
}

bool JoystickVehicleControl::sendMavlinkAction(const QString &label)
{
    for (QObject *object : joystickActions()->actions()->objectList()) {
        auto *action = qobject_cast<MavlinkAction *>(object);
        if (action && action->label() == label) {
            action->sendTo(_vehicle);
            return true;
        }
    }
    return false;
}

void JoystickVehicleControl::connectJoystick(Joystick *joystick)
{
    disconnectJoystick(joystick);
    Vehicle *vehicle = _vehicle;
    _connections << connect(joystick, &Joystick::setArmed, vehicle, [vehicle](bool arm) { vehicle->setArmed(arm, true); })
                 << connect(joystick, &Joystick::setVtolInFwdFlight, vehicle, &Vehicle::setVtolInFwdFlight)
                 << connect(joystick, &Joystick::setFlightMode, vehicle, &Vehicle::setFlightMode)
                 << connect(joystick, &Joystick::emergencyStop, vehicle, &Vehicle::emergencyStop)
                 << connect(joystick, &Joystick::gripperAction, vehicle,
                            [vehicle](int action) { vehicle->sendGripperAction(static_cast<GRIPPER_ACTIONS>(action)); })
                 << connect(joystick, &Joystick::landingGearDeploy, vehicle, &Vehicle::landingGearDeploy)
                 << connect(joystick, &Joystick::landingGearRetract, vehicle, &Vehicle::landingGearRetract)
                 << connect(joystick, &Joystick::motorInterlock, vehicle, &Vehicle::motorInterlock);
    if (GimbalController *gimbal = GimbalController::of(vehicle)) {
        _connections << connect(joystick, &Joystick::centerGimbal, gimbal, &GimbalController::centerGimbal)
                     << connect(joystick, &Joystick::gimbalYawLock, gimbal, &GimbalController::setGimbalYawLock)
                     << connect(joystick, &Joystick::gimbalPitchStart, gimbal, &GimbalController::gimbalPitchStart)
                     << connect(joystick, &Joystick::gimbalYawStart, gimbal, &GimbalController::gimbalYawStart)
                     << connect(joystick, &Joystick::gimbalPitchStop, gimbal, &GimbalController::gimbalPitchStop)
                     << connect(joystick, &Joystick::gimbalYawStop, gimbal, &GimbalController::gimbalYawStop);
    }
}

void JoystickVehicleControl::disconnectJoystick(Joystick *)
{
    for (const QMetaObject::Connection &connection : std::as_const(_connections)) {
        disconnect(connection);
    }
    _connections.clear();
}

void JoystickVehicleControl::sendManualControl(float roll, float pitch, float yaw, float thrust, uint16_t buttons,
                                               uint16_t buttons2, float pitchExtension, float rollExtension,
                                               const std::array<float, 6> &aux)
{
    _vehicle->sendJoystickDataThreadSafe(roll, pitch, yaw, thrust, buttons, buttons2, pitchExtension, rollExtension,
                                         aux[0], aux[1], aux[2], aux[3], aux[4], aux[5]);
}

void JoystickVehicleControl::sendAuxRcOverride(const AuxRcOverrideValues &values, const AuxRcOverrideFlags &flags,
                                               bool enabled)
{
    _vehicle->sendJoystickAuxRcOverrideThreadSafe(values, flags, enabled);
}

#include "moc_JoystickVehicleControl.cpp"
