#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <memory>
#include <type_traits>

#include "FactMetaData.h"
#include "FactPanelController.h"
#include "ParameterTableModel.h"

class Fact;
class ParameterEditorCategory;
class ParameterEditorDiff;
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
    Q_PROPERTY(bool diffOtherVehicle READ diffOtherVehicle NOTIFY diffOtherVehicleChanged)
    Q_PROPERTY(bool diffMultipleComponents READ diffMultipleComponents NOTIFY diffMultipleComponentsChanged)
    Q_PROPERTY(QmlObjectListModel *diffList READ diffList CONSTANT)
    Q_PROPERTY(int diffParsedCount READ diffParsedCount NOTIFY diffParsedCountChanged)
    Q_PROPERTY(int diffUnchangedCount READ diffUnchangedCount NOTIFY diffUnchangedCountChanged)
    Q_PROPERTY(int diffReadOnlyCount READ diffReadOnlyCount NOTIFY diffReadOnlyCountChanged)
    Q_PROPERTY(int diffNoVehicleCount READ diffNoVehicleCount NOTIFY diffNoVehicleCountChanged)
    Q_PROPERTY(int diffSendableCount READ diffSendableCount NOTIFY diffSendableCountChanged)
    Q_PROPERTY(int diffSelectedCount READ diffSelectedCount NOTIFY diffSelectedCountChanged)
    Q_PROPERTY(QStringList diffMissingParams READ diffMissingParams NOTIFY diffMissingParamsChanged)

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

    // ---- Review of a parameter file
    bool diffOtherVehicle() const { return _diffOtherVehicle; }
    bool diffMultipleComponents() const { return _diffMultipleComponents; }
    QmlObjectListModel *diffList() const { return _diffList; }
    int diffParsedCount() const { return _diffParsedCount; }
    int diffUnchangedCount() const { return _diffUnchangedCount; }
    int diffReadOnlyCount() const { return _diffReadOnlyCount; }
    int diffNoVehicleCount() const { return _diffNoVehicleCount; }
    int diffSendableCount() const { return _diffSendableCount; }
    int diffSelectedCount() const { return _diffSelectedCount; }
    QStringList diffMissingParams() const { return _diffMissingParams; }
    // One row of a text parameter file: five fields (vehicle, component, name, value, type)
    // or two (name and value, for the vehicle's default component).
    struct FileRow
    {
        bool typed = false;
        int vehicleId = 0;
        int componentId = -1;
        QString name;
        QString value;
        int type = 0;
    };
    enum class FileLine { Row, Skipped, Unreadable };
    // Skipped: blank lines and comments; what follows a "#" is a comment, also after a row.
    // Unreadable: any other field count.
    static FileLine parseFileLine(const QString &line, FileRow *row);
    // The raw value of a row's text for a parameter of the type, exactly: an integer type
    // takes a whole number within its range (also written as a float, "3.000000"), a float
    // the nearest float of a finite number within its range, or not a number where the text
    // is the writer's en dash. False for anything else.
    static bool fileValueToRaw(const QString &text, FactMetaData::ValueType_t type, QVariant &raw);
    // Whether a parameter the vehicle lacks can be made by one PARAM_SET without being cut short.
    static bool canCreateParameter(const QString &name, FactMetaData::ValueType_t valueType);

    // Writes every parameter; a name without a dot in its file part gets the extension.
    Q_INVOKABLE void saveToFile(const QString &filename);
    // True when at least one row was read; the review is then in the diff properties.
    Q_INVOKABLE bool buildDiffFromFile(const QString &filename);
    Q_INVOKABLE void clearDiff();
    // Writes the ticked rows that can be sent; the review stays.
    Q_INVOKABLE void sendDiff();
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
    void diffOtherVehicleChanged(bool diffOtherVehicle);
    void diffMultipleComponentsChanged(bool diffMultipleComponents);
    void diffParsedCountChanged(int diffParsedCount);
    void diffUnchangedCountChanged(int diffUnchangedCount);
    void diffReadOnlyCountChanged(int diffReadOnlyCount);
    void diffNoVehicleCountChanged(int diffNoVehicleCount);
    void diffSendableCountChanged(int diffSendableCount);
    void diffSelectedCountChanged(int diffSelectedCount);
    void diffMissingParamsChanged(QStringList diffMissingParams);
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
    void _applyPendingSearch();
    void _performSearch();
    struct SearchTerm
    {
        QString text;
        QRegularExpression expression;
        bool valid = false;
    };
    bool _factMatchesSearch(Fact *fact, const QList<SearchTerm> &terms) const;
    void _saveFavorites();
    // Finds or creates the category and group of a Fact; `sorted` places new ones in name order.
    ParameterEditorGroup *_groupFor(Fact *fact, bool sorted);
    ParameterEditorCategory *_firstCategory() const;
    void _addDiffRow(ParameterEditorDiff *diff);
    void _updateDiffSelectedCount();
    template<typename T, typename Signal>
    void _setDiffValue(T &member, const std::type_identity_t<T> &value, Signal signal)
    {
        if (member != value) {
            member = value;
            emit (this->*signal)(member);
        }
    }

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

    QmlObjectListModel *_diffList = nullptr;
    bool _diffOtherVehicle = false;
    bool _diffMultipleComponents = false;
    int _diffParsedCount = 0;
    int _diffUnchangedCount = 0;
    int _diffReadOnlyCount = 0;
    int _diffNoVehicleCount = 0;
    int _diffSendableCount = 0;
    int _diffSelectedCount = 0;
    QStringList _diffMissingParams;
};
