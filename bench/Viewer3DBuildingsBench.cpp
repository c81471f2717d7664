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
#include <ctime>

namespace {

// CPU time of a clock, in ms: on a busy machine the wall time also counts the waits for a core.
double cpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

} // namespace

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
    QList<double> parseCpuMs;
    QList<double> meshCpuMs;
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
        const double processCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        timer.start();
        tick.start();
        ticker.start();
        parser.parseOsmFile(path);
        loop.exec();
        parseMs.append(timer.nsecsElapsed() / 1e6);
        parseCpuMs.append(cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processCpu);
        ticker.stop();
        stallMs.append(longest - 5);

        timer.restart();
        const double threadCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const QByteArray mesh = parser.buildingToMesh();
        meshMs.append(timer.nsecsElapsed() / 1e6);
        meshCpuMs.append(cpuMs(CLOCK_THREAD_CPUTIME_ID) - threadCpu);
        buildings = parser.buildingCount();
        meshBytes = mesh.size();
    }
    std::printf("%d buildings, mesh %.1f MB\n", buildings, meshBytes / 1e6);
    std::printf("parse on the worker: %.0f ms (target <= 5000 ms), CPU of all threads %.0f ms\n", median(parseMs),
                median(parseCpuMs));
    std::printf("longest main-thread stall during the parse: %.1f ms (target <= 50 ms)\n", median(stallMs));
    std::printf("buildingToMesh: %.1f ms (target <= 250 ms), CPU %.1f ms\n", median(meshMs), median(meshCpuMs));
    std::printf("%-44s %12.2f parses/s\n", "OSM city parse", 1000.0 / median(parseMs));
    std::printf("%-44s %12.2f meshes/s\n", "building mesh", 1000.0 / median(meshMs));
    return 0;
}
