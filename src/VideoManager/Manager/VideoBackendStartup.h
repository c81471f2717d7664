#pragma once

#include <QtCore/QFuture>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <atomic>
#include <chrono>

class VideoSettings;

// The GStreamer back end starts on a pool thread while the main window loads its QML; the
// receivers can be made once both are done, whichever comes last (complete()).
class VideoBackendStartup : public QObject
{
    Q_OBJECT

public:
    enum class State : quint8 {
        NotStarted = 0,
        BackendRunning,
        BackendReady,
        QmlWaitingForBackend,
        Complete,
        Failed,
    };

    explicit VideoBackendStartup(QObject *parent = nullptr);
    // Waits for the start-up task.
    ~VideoBackendStartup() override;

    // The decoders the back end lacks leave these settings once it runs.
    void setVideoSettings(VideoSettings *settings);
    // Unit tests without GStreamer: the back end counts as ready at once.
    void setSkipped(bool skipped) { _skipped = skipped; }
    bool skipped() const { return _skipped; }

    State state() const { return static_cast<State>(_state.load()); }
    void start();
    // Starts the back end when it has not started; false when it failed or the time ran out.
    bool waitUntilReady(std::chrono::milliseconds timeout);
    // The main window's first scene is synchronised.
    void qmlReady();

signals:
    void complete();

private:
    void _onBackendInitComplete(bool ok);

    QPointer<VideoSettings> _videoSettings;
    bool _skipped = false;
    std::atomic<quint8> _state{ static_cast<quint8>(State::NotStarted) };
    mutable QMutex _mutex; // guards _future
    QFuture<bool> _future;
};
