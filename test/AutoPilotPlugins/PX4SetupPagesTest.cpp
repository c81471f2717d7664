#include "Fact.h"
#include "ConnectedSimulatedVehicle.h"
#include "QmlTestSupport.h"
#include "../Vehicle/VehicleSetup/VehicleConfigSceneSupport.h"

#include "ActuatorComponent.h"
#include "ComboBoxEntry.h"
#include "AppMessages.h"
#include "Actuators.h"
#include "GeometryImage.h"
#include "ParameterManager.h"
#include "TestSourceTree.h"
#include "RCControllersRegistration.h"
#include "RadioComponentController.h"
#include "SetupControllersRegistration.h"
#include "SwitchableCorePlugin.h"

#include <QtWidgets/QApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

Q_IMPORT_QML_PLUGIN(Zelvaro_VehicleSetupPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_APMPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_PX4Plugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

using namespace ConnectedSimulatedVehicle;

namespace {

// The PX4 quadrotor of the parameter set, serving its actuator metadata (and the parameter
// metadata that names the output functions, when asked), connected.
std::unique_ptr<Connection> px4PagesConnectQuad(const QStringList &without = {}, bool parameterMetadata = false)
{
    auto connection = std::make_unique<Connection>();
    connection->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    connection->sim.setTelemetryEnabled(false);
    connection->sim.setFirmwareVersion(1, 15, 0);
    QFile metadata(zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/quad_x.json")));
    if (!metadata.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    QByteArray parameters;
    if (parameterMetadata) {
        QFile file(zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/quad_x.parameters.json")));
        if (!file.open(QIODevice::ReadOnly)) {
            return nullptr;
        }
        parameters = file.readAll();
    }
    connection->sim.serveActuatorMetadata(metadata.readAll(), parameters);
    if (!loadParamSet(connection->sim, QStringLiteral("px4-quad.params"), without) || !connection->connect()) {
        return nullptr;
    }
    return connection;
}

// Keeps the missing-parameter reports that the application would gather into its message,
// and the messages it would show.
class MissingParameterReports : public AppMessages::Receiver
{
public:
    QStringList reports; // "component:name"
    QStringList messages;
    void reportMissingParameter(int componentId, const QString &name) override
    {
        reports.append(QStringLiteral("%1:%2").arg(componentId).arg(name));
    }
    void showAppMessage(const QString &message, const QString &) override { messages.append(message); }
};

void px4PagesSendText(SimulatedVehicle &sim, const QString &text)
{
    mavlink_statustext_t statusText{};
    statusText.severity = MAV_SEVERITY_INFO;
    const QByteArray bytes = text.toLatin1().left(int(sizeof(statusText.text)));
    memcpy(statusText.text, bytes.constData(), size_t(bytes.size()));
    sim.sendPayload(MAVLINK_MSG_ID_STATUSTEXT, statusText);
}

void px4PagesSendModeChannel(SimulatedVehicle &sim, uint16_t pwm)
{
    mavlink_rc_channels_t channels{};
    channels.chan1_raw = channels.chan2_raw = channels.chan3_raw = channels.chan4_raw = 1500;
    channels.chan5_raw = pwm;
    channels.chan6_raw = 1900; // the return switch, on
    channels.chan7_raw = channels.chan8_raw = 1000;
    channels.chan9_raw = channels.chan10_raw = channels.chan11_raw = channels.chan12_raw = UINT16_MAX;
    channels.chan13_raw = channels.chan14_raw = channels.chan15_raw = channels.chan16_raw = UINT16_MAX;
    channels.chan17_raw = channels.chan18_raw = UINT16_MAX;
    channels.chancount = 8;
    sim.sendPayload(MAVLINK_MSG_ID_RC_CHANNELS, channels);
}

} // namespace

// The PX4 setup pages offscreen in the vehicle configuration view, on a simulated PX4
// quadrotor over loopback UDP, pressed where a person presses.
class PX4SetupPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void pagesLoad();
    void escCalibrationDialog();
    void flightModesFollowTransmitter();
    void safetyEdits();
    void syslinkRestoresDefaults();
    void safetyBesideTheVehiclesOwnMetadata();
    void actuatorPageShowsOutputs();
    void actuatorPageAssignsAndTestsMotors();
    void actuatorPageIdentifiesMotors();
    void actuatorTestRefusedTurnsTestingOff();
    void radioSwitchesAssignChannels();
    void powerSectionsFollowUavcan();
    void missingParameterIsReported_data();
    void sensorsFollowCoreOptions_data();
    void sensorsFollowCoreOptions();
    void missingParameterIsReported();

private:
    QQuickWindow *_window() const { return qobject_cast<QQuickWindow *>(_windowObject.get()); }
    QQuickItem *_item(const QString &name) const
    {
        return _window() ? QmlTestSupport::findInWindow(_window(), name, true) : nullptr;
    }
    QQuickItem *_text(const QString &text) const { return VehicleConfigScene::findByText(_window()->contentItem(), text); }
    bool _click(QQuickItem *item) { return VehicleConfigScene::click(_window(), item); }
    void _scrollTo(QQuickItem *item) { VehicleConfigScene::scrollTo(item); }
    bool _openPage(const QString &page) { return VehicleConfigScene::openPage(_window(), page); }
    // The quad again, now serving its own parameter metadata (which names only its outputs),
    // and a fresh scene for it.
    bool _withVehicleParameterMetadata()
    {
        _windowObject.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _connection.reset();
        _connection = px4PagesConnectQuad({}, true);
        if (!_connection) {
            return false;
        }
        _windowObject = VehicleConfigScene::create(*_engine);
        return bool(_windowObject);
    }
    // Presses near the foot of a vertical slider and drags it up to 70 % of its travel.
    void _dragUp(QQuickItem *slider)
    {
        QuickLayoutWait::untilPolished(_window());
        const QPointF bottom = slider->mapToScene(QPointF(slider->width() / 2, slider->height() - 2));
        const QPointF top = slider->mapToScene(QPointF(slider->width() / 2, slider->height() * 0.3));
        QTest::mousePress(_window(), Qt::LeftButton, Qt::NoModifier, bottom.toPoint());
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(_window(), (bottom + (top - bottom) * step / 10.0).toPoint());
        }
        QTest::mouseRelease(_window(), Qt::LeftButton, Qt::NoModifier, top.toPoint());
    }
    QVariant _sim(const QString &name) const { return simParameter(_connection->sim, 1, name); }

    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _windowObject;
    std::unique_ptr<Connection> _connection;
    SwitchableCorePlugin _corePlugin;
};

void PX4SetupPagesTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    FirmwarePlugin::setValidateSleepMSecs(10);
    QVERIFY(initServices());
    VehicleConfigScene::registerTypes();
    SetupControllers::registerQmlTypes();
    RCControllers::registerQmlTypes();
    RadioComponentController::registerQmlType();
    Actuators::registerQmlTypes();
    _engine = VehicleConfigScene::makeEngine();
    QVERIFY(_engine);
    _engine->addImageProvider(QStringLiteral("actuators"), GeometryImage::VehicleGeometryImageProvider::instance());
}

// Every warning from the scene's start to the case's end fails it.
void PX4SetupPagesTest::init()
{
    _connection = px4PagesConnectQuad();
    QVERIFY(_connection);
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _windowObject = VehicleConfigScene::create(*_engine);
    QVERIFY(_windowObject);
}

void PX4SetupPagesTest::cleanup()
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

void PX4SetupPagesTest::cleanupTestCase()
{
    _engine.reset();
}

// Each page the quad lists opens without a warning, the page itself rather than a note
// that another page comes first.
void PX4SetupPagesTest::pagesLoad()
{
    QTRY_VERIFY(_item(QStringLiteral("summaryHeader")));
    const QStringList pages{"Airframe", "Sensors", "Radio", "Flight Modes", "Power", "Actuators", "Safety", "PID Tuning",
                            "Flight Behavior"};
    for (const QString &page : pages) {
        QVERIFY2(_openPage(page), qPrintable(page));
        QCoreApplication::processEvents();
        QVERIFY2(!_item(QStringLiteral("configMessageText")), qPrintable(page));
    }
    // The tuning page shows the gains the vehicle has and leaves the others out.
    QVERIFY(_openPage(QStringLiteral("Flight Behavior")));
    QTRY_VERIFY(_item(QStringLiteral("parameterRow_SYS_VEHICLE_RESP")));
    QVERIFY(!_item(QStringLiteral("parameterRow_MPC_XY_VEL_ALL")));
    QVERIFY(_openPage(QStringLiteral("PID Tuning")));
    QTRY_VERIFY(_item(QStringLiteral("parameterRow_MC_ROLLRATE_P")));
    QVERIFY(!_item(QStringLiteral("parameterRow_MC_ROLLRATE_D")));
}

// The power page's Calibrate opens the dialog, which starts the calibration and follows the
// vehicle's texts to their end; OK waits for the end.
void PX4SetupPagesTest::escCalibrationDialog()
{
    QVERIFY(_openPage(QStringLiteral("Power")));
    QTRY_VERIFY(_item(QStringLiteral("BAT1_N_CELLS Number of cells (in series)")));
    QVERIFY(!_text(QStringLiteral("UAVCAN Bus Configuration")));
    QVERIFY(_click(_item(QStringLiteral("ESC calibration button"))));
    QTRY_VERIFY(_item(QStringLiteral("escCalibrationStatus")));
    QCOMPARE(_item(QStringLiteral("escCalibrationStatus"))->property("text").toString(), QStringLiteral("Starting ESC calibration..."));
    QQuickItem *ok = _item(QStringLiteral("popupDialog_acceptButton"));
    QVERIFY(ok);
    QVERIFY(!ok->isEnabled());
    QTRY_COMPARE(_connection->sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), 1);
    QCOMPARE(_connection->sim.commands().last().params[6], 1.0f);

    px4PagesSendText(_connection->sim, QStringLiteral("[cal] Connect battery now"));
    QTRY_COMPARE(_item(QStringLiteral("escCalibrationStatus"))->property("text").toString(),
                 QStringLiteral(" Connect the battery now and calibration will begin."));
    QCOMPARE(_item(QStringLiteral("escCalibrationWarning"))->property("text").toString(),
             QStringLiteral("WARNING: Props must be removed from vehicle prior to performing ESC calibration."));
    px4PagesSendText(_connection->sim, QStringLiteral("[cal] Battery connected"));
    QTRY_COMPARE(_item(QStringLiteral("escCalibrationStatus"))->property("text").toString(),
                 QStringLiteral("Performing calibration. This will take a few seconds.."));
    QVERIFY(!ok->isEnabled());
    // A reason with markup in it is shown as it came.
    px4PagesSendText(_connection->sim, QStringLiteral("[cal] calibration failed: <b>no esc</b>"));
    QTRY_VERIFY(ok->isEnabled());
    QCOMPARE(_item(QStringLiteral("escCalibrationWarning"))->property("text").toString(), QStringLiteral("ESC Calibration failed. "));
    QCOMPARE(_item(QStringLiteral("escCalibrationStatus"))->property("text").toString(), QStringLiteral("<b>no esc</b>"));
    QCOMPARE(_item(QStringLiteral("escCalibrationStatus"))->property("textFormat").toInt(), int(Qt::PlainText));
    QVERIFY(_click(ok));
    QTRY_VERIFY(!_item(QStringLiteral("escCalibrationDialog")));
}

// The active slot, the switches that are on and the channel monitor follow the transmitter.
void PX4SetupPagesTest::flightModesFollowTransmitter()
{
    QVERIFY(_openPage(QStringLiteral("Flight Modes")));
    QTRY_VERIFY(_item(QStringLiteral("px4FlightModeLabel4")));
    // Until the transmitter's channels arrive the monitor says so rather than showing nothing.
    QVERIFY(_item(QStringLiteral("rcChannelMonitorNoInput")));
    QCOMPARE(_item(QStringLiteral("px4ModeChannelCombo"))->property("currentIndex").toInt(), 5);
    QCOMPARE(_item(QStringLiteral("px4FlightModeCombo3"))->property("currentText").toString(), QStringLiteral("Position"));
    px4PagesSendModeChannel(_connection->sim, 1500);
    QTRY_VERIFY(_item(QStringLiteral("px4FlightModeLabel4"))->property("active").toBool());
    QVERIFY(_item(QStringLiteral("px4SwitchLabel_RC_MAP_RETURN_SW"))->property("active").toBool());
    px4PagesSendModeChannel(_connection->sim, 1000);
    QTRY_VERIFY(_item(QStringLiteral("px4FlightModeLabel1"))->property("active").toBool());
    QVERIFY(!_item(QStringLiteral("px4FlightModeLabel4"))->property("active").toBool());
    // The channel monitor below shows every channel the transmitter sends, the mode switch's too.
    QVERIFY(_item(QStringLiteral("px4RcChannelMonitor")));
    QTRY_VERIFY(_item(QStringLiteral("rcChannelMonitorRow8")));
    QVERIFY(!_item(QStringLiteral("rcChannelMonitorRow9")));
    QVERIFY(!_item(QStringLiteral("rcChannelMonitorNoInput")));
    QTRY_COMPARE(_item(QStringLiteral("rcChannelMonitorRow5"))->property("rcValue").toInt(), 1000);
    QCOMPARE(_item(QStringLiteral("rcChannelMonitorRow6"))->property("rcValue").toInt(), 1900);
}

// Switches and choices on the safety page write the vehicle's parameters.
void PX4SetupPagesTest::safetyEdits()
{
    QVERIFY(_openPage(QStringLiteral("Safety")));
    QTRY_VERIFY(_item(QStringLiteral("GF_MAX_HOR_DIST Max radius")));
    QVERIFY(_item(QStringLiteral("MPC_LAND_SPEED Landing descent rate")));
    QVERIFY(_click(_item(QStringLiteral("GF_MAX_HOR_DIST Max radius"))));
    QTRY_COMPARE(_sim(QStringLiteral("GF_MAX_HOR_DIST")).toFloat(), 100.0f);
    QVERIFY(_click(_item(QStringLiteral("CP_DIST Collision prevention minimum distance"))));
    QTRY_COMPARE(_sim(QStringLiteral("CP_DIST")).toFloat(), 5.0f);
    QQuickItem *loiter = _text(QStringLiteral("Loiter and do not land"));
    _scrollTo(loiter);
    QVERIFY(_click(loiter));
    QTRY_COMPARE(_sim(QStringLiteral("RTL_LAND_DELAY")).toFloat(), -1.0f);
    _scrollTo(_item(QStringLiteral("COM_DISARM_LAND Disarm after")));
    QVERIFY(_click(_item(QStringLiteral("COM_DISARM_LAND Disarm after"))));
    QTRY_COMPARE(_sim(QStringLiteral("COM_DISARM_LAND")).toFloat(), 0.0f);
}

// The radio link's defaults come from the program's metadata: restoring them writes all four.
void PX4SetupPagesTest::syslinkRestoresDefaults()
{
    _windowObject.reset();
    _connection.reset();
    auto connection = std::make_unique<Connection>();
    connection->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    connection->sim.setTelemetryEnabled(false);
    connection->sim.setFirmwareVersion(1, 15, 0);
    QVERIFY(loadParamSet(connection->sim, QStringLiteral("px4-quad.params")));
    QList<SimulatedVehicle::Parameter> parameters = connection->sim.componentParameters(1);
    parameters.append({QStringLiteral("SLNK_RADIO_CHAN"), MAV_PARAM_TYPE_INT32, 12});
    parameters.append({QStringLiteral("SLNK_RADIO_RATE"), MAV_PARAM_TYPE_INT32, 0});
    parameters.append({QStringLiteral("SLNK_RADIO_ADDR1"), MAV_PARAM_TYPE_INT32, 0});
    parameters.append({QStringLiteral("SLNK_RADIO_ADDR2"), MAV_PARAM_TYPE_INT32, 255});
    connection->sim.setComponentParameters(1, parameters);
    QVERIFY(connection->connect());
    _connection = std::move(connection);

    _windowObject = VehicleConfigScene::createSyslinkPage(*_engine);
    QVERIFY(_windowObject);
    QTRY_COMPARE(_item(QStringLiteral("syslinkAddressField"))->property("text").toString(), QStringLiteral("ff"));
    QVERIFY(_click(_item(QStringLiteral("syslinkRestoreDefaults"))));
    QTRY_COMPARE(_sim(QStringLiteral("SLNK_RADIO_ADDR2")).toUInt(), 0xE7E7E7E7u);
    QCOMPARE(_sim(QStringLiteral("SLNK_RADIO_CHAN")).toInt(), 80);
    QCOMPARE(_sim(QStringLiteral("SLNK_RADIO_RATE")).toInt(), 2);
    QCOMPARE(_sim(QStringLiteral("SLNK_RADIO_ADDR1")).toUInt(), 231u);
    QTRY_COMPARE(_item(QStringLiteral("syslinkAddressField"))->property("text").toString(), QStringLiteral("e7e7e7e7e7"));
}

// The vehicle's own parameter metadata describes only its outputs: the safety page still shows
// each failsafe action by name and each threshold with its unit, from the program's own
// metadata, and a drop-down with the page's own entries shows the vehicle's value.
void PX4SetupPagesTest::safetyBesideTheVehiclesOwnMetadata()
{
    QVERIFY(_withVehicleParameterMetadata());

    QVERIFY(_openPage(QStringLiteral("Safety")));
    QQuickItem *rcLoss = nullptr;
    QTRY_VERIFY(rcLoss = _item(QStringLiteral("NAV_RCL_ACT Failsafe action")));
    auto *rcLossCombo = rcLoss->property("comboBox").value<QQuickItem *>();
    QVERIFY(rcLossCombo);
    QTRY_COMPARE(rcLossCombo->property("currentText").toString(), QStringLiteral("Return mode"));
    const struct { const char *row; const char *shows; } rows[] = {
        {"COM_LOW_BAT_ACT Failsafe action", "Return at critical level, land at emergency level"},
        {"COM_RC_LOSS_T RC/joystick loss timeout", "s"},
        {"COM_DL_LOSS_T Data link loss timeout", "s"},
        {"RTL_DESCEND_ALT Loiter altitude", "m"},
    };
    for (const auto &row : rows) {
        QQuickItem *item = _item(QString::fromLatin1(row.row));
        QVERIFY2(item, row.row);
        auto *fact = item->property("_rowFact").value<Fact *>();
        QVERIFY2(fact, row.row);
        const QString shown = fact->enumStrings().isEmpty() ? fact->cookedUnits() : fact->enumStringValue();
        QVERIFY2(shown == QString::fromLatin1(row.shows), qPrintable(QStringLiteral("%1: %2").arg(row.row, shown)));
    }
}

// With the vehicle's actuator metadata the actuators page takes the motors page's place: it
// lists the outputs with their functions and draws the geometry, and a required output
// left without a function shows the note and leaves the page not set up.
void PX4SetupPagesTest::actuatorPageShowsOutputs()
{
    QTRY_VERIFY(_item(QStringLiteral("summaryHeader")));
    QVERIFY(!_item(QStringLiteral("configComponentButton_Motors")));
    QVERIFY(_openPage(QStringLiteral("Actuators")));
    QTRY_VERIFY(_item(QStringLiteral("actuatorOutput_PWM MAIN")));
    QQuickItem *function = _item(QStringLiteral("actuatorFunction_MAIN 1"));
    QVERIFY(function);
    // Without the vehicle's parameter metadata the function shows as its number: 101, motor 1.
    QCOMPARE(function->property("text").toString(), QStringLiteral("101"));
    QVERIFY(_item(QStringLiteral("actuatorFunction_MAIN 4")));
    QQuickItem *image = _item(QStringLiteral("actuatorsGeometryImage"));
    QVERIFY(image);
    QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
    QVERIFY(image->property("implicitWidth").toInt() > 0);
    QQuickItem *note = QmlTestSupport::findInWindow(_window(), QStringLiteral("actuatorsUnsetFunctions"), false);
    QVERIFY(note && !note->isVisible());

    Vehicle *vehicle = _connection->vehicle;
    AutoPilotPlugin *plugin = vehicle->autopilotPlugin();
    VehicleComponent *page = nullptr;
    for (const QVariant &entry : plugin->vehicleComponents()) {
        if (qobject_cast<ActuatorComponent *>(entry.value<VehicleComponent *>())) {
            page = entry.value<VehicleComponent *>();
        }
    }
    QVERIFY(page && page->setupComplete());
    QSignalSpy setupChanged(page, &VehicleComponent::setupCompleteChanged);
    vehicle->parameterManager()->getParameter(-1, QStringLiteral("PWM_MAIN_FUNC2"))->setRawValue(0);
    QTRY_VERIFY(note->isVisible());
    QVERIFY(!setupChanged.isEmpty());
    QVERIFY(!page->setupComplete());
    QTRY_COMPARE(_sim(QStringLiteral("PWM_MAIN_FUNC2")).toInt(), 0);
}

// An output's function is chosen from the drop-down the vehicle's parameter metadata fills,
// under the geometry's labels. A motor slider stays dead until the propeller switch is on,
// then drives its motor; leaving the page stops it.
void PX4SetupPagesTest::actuatorPageAssignsAndTestsMotors()
{
    QVERIFY(_withVehicleParameterMetadata());
    SimulatedVehicle &sim = _connection->sim;

    QVERIFY(_openPage(QStringLiteral("Actuators")));
    QQuickItem *function = nullptr;
    QTRY_VERIFY(function = _item(QStringLiteral("actuatorFunction_MAIN 4")));
    QTRY_COMPARE(function->property("currentText").toString(), QStringLiteral("Motor 4"));
    // Motors the quad has no place for are not offered.
    const QStringList choices = function->property("model").toStringList();
    QVERIFY2(!choices.contains(QStringLiteral("Motor 5")), qPrintable(choices.join(QLatin1Char(','))));
    const int landingGear = int(choices.indexOf(QStringLiteral("Landing Gear")));
    QVERIFY(landingGear > 0);
    _scrollTo(function);
    QVERIFY(_click(function));
    QQuickItem *entry = ComboBoxEntry::opened(function, landingGear);
    QVERIFY(entry);
    QVERIFY(_click(entry));
    QVERIFY(ComboBoxEntry::closed(function));
    QTRY_COMPARE(_sim(QStringLiteral("PWM_MAIN_FUNC4")).toInt(), 400);
    QTRY_VERIFY(_item(QStringLiteral("actuatorsUnsetFunctions")));

    const auto actuatorTests = [&sim](int function) {
        QList<SimulatedVehicle::ReceivedCommand> found;
        for (const SimulatedVehicle::ReceivedCommand &command : sim.commands()) {
            if (command.command == MAV_CMD_ACTUATOR_TEST && qRound(command.params[4]) == 1000 + function) {
                found.append(command);
            }
        }
        return found;
    };
    QQuickItem *motor1 = _item(QStringLiteral("actuatorTestSlider_0"));
    QVERIFY(motor1);
    _scrollTo(motor1);
    QVERIFY(!motor1->isEnabled());
    _dragUp(motor1);
    QCOMPARE(actuatorTests(101).size(), 0);

    QQuickItem *safety = _item(QStringLiteral("actuatorTestingSwitch"));
    QVERIFY(safety);
    QVERIFY(_click(safety));
    QTRY_VERIFY(motor1->isEnabled());
    // The columns stay where they are when a value replaces "Stopped".
    const auto left = [this](const char *name) {
        QuickLayoutWait::untilPolished(_window());
        return _item(QLatin1String(name))->mapToScene(QPointF()).x();
    };
    const qreal motor2Left = left("actuatorTestSlider_1");
    const qreal motor2ValueLeft = left("actuatorTestSlider_1_value");
    _dragUp(motor1);
    QTRY_VERIFY(_item(QStringLiteral("actuatorTestSlider_0_value"))->property("text").toString() != QStringLiteral("Stopped"));
    QCOMPARE(left("actuatorTestSlider_1"), motor2Left);
    QCOMPARE(left("actuatorTestSlider_1_value"), motor2ValueLeft);
    // Sent while the slider moves and again while it rests where it was let go.
    QTRY_VERIFY(actuatorTests(101).size() >= 3 && actuatorTests(101).last().params[0] > 0.3f);
    const SimulatedVehicle::ReceivedCommand driven = actuatorTests(101).last();
    QVERIFY2(driven.params[0] <= 1.0f, qPrintable(QString::number(driven.params[0])));
    // The vehicle gets the value the slider shows, not a finer one.
    QCOMPARE(driven.params[0], _item(QStringLiteral("actuatorTestSlider_0_value"))->property("text").toString().toFloat());
    QCOMPARE(driven.params[1], 1.0f);
    QCOMPARE(int(driven.targetComponent), int(MAV_COMP_ID_AUTOPILOT1));

    QVERIFY(_openPage(QStringLiteral("Safety")));
    QTRY_VERIFY(qIsNaN(actuatorTests(101).last().params[0]));
    QCOMPARE(actuatorTests(101).last().params[1], 0.0f);
}

// Identify & Assign Motors asks first, with the propeller warning; only Yes spins motor 1,
// briefly and slowly, and Abort ends the identification.
void PX4SetupPagesTest::actuatorPageIdentifiesMotors()
{
    SimulatedVehicle &sim = _connection->sim;
    QVERIFY(_openPage(QStringLiteral("Actuators")));
    QQuickItem *identify = nullptr;
    QTRY_VERIFY(identify = _item(QStringLiteral("actuatorIdentifyMotors")));
    _scrollTo(identify);
    QVERIFY(_click(identify));
    QQuickItem *title = nullptr;
    QTRY_VERIFY(title = _item(QStringLiteral("popupDialog_title")));
    QCOMPARE(title->property("text").toString(), QStringLiteral("Identify & Assign Motors"));
    QCOMPARE(sim.commandCount(MAV_CMD_ACTUATOR_TEST), 0);
    QVERIFY(_click(_item(QStringLiteral("popupDialog_acceptButton"))));
    QTRY_VERIFY(_item(QStringLiteral("actuatorIdentifyAbort")));
    QTRY_VERIFY(sim.commandCount(MAV_CMD_ACTUATOR_TEST) >= 1);
    const SimulatedVehicle::ReceivedCommand spin = sim.commands().last();
    QCOMPARE(spin.command, uint16_t(MAV_CMD_ACTUATOR_TEST));
    QCOMPARE(spin.params[0], 0.15f);
    QCOMPARE(spin.params[1], 0.5f);
    QCOMPARE(qRound(spin.params[4]), 1101);
    // The test switch stays off while motors are identified.
    QVERIFY(!_item(QStringLiteral("actuatorTestingSwitch"))->isEnabled());
    QVERIFY(_click(_item(QStringLiteral("actuatorIdentifyAbort"))));
    QTRY_VERIFY(_item(QStringLiteral("actuatorIdentifyMotors")));
    QVERIFY(_item(QStringLiteral("actuatorTestingSwitch"))->isEnabled());
}

// A vehicle that refuses the actuator test: one message, and the test switch turns off and
// stays off with the reason under it.
void PX4SetupPagesTest::actuatorTestRefusedTurnsTestingOff()
{
    SimulatedVehicle &sim = _connection->sim;
    sim.setCommandScript(MAV_CMD_ACTUATOR_TEST, {MAV_RESULT_DENIED});
    MissingParameterReports shown;
    QVERIFY(_openPage(QStringLiteral("Actuators")));
    QQuickItem *safety = nullptr;
    QTRY_VERIFY(safety = _item(QStringLiteral("actuatorTestingSwitch")));
    QQuickItem *motor1 = _item(QStringLiteral("actuatorTestSlider_0"));
    QVERIFY(motor1);
    _scrollTo(motor1);
    QVERIFY(_click(safety));
    QTRY_VERIFY(motor1->isEnabled());
    _dragUp(motor1);
    QTRY_VERIFY(_item(QStringLiteral("actuatorTestFailed")));
    QVERIFY(!safety->property("checked").toBool());
    QVERIFY(!safety->isEnabled());
    QVERIFY(!motor1->isEnabled());
    QCOMPARE(shown.messages, QStringList{QStringLiteral("Actuator test command denied")});
}

// Below the calibration, the auxiliary switches are given their channels; a multirotor is
// not offered flaps.
void PX4SetupPagesTest::radioSwitchesAssignChannels()
{
    QVERIFY(_openPage(QStringLiteral("Radio")));
    QQuickItem *aux1 = nullptr;
    QTRY_VERIFY(aux1 = _item(QStringLiteral("radioSwitch_RC_MAP_AUX1")));
    for (const char *name : {"RC_MAP_AUX2", "RC_MAP_PARAM1", "RC_MAP_PARAM2", "RC_MAP_PARAM3", "RC_MAP_PAY_SW"}) {
        QVERIFY2(_item(QStringLiteral("radioSwitch_") + QLatin1String(name)), name);
    }
    QVERIFY(!_item(QStringLiteral("radioSwitch_RC_MAP_FLAPS")));
    QCOMPARE(aux1->property("currentIndex").toInt(), 0);
    _scrollTo(aux1);
    QVERIFY(_click(aux1));
    QQuickItem *entry = ComboBoxEntry::opened(aux1, 7);
    QVERIFY(entry);
    QVERIFY(_click(entry));
    QVERIFY(ComboBoxEntry::closed(aux1));
    QTRY_COMPARE(_sim(QStringLiteral("RC_MAP_AUX1")).toInt(), 7);
    QCOMPARE(aux1->property("currentText").toString(), QStringLiteral("Channel 7"));
}

// The side menu offers the power page's UAVCAN section only while the page shows it, that is
// while UAVCAN_ENABLE is not 0. Stop pressed before the vehicle answered Start still reaches it.
void PX4SetupPagesTest::powerSectionsFollowUavcan()
{
    const QString busSection = QStringLiteral("configSectionButton_Power_UAVCAN Bus Configuration");
    QVERIFY(_openPage(QStringLiteral("Power"))); // expands its sections
    QTRY_VERIFY(_item(QStringLiteral("configSectionButton_Power_ESC PWM Calibration")));
    QVERIFY(_openPage(QStringLiteral("Safety")));
    QTRY_VERIFY(_item(QStringLiteral("configSectionButton_Power_ESC PWM Calibration")));
    QVERIFY(!_item(busSection));

    Vehicle *vehicle = _connection->vehicle;
    vehicle->parameterManager()->getParameter(-1, QStringLiteral("UAVCAN_ENABLE"))->setRawValue(3);
    QTRY_VERIFY(_item(busSection));
    QVERIFY(_click(_item(busSection)));
    QTRY_VERIFY(_text(QStringLiteral("Start Assignment")));

    SimulatedVehicle::CommandScript slowAnswer;
    slowAnswer.delayMs = 400;
    _connection->sim.setCommandScript(MAV_CMD_PREFLIGHT_UAVCAN, slowAnswer);
    QQuickItem *start = _text(QStringLiteral("Start Assignment"));
    _scrollTo(start);
    QVERIFY(_click(start));
    QTRY_COMPARE(_connection->sim.commandCount(MAV_CMD_PREFLIGHT_UAVCAN), 1);
    QVERIFY(_click(_text(QStringLiteral("Stop Assignment"))));
    QTRY_COMPARE(_connection->sim.commandCount(MAV_CMD_PREFLIGHT_UAVCAN), 2);
    QCOMPARE(_connection->sim.commands().last().params[0], 0.0f);

    vehicle->parameterManager()->getParameter(-1, QStringLiteral("UAVCAN_ENABLE"))->setRawValue(0);
    QTRY_VERIFY(!_item(busSection));
    QTRY_VERIFY(!_text(QStringLiteral("Start Assignment")));
    QTRY_COMPARE(_sim(QStringLiteral("UAVCAN_ENABLE")).toInt(), 0);
}

// A vehicle that lacks a parameter a page needs: opening the page reports that name to the
// user (the application gathers the reports into one message), on the page that reads it
// for what it shows as well as on the one that edits it.
void PX4SetupPagesTest::missingParameterIsReported_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("shown");

    // Its gyro would otherwise show as never calibrated.
    QTest::newRow("sensors") << QStringLiteral("Sensors") << QStringLiteral("CAL_GYRO0_ID")
                             << QStringLiteral("calibrateCompassButton");
    QTest::newRow("flight modes") << QStringLiteral("Flight Modes") << QStringLiteral("RC_MAP_FLTMODE")
                                  << QStringLiteral("px4FlightModeCombo1");
}

void PX4SetupPagesTest::missingParameterIsReported()
{
    QFETCH(QString, page);
    QFETCH(QString, missing);
    QFETCH(QString, shown);

    _windowObject.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _connection.reset();
    _connection = px4PagesConnectQuad({missing});
    QVERIFY(_connection);
    MissingParameterReports reports;
    (void) _warnings->take();
    _windowObject = VehicleConfigScene::create(*_engine);
    QVERIFY(_windowObject);

    QVERIFY(_openPage(page));
    QTRY_VERIFY(_item(shown));
    const QString expected = QStringLiteral("1:") + missing;
    QTRY_VERIFY(reports.reports.contains(expected));
    for (const QString &report : std::as_const(reports.reports)) {
        QCOMPARE(report, expected);
    }
    // The report is also logged; that, and nothing else, is what the page wrote.
    const QStringList warnings = _warnings->take();
    for (const QString &warning : warnings) {
        QVERIFY2(warning.contains(QLatin1String("Missing parameter:")) && warning.contains(expected), qPrintable(warning));
    }
}

// An edition that leaves a calibration out sees no button for it; the others stay.
void PX4SetupPagesTest::sensorsFollowCoreOptions_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("kept");
    QTest::newRow("accelerometer") << "showSensorCalibrationAccel" << "calibrateAccelButton" << "calibrateGyroButton";
    QTest::newRow("compass") << "showSensorCalibrationCompass" << "calibrateCompassButton" << "calibrateAccelButton";
    QTest::newRow("gyro") << "showSensorCalibrationGyro" << "calibrateGyroButton" << "levelHorizonButton";
    QTest::newRow("level") << "showSensorCalibrationLevel" << "levelHorizonButton" << "calibrateCompassButton";
}

void PX4SetupPagesTest::sensorsFollowCoreOptions()
{
    QFETCH(QString, option);
    QFETCH(QString, hidden);
    QFETCH(QString, kept);
    _corePlugin.switchable.flipped = {option};
    QmlTestSupport::zelvaroGlobal(*_engine)->setProperty("corePlugin", QVariant::fromValue<QObject *>(&_corePlugin));
    // The page is made again, now that the edition is in place.
    _windowObject.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _windowObject = VehicleConfigScene::create(*_engine);
    QVERIFY(_windowObject);
    QVERIFY(_openPage(QStringLiteral("Sensors")));
    QTRY_VERIFY(_item(kept));
    QVERIFY2(!_item(hidden), qPrintable(hidden));
}

ZVR_TEST_MAIN_FUNCTION(PX4SetupPagesTest)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    PX4SetupPagesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "PX4SetupPagesTest.moc"
