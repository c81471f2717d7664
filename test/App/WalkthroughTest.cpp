#include "FreeUdpPort.h"
#include "Fact.h"
#include "FirmwareUpgradeController.h"
#include "GeoTagSurvey.h"
#include "JoystickManager.h"
#include "LinkManager.h"
#include "LogManager.h"
#include "LoopbackCaster.h"
#include "LoopbackCloud.h"
#include "LoopbackHttpServer.h"
#include "LoopbackVideoSource.h"
#include "MAVLinkLogFiles.h"
#include "MAVLinkLogManager.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "CorridorScanComplexItem.h"
#include "FixedWingLandingComplexItem.h"
#include "MissionController.h"
#include "PlanMasterController.h"
#include "RallyPoint.h"
#include "RadioComponentController.h"
#include "APMSensorsComponentController.h"
#include "RallyPointController.h"
#include "SimpleMissionItem.h"
#include "GeoFenceController.h"
#include "TestWait.h"
#include "ZVRFenceCircle.h"
#include "StructureScanComplexItem.h"
#include "QmlObjectListModel.h"
#include "LogReplayConfiguration.h"
#include "ReplayLogFile.h"
#include "MultiVehicleManager.h"
#include "NTRIPManager.h"
#include "NTRIPSettings.h"
#include "ParameterManager.h"
#include "SettingsManager.h"
#include "AppSettings.h"
#include "AudioOutput.h"
#include "FlyViewSettings.h"
#include "Gimbal.h"
#include "GimbalController.h"
#include "GimbalControllerSettings.h"
#include "MavlinkCameraControlInterface.h"
#include "ZVRCameraManager.h"
#include "DataFlashLogWriter.h"
#include "AppUpdateManager.h"
#include "ArchiveInstallBackend.h"
#include "TestInstall.h"
#include "TestLanguage.h"
#include "TestPolicySigner.h"
#include "TestUpdateCorePlugin.h"
#include "BluetoothConfiguration.h"
#include "ComboBoxEntry.h"
#include "SimulatedBootloader.h"
#include "SimulatedVehicle.h"
#include "TestArchive.h"
#include "TestSourceTree.h"
#include "RtcmTestFrames.h"
#include "UrlFactory.h"
#include "VideoManager.h"
#include "VirtualJoystickDevice.h"
#include "Vehicle.h"
#include "VideoManager.h"
#include "VideoSettings.h"
#include "VehicleSupports.h"
#include "Viewer3DSettings.h"
#include "WalkthroughDriver.h"
#include "WalkthroughInApplication.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "ZVRMapEngineManager.h"
#include "ZVRTileCacheDatabase.h"
#include "ZvrTestMain.h"
#include "QuickLayoutWait.h"

#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QScopeGuard>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QWheelEvent>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <functional>
#include <QtNetwork/QUdpSocket>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>

Q_LOGGING_CATEGORY(WalkthroughAppLog, "Walkthrough.AppLog")

namespace {

constexpr int kMissionWaypoints = 5;
// The ground height the local elevation service gives everywhere.
constexpr int kGroundHeight = 421;

// The elevation service's answer for any tile: one height over the whole area it covers.
QByteArray elevationReply(int height)
{
    return QStringLiteral("{\"status\":\"success\",\"data\":{\"bounds\":{\"sw\":[-89,-179],\"ne\":[89,179]},"
                          "\"stats\":{\"min\":%1,\"max\":%1,\"avg\":%1},\"carpet\":[[%1]]}}")
        .arg(height)
        .toUtf8();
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

// The index of the first item (after home) two uploads of one plan disagree on, or -1.
int firstDifferentItem(const QList<mavlink_mission_item_int_t> &first, const QList<mavlink_mission_item_int_t> &second)
{
    const auto same = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    const qsizetype common = qMin(first.size(), second.size());
    for (qsizetype i = 1; i < common; ++i) {
        const mavlink_mission_item_int_t &a = first.at(i);
        const mavlink_mission_item_int_t &b = second.at(i);
        if (a.command != b.command || a.frame != b.frame || a.x != b.x || a.y != b.y || !same(a.z, b.z)
            || !same(a.param1, b.param1) || !same(a.param2, b.param2) || !same(a.param3, b.param3)
            || !same(a.param4, b.param4)) {
            return int(i);
        }
    }
    return first.size() == second.size() ? -1 : int(common);
}

// Where two JSON values first differ, as a path with both values, or empty when equal.
QString jsonDifference(const QJsonValue &a, const QJsonValue &b, const QString &path = QStringLiteral("mission"))
{
    if (a == b) {
        return QString();
    }
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        QStringList keys = x.keys() + y.keys();
        keys.removeDuplicates();
        for (const QString &key : keys) {
            const QString found = jsonDifference(x.value(key), y.value(key), path + QLatin1Char('.') + key);
            if (!found.isEmpty()) {
                return found;
            }
        }
    } else if (a.isArray() && b.isArray() && a.toArray().size() == b.toArray().size()) {
        for (qsizetype i = 0; i < a.toArray().size(); ++i) {
            const QString found = jsonDifference(a.toArray().at(i), b.toArray().at(i), path + QStringLiteral("[%1]").arg(i));
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    const auto text = [](const QJsonValue &v) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).left(300);
    };
    return path + QStringLiteral(": ") + text(a) + QStringLiteral(" vs ") + text(b);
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
    void configurationWaitsForVehicle();
    void logReplayFromCommLinks();
    void vehicleConnects();
    void toolbarIndicatorsShowTheVehicle();
    void viewMenuOpensEveryView();
    void settingsPagesOpen();
    void flyViewPagesOpen();
    void updatesPageOpensTheUpdateDialog();
    void ntripPageConnectsToACaster();
    void vehicleConfigurationPages();
    void joystickCalibratedAndFlying();
    void arduPilotSetupPages();
    void analyzeToolsPages();
    void analyzeMessagesPageShowsMessages();
    void parameterEditorEditsTheVehicle();
    void planViewTreeOpens();
    void planRallyPointDragged();
    void planUploadAndDownload();
    void surveyAndCorridorRoundTrip();
    void surveyPresetsAndPlanMapTools();
    void planViewPatternsOpen();
    void planItemEditorShowsEveryField();
    void planSavedClearedAndOpened();
    void structureScanDrawnSavedAndUploaded();
    void vehicleCircleFenceDrawnAroundHome();
    void fenceCircleRadiusAndReturnPoint();
    void planFixedWingLanding();
    void takeoffFromTheToolStrip();
    void flyViewSetsHomeHere();
    void flyViewShowsThePhotosTaken();
    void multiVehicleListChangesTheMode();
    void px4SetupPages();
    void orbitDrawsItsCircle();
    void geoTagImagesFromASurvey();
    void logViewerOpensAFlightLog();
    void updatesPageChecksTheLoopbackHost();
    void px4LogTransferRecordsTheStream();
    void bluetoothLinkIsConfigured();
    void viewer3DFromItsSettingsPage();
    void merovoTerminalConnects();
    void px4ActuatorsAssignedAndTested();
    void cameraRecordsTheVideoShown();
    void joystickRefusedUncalibratedThenMonitored();
    void languageLogAndLinkPages();
    void arduPilotSensorsSetup();
    void flyViewCameraAndGimbalSendCommands();
    void speechVolumeTestedFromGeneralSettings();
    void arduPilotAutoTuneAndRadioBindTrimsReversedThrottle();
    void servicesStartBehindTheFirstScreen();
    void offlineMapsImportedFromAnArchive();
    void videoSourceEditedByHand();
    void linkVideoSourcePlays();
    void onboardArchiveBrowsedAndExtracted();
    void firmwarePageSaysWhatToDo();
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
    // Opens a drop-down and clicks one of its entries.
    bool chooseInCombo(const QString &comboName, const QString &entry);
    // The newest MANUAL_CONTROL the simulated vehicle received.
    bool lastManualControl(mavlink_manual_control_t &control) const;
    // Clicks the fly map at a point given in fractions of its size from its centre; where
    // the click menu that opens says the click was (invalid when none opened).
    QGeoCoordinate clickFlyMap(QPointF fromCentre);
    // Makes a vehicle the active one through the toolbar's selector.
    bool activateVehicle(int id);
    // An ArduPilot quad with the given id, not yet started.
    static void prepareQuad(SimulatedVehicle &sim, int id);
    // Waits for a vehicle just started to have its parameters, closes the notes its arrival
    // opens and makes it the active one in the fly view.
    bool flyNewVehicle(int id);
    // Opens the Video settings page and picks a source type; the address field it shows.
    QQuickItem *chooseVideoSourceType(const QString &label);
    // Clicks each entry in turn, waits until `shown(entry)` says its page is up and drawn, and
    // returns the QML warnings each page raised and its texts cut off under the entry's name,
    // with the entries whose page never came.
    // The plan view's controller while the plan view is shown, else null.
    PlanMasterController *planController() const;
    // An entry of the plan toolbar's menu, once no transfer hides it.
    bool clickPlanMenu(const QString &item);
    QStringList visitEach(const QStringList &entries, const std::function<bool(const QString &)> &shown);
    // The plan tree makes rows only for what it shows: a row an opened group pushed out of
    // sight is brought back by the wheel, up and then down, before it is looked for.
    void revealPlanTreeRow(const QString &objectName);
    // The plan view's question or message once it is up, with its text; empty when none came
    // or it came without a text a person could read.
    QString planDialogText();
    // A button of the file (or folder) dialog Qt draws (its buttons carry no name); null when
    // not shown.
    QQuickItem *fileDialogButton(const QString &text, const QString &list = QStringLiteral("fileDialogListView")) const
    {
        QQuickItem *view = _driver.visibleItem(list);
        return view ? WalkthroughDriver::visibleButtonBelow(view->parentItem(), text) : nullptr;
    }
    // In the file or folder dialog Qt draws: selects the entry of that name where the dialog
    // shows its list, and presses Open.
    bool openListedInDialog(const QString &name, bool folder = false, int timeoutMs = 10000);
    // The vehicle configuration's pages of the active vehicle, and its fixed entries.
    QStringList visitConfigurationPages();

    ZVRApplication *_app;
    WalkthroughDriver _driver;
    LoopbackHttpServer _tiles;
    SimulatedVehicle _sim;
    SimulatedVehicle _secondSim;
    SimulatedVehicle _px4Sim;
    SimulatedVehicle _px4ActuatorSim;
    SimulatedVehicle _cameraSim;
    SimulatedVehicle _linkVideoSim;
    QTemporaryDir _ftpRoot;
    quint16 _udpPort = 0;
};

void WalkthroughTest::initTestCase()
{
    WalkthroughDriver::captureWarnings();
    // The map on the local tile server, through the custom URL map a person would choose;
    // every other provider's host is that server too, so nothing leaves the machine.
    _tiles.serveTiles();
    QVERIFY(_tiles.start());
    const QString tileHost = _tiles.url(QString()).toString(QUrl::StripTrailingSlash);
    UrlFactory::setDefaultHostOverrideForTest(_tiles.url(QString()));
    // The elevation service is that server too, for what asks the ground height (set home).
    _tiles.setBody(QStringLiteral("/api/v1/carpet"), elevationReply(kGroundHeight));
    // The firmware page's catalogues come from the same local server.
    _tiles.setBody(QStringLiteral("/firmware/releases"), QByteArrayLiteral("[{\"name\": \"v1.15.4\"}]"));
    _tiles.setBody(QStringLiteral("/firmware/manifest.json"), QByteArrayLiteral("{\"firmware\": []}"));
    FirmwareUpgradeController::Endpoints firmwareEndpoints;
    firmwareEndpoints.px4ReleasesUrl = _tiles.url(QStringLiteral("/firmware/releases")).toString();
    firmwareEndpoints.ardupilotManifestUrl = _tiles.url(QStringLiteral("/firmware/manifest.json")).toString();
    firmwareEndpoints.px4FirmwareBaseUrl = _tiles.url(QStringLiteral("/firmware")).toString();
    FirmwareUpgradeController::setEndpoints(firmwareEndpoints);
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
    if (QTest::currentTestFailed()) {
        _driver.leaveStep();
    }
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

bool WalkthroughTest::openListedInDialog(const QString &name, bool folder, int timeoutMs)
{
    const QString kind = folder ? QStringLiteral("folderDialog") : QStringLiteral("fileDialog");
    QQuickItem *chosen = nullptr;
    const bool listed = QTest::qWaitFor([&] {
        for (int i = 0; i < 200 && !chosen; ++i) {
            QQuickItem *row = _driver.visibleItem(kind + QStringLiteral("Delegate%1").arg(i));
            if (row && row->property("fileName").toString() == name) {
                chosen = row;
            }
        }
        return chosen != nullptr;
    }, timeoutMs);
    if (!listed || !_driver.clickItem(chosen)) {
        return false;
    }
    QQuickItem *open = fileDialogButton(QStringLiteral("Open"), kind + QStringLiteral("ListView"));
    return open && _driver.clickItem(open);
}

bool WalkthroughTest::chooseInCombo(const QString &comboName, const QString &entry)
{
    QQuickItem *combo = _driver.waitForItem(comboName);
    const int index = combo ? combo->property("model").toStringList().indexOf(entry) : -1;
    if (index < 0 || !_driver.click(comboName)) {
        return false;
    }
    QQuickItem *delegate = ComboBoxEntry::opened(combo, index);
    if (!delegate) {
        return false;
    }
    _driver.clickItem(delegate);
    return ComboBoxEntry::closed(combo);
}

bool WalkthroughTest::lastManualControl(mavlink_manual_control_t &control) const
{
    const QList<mavlink_message_t> frames = _sim.received();
    for (auto it = frames.crbegin(); it != frames.crend(); ++it) {
        if (it->msgid == MAVLINK_MSG_ID_MANUAL_CONTROL) {
            mavlink_msg_manual_control_decode(&*it, &control);
            return true;
        }
    }
    return false;
}

QGeoCoordinate WalkthroughTest::clickFlyMap(QPointF fromCentre)
{
    QQuickItem *map = _driver.waitForItem(QStringLiteral("flyViewMap"));
    if (!map) {
        return {};
    }
    // A standing offer (the mission's after a take-off) keeps the menu shut: a person closes it.
    if (QQuickItem *close = _driver.visibleItem(QStringLiteral("guidedActionConfirm_close"))) {
        _driver.clickItem(close);
        if (!TestWait::until([this] { return !_driver.visibleItem(QStringLiteral("guidedActionConfirm_button")); })) {
            return {};
        }
    }
    // A click clears any earlier menu's coordinate, so what is read below is this click's.
    map->setProperty("clickCoordinate", QVariant::fromValue(QGeoCoordinate()));
    _driver.clickItem(map, QPointF(map->width() * (0.5 + fromCentre.x()), map->height() * (0.5 + fromCentre.y())));
    if (!_driver.waitForItem(QStringLiteral("clickMenu_setHome"))) {
        return {};
    }
    return map->property("clickCoordinate").value<QGeoCoordinate>();
}

bool WalkthroughTest::activateVehicle(int id)
{
    if (vehicle() && vehicle()->id() == id) {
        return true;
    }
    if (!_driver.click(QStringLiteral("toolbar_multiVehicleSelector"))
        || !_driver.click(QStringLiteral("vehicleEntry_%1").arg(id))) {
        return false;
    }
    return TestWait::until([&] { return vehicle() && vehicle()->id() == id; });
}

void WalkthroughTest::prepareQuad(SimulatedVehicle &sim, int id)
{
    sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    sim.setSystemId(uint8_t(id));
    sim.setVehicleType(MAV_TYPE_QUADROTOR);
    sim.setComponentParameters(sim.componentId(), {{QStringLiteral("FRAME_CLASS"), MAV_PARAM_TYPE_REAL32, QVariant(1.0f)}});
}

bool WalkthroughTest::flyNewVehicle(int id)
{
    const auto ready = [id] {
        Vehicle *arrived = MultiVehicleManager::instance()->getVehicleById(id);
        return arrived && arrived->parameterManager()->parametersReady();
    };
    if (!TestWait::until(ready)) {
        return false;
    }
    for (int note = 0; note < 4; ++note) {
        if (!_driver.waitForItem(QStringLiteral("popupDialog_title"), 3000)) {
            break;
        }
        if (!_driver.click(QStringLiteral("popupDialog_acceptButton"))) {
            return false;
        }
    }
    if (!chooseView(QStringLiteral("toolbar_viewFly"))
        || !TestWait::until([this] { return _driver.visibleItem(QStringLiteral("mainView_fly")) != nullptr; })) {
        return false;
    }
    return activateVehicle(id);
}

QQuickItem *WalkthroughTest::chooseVideoSourceType(const QString &label)
{
    if (!chooseView(QStringLiteral("toolbar_viewSettings")) || !_driver.click(QStringLiteral("settingsPage_Video"))
        || !chooseInCombo(QStringLiteral("videoSourceTypeCombo"), label)) {
        return nullptr;
    }
    return _driver.waitForItem(QStringLiteral("videoSourceAddressField"));
}

PlanMasterController *WalkthroughTest::planController() const
{
    QQuickItem *planView = _driver.visibleItem(QStringLiteral("mainView_plan"));
    return planView ? planView->property("planMasterController").value<PlanMasterController *>() : nullptr;
}

bool WalkthroughTest::clickPlanMenu(const QString &item)
{
    // Download is hidden while a transfer runs, and a busy machine may still be ending one
    // the vehicle has already taken in full.
    PlanMasterController *plan = planController();
    if (!plan || !TestWait::until([plan] { return !plan->syncInProgress(); })
        || !_driver.click(QStringLiteral("planToolBar_menu"))) {
        return false;
    }
    if (_driver.click(item)) {
        return true;
    }
    // A menu left open would cover what the next steps click.
    QTest::keyClick(window(), Qt::Key_Escape);
    return false;
}

QStringList WalkthroughTest::visitEach(const QStringList &entries, const std::function<bool(const QString &)> &shown)
{
    return _driver.visitEach(entries, shown);
}

void WalkthroughTest::revealPlanTreeRow(const QString &objectName)
{
    QQuickItem *tree = _driver.visibleItem(QStringLiteral("planTreeView"));
    for (const int notch : {120, -120}) {
        const char *end = notch > 0 ? "atYBeginning" : "atYEnd";
        for (int turn = 0; turn < 60 && tree && !_driver.visibleItem(objectName) && !tree->property(end).toBool(); ++turn) {
            const QPointF at = tree->mapToScene(QPointF(tree->width() / 2, tree->height() / 2));
            QWheelEvent wheel(at, window()->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(window(), &wheel);
            QTest::qWait(20);
            QuickLayoutWait::untilPolished(window());
        }
    }
    // Still, so that the rows the visit looks at are not replaced under it.
    (void)QTest::qWaitFor([tree] { return !tree || !tree->property("moving").toBool(); }, 3000);
    QuickLayoutWait::untilPolished(window());
}

QStringList WalkthroughTest::visitConfigurationPages()
{
    return _driver.visitConfigurationPages();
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

void WalkthroughTest::configurationWaitsForVehicle()
{
    // No vehicle yet: Configure says the pages come with a vehicle and offers no pages.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QQuickItem *message = _driver.waitForItem(QStringLiteral("configMessageText"));
    QVERIFY(message);
    QVERIFY(message->property("text").toString().startsWith(QStringLiteral("Vehicle configuration pages will display")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("configSearchField")));
    _driver.screenshot(QStringLiteral("configuration-without-vehicle"));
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
    // A frame, a calibrated radio and a throttle failsafe for the setup pages, as the plain
    // floats ArduPilot sends.
    const auto addParameter = [&parameters](const QString &name, float value) {
        parameters.append({name, MAV_PARAM_TYPE_REAL32, QVariant(value)});
    };
    addParameter(QStringLiteral("FRAME_CLASS"), 1);
    const QStringList mapping{"RCMAP_ROLL", "RCMAP_PITCH", "RCMAP_THROTTLE", "RCMAP_YAW"};
    for (int channel = 1; channel <= 4; ++channel) {
        addParameter(mapping.at(channel - 1), channel);
        addParameter(QStringLiteral("RC%1_MIN").arg(channel), 1090);
        addParameter(QStringLiteral("RC%1_MAX").arg(channel), 1900);
        addParameter(QStringLiteral("RC%1_TRIM").arg(channel), 1500);
    }
    // The six flight mode slots, for the flight modes page; the sticks' directions and the
    // attitude controller's gains, for the tuning page.
    for (int slot = 1; slot <= 6; ++slot) {
        addParameter(QStringLiteral("FLTMODE%1").arg(slot), 0);
    }
    for (int channel = 1; channel <= 4; ++channel) {
        addParameter(QStringLiteral("RC%1_REV").arg(channel), 1);
    }
    for (const char *gain : {"ATC_ANG_RLL_P", "ATC_RAT_RLL_P", "ATC_RAT_RLL_I", "ATC_RAT_RLL_D", "ATC_ANG_PIT_P",
                             "ATC_RAT_PIT_P", "ATC_RAT_PIT_I", "ATC_RAT_PIT_D", "ATC_ANG_YAW_P", "ATC_RAT_YAW_P",
                             "ATC_RAT_YAW_I", "ATC_RAT_YAW_D"}) {
        addParameter(QLatin1String(gain), 0.1f);
    }
    addParameter(QStringLiteral("FS_THR_ENABLE"), 1);
    // A circle fence around home, switched off until the safety page turns it on.
    addParameter(QStringLiteral("FENCE_ENABLE"), 0);
    addParameter(QStringLiteral("FENCE_TYPE"), 2);
    addParameter(QStringLiteral("FENCE_RADIUS"), 300);
    addParameter(QStringLiteral("FS_THR_VALUE"), 975);
    // Three calibrated compasses (the second internal), the board's orientation and the
    // accelerometer's offsets, for the sensors page.
    addParameter(QStringLiteral("AHRS_ORIENTATION"), 0);
    const float compassIds[] = {658945, 589834, 531465};
    for (int compass = 0; compass < 3; ++compass) {
        const QString suffix = compass == 0 ? QString() : QString::number(compass + 1);
        addParameter(QStringLiteral("COMPASS_DEV_ID") + suffix, compassIds[compass]);
        addParameter(QStringLiteral("COMPASS_USE") + suffix, 1);
        addParameter(QStringLiteral("COMPASS_ORIENT") + suffix, 0);
        addParameter(QStringLiteral("COMPASS_PRIO%1_ID").arg(compass + 1), compassIds[compass]);
        for (const char *axis : {"X", "Y", "Z"}) {
            addParameter(QStringLiteral("COMPASS_OFS%1_%2").arg(suffix, QLatin1String(axis)), 10.0f + compass);
        }
    }
    addParameter(QStringLiteral("COMPASS_EXTERNAL"), 1);
    addParameter(QStringLiteral("COMPASS_EXTERN2"), 0);
    addParameter(QStringLiteral("COMPASS_EXTERN3"), 1);
    addParameter(QStringLiteral("COMPASS_AUTODEC"), 1);
    addParameter(QStringLiteral("COMPASS_CAL_FIT"), 16);
    for (const char *axis : {"X", "Y", "Z"}) {
        addParameter(QStringLiteral("INS_ACCOFFS_") + QLatin1String(axis), 0.05f);
    }
    _sim.setComponentParameters(_sim.componentId(), parameters);
    _sim.setMissionItems(MAV_MISSION_TYPE_MISSION, _sim.circleMission(kMissionWaypoints, true));
    _sim.setFliesWhenArmed(true);
    _sim.setStatusTelemetryEnabled(true);
    // The vehicle's files, for the onboard-files page.
    QVERIFY(_ftpRoot.isValid());
    QFile readme(_ftpRoot.filePath(QStringLiteral("readme.txt")));
    QVERIFY(readme.open(QIODevice::WriteOnly) && readme.write("onboard") == 7);
    readme.close();
    _sim.setFtpRoot(_ftpRoot.path());
    // Two onboard logs and a shell that answers, for the analyze tools.
    _sim.setOnboardLogs({{1704290709u, QByteArray(20000, 'l')}, {1704377109u, QByteArray(900, 'm')}});
    _sim.setShellAnswer("ver all", "HW arch: SIMULATED\r\n");
    QVERIFY(_sim.start(_udpPort));

    // The toolbar shows the vehicle's state and mode, its parameters arrive, and the fly view
    // draws the waypoints of the mission it holds.
    QTRY_VERIFY(vehicle());
    QTRY_VERIFY(!textOf(QStringLiteral("flightModeIndicator_mode")).isEmpty());
    QTRY_VERIFY(!textOf(QStringLiteral("mainStatusIndicator_label")).isEmpty());
    QTRY_VERIFY(vehicle()->parameterManager()->parametersReady());
    QTRY_COMPARE(waypointsOn(QStringLiteral("flyViewMap")), kMissionWaypoints);
    _driver.screenshot(QStringLiteral("vehicle-connected"));
}

void WalkthroughTest::toolbarIndicatorsShowTheVehicle()
{
    // Every text shown below an item, for finding a value on an indicator's page.
    const auto textsBelow = [](QQuickItem *root) {
        QStringList texts;
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item || !item->isVisible()) {
                continue;
            }
            const QVariant text = item->property("text");
            if (text.isValid() && !text.toString().isEmpty()) {
                texts.append(text.toString());
            }
            pending.append(item->childItems());
        }
        return texts.join(QLatin1Char('|'));
    };
    // Opens an indicator's page, finds the values sent on it, and closes it again.
    const auto pageShows = [&](const QString &indicator, const QString &pageItem, const QStringList &values) {
        if (!_driver.click(indicator)) {
            return QStringLiteral("%1 not shown").arg(indicator);
        }
        QQuickItem *page = _driver.waitForItem(pageItem);
        const QString texts = page ? textsBelow(page->parentItem() ? page->parentItem() : page) : QString();
        _driver.screenshot(indicator);
        QTest::keyClick(window(), Qt::Key_Escape);
        if (!TestWait::until([&] { return !_driver.visibleItem(pageItem); })) {
            return QStringLiteral("%1 stays open").arg(pageItem);
        }
        for (const QString &value : values) {
            if (!texts.contains(value)) {
                return QStringLiteral("%1 lacks \"%2\" in: %3").arg(pageItem, value, texts);
            }
        }
        return QString();
    };
    QCOMPARE(pageShows(QStringLiteral("toolbar_gpsIndicator"), QStringLiteral("vehicleGpsStatus"),
                       {QString::number(SimulatedVehicle::kStatusSatellites), QStringLiteral("0.8")}),
             QString());
    QCOMPARE(pageShows(QStringLiteral("toolbar_batteryIndicator"), QStringLiteral("batteryGroup"),
                       {QStringLiteral("%1").arg(SimulatedVehicle::kStatusBatteryRemaining), QStringLiteral("16.6")}),
             QString());
    QCOMPARE(pageShows(QStringLiteral("toolbar_escIndicator"), QStringLiteral("escGroup"), {QStringLiteral("42")}), QString());
    QCOMPARE(pageShows(QStringLiteral("toolbar_gpsResilienceIndicator"), QStringLiteral("resilienceGroup"), {}), QString());
    QCOMPARE(pageShows(QStringLiteral("toolbar_telemetryRSSIIndicator"), QStringLiteral("telemetry_txBuffer"),
                       {QStringLiteral("100")}),
             QString());
    QCOMPARE(pageShows(QStringLiteral("toolbar_remoteIDIndicator"), QStringLiteral("ridFlag_ARM STATUS"),
                       {QStringLiteral("ARM STATUS")}),
             QString());

    // The mute button flips the application's setting.
    Fact *muted = SettingsManager::instance()->appSettings()->audioMuted();
    const bool wasMuted = muted->rawValue().toBool();
    QVERIFY(_driver.click(QStringLiteral("toolbar_audioMuteIndicator")));
    QTRY_COMPARE(muted->rawValue().toBool(), !wasMuted);
    QVERIFY(_driver.click(QStringLiteral("toolbar_audioMuteIndicator")));
    QTRY_COMPARE(muted->rawValue().toBool(), wasMuted);

    // A second vehicle brings up the selector, through which the active vehicle changes.
    const auto vehicle2Ready = [] {
        Vehicle *second = MultiVehicleManager::instance()->getVehicleById(2);
        return second && second->parameterManager()->parametersReady();
    };
    QVERIFY(!_driver.visibleItem(QStringLiteral("toolbar_multiVehicleSelector")));
    _secondSim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _secondSim.setSystemId(2);
    // A plane, whose plans land through a landing pattern.
    _secondSim.setVehicleType(MAV_TYPE_FIXED_WING);
    _secondSim.setComponentParameters(_secondSim.componentId(),
                                      {{QStringLiteral("SIM_P0000"), MAV_PARAM_TYPE_REAL32, QVariant(1.0)}});
    QVERIFY(_secondSim.start(_udpPort));
    QTRY_COMPARE(MultiVehicleManager::instance()->vehicles()->count(), 2);
    // Its arrival is announced, and so are the setup tasks its parameters leave; Ok closes
    // each note.
    QQuickItem *title = _driver.waitForItem(QStringLiteral("popupDialog_title"));
    QVERIFY(title);
    _driver.screenshot(QStringLiteral("second-vehicle-connected"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(vehicle2Ready());
    // How many notes follow depends on what its parameters leave to set up, and on a loaded
    // machine they come late: each one that comes is closed, and named in the log.
    for (int note = 0; note < 4; ++note) {
        QQuickItem *noteTitle = _driver.waitForItem(QStringLiteral("popupDialog_title"), 3000);
        if (!noteTitle) {
            break;
        }
        qInfo().noquote() << "walkthrough: closing the note" << noteTitle->property("text").toString();
        if (note == 0) {
            _driver.screenshot(QStringLiteral("second-vehicle-setup-tasks"));
        }
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_title")));
    QVERIFY(_driver.click(QStringLiteral("toolbar_multiVehicleSelector")));
    _driver.screenshot(QStringLiteral("vehicle-selector"));
    QVERIFY(_driver.click(QStringLiteral("vehicleEntry_2")));
    QTRY_COMPARE(vehicle()->id(), 2);
    _driver.screenshot(QStringLiteral("second-vehicle-active"));
    QVERIFY(_driver.click(QStringLiteral("toolbar_multiVehicleSelector")));
    QVERIFY(_driver.click(QStringLiteral("vehicleEntry_1")));
    QTRY_COMPARE(vehicle()->id(), 1);
}

void WalkthroughTest::viewMenuOpensEveryView()
{
    // The menu opens at one place from every view, so an entry is where the hand expects it.
    QList<QPointF> places;
    const auto openMenu = [&] {
        if (!_driver.click(QStringLiteral("toolbar_zvrLogo"))) {
            return false;
        }
        QQuickItem *fly = _driver.waitForItem(QStringLiteral("toolbar_viewFly"));
        if (!fly) {
            return false;
        }
        places.append(fly->mapToScene(QPointF(0, 0)));
        return true;
    };
    const auto choose = [&](const QString &entry) { return openMenu() && _driver.click(entry); };

    QVERIFY(choose(QStringLiteral("toolbar_viewPlan")));
    QVERIFY(_driver.waitForItem(QStringLiteral("planTreeView")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("mainView_fly")));
    _driver.screenshot(QStringLiteral("view-plan"));

    QVERIFY(choose(QStringLiteral("toolbar_viewSettings")));
    QQuickItem *settingsPage = nullptr;
    QTRY_VERIFY(settingsPage = _driver.visibleItem(QStringLiteral("settingsPageLoader")));
    QTRY_VERIFY(settingsPage->property("item").value<QObject *>());
    _driver.screenshot(QStringLiteral("view-settings"));

    QVERIFY(choose(QStringLiteral("toolbar_viewConfigure")));
    QQuickItem *setupPanel = nullptr;
    QTRY_VERIFY(setupPanel = _driver.visibleItem(QStringLiteral("vehicleConfigPanelLoader")));
    QTRY_VERIFY(setupPanel->property("item").value<QObject *>());
    _driver.screenshot(QStringLiteral("view-configure"));

    // The analysis tools are offered in the advanced mode only.
    QVERIFY(openMenu());
    if (_driver.visibleItem(QStringLiteral("toolbar_viewAnalyze"))) {
        QVERIFY(_driver.click(QStringLiteral("toolbar_viewAnalyze")));
        QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_toolDrawer")));
        _driver.screenshot(QStringLiteral("view-analyze"));
        QVERIFY(openMenu());
    }

    QVERIFY(_driver.click(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("mainView_toolDrawer")));
    QCOMPARE(waypointsOn(QStringLiteral("flyViewMap")), kMissionWaypoints);

    // From the fly view too; Escape closes the menu.
    QVERIFY(openMenu());
    _driver.pressKey(Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("toolbar_viewFly")));
    for (const QPointF &place : std::as_const(places)) {
        QVERIFY2((place - places.constFirst()).manhattanLength() < 1,
                 qPrintable(QStringLiteral("the menu opened at %1,%2 and at %3,%4")
                                .arg(places.constFirst().x()).arg(places.constFirst().y()).arg(place.x()).arg(place.y())));
    }
}

void WalkthroughTest::settingsPagesOpen()
{
    // Every page the settings list offers, each without a QML warning.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.waitForItem(QStringLiteral("settingsPage_General")));
    const QStringList problems = visitEach(_driver.visibleNames(QStringLiteral("settingsPage_")), [this](const QString &entry) {
        QQuickItem *loader = _driver.visibleItem(QStringLiteral("settingsPageLoader"));
        QQuickItem *button = _driver.visibleItem(entry);
        return loader && button && loader->property("item").value<QObject *>()
               && loader->property("pageTitle").toString() == button->property("text").toString();
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::flyViewPagesOpen()
{
    // The pages of the toolbar's indicators, expanded where they offer more, and the checklist.
    QVERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    const QStringList problems = _driver.visitFlyViewPages();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The checklist is on the tool strip once it is switched on in the fly view's settings.
    Fact *useChecklist = SettingsManager::instance()->appSettings()->useChecklist();
    const auto switchChecklist = [&](bool on) {
        QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
        QVERIFY(_driver.click(QStringLiteral("settingsPage_Fly View")));
        QQuickItem *row = _driver.waitForItem(QStringLiteral("settingsFact_useChecklist"));
        QVERIFY(row);
        if (useChecklist->rawValue().toBool() != on) {
            _driver.clickItem(row, QPointF(row->width() - 20, row->height() / 2));
        }
        QTRY_COMPARE(useChecklist->rawValue().toBool(), on);
        QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
        QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    };
    const bool checklistWasOn = useChecklist->rawValue().toBool();
    switchChecklist(true);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(_driver.click(QStringLiteral("preFlightCheckListShowAction")));
    QVERIFY(_driver.waitForItem(QStringLiteral("preFlightCheckList")));
    QuickLayoutWait::untilPolished(window());
    _driver.screenshot(QStringLiteral("fly-checklist"));
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("preFlightCheckList")));
    switchChecklist(checklistWasOn);
}

void WalkthroughTest::updatesPageOpensTheUpdateDialog()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Updates")));
    QVERIFY(_driver.click(QStringLiteral("appUpdatePageDetailsButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("appUpdateCheckButton")));
    // This build installs nothing itself: no install action is offered.
    QVERIFY(!_driver.visibleItem(QStringLiteral("appUpdateDownloadButton")));
    _driver.screenshot(QStringLiteral("update-dialog"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("appUpdateCheckButton")));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::ntripPageConnectsToACaster()
{
    LoopbackCaster caster;
    caster.setMountpoints({QStringLiteral("LOOP1"), QStringLiteral("LOOP2")});
    caster.setFrames({RtcmTestFrames::frame(1005, 19), RtcmTestFrames::frame(1077, 120)});
    caster.setStreamInterval(200);
    QVERIFY(caster.listen());

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_NTRIP/RTK")));
    QVERIFY(_driver.waitForItem(QStringLiteral("settingsPage_NTRIPRTK")));
    QQuickItem *connect = _driver.waitForItem(QStringLiteral("ntripConnectButton"));
    QVERIFY(connect);
    QVERIFY(!connect->isEnabled());

    // The text fields sit at the right end of their rows.
    const auto type = [this](const QString &row, const QString &text) {
        QQuickItem *item = _driver.waitForItem(row);
        QVERIFY(item);
        _driver.clickItem(item, QPointF(item->width() - 20, item->height() / 2));
        QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Delete);
        _driver.typeText(text);
        QTest::keyClick(window(), Qt::Key_Return);
    };
    type(QStringLiteral("settingsFact_ntripServerHostAddress"), QStringLiteral("127.0.0.1"));
    type(QStringLiteral("settingsFact_ntripServerPort"), QString::number(caster.port()));
    NTRIPSettings *settings = SettingsManager::instance()->ntripSettings();
    QTRY_COMPARE(settings->ntripServerPort()->rawValue().toInt(), int(caster.port()));
    QTRY_VERIFY(connect->isEnabled());

    QVERIFY(_driver.click(QStringLiteral("ntripBrowseButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("ntripSelect_LOOP2")));
    _driver.screenshot(QStringLiteral("ntrip-mountpoints"));
    QVERIFY(_driver.click(QStringLiteral("ntripSelect_LOOP2")));
    QTRY_COMPARE(settings->ntripMountpoint()->rawValue().toString(), QStringLiteral("LOOP2"));

    QVERIFY(_driver.click(QStringLiteral("ntripConnectButton")));
    QTRY_COMPARE(NTRIPManager::instance()->connectionStatus(), NTRIPManager::Connected);
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("ntripMessagesValue")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("ntripToVehicleValue")));
    QVERIFY(caster.requests().last().startsWith("GET /LOOP2 HTTP/1.1\r\n"));
    _driver.screenshot(QStringLiteral("ntrip-connected"));

    QVERIFY(_driver.click(QStringLiteral("ntripConnectButton")));
    QTRY_COMPARE(NTRIPManager::instance()->connectionStatus(), NTRIPManager::Disconnected);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::vehicleConfigurationPages()
{
    // Configure lists the vehicle's setup pages beside the summary; a search finds the
    // failsafes, whose page writes the throttle failsafe to the vehicle.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.waitForItem(QStringLiteral("summaryHeader")));
    QVERIFY(_driver.waitForItem(QStringLiteral("configComponentButton_Radio")));
    _driver.screenshot(QStringLiteral("configuration-summary"));
    QQuickItem *search = _driver.waitForItem(QStringLiteral("configSearchField"));
    QVERIFY(search);
    _driver.replaceText(search, QStringLiteral("throttle"));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("configComponentButton_Radio")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Failsafes")));
    QVERIFY(_driver.waitForItem(QStringLiteral("FS_THR_ENABLE Enabled")));
    _driver.screenshot(QStringLiteral("configuration-failsafes"));
    QVERIFY(_driver.click(QStringLiteral("FS_THR_ENABLE Enabled")));
    const auto vehicleValue = [this] {
        for (const SimulatedVehicle::Parameter &parameter : _sim.componentParameters(_sim.componentId())) {
            if (parameter.name == QLatin1String("FS_THR_ENABLE")) {
                return parameter.value.toInt();
            }
        }
        return -1;
    };
    QTRY_COMPARE(vehicleValue(), 0);
    _driver.replaceText(search, QString());

    // Sensors offers ArduPilot's calibrations, with Next and Cancel waiting for one to run.
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Sensors")));
    QVERIFY(_driver.waitForItem(QStringLiteral("calibrateAccelButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("calibrationStatusLog")));
    _driver.screenshot(QStringLiteral("configuration-sensors"));

    // The six-side accelerometer calibration can be cancelled before the vehicle asks for a
    // side; the vehicle then reports it failed, which after a cancel ends it as cancelled.
    auto *sensors = _driver.window()->findChild<APMSensorsComponentController *>();
    QVERIFY(sensors);
    // Its own time limits stay out of the way of a busy machine.
    constexpr std::chrono::milliseconds kLong{std::chrono::minutes(10)};
    sensors->setTimings({kLong, kLong, kLong});
    const int calibrationCommands = _sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION);
    QVERIFY(_driver.click(QStringLiteral("calibrateAccelButton")));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), calibrationCommands + 1);
    QQuickItem *cancel = _driver.waitForItem(QStringLiteral("calibrationCancelButton"));
    QVERIFY(cancel);
    QTRY_VERIFY(cancel->isEnabled());
    _driver.screenshot(QStringLiteral("configuration-sensors-accelerometer"));
    QVERIFY(_driver.click(QStringLiteral("calibrationCancelButton")));
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), calibrationCommands + 2);
    mavlink_command_long_t failed{};
    failed.command = MAV_CMD_ACCELCAL_VEHICLE_POS;
    failed.param1 = float(ACCELCAL_VEHICLE_POS_FAILED);
    failed.target_system = 255;
    _sim.sendPayload(MAVLINK_MSG_ID_COMMAND_LONG, failed);
    QTRY_VERIFY(!sensors->calibrationActive());
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("calibrateAccelButton"))->isEnabled());

    // Onboard Files browses the vehicle's files over MAVLink FTP.
    QVERIFY(_driver.click(QStringLiteral("configOnboardFilesButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("onboardFilesBrowser")));
    QVERIFY(_driver.waitForItem(QStringLiteral("ftpRow_readme.txt")));
    _driver.screenshot(QStringLiteral("configuration-onboard-files"));

    // Firmware lists the serial ports with the boards behind them; auto-connect waits meanwhile.
    QVERIFY(_driver.click(QStringLiteral("configFirmwareButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("firmwareStatusLog")));
    QVERIFY(LinkManager::instance()->connectionsSuspended());
    {
        SimulatedBootloader board;
        QQuickItem *ports = _driver.waitForItem(QStringLiteral("firmwarePortCombo"));
        QVERIFY(ports);
        QTRY_VERIFY(ports->property("currentText").toString().contains(board.portName()));
        QVERIFY(_driver.waitForItem(QStringLiteral("firmwareFlashButton")));
        _driver.screenshot(QStringLiteral("configuration-firmware"));
        QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    }
    QTRY_VERIFY(!LinkManager::instance()->connectionsSuspended());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::joystickCalibratedAndFlying()
{
    // A gamepad plugged in becomes the active joystick; Configure's Joystick page calibrates
    // it by its sticks, offers joystick control for the vehicle, and the vehicle then
    // receives MANUAL_CONTROL following the sticks. Unplugged, the page says so.
    auto pad = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::Gamepad, QStringLiteral("Walkthrough Pad"));
    QVERIFY(pad->isValid());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Joystick")));
    QQuickItem *device = _driver.waitForItem(QStringLiteral("joystickDeviceCombo"));
    QVERIFY(device);
    QTRY_COMPARE(device->property("currentText").toString(), QStringLiteral("Walkthrough Pad"));
    QVERIFY(_driver.waitForItem(QStringLiteral("calibrationChannelBar_5")));
    _driver.screenshot(QStringLiteral("joystick-page"));

    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).contains(QStringLiteral("Center all sticks")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("calibrationNextButton"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    // Mode 2 on a gamepad: left stick yaw (axis 0) and throttle (1), right stick roll (2) and
    // pitch (3); SDL's vertical axes grow downwards.
    struct Move { int axis; int value; const char *asks; };
    const Move moves[] = {
        {1, -32768, "Throttle stick all the way up"}, {1, 32767, "Throttle stick all the way down"},
        {0, 32767, "Yaw stick all the way to the right"}, {0, -32768, "Yaw stick all the way to the left"},
        {2, 32767, "Roll stick all the way to the right"}, {2, -32768, "Roll stick all the way to the left"},
        {3, -32768, "Pitch stick all the way up"}, {3, 32767, "Pitch stick all the way down"},
    };
    for (const Move &move : moves) {
        QTRY_VERIFY2(textOf(QStringLiteral("calibrationStatusText")).contains(QLatin1String(move.asks)), move.asks);
        if (move.axis == 2 && move.value > 0) {
            _driver.screenshot(QStringLiteral("joystick-calibrating"));
        }
        pad->setAxis(move.axis, move.value);
    }
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).startsWith(QStringLiteral("All settings have been captured")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_COMPARE(textOf(QStringLiteral("joystickCalibrationLabel")), QStringLiteral("Calibrated"));
    for (int axis = 0; axis < 4; ++axis) {
        pad->setAxis(axis, 0);
    }

    // Joystick control offered and enabled. Away from the calibration the sticks fly: the
    // right stick to the right rolls right.
    QVERIFY(_driver.waitForItem(QStringLiteral("joystickEnableOffer")));
    _driver.screenshot(QStringLiteral("joystick-calibrated"));
    QVERIFY(_driver.click(QStringLiteral("joystickEnableOfferButton")));
    QTRY_VERIFY(JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());
    QVERIFY(_driver.click(QStringLiteral("joystickTab_Buttons")));
    pad->setAxis(2, 32767);
    mavlink_manual_control_t control{};
    QTRY_VERIFY(lastManualControl(control) && control.y == 1000 && control.x == 0);
    pad->setAxis(2, 0);

    // A button's action is chosen from the catalogue, then taken back.
    QVERIFY(chooseInCombo(QStringLiteral("joystickButtonAction_0"), QStringLiteral("Arm")));
    Joystick *joystick = JoystickManager::instance()->activeJoystick();
    QVERIFY(joystick);
    QCOMPARE(joystick->getButtonAction(0), QStringLiteral("Arm"));
    _driver.screenshot(QStringLiteral("joystick-buttons"));
    QVERIFY(chooseInCombo(QStringLiteral("joystickButtonAction_0"), joystick->buttonActionNone()));

    // Control off; unplugged, the page says no joystick is there.
    QVERIFY(_driver.click(QStringLiteral("joystickEnableCheckBox")));
    QVERIFY(!JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());
    pad.reset();
    QVERIFY(_driver.waitForItem(QStringLiteral("joystickNoneLabel")));
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::arduPilotSetupPages()
{
    // Every page of the ArduPilot quad opens without a QML warning. The frame page shows its
    // class by picture; the motor test spins a motor once the safety switch is on; remote
    // support opens.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.waitForItem(QStringLiteral("configComponentButton_Frame")));
    {
        const QStringList problems = visitConfigurationPages();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Frame")));
    QQuickItem *heading = _driver.waitForItem(QStringLiteral("airframeHeading"));
    QVERIFY(heading);
    QVERIFY(heading->property("text").toString().startsWith(QStringLiteral("Currently set to frame class 'Quad'")));
    _driver.screenshot(QStringLiteral("configuration-frame"));

    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Motors")));
    QVERIFY(_driver.waitForItem(QStringLiteral("motorSafetySwitch")));
    QVERIFY(_driver.visibleItem(QStringLiteral("motorButton4")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("motorButton5")));
    QVERIFY(_driver.click(QStringLiteral("motorSafetySwitch")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("motorButton1"))->isEnabled());
    const int motorTests = _sim.commandCount(MAV_CMD_DO_MOTOR_TEST);
    QVERIFY(_driver.click(QStringLiteral("motorButton1")));
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_DO_MOTOR_TEST), motorTests + 1);
    _driver.screenshot(QStringLiteral("configuration-motors"));
    QVERIFY(_driver.click(QStringLiteral("motorSafetySwitch")));

    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Remote Support")));
    QVERIFY(_driver.waitForItem(QStringLiteral("supportConnectButton")));
    _driver.screenshot(QStringLiteral("configuration-remote-support"));

    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::analyzeToolsPages()
{
    // Analyze Tools: every page opens without a QML warning; then the vehicle's onboard logs,
    // its shell and its vibration, page by page.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewAnalyze")));
    QVERIFY(_driver.waitForItem(QStringLiteral("analyzeButton_Log Viewer")));
    _driver.screenshot(QStringLiteral("analyze-tools"));
    const QStringList problems = visitEach(_driver.visibleNames(QStringLiteral("analyzeButton_")), [this](const QString &entry) {
        QQuickItem *button = _driver.visibleItem(entry);
        QQuickItem *panel = _driver.visibleItem(QStringLiteral("analyzePanel"));
        const QList<QQuickItem *> pages = panel ? panel->childItems() : QList<QQuickItem *>();
        const bool filled = std::any_of(pages.cbegin(), pages.cend(), [](QQuickItem *page) { return page->isVisible(); });
        return button && button->property("checked").toBool()
               && (filled || _driver.visibleItem(QStringLiteral("analyzeRequiresVehicle")));
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    QVERIFY(_driver.click(QStringLiteral("analyzeButton_Onboard Logs")));
    QTRY_COMPARE(textOf(QStringLiteral("onboardLogStatus_1")), QStringLiteral("Available"));
    QVERIFY(_driver.click(QStringLiteral("onboardLog_selectAllButton")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("onboardLog_downloadButton"))->isEnabled());
    _driver.screenshot(QStringLiteral("analyze-onboard-logs"));

    QVERIFY(_driver.click(QStringLiteral("analyzeButton_MAVLink Console")));
    QVERIFY(_driver.click(QStringLiteral("mavlinkConsoleText")));
    _driver.typeText(QStringLiteral("ver all"));
    QTest::keyClick(_driver.window(), Qt::Key_Return);
    QTRY_VERIFY(textOf(QStringLiteral("mavlinkConsoleText")).contains(QLatin1String("SIMULATED")));
    _driver.screenshot(QStringLiteral("analyze-console"));

    QVERIFY(_driver.click(QStringLiteral("analyzeButton_Vibration")));
    QVERIFY(_driver.waitForItem(QStringLiteral("vibrationNotAvailable")));
    mavlink_vibration_t vibration{};
    vibration.vibration_x = 20.0f;
    vibration.vibration_y = 45.0f;
    vibration.vibration_z = 70.0f;
    _sim.sendPayload(MAVLINK_MSG_ID_VIBRATION, vibration);
    QTRY_COMPARE(textOf(QStringLiteral("vibrationLabelY")), QStringLiteral("Y (45)"));
    QVERIFY(!_driver.visibleItem(QStringLiteral("vibrationNotAvailable")));
    _driver.screenshot(QStringLiteral("analyze-vibration"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::analyzeMessagesPageShowsMessages()
{
    // The MAVLink message page: the vehicle's messages as they arrive, one opened, a field plotted.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewAnalyze")));
    QVERIFY(_driver.click(QStringLiteral("analyzeButton_MAVLink Inspector")));
    QVERIFY(_driver.waitForItem(QStringLiteral("mavlinkMessageButton_HEARTBEAT")));
    QVERIFY(_driver.click(QStringLiteral("mavlinkMessageButton_HEARTBEAT")));
    QTRY_COMPARE(textOf(QStringLiteral("mavlinkMessagesMessageName")), QStringLiteral("HEARTBEAT (0)"));
    QTRY_VERIFY(textOf(QStringLiteral("mavlinkMessagesCount")).toInt() > 2);
    QVERIFY(!textOf(QStringLiteral("mavlinkFieldValue_custom_mode")).isEmpty());
    _driver.screenshot(QStringLiteral("analyze-mavlink-messages"));

    QVERIFY(_driver.click(QStringLiteral("mavlinkPlot1_system_status")));
    QVERIFY(_driver.waitForItem(QStringLiteral("mavlinkChart_0")));
    QTRY_VERIFY(textOf(QStringLiteral("mavlinkMessageButton_HEARTBEAT")).endsWith(QLatin1String(" *")));
    // Two more heartbeats on the chart for the picture.
    const int plotted = textOf(QStringLiteral("mavlinkMessagesCount")).toInt();
    QTRY_VERIFY(textOf(QStringLiteral("mavlinkMessagesCount")).toInt() >= plotted + 2);
    _driver.screenshot(QStringLiteral("analyze-mavlink-messages-chart"));
    QVERIFY(_driver.click(QStringLiteral("mavlinkPlot1_system_status")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("mavlinkChart_0")));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::parameterEditorEditsTheVehicle()
{
    // Configure's Parameters entry lists the vehicle's parameters by category and group.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configParametersButton")));
    // The first category (Standard, from the metadata) is open; SIM is under Advanced.
    QVERIFY(_driver.click(QStringLiteral("parameterCategory_Advanced")));
    QVERIFY(_driver.click(QStringLiteral("parameterGroup_SIM")));
    QVERIFY(_driver.waitForItem(QStringLiteral("parameterRow_SIM_P0000")));

    // A search narrows the list to one row; its dialog writes a new value to the vehicle.
    QQuickItem *search = _driver.waitForItem(QStringLiteral("parameterSearchField"));
    QVERIFY(search);
    _driver.replaceText(search, QStringLiteral("P0010"));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("parameterRow_SIM_P0000")));
    QQuickItem *row = _driver.waitForItem(QStringLiteral("parameterRow_SIM_P0010"));
    QVERIFY(row);
    _driver.screenshot(QStringLiteral("parameter-search"));
    _driver.clickItem(row, QPointF(row->width() * 0.2, row->height() / 2));
    QQuickItem *valueField = _driver.waitForItem(QStringLiteral("valueField"));
    QVERIFY(valueField);
    _driver.replaceText(valueField, QStringLiteral("7.5"));
    if (_driver.visibleItem(QStringLiteral("valueField"))) {
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }
    const auto valueOnVehicle = [this] {
        for (const SimulatedVehicle::Parameter &parameter : _sim.componentParameters(_sim.componentId())) {
            if (parameter.name == QLatin1String("SIM_P0010")) {
                return parameter.value.toDouble();
            }
        }
        return -1.0;
    };
    QTRY_COMPARE(valueOnVehicle(), 7.5);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("valueField")));

    // A favourite shows under Favorites and is kept in the settings for the next start.
    _driver.clickItem(row, QPointF(5, row->height() / 2));
    QTRY_VERIFY(SettingsManager::instance()->appSettings()->favoriteParameters()->rawValue().toString().contains(
        QStringLiteral("SIM_P0010")));
    QVERIFY(QSettings().value(QStringLiteral("favoriteParameters")).toString().contains(QStringLiteral("SIM_P0010")));
    // A cleared search brings the list back at its first category: SIM is under Advanced.
    _driver.replaceText(search, QString());
    QVERIFY(_driver.click(QStringLiteral("parameterCategory_Advanced")));
    QVERIFY(_driver.click(QStringLiteral("parameterGroup_SIM")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("parameterRow_SIM_P0000")));
    QQuickItem *tabs = _driver.visibleItem(QStringLiteral("parameterFilterTabs"));
    QVERIFY(tabs);
    _driver.clickItem(tabs, QPointF(tabs->width() * 5 / 6, tabs->height() / 2));
    QTRY_COMPARE(tabs->property("currentIndex").toInt(), 2);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("parameterRow_SIM_P0000")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("parameterRow_SIM_P0010")));
    _driver.screenshot(QStringLiteral("parameter-favorites"));
    // Back on the full list the groups come again, at the first category.
    _driver.clickItem(tabs, QPointF(tabs->width() / 6, tabs->height() / 2));
    QTRY_COMPARE(tabs->property("currentIndex").toInt(), 0);
    QVERIFY(_driver.click(QStringLiteral("parameterCategory_Advanced")));
    QVERIFY(_driver.click(QStringLiteral("parameterGroup_SIM")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("parameterRow_SIM_P0000")));
}

void WalkthroughTest::planViewTreeOpens()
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
    // list moves) is looked for again, twice at most.
    const auto visitGroups = [this](const QStringList &names) {
        QStringList found;
        for (const QString &name : names) {
            QStringList problems;
            for (int attempt = 0; attempt < 3; ++attempt) {
                revealPlanTreeRow(name);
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

void WalkthroughTest::surveyAndCorridorRoundTrip()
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

void WalkthroughTest::surveyPresetsAndPlanMapTools()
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

void WalkthroughTest::planViewPatternsOpen()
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

void WalkthroughTest::planItemEditorShowsEveryField()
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
    const auto chooseGlobalFrame = [&](ZelvaroQmlGlobal::AltitudeFrame frame) {
        return treeUpTo(QStringLiteral("missionDefaultsEditor_altFrame"))
               && _driver.click(QStringLiteral("missionDefaultsEditor_altFrame"))
               && _driver.click(QStringLiteral("altFrameDialog_choice%1").arg(int(frame)))
               && TestWait::until([&] { return mission->globalAltitudeFrame() == frame; });
    };
    QVERIFY(chooseGlobalFrame(ZelvaroQmlGlobal::AltitudeFrameMixed));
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
    const auto chooseFrame = [&](ZelvaroQmlGlobal::AltitudeFrame frame) {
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
    QVERIFY(chooseFrame(ZelvaroQmlGlobal::AltitudeFrameCalcAboveTerrain));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("simpleItemEditor_amslAlt")));
    QVERIFY(chooseFrame(ZelvaroQmlGlobal::AltitudeFrameAbsolute));
    QVERIFY(!_driver.visibleItem(QStringLiteral("simpleItemEditor_amslAlt")));
    QVERIFY2(textOf(QStringLiteral("simpleItemEditor_altitudeLabel")).contains(QStringLiteral("AMSL")),
             qPrintable(textOf(QStringLiteral("simpleItemEditor_altitudeLabel"))));
    _driver.screenshot(QStringLiteral("plan-waypoint-absolute"));
    QCOMPARE(uploadedFrame(), int(MAV_FRAME_GLOBAL));
    if (vehicle()->supports()->terrainFrame()) {
        QVERIFY(chooseFrame(ZelvaroQmlGlobal::AltitudeFrameTerrain));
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
    QVERIFY(chooseGlobalFrame(ZelvaroQmlGlobal::AltitudeFrameRelative));
    _sim.setMissionItems(MAV_MISSION_TYPE_MISSION, heldBefore);
    QVERIFY(clickPlanMenu(QStringLiteral("planToolBar_download")));
    if (QQuickItem *accept = _driver.waitForItem(QStringLiteral("planMessageDialog_accept"), 2000)) {
        _driver.clickItem(accept);
    }
    QTRY_VERIFY(!plan->syncInProgress() && !plan->dirtyForUpload());
}

QString WalkthroughTest::planDialogText()
{
    QQuickItem *text = _driver.waitForItem(QStringLiteral("planMessageDialog_text"));
    if (!text || !_driver.waitForItem(QStringLiteral("planMessageDialog_reject"))) {
        return QString();
    }
    // A text laid out to no height, or drawn in the colour of its frame, is as good as none.
    if (!QTest::qWaitFor([text] { return text->height() > 0; }, 2000)) {
        return QString();
    }
    QQuickItem *frame = _driver.visibleItem(QStringLiteral("planMessageDialog_background"));
    if (!frame || frame->property("color").value<QColor>() == text->property("color").value<QColor>()) {
        return QString();
    }
    return text->property("text").toString();
}

void WalkthroughTest::planSavedClearedAndOpened()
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

    // Saved by a name typed into the save dialog, which starts in the plan folder.
    const QString planFolder = SettingsManager::instance()->appSettings()->missionSavePath();
    const QString planFile = QDir(planFolder).filePath(QStringLiteral("walkthrough-kept.plan"));
    QFile::remove(planFile);
    QVERIFY(_driver.click(QStringLiteral("planToolBar_save")));
    QQuickItem *nameField = _driver.waitForItem(QStringLiteral("fileNameTextField"));
    QVERIFY(nameField);
    QVERIFY(fileDialogButton(QStringLiteral("Save")));
    _driver.replaceText(nameField, QStringLiteral("walkthrough-kept"));
    _driver.screenshot(QStringLiteral("plan-save-dialog"));
    if (QQuickItem *save = fileDialogButton(QStringLiteral("Save"))) {
        _driver.clickItem(save);
    }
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

void WalkthroughTest::planFixedWingLanding()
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

void WalkthroughTest::planRallyPointDragged()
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

void WalkthroughTest::structureScanDrawnSavedAndUploaded()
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
        _driver.replaceText(nameField, QStringLiteral("walkthrough-structure"));
        QQuickItem *save = fileDialogButton(QStringLiteral("Save"));
        QVERIFY(save && _driver.clickItem(save));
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

void WalkthroughTest::vehicleCircleFenceDrawnAroundHome()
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

void WalkthroughTest::fenceCircleRadiusAndReturnPoint()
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
    QVERIFY(_driver.click(QStringLiteral("planView_currentLayer")));
    QVERIFY(_driver.click(QStringLiteral("planView_layer_1")));
}

void WalkthroughTest::takeoffFromTheToolStrip()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    // Every height the telemetry reports, from before the takeoff: on a busy machine the climb
    // may be over before the test reads a height twice.
    Fact *altitude = vehicle()->property("altitudeRelative").value<Fact *>();
    QVERIFY(altitude);
    QSignalSpy heights(altitude, &Fact::rawValueChanged);
    QVERIFY(_driver.click(QStringLiteral("flyTool_takeoff")));
    QQuickItem *confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    _driver.screenshot(QStringLiteral("takeoff-confirm"));
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);

    // The vehicle arms and climbs; the telemetry shows its height rising.
    QTRY_VERIFY(_sim.armed());
    const auto rose = [&heights] {
        double lowest = std::numeric_limits<double>::infinity();
        for (const QList<QVariant> &reported : heights) {
            const double height = reported.first().toDouble();
            if (height > 0.0 && height > lowest) {
                return true;
            }
            lowest = std::min(lowest, height);
        }
        return false;
    };
    QTRY_VERIFY(rose());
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

    // "Vibe" opens its panel, made on this first click, with a gauge per axis; Escape closes it.
    QVERIFY(_driver.click(QStringLiteral("vibrationStatusLabel")));
    QQuickItem *vibration = _driver.waitForItem(QStringLiteral("vibrationPanel"));
    QVERIFY(vibration);
    QVERIFY(_driver.visibleItem(QStringLiteral("vibrationGauge_zAxis")));
    // Placed above its label, at the window's right edge, once it has its size.
    QTRY_VERIFY(windowRect.contains(vibration->mapRectToScene(QRectF(0, 0, vibration->width(), vibration->height()))));
    _driver.screenshot(QStringLiteral("fly-vibration-panel"));
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("vibrationPanel")));
}

void WalkthroughTest::flyViewSetsHomeHere()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(activateVehicle(1));
    QQuickItem *map = _driver.waitForItem(QStringLiteral("flyViewMap"));
    QVERIFY(map);
    // The launch points the map draws: each plan's item 0, which follows its vehicle's home
    // (vehicle 2's plan is drawn as well).
    const auto launchMarkerWithin = [map](const QGeoCoordinate &at, double metres) {
        for (QQuickItem *label : WalkthroughDriver::visibleItemsBelow(map, QStringLiteral("simpleItemMapVisual_label"))) {
            if (label->property("index").toInt() != 0) {
                continue;
            }
            for (QQuickItem *item = label->parentItem(); item; item = item->parentItem()) {
                const QVariant coordinate = item->property("coordinate");
                if (coordinate.isValid()) {
                    if (coordinate.value<QGeoCoordinate>().distanceTo(at) < metres) {
                        return true;
                    }
                    break;
                }
            }
        }
        return false;
    };

    // A click on the map offers the guided actions there; Set home asks to confirm. The spot is
    // clear of the mission's numbers, which would take the click themselves.
    const QGeoCoordinate target = clickFlyMap(QPointF(-0.30, 0.28));
    QVERIFY(target.isValid());
    QVERIFY(launchMarkerWithin(vehicle()->homePosition(), 1.0));
    QVERIFY(!launchMarkerWithin(target, 20.0));
    _driver.screenshot(QStringLiteral("fly-map-click-menu"));
    QVERIFY(_driver.click(QStringLiteral("clickMenu_setHome")));
    QQuickItem *confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    QCOMPARE(confirm->property("text").toString(), QStringLiteral("Set Home"));
    const int setHomes = _sim.commandCount(MAV_CMD_DO_SET_HOME);
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);

    // The vehicle's home moves there, at the ground height of the elevation service, and so
    // does the marker.
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_DO_SET_HOME), setHomes + 1);
    const QGeoCoordinate simHome(_sim.home().latitudeE7 / 1e7, _sim.home().longitudeE7 / 1e7);
    QVERIFY2(simHome.distanceTo(target) < 1.0, qPrintable(simHome.toString()));
    QCOMPARE(_sim.home().altitudeMm, kGroundHeight * 1000);
    QTRY_VERIFY(vehicle()->homePosition().distanceTo(target) < 1.0);
    QTRY_VERIFY(launchMarkerWithin(target, 1.0));
    QVERIFY(!_driver.visibleItem(QStringLiteral("guidedActionConfirm_button")));
    _driver.screenshot(QStringLiteral("fly-home-moved"));
}

void WalkthroughTest::flyViewShowsThePhotosTaken()
{
    // The autopilot's own camera trigger comes with the simple camera control, which a person
    // turns on in the fly view's settings.
    Fact *simpleCamera = SettingsManager::instance()->flyViewSettings()->showSimpleCameraControl();
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Fly View")));
    if (!simpleCamera->rawValue().toBool()) {
        QVERIFY(_driver.click(QStringLiteral("settingsFact_showSimpleCameraControl")));
        QTRY_VERIFY(simpleCamera->rawValue().toBool());
    }
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(1));

    // With several vehicles the camera is the second page of the vehicles' panel, which its
    // first page names.
    QVERIFY(!_driver.visibleItem(QStringLiteral("photoButton")));
    QVERIFY(_driver.click(QStringLiteral("multiVehicleShowCamera")));
    QVERIFY(_driver.waitForItem(QStringLiteral("photoButton")));
    QQuickItem *map = _driver.visibleItem(QStringLiteral("flyViewMap"));
    QVERIFY(map);
    const auto markers = [map] {
        return WalkthroughDriver::visibleItemsBelow(map, QStringLiteral("flyViewCameraTriggerPoint")).size();
    };
    const int shown = vehicle()->cameraTriggerPoints()->count();
    const int taken = _sim.picturesTaken();
    QCOMPARE(textOf(QStringLiteral("photoCount")), QStringLiteral("%1").arg(shown, 5, 10, QLatin1Char('0')));

    // The camera takes the next photo once the last one is done (the button's mark is round again).
    const auto cameraIdle = [this] {
        auto *manager = vehicle()->property("cameraManager").value<QObject *>();
        auto *camera = manager ? manager->property("currentCameraInstance").value<QObject *>() : nullptr;
        return camera && camera->property("capturePhotosState").toInt() == 1;
    };
    for (int photo = 1; photo <= 2; ++photo) {
        QTRY_VERIFY(cameraIdle());
        QVERIFY(_driver.click(QStringLiteral("photoButton")));
        QTRY_COMPARE(_sim.picturesTaken(), taken + photo);
        QTRY_COMPARE(textOf(QStringLiteral("photoCount")),
                     QStringLiteral("%1").arg(shown + photo, 5, 10, QLatin1Char('0')));
        QTRY_COMPARE(int(markers()), shown + photo);
    }
    _driver.screenshot(QStringLiteral("fly-photos-taken"));

    // Sent elsewhere, the vehicle leaves the markers of its photos in view.
    const QGeoCoordinate photoPlace = vehicle()->coordinate();
    QVERIFY(clickFlyMap(QPointF(0.1, -0.1)).isValid());
    QVERIFY(_driver.click(QStringLiteral("clickMenu_goto")));
    QQuickItem *confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);
    QTRY_VERIFY(vehicle()->coordinate().distanceTo(photoPlace) > 20.0);
    QCOMPARE(int(markers()), shown + 2);
    _driver.screenshot(QStringLiteral("fly-photo-markers"));
    QVERIFY(_driver.click(QStringLiteral("multiVehicleShowActions")));
    QVERIFY(_driver.waitForItem(QStringLiteral("multiVehicleSelection")));
}

void WalkthroughTest::multiVehicleListChangesTheMode()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(activateVehicle(1));
    Vehicle *second = MultiVehicleManager::instance()->getVehicleById(2);
    QVERIFY(second);
    // The second vehicle's card, and the mode shown on it.
    QQuickItem *modeLabel = nullptr;
    const auto findModeLabel = [&] {
        for (QQuickItem *card : _driver.visibleItems(QStringLiteral("multiVehicleCard"))) {
            const auto *cardVehicle = card->property("vehicle").value<Vehicle *>();
            const QList<QQuickItem *> labels =
                WalkthroughDriver::visibleItemsBelow(card, QStringLiteral("multiVehicleCard_flightMode"));
            if (cardVehicle == second && !labels.isEmpty()) {
                modeLabel = labels.constFirst();
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY(findModeLabel());
    QTRY_COMPARE(modeLabel->property("text").toString(), second->flightMode());
    const QString before = second->flightMode();
    QString wanted;
    for (const QString &mode : second->flightModes()) {
        if (mode != before && (wanted.isEmpty() || mode == QStringLiteral("Loiter"))) {
            wanted = mode;
        }
    }
    QVERIFY2(!wanted.isEmpty(), qPrintable(second->flightModes().join(QLatin1Char(','))));

    // A click on the mode opens the vehicle's modes; choosing one sends it to that vehicle.
    const int requests = _secondSim.setModes().size() + _secondSim.commandCount(MAV_CMD_DO_SET_MODE);
    const int firstRequests = _sim.setModes().size() + _sim.commandCount(MAV_CMD_DO_SET_MODE);
    QVERIFY(_driver.clickItem(modeLabel));
    QQuickItem *entry = _driver.waitForItem(QStringLiteral("flightModeMenuItem_%1").arg(wanted));
    QVERIFY(entry);
    _driver.screenshot(QStringLiteral("multi-vehicle-mode-menu"));
    QVERIFY(_driver.clickItem(entry));
    QTRY_COMPARE(_secondSim.setModes().size() + _secondSim.commandCount(MAV_CMD_DO_SET_MODE), requests + 1);
    QTRY_COMPARE(second->flightMode(), wanted);
    QTRY_VERIFY(findModeLabel() && modeLabel->property("text").toString() == wanted);
    QVERIFY(!_driver.visibleItem(QStringLiteral("flightModeMenuItem_%1").arg(wanted)));
    // The active vehicle was not asked.
    QCOMPARE(_sim.setModes().size() + _sim.commandCount(MAV_CMD_DO_SET_MODE), firstRequests);
    QCOMPARE(vehicle()->id(), 1);
    _driver.screenshot(QStringLiteral("multi-vehicle-mode-changed"));
}

void WalkthroughTest::logViewerOpensAFlightLog()
{
    // A short copter log in the log folder, where the file dialog starts.
    DataFlashLogWriter log;
    log.standardFormats();
    log.fmt(6, "GPS", "QBLLf", "TimeUS,Status,Lat,Lng,Alt");
    log.fmt(7, "ATT", "Qff", "TimeUS,Roll,Pitch");
    log.record(1, {qulonglong(0), QByteArray("ArduCopter V4.5.7 (walkthrough)")});
    log.record(5, {qulonglong(100000), QByteArray("BATT_CAPACITY"), 5200.0});
    log.record(2, {qulonglong(1000000), 0, 0});
    for (int i = 0; i <= 3000; ++i) {
        const qulonglong timeUs = 1000000ULL + qulonglong(i) * 20000ULL;
        log.record(7, {timeUs, 10.0 * std::sin(i / 200.0), 5.0 * std::cos(i / 300.0)});
        if (i % 50 == 0) {
            log.record(6, {timeUs, 3, 473970000 + i * 20, 85450000 + i * 10, 480.0 + i * 0.02});
        }
        if (i == 1500) {
            log.record(2, {timeUs, 5, 5});
        }
    }
    const QString logDir = SettingsManager::instance()->appSettings()->logSavePath();
    QVERIFY(QDir().mkpath(logDir));
    QVERIFY(log.save(QDir(logDir).filePath(QStringLiteral("walkthrough.bin"))));

    // Analyze Tools, Log Viewer, Open .bin: the file dialog lists the folder; the log is
    // picked and opened.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewAnalyze")));
    QVERIFY(_driver.click(QStringLiteral("analyzeButton_Log Viewer")));
    QVERIFY(_driver.click(QStringLiteral("logViewerOpenBin")));
    // The dialog lists the log folder: the file is clicked, then Open.
    const auto itemWhere = [this](const std::function<bool(QQuickItem *)> &wanted) -> QQuickItem * {
        std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *at) -> QQuickItem * {
            if (at->isVisible() && wanted(at)) {
                return at;
            }
            for (QQuickItem *child : at->childItems()) {
                if (QQuickItem *found = walk(child)) {
                    return found;
                }
            }
            return nullptr;
        };
        QQuickItem *content = window()->contentItem();
        return walk(content->parentItem() ? content->parentItem() : content);
    };
    QQuickItem *file = nullptr;
    QTRY_VERIFY((file = itemWhere([](QQuickItem *item) {
                                  return item->objectName().startsWith(QLatin1String("fileDialogDelegate"))
                                      && item->property("fileName").toString() == QLatin1String("walkthrough.bin");
                              })) != nullptr);
    _driver.clickItem(file);
    _driver.screenshot(QStringLiteral("log-viewer-file-dialog"));
    QQuickItem *open = itemWhere([](QQuickItem *item) {
        return QByteArray(item->metaObject()->className()).contains("Button") && item->property("text").toString() == QLatin1String("Open");
    });
    QVERIFY(open);
    _driver.clickItem(open);
    QTRY_COMPARE(textOf(QStringLiteral("logViewerFileName")), QStringLiteral("walkthrough.bin"));
    QCOMPARE(textOf(QStringLiteral("logViewerVehicle")), QStringLiteral("Vehicle: ArduCopter"));

    // Two fields charted with the mode bar and the cursor read-out.
    QVERIFY(_driver.click(QStringLiteral("logViewerGroup_ATT")));
    QVERIFY(_driver.click(QStringLiteral("logViewerField_ATT.Roll")));
    QVERIFY(_driver.click(QStringLiteral("logViewerField_ATT.Pitch")));
    QVERIFY(_driver.waitForItem(QStringLiteral("logViewerTimeline_modes")));
    QTRY_COMPARE(_driver.visibleItems(QStringLiteral("cursorPopupRow")).size(), 3);
    _driver.screenshot(QStringLiteral("log-viewer-chart"));

    // The flight path with its altitude, then the parameters with their descriptions.
    QVERIFY(_driver.click(QStringLiteral("logViewerTab_map")));
    QVERIFY(_driver.waitForItem(QStringLiteral("logViewerAltChart")));
    QVERIFY(_driver.waitForItem(QStringLiteral("logViewerMapDot")));
    _driver.screenshot(QStringLiteral("log-viewer-map"));
    QVERIFY(_driver.click(QStringLiteral("logViewerTab_parameters")));
    QTRY_COMPARE(textOf(QStringLiteral("logViewerParamDescription")), QStringLiteral("Battery capacity"));
    _driver.screenshot(QStringLiteral("log-viewer-parameters"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::updatesPageChecksTheLoopbackHost()
{
    // A signed release on the local server, offered to a temporary archive install.
    QTemporaryDir installDir;
    const QString prefix = installDir.filePath(QStringLiteral("zelvaro"));
    QVERIFY(TestInstall::makeInstall(prefix, QStringLiteral("5.1.106")));
    const QByteArray package = TestInstall::package(QStringLiteral("5.2.0"));
    const TestInstall::Release release = TestInstall::releaseOf(QStringLiteral("5.2.0"), package);
    QJsonObject payload = TestPolicySigner::payload(QStringLiteral("linux-stable"), QStringLiteral("5.2.0"), release.fileName, release.sha256);
    payload.insert(QStringLiteral("notes"), QStringLiteral("Faster map tiles and a clearer update page."));
    _tiles.setBody(QStringLiteral("/updates/linux-stable/policy.linux-stable.json"), TestPolicySigner::signedPolicy(payload));
    _tiles.setBody(QStringLiteral("/updates/linux-stable/releases.linux-stable.json"), TestInstall::feed({release}));
    TestUpdateCorePlugin plugin(_tiles.url(QStringLiteral("/updates")).toString());
    AppUpdate::ArchiveInstallBackend::Config config;
    config.executablePath = prefix + QStringLiteral("/bin/zelvaro");
    config.runningVersion = QStringLiteral("5.1.106");
    config.stagingDir = installDir.filePath(QStringLiteral("staging"));
    AppUpdateManager::TestConfig test;
    test.backend = std::make_unique<AppUpdate::ArchiveInstallBackend>(config);
    test.trustedKey = TestPolicySigner::trustedKey();
    test.corePlugin = &plugin;
    test.runningVersion = QStringLiteral("5.1.106");
    AppUpdateManager::instance()->configureForTesting(std::move(test));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Updates")));
    QVERIFY(_driver.click(QStringLiteral("appUpdatePageCheckButton")));
    QQuickItem *version = _driver.waitForItem(QStringLiteral("appUpdateAvailableVersion"));
    QVERIFY(version);
    QCOMPARE(version->property("labelText").toString(), QStringLiteral("5.2.0"));
    QVERIFY(!_driver.visibleItem(QStringLiteral("appUpdatePageNotifyOnly")));
    _driver.screenshot(QStringLiteral("updates-page-checked"));

    QVERIFY(_driver.click(QStringLiteral("appUpdatePageDetailsButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("appUpdateDownloadButton")));
    QCOMPARE(textOf(QStringLiteral("appUpdateReleaseNotes")), QStringLiteral("Faster map tiles and a clearer update page."));
    _driver.screenshot(QStringLiteral("update-available"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("appUpdateDownloadButton")));

    // Nothing was downloaded, so nothing is handed over at the end; the next steps see the
    // manager as the program left it.
    AppUpdateManager::instance()->configureForTesting({std::make_unique<AppUpdate::ArchiveInstallBackend>()});
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// The PX4 vehicle (3) streams its ULog: from Settings, "PX4 Log Transfer" starts and stops
// the recording and lists the file; then vehicle 1 is active again.
void WalkthroughTest::px4LogTransferRecordsTheStream()
{
    QByteArray ulog = QByteArray("ULog\x01\x12\x35\x01", 8) + QByteArray(8, '\0');
    for (int i = 0; i < 400; ++i) {
        ulog += QByteArray("\x04\x00L", 3) + QByteArray(4, char('a' + i % 26));
    }
    _px4Sim.setLoggingStream(ulog);
    // Vehicle 3 is made the active one directly: choosing it by clicks is px4SetupPages'.
    Vehicle *px4 = MultiVehicleManager::instance()->getVehicleById(3);
    QVERIFY(px4);
    MultiVehicleManager::instance()->setActiveVehicle(px4);
    QTRY_COMPARE(vehicle()->id(), 3);

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_PX4 Log Transfer")));
    QVERIFY(_driver.waitForItem(QStringLiteral("px4LogStart")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("px4LogStart"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("px4LogStart")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("px4LogStop"))->isEnabled());
    QTRY_VERIFY(!_px4Sim.loggingStreamRunning() && _px4Sim.loggingPacketsSent() > 0);
    _driver.screenshot(QStringLiteral("px4-log-transfer-recording"));
    QVERIFY(_driver.click(QStringLiteral("px4LogStop")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("px4LogStart"))->isEnabled());
    MAVLinkLogManager *manager = vehicle()->mavlinkLogManager();
    QCOMPARE(manager->logFiles()->count(), 1);
    auto *log = manager->logFiles()->value<MAVLinkLogFiles>(0);
    QCOMPARE(log->size(), uint(ulog.size()));
    QVERIFY(_driver.waitForItem(QStringLiteral("px4LogSelect_") + log->name()));
    _driver.screenshot(QStringLiteral("px4-log-transfer-recorded"));

    MultiVehicleManager::instance()->setActiveVehicle(MultiVehicleManager::instance()->getVehicleById(1));
    QTRY_COMPARE(vehicle()->id(), 1);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// A Bluetooth link is added from Comm Links: without a radio the page says so, the mode
// and the UUIDs are chosen, a bad UUID is refused in a message, and the link is saved.
void WalkthroughTest::bluetoothLinkIsConfigured()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Comm Links")));
    QVERIFY(_driver.click(QStringLiteral("linkAddButton")));
    QVERIFY(chooseInCombo(QStringLiteral("linkTypeCombo"), QStringLiteral("Bluetooth")));
    QVERIFY(_driver.waitForItem(QStringLiteral("bluetoothClassicRadio")));
    QVERIFY(_driver.visibleItem(QStringLiteral("bluetoothNoAdapterLabel")));
    QVERIFY(_driver.visibleItem(QStringLiteral("bluetoothScanButton")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("bluetoothServiceUuidField")));
    QVERIFY(_driver.click(QStringLiteral("bluetoothLowEnergyRadio")));
    QQuickItem *service = _driver.waitForItem(QStringLiteral("bluetoothServiceUuidField"));
    QVERIFY(service);
    _driver.replaceText(_driver.visibleItem(QStringLiteral("linkNameField")), QStringLiteral("Radio link"));

    // A text that is no UUID is refused, in words, and the field shows the kept value.
    _driver.replaceText(service, QStringLiteral("xyz"));
    QQuickItem *error = _driver.waitForItem(QStringLiteral("bluetoothErrorText"));
    QVERIFY(error);
    QCOMPARE(error->property("text").toString(), QStringLiteral("Invalid service UUID format: xyz"));
    _driver.screenshot(QStringLiteral("bluetooth-uuid-refused"));
    // The dialog's close button is found first and clicked after the walk: the click may delete
    // the dialog, and with it the items the walk stands on.
    QQuickItem *close = nullptr;
    for (QQuickItem *item = error; item && !close; item = item->parentItem()) {
        const QList<QQuickItem *> buttons = WalkthroughDriver::visibleItemsBelow(item, QStringLiteral("popupDialog_rejectButton"));
        if (!buttons.isEmpty()) {
            close = buttons.first();
        }
    }
    QVERIFY(close);
    _driver.clickItem(close);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("bluetoothErrorText")));
    QCOMPARE(service->property("text").toString(), QStringLiteral("{6e400001-b5a3-f393-e0a9-e50e24dcca9e}"));
    _driver.replaceText(service, QStringLiteral("0000FFE0-0000-1000-8000-00805F9B34FB"));
    _driver.screenshot(QStringLiteral("bluetooth-link-settings"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("bluetoothClassicRadio")));

    BluetoothConfiguration *saved = nullptr;
    for (const SharedLinkConfigurationPtr &config : LinkManager::instance()->linkConfigurations()) {
        if (config->name() == QStringLiteral("Radio link")) {
            saved = qobject_cast<BluetoothConfiguration *>(config.get());
        }
    }
    QVERIFY(saved);
    QVERIFY(saved->isLowEnergy());
    QCOMPARE(saved->serviceUuid(), BluetoothConfiguration::TI_SENSORTAG_SERVICE);

    // Gone again, so the steps after this one see the links they knew.
    QList<QQuickItem *> rows = _driver.visibleItems(QStringLiteral("linkRow"));
    QQuickItem *remove = nullptr;
    for (QQuickItem *row : rows) {
        const QList<QQuickItem *> names = WalkthroughDriver::visibleItemsBelow(row, QStringLiteral("linkNameLabel"));
        if (!names.isEmpty() && names.first()->property("text").toString() == QStringLiteral("Radio link")) {
            const QList<QQuickItem *> buttons = WalkthroughDriver::visibleItemsBelow(row, QStringLiteral("linkDeleteButton"));
            remove = buttons.isEmpty() ? nullptr : buttons.first();
        }
    }
    QVERIFY(remove);
    _driver.clickItem(remove);
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(std::none_of(LinkManager::instance()->linkConfigurations().cbegin(),
                             LinkManager::instance()->linkConfigurations().cend(),
                             [](const SharedLinkConfigurationPtr &config) { return config->name() == QStringLiteral("Radio link"); }));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// The 3D viewer switched on in its settings page; the fly view's "3D View" shows the scene
// and "Fly" brings the map back. Switched off again for the steps after.
void WalkthroughTest::viewer3DFromItsSettingsPage()
{
    const auto toggleViewer3D = [this] {
        QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
        QVERIFY(_driver.click(QStringLiteral("settingsPage_3D View")));
        QVERIFY(_driver.waitForItem(QStringLiteral("settingsPage_3DView")));
        QVERIFY(_driver.waitForItem(QStringLiteral("settingsGroup_Data")));
        QVERIFY(_driver.click(QStringLiteral("viewer3DSettings_enabled")));
    };
    Fact *enabled = SettingsManager::instance()->viewer3DSettings()->enabled();
    QVERIFY(!enabled->rawValue().toBool());
    toggleViewer3D();
    QTRY_VERIFY(enabled->rawValue().toBool());
    QVERIFY(_driver.visibleItem(QStringLiteral("viewer3DSettings_osmFilePath")));
    _driver.screenshot(QStringLiteral("3d-view-settings"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(_driver.click(QStringLiteral("viewer3DShowAction")));
    QVERIFY(_driver.waitForItem(QStringLiteral("viewer3DView")));
    QTRY_COMPARE(textOf(QStringLiteral("viewer3DShowAction")), QStringLiteral("Fly"));
    _driver.screenshot(QStringLiteral("3d-view"));
    QVERIFY(_driver.click(QStringLiteral("viewer3DShowAction")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("viewer3DView")));
    QTRY_COMPARE(textOf(QStringLiteral("viewer3DShowAction")), QStringLiteral("3D View"));

    toggleViewer3D();
    QTRY_VERIFY(!enabled->rawValue().toBool());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::merovoTerminalConnects()
{
    // The cloud on loopback; the running service is pointed at it as at start-up.
    LoopbackCloud cloud;
    QVERIFY(cloud.start());
    qputenv("ZVR_MEROVO_API_URL", cloud.apiUrl().toEncoded());
    qputenv("ZVR_MEROVO_WS_URL", cloud.websocketUrl().toEncoded());
    MerovoService *merovo = MerovoService::instance();
    merovo->resolveEndpoints();
    merovo->createNetworkClients();
    SettingsManager::instance()->merovoSettings()->autostartVideo()->setRawValue(false);
    SettingsManager::instance()->merovoSettings()->autoConnectMavlink()->setRawValue(false);

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Merovo")));
    QQuickItem *status = _driver.waitForItem(QStringLiteral("merovoStatus"));
    QVERIFY(status);
    QCOMPARE(status->property("text").toString(), QStringLiteral("Not signed in"));
    _driver.replaceText(_driver.visibleItem(QStringLiteral("merovoUsernameField")), cloud.account().username);
    _driver.replaceText(_driver.visibleItem(QStringLiteral("merovoPassword")), cloud.account().password);
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("merovoTwoFactorCode")));
    _driver.replaceText(_driver.visibleItem(QStringLiteral("merovoTwoFactorCode")), cloud.account().twoFactorCode);
    QTRY_COMPARE(status->property("text").toString(),
                 QStringLiteral("Signed in as Pilot One (organization Loopback Aero)"));
    QVERIFY(!_driver.visibleItem(QStringLiteral("merovoServerAddress"))->isEnabled());
    _driver.screenshot(QStringLiteral("merovo-signed-in"));

    // The indicator lists the terminals; connecting to the online one names it in the toolbar.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(_driver.click(QStringLiteral("toolbar_merovoIndicator")));
    QVERIFY(_driver.waitForItem(QStringLiteral("merovoTerminal_tower-a")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("merovoTerminal_tower-b"))->isEnabled());
    _driver.screenshot(QStringLiteral("merovo-terminals"));
    QVERIFY(_driver.click(QStringLiteral("merovoTerminal_tower-a")));
    QTRY_COMPARE(merovo->state(), MerovoService::Connected);
    QTRY_COMPARE(_driver.visibleItem(QStringLiteral("merovoIndicatorName"))->property("text").toString(),
                 QStringLiteral("North Field"));
    QVERIFY(_driver.click(QStringLiteral("toolbar_merovoIndicator")));
    QQuickItem *active = _driver.waitForItem(QStringLiteral("merovoTerminal_tower-a"));
    QVERIFY(active);
    QCOMPARE(active->property("text").toString(), QStringLiteral("North Field (Connected)"));
    _driver.screenshot(QStringLiteral("merovo-connected"));
    QVERIFY(_driver.click(QStringLiteral("merovoTerminal_tower-a")));
    QTRY_COMPARE(merovo->state(), MerovoService::Ready);
    QVERIFY(!merovo->connectionController()->connected());

    // Signing out on the page hides the indicator again.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Merovo")));
    QVERIFY(_driver.click(QStringLiteral("merovoSignOutButton")));
    QTRY_COMPARE(_driver.visibleItem(QStringLiteral("merovoStatus"))->property("text").toString(), QStringLiteral("Not signed in"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("toolbar_merovoIndicator")));
    qputenv("ZVR_MEROVO_API_URL", "http://127.0.0.1:9");
    qputenv("ZVR_MEROVO_WS_URL", "ws://127.0.0.1:9");
}

// A recorded telemetry log connected from Comm Links (before any vehicle: a replay needs the
// other links closed) plays in the footer's replay bar, which pauses and seeks; Close ends it.
void WalkthroughTest::logReplayFromCommLinks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logFile = dir.filePath(QStringLiteral("recorded flight.tlog"));
    QVERIFY(ReplayLogFile::write(logFile, ReplayLogFile::log(300, 100)));
    auto *config = new LogReplayConfiguration(QStringLiteral("Recorded flight"));
    config->setFilename(logFile);
    (void)LinkManager::instance()->addConfiguration(config);

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Comm Links")));
    const auto rowButton = [this](const QString &buttonName) -> QQuickItem * {
        for (QQuickItem *row : _driver.visibleItems(QStringLiteral("linkRow"))) {
            const QList<QQuickItem *> names = WalkthroughDriver::visibleItemsBelow(row, QStringLiteral("linkNameLabel"));
            if (!names.isEmpty() && names.first()->property("text").toString() == QStringLiteral("Recorded flight")) {
                const QList<QQuickItem *> buttons = WalkthroughDriver::visibleItemsBelow(row, buttonName);
                return buttons.isEmpty() ? nullptr : buttons.first();
            }
        }
        return nullptr;
    };
    QTRY_VERIFY(rowButton(QStringLiteral("linkConnectButton")));
    QVERIFY(_driver.clickItem(rowButton(QStringLiteral("linkConnectButton"))));

    // The footer shows the replay of that file, playing.
    QQuickItem *fileName = _driver.waitForItem(QStringLiteral("logReplayFileName"));
    QVERIFY(fileName);
    QCOMPARE(fileName->property("text").toString(), QStringLiteral("recorded flight.tlog"));
    QTRY_COMPARE(textOf(QStringLiteral("logReplayPlayButton")), QStringLiteral("Pause"));
    _driver.screenshot(QStringLiteral("log-replay-playing"));

    // Pause holds the playhead; a press at three quarters of the slider seeks there.
    QVERIFY(LinkManager::instance()->logReplayLink());
    QVERIFY(_driver.click(QStringLiteral("logReplayPlayButton")));
    QTRY_COMPARE(textOf(QStringLiteral("logReplayPlayButton")), QStringLiteral("Play"));
    QQuickItem *slider = _driver.visibleItem(QStringLiteral("logReplaySlider"));
    QVERIFY(slider);
    const qreal handle = slider->property("_handleSize").toReal();
    QVERIFY(_driver.clickItem(slider, QPointF(handle / 2 + 0.75 * (slider->width() - handle), slider->height() / 2)));
    QTRY_COMPARE(textOf(QStringLiteral("logReplayPlayheadTime")), QStringLiteral("00m:22s"));
    QCOMPARE(textOf(QStringLiteral("logReplayPlayButton")), QStringLiteral("Play"));
    _driver.screenshot(QStringLiteral("log-replay-paused-and-seeked"));

    // Close ends the replay and hides the bar; the row offers Connect again.
    QVERIFY(_driver.click(QStringLiteral("logReplayCloseButton")));
    QTRY_VERIFY(!LinkManager::instance()->logReplayLink());
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("logReplayStatusBar")));
    QTRY_VERIFY(rowButton(QStringLiteral("linkConnectButton")));
    LinkManager::instance()->removeConfiguration(config);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// A second PX4 quadrotor (vehicle 4) names its output functions in its parameter metadata:
// on its actuators page an output is given another function and back, each written to the
// vehicle; the motor slider drives motor 1 once the propeller switch is on, and leaving the
// page stops it. Then vehicle 1 is active again.
void WalkthroughTest::px4ActuatorsAssignedAndTested()
{
    _px4ActuatorSim.setAutopilot(MAV_AUTOPILOT_PX4);
    _px4ActuatorSim.setSystemId(4);
    _px4ActuatorSim.setVehicleType(MAV_TYPE_QUADROTOR);
    _px4ActuatorSim.setFirmwareVersion(1, 15, 0);
    QString error;
    QVERIFY2(_px4ActuatorSim.loadParameterFile(zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/params/px4-quad.params")), &error),
             qPrintable(error));
    QFile actuatorMetadata(zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/quad_x.json")));
    QFile parameterMetadata(zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/quad_x.parameters.json")));
    QVERIFY(actuatorMetadata.open(QIODevice::ReadOnly) && parameterMetadata.open(QIODevice::ReadOnly));
    _px4ActuatorSim.serveActuatorMetadata(actuatorMetadata.readAll(), parameterMetadata.readAll());
    QVERIFY(_px4ActuatorSim.start(_udpPort));
    QTRY_VERIFY(MultiVehicleManager::instance()->getVehicleById(4)
                    && MultiVehicleManager::instance()->getVehicleById(4)->parameterManager()->parametersReady());
    for (int note = 0; note < 4; ++note) {
        if (!_driver.waitForItem(QStringLiteral("popupDialog_title"), 3000)) {
            break;
        }
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(activateVehicle(4));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Actuators")));
    QVERIFY(_driver.waitForItem(QStringLiteral("actuatorFunction_MAIN 4")));
    QTRY_COMPARE(_driver.visibleItem(QStringLiteral("actuatorFunction_MAIN 4"))->property("currentText").toString(),
                 QStringLiteral("Motor 4"));
    const auto simParameter = [this](const QString &name) {
        for (const SimulatedVehicle::Parameter &parameter : _px4ActuatorSim.componentParameters(1)) {
            if (parameter.name == name) {
                return parameter.value.toInt();
            }
        }
        return -1;
    };
    QVERIFY(chooseInCombo(QStringLiteral("actuatorFunction_MAIN 4"), QStringLiteral("Landing Gear")));
    QTRY_COMPARE(simParameter(QStringLiteral("PWM_MAIN_FUNC4")), 400);
    QVERIFY(_driver.waitForItem(QStringLiteral("actuatorsUnsetFunctions")));
    _driver.screenshot(QStringLiteral("px4-actuators-function-assigned"));
    QVERIFY(chooseInCombo(QStringLiteral("actuatorFunction_MAIN 4"), QStringLiteral("Motor 4")));
    QTRY_COMPARE(simParameter(QStringLiteral("PWM_MAIN_FUNC4")), 104);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("actuatorsUnsetFunctions")));

    const auto motorTests = [this] {
        QList<float> values;
        for (const SimulatedVehicle::ReceivedCommand &command : _px4ActuatorSim.commands()) {
            if (command.command == MAV_CMD_ACTUATOR_TEST && qRound(command.params[4]) == 1101) {
                values.append(command.params[0]);
            }
        }
        return values;
    };
    const auto slideUp = [this] {
        // The value under the slider in sight brings the slider's whole travel into the window.
        QQuickItem *slider = _driver.visibleItem(QStringLiteral("actuatorTestSlider_0"));
        if (!slider || !_driver.scrollIntoView(QStringLiteral("actuatorTestSlider_0_value"))) {
            return false;
        }
        const QPointF bottom = slider->mapToScene(QPointF(slider->width() / 2, slider->height() - 2));
        _driver.drag(bottom, slider->mapToScene(QPointF(slider->width() / 2, slider->height() * 0.3)));
        return true;
    };
    // Dead until the user says the propellers are off.
    QVERIFY(slideUp());
    QVERIFY(!_driver.visibleItem(QStringLiteral("actuatorTestSlider_0"))->isEnabled());
    QCOMPARE(motorTests().size(), 0);
    QVERIFY(_driver.scrollIntoView(QStringLiteral("actuatorTestingSwitch")));
    QVERIFY(_driver.click(QStringLiteral("actuatorTestingSwitch")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("actuatorTestSlider_0"))->isEnabled());
    QVERIFY(slideUp());
    QTRY_VERIFY(motorTests().size() >= 3 && motorTests().last() > 0.3f);
    _driver.screenshot(QStringLiteral("px4-actuators-motor-test"));
    // Leaving the page stops the motor.
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QTRY_VERIFY(qIsNaN(motorTests().last()));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(1));
}


void WalkthroughTest::cameraRecordsTheVideoShown()
{
    // A camera's picture on loopback UDP, chosen as the video source on the Video settings page.
    QTRY_COMPARE(VideoManager::instance()->initState(), VideoManager::InitState::Complete);
    LoopbackVideoSource picture(LoopbackVideoSource::UdpH264);
    QVERIFY(picture.start());
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    QQuickItem *urlField = chooseVideoSourceType(video->udp264VideoSource);
    QVERIFY(urlField);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(picture.port());
    _driver.replaceText(urlField, address);
    QVERIFY(_driver.click(QStringLiteral("videoSourceApplyButton")));
    QTRY_COMPARE(video->videoSource()->rawValue().toString(), video->udp264VideoSource);
    QTRY_COMPARE(video->udpUrl()->rawValue().toString(), address);
    if (!video->streamEnabled()->rawValue().toBool()) {
        QVERIFY(_driver.click(QStringLiteral("settingsFact_streamEnabled")));
        QTRY_VERIFY(video->streamEnabled()->rawValue().toBool());
    }
    _driver.screenshot(QStringLiteral("video-source-udp"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(1));
    QTRY_VERIFY(VideoManager::instance()->decoding());
    QVERIFY(_driver.click(QStringLiteral("multiVehiclePageDot_1")));
    // The simple camera's photos are on (an earlier step): its switch chooses video first.
    if (!_driver.visibleItem(QStringLiteral("videoButton"))) {
        QVERIFY(_driver.click(QStringLiteral("videoModeButton")));
    }
    QVERIFY(_driver.waitForItem(QStringLiteral("videoButton")));
    QCOMPARE(textOf(QStringLiteral("recordTime")), QStringLiteral("00:00:00"));

    const QDir videoFolder(SettingsManager::instance()->appSettings()->savePath()->rawValue().toString()
                           + QStringLiteral("/Video"));
    const QStringList before = videoFolder.entryList(QDir::Files);
    QVERIFY(_driver.click(QStringLiteral("videoButton")));
    QTRY_VERIFY(VideoManager::instance()->recording());
    QElapsedTimer recorded;
    recorded.start();
    QTRY_VERIFY(textOf(QStringLiteral("recordTime")) >= QStringLiteral("00:00:02"));
    _driver.screenshot(QStringLiteral("fly-video-recording"));
    QVERIFY(_driver.click(QStringLiteral("videoButton")));
    const qint64 recordedMs = recorded.elapsed();
    QTRY_VERIFY(!VideoManager::instance()->recording());
    QTRY_COMPARE(textOf(QStringLiteral("recordTime")), QStringLiteral("00:00:00"));
    QStringList added;
    for (const QString &file : videoFolder.entryList(QDir::Files)) {
        if (!before.contains(file) && !file.endsWith(QLatin1String(".ass"))) {
            added.append(file);
        }
    }
    QCOMPARE(added.size(), 1);
    const RecordingReadBack readBack = readRecording(videoFolder.filePath(added.first()));
    QVERIFY(readBack.readable);
    QVERIFY2(qAbs(readBack.durationMs - recordedMs) < 1000,
             qPrintable(QStringLiteral("%1 ms in the file, %2 ms recorded").arg(readBack.durationMs).arg(recordedMs)));

    // A photo from the same panel: the vehicle's trigger fires and the picture shown is kept.
    const QDir photoFolder(SettingsManager::instance()->appSettings()->savePath()->rawValue().toString()
                           + QStringLiteral("/Photo"));
    const int photos = photoFolder.entryList({ QStringLiteral("*.jpg") }, QDir::Files).size();
    const int taken = _sim.picturesTaken();
    QVERIFY(_driver.click(QStringLiteral("photoModeButton")));
    QVERIFY(_driver.click(QStringLiteral("photoButton")));
    QTRY_COMPARE(_sim.picturesTaken(), taken + 1);
    QTRY_COMPARE(photoFolder.entryList({ QStringLiteral("*.jpg") }, QDir::Files).size(), photos + 1);
    _driver.screenshot(QStringLiteral("fly-photo-kept"));

    // The picture goes away with the sender; the stream is turned off before it does.
    video->streamEnabled()->setRawValue(false);
    QTRY_VERIFY(!VideoManager::instance()->decoding());
    QVERIFY(_driver.click(QStringLiteral("multiVehiclePageDot_0")));
    QVERIFY(_driver.waitForItem(QStringLiteral("multiVehicleSelection")));
}


void WalkthroughTest::joystickRefusedUncalibratedThenMonitored()
{
    // A new gamepad reads at once but sends nothing before a calibration: the page refuses
    // joystick control and says why. Calibrated by its sticks, control can be enabled, and
    // each button lights up in the buttons page's monitor while held. The summary tells the
    // gamepad is a virtual device.
    auto pad = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::Gamepad, QStringLiteral("Monitor Pad"));
    QVERIFY(pad->isValid());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Joystick")));
    QQuickItem *device = _driver.waitForItem(QStringLiteral("joystickDeviceCombo"));
    QVERIFY(device);
    if (device->property("currentText").toString() != QStringLiteral("Monitor Pad")) {
        QVERIFY(chooseInCombo(QStringLiteral("joystickDeviceCombo"), QStringLiteral("Monitor Pad")));
    }
    QTRY_COMPARE(device->property("currentText").toString(), QStringLiteral("Monitor Pad"));
    QTRY_COMPARE(textOf(QStringLiteral("joystickCalibrationLabel")), QStringLiteral("Requires Calibration"));
    QQuickItem *enable = _driver.waitForItem(QStringLiteral("joystickEnableCheckBox"));
    QVERIFY(enable);
    QVERIFY(!enable->isEnabled());
    QVERIFY(textOf(QStringLiteral("joystickEnableRefusal")).startsWith(QStringLiteral("Calibrate the joystick first")));
    _driver.screenshot(QStringLiteral("joystick-refused-uncalibrated"));
    QVERIFY(!JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());

    // The vehicle lands after its take-off: calibration is offered only on the ground, disarmed.
    _sim.setFlying(false);
    _sim.setArmed(false);
    QTRY_VERIFY(!vehicle()->armed() && !vehicle()->flying());
    QVERIFY(_driver.click(QStringLiteral("joystickTab_Calibration")));
    QVERIFY(_driver.waitForItem(QStringLiteral("calibrationChannelBar_5")));
    _driver.screenshot(QStringLiteral("joystick-before-calibrating"));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_VERIFY2(textOf(QStringLiteral("calibrationStatusText")).contains(QStringLiteral("Center all sticks")),
                 qPrintable(QStringLiteral("the page says \"%1\", the button \"%2\"")
                                .arg(textOf(QStringLiteral("calibrationStatusText")), textOf(QStringLiteral("calibrationNextButton")))));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("calibrationNextButton"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    // Mode 2 on a gamepad, as the page asks: throttle (axis 1, up is negative), yaw 0, roll 2, pitch 3.
    const std::tuple<int, int, const char *> moves[] = {
        {1, -32768, "Throttle stick all the way up"}, {1, 32767, "Throttle stick all the way down"},
        {0, 32767, "Yaw stick all the way to the right"}, {0, -32768, "Yaw stick all the way to the left"},
        {2, 32767, "Roll stick all the way to the right"}, {2, -32768, "Roll stick all the way to the left"},
        {3, -32768, "Pitch stick all the way up"}, {3, 32767, "Pitch stick all the way down"},
    };
    for (const auto &[axis, value, asks] : moves) {
        QTRY_VERIFY2(textOf(QStringLiteral("calibrationStatusText")).contains(QLatin1String(asks)), asks);
        pad->setAxis(axis, value);
    }
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).startsWith(QStringLiteral("All settings have been captured")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_COMPARE(textOf(QStringLiteral("joystickCalibrationLabel")), QStringLiteral("Calibrated"));
    for (int axis = 0; axis < 4; ++axis) {
        pad->setAxis(axis, 0);
    }
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("joystickEnableRefusal")));
    QVERIFY(_driver.click(QStringLiteral("joystickEnableOfferButton")));
    QTRY_VERIFY(JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());

    // The buttons page: button 3 held lights its square, released it goes dark.
    QVERIFY(_driver.click(QStringLiteral("joystickTab_Buttons")));
    QQuickItem *square = _driver.waitForItem(QStringLiteral("joystickMonitorButton_3"));
    QVERIFY(square);
    QVERIFY(!square->property("pressed").toBool());
    pad->setButton(3, true);
    QTRY_VERIFY(square->property("pressed").toBool());
    QVERIFY(!_driver.visibleItem(QStringLiteral("joystickMonitorButton_2"))->property("pressed").toBool());
    _driver.screenshot(QStringLiteral("joystick-button-monitor"));
    pad->setButton(3, false);
    QTRY_VERIFY(!square->property("pressed").toBool());

    // Control off again; the summary's joystick tile.
    QVERIFY(_driver.click(QStringLiteral("joystickEnableCheckBox")));
    QVERIFY(!JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QQuickItem *isVirtual = _driver.waitForItem(QStringLiteral("joystickSummaryVirtual"));
    QVERIFY(isVirtual);
    QCOMPARE(isVirtual->property("valueText").toString(), QStringLiteral("Yes"));
    QCOMPARE(_driver.visibleItem(QStringLiteral("joystickSummaryStatus"))->property("valueText").toString(), QStringLiteral("Calibrated"));
    _driver.screenshot(QStringLiteral("joystick-summary"));
    pad.reset();
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("joystickSummaryVirtual")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}


// The application's own log as it is written, filtered and saved; the vehicle's link
// statistics; and the interface language switched to Ukrainian and back to English.
void WalkthroughTest::languageLogAndLinkPages()
{
    // The program captures its log from the start; this run gave its handler to the test
    // runner, so the log manager takes the messages again for this step only.
    const QtMessageHandler runnerHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(runnerHandler);
    LogManager::installHandler(false);
    const auto restoreHandler = qScopeGuard([runnerHandler] { qInstallMessageHandler(runnerHandler); });

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("settingsPage_App Log Viewer")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_App Log Viewer")));
    QQuickItem *table = _driver.waitForItem(QStringLiteral("appLogTable"));
    QVERIFY(table);
    // Info of a category is on only once the user switches it on; the default category's is.
    qInfo() << "walkthrough note: the log page is open";
    qCWarning(WalkthroughAppLog) << "walkthrough warning: a line to find";
    const auto tableShows = [&](const QString &text) {
        const QStringList texts = WalkthroughDriver::visibleTexts(table);
        return std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.contains(text); });
    };
    QTRY_VERIFY(tableShows(QStringLiteral("walkthrough warning: a line to find")));
    QVERIFY(tableShows(QStringLiteral("walkthrough note: the log page is open")));
    _driver.screenshot(QStringLiteral("app-log"));

    // Warnings and above: the info line goes, the warning stays.
    QVERIFY(chooseInCombo(QStringLiteral("appLogLevelFilter"), QStringLiteral("Warnings and above")));
    QTRY_VERIFY(!tableShows(QStringLiteral("walkthrough note: the log page is open")));
    QVERIFY(tableShows(QStringLiteral("walkthrough warning: a line to find")));
    // Typed text narrows further, to the one line.
    QVERIFY(_driver.click(QStringLiteral("appLogTextFilter")));
    _driver.typeText(QStringLiteral("a line to find"));
    QTRY_COMPARE(table->property("rows").toInt(), 1);
    _driver.screenshot(QStringLiteral("app-log-filtered"));
    QVERIFY(_driver.click(QStringLiteral("appLogClearFilters")));
    QTRY_VERIFY(tableShows(QStringLiteral("walkthrough note: the log page is open")));

    // Save: the platform's dialog hands back the chosen file; the file holds the lines.
    QVERIFY(_driver.click(QStringLiteral("appLogSaveButton")));
    QQuickItem *saveDialog = nullptr;
    const std::function<QQuickItem *(QQuickItem *)> findDialog = [&](QQuickItem *under) -> QQuickItem * {
        if (under->objectName() == QLatin1String("appLogSaveDialog")) {
            return under;
        }
        for (QQuickItem *child : under->childItems()) {
            if (QQuickItem *found = findDialog(child)) {
                return found;
            }
        }
        return nullptr;
    };
    QVERIFY(saveDialog = findDialog(window()->contentItem()));
    QTemporaryDir exportDir;
    const QString exportFile = exportDir.filePath(QStringLiteral("application-log.txt"));
    QVERIFY(QMetaObject::invokeMethod(saveDialog, "acceptedForSave", Q_ARG(QString, exportFile)));
    QTRY_COMPARE(textOf(QStringLiteral("appLogExportStatus")),
                 QStringLiteral("The log was saved to %1.").arg(exportFile));
    QFile saved(exportFile);
    QVERIFY(saved.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray savedLog = saved.readAll();
    QVERIFY(savedLog.contains("[W] Walkthrough.AppLog: walkthrough warning: a line to find"));
    QVERIFY(savedLog.contains("[I] default: walkthrough note: the log page is open"));

    // Link Status counts what vehicle 1's link delivers.
    // The page's sections unfold under its button by the chevron; Link Status is the last.
    QQuickItem *telemetry = _driver.waitForItem(QStringLiteral("settingsPage_Telemetry"));
    QVERIFY(telemetry);
    QQuickItem *chevron = nullptr;
    const std::function<void(QQuickItem *)> findChevron = [&](QQuickItem *under) {
        for (QQuickItem *child : under->childItems()) {
            if (!chevron && child->isVisible() && child->property("source").toString().endsWith(QLatin1String("cheveron-right.svg"))) {
                chevron = child;
            }
            findChevron(child);
        }
    };
    findChevron(telemetry);
    QVERIFY(chevron);
    _driver.clickItem(chevron);
    QVERIFY(_driver.click(QStringLiteral("settingsSection_Telemetry_5")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("linkStatusReceived"))
                    && _driver.visibleItem(QStringLiteral("linkStatusReceived"))->property("labelText").toString().toULongLong() > 0);
    QVERIFY(!_driver.visibleItem(QStringLiteral("linkStatusNoVehicle")));
    QVERIFY(_driver.visibleItem(QStringLiteral("linkStatusLossRate")));
    _driver.screenshot(QStringLiteral("telemetry-link-status"));

    // The language: Ukrainian at once, kept in the settings, and English again. A change also
    // says that a restart finishes it (for the texts read at start); Ok closes that note.
    const auto chooseLanguage = [&](const QString &choice, QLocale::Language id, const QString &generalTitle,
                                    const QString &viewTitle) {
        QVERIFY(_driver.click(QStringLiteral("settingsPage_General")));
        QVERIFY(chooseInCombo(QStringLiteral("settingsFact_qLocaleLanguage_combo"), choice));
        QTRY_COMPARE(_driver.visibleItem(QStringLiteral("settingsPage_General"))->property("text").toString(),
                     generalTitle);
        QCOMPARE(textOf(QStringLiteral("toolDrawerTitle")), viewTitle);
        if (_driver.waitForItem(QStringLiteral("popupDialog_acceptButton"), 2000)) {
            QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
            QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_acceptButton")));
        }
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("qLocaleLanguage")).toInt(), int(id));
    };
    chooseLanguage(QStringLiteral("Українська (Ukrainian)"), QLocale::Ukrainian, QStringLiteral("Загальні"),
                   QStringLiteral("Налаштування програми"));
    if (QTest::currentTestFailed()) {
        return;
    }
    _driver.screenshot(QStringLiteral("language-ukrainian"));
    chooseLanguage(QStringLiteral("English"), QLocale::English, QStringLiteral("General"),
                   QStringLiteral("Application Settings"));
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}


void WalkthroughTest::arduPilotSensorsSetup()
{
    // Sensor Settings turns the autopilot board and takes a compass out of use; the compass
    // calibration's "Fast Calibration" asks the vehicle, pointing north, with the position
    // typed, and offers the reboot after it. While an onboard compass calibration runs, the
    // page cannot be left until it is cancelled.
    const auto simValue = [this](const QString &name) {
        for (const SimulatedVehicle::Parameter &parameter : _sim.componentParameters(_sim.componentId())) {
            if (parameter.name == name) {
                return parameter.value.toInt();
            }
        }
        return -1;
    };
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(activateVehicle(1));
    // Set up on the ground: the flights before have ended, and an armed vehicle's setup
    // pages are locked.
    _sim.setFlying(false);
    _sim.setArmed(false);
    QTRY_VERIFY(!vehicle()->armed());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Sensors")));
    QVERIFY(_driver.click(QStringLiteral("sensorSettingsButton")));
    QVERIFY(chooseInCombo(QStringLiteral("boardOrientationCombo"), QStringLiteral("Yaw90")));
    QTRY_COMPARE(simValue(QStringLiteral("AHRS_ORIENTATION")), 2);
    // The new orientation counts after a reboot, which the application offers; later is fine.
    // The offer is made at most once in two minutes, whatever asked for it: an earlier step's
    // change (the language) may have used it up.
    if (TestWait::until([this] { return _driver.visibleItem(QStringLiteral("popupDialog_rejectButton")) != nullptr; })) {
        _driver.screenshot(QStringLiteral("sensors-orientation-reboot"));
        QVERIFY(_driver.click(QStringLiteral("popupDialog_rejectButton")));
        QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_rejectButton")));
    }
    QVERIFY(_driver.scrollIntoView(QStringLiteral("compassUse1")));
    QVERIFY(_driver.click(QStringLiteral("compassUse1")));
    QTRY_COMPARE(simValue(QStringLiteral("COMPASS_USE2")), 0);
    _driver.screenshot(QStringLiteral("sensors-settings"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("boardOrientationCombo")));
    // Read back: the dialog opened again shows what the vehicle holds.
    QVERIFY(_driver.click(QStringLiteral("sensorSettingsButton")));
    QTRY_COMPARE(_driver.waitForItem(QStringLiteral("boardOrientationCombo"))->property("currentText").toString(),
                 QStringLiteral("Yaw90"));
    QVERIFY(!_driver.visibleItem(QStringLiteral("compassUse1"))->property("checked").toBool());
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("boardOrientationCombo")));

    QVERIFY(_driver.click(QStringLiteral("calibrateCompassButton")));
    QVERIFY(_driver.click(QStringLiteral("fastCompassCalCheckBox")));
    _driver.replaceText(_driver.waitForItem(QStringLiteral("fastCalLatitude")), QStringLiteral("50.45"));
    _driver.replaceText(_driver.waitForItem(QStringLiteral("fastCalLongitude")), QStringLiteral("30.52"));
    _driver.screenshot(QStringLiteral("sensors-fast-compass"));
    const int fixedYaw = _sim.commandCount(MAV_CMD_FIXED_MAG_CAL_YAW);
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_FIXED_MAG_CAL_YAW), fixedYaw + 1);
    SimulatedVehicle::ReceivedCommand sent;
    for (const SimulatedVehicle::ReceivedCommand &command : _sim.commands()) {
        if (command.command == MAV_CMD_FIXED_MAG_CAL_YAW) {
            sent = command;
        }
    }
    QCOMPARE(sent.params[2], 50.45f);
    QCOMPARE(sent.params[3], 30.52f);
    QVERIFY(_driver.waitForItem(QStringLiteral("rebootVehicleButton")));
    _driver.screenshot(QStringLiteral("sensors-calibration-complete"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("rebootVehicleButton")));

    // The onboard calibration holds the page until Cancel.
    QVERIFY(_driver.click(QStringLiteral("calibrateCompassButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("fastCompassCalCheckBox")));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("calibrationCancelButton"))->isEnabled());
    // Said when leaving is tried, not before.
    QVERIFY(!_driver.visibleItem(QStringLiteral("validationToastText")));
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QTRY_COMPARE(textOf(QStringLiteral("validationToastText")), QStringLiteral("Complete or cancel the current calibration first"));
    QVERIFY(_driver.visibleItem(QStringLiteral("sensorSettingsButton")));
    _driver.screenshot(QStringLiteral("sensors-leaving-refused"));
    QVERIFY(_driver.click(QStringLiteral("calibrationCancelButton")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("sensorSettingsButton"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("sensorSettingsButton")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}


void WalkthroughTest::flyViewCameraAndGimbalSendCommands()
{
    // A vehicle with a MAVLink camera and a gimbal: the camera panel takes a photo and zooms,
    // and a click on the camera's video points the gimbal there.
    // Vehicle 4 is the PX4 quad of the actuator step, still on the link.
    constexpr int kCameraVehicle = 5;
    prepareQuad(_cameraSim, kCameraVehicle);
    _cameraSim.setCameraEnabled(true);
    // Its video arrives over UDP, on a port nothing sends to: the picture waits, the clicks work.
    mavlink_video_stream_information_t stream = SimulatedVehicle::defaultCameraStreams().constFirst();
    stream.count = 1;
    stream.type = VIDEO_STREAM_TYPE_RTPUDP;
    const QByteArray videoAddress = QStringLiteral("udp://127.0.0.1:%1").arg(freeUdpPort()).toLatin1();
    std::fill(std::begin(stream.uri), std::end(stream.uri), '\0');
    std::copy(videoAddress.cbegin(), videoAddress.cend(), stream.uri);
    _cameraSim.setCameraStreams({stream});
    _cameraSim.setGimbalEnabled(true);
    QVERIFY(_cameraSim.start(_udpPort));
    QVERIFY(flyNewVehicle(kCameraVehicle));
    MavlinkCameraControlInterface *camera = nullptr;
    QTRY_VERIFY((camera = ZVRCameraManager::of(vehicle())->currentCameraInstance())
                                 && camera->modelName() == QStringLiteral("SimCam 100") && camera->hasZoom()
                                 && camera->capturePhotosState() == MavlinkCameraControlInterface::CapturePhotosStateIdle);
    GimbalController *gimbals = GimbalController::of(vehicle());
    QTRY_VERIFY(gimbals->activeGimbal());

    // The camera panel is the second page of the vehicles' panel, and the panel holds all of it.
    QVERIFY(_driver.click(QStringLiteral("multiVehiclePageDot_1")));
    QQuickItem *panel = _driver.visibleItem(QStringLiteral("flyViewTopRightPanel"));
    QQuickItem *lastControl = _driver.waitForItem(QStringLiteral("cameraSettingsButton"));
    QVERIFY(panel && lastControl);
    QTRY_VERIFY(panel->mapRectToScene(panel->boundingRect())
                    .contains(lastControl->mapRectToScene(lastControl->boundingRect())));
    // The camera's latest command of a kind: a status request may arrive after the one clicked.
    const auto lastCameraCommand = [this](uint16_t id) {
        const QList<SimulatedVehicle::ReceivedCommand> commands = _cameraSim.cameraCommands();
        for (auto it = commands.crbegin(); it != commands.crend(); ++it) {
            if (it->command == id) {
                return *it;
            }
        }
        return SimulatedVehicle::ReceivedCommand{};
    };
    // A photo.
    const int photos = _cameraSim.cameraCommandCount(MAV_CMD_IMAGE_START_CAPTURE);
    QVERIFY(_driver.click(QStringLiteral("photoButton")));
    QTRY_COMPARE(_cameraSim.cameraCommandCount(MAV_CMD_IMAGE_START_CAPTURE), photos + 1);
    QCOMPARE(lastCameraCommand(MAV_CMD_IMAGE_START_CAPTURE).params[2], 1.0f); // one picture
    // Zoom: the top of the slider asks for the longest zoom, and the camera's report moves it.
    QQuickItem *zoom = _driver.waitForItem(QStringLiteral("zoomSlider"));
    QVERIFY(zoom);
    const int zooms = _cameraSim.cameraCommandCount(MAV_CMD_SET_CAMERA_ZOOM, ZOOM_TYPE_RANGE);
    QVERIFY(_driver.clickItem(zoom, QPointF(zoom->width() / 2, zoom->height() * 0.1)));
    QTRY_VERIFY(_cameraSim.cameraCommandCount(MAV_CMD_SET_CAMERA_ZOOM, ZOOM_TYPE_RANGE) > zooms);
    const float zoomAsked = lastCameraCommand(MAV_CMD_SET_CAMERA_ZOOM).params[1];
    QVERIFY2(zoomAsked > 50.0f, qPrintable(QString::number(zoomAsked)));
    QTRY_VERIFY(camera->zoomLevel() > 50.0);
    _driver.screenshot(QStringLiteral("fly-camera-photo-and-zoom"));

    // On-screen gimbal control is switched on in the gimbal indicator's page.
    Fact *onScreen = SettingsManager::instance()->gimbalControllerSettings()->enableOnScreenControl();
    Fact *clickAndDrag = SettingsManager::instance()->gimbalControllerSettings()->clickAndDrag();
    QVERIFY(!clickAndDrag->rawValue().toBool());
    QVERIFY(_driver.click(QStringLiteral("toolbar_gimbalIndicator")));
    QVERIFY(_driver.click(QStringLiteral("indicatorDrawer_expand")));
    if (!onScreen->rawValue().toBool()) {
        QVERIFY(_driver.click(QStringLiteral("gimbalOnScreenControlSwitch")));
    }
    QTRY_VERIFY(onScreen->rawValue().toBool());
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("indicatorDrawerLoader")));

    // The video to the main area, then a click up and to the right of its centre (clear of the
    // panels on the right) points the gimbal up and to the right.
    QVERIFY(_driver.click(QStringLiteral("flyViewPip")));
    QQuickItem *video = nullptr;
    QTRY_VERIFY((video = _driver.visibleItem(QStringLiteral("videoMouseArea"))) && video->isEnabled());
    const int pointings = _cameraSim.commandCount(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW);
    QVERIFY(_driver.clickItem(video, QPointF(video->width() * 0.6, video->height() * 0.4)));
    QTRY_COMPARE(_cameraSim.commandCount(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW), pointings + 1);
    SimulatedVehicle::SimulatedGimbal *gimbal = _cameraSim.gimbal(1);
    QVERIFY(gimbal);
    QVERIFY2(gimbal->pitch > 0.0f && gimbal->yaw > 0.0f,
             qPrintable(QStringLiteral("pitch %1, yaw %2").arg(gimbal->pitch).arg(gimbal->yaw)));
    // The toolbar's gimbal indicator shows where it points now.
    const auto shownPitch = [this] {
        const QString text = textOf(QStringLiteral("gimbalPitchText"));
        return text.startsWith(QLatin1String("P: ")) ? text.mid(3).toDouble() : 0.0;
    };
    QTRY_VERIFY(shownPitch() > 0.0);
    _driver.screenshot(QStringLiteral("fly-gimbal-pointed"));

    // As it was: the map in front, the vehicles' list, the first vehicle.
    QVERIFY(_driver.click(QStringLiteral("flyViewPip")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("flyViewMap"))->property("pipMode").toBool());
    QVERIFY(_driver.click(QStringLiteral("multiVehiclePageDot_0")));
    QVERIFY(activateVehicle(1));
}

void WalkthroughTest::speechVolumeTestedFromGeneralSettings()
{
    // The sound check sends the user to the General page for the volume: it is there, and
    // its test button speaks at that volume.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_General")));
    QVERIFY(_driver.waitForItem(QStringLiteral("settingsFact_audioVolume")));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("audioTestButton")));
    QSignalSpy spoken(AudioOutput::instance(), &AudioOutput::sayRequested);
    QVERIFY(_driver.click(QStringLiteral("audioTestButton")));
    if (AudioOutput::instance()->initialized()) {
        QTRY_VERIFY(!spoken.isEmpty());
        QVERIFY2(spoken.first().first().toString().startsWith(QStringLiteral("Audio test.")),
                 qPrintable(spoken.first().first().toString()));
    }
    _driver.screenshot(QStringLiteral("settings-general-volume"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}


void WalkthroughTest::arduPilotAutoTuneAndRadioBindTrimsReversedThrottle()
{
    // The ArduPilot quad's AutoTune in the air, then its radio page on the ground: the summary
    // names each stick's channel; Spektrum and CRSF bind and Copy Trims reach the vehicle after
    // their questions; a calibration with the throttle reversed on the transmitter is refused, and
    // the page says why.
    QVERIFY(activateVehicle(1));
    const auto accept = [this] {
        return _driver.click(QStringLiteral("popupDialog_acceptButton"))
               && TestWait::until([this] { return !_driver.visibleItem(QStringLiteral("popupDialog_title")); });
    };

    // In the air, the advanced tuning page starts the vehicle's AutoTune after its warning.
    _sim.setFlying(true);
    QTRY_VERIFY(vehicle()->flying());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Tuning - Advanced")));
    QVERIFY(_driver.click(QStringLiteral("pidUseAutoTuning")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("startAutotuneButton"))
                && _driver.visibleItem(QStringLiteral("startAutotuneButton"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("startAutotuneButton")));
    QTRY_COMPARE(textOf(QStringLiteral("popupDialog_title")), QStringLiteral("Start AutoTune"));
    _driver.screenshot(QStringLiteral("autotune-warning"));
    QVERIFY(accept());
    QTRY_VERIFY(_sim.commandCount(MAV_CMD_DO_AUTOTUNE_ENABLE) >= 1);
    QTRY_VERIFY(textOf(QStringLiteral("autotuneStatus")).startsWith(QStringLiteral("Autotune: ")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("startAutotuneButton"))->isEnabled());
    // The vehicle gives up; the page says so and stops asking.
    _sim.setCommandScript(MAV_CMD_DO_AUTOTUNE_ENABLE, {MAV_RESULT_FAILED});
    QTRY_COMPARE(textOf(QStringLiteral("autotuneStatus")), QStringLiteral("Autotune: Failed"));
    _sim.clearCommandScripts();
    _driver.screenshot(QStringLiteral("autotune-failed"));
    QVERIFY(_driver.click(QStringLiteral("pidUseManualTuning")));

    // The radio page is locked while armed: the quad lands first.
    _sim.setFlying(false);
    _sim.setArmed(false);
    QTRY_VERIFY(!vehicle()->armed());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QQuickItem *throttleRow = _driver.waitForItem(QStringLiteral("radioSummary_RCMAP_THROTTLE"));
    QVERIFY(throttleRow);
    QCOMPARE(throttleRow->property("valueText").toString(), QStringLiteral("Channel 3"));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Radio")));
    QVERIFY(_driver.waitForItem(QStringLiteral("radioSpektrumBindButton")));
    const auto lastCommand = [this](MAV_CMD id) {
        const QList<SimulatedVehicle::ReceivedCommand> commands = _sim.commands();
        for (auto it = commands.crbegin(); it != commands.crend(); ++it) {
            if (it->command == id) {
                return *it;
            }
        }
        return SimulatedVehicle::ReceivedCommand{};
    };
    const int binds = _sim.commandCount(MAV_CMD_START_RX_PAIR);
    QVERIFY(_driver.click(QStringLiteral("radioSpektrumBindButton")));
    QVERIFY(_driver.click(QStringLiteral("spektrumMode_DSMX7")));
    _driver.screenshot(QStringLiteral("radio-spektrum-bind"));
    QVERIFY(accept());
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_START_RX_PAIR), binds + 1);
    QCOMPARE(lastCommand(MAV_CMD_START_RX_PAIR).params[0], 0.0f); // Spektrum
    QCOMPARE(lastCommand(MAV_CMD_START_RX_PAIR).params[1], float(RadioComponentController::DSMX7));

    QVERIFY(_driver.click(QStringLiteral("radioCrsfBindButton")));
    QVERIFY(accept());
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_START_RX_PAIR), binds + 2);
    QCOMPARE(lastCommand(MAV_CMD_START_RX_PAIR).params[0], 1.0f); // CRSF

    const int calibrations = _sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION);
    QVERIFY(_driver.click(QStringLiteral("radioCopyTrimsButton")));
    QVERIFY(accept());
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), calibrations + 1);
    QCOMPARE(lastCommand(MAV_CMD_PREFLIGHT_CALIBRATION).params[3], 2.0f); // trims

    // Channels 1 to 4 are roll, pitch, throttle and yaw; this transmitter sends the throttle
    // high when the stick is down.
    QList<int> sticks{1500, 1500, 1900, 1500, 1500, 1500, 1500, 1500};
    _sim.setRcChannels(sticks);
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("calibrationChannelBar_7")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).contains(QStringLiteral("Lower the Throttle stick")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    struct Move { int channel; int value; const char *asks; };
    const Move moves[] = {
        {2, 1100, "Throttle stick all the way up"}, {2, 1900, "Throttle stick all the way down"},
        {3, 1900, "Yaw stick all the way to the right"}, {3, 1100, "Yaw stick all the way to the left"},
        {0, 1900, "Roll stick all the way to the right"}, {0, 1100, "Roll stick all the way to the left"},
        {1, 1100, "Pitch stick all the way up"}, {1, 1900, "Pitch stick all the way down"},
    };
    for (const Move &move : moves) {
        QTRY_VERIFY2(textOf(QStringLiteral("calibrationStatusText")).contains(QLatin1String(move.asks)), move.asks);
        sticks[move.channel] = move.value;
        _sim.setRcChannels(sticks);
    }
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).contains(QStringLiteral("switches")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).startsWith(QStringLiteral("All settings have been captured")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_COMPARE(textOf(QStringLiteral("popupDialog_title")), QStringLiteral("Throttle channel reversed"));
    _driver.screenshot(QStringLiteral("radio-throttle-reversed"));
    QVERIFY(accept());
    _sim.setRcChannels({});
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::servicesStartBehindTheFirstScreen()
{
    // Video, speech, joysticks, the cloud and the update check start once the first screen is
    // up (the joystick, 3D view and cloud steps use theirs). By the time a person opens the
    // video page the back end is there, and its settings are offered as before.
    QTRY_VERIFY(VideoManager::instance()->initState() == VideoManager::InitState::Complete);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Video")));
    QVERIFY(_driver.waitForItem(QStringLiteral("settingsFact_forceVideoDecoder")));
    _driver.screenshot(QStringLiteral("video-settings-after-start"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::offlineMapsImportedFromAnArchive()
{
    // A tile set someone else exported and zipped: Import on the offline maps page lists the
    // archive beside tile-set files, and choosing it brings the set in.
    const QString setName = QStringLiteral("Walkthrough Zipped Set");
    const QString zipName = QStringLiteral("walkthrough-tiles.zip");
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        ZVRTileCacheDatabase other(work.filePath(QStringLiteral("other.db")));
        QVERIFY(other.init() && other.connectDB());
        const QString type = QStringLiteral("Street Map");
        const std::optional<quint64> id =
            other.createTileSet(setName, type, 47.40, 8.50, 47.39, 8.52, 13, 13, type, 4);
        QVERIFY(id);
        QVERIFY(other.saveTile(UrlFactory::tileHash(type, 4290, 2865, 13), QStringLiteral("png"),
                               QByteArray(512, 'p'), type, *id));
        QList<TileSetRecord> sets;
        for (const TileSetRecord &record : other.getTileSets()) {
            if (record.setID == *id) {
                sets.append(record);
            }
        }
        const QString exported = work.filePath(QStringLiteral("zipped.zvrtiledb"));
        QVERIFY(other.exportSets(sets, exported).success);
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString zip = QDir(SettingsManager::instance()->appSettings()->missionSavePath()).filePath(zipName);
        QVERIFY(TestArchive::write(zip, {{QStringLiteral("maps/zipped.db"), file.readAll()}}));
    }
    // Sets of that name on the page; a second import of the same set comes in renamed.
    const auto shownSets = [&] {
        int shown = 0;
        for (QQuickItem *row : _driver.visibleItems(QStringLiteral("offlineMapInfo"))) {
            const QObject *set = row->property("tileSet").value<QObject *>();
            shown += set && set->property("name").toString().startsWith(setName) ? 1 : 0;
        }
        return shown;
    };

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Maps")));
    // The page lists the stored sets, the default one at least, before anything is imported.
    QTRY_VERIFY(!_driver.visibleItems(QStringLiteral("offlineMapInfo")).isEmpty());
    const int before = shownSets();
    QQuickItem *importRow = _driver.waitForItem(QStringLiteral("offlineMapImport"));
    QVERIFY(importRow && _driver.scrollIntoView(importRow));
    QQuickItem *importButton = WalkthroughDriver::visibleButtonBelow(importRow, QStringLiteral("Import"));
    QVERIFY(importButton && _driver.clickItem(importButton));
    QVERIFY(_driver.waitForItem(QStringLiteral("offlineMapImportAppend")));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));

    QQuickItem *listed = nullptr;
    QTRY_VERIFY([&] {
        for (int i = 0; i < 200 && !listed; ++i) {
            QQuickItem *row = _driver.visibleItem(QStringLiteral("fileDialogDelegate%1").arg(i));
            if (row && row->property("fileName").toString() == zipName) {
                listed = row;
            }
        }
        return listed != nullptr;
    }());
    _driver.screenshot(QStringLiteral("offline-maps-import-archive"));
    QVERIFY(_driver.clickItem(listed));
    QQuickItem *open = fileDialogButton(QStringLiteral("Open"));
    QVERIFY(open && _driver.clickItem(open));
    QTRY_COMPARE(shownSets(), before + 1);
    QCOMPARE(ZVRMapEngineManager::instance()->importAction(), ZVRMapEngineManager::ActionDone);
    QVERIFY(ZVRMapEngineManager::instance()->extractionFolder().isEmpty());
    QFile::remove(QDir(SettingsManager::instance()->appSettings()->missionSavePath()).filePath(zipName));
    _driver.screenshot(QStringLiteral("offline-maps-imported"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::videoSourceEditedByHand()
{
    // The loopback camera typed in on the Video page: a wrong address is refused in words, a
    // right one plays and stays in the recent list, from which it is chosen again.
    QTRY_COMPARE(VideoManager::instance()->initState(), VideoManager::InitState::Complete);
    LoopbackVideoSource picture(LoopbackVideoSource::UdpH264);
    QVERIFY(picture.start());
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    QQuickItem *address = chooseVideoSourceType(video->udp264VideoSource);
    QVERIFY(address);
    QCOMPARE(address->property("placeholderText").toString(), QStringLiteral("Host and port"));
    const QString before = video->udpUrl()->rawValue().toString();
    _driver.replaceText(address, QStringLiteral("127.0.0.1"));
    QVERIFY(_driver.click(QStringLiteral("videoSourceApplyButton")));
    QTRY_COMPARE(textOf(QStringLiteral("videoSourceMessage")), QStringLiteral("Check the source type, address, and port."));
    QCOMPARE(video->udpUrl()->rawValue().toString(), before);
    _driver.screenshot(QStringLiteral("video-source-refused"));
    // An edit clears the reason.
    const QString source = QStringLiteral("127.0.0.1:%1").arg(picture.port());
    _driver.replaceText(address, source);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("videoSourceMessage")));
    QVERIFY(_driver.click(QStringLiteral("videoSourceApplyButton")));
    QTRY_COMPARE(video->udpUrl()->rawValue().toString(), source);
    QCOMPARE(video->videoSource()->rawValue().toString(), video->udp264VideoSource);
    if (!video->streamEnabled()->rawValue().toBool()) {
        QVERIFY(_driver.click(QStringLiteral("settingsFact_streamEnabled")));
        QTRY_VERIFY(video->streamEnabled()->rawValue().toBool());
    }
    const auto recentTexts = [this] {
        QStringList texts;
        for (QQuickItem *entry : _driver.visibleItems(QStringLiteral("videoSourceHistoryEntry"))) {
            texts.append(entry->property("text").toString());
        }
        return texts;
    };
    const QString recentUdp = QStringLiteral("UDP h.264 Video Stream — ") + source;
    QTRY_COMPARE(recentTexts().value(0), recentUdp);

    // A second source goes to the top; the first, chosen from the list, plays again.
    QVERIFY(chooseInCombo(QStringLiteral("videoSourceTypeCombo"), video->rtspVideoSource));
    QTRY_COMPARE(address->property("placeholderText").toString(), QStringLiteral("RTSP stream URL"));
    QCOMPARE(address->property("text").toString(), QString());
    _driver.replaceText(address, QStringLiteral("rtsp://127.0.0.1:%1/none").arg(LoopbackVideoSource::freePort(true)));
    QVERIFY(_driver.click(QStringLiteral("videoSourceApplyButton")));
    QTRY_COMPARE(video->videoSource()->rawValue().toString(), video->rtspVideoSource);
    QTRY_COMPARE(recentTexts().value(1), recentUdp);
    QVERIFY(recentTexts().value(0).startsWith(QStringLiteral("RTSP Video Stream — rtsp://127.0.0.1:")));
    _driver.screenshot(QStringLiteral("video-source-recent"));
    QVERIFY(_driver.clickItem(_driver.visibleItems(QStringLiteral("videoSourceHistoryEntry")).value(1)));
    QTRY_COMPARE(video->videoSource()->rawValue().toString(), video->udp264VideoSource);
    QCOMPARE(video->udpUrl()->rawValue().toString(), source);
    QTRY_COMPARE(recentTexts().value(0), recentUdp);
    // The unreachable one leaves the list by its ×.
    const QList<QQuickItem *> removes = _driver.visibleItems(QStringLiteral("videoSourceHistoryRemove"));
    QVERIFY(removes.size() >= 2);
    QVERIFY(_driver.clickItem(removes.at(1)));
    QTRY_VERIFY(!recentTexts().join(QLatin1Char('\n')).contains(QStringLiteral("RTSP Video Stream")));
    QCOMPARE(recentTexts().value(0), recentUdp);

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(1));
    QTRY_VERIFY(VideoManager::instance()->decoding());
    video->streamEnabled()->setRawValue(false);
    QTRY_VERIFY(!VideoManager::instance()->decoding());
}

void WalkthroughTest::linkVideoSourcePlays()
{
    // A link of its own for a vehicle whose picture comes over another port: the link's editor
    // takes the video source, the Video page says the link's source is in force, and it plays.
    constexpr int kLinkVehicle = 6;
    QTRY_COMPARE(VideoManager::instance()->initState(), VideoManager::InitState::Complete);
    LoopbackVideoSource picture(LoopbackVideoSource::UdpH264);
    QVERIFY(picture.start());
    const quint16 linkPort = freeUdpPort();
    QVERIFY(linkPort != 0);
    const QString linkName = QStringLiteral("Camera link");
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Comm Links")));
    QVERIFY(_driver.click(QStringLiteral("linkAddButton")));
    QVERIFY(chooseInCombo(QStringLiteral("linkTypeCombo"), QStringLiteral("UDP")));
    _driver.replaceText(_driver.waitForItem(QStringLiteral("linkNameField")), linkName);
    _driver.replaceText(_driver.waitForItem(QStringLiteral("udpPortField")), QString::number(linkPort));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("videoSourceTypeCombo")));
    QVERIFY(chooseInCombo(QStringLiteral("videoSourceTypeCombo"), QStringLiteral("UDP h.264 Video Stream")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("videoSourceApplyButton")));
    QQuickItem *address = _driver.waitForItem(QStringLiteral("videoSourceAddressField"));
    QVERIFY(address);
    // A source the link cannot keep holds the dialog open with the reason.
    _driver.replaceText(address, QStringLiteral("no port"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_COMPARE(textOf(QStringLiteral("videoSourceMessage")), QStringLiteral("This link source could not be saved."));
    QVERIFY(_driver.visibleItem(QStringLiteral("linkNameField")));
    _driver.screenshot(QStringLiteral("link-video-source-refused"));
    const QString source = QStringLiteral("127.0.0.1:%1").arg(picture.port());
    _driver.replaceText(address, source);
    _driver.screenshot(QStringLiteral("link-video-source"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("linkNameField")));
    SharedLinkConfigurationPtr saved;
    for (const SharedLinkConfigurationPtr &config : LinkManager::instance()->linkConfigurations()) {
        if (config->name() == linkName) {
            saved = config;
        }
    }
    QVERIFY(saved);
    QCOMPARE(saved->videoSource().value(QStringLiteral("type")).toString(), QStringLiteral("udp-h264"));
    QCOMPARE(saved->videoSource().value(QStringLiteral("address")).toString(), source);

    // Connected from its row, with a vehicle on the far end.
    const auto rowButton = [this, &linkName](const QString &button) -> QQuickItem * {
        for (QQuickItem *row : _driver.visibleItems(QStringLiteral("linkRow"))) {
            const QList<QQuickItem *> names = WalkthroughDriver::visibleItemsBelow(row, QStringLiteral("linkNameLabel"));
            if (!names.isEmpty() && names.first()->property("text").toString() == linkName) {
                const QList<QQuickItem *> buttons = WalkthroughDriver::visibleItemsBelow(row, button);
                return buttons.isEmpty() ? nullptr : buttons.first();
            }
        }
        return nullptr;
    };
    QVERIFY(_driver.clickItem(rowButton(QStringLiteral("linkConnectButton"))));
    QTRY_VERIFY(saved->link());
    prepareQuad(_linkVideoSim, kLinkVehicle);
    QVERIFY(_linkVideoSim.start(linkPort));
    QVERIFY(flyNewVehicle(kLinkVehicle));
    QTRY_VERIFY(VideoManager::instance()->decoding());
    QCOMPARE(VideoManager::instance()->videoSourceOverrideDescription(), QStringLiteral("Link: ") + linkName);
    _driver.screenshot(QStringLiteral("fly-link-video"));

    // The Video page says so and leaves its own source alone while the link's plays.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Video")));
    QTRY_COMPARE(textOf(QStringLiteral("videoSourceOverrideText")),
                 QStringLiteral("Link \"%1\" carries its own video source; it plays instead of the source below.").arg(linkName));
    QQuickItem *apply = _driver.waitForItem(QStringLiteral("videoSourceApplyButton"));
    QVERIFY(apply && !apply->isEnabled());
    _driver.screenshot(QStringLiteral("video-source-overridden"));

    // Gone again: the link and its vehicle, and the first vehicle in front.
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Comm Links")));
    QQuickItem *remove = nullptr;
    QTRY_VERIFY(remove = rowButton(QStringLiteral("linkDeleteButton")));
    QVERIFY(_driver.clickItem(remove));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!MultiVehicleManager::instance()->getVehicleById(kLinkVehicle));
    _linkVideoSim.stop();
    QTRY_VERIFY(!VideoManager::instance()->videoSourceOverridden());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(1));
}

void WalkthroughTest::onboardArchiveBrowsedAndExtracted()
{
    // The vehicle keeps a packed setup backup: Onboard Files downloads it into a folder
    // chosen in the dialog, lists what is inside, and extracts it into another chosen folder.
    QVERIFY(_sim.publishArchiveOverFtp(QStringLiteral("/backup/setup-backup.zip")));
    const QDir saveDir(SettingsManager::instance()->appSettings()->logSavePath());
    const QString downloads = saveDir.filePath(QStringLiteral("vehicle-backup"));
    const QString extracted = QDir(downloads).filePath(QStringLiteral("extracted"));
    QVERIFY(QDir().mkpath(extracted));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configOnboardFilesButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("onboardFilesBrowser")));
    QVERIFY(_driver.click(QStringLiteral("ftpRefreshButton")));
    // The listing is rebuilt when the vehicle's answer comes: a row taken from the list before
    // it may be gone by the click, and the row of the new list is clicked.
    const auto clickInRow = [this](const QString &row, const QString &part) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            QQuickItem *rowItem = _driver.waitForItem(row);
            const QList<QQuickItem *> parts = rowItem ? WalkthroughDriver::visibleItemsBelow(rowItem, part) : QList<QQuickItem *>();
            if (!parts.isEmpty() && _driver.clickItem(parts.first())) {
                return true;
            }
        }
        return false;
    };
    QVERIFY(clickInRow(QStringLiteral("ftpRow_backup"), QStringLiteral("ftpRowName")));
    QVERIFY(clickInRow(QStringLiteral("ftpRow_setup-backup.zip"), QStringLiteral("ftpDownloadButton")));
    QVERIFY(openListedInDialog(QStringLiteral("vehicle-backup"), true));
    QTRY_VERIFY(textOf(QStringLiteral("ftpSavedToLabel")).endsWith(QLatin1String("/vehicle-backup/setup-backup.zip")));

    QVERIFY(_driver.click(QStringLiteral("ftpBrowseArchiveButton")));
    const QMap<QString, QByteArray> entries = SimulatedVehicle::archiveEntries();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        QVERIFY2(_driver.waitForItem(QStringLiteral("ftpArchiveRow_") + it.key()), qPrintable(it.key()));
    }
    QVERIFY(textOf(QStringLiteral("ftpArchiveSummary")).startsWith(QStringLiteral("setup-backup.zip holds 3 files")));
    _driver.screenshot(QStringLiteral("onboard-files-archive"));

    QVERIFY(_driver.click(QStringLiteral("ftpExtractArchiveButton")));
    QVERIFY(openListedInDialog(QStringLiteral("extracted"), true));
    QTRY_VERIFY(textOf(QStringLiteral("ftpExtractResultLabel")).endsWith(QLatin1String("/vehicle-backup/extracted")));
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        QFile file(QDir(extracted).filePath(it.key()));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(it.key()));
        QCOMPARE(file.readAll(), it.value());
    }
    _driver.screenshot(QStringLiteral("onboard-files-extracted"));
    QVERIFY(QDir(downloads).removeRecursively());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughTest::firmwarePageSaysWhatToDo()
{
    // The board chooser is labelled, and the page says what to plug in or what to do next.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configFirmwareButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("firmwarePortCombo")));
    QCOMPARE(textOf(QStringLiteral("firmwarePortLabel")), QStringLiteral("Board:"));
    const QString hint = textOf(QStringLiteral("firmwarePortHint"));
    QVERIFY2(hint.startsWith(QLatin1String("Plug the autopilot")) || hint.startsWith(QLatin1String("Choose the board")),
             qPrintable(hint));
    _driver.screenshot(QStringLiteral("firmware-board-chooser"));
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QTRY_VERIFY(!LinkManager::instance()->connectionsSuspended());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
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
    QTRY_VERIFY(!window()->isVisible());
}

// A PX4 quadrotor joins as vehicle 3 and becomes the active one: its setup pages open from
// Configure, the power page runs an ESC calibration through its dialog from the vehicle's
// texts, the flight modes page follows the mode switch, the actuators page lists the outputs
// of its actuator metadata; then vehicle 1 is active again.
void WalkthroughTest::px4SetupPages()
{
    _px4Sim.setAutopilot(MAV_AUTOPILOT_PX4);
    _px4Sim.setSystemId(3);
    _px4Sim.setVehicleType(MAV_TYPE_QUADROTOR);
    _px4Sim.setFirmwareVersion(1, 15, 0);
    QString error;
    QVERIFY2(_px4Sim.loadParameterFile(zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/params/px4-quad.params")), &error),
             qPrintable(error));
    QFile actuatorMetadata(zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/quad_x.json")));
    QVERIFY(actuatorMetadata.open(QIODevice::ReadOnly));
    _px4Sim.serveActuatorMetadata(actuatorMetadata.readAll());
    QVERIFY(_px4Sim.start(_udpPort));
    QTRY_VERIFY(MultiVehicleManager::instance()->getVehicleById(3)
                    && MultiVehicleManager::instance()->getVehicleById(3)->parameterManager()->parametersReady());
    // Its arrival and whatever its parameters leave to set up are announced; Ok closes each.
    for (int note = 0; note < 4; ++note) {
        if (!_driver.waitForItem(QStringLiteral("popupDialog_title"), 3000)) {
            break;
        }
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }
    QVERIFY(_driver.click(QStringLiteral("toolbar_multiVehicleSelector")));
    QVERIFY(_driver.click(QStringLiteral("vehicleEntry_3")));
    QTRY_COMPARE(vehicle()->id(), 3);

    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.waitForItem(QStringLiteral("configComponentButton_Airframe")));
    _driver.screenshot(QStringLiteral("px4-configuration-summary"));
    {
        const QStringList problems = visitConfigurationPages();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Power")));
    QVERIFY(_driver.waitForItem(QStringLiteral("BAT1_N_CELLS Number of cells (in series)")));
    _driver.screenshot(QStringLiteral("px4-power"));
    const int calibrations = _px4Sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION);
    QVERIFY(_driver.click(QStringLiteral("ESC calibration button")));
    QVERIFY(_driver.waitForItem(QStringLiteral("escCalibrationStatus")));
    QTRY_COMPARE(_px4Sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), calibrations + 1);
    const auto sendText = [this](const QByteArray &text) {
        mavlink_statustext_t statusText{};
        statusText.severity = MAV_SEVERITY_INFO;
        memcpy(statusText.text, text.constData(), size_t(qMin(text.size(), qsizetype(sizeof(statusText.text)))));
        _px4Sim.sendPayload(MAVLINK_MSG_ID_STATUSTEXT, statusText);
    };
    sendText("[cal] Connect battery now");
    QTRY_COMPARE(textOf(QStringLiteral("escCalibrationStatus")),
                 QStringLiteral(" Connect the battery now and calibration will begin."));
    _driver.screenshot(QStringLiteral("px4-esc-calibration"));
    QVERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_acceptButton"))->isEnabled());
    sendText("[cal] Battery connected");
    sendText("[cal] calibration done: esc");
    QTRY_COMPARE(textOf(QStringLiteral("escCalibrationStatus")),
                 QStringLiteral("Calibration complete. You can disconnect your battery now if you like."));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("popupDialog_acceptButton"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("escCalibrationStatus")));

    // The mode switch at the top of its travel selects slot 6.
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Flight Modes")));
    QVERIFY(_driver.waitForItem(QStringLiteral("px4FlightModeLabel6")));
    mavlink_rc_channels_t channels{};
    uint16_t *raw[] = {&channels.chan1_raw, &channels.chan2_raw, &channels.chan3_raw, &channels.chan4_raw,
                       &channels.chan5_raw, &channels.chan6_raw, &channels.chan7_raw, &channels.chan8_raw};
    for (uint16_t *value : raw) {
        *value = 1500;
    }
    channels.chan5_raw = 1950;
    channels.chan9_raw = channels.chan10_raw = channels.chan11_raw = channels.chan12_raw = UINT16_MAX;
    channels.chan13_raw = channels.chan14_raw = channels.chan15_raw = channels.chan16_raw = UINT16_MAX;
    channels.chan17_raw = channels.chan18_raw = UINT16_MAX;
    channels.chancount = 8;
    _px4Sim.sendPayload(MAVLINK_MSG_ID_RC_CHANNELS, channels);
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("px4FlightModeLabel6"))->property("active").toBool());
    _driver.screenshot(QStringLiteral("px4-flight-modes"));

    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Safety")));
    QVERIFY(_driver.waitForItem(QStringLiteral("GF_MAX_HOR_DIST Max radius")));
    _driver.screenshot(QStringLiteral("px4-safety"));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_PID Tuning")));
    QVERIFY(_driver.waitForItem(QStringLiteral("parameterRow_MC_ROLLRATE_P")));
    _driver.screenshot(QStringLiteral("px4-tuning"));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Flight Behavior")));
    QVERIFY(_driver.waitForItem(QStringLiteral("parameterRow_SYS_VEHICLE_RESP")));
    _driver.screenshot(QStringLiteral("px4-flight-behavior"));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Radio")));
    QVERIFY(_driver.waitForItem(QStringLiteral("radioCalibration")));
    _driver.screenshot(QStringLiteral("px4-radio"));
    // The vehicle's actuator metadata brings the actuators page: its outputs and their functions.
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Actuators")));
    QVERIFY(_driver.waitForItem(QStringLiteral("actuatorFunction_MAIN 1")));
    QCOMPARE(textOf(QStringLiteral("actuatorFunction_MAIN 1")), QStringLiteral("101"));
    _driver.screenshot(QStringLiteral("px4-actuators"));

    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(_driver.click(QStringLiteral("toolbar_multiVehicleSelector")));
    QVERIFY(_driver.click(QStringLiteral("vehicleEntry_1")));
    QTRY_COMPARE(vehicle()->id(), 1);
}

void WalkthroughTest::orbitDrawsItsCircle()
{
    // ArduPilot offers no orbit: the PX4 vehicle takes off and flies one.
    _px4Sim.setFliesWhenArmed(true);
    _px4Sim.setHomeStreamed(true);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(3));
    QVERIFY(_driver.click(QStringLiteral("flyTool_takeoff")));
    QQuickItem *confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);
    QTRY_VERIFY(_px4Sim.armed());
    QTRY_VERIFY(vehicle()->property("flying").toBool());
    QTRY_VERIFY(vehicle()->homePosition().isValid());

    const QGeoCoordinate target = clickFlyMap(QPointF(0.12, -0.12));
    QVERIFY(target.isValid());
    QVERIFY(_driver.click(QStringLiteral("clickMenu_orbit")));
    confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    QCOMPARE(confirm->property("text").toString(), QStringLiteral("Orbit"));
    QVERIFY(_driver.visibleItem(QStringLiteral("flyViewOrbitEditCircle")));
    _driver.screenshot(QStringLiteral("orbit-confirm"));
    const int orbits = _px4Sim.commandCount(MAV_CMD_DO_ORBIT);
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);
    // Confirmed, the proposed circle gives way to the one the vehicle reports.
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("flyViewOrbitEditCircle")));

    // The vehicle orbits the point; the map draws the circle it reports.
    QTRY_COMPARE(_px4Sim.commandCount(MAV_CMD_DO_ORBIT), orbits + 1);
    QTRY_VERIFY(_px4Sim.orbiting());
    QTRY_VERIFY(vehicle()->property("orbitActive").toBool());
    QQuickItem *circle = nullptr;
    QTRY_VERIFY(circle = _driver.visibleItem(QStringLiteral("flyViewOrbitTelemetryCircle")));
    const auto centre = circle->property("center").value<QGeoCoordinate>();
    QVERIFY2(centre.distanceTo(target) < 2.0, qPrintable(centre.toString()));
    QCOMPARE(qRound(circle->property("radius").toDouble()), 30);
    QVERIFY(circle->width() > 0 && circle->height() > 0);
    _driver.screenshot(QStringLiteral("orbit-circle"));

    // Ended, the circle goes once the reports stop.
    _px4Sim.stopOrbit();
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("flyViewOrbitTelemetryCircle")));
    QVERIFY(activateVehicle(1));
}

void WalkthroughTest::geoTagImagesFromASurvey()
{
    // GeoTag Images: a survey of 20 photos as editors save them (colour profile, XMP) and a
    // DataFlash log missing one trigger. The file dialogs are the platform's; the test reports
    // what they would pick.
    GeoTagSurvey survey(20, true);
    survey.writeDataFlash({12});
    QVERIFY(chooseView(QStringLiteral("toolbar_viewAnalyze")));
    QVERIFY(_driver.click(QStringLiteral("analyzeButton_GeoTag Images")));
    QVERIFY(_driver.waitForItem(QStringLiteral("geoTagActionButton")));
    // The dialogs are hidden items of the page's tree.
    const auto choose = [&](const char *dialog, const QString &path) {
        QQuickItem *item = WalkthroughDriver::itemBelow(window()->contentItem(), QLatin1String(dialog));
        return item && QMetaObject::invokeMethod(item, "acceptedForLoad", Q_ARG(QString, path));
    };
    QVERIFY(choose("geoTagLogDialog", survey.log));
    QVERIFY(choose("geoTagImageDialog", survey.photos));
    QTRY_COMPARE(textOf(QStringLiteral("geoTagSaveLabel")), survey.photos + QStringLiteral("/TAGGED"));
    _driver.screenshot(QStringLiteral("geotag-chosen"));

    QVERIFY(_driver.click(QStringLiteral("geoTagActionButton")));
    QTRY_COMPARE(textOf(QStringLiteral("geoTagResultLabel")),
                 QStringLiteral("Successfully tagged 19 images (1 skipped)"));
    QVERIFY(QFileInfo::exists(survey.photos + QStringLiteral("/TAGGED/IMG_0000.jpg")));
    QVERIFY(!QFileInfo::exists(survey.photos + QStringLiteral("/TAGGED/IMG_0012.jpg")));
    // Each tagged photo keeps every segment but its EXIF block byte for byte, in order.
    const auto headerWithoutExif = [](const QString &path) {
        QFile file(path);
        QList<QByteArray> kept;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &segment : SurveyPhotoWriter::headerSegments(file.readAll())) {
                if (!SurveyPhotoWriter::isExifSegment(segment)) {
                    kept.append(segment);
                }
            }
        }
        return kept;
    };
    for (int i : {0, 11, 19}) {
        const QString name = QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        const QList<QByteArray> original = headerWithoutExif(survey.photos + name);
        QVERIFY(original.contains(SurveyPhotoWriter::iccSegment()));
        QVERIFY(original.contains(SurveyPhotoWriter::xmpSegment()));
        QCOMPARE(headerWithoutExif(survey.photos + QStringLiteral("/TAGGED") + name), original);
    }
    _driver.screenshot(QStringLiteral("geotag-tagged"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

ZVR_TEST_MAIN_FUNCTION(WalkthroughTest)
{
    // The camera step plays and records live video.
    qputenv("ZVR_TEST_ENABLE_GSTREAMER", "1");
    int result = runWalkthroughInApplication<WalkthroughTest>(argc, argv, [](ZVRApplication &app) { zvrUseEnglish(&app); });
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
