#include "ZVRlibarchive.h"

#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <vector>

ZVR_LOGGING_CATEGORY(ZVRlibarchiveLog, "Utilities.ZVRlibarchive")

namespace ZVRlibarchive {

namespace {

constexpr la_ssize_t kBlockSize = 131072;

QString archiveErrorText(struct archive *handle)
{
    const char *text = handle ? archive_error_string(handle) : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

void setFailure(Failure *failure, ZVRCompression::Error code, const QString &text)
{
    if (failure) {
        failure->code = code;
        failure->text = text;
    }
}

QString sizeLimitText(qint64 maxBytes)
{
    return QStringLiteral("Decompressed data exceeds the size limit of %1 bytes").arg(maxBytes);
}

struct archive *newRawReader()
{
    struct archive *handle = archive_read_new();
    if (handle) {
        archive_read_support_filter_all(handle);
        archive_read_support_format_raw(handle);
    }
    return handle;
}

// libarchive inflates gzip without checking the trailers, so damage that still
// inflates would go unnoticed; zlib checks CRC-32 and length of every member.
bool verifyGzip(QIODevice &source, Failure *failure)
{
    z_stream zs{};
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) {
        setFailure(failure, ZVRCompression::InternalError, QStringLiteral("Failed to initialise gzip check"));
        return false;
    }

    QByteArray input;
    bool inputEnded = false;
    const auto fill = [&](qsizetype wanted) {
        while (!inputEnded && input.size() < wanted) {
            const QByteArray chunk = source.read(kBlockSize);
            if (chunk.isEmpty()) {
                inputEnded = true;
            } else {
                input.append(chunk);
            }
        }
    };

    std::vector<unsigned char> output(kBlockSize);
    bool memberComplete = false;
    QString error;
    while (error.isEmpty()) {
        fill(1);
        if (input.isEmpty()) {
            break;
        }
        zs.next_in = reinterpret_cast<Bytef *>(input.data());
        zs.avail_in = static_cast<uInt>(input.size());
        zs.next_out = output.data();
        zs.avail_out = static_cast<uInt>(output.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        input.remove(0, input.size() - static_cast<qsizetype>(zs.avail_in));

        if (rc == Z_STREAM_END) {
            memberComplete = true;
            // Concatenated members are one valid stream; other trailing bytes end it, as gzip does.
            fill(2);
            if (input.size() >= 2 && static_cast<unsigned char>(input.at(0)) == 0x1f
                && static_cast<unsigned char>(input.at(1)) == 0x8b) {
                inflateReset(&zs);
                memberComplete = false;
                continue;
            }
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            error = QString::fromLatin1(zs.msg ? zs.msg : "gzip data error");
        }
    }
    inflateEnd(&zs);

    if (error.isEmpty() && !memberComplete) {
        error = QStringLiteral("truncated gzip input");
    }
    if (!error.isEmpty()) {
        qCWarning(ZVRlibarchiveLog) << "Damaged gzip stream:" << error;
        setFailure(failure, ZVRCompression::IoError, error);
        return false;
    }
    return true;
}

bool verifyStream(struct archive *handle, QIODevice &source, bool requireCompression, Failure *failure)
{
    const int filter = archive_filter_code(handle, 0);
    if (requireCompression && filter == ARCHIVE_FILTER_NONE) {
        qCWarning(ZVRlibarchiveLog) << "Not a recognised compressed stream";
        setFailure(failure, ZVRCompression::IoError, QStringLiteral("Not a recognised compressed stream"));
        return false;
    }
    if (filter == ARCHIVE_FILTER_GZIP) {
        return verifyGzip(source, failure);
    }
    return true;
}

bool decompressToFile(struct archive *handle, const QString &outputPath,
                      const ZVRCompression::ProgressCallback &progress, qint64 totalSize, qint64 maxBytes,
                      Failure *failure)
{
    QSaveFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(ZVRlibarchiveLog) << "Failed to open output file:" << outputPath << file.errorString();
        setFailure(failure, ZVRCompression::IoError, file.errorString());
        return false;
    }

    std::vector<char> buffer(kBlockSize);
    qint64 total = 0;
    while (true) {
        const la_ssize_t n = archive_read_data(handle, buffer.data(), buffer.size());
        if (n == 0) {
            break;
        }
        if (n < 0) {
            const QString error = archiveErrorText(handle);
            qCWarning(ZVRlibarchiveLog) << "Decompression error:" << error;
            setFailure(failure, ZVRCompression::IoError, error);
            file.cancelWriting();
            return false;
        }

        total += n;
        if (maxBytes > 0 && total > maxBytes) {
            qCWarning(ZVRlibarchiveLog) << "Size limit exceeded:" << maxBytes << "bytes";
            setFailure(failure, ZVRCompression::SizeLimitExceeded, sizeLimitText(maxBytes));
            file.cancelWriting();
            return false;
        }
        if (file.write(buffer.data(), n) != n) {
            qCWarning(ZVRlibarchiveLog) << "Failed to write output:" << file.errorString();
            setFailure(failure, ZVRCompression::IoError, file.errorString());
            file.cancelWriting();
            return false;
        }
        if (progress && !progress(archive_filter_bytes(handle, -1), totalSize)) {
            qCDebug(ZVRlibarchiveLog) << "Decompression cancelled by user";
            setFailure(failure, ZVRCompression::Cancelled, QStringLiteral("Operation cancelled"));
            file.cancelWriting();
            return false;
        }
    }

    if (!file.commit()) {
        qCWarning(ZVRlibarchiveLog) << "Failed to commit output file:" << file.errorString();
        setFailure(failure, ZVRCompression::IoError, file.errorString());
        return false;
    }

    qCDebug(ZVRlibarchiveLog) << "Decompressed" << total << "bytes to" << outputPath;
    return true;
}

} // namespace

bool isResourcePath(const QString &path)
{
    return path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("qrc:/"), Qt::CaseInsensitive);
}

ArchiveReader::~ArchiveReader()
{
    _free();
}

void ArchiveReader::_free()
{
    if (_handle) {
        archive_read_free(_handle);
        _handle = nullptr;
    }
}

bool ArchiveReader::verifyCompressedStream(bool requireCompression, Failure *failure) const
{
    if (!_handle) {
        return false;
    }
    if (!_sourceData.isEmpty()) {
        QBuffer buffer;
        buffer.setData(_sourceData);
        buffer.open(QIODevice::ReadOnly);
        return verifyStream(_handle, buffer, requireCompression, failure);
    }
    QFile file(_sourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        setFailure(failure, ZVRCompression::IoError, file.errorString());
        return false;
    }
    return verifyStream(_handle, file, requireCompression, failure);
}

QString ArchiveReader::errorString() const
{
    return archiveErrorText(_handle);
}

qint64 ArchiveReader::sourceSize() const
{
    if (!_sourceData.isEmpty()) {
        return _sourceData.size();
    }
    if (!_sourcePath.isEmpty()) {
        return QFileInfo(_sourcePath).size();
    }
    return 0;
}

bool ArchiveReader::open(const QString &path, bool rawFormat)
{
    _free();
    _sourcePath = path;
    _sourceData.clear();

    _handle = archive_read_new();
    if (!_handle) {
        qCWarning(ZVRlibarchiveLog) << "Failed to create archive reader";
        return false;
    }

    archive_read_support_filter_all(_handle);
    if (rawFormat) {
        archive_read_support_format_raw(_handle);
    } else {
        archive_read_support_format_all(_handle);
    }

    if (isResourcePath(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(ZVRlibarchiveLog) << "Failed to open file:" << path << file.errorString();
            _free();
            return false;
        }
        _sourceData = file.readAll();
        file.close();
        if (_sourceData.isEmpty()) {
            qCWarning(ZVRlibarchiveLog) << "File is empty:" << path;
            _free();
            return false;
        }
        if (archive_read_open_memory(_handle, _sourceData.constData(), static_cast<size_t>(_sourceData.size()))
            != ARCHIVE_OK) {
            qCWarning(ZVRlibarchiveLog) << "Failed to open data:" << errorString();
            _free();
            return false;
        }
        return true;
    }

    const QByteArray localPath = QFile::encodeName(path);
    const size_t blockSize = static_cast<size_t>(ZVRFileHelper::optimalBufferSize(path));
    if (archive_read_open_filename(_handle, localPath.constData(), blockSize) != ARCHIVE_OK) {
        qCWarning(ZVRlibarchiveLog) << "Failed to open file:" << path << errorString();
        _free();
        return false;
    }
    return true;
}

void logDetectedFormat(struct archive *handle)
{
    const char *format = archive_format_name(handle);
    const char *filter = archive_filter_name(handle, 0);
    const QString formatText = format ? QString::fromUtf8(format) : QString();
    const QString filterText = filter ? QString::fromUtf8(filter) : QStringLiteral("none");
    if (!formatText.isEmpty()) {
        qCDebug(ZVRlibarchiveLog) << "Detected format:" << formatText << "filter:" << filterText;
    }
}

bool decompressSingleFile(const QString &inputPath, const QString &outputPath,
                          const ZVRCompression::ProgressCallback &progress, qint64 maxBytes, Failure *failure,
                          bool requireCompression)
{
    ArchiveReader reader;
    if (!reader.open(inputPath, true)) {
        setFailure(failure, ZVRCompression::IoError, QStringLiteral("Failed to open input"));
        return false;
    }

    struct archive_entry *entry = nullptr;
    if (archive_read_next_header(reader.handle(), &entry) != ARCHIVE_OK) {
        const QString error = reader.errorString();
        qCWarning(ZVRlibarchiveLog) << "Failed to read header:" << error;
        setFailure(failure, ZVRCompression::IoError, error);
        return false;
    }

    logDetectedFormat(reader.handle());

    if (!reader.verifyCompressedStream(requireCompression, failure)) {
        return false;
    }

    // A folder that cannot be made shows up as the open failure of the output.
    (void) ZVRFileHelper::ensureParentExists(outputPath);

    return decompressToFile(reader.handle(), outputPath, progress, reader.sourceSize(), maxBytes, failure);
}

QByteArray readAllData(struct archive *handle, qint64 maxBytes, bool truncate, Failure *failure)
{
    QByteArray result;
    std::vector<char> buffer(kBlockSize);
    while (true) {
        la_ssize_t request = kBlockSize;
        if (truncate && maxBytes > 0) {
            const qint64 remaining = maxBytes - result.size();
            if (remaining <= 0) {
                return result;
            }
            request = static_cast<la_ssize_t>(qMin<qint64>(remaining, kBlockSize));
        }

        const la_ssize_t n = archive_read_data(handle, buffer.data(), static_cast<size_t>(request));
        if (n == 0) {
            return result;
        }
        if (n < 0) {
            const QString error = archiveErrorText(handle);
            qCWarning(ZVRlibarchiveLog) << "Read error:" << error;
            setFailure(failure, ZVRCompression::IoError, error);
            return {};
        }
        if (!truncate && maxBytes > 0 && result.size() + n > maxBytes) {
            qCWarning(ZVRlibarchiveLog) << "Size limit exceeded:" << maxBytes << "bytes";
            setFailure(failure, ZVRCompression::SizeLimitExceeded, sizeLimitText(maxBytes));
            return {};
        }
        result.append(buffer.data(), n);
    }
}

QByteArray decompressDataFromMemory(const QByteArray &data, qint64 maxBytes, Failure *failure,
                                    bool requireCompression)
{
    if (data.isEmpty()) {
        qCWarning(ZVRlibarchiveLog) << "Cannot decompress empty data";
        setFailure(failure, ZVRCompression::IoError, QStringLiteral("Cannot decompress empty data"));
        return {};
    }

    struct archive *handle = newRawReader();
    if (!handle) {
        qCWarning(ZVRlibarchiveLog) << "Failed to create archive reader";
        setFailure(failure, ZVRCompression::InternalError, QStringLiteral("Failed to create archive reader"));
        return {};
    }

    if (archive_read_open_memory(handle, data.constData(), static_cast<size_t>(data.size())) != ARCHIVE_OK) {
        const QString error = archiveErrorText(handle);
        qCWarning(ZVRlibarchiveLog) << "Failed to open compressed data:" << error;
        setFailure(failure, ZVRCompression::IoError, error);
        archive_read_free(handle);
        return {};
    }

    struct archive_entry *entry = nullptr;
    if (archive_read_next_header(handle, &entry) != ARCHIVE_OK) {
        const QString error = archiveErrorText(handle);
        qCWarning(ZVRlibarchiveLog) << "Failed to read header:" << error;
        setFailure(failure, ZVRCompression::IoError, error);
        archive_read_free(handle);
        return {};
    }

    logDetectedFormat(handle);

    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    if (!verifyStream(handle, source, requireCompression, failure)) {
        archive_read_free(handle);
        return {};
    }

    const QByteArray result = readAllData(handle, maxBytes, false, failure);
    archive_read_free(handle);

    qCDebug(ZVRlibarchiveLog) << "Decompressed" << data.size() << "bytes to" << result.size() << "bytes";
    return result;
}

namespace {

// Why an entry may not be written, or empty when it may.
QString refusedEntryReason(const QString &name, struct archive_entry *entry)
{
    if (name.isEmpty()) {
        return QStringLiteral("Archive entry without a name");
    }
    const QString unified = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (unified.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(name)
        || (unified.size() >= 2 && unified.at(1) == QLatin1Char(':'))) {
        return QStringLiteral("Archive entry has an absolute path: %1").arg(name);
    }
    const QStringList parts = unified.split(QLatin1Char('/'));
    if (parts.contains(QStringLiteral(".."))) {
        return QStringLiteral("Archive entry leaves the extraction folder: %1").arg(name);
    }
    const auto type = archive_entry_filetype(entry);
    if (type == AE_IFLNK || archive_entry_hardlink(entry) != nullptr) {
        return QStringLiteral("Archive entry is a link: %1").arg(name);
    }
    if (type != AE_IFREG && type != AE_IFDIR) {
        return QStringLiteral("Archive entry is neither a file nor a folder: %1").arg(name);
    }
    return {};
}

} // namespace

bool extractArchive(const QString &archivePath, const QString &outputFolder,
                    const ZVRCompression::ProgressCallback &progress, qint64 maxBytes, Failure *failure)
{
    QDir folder(outputFolder);
    if (!folder.exists() && !QDir().mkpath(outputFolder)) {
        setFailure(failure, ZVRCompression::IoError,
                   QStringLiteral("Could not create the extraction folder: %1").arg(outputFolder));
        return false;
    }
    QString base = QFileInfo(outputFolder).canonicalFilePath();
    if (base.isEmpty()) {
        base = QFileInfo(outputFolder).absoluteFilePath();
    }

    ArchiveReader reader;
    if (!reader.open(archivePath, false)) {
        setFailure(failure, ZVRCompression::CorruptArchive,
                   QStringLiteral("Could not open the archive: %1").arg(archivePath));
        return false;
    }
    struct archive *handle = reader.handle();
    const qint64 totalSize = reader.sourceSize();

    struct archive *writer = archive_write_disk_new();
    if (!writer) {
        setFailure(failure, ZVRCompression::InternalError, QStringLiteral("Failed to create the disk writer"));
        return false;
    }
    // The writer refuses ".." and writing through links again, should a name slip past
    // the checks. Absolute paths it must accept: every entry is rewritten to one below base.
    archive_write_disk_set_options(writer, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS
                                               | ARCHIVE_EXTRACT_SECURE_NODOTDOT);

    QStringList createdFiles;
    QStringList createdDirs;
    qint64 written = 0;
    int entries = 0;
    bool ok = true;
    bool first = true;

    const auto fail = [&](ZVRCompression::Error code, const QString &text) {
        qCWarning(ZVRlibarchiveLog) << "Extraction failed:" << text;
        setFailure(failure, code, text);
        ok = false;
    };

    struct archive_entry *entry = nullptr;
    while (ok) {
        const int rc = archive_read_next_header(handle, &entry);
        if (rc == ARCHIVE_EOF) {
            break;
        }
        if (rc != ARCHIVE_OK) {
            fail(ZVRCompression::CorruptArchive,
                 QStringLiteral("Damaged archive %1: %2").arg(archivePath, archiveErrorText(handle)));
            break;
        }
        if (first) {
            logDetectedFormat(handle);
            first = false;
        }
        if (++entries > kMaxExtractEntries) {
            fail(ZVRCompression::SizeLimitExceeded,
                 QStringLiteral("Archive holds more than %1 entries").arg(kMaxExtractEntries));
            break;
        }

        const char *rawName = archive_entry_pathname_utf8(entry);
        if (!rawName) {
            rawName = archive_entry_pathname(entry);
        }
        const QString name = rawName ? QString::fromUtf8(rawName) : QString();
        const QString reason = refusedEntryReason(name, entry);
        if (!reason.isEmpty()) {
            fail(ZVRCompression::CorruptArchive, reason);
            break;
        }

        const QString outPath = QDir::cleanPath(base + QLatin1Char('/') + name);
        if (!outPath.startsWith(base + QLatin1Char('/'))) {
            if (outPath == base) {
                continue; // "./" names the folder itself
            }
            fail(ZVRCompression::CorruptArchive, QStringLiteral("Archive entry leaves the extraction folder: %1").arg(name));
            break;
        }

        const bool isDir = archive_entry_filetype(entry) == AE_IFDIR;
        archive_entry_set_perm(entry, isDir ? 0755 : 0644);

        // Note the folders the writer will create, to remove them on failure.
        QStringList missing;
        for (QString d = isDir ? outPath : QFileInfo(outPath).absolutePath(); d.startsWith(base + QLatin1Char('/'));
             d = QFileInfo(d).path()) {
            if (QFileInfo::exists(d)) {
                break;
            }
            missing.prepend(d);
        }

        const QByteArray outBytes = outPath.toUtf8();
        archive_entry_set_pathname_utf8(entry, outBytes.constData());
        if (archive_write_header(writer, entry) != ARCHIVE_OK) {
            fail(ZVRCompression::IoError,
                 QStringLiteral("Could not write %1: %2").arg(name, archiveErrorText(writer)));
            break;
        }
        createdDirs.append(missing);
        if (!isDir) {
            createdFiles.append(outPath);
        }

        const void *block = nullptr;
        size_t length = 0;
        la_int64_t offset = 0;
        while (ok && archive_entry_size(entry) > 0) {
            const int readRc = archive_read_data_block(handle, &block, &length, &offset);
            if (readRc == ARCHIVE_EOF) {
                break;
            }
            if (readRc != ARCHIVE_OK) {
                fail(ZVRCompression::CorruptArchive,
                     QStringLiteral("Damaged archive %1: %2").arg(archivePath, archiveErrorText(handle)));
                break;
            }
            if (maxBytes > 0 && written + static_cast<qint64>(length) > maxBytes) {
                fail(ZVRCompression::SizeLimitExceeded, sizeLimitText(maxBytes));
                break;
            }
            if (archive_write_data_block(writer, block, length, offset) != ARCHIVE_OK) {
                fail(ZVRCompression::IoError,
                     QStringLiteral("Could not write %1: %2").arg(name, archiveErrorText(writer)));
                break;
            }
            written += static_cast<qint64>(length);
            if (progress && !progress(archive_filter_bytes(handle, -1), totalSize)) {
                fail(ZVRCompression::Cancelled, QStringLiteral("Operation cancelled"));
                break;
            }
        }
        if (ok && archive_write_finish_entry(writer) != ARCHIVE_OK) {
            fail(ZVRCompression::IoError, QStringLiteral("Could not write %1: %2").arg(name, archiveErrorText(writer)));
        }
    }

    archive_write_close(writer);
    archive_write_free(writer);

    if (!ok) {
        for (const QString &path : std::as_const(createdFiles)) {
            QFile::remove(path);
        }
        for (auto it = createdDirs.crbegin(); it != createdDirs.crend(); ++it) {
            QDir(*it).removeRecursively();
        }
        return false;
    }
    qCDebug(ZVRlibarchiveLog) << "Extracted" << entries << "entries," << written << "bytes into" << base;
    return true;
}

} // namespace ZVRlibarchive
