// Meta records of the component metadata cache as found on disk: a start-up over a folder
// holding the input as one entry's meta file, then a hit and a new insert.
#include "ComponentInformationCache.h"
#include "FuzzEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <utility>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ComponentInformationCacheMeta");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quint64 counter = 0;
    (void)ComponentInformationCache::parseMetaRecord(FuzzEnvironment::bytes(data, size), &counter);

    QDir dir(FuzzEnvironment::homeDir() + QStringLiteral("/cache"));
    dir.removeRecursively();
    dir.mkpath(QStringLiteral("."));
    for (const auto &[name, bytes] : {std::pair{QStringLiteral("00000001_01_0.meta"), FuzzEnvironment::bytes(data, size)},
                                      std::pair{QStringLiteral("00000001_01_0.cache"), QByteArray("{}")}}) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
        }
    }
    ComponentInformationCache cache(dir, 2);
    (void)cache.access(QStringLiteral("00000001_01_0"));
    const QString download = FuzzEnvironment::writeInput(data, size, QStringLiteral("download.json"));
    (void)cache.insert(QStringLiteral("00000002_01_0"), download);
    return 0;
}
