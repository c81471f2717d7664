// Log folder listings as a vehicle sends them, read as onboard log files: every file kept
// has a local name that is one plain path part, and a path inside the listed folder.
#include "FTPManager.h"
#include "FuzzEnvironment.h"
#include "OnboardLogController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "FTPLogListing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte picks the folder: the root or a date folder (valid or not).
    static const char *const subdirs[] = {"", "2024-03-05", "2024-13-45", "x"};
    const QString subdir = QString::fromLatin1(subdirs[data[0] % 4]);
    QStringList lines;
    for (size_t at = 1; at < size; at += MavlinkFTP::Request::kDataSize) {
        MavlinkFTP::Request reply{};
        const size_t length = qMin<size_t>(size - at, MavlinkFTP::Request::kDataSize);
        std::memcpy(reply.data, data + at, length);
        reply.hdr.size = static_cast<uint8_t>(length);
        lines.append(FTPManager::listingEntries(reply));
    }
    const QString root = QStringLiteral("@MAV_LOG");
    const QList<OnboardLogController::FtpLogFile> files = OnboardLogController::parseFtpLogListing(lines, root, subdir);
    if (files.count() > lines.count()) {
        std::abort();
    }
    for (const OnboardLogController::FtpLogFile &file : files) {
        if (file.name.isEmpty() || file.name.contains(QLatin1Char('/')) || file.name == QLatin1String("..")
            || !file.ftpPath.startsWith(root + QLatin1Char('/')) || !file.ftpPath.endsWith(file.name)) {
            std::abort();
        }
        for (const QChar c : file.name) {
            if (c.category() == QChar::Other_Control) {
                std::abort();
            }
        }
    }
    return 0;
}
