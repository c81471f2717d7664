#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <atomic>

class Vehicle;
class ZVRCameraManager;
class ZVRVideoStreamInfo;

// What the cameras and the video subsystem need of each other. The video manager sits
// above the vehicle, so the application makes one of these, has the video manager feed it
// its state and hands it to the vehicles' camera managers, which give it to their cameras;
// the cameras ask it for local recording and stills, and it follows the active vehicle's
// current camera for the streams the video views show. Without one, cameras have no local video.
class CameraVideoBridge : public QObject
{
    Q_OBJECT

public:
    explicit CameraVideoBridge(QObject *parent = nullptr);
    ~CameraVideoBridge() override;

    // Fed by the video subsystem.
    bool recording() const { return _recording.load(); }
    void setRecording(bool recording);
    // Video is shown (decoded or from a local source).
    bool hasVideo() const { return _hasVideo; }
    void setHasVideo(bool hasVideo);
    // A video stream is enabled and configured, so video would start.
    bool streamConfigured() const { return _streamConfigured; }
    void setStreamConfigured(bool configured);

    // Asked of the video subsystem; an empty name lets it name the file in the save path.
    void startRecording(const QString &videoFile = QString());
    void stopRecording();
    void grabImage(const QString &imageFile = QString());
    // The video subsystem could not start the recording asked for (no save path, no receiver).
    void reportRecordingRefused();

    // The stream the video view of that name shows: the current camera's thermal stream
    // for "thermalVideo", its current stream for the others; null without one.
    ZVRVideoStreamInfo *streamInfoFor(const QString &receiverName) const;
    // Follows this vehicle's camera manager (the active vehicle's); resumes its current
    // camera's stream and stops the previous one's.
    void setActiveVehicle(Vehicle *vehicle);

    static constexpr const char *kThermalReceiverName = "thermalVideo";

signals:
    void recordingChanged(bool recording);
    void hasVideoChanged();
    void decodingChanged();
    void streamConfiguredChanged();
    void startRecordingRequested(const QString &videoFile);
    void stopRecordingRequested();
    void grabImageRequested(const QString &imageFile);
    void recordingRefused();
    // The streams to show may have changed: ask streamInfoFor again.
    void streamChanged();

private:
    std::atomic_bool _recording{false};
    bool _hasVideo = false;
    bool _streamConfigured = false;
    QPointer<ZVRCameraManager> _cameraManager;
    QMetaObject::Connection _streamConnection;
};
