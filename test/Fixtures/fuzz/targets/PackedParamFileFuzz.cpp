// ArduPilot's packed parameter file as a vehicle sends it over MAVLink FTP: every entry
// the parser hands out must be whole, whatever the bytes.
#include "FuzzEnvironment.h"
#include "PackedParamFile.h"

#include <QtCore/QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "PackedParamFile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = FuzzEnvironment::bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    int count = 0;
    int applied = 0;
    const bool ok = PackedParamFile::parse(
        buffer,
        [&applied](const PackedParamFile::Entry &entry) {
            if (entry.name.isEmpty() || entry.name.size() > PackedParamFile::kMaxNameLength
                || !entry.value.isValid()) {
                std::abort();
            }
            ++applied;
        },
        &count);
    if (ok && applied != count) {
        std::abort();
    }
    return 0;
}
