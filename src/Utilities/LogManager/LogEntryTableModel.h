#pragma once

#include "LogEntry.h"

#include <QtCore/QAbstractTableModel>

// Turns log entries into the four columns and the named roles; owns no entries.
class LogEntryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LogEntryTableModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;

    virtual const LogEntry *entryAt(int row) const = 0;
};
