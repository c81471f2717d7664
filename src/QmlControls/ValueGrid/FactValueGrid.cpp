#include "FactValueGrid.h"

#include "Fact.h"
#include "FactValueGridHost.h"
#include "InstrumentValueData.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QSettings>
#include <QtQml/QQmlEngine>

#include <algorithm>

ZVR_LOGGING_CATEGORY(FactValueGridLog, "QmlControls.FactValueGrid")

QList<FactValueGrid *> FactValueGrid::_vehicleCardInstanceList;

const QString HorizontalFactValueGrid::telemetryBarSettingsGroup = QStringLiteral("TelemetryBarUserSettings");
const QString HorizontalFactValueGrid::vehicleCardSettingsGroup = QStringLiteral("VehicleCardUserSettings");

namespace {

const QString kVersionKey = QStringLiteral("version");
const QString kFontSizeKey = QStringLiteral("fontSize");
const QString kRowCountKey = QStringLiteral("rowCount");
const QString kColumnsKey = QStringLiteral("columns");
const QString kRowsKey = QStringLiteral("rows");
const QString kTextKey = QStringLiteral("text");
const QString kShowUnitsKey = QStringLiteral("showUnits");
const QString kIconKey = QStringLiteral("icon");
const QString kRangeTypeKey = QStringLiteral("rangeType");
const QString kRangeValuesKey = QStringLiteral("rangeValues");
const QString kRangeColorsKey = QStringLiteral("rangeColors");
const QString kRangeOpacitiesKey = QStringLiteral("rangeOpacities");
const QString kRangeIconsKey = QStringLiteral("rangeIcons");
const QString kFactGroupNameKey = QStringLiteral("factGroupName");
const QString kFactNameKey = QStringLiteral("factName");
const QString kPresetsGroup = QStringLiteral("FactValueGridPresets");

constexpr int kSettingsVersion = 1;
// A damaged settings file must not make the grid build millions of cells.
constexpr int kMaxStoredColumns = 100;
constexpr int kMaxStoredRows = 100;

void markCppOwned(QObject *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

} // namespace

FactValueGrid::FactValueGrid(QQuickItem *parent)
    : QQuickItem(parent)
    , _columns(new QmlObjectListModel(this))
{
    markCppOwned(_columns);
    (void) iconNames();
    _fontSizeNames = {
        QCoreApplication::translate("FactValueGrid", "Default"),
        QCoreApplication::translate("FactValueGrid", "Small"),
        QCoreApplication::translate("FactValueGrid", "Medium"),
        QCoreApplication::translate("FactValueGrid", "Large"),
    };
}

FactValueGrid::~FactValueGrid()
{
    _vehicleCardInstanceList.removeAll(this);
}

QStringList FactValueGrid::iconNames()
{
    static const QStringList names = QDir(QStringLiteral(":/InstrumentValueIcons/")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    return names;
}

int FactValueGrid::vehicleClassForMavType(int mavType)
{
    switch (mavType) {
    case 1:
        return 1;
    case 2:
    case 3:
    case 4:
    case 13:
    case 14:
    case 15:
        return 2;
    case 7:
        return 7;
    case 10:
    case 11:
        return 10;
    case 12:
        return 12;
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
        return 20;
    case 45:
        return 45;
    default:
        return 0;
    }
}

FactGroup *FactValueGrid::gridVehicle() const
{
    return _specificVehicleForCard ? _specificVehicleForCard.data() : _activeVehicle.data();
}

void FactValueGrid::setColumns(QmlObjectListModel *columns)
{
    if (columns != _columns) {
        _columns = columns;
        emit columnsChanged(_columns);
    }
}

void FactValueGrid::setRowCount(int rowCount)
{
    if (rowCount != _rowCount) {
        _rowCount = rowCount;
        emit rowCountChanged(_rowCount);
    }
}

void FactValueGrid::setFontSize(FontSize fontSize)
{
    if (fontSize != _fontSize) {
        _fontSize = fontSize;
        emit fontSizeChanged(_fontSize);
    }
}

void FactValueGrid::setSettingsGroup(const QString &settingsGroup)
{
    if (settingsGroup != _settingsGroup) {
        _settingsGroup = settingsGroup;
        emit settingsGroupChanged(_settingsGroup);
    }
}

void FactValueGrid::setSpecificVehicleForCard(FactGroup *vehicle)
{
    if (vehicle != _specificVehicleForCard) {
        _specificVehicleForCard = vehicle;
        emit specificVehicleForCardChanged(vehicle);
    }
}

void FactValueGrid::componentComplete()
{
    QQuickItem::componentComplete();
    _completed = true;

    connect(this, &FactValueGrid::fontSizeChanged, this, &FactValueGrid::_saveSettings);

    FactValueGridHost *host = FactValueGridHost::instance();
    if (host) {
        connect(host, &FactValueGridHost::vehicleTypeChanged, this, &FactValueGrid::_vehicleTypeChanged);
    }

    if (_specificVehicleForCard) {
        _vehicleCardInstanceList.append(this);
        _initForNewVehicle(_specificVehicleForCard);
        return;
    }

    if (!host) {
        // Nothing to follow yet (no vehicle source in this process): stay empty.
        qCDebug(FactValueGridLog) << "No vehicle source; the grid stays empty";
        return;
    }
    connect(host, &FactValueGridHost::activeVehicleChanged, this, &FactValueGrid::_activeVehicleChanged);
    _activeVehicle = host->activeVehicle();
    _initForNewVehicle(_activeVehicle);
}

void FactValueGrid::_initForNewVehicle(FactGroup *vehicle)
{
    if (!vehicle) {
        qCCritical(FactValueGridLog) << "FactValueGrid::_initForNewVehicle: vehicle is NULL";
        return;
    }
    _resetFromSettings();
}

void FactValueGrid::_activeVehicleChanged(FactGroup *activeVehicle)
{
    if (!_activeVehicle) {
        qCCritical(FactValueGridLog) << "FactValueGrid::_activeVehicleChanged: _activeVehicle is NULL";
    }
    _activeVehicle = nullptr;

    if (!activeVehicle) {
        // The host answers with the offline-editing vehicle when none is active.
        if (FactValueGridHost *host = FactValueGridHost::instance()) {
            activeVehicle = host->activeVehicle();
        }
    }
    _activeVehicle = activeVehicle;
    _initForNewVehicle(activeVehicle);
}

void FactValueGrid::_vehicleTypeChanged(FactGroup *vehicle)
{
    if (vehicle && vehicle == gridVehicle()) {
        _resetFromSettings();
    }
}

QString FactValueGrid::_settingsKey() const
{
    int vehicleType = 0;
    FactValueGridHost *host = FactValueGridHost::instance();
    if (host && gridVehicle()) {
        vehicleType = host->vehicleType(gridVehicle());
    }
    return QStringLiteral("%1-%2").arg(_settingsGroup).arg(vehicleClassForMavType(vehicleType));
}

QString FactValueGrid::_userPresetGroup(const QString &name) const
{
    return QStringLiteral("%1/%2/%3").arg(kPresetsGroup, _settingsGroup, name);
}

InstrumentValueData *FactValueGrid::_createNewInstrumentValueWorker(QObject *parent)
{
    auto *cell = new InstrumentValueData(this, parent);
    markCppOwned(cell);
    cell->setFact(InstrumentValueData::vehicleFactGroupName, QStringLiteral("AltitudeRelative"));
    cell->setText(cell->fact() ? cell->fact()->shortDescription() : QString());

    connect(cell, &InstrumentValueData::factNameChanged, this, &FactValueGrid::_saveSettings);
    connect(cell, &InstrumentValueData::factGroupNameChanged, this, &FactValueGrid::_saveSettings);
    connect(cell, &InstrumentValueData::textChanged, this, &FactValueGrid::_saveSettings);
    connect(cell, &InstrumentValueData::showUnitsChanged, this, &FactValueGrid::_saveSettings);
    connect(cell, &InstrumentValueData::iconChanged, this, &FactValueGrid::_saveSettings);
    connect(cell, &InstrumentValueData::rangeTypeChanged, this, &FactValueGrid::_saveSettings);
    connect(cell, &InstrumentValueData::rangeValuesChanged, this, &FactValueGrid::_saveSettings);
    connect(cell, &InstrumentValueData::rangeColorsChanged, this, &FactValueGrid::_saveSettings);
    connect(cell, &InstrumentValueData::rangeOpacitiesChanged, this, &FactValueGrid::_saveSettings);
    connect(cell, &InstrumentValueData::rangeIconsChanged, this, &FactValueGrid::_saveSettings);
    return cell;
}

void FactValueGrid::_appendRowWorker()
{
    for (int i = 0; i < _columns->count(); i++) {
        auto *column = _columns->value<QmlObjectListModel>(i);
        column->append(_createNewInstrumentValueWorker(column));
    }
    _rowCount++;
    emit rowCountChanged(_rowCount);
}

void FactValueGrid::appendRow()
{
    _appendRowWorker();
    _saveSettings();
}

void FactValueGrid::deleteLastRow()
{
    if (_rowCount < 2) {
        return;
    }
    for (int i = 0; i < _columns->count(); i++) {
        auto *column = _columns->value<QmlObjectListModel>(i);
        if (column->count() > 0) {
            column->removeAt(column->count() - 1)->deleteLater();
        }
    }
    _rowCount--;
    emit rowCountChanged(_rowCount);
    _saveSettings();
}

QmlObjectListModel *FactValueGrid::appendColumn()
{
    auto *column = new QmlObjectListModel(_columns);
    markCppOwned(column);
    _columns->append(column);

    const int rows = std::max(_rowCount, 1);
    for (int i = 0; i < rows; i++) {
        column->append(_createNewInstrumentValueWorker(column));
    }
    if (rows != _rowCount) {
        _rowCount = rows;
        emit rowCountChanged(_rowCount);
    }
    _saveSettings();
    return column;
}

void FactValueGrid::deleteLastColumn()
{
    if (_columns->count() < 2) {
        return;
    }
    _columns->removeAt(_columns->count() - 1)->deleteLater();
    _saveSettings();
}

void FactValueGrid::_replaceColumns()
{
    // QML delegates may still refer to the old cells until the event loop runs.
    _columns->deleteLater();
    _columns = new QmlObjectListModel(this);
    markCppOwned(_columns);
    _rowCount = 0;
}

void FactValueGrid::resetToDefaults()
{
    QSettings settings;
    settings.remove(_settingsKey());
    _resetFromSettings();
}

void FactValueGrid::_saveSettings()
{
    if (_savingSuspended) {
        return;
    }

    QSettings settings;
    settings.beginGroup(_settingsKey());
    settings.remove(QString());

    settings.setValue(kVersionKey, kSettingsVersion);
    settings.setValue(kFontSizeKey, static_cast<int>(_fontSize));
    settings.setValue(kRowCountKey, _rowCount);

    settings.beginWriteArray(kColumnsKey);
    for (int i = 0; i < _columns->count(); i++) {
        settings.setArrayIndex(i);
        auto *column = _columns->value<QmlObjectListModel>(i);
        settings.beginWriteArray(kRowsKey);
        for (int j = 0; j < column->count(); j++) {
            settings.setArrayIndex(j);
            const InstrumentValueData *cell = column->value<InstrumentValueData>(j);
            settings.setValue(kTextKey, cell->text());
            settings.setValue(kShowUnitsKey, cell->showUnits());
            settings.setValue(kIconKey, cell->icon());
            settings.setValue(kRangeTypeKey, static_cast<int>(cell->rangeType()));
            if (cell->rangeType() != InstrumentValueData::NoRangeInfo) {
                settings.setValue(kRangeValuesKey, cell->rangeValues());
            }
            switch (cell->rangeType()) {
            case InstrumentValueData::ColorRange:
                settings.setValue(kRangeColorsKey, cell->rangeColors());
                break;
            case InstrumentValueData::OpacityRange:
                settings.setValue(kRangeOpacitiesKey, cell->rangeOpacities());
                break;
            case InstrumentValueData::IconSelectRange:
                settings.setValue(kRangeIconsKey, cell->rangeIcons());
                break;
            case InstrumentValueData::NoRangeInfo:
                break;
            }
            settings.setValue(kFactGroupNameKey, cell->factGroupName());
            settings.setValue(kFactNameKey, cell->factName());
        }
        settings.endArray();
    }
    settings.endArray();
    settings.endGroup();

    if (_specificVehicleForCard) {
        // Every vehicle card shows the layout just saved. Copy the list: a reset
        // must not change what is being iterated.
        const QList<FactValueGrid *> cards = _vehicleCardInstanceList;
        for (FactValueGrid *card : cards) {
            if (card != this) {
                card->_resetFromSettings();
            }
        }
    }
}

void FactValueGrid::_resetFromSettings()
{
    _savingSuspended = true;
    _replaceColumns();

    FactValueGridHost *host = FactValueGridHost::instance();
    const QString key = _settingsKey();
    QSettings settings;

    if (!settings.childGroups().contains(key)) {
        if (host) {
            host->createDefaultSettings(this);
        }
    } else {
        settings.beginGroup(key);
        const int version = settings.value(kVersionKey, 0).toInt();
        if (version != kSettingsVersion) {
            settings.remove(QString());
            settings.endGroup();
            const QString message = tr("Settings version %1 for %2 is not supported. Setup will be reset to defaults.").arg(version).arg(_settingsGroup);
            if (host) {
                host->showAppMessage(message, tr("Load Settings"));
                // The default layout keeps the font size it chose.
                host->createDefaultSettings(this);
            } else {
                qCWarning(FactValueGridLog) << message;
            }
        } else {
            const int fontSize = settings.value(kFontSizeKey, 0).toInt();
            _fontSize = (fontSize >= DefaultFontSize && fontSize <= LargeFontSize) ? static_cast<FontSize>(fontSize) : DefaultFontSize;

            const int storedRowCount = std::clamp(settings.value(kRowCountKey, 0).toInt(), 0, kMaxStoredRows);
            const int columnCount = std::min(settings.beginReadArray(kColumnsKey), kMaxStoredColumns);
            if (columnCount > 0 && storedRowCount > 0) {
                appendColumn();
                for (int i = 1; i < storedRowCount; i++) {
                    _appendRowWorker();
                }
                for (int i = 1; i < columnCount; i++) {
                    appendColumn();
                }

                for (int i = 0; i < columnCount; i++) {
                    settings.setArrayIndex(i);
                    auto *column = _columns->value<QmlObjectListModel>(i);
                    const int rows = std::min(settings.beginReadArray(kRowsKey), column->count());
                    for (int j = 0; j < rows; j++) {
                        settings.setArrayIndex(j);
                        auto *cell = column->value<InstrumentValueData>(j);

                        const QString factName = settings.value(kFactNameKey).toString();
                        if (!factName.isEmpty()) {
                            cell->setFact(settings.value(kFactGroupNameKey).toString(), factName);
                        }
                        cell->setText(settings.value(kTextKey).toString());
                        cell->setShowUnits(settings.value(kShowUnitsKey, true).toBool());
                        cell->setIcon(settings.value(kIconKey).toString());

                        const int rangeType = settings.value(kRangeTypeKey, 0).toInt();
                        if (rangeType < InstrumentValueData::NoRangeInfo || rangeType > InstrumentValueData::IconSelectRange) {
                            qCWarning(FactValueGridLog) << "Ignoring unknown range type" << rangeType;
                            continue;
                        }
                        cell->setRangeType(static_cast<InstrumentValueData::RangeType>(rangeType));
                        if (cell->rangeType() != InstrumentValueData::NoRangeInfo) {
                            cell->setRangeValues(settings.value(kRangeValuesKey).toList());
                            switch (cell->rangeType()) {
                            case InstrumentValueData::ColorRange:
                                cell->setRangeColors(settings.value(kRangeColorsKey).toList());
                                break;
                            case InstrumentValueData::OpacityRange:
                                cell->setRangeOpacities(settings.value(kRangeOpacitiesKey).toList());
                                break;
                            case InstrumentValueData::IconSelectRange:
                                cell->setRangeIcons(settings.value(kRangeIconsKey).toList());
                                break;
                            case InstrumentValueData::NoRangeInfo:
                                break;
                            }
                        }
                    }
                    settings.endArray();
                }
            }
            settings.endArray();
            settings.endGroup();
        }
    }

    emit columnsChanged(_columns);
    _savingSuspended = false;
}

QStringList FactValueGrid::presetNames()
{
    QStringList names;
    if (FactValueGridHost *host = FactValueGridHost::instance()) {
        names = host->builtInPresetNames(this);
    }

    QSettings settings;
    settings.beginGroup(kPresetsGroup);
    settings.beginGroup(_settingsGroup);
    QStringList userNames = settings.childGroups();
    std::sort(userNames.begin(), userNames.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    names.append(userNames);
    return names;
}

bool FactValueGrid::isUserPreset(const QString &name) const
{
    if (name.isEmpty()) {
        return false;
    }
    QSettings settings;
    settings.beginGroup(kPresetsGroup);
    settings.beginGroup(_settingsGroup);
    return settings.childGroups().contains(name, Qt::CaseSensitive);
}

bool FactValueGrid::saveCurrentAsPreset(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\'))) {
        return false;
    }
    if (FactValueGridHost *host = FactValueGridHost::instance()) {
        if (host->builtInPresetNames(this).contains(trimmed, Qt::CaseSensitive)) {
            return false;
        }
    }

    _saveSettings();
    QSettings settings;
    _copySettingsGroup(settings, _settingsKey(), _userPresetGroup(trimmed));
    emit presetsChanged();
    return true;
}

void FactValueGrid::deletePreset(const QString &name)
{
    if (!isUserPreset(name)) {
        return;
    }
    QSettings settings;
    settings.remove(_userPresetGroup(name));
    emit presetsChanged();
}

void FactValueGrid::applyPreset(const QString &name)
{
    if (isUserPreset(name)) {
        QSettings settings;
        _copySettingsGroup(settings, _userPresetGroup(name), _settingsKey());
        _resetFromSettings();
    } else {
        _applyBuiltInPreset(name);
    }
}

void FactValueGrid::_applyBuiltInPreset(const QString &name)
{
    _savingSuspended = true;
    _replaceColumns();

    if (FactValueGridHost *host = FactValueGridHost::instance()) {
        if (!host->applyBuiltInPreset(this, name)) {
            host->createDefaultSettings(this);
        }
    }

    emit columnsChanged(_columns);
    _savingSuspended = false;
    _saveSettings();
}

void FactValueGrid::_copySettingsGroup(QSettings &settings, const QString &from, const QString &to)
{
    QMap<QString, QVariant> values;
    settings.beginGroup(from);
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        values.insert(key, settings.value(key));
    }
    settings.endGroup();

    settings.remove(to);
    settings.beginGroup(to);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        settings.setValue(it.key(), it.value());
    }
    settings.endGroup();
}

HorizontalFactValueGrid::HorizontalFactValueGrid(QQuickItem *parent)
    : FactValueGrid(parent)
{
}

#include "moc_FactValueGrid.cpp"
