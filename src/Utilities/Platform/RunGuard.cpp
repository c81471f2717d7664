#include "RunGuard.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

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

// Why nothing can be written in dir: empty when a small file can be written there, else
// the system's reason (errno in *error).
QString whyUnwritable(const QString &dir, int *error)
{
    *error = 0;
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(dir + QStringLiteral("/.zvr-space-probe-%1").arg(::getpid()));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = errno;
    } else {
        // The lock file holds a process id, a name and a host name: about this much.
        const char probe[128] = {};
        if (::write(fd, probe, sizeof probe) != qint64(sizeof probe) || ::fsync(fd) != 0) {
            *error = errno != 0 ? errno : ENOSPC;
        }
        ::close(fd);
        ::unlink(path.constData());
    }
    return *error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(*error));
#else
    Q_UNUSED(dir)
    return QString();
#endif
}

bool noRoom(int error)
{
#ifdef Q_OS_UNIX
    return error == ENOSPC || error == EDQUOT;
#else
    Q_UNUSED(error)
    return false;
#endif
}

// The process that wrote the lock no longer runs on this machine.
bool ownerGone(const QLockFile &lockFile, qint64 *pid)
{
    QString host;
    QString app;
    if (!lockFile.getLockInfo(pid, &host, &app) || *pid <= 0) {
        return false;
    }
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        return false;
    }
#ifdef Q_OS_UNIX
    return ::kill(pid_t(*pid), 0) != 0 && errno == ESRCH;
#else
    return false;
#endif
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

    const QString dir = QFileInfo(lockFilePath).absolutePath();
    int error = 0;
    switch (lockFile.error()) {
    case QLockFile::LockFailedError: {
        // A lock whose owner is gone is taken over through a helper file beside it; when that
        // cannot be written either, it is no other instance that stops the start.
        qint64 pid = 0;
        if (!ownerGone(lockFile, &pid)) {
            return LockResult::HeldByOther;
        }
        const QString why = whyUnwritable(dir, &error);
        if (errorString) {
            *errorString = noRoom(error)
                ? QStringLiteral("the disk holding %1 is full, so the lock left by process %2, which no longer runs, "
                                 "cannot be replaced. Free some space and start again.")
                      .arg(dir)
                      .arg(pid)
                : QStringLiteral("the lock %1 left by process %2, which no longer runs, cannot be replaced%3")
                      .arg(lockFilePath)
                      .arg(pid)
                      .arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why);
        }
        qCWarning(RunGuardLog) << "RunGuard: stale lock of process" << pid << "cannot be replaced:" << why;
        return LockResult::Failed;
    }
    case QLockFile::PermissionError:
        if (errorString) {
            *errorString = QStringLiteral("permission denied on the single-instance lock %1").arg(lockFilePath);
        }
        return LockResult::Failed;
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    const QString why = whyUnwritable(dir, &error);
    if (errorString) {
        *errorString = noRoom(error)
            ? QStringLiteral("the disk holding %1 is full, so the single-instance lock cannot be written. "
                             "Free some space and start again.")
                  .arg(dir)
            : QStringLiteral("cannot create the single-instance lock %1%2")
                  .arg(lockFilePath, why.isEmpty() ? QString() : QStringLiteral(": ") + why);
    }
    return LockResult::Failed;
}
