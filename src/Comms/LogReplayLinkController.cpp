#include "LogReplayLinkController.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(LogReplayLinkControllerLog, "Comms.LogReplayLinkController")

LogReplayLinkController::LogReplayLinkController(QObject *parent)
    : QObject(parent)
{
    qCDebug(LogReplayLinkControllerLog) << this;
}

LogReplayLinkController::~LogReplayLinkController()
{
    qCDebug(LogReplayLinkControllerLog) << this;
}

void LogReplayLinkController::setLink(LogReplayLink *link)
{
    if (_link) {
        (void)disconnect(_link, nullptr, this, nullptr);
        (void)disconnect(this, nullptr, _link, nullptr);

        _isPlaying = false;
        emit isPlayingChanged(false);
        _percentComplete = 0.0;
        emit percentCompleteChanged(0.0);
        _playheadSecs = kNoPlayhead;
        _playheadTime.clear();
        emit playheadTimeChanged(_playheadTime);
        _totalTime.clear();
        emit totalTimeChanged(_totalTime);
        _link = nullptr;
        emit linkChanged(nullptr);
    }

    if (!link) {
        return;
    }

    _link = link;
    (void)connect(link, &LogReplayLink::logFileStats, this, &LogReplayLinkController::_logFileStats);
    (void)connect(link, &LogReplayLink::playbackStarted, this, &LogReplayLinkController::_playbackStarted);
    (void)connect(link, &LogReplayLink::playbackPaused, this, &LogReplayLinkController::_playbackPaused);
    (void)connect(link, &LogReplayLink::playbackAtEnd, this, &LogReplayLinkController::_playbackAtEnd);
    (void)connect(link, &LogReplayLink::playbackPercentCompleteChanged, this,
                  &LogReplayLinkController::_playbackPercentCompleteChanged);
    (void)connect(link, &LogReplayLink::currentLogTimeSecs, this, &LogReplayLinkController::_currentLogTimeSecs);
    (void)connect(link, &LogReplayLink::disconnected, this, &LogReplayLinkController::_linkDisconnected);
    (void)connect(this, &LogReplayLinkController::playbackSpeedChanged, link, &LogReplayLink::setPlaybackSpeed);
    // A new link starts at its own default; the speed shown belongs to this controller.
    link->setPlaybackSpeed(_playbackSpeed);

    emit linkChanged(link);
}

void LogReplayLinkController::setIsPlaying(bool isPlaying)
{
    // The stored value follows the link's reports, not the request.
    if (!_link) {
        return;
    }
    if (isPlaying) {
        _link->play();
    } else {
        _link->pause();
    }
}

void LogReplayLinkController::setPercentComplete(double percentComplete)
{
    if (_link) {
        _link->movePlayhead(percentComplete);
    }
}

void LogReplayLinkController::setTotalTime(const QString &totalTime)
{
    if (totalTime != _totalTime) {
        _totalTime = totalTime;
        emit totalTimeChanged(_totalTime);
    }
}

void LogReplayLinkController::setPlayheadTime(const QString &playheadTime)
{
    if (playheadTime != _playheadTime) {
        _playheadTime = playheadTime;
        emit playheadTimeChanged(_playheadTime);
    }
}

void LogReplayLinkController::setPlaybackSpeed(double playbackSpeed)
{
    if (playbackSpeed != _playbackSpeed) {
        _playbackSpeed = playbackSpeed;
        emit playbackSpeedChanged(_playbackSpeed);
    }
}

QString LogReplayLinkController::_secondsToHMS(uint32_t secs)
{
    const QString minutesSeconds = QStringLiteral("%1m:%2s")
                                       .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
                                       .arg(secs % 60, 2, 10, QLatin1Char('0'));
    if (secs > 3599) {
        return QStringLiteral("%1h:").arg(secs / 3600, 2, 10, QLatin1Char('0')) + minutesSeconds;
    }
    return minutesSeconds;
}

void LogReplayLinkController::_logFileStats(uint32_t logDurationSecs)
{
    setTotalTime(_secondsToHMS(logDurationSecs));
}

void LogReplayLinkController::_playbackStarted()
{
    if (!_isPlaying) {
        _isPlaying = true;
        emit isPlayingChanged(true);
    }
}

void LogReplayLinkController::_playbackPaused()
{
    if (_isPlaying) {
        _isPlaying = false;
        emit isPlayingChanged(false);
    }
}

void LogReplayLinkController::_playbackAtEnd()
{
    _playbackPaused();
}

void LogReplayLinkController::_playbackPercentCompleteChanged(double percentComplete)
{
    if (percentComplete != _percentComplete) {
        _percentComplete = percentComplete;
        emit percentCompleteChanged(_percentComplete);
    }
}

void LogReplayLinkController::_currentLogTimeSecs(uint32_t secs)
{
    if (secs != _playheadSecs) {
        _playheadSecs = secs;
        setPlayheadTime(_secondsToHMS(secs));
    }
}

void LogReplayLinkController::_linkDisconnected()
{
    setLink(nullptr);
}

#include "moc_LogReplayLinkController.cpp"
