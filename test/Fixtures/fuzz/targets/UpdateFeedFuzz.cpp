// Release feeds from the update server: the choice of the release to offer.
#include "ArchiveInstallBackend.h"
#include "FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "UpdateFeed");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    QString error;
    const auto target = AppUpdate::ArchiveInstallBackend::chooseTarget(FuzzEnvironment::bytes(data + 1, size - 1),
                                                                       QStringLiteral("5.1.106"), data[0] & 1, &error);
    if (target && !target->fileName.isEmpty() && !AppUpdate::ArchiveInstallBackend::isPlainFileName(target->fileName)) {
        __builtin_trap(); // a chosen release always names a plain file
    }
    return 0;
}
