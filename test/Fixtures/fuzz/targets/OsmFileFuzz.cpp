// OSM files named in the 3D view's settings: the worker answers every file, with a
// result exactly when it reports success, footprints of at least three points with a local
// point per coordinate, and roofs the triangulator can cut without leaving the points.
#include "FuzzEnvironment.h"
#include "OsmParserThread.h"
#include "PolygonTriangulator.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "OsmFile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One worker for the whole run, kept to the end of the process.
    static OsmParserThread *const worker = new OsmParserThread;
    static quint64 request = 0;
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("input.osm"));

    bool answered = false;
    bool valid = false;
    OsmParseResultPtr result;
    QEventLoop loop;
    const quint64 mine = ++request;
    const QMetaObject::Connection connection = QObject::connect(
        worker, &OsmParserThread::fileParsed, &loop, [&](quint64 id, bool isValid, OsmParseResultPtr parsed) {
            if (id == mine) {
                answered = true;
                valid = isValid;
                result = std::move(parsed);
                loop.quit();
            }
        });
    // A timer of this input's own: a one-shot timer would outlive the input (it waits for
    // its 8 s), every input would end holding more memory than it started with, and
    // libFuzzer then leak-checks the whole heap after it.
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(8000);
    worker->requestParse(mine, path);
    loop.exec();
    QObject::disconnect(connection);

    if (!answered || valid != (result != nullptr)) {
        abort();
    }
    if (!result) {
        return 0;
    }
    PolygonTriangulator triangulator;
    for (const OsmBuilding &building : result->buildings) {
        if (building.coordinates.size() < 3 || building.points.size() != building.coordinates.size()
            || building.innerPoints.size() != building.innerCoordinates.size()) {
            abort();
        }
        std::vector<PolygonTriangulator::RingView> rings{PolygonTriangulator::view(building.points)};
        if (!building.innerPoints.isEmpty()) {
            rings.push_back(PolygonTriangulator::view(building.innerPoints));
        }
        const size_t total = size_t(building.points.size() + building.innerPoints.size());
        for (uint32_t index : triangulator.triangulate(rings)) {
            if (index >= total) {
                abort();
            }
        }
    }
    return 0;
}
