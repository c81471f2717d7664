#include "LoggingCategoryFlatModel.h"
#include "ZVRLoggingCategoryItem.h"

#include <algorithm>

LoggingCategoryFlatModel::LoggingCategoryFlatModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int LoggingCategoryFlatModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_items.size());
}

bool LoggingCategoryFlatModel::_validRow(const QModelIndex &index) const
{
    return index.isValid() && index.row() >= 0 && index.row() < _items.size();
}

QVariant LoggingCategoryFlatModel::data(const QModelIndex &index, int role) const
{
    if (!_validRow(index)) {
        return QVariant();
    }
    const ZVRLoggingCategoryItem *item = _items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case FullNameRole:
        return item->fullName();
    case ShortNameRole:
        return item->shortName();
    case EnabledRole:
        return item->enabled();
    default:
        return QVariant();
    }
}

bool LoggingCategoryFlatModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != EnabledRole || !_validRow(index)) {
        return false;
    }
    _items.at(index.row())->setEnabled(value.toBool());
    emit dataChanged(index, index, {EnabledRole});
    return true;
}

Qt::ItemFlags LoggingCategoryFlatModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (index.isValid()) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

QHash<int, QByteArray> LoggingCategoryFlatModel::roleNames() const
{
    return {
        {Qt::DisplayRole, QByteArrayLiteral("display")},
        {ShortNameRole, QByteArrayLiteral("shortName")},
        {FullNameRole, QByteArrayLiteral("fullName")},
        {EnabledRole, QByteArrayLiteral("categoryEnabled")},
    };
}

void LoggingCategoryFlatModel::insertSorted(ZVRLoggingCategoryItem *item)
{
    const QString fullName = item->fullName();
    const auto it = std::find_if(_items.cbegin(), _items.cend(), [&fullName](const ZVRLoggingCategoryItem *existing) {
        return existing->fullName().compare(fullName) >= 0;
    });
    const int row = static_cast<int>(std::distance(_items.cbegin(), it));

    beginInsertRows(QModelIndex(), row, row);
    _items.insert(row, item);
    endInsertRows();

    (void) connect(item, &ZVRLoggingCategoryItem::enabledChanged, this, [this, item]() {
        const int itemRow = static_cast<int>(_items.indexOf(item));
        if (itemRow >= 0) {
            const QModelIndex changed = index(itemRow);
            emit dataChanged(changed, changed, {EnabledRole});
        }
    });
}

#include "moc_LoggingCategoryFlatModel.cpp"
