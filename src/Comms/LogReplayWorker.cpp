#include "LogReplayWorker.h"

#include "LinkManager.h"
#include "LogReplayConfiguration.h"
#include "MAVLinkProtocol.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>

#include <cmath>
#include <limits>

#include <mavlink.h>

namespace {

// Length of the frame whose first bytes are given, from its header alone; -1 when
// they do not start a frame or the header is not all there.
int frameLength(const QByteArray &bytes)
{
    if (bytes.size() < 3) {
        return -1;
    }
    const auto magic = static_cast<uint8_t>(bytes.at(0));
    const auto payloadLength = static_cast<uint8_t>(bytes.at(1));
    if (magic == MAVLINK_STX) {
        const auto incompatFlags = static_cast<uint8_t>(bytes.at(2));
        const int signatureLength = (incompatFlags & MAVLINK_IFLAG_SIGNED) ? MAVLINK_SIGNATURE_BLOCK_LEN : 0;
        return MAVLINK_NUM_NON_PAYLOAD_BYTES + payloadLength + signatureLength;
    }
    if (magic == MAVLINK_STX_MAVLINK1) {
        return MAVLINK_CORE_HEADER_MAVLINK1_LEN + 1 + payloadLength + MAVLINK_NUM_CHECKSUM_BYTES;
    }
    return -1;
}

// Whether bytes start with one whole frame the parser accepts (known message,
// right length and checksum). Uses a parser state of its own, so no channel of
// the links is touched and two replays never share one.
bool isValidFrame(const QByteArray &bytes, int length)
{
    if (length <= 0 || bytes.size() < length) {
        return false;
    }
    mavlink_message_t rxBuffer{};
    mavlink_status_t status{};
    mavlink_message_t message;
    status.parse_state = MAVLINK_PARSE_STATE_IDLE;
    size_t used = 0;
    const uint8_t result = mavlink_parse_buffer_state(&rxBuffer, &status,
                                                      reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                      static_cast<size_t>(length), &used, &message, nullptr);
    return result == MAVLINK_FRAMING_OK && used == static_cast<size_t>(length);
}

// A record's time from its first 8 bytes.
quint64 timeFrom(const char *bytes)
{
    const quint64 bigEndian = qFromBigEndian<quint64>(bytes);
    // Some writers stored the time little-endian; their big-endian reading lies years ahead. A
    // day's margin keeps the times of a log whose clock ran ahead of this computer's.
    constexpr quint64 kDayUSecs = 24ULL * 3600 * 1000 * 1000;
    const auto latestUSecs = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()) * 1000 + kDayUSecs;
    return (bigEndian > latestUSecs) ? qFromLittleEndian<quint64>(bytes) : bigEndian;
}

// The log's time range from its record times in file order. A time counts when it lies near
// the time before it or near the last time that counted: a damaged time is passed over,
// while a real pause in the recording counts once the record after it agrees.
class SaneTimeRange
{
public:
    explicit SaneTimeRange(quint64 nearUSecs) : _nearUSecs(nearUSecs) {}

    void add(quint64 timeUSecs)
    {
        bool taken = false;
        if (_havePrevious && isNear(timeUSecs, _previous)) {
            if (!_previousTaken) {
                take(_previous);
            }
            take(timeUSecs);
            taken = true;
        } else if (_haveRange && isNear(timeUSecs, _last)) {
            take(timeUSecs);
            taken = true;
        }
        _previous = timeUSecs;
        _havePrevious = true;
        _previousTaken = taken;
    }

    bool isValid() const { return _haveRange; }
    quint64 first() const { return _first; }
    quint64 last() const { return _last; }

private:
    bool isNear(quint64 a, quint64 b) const { return (a > b ? a - b : b - a) <= _nearUSecs; }
    void take(quint64 timeUSecs)
    {
        if (!_haveRange) {
            _first = timeUSecs;
            _haveRange = true;
        }
        _last = timeUSecs;
    }

    quint64 _nearUSecs;
    quint64 _first = 0;
    quint64 _last = 0;
    quint64 _previous = 0;
    bool _haveRange = false;
    bool _havePrevious = false;
    bool _previousTaken = false;
};

} // namespace

LogReplayWorker::LogReplayWorker(QObject *parent)
    : QObject(parent)
    , _logFile(this)
{
    _clock.start();
}

LogReplayWorker::~LogReplayWorker()
{
    _closeLog();
    qCDebug(LogReplayLinkLog) << this;
}

void LogReplayWorker::setup()
{
    if (!_pacingTimer) {
        _pacingTimer = new QTimer(this);
        _pacingTimer->setSingleShot(true);
        (void)connect(_pacingTimer, &QTimer::timeout, this, &LogReplayWorker::_readNextLogEntry);
    }
}

void LogReplayWorker::connectToLog(const QString &filename)
{
    if (_connected) {
        qCWarning(LogReplayLinkLog) << "Already connected";
        return;
    }
    setup();

    if (!_loadLogFile(filename)) {
        // Tells the link its connection is over, so its channel is released.
        disconnectFromLog();
        return;
    }

    _connected = true;
    emit connected();
    play();
}

void LogReplayWorker::disconnectFromLog()
{
    if (_connected) {
        qCDebug(LogReplayLinkLog) << "Disconnecting from log";
        _closeLog();
    } else {
        qCDebug(LogReplayLinkLog) << "Already disconnected";
    }
    // Also when nothing was loaded: a link that asked to connect or disconnect always
    // hears its end (the link drops repeats).
    emit disconnected();
}

void LogReplayWorker::_closeLog()
{
    if (_pacingTimer) {
        _pacingTimer->stop();
    }
    if (_logFile.isOpen()) {
        _logFile.close();
    }
    _connected = false;
    _hasNextRecord = false;
    _setConnectionsSuspended(false);
}

bool LogReplayWorker::_loadLogFile(const QString &filename)
{
    if (_logFile.isOpen()) {
        _logFile.close();
        emit errorOccurred(tr("Attempt to load new log while log being played"));
        return false;
    }

    _logFile.setFileName(filename);
    if (!_logFile.open(QIODevice::ReadOnly)) {
        emit errorOccurred(tr("Unable to open log file: '%1', error: %2").arg(filename, _logFile.errorString()));
        return false;
    }

    _logSize = _logFile.size();

    // One walk over the file finds the first and the last good record time.
    (void)_logFile.seek(0);
    bool haveRecord = false;
    SaneTimeRange range(kTimeOutlierUSecs);
    Record record;
    ReadResult result;
    while ((result = _readRecord(record)) == ReadResult::Ok) {
        haveRecord = true;
        range.add(record.timeUSecs);
    }
    if (result == ReadResult::Trailing) {
        if (haveRecord) {
            qCWarning(LogReplayLinkLog)
                << "Ignoring trailing bytes at end of log file which do not form a complete MAVLink message";
        } else {
            qCWarning(LogReplayLinkLog) << "No complete MAVLink message found in log file";
        }
    }

    const quint64 firstTime = range.first();
    const quint64 lastTime = range.last();
    if (!range.isValid() || lastTime <= firstTime) {
        _logFile.close();
        emit errorOccurred(tr("The log file '%1' is corrupt or empty.").arg(filename));
        return false;
    }

    _startTimeUSecs = firstTime;
    _durationUSecs = lastTime - firstTime;
    _resetPlaybackToBeginning();
    emit logFileStats(static_cast<uint32_t>(qMin<quint64>(_durationUSecs / 1000000, std::numeric_limits<uint32_t>::max())));
    return true;
}

quint64 LogReplayWorker::_readTimeAt(qint64 pos)
{
    if (!_logFile.seek(pos)) {
        return 0;
    }
    const QByteArray bytes = _logFile.read(sizeof(quint64));
    if (bytes.size() < static_cast<int>(sizeof(quint64))) {
        return 0;
    }
    return timeFrom(bytes.constData());
}

bool LogReplayWorker::_frameAt(qint64 pos, QByteArray &frame)
{
    if (!_logFile.seek(pos)) {
        return false;
    }
    const QByteArray bytes = _logFile.read(MAVLINK_MAX_PACKET_LEN);
    const int length = frameLength(bytes);
    if (!isValidFrame(bytes, length)) {
        return false;
    }
    frame = bytes.left(length);
    return true;
}

// Reads the record at the current position. Its time is taken straight from the
// file, never through the frame parser; when no good frame follows it (damaged bytes,
// a message this program does not know), the next good frame is searched for and its
// time taken from the 8 bytes in front of it.
LogReplayWorker::ReadResult LogReplayWorker::_readRecord(Record &record)
{
    const qint64 pos = _logFile.pos();
    const qint64 size = _logSize;
    if (pos >= size) {
        return ReadResult::End;
    }

    // The time and the longest frame behind it are peeked and only the record is consumed:
    // reading that far and seeking back to the record's end would drop the file's read
    // buffer, and refill it, on every record.
    constexpr auto kTimeLength = static_cast<qint64>(sizeof(quint64));
    const qint64 framePos = pos + kTimeLength;
    const QByteArray bytes = _logFile.peek(kTimeLength + MAVLINK_MAX_PACKET_LEN);
    const QByteArray frameBytes = bytes.mid(kTimeLength);
    const int length = frameLength(frameBytes);
    if (isValidFrame(frameBytes, length)) {
        record.timeUSecs = timeFrom(bytes.constData());
        record.framePos = framePos;
        record.frame = frameBytes.left(length);
        (void)_logFile.skip(kTimeLength + length);
        return ReadResult::Ok;
    }

    if (_findRecordFrom(framePos + 1, record)) {
        return ReadResult::Ok;
    }
    (void)_logFile.seek(size);
    return ReadResult::Trailing;
}

// The first good frame starting at pos or later that has room for its time in
// front; the file is left just behind the frame.
bool LogReplayWorker::_findRecordFrom(qint64 pos, Record &record)
{
    // A good frame usually starts within a few hundred bytes: a seek probes many times,
    // and reading far ahead on each probe read most of a large log for nothing.
    constexpr qint64 kChunkSize = 4096;
    const qint64 size = _logSize;
    qint64 chunkPos = qMax<qint64>(pos, sizeof(quint64));

    while (chunkPos < size) {
        if (!_logFile.seek(chunkPos)) {
            return false;
        }
        // No more than is left: a seek probes many times near the end, and each read
        // allocates all it asks for.
        const QByteArray chunk = _logFile.read(qMin(kChunkSize, size - chunkPos));
        if (chunk.isEmpty()) {
            return false;
        }
        for (int i = 0; i < chunk.size(); ++i) {
            const auto byte = static_cast<uint8_t>(chunk.at(i));
            if (byte != MAVLINK_STX && byte != MAVLINK_STX_MAVLINK1) {
                continue;
            }
            const qint64 framePos = chunkPos + i;
            // Checked in the chunk where it holds the whole frame (no read per candidate);
            // one that runs past the chunk's end is read from the file unless the file ends there.
            QByteArray frame;
            const QByteArray candidate = chunk.mid(i, MAVLINK_MAX_PACKET_LEN);
            const int length = frameLength(candidate);
            bool found = false;
            if (length > 0 && length <= candidate.size()) {
                found = isValidFrame(candidate, length);
                if (found) {
                    frame = candidate.left(length);
                }
            } else if (chunkPos + chunk.size() < size) {
                found = _frameAt(framePos, frame);
            }
            if (found) {
                constexpr auto kTimeLength = static_cast<int>(sizeof(quint64));
                record.timeUSecs = (i >= kTimeLength) ? timeFrom(chunk.constData() + i - kTimeLength)
                                                      : _readTimeAt(framePos - kTimeLength);
                record.framePos = framePos;
                record.frame = frame;
                (void)_logFile.seek(framePos + frame.size());
                return true;
            }
        }
        chunkPos += chunk.size();
    }
    return false;
}

void LogReplayWorker::_resetPlaybackToBeginning()
{
    _playbackStartMSecs = 0;
    _playbackStartLogUSecs = 0;
    _currentTimeUSecs = _startTimeUSecs;
    _hasNextRecord = false;
    if (!_logFile.isOpen()) {
        return;
    }
    if (!_logFile.seek(0)) {
        qCWarning(LogReplayLinkLog) << "failed to reset log file:" << _logFile.error() << _logFile.errorString();
        return;
    }
    Record record;
    if (_readRecord(record) == ReadResult::Ok) {
        _nextRecord = record;
        _hasNextRecord = true;
        _currentTimeUSecs = _timeInRange(record.timeUSecs, _startTimeUSecs);
    }
}

void LogReplayWorker::_setConnectionsSuspended(bool suspended)
{
    if (_suspended == suspended) {
        return;
    }
    _suspended = suspended;

    // The link manager and the receiver are main-thread objects: the change is made there.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        return;
    }
    const QString reason = tr("Connect not allowed during Flight Data replay.");
    (void)QMetaObject::invokeMethod(
        app,
        [suspended, reason]() {
            if (suspended) {
                LinkManager::instance()->suspendConnections(reason);
            } else {
                LinkManager::instance()->allowConnections();
            }
            MAVLinkProtocol::instance()->setLogReplaySuspended(suspended);
        },
        Qt::QueuedConnection);
}

void LogReplayWorker::play()
{
    if (!_connected) {
        qCWarning(LogReplayLinkLog) << "play: no log loaded";
        return;
    }
    _setConnectionsSuspended(true);
    if (!_hasNextRecord) {
        _resetPlaybackToBeginning();
    }
    _playbackStartMSecs = _clock.elapsed();
    _playbackStartLogUSecs = _currentTimeUSecs;
    _pacingTimer->start(1);
    emit playbackStarted();
}

void LogReplayWorker::pause()
{
    _setConnectionsSuspended(false);
    if (_pacingTimer) {
        _pacingTimer->stop();
    }
    emit playbackPaused();
}

void LogReplayWorker::setPlaybackSpeed(double playbackSpeed)
{
    if (!std::isfinite(playbackSpeed) || playbackSpeed <= 0.0) {
        qCWarning(LogReplayLinkLog) << "Ignoring invalid playback speed" << playbackSpeed;
        return;
    }
    _playbackSpeed = playbackSpeed;
    _playbackStartMSecs = _clock.elapsed();
    _playbackStartLogUSecs = _currentTimeUSecs;
    // Only a running replay picks the new pace up at once; a paused one stays paused.
    if (_pacingTimer && _pacingTimer->isActive()) {
        _pacingTimer->start(1);
    }
}

qint64 LogReplayWorker::_dueMSecs(quint64 logTimeUSecs) const
{
    if (logTimeUSecs <= _playbackStartLogUSecs) {
        return _playbackStartMSecs;
    }
    const quint64 elapsedLogMSecs = (logTimeUSecs - _playbackStartLogUSecs) / 1000;
    return _playbackStartMSecs + static_cast<qint64>(static_cast<double>(elapsedLogMSecs) / _playbackSpeed);
}

double LogReplayWorker::_percentOf(quint64 logTimeUSecs) const
{
    if (_durationUSecs == 0 || logTimeUSecs <= _startTimeUSecs) {
        return 0.0;
    }
    return qMin(100.0, static_cast<double>(logTimeUSecs - _startTimeUSecs) / static_cast<double>(_durationUSecs) * 100.0);
}

uint32_t LogReplayWorker::_secondsOf(quint64 logTimeUSecs) const
{
    if (logTimeUSecs <= _startTimeUSecs) {
        return 0;
    }
    return static_cast<uint32_t>(
        qMin<quint64>((logTimeUSecs - _startTimeUSecs) / 1000000, std::numeric_limits<uint32_t>::max()));
}

quint64 LogReplayWorker::_timeInRange(quint64 logTimeUSecs, quint64 fallbackUSecs) const
{
    const bool inRange = logTimeUSecs >= _startTimeUSecs && logTimeUSecs - _startTimeUSecs <= _durationUSecs;
    return inRange ? logTimeUSecs : fallbackUSecs;
}

void LogReplayWorker::_readNextLogEntry()
{
    if (!_connected || !_hasNextRecord) {
        return;
    }

    qint64 delayMs = 0;
    int framesSent = 0;
    while (delayMs <= kSendAheadMs) {
        emit dataReceived(_nextRecord.frame);
        emit playbackPercentCompleteChanged(_percentOf(_currentTimeUSecs));
        ++framesSent;

        Record record;
        if (_readRecord(record) != ReadResult::Ok) {
            _hasNextRecord = false;
            _setConnectionsSuspended(false);
            _pacingTimer->stop();
            emit playbackPaused();
            emit playbackAtEnd();
            return;
        }

        const quint64 previousTimeUSecs = _currentTimeUSecs;
        _nextRecord = record;
        _currentTimeUSecs = _timeInRange(record.timeUSecs, previousTimeUSecs);
        const bool backwards = _currentTimeUSecs < previousTimeUSecs;
        if (backwards || (_currentTimeUSecs - previousTimeUSecs) > kMaxRecordGapUSecs) {
            // Rebase so the next frame follows the previous one after at most the longest gap.
            const quint64 gapUSecs = backwards ? 0 : kMaxRecordGapUSecs;
            _playbackStartMSecs =
                _dueMSecs(previousTimeUSecs) + static_cast<qint64>(static_cast<double>(gapUSecs / 1000) / _playbackSpeed);
            _playbackStartLogUSecs = _currentTimeUSecs;
        }

        delayMs = _dueMSecs(_currentTimeUSecs) - _clock.elapsed();
        if (framesSent >= kMaxFramesPerPass) {
            break;
        }
    }

    emit currentLogTimeSecs(_secondsOf(_currentTimeUSecs));
    _pacingTimer->start(static_cast<int>(qBound(qint64(0), delayMs, qint64(std::numeric_limits<int>::max()))));
}

void LogReplayWorker::movePlayhead(double percentComplete)
{
    if (!_connected) {
        qCWarning(LogReplayLinkLog) << "movePlayhead: no log loaded";
        return;
    }
    if (_pacingTimer->isActive()) {
        pause();
        if (_pacingTimer->isActive()) {
            return;
        }
    }

    if (!std::isfinite(percentComplete)) {
        percentComplete = 0.0;
    }
    const double fraction = qBound(0.0, percentComplete, 100.0) / 100.0;
    const quint64 targetUSecs = _startTimeUSecs + static_cast<quint64>(fraction * static_cast<double>(_durationUSecs));

    if (!_logFile.seek(static_cast<qint64>(fraction * static_cast<double>(_logSize)))) {
        emit errorOccurred(tr("Unable to seek to new position"));
        return;
    }

    // Search the byte positions for the first record whose time reaches the target:
    // each probe resynchronises on the next good frame, so wherever it lands the
    // result is a frame start with its own record time.
    Record found;
    bool haveFound = false;
    qint64 low = 0;
    qint64 high = _logSize;
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        Record record;
        if (!_findRecordFrom(middle, record)) {
            high = middle;
            continue;
        }
        if (record.timeUSecs >= targetUSecs) {
            found = record;
            haveFound = true;
            high = middle;
        } else {
            low = record.framePos + 1;
        }
    }

    if (!haveFound) {
        // Times out of order: the log's last part lies behind every probe. Start over.
        _resetPlaybackToBeginning();
    } else {
        _nextRecord = found;
        _hasNextRecord = true;
        _currentTimeUSecs = _timeInRange(found.timeUSecs, targetUSecs);
        if (!_logFile.seek(found.framePos + found.frame.size())) {
            emit errorOccurred(tr("Unable to seek to new position"));
            return;
        }
    }

    emit currentLogTimeSecs(_secondsOf(_currentTimeUSecs));
    emit playbackPercentCompleteChanged(_percentOf(_currentTimeUSecs));
}

#include "moc_LogReplayWorker.cpp"
