#include "QmlTestSupport.h"

#include "AppSettings.h"
#include "BatteryFactGroup.h"
#include "BatteryIndicatorSettings.h"
#include "EscStatusFactGroup.h"
#include "FlyViewSettings.h"
#include "Gimbal.h"
#include "GPSManager.h"
#include "GimbalControllerSettings.h"
#include "MAVLinkEnums.h"
#include "MavlinkSettings.h"
#include "QmlObjectListModel.h"
#include "RadioStatusFactGroup.h"
#include "SettingsManager.h"
#include "VehicleGPSAggregateFactGroup.h"
#include "VehicleGPSFactGroup.h"
#include "TestSourceTree.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_ToolbarPlugin)

using QmlTestSupport::findItem;

namespace {
const QString kFakesDir = zvrSourcePath(QStringLiteral(ZVR_TOOLBAR_FAKES_DIR));
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

// The toolbar indicators against real fact groups and settings, with a fake vehicle,
// vehicle manager and joystick: the rules as tables, then each indicator and its page.
class ToolbarIndicatorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lowestBattery_data();
    void lowestBattery();
    void batterySymbol_data();
    void batterySymbol();
    void escHealth_data();
    void escHealth();
    void gpsRules();
    void resilience_data();
    void resilience();
    void signalAndRemoteID();
    void controlRules();

    void typesLoadQuietly_data();
    void typesLoadQuietly();
    void batteryIndicator();
    void batteryThresholdFieldsShowTheStoredValue_data();
    void batteryThresholdFieldsShowTheStoredValue();
    void escIndicator();
    void gpsIndicators();
    void signalIndicators();
    void remoteIDPage();
    void operatorControlRequests();
    void operatorControlChange();
    void joystickIndicator();
    void vehicleSelector();
    void gimbalIndicator();
    void audioMute();

private:
    QVariant rule(const QString &file, const QString &function, const QString &jsonArgs);
    QObject *fake(const QString &type);
    std::unique_ptr<QObject> load(const QString &type);
    QQuickItem *indicator(QObject *window);
    QQuickItem *openPage(QObject *window, bool expanded = false);
    QQuickItem *pageItem(QObject *window, const QString &name, bool visibleOnly = true);
    BatteryFactGroup *addBattery(int id, double percent, double voltage, int chargeState);
    EscStatusFactGroup *addEsc(int index, int count, int info, int failureFlags);

    QTemporaryDir _settingsDir;
    std::unique_ptr<QQmlEngine> _engine;
    QObject *_global = nullptr;
    QHash<QString, QObject *> _rules;

    // Per test.
    QObject *_manager = nullptr;
    QObject *_vehicle = nullptr;
    QObject *_joystickManager = nullptr;
    QmlObjectListModel *_vehicles = nullptr;
    QmlObjectListModel *_batteries = nullptr;
    QmlObjectListModel *_escs = nullptr;
    VehicleGPSFactGroup *_gps = nullptr;
    VehicleGPSFactGroup *_gps2 = nullptr;
    VehicleGPSAggregateFactGroup *_gpsAggregate = nullptr;
    RadioStatusFactGroup *_radioStatus = nullptr;
    Fact *_rcRSSI = nullptr;
    QObject *_scratch = nullptr;
};

void ToolbarIndicatorsTest::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    MAVLinkEnums::registerQmlType();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);

    QString error;
    _global = QmlTestSupport::zelvaroGlobal(*_engine, &error);
    QVERIFY2(_global, qPrintable(error));
    _global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
    _global->setProperty("gpsRtk", QVariant::fromValue<QObject *>(GPSManager::instance()->gpsRtkFactGroup()));
}

void ToolbarIndicatorsTest::init()
{
    _scratch = new QObject(this);
    _vehicles = new QmlObjectListModel(_scratch);
    _batteries = new QmlObjectListModel(_scratch);
    _escs = new QmlObjectListModel(_scratch);
    _gps = new VehicleGPSFactGroup(_scratch);
    _gps2 = new VehicleGPSFactGroup(_scratch);
    _gpsAggregate = new VehicleGPSAggregateFactGroup(_scratch);
    _radioStatus = new RadioStatusFactGroup(_scratch);
    _rcRSSI = new Fact(0, QStringLiteral("rcRSSI"), FactMetaData::valueTypeInt32, _scratch);
    _rcRSSI->setRawValue(255);

    _manager = fake(QStringLiteral("FakeMultiVehicleManager"));
    _vehicle = fake(QStringLiteral("FakeVehicle"));
    _joystickManager = fake(QStringLiteral("FakeJoystickManager"));
    QVERIFY(_manager && _vehicle && _joystickManager);
    _vehicle->setProperty("batteries", QVariant::fromValue<QObject *>(_batteries));
    _vehicle->setProperty("escs", QVariant::fromValue<QObject *>(_escs));
    _vehicle->setProperty("gps", QVariant::fromValue<QObject *>(_gps));
    _vehicle->setProperty("gps2", QVariant::fromValue<QObject *>(_gps2));
    _vehicle->setProperty("gpsAggregate", QVariant::fromValue<QObject *>(_gpsAggregate));
    _vehicle->setProperty("radioStatus", QVariant::fromValue<QObject *>(_radioStatus));
    _vehicle->setProperty("rcRSSI", QVariant::fromValue<QObject *>(_rcRSSI));
    _vehicles->append(_vehicle);
    _manager->setProperty("vehicles", QVariant::fromValue<QObject *>(_vehicles));
    _manager->setProperty("activeVehicle", QVariant::fromValue<QObject *>(_vehicle));
    _global->setProperty("multiVehicleManager", QVariant::fromValue<QObject *>(_manager));
    _engine->rootContext()->setContextProperty(QStringLiteral("joystickManager"), _joystickManager);
}

void ToolbarIndicatorsTest::cleanup()
{
    _global->setProperty("multiVehicleManager", QVariant::fromValue<QObject *>(nullptr));
    _global->setProperty("lastMessage", QVariant());
    _engine->rootContext()->setContextProperty(QStringLiteral("joystickManager"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete _manager;
    delete _vehicle;
    delete _joystickManager;
    delete _scratch;
    _manager = _vehicle = _joystickManager = _scratch = nullptr;
    SettingsManager::instance()->batteryIndicatorSettings()->consolidateMultipleBatteries()->setRawValue(true);
    SettingsManager::instance()->batteryIndicatorSettings()->valueDisplay()->setRawValue(0);
    SettingsManager::instance()->appSettings()->audioMuted()->setRawValue(false);
    SettingsManager::instance()->flyViewSettings()->requestControlAllowTakeover()->setRawValue(false);
}

QVariant ToolbarIndicatorsTest::rule(const QString &file, const QString &function, const QString &jsonArgs)
{
    QObject *&caller = _rules[file];
    if (!caller) {
        QQmlComponent component(_engine.get());
        component.setData(QStringLiteral("import QtQml\nimport \"qrc:/qml/Zelvaro/Toolbar/%1\" as Rules\n"
                                         "QtObject { function call(name, args) { return Rules[name].apply(null, JSON.parse(args)) } }")
                              .arg(file)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/RuleCaller.qml")));
        caller = component.create();
        if (!caller) {
            qWarning().noquote() << component.errorString();
            return {};
        }
        caller->setParent(this);
    }
    QVariant result;
    QMetaObject::invokeMethod(caller, "call", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, function), Q_ARG(QVariant, jsonArgs));
    return result.canConvert<QJSValue>() ? result.value<QJSValue>().toVariant() : result;
}

QObject *ToolbarIndicatorsTest::fake(const QString &type)
{
    QQmlComponent component(_engine.get(), QUrl::fromLocalFile(kFakesDir + QLatin1Char('/') + type + QStringLiteral(".qml")));
    QObject *object = component.create();
    if (!object) {
        qWarning().noquote() << component.errorString();
    }
    return object;
}

std::unique_ptr<QObject> ToolbarIndicatorsTest::load(const QString &type)
{
    const QString source = QStringLiteral("import QtQuick\nimport Zelvaro.Toolbar\n"
                                          "TestWindow { id: mainWindow\n %1 { objectName: \"indicator\"; parent: mainWindow.indicatorHost }\n}\n")
                               .arg(type);
    QQmlComponent component(_engine.get());
    component.setData(source.toUtf8(), QUrl::fromLocalFile(kFakesDir + QStringLiteral("/Harness.qml")));
    std::unique_ptr<QObject> window(component.create());
    if (!window) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    if (auto *quickWindow = qobject_cast<QQuickWindow *>(window.get())) {
        if (!QTest::qWaitForWindowExposed(quickWindow)) {
            return nullptr;
        }
    }
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    return window;
}

QQuickItem *ToolbarIndicatorsTest::indicator(QObject *window)
{
    return findItem(qobject_cast<QQuickWindow *>(window)->contentItem(), QStringLiteral("indicator"));
}

// Clicks the indicator (the selector: its label) and returns the page the drawer shows.
QQuickItem *ToolbarIndicatorsTest::openPage(QObject *window, bool expanded)
{
    auto *quickWindow = qobject_cast<QQuickWindow *>(window);
    QQuickItem *item = indicator(window);
    if (QQuickItem *label = findItem(item, QStringLiteral("vehicleSelectorLabel"))) {
        item = label;
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(quickWindow, Qt::LeftButton, {}, centre.toPoint());
    auto *page = window->property("drawerPage").value<QQuickItem *>();
    if (page && expanded) {
        page->setProperty("expanded", true);
    }
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    return page;
}

QQuickItem *ToolbarIndicatorsTest::pageItem(QObject *window, const QString &name, bool visibleOnly)
{
    return findItem(window->property("drawerPage").value<QQuickItem *>(), name, visibleOnly);
}

BatteryFactGroup *ToolbarIndicatorsTest::addBattery(int id, double percent, double voltage, int chargeState)
{
    auto *battery = new BatteryFactGroup(static_cast<uint32_t>(id), _scratch);
    battery->percentRemaining()->setRawValue(percent);
    battery->voltage()->setRawValue(voltage);
    battery->chargeState()->setRawValue(chargeState);
    _batteries->append(battery);
    return battery;
}

EscStatusFactGroup *ToolbarIndicatorsTest::addEsc(int index, int count, int info, int failureFlags)
{
    auto *esc = new EscStatusFactGroup(static_cast<uint32_t>(index), _scratch);
    esc->count()->setRawValue(count);
    esc->info()->setRawValue(info);
    esc->failureFlags()->setRawValue(failureFlags);
    _escs->append(esc);
    return esc;
}

// ---- The rules

void ToolbarIndicatorsTest::lowestBattery_data()
{
    QTest::addColumn<QString>("batteries");
    QTest::addColumn<int>("valueDisplay");
    QTest::addColumn<int>("previousId");
    QTest::addColumn<int>("expected");

    // null stands for a value the battery does not report.
    QTest::newRow("none") << "[]" << 0 << 3 << -1;
    QTest::newRow("one battery, no values") << R"([{"id":4,"percent":null,"voltage":null,"chargeState":0}])" << 0 << -1 << 4;
    QTest::newRow("percentage picks 40 of 40/70")
        << R"([{"id":1,"percent":70,"voltage":16,"chargeState":1},{"id":2,"percent":40,"voltage":17,"chargeState":1}])" << 0 << -1 << 2;
    QTest::newRow("voltage picks the lower voltage")
        << R"([{"id":1,"percent":70,"voltage":15,"chargeState":1},{"id":2,"percent":40,"voltage":17,"chargeState":1}])" << 1 << -1 << 1;
    QTest::newRow("tie: the earlier row")
        << R"([{"id":7,"percent":50,"voltage":16,"chargeState":1},{"id":8,"percent":50,"voltage":16,"chargeState":1}])" << 0 << -1 << 7;
    QTest::newRow("one without percentage: charge state decides")
        << R"([{"id":1,"percent":null,"voltage":16,"chargeState":1},{"id":2,"percent":40,"voltage":17,"chargeState":2}])" << 0 << -1 << 2;
    QTest::newRow("one without percentage or state: all shown")
        << R"([{"id":1,"percent":null,"voltage":16,"chargeState":0},{"id":2,"percent":40,"voltage":17,"chargeState":2}])" << 0 << -1 << -1;
    QTest::newRow("percentage and voltage: charge state when none chosen")
        << R"([{"id":1,"percent":90,"voltage":16,"chargeState":3},{"id":2,"percent":40,"voltage":17,"chargeState":1}])" << 2 << -1 << 1;
    QTest::newRow("percentage and voltage: an earlier choice stays")
        << R"([{"id":1,"percent":90,"voltage":16,"chargeState":3},{"id":2,"percent":40,"voltage":17,"chargeState":1}])" << 2 << 2 << 2;
}

void ToolbarIndicatorsTest::lowestBattery()
{
    QFETCH(QString, batteries);
    QFETCH(int, valueDisplay);
    QFETCH(int, previousId);
    QFETCH(int, expected);
    const QString args = QStringLiteral("[%1,%2,%3]").arg(batteries).arg(valueDisplay).arg(previousId);
    QCOMPARE(rule(QStringLiteral("BatteryRules.js"), QStringLiteral("lowestBatteryId"), args).toInt(), expected);
}

void ToolbarIndicatorsTest::batterySymbol_data()
{
    QTest::addColumn<int>("chargeState");
    QTest::addColumn<QVariant>("percent");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("color");

    QTest::newRow("81 % green") << 1 << QVariant(81) << "BatteryGreen" << "colorGreen";
    QTest::newRow("61 % yellow-green") << 1 << QVariant(61) << "BatteryYellowGreen" << "colorYellowGreen";
    QTest::newRow("60 % yellow") << 1 << QVariant(60) << "BatteryYellow" << "colorYellow";
    QTest::newRow("ok without percentage") << 1 << QVariant() << "Battery" << "text";
    QTest::newRow("low") << 2 << QVariant(50) << "BatteryOrange" << "colorOrange";
    QTest::newRow("critical") << 3 << QVariant(50) << "BatteryCritical" << "colorRed";
    QTest::newRow("failed") << 5 << QVariant(50) << "BatteryEMERGENCY" << "colorRed";
    QTest::newRow("charging") << 7 << QVariant(50) << "Battery" << "text";
}

void ToolbarIndicatorsTest::batterySymbol()
{
    QFETCH(int, chargeState);
    QFETCH(QVariant, percent);
    QFETCH(QString, icon);
    QFETCH(QString, color);
    const QString args = QStringLiteral("[%1,%2,80,60]").arg(chargeState).arg(percent.isValid() ? percent.toString() : QStringLiteral("null"));
    const QVariantMap symbol = rule(QStringLiteral("BatteryRules.js"), QStringLiteral("batteryIcon"), args).toMap();
    QCOMPARE(symbol.value(QStringLiteral("icon")).toString(), QStringLiteral("/qmlimages/%1.svg").arg(icon));
    QCOMPARE(symbol.value(QStringLiteral("color")).toString(), color);
}

void ToolbarIndicatorsTest::escHealth_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("info");
    QTest::addColumn<QString>("failureFlags");
    QTest::addColumn<int>("online");
    QTest::addColumn<bool>("healthy");

    QTest::newRow("four online") << 4 << 0b1111 << "[0,0,0,0]" << 4 << true;
    QTest::newRow("one offline") << 4 << 0b0111 << "[0,0,0,0]" << 3 << false;
    QTest::newRow("count 0") << 0 << 0b1111 << "[0,0,0,0]" << 0 << true;
    QTest::newRow("over current on an online row") << 4 << 0b1111 << "[0,2,0,0]" << 4 << false;
    QTest::newRow("failure on an offline row counts only as offline") << 3 << 0b0111 << "[0,0,0,4]" << 3 << true;
    QTest::newRow("eight: rows 4-7 need bits 4-7") << 8 << 0b00001111 << "[0,0,0,0,0,0,0,0]" << 4 << false;
    QTest::newRow("eight online") << 8 << 0xff << "[0,0,0,0,0,0,0,0]" << 8 << true;
}

void ToolbarIndicatorsTest::escHealth()
{
    QFETCH(int, count);
    QFETCH(int, info);
    QFETCH(QString, failureFlags);
    QFETCH(int, online);
    QFETCH(bool, healthy);
    const QString file = QStringLiteral("EscRules.js");
    QCOMPARE(rule(file, QStringLiteral("onlineMotorCount"), QStringLiteral("[%1,%2]").arg(count).arg(info)).toInt(), online);
    QCOMPARE(rule(file, QStringLiteral("escHealthy"), QStringLiteral("[%1,%2,%3]").arg(count).arg(info).arg(failureFlags)).toBool(), healthy);
    QCOMPARE(rule(file, QStringLiteral("temperatureText"), QStringLiteral(R"([32767,"327.67","N/A"])")).toString(), QStringLiteral("N/A"));
    QCOMPARE(rule(file, QStringLiteral("temperatureText"), QStringLiteral(R"([4250,"42.50","N/A"])")).toString(), QStringLiteral("42.50"));
}

void ToolbarIndicatorsTest::gpsRules()
{
    const QString file = QStringLiteral("GPSRules.js");
    const QList<QPair<int, QString>> errors = {
        {1, "Incoming correction"}, {2, "Configuration"}, {4, "Software"}, {8, "Antenna"}, {16, "Event congestion"},
        {32, "CPU overload"}, {64, "Output congestion"}, {5, "Multiple errors"}, {128, "Multiple errors"}};
    for (const auto &[value, text] : errors) {
        QCOMPARE(rule(file, QStringLiteral("gpsErrorText"), QStringLiteral("[%1]").arg(value)).toString(), text);
    }
    // Manufacturer (All, Trimble, Septentrio, Femtomes, UBlox) to receiver bits.
    const QList<QPair<int, int>> displayIds = {{0, 15}, {1, 1}, {2, 2}, {3, 4}, {4, 8}, {9, 15}, {-1, 15}};
    for (const auto &[manufacturer, bits] : displayIds) {
        QCOMPARE(rule(file, QStringLiteral("settingsDisplayId"), QStringLiteral("[%1]").arg(manufacturer)).toInt(), bits);
    }
}

void ToolbarIndicatorsTest::resilience_data()
{
    QTest::addColumn<int>("authentication");
    QTest::addColumn<int>("spoofing");
    QTest::addColumn<int>("jamming");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("authenticationIcon");
    QTest::addColumn<QString>("interferenceColor");

    QTest::newRow("all 255") << 255 << 255 << 255 << false << false << "";
    QTest::newRow("all unknown") << 0 << 0 << 0 << false << false << "";
    QTest::newRow("jamming 3 alone: red") << 0 << 0 << 3 << true << false << "colorRed";
    // "No data" for spoofing must not hide the jamming.
    QTest::newRow("jamming 3, spoofing no data: red") << 255 << 255 << 3 << true << false << "colorRed";
    QTest::newRow("spoofing 2 wins over jamming 1") << 255 << 2 << 1 << true << false << "colorOrange";
    QTest::newRow("authentication ok") << 3 << 255 << 255 << true << true << "";
    // "Disabled" says nothing about the signal: no icon, and alone it hides the indicator.
    QTest::newRow("authentication disabled alone") << 4 << 255 << 255 << false << false << "";
    QTest::newRow("authentication disabled with jamming") << 4 << 255 << 1 << true << false << "colorGreen";
}

void ToolbarIndicatorsTest::resilience()
{
    QFETCH(int, authentication);
    QFETCH(int, spoofing);
    QFETCH(int, jamming);
    QFETCH(bool, visible);
    QFETCH(bool, authenticationIcon);
    QFETCH(QString, interferenceColor);

    // The rules, then the indicator drawing them.
    const QString file = QStringLiteral("GPSRules.js");
    QCOMPARE(rule(file, QStringLiteral("resilienceVisible"), QStringLiteral("[%1,%2,%3]").arg(authentication).arg(spoofing).arg(jamming)).toBool(), visible);

    _gpsAggregate->authenticationState()->setRawValue(authentication);
    _gpsAggregate->spoofingState()->setRawValue(spoofing);
    _gpsAggregate->jammingState()->setRawValue(jamming);
    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> window = load(QStringLiteral("GPSResilienceIndicator"));
    QVERIFY(window);
    QQuickItem *item = indicator(window.get());
    QCOMPARE(item->property("showIndicator").toBool(), visible);
    QCOMPARE(findItem(item, QStringLiteral("gpsAuthenticationIcon"), true) != nullptr, visible && authenticationIcon);
    QQuickItem *interference = findItem(item, QStringLiteral("gpsInterferenceIcon"), true);
    QCOMPARE(interference != nullptr, visible && !interferenceColor.isEmpty());
    if (interference) {
        QObject *palette = _global->property("globalPalette").value<QObject *>();
        QCOMPARE(interference->property("color").value<QColor>(), palette->property(qPrintable(interferenceColor)).value<QColor>());
    }
    window.reset();
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::signalAndRemoteID()
{
    const QList<QPair<int, QString>> images = {{0, "Signal0"}, {19, "Signal0"}, {20, "Signal20"}, {59, "Signal40"},
                                               {79, "Signal60"}, {94, "Signal80"}, {95, "Signal100"}, {100, "Signal100"}};
    for (const auto &[percent, image] : images) {
        QCOMPARE(rule(QStringLiteral("SignalRules.js"), QStringLiteral("signalImage"), QStringLiteral("[%1]").arg(percent)).toString(),
                 QStringLiteral("/qmlimages/%1.svg").arg(image));
    }
    for (const auto &[raw, available] : QList<QPair<int, bool>>{{0, false}, {1, true}, {100, true}, {101, false}, {255, false}}) {
        QCOMPARE(rule(QStringLiteral("SignalRules.js"), QStringLiteral("rcRSSIAvailable"), QStringLiteral("[%1]").arg(raw)).toBool(), available);
    }

    // Remote ID state: HEALTHY 0, WARNING 1, ERROR 2, UNAVAILABLE 3; first match wins.
    const QString good = QStringLiteral(R"("hasVehicle":true,"commsFlag":true,"armFlag":true,"emergencyDeclared":false,"gpsFlag":true,"basicIDFlag":true)");
    const QList<QPair<QString, int>> states = {
        {R"({"hasVehicle":false})", 3},
        {QStringLiteral("{%1,\"commsFlag\":false}").arg(good), 2},
        {QStringLiteral("{%1,\"armFlag\":false}").arg(good), 2},
        {QStringLiteral("{%1,\"emergencyDeclared\":true}").arg(good), 2},
        {QStringLiteral("{%1,\"gpsFlag\":false}").arg(good), 1},
        {QStringLiteral("{%1,\"basicIDFlag\":false}").arg(good), 1},
        {QStringLiteral("{%1,\"regionEU\":false,\"sendOperatorID\":false,\"operatorIDFlag\":false}").arg(good), 0},
        {QStringLiteral("{%1,\"regionEU\":true,\"sendOperatorID\":false,\"operatorIDFlag\":false}").arg(good), 1},
        {QStringLiteral("{%1,\"regionEU\":false,\"sendOperatorID\":true,\"operatorIDFlag\":false}").arg(good), 1},
        {QStringLiteral("{%1,\"regionEU\":true,\"sendOperatorID\":true,\"operatorIDFlag\":true}").arg(good), 0},
    };
    for (const auto &[flags, state] : states) {
        QCOMPARE(rule(QStringLiteral("RemoteIDRules.js"), QStringLiteral("remoteIDState"), QStringLiteral("[%1]").arg(flags)).toInt(), state);
    }
}

void ToolbarIndicatorsTest::controlRules()
{
    const QString file = QStringLiteral("ControlRules.js");
    QCOMPARE(rule(file, QStringLiteral("requestCountdownMs"), QStringLiteral("[0,10]")).toInt(), 10000);
    QCOMPARE(rule(file, QStringLiteral("requestCountdownMs"), QStringLiteral("[5,10]")).toInt(), 5000);
    QCOMPARE(rule(file, QStringLiteral("changeEnabled"), QStringLiteral("[false,false]")).toBool(), false);
    QCOMPARE(rule(file, QStringLiteral("changeEnabled"), QStringLiteral("[false,true]")).toBool(), true);
    QCOMPARE(rule(file, QStringLiteral("changeEnabled"), QStringLiteral("[true,true]")).toBool(), false);

    // A label that translates to two words still leads to the right vehicle.
    QCOMPARE(rule(file, QStringLiteral("selectorEntries"), QStringLiteral(R"([[3],"Vehicle"])")).toList().size(), 0);
    const QVariantList entries = rule(file, QStringLiteral("selectorEntries"), QStringLiteral(R"([[3,12],"Véhicule aérien"])")).toList();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(1).toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Véhicule aérien 12"));
    QCOMPARE(entries.at(1).toMap().value(QStringLiteral("vehicleId")).toInt(), 12);

    QCOMPARE(rule(QStringLiteral("JoystickRules.js"), QStringLiteral("vendorProduct"), QStringLiteral("[1118,746]")).toString(),
             QStringLiteral("0x045E / 0x02EA"));
}

// ---- The indicators

void ToolbarIndicatorsTest::typesLoadQuietly_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("withVehicle");
    const QStringList types = {
        "AudioMuteIndicator", "BatteryIndicator", "EscIndicator", "GCSControlIndicator", "GimbalIndicator",
        "GPSResilienceIndicator", "JoystickIndicator", "MultiVehicleSelector", "RCRSSIIndicator", "RemoteIDIndicator",
        "RTKGPSIndicator", "TelemetryRSSIIndicator", "VehicleGPSIndicator"};
    for (const QString &type : types) {
        QTest::newRow(qPrintable(type + QStringLiteral(" with vehicle"))) << type << true;
        QTest::newRow(qPrintable(type + QStringLiteral(" without vehicle"))) << type << false;
    }
    // The pages as types of their own, and the signal symbol.
    QTest::newRow("EscIndicatorPage") << "EscIndicatorPage" << true;
    QTest::newRow("GPSIndicatorPage") << "GPSIndicatorPage" << true;
    QTest::newRow("RemoteIDIndicatorPage") << "RemoteIDIndicatorPage" << true;
    QTest::newRow("SignalStrength") << "SignalStrength" << true;
}

void ToolbarIndicatorsTest::typesLoadQuietly()
{
    QFETCH(QString, type);
    QFETCH(bool, withVehicle);

    // Every indicator has something to show, so its page opens in full.
    addBattery(0, 55, 16.2, 1);
    addEsc(0, 4, 0b1111, 0);
    _gps->hdop()->setRawValue(0.9);
    _gpsAggregate->jammingState()->setRawValue(1);
    _radioStatus->lrssi()->setRawValue(-60);
    _rcRSSI->setRawValue(80);
    _vehicle->setProperty("firstControlStatusReceived", true);
    _vehicle->setProperty("remoteIDManager", QVariant::fromValue(fake(QStringLiteral("FakeRemoteIDManager"))));
    QObject *joystick = fake(QStringLiteral("FakeJoystick"));
    joystick->setParent(_scratch);
    _joystickManager->setProperty("activeJoystick", QVariant::fromValue(joystick));
    if (!withVehicle) {
        _manager->setProperty("activeVehicle", QVariant::fromValue<QObject *>(nullptr));
    }

    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> window = load(type);
    QVERIFY(window);
    QQuickItem *item = indicator(window.get());
    QVERIFY(item);
    if (item->property("expanded").isValid()) {
        item->setProperty("expanded", true);
    } else if (item->property("showIndicator").toBool() && type != QLatin1String("SignalStrength")
               && type != QLatin1String("AudioMuteIndicator")) {
        openPage(window.get(), true);
        QVERIFY2(window->property("drawerPage").value<QObject *>(), "the indicator opens its page");
    }
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete _vehicle->property("remoteIDManager").value<QObject *>();
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::batteryIndicator()
{
    QmlTestSupport::WarningCollector warnings;
    BatteryFactGroup *first = addBattery(1, 70, 16.4, 1);
    addBattery(2, 40, 15.9, 1);
    std::unique_ptr<QObject> window = load(QStringLiteral("BatteryIndicator"));
    QVERIFY(window);
    QQuickItem *item = indicator(window.get());
    QVERIFY(item->property("showIndicator").toBool());
    QCOMPARE(item->property("_lowestBatteryId").toInt(), 2);

    auto visibleVisuals = [item]() {
        QStringList labels;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *node) {
            if (node->objectName() == QLatin1String("batteryVisual") && node->isVisible()) {
                labels.append(findItem(node, QStringLiteral("batteryPercentLabel"))->property("text").toString());
            }
            for (QQuickItem *child : node->childItems()) {
                walk(child);
            }
        };
        walk(item);
        return labels;
    };
    QCOMPARE(visibleVisuals(), QStringList({QStringLiteral("40%")}));
    SettingsManager::instance()->batteryIndicatorSettings()->consolidateMultipleBatteries()->setRawValue(false);
    QTRY_COMPARE(visibleVisuals(), QStringList({QStringLiteral("70%"), QStringLiteral("40%")}));

    // The first battery drops below the second: the choice follows after the values settle.
    SettingsManager::instance()->batteryIndicatorSettings()->consolidateMultipleBatteries()->setRawValue(true);
    first->percentRemaining()->setRawValue(99);
    first->percentRemaining()->setRawValue(20);
    QTRY_COMPARE(item->property("_lowestBatteryId").toInt(), 1);
    // Telemetry reaches the page at its group's update tick.
    QTRY_COMPARE(visibleVisuals(), QStringList({QStringLiteral("20%")}));
    first->percentRemaining()->setRawValue(99);
    first->percentRemaining()->setRawValue(99.2);
    QTRY_COMPARE(item->property("_lowestBatteryId").toInt(), 2);

    // Page: one group per battery; only reported values have rows.
    first->percentRemaining()->setRawValue(99.2);
    openPage(window.get(), true);
    QVERIFY(pageItem(window.get(), QStringLiteral("batteryVoltageRow")));
    QVERIFY(pageItem(window.get(), QStringLiteral("batteryPercentRow")));
    QVERIFY(pageItem(window.get(), QStringLiteral("batteryChargeStateRow")));
    QVERIFY(!pageItem(window.get(), QStringLiteral("batteryTemperatureRow")));
    QVERIFY(!pageItem(window.get(), QStringLiteral("batteryConsumedRow")));
    QVERIFY(!pageItem(window.get(), QStringLiteral("batteryFunctionRow")));
    QCOMPARE(pageItem(window.get(), QStringLiteral("batteryGroup"))->property("heading").toString(), QStringLiteral("Battery 1"));

    // Above 98.9 % reads "100%"; one battery heads its group "Battery Status".
    _batteries->removeAt(1);
    QTRY_COMPARE(visibleVisuals(), QStringList({QStringLiteral("100%")}));
    QTRY_COMPARE(pageItem(window.get(), QStringLiteral("batteryGroup"))->property("heading").toString(), QStringLiteral("Battery Status"));
    window.reset();
    QCOMPARE(warnings.take(), QStringList());
}

// A threshold typed out of order is corrected by the setting, which may keep the value it had:
// the field shows the stored value after Enter, not the typed one.
void ToolbarIndicatorsTest::batteryThresholdFieldsShowTheStoredValue_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("threshold1");
    QTest::addColumn<int>("threshold2");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("second above the first") << 2 << 61 << 60 << "90" << 60;
    QTest::newRow("first below the second") << 1 << 61 << 60 << "50" << 61;
    QTest::newRow("first above the range") << 1 << 99 << 60 << "150" << 99;
    QTest::newRow("second taken") << 2 << 80 << 60 << "40" << 40;
}

void ToolbarIndicatorsTest::batteryThresholdFieldsShowTheStoredValue()
{
    QFETCH(int, field);
    QFETCH(int, threshold1);
    QFETCH(int, threshold2);
    QFETCH(QString, typed);
    QFETCH(int, stored);

    BatteryIndicatorSettings *settings = SettingsManager::instance()->batteryIndicatorSettings();
    settings->threshold2()->setRawValue(16);
    settings->threshold1()->setRawValue(threshold1);
    settings->threshold2()->setRawValue(threshold2);
    QTRY_COMPARE(settings->threshold1()->rawValue().toInt(), threshold1);
    QTRY_COMPARE(settings->threshold2()->rawValue().toInt(), threshold2);

    QmlTestSupport::WarningCollector warnings;
    addBattery(1, 70, 16.4, 1);
    std::unique_ptr<QObject> window = load(QStringLiteral("BatteryIndicator"));
    QVERIFY(window);
    auto *quickWindow = qobject_cast<QQuickWindow *>(window.get());
    openPage(window.get(), true);
    QQuickItem *input = pageItem(window.get(), QStringLiteral("batteryThreshold%1Field").arg(field));
    QVERIFY(input);
    QTRY_VERIFY(input->isVisible());
    const QPointF centre = input->mapToScene(QPointF(input->width() / 2, input->height() / 2));
    QTest::mouseClick(quickWindow, Qt::LeftButton, {}, centre.toPoint());
    QTRY_VERIFY(input->hasActiveFocus());
    QTest::keySequence(quickWindow, QKeySequence::SelectAll);
    QTest::keyClick(quickWindow, Qt::Key_Backspace);
    for (const QChar character : typed) {
        QTest::keyClick(quickWindow, character.toLatin1());
    }
    QTest::keyClick(quickWindow, Qt::Key_Return);

    Fact *fact = field == 1 ? settings->threshold1() : settings->threshold2();
    QTRY_COMPARE(fact->rawValue().toInt(), stored);
    QTRY_COMPARE(input->property("text").toString(), QString::number(stored));
    window.reset();
    settings->threshold1()->setRawValue(80);
    settings->threshold2()->setRawValue(60);
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::escIndicator()
{
    QmlTestSupport::WarningCollector warnings;
    EscStatusFactGroup *first = addEsc(0, 4, 0b0111, 0);
    for (int i = 1; i < 4; ++i) {
        addEsc(i, 4, 0b0111, 0);
    }
    first->temperature()->setRawValue(32767);
    std::unique_ptr<QObject> window = load(QStringLiteral("EscIndicator"));
    QVERIFY(window);
    QQuickItem *item = indicator(window.get());
    QCOMPARE(findItem(item, QStringLiteral("escOnlineCount"))->property("text").toString(), QStringLiteral("3"));
    QCOMPARE(findItem(item, QStringLiteral("escHealth"))->property("text").toString(), QStringLiteral("ERR"));
    first->info()->setRawValue(0b1111);
    QTRY_COMPARE(findItem(item, QStringLiteral("escHealth"))->property("text").toString(), QStringLiteral("OK"));

    // Over current on motor 2: the indicator errs, the page marks that motor.
    qobject_cast<EscStatusFactGroup *>(_escs->get(1))->failureFlags()->setRawValue(2);
    qobject_cast<EscStatusFactGroup *>(_escs->get(1))->errorCount()->setRawValue(5);
    QTRY_COMPARE(findItem(item, QStringLiteral("escHealth"))->property("text").toString(), QStringLiteral("ERR"));
    openPage(window.get());
    QCOMPARE(pageItem(window.get(), QStringLiteral("escHealthyMotors"))->property("labelText").toString(), QStringLiteral("3/4"));
    QCOMPARE(pageItem(window.get(), QStringLiteral("escTotalErrors"))->property("labelText").toString(), QStringLiteral("5"));
    QStringList headings;
    QList<QQuickItem *> groups;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *node) {
        if (node->objectName() == QLatin1String("escGroup")) {
            groups.append(node);
            headings.append(node->property("heading").toString());
        }
        for (QQuickItem *child : node->childItems()) {
            walk(child);
        }
    };
    walk(window->property("drawerPage").value<QQuickItem *>());
    QCOMPARE(headings, QStringList({"Motor 1 ", "Motor 2 - OFFLINE", "Motor 3 ", "Motor 4 "}));
    QCOMPARE(groups.at(1)->property("outerBorderColor").value<QColor>(),
             _global->property("globalPalette").value<QObject *>()->property("colorRed").value<QColor>());
    QVERIFY(findItem(groups.at(0), QStringLiteral("escTemperature"))->property("text").toString().startsWith(QStringLiteral("N/A ")));
    window.reset();
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::gpsIndicators()
{
    QmlTestSupport::WarningCollector warnings;
    auto *rtk = qobject_cast<FactGroup *>(GPSManager::instance()->gpsRtkFactGroup());
    QVERIFY(rtk);
    Fact *connected = rtk->getFact(QStringLiteral("connected"));

    // No vehicle, no RTK base: neither shows; with the base, the RTK indicator.
    _manager->setProperty("activeVehicle", QVariant::fromValue<QObject *>(nullptr));
    std::unique_ptr<QObject> rtkWindow = load(QStringLiteral("RTKGPSIndicator"));
    std::unique_ptr<QObject> vehicleWindow = load(QStringLiteral("VehicleGPSIndicator"));
    QVERIFY(rtkWindow && vehicleWindow);
    QVERIFY(!indicator(rtkWindow.get())->property("showIndicator").toBool());
    QVERIFY(!indicator(vehicleWindow.get())->property("showIndicator").toBool());
    connected->setRawValue(true);
    // Telemetry reaches the page at its group's update tick.
    QTRY_VERIFY(indicator(rtkWindow.get())->property("showIndicator").toBool());
    QVERIFY(findItem(indicator(rtkWindow.get()), QStringLiteral("gpsRtkMark"), true));
    QVERIFY(!findItem(indicator(rtkWindow.get()), QStringLiteral("gpsValues"), true));
    QCOMPARE(findItem(indicator(rtkWindow.get()), QStringLiteral("gpsIcon"))->opacity(), 0.5);
    connected->setRawValue(false);

    // A vehicle with GPS telemetry: values only once HDOP is known.
    _manager->setProperty("activeVehicle", QVariant::fromValue(_vehicle));
    QTRY_VERIFY(!indicator(rtkWindow.get())->property("showIndicator").toBool());
    QVERIFY(!findItem(indicator(vehicleWindow.get()), QStringLiteral("gpsValues"), true));
    _gps->count()->setRawValue(14);
    _gps->hdop()->setRawValue(0.86);
    _gps->systemErrors()->setRawValue(5);
    QTRY_VERIFY(findItem(indicator(vehicleWindow.get()), QStringLiteral("gpsValues"), true));
    QCOMPARE(findItem(indicator(vehicleWindow.get()), QStringLiteral("gpsHdop"))->property("text").toString(), QStringLiteral("0.9"));
    openPage(vehicleWindow.get(), true);
    QCOMPARE(pageItem(vehicleWindow.get(), QStringLiteral("gpsErrorRow"))->property("labelText").toString(), QStringLiteral("Multiple errors"));
    QVERIFY(!pageItem(vehicleWindow.get(), QStringLiteral("rtkGpsStatus")));

    // Default receiver (Trimble): survey-in shows the duration slider only.
    QVERIFY(pageItem(vehicleWindow.get(), QStringLiteral("rtkMinDurationSlider")));
    QVERIFY(!pageItem(vehicleWindow.get(), QStringLiteral("rtkAccuracySlider")));
    rtkWindow.reset();
    vehicleWindow.reset();
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::signalIndicators()
{
    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> rcWindow = load(QStringLiteral("RCRSSIIndicator"));
    std::unique_ptr<QObject> telemetryWindow = load(QStringLiteral("TelemetryRSSIIndicator"));
    QVERIFY(rcWindow && telemetryWindow);
    QQuickItem *rc = indicator(rcWindow.get());
    QQuickItem *telemetry = indicator(telemetryWindow.get());

    const QList<QPair<int, QString>> rssi = {{0, ""}, {255, ""}, {94, "Signal80"}, {100, "Signal100"}};
    for (const auto &[value, image] : rssi) {
        _rcRSSI->setRawValue(value);
        QCOMPARE(rc->property("showIndicator").toBool(), !image.isEmpty());
        if (!image.isEmpty()) {
            QCOMPARE(findItem(rc, QStringLiteral("signalImage"))->property("source").toString(), QStringLiteral("/qmlimages/%1.svg").arg(image));
        }
    }
    openPage(rcWindow.get());
    QCOMPARE(pageItem(rcWindow.get(), QStringLiteral("rcRSSIRow"))->property("labelText").toString(), QStringLiteral("100%"));

    // A vehicle without radio support (ArduSub) never shows it.
    _vehicle->property("supports").value<QObject *>()->setProperty("radio", false);
    QVERIFY(!rc->property("showIndicator").toBool());

    // Telemetry: lrssi 0 means none received; a negative dBm value is a reading.
    QVERIFY(!telemetry->property("showIndicator").toBool());
    _radioStatus->lrssi()->setRawValue(-71);
    _radioStatus->rxErrors()->setRawValue(3);
    QTRY_VERIFY(telemetry->property("showIndicator").toBool());
    openPage(telemetryWindow.get());
    QCOMPARE(pageItem(telemetryWindow.get(), QStringLiteral("telemetry_lrssi"))->property("labelText").toString(), QStringLiteral("-71 dBm"));
    QCOMPARE(pageItem(telemetryWindow.get(), QStringLiteral("telemetry_rxErrors"))->property("labelText").toString(), QStringLiteral("3"));
    rcWindow.reset();
    telemetryWindow.reset();
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::remoteIDPage()
{
    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> remoteID(fake(QStringLiteral("FakeRemoteIDManager")));
    remoteID->setProperty("ridDeviceCommsGood", false);
    _vehicle->setProperty("remoteIDManager", QVariant::fromValue(remoteID.get()));
    std::unique_ptr<QObject> window = load(QStringLiteral("RemoteIDIndicator"));
    QVERIFY(window);
    QQuickItem *item = indicator(window.get());
    QCOMPARE(item->property("remoteIDState").toInt(), 2);

    // Not connected: only the connection tile, no emergency control.
    openPage(window.get(), true);
    QVERIFY(pageItem(window.get(), QStringLiteral("ridFlag_RID COMMS")));
    QCOMPARE(findItem(pageItem(window.get(), QStringLiteral("ridFlag_RID COMMS")), QStringLiteral("ridFlagText"))->property("text").toString(),
             QStringLiteral("NOT CONNECTED"));
    QVERIFY(!pageItem(window.get(), QStringLiteral("ridFlag_ARM STATUS")));
    QVERIFY(!pageItem(window.get(), QStringLiteral("ridEmergencyButton")));

    // Connected with an emergency declared: red, and the button clears it.
    remoteID->setProperty("ridDeviceCommsGood", true);
    remoteID->setProperty("emergencyDeclared", true);
    QCOMPARE(item->property("remoteIDState").toInt(), 2);
    QVERIFY(pageItem(window.get(), QStringLiteral("ridFlag_ARM STATUS")));
    QCOMPARE(pageItem(window.get(), QStringLiteral("ridEmergencyLabel"))->property("text").toString(), QStringLiteral("Clear Emergency"));
    QCOMPARE(pageItem(window.get(), QStringLiteral("ridEmergencyMouseArea"))->property("pressAndHoldInterval").toInt(), 3000);
    // The button holds its label in Ukrainian too, where "Clear Emergency" is twice as long.
    QQuickItem *emergencyLabel = pageItem(window.get(), QStringLiteral("ridEmergencyLabel"));
    emergencyLabel->setProperty("text", QStringLiteral("Скасувати аварійну ситуацію"));
    QTRY_VERIFY2(pageItem(window.get(), QStringLiteral("ridEmergencyButton"))->width() >= emergencyLabel->implicitWidth(),
             qPrintable(QString::number(emergencyLabel->implicitWidth())));
    remoteID->setProperty("emergencyDeclared", false);
    QCOMPARE(item->property("remoteIDState").toInt(), 0);
    QCOMPARE(pageItem(window.get(), QStringLiteral("ridEmergencyMouseArea"))->property("pressAndHoldInterval").toInt(), 800);

    // The self-ID texts stop at 23 characters.
    for (const QString &name : {QStringLiteral("ridSelfIDFree"), QStringLiteral("ridSelfIDExtended"), QStringLiteral("ridSelfIDEmergency")}) {
        QQuickItem *field = pageItem(window.get(), name, false);
        QVERIFY2(field, qPrintable(name));
        QCOMPARE(field->property("textField").value<QObject *>()->property("maximumLength").toInt(), 23);
    }
    window.reset();
    _vehicle->setProperty("remoteIDManager", QVariant());
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::operatorControlRequests()
{
    QmlTestSupport::WarningCollector warnings;
    SettingsManager::instance()->mavlinkSettings()->gcsMavlinkSystemID()->setRawValue(255);
    _vehicle->setProperty("gcsMain", 255);
    std::unique_ptr<QObject> window = load(QStringLiteral("GCSControlIndicator"));
    QVERIFY(window);
    QQuickItem *item = indicator(window.get());

    // Before the first control status the indicator is hidden and requests are ignored.
    QVERIFY(!item->property("showIndicator").toBool());
    QMetaObject::invokeMethod(_vehicle, "requestOperatorControlReceived", Q_ARG(int, 7), Q_ARG(int, 0), Q_ARG(int, 5));
    QVERIFY(!window->property("drawerPage").value<QObject *>());

    _vehicle->setProperty("firstControlStatusReceived", true);
    QVERIFY(item->property("showIndicator").toBool());
    QVERIFY(item->property("isThisGCSinControl").toBool());

    // A request without a timeout counts down the setting's default of 10 s; one with 5 s, 5 s.
    QMetaObject::invokeMethod(_vehicle, "requestOperatorControlReceived", Q_ARG(int, 7), Q_ARG(int, 1), Q_ARG(int, 0));
    QCOMPARE(item->property("receivedRequestTimeoutMs").toInt(), 10000);
    QCOMPARE(item->property("requestSysIdRequestingControl").toInt(), 7);
    QVERIFY(window->property("drawerPage").value<QObject *>());
    QCOMPARE(window->property("drawerPage").value<QObject *>()->objectName(), QStringLiteral("gcsControlRequestPage"));
    QObject *tracker = pageItem(window.get(), QStringLiteral("gcsRequestTracker"), false);
    QVERIFY(tracker && tracker->property("running").toBool());
    QCOMPARE(tracker->property("timeoutSeconds").toDouble(), 10.0);

    QMetaObject::invokeMethod(_vehicle, "requestOperatorControlReceived", Q_ARG(int, 9), Q_ARG(int, 0), Q_ARG(int, 5));
    QCOMPARE(item->property("receivedRequestTimeoutMs").toInt(), 5000);
    tracker = pageItem(window.get(), QStringLiteral("gcsRequestTracker"), false);
    QCOMPARE(tracker->property("timeoutSeconds").toDouble(), 5.0);
    window.reset();
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::operatorControlChange()
{
    QmlTestSupport::WarningCollector warnings;
    SettingsManager::instance()->mavlinkSettings()->gcsMavlinkSystemID()->setRawValue(255);
    _vehicle->setProperty("gcsMain", 255);
    _vehicle->setProperty("firstControlStatusReceived", true);
    std::unique_ptr<QObject> window = load(QStringLiteral("GCSControlIndicator"));
    QVERIFY(window);
    openPage(window.get());
    QCOMPARE(pageItem(window.get(), QStringLiteral("gcsSystemInControl"))->property("text").toString(), QStringLiteral("This GCS (255)"));

    // In control with takeover not allowed: "Change" waits for the box.
    QQuickItem *change = pageItem(window.get(), QStringLiteral("gcsChangeButton"));
    QVERIFY(change);
    QVERIFY(!change->isEnabled());
    SettingsManager::instance()->flyViewSettings()->requestControlAllowTakeover()->setRawValue(true);
    QVERIFY(change->isEnabled());
    QMetaObject::invokeMethod(change, "clicked");
    const QVariantList requests = _vehicle->property("controlRequests").toList();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).toMap().value(QStringLiteral("allowTakeover")).toBool(), true);

    // Another station in control without takeover: a request with the setting's timeout,
    // and the button waits for its countdown.
    _vehicle->setProperty("gcsMain", 3);
    QVERIFY(!pageItem(window.get(), QStringLiteral("gcsChangeButton")));
    QQuickItem *send = pageItem(window.get(), QStringLiteral("gcsSendRequestButton"));
    QVERIFY(send);
    QCOMPARE(send->property("text").toString(), QStringLiteral("Send Request"));
    QMetaObject::invokeMethod(send, "clicked");
    const QVariantMap sent = _vehicle->property("controlRequests").toList().last().toMap();
    QCOMPARE(sent.value(QStringLiteral("timeout")).toInt(),
             SettingsManager::instance()->flyViewSettings()->requestControlTimeout()->rawValue().toInt());
    QVERIFY(!send->isEnabled());
    QVERIFY(pageItem(window.get(), QStringLiteral("gcsRequestSentLabel")));
    window.reset();
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::joystickIndicator()
{
    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> window = load(QStringLiteral("JoystickIndicator"));
    QVERIFY(window);
    QQuickItem *item = indicator(window.get());
    QVERIFY(!item->property("showIndicator").toBool());

    QObject *joystick = fake(QStringLiteral("FakeJoystick"));
    joystick->setParent(_scratch);
    _joystickManager->setProperty("activeJoystick", QVariant::fromValue(joystick));
    QVERIFY(item->property("showIndicator").toBool());
    // A vehicle it does not fly: orange.
    QCOMPARE(findItem(item, QStringLiteral("joystickIcon"))->property("color").value<QColor>(), QColor("orange"));

    openPage(window.get(), true);
    auto row = [&](const QString &name) { return pageItem(window.get(), name); };
    QCOMPARE(row(QStringLiteral("joystickEnabled"))->property("labelText").toString(), QStringLiteral("No"));
    QCOMPARE(row(QStringLiteral("joystickType"))->property("labelText").toString(), QStringLiteral("Gamepad"));
    QVERIFY(!row(QStringLiteral("joystickConnection")));
    QCOMPARE(row(QStringLiteral("joystickInputs"))->property("labelText").toString(), QStringLiteral("6 axes, 15 buttons"));
    // SDL2 gives no battery percentage: no battery row.
    QVERIFY(!row(QStringLiteral("joystickBattery")));
    QCOMPARE(row(QStringLiteral("joystickFeatures"))->property("labelText").toString(), QStringLiteral("Rumble"));
    QCOMPARE(row(QStringLiteral("joystickPlayer"))->property("labelText").toString(), QStringLiteral("1"));
    QCOMPARE(row(QStringLiteral("joystickVendorProduct"))->property("labelText").toString(), QStringLiteral("0x045E / 0x02EA"));

    joystick->setProperty("batteryPercent", 15);
    joystick->setProperty("powerState", QStringLiteral("Low"));
    QCOMPARE(row(QStringLiteral("joystickBattery"))->property("labelText").toString(), QStringLiteral("15% (Low)"));
    QCOMPARE(row(QStringLiteral("joystickBattery"))->property("valueColor").value<QColor>(),
             _global->property("globalPalette").value<QObject *>()->property("colorRed").value<QColor>());
    QCOMPARE(row(QStringLiteral("joystickEnabled"))->property("valueColor").value<QColor>(), QColor("orange"));

    _joystickManager->setProperty("activeJoystickEnabledForActiveVehicle", true);
    QCOMPARE(row(QStringLiteral("joystickEnabled"))->property("labelText").toString(), QStringLiteral("Yes"));
    _manager->setProperty("activeVehicle", QVariant::fromValue<QObject *>(nullptr));
    QCOMPARE(row(QStringLiteral("joystickEnabled"))->property("labelText").toString(), QStringLiteral("No Vehicle"));
    QVERIFY(findItem(item, QStringLiteral("joystickIcon"))->property("color").value<QColor>() != QColor("orange"));
    window.reset();
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::vehicleSelector()
{
    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> window = load(QStringLiteral("MultiVehicleSelector"));
    QVERIFY(window);
    QQuickItem *item = indicator(window.get());
    QVERIFY(!item->property("showIndicator").toBool());
    QCOMPARE(item->property("vehicleEntries").toList().size(), 0);

    QObject *second = fake(QStringLiteral("FakeVehicle"));
    second->setParent(_scratch);
    second->setProperty("id", 42);
    _vehicles->append(second);
    QVERIFY(item->property("showIndicator").toBool());
    QCOMPARE(findItem(item, QStringLiteral("vehicleSelectorLabel"))->property("text").toString(), QStringLiteral("Vehicle 1"));

    openPage(window.get());
    QVERIFY(pageItem(window.get(), QStringLiteral("vehicleEntry_1")));
    QQuickItem *entry = pageItem(window.get(), QStringLiteral("vehicleEntry_42"));
    QVERIFY(entry);
    QCOMPARE(entry->property("text").toString(), QStringLiteral("Vehicle 42"));
    QCOMPARE(entry->property("checked").toBool(), false);
    QMetaObject::invokeMethod(entry, "clicked");
    QCOMPARE(_manager->property("activeVehicle").value<QObject *>(), second);
    QCOMPARE(_manager->property("lookedUpIds").toList(), (QVariantList{42}));
    QVERIFY(!window->property("drawerPage").value<QObject *>());
    QCOMPARE(findItem(item, QStringLiteral("vehicleSelectorLabel"))->property("text").toString(), QStringLiteral("Vehicle 42"));
    window.reset();
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::gimbalIndicator()
{
    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> controller(fake(QStringLiteral("FakeGimbalController")));
    auto *gimbals = new QmlObjectListModel(_scratch);
    controller->setProperty("gimbals", QVariant::fromValue<QObject *>(gimbals));
    _vehicle->setProperty("gimbalController", QVariant::fromValue(controller.get()));
    std::unique_ptr<QObject> window = load(QStringLiteral("GimbalIndicator"));
    QVERIFY(window);
    QQuickItem *item = indicator(window.get());
    QVERIFY(!item->property("showIndicator").toBool());

    auto *first = new Gimbal(_scratch);
    first->deviceId()->setRawValue(154);
    first->absolutePitch()->setRawValue(-12.5);
    first->absoluteYaw()->setRawValue(87.0);
    first->bodyYaw()->setRawValue(5.0);
    auto *second = new Gimbal(_scratch);
    second->deviceId()->setRawValue(155);
    gimbals->append(first);
    gimbals->append(second);
    controller->setProperty("activeGimbal", QVariant::fromValue<QObject *>(second));
    QVERIFY(item->property("showIndicator").toBool());
    QVERIFY(findItem(item, QStringLiteral("gimbalDeviceId"), true));
    QCOMPARE(findItem(item, QStringLiteral("gimbalDeviceId"))->property("text").toString(), QStringLiteral("155"));
    controller->setProperty("activeGimbal", QVariant::fromValue<QObject *>(first));
    QCOMPARE(findItem(item, QStringLiteral("gimbalStateText"))->property("text").toString(), QStringLiteral("Yaw follow"));
    QVERIFY(findItem(item, QStringLiteral("gimbalYawText"))->property("text").toString().startsWith(QStringLiteral("Az: 87")));
    first->setYawLock(true);
    QCOMPARE(findItem(item, QStringLiteral("gimbalStateText"))->property("text").toString(), QStringLiteral("Yaw locked"));
    first->setRetracted(true);
    QCOMPARE(findItem(item, QStringLiteral("gimbalStateText"))->property("text").toString(), QStringLiteral("Retracted"));
    GimbalControllerSettings *settings = SettingsManager::instance()->gimbalControllerSettings();
    settings->toolbarIndicatorShowAzimuth()->setRawValue(false);
    QVERIFY(findItem(item, QStringLiteral("gimbalYawText"))->property("text").toString().startsWith(QStringLiteral("Y: 5")));
    settings->toolbarIndicatorShowAzimuth()->setRawValue(true);

    // The page preselects the active gimbal; "Tilt 90" points straight down relative to the body.
    openPage(window.get(), true);
    QCOMPARE(pageItem(window.get(), QStringLiteral("gimbalCombo"))->property("currentIndex").toInt(), 0);
    QMetaObject::invokeMethod(pageItem(window.get(), QStringLiteral("gimbalTilt90Button")), "clicked");
    QCOMPARE(controller->property("commands").toStringList(), QStringList({QStringLiteral("pitchBodyYaw -90 0")}));
    QVERIFY(!window->property("drawerPage").value<QObject *>());

    // Several refused commands in a row open one dialog until it closes.
    QMetaObject::invokeMethod(controller.get(), "showAcquireGimbalControlPopup");
    QVariantMap message = _global->property("lastMessage").toMap();
    QCOMPARE(message.value(QStringLiteral("title")).toString(), QStringLiteral("Request Gimbal Control?"));
    QCOMPARE(message.value(QStringLiteral("text")).toString(), QStringLiteral("Command not sent. Another user has control of the gimbal."));
    _global->setProperty("lastMessage", QVariant());
    QMetaObject::invokeMethod(controller.get(), "showAcquireGimbalControlPopup");
    QMetaObject::invokeMethod(controller.get(), "showAcquireGimbalControlPopup");
    QVERIFY(_global->property("lastMessage").isNull() || !_global->property("lastMessage").isValid()
            || _global->property("lastMessage").toMap().isEmpty());
    message.value(QStringLiteral("accept")).value<QJSValue>().call();
    QCOMPARE(controller->property("commands").toStringList().last(), QStringLiteral("acquire"));
    message.value(QStringLiteral("close")).value<QJSValue>().call();
    QMetaObject::invokeMethod(controller.get(), "showAcquireGimbalControlPopup");
    QVERIFY(!_global->property("lastMessage").toMap().isEmpty());

    window.reset();
    _vehicle->setProperty("gimbalController", QVariant());
    QCOMPARE(warnings.take(), QStringList());
}

void ToolbarIndicatorsTest::audioMute()
{
    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> window = load(QStringLiteral("AudioMuteIndicator"));
    QVERIFY(window);
    QQuickItem *item = indicator(window.get());
    Fact *muted = SettingsManager::instance()->appSettings()->audioMuted();
    QVERIFY(item->property("showIndicator").toBool());
    QCOMPARE(findItem(item, QStringLiteral("audioMuteIcon"))->property("source").toString(), QStringLiteral("/InstrumentValueIcons/volume-up.svg"));
    openPage(window.get());
    QCOMPARE(muted->rawValue().toBool(), true);
    QCOMPARE(findItem(item, QStringLiteral("audioMuteIcon"))->property("source").toString(), QStringLiteral("/InstrumentValueIcons/volume-off.svg"));
    openPage(window.get());
    QCOMPARE(muted->rawValue().toBool(), false);
    window.reset();
    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(ToolbarIndicatorsTest)
#include "ToolbarIndicatorsTest.moc"
