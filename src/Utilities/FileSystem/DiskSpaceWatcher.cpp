#include "DiskSpaceWatcher.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>

DiskSpaceWatcher::DiskSpaceWatcher(QObject *parent)
    : QObject(parent)
{
    connect(&_timer, &QTimer::timeout, this, &DiskSpaceWatcher::check);
}

void DiskSpaceWatcher::setFolders(const QStringList &folders)
{
    _folders = folders;
}

void DiskSpaceWatcher::start(std::chrono::milliseconds interval)
{
    check();
    _timer.start(interval);
}

void DiskSpaceWatcher::check()
{
    QSet<QString> seen;
    for (const QString &folder : std::as_const(_folders)) {
        if (folder.isEmpty()) {
            continue;
        }
        QString existing = QDir::cleanPath(folder);
        while (!QFileInfo::exists(existing) && existing != QDir::rootPath()) {
            existing = QFileInfo(existing).absolutePath();
        }
        const QStorageInfo volume(existing);
        // A volume that cannot tell (or a read-only one, which never fills) is left alone.
        if (!volume.isValid() || volume.isReadOnly() || volume.bytesAvailable() < 0) {
            continue;
        }
        const QString root = volume.rootPath();
        if (seen.contains(root)) {
            continue;
        }
        seen.insert(root);
        const bool full = volume.bytesAvailable() < FullBelowBytes;
        if (full && !_full.contains(root)) {
            _full.insert(root);
            emit diskFull(folder);
        } else if (!full && _full.remove(root)) {
            emit diskHasRoom(folder);
        }
    }
}

QStringList DiskSpaceWatcher::fullVolumes() const
{
    return QStringList(_full.cbegin(), _full.cend());
}
