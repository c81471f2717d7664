#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>

#include <functional>
#include <memory>

#include <mavlink.h>

#include "CameraTimings.h"
#include "ZVRClock.h"

class CameraVideoBridge;
class Joystick;
class MavlinkCameraControlInterface;
class QmlObjectListModel;
class SimulatedCameraControl;
class Vehicle;
class ZVRVideoStreamInfo;

// A vehicle's cameras: finds MAVLink cameras (components 1 and 100 to 105) from their
// heartbeats, asks each for CAMERA_INFORMATION, keeps the list and the current camera,
// routes each camera's messages to it, drops cameras that fall silent and offers the
// simulated camera while there is no MAVLink camera.
class ZVRCameraManager : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("MavlinkCameraControlInterface.h")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_MOC_INCLUDE("Joystick.h")
    Q_PROPERTY(QmlObjectListModel *cameras READ cameras NOTIFY camerasChanged)
    Q_PROPERTY(QStringList cameraLabels READ cameraLabels NOTIFY cameraLabelsChanged)
    Q_PROPERTY(MavlinkCameraControlInterface *currentCameraInstance READ currentCameraInstance NOTIFY currentCameraChanged)
    Q_PROPERTY(int currentCamera READ currentCamera WRITE setCurrentCamera NOTIFY currentCameraChanged)
    Q_PROPERTY(int currentZoomLevel READ currentZoomLevel NOTIFY currentZoomLevelChanged)

public:
    // The video bridge goes to every camera the manager makes; without one they have no local video.
    explicit ZVRCameraManager(Vehicle *vehicle, QObject *parent = nullptr, CameraVideoBridge *video = nullptr);
    ~ZVRCameraManager() override;

    // A new manager for the vehicle, without local video: the camera manager of the vehicle's
    // services (VehicleServices::cameraManager) in tests whose vehicles need cameras.
    static QObject *makeForVehicle(Vehicle *vehicle);
    // The same, with the video side's bridge for its cameras: the application's camera manager.
    static std::function<QObject *(Vehicle *vehicle)> makerWithVideo(CameraVideoBridge *video);
    // The vehicle's camera manager; null without a vehicle or a manager.
    static ZVRCameraManager *of(const Vehicle *vehicle);

    Vehicle *vehicle() const { return _vehicle; }
    // The built-in catalogue of known cameras, one CameraMetaData* per entry, read once
    // for the whole process and shared by every manager.
    static QVariantList cameraList();

    QmlObjectListModel *cameras() const { return _cameras; }
    QStringList cameraLabels() const { return _cameraLabels; }
    int currentCamera() const { return _currentCamera; }
    // Out-of-range and negative indices are ignored.
    void setCurrentCamera(int index);
    // Null while there is no camera.
    MavlinkCameraControlInterface *currentCameraInstance() const;
    int currentZoomLevel() const { return _currentZoomLevel; }
    SimulatedCameraControl *simulatedCamera() const;

    // The current camera's streams; null without a current camera.
    ZVRVideoStreamInfo *currentStreamInstance() const;
    ZVRVideoStreamInfo *thermalStreamInstance() const;

    Q_INVOKABLE void requestCameraFovForComp(int compId);

    // How long discovery waits before the information request that follows a failed
    // attempt (0: at once). Attempts alternate REQUEST_MESSAGE (even) and the legacy command.
    static int infoRetryDelayMs(int retryCountBefore, const CameraTimings &timings = {});
    static int maxInfoAttempts(bool autopilotComponent, const CameraTimings &timings = {})
    {
        return autopilotComponent ? timings.infoAttemptsAutopilot : timings.infoAttemptsCamera;
    }
    // Discovery uses them from now on, and cameras made afterwards get them.
    void setTimings(const CameraTimings &timings);
    const CameraTimings &timings() const { return _timings; }
    // The clock of discovery and of the joystick's step throttles, before the first camera is
    // heard; the throttles start again on it. Tests move it instead of waiting.
    void setClock(ZVRClock clock);

signals:
    void camerasChanged();
    void cameraLabelsChanged();
    void currentCameraChanged();
    void streamChanged();
    void currentZoomLevelChanged();

public slots:
    void _vehicleReady(bool ready);
    void _mavlinkMessageReceived(const mavlink_message_t &message);
    void _activeJoystickChanged(Joystick *joystick);
    void _stepZoom(int direction);
    void _startZoom(int direction);
    void _stopZoom();
    void _stepFocus(int direction);
    void _startFocus(int direction);
    void _stopFocus();
    void _stepCamera(int direction);
    void _stepStream(int direction);
    void _checkForLostCameras();
    void _triggerCamera();
    void _startVideoRecording();
    void _stopVideoRecording();
    void _toggleVideoRecording();

private:
    // One camera component in discovery or known.
    struct CameraStruct
    {
        bool infoReceived = false;
        uint8_t compID = 0;
        int retryCount = 0;
        bool autopilotComponent = false;
        qint64 lastHeartbeatMs = 0;
        qint64 lastInfoRequestMs = 0;
        QTimer retryTimer;
    };

    void _initialConnectCompleted();
    void _setCurrentZoomLevel(int level);
    void _handleHeartbeat(const mavlink_message_t &message);
    void _handleCameraInfo(const mavlink_message_t &message);
    void _handleCameraSettings(const mavlink_message_t &message);
    void _handleCameraFovStatus(const mavlink_message_t &message);
    void _requestCameraInfo(CameraStruct *record);
    void _handleCameraInfoRetry(uint8_t compId);
    void _infoCommandResult(int vehicleId, int component, int command, int result, int failureCode);
    void _addCameraControlToLists(MavlinkCameraControlInterface *camera);
    MavlinkCameraControlInterface *_findCamera(int compId) const;
    CameraStruct *_record(uint8_t compId) const;
    bool _stepAccepted(qint64 &lastStepMs, qint64 gapMs);
    qint64 _sinceMs(qint64 stampMs) const { return _clock.nowMs() - stampMs; }

    Vehicle *_vehicle = nullptr;
    QPointer<CameraVideoBridge> _video;
    CameraTimings _timings;
    int _currentZoomLevel = 0;
    QPointer<SimulatedCameraControl> _simulatedCamera;
    QPointer<Joystick> _activeJoystick;
    QmlObjectListModel *_cameras = nullptr;
    QStringList _cameraLabels;
    int _currentCamera = 0;
    ZVRClock _clock;
    qint64 _lastZoomChangeMs = 0;
    qint64 _lastFocusChangeMs = 0;
    qint64 _lastCameraChangeMs = 0;
    QTimer _lostCameraTimer;
    QMap<QString, std::shared_ptr<CameraStruct>> _cameraInfoRequest;
    bool _initialConnectComplete = false;
    // Image height over width per component, from CAMERA_INFORMATION.
    QHash<int, double> _aspectRatios;

    static QVariantList _cameraList;
};
