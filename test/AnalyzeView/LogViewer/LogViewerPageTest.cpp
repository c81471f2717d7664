// The log viewer page offscreen, pressed where a person presses: logs chosen in the file
// picker, fields switched on, tabs opened, the chart dragged and clicked.
#include "FlightMapTestPlugins.h"
#include "LogFileParser.h"
#include "LogViewerController.h"
#include "LogViewerTestLogs.h"
#include "MapSceneTestEnvironment.h"
#include "QmlFakeSeam.h"
#include "QmlTestSupport.h"
#include "TestWait.h"
#include "QuickLayoutWait.h"
#include "WalkthroughDriver.h"
#include "ZVRCorePlugin.h"
#include "ZVRPalette.h"

#include "AppSettings.h"
#include "LogReplayLinkController.h"
#include "LogViewerSettings.h"
#include "SettingsManager.h"

#include <QtCharts/QXYSeries>
#include <QtCore/QDir>
#include <QtCore/QThreadPool>
#include <QtCore/QScopeGuard>
#include <QtCore/QTranslator>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>

Q_IMPORT_QML_PLUGIN(Zelvaro_AnalyzeViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_LogViewerPlugin)

using namespace LogViewerTestLogs;

namespace {

// A copter flight: attitude, a GPS track with altitude, modes, an error, events, parameters
// (one the metadata describes) and a message with markup in it.
QByteArray copterFlight()
{
    DataFlashLogWriter writer = dataFlashLog();
    writer.record(5, {us(0.2), QByteArray("BATT_CAPACITY"), 5200.0});
    writer.record(5, {us(0.2), QByteArray("ANGLE_MAX"), 4500.0});
    writer.record(1, {us(0.5), QByteArray("<b>Prearm</b>: ok")});
    writer.record(2, {us(1), 0, 0});
    for (int i = 0; i <= 200; ++i) {
        const double t = 1.0 + i * 0.1;
        writer.record(kAttType, {us(t), std::sin(t), std::cos(t)});
        if (i % 10 == 0) {
            writer.record(kGpsType, {us(t), 3, e7(47.39 + i * 1e-5), e7(8.54 + i * 0.5e-5), 480.0 + i * 0.1});
        }
        if (i == 100) {
            writer.record(2, {us(t), 5, 5});
            writer.record(4, {us(t), 10});
        }
    }
    return writer.bytes();
}

} // namespace

class LogViewerPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void binThenULog();
    void corruptFileLeavesPageEmpty();
    void readoutAndFallbacks();
    void telemetryLogWithoutReplay();
    void ukrainianFieldsPanelFits();
    void chartTakesALongLogAtOnce();

private:
    QString writeLog(const QString &name, const QByteArray &bytes);
    void openLog(const QString &button, const QString &fileName);
    QQuickItem *item(const QString &name) const;
    bool click(const QString &name);
    QVariant eval(const QString &itemName, const QString &expression) const;
    QStringList texts(const QString &name) const;

    MapSceneTestEnvironment _environment;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    QObject *_global = nullptr;
    QObject *_corePlugin = nullptr;
};

void LogViewerPageTest::initTestCase()
{
    QVERIFY(_environment.setUp(QStringLiteral("LogViewerPageTest")));
    _engine = _environment.createEngine();
    LogFileParser::registerQmlType();
    LogViewerController::registerQmlType();
    qmlRegisterTypesAndRevisions<LogReplayLinkController>("ZVR", 1);
    _global = QmlTestSupport::zelvaroGlobal(*_engine);
    QVERIFY(_global);
    _global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));

    // The application's own file picker, which lists the log folder.
    QQmlComponent plugin(_engine.get());
    plugin.setData("import QtQml\nQtObject { property bool showTouchAreas: false; property QtObject options: QtObject { "
                   "property bool useMobileFileDialog: true } }",
                   QUrl());
    _corePlugin = plugin.create();
    QVERIFY(_corePlugin);
    const QStringList seam = QmlFakeSeam::faults(_corePlugin, &ZVRCorePlugin::staticMetaObject, nullptr,
                                                 QStringLiteral("LogViewerPageTest core plugin"));
    QVERIFY2(seam.isEmpty(), qPrintable(seam.join(QLatin1Char('\n'))));
    _corePlugin->setParent(_engine.get());
    _global->setProperty("corePlugin", QVariant::fromValue(_corePlugin));
    QVERIFY(QDir().mkpath(SettingsManager::instance()->appSettings()->logSavePath()));
}

void LogViewerPageTest::cleanupTestCase()
{
    _environment.tearDown(_engine);
}

void LogViewerPageTest::init()
{
    SettingsManager::instance()->logViewerSettings()->xAxisShowLocalTime()->setRawValue(false);
    _global->setProperty("lastMessage", QVariant());
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport QtQuick.Window\n"
                      "Window { width: 1280; height: 860; visible: true\n"
                      "  Loader { anchors.fill: parent; source: 'qrc:/qml/Zelvaro/AnalyzeView/LogViewer/LogViewerPage.qml' } }",
                      QUrl(QStringLiteral("qrc:/test/LogViewerPageScene.qml")));
    _scene.reset(component.create());
    QVERIFY2(_scene, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow *>(_scene.get())));
    QTRY_VERIFY(item("logViewerOpenBin"));
}

void LogViewerPageTest::cleanup()
{
    _scene.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    const QStringList warnings = _warnings->take();
    _warnings.reset();
    QCOMPARE(warnings, QStringList());
}

QString LogViewerPageTest::writeLog(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(SettingsManager::instance()->appSettings()->logSavePath()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return QString();
    }
    return path;
}

QQuickItem *LogViewerPageTest::item(const QString &name) const
{
    return QmlTestSupport::findInWindow(qobject_cast<QQuickWindow *>(_scene.get()), name, true);
}

bool LogViewerPageTest::click(const QString &name)
{
    if (!TestWait::until([&] { return item(name) != nullptr; })) {
        qWarning() << "no visible item" << name;
        return false;
    }
    return QmlTestSupport::clickCentre(item(name));
}

// Opens a log through the tool row's button and the file picker.
void LogViewerPageTest::openLog(const QString &button, const QString &fileName)
{
    QVERIFY(click(button));
    QVERIFY(click(QStringLiteral("fileDialog_file_") + fileName));
}

QVariant LogViewerPageTest::eval(const QString &itemName, const QString &expression) const
{
    QQuickItem *scope = QmlTestSupport::findInWindow(qobject_cast<QQuickWindow *>(_scene.get()), itemName);
    return scope ? MapSceneTestEnvironment::evaluate(*_engine, scope, expression) : QVariant();
}

QStringList LogViewerPageTest::texts(const QString &name) const
{
    QStringList result;
    QQuickItem *root = qobject_cast<QQuickWindow *>(_scene.get())->contentItem();
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
        if (at->objectName() == name && at->isVisible()) {
            result.append(at->property("text").toString());
        }
        for (QQuickItem *child : at->childItems()) {
            walk(child);
        }
    };
    walk(root);
    return result;
}

void LogViewerPageTest::binThenULog()
{
    QVERIFY(!writeLog("flight.bin", copterFlight()).isEmpty());
    QVERIFY(!writeLog("plane.ulg", flightULog(20)).isEmpty());
    QCOMPARE(item("logViewerFileName")->property("text").toString(), QStringLiteral("No log selected"));

    openLog("logViewerOpenBin", "flight.bin");
    QTRY_COMPARE(item("logViewerFileName")->property("text").toString(), QStringLiteral("flight.bin"));
    QCOMPARE(item("logViewerVehicle")->property("text").toString(), QStringLiteral("Vehicle: ArduCopter"));
    QVERIFY(item("logViewerCounts")->property("text").toString().startsWith("Fields: "));
    QTRY_VERIFY(!item("logViewerProgress"));

    // Two fields from two groups, in the series colours of their selection order.
    QVERIFY(click("logViewerGroup_ATT"));
    QVERIFY(click("logViewerField_ATT.Roll"));
    QVERIFY(click("logViewerGroup_GPS"));
    QVERIFY(click("logViewerField_GPS.Alt"));
    QTRY_COMPARE(eval("logViewerMainChart", "chart.count").toInt(), 4); // two lines, mode and event markers
    QCOMPARE(eval("logViewerMainChart", "chart.series('ATT.Roll').color").value<QColor>(), QColor("#1E88E5"));
    QCOMPARE(eval("logViewerMainChart", "chart.series('GPS.Alt').color").value<QColor>(), QColor("#E53935"));
    QCOMPARE(eval("logViewerMainChart", "chart.series('ATT.Roll').count").toInt(), 201);
    QCOMPARE(eval("logViewerMainChart", "axisX.min").toDouble(), 0.0);
    QCOMPARE(eval("logViewerMainChart", "axisX.max").toDouble(), 21.0);
    QVERIFY(item("logViewerTimeline_modes"));
    QVERIFY(item("logViewerTimeline_events"));

    // The cursor sits in the middle after loading; its read-out names the mode and both fields.
    QTRY_VERIFY(item("logViewerCursorPopup"));
    QTRY_COMPARE(texts("cursorPopupRow").size(), 3);
    QVERIFY(texts("cursorPopupRow").at(0).startsWith("Mode: "));

    // A drag zooms both charts; a click moves the cursor of both and the map dot.
    QQuickItem *mouse = item("logViewerChartMouse");
    const QPointF left = mouse->mapToScene(QPointF(mouse->width() * 0.25, mouse->height() / 2));
    const QPointF right = mouse->mapToScene(QPointF(mouse->width() * 0.75, mouse->height() / 2));
    QQuickWindow *window = mouse->window();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, left.toPoint());
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(window, (left + (right - left) * step / 10.0).toPoint());
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, right.toPoint());
    const double zoomMin = eval("logViewerMainChart", "visibleMin").toDouble();
    const double zoomMax = eval("logViewerMainChart", "visibleMax").toDouble();
    QVERIFY(zoomMin > 4.0 && zoomMin < 6.5);
    QVERIFY(zoomMax > 14.5 && zoomMax < 17.0);
    QVERIFY(item("logViewerResetZoom")->isEnabled());

    QVERIFY(click("logViewerTab_map"));
    QTRY_VERIFY(item("logViewerAltChart"));
    QCOMPARE(eval("logViewerAltChart", "visibleMin").toDouble(), zoomMin);
    QCOMPARE(eval("logViewerAltChart", "visibleMax").toDouble(), zoomMax);
    QCOMPARE(eval("logViewerMapPath", "path.length").toInt(), 21);
    QVERIFY(item("logViewerMapDot"));
    QVERIFY(!item("logViewerMapNote"));
    // Fitted to the path: both its ends are on the map, clear of its edges (fitted edge to
    // edge, the ends and the dot on them were cut off).
    const QString endShown = QStringLiteral(
        "(function() { const c = _content.gpsPath[%1]; const m = ScreenTools.defaultFontPixelHeight;"
        " const p = _map.fromCoordinate(QtPositioning.coordinate(c.latitude, c.longitude), false);"
        " return p.x >= m && p.y >= m && p.x <= _map.width - m && p.y <= _map.height - m })()");
    QTRY_VERIFY(eval("LogViewerMap", endShown.arg(0)).toBool());
    QVERIFY2(eval("LogViewerMap", endShown.arg(20)).toBool(),
             qPrintable(eval("LogViewerMap", "_map.zoomLevel + ' ' + _map.width + 'x' + _map.height").toString()));

    QQuickItem *altMouse = item("logViewerChartMouse");
    QTRY_VERIFY(altMouse->width() > 100);
    // Not taken for the second click of a double-click: the test's mouse events carry their
    // own clock, which moves half a second on at every release.
    QuickLayoutWait::untilPolished(window);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      altMouse->mapToScene(QPointF(altMouse->width() * 0.1, altMouse->height() / 2)).toPoint());
    const double cursor = eval("logViewerAltChart", "cursorTime").toDouble();
    QVERIFY2(cursor > zoomMin && cursor < zoomMin + (zoomMax - zoomMin) * 0.2, qPrintable(QString::number(cursor)));
    QCOMPARE(eval("logViewerMainChart", "cursorTime").toDouble(), cursor);
    const double dotLatitude = eval("logViewerMapDot", "coordinate.latitude").toDouble();
    QVERIFY(std::abs(dotLatitude - (47.39 + std::round(cursor - 1.0) * 1e-4)) < 2e-5); // GPS once a second

    // Parameters with their descriptions; the message's markup stays text.
    QVERIFY(click("logViewerTab_parameters"));
    QTRY_COMPARE(texts("logViewerParamName"), QStringList({"BATT_CAPACITY", "ANGLE_MAX"}));
    QCOMPARE(texts("logViewerParamDescription").at(0), QStringLiteral("Battery capacity"));
    QCOMPARE(texts("logViewerParamValue").at(0), QStringLiteral("5200 mAh"));
    QVERIFY(click("logViewerTab_messages"));
    QTRY_VERIFY(texts("logViewerMessageText").contains("<b>Prearm</b>: ok"));
    for (const char *name : {"logViewerMessageText", "logViewerParamName"}) {
        QQuickItem *label = QmlTestSupport::findInWindow(window, QString::fromLatin1(name));
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
    }

    // The ULog replaces it: selection gone, PX4 descriptions, its own track and messages.
    openLog("logViewerOpenULog", "plane.ulg");
    QTRY_COMPARE(item("logViewerFileName")->property("text").toString(), QStringLiteral("plane.ulg"));
    QTRY_VERIFY(texts("logViewerMessageText").contains("Takeoff detected"));
    QVERIFY(click("logViewerTab_parameters"));
    QTRY_COMPARE(texts("logViewerParamName"), QStringList({"MPC_XY_VEL_MAX"}));
    QVERIFY(!texts("logViewerParamDescription").at(0).isEmpty());
    QVERIFY(click("logViewerTab_map"));
    QTRY_COMPARE(eval("logViewerMapPath", "path.length").toInt(), 21);
    QVERIFY(click("logViewerTab_charting"));
    QTRY_VERIFY(eval("logViewerMainChart", "chart.series('ATT.Roll') === null").toBool());
    QVERIFY(click("logViewerGroup_vehicle_attitude"));
    QVERIFY(click("logViewerField_vehicle_attitude.roll"));
    QTRY_COMPARE(eval("logViewerMainChart", "chart.series('vehicle_attitude.roll').count").toInt(), 201);
}

// One message with the decoder's text, and nothing of the log on the page.
void LogViewerPageTest::corruptFileLeavesPageEmpty()
{
    QVERIFY(!writeLog("flight.bin", copterFlight()).isEmpty());
    QVERIFY(!writeLog("broken.bin", QByteArray("this is no DataFlash log at all, only text")).isEmpty());
    openLog("logViewerOpenBin", "flight.bin");
    QTRY_COMPARE(item("logViewerFileName")->property("text").toString(), QStringLiteral("flight.bin"));

    QSignalSpy messages(_global, SIGNAL(lastMessageChanged()));
    openLog("logViewerOpenBin", "broken.bin");
    QTRY_COMPARE(messages.count(), 1);
    // The parse has ended and everything it queued has arrived: still the one message.
    QThreadPool::globalInstance()->waitForDone();
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
    }
    QCOMPARE(messages.count(), 1);
    const QVariantMap message = _global->property("lastMessage").toMap();
    QCOMPARE(message.value("title").toString(), QStringLiteral("Log Viewer"));
    QCOMPARE(message.value("text").toString(), QStringLiteral("File does not appear to be a DataFlash log (invalid header)"));
    QCOMPARE(item("logViewerFileName")->property("text").toString(), QStringLiteral("No log selected"));
    QVERIFY(!item("logViewerClear")->isEnabled());
    QVERIFY(!item("logViewerGroup_ATT"));
    QVERIFY(click("logViewerTab_parameters"));
    QVERIFY(texts("logViewerParamName").isEmpty());
    QVERIFY(click("logViewerTab_map"));
    QTRY_COMPARE(item("logViewerMapNote")->property("text").toString(), QStringLiteral("Load a log file to view the flight path"));
}

// A log without times charts 0 to 1; a NaN at the cursor gets no row; local time without a
// start time falls back to elapsed; one GPS point is no path.
void LogViewerPageTest::readoutAndFallbacks()
{
    SettingsManager::instance()->logViewerSettings()->xAxisShowLocalTime()->setRawValue(true);
    DataFlashLogWriter untimed;
    untimed.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    untimed.fmt(8, "PARM", "NI", "Name,Val");
    untimed.record(8, {QByteArray("SYSID_THISMAV"), 1});
    QVERIFY(!writeLog("untimed.bin", untimed.bytes()).isEmpty());
    openLog("logViewerOpenBin", "untimed.bin");
    QTRY_COMPARE(item("logViewerFileName")->property("text").toString(), QStringLiteral("untimed.bin"));
    QTRY_COMPARE(eval("logViewerMainChart", "axisX.max").toDouble(), 1.0);
    QCOMPARE(eval("logViewerMainChart", "axisX.min").toDouble(), 0.0);

    DataFlashLogWriter writer = dataFlashLog();
    for (int i = 0; i <= 10; ++i) {
        writer.record(kValueType, {us(i), i == 5 ? qQNaN() : double(i)});
        writer.record(kAttType, {us(i), i * 0.5, 0.0});
    }
    writer.record(kGpsType, {us(5), 3, e7(47.39), e7(8.54), 480.0});
    QVERIFY(!writeLog("nan.bin", writer.bytes()).isEmpty());
    openLog("logViewerOpenBin", "nan.bin");
    QTRY_COMPARE(item("logViewerFileName")->property("text").toString(), QStringLiteral("nan.bin"));
    QVERIFY(!item("logViewerLocalTimeRadio")); // no start time: no choice
    QVERIFY(click("logViewerGroup_VAL"));
    QVERIFY(click("logViewerField_VAL.V"));
    QVERIFY(click("logViewerGroup_ATT"));
    QVERIFY(click("logViewerField_ATT.Roll"));
    QTRY_COMPARE(eval("logViewerMainChart", "chart.count").toInt(), 2);
    QTRY_COMPARE(eval("logViewerMainChart", "cursorTime").toDouble(), 5.0);
    QTRY_COMPARE(texts("cursorPopupRow").size(), 1);
    QVERIFY(texts("cursorPopupRow").at(0).startsWith("ATT.Roll  Current: 2.500"));
    QCOMPARE(texts("cursorPopupTime").at(0), QStringLiteral("5.00s (elapsed)"));
    QCOMPARE(texts("logViewerAxisTitle").at(0), QStringLiteral("Elapsed"));
    // Ticks 2.5 s apart say so.
    QCOMPARE(texts("logViewerAxisLabel"), QStringList({"0.0s", "2.5s", "5.0s", "7.5s", "10.0s"}));

    QVERIFY(click("logViewerTab_map"));
    QTRY_COMPARE(item("logViewerMapNote")->property("text").toString(), QStringLiteral("No GPS data found in this log"));
    QVERIFY(!item("logViewerAltChart"));
    // A map without tiles is white: the note stands on a backdrop of its own, far from the text's
    // colour in either theme.
    const ZVRPalette::Theme theme = ZVRPalette::globalTheme();
    const auto restoreTheme = qScopeGuard([theme] { ZVRPalette::setGlobalTheme(theme); });
    for (const ZVRPalette::Theme each : {ZVRPalette::Light, ZVRPalette::Dark}) {
        ZVRPalette::setGlobalTheme(each);
        QQuickItem *note = item("logViewerMapNote");
        QQuickItem *backdrop = item("logViewerMapNoteBackdrop");
        QVERIFY(backdrop);
        const QRectF noteRect = note->mapRectToScene(QRectF(0, 0, note->width(), note->height()));
        QVERIFY(backdrop->mapRectToScene(QRectF(0, 0, backdrop->width(), backdrop->height())).contains(noteRect));
        const QColor text = note->property("color").value<QColor>();
        const QColor behind = backdrop->property("color").value<QColor>();
        QVERIFY2(behind.alphaF() == 1.0 && std::abs(behind.lightnessF() - text.lightnessF()) > 0.3,
                 qPrintable(QStringLiteral("text %1 on %2").arg(text.name(), behind.name())));
    }
}

// No replay link to be had: one message, and the firmware log already open is cleared.
void LogViewerPageTest::telemetryLogWithoutReplay()
{
    QVERIFY(!writeLog("flight.bin", copterFlight()).isEmpty());
    QVERIFY(!writeLog("flight.tlog", QByteArray(64, '\0')).isEmpty());
    openLog("logViewerOpenBin", "flight.bin");
    QTRY_COMPARE(item("logViewerFileName")->property("text").toString(), QStringLiteral("flight.bin"));

    openLog("logViewerOpenTLog", "flight.tlog");
    QTRY_COMPARE(_global->property("lastMessage").toMap().value("text").toString(),
                 QStringLiteral("Failed to start telemetry replay for the selected .tlog file."));
    QCOMPARE(item("logViewerFileName")->property("text").toString(), QStringLiteral("No log selected"));
    QVERIFY(!item("logViewerGroup_ATT"));
}

// A field of many samples and many events: the line gets its points in one go (appended one by
// one, each point redrew the whole line, seconds for a long log) and the events one marker per
// pixel column at most.
void LogViewerPageTest::chartTakesALongLogAtOnce()
{
    DataFlashLogWriter writer = dataFlashLog();
    for (int i = 0; i < 20000; ++i) {
        writer.record(kValueType, {us(1.0 + i * 0.001), std::sin(i * 0.01) * 3.0});
        if (i % 4 == 0) {
            writer.record(4, {us(1.0 + i * 0.001), 10});
        }
    }
    QVERIFY(!writeLog("long.bin", writer.bytes()).isEmpty());
    openLog("logViewerOpenBin", "long.bin");
    QTRY_COMPARE(item("logViewerFileName")->property("text").toString(), QStringLiteral("long.bin"));
    QTRY_VERIFY(!item("logViewerProgress"));
    QVERIFY(click("logViewerGroup_VAL"));
    QVERIFY(click("logViewerField_VAL.V"));
    QTRY_VERIFY(eval("logViewerMainChart", "chart.series('VAL.V') !== null").toBool());
    auto *line = qobject_cast<QXYSeries *>(eval("logViewerMainChart", "chart.series('VAL.V')").value<QObject *>());
    QVERIFY(line);
    const int pixels = eval("logViewerMainChart", "pixelWidth").toInt();
    QTRY_VERIFY(line->count() > 0);
    QVERIFY(line->count() <= 4 * pixels);
    QCOMPARE(eval("logViewerMainChart", "axisY.min").toDouble(), -3.0);
    QCOMPARE(eval("logViewerMainChart", "axisY.max").toDouble(), 3.0);
    const int events = eval("logViewerMainChart", "chart.series('events-event').count").toInt();
    QVERIFY2(events > 0 && events <= pixels, qPrintable(QStringLiteral("%1 markers on %2 px").arg(events).arg(pixels)));

    // A zoom draws the line again: at once.
    QSignalSpy added(line, &QXYSeries::pointAdded);
    QSignalSpy replaced(line, &QXYSeries::pointsReplaced);
    QQuickItem *mouse = item("logViewerChartMouse");
    QQuickWindow *window = mouse->window();
    const QPointF left = mouse->mapToScene(QPointF(mouse->width() * 0.25, mouse->height() / 2));
    const QPointF right = mouse->mapToScene(QPointF(mouse->width() * 0.75, mouse->height() / 2));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, left.toPoint());
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(window, (left + (right - left) * step / 10.0).toPoint());
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, right.toPoint());
    QTRY_VERIFY(replaced.count() > 0);
    QCOMPARE(added.count(), 0);
    QVERIFY(line->count() > 0 && line->count() <= 4 * pixels);
}

QTEST_MAIN(LogViewerPageTest)
// In Ukrainian, with a log open, the fields panel shows its X axis choice and its clear
// button whole: the panel is as wide as they need.
void LogViewerPageTest::ukrainianFieldsPanelFits()
{
    QTranslator ukrainian;
    QVERIFY(ukrainian.load(QDir(qEnvironmentVariable("ZVR_BINARY_DIR")).filePath(QStringLiteral("translations/zvr_source_uk_UA.qm"))));
    QCoreApplication::installTranslator(&ukrainian);
    _engine->retranslate();
    const auto english = qScopeGuard([this, &ukrainian] {
        QCoreApplication::removeTranslator(&ukrainian);
        _engine->retranslate();
    });
    // A GPS fix with its week and time gives the log a start time, so the X axis can show local time.
    DataFlashLogWriter writer = dataFlashLog();
    writer.fmt(20, "GPS", "QBIHLLe", "TimeUS,Status,GMS,GWk,Lat,Lng,Alt");
    for (int i = 0; i <= 20; ++i) {
        writer.record(kAttType, {us(1.0 + i), std::sin(i), std::cos(i)});
        writer.record(20, {us(1.0 + i), 3, 100000 + i * 1000, 2300, e7(47.39), e7(8.54), 48800});
    }
    QVERIFY(!writeLog("dated.bin", writer.bytes()).isEmpty());
    openLog("logViewerOpenBin", "dated.bin");
    QTRY_VERIFY(item("logViewerLocalTimeRadio"));
    QTRY_VERIFY(!item("logViewerProgress"));
    QuickLayoutWait::untilPolished(qobject_cast<QQuickWindow *>(_scene.get()));
    QCOMPARE(item("logViewerClearSelected")->property("text").toString(), QStringLiteral("Очистити вибране"));
    // Each whole, and inside the panel: what reaches past it is drawn under the chart.
    QQuickItem *panel = item("logViewerFieldsPanel");
    const qreal panelRight = panel->mapToScene(QPointF(panel->width(), 0)).x();
    for (const char *name : {"logViewerClearSelected", "logViewerLocalTimeRadio", "logViewerElapsedRadio", "logViewerFieldSearch"}) {
        QQuickItem *control = item(QString::fromLatin1(name));
        QVERIFY2(control, name);
        const qreal right = control->mapToScene(QPointF(control->width(), 0)).x();
        QVERIFY2(right <= panelRight + 1, qPrintable(QStringLiteral("%1 ends at %2, the panel at %3").arg(name).arg(right).arg(panelRight)));
        QVERIFY2(control->width() + 1 >= control->implicitWidth() || QByteArray(name) == "logViewerFieldSearch",
                 qPrintable(QStringLiteral("%1 is %2 wide of %3").arg(name).arg(control->width()).arg(control->implicitWidth())));
    }
    QCOMPARE(WalkthroughDriver::cutOffTexts(panel).join(QLatin1Char('\n')), QString());

    // Elapsed time on the axis in the language's unit.
    QVERIFY(click("logViewerElapsedRadio"));
    QVERIFY(click("logViewerGroup_ATT"));
    QVERIFY(click("logViewerField_ATT.Roll"));
    QTRY_VERIFY(!texts("logViewerAxisLabel").isEmpty());
    const QStringList labels = texts("logViewerAxisLabel");
    QVERIFY2(std::all_of(labels.cbegin(), labels.cend(), [](const QString &label) { return label.endsWith(QStringLiteral(" с")); }),
             qPrintable(labels.join(QStringLiteral(", "))));

    // The altitude read-out in the language's unit.
    QVERIFY(click("logViewerTab_map"));
    QTRY_VERIFY(eval("logViewerAltChart", "popupRows.length").toInt() == 3);
    QCOMPARE(eval("logViewerAltChart", "popupRows[1].text").toString(), QStringLiteral("Поточне: 488.0 м"));
    QVERIFY2(eval("logViewerAltChart", "popupRows[2].text").toString().endsWith(QStringLiteral("488.0 м")),
             qPrintable(eval("logViewerAltChart", "popupRows[2].text").toString()));
}

#include "LogViewerPageTest.moc"
