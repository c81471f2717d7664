#include "QmlTestSupport.h"

#include "Fact.h"
#include "FlightMapSettings.h"
#include "LoopbackHttpServer.h"
#include "OfflineMapsSettings.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRCachedTileSet.h"
#include "ZVRLocationRegistration.h"
#include "ZVRMapEngine.h"
#include "ZVRMapEngineManager.h"
#include "ZVRMapTask.h"

#include <QtPositioning/QGeoCoordinate>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "FlightMapTestPlugins.h"

Q_IMPORT_QML_PLUGIN(Zelvaro_AppSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

namespace {
constexpr int kOfflinePagesStreetMap = 37;
using QmlTestSupport::findItem;
} // namespace

class OfflineMapPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void editorDecisions();
    void addViewSlidersAndLimit();
    void addViewMapMovesByHand();
    void infoViews();
    void listRow_data();
    void listRow();
    void importChoiceStaysOpposite();

private:
    QQuickItem *load(const QString &snippet);
    QQuickItem *item(const QString &name) const { return findItem(_window->contentItem(), name); }
    QVariant call(QObject *object, const char *method, const QVariantList &args = {});

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _mainWindow;
    std::unique_ptr<QObject> _root;
    QQuickWindow *_window = nullptr;
    LoopbackHttpServer _server;
    QTemporaryDir _cacheHome;
    QString _error;
};

void OfflineMapPagesTest::initTestCase()
{
    QVERIFY(_cacheHome.isValid());
    // The editor's maps open the tile cache: keep it in a temporary home.
    qputenv("XDG_CACHE_HOME", _cacheHome.path().toUtf8());
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    SettingsManager::instance()->init();
    ZVRLocation::registerQmlTypes();
    _server.serveTiles();
    QVERIFY(_server.start());
    UrlFactory::setHostOverrideForTest(kOfflinePagesStreetMap, _server.url(QString()));
    FlightMapSettings *flightMap = SettingsManager::instance()->flightMapSettings();
    flightMap->mapProvider()->setRawValue(QStringLiteral("Street"));
    flightMap->mapType()->setRawValue(QStringLiteral("Map"));
}

void OfflineMapPagesTest::cleanupTestCase()
{
    ZVRMapEngine::instance()->shutdown();
    UrlFactory::setHostOverrideForTest(kOfflinePagesStreetMap, QUrl());
}

void OfflineMapPagesTest::cleanup()
{
    _root.reset();
    _engine.reset();
    ZVRMapEngineManager::instance()->tileSets()->clear();
}

QVariant OfflineMapPagesTest::call(QObject *object, const char *method, const QVariantList &args)
{
    QVariant result;
    bool ok = false;
    switch (args.size()) {
    case 0: ok = QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result)); break;
    case 1: ok = QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args[0])); break;
    case 2: ok = QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args[0]), Q_ARG(QVariant, args[1])); break;
    case 3: ok = QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args[0]), Q_ARG(QVariant, args[1]), Q_ARG(QVariant, args[2])); break;
    default: ok = QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args[0]), Q_ARG(QVariant, args[1]), Q_ARG(QVariant, args[2]), Q_ARG(QVariant, args[3])); break;
    }
    if (!ok) {
        qWarning() << "call failed:" << method;
    }
    return result;
}

QQuickItem *OfflineMapPagesTest::load(const QString &snippet)
{
    _root.reset();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine, &_error);
    if (!global) {
        return nullptr;
    }
    global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
    global->setProperty("mapEngineManager", QVariant::fromValue<QObject *>(ZVRMapEngineManager::instance()));

    QQmlComponent contextComponent(_engine.get());
    contextComponent.setData("import QtQuick\nQtObject { property real width: 1200; property real height: 800 }", QUrl());
    _mainWindow.reset(contextComponent.create());
    _engine->rootContext()->setContextProperty("mainWindow", _mainWindow.get());

    const QString source = QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro\nimport Zelvaro.AppSettings\n"
                                          "Window { width: 1200; height: 800; visible: true\n%1\n}\n")
                               .arg(snippet);
    QQmlComponent component(_engine.get());
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/OfflineMapPagesTest.qml")));
    _root.reset(component.create());
    if (!_root) {
        _error = component.errorString();
        return nullptr;
    }
    _window = qobject_cast<QQuickWindow *>(_root.get());
    for (int i = 0; i < 5; i++) {
        QCoreApplication::processEvents();
    }
    return _window->contentItem()->childItems().value(0);
}

void OfflineMapPagesTest::editorDecisions()
{
    QQuickItem *editor = load(QStringLiteral("OfflineMapEditor { anchors.fill: parent }"));
    QVERIFY2(editor, qPrintable(_error));

    QCOMPARE(call(editor, "isTooManyTiles", {100000, 100000}).toBool(), false);
    QCOMPARE(call(editor, "isTooManyTiles", {100001, 100000}).toBool(), true);

    const QVariantMap minMoved = call(editor, "coupledZooms", {QStringLiteral("min"), 15, 12}).toMap();
    QCOMPARE(minMoved.value("min").toInt(), 15);
    QCOMPARE(minMoved.value("max").toInt(), 15);
    const QVariantMap maxMoved = call(editor, "coupledZooms", {QStringLiteral("max"), 15, 12}).toMap();
    QCOMPARE(maxMoved.value("min").toInt(), 12);
    QCOMPARE(maxMoved.value("max").toInt(), 12);

    // On the equator the midpoint is plain; at 60 degrees the great circle bows north.
    const auto mid = call(editor, "cornerMidpoint", {0.0, 0.0, 0.0, 10.0}).value<QGeoCoordinate>();
    QVERIFY(qAbs(mid.latitude()) < 1e-9);
    QVERIFY(qAbs(mid.longitude() - 5.0) < 1e-9);
    const auto north = call(editor, "cornerMidpoint", {60.0, 0.0, 60.0, 20.0}).value<QGeoCoordinate>();
    QVERIFY(north.latitude() > 60.2);
    QVERIFY(qAbs(north.longitude() - 10.0) < 1e-9);

    // A provider that is itself a type name stands alone.
    QCOMPARE(call(editor, "joinedMapType", {QStringLiteral("OpenAIP"), QStringLiteral("OpenAIP")}).toString(),
             QStringLiteral("OpenAIP"));
    QCOMPARE(call(editor, "joinedMapType", {QStringLiteral("Google"), QStringLiteral("Hybrid")}).toString(),
             QStringLiteral("Google Hybrid"));
    QCOMPARE(editor->property("mapType").toString(), QStringLiteral("Street Map"));
}

void OfflineMapPagesTest::addViewSlidersAndLimit()
{
    OfflineMapsSettings *offline = SettingsManager::instance()->offlineMapsSettings();
    offline->minZoomLevelDownload()->setRawValue(13);
    offline->maxZoomLevelDownload()->setRawValue(19);
    QSignalSpy minWritten(offline->minZoomLevelDownload(), &Fact::rawValueChanged);
    QSignalSpy maxWritten(offline->maxZoomLevelDownload(), &Fact::rawValueChanged);

    QQuickItem *editor = load(QStringLiteral("OfflineMapEditor { anchors.fill: parent }"));
    QVERIFY2(editor, qPrintable(_error));
    call(editor, "addNewSet");
    QCoreApplication::processEvents();
    QObject *minSlider = item(QStringLiteral("offlineMinZoomSlider"));
    QObject *maxSlider = item(QStringLiteral("offlineMaxZoomSlider"));
    QVERIFY(minSlider && maxSlider);
    QCOMPARE(minSlider->property("value").toInt(), 13);
    QCOMPARE(maxSlider->property("value").toInt(), 19);
    QCOMPARE(minWritten.count() + maxWritten.count(), 0); // first values are not written back
    QVERIFY(editor->property("isMapInteractive").toBool());

    // A label longer than the panel (as in Ukrainian) wraps: Cancel and the knobs stay inside.
    item(QStringLiteral("offlineAddElevation"))->setProperty("text", QString(QStringLiteral("elevation ")).repeated(8));
    item(QStringLiteral("offlineDuplicateName"))->setVisible(true);
    _window->grabWindow(); // lays the layouts out
    const QQuickItem *cancel = item(QStringLiteral("offlineAddCancel"));
    const QQuickItem *panel = cancel->parentItem();
    while (panel && !panel->inherits("QQuickRectangle")) {
        panel = panel->parentItem();
    }
    QVERIFY(panel);
    const qreal panelRight = panel->mapToScene(QPointF(panel->width(), 0)).x();
    QVERIFY2(cancel->mapToScene(QPointF(cancel->width(), 0)).x() <= panelRight,
             "Cancel is cut off at the panel's edge");
    QVERIFY(maxSlider->property("width").toReal() < panel->width());
    item(QStringLiteral("offlineDuplicateName"))->setVisible(false);

    // The estimate follows the map and the sliders.
    ZVRMapEngineManager *manager = ZVRMapEngineManager::instance();
    QVERIFY(manager->tileCount() > 0);

    maxSlider->setProperty("value", 12);
    QCOMPARE(minSlider->property("value").toInt(), 12);
    minSlider->setProperty("value", 15);
    QCOMPARE(maxSlider->property("value").toInt(), 15);
    QCOMPARE(offline->minZoomLevelDownload()->rawValue().toInt(), 15);
    QCOMPARE(offline->maxZoomLevelDownload()->rawValue().toInt(), 15);

    // The limit: equal allows the download, one more refuses it.
    QObject *download = item(QStringLiteral("offlineAddDownload"));
    const quint64 count = manager->tileCount();
    offline->maxTilesForDownload()->setRawValue(count);
    QVERIFY(download->property("enabled").toBool());
    QVERIFY(!item(QStringLiteral("offlineTooManyTiles"))->isVisible());
    offline->maxTilesForDownload()->setRawValue(count - 1);
    QVERIFY(!download->property("enabled").toBool());
    QVERIFY(item(QStringLiteral("offlineTooManyTiles"))->isVisible());
    offline->maxTilesForDownload()->setRawValue(100000);
}

void OfflineMapPagesTest::addViewMapMovesByHand()
{
    QQuickItem *editor = load(QStringLiteral("OfflineMapEditor { anchors.fill: parent }"));
    QVERIFY2(editor, qPrintable(_error));
    call(editor, "addNewSet");
    QCoreApplication::processEvents();
    QQuickItem *map = item(QStringLiteral("offlineMapEditorMap"));
    QVERIFY(map);
    map->setProperty("zoomLevel", 12);
    const quint64 countAtTwelve = ZVRMapEngineManager::instance()->tileCount();

    // The wheel zooms about the pointer, and the estimate follows.
    const QPointF point(300, 400);
    QWheelEvent wheel(point, _window->mapToGlobal(point), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(_window, &wheel);
    QCOMPARE(map->property("zoomLevel").toDouble(), 13.0);
    QVERIFY(ZVRMapEngineManager::instance()->tileCount() != countAtTwelve);

    // A drag moves the map with the pointer.
    const QVariant before = map->property("center");
    QTest::mousePress(_window, Qt::LeftButton, {}, QPoint(300, 400));
    for (int x = 310; x <= 400; x += 10) {
        QTest::mouseMove(_window, QPoint(x, 400));
    }
    QTest::mouseRelease(_window, Qt::LeftButton, {}, QPoint(400, 400));
    QVERIFY(map->property("center").value<QGeoCoordinate>().distanceTo(before.value<QGeoCoordinate>()) > 1);
}

void OfflineMapPagesTest::infoViews()
{
    ZVRCachedTileSet defaultSet(QStringLiteral("Default Tile Set"));
    defaultSet.setDefaultSet(true);
    defaultSet.setSavedTileSize(123456);
    defaultSet.setSavedTileCount(77);
    ZVRCachedTileSet empty(QStringLiteral("Lake"));
    empty.setMapTypeStr(QStringLiteral("Street Map"));
    empty.setType(QStringLiteral("Street Map"));
    empty.setTopleftLat(47.40);
    empty.setTopleftLon(8.50);
    empty.setBottomRightLat(47.39);
    empty.setBottomRightLon(8.52);
    empty.setTotalTileCount(10);

    QQuickItem *editor = load(QStringLiteral("OfflineMapEditor { anchors.fill: parent }"));
    QVERIFY2(editor, qPrintable(_error));
    editor->setProperty("tileSet", QVariant::fromValue<QObject *>(&defaultSet));
    call(editor, "showInfo");
    QCoreApplication::processEvents();
    QVERIFY(item(QStringLiteral("offlineInfoNameLabel"))->isVisible());
    QVERIFY(!item(QStringLiteral("offlineInfoNameField"))->isVisible());
    QCOMPARE(item(QStringLiteral("offlineInfoSubtitle"))->property("text").toString(), QStringLiteral("System Wide Tile Cache"));
    QCOMPARE(item(QStringLiteral("offlineInfoCount"))->property("text").toString(), defaultSet.savedTileCountStr());
    QCOMPARE(item(QStringLiteral("offlineInfoSize"))->property("text").toString(), defaultSet.savedTileSizeStr());
    QVERIFY(!item(QStringLiteral("offlineInfoOk"))->isVisible());
    QVERIFY(item(QStringLiteral("offlineInfoDelete"))->property("enabled").toBool());
    QCOMPARE(item(QStringLiteral("offlineInfoClose"))->property("text").toString(), QStringLiteral("Close"));
    // A label longer than the button's usual width (as in Ukrainian) widens it instead of spilling out.
    QQuickItem *close = item(QStringLiteral("offlineInfoClose"));
    close->setProperty("text", QStringLiteral("Закрити набір тайлів"));
    _window->grabWindow(); // lays the layouts out
    QVERIFY(close->width() >= close->implicitWidth());
    QVERIFY(!item(QStringLiteral("offlineMapBoundary"))->property("visible").toBool());
    QVERIFY(!editor->property("isMapInteractive").toBool());

    editor = load(QStringLiteral("OfflineMapEditor { anchors.fill: parent }"));
    editor->setProperty("tileSet", QVariant::fromValue<QObject *>(&empty));
    call(editor, "showInfo");
    QCoreApplication::processEvents();
    QVERIFY(!item(QStringLiteral("offlineInfoDelete"))->property("enabled").toBool()); // nothing saved yet
    QVERIFY(item(QStringLiteral("offlineInfoResume"))->isVisible());
    QVERIFY(item(QStringLiteral("offlineInfoOk"))->isVisible());
    QCOMPARE(item(QStringLiteral("offlineInfoClose"))->property("text").toString(), QStringLiteral("Cancel"));
    QVERIFY(item(QStringLiteral("offlineMapBoundary"))->property("visible").toBool());
    QCOMPARE(item(QStringLiteral("offlineInfoZoom"))->isVisible(), true);
    _root.reset();
}

void OfflineMapPagesTest::listRow_data()
{
    QTest::addColumn<quint32>("total");
    QTest::addColumn<quint32>("saved");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("dot");
    QTest::newRow("250 tiles, complete") << 250u << 250u << QStringLiteral(" (250 tiles)") << QStringLiteral("#31f55b");
    QTest::newRow("250 tiles, partial") << 250u << 10u << QStringLiteral(" (250 tiles)") << QStringLiteral("#fc5656");
    QTest::newRow("no tiles") << 0u << 0u << QString() << QStringLiteral("#31f55b");
}

void OfflineMapPagesTest::listRow()
{
    QFETCH(quint32, total);
    QFETCH(quint32, saved);
    QFETCH(QString, suffix);
    QFETCH(QString, dot);

    ZVRCachedTileSet set(QStringLiteral("Lake"));
    set.setTotalTileCount(total);
    set.setSavedTileCount(saved);
    QQuickItem *page = load(QStringLiteral("OfflineMapSettings { width: 800 }"));
    QVERIFY2(page, qPrintable(_error));
    // The page reloads the list when it opens; the set joins after that. The cache worker
    // runs tasks in order, so the reload has been answered once a fetch posted now is done.
    bool fetched = false;
    auto *marker = new ZVRFetchTileSetTask();
    connect(marker, &ZVRFetchTileSetTask::tileSetFetched, this, [](ZVRCachedTileSet *found) { delete found; });
    connect(marker, &QObject::destroyed, this, [&fetched] { fetched = true; });
    ZVRMapEngine::instance()->addTask(marker);
    QTRY_VERIFY(fetched);
    QCoreApplication::processEvents();
    ZVRMapEngineManager::instance()->tileSets()->append(&set);
    QCoreApplication::processEvents();
    // The page also loads the cache's own sets: take the row of this one.
    QQuickItem *row = nullptr;
    QList<QQuickItem *> pending{_window->contentItem()};
    while (!pending.isEmpty() && !row) {
        QQuickItem *candidate = pending.takeFirst();
        if (candidate->objectName() == QLatin1String("offlineMapInfo")
            && candidate->property("tileSet").value<QObject *>() == &set) {
            row = candidate;
        }
        pending.append(candidate->childItems());
    }
    QVERIFY(row);
    QCOMPARE(findItem(row, QStringLiteral("offlineMapInfoStatus"))->property("text").toString(), set.downloadStatus() + suffix);
    QCOMPARE(findItem(row, QStringLiteral("offlineMapInfoDot"))->property("color").value<QColor>(), QColor(dot));

    // The text follows the total size as well as the saved size: the estimate of a partial set
    // and the default set's own size (the totals update) change with the saved size unchanged.
    set.setTotalTileSize(set.totalTilesSize() + 4096);
    QCOMPARE(findItem(row, QStringLiteral("offlineMapInfoStatus"))->property("text").toString(), set.downloadStatus() + suffix);
    _root.reset();
    ZVRMapEngineManager::instance()->tileSets()->clear();
}

void OfflineMapPagesTest::importChoiceStaysOpposite()
{
    ZVRMapEngineManager *manager = ZVRMapEngineManager::instance();
    manager->setImportReplace(false);
    manager->setImportAction(ZVRMapEngineManager::ActionDone);
    QQuickItem *page = load(QStringLiteral("OfflineMapSettings { width: 800 }"));
    QVERIFY2(page, qPrintable(_error));

    QObject *importButton = item(QStringLiteral("offlineMapImport"));
    QVERIFY(importButton);
    QMetaObject::invokeMethod(importButton, "clicked");
    QCOMPARE(manager->importAction(), ZVRMapEngineManager::ActionNone);
    QCoreApplication::processEvents();
    QObject *append = _root->findChild<QObject *>(QStringLiteral("offlineMapImportAppend"));
    QObject *replace = _root->findChild<QObject *>(QStringLiteral("offlineMapImportReplace"));
    QVERIFY(append && replace);
    QVERIFY(append->property("checked").toBool());
    QVERIFY(!replace->property("checked").toBool());

    replace->setProperty("checked", true);
    QMetaObject::invokeMethod(replace, "clicked");
    QVERIFY(manager->importReplace());
    QVERIFY(!append->property("checked").toBool());
    append->setProperty("checked", true);
    QMetaObject::invokeMethod(append, "clicked");
    QVERIFY(!manager->importReplace());
    QVERIFY(!replace->property("checked").toBool());
    _root.reset();
}

QTEST_MAIN(OfflineMapPagesTest)
#include "OfflineMapPagesTest.moc"
