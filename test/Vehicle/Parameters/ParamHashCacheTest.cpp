// The cache stage of the parameter download on the fake host: the hash asked for, the cache
// taken when it matches (and the vehicle told so), every other outcome, the cache-only start
// and the file a completed download leaves.
#include "Fact.h"
#include "FakeVehicleServiceHost.h"
#include "ParamHashCache.h"
#include "ParamValueReceiver.h"
#include "ParameterCache.h"
#include "TestWait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cstring>
#include <memory>

using namespace std::chrono_literals;

namespace ParamHashCacheTestSupport {

constexpr int kCacheVehicleId = 7;
constexpr int kCacheAutopilot = MAV_COMP_ID_AUTOPILOT1;

ParameterCache::ParamMap threeCachedParameters()
{
    ParameterCache::ParamMap cache;
    cache.insert(QStringLiteral("A_INT"), {FactMetaData::valueTypeInt32, QVariant(-5)});
    cache.insert(QStringLiteral("B_U8"), {FactMetaData::valueTypeUint8, QVariant(7u)});
    cache.insert(QStringLiteral("C_FLT"), {FactMetaData::valueTypeFloat, QVariant(1.5f)});
    return cache;
}

// The stage with the rest of the service played by the test: hash requests and the values
// taken from the cache are recorded, as are the outcomes.
struct CacheCheck
{
    explicit CacheCheck(MAV_AUTOPILOT autopilot = MAV_AUTOPILOT_PX4)
    {
        host.vehicleId = kCacheVehicleId;
        host.autopilot = autopilot;
        cache = std::make_unique<ParamHashCache>(
            &host,
            ParamHashCache::Hooks{[this](uint8_t componentId) { hashRequests.append(componentId); },
                                  [this](const ParamValue &value) { loaded.append(value); },
                                  []() -> CompInfoParam * { return nullptr; }},
            false, nullptr);
        cache->setReplyWait(30ms);
    }

    // The PARAM_SETs of "_HASH_CHECK" the stage sent.
    QList<mavlink_param_set_t> hashSets() const
    {
        QList<mavlink_param_set_t> sets;
        for (const mavlink_message_t &message : host.sent) {
            mavlink_param_set_t set;
            mavlink_msg_param_set_decode(&message, &set);
            if (message.msgid == MAVLINK_MSG_ID_PARAM_SET
                && QByteArray(set.param_id, int(strnlen(set.param_id, sizeof(set.param_id)))) == "_HASH_CHECK") {
                sets.append(set);
            }
        }
        return sets;
    }

    FakeVehicleServiceHost host;
    std::unique_ptr<ParamHashCache> cache;
    QList<int> hashRequests;
    QList<ParamValue> loaded;
};

QString stageCacheFile(int componentId = kCacheAutopilot)
{
    return ParameterCache::filePath(kCacheVehicleId, componentId);
}

} // namespace ParamHashCacheTestSupport

using namespace ParamHashCacheTestSupport;

class ParamHashCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void matchLoadsTheCache();
    void noCacheLoad_data();
    void noCacheLoad();
    void cacheOnlyStartWithoutTheCheck_data();
    void cacheOnlyStartWithoutTheCheck();
    void completedComponentIsWritten();
};

void ParamHashCacheTest::init()
{
    ParameterCache::waitForWrites();
    QDir dir = ParameterCache::directory();
    QVERIFY(dir.removeRecursively());
    QVERIFY(dir.mkpath(QStringLiteral(".")));
}

void ParamHashCacheTest::matchLoadsTheCache()
{
    const ParameterCache::ParamMap stored = threeCachedParameters();
    QVERIFY(ParameterCache::write(stageCacheFile(), stored));
    const quint32 crc = ParameterCache::crc(stored, nullptr);

    CacheCheck check;
    QSignalSpy loading(check.cache.get(), &ParamHashCache::loadingFromCache);
    QSignalSpy fallBack(check.cache.get(), &ParamHashCache::fallBack);
    QSignalSpy progress(check.cache.get(), &ParamHashCache::progressChanged);
    check.cache->begin(kCacheAutopilot);
    QCOMPARE(check.hashRequests, QList<int>{kCacheAutopilot});
    QVERIFY(!check.cache->settled());

    check.cache->answered(kCacheAutopilot, QVariant(crc), false);
    QVERIFY(check.cache->settled());
    QCOMPARE(loading.count(), 1);
    // Every cached value as a list of the cache's size, in name order.
    QCOMPARE(check.loaded.count(), 3);
    const QStringList names = stored.keys();
    for (int index = 0; index < 3; ++index) {
        const ParamValue &value = check.loaded.at(index);
        QCOMPARE(value.componentId, kCacheAutopilot);
        QCOMPARE(value.name, names.at(index));
        QCOMPARE(value.index, index);
        QCOMPARE(value.count, 3);
        QCOMPARE(value.value, stored.value(names.at(index)).second);
    }
    QCOMPARE(check.loaded.at(1).type, MAV_PARAM_TYPE_UINT8);

    // The vehicle is told its set is known here: the CRC's four bytes as UINT32.
    const QList<mavlink_param_set_t> sets = check.hashSets();
    QCOMPARE(sets.count(), 1);
    QCOMPARE(int(sets.first().target_system), kCacheVehicleId);
    QCOMPARE(int(sets.first().target_component), kCacheAutopilot);
    QCOMPARE(int(sets.first().param_type), int(MAV_PARAM_TYPE_UINT32));
    quint32 sentCrc = 0;
    std::memcpy(&sentCrc, &sets.first().param_value, sizeof(sentCrc));
    QCOMPARE(sentCrc, crc);

    // The progress runs up to 1.0 and back to 0.0.
    QVERIFY(TestWait::until([&progress] { return !progress.isEmpty() && progress.last().first().toDouble() == 0.0; }));
    double highest = 0.0;
    for (const QList<QVariant> &emission : progress) {
        highest = qMax(highest, emission.first().toDouble());
    }
    QCOMPARE(highest, 1.0);

    // The answer stopped the wait for it, which is far shorter than the progress.
    QCOMPARE(fallBack.count(), 0);
}

void ParamHashCacheTest::noCacheLoad_data()
{
    QTest::addColumn<bool>("writeFile");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("cacheOnly");

    QTest::newRow("no file") << false << true << false;
    QTest::newRow("mismatch") << true << true << false;
    QTest::newRow("no answer") << true << false << false;
    QTest::newRow("cache only, no file") << false << true << true;
    QTest::newRow("cache only, mismatch") << true << true << true;
    QTest::newRow("cache only, no answer") << true << false << true;
}

void ParamHashCacheTest::noCacheLoad()
{
    QFETCH(bool, writeFile);
    QFETCH(bool, answer);
    QFETCH(bool, cacheOnly);
    const ParameterCache::ParamMap stored = threeCachedParameters();
    if (writeFile) {
        QVERIFY(ParameterCache::write(stageCacheFile(), stored));
    }

    CacheCheck check;
    QSignalSpy fallBack(check.cache.get(), &ParamHashCache::fallBack);
    QSignalSpy cacheOnlyFailed(check.cache.get(), &ParamHashCache::cacheCheckOnlyFailed);
    if (cacheOnly) {
        check.cache->beginCacheOnly(false);
    } else {
        check.cache->begin(kCacheAutopilot);
    }
    QCOMPARE(check.hashRequests, QList<int>{kCacheAutopilot});
    if (answer) {
        check.cache->answered(kCacheAutopilot, QVariant(ParameterCache::crc(stored, nullptr) + 1), false);
    }
    // A download by the list follows, or in a cache-only start the failure and no download.
    QSignalSpy &outcome = cacheOnly ? cacheOnlyFailed : fallBack;
    QVERIFY(TestWait::forSignals(outcome));
    QVERIFY(check.cache->settled());
    QCOMPARE(fallBack.count() + cacheOnlyFailed.count(), 1);
    QVERIFY(check.loaded.isEmpty());
    QVERIFY(check.hashSets().isEmpty());

    // A late answer that does not match changes nothing more; one that does still loads.
    check.cache->answered(kCacheAutopilot, QVariant(ParameterCache::crc(stored, nullptr) + 1), false);
    QCOMPARE(fallBack.count() + cacheOnlyFailed.count(), 1);
    if (writeFile) {
        check.cache->answered(kCacheAutopilot, QVariant(ParameterCache::crc(stored, nullptr)), false);
        QCOMPARE(check.loaded.count(), 3);
    }
}

void ParamHashCacheTest::cacheOnlyStartWithoutTheCheck_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<bool>("linkUp");
    QTest::addColumn<bool>("highLatency");
    QTest::addColumn<bool>("loadDone");

    QTest::newRow("ArduPilot") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << true << false << false;
    QTest::newRow("no link") << int(MAV_AUTOPILOT_PX4) << false << false << false;
    QTest::newRow("high latency") << int(MAV_AUTOPILOT_PX4) << true << true << false;
    QTest::newRow("load done") << int(MAV_AUTOPILOT_PX4) << true << false << true;
}

void ParamHashCacheTest::cacheOnlyStartWithoutTheCheck()
{
    QFETCH(int, autopilot);
    QFETCH(bool, linkUp);
    QFETCH(bool, highLatency);
    QFETCH(bool, loadDone);

    CacheCheck check(static_cast<MAV_AUTOPILOT>(autopilot));
    check.host.linkUp = linkUp;
    check.host.highLatencyLink = highLatency;
    QSignalSpy cacheOnlyFailed(check.cache.get(), &ParamHashCache::cacheCheckOnlyFailed);
    check.cache->beginCacheOnly(loadDone);
    // Told on the next turn: the connect sequence is still entering its state when it asks.
    QCOMPARE(cacheOnlyFailed.count(), 0);
    QVERIFY(TestWait::forSignals(cacheOnlyFailed));
    QVERIFY(check.hashRequests.isEmpty());
    QVERIFY(check.host.sent.isEmpty());
}

void ParamHashCacheTest::completedComponentIsWritten()
{
    CacheCheck check;
    QObject owner;
    QMap<QString, Fact *> facts;
    const ParameterCache::ParamMap expected = threeCachedParameters();
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        auto *fact = new Fact(MAV_COMP_ID_CAMERA, it.key(), static_cast<FactMetaData::ValueType_t>(it.value().first),
                              &owner);
        fact->containerSetRawValue(it.value().second);
        facts.insert(it.key(), fact);
    }
    check.cache->write(MAV_COMP_ID_CAMERA, facts);
    // The component's own file, which the hash of the same set then matches.
    const ParameterCache::ParamMap written = ParameterCache::read(stageCacheFile(MAV_COMP_ID_CAMERA));
    QCOMPARE(written, expected);
    QVERIFY(!QFile::exists(stageCacheFile()));
    check.cache->begin(MAV_COMP_ID_CAMERA);
    check.cache->answered(MAV_COMP_ID_CAMERA, QVariant(ParameterCache::crc(expected, nullptr)), false);
    QCOMPARE(check.loaded.count(), 3);
}

QTEST_GUILESS_MAIN(ParamHashCacheTest)
#include "ParamHashCacheTest.moc"
