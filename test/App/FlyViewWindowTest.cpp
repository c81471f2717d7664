// The fly view in the real main window against a fleet of simulated ArduPilot vehicles: the
// notes of vehicles connecting at once, the sensor status of the main status drop-down, the
// go-to target marker, and map clicks while the mission prompt is up.

#include "MultiVehicleManager.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "SimulatedVehicle.h"
#include "TestLanguage.h"
#include "TestWait.h"
#include "UrlFactory.h"
#include "Vehicle.h"
#include "WalkthroughDriver.h"
#include "WalkthroughInApplication.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "ZvrTestMain.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QUdpSocket>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtGui/QWheelEvent>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <memory>
#include <vector>

namespace FlyViewWindow {

constexpr int kFleetSize = 10;
constexpr int kLeadMissionWaypoints = 6;
// ArduCopter's custom modes.
constexpr uint32_t kGuided = 4;
constexpr uint32_t kLoiter = 5;
constexpr uint8_t kCustomModeBase = MAV_MODE_FLAG_CUSTOM_MODE_ENABLED;
// What an ArduPilot flight controller reports present and enabled in SYS_STATUS.
constexpr uint32_t kSensors = MAV_SYS_STATUS_SENSOR_3D_GYRO | MAV_SYS_STATUS_SENSOR_3D_ACCEL
                              | MAV_SYS_STATUS_SENSOR_3D_MAG | MAV_SYS_STATUS_SENSOR_ABSOLUTE_PRESSURE
                              | MAV_SYS_STATUS_SENSOR_GPS | MAV_SYS_STATUS_AHRS;

quint16 freeFleetUdpPort()
{
    QUdpSocket socket;
    return socket.bind(QHostAddress::LocalHost, 0) ? socket.localPort() : 0;
}

} // namespace FlyViewWindow

using namespace FlyViewWindow;

class FlyViewWindowTest : public QObject
{
    Q_OBJECT

public:
    explicit FlyViewWindowTest(ZVRApplication *app)
        : _app(app)
    {
    }

private slots:
    void initTestCase();
    void fleetLeavesOneDialogPerKind();
    void sensorStatusListsTheSensors();
    void indicatorDrawerOpensAtTop();
    void gotoThroughTheMissionPrompt();
    void gotoTargetClears_data();
    void gotoTargetClears();
    void vibrationPageBeforeAReport();
    void cameraPageLeavesTheCardsWhole();
    void cleanup();

private:
    QQuickWindow *window() const
    {
        const QList<QObject *> roots = _app->qmlEngine() ? _app->qmlEngine()->rootObjects() : QList<QObject *>();
        return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    }
    static Vehicle *vehicle() { return MultiVehicleManager::instance()->activeVehicle(); }
    SimulatedVehicle &lead() { return *_fleet.front(); }

    // The open message dialogs, as "title: text".
    QStringList openMessageDialogs() const
    {
        QStringList dialogs;
        const QList<QObject *> objects = window()->findChildren<QObject *>();
        for (QObject *object : objects) {
            if (object->property("acceptFunction").isValid() && object->property("visible").toBool()) {
                dialogs.append(object->property("title").toString() + QStringLiteral(": ")
                               + object->property("text").toString());
            }
        }
        return dialogs;
    }

    QObject *goToIndicator() const
    {
        return window()->findChild<QObject *>(QStringLiteral("flyViewGotoIndicator"));
    }
    bool goToIndicatorShown() const { return goToIndicator() && goToIndicator()->property("shown").toBool(); }

    // Clicks the map 60 m east of the vehicle, picks "Go to location" and holds the confirm
    // button; false with the step that failed.
    QString goToNearby();
    // The lead vehicle armed and flying in Guided mode, telling the ground station at once.
    bool leadFlyingInGuided(bool fliesToTarget);

    ZVRApplication *_app;
    WalkthroughDriver _driver;
    std::vector<std::unique_ptr<SimulatedVehicle>> _fleet;
    quint16 _udpPort = 0;
};

void FlyViewWindowTest::initTestCase()
{
    WalkthroughDriver::captureWarnings();
    _udpPort = freeFleetUdpPort();
    QVERIFY(_udpPort != 0);
    QSettings settings;
    settings.setValue(QStringLiteral("AutoConnect/udpListenPort"), _udpPort);
    settings.beginGroup(QStringLiteral("MainWindowState"));
    settings.setValue(QStringLiteral("width"), 1600);
    settings.setValue(QStringLiteral("height"), 900);
    settings.endGroup();
    settings.sync();
    // Every map provider's host is a closed loopback port: no tile leaves the machine.
    UrlFactory::setDefaultHostOverrideForTest(QUrl(QStringLiteral("http://127.0.0.1:9")));

    _app->init();
    QVERIFY(window());
    _driver.setWindow(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    // The first start's preferences prompt, answered as a person does.
    QTRY_VERIFY(window()->property("_currentFirstRunPrompt").value<QObject *>());
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!window()->property("_currentFirstRunPrompt").value<QObject *>());
    QCOMPARE(openMessageDialogs(), QStringList());
}

void FlyViewWindowTest::cleanup()
{
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void FlyViewWindowTest::fleetLeavesOneDialogPerKind()
{
    for (int id = 1; id <= kFleetSize; ++id) {
        auto sim = std::make_unique<SimulatedVehicle>();
        sim->setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
        sim->setVehicleType(MAV_TYPE_QUADROTOR);
        sim->setSystemId(uint8_t(id));
        // Each a little apart, none with its frame set up.
        sim->setPosition(47.3977 + id * 0.001, 8.5456);
        sim->setComponentParameters(sim->componentId(), {{QStringLiteral("SIM_P0000"), MAV_PARAM_TYPE_REAL32, QVariant(1.0)}});
        sim->setStatusTelemetryEnabled(true);
        // The first reports no sensors until the sensor status test says otherwise.
        sim->setSensorBits(id == 1 ? 0 : kSensors, id == 1 ? 0 : kSensors);
        sim->setBaseCustomMode(kCustomModeBase, kLoiter);
        _fleet.push_back(std::move(sim));
    }
    lead().setMissionItems(MAV_MISSION_TYPE_MISSION, lead().circleMission(kLeadMissionWaypoints, true));
    lead().setHomeStreamed(true);
    for (auto &sim : _fleet) {
        QVERIFY(sim->start(_udpPort));
    }

    MultiVehicleManager *manager = MultiVehicleManager::instance();
    QTRY_COMPARE(manager->vehicles()->count(), kFleetSize);
    const auto allReady = [manager] {
        for (int i = 0; i < manager->vehicles()->count(); ++i) {
            if (!manager->vehicles()->value<Vehicle>(i)->parameterManager()->parametersReady()) {
                return false;
            }
        }
        return true;
    };
    QTRY_VERIFY(allReady());

    // Every vehicle's note has come: nine arrivals and the setup still to do.
    const QString setupNote = QStringLiteral("Configuration tasks remain before this vehicle is ready to fly.");
    const auto notesIn = [this](const QString &note) { return openMessageDialogs().join(QLatin1Char('\n')).count(note); };
    QTRY_COMPARE(notesIn(QStringLiteral("Connected to Vehicle")), kFleetSize - 1);
    QTRY_VERIFY(notesIn(setupNote) > 0);
    _driver.screenshot(QStringLiteral("fleet-connected"));

    // One dialog per title, each note in it once.
    const QStringList dialogs = openMessageDialogs();
    QSet<QString> titles;
    for (const QString &dialog : dialogs) {
        titles.insert(dialog.section(QStringLiteral(": "), 0, 0));
    }
    QVERIFY2(titles.size() == dialogs.size(), qPrintable(dialogs.join(QStringLiteral("\n----\n"))));
    QCOMPARE(notesIn(setupNote), 1);

    // A person clears them with one click per dialog.
    int clicks = 0;
    while (!openMessageDialogs().isEmpty() && clicks <= dialogs.size()) {
        const qsizetype before = openMessageDialogs().size();
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
        ++clicks;
        QTRY_VERIFY(openMessageDialogs().size() < before);
    }
    QCOMPARE(openMessageDialogs(), QStringList());
    QCOMPARE(clicks, titles.size());

    // The rest of the test flies the first one.
    Vehicle *first = manager->getVehicleById(1);
    QVERIFY(first);
    manager->setActiveVehicle(first);
    QTRY_COMPARE(vehicle(), first);
}

void FlyViewWindowTest::sensorStatusListsTheSensors()
{
    QVERIFY(vehicle());
    QVERIFY(_driver.click(QStringLiteral("toolbar_mainStatusIndicator")));
    QQuickItem *section = _driver.waitForItem(QStringLiteral("mainStatusIndicator_sensorStatus"));
    QVERIFY(section);
    const auto texts = [section] { return WalkthroughDriver::visibleTexts(section).join(QLatin1Char('|')); };
    // A vehicle that reports no sensors says so rather than leaving the box empty.
    QVERIFY2(texts().contains(QStringLiteral("The vehicle reports no sensors")), qPrintable(texts()));

    // What an ArduPilot flight controller reports fills it while it is open.
    lead().setSensorBits(kSensors, kSensors);
    for (const QString &expected : {QStringLiteral("Gyro"), QStringLiteral("Accelerometer"), QStringLiteral("AHRS")}) {
        QTRY_VERIFY2(texts().contains(expected), qPrintable(texts()));
    }
    QVERIFY2(!texts().contains(QStringLiteral("reports no sensors")), qPrintable(texts()));
    _driver.screenshot(QStringLiteral("main-status-sensors"));

    // The drawer's expand button sits on its top-right corner, clear of the page's controls.
    QQuickItem *expand = _driver.visibleItem(QStringLiteral("indicatorDrawer_expand"));
    QQuickItem *arm = _driver.visibleItem(QStringLiteral("mainStatusIndicator_armButton"));
    QVERIFY(expand && arm);
    const QRectF expandRect = expand->mapRectToScene(QRectF(0, 0, expand->width(), expand->height()));
    const QRectF armRect = arm->mapRectToScene(QRectF(0, 0, arm->width(), arm->height()));
    QVERIFY2(!expandRect.intersects(armRect), "the expand button lies over the arm button");
    QVERIFY(expandRect.center().x() > armRect.right());
    QVERIFY(_driver.clickItem(expand));
    QVERIFY(_driver.waitForItem(QStringLiteral("mainStatusIndicator_allowForceArm")));
    _driver.screenshot(QStringLiteral("main-status-expanded"));
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("mainStatusIndicator_sensorStatus")));
}

void FlyViewWindowTest::indicatorDrawerOpensAtTop()
{
    QVERIFY(vehicle());
    // A low window: the mode list is taller than the drop-down.
    const QSize size = window()->size();
    window()->resize(1280, 420);
    QTRY_COMPARE(window()->height(), 420);
    QVERIFY(_driver.click(QStringLiteral("toolbar_flightModeIndicator"), 10000));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("indicatorDrawerFlickable")));
    QQuickItem *flickable = _driver.visibleItem(QStringLiteral("indicatorDrawerFlickable"));
    QTRY_VERIFY(flickable->property("contentHeight").toReal() > flickable->height());
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // A person scrolls the list down and chooses a mode, which closes the drop-down.
    const QRectF list = sceneRect(flickable);
    for (int turn = 0; turn < 6; ++turn) {
        QWheelEvent wheel(list.center(), window()->mapToGlobal(list.center().toPoint()), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window(), &wheel);
    }
    QTRY_VERIFY(!flickable->property("moving").toBool() && flickable->property("contentY").toReal() > 0);
    QQuickItem *loiter = _driver.visibleItem(QStringLiteral("flightModeMenu_button_Loiter"));
    QVERIFY(loiter);
    QVERIFY(_driver.scrollIntoView(loiter));
    _driver.pressAndHold(loiter, 1500);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("indicatorDrawerLoader")));

    // The next drop-down opens at its top, its arm button in sight.
    QVERIFY(_driver.click(QStringLiteral("toolbar_mainStatusIndicator"), 10000));
    QQuickItem *arm = _driver.waitForItem(QStringLiteral("mainStatusIndicator_armButton"));
    QVERIFY(arm);
    QCOMPARE(flickable->property("contentY").toReal(), 0.0);
    QTRY_VERIFY2(sceneRect(flickable).contains(sceneRect(arm)), "the arm button is scrolled out of the drop-down");
    _driver.screenshot(QStringLiteral("main-status-after-scrolled-modes"));
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("indicatorDrawerLoader")));
    window()->resize(size);
    QTRY_COMPARE(window()->size(), size);
}

bool FlyViewWindowTest::leadFlyingInGuided(bool fliesToTarget)
{
    const bool wasFlying = vehicle()->armed() && vehicle()->flying();
    lead().setFliesWhenArmed(fliesToTarget);
    lead().setFlying(true);
    lead().setArmed(true);
    lead().setBaseCustomMode(kCustomModeBase, kGuided);
    lead().sendHeartbeat();
    if (!TestWait::until([] { return vehicle()->armed() && vehicle()->flying(); })) {
        return false;
    }
    // Taking off with a mission brings up its prompt a moment later; a go-to comes after it.
    return wasFlying || TestWait::until([this] { return _driver.visibleItem(QStringLiteral("guidedActionConfirm_button")); });
}

QString FlyViewWindowTest::goToNearby()
{
    QQuickItem *map = _driver.visibleItem(QStringLiteral("flyViewMap"));
    if (!map) {
        return QStringLiteral("no map");
    }
    // Close enough that the vehicle and the target share the screen.
    map->setProperty("zoomLevel", 17);
    const QGeoCoordinate target = vehicle()->coordinate().atDistanceAndAzimuth(60, 90);
    QPointF point;
    if (!QMetaObject::invokeMethod(map, "fromCoordinate", Q_RETURN_ARG(QPointF, point), Q_ARG(QGeoCoordinate, target),
                                   Q_ARG(bool, false))) {
        return QStringLiteral("no screen point");
    }
    _driver.clickScene(map->mapToScene(point));
    if (!_driver.waitForItem(QStringLiteral("clickMenu_goto"))) {
        return QStringLiteral("the map click opened no menu");
    }
    if (!_driver.click(QStringLiteral("clickMenu_goto"))) {
        return QStringLiteral("no Go to location");
    }
    QQuickItem *confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    if (!confirm) {
        return QStringLiteral("no confirmation");
    }
    _driver.pressAndHold(confirm, 900);
    if (!TestWait::until([this] { return !_driver.visibleItem(QStringLiteral("guidedActionConfirm_button")); })) {
        return QStringLiteral("the confirmation stays");
    }
    return QString();
}

void FlyViewWindowTest::gotoThroughTheMissionPrompt()
{
    // Airborne with a mission not yet flown: the prompt to continue it comes up.
    QVERIFY(leadFlyingInGuided(true));
    QTRY_COMPARE(_driver.visibleItem(QStringLiteral("guidedActionConfirm_button"))->property("text").toString(),
                 QStringLiteral("Continue Mission"));
    _driver.screenshot(QStringLiteral("continue-mission-prompt"));

    // A go-to by a map click goes through beneath it, and the marker goes once the vehicle is there.
    const QGeoCoordinate before = vehicle()->coordinate();
    QCOMPARE(goToNearby(), QString());
    QTRY_VERIFY(vehicle()->coordinate().distanceTo(before) > 50);
    QTRY_VERIFY(!goToIndicatorShown());
}

void FlyViewWindowTest::gotoTargetClears_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("lands") << "lands";
    QTest::newRow("disarms") << "disarms";
    QTest::newRow("leaves Guided") << "loiter";
}

void FlyViewWindowTest::gotoTargetClears()
{
    QFETCH(QString, change);
    // The vehicle stays where it is, so only the change takes the marker away.
    QVERIFY(leadFlyingInGuided(false));
    const int repositions = lead().commandCount(MAV_CMD_DO_REPOSITION);
    QCOMPARE(goToNearby(), QString());
    QTRY_VERIFY(lead().commandCount(MAV_CMD_DO_REPOSITION) > repositions);
    QVERIFY2(goToIndicatorShown(), "the marker went before the vehicle changed");

    if (change == QLatin1String("lands")) {
        lead().setFlying(false);
    } else if (change == QLatin1String("disarms")) {
        lead().setArmed(false);
    } else {
        lead().setBaseCustomMode(kCustomModeBase, kLoiter);
    }
    lead().sendHeartbeat();
    QTRY_VERIFY(!goToIndicatorShown());
}

void FlyViewWindowTest::vibrationPageBeforeAReport()
{
    QVERIFY(_driver.click(QStringLiteral("toolbar_zvrLogo")));
    QVERIFY(_driver.click(QStringLiteral("toolbar_viewAnalyze")));
    QVERIFY(_driver.click(QStringLiteral("analyzeButton_Vibration")));
    QQuickItem *bar = _driver.waitForItem(QStringLiteral("vibrationBarX"));
    QVERIFY(bar);
    _driver.screenshot(QStringLiteral("vibration-not-reported"));

    // The vehicle has sent no vibration: the page says so in words.
    const QString texts = WalkthroughDriver::visibleTexts(bar->parentItem()->parentItem()).join(QLatin1Char('|'));
    QVERIFY2(texts.contains(QStringLiteral("X (not available)")), qPrintable(texts));
    for (const QString &placeholder : {QStringLiteral("undefined"), QStringLiteral("NaN"), QStringLiteral("null")}) {
        QVERIFY2(!texts.contains(placeholder), qPrintable(texts));
    }
    QCOMPARE(WalkthroughDriver::cutOffTexts(bar->parentItem()->parentItem()), QStringList());
}

// In a 1280 by 720 window the camera's page of the vehicles' panel is taller than the room
// beside the cards: the cards stay whole, and the shutter stays in sight.
void FlyViewWindowTest::cameraPageLeavesTheCardsWhole()
{
    QVERIFY(_driver.click(QStringLiteral("toolbar_zvrLogo")));
    QVERIFY(_driver.click(QStringLiteral("toolbar_viewFly")));
    lead().setCameraEnabled(true);
    window()->resize(1280, 720);
    QVERIFY(_driver.click(QStringLiteral("multiVehicleShowCamera")));
    QQuickItem *shutter = _driver.waitForItem(QStringLiteral("photoButton"));
    QVERIFY(shutter);
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    QQuickItem *cards = _driver.visibleItem(QStringLiteral("multiVehicleListView"));
    QVERIFY(cards);
    const auto wholeCards = [&] {
        int whole = 0;
        for (QQuickItem *card : WalkthroughDriver::visibleItemsBelow(cards, QStringLiteral("multiVehicleCard"))) {
            whole += sceneRect(cards).contains(sceneRect(card)) ? 1 : 0;
        }
        return whole;
    };
    QTRY_VERIFY2(wholeCards() >= 2, qPrintable(QStringLiteral("%1 whole cards").arg(wholeCards())));
    QQuickItem *page = _driver.visibleItem(QStringLiteral("multiVehiclePagesFlickable"));
    QVERIFY(page);
    QTRY_VERIFY(sceneRect(page).contains(sceneRect(shutter)));
    _driver.screenshot(QStringLiteral("fleet-camera-page-1280"));
    QVERIFY(_driver.click(QStringLiteral("multiVehicleShowActions")));
    lead().setCameraEnabled(false);
    window()->resize(1600, 900);
}

ZVR_TEST_MAIN_FUNCTION(FlyViewWindowTest)
{
    return runInOffscreenApplication<FlyViewWindowTest>(argc, argv);
}

#include "FlyViewWindowTest.moc"
