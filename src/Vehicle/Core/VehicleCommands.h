#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <mavlink.h>

#include "VehicleCommand.h"
#include "VehicleTypes.h"
#include "ZVRMAVLink.h"

class MAVLinkMessageSender;
class MavCommandQueue;
class Vehicle;

// The commands of the vehicle's controls: arming, flight mode, reboot, calibration,
// motor test and the other one-shot commands to its default component. Owns the vehicle's
// command queue, which every command of the vehicle goes through, and sends through the
// vehicle's one way out. Also COMMAND_ACK: what an acknowledgement means for the vehicle,
// before the queue settles it.
class VehicleCommands : public QObject, public VehicleTypes
{
    Q_OBJECT

public:
    VehicleCommands(Vehicle *vehicle, MAVLinkMessageSender &sender);

    MavCommandQueue *queue() const { return _queue; }
    // Every command of the vehicle, its own and its callers', goes out here.
    void send(const VehicleCommand &command);

    // Set by an accepted DO_SET_ROI_LOCATION, cleared by an accepted DO_SET_ROI_NONE.
    bool roiEnabled() const { return _roiEnabled; }

    void setArmed(bool armed, bool showError);
    void forceArm();
    void emergencyStop();
    void abortLanding(double climbOutAltitude);
    void landingGearDeploy();
    void landingGearRetract();
    void motorTest(int motor, int percent, int timeoutSecs, bool showError);
    void triggerSimpleCamera();
    void sendGripperAction(GRIPPER_ACTIONS gripperAction);
    void setVtolInFwdFlight(bool vtolInFwdFlight);
    void flashBootloader();
    void motorInterlock(bool enable);
    void sendCommand(int compId, int command, bool showError, double param1, double param2, double param3,
                     double param4, double param5, double param6, double param7);
    void setFlightMode(const QString &flightMode);
    void rebootVehicle();
    // Not queued: sent once on the primary link.
    void startCalibration(ZVRMAVLink::CalibrationType calType);

signals:
    // Every accepted ROI command, also when the flag stays as it was.
    void roiEnabledChanged();
    void sensorsParametersResetAck(bool success);

private:
    void _handleCommandAck(const mavlink_message_t &message);
    // A COMMAND_LONG to the default component, through the queue.
    void _send(MAV_CMD command, bool showError, float param1 = 0.0f, float param2 = 0.0f, float param3 = 0.0f,
               float param4 = 0.0f, float param5 = 0.0f, float param6 = 0.0f, float param7 = 0.0f);
    static void _rebootResult(Vehicle *vehicle, const VehicleCommandResult &result);

    Vehicle *_vehicle = nullptr;
    MAVLinkMessageSender &_sender;
    MavCommandQueue *_queue = nullptr;
    bool _roiEnabled = false;
};
