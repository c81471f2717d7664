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
    void unansweredHoldNoTurn();
    void turnsFollowTheLink_data();
    void turnsFollowTheLink();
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

// A vehicle that has answered nothing yet streams nothing: it goes ahead at once, holds no
// turn, and takes one when it answers, even beyond the number at once.
void ParameterDownloadTurnsTest::unansweredHoldNoTurn()
{
    ParameterDownloadTurns turns(1);
    QObject noise, real, later;
    int noiseGranted = 0;
    bool realGranted = false;
    turns.request(&noise, [&] { ++noiseGranted; }, false);
    turns.request(&real, [&] { realGranted = true; });
    QCOMPARE(noiseGranted, 1);
    QVERIFY(realGranted);
    QVERIFY(turns.holds(&noise));
    QCOMPARE(turns.running(), 1);

    turns.setAnswered(&noise);
    QCOMPARE(turns.running(), 2);
    turns.request(&later, [] {});
    QCOMPARE(turns.waiting(), 1);
    // Answering twice, or answering unknown, takes nothing more.
    turns.setAnswered(&noise);
    turns.setAnswered(&later);
    QCOMPARE(turns.running(), 2);
    turns.finish(&noise);
    QCOMPARE(turns.waiting(), 1);
    turns.finish(&real);
    QVERIFY(turns.holds(&later));
}

void ParameterDownloadTurnsTest::turnsFollowTheLink_data()
{
    QTest::addColumn<QString>("downloads"); // c: came whole, a: asked again
    QTest::addColumn<int>("concurrent");
    QTest::newRow("none yet") << QString() << 2;
    QTest::newRow("one clean") << QStringLiteral("c") << 3;
    QTest::newRow("clean ones, up to the most") << QStringLiteral("cccccccccc") << 8;
    QTest::newRow("a loss halves") << QStringLiteral("ccccca") << 3;
    QTest::newRow("never below the start") << QStringLiteral("aaa") << 2;
    QTest::newRow("back up after a loss") << QStringLiteral("cccccacc") << 5;
}

// Downloads that come whole let one more vehicle load at once; one that had to ask again
// halves that number. The waiting go ahead as soon as the number grows.
void ParameterDownloadTurnsTest::turnsFollowTheLink()
{
    QFETCH(QString, downloads);
    QFETCH(int, concurrent);
    ParameterDownloadTurns turns(2, 8);
    QList<QObject *> owners;
    for (const QChar outcome : downloads) {
        auto *owner = new QObject;
        owners.append(owner);
        turns.request(owner, [] {});
        QVERIFY(turns.holds(owner));
        turns.report(owner, outcome == QLatin1Char('a'));
        turns.finish(owner);
    }
    QCOMPARE(turns.concurrent(), concurrent);

    // As many as that start at once; the next waits.
    QList<QObject *> fleet;
    int granted = 0;
    for (int i = 0; i <= concurrent; ++i) {
        fleet.append(new QObject);
        turns.request(fleet.last(), [&] { ++granted; });
    }
    QCOMPARE(granted, concurrent);
    QCOMPARE(turns.waiting(), 1);
    turns.report(fleet.first(), false);
    QCOMPARE(granted, concurrent < 8 ? concurrent + 1 : concurrent);
    // A download that did not come (report never called) changes nothing; an unknown owner neither.
    QObject stranger;
    turns.report(&stranger, true);
    QCOMPARE(turns.concurrent(), qMin(8, concurrent + 1));
    qDeleteAll(owners);
    qDeleteAll(fleet);
}

QTEST_GUILESS_MAIN(ParameterDownloadTurnsTest)
#include "ParameterDownloadTurnsTest.moc"
