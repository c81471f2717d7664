#include "PIDTuningSampler.h"

#include <QtCharts/QLineSeries>
#include <QtTest/QTest>

#include <limits>

// The tuning chart's sampling on a clock the test moves.
class PIDTuningSamplerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void verticalAxisWidensToTicks();
    void notANumberAddsNothing();
    void keepsThreeMinutes();
    void clearAndRestart();

private:
    void _tick(const QVariantList &values, qint64 advanceMsecs = 10)
    {
        _clock.advanceMs(advanceMsecs);
        _sampler->sample(values);
    }

    std::unique_ptr<PIDTuningSampler> _sampler;
    std::unique_ptr<QLineSeries> _first;
    std::unique_ptr<QLineSeries> _second;
    ZVRManualClock _clock{1000};
};

void PIDTuningSamplerTest::init()
{
    _clock.setMs(1000);
    _sampler = std::make_unique<PIDTuningSampler>();
    _sampler->setClock(_clock.clock());
    _first = std::make_unique<QLineSeries>();
    _second = std::make_unique<QLineSeries>();
    _sampler->setSeries({QVariant::fromValue<QObject *>(_first.get()), QVariant::fromValue<QObject *>(_second.get())});
    // The plot runs from the start: a first tick before any value is a number.
    _sampler->sample({});
}

void PIDTuningSamplerTest::verticalAxisWidensToTicks()
{
    _tick({12});
    QCOMPARE(_sampler->yMin(), 12.0);
    QCOMPARE(_sampler->yMax(), 12.0);
    _tick({13});
    QCOMPARE(_sampler->yMin(), 5.0);
    QCOMPARE(_sampler->yMax(), 15.0);
    // Inside the range nothing moves; a multiple of five is kept as it is.
    _tick({10, 14});
    QCOMPARE(_sampler->yMin(), 5.0);
    QCOMPARE(_sampler->yMax(), 15.0);
    _tick({-3, 20});
    QCOMPARE(_sampler->yMin(), -10.0);
    QCOMPARE(_sampler->yMax(), 20.0);
    QCOMPARE(_first->count(), 4);
    QCOMPARE(_second->count(), 2);
    QCOMPARE(_first->at(1).x(), 0.01);
    // The window shows the last chartDisplaySec seconds.
    QCOMPARE(_sampler->xMax(), 0.03);
    QCOMPARE(_sampler->xMin(), 0.03 - 8.0);
}

void PIDTuningSamplerTest::notANumberAddsNothing()
{
    _tick({12});
    _tick({std::numeric_limits<double>::quiet_NaN(), QString()});
    _tick({QVariant(), std::numeric_limits<double>::infinity()});
    QCOMPARE(_first->count(), 1);
    QCOMPARE(_second->count(), 0);
    QCOMPARE(_sampler->yMin(), 12.0);
    QCOMPARE(_sampler->yMax(), 12.0);
}

void PIDTuningSamplerTest::keepsThreeMinutes()
{
    for (int i = 0; i < 200; ++i) {
        _tick({i, 1}, 1000);
    }
    const double now = _sampler->xMax();
    QCOMPARE(now, 199.0);
    QVERIFY(_first->at(0).x() >= now - 180.0);
    QCOMPARE(_first->at(0).x(), 19.0);
    QCOMPARE(_first->count(), 181);
    QCOMPARE(_second->count(), 181);
}

void PIDTuningSamplerTest::clearAndRestart()
{
    _tick({12}, 500);
    _tick({13}, 500);
    _sampler->clear();
    QCOMPARE(_first->count(), 0);
    QCOMPARE(_sampler->yMax(), 0.0);
    QCOMPARE(_sampler->elapsedMsecs(), 0);
    // A stop: the time until the next start is not plot time.
    _sampler->forgetPreviousTick();
    _tick({7}, 60000);
    _tick({8});
    _tick({9});
    QCOMPARE(_first->count(), 3);
    QCOMPARE(_first->at(2).x(), 0.01);
    QCOMPARE(_sampler->elapsedMsecs(), 20);
}

QTEST_MAIN(PIDTuningSamplerTest)
#include "PIDTuningSamplerTest.moc"
