#pragma once

#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <atomic>

class QQuickItem;
class ZVRVideoStreamInfo;

// The sink a receiver decodes into; owned by the back end that made it.
using VideoSinkHandle = void *;

// The receiver of one video stream. Every operation is asynchronous and reports once
// through its completion signal; the manager sets the parameters before start().
class VideoReceiver : public QObject
{
    Q_OBJECT

public:
    enum FILE_FORMAT {
        FILE_FORMAT_MIN = 0,
        FILE_FORMAT_MKV = FILE_FORMAT_MIN,
        FILE_FORMAT_MOV,
        FILE_FORMAT_MP4,
        FILE_FORMAT_MAX = FILE_FORMAT_MP4,
    };
    Q_ENUM(FILE_FORMAT)

    enum STATUS {
        STATUS_MIN = 0,
        STATUS_OK = STATUS_MIN,
        STATUS_FAIL,
        STATUS_INVALID_STATE,
        STATUS_INVALID_URL,
        STATUS_NOT_IMPLEMENTED,
        STATUS_MAX = STATUS_NOT_IMPLEMENTED,
    };
    Q_ENUM(STATUS)

    explicit VideoReceiver(QObject *parent = nullptr);
    ~VideoReceiver() override;

    VideoSinkHandle sink() const { return _sink; }
    QQuickItem *widget() const { return _widget; }
    ZVRVideoStreamInfo *videoStreamInfo() const { return _videoStreamInfo; }
    QString name() const { return _name; }
    QString uri() const { return _uri; }
    bool started() const { return _started; }
    bool decoding() const { return _decoding.load(); }
    bool lifecycleManaged() const { return _lifecycleManaged.load(std::memory_order_acquire); }
    bool recording() const { return _recording; }
    bool streaming() const { return _streaming; }
    bool lowLatency() const { return _lowLatency; }
    int rtpJitterLatencyMs() const { return _rtpJitterLatencyMs; }
    QString stunServer() const { return _stunServer; }
    bool autoReconnect() const { return _autoReconnect.load(); }

    virtual void setSink(VideoSinkHandle sink);
    virtual void setWidget(QQuickItem *widget);
    void setVideoStreamInfo(ZVRVideoStreamInfo *info);
    void setName(const QString &name);
    void setUri(const QString &uri);
    void setStarted(bool started);
    void setLifecycleManaged(bool managed);
    void setLowLatency(bool lowLatency);
    void setRtpJitterLatencyMs(int ms);
    void setStunServer(const QString &stunServer);
    void setAutoReconnect(bool enabled);

signals:
    void timeout();
    void streamingChanged(bool active);
    void decodingChanged(bool active);
    void recordingChanged(bool active);
    void recordingStarted(const QString &filename);
    void videoSizeChanged(QSize size);
    void sinkChanged(VideoSinkHandle sink);
    void nameChanged(const QString &name);
    void uriChanged(const QString &uri);
    void startedChanged(bool started);
    void lowLatencyChanged(bool lowLatency);
    void rtpJitterLatencyMsChanged(int ms);
    void stunServerChanged(const QString &stunServer);
    void autoReconnectChanged(bool enabled);
    void videoStreamInfoChanged();
    void widgetChanged(QQuickItem *widget);
    void onStartComplete(VideoReceiver::STATUS status);
    void onStopComplete(VideoReceiver::STATUS status);
    void onStartDecodingComplete(VideoReceiver::STATUS status);
    void onStopDecodingComplete(VideoReceiver::STATUS status);
    void onStartRecordingComplete(VideoReceiver::STATUS status);
    void onStopRecordingComplete(VideoReceiver::STATUS status);
    void onTakeScreenshotComplete(VideoReceiver::STATUS status);

public slots:
    // timeout: the stream timeout in seconds.
    virtual void start(uint32_t timeout) = 0;
    virtual void stop() = 0;
    virtual void startDecoding(VideoSinkHandle sink) = 0;
    virtual void stopDecoding() = 0;
    virtual void startRecording(const QString &videoFile, VideoReceiver::FILE_FORMAT format) = 0;
    virtual void stopRecording() = 0;
    virtual void takeScreenshot(const QString &imageFile) = 0;

protected:
    VideoSinkHandle _sink = nullptr;
    QQuickItem *_widget = nullptr;
    ZVRVideoStreamInfo *_videoStreamInfo = nullptr;
    QString _name;
    QString _uri;
    bool _started = false;
    std::atomic<bool> _decoding{false};
    std::atomic<bool> _lifecycleManaged{false};
    bool _recording = false;
    bool _streaming = false;
    bool _lowLatency = false;
    int _rtpJitterLatencyMs = 80;
    QString _stunServer;
    std::atomic<bool> _autoReconnect{true};

    // Implementation state, used by the GStreamer receiver.
    bool _endOfStream = false;
    bool _removingDecoder = false;
    bool _removingRecorder = false;
    int _bufferMode = 0; // negative: low latency, no clock sync at the sink
    std::atomic<qint64> _lastSourceFrameTime{0};
    std::atomic<qint64> _lastVideoFrameTime{0};
    int _watchdogTicks = 0;
    QTimer _watchdogTimer;
    uint32_t _timeout = 0;
    QString _videoFile;
};

Q_DECLARE_METATYPE(VideoReceiver::STATUS)
Q_DECLARE_METATYPE(VideoReceiver::FILE_FORMAT)
