#include "WalkthroughSession.h"

#include "ComboBoxEntry.h"
#include "FirmwareUpgradeController.h"
#include "FreeUdpPort.h"
#include "ParameterManager.h"
#include "PlanMasterController.h"
#include "QuickLayoutWait.h"
#include "UrlFactory.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>

#include <cmath>

namespace {

// Whether a vehicle armed in this run: only then does the program keep its telemetry log.
bool vehicleArmedInRun = false;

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

} // namespace

WalkthroughSession::WalkthroughSession(ZVRApplication *app, Start start)
    : _app(app)
    , _start(start)
{
}

void WalkthroughSession::prepareProcess()
{
    // The camera steps play and record live video.
    qputenv("ZVR_TEST_ENABLE_GSTREAMER", "1");
}

int WalkthroughSession::checkTelemetryLog(int result)
{
    if (!vehicleArmedInRun) {
        qInfo("PASS: exit code 0; no vehicle armed, so no telemetry log was kept");
        return result;
    }
    const QStringList logs = telemetryLogsUnder(QDir::homePath());
    if (logs.isEmpty()) {
        qCritical("FAIL: no telemetry log was saved under %s", qPrintable(QDir::homePath()));
        return result ? result : 1;
    }
    qInfo("PASS: exit code 0, telemetry log %s", qPrintable(logs.constFirst()));
    return result;
}

void WalkthroughSession::initTestCase()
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
    connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, this, [](Vehicle *added) {
        connect(added, &Vehicle::armedChanged, added, [](bool armed) { vehicleArmedInRun = vehicleArmedInRun || armed; });
    });
    QVERIFY(window());
    _driver.setWindow(window());
    _driver.setScreenshotFolder(QString::fromLatin1(metaObject()->className()));
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    if (_start == Start::Fresh) {
        return;
    }
    firstStart();
    QVERIFY(!QTest::currentTestFailed());
    connectVehicle();
    QVERIFY(!QTest::currentTestFailed());
    if (_start == Start::PlaneToo) {
        connectPlane();
    }
}

void WalkthroughSession::init()
{
    _stepTime.start();
}

void WalkthroughSession::cleanup()
{
    qInfo("walkthrough: %s took %.1f s", QTest::currentTestFunction(), _stepTime.elapsed() / 1000.0);
    if (QTest::currentTestFailed()) {
        _driver.leaveStep();
    }
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void WalkthroughSession::cleanupTestCase()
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

void WalkthroughSession::firstStart()
{
    QQuickItem *title = _driver.waitForItem(QStringLiteral("popupDialog_title"));
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QStringLiteral("Preferences"));
    _driver.screenshot(QStringLiteral("first-run-prompt"));

    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_title")));
    QVERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

bool WalkthroughSession::chooseView(const QString &entry)
{
    if (!_driver.click(QStringLiteral("toolbar_zvrLogo"))) {
        return false;
    }
    return _driver.click(entry);
}

int WalkthroughSession::waypointsOn(const QString &mapName) const
{
    int count = 0;
    for (QQuickItem *label : WalkthroughDriver::visibleItemsBelow(_driver.visibleItem(mapName),
                                                                   QStringLiteral("simpleItemMapVisual_label"))) {
        // Numbered from 1; the launch point is no waypoint.
        count += label->property("index").toInt() >= 1;
    }
    return count;
}

bool WalkthroughSession::openListedInDialog(const QString &name, bool folder, int timeoutMs)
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

bool WalkthroughSession::chooseInCombo(const QString &comboName, const QString &entry)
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

bool WalkthroughSession::lastManualControl(mavlink_manual_control_t &control) const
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

QGeoCoordinate WalkthroughSession::clickFlyMap(QPointF fromCentre)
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

bool WalkthroughSession::activateVehicle(int id)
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

void WalkthroughSession::prepareQuad(SimulatedVehicle &sim, int id)
{
    sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    sim.setSystemId(uint8_t(id));
    sim.setVehicleType(MAV_TYPE_QUADROTOR);
    sim.setComponentParameters(sim.componentId(), {{QStringLiteral("FRAME_CLASS"), MAV_PARAM_TYPE_REAL32, QVariant(1.0f)}});
}

bool WalkthroughSession::flyNewVehicle(int id)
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

QQuickItem *WalkthroughSession::chooseVideoSourceType(const QString &label)
{
    if (!chooseView(QStringLiteral("toolbar_viewSettings")) || !_driver.click(QStringLiteral("settingsPage_Video"))
        || !chooseInCombo(QStringLiteral("videoSourceTypeCombo"), label)) {
        return nullptr;
    }
    return _driver.waitForItem(QStringLiteral("videoSourceAddressField"));
}

PlanMasterController *WalkthroughSession::planController() const
{
    QQuickItem *planView = _driver.visibleItem(QStringLiteral("mainView_plan"));
    return planView ? planView->property("planMasterController").value<PlanMasterController *>() : nullptr;
}

bool WalkthroughSession::clickPlanMenu(const QString &item)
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

QStringList WalkthroughSession::visitEach(const QStringList &entries, const std::function<bool(const QString &)> &shown)
{
    return _driver.visitEach(entries, shown);
}

void WalkthroughSession::revealPlanTreeRow(const QString &objectName)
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

QStringList WalkthroughSession::visitConfigurationPages()
{
    return _driver.visitConfigurationPages();
}

QString WalkthroughSession::planDialogText()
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


void WalkthroughSession::connectVehicle()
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

int WalkthroughSession::firstDifferentItem(const QList<mavlink_mission_item_int_t> &first, const QList<mavlink_mission_item_int_t> &second)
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

QString WalkthroughSession::jsonDifference(const QJsonValue &a, const QJsonValue &b, const QString &path)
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

void WalkthroughSession::preparePlane()
{
    _secondSim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _secondSim.setSystemId(2);
    // A plane, whose plans land through a landing pattern.
    _secondSim.setVehicleType(MAV_TYPE_FIXED_WING);
    _secondSim.setComponentParameters(_secondSim.componentId(),
                                      {{QStringLiteral("SIM_P0000"), MAV_PARAM_TYPE_REAL32, QVariant(1.0)}});
}

void WalkthroughSession::connectPlane()
{
    preparePlane();
    QVERIFY(_secondSim.start(_udpPort));
    QVERIFY(flyNewVehicle(2));
    QVERIFY(activateVehicle(1));
}
