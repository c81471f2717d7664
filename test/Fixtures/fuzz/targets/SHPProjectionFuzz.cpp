// The ".prj" file beside a shapefile picked by the operator: geographic WGS 84 or a WGS 84
// UTM zone comes back, anything else a reason.
#include "FuzzEnvironment.h"
#include "SHPFileHelper.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "SHPProjection");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray prj = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    SHPFileHelper::Projection projection{61, true};
    QString errorString;
    const bool accepted = SHPFileHelper::parseProjection(prj, projection, errorString);
    if (accepted != errorString.isEmpty() || projection.utmZone < 0 || projection.utmZone > 60
        || (projection.utmZone == 0 && projection.southernHemisphere)) {
        abort();
    }
    return 0;
}
