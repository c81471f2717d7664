#include "ZVRLoggingCategoryManager.h"
#include "LoggingCategoryFlatModel.h"
#include "LoggingCategoryTreeModel.h"
#include "ZVRLoggingCategory.h"
#include "ZVRLoggingCategoryItem.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QThread>
#include <QtCore/QSettings>

#include <algorithm>
#include <atomic>

ZVR_LOGGING_CATEGORY(ZVRLoggingCategoryManagerLog, "Utilities.ZVRLoggingCategoryManager")

namespace {
// Read by the category filter on any thread.
std::atomic<ZVRLoggingCategoryManager *> s_instance{nullptr};

// The filter Qt had before ours (it applies the logging rules). Written once,
// before the first installation of ours, so later re-installs never chain to ourselves.
std::atomic<QLoggingCategory::CategoryFilter> s_previousFilter{nullptr};
std::atomic<bool> s_previousFilterKept{false};

constexpr const char *kFiltersGroup = "LoggingFilters";

// Guards the names declared before the registry exists.
QMutex &pendingMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList *&pendingNames()
{
    static QStringList *names = nullptr;
    return names;
}
} // namespace

ZVRLoggingCategoryManager::ZVRLoggingCategoryManager(QObject *parent)
    : QObject(parent)
{
    s_instance.store(this, std::memory_order_release);

    _treeModel = new LoggingCategoryTreeModel(this);
    _flatModel = new LoggingCategoryFlatModel(this);
    _filteredFlatModel.setSourceModel(_flatModel);
    _filteredFlatModel.setFilterRole(LoggingCategoryFlatModel::FullNameRole);
    _filteredFlatModel.setFilterCaseSensitivity(Qt::CaseInsensitive);

    {
        QSettings settings;
        settings.beginGroup(QLatin1String(kFiltersGroup));
        const QStringList keys = settings.childKeys();
        QWriteLocker lock(&_lock);
        for (const QString &key : keys) {
            if (settings.value(key).toBool()) {
                _persistedNames.insert(key);
            }
        }
    }

    QMutexLocker lock(&pendingMutex());
    if (QStringList *pending = pendingNames()) {
        for (const QString &name : std::as_const(*pending)) {
            registerCategory(name);
        }
        delete pending;
        pendingNames() = nullptr;
    }
}

ZVRLoggingCategoryManager::~ZVRLoggingCategoryManager()
{
    ZVRLoggingCategoryManager *self = this;
    (void) s_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

ZVRLoggingCategoryManager *ZVRLoggingCategoryManager::instance()
{
    ZVRLoggingCategoryManager *manager = s_instance.load(std::memory_order_acquire);
    if (!manager) {
        manager = new ZVRLoggingCategoryManager();
    }
    return manager;
}

void ZVRLoggingCategoryManager::registerOrQueue(const QString &fullName)
{
    // Checked under the mutex so a name cannot slip in while the constructor drains the list.
    QMutexLocker lock(&pendingMutex());
    if (ZVRLoggingCategoryManager *manager = s_instance.load(std::memory_order_acquire)) {
        lock.unlock();
        // A library loaded on another thread (a QML plugin, by the engine's loader) makes its
        // categories there; the models and their items belong to the manager's thread.
        if (QThread::currentThread() != manager->thread()) {
            QMetaObject::invokeMethod(manager, [manager, fullName] { manager->registerCategory(fullName); },
                                      Qt::QueuedConnection);
            return;
        }
        manager->registerCategory(fullName);
        return;
    }
    if (!pendingNames()) {
        pendingNames() = new QStringList();
    }
    pendingNames()->append(fullName);
}

void ZVRLoggingCategoryManager::registerCategory(const QString &fullName)
{
    const QStringList parts = fullName.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        return;
    }
    if (_registeredNames.contains(fullName)) {
        return;
    }
    _registeredNames.insert(fullName);

    bool enabled = false;
    {
        QReadLocker lock(&_lock);
        enabled = _isCategoryEnabled(fullName);
    }

    auto *item = new ZVRLoggingCategoryItem(parts.last(), fullName, enabled, this);
    _flatModel->insertSorted(item);
    _treeModel->insertCategory(parts, fullName, item);
}

QStringList ZVRLoggingCategoryManager::registeredCategories() const
{
    QStringList names;
    names.reserve(_flatModel->items().size());
    for (const ZVRLoggingCategoryItem *item : _flatModel->items()) {
        names.append(item->fullName());
    }
    return names;
}

void ZVRLoggingCategoryManager::setFilterText(const QString &text)
{
    _filteredFlatModel.setFilterFixedString(text);
}

bool ZVRLoggingCategoryManager::isCategoryEnabled(const QString &fullCategoryName) const
{
    QReadLocker lock(&_lock);
    return _isCategoryEnabled(fullCategoryName);
}

bool ZVRLoggingCategoryManager::_isCategoryEnabled(const QString &name) const
{
    if (_fullLogging) {
        return true;
    }

    const QString base = name.endsWith(QLatin1Char('.')) ? name.chopped(1) : name;
    const auto matchesParent = [&base](const QString &parent) {
        return base == parent || (base.startsWith(parent) && base.size() > parent.size() && base.at(parent.size()) == QLatin1Char('.'));
    };

    for (const QString &entry : _commandLineNames) {
        if (matchesParent(entry)) {
            return true;
        }
    }

    if (_persistedNames.contains(name)) {
        return true;
    }

    for (const QString &entry : _persistedNames) {
        if (entry.endsWith(QLatin1Char('.')) && matchesParent(entry.chopped(1))) {
            return true;
        }
    }

    return false;
}

void ZVRLoggingCategoryManager::installFilter(const QString &loggingOptions)
{
    if (!loggingOptions.isEmpty()) {
        const QStringList parts = loggingOptions.split(QLatin1Char(','), Qt::SkipEmptyParts);
        QWriteLocker lock(&_lock);
        if (!parts.isEmpty() && parts.first() == QLatin1String("full")) {
            _fullLogging = true;
        } else {
            for (const QString &part : parts) {
                const QString trimmed = part.trimmed();
                // A blank-only entry would otherwise match nothing but clutter the set.
                if (!trimmed.isEmpty()) {
                    _commandLineNames.insert(trimmed);
                }
            }
        }
    }

    _refreshItemStates();
    _installCategoryFilter();
    qCDebug(ZVRLoggingCategoryManagerLog) << "Category filter installed";
}

void ZVRLoggingCategoryManager::_installCategoryFilter()
{
    const QLoggingCategory::CategoryFilter previous = QLoggingCategory::installFilter(&ZVRLoggingCategoryManager::_categoryFilter);
    if (!s_previousFilterKept.exchange(true)) {
        s_previousFilter.store(previous);
    }
}

void ZVRLoggingCategoryManager::_categoryFilter(QLoggingCategory *category)
{
    if (const QLoggingCategory::CategoryFilter previous = s_previousFilter.load()) {
        if (previous != &ZVRLoggingCategoryManager::_categoryFilter) {
            previous(category);
        }
    }

    const QString name = QString::fromLatin1(category->categoryName());
    if (name.startsWith(QLatin1String("qt."))) {
        // Its debug and warning output floods the log with binding noise.
        if (name.startsWith(QLatin1String("qt.qml.connections"))) {
            category->setEnabled(QtDebugMsg, false);
            category->setEnabled(QtWarningMsg, false);
        }
        return;
    }
    if (name == QLatin1String("qml") || name == QLatin1String("default")) {
        return;
    }

    // Once the registry is gone (late in shutdown) nothing counts as enabled, so
    // categories first used then keep debug off instead of taking Qt's default.
    const ZVRLoggingCategoryManager *manager = s_instance.load(std::memory_order_acquire);
    const bool enabled = manager && manager->isCategoryEnabled(name);
    // A category declared with a threshold of info (Qt's filter above left info on and debug
    // off) says something worth reading in every log: its info lines stay on.
    const bool infoByDefault = category->isInfoEnabled() && !category->isDebugEnabled();
    category->setEnabled(QtDebugMsg, enabled);
    category->setEnabled(QtInfoMsg, enabled || infoByDefault);
}

void ZVRLoggingCategoryManager::setCategoryEnabled(const QString &fullCategoryName, bool enable)
{
    qCDebug(ZVRLoggingCategoryManagerLog) << "Set category enabled" << fullCategoryName << (enable ? "true" : "false");

    {
        QWriteLocker lock(&_lock);
        if (enable) {
            _persistedNames.insert(fullCategoryName);
        } else {
            _persistedNames.remove(fullCategoryName);
        }
    }

    {
        QSettings settings;
        settings.beginGroup(QLatin1String(kFiltersGroup));
        if (enable) {
            settings.setValue(fullCategoryName, true);
        } else {
            settings.remove(fullCategoryName);
        }
    }

    _installCategoryFilter();
    _refreshItemStates();
    emit enabledCategoriesChanged();
}

void ZVRLoggingCategoryManager::disableAllCategories()
{
    qCDebug(ZVRLoggingCategoryManagerLog) << "Disabling all categories";

    {
        QWriteLocker lock(&_lock);
        _persistedNames.clear();
    }

    {
        QSettings settings;
        settings.beginGroup(QLatin1String(kFiltersGroup));
        settings.remove(QString());
    }

    _refreshItemStates();
    _installCategoryFilter();
    emit enabledCategoriesChanged();
}

QStringList ZVRLoggingCategoryManager::enabledCategories() const
{
    QStringList result;
    {
        QReadLocker lock(&_lock);
        result.reserve(_persistedNames.size());
        for (const QString &name : _persistedNames) {
            result.append(name.endsWith(QLatin1Char('.')) ? name + QLatin1Char('*') : name);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

void ZVRLoggingCategoryManager::_refreshItemStates()
{
    QList<QPair<ZVRLoggingCategoryItem *, bool>> states;
    {
        QReadLocker lock(&_lock);
        QSet<const ZVRLoggingCategoryItem *> seen;
        for (ZVRLoggingCategoryItem *item : _flatModel->items()) {
            seen.insert(item);
            states.append({item, _isCategoryEnabled(item->fullName())});
        }
        _treeModel->forEachItem([&](ZVRLoggingCategoryItem *item) {
            if (!seen.contains(item)) {
                states.append({item, _isCategoryEnabled(item->fullName())});
            }
        });
    }

    for (const auto &[item, enabled] : std::as_const(states)) {
        if (item->enabled() != enabled) {
            item->syncEnabled(enabled);
        }
    }
}

#include "moc_ZVRLoggingCategoryManager.cpp"
