#include "GeoTagImageModel.h"

#include <QtCore/QFileInfo>

GeoTagImageModel::GeoTagImageModel(QObject *parent) : QAbstractListModel(parent) {}

int GeoTagImageModel::rowCount(const QModelIndex &) const
{
    return count();
}

QString GeoTagImageModel::statusText(int status)
{
    switch (status) {
    case Pending: return tr("Pending");
    case Processing: return tr("Processing");
    case Tagged: return tr("Tagged");
    case Skipped: return tr("Skipped");
    case Failed: return tr("Failed");
    default: return QString();
    }
}

QVariant GeoTagImageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= _images.size()) {
        return QVariant();
    }
    const ImageEntry &entry = _images.at(index.row());
    switch (role) {
    case FileNameRole: return entry.fileName;
    case FilePathRole: return entry.filePath;
    case StatusRole: return int(entry.status);
    case StatusStringRole: return statusText(entry.status);
    case ErrorMessageRole: return entry.errorMessage;
    case CoordinateRole: return QVariant::fromValue(entry.coordinate);
    default: return QVariant();
    }
}

QHash<int, QByteArray> GeoTagImageModel::roleNames() const
{
    return {{FileNameRole, "fileName"},         {FilePathRole, "filePath"},
            {StatusRole, "status"},             {StatusStringRole, "statusString"},
            {ErrorMessageRole, "errorMessage"}, {CoordinateRole, "coordinate"}};
}

void GeoTagImageModel::addImage(const QString &filePath)
{
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    _images.append(ImageEntry{filePath, QFileInfo(filePath).fileName(), Pending, QString(), QGeoCoordinate()});
    endInsertRows();
    emit countChanged();
}

void GeoTagImageModel::setStatus(int row, Status status, const QString &errorMessage)
{
    if (row < 0 || row >= _images.size()) {
        return;
    }
    ImageEntry &entry = _images[row];
    if (entry.status == status && entry.errorMessage == errorMessage) {
        return;
    }
    entry.status = status;
    entry.errorMessage = errorMessage;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {StatusRole, StatusStringRole, ErrorMessageRole});
}

void GeoTagImageModel::setCoordinate(int row, const QGeoCoordinate &coordinate)
{
    if (row < 0 || row >= _images.size() || _images.at(row).coordinate == coordinate) {
        return;
    }
    _images[row].coordinate = coordinate;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {CoordinateRole});
}

void GeoTagImageModel::clear()
{
    if (_images.isEmpty()) {
        return;
    }
    beginResetModel();
    _images.clear();
    endResetModel();
    emit countChanged();
}

#include "moc_GeoTagImageModel.cpp"
