#include "UnitsSettings.h"

#include "FactMetaData.h"

#include <QtCore/QLocale>

#include <utility>

UnitsSettings::UnitsSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("Units"), QStringLiteral("Units"), parent)
{
}

SettingsFact *UnitsSettings::_createUnitsFact(const QString &name, const QString &label, const QString &shortDescription,
                                              const QStringList &enumStrings, uint metricDefault, uint usDefault,
                                              uint ukDefault)
{
    QVariantList enumValues;
    for (int i = 0; i < enumStrings.count(); ++i) {
        enumValues.append(QVariant::fromValue(static_cast<uint>(i)));
    }

    auto metaData = new FactMetaData(FactMetaData::valueTypeUint32, this);
    metaData->setName(name);
    metaData->setLabel(label);
    metaData->setShortDescription(shortDescription);
    metaData->setEnumInfo(enumStrings, enumValues);

    uint defaultValue = metricDefault;
    switch (QLocale::system().measurementSystem()) {
    case QLocale::ImperialUSSystem:
        defaultValue = usDefault;
        break;
    case QLocale::ImperialUKSystem:
        defaultValue = ukDefault;
        break;
    default:
        break;
    }
    metaData->setRawDefaultValue(static_cast<int>(defaultValue));
    metaData->setZvrRebootRequired(true);

    return new SettingsFact(_settingsGroup, metaData, this);
}

SettingsFact *UnitsSettings::horizontalDistanceUnits()
{
    if (!_horizontalDistanceUnitsFact) {
        _horizontalDistanceUnitsFact = _createUnitsFact(
            QStringLiteral("horizontalDistanceUnits"), tr("Horizontal Distance"),
            tr("Display unit for horizontal distances and ranges."), { tr("Feet"), tr("Meters") },
            HorizontalDistanceUnitsMeters, HorizontalDistanceUnitsFeet, HorizontalDistanceUnitsFeet);
    }
    return _horizontalDistanceUnitsFact;
}

SettingsFact *UnitsSettings::verticalDistanceUnits()
{
    if (!_verticalDistanceUnitsFact) {
        _verticalDistanceUnitsFact = _createUnitsFact(
            QStringLiteral("verticalDistanceUnits"), tr("Vertical Distance"),
            tr("Display unit for altitudes and vertical heights."), { tr("Feet"), tr("Meters") },
            VerticalDistanceUnitsMeters, VerticalDistanceUnitsFeet, VerticalDistanceUnitsFeet);
    }
    return _verticalDistanceUnitsFact;
}

SettingsFact *UnitsSettings::areaUnits()
{
    if (!_areaUnitsFact) {
        _areaUnitsFact = _createUnitsFact(
            QStringLiteral("areaUnits"), tr("Area"), tr("Display unit for area measurements."),
            { tr("SquareFeet"), tr("SquareMeters"), tr("SquareKilometers"), tr("Hectares"), tr("Acres"), tr("SquareMiles") },
            AreaUnitsSquareMeters, AreaUnitsSquareMiles, AreaUnitsSquareMiles);
    }
    return _areaUnitsFact;
}

SettingsFact *UnitsSettings::speedUnits()
{
    if (!_speedUnitsFact) {
        _speedUnitsFact = _createUnitsFact(
            QStringLiteral("speedUnits"), tr("Speed"), tr("Display unit for speed and velocity values."),
            { tr("Feet/second"), tr("Meters/second"), tr("Miles/hour"), tr("Kilometers/hour"), tr("Knots") },
            SpeedUnitsMetersPerSecond, SpeedUnitsMilesPerHour, SpeedUnitsMilesPerHour);
    }
    return _speedUnitsFact;
}

SettingsFact *UnitsSettings::temperatureUnits()
{
    if (!_temperatureUnitsFact) {
        _temperatureUnitsFact = _createUnitsFact(
            QStringLiteral("temperatureUnits"), tr("Temperature"), tr("Display unit for temperature readings."),
            { tr("Celsius"), tr("Fahrenheit") },
            TemperatureUnitsCelsius, TemperatureUnitsFarenheit, TemperatureUnitsFarenheit);
    }
    return _temperatureUnitsFact;
}

SettingsFact *UnitsSettings::weightUnits()
{
    if (!_weightUnitsFact) {
        _weightUnitsFact = _createUnitsFact(
            QStringLiteral("weightUnits"), tr("Weight"), tr("Weight"),
            { tr("Grams"), tr("Kilograms"), tr("Ounces"), tr("Pounds") },
            WeightUnitsGrams, WeightUnitsOz, WeightUnitsGrams);
    }
    return _weightUnitsFact;
}

void UnitsSettings::remakeFacts()
{
    for (SettingsFact **fact : {&_horizontalDistanceUnitsFact, &_verticalDistanceUnitsFact, &_areaUnitsFact,
                                &_speedUnitsFact, &_temperatureUnitsFact, &_weightUnitsFact}) {
        if (SettingsFact *old = std::exchange(*fact, nullptr)) {
            FactMetaData *metaData = old->metaData();
            delete old;
            if (metaData && metaData->parent() == this) {
                delete metaData;
            }
        }
    }
}

std::optional<quint32> UnitsSettings::unitOption(quint32 unitType) const
{
    // The facts are made on first use, so the accessors are not const.
    auto *self = const_cast<UnitsSettings *>(this);
    Fact *fact = nullptr;
    switch (unitType) {
    case FactMetaData::HorizontalDistance: fact = self->horizontalDistanceUnits(); break;
    case FactMetaData::VerticalDistance:   fact = self->verticalDistanceUnits(); break;
    case FactMetaData::Area:               fact = self->areaUnits(); break;
    case FactMetaData::Speed:              fact = self->speedUnits(); break;
    case FactMetaData::Temperature:        fact = self->temperatureUnits(); break;
    case FactMetaData::Weight:             fact = self->weightUnits(); break;
    default: break;
    }
    if (!fact) {
        return std::nullopt;
    }
    return fact->rawValue().toUInt();
}

#include "moc_UnitsSettings.cpp"
