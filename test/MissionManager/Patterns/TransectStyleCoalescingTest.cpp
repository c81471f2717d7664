#include "../PlanEditing/PlanTestSupport.h"
#include "TransectStyleTestItem.h"

#include "FlightPathSegment.h"
#include "TerrainPathQuery.h"
#include "ZVRApplication.h"
#include "TestLanguage.h"
#include "ZVRCommandLineParser.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

// Under the real application object a burst of edits rebuilds the flight path segments,
// and so asks their terrain, once.
class TransectStyleCoalescingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void burstOfEditsRebuildsSegmentsOnce();

private:
    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
    QList<QPointer<TerrainPathQuery>> _segmentQueries;
};

void TransectStyleCoalescingTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    _plan->setTerrainPathRequester(
        [this](TerrainPathQuery *query, const QGeoCoordinate &, const QGeoCoordinate &) { _segmentQueries.append(query); });
}

void TransectStyleCoalescingTest::cleanupTestCase()
{
    _plan->setTerrainPathRequester({});
    for (const QPointer<TerrainPathQuery> &query : std::as_const(_segmentQueries)) {
        delete query.data();
    }
    _plan.reset();
}

void TransectStyleCoalescingTest::burstOfEditsRebuildsSegmentsOnce()
{
    TransectStyleTestItem item(_plan.get());
    item.setScript(TransectStyleTestItem::twoTransects(QGeoCoordinate(47.25, 8.45)));
    QTRY_COMPARE(item.flightPathSegments()->count(), 7);
    PlanTestSupport::runQueued();

    QSignalSpy resetSpy(item.flightPathSegments(), &QAbstractItemModel::modelReset);
    const qsizetype queriesBefore = _segmentQueries.count();
    for (int i = 0; i < 10; ++i) {
        item.cameraCalc()->distanceToSurface()->setRawValue(40.0 + i);
    }
    QCOMPARE(resetSpy.count(), 0);
    QTRY_COMPARE(resetSpy.count(), 1);
    PlanTestSupport::runQueued(); // whatever the rebuild queued in turn has run too
    QCOMPARE(resetSpy.count(), 1);
    QCOMPARE(_segmentQueries.count() - queriesBefore, 7);
    QCOMPARE(item.flightPathSegments()->value<FlightPathSegment>(0)->coord1AMSLAlt(), item.amslEntryAlt());
}

ZVR_TEST_MAIN_FUNCTION(TransectStyleCoalescingTest)
{
    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    zvrUseEnglish(&app);
    int result = 0;
    {
        TransectStyleCoalescingTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    app.shutdown();
    return result;
}

#include "TransectStyleCoalescingTest.moc"
