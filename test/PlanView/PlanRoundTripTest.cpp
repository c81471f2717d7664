#include "PlanViewTestSupport.h"
#include "../MissionManager/PlanEditing/PlanVehicleTestSupport.h"

#include "ComboBoxEntry.h"
#include "ComplexMissionItem.h"
#include "LandingComplexItem.h"
#include "QmlObjectListModel.h"
#include "SimpleMissionItem.h"
#include "VisualMissionItem.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <cmath>

// A plan of every item kind, made by clicks on the plan page with a simulated ArduPilot
// vehicle connected: waypoints in each altitude frame, survey, corridor and structure scans, a
// landing pattern, a fence polygon and circle and rally points. Saved, cleared, opened,
// uploaded, downloaded and saved again, the second file sends the vehicle what the first did.
class PlanRoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void everyItemKindComesBack_data();
    void everyItemKindComesBack();
    void downloadedPlanIsEditedFromItsEnd();
    void patternMenuFollowsTheVehicle();
    void vehicleChangeAsksOnceThePlanIsShown();
    void clearedPlanLeavesNothingUnsaved();

private:
    // A left click at the item's centre once the layout has settled, as the operator makes it.
    bool press(const QString &objectName);
    bool pressAt(const QPointF &point);
    // Chooses the entry at `index` of a shown drop-down.
    bool choose(const QString &comboName, int index);
    // The toolbar's file dialog, pressed open by `button`, choosing `file` as the platform's would.
    bool fileByDialog(const QString &button, const QString &file);
    // An ArduPilot vehicle of that type over the map's centre, not yet connected.
    SimulatedVehicle &newVehicle(MAV_TYPE type);
    // Presses a plan message's accept button when one is shown.
    void acceptPrompt();
    bool waitIdle() const;
    // A quadrotor's page with its home and one waypoint placed by clicks.
    bool openWithOneWaypoint();
    QPointF mapMiddle() const;
    VisualMissionItem *item(int index) const;
    int count() const { return _scene.missionController()->visualItems()->count(); }

    PlanViewTestScene _scene;
    std::unique_ptr<ConnectedSimulatedVehicle::Connection> _vehicle;
};

namespace {

// Where two transfers first differ, or -1: command, frame, position and parameters alike.
int s_roundTripFirstDifference(const QList<mavlink_mission_item_int_t> &first,
                               const QList<mavlink_mission_item_int_t> &second)
{
    const auto same = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    const qsizetype common = qMin(first.size(), second.size());
    for (qsizetype i = 0; i < common; ++i) {
        const mavlink_mission_item_int_t &a = first.at(i);
        const mavlink_mission_item_int_t &b = second.at(i);
        if (a.command != b.command || a.frame != b.frame || a.x != b.x || a.y != b.y || !same(a.z, b.z)
            || !same(a.param1, b.param1) || !same(a.param2, b.param2) || !same(a.param3, b.param3)
            || !same(a.param4, b.param4) || a.autocontinue != b.autocontinue) {
            return int(i);
        }
    }
    return first.size() == second.size() ? -1 : int(common);
}

QString s_roundTripDescribe(const QList<mavlink_mission_item_int_t> &items, int index)
{
    if (index < 0 || index >= items.size()) {
        return QStringLiteral("(none)");
    }
    const mavlink_mission_item_int_t &i = items.at(index);
    return QStringLiteral("#%1 command %2 frame %3 params %4 %5 %6 %7 x %8 y %9 z %10")
        .arg(index).arg(i.command).arg(i.frame).arg(i.param1).arg(i.param2).arg(i.param3).arg(i.param4)
        .arg(i.x).arg(i.y).arg(i.z);
}

} // namespace

void PlanRoundTripTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QVERIFY(_scene.setUp(QStringLiteral("PlanRoundTripTest")));
}

void PlanRoundTripTest::cleanupTestCase()
{
    _scene.tearDown();
}

void PlanRoundTripTest::cleanup()
{
    const QStringList warnings = _scene.qmlWarnings();
    _scene.closeScene();
    PlanVehicleTestSupport::releasePlanCopter(_vehicle);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

bool PlanRoundTripTest::pressAt(const QPointF &point)
{
    if (!QRectF(QPointF(0, 0), _scene.window()->size()).contains(point)) {
        return false;
    }
    QTest::mouseClick(_scene.window(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
    QCoreApplication::processEvents();
    return true;
}

bool PlanRoundTripTest::press(const QString &objectName)
{
    // Looked for after the layout, which may make a row of the tree anew.
    if (!TestWait::until([&] {
            QuickLayoutWait::untilPolished(_scene.window());
            return _scene.find(objectName) != nullptr;
        })) {
        qWarning().noquote() << "not shown:" << objectName;
        return false;
    }
    QQuickItem *found = _scene.find(objectName);
    return found && found->isEnabled() && pressAt(found->mapToScene(QPointF(found->width() / 2, found->height() / 2)));
}

bool PlanRoundTripTest::choose(const QString &comboName, int index)
{
    if (!press(comboName)) {
        return false;
    }
    QQuickItem *combo = _scene.find(comboName);
    // The list inside the opened popup makes its rows once it is laid out.
    QQuickItem *entry = nullptr;
    TestWait::until([&] { return (entry = ComboBoxEntry::opened(combo, index)) != nullptr; });
    return entry && pressAt(entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)))
           && ComboBoxEntry::closed(combo);
}

bool PlanRoundTripTest::fileByDialog(const QString &button, const QString &file)
{
    if (!press(button)) {
        return false;
    }
    acceptPrompt();
    QObject *dialog = _scene.toolbar()->findChild<QObject *>(QStringLiteral("planToolBar_fileDialog"));
    QObject *native = dialog ? dialog->findChild<QObject *>(QStringLiteral("zvrFileDialogNative")) : nullptr;
    if (!native || !TestWait::until([native] { return native->property("visible").toBool(); })) {
        return false;
    }
    // The platform's dialog cannot be clicked here; its choice arrives as it would.
    const bool chosen =
        QMetaObject::invokeMethod(dialog, "_nativeAccepted", Q_ARG(QVariant, QUrl::fromLocalFile(file)));
    QMetaObject::invokeMethod(dialog, "close");
    return chosen;
}

SimulatedVehicle &PlanRoundTripTest::newVehicle(MAV_TYPE type)
{
    PlanManager::setTimings({});
    _vehicle = std::make_unique<ConnectedSimulatedVehicle::Connection>();
    SimulatedVehicle &sim = _vehicle->sim;
    sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    sim.setVehicleType(type);
    sim.setPosition(PlanViewTestScene::mapCenter.latitude(), PlanViewTestScene::mapCenter.longitude());
    return sim;
}

void PlanRoundTripTest::acceptPrompt()
{
    QuickLayoutWait::untilPolished(_scene.window());
    if (_scene.find(QStringLiteral("planMessageDialog_accept"))) {
        press(QStringLiteral("planMessageDialog_accept"));
    }
}

bool PlanRoundTripTest::waitIdle() const
{
    return TestWait::until([this] { return !_scene.plan()->syncInProgress(); });
}

bool PlanRoundTripTest::openWithOneWaypoint()
{
    if (!_scene.openScene(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR, QSize(1280, 800))) {
        return false;
    }
    _scene.clickMap(mapMiddle() + QPointF(0, 160));
    if (!press(QStringLiteral("planTool_waypoint"))) {
        return false;
    }
    _scene.clickMap(mapMiddle() + QPointF(-100, 0));
    if (!press(QStringLiteral("planTool_waypoint"))) {
        return false;
    }
    return TestWait::until([this] { return count() == 2; });
}

QPointF PlanRoundTripTest::mapMiddle() const
{
    QQuickItem *panel = _scene.find(QStringLiteral("planViewRightPanel"));
    const int right = panel ? int(panel->mapToScene(QPointF(0, 0)).x()) : _scene.window()->width();
    return QPointF(right / 2 + 60, _scene.window()->height() / 3);
}

VisualMissionItem *PlanRoundTripTest::item(int index) const
{
    return _scene.missionController()->visualItems()->value<VisualMissionItem>(index);
}

void PlanRoundTripTest::everyItemKindComesBack_data()
{
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<bool>("structureScan");
    // A VTOL flies the structure scan and lands as a VTOL; a plane lands through the fixed-wing
    // pattern. The page offers each landing to its own vehicle only.
    QTest::newRow("VTOL") << int(MAV_TYPE_VTOL_TAILSITTER_QUADROTOR) << true;
    QTest::newRow("plane") << int(MAV_TYPE_FIXED_WING) << false;
}

void PlanRoundTripTest::everyItemKindComesBack()
{
    QFETCH(int, vehicleType);
    QFETCH(bool, structureScan);

    SimulatedVehicle &sim = newVehicle(MAV_TYPE(vehicleType));
    mavlink_autopilot_version_t version{};
    version.capabilities = MAV_PROTOCOL_CAPABILITY_MISSION_INT | MAV_PROTOCOL_CAPABILITY_MAVLINK2
                           | MAV_PROTOCOL_CAPABILITY_MISSION_FENCE | MAV_PROTOCOL_CAPABILITY_MISSION_RALLY;
    version.flight_sw_version = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
    sim.setAutopilotVersion(version);
    QVERIFY(_vehicle->connect());
    QVERIFY(TestWait::until([&] { return _vehicle->vehicle->initialPlanRequestComplete(); }));

    QVERIFY(_scene.openScene(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE(vehicleType), QSize(1280, 800)));
    _scene.toolbar()->setProperty("visible", true);
    PlanMasterController *plan = _scene.plan();
    MissionController *mission = _scene.missionController();
    QTRY_VERIFY(plan->managerVehicle() == _vehicle->vehicle && !plan->syncInProgress());
    if (!mission->homePositionSet()) {
        _scene.clickMap(mapMiddle() + QPointF(0, 160));
    }
    QTRY_VERIFY(mission->homePositionSet());

    // Each item in a frame of its own: the plan's frame Mixed, from the mission defaults.
    QuickLayoutWait::untilPolished(_scene.window());
    if (!_scene.find(QStringLiteral("missionDefaultsEditor_altFrame"))) {
        QVERIFY(press(QStringLiteral("planTree_defaultsGroup")));
    }
    QVERIFY(press(QStringLiteral("missionDefaultsEditor_altFrame")));
    QVERIFY(press(QStringLiteral("altFrameDialog_choice%1").arg(int(PlanAltitude::AltitudeFrameMixed))));
    QTRY_COMPARE(mission->globalAltitudeFrame(), PlanAltitude::AltitudeFrameMixed);

    QVERIFY(press(QStringLiteral("planTool_waypoint")));
    for (const QPointF &offset : {QPointF(-240, 0), QPointF(-160, -40), QPointF(-80, 0), QPointF(0, -40)}) {
        _scene.clickMap(mapMiddle() + offset);
    }
    QVERIFY(press(QStringLiteral("planTool_waypoint")));
    QCOMPARE(count(), 5);
    const QList<PlanAltitude::AltitudeFrame> frames{
        PlanAltitude::AltitudeFrameRelative, PlanAltitude::AltitudeFrameAbsolute,
        PlanAltitude::AltitudeFrameTerrain, PlanAltitude::AltitudeFrameCalcAboveTerrain};
    for (int i = 1; i <= frames.size(); ++i) {
        auto *waypoint = qobject_cast<SimpleMissionItem *>(item(i));
        QVERIFY(waypoint);
        QVERIFY(pressAt(_scene.windowPoint(waypoint->coordinate())));
        QTRY_VERIFY(waypoint->isCurrentItem());
        QTRY_VERIFY(_scene.find(QStringLiteral("simpleItemEditor_altFrame")));
        QList<int> offered;
        for (const QVariant &entry : _scene.find(QStringLiteral("simpleItemEditor_altFrame"))->property("_frameEntries").toList()) {
            offered += entry.toMap().value(QStringLiteral("value")).toInt();
        }
        const int index = offered.indexOf(int(frames[i - 1]));
        QVERIFY2(index >= 0, qPrintable(QStringLiteral("frame %1 not offered").arg(int(frames[i - 1]))));
        QVERIFY(choose(QStringLiteral("simpleItemEditor_altFrame"), index));
        QTRY_COMPARE(waypoint->altitudeFrame(), frames[i - 1]);
    }

    // The patterns from the tool strip's drop panel, each given its shape by the map's tools.
    const auto insertPattern = [&](const QString &name, const QString &shapeButton) {
        const int before = count();
        return press(QStringLiteral("planTool_pattern")) && press(QStringLiteral("planTool_pattern_") + name)
               && TestWait::until([&] { return count() == before + 1; })
               && (shapeButton.isEmpty() || press(shapeButton));
    };
    QVERIFY(insertPattern(QStringLiteral("Survey"), QString()));
    QVERIFY(insertPattern(QStringLiteral("Corridor Scan"), QString()));
    if (structureScan) {
        QVERIFY(insertPattern(QStringLiteral("Structure Scan"), QStringLiteral("polygonBasic")));
    }
    for (int i = 1; i < count(); ++i) {
        QTRY_VERIFY2(item(i)->readyForSaveState() == VisualMissionItem::ReadyForSave
                         || item(i)->readyForSaveState() == VisualMissionItem::NotReadyForSaveTerrain,
                     qPrintable(QStringLiteral("item %1 incomplete").arg(i)));
    }
    const int beforeLanding = count();
    QVERIFY(press(QStringLiteral("planTool_land")));
    QTRY_COMPARE(count(), beforeLanding + 1);
    auto *landing = qobject_cast<LandingComplexItem *>(item(count() - 1));
    QVERIFY(landing);
    if (!landing->landingCoordSet()) {
        _scene.clickMap(mapMiddle() + QPointF(120, 60));
    }
    QTRY_VERIFY(landing->landingCoordSet());
    // A landing placed at the map's centre waits for Done in its editor.
    if (landing->wizardMode()) {
        QVERIFY(press(vehicleType == MAV_TYPE_FIXED_WING ? QStringLiteral("fwLandingEditor_done")
                                                         : QStringLiteral("vtolLandingEditor_done")));
    }
    QTRY_VERIFY(!landing->wizardMode());

    // The fence layer's polygon and circle, then two rally points clicked into the map.
    QVERIFY(press(QStringLiteral("planView_currentLayer")));
    QVERIFY(press(QStringLiteral("planView_layer_2")));
    QVERIFY(press(QStringLiteral("geoFenceEditor_addPolygon")));
    QVERIFY(press(QStringLiteral("geoFenceEditor_addCircle")));
    QTRY_COMPARE(plan->geoFenceController()->polygons()->count(), 1);
    QTRY_COMPARE(plan->geoFenceController()->circles()->count(), 1);
    QVERIFY(press(QStringLiteral("planView_currentLayer")));
    QVERIFY(press(QStringLiteral("planView_layer_3")));
    _scene.clickMap(mapMiddle() + QPointF(-200, 120));
    _scene.clickMap(mapMiddle() + QPointF(100, 140));
    QCOMPARE(plan->rallyPointController()->points()->count(), 2);
    QVERIFY(press(QStringLiteral("planView_currentLayer")));
    QVERIFY(press(QStringLiteral("planView_layer_1")));

    // Ready once the ground under the terrain-calculated waypoint is known.
    const auto notReady = [&] {
        QStringList items;
        for (int i = 0; i < count(); ++i) {
            if (item(i)->readyForSaveState() != VisualMissionItem::ReadyForSave) {
                items += QStringLiteral("%1 %2 (%3)").arg(i).arg(item(i)->commandName()).arg(int(item(i)->readyForSaveState()));
            }
        }
        return items.join(QLatin1String(", "));
    };
    QTRY_VERIFY2(plan->readyForSaveState() == int(VisualMissionItem::ReadyForSave), qPrintable(notReady()));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("every-kind.plan"));
    const QString second = folder.filePath(QStringLiteral("every-kind-downloaded.plan"));
    QVERIFY(fileByDialog(QStringLiteral("planToolBar_save"), first));
    QTRY_VERIFY(QFile::exists(first) && !plan->dirtyForSave());

    QVERIFY(press(QStringLiteral("planToolBar_clear")));
    acceptPrompt();
    QTRY_VERIFY(!plan->containsItems() && !plan->syncInProgress());

    QVERIFY(fileByDialog(QStringLiteral("planToolBar_open"), first));
    QTRY_VERIFY(plan->containsItems());
    QTRY_COMPARE(plan->readyForSaveState(), int(VisualMissionItem::ReadyForSave));
    const int opened = count();

    // Upload stands out from Open while the vehicle lacks the plan, and no longer once it holds it.
    const auto uploadStandsOut = [&] {
        const QColor open = _scene.labelColor(QStringLiteral("planToolBar_open"));
        return open.isValid() && _scene.labelColor(QStringLiteral("planToolBar_upload")) != open;
    };
    const auto upload = [&] {
        if (!uploadStandsOut() || !press(QStringLiteral("planToolBar_upload"))) {
            return false;
        }
        acceptPrompt();
        return TestWait::until([&] { return !plan->dirtyForUpload() && !plan->syncInProgress() && !uploadStandsOut(); });
    };
    QVERIFY(upload());
    const QList<mavlink_mission_item_int_t> sentMission = sim.missionItems(MAV_MISSION_TYPE_MISSION);
    const QList<mavlink_mission_item_int_t> sentFence = sim.missionItems(MAV_MISSION_TYPE_FENCE);
    const QList<mavlink_mission_item_int_t> sentRally = sim.missionItems(MAV_MISSION_TYPE_RALLY);
    QVERIFY(sentMission.size() > opened);
    QCOMPARE(sentFence.size(), 5); // four vertices and the circle
    QCOMPARE(sentRally.size(), 2);

    QVERIFY(press(QStringLiteral("planToolBar_menu")));
    QVERIFY(press(QStringLiteral("planToolBar_download")));
    acceptPrompt();
    QVERIFY(waitIdle());
    // Patterns come back as the waypoints and commands they fly; a landing as its pattern.
    QTRY_VERIFY(count() > opened);
    QVERIFY(qobject_cast<LandingComplexItem *>(item(count() - 1)));
    // Saved again: to the file it was opened from, or to another where Save asks for one.
    QVERIFY(press(QStringLiteral("planToolBar_save")));
    acceptPrompt();
    QObject *dialog = _scene.toolbar()->findChild<QObject *>(QStringLiteral("planToolBar_fileDialog"));
    QObject *native = dialog->findChild<QObject *>(QStringLiteral("zvrFileDialogNative"));
    QuickLayoutWait::untilPolished(_scene.window());
    if (native->property("visible").toBool()) {
        QVERIFY(QMetaObject::invokeMethod(dialog, "_nativeAccepted", Q_ARG(QVariant, QUrl::fromLocalFile(second))));
        QMetaObject::invokeMethod(dialog, "close");
    }
    QTRY_VERIFY(!plan->dirtyForSave());
    const QString saved = plan->currentPlanFile();
    QVERIFY2(saved == first || saved == second, qPrintable(saved));

    // The second file, opened and sent, gives the vehicle the first one's items.
    QVERIFY(press(QStringLiteral("planToolBar_clear")));
    acceptPrompt();
    QTRY_VERIFY(!plan->containsItems() && !plan->syncInProgress());
    QVERIFY(fileByDialog(QStringLiteral("planToolBar_open"), saved));
    QTRY_VERIFY(plan->containsItems());
    QVERIFY(upload());
    const QList<mavlink_mission_item_int_t> againMission = sim.missionItems(MAV_MISSION_TYPE_MISSION);
    const int missionDifference = s_roundTripFirstDifference(sentMission, againMission);
    // The structure scan ends its photos with a distance trigger of 0, which the downloaded
    // plan's camera section takes over and must send back as it came.
    QVERIFY2(missionDifference < 0, qPrintable(s_roundTripDescribe(sentMission, missionDifference) + QStringLiteral(" / ")
                                               + s_roundTripDescribe(againMission, missionDifference)));
    QCOMPARE(s_roundTripFirstDifference(sentFence, sim.missionItems(MAV_MISSION_TYPE_FENCE)), -1);
    QCOMPARE(s_roundTripFirstDifference(sentRally, sim.missionItems(MAV_MISSION_TYPE_RALLY)), -1);
}

// A mission that starts with a takeoff, downloaded: the tools insert after its last item (with
// the planned home current every one of them was grey). Cleared, it opens a file without asking.
void PlanRoundTripTest::downloadedPlanIsEditedFromItsEnd()
{
    SimulatedVehicle &sim = newVehicle(MAV_TYPE_QUADROTOR);
    const auto missionItem = [](int seq, int command, int frame, double latitude, double longitude, float z) {
        mavlink_mission_item_int_t item{};
        item.seq = uint16_t(seq);
        item.command = uint16_t(command);
        item.frame = uint8_t(frame);
        item.x = int32_t(std::lround(latitude * 1e7));
        item.y = int32_t(std::lround(longitude * 1e7));
        item.z = z;
        item.autocontinue = 1;
        item.mission_type = MAV_MISSION_TYPE_MISSION;
        return item;
    };
    const QGeoCoordinate centre = PlanViewTestScene::mapCenter;
    sim.setMissionItems(MAV_MISSION_TYPE_MISSION,
                        {missionItem(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, centre.latitude(), centre.longitude(), 400),
                         missionItem(1, MAV_CMD_NAV_TAKEOFF, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 20),
                         missionItem(2, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, centre.latitude() + 0.001,
                                     centre.longitude(), 30)});
    QVERIFY(_vehicle->connect());
    QVERIFY(TestWait::until([&] { return _vehicle->vehicle->initialPlanRequestComplete(); }));
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR, QSize(1280, 800)));
    _scene.toolbar()->setProperty("visible", true);
    PlanMasterController *plan = _scene.plan();
    MissionController *mission = _scene.missionController();
    QTRY_VERIFY(plan->managerVehicle() == _vehicle->vehicle && !plan->syncInProgress());
    const auto toolsEnabled = [&] {
        QuickLayoutWait::untilPolished(_scene.window());
        for (const char *tool : {"planTool_waypoint", "planTool_pattern", "planTool_land"}) {
            QQuickItem *button = _scene.find(QString::fromLatin1(tool));
            if (!button || !button->isEnabled()) {
                qWarning() << "not enabled:" << tool;
                return false;
            }
        }
        return true;
    };

    // The plan the vehicle held before the page opened is edited from its end as well.
    QTRY_COMPARE(count(), 3);
    QTRY_COMPARE(mission->currentPlanViewSeqNum(), 2);
    QVERIFY(toolsEnabled());

    QVERIFY(press(QStringLiteral("planToolBar_menu")));
    QVERIFY(press(QStringLiteral("planToolBar_download")));
    acceptPrompt();
    QVERIFY(waitIdle());
    QTRY_COMPARE(count(), 3);
    QVERIFY(item(1)->isTakeoffItem());
    QTRY_COMPARE(mission->currentPlanViewSeqNum(), 2);
    QVERIFY(toolsEnabled());
    QVERIFY(press(QStringLiteral("planTool_waypoint")));
    _scene.clickMap(mapMiddle() + QPointF(-120, 40));
    QTRY_COMPARE(count(), 4);
    QVERIFY(press(QStringLiteral("planTool_waypoint")));

    // Cleared on the vehicle too: nothing is left unsaved, so Open asks nothing.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("kept.plan"));
    QVERIFY(fileByDialog(QStringLiteral("planToolBar_save"), file));
    QTRY_VERIFY(QFile::exists(file) && !plan->dirtyForSave());
    QVERIFY(press(QStringLiteral("planToolBar_clear")));
    acceptPrompt();
    QTRY_VERIFY(count() == 1 && !plan->syncInProgress());
    QTRY_COMPARE(sim.missionItems(MAV_MISSION_TYPE_MISSION).size(), 0);
    QVERIFY(!plan->dirtyForSave());
    QVERIFY(press(QStringLiteral("planToolBar_open")));
    QuickLayoutWait::untilPolished(_scene.window());
    QVERIFY(!_scene.find(QStringLiteral("planMessageDialog_accept")));
}

// A multirotor's plan in the page, then a plane connects and its plan is loaded in place of
// it: the plan becomes the plane's, and its pattern menu no longer offers the structure scan.
void PlanRoundTripTest::patternMenuFollowsTheVehicle()
{
    QVERIFY(openWithOneWaypoint());
    PlanMasterController *plan = _scene.plan();
    const auto offered = [&] {
        QStringList names;
        for (const QVariant &entry : plan->missionController()->complexMissionItems()) {
            names.append(entry.toMap().value(QStringLiteral("canonicalName")).toString());
        }
        return names;
    };
    QVERIFY(offered().contains(QStringLiteral("Structure Scan")));

    newVehicle(MAV_TYPE_FIXED_WING);
    QVERIFY(_vehicle->connect());
    QTRY_VERIFY(plan->managerVehicle() == _vehicle->vehicle);
    // The page asks what becomes of the plan: the vehicle's is loaded.
    QVERIFY(press(QStringLiteral("planView_vehicleChangeLoad")));
    QTRY_VERIFY(!plan->syncInProgress() && count() == 1);
    QTRY_COMPARE(plan->controllerVehicle()->vehicleType(), MAV_TYPE_FIXED_WING);
    if (!plan->missionController()->homePositionSet()) {
        _scene.clickMap(mapMiddle() + QPointF(0, 160));
    }
    QTRY_VERIFY(plan->missionController()->homePositionSet());

    // What the menu shows, opened by its button.
    QVERIFY(press(QStringLiteral("planTool_pattern")));
    QVERIFY(_scene.find(QStringLiteral("planTool_pattern_Survey")));
    QVERIFY(!_scene.find(QStringLiteral("planTool_pattern_Structure Scan")));
    QTest::keyClick(_scene.window(), Qt::Key_Escape);
}

// A vehicle that changes while the fly view is shown asks nothing there: the plan view's
// question waits for the plan view, so the pilot's view stays usable.
void PlanRoundTripTest::vehicleChangeAsksOnceThePlanIsShown()
{
    QVERIFY(openWithOneWaypoint());
    PlanMasterController *plan = _scene.plan();

    _scene.planView()->setVisible(false);
    newVehicle(MAV_TYPE_QUADROTOR);
    QVERIFY(_vehicle->connect());
    QTRY_VERIFY(plan->managerVehicle() == _vehicle->vehicle);
    const auto asking = [&] {
        QQuickItem *keep = _scene.find(QStringLiteral("planView_vehicleChangeKeep"));
        return keep && keep->isVisible();
    };
    QCoreApplication::processEvents();
    QVERIFY(!asking());
    QCOMPARE(count(), 2);

    _scene.planView()->setVisible(true);
    QTRY_VERIFY(asking());
    QVERIFY(press(QStringLiteral("planView_vehicleChangeKeep")));
    QTRY_VERIFY(!asking());
    QCOMPARE(count(), 2);
}

// An edited plan cleared with the vehicle connected (its plan removed too) leaves nothing
// unsaved: Open then goes straight to its dialog (it asked about the plan just cleared).
void PlanRoundTripTest::clearedPlanLeavesNothingUnsaved()
{
    newVehicle(MAV_TYPE_QUADROTOR);
    QVERIFY(_vehicle->connect());
    QVERIFY(TestWait::until([&] { return _vehicle->vehicle->initialPlanRequestComplete(); }));
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR, QSize(1280, 800)));
    _scene.toolbar()->setProperty("visible", true);
    PlanMasterController *plan = _scene.plan();
    QTRY_VERIFY(plan->managerVehicle() == _vehicle->vehicle && !plan->syncInProgress());
    if (!plan->missionController()->homePositionSet()) {
        _scene.clickMap(mapMiddle() + QPointF(0, 160));
    }
    QVERIFY(press(QStringLiteral("planTool_waypoint")));
    _scene.clickMap(mapMiddle() + QPointF(-100, 0));
    QVERIFY(press(QStringLiteral("planTool_waypoint")));
    QTRY_COMPARE(count(), 2);
    QVERIFY(plan->dirtyForSave());

    QVERIFY(press(QStringLiteral("planToolBar_clear")));
    acceptPrompt();
    QTRY_VERIFY(count() == 1 && !plan->syncInProgress());
    QTRY_VERIFY(!plan->dirtyForSave());
    QVERIFY(press(QStringLiteral("planToolBar_open")));
    QuickLayoutWait::untilPolished(_scene.window());
    QVERIFY(!_scene.find(QStringLiteral("planMessageDialog_accept")));
    QObject *native = _scene.toolbar()->findChild<QObject *>(QStringLiteral("zvrFileDialogNative"));
    QTRY_VERIFY(native && native->property("visible").toBool());
    QMetaObject::invokeMethod(_scene.toolbar()->findChild<QObject *>(QStringLiteral("planToolBar_fileDialog")), "close");
}

QTEST_MAIN(PlanRoundTripTest)
#include "PlanRoundTripTest.moc"
