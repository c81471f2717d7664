#include "VehicleCameraControl.h"
#include "ZVRCameraManager.h"
#include "QmlObjectListModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cstring>

// What the fly view reads of a camera: capabilities from CAMERA_INFORMATION, the thermal
// mode and opacity, switching tracking off, and which camera is current.
class CameraControlTest : public QObject
{
    Q_OBJECT

private slots:
    void capabilitiesFromFlags_data();
    void capabilitiesFromFlags();
    void thermalModeAndOpacity();
    void trackingOffOnlyOnce();
    void currentCamera();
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

} // namespace

void CameraControlTest::capabilitiesFromFlags_data()
{
    QTest::addColumn<uint>("flags");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<bool>("point");
    QTest::addColumn<bool>("rect");
    QTest::newRow("none") << 0u << false << false << false;
    QTest::newRow("zoom") << uint(CAMERA_CAP_FLAGS_HAS_BASIC_ZOOM) << true << false << false;
    QTest::newRow("point") << uint(CAMERA_CAP_FLAGS_HAS_TRACKING_POINT) << false << true << false;
    QTest::newRow("rectangle") << uint(CAMERA_CAP_FLAGS_HAS_TRACKING_RECTANGLE) << false << false << true;
}

void CameraControlTest::capabilitiesFromFlags()
{
    QFETCH(uint, flags);
    QFETCH(bool, zoom);
    QFETCH(bool, point);
    QFETCH(bool, rect);
    const mavlink_camera_information_t info = cameraControlTestInfo(flags);
    VehicleCameraControl camera(&info, nullptr, 100);
    QCOMPARE(camera.hasZoom(), zoom);
    QCOMPARE(camera.supportsTrackingPoint(), point);
    QCOMPARE(camera.supportsTrackingRect(), rect);
    QCOMPARE(camera.hasTracking(), point || rect);
    QCOMPARE(camera.modelName(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
    // Asking for a kind of tracking the camera lacks is refused, not a crash.
    camera.startTrackingPoint(QPointF(0.5, 0.5), 0.1);
    camera.startTrackingRect(QRectF(0.1, 0.1, 0.2, 0.2));
}

void CameraControlTest::thermalModeAndOpacity()
{
    VehicleCameraControl camera(nullptr, nullptr, 100);
    QCOMPARE(camera.thermalMode(), MavlinkCameraControlInterface::THERMAL_BLEND);
    QSignalSpy modeSpy(&camera, &MavlinkCameraControlInterface::thermalModeChanged);
    camera.setThermalMode(MavlinkCameraControlInterface::THERMAL_PIP);
    camera.setThermalMode(MavlinkCameraControlInterface::THERMAL_PIP);
    camera.setThermalMode(static_cast<MavlinkCameraControlInterface::ThermalViewMode>(7));
    QCOMPARE(modeSpy.count(), 1);
    QCOMPARE(camera.thermalMode(), MavlinkCameraControlInterface::THERMAL_PIP);

    QSignalSpy opacitySpy(&camera, &MavlinkCameraControlInterface::thermalOpacityChanged);
    camera.setThermalOpacity(150);
    QCOMPARE(camera.thermalOpacity(), 100.0);
    camera.setThermalOpacity(99.95);
    QCOMPARE(opacitySpy.count(), 1);
    camera.setThermalOpacity(-5);
    QCOMPARE(camera.thermalOpacity(), 0.0);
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

void CameraControlTest::currentCamera()
{
    ZVRCameraManager manager(nullptr);
    QCOMPARE(manager.currentCameraInstance(), nullptr);
    QSignalSpy spy(&manager, &ZVRCameraManager::currentCameraChanged);
    manager.setCurrentCamera(1);
    QCOMPARE(spy.count(), 0);

    auto *first = new VehicleCameraControl(nullptr, nullptr, 100);
    auto *second = new VehicleCameraControl(nullptr, nullptr, 101);
    manager.addCamera(first);
    manager.addCamera(second);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(manager.cameras()->count(), 2);
    QCOMPARE(manager.cameraLabels().size(), 2);
    QCOMPARE(manager.currentCameraInstance(), first);
    QCOMPARE(first->parent(), &manager);

    manager.setCurrentCamera(1);
    QCOMPARE(manager.currentCameraInstance(), second);
    manager.setCurrentCamera(2);
    manager.setCurrentCamera(-1);
    QCOMPARE(manager.currentCamera(), 1);
    QCOMPARE(spy.count(), 2);
}

QTEST_GUILESS_MAIN(CameraControlTest)
#include "CameraControlTest.moc"
