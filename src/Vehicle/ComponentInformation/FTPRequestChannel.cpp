#include "FTPRequestChannel.h"

#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

#include <cmath>
#include <cstring>
#include <utility>

ZVR_DECLARE_LOGGING_CATEGORY(FTPManagerLog)

using namespace MavlinkFTP;

FTPRequestChannel::FTPRequestChannel(VehicleServiceHost *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
{
    _ackOrNakTimeoutTimer.setSingleShot(true);
    _ackOrNakTimeoutTimer.setInterval(_timings.ackTimeout);
    _retryLimit = _timings.maxRetries;
    connect(&_ackOrNakTimeoutTimer, &QTimer::timeout, this, &FTPRequestChannel::_ackOrNakTimeout);
    _lateOpenTimer.setSingleShot(true);
    connect(&_lateOpenTimer, &QTimer::timeout, this, &FTPRequestChannel::_lateOpenTick);
}

void FTPRequestChannel::setTimings(const FTPManager::Timings &timings)
{
    _timings = timings;
    _retryLimit = _retryLimitFromRate();
    _ackOrNakTimeoutTimer.setInterval(ackTimeout());
}

namespace {

// Five doublings at most: from the shortest wait, a vehicle that stopped answering is still
// given more than a second of silence, and given up within seconds.
constexpr int kMaxDoublings = 5;

} // namespace

std::chrono::milliseconds FTPRequestChannel::replyWait(const RoundTripEstimator &roundTrip,
                                                       const FTPManager::Timings &timings, int doublings)
{
    // A vehicle that never answered gets no longer waits: a silent one fails as soon.
    return roundTrip.timeout(timings.ackTimeout, qMin(timings.minAckTimeout, timings.ackTimeout),
                             qMax(timings.maxAckTimeout, timings.ackTimeout), qBound(0, doublings, kMaxDoublings));
}

int FTPRequestChannel::repeatDoublings(int repeats, int retryLimit)
{
    // Backing off through a run of losses made a lossy fast link wait out every run at
    // seconds; past the repeats its losses allow the vehicle has gone quiet, and is given
    // longer waits rather than a stream of requests.
    return qBound(0, repeats - qMax(0, retryLimit), kMaxDoublings);
}

std::chrono::milliseconds FTPRequestChannel::ackTimeout() const
{
    return replyWait(_roundTrip, _timings, _backoff);
}

void FTPRequestChannel::noteBurstPacket()
{
    // The first packets after a request give the rate; reading the clock for every packet
    // of a long burst would cost more than the rest of its handling.
    constexpr int kTimedPackets = 32;
    if (_burstPacketsSinceRequest >= kTimedPackets) {
        return;
    }
    if (_burstPacketsSinceRequest++ > 0) {
        const double interval = _burstPacketClock.nsecsElapsed() / 1e6;
        _burstPacketIntervalMs = _burstPacketIntervalMs < 0 ? interval : 0.875 * _burstPacketIntervalMs + 0.125 * interval;
    }
    _burstPacketClock.start();
}

double FTPRequestChannel::packetsPerRoundTrip() const
{
    if (_burstPacketIntervalMs > 0 && _roundTrip.measured()) {
        return _roundTrip.smoothedMs() / _burstPacketIntervalMs;
    }
    return -1.0;
}

uint8_t FTPRequestChannel::_vehicleId() const
{
    return static_cast<uint8_t>(_vehicle->id());
}

uint8_t FTPRequestChannel::_gcsSystemId() const
{
    return _vehicle->ourSystemId();
}

// ---- the operation under way

bool FTPRequestChannel::busy(const char *refusal) const
{
    if (_operationSteps.isEmpty()) {
        return false;
    }
    qCDebug(FTPManagerLog) << refusal;
    return true;
}

void FTPRequestChannel::start(Operation operation, const QList<Step> &steps)
{
    _operation = operation;
    runSteps(steps);
}

void FTPRequestChannel::runSteps(const QList<Step> &steps)
{
    _ackOrNakTimeoutTimer.stop();
    _operationSteps = steps;
    _currentStepIndex = 0;
    // A copy: the step may replace the list it came from.
    const std::function<void()> begin = _operationSteps.first().begin;
    begin();
}

void FTPRequestChannel::advance()
{
    if (_currentStepIndex < 0 || _currentStepIndex + 1 >= _operationSteps.count()) {
        return;
    }
    ++_currentStepIndex;
    const std::function<void()> begin = _operationSteps.at(_currentStepIndex).begin;
    begin();
}

void FTPRequestChannel::reset()
{
    _ackOrNakTimeoutTimer.stop();
    _operationSteps.clear();
    _currentStepIndex = -1;
    _operation = Operation::None;
    if (_lateOpen.terminating && !_lateOpenTimer.isActive()) {
        _terminateLateSession();
    }
}

FTPRequestChannel::StepRole FTPRequestChannel::currentStepRole() const
{
    return _currentStepIndex >= 0 ? _operationSteps.at(_currentStepIndex).role : StepRole::Work;
}

// Terminate, never Reset Sessions: a reset would also end the sessions of every other
// client of the vehicle, a companion computer's among them.
FTPRequestChannel::Step FTPRequestChannel::closeSessionStep(const uint8_t *sessionId, int *retryCount)
{
    const auto send = [this, sessionId] {
        Request request{};
        request.hdr.opcode = kCmdTerminateSession;
        request.hdr.session = *sessionId;
        sendRequestExpectAck(&request);
    };
    Step step;
    step.begin = [retryCount, send] {
        *retryCount = 0;
        send();
    };
    step.ackOrNak = [this](const Request &reply) {
        if (reply.hdr.req_opcode != kCmdTerminateSession || reply.hdr.seqNumber != _expectedIncomingSeqNumber) {
            return;
        }
        _ackOrNakTimeoutTimer.stop();
        advance();
    };
    step.timeout = [this, retryCount, send] {
        if (retryBudgetLeft(retryCount)) {
            send();
        } else {
            // The file itself is complete; an unanswered close does not undo that.
            advance();
        }
    };
    step.role = StepRole::CloseSession;
    return step;
}

// ---- requests

void FTPRequestChannel::beginAttempt(bool firstRequest, int *retryCount)
{
    if (firstRequest) {
        *retryCount = 0;
    } else {
        // A repeat goes out under the number of the request it replaces.
        _expectedIncomingSeqNumber = static_cast<uint16_t>(_expectedIncomingSeqNumber - 2);
    }
}

bool FTPRequestChannel::retryBudgetLeft(int *retryCount) const
{
    if ((*retryCount)++ < retryLimit()) {
        return true;
    }
    // Short waits on a fast link use the repeats up within a second: a vehicle that falls
    // silent is still given the seconds the waits of an unmeasured link gave it.
    constexpr int kUnmeasuredWaits = 3;
    return _silence.isValid() && _silence.elapsed() < kUnmeasuredWaits * qint64(_timings.ackTimeout.count());
}

int FTPRequestChannel::_retryLimitFromRate() const
{
    const int least = _timings.maxRetries;
    // Unknown, nothing lost, or nothing answered of late (a vehicle gone, not lossy).
    if (_answerRate <= 0.0 || _answerRate >= 1.0) {
        return least;
    }
    // Enough tries that a run of losses this long is a one-in-ten-thousand event on this link.
    constexpr double kGiveUpOdds = 1e-4;
    const double lossRate = 1.0 - _answerRate;
    const int attempts = int(std::ceil(std::log(kGiveUpOdds) / std::log(lossRate)));
    return qBound(least, attempts - 1, 4 * least);
}

void FTPRequestChannel::_noteAttempt(bool answered)
{
    // A rate from a handful of requests says little; the first ones weigh as their mean.
    constexpr int kSmoothing = 32;
    ++_attemptsSeen;
    const double sample = answered ? 1.0 : 0.0;
    if (_answerRate < 0) {
        _answerRate = sample;
    } else {
        const double weight = 1.0 / qMin(_attemptsSeen, kSmoothing);
        _answerRate += weight * (sample - _answerRate);
    }
}

void FTPRequestChannel::fillPath(Request *request, const QString &path)
{
    const QByteArray bytes = path.toUtf8();
    const int copied = qMin(static_cast<int>(bytes.size()), Request::kDataSize);
    std::memcpy(request->data, bytes.constData(), static_cast<size_t>(copied));
    request->hdr.size = static_cast<uint8_t>(strnlen(reinterpret_cast<const char *>(request->data), static_cast<size_t>(copied)));
}

void FTPRequestChannel::sendRequestExpectAck(Request *request)
{
    // A timeout that leads to another request (a failed burst to its terminate) is no repeat.
    const bool repeat = std::exchange(_retrying, false) && request->hdr.opcode == _lastOpcode;
    _lastOpcode = request->hdr.opcode;
    if (!repeat) {
        _retryLimit = _retryLimitFromRate();
        _silence.start();
        _sinceFirstSend.start();
    }
    _repeats = repeat ? _repeats + 1 : 0;
    _backoff = repeatDoublings(_repeats, _retryLimit);
    _burstPacketsSinceRequest = 0;
    _roundTrip.dropTiming();
    _ackOrNakTimeoutTimer.setInterval(ackTimeout());
    _ackOrNakTimeoutTimer.start();
    request->hdr.seqNumber = static_cast<uint16_t>(_expectedIncomingSeqNumber + 1);
    _attemptOutstanding = true;
    if (!_send(*request)) {
        qCDebug(FTPManagerLog) << "_sendRequestExpectAck No primary link. Allowing timeout to fail sequence.";
        return;
    }
    _roundTrip.requestSent(request->hdr.seqNumber, !repeat);
    _expectedIncomingSeqNumber = static_cast<uint16_t>(_expectedIncomingSeqNumber + 2);
    qCDebug(FTPManagerLog) << "sent" << opCodeToString(static_cast<OpCode_t>(request->hdr.opcode)) << "seq"
                           << request->hdr.seqNumber << "session" << request->hdr.session << "offset"
                           << request->hdr.offset << "size" << request->hdr.size;
}

bool FTPRequestChannel::_send(const Request &request)
{
    // False with no live link: the timer then covers the request as it covers a lost one.
    return _vehicle->sendMessage([&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
        (void) mavlink_msg_file_transfer_protocol_pack_chan(systemId, ourComponentId, channel, out, 0 /* target_network */,
                                                            _vehicleId(), _ftpCompId,
                                                            reinterpret_cast<const uint8_t *>(&request));
    });
}

void FTPRequestChannel::handleMessage(const mavlink_message_t &message)
{
    if (message.msgid != MAVLINK_MSG_ID_FILE_TRANSFER_PROTOCOL || message.sysid != _vehicleId()
        || message.compid != _ftpCompId || (_currentStepIndex == -1 && !_lateOpen.watching && !_lateOpen.terminating)) {
        return;
    }
    // Decoding zero-fills a payload the sender trimmed.
    mavlink_file_transfer_protocol_t payload;
    mavlink_msg_file_transfer_protocol_decode(&message, &payload);
    if (payload.target_system != _gcsSystemId()) {
        return;
    }
    Request reply;
    static_assert(sizeof(payload.payload) == sizeof(Request));
    std::memcpy(&reply, payload.payload, sizeof(reply));

    if (reply.hdr.size > Request::kDataSize) {
        qCWarning(FTPManagerLog) << "_mavlinkMessageReceived: hdr.size exceeds data array, discarding." << reply.hdr.size;
        return;
    }
    if (_takeLateOpenReply(reply) || _currentStepIndex == -1) {
        return;
    }
    if (static_cast<uint16_t>(reply.hdr.seqNumber - _expectedIncomingSeqNumber) >= 32769) {
        _noteSecondAnswer(reply);
        qCDebug(FTPManagerLog) << "_mavlinkMessageReceived: Received old packet seqNum expected:actual"
                               << _expectedIncomingSeqNumber << reply.hdr.seqNumber << "opcode"
                               << opCodeToString(static_cast<OpCode_t>(reply.hdr.opcode)) << "req_opcode"
                               << opCodeToString(static_cast<OpCode_t>(reply.hdr.req_opcode));
        return;
    }
    // Anything but an answer leaves the step waiting, its timer running.
    if (reply.hdr.opcode != kRspAck && reply.hdr.opcode != kRspNak) {
        qCDebug(FTPManagerLog) << "_mavlinkMessageReceived: disregarding a reply that is neither Ack nor Nak"
                               << reply.hdr.opcode;
        return;
    }
    if (std::exchange(_attemptOutstanding, false)) {
        _noteAttempt(true);
        // A repeat goes out under the same number: which send this answers shows only if a
        // second answer follows.
        _repeated = {_repeats > 0, reply.hdr.seqNumber, _sinceFirstSend.nsecsElapsed() / 1e6};
    }
    _silence.start();
    _roundTrip.answerReceived(static_cast<uint16_t>(reply.hdr.seqNumber - 1));
    // A copy: the handler may replace the steps.
    const std::function<void(const Request &)> handler = _operationSteps.at(_currentStepIndex).ackOrNak;
    if (handler) {
        handler(reply);
    }
}

void FTPRequestChannel::_noteSecondAnswer(const Request &reply)
{
    if (!_repeated.valid || reply.hdr.seqNumber != _repeated.replySeq
        || (reply.hdr.opcode != kRspAck && reply.hdr.opcode != kRspNak)) {
        return;
    }
    // The request was answered twice: the first answer came to the first send, after its wait
    // had run out. Its round trip lengthens the waits; a lost answer never does.
    _repeated.valid = false;
    _roundTrip.addSample(_repeated.firstAnswerMs);
    qCDebug(FTPManagerLog) << "late answer after" << _repeated.firstAnswerMs << "ms: waits now" << ackTimeout().count() << "ms";
}

void FTPRequestChannel::_ackOrNakTimeout()
{
    if (_currentStepIndex < 0) {
        return;
    }
    if (std::exchange(_attemptOutstanding, false)) {
        _noteAttempt(false);
    }
    const std::function<void()> handler = _operationSteps.at(_currentStepIndex).timeout;
    if (handler) {
        sendAsRepeat(handler);
    }
}

void FTPRequestChannel::sendAsRepeat(const std::function<void()> &send)
{
    _retrying = true;
    send();
    _retrying = false;
}

QString FTPRequestChannel::errorMsgFromNak(const Request &nak)
{
    const uint8_t code = nak.hdr.size >= 1 ? nak.data[0] : 0;
    if (code == kErrFailErrno && nak.hdr.size == 2) {
        return FTPManager::tr("errno %1").arg(nak.data[1]);
    }
    if (code != kErrFailErrno && nak.hdr.size == 1) {
        return errorCodeToString(static_cast<ErrorCode_t>(code), -1);
    }
    return FTPManager::tr("Invalid Nak format");
}

// ---- a download's open given up on

void FTPRequestChannel::watchLateOpen(const QString &path, int repeats)
{
    // Every try of the open went out under one number, so one number covers their answers.
    LateOpen &late = _lateOpen;
    late.watching = true;
    late.openReplySeq = _expectedIncomingSeqNumber;
    late.path = path;
    late.repeats = repeats;
    _lateOpenTimer.start(ackTimeout());
}

void FTPRequestChannel::_lateOpenTick()
{
    LateOpen &late = _lateOpen;
    if (late.terminating) {
        _terminateLateSession();
        return;
    }
    // Repeated only while nothing else went out: otherwise the vehicle would take it for new.
    if (!late.watching || _currentStepIndex >= 0 || _expectedIncomingSeqNumber != late.openReplySeq
        || late.repeats++ >= _timings.maxRetries) {
        return;
    }
    Request request{};
    request.hdr.opcode = kCmdOpenFileRO;
    request.hdr.seqNumber = static_cast<uint16_t>(late.openReplySeq - 1);
    fillPath(&request, late.path);
    (void) _send(request);
    _lateOpenTimer.start(ackTimeout());
}

bool FTPRequestChannel::_takeLateOpenReply(const Request &reply)
{
    LateOpen &late = _lateOpen;
    if (late.watching && reply.hdr.req_opcode == kCmdOpenFileRO && reply.hdr.seqNumber == late.openReplySeq) {
        late.watching = false;
        if (reply.hdr.opcode != kRspAck) {
            return true;
        }
        qCDebug(FTPManagerLog) << "late open reply: ending session" << reply.hdr.session;
        late.terminating = true;
        late.session = reply.hdr.session;
        late.sends = 0;
        _lateOpenTimer.stop();
        _terminateLateSession();
        return true;
    }
    if (late.terminating && late.sends > 0 && reply.hdr.req_opcode == kCmdTerminateSession
        && reply.hdr.seqNumber == late.terminateReplySeq) {
        late.terminating = false;
        _lateOpenTimer.stop();
        return true;
    }
    return false;
}

void FTPRequestChannel::_terminateLateSession()
{
    LateOpen &late = _lateOpen;
    constexpr int kMaxSends = 3;
    if (!late.terminating) {
        return;
    }
    if (late.sends >= kMaxSends) {
        qCDebug(FTPManagerLog) << "late open: terminate of session" << late.session << "unanswered";
        late.terminating = false;
        return;
    }
    if (_currentStepIndex >= 0) {
        // The operation under way owns the sequence numbers; reset() sends it after.
        return;
    }
    // A repeat keeps its number while nothing else went out; otherwise it takes the next one,
    // so that the vehicle does not take it for a repeat of the last request.
    if (late.sends == 0 || _expectedIncomingSeqNumber != late.terminateReplySeq) {
        late.terminateReplySeq = static_cast<uint16_t>(_expectedIncomingSeqNumber + 2);
        _expectedIncomingSeqNumber = late.terminateReplySeq;
    }
    Request request{};
    request.hdr.opcode = kCmdTerminateSession;
    request.hdr.session = late.session;
    request.hdr.seqNumber = static_cast<uint16_t>(late.terminateReplySeq - 1);
    ++late.sends;
    (void) _send(request);
    _lateOpenTimer.start(ackTimeout());
}

#include "moc_FTPRequestChannel.cpp"
