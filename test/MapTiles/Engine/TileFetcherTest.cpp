#include "AppSettings.h"
#include "LoopbackHttpServer.h"
#include "QGeoFileTileCacheZVR.h"
#include "QGeoTileFetcherZVR.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRTileFailureLog.h"
#include "ZVRTileHostRest.h"
#include "ZVRMapEngine.h"
#include "ZVRTileMemoryCache.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

constexpr int kFetcherOsm = 37;
constexpr int kFetcherLinz = 36; // no URL without a key

QSet<ZVRTileAddress> fetcherTiles(int zoom, int first, int count)
{
    QSet<ZVRTileAddress> tiles;
    for (int i = first; i < first + count; ++i) {
        tiles.insert(ZVRTileAddress{kFetcherOsm, i % 16, i / 16, zoom, -1});
    }
    return tiles;
}

// What a fetcher reported, per tile.
struct FetcherRecord
{
    QHash<ZVRTileAddress, QByteArray> finished;
    QHash<ZVRTileAddress, QString> errors;
    int peakInFlight = 0;
};

} // namespace

class TileFetcherTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void hundredTilesThroughCacheAndNetwork();
    void visibleBeforePrefetch();
    void removedTilesAreNeitherFetchedNorReported();
    void memoryAnswersBeforeCache();

private:
    void record(QGeoTileFetcherZVR *fetcher, FetcherRecord *rec);

    QTemporaryDir _dir;
    LoopbackHttpServer _server;
    QNetworkAccessManager _network;
};

void TileFetcherTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TileFetcherTest"));
    QSettings().clear();
    SettingsManager::instance()->init();
    QVERIFY(_dir.isValid());
    ZVRMapEngine::instance()->init(_dir.filePath(QStringLiteral("zvrMapCache.db")));
    _server.serveTiles();
    QVERIFY(_server.start());
    UrlFactory::setHostOverrideForTest(kFetcherOsm, _server.url(QString()));
}

void TileFetcherTest::cleanupTestCase()
{
    UrlFactory::setHostOverrideForTest(kFetcherOsm, QUrl());
    ZVRMapEngine::instance()->shutdown();
}

void TileFetcherTest::init()
{
    _server.setTileDelay(0);
    _server.resetPeakOpenRequestCount();
    ZVRTileFailureLog::clear();
    // A test that stopped the server leaves its host resting; the next one starts it again.
    ZVRTileHostRest::resetShared();
}

void TileFetcherTest::record(QGeoTileFetcherZVR *fetcher, FetcherRecord *rec)
{
    connect(fetcher, &ZVRTileFetcher::tileFinished, this,
            [fetcher, rec](const ZVRTileAddress &address, const QByteArray &bytes, const QString &) {
                QVERIFY2(!rec->finished.contains(address) && !rec->errors.contains(address), "reported twice");
                rec->finished.insert(address, bytes);
                // The finishing reply has just left the in-flight set.
                rec->peakInFlight = qMax(rec->peakInFlight, fetcher->inFlightCount() + 1);
            });
    connect(fetcher, &ZVRTileFetcher::tileError, this,
            [rec](const ZVRTileAddress &address, const QString &text) { rec->errors.insert(address, text); });
}

void TileFetcherTest::hundredTilesThroughCacheAndNetwork()
{
    const QSet<ZVRTileAddress> tiles = fetcherTiles(10, 0, 100);
    LoopbackHttpServer::Response notFound;
    notFound.status = 404;
    _server.setTileResponse(10, 3, 0, notFound);
    _server.setTileDelay(20);

    FetcherRecord first;
    {
        QGeoTileFetcherZVR fetcher(&_network, QVariantMap());
        record(&fetcher, &first);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed:.*Not Found"));
        fetcher.updateTileRequests(tiles, {});
        QTRY_COMPARE(first.finished.size() + first.errors.size(), 100);
        QCOMPARE(fetcher.inFlightCount(), 0);
    }
    QCOMPARE(first.errors.value(ZVRTileAddress{kFetcherOsm, 3, 0, 10, -1}), QStringLiteral("Not Found"));
    QCOMPARE(first.errors.size(), 1);
    QCOMPARE(first.peakInFlight, ZVRTileFetcher::kMaxInFlight);
    QVERIFY2(_server.peakOpenRequestCount() <= ZVRTileFetcher::kMaxInFlight,
             qPrintable(QString::number(_server.peakOpenRequestCount())));
    QVERIFY(QFileInfo::exists(_dir.filePath(QStringLiteral("zvrMapCache.db"))));

    // Server stopped: a fresh fetcher gets the 99 good tiles from the database, byte for byte.
    const int requestsBefore = _server.totalRequestCount();
    _server.stop();
    // Whether a good tile answered after the 404 depends on reply order; start the count afresh
    // so the refused connection is the first failure told.
    ZVRTileFailureLog::clear();
    FetcherRecord second;
    QGeoTileFetcherZVR fetcher(&_network, QVariantMap());
    record(&fetcher, &second);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed:"));
    fetcher.updateTileRequests(tiles, {});
    QTRY_COMPARE(second.finished.size() + second.errors.size(), 100);
    QVERIFY(_server.start());
    QCOMPARE(second.finished.size(), 99);
    for (auto it = second.finished.cbegin(); it != second.finished.cend(); ++it) {
        QCOMPARE(it.value(), first.finished.value(it.key()));
    }
    QCOMPARE(_server.totalRequestCount(), requestsBefore);
}

void TileFetcherTest::visibleBeforePrefetch()
{
    _server.setTileDelay(50);
    const QSet<ZVRTileAddress> prefetch = fetcherTiles(11, 0, 12);
    const QSet<ZVRTileAddress> visible = fetcherTiles(12, 0, 12);
    QGeoTileFetcherZVR fetcher(&_network, QVariantMap());
    FetcherRecord rec;
    record(&fetcher, &rec);
    fetcher.updateTileRequests(prefetch, {}, ZVRTileFetcher::Priority::Prefetch);
    fetcher.updateTileRequests(visible, {});
    QTRY_COMPARE(rec.finished.size(), 24);

    // Of the requests that reached the server, all twelve visible ones come first.
    const int firstIndex = _server.totalRequestCount() - 24;
    const QList<LoopbackHttpServer::Request> requests = _server.requests().mid(firstIndex);
    for (int i = 0; i < 12; ++i) {
        QVERIFY2(requests.at(i).target.startsWith("/12/"), requests.at(i).target.constData());
    }
}

void TileFetcherTest::removedTilesAreNeitherFetchedNorReported()
{
    _server.setTileDelay(300);
    const QSet<ZVRTileAddress> tiles = fetcherTiles(13, 0, 10);
    QGeoTileFetcherZVR fetcher(&_network, QVariantMap());
    FetcherRecord rec;
    record(&fetcher, &rec);
    fetcher.updateTileRequests(tiles, {});
    // A tile without a URL gets no reply and no report.
    fetcher.updateTileRequests({ZVRTileAddress{kFetcherLinz, 1, 2, 3, -1}}, {});
    QTRY_VERIFY(_server.openRequestCount() > 0);
    QCOMPARE(fetcher.inFlightCount(), ZVRTileFetcher::kMaxInFlight);
    QCOMPARE(fetcher.queuedCount(), 3);

    // One being downloaded and one still waiting (in the queue, or for a connection).
    const QList<LoopbackHttpServer::Request> requests = _server.requests();
    const QList<QByteArray> parts = requests.last().target.mid(1).chopped(4).split('/');
    const ZVRTileAddress downloading{kFetcherOsm, parts.at(1).toInt(), parts.at(2).toInt(), 13, -1};
    ZVRTileAddress waiting;
    for (const ZVRTileAddress &tile : tiles) {
        if (_server.tileRequestCount(13, tile.x, tile.y) == 0) {
            waiting = tile;
        }
    }
    QVERIFY(waiting.mapId == kFetcherOsm);
    fetcher.updateTileRequests({}, {downloading, waiting});
    QCOMPARE(fetcher.inFlightCount() + fetcher.queuedCount(), 9);

    QTRY_COMPARE(rec.finished.size(), 8);
    QTRY_COMPARE(fetcher.inFlightCount() + fetcher.queuedCount(), 0);
    // A tile asked for now is answered after the removed download would have been.
    const ZVRTileAddress marker{kFetcherOsm, 15, 15, 13, -1};
    fetcher.updateTileRequests({marker}, {});
    QTRY_VERIFY(rec.finished.contains(marker));
    QCOMPARE(rec.finished.size(), 9);
    QVERIFY(rec.errors.isEmpty());
    QVERIFY(!rec.finished.contains(downloading));
    QVERIFY(!rec.finished.contains(waiting));
    QCOMPARE(_server.tileRequestCount(13, waiting.x, waiting.y), 0);
}

void TileFetcherTest::memoryAnswersBeforeCache()
{
    ZVRTileMemoryCache memory(QGeoFileTileCacheZVR::kMinMemoryBytes);
    QGeoTileFetcherZVR fetcher(&_network, QVariantMap());
    fetcher.setMemoryCache(&memory);
    FetcherRecord rec;
    record(&fetcher, &rec);
    const ZVRTileAddress tile{kFetcherOsm, 1, 1, 14, -1};
    fetcher.updateTileRequests({tile}, {});
    QTRY_COMPARE(rec.finished.size(), 1);
    QCOMPARE(memory.image(tile).size(), QSize(256, 256));
    QCOMPARE(memory.totalBytes(), memory.image(tile).sizeInBytes());

    QSignalSpy fromMemory(&fetcher, &ZVRTileFetcher::tileFromMemory);
    fetcher.updateTileRequests({tile}, {});
    QCOMPARE(fromMemory.count(), 1);
    QCOMPARE(fetcher.queuedCount(), 0);
    QCOMPARE(_server.tileRequestCount(14, 1, 1), 1);

    // Four 256 px tiles fill 1 MiB: the least recently used goes first.
    const QImage image = memory.image(tile);
    for (int x = 2; x <= 5; ++x) {
        QVERIFY(memory.insert(ZVRTileAddress{kFetcherOsm, x, 1, 14, -1}, image));
    }
    QVERIFY(!memory.contains(tile));
    QVERIFY(memory.totalBytes() <= memory.maxBytes());
    QVERIFY(!memory.insert(tile, QImage(1024, 1024, QImage::Format_RGB32)));
}

QTEST_GUILESS_MAIN(TileFetcherTest)
#include "TileFetcherTest.moc"
