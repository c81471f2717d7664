#include "ParameterEditorController.h"

#include "AppSettings.h"
#include "Fact.h"
#include "ParameterEditorCategory.h"
#include "ParameterEditorGroup.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "Vehicle.h"

#include <QtCore/QRegularExpression>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include <algorithm>

ZVR_LOGGING_CATEGORY(ParameterEditorControllerLog, "QMLControls.ParameterEditorController")

namespace {

const QString kStandardCategory = QStringLiteral("Standard");
const QString kOtherCategory = QStringLiteral("Other");

QStringList sortedNames(const QSet<QString> &names)
{
    QStringList list(names.cbegin(), names.cend());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

ParameterEditorController::ParameterEditorController(QObject *parent)
    : FactPanelController(parent)
    , _categories(new QmlObjectListModel(this))
    , _searchResults(std::make_unique<ParameterTableModel>())
{
    QQmlEngine::setObjectOwnership(_searchResults.get(), QQmlEngine::CppOwnership);
    _parameterMgr = vehicle() ? vehicle()->parameterManager() : nullptr;
    _buildLists();

    _searchTimer.setSingleShot(true);
    _searchTimer.setInterval(kSearchDelayMsecs);

    connect(this, &ParameterEditorController::currentCategoryChanged, this,
            &ParameterEditorController::_currentCategoryChanged);
    connect(this, &ParameterEditorController::currentGroupChanged, this,
            &ParameterEditorController::_currentGroupChanged);
    connect(this, &ParameterEditorController::searchTextChanged, this,
            &ParameterEditorController::_searchTextChanged);
    connect(this, &ParameterEditorController::showModifiedOnlyChanged, this,
            &ParameterEditorController::_searchTextChanged);
    connect(this, &ParameterEditorController::showFavoritesOnlyChanged, this,
            &ParameterEditorController::_searchTextChanged);
    connect(this, &ParameterEditorController::hideReadOnlyChanged, this,
            &ParameterEditorController::_hideReadOnlyChanged);
    connect(&_searchTimer, &QTimer::timeout, this, &ParameterEditorController::_performSearch);
    if (_parameterMgr) {
        connect(_parameterMgr, &ParameterManager::factAdded, this, &ParameterEditorController::_factAdded);
    }

    const QStringList favorites = SettingsManager::instance()->appSettings()->favoriteParameters()->rawValue()
                                      .toString()
                                      .split(QLatin1Char(','), Qt::SkipEmptyParts);
    _favorites = QSet<QString>(favorites.cbegin(), favorites.cend());

    setCurrentCategory(_firstCategory());
}

ParameterEditorController::~ParameterEditorController()
{
    // Views may still hold a table while the page goes away: none must dangle.
    _parameters = nullptr;
}

void ParameterEditorController::registerQmlType()
{
    qmlRegisterType<ParameterEditorController>("ZVR", 1, 0, "ParameterEditorController");
    qmlRegisterUncreatableType<ParameterEditorCategory>("ZVR", 1, 0, "ParameterEditorCategory",
                                                        QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<ParameterEditorGroup>("ZVR", 1, 0, "ParameterEditorGroup",
                                                     QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<ParameterTableModel>("ZVR", 1, 0, "ParameterTableModel",
                                                    QStringLiteral("Reference only"));
}

// ---- Properties

void ParameterEditorController::setSearchText(const QString &searchText)
{
    if (_searchText != searchText) {
        _searchText = searchText;
        emit searchTextChanged(_searchText);
    }
}

QObject *ParameterEditorController::currentCategory() const
{
    return _currentCategory;
}

void ParameterEditorController::setCurrentCategory(QObject *category)
{
    auto *typed = qobject_cast<ParameterEditorCategory *>(category);
    if (_currentCategory != typed) {
        _currentCategory = typed;
        emit currentCategoryChanged();
    }
}

QObject *ParameterEditorController::currentGroup() const
{
    return _currentGroup;
}

void ParameterEditorController::setCurrentGroup(QObject *group)
{
    auto *typed = qobject_cast<ParameterEditorGroup *>(group);
    if (_currentGroup != typed) {
        _currentGroup = typed;
        emit currentGroupChanged();
    }
}

void ParameterEditorController::setParameters(QAbstractTableModel *parameters)
{
    if (_parameters != parameters) {
        _parameters = parameters;
        emit parametersChanged();
    }
}

void ParameterEditorController::setShowModifiedOnly(bool show)
{
    if (_showModifiedOnly != show) {
        _showModifiedOnly = show;
        emit showModifiedOnlyChanged();
    }
}

void ParameterEditorController::setShowFavoritesOnly(bool show)
{
    if (_showFavoritesOnly != show) {
        _showFavoritesOnly = show;
        emit showFavoritesOnlyChanged();
    }
}

void ParameterEditorController::setHideReadOnly(bool hide)
{
    if (_hideReadOnly != hide) {
        _hideReadOnly = hide;
        emit hideReadOnlyChanged();
    }
}

// ---- Lists

ParameterEditorCategory *ParameterEditorController::_firstCategory() const
{
    return _categories->count() > 0 ? _categories->value<ParameterEditorCategory>(0) : nullptr;
}

void ParameterEditorController::_buildLists()
{
    _parameters = nullptr;
    _currentCategory = nullptr;
    _currentGroup = nullptr;
    _categoryMap.clear();
    QList<QObject *> oldGroups;
    while (_categories->count() > 0) {
        auto *category = qobject_cast<ParameterEditorCategory *>(_categories->removeAt(0));
        if (!category) {
            continue;
        }
        oldGroups.append(category->groups()->objectList());
        category->deleteLater();
    }
    emit parametersChanged();
    // Only now that `parameters` has moved on may the old tables go, and still later, so
    // a view that held one lets go of it first.
    for (QObject *group : std::as_const(oldGroups)) {
        group->deleteLater();
    }

    if (!_parameterMgr) {
        return;
    }

    _buildListsForComponent(1);

    if (ParameterEditorCategory *standard = _categoryMap.value(kStandardCategory)) {
        const int index = _categories->indexOf(standard);
        if (index > 0) {
            _categories->insert(0, _categories->removeAt(index));
        }
    }
    if (ParameterEditorCategory *other = _categoryMap.value(kOtherCategory)) {
        const int index = _categories->indexOf(other);
        if (index >= 0 && index != _categories->count() - 1) {
            _categories->append(_categories->removeAt(index));
        }
    }

    const QList<int> componentIds = _parameterMgr->componentIds();
    for (int compId : componentIds) {
        if (compId != 1) {
            _buildListsForComponent(compId);
        }
    }

    for (QObject *object : _categories->objectList()) {
        qobject_cast<ParameterEditorCategory *>(object)->moveMiscLast();
    }
}

void ParameterEditorController::_buildListsForComponent(int compId)
{
    if (!_parameterMgr) {
        return;
    }
    const QStringList names = _parameterMgr->parameterNames(compId);
    for (const QString &name : names) {
        Fact *fact = _parameterMgr->getParameter(compId, name);
        if (_hideReadOnly && fact->readOnly()) {
            continue;
        }
        _groupFor(fact, false)->facts()->append(fact);
    }
}

ParameterEditorGroup *ParameterEditorController::_groupFor(Fact *fact, bool sorted)
{
    const QString categoryName = fact->category();
    ParameterEditorCategory *category = _categoryMap.value(categoryName);
    if (!category) {
        category = new ParameterEditorCategory(categoryName, this);
        _categoryMap.insert(categoryName, category);
        int index = -1;
        if (sorted) {
            const QList<QObject *> &existing = _categories->objectList();
            const auto greater = std::find_if(existing.cbegin(), existing.cend(), [&categoryName](QObject *object) {
                return qobject_cast<ParameterEditorCategory *>(object)->name() > categoryName;
            });
            index = greater == existing.cend() ? -1 : static_cast<int>(greater - existing.cbegin());
        }
        if (index < 0) {
            _categories->append(category);
        } else {
            _categories->insert(index, category);
        }
    }

    const QString groupName = fact->group();
    ParameterEditorGroup *group = category->group(groupName);
    if (!group) {
        group = new ParameterEditorGroup(groupName, this);
        int index = -1;
        if (sorted) {
            const QList<QObject *> &existing = category->groups()->objectList();
            const auto greater = std::find_if(existing.cbegin(), existing.cend(), [&groupName](QObject *object) {
                return qobject_cast<ParameterEditorGroup *>(object)->name() > groupName;
            });
            index = greater == existing.cend() ? -1 : static_cast<int>(greater - existing.cbegin());
        }
        category->addGroup(group, index);
    }
    return group;
}

void ParameterEditorController::_factAdded(int compId, Fact *fact)
{
    Q_UNUSED(compId);
    if (!fact || (_hideReadOnly && fact->readOnly())) {
        return;
    }
    ParameterTableModel *facts = _groupFor(fact, true)->facts();
    const QString name = fact->name();
    int row = 0;
    const int count = facts->rowCount();
    while (row < count && !(facts->factAt(row)->name() > name)) {
        ++row;
    }
    facts->insert(row, fact);
}

// ---- Selection

void ParameterEditorController::_currentCategoryChanged()
{
    setCurrentGroup(_currentCategory ? _currentCategory->firstGroup() : nullptr);
}

void ParameterEditorController::_currentGroupChanged()
{
    _parameters = _currentGroup ? _currentGroup->facts() : nullptr;
    emit parametersChanged();
}

// ---- Search and filters

void ParameterEditorController::_searchTextChanged()
{
    _searchTimer.start();
}

void ParameterEditorController::_hideReadOnlyChanged()
{
    _buildLists();
    setCurrentCategory(_firstCategory());
    if (!_searchText.isEmpty() || _showModifiedOnly || _showFavoritesOnly) {
        _performSearch();
    }
}

bool ParameterEditorController::_factMatchesSearch(Fact *fact, const QStringList &terms) const
{
    if (_hideReadOnly && fact->readOnly()) {
        return false;
    }
    if (_showModifiedOnly && (!fact->defaultValueAvailable() || fact->valueEqualsDefault())) {
        return false;
    }
    if (_showFavoritesOnly && !_favorites.contains(fact->name())) {
        return false;
    }
    const QString texts[] = {fact->name(), fact->shortDescription(), fact->longDescription()};
    for (const QString &term : terms) {
        const QRegularExpression expression(term, QRegularExpression::CaseInsensitiveOption);
        const bool valid = expression.isValid();
        const bool found = std::any_of(std::cbegin(texts), std::cend(texts), [&](const QString &text) {
            return valid ? text.contains(expression) : text.contains(term, Qt::CaseInsensitive);
        });
        if (!found) {
            return false;
        }
    }
    return true;
}

void ParameterEditorController::_performSearch()
{
    _searchTimer.stop();
    const QStringList terms = _searchText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (terms.isEmpty() && !_showModifiedOnly && !_showFavoritesOnly) {
        setCurrentCategory(_firstCategory());
        _searchResults->clear();
        return;
    }

    _searchResults->beginReset();
    _searchResults->clear();
    if (_parameterMgr) {
        const QList<int> componentIds = _parameterMgr->componentIds();
        for (int compId : componentIds) {
            const QStringList names = _parameterMgr->parameterNames(compId);
            for (const QString &name : names) {
                Fact *fact = _parameterMgr->getParameter(compId, name);
                if (_factMatchesSearch(fact, terms)) {
                    _searchResults->append(fact);
                }
            }
        }
    }
    _searchResults->endReset();

    if (_parameters != _searchResults.get()) {
        _parameters = _searchResults.get();
        emit parametersChanged();
        _currentCategory = nullptr;
        _currentGroup = nullptr;
    }
}

// ---- Favourites

QStringList ParameterEditorController::favoriteParameterNames() const
{
    return sortedNames(_favorites);
}

bool ParameterEditorController::isFavorite(const QString &paramName) const
{
    return _favorites.contains(paramName);
}

void ParameterEditorController::toggleFavorite(const QString &paramName)
{
    if (!_favorites.remove(paramName)) {
        _favorites.insert(paramName);
    }
    _saveFavorites();
    emit favoritesChanged();
    if (_showFavoritesOnly) {
        _performSearch();
    }
}

void ParameterEditorController::clearAllFavorites()
{
    _favorites.clear();
    _saveFavorites();
    emit favoritesChanged();
    if (_showFavoritesOnly) {
        _performSearch();
    }
}

void ParameterEditorController::_saveFavorites()
{
    SettingsManager::instance()->appSettings()->favoriteParameters()->setRawValue(
        sortedNames(_favorites).join(QLatin1Char(',')));
}

// ---- Vehicle actions

void ParameterEditorController::refresh()
{
    if (_parameterMgr) {
        _parameterMgr->refreshAllParameters(0);
    }
}

void ParameterEditorController::resetAllToDefaults()
{
    if (!vehicle()) {
        return;
    }
    // param1 2: parameters to their defaults; param2 -1: mission storage left alone.
    vehicle()->sendMavCommand(1, MAV_CMD_PREFLIGHT_STORAGE, true, 2.0f, -1.0f);
    refresh();
}

void ParameterEditorController::resetAllToVehicleConfiguration()
{
    if (!_parameterMgr) {
        return;
    }
    _parameterMgr->resetAllToVehicleConfiguration();
    refresh();
}
