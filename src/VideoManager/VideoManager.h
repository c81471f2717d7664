#pragma once

#include <QtCore/QFuture>
#include <QtCore/QFutureWatcher>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QQuickWindow;

// Owns the video streams, their receivers and sinks, and the start of the video
// back end. The receivers and the GStreamer back end arrive with the video subsystem;
// until then the back end has nothing to load and there are no streams.
class VideoManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)

public:
    static VideoManager *instance();
    ~VideoManager() override;

    // Starts the back end's initialisation on the thread pool and returns at once;
    // a second call does nothing.
    void startVideoBackendInit();

    // True once the back end is ready, waiting up to timeoutMs in a local event loop;
    // false on failure or time-out. Starts the initialisation if nobody has.
    bool waitForVideoBackendReady(int timeoutMs);

    // Takes the main window, which may be null; called once at start-up.
    void init(QQuickWindow *mainWindow);

    // Ends the cloud-relayed video override.
    void deactivateMerovoVideoOverride();

    // The sink of every stream's receiver; released at shutdown.
    QList<void *> videoSinks() const { return {}; }

    Q_INVOKABLE void stopVideo();

    bool fullScreen() const { return _fullScreen; }
    void setFullScreen(bool fullScreen);

signals:
    void fullScreenChanged();

private:
    explicit VideoManager(QObject *parent = nullptr);

    static bool _initBackend();

    QFuture<bool> _backendInit;
    bool _backendInitStarted = false;
    QPointer<QQuickWindow> _mainWindow;
    bool _fullScreen = false;
};
