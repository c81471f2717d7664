#include "QmlObjectTreeModel.h"

#include "ZVRLoggingCategory.h"

#include <QtQml/QJSEngine>

ZVR_LOGGING_CATEGORY(QmlObjectTreeModelLog, "API.QmlObjectTreeModel")

QmlObjectTreeModel::QmlObjectTreeModel(QObject *parent)
    : ObjectItemModelBase(parent)
{
}

QmlObjectTreeModel::~QmlObjectTreeModel()
{
    _deleteSubtree(&_rootNode, false);
}

QmlObjectTreeModel::TreeNode *QmlObjectTreeModel::_nodeFromIndex(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return const_cast<TreeNode *>(&_rootNode);
    }
    return static_cast<TreeNode *>(index.internalPointer());
}

QModelIndex QmlObjectTreeModel::_indexForNode(TreeNode *node) const
{
    if (!node || node == &_rootNode || !node->parent) {
        return QModelIndex();
    }
    return createIndex(node->row(), 0, node);
}

QModelIndex QmlObjectTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0) {
        return QModelIndex();
    }
    TreeNode *parentNode = _nodeFromIndex(parent);
    if (!parentNode || row >= parentNode->children.count()) {
        return QModelIndex();
    }
    return createIndex(row, 0, parentNode->children[row]);
}

QModelIndex QmlObjectTreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return QModelIndex();
    }
    TreeNode *node = _nodeFromIndex(index);
    if (!node || !node->parent || node->parent == &_rootNode) {
        return QModelIndex();
    }
    return _indexForNode(node->parent);
}

int QmlObjectTreeModel::rowCount(const QModelIndex &parent) const
{
    const TreeNode *node = _nodeFromIndex(parent);
    return node ? static_cast<int>(node->children.count()) : 0;
}

int QmlObjectTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool QmlObjectTreeModel::hasChildren(const QModelIndex &parent) const
{
    const TreeNode *node = _nodeFromIndex(parent);
    return node && !node->children.isEmpty();
}

QVariant QmlObjectTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return QVariant();
    }
    const TreeNode *node = _nodeFromIndex(index);
    if (!node) {
        return QVariant();
    }
    switch (role) {
    case ObjectRole:
        return node->object ? QVariant::fromValue(node->object) : QVariant();
    case TextRole:
        return node->object ? QVariant::fromValue(node->object->objectName()) : QVariant();
    case NodeTypeRole:
        return QVariant::fromValue(node->nodeType);
    case SeparatorRole:
        return node->children.isEmpty() && node->parent && node->parent->children.last() != node;
    default:
        return QVariant();
    }
}

bool QmlObjectTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != ObjectRole) {
        return false;
    }
    TreeNode *node = _nodeFromIndex(index);
    if (!node) {
        return false;
    }
    if (node->object) {
        _disconnectDirtyChanged(node->object);
    }
    node->object = value.value<QObject *>();
    if (node->object) {
        QJSEngine::setObjectOwnership(node->object, QJSEngine::CppOwnership);
        _connectDirtyChanged(node->object);
    }
    emit dataChanged(index, index);
    return true;
}

bool QmlObjectTreeModel::insertRows(int, int, const QModelIndex &)
{
    qCWarning(QmlObjectTreeModelLog) << "insertRows() not supported — use insertItem()";
    return false;
}

bool QmlObjectTreeModel::removeRows(int, int, const QModelIndex &)
{
    qCWarning(QmlObjectTreeModelLog) << "removeRows() not supported — use removeItem()";
    return false;
}

QHash<int, QByteArray> QmlObjectTreeModel::roleNames() const
{
    QHash<int, QByteArray> roles = ObjectItemModelBase::roleNames();
    roles[NodeTypeRole] = "nodeType";
    roles[SeparatorRole] = "separator";
    return roles;
}

void QmlObjectTreeModel::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void QmlObjectTreeModel::clear()
{
    if (_rootNode.children.isEmpty()) {
        return;
    }
    beginResetModel();
    _disconnectSubtree(&_rootNode);
    _deleteSubtree(&_rootNode, false);
    _totalCount = 0;
    endResetModel();
}

QModelIndex QmlObjectTreeModel::insertItem(int row, QObject *object, const QModelIndex &parentIndex, const QString &nodeType)
{
    TreeNode *parentNode = _nodeFromIndex(parentIndex);
    if (!parentNode) {
        qCWarning(QmlObjectTreeModelLog) << "insertItem: invalid parent index";
        return QModelIndex();
    }
    const int childCount = static_cast<int>(parentNode->children.count());
    if (row < 0 || row > childCount) {
        qCWarning(QmlObjectTreeModelLog) << "insertItem: invalid row" << row << "count:" << childCount;
        return QModelIndex();
    }

    auto *node = new TreeNode;
    node->object = object;
    node->parent = parentNode;
    node->nodeType = nodeType;
    if (object) {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        _connectDirtyChanged(object);
    }

    if (_resetInProgress()) {
        parentNode->children.insert(row, node);
    } else {
        beginInsertRows(parentIndex, row, row);
        parentNode->children.insert(row, node);
        endInsertRows();
        _updateSeparators(parentIndex, row == 0 ? 0 : row - 1);
    }

    _totalCount++;
    if (!_resetInProgress()) {
        emit countChanged(count());
    }
    setDirty(true);

    return createIndex(row, 0, node);
}

QModelIndex QmlObjectTreeModel::appendItem(QObject *object, const QModelIndex &parentIndex)
{
    return appendItem(object, parentIndex, QString());
}

QModelIndex QmlObjectTreeModel::appendItem(QObject *object, const QModelIndex &parentIndex, const QString &nodeType)
{
    TreeNode *parentNode = _nodeFromIndex(parentIndex);
    if (!parentNode) {
        qCWarning(QmlObjectTreeModelLog) << "appendItem: invalid parent index";
        return QModelIndex();
    }
    return insertItem(static_cast<int>(parentNode->children.count()), object, parentIndex, nodeType);
}

QObject *QmlObjectTreeModel::removeItem(const QModelIndex &index)
{
    if (!index.isValid()) {
        qCWarning(QmlObjectTreeModelLog) << "removeItem: invalid index";
        return nullptr;
    }
    TreeNode *node = _nodeFromIndex(index);
    if (!node || !node->parent) {
        qCWarning(QmlObjectTreeModelLog) << "removeItem: node not found or is the root";
        return nullptr;
    }

    TreeNode *parentNode = node->parent;
    const int row = node->row();
    QObject *object = node->object;
    const QModelIndex parentIdx = _indexForNode(parentNode);

    _disconnectSubtree(node);
    const int descendants = _countSubtree(node);

    if (!_resetInProgress()) {
        beginRemoveRows(parentIdx, row, row);
    }
    parentNode->children.removeAt(row);
    if (!_resetInProgress()) {
        endRemoveRows();
    }

    _deleteSubtree(node, false);
    delete node;

    _totalCount -= 1 + descendants;

    if (!_resetInProgress()) {
        if (!parentNode->children.isEmpty()) {
            _updateSeparators(parentIdx, static_cast<int>(parentNode->children.count()) - 1);
        }
        emit countChanged(count());
    }
    setDirty(true);

    return object;
}

void QmlObjectTreeModel::removeChildren(const QModelIndex &parentIndex)
{
    TreeNode *node = _nodeFromIndex(parentIndex);
    if (!node || node->children.isEmpty()) {
        return;
    }

    int removed = static_cast<int>(node->children.count());
    for (const TreeNode *child : std::as_const(node->children)) {
        removed += _countSubtree(child);
    }

    if (!_resetInProgress()) {
        beginRemoveRows(parentIndex, 0, static_cast<int>(node->children.count()) - 1);
    }
    for (TreeNode *child : std::as_const(node->children)) {
        _disconnectSubtree(child);
    }
    const QList<TreeNode *> detached = node->children;
    node->children.clear();
    _totalCount -= removed;
    if (!_resetInProgress()) {
        endRemoveRows();
        emit countChanged(count());
    }

    for (TreeNode *child : detached) {
        _deleteSubtree(child, false);
        delete child;
    }
}

QObject *QmlObjectTreeModel::getObject(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return nullptr;
    }
    const TreeNode *node = _nodeFromIndex(index);
    return node ? node->object : nullptr;
}

QModelIndex QmlObjectTreeModel::indexForObject(QObject *object) const
{
    if (!object) {
        return QModelIndex();
    }
    return _indexForNode(_findNode(const_cast<TreeNode *>(&_rootNode), object));
}

int QmlObjectTreeModel::depth(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return -1;
    }
    const TreeNode *node = _nodeFromIndex(index);
    if (!node) {
        return 0;
    }
    int result = 0;
    for (const TreeNode *p = node->parent; p && p != &_rootNode; p = p->parent) {
        result++;
    }
    return result;
}

QmlObjectTreeModel::TreeNode *QmlObjectTreeModel::_findNode(TreeNode *node, QObject *object) const
{
    for (TreeNode *child : std::as_const(node->children)) {
        if (child->object == object) {
            return child;
        }
        if (TreeNode *found = _findNode(child, object)) {
            return found;
        }
    }
    return nullptr;
}

int QmlObjectTreeModel::_countSubtree(const TreeNode *node) const
{
    int total = 0;
    for (const TreeNode *child : node->children) {
        total += 1 + _countSubtree(child);
    }
    return total;
}

void QmlObjectTreeModel::_disconnectSubtree(TreeNode *node)
{
    if (node != &_rootNode && node->object) {
        _disconnectDirtyChanged(node->object);
    }
    for (TreeNode *child : std::as_const(node->children)) {
        _disconnectSubtree(child);
    }
}

void QmlObjectTreeModel::_deleteSubtree(TreeNode *node, bool deleteObjects)
{
    for (TreeNode *child : std::as_const(node->children)) {
        _deleteSubtree(child, deleteObjects);
        if (deleteObjects && child->object) {
            child->object->deleteLater();
        }
        delete child;
    }
    node->children.clear();
}

void QmlObjectTreeModel::_updateSeparators(const QModelIndex &parentIndex, int firstRow)
{
    const TreeNode *node = _nodeFromIndex(parentIndex);
    if (!node) {
        return;
    }
    const int last = static_cast<int>(node->children.count()) - 1;
    const int first = qMin(firstRow, last);
    if (first < 0) {
        return;
    }
    emit dataChanged(index(first, 0, parentIndex), index(last, 0, parentIndex), {SeparatorRole});
}

#include "moc_QmlObjectTreeModel.cpp"
