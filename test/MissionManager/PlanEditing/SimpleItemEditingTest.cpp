#include "PlanTestSupport.h"

#include "../../Terrain/TerrainTestServer.h"
#include "CameraSection.h"
#include "MissionCmdParamInfo.h"
#include "MissionCommandTree.h"
#include "MissionCommandUIInfo.h"
#include "TerrainTestTiles.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

// An item whose terrain height the test sets, as a terrain answer would.
class TerrainSetItem : public SimpleMissionItem
{
public:
    using SimpleMissionItem::SimpleMissionItem;
    void answerTerrain(double height)
    {
        _terrainAltitude = height;
        emit terrainAltitudeChanged(height);
    }
};

QStringList factNames(QmlObjectListModel *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); i++) {
        names.append(list->value<Fact>(i)->name());
    }
    return names;
}

QJsonObject savedFirstObject(SimpleMissionItem &item)
{
    QJsonArray array;
    item.save(array);
    return array.first().toObject();
}

// Through the text form, as a plan file on disk holds it.
QJsonObject throughText(const QJsonObject &object)
{
    return QJsonDocument::fromJson(QJsonDocument(object).toJson()).object();
}

} // namespace

// A simple item's parameter fields and defaults, its altitude frames and its plan file form.
class SimpleItemEditingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void defaultsForCommand_data();
    void defaultsForCommand();
    void friendlyListsByDescription_data();
    void friendlyListsByDescription();
    void rawEditLists();
    void commandChoicesAscending();

    void altitudeFrames();
    void amslEntryAltByFrame_data();
    void amslEntryAltByFrame();
    void invalidFrameWarns();
    void applyNewAltitudeSkipsLandings();
    void readiness();

    void relativeRoundTrip();
    void badAltitudeKeys_data();
    void badAltitudeKeys();
    void unknownAltitudeModeLoads();
    void objectsWithoutAltitudeKeys_data();
    void objectsWithoutAltitudeKeys();
    void textLineInTerrainFrameLoadsTerrain();
    void delayAndSectionObjects();
    void nanAltitudeReopens();
    void calcAboveTerrainSendsTerrainPlusAltitude();

private:
    QTemporaryDir _settingsDir;
    LoopbackHttpServer _elevationServer;
    ZVRManualClock _clock{1000000};
};

void SimpleItemEditingTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    TerrainTestServer::setUp(_elevationServer, _clock);
}

void SimpleItemEditingTest::defaultsForCommand_data()
{
    QTest::addColumn<int>("globalFrame");
    QTest::addColumn<QGeoCoordinate>("start");
    QTest::addColumn<QGeoCoordinate>("mapCenter");
    QTest::addColumn<int>("command");
    QTest::addColumn<double>("latitude"); // NaN: none
    QTest::addColumn<double>("altitude");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("altitudeFrame");

    const double nan = qQNaN();
    const QGeoCoordinate none;
    const int relative = PlanAltitude::AltitudeFrameRelative;
    const int absolute = PlanAltitude::AltitudeFrameAbsolute;
    QTest::newRow("new waypoint, relative plan") << relative << none << none << int(MAV_CMD_NAV_WAYPOINT) << nan
                                                 << 100.0 << int(MAV_FRAME_GLOBAL_RELATIVE_ALT) << relative;
    QTest::newRow("new waypoint, absolute plan") << absolute << none << none << int(MAV_CMD_NAV_WAYPOINT) << nan
                                                 << 100.0 << int(MAV_FRAME_GLOBAL) << absolute;
    QTest::newRow("loiter keeps the position") << relative << QGeoCoordinate(47.1, 8.2) << QGeoCoordinate(10, 10)
                                               << int(MAV_CMD_NAV_LOITER_UNLIM) << 47.1 << 100.0
                                               << int(MAV_FRAME_GLOBAL_RELATIVE_ALT) << relative;
    QTest::newRow("0,0 takes the map centre") << relative << QGeoCoordinate(0, 0) << QGeoCoordinate(47.3, 8.4)
                                              << int(MAV_CMD_NAV_LOITER_UNLIM) << 47.3 << 100.0
                                              << int(MAV_FRAME_GLOBAL_RELATIVE_ALT) << relative;
    QTest::newRow("delay has no position") << relative << QGeoCoordinate(47.1, 8.2) << none
                                           << int(MAV_CMD_CONDITION_DELAY) << 0.0 << 0.0 << int(MAV_FRAME_MISSION)
                                           << relative;
    QTest::newRow("land at 0") << relative << QGeoCoordinate(47.1, 8.2) << none << int(MAV_CMD_NAV_LAND) << 47.1
                               << 0.0 << int(MAV_FRAME_GLOBAL_RELATIVE_ALT) << relative;
    QTest::newRow("ROI location at 0") << absolute << QGeoCoordinate(47.1, 8.2) << none
                                       << int(MAV_CMD_DO_SET_ROI_LOCATION) << 47.1 << 0.0 << int(MAV_FRAME_GLOBAL)
                                       << absolute;
}

void SimpleItemEditingTest::defaultsForCommand()
{
    QFETCH(int, globalFrame);
    QFETCH(QGeoCoordinate, start);
    QFETCH(QGeoCoordinate, mapCenter);
    QFETCH(int, command);
    QFETCH(double, latitude);
    QFETCH(double, altitude);
    QFETCH(int, frame);
    QFETCH(int, altitudeFrame);

    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan->missionController()->setGlobalAltitudeFrame(static_cast<PlanAltitude::AltitudeFrame>(globalFrame));
    SimpleMissionItem item(plan.get(), false, false);
    if (start.isValid()) {
        item.setCoordinate(start);
    }
    if (command != item.command()) {
        // What the previous command had is replaced.
        item.missionItem().setParam1(7);
        item.missionItem().setAutoContinue(false);
        item.setMapCenterHintForCommandChange(mapCenter);
        item.setCommand(command);
    }

    const MissionItem &mission = item.missionItem();
    QCOMPARE(mission.command(), MAV_CMD(command));
    QCOMPARE(mission.param1(), 0.0);
    QCOMPARE(mission.param2(), 0.0);
    if (qIsNaN(latitude)) {
        QVERIFY(qIsNaN(mission.param5()));
        QVERIFY(qIsNaN(mission.param6()));
    } else {
        QCOMPARE(mission.param5(), latitude);
    }
    QCOMPARE(item.altitude()->rawValue().toDouble(), altitude);
    QCOMPARE(mission.param7(), altitude);
    QCOMPARE(int(mission.frame()), frame);
    QCOMPARE(int(item.altitudeFrame()), altitudeFrame);
    QVERIFY(mission.autoContinue());
    // Commands without a friendly editor stay raw.
    QCOMPARE(item.rawEdit(), !item.friendlyEditAllowed());
}

void SimpleItemEditingTest::friendlyListsByDescription_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("textFields");
    QTest::addColumn<QStringList>("textFieldsAdvanced");
    QTest::addColumn<QStringList>("nanFields");
    QTest::addColumn<QStringList>("nanFieldsAdvanced");
    QTest::addColumn<QStringList>("comboBoxes");
    QTest::addColumn<QStringList>("comboBoxesAdvanced");

    // PX4 removes the abort altitude.
    QTest::newRow("land: a choice and a NaN field, both advanced")
        << int(MAV_AUTOPILOT_PX4) << int(MAV_CMD_NAV_LAND) << QStringList() << QStringList()
        << QStringList() << QStringList({"Yaw"}) << QStringList() << QStringList({"Precision Land"});
    QTest::newRow("trigger distance: advanced text among basic ones")
        << int(MAV_AUTOPILOT_PX4) << int(MAV_CMD_DO_SET_CAM_TRIGG_DIST) << QStringList({"Distance"})
        << QStringList({"Shutter integration"}) << QStringList() << QStringList() << QStringList({"Trigger once"})
        << QStringList();
    // ArduPilot removes the ROI's first three parameters, the mode choice among them.
    QTest::newRow("removed parameters are not listed")
        << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_CMD_DO_SET_ROI) << QStringList() << QStringList()
        << QStringList() << QStringList() << QStringList() << QStringList();
}

void SimpleItemEditingTest::friendlyListsByDescription()
{
    QFETCH(int, firmware);
    QFETCH(int, command);

    auto plan = offlinePlan(MAV_AUTOPILOT(firmware), MAV_TYPE_QUADROTOR);
    SimpleMissionItem item(plan.get(), false, false);
    item.setCommand(command);
    QVERIFY(item.friendlyEditAllowed());

    QTEST(factNames(item.textFieldFacts()), "textFields");
    QTEST(factNames(item.textFieldFactsAdvanced()), "textFieldsAdvanced");
    QTEST(factNames(item.nanFacts()), "nanFields");
    QTEST(factNames(item.nanFactsAdvanced()), "nanFieldsAdvanced");
    QTEST(factNames(item.comboboxFacts()), "comboBoxes");
    QTEST(factNames(item.comboboxFactsAdvanced()), "comboBoxesAdvanced");

    // The description's defaults are written, also those of removed parameters.
    MissionCommandUIInfo *info = item.uiInfo();
    for (int param = 1; param <= 4; param++) {
        bool shown = false;
        if (MissionCmdParamInfo *paramInfo = info->paramInfoForIndex(param, shown)) {
            const double value = QList<double>({item.missionItem().param1(), item.missionItem().param2(),
                                                item.missionItem().param3(), item.missionItem().param4()})[param - 1];
            if (qIsNaN(paramInfo->defaultValue())) {
                QVERIFY(qIsNaN(value));
            } else {
                QCOMPARE(value, paramInfo->defaultValue());
            }
        }
    }
    if (command == MAV_CMD_DO_SET_ROI) {
        QCOMPARE(item.missionItem().param1(), 3.0);
    }

    // A friendly rebuild is no edit.
    item.setDirty(false);
    item.setPreviousVTOLMode(item.previousVTOLMode() + 1);
    QVERIFY(!item.dirty());
}

void SimpleItemEditingTest::rawEditLists()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SimpleMissionItem item(plan.get(), false, false);
    QVERIFY(!item.rawEdit());
    item.setDirty(false);

    QSignalSpy friendly(&item, &SimpleMissionItem::friendlyEditAllowedChanged);
    item.missionItem().setAutoContinue(false);
    QCOMPARE(friendly.count(), 1);
    QVERIFY(!item.friendlyEditAllowed());
    QVERIFY(item.rawEdit());
    item.missionItem().setAutoContinue(true);

    // Raw editing lists all seven parameters, the command and the frame, and counts as an edit;
    // a value not set (the waypoint's yaw) is offered as one to set, not shown as dashes.
    item.setCoordinate(QGeoCoordinate(47.2, 8.3));
    item.setDirty(false);
    QSignalSpy rawChanged(&item, &SimpleMissionItem::rawEditChanged);
    QVERIFY(qIsNaN(item.missionItem().param4()));
    item.setRawEdit(true);
    QCOMPARE(rawChanged.count(), 1);
    QCOMPARE(factNames(item.textFieldFacts()), QStringList({"Param1", "Param2", "Param3", "Lat/X", "Lon/Y", "Alt/Z"}));
    QCOMPARE(factNames(item.nanFacts()), QStringList({"Param4"}));
    QCOMPARE(item.comboboxFacts()->count(), 2);
    QCOMPARE(item.comboboxFacts()->value<Fact>(0), item.missionItem().commandFact());
    QCOMPARE(item.comboboxFacts()->value<Fact>(1), item.missionItem().frameFact());
    QCOMPARE(item.nanFactsAdvanced()->count() + item.textFieldFactsAdvanced()->count(), 0);
    QVERIFY(item.dirty());
    item.setRawEdit(true);
    QCOMPARE(rawChanged.count(), 1);

    // A position in another frame cannot be edited friendly.
    item.setRawEdit(false);
    QVERIFY(item.friendlyEditAllowed());
    item.missionItem().setFrame(MAV_FRAME_GLOBAL_INT);
    QVERIFY(!item.friendlyEditAllowed());
    item.missionItem().setFrame(MAV_FRAME_GLOBAL_TERRAIN_ALT);
    QVERIFY(item.friendlyEditAllowed());
}

void SimpleItemEditingTest::commandChoicesAscending()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SimpleMissionItem item(plan.get(), false, false);
    Fact *commandFact = item.missionItem().commandFact();
    const QVariantList values = commandFact->enumValues();
    QVERIFY(values.count() > 10);
    for (int i = 1; i < values.count(); i++) {
        QVERIFY(values[i - 1].toUInt() < values[i].toUInt());
    }
    const int waypoint = values.indexOf(QVariant(uint(MAV_CMD_NAV_WAYPOINT)));
    QVERIFY(waypoint >= 0);
    QCOMPARE(commandFact->enumStrings()[waypoint], QStringLiteral("MAV_CMD_NAV_WAYPOINT"));
    QCOMPARE(item.missionItem().frameFact()->enumStrings().count(), 12);
    QCOMPARE(item.missionItem().frameFact()->enumStrings()[10], QStringLiteral("MAV_FRAME_GLOBAL_TERRAIN_ALT"));
}

void SimpleItemEditingTest::altitudeFrames()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    TerrainSetItem item(plan.get(), false, false);
    item.setCoordinate(QGeoCoordinate(47.2, 8.3));
    item.altitude()->setRawValue(50.0);
    const MissionItem &mission = item.missionItem();

    item.setAltitudeFrame(PlanAltitude::AltitudeFrameAbsolute);
    QCOMPARE(int(mission.frame()), int(MAV_FRAME_GLOBAL));
    QCOMPARE(mission.param7(), 50.0);
    item.setAltitudeFrame(PlanAltitude::AltitudeFrameTerrain);
    QCOMPARE(int(mission.frame()), int(MAV_FRAME_GLOBAL_TERRAIN_ALT));
    QCOMPARE(mission.param7(), 50.0);
    item.answerTerrain(412.5);
    QCOMPARE(item.amslAltAboveTerrain()->rawValue().toDouble(), 462.5);
    QCOMPARE(mission.param7(), 50.0);
    QCOMPARE(item.amslEntryAlt(), 462.5);
    item.setAltitudeFrame(PlanAltitude::AltitudeFrameRelative);
    QCOMPARE(int(mission.frame()), int(MAV_FRAME_GLOBAL_RELATIVE_ALT));

    item.answerTerrain(qQNaN());
    QSignalSpy ready(&item, &VisualMissionItem::readyForSaveStateChanged);
    item.setAltitudeFrame(PlanAltitude::AltitudeFrameCalcAboveTerrain);
    QCOMPARE(int(mission.frame()), int(MAV_FRAME_GLOBAL));
    QVERIFY(qIsNaN(mission.param7()));
    QCOMPARE(item.readyForSaveState(), VisualMissionItem::NotReadyForSaveTerrain);
    item.answerTerrain(412.5);
    QCOMPARE(mission.param7(), 462.5);
    QCOMPARE(item.amslAltAboveTerrain()->rawValue().toDouble(), 462.5);
    QCOMPARE(item.readyForSaveState(), VisualMissionItem::ReadyForSave);
    QVERIFY(ready.count() >= 2);
    // The altitude moves the calculated one at once while the terrain is known.
    item.altitude()->setRawValue(60.0);
    QCOMPARE(mission.param7(), 472.5);
    item.answerTerrain(qQNaN());
    QVERIFY(qIsNaN(mission.param7()));
    QVERIFY(qIsNaN(item.amslAltAboveTerrain()->rawValue().toDouble()));

    // A frame or an altitude typed among all the values is the one shown, saved and sent; the
    // frame chosen stays as chosen.
    item.setAltitudeFrame(PlanAltitude::AltitudeFrameRelative);
    item.missionItem().setFrame(MAV_FRAME_GLOBAL_TERRAIN_ALT);
    QCOMPARE(item.altitudeFrame(), PlanAltitude::AltitudeFrameTerrain);
    item.missionItem().setFrame(MAV_FRAME_GLOBAL_INT);
    QCOMPARE(item.altitudeFrame(), PlanAltitude::AltitudeFrameAbsolute);
    QCOMPARE(int(mission.frame()), int(MAV_FRAME_GLOBAL_INT));
    item.missionItem().setParam7(75.0);
    QCOMPARE(item.altitude()->rawValue().toDouble(), 75.0);
    QCOMPARE(savedFirstObject(item).value("Altitude").toDouble(), 75.0);
    QCOMPARE(savedFirstObject(item).value("AltitudeMode").toInt(), int(PlanAltitude::AltitudeFrameAbsolute));
    // So is one downloaded in a frame of whole-number coordinates.
    SimpleMissionItem downloaded(plan.get(), false,
                                 MissionItem(1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_INT, 0, 0, 0, 0, 47, 8, 30, true, false));
    QCOMPARE(downloaded.altitudeFrame(), PlanAltitude::AltitudeFrameAbsolute);
}

void SimpleItemEditingTest::amslEntryAltByFrame_data()
{
    QTest::addColumn<int>("altitudeFrame");
    QTest::addColumn<bool>("home");
    QTest::addColumn<double>("amsl"); // NaN: unknown

    QTest::newRow("relative over a home at 488") << int(PlanAltitude::AltitudeFrameRelative) << true << 538.0;
    QTest::newRow("relative without home") << int(PlanAltitude::AltitudeFrameRelative) << false << qQNaN();
    QTest::newRow("absolute") << int(PlanAltitude::AltitudeFrameAbsolute) << false << 50.0;
    QTest::newRow("terrain, unknown height") << int(PlanAltitude::AltitudeFrameTerrain) << true << qQNaN();
    QTest::newRow("calculated, unknown height") << int(PlanAltitude::AltitudeFrameCalcAboveTerrain) << true
                                                << qQNaN();
}

void SimpleItemEditingTest::amslEntryAltByFrame()
{
    QFETCH(int, altitudeFrame);
    QFETCH(bool, home);
    QFETCH(double, amsl);

    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    if (home) {
        plan->missionController()->setPlannedHomePosition(QGeoCoordinate(47.2, 8.3, 488));
    }
    SimpleMissionItem item(plan.get(), false, false);
    item.altitude()->setRawValue(50.0);
    item.setAltitudeFrame(static_cast<PlanAltitude::AltitudeFrame>(altitudeFrame));
    if (qIsNaN(amsl)) {
        QVERIFY(qIsNaN(item.amslEntryAlt()));
    } else {
        QCOMPARE(item.amslEntryAlt(), amsl);
    }
    QCOMPARE(item.amslExitAlt(), item.amslEntryAlt()) ;
}

void SimpleItemEditingTest::invalidFrameWarns()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SimpleMissionItem item(plan.get(), false, false);
    item.setAltitudeFrame(PlanAltitude::AltitudeFrameAbsolute);

    QTest::ignoreMessage(QtWarningMsg,
                         "Internal Error SimpleMissionItem::_altitudeFrameChanged: Invalid altitudeFrame == "
                         "AltitudeFrameMixed");
    // The frame change also announces the AMSL altitude.
    QTest::ignoreMessage(QtWarningMsg, "Internal Error SimpleMissionItem::amslEntryAlt: Invalid altitudeFrame:"
                                       "AltitudeFrameMixed");
    item.setAltitudeFrame(PlanAltitude::AltitudeFrameMixed);
    QCOMPARE(int(item.missionItem().frame()), int(MAV_FRAME_GLOBAL)); // left as it was
    QTest::ignoreMessage(QtWarningMsg, "Internal Error SimpleMissionItem::amslEntryAlt: Invalid altitudeFrame:"
                                       "AltitudeFrameMixed");
    QVERIFY(qIsNaN(item.amslEntryAlt()));

    QTest::ignoreMessage(QtWarningMsg,
                         "Internal Error SimpleMissionItem::_altitudeFrameChanged: Invalid altitudeFrame == "
                         "AltitudeFrameNone");
    QTest::ignoreMessage(QtWarningMsg, "Internal Error SimpleMissionItem::amslEntryAlt: Invalid altitudeFrame:"
                                       "AltitudeFrameNone");
    item.setAltitudeFrame(PlanAltitude::AltitudeFrameNone);
    QTest::ignoreMessage(QtWarningMsg, "Internal Error SimpleMissionItem::amslEntryAlt: Invalid altitudeFrame:"
                                       "AltitudeFrameNone");
    QVERIFY(qIsNaN(item.amslEntryAlt()));
}

void SimpleItemEditingTest::applyNewAltitudeSkipsLandings()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TILTROTOR);
    struct Row {
        MAV_CMD command;
        bool applied;
    };
    for (const Row &row : {Row{MAV_CMD_NAV_WAYPOINT, true}, Row{MAV_CMD_NAV_LAND, false},
                           Row{MAV_CMD_NAV_VTOL_LAND, false}, Row{MAV_CMD_CONDITION_DELAY, false}}) {
        SimpleMissionItem item(plan.get(), false, false);
        item.setCommand(row.command);
        const double before = item.missionItem().param7();
        item.applyNewAltitude(80);
        QCOMPARE(item.missionItem().param7(), row.applied ? 80.0 : before);
        QCOMPARE(item.altitude()->rawValue().toDouble(), row.applied ? 80.0 : before);
        QCOMPARE(item.altitudeFrame(), row.applied ? PlanAltitude::AltitudeFrameRelative : item.altitudeFrame());
    }
}

void SimpleItemEditingTest::readiness()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SimpleMissionItem item(plan.get(), false, false);
    QCOMPARE(item.readyForSaveState(), VisualMissionItem::ReadyForSave);
    item.setWizardMode(true);
    QCOMPARE(item.readyForSaveState(), VisualMissionItem::NotReadyForSaveData);
    item.setWizardMode(false);
    item.missionItem().setParam7(qQNaN());
    QCOMPARE(item.readyForSaveState(), VisualMissionItem::NotReadyForSaveTerrain);
    // Without an altitude a NaN param7 means nothing.
    item.setCommand(MAV_CMD_CONDITION_DELAY);
    item.missionItem().setParam7(qQNaN());
    QCOMPARE(item.readyForSaveState(), VisualMissionItem::ReadyForSave);
}

void SimpleItemEditingTest::relativeRoundTrip()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SimpleMissionItem item(plan.get(), false, false);
    item.setCoordinate(QGeoCoordinate(47.2, 8.3));
    item.altitude()->setRawValue(50.0);

    const QJsonObject saved = throughText(savedFirstObject(item));
    QCOMPARE(saved["AltitudeMode"].toInt(), 1);
    QCOMPARE(saved["Altitude"].toDouble(), 50.0);
    QVERIFY(saved["AMSLAltAboveTerrain"].isNull());

    SimpleMissionItem loaded(plan.get(), false, true);
    QString error;
    QVERIFY2(loaded.load(saved, 4, error), qPrintable(error));
    QCOMPARE(loaded.altitudeFrame(), PlanAltitude::AltitudeFrameRelative);
    QCOMPARE(loaded.altitude()->rawValue().toDouble(), 50.0);
    QVERIFY(qIsNaN(loaded.amslAltAboveTerrain()->rawValue().toDouble()));
    QCOMPARE(int(loaded.missionItem().frame()), int(MAV_FRAME_GLOBAL_RELATIVE_ALT));
    QCOMPARE(loaded.sequenceNumber(), 4);
    QVERIFY(!loaded.dirty());
    // Connected after the load: edits flow again.
    loaded.altitude()->setRawValue(70.0);
    QCOMPARE(loaded.missionItem().param7(), 70.0);
}

void SimpleItemEditingTest::badAltitudeKeys_data()
{
    QTest::addColumn<QVariantMap>("keys");
    QTest::addColumn<QString>("error");

    QTest::newRow("mode alone") << QVariantMap({{"AltitudeMode", 1}})
                                << QStringLiteral("The following required keys are missing: Altitude, AMSLAltAboveTerrain");
    QTest::newRow("text terrain altitude")
        << QVariantMap({{"AltitudeMode", 1}, {"Altitude", 50}, {"AMSLAltAboveTerrain", "abc"}})
        << QStringLiteral("Incorrect value type - key:type:expected AMSLAltAboveTerrain:String:NULL");
}

void SimpleItemEditingTest::badAltitudeKeys()
{
    QFETCH(QVariantMap, keys);
    QFETCH(QString, error);

    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    MissionItem waypoint(1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, 47, 8, 30, true, false);
    QJsonObject object;
    waypoint.save(object);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        object[it.key()] = QJsonValue::fromVariant(it.value());
    }
    SimpleMissionItem item(plan.get(), false, true);
    QString errorString;
    QVERIFY(!item.load(object, 1, errorString));
    QCOMPARE(errorString, error);
}

void SimpleItemEditingTest::unknownAltitudeModeLoads()
{
    // Taken as it is where the frame names no altitude frame; the item reports no AMSL altitude for it.
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    MissionItem waypoint(1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_MISSION, 0, 0, 0, 0, 47, 8, 30, true, false);
    QJsonObject object;
    waypoint.save(object);
    object["AltitudeMode"] = 1e12;
    object["Altitude"] = 30;
    object["AMSLAltAboveTerrain"] = QJsonValue::Null;
    SimpleMissionItem item(plan.get(), false, true);
    QString error;
    QVERIFY2(item.load(object, 1, error), qPrintable(error));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Internal Error SimpleMissionItem::amslEntryAlt: Invalid altitudeFrame:"));
    QVERIFY(qIsNaN(item.amslEntryAlt()));
}

void SimpleItemEditingTest::objectsWithoutAltitudeKeys_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("mode"); // the object's "AltitudeMode", -1: none of the altitude keys
    QTest::addColumn<int>("altitudeFrame");

    QTest::newRow("frame 3") << int(MAV_FRAME_GLOBAL_RELATIVE_ALT) << -1 << int(PlanAltitude::AltitudeFrameRelative);
    QTest::newRow("frame 0") << int(MAV_FRAME_GLOBAL) << -1 << int(PlanAltitude::AltitudeFrameAbsolute);
    // The altitude is shown in the frame the vehicle is sent.
    QTest::newRow("frame 10") << int(MAV_FRAME_GLOBAL_TERRAIN_ALT) << -1 << int(PlanAltitude::AltitudeFrameTerrain);
    QTest::newRow("frame 6") << int(MAV_FRAME_GLOBAL_RELATIVE_ALT_INT) << -1 << int(PlanAltitude::AltitudeFrameRelative);
    QTest::newRow("frame 11") << int(MAV_FRAME_GLOBAL_TERRAIN_ALT_INT) << -1 << int(PlanAltitude::AltitudeFrameTerrain);
    // An earlier version saved a frame chosen among all the values beside the old mode.
    QTest::newRow("frame 0, mode relative") << int(MAV_FRAME_GLOBAL) << int(PlanAltitude::AltitudeFrameRelative)
                                            << int(PlanAltitude::AltitudeFrameAbsolute);
    QTest::newRow("frame 0, mode calculated") << int(MAV_FRAME_GLOBAL) << int(PlanAltitude::AltitudeFrameCalcAboveTerrain)
                                              << int(PlanAltitude::AltitudeFrameCalcAboveTerrain);
    QTest::newRow("frame 3, mode absolute") << int(MAV_FRAME_GLOBAL_RELATIVE_ALT) << int(PlanAltitude::AltitudeFrameAbsolute)
                                            << int(PlanAltitude::AltitudeFrameRelative);
}

void SimpleItemEditingTest::objectsWithoutAltitudeKeys()
{
    QFETCH(int, frame);
    QFETCH(int, mode);
    QFETCH(int, altitudeFrame);

    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    MissionItem waypoint(1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME(frame), 0, 0, 0, 0, 47, 8, 30, true, false);
    QJsonObject object;
    waypoint.save(object);
    if (mode >= 0) {
        object["AltitudeMode"] = mode;
        object["Altitude"] = 30;
        object["AMSLAltAboveTerrain"] = QJsonValue::Null;
    }
    SimpleMissionItem item(plan.get(), false, true);
    QString error;
    QVERIFY2(item.load(object, 1, error), qPrintable(error));
    QCOMPARE(int(item.altitudeFrame()), altitudeFrame);
    QCOMPARE(item.altitude()->rawValue().toDouble(), 30.0);
    QCOMPARE(int(item.missionItem().frame()), frame); // the file's frame stays
}

void SimpleItemEditingTest::textLineInTerrainFrameLoadsTerrain()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    QString line = QStringLiteral("3\t0\t10\t16\t0\t0\t0\t0\t47.5\t8.5\t40\t1\n");
    QTextStream stream(&line);
    SimpleMissionItem item(plan.get(), false, true);
    QVERIFY(item.load(stream));
    // Shown above terrain, as the vehicle will fly it.
    QCOMPARE(item.altitudeFrame(), PlanAltitude::AltitudeFrameTerrain);
    QCOMPARE(int(item.missionItem().frame()), int(MAV_FRAME_GLOBAL_TERRAIN_ALT));
    QCOMPARE(item.altitude()->rawValue().toDouble(), 40.0);
    QVERIFY(!item.dirty());

    QString bad = QStringLiteral("not a waypoint line\n");
    QTextStream badStream(&bad);
    SimpleMissionItem failed(plan.get(), false, true);
    QVERIFY(!failed.load(badStream));
}

void SimpleItemEditingTest::delayAndSectionObjects()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SimpleMissionItem delay(plan.get(), false, false);
    delay.setCommand(MAV_CMD_CONDITION_DELAY);
    QJsonObject delayObject = savedFirstObject(delay);
    QVERIFY(!delayObject.contains("AltitudeMode"));
    QVERIFY(!delayObject.contains("Altitude"));
    QVERIFY(!delayObject.contains("AMSLAltAboveTerrain"));
    // A delay ignores altitude keys on load.
    delayObject["AltitudeMode"] = 4;
    SimpleMissionItem loadedDelay(plan.get(), false, true);
    QString error;
    QVERIFY2(loadedDelay.load(delayObject, 1, error), qPrintable(error));
    QCOMPARE(loadedDelay.altitudeFrame(), PlanAltitude::AltitudeFrameRelative);

    SimpleMissionItem waypoint(plan.get(), false, false);
    waypoint.setCoordinate(QGeoCoordinate(47.2, 8.3));
    waypoint.cameraSection()->cameraAction()->setRawValue(CameraSection::StopTakingPhotos);
    QJsonArray array;
    waypoint.save(array);
    QCOMPARE(array.count(), 3);
    QVERIFY(array[0].toObject().contains("AltitudeMode"));
    QVERIFY(!array[1].toObject().contains("AltitudeMode"));
    QVERIFY(!array[2].toObject().contains("AltitudeMode"));
}

void SimpleItemEditingTest::nanAltitudeReopens()
{
    // A download with a NaN param7 saves "Altitude" as null; the plan must open again.
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    MissionItem downloaded(1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, 47, 8, qQNaN(), true,
                           false);
    SimpleMissionItem item(plan.get(), false, downloaded);
    QVERIFY(qIsNaN(item.altitude()->rawValue().toDouble()));
    const QJsonObject saved = throughText(savedFirstObject(item));
    QVERIFY(saved["Altitude"].isNull());

    SimpleMissionItem reopened(plan.get(), false, true);
    QString error;
    QVERIFY2(reopened.load(saved, 1, error), qPrintable(error));
    QVERIFY(qIsNaN(reopened.altitude()->rawValue().toDouble()));
    QVERIFY(qIsNaN(reopened.missionItem().param7()));
    QCOMPARE(reopened.altitudeFrame(), PlanAltitude::AltitudeFrameRelative);
    QCOMPARE(throughText(savedFirstObject(reopened)), saved);
}

void SimpleItemEditingTest::calcAboveTerrainSendsTerrainPlusAltitude()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_FIXED_WING);
    const QGeoCoordinate over(46.5515, 7.6515);
    TerrainTestTiles::holdFlatTile(over, 412);

    SimpleMissionItem item(plan.get(), false, false);
    item.setAltitudeFrame(PlanAltitude::AltitudeFrameCalcAboveTerrain);
    item.altitude()->setRawValue(50.0);
    item.setCoordinate(over);
    QVERIFY(qIsNaN(item.missionItem().param7()));
    QTRY_COMPARE(item.missionItem().param7(), 462.0);
    QCOMPARE(item.readyForSaveState(), VisualMissionItem::ReadyForSave);

    QList<MissionItem *> sent;
    item.appendMissionItems(sent, this);
    QCOMPARE(int(sent.first()->frame()), int(MAV_FRAME_GLOBAL));
    QCOMPARE(sent.first()->param7(), 462.0);
    qDeleteAll(sent);

    // Saved and loaded into a fresh item, it is the same item.
    const QJsonObject saved = throughText(savedFirstObject(item));
    SimpleMissionItem loaded(plan.get(), false, true);
    QString error;
    QVERIFY2(loaded.load(saved, item.sequenceNumber(), error), qPrintable(error));
    QCOMPARE(loaded.altitudeFrame(), item.altitudeFrame());
    QCOMPARE(loaded.altitude()->rawValue(), item.altitude()->rawValue());
    QCOMPARE(loaded.amslAltAboveTerrain()->rawValue(), item.amslAltAboveTerrain()->rawValue());
    QCOMPARE(loaded.coordinate(), item.coordinate());
    QCOMPARE(throughText(savedFirstObject(loaded)), saved);
}

QTEST_MAIN(SimpleItemEditingTest)
#include "SimpleItemEditingTest.moc"
