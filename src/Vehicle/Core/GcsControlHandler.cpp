#include "GcsControlHandler.h"

#include "AppMessages.h"
#include "FlyViewSettings.h"
#include "LinkInterface.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

GcsControlHandler::GcsControlHandler(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _revertAllowTakeoverIntervalMsecs(Vehicle::kOperatorControlTakeoverTimeoutMsecs)
{
    _revertAllowTakeoverTimer.setSingleShot(true);
    VehicleMessageRouter *router = vehicle->messageRouter();
    router->subscribe(MAVLINK_MSG_ID_PING, this,
                      [this](LinkInterface *link, const mavlink_message_t &message) { _handlePing(link, message); });
    router->subscribe(MAVLINK_MSG_ID_COMMAND_LONG, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleCommandLong(message); });
    router->subscribe(MAVLINK_MSG_ID_CONTROL_STATUS, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleControlStatus(message); });
}

void GcsControlHandler::_handlePing(LinkInterface *link, const mavlink_message_t &message)
{
    const std::shared_ptr<LinkInterface> sharedLink = _vehicle->primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "_handlePing: primary link gone!";
        return;
    }
    mavlink_ping_t ping;
    mavlink_msg_ping_decode(&message, &ping);
    // Only requests are answered; a ping with a target is someone's reply.
    if (ping.target_system != 0 || ping.target_component != 0) {
        return;
    }
    _vehicle->sendMessageOnLink(
        link ? link : sharedLink.get(), [&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
            mavlink_msg_ping_pack_chan(systemId, ourComponentId, channel, out, ping.time_usec, ping.seq, message.sysid,
                                       message.compid);
        });
}

void GcsControlHandler::_handleCommandLong(const mavlink_message_t &message)
{
    mavlink_command_long_t command;
    mavlink_msg_command_long_decode(&message, &command);
    if (command.target_system != _vehicle->ourSystemId()) {
        return;
    }
    if (command.command == MAV_CMD_REQUEST_OPERATOR_CONTROL) {
        emit requestOperatorControlReceived(static_cast<int>(command.param1), static_cast<int>(command.param3),
                                            static_cast<int>(command.param4));
    }
}

void GcsControlHandler::_handleControlStatus(const mavlink_message_t &message)
{
    mavlink_control_status_t status;
    mavlink_msg_control_status_decode(&message, &status);

    const bool flagsChanged = status.flags != _gcsControlStatusFlags;
    if (flagsChanged) {
        _gcsControlStatusFlags = status.flags;
        _gcsControlStatusFlags_SystemManager = status.flags & GCS_CONTROL_STATUS_FLAGS_SYSTEM_MANAGER;
        _gcsControlStatusFlags_TakeoverAllowed = status.flags & GCS_CONTROL_STATUS_FLAGS_TAKEOVER_ALLOWED;
    }
    // sysid_in_control is the system id of the main ground station.
    if (status.sysid_in_control != _gcsMain) {
        _gcsMain = status.sysid_in_control;
        _firstControlStatusReceived = true;
        emit gcsControlStatusChanged();
    } else if (!_firstControlStatusReceived) {
        _firstControlStatusReceived = true;
        emit gcsControlStatusChanged();
    } else if (flagsChanged) {
        emit gcsControlStatusChanged();
    }

    if (!_sendControlRequestAllowed && _gcsControlStatusFlags_TakeoverAllowed) {
        disconnect(&_requestOperatorControlTimer, &QTimer::timeout, nullptr, nullptr);
        _sendControlRequestAllowed = true;
        emit sendControlRequestAllowedChanged(true);
    }
}

void GcsControlHandler::setSendControlRequestAllowed(bool allowed)
{
    _sendControlRequestAllowed = allowed;
    emit sendControlRequestAllowedChanged(allowed);
}

void GcsControlHandler::requestOperatorControl(bool allowOverride, int requestTimeoutSecs)
{
    Fact *timeoutSetting = SettingsManager::instance()->flyViewSettings()->requestControlTimeout();
    const int minimum = timeoutSetting->cookedMin().toInt();
    const int maximum = timeoutSetting->cookedMax().toInt();
    const int fallback = timeoutSetting->cookedDefaultValue().toInt();
    const int timeoutToSend =
        (requestTimeoutSecs >= minimum && requestTimeoutSecs <= maximum) ? requestTimeoutSecs : fallback;

    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_REQUEST_OPERATOR_CONTROL)
                              .params(0,                     // this station asks
                                      1,                     // take control
                                      allowOverride ? 1 : 0, // others may take it over
                                      timeoutToSend)
                              .quiet()
                              .onResult(&GcsControlHandler::_requestOperatorControlResult));

    if (requestTimeoutSecs >= 1) {
        requestOperatorControlStartTimer(requestTimeoutSecs * 1000);
    }
}

void GcsControlHandler::_requestOperatorControlResult(const VehicleCommandResult &result)
{
    // The vehicle's texts, in its translation context.
    switch (result.failureCode) {
    case MavCmdResultFailureNoResponseToCommand:
        AppMessages::showAppMessage(QCoreApplication::translate("Vehicle", "No response to operator control request"));
        break;
    case MavCmdResultFailureDuplicateCommand:
        AppMessages::showAppMessage(
            QCoreApplication::translate("Vehicle", "Waiting for previous operator control request"));
        break;
    case MavCmdResultCommandResultOnly:
        // The user learns the outcome from CONTROL_STATUS.
        if (result.ack.result == MAV_RESULT_ACCEPTED) {
            qCDebug(VehicleLog) << "Operator control request accepted";
        } else {
            qCDebug(VehicleLog) << "Operator control request rejected";
        }
        break;
    }
}

void GcsControlHandler::requestOperatorControlStartTimer(int requestTimeoutMsecs)
{
    setSendControlRequestAllowed(false);
    _requestOperatorControlTimer.stop();
    // Precise, so the remaining time QML shows never exceeds the period asked for.
    _requestOperatorControlTimer.setTimerType(Qt::PreciseTimer);
    _requestOperatorControlTimer.setSingleShot(true);
    _requestOperatorControlTimer.setInterval(requestTimeoutMsecs);
    disconnect(&_requestOperatorControlTimer, &QTimer::timeout, nullptr, nullptr);
    connect(&_requestOperatorControlTimer, &QTimer::timeout, this, [this] { setSendControlRequestAllowed(true); });
    _requestOperatorControlTimer.start();
}

int GcsControlHandler::requestOperatorControlRemainingMsecs() const
{
    return _requestOperatorControlTimer.remainingTime();
}

void GcsControlHandler::startTimerRevertAllowTakeover()
{
    _revertAllowTakeoverTimer.stop();
    _revertAllowTakeoverTimer.setSingleShot(true);
    _revertAllowTakeoverTimer.setInterval(_revertAllowTakeoverIntervalMsecs);
    disconnect(&_revertAllowTakeoverTimer, &QTimer::timeout, nullptr, nullptr);
    connect(&_revertAllowTakeoverTimer, &QTimer::timeout, this, [this] {
        // Only while this station is still the one in control.
        if (_vehicle->ourSystemId() == _gcsMain) {
            requestOperatorControl(false, 0);
        }
    });
    _revertAllowTakeoverTimer.start();
}

#include "moc_GcsControlHandler.cpp"
