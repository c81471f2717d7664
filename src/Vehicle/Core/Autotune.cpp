#include "Autotune.h"

#include "AppMessages.h"
#include "MavCommandQueue.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(AutotuneLog, "Vehicle.Autotune")

Autotune::Autotune(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _autotuneStatus(tr("Autotune: Not performed"))
{
    _pollTimer.setInterval(kPollIntervalMSecs);
    _pollTimer.setSingleShot(false);
    connect(&_pollTimer, &ZVRClockTimer::timeout, this, &Autotune::sendMavlinkRequest);
}

void Autotune::autotuneRequest()
{
    sendMavlinkRequest();
    _pollTimer.start();
    _autotuneInProgress = true;
    _autotuneStatus = tr("Autotune: In progress");
    emit autotuneChanged();
}

void Autotune::sendMavlinkRequest()
{
    if (_pollPending) {
        // The previous poll still waits for its acknowledgement; a second one would be
        // refused as a duplicate and end the tune.
        qCDebug(AutotuneLog) << "poll skipped, previous poll still pending";
        return;
    }
    if (!_vehicle->mavCommandQueue()) {
        return;
    }

    _pollPending = true;
    _vehicle->sendCommand(
        VehicleCommand::commandLong(MAV_CMD_DO_AUTOTUNE_ENABLE)
            .to(MAV_COMP_ID_AUTOPILOT1)
            .params(1)
            .quiet()
            .onResult(this, [this](const VehicleCommandResult &result) { _handleAck(result.ack, result.failureCode); })
            .onProgress(this, [this](const VehicleCommandResult &progress) { _handleProgress(progress.ack); }));
}

void Autotune::_handleAck(const mavlink_command_ack_t &ack, VehicleTypes::MavCmdResultFailureCode_t failureCode)
{
    if (failureCode == VehicleTypes::MavCmdResultFailureDuplicateCommand) {
        // The same command still waits for its answer in the queue: the tune goes on and
        // the next tick polls again.
        _pollPending = false;
        qCDebug(AutotuneLog) << "duplicate poll refused, tune continues";
        return;
    }
    _pollPending = false;

    if (!_autotuneInProgress) {
        qCWarning(AutotuneLog) << "Ack received for a command different from MAV_CMD_DO_AUTOTUNE_ENABLE ot wrong UI state.";
        return;
    }

    if (failureCode != VehicleTypes::MavCmdResultCommandResultOnly) {
        _stopTune();
        _autotuneStatus = tr("Autotune: Failed");
    } else {
        switch (ack.result) {
        case MAV_RESULT_ACCEPTED:
        case MAV_RESULT_IN_PROGRESS:
            _handleAckStatus(ack.progress);
            break;
        case MAV_RESULT_FAILED:
            _stopTune();
            _autotuneStatus = tr("Autotune: Failed");
            break;
        default:
            _stopTune();
            _autotuneStatus = tr("Autotune: Ack error %1").arg(ack.result);
            break;
        }
    }
    emit autotuneChanged();
}

void Autotune::_handleProgress(const mavlink_command_ack_t &ack)
{
    // An in-progress acknowledgement answers the poll; the next one may go.
    _pollPending = false;

    if (!_autotuneInProgress) {
        qCWarning(AutotuneLog) << "Ack received for a command different from MAV_CMD_DO_AUTOTUNE_ENABLE ot wrong UI state.";
        return;
    }
    _handleAckStatus(ack.progress);
    emit autotuneChanged();
}

void Autotune::_handleAckStatus(uint8_t progress)
{
    _autotuneProgress = progress / 100.0f;

    if (progress < 20) {
        _autotuneStatus = tr("Autotune: initializing");
    } else if (progress < 40) {
        _autotuneStatus = tr("Autotune: roll");
    } else if (progress < 60) {
        _autotuneStatus = tr("Autotune: pitch");
    } else if (progress < 80) {
        _autotuneStatus = tr("Autotune: yaw");
    } else if (progress == 95) {
        _autotuneStatus = tr("Wait for disarm");
        if (!_disarmMessageDisplayed) {
            AppMessages::showAppMessage(tr("Land and disarm the vehicle in order to apply the parameters."));
            _disarmMessageDisplayed = true;
        }
    } else if (progress < 100) {
        _autotuneStatus = tr("Autotune: in progress");
    } else if (progress == 100) {
        _autotuneStatus = tr("Autotune: Success");
        _pollTimer.stop();
        _autotuneInProgress = false;
        AppMessages::showAppMessage(tr("Autotune successful."));
    } else {
        _autotuneStatus = tr("Autotune: Unknown error");
        _pollTimer.stop();
        _autotuneInProgress = false;
    }
}

void Autotune::_stopTune()
{
    _pollTimer.stop();
    _autotuneInProgress = false;
    _disarmMessageDisplayed = false;
}

#include "moc_Autotune.cpp"
