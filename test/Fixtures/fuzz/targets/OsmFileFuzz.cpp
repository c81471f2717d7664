// OSM files named in the 3D view's settings, through the parse the worker runs on every file
// of extract size: footprints of at least three points with a local point per coordinate,
// and roofs the triangulator can cut without leaving the points. The parse is called on
// this thread: the worker's round trip and the file on disk cost more than the parse itself.
#include "FuzzEnvironment.h"
#include "OsmParserThread.h"
#include "PolygonTriangulator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "OsmFile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const OsmParseResultPtr result = OsmParserThread::parseXml(std::string(reinterpret_cast<const char *>(data), size));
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
