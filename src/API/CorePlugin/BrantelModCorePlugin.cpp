#include "BrantelModCorePlugin.h"

#include "Fact.h"
#include "FactGroup.h"
#include "FactValueGrid.h"
#include "QmlObjectListModel.h"
#include "ZVRApplicationStatic.h"

#include <QtCore/QCoreApplication>

namespace {

struct PresetCell
{
    const char *factGroup;
    const char *factName;
    const char *icon;
    const char *label;
    bool showUnits = true;
};

struct Preset
{
    const char *name;
    QList<QList<PresetCell>> columns;
};

// Names and labels stay in Ukrainian, untranslated.
const QList<Preset> &editionPresets()
{
    static const QList<Preset> presets = [] {
        const PresetCell altitude{"Vehicle", "AltitudeRelative", "arrow-thick-up.svg", "Висота (відн.)"};
        const PresetCell toHome{"Vehicle", "DistanceToHome", "bookmark copy 3.svg", "Відстань до дому"};
        const PresetCell climb{"Vehicle", "ClimbRate", "arrow-simple-up.svg", "Вертикальна швидкість"};
        const PresetCell groundSpeed{"Vehicle", "GroundSpeed", "arrow-simple-right.svg", "Шляхова швидкість"};
        const PresetCell flightTime{"Vehicle", "FlightTime", "timer.svg", "Час польоту", false};
        const PresetCell flightDistance{"Vehicle", "FlightDistance", "travel-walk.svg", "Пройдена відстань"};
        const PresetCell satellites{"Gps", "Count", "", "Кількість супутників"};
        const PresetCell hdop{"Gps", "Hdop", "", "HDOP"};
        const PresetCell voltage{"Battery", "Voltage", "", "Напруга"};
        const PresetCell current{"Battery", "Current", "", "Струм"};
        const PresetCell consumed{"Battery", "MahConsumed", "", "Спожито"};
        const PresetCell power{"Battery", "InstantPower", "", "Вати"};
        const PresetCell throttle{"Vehicle", "ThrottlePct", "", "Тяга %"};
        const PresetCell latitude{"Gps", "Lat", "", "Широта"};
        const PresetCell longitude{"Gps", "Lon", "", "Довгота"};
        const PresetCell timeToHome{"Vehicle", "TimeToHome", "", "Час до дому"};
        return QList<Preset>{
            {"Мінімум",
             {{{"Vehicle", "AltitudeRelative", "arrow-thick-up.svg", ""}},
              {{"Vehicle", "GroundSpeed", "arrow-simple-right.svg", ""}}}},
            {"Коптер",
             {{altitude, toHome},
              {climb, groundSpeed},
              {flightTime, flightDistance},
              {satellites, hdop},
              {{"Vehicle", "Pitch", "", "Тангаж"}, {"Vehicle", "Roll", "", "Крен"}},
              {voltage, current},
              {consumed, power},
              {{"Temperature", "Temperature1", "", "Температура"}, throttle},
              {latitude, longitude}}},
            {"Літак",
             {{altitude, {"Vehicle", "AltitudeAMSL", "", "Висота (АМСЛ)"}},
              {{"Vehicle", "AirSpeed", "", "Повітряна швидкість"}, groundSpeed},
              {climb, throttle},
              {toHome, timeToHome},
              {flightTime, flightDistance},
              {{"Wind", "Speed", "", "Швидкість вітру"}, {"Wind", "Direction", "", "Напрямок вітру"}},
              {voltage, current},
              {consumed, power},
              {satellites, hdop}}},
            {"Ровер",
             {{groundSpeed, {"Vehicle", "Heading", "", "Курс"}},
              {toHome, timeToHome},
              {{"Vehicle", "DistanceToNextWP", "target.svg", "Відстань до точки"},
               {"Vehicle", "HeadingToNextWP", "", "Курс на точку"}},
              {{"Vehicle", "FlightTime", "timer.svg", "Час у русі", false},
               {"Vehicle", "FlightDistance", "travel-car.svg", "Пройдена відстань"}},
              {voltage, current},
              {consumed, {"Battery", "PercentRemaining", "", "Заряд %"}},
              {throttle, {"Vehicle", "RcRSSI", "", "RC RSSI"}},
              {satellites, hdop},
              {latitude, longitude}}},
        };
    }();
    return presets;
}

ZVRApplicationStatic<BrantelModCorePlugin> s_plugin;

} // namespace

ZVRCorePlugin *BrantelModCorePlugin::instance()
{
    return s_plugin.instance([] { return new BrantelModCorePlugin(); });
}

BrantelModCorePlugin::BrantelModCorePlugin(QObject *parent)
    : ZVRCorePlugin(parent)
{
}

void BrantelModCorePlugin::paletteOverride(const QString &colorName, QColor (&colorInfo)[2][2])
{
    static const QColor brandingColor(QStringLiteral("#005bbb"));
    if (colorName == QLatin1String("brandingPurple")) {
        for (auto &theme : colorInfo) {
            for (QColor &color : theme) {
                color = brandingColor;
            }
        }
    }
}

QStringList BrantelModCorePlugin::editionPresetNames()
{
    QStringList names;
    for (const Preset &preset : editionPresets()) {
        names.append(QString::fromUtf8(preset.name));
    }
    return names;
}

QString BrantelModCorePlugin::batteryGroupName(const FactValueGrid *grid)
{
    // The vehicle's batteries arrive as a list of fact groups, each with an "id" fact.
    FactGroup *vehicle = grid ? grid->gridVehicle() : nullptr;
    auto *batteries = vehicle ? vehicle->property("batteries").value<QmlObjectListModel *>() : nullptr;
    if (batteries && batteries->count() > 0) {
        auto *battery = qobject_cast<FactGroup *>(batteries->get(0));
        Fact *id = battery ? battery->getFact(QStringLiteral("id")) : nullptr;
        if (id) {
            return QStringLiteral("Battery%1").arg(id->rawValue().toUInt());
        }
    }
    return QStringLiteral("Battery0");
}

bool BrantelModCorePlugin::factValueGridApplyBuiltInPreset(FactValueGrid *grid, const QString &name)
{
    if (!grid) {
        return false;
    }
    const Preset *found = nullptr;
    for (const Preset &preset : editionPresets()) {
        if (QString::fromUtf8(preset.name) == name) {
            found = &preset;
            break;
        }
    }
    if (!found) {
        return ZVRCorePlugin::factValueGridApplyBuiltInPreset(grid, name);
    }
    if (found->columns.isEmpty() || found->columns.constFirst().isEmpty()) {
        return false;
    }

    const QString battery = batteryGroupName(grid);
    for (qsizetype i = 0; i < found->columns.size(); i++) {
        grid->appendColumn();
    }
    while (grid->rowCount() < found->columns.constFirst().size()) {
        grid->appendRow();
    }
    for (qsizetype column = 0; column < found->columns.size(); column++) {
        const QList<PresetCell> &cells = found->columns.at(column);
        for (qsizetype row = 0; row < cells.size() && row < grid->rowCount(); row++) {
            const PresetCell &cell = cells.at(row);
            const QString group = QString::fromUtf8(cell.factGroup);
            const QString icon = QString::fromUtf8(cell.icon);
            setUpValueGridCell(grid, int(column), int(row), group == QLatin1String("Battery") ? battery : group,
                               QString::fromUtf8(cell.factName), &icon, QString::fromUtf8(cell.label), cell.showUnits);
        }
    }
    return true;
}

QStringList BrantelModCorePlugin::factValueGridBuiltInPresetNames(const FactValueGrid *grid) const
{
    return ZVRCorePlugin::factValueGridBuiltInPresetNames(grid) + editionPresetNames();
}

#include "moc_BrantelModCorePlugin.cpp"
