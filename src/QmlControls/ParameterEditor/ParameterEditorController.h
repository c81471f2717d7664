#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <memory>

#include "FactPanelController.h"
#include "ParameterTableModel.h"

class Fact;
class ParameterEditorCategory;
class ParameterEditorGroup;
class ParameterManager;
class QmlObjectListModel;

Q_MOC_INCLUDE("QmlObjectListModel.h")

// Behind the parameters panel: one vehicle's parameters of every component arranged in
// categories and groups, searched and filtered, with the user's favourite names kept in
// the settings.
class ParameterEditorController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QmlObjectListModel *categories READ categories CONSTANT)
    Q_PROPERTY(QObject *currentCategory READ currentCategory WRITE setCurrentCategory NOTIFY currentCategoryChanged)
    Q_PROPERTY(QObject *currentGroup READ currentGroup WRITE setCurrentGroup NOTIFY currentGroupChanged)
    Q_PROPERTY(QAbstractTableModel *parameters READ parameters WRITE setParameters NOTIFY parametersChanged)
    Q_PROPERTY(bool showModifiedOnly READ showModifiedOnly WRITE setShowModifiedOnly NOTIFY showModifiedOnlyChanged)
    Q_PROPERTY(bool showFavoritesOnly READ showFavoritesOnly WRITE setShowFavoritesOnly NOTIFY showFavoritesOnlyChanged)
    Q_PROPERTY(bool hideReadOnly READ hideReadOnly WRITE setHideReadOnly NOTIFY hideReadOnlyChanged)
    Q_PROPERTY(QStringList favoriteParameterNames READ favoriteParameterNames NOTIFY favoritesChanged)

public:
    explicit ParameterEditorController(QObject *parent = nullptr);
    ~ParameterEditorController() override;

    // Registers "ParameterEditorController" in the QML module "ZVR".
    static void registerQmlType();

    static constexpr int kSearchDelayMsecs = 300;

    QString searchText() const { return _searchText; }
    void setSearchText(const QString &searchText);
    QmlObjectListModel *categories() const { return _categories; }
    QObject *currentCategory() const;
    void setCurrentCategory(QObject *category);
    QObject *currentGroup() const;
    void setCurrentGroup(QObject *group);
    QAbstractTableModel *parameters() const { return _parameters; }
    void setParameters(QAbstractTableModel *parameters);
    bool showModifiedOnly() const { return _showModifiedOnly; }
    void setShowModifiedOnly(bool show);
    bool showFavoritesOnly() const { return _showFavoritesOnly; }
    void setShowFavoritesOnly(bool show);
    bool hideReadOnly() const { return _hideReadOnly; }
    void setHideReadOnly(bool hide);
    QStringList favoriteParameterNames() const;

    ParameterTableModel *searchResults() const { return _searchResults.get(); }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void resetAllToDefaults();
    Q_INVOKABLE void resetAllToVehicleConfiguration();
    Q_INVOKABLE void toggleFavorite(const QString &paramName);
    Q_INVOKABLE bool isFavorite(const QString &paramName) const;
    Q_INVOKABLE void clearAllFavorites();

signals:
    void searchTextChanged(QString searchText);
    void currentCategoryChanged();
    void currentGroupChanged();
    void showModifiedOnlyChanged();
    void showFavoritesOnlyChanged();
    void hideReadOnlyChanged();
    void favoritesChanged();
    void parametersChanged();

private slots:
    void _currentCategoryChanged();
    void _currentGroupChanged();
    void _searchTextChanged();
    void _hideReadOnlyChanged();
    void _buildLists();
    void _buildListsForComponent(int compId);
    void _factAdded(int compId, Fact *fact);

private:
    void _performSearch();
    bool _factMatchesSearch(Fact *fact, const QStringList &terms) const;
    void _saveFavorites();
    // Finds or creates the category and group of a Fact; `sorted` places new ones in name order.
    ParameterEditorGroup *_groupFor(Fact *fact, bool sorted);
    ParameterEditorCategory *_firstCategory() const;

    ParameterManager *_parameterMgr = nullptr;
    QString _searchText;
    QTimer _searchTimer;
    ParameterEditorCategory *_currentCategory = nullptr;
    ParameterEditorGroup *_currentGroup = nullptr;
    bool _showModifiedOnly = false;
    bool _showFavoritesOnly = false;
    bool _hideReadOnly = false;
    QSet<QString> _favorites;
    QmlObjectListModel *_categories = nullptr;
    QHash<QString, ParameterEditorCategory *> _categoryMap;
    std::unique_ptr<ParameterTableModel> _searchResults;
    QAbstractTableModel *_parameters = nullptr;
};
