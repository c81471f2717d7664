#include "OnboardLogController.h"

#include "AppSettings.h"
#include "FTPManager.h"
#include "Fact.h"
#include "LinkInterface.h"
#include "MultiVehicleManager.h"
#include "OnboardLogEntry.h"
#include "ParameterManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "ZVRLoggingCategory.h"
#include "ZVRSizeText.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtQml/QQmlEngine>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

ZVR_LOGGING_CATEGORY(OnboardLogControllerLog, "AnalyzeView.OnboardLogController")

namespace {

constexpr uint8_t kGcsComponentId = MAV_COMP_ID_MISSIONPLANNER; // 190
constexpr int kListRetries = 3;
constexpr int kStatusIntervalMs = 500;
constexpr uint32_t kStatusBytes = 102400;
constexpr uint8_t kFtpComponentId = 1;
constexpr uint64_t kFtpCapability = MAV_PROTOCOL_CAPABILITY_FTP; // 0x20
const QString kFtpFirstRoot = QStringLiteral("@MAV_LOG");

// Logs can hold flight data the operator may not want other local users to read.
constexpr QFileDevice::Permissions kLogFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A partial file left by an earlier run is ours to replace: the new one is created anew
// (never through a link planted under its name).
void removeStalePartial(const QString &path)
{
    if (QFileInfo(path).isSymLink() || QFileInfo::exists(path)) {
        (void) QFile::remove(path);
    }
}

// The partial files being written, kept in the settings: the folder is the user's choice, so
// only this list finds what a run that died left behind.
const QString kUnfinishedDownloadsKey = QStringLiteral("OnboardLogs/unfinishedDownloads");

void noteUnfinished(const QString &partialPath)
{
    QSettings settings;
    QStringList paths = settings.value(kUnfinishedDownloadsKey).toStringList();
    if (!paths.contains(partialPath)) {
        paths.append(partialPath);
        settings.setValue(kUnfinishedDownloadsKey, paths);
    }
}

void forgetUnfinished(const QString &partialPath)
{
    QSettings settings;
    QStringList paths = settings.value(kUnfinishedDownloadsKey).toStringList();
    if (paths.removeAll(partialPath) > 0) {
        if (paths.isEmpty()) {
            settings.remove(kUnfinishedDownloadsKey);
        } else {
            settings.setValue(kUnfinishedDownloadsKey, paths);
        }
    }
}

} // namespace

OnboardLogController::OnboardLogController(QObject *parent)
    : QObject(parent)
    , _logEntriesModel(new QmlObjectListModel(this))
    , _timer(new QTimer(this))
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    connect(manager, &MultiVehicleManager::activeVehicleChanged, this, &OnboardLogController::_setActiveVehicle);
    connect(_timer, &QTimer::timeout, this, &OnboardLogController::_processDownload);
    _timer->setSingleShot(false);
    qCDebug(OnboardLogControllerLog) << Q_FUNC_INFO << this;
    _setActiveVehicle(manager->activeVehicle());
}

OnboardLogController::~OnboardLogController()
{
    qCDebug(OnboardLogControllerLog) << Q_FUNC_INFO << this;
}

void OnboardLogController::registerQmlType()
{
    qmlRegisterUncreatableType<ZVROnboardLogEntry>("ZVR", 1, 0, "ZVROnboardLogEntry", QStringLiteral("Reference only"));
    qmlRegisterSingletonType<OnboardLogController>("ZVR", 1, 0, "OnboardLogController",
                                                   [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                       return new OnboardLogController();
                                                   });
}

// ---- Vehicle

void OnboardLogController::_setActiveVehicle(Vehicle *vehicle)
{
    if (vehicle == _vehicle) {
        return;
    }
    if (_vehicle) {
        _timer->stop();
        _dropDownload(true);
        _setDownloadingLogs(false);
        _setRequestingList(false);
        // The queues point into the model: empty them before its entries go.
        _resetFtpState();
        _clearModel();
        disconnect(_vehicle, &Vehicle::logEntry, this, nullptr);
        disconnect(_vehicle, &Vehicle::logData, this, nullptr);
        if (FTPManager *ftp = _vehicle->ftpManager()) {
            disconnect(ftp, nullptr, this, nullptr);
        }
        _setTransport(Transport::Messages);
    }
    _resetFtpState();
    _vehicle = vehicle;
    if (_vehicle) {
        connect(_vehicle, &Vehicle::logEntry, this, &OnboardLogController::_logEntry);
        connect(_vehicle, &Vehicle::logData, this, &OnboardLogController::_logData);
        if (FTPManager *ftp = _vehicle->ftpManager()) {
            connect(ftp, &FTPManager::listDirectoryComplete, this, &OnboardLogController::_ftpListDirComplete);
            connect(ftp, &FTPManager::downloadComplete, this, &OnboardLogController::_ftpDownloadComplete);
            connect(ftp, &FTPManager::commandProgress, this, &OnboardLogController::_ftpDownloadProgress);
            connect(ftp, &FTPManager::deleteComplete, this, &OnboardLogController::_ftpDeleteComplete);
        }
    }
}

void OnboardLogController::_setTransport(Transport transport)
{
    if (transport != _transport) {
        _transport = transport;
        emit transportChanged();
    }
}

void OnboardLogController::_resetFtpState()
{
    _ftpListPhase = FtpListPhase::Idle;
    _ftpPendingSubdirs.clear();
    _ftpNextLogId = 0;
    _ftpDownloadQueue.clear();
    _ftpEraseQueue.clear();
    _ftpErasing = false;
    _ftpCurrentEntry = nullptr;
    _ftpDisabled = false;
    _ftpDownloadFailed = false;
}

// ---- Listing

void OnboardLogController::refresh()
{
    // Clearing the list under a running transfer would delete the entries it writes to.
    if (_busy()) {
        qCDebug(OnboardLogControllerLog) << "refresh refused while a transfer runs";
        return;
    }
    _clearModel();
    emit selectionChanged();
    if (_vehicle && !_ftpDisabled && _vehicle->ftpManager() && _vehicle->capabilitiesKnown()
        && (_vehicle->capabilityBits() & kFtpCapability)) {
        _setTransport(Transport::Ftp);
        _ftpStartListing();
        return;
    }
    _setTransport(Transport::Messages);
    _requestLogList(0, 0xFFFF);
}

void OnboardLogController::_requestLogList(uint32_t start, uint32_t end)
{
    const uint8_t targetSystem = _vehicle ? uint8_t(_vehicle->id()) : 0;
    const uint8_t targetComponent = _vehicle ? uint8_t(_vehicle->defaultComponentId()) : 0;
    const bool sent = _send("log list", [&](uint8_t sysId, uint8_t channel, mavlink_message_t *msg) {
        mavlink_msg_log_request_list_pack_chan(sysId, kGcsComponentId, channel, msg, targetSystem, targetComponent,
                                               uint16_t(start), uint16_t(end));
    });
    if (!sent) {
        return;
    }
    qCDebug(OnboardLogControllerLog) << "Request onboard log entry list (" << start << "through" << end << ")";
    _setRequestingList(true);
    _timer->start(_timings.listTimeoutMs);
}

void OnboardLogController::_logEntry(uint32_t time_utc, uint32_t size, uint16_t id, uint16_t num_logs,
                                     uint16_t last_log_num)
{
    Q_UNUSED(last_log_num);
    if (!_requestingLogEntries || _transport != Transport::Messages) {
        return;
    }
    // The first entry fixes the length of the list; ArduPilot numbers its logs from 1.
    if (num_logs > 0 && _logEntriesModel->count() == 0) {
        _logIdOffset = (_vehicle && _vehicle->apmFirmware()) ? 1 : 0;
        QList<QObject *> entries;
        entries.reserve(num_logs);
        for (uint i = 0; i < num_logs; ++i) {
            auto *entry = new ZVROnboardLogEntry(i, QDateTime(), 0, false, _entryParent());
            connect(entry, &ZVROnboardLogEntry::selectedChanged, this, &OnboardLogController::selectionChanged);
            entries.append(entry);
        }
        _logEntriesModel->append(entries);
    }
    if (num_logs == 0) {
        _timer->stop();
        _setRequestingList(false);
        return;
    }
    // An ArduPilot entry of no bytes is a log slot without a log: it stays unreceived. Only
    // a filled entry counts as progress: an empty slot or a stray id answered to every
    // re-request would keep the listing going for good.
    if (!(_vehicle && _vehicle->apmFirmware() && size == 0)) {
        const uint index = uint16_t(id - _logIdOffset);
        if (int(index) < _logEntriesModel->count()) {
            _retryCount = 0;
            auto *entry = _logEntriesModel->value<ZVROnboardLogEntry>(int(index));
            entry->setSize(size);
            entry->setTime(QDateTime::fromSecsSinceEpoch(time_utc));
            entry->setReceived(true);
            entry->setStatus(tr("Available"));
        } else {
            qCWarning(OnboardLogControllerLog) << "Received onboard log entry for out-of-bound index:" << index;
        }
    }
    const auto &objects = _logEntriesModel->objectList();
    const bool missing = std::any_of(objects.cbegin(), objects.cend(), [](const QObject *object) {
        const auto *entry = qobject_cast<const ZVROnboardLogEntry *>(object);
        return entry && !entry->received();
    });
    if (missing) {
        _timer->start(_timings.retryTimeoutMs);
    } else {
        _timer->stop();
        _setRequestingList(false);
    }
}

void OnboardLogController::_findMissingEntries()
{
    // The first run of entries not yet listed.
    int start = -1;
    int end = -1;
    for (int i = 0; i < _logEntriesModel->count(); ++i) {
        const bool received = _logEntriesModel->value<ZVROnboardLogEntry>(i)->received();
        if (!received && start < 0) {
            start = end = i;
        } else if (!received) {
            end = i;
        } else if (start >= 0) {
            break;
        }
    }
    if (start < 0) {
        _timer->stop();
        _setRequestingList(false);
        return;
    }
    if (_retryCount++ < kListRetries) {
        _requestLogList(uint32_t(start) + _logIdOffset, uint32_t(end) + _logIdOffset);
        return;
    }
    for (int i = 0; i < _logEntriesModel->count(); ++i) {
        auto *entry = _logEntriesModel->value<ZVROnboardLogEntry>(i);
        if (!entry->received()) {
            entry->setStatus(tr("Error"));
        }
    }
    _timer->stop();
    _setRequestingList(false);
    qCWarning(OnboardLogControllerLog) << "Too many errors retreiving log list. Giving up.";
}

void OnboardLogController::_processDownload()
{
    if (_requestingLogEntries) {
        _findMissingEntries();
    } else if (_downloadingLogs) {
        _findMissingData();
    }
}

// ---- Downloading

void OnboardLogController::download(const QString &path)
{
    // A second download would drop the running one and leave its log half-written.
    if (_downloadingLogs) {
        qCDebug(OnboardLogControllerLog) << "download refused while one runs";
        return;
    }
    QString dir = path;
    if (dir.isEmpty()) {
        dir = SettingsManager::instance()->appSettings()->logSavePath();
    }
    if (_transport == Transport::Ftp) {
        _ftpDownloadToDirectory(dir);
    } else {
        _downloadToDirectory(dir);
    }
}

void OnboardLogController::_downloadToDirectory(const QString &dir)
{
    _timer->stop();
    if (_requestingLogEntries) {
        _setRequestingList(false);
    }
    _downloadData.reset();
    _downloadPath = dir;
    if (_downloadPath.isEmpty()) {
        return;
    }
    if (!_downloadPath.endsWith(QLatin1Char('/'))) {
        _downloadPath += QLatin1Char('/');
    }
    for (QObject *object : _logEntriesModel->objectList()) {
        auto *entry = qobject_cast<ZVROnboardLogEntry *>(object);
        if (entry && entry->selected()) {
            entry->setStatus(tr("Waiting"));
            break;
        }
    }
    _setDownloadingLogs(true);
    _downloadNextLog();
}

void OnboardLogController::_downloadNextLog()
{
    _timer->stop();
    while (_prepareLogDownload()) {
        // A log of no bytes is whole as soon as its empty file exists.
        if (_downloadData->entry->size() == 0) {
            _finishLog();
            continue;
        }
        _requestLogData(_downloadData->logId, 0, uint32_t(_downloadData->chunkTable.size()) * OnboardLogDownloadData::kBinBytes, 0);
        _timer->start(_timings.retryTimeoutMs);
        return;
    }
    _clearSelection();
    _setDownloadingLogs(false);
}

void OnboardLogController::_finishLog()
{
    // What the file buffer still holds reaches the disk before the log counts as downloaded.
    QFile &file = _downloadData->file;
    bool written = !_downloadData->writeFailed && file.flush();
#ifdef Q_OS_UNIX
    written = written && ::fsync(file.handle()) == 0;
#endif
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    if (!written) {
        qCWarning(OnboardLogControllerLog) << "Log file not written whole, removed:" << _downloadData->fileName
                                           << file.errorString();
        file.remove();
        forgetUnfinished(file.fileName());
        _downloadData->entry->setStatus(tr("Error"));
        _downloadData.reset();
        return;
    }
    const bool placed = _moveIntoPlace(_downloadData->file.fileName(), _downloadData->fileName);
    // Whole, whether or not it took its name.
    forgetUnfinished(_downloadData->file.fileName());
    _downloadData->entry->setStatus(placed ? tr("Downloaded") : tr("Error"));
    _downloadData.reset();
}

QString OnboardLogController::partialFilePath(const QString &path)
{
    return path + QStringLiteral(".part");
}

int OnboardLogController::removeUnfinishedDownloads()
{
    QSettings settings;
    const QStringList paths = settings.value(kUnfinishedDownloadsKey).toStringList();
    settings.remove(kUnfinishedDownloadsKey);
    int removed = 0;
    for (const QString &path : paths) {
        // Only what this program names its partial files; a whole log never carries the name.
        if (!path.endsWith(QLatin1String(".part")) || !QFileInfo(path).isFile() || QFileInfo(path).isSymLink()) {
            continue;
        }
        if (QFile::remove(path)) {
            ++removed;
            qCDebug(OnboardLogControllerLog) << "Removed" << path << "an earlier run left unfinished";
        }
    }
    return removed;
}

// A log takes its own name only once it is whole, so a crash mid-way never leaves a file
// that looks complete. A name taken since the download began is not overwritten.
bool OnboardLogController::_moveIntoPlace(const QString &partialPath, const QString &fileName)
{
    const QString path = uniqueFilePath(_downloadPath, fileName);
    if (!QFile::rename(partialPath, path)) {
        qCWarning(OnboardLogControllerLog) << "Failed to rename the downloaded log to" << path << "it stays as"
                                           << partialPath;
        return false;
    }
    return true;
}

QString OnboardLogController::logFileName(uint id, const QDateTime &time, const QString &extension)
{
    const QString date = (time.isValid() && time.date().year() >= 2010) ? time.toString(QStringLiteral("yyyy-M-d-hh-mm-ss"))
                                                                         : QStringLiteral("UnknownDate");
    return QStringLiteral("log_%1_%2%3").arg(id).arg(date, extension);
}

QString OnboardLogController::uniqueFilePath(const QString &dir, const QString &fileName)
{
    QString path = dir + fileName;
    if (!QFile::exists(path)) {
        return path;
    }
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    const QString first = dot < 0 ? fileName : fileName.left(dot);
    const QString second = dot < 0 ? QString() : fileName.mid(dot + 1);
    for (int n = 1;; ++n) {
        path = dir + first + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + second;
        if (!QFile::exists(path)) {
            return path;
        }
    }
}

QString OnboardLogController::_logExtension() const
{
    if (_vehicle && _vehicle->px4Firmware()) {
        ParameterManager *params = _vehicle->parameterManager();
        const int component = _vehicle->defaultComponentId();
        if (params && params->parameterExists(component, QStringLiteral("SYS_LOGGER"))
            && params->getParameter(component, QStringLiteral("SYS_LOGGER"))->rawValue().toInt() == 0) {
            return QStringLiteral(".px4log");
        }
        return QStringLiteral(".ulg");
    }
    return QStringLiteral(".bin");
}

bool OnboardLogController::_prepareLogDownload()
{
    _downloadData.reset();
    ZVROnboardLogEntry *entry = nullptr;
    for (QObject *object : _logEntriesModel->objectList()) {
        auto *candidate = qobject_cast<ZVROnboardLogEntry *>(object);
        if (candidate && candidate->selected()) {
            entry = candidate;
            break;
        }
    }
    if (!entry) {
        return false;
    }
    entry->setSelected(false);
    emit selectionChanged();

    _downloadData = std::make_unique<OnboardLogDownloadData>(entry);
    _downloadData->fileName = logFileName(entry->id(), entry->time(), _logExtension());
    const QString partialPath = partialFilePath(uniqueFilePath(_downloadPath, _downloadData->fileName));
    _downloadData->file.setFileName(partialPath);

    removeStalePartial(partialPath);
    bool ok = false;
    if (!_downloadData->file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qCWarning(OnboardLogControllerLog) << "Failed to create log file:" << _downloadData->fileName;
    } else if (!_downloadData->file.setPermissions(kLogFilePermissions) || !_downloadData->file.resize(entry->size())) {
        qCWarning(OnboardLogControllerLog) << "Failed to allocate space for log file:" << _downloadData->fileName;
    } else {
        ok = true;
    }
    if (_downloadData->file.exists()) {
        noteUnfinished(partialPath);
    }
    if (!ok) {
        _dropDownload(true);
        entry->setStatus(tr("Error"));
        return false;
    }
    _downloadData->written = 0;
    _downloadData->chunkTable = QBitArray(int(OnboardLogDownloadData::binsInChunk(entry->size(), 0)), false);
    _downloadData->elapsed.start();
    return true;
}

void OnboardLogController::_logData(uint32_t ofs, uint16_t id, uint8_t count, const uint8_t *data)
{
    if (!_downloadingLogs || !_downloadData || _transport != Transport::Messages) {
        return;
    }
    if (_downloadData->logId != uint16_t(id - _logIdOffset)) {
        qCWarning(OnboardLogControllerLog) << "Received log data for wrong log";
        return;
    }
    if (ofs % OnboardLogDownloadData::kBinBytes != 0) {
        qCWarning(OnboardLogControllerLog) << "Ignored misaligned incoming packet @" << ofs;
        return;
    }
    ZVROnboardLogEntry *entry = _downloadData->entry;
    if (ofs > entry->size()) {
        qCWarning(OnboardLogControllerLog) << "Received log offset greater than expected";
        entry->setStatus(tr("Error"));
        return;
    }
    const uint chunk = ofs / OnboardLogDownloadData::kChunkBytes;
    if (chunk != _downloadData->currentChunk) {
        qCWarning(OnboardLogControllerLog) << "Ignored packet for out of order chunk actual:expected" << chunk
                                           << _downloadData->currentChunk;
        return;
    }
    const uint bin = (ofs % OnboardLogDownloadData::kChunkBytes) / OnboardLogDownloadData::kBinBytes;
    if (bin < uint(_downloadData->chunkTable.size())) {
        _downloadData->chunkTable.setBit(int(bin));
    } else {
        qCWarning(OnboardLogControllerLog) << "Out of range bin received";
    }
    // Bytes past the listed size would grow the file beyond the log.
    const uint32_t wanted = qMin<uint32_t>(count, entry->size() - ofs);
    if (_downloadData->file.pos() != qint64(ofs) && !_downloadData->file.seek(ofs)) {
        qCWarning(OnboardLogControllerLog) << "Error while seeking log file offset";
        _downloadData->writeFailed = true;
        entry->setStatus(tr("Error"));
        return;
    }
    if (wanted > 0 && _downloadData->file.write(reinterpret_cast<const char *>(data), wanted) <= 0) {
        qCWarning(OnboardLogControllerLog) << "Error while writing log file chunk";
        _downloadData->writeFailed = true;
        entry->setStatus(tr("Error"));
        return;
    }
    _downloadData->written += wanted;
    _downloadData->rateBytes += wanted;
    _updateDownloadRate();
    _retryCount = 0;
    _timer->start(_timings.retryTimeoutMs);

    if (_isLogComplete()) {
        _finishLog();
        _downloadNextLog();
    } else if (_downloadData->chunkEquals(true)) {
        _downloadData->advanceChunk();
        _requestLogData(_downloadData->logId, _downloadData->currentChunk * OnboardLogDownloadData::kChunkBytes,
                        uint32_t(_downloadData->chunkTable.size()) * OnboardLogDownloadData::kBinBytes, 0);
    } else if (bin + 1 < uint(_downloadData->chunkTable.size()) && _downloadData->chunkTable.testBit(int(bin + 1))) {
        _findMissingData();
    }
}

bool OnboardLogController::_isLogComplete() const
{
    return _downloadData->chunkEquals(true)
           && _downloadData->currentChunk + 1 == OnboardLogDownloadData::chunkCount(_downloadData->entry->size());
}

void OnboardLogController::_findMissingData()
{
    if (!_downloadData) {
        return;
    }
    if (_isLogComplete()) {
        _finishLog();
        _downloadNextLog();
        return;
    }
    if (_downloadData->chunkEquals(true)) {
        _downloadData->advanceChunk();
    }
    ++_retryCount;
    _updateDownloadRate();

    const QBitArray &table = _downloadData->chunkTable;
    int start = 0;
    while (start < table.size() && table.testBit(start)) {
        ++start;
    }
    int end = start;
    while (end < table.size() && !table.testBit(end)) {
        ++end;
    }
    _requestLogData(_downloadData->logId,
                    _downloadData->currentChunk * OnboardLogDownloadData::kChunkBytes + uint(start) * OnboardLogDownloadData::kBinBytes,
                    uint(end - start) * OnboardLogDownloadData::kBinBytes, _retryCount);
}

void OnboardLogController::_updateDownloadRate()
{
    OnboardLogDownloadData &data = *_downloadData;
    const qint64 elapsedMs = data.elapsed.elapsed();
    if (elapsedMs < kStatusIntervalMs && data.written - data.statusWritten < kStatusBytes) {
        return;
    }
    if (elapsedMs >= kStatusIntervalMs) {
        data.rateAverage = data.rateAverage * 0.95 + (double(data.rateBytes) / (double(elapsedMs) / 1000.0)) * 0.05;
        data.rateBytes = 0;
        data.elapsed.start();
    }
    data.entry->setStatus(QStringLiteral("%1 (%2/s)")
                              .arg(ZVR::bigSizeToString(data.written), ZVR::bigSizeToString(quint64(data.rateAverage))));
    data.statusWritten = data.written;
}

void OnboardLogController::_requestLogData(uint32_t id, uint32_t offset, uint32_t count, int retryCount)
{
    // The vehicle knows its logs by its own numbers.
    const uint32_t wireId = id + _logIdOffset;
    qCDebug(OnboardLogControllerLog) << "Request log data (id:" << wireId << "offset:" << offset << "size:" << count
                                     << "retryCount" << retryCount << ")";
    const uint8_t targetSystem = _vehicle ? uint8_t(_vehicle->id()) : 0;
    const uint8_t targetComponent = _vehicle ? uint8_t(_vehicle->defaultComponentId()) : 0;
    (void) _send("log data", [&](uint8_t sysId, uint8_t channel, mavlink_message_t *msg) {
        mavlink_msg_log_request_data_pack_chan(sysId, kGcsComponentId, channel, msg, targetSystem, targetComponent,
                                               uint16_t(wireId), offset, count);
    });
}

void OnboardLogController::_requestLogEnd()
{
    const uint8_t targetSystem = _vehicle ? uint8_t(_vehicle->id()) : 0;
    const uint8_t targetComponent = _vehicle ? uint8_t(_vehicle->defaultComponentId()) : 0;
    (void) _send("log end", [&](uint8_t sysId, uint8_t channel, mavlink_message_t *msg) {
        mavlink_msg_log_request_end_pack_chan(sysId, kGcsComponentId, channel, msg, targetSystem, targetComponent);
    });
}

bool OnboardLogController::_send(const char *what,
                                 const std::function<void(uint8_t sysId, uint8_t channel, mavlink_message_t *msg)> &pack)
{
    if (!_vehicle) {
        qCWarning(OnboardLogControllerLog) << "Vehicle Unavailable" << what;
        return false;
    }
    if (!_vehicle->primaryLinkFacts().present) {
        qCWarning(OnboardLogControllerLog) << "Link Unavailable" << what;
        return false;
    }
    const bool sent = _vehicle->sendMessage([&pack](uint8_t systemId, uint8_t, uint8_t channel, mavlink_message_t *out) {
        pack(systemId, channel, out);
    });
    if (!sent) {
        qCWarning(OnboardLogControllerLog) << "Failed to send" << what;
        return false;
    }
    return true;
}

// ---- Ending, erasing, selection

void OnboardLogController::cancel()
{
    if (_transport == Transport::Ftp) {
        if (_vehicle) {
            _ftpCancel();
        }
        if (_ftpErasing) {
            return;
        }
        _cancelSelection();
        _setDownloadingLogs(false);
        return;
    }
    _requestLogEnd();
    _timer->stop();
    if (_requestingLogEntries) {
        _setRequestingList(false);
    }
    if (_downloadData) {
        _downloadData->entry->setStatus(tr("Canceled"));
        _dropDownload(true);
    }
    _cancelSelection();
    _setDownloadingLogs(false);
}

void OnboardLogController::_dropDownload(bool removeFile)
{
    if (!_downloadData) {
        return;
    }
    if (removeFile) {
        _downloadData->file.close();
        if (_downloadData->file.exists()) {
            (void) _downloadData->file.remove();
        }
        forgetUnfinished(_downloadData->file.fileName());
    }
    _downloadData.reset();
}

void OnboardLogController::eraseAll()
{
    const uint8_t targetSystem = _vehicle ? uint8_t(_vehicle->id()) : 0;
    const uint8_t targetComponent = _vehicle ? uint8_t(_vehicle->defaultComponentId()) : 0;
    const bool sent = _send("log erase", [&](uint8_t sysId, uint8_t channel, mavlink_message_t *msg) {
        mavlink_msg_log_erase_pack_chan(sysId, kGcsComponentId, channel, msg, targetSystem, targetComponent);
    });
    if (sent) {
        refresh();
    }
}

bool OnboardLogController::allLogsSelected() const
{
    bool anyReceived = false;
    for (const QObject *object : _logEntriesModel->objectList()) {
        const auto *entry = qobject_cast<const ZVROnboardLogEntry *>(object);
        if (entry && entry->received()) {
            anyReceived = true;
            if (!entry->selected()) {
                return false;
            }
        }
    }
    return anyReceived;
}

int OnboardLogController::selectedCount() const
{
    const auto &objects = _logEntriesModel->objectList();
    return int(std::count_if(objects.cbegin(), objects.cend(), [](const QObject *object) {
        const auto *entry = qobject_cast<const ZVROnboardLogEntry *>(object);
        return entry && entry->received() && entry->selected();
    }));
}

void OnboardLogController::selectAll(bool select)
{
    for (QObject *object : _logEntriesModel->objectList()) {
        auto *entry = qobject_cast<ZVROnboardLogEntry *>(object);
        if (entry && entry->received() && entry->selected() != select) {
            disconnect(entry, &ZVROnboardLogEntry::selectedChanged, this, &OnboardLogController::selectionChanged);
            entry->setSelected(select);
            connect(entry, &ZVROnboardLogEntry::selectedChanged, this, &OnboardLogController::selectionChanged);
        }
    }
    emit selectionChanged();
}

void OnboardLogController::_clearSelection()
{
    for (QObject *object : _logEntriesModel->objectList()) {
        if (auto *entry = qobject_cast<ZVROnboardLogEntry *>(object)) {
            entry->setSelected(false);
        }
    }
    emit selectionChanged();
}

void OnboardLogController::_cancelSelection()
{
    for (QObject *object : _logEntriesModel->objectList()) {
        auto *entry = qobject_cast<ZVROnboardLogEntry *>(object);
        if (entry && entry->selected()) {
            entry->setStatus(tr("Canceled"));
            entry->setSelected(false);
        }
    }
    emit selectionChanged();
}

void OnboardLogController::_clearModel()
{
    _logEntriesModel->clear();
    if (_entryOwner) {
        _entryOwner->deleteLater();
        _entryOwner = nullptr;
    }
}

QObject *OnboardLogController::_entryParent()
{
    if (!_entryOwner) {
        _entryOwner = new QObject(_logEntriesModel);
    }
    return _entryOwner;
}

// ---- Flags and order

void OnboardLogController::_setRequestingList(bool active)
{
    if (active == _requestingLogEntries) {
        return;
    }
    _requestingLogEntries = active;
    if (_vehicle) {
        _vehicle->vehicleLinkManager()->setCommunicationLostEnabled(!active);
    }
    if (!active) {
        _sortEntriesByTimestamp();
    }
    emit requestingListChanged();
}

void OnboardLogController::_setDownloadingLogs(bool active)
{
    if (active == _downloadingLogs) {
        return;
    }
    _downloadingLogs = active;
    if (_vehicle) {
        _vehicle->vehicleLinkManager()->setCommunicationLostEnabled(!active);
    }
    emit downloadingLogsChanged();
}

void OnboardLogController::setSortAscending(bool ascending)
{
    if (ascending == _sortAscending) {
        return;
    }
    _sortAscending = ascending;
    _sortEntriesByTimestamp();
    emit sortAscendingChanged();
}

void OnboardLogController::toggleSortByDate()
{
    setSortAscending(!_sortAscending);
}

void OnboardLogController::setCompressLogs(bool compress)
{
    if (compress != _compressLogs) {
        _compressLogs = compress;
        emit compressLogsChanged();
    }
}

bool OnboardLogController::compressLogFile(const QString &logPath)
{
    Q_UNUSED(logPath);
    qCWarning(OnboardLogControllerLog) << "Log compression not yet implemented (decompression-only API)";
    return false;
}

void OnboardLogController::_sortEntriesByTimestamp()
{
    QList<QObject *> sorted = _logEntriesModel->objectList();
    const bool ascending = _sortAscending;
    const auto knownTime = [](const ZVROnboardLogEntry *entry) {
        return entry->received() && entry->time().isValid() && entry->time().toSecsSinceEpoch() > 0;
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QObject *a, const QObject *b) {
        const auto *left = qobject_cast<const ZVROnboardLogEntry *>(a);
        const auto *right = qobject_cast<const ZVROnboardLogEntry *>(b);
        if (!left || !right) {
            return left && !right; // an object that is not an entry never comes first
        }
        const bool leftKnown = knownTime(left);
        const bool rightKnown = knownTime(right);
        if (leftKnown != rightKnown) {
            return leftKnown;
        }
        if (leftKnown && left->time() != right->time()) {
            return ascending ? left->time() < right->time() : left->time() > right->time();
        }
        return ascending ? left->id() < right->id() : left->id() > right->id();
    });
    _logEntriesModel->beginResetModel();
    _logEntriesModel->clear();
    _logEntriesModel->append(sorted);
    _logEntriesModel->endResetModel();
}

// ---- MAVLink FTP

void OnboardLogController::_ftpStartListing()
{
    _ftpPendingSubdirs.clear();
    _ftpNextLogId = 0;
    _ftpRootPath = kFtpFirstRoot;
    _ftpRootFallbackTried = false;
    _setRequestingList(true);
    _ftpListRoot();
}

void OnboardLogController::_ftpListRoot()
{
    _ftpListPhase = FtpListPhase::ListingRoot;
    qCDebug(OnboardLogControllerLog) << "ftp: listing root" << _ftpRootPath;
    if (!_vehicle->ftpManager()->listDirectory(kFtpComponentId, _ftpRootPath)) {
        qCWarning(OnboardLogControllerLog) << "ftp: failed to start root listing for" << _ftpRootPath;
        _ftpFallbackToMessages();
    }
}

void OnboardLogController::_ftpListDirComplete(const QStringList &dirList, const QString &errorMsg)
{
    if (_ftpListPhase == FtpListPhase::Idle) {
        return;
    }
    if (!errorMsg.isEmpty()) {
        if (_ftpListPhase == FtpListPhase::ListingRoot && !_ftpRootFallbackTried && _vehicle
            && (_vehicle->px4Firmware() || _vehicle->apmFirmware())) {
            const QString firmwareRoot = _vehicle->px4Firmware() ? QStringLiteral("/fs/microsd/log") : QStringLiteral("/APM/LOGS");
            qCDebug(OnboardLogControllerLog) << "ftp: root listing of" << _ftpRootPath << "failed (" << errorMsg
                                             << "), falling back to" << firmwareRoot;
            _ftpRootFallbackTried = true;
            _ftpRootPath = firmwareRoot;
            _ftpListRoot();
        } else {
            qCWarning(OnboardLogControllerLog) << "ftp: listing error:" << errorMsg;
            _ftpFallbackToMessages();
        }
        return;
    }
    if (_ftpListPhase == FtpListPhase::ListingRoot) {
        const int files = _ftpParseListing(dirList, QString());
        for (const QString &line : dirList) {
            if (line.startsWith(QLatin1Char('D')) && line.size() > 1) {
                _ftpPendingSubdirs.append(line.mid(1));
            }
        }
        _ftpPendingSubdirs.sort(Qt::CaseSensitive);
        qCDebug(OnboardLogControllerLog) << "ftp: root listing of" << _ftpRootPath << "found" << files << "flat logs and"
                                         << _ftpPendingSubdirs.count() << "subdirectories";
        _ftpListPhase = FtpListPhase::ListingSubdirs;
    } else {
        const QString subdir = _ftpPendingSubdirs.isEmpty() ? QString() : _ftpPendingSubdirs.first();
        const int files = _ftpParseListing(dirList, subdir);
        qCDebug(OnboardLogControllerLog) << "ftp:" << subdir << "->" << files << "logs";
        if (!_ftpPendingSubdirs.isEmpty()) {
            _ftpPendingSubdirs.removeFirst();
        }
    }
    _ftpListNextSubdir();
}

void OnboardLogController::_ftpListNextSubdir()
{
    while (!_ftpPendingSubdirs.isEmpty()) {
        const QString path = _ftpRootPath + QLatin1Char('/') + _ftpPendingSubdirs.first();
        qCDebug(OnboardLogControllerLog) << "ftp: listing subdir" << path;
        if (_vehicle && _vehicle->ftpManager()->listDirectory(kFtpComponentId, path)) {
            return;
        }
        qCWarning(OnboardLogControllerLog) << "ftp: failed to list subdir" << path;
        _ftpPendingSubdirs.removeFirst();
    }
    qCDebug(OnboardLogControllerLog) << "ftp: listing complete, found" << _logEntriesModel->count() << "logs";
    _ftpListPhase = FtpListPhase::Idle;
    _setRequestingList(false);
}

QList<OnboardLogController::FtpLogFile> OnboardLogController::parseFtpLogListing(const QStringList &dirList,
                                                                                 const QString &root,
                                                                                 const QString &subdir)
{
    QList<FtpLogFile> files;
    const QDate date = subdir.isEmpty() ? QDate() : QDate::fromString(subdir, QStringLiteral("yyyy-MM-dd"));
    for (const QString &line : dirList) {
        if (!line.startsWith(QLatin1Char('F'))) {
            continue;
        }
        const QString rest = line.mid(1);
        if (rest.isEmpty() || !rest.contains(QLatin1Char('\t'))) {
            continue;
        }
        const QStringList fields = rest.split(QLatin1Char('\t'));
        const QString name = fields.at(0);
        if (!name.endsWith(QStringLiteral(".ulg"), Qt::CaseInsensitive)
            && !name.endsWith(QStringLiteral(".bin"), Qt::CaseInsensitive)) {
            continue;
        }
        // The name becomes a local file: only its last part, and nothing a terminal or a
        // file manager would read as control.
        const QString localName = name.section(QLatin1Char('/'), -1);
        const bool control = std::any_of(localName.cbegin(), localName.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
        if (localName.isEmpty() || control || localName == QStringLiteral("..")) {
            continue;
        }
        bool ok = false;
        const qulonglong size = fields.value(1).toULongLong(&ok);
        if (!ok || size > 0xFFFFFFFFull) {
            continue;
        }
        FtpLogFile file;
        file.name = localName;
        file.size = uint(size);
        const qint64 seconds = fields.value(2).toLongLong(&ok);
        if (ok && seconds > 0) {
            file.time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        } else if (date.isValid()) {
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            const QTime time = QTime::fromString(dot < 0 ? name : name.left(dot), QStringLiteral("HH_mm_ss"));
            file.time = QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
        }
        file.ftpPath = subdir.isEmpty() ? root + QLatin1Char('/') + name
                                        : root + QLatin1Char('/') + subdir + QLatin1Char('/') + name;
        files.append(file);
    }
    return files;
}

int OnboardLogController::_ftpParseListing(const QStringList &dirList, const QString &subdir)
{
    const QList<FtpLogFile> files = parseFtpLogListing(dirList, _ftpRootPath, subdir);
    for (const FtpLogFile &file : files) {
        auto *entry = new ZVROnboardLogEntry(_ftpNextLogId++, file.time, file.size, true, _entryParent());
        entry->setFtpPath(file.ftpPath);
        entry->setStatus(tr("Available"));
        connect(entry, &ZVROnboardLogEntry::selectedChanged, this, &OnboardLogController::selectionChanged);
        _logEntriesModel->append(entry);
    }
    return int(files.count());
}

void OnboardLogController::_ftpFallbackToMessages()
{
    qCDebug(OnboardLogControllerLog) << "ftp: transport failed, falling back to message based log download";
    _ftpListPhase = FtpListPhase::Idle;
    _ftpPendingSubdirs.clear();
    _ftpDisabled = true;
    _setTransport(Transport::Messages);
    _clearModel();
    emit selectionChanged();
    _requestLogList(0, 0xFFFF);
}

void OnboardLogController::_ftpDownloadToDirectory(const QString &path)
{
    _downloadPath = path;
    if (_downloadPath.isEmpty()) {
        return;
    }
    if (!_downloadPath.endsWith(QLatin1Char('/'))) {
        _downloadPath += QLatin1Char('/');
    }
    _ftpDownloadQueue.clear();
    _ftpDownloadFailed = false;
    for (QObject *object : _logEntriesModel->objectList()) {
        auto *entry = qobject_cast<ZVROnboardLogEntry *>(object);
        if (entry && entry->selected() && !entry->ftpPath().isEmpty()) {
            entry->setStatus(tr("Waiting"));
            _ftpDownloadQueue.append(entry);
        }
    }
    if (_ftpDownloadQueue.isEmpty()) {
        qCWarning(OnboardLogControllerLog) << "ftp: no selected logs have FTP paths for download";
        return;
    }
    qCDebug(OnboardLogControllerLog) << "ftp: queued" << _ftpDownloadQueue.count() << "logs for download to" << _downloadPath;
    _setDownloadingLogs(true);
    _ftpDownloadEntry(_ftpDownloadQueue.takeFirst());
}

void OnboardLogController::_ftpDownloadEntry(ZVROnboardLogEntry *entry)
{
    if (!entry || !_vehicle) {
        return;
    }
    entry->setSelected(false);
    _ftpCurrentEntry = entry;
    _ftpProgressBytes = 0;
    _ftpRate = 0.0;
    _ftpProgressTimer.start();
    entry->setStatus(tr("Downloading"));

    const QString localPath = partialFilePath(uniqueFilePath(_downloadPath, entry->ftpPath().section(QLatin1Char('/'), -1)));
    const QString fileName = QFileInfo(localPath).fileName();
    qCDebug(OnboardLogControllerLog) << "ftp: downloading" << entry->ftpPath() << "to" << localPath;

    // The FTP client keeps this file's owner-only permissions when it puts the download in its place.
    removeStalePartial(localPath);
    QFile placeholder(localPath);
    const bool created = placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                         && placeholder.setPermissions(kLogFilePermissions);
    placeholder.close();
    if (created) {
        noteUnfinished(localPath);
    }
    if (!created || !_vehicle->ftpManager()->download(kFtpComponentId, entry->ftpPath(), _downloadPath, fileName, true)) {
        (void) QFile::remove(localPath);
        forgetUnfinished(localPath);
        qCWarning(OnboardLogControllerLog) << "ftp: failed to start download for" << entry->ftpPath();
        entry->setStatus(tr("Error"));
        _ftpCurrentEntry = nullptr;
        _ftpDownloadFailed = true;
        _ftpDownloadQueueNext();
    }
}

void OnboardLogController::_ftpDownloadComplete(const QString &file, const QString &errorMsg)
{
    if (!_ftpCurrentEntry) {
        return;
    }
    forgetUnfinished(file);
    if (!errorMsg.isEmpty()) {
        _ftpCurrentEntry->setStatus(tr("Error"));
        _ftpDownloadFailed = true;
        qCWarning(OnboardLogControllerLog) << "ftp: download error:" << errorMsg;
        // The download takes the name only when complete: what is left there is the empty
        // placeholder that reserved it.
        if (QFileInfo(file).size() == 0) {
            (void) QFile::remove(file);
        }
    } else if (!_moveIntoPlace(file, _ftpCurrentEntry->ftpPath().section(QLatin1Char('/'), -1))) {
        _ftpCurrentEntry->setStatus(tr("Error"));
    } else {
        _ftpCurrentEntry->setStatus(tr("Downloaded"));
        qCDebug(OnboardLogControllerLog) << "ftp: download complete" << file;
    }
    _ftpCurrentEntry = nullptr;
    _ftpDownloadQueueNext();
}

void OnboardLogController::_ftpDownloadQueueNext()
{
    if (!_ftpDownloadQueue.isEmpty()) {
        _ftpDownloadEntry(_ftpDownloadQueue.takeFirst());
        return;
    }
    if (_ftpDownloadFailed) {
        qCDebug(OnboardLogControllerLog) << "ftp: download errors occurred, using message based transport for subsequent refreshes";
        _ftpDisabled = true;
    }
    _setDownloadingLogs(false);
}

void OnboardLogController::_ftpDownloadProgress(float value)
{
    if (!_ftpCurrentEntry || _ftpProgressTimer.elapsed() < kStatusIntervalMs) {
        return;
    }
    const auto bytes = quint64(double(value) * double(_ftpCurrentEntry->size()));
    if (bytes < _ftpProgressBytes) {
        _ftpProgressBytes = bytes;
        return;
    }
    const double seconds = double(_ftpProgressTimer.elapsed()) / 1000.0;
    const double sample = seconds > 0.0 ? double(bytes - _ftpProgressBytes) / seconds : 0.0;
    _ftpRate = _ftpRate * 0.95 + sample * 0.05;
    _ftpProgressBytes = bytes;
    _ftpProgressTimer.start();
    _ftpCurrentEntry->setStatus(
        QStringLiteral("%1 (%2/s)").arg(ZVR::bigSizeToString(bytes), ZVR::bigSizeToString(quint64(_ftpRate))));
}

void OnboardLogController::eraseSelected()
{
    if (!_vehicle) {
        qCWarning(OnboardLogControllerLog) << "Vehicle Unavailable";
        return;
    }
    if (_transport != Transport::Ftp) {
        qCWarning(OnboardLogControllerLog) << "ftp: selective erase requires the FTP transport";
        return;
    }
    _ftpEraseQueue.clear();
    for (QObject *object : _logEntriesModel->objectList()) {
        auto *entry = qobject_cast<ZVROnboardLogEntry *>(object);
        if (entry && entry->selected() && !entry->ftpPath().isEmpty()) {
            _ftpEraseQueue.append(entry);
        }
    }
    if (_ftpEraseQueue.isEmpty()) {
        qCWarning(OnboardLogControllerLog) << "ftp: no selected logs have FTP paths for erase";
        return;
    }
    qCDebug(OnboardLogControllerLog) << "ftp: erasing" << _ftpEraseQueue.count() << "selected logs";
    _ftpErasing = true;
    _setDownloadingLogs(true);
    _ftpDeleteNext();
}

void OnboardLogController::_ftpDeleteNext()
{
    while (!_ftpEraseQueue.isEmpty()) {
        ZVROnboardLogEntry *entry = _ftpEraseQueue.takeFirst();
        entry->setSelected(false);
        entry->setStatus(tr("Erasing"));
        qCDebug(OnboardLogControllerLog) << "ftp: deleting" << entry->ftpPath();
        if (_vehicle && _vehicle->ftpManager()->deleteFile(kFtpComponentId, entry->ftpPath())) {
            return;
        }
        qCWarning(OnboardLogControllerLog) << "ftp: failed to start delete for" << entry->ftpPath();
        entry->setStatus(tr("Error"));
    }
    _ftpErasing = false;
    _setDownloadingLogs(false);
    refresh();
}

void OnboardLogController::_ftpDeleteComplete(const QString &file, const QString &errorMsg)
{
    if (!_ftpErasing) {
        return;
    }
    if (!errorMsg.isEmpty()) {
        qCWarning(OnboardLogControllerLog) << "ftp: delete error:" << file << errorMsg;
    }
    _ftpDeleteNext();
}

void OnboardLogController::_ftpCancel()
{
    FTPManager *ftp = _vehicle->ftpManager();
    if (_ftpListPhase != FtpListPhase::Idle) {
        // The aborted listing reports back at once; in phase Idle that report is ignored.
        _ftpListPhase = FtpListPhase::Idle;
        ftp->cancelListDirectory();
        _ftpPendingSubdirs.clear();
        _setRequestingList(false);
    }
    if (_ftpErasing) {
        // The delete in flight ends the erase.
        _ftpEraseQueue.clear();
        _cancelSelection();
        return;
    }
    if (_ftpCurrentEntry) {
        ftp->cancelDownload();
        _ftpCurrentEntry->setStatus(tr("Canceled"));
        _ftpCurrentEntry = nullptr;
    }
    _ftpDownloadQueue.clear();
}

#include "moc_OnboardLogController.cpp"
