#include "Fact.h"
#include "LoopbackCloud.h"
#include "MerovoApiClient.h"
#include "MerovoAuthClient.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "MerovoSocketClient.h"
#include "SettingsManager.h"
#include "TestWait.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

Q_IMPORT_QML_PLUGIN(Zelvaro_MerovoPlugin)

namespace {

QMutex s_merovoLogMutex;
QStringList s_merovoLog;
QtMessageHandler s_defaultHandler = nullptr;

void keepMerovoLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("Merovo")) {
        QMutexLocker lock(&s_merovoLogMutex);
        s_merovoLog.append(message);
    }
    if (type != QtDebugMsg && s_defaultHandler) {
        s_defaultHandler(type, context, message);
    }
}

// A key store that outlives the services, as the system's does across runs.
class SharedKeychain : public MerovoCredentialStore::Backend
{
public:
    explicit SharedKeychain(QHash<QString, QString> *entries)
        : _entries(entries)
    {
    }
    void run(MerovoCredentialStore::Operation operation, const QString &, const QString &key, const QString &token,
             QObject *context, Done done) override
    {
        int error = MerovoCredentialStore::kNoError;
        QString data;
        if (operation == MerovoCredentialStore::Operation::Store) {
            _entries->insert(key, token);
        } else if (operation == MerovoCredentialStore::Operation::Load) {
            error = _entries->contains(key) ? MerovoCredentialStore::kNoError : MerovoCredentialStore::kEntryNotFound;
            data = _entries->value(key);
        } else {
            _entries->remove(key);
        }
        QMetaObject::invokeMethod(context, [done, error, data] { done(error, data); }, Qt::QueuedConnection);
    }

private:
    QHash<QString, QString> *_entries;
};

} // namespace

class MerovoServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void signsInWithACodeAndFollowsTerminals();
    void signOutAtQuit_data();
    void signOutAtQuit();
    void signInFailures_data();
    void signInFailures();
    void cookieSessionReachesReady();
    void restoresAfterRestartOnlyWithAKeyStore_data();
    void restoresAfterRestartOnlyWithAKeyStore();
    void bootstrapFailures_data();
    void bootstrapFailures();
    void socketErrorEndsTheSession();
    void initOnceAndGuardedTransitions();
    void serverAddressAppliesAtNextStart();
    void serverAddressIsABaseDomain_data();
    void serverAddressIsABaseDomain();
    void plainEndpointsOnlyOnThisHost();
    void qmlSingletonSignsIn();

private:
    bool _signIn(MerovoService &service);
    std::unique_ptr<LoopbackCloud> _cloud;
};

void MerovoServiceTest::initTestCase()
{
    SettingsManager::instance()->init();
    QLoggingCategory::setFilterRules(QStringLiteral("Merovo.debug=true"));
    s_defaultHandler = qInstallMessageHandler(keepMerovoLog);
}

void MerovoServiceTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    // Without a trailing slash: the service appends it, so requests stay under /api/v1/.
    qputenv("ZVR_MEROVO_API_URL", _cloud->apiUrl().toEncoded());
    qputenv("ZVR_MEROVO_WS_URL", _cloud->websocketUrl().toEncoded());
    SettingsManager::instance()->merovoSettings()->autoRestoreSession()->setRawValue(true);
    QMutexLocker lock(&s_merovoLogMutex);
    s_merovoLog.clear();
}

void MerovoServiceTest::cleanup()
{
    _cloud.reset();
}

bool MerovoServiceTest::_signIn(MerovoService &service)
{
    service.signIn(_cloud->account().username, _cloud->account().password);
    if (_cloud->account().requireTwoFactor) {
        if (!TestWait::until([&service] { return service.state() == MerovoService::Awaiting2FA; })) {
            return false;
        }
        service.submitTwoFactorCode(_cloud->account().twoFactorCode);
    }
    return TestWait::until([&service] { return service.state() == MerovoService::Ready; });
}

void MerovoServiceTest::signsInWithACodeAndFollowsTerminals()
{
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    QSignalSpy states(&service, &MerovoService::stateChanged);

    // A wrong code keeps the session waiting for another.
    service.signIn(QStringLiteral("pilot"), QStringLiteral("secret-password"));
    QCOMPARE(service.state(), MerovoService::Authenticating);
    QTRY_COMPARE(service.state(), MerovoService::Awaiting2FA);
    service.submitTwoFactorCode(QStringLiteral("000000"));
    QTRY_COMPARE(service.errorMessage(), QStringLiteral("Invalid two-factor code"));
    QCOMPARE(service.state(), MerovoService::Awaiting2FA);
    service.submitTwoFactorCode(QStringLiteral("123456"));
    QTRY_COMPARE(service.state(), MerovoService::Ready);
    QVERIFY(service.errorType().isEmpty());

    QCOMPARE(service.userDisplayName(), QStringLiteral("Pilot One"));
    QCOMPARE(service.organizationName(), QStringLiteral("Loopback Aero"));
    QCOMPARE(service.role(), QStringLiteral("pilot"));
    QVERIFY(service.canOperate() && service.canView() && !service.canManageOrg());
    QCOMPARE(SettingsManager::instance()->merovoSettings()->username()->rawValue().toString(), QStringLiteral("pilot"));
    QCOMPARE(_cloud->requests(QStringLiteral("towers/")).last().header("app-token"), QByteArray("session-token-1"));
    // Ready is reached as the join is sent; the cloud reads it a moment later.
    QVERIFY(_cloud->waitForFrame(QStringLiteral(R"(42["join",{"room":"organization_org-1"}])")));

    MerovoTerminalModel *model = service.terminalModel();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(0), MerovoTerminalModel::DisplayNameRole).toString(), QStringLiteral("North Field"));
    _cloud->sendEvent(QStringLiteral("towers:disconnect"), QJsonObject{{"tower", QJsonObject{{"tower_id", "tower-a"}}}});
    QTRY_COMPARE(model->data(model->index(0), MerovoTerminalModel::OnlineRole), QVariant(false));
    _cloud->sendEvent(QStringLiteral("towers:new"), QJsonObject{{"tower_id", "tower-b"}});
    QTRY_COMPARE(model->data(model->index(1), MerovoTerminalModel::OnlineRole), QVariant(true));

    service.signOut();
    QCOMPARE(service.state(), MerovoService::LoggedOut);
    QCOMPARE(model->rowCount(), 0);
    QTRY_COMPARE(_cloud->requestCount(QStringLiteral("auth/signout")), 1);
    QCOMPARE(_cloud->requests(QStringLiteral("auth/signout")).at(0).header("app-token"), QByteArray("session-token-1"));

    // Nothing secret reaches the log, though the log saw the whole session.
    QMutexLocker lock(&s_merovoLogMutex);
    QVERIFY(s_merovoLog.join(QLatin1Char('\n')).contains(QLatin1String("api.towers")));
    for (const QString &line : std::as_const(s_merovoLog)) {
        QVERIFY2(!line.contains(QLatin1String("session-token-1")) && !line.contains(QLatin1String("secret-password"))
                     && !line.contains(QLatin1String("123456")),
                 qPrintable(line));
    }
}

// At the quit the event loop has ended: the sign-out reaches the server only while the quit
// waits for it, and a server that never answers holds the quit no longer than asked.
void MerovoServiceTest::signOutAtQuit_data()
{
    QTest::addColumn<bool>("serverAnswers");
    QTest::newRow("answered") << true;
    QTest::newRow("silent server") << false;
}

void MerovoServiceTest::signOutAtQuit()
{
    QFETCH(bool, serverAnswers);
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    _cloud->account().requireTwoFactor = false;
    QVERIFY(_signIn(service));
    if (!serverAnswers) {
        LoopbackHttpServer::Response silent;
        silent.body = QByteArrayLiteral("{\"success\":true}");
        silent.stall = true;
        _cloud->http().setResponse(QStringLiteral("/api/v1/auth/signout"), silent);
    }

    service.signOut();
    QCOMPARE(service.waitForSignOut(serverAnswers ? 60000 : 300), serverAnswers);
    if (serverAnswers) {
        // Counted without running events again: the quit would not.
        QCOMPARE(_cloud->requestCount(QStringLiteral("auth/signout")), 1);
        QCOMPARE(_cloud->requests(QStringLiteral("auth/signout")).at(0).header("app-token"), QByteArray("session-token-1"));
    } else {
        QVERIFY(service.authClient()->signOutPending());
        QTRY_COMPARE(_cloud->requestCount(QStringLiteral("auth/signout")), 1);
    }
}

void MerovoServiceTest::signInFailures_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("errorType");
    QTest::addColumn<QString>("errorMessage");

    QTest::newRow("expired two-factor session") << "expired" << "http_error"
                                                << "The two-factor session has expired. Sign in again.";
    QTest::newRow("session conflict") << "conflict" << "session_conflict" << "This account is already signed in elsewhere";
    QTest::newRow("wrong password") << "password" << "http_error" << "Invalid username or password";
}

void MerovoServiceTest::signInFailures()
{
    QFETCH(QString, script);
    QFETCH(QString, errorType);
    QFETCH(QString, errorMessage);

    MerovoService service(MerovoCredentialStore::MemoryOnly);
    QString password = _cloud->account().password;
    if (script == QLatin1String("expired")) {
        _cloud->http().setBody(QStringLiteral("/api/v1/auth/2fa/validate"), R"({"status":"fail","message":"Invalid session"})",
                               400);
    } else if (script == QLatin1String("conflict")) {
        _cloud->account().conflict = true;
    } else {
        password = QStringLiteral("wrong");
    }
    service.signIn(_cloud->account().username, password);
    if (script == QLatin1String("expired")) {
        QTRY_COMPARE(service.state(), MerovoService::Awaiting2FA);
        service.submitTwoFactorCode(_cloud->account().twoFactorCode);
    }
    QTRY_COMPARE(service.state(), MerovoService::Error);
    QCOMPARE(service.errorType(), errorType);
    QCOMPARE(service.errorMessage(), errorMessage);
    QVERIFY(!service.loggedIn());

    if (script == QLatin1String("conflict")) {
        QCOMPARE(service.sessionConflictUserAgent(), QStringLiteral("Other Station/1.0"));
        QCOMPARE(service.sessionConflictLastActiveAt().toUTC(), QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30), Qt::UTC));
        // The forced retry ends the other session and goes on.
        service.signIn(_cloud->account().username, password, true);
        QTRY_COMPARE(service.state(), MerovoService::Awaiting2FA);
        QVERIFY(service.errorType().isEmpty());
        QVERIFY(_cloud->requests(QStringLiteral("auth/signin")).last().body.contains("\"forceLogin\":true"));
    }
}

void MerovoServiceTest::cookieSessionReachesReady()
{
    _cloud->account().cookieSession = true;
    _cloud->account().requireTwoFactor = false;
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    QVERIFY(_signIn(service));
    const auto organization = _cloud->requests(QStringLiteral("organization")).last();
    QVERIFY(organization.headers.contains({"app-token", ""}));
    QVERIFY(organization.header("Cookie").contains("merovo_session=session-token-1"));
    QVERIFY(_cloud->handshakes().last().rawHeader("Cookie").contains("merovo_session=session-token-1"));
}

void MerovoServiceTest::restoresAfterRestartOnlyWithAKeyStore_data()
{
    QTest::addColumn<bool>("keyStore");
    QTest::newRow("key store answers") << true;
    QTest::newRow("no key store") << false;
}

void MerovoServiceTest::restoresAfterRestartOnlyWithAKeyStore()
{
    QFETCH(bool, keyStore);
    QHash<QString, QString> keychain;
    {
        MerovoService first(MerovoCredentialStore::Automatic);
        if (keyStore) {
            first.credentialStore()->setBackend(std::make_unique<SharedKeychain>(&keychain));
        }
        first.init();
        QTRY_COMPARE(first.state(), MerovoService::LoggedOut);
        QVERIFY(_signIn(first));
    }
    QCOMPARE(keychain.value(QStringLiteral("session-token")), keyStore ? QStringLiteral("session-token-1") : QString());

    MerovoService restarted(MerovoCredentialStore::Automatic);
    if (keyStore) {
        restarted.credentialStore()->setBackend(std::make_unique<SharedKeychain>(&keychain));
    }
    restarted.init();
    if (keyStore) {
        QTRY_COMPARE(restarted.state(), MerovoService::Ready);
        QCOMPARE(_cloud->requestCount(QStringLiteral("auth/signin-by-token")), 1);
        QCOMPARE(restarted.terminalModel()->rowCount(), 2);
        // Sign-out forgets the stored token.
        restarted.signOut();
        QTRY_VERIFY(keychain.isEmpty());
    } else {
        QTest::qWait(200);
        QCOMPARE(restarted.state(), MerovoService::LoggedOut);
        QVERIFY(restarted.errorType().isEmpty());
        QVERIFY(!restarted.persistentStorageAvailable());
        QCOMPARE(_cloud->requestCount(QStringLiteral("auth/signin-by-token")), 0);
        // Sign-out without any token still tells the server.
        restarted.signOut();
        QTRY_COMPARE(_cloud->requestCount(QStringLiteral("auth/signout")), 1);
        QVERIFY(!_cloud->requests(QStringLiteral("auth/signout")).at(0).headers.contains({"app-token", ""}));
    }
}

void MerovoServiceTest::bootstrapFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("errorType");
    QTest::addColumn<QString>("errorMessage");

    QTest::newRow("401") << "teams" << 401 << QByteArray(R"({"status":"fail","message":"Invalid token"})")
                         << int(MerovoService::LoggedOut) << "session_invalid" << "Invalid token";
    QTest::newRow("revoked") << "organization" << 409
                             << QByteArray(R"({"status":"fail","code":"ORG_ACCESS_REVOKED","message":"Access revoked"})")
                             << int(MerovoService::LoggedOut) << "ORG_ACCESS_REVOKED" << "Access revoked";
    QTest::newRow("towers as object") << "towers/" << 200 << QByteArray(R"({"status":"success","data":{"a":1}})")
                                      << int(MerovoService::Error) << "invalid_towers_response"
                                      << "The tower inventory response is not an array";
    QTest::newRow("server error") << "teams" << 500 << QByteArray(R"({"status":"error"})") << int(MerovoService::Error)
                                  << "http_error" << "HTTP error 500";
}

void MerovoServiceTest::bootstrapFailures()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, state);
    QFETCH(QString, errorType);
    QFETCH(QString, errorMessage);

    _cloud->http().setBody(QStringLiteral("/api/v1/") + path, body, status);
    _cloud->account().requireTwoFactor = false;
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    service.signIn(_cloud->account().username, _cloud->account().password);
    QTRY_COMPARE(int(service.state()), state);
    QTRY_COMPARE(service.errorType(), errorType);
    QCOMPARE(service.errorMessage(), errorMessage);
    QCOMPARE(_cloud->socketConnectionCount(), 0);
    if (state == MerovoService::LoggedOut) {
        QVERIFY(service.authClient()->userId().isEmpty());
        QVERIFY(service.apiClient()->sessionToken().isEmpty());
    }
}

void MerovoServiceTest::socketErrorEndsTheSession()
{
    _cloud->socketScript().connectError = QStringLiteral("Organization not allowed");
    _cloud->account().requireTwoFactor = false;
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    service.signIn(_cloud->account().username, _cloud->account().password);
    QTRY_COMPARE(service.state(), MerovoService::Error);
    QCOMPARE(service.errorType(), QStringLiteral("connect_error"));
    QCOMPARE(service.errorMessage(), QStringLiteral("Organization not allowed"));

    // A later socket error keeps the first one.
    QSignalSpy errors(&service, &MerovoService::errorChanged);
    service.socketClient()->connectToServer();
    QTRY_COMPARE(service.socketClient()->state(), MerovoSocketClient::State::Error);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(service.state(), MerovoService::Error);

    // Sign in again from Error: the account was signed in when the socket failed, and a
    // sign-in is still accepted.
    _cloud->socketScript().connectError.clear();
    QCOMPARE(service.authClient()->state(), MerovoAuthClient::Ready);
    QVERIFY(_signIn(service));
    QCOMPARE(_cloud->requestCount(QStringLiteral("auth/signin")), 2);
}

void MerovoServiceTest::initOnceAndGuardedTransitions()
{
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    service.init();
    service.init();
    {
        QMutexLocker lock(&s_merovoLogMutex);
        QCOMPARE(s_merovoLog.count(QStringLiteral("init")), 1);
    }
    QVERIFY(!service.setState(MerovoService::LoggedOut));
    QVERIFY(!service.setState(MerovoService::Ready));
    QVERIFY(service.setState(MerovoService::Authenticating));
    QVERIFY(service.setState(MerovoService::Ready));
    QVERIFY(!service.setState(MerovoService::Authenticating));
    QMutexLocker lock(&s_merovoLogMutex);
    QVERIFY(s_merovoLog.last().contains(QLatin1String("\\\"operation\\\":\\\"service.transitionRejected\\\"")));
}

void MerovoServiceTest::serverAddressAppliesAtNextStart()
{
    qunsetenv("ZVR_MEROVO_API_URL");
    qunsetenv("ZVR_MEROVO_WS_URL");
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    service.init();
    QCOMPARE(service.apiBaseUrl(), QUrl(QStringLiteral("https://api.merovo.cloud/api/v1")));
    Fact *address = SettingsManager::instance()->merovoSettings()->serverAddress();
    address->setRawValue(QStringLiteral("example.org"));
    // The endpoints stay until the next start, and the change says so (the settings page then
    // asks for a restart) rather than seeming to take effect.
    QCOMPARE(service.apiBaseUrl(), QUrl(QStringLiteral("https://api.merovo.cloud/api/v1")));
    QVERIFY(address->zvrRebootRequired());
    address->setRawValue(address->rawDefaultValue());
}

void MerovoServiceTest::serverAddressIsABaseDomain_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("apiUrl");
    QTest::newRow("domain") << "example.org" << "https://api.example.org/api/v1";
    QTest::newRow("with scheme") << "https://example.org" << "https://api.merovo.cloud/api/v1";
    QTest::newRow("with port") << "example.org:8443" << "https://api.merovo.cloud/api/v1";
    QTest::newRow("with path") << "example.org/api" << "https://api.merovo.cloud/api/v1";
    QTest::newRow("empty") << "" << "https://api.merovo.cloud/api/v1";
}

// The page refuses anything but a base domain; one stored anyway (by hand) falls back to the default.
void MerovoServiceTest::serverAddressIsABaseDomain()
{
    QFETCH(QString, address);
    QFETCH(QString, apiUrl);
    const bool accepted = apiUrl != QLatin1String("https://api.merovo.cloud/api/v1");
    Fact *fact = SettingsManager::instance()->merovoSettings()->serverAddress();
    QCOMPARE(fact->validate(address, false).isEmpty(), accepted);

    qunsetenv("ZVR_MEROVO_API_URL");
    qunsetenv("ZVR_MEROVO_WS_URL");
    fact->setRawValue(address);
    if (!accepted) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Server address is not a base domain"));
    }
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    fact->setRawValue(fact->rawDefaultValue());
    QCOMPARE(service.apiBaseUrl(), QUrl(apiUrl));
}

void MerovoServiceTest::plainEndpointsOnlyOnThisHost()
{
    QCOMPARE(MerovoService::acceptedOverride(QStringLiteral("http://127.0.0.1:8080/api"), QStringLiteral("https"), "API"),
             QUrl("http://127.0.0.1:8080/api"));
    QCOMPARE(MerovoService::acceptedOverride(QStringLiteral("https://cloud.example/api"), QStringLiteral("https"), "API"),
             QUrl("https://cloud.example/api"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("only \"https\" or a loopback host.*http://cloud.example/api"));
    QCOMPARE(MerovoService::acceptedOverride(QStringLiteral("http://cloud.example/api?app-token=x"), QStringLiteral("https"),
                                             "API"),
             QUrl());

    qputenv("ZVR_MEROVO_WS_URL", "ws://relay.example/socket.io/");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("only \"wss\" or a loopback host"));
    MerovoService service(MerovoCredentialStore::MemoryOnly);
    QCOMPARE(service.websocketUrl().scheme(), QStringLiteral("wss"));
    QCOMPARE(service.apiBaseUrl(), _cloud->apiUrl());
}

void MerovoServiceTest::qmlSingletonSignsIn()
{
    _cloud->account().requireTwoFactor = false;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Zelvaro.Merovo
        Window {
            property int serviceState: MerovoService.state
            function signIn(user, password) { MerovoService.signIn(user, password) }
            function signOut() { MerovoService.signOut() }
        })", QUrl());
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    QCOMPARE(window->property("serviceState").toInt(), int(MerovoService::LoggedOut));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "signIn", Q_ARG(QVariant, _cloud->account().username),
                                      Q_ARG(QVariant, _cloud->account().password)));
    QTRY_COMPARE(window->property("serviceState").toInt(), int(MerovoService::Ready));
    QCOMPARE(MerovoService::instance()->terminalModel()->rowCount(), 2);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "signOut"));
    QCOMPARE(window->property("serviceState").toInt(), int(MerovoService::LoggedOut));
}

QTEST_MAIN(MerovoServiceTest)
#include "MerovoServiceTest.moc"
