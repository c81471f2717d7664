#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "CompInfoParam.h"
#include "MavlinkSettings.h"
#include "ParameterManager.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

using namespace ConnectedSimulatedVehicle;
using namespace std::chrono_literals;

namespace {

constexpr auto kHashReplyMs = 150ms;

ParameterManager::Timings cacheTestTimings()
{
    ParameterManager::Timings timings;
    timings.hashCheckReply = kHashReplyMs;
    timings.requestList = 250ms;
    timings.waitingParam = 250ms;
    return timings;
}

QList<SimulatedVehicle::Parameter> mixedParameters()
{
    return {{QStringLiteral("A_INT"), MAV_PARAM_TYPE_INT32, -5},
            {QStringLiteral("B_U8"), MAV_PARAM_TYPE_UINT8, 7u},
            {QStringLiteral("C_FLT"), MAV_PARAM_TYPE_REAL32, 1.5f},
            {QStringLiteral("D_I16"), MAV_PARAM_TYPE_INT16, -300}};
}

// The cache as a download of mixedParameters() leaves it.
ParameterManager::CachedParamMap mixedCache()
{
    ParameterManager::CachedParamMap cache;
    cache.insert(QStringLiteral("A_INT"), {FactMetaData::valueTypeInt32, QVariant(-5)});
    cache.insert(QStringLiteral("B_U8"), {FactMetaData::valueTypeUint8, QVariant(7u)});
    cache.insert(QStringLiteral("C_FLT"), {FactMetaData::valueTypeFloat, QVariant(1.5f)});
    cache.insert(QStringLiteral("D_I16"), {FactMetaData::valueTypeInt16, QVariant(-300)});
    return cache;
}

QString cachePath(int componentId)
{
    return ParameterManager::parameterCacheDir().filePath(QStringLiteral("1_%1.v2").arg(componentId));
}

QList<mavlink_param_set_t> hashCheckSets(const SimulatedVehicle &sim)
{
    QList<mavlink_param_set_t> sets;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_PARAM_SET) {
            mavlink_param_set_t set;
            mavlink_msg_param_set_decode(&message, &set);
            if (QByteArray(set.param_id, static_cast<int>(strnlen(set.param_id, 16))) == "_HASH_CHECK") {
                sets.append(set);
            }
        }
    }
    return sets;
}

QByteArray hexBytes(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class ParameterCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void crc_data();
    void crc();
    void volatileParameterLeftOutOfCrc();
    void cacheFileLayout();
    void cacheFileReadsBack();
    void damagedCacheFileReadsEmpty_data();
    void damagedCacheFileReadsEmpty();

    void matchLoadsFromCache();
    void noMatch_data();
    void noMatch();
    void lateMatchStillLoadsCache();
    void secondConnectComesFromCache();
    void twoComponentsWriteTwoFiles();
    void cacheOnlyStart_data();
    void cacheOnlyStart();

private:
    Vehicle *_connect(MAV_AUTOPILOT autopilot, const std::function<void(SimulatedVehicle &)> &setup = {});

    std::unique_ptr<SimulatedVehicle> _sim;
    SharedLinkInterfacePtr _link;
};

void ParameterCacheTest::initTestCase()
{
    QVERIFY(initServices());
}

void ParameterCacheTest::init()
{
    QDir dir = ParameterManager::parameterCacheDir();
    QVERIFY(dir.removeRecursively());
    QVERIFY(dir.mkpath(QStringLiteral(".")));
}

void ParameterCacheTest::cleanup()
{
    if (_sim) {
        _sim->stop();
    }
    _link.reset();
    QVERIFY(VehicleTestSupport::disconnectAllAndWait());
    _sim.reset();
    app()->messages.clear();
    SettingsManager::instance()->mavlinkSettings()->noInitialDownloadWhenFlying()->setRawValue(false);
}

Vehicle *ParameterCacheTest::_connect(MAV_AUTOPILOT autopilot, const std::function<void(SimulatedVehicle &)> &setup)
{
    _sim = std::make_unique<SimulatedVehicle>();
    _sim->setAutopilot(autopilot);
    _sim->setHeartbeatInterval(200);
    _sim->setComponentParameters(1, mixedParameters());
    if (setup) {
        setup(*_sim);
    }
    Vehicle *created = nullptr;
    QObject context;
    connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, &context, [&created](Vehicle *vehicle) {
        created = vehicle;
        vehicle->parameterManager()->setTimings(cacheTestTimings());
    });
    quint16 port = 0;
    _link = VehicleTestSupport::connectUdpLink(QStringLiteral("Cache link"), &port);
    if (!_link || !_sim->start(port)) {
        return nullptr;
    }
    (void) TestWait::until([&created] { return created != nullptr; });
    return created;
}

// ---- The hash and the file

void ParameterCacheTest::crc_data()
{
    QTest::addColumn<ParameterManager::CachedParamMap>("cache");
    QTest::addColumn<quint32>("crc");

    QTest::newRow("empty") << ParameterManager::CachedParamMap() << 0U;
    ParameterManager::CachedParamMap single;
    single.insert(QStringLiteral("A"), {FactMetaData::valueTypeUint8, QVariant(1u)});
    // Bytes 41 01 without the usual initial and final inversion.
    QTest::newRow("A uint8 1") << single << 0x9E654ED2U;
}

void ParameterCacheTest::crc()
{
    QFETCH(ParameterManager::CachedParamMap, cache);
    QFETCH(quint32, crc);
    QCOMPARE(ParameterManager::cacheCrc(cache, nullptr), crc);
}

void ParameterCacheTest::volatileParameterLeftOutOfCrc()
{
    // The vehicle's own hash agrees with ours over every type it sends.
    SimulatedVehicle sim;
    sim.setComponentParameters(1, mixedParameters());
    CompInfoParam metaData(1, nullptr);
    QCOMPARE(ParameterManager::cacheCrc(mixedCache(), &metaData), sim.parameterHash(1));

    ParameterManager::CachedParamMap withVolatile = mixedCache();
    withVolatile.insert(QStringLiteral("BAT_V"), {FactMetaData::valueTypeFloat, QVariant(12.1f)});
    QVERIFY(ParameterManager::cacheCrc(withVolatile, &metaData) != sim.parameterHash(1));
    metaData.factMetaDataForName(QStringLiteral("BAT_V"), FactMetaData::valueTypeFloat)->setVolatileValue(true);
    QCOMPARE(ParameterManager::cacheCrc(withVolatile, &metaData), sim.parameterHash(1));
}

void ParameterCacheTest::cacheFileLayout()
{
    ParameterManager::CachedParamMap cache;
    cache.insert(QStringLiteral("I"), {FactMetaData::valueTypeInt32, QVariant(-2)});
    cache.insert(QStringLiteral("U"), {FactMetaData::valueTypeUint16, QVariant(513u)});
    cache.insert(QStringLiteral("F"), {FactMetaData::valueTypeFloat, QVariant(1.5f)});
    const QString path = cachePath(1);
    QVERIFY(ParameterManager::writeCacheFile(path, cache));

    QByteArray expected = hexBytes("00000003");
    // F: float as a double
    expected += hexBytes("00000002" "0046") + hexBytes("00000008") + hexBytes("00000026" "00" "3FF8000000000000");
    // I: int
    expected += hexBytes("00000002" "0049") + hexBytes("00000005") + hexBytes("00000002" "00" "FFFFFFFE");
    // U: unsigned int
    expected += hexBytes("00000002" "0055") + hexBytes("00000002") + hexBytes("00000003" "00" "00000201");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toHex(), expected.toHex());
}

void ParameterCacheTest::cacheFileReadsBack()
{
    const QString path = cachePath(1);
    QVERIFY(ParameterManager::writeCacheFile(path, mixedCache()));
    const ParameterManager::CachedParamMap read = ParameterManager::readCacheFile(path);
    QCOMPARE(read, mixedCache());
    QCOMPARE(read.value(QStringLiteral("C_FLT")).second.metaType(), QMetaType::fromType<float>());

    // An existing cache survives a write that cannot happen.
    QVERIFY(!ParameterManager::writeCacheFile(ParameterManager::parameterCacheDir().filePath(
                                                  QStringLiteral("missing/1_1.v2")),
                                              mixedCache()));
    QCOMPARE(ParameterManager::readCacheFile(path), mixedCache());
}

void ParameterCacheTest::damagedCacheFileReadsEmpty_data()
{
    QTest::addColumn<int>("keep");
    QTest::addColumn<QByteArray>("replacement");

    QTest::newRow("cut inside the last value") << -3 << QByteArray();
    QTest::newRow("cut after the count") << 4 << QByteArray();
    QTest::newRow("empty file") << 0 << QByteArray();
    QTest::newRow("count far above the entries") << 0 << hexBytes("7FFFFFF0");
}

void ParameterCacheTest::damagedCacheFileReadsEmpty()
{
    QFETCH(int, keep);
    QFETCH(QByteArray, replacement);
    const QString path = cachePath(1);
    QVERIFY(ParameterManager::writeCacheFile(path, mixedCache()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes = replacement.isEmpty() ? bytes.left(keep < 0 ? bytes.size() + keep : keep)
                                  : replacement + bytes.mid(replacement.size());
    QVERIFY(file.resize(0));
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    QVERIFY(ParameterManager::readCacheFile(path).isEmpty());
    QVERIFY(ParameterManager::readCacheFile(path + QStringLiteral(".none")).isEmpty());
}

// ---- Against the simulated vehicle

void ParameterCacheTest::matchLoadsFromCache()
{
    QVERIFY(ParameterManager::writeCacheFile(cachePath(1), mixedCache()));
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [](SimulatedVehicle &sim) {
        sim.setHashCheck(SimulatedVehicle::HashCheck::Match);
    });
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QList<QPair<qint64, double>> progress;
    QElapsedTimer clock;
    clock.start();
    // Destroyed before the list and the clock, so a failed check leaves no connection to them.
    QObject progressContext;
    connect(parameters, &ParameterManager::loadProgressChanged, &progressContext,
            [&progress, &clock](float value) { progress.append({clock.elapsed(), value}); });

    QTRY_VERIFY(parameters->parametersReady());
    QCOMPARE(parameters->getParameter(1, QStringLiteral("A_INT"))->rawValue(), QVariant(-5));
    QCOMPARE(parameters->getParameter(1, QStringLiteral("B_U8"))->type(), FactMetaData::valueTypeUint8);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("C_FLT"))->rawValue().toFloat(), 1.5f);
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 0);

    QTRY_COMPARE(hashCheckSets(*_sim).count(), 1);
    const mavlink_param_set_t set = hashCheckSets(*_sim).first();
    QCOMPARE(set.param_type, static_cast<uint8_t>(MAV_PARAM_TYPE_UINT32));
    QCOMPARE(set.target_component, static_cast<uint8_t>(1));
    quint32 sent = 0;
    std::memcpy(&sent, &set.param_value, sizeof(sent));
    QCOMPARE(sent, _sim->parameterHash(1));

    // The progress runs up to 1 over 750 ms and drops back to 0 half a second later.
    // A zero comes before the run as well: wait for the one after it has reached 1.
    const auto reachedOneAndBack = [&progress] {
        const bool reached = std::any_of(progress.cbegin(), progress.cend(),
                                         [](const QPair<qint64, double> &step) { return step.second == 1.0; });
        return reached && progress.last().second == 0.0;
    };
    QTRY_VERIFY(reachedOneAndBack());
    qint64 reachedOne = -1;
    for (const auto &[at, value] : progress) {
        if (value == 1.0 && reachedOne < 0) {
            reachedOne = at;
        }
    }
    QVERIFY(reachedOne >= 0);
    const qint64 backToZero = progress.last().first;
    QVERIFY2(backToZero - reachedOne >= 450, qPrintable(QString::number(backToZero - reachedOne)));
    QVERIFY2(backToZero - reachedOne < 1500, qPrintable(QString::number(backToZero - reachedOne)));
    QVERIFY2(reachedOne >= 650, qPrintable(QString::number(reachedOne)));
}

void ParameterCacheTest::noMatch_data()
{
    QTest::addColumn<bool>("cacheFile");
    QTest::addColumn<SimulatedVehicle::HashCheck>("answer");

    QTest::newRow("no cache file") << false << SimulatedVehicle::HashCheck::Match;
    QTest::newRow("mismatch") << true << SimulatedVehicle::HashCheck::Mismatch;
    QTest::newRow("no answer") << true << SimulatedVehicle::HashCheck::NoAnswer;
}

void ParameterCacheTest::noMatch()
{
    QFETCH(bool, cacheFile);
    QFETCH(SimulatedVehicle::HashCheck, answer);
    ParameterManager::CachedParamMap stale = mixedCache();
    stale[QStringLiteral("A_INT")].second = QVariant(99);
    if (cacheFile) {
        QVERIFY(ParameterManager::writeCacheFile(cachePath(1), stale));
    }
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [answer](SimulatedVehicle &sim) { sim.setHashCheck(answer); });
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QTRY_VERIFY(parameters->parametersReady());

    // A full download, whose values (not the stale cache's) are taken and then cached.
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 1);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("A_INT"))->rawValue(), QVariant(-5));
    QVERIFY(hashCheckSets(*_sim).isEmpty());
    QCOMPARE(ParameterManager::readCacheFile(cachePath(1)), mixedCache());
}

void ParameterCacheTest::lateMatchStillLoadsCache()
{
    QVERIFY(ParameterManager::writeCacheFile(cachePath(1), mixedCache()));
    // The list goes unanswered; the hash answer comes after its timeout has started the list.
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [](SimulatedVehicle &sim) {
        sim.setHashCheck(SimulatedVehicle::HashCheck::Match, 3 * static_cast<int>(kHashReplyMs.count()));
        sim.setParametersAnswering(false);
    });
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QTRY_VERIFY(parameters->parametersReady());
    QVERIFY(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST) >= 1);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("D_I16"))->rawValue(), QVariant(-300));
    QTRY_COMPARE(hashCheckSets(*_sim).count(), 1);
}

void ParameterCacheTest::secondConnectComesFromCache()
{
    for (int connection = 0; connection < 2; ++connection) {
        Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [](SimulatedVehicle &sim) {
            sim.setHashCheck(SimulatedVehicle::HashCheck::Match);
        });
        QVERIFY(vehicle);
        QTRY_VERIFY(vehicle->parameterManager()->parametersReady());
        QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), connection == 0 ? 1 : 0);
        QTRY_COMPARE(hashCheckSets(*_sim).count(), connection == 0 ? 0 : 1);
        cleanup();
    }
}

void ParameterCacheTest::twoComponentsWriteTwoFiles()
{
    Vehicle *vehicle = _connect(MAV_AUTOPILOT_PX4, [](SimulatedVehicle &sim) {
        sim.setComponentParameters(MAV_COMP_ID_CAMERA, {{QStringLiteral("CAM_MODE"), MAV_PARAM_TYPE_INT32, 2},
                                                         {QStringLiteral("CAM_ZOOM"), MAV_PARAM_TYPE_REAL32, 1.0f}});
    });
    QVERIFY(vehicle);
    QTRY_VERIFY(vehicle->parameterManager()->parametersReady());
    QTRY_VERIFY(QFile::exists(cachePath(MAV_COMP_ID_CAMERA)));
    QCOMPARE(ParameterManager::readCacheFile(cachePath(1)), mixedCache());
    const ParameterManager::CachedParamMap camera = ParameterManager::readCacheFile(cachePath(MAV_COMP_ID_CAMERA));
    QCOMPARE(camera.keys(), (QStringList{QStringLiteral("CAM_MODE"), QStringLiteral("CAM_ZOOM")}));
}

void ParameterCacheTest::cacheOnlyStart_data()
{
    QTest::addColumn<MAV_AUTOPILOT>("autopilot");
    QTest::addColumn<bool>("cacheFile");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("PX4 with a matching cache") << MAV_AUTOPILOT_PX4 << true << true;
    QTest::newRow("PX4 without a cache") << MAV_AUTOPILOT_PX4 << false << false;
    QTest::newRow("ArduPilot") << MAV_AUTOPILOT_ARDUPILOTMEGA << true << false;
}

void ParameterCacheTest::cacheOnlyStart()
{
    QFETCH(MAV_AUTOPILOT, autopilot);
    QFETCH(bool, cacheFile);
    QFETCH(bool, loaded);
    if (cacheFile) {
        QVERIFY(ParameterManager::writeCacheFile(cachePath(1), mixedCache()));
    }
    SettingsManager::instance()->mavlinkSettings()->noInitialDownloadWhenFlying()->setRawValue(true);
    Vehicle *vehicle = _connect(autopilot, [](SimulatedVehicle &sim) {
        sim.setFlying(true);
        sim.setHashCheck(SimulatedVehicle::HashCheck::Match);
    });
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    if (loaded) {
        QTRY_VERIFY(parameters->parametersReady());
    } else {
        QTRY_VERIFY(parameters->parameterDownloadSkipped());
        // Long enough for a download to have begun, had one been started; the marker's
        // round trip then shows that any request sent meanwhile has arrived.
        QTest::qWait(3 * static_cast<int>(kHashReplyMs.count()));
        QVERIFY(sendMarker(vehicle, *_sim));
        QVERIFY(!parameters->parametersReady());
    }
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 0);
    if (autopilot == MAV_AUTOPILOT_ARDUPILOTMEGA) {
        QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_READ), 0);
    }
}

ZVR_VEHICLE_TEST_MAIN(ParameterCacheTest)
#include "ParameterCacheTest.moc"
