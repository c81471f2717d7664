#include "FakeJoystick.h"
#include "LoopbackCloud.h"
#include "MerovoChannelMap.h"
#include "MerovoConnectionController.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "MerovoVideoProvider.h"
#include "QmlTestSupport.h"
#include "SettingsManager.h"
#include "TestWait.h"
#include "VideoSettings.h"
#include "WhepClientInstalled.h"
#include "TestSourceTree.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtGui/QFontMetricsF>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_MerovoPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AppSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_ToolbarPlugin)

namespace {

const QString kFakesDir = zvrSourcePath(QStringLiteral(ZVR_TOOLBAR_FAKES_DIR));
// The indicator in a stand-in main window, bound to the test's service.
const QString kIndicatorWindow = QStringLiteral("import QtQuick\nimport Zelvaro.Toolbar\n"
                                                "TestWindow { id: mainWindow\n"
                                                "  MerovoIndicator { parent: mainWindow.indicatorHost;"
                                                " merovoService: testService } }");
// Names from the cloud carry markup that must reach the screen as typed.
const QString kTerminalName = QStringLiteral("North <b>Field</b>");
const QString kStreamName = QStringLiteral("<i>Belly</i> camera");
const QString kDeviceName = QStringLiteral("<u>Flight</u> controller");

// The terminals of these tests: the first with a publisher configuration and two extra
// streams, the second offline.
QJsonArray viewTerminals()
{
    QJsonArray towers = LoopbackCloud::sampleTowers();
    QJsonObject first = towers.at(0).toObject();
    first.insert("name", kTerminalName);
    first.insert("settings",
                 QJsonObject{{"video", QJsonObject{{"video_sources", QJsonArray{0}}, {"bitrate", 1500}, {"mode", "h264"},
                                                    {"port_num", "5600"}}},
                             {"additionalVideoStreams",
                              QJsonArray{QJsonObject{{"id", "belly"}, {"name", kStreamName}, {"enabled", true}},
                                         QJsonObject{{"id", "mast"}, {"name", "Mast"}, {"enabled", false}}}}});
    towers.replace(0, first);
    return towers;
}

// True when the text item under `item` showing `text` draws it as typed: markup shown as
// rich text would come out much narrower than the characters typed.
bool showsAsTyped(QQuickItem *item, const QString &text)
{
    if (!item) {
        return false;
    }
    if (item->inherits("QQuickText") && item->property("text").toString().contains(text)) {
        const QFontMetricsF metrics(item->property("font").value<QFont>());
        return item->property("contentWidth").toReal() >= metrics.horizontalAdvance(text) * 0.95;
    }
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [&text](QQuickItem *child) { return showsAsTyped(child, text); });
}

// No page here is about a step that times out: every answer comes, and a deadline a busy
// machine could reach first would race it.
MerovoConnectionTimings viewTimings()
{
    MerovoConnectionTimings timings;
    timings.spectatorClaim = std::chrono::milliseconds(TestWait::kHangGuardMs);
    timings.videoStepMs = TestWait::kHangGuardMs;
    timings.videoReadyMs = TestWait::kHangGuardMs;
    timings.tunnelStepMs = TestWait::kHangGuardMs;
    timings.controlStepMs = TestWait::kHangGuardMs;
    return timings;
}

// A key store that answers at once, so the page sees a persistent store.
class InstantKeychain : public MerovoCredentialStore::Backend
{
public:
    void run(MerovoCredentialStore::Operation, const QString &, const QString &, const QString &, QObject *context,
             Done done) override
    {
        QMetaObject::invokeMethod(context, [done] { done(MerovoCredentialStore::kEntryNotFound, QString()); },
                                  Qt::QueuedConnection);
    }
};

using QmlTestSupport::shownIcon;

} // namespace

// The account page and the toolbar indicator, offscreen, pressed as a person does, on a
// real service signed in to the loopback cloud.
class MerovoViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageSignsInWithACodeAndOut();
    void conflictKeepsThePassword();
    void keyStoreNotice_data();
    void keyStoreNotice();
    void indicatorListsTerminals_data();
    void indicatorListsTerminals();
    void videoToggleShowsStopThenPlay();
    void videoRowsFollowTheProvider_data();
    void videoRowsFollowTheProvider();
    void rowsFollowTheRole_data();
    void rowsFollowTheRole();
    void takeControlDialog();
    void takeoverDialog_data();
    void takeoverDialog();
    void deviceDialog_data();
    void deviceDialog();

private:
    // The page or the indicator (in a stand-in main window) bound to `service`.
    bool load(const QString &snippet, MerovoService *service);
    QQuickItem *item(const QString &name, bool visibleOnly = true) const
    {
        return QmlTestSupport::findInWindow(qobject_cast<QQuickWindow *>(_window.get()), name, visibleOnly);
    }
    QString text(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    bool click(const QString &name) { return QmlTestSupport::clickCentre(item(name)); }
    // A dialog of the indicator while it is open.
    QObject *openDialog(const QString &name) const
    {
        const QList<QObject *> found = _window ? _window->findChildren<QObject *>(name) : QList<QObject *>();
        const auto open = std::find_if(found.cbegin(), found.cend(),
                                       [](QObject *dialog) { return dialog->property("visible").toBool(); });
        return open != found.cend() ? *open : nullptr;
    }
    void type(const QString &field, const QString &text)
    {
        QVERIFY(click(field));
        for (const QChar c : text) {
            QTest::keyClick(qobject_cast<QQuickWindow *>(_window.get()), c.toLatin1());
        }
    }
    bool signIn(MerovoService &service);
    // The indicator on a service signed in to the cloud's terminals, connected to the first
    // one by its row, with the drawer open again.
    MerovoService *connectedIndicator();
    bool openDrawer()
    {
        return click(QStringLiteral("toolbar_merovoIndicator"))
               && TestWait::until([this] { return _window->property("drawerPage").value<QObject *>() != nullptr; });
    }
    MerovoConnectionController *controller(MerovoService &service) const { return service.connectionController(); }
    // A stick with its first axis on the first channel, so that nothing but the role and
    // the terminal keeps the operator from taking control.
    void giveStick(MerovoService &service)
    {
        _stick = std::make_unique<FakeJoystick>(QStringLiteral("Views Stick"), 4, 6);
        service.channelMap()->setActiveJoystick(_stick.get());
        MerovoChannelConfig roll;
        roll.sourceType = MerovoChannelMap::Axis;
        roll.sourceIndex = 0;
        service.channelMap()->setChannelConfig(1, roll);
    }

    QTemporaryDir _settingsDir;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    std::unique_ptr<LoopbackCloud> _cloud;
    std::unique_ptr<FakeJoystick> _stick;
    std::unique_ptr<MerovoService> _service;
    QmlTestSupport::WarningCollector *_warnings = nullptr;
};

void MerovoViewsTest::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    SettingsManager::instance()->init();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    // GStreamer up before any page, as the program's video layer has it.
    (void)whepClientInstalled();
}

void MerovoViewsTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    qputenv("ZVR_MEROVO_API_URL", _cloud->apiUrl().toEncoded());
    qputenv("ZVR_MEROVO_WS_URL", _cloud->websocketUrl().toEncoded());
    MerovoSettings *settings = SettingsManager::instance()->merovoSettings();
    settings->username()->setRawValue(_cloud->account().username);
    settings->autostartVideo()->setRawValue(false);
    settings->autoConnectMavlink()->setRawValue(false);
    settings->spectatorClaimOnConnect()->setRawValue(true);
    _warnings = new QmlTestSupport::WarningCollector;
}

void MerovoViewsTest::cleanup()
{
    _window.reset();
    _engine.reset();
    _service.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList warnings = _warnings->take();
    delete _warnings;
    _warnings = nullptr;
    _cloud.reset();
    _stick.reset();
    QCOMPARE(warnings, QStringList());
}

bool MerovoViewsTest::load(const QString &snippet, MerovoService *service)
{
    _window.reset();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    QString error;
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine, &error);
    if (!global) {
        qWarning().noquote() << error;
        return false;
    }
    global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
    _engine->rootContext()->setContextProperty(QStringLiteral("testService"), service);

    QQmlComponent component(_engine.get());
    component.setData(snippet.toUtf8(), QUrl::fromLocalFile(kFakesDir + QStringLiteral("/MerovoHarness.qml")));
    _window.reset(component.create());
    if (!_window) {
        qWarning().noquote() << component.errorString();
        return false;
    }
    if (!QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow *>(_window.get()))) {
        return false;
    }
    QmlTestSupport::settle();
    return true;
}

bool MerovoViewsTest::signIn(MerovoService &service)
{
    _cloud->account().requireTwoFactor = false;
    service.signIn(_cloud->account().username, _cloud->account().password);
    return TestWait::until([&service] { return service.state() == MerovoService::Ready; });
}

void MerovoViewsTest::pageSignsInWithACodeAndOut()
{
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    QVERIFY(load(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.AppSettings\n"
                                "Window { width: 1000; height: 900; visible: true\n"
                                "  MerovoSettings { anchors.fill: parent; merovoService: testService } }"),
                 &service));
    QCOMPARE(text("merovoStatus"), QStringLiteral("Not signed in"));
    QVERIFY(item("merovoServerAddress")->isEnabled());
    QVERIFY(!item("merovoSubmitCodeButton") && !item("merovoSignOutButton"));

    type("merovoPassword", _cloud->account().password);
    QVERIFY(click("merovoSignInButton"));
    QTRY_COMPARE(text("merovoStatus"), QStringLiteral("Waiting for the two-factor authentication code"));
    QVERIFY(!item("merovoPassword") && !item("merovoSignInButton"));

    // A wrong code keeps the page waiting and says why; the field is emptied after each try.
    type("merovoTwoFactorCode", QStringLiteral("00x0000"));
    QCOMPARE(text("merovoTwoFactorCode"), QStringLiteral("000000"));
    QVERIFY(click("merovoSubmitCodeButton"));
    QTRY_COMPARE(text("merovoError"), QStringLiteral("Invalid two-factor code"));
    QCOMPARE(text("merovoTwoFactorCode"), QString());
    type("merovoTwoFactorCode", _cloud->account().twoFactorCode);
    QVERIFY(click("merovoSubmitCodeButton"));
    QTRY_COMPARE(text("merovoStatus"), QStringLiteral("Signed in as Pilot One (organization Loopback Aero)"));
    QVERIFY(!item("merovoServerAddress")->isEnabled());
    QVERIFY(!item("merovoError"));

    // Nothing typed was kept in the settings.
    QSettings settings;
    for (const QString &key : settings.allKeys()) {
        const QString value = settings.value(key).toString();
        QVERIFY2(!value.contains(_cloud->account().password) && !value.contains(_cloud->account().twoFactorCode),
                 qPrintable(key));
    }

    QVERIFY(click("merovoSignOutButton"));
    QTRY_COMPARE(text("merovoStatus"), QStringLiteral("Not signed in"));
    QVERIFY(item("merovoServerAddress")->isEnabled());
    QCOMPARE(text("merovoPassword"), QString());
}

void MerovoViewsTest::conflictKeepsThePassword()
{
    _cloud->account().conflict = true;
    _cloud->account().requireTwoFactor = false;
    _cloud->account().otherUserAgent = QStringLiteral("Other <b>Station</b>/1.0");
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    QVERIFY(load(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.AppSettings\n"
                                "Window { width: 1000; height: 900; visible: true\n"
                                "  MerovoSettings { anchors.fill: parent; merovoService: testService } }"),
                 &service));

    // A refused password empties the field.
    type("merovoPassword", QStringLiteral("wrong"));
    QVERIFY(click("merovoSignInButton"));
    QTRY_COMPARE(text("merovoError"), QStringLiteral("Invalid username or password"));
    QCOMPARE(text("merovoPassword"), QString());
    QVERIFY(!item("merovoConflict"));

    // The conflict keeps it for the forced retry, which the page offers beside a plain one.
    type("merovoPassword", _cloud->account().password);
    QVERIFY(click("merovoSignInButton"));
    QTRY_VERIFY(item("merovoConflict"));
    QCOMPARE(text("merovoPassword"), _cloud->account().password);
    QCOMPARE(text("merovoConflictUserAgent"), QStringLiteral("Active session: Other <b>Station</b>/1.0"));
    QVERIFY(showsAsTyped(item("merovoConflictUserAgent"), _cloud->account().otherUserAgent));
    QVERIFY(text("merovoConflictLastActive").startsWith(QStringLiteral("Last active: ")));
    QVERIFY(item("merovoSignInButton") && item("merovoUsername"));
    QVERIFY(click("merovoForceSignInButton"));
    QTRY_COMPARE(text("merovoStatus"), QStringLiteral("Signed in as Pilot One (organization Loopback Aero)"));
    QVERIFY(_cloud->requests(QStringLiteral("auth/signin")).last().body.contains("\"forceLogin\":true"));
    QVERIFY(!item("merovoConflict"));
    service.signOut();
}

void MerovoViewsTest::keyStoreNotice_data()
{
    QTest::addColumn<bool>("keyStore");
    QTest::newRow("memory only") << false;
    QTest::newRow("key store") << true;
}

void MerovoViewsTest::keyStoreNotice()
{
    QFETCH(bool, keyStore);
    MerovoService service(keyStore ? MerovoCredentialStore::Automatic : MerovoCredentialStore::MemoryOnly);
    if (keyStore) {
        service.credentialStore()->setBackend(std::make_unique<InstantKeychain>());
        QTRY_VERIFY(service.persistentStorageAvailable());
    }
    QVERIFY(load(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.AppSettings\n"
                                "Window { width: 1000; height: 900; visible: true\n"
                                "  MerovoSettings { anchors.fill: parent; merovoService: testService } }"),
                 &service));
    QCOMPARE(!!item("merovoKeychainNotice"), !keyStore);
    QCOMPARE(item("merovoAutoRestore")->isEnabled(), keyStore);
    // The transport choice only where a WHEP client exists: the video settings always offer
    // WebRTC, but without the client the video would wait for ever.
    QVERIFY(item("settingsFact_autostartVideo"));
    QCOMPARE(!!item("settingsFact_videoTransport"), whepClientInstalled());
}

void MerovoViewsTest::indicatorListsTerminals_data()
{
    QTest::addColumn<int>("towers");
    QTest::newRow("none") << 0;
    QTest::newRow("one online") << 1;
    QTest::newRow("online and offline") << 2;
}

void MerovoViewsTest::indicatorListsTerminals()
{
    QFETCH(int, towers);
    QJsonArray listed = LoopbackCloud::sampleTowers();
    while (listed.size() > towers) {
        listed.removeLast();
    }
    _cloud->setTowers(listed);
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    QVERIFY(load(kIndicatorWindow, &service));
    QVERIFY(!item("toolbar_merovoIndicator"));
    QVERIFY(signIn(service));
    QTRY_VERIFY(item("toolbar_merovoIndicator"));

    QVERIFY(click("toolbar_merovoIndicator"));
    QTRY_VERIFY(_window->property("drawerPage").value<QObject *>());
    QCOMPARE(!!item("merovoNoTerminals"), towers == 0);
    if (towers >= 1) {
        QCOMPARE(text("merovoTerminal_tower-a"), QStringLiteral("North Field"));
        QVERIFY(item("merovoTerminal_tower-a")->isEnabled());
    }
    if (towers == 2) {
        // An offline terminal cannot be chosen.
        QVERIFY(!item("merovoTerminal_tower-b")->isEnabled());
    }
    // Without a connected terminal the actions stay hidden.
    QVERIFY(!item("merovoControlButton"));

    service.signOut();
    QTRY_VERIFY(!item("toolbar_merovoIndicator"));
}

void MerovoViewsTest::videoToggleShowsStopThenPlay()
{
    // The terminal's camera is already publishing; the tunnel stays out of it.
    _cloud->setStreamStatusRun(QStringLiteral("tower-a"), {QStringLiteral("ready")});
    SettingsManager::instance()->merovoSettings()->autostartVideo()->setRawValue(true);
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    QVERIFY(load(kIndicatorWindow, &service));
    QVERIFY(signIn(service));
    QTRY_VERIFY(item("toolbar_merovoIndicator"));
    QVERIFY(click("toolbar_merovoIndicator"));
    QTRY_VERIFY(item("merovoTerminal_tower-a"));
    QVERIFY(click("merovoTerminal_tower-a"));
    MerovoConnectionController *controller = service.connectionController();
    QTRY_COMPARE(controller->videoProvider()->state(), MerovoVideoProvider::State::Ready);

    // Playing: the toggle shows the stop icon and stops the terminal's camera.
    QVERIFY(click("toolbar_merovoIndicator"));
    QTRY_VERIFY(item("merovoVideoToggle"));
    QCOMPARE(shownIcon(item("merovoVideoToggle")), QStringLiteral("Stop.svg"));
    QVERIFY(click("merovoVideoToggle"));
    QTRY_COMPARE(controller->videoProvider()->state(), MerovoVideoProvider::State::Idle);
    QCOMPARE(_cloud->videoCommands().last().value(QStringLiteral("cmd")).toString(), QStringLiteral("stop_vtx"));
    QTRY_COMPARE(shownIcon(item("merovoVideoToggle")), QStringLiteral("Play.svg"));
    service.signOut();
    // The drawer goes before the service it shows.
    _window.reset();
}

MerovoService *MerovoViewsTest::connectedIndicator()
{
    _cloud->setTowers(viewTerminals());
    _service = std::make_unique<MerovoService>(MerovoCredentialStore::MemoryOnly, nullptr, viewTimings());
    if (!load(kIndicatorWindow, _service.get()) || !signIn(*_service)) {
        return nullptr;
    }
    if (!TestWait::until([this] { return item(QStringLiteral("toolbar_merovoIndicator")) != nullptr; }) || !openDrawer()) {
        return nullptr;
    }
    // The terminal's name reaches its row, the toolbar and the video as typed.
    QQuickItem *row = item(QStringLiteral("merovoTerminal_tower-a"));
    if (!showsAsTyped(row, kTerminalName)) {
        qWarning() << "terminal name shown as markup";
        return nullptr;
    }
    if (!QmlTestSupport::clickCentre(row)
        || !TestWait::until([this] { return _window->property("drawerPage").value<QObject *>() == nullptr; })
        || !controller(*_service)->connected() || !openDrawer()) {
        return nullptr;
    }
    if (!showsAsTyped(item(QStringLiteral("merovoIndicatorName")), kTerminalName)
        || !text(QStringLiteral("merovoTerminal_tower-a")).endsWith(QStringLiteral(" (Connected)"))) {
        qWarning() << "connected terminal not shown";
        return nullptr;
    }
    return _service.get();
}

void MerovoViewsTest::videoRowsFollowTheProvider_data()
{
    // The hardware command's answer, whether the publisher starts, and whether the stop
    // command after a start is answered; then the provider state reached by clicks.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("ack");
    QTest::addColumn<bool>("publish");
    QTest::addColumn<int>("state");

    using State = MerovoVideoProvider::State;
    QTest::newRow("idle") << 0 << "ok" << true << int(State::Idle);
    QTest::newRow("starting") << 1 << "ok" << false << int(State::Starting);
    QTest::newRow("ready") << 1 << "ok" << true << int(State::Ready);
    QTest::newRow("stopping") << 2 << "ok" << true << int(State::Stopping);
    QTest::newRow("refused") << 1 << "error" << true << int(State::Error);
}

void MerovoViewsTest::videoRowsFollowTheProvider()
{
    QFETCH(int, clicks);
    QFETCH(QString, ack);
    QFETCH(bool, publish);
    QFETCH(int, state);
    using State = MerovoVideoProvider::State;

    _cloud->videoScript().ackStatus = ack;
    _cloud->videoScript().publish = publish;
    MerovoService *service = connectedIndicator();
    QVERIFY(service);
    MerovoVideoProvider *video = controller(*service)->videoProvider();
    QCOMPARE(video->state(), State::Idle);
    if (clicks >= 1) {
        QVERIFY(click("merovoVideoToggle"));
        QTRY_COMPARE(_cloud->videoCommands().size(), 1);
        QCOMPARE(_cloud->videoCommands().last().value("cmd").toString(), QStringLiteral("init_vtx"));
        QTRY_COMPARE(int(video->state()), clicks == 1 ? state : int(State::Ready));
    }
    if (clicks == 2) {
        // The terminal never answers the stop.
        _cloud->videoScript().ackStatus.clear();
        QVERIFY(click("merovoVideoToggle"));
        QTRY_COMPARE(_cloud->videoCommands().size(), 2);
        QCOMPARE(_cloud->videoCommands().last().value("cmd").toString(), QStringLiteral("stop_vtx"));
    }
    QCOMPARE(int(video->state()), state);

    const bool busy = state == int(State::Starting) || state == int(State::Stopping);
    QCOMPARE(shownIcon(item("merovoVideoToggle")),
             state == int(State::Ready) ? QStringLiteral("Stop.svg") : QStringLiteral("Play.svg"));
    QCOMPARE(item("merovoVideoToggle")->isEnabled(), !busy);
    QCOMPARE(!!item("merovoVideoBusy"), busy);
    QVERIFY(item("merovoMainCamera")->property("checked").toBool());
    QCOMPARE(!!item("merovoStreamError"), state == int(State::Error));
    // The tunnel is untouched: its button stays usable in every video state.
    QVERIFY(item("merovoConnectMavlinkButton")->isEnabled());
}

void MerovoViewsTest::rowsFollowTheRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("streamsFlag");
    QTest::addColumn<bool>("offline");

    QTest::newRow("pilot") << "pilot" << false << false;
    QTest::newRow("pilot with extra streams") << "pilot" << true << false;
    QTest::newRow("viewer with extra streams") << "viewer" << true << false;
    QTest::newRow("pilot, terminal offline") << "pilot" << true << true;
}

void MerovoViewsTest::rowsFollowTheRole()
{
    QFETCH(QString, role);
    QFETCH(bool, streamsFlag);
    QFETCH(bool, offline);

    _cloud->account().user.insert("role", role);
    if (streamsFlag) {
        _cloud->account().user.insert("feature_flags", QJsonObject{{"useAdditionalVideoStreams", true}});
    }
    MerovoService *service = connectedIndicator();
    QVERIFY(service);
    giveStick(*service);
    if (offline) {
        _cloud->sendEvent(QStringLiteral("towers:disconnect"), QJsonObject{{"tower", QJsonObject{{"tower_id", "tower-a"}}}});
        QTRY_VERIFY(controller(*service)->actionsBlocked());
    }
    const bool operate = role == QLatin1String("pilot");
    const bool usable = operate && !offline;

    QCOMPARE(item("merovoVideoToggle")->isEnabled(), usable);
    QCOMPARE(!!item("merovoVideoPermissionNotice"), !operate);
    QVERIFY(item("merovoMainCamera")->isEnabled());
    QCOMPARE(item("merovoControlButton")->isEnabled(), usable);
    QCOMPARE(text("merovoControlButton"), QStringLiteral("Take Control"));
    QCOMPARE(!!item("merovoBlockedReason"), !usable);
    QCOMPARE(item("merovoConnectMavlinkButton")->isEnabled(), usable);
    QCOMPARE(!!item("merovoWarning"), offline);
    if (offline) {
        QCOMPARE(text("merovoWarning"), QStringLiteral("Terminal went offline"));
    }

    QCOMPARE(!!item("merovoStreamRadio_belly"), streamsFlag);
    if (!streamsFlag) {
        return;
    }
    QVERIFY(showsAsTyped(item("merovoStreamRadio_belly"), kStreamName));
    QCOMPARE(item("merovoStreamToggle_belly")->isEnabled(), usable);
    QVERIFY(!item("merovoStreamToggle_mast")->isEnabled());
    // Picking a stream shows it in place of the main camera, whatever the role.
    QVERIFY(click("merovoStreamRadio_belly"));
    QCOMPARE(controller(*service)->selectedStreamId(), QStringLiteral("belly"));
    QVERIFY(!item("merovoMainCamera")->property("checked").toBool());
    if (usable) {
        QCOMPARE(shownIcon(item("merovoStreamToggle_belly")), QStringLiteral("Play.svg"));
        QVERIFY(click("merovoStreamToggle_belly"));
        QTRY_COMPARE(shownIcon(item("merovoStreamToggle_belly")), QStringLiteral("Stop.svg"));
        QCOMPARE(_cloud->videoCommands().last().value("event").toString(), QStringLiteral("tower:play_additional_video"));
    }
    QVERIFY(click("merovoMainCamera"));
    QCOMPARE(controller(*service)->selectedStreamId(), QString());
}

void MerovoViewsTest::takeControlDialog()
{
    MerovoService *service = connectedIndicator();
    QVERIFY(service);
    // Without a stick the button says why it is off.
    QVERIFY(!item("merovoControlButton")->isEnabled());
    QCOMPARE(text("merovoBlockedReason"), MerovoControlSession::blockReasonText(MerovoControlSession::NoJoystick));
    giveStick(*service);
    QTRY_VERIFY(item("merovoControlButton")->isEnabled());
    QVERIFY(!item("merovoBlockedReason"));
    MerovoControlSession *session = controller(*service)->controlSession();
    const auto pilotRequests = [this] {
        int count = 0;
        for (const LoopbackHttpServer::Request &request : _cloud->requests(QStringLiteral("towers/mongo-a"))) {
            count += request.body.contains("\"pilot\"") ? 1 : 0;
        }
        return count;
    };

    // Cancel asks nothing of the cloud.
    QVERIFY(click("merovoControlButton"));
    QTRY_VERIFY(openDialog("merovoTakeControlDialog"));
    QCOMPARE(text("popupDialog_title"), QStringLiteral("Take Control"));
    QCOMPARE(text("popupDialog_acceptButton"), QStringLiteral("Yes"));
    QVERIFY(click("popupDialog_rejectButton"));
    QTRY_VERIFY(!openDialog("merovoTakeControlDialog"));
    QTest::qWait(100);
    QCOMPARE(session->state(), MerovoControlSession::Spectator);
    QCOMPARE(pilotRequests(), 0);

    QVERIFY(click("merovoControlButton"));
    QTRY_VERIFY(openDialog("merovoTakeControlDialog"));
    QVERIFY(click("popupDialog_acceptButton"));
    QTRY_VERIFY2(session->piloting(), qPrintable(session->errorMessage()));
    QCOMPARE(pilotRequests(), 1);
    QTRY_COMPARE(text("merovoControlButton"), QStringLiteral("Release Control"));

    // Releasing needs no confirmation. The release is verified by the cloud's next controls
    // update, which a loaded machine may bring after QTRY's five seconds.
    QVERIFY(click("merovoControlButton"));
    QVERIFY(!openDialog("merovoTakeControlDialog"));
    QVERIFY(TestWait::until([session] { return session->state() == MerovoControlSession::Spectator; }));
    QCOMPARE(session->state(), MerovoControlSession::Spectator);
    QTRY_COMPARE(text("merovoControlButton"), QStringLiteral("Take Control"));
}

void MerovoViewsTest::takeoverDialog_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("override") << true;
    QTest::newRow("cancel") << false;
}

void MerovoViewsTest::takeoverDialog()
{
    QFETCH(bool, confirm);
    MerovoService *service = connectedIndicator();
    QVERIFY(service);
    giveStick(*service);
    MerovoControlSession *session = controller(*service)->controlSession();
    // The spectator claim has had its answer; the next request meets the other pilot.
    QTRY_COMPARE(_cloud->requests(QStringLiteral("towers/mongo-a")).size(), 1);
    _cloud->controlScript().userControlFailures = {QStringLiteral("tower_under_control")};

    QTRY_VERIFY(item("merovoControlButton") && item("merovoControlButton")->isEnabled());
    QVERIFY(click("merovoControlButton"));
    QTRY_VERIFY(openDialog("merovoTakeControlDialog"));
    QVERIFY(click("popupDialog_acceptButton"));
    // The cloud says another pilot holds the terminal: the second dialog asks to override.
    QTRY_VERIFY(openDialog("merovoTakeoverDialog"));
    QCOMPARE(session->state(), MerovoControlSession::AwaitingTakeoverConfirmation);
    QCOMPARE(text("popupDialog_title"), QStringLiteral("Override Pilot"));
    const int requestsBefore = _cloud->requests(QStringLiteral("towers/mongo-a")).size();
    QVERIFY(click(confirm ? "popupDialog_acceptButton" : "popupDialog_rejectButton"));
    QTRY_VERIFY(!openDialog("merovoTakeoverDialog"));
    if (confirm) {
        QTRY_VERIFY2(session->piloting(), qPrintable(session->errorMessage()));
        const QList<LoopbackHttpServer::Request> requests = _cloud->requests(QStringLiteral("towers/mongo-a"));
        QCOMPARE(requests.size(), requestsBefore + 1);
        QVERIFY(requests.last().body.contains("\"override\":true"));
    } else {
        QTRY_COMPARE(session->state(), MerovoControlSession::Spectator);
        QTest::qWait(100);
        QCOMPARE(_cloud->requests(QStringLiteral("towers/mongo-a")).size(), requestsBefore);
    }
}

void MerovoViewsTest::deviceDialog_data()
{
    QTest::addColumn<int>("choice"); // the device button clicked; -1: Cancel
    QTest::newRow("named device") << 0;
    QTest::newRow("device without a name") << 1;
    QTest::newRow("cancel") << -1;
}

void MerovoViewsTest::deviceDialog()
{
    QFETCH(int, choice);
    LoopbackCloud::MavlinkTerminal &terminal = _cloud->mavlinkTerminal(QStringLiteral("tower-a"));
    terminal.devices = QJsonArray{QJsonObject{{"device_path", "/dev/ttyACM0"}, {"name", kDeviceName}},
                                  QJsonObject{{"device_path", "/dev/ttyUSB3"}},
                                  QJsonObject{{"name", "No path"}}};
    MerovoService *service = connectedIndicator();
    QVERIFY(service);
    MerovoMavlinkLink *link = controller(*service)->mavlinkLink();
    QCOMPARE(link->state(), MerovoMavlinkLink::State::Idle);

    QVERIFY(click("merovoConnectMavlinkButton"));
    QTRY_VERIFY(openDialog("merovoDeviceDialog"));
    QCOMPARE(link->state(), MerovoMavlinkLink::State::AwaitingDeviceSelection);
    QCOMPARE(text("popupDialog_title"), QStringLiteral("Select MAVLink Device"));
    QVERIFY(!item("popupDialog_acceptButton"));
    QVERIFY(showsAsTyped(item("merovoDevice_0"), kDeviceName + QStringLiteral(" (/dev/ttyACM0)")));
    QCOMPARE(text("merovoDevice_1"), QStringLiteral("/dev/ttyUSB3 (/dev/ttyUSB3)"));
    QVERIFY(!item("merovoDevice_2")->isEnabled());
    // Waiting for a choice is no longer Idle: the button is off.
    QVERIFY(!item("merovoConnectMavlinkButton")->isEnabled());

    QVERIFY(click(choice < 0 ? QStringLiteral("popupDialog_rejectButton") : QStringLiteral("merovoDevice_%1").arg(choice)));
    QTRY_VERIFY(!openDialog("merovoDeviceDialog"));
    if (choice < 0) {
        QTest::qWait(100);
        QCOMPARE(link->state(), MerovoMavlinkLink::State::AwaitingDeviceSelection);
        QVERIFY(terminal.openedDevices.isEmpty());
    } else {
        const QString path = choice == 0 ? QStringLiteral("/dev/ttyACM0") : QStringLiteral("/dev/ttyUSB3");
        QTRY_COMPARE(terminal.openedDevices, QStringList{path});
    }
}

QTEST_MAIN(MerovoViewsTest)
#include "MerovoViewsTest.moc"
