#include "RunGuard.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

ZVR_LOGGING_CATEGORY(RunGuardLog, "Utilities.RunGuard")

namespace {

QString lockFilePathFor(const QString &key, const QString &dir)
{
    if (dir.isEmpty()) {
        return QString();
    }
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8() + QByteArrayLiteral("_lock"),
                                                       QCryptographicHash::Sha1)
                                  .toHex();
    return dir + QStringLiteral("/zvr-") + QString::fromLatin1(digest) + QStringLiteral(".lock");
}

} // namespace

RunGuard::RunGuard(const QString &key_, const QString &dir)
    : key(key_)
    , lockFilePath(lockFilePathFor(key_, dir))
    , lockFile(lockFilePath)
{
    // Age alone never makes the lock stale; only a dead owner does.
    lockFile.setStaleLockTime(0);
}

RunGuard::~RunGuard()
{
    if (lockFile.isLocked()) {
        lockFile.unlock();
    }
}

QString RunGuard::lockDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        qCWarning(RunGuardLog) << "RunGuard: No per-user runtime directory";
        return QString();
    }
    if (!QDir().mkpath(dir)) {
        qCWarning(RunGuardLog) << "RunGuard: Failed to create lock directory:" << dir;
        return QString();
    }
    return dir;
}

RunGuard::LockResult RunGuard::tryToRun(QString *errorString)
{
    if (lockFile.isLocked()) {
        return LockResult::Acquired;
    }
    if (lockFilePath.isEmpty()) {
        if (errorString) {
            *errorString = QStringLiteral("no usable per-user runtime directory for the single-instance lock");
        }
        return LockResult::Failed;
    }
    if (lockFile.tryLock(0)) {
        return LockResult::Acquired;
    }

    switch (lockFile.error()) {
    case QLockFile::LockFailedError:
        return LockResult::HeldByOther;
    case QLockFile::PermissionError:
        if (errorString) {
            *errorString = QStringLiteral("permission denied on the single-instance lock %1").arg(lockFilePath);
        }
        return LockResult::Failed;
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    if (errorString) {
        *errorString = QStringLiteral("cannot create the single-instance lock %1").arg(lockFilePath);
    }
    return LockResult::Failed;
}
