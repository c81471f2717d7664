// Archives from outside (files browsed from the vehicle, downloaded tile sets): listing,
// validation and the archive model must give entries or an error, never crash or hang.
#include "FuzzEnvironment.h"
#include "ZVRArchiveModel.h"
#include "ZVRCompression.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ArchiveList");
    FuzzEnvironment::useArchiveMimeTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The suffix makes the content decide the format.
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("input.bin"));
    const QList<ZVRCompression::ArchiveEntry> entries = ZVRCompression::listArchiveDetailed(path);
    if (entries.size() > 10000) {
        abort();
    }
    (void) ZVRCompression::validateArchive(path);

    ZVRArchiveModel model;
    model.setArchivePath(path);
    if (model.count() != entries.size() || model.errorString() == QLatin1String("No error")) {
        abort();
    }
    for (int i = 0; i < model.count(); ++i) {
        (void) model.get(i);
    }
    return 0;
}
