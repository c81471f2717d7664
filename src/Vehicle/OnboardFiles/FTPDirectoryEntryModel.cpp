#include "FTPDirectoryEntryModel.h"

#include "ZVRSizeText.h"

#include <algorithm>

FTPDirectoryEntryModel::FTPDirectoryEntryModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int FTPDirectoryEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FTPDirectoryEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return QVariant();
    }
    const FTPDirectoryEntry &entry = _entries.at(index.row());
    switch (role) {
    case NameRole:
        return entry.name;
    case IsDirectoryRole:
        return entry.isDirectory;
    case SizeRole:
        return entry.size;
    case SizeStrRole:
        return entry.isDirectory ? QString() : ZVR::bigSizeToString(static_cast<quint64>(entry.size));
    case ModTimeRole:
        return entry.modTime;
    case HasModTimeRole:
        return entry.modTime.isValid();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> FTPDirectoryEntryModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {
        {NameRole, "name"},       {IsDirectoryRole, "isDirectory"}, {SizeRole, "size"},
        {SizeStrRole, "sizeStr"}, {ModTimeRole, "modTime"},         {HasModTimeRole, "hasModTime"},
    };
    return names;
}

void FTPDirectoryEntryModel::setEntries(const QList<FTPDirectoryEntry> &entries)
{
    const int before = count();
    beginResetModel();
    _entries = entries;
    endResetModel();
    if (count() != before) {
        emit countChanged();
    }
}

QList<FTPDirectoryEntry> FTPDirectoryEntryModel::parseEntries(const QStringList &lines)
{
    QList<FTPDirectoryEntry> entries;
    for (const QString &line : lines) {
        if (line.isEmpty()) {
            continue;
        }
        const QChar kind = line.at(0);
        if (kind != QLatin1Char('D') && kind != QLatin1Char('F')) {
            continue;
        }
        const QStringList fields = line.mid(1).split(QLatin1Char('\t'));
        FTPDirectoryEntry entry;
        entry.name = fields.at(0);
        if (entry.name.isEmpty() || entry.name == QLatin1String(".") || entry.name == QLatin1String("..")) {
            continue;
        }
        if (kind == QLatin1Char('D')) {
            entry.isDirectory = true;
            entries.append(entry);
            continue;
        }
        if (fields.count() < 2) {
            continue;
        }
        bool ok = false;
        entry.size = fields.at(1).toLongLong(&ok, 10);
        if (!ok || entry.size < 0) {
            continue;
        }
        if (fields.count() > 2) {
            const qint64 seconds = fields.at(2).toLongLong(&ok, 10);
            if (ok && seconds > 0) {
                entry.modTime = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
            }
        }
        entries.append(entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const FTPDirectoryEntry &a, const FTPDirectoryEntry &b) {
        if (a.isDirectory != b.isDirectory) {
            return a.isDirectory;
        }
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

#include "moc_FTPDirectoryEntryModel.cpp"
