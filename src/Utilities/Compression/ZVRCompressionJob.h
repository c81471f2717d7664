#pragma once

#include "ZVRCompression.h"

#include <QtCore/QFuture>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

template<typename T>
class QFutureWatcher;

// Runs one ZVRCompression operation at a time on the global thread pool and reports
// progress and the outcome on the thread that owns the job.
class ZVRCompressionJob : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged FINAL)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged FINAL)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged FINAL)
    // What the last operation left out (ZVRCompression::lastNoticeString), for the user.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged FINAL)
    Q_PROPERTY(QString sourcePath READ sourcePath NOTIFY sourcePathChanged FINAL)
    Q_PROPERTY(QString outputPath READ outputPath NOTIFY outputPathChanged FINAL)

public:
    enum class Operation {
        None = 0,
        ExtractArchive = 1,
        ExtractArchiveAtomic = 2,
        DecompressFile = 3,
        ExtractFile = 4,
        ExtractFiles = 5,
    };
    Q_ENUM(Operation)

    explicit ZVRCompressionJob(QObject *parent = nullptr);
    // Cancels a running operation and waits for its task to stop; emits nothing.
    ~ZVRCompressionJob() override;

    double progress() const { return _progress; }
    bool isRunning() const { return _running; }
    QString errorString() const { return _errorString; }
    QString notice() const { return _notice; }
    QString sourcePath() const { return _sourcePath; }
    QString outputPath() const { return _outputPath; }

public slots:
    // maxBytes 0 or less applies ZVRCompression::DefaultMaxFileBytes.
    void decompressFile(const QString &inputPath, const QString &outputPath = QString(), qint64 maxBytes = 0);
    // Extracts into outputDirectoryPath; see ZVRCompression::extractArchive for what is
    // refused or skipped. maxBytes 0 or less applies ZVRCompression::DefaultMaxFileBytes.
    void extractArchive(const QString &archivePath, const QString &outputDirectoryPath, qint64 maxBytes = 0,
                        ZVRCompression::UnsafeEntries unsafe = ZVRCompression::UnsafeEntries::Refuse);
    // Replaces outputDirectoryPath all at once or leaves it; see ZVRCompression::extractArchiveAtomic.
    void extractArchiveAtomic(const QString &archivePath, const QString &outputDirectoryPath, qint64 maxBytes = 0,
                              ZVRCompression::UnsafeEntries unsafe = ZVRCompression::UnsafeEntries::Refuse);
    // No progress until the end: these report nothing while they run.
    void extractFile(const QString &archivePath, const QString &fileName, const QString &outputPath);
    void extractFiles(const QString &archivePath, const QStringList &fileNames, const QString &outputDirectoryPath);
    void cancel();

signals:
    void progressChanged(double progress);
    void runningChanged(bool running);
    void finished(bool success);
    void errorStringChanged(const QString &errorString);
    void noticeChanged(const QString &notice);
    void sourcePathChanged(const QString &sourcePath);
    void outputPathChanged(const QString &outputPath);

private slots:
    void _onProgressValueChanged(int progressValue);
    void _onFutureFinished();

private:
    // Shared by the job and the pool task: the cancel request, and the failing
    // operation's error text, which exists only on the pool thread that ran it.
    struct TaskState;
    using WorkFunction = std::function<bool(const ZVRCompression::ProgressCallback &progress)>;

    void _startOperation(Operation operation, const QString &sourcePath, const QString &outputPath, WorkFunction work);
    static QFuture<bool> _runWithProgress(WorkFunction work, std::shared_ptr<TaskState> state);
    void _setProgress(double progress);

    QFutureWatcher<bool> *_watcher = nullptr;
    QFuture<bool> _future;
    double _progress = 0.0;
    bool _running = false;
    QString _errorString;
    QString _notice;
    QString _sourcePath;
    QString _outputPath;
    Operation _operation = Operation::None;
    std::shared_ptr<TaskState> _state;
};
