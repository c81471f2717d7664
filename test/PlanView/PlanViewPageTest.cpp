#include "PlanViewTestSupport.h"
#include "WalkthroughDriver.h"

#include "FactMetaDataUnitsBackend.h"
#include "FixedWingLandingComplexItem.h"
#include "FlightMapSettings.h"
#include "FlightPathSegment.h"
#include "MissionItem.h"
#include "MissionSettingsItem.h"
#include "QmlObjectListModel.h"
#include "QmlUnitsConversion.h"
#include "RallyPoint.h"
#include "SettingsManager.h"
#include "SimpleMissionItem.h"
#include "UrlFactory.h"
#include "Vehicle.h"
#include "TakeoffMissionItem.h"
#include "UnitsSettings.h"
#include "VisualMissionItem.h"
#include "ZVRGeo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsTextItem>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// The plan page over a real offline plan: what clicks into the map do on each layer and with
// each tool, the whole-mission reposition, the command picker, the loiter circle, the status
// strip and the toolbar's KML export.
class PlanViewPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void loadsQuietly();
    void templateClickMovesHome();
    void waypointToolAddsAfterCurrent();
    void splitMarkerFollowsTheCurrentLeg();
    void editorPanelKeepsItsClicksAndWheel();
    void roiToolOffersInsertAndCancel();
    void layerClicks_data();
    void layerClicks();
    void openGroupStaysWhenTheHomeGetsItsGround();
    void groupOpenedAtOnceStaysInView();
    void layerSwitcherShowsIcons();
    void kmlWithOnlySettingsDoesNothing();
    void statusStripFigures();
    void terrainProfileFromMission_data();
    void terrainProfileFromMission();
    void terrainStripSaysWhyHeightsAreMissing();
    void commandPicker();
    void loiterCircleEditing();
    void repositionMission_data();
    void repositionMission();
    void transformHintsWrapWithoutHome();
    void smallMissionRoundTrip();
    void openOtherToolsWaypointFile_data();
    void openOtherToolsWaypointFile();
    void landingPatternByClicks();
    void greyLandSaysWhy();
    void newStructureScanComesIntoView();
    void saveDialogTakesTheTypedName_data();
    void saveDialogTakesTheTypedName();
    void planInfoShowsThePlansVehicle();
    void mappingPlanSetsCameraModeFirst_data();
    void mappingPlanSetsCameraModeFirst();
    void takeoffWizardTakesTheClickedLaunch_data();
    void takeoffWizardTakesTheClickedLaunch();
    void homePositionMovedKeepsItsAltitude_data();
    void homePositionMovedKeepsItsAltitude();

private:
    // Arms the Waypoint tool and clicks at these offsets (pixels) from the map's middle.
    void clickWaypoints(const QList<QPointF> &offsets);
    // A left click at the item's centre, as the operator makes it.
    void press(QQuickItem *item) const;
    QPointF mapMiddle() const;
    // Opens the transform group of the plan tree and brings its editor into view.
    QQuickItem *openTransformEditor();
    VisualMissionItem *item(int index) const;
    int count() const { return _scene.missionController()->visualItems()->count(); }

    PlanViewTestScene _scene;
};

QQuickItem *PlanViewPageTest::openTransformEditor()
{
    QQuickItem *tree = _scene.find(QStringLiteral("planTreeView"));
    if (!tree
        || !_scene.evalOn(tree, QStringLiteral("(function() {"
                                               "  const row = rowAtIndex(_missionController.transformGroupIndex);"
                                               "  expand(row); forceLayout();"
                                               "  positionViewAtRow(row + 1, TableView.Contain); return row >= 0 })()"))
                .toBool()) {
        return nullptr;
    }
    QQuickItem *editor = nullptr;
    TestWait::until([&] { return (editor = _scene.find(QStringLiteral("transformEditor"))) != nullptr; });
    return editor;
}

void PlanViewPageTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QVERIFY(_scene.setUp(QStringLiteral("PlanViewPageTest")));
}

void PlanViewPageTest::cleanupTestCase()
{
    _scene.tearDown();
}

void PlanViewPageTest::cleanup()
{
    const QStringList warnings = _scene.qmlWarnings();
    _scene.closeScene();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// The free part of the map: left of the editor panel, right of the tool strip, above the strip.
QPointF PlanViewPageTest::mapMiddle() const
{
    QQuickItem *panel = _scene.find(QStringLiteral("planViewRightPanel"));
    const int right = panel ? int(panel->mapToScene(QPointF(0, 0)).x()) : _scene.window()->width();
    return QPointF(right / 2 + 60, _scene.window()->height() / 3);
}

VisualMissionItem *PlanViewPageTest::item(int index) const
{
    return _scene.missionController()->visualItems()->value<VisualMissionItem>(index);
}

void PlanViewPageTest::clickWaypoints(const QList<QPointF> &offsets)
{
    // Nothing can be inserted before the planned home is known: a new plan gets it by a click.
    if (!_scene.missionController()->homePositionSet()) {
        _scene.clickMap(mapMiddle() + QPointF(0, 120));
        QVERIFY(_scene.missionController()->homePositionSet());
    }
    if (!_scene.planView()->property("addWaypointOnClick").toBool()) {
        QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    }
    QVERIFY(_scene.planView()->property("addWaypointOnClick").toBool());
    for (const QPointF &offset : offsets) {
        _scene.clickMap(mapMiddle() + offset);
    }
}

void PlanViewPageTest::press(QQuickItem *item) const
{
    QTest::mouseClick(_scene.window(), Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

void PlanViewPageTest::loadsQuietly()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    QuickLayoutWait::untilPolished(_scene.window());
    QVERIFY(_scene.plan());
    QVERIFY(!_scene.plan()->flyView());
    // The page started its controller and made the settings item current.
    QTRY_COMPARE(_scene.missionController()->currentPlanViewSeqNum(), 0);
    QVERIFY(_scene.find(QStringLiteral("planView_toolStrip")));
    QVERIFY(_scene.find(QStringLiteral("planTreeView")));
    QVERIFY(_scene.find(QStringLiteral("missionStats")));
}

void PlanViewPageTest::templateClickMovesHome()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    QVERIFY(_scene.plan()->showCreateFromTemplate());
    // The templates hide the layer switcher.
    QVERIFY(!_scene.find(QStringLiteral("planView_layerSwitcher")));

    const QPointF point = mapMiddle() + QPointF(40, -30);
    const QGeoCoordinate expected = _scene.mapCoordinate(point);
    _scene.clickMap(point);

    QCOMPARE(count(), 1);
    const QGeoCoordinate home = _scene.missionController()->plannedHomePosition();
    QVERIFY(home.isValid());
    QVERIFY2(home.distanceTo(expected) < 0.01, qPrintable(QString::number(home.distanceTo(expected))));
    // Taken from the map, rounded to 8 decimals.
    QCOMPARE(home.latitude(), std::round(home.latitude() * 1e8) / 1e8);
    QVERIFY(_scene.plan()->showCreateFromTemplate());

    // "No Template" only switches to building by hand: the launch position and the name the
    // user typed stay, and the tools that need the position are offered.
    _scene.plan()->setCurrentPlanFileName(QStringLiteral("North field"));
    if (!_scene.find(QStringLiteral("planInfoEditor_templates"))) {
        QVERIFY(_scene.clickButton(QStringLiteral("planTree_planFileGroup")));
    }
    QQuickItem *blank = nullptr;
    QTRY_VERIFY(_scene.find(QStringLiteral("planInfoEditor_templates")));
    for (int i = 0; !blank && i < 8; ++i) {
        QQuickItem *button = _scene.find(QStringLiteral("planInfoEditor_template_%1").arg(i));
        QObject *creator = button ? button->property("object").value<QObject *>() : nullptr;
        if (creator && creator->property("blankPlan").toBool()) {
            blank = button;
        }
    }
    QVERIFY(blank);
    QVERIFY(QMetaObject::invokeMethod(blank, "clicked"));
    QVERIFY(!_scene.plan()->showCreateFromTemplate());
    QVERIFY(_scene.plan()->userSelectedManualCreation());
    QCOMPARE(_scene.missionController()->plannedHomePosition(), home);
    QCOMPARE(_scene.plan()->currentPlanFileName(), QStringLiteral("North field"));
    QCOMPARE(count(), 1);
    QQuickItem *waypointTool = _scene.find(QStringLiteral("planTool_waypoint"));
    QVERIFY(waypointTool);
    QTRY_VERIFY(waypointTool->isEnabled());
}

void PlanViewPageTest::editorPanelKeepsItsClicksAndWheel()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    _scene.clickMap(mapMiddle());
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    QCOMPARE(count(), 1);

    // Below the tree's last row the panel is empty, and the map lies under it.
    QQuickItem *panel = _scene.find(QStringLiteral("planViewRightPanel"));
    QVERIFY(panel);
    const QPointF inPanel = panel->mapToScene(QPointF(panel->width() / 2, panel->height() - 5));
    const double zoom = _scene.map()->property("zoomLevel").toDouble();
    _scene.clickMap(inPanel);
    QWheelEvent wheel(inPanel, _scene.window()->mapToGlobal(inPanel), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(_scene.window(), &wheel);
    QCoreApplication::processEvents();
    QCOMPARE(count(), 1);
    QCOMPARE(_scene.map()->property("zoomLevel").toDouble(), zoom);

    // Outside the panel the same click adds a waypoint.
    _scene.clickMap(mapMiddle() + QPointF(60, 0));
    QCOMPARE(count(), 2);
}

void PlanViewPageTest::waypointToolAddsAfterCurrent()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    QVERIFY(_scene.plan()->showCreateFromTemplate());
    // Before the planned home is known nothing can be inserted: the tool waits for the first click.
    QQuickItem *waypointTool = _scene.find(QStringLiteral("planTool_waypoint"));
    QVERIFY(waypointTool);
    QVERIFY(!waypointTool->isEnabled());
    const QPointF homePoint = mapMiddle() + QPointF(0, 120);
    _scene.clickMap(homePoint);
    QCOMPARE(count(), 1);
    QTRY_VERIFY(waypointTool->isEnabled());

    // Arming Waypoint leaves template mode; each click adds one waypoint after the current one.
    const QList<QPointF> offsets = {QPointF(0, 0), QPointF(150, 0), QPointF(150, 150)};
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    QVERIFY(!_scene.plan()->showCreateFromTemplate());
    QVERIFY(_scene.plan()->userSelectedManualCreation());
    clickWaypoints(offsets);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(count(), 4);
    for (int i = 1; i <= 3; ++i) {
        auto *waypoint = qobject_cast<SimpleMissionItem *>(item(i));
        QVERIFY(waypoint);
        QCOMPARE(int(waypoint->command()), int(MAV_CMD_NAV_WAYPOINT));
        QCOMPARE(waypoint->sequenceNumber(), i);
        const QGeoCoordinate clicked = _scene.mapCoordinate(mapMiddle() + offsets[i - 1]);
        QVERIFY(waypoint->coordinate().distanceTo(clicked) < 0.01);
    }
    QCOMPARE(_scene.missionController()->currentPlanViewVIIndex(), 3);
    QVERIFY(item(3)->isCurrentItem());
    QVERIFY(_scene.planView()->property("addWaypointOnClick").toBool());

    // The planned home stays where the first click put it.
    QVERIFY(_scene.missionController()->plannedHomePosition().distanceTo(_scene.mapCoordinate(homePoint)) < 0.01);

    // The path joins the three waypoints.
    const auto joined = [this](int from, int to) {
        QmlObjectListModel *segments = _scene.missionController()->simpleFlightPathSegments();
        for (int i = 0; i < segments->count(); ++i) {
            auto *segment = segments->value<FlightPathSegment>(i);
            if (segment->coordinate1().distanceTo(item(from)->coordinate()) < 0.01
                && segment->coordinate2().distanceTo(item(to)->coordinate()) < 0.01) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY(joined(1, 2) && joined(2, 3));

    // With the first waypoint current, the next click goes in right after it.
    _scene.missionController()->setCurrentPlanViewSeqNum(1, false);
    const QPointF between = mapMiddle() + QPointF(75, -60);
    _scene.clickMap(between);
    QCOMPARE(count(), 5);
    QVERIFY(item(2)->coordinate().distanceTo(_scene.mapCoordinate(between)) < 0.01);
    QCOMPARE(_scene.missionController()->currentPlanViewVIIndex(), 2);

    // A toolbar press disarms the tool: clicks add nothing more.
    QVERIFY(QMetaObject::invokeMethod(_scene.toolbar(), "toolbarButtonClicked"));
    QVERIFY(!_scene.planView()->property("addWaypointOnClick").toBool());
    _scene.clickMap(mapMiddle() + QPointF(-100, 50));
    QCOMPARE(count(), 5);
}

// The "+" sits in the middle of the leg into the current item, also after it split a leg
// (the legs it stood on are then replaced).
void PlanViewPageTest::splitMarkerFollowsTheCurrentLeg()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    clickWaypoints({QPointF(-250, 0), QPointF(250, 0), QPointF(250, 200)});
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    const auto markerOnLegInto = [this](int index) {
        QQuickItem *marker = _scene.find(QStringLiteral("planView_splitIndicator"));
        if (!marker) {
            return false;
        }
        const QPointF middle = (_scene.windowPoint(item(index - 1)->coordinate())
                                + _scene.windowPoint(item(index)->coordinate())) / 2;
        const QPointF centre = marker->mapToScene(QPointF(marker->width() / 2, marker->height() / 2));
        return QLineF(centre, middle).length() < 2;
    };
    _scene.missionController()->setCurrentPlanViewSeqNum(2, false);
    QTRY_VERIFY(markerOnLegInto(2));

    // The split puts a waypoint where the marker was and makes it current.
    press(_scene.find(QStringLiteral("planView_splitIndicator")));
    QTRY_COMPARE(count(), 5);
    QCOMPARE(_scene.missionController()->currentPlanViewVIIndex(), 2);
    QTRY_VERIFY(markerOnLegInto(2));
    for (int current : {3, 4, 2}) {
        _scene.missionController()->setCurrentPlanViewSeqNum(current, false);
        QTRY_VERIFY2(markerOnLegInto(current), qPrintable(QString::number(current)));
    }
}

void PlanViewPageTest::roiToolOffersInsertAndCancel()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    clickWaypoints({QPointF(0, 0)});
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    QVERIFY(!_scene.planView()->property("addWaypointOnClick").toBool());

    // A multirotor on PX4 offers the ROI tool; arming it disarms Waypoint.
    QQuickItem *roiTool = _scene.find(QStringLiteral("planTool_roi"));
    QVERIFY(roiTool);
    QCOMPARE(roiTool->property("text").toString(), QStringLiteral("ROI"));
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_roi")));
    QVERIFY(_scene.planView()->property("addROIOnClick").toBool());
    _scene.clickMap(mapMiddle() + QPointF(100, 100));
    QCOMPARE(count(), 3);
    QCOMPARE(int(qobject_cast<SimpleMissionItem *>(item(2))->command()), int(MAV_CMD_DO_SET_ROI_LOCATION));
    QVERIFY(!_scene.planView()->property("addROIOnClick").toBool());

    // With the ROI active the tool reads "Cancel ROI"; a click then asks instead of inserting.
    QVERIFY(_scene.missionController()->isROIActive());
    QCOMPARE(roiTool->property("text").toString(), QStringLiteral("Cancel ROI"));
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_roi")));
    const QPointF second = mapMiddle() + QPointF(-80, 90);
    _scene.clickMap(second);
    QCOMPARE(count(), 3);
    QVERIFY(_scene.find(QStringLiteral("planView_roiPanel")));
    QQuickItem *insertRoi = _scene.find(QStringLiteral("planView_insertROI"));
    QQuickItem *insertCancel = _scene.find(QStringLiteral("planView_insertCancelROI"));
    QVERIFY(insertRoi && insertCancel);
    QCOMPARE(insertRoi->property("text").toString(), QStringLiteral("Insert ROI"));
    QCOMPARE(insertCancel->property("text").toString(), QStringLiteral("Insert Cancel ROI"));

    QVERIFY(_scene.clickButton(QStringLiteral("planView_insertCancelROI")));
    QVERIFY(!_scene.find(QStringLiteral("planView_roiPanel")));
    QCOMPARE(count(), 4);
    QCOMPARE(int(qobject_cast<SimpleMissionItem *>(item(3))->command()), int(MAV_CMD_DO_SET_ROI_NONE));
    QCOMPARE(_scene.missionController()->currentPlanViewVIIndex(), 3);

    // "Insert ROI" from the panel puts an ROI at the clicked place.
    _scene.missionController()->setCurrentPlanViewSeqNum(2, false);
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_roi")));
    _scene.clickMap(second);
    QVERIFY(_scene.clickButton(QStringLiteral("planView_insertROI")));
    QCOMPARE(count(), 5);
    QCOMPARE(int(qobject_cast<SimpleMissionItem *>(item(3))->command()), int(MAV_CMD_DO_SET_ROI_LOCATION));
    QVERIFY(item(3)->coordinate().distanceTo(_scene.mapCoordinate(second)) < 0.01);
}

// Collapsed, the switcher is its current layer's picture alone: a button that drew none was
// an empty square.
void PlanViewPageTest::layerSwitcherShowsIcons()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR));
    clickWaypoints({QPointF(0, 0)});
    QTRY_VERIFY(_scene.find(QStringLiteral("planView_currentLayer")));
    QVERIFY(!QmlTestSupport::shownIcon(_scene.find(QStringLiteral("planView_currentLayer"))).isEmpty());
    QVERIFY(_scene.clickButton(QStringLiteral("planView_currentLayer")));
    QTRY_VERIFY(_scene.find(QStringLiteral("planView_layer_2")));
    QVERIFY(!QmlTestSupport::shownIcon(_scene.find(QStringLiteral("planView_layer_2"))).isEmpty());
    QVERIFY(_scene.clickButton(QStringLiteral("planView_currentLayer")));

    // On the rally layer, a press at the right end of the shorter "Mission" row chooses the
    // mission: it neither falls through to the map nor adds a rally point there.
    QVERIFY(QMetaObject::invokeMethod(_scene.planView(), "selectLayer", Q_ARG(QVariant, 3)));
    QVERIFY(_scene.clickButton(QStringLiteral("planView_currentLayer")));
    QQuickItem *mission = nullptr;
    QTRY_VERIFY((mission = _scene.find(QStringLiteral("planView_layer_1"))) != nullptr);
    // The current layer's button, "Rally Points", is the widest row.
    QQuickItem *widest = _scene.find(QStringLiteral("planView_currentLayer"));
    QVERIFY(widest);
    QuickLayoutWait::untilPolished(_scene.window());
    const QPointF rowMiddle = mission->mapToScene(QPointF(0, mission->height() / 2));
    const QPointF rowEnd = widest->mapToScene(QPointF(widest->width() - 3, 0));
    // While the pointer rests on the switcher it stays open: collapsing then left the map under
    // the click that was meant for "Mission".
    QObject *collapse = _scene.planView()->findChild<QObject *>(QStringLiteral("planView_layerCollapseTimer"));
    QVERIFY(collapse);
    QVERIFY(collapse->property("running").toBool());
    QTest::mouseMove(_scene.window(), QPointF(rowEnd.x(), rowMiddle.y()).toPoint());
    QTRY_VERIFY(!collapse->property("running").toBool());
    QVERIFY(_scene.planView()->property("layerSwitcherExpanded").toBool());
    QTest::mouseClick(_scene.window(), Qt::LeftButton, Qt::NoModifier, QPointF(rowEnd.x(), rowMiddle.y()).toPoint());
    QTRY_COMPARE(_scene.planView()->property("editingLayer").toInt(), 1);
    QCOMPARE(_scene.plan()->rallyPointController()->points()->count(), 0);
    QTRY_VERIFY(_scene.find(QStringLiteral("planView_toolStrip")));
    // Opened again and left, it collapses after its time as before.
    QVERIFY(_scene.clickButton(QStringLiteral("planView_currentLayer")));
    QTest::mouseMove(_scene.window(), mapMiddle().toPoint());
    QTRY_VERIFY(collapse->property("running").toBool());
}

void PlanViewPageTest::layerClicks_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("rallySupported");
    QTest::addColumn<int>("rallyPoints");
    QTest::newRow("rally layer, supported") << 3 << true << 1;
    QTest::newRow("rally layer, unsupported") << 3 << false << 0;
    QTest::newRow("fence layer") << 2 << true << 0;
}

void PlanViewPageTest::layerClicks()
{
    QFETCH(int, layer);
    QFETCH(bool, rallySupported);
    QFETCH(int, rallyPoints);

    QVERIFY(_scene.openScene(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR));
    clickWaypoints({QPointF(0, 0)});
    QVERIFY(QMetaObject::invokeMethod(_scene.planView(), "selectLayer", Q_ARG(QVariant, layer)));
    QCOMPARE(_scene.planView()->property("editingLayer").toInt(), layer);
    if (!rallySupported) {
        _scene.plan()->managerVehicle()->_setCapabilities(MAV_PROTOCOL_CAPABILITY_MISSION_FENCE);
    }
    QCOMPARE(_scene.plan()->rallyPointController()->supported(), rallySupported);

    // The armed Waypoint tool belongs to the mission layer: other layers add no waypoint.
    const QPointF point = mapMiddle() + QPointF(60, 80);
    _scene.clickMap(point);
    QCOMPARE(count(), 2);
    QmlObjectListModel *points = _scene.plan()->rallyPointController()->points();
    QCOMPARE(points->count(), rallyPoints);
    if (rallyPoints > 0) {
        QVERIFY(points->value<RallyPoint>(0)->coordinate().distanceTo(_scene.mapCoordinate(point)) < 0.01);
    }
    QCOMPARE(_scene.plan()->geoFenceController()->polygons()->count(), 0);

    // The mission's items are drawn faded while another layer is edited.
    QQuickItem *label = _scene.find(QStringLiteral("simpleItemMapVisual_label"));
    QVERIFY(label && label->parentItem());
    QCOMPARE(label->parentItem()->opacity(), 0.5);

    // A new plan is edited from its mission again, with its tool strip.
    _scene.plan()->removeAll();
    QTRY_COMPARE(_scene.planView()->property("editingLayer").toInt(), 1);
    QTRY_VERIFY(_scene.find(QStringLiteral("planView_toolStrip")));
}

// The ground's height under the planned home comes late from the elevation service; it keeps
// the current item, so the tree keeps the group the user opened and where it was scrolled.
void PlanViewPageTest::openGroupStaysWhenTheHomeGetsItsGround()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR));
    clickWaypoints({QPointF(0, 0)});
    QQuickItem *fenceGroup = nullptr;
    QTRY_VERIFY((fenceGroup = _scene.find(QStringLiteral("planTree_fenceGroup"))) != nullptr);
    press(fenceGroup);
    QTRY_VERIFY(_scene.find(QStringLiteral("geoFenceEditor")) && _scene.findAll(QStringLiteral("missionItemEditor")).isEmpty());
    QQuickItem *tree = _scene.find(QStringLiteral("planTreeView"));
    QVERIFY(tree);
    QuickLayoutWait::untilPolished(_scene.window());
    const double contentY = tree->property("contentY").toDouble();

    auto *home = qobject_cast<MissionSettingsItem *>(item(0));
    QVERIFY(home);
    QSignalSpy recalculated(_scene.missionController(), &MissionController::planViewStateChanged);
    const double ground = std::isnan(home->coordinate().altitude()) ? 0.0 : home->coordinate().altitude();
    home->plannedHomePositionAltitude()->setRawValue(ground + 7);
    QVERIFY(TestWait::forSignals(recalculated));
    // The tree answers on a later pass of the event loop, then lays its rows out.
    QuickLayoutWait::untilPolished(_scene.window());
    QuickLayoutWait::untilPolished(_scene.window());
    QVERIFY(_scene.find(QStringLiteral("geoFenceEditor")));
    QVERIFY(_scene.findAll(QStringLiteral("missionItemEditor")).isEmpty());
    QCOMPARE(tree->property("contentY").toDouble(), contentY);
}

// A group opened by a press the moment a plan is shown, while the tree still places the current
// item as its editors settle: the tree stays where it was pressed (it scrolled the plane's
// settings item into view, taking the opened editor's top out of sight).
void PlanViewPageTest::groupOpenedAtOnceStaysInView()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_FIXED_WING));
    QTRY_COMPARE(_scene.missionController()->currentPlanViewSeqNum(), 0);
    QQuickItem *tree = _scene.find(QStringLiteral("planTreeView"));
    QVERIFY(tree);
    QQuickItem *defaultsGroup = nullptr;
    QTRY_VERIFY((defaultsGroup = _scene.find(QStringLiteral("planTree_defaultsGroup"))) != nullptr);
    QuickLayoutWait::untilPolished(_scene.window());
    const double contentY = tree->property("contentY").toDouble();
    press(defaultsGroup);
    QQuickItem *frame = nullptr;
    QTRY_VERIFY((frame = _scene.find(QStringLiteral("missionDefaultsEditor_altFrame"))) != nullptr);
    // The editor lays its parts out over the next frames, each a new layout of the tree.
    for (int frames = 0; frames < 4; ++frames) {
        QuickLayoutWait::untilPolished(_scene.window());
    }
    QCOMPARE(tree->property("contentY").toDouble(), contentY);
    const QRectF sight = tree->mapRectToScene(QRectF(0, 0, tree->width(), tree->height()));
    QVERIFY2(sight.contains(frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()))),
             qPrintable(QStringLiteral("altitude frame button at y %1").arg(frame->mapToScene(QPointF(0, 0)).y())));
}

void PlanViewPageTest::kmlWithOnlySettingsDoesNothing()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    _scene.clickMap(mapMiddle() + QPointF(0, 120));
    QVERIFY(_scene.missionController()->homePositionSet());
    QObject *fileDialog = _scene.toolbar()->findChild<QObject *>(QStringLiteral("planToolBar_fileDialog"));
    QVERIFY(fileDialog);

    // A fence alone makes the plan hold items, but the mission has only its settings item.
    _scene.plan()->geoFenceController()->addInclusionCircle(_scene.mapCoordinate(mapMiddle()),
                                                            _scene.mapCoordinate(mapMiddle() + QPointF(50, 0)));
    QVERIFY(_scene.plan()->containsItems());
    QVERIFY(QMetaObject::invokeMethod(_scene.toolbar(), "saveKml"));
    QCOMPARE(fileDialog->property("mode").toString(), QStringLiteral("open"));
    QVERIFY(!fileDialog->property("visible").toBool());

    // With a waypoint the export asks for a file.
    clickWaypoints({QPointF(0, 0)});
    QVERIFY(QMetaObject::invokeMethod(_scene.toolbar(), "saveKml"));
    QCOMPARE(fileDialog->property("mode").toString(), QStringLiteral("kml"));
    QCOMPARE(fileDialog->property("title").toString(), QStringLiteral("Save KML"));
    QMetaObject::invokeMethod(fileDialog, "close");
}

void PlanViewPageTest::statusStripFigures()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    QQuickItem *distPrev = _scene.find(QStringLiteral("missionStats_distPrev"));
    QQuickItem *total = _scene.find(QStringLiteral("missionStats_distance"));
    QQuickItem *time = _scene.find(QStringLiteral("missionStats_time"));
    QVERIFY(distPrev && total && time);
    QCOMPARE(distPrev->property("text").toString(), QStringLiteral("N/A"));

    clickWaypoints({QPointF(0, 0), QPointF(200, 0)});
    if (QTest::currentTestFailed()) {
        return;
    }
    // The second waypoint is current: its leg from the first.
    QTRY_VERIFY(item(2)->distance() > 1.0);
    QTRY_COMPARE(distPrev->property("text").toString(), QStringLiteral("%1 m").arg(item(2)->distance(), 0, 'f', 1));
    QCOMPARE(_scene.find(QStringLiteral("missionStats_azimuth"))->property("text").toString(),
             QStringLiteral("%1\u00b0").arg(item(2)->azimuth(), 0, 'f', 0));
    // The climb angle over the leg.
    const double altDifference = item(2)->altDifference();
    const QString gradient = std::isfinite(altDifference)
                                 ? QStringLiteral("%1\u00b0").arg(qRadiansToDegrees(std::atan(altDifference / item(2)->distance())), 0, 'f', 1)
                                 : QStringLiteral("N/A");
    QCOMPARE(_scene.find(QStringLiteral("missionStats_gradient"))->property("text").toString(), gradient);
    QTRY_VERIFY(total->property("text").toString() != QStringLiteral("N/A"));
    QVERIFY(time->property("text").toString() != QStringLiteral("N/A"));
    QVERIFY(_scene.missionController()->missionTotalDistance() > 0);

    // The settings item has no leg.
    _scene.missionController()->setCurrentPlanViewSeqNum(0, false);
    QCOMPARE(distPrev->property("text").toString(), QStringLiteral("N/A"));

    // Hide, then "Stats" in the tool strip brings the strip back.
    QVERIFY(_scene.clickButton(QStringLiteral("planView_hideStatus")));
    QVERIFY(!_scene.find(QStringLiteral("planView_statusStrip")));
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_stats")));
    QVERIFY(_scene.find(QStringLiteral("planView_statusStrip")));
}

void PlanViewPageTest::terrainProfileFromMission_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("feet");
    QTest::newRow("1280x800") << QSize(1280, 800) << false;
    QTest::newRow("1280x720") << QSize(1280, 720) << false;
    QTest::newRow("a small window, 960x560") << QSize(960, 560) << false;
    // Metres were drawn under a title in feet.
    QTest::newRow("feet chosen") << QSize(1280, 800) << true;
}

void PlanViewPageTest::terrainProfileFromMission()
{
    QFETCH(QSize, window);
    QFETCH(bool, feet);
    UnitsSettings *units = SettingsManager::instance()->unitsSettings();
    FactMetaDataUnitsBackend backend;
    QmlUnitsConversion conversion;
    QObject *global = QmlTestSupport::zelvaroGlobal(*_scene.engine());
    QVERIFY(global);
    const auto metric = qScopeGuard([units, global] {
        global->setProperty("unitsConversion", QVariant());
        QmlUnitsConversion::setBackend(nullptr);
        units->horizontalDistanceUnits()->setRawValue(int(UnitsSettings::HorizontalDistanceUnitsMeters));
        units->verticalDistanceUnits()->setRawValue(int(UnitsSettings::VerticalDistanceUnitsMeters));
    });
    if (feet) {
        units->horizontalDistanceUnits()->setRawValue(int(UnitsSettings::HorizontalDistanceUnitsFeet));
        units->verticalDistanceUnits()->setRawValue(int(UnitsSettings::VerticalDistanceUnitsFeet));
        QmlUnitsConversion::setBackend(&backend);
        global->setProperty("unitsConversion", QVariant::fromValue<QObject *>(&conversion));
    }
    const double perMetre = feet ? 1.0 / 0.3048 : 1.0;
    const QString unit = feet ? QStringLiteral("ft") : QStringLiteral("m");
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, window));
    clickWaypoints({QPointF(0, 0), QPointF(200, 0), QPointF(200, 150)});
    QVERIFY(_scene.clickButton(QStringLiteral("planView_showTerrain")));
    QQuickItem *terrain = _scene.find(QStringLiteral("terrainStatus"));
    QVERIFY(terrain);
    QVERIFY(!_scene.find(QStringLiteral("missionStats")));

    // The held ground and the flight path come as lines of the chart, the chart's range holds
    // the ground (400 m) and the flight, in the units the titles name.
    QTRY_VERIFY(terrain->property("lineCount").toInt() >= 2);
    QVERIFY2(terrain->property("minAltitude").toDouble() <= 400.0 * perMetre
                 && terrain->property("minAltitude").toDouble() > 300.0 * perMetre,
             qPrintable(terrain->property("minAltitude").toString()));
    QVERIFY(terrain->property("maxAltitude").toDouble() >= item(1)->amslEntryAlt() * perMetre);

    // Every text of the profile is whole: an axis without room draws its labels as "…".
    QQuickItem *chart = _scene.find(QStringLiteral("terrainStatus_chart"));
    QVERIFY(chart);
    auto *chartScene = chart->findChild<QGraphicsScene *>();
    QVERIFY(chartScene);
    const auto shownTexts = [&] {
        QStringList texts;
        for (QGraphicsItem *graphic : chartScene->items()) {
            if (auto *text = qgraphicsitem_cast<QGraphicsTextItem *>(graphic); text && text->isVisible()) {
                texts.append(text->toPlainText());
            }
        }
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *node) {
            if (!node->isVisible()) {
                return;
            }
            if (node->inherits("QQuickText")) {
                texts.append(node->property("truncated").toBool() ? QStringLiteral("…") : node->property("text").toString());
            }
            for (QQuickItem *child : node->childItems()) {
                collect(child);
            }
        };
        collect(terrain);
        return texts;
    };
    QTRY_VERIFY2(shownTexts().contains(QStringLiteral("Height AMSL (%1)").arg(unit))
                     && !shownTexts().join(QString()).contains(u'…'),
                 qPrintable(shownTexts().join(QStringLiteral(" | "))));
    QVERIFY(shownTexts().contains(QStringLiteral("Distance (%1)").arg(unit)));

    // A click on an item's mark makes it current.
    _scene.missionController()->setCurrentPlanViewSeqNum(0, false);
    QList<QQuickItem *> marks;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *node) {
        if (node->objectName() == QLatin1String("terrainStatus_item") && node->isVisible()) {
            marks.append(node);
        }
        for (QQuickItem *child : node->childItems()) {
            collect(child);
        }
    };
    collect(terrain);
    QTRY_COMPARE(marks.count(), 3);
    QVERIFY(QMetaObject::invokeMethod(marks.at(1), "clicked"));
    QCOMPARE(_scene.missionController()->currentPlanViewSeqNum(), marks.at(1)->property("index").toInt());
    QVERIFY(_scene.missionController()->currentPlanViewSeqNum() > 0);
}

void PlanViewPageTest::terrainStripSaysWhyHeightsAreMissing()
{
    // The scene's tile server stands in for an unset elevation service: take it away.
    constexpr int kCopernicus = 40;
    QUrl testHost = UrlFactory::tileUrl(kCopernicus, 0, 0, 1);
    testHost.setPath(QString());
    testHost.setQuery(QString());
    UrlFactory::setHostOverrideForTest(kCopernicus, QUrl());
    UrlFactory::setDefaultHostOverrideForTest(QUrl());
    Fact *service = SettingsManager::instance()->flightMapSettings()->elevationServiceUrl();
    const auto restore = qScopeGuard([service, testHost] {
        service->setRawValue(QString());
        UrlFactory::setDefaultHostOverrideForTest(QUrl(qEnvironmentVariable("ZVR_TILE_HOST_OVERRIDE")));
        UrlFactory::setHostOverrideForTest(kCopernicus, testHost);
    });
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    QVERIFY(_scene.clickButton(QStringLiteral("planView_showTerrain")));
    QQuickItem *reason = nullptr;
    QTRY_VERIFY((reason = _scene.find(QStringLiteral("terrainStatus_unavailableReason"))));
    const QString text = reason->property("text").toString();
    QVERIFY2(text.contains(QStringLiteral("Settings › Maps › Elevation service address")), qPrintable(text));

    // Once a service is set the reason goes.
    service->setRawValue(QStringLiteral("https://elevation.example"));
    QTRY_VERIFY(!reason->isVisible());
}

void PlanViewPageTest::commandPicker()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    clickWaypoints({QPointF(0, 0)});
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));

    // The current waypoint's header offers the picker; the dialog changes its command.
    QQuickItem *editor = nullptr;
    QTRY_VERIFY((editor = _scene.find(QStringLiteral("missionItemEditor_commandPicker"))) != nullptr);
    QQuickItem *itemEditor = editor->parentItem();
    while (itemEditor && itemEditor->objectName() != QLatin1String("missionItemEditor")) {
        itemEditor = itemEditor->parentItem();
    }
    QVERIFY(itemEditor);
    QVariant dialog;
    QVERIFY(QMetaObject::invokeMethod(itemEditor, "openCommandPicker", Q_RETURN_ARG(QVariant, dialog)));
    QObject *picker = dialog.value<QObject *>();
    QVERIFY(picker);
    QCOMPARE(picker->property("title").toString(), QStringLiteral("Select Mission Command"));
    QVERIFY(QMetaObject::invokeMethod(picker, "selectCommand", Q_ARG(QVariant, int(MAV_CMD_NAV_LOITER_TIME))));
    QCOMPARE(int(qobject_cast<SimpleMissionItem *>(item(1))->command()), int(MAV_CMD_NAV_LOITER_TIME));

    // A name longer than the header's room stays inside its button.
    qobject_cast<SimpleMissionItem *>(item(1))->setCommand(MAV_CMD_DO_SET_CAM_TRIGG_DIST);
    QuickLayoutWait::untilPolished(_scene.window());
    QTRY_VERIFY((editor = _scene.find(QStringLiteral("missionItemEditor_commandPicker"))) != nullptr);
    const QString name = editor->property("text").toString();
    QVERIFY(name.startsWith(QLatin1String("Camera trigger distance")));
    QQuickItem *label = nullptr;
    const std::function<void(QQuickItem *)> findLabel = [&](QQuickItem *node) {
        for (QQuickItem *child : node->childItems()) {
            if (!label && child->property("text").toString() == name && child->property("contentWidth").isValid()) {
                label = child;
            }
            findLabel(child);
        }
    };
    findLabel(editor);
    QVERIFY(label);
    const QRectF drawn = label->mapRectToItem(editor, QRectF(0, 0, label->property("contentWidth").toReal(), label->height()));
    QVERIFY2(drawn.left() >= 0 && drawn.right() <= editor->width(),
             qPrintable(QStringLiteral("%1 px of text in a %2 px button").arg(drawn.width()).arg(editor->width())));

    // A takeoff item keeps its command: no picker in its header.
    _scene.missionController()->setCurrentPlanViewSeqNum(0, true);
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_takeoff")));
    QTRY_VERIFY(item(1)->isTakeoffItem() && item(1)->isCurrentItem());
    QTRY_VERIFY(!_scene.find(QStringLiteral("missionItemEditor_commandPicker")));
}

void PlanViewPageTest::loiterCircleEditing()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING));
    clickWaypoints({QPointF(0, 0)});
    if (QTest::currentTestFailed()) {
        return;
    }
    auto *loiter = qobject_cast<SimpleMissionItem *>(item(1));
    QVERIFY(loiter);
    loiter->setCommand(MAV_CMD_NAV_LOITER_UNLIM);
    loiter->setRadius(80);
    QTRY_VERIFY(loiter->showLoiterRadius());
    QVERIFY(loiter->isCurrentItem());

    // The radius handle sits on the circle's east side; dragging it sets the radius.
    QQuickItem *handle = nullptr;
    QTRY_VERIFY((handle = _scene.find(QStringLiteral("simpleItemMapVisual_loiterRadiusHandle"))) != nullptr);
    QQuickItem *visual = nullptr;
    for (QObject *candidate : _scene.planView()->findChildren<QObject *>()) {
        if (candidate->property("loiterEditable").toBool()) {
            visual = qobject_cast<QQuickItem *>(candidate);
        }
    }
    QVERIFY(visual);
    const QPointF handleCentre = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
    QVERIFY(qAbs(_scene.mapCoordinate(handleCentre).distanceTo(loiter->coordinate()) - 80.0) < 3.0);

    const QGeoCoordinate target = loiter->coordinate().atDistanceAndAzimuth(120, 90);
    const QPointF mapPoint = _scene.map()->mapFromScene(_scene.windowPoint(target));
    QVERIFY(QMetaObject::invokeMethod(visual, "dragLoiterRadiusTo", Q_ARG(QVariant, mapPoint)));
    QVERIFY2(qAbs(loiter->loiterRadius() - 120.0) < 2.0, qPrintable(QString::number(loiter->loiterRadius())));

    // The direction mark reverses the circle: counter-clockwise is a negative radius.
    QVERIFY(_scene.find(QStringLiteral("simpleItemMapVisual_loiterDirection")));
    QVERIFY(QMetaObject::invokeMethod(visual, "reverseLoiterDirection"));
    QVERIFY(loiter->loiterRadius() < -100.0);
    QVERIFY(QMetaObject::invokeMethod(visual, "dragLoiterRadiusTo", Q_ARG(QVariant, mapPoint)));
    QVERIFY(loiter->loiterRadius() < -100.0);

    // Not current: no handles, nothing editable.
    _scene.missionController()->setCurrentPlanViewSeqNum(0, false);
    QVERIFY(!_scene.find(QStringLiteral("simpleItemMapVisual_loiterRadiusHandle")));
    const double before = loiter->loiterRadius();
    QVERIFY(QMetaObject::invokeMethod(visual, "reverseLoiterDirection"));
    QCOMPARE(loiter->loiterRadius(), before);
}

// Without a planned home the transform editor says why it is greyed, inside the panel.
void PlanViewPageTest::transformHintsWrapWithoutHome()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, QSize(1600, 900)));
    QVERIFY(!_scene.missionController()->homePositionSet());
    QQuickItem *editor = openTransformEditor();
    QVERIFY(editor);
    for (const char *name : {"transformEditor_repositionHomeHint", "transformEditor_rotateHomeHint"}) {
        QQuickItem *hint = QmlTestSupport::findItem(editor, QLatin1String(name));
        QVERIFY2(hint && hint->isVisible(), name);
        QTRY_VERIFY2(hint->x() + hint->width() <= editor->width() + 0.5, name);
        QVERIFY2(hint->property("paintedWidth").toReal() <= hint->width() + 0.5, name);
    }
}

void PlanViewPageTest::repositionMission_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("valid");
    QTest::newRow("UTM") << "utm" << true;
    QTest::newRow("MGRS") << "mgrs" << true;
    QTest::newRow("geographic") << "geo" << true;
    QTest::newRow("MGRS that does not convert") << "badMgrs" << false;
}

void PlanViewPageTest::repositionMission()
{
    QFETCH(QString, system);
    QFETCH(bool, valid);

    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, QSize(1280, 1600)));
    clickWaypoints({QPointF(0, 0), QPointF(150, 50)});
    const QGeoCoordinate oldHome = _scene.missionController()->plannedHomePosition();
    const double legBefore = item(1)->coordinate().distanceTo(item(2)->coordinate());

    QQuickItem *editor = openTransformEditor();
    QVERIFY(editor);

    const QGeoCoordinate target = oldHome.atDistanceAndAzimuth(2000, 60);
    auto *position = editor->property("positionController").value<TransformPositionController *>();
    QVERIFY(position);
    QQuickItem *combo = QmlTestSupport::findItem(editor, QStringLiteral("transformEditor_system"));
    QVERIFY(combo);
    if (system == QLatin1String("utm")) {
        double easting = 0;
        double northing = 0;
        const int zone = ZVRGeo::convertGeoToUTM(target, easting, northing);
        combo->setProperty("currentIndex", 1);
        position->zone()->setRawValue(zone);
        position->hemisphere()->setRawValue(0);
        position->easting()->setRawValue(easting);
        position->northing()->setRawValue(northing);
    } else if (system == QLatin1String("mgrs")) {
        combo->setProperty("currentIndex", 2);
        position->mgrs()->setRawValue(ZVRGeo::convertGeoToMGRS(target));
    } else if (system == QLatin1String("geo")) {
        combo->setProperty("currentIndex", 0);
        position->latitude()->setRawValue(target.latitude());
        position->longitude()->setRawValue(target.longitude());
    } else {
        combo->setProperty("currentIndex", 2);
        position->mgrs()->setRawValue(QStringLiteral("not a grid reference"));
    }
    QVERIFY(QMetaObject::invokeMethod(editor, "repositionMission"));

    const QGeoCoordinate newHome = _scene.missionController()->plannedHomePosition();
    if (valid) {
        QVERIFY2(newHome.distanceTo(target) < 2.0, qPrintable(QString::number(newHome.distanceTo(target))));
    } else {
        QVERIFY(newHome.distanceTo(oldHome) < 0.01);
    }
    // The mission keeps its shape.
    QVERIFY(qAbs(item(1)->coordinate().distanceTo(item(2)->coordinate()) - legBefore) < 0.5);
}

// The operator's first plan: three waypoints clicked in, Takeoff and Return from the tool strip,
// the figures in the strip; then saved, cleared and opened again. ZVR_SCREENSHOT_DIR keeps a
// picture of the page for a person to look at.
void PlanViewPageTest::smallMissionRoundTrip()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    // A new plan offers the templates.
    QVERIFY(_scene.plan()->showCreateFromTemplate());
    QVERIFY(_scene.plan()->planCreators()->count() > 0);

    clickWaypoints({QPointF(-150, 60), QPointF(0, -40), QPointF(150, 60)});
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    QCOMPARE(count(), 4);

    // Takeoff goes in after the settings item, "Return" at the end.
    _scene.missionController()->setCurrentPlanViewSeqNum(0, true);
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_takeoff")));
    QVERIFY(item(1)->isTakeoffItem());
    QQuickItem *land = _scene.find(QStringLiteral("planTool_land"));
    QVERIFY(land);
    QCOMPARE(land->property("text").toString(), QStringLiteral("Return"));
    _scene.missionController()->setCurrentPlanViewSeqNum(item(count() - 1)->sequenceNumber(), true);
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_land")));
    QCOMPARE(count(), 6);
    QCOMPARE(int(qobject_cast<SimpleMissionItem *>(item(5))->command()), int(MAV_CMD_NAV_RETURN_TO_LAUNCH));

    QQuickItem *distance = _scene.find(QStringLiteral("missionStats_distance"));
    QQuickItem *time = _scene.find(QStringLiteral("missionStats_time"));
    QTRY_VERIFY(distance->property("text").toString().endsWith(QStringLiteral(" m")));
    QTRY_VERIFY(time->property("text").toString().contains(QLatin1Char(':')));
    QTRY_VERIFY(_scene.missionController()->simpleFlightPathSegments()->count() >= 4);

    QVERIFY(QMetaObject::invokeMethod(_scene.planView(), "fitToPlan"));
    QuickLayoutWait::untilPolished(_scene.window());
    QuickLayoutWait::untilPolished(_scene.window());
    const QImage image = _scene.window()->grabWindow();
    QVERIFY(!image.isNull());
    const QString dir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QVERIFY(image.save(dir + QStringLiteral("/PlanViewSmallMission.png")));
    }

    // Save, clear and open bring the plan back.
    QTemporaryDir dir2;
    const QString file = dir2.filePath(QStringLiteral("small.plan"));
    QVERIFY(_scene.plan()->saveToFile(file));
    _scene.plan()->removeAll();
    QTRY_COMPARE(count(), 1);
    _scene.plan()->loadFromFile(file);
    QTRY_COMPARE(count(), 6);
    QVERIFY(item(1)->isTakeoffItem());
    QCOMPARE(int(qobject_cast<SimpleMissionItem *>(item(5))->command()), int(MAV_CMD_NAV_RETURN_TO_LAUNCH));
}

void PlanViewPageTest::openOtherToolsWaypointFile_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<QByteArray>("waypointLatitude");
    QTest::newRow("PX4, waypoint near") << int(MAV_AUTOPILOT_PX4) << QByteArray("47.39870000");
    // Fitted to the waypoint alone the map stood at its closest zoom, home and takeoff far out of view.
    QTest::newRow("ArduPilot, waypoint 2.5 km away") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << QByteArray("47.42020000");
}

void PlanViewPageTest::openOtherToolsWaypointFile()
{
    QFETCH(int, autopilot);
    QFETCH(QByteArray, waypointLatitude);
    QVERIFY(_scene.openScene(MAV_AUTOPILOT(autopilot), MAV_TYPE_QUADROTOR));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("survey-site.waypoints"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ABC WPL 110\r\n"
               "# a comment of the other tool\r\n"
               "0\t1\t0\t16\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t47.39774160\t8.54559330\t488.000000\t1\r\n"
               "1\t0\t3\t22\t15.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t30.000000\t1\r\n"
               "2\t0\t3\t16\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t" + waypointLatitude
               + "\t8.54610000\t40.000000\t1\r\n"
                 "3\t0\t3\t20\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.000000\t1\r\n");
    file.close();

    // The scene keeps the toolbar hidden; shown here, its Open is pressed where it lies.
    _scene.toolbar()->setProperty("visible", true);
    QQuickItem *open = _scene.find(QStringLiteral("planToolBar_open"));
    QVERIFY(open && open->isEnabled());
    QuickLayoutWait::untilPolished(_scene.window());
    const QPoint centre = open->mapToScene(QPointF(open->width() / 2, open->height() / 2)).toPoint();
    QTest::mousePress(_scene.window(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(_scene.window(), Qt::LeftButton, Qt::NoModifier, centre);
    QObject *dialog = _scene.toolbar()->findChild<QObject *>(QStringLiteral("planToolBar_fileDialog"));
    QVERIFY(dialog);
    QTRY_COMPARE(dialog->property("title").toString(), QStringLiteral("Select Plan File"));
    QObject *native = dialog->findChild<QObject *>(QStringLiteral("zvrFileDialogNative"));
    QVERIFY(native);
    // What the person picks from: waypoint files beside plans in the first filter.
    const QStringList filters = native->property("nameFilters").toStringList();
    QVERIFY2(!filters.isEmpty() && filters.first() == QStringLiteral("Supported types (*.plan *.waypoints *.txt)"),
             qPrintable(filters.join(QLatin1String(" | "))));
    // Where Qt draws its own dialog, the filter shows whole.
    const auto filterCut = [this] {
        QStringList cut;
        for (const QString &text : WalkthroughDriver::cutOffTexts(_scene.window()->contentItem())) {
            if (text.contains(QLatin1String("Supported types"))) {
                cut.append(text);
            }
        }
        return cut;
    };
    QTRY_VERIFY(WalkthroughDriver::visibleTexts(_scene.window()->contentItem()).contains(QStringLiteral("Filter")));
    QuickLayoutWait::untilPolished(_scene.window());
    QVERIFY2(filterCut().isEmpty(), qPrintable(filterCut().join(QLatin1Char('\n'))));

    // The map looks elsewhere: the opened plan brings itself into view.
    _scene.map()->setProperty("center", QVariant::fromValue(QGeoCoordinate(47.43, 8.60)));
    // The platform's dialog cannot be clicked here; its choice arrives as it would.
    QVERIFY(QMetaObject::invokeMethod(dialog, "_nativeAccepted", Q_ARG(QVariant, QUrl::fromLocalFile(path))));
    QMetaObject::invokeMethod(dialog, "close");
    QTRY_COMPARE(count(), 4);
    QVERIFY(item(1)->isTakeoffItem());
    QCOMPARE(int(qobject_cast<SimpleMissionItem *>(item(2))->command()), int(MAV_CMD_NAV_WAYPOINT));
    QCOMPARE(int(qobject_cast<SimpleMissionItem *>(item(3))->command()), int(MAV_CMD_NAV_RETURN_TO_LAUNCH));
    QCOMPARE(_scene.plan()->currentPlanFileName(), QStringLiteral("survey-site"));

    // The home line's altitude stays the launch altitude once the ground under it (400 m) is known.
    auto *settings = qobject_cast<MissionSettingsItem *>(item(0));
    QVERIFY(settings);
    QTRY_VERIFY(!qIsNaN(settings->terrainAltitude()));
    QCOMPARE(settings->plannedHomePositionAltitude()->rawValue().toDouble(), 488.0);
    // The takeoff written at 0, 0 takes off from home (ArduPilot's has no position of its own),
    // and the map shows home, takeoff and waypoint.
    const bool takeoffPlaced = autopilot == MAV_AUTOPILOT_PX4;
    if (takeoffPlaced) {
        QVERIFY(item(1)->coordinate().distanceTo(settings->coordinate()) < 0.01);
    }
    const QVariant free = _scene.planView()->property("_mapFitViewport");
    QRectF freeRect = free.toRectF();
    QVERIFY(!freeRect.isEmpty());
    freeRect.translate(_scene.map()->mapToScene(QPointF(0, 0)));
    QuickLayoutWait::untilPolished(_scene.window());
    for (int i = 0; i < 3; ++i) {
        if (i == 1 && !takeoffPlaced) {
            continue;
        }
        const QPointF point = _scene.windowPoint(item(i)->coordinate());
        QVERIFY2(freeRect.contains(point), qPrintable(QStringLiteral("item %1 at %2,%3").arg(i).arg(point.x()).arg(point.y())));
    }
}

void PlanViewPageTest::landingPatternByClicks()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING));
    clickWaypoints({QPointF(-200, 0)});
    if (QTest::currentTestFailed()) {
        return;
    }
    // Land on a fixed-wing plan inserts the pattern at the map's centre, waiting in its wizard.
    QQuickItem *land = _scene.find(QStringLiteral("planTool_land"));
    QVERIFY(land);
    QTest::mouseClick(_scene.window(), Qt::LeftButton, Qt::NoModifier,
                      land->mapToScene(QPointF(land->width() / 2, land->height() / 2)).toPoint());
    QTRY_COMPARE(count(), 3);
    auto *pattern = qobject_cast<FixedWingLandingComplexItem *>(item(2));
    QVERIFY(pattern);
    QVERIFY(pattern->wizardMode());
    QCOMPARE(_scene.plan()->readyForSaveState(), int(VisualMissionItem::NotReadyForSaveData));
    QTRY_VERIFY(_scene.find(QStringLiteral("fwLandingEditor_done")));

    // One click on the map puts the landing point there and ends the wizard; no waypoint comes.
    const QPointF spot = mapMiddle() + QPointF(120, 80);
    const QGeoCoordinate clicked = _scene.mapCoordinate(spot);
    const double heading = pattern->landingHeading()->rawValue().toDouble();
    _scene.clickMap(spot);
    QTRY_VERIFY(!pattern->wizardMode());
    QCOMPARE(count(), 3);
    QVERIFY2(pattern->landingCoordinate().distanceTo(clicked) < 1.0,
             qPrintable(QString::number(pattern->landingCoordinate().distanceTo(clicked))));
    QCOMPARE(pattern->landingHeading()->rawValue().toDouble(), heading);
    QCOMPARE(_scene.plan()->readyForSaveState(), int(VisualMissionItem::ReadyForSave));
    QTRY_VERIFY(_scene.find(QStringLiteral("fwLandingEditor_settings")));

    // Both points are drawn where the pattern has them.
    QQuickItem *landing = nullptr;
    QQuickItem *approach = nullptr;
    QTRY_VERIFY((landing = _scene.find(QStringLiteral("landingPatternMapVisual_landing"))) != nullptr);
    QTRY_VERIFY((approach = _scene.find(QStringLiteral("landingPatternMapVisual_approach"))) != nullptr);
    const auto centre = [](QQuickItem *marker) { return marker->mapToScene(QPointF(marker->width() / 2, marker->height() / 2)); };
    QTRY_VERIFY(QLineF(centre(landing), _scene.windowPoint(pattern->landingCoordinate())).length() < 3);
    QTRY_VERIFY(QLineF(centre(approach), _scene.windowPoint(pattern->finalApproachCoordinate())).length() < 3);

    // Dragging the landing point moves it; the approach point stays and the glide path follows.
    const QGeoCoordinate approachBefore = pattern->finalApproachCoordinate();
    const QGeoCoordinate slopeBefore = pattern->slopeStartCoordinate();
    const double altitude = pattern->landingCoordinate().altitude();
    const QPoint from = centre(landing).toPoint();
    const QPoint to = from + QPoint(0, 120);
    const QGeoCoordinate target = _scene.mapCoordinate(to);
    QTest::mousePress(_scene.window(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(_scene.window(), from + (to - from) * step / 10);
    }
    QTest::mouseRelease(_scene.window(), Qt::LeftButton, Qt::NoModifier, to);
    QTRY_VERIFY2(pattern->landingCoordinate().distanceTo(target) < 3.0,
                 qPrintable(QString::number(pattern->landingCoordinate().distanceTo(target))));
    QCOMPARE(pattern->finalApproachCoordinate(), approachBefore);
    QVERIFY(pattern->slopeStartCoordinate().distanceTo(slopeBefore) > 1.0);
    QVERIFY2(qAbs(pattern->landingHeading()->rawValue().toDouble() - heading) > 5.0,
             qPrintable(pattern->landingHeading()->rawValue().toString()));
    QCOMPARE(pattern->landingCoordinate().altitude(), altitude);
    QCOMPARE(count(), 3);
}

// With the planned home current on a mission of waypoints, Land is grey: pressed, it says why,
// and it takes the last item to make it work.
void PlanViewPageTest::greyLandSaysWhy()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING));
    clickWaypoints({QPointF(-200, 0), QPointF(-100, 0)});
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    const auto header = [this](int sequenceNumber) -> QQuickItem * {
        for (QQuickItem *editor : _scene.findAll(QStringLiteral("missionItemEditor"))) {
            auto *object = editor->property("object").value<VisualMissionItem *>();
            if (object && object->sequenceNumber() == sequenceNumber) {
                return QmlTestSupport::findItem(editor, QStringLiteral("missionItemEditor_commandName"));
            }
        }
        return nullptr;
    };
    QQuickItem *home = nullptr;
    QTRY_VERIFY((home = header(0)) != nullptr);
    press(home);
    QTRY_COMPARE(_scene.missionController()->currentPlanViewSeqNum(), 0);

    QQuickItem *land = _scene.find(QStringLiteral("planTool_land"));
    QVERIFY(land);
    QTRY_VERIFY(!land->isEnabled());
    // What the window shows in words.
    const auto shown = [this](const QString &text) {
        const std::function<bool(QQuickItem *)> find = [&](QQuickItem *node) {
            if (!node->isVisible()) {
                return false;
            }
            if (node->inherits("QQuickText") && node->property("text").toString() == text) {
                return true;
            }
            const QList<QQuickItem *> children = node->childItems();
            return std::any_of(children.begin(), children.end(), find);
        };
        return find(_scene.window()->contentItem());
    };
    const QString why = QStringLiteral("A landing goes after the last waypoint: select the mission's last item.");
    QVERIFY(!shown(why));
    press(land);
    QTRY_VERIFY(shown(why));
    QCOMPARE(count(), 3);

    // With the last waypoint current it works, and the reason is gone.
    QQuickItem *last = nullptr;
    QTRY_VERIFY((last = header(2)) != nullptr);
    press(last);
    QTRY_VERIFY(land->isEnabled());
    QTRY_VERIFY(!shown(why));
    press(land);
    QTRY_COMPARE(count(), 4);
}

// A structure scan added after another one whose editor is open comes into view in the editor
// panel, with the panel's rows filling it (the closing editor above it no longer carries the
// new one away).
void PlanViewPageTest::newStructureScanComesIntoView()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, QSize(1280, 720)));
    // More rows than the panel shows at once: the view knows only the heights of those in sight.
    QList<QPointF> offsets;
    for (int i = 0; i < 12; ++i) {
        offsets.append(QPointF(-200 + 40 * (i % 6), 60 * (i / 6)));
    }
    clickWaypoints(offsets);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    const auto pressNamed = [this](const QString &name) {
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = _scene.find(name)) != nullptr);
        press(item);
    };
    const auto insertStructureScan = [&] {
        const int before = count();
        pressNamed(QStringLiteral("planTool_pattern"));
        // The drop panel says what it offers.
        QQuickItem *heading = nullptr;
        QTRY_VERIFY((heading = _scene.find(QStringLiteral("planTool_patternHeading"))) != nullptr);
        QCOMPARE(heading->property("text").toString(), QStringLiteral("Create complex pattern:"));
        pressNamed(QStringLiteral("planTool_pattern_Structure Scan"));
        QTRY_COMPARE(count(), before + 1);
    };
    // The first one gets its outline, and with it its whole editor.
    insertStructureScan();
    pressNamed(QStringLiteral("polygonBasic"));
    QTRY_VERIFY(_scene.find(QStringLiteral("missionItemEditor_itemEditor")));
    QQuickItem *tree = _scene.find(QStringLiteral("planTreeView"));
    QVERIFY(tree);
    QuickLayoutWait::untilPolished(_scene.window());

    // Every frame drawn from the press on: how far the view stands past its rows' end, and for
    // how many frames in a row (one frame may show a change of heights before the view follows).
    const auto pastRows = [tree] {
        const double end = tree->property("contentHeight").toDouble() - tree->height();
        return tree->property("contentY").toDouble() - qMax(0.0, end);
    };
    int framesPast = 0;
    int mostFramesPast = 0;
    double farthest = 0;
    const QMetaObject::Connection sampling = connect(_scene.window(), &QQuickWindow::frameSwapped, this, [&] {
        const double past = pastRows();
        framesPast = past > 1 ? framesPast + 1 : 0;
        mostFramesPast = qMax(mostFramesPast, framesPast);
        farthest = qMax(farthest, past);
    });
    const auto guard = qScopeGuard([&] { disconnect(sampling); });
    insertStructureScan();

    VisualMissionItem *added = item(count() - 1);
    QVERIFY(added->isCurrentItem());
    const auto headerInView = [&] {
        for (QQuickItem *editor : _scene.findAll(QStringLiteral("missionItemEditor"))) {
            if (editor->property("object").value<VisualMissionItem *>() != added) {
                continue;
            }
            QQuickItem *header = QmlTestSupport::findItem(editor, QStringLiteral("missionItemEditor_commandName"));
            const QRectF inTree = header ? header->mapRectToItem(tree, header->boundingRect()) : QRectF();
            return header && inTree.top() >= 0 && inTree.bottom() <= tree->height();
        }
        return false;
    };
    // At rest: the new header in sight, the rows filling the panel.
    QTRY_VERIFY(headerInView() && pastRows() < 1 && !tree->property("moving").toBool());
    QVERIFY2(mostFramesPast <= 1, qPrintable(QStringLiteral("%1 frames up to %2 px past the last row")
                                             .arg(mostFramesPast).arg(farthest)));
}

// Qt's own save dialog (no platform dialog here): a name typed into it can be saved at once
// with its Save button, without leaving the field first.
void PlanViewPageTest::saveDialogTakesTheTypedName_data()
{
    QTest::addColumn<bool>("enter");
    QTest::addColumn<bool>("firstSaveFails");
    QTest::newRow("Save pressed") << false << false;
    QTest::newRow("Enter in the name") << true << false;
    // The dialog comes back after a save that failed, and takes the next name.
    QTest::newRow("a failed save, then Save") << false << true;
}

void PlanViewPageTest::saveDialogTakesTheTypedName()
{
    QFETCH(bool, enter);
    QFETCH(bool, firstSaveFails);
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    clickWaypoints({QPointF(-100, 0)});
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    _scene.toolbar()->setProperty("visible", true);
    QuickLayoutWait::untilPolished(_scene.window());
    QObject *dialog = _scene.toolbar()->findChild<QObject *>(QStringLiteral("planToolBar_fileDialog"));
    QVERIFY(dialog);
    const QString folder = dialog->property("folder").toString();
    QVERIFY(!folder.isEmpty() && QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/typed-name.plan");
    QFile::remove(file);
    // A folder of the file's name: the plan cannot be written there.
    QDir(file).removeRecursively();
    if (firstSaveFails) {
        QVERIFY(QDir().mkpath(file));
    }
    QQuickItem *save = _scene.find(QStringLiteral("planToolBar_save"));
    QVERIFY(save && save->isEnabled());
    // An unsaved plan's Save stands out from Open; a saved one's does not.
    const QString open = QStringLiteral("planToolBar_open");
    QVERIFY(_scene.labelColor(open).isValid());
    QVERIFY(_scene.labelColor(QStringLiteral("planToolBar_save")) != _scene.labelColor(open));
    press(save);

    const auto typeAndSave = [&] {
        QQuickItem *nameField = nullptr;
        QTRY_VERIFY((nameField = _scene.find(QStringLiteral("fileNameTextField"))) != nullptr);
        _scene.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(_scene.window()));
        // Pressed where the dialog's laid-out row puts it, not where it stood before the layout.
        QuickLayoutWait::untilPolished(_scene.window());
        press(nameField);
        QTRY_VERIFY(nameField->hasActiveFocus());
        for (const char key : QByteArrayLiteral("typed-name")) {
            QTest::keyClick(_scene.window(), key);
        }
        // The dialog's own Save, beside the name (the toolbar's says Save too).
        QQuickItem *saveButton = WalkthroughDriver::visibleButtonBelow(nameField->parentItem(), QStringLiteral("Save"));
        QVERIFY(saveButton);
        QTRY_COMPARE(nameField->property("text").toString(), QStringLiteral("typed-name"));
        QTRY_VERIFY(saveButton->isEnabled());
        if (enter) {
            QTest::keyClick(_scene.window(), Qt::Key_Return);
        } else {
            press(saveButton);
        }
    };
    if (firstSaveFails) {
        typeAndSave();
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(_scene.plan()->currentPlanFileName().isEmpty());
        QVERIFY(QDir(file).removeRecursively());
    }
    typeAndSave();
    if (QTest::currentTestFailed()) {
        return;
    }
    QTRY_VERIFY(QFileInfo(file).isFile());
    QTRY_VERIFY(!_scene.find(QStringLiteral("fileNameTextField")));
    QCOMPARE(_scene.plan()->currentPlanFileName(), QStringLiteral("typed-name"));
    QTRY_COMPARE(_scene.labelColor(QStringLiteral("planToolBar_save")), _scene.labelColor(open));
    QFile::remove(file);
}

// The offline vehicle is chosen for an empty plan; a plan with items is the vehicle it was
// made for, which the plan's information shows in place of a choice that would change nothing.
void PlanViewPageTest::planInfoShowsThePlansVehicle()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_VTOL_TAILSITTER_QUADROTOR));
    if (!_scene.find(QStringLiteral("planInfoEditor_vehicle"))) {
        QVERIFY(_scene.clickButton(QStringLiteral("planTree_planFileGroup")));
    }
    QTRY_VERIFY(_scene.find(QStringLiteral("planInfoEditor_vehicle")));
    QVERIFY(!_scene.find(QStringLiteral("planInfoEditor_planVehicle")));
    clickWaypoints({QPointF(0, 0)});
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    QQuickItem *shown = nullptr;
    QTRY_VERIFY((shown = _scene.find(QStringLiteral("planInfoEditor_planVehicle"))) != nullptr);
    QCOMPARE(shown->property("text").toString(), QStringLiteral("VTOL"));
    QCOMPARE(_scene.find(QStringLiteral("planInfoEditor_planFirmware"))->property("text").toString(), QStringLiteral("ArduPilot"));
    QVERIFY(!_scene.find(QStringLiteral("planInfoEditor_vehicle")));
    QVERIFY(!_scene.find(QStringLiteral("planInfoEditor_firmware")));

    _scene.plan()->removeAll();
    QTRY_VERIFY(_scene.find(QStringLiteral("planInfoEditor_vehicle")));
}

void PlanViewPageTest::homePositionMovedKeepsItsAltitude_data()
{
    QTest::addColumn<bool>("byDialog");
    QTest::newRow("Edit position...") << true;
    QTest::newRow("a click in the map") << false;
}

// The planned home moved over ground of the same height keeps its altitude, shown and saved
// (it was left without one, saved as null).
void PlanViewPageTest::homePositionMovedKeepsItsAltitude()
{
    QFETCH(bool, byDialog);
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR));
    WalkthroughDriver driver;
    driver.setWindow(_scene.window());
    _scene.clickMap(mapMiddle() + QPointF(0, 120));
    auto *home = qobject_cast<MissionSettingsItem *>(item(0));
    QVERIFY(home && home->coordinate().isValid());
    // The ground under the home gives its altitude.
    QTRY_VERIFY(!std::isnan(home->coordinate().altitude()));
    const double altitude = home->coordinate().altitude();
    const QGeoCoordinate before = home->coordinate();
    QSignalSpy ground(home, &VisualMissionItem::terrainAltitudeChanged);

    if (byDialog) {
        QQuickItem *editor = nullptr;
        for (QQuickItem *candidate : _scene.findAll(QStringLiteral("missionItemEditor"))) {
            if (candidate->property("object").value<QObject *>() == home) {
                editor = candidate;
            }
        }
        QVERIFY(editor);
        // What the item menu's entry opens.
        QVariant dialog;
        QVERIFY(QMetaObject::invokeMethod(editor, "openPositionDialog", Q_RETURN_ARG(QVariant, dialog)));
        QQuickItem *latitude = driver.waitForItem(QStringLiteral("editPosition_latitude"));
        QVERIFY(latitude);
        const double newLatitude = std::round((before.latitude() + 0.001) * 1e6) / 1e6;
        QVERIFY(driver.replaceText(latitude, QString::number(newLatitude, 'f', 6)));
        QQuickItem *moveRow = driver.visibleItem(QStringLiteral("editPosition_move"));
        QVERIFY(moveRow);
        QQuickItem *move = WalkthroughDriver::visibleButtonBelow(moveRow, moveRow->property("buttonText").toString());
        QVERIFY(move && driver.clickItem(move));
    } else {
        // An empty plan takes the click as the new planned home.
        _scene.clickMap(mapMiddle() + QPointF(40, 90));
    }
    QTRY_VERIFY(home->coordinate().distanceTo(before) > 10);
    // The ground's answer for the new place is the same height: nothing more comes.
    QTRY_VERIFY(std::any_of(ground.cbegin(), ground.cend(), [](const QList<QVariant> &signal) {
        return !std::isnan(signal.first().toDouble());
    }));
    QCOMPARE(home->coordinate().altitude(), altitude);
    const QJsonArray saved = _scene.plan()->saveToJson().value(QStringLiteral("mission")).toObject()
                                 .value(QStringLiteral("plannedHomePosition")).toArray();
    QCOMPARE(saved.size(), 3);
    QVERIFY2(saved.at(2).isDouble(), qPrintable(QJsonDocument(saved).toJson(QJsonDocument::Compact)));
}

void PlanViewPageTest::takeoffWizardTakesTheClickedLaunch_data()
{
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<bool>("sameLocation");
    QTest::newRow("multirotor") << int(MAV_TYPE_QUADROTOR) << true;
    QTest::newRow("fixed wing") << int(MAV_TYPE_FIXED_WING) << false;
    QTest::newRow("VTOL") << int(MAV_TYPE_VTOL_TILTROTOR) << false;
}

// A takeoff made before the planned home is known (as the plan templates make it) asks for a
// click in the map: the click is its launch, the planned home, and places the takeoff there or
// its distance north (the click did nothing).
void PlanViewPageTest::takeoffWizardTakesTheClickedLaunch()
{
    QFETCH(int, vehicleType);
    QFETCH(bool, sameLocation);
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE(vehicleType)));
    MissionController *mission = _scene.missionController();
    auto *takeoff = qobject_cast<TakeoffMissionItem *>(mission->insertTakeoffItem(_scene.mapCoordinate(mapMiddle()), 1, true));
    QVERIFY(takeoff);
    QVERIFY(takeoff->wizardMode() && !takeoff->launchCoordinate().isValid());
    QTRY_VERIFY(_scene.find(QStringLiteral("simpleItemEditor_wizard")));

    const QPointF spot = mapMiddle() + QPointF(-60, 30);
    const QGeoCoordinate clicked = _scene.mapCoordinate(spot);
    _scene.clickMap(spot);
    QTRY_VERIFY(takeoff->launchCoordinate().isValid());
    QVERIFY(takeoff->launchCoordinate().distanceTo(clicked) < 1);
    QVERIFY(mission->plannedHomePosition().distanceTo(clicked) < 1);
    QVERIFY(takeoff->coordinate().isValid());
    QCOMPARE(takeoff->launchTakeoffAtSameLocation(), sameLocation);
    if (sameLocation) {
        QVERIFY(takeoff->coordinate().distanceTo(clicked) < 1);
    } else {
        QVERIFY(takeoff->coordinate().distanceTo(clicked) > 50);
        const double azimuth = takeoff->launchCoordinate().azimuthTo(takeoff->coordinate());
        QVERIFY2(std::min(azimuth, 360 - azimuth) < 1, qPrintable(QString::number(azimuth)));
    }
    // Nothing else came of the click.
    QCOMPARE(count(), 2);
}

void PlanViewPageTest::mappingPlanSetsCameraModeFirst_data()
{
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<int>("takeoffCommand");
    QTest::newRow("PX4 VTOL") << int(MAV_TYPE_VTOL_TILTROTOR) << int(MAV_CMD_NAV_VTOL_TAKEOFF);
    QTest::newRow("PX4 multirotor") << int(MAV_TYPE_QUADROTOR) << int(MAV_CMD_NAV_TAKEOFF);
}

// A takeoff and a survey by the tools on PX4: the vehicle is told the camera's survey mode
// right after home, before the takeoff and before any camera command.
void PlanViewPageTest::mappingPlanSetsCameraModeFirst()
{
    QFETCH(int, vehicleType);
    QFETCH(int, takeoffCommand);
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE(vehicleType)));
    MissionController *mission = _scene.missionController();
    _scene.clickMap(mapMiddle() + QPointF(0, 120));
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_takeoff")));
    QTRY_COMPARE(count(), 2);
    QVERIFY(QMetaObject::invokeMethod(_scene.planView(), "insertComplex", Q_ARG(QVariant, QStringLiteral("Survey"))));
    QTRY_COMPARE(count(), 3);
    QTRY_VERIFY(item(2)->readyForSaveState() == VisualMissionItem::ReadyForSave);

    QObject parent;
    QList<MissionItem *> items;
    MissionController::_convertToMissionItems(mission->visualItems(), items, &parent);
    QVERIFY(items.size() > 4);
    QCOMPARE(int(items.at(0)->command()), int(MAV_CMD_NAV_WAYPOINT)); // home, not sent to PX4
    QCOMPARE(int(items.at(1)->command()), int(MAV_CMD_SET_CAMERA_MODE));
    QCOMPARE(items.at(1)->param2(), double(CAMERA_MODE_IMAGE_SURVEY));
    QCOMPARE(int(items.at(2)->command()), takeoffCommand);
}

QTEST_MAIN(PlanViewPageTest)
#include "PlanViewPageTest.moc"
