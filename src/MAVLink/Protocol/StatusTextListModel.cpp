#include "StatusTextListModel.h"

#include "StatusTextHandler.h"

StatusTextListModel::StatusTextListModel(const QList<StatusTextEntry *> &entries, QObject *parent)
    : QAbstractListModel(parent)
    , _entries(entries)
{
}

int StatusTextListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant StatusTextListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return QVariant();
    }
    // Row 0 is the newest message, the last of the handler's list.
    const StatusTextEntry *entry = _entries.at(count() - 1 - index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LineRole:
        return entry->formattedText;
    case TextRole:
        return entry->text;
    case SeverityRole:
        return static_cast<int>(entry->severity);
    case ComponentIdRole:
        return static_cast<int>(entry->componentId);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> StatusTextListModel::roleNames() const
{
    return {
        {LineRole, "line"},
        {TextRole, "text"},
        {SeverityRole, "severity"},
        {ComponentIdRole, "componentId"},
    };
}

void StatusTextListModel::beginAppend()
{
    beginInsertRows(QModelIndex(), 0, 0);
}

void StatusTextListModel::endAppend()
{
    endInsertRows();
    emit countChanged();
}

void StatusTextListModel::beginDropOldest()
{
    beginRemoveRows(QModelIndex(), count() - 1, count() - 1);
}

void StatusTextListModel::endDropOldest()
{
    endRemoveRows();
    ++_droppedCount;
    emit countChanged();
    emit droppedCountChanged();
}

void StatusTextListModel::beginClear()
{
    beginResetModel();
}

void StatusTextListModel::endClear()
{
    endResetModel();
    emit countChanged();
    if (_droppedCount != 0) {
        _droppedCount = 0;
        emit droppedCountChanged();
    }
}
