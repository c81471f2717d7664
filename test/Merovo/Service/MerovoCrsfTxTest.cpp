#include "LoopbackCloud.h"
#include "ManualClockWait.h"
#include "MerovoCrsfTx.h"
#include "MerovoSocketClient.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <limits>
#include <memory>

namespace {

const MerovoIdentifier<MerovoTowerIdTag> kTxTower(QStringLiteral("tower-a"));

QList<int> frameValues(int first, int count = MerovoCrsfTx::kChannelCount)
{
    QList<int> values(count, 50);
    if (count > 0) {
        values[0] = first;
    }
    return values;
}

QJsonArray jsonValues(const QList<int> &values)
{
    QJsonArray array;
    for (int value : values) {
        array.append(value);
    }
    return array;
}

} // namespace

// The channel frames on a real socket to the loopback cloud.
class MerovoCrsfTxTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void intervalForRate_data();
    void intervalForRate();
    void refusedStarts();
    void changeFramesThenHeartbeats();
    void wrongChannelCountSendsNothing_data();
    void wrongChannelCountSendsNothing();
    void socketLossStops();

private:
    QList<QJsonObject> _frames() const { return _cloud->receivedEvents(QStringLiteral("tower:joystick_flow")); }

    std::unique_ptr<LoopbackCloud> _cloud;
    std::unique_ptr<MerovoSocketClient> _socket;
};

void MerovoCrsfTxTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    _socket = std::make_unique<MerovoSocketClient>(_cloud->websocketUrl(), QStringLiteral("org-1"));
    MerovoSocketClient::Timings timings;
    timings.reconnectBaseMs = 60000; // a lost socket stays Reconnecting
    _socket->setTimings(timings);
    _socket->connectToServer();
    QTRY_COMPARE(_socket->state(), MerovoSocketClient::State::Connected);
}

void MerovoCrsfTxTest::cleanup()
{
    _socket.reset();
    _cloud.reset();
}

void MerovoCrsfTxTest::intervalForRate_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("interval");
    QTest::newRow("3 Hz") << 3.0 << 333;
    QTest::newRow("7 Hz") << 7.0 << 143;
    QTest::newRow("default 10 Hz") << 10.0 << 100;
    QTest::newRow("50 Hz") << 50.0 << 20;
    QTest::newRow("faster than 1 ms") << 5000.0 << 1;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("negative") << -10.0 << 0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("interval beyond int") << 1e-9 << 0;
}

void MerovoCrsfTxTest::intervalForRate()
{
    QFETCH(double, rate);
    QFETCH(int, interval);
    QCOMPARE(MerovoCrsfTx::intervalForRate(rate), interval);
    MerovoCrsfTx tx(_socket.get(), [] { return frameValues(0); }, kTxTower, rate);
    QCOMPARE(tx.intervalMs(), interval);
    tx.start();
    QCOMPARE(tx.isRunning(), interval > 0);
}

void MerovoCrsfTxTest::refusedStarts()
{
    const auto source = [] { return frameValues(10); };
    MerovoCrsfTx noTower(_socket.get(), source, MerovoIdentifier<MerovoTowerIdTag>(), 50);
    noTower.start();
    QVERIFY(!noTower.isRunning());
    MerovoCrsfTx noSource(_socket.get(), MerovoCrsfTx::ChannelSource(), kTxTower, 50);
    noSource.start();
    QVERIFY(!noSource.isRunning());

    // A socket that is not Connected, then one that is gone.
    MerovoCrsfTx tx(_socket.get(), source, kTxTower, 50);
    _cloud->closeClients();
    QTRY_COMPARE(_socket->state(), MerovoSocketClient::State::Reconnecting);
    tx.start();
    QVERIFY(!tx.isRunning());
    _socket.reset();
    tx.start();
    QVERIFY(!tx.isRunning());
    QTest::qWait(100);
    QVERIFY(_frames().isEmpty());
}

void MerovoCrsfTxTest::changeFramesThenHeartbeats()
{
    QList<int> values = frameValues(0);
    MerovoCrsfTx tx(_socket.get(), [&values] { return values; }, kTxTower, 50);
    tx.start();
    QVERIFY(tx.isRunning());

    QTRY_COMPARE(_frames().size(), 1);
    const QJsonObject first = _frames().at(0);
    QCOMPARE(first, (QJsonObject{{"tower_id", "tower-a"},
                                 {"allFlow", QJsonObject{{"all", jsonValues(values)}}},
                                 {"seq", 0},
                                 {"isHeartbeat", false},
                                 {"useSequence", true}}));

    values[31] = 100;
    QTRY_COMPARE(_frames().size(), 2);
    QCOMPARE(_frames().at(1).value("seq").toInteger(), 1);
    QCOMPARE(_frames().at(1).value("allFlow").toObject().value("all").toArray().at(31).toInt(), 100);

    // Steady values: only heartbeats, a second apart, with the sequence counting on.
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(_frames().size(), 3, 3000);
    const qint64 firstBeat = clock.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(_frames().size(), 4, 3000);
    QVERIFY2(clock.elapsed() - firstBeat >= 900, qPrintable(QString::number(clock.elapsed() - firstBeat)));
    for (int i : {2, 3}) {
        QCOMPARE(_frames().at(i).value("isHeartbeat").toBool(), true);
        QCOMPARE(_frames().at(i).value("seq").toInteger(), i);
        QCOMPARE(_frames().at(i).value("allFlow").toObject().value("all").toArray(), jsonValues(values));
    }

    // After a restart the unchanged values go out again at once, as a change frame.
    tx.stop();
    tx.stop();
    QVERIFY(!tx.isRunning());
    tx.start();
    QTRY_COMPARE(_frames().size(), 5);
    QCOMPARE(_frames().at(4).value("isHeartbeat").toBool(), false);
    QCOMPARE(_frames().at(4).value("seq").toInteger(), 4);
}

void MerovoCrsfTxTest::wrongChannelCountSendsNothing_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("31") << 31;
    QTest::newRow("33") << 33;
}

void MerovoCrsfTxTest::wrongChannelCountSendsNothing()
{
    QFETCH(int, count);
    QList<int> values = frameValues(20, count);
    MerovoCrsfTx tx(_socket.get(), [&values] { return values; }, kTxTower, 50);
    ZVRManualClock time;
    tx.setClock(time.clock());
    tx.start();
    // Sampled over a heartbeat period: neither a frame nor a heartbeat.
    const auto sample = [&] {
        time.advanceMs(tx.intervalMs());
        return TestWait::forClockTimers(time);
    };
    for (int elapsed = 0; elapsed < 1200; elapsed += tx.intervalMs()) {
        QVERIFY(sample());
    }
    QVERIFY(tx.isRunning());
    QVERIFY(_frames().isEmpty());
    values = frameValues(20);
    QVERIFY(sample());
    QTRY_COMPARE(_frames().size(), 1);
    // The first frame to arrive is the change itself: no heartbeat went out before it, however late.
    QCOMPARE(_frames().at(0).value("isHeartbeat").toBool(), false);
    QCOMPARE(_frames().at(0).value("seq").toInteger(), 0);
}

void MerovoCrsfTxTest::socketLossStops()
{
    QList<int> values = frameValues(0);
    MerovoCrsfTx tx(_socket.get(), [&values] { return values; }, kTxTower, 50);
    tx.start();
    QTRY_COMPARE(_frames().size(), 1);
    _cloud->closeClients();
    QTRY_VERIFY(!tx.isRunning());
    values[0] = 100;
    QTest::qWait(100);
    QCOMPARE(_frames().size(), 1);
}

QTEST_GUILESS_MAIN(MerovoCrsfTxTest)
#include "MerovoCrsfTxTest.moc"
