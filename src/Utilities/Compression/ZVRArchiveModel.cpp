#include "ZVRArchiveModel.h"

#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QLocale>
#include <QtQml/qqml.h>

ZVR_LOGGING_CATEGORY(ZVRArchiveModelLog, "Utilities.ZVRArchiveModel")

namespace {

// Index of the last "/" or -1.
qsizetype lastSlash(const QString &name)
{
    return name.lastIndexOf(QLatin1Char('/'));
}

QString fileNamePart(const QString &name)
{
    const qsizetype i = lastSlash(name);
    return (i >= 0 && i < name.size() - 1) ? name.mid(i + 1) : name;
}

QString directoryPart(const QString &name)
{
    const qsizetype i = lastSlash(name);
    return i >= 1 ? name.left(i) : QString();
}

} // namespace

ZVRArchiveModel::ZVRArchiveModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ZVRArchiveModel::registerQmlType()
{
    qmlRegisterType<ZVRArchiveModel>("Zelvaro.Compression", 1, 0, "ZVRArchiveModel");
}

void ZVRArchiveModel::setArchivePath(const QString &path)
{
    if (path == _archivePath) {
        return;
    }
    _archivePath = path;
    emit archivePathChanged();
    _loadArchive();
}

void ZVRArchiveModel::setArchiveUrl(const QUrl &url)
{
    const QString path = ZVRFileHelper::toLocalPath(url);
    if (!path.isEmpty() && !ZVRFileHelper::isLocalPath(path)) {
        qCWarning(ZVRArchiveModelLog) << "Unsupported archive URL:" << url;
        if (!_archivePath.isEmpty()) {
            _archivePath.clear();
            emit archivePathChanged();
            _loadArchive();
        }
        return;
    }
    setArchivePath(path);
}

void ZVRArchiveModel::setFilterMode(FilterMode mode)
{
    if (mode == _filterMode) {
        return;
    }
    _filterMode = mode;
    emit filterModeChanged();
    _applyFilter();
}

void ZVRArchiveModel::refresh()
{
    _loadArchive();
}

void ZVRArchiveModel::_setErrorString(const QString &text)
{
    if (text != _errorString) {
        _errorString = text;
        emit errorStringChanged();
    }
}

void ZVRArchiveModel::_loadArchive()
{
    clear();
    if (_archivePath.isEmpty()) {
        emit loadingComplete(true);
        return;
    }

    if (!_loading) {
        _loading = true;
        emit loadingChanged();
    }
    _setErrorString(QString());
    qCDebug(ZVRArchiveModelLog) << "Loading archive:" << _archivePath;

    QList<ZVRCompression::ArchiveEntry> entries = ZVRCompression::listArchiveDetailed(_archivePath);
    // The listing says why a file is no archive; validation only that it is not valid.
    const QString listError =
        ZVRCompression::lastError() == ZVRCompression::NoError ? QString() : ZVRCompression::lastErrorString();
    if (entries.isEmpty() && !ZVRCompression::validateArchive(_archivePath)) {
        _setErrorString(listError.isEmpty() ? ZVRCompression::lastErrorString() : listError);
        _loading = false;
        emit loadingChanged();
        emit loadingComplete(false);
        return;
    }

    _allEntries = std::move(entries);
    for (const ZVRCompression::ArchiveEntry &entry : std::as_const(_allEntries)) {
        if (entry.isDirectory) {
            ++_directoryCount;
        } else {
            ++_fileCount;
            _totalSize += entry.size;
        }
    }
    _applyFilter();
    // clear() left every number at zero.
    if (_fileCount != 0) {
        emit fileCountChanged();
    }
    if (_directoryCount != 0) {
        emit directoryCountChanged();
    }
    if (_totalSize != 0) {
        emit totalSizeChanged();
    }
    _loading = false;
    emit loadingChanged();
    qCDebug(ZVRArchiveModelLog) << "Loaded" << _allEntries.size() << "entries:" << _fileCount << "files,"
                                << _directoryCount << "dirs," << _totalSize << "bytes";
    emit loadingComplete(true);
}

void ZVRArchiveModel::_applyFilter()
{
    beginResetModel();
    switch (_filterMode) {
    case AllEntries:
        _visibleEntries = _allEntries;
        break;
    case FilesOnly:
    case DirectoriesOnly:
        _visibleEntries.clear();
        for (const ZVRCompression::ArchiveEntry &entry : std::as_const(_allEntries)) {
            if (entry.isDirectory == (_filterMode == DirectoriesOnly)) {
                _visibleEntries.append(entry);
            }
        }
        break;
    }
    endResetModel();
    emit countChanged();
}

void ZVRArchiveModel::clear()
{
    if (_allEntries.isEmpty() && _visibleEntries.isEmpty()) {
        return;
    }
    beginResetModel();
    _allEntries.clear();
    _visibleEntries.clear();
    endResetModel();

    const int oldFiles = std::exchange(_fileCount, 0);
    const int oldDirectories = std::exchange(_directoryCount, 0);
    const qint64 oldSize = std::exchange(_totalSize, 0);
    emit countChanged();
    if (oldFiles > 0) {
        emit fileCountChanged();
    }
    if (oldDirectories > 0) {
        emit directoryCountChanged();
    }
    if (oldSize > 0) {
        emit totalSizeChanged();
    }
    _setErrorString(QString());
}

QVariantMap ZVRArchiveModel::get(int index) const
{
    if (index < 0 || index >= _visibleEntries.size()) {
        return {};
    }
    const ZVRCompression::ArchiveEntry &entry = _visibleEntries.at(index);
    const bool endsInSlash = entry.name.endsWith(QLatin1Char('/'));
    const qsizetype slash = lastSlash(entry.name);
    return {
        {QStringLiteral("name"), entry.name},
        {QStringLiteral("size"), entry.size},
        {QStringLiteral("modified"), entry.modified},
        {QStringLiteral("isDirectory"), entry.isDirectory},
        {QStringLiteral("permissions"), entry.permissions},
        {QStringLiteral("formattedSize"), formatSize(entry.size)},
        {QStringLiteral("fileName"), endsInSlash ? entry.name : fileNamePart(entry.name)},
        {QStringLiteral("directory"), (endsInSlash || slash < 0) ? QString() : entry.name.left(slash)},
    };
}

bool ZVRArchiveModel::contains(const QString &fileName) const
{
    if (fileName.isEmpty()) {
        return false;
    }
    return std::any_of(_allEntries.cbegin(), _allEntries.cend(),
                       [&fileName](const ZVRCompression::ArchiveEntry &entry) { return entry.name == fileName; });
}

QString ZVRArchiveModel::formatSize(qint64 bytes)
{
    if (bytes < 0) {
        return QStringLiteral("--");
    }
    if (bytes < 1024) {
        return QStringLiteral("%1 %2").arg(bytes).arg(tr("B"));
    }
    static const char *const units[] = {QT_TR_NOOP("KB"), QT_TR_NOOP("MB"), QT_TR_NOOP("GB"), QT_TR_NOOP("TB")};
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(QLocale().toString(value, 'f', 1), tr(units[unit]));
}

int ZVRArchiveModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ZVRArchiveModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= _visibleEntries.size()) {
        return {};
    }
    const ZVRCompression::ArchiveEntry &entry = _visibleEntries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return entry.name;
    case SizeRole: return entry.size;
    case ModifiedRole: return entry.modified;
    case IsDirectoryRole: return entry.isDirectory;
    case PermissionsRole: return entry.permissions;
    case FileNameRole: return fileNamePart(entry.name);
    case DirectoryRole: return directoryPart(entry.name);
    case FormattedSizeRole: return formatSize(entry.size);
    default: return {};
    }
}

QHash<int, QByteArray> ZVRArchiveModel::roleNames() const
{
    static const QHash<int, QByteArray> roles = {
        {NameRole, "name"},
        {SizeRole, "size"},
        {ModifiedRole, "modified"},
        {IsDirectoryRole, "isDirectory"},
        {PermissionsRole, "permissions"},
        {FileNameRole, "fileName"},
        {DirectoryRole, "directory"},
        {FormattedSizeRole, "formattedSize"},
    };
    return roles;
}

#include "moc_ZVRArchiveModel.cpp"
