#include "ZVRCompressionJob.h"

#include "ZVRLoggingCategory.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QFutureWatcher>
#include <QtCore/QPromise>
#include <QtCore/QThreadPool>

#include <atomic>
#include <exception>

ZVR_LOGGING_CATEGORY(ZVRCompressionJobLog, "Utilities.ZVRCompressionJob")

struct ZVRCompressionJob::TaskState
{
    std::atomic_bool cancelled{false};
    // Written by the task before it reports finished, read after the watcher's finished.
    QString errorText;
    QString noticeText;
};

ZVRCompressionJob::ZVRCompressionJob(QObject *parent)
    : QObject(parent)
    , _watcher(new QFutureWatcher<bool>(this))
{
    connect(_watcher, &QFutureWatcher<bool>::progressValueChanged, this, &ZVRCompressionJob::_onProgressValueChanged);
    connect(_watcher, &QFutureWatcher<bool>::finished, this, &ZVRCompressionJob::_onFutureFinished);
}

ZVRCompressionJob::~ZVRCompressionJob()
{
    _watcher->disconnect(this);
    cancel();
    if (_future.isRunning()) {
        _future.waitForFinished();
    }
}

void ZVRCompressionJob::decompressFile(const QString &inputPath, const QString &outputPath, qint64 maxBytes)
{
    _startOperation(Operation::DecompressFile, inputPath, outputPath,
                    [inputPath, outputPath, maxBytes](const ZVRCompression::ProgressCallback &progress) {
                        return ZVRCompression::decompressFile(inputPath, outputPath, ZVRCompression::Auto, progress,
                                                              maxBytes);
                    });
}

void ZVRCompressionJob::extractArchive(const QString &archivePath, const QString &outputDirectoryPath, qint64 maxBytes,
                                       ZVRCompression::UnsafeEntries unsafe)
{
    _startOperation(Operation::ExtractArchive, archivePath, outputDirectoryPath,
                    [archivePath, outputDirectoryPath, maxBytes, unsafe](const ZVRCompression::ProgressCallback &progress) {
                        return ZVRCompression::extractArchive(archivePath, outputDirectoryPath, progress, maxBytes,
                                                              unsafe);
                    });
}

void ZVRCompressionJob::extractArchiveAtomic(const QString &archivePath, const QString &outputDirectoryPath,
                                             qint64 maxBytes, ZVRCompression::UnsafeEntries unsafe)
{
    _startOperation(Operation::ExtractArchiveAtomic, archivePath, outputDirectoryPath,
                    [archivePath, outputDirectoryPath, maxBytes, unsafe](const ZVRCompression::ProgressCallback &progress) {
                        return ZVRCompression::extractArchiveAtomic(archivePath, outputDirectoryPath, progress,
                                                                    maxBytes, unsafe);
                    });
}

void ZVRCompressionJob::extractFile(const QString &archivePath, const QString &fileName, const QString &outputPath)
{
    _startOperation(Operation::ExtractFile, archivePath, outputPath,
                    [archivePath, fileName, outputPath](const ZVRCompression::ProgressCallback &) {
                        return ZVRCompression::extractFile(archivePath, fileName, outputPath);
                    });
}

void ZVRCompressionJob::extractFiles(const QString &archivePath, const QStringList &fileNames,
                                     const QString &outputDirectoryPath)
{
    _startOperation(Operation::ExtractFiles, archivePath, outputDirectoryPath,
                    [archivePath, fileNames, outputDirectoryPath](const ZVRCompression::ProgressCallback &) {
                        return ZVRCompression::extractFiles(archivePath, fileNames, outputDirectoryPath);
                    });
}

void ZVRCompressionJob::cancel()
{
    if (!_running || !_future.isRunning()) {
        return;
    }
    qCDebug(ZVRCompressionJobLog) << "Cancelling operation:" << static_cast<int>(_operation);
    if (_state) {
        _state->cancelled = true;
    }
    _future.cancel();
}

void ZVRCompressionJob::_startOperation(Operation operation, const QString &sourcePath, const QString &outputPath,
                                        WorkFunction work)
{
    if (_running) {
        qCWarning(ZVRCompressionJobLog) << "Operation already in progress";
        return;
    }

    qCDebug(ZVRCompressionJobLog) << "Starting operation:" << static_cast<int>(operation) << "source:" << sourcePath
                                  << "output:" << outputPath;

    _operation = operation;
    if (_sourcePath != sourcePath) {
        _sourcePath = sourcePath;
        emit sourcePathChanged(_sourcePath);
    }
    if (_outputPath != outputPath) {
        _outputPath = outputPath;
        emit outputPathChanged(_outputPath);
    }
    if (_progress != 0.0) {
        _progress = 0.0;
        emit progressChanged(_progress);
    }
    if (!_errorString.isEmpty()) {
        _errorString.clear();
        emit errorStringChanged(_errorString);
    }
    if (!_notice.isEmpty()) {
        _notice.clear();
        emit noticeChanged(_notice);
    }
    _running = true;
    emit runningChanged(true);

    _state = std::make_shared<TaskState>();
    _future = _runWithProgress(std::move(work), _state);
    _watcher->setFuture(_future);
}

QFuture<bool> ZVRCompressionJob::_runWithProgress(WorkFunction work, std::shared_ptr<TaskState> state)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), [work = std::move(work), state](QPromise<bool> &promise) {
        promise.setProgressRange(0, 100);

        bool result = false;
        if (!state->cancelled) {
            const ZVRCompression::ProgressCallback progress = [&promise, &state](qint64 processed, qint64 total) {
                if (promise.isCanceled() || state->cancelled) {
                    return false;
                }
                int percent = 0;
                if (total >= 1) {
                    percent = static_cast<int>(processed * 100 / total);
                } else if (processed >= 1) {
                    // No total known: rise towards 50 % as mebibytes accumulate.
                    const double mebibytes = static_cast<double>(processed) / 1048576.0;
                    percent = static_cast<int>((1.0 - 1.0 / (mebibytes + 1.0)) * 50.0);
                }
                promise.setProgressValue(percent);
                return true;
            };

            try {
                result = work(progress);
                // The namespace keeps its last error and notice per thread: read them here.
                if (!result) {
                    state->errorText = ZVRCompression::lastErrorString();
                }
                state->noticeText = ZVRCompression::lastNoticeString();
            } catch (const std::exception &e) {
                qCWarning(ZVRCompressionJobLog) << "Exception during compression operation:" << e.what();
                state->errorText = QString::fromUtf8(e.what());
                result = false;
            }
        }

        promise.setProgressValue(100);
        promise.addResult(result);
    });
}

void ZVRCompressionJob::_setProgress(double progress)
{
    if (!qFuzzyCompare(progress, _progress)) {
        _progress = progress;
        emit progressChanged(_progress);
    }
}

void ZVRCompressionJob::_onProgressValueChanged(int progressValue)
{
    _setProgress(progressValue / 100.0);
}

void ZVRCompressionJob::_onFutureFinished()
{
    bool success = false;
    QString errorText;

    if (_future.isCanceled() || (_state && _state->cancelled)) {
        errorText = QCoreApplication::translate("ZVRCompression", "Operation cancelled");
        qCDebug(ZVRCompressionJobLog) << "Operation cancelled:" << static_cast<int>(_operation);
    } else if (_future.resultCount() > 0) {
        try {
            success = _future.result();
        } catch (const std::exception &e) {
            errorText = QString::fromUtf8(e.what());
            success = false;
        }
        if (!success && errorText.isEmpty() && _state) {
            errorText = _state->errorText;
        }
    } else {
        errorText = QStringLiteral("Internal error");
    }

    qCDebug(ZVRCompressionJobLog) << "Operation finished:" << static_cast<int>(_operation) << "success:"
                                  << (success ? "true" : "false") << "error:" << errorText;

    double target = _progress;
    if (success) {
        if (!_errorString.isEmpty()) {
            _errorString.clear();
            emit errorStringChanged(_errorString);
        }
        target = 1.0;
    } else if (!errorText.isEmpty() && errorText != _errorString) {
        _errorString = errorText;
        emit errorStringChanged(_errorString);
    }

    _setProgress(target);

    const QString notice = _state ? _state->noticeText : QString();
    if (notice != _notice) {
        _notice = notice;
        emit noticeChanged(_notice);
    }

    if (_running) {
        _running = false;
        emit runningChanged(false);
    }

    _operation = Operation::None;
    _state.reset();

    emit finished(success);
}

#include "moc_ZVRCompressionJob.cpp"
