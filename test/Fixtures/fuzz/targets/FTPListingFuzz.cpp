// Directory listings as a vehicle sends them: split into entries, parsed into typed rows.
// Every row has a usable name and size, and the order holds.
#include "FTPDirectoryEntryModel.h"
#include "FTPManager.h"
#include "FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "FTPListing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList lines;
    // One reply's worth at a time, as the client splits them.
    for (size_t at = 0; at < size; at += MavlinkFTP::Request::kDataSize) {
        MavlinkFTP::Request reply{};
        const size_t length = qMin<size_t>(size - at, MavlinkFTP::Request::kDataSize);
        std::memcpy(reply.data, data + at, length);
        reply.hdr.size = static_cast<uint8_t>(length);
        lines.append(FTPManager::listingEntries(reply));
    }
    const QList<FTPDirectoryEntry> entries = FTPDirectoryEntryModel::parseEntries(lines);
    if (entries.count() > lines.count()) {
        std::abort();
    }
    for (qsizetype i = 0; i < entries.count(); ++i) {
        const FTPDirectoryEntry &entry = entries.at(i);
        if (entry.name.isEmpty() || entry.name == QLatin1String(".") || entry.name == QLatin1String("..")
            || entry.size < 0 || (entry.isDirectory && (entry.size != 0 || entry.modTime.isValid()))) {
            std::abort();
        }
        if (i > 0) {
            const FTPDirectoryEntry &previous = entries.at(i - 1);
            if ((!previous.isDirectory && entry.isDirectory)
                || (previous.isDirectory == entry.isDirectory
                    && previous.name.compare(entry.name, Qt::CaseInsensitive) > 0)) {
                std::abort();
            }
        }
    }
    FTPDirectoryEntryModel model;
    model.setEntries(entries);
    if (model.rowCount() != entries.count()) {
        std::abort();
    }
    return 0;
}
