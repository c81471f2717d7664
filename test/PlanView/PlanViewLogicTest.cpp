#include <QtCore/QUrl>
#include "TestSourceTree.h"
#include <QtCore/QFile>
#include <QtQml/QJSEngine>
#include <QtTest/QTest>

#include <memory>

// The plan page's decisions: which buttons are enabled, what a click does, what the
// questions and messages say.
class PlanViewLogicTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void landLabel_data();
    void landLabel();
    void mapClick_data();
    void mapClick();
    void toolbar_data();
    void toolbar();
    void saveFlow_data();
    void saveFlow();
    void readiness_data();
    void readiness();
    void uploadAndClear();
    void vehicleChangePrompt_data();
    void vehicleChangePrompt();
    void coordinatesAndLayers();
    void loiterRadius_data();
    void loiterRadius();
    void selectedWaypoint_data();
    void selectedWaypoint();
    void profilePosition();

private:
    QVariant call(const QString &expression);

    QJSEngine _engine;
};

void PlanViewLogicTest::initTestCase()
{
    // The library's functions in a plain engine under the name the page imports it by.
    QFile file(zvrSourcePath(QStringLiteral(ZVR_PLANVIEW_QML_DIR "/PlanViewLogic.js")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString source = QString::fromUtf8(file.readAll());
    source.replace(QStringLiteral(".pragma library"), QString());
    _engine.installExtensions(QJSEngine::TranslationExtension);
    const QJSValue logic = _engine.evaluate(
        QStringLiteral("(function() { %1\n return { landLabel, mapClickAction, toolbarState, saveAction, "
                       "saveQuestion, readinessMessage, mismatchText, uploadAction, clearQuestion, "
                       "vehicleChangePrompt, otherLayers, layerForGroupNodeType, roundCoordinate, "
                       "insertIndexAfterCurrent, loiterRadiusForDrag, reversedLoiterRadius, selectedWaypointFigures, "
                       "figureText, profilePosition } })()")
            .arg(source));
    QVERIFY2(!logic.isError(), qPrintable(logic.toString()));
    _engine.globalObject().setProperty(QStringLiteral("Logic"), logic);
}

QVariant PlanViewLogicTest::call(const QString &expression)
{
    const QJSValue result = _engine.evaluate(expression);
    if (result.isError()) {
        qWarning() << result.toString();
    }
    return result.toVariant();
}

void PlanViewLogicTest::landLabel_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("label");
    QTest::newRow("multirotor returns") << "true, true, true" << "Return";
    QTest::newRow("fixed wing, landing planned") << "false, true, true" << "Alt Land";
    QTest::newRow("fixed wing, landing not insertable") << "false, false, true" << "Land";
    QTest::newRow("fixed wing, no landing yet") << "false, true, false" << "Land";
}

void PlanViewLogicTest::landLabel()
{
    QFETCH(QString, args);
    QFETCH(QString, label);
    QCOMPARE(call(QStringLiteral("Logic.landLabel(%1)").arg(args)).toString(), label);
}

void PlanViewLogicTest::mapClick_data()
{
    // layer, template mode, add ROI, add waypoint, ROI active, rally supported, home fixed,
    // launch wanted
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("action");
    QTest::newRow("template mode moves home") << "1, true, false, true, false, true" << "home";
    QTest::newRow("template, vehicle's home kept") << "1, true, false, false, false, true, true" << "";
    QTest::newRow("template, vehicle without home") << "1, true, false, false, false, true, false" << "home";
    QTest::newRow("armed waypoint") << "1, false, false, true, false, false" << "waypoint";
    QTest::newRow("ROI over waypoint") << "1, false, true, true, false, false" << "roi";
    QTest::newRow("ROI while ROI active asks") << "1, false, true, false, true, false" << "roiPanel";
    QTest::newRow("nothing armed") << "1, false, false, false, false, true" << "";
    QTest::newRow("fence layer ignores") << "2, false, false, true, false, true" << "";
    QTest::newRow("rally supported") << "3, false, false, true, false, true" << "rally";
    QTest::newRow("rally unsupported") << "3, false, false, false, false, false" << "";
    QTest::newRow("takeoff wizard takes its launch") << "1, false, false, true, false, true, false, true" << "launch";
    QTest::newRow("takeoff wizard, rally layer") << "3, false, false, false, false, true, false, true" << "rally";
}

void PlanViewLogicTest::mapClick()
{
    QFETCH(QString, args);
    QFETCH(QString, action);
    QCOMPARE(call(QStringLiteral("Logic.mapClickAction(%1)").arg(args)).toString(), action);
}

void PlanViewLogicTest::toolbar_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("expected");
    // expected: open save saveHi uploadVis upload uploadHi clear kml downloadVis download
    QTest::newRow("offline empty") << "{offline:true}" << "1001001010";
    QTest::newRow("offline with items, dirty") << "{offline:true, containsItems:true, dirtyForSave:true, dirtyForUpload:true}"
                                               << "1111001110";
    QTest::newRow("vehicle, dirty for upload") << "{containsItems:true, dirtyForUpload:true}" << "1101111111";
    QTest::newRow("sync running") << "{containsItems:true, syncInProgress:true}" << "0000100001";
}

void PlanViewLogicTest::toolbar()
{
    QFETCH(QString, flags);
    QFETCH(QString, expected);
    const QVariantMap state = call(QStringLiteral("Logic.toolbarState(%1)").arg(flags)).toMap();
    const QStringList keys = {"openEnabled", "saveEnabled", "saveHighlighted", "uploadVisible", "uploadEnabled",
                              "uploadHighlighted", "clearEnabled", "kmlEnabled", "downloadVisible", "downloadEnabled"};
    QString actual;
    for (const QString &key : keys) {
        actual += state.value(key).toBool() ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(actual, expected);
}

void PlanViewLogicTest::saveFlow_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("action");
    QTest::newRow("never named, never saved") << "'', '', false" << "dialog";
    QTest::newRow("saved, no name") << "'', '/p/a.plan', false" << "current";
    QTest::newRow("named, never saved") << "'A', '', false" << "ask";
    QTest::newRow("renamed") << "'B', '/p/A.plan', true" << "ask";
    QTest::newRow("saved under its name") << "'A', '/p/A.plan', false" << "current";
}

void PlanViewLogicTest::saveFlow()
{
    QFETCH(QString, args);
    QFETCH(QString, action);
    QCOMPARE(call(QStringLiteral("Logic.saveAction(%1)").arg(args)).toString(), action);
    QCOMPARE(call(QStringLiteral("Logic.saveQuestion('A', 'plan', false)")).toString(), QStringLiteral("Save as 'A.plan'?"));
    QCOMPARE(call(QStringLiteral("Logic.saveQuestion('A', 'plan', true)")).toString(),
             QStringLiteral("'A.plan' already exists. Overwrite?"));
}

void PlanViewLogicTest::readiness_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("ready") << 0 << "Save" << QString() << QString();
    QTest::newRow("incomplete, upload") << 2 << "Upload" << "Unable to Upload"
                                        << "Plan has incomplete items. Complete all items and Upload again.";
    QTest::newRow("incomplete, save") << 2 << "Save" << "Unable to Save"
                                      << "Plan has incomplete items. Complete all items and Save again.";
    QTest::newRow("terrain") << 1 << "Save" << "Unable to Save"
                             << "Plan is waiting on terrain data from server for correct altitude values.";
}

void PlanViewLogicTest::readiness()
{
    QFETCH(int, state);
    QFETCH(QString, word);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const QVariant message = call(QStringLiteral("Logic.readinessMessage(%1, '%2')").arg(state).arg(word));
    if (title.isEmpty()) {
        QVERIFY(message.isNull() || !message.isValid());
        return;
    }
    QCOMPARE(message.toMap().value("title").toString(), title);
    QCOMPARE(message.toMap().value("text").toString(), text);
}

void PlanViewLogicTest::uploadAndClear()
{
    QCOMPARE(call("Logic.uploadAction(0)").toString(), QStringLiteral("send"));
    QCOMPARE(call("Logic.uploadAction(1)").toString(), QString());
    QCOMPARE(call("Logic.uploadAction(2)").toString(), QStringLiteral("mismatch"));
    QCOMPARE(call("Logic.uploadAction(3)").toString(), QStringLiteral("activeMission"));
    QCOMPARE(call("Logic.mismatchText()").toString(),
             QStringLiteral("This Plan was created for a different firmware or vehicle type than the firmware/vehicle type "
                            "of vehicle you are uploading to. This can lead to errors or incorrect behavior. It is "
                            "recommended to recreate the Plan for the correct firmware/vehicle type.\n\nClick 'Ok' to "
                            "upload the Plan anyway."));
    QCOMPARE(call("Logic.clearQuestion(true)").toString(),
             QStringLiteral("Are you sure you want to remove all the items from the plan editor?"));
    QCOMPARE(call("Logic.clearQuestion(false)").toString(),
             QStringLiteral("Are you sure you want to remove the plan from the vehicle and the plan editor?"));
}

void PlanViewLogicTest::vehicleChangePrompt_data()
{
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("loadButton");
    QTest::addColumn<QString>("keepButton");
    QTest::newRow("disconnected, dirty") << true << true << "Plan View - Vehicle Disconnected"
                                         << "Discard Unsaved Changes" << "Keep Current Plan";
    QTest::newRow("disconnected, clean") << true << false << "Plan View - Vehicle Disconnected"
                                         << "Load New Plan From Vehicle" << "Keep Current Plan";
    QTest::newRow("changed, dirty") << false << true << "Plan View - Vehicle Changed"
                                    << "Discard Unsaved Changes, Load New Plan From Vehicle"
                                    << "Keep Current Plan, Don't Update From Vehicle";
    QTest::newRow("changed, clean") << false << false << "Plan View - Vehicle Changed" << "Load New Plan From Vehicle"
                                    << "Keep Current Plan, Don't Update From Vehicle";
}

void PlanViewLogicTest::vehicleChangePrompt()
{
    QFETCH(bool, offline);
    QFETCH(bool, dirty);
    QFETCH(QString, title);
    QFETCH(QString, loadButton);
    QFETCH(QString, keepButton);
    const QVariantMap prompt = call(QStringLiteral("Logic.vehicleChangePrompt(%1, %2)")
                                        .arg(offline ? "true" : "false", dirty ? "true" : "false"))
                                   .toMap();
    QCOMPARE(prompt.value("title").toString(), title);
    QCOMPARE(prompt.value("loadButton").toString(), loadButton);
    QCOMPARE(prompt.value("keepButton").toString(), keepButton);
    QVERIFY(prompt.value("text").toString().startsWith(offline ? "The vehicle associated" : "The plan being worked on"));
}

void PlanViewLogicTest::coordinatesAndLayers()
{
    QCOMPARE(call("Logic.insertIndexAfterCurrent(2)").toInt(), 3);
    // The coordinate given is left as it was: it may be a property's.
    const QVariantList rounded = call("(function() { var given = { isValid: true, latitude: 47.123456789123, "
                                      "longitude: -8.987654321987, altitude: 12.3456789012345 };"
                                      " var c = Logic.roundCoordinate(given);"
                                      " return [c.latitude, c.longitude, c.altitude, given.latitude] })()")
                                     .toList();
    QCOMPARE(rounded.size(), 4);
    QCOMPARE(rounded.at(0).toDouble(), 47.12345679);
    QCOMPARE(rounded.at(1).toDouble(), -8.98765432);
    QCOMPARE(rounded.at(2).toDouble(), 12.3456789);
    QCOMPARE(rounded.at(3).toDouble(), 47.123456789123);
    const QString layers = "[{layer:1,nodeType:'missionGroup'},{layer:2,nodeType:'fenceGroup'},{layer:3,nodeType:'rallyGroup'}]";
    QCOMPARE(call(QStringLiteral("Logic.otherLayers(%1, 2).map(function(l) { return l.layer }).join(',')").arg(layers))
                 .toString(),
             QStringLiteral("1,3"));
    QCOMPARE(call(QStringLiteral("Logic.layerForGroupNodeType(%1, 'rallyGroup')").arg(layers)).toInt(), 3);
    QCOMPARE(call(QStringLiteral("Logic.layerForGroupNodeType(%1, 'planFileGroup')").arg(layers)).toInt(), 0);
}

void PlanViewLogicTest::loiterRadius_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<double>("radius");
    QTest::newRow("drag keeps clockwise") << "Logic.loiterRadiusForDrag(80, 120.04)" << 120.0;
    QTest::newRow("drag keeps counter-clockwise") << "Logic.loiterRadiusForDrag(-80, 55.56)" << -55.6;
    QTest::newRow("drag onto the centre") << "Logic.loiterRadiusForDrag(-80, 0)" << -1.0;
    QTest::newRow("reverse") << "Logic.reversedLoiterRadius(75)" << -75.0;
    QTest::newRow("reverse back") << "Logic.reversedLoiterRadius(-75)" << 75.0;
}

void PlanViewLogicTest::loiterRadius()
{
    QFETCH(QString, expression);
    QFETCH(double, radius);
    QCOMPARE(call(expression).toDouble(), radius);
}

void PlanViewLogicTest::selectedWaypoint_data()
{
    QTest::addColumn<QString>("item");
    // altitude difference, azimuth, distance, gradient, heading as the strip shows them
    QTest::addColumn<QString>("figures");
    QTest::newRow("climbing leg") << "{sequenceNumber:2, specifiesCoordinate:true, altDifference:100, azimuth:45.4, "
                                     "distance:100, missionVehicleYaw:44.6}"
                                  << "100.0 m|45deg|100.0 m|45.0deg|45deg";
    QTest::newRow("settings item") << "{sequenceNumber:0, specifiesCoordinate:true, altDifference:0, azimuth:0, "
                                      "distance:0, missionVehicleYaw:0}"
                                   << "N/A|N/A|N/A|N/A|N/A";
    QTest::newRow("no leg yet") << "{sequenceNumber:1, specifiesCoordinate:true, altDifference:5, azimuth:NaN, "
                                   "distance:0, missionVehicleYaw:NaN}"
                                << "5.0 m|N/A|0.0 m|N/A|N/A";
    QTest::newRow("command without position") << "{sequenceNumber:3, specifiesCoordinate:false}" << "N/A|N/A|N/A|N/A|N/A";
    QTest::newRow("none") << "null" << "N/A|N/A|N/A|N/A|N/A";
}

void PlanViewLogicTest::selectedWaypoint()
{
    QFETCH(QString, item);
    QFETCH(QString, figures);
    const QString expression = QStringLiteral(
        "(function() { var f = Logic.selectedWaypointFigures(%1); return [Logic.figureText(f.altDifference, 1, ' m'), "
        "Logic.figureText(f.azimuth, 0, '\\u00b0'), Logic.figureText(f.distance, 1, ' m'), "
        "Logic.figureText(f.gradient, 1, '\\u00b0'), Logic.figureText(f.heading, 0, '\\u00b0')].join('|') })()")
                                   .arg(item);
    QCOMPARE(call(expression).toString(), QString(figures).replace(QStringLiteral("deg"), QString(QChar(0x00b0))));
}

void PlanViewLogicTest::profilePosition()
{
    const QString area = QStringLiteral("{x:10, y:20, width:200, height:100}");
    const QVariantMap middle =
        call(QStringLiteral("Logic.profilePosition(500, 150, 1000, 100, 200, %1)").arg(area)).toMap();
    QCOMPARE(middle.value("x").toDouble(), 110.0);
    QCOMPARE(middle.value("y").toDouble(), 70.0);
    // No extent yet, or no altitude: no place on the chart.
    QVERIFY(call(QStringLiteral("Logic.profilePosition(0, 150, 0, 100, 200, %1)").arg(area)).isNull());
    QVERIFY(call(QStringLiteral("Logic.profilePosition(10, NaN, 1000, 100, 200, %1)").arg(area)).isNull());
    QVERIFY(call(QStringLiteral("Logic.profilePosition(10, 150, 1000, 200, 200, %1)").arg(area)).isNull());
}

QTEST_GUILESS_MAIN(PlanViewLogicTest)
#include "PlanViewLogicTest.moc"
