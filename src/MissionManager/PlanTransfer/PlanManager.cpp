#include "PlanManager.h"

#include "MissionCommandTree.h"
#include "MissionItem.h"
#include "VehicleServiceHost.h"
#include "ZVRIntegerConversion.h"

#include <QtCore/QTimer>
#include <QtPositioning/QGeoCoordinate>

#include <algorithm>
#include <cmath>

ZVR_LOGGING_CATEGORY(PlanManagerLog, "PlanManager.PlanManager")

namespace {

PlanManager::Timings g_timings;

// Enough to reach any ceiling from the shortest wait.
constexpr int kMaxDoublings = 16;

bool isScaledFrame(int frame)
{
    return frame != MAV_FRAME_MISSION;
}

// Which request of a read a timed round trip belongs to.
// During a write the vehicle's request for item n answers the count (n = 0) or item n - 1, and
// its final acknowledgement answers the last item (n = count).
enum class Asked : uint32_t { List = 1, Item, Request };

// The three plan types share the link's timing: the key tells their requests apart.
uint32_t timingKey(MAV_MISSION_TYPE planType, Asked asked, int seq = 0)
{
    return (uint32_t(planType & 0xff) << 24) | (uint32_t(asked) << 16) | uint16_t(seq);
}

} // namespace

void PlanManager::setTimings(const Timings &timings)
{
    g_timings = timings;
}

PlanManager::Timings PlanManager::timings()
{
    return g_timings;
}

PlanManager::PlanManager(VehicleServiceHost *vehicle, MAV_MISSION_TYPE planType)
    : QObject(vehicle->hostObject())
    , _vehicle(vehicle)
    , _planType(planType)
{
    _ackTimer = new QTimer(this);
    _ackTimer->setSingleShot(true);
    connect(_ackTimer, &QTimer::timeout, this, &PlanManager::_ackTimeout);
    // One link, one round trip: a small fence read after a long mission read starts from what
    // the mission measured.
    for (PlanManager *sibling : vehicle->hostObject()->findChildren<PlanManager *>(Qt::FindDirectChildrenOnly)) {
        if (sibling != this && sibling->_roundTrip) {
            _roundTrip = sibling->_roundTrip;
            break;
        }
    }
    if (!_roundTrip) {
        _roundTrip = std::make_shared<RoundTripEstimator>();
    }
}

PlanManager::~PlanManager()
{
    _disconnectFromMavlink();
}

QString PlanManager::_planTypeString() const
{
    switch (_planType) {
    case MAV_MISSION_TYPE_MISSION:
        return QStringLiteral("T:Mission");
    case MAV_MISSION_TYPE_FENCE:
        return QStringLiteral("T:GeoFence");
    case MAV_MISSION_TYPE_RALLY:
        return QStringLiteral("T:Rally");
    default:
        qCWarning(PlanManagerLog) << "Unknown plan type" << int(_planType);
        return QStringLiteral("T:Unknown");
    }
}

bool PlanManager::_sendHomePositionToVehicle() const
{
    return _vehicle->homeIsMissionItemZero();
}

bool PlanManager::_sendMessage(const VehicleServiceHost::MessageEncoder &pack)
{
    return _vehicle->sendMessage(pack);
}

void PlanManager::_connectToMavlink()
{
    if (_transactionListener) {
        return;
    }
    // Its own context, so that ending the transaction drops exactly these subscriptions.
    _transactionListener = new QObject(this);
    for (const int messageId : {MAVLINK_MSG_ID_MISSION_REQUEST, MAVLINK_MSG_ID_MISSION_REQUEST_INT, MAVLINK_MSG_ID_MISSION_COUNT,
                                MAVLINK_MSG_ID_MISSION_ACK, MAVLINK_MSG_ID_MISSION_ITEM_INT}) {
        _vehicle->subscribeMessage(messageId, _transactionListener,
                                   [this](const mavlink_message_t &message) { _mavlinkMessageReceived(message); });
    }
}

void PlanManager::_disconnectFromMavlink()
{
    delete _transactionListener;
    _transactionListener = nullptr;
}

void PlanManager::_startAckTimeout(AckType_t ack)
{
    const bool item = ack == AckMissionItem;
    std::chrono::milliseconds wait = item ? g_timings.itemTimeout : g_timings.ackTimeout;
    // Every wait follows the link once its round trip is known. A second count or clear-all
    // acknowledgement cannot be told from the answer to the next message, nor a second final
    // acknowledgement, so those are not asked for again sooner than itemTimeout. A read's
    // items and an upload's items in between name their sequence: a repeat of one is dropped.
    const bool namesItsSequence = item
                                  || (ack == AckMissionRequest && !_seqsToWrite.isEmpty() && _seqsToWrite.first() != 0);
    if (ack != AckGuidedItem && _roundTrip->measured()) {
        // Karn's rule: a repeat doubles on top of the backoff its request started from, and the
        // next request starts from there, until an answer to a first send gives a sample. A
        // link whose round trip grew past the waits is otherwise asked everything twice.
        // A read asks item after item at once and meets the next sample soon: its repeats
        // double from the held backoff without raising it further.
        const bool compound = ack == AckMissionRequest;
        if (_retryCount == 0) {
            _heldAtFirstSend = compound ? _roundTrip->heldRepeats() : 0;
        } else {
            _roundTrip->holdRepeats(qMin(_heldAtFirstSend + _retryCount, kMaxDoublings));
        }
        using std::chrono::milliseconds;
        const milliseconds floor = namesItsSequence ? g_timings.minTimeout : g_timings.itemTimeout;
        const milliseconds followed = _roundTrip->timeout(wait, floor, milliseconds::max() / 4);
        const milliseconds ceiling = std::max({g_timings.ackTimeout, 2 * followed, floor});
        const int doublings = compound ? _heldAtFirstSend + _retryCount : qMax(_retryCount, _roundTrip->heldRepeats());
        wait = _roundTrip->timeout(wait, floor, ceiling, qMin(doublings, kMaxDoublings));
    }
    _awaitedAck = ack;
    _ackTimer->setInterval(std::max(wait, std::chrono::milliseconds(1)));
    _ackTimer->start();
}

bool PlanManager::_checkForExpectedAck(AckType_t receivedAck)
{
    if (receivedAck == _awaitedAck) {
        _awaitedAck = AckNone;
        _ackTimer->stop();
        return true;
    }
    if (_awaitedAck != AckNone) {
        qCDebug(PlanManagerLog) << QStringLiteral("Out of sequence ack %1 expected:received %2:%3")
                                       .arg(_planTypeString(), _ackTypeToString(_awaitedAck), _ackTypeToString(receivedAck));
    }
    return false;
}

// ---- Write ----

void PlanManager::writeMissionItems(const QList<MissionItem *> &items)
{
    if (_vehicle->isOfflineEditingVehicle()) {
        return;
    }
    if (inProgress()) {
        qCDebug(PlanManagerLog) << QStringLiteral("writeMissionItems %1 called while transaction in progress").arg(_planTypeString());
        return;
    }

    _clearAndDeleteWriteMissionItems();

    const bool skipHome = _planType == MAV_MISSION_TYPE_MISSION && !_sendHomePositionToVehicle();
    for (int i = 0; i < items.count(); i++) {
        MissionItem *item = items[i];
        if (skipHome && i == 0) {
            delete item;
            continue;
        }
        item->setParent(this);
        if (skipHome) {
            item->setSequenceNumber(item->sequenceNumber() - 1);
            if (item->command() == MAV_CMD_DO_JUMP && !std::isnan(item->param1())) {
                item->setParam1(ZVRIntegerConversion::truncatedInt32(item->param1()) - 1.0);
            }
        }
        item->setIsCurrentItem(_writeItems.isEmpty());
        _writeItems.append(item);
    }

    _writeMissionItemsWorker();
}

void PlanManager::_writeMissionItemsWorker()
{
    _lastRequestedSeq = -1;
    emit progressPctChanged(0.0);
    _seqsToWrite.clear();
    for (int i = 0; i < _writeItems.count(); i++) {
        _seqsToWrite.append(i);
    }
    _retryCount = 0;
    _setTransactionInProgress(TransactionWrite);
    _connectToMavlink();
    _writeMissionCount();
}

void PlanManager::_writeMissionCount()
{
    qCDebug(PlanManagerLog) << QStringLiteral("_writeMissionCount %1 count:_retryCount").arg(_planTypeString())
                            << _writeItems.count() << _retryCount;
    const uint8_t targetSystem = uint8_t(_vehicle->id());
    const uint16_t count = uint16_t(_writeItems.count());
    _sendMessage([&](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_mission_count_pack_chan(systemId, componentId, channel, message, targetSystem,
                                            MAV_COMP_ID_AUTOPILOT1, count, _planType, 0);
    });
    _roundTrip->requestSent(timingKey(_planType, Asked::Request, 0), _retryCount == 0);
    _startAckTimeout(AckMissionRequest);
}

void PlanManager::_handleMissionRequest(const mavlink_message_t &message, bool missionItemInt)
{
    mavlink_mission_request_t request;
    if (missionItemInt) {
        mavlink_mission_request_int_t requestInt;
        mavlink_msg_mission_request_int_decode(&message, &requestInt);
        request.seq = requestInt.seq;
        request.target_system = requestInt.target_system;
        request.target_component = requestInt.target_component;
        request.mission_type = requestInt.mission_type;
    } else {
        mavlink_msg_mission_request_decode(&message, &request);
    }

    if (request.mission_type != _planType) {
        qCDebug(PlanManagerLog) << "_handleMissionRequest Incorrect mission_type received expected:actual"
                                << _planType << request.mission_type;
        return;
    }
    if (!_isForUs(request.target_system, request.target_component)) {
        return;
    }
    if (!_checkForExpectedAck(AckMissionRequest)) {
        return;
    }

    const int seq = request.seq;
    const int count = _writeItems.count();
    qCDebug(PlanManagerLog) << QStringLiteral("_handleMissionRequest %1 sequenceNumber").arg(_planTypeString()) << seq;

    if (seq >= count) {
        _sendError(ErrorRequestOutOfRange,
                   tr("Vehicle requested item outside range, count:request %1:%2. Send to Vehicle failed.").arg(count).arg(seq));
        _endTransaction(false);
        return;
    }

    _roundTrip->answerReceived(timingKey(_planType, Asked::Request, seq));
    emit progressPctChanged(double(seq) / double(count));
    _lastRequestedSeq = seq;
    const bool firstSend = _seqsToWrite.removeOne(seq);
    if (!firstSend) {
        qCDebug(PlanManagerLog) << QStringLiteral("_handleMissionRequest %1 sequence number requested which has already been sent, sending again:")
                                       .arg(_planTypeString())
                                << seq;
    }
    // Each item, and the final acknowledgement, gets a full set of retries of its own.
    _retryCount = 0;
    _sendWriteItem(seq);
    _roundTrip->requestSent(timingKey(_planType, Asked::Request, seq + 1), firstSend);
    _startAckTimeout(AckMissionRequest);
}

void PlanManager::_resendLastItem()
{
    if (_writeItems.isEmpty()) {
        _writeMissionCount();
        return;
    }
    const int seq = qBound(0, _lastRequestedSeq, int(_writeItems.count()) - 1);
    _sendWriteItem(seq);
    _roundTrip->requestSent(timingKey(_planType, Asked::Request, seq + 1), false);
    _startAckTimeout(AckMissionRequest);
}

void PlanManager::_sendWriteItem(int seq)
{
    const MissionItem *item = _writeItems[seq];
    const uint8_t targetSystem = uint8_t(_vehicle->id());
    const bool scale = isScaledFrame(item->frame());
    _sendMessage([&](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_mission_item_int_pack_chan(
            systemId, componentId, channel, out, targetSystem, MAV_COMP_ID_AUTOPILOT1, uint16_t(seq),
            uint8_t(item->frame()), uint16_t(item->command()), seq == 0 ? 1 : 0, item->autoContinue() ? 1 : 0,
            float(item->param1()), float(item->param2()), float(item->param3()), float(item->param4()),
            ZVRIntegerConversion::missionItemIntCoordinate(item->param5(), scale),
            ZVRIntegerConversion::missionItemIntCoordinate(item->param6(), scale), float(item->param7()), _planType);
    });
}

// ---- Read ----

void PlanManager::loadFromVehicle()
{
    if (_vehicle->isOfflineEditingVehicle()) {
        return;
    }
    qCDebug(PlanManagerLog) << QStringLiteral("loadFromVehicle %1 read sequence").arg(_planTypeString());
    if (inProgress()) {
        qCDebug(PlanManagerLog) << QStringLiteral("loadFromVehicle %1 called while transaction in progress").arg(_planTypeString());
        return;
    }
    _retryCount = 0;
    _setTransactionInProgress(TransactionRead);
    _connectToMavlink();
    _requestList();
}

void PlanManager::_requestList()
{
    qCDebug(PlanManagerLog) << QStringLiteral("_requestList %1 _retryCount").arg(_planTypeString()) << _retryCount;
    _seqsToRead.clear();
    _deleteMissionItems();
    const uint8_t targetSystem = uint8_t(_vehicle->id());
    _sendMessage([&](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_mission_request_list_pack_chan(systemId, componentId, channel, message, targetSystem,
                                                   MAV_COMP_ID_AUTOPILOT1, _planType);
    });
    _roundTrip->requestSent(timingKey(_planType, Asked::List), _retryCount == 0);
    _startAckTimeout(AckMissionCount);
}

void PlanManager::_handleMissionCount(const mavlink_message_t &message)
{
    mavlink_mission_count_t missionCount;
    mavlink_msg_mission_count_decode(&message, &missionCount);

    if (missionCount.mission_type != _planType) {
        qCDebug(PlanManagerLog) << "_handleMissionCount Incorrect mission_type received expected:actual" << _planType
                                << missionCount.mission_type;
        return;
    }
    if (!_isForUs(missionCount.target_system, missionCount.target_component)) {
        return;
    }
    if (!_checkForExpectedAck(AckMissionCount)) {
        return;
    }
    _roundTrip->answerReceived(timingKey(_planType, Asked::List));

    _retryCount = 0;
    qCDebug(PlanManagerLog) << QStringLiteral("_handleMissionCount %1 count:").arg(_planTypeString()) << missionCount.count;
    if (missionCount.count == 0) {
        _readTransactionComplete();
        return;
    }
    _seqsToRead.clear();
    for (int i = 0; i < missionCount.count; i++) {
        _seqsToRead.append(i);
    }
    _readCount = missionCount.count;
    _requestNextMissionItem();
}

void PlanManager::_requestNextMissionItem()
{
    if (_seqsToRead.isEmpty()) {
        _sendError(ErrorInternal, tr("Internal Error: Call to Vehicle _requestNextMissionItem with no more indices to read"));
        return;
    }
    const uint8_t targetSystem = uint8_t(_vehicle->id());
    const uint16_t seq = uint16_t(_seqsToRead.first());
    qCDebug(PlanManagerLog) << QStringLiteral("_requestNextMissionItem %1 sequenceNumber:retry").arg(_planTypeString())
                            << seq << _retryCount;
    _sendMessage([&](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_mission_request_int_pack_chan(systemId, componentId, channel, message, targetSystem,
                                                  MAV_COMP_ID_AUTOPILOT1, seq, _planType);
    });
    _roundTrip->requestSent(timingKey(_planType, Asked::Item, seq), _retryCount == 0);
    _startAckTimeout(AckMissionItem);
}

void PlanManager::_handleMissionItem(const mavlink_message_t &message)
{
    mavlink_mission_item_int_t missionItem;
    mavlink_msg_mission_item_int_decode(&message, &missionItem);

    if (missionItem.mission_type != _planType) {
        qCDebug(PlanManagerLog) << QStringLiteral("_handleMissionItem %1 dropping spurious item seq:command:missionType")
                                       .arg(_planTypeString())
                                << missionItem.seq << missionItem.command << missionItem.mission_type;
        return;
    }
    if (!_isForUs(missionItem.target_system, missionItem.target_component)) {
        return;
    }

    const int command = missionItem.command;
    int frame = missionItem.frame;
    const bool scale = isScaledFrame(frame);
    const double param5 = ZVRIntegerConversion::commandIntCoordinateValue(missionItem.x, scale);
    const double param6 = ZVRIntegerConversion::commandIntCoordinateValue(missionItem.y, scale);
    if (frame == MAV_FRAME_GLOBAL_INT) {
        frame = MAV_FRAME_GLOBAL;
    } else if (frame == MAV_FRAME_GLOBAL_RELATIVE_ALT_INT) {
        frame = MAV_FRAME_GLOBAL_RELATIVE_ALT;
    }
    const int seq = missionItem.seq;

    if (_awaitedAck != AckMissionItem) {
        if (_vehicle->apmFirmware() && seq == 0 && _planType == MAV_MISSION_TYPE_MISSION) {
            _vehicle->setHomePositionFromMission(QGeoCoordinate(param5, param6, double(missionItem.z)));
        } else {
            qCDebug(PlanManagerLog) << QStringLiteral("_handleMissionItem %1 dropping spurious item seq:command:current")
                                           .arg(_planTypeString())
                                    << seq << command << missionItem.current;
        }
        return;
    }

    if (!_seqsToRead.contains(seq)) {
        qCDebug(PlanManagerLog) << QStringLiteral("_handleMissionItem %1 mission item received item index which was not requested, disregrarding:")
                                       .arg(_planTypeString())
                                << seq;
        _startAckTimeout(AckMissionItem);
        return;
    }
    _checkForExpectedAck(AckMissionItem);
    _roundTrip->answerReceived(timingKey(_planType, Asked::Item, seq));
    _seqsToRead.removeOne(seq);

    auto *item = new MissionItem(seq, static_cast<MAV_CMD>(command), static_cast<MAV_FRAME>(frame), missionItem.param1,
                                 missionItem.param2, missionItem.param3, missionItem.param4, param5, param6,
                                 missionItem.z, missionItem.autocontinue != 0, missionItem.current != 0, this);
    if (item->command() == MAV_CMD_DO_JUMP && !_sendHomePositionToVehicle() && !std::isnan(item->param1())) {
        item->setParam1(ZVRIntegerConversion::truncatedInt32(item->param1()) + 1.0);
    }
    // Kept in sequence order: a vehicle answering out of turn must not reorder the mission.
    const auto position = std::upper_bound(_items.begin(), _items.end(), seq,
                                           [](int s, const MissionItem *other) { return s < other->sequenceNumber(); });
    _items.insert(position, item);

    emit progressPctChanged(double(seq) / double(_readCount));
    _retryCount = 0;
    if (_seqsToRead.isEmpty()) {
        _readTransactionComplete();
    } else {
        _requestNextMissionItem();
    }
}

void PlanManager::_readTransactionComplete()
{
    qCDebug(PlanManagerLog) << QStringLiteral("_readTransactionComplete %1 read sequence complete").arg(_planTypeString());
    const uint8_t targetSystem = uint8_t(_vehicle->id());
    _sendMessage([&](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_mission_ack_pack_chan(systemId, componentId, channel, message, targetSystem, MAV_COMP_ID_AUTOPILOT1,
                                          MAV_MISSION_ACCEPTED, _planType, 0);
    });
    _endTransaction(true);
}

// ---- Remove all ----

void PlanManager::removeAll()
{
    if (inProgress()) {
        return;
    }
    qCDebug(PlanManagerLog) << QStringLiteral("removeAll %1").arg(_planTypeString());
    _deleteMissionItems();
    if (_planType == MAV_MISSION_TYPE_MISSION) {
        _currentIndex = -1;
        _lastCurrentIndex = -1;
        emit currentIndexChanged(-1);
        emit lastCurrentIndexChanged(-1);
    }
    _retryCount = 0;
    _setTransactionInProgress(TransactionRemoveAll);
    _removeAllWorker();
}

void PlanManager::_removeAllWorker()
{
    emit progressPctChanged(0.0);
    _connectToMavlink();
    const uint8_t targetSystem = uint8_t(_vehicle->id());
    _sendMessage([&](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_mission_clear_all_pack_chan(systemId, componentId, channel, message, targetSystem,
                                                MAV_COMP_ID_AUTOPILOT1, _planType);
    });
    _startAckTimeout(AckClearAll);
}

// ---- Acks, timeouts, dispatch ----

bool PlanManager::_isForUs(uint8_t targetSystem, uint8_t targetComponent) const
{
    // Another ground station's transfer with the same vehicle must not answer, break or end ours.
    const int ourSystem = _vehicle->ourSystemId();
    const int ourComponent = _vehicle->ourComponentId();
    const bool systemOk = targetSystem == 0 || targetSystem == ourSystem;
    const bool componentOk = targetComponent == 0 || targetComponent == ourComponent;
    if (!systemOk || !componentOk) {
        qCDebug(PlanManagerLog) << QStringLiteral("%1 dropping message for another ground station target:").arg(_planTypeString())
                                << targetSystem << targetComponent;
        return false;
    }
    return true;
}

void PlanManager::_mavlinkMessageReceived(const mavlink_message_t &message)
{
    switch (message.msgid) {
    case MAVLINK_MSG_ID_MISSION_REQUEST:
        _handleMissionRequest(message, false);
        break;
    case MAVLINK_MSG_ID_MISSION_REQUEST_INT:
        _handleMissionRequest(message, true);
        break;
    case MAVLINK_MSG_ID_MISSION_COUNT:
        _handleMissionCount(message);
        break;
    case MAVLINK_MSG_ID_MISSION_ACK:
        _handleMissionAck(message);
        break;
    case MAVLINK_MSG_ID_MISSION_ITEM_INT:
        _handleMissionItem(message);
        break;
    default:
        break;
    }
}

void PlanManager::_handleMissionAck(const mavlink_message_t &message)
{
    mavlink_mission_ack_t missionAck;
    mavlink_msg_mission_ack_decode(&message, &missionAck);

    if (missionAck.mission_type != _planType) {
        qCDebug(PlanManagerLog) << "_handleMissionAck Incorrect mission_type received expected:actual" << _planType
                                << missionAck.mission_type;
        return;
    }
    if (!_isForUs(missionAck.target_system, missionAck.target_component)) {
        return;
    }
    if (_vehicle->apmFirmware() && missionAck.type == MAV_MISSION_INVALID_SEQUENCE) {
        qCDebug(PlanManagerLog) << "_handleMissionAck ArduPilot sending possibly bogus MAV_MISSION_INVALID_SEQUENCE"
                                << _planTypeString();
        return;
    }

    const AckType_t savedAck = _awaitedAck;
    _awaitedAck = AckNone;
    _ackTimer->stop();

    const QString resultText = _missionResultToString(missionAck.type);
    qCDebug(PlanManagerLog) << QStringLiteral("_handleMissionAck %1 type:").arg(_planTypeString()) << resultText;

    switch (savedAck) {
    case AckNone:
        qCDebug(PlanManagerLog) << QStringLiteral("Vehicle sent unexpected MISSION_ACK message, error: %1").arg(resultText);
        break;
    case AckMissionCount:
    case AckMissionItem:
        _sendError(ErrorVehicleResult, resultText);
        _endTransaction(false);
        break;
    case AckMissionRequest:
        if (missionAck.type != MAV_MISSION_ACCEPTED) {
            _sendError(ErrorVehicleResult, resultText);
            _endTransaction(false);
        } else if (!_seqsToWrite.isEmpty()) {
            _sendError(ErrorVehicleResult, _missionResultToString(MAV_MISSION_ACCEPTED));
            _endTransaction(false);
        } else {
            _roundTrip->answerReceived(timingKey(_planType, Asked::Request, int(_writeItems.count())));
            qCDebug(PlanManagerLog) << QStringLiteral("_handleMissionAck write sequence complete %1").arg(_planTypeString());
            _endTransaction(true);
        }
        break;
    case AckClearAll:
        if (missionAck.type != MAV_MISSION_ACCEPTED) {
            _sendError(ErrorVehicleResult, tr("Vehicle remove all failed. Error: %1").arg(resultText));
            _endTransaction(false);
        } else {
            _endTransaction(true);
        }
        break;
    case AckGuidedItem:
        if (missionAck.type != MAV_MISSION_ACCEPTED) {
            _sendError(ErrorVehicleResult,
                       tr("Vehicle returned error: %1. %2Vehicle did not accept guided item.").arg(resultText, QString()));
            _endTransaction(false, true);
        } else {
            qCDebug(PlanManagerLog) << QStringLiteral("_handleMissionAck %1 guided mode item accepted").arg(_planTypeString());
            _endTransaction(true, true);
        }
        break;
    }
}

void PlanManager::_ackTimeout()
{
    switch (_awaitedAck) {
    case AckNone:
        break;
    case AckMissionCount:
        if (_retryCount < g_timings.maxRetries) {
            _retryCount++;
            qCDebug(PlanManagerLog) << QStringLiteral("Retrying %1 REQUEST_LIST retry Count").arg(_planTypeString()) << _retryCount;
            _requestList();
        } else {
            _sendError(ErrorRetriesExhausted, tr("Mission request list failed, maximum retries exceeded."));
            _endTransaction(false);
        }
        break;
    case AckMissionItem:
        if (_retryCount < g_timings.maxRetries) {
            _retryCount++;
            qCDebug(PlanManagerLog) << QStringLiteral("Retrying %1 MISSION_REQUEST retry Count").arg(_planTypeString()) << _retryCount;
            _requestNextMissionItem();
        } else {
            _sendError(ErrorRetriesExhausted, tr("Mission read failed, maximum retries exceeded."));
            _endTransaction(false);
        }
        break;
    case AckMissionRequest:
        if (_seqsToWrite.isEmpty()) {
            // The vehicle may have taken the plan and its acknowledgement been lost: a vehicle
            // acknowledges the last message again. Failing at once would leave the ground
            // station believing the vehicle still holds its previous plan.
            if (_retryCount < g_timings.maxRetries) {
                _retryCount++;
                qCDebug(PlanManagerLog) << QStringLiteral("Retrying %1 final ack retry Count").arg(_planTypeString()) << _retryCount;
                _resendLastItem();
            } else {
                _sendError(ErrorProtocol, tr("Mission write failed, vehicle failed to send final ack."));
                _endTransaction(false);
            }
        } else if (_seqsToWrite.first() == 0) {
            if (_retryCount < g_timings.maxRetries) {
                _retryCount++;
                qCDebug(PlanManagerLog) << QStringLiteral("Retrying %1 MISSION_COUNT retry Count").arg(_planTypeString()) << _retryCount;
                _writeMissionCount();
            } else {
                _sendError(ErrorRetriesExhausted, tr("Mission write mission count failed, maximum retries exceeded."));
                _endTransaction(false);
            }
        } else if (_retryCount < g_timings.maxRetries) {
            // The vehicle's next request or our last item was lost, and the vehicle may have
            // stopped asking: the item sent again has it ask for the next one.
            _retryCount++;
            qCDebug(PlanManagerLog) << QStringLiteral("Retrying %1 MISSION_ITEM retry Count").arg(_planTypeString()) << _retryCount;
            _resendLastItem();
        } else {
            _sendError(ErrorProtocol,
                       tr("Vehicle did not request all items from ground station: %1").arg(_ackTypeToString(_awaitedAck)));
            _endTransaction(false);
        }
        break;
    case AckClearAll:
        if (_retryCount < g_timings.maxRetries) {
            _retryCount++;
            qCDebug(PlanManagerLog) << QStringLiteral("Retrying %1 MISSION_CLEAR_ALL retry Count").arg(_planTypeString()) << _retryCount;
            _removeAllWorker();
        } else {
            _sendError(ErrorRetriesExhausted, tr("Mission remove all, maximum retries exceeded."));
            _endTransaction(false);
        }
        break;
    case AckGuidedItem:
        _sendError(ErrorTimeout,
                   tr("Vehicle did not respond to mission item communication: %1").arg(_ackTypeToString(_awaitedAck)));
        _endTransaction(false, true);
        break;
    }
}

void PlanManager::_endTransaction(bool success, bool guidedItem)
{
    emit progressPctChanged(1.0);

    _awaitedAck = AckNone;
    _ackTimer->stop();
    _disconnectFromMavlink();
    _seqsToRead.clear();
    _seqsToWrite.clear();

    const TransactionType_t ended = _transaction;
    _setTransactionInProgress(TransactionIdle);

    switch (ended) {
    case TransactionRead:
        if (!success) {
            _deleteMissionItems();
        }
        emit newMissionItemsAvailable(false);
        break;
    case TransactionWrite:
        if (guidedItem) {
            break;
        }
        if (success) {
            if (_planType == MAV_MISSION_TYPE_MISSION) {
                _currentIndex = -1;
                _lastCurrentIndex = -1;
                emit currentIndexChanged(-1);
                emit lastCurrentIndexChanged(-1);
            }
            _deleteMissionItems();
            _items = _writeItems;
            _writeItems.clear();
        } else {
            _clearAndDeleteWriteMissionItems();
        }
        emit sendComplete(!success);
        break;
    case TransactionRemoveAll:
        emit removeAllComplete(!success);
        break;
    case TransactionIdle:
        break;
    }

    if (_resumeUpload) {
        _resumeUpload = false;
        if (success) {
            emit resumeMissionReady();
        } else {
            emit resumeMissionUploadFail();
        }
    }
}

void PlanManager::_setTransactionInProgress(TransactionType_t type)
{
    if (_transaction == type) {
        return;
    }
    qCDebug(PlanManagerLog) << "_setTransactionInProgress" << _planTypeString() << type;
    _transaction = type;
    emit inProgressChanged(type != TransactionIdle);
}

void PlanManager::_sendError(ErrorCode_t errorCode, const QString &errorMsg)
{
    qCDebug(PlanManagerLog) << QStringLiteral("Sending error - _planTypeString(%1) errorCode(%2) errorMsg(%4)")
                                   .arg(_planTypeString())
                                   .arg(errorCode)
                                   .arg(errorMsg);
    emit error(errorCode, errorMsg);
}

void PlanManager::_deleteMissionItems()
{
    qDeleteAll(_items);
    _items.clear();
}

void PlanManager::_clearAndDeleteWriteMissionItems()
{
    qDeleteAll(_writeItems);
    _writeItems.clear();
}

QString PlanManager::_ackTypeToString(AckType_t ackType) const
{
    switch (ackType) {
    case AckNone:
        return QStringLiteral("No Ack");
    case AckMissionCount:
        return QStringLiteral("MISSION_COUNT");
    case AckMissionItem:
        return QStringLiteral("MISSION_ITEM");
    case AckMissionRequest:
        return QStringLiteral("MISSION_REQUEST");
    case AckGuidedItem:
        return QStringLiteral("Guided Mode Item");
    default:
        qCWarning(PlanManagerLog) << QStringLiteral("Fell off end of switch statement %1").arg(_planTypeString());
        return QStringLiteral("ZVR Internal Error");
    }
}

QString PlanManager::_missionResultToString(int result) const
{
    QString text;
    switch (result) {
    case MAV_MISSION_ACCEPTED:
        text = tr("Mission accepted.");
        break;
    case MAV_MISSION_ERROR:
        text = tr("Unspecified error.");
        break;
    case MAV_MISSION_UNSUPPORTED_FRAME:
        text = tr("Coordinate frame is not supported.");
        break;
    case MAV_MISSION_UNSUPPORTED:
        text = tr("Command is not supported.");
        break;
    case MAV_MISSION_NO_SPACE:
        text = tr("Mission item exceeds storage space.");
        break;
    case MAV_MISSION_INVALID:
        text = tr("One of the parameters has an invalid value.");
        break;
    case MAV_MISSION_INVALID_PARAM1:
    case MAV_MISSION_INVALID_PARAM2:
    case MAV_MISSION_INVALID_PARAM3:
    case MAV_MISSION_INVALID_PARAM4:
    case MAV_MISSION_INVALID_PARAM5_X:
    case MAV_MISSION_INVALID_PARAM6_Y:
    case MAV_MISSION_INVALID_PARAM7:
        text = tr("Param %1 invalid value.").arg(result - MAV_MISSION_INVALID_PARAM1 + 1);
        break;
    case MAV_MISSION_INVALID_SEQUENCE:
        text = tr("Received mission item out of sequence.");
        break;
    case MAV_MISSION_DENIED:
        text = tr("Not accepting any mission commands.");
        break;
    default:
        qCWarning(PlanManagerLog) << QStringLiteral("Fell off end of switch statement %1 %2").arg(_planTypeString()).arg(result);
        text = tr("Unknown error: %1.").arg(result);
        break;
    }

    if (_lastRequestedSeq >= 0 && _lastRequestedSeq < _writeItems.count()) {
        const MissionItem *item = _writeItems[_lastRequestedSeq];
        text.append(QStringLiteral(" ") + tr("Item #%1 Command: %2")
                                              .arg(_lastRequestedSeq)
                                              .arg(MissionCommandTree::instance()->friendlyName(item->command())));
        const double params[] = {item->param1(), item->param2(), item->param3(), item->param4(),
                                 item->param5(), item->param6(), item->param7()};
        if (result == MAV_MISSION_UNSUPPORTED_FRAME) {
            text.append(QStringLiteral(" ") + tr("Frame: %1").arg(int(item->frame())));
        } else if (result >= MAV_MISSION_INVALID_PARAM1 && result <= MAV_MISSION_INVALID_PARAM7) {
            text.append(QStringLiteral(" ") + tr("Value: %1").arg(params[result - MAV_MISSION_INVALID_PARAM1], 0, 'g', -1));
        }
    }
    return text;
}

#include "moc_PlanManager.cpp"
