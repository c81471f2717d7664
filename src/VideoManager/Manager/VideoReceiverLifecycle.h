#pragma once

#include "ZVRClockTimer.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <chrono>
#include <functional>

class VideoReceiver;

// The start/stop protocol of the receivers the video manager plays. A receiver has one start
// or stop under way at a time; a restart wished meanwhile waits for its completion; a start
// completed for a source since replaced is stopped and started again; a receiver that fails
// is retried after a back-off. Each change of source is a new generation, so a completion
// knows whether it is still current.
class VideoReceiverLifecycle : public QObject
{
    Q_OBJECT

public:
    // How long a receiver that failed waits before it starts again: the same after every
    // failure, so a camera whose stream comes up late shows within a second.
    struct RetryTimings
    {
        std::chrono::milliseconds backOff{1000};
    };

    // hasVideo: whether a source is enabled and configured; startTimeoutSecs: the timeout a
    // start hands the receiver.
    VideoReceiverLifecycle(std::function<bool()> hasVideo, std::function<uint32_t()> startTimeoutSecs,
                           QObject *parent = nullptr);

    void setRetryTimings(RetryTimings timings) { _retryTimings = timings; }
    // The clock the back-off passes on; tests move a manual one.
    void setClock(ZVRClock clock) { _clock = std::move(clock); }

    // Follows the receiver's completions from now on; the receiver leaves restarts to this.
    void manage(VideoReceiver *receiver);

    void start(VideoReceiver *receiver);
    void stop(VideoReceiver *receiver, bool force);
    // Stops a running receiver and starts it again, or starts one that is not running.
    void restart(VideoReceiver *receiver);
    // The user's start: receivers stopped by the user play again.
    void startAll(const QList<VideoReceiver *> &receivers);
    // The user's stop: the receivers stay stopped until startAll or a new source.
    void stopAll(const QList<VideoReceiver *> &receivers, quint64 generations = 1);
    // The source changed: the receivers play it, or stop when there is none.
    void sourceChanged(const QList<VideoReceiver *> &receivers);

    // A new address or a picture again: the failures so far no longer count. True when
    // there were some.
    bool forgetFailures(VideoReceiver *receiver) { return _failuresInARow.remove(receiver); }
    void forgetAllFailures() { _failuresInARow.clear(); }

private:
    bool _shouldRun(VideoReceiver *receiver) const;
    int _nextRetryDelayMs(VideoReceiver *receiver);
    void _onStartComplete(VideoReceiver *receiver, int status);
    void _onStopComplete(VideoReceiver *receiver, int status);

    std::function<bool()> _hasVideo;
    std::function<uint32_t()> _startTimeoutSecs;
    quint64 _sourceGeneration = 0;
    QHash<VideoReceiver *, quint64> _pendingStarts; // the generation each start was asked in
    QSet<VideoReceiver *> _managed;
    QSet<VideoReceiver *> _restartAfterStop;
    QSet<VideoReceiver *> _ignoredStopCompletions;
    QSet<VideoReceiver *> _pendingStops;
    QSet<VideoReceiver *> _suppressedReceivers;
    RetryTimings _retryTimings;
    ZVRClock _clock;
    QHash<VideoReceiver *, int> _failuresInARow;
};
