#include "LoopbackCloud.h"
#include "MerovoConnectionController.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "MerovoVideoProvider.h"
#include "QmlTestSupport.h"
#include "SettingsManager.h"
#include "VideoSettings.h"
#include "TestSourceTree.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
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

// The file name of the icon a button shows; empty when it shows none.
QString shownIcon(const QQuickItem *button)
{
    if (!button) {
        return QStringLiteral("<missing button>");
    }
    QList<const QQuickItem *> items{button};
    while (!items.isEmpty()) {
        const QQuickItem *current = items.takeFirst();
        const QUrl source = current->property("source").toUrl();
        if (current != button && current->isVisible() && !source.isEmpty()) {
            return source.fileName();
        }
        for (const QQuickItem *child : current->childItems()) {
            items.append(child);
        }
    }
    return {};
}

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
    void type(const QString &field, const QString &text)
    {
        QVERIFY(click(field));
        for (const QChar c : text) {
            QTest::keyClick(qobject_cast<QQuickWindow *>(_window.get()), c.toLatin1());
        }
    }
    bool signIn(MerovoService &service);

    QTemporaryDir _settingsDir;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    std::unique_ptr<LoopbackCloud> _cloud;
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
}

void MerovoViewsTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    qputenv("ZVR_MEROVO_API_URL", _cloud->apiUrl().toEncoded());
    qputenv("ZVR_MEROVO_WS_URL", _cloud->websocketUrl().toEncoded());
    SettingsManager::instance()->merovoSettings()->username()->setRawValue(_cloud->account().username);
    _warnings = new QmlTestSupport::WarningCollector;
}

void MerovoViewsTest::cleanup()
{
    _window.reset();
    _engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList warnings = _warnings->take();
    delete _warnings;
    _warnings = nullptr;
    _cloud.reset();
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
    return QTest::qWaitFor([&service] { return service.state() == MerovoService::Ready; }, 5000);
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
    QCOMPARE(text("merovoConflictUserAgent"), QStringLiteral("Active session: Other Station/1.0"));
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
    // The transport choice only where a WHEP client exists.
    QVERIFY(item("settingsFact_autostartVideo"));
    QCOMPARE(!!item("settingsFact_videoTransport"), SettingsManager::instance()->videoSettings()->webrtcAvailable());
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
    MerovoSettings *settings = SettingsManager::instance()->merovoSettings();
    const QVariant autoConnect = settings->autoConnectMavlink()->rawValue();
    settings->autoConnectMavlink()->setRawValue(false);
    const auto restore = qScopeGuard([settings, autoConnect] { settings->autoConnectMavlink()->setRawValue(autoConnect); });
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    QVERIFY(load(kIndicatorWindow, &service));
    QVERIFY(signIn(service));
    QTRY_VERIFY(item("toolbar_merovoIndicator"));
    QVERIFY(click("toolbar_merovoIndicator"));
    QTRY_VERIFY(item("merovoTerminal_tower-a"));
    QVERIFY(click("merovoTerminal_tower-a"));
    MerovoConnectionController *controller = service.connectionController();
    QTRY_COMPARE_WITH_TIMEOUT(controller->videoProvider()->state(), MerovoVideoProvider::State::Ready, 5000);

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

QTEST_MAIN(MerovoViewsTest)
#include "MerovoViewsTest.moc"
