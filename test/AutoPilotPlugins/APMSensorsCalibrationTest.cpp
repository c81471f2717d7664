#include "CalibrationPageItems.h"
#include "ConnectedSimulatedVehicle.h"

#include "APMSensorIdDecoder.h"
#include "APMSensorsComponent.h"
#include "APMSensorsComponentController.h"
#include "Fact.h"
#include "FirmwarePlugin.h"
#include "MavCommandQueue.h"
#include "ParameterManager.h"
#include "VehicleLinkManager.h"

#include <QtCore/QTimer>

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr uint32_t kApmCalCopter = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;

// Compass 1 present and used, 2 and 3 absent, fitness 16, offsets calibrated.
QList<SimulatedVehicle::Parameter> apmCalCompassParameters()
{
    QList<SimulatedVehicle::Parameter> parameters{
        {QStringLiteral("COMPASS_DEV_ID"), MAV_PARAM_TYPE_INT32, 97539},
        {QStringLiteral("COMPASS_DEV_ID2"), MAV_PARAM_TYPE_INT32, 0},
        {QStringLiteral("COMPASS_DEV_ID3"), MAV_PARAM_TYPE_INT32, 0},
        {QStringLiteral("COMPASS_USE"), MAV_PARAM_TYPE_INT8, 1},
        {QStringLiteral("COMPASS_USE2"), MAV_PARAM_TYPE_INT8, 1},
        {QStringLiteral("COMPASS_USE3"), MAV_PARAM_TYPE_INT8, 1},
        {QStringLiteral("COMPASS_CAL_FIT"), MAV_PARAM_TYPE_REAL32, 16.0},
        {QStringLiteral("COMPASS_LEARN"), MAV_PARAM_TYPE_INT8, 1},
    };
    for (const QString &compass : {QStringLiteral(""), QStringLiteral("2"), QStringLiteral("3")}) {
        for (const QString &axis : {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}) {
            parameters.append({QStringLiteral("COMPASS_OFS%1_%2").arg(compass, axis), MAV_PARAM_TYPE_REAL32, 12.5});
        }
    }
    return parameters;
}

using ApmCalPreparation = std::function<void(SimulatedVehicle &)>;

std::unique_ptr<Connection> connectApmCalCopter(const ApmCalPreparation &prepare = {})
{
    return connectArduPilot(MAV_TYPE_QUADROTOR, kApmCalCopter, {}, 1, [&prepare](SimulatedVehicle &sim) {
        loadParamSet(sim, QStringLiteral("copter-quad.params"));
        for (const SimulatedVehicle::Parameter &parameter : apmCalCompassParameters()) {
            setSimParameter(sim, parameter.name, parameter.value, parameter.type);
        }
        if (prepare) {
            prepare(sim);
        }
    });
}

// The page's five items, handed to the controller.
struct ApmSensorsPage
{
    ApmSensorsPage()
    {
        controller.setProperty("statusLog", QVariant::fromValue<QQuickItem *>(&log));
        controller.setProperty("progressBar", QVariant::fromValue<QQuickItem *>(&progress));
        controller.setProperty("nextButton", QVariant::fromValue<QQuickItem *>(&next));
        controller.setProperty("cancelButton", QVariant::fromValue<QQuickItem *>(&cancel));
        controller.setProperty("orientationCalAreaHelpText", QVariant::fromValue<QQuickItem *>(&help));
    }

    CalibrationPageItem log;
    CalibrationPageItem progress;
    CalibrationPageItem next;
    CalibrationPageItem cancel;
    CalibrationPageItem help;
    APMSensorsComponentController controller;
};

void sendMagCalProgress(SimulatedVehicle &sim, uint8_t compass, uint8_t mask, uint8_t percent)
{
    mavlink_mag_cal_progress_t progress{};
    progress.compass_id = compass;
    progress.cal_mask = mask;
    progress.completion_pct = percent;
    sim.sendPayload(MAVLINK_MSG_ID_MAG_CAL_PROGRESS, progress);
}

void sendMagCalReport(SimulatedVehicle &sim, uint8_t compass, uint8_t mask, uint8_t status, float fitness)
{
    mavlink_mag_cal_report_t report{};
    report.compass_id = compass;
    report.cal_mask = mask;
    report.cal_status = status;
    report.fitness = fitness;
    sim.sendPayload(MAVLINK_MSG_ID_MAG_CAL_REPORT, report);
}

void sendAccelPosition(SimulatedVehicle &sim, int position)
{
    mavlink_command_long_t request{};
    request.command = MAV_CMD_ACCELCAL_VEHICLE_POS;
    request.param1 = float(position);
    request.target_system = 255;
    sim.sendPayload(MAVLINK_MSG_ID_COMMAND_LONG, request);
}

void sendApmStatusText(SimulatedVehicle &sim, const QString &text)
{
    mavlink_statustext_t statusText{};
    statusText.severity = MAV_SEVERITY_INFO;
    const QByteArray bytes = text.toLatin1().left(int(sizeof(statusText.text)));
    memcpy(statusText.text, bytes.constData(), size_t(bytes.size()));
    sim.sendPayload(MAVLINK_MSG_ID_STATUSTEXT, statusText);
}

int paramSetCount(const SimulatedVehicle &sim, const QString &name)
{
    return int(paramSetNames(sim).count(name));
}

// The COMMAND_ACKs the ground station sent to the vehicle, with their sender's component.
QList<QPair<uint8_t, mavlink_command_ack_t>> sentAcks(const SimulatedVehicle &sim)
{
    QList<QPair<uint8_t, mavlink_command_ack_t>> acks;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_COMMAND_ACK) {
            mavlink_command_ack_t ack;
            mavlink_msg_command_ack_decode(&message, &ack);
            acks.append({message.compid, ack});
        }
    }
    return acks;
}

struct MagReport
{
    uint8_t compass;
    uint8_t status;
};

} // namespace

Q_DECLARE_METATYPE(QList<MagReport>)

namespace {

using ApmCalStart = std::function<void(APMSensorsComponentController &)>;
using ApmCalDrive = std::function<void(SimulatedVehicle &)>;

// The calibration commands, none of them answered.
void silenceCalibrationCommands(SimulatedVehicle &sim)
{
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    for (MAV_CMD command : {MAV_CMD_PREFLIGHT_CALIBRATION, MAV_CMD_DO_START_MAG_CAL, MAV_CMD_DO_CANCEL_MAG_CAL,
                            MAV_CMD_FIXED_MAG_CAL_YAW}) {
        sim.setCommandScript(command, silent);
    }
}

} // namespace

// ArduPilot sensor calibration against a simulated copter over loopback UDP: the onboard
// compass calibration with its fitness parameter, the accelerometer calibrations, the
// status-text filter and the Next answer.
class APMSensorsCalibrationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setupNeeded();
    void onboardCompass_data();
    void onboardCompass();
    void noCompassInUse();
    void compassCancelAndLeave();
    void sixSideAccel();
    void simpleAccelAndTexts();
    void compassMotNext();
    void vehicleThatStopsDrivingEndsIt_data();
    void vehicleThatStopsDrivingEndsIt();
    void sensorIdDecoding_data();
    void sensorIdDecoding();
    void cleanupTestCase();

private:
    bool _fresh(const ApmCalPreparation &prepare = {});

    std::unique_ptr<Connection> _copter;
};

void APMSensorsCalibrationTest::initTestCase()
{
    FirmwarePlugin::setValidateSleepMSecs(10);
}

bool APMSensorsCalibrationTest::_fresh(const ApmCalPreparation &prepare)
{
    _copter.reset();
    _copter = connectApmCalCopter(prepare);
    return _copter != nullptr;
}

void APMSensorsCalibrationTest::setupNeeded()
{
    QVERIFY(_fresh());
    ApmSensorsPage page;
    QVERIFY(!page.controller.compassSetupNeeded());
    QVERIFY(!page.controller.accelSetupNeeded());
    QSignalSpy needed(&page.controller, &APMSensorsComponentController::setupNeededChanged);
    Fact *offset = _copter->vehicle->parameterManager()->getParameter(-1, QStringLiteral("COMPASS_OFS_Y"));
    offset->setRawValue(0.0);
    QTRY_VERIFY(!needed.isEmpty());
    QVERIFY(page.controller.compassSetupNeeded());
    // Compass 2 has zero offsets but no device: it does not count.
    _copter->vehicle->parameterManager()->getParameter(-1, QStringLiteral("COMPASS_USE"))->setRawValue(0);
    QVERIFY(!page.controller.compassSetupNeeded());
    for (const char *axis : {"INS_ACCOFFS_X", "INS_ACCOFFS_Y", "INS_ACCOFFS_Z"}) {
        _copter->vehicle->parameterManager()->getParameter(-1, QString::fromLatin1(axis))->setRawValue(0.0);
    }
    QVERIFY(page.controller.accelSetupNeeded());
    _copter->vehicle->parameterManager()->getParameter(-1, QStringLiteral("INS_ACCOFFS_Z"))->setRawValue(0.001);
    QVERIFY(!page.controller.accelSetupNeeded());
    QTRY_VERIFY(!_copter->vehicle->parameterManager()->pendingWrites());
}

void APMSensorsCalibrationTest::onboardCompass_data()
{
    QTest::addColumn<ApmCalPreparation>("prepare");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<MagReport>>("reports");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("succeeded");

    const QString rotate = QStringLiteral("Rotate the vehicle randomly around all axes until the progress bar fills all the way "
                                          "to the right.");
    const QString rebootOk = QStringLiteral("YOU MUST REBOOT YOUR VEHICLE NOW FOR NEW SETTINGS TO TAKE AFFECT");
    QTest::newRow("one compass") << ApmCalPreparation() << 1 << QList<MagReport>{{0, MAG_CAL_SUCCESS}}
                                 << QStringList{rotate, "Compass 0 calibration complete",
                                                "All compasses calibrated successfully", rebootOk}
                                 << true;
    QTest::newRow("one compass below the threshold")
        << ApmCalPreparation() << 1 << QList<MagReport>{{0, MAG_CAL_FAILED}}
        << QStringList{rotate, "Compass 0 calibration below quality threshold", "Compass calibration failed",
                       "YOU MUST REBOOT YOUR VEHICLE NOW AND RETRY COMPASS CALIBRATION PRIOR TO FLIGHT"}
        << false;
    QTest::newRow("two compasses, one report repeated")
        << ApmCalPreparation([](SimulatedVehicle &sim) { setSimParameter(sim, QStringLiteral("COMPASS_DEV_ID2"), 131874); })
        << 3 << QList<MagReport>{{0, MAG_CAL_SUCCESS}, {0, MAG_CAL_SUCCESS}, {1, MAG_CAL_SUCCESS}}
        << QStringList{rotate, "Compass 0 calibration complete", "Continue rotating...", "Compass 1 calibration complete",
                       "All compasses calibrated successfully", rebootOk}
        << true;
    QTest::newRow("second compass present, not used")
        << ApmCalPreparation([](SimulatedVehicle &sim) {
               setSimParameter(sim, QStringLiteral("COMPASS_DEV_ID2"), 131874);
               setSimParameter(sim, QStringLiteral("COMPASS_USE2"), 0, MAV_PARAM_TYPE_INT8);
           })
        << 1 << QList<MagReport>{{0, MAG_CAL_SUCCESS}}
        << QStringList{rotate, "Compass 0 calibration complete", "All compasses calibrated successfully", rebootOk} << true;
}

void APMSensorsCalibrationTest::onboardCompass()
{
    QFETCH(ApmCalPreparation, prepare);
    QFETCH(int, mask);
    QFETCH(QList<MagReport>, reports);
    QFETCH(QStringList, lines);
    QFETCH(bool, succeeded);

    QVERIFY(_fresh(prepare));
    SimulatedVehicle &sim = _copter->sim;
    // The start is answered late, by the test: what the vehicle sends before does not count.
    // The start is not sent again, so its wait is long enough for a busy machine.
    SimulatedVehicle::CommandScript heldStart;
    heldStart.noAnswer = true;
    sim.setCommandScript(MAV_CMD_DO_START_MAG_CAL, heldStart);
    _copter->vehicle->mavCommandQueue()->setAckTimeout(std::chrono::milliseconds(kWaitMs));

    ApmSensorsPage page;
    QSignalSpy complete(&page.controller, &APMSensorsComponentController::calibrationComplete);
    page.controller.calibrateCompass();
    QVERIFY(page.controller.calibrationActive());
    QCOMPARE(page.cancel.isEnabled(), true);
    QTRY_COMPARE(sim.commandCount(MAV_CMD_DO_START_MAG_CAL), 1);
    QCOMPARE(sim.commandCount(MAV_CMD_DO_CANCEL_MAG_CAL), 1);
    const SimulatedVehicle::ReceivedCommand start = sim.commands().last();
    QCOMPARE(start.params[0], float(mask));
    QCOMPARE(start.params[2], 1.0f); // saved automatically
    QTRY_COMPARE(simParameter(sim, 1, QStringLiteral("COMPASS_CAL_FIT")).toFloat(), 100.0f);
    QSignalSpy heard(_copter->vehicle, &Vehicle::mavlinkMessageReceived);
    const double progressBefore = page.progress.value;
    sendMagCalProgress(sim, 0, uint8_t(mask), 90);
    sendMagCalReport(sim, 0, uint8_t(mask), MAG_CAL_SUCCESS, 1.0f);
    QTRY_VERIFY(std::any_of(heard.cbegin(), heard.cend(), [](const QList<QVariant> &args) {
        return args.first().value<mavlink_message_t>().msgid == MAVLINK_MSG_ID_MAG_CAL_REPORT;
    }));
    QCOMPARE(page.log.lines, QStringList{lines.first()});
    QCOMPARE(page.progress.value, progressBefore);

    sim.sendCommandAck(MAV_CMD_DO_START_MAG_CAL, MAV_RESULT_ACCEPTED);
    sendMagCalProgress(sim, 0, 3, 50);
    sendMagCalProgress(sim, 1, 3, 70);
    QTRY_COMPARE(page.progress.value, 0.6);
    for (const MagReport &report : reports) {
        sendMagCalReport(sim, report.compass, uint8_t(mask), report.status, 3.5f + report.compass);
        QTest::qWait(30);
    }
    QTRY_VERIFY(!page.controller.calibrationActive());
    QCOMPARE(page.log.lines, lines);
    QCOMPARE(page.controller.compass1CalSucceeded(), succeeded);
    QCOMPARE(page.controller.compass1CalFitness(), 3.5);
    QCOMPARE(page.controller.compass3CalSucceeded(), true); // not taking part
    QCOMPARE(page.controller.compass3CalFitness(), 0.0);
    QCOMPARE(complete.count(), succeeded ? 1 : 0);
    if (succeeded) {
        QCOMPARE(complete.first().first().value<ZVRMAVLink::CalibrationType>(), ZVRMAVLink::CalibrationMag);
        QVERIFY(app()->messages.isEmpty());
    } else {
        QCOMPARE(app()->messages, QStringList{"Calibration failed. Calibration log will be displayed."});
        QTRY_COMPARE(sim.commandCount(MAV_CMD_DO_CANCEL_MAG_CAL), 2);
    }
    // The fitness goes back once, and only once.
    QTRY_COMPARE(simParameter(sim, 1, QStringLiteral("COMPASS_CAL_FIT")).toFloat(), 16.0f);
    QCOMPARE(paramSetCount(sim, QStringLiteral("COMPASS_CAL_FIT")), 2);
}

void APMSensorsCalibrationTest::noCompassInUse()
{
    QVERIFY(_fresh([](SimulatedVehicle &sim) { setSimParameter(sim, QStringLiteral("COMPASS_USE"), 0, MAV_PARAM_TYPE_INT8); }));
    ApmSensorsPage page;
    QSignalSpy complete(&page.controller, &APMSensorsComponentController::calibrationComplete);
    page.controller.calibrateCompass();
    QVERIFY(!page.controller.calibrationActive());
    QVERIFY(complete.isEmpty());
    QCOMPARE(page.log.lines.last(), QStringLiteral("No compass is in use: nothing to calibrate."));
    QVERIFY(!page.log.lines.contains(QStringLiteral("All compasses calibrated successfully")));
    QCOMPARE(app()->messages, QStringList{"Calibration failed. Calibration log will be displayed."});
    // Whatever the page sent has reached the vehicle once the marker behind it is answered.
    QVERIFY(sendMarker(_copter->vehicle, _copter->sim));
    QCOMPARE(_copter->sim.commandCount(MAV_CMD_DO_START_MAG_CAL), 0);
    QCOMPARE(paramSetCount(_copter->sim, QStringLiteral("COMPASS_CAL_FIT")), 0);
}

void APMSensorsCalibrationTest::compassCancelAndLeave()
{
    QVERIFY(_fresh());
    SimulatedVehicle &sim = _copter->sim;
    {
        ApmSensorsPage page;
        QSignalSpy complete(&page.controller, &APMSensorsComponentController::calibrationComplete);
        QSignalSpy reset(&page.controller, &APMSensorsComponentController::resetStatusTextArea);
        page.controller.calibrateCompass();
        QTRY_COMPARE(sim.commandCount(MAV_CMD_DO_START_MAG_CAL), 1);
        page.controller.cancelCalibration();
        QVERIFY(!page.controller.calibrationActive());
        QCOMPARE(reset.count(), 1);
        QVERIFY(complete.isEmpty());
        QVERIFY(!page.controller.property("showOrientationCalArea").toBool());
        QTRY_COMPARE(sim.commandCount(MAV_CMD_DO_CANCEL_MAG_CAL), 2);
        QTRY_COMPARE(simParameter(sim, 1, QStringLiteral("COMPASS_CAL_FIT")).toFloat(), 16.0f);
    }
    // Leaving the page writes nothing more: a write would arrive before the marker's answer.
    QTest::qWait(200);
    QVERIFY(sendMarker(_copter->vehicle, sim));
    QCOMPARE(paramSetCount(sim, QStringLiteral("COMPASS_CAL_FIT")), 2);

    // Leaving the page during a run puts the fitness back.
    {
        ApmSensorsPage page;
        page.controller.calibrateCompass();
        QTRY_COMPARE(simParameter(sim, 1, QStringLiteral("COMPASS_CAL_FIT")).toFloat(), 100.0f);
    }
    QTRY_COMPARE(simParameter(sim, 1, QStringLiteral("COMPASS_CAL_FIT")).toFloat(), 16.0f);
}

void APMSensorsCalibrationTest::sixSideAccel()
{
    QVERIFY(_fresh());
    SimulatedVehicle &sim = _copter->sim;
    ApmSensorsPage page;
    APMSensorsComponentController &controller = page.controller;
    QSignalSpy complete(&controller, &APMSensorsComponentController::calibrationComplete);
    QSignalSpy sidesDone(&controller, &APMSensorsComponentController::orientationCalSidesDoneChanged);
    controller.calibrateAccel(false);
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), 1);
    QCOMPARE(sim.commands().last().params[4], 1.0f);
    QVERIFY(controller.property("showOrientationCalArea").toBool());
    QVERIFY(!page.next.isEnabled());
    QCOMPARE(page.progress.value, 0.0);

    const QList<double> expected{0.0, 0.17, 0.34, 0.51, 0.68, 0.85};
    const QList<APMSensorsComponentController::Side> asked{
        APMSensorsComponentController::Down,     APMSensorsComponentController::Left,
        APMSensorsComponentController::Right,    APMSensorsComponentController::NoseDown,
        APMSensorsComponentController::TailDown, APMSensorsComponentController::UpsideDown};
    for (int position = ACCELCAL_VEHICLE_POS_LEVEL; position <= ACCELCAL_VEHICLE_POS_BACK; position++) {
        sidesDone.clear();
        sendAccelPosition(sim, position);
        QTRY_VERIFY(controller.sideInProgress(asked[position - 1]));
        QCOMPARE(page.progress.value, expected[position - 1]);
        QCOMPARE(sidesDone.count(), 1);
        QVERIFY(page.next.isEnabled());
        if (position == ACCELCAL_VEHICLE_POS_LEFT) {
            QVERIFY(controller.sideDone(APMSensorsComponentController::Down));
            // The vehicle asking again changes nothing.
            QSignalSpy heard(_copter->vehicle, &Vehicle::mavlinkMessageReceived);
            sendAccelPosition(sim, position);
            QTRY_VERIFY(std::any_of(heard.cbegin(), heard.cend(), [](const QList<QVariant> &args) {
                return args.first().value<mavlink_message_t>().msgid == MAVLINK_MSG_ID_COMMAND_LONG;
            }));
            QCOMPARE(sidesDone.count(), 1);
        }
        controller.nextClicked();
    }
    QTRY_COMPARE(sentAcks(sim).size(), 6);
    for (const auto &[component, ack] : sentAcks(sim)) {
        QCOMPARE(component, APMSensorsComponentController::kNextComponentId);
        QCOMPARE(ack.command, 0);
        QCOMPARE(ack.result, 1);
    }
    sendAccelPosition(sim, ACCELCAL_VEHICLE_POS_SUCCESS);
    QTRY_COMPARE(complete.count(), 1);
    QCOMPARE(complete.first().first().value<ZVRMAVLink::CalibrationType>(), ZVRMAVLink::CalibrationAccel);
    QCOMPARE(page.progress.value, 1.0);
    QCOMPARE(page.help.text, QStringLiteral("Calibration complete"));
    for (APMSensorsComponentController::Side side : asked) {
        QVERIFY(controller.sideDone(side));
        QVERIFY(!controller.sideInProgress(side));
    }
    QTRY_COMPARE(simParameter(sim, 1, QStringLiteral("COMPASS_LEARN")).toInt(), 0);
    QVERIFY(!controller.calibrationActive());
    QVERIFY(_copter->vehicle->vehicleLinkManager()->communicationLostEnabled());
}

void APMSensorsCalibrationTest::simpleAccelAndTexts()
{
    QVERIFY(_fresh());
    SimulatedVehicle &sim = _copter->sim;
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    sim.setCommandScript(MAV_CMD_PREFLIGHT_CALIBRATION, silent);
    ApmSensorsPage page;
    QSignalSpy complete(&page.controller, &APMSensorsComponentController::calibrationComplete);
    page.controller.calibrateAccel(true);
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), 1);
    QCOMPARE(sim.commands().last().params[4], 4.0f);
    QVERIFY(page.next.isEnabled());

    const QStringList hidden{"PreArm: Compass not calibrated", "EKF3 IMU0 is using GPS", "ARMING MOTORS",
                             "initialising APM"};
    const QStringList shown{"Calibrating: <b>hold</b> still", "Note: prearm checks later"};
    for (const QString &text : hidden + shown) {
        sendApmStatusText(sim, text);
    }
    sim.sendCommandAck(MAV_CMD_PREFLIGHT_CALIBRATION, MAV_RESULT_IN_PROGRESS);
    QTRY_COMPARE(page.log.lines.size(), 3);
    QCOMPARE(page.log.lines, shown + QStringList{"In progress"});
    QVERIFY(page.controller.calibrationActive());
    sim.sendCommandAck(MAV_CMD_PREFLIGHT_CALIBRATION, MAV_RESULT_ACCEPTED);
    QTRY_COMPARE(complete.count(), 1);
    QCOMPARE(complete.first().first().value<ZVRMAVLink::CalibrationType>(), ZVRMAVLink::CalibrationAPMAccelSimple);
    QCOMPARE(page.log.lines.last(), QStringLiteral("Successfully completed"));
}

void APMSensorsCalibrationTest::compassMotNext()
{
    QVERIFY(_fresh());
    SimulatedVehicle &sim = _copter->sim;
    ApmSensorsPage page;
    QSignalSpy complete(&page.controller, &APMSensorsComponentController::calibrationComplete);
    QSignalSpy heard(_copter->vehicle, &Vehicle::mavlinkMessageReceived);
    page.controller.calibrateMotorInterference();
    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), 1);
    QCOMPARE(sim.commands().last().params[5], 1.0f);
    QVERIFY(!_copter->vehicle->vehicleLinkManager()->communicationLostEnabled());
    // The calibration's own acknowledgement does not end it: only Next does.
    QTRY_VERIFY(std::any_of(heard.cbegin(), heard.cend(),
                                         [](const QList<QVariant> &args) {
                                             const auto message = args.first().value<mavlink_message_t>();
                                             if (message.msgid != MAVLINK_MSG_ID_COMMAND_ACK) {
                                                 return false;
                                             }
                                             mavlink_command_ack_t ack;
                                             mavlink_msg_command_ack_decode(&message, &ack);
                                             return ack.command == MAV_CMD_PREFLIGHT_CALIBRATION;
                                         }));
    QVERIFY(page.controller.calibrationActive());
    page.controller.nextClicked();
    QCOMPARE(complete.count(), 1);
    QCOMPARE(complete.first().first().value<ZVRMAVLink::CalibrationType>(), ZVRMAVLink::CalibrationAPMCompassMot);
    QTRY_COMPARE(sentAcks(sim).size(), 1);
    QCOMPARE(sentAcks(sim).first().first, APMSensorsComponentController::kNextComponentId);
    QVERIFY(_copter->vehicle->vehicleLinkManager()->communicationLostEnabled());
}

// Every calibration can be cancelled from its start and ends with a message when the vehicle
// never begins it, goes silent during it, or never confirms its cancel.
void APMSensorsCalibrationTest::vehicleThatStopsDrivingEndsIt_data()
{
    QTest::addColumn<ApmCalStart>("start");
    QTest::addColumn<ApmCalDrive>("drive"); // what the vehicle still does before the wait runs out
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("radioStaysOn"); // the vehicle's radio goes on reporting for itself

    const ApmCalDrive nothing;
    const int notStarted = int(CalibrationWatch::Reason::NotStarted);
    const int silent = int(CalibrationWatch::Reason::Silent);
    const int cancelUnanswered = int(CalibrationWatch::Reason::CancelUnanswered);
    const QList<std::pair<const char *, ApmCalStart>> calibrations{
        {"compass", [](APMSensorsComponentController &c) { c.calibrateCompass(); }},
        {"compass pointing north", [](APMSensorsComponentController &c) { c.calibrateCompassNorth(47.4f, 8.5f, 1); }},
        {"six-side accelerometer", [](APMSensorsComponentController &c) { c.calibrateAccel(false); }},
        {"simple accelerometer", [](APMSensorsComponentController &c) { c.calibrateAccel(true); }},
        {"level", [](APMSensorsComponentController &c) { c.levelHorizon(); }},
        {"pressure", [](APMSensorsComponentController &c) { c.calibratePressure(); }},
        {"gyroscope", [](APMSensorsComponentController &c) { c.calibrateGyro(); }},
        {"compass-motor", [](APMSensorsComponentController &c) { c.calibrateMotorInterference(); }},
    };
    for (const auto &[name, start] : calibrations) {
        QTest::addRow("%s never started", name) << start << nothing << notStarted << false << false;
    }
    const ApmCalDrive firstSide = [](SimulatedVehicle &sim) { sendAccelPosition(sim, ACCELCAL_VEHICLE_POS_LEVEL); };
    const ApmCalDrive compassStarted = [](SimulatedVehicle &sim) {
        sim.sendCommandAck(MAV_CMD_DO_START_MAG_CAL, MAV_RESULT_ACCEPTED);
        sendMagCalProgress(sim, 0, 1, 10);
    };
    QTest::newRow("six-side accelerometer, vehicle gone after the first side")
        << calibrations[2].second << firstSide << silent << false << false;
    QTest::newRow("compass, vehicle gone while rotating") << calibrations[0].second << compassStarted << silent << false << false;
    QTest::newRow("compass, vehicle gone behind a live radio")
        << calibrations[0].second << compassStarted << silent << false << true;
    QTest::newRow("six-side accelerometer, cancel unconfirmed")
        << calibrations[2].second << firstSide << cancelUnanswered << true << false;
    QTest::newRow("gyroscope, cancel unconfirmed") << calibrations[6].second << nothing << cancelUnanswered << true << false;
}

void APMSensorsCalibrationTest::vehicleThatStopsDrivingEndsIt()
{
    QFETCH(ApmCalStart, start);
    QFETCH(ApmCalDrive, drive);
    QFETCH(int, reason);
    QFETCH(bool, cancel);
    QFETCH(bool, radioStaysOn);
    const auto why = CalibrationWatch::Reason(reason);

    QVERIFY(_fresh());
    SimulatedVehicle &sim = _copter->sim;
    silenceCalibrationCommands(sim);
    // Only the wait under test is short: the others outlast any busy machine.
    constexpr std::chrono::milliseconds kShort{200};
    constexpr std::chrono::milliseconds kLong{std::chrono::minutes(10)};
    CalibrationTimings timings{kLong, kLong, kLong};
    if (why == CalibrationWatch::Reason::NotStarted) {
        timings.start = kShort;
    } else {
        timings.cancel = kShort;
    }
    ApmSensorsPage page;
    page.controller.setTimings(timings);
    QSignalSpy buttons(&page.controller, &APMSensorsComponentController::setAllCalButtonsEnabled);
    app()->messages.clear();

    start(page.controller);
    QVERIFY(page.controller.calibrationActive());
    QVERIFY(page.cancel.isEnabled());
    if (drive) {
        QSignalSpy heard(_copter->vehicle, &Vehicle::mavlinkMessageReceived);
        drive(sim);
        // The last thing each drive sends: a position request or the compass's progress.
        QTRY_VERIFY(std::any_of(heard.cbegin(), heard.cend(), [](const QList<QVariant> &args) {
            const uint32_t id = args.first().value<mavlink_message_t>().msgid;
            return id == MAVLINK_MSG_ID_COMMAND_LONG || id == MAVLINK_MSG_ID_MAG_CAL_PROGRESS;
        }));
        QVERIFY(page.controller.calibrationActive());
        QVERIFY(page.cancel.isEnabled());
    }
    if (why == CalibrationWatch::Reason::Silent) {
        // From here on the vehicle sends nothing at all.
        sim.setHeartbeatsEnabled(false);
        timings.silence = kShort;
        page.controller.setTimings(timings);
    }
    // The radio's status comes under its own system id on the vehicle's link: no sign of the vehicle.
    QTimer radio;
    QSignalSpy radioHeard(_copter->vehicle, &Vehicle::mavlinkMessageReceived);
    if (radioStaysOn) {
        connect(&radio, &QTimer::timeout, &sim, [&sim] {
            mavlink_radio_status_t status{};
            status.rssi = 200;
            sim.sendPayload(MAVLINK_MSG_ID_RADIO_STATUS, status, 51, 68);
        });
        radio.start(kShort / 4);
    }
    if (cancel) {
        page.controller.cancelCalibration();
        QVERIFY(page.controller.property("waitingForCancel").toBool());
    }
    QTRY_VERIFY(!page.controller.calibrationActive());
    QTRY_VERIFY(app()->messages.contains(CalibrationWatch::message(why)));
    if (radioStaysOn) {
        QVERIFY(std::any_of(radioHeard.cbegin(), radioHeard.cend(), [](const QList<QVariant> &args) {
            return args.first().value<mavlink_message_t>().msgid == MAVLINK_MSG_ID_RADIO_STATUS;
        }));
    }
    QVERIFY(!page.controller.property("waitingForCancel").toBool());
    QCOMPARE(buttons.last().first().toBool(), true);
    QVERIFY(!page.cancel.isEnabled());
    QVERIFY(!page.next.isEnabled());
    QVERIFY(_copter->vehicle->vehicleLinkManager()->communicationLostEnabled());
}

// Bus type in bits 0-2, bus number in 3-7, address in 8-15 (not shown), device type above.
void APMSensorsCalibrationTest::sensorIdDecoding_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("no device") << "COMPASS_DEV_ID" << qint64(0) << "";
    QTest::newRow("compass on I2C 0") << "COMPASS_DEV_ID" << qint64((10 << 16) | (0x0E << 8) | 1) << "IST8310 (I2C0)";
    QTest::newRow("compass on SPI 1") << "COMPASS_PRIO2_ID" << qint64((9 << 16) | (1 << 3) | 2) << "AK09916 (SPI1)";
    QTest::newRow("CAN compass named by its bus") << "COMPASS_DEV_ID3" << qint64((0x55 << 16) | (125 << 8) | (1 << 3) | 3)
                                                  << "UAVCAN (UAVCAN1)";
    QTest::newRow("unlisted compass") << "COMPASS_DEV_ID" << qint64((3 << 16) | (2 << 3) | 1) << "? (I2C2)";
    QTest::newRow("inertial") << "INS_ACC_ID" << qint64((40 << 16) | (1 << 3) | 2) << "INS_ICM20689 (SPI1)";
    QTest::newRow("barometer") << "BARO1_DEVID" << qint64((11 << 16) | (1 << 3) | 2) << "MS5611 (SPI1)";
    QTest::newRow("ground barometer") << "GND_BARO_DEVID" << qint64((3 << 16) | 4) << "BMP280 (SITL0)";
    QTest::newRow("airspeed") << "ARSPD_DEVID" << qint64((6 << 16) | (0x21 << 8) | 1) << "SDP3X (I2C0)";
    // The parameter is a signed 32-bit value: a device type with its top bit set arrives negative.
    QTest::newRow("negative id") << "COMPASS_DEV_ID" << qint64(qint32(0xFFFF0001u)) << "? (I2C0)";
    QTest::newRow("unknown family") << "RNGFND_ID" << qint64((10 << 16) | 1) << "? (I2C0)";
}

void APMSensorsCalibrationTest::sensorIdDecoding()
{
    QFETCH(QString, param);
    QFETCH(qint64, id);
    QFETCH(QString, text);
    QCOMPARE(APMSensorIdDecoder::decode(param, id), text);
}

void APMSensorsCalibrationTest::cleanupTestCase()
{
    _copter.reset();
}

ZVR_VEHICLE_TEST_MAIN(APMSensorsCalibrationTest)
#include "APMSensorsCalibrationTest.moc"
