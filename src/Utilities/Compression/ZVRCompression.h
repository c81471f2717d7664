#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QString>

#include <functional>

// Format detection and decompression of single-stream compressed files
// (gzip, xz/lzma, Zstandard, bzip2, LZ4). Failures are recorded per thread and
// read back with lastErrorString() on the thread that ran the operation.
namespace ZVRCompression {

enum Format {
    Auto = 0,
    Zip = 1,
    SevenZip = 2,
    Gzip = 3,
    Xz = 4,
    Zstd = 5,
    Bzip2 = 6,
    Lz4 = 7,
    Tar = 8,
    TarGz = 9,
    TarXz = 10,
    TarZstd = 11,
    TarBz2 = 12,
    TarLz4 = 13,
};

enum Error {
    NoError = 0,
    FileNotFound = 1,
    PermissionDenied = 2,
    CorruptArchive = 3,
    UnsupportedFormat = 4,
    SizeLimitExceeded = 5,
    Cancelled = 6,
    FileNotInArchive = 7,
    IoError = 8,
    InternalError = 9,
};

// (compressed bytes consumed, total compressed bytes or 0 when unknown) -> false stops the operation.
using ProgressCallback = std::function<bool(qint64 bytesProcessed, qint64 totalBytes)>;

// Outside input may be crafted to expand enormously, so every operation is capped.
// A size limit of 0 or less selects these defaults rather than "unlimited".
inline constexpr qint64 DefaultMaxInMemoryBytes = qint64(256) * 1024 * 1024;
inline constexpr qint64 DefaultMaxFileBytes = qint64(4) * 1024 * 1024 * 1024;

bool isArchiveFormat(Format format);
bool isCompressionFormat(Format format);
QString formatName(Format format);
QString formatExtension(Format format);

// By suffix first; with contentFallback, then by MIME type or the first 512 bytes.
Format detectFormat(const QString &filePath, bool contentFallback = true);
Format detectFormatFromData(const QByteArray &data);

// The path without its single-stream compression suffix (".gz", ".xz", ".zst", ".bz2", ".lz4").
QString strippedPath(const QString &filePath);

QString lastErrorString();
Error lastError();

// Decompresses one compressed stream into outputPath (empty: derived from the input).
// The output appears only when the whole stream was decompressed within maxBytes.
bool decompressFile(const QString &inputPath, const QString &outputPath = QString(), Format format = Auto,
                    const ProgressCallback &progress = ProgressCallback(), qint64 maxBytes = 0);

// Extracts an archive (zip, 7-Zip, tar and compressed tar) into outputFolder. Names
// that are absolute or hold "..", links and special files fail the extraction, as
// do more than ten thousand entries or more than maxBytes decompressed bytes
// (0 or less: DefaultMaxFileBytes). Nothing is written outside the folder, and on
// failure what was written is removed again.
bool extractArchive(const QString &archivePath, const QString &outputFolder,
                    const ProgressCallback &progress = ProgressCallback(), qint64 maxBytes = 0);

// Decompresses a buffer; empty on failure (an empty stream counts as failure).
QByteArray decompressData(const QByteArray &data, Format format = Auto, qint64 maxBytes = 0);

// Reads a file, decompressing it when it is a single-stream compressed file.
// maxBytes > 0 returns at most that many bytes; otherwise the whole content, refused
// past DefaultMaxInMemoryBytes. A damaged stream gives empty bytes and an error text.
QByteArray readFile(const QString &filePath, QString *errorString = nullptr, qint64 maxBytes = 0);

// Parses JSON that may be compressed. When decompression fails the document is null,
// the parse error is IllegalValue at offset 0 and decompressError (when given) says why.
QJsonDocument parseCompressedJson(const QByteArray &data, QJsonParseError *error = nullptr, qint64 maxBytes = 0,
                                  QString *decompressError = nullptr);

} // namespace ZVRCompression
