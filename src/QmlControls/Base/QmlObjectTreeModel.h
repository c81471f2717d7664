#pragma once

#include "ObjectItemModelBase.h"

#include <QtCore/QList>
#include <QtCore/QString>

// A tree of QObject pointers for QML tree and grouped views. Each node carries an
// object (may be null) and a node-type text that delegates choose their look by.
// Objects are never owned.
class QmlObjectTreeModel : public ObjectItemModelBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit QmlObjectTreeModel(QObject *parent = nullptr);
    ~QmlObjectTreeModel() override;

    enum TreeRoles {
        NodeTypeRole = TextRole + 1,
        SeparatorRole
    };

    // Item model
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QHash<int, QByteArray> roleNames() const override;

    // Object model base
    int count() const override { return _totalCount; }
    void setDirty(bool dirty) override;
    void clear() override;

    // Items
    Q_INVOKABLE QModelIndex insertItem(int row, QObject *object, const QModelIndex &parentIndex, const QString &nodeType);
    Q_INVOKABLE QModelIndex insertItem(int row, QObject *object, const QModelIndex &parentIndex) { return insertItem(row, object, parentIndex, QString()); }
    Q_INVOKABLE QModelIndex insertItem(int row, QObject *object) { return insertItem(row, object, QModelIndex(), QString()); }
    Q_INVOKABLE QModelIndex appendItem(QObject *object, const QModelIndex &parentIndex);
    Q_INVOKABLE QModelIndex appendItem(QObject *object, const QModelIndex &parentIndex, const QString &nodeType);
    Q_INVOKABLE QModelIndex appendItem(QObject *object) { return appendItem(object, QModelIndex()); }
    Q_INVOKABLE QObject *removeItem(const QModelIndex &index);
    void removeChildren(const QModelIndex &parentIndex);
    Q_INVOKABLE QObject *getObject(const QModelIndex &index) const;
    Q_INVOKABLE int childCount(const QModelIndex &parentIndex) const { return rowCount(parentIndex); }
    Q_INVOKABLE int childCount() const { return rowCount(QModelIndex()); }
    Q_INVOKABLE QModelIndex childIndex(int row, const QModelIndex &parentIndex) const { return index(row, 0, parentIndex); }
    Q_INVOKABLE QModelIndex childIndex(int row) const { return index(row, 0, QModelIndex()); }
    Q_INVOKABLE QModelIndex indexForObject(QObject *object) const;
    Q_INVOKABLE QModelIndex parentIndex(const QModelIndex &index) const { return parent(index); }
    Q_INVOKABLE int depth(const QModelIndex &index) const;

private:
    struct TreeNode {
        QObject *object = nullptr;
        TreeNode *parent = nullptr;
        QList<TreeNode *> children;
        QString nodeType;

        int row() const { return parent ? static_cast<int>(parent->children.indexOf(const_cast<TreeNode *>(this))) : 0; }
    };

    TreeNode *_nodeFromIndex(const QModelIndex &index) const;
    QModelIndex _indexForNode(TreeNode *node) const;
    TreeNode *_findNode(TreeNode *node, QObject *object) const;
    int _countSubtree(const TreeNode *node) const;
    void _disconnectSubtree(TreeNode *node);
    void _deleteSubtree(TreeNode *node, bool deleteObjects);
    void _updateSeparators(const QModelIndex &parentIndex, int firstRow);

    TreeNode _rootNode;
    int _totalCount = 0;
};

Q_DECLARE_METATYPE(QmlObjectTreeModel *)
