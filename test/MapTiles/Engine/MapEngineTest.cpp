#include "MapsSettings.h"
#include "QGeoFileTileCacheZVR.h"
#include "SettingsManager.h"
#include "TestWait.h"
#include "UrlFactory.h"
#include "ZVRCacheWorker.h"
#include "ZVRMapEngine.h"
#include "ZVRMapTask.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr quint64 kLimitBytes = 1073741824; // 1024 MB

// Takes every task and keeps it, so the test sees what the engine posted.
struct HoldingWorker : ZVRMapTaskWorker
{
    ~HoldingWorker() override { qDeleteAll(tasks); }

    bool enqueueTask(ZVRMapTask *task) override
    {
        tasks.append(task);
        return true;
    }

    QList<ZVRPruneCacheTask *> prunes() const
    {
        QList<ZVRPruneCacheTask *> result;
        for (ZVRMapTask *task : tasks) {
            if (auto *prune = qobject_cast<ZVRPruneCacheTask *>(task)) {
                result.append(prune);
            }
        }
        return result;
    }

    QList<ZVRMapTask *> tasks;
};

} // namespace

class MapEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void addTaskBeforeInit();
    void initStartsOneWorker();
    void pruneAboveTheLimit();
    void failedPruneBacksOff();
    void cacheTileStatics();

private:
    QTemporaryDir _dir;
};

void MapEngineTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("MapEngineTest"));
    QSettings().clear();
    SettingsManager::instance()->init();
    SettingsManager::instance()->mapsSettings()->maxCacheDiskSize()->setRawValue(1024);
    QCOMPARE(QGeoFileTileCacheZVR::getMaxDiskCacheSetting(), 1024u);
    QVERIFY(_dir.isValid());
}

void MapEngineTest::cleanup()
{
    ZVRMapEngine::instance()->setWorker(nullptr);
    ZVRMapEngine::instance()->shutdown();
}

void MapEngineTest::addTaskBeforeInit()
{
    ZVRMapEngine *engine = ZVRMapEngine::instance();
    QVERIFY(!engine->isInitialized());
    QPointer<ZVRMapTask> task = new ZVRFetchTileTask(QStringLiteral("hash"));
    QSignalSpy errors(task.data(), &ZVRMapTask::error);

    QVERIFY(!engine->addTask(task));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(task);
    QCOMPARE(errors.count(), 0);
    delete task.data();
}

void MapEngineTest::initStartsOneWorker()
{
    ZVRMapEngine *engine = ZVRMapEngine::instance();
    QSignalSpy totals(engine, &ZVRMapEngine::updateTotals);
    const QString file = _dir.filePath(QStringLiteral("zvrMapCache.db"));

    engine->init(file);
    ZVRCacheWorker *const worker = engine->cacheWorker();
    QVERIFY(worker);
    engine->init(file);
    QCOMPARE(engine->cacheWorker(), worker);
    QCOMPARE(engine->findChildren<ZVRCacheWorker *>().size(), 1);
    QVERIFY(engine->isInitialized());

    // Tasks reach the worker; the totals after the work are relayed.
    bool missed = false;
    auto *fetch = new ZVRFetchTileTask(UrlFactory::tileHash(QStringLiteral("Google Street Map"), 1, 1, 3));
    connect(fetch, &ZVRMapTask::error, this, [&](ZVRMapTask::TaskType type, const QString &text) {
        missed = type == ZVRMapTask::taskFetchTile && text == QStringLiteral("Tile not in cache database");
    });
    QVERIFY(engine->addTask(fetch));
    QVERIFY(TestWait::until([&] { return missed && !totals.isEmpty(); }));
    QCOMPARE(totals.constLast().at(0).toUInt(), 0u);

    engine->shutdown();
    QVERIFY(!engine->isInitialized());
    QVERIFY(!engine->cacheWorker());
    QPointer<ZVRMapTask> late = new ZVRMapTask(ZVRMapTask::taskReset);
    QVERIFY(!engine->addTask(late));
    delete late.data();

    // A later init starts again.
    engine->init(file);
    QVERIFY(engine->cacheWorker());
    QVERIFY(TestWait::until([&] { return engine->cacheWorker()->isValid(); }));
}

void MapEngineTest::pruneAboveTheLimit()
{
    ZVRMapEngine *engine = ZVRMapEngine::instance();
    HoldingWorker worker;
    engine->setWorker(&worker);
    QSignalSpy relayed(engine, &ZVRMapEngine::updateTotals);

    engine->_updateTotals(10, kLimitBytes + 5, 9, kLimitBytes);
    QCOMPARE(worker.prunes().size(), 0);
    engine->_updateTotals(10, kLimitBytes + 5, 9, kLimitBytes + 1);
    QCOMPARE(worker.prunes().size(), 1);
    QCOMPARE(worker.prunes().constFirst()->amount(), 1u);
    QVERIFY(engine->pruning());

    // While the prune is out, totals are relayed but post nothing.
    engine->_updateTotals(10, 3 * kLimitBytes, 9, 2 * kLimitBytes);
    QCOMPARE(worker.prunes().size(), 1);
    QCOMPARE(relayed.count(), 3);
    QCOMPARE(relayed.constLast().at(3).toULongLong(), 2 * kLimitBytes);

    // Done: the next totals above the limit prune again.
    emit worker.prunes().constFirst()->pruned();
    QVERIFY(!engine->pruning());
    engine->_updateTotals(10, 3 * kLimitBytes, 9, 2 * kLimitBytes);
    QCOMPARE(worker.prunes().size(), 2);
    QCOMPARE(worker.prunes().constLast()->amount(), kLimitBytes);
}

void MapEngineTest::failedPruneBacksOff()
{
    ZVRMapEngine *engine = ZVRMapEngine::instance();
    ZVRManualClock clock(1000);
    engine->setClock(clock.clock());
    HoldingWorker worker;
    engine->setWorker(&worker);

    engine->_updateTotals(1, kLimitBytes + 10, 1, kLimitBytes + 10);
    QCOMPARE(worker.prunes().size(), 1);
    QTest::ignoreMessage(QtWarningMsg, "Pruning the tile cache failed; next try in 60 s");
    worker.prunes().constFirst()->setError(QStringLiteral("Error pruning cache"));
    QVERIFY(!engine->pruning());

    engine->_updateTotals(1, kLimitBytes + 10, 1, kLimitBytes + 10);
    clock.advanceMs(ZVRMapEngine::kPruneRetryMs - 1);
    engine->_updateTotals(1, kLimitBytes + 10, 1, kLimitBytes + 10);
    QCOMPARE(worker.prunes().size(), 1);

    clock.advanceMs(1);
    engine->_updateTotals(1, kLimitBytes + 10, 1, kLimitBytes + 10);
    QCOMPARE(worker.prunes().size(), 2);
    QVERIFY(engine->pruning());

    // A prune nobody takes is not left outstanding.
    emit worker.prunes().constLast()->pruned();
    engine->setWorker(nullptr);
    engine->_updateTotals(1, kLimitBytes + 10, 1, kLimitBytes + 10);
    QVERIFY(!engine->pruning());
    engine->setClock(ZVRClock());
}

void MapEngineTest::cacheTileStatics()
{
    HoldingWorker worker;
    ZVRMapEngine::instance()->setWorker(&worker);
    const QString type = QStringLiteral("Google Street Map");

    QGeoFileTileCacheZVR::cacheTile(type, 3, 4, 5, "png-bytes", QStringLiteral("png"), 7);
    QGeoFileTileCacheZVR::cacheTile(type, QStringLiteral("h"), "jpg-bytes", QStringLiteral("jpg"), ZVRNoTileSet);
    QCOMPARE(worker.tasks.size(), 2);
    const ZVRCacheTile *first = static_cast<ZVRSaveTileTask *>(worker.tasks.at(0))->tile();
    QCOMPARE(first->hash, UrlFactory::tileHash(type, 3, 4, 5));
    QCOMPARE(first->tileSet, 7u);
    QCOMPARE(first->image, QByteArray("png-bytes"));
    QCOMPARE(first->type, type);
    const ZVRCacheTile *second = static_cast<ZVRSaveTileTask *>(worker.tasks.at(1))->tile();
    QCOMPARE(second->hash, QStringLiteral("h"));
    QCOMPARE(second->format, QStringLiteral("jpg"));

    std::unique_ptr<ZVRFetchTileTask> fetch(QGeoFileTileCacheZVR::createFetchTileTask(type, 3, 4, 5));
    QCOMPARE(fetch->type(), ZVRMapTask::taskFetchTile);
    QCOMPARE(fetch->hash(), first->hash);
}

QTEST_GUILESS_MAIN(MapEngineTest)
#include "MapEngineTest.moc"
