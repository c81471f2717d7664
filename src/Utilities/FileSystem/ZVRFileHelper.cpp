#include "ZVRFileHelper.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QStorageInfo>
#include <QtCore/QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstring>

ZVR_LOGGING_CATEGORY(ZVRFileHelperLog, "Utilities.ZVRFileHelper")

namespace ZVRFileHelper {

namespace {

bool isResourcePath(const QString &text)
{
    return text.startsWith(QLatin1String(":/"));
}

qint64 bufferSizeForBlockSize(qint64 blockSize)
{
    if (blockSize <= 1024) {
        return 16384;
    }
    if (blockSize <= 8192) {
        return blockSize * 16;
    }
    return 131072;
}

} // namespace

QByteArray readFile(const QString &filePath, QString *errorString, qint64 maxBytes)
{
    if (filePath.isEmpty()) {
        if (errorString) {
            *errorString = QCoreApplication::translate("ZVRFileHelper", "File path is empty");
        }
        return {};
    }

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorString) {
            *errorString = QCoreApplication::translate("ZVRFileHelper", "Failed to open file: %1 - %2")
                               .arg(filePath, file.errorString());
        }
        return {};
    }

    if (maxBytes < 1) {
        return file.readAll();
    }
    // A generous limit must not cost that much memory for every small file: read what the
    // file holds (one byte more tells that it grew), in steps up to the limit, into an
    // array reserved for exactly that, not one that read(n) rounds up.
    QByteArray data;
    while (data.size() < maxBytes) {
        const qint64 step = qMin(maxBytes - data.size(), qMax<qint64>(file.size() - data.size() + 1, 4096));
        const qsizetype start = data.size();
        data.reserve(start + qsizetype(step));
        data.resize(start + qsizetype(step));
        const qint64 n = file.read(data.data() + start, step);
        data.resize(start + qsizetype(qMax<qint64>(n, 0)));
        // A file on disk reads short only at its end; a pipe may just be slow.
        if (n <= 0 || (n < step && !file.isSequential())) {
            break;
        }
    }
    return data;
}

qint64 optimalBufferSize(const QString &path)
{
    // Atomic only to keep two racing first calls well defined; both compute the same value.
    static std::atomic<qint64> cached{0};

    const qint64 known = cached.load(std::memory_order_relaxed);
    if (known > 0) {
        return known;
    }

    qint64 blockSize = 0;
    if (!path.isEmpty()) {
        const QStorageInfo storage(path);
        if (storage.isValid() && storage.blockSize() > 0) {
            blockSize = storage.blockSize();
        }
    }
    if (blockSize <= 0) {
        blockSize = QStorageInfo::root().blockSize();
    }

    const qint64 result = (blockSize > 0) ? bufferSizeForBlockSize(blockSize) : 65536;
    cached.store(result, std::memory_order_relaxed);
    return result;
}

QString joinPath(const QString &first, const QString &second)
{
    if (first.isEmpty()) {
        return second;
    }
    if (first.endsWith(QLatin1Char('/'))) {
        return first + second;
    }
    return first + QLatin1Char('/') + second;
}

bool ensureParentExists(const QString &filePath)
{
    const QDir dir = QFileInfo(filePath).absoluteDir();
    if (dir.exists()) {
        return true;
    }
    return dir.mkpath(QStringLiteral("."));
}

bool atomicWrite(const QString &filePath, const QByteArray &data)
{
    if (filePath.isEmpty()) {
        qCWarning(ZVRFileHelperLog) << "atomicWrite: file path is empty";
        return false;
    }

    if (!ensureParentExists(filePath)) {
        qCWarning(ZVRFileHelperLog) << "atomicWrite: failed to create parent directory for:" << filePath;
        return false;
    }

    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(ZVRFileHelperLog) << "atomicWrite: failed to open:" << filePath << "-" << file.errorString();
        return false;
    }

    QString reason;
    if (!writeAll(file, data, &reason)) {
        qCWarning(ZVRFileHelperLog) << "atomicWrite: write failed:" << reason;
        file.cancelWriting();
        return false;
    }

    if (!commitSaveFile(file, &reason)) {
        qCWarning(ZVRFileHelperLog) << "atomicWrite: commit failed:" << filePath << reason;
        return false;
    }

    return true;
}

namespace {

// The reason of the failed write just made: the system's, in our words for a full disk.
QString writeFailure(const QFileDevice &file, int error)
{
    if (error == ENOSPC || error == EDQUOT) {
        return QCoreApplication::translate("ZVRFileHelper", "The disk is full.");
    }
    if (error != 0) {
        return QString::fromLocal8Bit(std::strerror(error));
    }
    return file.errorString();
}

} // namespace

bool writeAll(QFileDevice &file, const QByteArray &data, QString *errorString)
{
    qint64 written = 0;
    while (written < data.size()) {
        errno = 0;
        // After a short write, writing the rest fails with the system's reason.
        const qint64 count = file.write(data.constData() + written, data.size() - written);
        if (count <= 0) {
            if (errorString) {
                *errorString = writeFailure(file, errno);
            }
            return false;
        }
        written += count;
    }
    return true;
}

bool flushWrites(QFileDevice &file, QString *errorString)
{
    errno = 0;
    if (file.error() == QFileDevice::NoError && file.flush()) {
        return true;
    }
    if (errorString) {
        *errorString = writeFailure(file, errno);
    }
    return false;
}

bool commitSaveFile(QSaveFile &file, QString *errorString)
{
    if (!flushWrites(file, errorString)) {
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        if (errorString) {
            *errorString = writeFailure(file, errno);
        }
        return false;
    }
    return true;
}

bool hasSufficientDiskSpace(const QString &path, qint64 requiredBytes, double margin)
{
    if (requiredBytes <= 0) {
        return true;
    }

    static const char *const unknownSpace = "hasSufficientDiskSpace: cannot determine disk space, proceeding anyway";

    if (path.isEmpty()) {
        qCDebug(ZVRFileHelperLog) << unknownSpace;
        return true;
    }

    QStorageInfo storage(path);
    if (!storage.isValid()) {
        // A file about to be written does not exist yet: ask about its folder.
        storage = QStorageInfo(QFileInfo(path).absolutePath());
    }
    if (!storage.isValid()) {
        qCDebug(ZVRFileHelperLog) << "availableDiskSpace: cannot determine storage for:" << path;
        qCDebug(ZVRFileHelperLog) << unknownSpace;
        return true;
    }

    const qint64 available = storage.bytesAvailable();
    if (available < 0) {
        qCDebug(ZVRFileHelperLog) << unknownSpace;
        return true;
    }

    const qint64 needed = static_cast<qint64>(margin * static_cast<double>(requiredBytes));
    if (available >= needed) {
        return true;
    }

    const int marginPercent = static_cast<int>((margin - 1.0) * 100.0);
    qCWarning(ZVRFileHelperLog).noquote() << "Insufficient disk space:" << "required" << needed << "bytes"
                                          << "(" << requiredBytes << "+" << marginPercent << "% margin)"
                                          << "available" << available << "bytes";
    return false;
}

QString toLocalPath(const QString &urlOrPath)
{
    if (urlOrPath.isEmpty() || isResourcePath(urlOrPath)) {
        return urlOrPath;
    }

    const QUrl url(urlOrPath, QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        return toLocalPath(url);
    }
    return urlOrPath;
}

QString toLocalPath(const QUrl &url)
{
    if (!url.isValid()) {
        return url.path(QUrl::FullyDecoded);
    }

    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty()) {
        return url.path(QUrl::FullyDecoded);
    }
    if (scheme == QLatin1String("qrc")) {
        QString path = url.path(QUrl::FullyDecoded);
        if (!path.startsWith(QLatin1Char('/'))) {
            path.prepend(QLatin1Char('/'));
        }
        return QLatin1Char(':') + path;
    }
    if (scheme == QLatin1String("file")) {
        return url.toLocalFile();
    }

    qCDebug(ZVRFileHelperLog) << "toLocalPath: URL scheme not supported for local access:" << scheme;
    return url.toString();
}

bool isLocalPath(const QString &urlOrPath)
{
    if (urlOrPath.isEmpty()) {
        return false;
    }
    if (isResourcePath(urlOrPath) || urlOrPath.startsWith(QLatin1String("qrc:/"), Qt::CaseInsensitive)) {
        return true;
    }

    const QUrl url(urlOrPath, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        return true;
    }
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("file") || scheme == QLatin1String("qrc");
}

QString computeFileHash(const QString &filePath, QCryptographicHash::Algorithm algorithm)
{
    if (filePath.isEmpty()) {
        qCWarning(ZVRFileHelperLog) << "computeFileHash: empty file path";
        return {};
    }

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(ZVRFileHelperLog) << "computeFileHash: failed to open file:" << filePath << "-" << file.errorString();
        return {};
    }

    QCryptographicHash hash(algorithm);
    if (!hash.addData(&file)) {
        qCWarning(ZVRFileHelperLog) << "computeFileHash: failed to read file:" << filePath;
        return {};
    }

    return QString::fromLatin1(hash.result().toHex());
}

QString uniqueTempPath(const QString &nameTemplate)
{
    QString name = nameTemplate.isEmpty() ? QStringLiteral("zvr_XXXXXX") : nameTemplate;

    if (!name.contains(QLatin1String("XXXXXX"))) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 1) {
            name.insert(dot, QLatin1String("_XXXXXX"));
        } else {
            name.append(QLatin1String("_XXXXXX"));
        }
    }

    // An empty location (unusable TMPDIR) would otherwise put the file at the root.
    const QString tempDir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (tempDir.isEmpty()) {
        qCWarning(ZVRFileHelperLog) << "uniqueTempPath: failed to create temp file";
        return {};
    }
    QTemporaryFile file(tempDir + QLatin1Char('/') + name);
    // Keep the created file: removing it would hand out a name that anyone could take
    // before the caller opens it. QTemporaryFile creates it owner-only.
    file.setAutoRemove(false);
    if (!file.open()) {
        qCWarning(ZVRFileHelperLog) << "uniqueTempPath: failed to create temp file";
        return {};
    }

    const QString path = file.fileName();
    file.close();
    return path;
}

} // namespace ZVRFileHelper
