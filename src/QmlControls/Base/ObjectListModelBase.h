#pragma once

#include "ObjectItemModelBase.h"

// The flat-list layer: one column, no parents.
class ObjectListModelBase : public ObjectItemModelBase
{
    Q_OBJECT

public:
    explicit ObjectListModelBase(QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
};
