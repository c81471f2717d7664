#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <mavlink.h>

#include "VehicleCommand.h"
#include "VehicleTypes.h"

class LinkInterface;
class Vehicle;

// The ground station's standing with the vehicle: answering PING requests, operator
// control requests (COMMAND_LONG) and who is in control (CONTROL_STATUS); and this
// station's own requests for control, with the timers that follow them.
class GcsControlHandler : public QObject, public VehicleTypes
{
    Q_OBJECT

public:
    explicit GcsControlHandler(Vehicle *vehicle);

    bool sendControlRequestAllowed() const { return _sendControlRequestAllowed; }
    uint8_t gcsMain() const { return _gcsMain; }
    bool gcsControlStatusFlags_SystemManager() const { return _gcsControlStatusFlags_SystemManager; }
    bool gcsControlStatusFlags_TakeoverAllowed() const { return _gcsControlStatusFlags_TakeoverAllowed; }
    bool firstControlStatusReceived() const { return _firstControlStatusReceived; }
    // Its timeout reverts an offered takeover.
    QTimer *requestOperatorControlTimer() { return &_requestOperatorControlTimer; }
    // Emits sendControlRequestAllowedChanged every time, also when unchanged.
    void setSendControlRequestAllowed(bool allowed);

    // Asks for control; a timeout outside the setting's range sends the setting's default.
    void requestOperatorControl(bool allowOverride, int requestTimeoutSecs);
    // No further request until the timer runs out (or the vehicle allows a takeover).
    void requestOperatorControlStartTimer(int requestTimeoutMsecs);
    int requestOperatorControlRemainingMsecs() const;
    // Takes back an allowed takeover after the interval, if this station is still in control.
    void startTimerRevertAllowTakeover();
    void setRevertAllowTakeoverInterval(int msecs) { _revertAllowTakeoverIntervalMsecs = msecs; }

signals:
    void gcsControlStatusChanged();
    void sendControlRequestAllowedChanged(bool sendControlRequestAllowed);
    void requestOperatorControlReceived(int sysIdRequestingControl, int allowTakeover, int requestTimeoutSecs);

private:
    void _handlePing(LinkInterface *link, const mavlink_message_t &message);
    void _handleCommandLong(const mavlink_message_t &message);
    void _handleControlStatus(const mavlink_message_t &message);
    static void _requestOperatorControlResult(const VehicleCommandResult &result);

    Vehicle *_vehicle = nullptr;
    uint8_t _gcsMain = 0;
    uint8_t _gcsControlStatusFlags = 0;
    bool _gcsControlStatusFlags_SystemManager = false;
    bool _gcsControlStatusFlags_TakeoverAllowed = false;
    bool _firstControlStatusReceived = false;
    bool _sendControlRequestAllowed = true;
    QTimer _requestOperatorControlTimer;
    QTimer _revertAllowTakeoverTimer;
    int _revertAllowTakeoverIntervalMsecs;
};
