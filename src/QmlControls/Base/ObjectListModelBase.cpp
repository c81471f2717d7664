#include "ObjectListModelBase.h"

#include "ZVRLoggingCategory.h"

// Registered so it can be enabled alongside its siblings; nothing writes to it.
ZVR_LOGGING_CATEGORY(ObjectListModelBaseLog, "API.ObjectListModelBase")

ObjectListModelBase::ObjectListModelBase(QObject *parent)
    : ObjectItemModelBase(parent)
{
}

QModelIndex ObjectListModelBase::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column != 0 || parent.isValid()) {
        return QModelIndex();
    }
    if (row < rowCount(QModelIndex())) {
        return createIndex(row, 0);
    }
    return QModelIndex();
}

QModelIndex ObjectListModelBase::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ObjectListModelBase::columnCount(const QModelIndex &) const
{
    return 1;
}

bool ObjectListModelBase::hasChildren(const QModelIndex &parent) const
{
    if (parent.isValid()) {
        return false;
    }
    return rowCount(QModelIndex()) > 0;
}

#include "moc_ObjectListModelBase.cpp"
