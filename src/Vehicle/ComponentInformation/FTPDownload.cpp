#include "FTPDownload.h"

#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QtEndian>

#include <cstring>
#include <utility>

ZVR_DECLARE_LOGGING_CATEGORY(FTPManagerLog)

using namespace MavlinkFTP;

FTPDownload::FTPDownload(FTPRequestChannel *channel, QObject *parent)
    : QObject(parent)
    , _channel(channel)
{
}

bool FTPDownload::start(uint8_t fromCompId, const QString &fromURI, const QString &toDir, const QString &fileName,
                        bool checkSize, FTPManager::OpenRetry openRetry)
{
    if (_channel->busy("Cannot download. Already in another operation")) {
        return false;
    }

    DownloadState &state = _state;
    state.sessionId = 0;
    state.sessionOpen = false;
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
    state.file.reset();
    state.toDir.setPath(toDir);
    state.checkSize = checkSize;
    state.openRetry = openRetry;

    uint8_t compId = 0;
    if (!FTPManager::parseURI(fromCompId, fromURI, &state.fullPathOnVehicle, &compId)) {
        qCWarning(FTPManagerLog) << "_parseURI failed";
        return false;
    }
    _channel->setTargetComponent(compId);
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

    using Channel = FTPRequestChannel;
    _channel->start(Channel::Operation::Download,
                    {Channel::step(this, &FTPDownload::_openFileROBegin, &FTPDownload::_openFileROAckOrNak,
                                   &FTPDownload::_openFileROTimeout),
                     Channel::step(this, &FTPDownload::_burstReadFileBegin, &FTPDownload::_burstReadFileAckOrNak,
                                   &FTPDownload::_burstReadFileTimeout),
                     Channel::step(this, &FTPDownload::_fillMissingBlocksBegin, &FTPDownload::_fillMissingBlocksAckOrNak,
                                   &FTPDownload::_fillMissingBlocksTimeout),
                     _channel->closeSessionStep(&_state.sessionId, &_state.retryCount),
                     Channel::step(this, &FTPDownload::_downloadCompleteNoError)});
    return true;
}

void FTPDownload::_openFileROBegin()
{
    _openFileROWorker(true);
}

// A repeated open keeps its number: a vehicle that answered the first one and lost the
// reply on the way sends that reply again instead of opening a second session.
void FTPDownload::_openFileROWorker(bool firstRequest)
{
    _channel->beginAttempt(firstRequest, &_state.retryCount);
    Request request{};
    request.hdr.opcode = kCmdOpenFileRO;
    FTPRequestChannel::fillPath(&request, _state.fullPathOnVehicle);
    _channel->sendRequestExpectAck(&request);
}

void FTPDownload::_openFileROAckOrNak(const Request &reply)
{
    if (reply.hdr.req_opcode != kCmdOpenFileRO || reply.hdr.seqNumber != _channel->expectedSeq()) {
        qCDebug(FTPManagerLog) << "_openFileROAckOrNak: disregarding reply" << reply.hdr.req_opcode << reply.hdr.seqNumber;
        return;
    }
    _channel->stopAckTimer();
    DownloadState &state = _state;
    if (reply.hdr.opcode == kRspNak) {
        _downloadComplete(FTPManager::tr("Download failed") + QStringLiteral(": ") + FTPRequestChannel::errorMsgFromNak(reply),
                          reply.hdr.size >= 1 ? static_cast<ErrorCode_t>(reply.data[0]) : kErrNone);
        return;
    }
    // From here on the vehicle holds a session: failures end it again.
    state.sessionId = reply.hdr.session;
    state.sessionOpen = true;
    if (reply.hdr.size != sizeof(uint32_t)) {
        qCDebug(FTPManagerLog) << "_openFileROAckOrNak: unexpected size" << reply.hdr.size;
        _downloadFailed(FTPManager::tr("Download failed"));
        return;
    }
    state.fileSize = qFromLittleEndian<uint32_t>(reply.data);
    state.expectedOffset = 0;
    state.file = std::make_unique<QSaveFile>(state.toDir.filePath(state.fileName));
    if (!state.file->open(QIODevice::WriteOnly)) {
        qCDebug(FTPManagerLog) << "_openFileROAckOrNak: failed to open local file" << state.file->fileName()
                               << state.file->errorString();
        state.file.reset();
        _downloadFailed(FTPManager::tr("Download failed"));
        return;
    }
    _channel->advance();
}

void FTPDownload::_openFileROTimeout()
{
    if (_state.openRetry == FTPManager::OpenRetry::Repeat && _channel->retryBudgetLeft(&_state.retryCount)) {
        qCDebug(FTPManagerLog) << "_openFileROTimeout: retry" << _state.retryCount;
        _openFileROWorker(false);
    } else {
        _channel->watchLateOpen(_state.fullPathOnVehicle, _state.retryCount);
        _downloadComplete(FTPManager::tr("Download failed"));
    }
}

void FTPDownload::_burstReadFileBegin()
{
    _burstReadFileWorker(true);
}

void FTPDownload::_burstReadFileWorker(bool firstRequest)
{
    DownloadState &state = _state;
    _channel->beginAttempt(firstRequest, &state.retryCount);
    Request request{};
    request.hdr.opcode = kCmdBurstReadFile;
    request.hdr.session = state.sessionId;
    request.hdr.offset = state.expectedOffset;
    request.hdr.size = Request::kDataSize;
    _channel->sendRequestExpectAck(&request);
}

bool FTPDownload::_writeDownloadData(const Request &reply, uint32_t size)
{
    DownloadState &state = _state;
    // Seeking flushes the file's buffer: only where a packet does not follow the last one.
    QSaveFile &file = *state.file;
    const bool placed = file.pos() == qint64(reply.hdr.offset) || file.seek(reply.hdr.offset);
    if (!placed || file.write(reinterpret_cast<const char *>(reply.data), size) != static_cast<qint64>(size)) {
        qCDebug(FTPManagerLog) << "failed to write local file" << file.errorString();
        _downloadFailed(FTPManager::tr("Download failed: Error saving file"));
        return false;
    }
    state.bytesWritten += size;
    return true;
}

void FTPDownload::_downloadProgress()
{
    const DownloadState &state = _state;
    if (state.fileSize != 0) {
        emit progress(static_cast<float>(state.bytesWritten) / static_cast<float>(state.fileSize));
    }
}

void FTPDownload::_burstReadFileAckOrNak(const Request &reply)
{
    DownloadState &state = _state;
    if (reply.hdr.req_opcode != kCmdBurstReadFile || reply.hdr.session != state.sessionId) {
        qCDebug(FTPManagerLog) << "_burstReadFileAckOrNak: disregarding reply" << reply.hdr.req_opcode << reply.hdr.session;
        return;
    }
    _channel->stopAckTimer();

    if (reply.hdr.opcode == kRspAck) {
        if (reply.hdr.offset < state.expectedOffset) {
            // A packet seen before.
            _channel->restartAckTimer();
            return;
        }
        const quint64 end = quint64(reply.hdr.offset) + reply.hdr.size;
        if (state.checkSize && end > state.fileSize) {
            qCDebug(FTPManagerLog) << "_burstReadFileAckOrNak: data past the reported length" << end << state.fileSize;
            _downloadFailed(FTPManager::tr("Download failed"));
            return;
        }
        if (end > state.fileSize) {
            _burstPastReportedLength(reply);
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
        _channel->noteBurstPacket();
        state.expectedOffset = reply.hdr.offset + reply.hdr.size;
        if (reply.hdr.burstComplete) {
            _channel->setExpectedSeq(reply.hdr.seqNumber);
            _burstReadFileWorker(true);
        } else {
            _channel->setExpectedSeq(static_cast<uint16_t>(reply.hdr.seqNumber + 1));
            _channel->restartAckTimer();
        }
        _downloadProgress();
        return;
    }

    const ErrorCode_t code = reply.hdr.size >= 1 ? static_cast<ErrorCode_t>(reply.data[0]) : kErrNone;
    if (code == kErrEOF) {
        if (reply.hdr.seqNumber == _channel->expectedSeq()) {
            _channel->advance();
        } else {
            // Packets ahead of the end were lost: burst again from the first one missing.
            _channel->setExpectedSeq(reply.hdr.seqNumber);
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
        _channel->setExpectedSeq(reply.hdr.seqNumber);
        _channel->advance();
        return;
    }
    qCDebug(FTPManagerLog) << "_burstReadFileAckOrNak: Nak" << FTPRequestChannel::errorMsgFromNak(reply);
    _downloadFailed(FTPManager::tr("Download failed"), code);
}

void FTPDownload::_burstPastReportedLength(const Request &reply)
{
    DownloadState &state = _state;
    qCDebug(FTPManagerLog) << "_burstReadFileAckOrNak: data past the reported length, stopping at" << state.fileSize
                           << "offset" << reply.hdr.offset << "size" << reply.hdr.size;
    const uint32_t within = reply.hdr.offset < state.fileSize ? state.fileSize - reply.hdr.offset : 0;
    const uint32_t start = qMin(reply.hdr.offset, state.fileSize);
    if (start > state.expectedOffset) {
        state.rgMissingData.append({state.expectedOffset, start - state.expectedOffset});
    }
    if (within > 0 && !_writeDownloadData(reply, within)) {
        return;
    }
    state.expectedOffset = qMax(state.expectedOffset, state.fileSize);
    _downloadProgress();
    // The rest of this burst is still on its way: numbered well ahead, it arrives as old
    // packets and is dropped on intake.
    constexpr uint16_t kNumbersInFlight = 1024;
    _channel->setExpectedSeq(static_cast<uint16_t>(reply.hdr.seqNumber + kNumbersInFlight));
    _channel->advance();
}

void FTPDownload::_burstReadFileTimeout()
{
    if (_channel->retryBudgetLeft(&_state.retryCount)) {
        qCDebug(FTPManagerLog) << "_burstReadFileTimeout: retry" << _state.retryCount;
        _burstReadFileWorker(false);
    } else {
        _downloadFailed(FTPManager::tr("Download failed"));
    }
}

void FTPDownload::_fillMissingBlocksBegin()
{
    _fillMissingBlocksWorker(true);
}

// Gaps are fetched with bursts from the first one, as long as the vehicle bursts: a lost
// packet then costs one request, not one timeout per block.
void FTPDownload::_fillMissingBlocksWorker(bool firstRequest, qsizetype gap)
{
    DownloadState &state = _state;
    if (state.rgMissingData.isEmpty()) {
        if (!state.checkSize || state.bytesWritten == state.fileSize) {
            _channel->advance();
        } else {
            qCDebug(FTPManagerLog) << "_fillMissingBlocksWorker: no missing blocks but file still incomplete"
                                   << state.bytesWritten << state.fileSize;
            _downloadFailed(FTPManager::tr("Download failed"));
        }
        return;
    }
    _channel->beginAttempt(firstRequest, &state.retryCount);
    gap = qBound<qsizetype>(0, gap, state.rgMissingData.count() - 1);
    const FTPManager::MissingData &missing = state.rgMissingData.at(gap);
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
    _channel->sendRequestExpectAck(&request);
}

double FTPDownload::_refillSkipBytes() const
{
    const double measured = _channel->packetsPerRoundTrip();
    const double packetsPerRoundTrip = measured >= 0 ? measured : 16.0;
    return qBound(2.0, packetsPerRoundTrip, 256.0) * Request::kDataSize;
}

qsizetype FTPDownload::_gapFrom(uint32_t offset) const
{
    const QList<FTPManager::MissingData> &missing = _state.rgMissingData;
    for (qsizetype i = 0; i < missing.count(); ++i) {
        if (quint64(missing.at(i).offset) + missing.at(i).cBytesMissing > offset) {
            return i;
        }
    }
    return 0;
}

void FTPDownload::_fillMissingBlocksAckOrNak(const Request &reply)
{
    DownloadState &state = _state;
    if (!state.refillReading) {
        _refillBurstAckOrNak(reply);
        return;
    }
    if (reply.hdr.req_opcode != kCmdReadFile || reply.hdr.seqNumber != _channel->expectedSeq()
        || reply.hdr.session != state.sessionId) {
        qCDebug(FTPManagerLog) << "_fillMissingBlocksAckOrNak: disregarding reply" << reply.hdr.req_opcode
                               << reply.hdr.seqNumber << reply.hdr.session;
        return;
    }
    _channel->stopAckTimer();

    if (reply.hdr.opcode == kRspAck) {
        // An empty read would ask for the same range for ever: it counts as a wrong answer.
        if (reply.hdr.offset != state.expectedOffset || reply.hdr.size == 0) {
            _channel->sendAsRepeat([this] { _fillMissingBlocksTimeout(); });
            return;
        }
        if (state.checkSize && quint64(reply.hdr.offset) + reply.hdr.size > state.fileSize) {
            _downloadFailed(FTPManager::tr("Download failed"));
            return;
        }
        // Only what is missing is written: more than the range asked for would write over
        // bytes already received.
        const uint32_t end = reply.hdr.offset + reply.hdr.size;
        for (const FTPManager::MissingData &piece : FTPManager::takeMissing(&state.rgMissingData, reply.hdr.offset, reply.hdr.size)) {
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
        _channel->advance();
        return;
    }
    qCDebug(FTPManagerLog) << "_fillMissingBlocksAckOrNak: Nak" << FTPRequestChannel::errorMsgFromNak(reply);
    _downloadFailed(FTPManager::tr("Download failed"), code);
}

void FTPDownload::_refillBurstAckOrNak(const Request &reply)
{
    DownloadState &state = _state;
    if (reply.hdr.req_opcode != kCmdBurstReadFile || reply.hdr.session != state.sessionId) {
        qCDebug(FTPManagerLog) << "_refillBurstAckOrNak: disregarding reply" << reply.hdr.req_opcode << reply.hdr.session;
        return;
    }
    _channel->stopAckTimer();

    if (reply.hdr.opcode == kRspNak) {
        const ErrorCode_t code = reply.hdr.size >= 1 ? static_cast<ErrorCode_t>(reply.data[0]) : kErrNone;
        if (code != kErrEOF) {
            qCDebug(FTPManagerLog) << "_refillBurstAckOrNak: Nak" << FTPRequestChannel::errorMsgFromNak(reply);
            _downloadFailed(FTPManager::tr("Download failed"), code);
            return;
        }
        // The burst ran to the end with gaps left: lost again, or past what the vehicle has.
        _channel->setExpectedSeq(reply.hdr.seqNumber);
        if (state.burstProgress) {
            _fillMissingBlocksWorker(true);
        } else if (_channel->retryBudgetLeft(&state.retryCount)) {
            const int retries = state.retryCount;
            _channel->sendAsRepeat([this] { _fillMissingBlocksWorker(true); });
            state.retryCount = retries;
        } else {
            _downloadFailed(FTPManager::tr("Download failed"));
        }
        return;
    }

    const quint64 end = quint64(reply.hdr.offset) + reply.hdr.size;
    if (state.checkSize && end > state.fileSize) {
        qCDebug(FTPManagerLog) << "_refillBurstAckOrNak: data past the reported length" << end << state.fileSize;
        _downloadFailed(FTPManager::tr("Download failed"));
        return;
    }
    const QList<FTPManager::MissingData> pieces = FTPManager::takeMissing(&state.rgMissingData, reply.hdr.offset, reply.hdr.size);
    for (const FTPManager::MissingData &piece : pieces) {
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
    _channel->noteBurstPacket();
    _channel->setExpectedSeq(static_cast<uint16_t>(reply.hdr.seqNumber + (reply.hdr.burstComplete ? 0 : 1)));
    if (state.rgMissingData.isEmpty()) {
        // Ending the session also ends the burst.
        _channel->advance();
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
        _channel->restartAckTimer();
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
        _channel->restartAckTimer();
    }
}

void FTPDownload::_refillBurstRetarget(qsizetype gap)
{
    // Packets of the burst under way are still on their way; numbering the new request well
    // ahead makes them arrive as old packets, and they are dropped on intake.
    constexpr uint16_t kNumbersInFlight = 1024;
    _channel->setExpectedSeq(static_cast<uint16_t>(_channel->expectedSeq() + kNumbersInFlight));
    _fillMissingBlocksWorker(true, gap);
}

void FTPDownload::_fillMissingBlocksTimeout()
{
    if (_channel->retryBudgetLeft(&_state.retryCount)) {
        _fillMissingBlocksWorker(false, _gapFrom(_state.expectedOffset));
    } else {
        _downloadFailed(FTPManager::tr("Download failed"));
    }
}

void FTPDownload::_downloadCompleteNoError()
{
    // Writes are buffered: a full disk shows here, not as a success. Only now does the file
    // take its name.
    QString reason;
    if (_state.file && !ZVRFileHelper::commitSaveFile(*_state.file, &reason)) {
        qCDebug(FTPManagerLog) << "failed to write local file" << reason;
        _state.file.reset();
        _downloadComplete(FTPManager::tr("Download failed: Error saving file"));
        return;
    }
    _state.file.reset();
    _downloadComplete(QString());
}

void FTPDownload::_terminateSessionBegin()
{
    Request request{};
    request.hdr.opcode = kCmdTerminateSession;
    request.hdr.session = _state.sessionId;
    _channel->sendRequestExpectAck(&request);
}

void FTPDownload::_terminateSessionAckOrNak(const Request &reply)
{
    if (reply.hdr.req_opcode != kCmdTerminateSession || reply.hdr.seqNumber != _channel->expectedSeq()) {
        return;
    }
    _channel->stopAckTimer();
    _channel->advance();
}

void FTPDownload::_terminateSessionTimeout()
{
    if (_channel->retryBudgetLeft(&_state.retryCount)) {
        _terminateSessionBegin();
    } else {
        _downloadComplete(FTPManager::tr("Download failed"));
    }
}

void FTPDownload::_downloadFailedComplete()
{
    _downloadComplete(std::exchange(_state.failureMessage, QString()), _state.failureNakCode);
}

void FTPDownload::_cancelDownloadComplete()
{
    // Left untranslated, unlike the other outcomes: callers may recognise a cancelled download by it.
    _downloadComplete(QStringLiteral("Aborted"));
}

void FTPDownload::_downloadFailed(const QString &message, ErrorCode_t nakCode)
{
    DownloadState &state = _state;
    if (!state.sessionOpen) {
        _downloadComplete(message, nakCode);
        return;
    }
    state.failureMessage = message;
    state.failureNakCode = nakCode;
    state.retryCount = 0;
    _channel->runSteps({_terminateSessionStep(), FTPRequestChannel::step(this, &FTPDownload::_downloadFailedComplete)});
}

void FTPDownload::cancel()
{
    DownloadState &state = _state;
    // Before the open reply there is no session to end; while ending one, nothing to add.
    // Nor once the file is complete and its session being closed.
    if (_channel->operation() != FTPRequestChannel::Operation::Download || !state.file || !_channel->running()
        || _channel->currentStepRole() != FTPRequestChannel::StepRole::Work) {
        return;
    }
    state.retryCount = 0;
    _channel->runSteps({_terminateSessionStep(), FTPRequestChannel::step(this, &FTPDownload::_cancelDownloadComplete)});
}

FTPRequestChannel::Step FTPDownload::_terminateSessionStep()
{
    return FTPRequestChannel::step(this, &FTPDownload::_terminateSessionBegin, &FTPDownload::_terminateSessionAckOrNak,
                                   &FTPDownload::_terminateSessionTimeout, FTPRequestChannel::StepRole::TerminateSession);
}

void FTPDownload::_downloadComplete(const QString &message, ErrorCode_t nakCode)
{
    DownloadState &state = _state;
    const QString localPath = state.toDir.absoluteFilePath(state.fileName);
    qCDebug(FTPManagerLog) << "_downloadComplete" << localPath << "message:" << message;
    _channel->reset();
    // A file not committed is discarded with its temporary name; one already there stays.
    state.file.reset();
    emit complete(localPath, message, message.isEmpty() ? kErrNone : nakCode);
}

#include "moc_FTPDownload.cpp"
