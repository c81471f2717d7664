#include "MavCommandQueue.h"

#include "AppMessages.h"
#include "FirmwarePlugin.h"
#include "MAVLinkMessageEncoder.h"
#include "MissionCommandTree.h"
#include "Vehicle.h"
#include "VehicleCommandSender.h"
#include "VehicleLinkManager.h"
#include "ZVRIntegerConversion.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include <cmath>
#include <limits>
#include <utility>

ZVR_LOGGING_CATEGORY(MavCommandQueueLog, "Vehicle.MavCommandQueue")

namespace {

QString messageName(uint32_t msgId, bool *known = nullptr)
{
    const mavlink_message_info_t *info = mavlink_get_message_info_by_id(msgId);
    if (known) {
        *known = info != nullptr;
    }
    return info ? QString::fromLatin1(info->name) : QString::number(msgId);
}

// Handler data of a command sent with a fallback; freed by its result handler or by stop().
struct FallbackHandlerData {
    Vehicle *vehicle = nullptr;
    bool showError = false;
    std::function<void()> fallback;
};

} // namespace

MavCommandQueue::MavCommandQueue(Vehicle *vehicle, MAVLinkMessageSender &sender, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
    , _sender(sender)
    , _commandSender(std::make_unique<VehicleCommandSender>(vehicle, *this))
{
    _responseCheckTimer.setSingleShot(false);
    _responseCheckTimer.setInterval(kResponseCheckIntervalMSecs);
    connect(&_responseCheckTimer, &ZVRClockTimer::timeout, this, &MavCommandQueue::_responseTimeoutCheck);
}

void MavCommandQueue::setAckTimeout(std::chrono::milliseconds timeout)
{
    _ackTimeoutMSecs = static_cast<int>(timeout.count());
    _responseCheckTimer.setInterval(qMin(kResponseCheckIntervalMSecs, qMax(10, _ackTimeoutMSecs)));
}

void MavCommandQueue::setClock(ZVRClock clock)
{
    _clock = clock;
    _responseCheckTimer.setClock(std::move(clock));
}

MavCommandQueue::~MavCommandQueue()
{
    _responseCheckTimer.stop();
    _responseCheckTimer.disconnect();
    _freeEntries();
    _waitingList.clear();
}

int MavCommandQueue::maxTriesForCommand(MAV_CMD command)
{
    switch (command) {
    case MAV_CMD_PREFLIGHT_STORAGE:
    case MAV_CMD_RUN_PREARM_CHECKS:
    case MAV_CMD_REQUEST_MESSAGE:
    case MAV_CMD_REQUEST_AUTOPILOT_CAPABILITIES:
        return 3;
    default:
        return 1;
    }
}

QString MavCommandQueue::failureCodeToString(MavCmdResultFailureCode_t failureCode)
{
    switch (failureCode) {
    case MavCmdResultCommandResultOnly:
        return QStringLiteral("Command Result Only");
    case MavCmdResultFailureNoResponseToCommand:
        return QStringLiteral("No Response To Command");
    case MavCmdResultFailureDuplicateCommand:
        return QStringLiteral("Duplicate Command");
    }
    return QStringLiteral("Unknown (%1)").arg(static_cast<int>(failureCode));
}

void MavCommandQueue::showCommandAckError(const mavlink_command_ack_t &ack)
{
    const MissionCommandTree *tree = MissionCommandTree::instance();
    const QString friendlyName = tree->friendlyName(ack.command);
    const QString rawName = tree->rawName(ack.command);
    const QString label = friendlyName.isEmpty() ? rawName : QStringLiteral("%1 (%2)").arg(friendlyName, rawName);

    switch (ack.result) {
    case MAV_RESULT_TEMPORARILY_REJECTED:
        AppMessages::showAppMessage(tr("%1 command temporarily rejected").arg(label));
        break;
    case MAV_RESULT_DENIED:
        AppMessages::showAppMessage(tr("%1 command denied").arg(label));
        break;
    case MAV_RESULT_UNSUPPORTED:
        AppMessages::showAppMessage(tr("%1 command not supported").arg(label));
        break;
    case MAV_RESULT_FAILED:
        AppMessages::showAppMessage(tr("%1 command failed").arg(label));
        break;
    default:
        break;
    }
}

QString MavCommandQueue::_commandLogLabel(MAV_CMD command, float param1) const
{
    const MissionCommandTree *tree = MissionCommandTree::instance();
    const QString friendlyName = tree->friendlyName(command);
    const QString rawName = tree->rawName(command);
    QString label = friendlyName.isEmpty() ? rawName : QStringLiteral("%1 (%2)").arg(friendlyName, rawName);
    if (command == MAV_CMD_REQUEST_MESSAGE && !std::isnan(param1) && param1 >= 0) {
        bool known = false;
        const QString name = messageName(static_cast<uint32_t>(param1), &known);
        if (known) {
            label += QStringLiteral(" [%1]").arg(name);
        }
    }
    return label;
}

int MavCommandQueue::_findEntryIndex(int targetCompId, MAV_CMD command) const
{
    for (int i = 0; i < _commandList.count(); i++) {
        if (_commandList[i].targetCompId == targetCompId && _commandList[i].command == command) {
            return i;
        }
    }
    return -1;
}

void MavCommandQueue::_reportFailure(const MavCmdAckHandlerInfo_t &ackHandlerInfo, int targetCompId, MAV_CMD command,
                                     MavCmdResultFailureCode_t failureCode)
{
    mavlink_command_ack_t ack{};
    ack.command = static_cast<uint16_t>(command);
    ack.result = MAV_RESULT_FAILED;
    if (ackHandlerInfo.resultHandler) {
        (*ackHandlerInfo.resultHandler)(ackHandlerInfo.resultHandlerData, targetCompId, ack, failureCode);
    } else {
        emit commandResult(_vehicle->id(), targetCompId, command, MAV_RESULT_FAILED, failureCode);
    }
}

void MavCommandQueue::sendWorker(bool commandInt, bool showError, const MavCmdAckHandlerInfo_t *ackHandlerInfo,
                                 int targetCompId, MAV_CMD command, MAV_FRAME frame,
                                 float param1, float param2, float param3, float param4,
                                 double param5, double param6, float param7)
{
    if (_stopped) {
        return;
    }

    const MavCmdAckHandlerInfo_t handlerInfo = ackHandlerInfo ? *ackHandlerInfo : MavCmdAckHandlerInfo_t();

    QString failureReason;
    QString userReason;
    MavCmdResultFailureCode_t failureCode = MavCmdResultCommandResultOnly;
    if (targetCompId == MAV_COMP_ID_ALL) {
        failureReason = QStringLiteral("MAV_COMP_ID_ALL not supported");
        userReason = tr("Internal error - MAV_COMP_ID_ALL not supported");
        failureCode = MavCmdResultCommandResultOnly;
    } else {
        const int index = _findEntryIndex(targetCompId, command);
        // Motor tests and message intervals may stack up for one component.
        if (index >= 0 && command != MAV_CMD_DO_MOTOR_TEST && command != MAV_CMD_SET_MESSAGE_INTERVAL) {
            failureReason = QStringLiteral("duplicate command");
            userReason = tr("Waiting on previous response to same command.");
            failureCode = MavCmdResultFailureDuplicateCommand;
        }
    }

    if (!failureReason.isEmpty()) {
        qCDebug(MavCommandQueueLog) << QStringLiteral("sendWorker failing %1").arg(failureReason)
                                    << MissionCommandTree::instance()->rawName(command)
                                    << param1 << param2 << param3 << param4 << param5 << param6 << param7;
        _reportFailure(handlerInfo, targetCompId, command, failureCode);
        if (showError) {
            AppMessages::showAppMessage(tr("Unable to send command: %1.").arg(userReason));
        }
        return;
    }

    const VehicleLinkFacts link = _vehicle->primaryLinkFacts();
    if (!link.present) {
        qCDebug(MavCommandQueueLog) << "sendWorker: primary link gone!";
        _reportFailure(handlerInfo, targetCompId, command, MavCmdResultFailureNoResponseToCommand);
        if (showError) {
            AppMessages::showAppMessage(tr("Unable to send command: Vehicle is not connected."));
        }
        return;
    }

    MavCommandQueueEntry_t entry;
    entry.targetCompId = targetCompId;
    entry.useCommandInt = commandInt;
    entry.command = command;
    entry.frame = frame;
    entry.param1 = param1;
    entry.param2 = param2;
    entry.param3 = param3;
    entry.param4 = param4;
    entry.param5 = param5;
    entry.param6 = param6;
    entry.param7 = param7;
    entry.showError = showError;
    entry.ackHandlerInfo = handlerInfo;
    entry.maxTries = maxTriesForCommand(command);
    entry.tryCount = 0;
    entry.ackTimeoutMSecs = link.highLatency ? kAckTimeoutHighLatencyMSecs : _ackTimeoutMSecs;
    entry.sentMs = _clock.nowMs();

    qCDebug(MavCommandQueueLog) << "Sending" << _commandLogLabel(command, param1) << "param1-7:" << command
                                << param1 << param2 << param3 << param4 << param5 << param6 << param7;

    _commandList.append(entry);
    // Checked only while something waits for its answer: an idle queue costs nothing.
    if (!_responseCheckTimer.isActive()) {
        _responseCheckTimer.start();
    }
    _sendFromList(static_cast<int>(_commandList.count()) - 1);
}

void MavCommandQueue::sendAfterPendingWorker(bool showError, int targetCompId, MAV_CMD command, float param1,
                                             float param2, float param3, float param4, float param5, float param6,
                                             float param7)
{
    if (_stopped) {
        return;
    }
    if (_findEntryIndex(targetCompId, command) < 0) {
        sendWorker(false, showError, nullptr, targetCompId, command, MAV_FRAME_GLOBAL, param1, param2, param3, param4,
                   param5, param6, param7);
        return;
    }
    WaitingCommand waiting{targetCompId, command, showError, {param1, param2, param3, param4, param5, param6, param7}};
    for (WaitingCommand &queued : _waitingList) {
        if (queued.targetCompId == targetCompId && queued.command == command) {
            qCDebug(MavCommandQueueLog) << "replacing waiting" << _commandLogLabel(command, queued.params[0]);
            queued = waiting;
            return;
        }
    }
    qCDebug(MavCommandQueueLog) << "waiting for the pending" << _commandLogLabel(command, param1);
    _waitingList.append(waiting);
}

void MavCommandQueue::_sendWaiting(int targetCompId, MAV_CMD command)
{
    if (_stopped || _findEntryIndex(targetCompId, command) >= 0) {
        return;
    }
    for (qsizetype i = 0; i < _waitingList.size(); ++i) {
        if (_waitingList[i].targetCompId == targetCompId && _waitingList[i].command == command) {
            const WaitingCommand waiting = _waitingList.takeAt(i);
            const float *p = waiting.params;
            sendWorker(false, waiting.showError, nullptr, targetCompId, command, MAV_FRAME_GLOBAL, p[0], p[1], p[2], p[3],
                       p[4], p[5], p[6]);
            return;
        }
    }
}

void MavCommandQueue::_sendFromList(int index)
{
    const MavCommandQueueEntry_t entry = _commandList[index];
    const MissionCommandTree *tree = MissionCommandTree::instance();
    const QString rawName = tree->rawName(entry.command);
    const QString friendlyName = tree->friendlyName(entry.command);

    const int triesSoFar = _commandList[index].tryCount++;
    // A vehicle heard on no link gets no resends: they would only go unanswered.
    const bool lostVehicle = triesSoFar > 0 && _vehicle->vehicleLinkManager()
                             && _vehicle->vehicleLinkManager()->communicationLost();
    if (triesSoFar >= entry.maxTries || lostVehicle) {
        QString logMessage = QStringLiteral("Giving up sending command after max retries: %1").arg(rawName);
        if (entry.command == MAV_CMD_REQUEST_MESSAGE) {
            const uint32_t msgId = std::isnan(entry.param1) || entry.param1 < 0 ? 0 : static_cast<uint32_t>(entry.param1);
            logMessage += QStringLiteral(" requesting: %1").arg(messageName(msgId));
        }
        qCWarning(MavCommandQueueLog) << logMessage;

        // Removed before reporting, so that a handler may queue the same command again.
        _commandList.removeAt(index);
        const QPointer<MavCommandQueue> self(this);
        _reportFailure(entry.ackHandlerInfo, entry.targetCompId, entry.command, MavCmdResultFailureNoResponseToCommand);
        if (entry.showError) {
            AppMessages::showAppMessage(tr("Vehicle did not respond to command: %1").arg(friendlyName));
        }
        if (self) {
            _sendWaiting(entry.targetCompId, entry.command);
        }
        return;
    }

    qCDebug(MavCommandQueueLog) << "Sending" << _commandLogLabel(entry.command, entry.param1) << "tryCount:param1-7"
                                << triesSoFar << entry.param1 << entry.param2 << entry.param3 << entry.param4
                                << entry.param5 << entry.param6 << entry.param7;

    const uint8_t targetSystem = static_cast<uint8_t>(_vehicle->id());
    const bool sent = _sender.sendMessage(
        [&entry, triesSoFar, targetSystem](uint8_t systemId, uint8_t componentId, uint8_t channel,
                                           mavlink_message_t *message) {
            _packCommand(entry, triesSoFar, targetSystem, systemId, componentId, channel, message);
        });
    if (!sent) {
        qCDebug(MavCommandQueueLog) << "_sendFromList: primary link gone!";
    }
}

void MavCommandQueue::_packCommand(const MavCommandQueueEntry_t &entry, int tryCount, uint8_t targetSystem,
                                   uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message)
{
    if (entry.useCommandInt) {
        mavlink_command_int_t cmd{};
        cmd.target_system = targetSystem;
        cmd.target_component = static_cast<uint8_t>(entry.targetCompId);
        cmd.command = static_cast<uint16_t>(entry.command);
        cmd.frame = static_cast<uint8_t>(entry.frame);
        cmd.current = 0;
        cmd.autocontinue = 0;
        cmd.param1 = entry.param1;
        cmd.param2 = entry.param2;
        cmd.param3 = entry.param3;
        cmd.param4 = entry.param4;
        const bool scale = entry.frame != MAV_FRAME_MISSION;
        cmd.x = ZVRIntegerConversion::commandIntCoordinate(entry.param5, scale);
        cmd.y = ZVRIntegerConversion::commandIntCoordinate(entry.param6, scale);
        cmd.z = entry.param7;
        mavlink_msg_command_int_encode_chan(systemId, componentId, channel, message, &cmd);
        return;
    }
    mavlink_command_long_t cmd{};
    cmd.target_system = targetSystem;
    cmd.target_component = static_cast<uint8_t>(entry.targetCompId);
    cmd.command = static_cast<uint16_t>(entry.command);
    cmd.confirmation = static_cast<uint8_t>(qMin(tryCount, 255));
    cmd.param1 = entry.param1;
    cmd.param2 = entry.param2;
    cmd.param3 = entry.param3;
    cmd.param4 = entry.param4;
    cmd.param5 = static_cast<float>(entry.param5);
    cmd.param6 = static_cast<float>(entry.param6);
    cmd.param7 = entry.param7;
    mavlink_msg_command_long_encode_chan(systemId, componentId, channel, message, &cmd);
}

void MavCommandQueue::_responseTimeoutCheck()
{
    if (_commandList.isEmpty()) {
        _responseCheckTimer.stop();
        return;
    }

    // Walk backwards: handlers run from here may remove entries.
    for (int i = static_cast<int>(_commandList.count()) - 1; i >= 0; i--) {
        if (_stopped) {
            break;
        }
        if (i >= _commandList.count()) {
            i = static_cast<int>(_commandList.count());
            continue;
        }
        const MavCommandQueueEntry_t &entry = _commandList[i];
        if (_clock.nowMs() - entry.sentMs > entry.ackTimeoutMSecs) {
            _sendFromList(i);
        }
    }
}

void MavCommandQueue::handleCommandAck(const mavlink_message_t &message, const mavlink_command_ack_t &ack)
{
    // An acknowledgement addressed to another ground station is not ours to match.
    if (ack.target_system != 0 && ack.target_system != _vehicle->ourSystemId()) {
        qCDebug(MavCommandQueueLog) << "handleCommandAck ignoring ack for other GCS" << ack.target_system
                                    << MissionCommandTree::instance()->rawName(ack.command);
        return;
    }

    const int index = _findEntryIndex(message.compid, static_cast<MAV_CMD>(ack.command));
    if (index < 0) {
        qCDebug(MavCommandQueueLog) << "handleCommandAck Ack not in list"
                                    << MissionCommandTree::instance()->rawName(ack.command);
        return;
    }

    if (ack.result == MAV_RESULT_IN_PROGRESS) {
        if (_vehicle->px4Firmware() && ack.command == MAV_CMD_DO_AUTOTUNE_ENABLE) {
            // PX4 reports autotune progress by asking for it; the command itself is done.
            const MavCommandQueueEntry_t entry = _commandList.takeAt(index);
            if (entry.ackHandlerInfo.progressHandler) {
                (*entry.ackHandlerInfo.progressHandler)(entry.ackHandlerInfo.progressHandlerData, message.compid, ack);
            }
            return;
        }
        MavCommandQueueEntry_t &entry = _commandList[index];
        entry.maxTries = 1;
        entry.sentMs = _clock.nowMs();
        const MavCmdAckHandlerInfo_t handlerInfo = entry.ackHandlerInfo;
        if (handlerInfo.progressHandler) {
            (*handlerInfo.progressHandler)(handlerInfo.progressHandlerData, message.compid, ack);
        }
        return;
    }

    const MavCommandQueueEntry_t entry = _commandList.takeAt(index);
    const QPointer<MavCommandQueue> self(this); // a handler may take the vehicle away
    if (entry.ackHandlerInfo.resultHandler) {
        (*entry.ackHandlerInfo.resultHandler)(entry.ackHandlerInfo.resultHandlerData, message.compid, ack,
                                              MavCmdResultCommandResultOnly);
    } else {
        if (entry.showError) {
            showCommandAckError(ack);
        }
        emit commandResult(_vehicle->id(), message.compid, ack.command, ack.result, MavCmdResultCommandResultOnly);
    }
    if (self) {
        _sendWaiting(entry.targetCompId, entry.command);
    }
}

void MavCommandQueue::stop()
{
    qCDebug(MavCommandQueueLog) << "stop - clearing pending commands and halting response timer";
    _stopped = true;
    _responseCheckTimer.stop();
    _responseCheckTimer.disconnect();
    _freeEntries();
    _commandSender->dropPending();
}

void MavCommandQueue::_freeEntries()
{
    // Dropped commands report nothing, but the fallback records they hold are ours to free.
    const QList<MavCommandQueueEntry_t> entries = std::exchange(_commandList, {});
    for (const MavCommandQueueEntry_t &entry : entries) {
        if (entry.ackHandlerInfo.resultHandler == &MavCommandQueue::_fallbackResultHandler) {
            delete static_cast<FallbackHandlerData *>(entry.ackHandlerInfo.resultHandlerData);
        }
    }
}

void MavCommandQueue::sendCommandWithLambdaFallbackWorker(std::function<void()> fallback, bool commandInt, int compId,
                                                          MAV_CMD command, MAV_FRAME frame, bool showError,
                                                          float param1, float param2, float param3, float param4,
                                                          double param5, double param6, float param7)
{
    if (!commandInt) {
        frame = MAV_FRAME_GLOBAL;
        param5 = static_cast<float>(param5);
        param6 = static_cast<float>(param6);
    }

    FirmwarePluginInstanceData *instanceData = _vehicle->firmwarePluginInstanceData();
    if (instanceData) {
        if (instanceData->commandSupport(command) == FirmwarePluginInstanceData::CommandSupport_t::Unsupported) {
            fallback();
            return;
        }
        const auto learned = instanceData->_commandSupport.constFind(command);
        if (learned != instanceData->_commandSupport.constEnd()) {
            if (learned.value() == FirmwarePluginInstanceData::CommandSupport_t::Supported) {
                sendWorker(commandInt, showError, nullptr, compId, command, frame, param1, param2, param3, param4,
                           param5, param6, param7);
                return;
            }
            if (learned.value() == FirmwarePluginInstanceData::CommandSupport_t::Unsupported) {
                fallback();
                return;
            }
        }
    }

    auto *data = new FallbackHandlerData{_vehicle, showError, std::move(fallback)};
    MavCmdAckHandlerInfo_t handlerInfo;
    handlerInfo.resultHandler = &MavCommandQueue::_fallbackResultHandler;
    handlerInfo.resultHandlerData = data;
    sendWorker(commandInt, false, &handlerInfo, compId, command, frame, param1, param2, param3, param4, param5,
               param6, param7);
}

void MavCommandQueue::_fallbackResultHandler(void *resultHandlerData, int compId, const mavlink_command_ack_t &ack,
                                             MavCmdResultFailureCode_t failureCode)
{
    Q_UNUSED(compId);
    Q_UNUSED(failureCode);
    auto *data = static_cast<FallbackHandlerData *>(resultHandlerData);
    FirmwarePluginInstanceData *instanceData = data->vehicle ? data->vehicle->firmwarePluginInstanceData() : nullptr;
    const MAV_CMD command = static_cast<MAV_CMD>(ack.command);
    if (ack.result == MAV_RESULT_ACCEPTED) {
        if (instanceData) {
            instanceData->_commandSupport[command] = FirmwarePluginInstanceData::CommandSupport_t::Supported;
        }
    } else if (ack.result == MAV_RESULT_UNSUPPORTED) {
        if (instanceData) {
            instanceData->_commandSupport[command] = FirmwarePluginInstanceData::CommandSupport_t::Unsupported;
        }
        if (data->fallback) {
            data->fallback();
        }
    } else if (data->showError) {
        showCommandAckError(ack);
    }
    delete data;
}

#include "moc_MavCommandQueue.cpp"
