#include "ZvrTestMain.h"

#include "../PlanEditing/PlanTestSupport.h"
#include "SurveyTestSupport.h"

#include "FlightPathSegment.h"
#include "StructureScanComplexItem.h"
#include "ZVRApplication.h"
#include "TestLanguage.h"
#include "ZVRCommandLineParser.h"

#include <QtCore/QStandardPaths>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;
using namespace SurveyTestSupport;

// The structure scan's flight path segments under the real application object, whose event
// loop coalesces the scan's rebuild signal.
class StructureScanAppTest : public QObject
{
    Q_OBJECT

public:
    explicit StructureScanAppTest(const QTemporaryDir &settingsDir)
        : _settingsDir(settingsDir)
    {
    }

private slots:
    void initTestCase();
    void oneRebuildPerBurst();

private:
    const QTemporaryDir &_settingsDir;
};

void StructureScanAppTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void StructureScanAppTest::oneRebuildPerBurst()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->missionController()->start(false);
    plan->missionController()->setHomePosition(QGeoCoordinate(47.0, 8.0, 0.0));
    StructureScanComplexItem scan(plan.get(), false, QString());
    scan.cameraCalc()->setCameraBrand(CameraCalc::xlatManualCameraName());
    scan.cameraCalc()->adjustedFootprintFrontal()->setRawValue(25.0);
    scan.cameraCalc()->distanceToSurface()->setRawValue(10.0);
    scan.structurePolygon()->setPath({geo(0, 0), geo(0, 50), geo(50, 50), geo(50, 0)});
    QTRY_COMPARE(scan.flightPathSegments()->count(), 11);

    // A drag of the outline and a run of altitude edits: one rebuild after them all.
    QSignalSpy resets(scan.flightPathSegments(), &QAbstractItemModel::modelReset);
    for (int step = 1; step <= 10; ++step) {
        scan.structurePolygon()->setPath({geo(step, 0), geo(step, 50), geo(50 + step, 50), geo(50 + step, 0)});
        scan.entranceAlt()->setRawValue(40.0 + step);
    }
    QTRY_COMPARE(resets.count(), 1);
    runQueued(); // whatever the rebuild queued in turn has run too
    QCOMPARE(resets.count(), 1);
    QCOMPARE(scan.flightPathSegments()->count(), 11);
    const auto *last = scan.flightPathSegments()->value<FlightPathSegment>(10);
    QCOMPARE(last->coord2AMSLAlt(), 50.0);
    QVERIFY(last->coordinate2().distanceTo(scan.coordinate()) < 1e-6);
}

ZVR_TEST_MAIN_FUNCTION(StructureScanAppTest)
{
    // The application writes its settings as it starts: into a folder of the test's own.
    QTemporaryDir settingsDir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    zvrUseEnglish(&app);
    int result = 0;
    {
        StructureScanAppTest test(settingsDir);
        result = QTest::qExec(&test, argc, argv);
    }
    app.shutdown();
    return result;
}

#include "StructureScanAppTest.moc"
