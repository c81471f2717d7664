#pragma once

#include <QtCore/QLockFile>
#include <QtCore/QString>

// Single-instance guard: a lock file in the per-user runtime directory, held
// for the life of the process.
class RunGuard
{
public:
    enum class LockResult {
        Acquired,     // this process holds the lock
        HeldByOther,  // another running instance holds it
        Failed,       // the lock could not be taken for another reason
    };

    // dir defaults to lockDir(); tests pass their own.
    explicit RunGuard(const QString &key, const QString &dir = lockDir());
    ~RunGuard();

    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

    // Takes the lock without waiting unless this process already holds it.
    // On Failed, errorString (when given) receives a readable reason.
    LockResult tryToRun(QString *errorString = nullptr);

    bool isLocked() const { return lockFile.isLocked(); }
    QString filePath() const { return lockFilePath; }

    // The per-user runtime directory; empty when there is no usable one.
    // Never the shared temporary directory, where another user could hold or
    // plant the lock file.
    static QString lockDir();

private:
    QString key;
    QString lockFilePath;
    QLockFile lockFile;
};
