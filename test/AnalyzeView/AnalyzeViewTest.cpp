// The analyze view offscreen with its onboard log and vibration pages, against a simulated
// PX4 vehicle over loopback UDP, pressed where a person presses.
#include "ComboBoxEntry.h"
#include "ConnectedSimulatedVehicle.h"
#include "FlightMapTestPlugins.h"
#include "QmlTestSupport.h"
#include "TestWait.h"

#include "LogFileParser.h"
#include "LogReplayLinkController.h"
#include "LogViewerController.h"
#include "MAVLinkConsoleController.h"
#include "MAVLinkInspectorController.h"
#include "OnboardLogController.h"
#include "ZVRCorePlugin.h"
#include "ZVRLocationRegistration.h"

#include <QtCharts/QXYSeries>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtWidgets/QApplication>

#include <cstring>

Q_IMPORT_QML_PLUGIN(Zelvaro_AnalyzeViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_LogViewerPlugin)

using namespace ConnectedSimulatedVehicle;

class AnalyzeViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void pagesWaitForVehicle();
    void onboardLogsListAndErase();
    void vibrationBars();
    void popoutKeepsRunning();
    void consoleAnswersCommand();
    void messagesPagePlotsFields();
    void messagesPageComponentsAndRate();

private:
    void _createScene();
    QQuickWindow *_window() const { return qobject_cast<QQuickWindow *>(_scene.get()); }
    QQuickItem *_item(const QString &name) const;
    bool _click(const QString &name);
    QStringList _vibrationOverlaps() const;
    // Opens a drop-down and presses its entry at index.
    bool _chooseInCombo(const QString &name, int index);
    QVariantMap _lastMessage() const;

    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<ZVRCorePlugin> _corePlugin;
    std::unique_ptr<QObject> _scene;
    std::unique_ptr<Connection> _connection;
    QObject *_global = nullptr;
};

void AnalyzeViewTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    QVERIFY(initServices());
    OnboardLogController::registerQmlType();
    MAVLinkConsoleController::registerQmlType();
    // The log viewer, the first page, with its map.
    LogFileParser::registerQmlType();
    LogViewerController::registerQmlType();
    qmlRegisterTypesAndRevisions<LogReplayLinkController>("ZVR", 1);
    ZVRLocation::registerQmlTypes();
    MAVLinkInspectorController::registerQmlType();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    _global = QmlTestSupport::zelvaroGlobal(*_engine);
    QVERIFY(_global);
    _corePlugin = std::make_unique<ZVRCorePlugin>();
    _global->setProperty("corePlugin", QVariant::fromValue<QObject *>(_corePlugin.get()));
    _global->setProperty("multiVehicleManager", QVariant::fromValue<QObject *>(MultiVehicleManager::instance()));
}

void AnalyzeViewTest::cleanup()
{
    _scene.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _connection.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList warnings = _warnings ? _warnings->take() : QStringList();
    _warnings.reset();
    QCOMPARE(warnings, QStringList());
}

void AnalyzeViewTest::cleanupTestCase()
{
    _engine.reset();
    _corePlugin.reset();
}

void AnalyzeViewTest::_createScene()
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    QQmlComponent component(_engine.get(), QUrl::fromLocalFile(zvrSourcePath(QStringLiteral("test/AnalyzeView/AnalyzeViewScene.qml"))));
    _scene.reset(component.create());
    QVERIFY2(_scene, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(_window()));
}

QQuickItem *AnalyzeViewTest::_item(const QString &name) const
{
    return _window() ? QmlTestSupport::findItem(_window()->contentItem(), name, true) : nullptr;
}

bool AnalyzeViewTest::_click(const QString &name)
{
    if (!TestWait::until([&] { return _item(name) != nullptr; })) {
        qWarning() << "no visible item" << name;
        return false;
    }
    return QmlTestSupport::clickCentre(_item(name));
}

bool AnalyzeViewTest::_chooseInCombo(const QString &name, int index)
{
    QQuickItem *combo = _item(name);
    if (!combo || !_click(name) || !QmlTestSupport::clickCentre(ComboBoxEntry::opened(combo, index))) {
        return false;
    }
    return ComboBoxEntry::closed(combo);
}

QVariantMap AnalyzeViewTest::_lastMessage() const
{
    return _global->property("lastMessage").toMap();
}

void AnalyzeViewTest::pagesWaitForVehicle()
{
    _createScene();
    const QStringList titles{"Log Viewer", "Onboard Logs", "GeoTag Images", "MAVLink Console", "MAVLink Inspector",
                             "Vibration"};
    for (const QString &title : titles) {
        QVERIFY2(_item(QStringLiteral("analyzeButton_") + title), qPrintable(title));
    }
    // The first page opens at once; it needs no vehicle.
    QVERIFY(_item(QStringLiteral("analyzeButton_Log Viewer"))->property("checked").toBool());
    QVERIFY(!_item(QStringLiteral("analyzeRequiresVehicle")));

    QVERIFY(_click(QStringLiteral("analyzeButton_Vibration")));
    QVERIFY(_item(QStringLiteral("analyzeButton_Vibration"))->property("checked").toBool());
    QTRY_VERIFY(_item(QStringLiteral("analyzeRequiresVehicle")));
    QVERIFY(!_item(QStringLiteral("vibrationBarX")));

    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    QTRY_VERIFY(_item(QStringLiteral("vibrationBarX")));
    QVERIFY(!_item(QStringLiteral("analyzeRequiresVehicle")));

    // A page that needs no vehicle stays when the vehicle goes.
    QVERIFY(_click(QStringLiteral("analyzeButton_Log Viewer")));
    _connection->disconnect();
    QTRY_VERIFY(!MultiVehicleManager::instance()->activeVehicle());
    QVERIFY(!_item(QStringLiteral("analyzeRequiresVehicle")));
}

void AnalyzeViewTest::onboardLogsListAndErase()
{
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    _connection->sim.setOnboardLogs({{1704290709u, QByteArray(1000, 'a')}, {0u, QByteArray(90, 'b')}});
    QVERIFY(_connection->connect());
    _createScene();

    // Opening the page lists the logs.
    QVERIFY(_click(QStringLiteral("analyzeButton_Onboard Logs")));
    QTRY_VERIFY(_item(QStringLiteral("onboardLogStatus_1")));
    // The rows are there before the vehicle's entries fill them.
    QTRY_COMPARE(_item(QStringLiteral("onboardLogStatus_0"))->property("text").toString(), QStringLiteral("Available"));
    QTRY_COMPARE(_item(QStringLiteral("onboardLogStatus_1"))->property("text").toString(), QStringLiteral("Available"));
    QVERIFY(!_item(QStringLiteral("onboardLogDate_0"))->property("text").toString().isEmpty());
    QTRY_COMPARE(_item(QStringLiteral("onboardLogDate_1"))->property("text").toString(), QStringLiteral("Date Unknown"));

    QVERIFY(!_item(QStringLiteral("onboardLog_downloadButton"))->isEnabled());
    QVERIFY(_click(QStringLiteral("onboardLog_selectAllButton")));
    QTRY_VERIFY(_item(QStringLiteral("onboardLog_downloadButton"))->isEnabled());
    QCOMPARE(_item(QStringLiteral("onboardLog_selectAllButton"))->property("text").toString(), QStringLiteral("Deselect All"));
    QVERIFY(_click(QStringLiteral("onboardLogCheckbox_0")));
    QTRY_COMPARE(_item(QStringLiteral("onboardLog_selectAllButton"))->property("text").toString(), QStringLiteral("Select All"));

    // Single files can be erased only over MAVLink FTP.
    QVERIFY(!_item(QStringLiteral("onboardLog_eraseSelectedButton")));
    // Erase asks first; No erases nothing, Yes erases and lists again.
    QVERIFY(_click(QStringLiteral("onboardLog_eraseAllButton")));
    QCOMPARE(_lastMessage().value(QStringLiteral("title")).toString(), QStringLiteral("Delete All Onboard Log Files"));
    QCOMPARE(_connection->sim.logEraseCount(), 0);
    QJSValue accept = _lastMessage().value(QStringLiteral("accept")).value<QJSValue>();
    QVERIFY(accept.isCallable());
    accept.call();
    QTRY_COMPARE(_connection->sim.logEraseCount(), 1);
    QTRY_VERIFY(!_item(QStringLiteral("onboardLogStatus_0")));
}

void AnalyzeViewTest::vibrationBars()
{
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
    _createScene();
    QVERIFY(_click(QStringLiteral("analyzeButton_Vibration")));
    QTRY_VERIFY(_item(QStringLiteral("vibrationNotAvailable")));
    // Nothing reported yet: words, never a placeholder of the script.
    QCOMPARE(_item(QStringLiteral("vibrationLabelX"))->property("text").toString(), QStringLiteral("X (not available)"));
    QCOMPARE(_item(QStringLiteral("vibrationClip2"))->property("text").toString(), QStringLiteral("Accel 2: not available"));
    QCOMPARE(_vibrationOverlaps(), QStringList());

    mavlink_vibration_t vibration{};
    vibration.vibration_x = 45.0f;
    vibration.vibration_y = 120.0f;
    vibration.vibration_z = 10.4f;
    vibration.clipping_0 = 7;
    _connection->sim.sendPayload(MAVLINK_MSG_ID_VIBRATION, vibration);
    QTRY_VERIFY(!_item(QStringLiteral("vibrationNotAvailable")));
    QTRY_COMPARE(_item(QStringLiteral("vibrationLabelZ"))->property("text").toString(), QStringLiteral("Z (10)"));
    const QQuickItem *bar = _item(QStringLiteral("vibrationBarX"));
    QCOMPARE(_item(QStringLiteral("vibrationFillX"))->height(), bar->height() / 2);
    QCOMPARE(_item(QStringLiteral("vibrationFillY"))->height(), bar->height());
    QCOMPARE(_item(QStringLiteral("vibrationClip1"))->property("text").toString(), QStringLiteral("Accel 1: 7"));
    QCOMPARE(_vibrationOverlaps(), QStringList());
}

// The vibration page's labels that lie over one of its bars.
QStringList AnalyzeViewTest::_vibrationOverlaps() const
{
    QStringList overlaps;
    const QStringList labels{"vibrationLabelX", "vibrationLabelY", "vibrationLabelZ", "vibrationClip1",
                             "vibrationClip2", "vibrationClip3", "vibrationNotAvailable"};
    for (const QString &axis : {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}) {
        const QQuickItem *bar = _item(QStringLiteral("vibrationBar") + axis);
        if (!bar) {
            overlaps.append(QStringLiteral("no bar ") + axis);
            continue;
        }
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        for (const QString &name : labels) {
            const QQuickItem *label = _item(name);
            const QRectF labelRect = label ? label->mapRectToScene(QRectF(0, 0, label->width(), label->height())) : QRectF();
            if (label && labelRect.intersects(barRect)) {
                overlaps.append(QStringLiteral("%1 over bar %2").arg(name, axis));
            }
        }
    }
    return overlaps;
}

void AnalyzeViewTest::popoutKeepsRunning()
{
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
    _createScene();
    QVERIFY(_click(QStringLiteral("analyzeButton_Vibration")));
    QTRY_VERIFY(_item(QStringLiteral("vibrationBarX")));
    QVERIFY(_click(QStringLiteral("analyzePagePopout")));

    const QVariantList popups = _scene->property("popups").toList();
    QCOMPARE(popups.count(), 1);
    auto *popup = popups.first().value<QQuickWindow *>();
    QVERIFY(popup);
    QTRY_VERIFY(QmlTestSupport::findItem(popup->contentItem(), QStringLiteral("vibrationBarX"), true));
    // In its own window the page offers no second pop-out; the panel has a fresh page.
    QVERIFY(!QmlTestSupport::findItem(popup->contentItem(), QStringLiteral("analyzePagePopout"), true));
    QTRY_VERIFY(_item(QStringLiteral("vibrationBarX")));

    // Closing the view takes its panel's page along and leaves the popped-out page running.
    delete _scene->property("view").value<QQuickItem *>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!_scene->property("inPanelPage").value<QObject *>());
    QVERIFY(QmlTestSupport::findItem(popup->contentItem(), QStringLiteral("vibrationBarX"), true));
    delete popup;
}

void AnalyzeViewTest::consoleAnswersCommand()
{
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    _connection->sim.setShellAnswer("ver all", "HW arch: <SIMULATED>\r\n");
    QVERIFY(_connection->connect());
    _createScene();
    QVERIFY(_click(QStringLiteral("analyzeButton_MAVLink Console")));
    // Keys go to the console as soon as it shows, without a click into it first.
    QTRY_VERIFY(_item(QStringLiteral("mavlinkConsoleText"))->hasActiveFocus());
    QVERIFY(_click(QStringLiteral("mavlinkConsoleText")));
    for (const char key : QByteArrayLiteral("ver all")) {
        QTest::keyClick(_window(), key);
    }
    QTest::keyClick(_window(), Qt::Key_Return);
    QQuickItem *text = _item(QStringLiteral("mavlinkConsoleText"));
    // What a person reads: the text without its markup.
    const auto shown = [text] {
        QString plain;
        QMetaObject::invokeMethod(text, "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
                                  Q_ARG(int, text->property("length").toInt()));
        return plain.replace(QChar(0x00a0), QLatin1Char(' ')); // the rows' spaces are &nbsp;
    };
    // Shell text stays text: the angle brackets are not markup.
    QTRY_VERIFY(shown().contains(QLatin1String("HW arch: <SIMULATED>")));

    // Up brings the command back as the line being typed.
    QTRY_VERIFY(shown().endsWith(QLatin1String("nsh> ")));
    QTest::keyClick(_window(), Qt::Key_Up);
    QTRY_VERIFY(shown().endsWith(QLatin1String("nsh> ver all")));
}

void AnalyzeViewTest::messagesPagePlotsFields()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    _createScene();
    QVERIFY(_click(QStringLiteral("analyzeButton_MAVLink Inspector")));

    // The vehicle's messages appear as buttons; pressing one shows its fields.
    QVERIFY(_click(QStringLiteral("mavlinkMessageButton_GLOBAL_POSITION_INT")));
    QTRY_COMPARE(_item(QStringLiteral("mavlinkMessagesMessageName"))->property("text").toString(),
                 QStringLiteral("GLOBAL_POSITION_INT (33)"));
    QTRY_VERIFY(_item(QStringLiteral("mavlinkMessagesCount"))->property("text").toInt() > 1);
    QVERIFY(!_item(QStringLiteral("mavlinkChart_0")));
    // One system of one component: no selectors.
    QVERIFY(!_item(QStringLiteral("mavlinkMessagesSystem")));
    QVERIFY(!_item(QStringLiteral("mavlinkMessagesComponent")));

    // Six fields fill the first chart; the seventh cannot go there, and none of the six
    // can go into the second as well.
    const QStringList fields{"time_boot_ms", "lat", "lon", "alt", "relative_alt", "vx"};
    for (const QString &field : fields) {
        QVERIFY2(_click(QStringLiteral("mavlinkPlot1_") + field), qPrintable(field));
        QTRY_VERIFY(_item(QStringLiteral("mavlinkPlot1_") + field)->property("checked").toBool());
    }
    QTRY_VERIFY(_item(QStringLiteral("mavlinkChart_0")));
    QVERIFY(!_item(QStringLiteral("mavlinkPlot1_vy"))->isEnabled());
    QVERIFY(_item(QStringLiteral("mavlinkPlot2_vy"))->isEnabled());
    QVERIFY(!_item(QStringLiteral("mavlinkPlot2_lat"))->isEnabled());
    QVERIFY(_item(QStringLiteral("mavlinkPlot1_lat"))->isEnabled());
    QTRY_VERIFY(_item(QStringLiteral("mavlinkMessageButton_GLOBAL_POSITION_INT"))->property("text").toString().endsWith(" *"));
    QCOMPARE(_item(QStringLiteral("mavlinkChartLegend_0_1"))->property("text").toString(), QStringLiteral("GLOBAL_POSITION_INT: lat"));

    // The plotted values reach the chart's series.
    auto *chartController = _item(QStringLiteral("mavlinkChart_0"))->property("chartController").value<QObject *>();
    QVERIFY(chartController);
    const auto plottedPoints = [chartController] {
        const QVariantList fields = chartController->property("chartFields").toList();
        QObject *field = fields.isEmpty() ? nullptr : fields.first().value<QObject *>();
        auto *xy = field ? qobject_cast<QXYSeries *>(field->property("series").value<QObject *>()) : nullptr;
        return xy ? xy->count() : 0;
    };
    QTRY_VERIFY(plottedPoints() > 0);

    // Unplotting one frees a place for another.
    QVERIFY(_click(QStringLiteral("mavlinkPlot1_lat")));
    QTRY_VERIFY(!_item(QStringLiteral("mavlinkPlot1_lat"))->property("checked").toBool());
    QTRY_VERIFY(_item(QStringLiteral("mavlinkPlot1_vy"))->isEnabled());
    QVERIFY(_item(QStringLiteral("mavlinkPlot2_lat"))->isEnabled());

    // Vehicle text is shown as text; text fields cannot be plotted.
    mavlink_statustext_t text{};
    text.severity = MAV_SEVERITY_INFO;
    std::strncpy(text.text, "<b>bold?</b>", sizeof(text.text));
    _connection->sim.sendPayload(MAVLINK_MSG_ID_STATUSTEXT, text);
    QVERIFY(_click(QStringLiteral("mavlinkMessageButton_STATUSTEXT")));
    QTRY_COMPARE(_item(QStringLiteral("mavlinkFieldValue_text"))->property("text").toString(), QStringLiteral("<b>bold?</b>"));
    QCOMPARE(_item(QStringLiteral("mavlinkFieldValue_text"))->property("textFormat").toInt(), int(Qt::PlainText));
    QTRY_VERIFY(!_item(QStringLiteral("mavlinkPlot1_text"))->isEnabled());
    QVERIFY(!_item(QStringLiteral("mavlinkPlot2_text"))->isEnabled());
    // The other entry keeps plotting and keeps its mark.
    QVERIFY(_item(QStringLiteral("mavlinkChart_0")));
    QVERIFY(_item(QStringLiteral("mavlinkMessageButton_GLOBAL_POSITION_INT"))->property("text").toString().endsWith(" *"));
}

void AnalyzeViewTest::messagesPageComponentsAndRate()
{
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
    _createScene();
    QVERIFY(_click(QStringLiteral("analyzeButton_MAVLink Inspector")));
    QVERIFY(_click(QStringLiteral("mavlinkMessageButton_HEARTBEAT")));
    QVERIFY(!_item(QStringLiteral("mavlinkMessagesComponent")));

    // A second component brings the component filter, "Comp All" first.
    constexpr int kOtherComponent = 25;
    mavlink_named_value_int_t named{};
    std::strncpy(named.name, "probe", sizeof(named.name));
    _connection->sim.sendPayload(MAVLINK_MSG_ID_NAMED_VALUE_INT, named, -1, kOtherComponent);
    QTRY_VERIFY(_item(QStringLiteral("mavlinkMessagesComponent")));
    QCOMPARE(_item(QStringLiteral("mavlinkMessagesComponent"))->property("model").toStringList(),
             (QStringList{"Comp All", "Comp 1", "Comp 25"}));

    // Filtering hides the other component's buttons and the details of its selected entry.
    QVERIFY(_chooseInCombo(QStringLiteral("mavlinkMessagesComponent"), 2));
    QTRY_VERIFY(!_item(QStringLiteral("mavlinkMessageButton_HEARTBEAT")));
    QVERIFY(!_item(QStringLiteral("mavlinkMessagesDetails")));
    QVERIFY(_click(QStringLiteral("mavlinkMessageButton_NAMED_VALUE_INT [probe]")));
    QTRY_VERIFY(_item(QStringLiteral("mavlinkMessagesDetails")));
    QVERIFY(_chooseInCombo(QStringLiteral("mavlinkMessagesComponent"), 0));
    QTRY_VERIFY(_item(QStringLiteral("mavlinkMessageButton_HEARTBEAT")));

    // A rate asked for goes to the entry's component; the vehicle's answer shows in the combo.
    QVERIFY(_click(QStringLiteral("mavlinkMessageButton_HEARTBEAT")));
    QTRY_COMPARE(_item(QStringLiteral("mavlinkMessagesRate"))->property("currentText").toString(), QStringLiteral("Default"));
    QVERIFY(_chooseInCombo(QStringLiteral("mavlinkMessagesRate"), 6));
    QTRY_COMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_HEARTBEAT), 200000);
    QTRY_COMPARE(_item(QStringLiteral("mavlinkMessagesRate"))->property("currentText").toString(), QStringLiteral("5Hz"));

    // Another entry starts at "Default" again.
    QVERIFY(_click(QStringLiteral("mavlinkMessageButton_NAMED_VALUE_INT [probe]")));
    QTRY_COMPARE(_item(QStringLiteral("mavlinkMessagesRate"))->property("currentText").toString(), QStringLiteral("Default"));
}

ZVR_TEST_MAIN_FUNCTION(AnalyzeViewTest)
{
    // The log viewer's charts are Qt Charts, which need the widgets application, as the program has.
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    AnalyzeViewTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "AnalyzeViewTest.moc"
