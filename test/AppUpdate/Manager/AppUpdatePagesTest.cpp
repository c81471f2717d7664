// The Updates settings page and its dialog offscreen over the real update manager: by
// state, and a whole update from a loopback release host to the next start of a
// temporary install, held while the simulated vehicle is connected.
#include "QmlTestSupport.h"

#include "AppUpdateManager.h"
#include "ArchiveInstallBackend.h"
#include "ConnectedSimulatedVehicle.h"
#include "LoopbackHttpServer.h"
#include "TestEnvironment.h"
#include "TestInstall.h"
#include "TestPolicySigner.h"
#include "TestUpdateCorePlugin.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_AppSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

class AppUpdatePagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageByState_data();
    void pageByState();
    void updateFromLoopbackHostAppliedAtNextStart();
    void tamperedPolicyOnlyAnnounces();
    void unreachableServerIsSaid();

private:
    static AppUpdateManager *manager() { return AppUpdateManager::instance(); }
    bool loadPage();
    QQuickItem *shown(const QString &name) const { return QmlTestSupport::findInWindow(_window.get(), name, true); }
    QString shownText(const QString &name) const
    {
        QQuickItem *item = shown(name);
        return item ? item->property("text").toString() : QString();
    }
    // Serves a signed policy, the feed and the package of version on the loopback host.
    void serveRelease(const QString &version, const QByteArray &packageBytes);
    void configure(ArchiveInstallBackend::Config config);

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<LoopbackHttpServer> _server;
    std::unique_ptr<TestUpdateCorePlugin> _plugin;
    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
};

using AppUpdate::ArchiveInstallBackend;

void AppUpdatePagesTest::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("AppUpdate.AppUpdateManager.debug=true"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    QVERIFY(ConnectedSimulatedVehicle::initServices());
    AppUpdateManager::registerQmlType();
    manager()->init();
}

void AppUpdatePagesTest::init()
{
    QSettings().remove(QStringLiteral("AppUpdate"));
    _dir = std::make_unique<QTemporaryDir>();
    _server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(_server->start());
    _plugin = std::make_unique<TestUpdateCorePlugin>(_server->url(QStringLiteral("/updates")).toString());
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
}

void AppUpdatePagesTest::cleanup()
{
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _engine.reset();
    // The page's own warnings fail the test; the vehicle and the manager report elsewhere.
    QStringList warnings = _warnings->take();
    warnings.removeIf([](const QString &w) { return !w.contains(QLatin1String("qrc:")) && !w.contains(QLatin1String(".qml")); });
    _warnings.reset();
    configure({});
    _plugin.reset();
    _server.reset();
    _dir.reset();
    QCOMPARE(warnings, QStringList());
}

void AppUpdatePagesTest::configure(ArchiveInstallBackend::Config config)
{
    AppUpdateManager::TestConfig test;
    test.backend = std::make_unique<ArchiveInstallBackend>(std::move(config));
    test.trustedKey = TestPolicySigner::trustedKey();
    test.corePlugin = _plugin.get();
    test.runningVersion = QStringLiteral("5.1.106");
    manager()->configureForTesting(std::move(test));
}

bool AppUpdatePagesTest::loadPage()
{
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    QString error;
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine, &error);
    if (!global) {
        qWarning() << error;
        return false;
    }
    global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Zelvaro.AppSettings
        Window {
            width: 1000; height: 900; visible: true
            AppUpdateSettings { anchors.fill: parent }
        })", QUrl(QStringLiteral("qrc:/test/AppUpdatePagesTest.qml")));
    _window.reset(qobject_cast<QQuickWindow *>(component.create()));
    if (!_window) {
        qWarning() << component.errorString();
        return false;
    }
    return QTest::qWaitForWindowExposed(_window.get());
}

void AppUpdatePagesTest::serveRelease(const QString &version, const QByteArray &packageBytes)
{
    const TestInstall::Release release = TestInstall::releaseOf(version, packageBytes);
    QJsonObject payload = TestPolicySigner::payload(QStringLiteral("linux-stable"), version, release.fileName, release.sha256);
    payload.insert(QStringLiteral("notes"), QStringLiteral("Faster map tiles. <b>Not bold</b>"));
    const QString base = QStringLiteral("/updates/linux-stable/");
    _server->setBody(base + QStringLiteral("policy.linux-stable.json"), TestPolicySigner::signedPolicy(payload));
    _server->setBody(base + QStringLiteral("releases.linux-stable.json"), TestInstall::feed({release}));
    LoopbackHttpServer::Response package;
    package.body = packageBytes;
    package.delayMs = 400; // long enough to see the download under way
    _server->setResponse(base + release.fileName, package);
}

void AppUpdatePagesTest::pageByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("notifyOnly");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("checkEnabled");
    QTest::newRow("idle") << int(AppUpdateManager::Idle) << true << "" << true;
    QTest::newRow("checking") << int(AppUpdateManager::Checking) << false << "" << false;
    QTest::newRow("available") << int(AppUpdateManager::UpdateAvailable) << false << "5.2.0" << true;
    QTest::newRow("downloading") << int(AppUpdateManager::Downloading) << false << "5.2.0" << false;
    QTest::newRow("notify only") << int(AppUpdateManager::UpToDate) << true << "5.2.0" << true;
}

void AppUpdatePagesTest::pageByState()
{
    QFETCH(int, state);
    QFETCH(bool, notifyOnly);
    QFETCH(QString, version);
    QFETCH(bool, checkEnabled);
    configure({});
    manager()->setChannel(QStringLiteral("linux-stable"));
    manager()->setAvailableVersion(version);
    manager()->setNotifyOnly(notifyOnly);
    manager()->setState(AppUpdateManager::State(state));
    QVERIFY(loadPage());
    QmlTestSupport::settle();

    QVERIFY(shown(QStringLiteral("settingsCheckBox_updateCheckEnabled")));
    QVERIFY(shown(QStringLiteral("settingsComboBox_updateChannel")));
    QVERIFY(shown(QStringLiteral("settingsCheckBox_allowSilentCritical")));
    QCOMPARE(shown(QStringLiteral("appUpdateActiveChannel"))->property("labelText").toString(), QStringLiteral("linux-stable"));
    QQuickItem *versionRow = shown(QStringLiteral("appUpdateAvailableVersion"));
    QCOMPARE(versionRow ? versionRow->property("labelText").toString() : QString(), version);
    QCOMPARE(shown(QStringLiteral("appUpdatePageNotifyOnly")) != nullptr, notifyOnly);
    QCOMPARE(shown(QStringLiteral("appUpdatePageCheckButton"))->isEnabled(), checkEnabled);

    QVERIFY(QmlTestSupport::clickCentre(shown(QStringLiteral("appUpdatePageDetailsButton"))));
    QmlTestSupport::settle();
    QTRY_VERIFY(shown(QStringLiteral("appUpdateStatus")) || state == AppUpdateManager::Idle
                || state == AppUpdateManager::UpdateAvailable);
    QCOMPARE(shown(QStringLiteral("appUpdateVersion")) != nullptr, !version.isEmpty());
}

void AppUpdatePagesTest::updateFromLoopbackHostAppliedAtNextStart()
{
    const QString prefix = _dir->filePath(QStringLiteral("zelvaro"));
    QVERIFY(TestInstall::makeInstall(prefix, QStringLiteral("5.1.106")));
    serveRelease(QStringLiteral("5.2.0"), TestInstall::package(QStringLiteral("5.2.0")));
    // The program the helper waits for: this test stays alive, so a child stands in for it.
    QProcess program;
    program.start(QStringLiteral("sleep"), {QStringLiteral("120")});
    QVERIFY(program.waitForStarted());
    ArchiveInstallBackend::Config config;
    config.executablePath = prefix + QStringLiteral("/bin/zelvaro");
    config.runningVersion = QStringLiteral("5.1.106");
    config.stagingDir = _dir->filePath(QStringLiteral("cache/AppUpdate"));
    config.helperPath = TestEnvironment::builtProgram(QStringLiteral("zelvaro-update-apply"));
    config.awaitedPid = program.processId();
    configure(config);
    QVERIFY(loadPage());

    QVERIFY(QmlTestSupport::clickCentre(shown(QStringLiteral("appUpdatePageCheckButton"))));
    QTRY_COMPARE(manager()->state(), AppUpdateManager::UpdateAvailable);
    QCOMPARE(shown(QStringLiteral("appUpdateAvailableVersion"))->property("labelText").toString(), QStringLiteral("5.2.0"));
    QVERIFY(!shown(QStringLiteral("appUpdatePageNotifyOnly")));

    QVERIFY(QmlTestSupport::clickCentre(shown(QStringLiteral("appUpdatePageDetailsButton"))));
    QTRY_VERIFY(shown(QStringLiteral("appUpdateDownloadButton")));
    QCOMPARE(shownText(QStringLiteral("appUpdateVersion")), QStringLiteral("Version 5.2.0"));
    QCOMPARE(shownText(QStringLiteral("appUpdateReleaseNotes")), QStringLiteral("Faster map tiles. <b>Not bold</b>"));
    QCOMPARE(shown(QStringLiteral("appUpdateReleaseNotes"))->property("textFormat").toInt(), int(Qt::PlainText));

    QVERIFY(QmlTestSupport::clickCentre(shown(QStringLiteral("appUpdateDownloadButton"))));
    QCOMPARE(manager()->state(), AppUpdateManager::Downloading);
    QTRY_VERIFY(shown(QStringLiteral("appUpdateProgress")));
    QCOMPARE(shownText(QStringLiteral("appUpdateStatus")), QStringLiteral("Downloading update…"));
    QTRY_COMPARE(manager()->state(), AppUpdateManager::ReadyToApply);
    QTRY_COMPARE(shownText(QStringLiteral("appUpdateStatus")),
                 QStringLiteral("Update downloaded. It will be installed when Zelvaro exits."));
    QVERIFY(!shown(QStringLiteral("appUpdateProgress")));

    {
        ConnectedSimulatedVehicle::Connection vehicle;
        QVERIFY(vehicle.connect());
        QTRY_COMPARE(manager()->state(), AppUpdateManager::DeferredBySafetyGate);
        QTRY_COMPARE(shownText(QStringLiteral("appUpdateStatus")),
                     QStringLiteral("Update is ready but on hold: it is never installed while a vehicle is connected."));
        QVERIFY(!manager()->applyPendingUpdateAtShutdown());
    }
    QTRY_COMPARE(manager()->state(), AppUpdateManager::ReadyToApply);

    QVERIFY(manager()->applyPendingUpdateAtShutdown());
    QCOMPARE(TestInstall::programOf(prefix), QByteArray("program 5.1.106"));
    program.kill();
    QVERIFY(program.waitForFinished());
    QTRY_COMPARE(TestInstall::programOf(prefix), QByteArray("program 5.2.0"));

    // The next start of the new version reports the outcome.
    AppUpdateManager next;
    next.configureForTesting({nullptr, TestPolicySigner::trustedKey(), _plugin.get(), QStringLiteral("5.2.0")});
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("Update to \"5.2.0\" applied successfully")));
    next.init();
    QCOMPARE(next.applyFailedVersion(), QString());
}

void AppUpdatePagesTest::tamperedPolicyOnlyAnnounces()
{
    const QString prefix = _dir->filePath(QStringLiteral("zelvaro"));
    QVERIFY(TestInstall::makeInstall(prefix, QStringLiteral("5.1.106")));
    serveRelease(QStringLiteral("5.2.0"), TestInstall::package(QStringLiteral("5.2.0")));
    const QString policyPath = QStringLiteral("/updates/linux-stable/policy.linux-stable.json");
    QJsonObject envelope = QJsonDocument::fromJson(TestPolicySigner::signedPolicy(
        TestPolicySigner::payload(QStringLiteral("linux-stable"), QStringLiteral("5.2.0")))).object();
    envelope.insert(QStringLiteral("payload"), QString::fromLatin1(
        QJsonDocument(TestPolicySigner::payload(QStringLiteral("linux-stable"), QStringLiteral("9.0.0"))).toJson().toBase64()));
    _server->setBody(policyPath, QJsonDocument(envelope).toJson());
    ArchiveInstallBackend::Config config;
    config.executablePath = prefix + QStringLiteral("/bin/zelvaro");
    config.stagingDir = _dir->filePath(QStringLiteral("cache/AppUpdate"));
    configure(config);
    QVERIFY(loadPage());

    QVERIFY(QmlTestSupport::clickCentre(shown(QStringLiteral("appUpdatePageCheckButton"))));
    QTRY_COMPARE(manager()->state(), AppUpdateManager::UpToDate);
    QVERIFY(manager()->notifyOnly());
    QCOMPARE(manager()->errorString(), QStringLiteral("policy rejected: bad-signature"));
    QVERIFY(shown(QStringLiteral("appUpdatePageNotifyOnly")));
    // The feed was never asked.
    QCOMPARE(_server->requestCount(QStringLiteral("/updates/linux-stable/releases.linux-stable.json")), 0);

    QVERIFY(QmlTestSupport::clickCentre(shown(QStringLiteral("appUpdatePageDetailsButton"))));
    QTRY_VERIFY(shown(QStringLiteral("appUpdateNotifyOnly")));
    QVERIFY(!shown(QStringLiteral("appUpdateDownloadButton")));
    QVERIFY(shown(QStringLiteral("appUpdateDownloadsLink")));
}

void AppUpdatePagesTest::unreachableServerIsSaid()
{
    // A server that was there and is gone: the address refuses connections.
    _server.reset();
    configure({});
    QVERIFY(loadPage());
    QVERIFY(!shown(QStringLiteral("appUpdatePageStatus")));

    QVERIFY(QmlTestSupport::clickCentre(shown(QStringLiteral("appUpdatePageCheckButton"))));
    QTRY_COMPARE(manager()->state(), AppUpdateManager::UpToDate);
    QVERIFY(manager()->serverUnreachable());
    const QString said = QStringLiteral("The update server cannot be reached. Check the network connection and try again.");
    QCOMPARE(shownText(QStringLiteral("appUpdatePageStatus")), said);

    QVERIFY(QmlTestSupport::clickCentre(shown(QStringLiteral("appUpdatePageDetailsButton"))));
    QTRY_VERIFY(shown(QStringLiteral("appUpdateStatus")));
    QCOMPARE(shownText(QStringLiteral("appUpdateStatus")), said);
}

QTEST_MAIN(AppUpdatePagesTest)
#include "AppUpdatePagesTest.moc"
