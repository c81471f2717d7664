#include "PlanTestSupport.h"

#include "Fact.h"
#include "RallyPoint.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// One rally point: its three Facts, its change signals and its dirty rule.
class RallyPointTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void factsAndDefaults();
    void setCoordinateSignals();
    void fieldEditMovesButKeepsPointClean();

private:
    QTemporaryDir _settingsDir;
};

void RallyPointTest::initTestCase()
{
    QVERIFY(PlanTestSupport::initEnvironment(_settingsDir));
}

void RallyPointTest::factsAndDefaults()
{
    QCOMPARE(RallyPoint::getDefaultFactAltitude(), 0.0);

    const QGeoCoordinate where(47.25, 8.5, 30.0);
    RallyPoint point(where);
    QVERIFY(point.dirty());
    QCOMPARE(point.coordinate(), where);

    // Latitude first, although the Facts are kept longitude first.
    const QVariantList facts = point.textFieldFacts();
    QCOMPARE(facts.count(), 3);
    QStringList names;
    QStringList labels;
    for (const QVariant &value : facts) {
        auto *fact = value.value<Fact *>();
        QVERIFY(fact);
        names.append(fact->name());
        labels.append(fact->shortDescription());
    }
    QCOMPARE(names, (QStringList{"Latitude", "Longitude", "RelativeAltitude"}));
    QCOMPARE(labels, (QStringList{"Latitude", "Longitude", "Altitude (rel)"}));
    QCOMPARE(facts.at(0).value<Fact *>()->rawValue().toDouble(), 47.25);
    QCOMPARE(facts.at(2).value<Fact *>()->decimalPlaces(), 2);

    // Only the origin matches the Facts' starting values, so only it starts clean.
    RallyPoint origin(QGeoCoordinate(0, 0, 0));
    QVERIFY(!origin.dirty());

    RallyPoint copy(point);
    QVERIFY(!copy.dirty());
    QCOMPARE(copy.coordinate(), where);
}

void RallyPointTest::setCoordinateSignals()
{
    RallyPoint point(QGeoCoordinate(10.0, 20.0, 5.0));
    point.setDirty(false);
    QSignalSpy moved(&point, &RallyPoint::coordinateChanged);
    QSignalSpy dirty(&point, &RallyPoint::dirtyChanged);

    point.setCoordinate(QGeoCoordinate(10.0, 20.0, 5.0));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(dirty.count(), 0);

    // Once through the altitude Fact, once from setCoordinate itself.
    point.setCoordinate(QGeoCoordinate(10.0, 20.0, 7.5));
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.last().first().value<QGeoCoordinate>(), QGeoCoordinate(10.0, 20.0, 7.5));
    QCOMPARE(dirty.count(), 1);
    QCOMPARE(dirty.first().first().toBool(), true);

    // All three change: one per Fact, then the call's own; dirty is not announced twice.
    moved.clear();
    point.setCoordinate(QGeoCoordinate(11.0, 21.0, 8.0));
    QCOMPARE(moved.count(), 4);
    QCOMPARE(moved.at(0).first().value<QGeoCoordinate>(), QGeoCoordinate(10.0, 21.0, 7.5));
    QCOMPARE(dirty.count(), 1);
}

void RallyPointTest::fieldEditMovesButKeepsPointClean()
{
    RallyPoint point(QGeoCoordinate(10.0, 20.0, 5.0));
    point.setDirty(false);
    QSignalSpy moved(&point, &RallyPoint::coordinateChanged);
    point.textFieldFacts().at(2).value<Fact *>()->setRawValue(42.0);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(point.coordinate().altitude(), 42.0);
    QVERIFY(!point.dirty());
}

QTEST_GUILESS_MAIN(RallyPointTest)
#include "RallyPointTest.moc"
