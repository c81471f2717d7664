#pragma once

#include <QtCore/QLoggingCategory>
#include <QtCore/QObject>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSet>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QString>
#include <QtCore/QStringList>

class LoggingCategoryFlatModel;
class LoggingCategoryTreeModel;

// Registry of every declared logging-category name. Decides, through a Qt
// category filter, whether debug and info output of each category passes, and
// keeps the user's choices in the settings group "LoggingFilters".
class ZVRLoggingCategoryManager : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("LoggingCategoryFlatModel.h")
    Q_MOC_INCLUDE("LoggingCategoryTreeModel.h")
    Q_PROPERTY(LoggingCategoryTreeModel *treeModel READ treeModel CONSTANT)
    Q_PROPERTY(LoggingCategoryFlatModel *flatModel READ flatModel CONSTANT)
    Q_PROPERTY(QSortFilterProxyModel *filteredFlatModel READ filteredFlatModel CONSTANT)
    Q_PROPERTY(QStringList enabledCategories READ enabledCategories NOTIFY enabledCategoriesChanged)

public:
    // The constructor makes the new object the process-wide instance.
    explicit ZVRLoggingCategoryManager(QObject *parent = nullptr);
    ~ZVRLoggingCategoryManager() override;

    // Created on first use; lives until the process ends.
    static ZVRLoggingCategoryManager *instance();

    LoggingCategoryTreeModel *treeModel() const { return _treeModel; }
    LoggingCategoryFlatModel *flatModel() const { return _flatModel; }
    QSortFilterProxyModel *filteredFlatModel() { return &_filteredFlatModel; }

    QStringList enabledCategories() const;

    Q_INVOKABLE void setFilterText(const QString &text);
    Q_INVOKABLE bool isCategoryEnabled(const QString &fullCategoryName) const;
    Q_INVOKABLE void setCategoryEnabled(const QString &fullCategoryName, bool enable);
    Q_INVOKABLE void disableAllCategories();

    void registerCategory(const QString &fullName);

    // Full names of the registered categories, sorted.
    QStringList registeredCategories() const;

    // loggingOptions: the text of the "logging" command-line option.
    void installFilter(const QString &loggingOptions);

    // Called by ZVRLoggingCategory during static initialisation: registers at once
    // when the registry exists, otherwise keeps the name until it does.
    static void registerOrQueue(const QString &fullName);

signals:
    void enabledCategoriesChanged();

private:
    // Callers hold _lock.
    bool _isCategoryEnabled(const QString &name) const;
    void _refreshItemStates();
    void _installCategoryFilter();

    static void _categoryFilter(QLoggingCategory *category);

    LoggingCategoryTreeModel *_treeModel = nullptr;
    LoggingCategoryFlatModel *_flatModel = nullptr;
    QSortFilterProxyModel _filteredFlatModel;

    // Guards _persistedNames, _commandLineNames and _fullLogging: Qt calls the
    // category filter from whichever thread creates a category.
    mutable QReadWriteLock _lock;
    QSet<QString> _persistedNames;
    // Two files may declare the same category; it is listed once.
    QSet<QString> _registeredNames;
    QSet<QString> _commandLineNames;
    bool _fullLogging = false;
};
