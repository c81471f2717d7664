#include "LoggingCategoryTreeModel.h"
#include "ZVRLoggingCategoryItem.h"

#include <algorithm>

LoggingCategoryTreeModel::LoggingCategoryTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

LoggingCategoryTreeModel::~LoggingCategoryTreeModel() = default;

const LoggingCategoryTreeNode *LoggingCategoryTreeModel::_node(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<const LoggingCategoryTreeNode *>(index.internalPointer()) : &_root;
}

QModelIndex LoggingCategoryTreeModel::_indexOf(const LoggingCategoryTreeNode *node) const
{
    if (!node || node == &_root || !node->parent) {
        return QModelIndex();
    }
    const auto &siblings = node->parent->children;
    const auto it = std::find_if(siblings.cbegin(), siblings.cend(), [node](const auto &child) { return child.get() == node; });
    if (it == siblings.cend()) {
        return QModelIndex();
    }
    return createIndex(static_cast<int>(std::distance(siblings.cbegin(), it)), 0, const_cast<LoggingCategoryTreeNode *>(node));
}

QModelIndex LoggingCategoryTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const LoggingCategoryTreeNode *parentNode = _node(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(parentNode->children.size())) {
        return QModelIndex();
    }
    return createIndex(row, 0, parentNode->children.at(row).get());
}

QModelIndex LoggingCategoryTreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return QModelIndex();
    }
    return _indexOf(_node(index)->parent);
}

int LoggingCategoryTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0) {
        return 0;
    }
    return static_cast<int>(_node(parent)->children.size());
}

int LoggingCategoryTreeModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

bool LoggingCategoryTreeModel::hasChildren(const QModelIndex &parent) const
{
    return !_node(parent)->children.empty();
}

QVariant LoggingCategoryTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return QVariant();
    }
    const ZVRLoggingCategoryItem *item = _node(index)->item;
    if (!item) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    case ShortNameRole:
        return item->shortName();
    case FullNameRole:
        return item->fullName();
    case EnabledRole:
        return item->enabled();
    default:
        return QVariant();
    }
}

bool LoggingCategoryTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != EnabledRole || !index.isValid()) {
        return false;
    }
    ZVRLoggingCategoryItem *item = _node(index)->item;
    if (!item) {
        return false;
    }
    item->setEnabled(value.toBool());
    emit dataChanged(index, index, {EnabledRole});
    return true;
}

Qt::ItemFlags LoggingCategoryTreeModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    if (index.isValid()) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

QHash<int, QByteArray> LoggingCategoryTreeModel::roleNames() const
{
    return {
        {Qt::DisplayRole, QByteArrayLiteral("display")},
        {ShortNameRole, QByteArrayLiteral("shortName")},
        {FullNameRole, QByteArrayLiteral("fullName")},
        {EnabledRole, QByteArrayLiteral("categoryEnabled")},
    };
}

void LoggingCategoryTreeModel::insertCategory(const QStringList &parts, const QString &fullName, ZVRLoggingCategoryItem *item)
{
    Q_UNUSED(fullName)
    if (parts.isEmpty() || !item) {
        return;
    }

    LoggingCategoryTreeNode *current = &_root;
    QString path;
    for (qsizetype i = 0; i < parts.size() - 1; ++i) {
        const QString &part = parts.at(i);
        if (!path.isEmpty()) {
            path += QLatin1Char('.');
        }
        path += part;

        // A registered leaf of the same name is reused as the parent.
        const auto it = std::find_if(current->children.cbegin(), current->children.cend(), [&part](const auto &child) {
            return child->item->shortName() == part;
        });
        if (it != current->children.cend()) {
            current = it->get();
        } else {
            auto *intermediate = new ZVRLoggingCategoryItem(part, path + QLatin1Char('.'), false, this);
            current = _insertNode(current, intermediate);
        }
    }
    (void) _insertNode(current, item);
}

LoggingCategoryTreeNode *LoggingCategoryTreeModel::_insertNode(LoggingCategoryTreeNode *parentNode, ZVRLoggingCategoryItem *item)
{
    auto &siblings = parentNode->children;
    const QString shortName = item->shortName();
    const auto it = std::find_if(siblings.cbegin(), siblings.cend(), [&shortName](const auto &child) {
        return child->item->shortName().compare(shortName) >= 0;
    });
    const int row = static_cast<int>(std::distance(siblings.cbegin(), it));

    auto node = std::make_unique<LoggingCategoryTreeNode>();
    node->item = item;
    node->parent = parentNode;
    LoggingCategoryTreeNode *raw = node.get();

    beginInsertRows(_indexOf(parentNode), row, row);
    (void) siblings.insert(siblings.begin() + row, std::move(node));
    endInsertRows();

    (void) connect(item, &ZVRLoggingCategoryItem::enabledChanged, this, [this, raw]() {
        const QModelIndex changed = _indexOf(raw);
        if (changed.isValid()) {
            emit dataChanged(changed, changed, {EnabledRole});
        }
    });
    return raw;
}

void LoggingCategoryTreeModel::forEachItem(const std::function<void(ZVRLoggingCategoryItem *)> &callback) const
{
    const std::function<void(const LoggingCategoryTreeNode *)> walk = [&](const LoggingCategoryTreeNode *node) {
        for (const auto &child : node->children) {
            callback(child->item);
            walk(child.get());
        }
    };
    walk(&_root);
}

#include "moc_LoggingCategoryTreeModel.cpp"
