// Importing long geometry files: a KML polyline and a shapefile of 100 000 vertices 1 m
// apart, filtered at 5 m (median of 5 loads, target <= 250 ms each), and the one-pass
// spacing filter against the remove-in-place loop it replaced (target >= 50x, same survivors).
//
// The vertex cap refuses a straight line of that length once filtered (20 000 survivors);
// the loads therefore also run on a path of the same size that doubles back, which stays
// under the cap, so both the refusal and a full import are timed.

#include "BenchSupport.h"
#include "KMLHelper.h"
#include "SHPFileHelper.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtPositioning/QGeoCoordinate>

#include <shapefil.h>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kVertices = 100000;
constexpr int kRuns = 5;
constexpr double kFilterMeters = 5.0;
// One metre of latitude, near enough for a 1 m step.
constexpr double kMetreLat = 1.0 / 111195.0;

using Path = QList<QGeoCoordinate>;

// Straight north, 1 m steps.
Path straightPath()
{
    Path path;
    path.reserve(kVertices);
    for (int i = 0; i < kVertices; ++i) {
        path.append(QGeoCoordinate(47.0 + i * kMetreLat, 8.0, 400.0));
    }
    return path;
}

// 1 m steps east, back west, then north: 1 m of progress every three steps.
Path doublingBackPath()
{
    const double metreLon = kMetreLat / std::cos(qDegreesToRadians(47.0));
    Path path;
    path.reserve(kVertices);
    double lat = 47.0;
    for (int i = 0; i < kVertices; ++i) {
        switch (i % 3) {
        case 0:
            path.append(QGeoCoordinate(lat, 8.0, 400.0));
            break;
        case 1:
            path.append(QGeoCoordinate(lat, 8.0 + metreLon, 400.0));
            break;
        default:
            path.append(QGeoCoordinate(lat, 8.0, 400.0));
            lat += kMetreLat;
            break;
        }
    }
    return path;
}

QByteArray kmlFor(const Path &path)
{
    QByteArray tuples;
    tuples.reserve(path.count() * 32);
    for (const QGeoCoordinate &c : path) {
        tuples += QByteArray::number(c.longitude(), 'f', 7) + ',' + QByteArray::number(c.latitude(), 'f', 7) + ','
            + QByteArray::number(c.altitude(), 'f', 2) + '\n';
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
           "<Placemark><LineString><coordinates>\n"
        + tuples + "</coordinates></LineString></Placemark></Document></kml>\n";
}

bool writeShapefile(const QString &path, const Path &line)
{
    SHPHandle handle = SHPCreate(path.toUtf8().constData(), SHPT_ARCZ);
    if (!handle) {
        return false;
    }
    QList<double> x;
    QList<double> y;
    QList<double> z;
    for (const QGeoCoordinate &c : line) {
        x.append(c.longitude());
        y.append(c.latitude());
        z.append(c.altitude());
    }
    SHPObject *object = SHPCreateSimpleObject(SHPT_ARCZ, int(line.count()), x.data(), y.data(), z.data());
    SHPWriteObject(handle, -1, object);
    SHPDestroyObject(object);
    SHPClose(handle);
    const QString prj = path.left(path.length() - 4) + QStringLiteral(".prj");
    return writeBenchFile(prj, R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]]])");
}

using Loader = std::function<bool(const QString &, QList<Path> &, QString &, double)>;

void timeLoad(const char *label, const Loader &load, const QString &file)
{
    QList<double> times;
    QList<Path> result;
    QString errorString;
    bool loaded = false;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        loaded = load(file, result, errorString, kFilterMeters);
        times.append(timer.nsecsElapsed() / 1e6);
    }
    const double ms = median(times);
    if (loaded) {
        std::printf("%s: %d vertices read, %lld kept, %.1f ms (target <= 250 ms)\n", label, kVertices,
                    static_cast<long long>(result.value(0).count()), ms);
    } else {
        std::printf("%s: %d vertices refused in %.1f ms: %s\n", label, kVertices, ms, qPrintable(errorString));
    }
    std::printf("%-44s %12.1f loads/s (>= 4)\n", label, 1000.0 / ms);
}

// The loop the one-pass filter replaced: each removal shifts the rest of the list.
void removeInPlace(Path &coordinates, int minimumCount, double filterMeters)
{
    if (!(filterMeters > 0.0) || coordinates.count() <= minimumCount || coordinates.count() < 2) {
        return;
    }
    qsizetype i = 0;
    while (i < coordinates.count() - 1) {
        if (coordinates.count() > minimumCount && coordinates[i].distanceTo(coordinates[i + 1]) < filterMeters) {
            coordinates.removeAt(i + 1);
        } else {
            ++i;
        }
    }
}

int compareFilters(const char *label, const Path &path)
{
    Path onePass = path;
    QElapsedTimer timer;
    timer.start();
    KMLHelper::filterVertices(onePass, 2, kFilterMeters);
    const double onePassMs = timer.nsecsElapsed() / 1e6;

    Path literal = path;
    timer.restart();
    removeInPlace(literal, 2, kFilterMeters);
    const double literalMs = timer.nsecsElapsed() / 1e6;

    const bool same = onePass == literal;
    std::printf("%s: %lld of %d kept, one pass %.2f ms, remove in place %.1f ms, %.0fx faster (target >= 50x), "
                "same survivors: %s\n",
                label, static_cast<long long>(onePass.count()), kVertices, onePassMs, literalMs, literalMs / onePassMs,
                same ? "yes" : "NO");
    std::printf("%-44s %12.1f filters/s\n", label, 1000.0 / onePassMs);
    return same ? 0 : 1;
}

} // namespace

int main()
{
    // The refusal and skipped-vertex warnings are not what is measured.
    QLoggingCategory::setFilterRules(QStringLiteral("Utilities.*.warning=false"));
    QTemporaryDir dir;
    const Path straight = straightPath();
    const Path doubling = doublingBackPath();

    const QString straightKml = dir.filePath(QStringLiteral("straight.kml"));
    const QString doublingKml = dir.filePath(QStringLiteral("doubling.kml"));
    const QString straightShp = dir.filePath(QStringLiteral("straight.shp"));
    const QString doublingShp = dir.filePath(QStringLiteral("doubling.shp"));
    if (!writeBenchFile(straightKml, kmlFor(straight)) || !writeBenchFile(doublingKml, kmlFor(doubling))
        || !writeShapefile(straightShp, straight) || !writeShapefile(doublingShp, doubling)) {
        std::fprintf(stderr, "cannot write the benchmark files\n");
        return 1;
    }

    timeLoad("KML polyline load, straight", KMLHelper::loadPolylinesFromFile, straightKml);
    timeLoad("KML polyline load, doubling back", KMLHelper::loadPolylinesFromFile, doublingKml);
    const Loader shpLoad = [](const QString &file, QList<Path> &polylines, QString &errorString, double filterMeters) {
        return SHPFileHelper::loadPolylinesFromFile(file, polylines, errorString, filterMeters);
    };
    timeLoad("SHP polyline load, straight", shpLoad, straightShp);
    timeLoad("SHP polyline load, doubling back", shpLoad, doublingShp);

    // Both readers run the same filter; each list is the one written to the files.
    int failures = 0;
    failures += compareFilters("spacing filter, straight line", straight);
    failures += compareFilters("spacing filter, doubling back", doubling);
    return failures;
}
