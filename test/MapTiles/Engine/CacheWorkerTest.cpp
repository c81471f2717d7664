#include "MapProvider.h"
#include "TestWait.h"
#include "UrlFactory.h"
#include "ZVRCacheWorker.h"
#include "ZVRCachedTileSet.h"
#include "ZVRMapTask.h"
#include "ZVRTileCacheDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QSemaphore>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

const QString kWorkerMap = QStringLiteral("Google Street Map"); // map id 1
constexpr int kZoom = 12;
constexpr int kX0 = 2000;
constexpr int kY0 = 1300;
const QString kAnyError = QStringLiteral("<any>");

QString workerTileHash(int x, int y, int z = kZoom)
{
    return UrlFactory::tileHash(kWorkerMap, x, y, z);
}

// What came back for one task, recorded on the receiver's thread.
struct Answer
{
    QStringList results;
    QStringList errors;
    QList<QThread *> threads;
    QList<QPointer<ZVRCachedTileSet>> sets;
    QList<std::shared_ptr<ZVRCacheTile>> tiles;
    int listSize = -1;
    bool destroyed = false;

    ~Answer()
    {
        for (const QPointer<ZVRCachedTileSet> &set : std::as_const(sets)) {
            delete set.data();
        }
    }
};

// Connects the task's result signals and its error; what they carry is taken over.
void watch(ZVRMapTask *task, QObject *context, Answer *answer)
{
    auto note = [answer](const QString &what) {
        answer->results.append(what);
        answer->threads.append(QThread::currentThread());
    };
    QObject::connect(task, &ZVRMapTask::error, context, [answer](ZVRMapTask::TaskType, const QString &text) {
        answer->errors.append(text);
        answer->threads.append(QThread::currentThread());
    });
    QObject::connect(task, &QObject::destroyed, context, [answer] { answer->destroyed = true; });
    if (auto *t = qobject_cast<ZVRFetchTileTask *>(task)) {
        QObject::connect(t, &ZVRFetchTileTask::tileFetched, context, [answer, note](ZVRCacheTile *tile) {
            answer->tiles.append(std::shared_ptr<ZVRCacheTile>(tile));
            note(QStringLiteral("tileFetched"));
        });
    } else if (auto *t = qobject_cast<ZVRFetchTileSetTask *>(task)) {
        QObject::connect(t, &ZVRFetchTileSetTask::tileSetFetched, context, [answer, note](ZVRCachedTileSet *set) {
            answer->sets.append(set);
            note(QStringLiteral("tileSetFetched"));
        });
    } else if (auto *t = qobject_cast<ZVRCreateTileSetTask *>(task)) {
        QObject::connect(t, &ZVRCreateTileSetTask::tileSetSaved, context, [answer, note](ZVRCachedTileSet *set) {
            answer->sets.append(set);
            note(QStringLiteral("tileSetSaved"));
        });
    } else if (auto *t = qobject_cast<ZVRGetTileDownloadListTask *>(task)) {
        QObject::connect(t, &ZVRGetTileDownloadListTask::tileListFetched, context,
                         [answer, note](QQueue<ZVRTile *> tiles) {
                             answer->listSize = int(tiles.size());
                             qDeleteAll(tiles);
                             note(QStringLiteral("tileListFetched"));
                         });
    } else if (auto *t = qobject_cast<ZVRDeleteTileSetTask *>(task)) {
        QObject::connect(t, &ZVRDeleteTileSetTask::tileSetDeleted, context,
                         [note](quint64) { note(QStringLiteral("tileSetDeleted")); });
    } else if (auto *t = qobject_cast<ZVRPruneCacheTask *>(task)) {
        QObject::connect(t, &ZVRPruneCacheTask::pruned, context, [note] { note(QStringLiteral("pruned")); });
    } else if (auto *t = qobject_cast<ZVRResetTask *>(task)) {
        QObject::connect(t, &ZVRResetTask::resetCompleted, context, [note] { note(QStringLiteral("resetCompleted")); });
    } else if (auto *t = qobject_cast<ZVRExportTileTask *>(task)) {
        QObject::connect(t, &ZVRExportTileTask::actionCompleted, context,
                         [note] { note(QStringLiteral("actionCompleted")); });
    } else if (auto *t = qobject_cast<ZVRImportTileTask *>(task)) {
        QObject::connect(t, &ZVRImportTileTask::actionCompleted, context,
                         [note] { note(QStringLiteral("actionCompleted")); });
    }
}

enum Case {
    SaveTile,
    SaveIntoUnknownSet,
    FetchHit,
    FetchMiss,
    FetchSets,
    CreateSet,
    CreateDuplicate,
    DownloadList,
    UpdateState,
    DeleteSet,
    RenameSet,
    RenameDuplicate,
    Prune,
    Reset,
    Export,
    ExportOntoCache,
    Import,
    ImportMissing,
};

// Blocks the worker thread inside a task until released, so the queue can be arranged.
struct Gate
{
    QSemaphore entered;
    QSemaphore release;

    // A task that holds the worker while it runs.
    ZVRMapTask *task()
    {
        auto *task = new ZVRFetchTileTask(QStringLiteral("gate"));
        QObject::connect(
            task, &ZVRMapTask::error, task,
            [this] {
                entered.release();
                release.acquire();
            },
            Qt::DirectConnection);
        return task;
    }
};

} // namespace

class CacheWorkerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tasks_data();
    void tasks();
    void answersOnTheRequestersThread();
    void refusedCreateDeletesItsSet();
    void initFailureAnswersEveryQueuedTask();
    void newerCacheIsRefusedWithItsVersion();
    void updateAllOrOne();
    void totalsBeforeSetDeleted();
    void totalsRule_data();
    void totalsRule();
    void totalsKeepLongIntervalFrom100To30();
    void fetchNotHeldBehindTotalsCount();
    void totalsFollowSavesBetweenFetches();
    void stopDropsQueuedAndAnswersLater();
    void stopRightAfterStartEnds();
    void createStartDestroyCycles();

private:
    // A worker started on the cache file of the test folder.
    std::unique_ptr<ZVRCacheWorker> startWorker();
    // Hands the task over and waits until the worker has deleted it.
    bool run(ZVRMapTask *task, Answer &answer);
    // A set over kX0.., kY0.. of columns x rows tiles at kZoom, not yet stored.
    ZVRCachedTileSet *makeSet(const QString &name, int columns, int rows) const;
    // Stores a set through the worker; its id, or 0.
    quint64 storeSet(const QString &name, int columns = 2, int rows = 2);
    QString path(const QString &name) const { return _dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<ZVRCacheWorker> _worker;
};

void CacheWorkerTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("CacheWorkerTest"));
}

void CacheWorkerTest::init()
{
    QSettings().clear();
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    _worker = startWorker();
    QVERIFY(_worker);
}

void CacheWorkerTest::cleanup()
{
    _worker.reset();
    _dir.reset();
}

std::unique_ptr<ZVRCacheWorker> CacheWorkerTest::startWorker()
{
    auto worker = std::make_unique<ZVRCacheWorker>();
    worker->setDatabaseFile(path(QStringLiteral("zvrMapCache.db")));
    if (!worker->enqueueTask(new ZVRMapTask(ZVRMapTask::taskInit))) {
        return nullptr;
    }
    if (!TestWait::until([&] { return worker->isValid(); })) {
        return nullptr;
    }
    return worker;
}

bool CacheWorkerTest::run(ZVRMapTask *task, Answer &answer)
{
    watch(task, this, &answer);
    if (!_worker->enqueueTask(task)) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return false;
    }
    return TestWait::until([&] { return answer.destroyed; });
}

ZVRCachedTileSet *CacheWorkerTest::makeSet(const QString &name, int columns, int rows) const
{
    const auto provider = UrlFactory::getMapProviderFromProviderType(kWorkerMap);
    const double eps = 1e-9;
    auto *set = new ZVRCachedTileSet(name);
    set->setMapTypeStr(QStringLiteral("Street Map"));
    set->setType(kWorkerMap);
    set->setTopleftLat(provider->tileY2lat(kY0, kZoom) - eps);
    set->setTopleftLon(provider->tileX2long(kX0, kZoom) + eps);
    set->setBottomRightLat(provider->tileY2lat(kY0 + rows, kZoom) + eps);
    set->setBottomRightLon(provider->tileX2long(kX0 + columns, kZoom) - eps);
    set->setMinZoom(kZoom);
    set->setMaxZoom(kZoom);
    set->setTotalTileCount(quint32(columns * rows));
    return set;
}

quint64 CacheWorkerTest::storeSet(const QString &name, int columns, int rows)
{
    Answer answer;
    if (!run(new ZVRCreateTileSetTask(makeSet(name, columns, rows)), answer) || answer.sets.size() != 1) {
        return 0;
    }
    return answer.sets.constFirst()->id();
}

void CacheWorkerTest::tasks_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("error");

    QTest::newRow("save") << int(SaveTile) << QString() << QString();
    QTest::newRow("save into an unknown set") << int(SaveIntoUnknownSet) << QString()
                                              << QStringLiteral("Error saving tile to cache");
    QTest::newRow("fetch a cached tile") << int(FetchHit) << QStringLiteral("tileFetched") << QString();
    QTest::newRow("fetch a missing tile") << int(FetchMiss) << QString() << QStringLiteral("Tile not in cache database");
    QTest::newRow("fetch sets") << int(FetchSets) << QStringLiteral("tileSetFetched") << QString();
    QTest::newRow("create a set") << int(CreateSet) << QStringLiteral("tileSetSaved") << QString();
    QTest::newRow("create a set of a taken name") << int(CreateDuplicate) << QString()
                                                  << QStringLiteral("Error saving tile set");
    QTest::newRow("download list") << int(DownloadList) << QStringLiteral("tileListFetched") << QString();
    QTest::newRow("update a download state") << int(UpdateState) << QString() << QString();
    QTest::newRow("delete a set") << int(DeleteSet) << QStringLiteral("tileSetDeleted") << QString();
    QTest::newRow("rename a set") << int(RenameSet) << QString() << QString();
    QTest::newRow("rename onto a taken name") << int(RenameDuplicate) << QString()
                                              << QStringLiteral("Error renaming tile set");
    QTest::newRow("prune") << int(Prune) << QStringLiteral("pruned") << QString();
    QTest::newRow("reset") << int(Reset) << QStringLiteral("resetCompleted") << QString();
    QTest::newRow("export") << int(Export) << QStringLiteral("actionCompleted") << QString();
    QTest::newRow("export onto the cache file") << int(ExportOntoCache) << QString()
                                                << QStringLiteral("Export path must differ from the active database");
    QTest::newRow("import") << int(Import) << QStringLiteral("actionCompleted") << QString();
    QTest::newRow("import a missing file") << int(ImportMissing) << QString()
                                           << QStringLiteral("Tile set file not found");
}

void CacheWorkerTest::tasks()
{
    QFETCH(int, which);
    QFETCH(QString, result);
    QFETCH(QString, error);

    const QByteArray image(300, 'p');
    {
        Answer saved;
        QVERIFY(run(new ZVRSaveTileTask(new ZVRCacheTile{ZVRNoTileSet, workerTileHash(1, 1), image, QStringLiteral("png"),
                                                          kWorkerMap}),
                    saved));
        QVERIFY(saved.errors.isEmpty());
    }
    const quint64 lake = storeSet(QStringLiteral("Lake"));
    QVERIFY(lake);

    ZVRMapTask *task = nullptr;
    QPointer<ZVRCachedTileSet> created;
    const QString exported = path(QStringLiteral("out.zvrtiledb"));
    switch (which) {
    case SaveTile:
        task = new ZVRSaveTileTask(new ZVRCacheTile{lake, workerTileHash(kX0, kY0), image, QStringLiteral("png"), kWorkerMap});
        break;
    case SaveIntoUnknownSet:
        task = new ZVRSaveTileTask(new ZVRCacheTile{lake + 100, workerTileHash(5, 5), image, QStringLiteral("png"), kWorkerMap});
        break;
    case FetchHit:
        task = new ZVRFetchTileTask(workerTileHash(1, 1));
        break;
    case FetchMiss:
        task = new ZVRFetchTileTask(workerTileHash(2, 2));
        break;
    case FetchSets: {
        // One tile of the lake set beside the browsed one: the default set's own figures then
        // differ from the whole cache's.
        Answer saved;
        QVERIFY(run(new ZVRSaveTileTask(new ZVRCacheTile{lake, workerTileHash(kX0, kY0), image, QStringLiteral("png"),
                                                          kWorkerMap}),
                    saved));
        QVERIFY(saved.errors.isEmpty());
        task = new ZVRFetchTileSetTask();
        break;
    }
    case CreateSet:
        created = makeSet(QStringLiteral("Pond"), 1, 1);
        task = new ZVRCreateTileSetTask(created);
        break;
    case CreateDuplicate:
        created = makeSet(QStringLiteral("Lake"), 1, 1);
        task = new ZVRCreateTileSetTask(created);
        break;
    case DownloadList:
        task = new ZVRGetTileDownloadListTask(lake, 10);
        break;
    case UpdateState:
        task = new ZVRUpdateTileDownloadStateTask(lake, ZVRUpdateTileDownloadStateTask::StateFailed, workerTileHash(kX0, kY0));
        break;
    case DeleteSet:
        task = new ZVRDeleteTileSetTask(lake);
        break;
    case RenameSet:
        task = new ZVRRenameTileSetTask(lake, QStringLiteral("Sea"));
        break;
    case RenameDuplicate:
        task = new ZVRRenameTileSetTask(lake, QString::fromLatin1(ZVRTileCacheDatabase::defaultSetName));
        break;
    case Prune:
        task = new ZVRPruneCacheTask(1);
        break;
    case Reset:
        task = new ZVRResetTask();
        break;
    case Export:
    case Import:
    case ImportMissing: {
        TileSetRecord record;
        record.setID = lake;
        record.name = QStringLiteral("Lake");
        task = new ZVRExportTileTask({record}, exported);
        if (which == Export) {
            break;
        }
        Answer first;
        QVERIFY(run(task, first));
        QCOMPARE(first.results, QStringList{QStringLiteral("actionCompleted")});
        // The import replaces the cache: the exported tiles are in it already.
        task = which == Import ? new ZVRImportTileTask(exported, true)
                               : new ZVRImportTileTask(path(QStringLiteral("none.zvrtiledb")), false);
        break;
    }
    case ExportOntoCache:
        task = new ZVRExportTileTask({}, path(QStringLiteral("zvrMapCache.db")));
        break;
    }

    Answer answer;
    QVERIFY(run(task, answer));
    if (result.isEmpty()) {
        QVERIFY2(answer.results.isEmpty(), qPrintable(answer.results.join(',')));
    } else {
        QVERIFY2(!answer.results.isEmpty(), qPrintable(answer.errors.join(',')));
        QCOMPARE(answer.results.last(), result);
    }
    QCOMPARE(answer.errors, error.isEmpty() ? QStringList() : QStringList{error});
    for (QThread *thread : std::as_const(answer.threads)) {
        QCOMPARE(thread, QThread::currentThread());
    }

    // What came back outlives the task; a set the worker did not store died with it.
    for (const QPointer<ZVRCachedTileSet> &set : std::as_const(answer.sets)) {
        QVERIFY(set);
        QCOMPARE(set->thread(), QThread::currentThread());
    }
    switch (which) {
    case FetchHit:
        QCOMPARE(answer.tiles.size(), 1);
        QCOMPARE(answer.tiles.constFirst()->image, image);
        QCOMPARE(answer.tiles.constFirst()->hash, workerTileHash(1, 1));
        break;
    case FetchSets: {
        QCOMPARE(answer.sets.size(), 2);
        const ZVRCachedTileSet *set = answer.sets.at(1);
        QCOMPARE(set->name(), QStringLiteral("Lake"));
        QCOMPARE(set->id(), lake);
        QCOMPARE(set->type(), kWorkerMap);
        QCOMPARE(set->totalTileCount(), 4u);
        QCOMPARE(set->minZoom(), kZoom);
        // The default set's row shows its own tiles, as the totals update gives them: the
        // browsed tile alone, not the whole cache's size beside its own count.
        const ZVRCachedTileSet *browsed = answer.sets.at(0);
        QVERIFY(browsed->defaultSet());
        QCOMPARE(browsed->savedTileCount(), 2u);
        QCOMPARE(browsed->savedTileSize(), quint64(2 * image.size()));
        QCOMPARE(browsed->totalTileCount(), 1u);
        QCOMPARE(browsed->totalTilesSize(), quint64(image.size()));
        break;
    }
    case CreateSet:
        QVERIFY(created);
        QVERIFY(created->id() > lake);
        QCOMPARE(answer.sets.constFirst().data(), created.data());
        break;
    case CreateDuplicate:
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!created);
        break;
    case DownloadList:
        QCOMPARE(answer.listSize, 4);
        break;
    default:
        break;
    }
}

void CacheWorkerTest::answersOnTheRequestersThread()
{
    Answer saved;
    QVERIFY(run(new ZVRSaveTileTask(new ZVRCacheTile{ZVRNoTileSet, workerTileHash(1, 1), "img", QStringLiteral("png"), kWorkerMap}),
                saved));

    QThread requesterThread;
    QObject requester;
    requester.moveToThread(&requesterThread);
    requesterThread.start();

    Answer tile;
    Answer sets;
    QMetaObject::invokeMethod(
        &requester,
        [&] {
            auto *fetch = new ZVRFetchTileTask(workerTileHash(1, 1));
            auto *fetchSets = new ZVRFetchTileSetTask();
            watch(fetch, &requester, &tile);
            watch(fetchSets, &requester, &sets);
            _worker->enqueueTask(fetch);
            _worker->enqueueTask(fetchSets);
        },
        Qt::BlockingQueuedConnection);
    QVERIFY(TestWait::until(
        [&] {
            bool done = false;
            QMetaObject::invokeMethod(
                &requester, [&] { done = tile.destroyed && sets.destroyed; }, Qt::BlockingQueuedConnection);
            return done;
        }));
    requesterThread.quit();
    QVERIFY(requesterThread.wait(5000));

    QCOMPARE(tile.results, QStringList{QStringLiteral("tileFetched")});
    QCOMPARE(sets.results, QStringList{QStringLiteral("tileSetFetched")});
    for (QThread *thread : tile.threads + sets.threads) {
        QCOMPARE(thread, &requesterThread);
    }
    // A fetched set lives on the main thread, whoever asked.
    QCOMPARE(sets.sets.constFirst()->thread(), QThread::currentThread());
}

void CacheWorkerTest::refusedCreateDeletesItsSet()
{
    ZVRCacheWorker idle;
    QPointer<ZVRCachedTileSet> set = makeSet(QStringLiteral("Lake"), 1, 1);
    auto *task = new ZVRCreateTileSetTask(set);
    Answer answer;
    watch(task, this, &answer);

    QVERIFY(!idle.enqueueTask(task));
    QCOMPARE(answer.errors, QStringList{QStringLiteral("Database Not Initialized")});
    QVERIFY(!idle.isRunning());
    QVERIFY(TestWait::until([&] { return answer.destroyed; }));
    QVERIFY(!set);
}

void CacheWorkerTest::initFailureAnswersEveryQueuedTask()
{
    QTest::ignoreMessage(QtWarningMsg, "Failed To Init Database");
    ZVRCacheWorker worker;
    QList<std::shared_ptr<Answer>> answers;
    for (int i = 0; i < 3; ++i) {
        // taskInit is always taken: queued behind the first, or starting a new run.
        auto *task = new ZVRMapTask(ZVRMapTask::taskInit);
        answers.append(std::make_shared<Answer>());
        watch(task, this, answers.last().get());
        QVERIFY(worker.enqueueTask(task));
    }
    QVERIFY(TestWait::until(
        [&] {
            return std::all_of(answers.cbegin(), answers.cend(), [](const auto &a) { return a->destroyed; });
        }));
    QVERIFY(worker.wait(5000));
    for (const auto &answer : std::as_const(answers)) {
        QCOMPARE(answer->errors, QStringList{QStringLiteral("Database Init Failed")});
    }
    QVERIFY(!worker.isValid());
}

// The tasks asked of a newer release's cache (the settings page listing the offline sets) say
// why there is no cache, then and later.
void CacheWorkerTest::newerCacheIsRefusedWithItsVersion()
{
    const QString file = path(QStringLiteral("newer.db"));
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newerCache"));
        raw.setDatabaseName(file);
        QVERIFY(raw.open());
        QSqlQuery query(raw);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE TileSets (setID INTEGER PRIMARY KEY, name TEXT)")));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 3")));
        query.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newerCache"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("newer than 1")));
    QTest::ignoreMessage(QtWarningMsg, "Failed To Init Database");
    ZVRCacheWorker worker;
    worker.setDatabaseFile(file);
    // The list asked while the cache opens, and asked again after.
    Answer opening;
    Answer listed;
    Answer later;
    auto *init = new ZVRMapTask(ZVRMapTask::taskInit);
    watch(init, this, &opening);
    QVERIFY(worker.enqueueTask(init));
    auto *list = new ZVRFetchTileSetTask;
    watch(list, this, &listed);
    worker.enqueueTask(list);
    QVERIFY(TestWait::until([&] { return opening.destroyed && listed.destroyed; }));
    QVERIFY(worker.wait(5000));
    QVERIFY(!worker.isValid());
    auto *again = new ZVRFetchTileSetTask;
    watch(again, this, &later);
    QVERIFY(!worker.enqueueTask(again));
    QVERIFY(TestWait::until([&] { return later.destroyed; }));
    for (const Answer *answer : {&opening, &listed, &later}) {
        QCOMPARE(answer->errors.size(), 1);
        QVERIFY2(answer->errors.constFirst().contains(QStringLiteral("version 3")), qPrintable(answer->errors.constFirst()));
    }
}

void CacheWorkerTest::updateAllOrOne()
{
    const quint64 lake = storeSet(QStringLiteral("Lake"));
    QVERIFY(lake);
    const auto handOut = [&] {
        Answer list;
        return run(new ZVRGetTileDownloadListTask(lake, 10), list) ? list.listSize : -1;
    };
    const auto update = [&](const QString &hash) {
        Answer answer;
        return run(new ZVRUpdateTileDownloadStateTask(lake, ZVRUpdateTileDownloadStateTask::StateWaiting, hash), answer)
               && answer.errors.isEmpty();
    };

    QCOMPARE(handOut(), 4);
    QCOMPARE(handOut(), 0);
    QVERIFY(update(QStringLiteral("**"))); // one hash, and no tile has it
    QCOMPARE(handOut(), 0);
    QVERIFY(update(workerTileHash(kX0 + 1, kY0)));
    QCOMPARE(handOut(), 1);
    QVERIFY(update(QStringLiteral("*")));
    QCOMPARE(handOut(), 4);
}

void CacheWorkerTest::totalsBeforeSetDeleted()
{
    const quint64 lake = storeSet(QStringLiteral("Lake"));
    QVERIFY(lake);
    for (int i = 0; i < 3; ++i) {
        Answer saved;
        QVERIFY(run(new ZVRSaveTileTask(new ZVRCacheTile{lake, workerTileHash(kX0 + i, kY0), QByteArray(100, 'x'),
                                                          QStringLiteral("png"), kWorkerMap}),
                    saved));
    }

    QStringList order;
    quint32 tilesAtDelete = 99;
    // The connections end with this function: a later report of the totals thread, delivered
    // in the next test, must not reach these locals.
    QObject scope;
    connect(_worker.get(), &ZVRCacheWorker::updateTotals, &scope,
            [&](quint32 totaltiles) {
                order.append(QStringLiteral("totals"));
                tilesAtDelete = totaltiles;
            });
    auto *task = new ZVRDeleteTileSetTask(lake);
    connect(task, &ZVRDeleteTileSetTask::tileSetDeleted, &scope, [&](quint64 id) {
        QCOMPARE(id, lake);
        order.append(QStringLiteral("deleted"));
        QCOMPARE(tilesAtDelete, 0u); // the totals already leave out the set's tiles
    });
    Answer answer;
    QVERIFY(run(task, answer));
    QVERIFY(order.size() >= 2);
    const qsizetype deleted = order.indexOf(QStringLiteral("deleted"));
    QVERIFY(deleted >= 1);
    QCOMPARE(order.at(deleted - 1), QStringLiteral("totals"));
}

void CacheWorkerTest::totalsRule_data()
{
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("sinceLast");
    QTest::addColumn<int>("timeoutBefore");
    QTest::addColumn<bool>("due");
    QTest::addColumn<int>("timeoutAfter");

    QTest::newRow("queue empty: at once") << 0 << 0 << 2000 << true << 2000;
    QTest::newRow("few waiting, 2 s not passed") << 24 << 2000 << 5000 << false << 2000;
    QTest::newRow("few waiting, 2 s passed") << 24 << 2001 << 2000 << true << 2000;
    QTest::newRow("many waiting: 5 s interval") << 101 << 4999 << 2000 << false << 5000;
    QTest::newRow("many waiting, 5 s passed") << 101 << 5001 << 2000 << true << 5000;
    QTest::newRow("between keeps 2 s") << 25 << 2001 << 2000 << true << 2000;
    QTest::newRow("between keeps 5 s") << 100 << 4000 << 5000 << false << 5000;
}

void CacheWorkerTest::totalsRule()
{
    QFETCH(int, queued);
    QFETCH(int, sinceLast);
    QFETCH(int, timeoutBefore);
    QFETCH(bool, due);
    QFETCH(int, timeoutAfter);

    int timeout = timeoutBefore;
    QCOMPARE(ZVRCacheWorker::totalsDue(queued, sinceLast, timeout), due);
    QCOMPARE(timeout, timeoutAfter);
}

void CacheWorkerTest::totalsKeepLongIntervalFrom100To30()
{
    // 120 tasks wait behind a held one; each moves the clock 3 s as it runs.
    _worker.reset();
    constexpr int kTasks = 120;
    ZVRManualClock now(0);
    auto waiting = std::make_shared<std::atomic<int>>(kTasks);
    auto worker = std::make_unique<ZVRCacheWorker>();
    worker->setDatabaseFile(path(QStringLiteral("zvrMapCache.db")));
    worker->setClock(now.clock());

    QMutex reportsMutex; // guards the two lists, filled on the worker thread
    QList<qint64> reportedAt;
    QList<int> waitingAtReport;
    connect(
        worker.get(), &ZVRCacheWorker::updateTotals, this,
        [&] {
            QMutexLocker lock(&reportsMutex);
            reportedAt.append(now.nowMs());
            waitingAtReport.append(waiting->load());
        },
        Qt::DirectConnection);

    Gate gate;
    QVERIFY(worker->enqueueTask(new ZVRMapTask(ZVRMapTask::taskInit)));
    // The report after the init comes from the totals thread at its own pace: waited for
    // first, so that it does not fall among the ones measured.
    QVERIFY(TestWait::until(
        [&] {
            QMutexLocker lock(&reportsMutex);
            return !reportedAt.isEmpty();
        }));
    {
        QMutexLocker lock(&reportsMutex);
        reportedAt.clear();
        waitingAtReport.clear();
    }
    QVERIFY(worker->enqueueTask(gate.task()));
    QVERIFY(gate.entered.tryAcquire(1, 10000));
    for (int i = 0; i < kTasks; ++i) {
        auto *task = new ZVRFetchTileTask(QStringLiteral("none"));
        connect(
            task, &ZVRMapTask::error, task,
            [now, waiting]() mutable {
                now.advanceMs(3000);
                waiting->fetch_sub(1);
            },
            Qt::DirectConnection);
        QVERIFY(worker->enqueueTask(task));
    }
    gate.release.release();
    QVERIFY(TestWait::until(
        [&] {
            QMutexLocker lock(&reportsMutex);
            return !waitingAtReport.isEmpty() && waitingAtReport.last() == 0;
        }));
    worker->stop();
    QVERIFY(worker->wait(5000));

    // With 25 to 100 waiting, reports stay more than 5 s apart, as set while over 100 waited.
    int longReports = 0;
    for (qsizetype i = 1; i < reportedAt.size(); ++i) {
        if (waitingAtReport.at(i) >= ZVRCacheWorker::kShortQueue && waitingAtReport.at(i) <= ZVRCacheWorker::kLongQueue) {
            ++longReports;
            QVERIFY2(reportedAt.at(i) - reportedAt.at(i - 1) > ZVRCacheWorker::kLongUpdateMs,
                     qPrintable(QStringLiteral("report with %1 waiting").arg(waitingAtReport.at(i))));
        }
    }
    QVERIFY(longReports >= 10);
    // Below 25 the 2 s interval is back: a report after every task (3 s each).
    QCOMPARE(waitingAtReport.count(ZVRCacheWorker::kShortQueue - 1), 1);
    QCOMPARE(waitingAtReport.count(1), 1);
}

void CacheWorkerTest::fetchNotHeldBehindTotalsCount()
{
    const QString hash = workerTileHash(kX0, kY0);
    Answer saved;
    QVERIFY(run(new ZVRSaveTileTask(new ZVRCacheTile{ZVRNoTileSet, hash, QByteArray(100, 'x'), QStringLiteral("png"),
                                                      kWorkerMap}),
                saved));

    // The next totals report holds the thread that sends it until the end of the test. The
    // state is shared: a report may still come after this function has returned.
    struct Hold
    {
        QSemaphore counting;
        QSemaphore release;
        std::atomic_bool held{false};
        std::atomic<QThread *> thread{nullptr};
    };
    const auto hold = std::make_shared<Hold>();
    const auto releaseAtEnd = qScopeGuard([hold] { hold->release.release(); });
    connect(
        _worker.get(), &ZVRCacheWorker::updateTotals, this,
        [hold](quint32 totaltiles) {
            if (totaltiles == 1 && !hold->held.exchange(true)) {
                hold->thread = QThread::currentThread();
                hold->counting.release();
                (void) hold->release.tryAcquire(1, 30000);
            }
        },
        Qt::DirectConnection);

    Answer first;
    QVERIFY(run(new ZVRFetchTileTask(hash), first));
    QVERIFY2(hold->counting.tryAcquire(1, 10000), "no totals report after the queue emptied");
    QVERIFY(hold->thread.load() != _worker.get());

    // While that report is held, a fetch is still answered.
    Answer second;
    QVERIFY2(run(new ZVRFetchTileTask(hash), second), "the fetch waited behind the totals report");
    QCOMPARE(second.results, QStringList{QStringLiteral("tileFetched")});
}

void CacheWorkerTest::totalsFollowSavesBetweenFetches()
{
    // A fetch changes nothing and its report repeats the last count; a save after it is counted.
    // Shared: a report queued before the end of the test may arrive after it.
    const auto shared = std::make_shared<QList<quint32>>();
    QList<quint32> &reported = *shared;
    connect(_worker.get(), &ZVRCacheWorker::updateTotals, this,
            [shared](quint32 totaltiles) { shared->append(totaltiles); });
    const auto save = [this](int x) {
        Answer saved;
        return run(new ZVRSaveTileTask(new ZVRCacheTile{ZVRNoTileSet, workerTileHash(x, kY0), QByteArray(100, 'x'),
                                                         QStringLiteral("png"), kWorkerMap}),
                   saved);
    };
    QVERIFY(save(kX0));
    QTRY_VERIFY(!reported.isEmpty() && reported.last() == 1);
    Answer fetched;
    const qsizetype before = reported.size();
    QVERIFY(run(new ZVRFetchTileTask(workerTileHash(kX0, kY0)), fetched));
    QTRY_VERIFY(reported.size() > before);
    QCOMPARE(reported.last(), 1u);
    QVERIFY(save(kX0 + 1));
    QTRY_COMPARE(reported.last(), 2u);
}

void CacheWorkerTest::stopDropsQueuedAndAnswersLater()
{
    Gate gate;
    QVERIFY(_worker->enqueueTask(gate.task()));
    QVERIFY(gate.entered.tryAcquire(1, 10000));

    Answer before;
    auto *queued = new ZVRFetchTileTask(workerTileHash(1, 1));
    watch(queued, this, &before);
    QVERIFY(_worker->enqueueTask(queued));

    _worker->stop();
    Answer after;
    auto *late = new ZVRFetchTileTask(workerTileHash(1, 1));
    watch(late, this, &after);
    QVERIFY(_worker->enqueueTask(late));

    gate.release.release();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(_worker->wait(1000));
    QVERIFY(TestWait::until([&] { return before.destroyed && after.destroyed; }));
    QVERIFY(before.errors.isEmpty());
    QVERIFY(before.results.isEmpty());
    QCOMPARE(after.errors, QStringList{QStringLiteral("Worker shutting down")});
    QVERIFY(!_worker->isValid());
}

void CacheWorkerTest::stopRightAfterStartEnds()
{
    // A stop() before run() begins must still end the run.
    for (int i = 0; i < 50; ++i) {
        ZVRCacheWorker worker;
        worker.setDatabaseFile(path(QStringLiteral("zvrMapCache.db")));
        QVERIFY(worker.enqueueTask(new ZVRMapTask(ZVRMapTask::taskInit)));
        worker.stop();
        QVERIFY(worker.wait(5000));
    }
}

void CacheWorkerTest::createStartDestroyCycles()
{
    _worker.reset();
    // A cycle whose stop missed the worker's wake-up would sit out its idle wait; one that
    // does not is far quicker even on a busy machine.
    qint64 slowest = 0;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer cycle;
        cycle.start();
        auto worker = std::make_unique<ZVRCacheWorker>();
        worker->setDatabaseFile(path(QStringLiteral("zvrMapCache.db")));
        QVERIFY(worker->enqueueTask(new ZVRMapTask(ZVRMapTask::taskInit)));
        if (i % 2) {
            worker->enqueueTask(new ZVRFetchTileTask(workerTileHash(1, 1)));
        }
        worker.reset();
        slowest = qMax(slowest, cycle.elapsed());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(slowest < ZVRCacheWorker::kIdleWaitMs, qPrintable(QStringLiteral("slowest cycle %1 ms").arg(slowest)));
}

QTEST_GUILESS_MAIN(CacheWorkerTest)
#include "CacheWorkerTest.moc"
