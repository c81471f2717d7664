// The update manager over a scripted installer: the policy comes signed from a loopback
// server, vehicles from the simulated vehicle over UDP.
#include "AppUpdateManager.h"
#include "ConnectedSimulatedVehicle.h"
#include "FakeUpdateBackend.h"
#include "LoopbackHttpServer.h"
#include "TestPolicySigner.h"
#include "TestUpdateCorePlugin.h"
#include "TestWait.h"
#include "UpdateSettings.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace ConnectedSimulatedVehicle;
using Manager = AppUpdateManager;

// Named: the tests of this folder compile together.
namespace ManagerTestData {

const QString kPolicyPath = QStringLiteral("/updates/linux-stable/policy.linux-stable.json");
const QString kTargetFile = QStringLiteral("zelvaro-5.2.0-linux-full.tar.zst");
const QString kTargetHash = QStringLiteral("0123456789abcdef").repeated(4);

AppUpdate::CheckResult available(const QString &version = QStringLiteral("5.2.0"), const QString &sha256 = kTargetHash,
                                 bool downgrade = false)
{
    AppUpdate::CheckResult result;
    result.status = AppUpdate::CheckResult::Available;
    result.target.version = version;
    result.target.fileName = kTargetFile;
    result.target.sha256 = sha256;
    result.target.size = 1000;
    result.target.isDowngrade = downgrade;
    return result;
}

AppUpdate::CheckResult withStatus(int status, const QString &error = QString())
{
    AppUpdate::CheckResult result;
    result.status = status;
    result.error = error;
    return result;
}

QJsonObject policy(const QString &version = QStringLiteral("5.2.0"))
{
    return TestPolicySigner::payload(QStringLiteral("linux-stable"), version, kTargetFile, kTargetHash);
}

QString daysAgo(int days)
{
    return QDateTime::currentDateTimeUtc().addDays(-days).toString(Qt::ISODate);
}

} // namespace ManagerTestData

using namespace ManagerTestData;

class AppUpdateManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsIdleAndNotifyOnly();
    void checkOutcome_data();
    void checkOutcome();
    void acceptedPolicyIsRemembered();
    void downloadAndHandOff();
    void criticalWhileVehicleConnected_data();
    void criticalWhileVehicleConnected();
    void shutdownWithVehicleKeepsTheUpdate();
    void pendingApplyOutcomeAtStart_data();
    void pendingApplyOutcomeAtStart();
    void downgradeNeedsConfirmation();
    void cancelledDowngradeReturnsToSettingsChannel();
    void checkWhileDownloadingIsIgnored();
    void failedDownloadAndHandOff();

private:
    Manager *makeManager(FakeUpdateBackend::Script script);
    bool runCheck(Manager *manager);
    void servePolicy(const QJsonObject &payload) { _server->setBody(kPolicyPath, TestPolicySigner::signedPolicy(payload)); }
    static void setAllowSilentCritical(bool on)
    {
        SettingsManager::instance()->updateSettings()->allowSilentCritical()->setRawValue(on);
    }
    static QString pendingApplyVersion() { return QSettings().value(QStringLiteral("AppUpdate/pendingApplyVersion")).toString(); }

    std::unique_ptr<LoopbackHttpServer> _server;
    std::unique_ptr<TestUpdateCorePlugin> _plugin;
    std::unique_ptr<Manager> _manager;
    FakeUpdateBackend *_backend = nullptr;
    FakeUpdateBackend::Record _record;
};

void AppUpdateManagerTest::initTestCase()
{
    // Outcomes that are no fault are only logged at debug level.
    QLoggingCategory::setFilterRules(QStringLiteral("AppUpdate.AppUpdateManager.debug=true"));
    QVERIFY(initServices());
}

void AppUpdateManagerTest::init()
{
    QSettings().remove(QStringLiteral("AppUpdate"));
    setAllowSilentCritical(true);
    SettingsManager::instance()->updateSettings()->updateChannel()->setRawValue(0);
    _server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(_server->start());
    _plugin = std::make_unique<TestUpdateCorePlugin>(_server->url(QStringLiteral("/updates/")).toString());
    _record = {};
    servePolicy(policy());
}

void AppUpdateManagerTest::cleanup()
{
    if (_backend) {
        _backend->release();
    }
    _manager.reset();
    _backend = nullptr;
    _plugin.reset();
    _server.reset();
}

Manager *AppUpdateManagerTest::makeManager(FakeUpdateBackend::Script script)
{
    auto backend = std::make_unique<FakeUpdateBackend>(std::move(script), &_record);
    _backend = backend.get();
    _manager = std::make_unique<Manager>();
    Manager::TestConfig config;
    config.backend = std::move(backend);
    config.trustedKey = TestPolicySigner::trustedKey();
    config.corePlugin = _plugin.get();
    config.runningVersion = QStringLiteral("5.1.106");
    _manager->configureForTesting(std::move(config));
    _manager->init();
    return _manager.get();
}

bool AppUpdateManagerTest::runCheck(Manager *manager)
{
    manager->checkForUpdates();
    return TestWait::until([manager] { return manager->state() != Manager::Checking; });
}

void AppUpdateManagerTest::startsIdleAndNotifyOnly()
{
    Manager *manager = makeManager({});
    QCOMPARE(manager->state(), Manager::Idle);
    QVERIFY(manager->notifyOnly());
    QVERIFY(!manager->installActionsAvailable());
    QVERIFY(manager->minVersionSatisfied());
    QVERIFY(manager->safetyGateOpen());
    QCOMPARE(manager->channel(), QStringLiteral("linux-stable"));
    // A bare host name gets the secure scheme.
    QCOMPARE(manager->downloadPageUrl(), QUrl(QStringLiteral("https://zelvaro.org/download")));
}

void AppUpdateManagerTest::checkOutcome_data()
{
    QTest::addColumn<QByteArray>("document"); // empty: no policy served
    QTest::addColumn<AppUpdate::CheckResult>("feed");
    QTest::addColumn<bool>("updatable");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("notifyOnly");
    QTest::addColumn<QString>("error"); // the error text starts with this
    QTest::addColumn<bool>("stale");

    using TestPolicySigner::signedPolicy;
    const auto dated = [](const QString &publishedAt) {
        QJsonObject p = policy();
        p.insert(QStringLiteral("published_at"), publishedAt);
        return signedPolicy(p);
    };
    const auto notify = [](int state) { return state; };
    QByteArray tampered = signedPolicy(policy());
    {
        QJsonObject env = QJsonDocument::fromJson(tampered).object();
        QJsonObject other = policy(QStringLiteral("6.0.0"));
        env.insert(QStringLiteral("payload"), QString::fromLatin1(QJsonDocument(other).toJson(QJsonDocument::Compact).toBase64()));
        tampered = QJsonDocument(env).toJson();
    }
    QJsonObject devChannel = policy();
    devChannel.insert(QStringLiteral("channel"), QStringLiteral("linux-dev"));

    const QByteArray good = signedPolicy(policy());
    QTest::newRow("update offered") << good << available() << true << int(Manager::UpdateAvailable) << false << "" << false;
    QTest::newRow("hash differs in case only")
        << good << available(QStringLiteral("5.2.0"), kTargetHash.toUpper()) << true << int(Manager::UpdateAvailable) << false << "" << false;
    QTest::newRow("30 days old") << dated(daysAgo(30)) << available() << true << int(Manager::UpdateAvailable) << false << "" << false;
    QTest::newRow("dated in the future") << dated(daysAgo(-3)) << available() << true << int(Manager::UpdateAvailable) << false << "" << false;
    QTest::newRow("not updatable: offered, but only announced")
        << good << available() << false << notify(Manager::UpdateAvailable) << true << "" << false;
    QTest::newRow("no update") << good << withStatus(AppUpdate::CheckResult::NoUpdate) << true << int(Manager::UpToDate) << false << "" << false;
    QTest::newRow("feed behind the policy") << good << available(QStringLiteral("5.1.200")) << true << int(Manager::UpToDate) << false << "" << false;

    QTest::newRow("policy missing") << QByteArray() << available() << true << int(Manager::UpToDate) << true << "policy download failed: " << false;
    QTest::newRow("tampered policy") << tampered << available() << true << int(Manager::UpToDate) << true << "policy rejected: bad-signature" << false;
    QTest::newRow("other channel's policy")
        << signedPolicy(devChannel) << available() << true << int(Manager::UpToDate) << true << "policy rejected: channel-mismatch" << false;
    QTest::newRow("31 days old") << dated(daysAgo(31)) << available() << true << int(Manager::UpToDate) << true
                                 << "policy published " << true;
    QTest::newRow("no publication time")
        << dated(QString()) << available() << true << int(Manager::UpToDate) << true << "policy published_at is not ISO 8601: " << false;
    QTest::newRow("feed: not installed") << good << withStatus(AppUpdate::CheckResult::NotInstalled, "no install.json")
                                         << true << int(Manager::UpToDate) << true << "not an updatable install: no install.json" << false;
    QTest::newRow("feed failed") << good << withStatus(AppUpdate::CheckResult::Failed, "timeout") << true << int(Manager::Error)
                                 << false << "release feed check failed: timeout" << false;
    QTest::newRow("artifact not in policy")
        << signedPolicy(TestPolicySigner::payload(QStringLiteral("linux-stable"), QStringLiteral("5.2.0"), QStringLiteral("other.tar.zst"), kTargetHash))
        << available() << true << int(Manager::Error) << false << "signed policy does not list the feed artifact " + kTargetFile << false;
    QTest::newRow("hash mismatch") << good << available(QStringLiteral("5.2.0"), QStringLiteral("ff").repeated(32)) << true
                                   << int(Manager::Error) << false << "SHA-256 mismatch for " + kTargetFile << false;
}

void AppUpdateManagerTest::checkOutcome()
{
    QFETCH(QByteArray, document);
    QFETCH(AppUpdate::CheckResult, feed);
    QFETCH(bool, updatable);
    QFETCH(int, state);
    QFETCH(bool, notifyOnly);
    QFETCH(QString, error);
    QFETCH(bool, stale);

    if (document.isEmpty()) {
        _server->removeResponse(kPolicyPath);
    } else {
        _server->setBody(kPolicyPath, document);
    }
    Manager *manager = makeManager({updatable, feed});
    QVERIFY(runCheck(manager));
    QCOMPARE(int(manager->state()), state);
    QCOMPARE(manager->notifyOnly(), notifyOnly);
    QVERIFY2(error.isEmpty() ? manager->errorString().isEmpty() : manager->errorString().startsWith(error),
             qPrintable(manager->errorString()));
    QCOMPARE(manager->policyStale(), stale);
    QCOMPARE(manager->installActionsAvailable(), state == Manager::UpdateAvailable && !notifyOnly);
    if (state == Manager::UpdateAvailable) {
        QCOMPARE(manager->availableVersion(), QStringLiteral("5.2.0"));
        QCOMPARE(manager->releaseNotes(), QStringLiteral("Fixes and improvements."));
        QCOMPARE(_record.feedUrl, _server->url(QStringLiteral("/updates/linux-stable")).toString());
    }
    // A policy that was not accepted reaches no feed.
    if (notifyOnly && state == Manager::UpToDate && !error.startsWith(QLatin1String("not an updatable"))) {
        QCOMPARE(_record.checks, 0);
    }
    // A stale policy names the limit.
    if (stale) {
        QVERIFY(manager->errorString().endsWith(QStringLiteral("is older than 30 days")));
    }
}

void AppUpdateManagerTest::acceptedPolicyIsRemembered()
{
    Manager *manager = makeManager({true, available()});
    QVERIFY(runCheck(manager));
    QCOMPARE(manager->state(), Manager::UpdateAvailable);
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("AppUpdate/linux-stable/lastAcceptedVersion")).toString(), QStringLiteral("5.2.0"));

    // The same policy delivered again is accepted again.
    QVERIFY(runCheck(manager));
    QCOMPARE(manager->state(), Manager::UpdateAvailable);

    // A lower version than the last accepted one is refused, and the stored one stays.
    QJsonObject older = policy(QStringLiteral("5.1.200"));
    servePolicy(older);
    QVERIFY(runCheck(manager));
    QCOMPARE(manager->state(), Manager::UpToDate);
    QVERIFY(manager->notifyOnly());
    QVERIFY2(manager->errorString().startsWith(QStringLiteral("policy 5.1.200 (")), qPrintable(manager->errorString()));
    QVERIFY(manager->errorString().contains(QStringLiteral("does not supersede the last accepted 5.2.0")));
    QCOMPARE(settings.value(QStringLiteral("AppUpdate/linux-stable/lastAcceptedVersion")).toString(), QStringLiteral("5.2.0"));

    // A minimum above the running version is remembered for the next start.
    QJsonObject raised = policy(QStringLiteral("5.3.0"));
    raised.insert(QStringLiteral("min_version"), QStringLiteral("5.2.0"));
    servePolicy(raised);
    QVERIFY(runCheck(manager));
    QVERIFY(!manager->minVersionSatisfied());
    Manager next;
    next.configureForTesting({nullptr, TestPolicySigner::trustedKey(), _plugin.get(), QStringLiteral("5.1.106")});
    QVERIFY(next.minVersionSatisfied());
    next.init();
    QVERIFY(!next.minVersionSatisfied());
}

void AppUpdateManagerTest::downloadAndHandOff()
{
    Manager *manager = makeManager({true, available()});
    QVERIFY(runCheck(manager));
    QSignalSpy progress(manager, &Manager::downloadProgressChanged);
    manager->downloadUpdate();
    QCOMPARE(manager->state(), Manager::Downloading);
    QTRY_COMPARE(manager->state(), Manager::ReadyToApply);
    QCOMPARE(manager->downloadProgress(), 100);
    QVERIFY(progress.count() >= 2); // 40 from the installer, then 100
    QVERIFY(!manager->criticalBannerRequired());

    QVERIFY(manager->applyPendingUpdateAtShutdown());
    QCOMPARE(_record.applies, 1);
    QVERIFY(!_record.silent);
    QCOMPARE(pendingApplyVersion(), QStringLiteral("5.2.0"));
}

void AppUpdateManagerTest::criticalWhileVehicleConnected_data()
{
    QTest::addColumn<bool>("allowSilent");
    QTest::newRow("silent critical allowed") << true;
    QTest::newRow("silent critical off") << false;
}

void AppUpdateManagerTest::criticalWhileVehicleConnected()
{
    QFETCH(bool, allowSilent);
    setAllowSilentCritical(allowSilent);
    QJsonObject critical = policy();
    critical.insert(QStringLiteral("critical"), true);
    servePolicy(critical);
    Manager *manager = makeManager({true, available()});

    Connection vehicle;
    QVERIFY(vehicle.connect());
    QTRY_VERIFY(!manager->safetyGateOpen());

    manager->checkForUpdates();
    QTRY_VERIFY(manager->state() != Manager::Checking);
    QVERIFY(manager->criticalUpdate());
    if (!allowSilent) {
        QCOMPARE(manager->state(), Manager::UpdateAvailable);
        QCOMPARE(_record.downloads, 0);
        QVERIFY(manager->criticalBannerRequired());
        return;
    }
    // Downloaded by itself, then held by the gate.
    QTRY_COMPARE(manager->state(), Manager::DeferredBySafetyGate);
    QCOMPARE(_record.downloads, 1);
    QVERIFY(manager->criticalBannerRequired());

    vehicle.disconnect();
    QTRY_COMPARE(manager->state(), Manager::ReadyToApply);
    QVERIFY(manager->safetyGateOpen());
    QVERIFY(!manager->criticalBannerRequired());
    QVERIFY(manager->applyPendingUpdateAtShutdown());
    QVERIFY(_record.silent);
}

void AppUpdateManagerTest::shutdownWithVehicleKeepsTheUpdate()
{
    Manager *manager = makeManager({true, available()});
    QVERIFY(runCheck(manager));
    manager->downloadUpdate();
    QTRY_COMPARE(manager->state(), Manager::ReadyToApply);

    Connection vehicle;
    QVERIFY(vehicle.connect());
    QTRY_COMPARE(manager->state(), Manager::DeferredBySafetyGate);
    QVERIFY(!manager->applyPendingUpdateAtShutdown());
    QCOMPARE(manager->state(), Manager::DeferredBySafetyGate);
    QCOMPARE(_record.applies, 0);
    QCOMPARE(pendingApplyVersion(), QString());
}

void AppUpdateManagerTest::pendingApplyOutcomeAtStart_data()
{
    QTest::addColumn<QString>("pending");
    QTest::addColumn<bool>("applied");
    QTest::newRow("applied") << "5.1.106" << true;
    QTest::newRow("applied, build metadata") << "5.1.106+build.7" << true;
    QTest::newRow("still the old version") << "5.2.0" << false;
}

void AppUpdateManagerTest::pendingApplyOutcomeAtStart()
{
    QFETCH(QString, pending);
    QFETCH(bool, applied);
    QSettings().setValue(QStringLiteral("AppUpdate/pendingApplyVersion"), pending);
    Manager manager;
    manager.configureForTesting({nullptr, TestPolicySigner::trustedKey(), _plugin.get(), QStringLiteral("5.1.106")});
    QSignalSpy failed(&manager, &Manager::applyFailed);
    if (applied) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("Update to \"%1\" applied successfully").arg(QRegularExpression::escape(pending))));
    } else {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Update apply failed: expected version")));
    }
    manager.init();
    QCOMPARE(failed.count(), applied ? 0 : 1);
    QCOMPARE(manager.applyFailedVersion(), applied ? QString() : pending);
    if (!applied) {
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("5.1.106"));
    }
    QCOMPARE(pendingApplyVersion(), QString());
}

void AppUpdateManagerTest::downgradeNeedsConfirmation()
{
    QJsonObject dev = policy(QStringLiteral("5.0.0"));
    dev.insert(QStringLiteral("channel"), QStringLiteral("linux-dev"));
    _server->setBody(QStringLiteral("/updates/linux-dev/policy.linux-dev.json"), TestPolicySigner::signedPolicy(dev));
    Manager *manager = makeManager({true, available(QStringLiteral("5.0.0"), kTargetHash, true)});

    manager->requestChannelSwitch(QStringLiteral("linux-dev"));
    QTRY_VERIFY(manager->state() != Manager::Checking);
    QCOMPARE(manager->state(), Manager::UpdateAvailable);
    QCOMPARE(_record.channel, QStringLiteral("linux-dev"));
    QVERIFY(_record.allowDowngrade);
    QVERIFY(manager->downgradeConfirmationRequired());
    QVERIFY(!manager->installActionsAvailable());
    // What the dialog offers: the confirmation is reachable although no install action is.
    QVERIFY(manager->downgradeConfirmable());

    manager->downloadUpdate();
    QCOMPARE(manager->state(), Manager::UpdateAvailable);
    QCOMPARE(_record.downloads, 0);

    manager->confirmDowngrade();
    QVERIFY(manager->installActionsAvailable());
    QVERIFY(!manager->downgradeConfirmable());
    manager->downloadUpdate();
    QTRY_COMPARE(manager->state(), Manager::ReadyToApply);
    QCOMPARE(_record.downloads, 1);
}

void AppUpdateManagerTest::cancelledDowngradeReturnsToSettingsChannel()
{
    QJsonObject dev = policy(QStringLiteral("5.0.0"));
    dev.insert(QStringLiteral("channel"), QStringLiteral("linux-dev"));
    _server->setBody(QStringLiteral("/updates/linux-dev/policy.linux-dev.json"), TestPolicySigner::signedPolicy(dev));
    Manager *manager = makeManager({true, available(QStringLiteral("5.0.0"), kTargetHash, true)});
    manager->requestChannelSwitch(QStringLiteral("linux-dev"));
    QTRY_COMPARE(manager->state(), Manager::UpdateAvailable);

    manager->cancelDowngrade();
    QCOMPARE(manager->state(), Manager::Idle);
    QVERIFY(!manager->downgradeConfirmationRequired());
    QVERIFY(!manager->downgradeConfirmable());
    QCOMPARE(manager->availableVersion(), QString());
    QCOMPARE(manager->channel(), QStringLiteral("linux-dev"));

    QVERIFY(runCheck(manager));
    QCOMPARE(manager->channel(), QStringLiteral("linux-stable"));
    QCOMPARE(_record.channel, QString());
    QVERIFY(!_record.allowDowngrade);

    // The Dev setting picks the dev channel.
    SettingsManager::instance()->updateSettings()->updateChannel()->setRawValue(UpdateSettings::Dev);
    QVERIFY(runCheck(manager));
    QCOMPARE(manager->channel(), QStringLiteral("linux-dev"));
}

void AppUpdateManagerTest::checkWhileDownloadingIsIgnored()
{
    FakeUpdateBackend::Script script{true, available()};
    script.holdDownload = true;
    Manager *manager = makeManager(script);
    QVERIFY(runCheck(manager));
    manager->downloadUpdate();
    QCOMPARE(manager->state(), Manager::Downloading);
    QTRY_COMPARE(manager->downloadProgress(), 40);

    QTest::ignoreMessage(QtDebugMsg, "Update operation already in progress; ignoring request");
    manager->checkForUpdates();
    QCOMPARE(manager->state(), Manager::Downloading);
    QCOMPARE(_record.checks, 1);
    // Nothing to hand off yet.
    QVERIFY(!manager->applyPendingUpdateAtShutdown());

    _backend->release();
    QTRY_COMPARE(manager->state(), Manager::ReadyToApply);
}

void AppUpdateManagerTest::failedDownloadAndHandOff()
{
    FakeUpdateBackend::Script script{true, available()};
    script.download = {false, QStringLiteral("disk full")};
    Manager *manager = makeManager(script);
    QVERIFY(runCheck(manager));
    manager->downloadUpdate();
    QTRY_COMPARE(manager->state(), Manager::Error);
    QCOMPARE(manager->errorString(), QStringLiteral("update download failed: disk full"));
    QVERIFY(!manager->applyPendingUpdateAtShutdown());

    FakeUpdateBackend::Script noHelper{true, available()};
    noHelper.applyOk = false;
    manager = makeManager(noHelper);
    QVERIFY(runCheck(manager));
    manager->downloadUpdate();
    QTRY_COMPARE(manager->state(), Manager::ReadyToApply);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Update hand-off failed:.*helper missing")));
    QVERIFY(!manager->applyPendingUpdateAtShutdown());
    QCOMPARE(pendingApplyVersion(), QString());
}

ZVR_VEHICLE_TEST_MAIN(AppUpdateManagerTest)
#include "AppUpdateManagerTest.moc"
