#pragma once

#include "VideoReceiver.h"
#include "ZVRClock.h"

#include <QtCore/QMutex>
#include <QtCore/QStringList>

#include <gst/gst.h>

#include <atomic>
#include <functional>

class GstVideoWorker;

// Plays one stream through a GStreamer pipeline on a worker thread of its own: a source
// from the source factory, a tee, a decoding branch into the given sink and a recording
// branch into a file. Every operation hops onto the worker and reports by its signal.
// Thread: constructed, destroyed and timed on its own thread; pipeline work on the worker.
class GstVideoReceiver : public VideoReceiver
{
    Q_OBJECT
    Q_PROPERTY(QString decoderName READ decoderName NOTIFY decoderStatsChanged)
    Q_PROPERTY(quint64 processedFrames READ processedFrames NOTIFY decoderStatsChanged)
    Q_PROPERTY(quint64 droppedFrames READ droppedFrames NOTIFY decoderStatsChanged)
    Q_PROPERTY(qint64 currentJitterNs READ currentJitterNs NOTIFY decoderStatsChanged)
    Q_PROPERTY(double qosProportion READ qosProportion NOTIFY decoderStatsChanged)
    Q_PROPERTY(int qosQuality READ qosQuality NOTIFY decoderStatsChanged)

public:
    enum class WatchdogVerdict { Ok, SourceTimeout, DecoderTimeout };

    explicit GstVideoReceiver(QObject *parent = nullptr);
    ~GstVideoReceiver() override;

    // Runs fn on context's thread after the delay; dropped when context dies first.
    using ReconnectTimer = std::function<void(int seconds, QObject *context, std::function<void()> fn)>;

    // Before start(): the watchdog's clock (the steady clock unless told otherwise) and what
    // waits out the reconnect delays (a QTimer). Tests give their own, so none waits out a
    // real timeout.
    void setClock(ZVRClock clock);
    void setReconnectTimer(ReconnectTimer timer);

    QString decoderName() const;
    quint64 processedFrames() const { return _processedFrames; }
    quint64 droppedFrames() const { return _droppedFrames; }
    qint64 currentJitterNs() const { return _currentJitterNs; }
    double qosProportion() const { return _qosProportion; }
    int qosQuality() const { return _qosQuality; }
    // A new reference to the running pipeline, or null.
    GstElement *pipeline();

    // Strict limits: the source may be silent for timeout seconds, the decoder twice that.
    static WatchdogVerdict watchdogVerdict(qint64 now, qint64 lastSourceFrame, qint64 lastVideoFrame,
                                           uint32_t timeout, bool checkDecoder);
    // 1, 2, 4, 8, 16, then 30 s.
    static int reconnectDelaySeconds(int attempt);
    // The ids of the collection's video streams, in order.
    static QStringList videoStreamIds(GstStreamCollection *collection);
    // Where a recording is written until it is complete, beside its own name and with its
    // extension ("flight.mp4" is "flight.partial.mp4"): what a crash leaves stays playable.
    static QString partialRecordingName(const QString &videoFile);
    // The name a partial recording takes when it ends; empty for a name that is no partial one.
    static QString completedRecordingName(const QString &partialFile);

signals:
    void decoderStatsChanged();

public slots:
    void start(uint32_t timeout) override;
    void stop() override;
    void startDecoding(VideoSinkHandle sink) override;
    void stopDecoding() override;
    void startRecording(const QString &videoFile, VideoReceiver::FILE_FORMAT format) override;
    void stopRecording() override;
    void takeScreenshot(const QString &imageFile) override;
    void dumpPipelineGraph(const QString &tag = QStringLiteral("manual"));
    // The watchdog timer's slot: queues one check on the worker.
    void watchdogCheck();

private slots:
    void _handleEOS();

private:
    bool _onWorker() const;
    // The watchdog counts whole seconds, 0 meaning never.
    qint64 _nowSecs() const { return _clock.nowMs() / 1000; }
    QString _shownUri() const;
    void _dumpGraph(const char *name, bool toCache = false);
    void _clearFailedStart();
    void _onNewSourcePad(GstPad *pad);
    void _onNewDecoderPad(GstPad *pad);
    void _noteTeeFrame();
    void _noteVideoSinkFrame();
    void _releaseSourcePad();

    void _ensureVideoSinkInPipeline();
    bool _addDecoder(GstElement *src);
    GstElement *_makeDecoder();
    bool _addVideoSink(GstPad *pad);
    void _logDecodebin3SelectedCodec(GstElement *decoder);
    QSize _videoSize();
    bool _unlinkBranch(GstElement *valve);
    void _shutdownDecodingBranch();

    GstElement *_makeFileSink(const QString &videoFile, FILE_FORMAT format);
    void _removeFileSink();
    void _shutdownRecordingBranch();
    void _completeRecordingFile();

    void _runWatchdogCheck();
    void _scheduleReconnect(const char *reason);
    void _scheduleReconnectOnOwnThread(const QString &reason, uint32_t restartTimeout, const QString &uri);
    void _handleBusMessage(GstMessage *message);
    void _handleError(GstMessage *message);
    void _handleStateChanged(GstMessage *message);
    void _reportFailure(const QString &text);

    static void _onNewPad(GstElement *element, GstPad *pad, gpointer data);
    static GstPadProbeReturn _teeProbe(GstPad *pad, GstPadProbeInfo *info, gpointer data);
    static GstPadProbeReturn _videoSinkProbe(GstPad *pad, GstPadProbeInfo *info, gpointer data);
    static GstPadProbeReturn _eosProbe(GstPad *pad, GstPadProbeInfo *info, gpointer data);
    static GstPadProbeReturn _keyframeWatch(GstPad *pad, GstPadProbeInfo *info, gpointer data);
    static gboolean _onBusMessage(GstBus *bus, GstMessage *message, gpointer data);

    GstElement *_decoder = nullptr;
    GstElement *_decoderValve = nullptr;
    GstElement *_fileSink = nullptr;
    GstElement *_pipeline = nullptr;
    QMutex _pipelineMutex; // guards _pipeline while it is set or cleared, and others' references to it
    GstElement *_recorderValve = nullptr;
    GstElement *_source = nullptr;
    GstElement *_tee = nullptr;
    GstElement *_videoSink = nullptr;
    GstVideoWorker *_worker = nullptr;
    int _reconnectAttempts = 0; // own thread only
    std::atomic<quint64> _stopGeneration{0};
    std::atomic<quint64> _teeFrameCount{0};
    gulong _teeProbeId = 0;
    gulong _videoSinkProbeId = 0;
    gulong _sourceEosProbeId = 0;
    GstPad *_sourcePad = nullptr;
    gulong _keyframeProbeId = 0;
    std::atomic<bool> _keyframeProbeRemoved{false}; // the probe removed itself at the key frame
    bool _stopRecordingPending = false;
    mutable QMutex _decoderStatsMutex; // guards _decoderName
    QString _decoderName;
    quint64 _processedFrames = 0;
    quint64 _droppedFrames = 0;
    qint64 _currentJitterNs = 0;
    double _qosProportion = 1.0;
    int _qosQuality = 1000000;
    std::atomic<bool> _decoderStatsDirty{false};
    QMutex _failureMutex; // guards _lastFailure; errors come from any streaming thread
    QString _lastFailure;
    std::atomic<bool> _failing{false};
    ZVRClock _clock;
    ReconnectTimer _reconnectTimer;
};
