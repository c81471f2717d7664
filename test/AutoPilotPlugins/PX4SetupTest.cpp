#include "CalibrationPageItems.h"
#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "AirframeComponent.h"
#include "AirframeComponentAirframes.h"
#include "AirframeComponentController.h"
#include "Fact.h"
#include "FirmwarePlugin.h"
#include "FlightModesComponent.h"
#include "PX4AirframeLoader.h"
#include "PX4AutoPilotPlugin.h"
#include "PX4FlightBehavior.h"
#include "PX4RadioComponent.h"
#include "PX4SimpleFlightModesController.h"
#include "PX4TuningComponent.h"
#include "ParameterManager.h"
#include "PowerComponent.h"
#include "PowerComponentController.h"
#include "SafetyComponent.h"
#include "SensorsComponent.h"
#include "SensorsComponentController.h"
#include "TestSourceTree.h"

#include <QtCore/QTemporaryDir>

using namespace ConnectedSimulatedVehicle;

namespace {

QStringList px4PageNames(AutoPilotPlugin *plugin)
{
    QStringList names;
    for (const QVariant &entry : plugin->vehicleComponents()) {
        names.append(entry.value<VehicleComponent *>()->name());
    }
    return names;
}

template<typename T>
T *px4Page(AutoPilotPlugin *plugin)
{
    for (const QVariant &entry : plugin->vehicleComponents()) {
        if (T *page = qobject_cast<T *>(entry.value<VehicleComponent *>())) {
            return page;
        }
    }
    return nullptr;
}

bool px4SetParameter(Vehicle *vehicle, const QString &name, const QVariant &value)
{
    vehicle->parameterManager()->getParameter(-1, name)->setRawValue(value);
    return TestWait::until([vehicle] { return !vehicle->parameterManager()->pendingWrites(); });
}

using SimPreparation = std::function<void(SimulatedVehicle &)>;

// The vehicle serves the quad X actuator metadata of the actuator tests.
void px4ServeActuators(SimulatedVehicle &sim)
{
    QFile metadata(zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/quad_x.json")));
    QVERIFY(metadata.open(QIODevice::ReadOnly));
    sim.serveActuatorMetadata(metadata.readAll());
}

// A simulated PX4 vehicle of the type and version with the quadrotor parameter set, connected.
std::unique_ptr<Connection> connectPx4(MAV_TYPE type = MAV_TYPE_QUADROTOR, int major = 1, int minor = 15,
                                       const SimPreparation &prepare = {})
{
    auto connection = std::make_unique<Connection>();
    connection->sim.setVehicleType(type);
    connection->sim.setTelemetryEnabled(false);
    connection->sim.setFirmwareVersion(major, minor, 0);
    if (!loadParamSet(connection->sim, QStringLiteral("px4-quad.params"))) {
        return nullptr;
    }
    if (prepare) {
        prepare(connection->sim);
    }
    if (!connection->connect()) {
        return nullptr;
    }
    return connection;
}

void sendStatusText(SimulatedVehicle &sim, const QString &text, int systemId = -1)
{
    mavlink_statustext_t statusText{};
    statusText.severity = MAV_SEVERITY_INFO;
    const QByteArray bytes = text.toLatin1().left(int(sizeof(statusText.text)));
    memcpy(statusText.text, bytes.constData(), size_t(bytes.size()));
    sim.sendPayload(MAVLINK_MSG_ID_STATUSTEXT, statusText, systemId);
}

// Plays a vehicle's calibration texts one after the other, as a vehicle paces them.
void playStatusTexts(SimulatedVehicle &sim, const QStringList &texts, int intervalMs = 20)
{
    for (const QString &text : texts) {
        sendStatusText(sim, text);
        QTest::qWait(intervalMs);
    }
}

// The page's three items, handed to a sensors controller.
struct SensorsPage
{
    SensorsPage()
    {
        controller.setProperty("statusLog", QVariant::fromValue<QQuickItem *>(&log));
        controller.setProperty("progressBar", QVariant::fromValue<QQuickItem *>(&progress));
        controller.setProperty("orientationCalAreaHelpText", QVariant::fromValue<QQuickItem *>(&help));
    }
    SensorsComponentController::SideCalState side(SensorsComponentController::Side s) const
    {
        return controller.sideState(s);
    }

    CalibrationPageItem log;
    CalibrationPageItem progress;
    CalibrationPageItem help;
    SensorsComponentController controller;
};

QString writeTempFile(const QTemporaryDir &dir, const QString &name, const QByteArray &contents)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(contents);
    }
    return path;
}

QByteArray airframeXml(const QByteArray &version, const QByteArray &groups)
{
    return "<?xml version=\"1.0\"?>\n<airframes>\n" + (version.isEmpty() ? QByteArray() : "<version>" + version + "</version>\n")
        + groups + "</airframes>\n";
}

QStringList typeNames(const QList<AirframeComponentAirframes::TypeEntry *> &types)
{
    QStringList names;
    for (const AirframeComponentAirframes::TypeEntry *type : types) {
        names.append(type->name);
    }
    return names;
}

// What a power controller told its dialog, in order: each signal's name and its argument.
struct PX4PowerSignalLog : QObject
{
    explicit PX4PowerSignalLog(PowerComponentController &controller)
    {
        const auto add = [this](const QString &entry) { entries.append(entry); };
        connect(&controller, &PowerComponentController::incorrectFirmwareRevReporting, this,
                [add] { add(QStringLiteral("incorrectFirmwareRevReporting")); });
        connect(&controller, &PowerComponentController::connectBattery, this, [add] { add(QStringLiteral("connectBattery")); });
        connect(&controller, &PowerComponentController::disconnectBattery, this, [add] { add(QStringLiteral("disconnectBattery")); });
        connect(&controller, &PowerComponentController::batteryConnected, this, [add] { add(QStringLiteral("batteryConnected")); });
        connect(&controller, &PowerComponentController::calibrationFailed, this,
                [add](const QString &error) { add(QStringLiteral("calibrationFailed:") + error); });
        connect(&controller, &PowerComponentController::calibrationSuccess, this,
                [add](const QStringList &warnings) { add(QStringLiteral("calibrationSuccess:") + warnings.join(QLatin1Char('|'))); });
    }
    QStringList entries;
};

void px4SendModeChannel(SimulatedVehicle &sim, uint16_t pwm, uint8_t count = 8)
{
    mavlink_rc_channels_t channels{};
    uint16_t *raw[] = {&channels.chan1_raw, &channels.chan2_raw, &channels.chan3_raw, &channels.chan4_raw,
                       &channels.chan5_raw, &channels.chan6_raw, &channels.chan7_raw, &channels.chan8_raw};
    for (int i = 0; i < 8; ++i) {
        *raw[i] = i < count ? 1500 : UINT16_MAX;
    }
    channels.chan5_raw = count >= 5 ? pwm : UINT16_MAX;
    channels.chan9_raw = channels.chan10_raw = channels.chan11_raw = channels.chan12_raw = UINT16_MAX;
    channels.chan13_raw = channels.chan14_raw = channels.chan15_raw = channels.chan16_raw = UINT16_MAX;
    channels.chan17_raw = channels.chan18_raw = UINT16_MAX;
    channels.chancount = count;
    sim.sendPayload(MAVLINK_MSG_ID_RC_CHANNELS, channels);
}

} // namespace

// The PX4 setup plugin, its pages and its sensor and airframe controllers against a
// simulated PX4 vehicle over loopback UDP, and the airframe catalogue from its files.
class PX4SetupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageList_data();
    void pageList();
    void prerequisitesAndRadio();
    void sensorsRules_data();
    void sensorsRules();
    void sensorsSectionsFollowTheVehicle();
    void compassCalibration();
    void calibrationTexts_data();
    void calibrationTexts();
    void otherSystemAndMarkup();
    void vehicleThatStopsDrivingEndsIt_data();
    void vehicleThatStopsDrivingEndsIt();
    void powerCalibrationTexts_data();
    void powerCalibrationTexts();
    void powerRestartAndOtherSystem();
    void escCalibrationWithoutTheVehicle_data();
    void escCalibrationWithoutTheVehicle();
    void flightModeSlots_data();
    void flightModeSlots();
    void flightModeSwitchLive();
    void pageDefinitions();
    void airframeCatalogue();
    void airframeCatalogueFiles_data();
    void airframeCatalogueFiles();
    void currentAirframe_data();
    void currentAirframe();
    void applyAirframe();
    void applyAirframeUnconfirmed();
    void flightModesNeedEverySlot();
    void cleanupTestCase();

private:
    std::unique_ptr<Connection> _quad;
    QTemporaryDir _files;
};

void PX4SetupTest::initTestCase()
{
    FirmwarePlugin::setValidateSleepMSecs(10);
    QVERIFY(_files.isValid());
    // Never the cached file of whoever runs the tests.
    PX4AirframeLoader::resetForTest(_files.filePath(QStringLiteral("none.xml")));
}

void PX4SetupTest::pageList_data()
{
    QTest::addColumn<SimPreparation>("prepare");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("messages");

    const QString remain = QStringLiteral("Configuration tasks remain before this vehicle is ready to fly. See Vehicle "
                                          "Configuration for details.");
    const QString hitl = QStringLiteral("Warning: Hardware In The Loop (HITL) simulation is enabled for this vehicle.");
    QTest::newRow("quad, no actuator metadata") << SimPreparation()
                                                << QStringList{"Airframe", "Flight Behavior", "Flight Modes", "Joystick",
                                                               "Motors", "PID Tuning", "Power", "Radio", "Safety", "Sensors"}
                                                << QStringList();
    QTest::newRow("quad, actuator metadata") << SimPreparation(px4ServeActuators)
                                             << QStringList{"Actuators", "Airframe", "Flight Behavior", "Flight Modes",
                                                            "Joystick", "PID Tuning", "Power", "Radio", "Safety", "Sensors"}
                                             << QStringList();
    QTest::newRow("actuator metadata, its show-ui condition false")
        << SimPreparation([](SimulatedVehicle &sim) {
               px4ServeActuators(sim);
               setSimParameter(sim, QStringLiteral("SYS_CTRL_ALLOC"), 0);
           })
        << QStringList{"Airframe", "Flight Behavior", "Flight Modes", "Joystick", "Motors", "PID Tuning", "Power", "Radio",
                       "Safety", "Sensors"}
        << QStringList();
    QTest::newRow("HIL heartbeat, HITL on, airframe unset")
        << SimPreparation([](SimulatedVehicle &sim) {
               sim.setBaseCustomMode(MAV_MODE_FLAG_HIL_ENABLED | MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 0);
               setSimParameter(sim, QStringLiteral("SYS_HITL"), 1);
               setSimParameter(sim, QStringLiteral("SYS_AUTOSTART"), 0);
           })
        << QStringList{"Airframe", "Flight Behavior", "Flight Modes", "Joystick", "Motors", "PID Tuning", "Power",
                       "Radio", "Safety"}
        << QStringList{remain, hitl};
    QTest::newRow("flight behaviour only on another component, syslink")
        << SimPreparation([](SimulatedVehicle &sim) {
               setSimParameter(sim, QStringLiteral("SYS_VEHICLE_RESP"), QVariant());
               setSimParameter(sim, QStringLiteral("SLNK_RADIO_CHAN"), 80);
               sim.setComponentParameters(MAV_COMP_ID_CAMERA, {{QStringLiteral("SYS_VEHICLE_RESP"), MAV_PARAM_TYPE_REAL32, 0.5}});
           })
        << QStringList{"Airframe", "Flight Modes", "Joystick", "Motors", "PID Tuning", "Power", "Radio", "Safety",
                       "Sensors", "Syslink"}
        << QStringList();
}

void PX4SetupTest::pageList()
{
    QFETCH(SimPreparation, prepare);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, messages);

    if (app()) {
        app()->messages.clear();
    }
    auto connection = std::make_unique<Connection>();
    connection->sim.setTelemetryEnabled(false);
    connection->sim.setFirmwareVersion(1, 15, 0);
    QVERIFY(loadParamSet(connection->sim, QStringLiteral("px4-quad.params")));
    if (prepare) {
        prepare(connection->sim);
    }
    // Messages of the connect are what this case checks: keep them.
    QSignalSpy added(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded);
    QVERIFY(initServices());
    quint16 port = 0;
    SharedLinkInterfacePtr link = VehicleTestSupport::connectUdpLink(QStringLiteral("PX4 pages"), &port);
    QVERIFY(link);
    QVERIFY(connection->sim.start(port));
    QVERIFY(TestWait::forSignals(added));
    Vehicle *vehicle = added.first().first().value<Vehicle *>();
    QTRY_VERIFY(vehicle->parameterManager()->parametersReady());

    AutoPilotPlugin *plugin = vehicle->autopilotPlugin();
    QVERIFY(qobject_cast<PX4AutoPilotPlugin *>(plugin));
    QCOMPARE(px4PageNames(plugin), pages);
    // Built once: the same list object, nothing new created.
    const QVariantList *first = &plugin->vehicleComponents();
    const int children = int(plugin->children().size());
    QCOMPARE(&plugin->vehicleComponents(), first);
    QCOMPARE(int(plugin->children().size()), children);
    QStringList shown = app()->messages;
    shown.removeAll(QString()); // unrelated connect notes never reach this list empty
    for (const QString &message : messages) {
        QVERIFY2(shown.contains(message), qPrintable(message));
    }
    if (messages.size() == 2) {
        QVERIFY(shown.indexOf(messages[0]) < shown.indexOf(messages[1]));
    } else {
        QVERIFY(!shown.contains(QStringLiteral("Warning: Hardware In The Loop (HITL) simulation is enabled for this vehicle.")));
    }
    connection->sim.stop();
    link.reset();
    QVERIFY(VehicleTestSupport::disconnectAllAndWait());
}

void PX4SetupTest::prerequisitesAndRadio()
{
    auto connection = connectPx4();
    QVERIFY(connection);
    Vehicle *vehicle = connection->vehicle;
    AutoPilotPlugin *plugin = vehicle->autopilotPlugin();
    auto *radio = px4Page<PX4RadioComponent>(plugin);
    auto *modes = px4Page<FlightModesComponent>(plugin);
    QVERIFY(radio && modes);
    QVERIFY(plugin->setupComplete());

    QVERIFY(px4SetParameter(vehicle, QStringLiteral("SYS_AUTOSTART"), 0));
    QVERIFY(!plugin->setupComplete());
    for (VehicleComponent *page : QList<VehicleComponent *>{px4Page<PX4TuningComponent>(plugin), px4Page<PowerComponent>(plugin),
                                                            px4Page<SafetyComponent>(plugin), px4Page<SensorsComponent>(plugin)}) {
        QVERIFY(page);
        QCOMPARE(plugin->prerequisiteSetup(page), QStringLiteral("Airframe"));
    }
    QCOMPARE(plugin->prerequisiteSetup(modes), QStringLiteral("Airframe"));
    QCOMPARE(plugin->prerequisiteSetup(radio), QString());
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("COM_RC_IN_MODE"), 1));
    QCOMPARE(plugin->prerequisiteSetup(modes), QString());
    QVERIFY(!radio->requiresSetup());
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("COM_RC_IN_MODE"), 0));
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("SYS_AUTOSTART"), 4001));
    QCOMPARE(plugin->prerequisiteSetup(px4Page<SensorsComponent>(plugin)), QString());

    // An unmapped yaw channel leaves the radio unfinished, and the flight modes wait for it.
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("RC_MAP_YAW"), 0));
    QVERIFY(!radio->setupComplete());
    QCOMPARE(plugin->prerequisiteSetup(modes), QStringLiteral("Radio"));
    QSignalSpy radioChanged(radio, &VehicleComponent::setupCompleteChanged);
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("RC_MAP_YAW"), 4));
    QVERIFY(radio->setupComplete());
    QVERIFY(!radioChanged.isEmpty());

    // Pages by vehicle type, and which may be used while armed or flying.
    QCOMPARE(px4Page<PX4TuningComponent>(plugin)->setupSource().toString(),
             QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/PX4TuningComponentCopter.qml"));
    QCOMPARE(px4Page<PX4FlightBehavior>(plugin)->setupSource().toString(),
             QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/PX4FlightBehaviorCopter.qml"));
    QVERIFY(px4Page<SafetyComponent>(plugin)->allowSetupWhileFlying());
    QVERIFY(!radio->allowSetupWhileArmed());
}

void PX4SetupTest::sensorsRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("minor");
    QTest::addColumn<SimPreparation>("prepare");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<bool>("fixedWingSummary");
    QTest::addColumn<QStringList>("triggers");

    const QStringList base{"CAL_GYRO0_ID", "CAL_ACC0_ID", "CAL_MAG0_ID", "SYS_HAS_MAG"};
    const QStringList all{"Compass", "Gyroscope", "Accelerometer", "Level Horizon", "Orientations"};
    const QStringList withAirspeed{"Compass", "Gyroscope", "Accelerometer", "Level Horizon", "Airspeed", "Orientations"};
    QTest::newRow("quad calibrated") << int(MAV_TYPE_QUADROTOR) << 15 << SimPreparation() << true << all << false << base;
    QTest::newRow("quad without compass")
        << int(MAV_TYPE_QUADROTOR) << 15 << SimPreparation([](SimulatedVehicle &sim) {
               setSimParameter(sim, QStringLiteral("SYS_HAS_MAG"), 0);
               setSimParameter(sim, QStringLiteral("CAL_MAG0_ID"), 0);
           })
        << true << QStringList{"Gyroscope", "Accelerometer", "Level Horizon", "Orientations"} << false << base;
    QTest::newRow("quad, accelerometer uncalibrated")
        << int(MAV_TYPE_QUADROTOR) << 15
        << SimPreparation([](SimulatedVehicle &sim) { setSimParameter(sim, QStringLiteral("CAL_ACC0_ID"), 0); }) << false
        << all << false << base;
    QTest::newRow("plane 1.15, airspeed sensor not calibrated")
        << int(MAV_TYPE_FIXED_WING) << 15 << SimPreparation([](SimulatedVehicle &sim) {
               setSimParameter(sim, QStringLiteral("SYS_HAS_NUM_ASPD"), 1);
               setSimParameter(sim, QStringLiteral("SENS_DPRES_OFF"), 0.0, MAV_PARAM_TYPE_REAL32);
           })
        << false << withAirspeed << true << base + QStringList{"SENS_DPRES_OFF", "SYS_HAS_NUM_ASPD"};
    QTest::newRow("plane 1.15, no airspeed sensor")
        << int(MAV_TYPE_FIXED_WING) << 15 << SimPreparation([](SimulatedVehicle &sim) {
               setSimParameter(sim, QStringLiteral("SYS_HAS_NUM_ASPD"), 0);
               setSimParameter(sim, QStringLiteral("SENS_DPRES_OFF"), 0.0, MAV_PARAM_TYPE_REAL32);
           })
        << true << all << true << base + QStringList{"SENS_DPRES_OFF", "SYS_HAS_NUM_ASPD"};
    QTest::newRow("VTOL 1.14 watches the count, judged by the breaker")
        << int(MAV_TYPE_VTOL_TAILSITTER_QUADROTOR) << 14 << SimPreparation([](SimulatedVehicle &sim) {
               setSimParameter(sim, QStringLiteral("SYS_HAS_NUM_ASPD"), 0);
               setSimParameter(sim, QStringLiteral("FW_ARSP_MODE"), 0);
               setSimParameter(sim, QStringLiteral("CBRK_AIRSPD_CHK"), 0);
               setSimParameter(sim, QStringLiteral("SENS_DPRES_OFF"), 0.0, MAV_PARAM_TYPE_REAL32);
           })
        << false << withAirspeed << true << base + QStringList{"SENS_DPRES_OFF", "SYS_HAS_NUM_ASPD"};
    QTest::newRow("plane 1.13, airspeed check broken out")
        << int(MAV_TYPE_FIXED_WING) << 13 << SimPreparation([](SimulatedVehicle &sim) {
               setSimParameter(sim, QStringLiteral("FW_ARSP_MODE"), 0);
               setSimParameter(sim, QStringLiteral("CBRK_AIRSPD_CHK"), SensorsComponent::kAirspeedBreakerDisabled);
               setSimParameter(sim, QStringLiteral("SENS_DPRES_OFF"), 0.0, MAV_PARAM_TYPE_REAL32);
           })
        << true << all << true << base + QStringList{"SENS_DPRES_OFF", "FW_ARSP_MODE", "CBRK_AIRSPD_CHK"};
}

void PX4SetupTest::sensorsRules()
{
    QFETCH(int, type);
    QFETCH(int, minor);
    QFETCH(SimPreparation, prepare);
    QFETCH(bool, complete);
    QFETCH(QStringList, sections);
    QFETCH(bool, fixedWingSummary);
    QFETCH(QStringList, triggers);

    auto connection = connectPx4(static_cast<MAV_TYPE>(type), 1, minor, prepare);
    QVERIFY(connection);
    auto *sensors = px4Page<SensorsComponent>(connection->vehicle->autopilotPlugin());
    QVERIFY(sensors);
    QCOMPARE(sensors->setupComplete(), complete);
    QCOMPARE(sensors->sections(), sections);
    QCOMPARE(sensors->summaryQmlSource().fileName(),
             fixedWingSummary ? QStringLiteral("SensorsComponentSummaryFixedWing.qml") : QStringLiteral("SensorsComponentSummary.qml"));
    QCOMPARE(sensors->setupCompleteChangedTriggerList(), triggers);
    // A section the page does not list still answers.
    QCOMPARE(sensors->sectionSetupComplete(QStringLiteral("Compass")),
             connection->vehicle->parameterManager()->getParameter(-1, QStringLiteral("CAL_MAG0_ID"))->rawValue().toInt() != 0
                 || !sections.contains(QStringLiteral("Compass")));
}

// A plane that stops reporting its airspeed sensor drops the page's Airspeed section at once.
void PX4SetupTest::sensorsSectionsFollowTheVehicle()
{
    auto connection = connectPx4(MAV_TYPE_FIXED_WING, 1, 15, SimPreparation([](SimulatedVehicle &sim) {
        setSimParameter(sim, QStringLiteral("SYS_HAS_NUM_ASPD"), 1);
    }));
    QVERIFY(connection);
    auto *sensors = px4Page<SensorsComponent>(connection->vehicle->autopilotPlugin());
    QVERIFY(sensors);
    QVERIFY(sensors->sections().contains(QStringLiteral("Airspeed")));
    QSignalSpy changed(sensors, &VehicleComponent::sectionsChanged);
    QVERIFY(px4SetParameter(connection->vehicle, QStringLiteral("SYS_HAS_NUM_ASPD"), 0));
    QTRY_VERIFY(!changed.isEmpty());
    QVERIFY(!sensors->sections().contains(QStringLiteral("Airspeed")));
    // A change that leaves the list as it was announces nothing.
    const int announced = changed.count();
    QVERIFY(px4SetParameter(connection->vehicle, QStringLiteral("SENS_DPRES_OFF"), 0.5));
    QCOMPARE(changed.count(), announced);
}

void PX4SetupTest::compassCalibration()
{
    _quad = connectPx4();
    QVERIFY(_quad);
    Vehicle *vehicle = _quad->vehicle;
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("CAL_MAG_SIDES"), 34));
    QVERIFY(_quad->settle());

    SensorsPage page;
    SensorsComponentController &controller = page.controller;
    QSignalSpy magDone(&controller, &SensorsComponentController::magCalComplete);
    QSignalSpy reset(&controller, &SensorsComponentController::resetStatusTextArea);
    controller.calibrateCompass();
    QTRY_COMPARE(_quad->sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), 1);
    QCOMPARE(_quad->sim.commands().last().params[1], 1.0f);
    QVERIFY(!controller.calibrationActive()); // until the vehicle says it started

    playStatusTexts(_quad->sim, {QStringLiteral("[cal] calibration started: 2 mag")});
    QTRY_VERIFY(controller.calibrationActive());
    QVERIFY(controller.property("showOrientationCalArea").toBool());
    // CAL_MAG_SIDES 34: only Down and NoseDown are asked for.
    QList<bool> visible;
    for (int side = 0; side < SensorsComponentController::SideCount; side++) {
        visible.append(controller.sideVisible(SensorsComponentController::Side(side)));
    }
    QCOMPARE(visible, (QList<bool>{true, false, false, false, true, false}));
    QCOMPARE(page.side(SensorsComponentController::Down), SensorsComponentController::SideCalStateIncomplete);

    playStatusTexts(_quad->sim, {QStringLiteral("[cal] down orientation detected"), QStringLiteral("[cal] progress <40>")});
    QTRY_COMPARE(page.progress.value, 0.40);
    QCOMPARE(page.side(SensorsComponentController::Down), SensorsComponentController::SideCalStateInProgress);
    QCOMPARE(page.help.text, QStringLiteral("Rotate the vehicle continuously as shown in the diagram until marked as Completed"));

    playStatusTexts(_quad->sim, {QStringLiteral("[cal] down side done, rotate to a different side"),
                                 QStringLiteral("[cal] front orientation detected"), QStringLiteral("[cal] progress <72>"),
                                 QStringLiteral("[cal] front side done, rotate to a different side")});
    QTRY_COMPARE(page.side(SensorsComponentController::NoseDown), SensorsComponentController::SideCalStateCompleted);
    QCOMPARE(page.progress.value, 0.72);
    QCOMPARE(page.side(SensorsComponentController::Down), SensorsComponentController::SideCalStateCompleted);

    playStatusTexts(_quad->sim, {QStringLiteral("[cal] calibration done: mag")});
    QTRY_COMPARE(magDone.count(), 1);
    QVERIFY(!controller.calibrationActive());
    QCOMPARE(page.help.text, QStringLiteral("Calibration complete"));
    QCOMPARE(page.progress.value, 1.0);
    QCOMPARE(reset.count(), 1);
    for (int side = 0; side < SensorsComponentController::SideCount; side++) {
        QCOMPARE(page.side(SensorsComponentController::Side(side)), SensorsComponentController::SideCalStateCompleted);
    }
    // Progress reports move the bar only; everything else is in the log.
    QVERIFY(!page.log.lines.join(QLatin1Char('\n')).contains(QStringLiteral("progress")));
    QCOMPARE(page.log.lines.first(), QStringLiteral("[cal] calibration started: 2 mag"));
    QCOMPARE(page.log.lines.last(), QStringLiteral("[cal] calibration done: mag"));
    // Texts after the end are no longer followed.
    sendStatusText(_quad->sim, QStringLiteral("[cal] calibration started: 2 accel"));
    // The marker's answer follows the text.
    QVERIFY(sendMarker(vehicle, _quad->sim));
    QVERIFY(!controller.calibrationActive());
    QVERIFY(app()->messages.isEmpty());
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("CAL_MAG_SIDES"), 63));
}

void PX4SetupTest::calibrationTexts_data()
{
    QTest::addColumn<bool>("cancelRequested");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("resets");

    const QString failed = QStringLiteral("Calibration failed. Calibration log will be displayed.");
    QTest::newRow("vehicle cancels unasked: a failure")
        << false << QStringList{"[cal] calibration started: 2 accel", "[cal] calibration cancelled"} << false << failed << 0;
    QTest::newRow("cancel asked for")
        << true << QStringList{"[cal] calibration started: 2 accel", "[cal] calibration cancelled"} << false << QString() << 1;
    QTest::newRow("failed") << false << QStringList{"[cal] calibration started: 2 gyro", "[cal] calibration failed: no sensor"}
                            << false << failed << 0;
    QTest::newRow("version 3: log only")
        << false << QStringList{"[cal] calibration started: 3 mag", "[cal] calibration done: mag"} << false << QString() << 0;
    QTest::newRow("version alone: log only")
        << false << QStringList{"[cal] calibration started: 2", "[cal] calibration failed"} << false << QString() << 0;
    QTest::newRow("level: no diagram, still active") << false << QStringList{"[cal] calibration started: 2 level"} << true
                                                     << QString() << 0;
}

void PX4SetupTest::calibrationTexts()
{
    QFETCH(bool, cancelRequested);
    QFETCH(QStringList, texts);
    QFETCH(bool, active);
    QFETCH(QString, message);
    QFETCH(int, resets);

    if (!_quad) {
        _quad = connectPx4();
    }
    QVERIFY(_quad && _quad->settle());
    SensorsPage page;
    QSignalSpy reset(&page.controller, &SensorsComponentController::resetStatusTextArea);
    page.controller.calibrateAccel();
    QTRY_COMPARE(_quad->sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), 1);
    playStatusTexts(_quad->sim, texts.mid(0, 1));
    QTRY_VERIFY(!page.controller.waitingForStart());
    if (cancelRequested) {
        page.controller.cancelCalibration();
        QTRY_COMPARE(_quad->sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), 2);
        QVERIFY(page.controller.property("waitingForCancel").toBool());
    }
    playStatusTexts(_quad->sim, texts.mid(1));
    QTRY_COMPARE(page.log.lines.size(), texts.size() + (texts.first().contains(QStringLiteral(": 2 ")) ? 0 : 1));
    QCOMPARE(page.controller.calibrationActive(), active);
    QCOMPARE(app()->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(reset.count(), resets);
    QVERIFY(!page.controller.property("waitingForCancel").toBool());
    if (!texts.first().contains(QStringLiteral(": 2 "))) {
        QCOMPARE(page.log.lines.at(1), QStringLiteral("Unsupported calibration firmware version, using log"));
    }
    if (!active) {
        // Idle again: the sides can be cleared.
        page.controller.resetSidesToIdle();
        QCOMPARE(page.side(SensorsComponentController::Down), SensorsComponentController::SideCalStateIdle);
    } else {
        page.controller.resetSidesToIdle();
        QCOMPARE(page.side(SensorsComponentController::Down), SensorsComponentController::SideCalStateIncomplete);
    }
}

void PX4SetupTest::otherSystemAndMarkup()
{
    if (!_quad) {
        _quad = connectPx4();
    }
    QVERIFY(_quad && _quad->settle());
    SensorsPage page;
    page.controller.calibrateGyro();
    QTRY_COMPARE(_quad->sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), 1);
    // Another system's texts are neither shown nor followed.
    sendStatusText(_quad->sim, QStringLiteral("[cal] calibration started: 2 gyro"), 2);
    playStatusTexts(_quad->sim, {QStringLiteral("[cal] calibration started: 2 gyro"),
                                 QStringLiteral("[cal] progress &lt;55&gt;"),
                                 QStringLiteral("<b>&lt;i&gt;hold still</b>")});
    QTRY_COMPARE(page.log.lines.size(), 2);
    QCOMPARE(page.progress.value, 0.55);
    QVERIFY(page.controller.sideVisible(SensorsComponentController::Down));
    QVERIFY(!page.controller.sideVisible(SensorsComponentController::Left));
    // Shown as written (the page's log is plain text), only the escaped brackets restored.
    QCOMPARE(page.log.lines.last(), QStringLiteral("<b><i>hold still</b>"));
    playStatusTexts(_quad->sim, {QStringLiteral("[cal] calibration done: gyro")});
    QTRY_VERIFY(!page.controller.calibrationActive());
}

// Each calibration shows at once that it waits for the vehicle, can be cancelled then, and
// ends with a message when the vehicle never begins it, goes silent or never confirms a cancel.
void PX4SetupTest::vehicleThatStopsDrivingEndsIt_data()
{
    using Start = std::function<void(SensorsComponentController &)>;
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("startText"); // the vehicle's start, empty: it never starts
    QTest::addColumn<int>("reason");        // -1: cancelled before the vehicle began
    QTest::addColumn<bool>("cancel");

    const int notStarted = int(CalibrationWatch::Reason::NotStarted);
    const QList<std::pair<const char *, Start>> calibrations{
        {"gyroscope", [](SensorsComponentController &c) { c.calibrateGyro(); }},
        {"compass", [](SensorsComponentController &c) { c.calibrateCompass(); }},
        {"accelerometer", [](SensorsComponentController &c) { c.calibrateAccel(); }},
        {"level", [](SensorsComponentController &c) { c.calibrateLevel(); }},
        {"airspeed", [](SensorsComponentController &c) { c.calibrateAirspeed(); }},
    };
    for (const auto &[name, start] : calibrations) {
        QTest::addRow("%s never started", name) << start << QString() << notStarted << false;
    }
    QTest::newRow("gyroscope, vehicle gone once started")
        << calibrations[0].second << "[cal] calibration started: 2 gyro" << int(CalibrationWatch::Reason::Silent) << false;
    QTest::newRow("accelerometer, cancel unconfirmed") << calibrations[2].second << "[cal] calibration started: 2 accel"
                                                       << int(CalibrationWatch::Reason::CancelUnanswered) << true;
    QTest::newRow("level, cancelled before the vehicle began") << calibrations[3].second << QString() << -1 << true;
}

void PX4SetupTest::vehicleThatStopsDrivingEndsIt()
{
    using Start = std::function<void(SensorsComponentController &)>;
    QFETCH(Start, start);
    QFETCH(QString, startText);
    QFETCH(int, reason);
    QFETCH(bool, cancel);

    if (!_quad) {
        _quad = connectPx4();
    }
    QVERIFY(_quad && _quad->settle());
    Connection *connection = _quad.get();
    const int commandsBefore = connection->sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION);
    // Only the wait under test is short: the others outlast any busy machine.
    constexpr std::chrono::milliseconds kShort{200};
    constexpr std::chrono::milliseconds kLong{std::chrono::minutes(10)};
    CalibrationTimings timings{kLong, kLong, kLong};
    if (reason == int(CalibrationWatch::Reason::NotStarted)) {
        timings.start = kShort;
    } else if (reason == int(CalibrationWatch::Reason::CancelUnanswered)) {
        timings.cancel = kShort;
    }
    SensorsPage page;
    page.controller.setTimings(timings);
    app()->messages.clear();

    start(page.controller);
    QVERIFY(page.controller.waitingForStart());
    QTRY_COMPARE(connection->sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), commandsBefore + 1);
    if (!startText.isEmpty()) {
        sendStatusText(connection->sim, startText);
        QTRY_VERIFY(page.controller.calibrationActive());
        QVERIFY(!page.controller.waitingForStart());
    }
    if (reason == int(CalibrationWatch::Reason::Silent)) {
        // From here on the vehicle sends nothing at all.
        connection->sim.setHeartbeatsEnabled(false);
        timings.silence = kShort;
        page.controller.setTimings(timings);
    }
    if (cancel) {
        page.controller.cancelCalibration();
        QTRY_COMPARE(connection->sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), commandsBefore + 2);
    }
    QTRY_VERIFY(!page.controller.calibrationActive() && !page.controller.waitingForStart());
    connection->sim.setHeartbeatsEnabled(true);
    QVERIFY(!page.controller.property("waitingForCancel").toBool());
    if (reason >= 0) {
        QTRY_VERIFY(app()->messages.contains(CalibrationWatch::message(CalibrationWatch::Reason(reason))));
    } else {
        QVERIFY(app()->messages.isEmpty());
    }
}

// The texts of an ESC calibration or a bus configuration, each run to its end and then one
// text more that must find nobody listening.
void PX4SetupTest::powerCalibrationTexts_data()
{
    QTest::addColumn<bool>("bus");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("seen");

    QTest::newRow("ESC, two warnings") << false
        << QStringList{"[cal] calibration started: 2 esc", "[cal] Connect battery now", "[cal] Battery connected",
                       "[cal] config warning: motor 1 weak", "[cal] config warning: motor 3 weak", "[cal] calibration done: esc",
                       "[cal] Battery connected"}
        << QStringList{"connectBattery", "batteryConnected", "calibrationSuccess:motor 1 weak|motor 3 weak"};
    QTest::newRow("battery connected too early") << false
        << QStringList{"[cal] calibration failed: Disconnect battery first", "[cal] Connect battery now"}
        << QStringList{"disconnectBattery"};
    QTest::newRow("other failure") << false << QStringList{"[cal] calibration failed: timeout", "[cal] Battery connected"}
                                   << QStringList{"calibrationFailed:timeout"};
    QTest::newRow("one-word version, near misses") << false
        << QStringList{"[cal] calibration started: 2", "[cal] Connect battery now!", "calibration done: esc",
                       "[cal]calibration done: esc", "[cal] Battery connected"}
        << QStringList{"incorrectFirmwareRevReporting", "batteryConnected"};
    QTest::newRow("bus configuration fails") << true
        << QStringList{"[cal] bus conf warn: esc 2 unknown", "[cal] bus conf fail: no esc", "[cal] Battery connected"}
        << QStringList{"calibrationFailed: no esc"};
    QTest::newRow("bus configuration done") << true
        << QStringList{"[cal] bus conf warn: esc 2 unknown", "[cal] calibration done:", "[cal] Battery connected"}
        << QStringList{"calibrationSuccess:esc 2 unknown"};
}

void PX4SetupTest::powerCalibrationTexts()
{
    QFETCH(bool, bus);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, seen);
    QVERIFY(_quad);
    SimulatedVehicle &sim = _quad->sim;

    PowerComponentController controller;
    PX4PowerSignalLog log(controller);
    const MAV_CMD command = bus ? MAV_CMD_PREFLIGHT_UAVCAN : MAV_CMD_PREFLIGHT_CALIBRATION;
    const int before = sim.commandCount(command);
    if (bus) {
        controller.startBusConfigureActuators();
    } else {
        controller.calibrateEsc();
    }
    QTRY_COMPARE(sim.commandCount(command), before + 1);
    const float *params = sim.commands().last().params;
    QCOMPARE((QList<float>{params[0], params[6]}), bus ? (QList<float>{1.0f, 0.0f}) : (QList<float>{0.0f, 1.0f}));

    playStatusTexts(sim, texts);
    QVERIFY(sendMarker(_quad->vehicle, sim));
    QCOMPARE(log.entries, seen);
}

// An ESC calibration the vehicle never starts, or leaves while it waits for the battery, ends
// with a message; a cancelled one asks the vehicle to stop and follows it no more.
void PX4SetupTest::escCalibrationWithoutTheVehicle_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("reason"); // -1: cancelled
    QTest::newRow("never started") << QStringList() << int(CalibrationWatch::Reason::NotStarted);
    QTest::newRow("vehicle gone while waiting for the battery")
        << QStringList{"[cal] calibration started: 2 esc", "[cal] Connect battery now"} << int(CalibrationWatch::Reason::Silent);
    QTest::newRow("cancelled while waiting for the battery")
        << QStringList{"[cal] calibration started: 2 esc", "[cal] Connect battery now"} << -1;
}

void PX4SetupTest::escCalibrationWithoutTheVehicle()
{
    QFETCH(QStringList, texts);
    QFETCH(int, reason);
    QVERIFY(_quad && _quad->settle());
    SimulatedVehicle &sim = _quad->sim;
    constexpr std::chrono::milliseconds kShort{200};
    constexpr std::chrono::milliseconds kLong{std::chrono::minutes(10)};
    CalibrationTimings timings{kLong, reason == int(CalibrationWatch::Reason::NotStarted) ? kShort : kLong, kLong};

    PowerComponentController controller;
    controller.setTimings(timings);
    PX4PowerSignalLog log(controller);
    const int before = sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION);
    controller.calibrateEsc();
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), before + 1);
    if (!texts.isEmpty()) {
        playStatusTexts(sim, texts);
        QTRY_COMPARE(log.entries, QStringList{"connectBattery"});
    }
    if (reason == int(CalibrationWatch::Reason::Silent)) {
        sim.setHeartbeatsEnabled(false);
        timings.silence = kShort;
        controller.setTimings(timings);
    }
    if (reason < 0) {
        controller.cancelEscCalibration();
        QVERIFY(!controller.listening());
        QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), before + 2);
        QCOMPARE(sim.commands().last().params[6], 0.0f);
        playStatusTexts(sim, {QStringLiteral("[cal] Battery connected")});
        QVERIFY(sendMarker(_quad->vehicle, sim));
        QCOMPARE(log.entries, QStringList{"connectBattery"});
    } else {
        QTRY_VERIFY(!controller.listening());
        QCOMPARE(log.entries.last(),
                 QStringLiteral("calibrationFailed:") + CalibrationWatch::message(CalibrationWatch::Reason(reason)));
    }
    sim.setHeartbeatsEnabled(true);
}

// A second start listens once; stopping the bus configuration stops listening, also before
// the vehicle answered the start; texts of another system are not this vehicle's.
void PX4SetupTest::powerRestartAndOtherSystem()
{
    QVERIFY(_quad);
    SimulatedVehicle &sim = _quad->sim;
    PowerComponentController controller;
    PX4PowerSignalLog log(controller);

    controller.calibrateEsc();
    controller.calibrateEsc();
    sendStatusText(sim, QStringLiteral("[cal] config warning: from the first run"));
    sendStatusText(sim, QStringLiteral("[cal] Connect battery now"), sim.systemId() + 1);
    sendStatusText(sim, QStringLiteral("[cal] Connect battery now"));
    QTRY_COMPARE(log.entries, QStringList{"connectBattery"});
    controller.calibrateEsc(); // starts again with no warnings
    playStatusTexts(sim, {QStringLiteral("[cal] calibration done: esc")});
    QTRY_COMPARE(log.entries, (QStringList{"connectBattery", "calibrationSuccess:"}));

    // Stop pressed before the vehicle answered Start: it goes out once Start is answered,
    // instead of being refused as a duplicate.
    log.entries.clear();
    if (app()) {
        app()->messages.clear();
    }
    SimulatedVehicle::CommandScript slowAnswer;
    slowAnswer.delayMs = 400;
    sim.setCommandScript(MAV_CMD_PREFLIGHT_UAVCAN, slowAnswer);
    const int stops = sim.commandCount(MAV_CMD_PREFLIGHT_UAVCAN);
    controller.startBusConfigureActuators();
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_UAVCAN), stops + 1);
    controller.stopBusConfigureActuators();
    // The Stop waits for the Start's slow answer: a marker round trip, well inside that delay,
    // would bring it in had it gone out at once.
    QVERIFY(sendMarker(_quad->vehicle, sim));
    QCOMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_UAVCAN), stops + 1);
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_UAVCAN), stops + 2);
    QCOMPARE(sim.commands().last().params[0], 0.0f);
    playStatusTexts(sim, {QStringLiteral("[cal] bus conf fail: late")});
    QVERIFY(sendMarker(_quad->vehicle, sim));
    QCOMPARE(log.entries, QStringList());

    // Start, Stop, Start while the first Start waits: the last wish replaces the Stop.
    QSignalSpy results(_quad->vehicle, &Vehicle::mavCommandResult);
    const auto uavcanResults = [&results] {
        return std::count_if(results.cbegin(), results.cend(), [](const QList<QVariant> &result) {
            return result.at(2).toInt() == MAV_CMD_PREFLIGHT_UAVCAN;
        });
    };
    controller.startBusConfigureActuators();
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_UAVCAN), stops + 3);
    controller.stopBusConfigureActuators();
    controller.startBusConfigureActuators();
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_UAVCAN), stops + 4);
    QCOMPARE(sim.commands().last().params[0], 1.0f);
    // Both Starts answered: the replaced Stop would have gone out at the second's answer,
    // before the marker's.
    QTRY_VERIFY(uavcanResults() >= 2);
    QVERIFY(sendMarker(_quad->vehicle, sim));
    QCOMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_UAVCAN), stops + 4);
    controller.stopBusConfigureActuators();
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_UAVCAN), stops + 5);
    sim.setCommandScript(MAV_CMD_PREFLIGHT_UAVCAN, {});
    if (app()) {
        for (const QString &message : std::as_const(app()->messages)) {
            QVERIFY2(!message.startsWith(QStringLiteral("Unable to send command")), qPrintable(message));
        }
    }
}

// The slot a mode-channel value selects, with the vehicle's own normalisation.
void PX4SetupTest::flightModeSlots_data()
{
    QTest::addColumn<QList<int>>("calibration"); // MIN, TRIM, MAX, REV
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("centred") << QList<int>{1000, 1500, 2000, 1}
                             << QList<int>{1000, 1106, 1107, 1281, 1282, 1456, 1457, 1500, 1631, 1632, 1806, 1807, 2000}
                             << QList<int>{1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6};
    QTest::newRow("reversed") << QList<int>{1000, 1500, 2000, -1}
                              << QList<int>{1000, 1193, 1194, 1368, 1369, 1543, 1544, 1718, 1719, 1893, 1894, 2000}
                              << QList<int>{6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1};
    QTest::newRow("low trim") << QList<int>{1000, 1100, 2000, 1} << QList<int>{1000, 1021, 1022, 1057, 1092, 1338, 1653}
                              << QList<int>{1, 1, 2, 3, 4, 5, 6};
    // No room above or below the trim: the far end of that side, never a division by zero.
    QTest::newRow("trim at max") << QList<int>{1000, 2000, 2000, 1} << QList<int>{2000, 2010, 1000} << QList<int>{4, 6, 1};
    QTest::newRow("trim at min") << QList<int>{1000, 1000, 2000, 1} << QList<int>{1000, 990, 2000} << QList<int>{4, 1, 6};
    // Far below a high MIN the value leaves every slot.
    QTest::newRow("far below min") << QList<int>{1400, 1500, 1600, 1} << QList<int>{1350, 1000} << QList<int>{0, -10};
}

void PX4SetupTest::flightModeSlots()
{
    QFETCH(QList<int>, calibration);
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, expected);
    QList<int> got;
    for (int value : values) {
        got.append(PX4SimpleFlightModesController::slotForValue(value, calibration[0], calibration[2], calibration[1], calibration[3]));
    }
    QCOMPARE(got, expected);
}

// The slot follows the transmitter; without every slot parameter nothing follows it.
void PX4SetupTest::flightModeSwitchLive()
{
    QVERIFY(_quad);
    SimulatedVehicle &sim = _quad->sim;
    Vehicle *vehicle = _quad->vehicle;
    {
        PX4SimpleFlightModesController controller;
        QSignalSpy counts(&controller, &PX4SimpleFlightModesController::channelCountChanged);
        QSignalSpy values(&controller, &PX4SimpleFlightModesController::rcChannelValuesChanged);
        px4SendModeChannel(sim, 1500);
        QTRY_COMPARE(controller.activeFlightMode(), 4);
        px4SendModeChannel(sim, 1900);
        QTRY_COMPARE(controller.activeFlightMode(), 6);
        QCOMPARE(controller.channelCount(), 8);
        QCOMPARE(controller.rcChannelValues().at(4).toInt(), 1900);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(values.count(), 2);

        // Mode channel 0: no slot. A channel beyond those received changes nothing.
        QVERIFY(px4SetParameter(vehicle, QStringLiteral("RC_MAP_FLTMODE"), 0));
        px4SendModeChannel(sim, 1000);
        QTRY_COMPARE(controller.activeFlightMode(), 0);
        QVERIFY(px4SetParameter(vehicle, QStringLiteral("RC_MAP_FLTMODE"), 5));
        px4SendModeChannel(sim, 1000);
        QTRY_COMPARE(controller.activeFlightMode(), 1);
        px4SendModeChannel(sim, 1900, 4);
        QTRY_COMPARE(controller.channelCount(), 4);
        QCOMPARE(controller.activeFlightMode(), 1);
    }
}

// The safety and power pages list the sections of their page definitions; the power page's
// UAVCAN section only while the page shows it, that is while UAVCAN_ENABLE is not 0.
void PX4SetupTest::pageDefinitions()
{
    QVERIFY(_quad);
    AutoPilotPlugin *plugin = _quad->vehicle->autopilotPlugin();
    QCOMPARE(px4Page<SafetyComponent>(plugin)->sections(),
             (QStringList{"Low Battery Failsafe", "Object Detection", "RC/Joystick Loss Failsafe", "Data Link Loss Failsafe",
                          "Geofence Failsafe", "Return to launch settings", "Land Mode Settings"}));
    const QStringList withoutBus{"Battery", "ESC PWM Calibration"};

    Vehicle *vehicle = _quad->vehicle;
    auto *power = px4Page<PowerComponent>(plugin);
    QVERIFY(power);
    QCOMPARE(power->sections(), withoutBus);
    QSignalSpy changed(power, &VehicleComponent::sectionsChanged);
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("UAVCAN_ENABLE"), 3));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(power->sections(), withoutBus + QStringList{"UAVCAN Bus Configuration"});
    changed.clear();
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("UAVCAN_ENABLE"), 0));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(power->sections(), withoutBus);
}

void PX4SetupTest::airframeCatalogue()
{
    PX4AirframeLoader::resetForTest(_files.filePath(QStringLiteral("none.xml")));
    PX4AirframeLoader::loadAirframeMetaData();
    const QMap<QString, AirframeComponentAirframes::TypeEntry *> &types = AirframeComponentAirframes::rgAirframeTypes;
    QCOMPARE(types.size(), 26);
    int airframes = 0;
    for (const AirframeComponentAirframes::TypeEntry *type : types) {
        airframes += int(type->rgAirframeInfo.size());
        // Every type has a picture of its own among the resources, never the "?" of an unknown frame.
        QVERIFY2(QFile::exists(type->imageResource.mid(3)), qPrintable(type->imageResource));
        QVERIFY2(!type->imageResource.endsWith(QLatin1String("/AirframeUnknown.svg")), qPrintable(type->name));
    }
    QCOMPARE(airframes, 56);
    QCOMPARE(types[QStringLiteral("Simulation")]->rgAirframeInfo.size(), 5);
    const AirframeComponentAirframes::TypeEntry *quadX = types[QStringLiteral("Quadrotor x")];
    QCOMPARE(quadX->rgAirframeInfo.size(), 16);
    QCOMPARE(quadX->rgAirframeInfo.first()->name, QStringLiteral("Generic Quadcopter"));
    QCOMPARE(quadX->rgAirframeInfo.first()->autostartId, 4001);
    QCOMPARE(quadX->imageResource, QStringLiteral("qrc:/qmlimages/Airframe/QuadRotorX.svg"));
    QCOMPARE(types[QStringLiteral("Dodecarotor cox")]->imageResource,
             QStringLiteral("qrc:/qmlimages/Airframe/DodecaRotorXCoaxial.svg"));

    const QStringList order = typeNames(AirframeComponentAirframes::sortedTypes());
    QCOMPARE(order.mid(0, 6), (QStringList{"Quadrotor x", "Standard Plane", "Standard VTOL", "Airship", "Autogyro", "Balloon"}));
    QVERIFY(order.indexOf(QStringLiteral("VTOL Tailsitter")) < order.indexOf(QStringLiteral("Vectored 6 DOF UUV")));
    QCOMPARE(order.size(), 26);

    // Loaded once: a second call reads nothing.
    AirframeComponentAirframes::insert(QStringLiteral("Marker"), QString(), QStringLiteral("m"), 1);
    PX4AirframeLoader::loadAirframeMetaData();
    QCOMPARE(types.size(), 27);
    PX4AirframeLoader::resetForTest(_files.filePath(QStringLiteral("none.xml")));
    QVERIFY(AirframeComponentAirframes::sortedTypes().isEmpty());
    PX4AirframeLoader::loadAirframeMetaData();
}

void PX4SetupTest::airframeCatalogueFiles_data()
{
    QTest::addColumn<QByteArray>("cached");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<int>("firstId");

    const QByteArray group = "<airframe_group name=\"Quad\" image=\"QuadRotorX\"><airframe name=\"A\" id=\"7\"><url>u</url>"
                             "</airframe><airframe name=\"B\" id=\"12ab\"/></airframe_group>\n";
    QTest::newRow("good cached file") << airframeXml("1", group) << QStringList{"Quad"} << 7;
    QTest::newRow("picture name with a path: unknown picture")
        << airframeXml("1", "<airframe_group name=\"Odd\" image=\"../Airframe/QuadRotorX\"><airframe name=\"A\" id=\"3\"/>"
                            "</airframe_group>\n")
        << QStringList{"Odd"} << 3;
    // A cache that does not load gives way to the compiled-in copy.
    QTest::newRow("version 0") << airframeXml("0", group) << QStringList() << 4001;
    QTest::newRow("no version") << airframeXml("", group) << QStringList() << 4001;
    QTest::newRow("version not a number") << airframeXml("x1", group) << QStringList() << 4001;
    QTest::newRow("unexpected element") << airframeXml("1", "<bogus/>" + group) << QStringList() << 4001;
    QTest::newRow("group without image")
        << airframeXml("1", "<airframe_group name=\"Quad\"><airframe name=\"A\" id=\"7\"/></airframe_group>")
        << QStringList() << 4001;
    QTest::newRow("truncated after a good group") << airframeXml("1", group).left(200) << QStringList() << 4001;
    QTest::newRow("not XML") << QByteArray("\x01\x02 not xml") << QStringList() << 4001;
}

void PX4SetupTest::airframeCatalogueFiles()
{
    QFETCH(QByteArray, cached);
    QFETCH(QStringList, types);
    QFETCH(int, firstId);

    PX4AirframeLoader::resetForTest(writeTempFile(_files, QStringLiteral("cached.xml"), cached));
    PX4AirframeLoader::loadAirframeMetaData();
    const QList<AirframeComponentAirframes::TypeEntry *> sorted = AirframeComponentAirframes::sortedTypes();
    if (types.isEmpty()) {
        QCOMPARE(sorted.size(), 26); // the compiled-in copy, whole
    } else {
        QCOMPARE(typeNames(sorted), types);
        if (types.first() == QStringLiteral("Quad")) {
            QCOMPARE(sorted.first()->rgAirframeInfo.size(), 2);
            QCOMPARE(sorted.first()->rgAirframeInfo.at(1)->autostartId, 0); // "12ab" is no number
        } else {
            QCOMPARE(sorted.first()->imageResource, QStringLiteral("qrc:/qmlimages/Airframe/AirframeUnknown.svg"));
        }
    }
    QCOMPARE(sorted.first()->rgAirframeInfo.first()->autostartId, firstId);
    PX4AirframeLoader::resetForTest(_files.filePath(QStringLiteral("none.xml")));
    PX4AirframeLoader::loadAirframeMetaData();
}

void PX4SetupTest::currentAirframe_data()
{
    QTest::addColumn<int>("autostart");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("custom");

    QTest::newRow("4001") << 4001 << "Quadrotor x" << "Generic Quadcopter" << 0 << false;
    QTest::newRow("4016, later in its type") << 4016 << "Quadrotor x" << "Holybro S500" << 3 << false;
    QTest::newRow("0") << 0 << "" << "0" << 0 << false;
    QTest::newRow("123456, in no entry") << 123456 << "" << "123456" << 0 << true;
}

void PX4SetupTest::currentAirframe()
{
    QFETCH(int, autostart);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(bool, custom);

    if (!_quad) {
        _quad = connectPx4();
    }
    QVERIFY(_quad && _quad->settle());
    Vehicle *vehicle = _quad->vehicle;
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("SYS_AUTOSTART"), autostart));
    AirframeComponentController controller;
    QCOMPARE(controller.property("currentAirframeType").toString(), type);
    QCOMPARE(controller.property("currentVehicleName").toString(), name);
    QCOMPARE(controller.property("currentVehicleIndex").toInt(), index);
    QCOMPARE(controller.property("showCustomConfigPanel").toBool(), custom);
    QCOMPARE(controller.property("autostartId").toInt(), autostart);
    const QVariantList types = controller.property("airframeTypes").toList();
    QCOMPARE(types.size(), 26);
    auto *first = types.first().value<QObject *>();
    QCOMPARE(first->property("name").toString(), QStringLiteral("Quadrotor x"));
    QCOMPARE(first->property("airframes").toList().first().value<QObject *>()->property("autostartId").toInt(), 4001);
    QCOMPARE(px4Page<AirframeComponent>(vehicle->autopilotPlugin())->setupComplete(), autostart != 0);
    QVERIFY(px4SetParameter(vehicle, QStringLiteral("SYS_AUTOSTART"), 4001));
}

void PX4SetupTest::applyAirframe()
{
    // Its own vehicle, the only one: applying reboots it and closes the links.
    _quad.reset();
    auto connection = connectPx4(MAV_TYPE_QUADROTOR, 1, 15,
                                 [](SimulatedVehicle &sim) { setSimParameter(sim, QStringLiteral("SYS_AUTOSTART"), 0); });
    QVERIFY(connection);
    QSignalSpy removed(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleRemoved);
    app()->rebootMessages.clear();
    {
        AirframeComponentController controller;
        QCOMPARE(controller.property("autostartId").toInt(), 0);
        controller.setProperty("autostartId", 4001);
        controller.changeAutostart();
        QTRY_COMPARE(removed.count(), 1);
    }
    QCOMPARE(paramSetNames(connection->sim), (QStringList{"SYS_AUTOSTART", "SYS_AUTOCONFIG"}));
    QCOMPARE(simParameter(connection->sim, 1, QStringLiteral("SYS_AUTOSTART")).toInt(), 4001);
    QCOMPARE(simParameter(connection->sim, 1, QStringLiteral("SYS_AUTOCONFIG")).toInt(), 1);
    QCOMPARE(connection->sim.commandCount(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN), 1);
    QCOMPARE(LinkManager::instance()->links().size(), 0);
    // The controller rebooted it: no prompt asks to reboot it again.
    QCOMPARE(app()->rebootMessages, QStringList());
}

void PX4SetupTest::applyAirframeUnconfirmed()
{
    auto connection = connectPx4();
    QVERIFY(connection);
    connection->sim.setParamScript(1, QStringLiteral("SYS_AUTOCONFIG"), {SimulatedVehicle::ParamAnswer::Silence});
    QSignalSpy removed(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleRemoved);
    AirframeComponentController controller;
    controller.changeAutostart();
    QTRY_VERIFY_WITH_TIMEOUT(app()->messages.contains(QStringLiteral("The vehicle did not confirm the airframe change.")),
                             AirframeComponentController::kConfirmTimeoutMsecs + 8000);
    // No reboot follows the failure: time for one, and a round trip that brings it in.
    QTest::qWait(1000);
    QVERIFY(sendMarker(connection->vehicle, connection->sim));
    QCOMPARE(connection->sim.commandCount(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN), 0);
    QVERIFY(removed.isEmpty());
}

// One slot parameter missing: it is reported, and the controller never follows the transmitter.
void PX4SetupTest::flightModesNeedEverySlot()
{
    _quad.reset();
    auto connection = connectPx4(MAV_TYPE_QUADROTOR, 1, 15,
                                 [](SimulatedVehicle &sim) { setSimParameter(sim, QStringLiteral("COM_FLTMODE6"), QVariant()); });
    QVERIFY(connection);
    app()->missingParameters.clear();
    PX4SimpleFlightModesController controller;
    QCOMPARE(app()->missingParameters, QStringList{QStringLiteral("1:COM_FLTMODE6")});
    QSignalSpy values(&controller, &PX4SimpleFlightModesController::rcChannelValuesChanged);
    px4SendModeChannel(connection->sim, 1900);
    QVERIFY(sendMarker(connection->vehicle, connection->sim));
    QCOMPARE(values.count(), 0);
    QCOMPARE(controller.activeFlightMode(), 0);
    QCOMPARE(controller.channelCount(), 0);
}

void PX4SetupTest::cleanupTestCase()
{
    _quad.reset();
}

ZVR_VEHICLE_TEST_MAIN(PX4SetupTest)
#include "PX4SetupTest.moc"
