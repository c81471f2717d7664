#include "PlanViewTestSupport.h"

#include "ComboBoxEntry.h"
#include "WalkthroughDriver.h"
#include "Fact.h"
#include "QmlObjectListModel.h"
#include "SimpleMissionItem.h"
#include "SurveyComplexItem.h"
#include "SwitchableCorePlugin.h"
#include "VisualMissionItem.h"
#include "ZVRMapPolygon.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

// Every node of the plan tree gets its editor, and every item of a mission that holds one of
// each kind (simple items, takeoff, land, ROI, every pattern the vehicle offers) loads its own
// editor when current, all without a QML warning.
class PlanTreeEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void everyNodeGetsItsEditor_data();
    void everyNodeGetsItsEditor();
    void waypointEditorNamesItsFieldsAndFrame_data();
    void waypointEditorNamesItsFieldsAndFrame();
    void surveyPresetsByTheirButtons();
    void missionStartFollowsCoreOption_data();
    void missionStartFollowsCoreOption();

private:
    // The tree's rows once every group is open: "nodeType:editor" for each, the editor being the
    // object name of what the row shows.
    QStringList treeRows(QQuickItem *tree) const;

    PlanViewTestScene _scene;
    SwitchableCorePlugin _corePlugin;
};

void PlanTreeEditorsTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QVERIFY(_scene.setUp(QStringLiteral("PlanTreeEditorsTest")));
}

void PlanTreeEditorsTest::cleanupTestCase()
{
    _scene.tearDown();
}

void PlanTreeEditorsTest::cleanup()
{
    _scene.closeScene();
    QmlTestSupport::zelvaroGlobal(*_scene.engine())->setProperty("corePlugin", QVariant::fromValue<QObject *>(nullptr));
    _corePlugin.switchable.flipped.clear();
}

QStringList PlanTreeEditorsTest::treeRows(QQuickItem *tree) const
{
    const QVariant rows = _scene.evalOn(tree, QStringLiteral(R"((function() {
        for (let r = 0; r < rows; r++) {
            if (!isExpanded(r)) { expand(r); forceLayout() }
        }
        const out = []
        for (let r = 0; r < rows; r++) {
            positionViewAtRow(r, TableView.Contain)
            forceLayout()
            const node = itemAtCell(Qt.point(0, r))
            if (!node) { out.push("?:row " + r + " not shown"); continue }
            const shown = node.children[0].item
            let name = shown ? shown.objectName : ""
            if (shown && shown.item) { name = shown.item.objectName }
            out.push(node.nodeType + ":" + name)
        }
        return out
    })())"));
    return rows.toStringList();
}

void PlanTreeEditorsTest::everyNodeGetsItsEditor_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("vehicleType");
    QTest::newRow("PX4 multirotor") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_QUADROTOR);
    QTest::newRow("ArduPilot fixed wing") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING);
    QTest::newRow("PX4 VTOL") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_VTOL_TILTROTOR);
}

void PlanTreeEditorsTest::everyNodeGetsItsEditor()
{
    QFETCH(int, firmware);
    QFETCH(int, vehicleType);

    QVERIFY(_scene.openScene(MAV_AUTOPILOT(firmware), MAV_TYPE(vehicleType), QSize(1280, 1400)));
    QQuickItem *page = _scene.planView();
    MissionController *missionController = _scene.missionController();

    // One of each kind of item, a fence of both shapes and a rally point.
    const QPointF middle(_scene.window()->width() / 3, _scene.window()->height() / 4);
    // The first click of a new plan places its home.
    _scene.clickMap(middle + QPointF(0, 150));
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    _scene.clickMap(middle);
    _scene.clickMap(middle + QPointF(120, 0));
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    QCOMPARE(missionController->visualItems()->count(), 3);
    missionController->setCurrentPlanViewSeqNum(0, true);
    QVERIFY(QMetaObject::invokeMethod(page, "insertTakeoff"));
    const QVariantList patterns = _scene.evalOn(page, QStringLiteral(
        "_missionController.complexMissionItems.map(function(p) { return p.canonicalName })")).toList();
    QVERIFY(!patterns.isEmpty());
    for (const QVariant &pattern : patterns) {
        QVERIFY(QMetaObject::invokeMethod(page, "insertComplex", Q_ARG(QVariant, pattern)));
    }
    QVERIFY(QMetaObject::invokeMethod(page, "insertLand"));
    missionController->insertROIMissionItem(_scene.mapCoordinate(middle + QPointF(0, 100)),
                                            missionController->visualItems()->count(), false);
    _scene.plan()->geoFenceController()->addInclusionPolygon(_scene.mapCoordinate(middle - QPointF(100, 100)),
                                                             _scene.mapCoordinate(middle + QPointF(100, 100)));
    _scene.plan()->geoFenceController()->addInclusionCircle(_scene.mapCoordinate(middle - QPointF(50, 50)),
                                                            _scene.mapCoordinate(middle + QPointF(50, 50)));
    QCOMPARE(_scene.plan()->geoFenceController()->polygons()->count(), 1);

    QQuickItem *tree = _scene.find(QStringLiteral("planTreeView"));
    QVERIFY(tree);

    // Before any rally point the rally group holds its header.
    QStringList rows = treeRows(tree);
    QVERIFY2(rows.contains(QStringLiteral("rallyHeader:rallyPointHeaderEditor")), qPrintable(rows.join(", ")));

    _scene.plan()->rallyPointController()->addPoint(_scene.mapCoordinate(middle + QPointF(-80, 40)));
    rows = treeRows(tree);
    const QStringList expected = {
        QStringLiteral("planFileGroup:planTree_planFileGroup"), QStringLiteral("planFileInfo:planInfoEditor"),
        QStringLiteral("defaultsGroup:planTree_defaultsGroup"), QStringLiteral("defaultsInfo:missionDefaultsEditor"),
        QStringLiteral("missionGroup:planTree_missionGroup"),   QStringLiteral("missionItem:missionItemEditor"),
        QStringLiteral("fenceGroup:planTree_fenceGroup"),       QStringLiteral("fenceEditor:geoFenceEditor"),
        QStringLiteral("rallyGroup:planTree_rallyGroup"),       QStringLiteral("rallyItem:rallyPointItemEditor"),
        QStringLiteral("transformGroup:planTree_transformGroup"), QStringLiteral("transformEditor:transformEditor"),
    };
    for (const QString &row : rows) {
        QVERIFY2(expected.contains(row), qPrintable(QStringLiteral("unexpected row %1 in %2").arg(row, rows.join(", "))));
    }
    for (const QString &row : expected) {
        QVERIFY2(rows.contains(row), qPrintable(QStringLiteral("missing %1 in %2").arg(row, rows.join(", "))));
    }
    QCOMPARE(rows.count(QStringLiteral("missionItem:missionItemEditor")), missionController->visualItems()->count());

    // Each item loads its own editor while it is current, and only then.
    QmlObjectListModel *items = missionController->visualItems();
    // Where the row of an item begins and how far the row after it is, as drawn.
    const auto rowSpan = [&](int index) {
        return _scene.evalOn(tree, QStringLiteral(R"((function() {
            const row = rowAtIndex(model.indexForObject(_missionController.visualItems.get(%1)))
            positionViewAtRow(row, TableView.Contain)
            forceLayout()
            const node = itemAtCell(Qt.point(0, row))
            const next = itemAtCell(Qt.point(0, row + 1))
            return node && next ? next.y - node.y : -1
        })())").arg(index)).toDouble();
    };
    int previous = -1;
    double previousOpenSpan = -1;
    for (int i = 0; i < items->count(); ++i) {
        auto *item = items->value<VisualMissionItem>(i);
        missionController->setCurrentPlanViewSeqNum(item->sequenceNumber(), true);
        const QString editorFile = item->property("editorQml").toString().section(QLatin1Char('/'), -1);
        const auto loadedEditor = [this]() {
            for (QQuickItem *loader : _scene.findAll(QStringLiteral("missionItemEditor_itemEditor"))) {
                if (loader->property("status").toInt() == 1) {
                    return loader->property("source").toUrl().toString();
                }
            }
            return QString();
        };
        QTRY_VERIFY2(loadedEditor().endsWith(editorFile), qPrintable(loadedEditor() + QStringLiteral(" for ") + editorFile));
        QVERIFY(!editorFile.isEmpty());
        // The row makes room for the editor it opened: the next row starts below it.
        QTRY_VERIFY2(_scene.evalOn(tree, QStringLiteral(R"((function() {
            const row = rowAtIndex(model.indexForObject(_missionController.currentPlanViewItem))
            const node = itemAtCell(Qt.point(0, row))
            const next = itemAtCell(Qt.point(0, row + 1))
            return !!node && (!next || next.y >= node.y + node.implicitHeight - 1)
        })())")).toBool(), qPrintable(editorFile));
        // The row left behind closes again: no gap where its editor was.
        if (previous >= 0 && previousOpenSpan > 0) {
            QTRY_VERIFY2(rowSpan(previous) < previousOpenSpan,
                         qPrintable(QStringLiteral("item %1 stays %2 high after %3").arg(previous).arg(rowSpan(previous)).arg(editorFile)));
        }
        previous = i;
        previousOpenSpan = rowSpan(i);
        QuickLayoutWait::untilPolished(_scene.window()); // drawn once, with what that warns of
        const QStringList warnings = _scene.qmlWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(editorFile + QLatin1Char('\n') + warnings.join(QLatin1Char('\n'))));
    }

    // Template mode leaves only the plan file and defaults editable.
    QVERIFY(QMetaObject::invokeMethod(_scene.plan(), "removeAll"));
    QTRY_VERIFY(_scene.plan()->showCreateFromTemplate());
    QCOMPARE(_scene.evalOn(tree, QStringLiteral(R"((function() {
        const out = []
        for (let r = 0; r < rows; r++) {
            positionViewAtRow(r, TableView.Contain); forceLayout()
            const node = itemAtCell(Qt.point(0, r))
            if (node && node.enabled) out.push(node.nodeType)
        }
        return out.filter(function(t) { return ["planFileGroup", "planFileInfo", "defaultsGroup", "defaultsInfo"].indexOf(t) < 0 })
    })())")).toStringList(), QStringList());

    const QStringList warnings = _scene.qmlWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void PlanTreeEditorsTest::waypointEditorNamesItsFieldsAndFrame_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("vehicleType");
    // The waypoint's parameters the firmware's command files keep, all of them advanced.
    QTest::addColumn<QStringList>("advanced");
    QTest::addColumn<bool>("terrainFrame");
    QTest::newRow("PX4 multirotor") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_QUADROTOR)
                                    << QStringList{QStringLiteral("Hold"), QStringLiteral("Yaw")} << false;
    QTest::newRow("ArduPilot multirotor") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_QUADROTOR)
                                          << QStringList{QStringLiteral("Hold")} << true;
    QTest::newRow("ArduPilot fixed wing") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING)
                                          << QStringList() << true;
}

void PlanTreeEditorsTest::waypointEditorNamesItsFieldsAndFrame()
{
    QFETCH(int, firmware);
    QFETCH(int, vehicleType);
    QFETCH(QStringList, advanced);
    QFETCH(bool, terrainFrame);

    QVERIFY(_scene.openScene(MAV_AUTOPILOT(firmware), MAV_TYPE(vehicleType), QSize(1280, 1400)));
    MissionController *missionController = _scene.missionController();
    const QPointF middle(_scene.window()->width() / 3, _scene.window()->height() / 4);
    _scene.clickMap(middle + QPointF(0, 150));
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    _scene.clickMap(middle);
    QVERIFY(_scene.clickButton(QStringLiteral("planTool_waypoint")));
    QCOMPARE(missionController->visualItems()->count(), 2);
    auto *waypoint = missionController->visualItems()->value<SimpleMissionItem>(1);
    QVERIFY(waypoint);
    missionController->setCurrentPlanViewSeqNum(waypoint->sequenceNumber(), true);
    QQuickItem *editor = nullptr;
    QTRY_VERIFY((editor = _scene.find(QStringLiteral("simpleItemEditor"))));

    // Pressed where a person sees it, once the tree has laid out the rows that just changed.
    const auto press = [this](QQuickItem *found) {
        // The layout may make the rows again, and the item with them.
        const QPointer<QQuickItem> item(found);
        QuickLayoutWait::untilPolished(_scene.window());
        const QPoint centre = item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() : QPoint(-1, -1);
        if (!QRect(QPoint(0, 0), _scene.window()->size()).contains(centre)) {
            return false;
        }
        QTest::mouseClick(_scene.window(), Qt::LeftButton, Qt::NoModifier, centre);
        return true;
    };
    const auto shownTexts = [](QQuickItem *under) {
        QStringList texts;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *node) {
            if (!node->isVisible()) {
                return;
            }
            const QString text = node->property("text").toString();
            if (!text.isEmpty()) {
                texts += text;
            }
            for (QQuickItem *child : node->childItems()) {
                collect(child);
            }
        };
        collect(under);
        return texts;
    };
    // The advanced parameters under their own names, only once their section is opened (the
    // camera section has a "Yaw" of its own).
    const auto advancedShown = [this, &shownTexts] {
        QQuickItem *fields = _scene.find(QStringLiteral("simpleItemEditor_advancedFields"));
        return fields ? shownTexts(fields) : QStringList();
    };
    QVERIFY(advancedShown().isEmpty());
    QQuickItem *header = _scene.find(QStringLiteral("simpleItemEditor_advanced"));
    QCOMPARE(header != nullptr, !advanced.isEmpty());
    if (header) {
        QVERIFY(press(header));
        QTRY_VERIFY2(std::all_of(advanced.cbegin(), advanced.cend(),
                                 [&](const QString &name) { return advancedShown().contains(name); }),
                     qPrintable(advancedShown().join(QLatin1Char('|'))));
    }
    QVERIFY2(!shownTexts(editor).contains(QStringLiteral("Param1")), qPrintable(shownTexts(editor).join(QLatin1Char('|'))));

    const auto altitudeLabel = [this] {
        QQuickItem *label = _scene.find(QStringLiteral("simpleItemEditor_altitudeLabel"));
        return label ? label->property("text").toString() : QString();
    };
    // The item's own frame is offered while the plan's frame is Mixed; the altitude says which.
    QVERIFY(!_scene.find(QStringLiteral("simpleItemEditor_altFrame")));
    QVERIFY2(altitudeLabel().contains(QStringLiteral("(Rel)")), qPrintable(altitudeLabel()));
    missionController->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameMixed);
    QQuickItem *combo = nullptr;
    QTRY_VERIFY((combo = _scene.find(QStringLiteral("simpleItemEditor_altFrame"))));
    QList<int> offered;
    for (const QVariant &entry : combo->property("_frameEntries").toList()) {
        offered += entry.toMap().value(QStringLiteral("value")).toInt();
    }
    QCOMPARE(offered.contains(int(PlanAltitude::AltitudeFrameTerrain)), terrainFrame);
    const int absolute = offered.indexOf(int(PlanAltitude::AltitudeFrameAbsolute));
    QVERIFY(absolute >= 0);
    QVERIFY(press(combo));
    // The list inside the opened popup makes its rows once it is laid out.
    QQuickItem *entry = nullptr;
    QTRY_VERIFY((entry = ComboBoxEntry::opened(combo, absolute)));
    QVERIFY(press(entry));
    QVERIFY(ComboBoxEntry::closed(combo));
    QTRY_COMPARE(waypoint->altitudeFrame(), PlanAltitude::AltitudeFrameAbsolute);
    QCOMPARE(waypoint->missionItem().frame(), MAV_FRAME_GLOBAL);
    QTRY_VERIFY2(altitudeLabel().contains(QStringLiteral("(AMSL)")), qPrintable(altitudeLabel()));
    QCOMPARE(combo->property("currentIndex").toInt(), absolute);

    // The combo keeps following the item after the choice, and shows the sent AMSL altitude
    // for terrain-calculated altitudes.
    waypoint->setAltitudeFrame(PlanAltitude::AltitudeFrameCalcAboveTerrain);
    QTRY_COMPARE(combo->property("currentIndex").toInt(), offered.indexOf(int(PlanAltitude::AltitudeFrameCalcAboveTerrain)));
    QTRY_VERIFY(_scene.find(QStringLiteral("simpleItemEditor_amslAlt")));

    // The mission defaults offer the terrain frame only where the vehicle has it, as the item does.
    QQuickItem *defaultsGroup = _scene.find(QStringLiteral("planTree_defaultsGroup"));
    QVERIFY(defaultsGroup);
    QVERIFY(press(defaultsGroup));
    QQuickItem *defaultsFrame = nullptr;
    QTRY_VERIFY((defaultsFrame = _scene.find(QStringLiteral("missionDefaultsEditor_altFrame"))));
    QVERIFY(press(defaultsFrame));
    QTRY_VERIFY(_scene.find(QStringLiteral("altFrameDialog_choice%1").arg(int(PlanAltitude::AltitudeFrameRelative))));
    QCOMPARE(_scene.find(QStringLiteral("altFrameDialog_choice%1").arg(int(PlanAltitude::AltitudeFrameTerrain))) != nullptr,
             terrainFrame);
    QQuickItem *relative = _scene.find(QStringLiteral("altFrameDialog_choice%1").arg(int(PlanAltitude::AltitudeFrameRelative)));
    QVERIFY(press(relative));
    QTRY_COMPARE(missionController->globalAltitudeFrame(), PlanAltitude::AltitudeFrameRelative);
    QTRY_VERIFY((defaultsGroup = _scene.find(QStringLiteral("planTree_defaultsGroup"))));
    QVERIFY(press(defaultsGroup));

    // A frame chosen among all the values is the one the altitude is shown, saved and sent in,
    // and its closed list shows its whole name.
    waypoint->setAltitudeFrame(PlanAltitude::AltitudeFrameRelative);
    QTRY_VERIFY2(altitudeLabel().contains(QStringLiteral("(Rel)")), qPrintable(altitudeLabel()));
    // The item's menu, pressed again while the rows above it still settle under the press.
    const auto itemMenuEntry = [&]() -> QQuickItem * {
        const QString name = QStringLiteral("missionItemEditor_showAllValues");
        // Found after the layout, which may make the rows again.
        QuickLayoutWait::untilPolished(_scene.window());
        QQuickItem *button = _scene.find(QStringLiteral("missionItemEditor_menuButton"));
        if (!_scene.find(name) && button) {
            QTest::mouseClick(_scene.window(), Qt::LeftButton, Qt::NoModifier,
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        }
        return _scene.find(name);
    };
    QQuickItem *showAll = nullptr;
    QTRY_VERIFY((showAll = itemMenuEntry()));
    QVERIFY(press(showAll));
    QTRY_VERIFY(waypoint->rawEdit());
    QQuickItem *frameChoice = nullptr;
    QTRY_VERIFY((frameChoice = _scene.find(QStringLiteral("simpleItemEditor_param_choice1"))));
    QVERIFY(press(frameChoice));
    QTRY_VERIFY((entry = ComboBoxEntry::opened(frameChoice, int(MAV_FRAME_GLOBAL))));
    QVERIFY(press(entry));
    QVERIFY(ComboBoxEntry::closed(frameChoice));
    QTRY_COMPARE(waypoint->missionItem().frame(), MAV_FRAME_GLOBAL);
    QCOMPARE(frameChoice->property("displayText").toString(), QStringLiteral("MAV_FRAME_GLOBAL"));
    QuickLayoutWait::untilPolished(_scene.window());
    const QStringList cut = WalkthroughDriver::cutOffTexts(_scene.find(QStringLiteral("simpleItemEditor")));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QCOMPARE(waypoint->altitudeFrame(), PlanAltitude::AltitudeFrameAbsolute);
    QTRY_VERIFY((showAll = itemMenuEntry()));
    QVERIFY(press(showAll));
    QTRY_VERIFY(!waypoint->rawEdit());
    QTRY_VERIFY2(altitudeLabel().contains(QStringLiteral("(AMSL)")), qPrintable(altitudeLabel()));
    // The plan's one frame no longer holds for every item: the item's own is offered again.
    QCOMPARE(missionController->globalAltitudeFrame(), PlanAltitude::AltitudeFrameMixed);
    QTRY_VERIFY(_scene.find(QStringLiteral("simpleItemEditor_altFrame")));
    QJsonArray saved;
    waypoint->save(saved);
    QCOMPARE(saved.first().toObject().value(QStringLiteral("frame")).toInt(), int(MAV_FRAME_GLOBAL));
    QCOMPARE(saved.first().toObject().value(QStringLiteral("AltitudeMode")).toInt(),
             int(PlanAltitude::AltitudeFrameAbsolute));

    const QStringList warnings = _scene.qmlWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void PlanTreeEditorsTest::surveyPresetsByTheirButtons()
{
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, QSize(1280, 1400)));
    QQuickItem *page = _scene.planView();
    MissionController *missionController = _scene.missionController();
    _scene.clickMap(QPointF(_scene.window()->width() / 3, _scene.window()->height() / 3));
    QVERIFY(QMetaObject::invokeMethod(page, "insertComplex", Q_ARG(QVariant, QStringLiteral("Survey"))));
    auto *survey = qobject_cast<SurveyComplexItem *>(missionController->currentPlanViewItem());
    QVERIFY(survey);
    const QStringList before = survey->presetNames();

    // The tab bar follows the checked button, so the tab is pressed where it is drawn, once a
    // person sees it: until the tree has moved the rows below the new editor down, the next
    // group's header is drawn over the editor's tab bar (a press there opens the fence layer).
    QQuickItem *tab = nullptr;
    QTRY_VERIFY((tab = _scene.find(QStringLiteral("transectTab_presets"))) && QmlTestSupport::pressReachesCentre(tab));
    QTest::mouseClick(_scene.window(), Qt::LeftButton, Qt::NoModifier,
                      tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint());
    QTRY_VERIFY(_scene.find(QStringLiteral("transectPresets_name")));
    // Nothing to apply yet, and no name to save under.
    QVERIFY(!_scene.find(QStringLiteral("transectPresets_apply")) || before.size() > 0);
    QVERIFY(!_scene.find(QStringLiteral("transectPresets_save"))->isEnabled());

    survey->gridAngle()->setRawValue(25);
    const QString name = QStringLiteral("Поле / північ");
    // A name with a slash would open a settings subgroup: it is refused with a message, not stored.
    _scene.find(QStringLiteral("transectPresets_name"))->setProperty("text", name);
    QVERIFY(_scene.clickButton(QStringLiteral("transectPresets_save")));
    QCOMPARE(survey->presetNames(), before);
    QCOMPARE(_scene.find(QStringLiteral("transectPresets_name"))->property("text").toString(), name);
    const QString goodName = QStringLiteral("Поле північ");
    _scene.find(QStringLiteral("transectPresets_name"))->setProperty("text", goodName);
    QVERIFY(_scene.clickButton(QStringLiteral("transectPresets_save")));
    QTRY_VERIFY(survey->presetNames().contains(goodName));
    QCOMPARE(_scene.find(QStringLiteral("transectPresets_name"))->property("text").toString(), QString());
    QQuickItem *combo = _scene.find(QStringLiteral("transectPresets_combo"));
    QVERIFY(combo);
    QCOMPARE(combo->property("currentText").toString(), goodName);

    // Changed, then loaded back: the angle returns and the area stays.
    const QVariantList area = survey->surveyAreaPolygon()->path();
    survey->gridAngle()->setRawValue(70);
    QVERIFY(_scene.clickButton(QStringLiteral("transectPresets_apply")));
    QTRY_COMPARE(survey->gridAngle()->rawValue().toDouble(), 25.0);
    QCOMPARE(survey->surveyAreaPolygon()->path(), area);

    QVERIFY(_scene.clickButton(QStringLiteral("transectPresets_delete")));
    QTRY_VERIFY(!survey->presetNames().contains(goodName));
    QTRY_VERIFY(!_scene.find(QStringLiteral("transectPresets_combo")) || before.size() > 0);

    const QStringList warnings = _scene.qmlWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// An edition asking for a simple mission start keeps only the launch altitude in the first
// item's editor; otherwise the opening speed and camera settings stand with it.
void PlanTreeEditorsTest::missionStartFollowsCoreOption_data()
{
    QTest::addColumn<bool>("simple");
    QTest::newRow("full") << false;
    QTest::newRow("simple") << true;
}

void PlanTreeEditorsTest::missionStartFollowsCoreOption()
{
    QFETCH(bool, simple);
    if (simple) {
        _corePlugin.switchable.flipped = {QStringLiteral("showSimpleMissionStart")};
    }
    QmlTestSupport::zelvaroGlobal(*_scene.engine())->setProperty("corePlugin", QVariant::fromValue<QObject *>(&_corePlugin));
    QVERIFY(_scene.openScene(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR));
    _scene.missionController()->setCurrentPlanViewSeqNum(0, true);
    QTRY_VERIFY(_scene.find(QStringLiteral("missionSettingsEditor")));
    QVERIFY(_scene.find(QStringLiteral("missionSettingsEditor"))->property("missionItem").value<QObject *>());
    QCOMPARE(_scene.find(QStringLiteral("missionSettingsSpeedRow")) != nullptr, !simple);
    QCOMPARE(_scene.find(QStringLiteral("missionSettingsCameraSection")) != nullptr, !simple);
    QuickLayoutWait::untilPolished(_scene.window());
    QCOMPARE(_scene.qmlWarnings(), QStringList());
}

QTEST_MAIN(PlanTreeEditorsTest)
#include "PlanTreeEditorsTest.moc"
