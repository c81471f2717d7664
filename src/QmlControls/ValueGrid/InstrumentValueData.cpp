#include "InstrumentValueData.h"

#include "Fact.h"
#include "FactGroup.h"
#include "FactValueGrid.h"

#include <QtCore/QCoreApplication>
#include <cmath>

const QString InstrumentValueData::vehicleFactGroupName = QStringLiteral("Vehicle");

namespace {

QString upperFirst(QString name)
{
    if (!name.isEmpty()) {
        name[0] = name[0].toUpper();
    }
    return name;
}

QStringList upperFirst(const QStringList &names)
{
    QStringList result;
    result.reserve(names.count());
    for (const QString &name : names) {
        result.append(upperFirst(name));
    }
    return result;
}

// Equal when both are NaN or they differ only in the last digits.
bool fuzzyEqual(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::abs(a - b) * 1000000000000. <= qMin(std::abs(a), std::abs(b));
}

} // namespace

InstrumentValueData::InstrumentValueData(FactValueGrid *factValueGrid, QObject *parent)
    : QObject(parent)
    , _factValueGrid(factValueGrid)
    , _vehicle(factValueGrid ? factValueGrid->gridVehicle() : nullptr)
{
    _rangeTypeNames = {
        QCoreApplication::translate("InstrumentValue", "None"),
        QCoreApplication::translate("InstrumentValue", "Color"),
        QCoreApplication::translate("InstrumentValue", "Opacity"),
        QCoreApplication::translate("InstrumentValue", "Icon"),
    };

    connect(this, &InstrumentValueData::rangeTypeChanged, this, &InstrumentValueData::_resetRangeInfo);
    connect(this, &InstrumentValueData::rangeTypeChanged, this, &InstrumentValueData::_updateRanges);
    connect(this, &InstrumentValueData::rangeValuesChanged, this, &InstrumentValueData::_updateRanges);
    connect(this, &InstrumentValueData::rangeColorsChanged, this, &InstrumentValueData::_updateRanges);
    connect(this, &InstrumentValueData::rangeOpacitiesChanged, this, &InstrumentValueData::_updateRanges);
    connect(this, &InstrumentValueData::rangeIconsChanged, this, &InstrumentValueData::_updateRanges);
    if (_vehicle) {
        connect(_vehicle, &FactGroup::factGroupNamesChanged, this, &InstrumentValueData::_lookForMissingFact);
    }

    emit factGroupNamesChanged();
}

FactGroup *InstrumentValueData::_factGroup(const QString &name) const
{
    if (!_vehicle) {
        return nullptr;
    }
    if (name == vehicleFactGroupName) {
        return _vehicle;
    }
    return _vehicle->getFactGroup(name);
}

QStringList InstrumentValueData::factGroupNames() const
{
    QStringList names{vehicleFactGroupName};
    if (_vehicle) {
        names.append(upperFirst(_vehicle->factGroupNames()));
    }
    return names;
}

QStringList InstrumentValueData::factValueNames() const
{
    const FactGroup *group = _factGroup(_factGroupName);
    return group ? upperFirst(group->factNames()) : QStringList();
}

void InstrumentValueData::setFact(const QString &factGroupName, const QString &factName)
{
    _factGroupName = factGroupName;
    _factName = factName;
    _setFactWorker();
}

void InstrumentValueData::_setFactWorker()
{
    if (_fact) {
        disconnect(_fact, &Fact::rawValueChanged, this, &InstrumentValueData::_updateRanges);
    }
    _fact = nullptr;

    if (FactGroup *group = _factGroup(_factGroupName)) {
        QString name = _factName;
        if (name.isEmpty()) {
            const QStringList names = factValueNames();
            if (!names.isEmpty()) {
                name = names.first();
            }
        }
        if (!name.isEmpty()) {
            if (Fact *fact = group->getFact(name)) {
                _fact = fact;
                _factName = name;
                connect(_fact, &Fact::rawValueChanged, this, &InstrumentValueData::_updateRanges);
            }
        }
    }

    emit factValueNamesChanged();
    emit factChanged(_fact);
    emit factNameChanged(_factName);
    emit factGroupNameChanged(_factGroupName);
    _updateColor();
    _updateIcon();
    _updateOpacity();
}

void InstrumentValueData::clearFact()
{
    if (_fact) {
        disconnect(_fact, &Fact::rawValueChanged, this, &InstrumentValueData::_updateRanges);
    }
    _fact = nullptr;
    _factName.clear();
    _text.clear();
    _icon.clear();
    _showUnits = true;

    emit factValueNamesChanged();
    emit factChanged(_fact);
    emit factNameChanged(_factName);
    emit factGroupNameChanged(_factGroupName);
    emit textChanged(_text);
    emit iconChanged(_icon);
    emit showUnitsChanged(_showUnits);
}

void InstrumentValueData::_lookForMissingFact()
{
    emit factGroupNamesChanged();
    if (!_fact) {
        _setFactWorker();
    }
}

void InstrumentValueData::setText(const QString &text)
{
    if (text != _text) {
        _text = text;
        emit textChanged(_text);
    }
}

void InstrumentValueData::setIcon(const QString &icon)
{
    if (icon != _icon) {
        _icon = icon;
        emit iconChanged(_icon);
    }
}

void InstrumentValueData::setShowUnits(bool showUnits)
{
    if (showUnits != _showUnits) {
        _showUnits = showUnits;
        emit showUnitsChanged(_showUnits);
    }
}

void InstrumentValueData::setRangeType(RangeType rangeType)
{
    if (rangeType != _rangeType) {
        _rangeType = rangeType;
        emit rangeTypeChanged(_rangeType);
    }
}

void InstrumentValueData::setRangeValues(const QVariantList &rangeValues)
{
    _rangeValues = rangeValues;
    emit rangeValuesChanged(_rangeValues);
}

void InstrumentValueData::setRangeColors(const QVariantList &rangeColors)
{
    _rangeColors = rangeColors;
    emit rangeColorsChanged(_rangeColors);
}

void InstrumentValueData::setRangeIcons(const QVariantList &rangeIcons)
{
    _rangeIcons = rangeIcons;
    emit rangeIconsChanged(_rangeIcons);
}

void InstrumentValueData::setRangeOpacities(const QVariantList &rangeOpacities)
{
    _rangeOpacities = rangeOpacities;
    emit rangeOpacitiesChanged(_rangeOpacities);
}

void InstrumentValueData::setCurrentColor(const QColor &currentColor)
{
    if (currentColor != _currentColor) {
        _currentColor = currentColor;
        emit currentColorChanged(_currentColor);
    }
}

void InstrumentValueData::setCurrentOpacity(double currentOpacity)
{
    if (!fuzzyEqual(currentOpacity, _currentOpacity)) {
        _currentOpacity = currentOpacity;
        emit currentOpacityChanged(_currentOpacity);
    }
}

void InstrumentValueData::setCurrentIcon(const QString &currentIcon)
{
    if (currentIcon != _currentIcon) {
        _currentIcon = currentIcon;
        emit currentIconChanged(_currentIcon);
    }
}

void InstrumentValueData::_emitRangeListsChanged()
{
    emit rangeValuesChanged(_rangeValues);
    emit rangeColorsChanged(_rangeColors);
    emit rangeOpacitiesChanged(_rangeOpacities);
    emit rangeIconsChanged(_rangeIcons);
}

// One new entry of the current range type, at its start value.
void InstrumentValueData::_appendRangeEntry()
{
    switch (_rangeType) {
    case ColorRange:
        _rangeColors.append(QColor(QStringLiteral("green")));
        break;
    case OpacityRange:
        _rangeOpacities.append(1.0);
        break;
    case IconSelectRange: {
        const QStringList icons = FactValueGrid::iconNames();
        _rangeIcons.append(icons.isEmpty() ? QString() : icons.first());
        break;
    }
    case NoRangeInfo:
        break;
    }
}

void InstrumentValueData::_resetRangeInfo()
{
    _rangeValues.clear();
    _rangeColors.clear();
    _rangeOpacities.clear();
    _rangeIcons.clear();

    if (_rangeType != NoRangeInfo) {
        _rangeValues = {0.0, 100.0};
        for (int i = 0; i < _rangeValues.count() + 1; i++) {
            _appendRangeEntry();
        }
    }

    _emitRangeListsChanged();
}

void InstrumentValueData::addRangeValue()
{
    // An empty boundary list starts at 0 rather than reading past its end.
    const double last = _rangeValues.isEmpty() ? -1.0 : _rangeValues.last().toDouble();
    _rangeValues.append(last + 1);

    _appendRangeEntry();

    _emitRangeListsChanged();
}

void InstrumentValueData::removeRangeValue(int index)
{
    if (index < 0 || index >= _rangeValues.count() || _rangeValues.count() < 2) {
        return;
    }

    _rangeValues.removeAt(index);
    // The merged range keeps the setting of its lower part.
    QVariantList *list = nullptr;
    switch (_rangeType) {
    case ColorRange:
        list = &_rangeColors;
        break;
    case OpacityRange:
        list = &_rangeOpacities;
        break;
    case IconSelectRange:
        list = &_rangeIcons;
        break;
    case NoRangeInfo:
        break;
    }
    if (list && index + 1 < list->count()) {
        list->removeAt(index + 1);
    }

    _emitRangeListsChanged();
}

void InstrumentValueData::_updateRanges()
{
    _updateColor();
    _updateIcon();
    _updateOpacity();
}

int InstrumentValueData::_currentRangeIndex(const QVariant &value) const
{
    bool ok = false;
    double number = value.toDouble(&ok);
    if (!ok) {
        number = 0;
    }
    if (std::isnan(number) || _rangeValues.isEmpty()) {
        return 0;
    }
    for (int i = 0; i < _rangeValues.count(); i++) {
        if (_rangeValues[i].toDouble() >= number) {
            return i;
        }
    }
    return _rangeValues.count();
}

void InstrumentValueData::_updateColor()
{
    QColor color;
    if (_rangeType == ColorRange && _fact) {
        const int index = _currentRangeIndex(_fact->rawValue());
        if (index < _rangeColors.count()) {
            color = _rangeColors[index].value<QColor>();
        }
    }
    setCurrentColor(color);
}

void InstrumentValueData::_updateIcon()
{
    QString icon;
    if (_rangeType == IconSelectRange && _fact) {
        const int index = _currentRangeIndex(_fact->rawValue());
        if (index < _rangeIcons.count()) {
            icon = _rangeIcons[index].toString();
        }
    }
    setCurrentIcon(icon);
}

void InstrumentValueData::_updateOpacity()
{
    double opacity = 1.0;
    if (_rangeType == OpacityRange && _fact) {
        const int index = _currentRangeIndex(_fact->rawValue());
        if (index < _rangeOpacities.count()) {
            opacity = _rangeOpacities[index].toDouble();
        }
    }
    setCurrentOpacity(opacity);
}

#include "moc_InstrumentValueData.cpp"
