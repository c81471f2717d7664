#include "FTPManager.h"

#include "FTPDownload.h"
#include "FTPRequestChannel.h"
#include "FTPUpload.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QRegularExpression>

#include <cstring>
#include <utility>

ZVR_LOGGING_CATEGORY(FTPManagerLog, "Vehicle.FTPManager")

using namespace MavlinkFTP;

FTPManager::FTPManager(VehicleServiceHost *vehicle)
    : QObject(vehicle->hostObject())
    , _vehicle(vehicle)
{
    _channel = new FTPRequestChannel(_vehicle, this);
    _download = new FTPDownload(_channel, this);
    _upload = new FTPUpload(_channel, this);
    connect(_download, &FTPDownload::complete, this, &FTPManager::downloadComplete);
    connect(_download, &FTPDownload::progress, this, &FTPManager::commandProgress);
    connect(_upload, &FTPUpload::complete, this, &FTPManager::uploadComplete);
    connect(_upload, &FTPUpload::progress, this, &FTPManager::commandProgress);
    _vehicle->subscribeMessage(MAVLINK_MSG_ID_FILE_TRANSFER_PROTOCOL, this,
                               [this](const mavlink_message_t &message) { _mavlinkMessageReceived(message); });
}

void FTPManager::setTimings(const Timings &timings)
{
    _channel->setTimings(timings);
}

std::chrono::milliseconds FTPManager::ackTimeout() const
{
    return _channel->ackTimeout();
}

void FTPManager::_mavlinkMessageReceived(const mavlink_message_t &message)
{
    _channel->handleMessage(message);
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

// ---- transfers

bool FTPManager::download(uint8_t fromCompId, const QString &fromURI, const QString &toDir, const QString &fileName,
                          bool checkSize, OpenRetry openRetry)
{
    qCDebug(FTPManagerLog) << "download fromCompId:" << fromCompId << "fromURI:" << fromURI << "toDir:" << toDir
                           << "fileName:" << fileName;
    return _download->start(fromCompId, fromURI, toDir, fileName, checkSize, openRetry);
}

void FTPManager::cancelDownload()
{
    _download->cancel();
}

bool FTPManager::upload(uint8_t toCompId, const QString &toURI, const QString &fromFile)
{
    qCDebug(FTPManagerLog) << "upload toCompId:" << toCompId << "toURI:" << toURI << "fromFile:" << fromFile;
    return _upload->start(toCompId, toURI, fromFile);
}

void FTPManager::cancelUpload()
{
    _upload->cancel();
}

// ---- listing

bool FTPManager::listDirectory(uint8_t fromCompId, const QString &fromURI)
{
    qCDebug(FTPManagerLog) << "listDirectory fromCompId:" << fromCompId << "fromURI:" << fromURI;
    if (_channel->busy("Cannot list directory. Already in another operation")) {
        return false;
    }
    ListDirectoryState &state = _listDirectoryState;
    state.expectedOffset = 0;
    state.fullPathOnVehicle.clear();
    state.rgDirectoryList.clear();
    state.retryCount = 0;
    state.fallbackNotDefinitive = false;
    state.listOpcode = _listDirectoryWithTimeSupport == kListPlain ? kCmdListDirectory : kCmdListDirectoryWithTime;
    uint8_t compId = 0;
    if (!parseURI(fromCompId, fromURI, &state.fullPathOnVehicle, &compId)) {
        qCWarning(FTPManagerLog) << "_parseURI failed";
        return false;
    }
    _channel->setTargetComponent(compId);
    _channel->start(FTPRequestChannel::Operation::List,
                    {FTPRequestChannel::step(this, &FTPManager::_listDirectoryBegin, &FTPManager::_listDirectoryAckOrNak,
                                             &FTPManager::_listDirectoryTimeout),
                     FTPRequestChannel::step(this, &FTPManager::_listDirectoryFinishBegin)});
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
    _channel->beginAttempt(firstRequest, &state.retryCount);
    Request request{};
    request.hdr.opcode = state.listOpcode;
    request.hdr.session = _download->sessionId();
    request.hdr.offset = state.expectedOffset;
    FTPRequestChannel::fillPath(&request, state.fullPathOnVehicle);
    _channel->sendRequestExpectAck(&request);
}

void FTPManager::_listDirectoryAckOrNak(const Request &reply)
{
    ListDirectoryState &state = _listDirectoryState;
    if (reply.hdr.req_opcode != state.listOpcode) {
        return;
    }
    _channel->stopAckTimer();

    if (reply.hdr.opcode == kRspAck) {
        if (state.listOpcode == kCmdListDirectoryWithTime) {
            _listDirectoryWithTimeSupport = kListWithTimeSupported;
        }
        // A reply without entries would ask for the same index for ever.
        if (reply.hdr.size == 0) {
            _channel->advance();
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
        _channel->setExpectedSeq(reply.hdr.seqNumber);
        _listDirectoryWorker(true);
        return;
    }

    const uint8_t code = reply.hdr.size >= 1 ? reply.data[0] : 0;
    if (code == kErrEOF) {
        if (reply.hdr.seqNumber == _channel->expectedSeq()) {
            if (state.listOpcode == kCmdListDirectoryWithTime) {
                _listDirectoryWithTimeSupport = kListWithTimeSupported;
            }
            _channel->advance();
        } else {
            qCDebug(FTPManagerLog) << "_listDirectoryAckOrNak: Disregarding Nak due to incorrect sequence actual:expected"
                                   << reply.hdr.seqNumber << _channel->expectedSeq();
            _channel->restartAckTimer();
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
        _channel->setExpectedSeq(reply.hdr.seqNumber);
        _listDirectoryWorker(true);
        return;
    }
    if (state.fallbackNotDefinitive) {
        _listDirectoryWithTimeSupport = kListWithTimeUntested;
    }
    _listDirectoryComplete(tr("List directory failed") + QStringLiteral(": ") + FTPRequestChannel::errorMsgFromNak(reply));
}

void FTPManager::_listDirectoryTimeout()
{
    if (_channel->retryBudgetLeft(&_listDirectoryState.retryCount)) {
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
    _channel->reset();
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
    if (_channel->operation() != FTPRequestChannel::Operation::List || _listDirectoryState.fullPathOnVehicle.isEmpty()) {
        return;
    }
    _listDirectoryComplete(tr("Aborted"));
}

// ---- deletion and directory removal: one request on a path, the same steps for both

bool FTPManager::deleteFile(uint8_t fromCompId, const QString &fromURI)
{
    qCDebug(FTPManagerLog) << "deleteFile fromCompId:" << fromCompId << "fromURI:" << fromURI;
    return _startPathCommand(false, "Cannot delete file. Already in another operation", fromCompId, fromURI);
}

bool FTPManager::removeDirectory(uint8_t fromCompId, const QString &fromURI)
{
    qCDebug(FTPManagerLog) << "removeDirectory fromCompId:" << fromCompId << "fromURI:" << fromURI;
    return _startPathCommand(true, "Cannot remove directory. Already in another operation", fromCompId, fromURI);
}

bool FTPManager::_removingDirectory() const
{
    return _channel->operation() == FTPRequestChannel::Operation::RemoveDirectory;
}

FTPManager::DeleteState &FTPManager::_pathState(bool removeDirectory)
{
    return removeDirectory ? _removeDirectoryState : _deleteState;
}

bool FTPManager::_startPathCommand(bool removeDirectory, const char *refusal, uint8_t fromCompId, const QString &fromURI)
{
    if (_channel->busy(refusal)) {
        return false;
    }
    DeleteState &state = _pathState(removeDirectory);
    state.fullPathOnVehicle.clear();
    state.retryCount = 0;
    uint8_t compId = 0;
    if (!parseURI(fromCompId, fromURI, &state.fullPathOnVehicle, &compId)) {
        qCWarning(FTPManagerLog) << "_parseURI failed";
        state.fullPathOnVehicle.clear();
        return false;
    }
    _channel->setTargetComponent(compId);
    _channel->start(removeDirectory ? FTPRequestChannel::Operation::RemoveDirectory : FTPRequestChannel::Operation::Delete,
                    {FTPRequestChannel::step(this, &FTPManager::_pathCommandBegin, &FTPManager::_pathCommandAckOrNak,
                                             &FTPManager::_pathCommandTimeout),
                     FTPRequestChannel::step(this, &FTPManager::_pathCommandFinishBegin)});
    return true;
}

void FTPManager::_pathCommandBegin()
{
    const bool removal = _removingDirectory();
    qCDebug(FTPManagerLog) << (removal ? "directory" : "file") << _pathState(removal).fullPathOnVehicle;
    Request request{};
    request.hdr.opcode = removal ? kCmdRemoveDirectory : kCmdRemoveFile;
    FTPRequestChannel::fillPath(&request, _pathState(removal).fullPathOnVehicle);
    _channel->sendRequestExpectAck(&request);
}

void FTPManager::_pathCommandAckOrNak(const Request &reply)
{
    const uint8_t opcode = _removingDirectory() ? kCmdRemoveDirectory : kCmdRemoveFile;
    if (reply.hdr.req_opcode != opcode || reply.hdr.seqNumber != _channel->expectedSeq()) {
        return;
    }
    _channel->stopAckTimer();
    if (reply.hdr.opcode == kRspNak) {
        _pathCommandComplete(_pathCommandFailedText() + QStringLiteral(": ") + FTPRequestChannel::errorMsgFromNak(reply));
    } else {
        _channel->advance();
    }
}

void FTPManager::_pathCommandTimeout()
{
    int &retryCount = _pathState(_removingDirectory()).retryCount;
    if (_channel->retryBudgetLeft(&retryCount)) {
        // Under the same number: a vehicle that did it and lost the reply answers again.
        _channel->beginAttempt(false, &retryCount);
        _pathCommandBegin();
    } else {
        _pathCommandComplete(_pathCommandFailedText());
    }
}

QString FTPManager::_pathCommandFailedText() const
{
    return _removingDirectory() ? tr("Remove directory failed") : tr("Delete failed");
}

void FTPManager::_pathCommandFinishBegin()
{
    _pathCommandComplete(QString());
}

void FTPManager::_pathCommandComplete(const QString &message)
{
    const bool removal = _removingDirectory();
    DeleteState &state = _pathState(removal);
    qCDebug(FTPManagerLog) << "path command complete" << state.fullPathOnVehicle << "message:" << message;
    const QString path = std::exchange(state.fullPathOnVehicle, QString());
    state.retryCount = 0;
    _channel->reset();
    if (removal) {
        emit removeDirectoryComplete(path, message);
    } else {
        emit deleteComplete(path, message);
    }
}

void FTPManager::cancelDelete()
{
    if (_channel->operation() != FTPRequestChannel::Operation::Delete || _deleteState.fullPathOnVehicle.isEmpty()) {
        return;
    }
    _pathCommandComplete(tr("Aborted"));
}

#include "moc_FTPManager.cpp"
