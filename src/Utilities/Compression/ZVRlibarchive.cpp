#include "ZVRlibarchive.h"

#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>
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

// Each decoder words an early end its own way ("truncated gzip input", "Truncated tar
// archive"); lzma reports it as a lack of progress.
bool saysTruncated(const QString &libraryText)
{
    return libraryText.contains(QLatin1String("truncated"), Qt::CaseInsensitive)
           || libraryText.contains(QLatin1String("No progress is possible"));
}

// A read error, said plainly when the input ended early.
QString streamErrorFromText(const QString &libraryText)
{
    return saysTruncated(libraryText) ? truncatedText() : libraryText;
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
    return QCoreApplication::translate("ZVRCompression", "Decompressed data exceeds the size limit of %1 bytes").arg(maxBytes);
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
        setFailure(failure, ZVRCompression::InternalError, QCoreApplication::translate("ZVRCompression", "Failed to initialise gzip check"));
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

    // The inflated bytes are only checked, never kept: a gzip window of room is enough.
    std::vector<unsigned char> output(32768);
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
        error = truncatedText();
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
        setFailure(failure, ZVRCompression::IoError, QCoreApplication::translate("ZVRCompression", "Not a recognised compressed stream"));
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
            const QString error = streamErrorText(handle);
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
            setFailure(failure, ZVRCompression::Cancelled, QCoreApplication::translate("ZVRCompression", "Operation cancelled"));
            file.cancelWriting();
            return false;
        }
    }

    QString reason;
    if (!ZVRFileHelper::commitSaveFile(file, &reason)) {
        qCWarning(ZVRlibarchiveLog) << "Failed to commit output file:" << reason;
        setFailure(failure, ZVRCompression::IoError, reason);
        return false;
    }

    qCDebug(ZVRlibarchiveLog) << "Decompressed" << total << "bytes to" << outputPath;
    return true;
}

// Every archive format but tar opens with a signature, and a tar entry with its name: a first
// block of zeros is at most an empty tar (its end marker), and under any other name no archive.
bool isBlankUnlessTar(const QString &path, const QByteArray &head)
{
    constexpr qsizetype kTarBlock = 512;
    const QByteArrayView block = QByteArrayView(head).first(std::min(head.size(), kTarBlock));
    return !block.isEmpty() && std::all_of(block.begin(), block.end(), [](char c) { return c == 0; })
           && ZVRCompression::detectFormat(path, false) != ZVRCompression::Tar;
}

} // namespace

QString streamErrorText(struct archive *handle)
{
    return streamErrorFromText(archiveErrorText(handle));
}

QString truncatedText()
{
    return QCoreApplication::translate("ZVRCompression", "compressed data ends early: the file is truncated");
}

bool isResourcePath(const QString &path)
{
    return path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("qrc:/"), Qt::CaseInsensitive);
}

ArchiveReader::~ArchiveReader()
{
    _free();
}

struct archive *ArchiveReader::release()
{
    return std::exchange(_handle, nullptr);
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
    return _handle ? streamErrorText(_handle) : _openError;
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
    _openError.clear();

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
            _openError = file.errorString();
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
        if (!rawFormat && isBlankUnlessTar(path, _sourceData)) {
            return _refuseBlank(path);
        }
        if (archive_read_open_memory(_handle, _sourceData.constData(), static_cast<size_t>(_sourceData.size()))
            != ARCHIVE_OK) {
            _openError = errorString();
            qCWarning(ZVRlibarchiveLog) << "Failed to open data:" << _openError;
            _free();
            return false;
        }
        return true;
    }

    if (!rawFormat) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && isBlankUnlessTar(path, file.read(512))) {
            return _refuseBlank(path);
        }
    }

    const QByteArray localPath = QFile::encodeName(path);
    const size_t blockSize = static_cast<size_t>(ZVRFileHelper::optimalBufferSize(path));
    if (archive_read_open_filename(_handle, localPath.constData(), blockSize) != ARCHIVE_OK) {
        _openError = errorString();
        qCWarning(ZVRlibarchiveLog) << "Failed to open file:" << path << _openError;
        _free();
        return false;
    }
    return true;
}

bool ArchiveReader::_refuseBlank(const QString &path)
{
    qCWarning(ZVRlibarchiveLog) << "Not an archive, its first block is all zeros:" << path;
    _openError = QCoreApplication::translate("ZVRCompression", "not an archive");
    _free();
    return false;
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
        const QString why = reader.errorString();
        setFailure(failure, ZVRCompression::IoError,
                   why == truncatedText() ? why : QCoreApplication::translate("ZVRCompression", "Failed to open input"));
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
    // Read straight into the result, never more than the limit and one byte (which tells a
    // stream over the limit): a block-sized buffer of its own was allocated for every read,
    // however little the stream held.
    QByteArray result;
    while (true) {
        la_ssize_t request = kBlockSize;
        if (maxBytes > 0) {
            const qint64 remaining = maxBytes - result.size();
            if (truncate && remaining <= 0) {
                return result;
            }
            request = static_cast<la_ssize_t>(qMin<qint64>(truncate ? remaining : remaining + 1, kBlockSize));
        }

        const qsizetype start = result.size();
        result.resize(start + request);
        const la_ssize_t n = archive_read_data(handle, result.data() + start, static_cast<size_t>(request));
        result.resize(start + qMax<la_ssize_t>(n, 0));
        if (n == 0) {
            return result;
        }
        if (n < 0) {
            const QString error = streamErrorText(handle);
            qCWarning(ZVRlibarchiveLog) << "Read error:" << error;
            setFailure(failure, ZVRCompression::IoError, error);
            return {};
        }
        if (!truncate && maxBytes > 0 && result.size() > maxBytes) {
            qCWarning(ZVRlibarchiveLog) << "Size limit exceeded:" << maxBytes << "bytes";
            setFailure(failure, ZVRCompression::SizeLimitExceeded, sizeLimitText(maxBytes));
            return {};
        }
    }
}

QByteArray decompressDataFromMemory(const QByteArray &data, qint64 maxBytes, Failure *failure,
                                    bool requireCompression)
{
    if (data.isEmpty()) {
        qCWarning(ZVRlibarchiveLog) << "Cannot decompress empty data";
        setFailure(failure, ZVRCompression::IoError, QCoreApplication::translate("ZVRCompression", "Cannot decompress empty data"));
        return {};
    }

    struct archive *handle = newRawReader();
    if (!handle) {
        qCWarning(ZVRlibarchiveLog) << "Failed to create archive reader";
        setFailure(failure, ZVRCompression::InternalError, QCoreApplication::translate("ZVRCompression", "Failed to create archive reader"));
        return {};
    }

    if (archive_read_open_memory(handle, data.constData(), static_cast<size_t>(data.size())) != ARCHIVE_OK) {
        const QString error = streamErrorText(handle);
        qCWarning(ZVRlibarchiveLog) << "Failed to open compressed data:" << error;
        setFailure(failure, ZVRCompression::IoError, error);
        archive_read_free(handle);
        return {};
    }

    struct archive_entry *entry = nullptr;
    if (archive_read_next_header(handle, &entry) != ARCHIVE_OK) {
        const QString error = streamErrorText(handle);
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


// ---- reading from a QIODevice ----

char *DeviceClient::blockData()
{
    if (!block) {
        block.reset(new char[kBlockSize]);
    }
    return block.get();
}

la_ssize_t deviceReadCallback(struct archive *handle, void *client, const void **buffer)
{
    auto *source = static_cast<DeviceClient *>(client);
    const qint64 n = source->device->read(source->blockData(), kBlockSize);
    if (n < 0) {
        if (handle) {
            archive_set_error(handle, EIO, "Read error on source device");
        }
        return ARCHIVE_FATAL;
    }
    *buffer = source->block.get();
    return static_cast<la_ssize_t>(n);
}

la_int64_t deviceSkipCallback(struct archive *, void *client, la_int64_t request)
{
    auto *source = static_cast<DeviceClient *>(client);
    QIODevice *device = source->device;
    if (!device->isSequential() && device->seek(device->pos() + request)) {
        return request;
    }

    la_int64_t skipped = 0;
    while (skipped < request) {
        const qint64 n = device->read(source->blockData(), qMin<la_int64_t>(request - skipped, kBlockSize));
        if (n <= 0) {
            break;
        }
        skipped += n;
    }
    return skipped;
}

la_int64_t deviceSeekCallback(struct archive *, void *client, la_int64_t offset, int whence)
{
    QIODevice *device = static_cast<DeviceClient *>(client)->device;
    if (device->isSequential()) {
        return ARCHIVE_FATAL;
    }
    qint64 target = 0;
    switch (whence) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = device->pos() + offset; break;
    case SEEK_END: target = device->size() + offset; break;
    default: return ARCHIVE_FATAL;
    }
    return device->seek(target) ? target : ARCHIVE_FATAL;
}

int deviceCloseCallback(struct archive *, void *)
{
    return ARCHIVE_OK;
}

bool openDevice(struct archive *handle, DeviceClient *client)
{
    QIODevice *device = client ? client->device : nullptr;
    if (!handle || !device || !device->isOpen() || !device->isReadable()) {
        return false;
    }
    if (!device->isSequential()) {
        archive_read_set_seek_callback(handle, deviceSeekCallback);
    }
    return archive_read_open2(handle, client, nullptr, deviceReadCallback, deviceSkipCallback, deviceCloseCallback)
           == ARCHIVE_OK;
}

// ---- listing and validation ----

namespace {

QString entryName(struct archive_entry *entry)
{
    const char *name = archive_entry_pathname_utf8(entry);
    if (!name) {
        name = archive_entry_pathname(entry);
    }
    return name ? QString::fromUtf8(name) : QString();
}

enum class Walk { End, Stopped, NotOpened, HeaderError };

// Reads the headers of an archive in order until visit(handle, entry) returns false.
// Entry data the visitor leaves unread is skipped at the next header.
// error, when given, receives why the walk did not reach the end of the archive.
template<typename Visit>
Walk walkEntries(const QString &archivePath, Visit visit, QString *error = nullptr)
{
    ArchiveReader reader;
    if (!reader.open(archivePath, false)) {
        if (error) {
            *error = reader.errorString();
        }
        return Walk::NotOpened;
    }
    struct archive_entry *entry = nullptr;
    while (true) {
        const int rc = archive_read_next_header(reader.handle(), &entry);
        if (rc == ARCHIVE_EOF) {
            return Walk::End;
        }
        if (rc < ARCHIVE_WARN) {
            const QString text = streamErrorText(reader.handle());
            qCWarning(ZVRlibarchiveLog) << "Failed to read header:" << text;
            if (error) {
                *error = text;
            }
            return Walk::HeaderError;
        }
        if (!visit(reader.handle(), entry)) {
            return Walk::Stopped;
        }
    }
}

} // namespace

ZVRCompression::ArchiveEntry toArchiveEntry(struct archive_entry *entry)
{
    ZVRCompression::ArchiveEntry result;
    result.name = entryName(entry);
    result.size = archive_entry_size(entry);
    const time_t mtime = archive_entry_mtime(entry);
    if (mtime >= 1) {
        result.modified = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(mtime));
    }
    const auto mode = archive_entry_mode(entry);
    result.isDirectory = (mode & AE_IFMT) == AE_IFDIR;
    result.permissions = static_cast<quint32>(mode & 07777);
    return result;
}

ArchiveStats getArchiveStats(const QString &archivePath)
{
    ArchiveStats stats;
    ArchiveReader reader;
    if (!reader.open(archivePath, false)) {
        return stats;
    }
    struct archive_entry *entry = nullptr;
    while (archive_read_next_header(reader.handle(), &entry) == ARCHIVE_OK) {
        ++stats.totalEntries;
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            ++stats.totalDirectories;
        } else {
            ++stats.totalFiles;
            const qint64 size = std::max<qint64>(archive_entry_size(entry), 0);
            stats.totalUncompressedSize += size;
            if (size > stats.largestFileSize) {
                stats.largestFileSize = size;
                stats.largestFileName = entryName(entry);
            }
        }
        archive_read_data_skip(reader.handle());
    }
    qCDebug(ZVRlibarchiveLog) << "Archive stats:" << stats.totalFiles << "files," << stats.totalDirectories
                              << "dirs," << stats.totalUncompressedSize << "bytes total";
    return stats;
}

QList<ZVRCompression::ArchiveEntry> listArchiveEntriesDetailed(const QString &archivePath, Failure *failure)
{
    QList<ZVRCompression::ArchiveEntry> entries;
    const auto visit = [&entries, &archivePath](struct archive *, struct archive_entry *entry) {
        if (entries.size() >= kMaxExtractEntries) {
            qCWarning(ZVRlibarchiveLog) << "Listing stopped after" << kMaxExtractEntries << "entries:" << archivePath;
            return false;
        }
        entries.append(toArchiveEntry(entry));
        return true;
    };
    QString headerError;
    const Walk walk = walkEntries(archivePath, visit, &headerError);
    if (walk == Walk::NotOpened || walk == Walk::HeaderError) {
        setFailure(failure, ZVRCompression::CorruptArchive, headerError);
    }
    qCDebug(ZVRlibarchiveLog) << "Listed" << entries.size() << "entries with metadata in" << archivePath;
    return entries;
}

bool validateArchive(const QString &archivePath)
{
    bool dataOk = true;
    const Walk walk = walkEntries(archivePath, [&dataOk](struct archive *handle, struct archive_entry *entry) {
        // The reader's own blocks: the data is decompressed and checked, and never copied.
        const void *block = nullptr;
        size_t length = 0;
        la_int64_t offset = 0;
        int n = ARCHIVE_OK;
        while ((n = archive_read_data_block(handle, &block, &length, &offset)) == ARCHIVE_OK) {
        }
        if (n != ARCHIVE_EOF) {
            qCWarning(ZVRlibarchiveLog) << "Validation failed for entry:" << entryName(entry)
                                        << streamErrorText(handle);
            dataOk = false;
        }
        return dataOk;
    });
    return walk == Walk::End;
}

// ---- extraction ----

namespace {

QString openFailureText(const QString &archivePath, const ArchiveReader &reader)
{
    const QString why = reader.errorString();
    return QCoreApplication::translate("ZVRCompression", "Could not open the archive: %1").arg(archivePath)
           + (why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why));
}

bool isInside(const QString &base, const QString &absolutePath)
{
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return absolutePath == base || absolutePath.startsWith(prefix);
}

// A relative link target is resolved by the system component by component, following
// links already on disk; only leading ".." parts give the same answer as the lexical
// resolution checked here, whatever links a later entry adds.
bool hasOnlyLeadingDotDot(const QString &target)
{
    bool seenName = false;
    for (const QString &part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            if (seenName) {
                return false;
            }
        } else {
            seenName = true;
        }
    }
    return true;
}

// Why an entry's name may not be written in Refuse and SkipLinks modes, or empty when it may.
QString refusedNameReason(const QString &name)
{
    if (name.isEmpty()) {
        return QCoreApplication::translate("ZVRCompression", "Archive entry without a name");
    }
    const QString unified = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (unified.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(name)
        || (unified.size() >= 2 && unified.at(1) == QLatin1Char(':'))) {
        return QCoreApplication::translate("ZVRCompression", "Archive entry has an absolute path: %1").arg(name);
    }
    const QStringList parts = unified.split(QLatin1Char('/'));
    if (parts.contains(QStringLiteral(".."))) {
        return QCoreApplication::translate("ZVRCompression", "Archive entry leaves the extraction folder: %1").arg(name);
    }
    return {};
}

// Why an entry is no plain file or folder (a link, device, FIFO or socket), or empty.
QString specialEntryReason(const QString &name, struct archive_entry *entry)
{
    const auto type = archive_entry_filetype(entry);
    if (type == AE_IFLNK || archive_entry_hardlink(entry) != nullptr) {
        return QCoreApplication::translate("ZVRCompression", "Archive entry is a link: %1").arg(name);
    }
    if (type != AE_IFREG && type != AE_IFDIR) {
        return QCoreApplication::translate("ZVRCompression", "Archive entry is neither a file nor a folder: %1").arg(name);
    }
    return {};
}

// Skip mode: checks an entry whose path is already inside base, rewriting what must be
// rewritten. False (after a warning) when the entry is to be skipped.
bool acceptEntry(const QString &base, const QString &name, const QString &outPath, struct archive_entry *entry)
{
    if (const char *hardlink = archive_entry_hardlink_utf8(entry) ? archive_entry_hardlink_utf8(entry)
                                                                   : archive_entry_hardlink(entry)) {
        // Archive-relative; libarchive would resolve it against the working folder.
        const QString target = QString::fromUtf8(hardlink);
        if (target.startsWith(QLatin1Char('/'))) {
            qCWarning(ZVRlibarchiveLog) << "Skipping hard link with absolute target:" << name << "->" << target;
            return false;
        }
        const QString resolved = QFileInfo(ZVRFileHelper::joinPath(base, target)).absoluteFilePath();
        if (target.split(QLatin1Char('/')).contains(QStringLiteral("..")) || !isInside(base, resolved)
            || resolved == base) {
            qCWarning(ZVRlibarchiveLog) << "Skipping hard link escaping output directory:" << name << "->" << target;
            return false;
        }
        archive_entry_set_hardlink_utf8(entry, resolved.toUtf8().constData());
        // With data, the writer would open the target and overwrite it.
        archive_entry_set_size(entry, 0);
        return true;
    }

    switch (archive_entry_filetype(entry)) {
    case AE_IFDIR:
        archive_entry_set_perm(entry, 0755);
        return true;
    case AE_IFREG:
        archive_entry_set_perm(entry, 0644);
        return true;
    case AE_IFLNK: {
        const char *raw = archive_entry_symlink_utf8(entry) ? archive_entry_symlink_utf8(entry)
                                                            : archive_entry_symlink(entry);
        const QString target = raw ? QString::fromUtf8(raw) : QString();
        if (target.isEmpty()) {
            qCWarning(ZVRlibarchiveLog) << "Skipping symlink without target:" << name;
            return false;
        }
        if (QDir::isAbsolutePath(target)) {
            qCWarning(ZVRlibarchiveLog) << "Skipping symlink with absolute target:" << name << "->" << target;
            return false;
        }
        const QString resolved =
            QFileInfo(QFileInfo(outPath).absolutePath() + QLatin1Char('/') + target).absoluteFilePath();
        if (!hasOnlyLeadingDotDot(target) || !isInside(base, resolved)) {
            qCWarning(ZVRlibarchiveLog) << "Skipping symlink escaping output directory:" << name << "->" << target;
            return false;
        }
        return true;
    }
    default:
        qCWarning(ZVRlibarchiveLog) << "Skipping special file:" << name;
        return false;
    }
}

} // namespace

namespace {

// Free space for `copies` times the headers' total, with a margin of 10 %.
bool hasSpaceFor(const ArchiveStats &stats, const QString &outputFolder, int copies, Failure *failure)
{
    if (stats.totalUncompressedSize < 1
        || ZVRFileHelper::hasSufficientDiskSpace(outputFolder, copies * stats.totalUncompressedSize, 1.1)) {
        return true;
    }
    setFailure(failure, ZVRCompression::IoError, QCoreApplication::translate("ZVRCompression", "Not enough disk space to extract %1 bytes")
                                                     .arg(stats.totalUncompressedSize));
    return false;
}

} // namespace

bool extractArchiveEntries(struct archive *handle, const QString &outputFolder,
                           const ZVRCompression::ProgressCallback &progress, qint64 totalSize, qint64 maxBytes,
                           ZVRCompression::UnsafeEntries unsafe, Failure *failure, ExtractCounts *counts)
{
    // SkipLinks fails on what Refuse fails on, links and special files aside.
    const bool refuse = unsafe == ZVRCompression::UnsafeEntries::Refuse;
    const bool strict = refuse || unsafe == ZVRCompression::UnsafeEntries::SkipLinks;
    QString base = QFileInfo(outputFolder).canonicalFilePath();
    if (base.isEmpty()) {
        base = QFileInfo(outputFolder).absoluteFilePath();
    }

    struct archive *writer = archive_write_disk_new();
    if (!writer) {
        archive_read_free(handle);
        qCWarning(ZVRlibarchiveLog) << "Failed to create the disk writer";
        setFailure(failure, ZVRCompression::InternalError, QCoreApplication::translate("ZVRCompression", "Failed to create the disk writer"));
        return false;
    }
    // The writer refuses ".." and writing through links on disk, should a name slip
    // past the checks; absolute paths it must accept, as every entry is rewritten to one.
    archive_write_disk_set_options(writer, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS
                                               | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    archive_write_disk_set_standard_lookup(writer);

    QSet<QString> knownDirs{base};
    QStringList createdFiles;
    QStringList createdDirs;
    qint64 written = 0;
    int entries = 0;
    int skippedSpecial = 0;
    bool ok = true;
    bool cleanUp = false;

    const auto fail = [&](ZVRCompression::Error code, const QString &text, bool removeCreated) {
        setFailure(failure, code, text);
        ok = false;
        cleanUp = removeCreated;
    };

    struct archive_entry *entry = nullptr;
    while (ok) {
        const int rc = archive_read_next_header(handle, &entry);
        if (rc == ARCHIVE_EOF) {
            break;
        }
        if (rc < ARCHIVE_WARN) {
            const QString error = streamErrorText(handle);
            qCWarning(ZVRlibarchiveLog) << "Failed to read header:" << error;
            fail(ZVRCompression::CorruptArchive, QCoreApplication::translate("ZVRCompression", "Failed to read header: ") + error, strict);
            break;
        }
        if (entries == 0) {
            logDetectedFormat(handle);
        }
        if (++entries > kMaxExtractEntries) {
            qCWarning(ZVRlibarchiveLog) << "Archive holds more than" << kMaxExtractEntries << "entries";
            fail(ZVRCompression::SizeLimitExceeded,
                 QCoreApplication::translate("ZVRCompression", "Archive holds more than %1 entries").arg(kMaxExtractEntries), true);
            break;
        }

        const QString name = entryName(entry);
        if (strict) {
            QString reason = refusedNameReason(name);
            if (reason.isEmpty()) {
                reason = specialEntryReason(name, entry);
                if (!reason.isEmpty() && !refuse) {
                    // Never created, so nothing can point out of the folder.
                    qCDebug(ZVRlibarchiveLog) << "Skipping:" << reason;
                    ++skippedSpecial;
                    continue;
                }
            }
            if (!reason.isEmpty()) {
                qCWarning(ZVRlibarchiveLog) << "Extraction refused:" << reason;
                fail(ZVRCompression::CorruptArchive, reason, true);
                break;
            }
        }

        const QString outPath = ZVRFileHelper::joinPath(base, name);
        const QString absOut = QFileInfo(outPath).absoluteFilePath();
        if (!isInside(base, absOut)) {
            qCWarning(ZVRlibarchiveLog) << "Skipping path traversal attempt:" << name;
            continue;
        }
        if (name.contains(QChar(0))) {
            qCWarning(ZVRlibarchiveLog) << "Skipping path with embedded null byte";
            continue;
        }
        if (absOut == base) {
            continue; // "./" names the folder itself, which exists
        }
        if (!strict && !acceptEntry(base, name, outPath, entry)) {
            ++skippedSpecial;
            continue;
        }
        if (strict) {
            archive_entry_set_perm(entry, archive_entry_filetype(entry) == AE_IFDIR ? 0755 : 0644);
        }
        const bool isDir = archive_entry_filetype(entry) == AE_IFDIR && !archive_entry_hardlink(entry);

        // Never replace what is there: a folder may be merged into, nothing else.
        const QFileInfo existing(absOut);
        const bool exists = existing.exists() || existing.isSymLink();
        if (exists && !(isDir && existing.isDir() && !existing.isSymLink())) {
            qCWarning(ZVRlibarchiveLog) << "Refusing to replace existing file:" << absOut;
            fail(ZVRCompression::IoError, QCoreApplication::translate("ZVRCompression", "File already exists: %1").arg(name), strict);
            break;
        }

        // Create missing parents ourselves, so that a clean-up knows what this run made.
        QStringList missing;
        for (QString d = QFileInfo(absOut).absolutePath(); d != base && !d.isEmpty() && !knownDirs.contains(d);
             d = QFileInfo(d).absolutePath()) {
            if (QFileInfo::exists(d)) {
                knownDirs.insert(d);
                break;
            }
            missing.prepend(d);
        }
        for (const QString &d : std::as_const(missing)) {
            if (QDir().mkdir(d)) {
                createdDirs.append(d);
                knownDirs.insert(d);
            }
        }

        archive_entry_set_pathname_utf8(entry, outPath.toUtf8().constData());
        if (archive_write_header(writer, entry) != ARCHIVE_OK) {
            const QString error = archiveErrorText(writer);
            qCWarning(ZVRlibarchiveLog) << "Failed to write header for" << outPath << ":" << error;
            fail(ZVRCompression::IoError, QCoreApplication::translate("ZVRCompression", "Could not write %1: %2").arg(name, error), strict);
            break;
        }
        if (isDir) {
            if (!exists && !knownDirs.contains(absOut)) {
                createdDirs.append(absOut);
            }
            knownDirs.insert(absOut);
        } else {
            createdFiles.append(absOut);
        }

        if (archive_entry_size(entry) > 0) {
            const void *block = nullptr;
            size_t length = 0;
            la_int64_t offset = 0;
            while (ok) {
                const int readRc = archive_read_data_block(handle, &block, &length, &offset);
                if (readRc == ARCHIVE_EOF) {
                    break;
                }
                if (readRc != ARCHIVE_OK) {
                    const QString error = streamErrorText(handle);
                    qCWarning(ZVRlibarchiveLog) << "Failed to read data:" << error;
                    fail(ZVRCompression::CorruptArchive, QCoreApplication::translate("ZVRCompression", "Failed to read data: ") + error, strict);
                    break;
                }
                if (maxBytes > 0 && written + static_cast<qint64>(length) > maxBytes) {
                    qCWarning(ZVRlibarchiveLog) << "Size limit exceeded:" << maxBytes << "bytes";
                    fail(ZVRCompression::SizeLimitExceeded, sizeLimitText(maxBytes), true);
                    break;
                }
                if (archive_write_data_block(writer, block, length, offset) != ARCHIVE_OK) {
                    const QString error = archiveErrorText(writer);
                    qCWarning(ZVRlibarchiveLog) << "Failed to write data:" << error;
                    fail(ZVRCompression::IoError, QCoreApplication::translate("ZVRCompression", "Could not write %1: %2").arg(name, error), strict);
                    break;
                }
                written += static_cast<qint64>(length);
                if (progress && !progress(archive_filter_bytes(handle, -1), totalSize)) {
                    qCDebug(ZVRlibarchiveLog) << "Extraction cancelled by user";
                    fail(ZVRCompression::Cancelled, QCoreApplication::translate("ZVRCompression", "Operation cancelled"), true);
                    break;
                }
            }
        }
        if (ok && archive_write_finish_entry(writer) != ARCHIVE_OK) {
            const QString error = archiveErrorText(writer);
            qCWarning(ZVRlibarchiveLog) << "Failed to finish entry:" << error;
            fail(ZVRCompression::IoError, QCoreApplication::translate("ZVRCompression", "Could not write %1: %2").arg(name, error), strict);
        }
    }

    archive_read_close(handle);
    archive_read_free(handle);
    archive_write_close(writer);
    archive_write_free(writer);

    if (counts) {
        counts->entries = entries;
        counts->skippedSpecial = skippedSpecial;
    }
    if (skippedSpecial > 0) {
        qCWarning(ZVRlibarchiveLog) << "Left out" << skippedSpecial << "links and special files";
    }
    if (cleanUp) {
        // Only what this run made: no existing file was replaced, no existing folder recorded.
        for (const QString &path : std::as_const(createdFiles)) {
            QFile::remove(path);
        }
        for (auto it = createdDirs.crbegin(); it != createdDirs.crend(); ++it) {
            QDir dir(*it);
            if (dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
                QDir().rmdir(*it);
            }
        }
    }
    if (ok) {
        qCDebug(ZVRlibarchiveLog) << "Extracted" << entries << "entries," << written << "bytes into" << base;
    }
    return ok;
}

bool extractAnyArchive(const QString &archivePath, const QString &outputFolder,
                       const ZVRCompression::ProgressCallback &progress, qint64 maxBytes,
                       ZVRCompression::UnsafeEntries unsafe, Failure *failure, ExtractCounts *counts)
{
    if (!QFileInfo(outputFolder).isDir() && !QDir().mkpath(outputFolder)) {
        setFailure(failure, ZVRCompression::IoError,
                   QCoreApplication::translate("ZVRCompression", "Could not create the extraction folder: %1").arg(outputFolder));
        return false;
    }

    // Once, before anything is written, from the headers' sizes.
    if (!hasSpaceFor(getArchiveStats(archivePath), outputFolder, 1, failure)) {
        return false;
    }

    ArchiveReader reader;
    if (!reader.open(archivePath, false)) {
        setFailure(failure, ZVRCompression::CorruptArchive, openFailureText(archivePath, reader));
        return false;
    }
    const qint64 totalSize = reader.sourceSize();
    return extractArchiveEntries(reader.release(), outputFolder, progress, totalSize, maxBytes, unsafe, failure,
                                 counts);
}

bool extractArchiveAtomic(const QString &archivePath, const QString &outputFolder,
                          const ZVRCompression::ProgressCallback &progress, qint64 maxBytes,
                          ZVRCompression::UnsafeEntries unsafe, Failure *failure, ExtractCounts *counts)
{
    const QFileInfo outInfo(outputFolder);
    const QString name = outInfo.fileName();
    const auto refuse = [&](const char *warning, const QString &detail) {
        qCWarning(ZVRlibarchiveLog) << warning << detail;
        setFailure(failure, ZVRCompression::IoError, QString::fromLatin1(warning) + QLatin1Char(' ') + detail);
        return false;
    };
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return refuse("Invalid output directory path:", outputFolder);
    }
    const QString parent = outInfo.absoluteDir().absolutePath();
    if (!QDir().mkpath(parent)) {
        return refuse("Failed to create output parent directory:", parent);
    }

    const ArchiveStats stats = getArchiveStats(archivePath);
    if (stats.totalEntries == 0) {
        return refuse("Archive is empty or invalid:", archivePath);
    }
    // The staged copy and the old folder stand side by side until the commit.
    if (!hasSpaceFor(stats, outputFolder, 2, failure)) {
        return false;
    }

    QTemporaryDir stage(ZVRFileHelper::joinPath(parent, name + QStringLiteral(".zvr_stage_XXXXXX")));
    if (!stage.isValid()) {
        return refuse("Failed to create staging directory:", stage.errorString());
    }
    stage.setAutoRemove(false);
    const QString stagePath = stage.path();
    const QString stageName = QFileInfo(stagePath).fileName();
    qCDebug(ZVRlibarchiveLog) << "Atomic extraction: staging to" << stagePath;
    const auto removeStage = [&stagePath] { QDir(stagePath).removeRecursively(); };

    ArchiveReader reader;
    if (!reader.open(archivePath, false)) {
        removeStage();
        setFailure(failure, ZVRCompression::CorruptArchive, openFailureText(archivePath, reader));
        return false;
    }
    const qint64 totalSize = reader.sourceSize();
    ExtractCounts local;
    ExtractCounts &run = counts ? *counts : local;
    if (!extractArchiveEntries(reader.release(), stagePath, progress, totalSize, maxBytes, unsafe, failure, &run)) {
        qCDebug(ZVRlibarchiveLog) << "Staged extraction failed, cleaning up";
        removeStage();
        return false;
    }
    if (run.entries == 0) {
        removeStage();
        return refuse("Archive is empty or invalid:", archivePath);
    }

    // A link at the output path is moved aside as a link: its target is not ours.
    QString backupPath;
    QString backupName;
    const QFileInfo current(outInfo.absoluteFilePath());
    if (current.isSymLink() || current.isDir()) {
        QTemporaryDir placeholder(ZVRFileHelper::joinPath(parent, name + QStringLiteral(".zvr_backup_XXXXXX")));
        if (!placeholder.isValid()) {
            removeStage();
            return refuse("Failed to create backup directory placeholder:", placeholder.errorString());
        }
        placeholder.setAutoRemove(false);
        backupPath = placeholder.path();
        backupName = QFileInfo(backupPath).fileName();
        QDir().rmdir(backupPath);
        if (!QDir(parent).rename(name, backupName)) {
            removeStage();
            return refuse("Failed to move existing output to backup:", outputFolder);
        }
    } else if (current.exists()) {
        removeStage();
        return refuse("Output path exists and is not a directory:", outputFolder);
    }

    if (!QDir(parent).rename(stageName, name)) {
        qCWarning(ZVRlibarchiveLog) << "Failed to commit staged extraction for" << outputFolder;
        setFailure(failure, ZVRCompression::IoError,
                   QCoreApplication::translate("ZVRCompression", "Failed to commit staged extraction for %1").arg(outputFolder));
        removeStage();
        if (!backupName.isEmpty() && !QDir(parent).rename(backupName, name)) {
            qCWarning(ZVRlibarchiveLog) << "Failed to rollback backup for" << outputFolder;
        }
        return false;
    }

    if (!backupPath.isEmpty()) {
        // removeRecursively() on a link would empty the link's target.
        if (QFileInfo(backupPath).isSymLink()) {
            QFile::remove(backupPath);
        } else {
            QDir(backupPath).removeRecursively();
        }
    }
    qCDebug(ZVRlibarchiveLog) << "Atomic extraction committed:" << outputFolder;
    return true;
}

namespace {

bool writeEntryToFile(struct archive *handle, const QString &outputFilePath, qint64 maxBytes)
{
    QSaveFile file(outputFilePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(ZVRlibarchiveLog) << "Failed to open output file:" << outputFilePath << file.errorString();
        return false;
    }

    qint64 total = 0;
    const void *block = nullptr;
    size_t length = 0;
    la_int64_t offset = 0;
    while (true) {
        const int rc = archive_read_data_block(handle, &block, &length, &offset);
        if (rc == ARCHIVE_EOF) {
            break;
        }
        if (rc != ARCHIVE_OK) {
            qCWarning(ZVRlibarchiveLog) << "Read error:" << streamErrorText(handle);
            file.cancelWriting();
            return false;
        }
        total = qMax<qint64>(total, offset + static_cast<qint64>(length));
        if (maxBytes > 0 && total > maxBytes) {
            qCWarning(ZVRlibarchiveLog) << "Size limit exceeded:" << maxBytes << "bytes";
            file.cancelWriting();
            return false;
        }
        if (file.pos() != offset && !file.seek(offset)) {
            qCWarning(ZVRlibarchiveLog) << "Failed to seek:" << file.errorString();
            file.cancelWriting();
            return false;
        }
        if (file.write(static_cast<const char *>(block), static_cast<qint64>(length)) != static_cast<qint64>(length)) {
            qCWarning(ZVRlibarchiveLog) << "Failed to write output:" << file.errorString();
            file.cancelWriting();
            return false;
        }
    }
    QString reason;
    if (!ZVRFileHelper::commitSaveFile(file, &reason)) {
        qCWarning(ZVRlibarchiveLog) << "Failed to commit output file:" << reason;
        return false;
    }
    return true;
}

// A named entry is written with a plain file write, so only regular files qualify.
bool isRegularFile(struct archive_entry *entry)
{
    return archive_entry_filetype(entry) == AE_IFREG && !archive_entry_hardlink(entry);
}

} // namespace

bool extractSingleFile(const QString &archivePath, const QString &fileName, const QString &outputFilePath,
                       qint64 maxBytes)
{
    bool found = false;
    bool ok = false;
    const Walk walk = walkEntries(archivePath, [&](struct archive *handle, struct archive_entry *entry) {
        if (entryName(entry) != fileName) {
            return true;
        }
        found = true;
        if (!isRegularFile(entry)) {
            qCWarning(ZVRlibarchiveLog) << "Not a regular file in archive:" << fileName;
            return false;
        }
        // A folder that cannot be made shows up as the open failure of the output.
        (void) ZVRFileHelper::ensureParentExists(outputFilePath);
        ok = writeEntryToFile(handle, outputFilePath, maxBytes);
        return false;
    });
    if (walk == Walk::End && !found) {
        qCWarning(ZVRlibarchiveLog) << "File not found in archive:" << fileName;
    }
    return ok;
}

bool extractMultipleFiles(const QString &archivePath, const QStringList &fileNames, const QString &outputFolder,
                          qint64 maxBytes)
{
    if (fileNames.isEmpty()) {
        return true;
    }
    if (!QFileInfo(outputFolder).isDir() && !QDir().mkpath(outputFolder)) {
        return false;
    }
    QString base = QFileInfo(outputFolder).canonicalFilePath();
    if (base.isEmpty()) {
        base = QFileInfo(outputFolder).absoluteFilePath();
    }

    // The names usually come from the archive's own listing: outside input all the same.
    const QSet<QString> wanted(fileNames.cbegin(), fileNames.cend());
    for (const QString &name : wanted) {
        const QString absOut = QFileInfo(ZVRFileHelper::joinPath(base, name)).absoluteFilePath();
        if (name.contains(QChar(0))) {
            qCWarning(ZVRlibarchiveLog) << "Skipping path with embedded null byte";
            return false;
        }
        if (!isInside(base, absOut) || absOut == base) {
            qCWarning(ZVRlibarchiveLog) << "Skipping path traversal attempt:" << name;
            return false;
        }
    }

    QSet<QString> done;
    bool ok = true;
    const Walk walk = walkEntries(archivePath, [&](struct archive *handle, struct archive_entry *entry) {
        const QString name = entryName(entry);
        if (!wanted.contains(name)) {
            return true;
        }
        if (!isRegularFile(entry)) {
            qCWarning(ZVRlibarchiveLog) << "Not a regular file in archive:" << name;
            ok = false;
            return false;
        }
        const QString out = ZVRFileHelper::joinPath(base, name);
        (void) ZVRFileHelper::ensureParentExists(out);
        ok = writeEntryToFile(handle, out, maxBytes);
        if (ok) {
            done.insert(name);
        }
        return ok && done.size() < wanted.size();
    });
    if (!ok || walk == Walk::NotOpened || walk == Walk::HeaderError) {
        return false;
    }

    if (done.size() == wanted.size()) {
        return true;
    }
    for (const QString &name : fileNames) {
        if (!done.contains(name)) {
            qCWarning(ZVRlibarchiveLog) << "File not found in archive:" << name;
        }
    }
    return false;
}

} // namespace ZVRlibarchive
