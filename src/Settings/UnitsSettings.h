#pragma once

#include "FactUnitsProvider.h"
#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// The user's display units; the metadata of the six settings is built in code.
class UnitsSettings : public SettingsGroup, public FactUnitsProvider
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(Fact *horizontalDistanceUnits READ horizontalDistanceUnits CONSTANT)
    Q_PROPERTY(Fact *verticalDistanceUnits READ verticalDistanceUnits CONSTANT)
    Q_PROPERTY(Fact *areaUnits READ areaUnits CONSTANT)
    Q_PROPERTY(Fact *speedUnits READ speedUnits CONSTANT)
    Q_PROPERTY(Fact *temperatureUnits READ temperatureUnits CONSTANT)
    Q_PROPERTY(Fact *weightUnits READ weightUnits CONSTANT)

public:
    explicit UnitsSettings(QObject *parent = nullptr);

    enum HorizontalDistanceUnits {
        HorizontalDistanceUnitsFeet = 0,
        HorizontalDistanceUnitsMeters,
    };
    Q_ENUM(HorizontalDistanceUnits)

    enum VerticalDistanceUnits {
        VerticalDistanceUnitsFeet = 0,
        VerticalDistanceUnitsMeters,
    };
    Q_ENUM(VerticalDistanceUnits)

    enum AreaUnits {
        AreaUnitsSquareFeet = 0,
        AreaUnitsSquareMeters,
        AreaUnitsSquareKilometers,
        AreaUnitsHectares,
        AreaUnitsAcres,
        AreaUnitsSquareMiles,
    };
    Q_ENUM(AreaUnits)

    enum SpeedUnits {
        SpeedUnitsFeetPerSecond = 0,
        SpeedUnitsMetersPerSecond,
        SpeedUnitsMilesPerHour,
        SpeedUnitsKilometersPerHour,
        SpeedUnitsKnots,
    };
    Q_ENUM(SpeedUnits)

    enum TemperatureUnits {
        TemperatureUnitsCelsius = 0,
        TemperatureUnitsFarenheit,
    };
    Q_ENUM(TemperatureUnits)

    enum WeightUnits {
        WeightUnitsGrams = 0,
        WeightUnitsKg,
        WeightUnitsOz,
        WeightUnitsLbs,
    };
    Q_ENUM(WeightUnits)

    SettingsFact *horizontalDistanceUnits();
    SettingsFact *verticalDistanceUnits();
    SettingsFact *areaUnits();
    SettingsFact *speedUnits();
    SettingsFact *temperatureUnits();
    SettingsFact *weightUnits();

    std::optional<quint32> unitOption(quint32 unitType) const override;

    // The facts already made are made again on their next use, so that the override files,
    // read after the App group's metadata asked for the units, reach them too.
    void remakeFacts();

private:
    SettingsFact *_createUnitsFact(const QString &name, const QString &label, const QString &shortDescription,
                                   const QStringList &enumStrings, uint metricDefault, uint usDefault, uint ukDefault);

    SettingsFact *_horizontalDistanceUnitsFact = nullptr;
    SettingsFact *_verticalDistanceUnitsFact = nullptr;
    SettingsFact *_areaUnitsFact = nullptr;
    SettingsFact *_speedUnitsFact = nullptr;
    SettingsFact *_temperatureUnitsFact = nullptr;
    SettingsFact *_weightUnitsFact = nullptr;
};
