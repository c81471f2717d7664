// The tile cache on a large file: reading tiles by hash, saving new tiles one by one as
// the map does, and creating an offline set over many uncached tiles; then the same file
// through the worker thread: fetch-task round trips with 100 in flight, fetches one at a
// time as the map asks when the worker's queue keeps emptying (their latency), and save tasks.
//   TileCacheBench [tiles]   (default 100000 tiles of 15 KB, about 1.5 GB in a temporary folder)
#include "MapProvider.h"
#include "UrlFactory.h"
#include "ZVRSqlHelper.h"
#include "ZVRCacheWorker.h"
#include "ZVRMapTask.h"
#include "ZVRTileCacheDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const QString kType = QStringLiteral("Google Street Map");

bool report(const char *what, double value, const char *unit, double limit, bool atLeast)
{
    const bool ok = atLeast ? value >= limit : value <= limit;
    std::printf("%-44s %12.1f %s (%s %.0f) %s\n", what, value, unit, atLeast ? ">=" : "<=", limit, ok ? "ok" : "SLOW");
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvrMapCache.db"));
    auto database = std::make_unique<ZVRTileCacheDatabase>(path);
    ZVRTileCacheDatabase &db = *database;
    if (!db.init() || !db.connectDB()) {
        std::fprintf(stderr, "cannot open the cache\n");
        return 1;
    }

    // The file is filled in one transaction; the measured operations run on it afterwards.
    const QByteArray image(15 * 1024, 'z');
    const quint64 defaultSet = db.getTileSets().first().setID;
    {
        QSqlDatabase sql = QSqlDatabase::database(db.connectionName());
        ZVRSqlHelper::Transaction transaction(sql);
        QSqlQuery tile(sql);
        QSqlQuery link(sql);
        tile.prepare(QStringLiteral("INSERT INTO Tiles(hash, format, tile, size, type, date) VALUES(?, 'png', ?, ?, 1, 0)"));
        link.prepare(QStringLiteral("INSERT INTO SetTiles(tileID, setID) VALUES(?, ?)"));
        for (int i = 0; i < count; ++i) {
            tile.addBindValue(zvrTileHash(1, i % 4096, i / 4096, 18));
            tile.addBindValue(image);
            tile.addBindValue(image.size());
            tile.exec();
            link.addBindValue(tile.lastInsertId());
            link.addBindValue(defaultSet);
            link.exec();
        }
        transaction.commit();
    }
    std::printf("cache of %d tiles of %lld bytes\n", count, qlonglong(image.size()));

    bool ok = true;
    {
        constexpr int reads = 20000;
        QElapsedTimer timer;
        timer.start();
        int found = 0;
        for (int i = 0; i < reads; ++i) {
            const int n = int(QRandomGenerator::global()->bounded(count));
            found += db.getTile(zvrTileHash(1, n % 4096, n / 4096, 18)) ? 1 : 0;
        }
        ok &= found == reads;
        ok &= report("getTile", reads / (timer.nsecsElapsed() / 1e9), "tiles/s", 10000, true);
    }
    {
        constexpr int saves = 4000;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < saves; ++i) {
            ok &= db.saveTile(zvrTileHash(1, i, 0, 19), QStringLiteral("png"), image, kType);
        }
        ok &= report("saveTile of new tiles", saves / (timer.nsecsElapsed() / 1e9), "tiles/s", 2000, true);
    }
    {
        // 400 x 250 uncached tiles at zoom 17.
        const auto provider = UrlFactory::getMapProviderFromQtMapId(1);
        const int z = 17, x0 = 60000, y0 = 40000;
        const double eps = 1e-9;
        QElapsedTimer timer;
        timer.start();
        const auto set = db.createTileSet(QStringLiteral("Bench"), QStringLiteral("Street"), provider->tileY2lat(y0, z) - eps,
                                          provider->tileX2long(x0, z) + eps, provider->tileY2lat(y0 + 250, z) + eps,
                                          provider->tileX2long(x0 + 400, z) - eps, z, z, kType, 100000);
        ok &= bool(set);
        ok &= report("createTileSet over 100000 uncached tiles", timer.nsecsElapsed() / 1e6, "ms", 5000, false);
    }
    {
        QElapsedTimer timer;
        timer.start();
        const TileCacheTotals totals = db.computeTotals();
        ok &= totals.totaltiles > 0;
        report("computeTotals", timer.nsecsElapsed() / 1e6, "ms", 100, false);
    }
    database.reset();

    // The worker owns the file from here on; answers come back queued to this thread.
    ZVRCacheWorker worker;
    worker.setDatabaseFile(path);
    worker.enqueueTask(new ZVRMapTask(ZVRMapTask::taskInit));
    {
        constexpr int fetches = 50000;
        constexpr int inFlight = 100;
        QEventLoop loop;
        int posted = 0;
        int answered = 0;
        int found = 0;
        std::function<void()> post = [&] {
            const int n = int(QRandomGenerator::global()->bounded(count));
            auto *task = new ZVRFetchTileTask(zvrTileHash(1, n % 4096, n / 4096, 18));
            QObject::connect(task, &ZVRFetchTileTask::tileFetched, &loop, [&](ZVRCacheTile *tile) {
                delete tile;
                ++found;
            });
            QObject::connect(task, &QObject::destroyed, &loop, [&] {
                if (++answered == fetches) {
                    loop.quit();
                } else if (posted < fetches) {
                    post();
                }
            });
            ++posted;
            worker.enqueueTask(task);
        };
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < inFlight; ++i) {
            post();
        }
        loop.exec();
        ok &= found == fetches;
        ok &= report("fetch task round trips, 100 in flight", fetches / (timer.nsecsElapsed() / 1e9), "tiles/s",
                     5000, true);
    }
    {
        // One fetch at a time: after each answer the queue is empty, which is when the worker
        // reports its totals; the next fetch is posted as the answer arrives.
        constexpr int fetches = 200;
        QEventLoop loop;
        QList<qint64> latencies;
        QElapsedTimer each;
        std::function<void()> post = [&] {
            const int n = int(QRandomGenerator::global()->bounded(count));
            auto *task = new ZVRFetchTileTask(zvrTileHash(1, n % 4096, n / 4096, 18));
            QObject::connect(task, &ZVRFetchTileTask::tileFetched, &loop, [](ZVRCacheTile *tile) { delete tile; });
            QObject::connect(task, &QObject::destroyed, &loop, [&] {
                latencies.append(each.nsecsElapsed());
                if (latencies.size() == fetches) {
                    loop.quit();
                } else {
                    post();
                }
            });
            each.start();
            worker.enqueueTask(task);
        };
        QElapsedTimer timer;
        timer.start();
        post();
        loop.exec();
        const double seconds = timer.nsecsElapsed() / 1e9;
        std::sort(latencies.begin(), latencies.end());
        const auto percentile = [&](double p) {
            return latencies.at(qMin(latencies.size() - 1, qsizetype(p * latencies.size()))) / 1e6;
        };
        ok &= report("fetch round trips, one at a time", fetches / seconds, "tiles/s", 200, true);
        ok &= report("fetch latency, one at a time, median", percentile(0.5), "ms", 5, false);
        ok &= report("fetch latency, one at a time, 95th percentile", percentile(0.95), "ms", 20, false);
    }
    {
        constexpr int saves = 4000;
        QEventLoop loop;
        int done = 0;
        int failed = 0;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < saves; ++i) {
            auto *task = new ZVRSaveTileTask(
                new ZVRCacheTile{ZVRNoTileSet, zvrTileHash(1, i, 1, 19), image, QStringLiteral("png"), kType});
            QObject::connect(task, &ZVRMapTask::error, &loop, [&] { ++failed; });
            QObject::connect(task, &QObject::destroyed, &loop, [&] {
                if (++done == saves) {
                    loop.quit();
                }
            });
            worker.enqueueTask(task);
        }
        loop.exec();
        ok &= failed == 0;
        ok &= report("save tasks of new tiles", saves / (timer.nsecsElapsed() / 1e9), "tiles/s", 2000, true);
    }
    return ok ? 0 : 1;
}
