#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QCryptographicHash>
#include <QtCore/QString>
#include <QtCore/QUrl>

class QFileDevice;
class QSaveFile;

// Stateless file operations. Failures come back as an empty value or false;
// nothing here throws or talks to the user.
namespace ZVRFileHelper {

// Reads at most maxBytes (0 or less: everything). On failure returns empty bytes
// and, when errorString is given, a translatable reason.
QByteArray readFile(const QString &filePath, QString *errorString = nullptr, qint64 maxBytes = 0);

// A read/write buffer size suited to the storage; decided once per process.
qint64 optimalBufferSize(const QString &path = QString());

QString joinPath(const QString &first, const QString &second);

// True when the file's directory exists or could be created.
bool ensureParentExists(const QString &filePath);

// Replaces filePath with data completely or not at all.
bool atomicWrite(const QString &filePath, const QByteArray &data);

// Writes all of data. False, with the reason ("The disk is full." on a full disk), when the
// file took less: a write that fills the disk comes back short with no error set, so only
// the count shows it, and a save file committed after it would replace the old file cut short.
bool writeAll(QFileDevice &file, const QByteArray &data, QString *errorString = nullptr);

// Flushes what the file buffered. False, with the reason, when a write failed: a buffered
// write that the disk refuses only when flushed would otherwise go unseen, and a save file
// would be committed cut short in place of the old file.
bool flushWrites(QFileDevice &file, QString *errorString = nullptr);

// Commits the save file only when every byte written reached the disk; otherwise cancels
// it, so the old file stays, and gives the reason ("The disk is full." on a full disk).
bool commitSaveFile(QSaveFile &file, QString *errorString = nullptr);

// True when requiredBytes * margin fit on the volume of path, or when that cannot be told.
bool hasSufficientDiskSpace(const QString &path, qint64 requiredBytes, double margin = 1.1);

// Turns "file:" and "qrc:" URLs into paths QFile can open; other text passes unchanged.
QString toLocalPath(const QString &urlOrPath);
QString toLocalPath(const QUrl &url);

// True for plain paths, resource paths and "file:"/"qrc:" URLs.
bool isLocalPath(const QString &urlOrPath);

// Lower-case hexadecimal digest of the whole file, empty on failure.
QString computeFileHash(const QString &filePath, QCryptographicHash::Algorithm algorithm = QCryptographicHash::Sha256);

// Creates a new, empty, owner-only file in the temporary directory from nameTemplate
// ("XXXXXX" is replaced; without it "_XXXXXX" goes before the extension) and returns
// its path. The file is left in place so no other process can take the name; the
// caller owns it and overwrites or removes it. Empty on failure.
QString uniqueTempPath(const QString &nameTemplate = QString());

} // namespace ZVRFileHelper
