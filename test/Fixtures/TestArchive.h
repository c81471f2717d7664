#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <archive.h>
#include <archive_entry.h>
#include <sys/sysmacros.h>

// Writes small archives for tests, including the hostile entries a real tool would
// not produce (links, "..", absolute names, devices). Link targets go in `target`.
namespace TestArchive {

enum class Kind { File, Folder, Symlink, Hardlink, Fifo, CharDevice };

struct Entry
{
    QString name;
    QByteArray data;
    Kind kind = Kind::File;
    QString target;
    qint64 mtime = 0; // seconds since the epoch; 0 leaves it unset
};

enum class Container { Zip, Tar, TarGz, SevenZip, TarXz, TarZstd, TarBz2, TarLz4 };

// The usual file name ending of each container.
inline QString suffix(Container container)
{
    switch (container) {
    case Container::Zip: return QStringLiteral(".zip");
    case Container::Tar: return QStringLiteral(".tar");
    case Container::TarGz: return QStringLiteral(".tar.gz");
    case Container::SevenZip: return QStringLiteral(".7z");
    case Container::TarXz: return QStringLiteral(".tar.xz");
    case Container::TarZstd: return QStringLiteral(".tar.zst");
    case Container::TarBz2: return QStringLiteral(".tar.bz2");
    case Container::TarLz4: return QStringLiteral(".tar.lz4");
    }
    return QString();
}

inline bool write(const QString &path, const QList<Entry> &entries, Container container = Container::Zip)
{
    struct archive *a = archive_write_new();
    switch (container) {
    case Container::Zip: archive_write_set_format_zip(a); break;
    case Container::SevenZip: archive_write_set_format_7zip(a); break;
    default: archive_write_set_format_pax_restricted(a); break;
    }
    switch (container) {
    case Container::TarGz: archive_write_add_filter_gzip(a); break;
    case Container::TarXz: archive_write_add_filter_xz(a); break;
    case Container::TarZstd: archive_write_add_filter_zstd(a); break;
    case Container::TarBz2: archive_write_add_filter_bzip2(a); break;
    case Container::TarLz4: archive_write_add_filter_lz4(a); break;
    default: break;
    }
    const QByteArray localPath = path.toLocal8Bit();
    if (archive_write_open_filename(a, localPath.constData()) != ARCHIVE_OK) {
        archive_write_free(a);
        return false;
    }
    bool ok = true;
    for (const Entry &e : entries) {
        struct archive_entry *entry = archive_entry_new();
        const QByteArray name = e.name.toUtf8();
        const QByteArray target = e.target.toUtf8();
        archive_entry_set_pathname(entry, name.constData());
        if (e.mtime != 0) {
            archive_entry_set_mtime(entry, static_cast<time_t>(e.mtime), 0);
        }
        switch (e.kind) {
        case Kind::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, e.data.size());
            break;
        case Kind::Folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case Kind::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, target.constData());
            break;
        case Kind::Hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_hardlink(entry, target.constData());
            break;
        case Kind::Fifo:
            archive_entry_set_filetype(entry, AE_IFIFO);
            archive_entry_set_perm(entry, 0644);
            break;
        case Kind::CharDevice:
            archive_entry_set_filetype(entry, AE_IFCHR);
            archive_entry_set_perm(entry, 0666);
            archive_entry_set_rdev(entry, makedev(1, 3));
            break;
        }
        ok = ok && archive_write_header(a, entry) == ARCHIVE_OK;
        if (ok && e.kind == Kind::File && !e.data.isEmpty()) {
            ok = archive_write_data(a, e.data.constData(), static_cast<size_t>(e.data.size())) == e.data.size();
        }
        archive_entry_free(entry);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

// A single-file .xz stream of the data, as vehicles compress their metadata files; empty
// when it cannot be made.
inline QByteArray xz(const QByteArray &data)
{
    QByteArray out(data.size() + 4096, Qt::Uninitialized);
    size_t used = 0;
    struct archive *a = archive_write_new();
    archive_write_set_format_raw(a);
    archive_write_add_filter_xz(a);
    archive_write_set_bytes_in_last_block(a, 1);
    if (archive_write_open_memory(a, out.data(), size_t(out.size()), &used) != ARCHIVE_OK) {
        archive_write_free(a);
        return {};
    }
    struct archive_entry *entry = archive_entry_new();
    archive_entry_set_pathname(entry, "data");
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_size(entry, data.size());
    bool ok = archive_write_header(a, entry) == ARCHIVE_OK
              && archive_write_data(a, data.constData(), static_cast<size_t>(data.size())) == data.size();
    archive_entry_free(entry);
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    if (!ok) {
        return {};
    }
    out.truncate(qsizetype(used));
    return out;
}

inline bool writeXz(const QString &path, const QByteArray &data)
{
    const QByteArray bytes = xz(data);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Replaces every occurrence of `from` in the file by `to` (same length), for names no
// archive writer would store, such as one holding a NUL byte.
inline bool patch(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QFile file(path);
    if (from.size() != to.size() || !file.open(QIODevice::ReadWrite)) {
        return false;
    }
    QByteArray bytes = file.readAll();
    if (!bytes.contains(from)) {
        return false;
    }
    bytes.replace(from, to);
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// Everything below root as sorted relative paths, links included and not followed:
// what an extraction left behind.
inline QStringList tree(const QString &root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found << QDir(root).relativeFilePath(it.next());
    }
    found.sort();
    return found;
}

inline QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the first `size` bytes of the file.
inline bool truncate(const QString &path, qint64 size)
{
    QFile file(path);
    return file.resize(size);
}

} // namespace TestArchive

Q_DECLARE_METATYPE(TestArchive::Container)
