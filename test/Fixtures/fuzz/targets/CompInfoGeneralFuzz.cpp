// General component metadata files from a vehicle, read into a record and copied into the
// records of every type.
#include "CompInfoGeneral.h"
#include "CompInfoParam.h"
#include "FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "CompInfoGeneral");
    FuzzEnvironment::useArchiveMimeTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("Fuzz.general.json"));
    CompInfoGeneral general(1, nullptr);
    general.setJson(path);
    CompInfoParam param(1, nullptr);
    general.setUris(param);
    general.setUris(general);
    return 0;
}
