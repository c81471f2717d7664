#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <archive.h>
#include <archive_entry.h>

// Writes small archives for tests, including the hostile entries a real tool would
// not produce (links, "..", absolute names). Link targets go in `target`.
namespace TestArchive {

enum class Kind { File, Folder, Symlink, Hardlink, Fifo };

struct Entry
{
    QString name;
    QByteArray data;
    Kind kind = Kind::File;
    QString target;
};

enum class Container { Zip, Tar, TarGz };

inline bool write(const QString &path, const QList<Entry> &entries, Container container = Container::Zip)
{
    struct archive *a = archive_write_new();
    if (container == Container::Zip) {
        archive_write_set_format_zip(a);
    } else {
        archive_write_set_format_pax_restricted(a);
        if (container == Container::TarGz) {
            archive_write_add_filter_gzip(a);
        }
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

} // namespace TestArchive
