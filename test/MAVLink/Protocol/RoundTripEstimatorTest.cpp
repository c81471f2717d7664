#include <QtTest/QTest>

#include "RoundTripEstimator.h"
#include "TestWait.h"

using namespace std::chrono_literals;

class RoundTripEstimatorTest : public QObject
{
    Q_OBJECT

private slots:
    void timeout_data();
    void timeout();
    void repeatIsNotTimed();
};

void RoundTripEstimatorTest::timeout_data()
{
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("expectedMs");

    // Floor 20 ms, ceiling 250 ms, 1500 ms until something was measured.
    QTest::newRow("nothing measured") << QList<double>{} << 3 << 1500;
    QTest::newRow("loopback keeps the floor") << QList<double>{0.2, 0.3, 0.2} << 0 << 20;
    QTest::newRow("steady 40 ms") << QList<double>(16, 40.0) << 0 << 50;
    QTest::newRow("one sample counts half of it as variation") << QList<double>{30} << 0 << 90;
    QTest::newRow("repeats double") << QList<double>{0.2} << 2 << 80;
    QTest::newRow("never above the ceiling") << QList<double>{0.2} << 6 << 250;
    QTest::newRow("slow radio at the ceiling") << QList<double>{400, 420, 380} << 0 << 250;
}

void RoundTripEstimatorTest::timeout()
{
    QFETCH(QList<double>, samples);
    QFETCH(int, repeats);
    QFETCH(int, expectedMs);

    RoundTripEstimator estimator;
    for (const double sample : samples) {
        estimator.addSample(sample);
    }
    QCOMPARE(estimator.timeout(1500ms, 20ms, 250ms, repeats).count(), expectedMs);
}

void RoundTripEstimatorTest::repeatIsNotTimed()
{
    RoundTripEstimator estimator;
    estimator.requestSent(7, true);
    QVERIFY(!estimator.answerReceived(8));
    // The answer after a repeat cannot tell which send it answers.
    estimator.requestSent(7, false);
    QVERIFY(!estimator.answerReceived(7));
    QVERIFY(!estimator.measured());
    // The repeats the request needed wait for an answer to a first send.
    estimator.holdRepeats(3);
    estimator.holdRepeats(1);
    QCOMPARE(estimator.heldRepeats(), 3);
    estimator.requestSent(9, true);
    QVERIFY(estimator.answerReceived(9));
    QVERIFY(estimator.measured());
    QCOMPARE(estimator.heldRepeats(), 0);
    QVERIFY(!estimator.answerReceived(9));
}

QTEST_GUILESS_MAIN(RoundTripEstimatorTest)
#include "RoundTripEstimatorTest.moc"
