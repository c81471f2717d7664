#include "ZVRVideoStreamInfo.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(ZVRVideoStreamInfoLog, "Camera.ZVRVideoStreamInfo")

namespace {

// The camera's text fields are not terminated when they fill their bytes.
template<size_t N>
QString videoStreamText(const char (&field)[N])
{
    return QString::fromUtf8(field, static_cast<qsizetype>(qstrnlen(field, N)));
}

} // namespace

ZVRVideoStreamInfo::ZVRVideoStreamInfo(const mavlink_video_stream_information_t &info, QObject *parent)
    : QObject(parent)
    , _info(info)
{
    qCDebug(ZVRVideoStreamInfoLog) << this << name() << uri();
}

ZVRVideoStreamInfo::~ZVRVideoStreamInfo() = default;

QString ZVRVideoStreamInfo::uri() const
{
    return videoStreamText(_info.uri);
}

QString ZVRVideoStreamInfo::name() const
{
    return videoStreamText(_info.name);
}

double ZVRVideoStreamInfo::aspectRatio() const
{
    // A zero height would give infinity, a zero width 0: neither sizes a view.
    if (_info.resolution_h == 0 || _info.resolution_v == 0) {
        return 1.0;
    }
    return static_cast<double>(_info.resolution_h) / static_cast<double>(_info.resolution_v);
}

bool ZVRVideoStreamInfo::update(const mavlink_video_stream_status_t &status)
{
    const bool changed = _info.hfov != status.hfov || _info.flags != status.flags || _info.bitrate != status.bitrate
                         || _info.rotation != status.rotation || _info.framerate != status.framerate
                         || _info.resolution_h != status.resolution_h || _info.resolution_v != status.resolution_v;
    if (!changed) {
        return false;
    }
    _info.hfov = status.hfov;
    _info.flags = status.flags;
    _info.bitrate = status.bitrate;
    _info.rotation = status.rotation;
    _info.framerate = status.framerate;
    _info.resolution_h = status.resolution_h;
    _info.resolution_v = status.resolution_v;
    emit infoChanged();
    return true;
}

#include "moc_ZVRVideoStreamInfo.cpp"
