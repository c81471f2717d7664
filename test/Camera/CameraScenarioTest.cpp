#include "MultiVehicleManager.h"
#include "FlightMapTestPlugins.h"
#include "TestWait.h"

#include "CameraVideoBridge.h"
#include "ConnectedSimulatedVehicle.h"
#include "FakeJoystick.h"
#include "JoystickManager.h"
#include "MavCommandQueue.h"
#include "MavlinkCameraControlInterface.h"
#include "QmlTestSupport.h"
#include "SimulatedCameraControl.h"
#include "ZVRCameraManager.h"
#include "ZVRVideoStreamInfo.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Discovery and status requests a few times faster than a user's: no case waits out a
// real interval, and a loaded machine still answers well within each. A new camera's first
// requests stay apart as a user's do: the vehicle's command queue refuses a REQUEST_MESSAGE
// to a camera while another to it awaits its answer.
CameraTimings fastCameraTimings()
{
    CameraTimings timings;
    timings.lostCameraCheck = 100ms;
    timings.infoRetryBase = 500ms;
    timings.settingsFirst = 50ms;
    timings.captureStatusFirst = 150ms;
    timings.storageInfoFirst = 250ms;
    timings.streamCheck = 350ms;
    timings.streamInfoFirstWait = 300ms;
    timings.requestRetry = 100ms;
    timings.recordingPoll = 1000ms;
    timings.photoBusy = 50ms;
    timings.paramUpdateDelay = 50ms;
    return timings;
}

// For the cases about silence alone: the panel's first drawing may hold the event loop for
// seconds on a loaded machine, which must not lose the camera.
CameraTimings shortSilenceTimings()
{
    CameraTimings timings = fastCameraTimings();
    timings.silent = 1500ms;
    return timings;
}

// True when the count stays at `expected` for the whole window; says what it saw otherwise.
bool requestsStayAt(const std::function<int()> &count, int expected, std::chrono::milliseconds window)
{
    if (QTest::qWaitFor([&] { return count() != expected; }, int(window.count()))) {
        qWarning() << "expected" << expected << "to stay, saw" << count();
        return false;
    }
    return true;
}

// What the program showed the user so far.
QStringList &userMessages();

} // namespace

// The real vehicle and camera manager over loopback UDP against the simulated vehicle's
// camera on component 100: discovery, the camera panel's clicks as commands, the capture
// state and record time that follow, the streams handed to the video views and a camera
// that falls silent.
class CameraScenarioTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void realCameraReplacesSimulated();
    void panelSendsCommands();
    void joystickZoomStep();
    void statusFollows();
    void recordTimeFromCamera();
    void streamsReachVideoViews();
    void commandResults();
    void resetGuard();
    void tracking();
    void refusalsReachTheUser_data();
    void refusalsReachTheUser();
    void silentCameraGivesWayToSimulated();
    void informationRetries();
    void unansweredRequestsGiveUp();
    void photoEndsWhenAStatusRequestDoesNotGetThrough();

private:
    ZVRCameraManager *manager() const { return ZVRCameraManager::of(_connection->vehicle); }
    MavlinkCameraControlInterface *camera() const { return manager()->currentCameraInstance(); }
    QQuickItem *panelChild(const char *name) const;
    void click(QQuickItem *item);
    bool waitCommand(uint16_t command, int count, int param1 = -1, int timeoutMs = 5000);
    // The last of this command the camera received: status requests go on between a test's steps.
    SimulatedVehicle::ReceivedCommand lastCommand(uint16_t command) const;
    // Until the camera has been sent nothing for a few retry intervals.
    bool waitCameraQuiet();
    const ConnectedSimulatedVehicle::Connection &connection() const { return *_connection; }

    std::unique_ptr<ConnectedSimulatedVehicle::Connection> _connection;
    CameraVideoBridge _video;
    QStringList _videoRequests;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<QObject> _panel;
};

void CameraScenarioTest::initTestCase()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    MultiVehicleManager::instance()->setVehicleServices({.cameraManager = ZVRCameraManager::makerWithVideo(&_video)});
    connect(&_video, &CameraVideoBridge::startRecordingRequested, this, [this] { _videoRequests.append("start"); });
    connect(&_video, &CameraVideoBridge::stopRecordingRequested, this, [this] { _videoRequests.append("stop"); });

    _connection = std::make_unique<ConnectedSimulatedVehicle::Connection>();
    _connection->cameraDiscovery = true;
    _connection->prepareVehicle = [](Vehicle *vehicle) { ZVRCameraManager::of(vehicle)->setTimings(fastCameraTimings()); };
    SimulatedVehicle &sim = _connection->sim;
    sim.setCameraEnabled(true);
    sim.setCameraStreams(SimulatedVehicle::defaultCameraStreams());
    QVERIFY(_connection->connect());
    QVERIFY(manager());

    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    _window = std::make_unique<QQuickWindow>();
    _window->resize(600, 600);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
}

void CameraScenarioTest::cleanupTestCase()
{
    _panel.reset();
    _window.reset();
    _engine.reset();
    _connection.reset();
}

QQuickItem *CameraScenarioTest::panelChild(const char *name) const
{
    auto *root = qobject_cast<QQuickItem *>(_panel.get());
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == QLatin1String(name)) {
            return item;
        }
        pending.append(item->childItems());
    }
    return nullptr;
}

void CameraScenarioTest::click(QQuickItem *item)
{
    QVERIFY(item && item->isVisible());
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(_window.get(), Qt::LeftButton, Qt::NoModifier, centre);
}

bool CameraScenarioTest::waitCommand(uint16_t command, int count, int param1, int timeoutMs)
{
    return QTest::qWaitFor([&] { return _connection->sim.cameraCommandCount(command, param1) >= count; }, timeoutMs);
}

SimulatedVehicle::ReceivedCommand CameraScenarioTest::lastCommand(uint16_t command) const
{
    const QList<SimulatedVehicle::ReceivedCommand> commands = _connection->sim.cameraCommands();
    for (auto it = commands.crbegin(); it != commands.crend(); ++it) {
        if (it->command == command) {
            return *it;
        }
    }
    return {};
}

bool CameraScenarioTest::waitCameraQuiet()
{
    const auto received = [this] { return int(_connection->sim.cameraCommands().count()); };
    QElapsedTimer clock;
    clock.start();
    const int windowMs = int(3 * fastCameraTimings().requestRetry.count());
    while (clock.elapsed() < 10000) {
        const int before = received();
        if (!QTest::qWaitFor([&] { return received() != before; }, windowMs)) {
            return true;
        }
    }
    qWarning() << "the camera was still being asked after 10 s";
    return false;
}

void CameraScenarioTest::realCameraReplacesSimulated()
{
    // The vehicle's own component never answers CAMERA_INFORMATION, so only component 100 is a camera.
    QTRY_COMPARE(manager()->cameraLabels(), QStringList{QStringLiteral("SimCam 100")});
    QCOMPARE(manager()->cameras()->count(), 1);
    QCOMPARE(manager()->currentCamera(), 0);
    QCOMPARE(camera()->componentId(), 100);
    QCOMPARE(camera()->firmwareVersion(), QStringLiteral("1.2.3"));
    QVERIFY(_connection->sim.cameraCommandCount(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_CAMERA_INFORMATION) >= 1);
    QVERIFY(manager()->simulatedCamera()); // kept aside, not deleted
}

void CameraScenarioTest::panelSendsCommands()
{
    SimulatedVehicle &sim = _connection->sim;
    MavlinkCameraControlInterface *cam = camera();
    QVERIFY(cam);
    // The camera reports photo mode; the panel then shows the photo button.
    QTRY_COMPARE(cam->cameraMode(), MavlinkCameraControlInterface::CAM_MODE_PHOTO);
    QTRY_COMPARE(cam->capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateIdle);

    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport Zelvaro.FlightMap\nPhotoVideoControl { }", QUrl(QStringLiteral("qrc:/test/panel.qml")));
    _panel.reset(component.createWithInitialProperties({{QStringLiteral("camera"), QVariant::fromValue<QObject *>(cam)}}));
    QVERIFY2(_panel, qPrintable(component.errorString()));
    qobject_cast<QQuickItem *>(_panel.get())->setParentItem(_window->contentItem());
    QVERIFY(qobject_cast<QQuickItem *>(_panel.get())->isVisible());
    sim.clearCameraCommands();

    // A single photo: one image, no interval.
    click(panelChild("photoButton"));
    QVERIFY(waitCommand(MAV_CMD_IMAGE_START_CAPTURE, 1));
    SimulatedVehicle::ReceivedCommand start = lastCommand(MAV_CMD_IMAGE_START_CAPTURE);
    QCOMPARE(start.params[1], 0.0f);
    QCOMPARE(start.params[2], 1.0f);
    QTRY_COMPARE(cam->capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateIdle);

    // A time-lapse of ten photos 2.5 s apart; the camera's report turns the button into stop.
    cam->setPhotoCaptureMode(MavlinkCameraControlInterface::PHOTO_CAPTURE_TIMELAPSE);
    cam->setPhotoLapse(2.5);
    cam->setPhotoLapseCount(10);
    click(panelChild("photoButton"));
    QVERIFY(waitCommand(MAV_CMD_IMAGE_START_CAPTURE, 2));
    start = lastCommand(MAV_CMD_IMAGE_START_CAPTURE);
    QCOMPARE(start.params[1], 2.5f);
    QCOMPARE(start.params[2], 10.0f);
    QTRY_COMPARE(cam->capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateCapturingMultiplePhotos);
    click(panelChild("photoButton"));
    QVERIFY(waitCommand(MAV_CMD_IMAGE_STOP_CAPTURE, 1));
    QTRY_COMPARE(cam->capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateIdle);
    cam->setPhotoCaptureMode(MavlinkCameraControlInterface::PHOTO_CAPTURE_SINGLE);

    // Video mode, then start and stop recording; the record time runs meanwhile.
    click(panelChild("videoModeButton"));
    QVERIFY(waitCommand(MAV_CMD_SET_CAMERA_MODE, 1));
    QCOMPARE(lastCommand(MAV_CMD_SET_CAMERA_MODE).params[1], 1.0f);
    QTRY_COMPARE(cam->captureVideoState(), MavlinkCameraControlInterface::CaptureVideoStateIdle);
    click(panelChild("videoButton"));
    QVERIFY(waitCommand(MAV_CMD_VIDEO_START_CAPTURE, 1));
    QTRY_COMPARE(cam->captureVideoState(), MavlinkCameraControlInterface::CaptureVideoStateCapturing);
    QTRY_VERIFY(cam->recordTime() >= 400);
    QCOMPARE(panelChild("recordTime")->property("text").toString(), cam->recordTimeStr());
    click(panelChild("videoButton"));
    QVERIFY(waitCommand(MAV_CMD_VIDEO_STOP_CAPTURE, 1));
    QTRY_COMPARE(cam->captureVideoState(), MavlinkCameraControlInterface::CaptureVideoStateIdle);
    QCOMPARE(cam->recordTime(), 0u);
    QCOMPARE(panelChild("recordTime")->property("text").toString(), QStringLiteral("00:00:00"));
    // The camera recorded itself: the ground station's video was not asked.
    QVERIFY(_videoRequests.isEmpty());
    _panel.reset();
}

void CameraScenarioTest::joystickZoomStep()
{
    SimulatedVehicle &sim = _connection->sim;
    sim.clearCameraCommands();
    JoystickTestSupport::FakeDiscovery discovery;
    auto *joystick = new FakeJoystick(QStringLiteral("Pad"), 0, 0);
    discovery.plug({joystick});
    MultiVehicleManager::instance()->setActiveVehicle(_connection->vehicle);
    manager()->_vehicleReady(true);
    QTest::qWait(50); // past the zoom step throttle, which runs on the clock
    emit joystick->stepZoom(1);
    QVERIFY(waitCommand(MAV_CMD_SET_CAMERA_ZOOM, 1));
    const SimulatedVehicle::ReceivedCommand zoom = lastCommand(MAV_CMD_SET_CAMERA_ZOOM);
    QCOMPARE(zoom.params[0], float(ZOOM_TYPE_STEP));
    QCOMPARE(zoom.params[1], 1.0f);
    // The accepted step asks for the settings again, which carry the new level.
    QTRY_COMPARE(camera()->zoomLevel(), 10.0);
    QTRY_COMPARE(manager()->currentZoomLevel(), 10);
}

void CameraScenarioTest::statusFollows()
{
    SimulatedVehicle &sim = _connection->sim;
    MavlinkCameraControlInterface *cam = camera();
    QTRY_COMPARE(cam->storageStatus(), MavlinkCameraControlInterface::STORAGE_READY);
    QCOMPARE(cam->storageTotal(), 65536u);
    QCOMPARE(cam->storageFreeStr(), QStringLiteral("32.0 GB"));
    QCOMPARE(cam->batteryRemaining(), -1);
    sim.sendCameraMessage(MAVLINK_MSG_ID_BATTERY_STATUS);
    QTRY_COMPARE(cam->batteryRemaining(), 57);
    QCOMPARE(cam->batteryRemainingStr(), QStringLiteral("57 %"));
}

void CameraScenarioTest::recordTimeFromCamera()
{
    SimulatedVehicle &sim = _connection->sim;
    MavlinkCameraControlInterface *cam = camera();
    // A recording the camera started itself, 65 s ago.
    sim.cameraCaptureStatus().video_status = 1;
    sim.cameraCaptureStatus().recording_time_ms = 65000;
    const int before = sim.cameraCommandCount(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS)
                       + sim.cameraCommandCount(MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS);
    sim.sendCameraMessage(MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS);
    QTRY_VERIFY(cam->recordTime() >= 65000);
    QElapsedTimer clock;
    clock.start();
    // Each poll's answer sets the clock back to the camera's 65 s: this comes before the first.
    QTRY_VERIFY_WITH_TIMEOUT(cam->recordTime() >= 65600, 3000);
    QVERIFY(cam->recordTimeStr().startsWith(QStringLiteral("00:01:0")));
    // While it records the camera is polled at the recording interval.
    const qint64 pollMs = fastCameraTimings().recordingPoll.count();
    const auto polls = [&] {
        return sim.cameraCommandCount(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS)
               + sim.cameraCommandCount(MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS);
    };
    QVERIFY(QTest::qWaitFor([&] { return polls() > before; }, int(10 * pollMs)));
    QVERIFY2(clock.elapsed() >= pollMs * 7 / 10, qPrintable(QString::number(clock.elapsed())));
    sim.cameraCaptureStatus().video_status = 0;
    sim.cameraCaptureStatus().recording_time_ms = 0;
    sim.sendCameraMessage(MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS);
    QTRY_COMPARE(cam->recordTime(), 0u);
}

void CameraScenarioTest::streamsReachVideoViews()
{
    MavlinkCameraControlInterface *cam = camera();
    QTRY_COMPARE(cam->streams()->count(), 2);
    QCOMPARE(cam->streamLabels(), QStringList{QStringLiteral("Visible")});
    QVERIFY(cam->autoStream());

    QSignalSpy streamChanged(&_video, &CameraVideoBridge::streamChanged);
    _video.setActiveVehicle(_connection->vehicle);
    QVERIFY(!streamChanged.isEmpty());
    ZVRVideoStreamInfo *thermal = _video.streamInfoFor(QStringLiteral("thermalVideo"));
    ZVRVideoStreamInfo *main = _video.streamInfoFor(QStringLiteral("videoContent"));
    QVERIFY(thermal && main);
    QCOMPARE(thermal->streamID(), 2);
    QVERIFY(thermal->isThermal());
    QCOMPARE(main->streamID(), 1);
    QCOMPARE(main->uri(), QStringLiteral("rtsp://127.0.0.1:8554/visible"));
    QCOMPARE(main->aspectRatio(), 1920.0 / 1080.0);
    // Becoming the shown camera resumes its stream on the camera.
    QVERIFY(waitCommand(MAV_CMD_VIDEO_START_STREAMING, 1, 1));
    _video.setActiveVehicle(nullptr);
    QVERIFY(waitCommand(MAV_CMD_VIDEO_STOP_STREAMING, 1, 1));
    QCOMPARE(_video.streamInfoFor(QStringLiteral("thermalVideo")), nullptr);
}

void CameraScenarioTest::tracking()
{
    SimulatedVehicle &sim = _connection->sim;
    MavlinkCameraControlInterface *cam = camera();
    sim.clearCameraCommands();
    cam->setTrackingEnabled(true);
    cam->startTrackingPoint(QPointF(0.25, 0.75), 0.1);
    QVERIFY(waitCommand(MAV_CMD_CAMERA_TRACK_POINT, 1));
    QVERIFY(waitCommand(MAV_CMD_SET_MESSAGE_INTERVAL, 1, MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS));
    const SimulatedVehicle::ReceivedCommand point = lastCommand(MAV_CMD_CAMERA_TRACK_POINT);
    QCOMPARE(point.params[0], 0.25f);
    QCOMPARE(point.params[1], 0.75f);
    QCOMPARE(point.params[2], 0.1f);
    QCOMPARE(lastCommand(MAV_CMD_SET_MESSAGE_INTERVAL).params[1], 500000.0f); // two a second

    // The camera's report draws the overlay.
    mavlink_camera_tracking_image_status_t &status = sim.cameraTrackingStatus();
    status.tracking_status = CAMERA_TRACKING_STATUS_FLAGS_ACTIVE;
    status.tracking_mode = CAMERA_TRACKING_MODE_RECTANGLE;
    status.rec_top_x = 0.8f;
    status.rec_top_y = 0.9f;
    status.rec_bottom_x = 0.2f;
    status.rec_bottom_y = 0.1f;
    sim.sendCameraMessage(MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS);
    QTRY_VERIFY(cam->trackingImageIsActive());
    QVERIFY(!cam->trackingImageIsPoint());
    QVERIFY(qAbs(cam->trackingImageRect().width() - 0.6) < 1e-6);

    // Switching tracking off stops it once, with the status stream.
    cam->setTrackingEnabled(false);
    cam->setTrackingEnabled(false);
    QVERIFY(waitCommand(MAV_CMD_CAMERA_STOP_TRACKING, 1));
    QVERIFY(waitCommand(MAV_CMD_SET_MESSAGE_INTERVAL, 2, MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS));
    QCOMPARE(lastCommand(MAV_CMD_SET_MESSAGE_INTERVAL).params[1], -1.0f);
    QVERIFY(!cam->trackingImageIsActive());
    // Whatever the second call sent is in before the marker's answer.
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, sim));
    QCOMPARE(sim.cameraCommandCount(MAV_CMD_CAMERA_STOP_TRACKING), 1);
}

void CameraScenarioTest::silentCameraGivesWayToSimulated()
{
    manager()->setTimings(shortSilenceTimings());
    _connection->sim.setCameraHeartbeatsEnabled(false);
    const qint64 silentMs = shortSilenceTimings().silent.count();
    QTRY_COMPARE(manager()->cameraLabels(), QStringList{SimulatedCameraControl::kModelName});
    // Not before the silence since the last heartbeat sent (the program heard it later still).
    const qint64 silence = _connection->sim.msSinceCameraHeartbeat();
    QVERIFY2(silence >= silentMs * 9 / 10, qPrintable(QString::number(silence)));
    QCOMPARE(manager()->currentCameraInstance(), manager()->simulatedCamera());

    // Heard again: discovered afresh, this time with its second stream never answered. It is
    // asked for on every timeout, alternating the two requests, until the retries reach 12.
    SimulatedVehicle &sim = _connection->sim;
    sim.withholdCameraStream(2);
    sim.clearCameraCommands();
    sim.setCameraHeartbeatsEnabled(true);
    QTRY_COMPARE(manager()->cameraLabels(), QStringList{QStringLiteral("SimCam 100")});
    manager()->setTimings(fastCameraTimings());
    MavlinkCameraControlInterface *cam = camera();
    QTRY_COMPARE(cam->streams()->count(), 1);
    const auto streamRequests = [&] {
        return sim.cameraCommandCount(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION)
               + sim.cameraCommandCount(MAV_CMD_REQUEST_VIDEO_STREAM_INFORMATION, 2);
    };
    QVERIFY(TestWait::until([&] { return streamRequests() >= 13; }));
    // Once for all, then twelve times for stream 2, then no more.
    QVERIFY(requestsStayAt(streamRequests, 13, 3 * fastCameraTimings().requestRetry));
    QCOMPARE(sim.cameraCommandCount(MAV_CMD_REQUEST_VIDEO_STREAM_INFORMATION, 2), 6);
    QCOMPARE(cam->streams()->count(), 1);
    QVERIFY(cam->autoStream());
    sim.withholdCameraStream(2, false);
}

void CameraScenarioTest::commandResults()
{
    SimulatedVehicle &sim = _connection->sim;
    MavlinkCameraControlInterface *cam = camera();
    QTRY_COMPARE(cam->captureVideoState(), MavlinkCameraControlInterface::CaptureVideoStateIdle);

    // Results for another component or another vehicle change nothing.
    Vehicle *vehicle = _connection->vehicle;
    emit vehicle->mavCommandResult(vehicle->id(), 55, MAV_CMD_VIDEO_START_CAPTURE, MAV_RESULT_ACCEPTED, 0);
    emit vehicle->mavCommandResult(vehicle->id() + 1, cam->componentId(), MAV_CMD_VIDEO_START_CAPTURE, MAV_RESULT_ACCEPTED, 0);
    QCOMPARE(cam->captureVideoState(), MavlinkCameraControlInterface::CaptureVideoStateIdle);

    // A camera that fails every legacy capture-status request and knows no REQUEST_MESSAGE
    // for it: the legacy request goes out at tries 1, 3 and 5, then it is given up.
    sim.setCameraKnowsMessage(MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS, false);
    sim.setCameraCommandScript(MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS, {MAV_RESULT_FAILED});
    sim.clearCameraCommands();
    QSignalSpy results(vehicle, &Vehicle::mavCommandResult);
    QVERIFY(cam->startVideoRecording()); // accepted: the status is asked for a moment later (try 0)
    QVERIFY(waitCommand(MAV_CMD_REQUEST_MESSAGE, 1, MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS));
    // Its refusal is back before the stop.
    QTRY_VERIFY(std::any_of(results.cbegin(), results.cend(),
                                         [&](const QList<QVariant> &result) {
                                             return result.at(1).toInt() == cam->componentId()
                                                    && result.at(2).toInt() == MAV_CMD_REQUEST_MESSAGE;
                                         }));
    QVERIFY(cam->stopVideoRecording()); // accepted: asked again (try 1)
    QVERIFY(waitCommand(MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS, 3, -1, 8000));
    const auto legacyRequests = [&sim] { return sim.cameraCommandCount(MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS); };
    QVERIFY(requestsStayAt(legacyRequests, 3, 3 * fastCameraTimings().requestRetry));
    QCOMPARE(sim.cameraCommandCount(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS), 1);
    sim.setCameraKnowsMessage(MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS, true);
    sim.setCameraCommandScript(MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS, {MAV_RESULT_ACCEPTED});
}

void CameraScenarioTest::resetGuard()
{
    SimulatedVehicle &sim = _connection->sim;
    MavlinkCameraControlInterface *cam = camera();
    // While a reset is unanswered, capture and mode requests are ignored; zoom still works.
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    sim.setCameraCommandScript(MAV_CMD_RESET_CAMERA_SETTINGS, silent);
    sim.clearCameraCommands();
    // The reset alone waits a short acknowledgement timeout; commands keep the one they were sent with.
    MavCommandQueue *queue = _connection->vehicle->mavCommandQueue();
    QSignalSpy results(_connection->vehicle, &Vehicle::mavCommandResult);
    queue->setAckTimeout(300ms);
    cam->resetSettings();
    queue->setAckTimeout(std::chrono::milliseconds(MavCommandQueue::kAckTimeoutMSecs));
    QVERIFY(waitCommand(MAV_CMD_RESET_CAMERA_SETTINGS, 1));
    QVERIFY(!cam->startVideoRecording());
    QVERIFY(!cam->takePhoto());
    cam->setCameraModePhoto();
    cam->resetSettings();
    cam->stepZoom(-1);
    QVERIFY(waitCommand(MAV_CMD_SET_CAMERA_ZOOM, 1));
    QCOMPARE(sim.cameraCommandCount(MAV_CMD_SET_CAMERA_MODE), 0);
    QCOMPARE(sim.cameraCommandCount(MAV_CMD_RESET_CAMERA_SETTINGS), 1);
    // The queue's report that no answer came ends the guard.
    QTRY_VERIFY(std::any_of(results.cbegin(), results.cend(),
                                         [](const QList<QVariant> &result) {
                                             return result.at(2).toInt() == MAV_CMD_RESET_CAMERA_SETTINGS;
                                         }));
    QVERIFY(cam->startVideoRecording());
    QVERIFY(waitCommand(MAV_CMD_VIDEO_START_CAPTURE, 1));
    QTRY_COMPARE(cam->captureVideoState(), MavlinkCameraControlInterface::CaptureVideoStateCapturing);
    QVERIFY(cam->stopVideoRecording());
    QTRY_COMPARE(cam->captureVideoState(), MavlinkCameraControlInterface::CaptureVideoStateIdle);
    sim.setCameraCommandScript(MAV_CMD_RESET_CAMERA_SETTINGS, {MAV_RESULT_ACCEPTED});
}

void CameraScenarioTest::informationRetries()
{
    // A camera on component 101 that refuses its information both ways: REQUEST_MESSAGE,
    // the legacy command at once, then REQUEST_MESSAGE again after twice the retry base.
    SimulatedVehicle &sim = _connection->sim;
    manager()->setTimings(shortSilenceTimings());
    sim.setCameraEnabled(false);
    QTRY_COMPARE(manager()->cameraLabels(), QStringList{SimulatedCameraControl::kModelName});
    // Retries and the heartbeat's gap far apart, and both long beside a loaded machine's
    // delays, so that "at once", "after the retry" and "before the heartbeat" stay distinct.
    CameraTimings timings = fastCameraTimings();
    timings.infoRetryBase = 1000ms;
    timings.heartbeatRequestGap = 8000ms;
    manager()->setTimings(timings);
    sim.setCameraKnowsMessage(MAVLINK_MSG_ID_CAMERA_INFORMATION, false);
    sim.setCameraCommandScript(MAV_CMD_REQUEST_CAMERA_INFORMATION, {MAV_RESULT_DENIED});
    sim.clearCameraCommands();
    sim.setCameraEnabled(true, MAV_COMP_ID_CAMERA2);

    QVERIFY(waitCommand(MAV_CMD_REQUEST_MESSAGE, 1, MAVLINK_MSG_ID_CAMERA_INFORMATION));
    QElapsedTimer clock;
    clock.start();
    const qint64 retryMs = ZVRCameraManager::infoRetryDelayMs(1, timings);
    QVERIFY(waitCommand(MAV_CMD_REQUEST_CAMERA_INFORMATION, 1));
    // At once: not after the retry's two seconds.
    QVERIFY2(clock.elapsed() < retryMs / 2, qPrintable(QString::number(clock.elapsed())));
    const qint64 legacyAt = clock.elapsed();
    QVERIFY(waitCommand(MAV_CMD_REQUEST_MESSAGE, 2, MAVLINK_MSG_ID_CAMERA_INFORMATION, 10000));
    // Well short of the heartbeat's own gap, which would also ask again.
    const qint64 gap = clock.elapsed() - legacyAt;
    QVERIFY2(gap >= retryMs * 8 / 10 && gap < timings.heartbeatRequestGap.count() / 2, qPrintable(QString::number(gap)));
    QCOMPARE(manager()->cameraLabels(), QStringList{SimulatedCameraControl::kModelName});
    manager()->setTimings(fastCameraTimings());

    // Once it answers, the next attempt finds it.
    sim.setCameraKnowsMessage(MAVLINK_MSG_ID_CAMERA_INFORMATION, true);
    sim.setCameraCommandScript(MAV_CMD_REQUEST_CAMERA_INFORMATION, {MAV_RESULT_ACCEPTED});
    QTRY_COMPARE(manager()->cameraLabels(), QStringList{QStringLiteral("SimCam 100")});
    QCOMPARE(camera()->componentId(), int(MAV_COMP_ID_CAMERA2));
}

void CameraScenarioTest::unansweredRequestsGiveUp()
{
    // The current camera (component 101) stops answering settings: six requests a retry
    // apart, alternating, then none.
    SimulatedVehicle &sim = _connection->sim;
    // Past the new camera's own first requests, which are still answered.
    QVERIFY(waitCameraQuiet());
    sim.setCameraKnowsMessage(MAVLINK_MSG_ID_CAMERA_SETTINGS, false);
    sim.clearCameraCommands();
    const auto settingsRequests = [&] {
        return sim.cameraCommandCount(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_CAMERA_SETTINGS)
               + sim.cameraCommandCount(MAV_CMD_REQUEST_CAMERA_SETTINGS);
    };
    // Accepted: settings are asked for again a second later. The zoom's acknowledgement
    // waits long, so that a loaded machine's stall does not make the zoom give up.
    MavCommandQueue *queue = _connection->vehicle->mavCommandQueue();
    queue->setAckTimeout(5000ms);
    camera()->stepZoom(1);
    queue->setAckTimeout(std::chrono::milliseconds(MavCommandQueue::kAckTimeoutMSecs));
    QVERIFY2(TestWait::until([&] { return settingsRequests() >= 6; }),
             qPrintable(QStringLiteral("zoom commands %1, settings requests %2")
                            .arg(sim.cameraCommandCount(MAV_CMD_SET_CAMERA_ZOOM))
                            .arg(settingsRequests())));
    QVERIFY(requestsStayAt(settingsRequests, 6, 3 * fastCameraTimings().requestRetry));
    QCOMPARE(sim.cameraCommandCount(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_CAMERA_SETTINGS), 3);
    QCOMPARE(sim.cameraCommandCount(MAV_CMD_REQUEST_CAMERA_SETTINGS), 3);
}

void CameraScenarioTest::photoEndsWhenAStatusRequestDoesNotGetThrough()
{
    // The camera leaves every REQUEST_MESSAGE unacknowledged, so the command queue gives the
    // photo's capture-status request up: the camera asks again (the legacy request, which is
    // answered), and the photo button does not stay busy.
    SimulatedVehicle &sim = _connection->sim;
    MavlinkCameraControlInterface *cam = camera();
    QVERIFY(waitCameraQuiet());
    QTRY_COMPARE(cam->capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateIdle);
    cam->setPhotoCaptureMode(MavlinkCameraControlInterface::PHOTO_CAPTURE_SINGLE);
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    sim.setCameraCommandScript(MAV_CMD_REQUEST_MESSAGE, silent);
    sim.clearCameraCommands();
    QVERIFY(cam->takePhoto());
    QCOMPARE(cam->capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateCapturingSinglePhoto);
    QVERIFY(waitCommand(MAV_CMD_REQUEST_MESSAGE, 1, MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS));
    QTRY_COMPARE(cam->capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateIdle);
    QVERIFY(sim.cameraCommandCount(MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS) >= 1);
    sim.setCameraCommandScript(MAV_CMD_REQUEST_MESSAGE, {});
}

// The QML panel needs a GUI application; messages meant for the user are only counted.
class CameraScenarioApplication : public QGuiApplication, public AppMessages::Receiver
{
public:
    CameraScenarioApplication(int &argc, char **argv) : QGuiApplication(argc, argv) {}
    void showAppMessage(const QString &message, const QString &) override { messages.append(message); }
    QStringList messages;
};

namespace {

QStringList &userMessages()
{
    return static_cast<CameraScenarioApplication *>(QCoreApplication::instance())->messages;
}

} // namespace

void CameraScenarioTest::refusalsReachTheUser_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("shown");
    // A refused photo or tracking start is said; a refused zoom step is not (it repeats while held).
    QTest::newRow("tracking") << QStringLiteral("tracking") << int(MAV_CMD_CAMERA_TRACK_POINT) << true;
    QTest::newRow("zoom") << QStringLiteral("zoom") << int(MAV_CMD_SET_CAMERA_ZOOM) << false;
    QTest::newRow("photo") << QStringLiteral("photo") << int(MAV_CMD_IMAGE_START_CAPTURE) << true;
}

void CameraScenarioTest::refusalsReachTheUser()
{
    QFETCH(QString, control);
    QFETCH(int, command);
    QFETCH(bool, shown);
    SimulatedVehicle &sim = _connection->sim;
    MavlinkCameraControlInterface *cam = camera();
    QVERIFY(cam && cam->componentId() == MAV_COMP_ID_CAMERA);
    if (control == QLatin1String("photo")) {
        QTRY_COMPARE(cam->capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateIdle);
        if (cam->cameraMode() != MavlinkCameraControlInterface::CAM_MODE_PHOTO) {
            cam->setCameraModePhoto();
        }
        QTRY_COMPARE(cam->cameraMode(), MavlinkCameraControlInterface::CAM_MODE_PHOTO);
        // The camera's capture status says nothing now: only the refusal can free the button.
        sim.setCameraKnowsMessage(MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS, false);
        SimulatedVehicle::CommandScript failed;
        failed.result = MAV_RESULT_FAILED;
        sim.setCameraCommandScript(MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS, failed);
    }

    SimulatedVehicle::CommandScript denied;
    denied.result = MAV_RESULT_DENIED;
    sim.setCameraCommandScript(static_cast<MAV_CMD>(command), denied);
    QSignalSpy results(_connection->vehicle, &Vehicle::mavCommandResult);
    userMessages().clear();
    if (control == QLatin1String("photo")) {
        QVERIFY(cam->takePhoto());
    } else if (control == QLatin1String("tracking")) {
        cam->setTrackingEnabled(true);
        cam->startTrackingPoint(QPointF(0.5, 0.5), 0.1);
    } else {
        cam->setZoomLevel(40.0);
    }
    const auto answered = [&] {
        return std::any_of(results.cbegin(), results.cend(), [command](const QList<QVariant> &result) {
            return result.at(1).toInt() == MAV_COMP_ID_CAMERA && result.at(2).toInt() == command
                   && result.at(3).toInt() == MAV_RESULT_DENIED;
        });
    };
    QTRY_VERIFY(answered());
    // Whatever the refusal shows is shown by the time a later command is answered.
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, sim));
    const QStringList said = userMessages().filter(QStringLiteral("denied"));
    QVERIFY2(said.isEmpty() != shown, qPrintable(userMessages().join(QLatin1Char('|'))));
    // A refused photo leaves the photo button free for the next one.
    if (control == QLatin1String("photo")) {
        QTRY_COMPARE(cam->capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateIdle);
        sim.setCameraKnowsMessage(MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS, true);
        sim.setCameraCommandScript(MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS, SimulatedVehicle::CommandScript{});
    }

    sim.setCameraCommandScript(static_cast<MAV_CMD>(command), SimulatedVehicle::CommandScript{});
    if (control == QLatin1String("tracking")) {
        cam->setTrackingEnabled(false);
    }
}

ZVR_TEST_MAIN_FUNCTION(CameraScenarioTest)
{
    CameraScenarioApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    CameraScenarioTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CameraScenarioTest.moc"
