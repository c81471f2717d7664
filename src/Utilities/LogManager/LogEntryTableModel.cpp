#include "LogEntryTableModel.h"

LogEntryTableModel::LogEntryTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int LogEntryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LogEntry::ColumnCount;
}

QVariant LogEntryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QVariant();
    }
    return LogEntry::columnHeaderData(section);
}

QHash<int, QByteArray> LogEntryTableModel::roleNames() const
{
    return LogEntry::roleNames();
}

void LogEntryTableModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    const LogEntry *entry = index.isValid() ? entryAt(index.row()) : nullptr;
    if (!entry) {
        return;
    }
    for (QModelRoleData &roleData : roleDataSpan) {
        if (roleData.role() == Qt::DisplayRole) {
            roleData.setData(entry->columnDisplayData(index.column()));
        } else {
            roleData.setData(entry->roleData(roleData.role()));
        }
    }
}

#include "moc_LogEntryTableModel.cpp"
