#include "LogReplayLink.h"

#include "LogReplayWorker.h"

#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <memory>

ZVR_LOGGING_CATEGORY(LogReplayLinkLog, "Comms.LogReplayLink")

namespace {
// Main thread only.
std::function<bool()> &activeVehicleQuery()
{
    static std::function<bool()> query;
    return query;
}
} // namespace

void LogReplayLink::setActiveVehicleQuery(std::function<bool()> query)
{
    activeVehicleQuery() = std::move(query);
}

LogReplayLink::LogReplayLink(const SharedLinkConfigurationPtr &config, QObject *parent)
    : LinkInterface(config, parent)
    , _config(qobject_cast<LogReplayConfiguration *>(config.get()))
    , _worker(new LogReplayWorker())
    , _workerThread(new QThread(this))
{
    Q_ASSERT(_config);
    _workerThread->setObjectName(QStringLiteral("LogReplay_%1").arg(_config->name()));
    _worker->moveToThread(_workerThread);

    (void)connect(_workerThread, &QThread::started, _worker, &LogReplayWorker::setup);
    (void)connect(_workerThread, &QThread::finished, _worker, &QObject::deleteLater);

    (void)connect(_worker, &LogReplayWorker::connected, this, &LogReplayLink::_onConnected, Qt::QueuedConnection);
    (void)connect(_worker, &LogReplayWorker::disconnected, this, &LogReplayLink::_onDisconnected, Qt::QueuedConnection);
    (void)connect(_worker, &LogReplayWorker::errorOccurred, this, &LogReplayLink::_onErrorOccurred, Qt::QueuedConnection);
    (void)connect(_worker, &LogReplayWorker::dataReceived, this, &LogReplayLink::_onDataReceived, Qt::QueuedConnection);

    (void)connect(_worker, &LogReplayWorker::logFileStats, this, &LogReplayLink::logFileStats, Qt::QueuedConnection);
    (void)connect(_worker, &LogReplayWorker::playbackStarted, this, &LogReplayLink::playbackStarted, Qt::QueuedConnection);
    (void)connect(_worker, &LogReplayWorker::playbackPaused, this, &LogReplayLink::playbackPaused, Qt::QueuedConnection);
    (void)connect(_worker, &LogReplayWorker::playbackAtEnd, this, &LogReplayLink::playbackAtEnd, Qt::QueuedConnection);
    (void)connect(_worker, &LogReplayWorker::playbackPercentCompleteChanged, this,
                  &LogReplayLink::playbackPercentCompleteChanged, Qt::QueuedConnection);
    (void)connect(_worker, &LogReplayWorker::currentLogTimeSecs, this, &LogReplayLink::currentLogTimeSecs,
                  Qt::QueuedConnection);

    _workerThread->start(QThread::InheritPriority);
}

LogReplayLink::~LogReplayLink()
{
    if (_worker->isConnected()) {
        // Bounded, unlike a blocking-queued call: a stuck worker must not hang shutdown.
        auto done = std::make_shared<QSemaphore>();
        LogReplayWorker *worker = _worker;
        (void)QMetaObject::invokeMethod(
            _worker,
            [worker, done]() {
                worker->disconnectFromLog();
                done->release();
            },
            Qt::QueuedConnection);
        if (!done->tryAcquire(1, kThreadWaitMs)) {
            qCWarning(LogReplayLinkLog) << "Timed out waiting for the log replay worker to disconnect";
        }
        if (!_disconnectEmitted.exchange(true)) {
            emit disconnected();
        }
    }

    _workerThread->quit();
    if (!_workerThread->wait(kThreadWaitMs)) {
        qCWarning(LogReplayLinkLog) << "Failed to wait for LogReplay Thread to close";
        // Destroying a running thread aborts the program: let it go and free itself
        // once it does finish. The worker holds nothing of this link.
        _workerThread->setParent(nullptr);
        (void)connect(_workerThread, &QThread::finished, _workerThread, &QObject::deleteLater);
    }

    qCDebug(LogReplayLinkLog) << this;
}

bool LogReplayLink::isConnected() const
{
    return _worker && _worker->isConnected();
}

bool LogReplayLink::_connect()
{
    // Checked here, on the main thread that owns the vehicles.
    const std::function<bool()> &vehicleActive = activeVehicleQuery();
    if (vehicleActive && vehicleActive()) {
        // Reported after the caller has registered the link, like any failed connection,
        // so the link manager releases it through disconnected().
        QTimer::singleShot(0, this, [this]() {
            _onErrorOccurred(tr("You must close all connections prior to replaying a log."));
            _onDisconnected();
        });
        return true;
    }
    return QMetaObject::invokeMethod(_worker, "connectToLog", Qt::QueuedConnection,
                                     Q_ARG(QString, _config->filename()));
}

void LogReplayLink::disconnect()
{
    // Always handed on: a replay still loading must end too.
    (void)QMetaObject::invokeMethod(_worker, "disconnectFromLog", Qt::QueuedConnection);
}

void LogReplayLink::play()
{
    (void)QMetaObject::invokeMethod(_worker, "play", Qt::QueuedConnection);
}

void LogReplayLink::pause()
{
    (void)QMetaObject::invokeMethod(_worker, "pause", Qt::QueuedConnection);
}

void LogReplayLink::movePlayhead(double percentComplete)
{
    (void)QMetaObject::invokeMethod(_worker, "movePlayhead", Qt::QueuedConnection, Q_ARG(double, percentComplete));
}

void LogReplayLink::setPlaybackSpeed(double playbackSpeed)
{
    (void)QMetaObject::invokeMethod(_worker, "setPlaybackSpeed", Qt::QueuedConnection, Q_ARG(double, playbackSpeed));
}

void LogReplayLink::_onConnected()
{
    _disconnectEmitted = false;
    emit connected();
}

void LogReplayLink::_onDisconnected()
{
    if (!_disconnectEmitted.exchange(true)) {
        emit disconnected();
    }
}

void LogReplayLink::_onErrorOccurred(const QString &errorString)
{
    qCWarning(LogReplayLinkLog) << "Error:" << errorString;
    emit communicationError(tr("Log Replay Link Error"), tr("Link: %1, %2.").arg(_config->name(), errorString));
}

void LogReplayLink::_onDataReceived(const QByteArray &data)
{
    emit bytesReceived(this, data);
}

#include "moc_LogReplayLink.cpp"
