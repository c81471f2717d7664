#pragma once

#include "CameraTimings.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <functional>

#include <mavlink.h>

class QmlObjectListModel;
class ZVRVideoStreamInfo;

// A MAVLink camera's video streams: asks for VIDEO_STREAM_INFORMATION until it knows every
// stream the camera counts, keeps the current one and asks for its status, and starts and
// stops it. Its camera owns it and repeats its signals as its own.
class CameraVideoStreams : public QObject
{
    Q_OBJECT

public:
    // Sends a command to the camera's component without telling the user when it fails.
    using SendCommand = std::function<void(MAV_CMD command, float param1, float param2)>;

    CameraVideoStreams(const CameraTimings &timings, SendCommand sendCommand, QObject *parent = nullptr);

    QmlObjectListModel *streams() const { return _streams; }
    bool isEmpty() const;
    // The names of the streams that are not thermal, in the order they came.
    QStringList streamLabels() const { return _streamLabels; }
    int currentStream() const { return _currentStream; }
    void setCurrentStream(int stream);
    // Null without a current stream.
    ZVRVideoStreamInfo *currentStreamInstance();
    ZVRVideoStreamInfo *thermalStreamInstance();
    void stopStream();
    void resumeStream();
    // Asks again for the current stream's status after the retry interval, once started: a
    // change of the camera's mode may change the stream.
    void scheduleStatusRequest();

    // Asks for the first stream's information; the rest follow as the camera counts them.
    void start();
    void handleVideoStreamInformation(const mavlink_video_stream_information_t &info);
    void handleVideoStreamStatus(const mavlink_video_stream_status_t &status);

signals:
    void streamsChanged();
    void streamLabelsChanged();
    void thermalStreamChanged();
    void autoStreamChanged();
    void currentStreamChanged();
    // The stream the camera manager offers the video may be another now.
    void managerStreamChanged();

private:
    void _requestStreamInfo(uint8_t streamID);
    void _requestStreamStatus(uint8_t streamID);
    void _streamInfoTimeout();
    void _streamStatusTimeout();
    ZVRVideoStreamInfo *_findStream(uint8_t streamID, bool report = true);
    ZVRVideoStreamInfo *_findStream(const QString &name);

    CameraTimings _timings;
    SendCommand _sendCommand;
    QmlObjectListModel *_streams = nullptr;
    QStringList _streamLabels;
    int _currentStream = 0;
    int _expectedStreamCount = 1;
    int _streamInfoRetries = 0;
    int _streamStatusRetries = 0;
    QTimer _streamInfoTimer;
    QTimer _streamStatusTimer;
};
