#include "NTRIPConnectionStats.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Counting what the caster sends, on a clock the test moves.
class NTRIPConnectionStatsTest : public QObject
{
    Q_OBJECT

private slots:
    void rateWindow();
    void staleAndAge();
    void countsById();
    void stopClearsRateOnly();
};

void NTRIPConnectionStatsTest::rateWindow()
{
    ZVRManualClock clock(0);
    NTRIPConnectionStats stats;
    stats.setClock(clock.clock());
    stats.reset();
    QSignalSpy rate(&stats, &NTRIPConnectionStats::dataRateChanged);
    QSignalSpy bytes(&stats, &NTRIPConnectionStats::bytesReceivedChanged);

    stats.recordMessage(0, 1005);
    QCOMPARE(stats.messagesReceived(), 0u);
    QVERIFY(stats.messageCountsById().isEmpty());

    stats.recordMessage(500, 1005);
    clock.setMs(400);
    stats.recordMessage(500, 1005);
    QCOMPARE(stats.bytesReceived(), 1000u);
    QCOMPARE(stats.dataRateBytesPerSec(), 0.0);
    QCOMPARE(rate.count(), 0);
    clock.setMs(1100);
    stats.recordMessage(500, 1005);
    QCOMPARE(stats.dataRateBytesPerSec(), 1500.0 / 1100.0 * 1000.0);
    QCOMPARE(rate.count(), 1);
    QCOMPARE(bytes.count(), 1);
}

void NTRIPConnectionStatsTest::staleAndAge()
{
    ZVRManualClock clock(0);
    NTRIPConnectionStats stats;
    stats.setClock(clock.clock());
    QSignalSpy stale(&stats, &NTRIPConnectionStats::dataStaleChanged);
    QCOMPARE(stats.correctionAgeSec(), -1.0);
    clock.setMs(60000);
    stats.tick();
    QVERIFY(!stats.dataStale());

    stats.recordMessage(100, 1077);
    clock.advanceMs(4999);
    stats.tick();
    QVERIFY(!stats.dataStale());
    QCOMPARE(stats.correctionAgeSec(), 4.999);
    clock.advanceMs(1);
    stats.tick();
    QVERIFY(stats.dataStale());
    QCOMPARE(stale.count(), 1);
    stats.recordMessage(100, 1077);
    QVERIFY(!stats.dataStale());
    QCOMPARE(stale.count(), 2);
}

void NTRIPConnectionStatsTest::countsById()
{
    NTRIPConnectionStats stats;
    QSignalSpy counts(&stats, &NTRIPConnectionStats::messageCountsByIdChanged);
    QSignalSpy messages(&stats, &NTRIPConnectionStats::messagesReceivedChanged);
    stats.recordMessage(10, 1077);
    stats.recordMessage(10, 1005);
    stats.recordMessage(10, 1077);
    QCOMPARE(counts.count(), 0);
    stats.tick();
    QCOMPARE(counts.count(), 1);
    QCOMPARE(messages.count(), 1);
    const QVariantList expected{QVariant(QVariantList{1005, 1u}), QVariant(QVariantList{1077, 2u})};
    QCOMPARE(stats.messageCountsById(), expected);
    QCOMPARE(stats.messagesReceived(), 3u);
}

void NTRIPConnectionStatsTest::stopClearsRateOnly()
{
    ZVRManualClock clock(0);
    NTRIPConnectionStats stats;
    stats.setClock(clock.clock());
    clock.setMs(2000);
    stats.recordMessage(1000, 1005);
    QVERIFY(stats.dataRateBytesPerSec() > 0.0);
    stats.start();
    stats.stop();
    QCOMPARE(stats.dataRateBytesPerSec(), 0.0);
    QCOMPARE(stats.bytesReceived(), 0u);
    QCOMPARE(stats.messagesReceived(), 1u);
    QCOMPARE(stats.messageCountsById().size(), 1);
}

QTEST_GUILESS_MAIN(NTRIPConnectionStatsTest)
#include "NTRIPConnectionStatsTest.moc"
