#include "ConnectedSimulatedVehicle.h"
#include "QmlTestSupport.h"
#include "../Vehicle/VehicleSetup/VehicleConfigSceneSupport.h"

#include "APMAirframeComponentController.h"
#include "ESP8266ComponentController.h"
#include "FTPController.h"
#include "FTPDirectoryEntryModel.h"
#include "FactPanelController.h"
#include "LoopbackHttpServer.h"
#include "PIDTuningSampler.h"
#include "ParameterManager.h"
#include "QuickLayoutWait.h"
#include "RCControllersRegistration.h"
#include "RadioComponentController.h"
#include "SetupControllersRegistration.h"
#include "SwitchableCorePlugin.h"
#include "VehicleComponent.h"
#include "ZVRMAVLink.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtWidgets/QApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

Q_IMPORT_QML_PLUGIN(Zelvaro_VehicleSetupPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_APMPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr uint32_t kArduPilot450 = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
// Before 4.1 a submarine asks before it sets its frame, and can load the frame's defaults.
constexpr uint32_t kArduSub400 = (4u << 24) | FIRMWARE_VERSION_TYPE_OFFICIAL;

using VehicleConfigScene::findByText;

// The quad of the parameter set, its frame class chosen unless `frameSet` is false: until
// then the other pages only say that the frame comes first.
std::unique_ptr<ConnectedSimulatedVehicle::Connection> connectQuad(bool frameSet = true)
{
    return ConnectedSimulatedVehicle::connectArduPilot(MAV_TYPE_QUADROTOR, kArduPilot450, {}, 1, [frameSet](SimulatedVehicle &sim) {
        ConnectedSimulatedVehicle::loadParamSet(sim, QStringLiteral("copter-quad.params"));
        QList<SimulatedVehicle::Parameter> parameters = sim.componentParameters(1);
        for (SimulatedVehicle::Parameter &parameter : parameters) {
            if (frameSet && parameter.name == QLatin1String("FRAME_CLASS")) {
                parameter.value = 1;
            }
        }
        sim.setComponentParameters(1, parameters);
    });
}

void sendModeChannel(SimulatedVehicle &sim, uint16_t pwm)
{
    mavlink_rc_channels_t channels{};
    channels.chan1_raw = channels.chan2_raw = channels.chan3_raw = channels.chan4_raw = 1500;
    channels.chan5_raw = pwm;
    channels.chan6_raw = channels.chan7_raw = channels.chan8_raw = 1000;
    channels.chan9_raw = channels.chan10_raw = channels.chan11_raw = channels.chan12_raw = UINT16_MAX;
    channels.chan13_raw = channels.chan14_raw = channels.chan15_raw = channels.chan16_raw = UINT16_MAX;
    channels.chan17_raw = channels.chan18_raw = UINT16_MAX;
    channels.chancount = 8;
    sim.sendPayload(MAVLINK_MSG_ID_RC_CHANNELS, channels);
}

} // namespace

// The ArduPilot setup pages and the Wi-Fi bridge page offscreen in the vehicle configuration
// view, on simulated vehicles over loopback UDP, pressed where a person presses.
class APMSetupPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void pagesLoad_data();
    void pagesLoad();
    void frameByPicture();
    void flightModesFollowTransmitter();
    void powerBatteriesAndPresets();
    void failsafesSummaryNamesTheThrottleFailsafe();
    void summaryNamesStoredValues_data();
    void summaryNamesStoredValues();
    void roverFrameByPicture();
    void safetyLoggingAndTuningEdit();
    void escAndServoOutputs();
    void wifiBridgeMasksAndRestarts();
    void motorTestWithoutMotorCount();
    void subThrusterTestStaysUsableWhileArmed();
    void lightsMoveBetweenOutputs();
    void scriptsListPlainNamesOnly();
    void subFrameLoadsDefaults();
    void syslinkAddressAndChannel();
    void subFlightSafetyThresholds();
    void gimbalPageShowsFirstMount();
    void followPageEnablesAndSetsOffsets();
    void sensorsCalibrationsByVehicleType_data();
    void sensorsCalibrationsByVehicleType();
    void sensorsSettingsAndFastCompass();
    void pageNamesTheParametersItLacks();
    void sensorsFollowCoreOptions_data();
    void sensorsFollowCoreOptions();

private:
    void _createScene();
    QQuickWindow *_window() const { return qobject_cast<QQuickWindow *>(_windowObject.get()); }
    QQuickItem *_item(const QString &name) const;
    bool _click(QQuickItem *item);
    bool _click(const QString &name) { return _click(_item(name)); }
    bool _openPage(const QString &page);
    void _typeInto(QQuickItem *field, const QString &text);
    void _key(QQuickItem *item, Qt::Key key);
    QVariant _sim(const QString &name) const { return simParameter(_connection->sim, 1, name); }

    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _windowObject;
    std::unique_ptr<Connection> _connection;
    SwitchableCorePlugin _corePlugin;
};

void APMSetupPagesTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    FirmwarePlugin::setValidateSleepMSecs(10);
    QVERIFY(initServices());
    VehicleConfigScene::registerTypes();
    SetupControllers::registerQmlTypes();
    RCControllers::registerQmlTypes();
    ZVRMAVLink::registerQmlTypes();
    RadioComponentController::registerQmlType();
    qmlRegisterTypesAndRevisions<PIDTuningSampler>("ZVR", 1);
    _engine = VehicleConfigScene::makeEngine();
    QVERIFY(_engine);
}

void APMSetupPagesTest::cleanup()
{
    _windowObject.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList warnings = _warnings ? _warnings->take() : QStringList();
    _warnings.reset();
    _connection.reset();
    QmlTestSupport::zelvaroGlobal(*_engine)->setProperty("corePlugin", QVariant::fromValue<QObject *>(nullptr));
    _corePlugin.switchable.flipped.clear();
    QCOMPARE(warnings, QStringList());
}

void APMSetupPagesTest::cleanupTestCase()
{
    _engine.reset();
}

// Every warning from here to the case's end fails it; the vehicle has connected by now.
void APMSetupPagesTest::_createScene()
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _windowObject = VehicleConfigScene::create(*_engine);
    QVERIFY(_windowObject);
}

QQuickItem *APMSetupPagesTest::_item(const QString &name) const
{
    return _window() ? QmlTestSupport::findInWindow(_window(), name, true) : nullptr;
}

bool APMSetupPagesTest::_click(QQuickItem *item)
{
    return VehicleConfigScene::click(_window(), item);
}

bool APMSetupPagesTest::_openPage(const QString &page)
{
    return VehicleConfigScene::openPage(_window(), page);
}

void APMSetupPagesTest::_typeInto(QQuickItem *field, const QString &text)
{
    QVERIFY(field);
    _click(field);
    QTest::keySequence(_window(), QKeySequence::SelectAll);
    QTest::keyClick(_window(), Qt::Key_Backspace);
    for (const QChar character : text) {
        QTest::keyClick(_window(), character.toLatin1());
    }
    QTest::keyClick(_window(), Qt::Key_Return);
}

// A key pressed on a focused control, as a person uses a combo box from the keyboard.
void APMSetupPagesTest::_key(QQuickItem *item, Qt::Key key)
{
    item->forceActiveFocus();
    QTest::keyClick(_window(), key);
    QCoreApplication::processEvents();
}

// Each page this vehicle lists opens without a warning, with the summaries shown first.
void APMSetupPagesTest::pagesLoad_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("paramSet");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("quad") << int(MAV_TYPE_QUADROTOR) << "copter-quad.params"
                          << QStringList{"Frame", "Flight Modes", "Power", "Flight Safety", "Logging", "ESC", "Servo Outputs",
                                         "Tuning", "Failsafes", "Airspeed", "Motors", "Gimbal", "Remote Support", "Scripting",
                                         "Tuning - Advanced", "Sensors"};
    // The submarine's "Frame" is its own frame page: the airframe page is not offered.
    QTest::newRow("sub") << int(MAV_TYPE_SUBMARINE) << "sub.params"
                         << QStringList{"Power", "Failsafes", "Frame", "Lights", "Gimbal", "Motors", "ESC", "Logging",
                                        "Remote Support", "Scripting", "Flight Safety"};
    QTest::newRow("plane") << int(MAV_TYPE_FIXED_WING) << "plane.params"
                           << QStringList{"Flight Modes", "Power", "Flight Safety", "Logging", "Failsafes", "Airspeed", "Gimbal",
                                          "Motors", "Remote Support", "Scripting"};
    QTest::newRow("heli") << int(MAV_TYPE_HELICOPTER) << "heli.params" << QStringList{"Heli", "Motors"};
}

void APMSetupPagesTest::pagesLoad()
{
    QFETCH(int, type);
    QFETCH(QString, paramSet);
    QFETCH(QStringList, pages);
    _connection = type == MAV_TYPE_QUADROTOR ? connectQuad() : connectArduPilotWithParamSet(MAV_TYPE(type), kArduPilot450, paramSet);
    QVERIFY(_connection);
    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("summaryHeader")));
    for (const QString &page : pages) {
        QVERIFY2(_openPage(page), qPrintable(page));
        QCoreApplication::processEvents();
        // The page itself, not the note that another page comes first.
        QVERIFY2(!_item(QStringLiteral("configMessageText")), qPrintable(page));
    }
}

// The heading names the class; a picture chosen writes its default frame type, then its class.
void APMSetupPagesTest::frameByPicture()
{
    _connection = connectQuad(false);
    QVERIFY(_connection);
    _createScene();
    QVERIFY(_openPage(QStringLiteral("Frame")));
    QTRY_VERIFY(_item(QStringLiteral("airframeHeading")));
    QVERIFY(_item(QStringLiteral("airframeHeading"))->property("text").toString().startsWith(QStringLiteral("Airframe is currently not set.")));

    // Every class the page offers shows its own picture, never the "?" of an unknown frame.
    const QStringList classes{"Quad", "Hexa", "Octa", "OctaQuad", "Y6", "Tri", "DodecaHexa"};
    for (const QString &frameClass : classes) {
        QQuickItem *box = _item(QStringLiteral("frameClass_") + frameClass);
        QVERIFY2(box, qPrintable(frameClass));
        QQuickItem *picture = QmlTestSupport::findItem(box, QStringLiteral("frameImage"), true);
        QVERIFY2(picture, qPrintable(frameClass));
        QVERIFY2(!picture->property("source").toUrl().toString().contains(QLatin1String("AirframeUnknown")), qPrintable(frameClass));
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready: the file is there
    }

    QQuickItem *hexa = _item(QStringLiteral("frameClass_Hexa"));
    QVERIFY(hexa);
    QVERIFY(_click(hexa));
    QTRY_COMPARE(_sim(QStringLiteral("FRAME_CLASS")).toInt(), 2);
    QCOMPARE(_sim(QStringLiteral("FRAME_TYPE")).toInt(), 1);
    QTRY_COMPARE(_item(QStringLiteral("airframeHeading"))->property("text").toString(),
                 QStringLiteral("Currently set to frame class 'Hexa' and frame type 'X'. To change this configuration, select "
                                "the desired frame class below and then reboot the vehicle."));
    QQuickItem *image = QmlTestSupport::findItem(hexa, QStringLiteral("frameImage"), true);
    QVERIFY(image);
    QCOMPARE(image->property("source").toUrl(), QUrl(QStringLiteral("qrc:/qmlimages/Airframe/HexaRotorX.svg")));
    QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready

    // The frame type combo box of the chosen class, from the keyboard: X, then Plus.
    QQuickItem *types = QmlTestSupport::findItem(hexa, QStringLiteral("frameTypeCombo"), true);
    QVERIFY(types);
    _key(types, Qt::Key_Down);
    QTRY_COMPARE(_sim(QStringLiteral("FRAME_TYPE")).toInt(), 0);
    QCOMPARE(image->property("source").toUrl(), QUrl(QStringLiteral("qrc:/qmlimages/Airframe/HexaRotorPlus.svg")));

    // Every frame type a class offers has its own picture too, chosen as a person does: the class's
    // picture, then each row of its frame type box. Tri keeps the type the class before it left.
    for (const QString &frameClass : classes) {
        QQuickItem *box = _item(QStringLiteral("frameClass_") + frameClass);
        QVERIFY(_click(box));
        QTRY_VERIFY2(box->property("_selected").toBool(), qPrintable(frameClass));
        QQuickItem *picture = QmlTestSupport::findItem(box, QStringLiteral("frameImage"), true);
        QQuickItem *combo = QmlTestSupport::findItem(box, QStringLiteral("frameTypeCombo"));
        QVERIFY(picture && combo);
        const int rows = combo->property("visible").toBool() ? combo->property("count").toInt() : 1;
        for (int row = 0; row < rows; row++) {
            if (row > 0) {
                _key(combo, Qt::Key_Down);
                QTRY_COMPARE(combo->property("currentIndex").toInt(), row);
            }
            // The class and its frame type reach the page as the vehicle confirms each write.
            QTRY_VERIFY2(!picture->property("source").toUrl().toString().contains(QLatin1String("AirframeUnknown")),
                         qPrintable(frameClass + QLatin1Char(' ') + combo->property("currentText").toString()));
            QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        }
    }
}

void APMSetupPagesTest::flightModesFollowTransmitter()
{
    _connection = connectQuad();
    QVERIFY(_connection);
    _createScene();
    QVERIFY(_openPage(QStringLiteral("Flight Modes")));
    QTRY_VERIFY(_item(QStringLiteral("flightModeLabel4")));
    sendModeChannel(_connection->sim, 1500);
    QTRY_VERIFY(_item(QStringLiteral("flightModeLabel4"))->property("active").toBool());
    QVERIFY(!_item(QStringLiteral("flightModeLabel1"))->property("active").toBool());
    sendModeChannel(_connection->sim, 1000);
    QTRY_VERIFY(_item(QStringLiteral("flightModeLabel1"))->property("active").toBool());
    QVERIFY(!_item(QStringLiteral("flightModeLabel4"))->property("active").toBool());

    // Each slot's mode reads as the fly view's mode list names it.
    const QStringList flyViewModes = _connection->vehicle->flightModes();
    for (int slot = 1; slot <= 6; slot++) {
        const QString shown = _item(QStringLiteral("flightModeCombo%1").arg(slot))->property("currentText").toString();
        QVERIFY2(flyViewModes.contains(shown), qPrintable(shown));
    }
    QCOMPARE(_item(QStringLiteral("flightModeCombo2"))->property("currentText").toString(), QStringLiteral("Altitude Hold"));

    // The switch options show their choice; a channel without an option parameter has no row.
    QTRY_COMPARE(_item(QStringLiteral("channelOptionCombo9"))->property("currentText").toString(), QStringLiteral("AutoTune"));
    QVERIFY(_item(QStringLiteral("channelOptionLabel7")));
    QVERIFY(!_item(QStringLiteral("channelOptionLabel6")));

    // Simple mode chosen from the keyboard writes both bitmasks.
    _key(_item(QStringLiteral("simpleModeCombo"))->property("comboBox").value<QQuickItem *>(), Qt::Key_Down);
    QTRY_COMPARE(_sim(QStringLiteral("SIMPLE")).toInt(), 63);
    QCOMPARE(_sim(QStringLiteral("SUPER_SIMPLE")).toInt(), 0);
}

// Both batteries listed with their presets; a battery switched off moves to "Disabled Batteries".
void APMSetupPagesTest::powerBatteriesAndPresets()
{
    _connection = connectQuad();
    QVERIFY(_connection);
    _createScene();
    QVERIFY(_openPage(QStringLiteral("Power")));
    QTRY_VERIFY(_item(QStringLiteral("BATT_CAPACITY Battery capacity")));
    QVERIFY(findByText(_window()->contentItem(), QStringLiteral("Battery 1")));
    QVERIFY(findByText(_window()->contentItem(), QStringLiteral("Battery 2")));

    QQuickItem *presets = _item(QStringLiteral("BATT_powerModulePreset"));
    QVERIFY(presets);
    QCOMPARE(presets->property("count").toInt(), 9);
    QCOMPARE(presets->property("currentIndex").toInt(), 1); // 10.1 and 17: the 3DR module
    // The second battery has no scaling to choose a module for: no "Power module" alone.
    QVERIFY(_item(QStringLiteral("BATT_powerModuleLabel")));
    QVERIFY(!_item(QStringLiteral("BATT2_powerModuleLabel")));
    _key(presets, Qt::Key_Down);
    QTRY_COMPARE(_sim(QStringLiteral("BATT_VOLT_MULT")).toFloat(), 12.02f);
    QTRY_COMPARE(_sim(QStringLiteral("BATT_AMP_PERVLT")).toFloat(), 39.877f);

    // First monitor 0, second 4: one battery section and the first among the disabled ones.
    _connection->vehicle->parameterManager()->getParameter(-1, QStringLiteral("BATT_MONITOR"))->setRawValue(0);
    QTRY_VERIFY(findByText(_window()->contentItem(), QStringLiteral("Disabled Batteries")));
    QVERIFY(!_item(QStringLiteral("BATT_CAPACITY Battery capacity")));
    QVERIFY(findByText(_window()->contentItem(), QStringLiteral("Battery 2")));
    QTRY_COMPARE(_sim(QStringLiteral("BATT_MONITOR")).toInt(), 0);
}

void APMSetupPagesTest::failsafesSummaryNamesTheThrottleFailsafe()
{
    _connection = connectQuad();
    QVERIFY(_connection);
    _createScene();
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = _item(QStringLiteral("throttleFailsafeSummary"))));
    QTRY_COMPARE(row->property("valueText").toString(), QStringLiteral("Enabled"));
    _connection->vehicle->parameterManager()->getParameter(-1, QStringLiteral("FS_THR_ENABLE"))->setRawValue(0);
    QTRY_COMPARE(row->property("valueText").toString(), QStringLiteral("Disabled"));
}

// Each vehicle kind names its own values: a rover's frame class 1 is a rover, not a quad.
void APMSetupPagesTest::summaryNamesStoredValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("paramSet");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("value");
    QTest::newRow("quad frame") << int(MAV_TYPE_QUADROTOR) << "copter-quad.params" << "frameClassSummary" << "Quad";
    QTest::newRow("rover frame") << int(MAV_TYPE_GROUND_ROVER) << "rover.params" << "frameClassSummary" << "Rover";
    QTest::newRow("rover throttle") << int(MAV_TYPE_GROUND_ROVER) << "rover.params" << "throttleFailsafeSummary" << "Enabled";
    QTest::newRow("rover action") << int(MAV_TYPE_GROUND_ROVER) << "rover.params" << "roverFailsafeActionSummary" << "Hold";
    QTest::newRow("rover crash") << int(MAV_TYPE_GROUND_ROVER) << "rover.params" << "roverCrashCheckSummary" << "Disabled";
}

void APMSetupPagesTest::summaryNamesStoredValues()
{
    QFETCH(int, type);
    QFETCH(QString, paramSet);
    QFETCH(QString, row);
    QFETCH(QString, value);
    _connection = type == MAV_TYPE_QUADROTOR ? connectQuad() : connectArduPilotWithParamSet(MAV_TYPE(type), kArduPilot450, paramSet);
    QVERIFY(_connection);
    _createScene();
    QQuickItem *summary = nullptr;
    QTRY_VERIFY((summary = _item(row)));
    QTRY_COMPARE(summary->property("valueText").toString(), value);
}

// A rover's frame boxes carry the rover's class names, and the box chosen writes its own class.
void APMSetupPagesTest::roverFrameByPicture()
{
    _connection = connectArduPilotWithParamSet(MAV_TYPE_GROUND_ROVER, kArduPilot450, QStringLiteral("rover.params"));
    QVERIFY(_connection);
    _createScene();
    QVERIFY(_openPage(QStringLiteral("Frame")));
    QTRY_VERIFY(_item(QStringLiteral("airframeHeading")));
    QVERIFY(!_item(QStringLiteral("frameClass_Quad")));
    QQuickItem *boat = _item(QStringLiteral("frameClass_Boat"));
    QVERIFY(boat && _item(QStringLiteral("frameClass_Rover")));
    QVERIFY(_click(boat));
    QTRY_COMPARE(_sim(QStringLiteral("FRAME_CLASS")).toInt(), 2);
    QTRY_COMPARE(_item(QStringLiteral("airframeHeading"))->property("text").toString(),
                 QStringLiteral("Currently set to frame class 'Boat'. To change this configuration, select "
                                "the desired frame class below and then reboot the vehicle."));
    QQuickItem *image = QmlTestSupport::findItem(boat, QStringLiteral("frameImage"), true);
    QVERIFY(image);
    QCOMPARE(image->property("source").toUrl(), QUrl(QStringLiteral("qrc:/qmlimages/Airframe/Boat.svg")));
}

void APMSetupPagesTest::safetyLoggingAndTuningEdit()
{
    _connection = connectQuad();
    QVERIFY(_connection);
    _createScene();

    // Copter 4.5 keeps the return altitude in RTL_ALT (cm): without the unremapped name
    // RTL_ALT_M, a specified return altitude is 1500.
    QVERIFY(_openPage(QStringLiteral("Flight Safety")));
    QTRY_VERIFY(findByText(_window()->contentItem(), QStringLiteral("Return at current altitude")));
    QVERIFY(_click(findByText(_window()->contentItem(), QStringLiteral("Return at current altitude"))));
    QTRY_COMPARE(_sim(QStringLiteral("RTL_ALT")).toInt(), 0);
    QVERIFY(_click(findByText(_window()->contentItem(), QStringLiteral("Return at specified altitude"))));
    QTRY_COMPARE(_sim(QStringLiteral("RTL_ALT")).toInt(), 1500);
    QVERIFY(_click(QStringLiteral("FENCE_ENABLE Enabled")));
    QTRY_COMPARE(_sim(QStringLiteral("FENCE_ENABLE")).toInt(), 1);
    QTRY_VERIFY(_item(QStringLiteral("FENCE_RADIUS Circle radius")));

    QVERIFY(_openPage(QStringLiteral("Logging")));
    QTRY_VERIFY(_item(QStringLiteral("LOG_MAX_FILES Maximum retained log files")));
    QQuickItem *row = _item(QStringLiteral("LOG_MAX_FILES Maximum retained log files"));
    QQuickItem *field = nullptr;
    std::function<void(QQuickItem *)> findField = [&](QQuickItem *item) {
        if (!field && item->inherits("QQuickTextInput")) {
            field = item;
        }
        for (QQuickItem *child : item->childItems()) {
            findField(child);
        }
    };
    findField(row);
    _typeInto(field, QStringLiteral("100"));
    QTRY_COMPARE(_sim(QStringLiteral("LOG_MAX_FILES")).toInt(), 100);
    // A section whose parameters the vehicle lacks has no heading alone on the page.
    const auto sectionShown = [this](const QString &heading) {
        bool shown = false;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible()) {
                return;
            }
            shown = shown || item->property("heading").toString() == heading;
            for (QQuickItem *child : item->childItems()) {
                walk(child);
            }
        };
        walk(_window()->contentItem());
        return shown;
    };
    QVERIFY(sectionShown(QStringLiteral("Storage")));
    QVERIFY(!sectionShown(QStringLiteral("Rate Limits")));

    // AutoTune moves from channel 9 to channel 8.
    QVERIFY(_openPage(QStringLiteral("Tuning")));
    QTRY_VERIFY(_item(QStringLiteral("autoTuneChannelCombo")));
    QVERIFY(!sectionShown(QStringLiteral("In Flight Tuning")));
    // The axes' heading comes with their choice.
    QVERIFY(findByText(_window()->contentItem(), QStringLiteral("Axes to AutoTune")));
    QQuickItem *axes = _item(QStringLiteral("AUTOTUNE_AXES Axes to AutoTune"));
    QVERIFY(axes);
    QVERIFY(findByText(axes, QStringLiteral("Pitch")));
    QCOMPARE(_item(QStringLiteral("autoTuneChannelCombo"))->property("currentIndex").toInt(), 3);
    _key(_item(QStringLiteral("autoTuneChannelCombo")), Qt::Key_Up);
    QTRY_COMPARE(_sim(QStringLiteral("RC8_OPTION")).toInt(), 17);
    QTRY_COMPARE(_sim(QStringLiteral("RC9_OPTION")).toInt(), 0);
}

void APMSetupPagesTest::escAndServoOutputs()
{
    _connection = connectQuad();
    QVERIFY(_connection);
    _createScene();

    QVERIFY(_openPage(QStringLiteral("ESC")));
    QTRY_VERIFY(_item(QStringLiteral("escCalibrateButton")));
    QCOMPARE(_item(QStringLiteral("escStepsHeading"))->property("text").toString(), QStringLiteral("Click Calibrate to start, then:"));
    QVERIFY(_click(QStringLiteral("escCalibrateButton")));
    QTRY_COMPARE(_sim(QStringLiteral("ESC_CALIBRATION")).toInt(), 3);
    QTRY_COMPARE(_item(QStringLiteral("escStepsHeading"))->property("text").toString(), QStringLiteral("Now perform these steps:"));
    QVERIFY(!_item(QStringLiteral("escCalibrateButton"))->isEnabled());
    // Cancelled before the power cycle: the vehicle will not calibrate.
    QVERIFY(_click(QStringLiteral("escCancelButton")));
    QTRY_COMPARE(_sim(QStringLiteral("ESC_CALIBRATION")).toInt(), 0);
    QTRY_VERIFY(_item(QStringLiteral("escCalibrateButton"))->isEnabled());

    QVERIFY(_openPage(QStringLiteral("Servo Outputs")));
    QTRY_VERIFY(_item(QStringLiteral("servo1_MIN_plus")));
    QVERIFY(_item(QStringLiteral("servoFunction2")));
    QVERIFY(!_item(QStringLiteral("servoFunction3")));
    QVERIFY(_click(QStringLiteral("servo1_MIN_plus")));
    QTRY_COMPARE(_sim(QStringLiteral("SERVO1_MIN")).toInt(), 1101);

    // Each value shows all of its digits, and its - and + buttons lie side by side.
    for (const QString &cell : {QStringLiteral("servo1_MIN"), QStringLiteral("servo1_TRIM"), QStringLiteral("servo2_MAX")}) {
        QQuickItem *minus = _item(cell + QStringLiteral("_minus"));
        QQuickItem *plus = _item(cell + QStringLiteral("_plus"));
        QQuickItem *field = _item(cell + QStringLiteral("_field"));
        QVERIFY2(minus, qPrintable(cell));
        QVERIFY2(plus, qPrintable(cell));
        QVERIFY2(field, qPrintable(cell));
        QVERIFY2(minus->x() + minus->width() <= plus->x(), qPrintable(cell));
        QVERIFY2(plus->x() + plus->width() <= field->x(), qPrintable(cell));
        const qreal textRoom = field->width() - field->property("leftPadding").toReal() - field->property("rightPadding").toReal();
        QVERIFY2(field->property("contentWidth").toReal() <= textRoom,
                 qPrintable(cell + QStringLiteral(": ") + field->property("text").toString()));
    }
}

// Passwords are masked on the page until revealed and always in the summary; the restart
// asks first and then waits for the bridge.
void APMSetupPagesTest::wifiBridgeMasksAndRestarts()
{
    _connection = connectArduPilot(MAV_TYPE_QUADROTOR, kArduPilot450, {}, 1, [](SimulatedVehicle &sim) {
        loadParamSet(sim, QStringLiteral("copter-quad.params"));
        QVERIFY(sim.loadParameterFile(zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/params/wifi-bridge.params"))));
    });
    QVERIFY(_connection);
    // The bridge's parameters arrive after the vehicle's, once its setup pages are listed:
    // the page and its summary are shown on their own.
    QTRY_VERIFY(_connection->vehicle->parameterManager()->parameterExists(ESP8266ComponentController::kComponentId,
                                                                          QStringLiteral("WIFI_IPADDRESS")));
    // The pages were listed without the bridge; its page joins them once it is known.
    const auto pageNames = [this] {
        QStringList names;
        for (const QVariant &entry : _connection->vehicle->autopilotPlugin()->vehicleComponents()) {
            names.append(entry.value<VehicleComponent *>()->name());
        }
        return names;
    };
    QTRY_VERIFY2(pageNames().contains(QStringLiteral("WiFi Bridge")), qPrintable(pageNames().join(u',')));
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.AutoPilotPlugins.Common\n"
                      "Window { width: 1600; height: 900; visible: true\n"
                      "    ESP8266Component { x: 0; width: 1200; height: 900 }\n"
                      "    ESP8266ComponentSummary { x: 1220; width: 360 } }\n",
                      QUrl(QStringLiteral("qrc:/wifiBridgeScene.qml")));
    _windowObject.reset(component.create());
    QVERIFY2(_windowObject, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(_window()));
    QTRY_VERIFY(_item(QStringLiteral("wifiPasswordSummary")));
    QCOMPARE(_item(QStringLiteral("wifiPasswordSummary"))->property("valueText").toString(), QString(8, QChar(0x2022)));

    SimulatedVehicle::CommandScript slowRestart;
    slowRestart.delayMs = 500;
    _connection->sim.setCommandScript(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN, slowRestart);
    QTRY_VERIFY(_item(QStringLiteral("wifiPasswordField")));
    QQuickItem *password = _item(QStringLiteral("wifiPasswordField"));
    const ESP8266ComponentController bridge;
    QVERIFY(!bridge.wifiPassword().isEmpty());
    QCOMPARE(password->property("text").toString(), bridge.wifiPassword());
    QCOMPARE(password->property("echoMode").toInt(), 2); // TextInput.Password
    QVERIFY(_click(QStringLiteral("wifiPasswordReveal")));
    QCOMPARE(password->property("echoMode").toInt(), 0);
    QCOMPARE(_item(QStringLiteral("wifiSsidField"))->property("text").toString(), bridge.wifiSSID());

    QVERIFY(_click(QStringLiteral("restartBridgeButton")));
    QTRY_VERIFY(_item(QStringLiteral("popupDialog_acceptButton")));
    QCOMPARE(_item(QStringLiteral("popupDialog_title"))->property("text").toString(), QStringLiteral("Reboot WiFi Bridge"));
    QCOMPARE(_connection->sim.commandCount(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN), 0);
    QVERIFY(_click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_item(QStringLiteral("restartBridgeButton"))->isEnabled());
    QTRY_COMPARE(_connection->sim.commandCount(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN), 1);
    QTRY_VERIFY(_item(QStringLiteral("restartBridgeButton"))->isEnabled());

    // Reset Counters also starts the vehicle's own column again.
    QTRY_VERIFY(_connection->vehicle->messagesReceived() > 0);
    QVERIFY(_click(QStringLiteral("resetCountersButton")));
    QCOMPARE(_connection->vehicle->messagesReceived(), 0u);
    QCOMPARE(_connection->vehicle->messagesLost(), 0u);
}

// A vehicle whose motor count is unknown gets eight lettered motors and the warning; a
// motor run at throttle 0 asks for no run time.
void APMSetupPagesTest::motorTestWithoutMotorCount()
{
    _connection = connectArduPilotWithParamSet(MAV_TYPE_FIXED_WING, kArduPilot450, QStringLiteral("plane.params"));
    QVERIFY(_connection);
    _createScene();
    QVERIFY(_openPage(QStringLiteral("Motors")));
    QTRY_VERIFY(_item(QStringLiteral("motorButton8")));
    QVERIFY(!_item(QStringLiteral("motorButton9")));
    QCOMPARE(_item(QStringLiteral("motorButton8"))->property("text").toString(), QStringLiteral("H"));
    QVERIFY(_item(QStringLiteral("motorCountWarning")));
    QVERIFY(!_item(QStringLiteral("motorButton1"))->isEnabled());

    QVERIFY(_click(QStringLiteral("motorSafetySwitch")));
    QTRY_VERIFY(_item(QStringLiteral("motorButton1"))->isEnabled());
    QVERIFY(_click(QStringLiteral("motorButton1")));
    QTRY_COMPARE(_connection->sim.commandCount(MAV_CMD_DO_MOTOR_TEST), 1);
    SimulatedVehicle::ReceivedCommand command = _connection->sim.commands().constLast();
    QCOMPARE(command.params[0], 1.0f); // motor
    QCOMPARE(command.params[2], 0.0f); // throttle
    QCOMPARE(command.params[3], 0.0f); // timeout

    _key(_item(QStringLiteral("motorThrottleSlider")), Qt::Key_Right);
    QVERIFY(_click(QStringLiteral("motorButton2")));
    QTRY_COMPARE(_connection->sim.commandCount(MAV_CMD_DO_MOTOR_TEST), 2);
    command = _connection->sim.commands().constLast();
    QCOMPARE(command.params[0], 2.0f);
    QCOMPARE(command.params[2], 5.0f);
    QCOMPARE(command.params[3], 3.0f);

    // Switching the motors off returns the throttle to 0.
    QVERIFY(_click(QStringLiteral("motorSafetySwitch")));
    QTRY_COMPARE(_item(QStringLiteral("motorThrottleSlider"))->property("value").toDouble(), 0.0);
}

// A submarine armed by the thruster page's switch reports itself under way; the page stays
// usable, so the same switch ends the test.
void APMSetupPagesTest::subThrusterTestStaysUsableWhileArmed()
{
    _connection = connectArduPilot(MAV_TYPE_SUBMARINE, kArduPilot450, {}, 1, [](SimulatedVehicle &sim) {
        loadParamSet(sim, QStringLiteral("sub.params"));
        sim.setFliesWhenArmed(true);
        sim.setTelemetryEnabled(true);
    });
    QVERIFY(_connection);
    _createScene();
    QVERIFY(_openPage(QStringLiteral("Motors")));
    QTRY_VERIFY(_item(QStringLiteral("thrusterArmSwitch")));
    QTRY_VERIFY(_item(QStringLiteral("thrusterArmSwitch"))->isEnabled());
    QVERIFY(!_item(QStringLiteral("thrusterSlider1"))->isEnabled());

    QVERIFY(_click(QStringLiteral("thrusterArmSwitch")));
    QTRY_VERIFY(_connection->vehicle->armed());
    QTRY_VERIFY(_connection->vehicle->flying());
    QCoreApplication::processEvents();
    QVERIFY(_item(QStringLiteral("thrusterSlider1"))->isEnabled());
    QVERIFY(_item(QStringLiteral("thrusterArmSwitch"))->isEnabled());

    // A thruster's slider is long enough to move, and moving it runs that thruster.
    QQuickItem *slider = _item(QStringLiteral("thrusterSlider1"));
    QVERIFY2(slider->height() > slider->width() * 3, qPrintable(QStringLiteral("%1 x %2").arg(slider->width()).arg(slider->height())));
    const QPoint centre = slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2)).toPoint();
    QTest::mousePress(_window(), Qt::LeftButton, {}, centre);
    for (int step = 1; step <= 5; step++) {
        QTest::mouseMove(_window(), centre + QPoint(0, int(slider->height() / 10) * step));
    }
    QTRY_VERIFY(_connection->sim.commandCount(MAV_CMD_DO_MOTOR_TEST) > 0);
    QTest::mouseRelease(_window(), Qt::LeftButton, {}, centre + QPoint(0, int(slider->height() / 2)));

    QVERIFY(_click(QStringLiteral("thrusterArmSwitch")));
    QTRY_VERIFY(!_connection->sim.armed());
    QTRY_VERIFY(!_connection->vehicle->armed());

    // A vehicle under way reads this computer's pressure sensor, which a test machine lacks.
    QStringList warnings = _warnings->take();
    warnings.removeIf([](const QString &warning) { return warning.contains(QLatin1String("Pressure")); });
    QCOMPARE(warnings, QStringList());
}

// Lights 2 moved onto the output of lights 1: that output drives lights 2 and no output is
// left on lights 1.
void APMSetupPagesTest::lightsMoveBetweenOutputs()
{
    _connection = connectArduPilotWithParamSet(MAV_TYPE_SUBMARINE, kArduPilot450, QStringLiteral("sub.params"));
    QVERIFY(_connection);
    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("lightsOutput1Summary")));
    QCOMPARE(_item(QStringLiteral("lightsOutput1Summary"))->property("valueText").toString(), QStringLiteral("Channel 9"));
    QVERIFY(_openPage(QStringLiteral("Lights")));
    QTRY_VERIFY(_item(QStringLiteral("lights2Combo")));
    QQuickItem *lights1 = _item(QStringLiteral("lights1Combo"))->property("comboBox").value<QQuickItem *>();
    QQuickItem *lights2 = _item(QStringLiteral("lights2Combo"))->property("comboBox").value<QQuickItem *>();
    QCOMPARE(lights1->property("count").toInt(), 13); // Disabled, Channel 5 to 16
    QCOMPARE(lights1->property("currentText").toString(), QStringLiteral("Channel 9"));
    QCOMPARE(lights2->property("currentText").toString(), QStringLiteral("Channel 10"));
    QCOMPARE(_item(QStringLiteral("lightsStepsCombo"))->property("currentText").toString(), QStringLiteral("8"));

    _key(lights2, Qt::Key_Up);
    QTRY_COMPARE(_sim(QStringLiteral("SERVO9_FUNCTION")).toInt(), 60);
    QTRY_COMPARE(_sim(QStringLiteral("SERVO10_FUNCTION")).toInt(), 0);
    for (int output = 5; output <= 12; output++) {
        QVERIFY(_sim(QStringLiteral("SERVO%1_FUNCTION").arg(output)).toInt() != 59);
    }
    QTRY_COMPARE(lights1->property("currentText").toString(), QStringLiteral("Disabled"));
    QCOMPARE(lights2->property("currentText").toString(), QStringLiteral("Channel 9"));
}

// Only plain file names from the vehicle's script folder are offered: one that climbs out
// of the chosen folder never becomes a button to download.
void APMSetupPagesTest::scriptsListPlainNamesOnly()
{
    QTemporaryDir ftpRoot;
    QVERIFY(ftpRoot.isValid());
    QVERIFY(QDir(ftpRoot.path()).mkpath(QStringLiteral("APM/scripts")));
    for (const QString &name : {QStringLiteral("good.lua"), QStringLiteral("..\\evil.lua")}) {
        QFile file(ftpRoot.path() + QStringLiteral("/APM/scripts/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("-- script\n");
    }
    _connection = connectQuad();
    QVERIFY(_connection);
    _connection->sim.setFtpRoot(ftpRoot.path());
    _createScene();
    QVERIFY(_openPage(QStringLiteral("Scripting")));
    QTRY_VERIFY(_item(QStringLiteral("script_good.lua")));
    QVERIFY(!_item(QStringLiteral("script_..\\evil.lua")));

    // The script chosen is downloaded into the folder picked, under its own name.
    QVERIFY(!_item(QStringLiteral("scriptDownloadButton")));
    // The list is pressable once its listing has finished.
    QTRY_VERIFY(_item(QStringLiteral("script_good.lua"))->isEnabled());
    QVERIFY(_click(QStringLiteral("script_good.lua")));
    QTRY_VERIFY(_item(QStringLiteral("scriptDownloadButton")));
    QVERIFY(_click(QStringLiteral("scriptDownloadButton")));
    QTemporaryDir saveTo;
    QVERIFY(saveTo.isValid());
    QObject *dialog = QmlTestSupport::findInWindow(_window(), QStringLiteral("scriptDownloadDialog"));
    QVERIFY(dialog);
    QObject *folderDialog = nullptr;
    for (QObject *child : dialog->children()) {
        if (child->metaObject()->indexOfProperty("selectedFolder") >= 0) {
            folderDialog = child;
        }
    }
    QVERIFY(folderDialog);
    QTRY_VERIFY(folderDialog->property("visible").toBool());
    folderDialog->setProperty("selectedFolder", QUrl::fromLocalFile(saveTo.path()));
    QVERIFY(QMetaObject::invokeMethod(folderDialog, "accept"));
    QFile saved(saveTo.filePath(QStringLiteral("good.lua")));
    // The status says how the download ended, so a failure shows its reason; a loaded
    // machine may take seconds over the transfer's round trips.
    QTRY_VERIFY(_item(QStringLiteral("scriptingStatusText")));
    QCOMPARE(_item(QStringLiteral("scriptingStatusText"))->property("text").toString(),
             QStringLiteral("Download succeeded: %1").arg(saved.fileName()));
    QVERIFY(saved.exists());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("-- script\n"));

    // Scripting switched off hides the list.
    QVERIFY(_click(QStringLiteral("scriptingEnable")));
    QTRY_COMPARE(_sim(QStringLiteral("SCR_ENABLE")).toInt(), 0);
    QTRY_VERIFY(!_item(QStringLiteral("script_good.lua")));
}

// On firmware before 4.1 the submarine frame page asks first; loading the defaults writes
// the frame and the values of the file it finds through the listing.
void APMSetupPagesTest::subFrameLoadsDefaults()
{
    LoopbackHttpServer server;
    QVERIFY(server.start());
    APMAirframeComponentController::setHostsForTest(server.url(QString()), server.url(QString()));
    const QString paramFile = QStringLiteral("/ArduPilot/ardupilot/master/Tools/Frame_params/Sub/bluerov2-4_0_0.params");
    server.setBody(QStringLiteral("/repos/ArduPilot/ardupilot/contents/Tools/Frame_params/Sub/bluerov2-4_0_0.params"),
                   QJsonDocument(QJsonObject{{QStringLiteral("download_url"), server.url(paramFile).toString()}}).toJson());
    server.setBody(paramFile, "# BlueROV2\nFRAME_CONFIG,1\nFS_LEAK_ENABLE,0\n");

    _connection = connectArduPilotWithParamSet(MAV_TYPE_SUBMARINE, kArduSub400, QStringLiteral("sub.params"));
    QVERIFY(_connection);
    // Another frame first, so that the file's value shows.
    _connection->vehicle->parameterManager()->getParameter(-1, QStringLiteral("FRAME_CONFIG"))->setRawValue(0);
    QTRY_COMPARE(_sim(QStringLiteral("FRAME_CONFIG")).toInt(), 0);
    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("subFrameTypeSummary")));
    QTRY_COMPARE(_item(QStringLiteral("subFrameTypeSummary"))->property("valueText").toString(), QStringLiteral("BlueROV1"));
    QVERIFY(_openPage(QStringLiteral("Frame")));
    QTRY_VERIFY(_item(QStringLiteral("subFrame_1")));
    QVERIFY(_click(QStringLiteral("subFrame_1")));
    QTRY_VERIFY(_item(QStringLiteral("subFrameLoadDefaults")));
    QCOMPARE(_item(QStringLiteral("subFrameLoadDefaults"))->property("text").toString(),
             QStringLiteral("Yes, Load default parameter set for BlueROV2/Vectored"));
    QVERIFY(_click(QStringLiteral("subFrameLoadDefaults")));
    QTRY_COMPARE(_sim(QStringLiteral("FRAME_CONFIG")).toInt(), 1);
    QTRY_COMPARE(_sim(QStringLiteral("FS_LEAK_ENABLE")).toInt(), 0);
    QTRY_VERIFY(_item(QStringLiteral("subFrame_1"))->property("selected").toBool());
    APMAirframeComponentController::resetHosts();
}

// The radio address reads as one hexadecimal text and is written back in two halves.
void APMSetupPagesTest::syslinkAddressAndChannel()
{
    _connection = connectArduPilot(MAV_TYPE_QUADROTOR, kArduPilot450, {}, 1, [](SimulatedVehicle &sim) {
        loadParamSet(sim, QStringLiteral("copter-quad.params"));
        QList<SimulatedVehicle::Parameter> parameters = sim.componentParameters(1);
        parameters.append({QStringLiteral("SLNK_RADIO_CHAN"), MAV_PARAM_TYPE_UINT8, 80});
        parameters.append({QStringLiteral("SLNK_RADIO_RATE"), MAV_PARAM_TYPE_UINT8, 2});
        parameters.append({QStringLiteral("SLNK_RADIO_ADDR1"), MAV_PARAM_TYPE_UINT32, 231});
        // ArduPilot sends values as floats: a lower half a float holds exactly.
        parameters.append({QStringLiteral("SLNK_RADIO_ADDR2"), MAV_PARAM_TYPE_UINT32, 0xE7000000u});
        sim.setComponentParameters(1, parameters);
    });
    QVERIFY(_connection);
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _windowObject = VehicleConfigScene::createSyslinkPage(*_engine);
    QVERIFY(_windowObject);
    QTRY_VERIFY(_item(QStringLiteral("syslinkAddressField")));
    QCOMPARE(_item(QStringLiteral("syslinkAddressField"))->property("text").toString(), QStringLiteral("e7e7000000"));
    QCOMPARE(_item(QStringLiteral("syslinkChannelField"))->property("text").toString(), QStringLiteral("80"));
    QCOMPARE(_item(QStringLiteral("syslinkRateCombo"))->property("currentText").toString(), QStringLiteral("2Mb/s"));

    _typeInto(_item(QStringLiteral("syslinkAddressField")), QStringLiteral("ff"));
    QTRY_COMPARE(_sim(QStringLiteral("SLNK_RADIO_ADDR2")).toUInt(), 255u);
    QTRY_COMPARE(_sim(QStringLiteral("SLNK_RADIO_ADDR1")).toUInt(), 0u);
    // The same address written otherwise changes nothing stored; the field shows it as stored.
    _typeInto(_item(QStringLiteral("syslinkAddressField")), QStringLiteral("00FF"));
    QTRY_COMPARE(_item(QStringLiteral("syslinkAddressField"))->property("text").toString(), QStringLiteral("ff"));
    _typeInto(_item(QStringLiteral("syslinkChannelField")), QStringLiteral("12"));
    QTRY_COMPARE(_sim(QStringLiteral("SLNK_RADIO_CHAN")).toInt(), 12);
    _key(_item(QStringLiteral("syslinkRateCombo")), Qt::Key_Up);
    QTRY_COMPARE(_sim(QStringLiteral("SLNK_RADIO_RATE")).toInt(), 1);
}

// A submarine's failsafes show their thresholds only while they act; the battery one waits
// for a power module; reduced arming checks raise the warning.
void APMSetupPagesTest::subFlightSafetyThresholds()
{
    _connection = connectArduPilotWithParamSet(MAV_TYPE_SUBMARINE, kArduPilot450, QStringLiteral("sub.params"));
    QVERIFY(_connection);
    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("subArmingChecksSummary")));
    QCOMPARE(_item(QStringLiteral("subArmingChecksSummary"))->property("valueText").toString(), QStringLiteral("Enabled"));
    QVERIFY(_openPage(QStringLiteral("Flight Safety")));
    QTRY_VERIFY(_item(QStringLiteral("subFailsafe_temperature")));

    // EKF acts (1): its threshold shows; temperature is off (0): its threshold does not.
    QVERIFY(_item(QStringLiteral("subFailsafeThreshold_FS_EKF_THRESH")));
    QVERIFY(!_item(QStringLiteral("subFailsafeThreshold_FS_TEMP_MAX")));
    QVERIFY(_item(QStringLiteral("subFailsafeThreshold_LEAK1_PIN")));
    // No BATT_LOW_MAH: the battery failsafe cannot be chosen.
    QVERIFY(!_item(QStringLiteral("subFailsafe_battery"))->property("enabled").toBool());
    QVERIFY(_item(QStringLiteral("subFailsafePowerModuleNote")));
    QVERIFY(!_item(QStringLiteral("subArmingChecksWarning")));

    _key(_item(QStringLiteral("subFailsafe_temperature"))->property("comboBox").value<QQuickItem *>(), Qt::Key_Down);
    QTRY_COMPARE(_sim(QStringLiteral("FS_TEMP_ENABLE")).toInt(), 1);
    QTRY_VERIFY(_item(QStringLiteral("subFailsafeThreshold_FS_TEMP_MAX")));

    // "All" unticked: only some checks remain, and the page and tile say so.
    QVERIFY(_click(findByText(_item(QStringLiteral("subArmingChecks")), QStringLiteral("All"))));
    QTRY_COMPARE(_sim(QStringLiteral("ARMING_CHECK")).toInt(), 0);
    QTRY_VERIFY(_item(QStringLiteral("subArmingChecksWarning")));
}

// One gimbal: its settings show without a tab bar, and an RC channel chosen for yaw is written.
void APMSetupPagesTest::gimbalPageShowsFirstMount()
{
    _connection = connectArduPilotWithParamSet(MAV_TYPE_SUBMARINE, kArduPilot450, QStringLiteral("sub.params"));
    QVERIFY(_connection);
    _createScene();
    QVERIFY(_openPage(QStringLiteral("Gimbal")));
    QTRY_VERIFY(_item(QStringLiteral("gimbalType")));
    QVERIFY(!_item(QStringLiteral("gimbalTabs")));
    QVERIFY(!_item(QStringLiteral("gimbalUnavailableText")));
    QCOMPARE(_item(QStringLiteral("gimbalType"))->property("comboBox").value<QQuickItem *>()->property("currentText").toString(),
             QStringLiteral("Servo"));
    QQuickItem *pitch = _item(QStringLiteral("gimbalRcChannel_PITCH"));
    QVERIFY(pitch);
    QCOMPARE(pitch->property("comboBox").value<QQuickItem *>()->property("currentText").toString(), QStringLiteral("Channel 8"));
    _key(_item(QStringLiteral("gimbalRcChannel_YAW"))->property("comboBox").value<QQuickItem *>(), Qt::Key_Down);
    QTRY_COMPARE(_sim(QStringLiteral("RC1_OPTION")).toInt(), 214);
}

// The follow-me page, which no setup entry lists, loaded alone: enabling follow, the reset to
// the supported settings and an angle typed in reach the vehicle as parameters.
void APMSetupPagesTest::followPageEnablesAndSetsOffsets()
{
    _connection = connectArduPilot(MAV_TYPE_QUADROTOR, kArduPilot450, {}, 1, [](SimulatedVehicle &sim) {
        loadParamSet(sim, QStringLiteral("copter-quad.params"));
        for (const char *name : {"FOLL_ENABLE", "FOLL_SYSID", "FOLL_OFS_TYPE", "FOLL_ALT_TYPE", "FOLL_YAW_BEHAVE"}) {
            setSimParameter(sim, QString::fromLatin1(name), 0);
        }
        for (const char *name : {"FOLL_DIST_MAX", "FOLL_OFS_X", "FOLL_OFS_Y", "FOLL_OFS_Z"}) {
            setSimParameter(sim, QString::fromLatin1(name), 0.0f, MAV_PARAM_TYPE_REAL32);
        }
    });
    QVERIFY(_connection);
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.AutoPilotPlugins.APM\n"
                      "Window { width: 1280; height: 900; visible: true; APMFollowComponent { anchors.fill: parent } }\n",
                      QUrl(QStringLiteral("qrc:/FollowPageTest.qml")));
    _windowObject.reset(component.create());
    QVERIFY2(_windowObject, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(_window()));

    QTRY_VERIFY(_item(QStringLiteral("followEnableCheckBox")));
    QVERIFY(!_item(QStringLiteral("followResetButton")));
    QVERIFY(_click(QStringLiteral("followEnableCheckBox")));
    QTRY_COMPARE(_sim(QStringLiteral("FOLL_ENABLE")).toInt(), 1);
    // FOLL_SYSID 0 is not this ground station: the page offers the supported settings.
    QTRY_VERIFY(_item(QStringLiteral("followUnsupportedLabel")));
    QVERIFY(_click(QStringLiteral("followResetButton")));
    QTRY_COMPARE(_sim(QStringLiteral("FOLL_SYSID")).toInt(), 255);
    // The reset writes one parameter after another: each may still be on its way.
    QTRY_COMPARE(_sim(QStringLiteral("FOLL_YAW_BEHAVE")).toInt(), 1);
    QTRY_COMPARE(_sim(QStringLiteral("FOLL_OFS_TYPE")).toInt(), 1);
    QTRY_COMPARE(_sim(QStringLiteral("FOLL_ALT_TYPE")).toInt(), 1);
    // 45 degrees, 5 m away and 5 m up, the defaults.
    QTRY_VERIFY(qAbs(_sim(QStringLiteral("FOLL_OFS_X")).toDouble() - 3.5355) < 0.001);
    QTRY_VERIFY(qAbs(_sim(QStringLiteral("FOLL_OFS_Y")).toDouble() - 3.5355) < 0.001);
    QTRY_COMPARE(_sim(QStringLiteral("FOLL_OFS_Z")).toDouble(), -5.0);

    QTRY_VERIFY(_item(QStringLiteral("followAngleField")));
    QVERIFY(!_item(QStringLiteral("followUnsupportedLabel")));
    QVERIFY(_item(QStringLiteral("followSpecifyOffsets"))->property("checked").toBool());
    QVERIFY(_item(QStringLiteral("followAngleField"))->isEnabled());
    _typeInto(_item(QStringLiteral("followAngleField")), QStringLiteral("90"));
    QTRY_VERIFY(qAbs(_sim(QStringLiteral("FOLL_OFS_X")).toDouble()) < 0.001);
    QTRY_VERIFY(qAbs(_sim(QStringLiteral("FOLL_OFS_Y")).toDouble() - 5.0) < 0.001);
}

// Only the calibrations the vehicle has are offered, under the name its sensors need; the
// tile shows the barometers the firmware names.
void APMSetupPagesTest::sensorsCalibrationsByVehicleType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("paramSet");
    QTest::addColumn<bool>("gyro");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<bool>("compassMot");
    // The tile's barometers: firmware before 4.1 has no barometer ids.
    QTest::addColumn<QString>("barometers");
    QTest::newRow("quad") << int(MAV_TYPE_QUADROTOR) << "copter-quad.params" << true << "Pressure" << true << "MS5611 (SPI1)";
    QTest::newRow("plane") << int(MAV_TYPE_FIXED_WING) << "plane.params" << false << "Baro/Airspeed" << true
                           << "Not Supported(Over APM 4.1)";
    QTest::newRow("sub") << int(MAV_TYPE_SUBMARINE) << "sub.params" << true << "Pressure" << false
                         << "Not Supported(Over APM 4.1)";
}

void APMSetupPagesTest::sensorsCalibrationsByVehicleType()
{
    QFETCH(int, type);
    QFETCH(QString, paramSet);
    QFETCH(bool, gyro);
    QFETCH(QString, pressure);
    QFETCH(bool, compassMot);
    QFETCH(QString, barometers);
    _connection = type == MAV_TYPE_QUADROTOR ? connectQuad() : connectArduPilotWithParamSet(MAV_TYPE(type), kArduPilot450, paramSet);
    QVERIFY(_connection);
    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("sensorsSummaryBaroDevices")));
    QCOMPARE(_item(QStringLiteral("sensorsSummaryBaroDevices"))->property("text").toString(), barometers);
    QVERIFY(_openPage(QStringLiteral("Sensors")));
    QTRY_VERIFY(_item(QStringLiteral("calibratePressureButton")));
    QCOMPARE(_item(QStringLiteral("calibratePressureButton"))->property("text").toString(), pressure);
    QCOMPARE(_item(QStringLiteral("calibrateGyroButton")) != nullptr, gyro);
    QCOMPARE(_item(QStringLiteral("compassMotButton")) != nullptr, compassMot);
}

// The tile names each compass by its priority and device. On the page the settings turn the
// board and drop a compass from use; the compass waits for the accelerometer; the level
// calibration asks first; the pointing-north calibration goes out with the typed position
// and the compasses holding a priority, and its result offers the reboot.
void APMSetupPagesTest::sensorsSettingsAndFastCompass()
{
    _connection = connectQuad();
    QVERIFY(_connection);
    SimulatedVehicle &sim = _connection->sim;
    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("sensorsSummaryCompass0")));
    const auto row = [this](const QString &name) {
        QQuickItem *item = _item(name);
        return item ? QStringList{item->property("labelText").toString(), item->property("valueText").toString()} : QStringList();
    };
    QCOMPARE(row(QStringLiteral("sensorsSummaryCompass0")), (QStringList{"Primary, External", "IST8310 (I2C0)"}));
    QCOMPARE(row(QStringLiteral("sensorsSummaryCompass1")), (QStringList{"Secondary, Internal", "AK09916 (SPI1)"}));
    QCOMPARE(row(QStringLiteral("sensorsSummaryCompass2")), (QStringList{"Tertiary, External", "LIS3MDL (I2C1)"}));
    QCOMPARE(row(QStringLiteral("sensorsSummaryAccel")), (QStringList{"Accelerometer(s):", "Ready"}));
    QCOMPARE(_item(QStringLiteral("sensorsSummaryBaroDevices"))->property("text").toString(), QStringLiteral("MS5611 (SPI1)"));

    QVERIFY(_openPage(QStringLiteral("Sensors")));
    QTRY_VERIFY(_item(QStringLiteral("sensorSettingsButton")));
    QVERIFY(_click(QStringLiteral("sensorSettingsButton")));
    QTRY_VERIFY(_item(QStringLiteral("boardOrientationCombo")));
    QCOMPARE(_item(QStringLiteral("boardOrientationCombo"))->property("currentText").toString(), QStringLiteral("None"));
    _key(_item(QStringLiteral("boardOrientationCombo")), Qt::Key_Down);
    QTRY_COMPARE(_sim(QStringLiteral("AHRS_ORIENTATION")).toInt(), 1);
    QCOMPARE(_item(QStringLiteral("compassTitle1"))->property("text").toString(), QStringLiteral("Compass 2 (internal)"));
    QVERIFY(_item(QStringLiteral("compassPriority1")));
    // Only an external compass has an orientation of its own.
    QVERIFY(_item(QStringLiteral("compassOrientation0")));
    QVERIFY(!_item(QStringLiteral("compassOrientation1")));
    QVERIFY(_click(QStringLiteral("compassUse1")));
    QTRY_COMPARE(_sim(QStringLiteral("COMPASS_USE2")).toInt(), 0);
    QTRY_VERIFY(!_item(QStringLiteral("compassPriority1")));
    // Compass 3 takes the first priority slot.
    _key(_item(QStringLiteral("compassPriority2")), Qt::Key_Home);
    QTRY_COMPARE(_sim(QStringLiteral("COMPASS_PRIO1_ID")).toInt(), 531465);
    QVERIFY(_click(QStringLiteral("manualDeclinationCheckBox")));
    QTRY_COMPARE(_sim(QStringLiteral("COMPASS_AUTODEC")).toInt(), 0);
    QVERIFY(_click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_item(QStringLiteral("boardOrientationCombo")));

    ParameterManager *parameters = _connection->vehicle->parameterManager();
    const auto setAccelOffsets = [parameters](double value) {
        for (const char *axis : {"INS_ACCOFFS_X", "INS_ACCOFFS_Y", "INS_ACCOFFS_Z"}) {
            parameters->getParameter(-1, QString::fromLatin1(axis))->setRawValue(value);
        }
    };
    setAccelOffsets(0.0);
    QVERIFY(_click(QStringLiteral("calibrateCompassButton")));
    QTRY_VERIFY(findByText(_window()->contentItem(), QStringLiteral("Accelerometer must be calibrated prior to Compass.")));
    QVERIFY(!_item(QStringLiteral("fastCompassCalCheckBox")));
    QVERIFY(_click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!findByText(_window()->contentItem(), QStringLiteral("Accelerometer must be calibrated prior to Compass.")));
    setAccelOffsets(0.1);

    QVERIFY(_click(QStringLiteral("levelHorizonButton")));
    QTRY_VERIFY(_item(QStringLiteral("popupDialog_rejectButton")));
    QVERIFY(_click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_item(QStringLiteral("popupDialog_rejectButton")));
    QCOMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), 0);

    // The onboard calibration locks the calibrations but not its Cancel.
    QVERIFY(_click(QStringLiteral("calibrateCompassButton")));
    QTRY_VERIFY(_item(QStringLiteral("fastCompassCalCheckBox")));
    QVERIFY(_click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_COMPARE(sim.commandCount(MAV_CMD_DO_START_MAG_CAL), 1);
    QVERIFY(!_item(QStringLiteral("sensorSettingsButton"))->isEnabled());
    QTRY_VERIFY(_item(QStringLiteral("calibrationCancelButton"))->isEnabled());
    const int cancels = sim.commandCount(MAV_CMD_DO_CANCEL_MAG_CAL);
    QVERIFY(_click(QStringLiteral("calibrationCancelButton")));
    QTRY_COMPARE(sim.commandCount(MAV_CMD_DO_CANCEL_MAG_CAL), cancels + 1);
    QTRY_VERIFY(_item(QStringLiteral("sensorSettingsButton"))->isEnabled());

    QVERIFY(_click(QStringLiteral("calibrateCompassButton")));
    QTRY_VERIFY(_item(QStringLiteral("fastCompassCalCheckBox")));
    QVERIFY(_click(QStringLiteral("fastCompassCalCheckBox")));
    QTRY_VERIFY(_item(QStringLiteral("fastCalLatitude")));
    _typeInto(_item(QStringLiteral("fastCalLatitude")), QStringLiteral("50.45"));
    _typeInto(_item(QStringLiteral("fastCalLongitude")), QStringLiteral("30.52"));
    QVERIFY(_click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_COMPARE(sim.commandCount(MAV_CMD_FIXED_MAG_CAL_YAW), 1);
    SimulatedVehicle::ReceivedCommand fixed;
    for (const SimulatedVehicle::ReceivedCommand &command : sim.commands()) {
        if (command.command == MAV_CMD_FIXED_MAG_CAL_YAW) {
            fixed = command;
        }
    }
    QCOMPARE(fixed.params[0], 0.0f);
    QCOMPARE(fixed.params[1], 7.0f);
    QCOMPARE(fixed.params[2], 50.45f);
    QCOMPARE(fixed.params[3], 30.52f);

    QTRY_VERIFY(_item(QStringLiteral("rebootVehicleButton")));
    QVERIFY(_item(QStringLiteral("compassFitnessBar0")));
    QVERIFY(!_item(QStringLiteral("compassFitnessBar1"))); // no longer in use
    QVERIFY(_click(QStringLiteral("rebootVehicleButton")));
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN), 1);
    QTRY_VERIFY(!_item(QStringLiteral("rebootVehicleButton")));
}

// An edition that leaves a calibration out, or mounts its sensors one way only, sees no
// button or rotation for it; the others stay.
void APMSetupPagesTest::sensorsFollowCoreOptions_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("paramSet");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("pressure");
    const QString quad = QStringLiteral("copter-quad.params");
    const QString plane = QStringLiteral("plane.params");
    QTest::newRow("accelerometer") << "showSensorCalibrationAccel" << int(MAV_TYPE_QUADROTOR) << quad
                                   << "calibrateAccelButton" << "calibrateCompassButton" << "Pressure";
    QTest::newRow("compass") << "showSensorCalibrationCompass" << int(MAV_TYPE_QUADROTOR) << quad
                             << "calibrateCompassButton" << "levelHorizonButton" << "Pressure";
    QTest::newRow("level") << "showSensorCalibrationLevel" << int(MAV_TYPE_QUADROTOR) << quad
                           << "levelHorizonButton" << "calibrateGyroButton" << "Pressure";
    QTest::newRow("gyro") << "showSensorCalibrationGyro" << int(MAV_TYPE_QUADROTOR) << quad
                          << "calibrateGyroButton" << "calibrateAccelButton" << "Pressure";
    // A plane without the airspeed calibration zeroes its barometer only.
    QTest::newRow("airspeed") << "showSensorCalibrationAirspeed" << int(MAV_TYPE_FIXED_WING) << plane
                              << "" << "calibrateAccelButton" << "Pressure";
    QTest::newRow("fixed orientation") << "sensorsHaveFixedOrientation" << int(MAV_TYPE_QUADROTOR) << quad
                                       << "boardOrientationCombo" << "compassUse0" << "Pressure";
}

void APMSetupPagesTest::sensorsFollowCoreOptions()
{
    QFETCH(QString, option);
    QFETCH(int, type);
    QFETCH(QString, paramSet);
    QFETCH(QString, hidden);
    QFETCH(QString, kept);
    QFETCH(QString, pressure);
    _corePlugin.switchable.flipped = {option};
    QmlTestSupport::zelvaroGlobal(*_engine)->setProperty("corePlugin", QVariant::fromValue<QObject *>(&_corePlugin));
    _connection = type == MAV_TYPE_QUADROTOR ? connectQuad() : connectArduPilotWithParamSet(MAV_TYPE(type), kArduPilot450, paramSet);
    QVERIFY(_connection);
    _createScene();
    QVERIFY(_openPage(QStringLiteral("Sensors")));
    QTRY_VERIFY(_item(QStringLiteral("calibratePressureButton")));
    QCOMPARE(_item(QStringLiteral("calibratePressureButton"))->property("text").toString(), pressure);
    if (option == QLatin1String("sensorsHaveFixedOrientation")) {
        QVERIFY(_click(QStringLiteral("sensorSettingsButton")));
        QTRY_VERIFY(_item(QStringLiteral("compassUse0")));
        QVERIFY(!_item(QStringLiteral("compassOrientation0")));
    }
    QVERIFY(_item(kept));
    if (!hidden.isEmpty()) {
        QVERIFY2(!_item(hidden), qPrintable(hidden));
    }
    if (option == QLatin1String("sensorsHaveFixedOrientation")) {
        QVERIFY(_click(QStringLiteral("popupDialog_acceptButton")));
        QTRY_VERIFY(!_item(QStringLiteral("compassUse0")));
    }
}

ZVR_TEST_MAIN_FUNCTION(APMSetupPagesTest)
{
    // The tuning chart draws through the graphics view, which needs a widgets application.
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    APMSetupPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

// A page whose controller asks for parameters the vehicle lacks names them above its content;
// the application's message about them, which would stand in front of the page, stays away.
void APMSetupPagesTest::pageNamesTheParametersItLacks()
{
    _connection = ConnectedSimulatedVehicle::connectArduPilot(MAV_TYPE_QUADROTOR, kArduPilot450, {}, 1, [](SimulatedVehicle &sim) {
        ConnectedSimulatedVehicle::loadParamSet(sim, QStringLiteral("copter-quad.params"), {"RC2_REVERSED", "RC7_REVERSED"});
        setSimParameter(sim, QStringLiteral("FRAME_CLASS"), 1);
    });
    QVERIFY(_connection);
    _createScene();
    QVERIFY(_openPage(QStringLiteral("Radio")));
    QQuickItem *missing = nullptr;
    QTRY_VERIFY(missing = _item(QStringLiteral("setupPageMissingParameters")));
    QCOMPARE(missing->property("text").toString(),
             QStringLiteral("This vehicle lacks parameters this page uses: RC2_REVERSED, RC7_REVERSED"));
    QVERIFY(_item(QStringLiteral("radioSpektrumBindButton")));
    // The page took the reports over from the application.
    int asking = 0;
    for (FactPanelController *controller : _window()->findChildren<FactPanelController *>()) {
        if (!controller->missingParameters().isEmpty()) {
            ++asking;
            QVERIFY(controller->reportsMissingInPlace());
        }
    }
    QCOMPARE(asking, 1);
    // The controller's log lines about them are expected; nothing else.
    for (const QString &warning : _warnings->take()) {
        QVERIFY2(warning.contains(QLatin1String("RC2_REVERSED")) || warning.contains(QLatin1String("RC7_REVERSED")), qPrintable(warning));
    }
}

#include "APMSetupPagesTest.moc"
