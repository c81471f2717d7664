#pragma once

#include "ZVRCompression.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

struct archive;

// Thin layer over libarchive used by ZVRCompression. It logs and reports failures
// through its results; the per-thread last error is set by the callers.
namespace ZVRlibarchive {

// Why an operation failed, for callers that turn it into the per-thread error.
struct Failure
{
    ZVRCompression::Error code = ZVRCompression::NoError;
    QString text;
};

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

    // After the first header: checks what libarchive cannot. With requireCompression,
    // input that no decompression filter recognised is refused instead of passed
    // through; a gzip stream's CRC-32 and length trailers are verified.
    bool verifyCompressedStream(bool requireCompression, Failure *failure = nullptr) const;
    QString errorString() const;
    qint64 sourceSize() const;

private:
    void _free();

    struct archive *_handle = nullptr;
    QString _sourcePath;
    QByteArray _sourceData; // a resource's bytes; libarchive reads from here directly
};

bool isResourcePath(const QString &path);

// Debug report of the container format and outermost filter of an opened handle.
void logDetectedFormat(struct archive *handle);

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

// Most entries one extraction writes; a crafted archive may hold millions of tiny ones.
inline constexpr int kMaxExtractEntries = 10000;

// Extracts every entry of an archive into outputFolder (created when missing).
// Outside input: an entry with an absolute name, a ".." part, a link (symbolic or
// hard) or any type but regular file and folder fails the whole extraction, as do
// more than kMaxExtractEntries entries or more than maxBytes decompressed bytes
// (0 or less: no limit here). On failure what this run wrote is removed again.
bool extractArchive(const QString &archivePath, const QString &outputFolder,
                    const ZVRCompression::ProgressCallback &progress, qint64 maxBytes, Failure *failure = nullptr);

} // namespace ZVRlibarchive
