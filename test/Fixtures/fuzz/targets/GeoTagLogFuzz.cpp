// Flight logs chosen for geotagging: the CAM reader of DataFlash logs and the camera_capture
// reader of ULog files must stay inside the input and end with records or a clear error.
#include "DataFlashParser.h"
#include "FuzzEnvironment.h"
#include "ULogCameraParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "GeoTagLog");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    QList<GeoTagData> tags;
    QString error;
    if (DataFlashParser::getTagsFromLog(bytes, qint64(size), tags, error)) {
        for (const GeoTagData &tag : std::as_const(tags)) {
            if (!tag.coordinate.isValid()) {
                abort(); // the CAM reader keeps only valid positions
            }
        }
    } else if (error.isEmpty() || !tags.isEmpty()) {
        abort();
    }
    if (!ULogParser::getTagsFromLog(bytes, qint64(size), tags, error) && (error.isEmpty() || !tags.isEmpty())) {
        abort();
    }
    return 0;
}
