#pragma once

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

// Test data is named relative to the top of the source tree or to the test program's own
// folder, never by an absolute path compiled in: the compile commands of two clones are then
// the same, and a clone in another folder reuses the other's compile cache.

// The folder of the running test program.
inline QString zvrProgramDir()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// The top of the source tree: CTest gives it as ZVR_SOURCE_DIR; a program started by hand
// finds it above its own folder (the build folder lies in the tree).
inline QString zvrSourcePath(const QString &relative)
{
    static const QString top = [] {
        const QString given = qEnvironmentVariable("ZVR_SOURCE_DIR");
        if (!given.isEmpty()) {
            return given;
        }
        QDir dir(zvrProgramDir());
        do {
            if (QFileInfo::exists(dir.filePath(QStringLiteral("test/Fixtures/TestSourceTree.h")))) {
                return dir.absolutePath();
            }
        } while (dir.cdUp());
        return QString();
    }();
    return top.isEmpty() ? relative : QDir(top).filePath(relative);
}

// A file beside the running test program (helper programs, pictures a test leaves).
inline QString zvrProgramPath(const QString &relative)
{
    return QDir(zvrProgramDir()).filePath(relative);
}
