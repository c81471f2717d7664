// KML files picked by the operator: both readers must give a consistent answer (geometries
// with enough vertices and no error text, or an error text and nothing) and never crash.
#include "FuzzEnvironment.h"
#include "GeoFileLimits.h"
#include "KMLHelper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "KMLGeometry");
    return 0;
}

namespace {

void check(bool loaded, const QList<QList<QGeoCoordinate>> &result, const QString &errorString, int minimumCount)
{
    if (loaded != errorString.isEmpty() || loaded == result.isEmpty()) {
        abort();
    }
    for (const QList<QGeoCoordinate> &geometry : result) {
        if (geometry.count() < minimumCount || geometry.count() > GeoFileLimits::kMaxVertices) {
            abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("input.kml"));
    QList<QList<QGeoCoordinate>> result;
    QString errorString;
    check(KMLHelper::loadPolygonsFromFile(path, result, errorString, 5.0), result, errorString, 3);
    check(KMLHelper::loadPolylinesFromFile(path, result, errorString, 0.0), result, errorString, 2);
    return 0;
}
