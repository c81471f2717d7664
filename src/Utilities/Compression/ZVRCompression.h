#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Format detection, decompression of single-stream compressed files (gzip, xz/lzma,
// Zstandard, bzip2, LZ4) and archives (zip, 7-Zip, tar and compressed tar). Failures are recorded per thread and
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

// One entry of an archive as its header describes it. The name is outside input:
// show it as plain text.
struct ArchiveEntry
{
    QString name;       // path inside the archive, "/"-separated; folders may end in "/"
    qint64 size = 0;    // declared uncompressed size
    QDateTime modified; // invalid when the archive gives no time after the epoch
    bool isDirectory = false;
    quint32 permissions = 0644; // mode & 07777
};

// What extraction does with an entry it will not write as stored: a name that leaves
// the folder, a link pointing out of it (or, in Refuse mode, any link), a device,
// FIFO or socket.
enum class UnsafeEntries {
    Refuse,    // the whole extraction fails and what it wrote is removed again
    Skip,      // the entry is skipped with a warning and the rest is extracted
    // Links (symbolic and hard), devices, FIFOs and sockets are left out and counted in
    // lastNoticeString(); a name that leaves the folder still fails as in Refuse. Real
    // archives carry links (every packaged program does), and no link is ever created.
    SkipLinks,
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
// Name patterns ("*.zip", "*.tar.gz", …) of every suffix taken for an archive, for file dialogs.
QStringList archiveNamePatterns();

// By suffix first; with contentFallback, then by MIME type or the first 512 bytes.
Format detectFormat(const QString &filePath, bool contentFallback = true);
Format detectFormatFromData(const QByteArray &data);

// The path without its single-stream compression suffix (".gz", ".xz", ".zst", ".bz2", ".lz4").
QString strippedPath(const QString &filePath);

QString lastErrorString();
Error lastError();
// What the calling thread's last extraction left out, for the user (translated); empty
// when nothing was. Set also when the extraction succeeded.
QString lastNoticeString();

// Decompresses one compressed stream into outputPath (empty: derived from the input).
// The output appears only when the whole stream was decompressed within maxBytes.
bool decompressFile(const QString &inputPath, const QString &outputPath = QString(), Format format = Auto,
                    const ProgressCallback &progress = ProgressCallback(), qint64 maxBytes = 0);

// Extracts an archive into outputFolder (created when missing). Nothing is written
// outside the folder and no existing file is replaced: such an entry fails the run.
// More than ten thousand entries, more than maxBytes decompressed bytes (0 or less:
// DefaultMaxFileBytes) or a cancel stop the run and remove what it created. By
// default (Refuse) names that are absolute or hold "..", links and special files fail
// the whole extraction and any failure removes what was written; SkipLinks leaves
// links and special files out and does the rest as Refuse; with Skip they are
// skipped with a warning (links that stay inside the folder are kept), and a damaged
// archive keeps what was extracted before the damage. A compressed archive cut short
// fails with a text saying it is truncated.
bool extractArchive(const QString &archivePath, const QString &outputFolder,
                    const ProgressCallback &progress = ProgressCallback(), qint64 maxBytes = 0,
                    UnsafeEntries unsafe = UnsafeEntries::Refuse);

// As extractArchive, but all or nothing: afterwards outputFolder holds exactly the
// archive's content, or what it held before. It is built in a staging folder
// ("<name>.zvr_stage_XXXXXX") beside the output; the old output is moved aside to
// "<name>.zvr_backup_XXXXXX" and deleted only once the new one is in place. A symbolic
// link at the output path is replaced as a link; its target is left alone.
bool extractArchiveAtomic(const QString &archivePath, const QString &outputFolder,
                          const ProgressCallback &progress = ProgressCallback(), qint64 maxBytes = 0,
                          UnsafeEntries unsafe = UnsafeEntries::Refuse);

// Writes one regular-file entry (named exactly as stored) to outputPath; an empty
// outputPath is the entry's last name part in the working folder. An existing file is
// replaced only by a complete write.
bool extractFile(const QString &archivePath, const QString &fileName, const QString &outputPath = QString(),
                 Format format = Auto);

// Writes the named regular-file entries below outputFolder at their stored names. A
// name that would leave the folder fails; so does any name not in the archive.
bool extractFiles(const QString &archivePath, const QStringList &fileNames, const QString &outputFolder,
                  Format format = Auto);

// The archive's entries sorted by name (case-insensitive, digits by value), at most ten
// thousand. A damaged archive gives the entries read before the damage, and a file that
// is no archive none; both store CorruptArchive with a text saying which.
QList<ArchiveEntry> listArchiveDetailed(const QString &archivePath, Format format = Auto);

// Reads every entry's data. False (CorruptArchive) when a header or data is damaged.
bool validateArchive(const QString &archivePath, Format format = Auto);

// For files that may arrive compressed: returns inputPath unchanged unless it is a
// single-stream compressed file, else the decompressed file (outputPath, or the input
// without its suffix; never the input itself, which would be overwritten: then the
// input + ".decompressed"). Empty on failure. removeInput deletes the compressed file
// after success. maxBytes 0 or less: DefaultMaxFileBytes.
QString decompressIfNeeded(const QString &inputPath, const QString &outputPath = QString(), bool removeInput = false,
                           qint64 maxBytes = 0);

// The CRC-32 of a file's bytes as zlib and gzip compute it; false when it cannot be read.
bool fileCrc32(const QString &path, quint32 *crc);
quint32 crc32(const QByteArray &bytes);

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
