#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <functional>

#include "LinkInterface.h"
#include "LogReplayConfiguration.h"

class LogReplayWorker;
class QThread;

// Plays a telemetry log into the program as if its frames arrived on a live link.
// The file is read by a LogReplayWorker on a thread of its own.
class LogReplayLink : public LinkInterface
{
    Q_OBJECT
    // The path of the log being played.
    Q_PROPERTY(QString logFile READ logFile CONSTANT)

public:
    static constexpr int kThreadWaitMs = 3000;

    explicit LogReplayLink(const SharedLinkConfigurationPtr &config, QObject *parent = nullptr);
    ~LogReplayLink() override;

    bool isConnected() const override;
    bool isReplayLink() const override { return true; }
    QString logFile() const { return _config->filename(); }

    // Links sit below the vehicles: the vehicle side installs the answer to "is a vehicle
    // active?" at start-up (a replay is refused while one is). Unset means none is.
    static void setActiveVehicleQuery(std::function<bool()> query);

public slots:
    void disconnect() override;
    void play();
    void pause();
    void movePlayhead(double percentComplete);
    void setPlaybackSpeed(double playbackSpeed);

signals:
    void logFileStats(uint32_t logDurationSecs);
    void playbackStarted();
    void playbackPaused();
    void playbackAtEnd();
    void playbackPercentCompleteChanged(double percentComplete);
    void currentLogTimeSecs(uint32_t secs);

private slots:
    // Bytes sent to a replay are dropped.
    void _writeBytes(const QByteArray &bytes) override { Q_UNUSED(bytes); }
    void _onConnected();
    void _onDisconnected();
    void _onErrorOccurred(const QString &errorString);
    void _onDataReceived(const QByteArray &data);

protected:
    bool _connect() override;

private:

    LogReplayConfiguration *_config = nullptr;
    LogReplayWorker *_worker = nullptr;
    QThread *_workerThread = nullptr;
    std::atomic<bool> _disconnectEmitted{false};
};
