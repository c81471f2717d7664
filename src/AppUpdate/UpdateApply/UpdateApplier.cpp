#include "UpdateApplier.h"

#include "ZVRCompression.h"
#include "ZVRFileHelper.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace {

// Unpacked installs are far smaller; the cap only stops a package that inflates without end.
constexpr qint64 kMaxUnpackedBytes = qint64(4) * 1024 * 1024 * 1024;

bool fail(QString *error, const QString &text)
{
    if (error) {
        *error = text;
    }
    return false;
}

} // namespace

bool UpdateApplier::parseArguments(const QStringList &arguments, Options &options, QString *error)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        if (name == QLatin1String("--log")) {
            ++i; // handled by the caller
            continue;
        }
        if (i + 1 >= arguments.size()) {
            return fail(error, QStringLiteral("%1 needs a value").arg(name));
        }
        const QString value = arguments.at(++i);
        bool ok = true;
        if (name == QLatin1String("--pid")) {
            options.pid = value.toLongLong(&ok);
        } else if (name == QLatin1String("--package")) {
            options.packagePath = value;
        } else if (name == QLatin1String("--sha256")) {
            options.sha256 = value.toLower();
        } else if (name == QLatin1String("--prefix")) {
            options.prefix = value;
        } else if (name == QLatin1String("--wait-ms")) {
            options.waitTimeoutMs = value.toInt(&ok);
        } else {
            return fail(error, QStringLiteral("unknown argument %1").arg(name));
        }
        if (!ok) {
            return fail(error, QStringLiteral("%1 is not a number: %2").arg(name, value));
        }
    }
    if (options.pid <= 0 || options.packagePath.isEmpty() || options.sha256.size() != 64 || options.prefix.isEmpty()) {
        return fail(error, QStringLiteral("usage: --pid N --package FILE --sha256 HEX --prefix FOLDER"));
    }
    return true;
}

bool UpdateApplier::_waitForExit(qint64 pid, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (::kill(pid_t(pid), 0) == 0 || errno == EPERM) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

bool UpdateApplier::apply(const Options &options, QString *error)
{
    if (!_waitForExit(options.pid, options.waitTimeoutMs)) {
        return fail(error, QStringLiteral("process %1 did not end").arg(options.pid));
    }
    const QString actual = ZVRFileHelper::computeFileHash(options.packagePath).toLower();
    if (actual != options.sha256) {
        return fail(error, QStringLiteral("SHA-256 mismatch for %1: expected %2, found %3")
                               .arg(options.packagePath, options.sha256, actual.isEmpty() ? QStringLiteral("unreadable") : actual));
    }
    const QString prefix = QDir::cleanPath(QFileInfo(options.prefix).absoluteFilePath());
    if (!QFileInfo::exists(prefix + QStringLiteral("/install.json"))) {
        return fail(error, QStringLiteral("%1 is not an install").arg(prefix));
    }
    const QString fresh = prefix + QStringLiteral(".new");
    const QString old = prefix + QStringLiteral(".old");
    QDir(fresh).removeRecursively();
    QDir(old).removeRecursively();
    if (!ZVRCompression::extractArchive(options.packagePath, fresh, {}, kMaxUnpackedBytes)) {
        QDir(fresh).removeRecursively();
        return fail(error, QStringLiteral("cannot unpack %1: %2").arg(options.packagePath, ZVRCompression::lastErrorString()));
    }
    if (!QFileInfo::exists(fresh + QStringLiteral("/install.json"))) {
        QDir(fresh).removeRecursively();
        return fail(error, QStringLiteral("the package holds no install.json"));
    }
    if (!QDir().rename(prefix, old)) {
        QDir(fresh).removeRecursively();
        return fail(error, QStringLiteral("cannot move %1 aside").arg(prefix));
    }
    if (!QDir().rename(fresh, prefix)) {
        QDir().rename(old, prefix);
        QDir(fresh).removeRecursively();
        return fail(error, QStringLiteral("cannot move the new install into %1").arg(prefix));
    }
    QDir(old).removeRecursively();
    return true;
}
