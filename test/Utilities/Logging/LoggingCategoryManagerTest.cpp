#include "LoggingCategoryFlatModel.h"
#include "LoggingCategoryTreeModel.h"
#include "ZVRLoggingCategory.h"
#include "ZVRLoggingCategoryItem.h"
#include "ZVRLoggingCategoryManager.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QThread>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

class LoggingCategoryManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void enablingRules_data();
    void enablingRules();
    void persistedNameEnablesItemBeforeFilter();
    void infoThresholdKeepsInfoLines();
    void subtreeChoicePersistsAndRefreshesItems();
    void disableAllKeepsCommandLine();
    void treeSplitsNamesOnDots();
    void flatModelSortsAndEdits();
    void categoryMadeOnAnotherThread();

private:
    static void _storeFilters(const QStringList &names);
    static QModelIndex _find(const QAbstractItemModel &model, const QModelIndex &parent, const QString &shortName);

    std::unique_ptr<ZVRLoggingCategoryManager> _manager;
};

void LoggingCategoryManagerTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("LoggingCategoryManagerTest"));
}

void LoggingCategoryManagerTest::init()
{
    QSettings().remove(QStringLiteral("LoggingFilters"));
}

void LoggingCategoryManagerTest::cleanup()
{
    _manager.reset();
}

void LoggingCategoryManagerTest::_storeFilters(const QStringList &names)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("LoggingFilters"));
    for (const QString &name : names) {
        settings.setValue(name, true);
    }
}

QModelIndex LoggingCategoryManagerTest::_find(const QAbstractItemModel &model, const QModelIndex &parent, const QString &shortName)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data(LoggingCategoryTreeModel::ShortNameRole).toString() == shortName) {
            return index;
        }
    }
    return QModelIndex();
}

void LoggingCategoryManagerTest::enablingRules_data()
{
    QTest::addColumn<QString>("logging");
    QTest::addColumn<QStringList>("persisted");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("warning");

    const QStringList none;
    QTest::newRow("nothing enabled, warnings still pass") << QString() << none << "Comms.LinkManager" << false << true;
    QTest::newRow("command line exact") << "Comms.LinkManager" << none << "Comms.LinkManager" << true << true;
    QTest::newRow("command line parent enables child") << "ADSB" << none << "ADSB.ADSBVehicle" << true << true;
    QTest::newRow("command line parent needs a dot") << "ADSB" << none << "ADSBX.Vehicle" << false << true;
    QTest::newRow("command line child leaves parent") << "Comms.Bluetooth" << none << "Comms.LinkManager" << false << true;
    QTest::newRow("command line blanks and empty entries") << " Vehicle ,, ADSB ," << none << "ADSB.ADSBTCPLink" << true << true;
    QTest::newRow("command line trailing dot matches nothing") << "ADSB." << none << "ADSB.ADSBVehicle" << false << true;
    QTest::newRow("full enables all") << "full" << none << "Vehicle.Vehicle" << true << true;
    QTest::newRow("full only as first entry") << "Comms,full" << none << "Vehicle.Vehicle" << false << true;
    QTest::newRow("full only as written") << "FULL" << none << "Vehicle.Vehicle" << false << true;
    QTest::newRow("full leaves qt categories to Qt") << "full" << none << "qt.network.ssl" << false << true;
    QTest::newRow("full leaves qml to Qt") << "full" << none << "qml" << false << true;
    QTest::newRow("full leaves default to Qt") << "full" << none << "default" << false << true;
    QTest::newRow("qt.qml.connections silenced") << "full" << none << "qt.qml.connections" << false << false;
    QTest::newRow("qt.qml.connections children silenced") << "qt" << none << "qt.qml.connections.extra" << false << false;
    QTest::newRow("persisted exact") << QString() << QStringList{"Comms.LinkManager"} << "Comms.LinkManager" << true << true;
    QTest::newRow("persisted without dot is exact only") << QString() << QStringList{"Comms"} << "Comms.LinkManager" << false << true;
    QTest::newRow("persisted name is no prefix") << QString() << QStringList{"ADSB.ADSBVehicle"} << "ADSB.ADSBVehicleManager" << false << true;
    QTest::newRow("persisted subtree") << QString() << QStringList{"ADSB."} << "ADSB.ADSBVehicle" << true << true;
    QTest::newRow("persisted subtree deep") << QString() << QStringList{"Video.GStreamer."} << "Video.GStreamer.HwBuffers.GstIOSurface" << true << true;
    QTest::newRow("persisted subtree needs a dot") << QString() << QStringList{"ADSB."} << "ADSBX.Vehicle" << false << true;
    QTest::newRow("verbose companion") << QString() << QStringList{"Comms.LinkManager:verbose"} << "Comms.LinkManager:verbose" << true << true;
}

void LoggingCategoryManagerTest::enablingRules()
{
    QFETCH(QString, logging);
    QFETCH(QStringList, persisted);
    QFETCH(QString, category);
    QFETCH(bool, debug);
    QFETCH(bool, warning);

    _storeFilters(persisted);
    // A stored key whose value is not true is ignored.
    QSettings().setValue(QStringLiteral("LoggingFilters/Vehicle.Vehicle"), false);

    _manager = std::make_unique<ZVRLoggingCategoryManager>();
    _manager->installFilter(logging);

    const QByteArray name = category.toLatin1();
    // Created after the filter: Qt runs the filter on it at construction.
    QLoggingCategory created(name.constData(), QtWarningMsg);
    QCOMPARE(created.isDebugEnabled(), debug);
    QCOMPARE(created.isInfoEnabled(), debug);
    QCOMPARE(created.isWarningEnabled(), warning);
    QVERIFY(created.isCriticalEnabled());
}

void LoggingCategoryManagerTest::infoThresholdKeepsInfoLines()
{
    _manager = std::make_unique<ZVRLoggingCategoryManager>();
    _manager->installFilter(QString());
    // Declared to show its info lines: they stay on, its debug lines wait to be enabled.
    QLoggingCategory informative("Video.GStreamer.Path", QtInfoMsg);
    QVERIFY(informative.isInfoEnabled());
    QVERIFY(!informative.isDebugEnabled());
    QLoggingCategory quiet("Video.GStreamer.ZvrQVideoSink", QtWarningMsg);
    QVERIFY(!quiet.isInfoEnabled());
    // Enabled by hand, both show everything.
    _manager->setCategoryEnabled(QStringLiteral("Video.GStreamer.Path"), true);
    _manager->setCategoryEnabled(QStringLiteral("Video.GStreamer.ZvrQVideoSink"), true);
    QLoggingCategory informativeEnabled("Video.GStreamer.Path", QtInfoMsg);
    QLoggingCategory quietEnabled("Video.GStreamer.ZvrQVideoSink", QtWarningMsg);
    QVERIFY(informativeEnabled.isDebugEnabled() && informativeEnabled.isInfoEnabled());
    QVERIFY(quietEnabled.isDebugEnabled() && quietEnabled.isInfoEnabled());
}

void LoggingCategoryManagerTest::persistedNameEnablesItemBeforeFilter()
{
    _storeFilters({QStringLiteral("Comms.LinkManager")});
    _manager = std::make_unique<ZVRLoggingCategoryManager>();
    _manager->registerCategory(QStringLiteral("Comms.LinkManager"));
    _manager->registerCategory(QStringLiteral("Comms.UDPLink"));

    const LoggingCategoryFlatModel *flat = _manager->flatModel();
    QCOMPARE(flat->rowCount(), 2);
    QCOMPARE(flat->index(0).data(LoggingCategoryFlatModel::EnabledRole).toBool(), true);
    QCOMPARE(flat->index(1).data(LoggingCategoryFlatModel::EnabledRole).toBool(), false);
}

void LoggingCategoryManagerTest::subtreeChoicePersistsAndRefreshesItems()
{
    _manager = std::make_unique<ZVRLoggingCategoryManager>();
    _manager->registerCategory(QStringLiteral("ADSB.ADSBVehicle"));
    _manager->registerCategory(QStringLiteral("ADSB.ADSBTCPLink"));
    _manager->installFilter(QString());
    QLoggingCategory vehicleLog("ADSB.ADSBVehicle", QtWarningMsg);
    QVERIFY(!vehicleLog.isDebugEnabled());

    LoggingCategoryTreeModel *tree = _manager->treeModel();
    QSignalSpy enabledSpy(_manager.get(), &ZVRLoggingCategoryManager::enabledCategoriesChanged);
    QSignalSpy treeChanged(tree, &QAbstractItemModel::dataChanged);

    // The user switches on the "ADSB" node of the tree.
    const QModelIndex adsb = _find(*tree, QModelIndex(), QStringLiteral("ADSB"));
    QVERIFY(adsb.isValid());
    QCOMPARE(adsb.data(LoggingCategoryTreeModel::FullNameRole).toString(), QStringLiteral("ADSB."));
    QVERIFY(tree->setData(adsb, true, LoggingCategoryTreeModel::EnabledRole));

    QCOMPARE(QSettings().value(QStringLiteral("LoggingFilters/ADSB.")).toBool(), true);
    QCOMPARE(_manager->enabledCategories(), QStringList{QStringLiteral("ADSB.*")});
    QCOMPARE(enabledSpy.count(), 1);
    QVERIFY(vehicleLog.isDebugEnabled());
    const QModelIndex vehicle = _find(*tree, adsb, QStringLiteral("ADSBVehicle"));
    QVERIFY(vehicle.data(LoggingCategoryTreeModel::EnabledRole).toBool());
    QVERIFY(treeChanged.count() >= 3);

    // Switching a child off under an enabled parent entry leaves it on, at once.
    LoggingCategoryFlatModel *flat = _manager->flatModel();
    const QModelIndex flatVehicle = flat->index(1);
    QCOMPARE(flatVehicle.data().toString(), QStringLiteral("ADSB.ADSBVehicle"));
    QVERIFY(flat->setData(flatVehicle, false, LoggingCategoryFlatModel::EnabledRole));
    QCOMPARE(flatVehicle.data(LoggingCategoryFlatModel::EnabledRole).toBool(), true);
    QVERIFY(vehicleLog.isDebugEnabled());
    QCOMPARE(_manager->enabledCategories(), QStringList{QStringLiteral("ADSB.*")});

    // Switching the node off again removes the key.
    _manager->setCategoryEnabled(QStringLiteral("ADSB."), false);
    QVERIFY(!QSettings().contains(QStringLiteral("LoggingFilters/ADSB.")));
    QVERIFY(!vehicleLog.isDebugEnabled());
    QVERIFY(!vehicle.data(LoggingCategoryTreeModel::EnabledRole).toBool());
    QVERIFY(!adsb.data(LoggingCategoryTreeModel::EnabledRole).toBool());
}

void LoggingCategoryManagerTest::disableAllKeepsCommandLine()
{
    _storeFilters({QStringLiteral("Vehicle.Vehicle"), QStringLiteral("Video.")});
    _manager = std::make_unique<ZVRLoggingCategoryManager>();
    _manager->registerCategory(QStringLiteral("Comms.LinkManager"));
    _manager->registerCategory(QStringLiteral("Vehicle.Vehicle"));
    _manager->installFilter(QStringLiteral("Comms"));
    QCOMPARE(_manager->enabledCategories(), (QStringList{QStringLiteral("Vehicle.Vehicle"), QStringLiteral("Video.*")}));

    QLoggingCategory commsLog("Comms.LinkManager", QtWarningMsg);
    QLoggingCategory vehicleLog("Vehicle.Vehicle", QtWarningMsg);
    QVERIFY(vehicleLog.isDebugEnabled());

    _manager->disableAllCategories();

    QVERIFY(commsLog.isDebugEnabled());
    QVERIFY(!vehicleLog.isDebugEnabled());
    QVERIFY(_manager->enabledCategories().isEmpty());
    QSettings settings;
    settings.beginGroup(QStringLiteral("LoggingFilters"));
    QVERIFY(settings.childKeys().isEmpty());
    const LoggingCategoryFlatModel *flat = _manager->flatModel();
    QCOMPARE(flat->index(0).data(LoggingCategoryFlatModel::EnabledRole).toBool(), true);
    QCOMPARE(flat->index(1).data(LoggingCategoryFlatModel::EnabledRole).toBool(), false);
}

void LoggingCategoryManagerTest::treeSplitsNamesOnDots()
{
    _manager = std::make_unique<ZVRLoggingCategoryManager>();
    LoggingCategoryTreeModel *tree = _manager->treeModel();
    QAbstractItemModelTester tester(tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(tree, &QAbstractItemModel::rowsInserted);

    _manager->registerCategory(QStringLiteral("Comms.Bluetooth.BluetoothLink"));
    QCOMPARE(inserted.count(), 3);
    const QModelIndex comms = _find(*tree, QModelIndex(), QStringLiteral("Comms"));
    const QModelIndex bluetooth = _find(*tree, comms, QStringLiteral("Bluetooth"));
    const QModelIndex link = _find(*tree, bluetooth, QStringLiteral("BluetoothLink"));
    QCOMPARE(comms.data(LoggingCategoryTreeModel::FullNameRole).toString(), QStringLiteral("Comms."));
    QCOMPARE(bluetooth.data(LoggingCategoryTreeModel::FullNameRole).toString(), QStringLiteral("Comms.Bluetooth."));
    QCOMPARE(link.data(LoggingCategoryTreeModel::FullNameRole).toString(), QStringLiteral("Comms.Bluetooth.BluetoothLink"));
    QCOMPARE(link.data().toString(), QStringLiteral("BluetoothLink"));
    QCOMPARE(link.parent(), bluetooth);
    QVERIFY(!tree->hasChildren(link));

    for (const char *name : {"zvr.utilities.sdl.joystick", "Viewer3d.OsmParser", "Video.VideoManager", "ADSB.ADSBVehicle", "Main",
                             "API.ZVRApplication.AppMessage", "API.ZVRApplication", ".", "Comms..UDPLink"}) {
        _manager->registerCategory(QString::fromLatin1(name));
    }

    QStringList topLevel;
    for (int row = 0; row < tree->rowCount(); ++row) {
        topLevel.append(tree->index(row, 0).data().toString());
    }
    QCOMPARE(topLevel, (QStringList{"ADSB", "API", "Comms", "Main", "Video", "Viewer3d", "zvr"}));

    // "Comms..UDPLink" drops its empty part and lands beside Bluetooth.
    QVERIFY(_find(*tree, comms, QStringLiteral("UDPLink")).isValid());

    // The longer name came first: the later leaf is a sibling in front of the intermediate node.
    const QModelIndex api = _find(*tree, QModelIndex(), QStringLiteral("API"));
    QCOMPARE(tree->rowCount(api), 2);
    QCOMPARE(tree->index(0, 0, api).data(LoggingCategoryTreeModel::FullNameRole).toString(), QStringLiteral("API.ZVRApplication"));
    QCOMPARE(tree->index(1, 0, api).data(LoggingCategoryTreeModel::FullNameRole).toString(), QStringLiteral("API.ZVRApplication."));

    QVERIFY(!tree->index(0, 1).isValid());
    QVERIFY(!tree->setData(comms, true, Qt::DisplayRole));
}

void LoggingCategoryManagerTest::flatModelSortsAndEdits()
{
    _manager = std::make_unique<ZVRLoggingCategoryManager>();
    for (const char *name : {"Vehicle.Vehicle", "ADSB.ADSBVehicle", "Video.VideoManager", "API.FollowMe"}) {
        _manager->registerCategory(QString::fromLatin1(name));
    }
    LoggingCategoryFlatModel *flat = _manager->flatModel();
    QStringList names;
    for (int row = 0; row < flat->rowCount(); ++row) {
        names.append(flat->index(row).data().toString());
    }
    QCOMPARE(names, (QStringList{"ADSB.ADSBVehicle", "API.FollowMe", "Vehicle.Vehicle", "Video.VideoManager"}));

    QSignalSpy changed(flat, &QAbstractItemModel::dataChanged);
    QVERIFY(!flat->setData(flat->index(0), true, Qt::DisplayRole));
    QVERIFY(!flat->setData(flat->index(99), true, LoggingCategoryFlatModel::EnabledRole));
    QCOMPARE(changed.count(), 0);
    // An unchanged state still announces the row.
    QVERIFY(flat->setData(flat->index(0), false, LoggingCategoryFlatModel::EnabledRole));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{LoggingCategoryFlatModel::EnabledRole});

    _manager->setFilterText(QStringLiteral("vid"));
    QCOMPARE(_manager->filteredFlatModel()->rowCount(), 1);
    QCOMPARE(_manager->filteredFlatModel()->index(0, 0).data().toString(), QStringLiteral("Video.VideoManager"));
}

// A library loaded on another thread (a QML plugin, by the engine's loader) makes its
// categories there: they join the models on the manager's thread, not as children made from
// the wrong one, which Qt refuses.
void LoggingCategoryManagerTest::categoryMadeOnAnotherThread()
{
    _manager = std::make_unique<ZVRLoggingCategoryManager>();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Cannot create children")));
    const QString name = QStringLiteral("Plugin.MadeElsewhere");
    std::unique_ptr<QThread> thread(QThread::create([&name] { const ZVRLoggingCategory category(name); }));
    thread->start();
    QVERIFY(thread->wait(5000));
    QTRY_VERIFY(_manager->registeredCategories().contains(name));
    for (const ZVRLoggingCategoryItem *item : _manager->flatModel()->items()) {
        QCOMPARE(item->thread(), _manager->thread());
        QCOMPARE(item->parent(), _manager.get());
    }
}

QTEST_GUILESS_MAIN(LoggingCategoryManagerTest)
#include "LoggingCategoryManagerTest.moc"
