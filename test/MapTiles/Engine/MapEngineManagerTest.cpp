#include "AppSettings.h"
#include "LoopbackHttpServer.h"
#include "MapProvider.h"
#include "MarkingTranslator.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "TestArchive.h"
#include "TestWait.h"
#include "UrlFactory.h"
#include "ZVRCachedTileSet.h"
#include "ZVRMapEngine.h"
#include "ZVRMapEngineManager.h"
#include "ZVRMapTask.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>

namespace {

constexpr int kManagerStreetMap = 37;
constexpr int kManagerCopernicus = 40;
const QString kManagerStreetType = QStringLiteral("Street Map");
// A few tiles at zoom 13 and 14 around Zurich.
constexpr double kManagerLon0 = 8.50, kManagerLat0 = 47.40, kManagerLon1 = 8.52, kManagerLat1 = 47.39;

// Refuses every task, as the engine does while it has no worker.
class ManagerRefusingWorker : public ZVRMapTaskWorker
{
public:
    bool enqueueTask(ZVRMapTask *) override { return true == false; }
};

qint64 managerCount(const QString &type, int zoom)
{
    const auto provider = UrlFactory::getMapProviderFromProviderType(type);
    return provider->getTileCount(zoom, kManagerLon0, kManagerLat0, kManagerLon1, kManagerLat1).tileCount;
}

} // namespace

class MapEngineManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void estimate_data();
    void estimate();
    void estimateOfOddViews_data();
    void estimateOfOddViews();
    void downloads_data();
    void downloads();
    void names();
    void reloadKeepsHeldSets();
    void providerLists_data();
    void providerLists();
    void errorsAndTotals();
    void deleteDefaultSetResets();
    void exportAndImport();
    void archiveImport();
    void archiveRefusals_data();
    void archiveRefusals();
    void importFileTakesArchives_data();
    void importFileTakesArchives();
    void failedActionsAreNotBusy();
    void settingsStore();

private:
    ZVRCachedTileSet *listed(const QString &name) const;
    // Reloads the list and waits until it holds count sets.
    bool reload(int count);

    ZVRMapEngineManager *_manager = nullptr;
    QTemporaryDir _home;
    LoopbackHttpServer _server;
};

void MapEngineManagerTest::initTestCase()
{
    QVERIFY(_home.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _home.filePath(QStringLiteral("settings")));
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(false);
    QVERIFY(_server.start());
    _server.serveTiles();
    _server.setBody(QStringLiteral("/api/v1/carpet"), R"({"status":"success","data":{
        "bounds":{"sw":[47.0,8.0],"ne":[47.01,8.01]},
        "stats":{"min":431,"max":455,"avg":442.25},
        "carpet":[[431,433,435],[440,447,449],[450,452,455]]}})");
    for (int mapId : {kManagerStreetMap, kManagerCopernicus}) {
        UrlFactory::setHostOverrideForTest(mapId, _server.url(QString()));
    }
    ZVRMapEngine::instance()->init(_home.filePath(QStringLiteral("zvrMapCache.db")));
    QVERIFY(ZVRMapEngine::instance()->cacheWorker());
    _manager = ZVRMapEngineManager::instance();
}

void MapEngineManagerTest::init()
{
    _manager->setFetchElevation(true);
    _manager->setImportReplace(false);
    _manager->resetAction();
}

void MapEngineManagerTest::cleanupTestCase()
{
    for (int mapId : {kManagerStreetMap, kManagerCopernicus}) {
        UrlFactory::setHostOverrideForTest(mapId, QUrl());
    }
}

ZVRCachedTileSet *MapEngineManagerTest::listed(const QString &name) const
{
    for (QObject *object : _manager->tileSets()->objectList()) {
        auto *set = qobject_cast<ZVRCachedTileSet *>(object);
        if (set->name() == name) {
            return set;
        }
    }
    return nullptr;
}

bool MapEngineManagerTest::reload(int count)
{
    _manager->loadTileSets();
    return TestWait::until([&] { return _manager->tileSets()->count() == count; });
}

void MapEngineManagerTest::estimate_data()
{
    QTest::addColumn<int>("minZoom");
    QTest::addColumn<int>("maxZoom");
    QTest::addColumn<QString>("mapName");
    QTest::addColumn<bool>("elevation");
    QTest::addColumn<qint64>("imageTiles");

    const qint64 z1 = managerCount(kManagerStreetType, 1);
    const qint64 z13 = managerCount(kManagerStreetType, 13);
    const qint64 z14 = managerCount(kManagerStreetType, 14);
    const qint64 z23 = managerCount(kManagerStreetType, 23);
    QTest::newRow("min above max: elevation only") << 14 << 13 << kManagerStreetType << true << qint64(0);
    QTest::newRow("0 to 1 counts zoom 1 twice") << 0 << 1 << kManagerStreetType << true << 2 * z1;
    QTest::newRow("above 23 counts as 23") << 24 << 25 << kManagerStreetType << true << 2 * z23;
    QTest::newRow("unknown name") << 13 << 14 << QStringLiteral("Street Mop") << true << qint64(0);
    QTest::newRow("elevation as the type") << 13 << 13 << QStringLiteral("Copernicus") << true
                                           << managerCount(QStringLiteral("Copernicus"), 13);
    QTest::newRow("elevation type counts zoom 1 once") << 16 << 19 << QStringLiteral("Copernicus") << false
                                                       << managerCount(QStringLiteral("Copernicus"), 1);
    QTest::newRow("elevation off") << 13 << 14 << kManagerStreetType << false << z13 + z14;
}

void MapEngineManagerTest::estimate()
{
    QFETCH(int, minZoom);
    QFETCH(int, maxZoom);
    QFETCH(QString, mapName);
    QFETCH(bool, elevation);
    QFETCH(qint64, imageTiles);

    _manager->setFetchElevation(elevation);
    QSignalSpy countChanged(_manager, &ZVRMapEngineManager::tileCountChanged);
    QSignalSpy sizeChanged(_manager, &ZVRMapEngineManager::tileSizeChanged);
    _manager->updateForCurrentView(kManagerLon0, kManagerLat0, kManagerLon1, kManagerLat1, minZoom, maxZoom, mapName);

    const qint64 elevationTiles = elevation ? managerCount(QStringLiteral("Copernicus"), 1) : 0;
    QVERIFY(!elevation || elevationTiles > 0);
    QCOMPARE(_manager->tileCount(), quint64(imageTiles + elevationTiles));
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(sizeChanged.count(), 1);
    QVERIFY(_manager->tileSize() >= _manager->tileCount());
    QCOMPARE(_manager->tileCountStr(), QLocale().toString(_manager->tileCount()));
}

void MapEngineManagerTest::estimateOfOddViews_data()
{
    QTest::addColumn<QList<double>>("corners"); // lon0, lat0, lon1, lat1
    QTest::addColumn<int>("zoom");
    QTest::addColumn<quint64>("tiles");

    QTest::newRow("whole world beyond poles and date line") << QList<double>{-250, 95, 250, -95} << 3 << quint64(64);
    QTest::newRow("whole world to its edges") << QList<double>{-180, 85.0511287798066, 180, -85.0511287798066} << 2
                                              << quint64(16);
    QTest::newRow("east edge west of the west edge") << QList<double>{100, 45, 50, 40} << 5 << quint64(0);
}

void MapEngineManagerTest::estimateOfOddViews()
{
    QFETCH(QList<double>, corners);
    QFETCH(int, zoom);
    QFETCH(quint64, tiles);

    _manager->setFetchElevation(false);
    _manager->updateForCurrentView(corners[0], corners[1], corners[2], corners[3], zoom, zoom, kManagerStreetType);
    QCOMPARE(_manager->tileCount(), tiles);
    QCOMPARE(_manager->tileSize() == 0, tiles == 0);
}

void MapEngineManagerTest::downloads_data()
{
    QTest::addColumn<QString>("mapType");
    QTest::addColumn<bool>("elevation");
    QTest::addColumn<QStringList>("created");
    QTest::addColumn<int>("noTilesWarnings");
    QTest::addColumn<QString>("takenName"); // a set of that name is listed before

    QTest::newRow("with elevation") << kManagerStreetType << true
                                    << QStringList{QStringLiteral("Lake"), QStringLiteral("Lake Elevation")} << 0
                                    << QString();
    QTest::newRow("elevation name taken") << kManagerStreetType << true
                                          << QStringList{QStringLiteral("Lake"), QStringLiteral("Lake Elevation (1)")}
                                          << 0 << QStringLiteral("Lake Elevation");
    QTest::newRow("without elevation") << kManagerStreetType << false << QStringList{QStringLiteral("Lake")} << 1
                                       << QString();
    QTest::newRow("unknown type keeps elevation") << QStringLiteral("Street Mop") << true
                                                  << QStringList{QStringLiteral("Lake Elevation")} << 1 << QString();
    QTest::newRow("elevation as the type") << QStringLiteral("Copernicus") << false << QStringList{QStringLiteral("Lake")}
                                           << 1 << QString();
    QTest::newRow("nothing at all") << QStringLiteral("Street Mop") << false << QStringList() << 2 << QString();
}

void MapEngineManagerTest::downloads()
{
    QFETCH(QString, mapType);
    QFETCH(bool, elevation);
    QFETCH(QStringList, created);
    QFETCH(int, noTilesWarnings);
    QFETCH(QString, takenName);

    QVERIFY(reload(1)); // the default set only
    ZVRCachedTileSet taken(takenName);
    if (!takenName.isEmpty()) {
        _manager->tileSets()->append(&taken);
    }
    _manager->setFetchElevation(elevation);
    _manager->updateForCurrentView(kManagerLon0, kManagerLat0, kManagerLon1, kManagerLat1, 13, 14, mapType);
    for (int i = 0; i < noTilesWarnings; ++i) {
        QTest::ignoreMessage(QtWarningMsg, "No Tiles to save");
    }
    _manager->startDownload(QStringLiteral("Lake"), mapType);
    QTRY_COMPARE(_manager->tileSets()->count(), 1 + int(!takenName.isEmpty()) + int(created.size()));

    for (const QString &name : created) {
        ZVRCachedTileSet *set = listed(name);
        QVERIFY(set);
        QTRY_VERIFY(set->complete() && !set->downloading());
        QCOMPARE(set->errorCount(), 0u);
    }
    if (ZVRCachedTileSet *map = listed(QStringLiteral("Lake"))) {
        // Elevation cells are held at zoom 1, where the terrain queries look them up.
        const bool terrainType = mapType == QStringLiteral("Copernicus");
        QCOMPARE(map->totalTileCount(), quint32(terrainType ? managerCount(mapType, 1)
                                                            : managerCount(mapType, 13) + managerCount(mapType, 14)));
        QCOMPARE(map->minZoom(), terrainType ? 1 : 13);
        QCOMPARE(map->maxZoom(), terrainType ? 1 : 14);
    }
    const QString terrainName = created.value(created.size() - 1);
    if (ZVRCachedTileSet *terrain = terrainName.startsWith(QStringLiteral("Lake Elevation")) ? listed(terrainName) : nullptr) {
        QCOMPARE(terrain->mapTypeStr(), QStringLiteral("Copernicus"));
        QCOMPARE(terrain->maxZoom(), 1);
    }
    _manager->tileSets()->removeOne(&taken);

    // Clean up for the next row; deleted sets go later, not at once.
    for (const QString &name : created) {
        QPointer<ZVRCachedTileSet> set = listed(name);
        // QML may still hold the set when the list changes: it must outlive that turn.
        bool aliveAtChange = false;
        const auto connection = connect(_manager, &ZVRMapEngineManager::tileSetsChanged, this,
                                        [&] { aliveAtChange = !set.isNull() && !listed(name); });
        _manager->deleteTileSet(set);
        QVERIFY(set->deleting());
        QTRY_VERIFY(!listed(name));
        disconnect(connection);
        QVERIFY(aliveAtChange);
        QTRY_VERIFY(!set);
    }
}

void MapEngineManagerTest::reloadKeepsHeldSets()
{
    // The offline map editor holds the set it was opened on and reloads the list as it opens.
    QVERIFY(reload(1));
    QPointer<ZVRCachedTileSet> held = listed(QStringLiteral("Default Tile Set"));
    QVERIFY(held);
    QVERIFY(reload(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(held, "the set shown by the editor was deleted by the reload");
    QCOMPARE(held->name(), QStringLiteral("Default Tile Set"));
    QCOMPARE(listed(QStringLiteral("Default Tile Set")), held.data()); // one object per set
}

void MapEngineManagerTest::names()
{
    QVERIFY(reload(1));
    QmlObjectListModel *list = _manager->tileSets();
    QCOMPARE(_manager->getUniqueName(), QStringLiteral("Tile Set 001"));

    ZVRCachedTileSet one(QStringLiteral("Tile Set 001"));
    ZVRCachedTileSet three(QStringLiteral("Tile Set 003"));
    ZVRCachedTileSet a(QStringLiteral("A"));
    ZVRCachedTileSet b(QStringLiteral("B"));
    list->append(QList<QObject *>{&one, &three, &a, &b});
    QCOMPARE(_manager->getUniqueName(), QStringLiteral("Tile Set 002"));
    QVERIFY(_manager->findName(QStringLiteral("Tile Set 001")));
    QVERIFY(!_manager->findName(QStringLiteral("tile set 001")));

    _manager->renameTileSet(&b, QStringLiteral("A"));
    QCOMPARE(b.name(), QStringLiteral("A (1)"));
    _manager->renameTileSet(&three, QStringLiteral("A"));
    QCOMPARE(three.name(), QStringLiteral("A (2)"));
    _manager->renameTileSet(&a, QStringLiteral("A"));
    QCOMPARE(a.name(), QStringLiteral("A (3)"));

    QSignalSpy selected(_manager, &ZVRMapEngineManager::selectedCountChanged);
    a.setManager(_manager);
    _manager->selectAll();
    QCOMPARE(_manager->selectedCount(), 5);
    QCOMPARE(selected.count(), 2); // only the linked sets notify: the loaded default set and A
    _manager->selectNone();
    QCOMPARE(_manager->selectedCount(), 0);
    for (QObject *object : QList<QObject *>{&one, &three, &a, &b}) {
        list->removeOne(object);
    }
}

void MapEngineManagerTest::providerLists_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("Google") << QStringLiteral("Google")
                            << QStringList{QStringLiteral("Street Map"), QStringLiteral("Satellite"),
                                           QStringLiteral("Terrain"), QStringLiteral("Hybrid"), QStringLiteral("Labels")};
    QTest::newRow("Street") << QStringLiteral("Street") << QStringList{QStringLiteral("Map")};
    QTest::newRow("OpenAIP") << QStringLiteral("OpenAIP") << QStringList{QStringLiteral("OpenAIP")};
    QTest::newRow("Copernicus") << QStringLiteral("Copernicus") << QStringList{QStringLiteral("Copernicus")};
    QTest::newRow("none") << QStringLiteral("Nowhere") << QStringList();
}

void MapEngineManagerTest::providerLists()
{
    QFETCH(QString, provider);
    QFETCH(QStringList, types);
    QCOMPARE(_manager->mapTypeList(provider), types);

    const QStringList providers{QStringLiteral("Google"),  QStringLiteral("Bing"),      QStringLiteral("TianDiTu"),
                                QStringLiteral("Statkart"), QStringLiteral("Svalbard"), QStringLiteral("Eniro"),
                                QStringLiteral("Esri"),    QStringLiteral("Mapbox"),    QStringLiteral("MapQuest"),
                                QStringLiteral("VWorld"),  QStringLiteral("Japan-GSI"), QStringLiteral("LINZ"),
                                QStringLiteral("Street"),  QStringLiteral("OpenAIP"),   QStringLiteral("CustomURL")};
    QCOMPARE(_manager->mapProviderList(), providers);
    QCOMPARE(_manager->elevationProviderList(), QStringList{QStringLiteral("Copernicus")});
    QCOMPARE(_manager->mapList().size(), 40);
}

void MapEngineManagerTest::errorsAndTotals()
{
    const QList<QPair<ZVRMapTask::TaskType, QString>> names{
        {ZVRMapTask::taskFetchTileSets, QStringLiteral("Fetch Tile Set")},
        {ZVRMapTask::taskCreateTileSet, QStringLiteral("Create Tile Set")},
        {ZVRMapTask::taskGetTileDownloadList, QStringLiteral("Get Tile Download List")},
        {ZVRMapTask::taskUpdateTileDownloadState, QStringLiteral("Update Tile Download Status")},
        {ZVRMapTask::taskDeleteTileSet, QStringLiteral("Delete Tile Set")},
        {ZVRMapTask::taskReset, QStringLiteral("Reset Tile Sets")},
        {ZVRMapTask::taskExport, QStringLiteral("Export Tile Sets")},
        {ZVRMapTask::taskRenameTileSet, QStringLiteral("Database Error")},
        {ZVRMapTask::taskImport, QStringLiteral("Database Error")},
    };
    QSignalSpy changed(_manager, &ZVRMapEngineManager::errorMessageChanged);
    for (const auto &[type, name] : names) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error in task")));
        _manager->taskError(type, QStringLiteral("disk full %1").arg(int(type)));
        QCOMPARE(_manager->errorMessage(),
                 QStringLiteral("Error in task: %1\nError description:\ndisk full %2").arg(name).arg(int(type)));
    }
    QCOMPARE(changed.count(), names.size());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error in task")));
    _manager->taskError(ZVRMapTask::taskImport, QStringLiteral("disk full 12"));
    QCOMPARE(changed.count(), names.size()); // the same text notifies once
    {
        // The dialog's frame and the task's name are in the interface's language.
        MarkingTranslator translated("ZVRMapEngineManager");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error in task")));
        _manager->taskError(ZVRMapTask::taskFetchTileSets, QStringLiteral("newer cache"));
        QCOMPARE(_manager->errorMessage(),
                 QStringLiteral("uk:Error in task: %1\nError description:\n%2").arg(QStringLiteral("uk:Fetch Tile Set"),
                                                                                  QStringLiteral("newer cache")));
    }

    // Totals reach the default set only.
    QVERIFY(reload(1));
    auto *defaultSet = qobject_cast<ZVRCachedTileSet *>(_manager->tileSets()->get(0));
    QVERIFY(defaultSet->defaultSet());
    QMetaObject::invokeMethod(_manager, "_updateTotals", Q_ARG(quint32, 11), Q_ARG(quint64, 22000),
                              Q_ARG(quint32, 5), Q_ARG(quint64, 9000));
    QCOMPARE(defaultSet->savedTileCount(), 11u);
    QCOMPARE(defaultSet->savedTileSize(), quint64(22000));
    QCOMPARE(defaultSet->totalTileCount(), 5u);
    QCOMPARE(defaultSet->totalTilesSize(), quint64(9000));

    _manager->tileSets()->clear();
    ZVRCachedTileSet other(QStringLiteral("Other"));
    _manager->tileSets()->append(&other);
    QMetaObject::invokeMethod(_manager, "_updateTotals", Q_ARG(quint32, 1), Q_ARG(quint64, 2), Q_ARG(quint32, 3),
                              Q_ARG(quint64, 4));
    QCOMPARE(other.savedTileCount(), 0u);
    QCOMPARE(other.totalTileCount(), 0u);
    _manager->tileSets()->clear();
    delete defaultSet;
}

void MapEngineManagerTest::deleteDefaultSetResets()
{
    QVERIFY(reload(1));
    _manager->setFetchElevation(false);
    _manager->updateForCurrentView(kManagerLon0, kManagerLat0, kManagerLon1, kManagerLat1, 13, 13, kManagerStreetType);
    QTest::ignoreMessage(QtWarningMsg, "No Tiles to save");
    _manager->startDownload(QStringLiteral("Doomed"), kManagerStreetType);
    QTRY_COMPARE(_manager->tileSets()->count(), 2);
    // A reload takes the same objects back, one per set, the download still counting in its own.
    const QList<QObject *> dropped = _manager->tileSets()->objectList();
    QVERIFY(reload(2));
    QCOMPARE(_manager->tileSets()->objectList(), dropped);

    const QList<QObject *> before = _manager->tileSets()->objectList();
    QList<QPointer<QObject>> reset(before.cbegin(), before.cend());
    auto *defaultSet = qobject_cast<ZVRCachedTileSet *>(before.at(0));
    QVERIFY(defaultSet->defaultSet());
    _manager->deleteTileSet(defaultSet);
    for (QObject *object : before) {
        QVERIFY(qobject_cast<ZVRCachedTileSet *>(object)->deleting());
    }
    // Rebuilt from the empty cache: the new default set alone.
    QTRY_VERIFY(_manager->tileSets()->count() == 1 && !listed(QStringLiteral("Doomed")));
    QVERIFY(qobject_cast<ZVRCachedTileSet *>(_manager->tileSets()->get(0))->defaultSet());
    QVERIFY(!before.contains(_manager->tileSets()->get(0)));
    QTRY_VERIFY(std::all_of(reset.cbegin(), reset.cend(), [](const QPointer<QObject> &p) { return p.isNull(); }));
}

void MapEngineManagerTest::exportAndImport()
{
    QVERIFY(reload(1));
    _manager->setFetchElevation(false);
    _manager->updateForCurrentView(kManagerLon0, kManagerLat0, kManagerLon1, kManagerLat1, 13, 13, kManagerStreetType);
    QTest::ignoreMessage(QtWarningMsg, "No Tiles to save");
    _manager->startDownload(QStringLiteral("Kept"), kManagerStreetType);
    QTRY_VERIFY(listed(QStringLiteral("Kept")) && listed(QStringLiteral("Kept"))->complete());
    QVERIFY(reload(2));

    // Nothing selected, or no path: nothing starts.
    _manager->setImportAction(ZVRMapEngineManager::ActionDone);
    QVERIFY(!_manager->exportSets(QString()));
    QCOMPARE(_manager->importAction(), ZVRMapEngineManager::ActionNone);
    const QString file = _home.filePath(QStringLiteral("kept.zvrtiledb"));
    QVERIFY(!_manager->exportSets(file));
    QCOMPARE(_manager->importAction(), ZVRMapEngineManager::ActionNone);

    listed(QStringLiteral("Kept"))->setSelected(true);
    QVERIFY(_manager->exportSets(file));
    QCOMPARE(_manager->importAction(), ZVRMapEngineManager::ActionExporting);
    QTRY_COMPARE(_manager->importAction(), ZVRMapEngineManager::ActionDone);
    QVERIFY(QFile::exists(file));

    // Delete and import back from a zip holding the file two folders deep.
    QPointer<ZVRCachedTileSet> kept = listed(QStringLiteral("Kept"));
    _manager->deleteTileSet(kept);
    QTRY_VERIFY(!listed(QStringLiteral("Kept")));

    QFile db(file);
    QVERIFY(db.open(QIODevice::ReadOnly));
    const QString zip = _home.filePath(QStringLiteral("kept.zip"));
    // A link beside the database, as archiving tools keep them: left out, the import goes on.
    QVERIFY(TestArchive::write(zip, {{QStringLiteral("export/"), {}, TestArchive::Kind::Folder},
                                     {QStringLiteral("export/maps/readme.txt"), "offline maps"},
                                     {QStringLiteral("export/maps/latest.db"), {}, TestArchive::Kind::Symlink,
                                      QStringLiteral("kept.db")},
                                     {QStringLiteral("export/maps/kept.db"), db.readAll()}}));

    QList<int> progress;
    connect(_manager, &ZVRMapEngineManager::actionProgressChanged, this,
            [&] { progress.append(_manager->actionProgress()); });
    QVERIFY(_manager->importArchive(zip));
    QCOMPARE(_manager->importAction(), ZVRMapEngineManager::ActionImporting);
    const QString folder = _manager->extractionFolder();
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(!folder.endsWith(QStringLiteral("zvr_tiles_XXXXXX")));
    QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    QTRY_COMPARE(_manager->importAction(), ZVRMapEngineManager::ActionDone);
    QTRY_VERIFY(listed(QStringLiteral("Kept")));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(_manager->extractionFolder().isEmpty());
    disconnect(_manager, &ZVRMapEngineManager::actionProgressChanged, this, nullptr);
    QCOMPARE(progress.last(), 100);
    QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
    QVERIFY(std::any_of(progress.cbegin(), progress.cend(), [](int p) { return p > 50 && p < 100; }));

    // Extraction fills half the bar.
    QMetaObject::invokeMethod(_manager, "_handleExtractionProgress", Q_ARG(double, 0.5));
    QCOMPARE(_manager->actionProgress(), 25);
}

void MapEngineManagerTest::archiveImport()
{
    // A single compressed file is not an archive; refused before anything starts.
    const QString gz = _home.filePath(QStringLiteral("tiles.db.gz"));
    QVERIFY(TestArchive::write(gz, {{QStringLiteral("tiles.db"), "x"}}, TestArchive::Container::TarGz));
    _manager->setImportAction(ZVRMapEngineManager::ActionExporting);
    QVERIFY(!_manager->importArchive(gz));
    QCOMPARE(_manager->errorMessage(), QStringLiteral("Not a supported archive format: ") + gz);
    QCOMPARE(_manager->importAction(), ZVRMapEngineManager::ActionExporting);
    QVERIFY(!_manager->importArchive(QString()));
    QCOMPARE(_manager->errorMessage(), QStringLiteral("No archive path specified"));
    QVERIFY(!_manager->importArchive(_home.filePath(QStringLiteral("missing.zip"))));
    QCOMPARE(_manager->errorMessage(), QStringLiteral("Archive file not found: ") + _home.filePath(QStringLiteral("missing.zip")));

    // Accepted while exporting; no database inside ends done, folder gone.
    const QString empty = _home.filePath(QStringLiteral("notes.zip"));
    QVERIFY(TestArchive::write(empty, {{QStringLiteral("a/b/notes.txt"), "no tiles here"}}));
    QVERIFY(_manager->importArchive(empty));
    const QString folder = _manager->extractionFolder();
    QVERIFY(!_manager->importArchive(empty));
    QCOMPARE(_manager->errorMessage(), QStringLiteral("Import already in progress"));
    QTRY_COMPARE(_manager->importAction(), ZVRMapEngineManager::ActionDone);
    QCOMPARE(_manager->errorMessage(), QStringLiteral("No tile database found in archive"));
    QVERIFY(!QFileInfo::exists(folder));
}

void MapEngineManagerTest::archiveRefusals_data()
{
    QTest::addColumn<QList<TestArchive::Entry>>("entries");
    QTest::addColumn<QString>("error");
    // Left out, never followed: no database remains.
    QTest::newRow("link") << QList<TestArchive::Entry>{{QStringLiteral("tiles.db"), {}, TestArchive::Kind::Symlink,
                                                        QStringLiteral("/etc/passwd")}}
                          << QStringLiteral("No tile database found in archive");
    QTest::newRow("dot-dot") << QList<TestArchive::Entry>{{QStringLiteral("x/../../tiles.db"), "db"}}
                             << QStringLiteral("Archive entry leaves the extraction folder: x/../../tiles.db");
}

void MapEngineManagerTest::archiveRefusals()
{
    QFETCH(QList<TestArchive::Entry>, entries);
    QFETCH(QString, error);
    const QString tar = _home.filePath(QStringLiteral("hostile.tar"));
    QVERIFY(TestArchive::write(tar, entries, TestArchive::Container::Tar));
    QVERIFY(_manager->importArchive(tar));
    const QString folder = _manager->extractionFolder();
    QTRY_COMPARE(_manager->importAction(), ZVRMapEngineManager::ActionDone);
    QCOMPARE(_manager->errorMessage(), error);
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!QFileInfo::exists(QFileInfo(folder).path() + QStringLiteral("/tiles.db")));
}

void MapEngineManagerTest::importFileTakesArchives_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<TestArchive::Container>("container");

    QTest::newRow("tile-set file") << QStringLiteral("routed.zvrtiledb") << false << TestArchive::Container::Zip;
    QTest::newRow("zip") << QStringLiteral("routed.zip") << true << TestArchive::Container::Zip;
    QTest::newRow("tar by its contents") << QStringLiteral("routed.bin") << true << TestArchive::Container::Tar;
}

void MapEngineManagerTest::importFileTakesArchives()
{
    QFETCH(QString, name);
    QFETCH(bool, archive);
    QFETCH(TestArchive::Container, container);

    // A set of its own, exported and deleted, comes back through the import dialog's call.
    _manager->loadTileSets();
    QTRY_VERIFY(_manager->tileSets()->count() > 0);
    if (!listed(QStringLiteral("Routed"))) {
        _manager->setFetchElevation(false);
        _manager->updateForCurrentView(kManagerLon0, kManagerLat0, kManagerLon1, kManagerLat1, 13, 13,
                                       kManagerStreetType);
        QTest::ignoreMessage(QtWarningMsg, "No Tiles to save");
        _manager->startDownload(QStringLiteral("Routed"), kManagerStreetType);
        QTRY_VERIFY(listed(QStringLiteral("Routed")) && listed(QStringLiteral("Routed"))->complete());
    }
    _manager->selectNone();
    listed(QStringLiteral("Routed"))->setSelected(true);
    const QString exported = _home.filePath(QStringLiteral("routed-export.zvrtiledb"));
    QFile::remove(exported);
    QVERIFY(_manager->exportSets(exported));
    QTRY_COMPARE(_manager->importAction(), ZVRMapEngineManager::ActionDone);
    _manager->deleteTileSet(listed(QStringLiteral("Routed")));
    QTRY_VERIFY(!listed(QStringLiteral("Routed")));

    const QString path = _home.filePath(name);
    QFile::remove(path);
    if (archive) {
        QFile db(exported);
        QVERIFY(db.open(QIODevice::ReadOnly));
        QVERIFY(TestArchive::write(path, {{QStringLiteral("maps/routed.db"), db.readAll()}}, container));
    } else {
        QVERIFY(QFile::copy(exported, path));
    }

    QVERIFY(_manager->importFile(path));
    QCOMPARE(!_manager->extractionFolder().isEmpty(), archive);
    QTRY_COMPARE(_manager->importAction(), ZVRMapEngineManager::ActionDone);
    QTRY_VERIFY(listed(QStringLiteral("Routed")));
    QVERIFY(_manager->extractionFolder().isEmpty());
}

void MapEngineManagerTest::failedActionsAreNotBusy()
{
    // A file that is no tile database: the import task fails, and the pages are not busy.
    const QString junk = _home.filePath(QStringLiteral("junk.zvrtiledb"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a database at all");
    file.close();
    // The database refuses the file, and the manager reports the failed task.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Rejected tile set file .*junk.*not a valid tile set database")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error in task: Database Error")));
    QVERIFY(_manager->importSets(junk));
    QTRY_COMPARE(_manager->importAction(), ZVRMapEngineManager::ActionDone);
    QVERIFY(_manager->errorMessage().startsWith(QStringLiteral("Error in task: Database Error")));

    // A task the engine refuses leaves nothing running.
    ManagerRefusingWorker refusing;
    ZVRMapEngine::instance()->setWorker(&refusing);
    QVERIFY(!_manager->importSets(junk));
    QCOMPARE(_manager->importAction(), ZVRMapEngineManager::ActionNone);
    ZVRCachedTileSet chosen(QStringLiteral("Chosen"));
    chosen.setSelected(true);
    _manager->tileSets()->append(&chosen);
    QVERIFY(!_manager->exportSets(_home.filePath(QStringLiteral("out.zvrtiledb"))));
    QCOMPARE(_manager->importAction(), ZVRMapEngineManager::ActionNone);
    _manager->tileSets()->removeOne(&chosen);
    ZVRMapEngine::instance()->setWorker(nullptr);
}

void MapEngineManagerTest::settingsStore()
{
    QCOMPARE(_manager->loadSetting(QStringLiteral("neverSaved"), QStringLiteral("fallback")), QStringLiteral("fallback"));
    _manager->saveSetting(QStringLiteral("saved"), QStringLiteral("x"));
    QCOMPARE(_manager->loadSetting(QStringLiteral("saved"), QStringLiteral("fallback")), QStringLiteral("x"));
    QCOMPARE(QSettings().value(QStringLiteral("ZVROfflineMap/saved")).toString(), QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(MapEngineManagerTest)
#include "MapEngineManagerTest.moc"
