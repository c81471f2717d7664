#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class ZVRLoggingCategoryItem;

struct LoggingCategoryTreeNode
{
    ZVRLoggingCategoryItem *item = nullptr; // none only on the root
    LoggingCategoryTreeNode *parent = nullptr;
    std::vector<std::unique_ptr<LoggingCategoryTreeNode>> children;
};

// The registered categories split on their dots, so a whole area can be
// switched at once through its intermediate node ("Comms.").
class LoggingCategoryTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Roles {
        ShortNameRole = Qt::UserRole + 1,
        FullNameRole,
        EnabledRole,
    };
    Q_ENUM(Roles)

    explicit LoggingCategoryTreeModel(QObject *parent = nullptr);
    ~LoggingCategoryTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // parts: the registered name split on "." without empty parts.
    void insertCategory(const QStringList &parts, const QString &fullName, ZVRLoggingCategoryItem *item);

    // Depth first: a node's item before its children's.
    void forEachItem(const std::function<void(ZVRLoggingCategoryItem *)> &callback) const;

private:
    const LoggingCategoryTreeNode *_node(const QModelIndex &index) const;
    QModelIndex _indexOf(const LoggingCategoryTreeNode *node) const;
    LoggingCategoryTreeNode *_insertNode(LoggingCategoryTreeNode *parentNode, ZVRLoggingCategoryItem *item);

    LoggingCategoryTreeNode _root;
};
