#include "WalkthroughSession.h"

#include "CorridorScanComplexItem.h"
#include "Fact.h"
#include "MissionController.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "QuickLayoutWait.h"
#include "RallyPoint.h"
#include "RallyPointController.h"

// The plan view against vehicle 1's mission: the plan tree, a rally point, waypoints uploaded
// and downloaded, surveys and corridor scans, survey presets and the map tools, and every
// pattern the menu offers.
class WalkthroughPlanTest : public WalkthroughSession
{
    Q_OBJECT

public:
    explicit WalkthroughPlanTest(ZVRApplication *app)
        : WalkthroughSession(app, Start::VehicleConnected)
    {
    }

private slots:
    void planViewTreeOpens();
    void planRallyPointDragged();
    void planUploadAndDownload();
    void surveyAndCorridorRoundTrip();
    void surveyPresetsAndPlanMapTools();
    void planViewPatternsOpen();
};

void WalkthroughPlanTest::planViewTreeOpens()
{
    // Each group of the plan's tree opens with its editors: the plan's file, its defaults, the
    // mission's items, the fence and the rally points; then the mission is edited again.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QVERIFY(_driver.waitForItem(QStringLiteral("planTree_missionGroup")));
    // From the bottom up, so a group that opens pushes none still to come out of the view.
    const auto unvisited = [this](const QStringList &visited) {
        QStringList names;
        for (const QString &name : _driver.visibleNames(QStringLiteral("planTree_"))) {
            if (!visited.contains(name)) {
                names.prepend(name);
            }
        }
        return names;
    };
    const auto clickGroup = [this](const QString &group) {
        revealPlanTreeRow(group);
        return _driver.scrollIntoView(group) && _driver.click(group);
    };
    // A row the tree rebuilt under the visit (its rows are made again as groups open and the
    // list moves) is looked for again, twice at most. As the tree places its current item again
    // it may scroll a row out of sight just after the wheel brought it: the wheel turns until
    // the row stays, which the visit, finding it at once, then clicks.
    const auto visitGroups = [this](const QStringList &names) {
        QStringList found;
        for (const QString &name : names) {
            QStringList problems;
            for (int attempt = 0; attempt < 3; ++attempt) {
                (void)TestWait::until([&] {
                    revealPlanTreeRow(name);
                    return _driver.visibleItem(name) != nullptr;
                });
                problems = visitEach({name}, [](const QString &) { return true; });
                if (problems != QStringList{name + QStringLiteral(": not shown")}) {
                    break;
                }
            }
            found += problems;
        }
        return found;
    };
    QStringList groups = unvisited({});
    QStringList problems = visitGroups(groups);
    // The plan's file and its defaults fold again as they were; with the fence's short editor
    // open the groups below the mission's items come into view.
    for (const QString &folding : {QStringLiteral("planTree_planFileGroup"), QStringLiteral("planTree_defaultsGroup")}) {
        QVERIFY(!groups.contains(folding) || clickGroup(folding));
    }
    QVERIFY(clickGroup(QStringLiteral("planTree_fenceGroup")));
    const QStringList below = unvisited(groups);
    problems += visitGroups(below);
    groups += below;
    QVERIFY(clickGroup(QStringLiteral("planTree_missionGroup")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("planTool_waypoint")));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY2(groups.contains(QStringLiteral("planTree_transformGroup")), qPrintable(groups.join(QLatin1Char(' '))));
}

void WalkthroughPlanTest::planRallyPointDragged()
{
    // A rally point placed on the map shows its fields in the tree, and the selected one
    // moves when its marker is dragged.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QQuickItem *map = _driver.waitForItem(QStringLiteral("planView_map"));
    QVERIFY(map);
    PlanMasterController *plan = planController();
    QVERIFY(plan);
    RallyPointController *rally = plan->rallyPointController();
    QVERIFY(rally->supported());
    const auto clickGroup = [this](const QString &group) {
        return _driver.scrollIntoView(group) && _driver.click(group);
    };
    // The fence's short editor brings the groups below the mission's items into view.
    QVERIFY(clickGroup(QStringLiteral("planTree_fenceGroup")));
    QVERIFY(clickGroup(QStringLiteral("planTree_rallyGroup")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("rallyPointHeaderEditor")));
    const int before = rally->points()->count();
    _driver.clickItem(map, QPointF(map->width() * 0.55, map->height() * 0.55));
    QTRY_COMPARE(rally->points()->count(), before + 1);
    auto *point = qobject_cast<RallyPoint *>(rally->currentRallyPoint());
    QVERIFY(point);
    const QGeoCoordinate placed = point->coordinate();

    QVERIFY(_driver.scrollIntoView(QStringLiteral("rallyPointFields")));
    QQuickItem *fields = _driver.visibleItem(QStringLiteral("rallyPointFields"));
    QVERIFY(fields);
    const QStringList texts = WalkthroughDriver::visibleTexts(fields);
    // Three labelled fields (latitude, longitude, relative altitude) and the altitude's unit.
    QVERIFY2(texts.size() >= 4 && texts.contains(QStringLiteral("m")), qPrintable(texts.join(QLatin1String(", "))));

    QQuickItem *handle = _driver.waitForItem(QStringLiteral("planView_rallyPointDrag"));
    QVERIFY(handle);
    QTRY_VERIFY(handle->isVisible());
    const QPointF from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
    _driver.drag(from, from + QPointF(120, 60));
    QTRY_VERIFY(point->coordinate().distanceTo(placed) > 10);
    // East and south of where it was, at the height it had.
    QVERIFY(point->coordinate().longitude() > placed.longitude());
    QVERIFY(point->coordinate().latitude() < placed.latitude());
    QCOMPARE(point->coordinate().altitude(), placed.altitude());
    _driver.screenshot(QStringLiteral("plan-rally-dragged"));

    QVERIFY(_driver.click(QStringLiteral("rallyPointDelete")));
    QTRY_COMPARE(rally->points()->count(), before);
    QVERIFY(clickGroup(QStringLiteral("planTree_missionGroup")));
}

void WalkthroughPlanTest::planUploadAndDownload()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QQuickItem *map = _driver.waitForItem(QStringLiteral("planView_map"));
    QVERIFY(map);
    const auto planWaypoints = [this] { return waypointsOn(QStringLiteral("planView_map")); };
    QCOMPARE(planWaypoints(), kMissionWaypoints);

    // Three waypoints by clicking the map with the waypoint tool on.
    QVERIFY(_driver.click(QStringLiteral("planTool_waypoint")));
    const QList<QPointF> spots = {{0.30, 0.30}, {0.40, 0.25}, {0.45, 0.40}};
    for (const QPointF &spot : spots) {
        _driver.clickItem(map, QPointF(map->width() * spot.x(), map->height() * spot.y()));
    }
    QTRY_COMPARE(planWaypoints(), kMissionWaypoints + 3);
    _driver.screenshot(QStringLiteral("plan-three-waypoints"));

    // Uploaded: the vehicle holds its launch point and all eight.
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_COMPARE(_sim.missionItems(MAV_MISSION_TYPE_MISSION).size(), 1 + kMissionWaypoints + 3);
    const QList<mavlink_mission_item_int_t> held = _sim.missionItems(MAV_MISSION_TYPE_MISSION);

    // Clear on a connected vehicle clears the vehicle's mission too, so a fourth waypoint that
    // is not uploaded stands for the local change; the download brings back what the vehicle holds.
    QQuickItem *waypointTool = _driver.visibleItem(QStringLiteral("planTool_waypoint"));
    QVERIFY(waypointTool);
    if (!waypointTool->property("checked").toBool()) {
        _driver.clickItem(waypointTool);
    }
    _driver.clickItem(map, QPointF(map->width() * 0.15, map->height() * 0.70));
    QTRY_COMPARE(planWaypoints(), kMissionWaypoints + 4);
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    QVERIFY(_driver.click(QStringLiteral("planMessageDialog_accept")));
    QTRY_COMPARE(planWaypoints(), kMissionWaypoints + 3);
    QCOMPARE(_sim.missionItems(MAV_MISSION_TYPE_MISSION).size(), held.size());
    _driver.screenshot(QStringLiteral("plan-downloaded"));
}

void WalkthroughPlanTest::surveyAndCorridorRoundTrip()
{
    // A survey and a corridor scan from the pattern menu, each with an edited setting and a
    // rotated entry.
    const auto insertPattern = [this](const QString &name) {
        return _driver.click(QStringLiteral("planTool_pattern")) && _driver.click(QStringLiteral("planTool_pattern_") + name);
    };
    const auto edit = [this](const QString &fieldName, const QString &text) {
        // Looked up again once in sight: the tree may make the row anew while it scrolls.
        if (!_driver.waitForItem(fieldName) || !_driver.scrollIntoView(fieldName)) {
            return false;
        }
        QQuickItem *field = _driver.visibleItem(fieldName);
        auto *textField = field ? field->property("textField").value<QQuickItem *>() : nullptr;
        if (!textField) {
            return false;
        }
        _driver.replaceText(textField, text);
        const Fact *fact = field->property("fact").value<Fact *>();
        return fact && fact->rawValue().toDouble() == text.toDouble();
    };
    QVERIFY(insertPattern(QStringLiteral("Survey")));
    _driver.screenshot(QStringLiteral("plan-survey-inserted"));
    QVERIFY(edit(QStringLiteral("surveyEditor_angle"), QStringLiteral("30")));
    QVERIFY(_driver.click(QStringLiteral("surveyEditor_rotateEntry")));
    _driver.screenshot(QStringLiteral("plan-survey"));
    QVERIFY(insertPattern(QStringLiteral("Corridor Scan")));
    // The "+" between two vertices of the corridor's line adds a vertex there.
    CorridorScanComplexItem *corridor = nullptr;
    QTRY_VERIFY(corridor = qobject_cast<CorridorScanComplexItem *>(
                    planController()->missionController()->currentPlanViewItem()));
    const int vertices = corridor->corridorPolyline()->count();
    QVERIFY(_driver.click(QStringLiteral("polylineSplitHandle")));
    QTRY_COMPARE(corridor->corridorPolyline()->count(), vertices + 1);
    QVERIFY(edit(QStringLiteral("corridorEditor_width"), QStringLiteral("60")));
    QVERIFY(_driver.click(QStringLiteral("corridorEditor_rotateEntry")));
    _driver.screenshot(QStringLiteral("plan-corridor"));

    // Uploaded, downloaded into the editor and uploaded again: the vehicle holds the same
    // items both times.
    const int before = _sim.missionItems(MAV_MISSION_TYPE_MISSION).size();
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_VERIFY(_sim.missionItems(MAV_MISSION_TYPE_MISSION).size() > before + 10);
    const QList<mavlink_mission_item_int_t> uploaded = _sim.missionItems(MAV_MISSION_TYPE_MISSION);
    // The download folds the camera commands into the waypoints' camera sections, so the
    // editor's item count changes but not the mission.
    PlanMasterController *plan = planController();
    QVERIFY(plan);
    const int shownBefore = plan->missionController()->visualItems()->count();
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    if (QQuickItem *accept = _driver.waitForItem(QStringLiteral("planMessageDialog_accept"), 1000)) {
        _driver.clickItem(accept);
    }
    QTRY_VERIFY(plan->missionController()->visualItems()->count() != shownBefore && !plan->syncInProgress());
    _driver.screenshot(QStringLiteral("plan-patterns-downloaded"));
    _sim.setMissionItems(MAV_MISSION_TYPE_MISSION, {});
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_COMPARE(_sim.missionItems(MAV_MISSION_TYPE_MISSION).size(), uploaded.size());
    const QList<mavlink_mission_item_int_t> again = _sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QCOMPARE(firstDifferentItem(uploaded, again), -1);
}

void WalkthroughPlanTest::surveyPresetsAndPlanMapTools()
{
    QVERIFY(_driver.visibleItem(QStringLiteral("mainView_plan")));
    QVERIFY(_driver.click(QStringLiteral("planTool_pattern")) && _driver.click(QStringLiteral("planTool_pattern_Survey")));
    QVERIFY(_driver.waitForItem(QStringLiteral("surveyEditor_angle")));

    // The panel's rows lie one under the other: no group header over the survey's editor.
    QuickLayoutWait::untilPolished(window());
    _driver.screenshot(QStringLiteral("plan-survey-panel"));
    const auto overlaps = [this] {
        QList<QQuickItem *> rows = _driver.visibleItems(QStringLiteral("missionItemEditor"));
        for (const QString &group : _driver.visibleNames(QStringLiteral("planTree_"))) {
            rows += _driver.visibleItems(group);
        }
        QStringList found;
        for (int i = 0; i < rows.size(); ++i) {
            const QRectF a = rows[i]->mapRectToScene(QRectF(0, 0, rows[i]->width(), rows[i]->height())).adjusted(0, 1, 0, -1);
            for (int j = i + 1; j < rows.size(); ++j) {
                const QRectF b = rows[j]->mapRectToScene(QRectF(0, 0, rows[j]->width(), rows[j]->height()));
                if (a.intersects(b)) {
                    found.append(rows[i]->objectName() + QStringLiteral(" / ") + rows[j]->objectName());
                }
            }
        }
        return found;
    };
    QTRY_COMPARE(overlaps(), QStringList());

    // A preset keeps the angle; changed and loaded back it returns; deleted it is gone.
    const auto angleField = [this] { return _driver.waitForItem(QStringLiteral("surveyEditor_angle")); };
    const auto setAngle = [&](const QString &text) {
        QQuickItem *field = angleField();
        auto *textField = field ? field->property("textField").value<QQuickItem *>() : nullptr;
        if (!textField || !_driver.scrollIntoView(textField)) {
            return false;
        }
        _driver.replaceText(textField, text);
        return true;
    };
    const auto angle = [&] {
        QQuickItem *field = angleField();
        const Fact *fact = field ? field->property("fact").value<Fact *>() : nullptr;
        return fact ? fact->rawValue().toDouble() : qQNaN();
    };
    QVERIFY(setAngle(QStringLiteral("35")));
    QCOMPARE(angle(), 35.0);
    // Typed key by key, so in Latin letters.
    const QString presetName = QStringLiteral("Field 35");
    QVERIFY(_driver.scrollIntoView(QStringLiteral("transectTab_presets")) && _driver.click(QStringLiteral("transectTab_presets")));
    QQuickItem *nameField = _driver.waitForItem(QStringLiteral("transectPresets_name"));
    QVERIFY(nameField && _driver.scrollIntoView(nameField));
    _driver.replaceText(nameField, presetName);
    QVERIFY(_driver.scrollIntoView(QStringLiteral("transectPresets_save")) && _driver.click(QStringLiteral("transectPresets_save")));
    QObject *survey = _driver.visibleItem(QStringLiteral("transectEditor_presetsPage"))->property("missionItem").value<QObject *>();
    QVERIFY(survey);
    QTRY_VERIFY(survey->property("presetNames").toStringList().contains(presetName));
    _driver.screenshot(QStringLiteral("plan-survey-preset-saved"));

    QVERIFY(_driver.scrollIntoView(QStringLiteral("transectTab_grid")) && _driver.click(QStringLiteral("transectTab_grid")));
    QVERIFY(setAngle(QStringLiteral("70")));
    QCOMPARE(angle(), 70.0);
    QVERIFY(_driver.scrollIntoView(QStringLiteral("transectTab_presets")) && _driver.click(QStringLiteral("transectTab_presets")));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("transectPresets_combo")));
    QVERIFY(chooseInCombo(QStringLiteral("transectPresets_combo"), presetName));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("transectPresets_apply")) && _driver.click(QStringLiteral("transectPresets_apply")));
    // The angle is read where a person sees it, on the grid page.
    QVERIFY(_driver.scrollIntoView(QStringLiteral("transectTab_grid")) && _driver.click(QStringLiteral("transectTab_grid")));
    QTRY_COMPARE(angle(), 35.0);
    QVERIFY(_driver.scrollIntoView(QStringLiteral("transectTab_presets")) && _driver.click(QStringLiteral("transectTab_presets")));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("transectPresets_delete")) && _driver.click(QStringLiteral("transectPresets_delete")));
    QTRY_VERIFY(!survey->property("presetNames").toStringList().contains(presetName));
    QVERIFY(QSettings().value(QStringLiteral("Survey/_presets/") + presetName).isNull());
    _driver.screenshot(QStringLiteral("plan-survey-preset-deleted"));

    // The camera page chooses the camera and shows the spacing it gives.
    QVERIFY(_driver.scrollIntoView(QStringLiteral("transectTab_camera")) && _driver.click(QStringLiteral("transectTab_camera")));
    QVERIFY(_driver.waitForItem(QStringLiteral("cameraCalcCamera_brand")));
    QVERIFY(_driver.waitForItem(QStringLiteral("cameraCalcGrid_spacing")));
    _driver.screenshot(QStringLiteral("plan-survey-camera"));

    // The vehicle is drawn on the plan's map.
    QTRY_VERIFY(!WalkthroughDriver::visibleItemsBelow(_driver.visibleItem(QStringLiteral("planView_map")),
                                                      QStringLiteral("vehicleMapItem_icon")).isEmpty());

    // Centre map, Specified Location: the map goes to the typed coordinate.
    QVERIFY(_driver.click(QStringLiteral("planView_centerMap")));
    QVERIFY(_driver.click(QStringLiteral("centerSpecifiedLocation")));
    QQuickItem *latitude = _driver.waitForItem(QStringLiteral("editPosition_latitude"));
    QQuickItem *longitude = _driver.waitForItem(QStringLiteral("editPosition_longitude"));
    QVERIFY(latitude && longitude);
    _driver.replaceText(latitude, QStringLiteral("48.5"));
    _driver.replaceText(longitude, QStringLiteral("35.25"));
    _driver.screenshot(QStringLiteral("plan-specify-position"));
    QQuickItem *moveRow = _driver.visibleItem(QStringLiteral("editPosition_move"));
    QVERIFY(moveRow);
    QQuickItem *move = WalkthroughDriver::visibleButtonBelow(moveRow, moveRow->property("buttonText").toString());
    QVERIFY(move);
    _driver.clickItem(move);
    QQuickItem *map = _driver.visibleItem(QStringLiteral("planView_map"));
    QVERIFY(map);
    QTRY_VERIFY2(map->property("center").value<QGeoCoordinate>().distanceTo(QGeoCoordinate(48.5, 35.25)) < 1,
                 qPrintable(map->property("center").value<QGeoCoordinate>().toString()));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("editPosition_move")));
    _driver.screenshot(QStringLiteral("plan-map-at-position"));

    // Escape closes the centre-map panel as it closes a menu.
    QVERIFY(_driver.click(QStringLiteral("planView_centerMap")));
    QVERIFY(_driver.waitForItem(QStringLiteral("centerVehicle")));
    _driver.pressKey(Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("centerVehicle")));

    // Centre map, Vehicle: back where the vehicle is.
    QVERIFY(_driver.click(QStringLiteral("planView_centerMap")));
    QVERIFY(_driver.click(QStringLiteral("centerVehicle")));
    QTRY_VERIFY(map->property("center").value<QGeoCoordinate>().distanceTo(vehicle()->coordinate()) < 50);

    // The plan the vehicle holds comes back for the steps after.
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    if (QQuickItem *accept = _driver.waitForItem(QStringLiteral("planMessageDialog_accept"), 2000)) {
        _driver.clickItem(accept);
    }
    PlanMasterController *plan = planController();
    QVERIFY(plan);
    QTRY_VERIFY(!plan->syncInProgress() && !plan->dirtyForUpload());
}

void WalkthroughPlanTest::planViewPatternsOpen()
{
    // Each complex pattern the menu offers, inserted, opens its editor.
    QVERIFY(_driver.visibleItem(QStringLiteral("mainView_plan")));
    QVERIFY(_driver.click(QStringLiteral("planTool_pattern")));
    QTRY_VERIFY(!_driver.visibleNames(QStringLiteral("planTool_pattern_")).isEmpty());
    const QStringList patterns = _driver.visibleNames(QStringLiteral("planTool_pattern_"));
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(_driver.visibleNames(QStringLiteral("planTool_pattern_")).isEmpty());
    QStringList problems;
    for (const QString &pattern : patterns) {
        PlanMasterController *plan = planController();
        QVERIFY(plan);
        const int items = plan->missionController()->visualItems()->count();
        QVERIFY(_driver.click(QStringLiteral("planTool_pattern")));
        problems += visitEach({pattern}, [&](const QString &) { return plan->missionController()->visualItems()->count() > items; });
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The plan the vehicle holds comes back for the steps after.
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    if (QQuickItem *accept = _driver.waitForItem(QStringLiteral("planMessageDialog_accept"), 2000)) {
        _driver.clickItem(accept);
    }
    PlanMasterController *plan = planController();
    QVERIFY(plan);
    QTRY_VERIFY(!plan->syncInProgress() && !plan->dirtyForUpload());
}

ZVR_WALKTHROUGH_TEST_MAIN(WalkthroughPlanTest)

#include "WalkthroughPlanTest.moc"
