#include "WalkthroughSession.h"

#include "AppSettings.h"
#include "FixedWingLandingComplexItem.h"
#include "GeoFenceController.h"
#include "MissionController.h"
#include "ParameterManager.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "QuickLayoutWait.h"
#include "SettingsManager.h"
#include "ZVRFenceCircle.h"

// Fences and landings: the circle fence vehicle 1's parameters enforce, a circle fence and a
// breach return point drawn in the plan view, and a fixed-wing landing planned for the plane
// (vehicle 2).
class WalkthroughFenceTest : public WalkthroughSession
{
    Q_OBJECT

public:
    explicit WalkthroughFenceTest(ZVRApplication *app)
        : WalkthroughSession(app, Start::PlaneToo)
    {
    }

private slots:
    void vehicleCircleFenceDrawnAroundHome();
    void fenceCircleRadiusAndReturnPoint();
    void planFixedWingLanding();
};

void WalkthroughFenceTest::vehicleCircleFenceDrawnAroundHome()
{
    // The fence the vehicle's parameters enforce: turned on from the safety page, its circle
    // is drawn around home on the fly map and on the plan map.
    _sim.setHomeStreamed(true);
    QTRY_VERIFY(vehicle()->homePosition().isValid());
    const auto switchFence = [this](int enabled) {
        if (!chooseView(QStringLiteral("toolbar_viewConfigure"))) {
            return false;
        }
        QQuickItem *search = _driver.waitForItem(QStringLiteral("configSearchField"));
        if (!search) {
            return false;
        }
        _driver.replaceText(search, QStringLiteral("fence"));
        const bool clicked = _driver.click(QStringLiteral("configComponentButton_Flight Safety"))
                             && _driver.waitForItem(QStringLiteral("FENCE_ENABLE Enabled"))
                             && _driver.click(QStringLiteral("FENCE_ENABLE Enabled"));
        const Fact *fact = vehicle()->parameterManager()->getParameter(-1, QStringLiteral("FENCE_ENABLE"));
        const bool written = clicked && TestWait::until([&] { return fact->rawValue().toInt() == enabled; });
        _driver.replaceText(search, QString());
        return written;
    };
    QVERIFY(switchFence(1));
    _driver.screenshot(QStringLiteral("configuration-fence-enabled"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QQuickItem *flyCircle = nullptr;
    QTRY_VERIFY(flyCircle = _driver.visibleItem(QStringLiteral("flyViewParamCircularFence")));
    QCOMPARE(flyCircle->property("radius").toDouble(), 300.0);
    _driver.screenshot(QStringLiteral("fly-vehicle-circle-fence"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QQuickItem *planCircle = nullptr;
    QTRY_VERIFY(planCircle = _driver.visibleItem(QStringLiteral("geoFenceParamCircle")));
    QCOMPARE(planCircle->property("radius").toDouble(), 300.0);
    _driver.screenshot(QStringLiteral("plan-vehicle-circle-fence"));

    // Off again for the steps after.
    QVERIFY(switchFence(0));
    _sim.setHomeStreamed(false);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("flyViewParamCircularFence")));
}

void WalkthroughFenceTest::fenceCircleRadiusAndReturnPoint()
{
    // On the fence layer: a circle fence whose radius is typed in the editor, and a breach
    // return point placed, raised and dragged; both reach the vehicle.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QQuickItem *map = _driver.waitForItem(QStringLiteral("planView_map"));
    QVERIFY(map);
    PlanMasterController *plan = planController();
    QVERIFY(plan);
    GeoFenceController *fence = plan->geoFenceController();
    QVERIFY(fence->supported());
    // The layer switcher opens the fence's group, however long the mission's list is.
    const auto onFenceLayer = [this] {
        QQuickItem *page = _driver.visibleItem(QStringLiteral("mainView_plan"));
        if (!page || page->property("editingLayer").toInt() != 2) {
            return _driver.click(QStringLiteral("planView_currentLayer")) && _driver.click(QStringLiteral("planView_layer_2"));
        }
        // A click that landed on the group's header folded it.
        if (!_driver.visibleItem(QStringLiteral("geoFenceEditor"))) {
            return _driver.scrollIntoView(QStringLiteral("planTree_fenceGroup")) && _driver.click(QStringLiteral("planTree_fenceGroup"))
                   && _driver.waitForItem(QStringLiteral("geoFenceEditor"), 1000);
        }
        return true;
    };
    QVERIFY(onFenceLayer());
    // The tree lays the fence's editor out again as the layer opens and shapes come and go,
    // so a click may land on the group below: each try finds the control anew on the layer.
    const auto clickInEditor = [&](const QString &name, const std::function<bool()> &done) {
        return TestWait::until([&] {
            if (!done() && onFenceLayer() && _driver.scrollIntoView(name)) {
                _driver.click(name);
            }
            return done();
        });
    };
    const auto typeInto = [&](const QString &name, const QString &text, const std::function<bool()> &done) {
        return TestWait::until([&] {
            if (!done() && onFenceLayer() && _driver.scrollIntoView(name)) {
                QPointer<QQuickItem> field = _driver.visibleItem(name);
                QPointer<QQuickItem> textField = field ? field->property("textField").value<QQuickItem *>() : nullptr;
                if (textField && !textField->property("text").toString().isEmpty()) {
                    _driver.replaceText(textField, text);
                }
            }
            return done();
        });
    };
    QVERIFY(clickInEditor(QStringLiteral("geoFenceEditor_placeReturnPoint"),
                          [fence] { return fence->breachReturnPoint().isValid(); }));
    QVERIFY(typeInto(QStringLiteral("geoFenceEditor_returnAltitude"), QStringLiteral("35"),
                     [fence] { return fence->breachReturnAltitude()->rawValue().toDouble() == 35.0; }));
    QVERIFY(clickInEditor(QStringLiteral("geoFenceEditor_addCircle"), [fence] { return fence->circles()->count() == 1; }));
    auto *circle = fence->circles()->value<ZVRFenceCircle>(0);
    QVERIFY(circle);

    QVERIFY2(typeInto(QStringLiteral("geoFenceEditor_circleRadius0"), QStringLiteral("250"),
                      [circle] { return circle->radius()->rawValue().toDouble() == 250.0; }),
             qPrintable(circle->radius()->rawValue().toString()));
    _driver.screenshot(QStringLiteral("plan-fence-radius-typed"));
    QQuickItem *drawn = _driver.waitForItem(QStringLiteral("editedCircle"));
    QVERIFY(drawn);
    QTRY_COMPARE(drawn->property("radius").toDouble(), 250.0);

    QQuickItem *handle = _driver.waitForItem(QStringLiteral("geoFenceBreachReturnPointDrag"));
    QVERIFY(handle);
    QTRY_VERIFY(handle->isVisible());
    const QGeoCoordinate placed = fence->breachReturnPoint();
    const QPointF from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
    _driver.drag(from, from + QPointF(-80, 40));
    QTRY_VERIFY(fence->breachReturnPoint().distanceTo(placed) > 10);
    QVERIFY(fence->breachReturnPoint().longitude() < placed.longitude());
    _driver.screenshot(QStringLiteral("plan-fence-circle-return"));

    // Uploaded: the vehicle's fence holds the circle and the return point at its altitude.
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_VERIFY(!plan->dirtyForUpload() && !plan->syncInProgress());
    const QList<mavlink_mission_item_int_t> held = _sim.missionItems(MAV_MISSION_TYPE_FENCE);
    const auto find = [&held](int command) {
        const auto it = std::find_if(held.cbegin(), held.cend(), [command](const auto &item) { return item.command == command; });
        return it == held.cend() ? std::optional<mavlink_mission_item_int_t>() : std::optional(*it);
    };
    const auto heldCircle = find(MAV_CMD_NAV_FENCE_CIRCLE_INCLUSION);
    QVERIFY(heldCircle);
    QCOMPARE(heldCircle->param1, 250.0f);
    const auto heldReturn = find(MAV_CMD_NAV_FENCE_RETURN_POINT);
    QVERIFY(heldReturn);
    QCOMPARE(heldReturn->z, 35.0f);

    // Taken away again, from the editor and the vehicle, for the steps after.
    fence->setBreachReturnPoint(QGeoCoordinate());
    fence->deleteCircle(0);
    QTRY_COMPARE(fence->circles()->count(), 0);
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_VERIFY(!plan->dirtyForUpload() && !plan->syncInProgress());
    QTRY_VERIFY(_sim.missionItems(MAV_MISSION_TYPE_FENCE).isEmpty());
    // The plan the vehicle holds comes back, leaving nothing unsaved to ask about later.
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    if (QQuickItem *accept = _driver.waitForItem(QStringLiteral("planMessageDialog_accept"), 2000)) {
        _driver.clickItem(accept);
    }
    QTRY_VERIFY(!plan->syncInProgress() && !plan->dirtyForSave());
    // A plan downloaded is edited from its mission again.
    QTRY_COMPARE(_driver.visibleItem(QStringLiteral("mainView_plan"))->property("editingLayer").toInt(), 1);
}

void WalkthroughFenceTest::planFixedWingLanding()
{
    // Vehicle 2 is a plane: its plan ends in a landing pattern placed by clicks, whose landing
    // point drags; saved, uploaded, read back and opened again, it stays the same. The vehicle
    // is chosen in the fly view's toolbar, and reports its home, without which nothing goes
    // into a plan.
    _secondSim.setHomeStreamed(true);
    // Whatever happens here, the steps after find vehicle 1 active.
    const auto restore = qScopeGuard([this] {
        _secondSim.setHomeStreamed(false);
        if (vehicle() && vehicle()->id() != 1 && chooseView(QStringLiteral("toolbar_viewFly")) && activateVehicle(1)
            && chooseView(QStringLiteral("toolbar_viewPlan"))) {
            if (QQuickItem *load = _driver.waitForItem(QStringLiteral("planView_vehicleChangeLoad"), 2000)) {
                _driver.clickItem(load);
            }
        }
    });
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(activateVehicle(2));
    QTRY_VERIFY(vehicle()->homePosition().isValid());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QQuickItem *map = _driver.waitForItem(QStringLiteral("planView_map"));
    QVERIFY(map);
    PlanMasterController *plan = planController();
    QVERIFY(plan);
    MissionController *mission = plan->missionController();
    const auto answerVehicleChange = [this] {
        if (QQuickItem *load = _driver.waitForItem(QStringLiteral("planView_vehicleChangeLoad"), 2000)) {
            _driver.clickItem(load);
        }
    };
    answerVehicleChange();
    QTRY_VERIFY(plan->controllerVehicle()->fixedWing() && !plan->syncInProgress());
    if (mission->visualItems()->count() > 1) {
        QVERIFY(_driver.click(QStringLiteral("planToolBar_clear")));
        QVERIFY(_driver.click(QStringLiteral("planMessageDialog_accept")));
        QTRY_VERIFY(mission->visualItems()->count() == 1 && !plan->syncInProgress());
    }

    // Named in the plan's file group while the tree is short.
    const QString planFolder = SettingsManager::instance()->appSettings()->missionSavePath();
    const QString planFile = QDir(planFolder).filePath(QStringLiteral("walkthrough-landing.plan"));
    QFile::remove(planFile);
    // The tree may stand scrolled down from the steps before: the wheel brings its top back.
    QQuickItem *tree = _driver.waitForItem(QStringLiteral("planTreeView"));
    QVERIFY(tree);
    // Up to its very top: the group's editor opens below its header, which must not stand at
    // the tree's lower edge.
    for (int notch = 0; notch < 60 && !tree->property("atYBeginning").toBool(); ++notch) {
        const QPointF at = tree->mapToScene(QPointF(tree->width() / 2, tree->height() / 2));
        QWheelEvent wheel(at, window()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window(), &wheel);
        QTest::qWait(20);
        QuickLayoutWait::untilPolished(window());
    }
    // The group opens and closes by its header: a step before may have left it open. Its row
    // says whether it is open; its editor may not be laid out yet on a loaded machine.
    const auto groupExpanded = [this](const QString &header) {
        for (QQuickItem *item = _driver.visibleItem(header); item; item = item->parentItem()) {
            if (item->property("nodeType").isValid()) {
                return item->property("expanded").toBool();
            }
        }
        return false;
    };
    QVERIFY(_driver.waitForItem(QStringLiteral("planTree_planFileGroup")));
    // On a loaded machine the tree may rebuild its rows under the click: the header is clicked
    // again until the editor shows, closing the group first where it says open but shows nothing.
    QQuickItem *nameField = nullptr;
    for (int attempt = 0; attempt < 4 && !nameField; ++attempt) {
        if (!groupExpanded(QStringLiteral("planTree_planFileGroup"))) {
            QVERIFY(_driver.click(QStringLiteral("planTree_planFileGroup")));
        }
        nameField = _driver.waitForItem(QStringLiteral("planInfoEditor_name"));
        if (!nameField && groupExpanded(QStringLiteral("planTree_planFileGroup"))) {
            QVERIFY(_driver.click(QStringLiteral("planTree_planFileGroup")));
            QTRY_VERIFY(!groupExpanded(QStringLiteral("planTree_planFileGroup")));
        }
    }
    QVERIFY(nameField);
    _driver.replaceText(nameField, QStringLiteral("walkthrough-landing"));
    QTRY_COMPARE(plan->currentPlanFileName(), QStringLiteral("walkthrough-landing"));
    QVERIFY(_driver.click(QStringLiteral("planTree_planFileGroup")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("planInfoEditor_name")));

    // A waypoint, then Land: the pattern waits for its landing point in the editor.
    QQuickItem *waypointTool = _driver.waitForItem(QStringLiteral("planTool_waypoint"));
    QVERIFY(waypointTool);
    if (!waypointTool->property("checked").toBool()) {
        _driver.clickItem(waypointTool);
    }
    _driver.clickItem(map, QPointF(map->width() * 0.25, map->height() * 0.30));
    QTRY_COMPARE(mission->visualItems()->count(), 2);
    QVERIFY(_driver.click(QStringLiteral("planTool_land")));
    FixedWingLandingComplexItem *pattern = nullptr;
    QTRY_VERIFY(mission->visualItems()->count() == 3
                && (pattern = mission->visualItems()->value<FixedWingLandingComplexItem>(2)));
    QVERIFY(pattern->wizardMode());
    QVERIFY(_driver.waitForItem(QStringLiteral("fwLandingEditor_done")));
    // The editor asks for the landing point until it has one.
    QVERIFY(_driver.waitForItem(QStringLiteral("fwLandingEditor_placeHint")));
    _driver.screenshot(QStringLiteral("plan-landing-wizard"));

    // A click on the map puts the landing point there and ends the wizard.
    _driver.clickItem(map, QPointF(map->width() * 0.35, map->height() * 0.60));
    QTRY_VERIFY(!pattern->wizardMode());
    QCOMPARE(mission->visualItems()->count(), 3);
    QVERIFY(_driver.waitForItem(QStringLiteral("fwLandingEditor_settings")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("fwLandingEditor_placeHint")));

    // The landing point drags; the approach point stays.
    QQuickItem *landing = _driver.waitForItem(QStringLiteral("landingPatternMapVisual_landing"));
    QVERIFY(landing);
    const QGeoCoordinate landingBefore = pattern->landingCoordinate();
    const QGeoCoordinate approach = pattern->finalApproachCoordinate();
    const QPointF from = landing->mapToScene(QPointF(landing->width() / 2, landing->height() / 2));
    _driver.drag(from, from + QPointF(-80, 50));
    QTRY_VERIFY(pattern->landingCoordinate().distanceTo(landingBefore) > 10);
    QCOMPARE(pattern->finalApproachCoordinate(), approach);
    _driver.screenshot(QStringLiteral("plan-landing-dragged"));

    // Saved under its name in the plan folder.
    QVERIFY(_driver.click(QStringLiteral("planToolBar_save")));
    if (QQuickItem *accept = _driver.waitForItem(QStringLiteral("planMessageDialog_accept"), 3000)) {
        _driver.clickItem(accept);
    }
    QTRY_VERIFY(QFile::exists(planFile));
    const QJsonObject savedMission = plan->saveToJson().value(QStringLiteral("mission")).toObject();

    // Uploaded and read back: the vehicle's items come back as the pattern, and equal.
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_VERIFY(!plan->dirtyForUpload() && !plan->syncInProgress());
    const QList<mavlink_mission_item_int_t> uploaded = _secondSim.missionItems(MAV_MISSION_TYPE_MISSION);
    QVERIFY(uploaded.size() >= 4);
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    QTRY_VERIFY(!plan->syncInProgress() && mission->visualItems()->count() == 3);
    QVERIFY(mission->visualItems()->value<FixedWingLandingComplexItem>(2));
    _secondSim.setMissionItems(MAV_MISSION_TYPE_MISSION, {});
    QVERIFY(_driver.click(QStringLiteral("planToolBar_upload")));
    QTRY_COMPARE(_secondSim.missionItems(MAV_MISSION_TYPE_MISSION).size(), uploaded.size());
    QCOMPARE(firstDifferentItem(uploaded, _secondSim.missionItems(MAV_MISSION_TYPE_MISSION)), -1);
    QTRY_VERIFY(!plan->dirtyForUpload() && !plan->syncInProgress());

    // Opened from the plan folder: the same mission as saved.
    QVERIFY(_driver.click(QStringLiteral("planToolBar_open")));
    if (QQuickItem *accept = _driver.waitForItem(QStringLiteral("planMessageDialog_accept"), 2000)) {
        _driver.clickItem(accept);
    }
    QQuickItem *kept = nullptr;
    QTRY_VERIFY([&] {
        for (int i = 0; i < 200 && !kept; ++i) {
            QQuickItem *row = _driver.visibleItem(QStringLiteral("fileDialogDelegate%1").arg(i));
            if (row && row->property("fileName").toString() == QStringLiteral("walkthrough-landing.plan")) {
                kept = row;
            }
        }
        return kept != nullptr;
    }());
    QVERIFY(_driver.clickItem(kept));
    QQuickItem *open = fileDialogButton(QStringLiteral("Open"));
    QVERIFY(open && _driver.clickItem(open));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("fileNameTextField")));
    QTRY_VERIFY(mission->visualItems()->count() == 3 && mission->visualItems()->value<FixedWingLandingComplexItem>(2));
    QCOMPARE(plan->saveToJson().value(QStringLiteral("mission")).toObject(), savedMission);
    _driver.screenshot(QStringLiteral("plan-landing-opened"));

    // Vehicle 1 is active again, with its plan.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(activateVehicle(1));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    answerVehicleChange();
    QTRY_VERIFY(!plan->controllerVehicle()->fixedWing() && !plan->syncInProgress());
}

ZVR_WALKTHROUGH_TEST_MAIN(WalkthroughFenceTest)

#include "WalkthroughFenceTest.moc"
