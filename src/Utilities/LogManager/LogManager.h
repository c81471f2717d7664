#pragma once

#include "LogEntry.h"
#include "LogModel.h"
#include "LogRepeatLimiter.h"

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTimer>

class ZVRFileWriter;

// Owner of all captured log output: the process's message handler, the
// in-memory model, the disk log "AppLog.log" with rotation, and exports.
class LogManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LogModel *model READ model CONSTANT)
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)

public:
    static constexpr const char *kLogFileName = "AppLog.log";
    static constexpr int kDiskFlushIntervalMs = 1000;
    static constexpr int kWriterFlushTimeoutMs = 5000;
    static constexpr qint64 kBytesPerMB = 1048576;
    static constexpr qint64 kMinFileSizeMB = 1;
    static constexpr qint64 kMaxFileSizeMB = 100;
    static constexpr int kMaxBackupFilesLimit = 20;
    // Bounds the disk queue while writing is paused (no folder, or an error flagged).
    static constexpr qsizetype kMaxDiskQueueEntries = 100000;

    // Null before installHandler and after destruction.
    static LogManager *instance();

    // Creates the instance and makes it the process's message handler;
    // consoleOutput also echoes every message to standard error.
    static void installHandler(bool consoleOutput);

    // The instance, made without a message handler when none was installed yet.
    static LogManager *ensureInstance();

    // Applies the level chosen through the environment (ZVR_LOG_LEVEL).
    static void applyEnvironmentLogLevel();

    // Warnings repeated from one place are logged once an interval, with their count
    // (LogRepeatLimiter).
    static void msgHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    static constexpr int kRepeatReportIntervalMs = 1000;
    // The interval of the repeat limit (10 s); tests shorten it.
    static void setRepeatIntervalMs(qint64 intervalMs);
    // Logs the counts of the repeat intervals that have ended (all: every one still open).
    static void reportRepeats(bool all);

    ~LogManager() override;

    // Connects the settings and starts disk logging.
    void init();

    // Binds the disk log's configuration to the settings. The settings sit above this
    // component and install the connector; init() runs it.
    using SettingsConnector = void (*)(LogManager &manager);
    static void setSettingsConnector(SettingsConnector connector);

    LogModel *model() const { return _model; }
    bool hasError() const { return _hasError; }
    QString lastError() const { return _lastError; }

    Q_INVOKABLE void writeMessages(const QString &destFile);
    Q_INVOKABLE void clearError();
    Q_INVOKABLE void flush();

    void _dispatchToSinks(const LogEntry &entry);
    void _exportEntries(const QList<LogEntry> &entries, const QString &destFile);

    // The disk log's configuration; init() fills it from the settings.
    QString logDirectory() const { return _logDirectory; }
    void _setLogDirectory(const QString &folder);
    bool diskLoggingEnabled() const { return _diskLoggingEnabled; }
    void setDiskLoggingEnabled(bool enabled);
    qint64 maxFileSize() const { return _maxFileSize; }
    void setMaxFileSize(qint64 bytes);
    int maxBackupFiles() const { return _maxBackupFiles; }
    void setMaxBackupFiles(int count);

signals:
    void hasErrorChanged();
    void lastErrorChanged();
    void writeStarted();
    void writeFinished(bool success);

private slots:
    void _handleEntry(const LogEntry &entry);
    void _flushToDisk();

private:
    explicit LogManager(QObject *parent = nullptr);

    static void _handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);
    static void _logRepeatSummaries(const QList<LogRepeatLimiter::Summary> &summaries);
    void _deliver(LogEntry entry);
    void _diskError(const QString &message);
    void _fileSizeChanged(qint64 size);
    void _rotateLogs();

    LogModel *_model = nullptr;
    ZVRFileWriter *_fileWriter = nullptr;
    QTimer _diskFlushTimer;
    QTimer _repeatReportTimer;
    QList<LogEntry> _diskQueue;
    QSet<QString> _categoryPool;

    QString _logDirectory;
    bool _diskLoggingEnabled = false;
    qint64 _maxFileSize = 10 * kBytesPerMB;
    int _maxBackupFiles = 5;

    bool _hasError = false;
    QString _lastError;

    // Every export still running: an earlier one must not outlive the manager either.
    QList<QFuture<void>> _exports;
};
