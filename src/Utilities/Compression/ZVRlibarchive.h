#pragma once

#include "ZVRCompression.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <archive.h>

#include <memory>

class QIODevice;

// Thin layer over libarchive used by ZVRCompression. It logs and reports failures
// through its results; the per-thread last error is set by the callers.
namespace ZVRlibarchive {

// Why an operation failed, for callers that turn it into the per-thread error.
struct Failure
{
    ZVRCompression::Error code = ZVRCompression::NoError;
    QString text;
};

// What one extraction run did besides writing: headers read, and entries left out
// because they are links or special files (SkipLinks and Skip modes).
struct ExtractCounts
{
    int entries = 0;
    int skippedSpecial = 0;
};

// The text for a compressed stream that ends before its end marker.
QString truncatedText();
// The handle's error text, or truncatedText() when the library's text means an early end.
QString streamErrorText(struct archive *handle);

// Owns one libarchive read handle on a file or a Qt resource (read into memory).
class ArchiveReader
{
public:
    ArchiveReader() = default;
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    // rawFormat: the whole decompressed stream is one entry (single compressed files).
    bool open(const QString &path, bool rawFormat);

    struct archive *handle() const { return _handle; }
    // Hands the handle to a caller that frees it; the reader keeps its source data alive.
    struct archive *release();

    // After the first header: checks what libarchive cannot. With requireCompression,
    // input that no decompression filter recognised is refused instead of passed
    // through; a gzip stream's CRC-32 and length trailers are verified.
    bool verifyCompressedStream(bool requireCompression, Failure *failure = nullptr) const;
    QString errorString() const;
    qint64 sourceSize() const;

private:
    void _free();
    // Refuses a file that only looks like an (empty) archive to libarchive; always false.
    bool _refuseBlank(const QString &path);

    struct archive *_handle = nullptr;
    QString _sourcePath;
    QString _openError; // why the last open failed; the handle that knew is gone
    QByteArray _sourceData; // a resource's bytes; libarchive reads from here directly
};

bool isResourcePath(const QString &path);

// Debug report of the container format and outermost filter of an opened handle.
void logDetectedFormat(struct archive *handle);

// ---- reading from a QIODevice ----

// Client data of the device callbacks. Each handle gets its own block, so two devices
// read in turn on one thread never overwrite each other's unconsumed data.
struct DeviceClient
{
    explicit DeviceClient(QIODevice *source) : device(source) {}
    char *blockData();
    QIODevice *device;
    // Allocated on first use and never cleared: libarchive reads only what a callback filled.
    std::unique_ptr<char[]> block;
};

la_ssize_t deviceReadCallback(struct archive *handle, void *client, const void **buffer);
la_int64_t deviceSkipCallback(struct archive *handle, void *client, la_int64_t request);
la_int64_t deviceSeekCallback(struct archive *handle, void *client, la_int64_t offset, int whence);
int deviceCloseCallback(struct archive *handle, void *client);

// Opens handle on client's device (which stays open and owned by the caller); the seek
// callback only for a device that can seek. True on ARCHIVE_OK.
bool openDevice(struct archive *handle, DeviceClient *client);

// ---- listing and validation ----

// The counts of an archive's entries, from their headers.
struct ArchiveStats
{
    int totalEntries = 0;
    int totalFiles = 0; // every entry that is not a directory
    int totalDirectories = 0;
    qint64 totalUncompressedSize = 0; // of the non-directory entries, as their headers give it
    qint64 largestFileSize = 0;
    QString largestFileName; // the first entry that reached largestFileSize
};

// Reads the headers only; an archive that does not open gives the zeroed record, and a
// header that cannot be read ends the count.
ArchiveStats getArchiveStats(const QString &archivePath);

// Most entries one extraction writes or one listing returns; a crafted archive may
// hold millions of tiny ones.
inline constexpr int kMaxExtractEntries = 10000;

ZVRCompression::ArchiveEntry toArchiveEntry(struct archive_entry *entry);

// In archive order, at most kMaxExtractEntries; a header error ends the list and, like
// an archive that does not open, is reported through failure.
QList<ZVRCompression::ArchiveEntry> listArchiveEntriesDetailed(const QString &archivePath, Failure *failure = nullptr);

// Reads every byte of every entry. False when the archive does not open, a header
// cannot be read (an archive without entries is valid) or an entry's data is damaged.
bool validateArchive(const QString &archivePath);

// ---- single-file and in-memory decompression ----

// maxBytes 0 or less: no limit here (the public entry points choose a default).
// requireCompression: input that is not compressed is an error rather than copied.
bool decompressSingleFile(const QString &inputPath, const QString &outputPath,
                          const ZVRCompression::ProgressCallback &progress, qint64 maxBytes,
                          Failure *failure = nullptr, bool requireCompression = false);

QByteArray decompressDataFromMemory(const QByteArray &data, qint64 maxBytes, Failure *failure = nullptr,
                                    bool requireCompression = false);

// Reads the data of a raw handle positioned after its header. With truncate, stops
// quietly at maxBytes; otherwise exceeding maxBytes is a failure.
QByteArray readAllData(struct archive *handle, qint64 maxBytes, bool truncate, Failure *failure = nullptr);

// ---- extraction ----

// The entry loop shared by the plain and the atomic extraction. It takes ownership of
// handle (positioned before the first header). Nothing is written outside
// outputFolder, no existing file is replaced (such an entry fails the run), and the
// decompressed bytes stop at maxBytes (0 or less: no limit here). Unsafe entries are
// refused or skipped as `unsafe` says. A cancel, the size or entry limit, a lack of
// disk space (and in Refuse mode any failure) removes what this run created; other
// failures keep it. counts, when given, receives what the run read and left out.
bool extractArchiveEntries(struct archive *handle, const QString &outputFolder,
                           const ZVRCompression::ProgressCallback &progress, qint64 totalSize, qint64 maxBytes,
                           ZVRCompression::UnsafeEntries unsafe, Failure *failure = nullptr,
                           ExtractCounts *counts = nullptr);

// Extracts every entry of an archive into outputFolder (created when missing).
bool extractAnyArchive(const QString &archivePath, const QString &outputFolder,
                       const ZVRCompression::ProgressCallback &progress, qint64 maxBytes,
                       ZVRCompression::UnsafeEntries unsafe, Failure *failure = nullptr,
                       ExtractCounts *counts = nullptr);

// Replaces outputFolder with the archive's content all at once, through a staging
// folder and a backup beside it, or leaves it as it was.
bool extractArchiveAtomic(const QString &archivePath, const QString &outputFolder,
                          const ZVRCompression::ProgressCallback &progress, qint64 maxBytes,
                          ZVRCompression::UnsafeEntries unsafe, Failure *failure = nullptr,
                          ExtractCounts *counts = nullptr);

// One regular-file entry, named exactly as stored, to outputFilePath (replaced only by
// a complete write of at most maxBytes).
bool extractSingleFile(const QString &archivePath, const QString &fileName, const QString &outputFilePath,
                       qint64 maxBytes);

// The named regular-file entries into outputFolder, each below it at its stored name.
bool extractMultipleFiles(const QString &archivePath, const QStringList &fileNames, const QString &outputFolder,
                          qint64 maxBytes);

} // namespace ZVRlibarchive
