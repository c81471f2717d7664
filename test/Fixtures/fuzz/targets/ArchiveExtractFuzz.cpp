// Archives from outside (tile sets and plans shipped in zip or tar files): extraction
// into a private folder must never write outside it, nor past the byte cap.
#include "FuzzEnvironment.h"
#include "ZVRCompression.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr qint64 kArchiveFuzzMaxBytes = 1024 * 1024;
// The folder the output folder is made in, empty again after every input.
QString s_parent;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ArchiveExtract");
    FuzzEnvironment::useArchiveMimeTypes();
    s_parent = FuzzEnvironment::homeDir() + QStringLiteral("/extract");
    if (!QDir().mkpath(s_parent)) {
        abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The suffix makes the content decide the format.
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("input.bin"));
    const QString out = s_parent + QStringLiteral("/out");
    // The strict mode of updates and the mode of the user's imports, which leaves links
    // out, both from the same inputs; the length picks one, so each input costs one run.
    const ZVRCompression::UnsafeEntries mode =
        size % 2 ? ZVRCompression::UnsafeEntries::SkipLinks : ZVRCompression::UnsafeEntries::Refuse;
    const bool ok = ZVRCompression::extractArchive(path, out, {}, kArchiveFuzzMaxBytes, mode);

    // Only the output folder may have appeared, and only files and folders in it.
    const QStringList top = QDir(s_parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (top.size() > 1 || (!top.isEmpty() && top.first() != QLatin1String("out"))) {
        abort();
    }
    qint64 total = 0;
    QDirIterator it(out, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink() || (!info.isFile() && !info.isDir())) {
            abort();
        }
        total += info.isFile() ? info.size() : 0;
    }
    if (total > kArchiveFuzzMaxBytes || (!ok && total > 0)) {
        abort();
    }
    // A failed extraction leaves the folder empty: one call removes it.
    if (!QDir().rmdir(out) && QFileInfo::exists(out) && !QDir(out).removeRecursively()) {
        abort();
    }
    return 0;
}
