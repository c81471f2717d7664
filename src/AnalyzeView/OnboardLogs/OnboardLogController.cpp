#include "OnboardLogController.h"

#include "AppSettings.h"
#include "Fact.h"
#include "LinkInterface.h"
#include "MAVLinkProtocol.h"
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
#include <QtQml/QQmlEngine>

#include <algorithm>

ZVR_LOGGING_CATEGORY(OnboardLogControllerLog, "AnalyzeView.OnboardLogController")

namespace {

constexpr uint8_t kGcsComponentId = MAV_COMP_ID_MISSIONPLANNER; // 190
constexpr int kListRetries = 3;
constexpr int kStatusIntervalMs = 500;
constexpr uint32_t kStatusBytes = 102400;

// Logs can hold flight data the operator may not want other local users to read.
constexpr QFileDevice::Permissions kLogFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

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
        _clearModel();
        disconnect(_vehicle, &Vehicle::logEntry, this, nullptr);
        disconnect(_vehicle, &Vehicle::logData, this, nullptr);
        if (_transport != Transport::Messages) {
            _transport = Transport::Messages;
            emit transportChanged();
        }
    }
    _vehicle = vehicle;
    if (_vehicle) {
        connect(_vehicle, &Vehicle::logEntry, this, &OnboardLogController::_logEntry);
        connect(_vehicle, &Vehicle::logData, this, &OnboardLogController::_logData);
    }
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
    if (_transport != Transport::Messages) {
        _transport = Transport::Messages;
        emit transportChanged();
    }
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
    qCDebug(OnboardLogControllerLog) << "Request onboard log entries" << start << "to" << end;
    _setRequestingList(true);
    _timer->start(_timings.listTimeoutMs);
}

void OnboardLogController::_logEntry(uint32_t time_utc, uint32_t size, uint16_t id, uint16_t num_logs,
                                     uint16_t last_log_num)
{
    Q_UNUSED(last_log_num);
    if (!_requestingLogEntries) {
        return;
    }
    if (_logEntriesModel->count() == 0 && num_logs > 0) {
        _logIdOffset = (_vehicle && _vehicle->apmFirmware()) ? 1 : 0;
        QList<QObject *> entries;
        entries.reserve(num_logs);
        for (uint i = 0; i < num_logs; ++i) {
            auto *entry = new ZVROnboardLogEntry(i, QDateTime(), 0, false, _logEntriesModel);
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
    if (!(_vehicle && _vehicle->apmFirmware() && size == 0)) {
        const uint index = uint16_t(id - _logIdOffset);
        if (int(index) < _logEntriesModel->count()) {
            auto *entry = _logEntriesModel->value<ZVROnboardLogEntry>(int(index));
            entry->setSize(size);
            entry->setTime(QDateTime::fromSecsSinceEpoch(time_utc));
            entry->setReceived(true);
            entry->setStatus(tr("Available"));
        } else {
            qCWarning(OnboardLogControllerLog) << "Received onboard log entry for out-of-bound index:" << index;
        }
    }
    _retryCount = 0;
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
    QString dir = path;
    if (dir.isEmpty()) {
        dir = SettingsManager::instance()->appSettings()->logSavePath();
    }
    _downloadToDirectory(dir);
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
    _downloadData->entry->setStatus(tr("Downloaded"));
    _downloadData->file.close();
    _downloadData.reset();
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
    _downloadData->file.setFileName(uniqueFilePath(_downloadPath, _downloadData->fileName));

    bool ok = false;
    if (!_downloadData->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(OnboardLogControllerLog) << "Failed to create log file:" << _downloadData->fileName;
    } else if (!_downloadData->file.setPermissions(kLogFilePermissions) || !_downloadData->file.resize(entry->size())) {
        qCWarning(OnboardLogControllerLog) << "Failed to allocate space for log file:" << _downloadData->fileName;
    } else {
        ok = true;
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
        return;
    }
    if (wanted > 0 && _downloadData->file.write(reinterpret_cast<const char *>(data), wanted) <= 0) {
        qCWarning(OnboardLogControllerLog) << "Error while writing log file chunk";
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
    const std::shared_ptr<LinkInterface> link = _vehicle->vehicleLinkManager()->primaryLink();
    if (!link) {
        qCWarning(OnboardLogControllerLog) << "Link Unavailable" << what;
        return false;
    }
    mavlink_message_t message{};
    pack(uint8_t(MAVLinkProtocol::instance()->getSystemId()), link->mavlinkChannel(), &message);
    if (!_vehicle->sendMessageOnLinkThreadSafe(link.get(), message)) {
        qCWarning(OnboardLogControllerLog) << "Failed to send" << what;
        return false;
    }
    return true;
}

// ---- Ending, erasing, selection

void OnboardLogController::cancel()
{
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
    _logEntriesModel->clearAndDeleteContents();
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
