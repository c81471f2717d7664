// The 3D view's buildings from a city-sized OSM file (about 50 MB: 400 000 nodes, 40 000
// buildings, a tenth with a courtyard): the parse on the worker (target <= 5 s), the
// longest stall of the main thread while it runs (<= 50 ms), and the mesh (<= 250 ms).
#include "BenchSupport.h"
#include "GeneratedCity.h"
#include "OsmParser.h"
#include "SettingsManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    SettingsManager::instance()->init();

    const QString path = dir.filePath(QStringLiteral("city.osm"));
    // 4 corners a building, 4 more for each of the 4 000 courtyards, and 224 000 loose nodes.
    if (!GeneratedCity::write(path, 40000, 10, 224000)) {
        std::fprintf(stderr, "cannot write the benchmark file\n");
        return 1;
    }
    std::printf("generated file: %.1f MB\n", QFileInfo(path).size() / 1e6);

    QList<double> parseMs;
    QList<double> stallMs;
    QList<double> meshMs;
    int buildings = 0;
    qsizetype meshBytes = 0;
    for (int round = 0; round < 3; ++round) {
        OsmParser parser;
        QEventLoop loop;
        QObject::connect(&parser, &Viewer3DMapProvider::mapChanged, &loop, [&] {
            if (parser.mapLoaded()) {
                loop.quit();
            }
        });
        // The main thread's longest gap between 5 ms ticks while the worker parses.
        QElapsedTimer tick;
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, tick.nsecsElapsed() / 1e6);
            tick.restart();
        });
        QElapsedTimer timer;
        timer.start();
        tick.start();
        ticker.start();
        parser.parseOsmFile(path);
        loop.exec();
        parseMs.append(timer.nsecsElapsed() / 1e6);
        ticker.stop();
        stallMs.append(longest - 5);

        timer.restart();
        const QByteArray mesh = parser.buildingToMesh();
        meshMs.append(timer.nsecsElapsed() / 1e6);
        buildings = parser.buildingCount();
        meshBytes = mesh.size();
    }
    std::printf("%d buildings, mesh %.1f MB\n", buildings, meshBytes / 1e6);
    std::printf("parse on the worker: %.0f ms (target <= 5000 ms)\n", median(parseMs));
    std::printf("longest main-thread stall during the parse: %.1f ms (target <= 50 ms)\n", median(stallMs));
    std::printf("buildingToMesh: %.1f ms (target <= 250 ms)\n", median(meshMs));
    std::printf("%-44s %12.2f parses/s\n", "OSM city parse", 1000.0 / median(parseMs));
    std::printf("%-44s %12.2f meshes/s\n", "building mesh", 1000.0 / median(meshMs));
    return 0;
}
