#include "VideoReceiver.h"

VideoReceiver::VideoReceiver(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<VideoReceiver::STATUS>("VideoReceiver::STATUS");
    qRegisterMetaType<VideoReceiver::FILE_FORMAT>("VideoReceiver::FILE_FORMAT");
    qRegisterMetaType<VideoSinkHandle>("VideoSinkHandle");
}

VideoReceiver::~VideoReceiver() = default;

void VideoReceiver::setSink(VideoSinkHandle sink)
{
    if (_sink != sink) {
        _sink = sink;
        emit sinkChanged(_sink);
    }
}

void VideoReceiver::setWidget(QQuickItem *widget)
{
    if (_widget != widget) {
        _widget = widget;
        emit widgetChanged(_widget);
    }
}

void VideoReceiver::setVideoStreamInfo(ZVRVideoStreamInfo *info)
{
    if (_videoStreamInfo != info) {
        _videoStreamInfo = info;
        emit videoStreamInfoChanged();
    }
}

void VideoReceiver::setName(const QString &name)
{
    if (_name != name) {
        _name = name;
        emit nameChanged(_name);
    }
}

void VideoReceiver::setUri(const QString &uri)
{
    if (_uri != uri) {
        _uri = uri;
        emit uriChanged(_uri);
    }
}

void VideoReceiver::setStarted(bool started)
{
    if (_started != started) {
        _started = started;
        emit startedChanged(_started);
    }
}

void VideoReceiver::setLifecycleManaged(bool managed)
{
    _lifecycleManaged.store(managed, std::memory_order_release);
}

void VideoReceiver::setLowLatency(bool lowLatency)
{
    if (_lowLatency != lowLatency) {
        _lowLatency = lowLatency;
        emit lowLatencyChanged(_lowLatency);
    }
}

void VideoReceiver::setRtpJitterLatencyMs(int ms)
{
    if (_rtpJitterLatencyMs != ms) {
        _rtpJitterLatencyMs = ms;
        emit rtpJitterLatencyMsChanged(_rtpJitterLatencyMs);
    }
}

void VideoReceiver::setStunServer(const QString &stunServer)
{
    if (_stunServer != stunServer) {
        _stunServer = stunServer;
        emit stunServerChanged(_stunServer);
    }
}

void VideoReceiver::setAutoReconnect(bool enabled)
{
    if (_autoReconnect.exchange(enabled) != enabled) {
        emit autoReconnectChanged(enabled);
    }
}

#include "moc_VideoReceiver.cpp"
