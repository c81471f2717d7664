#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <chrono>

// Watches the volumes of the folders the program writes (settings, caches, logs, the save
// folder) and says when one fills up and when it has room again. Nothing tells a program that
// a volume filled, so it looks every interval; a look is one statvfs a volume.
class DiskSpaceWatcher : public QObject
{
    Q_OBJECT

public:
    // Under this much free space a volume counts as full: too little for a tile, a log block
    // or a settings file.
    static constexpr qint64 FullBelowBytes = 1024 * 1024;

    explicit DiskSpaceWatcher(QObject *parent = nullptr);

    // Folders that do not exist yet are watched through their nearest existing parent.
    void setFolders(const QStringList &folders);
    void start(std::chrono::milliseconds interval = std::chrono::seconds(2));
    // Looks now.
    void check();

    // The volumes (their root paths) that are full at the last look.
    QStringList fullVolumes() const;

signals:
    // A volume filled: `folder` is the first watched folder on it.
    void diskFull(const QString &folder);
    void diskHasRoom(const QString &folder);

private:
    QStringList _folders;
    QSet<QString> _full;
    QTimer _timer;
};
