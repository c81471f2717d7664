#pragma once

#include "LogEntryTableModel.h"

#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <deque>
#include <functional>
#include <vector>

// The bounded, filterable in-memory list of captured entries. Entries arrive
// in batches (16 ms or 200 entries) and the oldest are dropped first.
class LogModel : public LogEntryTableModel
{
    Q_OBJECT
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(int maxEntries READ maxEntries WRITE setMaxEntries NOTIFY maxEntriesChanged)
    Q_PROPERTY(QStringList categoriesList READ categoriesList NOTIFY categoriesChanged)
    Q_PROPERTY(int filterLevel READ filterLevel WRITE setFilterLevel NOTIFY filterLevelChanged)
    Q_PROPERTY(QString filterCategory READ filterCategory WRITE setFilterCategory NOTIFY filterCategoryChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    Q_PROPERTY(bool filterRegex READ filterRegex WRITE setFilterRegex NOTIFY filterRegexChanged)
    Q_PROPERTY(bool filterRegexValid READ filterRegexValid NOTIFY filterRegexValidChanged)

public:
    static constexpr int kMinimumEntries = 1000;
    static constexpr int kDefaultMaxEntries = 100000;
    static constexpr int kBatchSize = 200;
    static constexpr int kFlushIntervalMs = 16;
    static constexpr int kFilterDebounceMs = 200;

    explicit LogModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    const LogEntry *entryAt(int row) const override;

    int totalCount() const { return static_cast<int>(_entries.size()); }
    int maxEntries() const { return _maxEntries; }
    void setMaxEntries(int maxEntries);
    QStringList categoriesList() const;
    int filterLevel() const { return _filterLevel; }
    void setFilterLevel(int level);
    QString filterCategory() const { return _filterCategory; }
    void setFilterCategory(const QString &category);
    QString filterText() const { return _filterText; }
    void setFilterText(const QString &text);
    bool filterRegex() const { return _filterRegex; }
    void setFilterRegex(bool regex);
    bool filterRegexValid() const { return !_filterRegex || _regex.isValid(); }

    Q_INVOKABLE void setFilterTextDeferred(const QString &text);
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void clear();

    void addEntry(const LogEntry &entry);
    QList<LogEntry> allEntries() const;

    // Where the time column learns whether to show elapsed or wall-clock time;
    // the log manager points it at the application setting. Default: elapsed.
    void setElapsedTimeSource(std::function<bool()> source);

    // Announces that the display of the time column changed.
    void refreshTimestampColumn();

signals:
    void totalCountChanged();
    void maxEntriesChanged();
    void categoriesChanged();
    void filterLevelChanged();
    void filterCategoryChanged();
    void filterTextChanged();
    void filterRegexChanged();
    void filterRegexValidChanged();

private slots:
    void _flushPending();

private:
    bool _matchesFilter(const LogEntry &entry) const;
    bool _filterActive() const;
    void _rebuildFilteredIndices();
    void _compileRegex();
    void _applyPendingFilterText();
    QVariant _timestampDisplay(const LogEntry &entry, bool elapsed) const;

    std::deque<LogEntry> _entries;
    QList<LogEntry> _pending;
    std::vector<int> _filteredRows;
    bool _noFilter = true;

    QTimer _flushTimer;
    QTimer _filterDebounceTimer;
    QString _pendingFilterText;

    int _maxEntries = kDefaultMaxEntries;
    int _filterLevel = 0;
    QString _filterCategory;
    QString _filterText;
    bool _filterRegex = false;
    QRegularExpression _regex;

    QSet<QString> _categories;
    mutable QStringList _categoriesList;
    mutable bool _categoriesStale = false;

    std::function<bool()> _elapsedTimeSource;
};
