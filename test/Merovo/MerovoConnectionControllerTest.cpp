#include "Fact.h"
#include "LoopbackCloud.h"
#include "MerovoConnectionController.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "SettingsManager.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

MerovoConnectionTimings shortTimings()
{
    MerovoConnectionTimings timings;
    timings.spectatorClaim = std::chrono::milliseconds(150);
    timings.videoStepMs = 300;
    timings.videoReadyMs = 600;
    timings.tunnelStepMs = 300;
    timings.controlStepMs = 300;
    return timings;
}

QJsonObject tower(const QString &id, const QString &name, bool online)
{
    return {{"_id", "mongo-" + id}, {"id", "tower-" + id}, {"name", name}, {"is_online", online}};
}

} // namespace

// Connecting to a terminal and taking the connection down, on a real service signed in to
// the loopback cloud.
class MerovoConnectionControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void connectsAndDisconnects();
    void refusedConnections_data();
    void refusedConnections();
    void sameTerminalThenAnother();
    void spectatorClaim_data();
    void spectatorClaim();
    void followsTheTerminalOnline();
    void tearDownFromErrorKeepsTheError();

private:
    bool signIn();
    MerovoConnectionController *controller() const { return _service->connectionController(); }

    std::unique_ptr<LoopbackCloud> _cloud;
    std::unique_ptr<MerovoService> _service;
};

void MerovoConnectionControllerTest::initTestCase()
{
    SettingsManager::instance()->init();
}

void MerovoConnectionControllerTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    _cloud->account().requireTwoFactor = false;
    _cloud->setTowers({tower("a", "North Field", true), tower("b", "South Hangar", false), tower("c", "East Ridge", true)});
    qputenv("ZVR_MEROVO_API_URL", _cloud->apiUrl().toEncoded());
    qputenv("ZVR_MEROVO_WS_URL", _cloud->websocketUrl().toEncoded());
    MerovoSettings *settings = SettingsManager::instance()->merovoSettings();
    settings->spectatorClaimOnConnect()->setRawValue(true);
    settings->autostartVideo()->setRawValue(false);
    settings->autoConnectMavlink()->setRawValue(false);
    _service = std::make_unique<MerovoService>(MerovoCredentialStore::MemoryOnly, nullptr, shortTimings());
}

void MerovoConnectionControllerTest::cleanup()
{
    _service.reset();
    _cloud.reset();
}

bool MerovoConnectionControllerTest::signIn()
{
    _service->signIn(_cloud->account().username, _cloud->account().password);
    return QTest::qWaitFor([this] { return _service->state() == MerovoService::Ready; }, 5000);
}

void MerovoConnectionControllerTest::connectsAndDisconnects()
{
    QVERIFY(signIn());
    QSignalSpy active(controller(), &MerovoConnectionController::activeTowerIdChanged);
    QList<MerovoService::State> states;
    connect(_service.get(), &MerovoService::stateChanged, this, [this, &states] { states.append(_service->state()); });

    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QCOMPARE(states, (QList<MerovoService::State>{MerovoService::AcquiringControl, MerovoService::Provisioning,
                                                  MerovoService::Connected}));
    QCOMPARE(active.count(), 1);
    QVERIFY(controller()->connected());
    QCOMPARE(controller()->activeTowerId(), QStringLiteral("tower-a"));
    // The spectator role is claimed on the terminal's record for the signed-in user.
    QTRY_COMPARE(_cloud->requests(QStringLiteral("towers/mongo-a")).size(), 1);
    const QJsonObject claim = QJsonDocument::fromJson(_cloud->requests(QStringLiteral("towers/mongo-a")).at(0).body).object();
    QCOMPARE(claim, QJsonObject({{"userControl", QJsonObject{{"spec", QJsonObject{{"override", false},
                                                                                  {"user", QJsonObject{{"_id", "user-1"}}}}}}}}));
    QTest::qWait(300);
    QVERIFY(controller()->warningMessage().isEmpty());

    states.clear();
    controller()->disconnectFromTerminal();
    QCOMPARE(states, (QList<MerovoService::State>{MerovoService::Releasing, MerovoService::Ready}));
    QCOMPARE(active.count(), 2);
    QVERIFY(!controller()->connected());

    // A second tear-down changes nothing.
    controller()->disconnectFromTerminal();
    QCOMPARE(active.count(), 2);
    QCOMPARE(_service->state(), MerovoService::Ready);
}

void MerovoConnectionControllerTest::refusedConnections_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("towerId");
    QTest::addColumn<QString>("warning");

    QTest::newRow("signed out") << "signed out" << "tower-a" << "";
    QTest::newRow("awaiting a code") << "code" << "tower-a" << "";
    QTest::newRow("in error") << "error" << "tower-a" << "";
    QTest::newRow("offline terminal") << "ready" << "tower-b" << "Terminal is offline";
    QTest::newRow("unknown terminal") << "ready" << "tower-z" << "Terminal is offline";
}

void MerovoConnectionControllerTest::refusedConnections()
{
    QFETCH(QString, situation);
    QFETCH(QString, towerId);
    QFETCH(QString, warning);

    if (situation == QLatin1String("code")) {
        _cloud->account().requireTwoFactor = true;
        _service->signIn(_cloud->account().username, _cloud->account().password);
        QTRY_COMPARE(_service->state(), MerovoService::Awaiting2FA);
    } else if (situation != QLatin1String("signed out")) {
        QVERIFY(signIn());
        if (situation == QLatin1String("error")) {
            QVERIFY(_service->setState(MerovoService::Error));
        }
    }
    const MerovoService::State before = _service->state();
    QSignalSpy states(_service.get(), &MerovoService::stateChanged);
    controller()->connectToTerminal(towerId);
    QCOMPARE(states.count(), 0);
    QCOMPARE(_service->state(), before);
    QVERIFY(!controller()->connected());
    QCOMPARE(controller()->warningMessage(), warning);
    QTest::qWait(50);
    QCOMPARE(_cloud->requests(QStringLiteral("towers/mongo-a")).size(), 0);
}

void MerovoConnectionControllerTest::sameTerminalThenAnother()
{
    QVERIFY(signIn());
    controller()->connectToTerminal(QStringLiteral("tower-b"));
    QCOMPARE(controller()->warningMessage(), QStringLiteral("Terminal is offline"));
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QVERIFY(controller()->warningMessage().isEmpty());

    QSignalSpy active(controller(), &MerovoConnectionController::activeTowerIdChanged);
    QSignalSpy warnings(controller(), &MerovoConnectionController::warningMessageChanged);
    QSignalSpy states(_service.get(), &MerovoService::stateChanged);
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QCOMPARE(active.count() + warnings.count() + states.count(), 0);

    // Another terminal: the first is torn down, then the second connected.
    controller()->connectToTerminal(QStringLiteral("tower-c"));
    QCOMPARE(active.count(), 2);
    QCOMPARE(controller()->activeTowerId(), QStringLiteral("tower-c"));
    QCOMPARE(_service->state(), MerovoService::Connected);
    QTRY_COMPARE(_cloud->requests(QStringLiteral("towers/mongo-c")).size(), 1);
}

void MerovoConnectionControllerTest::spectatorClaim_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("claimSetting");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("claims");
    QTest::addColumn<QString>("warning");

    QTest::newRow("answered") << "pilot" << true << 200 << false << 1 << "";
    QTest::newRow("refused") << "pilot" << true << 403 << false << 1 << "Spectator claim failed";
    QTest::newRow("silent") << "pilot" << true << 200 << true << 1 << "Spectator claim timed out";
    QTest::newRow("claim switched off") << "pilot" << false << 200 << false << 0 << "";
    QTest::newRow("no operate permission") << "viewer" << true << 200 << false << 0 << "";
}

void MerovoConnectionControllerTest::spectatorClaim()
{
    QFETCH(QString, role);
    QFETCH(bool, claimSetting);
    QFETCH(int, status);
    QFETCH(bool, silent);
    QFETCH(int, claims);
    QFETCH(QString, warning);

    _cloud->account().user.insert(QStringLiteral("role"), role);
    if (status != 200) {
        _cloud->controlScript().userControlFailures = {QStringLiteral("forbidden")};
    }
    _cloud->controlScript().userControlSilent = silent;
    SettingsManager::instance()->merovoSettings()->spectatorClaimOnConnect()->setRawValue(claimSetting);
    QVERIFY(signIn());
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QCOMPARE(_service->state(), MerovoService::Connected);
    // A failed or late claim leaves the connection up.
    QTest::qWait(400);
    QCOMPARE(_cloud->requests(QStringLiteral("towers/mongo-a")).size(), claims);
    QCOMPARE(controller()->warningMessage(), warning);
    QCOMPARE(_service->state(), MerovoService::Connected);
}

void MerovoConnectionControllerTest::followsTheTerminalOnline()
{
    QVERIFY(signIn());
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QSignalSpy blocked(controller(), &MerovoConnectionController::actionsBlockedChanged);

    _cloud->sendEvent(QStringLiteral("towers:disconnect"), QJsonObject{{"tower", QJsonObject{{"tower_id", "tower-a"}}}});
    QTRY_VERIFY(controller()->actionsBlocked());
    QCOMPARE(controller()->warningMessage(), QStringLiteral("Terminal went offline"));
    QVERIFY(controller()->connected());
    _cloud->sendEvent(QStringLiteral("towers:new"), QJsonObject{{"tower_id", "tower-a"}});
    QTRY_VERIFY(!controller()->actionsBlocked());
    QVERIFY(controller()->warningMessage().isEmpty());
    QCOMPARE(blocked.count(), 2);

    // Dropping out of the list blocks like going offline; a tear-down clears it.
    _service->terminalModel()->populateFromTowers({tower("c", "East Ridge", true)});
    QVERIFY(controller()->actionsBlocked());
    controller()->disconnectFromTerminal();
    QVERIFY(!controller()->actionsBlocked());
    QVERIFY(controller()->warningMessage().isEmpty());
}

void MerovoConnectionControllerTest::tearDownFromErrorKeepsTheError()
{
    QVERIFY(signIn());
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QVERIFY(_service->setState(MerovoService::Error));
    QSignalSpy active(controller(), &MerovoConnectionController::activeTowerIdChanged);
    controller()->disconnectFromTerminal();
    // "Signed in" would hide the failure behind it.
    QCOMPARE(_service->state(), MerovoService::Error);
    QCOMPARE(active.count(), 1);
    QVERIFY(!controller()->connected());
}

QTEST_MAIN(MerovoConnectionControllerTest)
#include "MerovoConnectionControllerTest.moc"
