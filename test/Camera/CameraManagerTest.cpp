#include "GimbalControllerSettings.h"
#include "FakeJoystick.h"
#include "MavlinkCameraControlInterface.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "SimulatedCameraControl.h"
#include "TestWait.h"
#include "Vehicle.h"
#include "VehicleTestSupport.h"
#include "ZvrTestMain.h"
#include "ZVRCameraManager.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <cstring>
#include <memory>

// The camera manager of a vehicle fed messages directly: which heartbeats start discovery,
// how cameras replace the simulated one, the field of view and zoom taken from the camera,
// the retry schedule, and the joystick's step actions with their throttles.
class CameraManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void discoveryFilter_data();
    void discoveryFilter();
    void nothingBeforeInitialConnect();
    void strayAndRepeatedInformation();
    void camerasAndCurrentCamera();
    void fieldOfView_data();
    void fieldOfView();
    void zoomLevel_data();
    void zoomLevel();
    void retrySchedule_data();
    void retrySchedule();
    void joystickThrottles();
    void joystickStepsCameras();

private:
    void send(uint32_t messageId, const void *payload, uint8_t compId, uint8_t sysId = 0);
    void heartbeat(uint8_t compId, uint8_t sysId = 0);
    void information(uint8_t compId, const char *model = "Cam", uint16_t width = 1920, uint16_t height = 1080);
    ZVRCameraManager *manager() const { return ZVRCameraManager::of(_vehicle.get()); }

    QTemporaryDir _settingsDir;
    std::unique_ptr<Vehicle> _vehicle;
};

void CameraManagerTest::initTestCase()
{
    QVERIFY(VehicleTestSupport::initEnvironment(_settingsDir));
}

void CameraManagerTest::init()
{
    // An offline vehicle has id 0 and no link: what it sends goes nowhere.
    _vehicle = std::make_unique<Vehicle>(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, nullptr,
                                         VehicleServices{.cameraManager = &ZVRCameraManager::makeForVehicle});
    QVERIFY(manager());
    emit _vehicle->initialConnectComplete();
}

void CameraManagerTest::cleanup()
{
    _vehicle.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CameraManagerTest::send(uint32_t messageId, const void *payload, uint8_t compId, uint8_t sysId)
{
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(messageId);
    QVERIFY(entry);
    uint8_t buffer[MAVLINK_MAX_PAYLOAD_LEN] = {};
    std::memcpy(buffer, payload, entry->max_msg_len);
    mavlink_status_t status{};
    mavlink_message_t message{};
    _mav_finalize_payload(&message, sysId, compId, &status, messageId, buffer, entry->min_msg_len,
                          entry->max_msg_len, entry->crc_extra);
    manager()->_mavlinkMessageReceived(message);
}

void CameraManagerTest::heartbeat(uint8_t compId, uint8_t sysId)
{
    mavlink_heartbeat_t heartbeat{};
    heartbeat.type = MAV_TYPE_CAMERA;
    send(MAVLINK_MSG_ID_HEARTBEAT, &heartbeat, compId, sysId);
}

void CameraManagerTest::information(uint8_t compId, const char *model, uint16_t width, uint16_t height)
{
    mavlink_camera_information_t info{};
    std::strncpy(reinterpret_cast<char *>(info.model_name), model, sizeof(info.model_name));
    info.resolution_h = width;
    info.resolution_v = height;
    info.flags = CAMERA_CAP_FLAGS_CAPTURE_IMAGE | CAMERA_CAP_FLAGS_HAS_BASIC_ZOOM;
    send(MAVLINK_MSG_ID_CAMERA_INFORMATION, &info, compId);
}

void CameraManagerTest::discoveryFilter_data()
{
    QTest::addColumn<int>("compId");
    QTest::addColumn<int>("sysId");
    QTest::addColumn<bool>("camera");
    QTest::newRow("autopilot") << 1 << 0 << true;
    QTest::newRow("99") << 99 << 0 << false;
    QTest::newRow("camera 100") << 100 << 0 << true;
    QTest::newRow("camera 105") << 105 << 0 << true;
    QTest::newRow("106") << 106 << 0 << false;
    QTest::newRow("another system") << 100 << 7 << false;
}

void CameraManagerTest::discoveryFilter()
{
    QFETCH(int, compId);
    QFETCH(int, sysId);
    QFETCH(bool, camera);
    heartbeat(static_cast<uint8_t>(compId), static_cast<uint8_t>(sysId));
    information(static_cast<uint8_t>(compId));
    // The information only counts from a component whose heartbeat was taken.
    QCOMPARE(manager()->cameraLabels(), camera ? QStringList{"Cam"} : QStringList{SimulatedCameraControl::kModelName});
}

void CameraManagerTest::nothingBeforeInitialConnect()
{
    _vehicle = std::make_unique<Vehicle>(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, nullptr,
                                         VehicleServices{.cameraManager = &ZVRCameraManager::makeForVehicle});
    heartbeat(100);
    emit _vehicle->initialConnectComplete();
    information(100);
    QCOMPARE(manager()->cameras()->count(), 1);
    QCOMPARE(manager()->currentCameraInstance(), manager()->simulatedCamera());
    // The first heartbeat after it starts discovery.
    heartbeat(100);
    information(100);
    QCOMPARE(manager()->cameraLabels(), QStringList{"Cam"});
}

void CameraManagerTest::strayAndRepeatedInformation()
{
    information(101, "Stray");
    QCOMPARE(manager()->cameraLabels(), QStringList{SimulatedCameraControl::kModelName});
    heartbeat(101);
    information(101, "First");
    information(101, "Second");
    QCOMPARE(manager()->cameraLabels(), QStringList{"First"});
    QCOMPARE(manager()->cameras()->count(), 1);
}

void CameraManagerTest::camerasAndCurrentCamera()
{
    ZVRCameraManager *cameras = manager();
    QSignalSpy current(cameras, &ZVRCameraManager::currentCameraChanged);
    QSignalSpy streams(cameras, &ZVRCameraManager::streamChanged);
    heartbeat(100);
    information(100, "A");
    heartbeat(102);
    information(102, "B");
    // The first real camera took the simulated camera's place at index 0, which stays current.
    QCOMPARE(cameras->cameraLabels(), (QStringList{"A", "B"}));
    QCOMPARE(cameras->currentCamera(), 0);
    QCOMPARE(cameras->currentCameraInstance()->componentId(), 100);
    QCOMPARE(cameras->simulatedCamera()->parent(), cameras);

    cameras->setCurrentCamera(1);
    QCOMPARE(cameras->currentCameraInstance()->componentId(), 102);
    current.clear();
    streams.clear();
    for (int index : {1, 2, -1}) {
        cameras->setCurrentCamera(index);
    }
    QCOMPARE(current.count(), 0);
    QCOMPARE(streams.count(), 0);
}

void CameraManagerTest::fieldOfView_data()
{
    QTest::addColumn<float>("hfov");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("vfov"); // NaN: the settings keep their values
    QTest::newRow("1920x1080, 60") << 60.0f << 1920 << 1080 << 2 * std::atan(std::tan(M_PI / 6) * 0.5625) * 180 / M_PI;
    // Without an image size the ratio is 16:9 too, as height over width.
    QTest::newRow("no size, 60") << 60.0f << 0 << 0 << 2 * std::atan(std::tan(M_PI / 6) * 0.5625) * 180 / M_PI;
    QTest::newRow("hfov 0") << 0.0f << 1920 << 1080 << qQNaN();
    QTest::newRow("hfov 180") << 180.0f << 1920 << 1080 << qQNaN();
    QTest::newRow("negative") << -10.0f << 1920 << 1080 << qQNaN();
    QTest::newRow("NaN") << float(NAN) << 1920 << 1080 << qQNaN();
    // Views the settings would keep as no degree at all, or as a half turn.
    QTest::newRow("hfov 0.3") << 0.3f << 1920 << 1080 << qQNaN();
    QTest::newRow("hfov 179.7") << 179.7f << 1920 << 1080 << qQNaN();
    QTest::newRow("image 65535x1, vfov under a degree") << 60.0f << 65535 << 1 << qQNaN();
    QTest::newRow("image 1x65535, vfov near 180") << 170.0f << 1 << 65535 << qQNaN();
}

void CameraManagerTest::fieldOfView()
{
    QFETCH(float, hfov);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, vfov);
    GimbalControllerSettings *settings = SettingsManager::instance()->gimbalControllerSettings();
    settings->cameraHFov()->setRawValue(80);
    settings->cameraVFov()->setRawValue(80);
    heartbeat(100);
    information(100, "Cam", static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    mavlink_camera_fov_status_t fov{};
    fov.hfov = hfov;
    send(MAVLINK_MSG_ID_CAMERA_FOV_STATUS, &fov, 100);
    if (std::isnan(vfov)) {
        QCOMPARE(settings->cameraHFov()->rawValue().toDouble(), 80.0);
        QCOMPARE(settings->cameraVFov()->rawValue().toDouble(), 80.0);
    } else {
        // Whole degrees are stored.
        QVERIFY(qAbs(settings->cameraVFov()->rawValue().toDouble() - vfov) < 1.0);
        QCOMPARE(settings->cameraHFov()->rawValue().toDouble(), double(hfov));
    }
}

void CameraManagerTest::zoomLevel_data()
{
    QTest::addColumn<float>("level");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.9") << 2.9f << 2;
    QTest::newRow("NaN") << float(NAN) << 5;
    QTest::newRow("infinite") << float(INFINITY) << 5;
    QTest::newRow("beyond int") << 1e20f << 5;
    QTest::newRow("-3.7") << -3.7f << -3;
}

void CameraManagerTest::zoomLevel()
{
    QFETCH(float, level);
    QFETCH(int, expected);
    heartbeat(100);
    information(100);
    mavlink_camera_settings_t settings{};
    settings.zoomLevel = 5.0f;
    send(MAVLINK_MSG_ID_CAMERA_SETTINGS, &settings, 100);
    QCOMPARE(manager()->currentZoomLevel(), 5);
    settings.zoomLevel = level;
    send(MAVLINK_MSG_ID_CAMERA_SETTINGS, &settings, 100);
    QCOMPARE(manager()->currentZoomLevel(), expected);
    // The camera keeps its last finite level too.
    QCOMPARE(manager()->currentCameraInstance()->zoomLevel(), std::isfinite(level) ? double(level) : 5.0);
}

void CameraManagerTest::retrySchedule_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("0 -> 1 at once") << 0 << 0;
    QTest::newRow("1 -> 2 after 2 s") << 1 << 2000;
    QTest::newRow("2 -> 3 at once") << 2 << 0;
    QTest::newRow("3 -> 4 after 4 s") << 3 << 4000;
    QTest::newRow("5 -> 6 after 8 s") << 5 << 8000;
    QTest::newRow("7 -> 8 after 16 s") << 7 << 16000;
    QTest::newRow("9 -> 10 after 32 s") << 9 << 32000;
    QTest::newRow("11 -> give-up after 64 s") << 11 << 64000;
}

void CameraManagerTest::retrySchedule()
{
    QFETCH(int, before);
    QFETCH(int, delayMs);
    QCOMPARE(ZVRCameraManager::infoRetryDelayMs(before), delayMs);
    QCOMPARE(ZVRCameraManager::maxInfoAttempts(true), 12);
    QCOMPARE(ZVRCameraManager::maxInfoAttempts(false), 10);
}

namespace {

// A camera that only counts the actions that reach it.
class CameraManagerTestCamera : public SimulatedCameraControl
{
public:
    using SimulatedCameraControl::SimulatedCameraControl;
    void stepZoom(int) override { zoomSteps++; }
    void stepFocus(int) override { focusSteps++; }
    bool takePhoto() override
    {
        photos++;
        return true;
    }
    int zoomSteps = 0;
    int focusSteps = 0;
    int photos = 0;
};

} // namespace

void CameraManagerTest::joystickThrottles()
{
    ZVRCameraManager *cameras = manager();
    auto *camera = new CameraManagerTestCamera(_vehicle.get(), cameras);
    cameras->cameras()->clear();
    cameras->cameras()->append(camera);
    ZVRManualClock clock;
    cameras->setClock(clock.clock());
    FakeJoystick joystick(QStringLiteral("Pad"), 0, 0);
    cameras->_activeJoystickChanged(&joystick);
    // Within the 40 ms throttles the manager starts with, then past them.
    clock.advanceMs(40);
    emit joystick.stepZoom(1);
    QCOMPARE(camera->zoomSteps, 0);
    clock.advanceMs(1);

    // A zoom step 40 ms after an accepted one is within its throttle; one past it goes through.
    emit joystick.stepZoom(1);
    clock.advanceMs(40);
    emit joystick.stepZoom(1);
    QCOMPARE(camera->zoomSteps, 1);
    // Focus has its own throttle: right after a zoom step it still goes through.
    emit joystick.stepFocus(1);
    QCOMPARE(camera->focusSteps, 1);
    clock.advanceMs(1);
    const int before = camera->zoomSteps;
    emit joystick.stepZoom(1);
    QCOMPARE(camera->zoomSteps, before + 1);
    QCOMPARE(camera->focusSteps, 1);
    emit joystick.triggerCamera();
    QCOMPARE(camera->photos, 1);

    // A new joystick takes over: the old one's buttons no longer reach the camera.
    FakeJoystick other(QStringLiteral("Other"), 0, 0);
    cameras->_activeJoystickChanged(&other);
    // Past the zoom throttle, so that only the joystick decides.
    clock.advanceMs(50);
    emit joystick.stepZoom(1);
    QCOMPARE(camera->zoomSteps, before + 1);
    emit other.stepZoom(1);
    QCOMPARE(camera->zoomSteps, before + 2);
}

void CameraManagerTest::joystickStepsCameras()
{
    ZVRCameraManager *cameras = manager();
    ZVRManualClock clock;
    cameras->setClock(clock.clock());
    FakeJoystick joystick(QStringLiteral("Pad"), 0, 0);
    cameras->_activeJoystickChanged(&joystick);
    QSignalSpy current(cameras, &ZVRCameraManager::currentCameraChanged);

    // With the simulated camera alone, nothing changes, and it has no streams to step.
    // Past the 1000 ms throttle the manager starts with.
    clock.advanceMs(1001);
    emit joystick.stepCamera(1);
    emit joystick.stepStream(1);
    QCOMPARE(current.count(), 0);

    for (uint8_t comp : {uint8_t(100), uint8_t(101), uint8_t(102)}) {
        heartbeat(comp);
        information(comp);
    }
    current.clear();
    clock.advanceMs(1001);
    emit joystick.stepCamera(-1); // from 0 wraps to the last
    QCOMPARE(cameras->currentCamera(), 2);
    clock.advanceMs(1000);
    emit joystick.stepCamera(1); // within the shared 1000 ms: ignored
    QCOMPARE(cameras->currentCamera(), 2);
    clock.advanceMs(1);
    emit joystick.stepCamera(1); // from the last wraps to 0
    QCOMPARE(cameras->currentCamera(), 0);
    emit joystick.stepStream(1); // the same throttle as cameras
    QCOMPARE(current.count(), 2);
}

ZVR_TEST_MAIN_FUNCTION(CameraManagerTest)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    CameraManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CameraManagerTest.moc"
