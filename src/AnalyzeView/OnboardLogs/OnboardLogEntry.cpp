#include "OnboardLogEntry.h"

#include "ZVRLoggingCategory.h"
#include "ZVRSizeText.h"

ZVR_LOGGING_CATEGORY(OnboardLogEntryLog, "AnalyzeView.ZVROnboardLogEntry")

ZVROnboardLogEntry::ZVROnboardLogEntry(uint logId, const QDateTime &dateTime, uint logSize, bool received,
                                       QObject *parent)
    : QObject(parent)
    , _logID(logId)
    , _logSize(logSize)
    , _logTimeUTC(dateTime)
    , _received(received)
    , _status(QStringLiteral("Pending"))
{
    qCDebug(OnboardLogEntryLog) << Q_FUNC_INFO << "id" << _logID;
}

ZVROnboardLogEntry::~ZVROnboardLogEntry()
{
    qCDebug(OnboardLogEntryLog) << Q_FUNC_INFO << "id" << _logID;
}

QString ZVROnboardLogEntry::sizeStr() const
{
    return ZVR::bigSizeToString(_logSize);
}

void ZVROnboardLogEntry::setId(uint id)
{
    if (id != _logID) {
        _logID = id;
        emit idChanged();
    }
}

void ZVROnboardLogEntry::setSize(uint size)
{
    if (size != _logSize) {
        _logSize = size;
        emit sizeChanged();
    }
}

void ZVROnboardLogEntry::setTime(const QDateTime &time)
{
    if (time != _logTimeUTC) {
        _logTimeUTC = time;
        emit timeChanged();
    }
}

void ZVROnboardLogEntry::setReceived(bool received)
{
    if (received != _received) {
        _received = received;
        emit receivedChanged();
    }
}

void ZVROnboardLogEntry::setSelected(bool selected)
{
    if (selected != _selected) {
        _selected = selected;
        emit selectedChanged();
    }
}

void ZVROnboardLogEntry::setStatus(const QString &status)
{
    if (status != _status) {
        _status = status;
        emit statusChanged();
    }
}

OnboardLogDownloadData::OnboardLogDownloadData(ZVROnboardLogEntry *entry_)
    : logId(entry_->id())
    , entry(entry_)
{
    qCDebug(OnboardLogEntryLog) << Q_FUNC_INFO << "id" << logId;
}

OnboardLogDownloadData::~OnboardLogDownloadData()
{
    // The QFile closes itself; a finished or partial file stays for the caller to keep or remove.
    qCDebug(OnboardLogEntryLog) << Q_FUNC_INFO << "id" << logId;
}

uint OnboardLogDownloadData::binsInChunk(uint logSize, uint chunk)
{
    const quint64 start = quint64(chunk) * kChunkBytes;
    if (logSize <= start) {
        return 0;
    }
    const quint64 bins = (quint64(logSize) - start + kBinBytes - 1) / kBinBytes;
    return uint(qMin<quint64>(bins, kChunkBins));
}

uint OnboardLogDownloadData::chunkCount(uint logSize)
{
    return uint((quint64(logSize) + kChunkBytes - 1) / kChunkBytes);
}

void OnboardLogDownloadData::advanceChunk()
{
    ++currentChunk;
    chunkTable = QBitArray(int(binsInChunk(entry->size(), currentChunk)), false);
}

bool OnboardLogDownloadData::chunkEquals(bool value) const
{
    return chunkTable == QBitArray(chunkTable.size(), value);
}

#include "moc_OnboardLogEntry.cpp"
