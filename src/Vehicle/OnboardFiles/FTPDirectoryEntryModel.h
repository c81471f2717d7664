#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

// One entry of a vehicle directory listing.
struct FTPDirectoryEntry
{
    QString name;
    bool isDirectory = false;
    qint64 size = 0;
    QDateTime modTime; // UTC; null when the listing has none
};

// The entries of one vehicle directory, directories first, then by name ignoring case.
// The names are the vehicle's: pages show them as plain text.
class FTPDirectoryEntryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        IsDirectoryRole,
        SizeRole,
        SizeStrRole,
        ModTimeRole,
        HasModTimeRole,
    };
    Q_ENUM(Role)

    explicit FTPDirectoryEntryModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(_entries.count()); }
    const QList<FTPDirectoryEntry> &entries() const { return _entries; }
    void setEntries(const QList<FTPDirectoryEntry> &entries);

    // Listing lines ("D<name>", "F<name>\t<size>[\t<seconds>]") to sorted entries; lines it
    // does not understand are dropped.
    static QList<FTPDirectoryEntry> parseEntries(const QStringList &lines);

signals:
    void countChanged();

private:
    QList<FTPDirectoryEntry> _entries;
};
