#include "Fact.h"
#include "FlightMapTestPlugins.h"
#include "MapSceneTestEnvironment.h"
#include "MapProvider.h"
#include "UrlFactory.h"
#include "MissionController.h"
#include "QmlFakeSeam.h"
#include "QmlTestSupport.h"
#include "SettingsManager.h"
#include "ZVRLocationRegistration.h"
#include "ZVRMap.h"
#include "ZVRMapEngine.h"
#include "TestSourceTree.h"

#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtPositioning/QGeoCoordinate>
#include <QtPositioning/QGeoRectangle>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

// A camera that refuses time-lapse, as the simulated camera does: its setter keeps the mode.
class FlightMapWidgetsSingleShotCamera : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool capturesPhotos READ capturesPhotos CONSTANT)
    Q_PROPERTY(int photoCaptureMode READ photoCaptureMode WRITE setPhotoCaptureMode NOTIFY photoCaptureModeChanged)

public:
    using QObject::QObject;
    bool capturesPhotos() const { return true; }
    int photoCaptureMode() const { return 0; }
    void setPhotoCaptureMode(int) { }

signals:
    void photoCaptureModeChanged();
};

// The instruments, the camera panel, map fitting and the centring button on a host page
// with a fake vehicle and camera; their decisions as tables of JavaScript calls.
class FlightMapWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void decisions_data();
    void decisions();
    void compassNoseUp_data();
    void compassNoseUp();
    void courseOverGroundNeedsSpeed_data();
    void courseOverGroundNeedsSpeed();
    void attitudeHeadingText();
    void attitudeIsRound_data();
    void attitudeIsRound();
    void pitchLadderShowsEveryRungOnTheDial_data();
    void pitchLadderShowsEveryRungOnTheDial();
    void integratedArcs();
    void photoPanel();
    void cameraSettings();
    void fitting();
    void centringButton();
    void screenshot();

private:
    QVariant eval(const QString &expression, QObject *scope = nullptr);
    QObject *create(const QString &qml, const QVariantMap &properties = {});
    QQuickItem *child(QObject *root, const char *name) const;
    void click(QQuickItem *item);

    MapSceneTestEnvironment _environment;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
    QQuickWindow *_window = nullptr;
    std::vector<std::unique_ptr<QObject>> _created;
};

void FlightMapWidgetsTest::initTestCase()
{
    QVERIFY(_environment.setUp(QStringLiteral("FlightMapWidgetsTest")));
    _engine = _environment.createEngine();
}

void FlightMapWidgetsTest::cleanupTestCase()
{
    _environment.tearDown(_engine);
}

void FlightMapWidgetsTest::init()
{
    _window = MapSceneTestEnvironment::loadScene(*_engine, zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/MapWidgetsScene.qml")), _scene);
    QVERIFY(_window);
    eval(QStringLiteral("start()"));
    QVERIFY(QTest::qWaitForWindowExposed(_window));
}

void FlightMapWidgetsTest::cleanup()
{
    // Editors go before the shapes they show.
    while (!_created.empty()) {
        _created.pop_back();
    }
    MapSceneTestEnvironment::dropScene(*_engine, _scene);
    _window = nullptr;
}

QVariant FlightMapWidgetsTest::eval(const QString &expression, QObject *scope)
{
    return MapSceneTestEnvironment::evaluate(*_engine, scope ? scope : _scene.get(), expression);
}

// A widget on the host page, with the scene's fakes reachable as `scene`.
QObject *FlightMapWidgetsTest::create(const QString &qml, const QVariantMap &properties)
{
    QQmlComponent component(_engine.get());
    component.setData(QStringLiteral("import QtQuick\nimport QtPositioning\nimport Zelvaro\nimport Zelvaro.FlightMap\n%1").arg(qml).toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/mapWidget.qml")));
    QObject *object = component.createWithInitialProperties(properties);
    if (!object) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        item->setParentItem(_window->contentItem());
    }
    _created.emplace_back(object);
    return object;
}

// By visual tree as well, since repeated and loaded items are not QObject children.
static QQuickItem *s_flightMapWidgetsFind(QQuickItem *item, const QString &name)
{
    if (!item) {
        return nullptr;
    }
    if (item->objectName() == name) {
        return item;
    }
    for (QQuickItem *childItem : item->childItems()) {
        if (QQuickItem *found = s_flightMapWidgetsFind(childItem, name)) {
            return found;
        }
    }
    return nullptr;
}

QQuickItem *FlightMapWidgetsTest::child(QObject *root, const char *name) const
{
    const QString wanted = QString::fromLatin1(name);
    if (auto *found = root->findChild<QQuickItem *>(wanted)) {
        return found;
    }
    QQuickItem *found = s_flightMapWidgetsFind(qobject_cast<QQuickItem *>(root), wanted);
    if (!found) {
        qWarning() << "no item" << wanted;
    }
    return found;
}

void FlightMapWidgetsTest::click(QQuickItem *item)
{
    QVERIFY(item);
    const QPointF center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, center.toPoint());
}

void FlightMapWidgetsTest::decisions_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("heading 7") << "W.paddedHeading(true, 7)" << QVariant("007");
    QTest::newRow("heading 359.6 rounds") << "W.paddedHeading(true, 359.6)" << QVariant("360");
    QTest::newRow("no vehicle") << "W.paddedHeading(false, 7)" << QVariant("OFF");
    QTest::newRow("7 photos") << "W.photoCountText(7)" << QVariant("00007");
    QTest::newRow("123456 photos keeps five digits") << "W.photoCountText(123456)" << QVariant("23456");
    QTest::newRow("no count") << "W.photoCountText(undefined)" << QVariant("00000");
    QTest::newRow("nose-up turns the rose") << "W.compassRotation(true, 30)" << QVariant(-30.0);
    QTest::newRow("north-up keeps it") << "W.compassRotation(false, 30)" << QVariant(0.0);
    QTest::newRow("letters stay upright") << "W.labelRotation(true, 30)" << QVariant(30.0);
    QTest::newRow("roll 45 stops at 30") << "W.clampAttitudeAngle(45)" << QVariant(30.0);
    QTest::newRow("roll -45 stops at -30") << "W.clampAttitudeAngle(-45)" << QVariant(-30.0);
    QTest::newRow("no value arc at 0.5") << "W.attitudeValueArcVisible(0.5)" << QVariant(false);
    QTest::newRow("value arc at 2") << "W.attitudeValueArcVisible(2)" << QVariant(true);
    QTest::newRow("arc end at +30") << "(W.attitudeArcAngles(45).end - 1.5 * Math.PI).toFixed(4)" << QVariant("0.5236");
    QTest::newRow("COG at 0.49") << "W.courseOverGroundVisible(true, true, 0.49)" << QVariant(false);
    QTest::newRow("COG at 0.5") << "W.courseOverGroundVisible(true, true, 0.5)" << QVariant(true);
    QTest::newRow("launch east") << "W.polarOffset(10, 90).x.toFixed(3)" << QVariant("10.000");
    QTest::newRow("launch north is up") << "W.polarOffset(10, 0).y" << QVariant(-10.0);
    QTest::newRow("survey is photo mode") << "W.isPhotoMode(2)" << QVariant(true);
    QTest::newRow("video mode") << "W.isPhotoMode(1)" << QVariant(false);
    QTest::newRow("photo idle takes") << "W.photoButtonAction(1)" << QVariant("take");
    QTest::newRow("single capture ignores") << "W.photoButtonAction(2)" << QVariant("");
    QTest::newRow("multiple capture stops") << "W.photoButtonAction(3)" << QVariant("stop");
    QTest::newRow("disabled ignores") << "W.photoButtonAction(0)" << QVariant("");

    QTest::newRow("16 circle vertices") << "G.circularPolygon(QtPositioning.coordinate(47, 8), 100).length" << QVariant(16.0);
    QTest::newRow("circle vertex on radius")
        << "QtPositioning.coordinate(47, 8).distanceTo(G.circularPolygon(QtPositioning.coordinate(47, 8), 100)[5]).toFixed(1)"
        << QVariant("100.0");
    QTest::newRow("0.05 m does not rebuild") << "G.radiusChangeRebuilds(100, 100.05)" << QVariant(false);
    QTest::newRow("0.2 m rebuilds") << "G.radiusChangeRebuilds(100, 100.2)" << QVariant(true);
    QTest::newRow("radius 0 refused") << "G.parseRadius('0') === null" << QVariant(true);
    QTest::newRow("radius text refused") << "G.parseRadius('abc') === null" << QVariant(true);
    QTest::newRow("radius negative refused") << "G.parseRadius('-5') === null" << QVariant(true);
    QTest::newRow("radius 12.5") << "G.parseRadius(' 12.5 ')" << QVariant(12.5);
    QTest::newRow("polygon of 3 keeps its vertices") << "G.removeVertexAllowed(3, true)" << QVariant(false);
    QTest::newRow("polygon of 4") << "G.removeVertexAllowed(4, true)" << QVariant(true);
    QTest::newRow("polyline of 2 keeps its vertices") << "G.removeVertexAllowed(2, false)" << QVariant(false);
    QTest::newRow("clockwise bottom") << "G.rotationIndicatorAngle(true, false)" << QVariant(0.0);
    QTest::newRow("clockwise top") << "G.rotationIndicatorAngle(true, true)" << QVariant(180.0);
    QTest::newRow("anticlockwise top") << "G.rotationIndicatorAngle(false, true)" << QVariant(360.0);
    QTest::newRow("closed ring edges") << "G.edgeMidpoints([QtPositioning.coordinate(0, 0), QtPositioning.coordinate(0, 1), "
                                          "QtPositioning.coordinate(1, 1)], true).length"
                                       << QVariant(3.0);
    QTest::newRow("open line edges") << "G.edgeMidpoints([QtPositioning.coordinate(0, 0), QtPositioning.coordinate(0, 1), "
                                        "QtPositioning.coordinate(1, 1)], false).length"
                                     << QVariant(2.0);
    QTest::newRow("two traced points are not a polygon") << "G.traceKept(2, true)" << QVariant(false);
    QTest::newRow("one traced point is not a line") << "G.traceKept(1, false)" << QVariant(false);
}

void FlightMapWidgetsTest::decisions()
{
    QFETCH(QString, call);
    QFETCH(QVariant, expected);
    const QString imports = QStringLiteral("import \"qrc:/qml/Zelvaro/FlightMap/Widgets/FlightMapWidgetsMath.js\" as W\n"
                                           "import \"qrc:/qml/Zelvaro/FlightMap/MapItems/GeometryEditorMath.js\" as G");
    bool created = false;
    const QVariant result = QmlTestSupport::evaluateOver(*_engine, imports, call, false, &created);
    QVERIFY(created);
    QmlTestSupport::compareAsExpected(result, expected, __FILE__, __LINE__);
}

void FlightMapWidgetsTest::compassNoseUp_data()
{
    QTest::addColumn<bool>("noseUp");
    QTest::addColumn<bool>("inVehicleList");
    QTest::addColumn<double>("roseRotation");
    QTest::addColumn<bool>("launchShown");
    QTest::newRow("north up") << false << false << 0.0 << true;
    QTest::newRow("nose up") << true << false << -30.0 << true;
    QTest::newRow("vehicle list ignores both") << true << true << 0.0 << false;
}

void FlightMapWidgetsTest::compassNoseUp()
{
    QFETCH(bool, noseUp);
    QFETCH(bool, inVehicleList);
    QFETCH(double, roseRotation);
    QFETCH(bool, launchShown);
    eval(QStringLiteral("vehicle.heading.rawValue = 30; flyViewSettings.lockNoseUpCompass.rawValue = %1").arg(noseUp ? "true" : "false"));
    QObject *compass = create(QStringLiteral("ZVRCompassWidget { size: 200 }"),
                              {{"vehicle", eval("vehicle")}, {"usedByMultipleVehicleList", inVehicleList}});
    QVERIFY(compass);
    QCOMPARE(child(compass, "compassRotation")->rotation(), roseRotation);
    QCOMPARE(child(compass, "launchMarker")->isVisible(), launchShown);
    // Letters and "L" turn back by the rose's turn, so they read upright.
    QCOMPARE(child(compass, "launchLabel")->rotation(), -roseRotation);
    if (!inVehicleList) {
        QCOMPARE(child(compass, "compassLetterN")->rotation(), -roseRotation);
        QCOMPARE(child(compass, "compassHeadingText")->property("text").toString(), QStringLiteral("30°"));
    }
}

void FlightMapWidgetsTest::courseOverGroundNeedsSpeed_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<bool>("shown");
    QTest::newRow("0.49 m/s") << 0.49 << false;
    QTest::newRow("0.5 m/s") << 0.5 << true;
}

void FlightMapWidgetsTest::courseOverGroundNeedsSpeed()
{
    QFETCH(double, speed);
    QFETCH(bool, shown);
    eval(QStringLiteral("vehicle.groundSpeed.rawValue = %1").arg(speed));
    QObject *compass = create(QStringLiteral("ZVRCompassWidget { size: 200 }"), {{"vehicle", eval("vehicle")}});
    QVERIFY(compass);
    QCOMPARE(child(compass, "courseOverGroundPointer")->isVisible(), shown);
    QCOMPARE(child(compass, "courseOverGroundPointer")->rotation(), 20.0);
}

void FlightMapWidgetsTest::attitudeHeadingText()
{
    eval("vehicle.heading.rawValue = 7");
    QObject *withVehicle = create(QStringLiteral("ZVRAttitudeWidget { size: 200; showHeading: true }"), {{"vehicle", eval("vehicle")}});
    QVERIFY(withVehicle);
    QCOMPARE(child(withVehicle, "attitudeHeadingText")->property("text").toString(), QStringLiteral("007"));
    QObject *without = create(QStringLiteral("ZVRAttitudeWidget { size: 200; showHeading: true }"));
    QVERIFY(without);
    QCOMPARE(child(without, "attitudeHeadingText")->property("text").toString(), QStringLiteral("OFF"));
    eval("vehicle.roll.rawValue = 20");
    QCOMPARE(child(withVehicle, "attitudeDial")->rotation(), -20.0);
}

void FlightMapWidgetsTest::attitudeIsRound_data()
{
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("pitch");
    QTest::newRow("level") << 0.0 << 0.0;
    QTest::newRow("banked and climbing") << 30.0 << 10.0;
    QTest::newRow("horizon above the disc") << 0.0 << -60.0;
    QTest::newRow("horizon below the disc") << 0.0 << 60.0;
}

// The instrument stands on whatever lies behind it (a pill with round ends, the map): its
// corners show that background, not sky, ground or a square of the window's colour.
void FlightMapWidgetsTest::attitudeIsRound()
{
    QFETCH(double, roll);
    QFETCH(double, pitch);
    eval(QStringLiteral("vehicle.roll.rawValue = %1; vehicle.pitch.rawValue = %2").arg(roll).arg(pitch));
    QVERIFY(create(QStringLiteral("Rectangle { x: 0; y: 0; width: 300; height: 300; color: \"#ff00ff\" }")));
    QVERIFY(create(QStringLiteral("ZVRAttitudeWidget { x: 50; y: 50; size: 200 }"), {{"vehicle", eval("vehicle")}}));
    QmlTestSupport::settle();
    const QImage image = _window->grabWindow();
    const QColor background(0xff, 0x00, 0xff);
    for (const QPoint corner : {QPoint(54, 54), QPoint(245, 54), QPoint(54, 245), QPoint(245, 245)}) {
        QCOMPARE(image.pixelColor(corner), background);
    }
    // Inside, sky above the horizon and ground below it, whatever the attitude.
    for (const QPoint inside : {QPoint(170, 65), QPoint(170, 235), QPoint(60, 135), QPoint(240, 135)}) {
        const QColor c = image.pixelColor(inside);
        QVERIFY2(c != background && (c.blue() > c.red() || c.green() > c.red()),
                 qPrintable(QStringLiteral("%1,%2: %3").arg(inside.x()).arg(inside.y()).arg(c.name())));
    }
    const QColor top = image.pixelColor(170, 65);
    const QColor bottom = image.pixelColor(170, 235);
    if (pitch > 45) {
        QVERIFY(top.blue() > top.green() && bottom.blue() > bottom.green()); // all sky
    } else if (pitch < -45) {
        QVERIFY(top.green() > top.blue() && bottom.green() > bottom.blue()); // all ground
    } else {
        QVERIFY(top.blue() > top.green());
        QVERIFY(bottom.green() > bottom.blue());
    }
}

void FlightMapWidgetsTest::pitchLadderShowsEveryRungOnTheDial_data()
{
    QTest::addColumn<double>("pitch");
    QTest::newRow("level") << 0.0;
    QTest::newRow("between rungs") << 3.7;
    QTest::newRow("climbing") << 42.0;
    QTest::newRow("diving") << -60.0;
    QTest::newRow("near the top") << 88.0;
    QTest::newRow("past the bottom") << -89.0;
}

// The ladder makes only the rungs near the pitch: every rung of the full ladder (90° to -85°,
// one every 5°) whose line falls on the dial is there, at its place, and none is doubled.
void FlightMapWidgetsTest::pitchLadderShowsEveryRungOnTheDial()
{
    QFETCH(double, pitch);
    const double size = 100;
    auto *indicator = qobject_cast<QQuickItem *>(
        create(QStringLiteral("ZVRPitchIndicator { size: %1; pitchAngle: %2 }").arg(size).arg(pitch)));
    QVERIFY(indicator);
    QQuickItem *ladder = child(indicator, "pitchLadder");
    QVERIFY(ladder);

    QMap<int, double> shown;
    for (QQuickItem *rung : ladder->childItems()) {
        const QVariant rungPitch = rung->property("_pitch");
        if (!rungPitch.isValid() || !rung->isVisible() || rung->y() < 0 || rung->y() >= size) {
            continue;
        }
        QVERIFY2(!shown.contains(rungPitch.toInt()), "a rung made twice");
        shown.insert(rungPitch.toInt(), rung->y());
    }

    const double step = size * 0.15 + 1;
    QMap<int, double> expected;
    for (int rungPitch = 90; rungPitch >= -85; rungPitch -= 5) {
        const double y = size / 2 + (pitch - rungPitch) * step / 5 - step / 2;
        if (y >= 0 && y < size) {
            expected.insert(rungPitch, y);
        }
    }
    QCOMPARE(shown.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(qAbs(shown.value(it.key()) - it.value()) < 0.01, qPrintable(QString::number(it.key())));
    }
    QVERIFY(ladder->childItems().size() < 12);
}

void FlightMapWidgetsTest::integratedArcs()
{
    eval("vehicle.roll.rawValue = 45; vehicle.pitch.rawValue = 0.5");
    QObject *widget = create(QStringLiteral("IntegratedCompassAttitude { }"), {{"vehicle", eval("vehicle")}});
    QVERIFY(widget);
    QCOMPARE(child(widget, "rollArc")->property("clampedAngle").toDouble(), 30.0);
    QVERIFY(child(widget, "rollArc")->property("valueArcVisible").toBool());
    QVERIFY(!child(widget, "pitchArc")->property("valueArcVisible").toBool());
}

void FlightMapWidgetsTest::photoPanel()
{
    eval("multiVehicleManager.activeVehicle = vehicle");
    QObject *panel = create(QStringLiteral("PhotoVideoControl { }"), {{"camera", eval("camera")}});
    QVERIFY(panel);
    QVERIFY(qobject_cast<QQuickItem *>(panel)->isVisible());
    for (int i = 0; i < 7; i++) {
        eval("vehicle.cameraTriggerPoints.append({ n: 1 })");
    }
    QCOMPARE(child(panel, "photoCount")->property("text").toString(), QStringLiteral("00007"));

    // Photo mode, a single capture under way: neither the photo button nor the video side act.
    eval("camera.cameraMode = 0; camera.capturePhotosState = 2");
    click(child(panel, "photoButton"));
    click(child(panel, "videoModeButton"));
    QCOMPARE(eval("camera.takePhotoCalls").toInt(), 0);
    QCOMPARE(eval("camera.stopTakePhotoCalls").toInt(), 0);
    QCOMPARE(eval("camera.videoModeCalls").toInt(), 0);

    eval("camera.capturePhotosState = 3");
    click(child(panel, "photoButton"));
    QCOMPARE(eval("camera.stopTakePhotoCalls").toInt(), 1);
    eval("camera.capturePhotosState = 1");
    click(child(panel, "photoButton"));
    QCOMPARE(eval("camera.takePhotoCalls").toInt(), 1);
    click(child(panel, "videoModeButton"));
    QCOMPARE(eval("camera.videoModeCalls").toInt(), 1);

    // Tracking toggles the camera's flag only.
    click(child(panel, "trackingButton"));
    QVERIFY(eval("camera.trackingEnabled").toBool());

    // Short of room (a small window), the zoom slider gives way and the gear stays inside the
    // panel: it ran past the panel onto the compass below.
    auto *item = qobject_cast<QQuickItem *>(panel);
    QVERIFY(eval("camera.hasZoom").toBool());
    item->setHeight(item->implicitHeight() - 60);
    QmlTestSupport::settle();
    QQuickItem *gear = child(panel, "cameraSettingsButton");
    const qreal gearBottom = gear->mapToItem(item, QPointF(0, gear->height())).y();
    QVERIFY2(gearBottom <= item->height(), qPrintable(QStringLiteral("gear ends at %1 of %2").arg(gearBottom).arg(item->height())));

    // No camera: hidden.
    panel->setProperty("camera", QVariant::fromValue<QObject *>(nullptr));
    QVERIFY(!qobject_cast<QQuickItem *>(panel)->isVisible());
}

void FlightMapWidgetsTest::cameraSettings()
{
    eval("multiVehicleManager.activeVehicle = vehicle");
    QObject *panel = create(QStringLiteral("PhotoVideoControl { }"), {{"camera", eval("camera")}});
    QVERIFY(panel);

    // Rows follow the camera's abilities.
    QVariant dialogVariant;
    QMetaObject::invokeMethod(panel, "openSettings", Q_RETURN_ARG(QVariant, dialogVariant));
    auto *dialog = dialogVariant.value<QObject *>();
    QVERIFY(dialog);
    QVariantMap shown = dialog->property("_rows").toMap();
    QVERIFY(shown.value("photoMode").toBool());
    QVERIFY(!shown.value("photoInterval").toBool());
    QVERIFY(!shown.value("video").toBool());
    QVERIFY(!shown.value("thermal").toBool());
    QVERIFY(!shown.value("camera").toBool());
    QVERIFY(shown.value("storage").toBool());
    eval("camera.storageStatus = 3; camera.capturesPhotos = false");
    shown = dialog->property("_rows").toMap();
    QVERIFY(!shown.value("storage").toBool());
    QVERIFY(!shown.value("photoMode").toBool());

    // Reset and Format ask first; only Yes acts.
    auto *resetButton = child(dialog, "cameraResetButton");
    QVERIFY(resetButton);
    QMetaObject::invokeMethod(resetButton, "clicked");
    QCOMPARE(eval("camera.resetCalls").toInt(), 0);
    QObject *confirm = nullptr;
    QTRY_VERIFY((confirm = panel->findChild<QObject *>(QStringLiteral("cameraConfirmDialog"))));
    QCOMPARE(confirm->property("title").toString(), QStringLiteral("Reset Camera to Factory Settings"));
    QCOMPARE(confirm->property("text").toString(), QStringLiteral("Confirm resetting all settings?"));
    QMetaObject::invokeMethod(confirm, "_accept");
    QCOMPARE(eval("camera.resetCalls").toInt(), 1);
    QCOMPARE(eval("camera.formatCalls").toInt(), 0);
    QMetaObject::invokeMethod(dialog, "close");

    // A setting whose options another setting narrows shows the camera's value, never an
    // option the camera does not hold.
    auto *metaData = new FactMetaData(FactMetaData::valueTypeUint32, QStringLiteral("CAM_VIDFMT"), panel);
    metaData->setEnumInfo({QStringLiteral("30 fps"), QStringLiteral("60 fps"), QStringLiteral("120 fps")}, {1u, 2u, 3u});
    auto *format = new Fact(100, QStringLiteral("CAM_VIDFMT"), FactMetaData::valueTypeUint32, panel);
    format->setMetaData(metaData);
    format->containerSetRawValue(1u);
    QObject *camera = eval("camera").value<QObject *>();
    camera->setProperty("settingFacts", QVariantMap{{QStringLiteral("CAM_VIDFMT"), QVariant::fromValue<QObject *>(format)}});
    camera->setProperty("activeSettings", QStringList{QStringLiteral("CAM_VIDFMT")});
    QMetaObject::invokeMethod(panel, "openSettings", Q_RETURN_ARG(QVariant, dialogVariant));
    dialog = dialogVariant.value<QObject *>();
    QVERIFY(dialog);
    QQuickItem *combo = nullptr;
    auto *content = dialog->property("contentItem").value<QQuickItem *>();
    QTRY_VERIFY((combo = s_flightMapWidgetsFind(content, QStringLiteral("cameraSettingCombo"))));
    QTRY_COMPARE(combo->property("displayText").toString(), QStringLiteral("30 fps"));
    format->setEnumInfo({QStringLiteral("60 fps")}, {2u});
    QTRY_COMPARE(combo->property("currentIndex").toInt(), format->enumIndex());
    QCOMPARE(combo->property("displayText").toString(), QStringLiteral("Unknown: 1"));
    QCOMPARE(format->rawValue().toUInt(), 1u);
    QMetaObject::invokeMethod(dialog, "close");

    // A photo mode the camera refuses is not shown as chosen.
    FlightMapWidgetsSingleShotCamera singleShot;
    panel->setProperty("camera", QVariant::fromValue<QObject *>(&singleShot));
    QMetaObject::invokeMethod(panel, "openSettings", Q_RETURN_ARG(QVariant, dialogVariant));
    dialog = dialogVariant.value<QObject *>();
    QVERIFY(dialog);
    QQuickItem *photoMode = nullptr;
    QTRY_VERIFY((photoMode = s_flightMapWidgetsFind(dialog->property("contentItem").value<QQuickItem *>(),
                                                    QStringLiteral("photoModeCombo"))));
    QVERIFY(photoMode->isVisible());
    photoMode->setProperty("currentIndex", 1); // as a pick in the list sets it, then tells
    QMetaObject::invokeMethod(photoMode, "activated", Q_ARG(int, 1));
    QTRY_COMPARE(photoMode->property("currentIndex").toInt(), 0);
    QMetaObject::invokeMethod(dialog, "close");
    panel->setProperty("camera", eval("camera"));
}

void FlightMapWidgetsTest::fitting()
{
    QObject *fakeMap = create(QStringLiteral(
        "QtObject { property var center: QtPositioning.coordinate(10, 10); property var region: null; property int regions: 0\n"
        "           property real width: 400; property real height: 300\n"
        "           function setVisibleRegion(r) { region = r; regions++ } }"));
    QVERIFY(fakeMap);
    QObject *fit = create(QStringLiteral("MapFitFunctions { }"), {{"map", QVariant::fromValue(fakeMap)}});
    QVERIFY(fit);

    // Empty list, no home: the map stays.
    QMetaObject::invokeMethod(fit, "fitMapViewportToAllCoordinates", Q_ARG(QVariant, QVariant(QVariantList{})));
    QCOMPARE(fakeMap->property("center").value<QGeoCoordinate>(), QGeoCoordinate(10, 10));
    QCOMPARE(fakeMap->property("regions").toInt(), 0);
    // Empty list with the vehicle's home: centred there.
    eval("multiVehicleManager.activeVehicle = vehicle");
    QMetaObject::invokeMethod(fit, "fitMapViewportToAllCoordinates", Q_ARG(QVariant, QVariant(QVariantList{})));
    QCOMPARE(fakeMap->property("center").value<QGeoCoordinate>(), QGeoCoordinate(47, 8));

    // The box backs off outwards: north and east grow, south and west shrink (in shifted degrees).
    QMetaObject::invokeMethod(fit, "fitMapViewportToAllCoordinates",
                              Q_ARG(QVariant, QVariant(QVariantList{QVariant::fromValue(QGeoCoordinate(40, 10)),
                                                                    QVariant::fromValue(QGeoCoordinate(0, 20)),
                                                                    QVariant::fromValue(QGeoCoordinate(50, 20))})));
    const QGeoRectangle region = fakeMap->property("region").value<QGeoRectangle>();
    QVERIFY(region.isValid());
    QVERIFY(qAbs(region.topLeft().latitude() - (140 * 1.0000075 - 90)) < 1e-9);
    QVERIFY(qAbs(region.bottomRight().latitude() - (130 * 0.9999925 - 90)) < 1e-9);
    QVERIFY(qAbs(region.topLeft().longitude() - (190 * 0.9999925 - 180)) < 1e-9);
    QVERIFY(qAbs(region.bottomRight().longitude() - (200 * 1.0000075 - 180)) < 1e-9);

    // An item without a position first in the list (a takeoff not yet placed): the box is that
    // of the others, not NaN.
    QMetaObject::invokeMethod(fit, "fitMapViewportToAllCoordinates",
                              Q_ARG(QVariant, QVariant(QVariantList{QVariant::fromValue(QGeoCoordinate()),
                                                                    QVariant::fromValue(QGeoCoordinate(40, 10)),
                                                                    QVariant::fromValue(QGeoCoordinate(50, 20))})));
    QCOMPARE(fakeMap->property("region").value<QGeoRectangle>(), region);
    // Nothing with a position: centred on the home, as for an empty list.
    fakeMap->setProperty("center", QVariant::fromValue(QGeoCoordinate(10, 10)));
    QMetaObject::invokeMethod(fit, "fitMapViewportToAllCoordinates",
                              Q_ARG(QVariant, QVariant(QVariantList{QVariant::fromValue(QGeoCoordinate())})));
    QCOMPARE(fakeMap->property("center").value<QGeoCoordinate>(), QGeoCoordinate(47, 8));

    // A panel over the map's right half: the box grows eastwards so that the items fill the
    // left half only.
    fit->setProperty("mapFitViewport", QRectF(0, 0, 200, 300));
    QMetaObject::invokeMethod(fit, "fitMapViewportToAllCoordinates",
                              Q_ARG(QVariant, QVariant(QVariantList{QVariant::fromValue(QGeoCoordinate(40, 10)),
                                                                    QVariant::fromValue(QGeoCoordinate(50, 20))})));
    const QGeoRectangle beside = fakeMap->property("region").value<QGeoRectangle>();
    QVERIFY(qAbs(beside.topLeft().latitude() - (140 * 1.0000075 - 90)) < 1e-9);
    QVERIFY(qAbs(beside.bottomRight().latitude() - (130 * 0.9999925 - 90)) < 1e-9);
    QVERIFY(qAbs(beside.topLeft().longitude() - (190 * 0.9999925 - 180)) < 1e-9);
    QVERIFY(qAbs(beside.bottomRight().longitude() - (210 * 1.0000075 - 180)) < 1e-9);
}

void FlightMapWidgetsTest::centringButton()
{
    auto *map = _scene->findChild<ZVRMap *>(QStringLiteral("flightMap"));
    QVERIFY(map);
    QObject *mission = create(QStringLiteral(
        "QtObject {\n"
        "  property var _items: [ { coordinate: QtPositioning.coordinate(47, 8) },\n"
        "     { coordinate: QtPositioning.coordinate(47.02, 8.03), specifiesCoordinate: true, isStandaloneCoordinate: false },\n"
        "     { coordinate: QtPositioning.coordinate(47.03, 8.01), specifiesCoordinate: true, isStandaloneCoordinate: false } ]\n"
        "  property var visualItems: QtObject { property int count: 3; function get(i) { return _items[i] } }\n"
        "}"));
    QVERIFY(mission);
    // _items holds what the fake list hands out.
    const QStringList seam = QmlFakeSeam::faults(mission, &MissionController::staticMetaObject, nullptr,
                                                 QStringLiteral("centringButton mission"), {QStringLiteral("_items")});
    QVERIFY2(seam.isEmpty(), qPrintable(seam.join(QLatin1Char('\n'))));
    QObject *button = create(QStringLiteral("CenterMapDropButton { x: 10; y: 10; showFollowVehicle: true }"),
                             {{"map", QVariant::fromValue<QObject *>(map)}, {"missionController", QVariant::fromValue(mission)}});
    QVERIFY(button);
    auto *buttonItem = qobject_cast<QQuickItem *>(button);
    buttonItem->setParentItem(map);
    map->setZoomLevel(5);

    button->setProperty("followVehicle", true);
    button->setProperty("checked", true);
    QTRY_VERIFY(child(button, "centerMission"));
    for (const char *name : {"centerMission", "centerAllItems", "centerHome", "centerCurrentLocation", "centerVehicle"}) {
        QVERIFY2(!child(button, name)->isEnabled(), name);
    }
    QVERIFY(child(button, "centerSpecifiedLocation")->isEnabled());

    button->setProperty("followVehicle", false);
    QVERIFY(child(button, "centerMission")->isEnabled());
    click(child(button, "centerMission"));
    QVERIFY(!button->property("checked").toBool());
    // The small mission now fills the view: the map zoomed in onto it.
    QTRY_VERIFY(map->zoomLevel() > 10);
    QVERIFY(map->center().distanceTo(QGeoCoordinate(47.015, 8.015)) < 1500);
}

void FlightMapWidgetsTest::screenshot()
{
    eval("multiVehicleManager.activeVehicle = vehicle; vehicle.roll.rawValue = 15; vehicle.pitch.rawValue = 10; "
         "vehicle.heading.rawValue = 60");
    QVERIFY(create(QStringLiteral("ZVRCompassWidget { x: 10; y: 10; size: 200 }"), {{"vehicle", eval("vehicle")}}));
    QVERIFY(create(QStringLiteral("ZVRAttitudeWidget { x: 230; y: 10; size: 200; showHeading: true }"), {{"vehicle", eval("vehicle")}}));
    QVERIFY(create(QStringLiteral("IntegratedCompassAttitude { x: 450; y: 10 }")));
    QVERIFY(create(QStringLiteral("HorizontalCompassAttitude { x: 10; y: 260 }")));
    QVERIFY(create(QStringLiteral("PhotoVideoControl { x: 450; y: 250 }"), {{"camera", eval("camera")}}));
    QmlTestSupport::settle(); // laid out and drawn once before the picture
    const QImage image = _window->grabWindow();
    QVERIFY(!image.isNull());
    QDir().mkpath(zvrProgramPath(QStringLiteral(ZVR_TEST_OUTPUT_DIR)));
    QVERIFY(image.save(zvrProgramPath(QStringLiteral(ZVR_TEST_OUTPUT_DIR "/flightMapWidgets.png"))));
}

QTEST_MAIN(FlightMapWidgetsTest)
#include "FlightMapWidgetsTest.moc"
