#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "APMParameterMetaData.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginFactory.h"
#include "FirmwarePluginManager.h"
#include "ParameterManager.h"
#include "TestLink.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

using namespace ConnectedSimulatedVehicle;
using namespace std::chrono_literals;

namespace {

// Short protocol timings, so that lost answers and silent vehicles take a moment.
constexpr auto kManagerListMs = 250ms;
constexpr auto kWaitingMs = 250ms;

ParameterManager::Timings shortTimings()
{
    ParameterManager::Timings timings;
    timings.requestList = kManagerListMs;
    timings.waitingParam = kWaitingMs;
    // Each index re-request is a read that would send again on its own after this wait;
    // kept long so that the counts here are the load's re-requests alone.
    timings.paramAckWait = 10s;
    timings.hashCheckReply = 100ms; // a PX4 vehicle that does not answer the hash check
    return timings;
}

// Generic autopilots get this plugin: a renaming table and an offline set of the test's choosing.
class ParameterTestFirmwarePlugin : public FirmwarePlugin
{
public:
    FirmwareParameterMajorVersionRemap remap;
    int highestMinor = -1;
    QString offlineFile;
    QString metaDataFile;

    QString _internalParameterMetaDataFile(const Vehicle *) const override { return metaDataFile; }
    ParameterMetaData *_createParameterMetaData() override
    {
        return metaDataFile.isEmpty() ? nullptr : new APMParameterMetaData;
    }
    const FirmwareParameterMajorVersionRemap &paramNameRemapMajorVersionMap() const override { return remap; }
    int remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const override
    {
        return majorVersionNumber == 4 ? highestMinor : -1;
    }
    QString offlineEditingParamFile(Vehicle *) override { return offlineFile; }
};

class TestFirmwarePluginFactory : public FirmwarePluginFactory
{
public:
    FirmwarePlugin *firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE) override
    {
        return autopilotType == MAV_AUTOPILOT_GENERIC ? &plugin : nullptr;
    }
    QList<ZVRMAVLink::FirmwareClass_t> supportedFirmwareClasses() const override
    {
        return {ZVRMAVLink::FirmwareClassGeneric};
    }

    ParameterTestFirmwarePlugin plugin;
};

TestFirmwarePluginFactory *testFactory()
{
    static auto *factory = [] {
        auto *made = new TestFirmwarePluginFactory;
        FirmwarePluginManager::instance()->addFactories({made});
        return made;
    }();
    return factory;
}

QList<SimulatedVehicle::Parameter> floatParameters(int count, const QString &prefix = QStringLiteral("P"))
{
    QList<SimulatedVehicle::Parameter> parameters;
    for (int i = 0; i < count; ++i) {
        parameters.append({QStringLiteral("%1_%2").arg(prefix).arg(i, 4, 10, QLatin1Char('0')), MAV_PARAM_TYPE_REAL32,
                           static_cast<float>(i) / 2.0f});
    }
    return parameters;
}

int readRequestsFor(const SimulatedVehicle &sim, int paramIndex)
{
    int count = 0;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_PARAM_REQUEST_READ) {
            mavlink_param_request_read_t request;
            mavlink_msg_param_request_read_decode(&message, &request);
            count += request.param_index == paramIndex ? 1 : 0;
        }
    }
    return count;
}

// A PARAM_VALUE as the vehicle would send it outside a list (index 65535).
mavlink_message_t paramValue(uint8_t componentId, const char *name, MAV_PARAM_TYPE type, uint32_t bits,
                             uint8_t systemId = 1)
{
    char id[MAVLINK_MSG_PARAM_VALUE_FIELD_PARAM_ID_LEN] = {};
    std::strncpy(id, name, sizeof(id));
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    mavlink_message_t message;
    mavlink_msg_param_value_pack_chan(systemId, componentId, MAVLINK_COMM_0, &message, id, value, type, 1, 65535);
    return message;
}

uint32_t floatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

class ParameterManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void lostIndicesAreReRequested();
    void lostIndicesAskedForOnceTheListEnds();
    void reRequestBatchStaysSmall();
    void neverAnsweredIndexIsGivenUp();
    void silentVehicle_data();
    void silentVehicle();
    void lateComponentAfterCompletion();
    void missingDefaultComponentStalls();
    void unrequestedValueDuringListIsIgnored();
    void noDownloadOverHighLatencyOrReplay_data();
    void noDownloadOverHighLatencyOrReplay();
    void valueDecoding_data();
    void valueDecoding();
    void nameRemapping_data();
    void nameRemapping();
    void lookupOfMissingParameters();
    void offlineEditingSets_data();
    void offlineEditingSets();
    void offlineEditingFileOfTheTest();
    void factsGetTheFirmwaresMetaData();

private:
    // Connects a simulated vehicle (set up by `setup` first) and waits until the vehicle
    // exists; the manager gets short timings before it asks for anything.
    Vehicle *_connect(MAV_AUTOPILOT autopilot, const std::function<void(SimulatedVehicle &)> &setup = {},
                      const ParameterManager::Timings &timings = shortTimings());
    bool _waitReady(Vehicle *vehicle);

    std::unique_ptr<SimulatedVehicle> _sim;
    SharedLinkInterfacePtr _link;
};

void ParameterManagerTest::initTestCase()
{
    QVERIFY(initServices());
    (void) testFactory();
}

void ParameterManagerTest::cleanup()
{
    if (_sim) {
        _sim->stop();
    }
    _link.reset();
    QVERIFY(VehicleTestSupport::disconnectAllAndWait());
    _sim.reset();
    app()->messages.clear();
    app()->missingParameters.clear();
    testFactory()->plugin.remap.clear();
    testFactory()->plugin.highestMinor = -1;
    testFactory()->plugin.offlineFile.clear();
    testFactory()->plugin.metaDataFile.clear();
}

Vehicle *ParameterManagerTest::_connect(MAV_AUTOPILOT autopilot, const std::function<void(SimulatedVehicle &)> &setup,
                                        const ParameterManager::Timings &timings)
{
    _sim = std::make_unique<SimulatedVehicle>();
    _sim->setAutopilot(autopilot);
    _sim->setHeartbeatInterval(200);
    _sim->setComponentParameters(1, floatParameters(20));
    if (setup) {
        setup(*_sim);
    }
    Vehicle *created = nullptr;
    QObject context;
    connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, &context, [&created, &timings](Vehicle *vehicle) {
        created = vehicle;
        vehicle->parameterManager()->setTimings(timings);
    });
    quint16 port = 0;
    _link = VehicleTestSupport::connectUdpLink(QStringLiteral("Parameter link"), &port);
    if (!_link || !_sim->start(port)) {
        return nullptr;
    }
    (void) TestWait::until([&created] { return created != nullptr; });
    return created;
}

bool ParameterManagerTest::_waitReady(Vehicle *vehicle)
{
    return TestWait::until([vehicle] { return vehicle->parameterManager()->parametersReady(); });
}

void ParameterManagerTest::lostIndicesAreReRequested()
{
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [](SimulatedVehicle &sim) {
        sim.setComponentParameters(1, floatParameters(500));
        for (const int index : {5, 250, 499}) {
            sim.dropParameter(1, index, 1);
        }
    });
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QSignalSpy ready(parameters, &ParameterManager::parametersReadyChanged);
    QSignalSpy progress(parameters, &ParameterManager::loadProgressChanged);
    QVERIFY(_waitReady(vehicle));

    QCOMPARE(ready.count(), 1);
    QVERIFY(!parameters->missingParameters());
    QVERIFY(!parameters->parameterLoadFailed());
    QCOMPARE(parameters->parameterNames(1).count(), 500);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("P_0250"))->rawValue().toFloat(), 125.0f);
    // Only the lost indices were asked for again, once each (besides the hash check).
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_READ), 4);
    for (const int index : {5, 250, 499}) {
        QCOMPARE(readRequestsFor(*_sim, index), 1);
    }
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 1);
    // Progress rose while indices were outstanding and went back to 0 at the end.
    QVERIFY(progress.count() > 2);
    QCOMPARE(parameters->loadProgress(), 0.0);
}

void ParameterManagerTest::lostIndicesAskedForOnceTheListEnds()
{
    // The wait for more of the list is long: the lost index is asked for when the list's last
    // index arrives, not when that wait runs out.
    ParameterManager::Timings timings = shortTimings();
    timings.waitingParam = 60s;
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [](SimulatedVehicle &sim) {
        sim.setComponentParameters(1, floatParameters(300));
        sim.dropParameter(1, 17, 1);
    }, timings);
    QVERIFY(vehicle);
    QVERIFY(_waitReady(vehicle));
    QCOMPARE(readRequestsFor(*_sim, 17), 1);
    QCOMPARE(vehicle->parameterManager()->parameterNames(1).count(), 300);
}

void ParameterManagerTest::reRequestBatchStaysSmall()
{
    // 40 indices lost twice each: the first re-requests are lost too, so the first batch
    // stands alone until the next waiting timeout. That timeout is long here, so a loaded
    // machine's late timers do not bring the second batch into the window looked at.
    ParameterManager::Timings timings = shortTimings();
    timings.waitingParam = 1s;
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_ARDUPILOTMEGA, [](SimulatedVehicle &sim) {
        sim.setComponentParameters(1, floatParameters(500));
        for (int index = 100; index < 140; ++index) {
            sim.dropParameter(1, index, 2);
        }
    }, timings);
    QVERIFY(vehicle);
    QTRY_COMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_READ), 11);
    // The batch goes out at once: after the marker's round trip all of it has arrived.
    QVERIFY(sendMarker(vehicle, *_sim));
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_READ), 11);

    QVERIFY(_waitReady(vehicle));
    QVERIFY(!vehicle->parameterManager()->missingParameters());
    QCOMPARE(vehicle->parameterManager()->parameterNames(1).count(), 500);
    for (int index = 100; index < 140; ++index) {
        QVERIFY2(readRequestsFor(*_sim, index) == 2, qPrintable(QString::number(index)));
    }
}

void ParameterManagerTest::neverAnsweredIndexIsGivenUp()
{
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [](SimulatedVehicle &sim) {
        sim.setComponentParameters(1, floatParameters(100));
        sim.dropParameter(1, 17, 1000);
        sim.dropParameter(1, 42, 1000);
    });
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QSignalSpy missing(parameters, &ParameterManager::missingParametersChanged);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("could not be loaded after the maximum number of retries: 1:17, 1:42$")));
    QVERIFY(_waitReady(vehicle));

    QVERIFY(parameters->missingParameters());
    QVERIFY(parameters->parameterLoadFailed());
    QCOMPARE(missing.count(), 1);
    QCOMPARE(missing.first().first().toBool(), true);
    QCOMPARE(readRequestsFor(*_sim, 17), 5);
    QCOMPARE(readRequestsFor(*_sim, 42), 5);
    QCOMPARE(parameters->parameterNames(1).count(), 98);
    QCOMPARE(app()->messages.count(QStringLiteral("ZelvaroTest was unable to retrieve the full set of parameters from "
                                                  "vehicle 1. This will cause ZelvaroTest to be unable to display its "
                                                  "full user interface. If you are using modified firmware, you may need "
                                                  "to resolve any vehicle startup errors to resolve the issue. If you are "
                                                  "using standard firmware, you may need to upgrade to a newer version to "
                                                  "resolve the issue.")),
             1);
}

void ParameterManagerTest::silentVehicle_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<bool>("userTold");
    QTest::addColumn<int>("listRequests");
    // The first request and four retries, one list interval apart. The ArduPilot vehicle
    // here announces no FTP, so the list is its first request too.
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4) << true << 5;
    QTest::newRow("ArduPilot") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << true << 5;
    QTest::newRow("generic") << int(MAV_AUTOPILOT_GENERIC) << false << 5;
}

void ParameterManagerTest::silentVehicle()
{
    QFETCH(int, autopilot);
    QFETCH(bool, userTold);
    QFETCH(int, listRequests);

    Vehicle *vehicle = _connect(static_cast<MAV_AUTOPILOT>(autopilot),
                                [](SimulatedVehicle &sim) { sim.setParametersAnswering(false); });
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QSignalSpy failed(parameters, &ParameterManager::parameterLoadFailedChanged);
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(TestWait::forSignals(failed));
    QCOMPARE(failed.first().first().toBool(), true);
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), listRequests);
    QVERIFY(elapsed.elapsed() >= 4 * kManagerListMs.count() - 50);
    QVERIFY(!parameters->parametersReady());
    const QString message = QStringLiteral("Vehicle 1 did not respond to request for parameters. This will cause "
                                           "ZelvaroTest to be unable to display its full user interface.");
    QCOMPARE(app()->messages.count(message), userTold ? 1 : 0);

    _sim->setParametersAnswering(true);
    parameters->retryInitialParameterLoad();
    QVERIFY(!parameters->parameterLoadFailed());
    QVERIFY(_waitReady(vehicle));
    QVERIFY(!parameters->missingParameters());
    QVERIFY(!parameters->parameterLoadFailed());
    QCOMPARE(parameters->parameterNames(1).count(), 20);
}

void ParameterManagerTest::lateComponentAfterCompletion()
{
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [](SimulatedVehicle &sim) {
        sim.setComponentParameters(MAV_COMP_ID_CAMERA, floatParameters(6, QStringLiteral("CAM")));
        sim.setComponentAnswering(MAV_COMP_ID_CAMERA, false);
    });
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QSignalSpy ready(parameters, &ParameterManager::parametersReadyChanged);
    QSignalSpy added(parameters, &ParameterManager::factAdded);
    QVERIFY(_waitReady(vehicle));
    QCOMPARE(ready.count(), 1);
    QVERIFY(!parameters->parameterExists(MAV_COMP_ID_CAMERA, QStringLiteral("CAM_0000")));

    // The camera starts and announces one value; the rest are fetched by index.
    _sim->setComponentAnswering(MAV_COMP_ID_CAMERA, true);
    _sim->sendParameter(MAV_COMP_ID_CAMERA, 3);
    QTRY_COMPARE(parameters->parameterNames(MAV_COMP_ID_CAMERA).count(), 6);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(added.count(), 26);
    QCOMPARE(added.last().at(0).toInt(), int(MAV_COMP_ID_CAMERA));
    QVERIFY(!parameters->missingParameters());
}

void ParameterManagerTest::missingDefaultComponentStalls()
{
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [](SimulatedVehicle &sim) {
        sim.setComponentAnswering(1, false);
        sim.setComponentParameters(MAV_COMP_ID_CAMERA, floatParameters(6, QStringLiteral("CAM")));
    });
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QSignalSpy failed(parameters, &ParameterManager::parameterLoadFailedChanged);
    // Timed from the last value's arrival, not from when the test polls and sees it.
    QElapsedTimer sinceLastValue;
    sinceLastValue.start();
    QObject context;
    connect(parameters, &ParameterManager::factAdded, &context, [&sinceLastValue](int componentId, Fact *) {
        if (componentId == MAV_COMP_ID_CAMERA) {
            sinceLastValue.start();
        }
    });
    QTRY_COMPARE(parameters->parameterNames(MAV_COMP_ID_CAMERA).count(), 6);

    QVERIFY(TestWait::forSignals(failed));
    // One waiting period, then one more of grace for the default component.
    QVERIFY2(sinceLastValue.elapsed() >= 2 * kWaitingMs.count() - 100, qPrintable(QString::number(sinceLastValue.elapsed())));
    QVERIFY(parameters->parameterLoadFailed());
    QVERIFY(!parameters->parametersReady());
    // Only the hash check.
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_READ), 1);
}

void ParameterManagerTest::unrequestedValueDuringListIsIgnored()
{
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [](SimulatedVehicle &sim) { sim.setParametersAnswering(false); });
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QTRY_VERIFY(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST) == 1);
    _sim->sendParameter(1, 4, 65535);
    QVERIFY(sendMarker(vehicle, *_sim)); // the marker's answer comes after the value
    QVERIFY(!parameters->parameterExists(1, QStringLiteral("P_0004")));

    _sim->setParametersAnswering(true);
    QVERIFY(_waitReady(vehicle));
    QCOMPARE(parameters->getParameter(1, QStringLiteral("P_0004"))->rawValue().toFloat(), 2.0f);

    // After the list has been answered the same kind of value updates its Fact.
    QList<SimulatedVehicle::Parameter> changed = floatParameters(20);
    changed[4].value = 7.5f;
    _sim->setComponentParameters(1, changed);
    _sim->sendParameter(1, 4, 65535);
    QTRY_COMPARE(parameters->getParameter(1, QStringLiteral("P_0004"))->rawValue().toFloat(), 7.5f);
}

void ParameterManagerTest::noDownloadOverHighLatencyOrReplay_data()
{
    QTest::addColumn<bool>("highLatency");
    QTest::newRow("high latency") << true;
    QTest::newRow("log replay") << false;
}

void ParameterManagerTest::noDownloadOverHighLatencyOrReplay()
{
    QFETCH(bool, highLatency);

    const std::shared_ptr<TestLink> link = TestLink::create(QStringLiteral("Quiet link"), highLatency);
    link->replay = !highLatency;
    QVERIFY(LinkManager::instance()->addConnectedLink(link));
    mavlink_message_t heartbeat;
    mavlink_msg_heartbeat_pack_chan(7, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &heartbeat, MAV_TYPE_QUADROTOR,
                                    MAV_AUTOPILOT_PX4, 0, 0, MAV_STATE_STANDBY);
    link->receive(heartbeat);
    Vehicle *vehicle = nullptr;
    QTRY_VERIFY((vehicle = MultiVehicleManager::instance()->getVehicleById(7)) != nullptr);
    ParameterManager *parameters = vehicle->parameterManager();
    parameters->setTimings(shortTimings());

    QSignalSpy ready(parameters, &ParameterManager::parametersReadyChanged);
    parameters->refreshAllParameters();
    QVERIFY(parameters->parametersReady());
    QVERIFY(parameters->missingParameters());
    QVERIFY(!ready.isEmpty());

    // What a replayed log holds still becomes a Fact.
    link->receive(paramValue(MAV_COMP_ID_AUTOPILOT1, "LOGGED", MAV_PARAM_TYPE_INT32, 12, 7));
    QTRY_VERIFY(parameters->parameterExists(1, QStringLiteral("LOGGED")));

    for (const QByteArray &bytes : std::as_const(link->written)) {
        mavlink_message_t message;
        mavlink_status_t status{};
        for (const char byte : bytes) {
            if (mavlink_frame_char_buffer(&message, &status, static_cast<uint8_t>(byte), &message, &status)
                == MAVLINK_FRAMING_OK) {
                QVERIFY(message.msgid != MAVLINK_MSG_ID_PARAM_REQUEST_LIST);
                QVERIFY(message.msgid != MAVLINK_MSG_ID_PARAM_REQUEST_READ);
            }
        }
    }
    link->disconnect();
}

void ParameterManagerTest::valueDecoding_data()
{
    QTest::addColumn<int>("mavType");
    QTest::addColumn<uint>("bits");
    QTest::addColumn<QVariant>("expected"); // invalid: rejected

    QTest::newRow("uint8 keeps the low byte") << int(MAV_PARAM_TYPE_UINT8) << 0xABCD12FFu << QVariant(255u);
    QTest::newRow("int8 sign-extends") << int(MAV_PARAM_TYPE_INT8) << 0x000000FBu << QVariant(-5);
    QTest::newRow("uint16") << int(MAV_PARAM_TYPE_UINT16) << 0x0001FDE8u << QVariant(65000u);
    QTest::newRow("int16 sign-extends") << int(MAV_PARAM_TYPE_INT16) << 0x0000FF38u << QVariant(-200);
    QTest::newRow("uint32") << int(MAV_PARAM_TYPE_UINT32) << 0xFFFFFFFEu << QVariant(4294967294u);
    QTest::newRow("int32") << int(MAV_PARAM_TYPE_INT32) << 0xFFFFFF9Cu << QVariant(-100);
    QTest::newRow("real32") << int(MAV_PARAM_TYPE_REAL32) << floatBits(-2.25f) << QVariant(-2.25f);
    QTest::newRow("uint64 rejected") << int(MAV_PARAM_TYPE_UINT64) << 1u << QVariant();
    QTest::newRow("int64 rejected") << int(MAV_PARAM_TYPE_INT64) << 1u << QVariant();
    QTest::newRow("real64 rejected") << int(MAV_PARAM_TYPE_REAL64) << 1u << QVariant();
    QTest::newRow("unknown type rejected") << 42 << 1u << QVariant();
}

void ParameterManagerTest::valueDecoding()
{
    QFETCH(int, mavType);
    QFETCH(uint, bits);
    QFETCH(QVariant, expected);

    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4);
    QVERIFY(vehicle);
    QVERIFY(_waitReady(vehicle));
    ParameterManager *parameters = vehicle->parameterManager();
    if (!expected.isValid()) {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("unsupported MAV_PARAM_TYPE")));
    }
    parameters->mavlinkMessageReceived(paramValue(1, "DECODED", static_cast<MAV_PARAM_TYPE>(mavType), bits));

    QCOMPARE(parameters->parameterExists(1, QStringLiteral("DECODED")), expected.isValid());
    if (expected.isValid()) {
        Fact *fact = parameters->getParameter(1, QStringLiteral("DECODED"));
        QCOMPARE(fact->rawValue(), expected);
        QCOMPARE(fact->rawValue().typeId(), expected.typeId());
        QCOMPARE(int(ParameterManager::factTypeToMavType(fact->type())), mavType);
    }
}

void ParameterManagerTest::nameRemapping_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("found");
    // A became B in 4.5, B became C in 4.4: an older vehicle knows the older name.
    QTest::newRow("4.3 finds C") << 3 << QStringLiteral("C");
    QTest::newRow("4.4 finds B") << 4 << QStringLiteral("B");
    QTest::newRow("4.5 finds A") << 5 << QStringLiteral("A");
}

void ParameterManagerTest::nameRemapping()
{
    QFETCH(int, minor);
    QFETCH(QString, found);

    ParameterTestFirmwarePlugin &plugin = testFactory()->plugin;
    plugin.highestMinor = 5;
    plugin.remap[4][5][QStringLiteral("A")] = QStringLiteral("B");
    plugin.remap[4][4][QStringLiteral("B")] = QStringLiteral("C");

    Vehicle *vehicle = _connect(MAV_AUTOPILOT_GENERIC, [minor](SimulatedVehicle &sim) {
        mavlink_autopilot_version_t version = sim.autopilotVersion();
        version.flight_sw_version = (4u << 24) | (static_cast<uint32_t>(minor) << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
        sim.setAutopilotVersion(version);
        sim.setComponentParameters(1, {{QStringLiteral("A"), MAV_PARAM_TYPE_INT32, 1},
                                       {QStringLiteral("B"), MAV_PARAM_TYPE_INT32, 2},
                                       {QStringLiteral("C"), MAV_PARAM_TYPE_INT32, 3}});
    });
    QVERIFY(vehicle);
    QVERIFY(_waitReady(vehicle));
    QCOMPARE(vehicle->firmwareMinorVersion(), minor);
    ParameterManager *parameters = vehicle->parameterManager();

    QCOMPARE(parameters->getParameter(-1, QStringLiteral("A"))->name(), found);
    QVERIFY(parameters->parameterExists(1, QStringLiteral("A")));
    // The prefix turns remapping off.
    QCOMPARE(parameters->getParameter(1, QStringLiteral("noremap.A"))->name(), QStringLiteral("A"));
    QVERIFY(app()->missingParameters.isEmpty());
}

void ParameterManagerTest::lookupOfMissingParameters()
{
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4);
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    // Nothing has arrived yet: no match and no report.
    QVERIFY(!parameters->parameterExists(-1, QStringLiteral("P_0001")));
    QVERIFY(_waitReady(vehicle));

    QCOMPARE(parameters->getParameter(-1, QStringLiteral("P_0001")), parameters->getParameter(1, QStringLiteral("P_0001")));
    QCOMPARE(parameters->parameterNames(1).count(), 20);
    const QStringList names = parameters->parameterNames(1);
    QVERIFY(std::is_sorted(names.cbegin(), names.cend()));
    QVERIFY(parameters->parameterNames(99).isEmpty());
    QVERIFY(app()->missingParameters.isEmpty());

    Fact *missing = parameters->getParameter(1, QStringLiteral("NO_SUCH"));
    QVERIFY(missing);
    QCOMPARE(parameters->getParameter(-1, QStringLiteral("OTHER")), missing);
    QCOMPARE(app()->missingParameters, QStringList({QStringLiteral("1:NO_SUCH"), QStringLiteral("1:OTHER")}));

    // What one caller writes to the placeholder is not what the next one reads.
    missing->setRawValue(8);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("FRAME_CONFIG"))->rawValue(), QVariant(0));
    QCOMPARE(vehicle->parameterManager()->vehicleAndComponentText(1), QString());
}

void ParameterManagerTest::offlineEditingSets_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("copter") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_QUADROTOR)
                            << QStringLiteral("DISARM_DELAY") << QVariant(10);
    QTest::newRow("plane") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING)
                           << QStringLiteral("AIRSPEED_MIN") << QVariant(9.0f);
    QTest::newRow("rover") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_GROUND_ROVER)
                           << QStringLiteral("ARMING_REQUIRE") << QVariant(1);
    QTest::newRow("sub") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_SUBMARINE) << QStringLiteral("FRAME_CONFIG")
                         << QVariant(1);
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_QUADROTOR) << QStringLiteral("COM_DISARM_LAND")
                         << QVariant(2.0f);
    QTest::newRow("generic: no set") << int(MAV_AUTOPILOT_GENERIC) << int(MAV_TYPE_QUADROTOR) << QString() << QVariant();
}

void ParameterManagerTest::offlineEditingSets()
{
    QFETCH(int, autopilot);
    QFETCH(int, vehicleType);
    QFETCH(QString, name);
    QFETCH(QVariant, value);

    Vehicle vehicle(static_cast<MAV_AUTOPILOT>(autopilot), static_cast<MAV_TYPE>(vehicleType));
    ParameterManager *parameters = vehicle.parameterManager();
    if (name.isEmpty()) {
        QVERIFY(!parameters->parametersReady());
        QVERIFY(parameters->parameterNames(1).isEmpty());
        QCOMPARE(vehicle.defaultComponentId(), -1);
        return;
    }
    QVERIFY(parameters->parametersReady());
    QCOMPARE(vehicle.defaultComponentId(), 1);
    QVERIFY(parameters->parameterNames(1).count() >= 10);

    // One Fact per row, with the row's value.
    const QString file = vehicle.firmwarePlugin()->offlineEditingParamFile(&vehicle);
    QFile rows(file);
    QVERIFY(rows.open(QIODevice::ReadOnly | QIODevice::Text));
    int rowCount = 0;
    while (!rows.atEnd()) {
        const QByteArray line = rows.readLine();
        rowCount += line.startsWith('#') ? 0 : 1;
    }
    QCOMPARE(parameters->parameterNames(1).count(), rowCount);
    QCOMPARE(parameters->getParameter(-1, name)->rawValue(), value);
}

void ParameterManagerTest::offlineEditingFileOfTheTest()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("# Vehicle-Id Component-Id Name Value Type\n"
               "1\t1\tFIRST\t-3\t2\n"
               "1\t1\tSHORT\t4\n"
               "1\t50\tLAST\t1.5\t9\n");
    file.close();
    testFactory()->plugin.offlineFile = file.fileName();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("fewer than five fields")));
    Vehicle vehicle(MAV_AUTOPILOT_GENERIC, MAV_TYPE_QUADROTOR);
    ParameterManager *parameters = vehicle.parameterManager();
    QVERIFY(parameters->parametersReady());
    // The last row's component becomes the default.
    QCOMPARE(vehicle.defaultComponentId(), 50);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("FIRST"))->rawValue(), QVariant(-3));
    QCOMPARE(parameters->getParameter(1, QStringLiteral("FIRST"))->type(), FactMetaData::valueTypeInt8);
    QVERIFY(!parameters->parameterExists(1, QStringLiteral("SHORT")));
    QCOMPARE(parameters->getParameter(-1, QStringLiteral("LAST"))->rawValue(), QVariant(1.5f));
}

void ParameterManagerTest::factsGetTheFirmwaresMetaData()
{
    QTemporaryDir dir;
    QFile metaData(dir.filePath(QStringLiteral("metadata.json")));
    QVERIFY(metaData.open(QIODevice::WriteOnly));
    metaData.write(R"({"WPNAV_": {"WPNAV_SPEED": {"DisplayName": "Waypoint speed", "Units": "cm/s",
                                                 "Range": {"low": "10", "high": "2000"}}}})");
    metaData.close();
    QFile offline(dir.filePath(QStringLiteral("offline.params")));
    QVERIFY(offline.open(QIODevice::WriteOnly));
    offline.write("1\t1\tWPNAV_SPEED\t500\t9\n1\t1\tUNDESCRIBED\t1\t6\n");
    offline.close();
    testFactory()->plugin.metaDataFile = metaData.fileName();
    testFactory()->plugin.offlineFile = offline.fileName();

    Vehicle vehicle(MAV_AUTOPILOT_GENERIC, MAV_TYPE_QUADROTOR);
    Fact *speed = vehicle.parameterManager()->getParameter(1, QStringLiteral("WPNAV_SPEED"));
    QCOMPARE(speed->shortDescription(), QStringLiteral("Waypoint speed"));
    QCOMPARE(speed->metaData()->rawUnits(), QStringLiteral("cm/s"));
    QCOMPARE(speed->rawMax().toFloat(), 2000.0f);
    QCOMPARE(speed->rawValue().toFloat(), 500.0f);
    // What the file does not describe still gets metadata.
    Fact *undescribed = vehicle.parameterManager()->getParameter(1, QStringLiteral("UNDESCRIBED"));
    QVERIFY(undescribed->metaData());
    QCOMPARE(undescribed->metaData()->category(), QStringLiteral("Advanced"));
}

ZVR_VEHICLE_TEST_MAIN(ParameterManagerTest)
#include "ParameterManagerTest.moc"
