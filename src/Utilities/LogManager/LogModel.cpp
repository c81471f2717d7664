#include "LogModel.h"

#include "ZVRLoggingCategory.h"

#include <algorithm>

ZVR_LOGGING_CATEGORY(LogModelLog, "Utilities.LogModel")

LogModel::LogModel(QObject *parent)
    : LogEntryTableModel(parent)
{
    _flushTimer.setSingleShot(true);
    _flushTimer.setInterval(kFlushIntervalMs);
    (void) connect(&_flushTimer, &QTimer::timeout, this, &LogModel::_flushPending);

    _filterDebounceTimer.setSingleShot(true);
    _filterDebounceTimer.setInterval(kFilterDebounceMs);
    (void) connect(&_filterDebounceTimer, &QTimer::timeout, this, &LogModel::_applyPendingFilterText);

    _regex.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
}

int LogModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    return _noFilter ? static_cast<int>(_entries.size()) : static_cast<int>(_filteredRows.size());
}

const LogEntry *LogModel::entryAt(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    const size_t position = _noFilter ? static_cast<size_t>(row) : static_cast<size_t>(_filteredRows.at(static_cast<size_t>(row)));
    return &_entries.at(position);
}

QVariant LogModel::_timestampDisplay(const LogEntry &entry, bool elapsed) const
{
    if (elapsed) {
        return entry.columnDisplayData(LogEntry::TimestampColumn);
    }
    return entry.timestamp.toString(QStringLiteral("hh:mm:ss.zzz"));
}

QVariant LogModel::data(const QModelIndex &index, int role) const
{
    const LogEntry *entry = index.isValid() ? entryAt(index.row()) : nullptr;
    if (!entry) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        if (index.column() == LogEntry::TimestampColumn) {
            return _timestampDisplay(*entry, !_elapsedTimeSource || _elapsedTimeSource());
        }
        return entry->columnDisplayData(index.column());
    }
    return entry->roleData(role);
}

void LogModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    if (index.column() != LogEntry::TimestampColumn) {
        LogEntryTableModel::multiData(index, roleDataSpan);
        return;
    }
    const LogEntry *entry = index.isValid() ? entryAt(index.row()) : nullptr;
    if (!entry) {
        return;
    }
    const bool elapsed = !_elapsedTimeSource || _elapsedTimeSource();
    for (QModelRoleData &roleData : roleDataSpan) {
        if (roleData.role() == Qt::DisplayRole) {
            roleData.setData(_timestampDisplay(*entry, elapsed));
        } else {
            roleData.setData(entry->roleData(roleData.role()));
        }
    }
}

void LogModel::setElapsedTimeSource(std::function<bool()> source)
{
    _elapsedTimeSource = std::move(source);
}

void LogModel::refreshTimestampColumn()
{
    const int rows = rowCount();
    if (rows == 0) {
        return;
    }
    emit dataChanged(index(0, LogEntry::TimestampColumn), index(rows - 1, LogEntry::TimestampColumn), {Qt::DisplayRole});
}

void LogModel::addEntry(const LogEntry &entry)
{
    _pending.append(entry);
    if (_pending.size() >= kBatchSize) {
        _flushTimer.stop();
        _flushPending();
    } else if (!_flushTimer.isActive()) {
        _flushTimer.start();
    }
}

QList<LogEntry> LogModel::allEntries() const
{
    return QList<LogEntry>(_entries.cbegin(), _entries.cend());
}

void LogModel::_flushPending()
{
    _flushTimer.stop();
    if (_pending.isEmpty()) {
        return;
    }

    const qsizetype stored = static_cast<qsizetype>(_entries.size());
    const qsizetype batch = _pending.size();

    // Drop the oldest stored entries to make room.
    const qsizetype excess = stored + batch - _maxEntries;
    const qsizetype removeStored = std::min(std::max<qsizetype>(excess, 0), stored);
    if (removeStored > 0) {
        if (_noFilter) {
            beginRemoveRows(QModelIndex(), 0, static_cast<int>(removeStored - 1));
            _entries.erase(_entries.begin(), _entries.begin() + removeStored);
            endRemoveRows();
        } else {
            const auto firstKept = std::lower_bound(_filteredRows.begin(), _filteredRows.end(), static_cast<int>(removeStored));
            const int dropped = static_cast<int>(std::distance(_filteredRows.begin(), firstKept));
            if (dropped > 0) {
                beginRemoveRows(QModelIndex(), 0, dropped - 1);
                _filteredRows.erase(_filteredRows.begin(), firstKept);
                endRemoveRows();
            } else {
                _filteredRows.erase(_filteredRows.begin(), firstKept);
            }
            _entries.erase(_entries.begin(), _entries.begin() + removeStored);
            for (int &position : _filteredRows) {
                position -= static_cast<int>(removeStored);
            }
        }
    }

    bool newCategory = false;
    for (const LogEntry &entry : std::as_const(_pending)) {
        if (!entry.category.isEmpty() && !_categories.contains(entry.category)) {
            _categories.insert(entry.category);
            newCategory = true;
        }
    }

    // A batch larger than the capacity keeps only its newest entries.
    const qsizetype skip = std::max<qsizetype>(static_cast<qsizetype>(_entries.size()) + batch - _maxEntries, 0);

    const int oldCount = static_cast<int>(_entries.size());
    const int newCount = oldCount + static_cast<int>(batch - skip);
    const auto storeBatch = [this, skip, batch]() {
        for (qsizetype i = skip; i < batch; ++i) {
            _entries.push_back(std::move(_pending[i]));
        }
        _pending.clear();
    };

    if (newCount == oldCount) {
        storeBatch();
    } else {
        if (_noFilter) {
            beginInsertRows(QModelIndex(), oldCount, newCount - 1);
            storeBatch();
            endInsertRows();
        } else {
            storeBatch();
            std::vector<int> passing;
            for (int position = oldCount; position < newCount; ++position) {
                if (_matchesFilter(_entries.at(static_cast<size_t>(position)))) {
                    passing.push_back(position);
                }
            }
            if (!passing.empty()) {
                const int firstRow = static_cast<int>(_filteredRows.size());
                beginInsertRows(QModelIndex(), firstRow, firstRow + static_cast<int>(passing.size()) - 1);
                _filteredRows.insert(_filteredRows.end(), passing.cbegin(), passing.cend());
                endInsertRows();
            }
        }
    }

    emit totalCountChanged();
    if (newCategory) {
        _categoriesStale = true;
        emit categoriesChanged();
    }
}

bool LogModel::_matchesFilter(const LogEntry &entry) const
{
    if (entry.level < _filterLevel) {
        return false;
    }
    if (!_filterCategory.isEmpty() && !entry.category.contains(_filterCategory, Qt::CaseInsensitive)) {
        return false;
    }
    if (_filterText.isEmpty()) {
        return true;
    }
    if (_filterRegex) {
        return _regex.isValid() && _regex.match(entry.message).hasMatch();
    }
    return entry.message.contains(_filterText, Qt::CaseInsensitive);
}

bool LogModel::_filterActive() const
{
    return _filterLevel > 0 || !_filterCategory.isEmpty() || !_filterText.isEmpty();
}

void LogModel::_rebuildFilteredIndices()
{
    beginResetModel();
    _filteredRows.clear();
    _noFilter = !_filterActive();
    if (!_noFilter) {
        for (size_t position = 0; position < _entries.size(); ++position) {
            if (_matchesFilter(_entries.at(position))) {
                _filteredRows.push_back(static_cast<int>(position));
            }
        }
    }
    endResetModel();
}

void LogModel::_compileRegex()
{
    _regex.setPattern(_filterText);
}

void LogModel::setMaxEntries(int maxEntries)
{
    maxEntries = std::max(maxEntries, kMinimumEntries);
    if (maxEntries == _maxEntries) {
        return;
    }
    _maxEntries = maxEntries;
    emit maxEntriesChanged();
}

QStringList LogModel::categoriesList() const
{
    if (_categoriesStale) {
        _categoriesList = QStringList(_categories.cbegin(), _categories.cend());
        std::sort(_categoriesList.begin(), _categoriesList.end());
        _categoriesStale = false;
    }
    return _categoriesList;
}

void LogModel::setFilterLevel(int level)
{
    if (level == _filterLevel) {
        return;
    }
    _filterLevel = level;
    emit filterLevelChanged();
    _rebuildFilteredIndices();
}

void LogModel::setFilterCategory(const QString &category)
{
    if (category == _filterCategory) {
        return;
    }
    _filterCategory = category;
    emit filterCategoryChanged();
    _rebuildFilteredIndices();
}

void LogModel::setFilterText(const QString &text)
{
    if (text == _filterText) {
        return;
    }
    _pendingFilterText = text;
    _filterDebounceTimer.stop();
    _filterText = text;
    emit filterTextChanged();
    // Compiled even while the switch is off, so the validity is never stale.
    _compileRegex();
    if (_filterRegex) {
        emit filterRegexValidChanged();
    }
    _rebuildFilteredIndices();
}

void LogModel::setFilterRegex(bool regex)
{
    if (regex == _filterRegex) {
        return;
    }
    _filterRegex = regex;
    emit filterRegexChanged();
    _compileRegex();
    emit filterRegexValidChanged();
    _rebuildFilteredIndices();
}

void LogModel::setFilterTextDeferred(const QString &text)
{
    if (text == _pendingFilterText) {
        return;
    }
    _pendingFilterText = text;
    _filterDebounceTimer.start();
}

void LogModel::_applyPendingFilterText()
{
    if (_pendingFilterText == _filterText) {
        return;
    }
    _filterText = _pendingFilterText;
    emit filterTextChanged();
    _compileRegex();
    if (_filterRegex) {
        emit filterRegexValidChanged();
    }
    _rebuildFilteredIndices();
}

void LogModel::clearFilters()
{
    _filterDebounceTimer.stop();
    _pendingFilterText.clear();

    bool changed = false;
    if (_filterLevel != 0) {
        _filterLevel = 0;
        emit filterLevelChanged();
        changed = true;
    }
    if (!_filterCategory.isEmpty()) {
        _filterCategory.clear();
        emit filterCategoryChanged();
        changed = true;
    }
    if (!_filterText.isEmpty()) {
        _filterText.clear();
        _compileRegex();
        emit filterTextChanged();
        changed = true;
    }
    if (_filterRegex) {
        _filterRegex = false;
        emit filterRegexChanged();
        emit filterRegexValidChanged();
        changed = true;
    }
    if (changed) {
        _rebuildFilteredIndices();
    }
}

void LogModel::clear()
{
    _flushTimer.stop();
    _pending.clear();

    beginResetModel();
    _entries.clear();
    _filteredRows.clear();
    _noFilter = !_filterActive();
    endResetModel();
    emit totalCountChanged();

    _categories.clear();
    _categoriesStale = true;
    emit categoriesChanged();
}

#include "moc_LogModel.cpp"
