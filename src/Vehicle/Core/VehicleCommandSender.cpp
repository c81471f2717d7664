#include "VehicleCommandSender.h"

#include "MavCommandQueue.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <algorithm>

ZVR_DECLARE_LOGGING_CATEGORY(MavCommandQueueLog)

struct VehicleCommandSender::Pending
{
    VehicleCommandSender *sender = nullptr;
    int targetCompId = 0;
    MAV_CMD command = MAV_CMD_ENUM_END;
    bool hasContext = false;
    QPointer<QObject> context;
    VehicleCommand::ResultHandler onResult;
    VehicleCommand::ProgressHandler onProgress;

    bool contextGone() const { return hasContext && !context; }
};

VehicleCommandSender::VehicleCommandSender(Vehicle *vehicle, MavCommandQueue &queue)
    : _vehicle(vehicle)
    , _queue(queue)
{
}

VehicleCommandSender::~VehicleCommandSender() = default;

void VehicleCommandSender::dropPending()
{
    _pending.clear();
}

void VehicleCommandSender::send(const VehicleCommand &command)
{
    const int compId =
        command.targetCompId == VehicleCommand::kDefaultComponent ? _vehicle->defaultComponentId() : command.targetCompId;
    const bool commandInt = command.form == VehicleCommand::Form::Int
                            || (command.form == VehicleCommand::Form::IntWhenSupported
                                && (_vehicle->capabilityBits() & MAV_PROTOCOL_CAPABILITY_COMMAND_INT));
    const MAV_FRAME frame = commandInt ? command.frame : MAV_FRAME_GLOBAL;
    // COMMAND_LONG carries floats: queued as they go out.
    const double param5 = commandInt ? command.param5 : static_cast<float>(command.param5);
    const double param6 = commandInt ? command.param6 : static_cast<float>(command.param6);
    const bool callbacks = command.resultHandler || command.progressHandler;

    if (command.unsupportedFallback) {
        if (callbacks || command.whilePending != VehicleCommand::WhilePending::Refuse) {
            qCWarning(MavCommandQueueLog) << "a command with a fallback takes no callbacks and no wait; sent without";
        }
        _queue.sendCommandWithLambdaFallbackWorker(command.unsupportedFallback, commandInt, compId, command.command,
                                                   frame, command.showError, command.param1, command.param2,
                                                   command.param3, command.param4, param5, param6, command.param7);
        return;
    }
    if (command.whilePending == VehicleCommand::WhilePending::SendAfter) {
        if (callbacks || commandInt) {
            qCWarning(MavCommandQueueLog) << "a command sent after the pending one goes as COMMAND_LONG without callbacks";
        }
        _queue.sendAfterPendingWorker(command.showError, compId, command.command, command.param1, command.param2,
                                      command.param3, command.param4, static_cast<float>(param5),
                                      static_cast<float>(param6), command.param7);
        return;
    }

    VehicleTypes::MavCmdAckHandlerInfo_t handlerInfo;
    if (callbacks) {
        auto pending = std::make_unique<Pending>();
        pending->sender = this;
        pending->targetCompId = compId;
        pending->command = command.command;
        pending->hasContext = command.hasContext;
        pending->context = command.context;
        pending->onResult = command.resultHandler;
        pending->onProgress = command.progressHandler;
        // Always the result handler: it is what lets the record go.
        handlerInfo.resultHandler = &VehicleCommandSender::_resultHandler;
        handlerInfo.resultHandlerData = pending.get();
        if (pending->onProgress) {
            handlerInfo.progressHandler = &VehicleCommandSender::_progressHandler;
            handlerInfo.progressHandlerData = pending.get();
        }
        _pending.push_back(std::move(pending));
    }
    _queue.sendWorker(commandInt, command.showError, callbacks ? &handlerInfo : nullptr, compId, command.command, frame,
                      command.param1, command.param2, command.param3, command.param4, param5, param6,
                      command.param7);
}

std::unique_ptr<VehicleCommandSender::Pending> VehicleCommandSender::_take(const Pending *pending)
{
    const auto it = std::find_if(_pending.begin(), _pending.end(),
                                 [pending](const std::unique_ptr<Pending> &held) { return held.get() == pending; });
    if (it == _pending.end()) {
        return nullptr;
    }
    std::unique_ptr<Pending> taken = std::move(*it);
    _pending.erase(it);
    return taken;
}

void VehicleCommandSender::_resultHandler(void *resultHandlerData, int compId, const mavlink_command_ack_t &ack,
                                          VehicleTypes::MavCmdResultFailureCode_t failureCode)
{
    auto *pending = static_cast<Pending *>(resultHandlerData);
    // Let go before the call: the handler may send again, or take the vehicle away.
    const std::unique_ptr<Pending> settled = pending->sender->_take(pending);
    if (!settled || settled->contextGone() || !settled->onResult) {
        return;
    }
    settled->onResult(VehicleCommandResult{compId, ack, failureCode});
}

void VehicleCommandSender::_progressHandler(void *progressHandlerData, int compId, const mavlink_command_ack_t &ack)
{
    auto *pending = static_cast<Pending *>(progressHandlerData);
    // A progress answer that leaves nothing queued (PX4's autotune) settles the command.
    std::unique_ptr<Pending> settled;
    if (!pending->sender->_queue.isPending(pending->targetCompId, pending->command)) {
        settled = pending->sender->_take(pending);
    }
    if (pending->contextGone() || !pending->onProgress) {
        return;
    }
    // A copy: the handler may take the vehicle away, and the record with it.
    const VehicleCommand::ProgressHandler onProgress = pending->onProgress;
    onProgress(VehicleCommandResult{compId, ack, VehicleTypes::MavCmdResultCommandResultOnly});
}
