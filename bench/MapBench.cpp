// Map tiles through the tile fetcher and its replies: first from a loopback tile server
// into an empty cache, then from the cache database alone with the server stopped, each
// tile decoded into a memory cache sized by the memory setting.
//   MapBench [tiles]   (default 1000)
#include "LoopbackHttpServer.h"
#include "QGeoFileTileCacheZVR.h"
#include "QGeoTileFetcherZVR.h"
#include "QGeoTiledMapReplyZVR.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRMapEngine.h"
#include "ZVRTileMemoryCache.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>

#include <cstdio>

namespace {

constexpr int kMapBenchOsm = 37;

bool mapBenchReport(const char *what, double value, const char *unit, double limit)
{
    const bool ok = value >= limit;
    std::printf("%-44s %12.1f %s (>= %.0f) %s\n", what, value, unit, limit, ok ? "ok" : "SLOW");
    return ok;
}

// Tiles per second through a fresh fetcher; -1 when not all arrived decoded.
double mapBenchPass(QNetworkAccessManager *network, const QSet<ZVRTileAddress> &tiles, bool *allCached)
{
    // Sized as the maps size it, from the memory setting.
    ZVRTileMemoryCache memory(QGeoFileTileCacheZVR::memoryLimitBytes(QVariantMap()));
    QGeoTileFetcherZVR fetcher(network, QVariantMap());
    fetcher.setMemoryCache(&memory);
    int done = 0;
    int failed = 0;
    QEventLoop loop;
    QObject::connect(&fetcher, &ZVRTileFetcher::tileFinished, &loop, [&] {
        if (++done + failed == tiles.size()) {
            loop.quit();
        }
    });
    QObject::connect(&fetcher, &ZVRTileFetcher::tileError, &loop, [&](const ZVRTileAddress &, const QString &text) {
        std::fprintf(stderr, "tile failed: %s\n", qPrintable(text));
        if (done + ++failed == tiles.size()) {
            loop.quit();
        }
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    fetcher.updateTileRequests(tiles, {});
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    *allCached = memory.count() == tiles.size();
    return done == tiles.size() ? tiles.size() / seconds : -1;
}

// Tiles per second through replies all started at once, each decoded image kept in
// memory; -1 when not all arrived.
double mapBenchReplies(QNetworkAccessManager *network, const QSet<ZVRTileAddress> &tiles)
{
    // Sized as the maps size it, from the memory setting.
    ZVRTileMemoryCache memory(QGeoFileTileCacheZVR::memoryLimitBytes(QVariantMap()));
    int done = 0;
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    for (const ZVRTileAddress &tile : tiles) {
        auto *reply = new QGeoTiledMapReplyZVR(
            network, QGeoTileFetcherZVR::getNetworkRequest(tile.mapId, tile.x, tile.y, tile.zoom), tile);
        // Gone once finished, as the fetcher lets them go: only the memory cache keeps images.
        QObject::connect(reply, &ZVRTiledMapReply::finished, &loop, [&, reply] {
            reply->deleteLater();
            if (!reply->mapImage().isNull() && reply->error() == ZVRTiledMapReply::NoError) {
                memory.insert(reply->tileSpec(), reply->mapImage());
                ++done;
            }
            if (done == tiles.size()) {
                loop.quit();
            }
        });
        if (!reply->init()) {
            return -1;
        }
    }
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    return done == tiles.size() ? tiles.size() / seconds : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroBench"));
    QCoreApplication::setApplicationName(QStringLiteral("MapBench"));
    const int count = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 1000;
    SettingsManager::instance()->init();

    QTemporaryDir dir;
    ZVRMapEngine::instance()->init(dir.filePath(QStringLiteral("zvrMapCache.db")));
    LoopbackHttpServer server;
    server.serveTiles();
    if (!server.start()) {
        std::fprintf(stderr, "cannot start the tile server\n");
        return 1;
    }
    UrlFactory::setHostOverrideForTest(kMapBenchOsm, server.url(QString()));

    QSet<ZVRTileAddress> tiles;
    for (int i = 0; i < count; ++i) {
        tiles.insert(ZVRTileAddress{kMapBenchOsm, i % 64, i / 64, 12, -1});
    }
    QNetworkAccessManager network;
    bool decoded = false;
    const double download = mapBenchPass(&network, tiles, &decoded);
    server.stop();
    const double cached = mapBenchPass(&network, tiles, &decoded);
    const double cachedAtOnce = mapBenchReplies(&network, tiles);

    bool ok = download > 0 && cached > 0;
    std::printf("%-44s %12.1f tiles/s\n", "loopback server into an empty cache", download);
    ok = mapBenchReport("from the cache database, decoded", cached, "tiles/s", 2000) && ok;
    std::printf("%-44s %12.1f tiles/s\n", "the same, all replies started at once", cachedAtOnce);
    ZVRMapEngine::instance()->shutdown();
    return ok ? 0 : 1;
}
