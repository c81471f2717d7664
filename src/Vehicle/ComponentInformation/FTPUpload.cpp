#include "FTPUpload.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QFileInfo>

ZVR_DECLARE_LOGGING_CATEGORY(FTPManagerLog)

using namespace MavlinkFTP;

FTPUpload::FTPUpload(FTPRequestChannel *channel, QObject *parent)
    : QObject(parent)
    , _channel(channel)
{
}

QString FTPUpload::_uploadText(const QString &what) const
{
    return FTPManager::tr("Upload failed for: %1 - %2").arg(_state.fullPathOnVehicle, what);
}

void FTPUpload::_resetUploadState()
{
    UploadState &state = _state;
    state.file.close();
    state.sessionId = 0;
    state.sessionOpen = false;
    state.bytesWritten = 0;
    state.fileSize = 0;
    state.lastChunkSize = 0;
    state.retryCount = 0;
    state.cancelled = false;
    state.fullPathOnVehicle.clear();
    state.localFilePath.clear();
    state.failureMessage.clear();
}

bool FTPUpload::start(uint8_t toCompId, const QString &toURI, const QString &fromFile)
{
    if (_channel->busy("Cannot upload. Already in another operation")) {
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
    UploadState &state = _state;
    _resetUploadState();
    state.localFilePath = fromFile;
    state.file.setFileName(fromFile);
    if (!state.file.open(QIODevice::ReadOnly)) {
        qCWarning(FTPManagerLog) << "Cannot upload. Failed to open file" << fromFile << state.file.errorString();
        _resetUploadState();
        return false;
    }
    state.fileSize = static_cast<uint32_t>(state.file.size());
    uint8_t compId = 0;
    if (!FTPManager::parseURI(toCompId, toURI, &state.fullPathOnVehicle, &compId)) {
        qCWarning(FTPManagerLog) << "_parseURI failed";
        _resetUploadState();
        return false;
    }
    _channel->setTargetComponent(compId);
    _channel->start(FTPRequestChannel::Operation::Upload,
                    {FTPRequestChannel::step(this, &FTPUpload::_createFileBegin, &FTPUpload::_createFileAckOrNak,
                                             &FTPUpload::_createFileTimeout),
                     FTPRequestChannel::step(this, &FTPUpload::_writeFileBegin, &FTPUpload::_writeFileAckOrNak,
                                             &FTPUpload::_writeFileTimeout),
                     _channel->closeSessionStep(&_state.sessionId, &_state.retryCount),
                     FTPRequestChannel::step(this, &FTPUpload::_uploadFinishBegin)});
    return true;
}

void FTPUpload::_createFileBegin()
{
    _createFileWorker(true);
}

// Repeated under its first number, as the open for reading is.
void FTPUpload::_createFileWorker(bool firstRequest)
{
    _channel->beginAttempt(firstRequest, &_state.retryCount);
    Request request{};
    request.hdr.opcode = kCmdCreateFile;
    FTPRequestChannel::fillPath(&request, _state.fullPathOnVehicle);
    _channel->sendRequestExpectAck(&request);
}

void FTPUpload::_createFileAckOrNak(const Request &reply)
{
    if (reply.hdr.req_opcode != kCmdCreateFile || reply.hdr.seqNumber != _channel->expectedSeq()) {
        return;
    }
    _channel->stopAckTimer();
    if (reply.hdr.opcode == kRspNak) {
        _uploadComplete(_uploadText(FTPManager::tr("error: %1").arg(FTPRequestChannel::errorMsgFromNak(reply))));
        return;
    }
    _state.sessionId = reply.hdr.session;
    _state.sessionOpen = true;
    _channel->advance();
}

void FTPUpload::_createFileTimeout()
{
    if (_channel->retryBudgetLeft(&_state.retryCount)) {
        _createFileWorker(false);
    } else {
        _uploadComplete(_uploadText(FTPManager::tr("no response from vehicle")));
    }
}

void FTPUpload::_writeFileBegin()
{
    _writeFileWorker(true);
}

void FTPUpload::_writeFileWorker(bool firstRequest)
{
    UploadState &state = _state;
    if (!state.file.isOpen()) {
        _uploadFailed(_uploadText(FTPManager::tr("file not open")));
        return;
    }
    if (state.bytesWritten >= state.fileSize) {
        _channel->advance();
        return;
    }
    _channel->beginAttempt(firstRequest, &state.retryCount);
    Request request{};
    const uint32_t chunk = qMin<uint32_t>(state.fileSize - state.bytesWritten, Request::kDataSize);
    if (!state.file.seek(state.bytesWritten)
        || state.file.read(reinterpret_cast<char *>(request.data), chunk) != static_cast<qint64>(chunk)) {
        _uploadFailed(_uploadText(FTPManager::tr("error reading file")));
        return;
    }
    request.hdr.opcode = kCmdWriteFile;
    request.hdr.session = state.sessionId;
    request.hdr.offset = state.bytesWritten;
    request.hdr.size = static_cast<uint8_t>(chunk);
    state.lastChunkSize = chunk;
    _channel->sendRequestExpectAck(&request);
}

void FTPUpload::_writeFileAckOrNak(const Request &reply)
{
    UploadState &state = _state;
    if (reply.hdr.req_opcode != kCmdWriteFile || reply.hdr.session != state.sessionId) {
        return;
    }
    _channel->stopAckTimer();
    if (reply.hdr.opcode == kRspNak) {
        _uploadFailed(_uploadText(FTPManager::tr("error: %1").arg(FTPRequestChannel::errorMsgFromNak(reply))));
        return;
    }
    if (reply.hdr.size != 0) {
        qCDebug(FTPManagerLog) << "_writeFileAckOrNak: unexpected ack size expected:actual 0" << reply.hdr.size;
    }
    state.bytesWritten += state.lastChunkSize;
    state.lastChunkSize = 0;
    _channel->setExpectedSeq(reply.hdr.seqNumber);
    if (state.fileSize != 0) {
        emit progress(static_cast<float>(state.bytesWritten) / static_cast<float>(state.fileSize));
    }
    if (state.bytesWritten < state.fileSize) {
        _writeFileWorker(true);
    } else {
        _channel->advance();
    }
}

void FTPUpload::_writeFileTimeout()
{
    if (_channel->retryBudgetLeft(&_state.retryCount)) {
        _writeFileWorker(false);
    } else {
        _uploadFailed(_uploadText(FTPManager::tr("no response from vehicle")));
    }
}

void FTPUpload::_uploadFinishBegin()
{
    const UploadState &state = _state;
    if (!state.failureMessage.isEmpty()) {
        _uploadComplete(state.failureMessage);
    } else if (state.cancelled) {
        _uploadComplete(FTPManager::tr("Aborted for: %1").arg(state.fullPathOnVehicle));
    } else {
        _uploadComplete(QString());
    }
}

void FTPUpload::_terminateUploadSessionBegin()
{
    if (!_state.sessionOpen) {
        qCWarning(FTPManagerLog) << "_terminateUploadSessionBegin: No session to terminate";
        _channel->advance();
        return;
    }
    Request request{};
    request.hdr.opcode = kCmdTerminateSession;
    request.hdr.session = _state.sessionId;
    _channel->sendRequestExpectAck(&request);
}

void FTPUpload::_terminateUploadSessionAckOrNak(const Request &reply)
{
    if (reply.hdr.req_opcode != kCmdTerminateSession || reply.hdr.seqNumber != _channel->expectedSeq()) {
        return;
    }
    _channel->stopAckTimer();
    if (reply.hdr.opcode == kRspNak && _state.failureMessage.isEmpty()) {
        _uploadComplete(_uploadText(FTPManager::tr("error: %1").arg(FTPRequestChannel::errorMsgFromNak(reply))));
        return;
    }
    _channel->advance();
}

void FTPUpload::_terminateUploadSessionTimeout()
{
    if (_channel->retryBudgetLeft(&_state.retryCount)) {
        _terminateUploadSessionBegin();
    } else if (!_state.failureMessage.isEmpty()) {
        _uploadComplete(_state.failureMessage);
    } else {
        _uploadComplete(_uploadText(FTPManager::tr("no response from vehicle")));
    }
}

void FTPUpload::_uploadFailed(const QString &message)
{
    UploadState &state = _state;
    if (!state.sessionOpen) {
        _uploadComplete(message);
        return;
    }
    // The vehicle keeps the session of the new file open until told otherwise.
    state.failureMessage = message;
    state.retryCount = 0;
    _channel->runSteps({_terminateSessionStep(), FTPRequestChannel::step(this, &FTPUpload::_uploadFinishBegin)});
}

void FTPUpload::cancel()
{
    UploadState &state = _state;
    if (_channel->operation() != FTPRequestChannel::Operation::Upload || !state.file.isOpen() || state.cancelled
        || !state.failureMessage.isEmpty() || _channel->currentStepRole() == FTPRequestChannel::StepRole::CloseSession) {
        return;
    }
    state.cancelled = true;
    _channel->stopAckTimer();
    if (!state.sessionOpen) {
        _uploadComplete(FTPManager::tr("Aborted"));
        return;
    }
    state.retryCount = 0;
    _channel->runSteps({_terminateSessionStep(), FTPRequestChannel::step(this, &FTPUpload::_uploadFinishBegin)});
}

FTPRequestChannel::Step FTPUpload::_terminateSessionStep()
{
    return FTPRequestChannel::step(this, &FTPUpload::_terminateUploadSessionBegin, &FTPUpload::_terminateUploadSessionAckOrNak,
                                   &FTPUpload::_terminateUploadSessionTimeout, FTPRequestChannel::StepRole::TerminateSession);
}

void FTPUpload::_uploadComplete(QString message)
{
    qCDebug(FTPManagerLog) << "_uploadComplete" << _state.localFilePath << _state.fullPathOnVehicle
                           << "message:" << message;
    const QString remotePath = _state.fullPathOnVehicle;
    _channel->reset();
    _resetUploadState();
    emit complete(remotePath, message);
}

#include "moc_FTPUpload.cpp"
