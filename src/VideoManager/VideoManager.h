#pragma once

#include <QtCore/QFuture>
#include <QtCore/QFutureWatcher>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QQuickWindow;

// Owns the video streams, their receivers and sinks, and the start of the video
// back end. The receivers and the GStreamer back end arrive with the video subsystem;
// until then the back end has nothing to load, no stream decodes, and the only video
// there can be is a camera attached to this computer, chosen as the video source.
class VideoManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool decoding READ decoding NOTIFY decodingChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(bool hasThermal READ hasThermal NOTIFY hasThermalChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY hasVideoChanged)
    Q_PROPERTY(bool isStreamSource READ isStreamSource NOTIFY isStreamSourceChanged)
    Q_PROPERTY(bool isUvc READ isUvc NOTIFY isUvcChanged)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY aspectRatioChanged)
    Q_PROPERTY(double thermalAspectRatio READ thermalAspectRatio NOTIFY aspectRatioChanged)
    Q_PROPERTY(QString imageFile READ imageFile NOTIFY imageFileChanged)
    Q_PROPERTY(QString uvcVideoSourceID READ uvcVideoSourceID NOTIFY uvcVideoSourceIDChanged)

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

    Q_INVOKABLE void startVideo();
    Q_INVOKABLE void stopVideo();

    bool fullScreen() const { return _fullScreen; }
    void setFullScreen(bool fullScreen);

    bool decoding() const { return _decoding; }
    // A stream decoding, or a local camera chosen and present.
    bool hasVideo() const { return _decoding || isUvc(); }
    // The video source setting names a network stream and streaming is on.
    bool isStreamSource() const { return _isStreamSource; }
    bool isUvc() const { return !_uvcVideoSourceID.isEmpty(); }
    // The description of the local camera to show; empty when none.
    QString uvcVideoSourceID() const { return _uvcVideoSourceID; }
    // Width / height of the main picture, from the video settings until streams report theirs.
    double aspectRatio() const;
    bool hasThermal() const { return false; }
    double thermalAspectRatio() const { return 1.0; }
    QString imageFile() const { return _imageFile; }

    // Re-reads the video source settings and the local cameras.
    void updateSource();

signals:
    void aspectRatioChanged();
    void decodingChanged();
    void fullScreenChanged();
    void hasThermalChanged();
    void hasVideoChanged();
    void imageFileChanged(const QString &filename);
    void isStreamSourceChanged();
    void isUvcChanged();
    void uvcVideoSourceIDChanged();

private:
    explicit VideoManager(QObject *parent = nullptr);

    static bool _initBackend();
    void _connectSettings();

    QFuture<bool> _backendInit;
    bool _backendInitStarted = false;
    QPointer<QQuickWindow> _mainWindow;
    bool _fullScreen = false;
    bool _decoding = false;
    bool _isStreamSource = false;
    bool _settingsConnected = false;
    QString _uvcVideoSourceID;
    QString _imageFile;
};
