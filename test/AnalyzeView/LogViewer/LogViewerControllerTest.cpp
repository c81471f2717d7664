#include "LogViewerController.h"

#include <QtCore/QVariantMap>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

QVariantMap groupRow(const QString &group)
{
    return {{"rowType", "group"}, {"group", group}};
}

QVariantMap fieldRow(const QString &group, const QString &shortName, const QString &fullName)
{
    return {{"rowType", "field"}, {"group", group}, {"shortName", shortName}, {"fullName", fullName}};
}

} // namespace

class LogViewerControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void groupsAndRows();
    void expandedGroupsOutliveNewFields();
    void selectionSignals();
    void openAndClear();
    void colours_data();
    void colours();
};

void LogViewerControllerTest::groupsAndRows()
{
    LogViewerController controller;
    QSignalSpy rowsChanged(&controller, &LogViewerController::fieldRowsChanged);
    controller.setPlottableFields({"GPS.Lat", "ATT.Roll", "GPS.Alt", "att.x", "Speed", ".lead",
                                   "sensor_gps[0].latitude_deg", "sensor_gps[0].a.b"});
    QCOMPARE(rowsChanged.count(), 1);
    // Code-unit order: upper case before lower case, "Other" among the rest.
    QCOMPARE(controller.fieldRows(), QVariantList({groupRow("ATT"), groupRow("GPS"), groupRow("Other"), groupRow("att"),
                                                   groupRow("sensor_gps[0]")}));

    controller.toggleGroupExpanded("GPS");
    controller.toggleGroupExpanded("Other");
    controller.toggleGroupExpanded("sensor_gps[0]");
    QCOMPARE(rowsChanged.count(), 4);
    QVERIFY(controller.isGroupExpanded("GPS"));
    QCOMPARE(controller.fieldRows(),
             QVariantList({groupRow("ATT"), groupRow("GPS"), fieldRow("GPS", "Alt", "GPS.Alt"), fieldRow("GPS", "Lat", "GPS.Lat"),
                           groupRow("Other"), fieldRow("Other", ".lead", ".lead"), fieldRow("Other", "Speed", "Speed"),
                           groupRow("att"), groupRow("sensor_gps[0]"), fieldRow("sensor_gps[0]", "a.b", "sensor_gps[0].a.b"),
                           fieldRow("sensor_gps[0]", "latitude_deg", "sensor_gps[0].latitude_deg")}));

    controller.toggleGroupExpanded("GPS");
    QVERIFY(!controller.isGroupExpanded("GPS"));
    QCOMPARE(controller.fieldRows().at(1), QVariant(groupRow("GPS")));
    QCOMPARE(controller.fieldRows().at(2), QVariant(groupRow("Other")));
}

void LogViewerControllerTest::expandedGroupsOutliveNewFields()
{
    LogViewerController controller;
    controller.setPlottableFields({"GPS.Lat"});
    controller.toggleGroupExpanded("GPS");
    controller.setFieldSelected("GPS.Lat", true);

    QSignalSpy selectionChanged(&controller, &LogViewerController::selectedFieldsChanged);
    controller.setPlottableFields({"GPS.Lng", "BARO.Alt"});
    QCOMPARE(selectionChanged.count(), 1);
    QVERIFY(controller.selectedFields().isEmpty());
    QCOMPARE(controller.fieldRows(),
             QVariantList({groupRow("BARO"), groupRow("GPS"), fieldRow("GPS", "Lng", "GPS.Lng")}));
}

void LogViewerControllerTest::selectionSignals()
{
    LogViewerController controller;
    QSignalSpy selectionChanged(&controller, &LogViewerController::selectedFieldsChanged);

    controller.clearSelection();
    controller.setFieldSelected("ATT.Roll", false);
    QCOMPARE(selectionChanged.count(), 0);

    controller.setFieldSelected("ATT.Roll", true);
    controller.setFieldSelected("ATT.Roll", true);
    controller.setFieldSelected("ATT.Pitch", true);
    controller.setFieldSelected("NOT.Plottable", true);
    QCOMPARE(selectionChanged.count(), 3);
    QCOMPARE(controller.selectedFields(), QStringList({"ATT.Roll", "ATT.Pitch", "NOT.Plottable"}));
    QVERIFY(controller.isFieldSelected("ATT.Pitch"));
    QVERIFY(!controller.isFieldSelected("att.pitch"));

    controller.setFieldSelected("ATT.Roll", false);
    QCOMPARE(controller.selectedFields(), QStringList({"ATT.Pitch", "NOT.Plottable"}));
    controller.clearSelection();
    QCOMPARE(selectionChanged.count(), 5);
    QVERIFY(controller.selectedFields().isEmpty());
}

void LogViewerControllerTest::openAndClear()
{
    LogViewerController controller;
    QSignalSpy typeChanged(&controller, &LogViewerController::sourceTypeChanged);
    QSignalSpy pathChanged(&controller, &LogViewerController::currentLogPathChanged);
    QSignalSpy rowsChanged(&controller, &LogViewerController::fieldRowsChanged);
    QSignalSpy selectionChanged(&controller, &LogViewerController::selectedFieldsChanged);

    controller.openBinLog("/logs/a.bin");
    QCOMPARE(controller.sourceType(), LogViewerController::Bin);
    QVERIFY(controller.hasLoadedLog());
    controller.openULogFile("/logs/a.bin"); // same path: only the type changes
    QCOMPARE(controller.sourceType(), LogViewerController::ULog);
    QCOMPARE(typeChanged.count(), 2);
    QCOMPARE(pathChanged.count(), 1);
    controller.openTLog(QString());
    QCOMPARE(controller.sourceType(), LogViewerController::TLog);
    QVERIFY(!controller.hasLoadedLog());

    controller.openTLog("/logs/b.tlog");
    controller.setPlottableFields({"GPS.Lat"});
    controller.toggleGroupExpanded("GPS");
    rowsChanged.clear();
    selectionChanged.clear();
    controller.clear();
    QCOMPARE(rowsChanged.count(), 1);
    QCOMPARE(selectionChanged.count(), 1);
    QCOMPARE(controller.sourceType(), LogViewerController::None);
    QVERIFY(controller.currentLogPath().isEmpty());
    QVERIFY(controller.fieldRows().isEmpty());
    QVERIFY(!controller.isGroupExpanded("GPS"));

    // An empty controller still announces both lists.
    controller.clear();
    QCOMPARE(rowsChanged.count(), 2);
    QCOMPARE(selectionChanged.count(), 2);
}

void LogViewerControllerTest::colours_data()
{
    QTest::addColumn<bool>("event");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("colour");

    QTest::newRow("empty field") << false << "" << "#3776D6";
    QTest::newRow("one letter") << false << "a" << "#D96A2D";
    // Long enough to wrap the 32-bit hash.
    QTest::newRow("long name") << false << "vehicle_global_position.latitude_deg" << "#D64E8B";
    QTest::newRow("mode") << true << "mode" << "#4A6CD4";
    QTest::newRow("error") << true << "error" << "#D64E8B";
    QTest::newRow("event") << true << "event" << "#2FA9A2";
    QTest::newRow("warning") << true << "warning" << "#D96A2D";
    QTest::newRow("Warning is other") << true << "Warning" << "#D96A2D";
    QTest::newRow("unknown is other") << true << "crash" << "#D96A2D";
}

void LogViewerControllerTest::colours()
{
    QFETCH(bool, event);
    QFETCH(QString, key);
    QFETCH(QString, colour);

    LogViewerController controller;
    QCOMPARE(event ? controller.eventColor(key) : controller.fieldColor(key), colour);
    controller.clear();
    QCOMPARE(event ? controller.eventColor(key) : controller.fieldColor(key), colour);
}

QTEST_GUILESS_MAIN(LogViewerControllerTest)
#include "LogViewerControllerTest.moc"
