#include "QmlTestSupport.h"

#include "FactPanelController.h"
#include "RCControllersRegistration.h"
#include "TestSourceTree.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_FlyViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_ToolbarPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_MerovoPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_PlanViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

using QmlTestSupport::findItem;

// The fly view toolbar over a fake vehicle: the status word and colour, the flight-mode
// menu's hidden modes, what vehicle links may open, and the message list.
class ToolbarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void logic_data();
    void logic();
    void statusFollowsVehicle();
    void hiddenModesWrittenInMenuOrder();
    void hiddenModesKeptInEveryLanguage();
    void genericVehicleHasNoEditMode();
    void messageListNewestFirst();
    void refusedViewSwitchKeepsDrawer();
    void typesLoadQuietly_data();
    void typesLoadQuietly();

private:
    QVariant eval(const QString &expression, QObject *scope = nullptr);
    QQuickItem *item(const QString &name);
    void closeDrawer();

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
};

void ToolbarTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    FactPanelController::registerQmlType();
    RCControllers::registerQmlTypes();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
}

void ToolbarTest::init()
{
    QQmlComponent component(_engine.get(), QUrl::fromLocalFile(zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/ToolbarScene.qml"))));
    _scene.reset(component.create());
    QVERIFY2(_scene, qPrintable(component.errorString()));
    QCoreApplication::processEvents();
}

void ToolbarTest::cleanup()
{
    if (_scene) {
        eval("mainWindow.closeIndicatorDrawer(); Zelvaro.multiVehicleManager = null; Zelvaro.settingsManager = null");
    }
    _scene.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariant ToolbarTest::eval(const QString &expression, QObject *scope)
{
    QObject *target = scope ? scope : _scene.get();
    QQmlContext *context = _engine->contextForObject(target);
    QQmlExpression expr(context ? context : _engine->contextForObject(_scene.get()), target, expression);
    const QVariant result = expr.evaluate();
    if (expr.hasError()) {
        qWarning().noquote() << expression << expr.error().toString();
    }
    return result;
}

QQuickItem *ToolbarTest::item(const QString &name)
{
    return findItem(qobject_cast<QQuickWindow *>(_scene.get())->contentItem(), name);
}

// Pages go with a deferred delete; finish it so a reopened page is the only one.
void ToolbarTest::closeDrawer()
{
    eval("mainWindow.closeIndicatorDrawer()");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ToolbarTest::logic_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    const QString base = QStringLiteral("{haveVehicle: true, communicationLost: false, armed: false, flying: false, landing: false, "
                                        "checksSupported: true, canArm: true, hasWarningsOrErrors: false, readyToFlyAvailable: false, "
                                        "readyToFly: false, allSensorsHealthy: true, setupComplete: true");
    auto status = [&](const QString &overrides) {
        return QStringLiteral("(s => s.text + ' ' + s.color)(L.mainStatus(Object.assign(%1}, {%2}), 'purple'))").arg(base, overrides);
    };
    QTest::newRow("no vehicle") << status("haveVehicle: false") << "Disconnected - Click to manually connect purple";
    QTest::newRow("comms lost beats armed") << status("communicationLost: true, armed: true, flying: true") << "Comms Lost red";
    QTest::newRow("ready") << status("") << "Ready green";
    QTest::newRow("ready with warnings") << status("hasWarningsOrErrors: true") << "Ready yellow";
    QTest::newRow("not ready") << status("canArm: false") << "Not Ready red";
    QTest::newRow("armed with warnings") << status("armed: true, hasWarningsOrErrors: true") << "Armed yellow";
    QTest::newRow("armed cannot arm") << status("armed: true, canArm: false") << "Armed red";
    QTest::newRow("flying") << status("armed: true, flying: true") << "Flying green";
    QTest::newRow("landing") << status("armed: true, landing: true") << "Landing green";
    QTest::newRow("ready to fly flag") << status("checksSupported: false, readyToFlyAvailable: true, readyToFly: false") << "Not Ready yellow";
    QTest::newRow("sensors and setup") << status("checksSupported: false") << "Ready green";
    QTest::newRow("setup incomplete") << status("checksSupported: false, setupComplete: false") << "Not Ready yellow";
    QTest::newRow("sensor unhealthy") << status("checksSupported: false, allSensorsHealthy: false") << "Not Ready yellow";

    // armButton(armed, allowForceArm, checksSupported, canArm)
    auto arm = [](const char *args) { return QStringLiteral("(b => b.text + ' ' + b.enabled)(L.armButton(%1))").arg(QLatin1String(args)); };
    QTest::newRow("arm blocked by report") << arm("false, false, true, false") << "Arm false";
    QTest::newRow("force arm enabled where arming is blocked") << arm("false, true, true, false") << "Force Arm true";
    QTest::newRow("disarm") << arm("true, false, true, false") << "Disarm true";
    QTest::newRow("arm without report") << arm("false, false, false, false") << "Arm true";

    auto link = [](const char *url) { return QStringLiteral("(a => a.kind + ' ' + a.value)(L.linkAction('%1'))").arg(QLatin1String(url)); };
    QTest::newRow("param link") << link("param://COM_ARM_WO_GPS") << "param COM_ARM_WO_GPS";
    QTest::newRow("https link") << link("https://docs.example.org/x") << "browser https://docs.example.org/x";
    QTest::newRow("http link") << link("HTTP://example.org") << "browser HTTP://example.org";
    QTest::newRow("file link ignored") << link("file:///etc/passwd") << "ignore ";
    QTest::newRow("script link ignored") << link("javascript:alert(1)") << "ignore ";
    QTest::newRow("custom scheme ignored") << link("zelvaro-cmd://reboot") << "ignore ";
    QTest::newRow("no scheme ignored") << link("COM_ARM_WO_GPS") << "ignore ";

    QTest::newRow("style tags") << "L.formatMessage('<span style=\"<#E>\">a</span><span style=\"<#I>\">b</span><span style=\"<#N>\">c</span>', '#f00', '#fff', 10.4)"
                                << "<span style=\"color: #f00; font: 9pt monospace;\">a</span><span style=\"color: #f00; font: 9pt monospace;\">b</span>"
                                   "<span style=\"color: #fff; font: 9pt monospace;\">c</span>";
    QTest::newRow("co-brand ours") << "String(L.vendorCoBranded((0x5A << 24 | 0x01 << 16 | 7) >>> 0))" << "true";
    QTest::newRow("co-brand other product") << "String(L.vendorCoBranded((0x5A << 24 | 0x02 << 16) >>> 0))" << "false";
    QTest::newRow("co-brand none") << "String(L.vendorCoBranded(0))" << "false";
    QTest::newRow("hidden key px4") << "L.hiddenModesKey(true, false, 'MultiRotor')" << "px4HiddenFlightModesMultiRotor";
    QTest::newRow("hidden key other firmware") << "L.hiddenModesKey(false, false, 'MultiRotor')" << "";
}

void ToolbarTest::logic()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QQmlComponent component(_engine.get());
    component.setData(QStringLiteral("import QtQml\nimport \"qrc:/qml/Zelvaro/Toolbar/ToolbarLogic.js\" as L\n"
                                     "QtObject { property var result: %1 }").arg(expression).toUtf8(), QUrl(QStringLiteral("qrc:/test/logic.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("result").toString(), expected);
}

void ToolbarTest::statusFollowsVehicle()
{
    QQuickItem *label = item(QStringLiteral("mainStatusIndicator_label"));
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("Ready"));
    QCOMPARE(eval("String(toolbar._mainStatusBGColor)").toString(), QStringLiteral("#008000"));
    QVERIFY(!item(QStringLiteral("toolbar_disconnect"))->isVisible());
    QVERIFY(item(QStringLiteral("toolbar_flightModeIndicator"))->isVisible());

    eval("vehicle.vehicleLinkManager.communicationLost = true");
    QCOMPARE(label->property("text").toString(), QStringLiteral("Comms Lost"));
    QCOMPARE(eval("String(toolbar._mainStatusBGColor)").toString(), QStringLiteral("#ff0000"));
    QQuickItem *disconnect = item(QStringLiteral("toolbar_disconnect"));
    QVERIFY(disconnect->isVisible());
    QMetaObject::invokeMethod(disconnect, "clicked");
    QCOMPARE(eval("vehicle.calls.join(' ')").toString(), QStringLiteral("closeVehicle()"));

    eval("manager.activeVehicle = null");
    QCOMPARE(label->property("text").toString(), QStringLiteral("Disconnected - Click to manually connect"));
    QVERIFY(!item(QStringLiteral("toolbar_flightModeIndicator"))->isVisible());
    QVERIFY(!item(QStringLiteral("toolbar_vendorCoBrand"))->isVisible());
}

void ToolbarTest::hiddenModesWrittenInMenuOrder()
{
    QObject *indicator = item(QStringLiteral("toolbar_flightModeIndicator"));
    eval("openMenu()", indicator);
    QTRY_VERIFY(item(QStringLiteral("flightModeMenu")));
    QVERIFY(eval("allowEditMode", indicator).toBool());
    QVERIFY(!item(QStringLiteral("flightModeMenu_someHidden"))->isVisible());

    eval("editMode = true", indicator);
    // Clicked in the opposite of menu order; stored in menu order.
    for (const char *mode : {"Return", "Position"}) {
        QQuickItem *modeSwitch = item(QStringLiteral("flightModeMenu_switch_%1").arg(QLatin1String(mode)));
        QVERIFY(modeSwitch);
        QVERIFY(modeSwitch->property("checked").toBool());
        eval("checked = false; clicked()", modeSwitch);
    }
    QCOMPARE(eval("hiddenMulti.rawValue").toString(), QStringLiteral("Position,Return"));
    QVERIFY(item(QStringLiteral("flightModeMenu_someHidden"))->isVisible());

    // Reopened outside edit mode: the hidden rows stay hidden and a tap changes the mode.
    eval("editMode = false", indicator);
    closeDrawer();
    eval("openMenu()", indicator);
    QTRY_VERIFY(item(QStringLiteral("flightModeMenu")));
    QVERIFY(!item(QStringLiteral("flightModeMenu_row_Return"))->isVisible());
    QVERIFY(item(QStringLiteral("flightModeMenu_row_Land"))->isVisible());
    eval("activated()", item(QStringLiteral("flightModeMenu_button_Land")));
    QCOMPARE(eval("vehicle.flightMode").toString(), QStringLiteral("Land"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!item(QStringLiteral("flightModeMenu")));
}

// The setting holds the modes' untranslated names: a list written in Ukrainian hides the same
// modes in English, and the defaults (English names) hide in Ukrainian. A list an earlier
// version wrote in Ukrainian still hides by the names shown.
void ToolbarTest::hiddenModesKeptInEveryLanguage()
{
    QObject *indicator = item(QStringLiteral("toolbar_flightModeIndicator"));
    const QString ukrainian = QStringLiteral("vehicle.flightModes = ['Утримання', 'Позиція', 'Повернення', 'Посадка', 'Місія'];"
                                             "vehicle.untranslatedNames = {'Утримання': 'Hold', 'Позиція': 'Position',"
                                             " 'Повернення': 'Return', 'Посадка': 'Land', 'Місія': 'Mission'}");
    auto shown = [this](const char *mode) {
        QQuickItem *row = item(QStringLiteral("flightModeMenu_row_%1").arg(QLatin1String(mode)));
        return row && row->isVisible();
    };
    auto reopen = [&] {
        closeDrawer();
        eval("openMenu()", indicator);
        return TestWait::until([this] { return item(QStringLiteral("flightModeMenu")) != nullptr; });
    };

    eval(ukrainian + QStringLiteral("; hiddenMulti.rawValue = 'Position,Return'"));
    QVERIFY(reopen());
    QVERIFY(item(QStringLiteral("flightModeMenu_row_Position")));
    QVERIFY(!shown("Position"));
    QVERIFY(!shown("Return"));
    QVERIFY(shown("Land"));
    QCOMPARE(item(QStringLiteral("flightModeMenu_button_Land"))->property("text").toString(), QStringLiteral("Посадка"));

    eval("editMode = true", indicator);
    QQuickItem *landSwitch = item(QStringLiteral("flightModeMenu_switch_Land"));
    QVERIFY(landSwitch->property("checked").toBool());
    QVERIFY(!item(QStringLiteral("flightModeMenu_switch_Return"))->property("checked").toBool());
    eval("checked = false; clicked()", landSwitch);
    QCOMPARE(eval("hiddenMulti.rawValue").toString(), QStringLiteral("Position,Return,Land"));
    eval("editMode = false", indicator);

    eval("vehicle.flightModes = ['Hold', 'Position', 'Return', 'Land', 'Mission']; vehicle.untranslatedNames = {}");
    QVERIFY(reopen());
    QVERIFY(!shown("Position"));
    QVERIFY(!shown("Return"));
    QVERIFY(!shown("Land"));
    QVERIFY(shown("Hold"));

    eval(ukrainian + QStringLiteral("; hiddenMulti.rawValue = 'Посадка'"));
    QVERIFY(reopen());
    QVERIFY(!shown("Land"));
    QVERIFY(shown("Position"));
}

void ToolbarTest::genericVehicleHasNoEditMode()
{
    QObject *indicator = item(QStringLiteral("toolbar_flightModeIndicator"));
    eval("hiddenMulti.rawValue = 'Position'; vehicle.vehicleClass = 'Generic'");
    eval("openMenu()", indicator);
    QTRY_VERIFY(item(QStringLiteral("flightModeMenu")));
    QVERIFY(!eval("allowEditMode", indicator).toBool());
    QVERIFY(item(QStringLiteral("flightModeMenu_row_Position"))->isVisible());

    // Edit mode comes back for the next vehicle that has a setting.
    closeDrawer();
    eval("vehicle.vehicleClass = 'MultiRotor'; openMenu()", indicator);
    QTRY_VERIFY(item(QStringLiteral("flightModeMenu")));
    QVERIFY(eval("allowEditMode", indicator).toBool());
    QVERIFY(!item(QStringLiteral("flightModeMenu_row_Position"))->isVisible());
}

void ToolbarTest::messageListNewestFirst()
{
    eval("vehicle.messageCount = 1; vehicle.messageTypeWarning = true;"
         "vehicle.messageList.append({line: '<span style=\"<#E>\">older</span>'})");
    QVERIFY(item(QStringLiteral("mainStatusIndicator_messagesIcon"))->isVisible());
    eval("toolbar.dropMainStatusIndicatorTool()");
    QQuickItem *list = nullptr;
    QTRY_VERIFY((list = item(QStringLiteral("mainStatusIndicator_messages"))));
    QVERIFY(eval("vehicle.calls.indexOf('resetAllMessages()') >= 0").toBool());
    QVERIFY(!item(QStringLiteral("mainStatusIndicator_messagesIcon"))->isVisible());
    QVERIFY(eval("mainWindow.suppressCriticalVehicleMessages").toBool());
    QQuickItem *dropped = item(QStringLiteral("vehicleMessageList_dropped"));
    QVERIFY(dropped && !dropped->isVisible());

    // A message that arrives while the list is open goes on top, and the dropped count shows.
    eval("vehicle.messageList.insert(0, {line: '<b>newer</b>'}); vehicle.messageList.droppedCount = 3");
    QQuickItem *first = nullptr;
    QTRY_VERIFY((first = item(QStringLiteral("vehicleMessageList_line0"))));
    QTRY_VERIFY(first->property("text").toString().contains(QStringLiteral("newer")));
    QVERIFY(item(QStringLiteral("vehicleMessageList_line1"))->property("text").toString().contains(QStringLiteral("older")));
    QVERIFY(!list->property("noMessages").toBool());
    QTRY_VERIFY(dropped->isVisible());
    QVERIFY(dropped->property("text").toString().contains(QLatin1Char('3')));

    closeDrawer();
    QVERIFY(!eval("mainWindow.suppressCriticalVehicleMessages").toBool());
}

void ToolbarTest::refusedViewSwitchKeepsDrawer()
{
    eval("mainWindow.allowSwitch = false; mainWindow.showIndicatorDrawer(selectView, null)");
    QQuickItem *plan = nullptr;
    QTRY_VERIFY((plan = item(QStringLiteral("toolbar_viewPlan"))));
    QVERIFY(!item(QStringLiteral("toolbar_viewAnalyze"))->isVisible());
    eval("clicked()", plan);
    QVERIFY(eval("mainWindow.page !== null").toBool());
    QCOMPARE(eval("mainWindow.shown.join()").toString(), QString());

    eval("mainWindow.allowSwitch = true");
    eval("clicked()", plan);
    QVERIFY(eval("mainWindow.page === null").toBool());
    QCOMPARE(eval("mainWindow.shown.join()").toString(), QStringLiteral("plan"));
}

void ToolbarTest::typesLoadQuietly_data()
{
    QTest::addColumn<QString>("type");
    for (const char *type : {"ArmedIndicator", "FlightModeIndicator", "FlightModeMenuIndicator", "FlyViewToolBarIndicators",
                             "MainStatusIndicator", "MainStatusIndicatorOfflinePage", "MerovoIndicator", "ModeIndicator",
                             "ParameterDownloadProgress", "PlanViewToolBar", "SelectViewDropdown", "VehicleMessageList"}) {
        QTest::newRow(type) << QString::fromLatin1(type);
    }
    QTest::newRow("FlyViewToolBar") << QStringLiteral("FlyViewToolBar { guidedValueSlider: null }");
}

void ToolbarTest::typesLoadQuietly()
{
    QFETCH(QString, type);
    cleanup();
    QmlTestSupport::WarningCollector warnings;
    QQmlComponent component(_engine.get());
    const QString declaration = type.contains(QLatin1Char('{')) ? type : type + QStringLiteral(" {}");
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.Toolbar\n"
                                     "Window { width: 800; height: 600; visible: true\n %1\n}").arg(declaration).toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/load.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    object.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(ToolbarTest)
#include "ToolbarTest.moc"
