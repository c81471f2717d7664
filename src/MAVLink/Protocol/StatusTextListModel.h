#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

struct StatusTextEntry;

// The vehicle's stored messages as rows for a list view, newest first, so a view
// creates only the lines it shows however long the history is.
class StatusTextListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int droppedCount READ droppedCount NOTIFY droppedCountChanged)

public:
    enum Roles { LineRole = Qt::UserRole + 1, TextRole, SeverityRole, ComponentIdRole };

    // Reads the handler's list, oldest first; the handler reports each change.
    explicit StatusTextListModel(const QList<StatusTextEntry *> &entries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(_entries.size()); }
    // Older messages removed to keep the history within its cap, since the last clear.
    int droppedCount() const { return _droppedCount; }

    // Called by the handler around its own list changes.
    void beginAppend();
    void endAppend();
    void beginDropOldest();
    void endDropOldest();
    void beginClear();
    void endClear();

signals:
    void countChanged();
    void droppedCountChanged();

private:
    const QList<StatusTextEntry *> &_entries;
    int _droppedCount = 0;
};
