#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

class ZVRLoggingCategoryItem;

// All registered categories, sorted by full name.
class LoggingCategoryFlatModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        ShortNameRole = Qt::UserRole + 1,
        FullNameRole,
        EnabledRole,
    };
    Q_ENUM(Roles)

    explicit LoggingCategoryFlatModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The model does not own the item.
    void insertSorted(ZVRLoggingCategoryItem *item);

    const QList<ZVRLoggingCategoryItem *> &items() const { return _items; }

private:
    bool _validRow(const QModelIndex &index) const;

    QList<ZVRLoggingCategoryItem *> _items;
};
