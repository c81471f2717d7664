#include "ConnectedSimulatedVehicle.h"
#include "QmlTestSupport.h"
#include "VehicleConfigSceneSupport.h"

#include "FakeJoystick.h"
#include "Fact.h"
#include "JoystickManager.h"
#include "JoystickManagerSettings.h"
#include "JoystickSettings.h"
#include "JoystickActiveVehicle.h"
#include "MavlinkActionsSettings.h"
#include "AppSettings.h"
#include "SettingsManager.h"
#include "SwitchableCorePlugin.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

Q_IMPORT_QML_PLUGIN(Zelvaro_VehicleSetupPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_APMPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

using namespace ConnectedSimulatedVehicle;

// The joystick page in the vehicle configuration view, offscreen, with fake joysticks found
// through the manager's discovery: calibrated by moving the sticks as the page asks, buttons
// assigned through their drop-downs, joystick control enabled for a simulated vehicle.
class JoystickPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void calibratesWithoutVehicle();
    void tooFewAxesIsTold();
    void userActionsOfferedWithoutVehicle();
    void repeatBoxFollowsAction();
    void buttonsSettingsAndControlWithVehicle();
    void gamepadRefusedUntilCalibratedAndMonitored();
    void deviceChoiceFollowsCoreOption_data();
    void deviceChoiceFollowsCoreOption();

private:
    void _createScene();
    QQuickItem *_item(const QString &name) const;
    bool _click(const QString &name);
    bool _choose(const QString &comboName, const QString &entry);
    QString _text(const QString &name) const;
    void _calibrateThroughPage(FakeJoystick *stick);
    // The Buttons tab of a joystick plugged in with no vehicle.
    void _openButtonsWithoutVehicle(FakeJoystick *stick);

    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    std::unique_ptr<JoystickTestSupport::FakeDiscovery> _discovery;
    SwitchableCorePlugin _corePlugin;
    std::unique_ptr<JoystickActiveVehicle> _joystickVehicle;
};

void JoystickPageTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    QVERIFY(initServices());
    VehicleConfigScene::registerTypes();
    _engine = VehicleConfigScene::makeEngine();
    QVERIFY(_engine);
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine);
    global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
    _engine->rootContext()->setContextProperty(QStringLiteral("joystickManager"), JoystickManager::instance());
    _joystickVehicle = std::make_unique<JoystickActiveVehicle>(JoystickManager::instance(), MultiVehicleManager::instance());
    _discovery = std::make_unique<JoystickTestSupport::FakeDiscovery>();
}

void JoystickPageTest::cleanup()
{
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _discovery->plug({});
    QmlTestSupport::zelvaroGlobal(*_engine)->setProperty("corePlugin", QVariant::fromValue<QObject *>(nullptr));
    _corePlugin.switchable.flipped.clear();
    const QStringList warnings = _warnings ? _warnings->take() : QStringList();
    _warnings.reset();
    QCOMPARE(warnings, QStringList());
}

void JoystickPageTest::cleanupTestCase()
{
    _discovery.reset();
    _engine.reset();
}

void JoystickPageTest::_createScene()
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _window = VehicleConfigScene::create(*_engine);
    QVERIFY(_window);
}

QQuickItem *JoystickPageTest::_item(const QString &name) const
{
    return QmlTestSupport::findInWindow(qobject_cast<QQuickWindow *>(_window.get()), name, true);
}

bool JoystickPageTest::_click(const QString &name)
{
    if (!QmlTestSupport::clickCentre(_item(name))) {
        qWarning() << "no enabled visible item" << name;
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// Opens the drop-down and clicks the entry, as a person picks it.
bool JoystickPageTest::_choose(const QString &comboName, const QString &entry)
{
    QQuickItem *combo = _item(comboName);
    if (!combo || !_click(comboName)) {
        return false;
    }
    // A model written in QML as a list arrives wrapped in a QJSValue.
    const QVariant model = combo->property("model");
    const QStringList entries = model.metaType() == QMetaType::fromType<QJSValue>() ? model.value<QJSValue>().toVariant().toStringList() : model.toStringList();
    const int index = entries.indexOf(entry);
    auto *popup = combo->property("popup").value<QObject *>();
    if (index < 0 || !popup || !TestWait::until([popup] { return popup->property("opened").toBool(); })) {
        qWarning() << "no entry or no popup" << comboName << entry;
        return false;
    }
    auto *list = popup->property("contentItem").value<QQuickItem *>();
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
    QQuickItem *delegate = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, index));
    if (!QmlTestSupport::clickCentre(delegate)) {
        return false;
    }
    return TestWait::until([popup] { return !popup->property("visible").toBool(); });
}

QString JoystickPageTest::_text(const QString &name) const
{
    QQuickItem *item = _item(name);
    return item ? item->property("text").toString() : QString();
}

// Calibrate, centre, then each stick to both ends as the status asks, in mode 2: throttle
// on axis 3, yaw 2, roll 0, pitch 1 read upside down as SDL reads it; the last Next stores.
void JoystickPageTest::_calibrateThroughPage(FakeJoystick *stick)
{
    QVERIFY(_click(QStringLiteral("calibrationNextButton")));
    QTRY_VERIFY(_text(QStringLiteral("calibrationStatusText")).contains(QStringLiteral("Center all sticks")));
    QTRY_VERIFY(_item(QStringLiteral("calibrationNextButton"))->isEnabled());
    QVERIFY(_click(QStringLiteral("calibrationNextButton")));

    struct Move { int axis; int value; const char *asks; };
    const Move moves[] = {
        {3, 32767, "Throttle stick all the way up"}, {3, -32768, "Throttle stick all the way down"},
        {2, 32767, "Yaw stick all the way to the right"}, {2, -32768, "Yaw stick all the way to the left"},
        {0, 32767, "Roll stick all the way to the right"}, {0, -32768, "Roll stick all the way to the left"},
        {1, -32768, "Pitch stick all the way up"}, {1, 32767, "Pitch stick all the way down"},
    };
    for (const Move &move : moves) {
        QTRY_VERIFY2(_text(QStringLiteral("calibrationStatusText")).contains(QLatin1String(move.asks)),
                     qPrintable(QStringLiteral("waited for \"%1\", the page says \"%2\"")
                                    .arg(QLatin1String(move.asks), _text(QStringLiteral("calibrationStatusText")))));
        stick->setAxis(move.axis, move.value);
    }
    QTRY_VERIFY(_text(QStringLiteral("calibrationStatusText")).startsWith(QStringLiteral("All settings have been captured")));
    QVERIFY(!stick->settings()->calibrated()->rawValue().toBool());
    // Cancel is offered while calibrating; the stored calibration changes only at this Next.
    QVERIFY(_item(QStringLiteral("calibrationCancelButton"))->isEnabled());
    QVERIFY(_click(QStringLiteral("calibrationNextButton")));
}

void JoystickPageTest::calibratesWithoutVehicle()
{
    // The name comes from the hardware: it is shown as it is, markup and all.
    const QString name = QStringLiteral("Page <b>Stick</b>");
    auto *stick = new FakeJoystick(name, 4, 6);
    stick->settings()->calibrated()->setRawValue(false);
    stick->settings()->axisFrequencyHz()->setRawValue(100);
    QSettings().setValue(QStringLiteral("RadioCalibration/TransmitterMode"), 3);
    _discovery->plug({stick});
    QCOMPARE(JoystickManager::instance()->activeJoystick(), stick);

    _createScene();
    QVERIFY(_click(QStringLiteral("configJoystickButton")));
    QTRY_VERIFY(_item(QStringLiteral("calibrationNextButton")));
    QCOMPARE(_text(QStringLiteral("joystickCalibrationLabel")), QStringLiteral("Requires Calibration"));
    QQuickItem *device = _item(QStringLiteral("joystickDeviceCombo"));
    QCOMPARE(device->property("currentText").toString(), name);
    QCOMPARE(device->property("textFormat").toInt(), int(Qt::PlainText));
    QVERIFY(!_item(QStringLiteral("joystickEnableCheckBox")));
    // The page polls the joystick for configuration: its four axes reach the monitor.
    QTRY_VERIFY(_item(QStringLiteral("calibrationChannelBar_3")));
    QVERIFY(!_item(QStringLiteral("calibrationChannelBar_4")));
    QVERIFY(stick->pollingFlags() & Joystick::PollingForConfiguration);
    QCOMPARE(_text(QStringLiteral("calibrationNextButton")), QStringLiteral("Calibrate"));

    _calibrateThroughPage(stick);
    if (QTest::currentTestFailed()) {
        return;
    }
    QTRY_COMPARE(_text(QStringLiteral("joystickCalibrationLabel")), QStringLiteral("Calibrated"));
    QCOMPARE(_text(QStringLiteral("calibrationNextButton")), QStringLiteral("Calibrate"));
    QCOMPARE(_text(QStringLiteral("calibrationStatusText")), QString());
    QCOMPARE(stick->_getJoystickAxisForAxisFunction(Joystick::rollAxisFunction), 0);
    QCOMPARE(stick->_getJoystickAxisForAxisFunction(Joystick::pitchAxisFunction), 1);
    QCOMPARE(stick->_getJoystickAxisForAxisFunction(Joystick::yawAxisFunction), 2);
    QCOMPARE(stick->_getJoystickAxisForAxisFunction(Joystick::throttleAxisFunction), 3);
    QVERIFY(stick->axisCalibration(1).reversed);
    QVERIFY(!stick->axisCalibration(0).reversed);
    QCOMPARE(stick->axisCalibration(3).max, 32767);
    QCOMPARE(stick->axisCalibration(3).min, -32768);
    // No vehicle: nothing to enable control for.
    QVERIFY(!_item(QStringLiteral("joystickEnableOffer")));

    // Leaving the page ends the configuration polling.
    QVERIFY(_click(QStringLiteral("configSummaryButton")));
    QTRY_VERIFY(!(stick->pollingFlags() & Joystick::PollingForConfiguration));

    // The joystick's mode went with its calibration; the radio's is left as it was.
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(stick->settings()->transmitterMode()->rawValue().toInt(), 2);
    QCOMPARE(QSettings().value(QStringLiteral("RadioCalibration/TransmitterMode")).toInt(), 3);
}

void JoystickPageTest::tooFewAxesIsTold()
{
    auto *stick = new FakeJoystick(QStringLiteral("Three Axes"), 3, 2);
    _discovery->plug({stick});
    _createScene();
    QVERIFY(_click(QStringLiteral("configJoystickButton")));
    QTRY_VERIFY(_item(QStringLiteral("calibrationChannelBar_2")));
    QVERIFY(_click(QStringLiteral("calibrationNextButton")));
    QTRY_VERIFY(_item(QStringLiteral("calibrationChannelMessage")));
    QCOMPARE(_text(QStringLiteral("calibrationChannelMessage")),
             QStringLiteral("Detected 3 channels. At least 4 channels are needed to calibrate."));
    QCOMPARE(_text(QStringLiteral("calibrationNextButton")), QStringLiteral("Calibrate"));
    QCOMPARE(_text(QStringLiteral("calibrationStatusText")), QString());
}

void JoystickPageTest::_openButtonsWithoutVehicle(FakeJoystick *stick)
{
    stick->settings()->calibrated()->setRawValue(false);
    _discovery->plug({stick});
    _createScene();
    QVERIFY(_click(QStringLiteral("configJoystickButton")));
    QTRY_VERIFY(_item(QStringLiteral("joystickTab_Buttons")));
    QVERIFY(_click(QStringLiteral("joystickTab_Buttons")));
    QTRY_VERIFY(_item(QStringLiteral("joystickButtonAction_3")));
}

// The operator's MAVLink actions come from their own file: a button takes one before any
// vehicle is there.
void JoystickPageTest::userActionsOfferedWithoutVehicle()
{
    QTemporaryDir saveDir;
    QVERIFY(saveDir.isValid());
    AppSettings *app = SettingsManager::instance()->appSettings();
    const QVariant savePath = app->savePath()->rawValue();
    app->savePath()->setRawValue(saveDir.path());
    Fact *actionsFile = SettingsManager::instance()->mavlinkActionsSettings()->joystickActionsFile();
    const auto restore = qScopeGuard([app, savePath, actionsFile] {
        actionsFile->setRawValue(QString());
        app->savePath()->setRawValue(savePath);
    });
    const QString folder = app->mavlinkActionsSavePath();
    QVERIFY(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("page-actions.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"fileType": "MavlinkActions", "version": 1,
                   "actions": [{"label": "Open hatch", "description": "Cargo", "mavCmd": 183, "param1": 9}]})");
    file.close();
    actionsFile->setRawValue(QStringLiteral("page-actions.json"));

    auto *stick = new FakeJoystick(QStringLiteral("Actions Stick"), 4, 4);
    _openButtonsWithoutVehicle(stick);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(_choose(QStringLiteral("joystickButtonAction_1"), QStringLiteral("Open hatch")));
    QCOMPARE(stick->getButtonAction(1), QStringLiteral("Open hatch"));
    QCOMPARE(_item(QStringLiteral("joystickButtonAction_1"))->property("currentText").toString(), QStringLiteral("Open hatch"));
}

// Repeat ticked, then an action that cannot repeat: the box shows what is stored, and is offered
// only for actions that repeat (a repeating Arm would never arm).
void JoystickPageTest::repeatBoxFollowsAction()
{
    auto *stick = new FakeJoystick(QStringLiteral("Repeat Stick"), 4, 4);
    _openButtonsWithoutVehicle(stick);
    if (QTest::currentTestFailed()) {
        return;
    }
    const auto box = [this] { return _item(QStringLiteral("joystickButtonRepeat_2")); };
    const auto ticked = [&box] { return box()->property("checked").toBool(); };
    QVERIFY(_choose(QStringLiteral("joystickButtonAction_2"), QStringLiteral("Step Zoom In")));
    QTRY_VERIFY(box()->isEnabled());
    QVERIFY(_click(QStringLiteral("joystickButtonRepeat_2")));
    QVERIFY(stick->getButtonRepeat(2));
    QVERIFY(ticked());
    QVERIFY(_choose(QStringLiteral("joystickButtonAction_2"), QStringLiteral("Arm")));
    QVERIFY(!stick->getButtonRepeat(2));
    QVERIFY(!ticked());
    QVERIFY(!box()->isEnabled());
    // A flag stored for an action that cannot repeat can still be cleared, and then is not offered.
    stick->setButtonAction(2, QStringLiteral("Disarm"));
    stick->setButtonRepeat(2, true);
    emit stick->buttonActionsChanged();
    QTRY_VERIFY(ticked());
    QVERIFY(box()->isEnabled());
    QVERIFY(_click(QStringLiteral("joystickButtonRepeat_2")));
    QVERIFY(!stick->getButtonRepeat(2));
    QVERIFY(!ticked());
    QVERIFY(!box()->isEnabled());
}

void JoystickPageTest::buttonsSettingsAndControlWithVehicle()
{
    Connection connection;
    connection.sim.setAutopilot(MAV_AUTOPILOT_GENERIC);
    QVERIFY(connection.connect());
    auto *first = new FakeJoystick(QStringLiteral("First Stick"), 4, 4);
    auto *second = new FakeJoystick(QStringLiteral("Second Pad"), 6, 5);
    first->settings()->calibrated()->setRawValue(false);
    second->settings()->calibrated()->setRawValue(false);
    SettingsManager::instance()->joystickManagerSettings()->activeJoystickName()->setRawValue(first->name());
    _discovery->plug({first, second});
    QCOMPARE(JoystickManager::instance()->activeJoystick(), first);
    MultiVehicleManager::instance()->setActiveVehicle(connection.vehicle);
    QTRY_VERIFY(JoystickManager::instance()->activeVehicle());

    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("configComponentButton_Joystick")));
    QVERIFY(!_item(QStringLiteral("configJoystickButton")));
    QVERIFY(_click(QStringLiteral("configComponentButton_Joystick")));
    QTRY_VERIFY(_item(QStringLiteral("joystickDeviceCombo")));

    // The other joystick chosen by name becomes the active one and is remembered.
    QVERIFY(_choose(QStringLiteral("joystickDeviceCombo"), second->name()));
    QTRY_COMPARE(JoystickManager::instance()->activeJoystick(), second);
    QCOMPARE(SettingsManager::instance()->joystickManagerSettings()->activeJoystickName()->rawValue().toString(), second->name());
    QTRY_COMPARE(_item(QStringLiteral("joystickDeviceCombo"))->property("currentText").toString(), second->name());

    // Not calibrated: control cannot be enabled yet. A calibration through the page offers it.
    QQuickItem *enable = _item(QStringLiteral("joystickEnableCheckBox"));
    QVERIFY(enable);
    QVERIFY(!enable->isEnabled());
    QVERIFY(_text(QStringLiteral("joystickEnableRefusal")).startsWith(QStringLiteral("Calibrate the joystick first")));
    QVERIFY(!_item(QStringLiteral("joystickEnableOffer")));
    QTRY_VERIFY(_item(QStringLiteral("calibrationChannelBar_5")));
    _calibrateThroughPage(second);
    if (QTest::currentTestFailed()) {
        return;
    }
    QTRY_VERIFY(_item(QStringLiteral("joystickEnableOffer")));
    QVERIFY(enable->isEnabled());
    QVERIFY(_click(QStringLiteral("joystickEnableOfferButton")));
    QVERIFY(JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());
    QTRY_VERIFY(!_item(QStringLiteral("joystickEnableOffer")));
    QVERIFY(enable->property("checked").toBool());

    // Button 2 assigned "Arm" through its drop-down, then back to no action.
    QVERIFY(_click(QStringLiteral("joystickTab_Buttons")));
    QTRY_VERIFY(_item(QStringLiteral("joystickButtonAction_4")));
    QVERIFY(!_item(QStringLiteral("calibrationNextButton")));
    QVERIFY(!(second->pollingFlags() & Joystick::PollingForConfiguration));
    QVERIFY(!_item(QStringLiteral("joystickButtonRepeat_2"))->isEnabled());
    QVERIFY(_choose(QStringLiteral("joystickButtonAction_2"), QStringLiteral("Arm")));
    QCOMPARE(second->getButtonAction(2), QStringLiteral("Arm"));
    QCOMPARE(_item(QStringLiteral("joystickButtonAction_2"))->property("currentText").toString(), QStringLiteral("Arm"));
    QVERIFY(_choose(QStringLiteral("joystickButtonAction_2"), second->buttonActionNone()));
    QCOMPARE(second->getButtonAction(2), second->buttonActionNone());

    // Control off again; then a setting written through its check box reaches the joystick's
    // settings, and a new axis asks for a new calibration before control can be enabled.
    QVERIFY(_click(QStringLiteral("joystickEnableCheckBox")));
    QVERIFY(!JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());
    QVERIFY(_click(QStringLiteral("joystickTab_Settings")));
    // The additional axes are advanced settings, behind their switch while all are at their defaults.
    QTRY_VERIFY(_item(QStringLiteral("joystickAdvancedSwitch")));
    QVERIFY(_item(QStringLiteral("joystickSetting_throttleModeCenterZero")));
    QVERIFY(!_item(QStringLiteral("joystickSetting_throttleSmoothing")));
    QVERIFY(!_item(QStringLiteral("joystickSetting_enableAdditionalAxis1")));
    QVERIFY(_click(QStringLiteral("joystickAdvancedSwitch")));
    QTRY_VERIFY(_item(QStringLiteral("joystickSetting_enableAdditionalAxis1")));
    QCOMPARE(_item(QStringLiteral("joystickSetting_enableAdditionalAxis1"))->property("text").toString(), QStringLiteral("Aux1"));
    QVERIFY(!second->settings()->enableAdditionalAxis1()->rawValue().toBool());
    QVERIFY(_click(QStringLiteral("joystickSetting_enableAdditionalAxis1")));
    QVERIFY(second->settings()->enableAdditionalAxis1()->rawValue().toBool());
    QCOMPARE(_text(QStringLiteral("joystickCalibrationLabel")), QStringLiteral("Requires Calibration"));
    QVERIFY(!enable->isEnabled());
    // Sent as RC overrides, the additional axes are named by their channels.
    QVERIFY(_choose(QStringLiteral("joystickAdditionalAxesFunction"), QStringLiteral("Send using RC_CHANNELS_OVERRIDE")));
    QCOMPARE(second->settings()->additionalAxesFunction()->rawValue().toInt(), 1);
    QCOMPARE(_item(QStringLiteral("joystickSetting_enableAdditionalAxis1"))->property("text").toString(), QStringLiteral("Channel 5"));
    _window.reset();
    connection.disconnect();
}

void JoystickPageTest::gamepadRefusedUntilCalibratedAndMonitored()
{
    // A gamepad reads without a stick calibration, but sends nothing before one: control for
    // the vehicle is refused with the reason shown. Calibrated, it can be enabled; its buttons
    // light up in the monitor as they are pressed.
    Connection connection;
    connection.sim.setAutopilot(MAV_AUTOPILOT_GENERIC);
    QVERIFY(connection.connect());
    auto *pad = new FakeJoystick(QStringLiteral("Page Pad"), 4, 6);
    pad->setFeatures({true, true, false, 0});
    pad->settings()->calibrated()->setRawValue(false);
    _discovery->plug({pad});
    MultiVehicleManager::instance()->setActiveVehicle(connection.vehicle);
    QTRY_VERIFY(JoystickManager::instance()->activeVehicle());

    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("configComponentButton_Joystick")));
    QVERIFY(_click(QStringLiteral("configComponentButton_Joystick")));
    QTRY_VERIFY(_item(QStringLiteral("joystickEnableCheckBox")));
    QCOMPARE(_text(QStringLiteral("joystickCalibrationLabel")), QStringLiteral("Requires Calibration"));
    QVERIFY(!_item(QStringLiteral("joystickEnableCheckBox"))->isEnabled());
    QCOMPARE(_text(QStringLiteral("joystickEnableRefusal")),
             QStringLiteral("Calibrate the joystick first: it sends nothing to the vehicle until it is calibrated."));

    JoystickTestSupport::calibrateFourAxes(pad);
    QTRY_VERIFY(!_item(QStringLiteral("joystickEnableRefusal")));
    QVERIFY(_item(QStringLiteral("joystickEnableCheckBox"))->isEnabled());
    QVERIFY(_click(QStringLiteral("joystickEnableCheckBox")));
    QVERIFY(JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());

    QVERIFY(_click(QStringLiteral("joystickTab_Buttons")));
    QTRY_VERIFY(_item(QStringLiteral("joystickMonitorButton_5")));
    QVERIFY(!_item(QStringLiteral("joystickMonitorButton_2"))->property("pressed").toBool());
    pad->setButton(2, true);
    QTRY_VERIFY(_item(QStringLiteral("joystickMonitorButton_2"))->property("pressed").toBool());
    QVERIFY(!_item(QStringLiteral("joystickMonitorButton_1"))->property("pressed").toBool());
    pad->setButton(2, false);
    QTRY_VERIFY(!_item(QStringLiteral("joystickMonitorButton_2"))->property("pressed").toBool());
    // Its rumble is offered once the device is open.
    QTRY_VERIFY(_item(QStringLiteral("joystickRumbleButton")));

    QVERIFY(_click(QStringLiteral("joystickEnableCheckBox")));
    QVERIFY(!JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());
    _window.reset();
    QTRY_VERIFY(!pad->isRunning());
    connection.disconnect();
}

// An edition may fix the joystick: the page then offers no choice of it, the rest stays.
void JoystickPageTest::deviceChoiceFollowsCoreOption_data()
{
    QTest::addColumn<bool>("allow");
    QTest::newRow("offered") << true;
    QTest::newRow("withheld") << false;
}

void JoystickPageTest::deviceChoiceFollowsCoreOption()
{
    QFETCH(bool, allow);
    if (!allow) {
        _corePlugin.switchable.flipped = {QStringLiteral("allowJoystickSelection")};
    }
    QmlTestSupport::zelvaroGlobal(*_engine)->setProperty("corePlugin", QVariant::fromValue<QObject *>(&_corePlugin));
    _discovery->plug({new FakeJoystick(QStringLiteral("Fixed Stick"), 4, 6)});
    _createScene();
    QVERIFY(_click(QStringLiteral("configJoystickButton")));
    QTRY_VERIFY(_item(QStringLiteral("joystickCalibrationLabel")));
    QCOMPARE(_item(QStringLiteral("joystickDeviceCombo")) != nullptr, allow);
}

ZVR_TEST_MAIN_FUNCTION(JoystickPageTest)
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    JoystickPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "JoystickPageTest.moc"
