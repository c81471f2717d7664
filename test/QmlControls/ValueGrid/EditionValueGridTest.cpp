#include "BrantelModCorePlugin.h"
#include "Fact.h"
#include "FactGroup.h"
#include "FactValueGrid.h"
#include "FactValueGridHost.h"
#include "InstrumentValueData.h"
#include "QmlObjectListModel.h"
#include "ZVRPalette.h"

#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <memory>

namespace {

// A fact group whose facts carry short descriptions, as the grid's cells read them.
class TestGroup : public FactGroup
{
    Q_OBJECT
public:
    TestGroup()
        : FactGroup(0)
    {
    }

    Fact *addFact(const QString &name, const QString &description)
    {
        auto *fact = new Fact(0, name, FactMetaData::valueTypeDouble, this);
        fact->metaData()->setShortDescription(description);
        _addFact(fact, name);
        return fact;
    }

    void addGroup(const QString &name, FactGroup *group) { _addFactGroup(group, name); }
};

// A vehicle as the grid and the edition presets see it: a type and a battery list.
class EditionTestVehicle : public TestGroup
{
    Q_OBJECT
    Q_PROPERTY(int vehicleType MEMBER vehicleType)
    Q_PROPERTY(QmlObjectListModel *batteries MEMBER batteries CONSTANT)

public:
    explicit EditionTestVehicle(int type)
        : vehicleType(type)
        , batteries(new QmlObjectListModel(this))
    {
        const QStringList names = {"altitudeRelative", "distanceToHome", "climbRate", "groundSpeed", "airSpeed",
                                   "throttlePct", "flightTime", "flightDistance"};
        for (const QString &name : names) {
            addFact(name, QStringLiteral("desc ") + name);
        }
    }

    int vehicleType = 0;
    QmlObjectListModel *batteries = nullptr;
};

// Routes the grid to the edition plugin with a vehicle of the test's choosing.
class PluginHost : public FactValueGridHost
{
    Q_OBJECT
public:
    FactGroup *activeVehicle() const override { return vehicle; }
    void createDefaultSettings(FactValueGrid *grid) override { BrantelModCorePlugin::instance()->factValueGridCreateDefaultSettings(grid); }
    QStringList builtInPresetNames(FactValueGrid *grid) const override { return BrantelModCorePlugin::instance()->factValueGridBuiltInPresetNames(grid); }
    bool applyBuiltInPreset(FactValueGrid *grid, const QString &name) override { return BrantelModCorePlugin::instance()->factValueGridApplyBuiltInPreset(grid, name); }
    void showAppMessage(const QString &, const QString &) override {}

    FactGroup *vehicle = nullptr;
};

struct Cell
{
    QString group;
    QString fact;
    QString icon;
    QString text;
    bool units;
};

} // namespace

Q_DECLARE_METATYPE(QList<Cell>)

// The base plugin's default grid and the edition's presets, colour and plugin lifetime.
class EditionValueGridTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void presetNamesInOrder();
    void defaultLayout_data();
    void defaultLayout();
    void minimumPresetUsesShortDescriptions();
    void batteryGroupFollowsFirstBattery_data();
    void batteryGroupFollowsFirstBattery();
    void unknownPresetFallsBackToDefault();
    void paletteColour();

private:
    std::unique_ptr<FactValueGrid> makeGrid(FactGroup *card = nullptr);
    static InstrumentValueData *cell(FactValueGrid *grid, int column, int row);

    std::unique_ptr<PluginHost> _host;
    std::unique_ptr<EditionTestVehicle> _vehicle;
};

void EditionValueGridTest::initTestCase()
{
    QVERIFY(BrantelModCorePlugin::instance());
}

void EditionValueGridTest::init()
{
    QSettings().clear();
    _vehicle = std::make_unique<EditionTestVehicle>(2);
    _host = std::make_unique<PluginHost>();
    _host->vehicle = _vehicle.get();
    FactValueGridHost::setInstance(_host.get());
}

void EditionValueGridTest::cleanup()
{
    FactValueGridHost::setInstance(nullptr);
    _host.reset();
    _vehicle.reset();
}

std::unique_ptr<FactValueGrid> EditionValueGridTest::makeGrid(FactGroup *card)
{
    auto grid = std::make_unique<HorizontalFactValueGrid>();
    grid->setSettingsGroup(card ? HorizontalFactValueGrid::vehicleCardSettingsGroup : HorizontalFactValueGrid::telemetryBarSettingsGroup);
    grid->setSpecificVehicleForCard(card);
    grid->componentComplete();
    return grid;
}

InstrumentValueData *EditionValueGridTest::cell(FactValueGrid *grid, int column, int row)
{
    return grid->columns()->value<QmlObjectListModel>(column)->value<InstrumentValueData>(row);
}

void EditionValueGridTest::presetNamesInOrder()
{
    const QStringList expected = {QStringLiteral("Default"), QString::fromUtf8("Мінімум"), QString::fromUtf8("Коптер"),
                                  QString::fromUtf8("Літак"), QString::fromUtf8("Ровер")};
    QCOMPARE(BrantelModCorePlugin::instance()->factValueGridBuiltInPresetNames(nullptr), expected);
    auto grid = makeGrid();
    QCOMPARE(grid->presetNames().mid(0, 5), expected);
}

void EditionValueGridTest::defaultLayout_data()
{
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<bool>("card");
    QTest::addColumn<QList<Cell>>("columnMajorCells");
    QTest::addColumn<int>("columns");

    const Cell altitude{"Vehicle", "AltitudeRelative", "arrow-thick-up.svg", "desc altitudeRelative", true};
    const Cell toHome{"Vehicle", "DistanceToHome", "bookmark copy 3.svg", "desc distanceToHome", true};
    const Cell climb{"Vehicle", "ClimbRate", "arrow-simple-up.svg", "desc climbRate", true};
    const Cell ground{"Vehicle", "GroundSpeed", "arrow-simple-right.svg", "desc groundSpeed", true};
    const Cell air{"Vehicle", "AirSpeed", "", "AirSpd", true};
    const Cell throttle{"Vehicle", "ThrottlePct", "", "Thr", true};
    const Cell time{"Vehicle", "FlightTime", "timer.svg", "desc flightTime", false};
    const Cell distance{"Vehicle", "FlightDistance", "travel-walk.svg", "desc flightDistance", true};

    QTest::newRow("quadrotor bar") << 2 << false << QList<Cell>{altitude, toHome, climb, ground, time, distance} << 3;
    QTest::newRow("vtol bar") << 20 << false << QList<Cell>{altitude, toHome, climb, ground, air, throttle, time, distance} << 4;
    QTest::newRow("fixed wing bar") << 1 << false << QList<Cell>{altitude, toHome, climb, ground, air, throttle, time, distance} << 4;
    QTest::newRow("rover card") << 10 << true << QList<Cell>{altitude, ground} << 2;
    QTest::newRow("fixed wing card") << 1 << true << QList<Cell>{altitude, air} << 2;
}

void EditionValueGridTest::defaultLayout()
{
    QFETCH(int, vehicleType);
    QFETCH(bool, card);
    QFETCH(QList<Cell>, columnMajorCells);
    QFETCH(int, columns);

    _vehicle->vehicleType = vehicleType;
    auto grid = makeGrid(card ? _vehicle.get() : nullptr);
    QCOMPARE(grid->fontSize(), FactValueGrid::MediumFontSize);
    QCOMPARE(grid->columns()->count(), columns);
    const int rows = card ? 1 : 2;
    QCOMPARE(grid->rowCount(), rows);
    for (int i = 0; i < columnMajorCells.size(); i++) {
        const Cell &expected = columnMajorCells.at(i);
        InstrumentValueData *actual = cell(grid.get(), i / rows, i % rows);
        QCOMPARE(actual->factGroupName(), expected.group);
        QCOMPARE(actual->factName(), expected.fact);
        QCOMPARE(actual->icon(), expected.icon);
        QCOMPARE(actual->text(), expected.text);
        QCOMPARE(actual->showUnits(), expected.units);
    }
}

void EditionValueGridTest::minimumPresetUsesShortDescriptions()
{
    auto grid = makeGrid();
    grid->applyPreset(QString::fromUtf8("Мінімум"));
    QCOMPARE(grid->columns()->count(), 2);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(cell(grid.get(), 0, 0)->text(), QStringLiteral("desc altitudeRelative"));
    QCOMPARE(cell(grid.get(), 0, 0)->icon(), QStringLiteral("arrow-thick-up.svg"));
    QCOMPARE(cell(grid.get(), 1, 0)->text(), QStringLiteral("desc groundSpeed"));
    QCOMPARE(cell(grid.get(), 1, 0)->icon(), QStringLiteral("arrow-simple-right.svg"));
}

void EditionValueGridTest::batteryGroupFollowsFirstBattery_data()
{
    QTest::addColumn<bool>("hasBattery");
    QTest::addColumn<QString>("group");
    QTest::newRow("battery id 1") << true << QStringLiteral("Battery1");
    QTest::newRow("no battery") << false << QStringLiteral("Battery0");
}

void EditionValueGridTest::batteryGroupFollowsFirstBattery()
{
    QFETCH(bool, hasBattery);
    QFETCH(QString, group);

    if (hasBattery) {
        auto *battery = new TestGroup();
        battery->setParent(_vehicle.get());
        battery->addFact(QStringLiteral("id"), QStringLiteral("id"))->setRawValue(1);
        battery->addFact(QStringLiteral("voltage"), QStringLiteral("Voltage"));
        _vehicle->batteries->append(battery);
        _vehicle->addGroup(QStringLiteral("battery1"), battery);
    }
    auto grid = makeGrid();
    grid->applyPreset(QString::fromUtf8("Коптер"));
    QCOMPARE(grid->columns()->count(), 9);
    QCOMPARE(grid->rowCount(), 2);

    InstrumentValueData *voltage = cell(grid.get(), 5, 0);
    QCOMPARE(voltage->factGroupName(), group);
    QCOMPARE(voltage->factName(), QStringLiteral("Voltage"));
    QCOMPARE(voltage->text(), QString::fromUtf8("Напруга"));
    QCOMPARE(voltage->fact() != nullptr, hasBattery);
    // The edition's labels replace the short descriptions; the flight time has no units.
    QCOMPARE(cell(grid.get(), 2, 0)->text(), QString::fromUtf8("Час польоту"));
    QCOMPARE(cell(grid.get(), 2, 0)->showUnits(), false);
    QCOMPARE(cell(grid.get(), 3, 0)->icon(), QString());
    // An edition preset keeps the grid's font size.
    QCOMPARE(grid->fontSize(), FactValueGrid::MediumFontSize);
}

void EditionValueGridTest::unknownPresetFallsBackToDefault()
{
    auto grid = makeGrid();
    grid->applyPreset(QString::fromUtf8("Коптер"));
    QVERIFY(!BrantelModCorePlugin::instance()->factValueGridApplyBuiltInPreset(grid.get(), QStringLiteral("No such preset")));
    QVERIFY(!BrantelModCorePlugin::instance()->factValueGridApplyBuiltInPreset(nullptr, QStringLiteral("Default")));

    grid->applyPreset(QStringLiteral("No such preset"));
    QCOMPARE(grid->columns()->count(), 3);
    QCOMPARE(cell(grid.get(), 2, 0)->factName(), QStringLiteral("FlightTime"));
}

void EditionValueGridTest::paletteColour()
{
    ZVRPalette palette;
    for (const auto theme : {ZVRPalette::Light, ZVRPalette::Dark}) {
        ZVRPalette::setGlobalTheme(theme);
        for (const bool enabled : {true, false}) {
            palette.setColorGroupEnabled(enabled);
            QCOMPARE(palette.brandingPurple(), QColor(QStringLiteral("#005bbb")));
        }
    }

    // Only the exact name is changed.
    QColor colours[2][2] = {{Qt::red, Qt::red}, {Qt::red, Qt::red}};
    BrantelModCorePlugin::instance()->paletteOverride(QStringLiteral("BrandingPurple"), colours);
    QCOMPARE(colours[1][1], QColor(Qt::red));
}

QTEST_MAIN(EditionValueGridTest)
#include "EditionValueGridTest.moc"
