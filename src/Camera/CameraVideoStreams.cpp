#include "CameraVideoStreams.h"

#include "QmlObjectListModel.h"
#include "VehicleCameraControl.h"
#include "ZVRVideoStreamInfo.h"

#include <QtQml/QQmlEngine>

CameraVideoStreams::CameraVideoStreams(const CameraTimings &timings, SendCommand sendCommand, QObject *parent)
    : QObject(parent)
    , _timings(timings)
    , _sendCommand(std::move(sendCommand))
    , _streams(new QmlObjectListModel(this))
{
    QQmlEngine::setObjectOwnership(_streams, QQmlEngine::CppOwnership);
    _streamInfoTimer.setSingleShot(false);
    _streamStatusTimer.setSingleShot(true);
    _streamStatusTimer.setInterval(_timings.requestRetry);
}

bool CameraVideoStreams::isEmpty() const
{
    return _streams->count() == 0;
}

ZVRVideoStreamInfo *CameraVideoStreams::_findStream(uint8_t streamID, bool report)
{
    for (int i = 0; i < _streams->count(); i++) {
        auto *stream = qobject_cast<ZVRVideoStreamInfo *>(_streams->get(i));
        if (!stream) {
            qCCritical(VehicleCameraControlLog) << "Null ZVRVideoStreamInfo instance";
            continue;
        }
        if (stream->streamID() == streamID) {
            return stream;
        }
    }
    if (report) {
        qCWarning(VehicleCameraControlLog) << "Stream id not found:" << streamID;
    }
    return nullptr;
}

ZVRVideoStreamInfo *CameraVideoStreams::_findStream(const QString &name)
{
    for (int i = 0; i < _streams->count(); i++) {
        auto *stream = qobject_cast<ZVRVideoStreamInfo *>(_streams->get(i));
        if (!stream) {
            qCCritical(VehicleCameraControlLog) << "Null ZVRVideoStreamInfo instance";
            continue;
        }
        if (stream->name() == name) {
            return stream;
        }
    }
    return nullptr;
}

ZVRVideoStreamInfo *CameraVideoStreams::currentStreamInstance()
{
    if (_currentStream < 0 || _currentStream >= _streamLabels.count()) {
        return nullptr;
    }
    return _findStream(_streamLabels.at(_currentStream));
}

ZVRVideoStreamInfo *CameraVideoStreams::thermalStreamInstance()
{
    for (int i = 0; i < _streams->count(); i++) {
        auto *stream = qobject_cast<ZVRVideoStreamInfo *>(_streams->get(i));
        if (stream && stream->isThermal()) {
            return stream;
        }
    }
    return nullptr;
}

void CameraVideoStreams::start()
{
    connect(&_streamInfoTimer, &QTimer::timeout, this, &CameraVideoStreams::_streamInfoTimeout, Qt::UniqueConnection);
    connect(&_streamStatusTimer, &QTimer::timeout, this, &CameraVideoStreams::_streamStatusTimeout, Qt::UniqueConnection);
    _requestStreamInfo(0);
    _streamInfoTimer.start(_timings.streamInfoFirstWait);
}

void CameraVideoStreams::_requestStreamInfo(uint8_t streamID)
{
    qCDebug(VehicleCameraControlLog) << "_requestStreamInfo() - stream:" << streamID << "retries:" << _streamInfoRetries;
    if (_streamInfoRetries % 2 == 0) {
        qCDebug(VehicleCameraControlLog) << "  Sending REQUEST_MESSAGE:MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION";
        _sendCommand(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION, streamID);
    } else {
        qCDebug(VehicleCameraControlLog) << "  Sending MAV_CMD_REQUEST_VIDEO_STREAM_INFORMATION (legacy)";
        _sendCommand(MAV_CMD_REQUEST_VIDEO_STREAM_INFORMATION, streamID, 0.0f);
    }
    _streamInfoTimer.start(_timings.requestRetry);
}

void CameraVideoStreams::_requestStreamStatus(uint8_t streamID)
{
    qCDebug(VehicleCameraControlLog) << "_requestStreamStatus() - stream:" << streamID << "retries:" << _streamStatusRetries;
    if (_streamStatusRetries % 2 == 0) {
        qCDebug(VehicleCameraControlLog) << "  Sending REQUEST_MESSAGE:MAVLINK_MSG_ID_VIDEO_STREAM_STATUS";
        _sendCommand(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_VIDEO_STREAM_STATUS, streamID);
    } else {
        qCDebug(VehicleCameraControlLog) << "  Sending MAV_CMD_REQUEST_VIDEO_STREAM_STATUS (legacy)";
        _sendCommand(MAV_CMD_REQUEST_VIDEO_STREAM_STATUS, streamID, 0.0f);
    }
    _streamStatusTimer.start(_timings.requestRetry);
}

void CameraVideoStreams::handleVideoStreamInformation(const mavlink_video_stream_information_t &info)
{
    qCDebug(VehicleCameraControlLog) << "Received VIDEO_STREAM_INFORMATION:" << info.stream_id << info.count << info.type
                                     << Qt::hex << info.flags << Qt::dec << info.bitrate << info.framerate
                                     << info.resolution_h << info.resolution_v << info.rotation << info.hfov;
    _expectedStreamCount = info.count;
    if (!_findStream(info.stream_id, false)) {
        qCDebug(VehicleCameraControlLog) << "Create stream handler for stream ID:" << info.stream_id;
        auto *stream = new ZVRVideoStreamInfo(info, this);
        QQmlEngine::setObjectOwnership(stream, QQmlEngine::CppOwnership);
        _streams->append(stream);
        if (!stream->isThermal()) {
            _streamLabels.append(stream->name());
            emit streamsChanged();
            emit streamLabelsChanged();
        } else {
            emit thermalStreamChanged();
        }
    }
    if (_streams->count() < _expectedStreamCount) {
        _streamInfoTimer.start(_timings.requestRetry);
    } else if (_streamInfoTimer.isActive()) {
        qCDebug(VehicleCameraControlLog) << "All stream handlers done";
        _streamInfoTimer.stop();
        _streamInfoRetries = 0;
        emit autoStreamChanged();
        emit managerStreamChanged();
    }
}

void CameraVideoStreams::_streamInfoTimeout()
{
    if (_streamInfoRetries++ < _timings.streamInfoRetriesPerStream * _expectedStreamCount) {
        for (int id = 1; id <= _expectedStreamCount; id++) {
            if (!_findStream(static_cast<uint8_t>(id), false)) {
                _requestStreamInfo(static_cast<uint8_t>(id));
                return;
            }
        }
        return;
    }
    qCWarning(VehicleCameraControlLog) << "Giving up requesting video stream info";
    _streamInfoTimer.stop();
    if (_streams->count() > 0) {
        emit autoStreamChanged();
        emit managerStreamChanged();
    }
}

void CameraVideoStreams::handleVideoStreamStatus(const mavlink_video_stream_status_t &status)
{
    qCDebug(VehicleCameraControlLog) << "Received VIDEO_STREAM_STATUS - stopping timer, resetting retries:" << status.stream_id
                                     << status.flags << status.bitrate << status.framerate << "\n\tResolution: "
                                     << status.resolution_h << status.resolution_v;
    _streamStatusTimer.stop();
    _streamStatusRetries = 0;
    if (ZVRVideoStreamInfo *stream = _findStream(status.stream_id)) {
        stream->update(status);
    }
}

void CameraVideoStreams::_streamStatusTimeout()
{
    if (_streamStatusRetries++ < _timings.maxStreamStatusRetries) {
        if (ZVRVideoStreamInfo *stream = currentStreamInstance()) {
            _requestStreamStatus(stream->streamID());
        }
        return;
    }
    qCWarning(VehicleCameraControlLog) << "Giving up requesting video stream status";
    _streamStatusTimer.stop();
}

void CameraVideoStreams::setCurrentStream(int stream)
{
    if (stream < 0 || stream == _currentStream || stream >= _streamLabels.count()) {
        return;
    }
    if (ZVRVideoStreamInfo *current = currentStreamInstance()) {
        qCDebug(VehicleCameraControlLog) << "Stopping stream:" << current->uri();
        _sendCommand(MAV_CMD_VIDEO_STOP_STREAMING, current->streamID(), 0.0f);
    }
    _currentStream = stream;
    if (ZVRVideoStreamInfo *current = currentStreamInstance()) {
        qCDebug(VehicleCameraControlLog) << "Starting stream:" << current->uri();
        _sendCommand(MAV_CMD_VIDEO_START_STREAMING, current->streamID(), 0.0f);
        _requestStreamStatus(current->streamID());
    }
    emit currentStreamChanged();
    emit managerStreamChanged();
}

void CameraVideoStreams::stopStream()
{
    if (ZVRVideoStreamInfo *current = currentStreamInstance()) {
        _sendCommand(MAV_CMD_VIDEO_STOP_STREAMING, current->streamID(), 0.0f);
    }
}

void CameraVideoStreams::resumeStream()
{
    if (ZVRVideoStreamInfo *current = currentStreamInstance()) {
        _sendCommand(MAV_CMD_VIDEO_START_STREAMING, current->streamID(), 0.0f);
    }
}

void CameraVideoStreams::scheduleStatusRequest()
{
    _streamStatusTimer.start(_timings.requestRetry);
}

#include "moc_CameraVideoStreams.cpp"
