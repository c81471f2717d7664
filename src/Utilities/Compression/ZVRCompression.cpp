#include "ZVRCompression.h"

#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"
#include "ZVRlibarchive.h"

#include <QtCore/QCollator>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMimeDatabase>

#include <archive.h>
#include <zlib.h>

#include <algorithm>

ZVR_LOGGING_CATEGORY(ZVRCompressionLog, "Utilities.ZVRCompression")

namespace ZVRCompression {

namespace {

struct ThreadError
{
    Error code = NoError;
    QString message;
    QString notice; // what the last extraction left out, even when it succeeded
};

ThreadError &threadError()
{
    thread_local ThreadError state;
    return state;
}

void resetError()
{
    ThreadError &state = threadError();
    state.code = NoError;
    state.message.clear();
    state.notice.clear();
}

void setError(Error code, const QString &message)
{
    ThreadError &state = threadError();
    state.code = code;
    state.message = message;
}

constexpr qsizetype kContentProbeBytes = 512;

// Compound tar suffixes come first so that ".tar.gz" is not taken for ".gz".
struct SuffixEntry
{
    const char *suffix;
    Format format;
};

constexpr SuffixEntry kSuffixes[] = {
    {".tar.gz", TarGz},   {".tgz", TarGz},      {".tar.xz", TarXz},   {".txz", TarXz},
    {".tar.zst", TarZstd}, {".tar.zstd", TarZstd}, {".tar.bz2", TarBz2}, {".tbz2", TarBz2},
    {".tbz", TarBz2},     {".tar.lz4", TarLz4}, {".zip", Zip},        {".7z", SevenZip},
    {".gz", Gzip},        {".gzip", Gzip},      {".xz", Xz},          {".lzma", Xz},
    {".zst", Zstd},       {".zstd", Zstd},      {".bz2", Bzip2},      {".bzip2", Bzip2},
    {".lz4", Lz4},        {".tar", Tar},
};

Format formatFromMimeType(const QString &name)
{
    static const QHash<QString, Format> table = {
        {QStringLiteral("application/zip"), Zip},
        {QStringLiteral("application/x-zip-compressed"), Zip},
        {QStringLiteral("application/x-7z-compressed"), SevenZip},
        {QStringLiteral("application/gzip"), Gzip},
        {QStringLiteral("application/x-gzip"), Gzip},
        {QStringLiteral("application/x-xz"), Xz},
        {QStringLiteral("application/zstd"), Zstd},
        {QStringLiteral("application/x-zstd"), Zstd},
        {QStringLiteral("application/x-bzip2"), Bzip2},
        {QStringLiteral("application/bzip2"), Bzip2},
        {QStringLiteral("application/x-lz4"), Lz4},
        {QStringLiteral("application/x-tar"), Tar},
        {QStringLiteral("application/x-compressed-tar"), TarGz},
        {QStringLiteral("application/x-xz-compressed-tar"), TarXz},
        {QStringLiteral("application/x-zstd-compressed-tar"), TarZstd},
        {QStringLiteral("application/x-bzip2-compressed-tar"), TarBz2},
        {QStringLiteral("application/x-bzip-compressed-tar"), TarBz2},
        {QStringLiteral("application/x-lz4-compressed-tar"), TarLz4},
    };
    return table.value(name, Auto);
}

Format detectFormatFromName(const QString &filePath)
{
    const QString lower = filePath.toLower();
    for (const SuffixEntry &entry : kSuffixes) {
        if (lower.endsWith(QLatin1String(entry.suffix))) {
            return entry.format;
        }
    }
    return Auto;
}

bool startsWith(const QByteArray &data, std::initializer_list<unsigned char> bytes)
{
    if (data.size() < static_cast<qsizetype>(bytes.size())) {
        return false;
    }
    qsizetype i = 0;
    for (const unsigned char b : bytes) {
        if (static_cast<unsigned char>(data.at(i++)) != b) {
            return false;
        }
    }
    return true;
}

qint64 effectiveLimit(qint64 maxBytes, qint64 defaultLimit)
{
    return (maxBytes > 0) ? maxBytes : defaultLimit;
}

// Input check shared by the file operations: resets the thread's error and resolves Auto.
bool prepareInput(const QString &inputPath, Format &format)
{
    resetError();

    if (!ZVRlibarchive::isResourcePath(inputPath) && !QFileInfo::exists(inputPath)) {
        qCWarning(ZVRCompressionLog) << "File does not exist:" << inputPath;
        setError(FileNotFound, QStringLiteral("File does not exist: ") + inputPath);
        return false;
    }

    if (format == Auto) {
        format = detectFormat(inputPath, true);
        if (format == Auto) {
            qCWarning(ZVRCompressionLog) << "Could not detect format for:" << inputPath;
            setError(UnsupportedFormat, QStringLiteral("Could not detect format: ") + inputPath);
            return false;
        }
    }
    return true;
}

// The input check of every archive operation.
bool prepareArchiveInput(const QString &archivePath, Format &format)
{
    if (!prepareInput(archivePath, format)) {
        return false;
    }
    if (!isArchiveFormat(format)) {
        qCWarning(ZVRCompressionLog) << "Not an archive format:" << formatName(format);
        setError(UnsupportedFormat, formatName(format) + QStringLiteral(" is not an archive format"));
        return false;
    }
    return true;
}

using ExtractFunction = bool (*)(const QString &, const QString &, const ProgressCallback &, qint64, UnsafeEntries,
                                 ZVRlibarchive::Failure *, ZVRlibarchive::ExtractCounts *);

bool extractWith(ExtractFunction extract, const char *verb, const QString &archivePath, const QString &outputFolder,
                 const ProgressCallback &progress, qint64 maxBytes, UnsafeEntries unsafe)
{
    Format format = Auto;
    if (!prepareArchiveInput(archivePath, format)) {
        return false;
    }
    if (outputFolder.isEmpty()) {
        setError(IoError, QStringLiteral("No extraction folder given"));
        return false;
    }

    qCDebug(ZVRCompressionLog) << verb << formatName(format) << "archive" << archivePath << "to" << outputFolder;
    ZVRlibarchive::Failure failure;
    ZVRlibarchive::ExtractCounts counts;
    const qint64 limit = effectiveLimit(maxBytes, DefaultMaxFileBytes);
    const bool ok = extract(archivePath, outputFolder, progress, limit, unsafe, &failure, &counts);
    if (counts.skippedSpecial > 0) {
        threadError().notice = QCoreApplication::translate("ZVRCompression",
                                                           "Links and special files left out of the archive: %1")
                                   .arg(counts.skippedSpecial);
    }
    if (ok) {
        return true;
    }
    setError(failure.code == NoError ? IoError : failure.code,
             failure.text.isEmpty() ? QStringLiteral("Failed to extract archive: ") + archivePath : failure.text);
    return false;
}

bool samePath(const QString &a, const QString &b)
{
    const auto resolved = [](const QString &path) {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    return resolved(a) == resolved(b);
}

QByteArray decompressDataImpl(const QByteArray &data, Format format, qint64 maxBytes, QString *why)
{
    if (data.isEmpty()) {
        qCWarning(ZVRCompressionLog) << "Cannot decompress empty data";
        if (why) {
            *why = QStringLiteral("Cannot decompress empty data");
        }
        return {};
    }

    if (format == Auto) {
        format = detectFormatFromData(data);
        if (format == Auto) {
            qCWarning(ZVRCompressionLog) << "Could not detect format from data";
            if (why) {
                *why = QStringLiteral("Could not detect format from data");
            }
            return {};
        }
    }

    if (!isCompressionFormat(format)) {
        qCWarning(ZVRCompressionLog) << "Invalid decompression format:" << formatName(format);
        setError(UnsupportedFormat, formatName(format) + QStringLiteral(" is not a compression format"));
        if (why) {
            *why = threadError().message;
        }
        return {};
    }

    ZVRlibarchive::Failure failure;
    const QByteArray result =
        ZVRlibarchive::decompressDataFromMemory(data, effectiveLimit(maxBytes, DefaultMaxInMemoryBytes), &failure, true);
    if (result.isEmpty()) {
        if (failure.code == SizeLimitExceeded) {
            setError(SizeLimitExceeded, failure.text);
        } else if (failure.text == ZVRlibarchive::truncatedText()) {
            setError(IoError, QStringLiteral("Failed to decompress data: ") + failure.text);
        } else {
            setError(IoError, QStringLiteral("Failed to decompress data"));
        }
        if (why) {
            *why = threadError().message;
        }
    }
    return result;
}

} // namespace

bool isArchiveFormat(Format format)
{
    return format == Zip || format == SevenZip || (format >= Tar && format <= TarLz4);
}

bool isCompressionFormat(Format format)
{
    return format >= Gzip && format <= Lz4;
}

QString formatName(Format format)
{
    switch (format) {
    case Auto: return QStringLiteral("Auto");
    case Zip: return QStringLiteral("ZIP");
    case SevenZip: return QStringLiteral("7-Zip");
    case Gzip: return QStringLiteral("GZIP");
    case Xz: return QStringLiteral("XZ/LZMA");
    case Zstd: return QStringLiteral("Zstandard");
    case Bzip2: return QStringLiteral("BZip2");
    case Lz4: return QStringLiteral("LZ4");
    case Tar: return QStringLiteral("TAR");
    case TarGz: return QStringLiteral("TAR.GZ");
    case TarXz: return QStringLiteral("TAR.XZ");
    case TarZstd: return QStringLiteral("TAR.ZSTD");
    case TarBz2: return QStringLiteral("TAR.BZ2");
    case TarLz4: return QStringLiteral("TAR.LZ4");
    }
    return QStringLiteral("Unknown (%1)").arg(static_cast<int>(format));
}

QString formatExtension(Format format)
{
    switch (format) {
    case Auto: return QString();
    case Zip: return QStringLiteral(".zip");
    case SevenZip: return QStringLiteral(".7z");
    case Gzip: return QStringLiteral(".gz");
    case Xz: return QStringLiteral(".xz");
    case Zstd: return QStringLiteral(".zst");
    case Bzip2: return QStringLiteral(".bz2");
    case Lz4: return QStringLiteral(".lz4");
    case Tar: return QStringLiteral(".tar");
    case TarGz: return QStringLiteral(".tar.gz");
    case TarXz: return QStringLiteral(".tar.xz");
    case TarZstd: return QStringLiteral(".tar.zst");
    case TarBz2: return QStringLiteral(".tar.bz2");
    case TarLz4: return QStringLiteral(".tar.lz4");
    }
    return QString();
}

QStringList archiveNamePatterns()
{
    QStringList patterns;
    for (const SuffixEntry &entry : kSuffixes) {
        if (isArchiveFormat(entry.format)) {
            patterns.append(QLatin1Char('*') + QLatin1String(entry.suffix));
        }
    }
    return patterns;
}

// The formats told by their first bytes: every compression format is among them.
static Format formatFromMagic(const QByteArray &data)
{
    if (data.size() < 6) {
        return Auto;
    }
    if (startsWith(data, {0x50, 0x4B})) {
        const unsigned char third = static_cast<unsigned char>(data.at(2));
        if (third == 0x03 || third == 0x05 || third == 0x07) {
            return Zip;
        }
    }
    if (startsWith(data, {0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C})) {
        return SevenZip;
    }
    if (startsWith(data, {0x1F, 0x8B})) {
        return Gzip;
    }
    if (startsWith(data, {0xFD, 0x37, 0x7A, 0x58, 0x5A, 0x00})) {
        return Xz;
    }
    if (startsWith(data, {0x28, 0xB5, 0x2F, 0xFD})) {
        return Zstd;
    }
    if (startsWith(data, {0x42, 0x5A, 0x68})) {
        return Bzip2;
    }
    if (startsWith(data, {0x04, 0x22, 0x4D, 0x18})) {
        return Lz4;
    }
    if (data.size() > 262 && data.mid(257, 5) == QByteArrayLiteral("ustar")) {
        return Tar;
    }
    return Auto;
}

Format detectFormatFromData(const QByteArray &data)
{
    if (data.size() < 6) {
        return Auto;
    }
    if (const Format format = formatFromMagic(data); format != Auto) {
        return format;
    }

    // Every type the table knows is told by its first bytes; more data only makes the
    // database search longer.
    const QMimeType mime = QMimeDatabase().mimeTypeForData(data.left(kContentProbeBytes));
    if (mime.isValid() && mime.name() != QLatin1String("application/octet-stream")) {
        const Format format = formatFromMimeType(mime.name());
        if (format != Auto) {
            qCDebug(ZVRCompressionLog) << "MIME fallback detection:" << mime.name() << "->" << formatName(format);
            return format;
        }
    }
    return Auto;
}

Format detectFormat(const QString &filePath, bool contentFallback)
{
    const Format byName = detectFormatFromName(filePath);
    if (byName != Auto || !contentFallback) {
        return byName;
    }

    Format format = Auto;
    if (ZVRlibarchive::isResourcePath(filePath)) {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly)) {
            return Auto;
        }
        format = detectFormatFromData(file.read(kContentProbeBytes));
    } else {
        if (!QFileInfo::exists(filePath)) {
            return Auto;
        }
        // The leading bytes are read once, for the database and for the signatures; the
        // database would otherwise open the file itself and read far more than it needs.
        QFile file(filePath);
        const bool opened = file.open(QIODevice::ReadOnly);
        const QByteArray head = opened ? file.read(kContentProbeBytes) : QByteArray();
        const QMimeDatabase database;
        const QMimeType mime = opened ? database.mimeTypeForFileNameAndData(filePath, head)
                                      : database.mimeTypeForFile(filePath, QMimeDatabase::MatchExtension);
        if (mime.isValid() && mime.name() != QLatin1String("application/octet-stream")) {
            const Format byMime = formatFromMimeType(mime.name());
            if (byMime != Auto) {
                qCDebug(ZVRCompressionLog) << "MIME detection:" << mime.name() << "->" << formatName(byMime);
                return byMime;
            }
        }
        if (!opened) {
            return Auto;
        }
        format = detectFormatFromData(head);
    }

    if (format != Auto) {
        qCDebug(ZVRCompressionLog) << "Format detected from content:" << formatName(format) << "for" << filePath;
    }
    return format;
}

QString strippedPath(const QString &filePath)
{
    const Format format = detectFormat(filePath, true);
    if (!isCompressionFormat(format)) {
        return filePath;
    }
    const QString extension = formatExtension(format);
    if (filePath.endsWith(extension, Qt::CaseInsensitive)) {
        return filePath.chopped(extension.size());
    }
    return filePath;
}

Error lastError()
{
    return threadError().code;
}

QString lastNoticeString()
{
    return threadError().notice;
}

QString lastErrorString()
{
    const ThreadError &state = threadError();
    if (!state.message.isEmpty()) {
        return state.message;
    }
    switch (state.code) {
    case NoError: return QCoreApplication::translate("ZVRCompression", "No error");
    case FileNotFound: return QCoreApplication::translate("ZVRCompression", "File not found");
    case PermissionDenied: return QCoreApplication::translate("ZVRCompression", "Permission denied");
    case CorruptArchive: return QCoreApplication::translate("ZVRCompression", "Invalid or corrupt archive");
    case UnsupportedFormat: return QCoreApplication::translate("ZVRCompression", "Unsupported format");
    case SizeLimitExceeded: return QCoreApplication::translate("ZVRCompression", "Size limit exceeded");
    case Cancelled: return QCoreApplication::translate("ZVRCompression", "Operation cancelled");
    case FileNotInArchive: return QCoreApplication::translate("ZVRCompression", "File not found in archive");
    case IoError: return QCoreApplication::translate("ZVRCompression", "I/O error");
    case InternalError: return QCoreApplication::translate("ZVRCompression", "Internal error");
    }
    return QCoreApplication::translate("ZVRCompression", "Unknown error");
}

bool decompressFile(const QString &inputPath, const QString &outputPath, Format format,
                    const ProgressCallback &progress, qint64 maxBytes)
{
    if (!prepareInput(inputPath, format)) {
        return false;
    }

    QString output = outputPath;
    if (output.isEmpty()) {
        const QString extension = formatExtension(format);
        if (!extension.isEmpty() && inputPath.endsWith(extension, Qt::CaseInsensitive)) {
            output = inputPath.chopped(extension.size());
        } else {
            output = inputPath + QStringLiteral(".decompressed");
        }
    }

    qCDebug(ZVRCompressionLog) << "Decompressing" << inputPath << "to" << output << "using" << formatName(format);

    if (isCompressionFormat(format)) {
        ZVRlibarchive::Failure failure;
        if (ZVRlibarchive::decompressSingleFile(inputPath, output, progress,
                                                effectiveLimit(maxBytes, DefaultMaxFileBytes), &failure, true)) {
            return true;
        }
        const QString reason = failure.text.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failure.text);
        const Error code = (failure.code == SizeLimitExceeded || failure.code == Cancelled) ? failure.code : IoError;
        setError(code, QStringLiteral("Decompression failed: ") + inputPath + reason);
        return false;
    }

    if (isArchiveFormat(format)) {
        // Writing a folder where a file was asked for would surprise the caller.
        qCWarning(ZVRCompressionLog) << formatName(format) << "is an archive format; use extractArchive() instead";
        setError(UnsupportedFormat, formatName(format) + QStringLiteral(" is an archive format"));
        return false;
    }

    qCWarning(ZVRCompressionLog) << "Unsupported decompression format:" << formatName(format);
    setError(UnsupportedFormat, QStringLiteral("Unsupported decompression format: ") + formatName(format));
    return false;
}

bool extractArchive(const QString &archivePath, const QString &outputFolder, const ProgressCallback &progress,
                    qint64 maxBytes, UnsafeEntries unsafe)
{
    return extractWith(ZVRlibarchive::extractAnyArchive, "Extracting", archivePath, outputFolder, progress, maxBytes,
                       unsafe);
}

bool extractArchiveAtomic(const QString &archivePath, const QString &outputFolder, const ProgressCallback &progress,
                          qint64 maxBytes, UnsafeEntries unsafe)
{
    return extractWith(ZVRlibarchive::extractArchiveAtomic, "Atomically extracting", archivePath, outputFolder,
                       progress, maxBytes, unsafe);
}

bool extractFile(const QString &archivePath, const QString &fileName, const QString &outputPath, Format format)
{
    if (fileName.isEmpty()) {
        qCWarning(ZVRCompressionLog) << "File name cannot be empty";
        return false;
    }
    if (!prepareArchiveInput(archivePath, format)) {
        return false;
    }

    QString output = outputPath;
    if (output.isEmpty()) {
        // The entry's last name part, in the working folder and nowhere else.
        output = fileName.section(QLatin1Char('/'), -1);
        if (output.isEmpty() || output == QLatin1String(".") || output == QLatin1String("..")
            || output.contains(QChar(0))) {
            qCWarning(ZVRCompressionLog) << "No file name to extract to for:" << fileName;
            return false;
        }
    }

    qCDebug(ZVRCompressionLog) << "Extracting" << fileName << "from" << archivePath << "to" << output;
    return ZVRlibarchive::extractSingleFile(archivePath, fileName, output, DefaultMaxFileBytes);
}

bool extractFiles(const QString &archivePath, const QStringList &fileNames, const QString &outputFolder, Format format)
{
    if (fileNames.isEmpty()) {
        return true;
    }
    if (!prepareArchiveInput(archivePath, format)) {
        return false;
    }
    qCDebug(ZVRCompressionLog) << "Extracting" << fileNames.size() << "files from" << archivePath;
    return ZVRlibarchive::extractMultipleFiles(archivePath, fileNames, outputFolder, DefaultMaxFileBytes);
}

QList<ArchiveEntry> listArchiveDetailed(const QString &archivePath, Format format)
{
    if (!prepareArchiveInput(archivePath, format)) {
        return {};
    }
    ZVRlibarchive::Failure failure;
    QList<ArchiveEntry> entries = ZVRlibarchive::listArchiveEntriesDetailed(archivePath, &failure);
    if (failure.code != NoError) {
        const QString detail = failure.text.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failure.text);
        const QString text =
            entries.isEmpty()
                ? QCoreApplication::translate("ZVRCompression", "Not a readable archive: %1").arg(archivePath)
                : QCoreApplication::translate("ZVRCompression", "The archive is damaged after entry %1: %2")
                      .arg(entries.size())
                      .arg(archivePath);
        setError(CorruptArchive, text + detail);
    }

    QCollator collator{QLocale(QLocale::English)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(entries.begin(), entries.end(), [&collator](const ArchiveEntry &a, const ArchiveEntry &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return entries;
}

bool validateArchive(const QString &archivePath, Format format)
{
    if (!prepareArchiveInput(archivePath, format)) {
        return false;
    }
    qCDebug(ZVRCompressionLog) << "Validating archive:" << archivePath;
    if (!ZVRlibarchive::validateArchive(archivePath)) {
        setError(CorruptArchive, QString());
        return false;
    }
    return true;
}

QString decompressIfNeeded(const QString &inputPath, const QString &outputPath, bool removeInput, qint64 maxBytes)
{
    if (!isCompressionFormat(detectFormat(inputPath, true))) {
        return inputPath;
    }

    QString output = outputPath.isEmpty() ? strippedPath(inputPath) : outputPath;
    // Decompressing onto the input would lose it, and removing the input would then
    // remove the result.
    if (samePath(output, inputPath)) {
        output = inputPath + QStringLiteral(".decompressed");
    }

    if (!decompressFile(inputPath, output, Auto, ProgressCallback(), maxBytes)) {
        qCWarning(ZVRCompressionLog) << "Decompression failed:" << inputPath;
        return QString();
    }
    if (removeInput && !QFile::remove(inputPath)) {
        qCWarning(ZVRCompressionLog) << "Failed to remove original file:" << inputPath;
    }
    return output;
}

QByteArray decompressData(const QByteArray &data, Format format, qint64 maxBytes)
{
    return decompressDataImpl(data, format, maxBytes, nullptr);
}

QByteArray readFile(const QString &filePath, QString *errorString, qint64 maxBytes)
{
    if (ZVRlibarchive::isResourcePath(filePath) && detectFormatFromName(filePath) == Auto) {
        // Opening a compressed resource unpacks all of it, so a probe before the read
        // would unpack it twice: read it, then look at the bytes read.
        QByteArray data = ZVRFileHelper::readFile(filePath, errorString, maxBytes);
        // The first bytes tell a compressed stream; the MIME database, which plain text
        // would fall through to, knows no compression format they miss and costs a lot.
        if (!isCompressionFormat(formatFromMagic(data))) {
            return data;
        }
    } else if (!isCompressionFormat(detectFormat(filePath, true))) {
        return ZVRFileHelper::readFile(filePath, errorString, maxBytes);
    }

    ZVRlibarchive::ArchiveReader reader;
    struct archive_entry *entry = nullptr;
    if (!reader.open(filePath, true) || archive_read_next_header(reader.handle(), &entry) != ARCHIVE_OK) {
        if (errorString) {
            const QString why = reader.errorString();
            *errorString = why == ZVRlibarchive::truncatedText()
                               ? QCoreApplication::translate("ZVRCompression", "Failed to decompress file: %1 - %2")
                                     .arg(filePath, why)
                               : QCoreApplication::translate("ZVRCompression", "Failed to open compressed file: %1")
                                     .arg(filePath);
        }
        return {};
    }

    ZVRlibarchive::Failure failure;
    if (!reader.verifyCompressedStream(true, &failure)) {
        if (errorString) {
            *errorString = QCoreApplication::translate("ZVRCompression", "Failed to decompress file: %1 - %2")
                               .arg(filePath, failure.text);
        }
        return {};
    }

    // An explicit limit returns the leading bytes; without one the whole content is
    // wanted and a stream that expands past the default is refused.
    const bool truncate = maxBytes > 0;
    const qint64 limit = effectiveLimit(maxBytes, DefaultMaxInMemoryBytes);
    const QByteArray data = ZVRlibarchive::readAllData(reader.handle(), limit, truncate, &failure);
    if (failure.code != NoError) {
        if (errorString) {
            *errorString = QCoreApplication::translate("ZVRCompression", "Failed to decompress file: %1 - %2")
                               .arg(filePath, failure.text);
        }
        return {};
    }
    return data;
}

QJsonDocument parseCompressedJson(const QByteArray &data, QJsonParseError *error, qint64 maxBytes,
                                  QString *decompressError)
{
    // Text that opens as JSON is no compressed stream: it needs no format sniffing, whose
    // MIME fallback reads the whole type database and cost more than the parse.
    const auto opening = std::find_if(data.cbegin(), data.cend(), [](char c) {
        return c != ' ' && c != '\t' && c != '\n' && c != '\r';
    });
    if (opening != data.cend() && (*opening == '{' || *opening == '[')) {
        return QJsonDocument::fromJson(data, error);
    }
    if (!isCompressionFormat(formatFromMagic(data))) {
        return QJsonDocument::fromJson(data, error);
    }

    const QByteArray decompressed = decompressDataImpl(data, Auto, maxBytes, decompressError);
    if (decompressed.isEmpty()) {
        if (error) {
            error->offset = 0;
            error->error = QJsonParseError::IllegalValue;
        }
        return QJsonDocument();
    }
    return QJsonDocument::fromJson(decompressed, error);
}

} // namespace ZVRCompression

bool ZVRCompression::fileCrc32(const QString &path, quint32 *crc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    uLong sum = ::crc32(0L, Z_NULL, 0);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 count = file.read(buffer.data(), buffer.size());
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            break;
        }
        sum = ::crc32(sum, reinterpret_cast<const Bytef *>(buffer.constData()), static_cast<uInt>(count));
    }
    *crc = static_cast<quint32>(sum);
    return true;
}

quint32 ZVRCompression::crc32(const QByteArray &bytes)
{
    uLong sum = ::crc32(0L, Z_NULL, 0);
    const char *data = bytes.constData();
    for (qsizetype left = bytes.size(); left > 0;) {
        const uInt count = static_cast<uInt>(qMin<qsizetype>(left, 1 << 30));
        sum = ::crc32(sum, reinterpret_cast<const Bytef *>(data), count);
        data += count;
        left -= count;
    }
    return static_cast<quint32>(sum);
}
