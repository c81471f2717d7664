#pragma once

#include <mavlink.h>

// Result types of commands and message requests, shared by the vehicle and the
// objects that talk to it. Carries no data and no virtual operations.
class VehicleTypes
{
public:
    // The numbers are part of MavCommandQueue::commandResult.
    typedef enum {
        MavCmdResultCommandResultOnly,          ///< the acknowledgement's MAV_RESULT is the whole outcome
        MavCmdResultFailureNoResponseToCommand, ///< no acknowledgement after the last try, or no link
        MavCmdResultFailureDuplicateCommand,    ///< same command to the same component still waiting
    } MavCmdResultFailureCode_t;

    typedef void (*MavCmdResultHandler)(void *resultHandlerData, int compId, const mavlink_command_ack_t &ack, MavCmdResultFailureCode_t failureCode);
    typedef void (*MavCmdProgressHandler)(void *progressHandlerData, int compId, const mavlink_command_ack_t &ack);

    typedef struct MavCmdAckHandlerInfo_s {
        MavCmdResultHandler resultHandler = nullptr;
        void *resultHandlerData = nullptr;
        MavCmdProgressHandler progressHandler = nullptr;
        void *progressHandlerData = nullptr;
    } MavCmdAckHandlerInfo_t;

    typedef enum {
        RequestMessageNoFailure,
        RequestMessageFailureCommandError,
        RequestMessageFailureCommandNotAcked,
        RequestMessageFailureMessageNotReceived,
        RequestMessageFailureDuplicate,
    } RequestMessageResultHandlerFailureCode_t;

    // The message is all zero unless the request succeeded.
    typedef void (*RequestMessageResultHandler)(void *resultHandlerData, MAV_RESULT commandResult, RequestMessageResultHandlerFailureCode_t failureCode, const mavlink_message_t &message);
};
