#pragma once

#include "ZVRCompression.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

// The entries of one archive file as a flat list for QML (element ZVRArchiveModel of
// "Zelvaro.Compression" 1.0). Loading lists the archive synchronously; nothing is
// extracted. Entry names come from the archive: show them as plain text.
class ZVRArchiveModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString archivePath READ archivePath WRITE setArchivePath NOTIFY archivePathChanged)
    Q_PROPERTY(QUrl archiveUrl READ archiveUrl WRITE setArchiveUrl NOTIFY archivePathChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY fileCountChanged)
    Q_PROPERTY(int directoryCount READ directoryCount NOTIFY directoryCountChanged)
    Q_PROPERTY(qint64 totalSize READ totalSize NOTIFY totalSizeChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    Q_PROPERTY(FilterMode filterMode READ filterMode WRITE setFilterMode NOTIFY filterModeChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        SizeRole,
        ModifiedRole,
        IsDirectoryRole,
        PermissionsRole,
        FileNameRole,
        DirectoryRole,
        FormattedSizeRole,
    };
    Q_ENUM(Role)

    enum FilterMode {
        AllEntries = 0,
        FilesOnly = 1,
        DirectoriesOnly = 2,
    };
    Q_ENUM(FilterMode)

    explicit ZVRArchiveModel(QObject *parent = nullptr);

    // Registers the element in "Zelvaro.Compression" 1.0; before any QML loads.
    static void registerQmlType();

    QString archivePath() const { return _archivePath; }
    void setArchivePath(const QString &path);
    QUrl archiveUrl() const { return QUrl::fromLocalFile(_archivePath); }
    // "file" and "qrc" URLs and plain paths; any other scheme clears the model.
    void setArchiveUrl(const QUrl &url);

    int count() const { return static_cast<int>(_visibleEntries.size()); }
    int fileCount() const { return _fileCount; }
    int directoryCount() const { return _directoryCount; }
    qint64 totalSize() const { return _totalSize; }
    bool loading() const { return _loading; }
    QString errorString() const { return _errorString; }
    FilterMode filterMode() const { return _filterMode; }
    void setFilterMode(FilterMode mode);

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void clear();
    Q_INVOKABLE QVariantMap get(int index) const;
    // Among all entries, whatever the filter; the whole path inside the archive.
    Q_INVOKABLE bool contains(const QString &fileName) const;
    // "--" below 0, then B, KB, MB, GB, TB in powers of 1024 with one decimal.
    Q_INVOKABLE static QString formatSize(qint64 bytes);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void archivePathChanged();
    void countChanged();
    void fileCountChanged();
    void directoryCountChanged();
    void totalSizeChanged();
    void loadingChanged();
    void errorStringChanged();
    void filterModeChanged();
    void loadingComplete(bool success);

private:
    void _loadArchive();
    void _applyFilter();
    void _setErrorString(const QString &text);

    QString _archivePath;
    QList<ZVRCompression::ArchiveEntry> _allEntries;
    QList<ZVRCompression::ArchiveEntry> _visibleEntries;
    int _fileCount = 0;
    int _directoryCount = 0;
    qint64 _totalSize = 0;
    bool _loading = false;
    QString _errorString;
    FilterMode _filterMode = AllEntries;
};
