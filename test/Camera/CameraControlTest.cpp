#include "CameraVideoBridge.h"
#include "AppSettings.h"
#include "SettingsManager.h"
#include "SimulatedCameraControl.h"
#include "VehicleCameraControl.h"
#include "ZVRCameraManager.h"
#include "ZVRVideoStreamInfo.h"
#include "QmlObjectListModel.h"
#include "ZvrTestMain.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <cstring>

// One camera without a vehicle, fed its messages directly: capabilities, texts and capture
// states, the cache file name, capacities, streams, tracking, the shared preferences and
// the simulated camera.
class CameraControlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void capabilitiesFromFlags_data();
    void capabilitiesFromFlags();
    void texts_data();
    void texts();
    void captureStates_data();
    void captureStates();
    void cacheFileName_data();
    void cacheFileName();
    void capacities_data();
    void capacities();
    void storageAndBattery();
    void thermalModeAndOpacity();
    void preferencesShared();
    void trackingOffOnlyOnce();
    void trackingStatus_data();
    void trackingStatus();
    void streams();
    void streamAspectRatio_data();
    void streamAspectRatio();
    void simulatedCamera();
    void simulatedRecordTimer();
    void timeLapseStills();

private:
    QTemporaryDir _settingsDir;
};

namespace {

mavlink_camera_information_t cameraControlTestInfo(uint32_t flags)
{
    mavlink_camera_information_t info{};
    info.flags = flags;
    // Fills all 32 bytes: no terminator.
    std::memcpy(info.model_name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", sizeof(info.model_name));
    return info;
}

mavlink_video_stream_information_t cameraControlTestStream(uint8_t id, const char *name, bool thermal, uint8_t count = 2)
{
    mavlink_video_stream_information_t stream{};
    stream.stream_id = id;
    stream.count = count;
    stream.flags = thermal ? VIDEO_STREAM_STATUS_FLAGS_THERMAL : 0;
    stream.resolution_h = 1280;
    stream.resolution_v = 720;
    std::strncpy(stream.name, name, sizeof(stream.name));
    return stream;
}

} // namespace

void CameraControlTest::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    SettingsManager::instance()->init();
}

void CameraControlTest::capabilitiesFromFlags_data()
{
    QTest::addColumn<uint>("flags");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<bool>("point");
    QTest::addColumn<bool>("rect");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("photos");
    QTest::newRow("none") << 0u << false << false << false << false << false;
    QTest::newRow("zoom") << uint(CAMERA_CAP_FLAGS_HAS_BASIC_ZOOM) << true << false << false << false << false;
    QTest::newRow("point") << uint(CAMERA_CAP_FLAGS_HAS_TRACKING_POINT) << false << true << false << false << false;
    QTest::newRow("rectangle") << uint(CAMERA_CAP_FLAGS_HAS_TRACKING_RECTANGLE) << false << false << true << false << false;
    // A camera that only streams records and photographs through the ground station's video.
    QTest::newRow("stream only") << uint(CAMERA_CAP_FLAGS_HAS_VIDEO_STREAM) << false << false << false << true << true;
}

void CameraControlTest::capabilitiesFromFlags()
{
    QFETCH(uint, flags);
    QFETCH(bool, zoom);
    QFETCH(bool, point);
    QFETCH(bool, rect);
    QFETCH(bool, video);
    QFETCH(bool, photos);
    const mavlink_camera_information_t info = cameraControlTestInfo(flags);
    VehicleCameraControl camera(&info, nullptr, 100);
    QCOMPARE(camera.hasZoom(), zoom);
    QCOMPARE(camera.supportsTrackingPoint(), point);
    QCOMPARE(camera.supportsTrackingRect(), rect);
    QCOMPARE(camera.hasTracking(), point || rect);
    QCOMPARE(camera.capturesVideo(), video);
    QCOMPARE(camera.capturesPhotos(), photos);
    QCOMPARE(camera.modelName(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
    QCOMPARE(camera.version(), 0);
    QVERIFY(camera.isBasic());
    QVERIFY(camera.paramComplete());
    // Asking for a kind of tracking the camera lacks is refused, not a crash.
    camera.startTrackingPoint(QPointF(0.5, 0.5), 0.1);
    camera.startTrackingRect(QRectF(0.1, 0.1, 0.2, 0.2));
}

void CameraControlTest::texts_data()
{
    QTest::addColumn<uint>("firmware");
    QTest::addColumn<QString>("firmwareText");
    QTest::newRow("none") << 0u << QString();
    QTest::newRow("1.2.3") << (1u | 2u << 8 | 3u << 16) << QStringLiteral("1.2.3");
    QTest::newRow("1.2.3.4") << (1u | 2u << 8 | 3u << 16 | 4u << 24) << QStringLiteral("1.2.3.4");
}

void CameraControlTest::texts()
{
    QFETCH(uint, firmware);
    QFETCH(QString, firmwareText);
    mavlink_camera_information_t info = cameraControlTestInfo(0);
    info.firmware_version = firmware;
    VehicleCameraControl camera(&info, nullptr, 100);
    QCOMPARE(camera.firmwareVersion(), firmwareText);
}

void CameraControlTest::captureStates_data()
{
    using I = MavlinkCameraControlInterface;
    QTest::addColumn<uint>("flags");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("imageStatus");
    QTest::addColumn<int>("videoStatus");
    QTest::addColumn<int>("videoState");
    QTest::addColumn<int>("photosState");
    const uint both = CAMERA_CAP_FLAGS_CAPTURE_VIDEO | CAMERA_CAP_FLAGS_CAPTURE_IMAGE;
    const uint modes = both | CAMERA_CAP_FLAGS_HAS_MODES;
    QTest::newRow("idle") << both << 0 << 0 << 0 << int(I::CaptureVideoStateIdle) << int(I::CapturePhotosStateIdle);
    QTest::newRow("recording") << both << 1 << 0 << 1 << int(I::CaptureVideoStateCapturing) << int(I::CapturePhotosStateIdle);
    QTest::newRow("single photo") << both << 0 << 1 << 0 << int(I::CaptureVideoStateDisabled) << int(I::CapturePhotosStateCapturingSinglePhoto);
    QTest::newRow("interval idle") << both << 0 << 2 << 0 << int(I::CaptureVideoStateDisabled) << int(I::CapturePhotosStateCapturingMultiplePhotos);
    QTest::newRow("interval busy") << both << 0 << 3 << 0 << int(I::CaptureVideoStateDisabled) << int(I::CapturePhotosStateCapturingMultiplePhotos);
    QTest::newRow("unknown image status") << both << 0 << 9 << 0 << int(I::CaptureVideoStateDisabled) << int(I::CapturePhotosStateDisabled);
    QTest::newRow("modes, photo mode") << modes << 0 << 0 << 0 << int(I::CaptureVideoStateDisabled) << int(I::CapturePhotosStateIdle);
    QTest::newRow("modes, survey mode") << modes << 2 << 0 << 0 << int(I::CaptureVideoStateDisabled) << int(I::CapturePhotosStateIdle);
    QTest::newRow("modes, video mode") << modes << 1 << 0 << 0 << int(I::CaptureVideoStateIdle) << int(I::CapturePhotosStateIdle);
    QTest::newRow("nothing to capture") << 0u << 1 << 0 << 0 << int(I::CaptureVideoStateDisabled) << int(I::CapturePhotosStateDisabled);
}

void CameraControlTest::captureStates()
{
    QFETCH(uint, flags);
    QFETCH(int, mode);
    QFETCH(int, imageStatus);
    QFETCH(int, videoStatus);
    QFETCH(int, videoState);
    QFETCH(int, photosState);
    const mavlink_camera_information_t info = cameraControlTestInfo(flags);
    VehicleCameraControl camera(&info, nullptr, 100);
    mavlink_camera_settings_t settings{};
    settings.mode_id = static_cast<uint8_t>(mode);
    settings.zoomLevel = NAN;
    settings.focusLevel = NAN;
    camera.handleCameraSettings(settings);
    mavlink_camera_capture_status_t status{};
    status.image_status = static_cast<uint8_t>(imageStatus);
    status.video_status = static_cast<uint8_t>(videoStatus);
    camera.handleCameraCaptureStatus(status);
    QCOMPARE(int(camera.captureVideoState()), videoState);
    QCOMPARE(int(camera.capturePhotosState()), photosState);
    // NaN levels leave zoom and focus as they were.
    QCOMPARE(camera.zoomLevel(), 0.0);
    QCOMPARE(camera.focusLevel(), 0.0);
}

void CameraControlTest::cacheFileName_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Zelvaro" << "Cam 1.0_a-b" << "Zelvaro_Cam 1.0_a-b_007.xml";
    QTest::newRow("path parts") << "../../etc" << "a/b\\c" << "_._.._etc_a_b_c_007.xml";
    QTest::newRow("leading dot") << ".hidden" << "x" << "_hidden_x_007.xml";
    QTest::newRow("non-ASCII and controls") << QString::fromUtf8("Kamera\xc3\xa9\n") << "%s" << "Kamera____s_007.xml";
    QTest::newRow("empty") << "" << "" << "__007.xml";
    QTest::newRow("long") << QString(100, QLatin1Char('v')) << "m" << QString(64, QLatin1Char('v')) + "_m_007.xml";
}

void CameraControlTest::cacheFileName()
{
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QFETCH(QString, name);
    QCOMPARE(VehicleCameraControl::cacheFileName(vendor, model, 7), name);
}

void CameraControlTest::capacities_data()
{
    QTest::addColumn<float>("capacity");
    QTest::addColumn<uint>("mib");
    QTest::newRow("1234.9") << 1234.9f << 1234u;
    QTest::newRow("zero") << 0.0f << 0u;
    QTest::newRow("negative") << -5.0f << 0u;
    QTest::newRow("NaN") << float(NAN) << 0u;
    QTest::newRow("too large") << 1e12f << 4294967295u;
    QTest::newRow("infinite") << float(INFINITY) << 4294967295u;
}

void CameraControlTest::capacities()
{
    QFETCH(float, capacity);
    QFETCH(uint, mib);
    QCOMPARE(VehicleCameraControl::capacityMiB(capacity), mib);
}

void CameraControlTest::storageAndBattery()
{
    VehicleCameraControl camera(nullptr, nullptr, 100);
    QCOMPARE(camera.batteryRemainingStr(), QString());
    mavlink_storage_information_t storage{};
    storage.status = STORAGE_STATUS_UNFORMATTED;
    storage.total_capacity = 100.0f;
    storage.available_capacity = 50.0f;
    camera.handleStorageInformation(storage);
    QCOMPARE(camera.storageStatus(), MavlinkCameraControlInterface::STORAGE_UNFORMATTED);
    QCOMPARE(camera.storageTotal(), 0u);

    const struct { float free; const char *text; } rows[] = {{500.0f, "500 MB"}, {2048.0f, "2.0 GB"}, {1048576.0f, "1.00 TB"}};
    storage.status = STORAGE_STATUS_READY;
    for (const auto &row : rows) {
        storage.available_capacity = row.free;
        camera.handleStorageInformation(storage);
        QCOMPARE(camera.storageFreeStr(), QString::fromLatin1(row.text));
    }

    mavlink_battery_status_t battery{};
    battery.battery_remaining = 57;
    camera.handleBatteryStatus(battery);
    QCOMPARE(camera.batteryRemainingStr(), QStringLiteral("57 %"));
    QSignalSpy spy(&camera, &MavlinkCameraControlInterface::batteryRemainingChanged);
    battery.battery_remaining = -1;
    camera.handleBatteryStatus(battery);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(camera.batteryRemaining(), 57);
}

void CameraControlTest::thermalModeAndOpacity()
{
    VehicleCameraControl camera(nullptr, nullptr, 100);
    QCOMPARE(camera.thermalMode(), MavlinkCameraControlInterface::THERMAL_BLEND);
    QSignalSpy modeSpy(&camera, &MavlinkCameraControlInterface::thermalModeChanged);
    camera.setThermalMode(MavlinkCameraControlInterface::THERMAL_PIP);
    camera.setThermalMode(MavlinkCameraControlInterface::THERMAL_PIP);
    camera.setThermalMode(static_cast<MavlinkCameraControlInterface::ThermalViewMode>(7));
    // Every valid set is signalled; an unknown mode is refused.
    QCOMPARE(modeSpy.count(), 2);
    QCOMPARE(camera.thermalMode(), MavlinkCameraControlInterface::THERMAL_PIP);

    QSignalSpy opacitySpy(&camera, &MavlinkCameraControlInterface::thermalOpacityChanged);
    camera.setThermalOpacity(150);
    QCOMPARE(camera.thermalOpacity(), 100.0);
    camera.setThermalOpacity(99.95);
    QCOMPARE(opacitySpy.count(), 1);
    camera.setThermalOpacity(-5);
    QCOMPARE(camera.thermalOpacity(), 0.0);
    camera.setThermalOpacity(50);
}

void CameraControlTest::preferencesShared()
{
    {
        VehicleCameraControl first(nullptr, nullptr, 100);
        first.setPhotoLapse(2.5);
        first.setPhotoLapseCount(10);
        first.setPhotoCaptureMode(MavlinkCameraControlInterface::PHOTO_CAPTURE_TIMELAPSE);
    }
    VehicleCameraControl next(nullptr, nullptr, 101);
    QCOMPARE(next.photoLapse(), 2.5);
    QCOMPARE(next.photoLapseCount(), 10);
    QCOMPARE(next.photoCaptureMode(), MavlinkCameraControlInterface::PHOTO_CAPTURE_TIMELAPSE);
    QCOMPARE(next.thermalMode(), MavlinkCameraControlInterface::THERMAL_PIP);
    QCOMPARE(next.thermalOpacity(), 50.0);
    next.setPhotoCaptureMode(MavlinkCameraControlInterface::PHOTO_CAPTURE_SINGLE);
}

void CameraControlTest::trackingOffOnlyOnce()
{
    VehicleCameraControl camera(nullptr, nullptr, 100);
    QSignalSpy spy(&camera, &MavlinkCameraControlInterface::trackingEnabledChanged);
    camera.setTrackingEnabled(true);
    camera.setTrackingEnabled(true);
    camera.setTrackingEnabled(false);
    camera.setTrackingEnabled(false);
    QCOMPARE(spy.count(), 2);
    QVERIFY(!camera.trackingImageIsActive());
}

void CameraControlTest::trackingStatus_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("radius");
    QTest::addColumn<QRectF>("corners"); // top-left and bottom-right as sent
    QTest::addColumn<int>("targetData");
    QTest::addColumn<bool>("active");
    QTest::addColumn<double>("shownRadius");
    QTest::addColumn<QRectF>("shownRect");
    QTest::newRow("point, radius 0") << int(CAMERA_TRACKING_MODE_POINT) << 0.0f << QRectF() << 0 << true << 0.05 << QRectF();
    QTest::newRow("point, radius NaN") << int(CAMERA_TRACKING_MODE_POINT) << float(NAN) << QRectF() << 0 << true << 0.05 << QRectF();
    QTest::newRow("point, radius 3") << int(CAMERA_TRACKING_MODE_POINT) << 3.0f << QRectF() << 0 << true << 1.0 << QRectF();
    QTest::newRow("rectangle, swapped corners") << int(CAMERA_TRACKING_MODE_RECTANGLE) << 0.0f
                                                << QRectF(QPointF(0.8, 0.9), QPointF(0.2, 0.1)) << 0 << true << 0.0
                                                << QRectF(0.2, 0.1, 0.6, 0.8);
    QTest::newRow("rectangle, outside the frame") << int(CAMERA_TRACKING_MODE_RECTANGLE) << 0.0f
                                                  << QRectF(QPointF(-1, 0.5), QPointF(2, 0.75)) << 0 << true << 0.0
                                                  << QRectF(0, 0.5, 1, 0.25);
    QTest::newRow("rendered by the camera") << int(CAMERA_TRACKING_MODE_POINT) << 0.1f << QRectF()
                                            << int(CAMERA_TRACKING_TARGET_DATA_RENDERED) << false << 0.0 << QRectF();
}

void CameraControlTest::trackingStatus()
{
    QFETCH(int, mode);
    QFETCH(float, radius);
    QFETCH(QRectF, corners);
    QFETCH(int, targetData);
    QFETCH(bool, active);
    QFETCH(double, shownRadius);
    QFETCH(QRectF, shownRect);
    VehicleCameraControl camera(nullptr, nullptr, 100);
    camera.setTrackingEnabled(true);
    mavlink_camera_tracking_image_status_t status{};
    status.tracking_status = CAMERA_TRACKING_STATUS_FLAGS_ACTIVE;
    status.tracking_mode = static_cast<uint8_t>(mode);
    status.target_data = static_cast<uint8_t>(targetData);
    status.point_x = 0.5f;
    status.point_y = 1.5f;
    status.radius = radius;
    status.rec_top_x = static_cast<float>(corners.left());
    status.rec_top_y = static_cast<float>(corners.top());
    status.rec_bottom_x = static_cast<float>(corners.right());
    status.rec_bottom_y = static_cast<float>(corners.bottom());
    camera.handleTrackingImageStatus(status);
    QCOMPARE(camera.trackingImageIsActive(), active);
    QVERIFY(qAbs(camera.trackingImageRadius() - shownRadius) < 1e-6);
    const QRectF rect = camera.trackingImageRect();
    QVERIFY2(qAbs(rect.x() - shownRect.x()) < 1e-6 && qAbs(rect.y() - shownRect.y()) < 1e-6
                 && qAbs(rect.width() - shownRect.width()) < 1e-6 && qAbs(rect.height() - shownRect.height()) < 1e-6,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
    if (active && mode == CAMERA_TRACKING_MODE_POINT) {
        QVERIFY(camera.trackingImageIsPoint());
        QCOMPARE(camera.trackingImagePoint(), QPointF(0.5, 1.0));
        // The same status again changes nothing.
        QSignalSpy point(&camera, &MavlinkCameraControlInterface::trackingImagePointChanged);
        QSignalSpy radiusSpy(&camera, &MavlinkCameraControlInterface::trackingImageRadiusChanged);
        camera.handleTrackingImageStatus(status);
        QCOMPARE(point.count() + radiusSpy.count(), 0);
    }
    // Switched off on this side, the next status clears the overlay.
    camera.setTrackingEnabled(false);
    camera.handleTrackingImageStatus(status);
    QVERIFY(!camera.trackingImageIsActive());
}

void CameraControlTest::streams()
{
    mavlink_camera_information_t info = cameraControlTestInfo(CAMERA_CAP_FLAGS_HAS_VIDEO_STREAM);
    VehicleCameraControl camera(&info, nullptr, 100);
    QSignalSpy thermalSpy(&camera, &MavlinkCameraControlInterface::thermalStreamChanged);
    camera.handleVideoStreamInformation(cameraControlTestStream(1, "Main", false, 3));
    camera.handleVideoStreamInformation(cameraControlTestStream(2, "IR", true, 3));
    camera.handleVideoStreamInformation(cameraControlTestStream(3, "Main", false, 3));
    // A repeat of a known stream changes nothing.
    camera.handleVideoStreamInformation(cameraControlTestStream(1, "Renamed", false, 3));
    QCOMPARE(camera.streams()->count(), 3);
    QCOMPARE(thermalSpy.count(), 1);
    QCOMPARE(camera.thermalStreamInstance()->streamID(), 2);
    // Labels hold non-thermal names once per stream; a shared name resolves to the first.
    QCOMPARE(camera.streamLabels(), (QStringList{"Main", "Main"}));
    QCOMPARE(camera.currentStreamInstance()->streamID(), 1);
    QSignalSpy current(&camera, &MavlinkCameraControlInterface::currentStreamChanged);
    camera.setCurrentStream(1);
    QCOMPARE(camera.currentStreamInstance()->streamID(), 1);
    for (int index : {1, -1, 2}) {
        camera.setCurrentStream(index);
    }
    QCOMPARE(current.count(), 1);
    QVERIFY(camera.autoStream());

    // Status updates a stream's live values, once, and only when they change.
    mavlink_video_stream_status_t status{};
    status.stream_id = 2;
    status.resolution_h = 640;
    status.resolution_v = 512;
    status.flags = VIDEO_STREAM_STATUS_FLAGS_THERMAL | VIDEO_STREAM_STATUS_FLAGS_RUNNING;
    ZVRVideoStreamInfo *ir = camera.thermalStreamInstance();
    QSignalSpy infoSpy(ir, &ZVRVideoStreamInfo::infoChanged);
    camera.handleVideoStreamStatus(status);
    camera.handleVideoStreamStatus(status);
    QCOMPARE(infoSpy.count(), 1);
    QVERIFY(ir->isActive());
    QCOMPARE(ir->resolution(), QSize(640, 512));
    QCOMPARE(ir->name(), QStringLiteral("IR"));
}

void CameraControlTest::streamAspectRatio_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("ratio");
    QTest::newRow("1920x1080") << 1920 << 1080 << 1920.0 / 1080.0;
    QTest::newRow("0x0") << 0 << 0 << 1.0;
    QTest::newRow("1920x0") << 1920 << 0 << 1.0;
    QTest::newRow("0x1080") << 0 << 1080 << 1.0;
}

void CameraControlTest::streamAspectRatio()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, ratio);
    mavlink_video_stream_information_t info = cameraControlTestStream(1, "S", false);
    info.resolution_h = static_cast<uint16_t>(width);
    info.resolution_v = static_cast<uint16_t>(height);
    QCOMPARE(ZVRVideoStreamInfo(info).aspectRatio(), ratio);
}

void CameraControlTest::simulatedCamera()
{
    // Without video and without the simple camera setting it captures nothing.
    Fact *photos = SettingsManager::instance()->flyViewSettings()->showSimpleCameraControl();
    photos->setRawValue(false);
    {
        SimulatedCameraControl camera(nullptr);
        QCOMPARE(camera.componentId(), 0);
        QCOMPARE(camera.vendor(), QStringLiteral("Zelvaro"));
        QCOMPARE(camera.storageStatus(), MavlinkCameraControlInterface::STORAGE_NOT_SUPPORTED);
        QVERIFY(std::isnan(camera.focalLength()));
        QVERIFY(!camera.hasModes());
        QCOMPARE(camera.cameraMode(), MavlinkCameraControlInterface::CAM_MODE_UNDEFINED);
        QVERIFY(!camera.takePhoto());
        QVERIFY(!camera.startVideoRecording());

        // The setting turned on while the camera lives: the photo button works at once.
        photos->setRawValue(true);
        QCOMPARE(camera.cameraMode(), MavlinkCameraControlInterface::CAM_MODE_PHOTO);
        QCOMPARE(camera.capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateIdle);
        QVERIFY(camera.takePhoto());
        photos->setRawValue(false);
        QCOMPARE(camera.cameraMode(), MavlinkCameraControlInterface::CAM_MODE_UNDEFINED);
    }

    CameraVideoBridge video;
    video.setStreamConfigured(true);
    photos->setRawValue(true);
    SimulatedCameraControl camera(nullptr, nullptr, &video);
    QCOMPARE(camera.cameraMode(), MavlinkCameraControlInterface::CAM_MODE_VIDEO);
    camera.toggleCameraMode();
    QCOMPARE(camera.cameraMode(), MavlinkCameraControlInterface::CAM_MODE_PHOTO);
    camera.setCameraMode(MavlinkCameraControlInterface::CAM_MODE_SURVEY);
    QCOMPARE(camera.cameraMode(), MavlinkCameraControlInterface::CAM_MODE_PHOTO);
    camera.setPhotoCaptureMode(MavlinkCameraControlInterface::PHOTO_CAPTURE_TIMELAPSE);
    QCOMPARE(camera.photoCaptureMode(), MavlinkCameraControlInterface::PHOTO_CAPTURE_SINGLE);

    // A photo is busy for half a second; with video shown the ground station keeps a still too.
    QSignalSpy stills(&video, &CameraVideoBridge::grabImageRequested);
    QVERIFY(camera.takePhoto());
    QCOMPARE(stills.count(), 0);
    video.setHasVideo(true);
    QCOMPARE(camera.capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateCapturingSinglePhoto);
    QVERIFY(!camera.takePhoto());
    QTRY_COMPARE_WITH_TIMEOUT(camera.capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateIdle, 2000);
    QVERIFY(camera.takePhoto());
    QCOMPARE(stills.count(), 1);
    QCOMPARE(stills.first().first().toString(), QString()); // the video side names the file
    QTRY_COMPARE_WITH_TIMEOUT(camera.capturePhotosState(), MavlinkCameraControlInterface::CapturePhotosStateIdle, 2000);

    photos->setRawValue(false);
}

void CameraControlTest::simulatedRecordTimer()
{
    CameraVideoBridge video;
    video.setStreamConfigured(true);
    QSignalSpy starts(&video, &CameraVideoBridge::startRecordingRequested);
    SimulatedCameraControl camera(nullptr, nullptr, &video);
    QCOMPARE(camera.cameraMode(), MavlinkCameraControlInterface::CAM_MODE_VIDEO);

    // Refused by the video subsystem: the clock stops instead of counting for nothing.
    QVERIFY(camera.startVideoRecording());
    QCOMPARE(starts.count(), 1);
    video.reportRecordingRefused();
    // Time passes: a clock still running would show it.
    QTest::qWait(20);
    QCOMPARE(camera.recordTime(), 0u);

    // Started, then ended by the video subsystem itself.
    QVERIFY(camera.startVideoRecording());
    video.setRecording(true);
    QCOMPARE(camera.captureVideoState(), MavlinkCameraControlInterface::CaptureVideoStateCapturing);
    QTRY_VERIFY_WITH_TIMEOUT(camera.recordTime() >= 100, 2000);
    video.setRecording(false);
    QCOMPARE(camera.recordTime(), 0u);
    QCOMPARE(camera.recordTimeStr(), QStringLiteral("00:00:00"));
    QCOMPARE(camera.captureVideoState(), MavlinkCameraControlInterface::CaptureVideoStateIdle);

    // A recording started elsewhere is stopped by the toggle.
    QSignalSpy stops(&video, &CameraVideoBridge::stopRecordingRequested);
    video.setRecording(true);
    QVERIFY(camera.toggleVideoRecording());
    QCOMPARE(stops.count(), 1);
}

void CameraControlTest::timeLapseStills()
{
    CameraVideoBridge video;
    QSignalSpy grabs(&video, &CameraVideoBridge::grabImageRequested);
    mavlink_camera_capture_status_t running{};
    running.image_status = 3; // a time-lapse under way on the camera

    // Without a save path no still is taken anywhere (never "/Photo").
    Fact *savePath = SettingsManager::instance()->appSettings()->savePath();
    savePath->setRawValue(QString());
    {
        VehicleCameraControl camera(nullptr, nullptr, 100, nullptr, {}, &video);
        camera.handleCameraCaptureStatus(running);
        QCOMPARE(grabs.count(), 0);
        // Nor is there a cache path for definition files (never "/V_M_007.xml").
        QCOMPARE(camera.cacheFilePath(), QString());
    }

    // With one, at most one still per interval however often the camera reports.
    QTemporaryDir saveDir;
    savePath->setRawValue(saveDir.path());
    VehicleCameraControl camera(nullptr, nullptr, 100, nullptr, {}, &video);
    ZVRManualClock clock;
    camera.setClock(clock.clock());
    QCOMPARE(camera.cacheFilePath(), saveDir.path() + QStringLiteral("/Parameters/__000.xml"));
    camera.setPhotoLapse(0.2); // below a second: one a second
    for (int i = 0; i < 5; i++) {
        camera.handleCameraCaptureStatus(running);
    }
    QCOMPARE(grabs.count(), 1);
    const QString still = grabs.first().first().toString();
    QVERIFY2(still.startsWith(saveDir.path() + QStringLiteral("/Photo/")) && still.endsWith(QStringLiteral(".jpg")),
             qPrintable(still));
    QVERIFY(QFileInfo(saveDir.path() + QStringLiteral("/Photo")).isDir());
    // Still within the second, then the next interval.
    clock.advanceMs(999);
    camera.handleCameraCaptureStatus(running);
    QCOMPARE(grabs.count(), 1);
    clock.advanceMs(1);
    camera.handleCameraCaptureStatus(running);
    QCOMPARE(grabs.count(), 2);
    camera.setPhotoLapse(1.0);
    savePath->setRawValue(QString());
}

ZVR_TEST_MAIN_FUNCTION(CameraControlTest)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    CameraControlTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CameraControlTest.moc"
