#include <QtCore/QObject>
#include <QtTest/QTest>

#include "ParameterDownloadTurns.h"

// Vehicles taking turns at their parameter download: how many at once, in which order, and
// what gives a turn back.
class ParameterDownloadTurnsTest : public QObject
{
    Q_OBJECT

private slots:
    void turnsInOrder();
    void askingAgain();
    void leavingTheQueue();
};

void ParameterDownloadTurnsTest::turnsInOrder()
{
    ParameterDownloadTurns turns(2);
    QObject a, b, c, d;
    QStringList granted;
    turns.request(&a, [&] { granted << QStringLiteral("a"); });
    turns.request(&b, [&] { granted << QStringLiteral("b"); });
    turns.request(&c, [&] { granted << QStringLiteral("c"); });
    turns.request(&d, [&] { granted << QStringLiteral("d"); });
    QCOMPARE(granted, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(turns.running(), 2);
    QCOMPARE(turns.waiting(), 2);

    // The freed turn goes to the first waiting, not the last.
    turns.finish(&b);
    QCOMPARE(granted.last(), QStringLiteral("c"));
    QVERIFY(turns.holds(&c) && !turns.holds(&b) && !turns.holds(&d));
    turns.finish(&a);
    turns.finish(&c);
    turns.finish(&d);
    QCOMPARE(granted, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    QCOMPARE(turns.running(), 0);
    QCOMPARE(turns.waiting(), 0);
}

void ParameterDownloadTurnsTest::askingAgain()
{
    ParameterDownloadTurns turns(1);
    QObject a, b;
    int firstCalls = 0;
    int againCalls = 0;
    turns.request(&a, [] {});
    turns.request(&b, [&] { ++firstCalls; });
    // A retry while waiting keeps the place in the queue and is the one called.
    turns.request(&b, [&] { ++againCalls; });
    QCOMPARE(turns.waiting(), 1);
    turns.finish(&a);
    QCOMPARE(firstCalls, 0);
    QCOMPARE(againCalls, 1);
    // A retry while holding the turn goes ahead at once without taking a second one.
    turns.request(&b, [&] { ++againCalls; });
    QCOMPARE(againCalls, 2);
    QCOMPARE(turns.running(), 1);
}

void ParameterDownloadTurnsTest::leavingTheQueue()
{
    ParameterDownloadTurns turns(1);
    QObject a, b, c, stranger;
    bool bGranted = false;
    bool cGranted = false;
    turns.request(&a, [] {});
    turns.request(&b, [&] { bGranted = true; });
    turns.request(&c, [&] { cGranted = true; });

    // A vehicle removed while waiting leaves the queue without taking a turn.
    turns.finish(&b);
    turns.finish(&stranger);
    QCOMPARE(turns.running(), 1);
    QCOMPARE(turns.waiting(), 1);
    turns.finish(&a);
    QVERIFY(!bGranted);
    QVERIFY(cGranted);
    // Finishing twice frees nothing more.
    turns.finish(&a);
    QVERIFY(turns.holds(&c));
}

QTEST_GUILESS_MAIN(ParameterDownloadTurnsTest)
#include "ParameterDownloadTurnsTest.moc"
