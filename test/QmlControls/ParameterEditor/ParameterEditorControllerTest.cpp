#include "ParameterEditorTestVehicle.h"

#include "AppSettings.h"
#include "ParameterEditorCategory.h"
#include "ParameterEditorController.h"
#include "ParameterEditorGroup.h"
#include "ParameterTableModel.h"
#include "QmlObjectListModel.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>

using namespace ParameterEditorTestVehicle;

namespace {

QStringList names(const QmlObjectListModel *list)
{
    QStringList result;
    for (QObject *object : list->objectList()) {
        result.append(object->property("name").toString());
    }
    return result;
}

// "component:name" of every row, in order.
QStringList rows(QAbstractTableModel *model)
{
    QStringList result;
    auto *table = qobject_cast<ParameterTableModel *>(model);
    for (int row = 0; table && row < table->rowCount(); ++row) {
        Fact *fact = table->factAt(row);
        result.append(QStringLiteral("%1:%2").arg(fact->componentId()).arg(fact->name()));
    }
    return result;
}

ParameterEditorCategory *category(ParameterEditorController &controller, const QString &name)
{
    for (QObject *object : controller.categories()->objectList()) {
        if (object->property("name").toString() == name) {
            return qobject_cast<ParameterEditorCategory *>(object);
        }
    }
    return nullptr;
}

ParameterEditorGroup *group(ParameterEditorCategory *category, const QString &name)
{
    return category ? category->group(name) : nullptr;
}

Fact *favoritesSetting()
{
    return SettingsManager::instance()->appSettings()->favoriteParameters();
}

} // namespace

// The parameters panel's controller on a vehicle whose parameters came from the simulated vehicle.
class ParameterEditorControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void listsAreOrdered();
    void lateParametersLandInPlace();
    void search_data();
    void search();
    void searchRunsOncePerBurstAndClearingReturnsToBrowsing();
    void choiceRightAfterClearingTheSearchStays();
    void modifiedFilterNeedsADifferingDefault();
    void favoritesFilterFollowsToggles();
    void hideReadOnlyKeepsTheActiveFilter();
    void favoritesAreKeptSortedAndShared();
    void rebuildDeletesOldTablesOnlyAfterMovingOn();
    void refreshAndResetReachTheVehicle();

private:
    TestVehicle _test;
};

void ParameterEditorControllerTest::initTestCase()
{
    QVERIFY(_test.connect());
    // Defaults decide what counts as modified: one differs, one matches.
    QVERIFY(_test.fact(1, QStringLiteral("BATT_CAPACITY"))->metaData());
    _test.fact(1, QStringLiteral("BATT_CAPACITY"))->metaData()->setRawDefaultValue(QVariant(3300.0f));
    _test.fact(1, QStringLiteral("AHRS_TRIM"))->metaData()->setRawDefaultValue(QVariant(0.3f));
}

void ParameterEditorControllerTest::init()
{
    favoritesSetting()->setRawValue(QString());
}

void ParameterEditorControllerTest::cleanupTestCase()
{
    _test.connection.disconnect();
}

void ParameterEditorControllerTest::listsAreOrdered()
{
    ParameterEditorController controller;
    QCOMPARE(controller.vehicle(), _test.vehicle);

    // "Standard" first, "Other" after component 1's categories, then what only others bring.
    QCOMPARE(names(controller.categories()),
             (QStringList{QStringLiteral("Standard"), QStringLiteral("Advanced"), QStringLiteral("Other"),
                          QStringLiteral("Component 100")}));
    ParameterEditorCategory *standard = category(controller, QStringLiteral("Standard"));
    // The lone names came first alphabetically, yet "Misc" is last.
    QCOMPARE(names(standard->groups()), (QStringList{QStringLiteral("BATT"), QStringLiteral("Misc")}));
    QCOMPARE(rows(group(standard, QStringLiteral("Misc"))->facts()),
             (QStringList{QStringLiteral("1:ARSPD_SOLO"), QStringLiteral("1:STAT_RUNTIME")}));
    // Firmware metadata is the autopilot's alone: the camera's parameter of the same name
    // is grouped by its prefix in its component's category.
    QCOMPARE(rows(group(standard, QStringLiteral("BATT"))->facts()),
             (QStringList{QStringLiteral("1:BATT_CAPACITY"), QStringLiteral("1:BATT_MONITOR")}));
    QCOMPARE(rows(group(category(controller, QStringLiteral("Component 100")), QStringLiteral("BATT"))->facts()),
             QStringList{QStringLiteral("100:BATT_CAPACITY")});

    // Browsing starts on the first category and its first group.
    QCOMPARE(controller.currentCategory(), standard);
    QCOMPARE(controller.currentGroup(), group(standard, QStringLiteral("BATT")));
    QCOMPARE(controller.parameters(), group(standard, QStringLiteral("BATT"))->facts());

    // Choosing a category shows its first group; an object of another class is stored as null.
    QSignalSpy parametersChanged(&controller, &ParameterEditorController::parametersChanged);
    ParameterEditorCategory *advanced = category(controller, QStringLiteral("Advanced"));
    controller.setProperty("currentCategory", QVariant::fromValue<QObject *>(advanced));
    QCOMPARE(controller.currentGroup(), advanced->firstGroup());
    QCOMPARE(rows(controller.parameters()), (QStringList{QStringLiteral("1:AHRS_ORIENT"), QStringLiteral("1:AHRS_TRIM")}));
    QCOMPARE(parametersChanged.count(), 1);
    controller.setCurrentGroup(&controller);
    QCOMPARE(controller.currentGroup(), nullptr);
    QCOMPARE(controller.parameters(), nullptr);
}

void ParameterEditorControllerTest::lateParametersLandInPlace()
{
    ParameterEditorController controller;
    ParameterEditorCategory *standard = category(controller, QStringLiteral("Standard"));

    _test.receiveNewParameter(1, "BATT_ARM_VOLT", 10.5f);
    QCOMPARE(rows(group(standard, QStringLiteral("BATT"))->facts()).constFirst(), QStringLiteral("1:BATT_ARM_VOLT"));

    // A new category goes to its alphabetical place, here after "Other" and "Component 100".
    _test.receiveNewParameter(1, "ZED_NEW", 1.0f);
    QCOMPARE(names(controller.categories()).constLast(), QStringLiteral("Zed"));
    QCOMPARE(rows(category(controller, QStringLiteral("Zed"))->firstGroup()->facts()),
             QStringList{QStringLiteral("1:ZED_NEW")});
    // A controller made now builds the same place by its own rules.
    ParameterEditorController later;
    QCOMPARE(names(later.categories()).constLast(), QStringLiteral("Component 100"));
}

void ParameterEditorControllerTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // Both terms must match, in any letter case, in the name or either description.
    QTest::newRow("two terms") << QStringLiteral("  batt   CAP ")
                               << QStringList{QStringLiteral("1:AHRS_TRIM"), QStringLiteral("1:BATT_CAPACITY"),
                                              QStringLiteral("100:BATT_CAPACITY")};
    QTest::newRow("regular expression") << QStringLiteral("bat+_cap")
                                        << QStringList{QStringLiteral("1:BATT_CAPACITY"),
                                                       QStringLiteral("100:BATT_CAPACITY")};
    // No valid expression: searched as text.
    QTest::newRow("lone parenthesis") << QStringLiteral("(") << QStringList{QStringLiteral("1:ARSPD_SOLO")};
    QTest::newRow("nothing") << QStringLiteral("nosuchthing") << QStringList{};
}

void ParameterEditorControllerTest::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    ParameterEditorController controller;
    controller.setSearchText(text);
    QTRY_COMPARE(controller.parameters(), controller.searchResults());
    QCOMPARE(rows(controller.parameters()), expected);
    // The category column is hidden while searching.
    QCOMPARE(controller.currentCategory(), nullptr);
    QCOMPARE(controller.currentGroup(), nullptr);
}

void ParameterEditorControllerTest::searchRunsOncePerBurstAndClearingReturnsToBrowsing()
{
    ParameterEditorController controller;
    ParameterEditorCategory *advanced = category(controller, QStringLiteral("Advanced"));
    controller.setCurrentCategory(advanced);
    QSignalSpy resets(controller.searchResults(), &QAbstractItemModel::modelReset);
    QSignalSpy counts(controller.searchResults(), &ParameterTableModel::rowCountChanged);

    controller.setSearchText(QStringLiteral("b"));
    controller.setSearchText(QStringLiteral("ba"));
    controller.setShowModifiedOnly(true);
    controller.setShowModifiedOnly(false);
    QElapsedTimer sinceLastChange;
    sinceLastChange.start();
    controller.setSearchText(QStringLiteral("batt"));
    QCOMPARE(resets.count(), 0);
    QTRY_COMPARE(resets.count(), 1);
    // The search waits out the delay after the last change (a coarse timer may fire 5% early).
    const qint64 waited = sinceLastChange.elapsed();
    QVERIFY2(waited >= ParameterEditorController::kSearchDelayMsecs * 95 / 100,
             qPrintable(QStringLiteral("searched %1 ms after the last change").arg(waited)));
    QCOMPARE(counts.count(), 1);
    // Twice the delay: the burst ran no second search.
    QTest::qWait(ParameterEditorController::kSearchDelayMsecs * 2);
    QCOMPARE(resets.count(), 1);
    QVERIFY(controller.searchResults()->rowCount() >= 3);

    // Back to the first category, not to the one shown before the search.
    controller.setSearchText(QString());
    QTRY_COMPARE(controller.currentCategory(), category(controller, QStringLiteral("Standard")));
    QCOMPARE(controller.parameters(), category(controller, QStringLiteral("Standard"))->firstGroup()->facts());
    QCOMPARE(controller.searchResults()->rowCount(), 0);
}

void ParameterEditorControllerTest::choiceRightAfterClearingTheSearchStays()
{
    ParameterEditorController controller;
    controller.setSearchText(QStringLiteral("batt"));
    QTRY_COMPARE(controller.parameters(), controller.searchResults());
    // A group chosen before the cleared search has run: the search must not take it back.
    controller.setSearchText(QString());
    QObject *chosen = category(controller, QStringLiteral("Advanced"))->firstGroup();
    controller.setCurrentGroup(chosen);
    QTest::qWait(ParameterEditorController::kSearchDelayMsecs * 2);
    QCOMPARE(controller.currentGroup(), chosen);
    QCOMPARE(controller.searchResults()->rowCount(), 0);
}

void ParameterEditorControllerTest::modifiedFilterNeedsADifferingDefault()
{
    ParameterEditorController controller;
    controller.setShowModifiedOnly(true);
    QTRY_COMPARE(controller.parameters(), controller.searchResults());
    // AHRS_TRIM equals its default, the rest have none.
    QCOMPARE(rows(controller.parameters()), QStringList{QStringLiteral("1:BATT_CAPACITY")});
}

void ParameterEditorControllerTest::favoritesFilterFollowsToggles()
{
    ParameterEditorController controller;
    controller.setShowFavoritesOnly(true);
    QTRY_COMPARE(controller.parameters(), controller.searchResults());
    QCOMPARE(controller.searchResults()->rowCount(), 0);

    // Without waiting for the search delay.
    controller.toggleFavorite(QStringLiteral("CAM_TRIGG"));
    QCOMPARE(rows(controller.parameters()), QStringList{QStringLiteral("100:CAM_TRIGG")});
    controller.toggleFavorite(QStringLiteral("CAM_TRIGG"));
    QCOMPARE(controller.searchResults()->rowCount(), 0);
    controller.toggleFavorite(QStringLiteral("AHRS_TRIM"));
    controller.clearAllFavorites();
    QCOMPARE(controller.searchResults()->rowCount(), 0);
    QCOMPARE(favoritesSetting()->rawValue().toString(), QString());
}

void ParameterEditorControllerTest::hideReadOnlyKeepsTheActiveFilter()
{
    ParameterEditorController controller;
    controller.toggleFavorite(QStringLiteral("STAT_RUNTIME"));
    controller.toggleFavorite(QStringLiteral("BATT_MONITOR"));
    controller.setShowFavoritesOnly(true);
    QTRY_COMPARE(rows(controller.parameters()),
                 (QStringList{QStringLiteral("1:BATT_MONITOR"), QStringLiteral("1:STAT_RUNTIME")}));

    controller.setHideReadOnly(true);
    // At once, still filtered, now without the read-only one.
    QCOMPARE(controller.parameters(), controller.searchResults());
    QCOMPARE(rows(controller.parameters()), QStringList{QStringLiteral("1:BATT_MONITOR")});
    // The lists are rebuilt without it as well.
    QCOMPARE(rows(group(category(controller, QStringLiteral("Standard")), QStringLiteral("Misc"))->facts()),
             QStringList{QStringLiteral("1:ARSPD_SOLO")});
}

void ParameterEditorControllerTest::favoritesAreKeptSortedAndShared()
{
    {
        ParameterEditorController controller;
        QSignalSpy changed(&controller, &ParameterEditorController::favoritesChanged);
        controller.toggleFavorite(QStringLiteral("CAM_TRIGG"));
        controller.toggleFavorite(QStringLiteral("BATT_CAPACITY"));
        controller.toggleFavorite(QStringLiteral("AHRS_TRIM"));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(favoritesSetting()->rawValue().toString(), QStringLiteral("AHRS_TRIM,BATT_CAPACITY,CAM_TRIGG"));
        QCOMPARE(controller.favoriteParameterNames(),
                 (QStringList{QStringLiteral("AHRS_TRIM"), QStringLiteral("BATT_CAPACITY"), QStringLiteral("CAM_TRIGG")}));
    }

    // Another controller reads the setting when it is made; empty parts are dropped.
    favoritesSetting()->setRawValue(QStringLiteral(",BATT_CAPACITY,,CAM_TRIGG,"));
    ParameterEditorController controller;
    QCOMPARE(controller.favoriteParameterNames(), (QStringList{QStringLiteral("BATT_CAPACITY"), QStringLiteral("CAM_TRIGG")}));
    QVERIFY(controller.isFavorite(QStringLiteral("BATT_CAPACITY")));
    QVERIFY(!controller.isFavorite(QStringLiteral("batt_capacity")));

    // A name, not a component: both components' BATT_CAPACITY are favourites.
    controller.setShowFavoritesOnly(true);
    QTRY_COMPARE(rows(controller.parameters()),
                 (QStringList{QStringLiteral("1:BATT_CAPACITY"), QStringLiteral("100:BATT_CAPACITY"),
                              QStringLiteral("100:CAM_TRIGG")}));
}

void ParameterEditorControllerTest::rebuildDeletesOldTablesOnlyAfterMovingOn()
{
    ParameterEditorController controller;
    QPointer<QAbstractTableModel> oldTable = controller.parameters();
    QVERIFY(oldTable);
    // What a view does: when `parameters` changes, it lets go of the old table and reads the new one.
    QList<QAbstractTableModel *> seen;
    bool oldTableAliveWhenReplaced = false;
    connect(&controller, &ParameterEditorController::parametersChanged, this, [&] {
        if (seen.isEmpty()) {
            oldTableAliveWhenReplaced = !oldTable.isNull();
        }
        seen.append(controller.parameters());
    });

    controller.setHideReadOnly(true);
    QVERIFY(oldTableAliveWhenReplaced);
    QCOMPARE(seen.constFirst(), nullptr);
    QVERIFY(controller.parameters());
    QVERIFY(controller.parameters() != oldTable);
    QVERIFY(!oldTable.isNull());
    QTRY_VERIFY(oldTable.isNull());
}

void ParameterEditorControllerTest::refreshAndResetReachTheVehicle()
{
    SimulatedVehicle &sim = _test.connection.sim;
    ParameterEditorController controller;
    QVERIFY(_test.connection.settle());

    controller.refresh();
    QTRY_VERIFY(sim.receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST) >= 1);
    QTRY_VERIFY(_test.parameters()->parametersReady());

    sim.clearReceived();
    controller.resetAllToDefaults();
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_STORAGE), 1);
    const auto commands = sim.commands();
    const auto storage = std::find_if(commands.cbegin(), commands.cend(), [](const SimulatedVehicle::ReceivedCommand &c) {
        return c.command == MAV_CMD_PREFLIGHT_STORAGE;
    });
    QVERIFY(!storage->commandInt);
    QCOMPARE(storage->targetComponent, 1);
    QCOMPARE(storage->params[0], 2.0f);
    QCOMPARE(storage->params[1], -1.0f);
    // The refresh does not wait for the answer.
    QTRY_VERIFY(sim.receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST) >= 1);
    QTRY_VERIFY(_test.parameters()->parametersReady());
}

ZVR_VEHICLE_TEST_MAIN(ParameterEditorControllerTest)
#include "ParameterEditorControllerTest.moc"
