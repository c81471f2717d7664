#pragma once

#include <memory>
#include <vector>

#include "VehicleCommand.h"
#include "VehicleTypes.h"

class MavCommandQueue;
class Vehicle;

// The one way from a command value to the vehicle's command queue: resolves the default
// component and the form, picks the queue's send for the duplicate and fallback policy, and
// keeps the callbacks of each command until the queue settles it, handing the queue only
// its plain handler and a record of ours as user data. Owned by the queue, so a record
// outlives every call the queue can still make with it.
class VehicleCommandSender
{
public:
    VehicleCommandSender(Vehicle *vehicle, MavCommandQueue &queue);
    ~VehicleCommandSender();

    void send(const VehicleCommand &command);

    // Commands whose callbacks are still held (settled ones are let go at once).
    int pendingCallbacks() const { return static_cast<int>(_pending.size()); }
    // The queue dropped its commands unreported: their callbacks go uncalled.
    void dropPending();

private:
    struct Pending;

    static void _resultHandler(void *resultHandlerData, int compId, const mavlink_command_ack_t &ack,
                               VehicleTypes::MavCmdResultFailureCode_t failureCode);
    static void _progressHandler(void *progressHandlerData, int compId, const mavlink_command_ack_t &ack);
    std::unique_ptr<Pending> _take(const Pending *pending);

    Vehicle *_vehicle = nullptr;
    MavCommandQueue &_queue;
    std::vector<std::unique_ptr<Pending>> _pending;
};
