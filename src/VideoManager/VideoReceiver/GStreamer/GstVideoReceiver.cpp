#include "GstVideoReceiver.h"

#include "GStreamerHelpers.h"
#include "GstSourceFactory.h"
#include "GstVideoWorker.h"
#include "HwBuffers.h"
#include "ZVRLoggingCategory.h"
#include "ZVRQVideoSinkController.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <algorithm>
#include <filesystem>

ZVR_LOGGING_CATEGORY(GstVideoReceiverLog, "Video.GStreamer.GstVideoReceiver")

namespace {

constexpr int kFinalizeTimeoutMs = 3000;
// An MP4 or MOV recording is written in fragments of this length, each with its own index.
constexpr guint kRecordingFragmentMs = 1000;
// A stop that finalises a recording may take the finalisation wait plus two state changes.
constexpr int kWorkerShutdownMs = 10000;

gboolean firstSrcPad(GstElement *, GstPad *pad, gpointer data)
{
    *static_cast<GstPad **>(data) = GST_PAD(gst_object_ref(pad));
    return FALSE;
}

GstPad *findFirstSrcPad(GstElement *element)
{
    GstPad *pad = nullptr;
    gst_element_foreach_src_pad(element, firstSrcPad, &pad);
    return pad;
}

void removeProbe(GstElement *element, const char *padName, gulong id)
{
    if (!element || !id) {
        return;
    }
    if (GstPad *pad = gst_element_get_static_pad(element, padName)) {
        gst_pad_remove_probe(pad, id);
        gst_object_unref(pad);
    }
}

// Takes element out of whatever bin holds it and brings it down.
void detachAndStop(GstElement *element, GstElement *pipeline)
{
    GstObject *parent = gst_element_get_parent(element);
    if (!parent) {
        return;
    }
    if (pipeline && parent == GST_OBJECT(pipeline)) {
        gst_bin_remove(GST_BIN(pipeline), element);
    }
    gst_element_set_state(element, GST_STATE_NULL);
    gst_element_get_state(element, nullptr, nullptr, GST_CLOCK_TIME_NONE);
    gst_object_unref(parent);
}

// Sets the structure's field to the named value of the element's enumeration property; the
// value must carry the enumeration's own type to reach the element.
bool setEnumField(GstStructure *structure, const char *factoryName, const char *property, const char *nick)
{
    GstElementFactory *factory = gst_element_factory_find(factoryName);
    if (!factory) {
        return false;
    }
    GstPluginFeature *loaded = gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory));
    gst_object_unref(factory);
    if (!loaded) {
        return false;
    }
    bool set = false;
    const GType type = gst_element_factory_get_element_type(GST_ELEMENT_FACTORY(loaded));
    gpointer elementClass = type ? g_type_class_ref(type) : nullptr;
    GParamSpec *spec = elementClass ? g_object_class_find_property(G_OBJECT_CLASS(elementClass), property) : nullptr;
    if (spec && G_IS_PARAM_SPEC_ENUM(spec)) {
        GEnumValue *value = g_enum_get_value_by_nick(G_PARAM_SPEC_ENUM(spec)->enum_class, nick);
        if (value) {
            GValue field = G_VALUE_INIT;
            g_value_init(&field, spec->value_type);
            g_value_set_enum(&field, value->value);
            gst_structure_take_value(structure, property, &field);
            set = true;
        }
    }
    if (elementClass) {
        g_type_class_unref(elementClass);
    }
    gst_object_unref(loaded);
    return set;
}

QString sanitizedGst(const gchar *text)
{
    return GStreamer::redactText(QString::fromUtf8(text));
}

void qtReconnectTimer(int seconds, QObject *context, std::function<void()> fn)
{
    QTimer::singleShot(seconds * 1000, context, std::move(fn));
}

} // namespace

GstVideoReceiver::GstVideoReceiver(QObject *parent)
    : VideoReceiver(parent)
    , _worker(new GstVideoWorker(this))
    , _reconnectTimer(&qtReconnectTimer)
{
    qCDebug(GstVideoReceiverLog) << "Receiver created" << this;
    _worker->start();
    connect(&_watchdogTimer, &QTimer::timeout, this, &GstVideoReceiver::watchdogCheck);
}

GstVideoReceiver::~GstVideoReceiver()
{
    stop();
    if (!_worker->shutdown(kWorkerShutdownMs) && QThread::currentThread() != _worker) {
        // Freeing the worker under its task would crash; leave it to end on its own.
        qCCritical(GstVideoReceiverLog) << "Worker still busy after" << kWorkerShutdownMs
                                        << "ms; leaving it running" << _worker;
        _worker->setParent(nullptr);
        connect(_worker, &QThread::finished, _worker, &QObject::deleteLater);
        _worker = nullptr;
    }
    qCDebug(GstVideoReceiverLog) << "Receiver destroyed" << this;
}

void GstVideoReceiver::setClock(ZVRClock clock)
{
    _clock = std::move(clock);
}

void GstVideoReceiver::setReconnectTimer(ReconnectTimer timer)
{
    _reconnectTimer = timer ? std::move(timer) : ReconnectTimer(&qtReconnectTimer);
}

QString GstVideoReceiver::decoderName() const
{
    QMutexLocker locker(&_decoderStatsMutex);
    return _decoderName;
}

GstElement *GstVideoReceiver::pipeline()
{
    QMutexLocker locker(&_pipelineMutex);
    return _pipeline ? GST_ELEMENT(gst_object_ref(_pipeline)) : nullptr;
}

bool GstVideoReceiver::_onWorker() const
{
    return QThread::currentThread() == _worker;
}

QString GstVideoReceiver::_shownUri() const
{
    return GStreamer::redactUri(_uri);
}

void GstVideoReceiver::_dumpGraph(const char *name, bool toCache)
{
    GstElement *pipeline = this->pipeline();
    if (!pipeline) {
        return;
    }
    gst_debug_bin_to_dot_file(GST_BIN(pipeline), GST_DEBUG_GRAPH_SHOW_ALL, name);
    if (toCache) {
        const QString path = GStreamer::writePipelineDot(pipeline, name);
        if (!path.isEmpty()) {
            qCInfo(GstVideoReceiverLog) << "Pipeline graph saved to" << path;
        }
    }
    gst_object_unref(pipeline);
}

// ---- start and stop ----

void GstVideoReceiver::start(uint32_t timeout)
{
    if (!_onWorker()) {
        _worker->dispatch([this, timeout] { start(timeout); });
        return;
    }
    if (_pipeline) {
        qCDebug(GstVideoReceiverLog) << "Already running!" << _shownUri();
        emit onStartComplete(STATUS_INVALID_STATE);
        return;
    }
    if (_uri.isEmpty()) {
        qCDebug(GstVideoReceiverLog) << "Failed because URI is not specified";
        emit onStartComplete(STATUS_INVALID_URL);
        return;
    }
    _timeout = timeout;
    _bufferMode = _lowLatency ? -1 : 0;
    qCDebug(GstVideoReceiverLog) << "Starting" << _shownUri() << ", lowLatency" << _lowLatency << ", timeout"
                                 << _timeout;
    static std::once_flag dotHint;
    std::call_once(dotHint, [] {
        if (qEnvironmentVariableIsEmpty("GST_DEBUG_DUMP_DOT_DIR")) {
            qCInfo(GstVideoReceiverLog)
                << "Pipeline dot-graph dumps are disabled. Set GST_DEBUG_DUMP_DOT_DIR=/path/to/dir to enable.";
        }
    });
    _endOfStream = false;

    GstElement *decoderQueue = nullptr;
    GstElement *recorderQueue = nullptr;
    bool inPipeline = false;
    const char *failure = nullptr;

    _tee = gst_element_factory_make("tee", nullptr);
    if (!_tee) {
        failure = "gst_element_factory_make('tee') failed";
    } else if (GstPad *teeSink = gst_element_get_static_pad(_tee, "sink")) {
        _lastSourceFrameTime.store(0);
        _teeProbeId = gst_pad_add_probe(teeSink, GST_PAD_PROBE_TYPE_BUFFER, _teeProbe, this, nullptr);
        gst_object_unref(teeSink);
        if (!_teeProbeId) {
            failure = "gst_pad_add_probe(_teeProbe) failed";
        }
    } else {
        failure = "gst_element_get_static_pad() failed";
    }
    if (!failure && !(decoderQueue = gst_element_factory_make("queue", nullptr))) {
        failure = "gst_element_factory_make('queue') failed";
    }
    if (!failure) {
        // Two buffers, oldest dropped: the picture never falls behind the stream.
        g_object_set(decoderQueue, "leaky", 2, "max-size-buffers", 2, "max-size-bytes", 0, "max-size-time",
                     guint64(0), nullptr);
        if (!(_decoderValve = gst_element_factory_make("valve", nullptr))) {
            failure = "gst_element_factory_make('valve') failed";
        }
    }
    if (!failure && !(recorderQueue = gst_element_factory_make("queue", nullptr))) {
        failure = "gst_element_factory_make('queue') failed";
    }
    if (!failure && !(_recorderValve = gst_element_factory_make("valve", nullptr))) {
        failure = "gst_element_factory_make('valve') failed";
    }
    if (!failure) {
        g_object_set(_decoderValve, "drop", TRUE, nullptr);
        g_object_set(_recorderValve, "drop", TRUE, nullptr);
        GstElement *pipeline = gst_pipeline_new("receiver");
        if (!pipeline) {
            failure = "gst_pipeline_new() failed";
        } else {
            gst_object_ref_sink(pipeline);
            g_object_set(pipeline, "message-forward", TRUE, nullptr);
            QMutexLocker locker(&_pipelineMutex);
            _pipeline = pipeline;
        }
    }
    if (!failure) {
        GStreamer::SourceFactory::Config config;
        config.bufferMode = _bufferMode < 0    ? GStreamer::SourceFactory::Config::Off
                            : _bufferMode == 0 ? GStreamer::SourceFactory::Config::DropLate
                                               : GStreamer::SourceFactory::Config::KeepLate;
        config.latencyMs = _rtpJitterLatencyMs;
        config.doRetransmission = _bufferMode >= 0 && _rtpJitterLatencyMs > 39;
        config.stunServer = _stunServer;
        _source = GStreamer::SourceFactory::create(_uri, config);
        if (!_source) {
            failure = "SourceFactory::create() failed";
        }
    }
    if (!failure) {
        gst_bin_add_many(GST_BIN(_pipeline), _source, _tee, decoderQueue, _decoderValve, recorderQueue,
                         _recorderValve, nullptr);
        inPipeline = true;
        if (GstPad *pad = findFirstSrcPad(_source)) {
            _onNewSourcePad(pad);
            gst_object_unref(pad);
        } else {
            g_signal_connect(_source, "pad-added", G_CALLBACK(_onNewPad), this);
        }
        if (!gst_element_link_many(_tee, decoderQueue, _decoderValve, nullptr)) {
            failure = "Unable to link decoder queue";
        } else if (!gst_element_link_many(_tee, recorderQueue, _recorderValve, nullptr)) {
            failure = "Unable to link recorder queue";
        }
    }
    if (!failure) {
        if (GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(_pipeline))) {
            gst_bus_enable_sync_message_emission(bus);
            g_signal_connect(bus, "sync-message", G_CALLBACK(_onBusMessage), this);
            gst_bus_set_sync_handler(bus, HwBuffers::onBusSyncMessage, nullptr, nullptr);
            gst_object_unref(bus);
        }
        _dumpGraph("pipeline-initial");
        if (gst_element_set_state(_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
            failure = "";
        }
    }
    if (failure) {
        _reportFailure(*failure ? QStringLiteral("Failed: %1").arg(QLatin1String(failure)) : QStringLiteral("Failed"));
        if (!inPipeline) {
            for (GstElement *loose : {_recorderValve, recorderQueue, _decoderValve, decoderQueue, _tee, _source}) {
                if (loose) {
                    gst_object_unref(gst_object_ref_sink(loose));
                }
            }
        }
        _clearFailedStart();
        emit onStartComplete(STATUS_FAIL);
        return;
    }
    _dumpGraph("pipeline-started");
    qCDebug(GstVideoReceiverLog) << "Started" << _shownUri();
    QMetaObject::invokeMethod(this, [this] { _watchdogTimer.start(1000); }, Qt::QueuedConnection);
    emit onStartComplete(STATUS_OK);
}

void GstVideoReceiver::_clearFailedStart()
{
    GstElement *pipeline = nullptr;
    {
        QMutexLocker locker(&_pipelineMutex);
        pipeline = std::exchange(_pipeline, nullptr);
    }
    if (pipeline) {
        if (GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline))) {
            g_signal_handlers_disconnect_matched(bus, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
            gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
            gst_object_unref(bus);
        }
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_element_get_state(pipeline, nullptr, nullptr, GST_CLOCK_TIME_NONE);
    }
    _releaseSourcePad();
    if (pipeline) {
        gst_object_unref(pipeline);
    }
    _recorderValve = nullptr;
    _decoderValve = nullptr;
    _tee = nullptr;
    _source = nullptr;
    _teeProbeId = 0;
    _lastSourceFrameTime.store(0);
    // The source's pad may have been linked before the failure.
    if (_streaming) {
        _streaming = false;
        emit streamingChanged(false);
    }
}

void GstVideoReceiver::_releaseSourcePad()
{
    if (_sourcePad) {
        if (_sourceEosProbeId) {
            gst_pad_remove_probe(_sourcePad, _sourceEosProbeId);
        }
        gst_object_unref(_sourcePad);
    }
    _sourcePad = nullptr;
    _sourceEosProbeId = 0;
}

void GstVideoReceiver::_onNewSourcePad(GstPad *pad)
{
    if (!gst_element_link(_source, _tee)) {
        qCCritical(GstVideoReceiverLog) << "Unable to link source";
        return;
    }
    if (!_streaming) {
        _streaming = true;
        qCDebug(GstVideoReceiverLog) << "Streaming started" << _shownUri();
        emit streamingChanged(true);
    }
    _sourceEosProbeId = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, _eosProbe, this, nullptr);
    if (_sourceEosProbeId) {
        _sourcePad = GST_PAD(gst_object_ref(pad));
    }
    if (_videoSink) {
        _dumpGraph("pipeline-with-new-source-pad");
        _ensureVideoSinkInPipeline();
        if (_addDecoder(_decoderValve)) {
            g_object_set(_decoderValve, "drop", FALSE, nullptr);
            qCDebug(GstVideoReceiverLog) << "Decoding started" << _shownUri();
        } else {
            qCCritical(GstVideoReceiverLog) << "_addDecoder() failed";
            _shutdownDecodingBranch();
        }
    }
}

void GstVideoReceiver::_onNewPad(GstElement *element, GstPad *pad, gpointer data)
{
    auto *self = static_cast<GstVideoReceiver *>(data);
    if (element == self->_source) {
        self->_onNewSourcePad(pad);
    } else if (element == self->_decoder) {
        self->_onNewDecoderPad(pad);
    } else {
        qCDebug(GstVideoReceiverLog) << "Unexpected call!";
    }
}

GstPadProbeReturn GstVideoReceiver::_eosProbe(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    if (data && info && GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        if (GST_EVENT_TYPE(gst_pad_probe_info_get_event(info)) == GST_EVENT_EOS) {
            static_cast<GstVideoReceiver *>(data)->_endOfStream = true;
        }
    }
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn GstVideoReceiver::_teeProbe(GstPad *, GstPadProbeInfo *, gpointer data)
{
    if (data) {
        static_cast<GstVideoReceiver *>(data)->_noteTeeFrame();
    }
    return GST_PAD_PROBE_OK;
}

void GstVideoReceiver::_noteTeeFrame()
{
    _lastSourceFrameTime.store(_nowSecs(), std::memory_order_relaxed);
    if (_failing.load(std::memory_order_relaxed)) {
        QMutexLocker locker(&_failureMutex);
        if (_failing.exchange(false)) {
            _lastFailure.clear();
            qCInfo(GstVideoReceiverLog) << "Source receiving frames again:" << _shownUri();
        }
    }
    if (_reconnectAttempts != 0) {
        QMetaObject::invokeMethod(this, [this] { _reconnectAttempts = 0; }, Qt::QueuedConnection);
    }
    const quint64 n = _teeFrameCount.fetch_add(1, std::memory_order_relaxed) + 1;
    if (n == 1) {
        qCInfo(GstVideoReceiverLog) << "Source receiving frames (tee):" << _shownUri();
    } else if (n % 300 == 0) {
        qCDebug(GstVideoReceiverLog) << "Source flow: teeFrames=" << n << "decoding=" << _decoding.load()
                                     << _shownUri();
    }
}

GstPadProbeReturn GstVideoReceiver::_videoSinkProbe(GstPad *, GstPadProbeInfo *, gpointer data)
{
    if (data) {
        static_cast<GstVideoReceiver *>(data)->_noteVideoSinkFrame();
    }
    return GST_PAD_PROBE_OK;
}

void GstVideoReceiver::_noteVideoSinkFrame()
{
    _lastVideoFrameTime.store(_nowSecs(), std::memory_order_relaxed);
    if (!_decoding.exchange(true)) {
        qCDebug(GstVideoReceiverLog) << "Decoding started";
        emit decodingChanged(true);
    }
}

void GstVideoReceiver::stop()
{
    if (!_onWorker()) {
        _worker->dispatch([this] { stop(); });
        return;
    }
    qCDebug(GstVideoReceiverLog) << "Stopping" << _shownUri();
    _stopGeneration.fetch_add(1, std::memory_order_relaxed);
    QMetaObject::invokeMethod(this, [this] { _watchdogTimer.stop(); }, Qt::QueuedConnection);
    if (_teeProbeId) {
        removeProbe(_tee, "sink", _teeProbeId);
        _teeProbeId = 0;
    }
    if (_pipeline) {
        if (GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(_pipeline))) {
            gst_bus_disable_sync_message_emission(bus);
            g_signal_handlers_disconnect_matched(bus, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
            gboolean recorderDropping = TRUE;
            g_object_get(_recorderValve, "drop", &recorderDropping, nullptr);
            if (!recorderDropping) {
                // Finish the file before the pipeline goes down, so its index is written.
                gst_element_send_event(_pipeline, gst_event_new_eos());
                QElapsedTimer elapsed;
                elapsed.start();
                bool done = false;
                while (!done) {
                    const qint64 left = kFinalizeTimeoutMs - elapsed.elapsed();
                    if (left <= 0) {
                        break;
                    }
                    GstMessage *message = gst_bus_timed_pop_filtered(
                        bus, GstClockTime(left) * GST_MSECOND,
                        GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_ELEMENT));
                    if (!message) {
                        break;
                    }
                    switch (GST_MESSAGE_TYPE(message)) {
                    case GST_MESSAGE_ELEMENT:
                        if (gst_message_has_name(message, "splitmuxsink-fragment-closed")) {
                            qCDebug(GstVideoReceiverLog) << "splitmuxsink fragment finalized";
                            done = true;
                        }
                        break;
                    case GST_MESSAGE_EOS:
                        qCDebug(GstVideoReceiverLog) << "End of stream received (fallback path)";
                        done = true;
                        break;
                    default:
                        qCCritical(GstVideoReceiverLog) << "Error stopping pipeline!";
                        done = true;
                        break;
                    }
                    gst_message_unref(message);
                }
                if (!done) {
                    qCWarning(GstVideoReceiverLog).noquote()
                        << "splitmuxsink finalize signal not received within" << kFinalizeTimeoutMs
                        << "ms — forcing pipeline NULL (recording may be truncated; "
                           "its fragments up to the last second play)";
                }
            }
            gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
            gst_object_unref(bus);
        } else {
            qCCritical(GstVideoReceiverLog) << "gst_pipeline_get_bus() failed";
        }
        gst_element_set_state(_pipeline, GST_STATE_NULL);
        gst_element_get_state(_pipeline, nullptr, nullptr, GST_CLOCK_TIME_NONE);
        if (_fileSink) {
            _shutdownRecordingBranch();
        }
        if (_videoSink) {
            _shutdownDecodingBranch();
        }
        // Without a sink the decoding branch's shutdown did not release the source pad.
        _releaseSourcePad();
        _dumpGraph("pipeline-stopped");
        GstElement *pipeline = nullptr;
        {
            QMutexLocker locker(&_pipelineMutex);
            pipeline = std::exchange(_pipeline, nullptr);
        }
        gst_object_unref(pipeline);
        _decoderValve = nullptr;
        _source = nullptr;
        _tee = nullptr;
        _recorderValve = nullptr;
        _lastSourceFrameTime.store(0);
        if (_streaming) {
            _streaming = false;
            qCDebug(GstVideoReceiverLog) << "Streaming stopped" << _shownUri();
            emit streamingChanged(false);
        } else {
            qCDebug(GstVideoReceiverLog) << "Streaming did not start" << _shownUri();
        }
    }
    qCDebug(GstVideoReceiverLog) << "Stopped" << _shownUri();
    const HwBuffers::PathStats stats = HwBuffers::formatPathStats(true);
    if (stats.hwFrames != 0 && GstVideoReceiverLog().isInfoEnabled()) {
        qCInfo(GstVideoReceiverLog) << "HW path stats" << _shownUri() << stats.text + HwBuffers::takeExtraPathStats();
    }
    emit onStopComplete(STATUS_OK);
}

// ---- decoding ----

void GstVideoReceiver::startDecoding(VideoSinkHandle sink)
{
    if (!sink) {
        qCCritical(GstVideoReceiverLog) << "VideoSink is NULL" << _shownUri();
        return;
    }
    if (!_onWorker()) {
        _worker->dispatch([this, sink] { startDecoding(sink); });
        return;
    }
    qCDebug(GstVideoReceiverLog) << "Starting decoding" << _shownUri();
    auto *videoSink = static_cast<GstElement *>(sink);
    STATUS status = STATUS_OK;
    if (!_widget) {
        qCDebug(GstVideoReceiverLog) << "Video Widget is NULL" << _shownUri();
        status = STATUS_FAIL;
    } else {
        if (!_pipeline && _videoSink) {
            removeProbe(_videoSink, "sink", _videoSinkProbeId);
            _videoSinkProbeId = 0;
            gst_object_unref(std::exchange(_videoSink, nullptr));
        }
        if (_videoSink || _decoding) {
            qCDebug(GstVideoReceiverLog) << "Already decoding!" << _shownUri();
            status = STATUS_INVALID_STATE;
        } else if (GstPad *pad = gst_element_get_static_pad(videoSink, "sink")) {
            _lastVideoFrameTime.store(0);
            _videoSinkProbeId = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, _videoSinkProbe, this, nullptr);
            gst_object_unref(pad);
            _videoSink = GST_ELEMENT(gst_object_ref(videoSink));
            _removingDecoder = false;
            if (_streaming) {
                _ensureVideoSinkInPipeline();
                if (_addDecoder(_decoderValve)) {
                    g_object_set(_decoderValve, "drop", FALSE, nullptr);
                    qCDebug(GstVideoReceiverLog) << "Decoding started" << _shownUri();
                } else {
                    qCCritical(GstVideoReceiverLog) << "_addDecoder() failed" << _shownUri();
                    _shutdownDecodingBranch();
                    status = STATUS_FAIL;
                }
            }
        } else {
            qCCritical(GstVideoReceiverLog) << "Unable to find sink pad of video sink" << _shownUri();
            status = STATUS_FAIL;
        }
    }
    emit onStartDecodingComplete(status);
}

void GstVideoReceiver::_ensureVideoSinkInPipeline()
{
    if (!_videoSink || !_pipeline) {
        return;
    }
    if (GstObject *parent = gst_element_get_parent(_videoSink)) {
        gst_object_unref(parent);
        return;
    }
    g_object_set(_videoSink, "sync", _bufferMode >= 0 ? TRUE : FALSE, nullptr);
    gst_bin_add(GST_BIN(_pipeline), GST_ELEMENT(gst_object_ref(_videoSink)));
    gst_element_set_state(_videoSink, GST_STATE_PAUSED);
}

GstElement *GstVideoReceiver::_makeDecoder()
{
    GstElement *decoder = gst_element_factory_make("decodebin3", nullptr);
    if (!decoder) {
        qCCritical(GstVideoReceiverLog) << "gst_element_factory_make('decodebin3') failed";
    }
    return decoder;
}

bool GstVideoReceiver::_addDecoder(GstElement *src)
{
    GstElement *decoder = _makeDecoder();
    if (!decoder) {
        qCCritical(GstVideoReceiverLog) << "_makeDecoder() failed";
        return false;
    }
    _decoder = GST_ELEMENT(gst_object_ref_sink(decoder));
    // The first frame is due within the watchdog's time from here.
    _lastVideoFrameTime.store(0);
    gst_bin_add(GST_BIN(_pipeline), _decoder);
    gst_element_sync_state_with_parent(_decoder);
    _dumpGraph("pipeline-with-decoder");
    if (!gst_element_link(src, _decoder)) {
        qCCritical(GstVideoReceiverLog) << "Unable to link decoder";
        gst_element_set_state(_decoder, GST_STATE_NULL);
        gst_element_get_state(_decoder, nullptr, nullptr, GST_CLOCK_TIME_NONE);
        gst_bin_remove(GST_BIN(_pipeline), _decoder);
        gst_object_unref(std::exchange(_decoder, nullptr));
        return false;
    }
    if (GstPad *pad = findFirstSrcPad(_decoder)) {
        _onNewDecoderPad(pad);
        gst_object_unref(pad);
    } else {
        g_signal_connect(_decoder, "pad-added", G_CALLBACK(_onNewPad), this);
    }
    return true;
}

void GstVideoReceiver::_onNewDecoderPad(GstPad *pad)
{
    qCDebug(GstVideoReceiverLog) << "_onNewDecoderPad" << _shownUri();
    _dumpGraph("pipeline-with-new-decoder-pad");
    _logDecodebin3SelectedCodec(_decoder);
    if (!_addVideoSink(pad)) {
        qCCritical(GstVideoReceiverLog) << "_addVideoSink() failed";
    }
}

void GstVideoReceiver::_logDecodebin3SelectedCodec(GstElement *decoder)
{
    GstIterator *it = gst_bin_iterate_elements(GST_BIN(decoder));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        auto *child = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory *factory = gst_element_get_factory(child);
        if (factory && gst_element_factory_list_is_type(factory, GST_ELEMENT_FACTORY_TYPE_DECODER)) {
            const QString name = QString::fromUtf8(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)));
            const gchar *plugin = gst_plugin_feature_get_plugin_name(GST_PLUGIN_FEATURE(factory));
            const gchar *klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
            qCDebug(GstVideoReceiverLog) << "Decodebin3 selected codec:rank -" << (plugin ? plugin : qPrintable(name))
                                         << "/" << name << "-" << klass
                                         << (GStreamer::isHardwareDecoderFactory(factory) ? "(HW)" : "(SW)") << ":"
                                         << gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(factory));
            bool changed = false;
            {
                QMutexLocker locker(&_decoderStatsMutex);
                if (_decoderName != name) {
                    _decoderName = name;
                    changed = true;
                }
            }
            if (changed) {
                emit decoderStatsChanged();
            }
            // Decoders must not drop frames on the sink's QoS reports.
            if (g_object_class_find_property(G_OBJECT_GET_CLASS(child), "qos")) {
                g_object_set(child, "qos", FALSE, nullptr);
                qCDebug(GstVideoReceiverLog) << "Disabled QoS on internal decoder" << name;
            }
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
}

bool GstVideoReceiver::_addVideoSink(GstPad *pad)
{
    _ensureVideoSinkInPipeline();
    GstPad *sinkPad = gst_element_get_static_pad(_videoSink, "sink");
    const int result = sinkPad ? int(gst_pad_link(pad, sinkPad)) : -1;
    if (sinkPad) {
        gst_object_unref(sinkPad);
    }
    if (result != GST_PAD_LINK_OK) {
        qCCritical(GstVideoReceiverLog) << "Unable to link decoder pad to video sink, result:" << result;
        detachAndStop(_videoSink, _pipeline);
        return false;
    }
    gst_element_sync_state_with_parent(_videoSink);
    _dumpGraph("pipeline-with-videosink");
    emit videoSizeChanged(_videoSize());
    return true;
}

QSize GstVideoReceiver::_videoSize()
{
    if (!_decoderValve) {
        qCCritical(GstVideoReceiverLog) << "Unable to determine video size - _decoderValve is NULL" << _shownUri();
        return {-1, -1};
    }
    GstPad *pad = gst_element_get_static_pad(_decoderValve, "src");
    if (!pad) {
        qCCritical(GstVideoReceiverLog) << "gst_element_get_static_pad() failed";
        return {-1, -1};
    }
    GstCaps *caps = gst_pad_query_caps(pad, nullptr);
    gst_object_unref(pad);
    if (!caps) {
        qCCritical(GstVideoReceiverLog) << "gst_pad_query_caps() failed";
        return {-1, -1};
    }
    QSize size(-1, -1);
    if (gst_caps_get_size(caps) == 0) {
        qCCritical(GstVideoReceiverLog) << "Unable to determine video size - structure is NULL" << _shownUri();
    } else {
        const GstStructure *s = gst_caps_get_structure(caps, 0);
        int width = 0;
        int height = 0;
        gst_structure_get_int(s, "width", &width);
        gst_structure_get_int(s, "height", &height);
        int orientation = 0;
        if (gst_structure_get_int(s, "video-orientation", &orientation)
            && (orientation == 1 || orientation == 3 || orientation == 6 || orientation == 7)) {
            std::swap(width, height);
        }
        size = QSize(width, height);
    }
    gst_caps_unref(caps);
    return size;
}

void GstVideoReceiver::stopDecoding()
{
    if (!_onWorker()) {
        _worker->dispatch([this] { stopDecoding(); });
        return;
    }
    qCDebug(GstVideoReceiverLog) << "Stopping decoding" << _shownUri();
    STATUS status = STATUS_INVALID_STATE;
    if (_pipeline && _videoSink) {
        g_object_set(_decoderValve, "drop", TRUE, nullptr);
        _removingDecoder = true;
        status = _unlinkBranch(_decoderValve) ? STATUS_OK : STATUS_FAIL;
    } else {
        qCDebug(GstVideoReceiverLog) << "Not decoding!" << _shownUri();
    }
    emit onStopDecodingComplete(status);
}

bool GstVideoReceiver::_unlinkBranch(GstElement *valve)
{
    GstPad *src = gst_element_get_static_pad(valve, "src");
    if (!src) {
        qCCritical(GstVideoReceiverLog) << "gst_element_get_static_pad() failed";
        return false;
    }
    GstPad *peer = gst_pad_get_peer(src);
    if (!peer) {
        gst_object_unref(src);
        qCCritical(GstVideoReceiverLog) << "gst_pad_get_peer() failed";
        return false;
    }
    const bool unlinked = gst_pad_unlink(src, peer);
    gst_object_unref(src);
    if (!unlinked) {
        gst_object_unref(peer);
        qCCritical(GstVideoReceiverLog) << "gst_pad_unlink() failed";
        return false;
    }
    const bool sent = gst_pad_send_event(peer, gst_event_new_eos());
    gst_object_unref(peer);
    if (sent) {
        qCDebug(GstVideoReceiverLog) << "Branch EOS was sent";
        return true;
    }
    qCCritical(GstVideoReceiverLog) << "Branch EOS was NOT sent";
    return false;
}

void GstVideoReceiver::_shutdownDecodingBranch()
{
    if (_decoder) {
        detachAndStop(_decoder, _pipeline);
        gst_object_unref(std::exchange(_decoder, nullptr));
    }
    if (_videoSinkProbeId && _videoSink) {
        removeProbe(_videoSink, "sink", _videoSinkProbeId);
    }
    _videoSinkProbeId = 0;
    _releaseSourcePad();
    _lastVideoFrameTime.store(0);
    if (_videoSink) {
        detachAndStop(_videoSink, _pipeline);
        gst_object_unref(std::exchange(_videoSink, nullptr));
    }
    _removingDecoder = false;
    if (_decoding.exchange(false)) {
        qCDebug(GstVideoReceiverLog) << "Decoding stopped";
        emit decodingChanged(false);
    }
    _dumpGraph("pipeline-decoding-stopped");
}

// ---- recording ----

void GstVideoReceiver::startRecording(const QString &videoFile, FILE_FORMAT format)
{
    if (!_onWorker()) {
        _worker->dispatch([this, videoFile, format] { startRecording(videoFile, format); });
        return;
    }
    qCDebug(GstVideoReceiverLog) << "Starting recording" << _shownUri();
    if (!_pipeline) {
        qCDebug(GstVideoReceiverLog) << "Streaming is not active!" << _shownUri();
        emit onStartRecordingComplete(STATUS_INVALID_STATE);
        return;
    }
    if (_recording) {
        qCDebug(GstVideoReceiverLog) << "Already recording!" << _shownUri();
        emit onStartRecordingComplete(STATUS_INVALID_STATE);
        return;
    }
    qCDebug(GstVideoReceiverLog) << "New video file:" << videoFile << _shownUri();
    GstElement *fileSink = _makeFileSink(videoFile, format);
    if (!fileSink) {
        _fileSink = nullptr;
        qCCritical(GstVideoReceiverLog) << "_makeFileSink() failed" << _shownUri();
        emit onStartRecordingComplete(STATUS_FAIL);
        return;
    }
    _fileSink = GST_ELEMENT(gst_object_ref_sink(fileSink));
    _removingRecorder = false;
    gst_bin_add(GST_BIN(_pipeline), GST_ELEMENT(gst_object_ref(_fileSink)));
    if (!gst_element_link(_recorderValve, _fileSink)) {
        qCCritical(GstVideoReceiverLog) << "Failed to link valve and file sink" << _shownUri();
        _removeFileSink();
        emit onStartRecordingComplete(STATUS_FAIL);
        return;
    }
    gst_element_sync_state_with_parent(_fileSink);
    _dumpGraph("pipeline-with-filesink");
    GstPad *pad = gst_element_get_static_pad(_recorderValve, "src");
    if (!pad) {
        qCCritical(GstVideoReceiverLog) << "gst_element_get_static_pad() failed" << _shownUri();
        _removeFileSink();
        emit onStartRecordingComplete(STATUS_FAIL);
        return;
    }
    _videoFile = videoFile;
    _keyframeProbeRemoved.store(false);
    _keyframeProbeId = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, _keyframeWatch, this, nullptr);
    gst_object_unref(pad);
    g_object_set(_recorderValve, "drop", FALSE, nullptr);
    _recording = true;
    qCDebug(GstVideoReceiverLog) << "Recording started" << _shownUri();
    emit onStartRecordingComplete(STATUS_OK);
    emit recordingChanged(true);
}

void GstVideoReceiver::_removeFileSink()
{
    if (_fileSink) {
        if (GstPad *pad = gst_element_get_static_pad(_recorderValve, "src")) {
            if (GstPad *peer = gst_pad_get_peer(pad)) {
                gst_pad_unlink(pad, peer);
                gst_object_unref(peer);
            }
            gst_object_unref(pad);
        }
        detachAndStop(_fileSink, _pipeline);
        gst_object_unref(std::exchange(_fileSink, nullptr));
    }
}

GstElement *GstVideoReceiver::_makeFileSink(const QString &videoFile, FILE_FORMAT format)
{
    if (format > FILE_FORMAT_MAX || format < FILE_FORMAT_MIN) {
        qCCritical(GstVideoReceiverLog) << "Unsupported file format";
        return nullptr;
    }
    GstElement *splitMux = gst_element_factory_make("splitmuxsink", nullptr);
    if (!splitMux) {
        qCCritical(GstVideoReceiverLog) << "gst_element_factory_make('splitmuxsink') failed";
        return nullptr;
    }
    static const char *const muxers[] = {"matroskamux", "qtmux", "mp4mux"};
    // "location" is a printf pattern for the fragment number: a '%' of the name is literal.
    QByteArray location = partialRecordingName(videoFile).toLocal8Bit();
    location.replace("%", "%%");
    g_object_set(splitMux, "location", location.constData(), "muxer-factory", muxers[format], "max-size-time",
                 guint64(0), "max-size-bytes", guint64(0), "async-finalize", TRUE, "message-forward", TRUE, nullptr);
    if (format != FILE_FORMAT_MKV) {
        // Each second's frames go to the file with their own index, so a recording cut short by
        // a crash plays up to its last second; at the end the muxer gathers the fragments into
        // one plain file. "faststart" would instead keep every frame in a file of the temporary
        // folder until the end, leaving an empty recording behind a crash.
        GstStructure *properties = gst_structure_new("properties", "fragment-duration", G_TYPE_UINT,
                                                     kRecordingFragmentMs, nullptr);
        if (!setEnumField(properties, muxers[format], "fragment-mode", "first-moov-then-finalise")) {
            qCWarning(GstVideoReceiverLog) << "Recording as plain fragments:" << muxers[format]
                                           << "cannot gather them at the end";
        }
        g_object_set(splitMux, "muxer-properties", properties, nullptr);
        gst_structure_free(properties);
    }
    GstElement *bin = gst_bin_new("sinkbin");
    if (!bin) {
        qCCritical(GstVideoReceiverLog) << "gst_bin_new('sinkbin') failed";
        gst_object_unref(gst_object_ref_sink(splitMux));
        return nullptr;
    }
    GstPad *requested = gst_element_request_pad_simple(splitMux, "video");
    if (!requested) {
        qCCritical(GstVideoReceiverLog) << "gst_element_request_pad_simple(splitmuxsink, video) failed";
        gst_object_unref(gst_object_ref_sink(splitMux));
        gst_object_unref(gst_object_ref_sink(bin));
        return nullptr;
    }
    if (!gst_bin_add(GST_BIN(bin), splitMux)) {
        qCCritical(GstVideoReceiverLog) << "gst_bin_add(splitmuxsink) failed";
        gst_element_release_request_pad(splitMux, requested);
        gst_object_unref(requested);
        gst_object_unref(gst_object_ref_sink(splitMux));
        gst_object_unref(gst_object_ref_sink(bin));
        return nullptr;
    }
    GstPad *ghost = gst_ghost_pad_new("sink", requested);
    gst_object_unref(requested);
    if (!ghost) {
        qCCritical(GstVideoReceiverLog) << "gst_ghost_pad_new() failed";
        gst_object_unref(gst_object_ref_sink(bin));
        return nullptr;
    }
    if (!gst_element_add_pad(bin, ghost)) {
        qCCritical(GstVideoReceiverLog) << "gst_element_add_pad(ghost) failed";
        gst_object_unref(gst_object_ref_sink(bin));
        return nullptr;
    }
    return bin;
}

GstPadProbeReturn GstVideoReceiver::_keyframeWatch(GstPad *pad, GstPadProbeInfo *info, gpointer data)
{
    if (!info || !data) {
        qCCritical(GstVideoReceiverLog) << "Invalid arguments";
        return GST_PAD_PROBE_DROP;
    }
    GstBuffer *buffer = gst_pad_probe_info_get_buffer(info);
    if (!buffer || GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT)) {
        return GST_PAD_PROBE_DROP;
    }
    // The recording's running time starts at this key frame.
    if (GST_BUFFER_PTS_IS_VALID(buffer)) {
        gst_pad_set_offset(pad, -gint64(GST_BUFFER_PTS(buffer)));
    }
    qCDebug(GstVideoReceiverLog) << "Got keyframe, stop dropping buffers";
    auto *self = static_cast<GstVideoReceiver *>(data);
    self->_keyframeProbeRemoved.store(true);
    emit self->recordingStarted(self->_videoFile);
    return GST_PAD_PROBE_REMOVE;
}

void GstVideoReceiver::stopRecording()
{
    if (!_onWorker()) {
        _worker->dispatch([this] { stopRecording(); });
        return;
    }
    qCDebug(GstVideoReceiverLog) << "Stopping recording" << _shownUri();
    if (!_pipeline || !_recording) {
        qCDebug(GstVideoReceiverLog) << "Not recording!" << _shownUri();
        emit onStopRecordingComplete(STATUS_INVALID_STATE);
        return;
    }
    // A second call while the file is being finished must not disturb the first.
    if (_removingRecorder) {
        qCDebug(GstVideoReceiverLog) << "Recording is already being finalised" << _shownUri();
        emit onStopRecordingComplete(STATUS_INVALID_STATE);
        return;
    }
    g_object_set(_recorderValve, "drop", TRUE, nullptr);
    _removingRecorder = true;
    if (_unlinkBranch(_recorderValve)) {
        _stopRecordingPending = true;
    } else {
        _removingRecorder = false;
        emit onStopRecordingComplete(STATUS_FAIL);
    }
}

void GstVideoReceiver::_shutdownRecordingBranch()
{
    if (_keyframeProbeId && _recorderValve && !_keyframeProbeRemoved.load()) {
        removeProbe(_recorderValve, "src", _keyframeProbeId);
    }
    _keyframeProbeId = 0;
    if (_fileSink) {
        detachAndStop(_fileSink, _pipeline);
        gst_object_unref(std::exchange(_fileSink, nullptr));
        _completeRecordingFile();
    }
    _removingRecorder = false;
    if (_recording) {
        _recording = false;
        qCDebug(GstVideoReceiverLog) << "Recording stopped";
        emit recordingChanged(false);
    }
    if (_stopRecordingPending) {
        _stopRecordingPending = false;
        emit onStopRecordingComplete(STATUS_OK);
    }
    _dumpGraph("pipeline-recording-stopped");
}

void GstVideoReceiver::_completeRecordingFile()
{
    const QString partial = partialRecordingName(_videoFile);
    if (!QFileInfo::exists(partial)) {
        // No key frame came, so no file was begun.
        qCDebug(GstVideoReceiverLog) << "No recording file to complete";
        return;
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(_videoFile).toStdString(),
                            error);
    if (error) {
        qCWarning(GstVideoReceiverLog) << "Recording kept as" << partial << ":" << error.message().c_str();
    }
}

QString GstVideoReceiver::partialRecordingName(const QString &videoFile)
{
    const QFileInfo info(videoFile);
    if (info.suffix().isEmpty()) {
        return videoFile + QStringLiteral(".partial");
    }
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".partial.") + info.suffix();
}

QString GstVideoReceiver::completedRecordingName(const QString &partialFile)
{
    const QFileInfo info(partialFile);
    const QString name = info.fileName();
    if (name.endsWith(QLatin1String(".partial"))) {
        return name.size() > 8 ? info.path() + QLatin1Char('/') + name.chopped(8) : QString();
    }
    const QString marker = QStringLiteral(".partial.") + info.suffix();
    if (info.suffix().isEmpty() || !name.endsWith(marker) || name.size() == marker.size()) {
        return {};
    }
    return info.path() + QLatin1Char('/') + name.chopped(marker.size()) + QLatin1Char('.') + info.suffix();
}

// ---- screenshots and graphs ----

void GstVideoReceiver::takeScreenshot(const QString &imageFile)
{
    if (!_onWorker()) {
        _worker->dispatch([this, imageFile] { takeScreenshot(imageFile); });
        return;
    }
    qCDebug(GstVideoReceiverLog) << "taking screenshot" << _shownUri();
    emit onTakeScreenshotComplete(STATUS_NOT_IMPLEMENTED);
}

void GstVideoReceiver::dumpPipelineGraph(const QString &tag)
{
    _worker->dispatch([this, tag] {
        GstElement *pipeline = this->pipeline();
        if (!pipeline) {
            qCDebug(GstVideoReceiverLog) << "dumpPipelineGraph: pipeline not running";
            return;
        }
        const QByteArray name = tag.toUtf8();
        gst_debug_bin_to_dot_file(GST_BIN(pipeline), GST_DEBUG_GRAPH_SHOW_ALL, name.constData());
        const QString path = GStreamer::writePipelineDot(pipeline, name.constData());
        if (!path.isEmpty()) {
            qCInfo(GstVideoReceiverLog) << "Pipeline graph saved to" << path;
        }
        gst_object_unref(pipeline);
    });
}

// ---- bus, watchdog and reconnection ----

gboolean GstVideoReceiver::_onBusMessage(GstBus *, GstMessage *message, gpointer data)
{
    if (!message || !data) {
        qCCritical(GstVideoReceiverLog) << "Invalid parameters in _onBusMessage: msg=" << message << "data=" << data;
        return TRUE;
    }
    static_cast<GstVideoReceiver *>(data)->_handleBusMessage(message);
    return TRUE;
}

void GstVideoReceiver::_handleBusMessage(GstMessage *message)
{
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR) {
        HwBuffers::dispatchBusMessage(message);
    }
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
        _handleError(message);
        break;
    case GST_MESSAGE_WARNING: {
        GError *error = nullptr;
        gchar *debug = nullptr;
        gst_message_parse_warning(message, &error, &debug);
        qCWarning(GstVideoReceiverLog) << "GStreamer warning:"
                                       << (error ? sanitizedGst(error->message) : QStringLiteral("(no message)"))
                                       << "debug:" << (debug ? sanitizedGst(debug) : QStringLiteral("(none)"));
        g_clear_error(&error);
        g_free(debug);
        break;
    }
    case GST_MESSAGE_EOS:
        _worker->dispatch([this] {
            qCDebug(GstVideoReceiverLog) << "Received EOS";
            _handleEOS();
        });
        break;
    case GST_MESSAGE_STATE_CHANGED:
        _handleStateChanged(message);
        break;
    case GST_MESSAGE_ELEMENT: {
        const GstStructure *s = gst_message_get_structure(message);
        if (!s) {
            break;
        }
        if (gst_structure_has_name(s, "zvr-caps-info")) {
            const QString format = QString::fromUtf8(gst_structure_get_string(s, "format"));
            int width = 0;
            int height = 0;
            gst_structure_get_int(s, "width", &width);
            gst_structure_get_int(s, "height", &height);
            // Compared only, never dereferenced: the element may be gone by then.
            const void *source = GST_MESSAGE_SRC(message);
            QMetaObject::invokeMethod(
                this,
                [this, source, format, width, height] {
                    for (ZVRQVideoSinkController *controller :
                         findChildren<ZVRQVideoSinkController *>(QString(), Qt::FindDirectChildrenOnly)) {
                        if (controller->element() == static_cast<const void *>(source)) {
                            controller->updateNegotiation(format, QSize(width, height));
                        }
                    }
                },
                Qt::QueuedConnection);
        } else if (gst_structure_has_name(s, "GstBinForwarded")) {
            GstMessage *forwarded = nullptr;
            gst_structure_get(s, "message", GST_TYPE_MESSAGE, &forwarded, nullptr);
            if (forwarded) {
                if (GST_MESSAGE_TYPE(forwarded) == GST_MESSAGE_EOS) {
                    _worker->dispatch([this] {
                        qCDebug(GstVideoReceiverLog) << "Received branch EOS";
                        _handleEOS();
                    });
                }
                gst_message_unref(forwarded);
            }
        }
        break;
    }
    case GST_MESSAGE_LATENCY:
        _worker->dispatch([this] {
            if (GstElement *pipeline = this->pipeline()) {
                gst_bin_recalculate_latency(GST_BIN(pipeline));
                gst_object_unref(pipeline);
            }
        });
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (ZVRQVideoSinkController *controller :
                     findChildren<ZVRQVideoSinkController *>(QString(), Qt::FindDirectChildrenOnly)) {
                    controller->refreshLatency();
                }
            },
            Qt::QueuedConnection);
        break;
    case GST_MESSAGE_QOS: {
        GstFormat format = GST_FORMAT_UNDEFINED;
        guint64 processed = 0;
        guint64 dropped = 0;
        gint64 jitter = 0;
        gdouble proportion = 1.0;
        gint quality = 0;
        gst_message_parse_qos_stats(message, &format, &processed, &dropped);
        gst_message_parse_qos_values(message, &jitter, &proportion, &quality);
        _processedFrames = processed;
        _droppedFrames = dropped;
        _currentJitterNs = jitter;
        _qosProportion = proportion;
        _qosQuality = quality;
        _decoderStatsDirty.store(true, std::memory_order_release);
        break;
    }
    case GST_MESSAGE_STREAM_COLLECTION: {
        GstStreamCollection *collection = nullptr;
        gst_message_parse_stream_collection(message, &collection);
        if (collection) {
            const QStringList ids = videoStreamIds(collection);
            if (!ids.isEmpty()) {
                GList *list = nullptr;
                QList<QByteArray> storage;
                for (const QString &id : ids) {
                    storage.append(id.toUtf8());
                }
                for (const QByteArray &id : storage) {
                    list = g_list_append(list, const_cast<char *>(id.constData()));
                }
                gst_element_send_event(GST_ELEMENT(GST_MESSAGE_SRC(message)), gst_event_new_select_streams(list));
                g_list_free(list);
            }
            gst_object_unref(collection);
        }
        break;
    }
    default:
        break;
    }
}

QStringList GstVideoReceiver::videoStreamIds(GstStreamCollection *collection)
{
    QStringList ids;
    const guint count = collection ? gst_stream_collection_get_size(collection) : 0;
    for (guint i = 0; i < count; ++i) {
        GstStream *stream = gst_stream_collection_get_stream(collection, i);
        if (stream && (gst_stream_get_stream_type(stream) & GST_STREAM_TYPE_VIDEO)) {
            ids.append(QString::fromUtf8(gst_stream_get_stream_id(stream)));
        }
    }
    return ids;
}

void GstVideoReceiver::_handleError(GstMessage *message)
{
    GError *error = nullptr;
    gchar *debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    GstObject *source = GST_MESSAGE_SRC(message);
    GstElementFactory *factory = source && GST_IS_ELEMENT(source) ? gst_element_get_factory(GST_ELEMENT(source))
                                                                   : nullptr;
    // Senders that use H.265 PACI packets: rtph265depay cannot read them, the rest plays.
    const bool ignored = error && error->domain == GST_STREAM_ERROR && error->code == GST_STREAM_ERROR_FORMAT && debug
                         && strstr(debug, "NAL unit type 50 not supported yet") && factory
                         && g_strcmp0(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)), "rtph265depay") == 0;
    if (debug) {
        qCDebug(GstVideoReceiverLog) << "GStreamer debug:" << sanitizedGst(debug);
        g_free(debug);
    }
    if (error) {
        if (ignored) {
            qCWarning(GstVideoReceiverLog) << "Ignoring unsupported H.265 RTP PACI packet from rtph265depay:"
                                           << sanitizedGst(error->message);
        } else {
            _reportFailure(QStringLiteral("GStreamer error: ") + sanitizedGst(error->message));
        }
        g_clear_error(&error);
    }
    if (ignored) {
        return;
    }
    HwBuffers::dispatchBusMessage(message);
    _dumpGraph("pipeline-error", true);
    _worker->dispatch([this] {
        qCDebug(GstVideoReceiverLog) << "Stopping because of error";
        _scheduleReconnect("pipeline error");
    });
}

void GstVideoReceiver::_reportFailure(const QString &text)
{
    // A source that stays unreachable fails the same way on every retry: said once, until
    // the failure changes or frames come again.
    QMutexLocker locker(&_failureMutex);
    _failing.store(true);
    if (text == _lastFailure) {
        qCDebug(GstVideoReceiverLog).noquote() << text << "(again)";
        return;
    }
    _lastFailure = text;
    qCCritical(GstVideoReceiverLog).noquote() << text << _shownUri();
}

void GstVideoReceiver::_handleStateChanged(GstMessage *message)
{
    GstElement *pipeline = this->pipeline();
    if (!pipeline) {
        return;
    }
    if (GST_MESSAGE_SRC(message) == GST_OBJECT(pipeline)) {
        GstState oldState = GST_STATE_NULL;
        GstState newState = GST_STATE_NULL;
        gst_message_parse_state_changed(message, &oldState, &newState, nullptr);
        if (newState == GST_STATE_PLAYING && oldState != GST_STATE_PLAYING) {
            GstClockTime minLatency = 0;
            GstClockTime maxLatency = 0;
            GstQuery *query = gst_query_new_latency();
            if (gst_element_query(pipeline, query)) {
                gboolean live = FALSE;
                gst_query_parse_latency(query, &live, &minLatency, &maxLatency);
            }
            gst_query_unref(query);
            const QString decoder = decoderName();
            qCDebug(GstVideoReceiverLog).noquote()
                << "Pipeline PLAYING:" << _shownUri() << "decoder:"
                << (decoder.isEmpty() ? QStringLiteral("(pending)") : decoder) << "min-latency:"
                << minLatency / GST_MSECOND << "ms" << "max-latency:"
                << (maxLatency == GST_CLOCK_TIME_NONE ? 0 : maxLatency / GST_MSECOND) << "ms";
        }
    }
    gst_object_unref(pipeline);
}

void GstVideoReceiver::_handleEOS()
{
    if (!_pipeline) {
        return;
    }
    if (_endOfStream) {
        stop();
    } else if (_decoding && _removingDecoder) {
        _shutdownDecodingBranch();
    } else if (_recording && _removingRecorder) {
        _shutdownRecordingBranch();
    }
}

void GstVideoReceiver::watchdogCheck()
{
    _worker->dispatch([this] { _runWatchdogCheck(); });
}

GstVideoReceiver::WatchdogVerdict GstVideoReceiver::watchdogVerdict(qint64 now, qint64 lastSourceFrame,
                                                                     qint64 lastVideoFrame, uint32_t timeout,
                                                                     bool checkDecoder)
{
    if (now - lastSourceFrame > qint64(timeout)) {
        return WatchdogVerdict::SourceTimeout;
    }
    if (checkDecoder && now - lastVideoFrame > 2 * qint64(timeout)) {
        return WatchdogVerdict::DecoderTimeout;
    }
    return WatchdogVerdict::Ok;
}

int GstVideoReceiver::reconnectDelaySeconds(int attempt)
{
    return std::min(1 << std::clamp(attempt, 0, 5), 30);
}

void GstVideoReceiver::_runWatchdogCheck()
{
    if (!_pipeline) {
        return;
    }
    const qint64 now = _nowSecs();
    if (_lastSourceFrameTime.load() == 0) {
        _lastSourceFrameTime.store(now);
    }
    if (_watchdogTicks++ >= 9) {
        _watchdogTicks = 0;
        const HwBuffers::PathStats stats = HwBuffers::formatPathStats(false);
        if (stats.hwFrames != 0) {
            qCDebug(GstVideoReceiverLog).noquote() << "HW path live" << _shownUri() << stats.text;
        }
    }
    if (_decoderStatsDirty.exchange(false)) {
        emit decoderStatsChanged();
    }
    // A decoder that never showed a first frame is as stuck as one that stopped: a stream
    // whose parameter sets came apart stays black until the pipeline starts again.
    const bool checkDecoder = (_decoding || _decoder) && !_removingDecoder;
    if (checkDecoder && _lastVideoFrameTime.load() == 0) {
        _lastVideoFrameTime.store(now);
    }
    const qint64 lastSource = _lastSourceFrameTime.load();
    const qint64 lastVideo = _lastVideoFrameTime.load();
    const char *reason = nullptr;
    switch (watchdogVerdict(now, lastSource, lastVideo, _timeout, checkDecoder)) {
    case WatchdogVerdict::Ok:
        return;
    case WatchdogVerdict::SourceTimeout:
        qCDebug(GstVideoReceiverLog) << "Stream timeout, no frames for" << now - lastSource << _shownUri();
        reason = "source watchdog";
        break;
    case WatchdogVerdict::DecoderTimeout:
        if (_decoding) {
            qCDebug(GstVideoReceiverLog) << "Video decoder timeout, no frames for" << now - lastVideo << _shownUri();
        } else {
            qCDebug(GstVideoReceiverLog) << "Video decoder timeout, no first frame after" << now - lastVideo << _shownUri();
        }
        reason = "decoder watchdog";
        break;
    }
    gst_debug_bin_to_dot_file(GST_BIN(_pipeline), GST_DEBUG_GRAPH_SHOW_ALL, "pipeline-watchdog-timeout");
    emit timeout();
    _scheduleReconnect(reason);
}

void GstVideoReceiver::_scheduleReconnect(const char *reason)
{
    stop();
    if (_lifecycleManaged.load(std::memory_order_acquire)) {
        return;
    }
    if (!_autoReconnect.load()) {
        qCDebug(GstVideoReceiverLog) << "Auto-reconnect disabled — not retrying after" << reason;
        return;
    }
    if (_uri.isEmpty()) {
        return;
    }
    const QString why = QString::fromLatin1(reason);
    const uint32_t restartTimeout = _timeout ? _timeout : 8;
    const QString uri = _uri;
    QMetaObject::invokeMethod(
        this, [this, why, restartTimeout, uri] { _scheduleReconnectOnOwnThread(why, restartTimeout, uri); },
        Qt::QueuedConnection);
}

void GstVideoReceiver::_scheduleReconnectOnOwnThread(const QString &reason, uint32_t restartTimeout, const QString &uri)
{
    const int attempt = _reconnectAttempts;
    _reconnectAttempts = std::min(attempt + 1, 30);
    const quint64 generation = _stopGeneration.load();
    const int delay = reconnectDelaySeconds(attempt);
    qCInfo(GstVideoReceiverLog) << "Scheduling reconnect #" << _reconnectAttempts << "in" << delay << "s after"
                                << reason << GStreamer::redactUri(uri);
    const int attemptCount = _reconnectAttempts;
    _reconnectTimer(delay, this, [this, generation, attemptCount, restartTimeout, uri] {
        if (_stopGeneration.load() != generation) {
            return;
        }
        if (GstElement *running = pipeline()) {
            gst_object_unref(running);
            return;
        }
        if (uri.isEmpty()) {
            return;
        }
        qCInfo(GstVideoReceiverLog) << "Reconnecting (attempt" << attemptCount << ")" << GStreamer::redactUri(uri);
        start(restartTimeout);
    });
}

#include "moc_GstVideoReceiver.cpp"
