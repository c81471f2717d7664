#include "MapProvider.h"
#include "SettingsManager.h"
#include "TestWait.h"
#include "UrlFactory.h"
#include "ZVRCacheWorker.h"
#include "ZVRCachedTileSet.h"
#include "ZVRMapEngine.h"
#include "ZVRMapTask.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <atomic>
#include <memory>
#include <vector>

namespace {

const QString kScenarioMap = QStringLiteral("Google Street Map");
constexpr int kTasks = 10000;

enum Kind { KindSave, KindFetchSaved, KindFetchMissing, KindDownloadList, KindPrune, KindUpdateAll, KindCount };

// Per task: how often it answered (result or error), failed, and was deleted.
struct Ledger
{
    explicit Ledger(int n) : answers(n), errors(n), deleted(n) {}
    std::vector<std::atomic<int>> answers;
    std::vector<std::atomic<int>> errors;
    std::vector<std::atomic<int>> deleted;
    std::atomic<int> deletedTotal{0};
    std::atomic<int> wrongThread{0};
};

// Makes task `id` of its kind and wires it to the ledger on the thread of `context`.
ZVRMapTask *makeTask(int id, quint64 setID, QObject *context, Ledger *ledger)
{
    const int x = id / KindCount;
    ZVRMapTask *task = nullptr;
    switch (id % KindCount) {
    case KindSave:
        task = new ZVRSaveTileTask(
            new ZVRCacheTile{ZVRNoTileSet, UrlFactory::tileHash(kScenarioMap, x, 1, 14), QByteArray(200, char(id)),
                             QStringLiteral("png"), kScenarioMap});
        break;
    case KindFetchSaved:
    case KindFetchMissing: {
        auto *fetch = new ZVRFetchTileTask(UrlFactory::tileHash(kScenarioMap, x, id % KindCount == KindFetchSaved ? 1 : 2, 14));
        QObject::connect(fetch, &ZVRFetchTileTask::tileFetched, context, [id, ledger](ZVRCacheTile *tile) {
            delete tile;
            ++ledger->answers[id];
        });
        task = fetch;
        break;
    }
    case KindDownloadList: {
        auto *list = new ZVRGetTileDownloadListTask(setID, 3);
        QObject::connect(list, &ZVRGetTileDownloadListTask::tileListFetched, context,
                         [id, ledger](QQueue<ZVRTile *> tiles) {
                             qDeleteAll(tiles);
                             ++ledger->answers[id];
                         });
        task = list;
        break;
    }
    case KindPrune: {
        auto *prune = new ZVRPruneCacheTask(100);
        QObject::connect(prune, &ZVRPruneCacheTask::pruned, context, [id, ledger] { ++ledger->answers[id]; });
        task = prune;
        break;
    }
    case KindUpdateAll:
        task = new ZVRUpdateTileDownloadStateTask(setID, ZVRUpdateTileDownloadStateTask::StateWaiting,
                                                  QStringLiteral("*"));
        break;
    }
    QThread *const home = context->thread();
    QObject::connect(task, &ZVRMapTask::error, context, [id, ledger, home] {
        ++ledger->answers[id];
        ++ledger->errors[id];
        if (QThread::currentThread() != home) {
            ++ledger->wrongThread;
        }
    });
    QObject::connect(task, &QObject::destroyed, context, [id, ledger] {
        ++ledger->deleted[id];
        ++ledger->deletedTotal;
    });
    return task;
}

} // namespace

class TileCacheScenarioTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mixedTasksFromTwoThreads();
};

void TileCacheScenarioTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TileCacheScenarioTest"));
    QSettings().clear();
    SettingsManager::instance()->init();
}

void TileCacheScenarioTest::mixedTasksFromTwoThreads()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ZVRMapEngine *engine = ZVRMapEngine::instance();
    QSignalSpy totals(engine, &ZVRMapEngine::updateTotals);
    engine->init(dir.filePath(QStringLiteral("zvrMapCache.db")));
    QVERIFY(engine->cacheWorker());

    // An offline set with a download list to hand out and reset.
    quint64 setID = 0;
    {
        const auto provider = UrlFactory::getMapProviderFromProviderType(kScenarioMap);
        auto *set = new ZVRCachedTileSet(QStringLiteral("Lake"));
        set->setType(kScenarioMap);
        set->setTopleftLat(provider->tileY2lat(100, 10) - 1e-9);
        set->setTopleftLon(provider->tileX2long(100, 10) + 1e-9);
        set->setBottomRightLat(provider->tileY2lat(105, 10) + 1e-9);
        set->setBottomRightLon(provider->tileX2long(105, 10) - 1e-9);
        set->setMinZoom(10);
        set->setMaxZoom(10);
        set->setTotalTileCount(25);
        auto *create = new ZVRCreateTileSetTask(set);
        std::unique_ptr<ZVRCachedTileSet> saved;
        connect(create, &ZVRCreateTileSetTask::tileSetSaved, this, [&](ZVRCachedTileSet *s) { saved.reset(s); });
        QVERIFY(engine->addTask(create));
        QVERIFY(TestWait::until([&] { return bool(saved); }));
        setID = saved->id();
    }

    Ledger ledger(kTasks);
    QThread requesterThread;
    QObject requester;
    requester.moveToThread(&requesterThread);
    requesterThread.start();

    // Odd ids come from the second thread, even ids from this one, interleaved.
    QElapsedTimer allTasks;
    allTasks.start();
    std::atomic<int> refused{0};
    QMetaObject::invokeMethod(&requester, [&] {
        for (int id = 1; id < kTasks; id += 2) {
            refused += ZVRMapEngine::instance()->addTask(makeTask(id, setID, &requester, &ledger)) ? 0 : 1;
        }
    });
    for (int id = 0; id < kTasks; id += 2) {
        refused += engine->addTask(makeTask(id, setID, this, &ledger)) ? 0 : 1;
    }
    QVERIFY(TestWait::until([&] { return ledger.deletedTotal == kTasks; }));
    const qint64 allTasksMs = allTasks.elapsed();
    QCOMPARE(refused.load(), 0);

    for (int id = 0; id < kTasks; ++id) {
        QCOMPARE(ledger.deleted[id].load(), 1);
        switch (id % KindCount) {
        case KindSave:
        case KindUpdateAll:
            QCOMPARE(ledger.answers[id].load(), 0);
            break;
        case KindFetchSaved:
            QCOMPARE(ledger.answers[id].load(), 1);
            break;
        default:
            QCOMPARE(ledger.answers[id].load(), 1);
            QCOMPARE(ledger.errors[id].load(), id % KindCount == KindFetchMissing ? 1 : 0);
            break;
        }
    }
    QCOMPARE(ledger.wrongThread.load(), 0);
    QVERIFY(TestWait::until([&] { return !totals.isEmpty(); }));

    // Stopped under load: the queued tasks go without a word, and the thread ends quickly.
    Ledger late(kTasks);
    for (int id = 0; id < kTasks; ++id) {
        engine->addTask(makeTask(id, setID, this, &late));
    }
    QElapsedTimer timer;
    timer.start();
    engine->cacheWorker()->stop();
    QVERIFY(engine->cacheWorker()->wait(30000));
    // Working through the queue would take about as long as the same number of tasks did
    // above; a busy machine slows both alike.
    const qint64 stopMs = timer.elapsed();
    QVERIFY2(stopMs < qMax<qint64>(1000, allTasksMs / 2),
             qPrintable(QStringLiteral("stopped in %1 ms; the tasks ran in %2 ms").arg(stopMs).arg(allTasksMs)));
    QVERIFY(TestWait::until([&] { return late.deletedTotal == kTasks; }));

    requesterThread.quit();
    QVERIFY(requesterThread.wait(5000));
    engine->shutdown();
}

QTEST_GUILESS_MAIN(TileCacheScenarioTest)
#include "TileCacheScenarioTest.moc"
