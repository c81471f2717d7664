#include "LoopbackHttpServer.h"
#include "TestWait.h"
#include "ZVRCachedFileDownload.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkCacheMetaData>
#include <QtNetwork/QNetworkDiskCache>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

QByteArray readDownloadedFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ZVRCachedFileDownloadTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstDownloadFillsAndStampsCache();
    void freshEntryIsServedWithoutNetwork();
    void cacheReadDoesNotRestartAge();
    void staleEntryIsFetchedAgain();
    void serverDownFallsBackOnce();
    void noCacheWithoutEntryFailsOnce();
    void withoutCacheDirectory();
    void cancelGivesOneFinished();
    void ageQueries();
    void cachedPathGivesFreshCopies();
    void sameFileNameDifferentUrls();
    void cacheMaintenance();

private:
    bool fetch(ZVRCachedFileDownload &download, const QString &url, int maxAge, QList<QVariant> *result = nullptr);
    void backdate(const QString &url, int secondsAgo);
    QString url(const QString &p) const { return _server->url(p).toString(); }

    std::unique_ptr<QTemporaryDir> _dir;
    LoopbackHttpServer *_server = nullptr;
    QString _cacheDir;
};

void ZVRCachedFileDownloadTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    _cacheDir = _dir->filePath(QStringLiteral("cache"));
    _server = new LoopbackHttpServer(this);
    QVERIFY(_server->start());
    // No HTTP caching headers: the age rule is the class's own.
    _server->setBody(QStringLiteral("/meta.json"), "{\"v\": 1}");
}

void ZVRCachedFileDownloadTest::cleanup()
{
    delete _server;
    _server = nullptr;
    _dir.reset();
}

bool ZVRCachedFileDownloadTest::fetch(ZVRCachedFileDownload &download, const QString &u, int maxAge, QList<QVariant> *result)
{
    QSignalSpy finished(&download, &ZVRCachedFileDownload::finished);
    if (!download.download(u, maxAge)) {
        return false;
    }
    if (!finished.wait(10000) || finished.count() != 1) {
        return false;
    }
    if (result) {
        *result = finished.first();
    }
    return finished.first().at(0).toBool();
}

void ZVRCachedFileDownloadTest::backdate(const QString &u, int secondsAgo)
{
    QNetworkDiskCache cache;
    cache.setCacheDirectory(_cacheDir);
    QNetworkCacheMetaData metaData = cache.metaData(QUrl::fromUserInput(u));
    QVERIFY(metaData.isValid());
    QNetworkCacheMetaData::AttributesMap attributes = metaData.attributes();
    attributes.insert(QNetworkRequest::User, QDateTime::currentDateTime().addSecs(-secondsAgo));
    metaData.setAttributes(attributes);
    cache.updateMetaData(metaData);
}

void ZVRCachedFileDownloadTest::firstDownloadFillsAndStampsCache()
{
    ZVRCachedFileDownload download(_cacheDir);
    QList<QVariant> result;
    QVERIFY(fetch(download, url(QStringLiteral("/meta.json")), 100, &result));
    QCOMPARE(result.at(3).toBool(), false);
    QCOMPARE(readDownloadedFile(result.at(1).toString()), QByteArray("{\"v\": 1}"));
    QCOMPARE(_server->requestCount(QStringLiteral("/meta.json")), 1);
    QVERIFY(download.isCached(url(QStringLiteral("/meta.json"))));
    QVERIFY(download.cacheAge(url(QStringLiteral("/meta.json"))) >= 0);
    QVERIFY(download.cacheAge(url(QStringLiteral("/meta.json"))) < 60);
    // The delivered copy lives in a per-user folder, not the shared temporary directory.
    QVERIFY(!result.at(1).toString().startsWith(QDir::tempPath()));
}

void ZVRCachedFileDownloadTest::freshEntryIsServedWithoutNetwork()
{
    ZVRCachedFileDownload download(_cacheDir);
    QVERIFY(fetch(download, url(QStringLiteral("/meta.json")), 100));
    _server->setBody(QStringLiteral("/meta.json"), "{\"v\": 2}");

    for (int maxAge : {100, 0}) {
        QList<QVariant> result;
        QVERIFY(fetch(download, url(QStringLiteral("/meta.json")), maxAge, &result));
        QCOMPARE(result.at(3).toBool(), true);
        QVERIFY(download.fromCache());
        QCOMPARE(readDownloadedFile(result.at(1).toString()), QByteArray("{\"v\": 1}"));
    }
    QCOMPARE(_server->requestCount(QStringLiteral("/meta.json")), 1);
}

void ZVRCachedFileDownloadTest::cacheReadDoesNotRestartAge()
{
    ZVRCachedFileDownload download(_cacheDir);
    QVERIFY(fetch(download, url(QStringLiteral("/meta.json")), 100));
    backdate(url(QStringLiteral("/meta.json")), 80);

    QList<QVariant> result;
    QVERIFY(fetch(download, url(QStringLiteral("/meta.json")), 100, &result));
    QCOMPARE(result.at(3).toBool(), true);
    // Served from the cache, so still 80 s old: a busy entry must still expire and refresh.
    QVERIFY(download.cacheAge(url(QStringLiteral("/meta.json"))) >= 80);
    QVERIFY(!download.isCached(url(QStringLiteral("/meta.json")), 79));
}

void ZVRCachedFileDownloadTest::staleEntryIsFetchedAgain()
{
    ZVRCachedFileDownload download(_cacheDir);
    QVERIFY(fetch(download, url(QStringLiteral("/meta.json")), 100));
    backdate(url(QStringLiteral("/meta.json")), 200);
    _server->setBody(QStringLiteral("/meta.json"), "{\"v\": 2}");

    QList<QVariant> result;
    QVERIFY(fetch(download, url(QStringLiteral("/meta.json")), 100, &result));
    QCOMPARE(result.at(3).toBool(), false);
    QCOMPARE(readDownloadedFile(result.at(1).toString()), QByteArray("{\"v\": 2}"));
    QCOMPARE(_server->requestCount(QStringLiteral("/meta.json")), 2);
    QVERIFY(download.cacheAge(url(QStringLiteral("/meta.json"))) < 60);
}

void ZVRCachedFileDownloadTest::serverDownFallsBackOnce()
{
    ZVRCachedFileDownload download(_cacheDir);
    QVERIFY(fetch(download, url(QStringLiteral("/meta.json")), 100));
    backdate(url(QStringLiteral("/meta.json")), 200);
    const QString u = url(QStringLiteral("/meta.json"));
    _server->stop();

    QSignalSpy finished(&download, &ZVRCachedFileDownload::finished);
    QVERIFY(download.download(u, 100));
    QVERIFY(TestWait::forSignals(finished));
    // What the reply still had queued has been delivered.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(finished.first().at(3).toBool(), true);
    QCOMPARE(readDownloadedFile(finished.first().at(1).toString()), QByteArray("{\"v\": 1}"));
    QVERIFY(!download.running());
    // The fallback did not make the old content young again.
    QVERIFY(download.cacheAge(u) >= 200);
}

void ZVRCachedFileDownloadTest::noCacheWithoutEntryFailsOnce()
{
    const QString u = url(QStringLiteral("/meta.json"));
    _server->stop();
    ZVRCachedFileDownload download(_cacheDir);
    QSignalSpy finished(&download, &ZVRCachedFileDownload::finished);
    QVERIFY(download.downloadNoCache(u));
    QVERIFY(TestWait::forSignals(finished));
    // What the reply still had queued has been delivered.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(finished.first().at(1).toString(), QString());
    QCOMPARE(finished.first().at(3).toBool(), false);
    QCOMPARE(download.errorString(), finished.first().at(2).toString());
    QVERIFY(!download.running());
}

void ZVRCachedFileDownloadTest::withoutCacheDirectory()
{
    ZVRCachedFileDownload download;
    QVERIFY(!download.download(url(QStringLiteral("/meta.json")), 10));
    QCOMPARE(download.errorString(), QStringLiteral("Cache directory not configured"));
    QVERIFY(!download.downloadPreferCache(url(QStringLiteral("/meta.json"))));
    QVERIFY(!download.downloadNoCache(QString()));
    QCOMPARE(download.errorString(), QStringLiteral("Empty URL"));

    QSignalSpy finished(&download, &ZVRCachedFileDownload::finished);
    QVERIFY(download.downloadNoCache(url(QStringLiteral("/meta.json"))));
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.first().at(0).toBool(), true);
    QVERIFY(!download.isCached(url(QStringLiteral("/meta.json"))));
    QCOMPARE(download.cacheAge(url(QStringLiteral("/meta.json"))), -1);
}

void ZVRCachedFileDownloadTest::cancelGivesOneFinished()
{
    LoopbackHttpServer::Response stall;
    stall.body = QByteArray(100000, 's');
    stall.stall = true;
    _server->setResponse(QStringLiteral("/slow.bin"), stall);

    ZVRCachedFileDownload download(_cacheDir);
    QSignalSpy finished(&download, &ZVRCachedFileDownload::finished);
    QSignalSpy served(_server, &LoopbackHttpServer::requestServed);
    QVERIFY(download.downloadNoCache(url(QStringLiteral("/slow.bin"))));
    QVERIFY(TestWait::forSignals(served));
    download.cancel();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first(), (QList<QVariant>{false, QString(), QStringLiteral("Download cancelled"), false}));
    QVERIFY(!download.running());

    // A download after it goes to the server and back: nothing of the cancelled one came
    // between, neither a second report nor a fallback attempt.
    QVERIFY(download.downloadNoCache(url(QStringLiteral("/meta.json"))));
    QVERIFY(TestWait::forSignals(finished, 2));
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.last().at(0).toBool(), true);
    QCOMPARE(_server->totalRequestCount(), 2);
}

void ZVRCachedFileDownloadTest::ageQueries()
{
    ZVRCachedFileDownload download(_cacheDir);
    const QString u = url(QStringLiteral("/meta.json"));
    QVERIFY(!download.isCached(u));
    QCOMPARE(download.cacheAge(u), -1);
    QVERIFY(fetch(download, u, 0));
    backdate(u, 100);
    QVERIFY(download.isCached(u));
    QVERIFY(download.isCached(u, 0));
    QVERIFY(download.isCached(u, 200));
    QVERIFY(!download.isCached(u, 99));
}

void ZVRCachedFileDownloadTest::cachedPathGivesFreshCopies()
{
    ZVRCachedFileDownload download(_cacheDir);
    const QString u = url(QStringLiteral("/meta.json"));
    QCOMPARE(download.cachedPath(u), QString());
    QVERIFY(fetch(download, u, 0));

    const QString first = download.cachedPath(u);
    const QString second = download.cachedPath(u);
    QVERIFY(!first.isEmpty());
    QVERIFY(first != second);
    QVERIFY(QFileInfo(first).fileName().startsWith(QStringLiteral("zvr_cache_")));
    QCOMPARE(readDownloadedFile(first), QByteArray("{\"v\": 1}"));
    QCOMPARE(readDownloadedFile(second), QByteArray("{\"v\": 1}"));
    QFile::remove(first);
    QFile::remove(second);
}

void ZVRCachedFileDownloadTest::sameFileNameDifferentUrls()
{
    _server->setBody(QStringLiteral("/a/data.json"), "a");
    _server->setBody(QStringLiteral("/b/data.json"), "b");
    ZVRCachedFileDownload download(_cacheDir);
    QList<QVariant> a;
    QList<QVariant> b;
    QVERIFY(fetch(download, url(QStringLiteral("/a/data.json")), 0, &a));
    QVERIFY(fetch(download, url(QStringLiteral("/b/data.json")), 0, &b));
    QVERIFY(a.at(1).toString() != b.at(1).toString());
    QVERIFY(QFileInfo(a.at(1).toString()).fileName().endsWith(QStringLiteral("data.json")));
    QCOMPARE(readDownloadedFile(a.at(1).toString()), QByteArray("a"));
    QCOMPARE(readDownloadedFile(b.at(1).toString()), QByteArray("b"));
}

void ZVRCachedFileDownloadTest::cacheMaintenance()
{
    ZVRCachedFileDownload download(_cacheDir);
    QSignalSpy maxSize(&download, &ZVRCachedFileDownload::maxCacheSizeChanged);
    download.setMaxCacheSize(download.maxCacheSize());
    QCOMPARE(maxSize.count(), 0);
    download.setMaxCacheSize(1024 * 1024);
    QCOMPARE(maxSize.count(), 1);

    const QString u = url(QStringLiteral("/meta.json"));
    QVERIFY(fetch(download, u, 0));
    QSignalSpy size(&download, &ZVRCachedFileDownload::cacheSizeChanged);
    QVERIFY(download.removeFromCache(u));
    QVERIFY(!download.removeFromCache(u));
    QCOMPARE(size.count(), 1);
    QVERIFY(!download.isCached(u));

    QVERIFY(fetch(download, u, 0));
    download.clearCache();
    QCOMPARE(size.count(), 2);
    QCOMPARE(size.last().at(0).toLongLong(), qint64(0));
    QVERIFY(!download.isCached(u));
}

QTEST_GUILESS_MAIN(ZVRCachedFileDownloadTest)
#include "ZVRCachedFileDownloadTest.moc"
