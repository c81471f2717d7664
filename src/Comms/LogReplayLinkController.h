#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

#include "LogReplayLink.h"

// What the replay controls bind to: the link's progress as display values, and the
// controls' writes as requests to the link.
class LogReplayLinkController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LogReplayLink *link READ link WRITE setLink NOTIFY linkChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying WRITE setIsPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(double percentComplete READ percentComplete WRITE setPercentComplete NOTIFY percentCompleteChanged)
    Q_PROPERTY(QString totalTime READ totalTime WRITE setTotalTime NOTIFY totalTimeChanged)
    Q_PROPERTY(QString playheadTime READ playheadTime WRITE setPlayheadTime NOTIFY playheadTimeChanged)
    Q_PROPERTY(double playbackSpeed READ playbackSpeed WRITE setPlaybackSpeed NOTIFY playbackSpeedChanged)

public:
    explicit LogReplayLinkController(QObject *parent = nullptr);
    ~LogReplayLinkController() override;

    LogReplayLink *link() const { return _link; }
    void setLink(LogReplayLink *link);

    bool isPlaying() const { return _isPlaying; }
    void setIsPlaying(bool isPlaying);

    double percentComplete() const { return _percentComplete; }
    void setPercentComplete(double percentComplete);

    QString totalTime() const { return _totalTime; }
    void setTotalTime(const QString &totalTime);

    QString playheadTime() const { return _playheadTime; }
    void setPlayheadTime(const QString &playheadTime);

    double playbackSpeed() const { return _playbackSpeed; }
    void setPlaybackSpeed(double playbackSpeed);

    static QString _secondsToHMS(uint32_t secs);

signals:
    void isPlayingChanged(bool isPlaying);
    void linkChanged(LogReplayLink *link);
    void percentCompleteChanged(double percentComplete);
    void playbackSpeedChanged(double playbackSpeed);
    void playheadTimeChanged(const QString &playheadTime);
    void totalTimeChanged(const QString &totalTime);

private slots:
    void _currentLogTimeSecs(uint32_t secs);
    void _linkDisconnected();
    void _logFileStats(uint32_t logDurationSecs);
    void _playbackAtEnd();
    void _playbackPaused();
    void _playbackPercentCompleteChanged(double percentComplete);
    void _playbackStarted();

private:
    static constexpr uint32_t kNoPlayhead = 4294967295U;

    QPointer<LogReplayLink> _link;
    bool _isPlaying = false;
    double _percentComplete = 0.0;
    uint32_t _playheadSecs = kNoPlayhead;
    double _playbackSpeed = 1.0;
    QString _playheadTime;
    QString _totalTime;
};
