// Terrain heights from held tiles: the synchronous lookup over many coordinates, and a
// long poly-path profile answered segment by segment.
#include "TerrainPolyPathQuery.h"
#include "TerrainTestTiles.h"
#include "TerrainTileManager.h"
#include "UrlFactory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Nothing is downloaded: every tile used below is held first.
    UrlFactory::setDefaultHostOverrideForTest(QUrl(QStringLiteral("http://127.0.0.1:9")));

    const QGeoCoordinate origin(47.00005, 8.00005);
    for (int i = 0; i < 4; ++i) {
        TerrainTestTiles::holdTile(QGeoCoordinate(origin.latitude(), origin.longitude() + i * 0.01),
                                   [](int row, int column) { return static_cast<int16_t>(row + column); });
    }

    QList<QGeoCoordinate> coordinates;
    constexpr int kCount = 100000;
    coordinates.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        coordinates.append(QGeoCoordinate(origin.latitude() + (i % 97) * 0.0001, origin.longitude() + (i % 389) * 0.0001));
    }

    TerrainTileManager *manager = TerrainTileManager::instance();
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        QList<double> heights;
        heights.reserve(kCount);
        bool error = false;
        QElapsedTimer timer;
        timer.start();
        const bool held = manager->getAltitudesForCoordinates(coordinates, heights, error);
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!held || error || heights.size() != kCount) {
            std::fprintf(stderr, "lookup failed\n");
            return 1;
        }
        best = std::min(best, seconds);
    }
    std::printf("getAltitudesForCoordinates: %d coordinates in %.1f ms, %.2f M coordinates/s\n", kCount, best * 1e3,
                kCount / best / 1e6);

    QList<QGeoCoordinate> points;
    for (int i = 0; i <= 4000; ++i) {
        points.append(QGeoCoordinate(origin.latitude() + (i % 2) * 0.00001, origin.longitude() + i * 0.000002));
    }
    TerrainPolyPathQuery query(false);
    int records = -1;
    QObject::connect(&query, &TerrainPolyPathQuery::terrainDataReceived,
                     [&records](bool success, QList<TerrainPathHeightInfo> info) { records = success ? int(info.size()) : 0; });
    QElapsedTimer timer;
    timer.start();
    query.requestData(points);
    std::printf("poly-path of 4000 held segments: %d records in %.1f ms\n", records, timer.nsecsElapsed() / 1e6);
    return records == 4000 ? 0 : 1;
}
