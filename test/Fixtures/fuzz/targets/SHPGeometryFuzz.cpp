// Shapefiles picked by the operator. The first two input bytes give the length of the
// ".shx" part, the rest is the ".shp" file; the projection is fixed (geographic WGS 84).
#include "FuzzEnvironment.h"
#include "GeoFileLimits.h"
#include "SHPFileHelper.h"


#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "SHPGeometry");
    // The projection is the same for every input: written once, read by every load.
    static const QByteArray prj = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\"]]\n";
    FuzzEnvironment::writeInput(reinterpret_cast<const uint8_t *>(prj.constData()), size_t(prj.size()),
                                QStringLiteral("input.prj"));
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
    if (size < 2) {
        return 0;
    }
    const size_t shxLength = std::min<size_t>((size_t(data[0]) << 8) | data[1], size - 2);
    FuzzEnvironment::writeInput(data + 2, shxLength, QStringLiteral("input.shx"));
    const QString path =
        FuzzEnvironment::writeInput(data + 2 + shxLength, size - 2 - shxLength, QStringLiteral("input.shp"));

    QList<QList<QGeoCoordinate>> result;
    QString errorString;
    check(SHPFileHelper::loadPolygonsFromFile(path, result, errorString, 5.0), result, errorString, 3);
    check(SHPFileHelper::loadPolylinesFromFile(path, result, errorString, 0.0), result, errorString, 2);
    return 0;
}
