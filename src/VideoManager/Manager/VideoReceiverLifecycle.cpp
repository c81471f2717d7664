#include "VideoReceiverLifecycle.h"

#include "VideoReceiver.h"
#include "VideoStreamAddress.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

ZVR_LOGGING_CATEGORY(VideoReceiverLifecycleLog, "Video.VideoManager")

namespace {

const char *statusName(int status)
{
    switch (status) {
    case VideoReceiver::STATUS_OK: return "STATUS_OK";
    case VideoReceiver::STATUS_FAIL: return "STATUS_FAIL";
    case VideoReceiver::STATUS_INVALID_STATE: return "STATUS_INVALID_STATE";
    case VideoReceiver::STATUS_INVALID_URL: return "STATUS_INVALID_URL";
    case VideoReceiver::STATUS_NOT_IMPLEMENTED: return "STATUS_NOT_IMPLEMENTED";
    default: return "STATUS_UNKNOWN";
    }
}

} // namespace

VideoReceiverLifecycle::VideoReceiverLifecycle(std::function<bool()> hasVideo, std::function<uint32_t()> startTimeoutSecs,
                                               QObject *parent)
    : QObject(parent)
    , _hasVideo(std::move(hasVideo))
    , _startTimeoutSecs(std::move(startTimeoutSecs))
{
}

void VideoReceiverLifecycle::manage(VideoReceiver *receiver)
{
    connect(receiver, &VideoReceiver::onStartComplete, this,
            [this, receiver](VideoReceiver::STATUS status) { _onStartComplete(receiver, status); });
    connect(receiver, &VideoReceiver::onStopComplete, this,
            [this, receiver](VideoReceiver::STATUS status) { _onStopComplete(receiver, status); });
    // A receiver deleted from outside must leave no dangling entry behind.
    connect(receiver, &QObject::destroyed, this, [this, receiver] {
        _pendingStarts.remove(receiver);
        _managed.remove(receiver);
        _restartAfterStop.remove(receiver);
        _ignoredStopCompletions.remove(receiver);
        _pendingStops.remove(receiver);
        _suppressedReceivers.remove(receiver);
        _failuresInARow.remove(receiver);
    });
    receiver->setLifecycleManaged(true);
    _managed.insert(receiver);
}

bool VideoReceiverLifecycle::_shouldRun(VideoReceiver *receiver) const
{
    return receiver && _hasVideo() && !receiver->uri().isEmpty() && !_suppressedReceivers.contains(receiver);
}

void VideoReceiverLifecycle::start(VideoReceiver *receiver)
{
    if (!receiver) {
        qCDebug(VideoReceiverLifecycleLog) << "VideoReceiver is NULL";
        return;
    }
    if (_pendingStops.contains(receiver)) {
        qCDebug(VideoReceiverLifecycleLog) << "Waiting for receiver stop acknowledgement" << receiver->name();
        return;
    }
    if (receiver->started()) {
        qCDebug(VideoReceiverLifecycleLog) << "VideoReceiver is already started" << receiver->name();
        return;
    }
    if (_shouldRun(receiver) && !_pendingStarts.contains(receiver)) {
        const uint32_t timeout = _startTimeoutSecs();
        if (_managed.contains(receiver)) {
            _pendingStarts.insert(receiver, _sourceGeneration);
        }
        receiver->start(timeout);
    } else if (_pendingStarts.contains(receiver)) {
        qCDebug(VideoReceiverLifecycleLog) << "Start remains pending for" << receiver->name();
    }
}

void VideoReceiverLifecycle::stop(VideoReceiver *receiver, bool force)
{
    if (!receiver) {
        qCDebug(VideoReceiverLifecycleLog) << "VideoReceiver is NULL";
        return;
    }
    if (!force && !receiver->started() && !_pendingStarts.contains(receiver)) {
        return;
    }
    if (_pendingStops.contains(receiver)) {
        return;
    }
    if (_managed.contains(receiver)) {
        _pendingStops.insert(receiver);
    }
    receiver->stop();
}

void VideoReceiverLifecycle::restart(VideoReceiver *receiver)
{
    if (!receiver) {
        qCDebug(VideoReceiverLifecycleLog) << "VideoReceiver is NULL";
        return;
    }
    _suppressedReceivers.remove(receiver);
    const auto wishRestart = [this, receiver] {
        if (_shouldRun(receiver)) {
            _restartAfterStop.insert(receiver);
        } else {
            _restartAfterStop.remove(receiver);
        }
    };
    if (_pendingStops.contains(receiver)) {
        wishRestart();
        return;
    }
    if (receiver->started()) {
        wishRestart();
        stop(receiver, false);
        return;
    }
    start(receiver);
}

int VideoReceiverLifecycle::_nextRetryDelayMs(VideoReceiver *receiver)
{
    const int failures = ++_failuresInARow[receiver];
    const auto delay = _retryTimings.backOff;
    // Said once when a stream stops playing; the retries that follow are quiet.
    if (failures == 1) {
        qCWarning(VideoReceiverLifecycleLog) << "Video" << receiver->name() << "does not play" << VideoStreamAddress::forLog(receiver->uri())
                                   << "- retrying until it does";
    } else {
        qCDebug(VideoReceiverLifecycleLog) << "Video" << receiver->name() << "retry" << failures << "in" << delay.count() << "ms";
    }
    return static_cast<int>(delay.count());
}

void VideoReceiverLifecycle::startAll(const QList<VideoReceiver *> &receivers)
{
    for (VideoReceiver *receiver : receivers) {
        _suppressedReceivers.remove(receiver);
    }
    for (VideoReceiver *receiver : receivers) {
        restart(receiver);
    }
}

void VideoReceiverLifecycle::stopAll(const QList<VideoReceiver *> &receivers, quint64 generations)
{
    _sourceGeneration += generations;
    for (VideoReceiver *receiver : receivers) {
        _restartAfterStop.remove(receiver);
        _suppressedReceivers.insert(receiver);
        stop(receiver, false);
    }
}

void VideoReceiverLifecycle::sourceChanged(const QList<VideoReceiver *> &receivers)
{
    if (_hasVideo()) {
        ++_sourceGeneration;
        for (VideoReceiver *receiver : receivers) {
            restart(receiver);
        }
    } else {
        stopAll(receivers, 2);
    }
}

void VideoReceiverLifecycle::_onStartComplete(VideoReceiver *receiver, int status)
{
    if (!_pendingStarts.contains(receiver)) {
        qCWarning(VideoReceiverLifecycleLog) << "Ignoring unrequested receiver start completion" << receiver->name();
        _restartAfterStop.remove(receiver);
        _ignoredStopCompletions.insert(receiver);
        receiver->stop();
        return;
    }
    const quint64 generation = _pendingStarts.take(receiver);
    const bool wanted = _shouldRun(receiver);
    const quint64 current = _sourceGeneration;
    qCDebug(VideoReceiverLifecycleLog) << "Video" << receiver->name() << "Start complete, status:" << statusName(status)
                             << "generation:" << generation << "current:" << current;

    const auto restartLater = [this, receiver, wanted] {
        if (wanted) {
            _restartAfterStop.insert(receiver);
        } else {
            _restartAfterStop.remove(receiver);
        }
    };
    const QPointer<VideoReceiver> guarded(receiver);
    switch (status) {
    case VideoReceiver::STATUS_OK:
        if (!receiver->started()) {
            receiver->setStarted(true);
        }
        if (generation == current && wanted) {
            if (receiver->sink()) {
                receiver->startDecoding(receiver->sink());
            }
        } else {
            restartLater();
            stop(receiver, false);
        }
        return;
    case VideoReceiver::STATUS_INVALID_STATE:
        if (generation != current && wanted) {
            _restartAfterStop.insert(receiver);
        } else {
            _restartAfterStop.remove(receiver);
        }
        stop(receiver, true);
        return;
    default:
        break;
    }

    if (receiver->started()) {
        receiver->setStarted(false);
    }
    if (generation != current && wanted) {
        QTimer::singleShot(0, this, [this, guarded] {
            if (guarded) {
                start(guarded);
            }
        });
        return;
    }
    // A bad address of the current source is not retried.
    if (status == VideoReceiver::STATUS_INVALID_URL || !wanted || !receiver->autoReconnect()) {
        return;
    }
    ZVRClockTimer::singleShot(_clock, _nextRetryDelayMs(receiver), this, [this, guarded, generation] {
        if (!guarded || !_shouldRun(guarded) || !guarded->autoReconnect()) {
            return;
        }
        if (_sourceGeneration != generation) {
            qCDebug(VideoReceiverLifecycleLog) << "Source changed during receiver start backoff" << guarded->name();
        }
        start(guarded);
    });
}

void VideoReceiverLifecycle::_onStopComplete(VideoReceiver *receiver, int status)
{
    qCDebug(VideoReceiverLifecycleLog) << "Stop complete" << receiver->name() << VideoStreamAddress::forLog(receiver->uri()) << ", status:" << statusName(status);
    // A receiver that was neither running nor starting reports one failure by more than one
    // stop (each error of a pipeline stops it): the failure was counted and answered already.
    const bool wasRunning = receiver->started() || _pendingStops.contains(receiver) || _pendingStarts.contains(receiver);
    _pendingStops.remove(receiver);
    if (receiver->started()) {
        receiver->setStarted(false);
    }
    const bool requested = _restartAfterStop.remove(receiver);
    if (_ignoredStopCompletions.remove(receiver)) {
        return;
    }
    if (!requested && !wasRunning) {
        qCDebug(VideoReceiverLifecycleLog) << "Video" << receiver->name() << "was not running: stop ignored";
        return;
    }
    if (!_shouldRun(receiver)) {
        return;
    }
    int delay = 0;
    if (!requested) {
        if (!receiver->autoReconnect()) {
            return;
        }
        delay = _nextRetryDelayMs(receiver);
    }
    const quint64 generation = _sourceGeneration;
    const QPointer<VideoReceiver> guarded(receiver);
    ZVRClockTimer::singleShot(_clock, delay, this, [this, guarded, requested, generation] {
        if (!guarded || !_shouldRun(guarded)) {
            return;
        }
        if (requested) {
            if (_sourceGeneration != generation) {
                qCDebug(VideoReceiverLifecycleLog) << "Restarting receiver for latest source generation" << guarded->name();
            }
            start(guarded);
        } else if (guarded->autoReconnect() && _sourceGeneration == generation) {
            start(guarded);
        }
    });
}
