#include "FlyViewTestPlugins.h"
#include "Fact.h"
#include "MapSceneTestEnvironment.h"
#include "QmlTestSupport.h"
#include "Viewer3DCameraController.h"
#include "Viewer3DManager.h"
#include "TestSourceTree.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>

// The pre-flight checklist (its items, lists, group flow, verdict and popup), the EKF and
// vibration panels, the telemetry bar's unlock and the 3D viewer's switch, over fakes.
class FlyViewChecklistTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void checklistByVehicleFlags_data();
    void checklistByVehicleFlags();
    void checkItems_data();
    void checkItems();
    void groupAdvanceAndVerdict();
    void popupOpensAndClosesWhenEnforced();
    void checklistActionAndFirstUse();
    void checklistOffWithoutSetting();
    void statusPanels();
    void statusLabelsOpenPanels();
    void telemetryBarUnlocks();
    void telemetryBarStaysInTheWindow();
    void instrumentPanelFollowsSettings();
    void viewer3DSceneLoading();

private:
    QVariant eval(const QString &expression);
    void start();

    MapSceneTestEnvironment _environment;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
    QQuickWindow *_window = nullptr;
    Fact *_viewer3DEnabled = nullptr;
    Viewer3DManager *_viewer3DManager = nullptr;
};

void FlyViewChecklistTest::initTestCase()
{
    QVERIFY(_environment.setUp(QStringLiteral("FlyViewChecklistTest")));
    registerFlyViewTestTypes();
    // A 3D viewer whose scene is the test's stand-in, so the fly view can switch to it.
    _viewer3DEnabled = new Fact(0, QStringLiteral("enabled"), FactMetaData::valueTypeBool, this);
    _viewer3DEnabled->setRawValue(true);
    _viewer3DManager = new Viewer3DManager(_viewer3DEnabled, zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/Viewer3DFakeScene.qml")), nullptr, nullptr, this);
    qmlRegisterSingletonInstance("Zelvaro.Viewer3D", 1, 0, "ZVRViewer3DManager", _viewer3DManager);
    qmlRegisterType<Viewer3DCameraController>("Zelvaro.Viewer3D", 1, 0, "Viewer3DCameraController");
    _engine = _environment.createEngine();
}

void FlyViewChecklistTest::cleanupTestCase()
{
    _environment.tearDown(_engine);
}

void FlyViewChecklistTest::init()
{
    _viewer3DManager->setDisplayMode(Viewer3DManager::Map);
    _window = MapSceneTestEnvironment::loadScene(*_engine, zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/FlyViewChecklistScene.qml")), _scene);
    QVERIFY(_window);
}

void FlyViewChecklistTest::cleanup()
{
    MapSceneTestEnvironment::dropScene(*_engine, _scene);
    _window = nullptr;
}

QVariant FlyViewChecklistTest::eval(const QString &expression)
{
    return MapSceneTestEnvironment::evaluate(*_engine, _scene.get(), expression);
}

void FlyViewChecklistTest::start()
{
    eval(QStringLiteral("start()"));
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(eval("flyView !== null").toBool());
}

void FlyViewChecklistTest::checklistByVehicleFlags_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("firstGroup");
    QTest::newRow("multirotor") << "multiRotor = true" << "MultiRotorChecklist" << "Multirotor Initial Checks";
    QTest::newRow("vtol and fixed wing") << "vtol = true; vehicle.fixedWing = true" << "VTOLChecklist" << "VTOL Initial Checks";
    QTest::newRow("rover") << "rover = true" << "RoverChecklist" << "Rover Initial Checks";
    QTest::newRow("sub") << "sub = true" << "SubChecklist" << "Submarine Initial checks";
    QTest::newRow("fixed wing") << "fixedWing = true" << "FixedWingChecklist" << "Fixed Wing Initial Checks";
    QTest::newRow("none of the flags") << "multiRotor = false" << "DefaultChecklist" << "Generic Initial checks";
}

void FlyViewChecklistTest::checklistByVehicleFlags()
{
    QFETCH(QString, flags);
    QFETCH(QString, list);
    QFETCH(QString, firstGroup);
    QmlTestSupport::WarningCollector warnings;
    eval(QStringLiteral("startFakesOnly(); vehicle.multiRotor = false; vehicle.%1; multiVehicleManager.activeVehicle = vehicle").arg(flags));
    eval("checkItem = make('PreFlightCheckList')");
    QCOMPARE(eval("checkItem.checklistType").toString(), list);
    QCOMPARE(eval("checkItem.checkListModel.count").toInt(), 3);
    QCOMPARE(eval("checkItem.checkListModel.get(0).name").toString(), firstGroup);
    // Only the first group is open and usable.
    QVERIFY(eval("(function(m) { return m.get(0).enabled && m.get(0).checked && !m.get(1).enabled && !m.get(1).checked"
                 " && !m.get(2).checked })(checkItem.checkListModel)").toBool());

    // Without an active vehicle the offline-editing vehicle decides (a fixed wing here).
    eval("multiVehicleManager.activeVehicle = null");
    QCOMPARE(eval("make('PreFlightCheckList').checklistType").toString(), QStringLiteral("FixedWingChecklist"));
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewChecklistTest::checkItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("telemetry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("passed");
    QTest::newRow("battery 39 % cannot be clicked past")
        << "PreFlightBatteryCheck { failurePercent: 40 }" << "vehicle.batteries.battery.percentRemaining.rawValue = 39"
        << "<b>Battery</b>: Battery charge below 40%. Please recharge." << 3 << false;
    QTest::newRow("battery 40 % needs the connector confirmed")
        << "PreFlightBatteryCheck { failurePercent: 40 }" << "vehicle.batteries.battery.percentRemaining.rawValue = 40"
        << "<b>Battery</b>: Battery connector firmly plugged?" << 1 << true;
    QTest::newRow("battery without a reading")
        << "PreFlightBatteryCheck { failurePercent: 40 }" << "vehicle.batteries.count = 0"
        << "<b>Battery</b>: Battery charge below 40%. Please recharge." << 1 << false;
    QTest::newRow("8 satellites: warning, one click passes")
        << "PreFlightGPSCheck { failureSatCount: 9; allowOverrideSatCount: true }" << "vehicle.gps.count.rawValue = 8"
        << "<b>GPS</b>: Warning - Sat count below 10." << 1 << true;
    QTest::newRow("no 3D lock cannot be passed")
        << "PreFlightGPSCheck { failureSatCount: 9; allowOverrideSatCount: true }" << "vehicle.gps.lock.rawValue = 2"
        << "<b>GPS</b>: Waiting for 3D lock." << 2 << false;
    QTest::newRow("magnetometer and gps: magnetometer told")
        << "PreFlightSensorsHealthCheck { }" << "vehicle.sensorsUnhealthyBits = 0x04 | 0x20"
        << "<b>Sensors</b>: Failure. Magnetometer issues. Check console." << 1 << false;
    QTest::newRow("no vehicle: gyroscope")
        << "PreFlightSensorsHealthCheck { }" << "multiVehicleManager.activeVehicle = null"
        << "<b>Sensors</b>: Failure. Gyroscope issues. Check console." << 0 << false;
    QTest::newRow("healthy sensors pass alone")
        << "PreFlightSensorsHealthCheck { }" << "vehicle.sensorsUnhealthyBits = 0" << "<b>Sensors</b>: Passed" << 0 << true;
    QTest::newRow("muted audio")
        << "PreFlightSoundCheck { }" << "appSettings.audioMuted.rawValue = true"
        << "<b>Sound output</b>: ZVR audio output is disabled. Please enable it under application settings->general to hear audio warnings!"
        << 1 << false;
    QTest::newRow("volume zero")
        << "PreFlightSoundCheck { }" << "appSettings.audioVolume.rawValue = 0"
        << "<b>Sound output</b>: ZVR audio output is disabled. Please enable it under application settings->general to hear audio warnings!"
        << 1 << false;
    QTest::newRow("radio only needs confirming")
        << "PreFlightRCCheck { }" << "0" << "<b>Radio Control</b>: Receiving signal. Perform range test & confirm." << 1 << true;
}

void FlyViewChecklistTest::checkItems()
{
    QFETCH(QString, item);
    QFETCH(QString, telemetry);
    QFETCH(QString, text);
    QFETCH(int, clicks);
    QFETCH(bool, passed);
    QmlTestSupport::WarningCollector warnings;
    eval("startFakesOnly(); multiVehicleManager.activeVehicle = vehicle");
    eval(telemetry);
    eval(QStringLiteral("checkItem = makeFrom('%1')").arg(item));
    QObject *button = eval("checkItem").value<QObject *>();
    QVERIFY(button);
    QCOMPARE(eval("checkText(checkItem)").toString(), text);
    for (int i = 0; i < clicks; ++i) {
        QMetaObject::invokeMethod(button, "clicked");
    }
    QCOMPARE(button->property("passed").toBool(), passed);
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewChecklistTest::groupAdvanceAndVerdict()
{
    QmlTestSupport::WarningCollector warnings;
    eval("startFakesOnly(); multiVehicleManager.activeVehicle = vehicle");
    QCOMPARE(eval("make('PreFlightCheckList').groupAdvanceDelay").toInt(), 750);
    eval("checkItem = make('PreFlightCheckList', 'groupAdvanceDelay: 200')");
    const auto group = [this](int index, const char *property) {
        return eval(QStringLiteral("checkItem.checkListModel.get(%1).%2").arg(index).arg(QLatin1String(property))).toBool();
    };

    // The first group passes: it stays open a while, then the second opens.
    eval("confirmGroup(checkItem.checkListModel.get(0))");
    QVERIFY(group(0, "passed"));
    QVERIFY(group(0, "checked"));
    QVERIFY(!group(1, "enabled"));
    QTRY_VERIFY_WITH_TIMEOUT(group(1, "checked"), 2000);
    QVERIFY(group(1, "enabled"));
    QVERIFY(!group(0, "checked"));
    QVERIFY(!eval("checkItem.allChecksPassed").toBool());
    QCOMPARE(eval("vehicle.checkListState").toInt(), 0);

    // All groups through: passed, and the vehicle is told.
    eval("confirmGroup(checkItem.checkListModel.get(1))");
    QTRY_VERIFY_WITH_TIMEOUT(group(2, "checked"), 2000);
    eval("confirmGroup(checkItem.checkListModel.get(2))");
    QTRY_VERIFY_WITH_TIMEOUT(eval("checkItem.allChecksPassed").toBool(), 2000);
    QCOMPARE(eval("vehicle.checkListState").toInt(), 1);

    // A check that stops passing takes the verdict back at once.
    eval("appSettings.audioMuted.rawValue = true");
    QVERIFY(!eval("checkItem.allChecksPassed").toBool());
    QCOMPARE(eval("vehicle.checkListState").toInt(), 2);

    // Reset: everything unconfirmed, only the first group open.
    eval("appSettings.audioMuted.rawValue = false; checkItem.resetModel()");
    QVERIFY(!group(0, "passed"));
    QVERIFY(group(0, "checked"));
    QVERIFY(!group(1, "enabled") && !group(1, "checked") && !group(2, "checked"));
    QVERIFY(!eval("checkItem.allChecksPassed").toBool());
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewChecklistTest::popupOpensAndClosesWhenEnforced()
{
    eval("appSettings.useChecklist.rawValue = true; appSettings.enforceChecklist.rawValue = true");
    start();
    // Enforced: the popup is there from the start so that it can open itself.
    QVERIFY(eval("popup !== null").toBool());
    QCOMPARE(eval("popup.autoOpenDelay").toInt(), 1000);
    eval("popup.autoOpenDelay = 300; page.groupAdvanceDelay = 10; popup.checklistRequester = mainWindowSignals");
    QVERIFY(!eval("popup.opened").toBool());

    // A vehicle appears: the checklist opens a moment later, not at once (coarse timers may
    // fire a little early).
    QElapsedTimer sinceVehicle;
    sinceVehicle.start();
    eval("multiVehicleManager.activeVehicle = vehicle");
    QVERIFY(!eval("popup.visible").toBool());
    QTRY_VERIFY(eval("popup.opened").toBool());
    QVERIFY2(sinceVehicle.elapsed() >= 250, qPrintable(QString::number(sinceVehicle.elapsed())));

    // For a person to look at: ZVR_SCREENSHOT_DIR names where the picture goes.
    const QString screenshotDir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
    if (!screenshotDir.isEmpty()) {
        QTest::qWait(500);
        _window->grabWindow().save(screenshotDir + QStringLiteral("/fly-view-checklist.png"));
    }

    // Closed by hand, the main window's request after the first-run prompts brings it back.
    eval("popup.close()");
    QTRY_VERIFY(!eval("popup.visible").toBool());
    eval("mainWindowSignals.showPreFlightChecklistIfNeeded()");
    QTRY_VERIFY_WITH_TIMEOUT(eval("popup.opened").toBool(), 2000);

    // Working through every group closes it a moment after the last check passes.
    for (int i = 0; i < 3; ++i) {
        eval(QStringLiteral("confirmGroup(page.checkListModel.get(%1))").arg(i));
        if (i < 2) {
            QTRY_VERIFY(eval(QStringLiteral("page.checkListModel.get(%1).enabled").arg(i + 1)).toBool());
        }
    }
    QTRY_VERIFY(eval("page.allChecksPassed").toBool());
    QCOMPARE(eval("vehicle.checkListState").toInt(), 1);
    QVERIFY(eval("popup.visible").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!eval("popup.visible").toBool(), 2000);

    // A passed vehicle does not bring it back.
    eval("multiVehicleManager.activeVehicle = null; multiVehicleManager.activeVehicle = vehicle");
    QVERIFY(!eval("popup.visible").toBool());
    // Nor is it on its way: the opening timer is not started.
    auto *popup = eval("popup").value<QObject *>();
    QObject *opening = popup ? popup->findChild<QObject *>(QStringLiteral("autoOpenTimer")) : nullptr;
    QVERIFY(opening);
    QVERIFY(!opening->property("running").toBool());
}

void FlyViewChecklistTest::checklistActionAndFirstUse()
{
    eval("appSettings.useChecklist.rawValue = true");
    start();
    eval("multiVehicleManager.activeVehicle = vehicle");
    QVERIFY(eval("action('preFlightCheckListShowAction').visible").toBool());
    QCOMPARE(eval("action('preFlightCheckListShowAction').text").toString(), QStringLiteral("Checklist"));
    QCOMPARE(eval("action('preFlightCheckListShowAction').iconSource").toString(), QStringLiteral("/qmlimages/check.svg"));
    // It sits after the 3D view and before take off.
    QCOMPARE(eval("actionIndex('viewer3DShowAction')").toInt(), 0);
    QCOMPARE(eval("actionIndex('preFlightCheckListShowAction')").toInt(), 1);

    // Usable only on a disarmed vehicle.
    QVERIFY(eval("action('preFlightCheckListShowAction').enabled").toBool());
    eval("vehicle.armed = true");
    QVERIFY(!eval("action('preFlightCheckListShowAction').enabled").toBool());
    eval("vehicle.armed = false; multiVehicleManager.activeVehicle = null");
    QVERIFY(!eval("action('preFlightCheckListShowAction').enabled").toBool());
    eval("multiVehicleManager.activeVehicle = vehicle");

    // Not enforced: nothing made until the tool strip asks, then opened on every request.
    QVERIFY(eval("popup === null").toBool());
    eval("widgets.toolStrip.displayPreFlightChecklist()");
    QVERIFY(eval("popup !== null").toBool());
    QTRY_VERIFY(eval("popup.opened").toBool());
    QCOMPARE(eval("page.checklistType").toString(), QStringLiteral("MultiRotorChecklist"));
    const QVariant first = eval("popup");
    eval("popup.close()");
    QTRY_VERIFY(!eval("popup.visible").toBool());
    eval("widgets.toolStrip.displayPreFlightChecklist()");
    QTRY_VERIFY(eval("popup.opened").toBool());
    QCOMPARE(eval("popup"), first);
}

void FlyViewChecklistTest::checklistOffWithoutSetting()
{
    // Enforcement without the checklist itself means nothing.
    eval("appSettings.useChecklist.rawValue = false; appSettings.enforceChecklist.rawValue = true");
    start();
    QVERIFY(!eval("action('preFlightCheckListShowAction').visible").toBool());
    eval("multiVehicleManager.activeVehicle = vehicle");
    // The delay that opens an enforced checklist is the popup's own timer: no popup, no opening.
    QCoreApplication::processEvents();
    QVERIFY(eval("popup === null").toBool());

    // Nor does an empty checklist page.
    eval("corePlugin.options.preFlightChecklistUrl = ''; appSettings.useChecklist.rawValue = true");
    QVERIFY(!eval("action('preFlightCheckListShowAction').visible").toBool());
    QVERIFY(eval("popup === null").toBool());
}

void FlyViewChecklistTest::statusPanels()
{
    QmlTestSupport::WarningCollector warnings;
    eval("startFakesOnly()");
    const QString ekf = QStringLiteral(
        "vehicle.ekfStatus = { telemetryAvailable: true, velocityVariance: { rawValue: 0.5 }, posHorizVariance: { rawValue: 0.1 },"
        " attitude: { rawValue: true }, uninitialized: { rawValue: 1 }, gpsGlitching: { rawValue: false } }");
    eval(ekf);
    eval("checkItem = make('EKFStatusPanel'); checkItem.vehicle = vehicle");
    auto *panel = qobject_cast<QQuickItem *>(eval("checkItem").value<QObject *>());
    QVERIFY(panel);
    const auto flag = [panel](const char *fact) {
        return QmlTestSupport::findItem(panel, QStringLiteral("ekfFlag_") + QLatin1String(fact));
    };
    QVERIFY(flag("attitude") && flag("gpsGlitching") && flag("uninitialized") && flag("predPosHorizAbs"));
    QCOMPARE(flag("attitude")->property("text").toString(), QStringLiteral("Attitude On"));
    QCOMPARE(flag("gpsGlitching")->property("text").toString(), QStringLiteral("GPS Glitching Off"));
    QCOMPARE(flag("uninitialized")->property("text").toString(), QStringLiteral("Uninitialized On"));
    // A missing fact reads as off; cleared flags are dimmed, not hidden; uninitialized is red.
    QCOMPARE(flag("posVertAgl")->property("text").toString(), QStringLiteral("Pos (Vert AGL) Off"));
    QVERIFY(flag("gpsGlitching")->isVisible());
    _scene->setProperty("checkItem", QVariant::fromValue(static_cast<QObject *>(flag("uninitialized"))));
    QVERIFY(eval("Qt.colorEqual(checkItem.color, Zelvaro.globalPalette.colorRed)").toBool());
    _scene->setProperty("checkItem", QVariant::fromValue(static_cast<QObject *>(flag("gpsGlitching"))));
    QVERIFY(eval("Qt.colorEqual(checkItem.color, Zelvaro.globalPalette.colorGrey)").toBool());
    _scene->setProperty("checkItem", QVariant::fromValue(static_cast<QObject *>(flag("attitude"))));
    QVERIFY(eval("Qt.colorEqual(checkItem.color, Zelvaro.globalPalette.text)").toBool());
    auto *gauge = QmlTestSupport::findItem(panel, QStringLiteral("ekfGauge_velocityVariance"));
    QVERIFY(gauge);
    QCOMPARE(gauge->property("value").toDouble(), 0.5);
    QCOMPARE(gauge->property("threshold1").toDouble(), 0.5);
    QCOMPARE(gauge->property("threshold2").toDouble(), 0.8);
    // No vehicle: every flag off and every gauge at 0.
    panel->setProperty("vehicle", QVariant());
    QCOMPARE(flag("attitude")->property("text").toString(), QStringLiteral("Attitude Off"));
    QCOMPARE(gauge->property("value").toDouble(), 0.0);

    // Vibration: clipping counts, "--" without a vibration group.
    eval("checkItem = make('VibrationPanel'); checkItem.vehicle = vehicle");
    auto *vibration = qobject_cast<QQuickItem *>(eval("checkItem").value<QObject *>());
    QVERIFY(vibration);
    const auto gaugeOf = [vibration](const char *axis) {
        return QmlTestSupport::findItem(vibration, QStringLiteral("vibrationGauge_") + QLatin1String(axis));
    };
    auto *clip = QmlTestSupport::findItem(vibration, QStringLiteral("vibrationClip_clipCount2"));
    QVERIFY(clip);
    QCOMPARE(clip->property("text").toString(), QStringLiteral("--"));
    eval("vehicle.vibration = { xAxis: { rawValue: 35 }, yAxis: { rawValue: NaN }, zAxis: { rawValue: 61 },"
         " clipCount1: { rawValue: 0 }, clipCount2: { rawValue: 7 }, clipCount3: { rawValue: 0 } }");
    QCOMPARE(clip->property("text").toString(), QStringLiteral("7"));
    QVERIFY(gaugeOf("xAxis") && gaugeOf("yAxis") && gaugeOf("zAxis"));
    QCOMPARE(gaugeOf("xAxis")->property("value").toDouble(), 35.0);
    QCOMPARE(gaugeOf("yAxis")->property("value").toDouble(), 0.0);
    QCOMPARE(gaugeOf("zAxis")->property("threshold2").toDouble(), 60.0);

    // The counts stand in one right-aligned column half a character clear of the panel's
    // right edge, and the panel keeps its width while a count grows to the largest there is.
    const auto counts = [](const char *third) {
        return QStringLiteral("vehicle.vibration = { xAxis: { rawValue: 12 }, yAxis: { rawValue: 38 }, zAxis: { rawValue: 75 },"
                              " clipCount1: { rawValue: 27 }, clipCount2: { rawValue: 127997 }, clipCount3: { rawValue: %1 } }")
            .arg(QLatin1String(third));
    };
    eval(counts("7"));
    QuickLayoutWait::untilPolished(_window);
    const qreal panelWidth = vibration->width();
    eval(counts("4294967295"));
    QuickLayoutWait::untilPolished(_window);
    QCOMPARE(vibration->width(), panelWidth);
    const qreal charWidth = eval("ScreenTools.defaultFontPixelWidth").toReal();
    QList<qreal> rightEdges;
    for (const char *count : {"clipCount1", "clipCount2", "clipCount3"}) {
        auto *text = QmlTestSupport::findItem(vibration, QStringLiteral("vibrationClip_") + QLatin1String(count));
        QVERIFY(text);
        QVERIFY2(text->property("contentWidth").toReal() <= text->width() + 0.5, count);
        rightEdges.append(text->mapToItem(vibration, QPointF(text->width(), 0)).x());
    }
    QVERIFY2(qAbs(rightEdges[0] - rightEdges[2]) < 0.5 && qAbs(rightEdges[1] - rightEdges[2]) < 0.5,
             qPrintable(QStringLiteral("counts end at %1, %2, %3").arg(rightEdges[0]).arg(rightEdges[1]).arg(rightEdges[2])));
    QVERIFY2(rightEdges[2] <= panelWidth - charWidth / 2 + 0.5,
             qPrintable(QStringLiteral("counts end at %1 of %2").arg(rightEdges[2]).arg(panelWidth)));
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewChecklistTest::statusLabelsOpenPanels()
{
    start();
    eval("vehicle.ekfStatus = { telemetryAvailable: true, velocityVariance: { rawValue: 0.5 } };"
         "vehicle.vibration = { xAxis: { rawValue: 10 }, yAxis: { rawValue: 10 }, zAxis: { rawValue: 10 } };"
         "multiVehicleManager.activeVehicle = vehicle");
    QVERIFY(eval("Qt.colorEqual(widgets.ekfVibeStatusLabels.ekfColor, Zelvaro.globalPalette.colorYellow)").toBool());
    QuickLayoutWait::untilPolished(_window); // the bottom-right row lays itself out again
    const auto click = [this](const char *name) {
        QQuickItem *label = QmlTestSupport::findItem(_window->contentItem(), QLatin1String(name), true);
        QVERIFY2(label, name);
        QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier,
                          label->mapToScene(QPointF(label->width() / 2, label->height() / 2)).toPoint());
    };

    // Each label opens its own pinnable panel, which remembers its place under its own key.
    click("ekfStatusLabel");
    QTRY_VERIFY(eval("widgets.ekfVibeStatusLabels.ekfPanel.opened").toBool());
    QCOMPARE(eval("widgets.ekfVibeStatusLabels.ekfPanel.title").toString(), QStringLiteral("EKF Status"));
    QCOMPARE(eval("widgets.ekfVibeStatusLabels.ekfPanel.positionSettingsKey").toString(), QStringLiteral("EKFStatusPanelPosition"));
    eval("widgets.ekfVibeStatusLabels.ekfPanel.close()");
    QTRY_VERIFY(!eval("widgets.ekfVibeStatusLabels.ekfPanel.visible").toBool());
    click("vibrationStatusLabel");
    QTRY_VERIFY(eval("widgets.ekfVibeStatusLabels.vibrationPanel.opened").toBool());
    QCOMPARE(eval("widgets.ekfVibeStatusLabels.vibrationPanel.title").toString(), QStringLiteral("Vibration"));
    QCOMPARE(eval("widgets.ekfVibeStatusLabels.vibrationPanel.positionSettingsKey").toString(),
             QStringLiteral("VibrationPanelPosition"));

    // Hidden with the fly view, back with it.
    eval("flyView.visible = false");
    QTRY_VERIFY(!eval("widgets.ekfVibeStatusLabels.vibrationPanel.visible").toBool());
    eval("flyView.visible = true");
    QTRY_VERIFY(eval("widgets.ekfVibeStatusLabels.vibrationPanel.visible").toBool());
}

void FlyViewChecklistTest::telemetryBarUnlocks()
{
    start();
    eval("multiVehicleManager.activeVehicle = vehicle");
    // No core plugin here to fill the grid with its defaults: one empty cell gives it a size.
    eval("widgets.telemetryValuesBar.factValueGrid.appendColumn(); widgets.telemetryValuesBar.factValueGrid.appendRow()");
    QTRY_VERIFY(eval("widgets.telemetryValuesBar.visible").toBool());
    QuickLayoutWait::untilPolished(_window); // the bottom-right row lays itself out again
    QVERIFY(!eval("widgets.telemetryValuesBar.factValueGrid.settingsUnlocked").toBool());
    auto *area = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("telemetryValuesBarUnlockArea"), true);
    QVERIFY(area);
    const QPoint centre = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();

    // A left click does nothing; a right click unlocks and hands the mouse to the grid.
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(!eval("widgets.telemetryValuesBar.factValueGrid.settingsUnlocked").toBool());
    QTest::mouseClick(_window, Qt::RightButton, Qt::NoModifier, centre);
    QVERIFY(eval("widgets.telemetryValuesBar.factValueGrid.settingsUnlocked").toBool());
    QVERIFY(!area->isVisible());

    // Press and hold unlocks too.
    eval("widgets.telemetryValuesBar.factValueGrid.settingsUnlocked = false");
    QVERIFY(area->isVisible());
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY_WITH_TIMEOUT(eval("widgets.telemetryValuesBar.factValueGrid.settingsUnlocked").toBool(), 3000);
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, centre);
}

// Nine columns of long labels, as the edition's copter preset has, are wider than the window:
// the bar wraps them into more rows, where its first columns went off the window's left edge.
void FlyViewChecklistTest::telemetryBarStaysInTheWindow()
{
    QmlTestSupport::WarningCollector warnings;
    start();
    eval("multiVehicleManager.activeVehicle = vehicle");
    eval("(function(grid) {"
         "  for (var c = 0; c < 9; c++) grid.appendColumn();"
         "  grid.appendRow();"
         "  for (var i = 0; i < grid.columns.count; i++)"
         "    for (var j = 0; j < grid.columns.get(i).count; j++) grid.columns.get(i).get(j).text = 'Вертикальна швидкість'"
         "})(widgets.telemetryValuesBar.factValueGrid)");
    QuickLayoutWait::untilPolished(_window);
    QuickLayoutWait::untilPolished(_window);
    auto *bar = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("telemetryValuesBar"), true);
    QVERIFY(bar);
    const QRectF shown = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
    QVERIFY2(shown.left() >= 0 && shown.right() <= _window->width() && shown.bottom() <= _window->height(),
             qPrintable(QStringLiteral("the bar lies at %1..%2 of %3").arg(shown.left()).arg(shown.right()).arg(_window->width())));
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewChecklistTest::instrumentPanelFollowsSettings()
{
    QmlTestSupport::WarningCollector warnings;
    eval("flyViewSettings.instrumentQmlFile2.rawValue = 'qrc:/qml/Zelvaro/FlightMap/Widgets/HorizontalCompassAttitude.qml'");
    start();
    eval("multiVehicleManager.activeVehicle = vehicle");
    QTRY_VERIFY(eval("widgets.instrumentPanel.innerControl !== null").toBool());
    QVERIFY(eval("widgets.instrumentPanel.visible").toBool());
    // The telemetry bar reaches under the instrument by the instrument's own measure.
    QVERIFY(eval("widgets.instrumentPanel.extraValuesWidth").toDouble() > 0);
    QCOMPARE(eval("widgets.telemetryValuesBar.extraWidth").toDouble(), eval("widgets.instrumentPanel.extraValuesWidth").toDouble());
    const QString screenshotDir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
    if (!screenshotDir.isEmpty()) {
        eval("vehicle.ekfStatus = { telemetryAvailable: true, velocityVariance: { rawValue: 0.6 } };"
             "vehicle.vibration = { xAxis: { rawValue: 10 }, yAxis: { rawValue: 10 }, zAxis: { rawValue: 10 } };"
             "widgets.telemetryValuesBar.factValueGrid.appendColumn(); widgets.telemetryValuesBar.factValueGrid.appendRow()");
        QTest::qWait(500);
        _window->grabWindow().save(screenshotDir + QStringLiteral("/fly-view-bottom-right.png"));
    }

    // The core plugin can leave it out.
    eval("corePlugin.options.flyView.showInstrumentPanel = false");
    QVERIFY(!eval("widgets.instrumentPanel.visible").toBool());
    QCOMPARE(eval("widgets.telemetryValuesBar.extraWidth").toDouble(), 0.0);
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewChecklistTest::viewer3DSceneLoading()
{
    QmlTestSupport::WarningCollector warnings;
    start();
    eval(QStringLiteral("flyView.viewer3DSceneUrl = '%1'")
             .arg(QUrl::fromLocalFile(zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/Viewer3DFakeScene.qml"))).toString()));
    // The 3D action is there only while the viewer is on in the settings.
    QVERIFY(!eval("action('viewer3DShowAction').visible").toBool());
    eval("viewer3DSettings.enabled.rawValue = true");
    QVERIFY(eval("action('viewer3DShowAction').visible").toBool());
    QCOMPARE(eval("action('viewer3DShowAction').text").toString(), QStringLiteral("3D View"));
    QVERIFY(eval("flyView.viewer3DLoader.item === null").toBool());

    // Switching to 3D loads the scene over a hidden map, with the 3D scale bar in place of the map's.
    eval("action('viewer3DShowAction').triggered(null)");
    QCOMPARE(_viewer3DManager->displayMode(), Viewer3DManager::View3D);
    QCOMPARE(eval("action('viewer3DShowAction').text").toString(), QStringLiteral("Fly"));
    QTRY_VERIFY(eval("flyView.viewer3DLoader.item !== null").toBool());
    QVERIFY(eval("flyView.viewer3DLoader.visible && !flyView.map.visible").toBool());
    QVERIFY(eval("widgets.viewer3DCameraController !== null").toBool());
    // 100 pixels span 28.9 m at the start distance, 289 m ten times further out.
    QQuickItem *scaleLabel = QmlTestSupport::findItem(_window->contentItem(), QLatin1String("viewer3DScaleBar_label"), true);
    QVERIFY(scaleLabel);
    QCOMPARE(scaleLabel->property("text").toString(), QStringLiteral("25 m"));
    eval("widgets.viewer3DCameraController.distance = 15000");
    QCOMPARE(scaleLabel->property("text").toString(), QStringLiteral("250 m"));
    eval("widgets.viewer3DCameraController.viewportSize = Qt.size(800, 60)");
    QCOMPARE(scaleLabel->property("text").toString(), QStringLiteral("2 km"));

    // Back to the map with keepSceneAlive: the scene stays, hidden, for the next switch.
    const QVariant scene = eval("flyView.viewer3DLoader.item");
    eval("action('viewer3DShowAction').triggered(null)");
    QCOMPARE(_viewer3DManager->displayMode(), Viewer3DManager::Map);
    QVERIFY(eval("flyView.map.visible && !flyView.viewer3DLoader.visible").toBool());
    QCOMPARE(eval("flyView.viewer3DLoader.item"), scene);
    _viewer3DManager->setDisplayMode(Viewer3DManager::View3D);
    QCOMPARE(eval("flyView.viewer3DLoader.item"), scene);

    // Without it the scene goes when the map comes back.
    eval("viewer3DSettings.keepSceneAlive.rawValue = false");
    _viewer3DManager->setDisplayMode(Viewer3DManager::Map);
    QVERIFY(eval("flyView.viewer3DLoader.item === null").toBool());
    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(FlyViewChecklistTest)
#include "FlyViewChecklistTest.moc"
