#include "ZVROwnedTemporaryDir.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>

ZVR_LOGGING_CATEGORY(ZVROwnedTemporaryDirLog, "Utilities.ZVROwnedTemporaryDir")

namespace {

// A folder made by a process that is starting may not hold its lock yet.
constexpr qint64 kOwnerlessGraceMs = 60000;

} // namespace

ZVROwnedTemporaryDir::ZVROwnedTemporaryDir(const QString &prefix)
    : _dir(QDir(QDir::tempPath()).filePath(prefix + QStringLiteral("XXXXXX")))
{
    if (!_dir.isValid()) {
        _error = _dir.errorString();
        return;
    }
    _owner = std::make_unique<QLockFile>(QDir(_dir.path()).filePath(QString::fromLatin1(kOwnerFileName)));
    // Held for the folder's whole life, however long: only a dead owner makes it stale.
    _owner->setStaleLockTime(0);
    if (!_owner->tryLock(0)) {
        _error = QStringLiteral("the folder's owner lock could not be taken");
        _owner.reset();
    }
}

ZVROwnedTemporaryDir::~ZVROwnedTemporaryDir()
{
    _owner.reset();
}

bool ZVROwnedTemporaryDir::isValid() const
{
    return _dir.isValid() && _owner;
}

int ZVROwnedTemporaryDir::removeOrphans(const QString &prefix, const QString &tempPath)
{
    int removed = 0;
    const QDir temp(tempPath);
    const QFileInfoList folders = temp.entryInfoList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &folder : folders) {
        // Only what this user made; a link could point anywhere.
        if (folder.isSymLink() || !folder.isWritable()) {
            continue;
        }
        const QString lockPath = QDir(folder.absoluteFilePath()).filePath(QString::fromLatin1(kOwnerFileName));
        if (QFileInfo::exists(lockPath)) {
            QLockFile owner(lockPath);
            owner.setStaleLockTime(0);
            // Taken only when its owner is gone: a crashed or killed run's.
            if (!owner.tryLock(0)) {
                continue;
            }
            owner.unlock();
        } else if (folder.lastModified().msecsTo(QDateTime::currentDateTime()) < kOwnerlessGraceMs) {
            continue;
        }
        if (QDir(folder.absoluteFilePath()).removeRecursively()) {
            ++removed;
            qCDebug(ZVROwnedTemporaryDirLog) << "Removed" << folder.absoluteFilePath() << "left by an earlier run";
        } else {
            qCWarning(ZVROwnedTemporaryDirLog) << "Could not remove" << folder.absoluteFilePath() << "left by an earlier run";
        }
    }
    return removed;
}
