#include "FlightMapTestPlugins.h"
#include "MapSceneTestEnvironment.h"
#include "MapProvider.h"
#include "UrlFactory.h"
#include "QmlTestSupport.h"
#include "SettingsManager.h"
#include "ZVRLocationRegistration.h"
#include "ZVRMap.h"
#include "ZVRMapCircle.h"
#include "ZVRMapEngine.h"
#include "ZVRMapPolygon.h"
#include "ZVRMapPolyline.h"
#include "Fact.h"
#include "TestSourceTree.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QScopeGuard>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

// The circle, polygon and polyline editors on a FlightMap host page, driven by their
// handles, menus and toolbar buttons.
class MapGeometryEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void defaultPolygonStaysSmall();
    void polygonDragAndSplit();
    void polygonTraceRestores();
    void polylineTraceRestores();
    void circleModeHidesHandles();
    void smallRadiusDragRebuildsNothing();
    void setRadiusRefusesBadEntries_data();
    void setRadiusRefusesBadEntries();
    void removeVertexNeedsSpare();
    void rotationFlipsOnlyWhenInteractive();
    void kmlLoadsAndFits();
    void screenshot();

private:
    QVariant eval(const QString &expression, QObject *scope = nullptr);
    QObject *createEditor(const QString &type, const char *shapeProperty, QObject *shape);
    QList<QQuickItem *> items(const char *name) const;
    QPoint pointOf(const QGeoCoordinate &coordinate) const;
    QList<QGeoCoordinate> path(QObject *shape) const;

    MapSceneTestEnvironment _environment;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
    QQuickWindow *_window = nullptr;
    ZVRMap *_map = nullptr;
    std::vector<std::unique_ptr<QObject>> _created;
};

// Stands in for the plan view's `mapFitFunctions`.
class MapGeometryEditorsFitRecorder : public QObject
{
    Q_OBJECT
public:
    int fits = 0;
    Q_INVOKABLE void fitMapViewportToMissionItems() { fits++; }
};

void MapGeometryEditorsTest::initTestCase()
{
    QVERIFY(_environment.setUp(QStringLiteral("MapGeometryEditorsTest")));
    _engine = _environment.createEngine();
}

void MapGeometryEditorsTest::cleanupTestCase()
{
    _environment.tearDown(_engine);
}

void MapGeometryEditorsTest::init()
{
    _window = MapSceneTestEnvironment::loadScene(*_engine, zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/MapWidgetsScene.qml")), _scene);
    QVERIFY(_window);
    eval(QStringLiteral("start()"));
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    _map = _scene->findChild<ZVRMap *>(QStringLiteral("flightMap"));
    QVERIFY(_map);
    _map->setCenter(QGeoCoordinate(47, 8));
    _map->setZoomLevel(15);
}

void MapGeometryEditorsTest::cleanup()
{
    // Editors go before the shapes they show.
    while (!_created.empty()) {
        _created.pop_back();
    }
    _engine->rootContext()->setContextProperty(QStringLiteral("mapFitFunctions"), nullptr);
    MapSceneTestEnvironment::dropScene(*_engine, _scene);
    _window = nullptr;
    _map = nullptr;
}

QVariant MapGeometryEditorsTest::eval(const QString &expression, QObject *scope)
{
    return MapSceneTestEnvironment::evaluate(*_engine, scope ? scope : _scene.get(), expression);
}

QObject *MapGeometryEditorsTest::createEditor(const QString &type, const char *shapeProperty, QObject *shape)
{
    QQmlComponent component(_engine.get());
    component.setData(QStringLiteral("import QtQuick\nimport Zelvaro.FlightMap\n%1 { }").arg(type).toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/mapEditor.qml")));
    QObject *editor = component.createWithInitialProperties(
        {{"mapControl", QVariant::fromValue<QObject *>(_map)}, {QString::fromLatin1(shapeProperty), QVariant::fromValue(shape)}});
    if (!editor) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    qobject_cast<QQuickItem *>(editor)->setParentItem(_map);
    _created.emplace_back(editor);
    return editor;
}

QList<QQuickItem *> MapGeometryEditorsTest::items(const char *name) const
{
    return _map->findChildren<QQuickItem *>(QString::fromLatin1(name));
}

QPoint MapGeometryEditorsTest::pointOf(const QGeoCoordinate &coordinate) const
{
    return _map->mapToScene(_map->fromCoordinate(coordinate, false)).toPoint();
}

QList<QGeoCoordinate> MapGeometryEditorsTest::path(QObject *shape) const
{
    QList<QGeoCoordinate> result;
    for (const QVariant &v : shape->property("path").toList()) {
        result.append(v.value<QGeoCoordinate>());
    }
    return result;
}

void MapGeometryEditorsTest::defaultPolygonStaysSmall()
{
    auto *polygon = new ZVRMapPolygon(this);
    _created.emplace_back(polygon);
    polygon->setInteractive(true);
    QObject *editor = createEditor(QStringLiteral("ZVRMapPolygonVisuals"), "mapPolygon", polygon);
    QVERIFY(editor);
    // A view hundreds of kilometres wide still gets a rectangle of at most 3000 m.
    _map->setZoomLevel(6);
    QMetaObject::invokeMethod(editor, "resetToDefault");
    const QList<QGeoCoordinate> corners = path(polygon);
    QCOMPARE(corners.size(), 4);
    QVERIFY(corners[0].distanceTo(corners[1]) <= 3000.5);
    QVERIFY(corners[1].distanceTo(corners[2]) <= 3000.5);
    QVERIFY(corners[0].distanceTo(corners[1]) > 2990);
    // Top-left first, then clockwise.
    QVERIFY(corners[0].latitude() > corners[3].latitude() && corners[0].longitude() < corners[1].longitude());
    QVERIFY(corners[0].distanceTo(_map->center()) < 2200);
}

void MapGeometryEditorsTest::polygonDragAndSplit()
{
    auto *polygon = new ZVRMapPolygon(this);
    _created.emplace_back(polygon);
    polygon->setInteractive(true);
    QObject *editor = createEditor(QStringLiteral("ZVRMapPolygonVisuals"), "mapPolygon", polygon);
    QVERIFY(editor);
    QMetaObject::invokeMethod(editor, "resetToDefault");
    QCOMPARE(polygon->count(), 4);
    QTRY_COMPARE(items("polygonVertexHandle").size(), 4);
    QCOMPARE(items("polygonSplitHandle").size(), 4);

    // Drag the first vertex 40 px right and down.
    const QGeoCoordinate before = polygon->vertexCoordinate(0);
    const QPoint start = pointOf(before);
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 8; step++) {
        QTest::mouseMove(_window, start + QPoint(step * 5, step * 5));
    }
    QVERIFY(polygon->vertexDrag());
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 40));
    QVERIFY(!polygon->vertexDrag());
    const QGeoCoordinate after = polygon->vertexCoordinate(0);
    QVERIFY2(after.distanceTo(before) > 10, qPrintable(QString::number(after.distanceTo(before))));
    QVERIFY(after.latitude() < before.latitude() && after.longitude() > before.longitude());

    // The centre handle moves the whole polygon, and the drag ends with the release.
    QTRY_COMPARE(items("polygonCenterDrag").size(), 1);
    const QGeoCoordinate centerBefore = polygon->center();
    const QGeoCoordinate firstBefore = polygon->vertexCoordinate(1);
    const QPoint centerStart = pointOf(centerBefore);
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, centerStart);
    for (int step = 1; step <= 8; step++) {
        QTest::mouseMove(_window, centerStart + QPoint(step * 5, 0));
    }
    QVERIFY(polygon->centerDrag());
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, centerStart + QPoint(40, 0));
    QVERIFY(!polygon->centerDrag());
    QVERIFY(!polygon->vertexDrag());
    QVERIFY2(polygon->center().distanceTo(centerBefore) > 10,
             qPrintable(QString::number(polygon->center().distanceTo(centerBefore))));
    QVERIFY(polygon->center().longitude() > centerBefore.longitude());
    QVERIFY(polygon->vertexCoordinate(1).distanceTo(firstBefore) > 10);
    QVERIFY(editor->property("splitHandleShown").toBool());
    QVERIFY(!editor->property("edgeLabelShown").toBool());

    // Split the edge between vertices 1 and 2 by clicking its plus.
    const QGeoCoordinate a = polygon->vertexCoordinate(1);
    const QGeoCoordinate b = polygon->vertexCoordinate(2);
    const QGeoCoordinate mid = a.atDistanceAndAzimuth(a.distanceTo(b) / 2, a.azimuthTo(b));
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, pointOf(mid));
    QCOMPARE(polygon->count(), 5);
    QTRY_COMPARE(items("polygonVertexHandle").size(), 5);

    // Turning editing off removes the handles.
    polygon->setInteractive(false);
    QTRY_COMPARE(items("polygonVertexHandle").size(), 0);
}

void MapGeometryEditorsTest::polygonTraceRestores()
{
    auto *polygon = new ZVRMapPolygon(this);
    _created.emplace_back(polygon);
    polygon->setInteractive(true);
    QObject *editor = createEditor(QStringLiteral("ZVRMapPolygonVisuals"), "mapPolygon", polygon);
    QVERIFY(editor);
    QMetaObject::invokeMethod(editor, "resetToCircle");
    QVERIFY(editor->property("_circleMode").toBool());
    const QList<QGeoCoordinate> circle = path(polygon);
    QCOMPARE(circle.size(), 16);

    auto *traceButton = _map->findChild<QQuickItem *>(QStringLiteral("polygonTrace"));
    QVERIFY(traceButton);
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, traceButton->mapToScene(QPointF(5, 5)).toPoint());
    QVERIFY(polygon->traceMode());
    QCOMPARE(polygon->count(), 0);
    QVERIFY(!editor->property("_circleMode").toBool());
    QCOMPARE(traceButton->property("text").toString(), QStringLiteral("Done Tracing"));
    QVERIFY(!_map->findChild<QQuickItem *>(QStringLiteral("polygonBasic"))->isVisible());

    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 350));
    QCOMPARE(polygon->count(), 2);
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, traceButton->mapToScene(QPointF(5, 5)).toPoint());
    QVERIFY(!polygon->traceMode());
    QCOMPARE(path(polygon), circle);
    QVERIFY(editor->property("_circleMode").toBool());

    // Three points make a polygon that stays.
    QMetaObject::invokeMethod(editor, "toggleTrace");
    for (const QPoint &p : {QPoint(150, 200), QPoint(500, 250), QPoint(300, 500)}) {
        QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, p);
    }
    QMetaObject::invokeMethod(editor, "toggleTrace");
    QCOMPARE(polygon->count(), 3);
}

void MapGeometryEditorsTest::polylineTraceRestores()
{
    auto *polyline = new ZVRMapPolyline(this);
    _created.emplace_back(polyline);
    polyline->setInteractive(true);
    QObject *editor = createEditor(QStringLiteral("ZVRMapPolylineVisuals"), "mapPolyline", polyline);
    QVERIFY(editor);
    QMetaObject::invokeMethod(editor, "resetToDefault");
    const QList<QGeoCoordinate> line = path(polyline);
    QCOMPARE(line.size(), 2);
    // On the vertical centre line, a quarter in from top and bottom.
    QCOMPARE(pointOf(line[0]), _map->mapToScene(QPointF(_map->width() / 2, _map->height() / 4)).toPoint());
    QTRY_COMPARE(items("polylineSplitHandle").size(), 1);

    QMetaObject::invokeMethod(editor, "toggleTrace");
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    QCOMPARE(polyline->count(), 1);
    QMetaObject::invokeMethod(editor, "toggleTrace");
    QCOMPARE(path(polyline), line);

    // Split, then the menu on a vertex removes it again.
    QMetaObject::invokeMethod(polyline, "splitSegment", Q_ARG(int, 0));
    QCOMPARE(polyline->count(), 3);
    QMetaObject::invokeMethod(editor, "openMenu", Q_ARG(QVariant, 1));
    auto *remove = editor->findChild<QObject *>(QStringLiteral("polylineRemoveVertex"));
    QVERIFY(remove && remove->property("visible").toBool());
    QMetaObject::invokeMethod(remove, "triggered");
    QCOMPARE(polyline->count(), 2);
}

void MapGeometryEditorsTest::circleModeHidesHandles()
{
    auto *polygon = new ZVRMapPolygon(this);
    _created.emplace_back(polygon);
    polygon->setInteractive(true);
    QObject *editor = createEditor(QStringLiteral("ZVRMapPolygonVisuals"), "mapPolygon", polygon);
    QVERIFY(editor);
    QMetaObject::invokeMethod(editor, "resetToCircle");
    QTRY_COMPARE(items("polygonVertexHandle").size(), 16);
    for (QQuickItem *handle : items("polygonVertexHandle")) {
        QVERIFY(!handle->property("sourceItem").value<QQuickItem *>()->isVisible());
    }
    for (QQuickItem *split : items("polygonSplitHandle")) {
        QVERIFY(!split->property("sourceItem").value<QQuickItem *>()->isVisible());
    }
    QCOMPARE(items("polygonRadiusHandle").size(), 1);

    QMetaObject::invokeMethod(editor, "openMenu", Q_ARG(QVariant, -1));
    auto visibleEntry = [editor](const char *name) {
        auto *entry = editor->findChild<QObject *>(QString::fromLatin1(name));
        return entry && entry->property("visible").toBool();
    };
    QVERIFY(!visibleEntry("polygonRemoveVertex"));
    QVERIFY(visibleEntry("polygonSetRadius"));
    QVERIFY(visibleEntry("polygonEditCenter"));
    QVERIFY(!visibleEntry("polygonEditVertex"));

    // "Basic" leaves circle mode and takes the radius handle away.
    QMetaObject::invokeMethod(editor, "resetToDefault");
    QTRY_COMPARE(items("polygonRadiusHandle").size(), 0);
    QTRY_COMPARE(items("polygonVertexHandle").size(), 4);
    QVERIFY(items("polygonVertexHandle").first()->property("sourceItem").value<QQuickItem *>()->isVisible());
}

void MapGeometryEditorsTest::smallRadiusDragRebuildsNothing()
{
    auto *polygon = new ZVRMapPolygon(this);
    _created.emplace_back(polygon);
    polygon->setInteractive(true);
    QObject *editor = createEditor(QStringLiteral("ZVRMapPolygonVisuals"), "mapPolygon", polygon);
    QVERIFY(editor);
    QMetaObject::invokeMethod(editor, "resetToCircle");
    QMetaObject::invokeMethod(editor, "setRadius", Q_ARG(QVariant, 200.0));
    const QList<QGeoCoordinate> before = path(polygon);
    const QGeoCoordinate center = polygon->center();

    QMetaObject::invokeMethod(editor, "_radiusDragged", Q_ARG(QVariant, QVariant::fromValue(center.atDistanceAndAzimuth(200.05, 90))));
    // The pending point is taken on the next pass of the event loop.
    QTRY_VERIFY(!editor->property("_pendingRadiusPoint").isValid() || editor->property("_pendingRadiusPoint").isNull());
    QCOMPARE(path(polygon), before);

    // Several points in one pass: only the last one counts.
    QMetaObject::invokeMethod(editor, "_radiusDragged", Q_ARG(QVariant, QVariant::fromValue(center.atDistanceAndAzimuth(300, 90))));
    QMetaObject::invokeMethod(editor, "_radiusDragged", Q_ARG(QVariant, QVariant::fromValue(center.atDistanceAndAzimuth(250, 90))));
    QTRY_VERIFY(path(polygon) != before);
    QVERIFY(qAbs(center.distanceTo(polygon->vertexCoordinate(3)) - 250) < 1);
    QVERIFY(qAbs(editor->property("_circleRadius").toDouble() - 250) < 0.5);
}

void MapGeometryEditorsTest::setRadiusRefusesBadEntries_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("radius"); // 0: refused, the dialog stays open
    QTest::newRow("zero") << "en_US" << "0" << 0.0;
    QTest::newRow("text") << "en_US" << "abc" << 0.0;
    QTest::newRow("empty") << "en_US" << "" << 0.0;
    QTest::newRow("50") << "en_US" << "50" << 50.0;
    QTest::newRow("Ukrainian, decimal point") << "uk_UA" << "12.5" << 12.5;
    QTest::newRow("Ukrainian, comma refused") << "uk_UA" << "12,5" << 0.0;
}

// Typed as a person types it, in the interface's language.
void MapGeometryEditorsTest::setRadiusRefusesBadEntries()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, radius);
    const QLocale interfaceLocale;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(interfaceLocale); });
    auto *polygon = new ZVRMapPolygon(this);
    _created.emplace_back(polygon);
    polygon->setInteractive(true);
    QObject *editor = createEditor(QStringLiteral("ZVRMapPolygonVisuals"), "mapPolygon", polygon);
    QVERIFY(editor);
    QMetaObject::invokeMethod(editor, "resetToCircle");
    QMetaObject::invokeMethod(editor, "setRadius", Q_ARG(QVariant, 200.0));
    const QList<QGeoCoordinate> before = path(polygon);

    QVariant dialogVariant;
    QMetaObject::invokeMethod(editor, "openRadiusDialog", Q_RETURN_ARG(QVariant, dialogVariant));
    auto *dialog = dialogVariant.value<QObject *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(dialog->property("radiusText").toString(), QStringLiteral("200.0"));
    auto *field = dialog->findChild<QQuickItem *>(QStringLiteral("radiusField"));
    QVERIFY(field);
    field->forceActiveFocus();
    QVERIFY(QMetaObject::invokeMethod(field, "selectAll"));
    QTest::keyClick(_window, Qt::Key_Delete);
    for (const QChar c : typed) {
        QTest::keyClick(_window, c.toLatin1());
    }
    QMetaObject::invokeMethod(dialog, "_accept");
    if (radius > 0) {
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY2(qAbs(polygon->center().distanceTo(polygon->vertexCoordinate(4)) - radius) < 0.5,
                 qPrintable(QStringLiteral("radius %1").arg(polygon->center().distanceTo(polygon->vertexCoordinate(4)))));
    } else {
        // Refused at once: the dialog did not even begin to close.
        QVERIFY(dialog->property("opened").toBool());
        QVERIFY(dialog->property("visible").toBool());
        QCOMPARE(path(polygon), before);
        QMetaObject::invokeMethod(dialog, "close");
    }
}

void MapGeometryEditorsTest::removeVertexNeedsSpare()
{
    auto *polygon = new ZVRMapPolygon(this);
    _created.emplace_back(polygon);
    polygon->setInteractive(true);
    QObject *editor = createEditor(QStringLiteral("ZVRMapPolygonVisuals"), "mapPolygon", polygon);
    QVERIFY(editor);
    QMetaObject::invokeMethod(editor, "resetToDefault");
    auto *remove = editor->findChild<QObject *>(QStringLiteral("polygonRemoveVertex"));
    QVERIFY(remove);
    QMetaObject::invokeMethod(editor, "openMenu", Q_ARG(QVariant, 0));
    QVERIFY(remove->property("visible").toBool());
    QVERIFY(editor->findChild<QObject *>(QStringLiteral("polygonEditVertex"))->property("visible").toBool());
    QMetaObject::invokeMethod(remove, "triggered");
    QCOMPARE(polygon->count(), 3);
    QMetaObject::invokeMethod(editor, "openMenu", Q_ARG(QVariant, 0));
    QVERIFY(!remove->property("visible").toBool());
    // Opened from the centre, the menu keeps what the last vertex opening decided.
    QMetaObject::invokeMethod(editor, "openMenu", Q_ARG(QVariant, -1));
    QVERIFY(!remove->property("visible").toBool());
    QCOMPARE(editor->property("_editingVertexIndex").toInt(), 0);

    auto *polyline = new ZVRMapPolyline(this);
    _created.emplace_back(polyline);
    polyline->setInteractive(true);
    QObject *lineEditor = createEditor(QStringLiteral("ZVRMapPolylineVisuals"), "mapPolyline", polyline);
    QVERIFY(lineEditor);
    QMetaObject::invokeMethod(lineEditor, "resetToDefault");
    QMetaObject::invokeMethod(lineEditor, "openMenu", Q_ARG(QVariant, 1));
    QVERIFY(!lineEditor->findChild<QObject *>(QStringLiteral("polylineRemoveVertex"))->property("visible").toBool());
}

void MapGeometryEditorsTest::rotationFlipsOnlyWhenInteractive()
{
    auto *circle = new ZVRMapCircle(QGeoCoordinate(47, 8), 300, true, true, this);
    _created.emplace_back(circle);
    QObject *editor = createEditor(QStringLiteral("ZVRMapCircleVisuals"), "mapCircle", circle);
    QVERIFY(editor);
    const QPoint top = pointOf(QGeoCoordinate(47, 8).atDistanceAndAzimuth(300, 0));
    QVERIFY(items("circleCenterHandle").isEmpty());
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, top);
    QVERIFY(circle->clockwiseRotation());

    circle->setInteractive(true);
    QTRY_COMPARE(items("circleCenterHandle").size(), 1);
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, top);
    QVERIFY(!circle->clockwiseRotation());

    // The radius handle sets the radius to its distance from the centre.
    const QPoint handle = pointOf(QGeoCoordinate(47, 8).atDistanceAndAzimuth(300, 90));
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, handle);
    for (int step = 1; step <= 6; step++) {
        QTest::mouseMove(_window, handle + QPoint(step * 5, 0));
    }
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, handle + QPoint(30, 0));
    QVERIFY2(circle->radius()->rawValue().toDouble() > 320, qPrintable(circle->radius()->rawValue().toString()));
}

void MapGeometryEditorsTest::kmlLoadsAndFits()
{
    MapGeometryEditorsFitRecorder recorder;
    _engine->rootContext()->setContextProperty(QStringLiteral("mapFitFunctions"), &recorder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("area.kml"));
    QFile kml(file);
    QVERIFY(kml.open(QIODevice::WriteOnly));
    kml.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark><Polygon><outerBoundaryIs><LinearRing>"
              "<coordinates>8.0,47.0,0 8.01,47.0,0 8.01,47.01,0 8.0,47.01,0 8.0,47.0,0</coordinates>"
              "</LinearRing></outerBoundaryIs></Polygon></Placemark></Document></kml>\n");
    kml.close();

    auto *polygon = new ZVRMapPolygon(this);
    _created.emplace_back(polygon);
    polygon->setInteractive(true);
    QObject *editor = createEditor(QStringLiteral("ZVRMapPolygonVisuals"), "mapPolygon", polygon);
    QVERIFY(editor);
    QMetaObject::invokeMethod(editor, "loadFile", Q_ARG(QVariant, file));
    QCOMPARE(polygon->count(), 4);
    QCOMPARE(recorder.fits, 1);
}

void MapGeometryEditorsTest::screenshot()
{
    auto *polygon = new ZVRMapPolygon(this);
    _created.emplace_back(polygon);
    polygon->setInteractive(true);
    QObject *editor = createEditor(QStringLiteral("ZVRMapPolygonVisuals"), "mapPolygon", polygon);
    QVERIFY(editor);
    editor->setProperty("interiorColor", QColor("green"));
    editor->setProperty("interiorOpacity", 0.5);
    editor->setProperty("borderWidth", 2);
    QMetaObject::invokeMethod(editor, "resetToDefault");
    auto *circle = new ZVRMapCircle(QGeoCoordinate(47.004, 7.99), 200, true, true, this);
    _created.emplace_back(circle);
    circle->setInteractive(true);
    QObject *circleEditor = createEditor(QStringLiteral("ZVRMapCircleVisuals"), "mapCircle", circle);
    QVERIFY(circleEditor);
    circleEditor->setProperty("radiusLabelVisible", true);
    QmlTestSupport::settle(); // laid out and drawn once before the picture
    const QImage image = _window->grabWindow();
    QDir().mkpath(zvrProgramPath(QStringLiteral(ZVR_TEST_OUTPUT_DIR)));
    QVERIFY(image.save(zvrProgramPath(QStringLiteral(ZVR_TEST_OUTPUT_DIR "/mapGeometryEditors.png"))));
}

QTEST_MAIN(MapGeometryEditorsTest)
#include "MapGeometryEditorsTest.moc"
