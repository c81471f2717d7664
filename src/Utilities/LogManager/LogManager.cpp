#include "LogManager.h"
#include "LogFormatter.h"
#include "LogModel.h"
#include "LogRepeatLimiter.h"
#include "ZVRFileHelper.h"
#include "ZVRFileWriter.h"

#include "ZVRLoggingCategory.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QSaveFile>
#include <QtCore/QThread>

#include <atomic>
#include <cstdio>
#include <cstring>

ZVR_LOGGING_CATEGORY(LogManagerLog, "Utilities.LogManager")

namespace {
constexpr const char *kMessagePattern =
    "%{time process}%{if-warning} Warning:%{endif}%{if-critical} Critical:%{endif} %{message} - %{category} - (%{function}:%{line})";

std::atomic<LogManager *> s_instance{nullptr};
std::atomic<bool> s_consoleOutput{false};
std::atomic<QtMessageHandler> s_previousHandler{nullptr};

// Handlers between reading the instance and posting to it; the destructor
// waits for them so no entry is ever posted to a dying manager.
std::atomic<int> s_handlersInFlight{0};

std::atomic<LogManager::SettingsConnector> s_settingsConnector{nullptr};

QElapsedTimer &startClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

// Starts the clock during static initialisation, before main.
[[maybe_unused]] const bool s_startClockStarted = (startClock(), true);

// Guards the repeat limiter: messages come from every thread.
QBasicMutex s_repeatMutex;

// Never destroyed: threads of libraries (video, GL, the render thread) log until the process
// is gone, also after main returned and the static objects were destroyed.
LogRepeatLimiter &repeatLimiter()
{
    static LogRepeatLimiter *const limiter = new LogRepeatLimiter;
    return *limiter;
}

LogEntry::Level levelFromType(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return LogEntry::Debug;
    case QtInfoMsg:
        return LogEntry::Info;
    case QtWarningMsg:
        return LogEntry::Warning;
    case QtCriticalMsg:
        return LogEntry::Critical;
    case QtFatalMsg:
        return LogEntry::Fatal;
    }
    return LogEntry::Debug;
}
} // namespace

LogManager::LogManager(QObject *parent)
    : QObject(parent)
    , _model(new LogModel(this))
    , _fileWriter(new ZVRFileWriter(this))
{
    (void) connect(_fileWriter, &ZVRFileWriter::errorOccurred, this, &LogManager::_diskError);
    (void) connect(_fileWriter, &ZVRFileWriter::fileSizeChanged, this, &LogManager::_fileSizeChanged);

    _diskFlushTimer.setInterval(kDiskFlushIntervalMs);
    (void) connect(&_diskFlushTimer, &QTimer::timeout, this, &LogManager::_flushToDisk);
    _diskFlushTimer.start();
    // A flood that stops is still counted soon after its interval ends.
    _repeatReportTimer.setInterval(kRepeatReportIntervalMs);
    (void) connect(&_repeatReportTimer, &QTimer::timeout, this, [] { reportRepeats(false); });
    _repeatReportTimer.start();

    s_instance.store(this);
}

LogManager::~LogManager()
{
    // What was held back is counted before the log closes.
    reportRepeats(true);
    _repeatReportTimer.stop();
    LogManager *self = this;
    (void) s_instance.compare_exchange_strong(self, nullptr);
    while (s_handlersInFlight.load() > 0) {
        QThread::yieldCurrentThread();
    }

    // Entries still on their way to the main thread.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);

    _diskFlushTimer.stop();
    _flushToDisk();
    _fileWriter->_stop();
    for (QFuture<void> &running : _exports) {
        running.waitForFinished();
    }
}

LogManager *LogManager::instance()
{
    return s_instance.load();
}

LogManager *LogManager::ensureInstance()
{
    if (!s_instance.load()) {
        new LogManager();
    }
    return s_instance.load();
}

void LogManager::installHandler(bool consoleOutput)
{
    (void) ensureInstance();
    s_consoleOutput.store(consoleOutput);
    qSetMessagePattern(QString::fromLatin1(kMessagePattern));
    const QtMessageHandler previous = qInstallMessageHandler(&LogManager::msgHandler);
    // A second installation must not chain the handler to itself.
    if (previous != &LogManager::msgHandler) {
        s_previousHandler.store(previous);
    }
}

void LogManager::msgHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QList<LogRepeatLimiter::Summary> due;
    bool admitted = true;
    {
        QMutexLocker locker(&s_repeatMutex);
        admitted = repeatLimiter().admit(type, context, message, startClock().elapsed(), &due);
    }
    _logRepeatSummaries(due);
    if (admitted) {
        _handleMessage(type, context, message);
    }
}

void LogManager::setRepeatIntervalMs(qint64 intervalMs)
{
    QMutexLocker locker(&s_repeatMutex);
    repeatLimiter() = LogRepeatLimiter(intervalMs);
}

void LogManager::reportRepeats(bool all)
{
    QList<LogRepeatLimiter::Summary> due;
    {
        QMutexLocker locker(&s_repeatMutex);
        due = all ? repeatLimiter().takeAll() : repeatLimiter().takeDue(startClock().elapsed());
    }
    _logRepeatSummaries(due);
}

void LogManager::_logRepeatSummaries(const QList<LogRepeatLimiter::Summary> &summaries)
{
    for (const LogRepeatLimiter::Summary &summary : summaries) {
        const QMessageLogContext context(summary.file.isNull() ? nullptr : summary.file.constData(), summary.line,
                                         summary.function.isNull() ? nullptr : summary.function.constData(),
                                         summary.category.isNull() ? nullptr : summary.category.constData());
        _handleMessage(summary.type, context, summary.text());
    }
}

void LogManager::_handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (const QtMessageHandler previous = s_previousHandler.load()) {
        previous(type, context, message);
    }

    if (s_consoleOutput.load()) {
        const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
        (void) std::fprintf(stderr, "%s\n", line.constData());
        (void) std::fflush(stderr);
    }

    s_handlersInFlight.fetch_add(1);
    LogManager *manager = s_instance.load();
    if (!manager) {
        s_handlersInFlight.fetch_sub(1);
        return;
    }

    // Qt Quick's own chatter is echoed but never captured.
    if (context.category && std::strncmp(context.category, "qt.quick", 8) == 0) {
        s_handlersInFlight.fetch_sub(1);
        return;
    }

    LogEntry entry;
    entry.timestamp = QDateTime::currentDateTime();
    entry.elapsedMs = startClock().elapsed();
    entry.level = levelFromType(type);
    if (context.category) {
        entry.category = QString::fromLatin1(context.category);
    }
    entry.message = message;
    if (context.file) {
        const QString file = QString::fromLatin1(context.file);
        entry.file = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    }
    if (context.function) {
        entry.function = QString::fromLatin1(context.function);
    }
    entry.line = context.line;
    entry.threadId = static_cast<quint64>(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    entry.buildFormatted();

    // Always queued, also on the main thread: the model is never entered re-entrantly.
    QMetaObject::invokeMethod(manager, [manager, entry = std::move(entry)]() mutable { manager->_deliver(std::move(entry)); },
                              Qt::QueuedConnection);
    s_handlersInFlight.fetch_sub(1);
}

void LogManager::applyEnvironmentLogLevel()
{
    const QByteArray raw = qgetenv("ZVR_LOG_LEVEL");
    if (raw.isEmpty()) {
        return;
    }
    const QString level = QString::fromUtf8(raw).toLower().trimmed();

    QString rules;
    if (level == QLatin1String("trace") || level == QLatin1String("debug")) {
        rules = QStringLiteral("*.debug=true\n");
    } else if (level == QLatin1String("info")) {
        rules = QStringLiteral("*.debug=false\n*.info=true\n");
    } else if (level == QLatin1String("warn") || level == QLatin1String("warning")) {
        rules = QStringLiteral("*.debug=false\n*.info=false\n*.warning=true\n");
    } else if (level == QLatin1String("error") || level == QLatin1String("critical")) {
        rules = QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=true\n");
    } else if (level == QLatin1String("off") || level == QLatin1String("none")) {
        rules = QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false\n");
    } else {
        qWarning("ZVR_LOG_LEVEL: unknown level '%s' (use debug/info/warning/critical/off)", raw.constData());
        return;
    }
    QLoggingCategory::setFilterRules(rules);
}

void LogManager::_deliver(LogEntry entry)
{
    auto pooled = _categoryPool.constFind(entry.category);
    if (pooled == _categoryPool.constEnd()) {
        pooled = _categoryPool.insert(entry.category);
    }
    entry.category = *pooled;
    _dispatchToSinks(entry);
}

void LogManager::_handleEntry(const LogEntry &entry)
{
    _dispatchToSinks(entry);
}

void LogManager::_dispatchToSinks(const LogEntry &entry)
{
    _model->addEntry(entry);
    if (_diskLoggingEnabled) {
        _diskQueue.append(entry);
        if (_diskQueue.size() > kMaxDiskQueueEntries) {
            _diskQueue.removeFirst();
        }
    }
}

void LogManager::_setLogDirectory(const QString &folder)
{
    if (folder == _logDirectory) {
        return;
    }
    _logDirectory = folder;
    _fileWriter->setFilePath(folder.isEmpty() ? QString() : QDir(folder).absoluteFilePath(QString::fromLatin1(kLogFileName)));
}

void LogManager::setDiskLoggingEnabled(bool enabled)
{
    if (enabled == _diskLoggingEnabled) {
        return;
    }
    if (!enabled) {
        _flushToDisk();
        _fileWriter->_stop();
        _diskLoggingEnabled = false;
    } else {
        _diskLoggingEnabled = true;
    }
}

void LogManager::setMaxFileSize(qint64 bytes)
{
    _maxFileSize = bytes;
}

void LogManager::setMaxBackupFiles(int count)
{
    _maxBackupFiles = count;
}

void LogManager::_flushToDisk()
{
    if (_diskQueue.isEmpty() || _hasError || !_diskLoggingEnabled || _logDirectory.isEmpty()) {
        return;
    }
    QList<LogEntry> entries;
    entries.swap(_diskQueue);
    _fileWriter->write(LogFormatter::formatAsText(entries));
}

void LogManager::flush()
{
    _flushToDisk();
    (void) _fileWriter->flush(kWriterFlushTimeoutMs);
}

void LogManager::clearError()
{
    if (!_hasError) {
        return;
    }
    _hasError = false;
    _lastError.clear();
    emit hasErrorChanged();
    emit lastErrorChanged();
}

void LogManager::_diskError(const QString &message)
{
    _hasError = true;
    _lastError = message;
    emit hasErrorChanged();
    emit lastErrorChanged();
}

void LogManager::_fileSizeChanged(qint64 size)
{
    if (size < _maxFileSize) {
        return;
    }
    // Signals queued before a rotation report the old file: trust only the file itself.
    const QString path = _fileWriter->filePath();
    if (path.isEmpty() || QFileInfo(path).size() < _maxFileSize) {
        return;
    }
    _rotateLogs();
}

void LogManager::_rotateLogs()
{
    (void) _fileWriter->flush(kWriterFlushTimeoutMs);
    _fileWriter->_stop();

    const QString path = _fileWriter->filePath();
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString baseName = info.baseName();
    const QString suffix = info.completeSuffix();

    // Failed renames and deletes are not reported; the rotation goes on.
    for (int i = _maxBackupFiles; i >= 2; --i) {
        const QString newer = QStringLiteral("%1/%2.%3.%4").arg(folder, baseName).arg(i - 1).arg(suffix);
        const QString older = QStringLiteral("%1/%2.%3.%4").arg(folder, baseName).arg(i).arg(suffix);
        if (QFile::exists(older)) {
            (void) QFile::remove(older);
        }
        if (QFile::exists(newer)) {
            (void) QFile::rename(newer, older);
        }
    }

    const QString first = QStringLiteral("%1/%2.1.%3").arg(folder, baseName, suffix);
    if (QFile::exists(first)) {
        (void) QFile::remove(first);
    }
    (void) QFile::rename(path, first);

    // The next write starts a new worker, which creates a new empty log file.
    _fileWriter->setFilePath(path);
}

void LogManager::writeMessages(const QString &destFile)
{
    _exportEntries(_model->allEntries(), destFile);
}

void LogManager::_exportEntries(const QList<LogEntry> &entries, const QString &destFile)
{
    emit writeStarted();

    _exports.removeIf([](const QFuture<void> &running) { return running.isFinished(); });

    QPointer<LogManager> weak(this);
    _exports.append(QtConcurrent::run([weak, entries, destFile]() {
        bool success = false;
        QSaveFile file(destFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            qCWarning(LogManagerLog) << "write failed:" << file.errorString();
        } else {
            const bool csv = destFile.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
            const QByteArray bytes = csv ? LogFormatter::formatAsCsv(entries) : LogFormatter::formatAsText(entries);
            QString reason;
            if (ZVRFileHelper::writeAll(file, bytes, &reason)) {
                success = ZVRFileHelper::commitSaveFile(file, &reason);
            } else {
                // Cut short (a full disk): the old file stays.
                file.cancelWriting();
            }
            if (!success) {
                qCWarning(LogManagerLog) << "write failed:" << destFile << reason;
            }
        }

        // The manager waits for this task before it dies, so it is alive here if it was at the start.
        if (LogManager *manager = weak.data()) {
            QMetaObject::invokeMethod(manager, [manager, success]() { emit manager->writeFinished(success); }, Qt::QueuedConnection);
        }
    }));
}

void LogManager::setSettingsConnector(SettingsConnector connector)
{
    s_settingsConnector.store(connector);
}

void LogManager::init()
{
    if (SettingsConnector connector = s_settingsConnector.load()) {
        connector(*this);
    }

    if (_diskLoggingEnabled) {
        const QList<LogEntry> captured = _model->allEntries();
        for (const LogEntry &entry : captured) {
            _diskQueue.append(entry);
        }
        if (!_diskQueue.isEmpty()) {
            _flushToDisk();
        }
    }
}


#include "moc_LogManager.cpp"
