#include "ParameterTableModel.h"

#include "Fact.h"

#include <algorithm>

ParameterTableModel::ParameterTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int ParameterTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_rows.count());
}

int ParameterTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ParameterTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0
        || index.row() >= _rows.count() || index.column() >= ColumnCount) {
        return QVariant();
    }
    const QList<QVariant> &row = _rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.at(index.column());
    case FactRole:
        return row.at(ValueColumn);
    default:
        return QVariant();
    }
}

QVariant ParameterTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QVariant();
    }
    switch (section) {
    case FavoriteColumn:
        return tr("Fav");
    case NameColumn:
        return tr("Name");
    case ValueColumn:
        return tr("Value");
    case DescriptionColumn:
        return tr("Description");
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ParameterTableModel::roleNames() const
{
    return {{Qt::DisplayRole, QByteArrayLiteral("display")}, {FactRole, QByteArrayLiteral("fact")}};
}

void ParameterTableModel::insert(int row, Fact *fact)
{
    if (row < 0 || row > _rows.count()) {
        qCWarning(ParameterEditorControllerLog) << "Invalid row row:rowCount" << row << _rows.count();
        row = std::clamp(row, 0, static_cast<int>(_rows.count()));
    }
    // The description is taken now: rows are rebuilt, never refreshed.
    QList<QVariant> cells{QString(), fact ? fact->name() : QString(), QVariant::fromValue(fact),
                          fact ? fact->shortDescription() : QString()};
    if (_resetNesting > 0) {
        _rows.insert(row, std::move(cells));
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    _rows.insert(row, std::move(cells));
    endInsertRows();
    emit rowCountChanged(rowCount());
}

Fact *ParameterTableModel::factAt(int row) const
{
    if (row < 0 || row >= _rows.count()) {
        qCWarning(ParameterEditorControllerLog) << "Invalid row row:rowCount" << row << _rows.count();
        return nullptr;
    }
    return _rows.at(row).at(ValueColumn).value<Fact *>();
}

void ParameterTableModel::beginReset()
{
    if (_resetNesting == 0) {
        beginResetModel();
    }
    ++_resetNesting;
}

void ParameterTableModel::endReset()
{
    if (_resetNesting == 0) {
        qCWarning(ParameterEditorControllerLog) << "ParameterTableModel::endReset called without prior beginReset";
        return;
    }
    if (--_resetNesting == 0) {
        endResetModel();
        emit rowCountChanged(rowCount());
    }
}

void ParameterTableModel::clear()
{
    beginReset();
    _rows.clear();
    endReset();
}

#include "moc_ParameterTableModel.cpp"
