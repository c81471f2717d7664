#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QVariant>

#include "ZVRLoggingCategory.h"

class Fact;

ZVR_DECLARE_LOGGING_CATEGORY(ParameterEditorControllerLog)

// The parameter editor's four-column table of parameter Facts: favourite, name, value and
// description. The value column holds the Fact itself so the view formats its value.
// The Facts belong to the vehicle's parameter manager; the model never deletes one.
class ParameterTableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged)

public:
    enum Column { FavoriteColumn = 0, NameColumn, ValueColumn, DescriptionColumn, ColumnCount };
    static constexpr int FactRole = Qt::UserRole + 1;

    explicit ParameterTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A row out of range is warned about and clamped.
    void insert(int row, Fact *fact);
    void append(Fact *fact) { insert(rowCount(), fact); }
    // Null, with a warning, for a row out of range.
    Fact *factAt(int row) const;

    // Bulk changes nest; the view hears of them once, when the outermost one ends.
    void beginReset();
    void endReset();
    void clear();

signals:
    void rowCountChanged(int count);

private:
    QList<QList<QVariant>> _rows;
    int _resetNesting = 0;
};

Q_DECLARE_METATYPE(ParameterTableModel *)
