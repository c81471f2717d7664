#include "VehicleCommands.h"

#include "AppMessages.h"
#include "FirmwarePlugin.h"
#include "MAVLinkMessageEncoder.h"
#include "MavCommandQueue.h"
#include "MissionCommandTree.h"
#include "Vehicle.h"
#include "VehicleCommandSender.h"
#include "VehicleMessageRouter.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

VehicleCommands::VehicleCommands(Vehicle *vehicle, MAVLinkMessageSender &sender)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _sender(sender)
    , _queue(new MavCommandQueue(vehicle, sender, this))
{
    vehicle->messageRouter()->subscribe(MAVLINK_MSG_ID_COMMAND_ACK, this,
                                        [this](LinkInterface *, const mavlink_message_t &message) {
                                            _handleCommandAck(message);
                                        });
}

void VehicleCommands::_handleCommandAck(const mavlink_message_t &message)
{
    mavlink_command_ack_t ack;
    mavlink_msg_command_ack_decode(&message, &ack);

    if (VehicleLog().isDebugEnabled()) {
        qCDebug(VehicleLog).noquote() << QStringLiteral("_handleCommandAck command(%1) result(%2)")
                                             .arg(MissionCommandTree::instance()->rawName(ack.command),
                                                  ZVRMAVLink::mavResultToString(ack.result));
    }

    if (ack.result == MAV_RESULT_ACCEPTED) {
        if (ack.command == MAV_CMD_DO_SET_ROI_LOCATION) {
            _roiEnabled = true;
            emit roiEnabledChanged();
        } else if (ack.command == MAV_CMD_DO_SET_ROI_NONE) {
            _roiEnabled = false;
            emit roiEnabledChanged();
        }
    }
    if (ack.command == MAV_CMD_PREFLIGHT_STORAGE) {
        emit sensorsParametersResetAck(ack.result == MAV_RESULT_ACCEPTED);
    }
    if (ack.command == MAV_CMD_FLASH_BOOTLOADER && ack.result == MAV_RESULT_ACCEPTED) {
        // The vehicle's text, in its translation context.
        AppMessages::showAppMessage(QCoreApplication::translate("Vehicle", "Bootloader flash succeeded"));
    }

    _queue->handleCommandAck(message, ack);
}

void VehicleCommands::_send(MAV_CMD command, bool showError, float param1, float param2, float param3, float param4,
                            float param5, float param6, float param7)
{
    send(VehicleCommand::commandLong(command)
             .showingErrors(showError)
             .params(param1, param2, param3, param4, param5, param6, param7));
}

void VehicleCommands::send(const VehicleCommand &command)
{
    _queue->commandSender().send(command);
}

void VehicleCommands::setArmed(bool armed, bool showError)
{
    _send(MAV_CMD_COMPONENT_ARM_DISARM, showError, armed ? 1.0f : 0.0f);
}

void VehicleCommands::forceArm()
{
    // 2989 tells the autopilot to arm past its pre-arm checks.
    _send(MAV_CMD_COMPONENT_ARM_DISARM, true, 1.0f, 2989.0f);
}

void VehicleCommands::emergencyStop()
{
    // 21196 forces the disarm, in flight as well.
    _send(MAV_CMD_COMPONENT_ARM_DISARM, true, 0.0f, 21196.0f);
}

void VehicleCommands::abortLanding(double climbOutAltitude)
{
    _send(MAV_CMD_DO_GO_AROUND, true, static_cast<float>(climbOutAltitude));
}

void VehicleCommands::landingGearDeploy()
{
    _send(MAV_CMD_AIRFRAME_CONFIGURATION, true, -1.0f, 0.0f);
}

void VehicleCommands::landingGearRetract()
{
    _send(MAV_CMD_AIRFRAME_CONFIGURATION, true, -1.0f, 1.0f);
}

void VehicleCommands::motorTest(int motor, int percent, int timeoutSecs, bool showError)
{
    _send(MAV_CMD_DO_MOTOR_TEST, showError, static_cast<float>(motor), static_cast<float>(MOTOR_TEST_THROTTLE_PERCENT),
          static_cast<float>(percent), static_cast<float>(timeoutSecs), 0.0f,
          static_cast<float>(MOTOR_TEST_ORDER_BOARD));
}

void VehicleCommands::triggerSimpleCamera()
{
    _send(MAV_CMD_DO_DIGICAM_CONTROL, true, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}

void VehicleCommands::sendGripperAction(GRIPPER_ACTIONS gripperAction)
{
    _send(MAV_CMD_DO_GRIPPER, true, 0.0f, static_cast<float>(gripperAction));
}

void VehicleCommands::setVtolInFwdFlight(bool vtolInFwdFlight)
{
    // The flag itself follows the vehicle's EXTENDED_SYS_STATE, not this request.
    if (vtolInFwdFlight == _vehicle->vtolInFwdFlight()) {
        return;
    }
    _send(MAV_CMD_DO_VTOL_TRANSITION, true,
          static_cast<float>(vtolInFwdFlight ? MAV_VTOL_STATE_FW : MAV_VTOL_STATE_MC));
}

void VehicleCommands::flashBootloader()
{
    if (!_vehicle->apmFirmware()) {
        return;
    }
    // 290876 is the magic that guards the bootloader flash against stray commands.
    _send(MAV_CMD_FLASH_BOOTLOADER, true, 0.0f, 0.0f, 0.0f, 0.0f, 290876.0f);
}

void VehicleCommands::motorInterlock(bool enable)
{
    if (!_vehicle->apmFirmware()) {
        return;
    }
    constexpr float kMotorInterlockAuxFunction = 32.0f;
    _send(MAV_CMD_DO_AUX_FUNCTION, true, kMotorInterlockAuxFunction, enable ? 2.0f : 0.0f);
}

void VehicleCommands::sendCommand(int compId, int command, bool showError, double param1, double param2,
                                  double param3, double param4, double param5, double param6, double param7)
{
    // As COMMAND_LONG carries them: floats.
    send(VehicleCommand::commandLong(static_cast<MAV_CMD>(command))
             .to(compId)
             .showingErrors(showError)
             .params(static_cast<float>(param1), static_cast<float>(param2), static_cast<float>(param3),
                     static_cast<float>(param4), static_cast<float>(param5), static_cast<float>(param6),
                     static_cast<float>(param7)));
}

void VehicleCommands::setFlightMode(const QString &flightMode)
{
    FirmwarePlugin *firmwarePlugin = _vehicle->firmwarePlugin();
    uint8_t baseMode = 0;
    uint32_t customMode = 0;
    if (!firmwarePlugin->setFlightMode(flightMode, &baseMode, &customMode)) {
        qCWarning(VehicleLog) << "FirmwarePlugin::setFlightMode failed, flightMode:" << flightMode;
        return;
    }
    if (!_vehicle->primaryLinkFacts().present) {
        qCDebug(VehicleLog) << "setFlightMode: primary link gone!";
        return;
    }
    const uint8_t newBaseMode =
        static_cast<uint8_t>((_vehicle->baseMode() & ~MAV_MODE_FLAG_DECODE_POSITION_CUSTOM_MODE) | baseMode);
    if (firmwarePlugin->supportsDoSetModeCommand()) {
        _send(MAV_CMD_DO_SET_MODE, true, static_cast<float>(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED),
              static_cast<float>(customMode));
        return;
    }
    (void) _sender.sendMessage([&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_set_mode_pack_chan(systemId, ourComponentId, channel, out, static_cast<uint8_t>(_vehicle->id()),
                                       newBaseMode, customMode);
    });
}

void VehicleCommands::rebootVehicle()
{
    Vehicle *vehicle = _vehicle;
    send(VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN)
             .params(1)
             .quiet()
             .onResult(vehicle, [vehicle](const VehicleCommandResult &result) { _rebootResult(vehicle, result); }));
}

void VehicleCommands::_rebootResult(Vehicle *vehicle, const VehicleCommandResult &result)
{
    if (result.ack.result == MAV_RESULT_ACCEPTED) {
        // The rebooted autopilot's next heartbeat makes a new vehicle.
        vehicle->closeVehicle();
        return;
    }
    switch (result.failureCode) {
    case MavCmdResultCommandResultOnly:
        qCDebug(VehicleLog) << QStringLiteral("MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN error(%1)").arg(result.ack.result);
        break;
    case MavCmdResultFailureNoResponseToCommand:
        qCDebug(VehicleLog) << "MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN failed: no response from vehicle";
        break;
    case MavCmdResultFailureDuplicateCommand:
        qCDebug(VehicleLog) << "MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN failed: duplicate command";
        break;
    }
    // The vehicle's text, in its translation context.
    AppMessages::showAppMessage(QCoreApplication::translate("Vehicle", "Vehicle reboot failed."));
}

void VehicleCommands::startCalibration(ZVRMAVLink::CalibrationType calType)
{
    if (!_vehicle->primaryLinkFacts().present) {
        qCDebug(VehicleLog) << "startCalibration: primary link gone!";
        return;
    }
    float params[7] = {};
    switch (calType) {
    case ZVRMAVLink::CalibrationRadio:
        params[3] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationGyro:
        params[0] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationMag:
        params[1] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationAccel:
        params[4] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationLevel:
        params[4] = 2.0f;
        break;
    case ZVRMAVLink::CalibrationEsc:
        params[6] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationCopyTrims:
        params[3] = 2.0f;
        break;
    case ZVRMAVLink::CalibrationAPMCompassMot:
        params[5] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationAPMPressureAirspeed:
    case ZVRMAVLink::CalibrationPX4Pressure:
        params[2] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationAPMPreFlight: {
        params[2] = 1.0f;
        // Vehicles that stand still on the ground calibrate their gyros as well.
        const ZVRMAVLink::VehicleClass_t vehicleClass = ZVRMAVLink::vehicleClassFromMavType(_vehicle->vehicleType());
        if (vehicleClass == ZVRMAVLink::VehicleClassMultiRotor || vehicleClass == ZVRMAVLink::VehicleClassRoverBoat) {
            params[0] = 1.0f;
        }
        break;
    }
    case ZVRMAVLink::CalibrationPX4Airspeed:
        params[5] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationAPMAccelSimple:
        params[4] = 4.0f;
        break;
    case ZVRMAVLink::CalibrationNone:
    default:
        // All zero: cancels a running calibration.
        break;
    }
    (void) _sender.sendMessage([&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_command_long_pack_chan(systemId, ourComponentId, channel, out, static_cast<uint8_t>(_vehicle->id()),
                                           static_cast<uint8_t>(_vehicle->defaultComponentId()),
                                           MAV_CMD_PREFLIGHT_CALIBRATION, 0 /* confirmation */, params[0], params[1],
                                           params[2], params[3], params[4], params[5], params[6]);
    });
}

#include "moc_VehicleCommands.cpp"
