#include "FTPManager.h"

#include "LinkInterface.h"
#include "MAVLinkProtocol.h"
#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QtEndian>

#include <cstring>
#include <utility>

ZVR_LOGGING_CATEGORY(FTPManagerLog, "Vehicle.FTPManager")

using namespace MavlinkFTP;

FTPManager::FTPManager(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
    _ackOrNakTimeoutTimer.setSingleShot(true);
    _ackOrNakTimeoutTimer.setInterval(_timings.ackTimeout);
    connect(&_ackOrNakTimeoutTimer, &QTimer::timeout, this, &FTPManager::_ackOrNakTimeout);
    _lateOpenTimer.setSingleShot(true);
    connect(&_lateOpenTimer, &QTimer::timeout, this, &FTPManager::_lateOpenTick);
    if (_vehicle && _vehicle->messageRouter()) {
        _vehicle->messageRouter()->subscribe(MAVLINK_MSG_ID_FILE_TRANSFER_PROTOCOL, this,
                                             [this](LinkInterface *, const mavlink_message_t &message) {
                                                 _mavlinkMessageReceived(message);
                                             });
    }
}

FTPManager::FTPManager(const Endpoint &endpoint, QObject *parent)
    : QObject(parent)
    , _endpoint(endpoint)
{
    _ackOrNakTimeoutTimer.setSingleShot(true);
    _ackOrNakTimeoutTimer.setInterval(_timings.ackTimeout);
    connect(&_ackOrNakTimeoutTimer, &QTimer::timeout, this, &FTPManager::_ackOrNakTimeout);
    _lateOpenTimer.setSingleShot(true);
    connect(&_lateOpenTimer, &QTimer::timeout, this, &FTPManager::_lateOpenTick);
}

void FTPManager::setTimings(const Timings &timings)
{
    _timings = timings;
    _ackOrNakTimeoutTimer.setInterval(ackTimeout());
}

std::chrono::milliseconds FTPManager::ackTimeout() const
{
    using std::chrono::milliseconds;
    const milliseconds floor = qMin(_timings.minAckTimeout, _timings.ackTimeout);
    const milliseconds ceiling = qMax(_timings.maxAckTimeout, _timings.ackTimeout);
    if (_smoothedRoundTripMs < 0) {
        // A vehicle that never answered gets no longer waits: a silent one fails as soon.
        return _timings.ackTimeout;
    }
    // The variation term has a floor of its own: a loopback link measures 0 ms every time.
    const double wait = _smoothedRoundTripMs + qMax(10.0, 4.0 * _roundTripVariationMs);
    milliseconds timeout = qBound(floor, milliseconds(qRound64(wait)), ceiling);
    for (int i = 0; i < _backoff && timeout < ceiling; ++i) {
        timeout = qMin(timeout * 2, ceiling);
    }
    return timeout;
}

void FTPManager::_noteBurstPacket()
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

void FTPManager::_sampleRoundTrip(double msecs)
{
    if (_smoothedRoundTripMs < 0) {
        _smoothedRoundTripMs = msecs;
        _roundTripVariationMs = msecs / 2.0;
    } else {
        _roundTripVariationMs = 0.75 * _roundTripVariationMs + 0.25 * qAbs(_smoothedRoundTripMs - msecs);
        _smoothedRoundTripMs = 0.875 * _smoothedRoundTripMs + 0.125 * msecs;
    }
}

QList<FTPManager::MissingData> FTPManager::takeMissing(QList<MissingData> *missing, uint32_t offset, uint32_t size)
{
    QList<MissingData> pieces;
    const quint64 end = quint64(offset) + size;
    for (qsizetype i = 0; i < missing->count() && size != 0;) {
        const MissingData range = missing->at(i);
        const quint64 rangeEnd = quint64(range.offset) + range.cBytesMissing;
        const quint64 from = qMax<quint64>(range.offset, offset);
        const quint64 to = qMin(rangeEnd, end);
        if (from >= to) {
            if (range.offset >= end) {
                break;
            }
            ++i;
            continue;
        }
        pieces.append({static_cast<uint32_t>(from), static_cast<uint32_t>(to - from)});
        missing->removeAt(i);
        if (to < rangeEnd) {
            missing->insert(i, {static_cast<uint32_t>(to), static_cast<uint32_t>(rangeEnd - to)});
        }
        if (from > range.offset) {
            missing->insert(i, {range.offset, static_cast<uint32_t>(from - range.offset)});
            ++i;
        }
    }
    return pieces;
}

uint8_t FTPManager::_vehicleId() const
{
    return _vehicle ? static_cast<uint8_t>(_vehicle->id()) : _endpoint.vehicleId;
}

uint8_t FTPManager::_gcsSystemId() const
{
    return _vehicle ? static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()) : _endpoint.gcsSystemId;
}

// ---- URIs

bool FTPManager::parseURI(uint8_t fromCompId, const QString &uri, QString *path, uint8_t *compId)
{
    QString result = uri;
    constexpr uint8_t kAutopilot = MAV_COMP_ID_AUTOPILOT1;
    uint8_t component = fromCompId > kAutopilot ? fromCompId : kAutopilot;

    // "mftp:/" goes, the slash that ends the scheme stays.
    const QString prefix = QStringLiteral("%1://").arg(QStringLiteral("mftp"));
    if (result.startsWith(prefix, Qt::CaseInsensitive)) {
        result.remove(0, prefix.length() - 1);
    }
    if (result.contains(QStringLiteral("://"))) {
        qCWarning(FTPManagerLog) << "Incorrect uri scheme or format" << uri;
        return false;
    }

    static const QRegularExpression selector(QStringLiteral("^/??\\[\\;comp\\=(\\d+)\\]"));
    const QRegularExpressionMatch match = selector.match(result);
    if (match.hasMatch()) {
        bool ok = false;
        const uint value = match.captured(1).toUInt(&ok);
        if (!ok) {
            qCWarning(FTPManagerLog) << "Incorrect format for component id" << uri;
            return false;
        }
        component = static_cast<uint8_t>(value & 0xFF);
        qCDebug(FTPManagerLog) << "Found compId in MAVLink FTP URI: " << component;
        static const QRegularExpression anySelector(QStringLiteral("\\[\\;comp\\=\\d+\\]"));
        result.remove(anySelector);
    }
    // "mftp:///x" and "[;comp=1]/x" leave "//x"; a vehicle that matches paths exactly has no such file.
    static const QRegularExpression repeatedSlashes(QStringLiteral("/{2,}"));
    result.replace(repeatedSlashes, QStringLiteral("/"));
    *path = result;
    *compId = component;
    return true;
}

// ---- engine

bool FTPManager::_busy(const char *refusal) const
{
    if (_operationSteps.isEmpty()) {
        return false;
    }
    qCDebug(FTPManagerLog) << refusal;
    return true;
}

void FTPManager::_start(Operation operation, const QList<OperationStep> &steps)
{
    _operation = operation;
    _runSteps(steps);
}

void FTPManager::_runSteps(const QList<OperationStep> &steps)
{
    _ackOrNakTimeoutTimer.stop();
    _operationSteps = steps;
    _currentStepIndex = 0;
    const Begin begin = _operationSteps.first().begin;
    (this->*begin)();
}

void FTPManager::_advance()
{
    if (_currentStepIndex < 0 || _currentStepIndex + 1 >= _operationSteps.count()) {
        return;
    }
    ++_currentStepIndex;
    const Begin begin = _operationSteps.at(_currentStepIndex).begin;
    (this->*begin)();
}

void FTPManager::_resetEngine()
{
    _ackOrNakTimeoutTimer.stop();
    _operationSteps.clear();
    _currentStepIndex = -1;
    _operation = Operation::None;
    if (_lateOpen.terminating && !_lateOpenTimer.isActive()) {
        _terminateLateSession();
    }
}

void FTPManager::_beginAttempt(bool firstRequest, int *retryCount)
{
    if (firstRequest) {
        *retryCount = 0;
    } else {
        // A repeat goes out under the number of the request it replaces.
        _expectedIncomingSeqNumber = static_cast<uint16_t>(_expectedIncomingSeqNumber - 2);
    }
}

bool FTPManager::_retryBudgetLeft(int *retryCount) const
{
    return (*retryCount)++ < _timings.maxRetries;
}

void FTPManager::_fillPath(Request *request, const QString &path)
{
    const QByteArray bytes = path.toUtf8();
    const int copied = qMin(static_cast<int>(bytes.size()), Request::kDataSize);
    std::memcpy(request->data, bytes.constData(), static_cast<size_t>(copied));
    request->hdr.size = static_cast<uint8_t>(strnlen(reinterpret_cast<const char *>(request->data), static_cast<size_t>(copied)));
}

void FTPManager::_sendRequestExpectAck(Request *request)
{
    // A timeout that leads to another request (a failed burst to its terminate) is no repeat.
    const bool repeat = std::exchange(_retrying, false) && request->hdr.opcode == _lastOpcode;
    _lastOpcode = request->hdr.opcode;
    // Three doublings at most: a vehicle that stopped answering is given up within seconds.
    _backoff = repeat ? qMin(_backoff + 1, 3) : 0;
    _burstPacketsSinceRequest = 0;
    _roundTripPending = false;
    _ackOrNakTimeoutTimer.setInterval(ackTimeout());
    _ackOrNakTimeoutTimer.start();
    request->hdr.seqNumber = static_cast<uint16_t>(_expectedIncomingSeqNumber + 1);
    if (!_send(*request)) {
        qCDebug(FTPManagerLog) << "_sendRequestExpectAck No primary link. Allowing timeout to fail sequence.";
        return;
    }
    if (!repeat) {
        _roundTripPending = true;
        _roundTripSeq = request->hdr.seqNumber;
        _roundTripClock.start();
    }
    _expectedIncomingSeqNumber = static_cast<uint16_t>(_expectedIncomingSeqNumber + 2);
    qCDebug(FTPManagerLog) << "sent" << opCodeToString(static_cast<OpCode_t>(request->hdr.opcode)) << "seq"
                           << request->hdr.seqNumber << "session" << request->hdr.session << "offset"
                           << request->hdr.offset << "size" << request->hdr.size;
}

bool FTPManager::_send(const Request &request)
{
    if (!_vehicle) {
        return _endpoint.send && _endpoint.send(_ftpCompId, request);
    }
    const std::shared_ptr<LinkInterface> link = _vehicle->primaryLink();
    if (!link) {
        return false;
    }
    mavlink_message_t message{};
    (void) mavlink_msg_file_transfer_protocol_pack_chan(
        _gcsSystemId(), MAV_COMP_ID_MISSIONPLANNER, link->mavlinkChannel(), &message, 0 /* target_network */,
        _vehicleId(), _ftpCompId, reinterpret_cast<const uint8_t *>(&request));
    // The answer, or its absence, is what counts; the timer covers a failed send.
    (void) _vehicle->sendMessageOnLinkThreadSafe(link.get(), message);
    return true;
}

void FTPManager::_mavlinkMessageReceived(const mavlink_message_t &message)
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
    if (_roundTripPending && reply.hdr.seqNumber == static_cast<uint16_t>(_roundTripSeq + 1)) {
        _roundTripPending = false;
        _sampleRoundTrip(_roundTripClock.nsecsElapsed() / 1e6);
    }
    const AckOrNak handler = _operationSteps.at(_currentStepIndex).ackOrNak;
    if (handler) {
        (this->*handler)(reply);
    }
}

void FTPManager::_ackOrNakTimeout()
{
    if (_currentStepIndex < 0) {
        return;
    }
    const Timeout handler = _operationSteps.at(_currentStepIndex).timeout;
    if (handler) {
        _sendAsRepeat([this, handler] { (this->*handler)(); });
    }
}

// What `send` sends is a repeat: its wait backs off and its reply is not timed.
void FTPManager::_sendAsRepeat(const std::function<void()> &send)
{
    _retrying = true;
    send();
    _retrying = false;
}

QString FTPManager::_errorMsgFromNak(const Request &nak) const
{
    const uint8_t code = nak.hdr.size >= 1 ? nak.data[0] : 0;
    if (code == kErrFailErrno && nak.hdr.size == 2) {
        return tr("errno %1").arg(nak.data[1]);
    }
    if (code != kErrFailErrno && nak.hdr.size == 1) {
        return errorCodeToString(static_cast<ErrorCode_t>(code), -1);
    }
    return tr("Invalid Nak format");
}

// ---- download

bool FTPManager::download(uint8_t fromCompId, const QString &fromURI, const QString &toDir, const QString &fileName,
                          bool checkSize, OpenRetry openRetry)
{
    qCDebug(FTPManagerLog) << "download fromCompId:" << fromCompId << "fromURI:" << fromURI << "toDir:" << toDir
                           << "fileName:" << fileName;
    if (_busy("Cannot download. Already in another operation")) {
        return false;
    }

    DownloadState &state = _downloadState;
    state.sessionId = 0;
    state.expectedOffset = 0;
    state.bytesWritten = 0;
    state.retryCount = 0;
    state.fileSize = 0;
    state.fullPathOnVehicle.clear();
    state.fileName.clear();
    state.failureMessage.clear();
    state.failureNakCode = kErrNone;
    state.rgMissingData.clear();
    state.burstUnsupported = false;
    state.refillReading = false;
    state.burstOffset = 0;
    state.burstProgress = false;
    state.file.close();
    state.toDir.setPath(toDir);
    state.checkSize = checkSize;
    state.openRetry = openRetry;

    if (!parseURI(fromCompId, fromURI, &state.fullPathOnVehicle, &_ftpCompId)) {
        qCWarning(FTPManagerLog) << "_parseURI failed";
        return false;
    }
    state.fileName = fileName;
    if (state.fileName.isEmpty()) {
        const qsizetype slash = state.fullPathOnVehicle.lastIndexOf(QLatin1Char('/'));
        state.fileName = state.fullPathOnVehicle.mid(slash + 1);
    }
    // The vehicle chose this name: it must stay a file inside toDir.
    if (state.fileName.isEmpty() || state.fileName == QLatin1String(".") || state.fileName == QLatin1String("..")
        || state.fileName.contains(QLatin1Char('/')) || state.fileName.contains(QLatin1Char('\\'))) {
        qCWarning(FTPManagerLog) << "Cannot download. No usable local file name for" << fromURI;
        return false;
    }

    _start(Operation::Download,
           {{&FTPManager::_openFileROBegin, &FTPManager::_openFileROAckOrNak, &FTPManager::_openFileROTimeout},
            {&FTPManager::_burstReadFileBegin, &FTPManager::_burstReadFileAckOrNak, &FTPManager::_burstReadFileTimeout},
            {&FTPManager::_fillMissingBlocksBegin, &FTPManager::_fillMissingBlocksAckOrNak,
             &FTPManager::_fillMissingBlocksTimeout},
            {&FTPManager::_closeSessionBegin, &FTPManager::_closeSessionAckOrNak, &FTPManager::_closeSessionTimeout},
            {&FTPManager::_downloadCompleteNoError, nullptr, nullptr}});
    return true;
}

void FTPManager::_openFileROBegin()
{
    _openFileROWorker(true);
}

// A repeated open keeps its number: a vehicle that answered the first one and lost the
// reply on the way sends that reply again instead of opening a second session.
void FTPManager::_openFileROWorker(bool firstRequest)
{
    _beginAttempt(firstRequest, &_downloadState.retryCount);
    Request request{};
    request.hdr.opcode = kCmdOpenFileRO;
    _fillPath(&request, _downloadState.fullPathOnVehicle);
    _sendRequestExpectAck(&request);
}

void FTPManager::_openFileROAckOrNak(const Request &reply)
{
    if (reply.hdr.req_opcode != kCmdOpenFileRO || reply.hdr.seqNumber != _expectedIncomingSeqNumber) {
        qCDebug(FTPManagerLog) << "_openFileROAckOrNak: disregarding reply" << reply.hdr.req_opcode << reply.hdr.seqNumber;
        return;
    }
    _ackOrNakTimeoutTimer.stop();
    DownloadState &state = _downloadState;
    if (reply.hdr.opcode == kRspNak) {
        _downloadComplete(tr("Download failed") + QStringLiteral(": ") + _errorMsgFromNak(reply),
                          reply.hdr.size >= 1 ? static_cast<ErrorCode_t>(reply.data[0]) : kErrNone);
        return;
    }
    // From here on the vehicle holds a session: failures end it again.
    state.sessionId = reply.hdr.session;
    if (reply.hdr.size != sizeof(uint32_t)) {
        qCDebug(FTPManagerLog) << "_openFileROAckOrNak: unexpected size" << reply.hdr.size;
        _downloadFailed(tr("Download failed"));
        return;
    }
    state.fileSize = qFromLittleEndian<uint32_t>(reply.data);
    state.expectedOffset = 0;
    state.file.setFileName(state.toDir.filePath(state.fileName));
    if (!state.file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCDebug(FTPManagerLog) << "_openFileROAckOrNak: failed to open local file" << state.file.fileName()
                               << state.file.errorString();
        _downloadFailed(tr("Download failed"));
        return;
    }
    _advance();
}

void FTPManager::_openFileROTimeout()
{
    if (_downloadState.openRetry == OpenRetry::Repeat && _retryBudgetLeft(&_downloadState.retryCount)) {
        qCDebug(FTPManagerLog) << "_openFileROTimeout: retry" << _downloadState.retryCount;
        _openFileROWorker(false);
    } else {
        _watchLateOpen();
        _downloadComplete(tr("Download failed"));
    }
}

void FTPManager::_watchLateOpen()
{
    // Every try of the open went out under one number, so one number covers their answers.
    LateOpen &late = _lateOpen;
    late.watching = true;
    late.openReplySeq = _expectedIncomingSeqNumber;
    late.path = _downloadState.fullPathOnVehicle;
    late.repeats = _downloadState.retryCount;
    _lateOpenTimer.start(ackTimeout());
}

void FTPManager::_lateOpenTick()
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
    _fillPath(&request, late.path);
    (void) _send(request);
    _lateOpenTimer.start(ackTimeout());
}

bool FTPManager::_takeLateOpenReply(const Request &reply)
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

void FTPManager::_terminateLateSession()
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
        // The operation under way owns the sequence numbers; _resetEngine sends it after.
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

void FTPManager::_burstReadFileBegin()
{
    _burstReadFileWorker(true);
}

void FTPManager::_burstReadFileWorker(bool firstRequest)
{
    DownloadState &state = _downloadState;
    _beginAttempt(firstRequest, &state.retryCount);
    Request request{};
    request.hdr.opcode = kCmdBurstReadFile;
    request.hdr.session = state.sessionId;
    request.hdr.offset = state.expectedOffset;
    request.hdr.size = Request::kDataSize;
    _sendRequestExpectAck(&request);
}

bool FTPManager::_writeDownloadData(const Request &reply, uint32_t size)
{
    DownloadState &state = _downloadState;
    // Seeking flushes the file's buffer: only where a packet does not follow the last one.
    const bool placed = state.file.pos() == qint64(reply.hdr.offset) || state.file.seek(reply.hdr.offset);
    if (!placed || state.file.write(reinterpret_cast<const char *>(reply.data), size) != static_cast<qint64>(size)) {
        qCDebug(FTPManagerLog) << "failed to write local file" << state.file.errorString();
        _downloadFailed(tr("Download failed: Error saving file"));
        return false;
    }
    state.bytesWritten += size;
    return true;
}

void FTPManager::_downloadProgress()
{
    const DownloadState &state = _downloadState;
    if (state.fileSize != 0) {
        emit commandProgress(static_cast<float>(state.bytesWritten) / static_cast<float>(state.fileSize));
    }
}

void FTPManager::_burstReadFileAckOrNak(const Request &reply)
{
    DownloadState &state = _downloadState;
    if (reply.hdr.req_opcode != kCmdBurstReadFile || reply.hdr.session != state.sessionId) {
        qCDebug(FTPManagerLog) << "_burstReadFileAckOrNak: disregarding reply" << reply.hdr.req_opcode << reply.hdr.session;
        return;
    }
    _ackOrNakTimeoutTimer.stop();

    if (reply.hdr.opcode == kRspAck) {
        if (reply.hdr.offset < state.expectedOffset) {
            // A packet seen before.
            _ackOrNakTimeoutTimer.start();
            return;
        }
        const quint64 end = quint64(reply.hdr.offset) + reply.hdr.size;
        if (state.checkSize && end > state.fileSize) {
            qCDebug(FTPManagerLog) << "_burstReadFileAckOrNak: data past the reported length" << end << state.fileSize;
            _downloadFailed(tr("Download failed"));
            return;
        }
        if (reply.hdr.offset > state.expectedOffset) {
            state.rgMissingData.append({state.expectedOffset, reply.hdr.offset - state.expectedOffset});
        }
        if (!_writeDownloadData(reply, reply.hdr.size)) {
            return;
        }
        if (reply.hdr.size != 0) {
            state.retryCount = 0;
        }
        _noteBurstPacket();
        state.expectedOffset = reply.hdr.offset + reply.hdr.size;
        if (reply.hdr.burstComplete) {
            _expectedIncomingSeqNumber = reply.hdr.seqNumber;
            _burstReadFileWorker(true);
        } else {
            _expectedIncomingSeqNumber = static_cast<uint16_t>(reply.hdr.seqNumber + 1);
            _ackOrNakTimeoutTimer.start();
        }
        _downloadProgress();
        return;
    }

    const ErrorCode_t code = reply.hdr.size >= 1 ? static_cast<ErrorCode_t>(reply.data[0]) : kErrNone;
    if (code == kErrEOF) {
        if (reply.hdr.seqNumber == _expectedIncomingSeqNumber) {
            _advance();
        } else {
            // Packets ahead of the end were lost: burst again from the first one missing.
            _expectedIncomingSeqNumber = reply.hdr.seqNumber;
            _burstReadFileWorker(true);
        }
        return;
    }
    if (code == kErrUnknownCommand && state.expectedOffset == 0 && state.rgMissingData.isEmpty()) {
        // No burst reads on this vehicle: the whole file is one gap, read a block at a time.
        qCDebug(FTPManagerLog) << "_burstReadFileAckOrNak: burst reads not supported, reading block by block";
        state.burstUnsupported = true;
        if (state.fileSize != 0) {
            state.rgMissingData.append({0, state.fileSize});
        }
        _expectedIncomingSeqNumber = reply.hdr.seqNumber;
        _advance();
        return;
    }
    qCDebug(FTPManagerLog) << "_burstReadFileAckOrNak: Nak" << _errorMsgFromNak(reply);
    _downloadFailed(tr("Download failed"), code);
}

void FTPManager::_burstReadFileTimeout()
{
    if (_retryBudgetLeft(&_downloadState.retryCount)) {
        qCDebug(FTPManagerLog) << "_burstReadFileTimeout: retry" << _downloadState.retryCount;
        _burstReadFileWorker(false);
    } else {
        _downloadFailed(tr("Download failed"));
    }
}

void FTPManager::_fillMissingBlocksBegin()
{
    _fillMissingBlocksWorker(true);
}

// Gaps are fetched with bursts from the first one, as long as the vehicle bursts: a lost
// packet then costs one request, not one timeout per block.
void FTPManager::_fillMissingBlocksWorker(bool firstRequest, qsizetype gap)
{
    DownloadState &state = _downloadState;
    if (state.rgMissingData.isEmpty()) {
        if (!state.checkSize || state.bytesWritten == state.fileSize) {
            _advance();
        } else {
            qCDebug(FTPManagerLog) << "_fillMissingBlocksWorker: no missing blocks but file still incomplete"
                                   << state.bytesWritten << state.fileSize;
            _downloadFailed(tr("Download failed"));
        }
        return;
    }
    _beginAttempt(firstRequest, &state.retryCount);
    gap = qBound<qsizetype>(0, gap, state.rgMissingData.count() - 1);
    const MissingData &missing = state.rgMissingData.at(gap);
    // A gap of one packet with the next one far off: a burst would bring nothing but that
    // packet and a stream of bytes already here.
    const bool lone = missing.cBytesMissing <= uint32_t(Request::kDataSize)
                      && (gap + 1 == state.rgMissingData.count()
                          || double(state.rgMissingData.at(gap + 1).offset - (missing.offset + missing.cBytesMissing))
                                 > _refillSkipBytes());
    state.refillReading = state.burstUnsupported || lone;
    Request request{};
    request.hdr.session = state.sessionId;
    request.hdr.offset = missing.offset;
    if (state.refillReading) {
        request.hdr.opcode = kCmdReadFile;
        request.hdr.size = static_cast<uint8_t>(qMin<uint32_t>(missing.cBytesMissing, Request::kDataSize));
    } else {
        request.hdr.opcode = kCmdBurstReadFile;
        request.hdr.size = Request::kDataSize;
        state.burstOffset = missing.offset;
        state.burstProgress = false;
    }
    state.expectedOffset = missing.offset;
    _sendRequestExpectAck(&request);
}

double FTPManager::_refillSkipBytes() const
{
    const double packetsPerRoundTrip = _burstPacketIntervalMs > 0 && _smoothedRoundTripMs >= 0
                                           ? _smoothedRoundTripMs / _burstPacketIntervalMs
                                           : 16.0;
    return qBound(2.0, packetsPerRoundTrip, 256.0) * Request::kDataSize;
}

qsizetype FTPManager::_gapFrom(uint32_t offset) const
{
    const QList<MissingData> &missing = _downloadState.rgMissingData;
    for (qsizetype i = 0; i < missing.count(); ++i) {
        if (quint64(missing.at(i).offset) + missing.at(i).cBytesMissing > offset) {
            return i;
        }
    }
    return 0;
}

void FTPManager::_fillMissingBlocksAckOrNak(const Request &reply)
{
    DownloadState &state = _downloadState;
    if (!state.refillReading) {
        _refillBurstAckOrNak(reply);
        return;
    }
    if (reply.hdr.req_opcode != kCmdReadFile || reply.hdr.seqNumber != _expectedIncomingSeqNumber
        || reply.hdr.session != state.sessionId) {
        qCDebug(FTPManagerLog) << "_fillMissingBlocksAckOrNak: disregarding reply" << reply.hdr.req_opcode
                               << reply.hdr.seqNumber << reply.hdr.session;
        return;
    }
    _ackOrNakTimeoutTimer.stop();

    if (reply.hdr.opcode == kRspAck) {
        // An empty read would ask for the same range for ever: it counts as a wrong answer.
        if (reply.hdr.offset != state.expectedOffset || reply.hdr.size == 0) {
            _sendAsRepeat([this] { _fillMissingBlocksTimeout(); });
            return;
        }
        if (state.checkSize && quint64(reply.hdr.offset) + reply.hdr.size > state.fileSize) {
            _downloadFailed(tr("Download failed"));
            return;
        }
        // Only what is missing is written: more than the range asked for would write over
        // bytes already received.
        const uint32_t end = reply.hdr.offset + reply.hdr.size;
        for (const MissingData &piece : takeMissing(&state.rgMissingData, reply.hdr.offset, reply.hdr.size)) {
            Request part{};
            part.hdr.offset = piece.offset;
            std::memcpy(part.data, reply.data + (piece.offset - reply.hdr.offset), piece.cBytesMissing);
            if (!_writeDownloadData(part, piece.cBytesMissing)) {
                return;
            }
        }
        _fillMissingBlocksWorker(true, _gapFrom(end));
        _downloadProgress();
        return;
    }

    const ErrorCode_t code = reply.hdr.size >= 1 ? static_cast<ErrorCode_t>(reply.data[0]) : kErrNone;
    if (code == kErrEOF && (!state.checkSize || state.bytesWritten == state.fileSize)) {
        _advance();
        return;
    }
    qCDebug(FTPManagerLog) << "_fillMissingBlocksAckOrNak: Nak" << _errorMsgFromNak(reply);
    _downloadFailed(tr("Download failed"), code);
}

void FTPManager::_refillBurstAckOrNak(const Request &reply)
{
    DownloadState &state = _downloadState;
    if (reply.hdr.req_opcode != kCmdBurstReadFile || reply.hdr.session != state.sessionId) {
        qCDebug(FTPManagerLog) << "_refillBurstAckOrNak: disregarding reply" << reply.hdr.req_opcode << reply.hdr.session;
        return;
    }
    _ackOrNakTimeoutTimer.stop();

    if (reply.hdr.opcode == kRspNak) {
        const ErrorCode_t code = reply.hdr.size >= 1 ? static_cast<ErrorCode_t>(reply.data[0]) : kErrNone;
        if (code != kErrEOF) {
            qCDebug(FTPManagerLog) << "_refillBurstAckOrNak: Nak" << _errorMsgFromNak(reply);
            _downloadFailed(tr("Download failed"), code);
            return;
        }
        // The burst ran to the end with gaps left: lost again, or past what the vehicle has.
        _expectedIncomingSeqNumber = reply.hdr.seqNumber;
        if (state.burstProgress) {
            _fillMissingBlocksWorker(true);
        } else if (_retryBudgetLeft(&state.retryCount)) {
            const int retries = state.retryCount;
            _sendAsRepeat([this] { _fillMissingBlocksWorker(true); });
            state.retryCount = retries;
        } else {
            _downloadFailed(tr("Download failed"));
        }
        return;
    }

    const quint64 end = quint64(reply.hdr.offset) + reply.hdr.size;
    if (state.checkSize && end > state.fileSize) {
        qCDebug(FTPManagerLog) << "_refillBurstAckOrNak: data past the reported length" << end << state.fileSize;
        _downloadFailed(tr("Download failed"));
        return;
    }
    const QList<MissingData> pieces = takeMissing(&state.rgMissingData, reply.hdr.offset, reply.hdr.size);
    for (const MissingData &piece : pieces) {
        Request part{};
        part.hdr.offset = piece.offset;
        std::memcpy(part.data, reply.data + (piece.offset - reply.hdr.offset), piece.cBytesMissing);
        if (!_writeDownloadData(part, piece.cBytesMissing)) {
            return;
        }
    }
    if (!pieces.isEmpty()) {
        state.burstProgress = true;
        state.retryCount = 0;
        _downloadProgress();
    }
    _noteBurstPacket();
    _expectedIncomingSeqNumber = static_cast<uint16_t>(reply.hdr.seqNumber + (reply.hdr.burstComplete ? 0 : 1));
    if (state.rgMissingData.isEmpty()) {
        // Ending the session also ends the burst.
        _advance();
        return;
    }
    // The first gap still ahead of the stream; those behind it were lost again and wait for
    // the next pass.
    qsizetype ahead = 0;
    while (ahead < state.rgMissingData.count() && state.rgMissingData.at(ahead).offset < end) {
        ++ahead;
    }
    if (reply.hdr.burstComplete) {
        _fillMissingBlocksWorker(true, ahead < state.rgMissingData.count() ? ahead : 0);
        return;
    }
    if (reply.hdr.offset < state.burstOffset) {
        // A packet of an earlier burst: it decides nothing.
        _ackOrNakTimeoutTimer.start();
        return;
    }
    if (ahead == state.rgMissingData.count()) {
        // No gap left ahead: the next pass starts at the first one.
        _refillBurstRetarget(0);
        return;
    }
    // Streaming what is here already costs less than a new request while the next gap is
    // nearer than what arrives during one round trip.
    if (double(state.rgMissingData.at(ahead).offset - end) > _refillSkipBytes()) {
        _refillBurstRetarget(ahead);
    } else {
        _ackOrNakTimeoutTimer.start();
    }
}

void FTPManager::_refillBurstRetarget(qsizetype gap)
{
    // Packets of the burst under way are still on their way; numbering the new request well
    // ahead makes them arrive as old packets, and they are dropped on intake.
    constexpr uint16_t kNumbersInFlight = 1024;
    _expectedIncomingSeqNumber = static_cast<uint16_t>(_expectedIncomingSeqNumber + kNumbersInFlight);
    _fillMissingBlocksWorker(true, gap);
}

void FTPManager::_fillMissingBlocksTimeout()
{
    if (_retryBudgetLeft(&_downloadState.retryCount)) {
        _fillMissingBlocksWorker(false, _gapFrom(_downloadState.expectedOffset));
    } else {
        _downloadFailed(tr("Download failed"));
    }
}

int &FTPManager::_sessionRetryCount()
{
    return _operation == Operation::Upload ? _uploadState.retryCount : _downloadState.retryCount;
}

void FTPManager::_closeSessionBegin()
{
    _sessionRetryCount() = 0;
    _closeSessionSend();
}

// Terminate, never Reset Sessions: a reset would also end the sessions of every other
// client of the vehicle, a companion computer's among them.
void FTPManager::_closeSessionSend()
{
    Request request{};
    request.hdr.opcode = kCmdTerminateSession;
    request.hdr.session = _operation == Operation::Upload ? _uploadState.sessionId : _downloadState.sessionId;
    _sendRequestExpectAck(&request);
}

void FTPManager::_closeSessionAckOrNak(const Request &reply)
{
    if (reply.hdr.req_opcode != kCmdTerminateSession || reply.hdr.seqNumber != _expectedIncomingSeqNumber) {
        return;
    }
    _ackOrNakTimeoutTimer.stop();
    _advance();
}

void FTPManager::_closeSessionTimeout()
{
    if (_retryBudgetLeft(&_sessionRetryCount())) {
        _closeSessionSend();
    } else {
        // The file itself is complete; an unanswered close does not undo that.
        _advance();
    }
}

bool FTPManager::_closingSession() const
{
    return _currentStepIndex >= 0 && _operationSteps.at(_currentStepIndex).begin == &FTPManager::_closeSessionBegin;
}

void FTPManager::_downloadCompleteNoError()
{
    // Writes are buffered: a full disk shows here, not as a success.
    if (_downloadState.file.isOpen() && !_downloadState.file.flush()) {
        qCDebug(FTPManagerLog) << "failed to write local file" << _downloadState.file.errorString();
        _downloadComplete(tr("Download failed: Error saving file"));
        return;
    }
    _downloadComplete(QString());
}

void FTPManager::_terminateSessionBegin()
{
    _closeSessionSend();
}

void FTPManager::_terminateSessionAckOrNak(const Request &reply)
{
    if (reply.hdr.req_opcode != kCmdTerminateSession || reply.hdr.seqNumber != _expectedIncomingSeqNumber) {
        return;
    }
    _ackOrNakTimeoutTimer.stop();
    _advance();
}

void FTPManager::_terminateSessionTimeout()
{
    if (_retryBudgetLeft(&_downloadState.retryCount)) {
        _terminateSessionBegin();
    } else {
        _downloadComplete(tr("Download failed"));
    }
}

void FTPManager::_downloadFailedComplete()
{
    _downloadComplete(std::exchange(_downloadState.failureMessage, QString()), _downloadState.failureNakCode);
}

void FTPManager::_cancelDownloadComplete()
{
    _downloadComplete(QStringLiteral("Aborted"));
}

void FTPManager::_downloadFailed(const QString &message, ErrorCode_t nakCode)
{
    DownloadState &state = _downloadState;
    if (state.sessionId == 0) {
        _downloadComplete(message, nakCode);
        return;
    }
    state.failureMessage = message;
    state.failureNakCode = nakCode;
    state.retryCount = 0;
    _runSteps({{&FTPManager::_terminateSessionBegin, &FTPManager::_terminateSessionAckOrNak,
                &FTPManager::_terminateSessionTimeout},
               {&FTPManager::_downloadFailedComplete, nullptr, nullptr}});
}

void FTPManager::cancelDownload()
{
    DownloadState &state = _downloadState;
    // Before the open reply there is no session to end; while ending one, nothing to add.
    // Nor once the file is complete and its session being closed.
    if (_operation != Operation::Download || !state.file.isOpen() || _currentStepIndex < 0
        || _operationSteps.at(_currentStepIndex).begin == &FTPManager::_terminateSessionBegin || _closingSession()) {
        return;
    }
    state.retryCount = 0;
    _runSteps({{&FTPManager::_terminateSessionBegin, &FTPManager::_terminateSessionAckOrNak,
                &FTPManager::_terminateSessionTimeout},
               {&FTPManager::_cancelDownloadComplete, nullptr, nullptr}});
}

void FTPManager::_downloadComplete(const QString &message, ErrorCode_t nakCode)
{
    DownloadState &state = _downloadState;
    const QString localPath = state.toDir.absoluteFilePath(state.fileName);
    qCDebug(FTPManagerLog) << "_downloadComplete" << localPath << "message:" << message;
    _resetEngine();
    if (state.file.isOpen()) {
        state.file.close();
        if (!message.isEmpty()) {
            state.file.remove();
        }
    }
    emit downloadComplete(localPath, message, message.isEmpty() ? kErrNone : nakCode);
}

// ---- upload

QString FTPManager::_uploadText(const QString &what) const
{
    return tr("Upload failed for: %1 - %2").arg(_uploadState.fullPathOnVehicle, what);
}

void FTPManager::_resetUploadState()
{
    UploadState &state = _uploadState;
    state.file.close();
    state.sessionId = 0;
    state.bytesWritten = 0;
    state.fileSize = 0;
    state.lastChunkSize = 0;
    state.retryCount = 0;
    state.cancelled = false;
    state.fullPathOnVehicle.clear();
    state.localFilePath.clear();
    state.failureMessage.clear();
}

bool FTPManager::upload(uint8_t toCompId, const QString &toURI, const QString &fromFile)
{
    qCDebug(FTPManagerLog) << "upload toCompId:" << toCompId << "toURI:" << toURI << "fromFile:" << fromFile;
    if (_busy("Cannot upload. Already in another operation")) {
        return false;
    }
    const QFileInfo info(fromFile);
    if (!info.exists() || !info.isFile()) {
        qCWarning(FTPManagerLog) << "Cannot upload. Source file missing" << fromFile;
        return false;
    }
    if (info.size() >= (qint64(1) << 32)) {
        qCWarning(FTPManagerLog) << "Cannot upload. File too large" << fromFile << info.size();
        return false;
    }
    UploadState &state = _uploadState;
    _resetUploadState();
    state.localFilePath = fromFile;
    state.file.setFileName(fromFile);
    if (!state.file.open(QIODevice::ReadOnly)) {
        qCWarning(FTPManagerLog) << "Cannot upload. Failed to open file" << fromFile << state.file.errorString();
        _resetUploadState();
        return false;
    }
    state.fileSize = static_cast<uint32_t>(state.file.size());
    if (!parseURI(toCompId, toURI, &state.fullPathOnVehicle, &_ftpCompId)) {
        qCWarning(FTPManagerLog) << "_parseURI failed";
        _resetUploadState();
        return false;
    }
    _start(Operation::Upload,
           {{&FTPManager::_createFileBegin, &FTPManager::_createFileAckOrNak, &FTPManager::_createFileTimeout},
            {&FTPManager::_writeFileBegin, &FTPManager::_writeFileAckOrNak, &FTPManager::_writeFileTimeout},
            {&FTPManager::_closeSessionBegin, &FTPManager::_closeSessionAckOrNak, &FTPManager::_closeSessionTimeout},
            {&FTPManager::_uploadFinishBegin, nullptr, nullptr}});
    return true;
}

void FTPManager::_createFileBegin()
{
    _createFileWorker(true);
}

// Repeated under its first number, as the open for reading is.
void FTPManager::_createFileWorker(bool firstRequest)
{
    _beginAttempt(firstRequest, &_uploadState.retryCount);
    Request request{};
    request.hdr.opcode = kCmdCreateFile;
    _fillPath(&request, _uploadState.fullPathOnVehicle);
    _sendRequestExpectAck(&request);
}

void FTPManager::_createFileAckOrNak(const Request &reply)
{
    if (reply.hdr.req_opcode != kCmdCreateFile || reply.hdr.seqNumber != _expectedIncomingSeqNumber) {
        return;
    }
    _ackOrNakTimeoutTimer.stop();
    if (reply.hdr.opcode == kRspNak) {
        _uploadComplete(_uploadText(tr("error: %1").arg(_errorMsgFromNak(reply))));
        return;
    }
    _uploadState.sessionId = reply.hdr.session;
    _advance();
}

void FTPManager::_createFileTimeout()
{
    if (_retryBudgetLeft(&_uploadState.retryCount)) {
        _createFileWorker(false);
    } else {
        _uploadComplete(_uploadText(tr("no response from vehicle")));
    }
}

void FTPManager::_writeFileBegin()
{
    _writeFileWorker(true);
}

void FTPManager::_writeFileWorker(bool firstRequest)
{
    UploadState &state = _uploadState;
    if (!state.file.isOpen()) {
        _uploadFailed(_uploadText(tr("file not open")));
        return;
    }
    if (state.bytesWritten >= state.fileSize) {
        _advance();
        return;
    }
    _beginAttempt(firstRequest, &state.retryCount);
    Request request{};
    const uint32_t chunk = qMin<uint32_t>(state.fileSize - state.bytesWritten, Request::kDataSize);
    if (!state.file.seek(state.bytesWritten)
        || state.file.read(reinterpret_cast<char *>(request.data), chunk) != static_cast<qint64>(chunk)) {
        _uploadFailed(_uploadText(tr("error reading file")));
        return;
    }
    request.hdr.opcode = kCmdWriteFile;
    request.hdr.session = state.sessionId;
    request.hdr.offset = state.bytesWritten;
    request.hdr.size = static_cast<uint8_t>(chunk);
    state.lastChunkSize = chunk;
    _sendRequestExpectAck(&request);
}

void FTPManager::_writeFileAckOrNak(const Request &reply)
{
    UploadState &state = _uploadState;
    if (reply.hdr.req_opcode != kCmdWriteFile || reply.hdr.session != state.sessionId) {
        return;
    }
    _ackOrNakTimeoutTimer.stop();
    if (reply.hdr.opcode == kRspNak) {
        _uploadFailed(_uploadText(tr("error: %1").arg(_errorMsgFromNak(reply))));
        return;
    }
    if (reply.hdr.size != 0) {
        qCDebug(FTPManagerLog) << "_writeFileAckOrNak: unexpected ack size expected:actual 0" << reply.hdr.size;
    }
    state.bytesWritten += state.lastChunkSize;
    state.lastChunkSize = 0;
    _expectedIncomingSeqNumber = reply.hdr.seqNumber;
    if (state.fileSize != 0) {
        emit commandProgress(static_cast<float>(state.bytesWritten) / static_cast<float>(state.fileSize));
    }
    if (state.bytesWritten < state.fileSize) {
        _writeFileWorker(true);
    } else {
        _advance();
    }
}

void FTPManager::_writeFileTimeout()
{
    if (_retryBudgetLeft(&_uploadState.retryCount)) {
        _writeFileWorker(false);
    } else {
        _uploadFailed(_uploadText(tr("no response from vehicle")));
    }
}

void FTPManager::_uploadFinishBegin()
{
    const UploadState &state = _uploadState;
    if (!state.failureMessage.isEmpty()) {
        _uploadComplete(state.failureMessage);
    } else if (state.cancelled) {
        _uploadComplete(tr("Aborted for: %1").arg(state.fullPathOnVehicle));
    } else {
        _uploadComplete(QString());
    }
}

void FTPManager::_terminateUploadSessionBegin()
{
    if (_uploadState.sessionId == 0) {
        qCWarning(FTPManagerLog) << "_terminateUploadSessionBegin: No session to terminate";
        _advance();
        return;
    }
    Request request{};
    request.hdr.opcode = kCmdTerminateSession;
    request.hdr.session = _uploadState.sessionId;
    _sendRequestExpectAck(&request);
}

void FTPManager::_terminateUploadSessionAckOrNak(const Request &reply)
{
    if (reply.hdr.req_opcode != kCmdTerminateSession || reply.hdr.seqNumber != _expectedIncomingSeqNumber) {
        return;
    }
    _ackOrNakTimeoutTimer.stop();
    if (reply.hdr.opcode == kRspNak && _uploadState.failureMessage.isEmpty()) {
        _uploadComplete(_uploadText(tr("error: %1").arg(_errorMsgFromNak(reply))));
        return;
    }
    _advance();
}

void FTPManager::_terminateUploadSessionTimeout()
{
    if (_retryBudgetLeft(&_uploadState.retryCount)) {
        _terminateUploadSessionBegin();
    } else if (!_uploadState.failureMessage.isEmpty()) {
        _uploadComplete(_uploadState.failureMessage);
    } else {
        _uploadComplete(_uploadText(tr("no response from vehicle")));
    }
}

void FTPManager::_uploadFailed(const QString &message)
{
    UploadState &state = _uploadState;
    if (state.sessionId == 0) {
        _uploadComplete(message);
        return;
    }
    // The vehicle keeps the session of the new file open until told otherwise.
    state.failureMessage = message;
    state.retryCount = 0;
    _runSteps({{&FTPManager::_terminateUploadSessionBegin, &FTPManager::_terminateUploadSessionAckOrNak,
                &FTPManager::_terminateUploadSessionTimeout},
               {&FTPManager::_uploadFinishBegin, nullptr, nullptr}});
}

void FTPManager::cancelUpload()
{
    UploadState &state = _uploadState;
    if (_operation != Operation::Upload || !state.file.isOpen() || state.cancelled || !state.failureMessage.isEmpty()
        || _closingSession()) {
        return;
    }
    state.cancelled = true;
    _ackOrNakTimeoutTimer.stop();
    _operationSteps.clear();
    if (state.sessionId == 0) {
        _uploadComplete(tr("Aborted"));
        return;
    }
    state.retryCount = 0;
    _runSteps({{&FTPManager::_terminateUploadSessionBegin, &FTPManager::_terminateUploadSessionAckOrNak,
                &FTPManager::_terminateUploadSessionTimeout},
               {&FTPManager::_uploadFinishBegin, nullptr, nullptr}});
}

void FTPManager::_uploadComplete(QString message)
{
    qCDebug(FTPManagerLog) << "_uploadComplete" << _uploadState.localFilePath << _uploadState.fullPathOnVehicle
                           << "message:" << message;
    const QString remotePath = _uploadState.fullPathOnVehicle;
    _resetEngine();
    _resetUploadState();
    emit uploadComplete(remotePath, message);
}

// ---- listing

bool FTPManager::listDirectory(uint8_t fromCompId, const QString &fromURI)
{
    qCDebug(FTPManagerLog) << "listDirectory fromCompId:" << fromCompId << "fromURI:" << fromURI;
    if (_busy("Cannot list directory. Already in another operation")) {
        return false;
    }
    ListDirectoryState &state = _listDirectoryState;
    state.expectedOffset = 0;
    state.fullPathOnVehicle.clear();
    state.rgDirectoryList.clear();
    state.retryCount = 0;
    state.fallbackNotDefinitive = false;
    state.listOpcode = _listDirectoryWithTimeSupport == kListPlain ? kCmdListDirectory : kCmdListDirectoryWithTime;
    if (!parseURI(fromCompId, fromURI, &state.fullPathOnVehicle, &_ftpCompId)) {
        qCWarning(FTPManagerLog) << "_parseURI failed";
        return false;
    }
    _start(Operation::List,
           {{&FTPManager::_listDirectoryBegin, &FTPManager::_listDirectoryAckOrNak, &FTPManager::_listDirectoryTimeout},
            {&FTPManager::_listDirectoryFinishBegin, nullptr, nullptr}});
    return true;
}

QStringList FTPManager::listingEntries(const Request &reply)
{
    QStringList entries;
    const char *data = reinterpret_cast<const char *>(reply.data);
    const int size = qMin<int>(reply.hdr.size, Request::kDataSize);
    int position = 0;
    while (position < size) {
        const int length = static_cast<int>(strnlen(data + position, static_cast<size_t>(size - position)));
        entries.append(QString::fromUtf8(data + position, length));
        position += length + 1;
    }
    return entries;
}

void FTPManager::_listDirectoryBegin()
{
    _listDirectoryWorker(true);
}

void FTPManager::_listDirectoryWorker(bool firstRequest)
{
    ListDirectoryState &state = _listDirectoryState;
    _beginAttempt(firstRequest, &state.retryCount);
    Request request{};
    request.hdr.opcode = state.listOpcode;
    request.hdr.session = _downloadState.sessionId;
    request.hdr.offset = state.expectedOffset;
    _fillPath(&request, state.fullPathOnVehicle);
    _sendRequestExpectAck(&request);
}

void FTPManager::_listDirectoryAckOrNak(const Request &reply)
{
    ListDirectoryState &state = _listDirectoryState;
    if (reply.hdr.req_opcode != state.listOpcode) {
        return;
    }
    _ackOrNakTimeoutTimer.stop();

    if (reply.hdr.opcode == kRspAck) {
        if (state.listOpcode == kCmdListDirectoryWithTime) {
            _listDirectoryWithTimeSupport = kListWithTimeSupported;
        }
        // A reply without entries would ask for the same index for ever.
        if (reply.hdr.size == 0) {
            _advance();
            return;
        }
        const QStringList entries = listingEntries(reply);
        state.rgDirectoryList.append(entries);
        state.expectedOffset += static_cast<uint32_t>(entries.count());
        if (state.rgDirectoryList.count() > kMaxListEntries) {
            _listDirectoryComplete(tr("List directory failed") + QStringLiteral(": ")
                                   + tr("more than %1 entries").arg(kMaxListEntries));
            return;
        }
        _expectedIncomingSeqNumber = reply.hdr.seqNumber;
        _listDirectoryWorker(true);
        return;
    }

    const uint8_t code = reply.hdr.size >= 1 ? reply.data[0] : 0;
    if (code == kErrEOF) {
        if (reply.hdr.seqNumber == _expectedIncomingSeqNumber) {
            if (state.listOpcode == kCmdListDirectoryWithTime) {
                _listDirectoryWithTimeSupport = kListWithTimeSupported;
            }
            _advance();
        } else {
            qCDebug(FTPManagerLog) << "_listDirectoryAckOrNak: Disregarding Nak due to incorrect sequence actual:expected"
                                   << reply.hdr.seqNumber << _expectedIncomingSeqNumber;
            _ackOrNakTimeoutTimer.start();
        }
        return;
    }
    if (state.listOpcode == kCmdListDirectoryWithTime
        && (code == kErrUnknownCommand
            || (_listDirectoryWithTimeSupport != kListWithTimeSupported && state.expectedOffset == 0))) {
        const bool definitive = code == kErrUnknownCommand;
        qCDebug(FTPManagerLog) << "_listDirectoryAckOrNak: kCmdListDirectoryWithTime rejected with"
                               << errorCodeToString(static_cast<ErrorCode_t>(code), -1)
                               << "- falling back to kCmdListDirectory. Definitive:" << (definitive ? "true" : "false");
        _listDirectoryWithTimeSupport = kListPlain;
        state.fallbackNotDefinitive = !definitive;
        state.listOpcode = kCmdListDirectory;
        state.expectedOffset = 0;
        state.rgDirectoryList.clear();
        _expectedIncomingSeqNumber = reply.hdr.seqNumber;
        _listDirectoryWorker(true);
        return;
    }
    if (state.fallbackNotDefinitive) {
        _listDirectoryWithTimeSupport = kListWithTimeUntested;
    }
    _listDirectoryComplete(tr("List directory failed") + QStringLiteral(": ") + _errorMsgFromNak(reply));
}

void FTPManager::_listDirectoryTimeout()
{
    if (_retryBudgetLeft(&_listDirectoryState.retryCount)) {
        _listDirectoryWorker(false);
    } else {
        _listDirectoryComplete(tr("List directory failed: no response from vehicle"));
    }
}

void FTPManager::_listDirectoryFinishBegin()
{
    _listDirectoryComplete(QString());
}

void FTPManager::_listDirectoryComplete(const QString &message)
{
    ListDirectoryState &state = _listDirectoryState;
    qCDebug(FTPManagerLog) << "_listDirectoryComplete" << state.fullPathOnVehicle << state.rgDirectoryList.count()
                           << "message:" << message;
    _resetEngine();
    const QStringList entries = message.isEmpty() ? state.rgDirectoryList : QStringList();
    state.expectedOffset = 0;
    state.fullPathOnVehicle.clear();
    state.rgDirectoryList.clear();
    state.retryCount = 0;
    state.listOpcode = kCmdListDirectory;
    state.fallbackNotDefinitive = false;
    emit listDirectoryComplete(entries, message);
}

void FTPManager::cancelListDirectory()
{
    if (_operation != Operation::List || _listDirectoryState.fullPathOnVehicle.isEmpty()) {
        return;
    }
    _listDirectoryComplete(tr("Aborted"));
}

// ---- deletion and directory removal: one request on a path, the same steps for both

bool FTPManager::deleteFile(uint8_t fromCompId, const QString &fromURI)
{
    qCDebug(FTPManagerLog) << "deleteFile fromCompId:" << fromCompId << "fromURI:" << fromURI;
    return _startPathCommand(Operation::Delete, "Cannot delete file. Already in another operation", fromCompId, fromURI);
}

bool FTPManager::removeDirectory(uint8_t fromCompId, const QString &fromURI)
{
    qCDebug(FTPManagerLog) << "removeDirectory fromCompId:" << fromCompId << "fromURI:" << fromURI;
    return _startPathCommand(Operation::RemoveDirectory, "Cannot remove directory. Already in another operation",
                             fromCompId, fromURI);
}

FTPManager::DeleteState &FTPManager::_pathState(Operation operation)
{
    return operation == Operation::RemoveDirectory ? _removeDirectoryState : _deleteState;
}

bool FTPManager::_startPathCommand(Operation operation, const char *refusal, uint8_t fromCompId, const QString &fromURI)
{
    if (_busy(refusal)) {
        return false;
    }
    DeleteState &state = _pathState(operation);
    state.fullPathOnVehicle.clear();
    state.retryCount = 0;
    if (!parseURI(fromCompId, fromURI, &state.fullPathOnVehicle, &_ftpCompId)) {
        qCWarning(FTPManagerLog) << "_parseURI failed";
        state.fullPathOnVehicle.clear();
        return false;
    }
    _start(operation, {{&FTPManager::_pathCommandBegin, &FTPManager::_pathCommandAckOrNak, &FTPManager::_pathCommandTimeout},
                       {&FTPManager::_pathCommandFinishBegin, nullptr, nullptr}});
    return true;
}

void FTPManager::_pathCommandBegin()
{
    const bool removal = _operation == Operation::RemoveDirectory;
    qCDebug(FTPManagerLog) << (removal ? "directory" : "file") << _pathState(_operation).fullPathOnVehicle;
    Request request{};
    request.hdr.opcode = removal ? kCmdRemoveDirectory : kCmdRemoveFile;
    _fillPath(&request, _pathState(_operation).fullPathOnVehicle);
    _sendRequestExpectAck(&request);
}

void FTPManager::_pathCommandAckOrNak(const Request &reply)
{
    const uint8_t opcode = _operation == Operation::RemoveDirectory ? kCmdRemoveDirectory : kCmdRemoveFile;
    if (reply.hdr.req_opcode != opcode || reply.hdr.seqNumber != _expectedIncomingSeqNumber) {
        return;
    }
    _ackOrNakTimeoutTimer.stop();
    if (reply.hdr.opcode == kRspNak) {
        _pathCommandComplete(_pathCommandFailedText() + QStringLiteral(": ") + _errorMsgFromNak(reply));
    } else {
        _advance();
    }
}

void FTPManager::_pathCommandTimeout()
{
    if (_retryBudgetLeft(&_pathState(_operation).retryCount)) {
        // Under the same number: a vehicle that did it and lost the reply answers again.
        _beginAttempt(false, &_pathState(_operation).retryCount);
        _pathCommandBegin();
    } else {
        _pathCommandComplete(_pathCommandFailedText());
    }
}

QString FTPManager::_pathCommandFailedText() const
{
    return _operation == Operation::RemoveDirectory ? tr("Remove directory failed") : tr("Delete failed");
}

void FTPManager::_pathCommandFinishBegin()
{
    _pathCommandComplete(QString());
}

void FTPManager::_pathCommandComplete(const QString &message)
{
    const Operation operation = _operation;
    DeleteState &state = _pathState(operation);
    qCDebug(FTPManagerLog) << "path command complete" << state.fullPathOnVehicle << "message:" << message;
    const QString path = std::exchange(state.fullPathOnVehicle, QString());
    state.retryCount = 0;
    _resetEngine();
    if (operation == Operation::RemoveDirectory) {
        emit removeDirectoryComplete(path, message);
    } else {
        emit deleteComplete(path, message);
    }
}

void FTPManager::cancelDelete()
{
    if (_operation != Operation::Delete || _deleteState.fullPathOnVehicle.isEmpty()) {
        return;
    }
    _pathCommandComplete(tr("Aborted"));
}

#include "moc_FTPManager.cpp"
