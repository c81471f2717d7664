#include <QtTest/QTest>

#include "MAVLinkStreamConfig.h"

namespace {

struct Command {
    int messageId;
    int intervalUs;
    MAVLinkStreamConfig::ResultHandler onResult;
};

// Records the commands the configuration sends; the test plays the vehicle's command queue.
struct FakeVehicle {
    QList<Command> sent;
    MAVLinkStreamConfig::SetMessageIntervalCb callback()
    {
        return [this](int id, int interval, MAVLinkStreamConfig::ResultHandler onResult) {
            sent.append({id, interval, std::move(onResult)});
        };
    }
    QPair<int, int> last() const { return {sent.last().messageId, sent.last().intervalUs}; }
    // The command ended: acknowledged with any result, or given up without one.
    void finishLast() { sent.last().onResult(); }
};

} // namespace

class MAVLinkStreamConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void applyThenSwitchSets();
    void restoreWithNothingChanged();
    void requestWhileApplying();
    void lostAcknowledgementStillAdvances();
    void staleResultsChangeNothing();
    void resultAfterDestruction();
    void synchronousResult();
};

void MAVLinkStreamConfigTest::applyThenSwitchSets()
{
    FakeVehicle vehicle;
    MAVLinkStreamConfig config(vehicle.callback());

    config.setHighRateRateAndAttitude();
    QCOMPARE(vehicle.sent.size(), 1);
    QCOMPARE(vehicle.last(), qMakePair(83, 10000));
    vehicle.finishLast();
    QCOMPARE(vehicle.last(), qMakePair(31, 10000));
    vehicle.finishLast();
    QVERIFY(config.isIdle());
    QCOMPARE(config.changedIds(), (QList<int>{83, 31}));

    config.setHighRateVelAndPos();
    const QList<QPair<int, int>> expected = {{31, 0}, {83, 0}, {85, 10000}, {32, 10000}};
    for (const auto &command : expected) {
        QCOMPARE(vehicle.last(), command);
        vehicle.finishLast();
    }
    QCOMPARE(vehicle.sent.size(), 6);
    QVERIFY(config.isIdle());
    QCOMPARE(config.changedIds(), (QList<int>{85, 32}));
}

void MAVLinkStreamConfigTest::restoreWithNothingChanged()
{
    FakeVehicle vehicle;
    MAVLinkStreamConfig config(vehicle.callback());
    config.restoreAllDefaults();
    QVERIFY(config.isIdle());
    QVERIFY(vehicle.sent.isEmpty());
}

void MAVLinkStreamConfigTest::requestWhileApplying()
{
    FakeVehicle vehicle;
    MAVLinkStreamConfig config(vehicle.callback());
    config.setHighRateRateAndAttitude();
    QCOMPARE(vehicle.last(), qMakePair(83, 10000));

    config.setHighRateAltAirspeed();
    QCOMPARE(vehicle.sent.size(), 1);
    vehicle.finishLast();
    QCOMPARE(vehicle.last(), qMakePair(83, 0));
    vehicle.finishLast();
    QCOMPARE(vehicle.last(), qMakePair(74, 10000));
    vehicle.finishLast();
    QCOMPARE(vehicle.last(), qMakePair(62, 10000));
    vehicle.finishLast();
    QVERIFY(config.isIdle());
}

void MAVLinkStreamConfigTest::lostAcknowledgementStillAdvances()
{
    FakeVehicle vehicle;
    MAVLinkStreamConfig config(vehicle.callback());
    config.setHighRateRateAndAttitude();
    // The command queue gives up on (83, 10000) without an acknowledgement.
    vehicle.finishLast();
    QCOMPARE(vehicle.last(), qMakePair(31, 10000));
    vehicle.finishLast();
    QVERIFY(config.isIdle());

    // The unacknowledged message is still restored later.
    config.restoreAllDefaults();
    QCOMPARE(vehicle.last(), qMakePair(31, 0));
    vehicle.finishLast();
    QCOMPARE(vehicle.last(), qMakePair(83, 0));
    vehicle.finishLast();
    QVERIFY(config.isIdle());
    QVERIFY(config.changedIds().isEmpty());
}

void MAVLinkStreamConfigTest::staleResultsChangeNothing()
{
    FakeVehicle vehicle;
    MAVLinkStreamConfig config(vehicle.callback());
    config.setHighRateRateAndAttitude();
    vehicle.finishLast();
    QCOMPARE(vehicle.sent.size(), 2);

    // A repeated result of the first command must not skip the second.
    vehicle.sent[0].onResult();
    vehicle.sent[1].onResult();
    vehicle.sent[1].onResult();
    QCOMPARE(vehicle.sent.size(), 2);
    QVERIFY(config.isIdle());
    QCOMPARE(config.changedIds(), (QList<int>{83, 31}));
}

void MAVLinkStreamConfigTest::resultAfterDestruction()
{
    FakeVehicle vehicle;
    {
        MAVLinkStreamConfig config(vehicle.callback());
        config.setHighRateVelAndPos();
    }
    vehicle.finishLast();
    QCOMPARE(vehicle.sent.size(), 1);
}

void MAVLinkStreamConfigTest::synchronousResult()
{
    // A vehicle without a link ends each command at once.
    QList<QPair<int, int>> sent;
    MAVLinkStreamConfig config([&sent](int id, int interval, MAVLinkStreamConfig::ResultHandler onResult) {
        sent.append({id, interval});
        onResult();
    });
    config.setHighRateRateAndAttitude();
    config.setHighRateAltAirspeed();
    const QList<QPair<int, int>> expected = {{83, 10000}, {31, 10000}, {31, 0}, {83, 0}, {74, 10000}, {62, 10000}};
    QCOMPARE(sent, expected);
    QVERIFY(config.isIdle());
}

QTEST_GUILESS_MAIN(MAVLinkStreamConfigTest)
#include "MAVLinkStreamConfigTest.moc"
