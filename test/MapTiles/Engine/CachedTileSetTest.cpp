#include "AppSettings.h"
#include "InMemoryTileWorker.h"
#include "LoopbackHttpServer.h"
#include "MapProvider.h"
#include "QGeoFileTileCacheZVR.h"
#include "SettingsManager.h"
#include "TerrainTile.h"
#include "TestWait.h"
#include "UrlFactory.h"
#include "ZVRCachedTileSet.h"
#include "ZVRMapEngineManager.h"
#include "ZVRCacheWorker.h"
#include "ZVRMapEngine.h"
#include "ZVRMapTask.h"
#include "ZVRSizeText.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int kEsriStreet = 15;
constexpr int kMapboxStreets = 18;
constexpr int kLinz = 36; // no URL without a key
constexpr int kCopernicus = 40;
constexpr quint64 kSetId = 7;
constexpr int kTileBytes = 1000;

QByteArray pngBody(int size = kTileBytes)
{
    QByteArray body("\x89PNG\r\n\x1a\n", 8);
    body.append(QByteArray(size - body.size(), 'x'));
    return body;
}

// Tiles of one provider at zoom 12, row by row.
QList<ZVRTile> makeTiles(int mapId, int count, int zoom = 12)
{
    QList<ZVRTile> tiles;
    for (int i = 0; i < count; ++i) {
        ZVRTile tile;
        tile.x = 100 + i % 64;
        tile.y = 200 + i / 64;
        tile.z = zoom;
        tile.type = mapId;
        tile.tileSet = kSetId;
        tile.hash = zvrTileHash(mapId, tile.x, tile.y, tile.z);
        tiles.append(tile);
    }
    return tiles;
}

QString pathOf(const ZVRTile &tile)
{
    return UrlFactory::tileUrl(tile.type, tile.x, tile.y, tile.z).path();
}

// Everything logged while alive, also what a category keeps quiet by default.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("QtLocationPlugin.*=true"));
        s_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static const QStringList &lines() { return s_lines; }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        s_lines.append(message);
        if (type != QtDebugMsg && s_previous) {
            s_previous(type, context, message);
        }
    }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

class CachedTileSetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void downloadsInBatches_data();
    void downloadsInBatches();
    void estimatesFromSavedTiles();
    void failedTilesAndResume();
    void droppedTileIsAnError_data();
    void droppedTileIsAnError();
    void cancelAndResume();
    void resumeWhileDownloading_data();
    void resumeWhileDownloading();
    void destroyedWhileDownloading();
    void elevationSetStoresTerrainTiles();
    void downloadStatus_data();
    void downloadStatus();
    void statusFollowsTheFinalTotals();
    void selectedNotifiesOnChange();
    void listFetchThatFails_data();
    void listFetchThatFails();
    void nothingCachedWithoutPersistence();
    void downloadsThroughTheTileCache();

private:
    std::unique_ptr<ZVRCachedTileSet> makeSet(const QList<ZVRTile> &tiles, quint32 totalTileCount);
    // Waits for the download to finish; false on a timeout.
    bool waitIdle(ZVRCachedTileSet *set, int timeoutMs = 15000);

    LoopbackHttpServer _server;
    std::unique_ptr<InMemoryTileWorker> _worker;
};

void CachedTileSetTest::initTestCase()
{
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(false);
    QVERIFY(_server.start());
    LoopbackHttpServer::Response tile;
    tile.body = pngBody();
    _server.setDefaultResponse(tile);
}

void CachedTileSetTest::init()
{
    for (int mapId : {kEsriStreet, kMapboxStreets, kCopernicus}) {
        UrlFactory::setHostOverrideForTest(mapId, _server.url(QString()));
    }
    _worker = std::make_unique<InMemoryTileWorker>();
}

void CachedTileSetTest::cleanup()
{
    _worker.reset();
    for (int mapId : {kEsriStreet, kMapboxStreets, kCopernicus}) {
        UrlFactory::setHostOverrideForTest(mapId, QUrl());
    }
}

std::unique_ptr<ZVRCachedTileSet> CachedTileSetTest::makeSet(const QList<ZVRTile> &tiles, quint32 totalTileCount)
{
    _worker->setDownloadList(kSetId, tiles);
    auto set = std::make_unique<ZVRCachedTileSet>(QStringLiteral("Lake"));
    set->setId(kSetId);
    set->setTotalTileCount(totalTileCount);
    set->setManager(ZVRMapEngineManager::instance());
    return set;
}

bool CachedTileSetTest::waitIdle(ZVRCachedTileSet *set, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!set->downloading() && set->requestsInFlight() == 0) {
            // The stand-in worker has taken the last state updates (the real one is waited
            // on by what the test checks).
            return !_worker || _worker->roundTrip();
        }
    }
    return false;
}

void CachedTileSetTest::downloadsInBatches_data()
{
    QTest::addColumn<int>("tileCount");
    QTest::addColumn<QList<int>>("lists");

    QTest::newRow("600 tiles") << 600 << QList<int>{256, 256, 88};
    // The last list is empty: finishing still waits for the tiles in flight.
    QTest::newRow("512 tiles") << 512 << QList<int>{256, 256, 0};
}

void CachedTileSetTest::downloadsInBatches()
{
    QFETCH(int, tileCount);
    QFETCH(QList<int>, lists);

    auto set = makeSet(makeTiles(kEsriStreet, tileCount), static_cast<quint32>(tileCount));
    QSignalSpy downloading(set.get(), &ZVRCachedTileSet::downloadingChanged);
    QSignalSpy completeChanged(set.get(), &ZVRCachedTileSet::completeChanged);

    int maxInFlight = 0;
    connect(&_server, &LoopbackHttpServer::requestServed, set.get(),
            [&] { maxInFlight = std::max(maxInFlight, set->requestsInFlight()); });
    // What the offline maps page shows while the tiles come in.
    QStringList statuses;
    int inFlightWhenDone = -1;
    quint32 savedWhenDone = 0;
    int savedWhileIdle = 0;
    connect(set.get(), &ZVRCachedTileSet::savedTileCountChanged, set.get(), [&] {
        savedWhileIdle += set->downloading() ? 0 : 1;
        statuses.append(set->downloadStatus());
    });
    connect(set.get(), &ZVRCachedTileSet::downloadingChanged, set.get(), [&] {
        if (!set->downloading()) {
            inFlightWhenDone = set->requestsInFlight();
            savedWhenDone = set->savedTileCount();
        }
    });

    set->createDownloadTask();
    QVERIFY(set->downloading());
    QVERIFY(waitIdle(set.get()));

    QCOMPARE(_worker->listSizes(), lists);
    // The next list is asked for at 59 pending tiles, with 6 on the wire.
    QCOMPARE(_worker->outstandingAtListRequest().mid(1), QList<int>(lists.size() - 1, 65));
    QVERIFY2(maxInFlight <= ZVRCachedTileSet::kMaxInFlight, qPrintable(QString::number(maxInFlight)));
    QCOMPARE(maxInFlight, ZVRCachedTileSet::kMaxInFlight);

    // Downloading ends once, when everything has landed.
    QCOMPARE(downloading.count(), 2);
    QCOMPARE(inFlightWhenDone, 0);
    QCOMPARE(savedWhenDone, static_cast<quint32>(tileCount));
    QCOMPARE(completeChanged.count(), 1);

    QVERIFY(set->complete());
    QCOMPARE(set->errorCount(), 0u);
    QCOMPARE(set->savedTileCount(), static_cast<quint32>(tileCount));
    QCOMPARE(set->savedTileSize(), static_cast<quint64>(tileCount) * kTileBytes);
    QCOMPARE(set->totalTilesSize(), set->savedTileSize());
    QCOMPARE(set->downloadStatus(), ZVR::bigSizeToString(set->savedTileSize()));
    QCOMPARE(savedWhileIdle, 0);
    QCOMPARE(statuses.size(), tileCount);
    QCOMPARE(statuses.first(), ZVR::bigSizeToString(kTileBytes) + QStringLiteral(" / ") + ZVR::bigSizeToString(0));

    const QList<ZVRCacheTile> saved = _worker->savedTiles();
    QCOMPARE(saved.size(), tileCount);
    QCOMPARE(saved.first().tileSet, kSetId);
    QCOMPARE(saved.first().format, QStringLiteral("png"));
    QCOMPARE(saved.first().type, UrlFactory::getProviderTypeFromQtMapId(kEsriStreet));
    QCOMPARE(saved.first().image, pngBody());
    QVERIFY(_worker->downloadList(kSetId).isEmpty());
}

void CachedTileSetTest::estimatesFromSavedTiles()
{
    auto set = makeSet(makeTiles(kEsriStreet, 20), 500);
    set->setUniqueTileCount(200);
    QList<QPair<quint64, quint64>> estimates;
    connect(set.get(), &ZVRCachedTileSet::uniqueTileSizeChanged, set.get(),
            [&] { estimates.append({set->totalTilesSize(), set->uniqueTileSize()}); });

    set->createDownloadTask();
    QVERIFY(waitIdle(set.get()));

    QVERIFY(!estimates.isEmpty());
    QCOMPARE(estimates.first(), (QPair<quint64, quint64>(500000, 200000)));
    // A clean download replaces the plan by what was saved.
    QCOMPARE(set->totalTileCount(), 20u);
    QCOMPARE(set->totalTilesSize(), 20000u);
    QCOMPARE(set->uniqueTileSize(), 200000u);
    QVERIFY(set->complete());
}

void CachedTileSetTest::failedTilesAndResume()
{
    auto *token = SettingsManager::instance()->appSettings()->mapboxToken();
    token->setRawValue(QStringLiteral("pk.SECRET-TOKEN"));
    const QList<ZVRTile> tiles = makeTiles(kMapboxStreets, 600);
    const QList<int> failing{3, 300, 599};
    for (int i : failing) {
        _server.setBody(pathOf(tiles.at(i)), "busy", 503);
    }

    auto set = makeSet(tiles, 600);
    {
        LogCapture log;
        set->createDownloadTask();
        QVERIFY(waitIdle(set.get()));
        token->setRawValue(QString());

        for (const QString &line : LogCapture::lines()) {
            QVERIFY2(!line.contains(QStringLiteral("SECRET")), qPrintable(line));
        }
        QCOMPARE(LogCapture::lines().filter(QRegularExpression("^Error: ")).size(), failing.size());
        QCOMPARE(LogCapture::lines().filter(QStringLiteral("Error fetching tile")).size(), failing.size());
    }
    token->setRawValue(QStringLiteral("pk.SECRET-TOKEN"));

    QCOMPARE(set->errorCount(), 3u);
    QVERIFY(!set->complete());
    QCOMPARE(set->totalTileCount(), 600u);
    QCOMPARE(set->savedTileCount(), 597u);
    const QList<InMemoryTileWorker::Entry> left = _worker->downloadList(kSetId);
    QCOMPARE(left.size(), failing.size());
    for (const InMemoryTileWorker::Entry &entry : left) {
        QCOMPARE(entry.state, 2);
    }

    for (int i : failing) {
        _server.removeResponse(pathOf(tiles.at(i)));
    }
    QSignalSpy errorCount(set.get(), &ZVRCachedTileSet::errorCountChanged);
    set->resumeDownloadTask();
    QCOMPARE(set->errorCount(), 0u);
    QCOMPARE(errorCount.count(), 1);
    QVERIFY(waitIdle(set.get()));
    token->setRawValue(QString());

    QCOMPARE(set->errorCount(), 0u);
    QCOMPARE(set->savedTileCount(), 600u);
    QVERIFY(set->complete());
    QVERIFY(_worker->downloadList(kSetId).isEmpty());
}

void CachedTileSetTest::droppedTileIsAnError_data()
{
    QTest::addColumn<int>("mapId");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("hashPrefix"); // replaces the bad tile's hash start when set
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("stateLeft");

    QTest::newRow("empty body") << kEsriStreet << QByteArray() << QString() << "Empty Image" << 2;
    QTest::newRow("no image format") << kEsriStreet << QByteArray("<html>") << QString() << "Empty Format" << 2;
    QTest::newRow("unknown provider") << kEsriStreet << pngBody() << "0000000077"
                                      << "Invalid map provider for type:" << 2;
    QTest::newRow("elevation that does not convert") << kCopernicus << QByteArray(R"({"status":"error"})")
                                                     << QString() << "Failed to Serialize Terrain Tile" << 2;
    // Skipped before any request: it stays handed out until a resume.
    QTest::newRow("no URL") << kLinz << QByteArray() << QString() << "Invalid URL for tile" << 1;
}

void CachedTileSetTest::droppedTileIsAnError()
{
    QFETCH(int, mapId);
    QFETCH(QByteArray, body);
    QFETCH(QString, hashPrefix);
    QFETCH(QString, warning);
    QFETCH(int, stateLeft);

    // Two good tiles around the bad one.
    QList<ZVRTile> tiles = makeTiles(kEsriStreet, 3);
    ZVRTile &bad = tiles[1];
    bad.type = mapId;
    bad.hash = zvrTileHash(mapId, bad.x, bad.y, bad.z);
    if (!hashPrefix.isEmpty()) {
        bad.hash = hashPrefix + bad.hash.mid(10);
    }
    if (mapId == kCopernicus) {
        _server.setBody(QStringLiteral("/api/v1/carpet"), body);
    } else if (mapId != kLinz) {
        _server.setBody(pathOf(bad), body);
    }

    auto set = makeSet(tiles, 3);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    set->createDownloadTask();
    QVERIFY(waitIdle(set.get()));
    _server.removeResponse(QStringLiteral("/api/v1/carpet"));
    _server.removeResponse(pathOf(bad));

    QCOMPARE(set->errorCount(), 1u);
    QCOMPARE(set->savedTileCount(), 2u);
    QCOMPARE(set->totalTileCount(), 3u);
    QVERIFY(!set->complete());
    const QList<InMemoryTileWorker::Entry> left = _worker->downloadList(kSetId);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().tile.hash, bad.hash);
    QCOMPARE(left.first().state, stateLeft);
}

void CachedTileSetTest::cancelAndResume()
{
    auto set = makeSet(makeTiles(kEsriStreet, 600), 600);
    connect(set.get(), &ZVRCachedTileSet::savedTileCountChanged, set.get(), [&] {
        if (set->savedTileCount() == 1) {
            set->cancelDownloadTask();
        }
    });
    set->createDownloadTask();
    QVERIFY(waitIdle(set.get()));

    // The tiles already handed out finish; no further list is asked for.
    QCOMPARE(_worker->listSizes(), QList<int>{256});
    QCOMPARE(set->savedTileCount(), 256u);
    QVERIFY(!set->complete());

    // Until a resume, a new start does nothing.
    QSignalSpy downloading(set.get(), &ZVRCachedTileSet::downloadingChanged);
    set->createDownloadTask();
    QVERIFY(!set->downloading());
    QCOMPARE(downloading.count(), 0);
    QVERIFY(_worker->roundTrip());
    QCOMPARE(_worker->listSizes().size(), 1);

    set->resumeDownloadTask();
    QVERIFY(set->downloading());
    QVERIFY(waitIdle(set.get()));
    QCOMPARE(set->savedTileCount(), 600u);
    QVERIFY(set->complete());
}

void CachedTileSetTest::resumeWhileDownloading_data()
{
    QTest::addColumn<int>("cancelAt"); // saved count at which to cancel first; 0 for none
    QTest::addColumn<int>("resumeAt"); // 0: right after the start, with the first list on its way

    QTest::newRow("first list on its way") << 0 << 0;
    QTest::newRow("tiles on the wire") << 0 << 1;
    QTest::newRow("cancelled, tiles still landing") << 1 << 3;
}

// A resume while tiles are still held, listed or requested, fetches none of them again.
void CachedTileSetTest::resumeWhileDownloading()
{
    QFETCH(int, cancelAt);
    QFETCH(int, resumeAt);

    // Two lists, so the resumed download also asks for more.
    const QList<ZVRTile> tiles = makeTiles(kEsriStreet, 300);
    QHash<QString, int> requestsBefore;
    for (const ZVRTile &tile : tiles) {
        requestsBefore.insert(tile.hash, _server.requestCount(pathOf(tile)));
    }

    auto set = makeSet(tiles, 300);
    int savedSignals = 0;
    connect(set.get(), &ZVRCachedTileSet::savedTileCountChanged, set.get(), [&] {
        ++savedSignals;
        const int saved = static_cast<int>(set->savedTileCount());
        if (saved == cancelAt) {
            set->cancelDownloadTask();
        }
        if (saved == resumeAt) {
            QVERIFY(set->requestsInFlight() > 0);
            set->resumeDownloadTask();
        }
    });
    set->createDownloadTask();
    if (resumeAt == 0) {
        set->resumeDownloadTask();
    }
    QVERIFY(waitIdle(set.get()));

    for (const ZVRTile &tile : tiles) {
        QCOMPARE(_server.requestCount(pathOf(tile)) - requestsBefore.value(tile.hash), 1);
    }
    QCOMPARE(savedSignals, 300);
    QCOMPARE(set->savedTileCount(), 300u);
    QCOMPARE(set->savedTileSize(), 300u * kTileBytes);
    QCOMPARE(set->errorCount(), 0u);
    QVERIFY(set->complete());
    QCOMPARE(_worker->savedTiles().size(), 300);
    QVERIFY(_worker->downloadList(kSetId).isEmpty());
}

void CachedTileSetTest::destroyedWhileDownloading()
{
    auto set = makeSet(makeTiles(kEsriStreet, 600), 600);
    QSignalSpy saved(set.get(), &ZVRCachedTileSet::savedTileCountChanged);
    set->createDownloadTask();
    QVERIFY(TestWait::forSignals(saved));
    QVERIFY(set->requestsInFlight() > 0);
    set.reset();
    // Replies and lists still on their way find nobody and do no harm.
    QVERIFY(_worker->roundTrip());
    QVERIFY(_worker->savedTiles().size() < 600);
}

void CachedTileSetTest::elevationSetStoresTerrainTiles()
{
    // A recorded reply of the elevation service.
    _server.setBody(QStringLiteral("/api/v1/carpet"), R"({"status":"success","data":{
        "bounds":{"sw":[47.0,8.0],"ne":[47.01,8.01]},
        "stats":{"min":431,"max":455,"avg":442.25},
        "carpet":[[431,433,435],[440,447,449],[450,452,455]]}})");
    auto set = makeSet(makeTiles(kCopernicus, 4, 1), 4);
    set->createDownloadTask();
    QVERIFY(waitIdle(set.get()));
    _server.removeResponse(QStringLiteral("/api/v1/carpet"));

    QVERIFY(set->complete());
    const QList<ZVRCacheTile> saved = _worker->savedTiles();
    QCOMPARE(saved.size(), 4);
    for (const ZVRCacheTile &tile : saved) {
        QCOMPARE(tile.format, QStringLiteral("bin"));
        QCOMPARE(tile.type, UrlFactory::getProviderTypeFromQtMapId(kCopernicus));
        QVERIFY(TerrainTile(tile.image).isValid());
    }
}

void CachedTileSetTest::downloadStatus_data()
{
    QTest::addColumn<bool>("defaultSet");
    QTest::addColumn<quint32>("saved");
    QTest::addColumn<QString>("status");

    const QString savedText = ZVR::bigSizeToString(3000);
    const QString totalText = ZVR::bigSizeToString(10000);
    QTest::newRow("unfinished") << false << 3u << savedText + QStringLiteral(" / ") + totalText;
    QTest::newRow("finished") << false << 10u << savedText;
    QTest::newRow("default set") << true << 3u << totalText;
}

void CachedTileSetTest::downloadStatus()
{
    QFETCH(bool, defaultSet);
    QFETCH(quint32, saved);
    QFETCH(QString, status);

    ZVRCachedTileSet set(QStringLiteral("Lake"));
    set.setDefaultSet(defaultSet);
    set.setTotalTileCount(10);
    set.setTotalTileSize(10000);
    set.setSavedTileCount(saved);
    set.setSavedTileSize(3000);
    QCOMPARE(set.downloadStatus(), status);
}

// The estimate counted more tiles than the list holds (as an elevation set's may): finishing
// replaces the totals, and the page, which rereads the status when the saved size changes,
// shows the saved size alone next to the set's finished mark.
void CachedTileSetTest::statusFollowsTheFinalTotals()
{
    auto set = makeSet(makeTiles(kEsriStreet, 6), 7);
    set->setTotalTileSize(7 * 2786);
    QString shown;
    connect(set.get(), &ZVRCachedTileSet::savedTileSizeChanged, set.get(), [&] { shown = set->downloadStatus(); });
    set->createDownloadTask();
    QVERIFY(waitIdle(set.get()));

    QVERIFY(set->complete());
    QCOMPARE(set->downloadStatus(), ZVR::bigSizeToString(6 * kTileBytes));
    QCOMPARE(shown, set->downloadStatus());
}

void CachedTileSetTest::selectedNotifiesOnChange()
{
    ZVRCachedTileSet set(QStringLiteral("Lake"));
    set.setManager(ZVRMapEngineManager::instance());
    QSignalSpy selected(&set, &ZVRCachedTileSet::selectedChanged);
    QSignalSpy count(ZVRMapEngineManager::instance(), &ZVRMapEngineManager::selectedCountChanged);

    set.setSelected(false);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(count.count(), 0);
    set.setSelected(true);
    set.setSelected(true);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(count.count(), 1);
}

void CachedTileSetTest::listFetchThatFails_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");

    QTest::newRow("refused") << "refuse" << "Database Not Initialized";
    QTest::newRow("failed in the database") << "fail" << "Error in the tile database";
    QTest::newRow("no worker") << "none" << "No tile cache";
}

void CachedTileSetTest::listFetchThatFails()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);

    if (how == QLatin1String("refuse")) {
        _worker->refuseType(ZVRMapTask::taskGetTileDownloadList);
    } else if (how == QLatin1String("fail")) {
        _worker->failType(ZVRMapTask::taskGetTileDownloadList);
    } else {
        ZVRMapEngine::instance()->setWorker(nullptr);
    }
    auto set = makeSet(makeTiles(kEsriStreet, 10), 10);
    QSignalSpy downloading(set.get(), &ZVRCachedTileSet::downloadingChanged);
    QSignalSpy message(ZVRMapEngineManager::instance(), &ZVRMapEngineManager::errorMessageChanged);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not fetched:"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error in task: Get Tile Download List"));
    set->createDownloadTask();
    QTRY_COMPARE(downloading.count(), 2);
    QVERIFY(!set->downloading());
    QCOMPARE(message.count(), 1);
    QVERIFY(ZVRMapEngineManager::instance()->errorMessage().startsWith(
        QStringLiteral("Error in task: Get Tile Download List\nError description:\n")));
    QVERIFY2(ZVRMapEngineManager::instance()->errorMessage().contains(reason),
             qPrintable(ZVRMapEngineManager::instance()->errorMessage()));
    QCOMPARE(set->savedTileCount(), 0u);
    QVERIFY(!set->complete());
}

void CachedTileSetTest::nothingCachedWithoutPersistence()
{
    auto *disabled = SettingsManager::instance()->appSettings()->disableAllPersistence();
    disabled->setRawValue(true);
    QGeoFileTileCacheZVR::cacheTile(QStringLiteral("Esri World Street"), zvrTileHash(kEsriStreet, 1, 2, 3), pngBody(),
                                    QStringLiteral("png"), kSetId);
    disabled->setRawValue(false);
    QGeoFileTileCacheZVR::cacheTile(QStringLiteral("Esri World Street"), zvrTileHash(kEsriStreet, 1, 2, 4), pngBody(),
                                    QStringLiteral("png"), kSetId);
    QTRY_COMPARE(_worker->savedTiles().size(), 1);
    QVERIFY(_worker->roundTrip());
    QCOMPARE(_worker->savedTiles().size(), 1);
    QCOMPARE(_worker->savedTiles().first().hash, zvrTileHash(kEsriStreet, 1, 2, 4));
}

// The stand-in worker above counts and refuses; here the real worker and cache file serve.
void CachedTileSetTest::downloadsThroughTheTileCache()
{
    _worker.reset();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ZVRMapEngine *engine = ZVRMapEngine::instance();
    engine->init(dir.filePath(QStringLiteral("zvrMapCache.db")));
    QVERIFY(engine->cacheWorker());

    // 30 x 20 tiles at zoom 12, one of which the server refuses at first.
    const QString type = UrlFactory::getProviderTypeFromQtMapId(kEsriStreet);
    const auto provider = UrlFactory::getMapProviderFromQtMapId(kEsriStreet);
    constexpr int x0 = 100, y0 = 200, z = 12;
    auto *fresh = new ZVRCachedTileSet(QStringLiteral("Lake"));
    fresh->setMapTypeStr(QStringLiteral("World Street"));
    fresh->setType(type);
    fresh->setTopleftLat(provider->tileY2lat(y0, z) - 1e-9);
    fresh->setTopleftLon(provider->tileX2long(x0, z) + 1e-9);
    fresh->setBottomRightLat(provider->tileY2lat(y0 + 20, z) + 1e-9);
    fresh->setBottomRightLon(provider->tileX2long(x0 + 30, z) - 1e-9);
    fresh->setMinZoom(z);
    fresh->setMaxZoom(z);
    fresh->setTotalTileCount(600);
    fresh->setManager(ZVRMapEngineManager::instance());
    std::unique_ptr<ZVRCachedTileSet> set;
    auto *create = new ZVRCreateTileSetTask(fresh);
    connect(create, &ZVRCreateTileSetTask::tileSetSaved, this, [&](ZVRCachedTileSet *saved) { set.reset(saved); });
    QVERIFY(engine->addTask(create));
    QTRY_VERIFY(set != nullptr);
    QVERIFY(set->id() > 0);

    ZVRTile refused;
    refused.x = x0 + 7;
    refused.y = y0 + 3;
    refused.z = z;
    refused.type = kEsriStreet;
    _server.setBody(pathOf(refused), "busy", 503);

    const auto waitingInCache = [&] {
        int waiting = -1;
        auto *list = new ZVRGetTileDownloadListTask(set->id(), 10);
        connect(list, &ZVRGetTileDownloadListTask::tileListFetched, this, [&](QQueue<ZVRTile *> tiles) {
            waiting = int(tiles.size());
            qDeleteAll(tiles);
        });
        return engine->addTask(list) && TestWait::until([&] { return waiting >= 0; }) ? waiting : -1;
    };

    set->createDownloadTask();
    QVERIFY(waitIdle(set.get(), 30000));
    QTRY_COMPARE(set->savedTileCount(), 599u);
    QTRY_COMPARE(set->errorCount(), 1u);
    // The failed tile is marked failed, not waiting.
    QCOMPARE(waitingInCache(), 0);

    _server.removeResponse(pathOf(refused));
    set->resumeDownloadTask();
    QVERIFY(waitIdle(set.get(), 30000));
    QTRY_COMPARE(set->savedTileCount(), 600u);
    QTRY_VERIFY(set->complete());
    QCOMPARE(waitingInCache(), 0);

    // Read back from the cache file, the set has every tile.
    std::unique_ptr<ZVRCachedTileSet> stored;
    auto *fetch = new ZVRFetchTileSetTask();
    connect(fetch, &ZVRFetchTileSetTask::tileSetFetched, this, [&](ZVRCachedTileSet *s) {
        if (s->id() == set->id()) {
            stored.reset(s);
        } else {
            delete s;
        }
    });
    QVERIFY(engine->addTask(fetch));
    QTRY_VERIFY(stored != nullptr);
    QCOMPARE(stored->savedTileCount(), 600u);
    QCOMPARE(stored->savedTileSize(), 600u * kTileBytes);
    QCOMPARE(stored->name(), QStringLiteral("Lake"));
    engine->shutdown();
}

QTEST_GUILESS_MAIN(CachedTileSetTest)
#include "CachedTileSetTest.moc"
