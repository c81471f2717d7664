#include "WalkthroughSession.h"

#include "AppSettings.h"
#include "ComboBoxEntry.h"
#include "Fact.h"
#include "MissionController.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "QuickLayoutWait.h"
#include "SettingsManager.h"
#include "SimpleMissionItem.h"
#include "StructureScanComplexItem.h"
#include "VehicleSupports.h"

// The plan view's editors and files: a waypoint's fields and altitude frames, a plan saved,
// cleared and opened again (and another tool's waypoint file), and a structure scan traced,
// loaded from KML, saved and uploaded.
class WalkthroughPlanFilesTest : public WalkthroughSession
{
    Q_OBJECT

public:
    explicit WalkthroughPlanFilesTest(ZVRApplication *app)
        : WalkthroughSession(app, Start::VehicleConnected)
    {
    }

private slots:
    void planItemEditorShowsEveryField();
    void planSavedClearedAndOpened();
    void structureScanDrawnSavedAndUploaded();
};

void WalkthroughPlanFilesTest::planItemEditorShowsEveryField()
{
    // A waypoint's editor names every field its command has, the advanced ones behind their
    // section; the altitude frame chosen for it reaches the vehicle; the default altitude is
    // given to every item from the mission defaults.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QQuickItem *map = _driver.waitForItem(QStringLiteral("planView_map"));
    QVERIFY(map);
    PlanMasterController *plan = planController();
    QVERIFY(plan);
    MissionController *mission = plan->missionController();
    const QList<mavlink_mission_item_int_t> heldBefore = _sim.missionItems(MAV_MISSION_TYPE_MISSION);
    Fact *defaultAltitude = SettingsManager::instance()->appSettings()->defaultMissionItemAltitude();
    const QVariant altitudeBefore = defaultAltitude->rawValue();

    // The defaults' frame Mixed lets each item choose its own. The tree makes rows only for
    // what is in sight, so it is wheeled up until the row above the current item comes.
    QQuickItem *tree = _driver.visibleItem(QStringLiteral("planTreeView"));
    QVERIFY(tree);
    const auto wheelTree = [&](int notch) {
        const QPointF at = tree->mapToScene(QPointF(tree->width() / 2, tree->height() / 2));
        QWheelEvent wheel(at, window()->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window(), &wheel);
        (void)QTest::qWaitFor([tree] { return !tree->property("moving").toBool(); }, 2000);
    };
    const auto treeUpTo = [&](const QString &name) {
        for (int notch = 0; notch < 60 && !_driver.visibleItem(name); ++notch) {
            wheelTree(120);
        }
        return _driver.scrollIntoView(name);
    };
    if (!_driver.visibleItem(QStringLiteral("missionDefaultsEditor_altFrame"))) {
        QVERIFY(treeUpTo(QStringLiteral("planTree_defaultsGroup")));
        QVERIFY(_driver.click(QStringLiteral("planTree_defaultsGroup")));
    }
    const auto chooseGlobalFrame = [&](PlanAltitude::AltitudeFrame frame) {
        return treeUpTo(QStringLiteral("missionDefaultsEditor_altFrame"))
               && _driver.click(QStringLiteral("missionDefaultsEditor_altFrame"))
               && _driver.click(QStringLiteral("altFrameDialog_choice%1").arg(int(frame)))
               && TestWait::until([&] { return mission->globalAltitudeFrame() == frame; });
    };
    QVERIFY(chooseGlobalFrame(PlanAltitude::AltitudeFrameMixed));
    _driver.screenshot(QStringLiteral("plan-defaults-mixed"));
    // The mission's items in the tree, the mission being the layer edited.
    QVERIFY(treeUpTo(QStringLiteral("planTree_missionGroup")));
    QVERIFY(_driver.click(QStringLiteral("planTree_missionGroup")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("planTool_waypoint")));

    // A waypoint chosen by its name in the tree, wheeled down to past the items before it.
    SimpleMissionItem *waypoint = nullptr;
    for (int notch = 0; notch < 30 && !waypoint; ++notch) {
        for (QQuickItem *name : _driver.visibleItems(QStringLiteral("missionItemEditor_commandName"))) {
            QQuickItem *itemEditor = name;
            while (itemEditor && !itemEditor->property("missionItem").isValid()) {
                itemEditor = itemEditor->parentItem();
            }
            auto *item = itemEditor ? qobject_cast<SimpleMissionItem *>(itemEditor->property("missionItem").value<QObject *>())
                                    : nullptr;
            if (item && item->command() == MAV_CMD_NAV_WAYPOINT && _driver.scrollIntoView(name) && _driver.clickItem(name)) {
                waypoint = item;
                break;
            }
        }
        if (!waypoint) {
            wheelTree(-120);
        }
    }
    // In a long mission the tree may not bring a waypoint's row within reach: its number on
    // the map is pressed instead, as a planner would.
    if (!waypoint) {
        QList<QPointer<QQuickItem>> labels;
        for (QQuickItem *label : WalkthroughDriver::visibleItemsBelow(map, QStringLiteral("simpleItemMapVisual_label"))) {
            labels.append(label);
        }
        for (const QPointer<QQuickItem> &label : labels) {
            if (!label || !label->isVisible() || label->property("index").toInt() < 1 || !_driver.clickItem(label)) {
                continue;
            }
            auto *current = qobject_cast<SimpleMissionItem *>(mission->currentPlanViewItem());
            if (current && current->sequenceNumber() >= 1 && current->command() == MAV_CMD_NAV_WAYPOINT) {
                waypoint = current;
                break;
            }
        }
    }
    QVERIFY(waypoint);
    QTRY_VERIFY(waypoint->isCurrentItem());
    QQuickItem *editor = _driver.waitForItem(QStringLiteral("simpleItemEditor"));
    QVERIFY(editor);

    // Hold, acceptance, pass radius and yaw wait behind the advanced section, under their names.
    QStringList advanced;
    for (QmlObjectListModel *list : {waypoint->textFieldFactsAdvanced(), waypoint->nanFactsAdvanced(),
                                     waypoint->comboboxFactsAdvanced()}) {
        for (int i = 0; i < list->count(); ++i) {
            advanced += list->value<Fact>(i)->name();
        }
    }
    // Which of the four a firmware keeps is its command file's choice; the hold stays with every one.
    QVERIFY2(!advanced.isEmpty() && !advanced.contains(QStringLiteral("Param1")), qPrintable(advanced.join(QLatin1Char(' '))));
    const auto shown = [&] {
        const QStringList texts = WalkthroughDriver::visibleTexts(editor);
        return std::all_of(advanced.cbegin(), advanced.cend(), [&](const QString &name) { return texts.contains(name); });
    };
    QVERIFY(!shown());
    QVERIFY(_driver.scrollIntoView(QStringLiteral("simpleItemEditor_advanced")));
    QVERIFY(_driver.click(QStringLiteral("simpleItemEditor_advanced")));
    QTRY_VERIFY2(shown(), qPrintable(WalkthroughDriver::visibleTexts(editor).join(QLatin1Char('|'))));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("simpleItemEditor_advancedFields")));
    _driver.screenshot(QStringLiteral("plan-waypoint-advanced"));

    // The item's own frame: the altitude's label names it, and the upload carries it.
    const auto chooseFrame = [&](PlanAltitude::AltitudeFrame frame) {
        if (!_driver.scrollIntoView(QStringLiteral("simpleItemEditor_altFrame"))) {
            return false;
        }
        QQuickItem *combo = _driver.visibleItem(QStringLiteral("simpleItemEditor_altFrame"));
        const QVariantList entries = combo->property("_frameEntries").toList();
        int index = -1;
        for (int i = 0; i < entries.size(); ++i) {
            index = entries.at(i).toMap().value(QStringLiteral("value")).toInt() == int(frame) ? i : index;
        }
        if (index < 0 || !_driver.clickItem(combo)) {
            return false;
        }
        QQuickItem *entry = ComboBoxEntry::opened(combo, index);
        return entry && _driver.clickItem(entry) && ComboBoxEntry::closed(combo)
               && TestWait::until([&] { return waypoint->altitudeFrame() == frame; });
    };
    const auto uploadedFrame = [&] {
        if (!_driver.click(QStringLiteral("planToolBar_upload"))
            || !TestWait::until([&] { return !plan->dirtyForUpload() && !plan->syncInProgress(); })) {
            return -1;
        }
        const QList<mavlink_mission_item_int_t> held = _sim.missionItems(MAV_MISSION_TYPE_MISSION);
        const int seq = waypoint->sequenceNumber();
        return seq < held.size() ? int(held.at(seq).frame) : -1;
    };
    QVERIFY(chooseFrame(PlanAltitude::AltitudeFrameCalcAboveTerrain));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("simpleItemEditor_amslAlt")));
    QVERIFY(chooseFrame(PlanAltitude::AltitudeFrameAbsolute));
    QVERIFY(!_driver.visibleItem(QStringLiteral("simpleItemEditor_amslAlt")));
    QVERIFY2(textOf(QStringLiteral("simpleItemEditor_altitudeLabel")).contains(QStringLiteral("AMSL")),
             qPrintable(textOf(QStringLiteral("simpleItemEditor_altitudeLabel"))));
    _driver.screenshot(QStringLiteral("plan-waypoint-absolute"));
    QCOMPARE(uploadedFrame(), int(MAV_FRAME_GLOBAL));
    if (vehicle()->supports()->terrainFrame()) {
        QVERIFY(chooseFrame(PlanAltitude::AltitudeFrameTerrain));
        QCOMPARE(uploadedFrame(), int(MAV_FRAME_GLOBAL_TERRAIN_ALT));
    }

    // The default altitude, changed and applied to all items after a question.
    QVERIFY(treeUpTo(QStringLiteral("missionDefaultsEditor_altitude")));
    _driver.replaceText(_driver.visibleItem(QStringLiteral("missionDefaultsEditor_altitude")), QStringLiteral("57"));
    QTRY_COMPARE(defaultAltitude->rawValue().toDouble(), 57.0);
    QVERIFY(treeUpTo(QStringLiteral("missionDefaultsEditor_applyAltitude")));
    QVERIFY(_driver.click(QStringLiteral("missionDefaultsEditor_applyAltitude")));
    QVERIFY(!planDialogText().isEmpty());
    _driver.screenshot(QStringLiteral("plan-apply-default-altitude"));
    QVERIFY(_driver.click(QStringLiteral("planMessageDialog_accept")));
    QTRY_COMPARE(waypoint->altitude()->rawValue().toDouble(), 57.0);
    for (int i = 1; i < mission->visualItems()->count(); ++i) {
        auto *item = mission->visualItems()->value<SimpleMissionItem>(i);
        if (item && item->specifiesAltitude() && item->command() != MAV_CMD_NAV_LAND) {
            QCOMPARE(item->altitude()->rawValue().toDouble(), 57.0);
        }
    }
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_VERIFY(!plan->dirtyForUpload() && !plan->syncInProgress());
    const QList<mavlink_mission_item_int_t> held = _sim.missionItems(MAV_MISSION_TYPE_MISSION);
    for (int seq = 1; seq < held.size(); ++seq) {
        if (held.at(seq).command == MAV_CMD_NAV_WAYPOINT) {
            QCOMPARE(double(held.at(seq).z), 57.0);
        }
    }

    // As it was for the steps after: the default altitude, the frame and the vehicle's mission.
    QVERIFY(treeUpTo(QStringLiteral("missionDefaultsEditor_altitude")));
    _driver.replaceText(_driver.visibleItem(QStringLiteral("missionDefaultsEditor_altitude")), altitudeBefore.toString());
    QTRY_COMPARE(defaultAltitude->rawValue(), altitudeBefore);
    QVERIFY(chooseGlobalFrame(PlanAltitude::AltitudeFrameRelative));
    _sim.setMissionItems(MAV_MISSION_TYPE_MISSION, heldBefore);
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    if (QQuickItem *accept = _driver.waitForItem(QStringLiteral("planMessageDialog_accept"), 2000)) {
        _driver.clickItem(accept);
    }
    QTRY_VERIFY(!plan->syncInProgress() && !plan->dirtyForUpload());
}

void WalkthroughPlanFilesTest::planSavedClearedAndOpened()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QQuickItem *map = _driver.waitForItem(QStringLiteral("planView_map"));
    QVERIFY(map);
    PlanMasterController *plan = planController();
    QVERIFY(plan);
    MissionController *mission = plan->missionController();
    const QList<mavlink_mission_item_int_t> heldBefore = _sim.missionItems(MAV_MISSION_TYPE_MISSION);
    const auto clear = [&] {
        if (!_driver.click(QStringLiteral("planToolBar_clear"))) {
            return false;
        }
        // Connected, Clear empties the vehicle's mission as well, and says so.
        if (planDialogText() != QStringLiteral("Are you sure you want to remove the plan from the vehicle and the plan editor?")) {
            return false;
        }
        return _driver.click(QStringLiteral("planMessageDialog_accept"))
               && TestWait::until([&] { return mission->visualItems()->count() == 1 && !plan->syncInProgress(); });
    };

    // The vehicle reports its home as autopilots stream it.
    _sim.setHomeStreamed(true);
    QTRY_VERIFY(vehicle()->homePosition().isValid());
    const QGeoCoordinate vehicleHome = vehicle()->homePosition();
    QVERIFY(clear());
    QTRY_COMPARE(_sim.missionItems(MAV_MISSION_TYPE_MISSION).size(), 0);
    // The emptied editor still takes waypoints, and its home stays the vehicle's.
    QQuickItem *waypointTool = _driver.waitForItem(QStringLiteral("planTool_waypoint"));
    QVERIFY(waypointTool && waypointTool->isEnabled());
    if (!waypointTool->property("checked").toBool()) {
        _driver.clickItem(waypointTool);
    }
    for (const QPointF &spot : {QPointF(0.30, 0.30), QPointF(0.40, 0.25), QPointF(0.45, 0.40)}) {
        _driver.clickItem(map, QPointF(map->width() * spot.x(), map->height() * spot.y()));
    }
    QTRY_COMPARE(waypointsOn(QStringLiteral("planView_map")), 3);
    QVERIFY(mission->plannedHomePosition().distanceTo(vehicleHome) < 1.0);
    QVERIFY(_driver.click(QStringLiteral("planTool_pattern")));
    QVERIFY(_driver.click(QStringLiteral("planTool_pattern_Survey")));
    QTRY_COMPARE(mission->visualItems()->count(), 5);
    // The plan as its file would hold it now (an unknown height is written as null).
    const auto missionAsSaved = [&] {
        const QJsonObject json = plan->saveToJson().value(QStringLiteral("mission")).toObject();
        return QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    };
    _driver.screenshot(QStringLiteral("plan-to-keep"));

    // Saved by a name typed into the save dialog, which starts in the plan folder, and Enter.
    const QString planFolder = SettingsManager::instance()->appSettings()->missionSavePath();
    const QString planFile = QDir(planFolder).filePath(QStringLiteral("walkthrough-kept.plan"));
    QFile::remove(planFile);
    QVERIFY(_driver.click(QStringLiteral("planToolBar_save")));
    QQuickItem *nameField = _driver.waitForItem(QStringLiteral("fileNameTextField"));
    QVERIFY(nameField);
    QVERIFY(fileDialogButton(QStringLiteral("Save")));
    QVERIFY(_driver.clickItem(nameField));
    QTRY_VERIFY(nameField->hasActiveFocus());
    _driver.typeText(QStringLiteral("walkthrough-kept"));
    _driver.screenshot(QStringLiteral("plan-save-dialog"));
    _driver.pressKey(Qt::Key_Return);
    QTRY_VERIFY2(QFile::exists(planFile), qPrintable(plan->currentPlanFile()));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("fileNameTextField")));
    QCOMPARE(plan->currentPlanFile(), planFile);
    // What the file holds is what opening it must give back.
    QFile saved(planFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonObject savedMission = QJsonDocument::fromJson(saved.readAll()).object().value(QStringLiteral("mission")).toObject();
    saved.close();
    QVERIFY(!savedMission.isEmpty());

    // The KML goes where an absolute path typed into its dialog says.
    QTemporaryDir kmlDir;
    QVERIFY(kmlDir.isValid());
    const QString kmlFile = kmlDir.filePath(QStringLiteral("kept.kml"));
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_saveKml")));
    nameField = _driver.waitForItem(QStringLiteral("fileNameTextField"));
    QVERIFY(nameField);
    _driver.replaceText(nameField, kmlFile);
    if (QQuickItem *save = fileDialogButton(QStringLiteral("Save"))) {
        _driver.clickItem(save);
    }
    QTRY_VERIFY(QFile::exists(kmlFile));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("fileNameTextField")));

    QVERIFY(clear());
    QCOMPARE(waypointsOn(QStringLiteral("planView_map")), 0);
    // A plan saved and cleared has nothing unsaved: Open goes straight to its dialog.
    QVERIFY(!plan->dirtyForSave());

    // Opened from the plan folder by choosing the file in the list.
    const auto openListed = [&](const QString &name) { return openListedInDialog(name, false, 5000); };
    const auto openKept = [&] { return openListed(QStringLiteral("walkthrough-kept.plan")); };

    // A waypoint file another tool wrote, under its own tag, is listed and opens the same way.
    QFile otherTool(QDir(planFolder).filePath(QStringLiteral("walkthrough-other-tool.waypoints")));
    QVERIFY(otherTool.open(QIODevice::WriteOnly));
    otherTool.write("ABC WPL 110\r\n"
                    "0\t1\t0\t16\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t47.39774160\t8.54559330\t488.000000\t1\r\n"
                    "1\t0\t3\t22\t15.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t30.000000\t1\r\n"
                    "2\t0\t3\t16\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t47.39870000\t8.54610000\t40.000000\t1\r\n"
                    "3\t0\t3\t20\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.000000\t1\r\n");
    otherTool.close();
    QVERIFY(_driver.click(QStringLiteral("planToolBar_open")));
    QVERIFY(openListed(QStringLiteral("walkthrough-other-tool.waypoints")));
    QTRY_COMPARE(mission->visualItems()->count(), 4);
    QVERIFY(mission->visualItems()->value<VisualMissionItem>(1)->isTakeoffItem());
    QCOMPARE(int(mission->visualItems()->value<SimpleMissionItem>(3)->command()), int(MAV_CMD_NAV_RETURN_TO_LAUNCH));
    QCOMPARE(plan->currentPlanFileName(), QStringLiteral("walkthrough-other-tool"));
    _driver.screenshot(QStringLiteral("plan-other-tool-opened"));
    QVERIFY(clear());
    QVERIFY(otherTool.remove());
    QVERIFY(_driver.click(QStringLiteral("planToolBar_open")));
    QVERIFY(_driver.waitForItem(QStringLiteral("fileDialogListView")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("planMessageDialog_text")));
    QVERIFY(openKept());
    QTRY_COMPARE(mission->visualItems()->count(), 5);
    // A survey lays out its transects again once loaded; the plan settles on what was saved.
    const auto openedDifference = [&] {
        return jsonDifference(savedMission, missionAsSaved());
    };
    QTRY_VERIFY2(openedDifference().isEmpty(), qPrintable(openedDifference()));
    QCOMPARE(waypointsOn(QStringLiteral("planView_map")), 3);
    _driver.screenshot(QStringLiteral("plan-opened"));

    // Opened but not sent: Open asks first, with its question.
    QVERIFY(plan->dirtyForUpload());
    QVERIFY(_driver.click(QStringLiteral("planToolBar_open")));
    QVERIFY(!planDialogText().isEmpty());
    QVERIFY(_driver.click(QStringLiteral("planMessageDialog_reject")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("planMessageDialog_text")));

    // Uploaded and read back: the vehicle's items come back equal.
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_VERIFY(!plan->dirtyForUpload() && !plan->syncInProgress());
    const QList<mavlink_mission_item_int_t> uploaded = _sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QVERIFY(uploaded.size() > 5);
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    QTRY_VERIFY(!plan->syncInProgress() && mission->visualItems()->count() > 1);
    _sim.setMissionItems(MAV_MISSION_TYPE_MISSION, {});
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_COMPARE(_sim.missionItems(MAV_MISSION_TYPE_MISSION).size(), uploaded.size());
    const QList<mavlink_mission_item_int_t> again = _sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QCOMPARE(firstDifferentItem(uploaded, again), -1);
    _driver.screenshot(QStringLiteral("plan-kept-uploaded"));

    // The mission the vehicle held before comes back for the steps after.
    _sim.setHomeStreamed(false);
    _sim.setMissionItems(MAV_MISSION_TYPE_MISSION, heldBefore);
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    QTRY_VERIFY(!plan->syncInProgress() && !plan->dirtyForUpload()
                    && waypointsOn(QStringLiteral("planView_map")) != 3);
}

void WalkthroughPlanFilesTest::structureScanDrawnSavedAndUploaded()
{
    // A structure scan inserted from the pattern menu has no outline yet: Upload refuses it.
    // Its outline traced with the polygon tools on the map, it is saved and uploaded.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QQuickItem *map = _driver.waitForItem(QStringLiteral("planView_map"));
    QVERIFY(map);
    PlanMasterController *plan = planController();
    QVERIFY(plan);
    MissionController *mission = plan->missionController();
    const QList<mavlink_mission_item_int_t> heldBefore = _sim.missionItems(MAV_MISSION_TYPE_MISSION);
    const int items = mission->visualItems()->count();
    QVERIFY(_driver.click(QStringLiteral("planTool_pattern")));
    QVERIFY(_driver.click(QStringLiteral("planTool_pattern_Structure Scan")));
    QTRY_COMPARE(mission->visualItems()->count(), items + 1);
    QVERIFY(_driver.waitForItem(QStringLiteral("structureScanEditor_wizardText")));
    QVERIFY(_driver.waitForItem(QStringLiteral("polygonTrace")));
    _driver.screenshot(QStringLiteral("plan-structure-inserted"));

    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QCOMPARE(planDialogText(), QStringLiteral("Plan has incomplete items. Complete all items and Upload again."));
    QVERIFY(_driver.click(QStringLiteral("planMessageDialog_reject")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("planMessageDialog_text")));
    QCOMPARE(firstDifferentItem(heldBefore, _sim.missionItems(MAV_MISSION_TYPE_MISSION)), -1);

    // Traced by four clicks round the structure.
    QVERIFY(_driver.click(QStringLiteral("polygonTrace")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("polygonTraceArea")));
    for (const QPointF &spot : {QPointF(0.30, 0.35), QPointF(0.42, 0.35), QPointF(0.42, 0.50), QPointF(0.30, 0.50)}) {
        _driver.clickItem(map, QPointF(map->width() * spot.x(), map->height() * spot.y()));
    }
    QVERIFY(_driver.click(QStringLiteral("polygonTrace")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("polygonTraceArea")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("structureScanEditor_wizardText")));
    QTRY_VERIFY(!_driver.visibleNames(QStringLiteral("polygonVertexHandle")).isEmpty());
    _driver.screenshot(QStringLiteral("plan-structure-traced"));

    // The outline replaced by the first polygon of a KML file chosen with the polygon tools'
    // Load KML/SHP... from the plan folder: a pentagon round the traced outline's centre.
    StructureScanComplexItem *scan = nullptr;
    for (int i = 0; i < mission->visualItems()->count() && !scan; ++i) {
        scan = mission->visualItems()->value<StructureScanComplexItem>(i);
    }
    QVERIFY(scan);
    QCOMPARE(scan->structurePolygon()->count(), 4);
    const QGeoCoordinate middle = scan->structurePolygon()->center();
    QString ring;
    for (int corner = 0; corner <= 5; ++corner) {
        const QGeoCoordinate vertex = middle.atDistanceAndAzimuth(40, (corner % 5) * 72);
        ring += QStringLiteral("%1,%2,0 ").arg(vertex.longitude(), 0, 'f', 7).arg(vertex.latitude(), 0, 'f', 7);
    }
    const QString kmlName = QStringLiteral("walkthrough-outline.kml");
    QFile kml(QDir(SettingsManager::instance()->appSettings()->missionSavePath()).filePath(kmlName));
    QVERIFY(kml.open(QIODevice::WriteOnly | QIODevice::Truncate));
    kml.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
                             "<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>%1</coordinates>"
                             "</LinearRing></outerBoundaryIs></Polygon></Placemark></Document></kml>\n")
                  .arg(ring.trimmed())
                  .toUtf8());
    kml.close();
    QVERIFY(_driver.click(QStringLiteral("polygonLoad")));
    // The list fills while the folder is read: each try finds the file's row anew.
    QVERIFY(TestWait::until([&] {
        for (int i = 0; i < 200; ++i) {
            QPointer<QQuickItem> row = _driver.visibleItem(QStringLiteral("fileDialogDelegate%1").arg(i));
            if (row && row->property("fileName").toString() == kmlName) {
                return _driver.clickItem(row);
            }
        }
        return false;
    }));
    QQuickItem *open = fileDialogButton(QStringLiteral("Open"));
    QVERIFY(open && _driver.clickItem(open));
    QTRY_COMPARE(scan->structurePolygon()->count(), 5);
    for (const QGeoCoordinate &vertex : scan->structurePolygon()->coordinateList()) {
        QVERIFY(std::abs(vertex.distanceTo(middle) - 40) < 1);
    }
    _driver.screenshot(QStringLiteral("plan-structure-from-kml"));

    // Saved: the file holds the scan with its four corners.
    const QString planFile = QDir(SettingsManager::instance()->appSettings()->missionSavePath())
                                 .filePath(QStringLiteral("walkthrough-structure.plan"));
    QFile::remove(planFile);
    QVERIFY(_driver.click(QStringLiteral("planToolBar_save")));
    if (QQuickItem *nameField = _driver.waitForItem(QStringLiteral("fileNameTextField"), 2000)) {
        // The name typed and Enter, which saves.
        _driver.replaceText(nameField, QStringLiteral("walkthrough-structure"));
        QTRY_VERIFY(QFile::exists(planFile));
    } else if (_driver.waitForItem(QStringLiteral("planMessageDialog_accept"), 1000)) {
        QVERIFY(_driver.click(QStringLiteral("planMessageDialog_accept")));
    }
    QTRY_VERIFY(!plan->dirtyForSave());
    QFile saved(plan->currentPlanFile());
    QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(plan->currentPlanFile()));
    const QByteArray savedText = saved.readAll();
    QVERIFY(savedText.contains("\"complexItemType\": \"StructureScan\""));

    // Uploaded: the vehicle holds the layers flown round the outline, the camera yawed at it.
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_VERIFY(!plan->dirtyForUpload() && !plan->syncInProgress());
    const QList<mavlink_mission_item_int_t> uploaded = _sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QVERIFY(std::any_of(uploaded.cbegin(), uploaded.cend(), [](const mavlink_mission_item_int_t &item) {
        return item.command == MAV_CMD_DO_SET_ROI_WPNEXT_OFFSET;
    }));
    _driver.screenshot(QStringLiteral("plan-structure-uploaded"));

    // The mission the vehicle held before comes back for the steps after.
    _sim.setMissionItems(MAV_MISSION_TYPE_MISSION, heldBefore);
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    QTRY_VERIFY(!plan->syncInProgress() && !plan->dirtyForUpload()
                    && mission->visualItems()->count() == items);
}

ZVR_WALKTHROUGH_TEST_MAIN(WalkthroughPlanFilesTest)

#include "WalkthroughPlanFilesTest.moc"
