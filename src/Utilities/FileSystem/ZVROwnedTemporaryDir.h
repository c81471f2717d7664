#pragma once

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <memory>

class QLockFile;

// A private temporary folder, "<prefix>XXXXXX" in the temporary folder, that names its
// owning process in a lock file inside it. It goes with the object, as a QTemporaryDir does;
// what a process that died (a crash, a kill) left behind, the next start removes with
// removeOrphans().
class ZVROwnedTemporaryDir
{
public:
    explicit ZVROwnedTemporaryDir(const QString &prefix);
    ~ZVROwnedTemporaryDir();

    bool isValid() const;
    QString path() const { return _dir.path(); }
    QString errorString() const { return _error; }

    // Removes the folders "<prefix>…" in tempPath whose owner has died, and those of no owner
    // (an older version's) that have not changed for a minute; the folders of running
    // processes stay. Returns how many were removed.
    static int removeOrphans(const QString &prefix, const QString &tempPath = QDir::tempPath());

    // The lock file's name inside the folder.
    static constexpr const char *kOwnerFileName = ".owner.lock";

private:
    QTemporaryDir _dir;
    std::unique_ptr<QLockFile> _owner; // released before the folder goes
    QString _error;
};
