#include "LoopbackHttpServer.h"
#include "ZVRNetworkHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkInformation>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

class ZVRNetworkHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultConfiguration();
    void attributesOverrideFields();
    void connectionCacheExpiry();
    void headersAreReplacedNotDuplicated();
    void httpStatusText_data();
    void httpStatusText();
    void basicAuthCredentials();
    void errorMessageOfReplies();
    void credentialsNeverLeaveTheirOrigin_data();
    void credentialsNeverLeaveTheirOrigin();
    void networkManagerFollowsDefaultProxy();
    void urlsForLogHideSecrets();
    void internetAvailability();

private:
    std::unique_ptr<QNetworkReply> get(QNetworkAccessManager &manager, const QNetworkRequest &request);
};

void ZVRNetworkHelperTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Zelvaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.1.106"));
}

std::unique_ptr<QNetworkReply> ZVRNetworkHelperTest::get(QNetworkAccessManager &manager, const QNetworkRequest &request)
{
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    if (!reply->isFinished()) {
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        (void)TestWait::forSignals(finished);
    }
    return reply;
}

void ZVRNetworkHelperTest::defaultConfiguration()
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1/x")));
    ZVRNetworkHelper::configureRequest(request, ZVRNetworkHelper::RequestConfig());

    QCOMPARE(request.transferTimeout(), 30000);
    QCOMPARE(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
             int(QNetworkRequest::NoLessSafeRedirectPolicy));
    QCOMPARE(request.attribute(QNetworkRequest::Http2AllowedAttribute).toBool(), true);
    QCOMPARE(request.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(), int(QNetworkRequest::PreferCache));
    QCOMPARE(request.attribute(QNetworkRequest::CacheSaveControlAttribute).toBool(), true);
    QCOMPARE(request.attribute(QNetworkRequest::BackgroundRequestAttribute).toBool(), false);
    QCOMPARE(request.rawHeader("User-Agent"), QByteArray("Zelvaro/5.1.106 (Qt ") + qVersion() + ")");
    QCOMPARE(request.rawHeader("Accept"), QByteArray("*/*"));
    QCOMPARE(request.rawHeader("Connection"), QByteArray("keep-alive"));
    QVERIFY(!request.hasRawHeader("Accept-Encoding"));
    QVERIFY(!request.hasRawHeader("Content-Type"));
    QVERIFY(!request.attribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute).isValid());

    ZVRNetworkHelper::RequestConfig noCache;
    noCache.allowCache = false;
    noCache.followRedirects = false;
    noCache.accept.clear();
    noCache.contentType = ZVRNetworkHelper::kContentTypeJson;
    QNetworkRequest other(QUrl(QStringLiteral("http://127.0.0.1/x")));
    ZVRNetworkHelper::configureRequest(other, noCache);
    QCOMPARE(other.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(), int(QNetworkRequest::AlwaysNetwork));
    QCOMPARE(other.attribute(QNetworkRequest::CacheSaveControlAttribute).toBool(), false);
    QCOMPARE(other.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(), int(QNetworkRequest::ManualRedirectPolicy));
    QVERIFY(!other.hasRawHeader("Accept"));
    QCOMPARE(other.rawHeader("Content-Type"), QByteArray("application/json"));
}

void ZVRNetworkHelperTest::attributesOverrideFields()
{
    ZVRNetworkHelper::RequestConfig config;
    config.attributes.append({QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork});
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1/x")));
    ZVRNetworkHelper::configureRequest(request, config);
    QCOMPARE(request.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(), int(QNetworkRequest::AlwaysNetwork));
}

void ZVRNetworkHelperTest::connectionCacheExpiry()
{
    ZVRNetworkHelper::RequestConfig config;
    config.connectionCacheExpirySecs = 0;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1/x")));
    ZVRNetworkHelper::configureRequest(request, config);
    const QVariant expiry = request.attribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute);
    QVERIFY(expiry.isValid());
    QCOMPARE(expiry.toInt(), 0);
}

void ZVRNetworkHelperTest::headersAreReplacedNotDuplicated()
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1/x")));
    request.setRawHeader("User-Agent", "old");
    request.setRawHeader("Accept", "text/html");
    request.setRawHeader("X-Keep", "kept");
    ZVRNetworkHelper::RequestConfig config;
    config.userAgent = QStringLiteral("Custom/1");
    ZVRNetworkHelper::configureRequest(request, config);

    const QList<QByteArray> names = request.rawHeaderList();
    QCOMPARE(names.count("User-Agent"), 1);
    QCOMPARE(names.count("Accept"), 1);
    QCOMPARE(request.rawHeader("User-Agent"), QByteArray("Custom/1"));
    QCOMPARE(request.rawHeader("Accept"), QByteArray("*/*"));
    QCOMPARE(request.rawHeader("X-Keep"), QByteArray("kept"));
}

void ZVRNetworkHelperTest::httpStatusText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("100") << 100 << "Continue";
    QTest::newRow("200") << 200 << "OK";
    QTest::newRow("301") << 301 << "Moved Permanently";
    QTest::newRow("404") << 404 << "Not Found";
    QTest::newRow("418") << 418 << "I'm a teapot";
    QTest::newRow("599") << 599 << "Network Connect Timeout Error";
    QTest::newRow("209") << 209 << "Unknown Status (209)";
    QTest::newRow("-1") << -1 << "Unknown Status (-1)";
}

void ZVRNetworkHelperTest::httpStatusText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(ZVRNetworkHelper::httpStatusText(code), text);
}

void ZVRNetworkHelperTest::basicAuthCredentials()
{
    QCOMPARE(ZVRNetworkHelper::createBasicAuthCredentials(QString(), QString()), QStringLiteral("Og=="));
    QCOMPARE(ZVRNetworkHelper::createBasicAuthCredentials(QStringLiteral("Aladdin"), QStringLiteral("open sesame")),
             QStringLiteral("QWxhZGRpbjpvcGVuIHNlc2FtZQ=="));

    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1/x")));
    request.setRawHeader("Authorization", "Bearer old");
    request.setRawHeader("X-Keep", "kept");
    ZVRNetworkHelper::setBasicAuth(request, QStringLiteral("Og=="));
    QCOMPARE(request.rawHeader("Authorization"), QByteArray("Basic Og=="));
    QCOMPARE(request.rawHeaderList().count("Authorization"), 1);
    QCOMPARE(request.rawHeader("X-Keep"), QByteArray("kept"));
}

void ZVRNetworkHelperTest::errorMessageOfReplies()
{
    QCOMPARE(ZVRNetworkHelper::errorMessage(nullptr), QStringLiteral("No reply"));

    LoopbackHttpServer server;
    QVERIFY(server.start());
    server.setBody(QStringLiteral("/busy"), "try later", 503);
    server.setBody(QStringLiteral("/same"), QByteArray(), 304);
    server.setBody(QStringLiteral("/ok"), "fine");

    QNetworkAccessManager manager;
    auto busy = get(manager, QNetworkRequest(server.url(QStringLiteral("/busy"))));
    // A 5xx reply is a network error in Qt: the reply's own text wins over the status.
    QCOMPARE(busy->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    QVERIFY(busy->error() != QNetworkReply::NoError);
    QCOMPARE(ZVRNetworkHelper::errorMessage(busy.get()), busy->errorString());

    auto same = get(manager, QNetworkRequest(server.url(QStringLiteral("/same"))));
    QCOMPARE(ZVRNetworkHelper::errorMessage(same.get()), QString());

    auto ok = get(manager, QNetworkRequest(server.url(QStringLiteral("/ok"))));
    QCOMPARE(ZVRNetworkHelper::errorMessage(ok.get()), QString());

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("local.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("local");
    file.close();
    auto local = get(manager, QNetworkRequest(QUrl::fromLocalFile(file.fileName())));
    QCOMPARE(ZVRNetworkHelper::errorMessage(local.get()), QString());
}

void ZVRNetworkHelperTest::credentialsNeverLeaveTheirOrigin_data()
{
    QTest::addColumn<bool>("withCredentials");
    QTest::addColumn<bool>("authBeforeConfigure");
    QTest::addColumn<bool>("crossOrigin");
    QTest::addColumn<bool>("followed");

    QTest::newRow("anonymous, other origin") << false << false << true << true;
    QTest::newRow("credentials, same origin") << true << false << false << true;
    QTest::newRow("credentials, other origin") << true << false << true << false;
    QTest::newRow("credentials set first, other origin") << true << true << true << false;
}

void ZVRNetworkHelperTest::credentialsNeverLeaveTheirOrigin()
{
    QFETCH(bool, withCredentials);
    QFETCH(bool, authBeforeConfigure);
    QFETCH(bool, crossOrigin);
    QFETCH(bool, followed);

    LoopbackHttpServer origin;
    LoopbackHttpServer elsewhere;
    QVERIFY(origin.start());
    QVERIFY(elsewhere.start());
    LoopbackHttpServer &target = crossOrigin ? elsewhere : origin;
    target.setBody(QStringLiteral("/landing"), "landed");
    origin.setRedirect(QStringLiteral("/start"), 302, target.url(QStringLiteral("/landing")).toEncoded());

    QNetworkRequest request(origin.url(QStringLiteral("/start")));
    const QString credentials = ZVRNetworkHelper::createBasicAuthCredentials(QStringLiteral("pilot"), QStringLiteral("secret"));
    if (withCredentials && authBeforeConfigure) {
        ZVRNetworkHelper::setBasicAuth(request, credentials);
    }
    ZVRNetworkHelper::configureRequest(request, ZVRNetworkHelper::RequestConfig());
    if (withCredentials && !authBeforeConfigure) {
        ZVRNetworkHelper::setBasicAuth(request, credentials);
    }

    QNetworkAccessManager manager;
    auto reply = get(manager, request);
    QCOMPARE(target.requestCount(QStringLiteral("/landing")), followed ? 1 : 0);
    if (followed) {
        QCOMPARE(reply->readAll(), QByteArray("landed"));
    } else {
        QVERIFY(reply->error() != QNetworkReply::NoError);
    }
    if (followed && withCredentials) {
        QCOMPARE(target.requests().last().header("Authorization"), QByteArray("Basic ") + credentials.toLatin1());
    }
}

void ZVRNetworkHelperTest::networkManagerFollowsDefaultProxy()
{
    QObject parent;
    QNetworkAccessManager *manager = ZVRNetworkHelper::createNetworkManager(&parent);
    QCOMPARE(manager->parent(), &parent);
    QCOMPARE(manager->proxy().type(), QNetworkProxy::DefaultProxy);
}

void ZVRNetworkHelperTest::urlsForLogHideSecrets()
{
    const QUrl url(QStringLiteral("https://pilot:secret@tiles.example.test/a/b.png?token=abc123#frag"));
    const QString safe = ZVRNetworkHelper::urlForLog(url);
    QCOMPARE(safe, QStringLiteral("https://tiles.example.test/a/b.png"));

    const QString text = QStringLiteral("Error transferring %1 - server replied: Not Found").arg(url.toString());
    const QString scrubbed = ZVRNetworkHelper::scrubUrl(text, url);
    QVERIFY2(!scrubbed.contains(QStringLiteral("abc123")), qPrintable(scrubbed));
    QVERIFY(!scrubbed.contains(QStringLiteral("secret")));
    QVERIFY(scrubbed.contains(safe));
}

void ZVRNetworkHelperTest::internetAvailability()
{
    ZVRNetworkHelper::setForcedOfflineForTest(true);
    QVERIFY(!ZVRNetworkHelper::isInternetAvailable());
    ZVRNetworkHelper::setForcedOfflineForTest(false);
    // Only a backend that reports Disconnected makes a host offline; having no backend
    // (as on CI machines) does not.
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (info && info->supports(QNetworkInformation::Feature::Reachability)
        && info->reachability() == QNetworkInformation::Reachability::Disconnected) {
        QSKIP("this host reports itself disconnected");
    }
    QVERIFY(ZVRNetworkHelper::isInternetAvailable());
}

QTEST_GUILESS_MAIN(ZVRNetworkHelperTest)
#include "ZVRNetworkHelperTest.moc"
