#include "Fact.h"
#include "LoopbackHttpServer.h"
#include "MultiVehicleManager.h"
#include "ParameterManager.h"
#include "SimulatedVehicle.h"
#include "UrlFactory.h"
#include "Vehicle.h"
#include "WalkthroughDriver.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "ZvrTestMain.h"

#include <QtCore/QDirIterator>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QUdpSocket>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

namespace {

constexpr int kMissionWaypoints = 5;

quint16 freeUdpPort()
{
    QUdpSocket socket;
    return socket.bind(QHostAddress::LocalHost, 0) ? socket.localPort() : 0;
}

// The saved telemetry logs under a folder.
QStringList telemetryLogsUnder(const QString &dir)
{
    QStringList logs;
    QDirIterator it(dir, {QStringLiteral("*.tlog")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        logs.append(it.next());
    }
    return logs;
}

} // namespace

// The program used as a person uses it: the real main window and its engine, a simulated
// ArduPilot vehicle on loopback UDP and a local tile server, driven only by clicks on what
// is visible. Each step keeps a picture when ZVR_SCREENSHOT_DIR is set. The steps build on
// each other and run in order; the last one quits the program.
class WalkthroughTest : public QObject
{
    Q_OBJECT

public:
    explicit WalkthroughTest(ZVRApplication *app)
        : _app(app)
    {
    }
    // The QML warnings since the last step (those of the shutdown).
    QStringList remainingQmlWarnings() { return _driver.takeQmlWarnings(); }

private slots:
    void initTestCase();
    void firstStartShowsThePrompt();
    void offlineParameterEditor();
    void vehicleConnects();
    void viewMenuOpensEveryView();
    void planUploadAndDownload();
    void takeoffFromTheToolStrip();
    void quitFromTheViewMenu();
    void cleanup();

private:
    QQuickWindow *window() const
    {
        const QList<QObject *> roots = _app->qmlEngine() ? _app->qmlEngine()->rootObjects() : QList<QObject *>();
        return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    }
    Vehicle *vehicle() const { return MultiVehicleManager::instance()->activeVehicle(); }
    QString textOf(const QString &objectName) const
    {
        QQuickItem *item = _driver.visibleItem(objectName);
        return item ? item->property("text").toString() : QString();
    }
    // Opens the view menu from the logo and picks an entry.
    bool chooseView(const QString &entry);
    // The numbered waypoints drawn on a map.
    int waypointsOn(const QString &mapName) const;

    ZVRApplication *_app;
    WalkthroughDriver _driver;
    LoopbackHttpServer _tiles;
    SimulatedVehicle _sim;
    quint16 _udpPort = 0;
};

void WalkthroughTest::initTestCase()
{
    // The map on the local tile server, through the custom URL map a person would choose;
    // every other provider's host is that server too, so nothing leaves the machine.
    _tiles.serveTiles();
    QVERIFY(_tiles.start());
    const QString tileHost = _tiles.url(QString()).toString(QUrl::StripTrailingSlash);
    UrlFactory::setDefaultHostOverrideForTest(_tiles.url(QString()));
    _udpPort = freeUdpPort();
    QVERIFY(_udpPort != 0);

    QSettings settings;
    settings.setValue(QStringLiteral("FlightMap/mapProvider"), QStringLiteral("CustomURL"));
    settings.setValue(QStringLiteral("FlightMap/mapType"), QStringLiteral("Custom"));
    settings.setValue(QStringLiteral("customURL"), tileHost + QStringLiteral("/{z}/{x}/{y}.png"));
    settings.setValue(QStringLiteral("AutoConnect/udpListenPort"), _udpPort);
    // The whole screen, as a person would size the window (a state without its visibility,
    // as an older settings file has, still shows the window).
    settings.beginGroup(QStringLiteral("MainWindowState"));
    settings.setValue(QStringLiteral("width"), 1600);
    settings.setValue(QStringLiteral("height"), 900);
    settings.endGroup();
    settings.sync();

    _app->init();
    QVERIFY(window());
    _driver.setWindow(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void WalkthroughTest::cleanup()
{
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

bool WalkthroughTest::chooseView(const QString &entry)
{
    if (!_driver.click(QStringLiteral("toolbar_zvrLogo"))) {
        return false;
    }
    return _driver.click(entry);
}

int WalkthroughTest::waypointsOn(const QString &mapName) const
{
    int count = 0;
    for (QQuickItem *label : WalkthroughDriver::visibleItemsBelow(_driver.visibleItem(mapName),
                                                                   QStringLiteral("simpleItemMapVisual_label"))) {
        // Numbered from 1; the launch point is no waypoint.
        count += label->property("index").toInt() >= 1;
    }
    return count;
}

void WalkthroughTest::firstStartShowsThePrompt()
{
    QQuickItem *title = _driver.waitForItem(QStringLiteral("popupDialog_title"));
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QStringLiteral("Preferences"));
    _driver.screenshot(QStringLiteral("first-run-prompt"));

    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_title")));
    QVERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::offlineParameterEditor()
{
    // No vehicle yet: Configure edits the offline vehicle's default parameters.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.waitForItem(QStringLiteral("setupParameterEditor")));
    QVERIFY(_driver.waitForItem(QStringLiteral("parameterRow_BATT_MONITOR")));
    _driver.screenshot(QStringLiteral("offline-parameters"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::vehicleConnects()
{
    _sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    QList<SimulatedVehicle::Parameter> parameters;
    for (int i = 0; i < 200; ++i) {
        parameters.append({QStringLiteral("SIM_P%1").arg(i, 4, 10, QLatin1Char('0')), MAV_PARAM_TYPE_REAL32, QVariant(i / 4.0)});
    }
    _sim.setComponentParameters(_sim.componentId(), parameters);
    _sim.setMissionItems(MAV_MISSION_TYPE_MISSION, _sim.circleMission(kMissionWaypoints, true));
    _sim.setFliesWhenArmed(true);
    QVERIFY(_sim.start(_udpPort));

    // The toolbar shows the vehicle's state and mode, its parameters arrive, and the fly view
    // draws the waypoints of the mission it holds.
    QTRY_VERIFY_WITH_TIMEOUT(vehicle(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!textOf(QStringLiteral("flightModeIndicator_mode")).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!textOf(QStringLiteral("mainStatusIndicator_label")).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(vehicle()->parameterManager()->parametersReady(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(waypointsOn(QStringLiteral("flyViewMap")), kMissionWaypoints, 15000);
    _driver.screenshot(QStringLiteral("vehicle-connected"));
}

void WalkthroughTest::viewMenuOpensEveryView()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QVERIFY(_driver.waitForItem(QStringLiteral("planTreeView")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("mainView_fly")));
    _driver.screenshot(QStringLiteral("view-plan"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QQuickItem *settingsPage = nullptr;
    QTRY_VERIFY(settingsPage = _driver.visibleItem(QStringLiteral("settingsPageLoader")));
    QTRY_VERIFY(settingsPage->property("item").value<QObject *>());
    _driver.screenshot(QStringLiteral("view-settings"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QQuickItem *setupPanel = nullptr;
    QTRY_VERIFY(setupPanel = _driver.visibleItem(QStringLiteral("vehicleConfigPanelLoader")));
    QTRY_VERIFY(setupPanel->property("item").value<QObject *>());
    _driver.screenshot(QStringLiteral("view-configure"));

    // The analysis tools are offered in the advanced mode only.
    QVERIFY(_driver.click(QStringLiteral("toolbar_zvrLogo")));
    QVERIFY(_driver.waitForItem(QStringLiteral("toolbar_viewFly")));
    if (_driver.visibleItem(QStringLiteral("toolbar_viewAnalyze"))) {
        QVERIFY(_driver.click(QStringLiteral("toolbar_viewAnalyze")));
        QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_toolDrawer")));
        _driver.screenshot(QStringLiteral("view-analyze"));
        QVERIFY(_driver.click(QStringLiteral("toolbar_zvrLogo")));
    }

    QVERIFY(_driver.click(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("mainView_toolDrawer")));
    QCOMPARE(waypointsOn(QStringLiteral("flyViewMap")), kMissionWaypoints);
}

void WalkthroughTest::planUploadAndDownload()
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
    QTRY_COMPARE_WITH_TIMEOUT(_sim.missionItems(MAV_MISSION_TYPE_MISSION).size(), 1 + kMissionWaypoints + 3, 15000);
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
    QVERIFY(_driver.click(QStringLiteral("planToolBar_menu")));
    QVERIFY(_driver.click(QStringLiteral("planToolBar_download")));
    QVERIFY(_driver.click(QStringLiteral("planMessageDialog_accept")));
    QTRY_COMPARE_WITH_TIMEOUT(planWaypoints(), kMissionWaypoints + 3, 15000);
    QCOMPARE(_sim.missionItems(MAV_MISSION_TYPE_MISSION).size(), held.size());
    _driver.screenshot(QStringLiteral("plan-downloaded"));
}

void WalkthroughTest::takeoffFromTheToolStrip()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(_driver.click(QStringLiteral("flyTool_takeoff")));
    QQuickItem *confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    _driver.screenshot(QStringLiteral("takeoff-confirm"));
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);

    // The vehicle arms and climbs; the telemetry shows its height.
    QTRY_VERIFY_WITH_TIMEOUT(_sim.armed(), 10000);
    const auto height = [this] {
        const Fact *fact = vehicle()->property("altitudeRelative").value<Fact *>();
        return fact ? fact->rawValue().toDouble() : 0.0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(height() > 0.0, 10000);
    const double first = height();
    QTRY_VERIFY_WITH_TIMEOUT(height() > first, 10000);
    _driver.screenshot(QStringLiteral("flying"));

    // The indicators show on the toolbar, and nothing of the fly view's panels lies
    // outside the window.
    QQuickItem *indicator = _driver.visibleItem(QStringLiteral("toolbar_audioMuteIndicator"));
    QVERIFY(indicator);
    QVERIFY(indicator->width() > 0);
    const QRectF windowRect(0, 0, window()->width(), window()->height());
    for (const QString &name : {QStringLiteral("vibrationStatusLabel"), QStringLiteral("ekfStatusLabel"),
                                QStringLiteral("flyViewInstrumentPanel"), QStringLiteral("flyViewToolBarIndicators"),
                                QStringLiteral("toolbar_audioMuteIndicator")}) {
        for (QQuickItem *item : _driver.visibleItems(name)) {
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(windowRect.contains(rect), qPrintable(name));
        }
    }
    // The instruments stand inside their panel.
    QQuickItem *panel = _driver.visibleItem(QStringLiteral("flyViewInstrumentPanel"));
    QVERIFY(panel);
    auto *instrument = panel->property("innerControl").value<QQuickItem *>();
    QVERIFY(instrument);
    const QRectF panelRect = instrument->mapRectToScene(QRectF(0, 0, instrument->width(), instrument->height()));
    for (QQuickItem *part : instrument->childItems()) {
        const QRectF rect = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
        QVERIFY2(panelRect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect),
                 qPrintable(QStringLiteral("%1 outside the instrument panel").arg(part->metaObject()->className())));
    }
}

void WalkthroughTest::quitFromTheViewMenu()
{
    // The live connection is asked about; Yes closes the window, which ends the program
    // (its exit code and the saved telemetry log are checked once it has ended).
    QVERIFY(chooseView(QStringLiteral("toolbar_viewClose")));
    QQuickItem *title = _driver.waitForItem(QStringLiteral("popupDialog_title"));
    QVERIFY(title);
    _driver.screenshot(QStringLiteral("quit-question"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!window()->isVisible(), 10000);
}

ZVR_TEST_MAIN_FUNCTION(WalkthroughTest)
{
    // The screen the program was tried on.
    QTemporaryDir screenDir;
    if (!screenDir.isValid() || !WalkthroughDriver::useOffscreenScreen(screenDir.path(), 1600, 900)) {
        qCritical("FAIL: cannot configure the screen");
        return 1;
    }

    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);

    // The steps run inside the application's event loop, as the program runs: closing the
    // window in the last step ends that loop, with the program's own exit code.
    int testResult = -1;
    WalkthroughTest test(&app);
    QTimer::singleShot(0, &app, [&] {
        testResult = QTest::qExec(&test, argc, argv);
        // Still running: the quit did not end the program.
        QTimer::singleShot(15000, &app, [] { QCoreApplication::exit(3); });
    });
    const int exitCode = ZVRApplication::exec();
    app.shutdown();

    int result = testResult;
    if (exitCode != 0) {
        qCritical("FAIL: the program ended with exit code %d", exitCode);
        result = result ? result : 1;
    }
    const QStringList warnings = test.remainingQmlWarnings();
    if (!warnings.isEmpty()) {
        qCritical("FAIL: QML warnings at shutdown: %s", qPrintable(warnings.join(QLatin1Char('\n'))));
        result = result ? result : 1;
    }
    const QStringList logs = telemetryLogsUnder(QDir::homePath());
    if (logs.isEmpty()) {
        qCritical("FAIL: no telemetry log was saved under %s", qPrintable(QDir::homePath()));
        result = result ? result : 1;
    } else {
        qInfo("PASS: exit code 0, telemetry log %s", qPrintable(logs.constFirst()));
    }
    return result;
}

#include "WalkthroughTest.moc"
