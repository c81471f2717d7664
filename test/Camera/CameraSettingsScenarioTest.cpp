#include "MultiVehicleManager.h"
#include "ConnectedSimulatedVehicle.h"
#include "Fact.h"
#include "LoopbackHttpServer.h"
#include "MavlinkCameraControlInterface.h"
#include "TestSourceTree.h"
#include "TestWait.h"
#include "VehicleCameraControl.h"
#include "ZVRCameraManager.h"
#include "ZVRCameraParamIO.h"

#include <QtCore/QFile>

#include <memory>

using namespace std::chrono_literals;

// The real vehicle and camera manager over loopback UDP against the simulated camera,
// whose definition comes from a loopback HTTP server: the settings appear with the
// camera's values, a change goes out as PARAM_EXT_SET and its answer is followed,
// exclusions hide settings, and the next connection reads the cache.
class CameraSettingsScenarioTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void settingsFromCamera();
    void changeGoesOut();
    void refusedChangeReturns();
    void modeByItsSetting();
    void resetReadsTheSettingsAgain();
    void reconnectReadsCache();

private:
    bool _connect();
    VehicleCameraControl *_camera() const;

    std::unique_ptr<ConnectedSimulatedVehicle::Connection> _connection;
    LoopbackHttpServer _server;
    QTemporaryDir _saveDir;
};

namespace {

QByteArray cameraScenarioValue(uint32_t value)
{
    char bytes[ZVRCameraParamIO::kValueLength];
    ZVRCameraParamIO::encodeValue(FactMetaData::valueTypeUint32, value, bytes, nullptr);
    return QByteArray(bytes, sizeof(bytes));
}

} // namespace

void CameraSettingsScenarioTest::initTestCase()
{
    MultiVehicleManager::instance()->setVehicleServices({.cameraManager = &ZVRCameraManager::makeForVehicle});
    QVERIFY(ConnectedSimulatedVehicle::initServices());
    QVERIFY(_saveDir.isValid());
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(_saveDir.path());
    VehicleCameraControl::setParamIOTimings({300ms, 300ms});
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QFile definition(zvrSourcePath(QStringLiteral("test/Camera/definitions/settings.xml")));
    QVERIFY(definition.open(QIODevice::ReadOnly));
    QVERIFY(_server.start());
    _server.setBody(QStringLiteral("/cam.xml"), definition.readAll());
    QVERIFY(_connect());
}

void CameraSettingsScenarioTest::cleanupTestCase()
{
    _connection.reset();
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(QString());
}

bool CameraSettingsScenarioTest::_connect()
{
    _connection.reset();
    _connection = std::make_unique<ConnectedSimulatedVehicle::Connection>();
    _connection->cameraDiscovery = true;
    SimulatedVehicle &sim = _connection->sim;
    sim.setCameraEnabled(true);
    sim.setCameraDefinition(_server.url(QStringLiteral("/cam.xml")).toString(), 3);
    // Manual exposure (hides CAM_EV), photo mode (hides CAM_VIDRES).
    sim.setCameraParamExt(QStringLiteral("CAM_EXPMODE"), MAV_PARAM_EXT_TYPE_UINT32, cameraScenarioValue(1));
    sim.setCameraParamExt(QStringLiteral("CAM_MODE"), MAV_PARAM_EXT_TYPE_UINT32, cameraScenarioValue(0));
    sim.setCameraParamExt(QStringLiteral("CAM_ISO"), MAV_PARAM_EXT_TYPE_UINT32, cameraScenarioValue(200));
    if (!_connection->connect()) {
        return false;
    }
    return TestWait::until([this] { return _camera() && _camera()->paramComplete(); });
}

VehicleCameraControl *CameraSettingsScenarioTest::_camera() const
{
    ZVRCameraManager *manager = _connection->vehicle ? ZVRCameraManager::of(_connection->vehicle) : nullptr;
    return manager ? qobject_cast<VehicleCameraControl *>(manager->currentCameraInstance()) : nullptr;
}

void CameraSettingsScenarioTest::settingsFromCamera()
{
    VehicleCameraControl *camera = _camera();
    QVERIFY(camera);
    QVERIFY(!camera->isBasic());
    QCOMPARE(_server.requestCount(QStringLiteral("/cam.xml")), 1);
    QCOMPARE(_connection->sim.cameraParamExtRequests(MAVLINK_MSG_ID_PARAM_EXT_REQUEST_LIST), 1);
    QCOMPARE(camera->iso()->rawValue().toUInt(), 200u);
    QCOMPARE(camera->activeSettings(),
             QStringList({"CAM_EXPMODE", "CAM_ISO", "CAM_SHUTTERSPD", "CAM_VIDFMT", "CAM_PHOTOFMT", "CAM_CUSTOM", "CAM_RESET"}));
    QVERIFY(!camera->ev());
}

void CameraSettingsScenarioTest::changeGoesOut()
{
    VehicleCameraControl *camera = _camera();
    SimulatedVehicle &sim = _connection->sim;
    QSignalSpy active(camera, &MavlinkCameraControlInterface::activeSettingsChanged);
    // Auto exposure, as the user picks it: sent, accepted, and ISO and shutter speed hide.
    camera->getFact(QStringLiteral("CAM_EXPMODE"))->setRawValue(0u);
    QTRY_COMPARE(sim.cameraParamExtSets().size(), 1);
    const mavlink_param_ext_set_t set = sim.cameraParamExtSets().first();
    QCOMPARE(QByteArray(set.param_id, 11), QByteArray("CAM_EXPMODE"));
    QCOMPARE(set.target_component, uint8_t(MAV_COMP_ID_CAMERA));
    QCOMPARE(set.param_type, uint8_t(MAV_PARAM_EXT_TYPE_UINT32));
    QCOMPARE(sim.cameraParamExt(QStringLiteral("CAM_EXPMODE")), cameraScenarioValue(0));
    QVERIFY(!active.isEmpty());
    QVERIFY(!camera->activeSettings().contains(QStringLiteral("CAM_ISO")));
    QVERIFY(camera->activeSettings().contains(QStringLiteral("CAM_EV")));
    QVERIFY(camera->ev());
    // The accepted value is not sent again: past two write timeouts, and a round trip that
    // brings in what they would have sent.
    QTest::qWait(700);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, sim));
    QCOMPARE(sim.cameraParamExtSets().size(), 1);
}

void CameraSettingsScenarioTest::refusedChangeReturns()
{
    VehicleCameraControl *camera = _camera();
    SimulatedVehicle &sim = _connection->sim;
    sim.setCameraParamExtAnswer(SimulatedVehicle::ParamExtAnswer::Unsupported);
    const int before = sim.cameraParamExtSets().size();
    Fact *iso = camera->getFact(QStringLiteral("CAM_ISO"));
    iso->setRawValue(1600u);
    // The camera keeps 200 and says so: the setting returns to it.
    QTRY_COMPARE(iso->rawValue().toUInt(), 200u);
    QCOMPARE(sim.cameraParamExtSets().size(), before + 1);

    // A camera that never answers gets the value four times, then the user's value stays.
    sim.setCameraParamExtAnswer(SimulatedVehicle::ParamExtAnswer::Silent);
    iso->setRawValue(100u);
    QTRY_COMPARE(sim.cameraParamExtSets().size(), before + 5);
    // No fifth: past two write timeouts, and a round trip that brings in what they would have sent.
    QTest::qWait(700);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, sim));
    QCOMPARE(sim.cameraParamExtSets().size(), before + 5);
    QCOMPARE(iso->rawValue().toUInt(), 100u);
    sim.setCameraParamExtAnswer(SimulatedVehicle::ParamExtAnswer::Accepted);
}

void CameraSettingsScenarioTest::modeByItsSetting()
{
    // A camera whose definition has CAM_MODE switches by that setting, not by the command:
    // the mode's exclusions follow and its update triggers read CAM_EV again.
    VehicleCameraControl *camera = _camera();
    SimulatedVehicle &sim = _connection->sim;
    QCOMPARE(camera->cameraMode(), MavlinkCameraControlInterface::CAM_MODE_PHOTO);
    QVERIFY(camera->mode());
    sim.clearCameraCommands();
    const int sets = sim.cameraParamExtSets().size();
    const int reads = sim.cameraParamExtRequests(MAVLINK_MSG_ID_PARAM_EXT_REQUEST_READ);
    camera->setCameraModeVideo();
    QCOMPARE(camera->cameraMode(), MavlinkCameraControlInterface::CAM_MODE_VIDEO);
    QTRY_COMPARE(sim.cameraParamExtSets().size(), sets + 1);
    QCOMPARE(QByteArray(sim.cameraParamExtSets().constLast().param_id, 8), QByteArray("CAM_MODE"));
    QCOMPARE(sim.cameraParamExt(QStringLiteral("CAM_MODE")), cameraScenarioValue(1));
    QVERIFY(camera->activeSettings().contains(QStringLiteral("CAM_VIDRES")));
    QVERIFY(!camera->activeSettings().contains(QStringLiteral("CAM_PHOTOFMT")));
    QTRY_VERIFY(sim.cameraParamExtRequests(MAVLINK_MSG_ID_PARAM_EXT_REQUEST_READ) > reads);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, sim));
    QCOMPARE(sim.cameraCommandCount(MAV_CMD_SET_CAMERA_MODE), 0);
}

void CameraSettingsScenarioTest::resetReadsTheSettingsAgain()
{
    // The camera's reset puts its settings back: they are read again, not left as they were.
    VehicleCameraControl *camera = _camera();
    SimulatedVehicle &sim = _connection->sim;
    const int lists = sim.cameraParamExtRequests(MAVLINK_MSG_ID_PARAM_EXT_REQUEST_LIST);
    sim.setCameraParamExt(QStringLiteral("CAM_ISO"), MAV_PARAM_EXT_TYPE_UINT32, cameraScenarioValue(1600));
    QVERIFY(camera->getFact(QStringLiteral("CAM_ISO"))->rawValue().toUInt() != 1600u);
    camera->resetSettings();
    QTRY_COMPARE(sim.cameraCommandCount(MAV_CMD_RESET_CAMERA_SETTINGS), 1);
    QTRY_COMPARE(sim.cameraParamExtRequests(MAVLINK_MSG_ID_PARAM_EXT_REQUEST_LIST), lists + 1);
    QTRY_COMPARE(camera->getFact(QStringLiteral("CAM_ISO"))->rawValue().toUInt(), 1600u);
}

void CameraSettingsScenarioTest::reconnectReadsCache()
{
    QVERIFY(QFile::exists(_camera()->cacheFilePath()));
    QVERIFY(_connect());
    QCOMPARE(_server.requestCount(QStringLiteral("/cam.xml")), 1);
    QVERIFY(!_camera()->isBasic());
    QCOMPARE(_camera()->iso()->rawValue().toUInt(), 200u);
}

ZVR_TEST_MAIN_FUNCTION(CameraSettingsScenarioTest)
{
    ConnectedSimulatedVehicle::RecordingApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    CameraSettingsScenarioTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CameraSettingsScenarioTest.moc"
