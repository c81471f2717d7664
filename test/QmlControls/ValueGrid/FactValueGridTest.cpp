#include "Fact.h"
#include "FactGroup.h"
#include "FactValueGrid.h"
#include "FactValueGridHost.h"
#include "InstrumentValueData.h"
#include "QmlTestSupport.h"

#include <QtCore/QSettings>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

namespace {

// A vehicle as the grid sees it: a fact group with a type and one child group.
class FactValueGridTestVehicle : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(int vehicleType MEMBER vehicleType)

public:
    explicit FactValueGridTestVehicle(int type)
        : FactGroup(0)
        , vehicleType(type)
    {
        addFact(QStringLiteral("altitudeRelative"), QStringLiteral("Alt (Rel)"));
        addFact(QStringLiteral("groundSpeed"), QStringLiteral("Ground Speed"));
    }

    Fact *addFact(const QString &name, const QString &description, FactGroup *group = nullptr)
    {
        auto *fact = new Fact(0, name, FactMetaData::valueTypeDouble, this);
        fact->metaData()->setShortDescription(description);
        (group ? static_cast<FactValueGridTestVehicle *>(group) : this)->_addFact(fact, name);
        return fact;
    }

    void addGroup(const QString &name, FactGroup *group) { _addFactGroup(group, name); }

    int vehicleType = 0;
};

class TestHost : public FactValueGridHost
{
    Q_OBJECT

public:
    FactGroup *activeVehicle() const override { return vehicle; }

    void createDefaultSettings(FactValueGrid *grid) override
    {
        defaultsCreated++;
        for (int i = 0; i < defaultColumns; i++) {
            grid->appendColumn();
        }
        for (int i = 1; i < defaultRows; i++) {
            grid->appendRow();
        }
    }

    QStringList builtInPresetNames(FactValueGrid *) const override { return {QStringLiteral("Basic")}; }

    bool applyBuiltInPreset(FactValueGrid *grid, const QString &name) override
    {
        if (name != QStringLiteral("Basic")) {
            return false;
        }
        grid->appendColumn();
        grid->appendColumn();
        grid->appendColumn();
        return true;
    }

    void showAppMessage(const QString &message, const QString &title) override { messages.append(title + QLatin1Char('|') + message); }

    FactGroup *vehicle = nullptr;
    int defaultColumns = 1;
    int defaultRows = 2;
    int defaultsCreated = 0;
    QStringList messages;
};

} // namespace

// The value grid's layout model, its persistence and presets, and the cells.
class FactValueGridTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartShowsDefaultsWithoutSaving();
    void rowsAndColumns();
    void appendColumnOnEmptyGrid();
    void layoutPersists();
    void vehicleClassKeysLayout_data();
    void vehicleClassKeysLayout();
    void switchingVehicleLoadsItsLayout();
    void unsupportedVersionResets();
    void damagedSettingsStayBounded();
    void saveCurrentAsPreset_data();
    void saveCurrentAsPreset();
    void presetsOrderAndApply();
    void vehicleCardsFollowEachOther();
    void noVehicleSourceLeavesGridEmpty();

    void rangeIndex_data();
    void rangeIndex();
    void rangeTypeChangeResetsLists();
    void addAndRemoveRangeValues();
    void bindsFirstFactOfGroup();
    void clearFactKeepsGroup();
    void missingGroupBindsWhenItAppears();

    void gridQmlLoadsWithoutWarnings();

private:
    std::unique_ptr<FactValueGrid> makeGrid(const QString &settingsGroup = HorizontalFactValueGrid::telemetryBarSettingsGroup, FactGroup *card = nullptr);
    static InstrumentValueData *cell(FactValueGrid *grid, int column, int row);

    std::unique_ptr<TestHost> _host;
    std::unique_ptr<FactValueGridTestVehicle> _vehicle;
};

void FactValueGridTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("FactValueGridTest"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    QmlControls::registerQmlTypes();
}

void FactValueGridTest::init()
{
    QSettings().clear();
    _vehicle = std::make_unique<FactValueGridTestVehicle>(2);
    _host = std::make_unique<TestHost>();
    _host->vehicle = _vehicle.get();
    FactValueGridHost::setInstance(_host.get());
}

void FactValueGridTest::cleanup()
{
    FactValueGridHost::setInstance(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _host.reset();
    _vehicle.reset();
}

std::unique_ptr<FactValueGrid> FactValueGridTest::makeGrid(const QString &settingsGroup, FactGroup *card)
{
    auto grid = std::make_unique<HorizontalFactValueGrid>();
    grid->setSettingsGroup(settingsGroup);
    grid->setSpecificVehicleForCard(card);
    grid->componentComplete();
    return grid;
}

InstrumentValueData *FactValueGridTest::cell(FactValueGrid *grid, int column, int row)
{
    return grid->columns()->value<QmlObjectListModel>(column)->value<InstrumentValueData>(row);
}

void FactValueGridTest::firstStartShowsDefaultsWithoutSaving()
{
    auto grid = makeGrid();
    QCOMPARE(grid->columns()->count(), 1);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(cell(grid.get(), 0, 1)->factName(), QStringLiteral("AltitudeRelative"));
    QCOMPARE(cell(grid.get(), 0, 1)->text(), QStringLiteral("Alt (Rel)"));
    QVERIFY(!QSettings().childGroups().contains(QStringLiteral("TelemetryBarUserSettings-2")));

    grid->setFontSize(FactValueGrid::LargeFontSize);
    QVERIFY(QSettings().childGroups().contains(QStringLiteral("TelemetryBarUserSettings-2")));
}

void FactValueGridTest::rowsAndColumns()
{
    auto grid = makeGrid();
    QSignalSpy rowSpy(grid.get(), &FactValueGrid::rowCountChanged);

    grid->appendRow();
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(rowSpy.count(), 1);
    grid->appendColumn();
    QCOMPARE(grid->columns()->count(), 2);
    for (int i = 0; i < 2; i++) {
        QCOMPARE(grid->columns()->value<QmlObjectListModel>(i)->count(), 3);
    }

    grid->deleteLastRow();
    grid->deleteLastRow();
    QCOMPARE(grid->rowCount(), 1);
    grid->deleteLastRow();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->columns()->value<QmlObjectListModel>(1)->count(), 1);

    grid->deleteLastColumn();
    QCOMPARE(grid->columns()->count(), 1);
    grid->deleteLastColumn();
    QCOMPARE(grid->columns()->count(), 1);
    QCOMPARE(grid->rowCount(), 1);
}

void FactValueGridTest::appendColumnOnEmptyGrid()
{
    _host->defaultColumns = 0;
    _host->defaultRows = 0;
    auto grid = makeGrid();
    QCOMPARE(grid->columns()->count(), 0);
    QCOMPARE(grid->rowCount(), 0);

    QmlObjectListModel *column = grid->appendColumn();
    QCOMPARE(column->count(), 1);
    QCOMPARE(grid->rowCount(), 1);
}

void FactValueGridTest::layoutPersists()
{
    {
        auto grid = makeGrid();
        grid->appendColumn();
        InstrumentValueData *edited = cell(grid.get(), 1, 1);
        edited->setFact(QStringLiteral("Vehicle"), QStringLiteral("GroundSpeed"));
        edited->setText(QStringLiteral("GS"));
        edited->setShowUnits(false);
        edited->setIcon(QStringLiteral("compass.svg"));
        edited->setRangeType(InstrumentValueData::ColorRange);
        edited->setRangeColors({QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)});
        grid->setFontSize(FactValueGrid::SmallFontSize);
    }

    _host->defaultsCreated = 0;
    auto grid = makeGrid();
    QCOMPARE(_host->defaultsCreated, 0);
    QCOMPARE(grid->columns()->count(), 2);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->fontSize(), FactValueGrid::SmallFontSize);
    InstrumentValueData *restored = cell(grid.get(), 1, 1);
    QCOMPARE(restored->factName(), QStringLiteral("GroundSpeed"));
    QCOMPARE(restored->fact(), _vehicle->getFact(QStringLiteral("groundSpeed")));
    QCOMPARE(restored->text(), QStringLiteral("GS"));
    QCOMPARE(restored->showUnits(), false);
    QCOMPARE(restored->icon(), QStringLiteral("compass.svg"));
    QCOMPARE(restored->rangeType(), InstrumentValueData::ColorRange);
    QCOMPARE(restored->rangeValues(), (QVariantList{0.0, 100.0}));
    QCOMPARE(restored->rangeColors().value(2).value<QColor>(), QColor(Qt::blue));
    QVERIFY(restored->rangeOpacities().isEmpty());
}

void FactValueGridTest::vehicleClassKeysLayout_data()
{
    QTest::addColumn<int>("mavType");
    QTest::addColumn<int>("vehicleClass");

    QTest::newRow("generic") << 0 << 0;
    QTest::newRow("fixed wing") << 1 << 1;
    QTest::newRow("quadrotor") << 2 << 2;
    QTest::newRow("tricopter") << 15 << 2;
    QTest::newRow("airship") << 7 << 7;
    QTest::newRow("boat") << 11 << 10;
    QTest::newRow("submarine") << 12 << 12;
    QTest::newRow("first vtol") << 19 << 20;
    QTest::newRow("last vtol") << 25 << 20;
    QTest::newRow("45") << 45 << 45;
    QTest::newRow("unknown") << 99 << 0;
    QTest::newRow("negative") << -3 << 0;
}

void FactValueGridTest::vehicleClassKeysLayout()
{
    QFETCH(int, mavType);
    QFETCH(int, vehicleClass);

    QCOMPARE(FactValueGrid::vehicleClassForMavType(mavType), vehicleClass);
    _vehicle->vehicleType = mavType;
    auto grid = makeGrid();
    grid->appendRow();
    QVERIFY(QSettings().childGroups().contains(QStringLiteral("TelemetryBarUserSettings-%1").arg(vehicleClass)));
}

void FactValueGridTest::switchingVehicleLoadsItsLayout()
{
    auto grid = makeGrid();
    grid->appendColumn();
    QCOMPARE(grid->columns()->count(), 2);

    FactValueGridTestVehicle fixedWing(1);
    _host->vehicle = &fixedWing;
    emit _host->activeVehicleChanged(&fixedWing);
    QCOMPARE(grid->columns()->count(), 1);
    grid->appendRow();
    QCOMPARE(grid->rowCount(), 3);

    _host->vehicle = _vehicle.get();
    emit _host->activeVehicleChanged(_vehicle.get());
    QCOMPARE(grid->columns()->count(), 2);
    QCOMPARE(grid->rowCount(), 2);

    // A change of the vehicle's own type switches the layout too.
    _vehicle->vehicleType = 1;
    emit _host->vehicleTypeChanged(_vehicle.get());
    QCOMPARE(grid->rowCount(), 3);
    _host->vehicle = nullptr;
}

void FactValueGridTest::unsupportedVersionResets()
{
    QSettings settings;
    settings.setValue(QStringLiteral("TelemetryBarUserSettings-2/version"), 2);
    settings.setValue(QStringLiteral("TelemetryBarUserSettings-2/rowCount"), 5);
    settings.sync();

    auto grid = makeGrid();
    QCOMPARE(_host->messages, QStringList{QStringLiteral("Load Settings|Settings version 2 for TelemetryBarUserSettings is not supported. Setup will be reset to defaults.")});
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->columns()->count(), 1);
    QVERIFY(QSettings().value(QStringLiteral("TelemetryBarUserSettings-2/rowCount")).isNull());
}

void FactValueGridTest::damagedSettingsStayBounded()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("TelemetryBarUserSettings-2"));
    settings.setValue(QStringLiteral("version"), 1);
    settings.setValue(QStringLiteral("rowCount"), 100000000);
    settings.setValue(QStringLiteral("fontSize"), 17);
    settings.setValue(QStringLiteral("columns/size"), 3);
    settings.setValue(QStringLiteral("columns/1/rows/size"), 1);
    settings.setValue(QStringLiteral("columns/1/rows/1/rangeType"), 9);
    settings.setValue(QStringLiteral("columns/1/rows/1/text"), QStringLiteral("kept"));
    settings.endGroup();
    settings.sync();

    auto grid = makeGrid();
    QCOMPARE(grid->columns()->count(), 3);
    QVERIFY(grid->rowCount() <= 100);
    QCOMPARE(grid->fontSize(), FactValueGrid::DefaultFontSize);
    QCOMPARE(cell(grid.get(), 0, 0)->text(), QStringLiteral("kept"));
    QCOMPARE(cell(grid.get(), 0, 0)->rangeType(), InstrumentValueData::NoRangeInfo);
}

void FactValueGridTest::saveCurrentAsPreset_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("storedAs");

    QTest::newRow("plain") << "Mine" << true << "Mine";
    QTest::newRow("blanks around") << "  Mine  " << true << "Mine";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("blanks only") << "   " << false << "";
    QTest::newRow("slash") << "a/b" << false << "";
    QTest::newRow("backslash") << "a\\b" << false << "";
    QTest::newRow("built-in") << "Basic" << false << "";
    QTest::newRow("built-in other case") << "basic" << true << "basic";
}

void FactValueGridTest::saveCurrentAsPreset()
{
    QFETCH(QString, name);
    QFETCH(bool, saved);
    QFETCH(QString, storedAs);

    auto grid = makeGrid();
    QSignalSpy presetsSpy(grid.get(), &FactValueGrid::presetsChanged);
    QCOMPARE(grid->saveCurrentAsPreset(name), saved);
    QCOMPARE(presetsSpy.count(), saved ? 1 : 0);
    QCOMPARE(grid->isUserPreset(storedAs), saved);
    QCOMPARE(grid->presetNames().count(), saved ? 2 : 1);
}

void FactValueGridTest::presetsOrderAndApply()
{
    auto grid = makeGrid();
    QVERIFY(grid->saveCurrentAsPreset(QStringLiteral("Beta")));
    grid->appendColumn();
    QVERIFY(grid->saveCurrentAsPreset(QStringLiteral("alpha")));
    QCOMPARE(grid->presetNames(), (QStringList{QStringLiteral("Basic"), QStringLiteral("alpha"), QStringLiteral("Beta")}));

    // Saving an existing name replaces it.
    grid->appendRow();
    QVERIFY(grid->saveCurrentAsPreset(QStringLiteral("Beta")));
    QCOMPARE(grid->presetNames().count(), 3);

    grid->applyPreset(QStringLiteral("Basic"));
    QCOMPARE(grid->columns()->count(), 3);
    QCOMPARE(grid->rowCount(), 1);

    grid->applyPreset(QStringLiteral("alpha"));
    QCOMPARE(grid->columns()->count(), 2);
    QCOMPARE(grid->rowCount(), 2);
    grid->applyPreset(QStringLiteral("Beta"));
    QCOMPARE(grid->columns()->count(), 2);
    QCOMPARE(grid->rowCount(), 3);

    // Unknown names fall back to the default layout.
    grid->applyPreset(QStringLiteral("nothing"));
    QCOMPARE(grid->columns()->count(), 1);
    QCOMPARE(grid->rowCount(), 2);

    grid->deletePreset(QStringLiteral("Basic"));
    grid->deletePreset(QStringLiteral("alpha"));
    QCOMPARE(grid->presetNames(), (QStringList{QStringLiteral("Basic"), QStringLiteral("Beta")}));

    // Presets are shared by vehicle classes of the same grid purpose only.
    auto cards = makeGrid(HorizontalFactValueGrid::vehicleCardSettingsGroup);
    QCOMPARE(cards->presetNames(), QStringList{QStringLiteral("Basic")});
}

void FactValueGridTest::vehicleCardsFollowEachOther()
{
    FactValueGridTestVehicle second(2);
    auto first = makeGrid(HorizontalFactValueGrid::vehicleCardSettingsGroup, _vehicle.get());
    auto other = makeGrid(HorizontalFactValueGrid::vehicleCardSettingsGroup, &second);
    QCOMPARE(other->rowCount(), 2);

    first->appendRow();
    QCOMPARE(other->rowCount(), 3);
    cell(first.get(), 0, 0)->setText(QStringLiteral("shared"));
    QCOMPARE(cell(other.get(), 0, 0)->text(), QStringLiteral("shared"));
    // The other card binds its own vehicle's facts.
    QCOMPARE(cell(other.get(), 0, 1)->fact(), second.getFact(QStringLiteral("altitudeRelative")));

    // A destroyed card leaves the list.
    other.reset();
    first->appendRow();
    QCOMPARE(first->rowCount(), 4);
}

void FactValueGridTest::noVehicleSourceLeavesGridEmpty()
{
    FactValueGridHost::setInstance(nullptr);
    auto grid = makeGrid();
    QCOMPARE(grid->columns()->count(), 0);
    QCOMPARE(grid->presetNames(), QStringList());

    FactValueGridHost::setInstance(_host.get());
    _host->vehicle = nullptr;
    QTest::ignoreMessage(QtCriticalMsg, "FactValueGrid::_initForNewVehicle: vehicle is NULL");
    auto noVehicle = makeGrid();
    QCOMPARE(noVehicle->columns()->count(), 0);
}

void FactValueGridTest::rangeIndex_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("colour");

    QTest::newRow("below") << -5.0 << "red";
    QTest::newRow("on first boundary") << 0.0 << "red";
    QTest::newRow("inside") << 0.5 << "#00ff00";
    QTest::newRow("on last boundary") << 100.0 << "#00ff00";
    QTest::newRow("above") << 100.1 << "blue";
    QTest::newRow("nan") << std::nan("") << "red";
}

void FactValueGridTest::rangeIndex()
{
    QFETCH(double, value);
    QFETCH(QString, colour);

    auto grid = makeGrid();
    InstrumentValueData *data = cell(grid.get(), 0, 0);
    data->setRangeType(InstrumentValueData::ColorRange);
    data->setRangeColors({QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)});
    data->fact()->setRawValue(value);
    QCOMPARE(data->currentColor(), QColor(colour));
}

void FactValueGridTest::rangeTypeChangeResetsLists()
{
    auto grid = makeGrid();
    InstrumentValueData *data = cell(grid.get(), 0, 0);
    data->setRangeType(InstrumentValueData::ColorRange);
    data->setRangeColors({QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)});
    data->fact()->setRawValue(50);
    QCOMPARE(data->currentColor(), QColor(Qt::green));

    data->setRangeType(InstrumentValueData::OpacityRange);
    QCOMPARE(data->rangeValues(), (QVariantList{0.0, 100.0}));
    QVERIFY(data->rangeColors().isEmpty());
    QCOMPARE(data->rangeOpacities(), (QVariantList{1.0, 1.0, 1.0}));
    QVERIFY(!data->currentColor().isValid());

    data->setRangeOpacities({0.2, QStringLiteral("0.6"), 1.0});
    QCOMPARE(data->currentOpacity(), 0.6);
    data->fact()->setRawValue(-1);
    QCOMPARE(data->currentOpacity(), 0.2);

    data->setRangeType(InstrumentValueData::IconSelectRange);
    QCOMPARE(data->rangeIcons().value(0).toString(), QStringLiteral("add-outline.svg"));
    QCOMPARE(data->currentIcon(), QStringLiteral("add-outline.svg"));
}

void FactValueGridTest::addAndRemoveRangeValues()
{
    auto grid = makeGrid();
    InstrumentValueData *data = cell(grid.get(), 0, 0);
    data->setRangeType(InstrumentValueData::ColorRange);
    data->addRangeValue();
    QCOMPARE(data->rangeValues(), (QVariantList{0.0, 100.0, 101.0}));
    QCOMPARE(data->rangeColors().count(), 4);
    QCOMPARE(data->rangeColors().last().value<QColor>(), QColor(QStringLiteral("green")));

    data->setRangeValues({0.0, 100.0});
    data->setRangeColors({QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)});
    data->removeRangeValue(-1);
    data->removeRangeValue(2);
    QCOMPARE(data->rangeValues().count(), 2);
    data->removeRangeValue(0);
    QCOMPARE(data->rangeValues(), QVariantList{100.0});
    QCOMPARE(data->rangeColors(), (QVariantList{QColor(Qt::red), QColor(Qt::blue)}));
    data->removeRangeValue(0);
    QCOMPARE(data->rangeValues(), QVariantList{100.0});

    // Lists of inconsistent length read the start value instead of past their end.
    data->setRangeColors({});
    data->fact()->setRawValue(500);
    QVERIFY(!data->currentColor().isValid());
}

void FactValueGridTest::bindsFirstFactOfGroup()
{
    auto grid = makeGrid();
    InstrumentValueData *data = cell(grid.get(), 0, 0);
    QSignalSpy factSpy(data, &InstrumentValueData::factChanged);
    data->setFact(QStringLiteral("Vehicle"), QString());
    QCOMPARE(data->factName(), QStringLiteral("AltitudeRelative"));
    QCOMPARE(factSpy.count(), 1);
    QCOMPARE(data->factGroupNames().first(), QStringLiteral("Vehicle"));
    QCOMPARE(data->factValueNames(), (QStringList{QStringLiteral("AltitudeRelative"), QStringLiteral("GroundSpeed")}));

    data->setFact(QStringLiteral("Nothing"), QStringLiteral("Else"));
    QCOMPARE(data->fact(), nullptr);
    QCOMPARE(data->factGroupName(), QStringLiteral("Nothing"));
    QCOMPARE(data->factName(), QStringLiteral("Else"));
    QVERIFY(data->factValueNames().isEmpty());
}

void FactValueGridTest::clearFactKeepsGroup()
{
    auto grid = makeGrid();
    InstrumentValueData *data = cell(grid.get(), 0, 0);
    data->setShowUnits(false);
    data->setIcon(QStringLiteral("timer.svg"));
    data->clearFact();
    QCOMPARE(data->fact(), nullptr);
    QCOMPARE(data->factGroupName(), QStringLiteral("Vehicle"));
    QVERIFY(data->factName().isEmpty());
    QVERIFY(data->text().isEmpty());
    QVERIFY(data->icon().isEmpty());
    QCOMPARE(data->showUnits(), true);
}

void FactValueGridTest::missingGroupBindsWhenItAppears()
{
    auto grid = makeGrid();
    InstrumentValueData *data = cell(grid.get(), 0, 0);
    data->setFact(QStringLiteral("Gps"), QStringLiteral("Count"));
    QCOMPARE(data->fact(), nullptr);

    auto *gps = new FactValueGridTestVehicle(0);
    gps->setParent(_vehicle.get());
    Fact *count = gps->addFact(QStringLiteral("count"), QStringLiteral("Satellites"));
    _vehicle->addGroup(QStringLiteral("gps"), gps);
    QCOMPARE(data->fact(), count);
    QVERIFY(data->factGroupNames().contains(QStringLiteral("Gps")));
}

void FactValueGridTest::gridQmlLoadsWithoutWarnings()
{
    QmlTestSupport::WarningCollector warnings;
    {
        QQmlEngine engine;
        QmlTestSupport::setUpEngine(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Window
            import ZVR
            import Zelvaro.Controls
            Window {
                width: 800; height: 600; visible: true
                property alias grid: grid
                HorizontalFactValueGrid {
                    id: grid
                    settingsGroup: telemetryBarSettingsGroup
                    specificVehicleForCard: null
                    settingsUnlocked: true
                }
                InstrumentValueEditDialog {
                    id: dialog
                    destroyOnClose: false
                    instrumentValueData: grid.columns.count > 0 && grid.columns.get(0).count > 0 ? grid.columns.get(0).get(0) : null
                    Component.onCompleted: open()
                }
            })", QUrl(QStringLiteral("qrc:/test/FactValueGridQmlTest.qml")));
        std::unique_ptr<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        for (int i = 0; i < 5; i++) {
            QCoreApplication::processEvents();
        }
        auto *grid = window->property("grid").value<FactValueGrid *>();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 2);

        // Cell edits redraw without complaint, in every range mode.
        InstrumentValueData *data = cell(grid, 0, 0);
        data->setRangeType(InstrumentValueData::IconSelectRange);
        QCoreApplication::processEvents();
        data->setRangeType(InstrumentValueData::ColorRange);
        QCoreApplication::processEvents();
        data->setRangeType(InstrumentValueData::OpacityRange);
        QCoreApplication::processEvents();
        grid->appendColumn();
        grid->setFontSize(FactValueGrid::LargeFontSize);
        QCoreApplication::processEvents();
        data->clearFact();
        QCoreApplication::processEvents();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(FactValueGridTest)
#include "FactValueGridTest.moc"
