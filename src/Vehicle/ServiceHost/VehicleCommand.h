#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <utility>

#include <mavlink.h>

#include "VehicleTypes.h"

// How one command was settled: the component that answered (the target, when the queue
// refused it or nothing came), the acknowledgement (made up with MAV_RESULT_FAILED when
// none came) and whether the queue failed it before any answer.
struct VehicleCommandResult
{
    int compId = 0;
    mavlink_command_ack_t ack{};
    VehicleTypes::MavCmdResultFailureCode_t failureCode = VehicleTypes::MavCmdResultCommandResultOnly;

    MAV_RESULT result() const { return static_cast<MAV_RESULT>(ack.result); }
    // The vehicle answered and accepted.
    bool accepted() const
    {
        return failureCode == VehicleTypes::MavCmdResultCommandResultOnly && ack.result == MAV_RESULT_ACCEPTED;
    }
};

// One MAV_CMD for a vehicle, built by its sender and handed whole to the vehicle
// (VehicleServiceHost::sendCommand): what to send, to which component, as COMMAND_LONG
// or COMMAND_INT, whether the queue tells the user of a failure, and what to do with the
// answer. The vehicle's command queue does the retries and matches the acknowledgement.
//
//     host.sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_CHANGE_SPEED).params(1, speed, -1));
//     host.sendCommand(VehicleCommand::commandInt(MAV_CMD_DO_REPOSITION, MAV_FRAME_GLOBAL)
//                          .params(-1, 0, 0, NAN, lat, lon, alt)
//                          .quiet()
//                          .onResult(this, [this](const VehicleCommandResult &r) { ... }));
struct VehicleCommand
{
    enum class Form {
        Long,             // COMMAND_LONG
        Int,              // COMMAND_INT: params 5 and 6 are x and y (degrees, or raw in MAV_FRAME_MISSION), 7 is z
        IntWhenSupported, // COMMAND_INT when the vehicle says it takes it, else COMMAND_LONG
    };
    // While the same command to the same component still waits for its answer:
    enum class WhilePending {
        Refuse,    // the queue refuses this one as a duplicate (its failure code 2)
        SendAfter, // this one goes once that one is settled; a later one replaces it (COMMAND_LONG, no callbacks)
    };
    using ResultHandler = std::function<void(const VehicleCommandResult &result)>;
    // An in-progress acknowledgement (ack.result MAV_RESULT_IN_PROGRESS).
    using ProgressHandler = std::function<void(const VehicleCommandResult &progress)>;

    // The vehicle's default component, resolved when the command is sent.
    static constexpr int kDefaultComponent = -1;

    MAV_CMD command = MAV_CMD_ENUM_END;
    int targetCompId = kDefaultComponent;
    Form form = Form::Long;
    MAV_FRAME frame = MAV_FRAME_GLOBAL; // COMMAND_INT only
    float param1 = 0.0f;
    float param2 = 0.0f;
    float param3 = 0.0f;
    float param4 = 0.0f;
    double param5 = 0.0; // rounded to float for COMMAND_LONG
    double param6 = 0.0;
    float param7 = 0.0f;
    // The queue shows a refusal or a missing answer to the user; without a result
    // handler also the vehicle's refusal.
    bool showError = true;
    WhilePending whilePending = WhilePending::Refuse;
    // Called exactly once with the outcome. With a context, only while it lives.
    ResultHandler resultHandler;
    ProgressHandler progressHandler;
    QPointer<QObject> context;
    bool hasContext = false;
    // When set, the firmware is asked whether it supports the command: if it does not, or
    // answers "unsupported", this runs instead (and the answer is remembered for the
    // vehicle). No result handler then.
    std::function<void()> unsupportedFallback;

    static VehicleCommand commandLong(MAV_CMD command)
    {
        VehicleCommand value;
        value.command = command;
        return value;
    }
    static VehicleCommand commandInt(MAV_CMD command, MAV_FRAME frame)
    {
        VehicleCommand value;
        value.command = command;
        value.form = Form::Int;
        value.frame = frame;
        return value;
    }
    static VehicleCommand commandIntWhenSupported(MAV_CMD command, MAV_FRAME frame)
    {
        VehicleCommand value = commandInt(command, frame);
        value.form = Form::IntWhenSupported;
        return value;
    }

    // param1, param2, ... in order; those not given stay 0.
    template<typename... Params>
    VehicleCommand &params(Params... values)
    {
        static_assert(sizeof...(Params) <= 7, "a command has seven parameters");
        int index = 0;
        (_setParam(index++, static_cast<double>(values)), ...);
        return *this;
    }
    VehicleCommand &to(int compId)
    {
        targetCompId = compId;
        return *this;
    }
    VehicleCommand &showingErrors(bool show)
    {
        showError = show;
        return *this;
    }
    VehicleCommand &quiet() { return showingErrors(false); }
    VehicleCommand &sendAfterPending()
    {
        whilePending = WhilePending::SendAfter;
        return *this;
    }
    VehicleCommand &onResult(QObject *contextObject, ResultHandler handler)
    {
        _setContext(contextObject);
        resultHandler = std::move(handler);
        return *this;
    }
    VehicleCommand &onResult(ResultHandler handler)
    {
        resultHandler = std::move(handler);
        return *this;
    }
    VehicleCommand &onProgress(QObject *contextObject, ProgressHandler handler)
    {
        _setContext(contextObject);
        progressHandler = std::move(handler);
        return *this;
    }
    VehicleCommand &orIfUnsupported(std::function<void()> fallback)
    {
        unsupportedFallback = std::move(fallback);
        return *this;
    }

private:
    void _setParam(int index, double value)
    {
        switch (index) {
        case 0: param1 = static_cast<float>(value); break;
        case 1: param2 = static_cast<float>(value); break;
        case 2: param3 = static_cast<float>(value); break;
        case 3: param4 = static_cast<float>(value); break;
        case 4: param5 = value; break;
        case 5: param6 = value; break;
        default: param7 = static_cast<float>(value); break;
        }
    }
    void _setContext(QObject *contextObject)
    {
        context = contextObject;
        hasContext = contextObject != nullptr;
    }
};
