#include "ParameterEditorController.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "BoundedLineReader.h"
#include "Fact.h"
#include "ParameterEditorCategory.h"
#include "ParameterEditorDiff.h"
#include "ParameterEditorGroup.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRFileHelper.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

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

// A float or double that is not a number: equal to another one for the review, though not
// under QVariant's equality.
bool isNaN(const QVariant &value)
{
    return (value.typeId() == QMetaType::Float || value.typeId() == QMetaType::Double) && std::isnan(value.toDouble());
}

// Lines of a parameter file named in the message, at most; the rest are counted.
constexpr int kLeftOutLinesNamed = 5;
constexpr int kLeftOutTextChars = 80;

// A whole number for a parameter of type T. Other tools write every value as a float, so a
// float text of a whole value reads too; a value outside T would reach the vehicle cut to
// T's bits.
template<typename T>
bool wholeFileValue(const QString &text, QVariant &raw)
{
    using Limits = std::numeric_limits<T>;
    bool ok = false;
    if constexpr (std::is_signed_v<T>) {
        const qlonglong value = text.toLongLong(&ok, 10);
        if (ok) {
            if (value < qlonglong(Limits::min()) || value > qlonglong(Limits::max())) {
                return false;
            }
            raw = sizeof(T) > 4 ? QVariant(value) : QVariant(int(value));
            return true;
        }
    } else if (!text.startsWith(QLatin1Char('-'))) {
        const qulonglong value = text.toULongLong(&ok, 10);
        if (ok) {
            if (value > qulonglong(Limits::max())) {
                return false;
            }
            raw = sizeof(T) > 4 ? QVariant(value) : QVariant(uint(value));
            return true;
        }
    }
    // Past 2^53 a double is no longer every whole number; such values come as integers.
    constexpr double kExactDouble = 9007199254740992.0;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::trunc(value) != value || std::fabs(value) > kExactDouble
        || value < double(Limits::min()) || value > double(Limits::max())) {
        return false;
    }
    if constexpr (std::is_signed_v<T>) {
        raw = sizeof(T) > 4 ? QVariant(qlonglong(value)) : QVariant(int(value));
    } else {
        raw = sizeof(T) > 4 ? QVariant(qulonglong(value)) : QVariant(uint(value));
    }
    return true;
}

// The nearest value of type T, rounded once from the text (a double in between could round
// a second time), and only for a finite number T can hold.
template<typename T>
bool realFileValue(const QString &text, QVariant &raw)
{
    // Not a number, as the file's writer puts it.
    if (text == QString(QChar(0x2013))) {
        raw = QVariant(std::numeric_limits<T>::quiet_NaN());
        return true;
    }
    const QByteArray bytes = text.toLatin1();
    const char *end = bytes.constData() + bytes.size();
    const char *begin = bytes.constData() + (bytes.startsWith('+') ? 1 : 0);
    T value = 0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return false;
    }
    raw = QVariant(value);
    return true;
}

} // namespace

ParameterEditorController::ParameterEditorController(QObject *parent)
    : FactPanelController(parent)
    , _categories(new QmlObjectListModel(this))
    , _searchResults(std::make_unique<ParameterTableModel>())
    , _diffList(new QmlObjectListModel(this))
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

ParameterEditorController::~ParameterEditorController() = default;

void ParameterEditorController::registerQmlType()
{
    qmlRegisterType<ParameterEditorController>("ZVR", 1, 0, "ParameterEditorController");
    qmlRegisterUncreatableType<ParameterEditorCategory>("ZVR", 1, 0, "ParameterEditorCategory",
                                                        QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<ParameterEditorGroup>("ZVR", 1, 0, "ParameterEditorGroup",
                                                     QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<ParameterTableModel>("ZVR", 1, 0, "ParameterTableModel",
                                                    QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<ParameterEditorDiff>("ZVR", 1, 0, "ParameterEditorDiff", QStringLiteral("Reference only"));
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
    _applyPendingSearch();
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
    _applyPendingSearch();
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

// A search still waiting for the typing to stop runs before the user's next choice: landing
// after it, a cleared search would take the view back to the first category.
void ParameterEditorController::_applyPendingSearch()
{
    if (_searchTimer.isActive()) {
        _performSearch();
    }
}

void ParameterEditorController::_hideReadOnlyChanged()
{
    _buildLists();
    setCurrentCategory(_firstCategory());
    if (!_searchText.isEmpty() || _showModifiedOnly || _showFavoritesOnly) {
        _performSearch();
    }
}

bool ParameterEditorController::_factMatchesSearch(Fact *fact, const QList<SearchTerm> &terms) const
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
    if (terms.isEmpty()) {
        return true;
    }
    const QString texts[] = {fact->name(), fact->shortDescription(), fact->longDescription()};
    for (const SearchTerm &term : terms) {
        const bool found = std::any_of(std::cbegin(texts), std::cend(texts), [&term](const QString &text) {
            return term.valid ? text.contains(term.expression) : text.contains(term.text, Qt::CaseInsensitive);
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

    // A term that is no valid expression is searched as plain text.
    QList<SearchTerm> searchTerms;
    for (const QString &term : terms) {
        SearchTerm searchTerm{term, QRegularExpression(term, QRegularExpression::CaseInsensitiveOption)};
        searchTerm.valid = searchTerm.expression.isValid();
        if (searchTerm.valid) {
            searchTerm.expression.optimize();
        }
        searchTerms.append(searchTerm);
    }

    _searchResults->beginReset();
    _searchResults->clear();
    if (_parameterMgr) {
        const QList<int> componentIds = _parameterMgr->componentIds();
        for (int compId : componentIds) {
            const QStringList names = _parameterMgr->parameterNames(compId);
            for (const QString &name : names) {
                Fact *fact = _parameterMgr->getParameter(compId, name);
                if (_factMatchesSearch(fact, searchTerms)) {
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
    vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_STORAGE).to(1).params(2.0f, -1.0f));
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

// ---- Parameter files

void ParameterEditorController::saveToFile(const QString &filename)
{
    if (filename.isEmpty()) {
        return;
    }
    QString name = filename;
    if (!QFileInfo(name).fileName().contains(QLatin1Char('.'))) {
        name += QLatin1Char('.') + SettingsManager::instance()->appSettings()->parameterFileExtension;
    }

    // Written aside and swapped in only when complete: a failed save keeps the earlier file.
    QSaveFile file(name);
    bool saved = false;
    QString reason;
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCDebug(ParameterEditorControllerLog) << "saveToFile:" << name;
        QTextStream stream(&file);
        if (_parameterMgr) {
            _parameterMgr->writeParametersToStream(stream);
        }
        stream.flush();
        saved = stream.status() == QTextStream::Ok && ZVRFileHelper::commitSaveFile(file, &reason);
    }
    if (!saved) {
        file.cancelWriting();
        if (reason.isEmpty()) {
            reason = file.errorString();
        }
        qCWarning(ParameterEditorControllerLog) << "saveToFile: unable to create file" << name << reason;
        AppMessages::showAppMessage(tr("Unable to create file: %1").arg(name));
    }
}

bool ParameterEditorController::buildDiffFromFile(const QString &filename)
{
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(ParameterEditorControllerLog) << "buildDiffFromFile: unable to open file" << filename;
        AppMessages::showAppMessage(tr("Unable to open file: %1").arg(filename));
        return false;
    }

    clearDiff();

    int parsedCount = 0;
    int unchangedCount = 0;
    int readOnlyCount = 0;
    int noVehicleCount = 0;
    int sendableCount = 0;
    QStringList missingParams;
    bool otherVehicle = false;
    bool multipleComponents = false;
    int firstComponentId = -1;
    bool firstComponentSeen = false;
    const int vehicleId = vehicle() ? vehicle()->id() : 0;

    // Lines that are neither a row nor blank or a comment, and rows whose value fits no
    // parameter: named in the message, so a file of another tool does not lose them unseen.
    QStringList leftOut;
    int leftOutCount = 0;
    const auto leaveOut = [&leftOut, &leftOutCount](const QString &text) {
        if (++leftOutCount <= kLeftOutLinesNamed) {
            leftOut.append(text);
        }
    };

    BoundedLineReader reader(file);
    QString line;
    while (reader.readLine(line)) {
        FileRow row;
        const FileLine kind = parseFileLine(line, &row);
        if (kind == FileLine::Skipped) {
            continue;
        }
        if (kind == FileLine::Unreadable) {
            leaveOut(tr("Line %1 cannot be read: %2")
                         .arg(reader.lineNumber())
                         .arg(line.trimmed().left(kLeftOutTextChars)));
            continue;
        }
        const auto leaveOutValue = [&leaveOut, &reader, &row] {
            leaveOut(tr("Line %1: \"%2\" is not a valid value for %3")
                         .arg(reader.lineNumber())
                         .arg(row.value.left(kLeftOutTextChars), row.name));
        };
        const QString &name = row.name;
        const QString &valueText = row.value;
        const int componentId = row.componentId;
        int fileType = row.type;
        if (row.typed) {
            if (row.vehicleId != vehicleId && !otherVehicle) {
                otherVehicle = true;
                qCDebug(ParameterEditorControllerLog) << "buildDiffFromFile: file is from other vehicle - file vehicleId:"
                                                      << row.vehicleId << "connected vehicleId:" << vehicleId;
            }
            if (!firstComponentSeen) {
                firstComponentSeen = true;
                firstComponentId = componentId;
            } else if (componentId != firstComponentId && !multipleComponents) {
                multipleComponents = true;
                qCDebug(ParameterEditorControllerLog) << "buildDiffFromFile: file contains multiple components";
            }
        }

        if (_parameterMgr && _parameterMgr->parameterExists(componentId, name)) {
            Fact *vehicleFact = _parameterMgr->getParameter(componentId, name);
            if (!row.typed) {
                fileType = ParameterManager::factTypeToMavType(vehicleFact->type());
            }
            QVariant fileRawValue;
            if (!fileValueToRaw(valueText, vehicleFact->type(), fileRawValue)) {
                // Compared as 0 it would become a row that sends 0.
                qCWarning(ParameterEditorControllerLog) << "buildDiffFromFile: value conversion failed, skipping -"
                                                        << name << valueText << vehicleFact->type();
                leaveOutValue();
                continue;
            }
            ++parsedCount;
            if (vehicleFact->rawValue() == fileRawValue || (isNaN(vehicleFact->rawValue()) && isNaN(fileRawValue))) {
                ++unchangedCount;
                continue;
            }
            qCDebug(ParameterEditorControllerLog) << "buildDiffFromFile: changed -" << name << vehicleFact->rawValue()
                                                  << fileRawValue;
            if (vehicleFact->readOnly()) {
                qCDebug(ParameterEditorControllerLog) << "buildDiffFromFile: skipping read-only param -" << name;
                ++readOnlyCount;
                continue;
            }
            // Shown as the vehicle's own Fact would show it, without a reboot notice.
            Fact fileFact(vehicleFact->componentId(), name, vehicleFact->type());
            fileFact.setMetaData(vehicleFact->metaData());
            fileFact.containerSetRawValue(fileRawValue);

            auto *diff = new ParameterEditorDiff(this);
            diff->componentId = componentId;
            diff->name = name;
            diff->valueType = ParameterManager::mavTypeToFactType(static_cast<MAV_PARAM_TYPE>(fileType));
            diff->fileValue = fileFact.enumOrValueString();
            diff->fileRawValue = fileRawValue;
            diff->vehicleValue = vehicleFact->enumOrValueString();
            diff->units = vehicleFact->cookedUnits();
            _addDiffRow(diff);
            ++sendableCount;
        } else if (!row.typed) {
            ++parsedCount;
            missingParams.append(name);
            auto *diff = new ParameterEditorDiff(this);
            diff->componentId = -1;
            diff->name = name;
            diff->valueType = FactMetaData::valueTypeFloat;
            diff->fileValue = valueText;
            diff->fileRawValue = valueText;
            diff->cannotSend = true;
            diff->setLoad(false);
            _diffList->append(diff);
        } else {
            const FactMetaData::ValueType_t valueType =
                ParameterManager::mavTypeToFactType(static_cast<MAV_PARAM_TYPE>(fileType));
            QVariant fileRawValue;
            if (!fileValueToRaw(valueText, valueType, fileRawValue)) {
                qCWarning(ParameterEditorControllerLog) << "buildDiffFromFile: value conversion failed, skipping -"
                                                        << name << valueText << valueType;
                leaveOutValue();
                continue;
            }
            ++parsedCount;
            auto *diff = new ParameterEditorDiff(this);
            diff->componentId = componentId;
            diff->name = name;
            diff->valueType = valueType;
            diff->fileValue = valueText;
            diff->fileRawValue = fileRawValue;
            diff->noVehicleValue = true;
            // A 64-bit value would leave in the 32-bit field cut short, and a name past the
            // 16 bytes of the field would be cut and could hit another parameter.
            if (!canCreateParameter(name, valueType)) {
                qCWarning(ParameterEditorControllerLog) << "buildDiffFromFile: cannot be created on the vehicle -" << name
                                                        << fileType;
                diff->cannotSend = true;
                diff->setLoad(false);
                _diffList->append(diff);
                continue;
            }
            _addDiffRow(diff);
            ++sendableCount;
            ++noVehicleCount;
        }
    }
    const QString readError = reader.errorString();
    file.close();

    if (leftOutCount > kLeftOutLinesNamed) {
        leftOut.append(leftOutCount - kLeftOutLinesNamed == 1
                           ? tr("… and 1 more line")
                           : tr("… and %n more lines", "", leftOutCount - kLeftOutLinesNamed));
    }
    if (!readError.isEmpty()) {
        // Not a parameter file at all (a 2 GB file without a line break): refused without
        // reading it whole.
        qCWarning(ParameterEditorControllerLog) << "buildDiffFromFile: unable to read file" << filename << readError;
        clearDiff();
        AppMessages::showAppMessage(tr("Unable to read file: %1").arg(filename) + QLatin1Char('\n') + readError);
        return false;
    }
    if (parsedCount == 0) {
        clearDiff();
        leftOut.prepend(
            tr("No valid parameters found in file. Check that the file is in ZVR or Mission Planner format."));
        AppMessages::showAppMessage(leftOut.join(QLatin1Char('\n')));
        return false;
    }
    if (leftOutCount > 0) {
        leftOut.prepend(leftOutCount == 1
                            ? tr("1 line of the file could not be read and was left out:")
                            : tr("%n lines of the file could not be read and were left out:", "", leftOutCount));
        AppMessages::showAppMessage(leftOut.join(QLatin1Char('\n')));
    }

    qCDebug(ParameterEditorControllerLog) << "buildDiffFromFile: parsed" << parsedCount << "changed" << sendableCount
                                          << "unchanged" << unchangedCount << "readOnly" << readOnlyCount
                                          << "noVehicleValue" << noVehicleCount << "missing" << missingParams.count()
                                          << missingParams.join(QStringLiteral(", "));

    _setDiffValue(_diffOtherVehicle, otherVehicle, &ParameterEditorController::diffOtherVehicleChanged);
    _setDiffValue(_diffMultipleComponents, multipleComponents, &ParameterEditorController::diffMultipleComponentsChanged);
    _setDiffValue(_diffParsedCount, parsedCount, &ParameterEditorController::diffParsedCountChanged);
    _setDiffValue(_diffUnchangedCount, unchangedCount, &ParameterEditorController::diffUnchangedCountChanged);
    _setDiffValue(_diffReadOnlyCount, readOnlyCount, &ParameterEditorController::diffReadOnlyCountChanged);
    _setDiffValue(_diffNoVehicleCount, noVehicleCount, &ParameterEditorController::diffNoVehicleCountChanged);
    _setDiffValue(_diffSendableCount, sendableCount, &ParameterEditorController::diffSendableCountChanged);
    _setDiffValue(_diffSelectedCount, sendableCount, &ParameterEditorController::diffSelectedCountChanged);
    _setDiffValue(_diffMissingParams, missingParams, &ParameterEditorController::diffMissingParamsChanged);
    return true;
}

ParameterEditorController::FileLine ParameterEditorController::parseFileLine(const QString &line, FileRow *row)
{
    // A comment takes the separators before it along: "NAME,VALUE,# note" is a row of two.
    static const QRegularExpression comment(QStringLiteral("[\\t ,]*#.*$"));
    const QString trimmed = QString(line).remove(comment).trimmed();
    if (trimmed.isEmpty()) {
        return FileLine::Skipped;
    }
    static const QRegularExpression separators(QStringLiteral("[\\t ,]+"));
    const QStringList fields = trimmed.split(separators);
    *row = FileRow();
    if (fields.count() == 5) {
        row->typed = true;
        row->vehicleId = fields.at(0).toInt();
        row->componentId = fields.at(1).toInt();
        row->name = fields.at(2);
        row->value = fields.at(3);
        row->type = fields.at(4).toInt();
        return FileLine::Row;
    }
    if (fields.count() == 2) {
        row->name = fields.at(0);
        row->value = fields.at(1);
        return FileLine::Row;
    }
    qCDebug(ParameterEditorControllerLog) << "buildDiffFromFile: skipping unparseable line:" << trimmed.left(kLeftOutTextChars);
    return FileLine::Unreadable;
}

bool ParameterEditorController::fileValueToRaw(const QString &text, FactMetaData::ValueType_t type, QVariant &raw)
{
    switch (type) {
    case FactMetaData::valueTypeUint8: return wholeFileValue<uint8_t>(text, raw);
    case FactMetaData::valueTypeInt8: return wholeFileValue<int8_t>(text, raw);
    case FactMetaData::valueTypeUint16: return wholeFileValue<uint16_t>(text, raw);
    case FactMetaData::valueTypeInt16: return wholeFileValue<int16_t>(text, raw);
    case FactMetaData::valueTypeUint32: return wholeFileValue<uint32_t>(text, raw);
    case FactMetaData::valueTypeInt32: return wholeFileValue<int32_t>(text, raw);
    case FactMetaData::valueTypeUint64: return wholeFileValue<uint64_t>(text, raw);
    case FactMetaData::valueTypeInt64: return wholeFileValue<int64_t>(text, raw);
    case FactMetaData::valueTypeFloat: return realFileValue<float>(text, raw);
    case FactMetaData::valueTypeDouble: return realFileValue<double>(text, raw);
    default: break;
    }
    // No parameter protocol type: the metadata's own conversion.
    QString error;
    return FactMetaData(type).convertAndValidateRaw(text, true, raw, error);
}

bool ParameterEditorController::canCreateParameter(const QString &name, FactMetaData::ValueType_t valueType)
{
    constexpr int kParamIdBytes = 16;
    const bool fitsWire = valueType != FactMetaData::valueTypeUint64 && valueType != FactMetaData::valueTypeInt64
                          && valueType != FactMetaData::valueTypeDouble;
    return fitsWire && name.toUtf8().size() <= kParamIdBytes;
}

void ParameterEditorController::_addDiffRow(ParameterEditorDiff *diff)
{
    connect(diff, &ParameterEditorDiff::loadChanged, this, &ParameterEditorController::_updateDiffSelectedCount);
    _diffList->append(diff);
}

void ParameterEditorController::_updateDiffSelectedCount()
{
    int selected = 0;
    for (QObject *object : _diffList->objectList()) {
        const auto *diff = qobject_cast<ParameterEditorDiff *>(object);
        if (diff && diff->load() && !diff->cannotSend) {
            ++selected;
        }
    }
    _setDiffValue(_diffSelectedCount, selected, &ParameterEditorController::diffSelectedCountChanged);
}

void ParameterEditorController::clearDiff()
{
    _diffList->clearAndDeleteContents();
    _setDiffValue(_diffOtherVehicle, false, &ParameterEditorController::diffOtherVehicleChanged);
    _setDiffValue(_diffMultipleComponents, false, &ParameterEditorController::diffMultipleComponentsChanged);
    _setDiffValue(_diffParsedCount, 0, &ParameterEditorController::diffParsedCountChanged);
    _setDiffValue(_diffUnchangedCount, 0, &ParameterEditorController::diffUnchangedCountChanged);
    _setDiffValue(_diffReadOnlyCount, 0, &ParameterEditorController::diffReadOnlyCountChanged);
    _setDiffValue(_diffNoVehicleCount, 0, &ParameterEditorController::diffNoVehicleCountChanged);
    _setDiffValue(_diffSendableCount, 0, &ParameterEditorController::diffSendableCountChanged);
    _setDiffValue(_diffSelectedCount, 0, &ParameterEditorController::diffSelectedCountChanged);
    _setDiffValue(_diffMissingParams, QStringList(), &ParameterEditorController::diffMissingParamsChanged);
}

void ParameterEditorController::sendDiff()
{
    int sent = 0;
    int unchecked = 0;
    for (QObject *object : _diffList->objectList()) {
        auto *diff = qobject_cast<ParameterEditorDiff *>(object);
        if (!diff) {
            continue;
        }
        if (diff->cannotSend) {
            qCDebug(ParameterEditorControllerLog) << "sendDiff: skipped (cannot send, not on vehicle) -" << diff->name;
            continue;
        }
        if (!diff->load()) {
            ++unchecked;
            continue;
        }
        if (!_parameterMgr) {
            continue;
        }
        if (diff->noVehicleValue) {
            _parameterMgr->_mavlinkParamSet(diff->componentId, diff->name, diff->valueType, diff->fileRawValue);
        } else {
            _parameterMgr->getParameter(diff->componentId, diff->name)->setRawValue(diff->fileRawValue);
        }
        ++sent;
    }
    qCDebug(ParameterEditorControllerLog) << "sendDiff summary - sent:" << sent << "unchecked:" << unchecked;
}

#include "moc_ParameterEditorController.cpp"
