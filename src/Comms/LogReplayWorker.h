#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <atomic>
#include <cstdint>

class QTimer;

// Reads a telemetry log (records of an 8-byte big-endian time in microseconds and
// one MAVLink frame) on the replay link's thread and sends its frames at the pace
// they were recorded, scaled by the playback speed.
class LogReplayWorker : public QObject
{
    Q_OBJECT

public:
    // Frames due within this many milliseconds leave in the same pass.
    static constexpr int kSendAheadMs = 2;
    // Bounds one pass so pause and seek requests are served even at high speed.
    static constexpr int kMaxFramesPerPass = 500;
    // A longer pause between two records (or a time going backwards) is replayed as
    // this gap: damaged or mixed-up times must not stall the replay for days.
    static constexpr quint64 kMaxRecordGapUSecs = 10ULL * 1000 * 1000;
    // A record time this far from the one before it and from the last good time is taken
    // for damaged (a flipped byte), unless the next record agrees with it.
    static constexpr quint64 kTimeOutlierUSecs = 5ULL * 60 * 1000 * 1000;

    explicit LogReplayWorker(QObject *parent = nullptr);
    ~LogReplayWorker() override;

    // Safe from any thread.
    bool isConnected() const { return _connected.load(); }

public slots:
    void setup();
    // The link hands over the file name, so the worker never reads the main
    // thread's configuration.
    void connectToLog(const QString &filename);
    void disconnectFromLog();
    void play();
    void pause();
    void setPlaybackSpeed(double playbackSpeed);
    void movePlayhead(double percentComplete);

signals:
    void connected();
    void disconnected();
    void errorOccurred(const QString &errorString);
    void dataReceived(const QByteArray &data);
    void logFileStats(uint32_t logDurationSecs);
    void playbackStarted();
    void playbackPaused();
    void playbackAtEnd();
    void playbackPercentCompleteChanged(double percentComplete);
    void currentLogTimeSecs(uint32_t secs);

private slots:
    void _readNextLogEntry();

private:
    struct Record
    {
        quint64 timeUSecs = 0;
        qint64 framePos = -1;
        QByteArray frame;
    };
    enum class ReadResult { Ok, End, Trailing };

    bool _loadLogFile(const QString &filename);
    ReadResult _readRecord(Record &record);
    bool _findRecordFrom(qint64 pos, Record &record);
    bool _frameAt(qint64 pos, QByteArray &frame);
    quint64 _readTimeAt(qint64 pos);
    void _resetPlaybackToBeginning();
    void _closeLog();
    void _setConnectionsSuspended(bool suspended);
    qint64 _dueMSecs(quint64 logTimeUSecs) const;
    double _percentOf(quint64 logTimeUSecs) const;
    uint32_t _secondsOf(quint64 logTimeUSecs) const;
    // The time when it lies in the log's range, otherwise the fallback: a damaged record
    // time moves neither the pacing nor the progress.
    quint64 _timeInRange(quint64 logTimeUSecs, quint64 fallbackUSecs) const;

    QTimer *_pacingTimer = nullptr;
    std::atomic<bool> _connected{false};
    quint64 _currentTimeUSecs = 0;
    quint64 _startTimeUSecs = 0;
    quint64 _durationUSecs = 0;
    double _playbackSpeed = 1.0;
    // Pacing runs on a monotonic clock: a wall-clock jump must not stall or rush the replay.
    QElapsedTimer _clock;
    qint64 _playbackStartMSecs = 0;
    quint64 _playbackStartLogUSecs = 0;
    QFile _logFile;
    // Taken once at load: the file's size is asked for at every record and every seek probe,
    // and each asking was a stat of the file.
    qint64 _logSize = 0;
    // The record that goes out next; none at the end of the file.
    Record _nextRecord;
    bool _hasNextRecord = false;
    // Whether this replay holds the link manager's and the receiver's suspension.
    bool _suspended = false;
};
