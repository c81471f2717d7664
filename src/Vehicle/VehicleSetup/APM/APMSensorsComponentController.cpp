#include "APMSensorsComponentController.h"

#include "APMAutoPilotPlugin.h"
#include "APMSensorsComponent.h"
#include "AppMessages.h"
#include "Fact.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "MAVLinkProtocol.h"
#include "ParameterManager.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"

#include <bit>

ZVR_LOGGING_CATEGORY(APMSensorsComponentControllerLog, "AutoPilotPlugins.APMSensorsComponentController")
ZVR_LOGGING_CATEGORY(APMSensorsComponentControllerVerboseLog, "AutoPilotPlugins.APMSensorsComponentController:verbose")

namespace {
const QString kCompassCalFitParam = QStringLiteral("COMPASS_CAL_FIT");
} // namespace

APMSensorsComponentController::APMSensorsComponentController(QObject *parent)
    : FactPanelController(parent)
{
    auto *plugin = vehicle() ? qobject_cast<APMAutoPilotPlugin *>(vehicle()->autopilotPlugin()) : nullptr;
    if (plugin) {
        for (const QVariant &entry : plugin->vehicleComponents()) {
            if (auto *sensors = qobject_cast<APMSensorsComponent *>(entry.value<VehicleComponent *>())) {
                _sensorsComponent = sensors;
                connect(sensors, &VehicleComponent::setupCompleteChanged, this,
                        &APMSensorsComponentController::setupNeededChanged);
                break;
            }
        }
    }
    if (!_sensorsComponent) {
        qCWarning(APMSensorsComponentControllerLog) << "Sensors component is missing";
    }
    connect(&_watch, &CalibrationWatch::expired, this, &APMSensorsComponentController::_watchExpired);
}

APMSensorsComponentController::~APMSensorsComponentController()
{
    _restorePreviousCompassCalFitness();
}

bool APMSensorsComponentController::compassSetupNeeded() const
{
    return _sensorsComponent && _sensorsComponent->compassSetupNeeded();
}

bool APMSensorsComponentController::accelSetupNeeded() const
{
    return _sensorsComponent && _sensorsComponent->accelSetupNeeded();
}

bool APMSensorsComponentController::usingUDPLink() const
{
    const std::shared_ptr<LinkInterface> link = vehicle() ? vehicle()->primaryLink() : nullptr;
    return link && link->linkConfiguration() && link->linkConfiguration()->type() == LinkConfiguration::TypeUdp;
}

void APMSensorsComponentController::_appendStatusLog(const QString &text)
{
    if (!_statusLog) {
        qCWarning(APMSensorsComponentControllerLog) << "Internal error";
        return;
    }
    QMetaObject::invokeMethod(_statusLog, "append", Qt::AutoConnection, Q_ARG(QString, text));
}

void APMSensorsComponentController::_setProgress(double value)
{
    if (!_progressBar) {
        qCWarning(APMSensorsComponentControllerLog) << "Internal error";
        return;
    }
    _progressBar->setProperty("value", value);
}

void APMSensorsComponentController::_setHelpText(const QString &text)
{
    if (!_orientationCalAreaHelpText) {
        qCWarning(APMSensorsComponentControllerLog) << "Internal error";
        return;
    }
    _orientationCalAreaHelpText->setProperty("text", text);
}

void APMSensorsComponentController::_setItemEnabled(QQuickItem *item, bool enabled)
{
    if (!item) {
        qCWarning(APMSensorsComponentControllerLog) << "Internal error";
        return;
    }
    item->setProperty("enabled", enabled);
}

void APMSensorsComponentController::_setAllSides(bool *const flags[], bool value)
{
    for (int side = 0; side < SideCount; side++) {
        *flags[side] = value;
    }
}

void APMSensorsComponentController::_setCommunicationLostEnabled(bool enabled)
{
    if (vehicle() && vehicle()->vehicleLinkManager()) {
        vehicle()->vehicleLinkManager()->setCommunicationLostEnabled(enabled);
    }
}

void APMSensorsComponentController::_sendCommand(MAV_CMD command, bool showError, float param1, float param2,
                                                 float param3, float param4, float param5)
{
    if (vehicle()) {
        vehicle()->sendCommand(VehicleCommand::commandLong(command)
                                   .params(param1, param2, param3, param4, param5)
                                   .showingErrors(showError));
    }
}

void APMSensorsComponentController::_startLogCalibration()
{
    _showOrientationCalArea = false;
    emit showOrientationCalAreaChanged();
    if (vehicle()) {
        connect(vehicle(), &Vehicle::textMessageReceived, this, &APMSensorsComponentController::_handleTextMessage,
                Qt::UniqueConnection);
    }
    emit setAllCalButtonsEnabled(false);
    if (_calTypeInProgress == ZVRMAVLink::CalibrationAPMCompassMot || _calTypeInProgress == ZVRMAVLink::CalibrationAccel) {
        _setItemEnabled(_nextButton, true);
    }
    // Every calibration can be cancelled: the vehicle may never finish one.
    _setItemEnabled(_cancelButton, true);
    connect(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived, this,
            &APMSensorsComponentController::_mavlinkMessageReceived, Qt::UniqueConnection);
    _watch.begin(vehicle());
    emit calibrationActiveChanged();
}

void APMSensorsComponentController::_startVisualCalibration()
{
    emit setAllCalButtonsEnabled(false);
    _setItemEnabled(_cancelButton, true);
    _setItemEnabled(_nextButton, false);
    _setAllSides(_sideDone, true);
    _setAllSides(_sideInProgress, false);
    _setAllSides(_sideRotate, false);
    emit orientationCalSidesRotateChanged();
    emit orientationCalSidesDoneChanged();
    emit orientationCalSidesInProgressChanged();
    _setProgress(0);
    connect(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived, this,
            &APMSensorsComponentController::_mavlinkMessageReceived, Qt::UniqueConnection);
    _watch.begin(vehicle());
    emit calibrationActiveChanged();
}

void APMSensorsComponentController::calibrateCompass()
{
    _calTypeInProgress = ZVRMAVLink::CalibrationMag;
    _compassCalRunning = false;
    for (int i = 0; i < kCompassCount; i++) {
        _rgCompassCalProgress[i] = 0;
        _rgCompassCalReported[i] = false;
    }
    _startLogCalibration();

    // A compass whose parameters are missing does not take part.
    const QStringList deviceIds = APMSensorsComponent::compassDeviceIdParams();
    const QStringList uses = APMSensorsComponent::compassUseParams();
    uint8_t mask = 0;
    for (int i = 0; i < kCompassCount; i++) {
        const bool present = parameterExists(-1, deviceIds[i]) && parameterExists(-1, uses[i]);
        if (present && getParameterFact(-1, deviceIds[i])->rawValue().toInt() > 0
            && getParameterFact(-1, uses[i])->rawValue().toBool()) {
            mask |= uint8_t(1 << i);
            qCDebug(APMSensorsComponentControllerLog) << "Performing onboard compass cal for compass" << i + 1;
        } else {
            _rgCompassCalReported[i] = true;
            _rgCompassCalSucceeded[i] = true;
            _rgCompassCalFitness[i] = 0;
        }
    }

    if (mask == 0) {
        // Nothing would be calibrated, yet every compass would count as done.
        qCWarning(APMSensorsComponentControllerLog) << "No compass is in use: nothing to calibrate";
        _appendStatusLog(tr("No compass is in use: nothing to calibrate."));
        _stopCalibration(StopFailed);
        return;
    }

    if (parameterExists(-1, kCompassCalFitParam)) {
        Fact *fitness = getParameterFact(-1, kCompassCalFitParam);
        _restoreCompassCalFitness = true;
        _previousCompassCalFitness = fitness->rawValue().toFloat();
        fitness->setRawValue(100.0);
    }

    _appendStatusLog(tr("Rotate the vehicle randomly around all axes until the progress bar fills all the way to the right."));
    if (vehicle()) {
        connect(vehicle(), &Vehicle::mavCommandResult, this, &APMSensorsComponentController::_mavCommandResult,
                Qt::UniqueConnection);
    }
    _compassMask = mask;
    _restartCompassCalAfterCancel = true;
    // Cancel whatever calibration the vehicle may still run; the start follows its answer.
    _sendCommand(MAV_CMD_DO_CANCEL_MAG_CAL, false);
}

void APMSensorsComponentController::calibrateCompassNorth(float lat, float lon, int mask)
{
    _calTypeInProgress = ZVRMAVLink::CalibrationMag;
    _startLogCalibration();
    if (vehicle()) {
        connect(vehicle(), &Vehicle::mavCommandResult, this, &APMSensorsComponentController::_mavCommandResult,
                Qt::UniqueConnection);
    }
    _sendCommand(MAV_CMD_FIXED_MAG_CAL_YAW, true, 0, float(mask), lat, lon);
}

void APMSensorsComponentController::calibrateAccel(bool doSimpleAccelCal)
{
    _calTypeInProgress = ZVRMAVLink::CalibrationAccel;
    if (doSimpleAccelCal) {
        _startLogCalibration();
        _calTypeInProgress = ZVRMAVLink::CalibrationAPMAccelSimple;
        if (vehicle()) {
            vehicle()->startCalibration(ZVRMAVLink::CalibrationAPMAccelSimple);
        }
        return;
    }

    _setCommunicationLostEnabled(false);
    _startVisualCalibration();
    _setHelpText(tr("Hold still in the current orientation and press Next when ready"));
    _setAllSides(_sideDone, false);
    _setAllSides(_sideVisible, true);
    _setAllSides(_sideInProgress, false);
    emit orientationCalSidesDoneChanged();
    emit orientationCalSidesVisibleChanged();
    emit orientationCalSidesInProgressChanged();
    _showOrientationCalArea = true;
    emit showOrientationCalAreaChanged();
    if (vehicle()) {
        vehicle()->startCalibration(ZVRMAVLink::CalibrationAccel);
    }
}

void APMSensorsComponentController::_startCommandCalibration(ZVRMAVLink::CalibrationType type, const QStringList &lines)
{
    _calTypeInProgress = type;
    _setCommunicationLostEnabled(false);
    _startLogCalibration();
    for (const QString &line : lines) {
        _appendStatusLog(line);
    }
    if (vehicle()) {
        vehicle()->startCalibration(type);
    }
}

void APMSensorsComponentController::levelHorizon()
{
    _startCommandCalibration(ZVRMAVLink::CalibrationLevel, {tr("Hold the vehicle in its level flight position.")});
}

void APMSensorsComponentController::calibratePressure()
{
    _startCommandCalibration(ZVRMAVLink::CalibrationAPMPressureAirspeed, {tr("Requesting pressure calibration...")});
}

void APMSensorsComponentController::calibrateGyro()
{
    _startCommandCalibration(ZVRMAVLink::CalibrationGyro, {tr("Requesting gyro calibration...")});
}

void APMSensorsComponentController::calibrateMotorInterference()
{
    _startCommandCalibration(ZVRMAVLink::CalibrationAPMCompassMot,
                             {tr("Raise the throttle slowly to between 50% ~ 75% (the props will spin!) for 5 ~ 10 seconds."),
                              tr("Quickly bring the throttle back down to zero"),
                              tr("Press the Next button to complete the calibration")});
}

void APMSensorsComponentController::cancelCalibration()
{
    _setItemEnabled(_cancelButton, false);
    if (_calTypeInProgress == ZVRMAVLink::CalibrationMag) {
        _restartCompassCalAfterCancel = false;
        _sendCommand(MAV_CMD_DO_CANCEL_MAG_CAL, true);
        _stopCalibration(StopCancelled);
        return;
    }
    _waitingForCancel = true;
    emit waitingForCancelChanged();
    _watch.cancelRequested();
    _sendCommand(MAV_CMD_PREFLIGHT_CALIBRATION, true);
}

void APMSensorsComponentController::nextClicked()
{
    if (!vehicle() || !vehicle()->primaryLinkFacts().present) {
        return;
    }
    (void) vehicle()->sendMessage([](uint8_t systemId, uint8_t, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_command_ack_pack_chan(systemId, kNextComponentId, channel, out, 0, 1, 0, 0, 0, 0);
    });
    if (_calTypeInProgress == ZVRMAVLink::CalibrationAPMCompassMot) {
        _stopCalibration(StopCompleted);
    }
}

void APMSensorsComponentController::_mavCommandResult(int vehicleId, int component, int command, int result,
                                                      int failureCode)
{
    Q_UNUSED(component);
    Q_UNUSED(failureCode);
    if (!vehicle() || vehicleId != vehicle()->id()) {
        return;
    }
    switch (command) {
    case MAV_CMD_FIXED_MAG_CAL_YAW:
        if (result == MAV_RESULT_ACCEPTED) {
            _appendStatusLog(tr("Successfully completed"));
            _stopCalibration(StopCompletedKeepLog);
        } else {
            _appendStatusLog(tr("Failed"));
            _stopCalibration(StopFailed);
        }
        break;
    case MAV_CMD_DO_START_MAG_CAL:
        if (result == MAV_RESULT_ACCEPTED) {
            _compassCalRunning = true;
            _watch.started();
        } else {
            _appendStatusLog(tr("Failed to start compass calibration"));
            _stopCalibration(StopFailed);
        }
        break;
    case MAV_CMD_DO_CANCEL_MAG_CAL:
        if (_restartCompassCalAfterCancel) {
            _restartCompassCalAfterCancel = false;
            // Mask, no retry on failure, save automatically, no delay, no reboot.
            _sendCommand(MAV_CMD_DO_START_MAG_CAL, true, _compassMask, 0, 1, 0, 0);
        }
        break;
    default:
        break;
    }
}

void APMSensorsComponentController::_mavlinkMessageReceived(LinkInterface *link, const mavlink_message_t &message)
{
    Q_UNUSED(link);
    if (!vehicle() || message.sysid != vehicle()->id()) {
        return;
    }
    switch (message.msgid) {
    case MAVLINK_MSG_ID_COMMAND_LONG: {
        mavlink_command_long_t commandLong;
        mavlink_msg_command_long_decode(&message, &commandLong);
        if (commandLong.command == MAV_CMD_ACCELCAL_VEHICLE_POS && _handleCmdLongAccelcalVehiclePos(commandLong)) {
            emit orientationCalSidesDoneChanged();
            emit orientationCalSidesInProgressChanged();
            emit orientationCalSidesRotateChanged();
        }
        break;
    }
    case MAVLINK_MSG_ID_COMMAND_ACK:
        _handleCommandAck(message);
        break;
    case MAVLINK_MSG_ID_MAG_CAL_PROGRESS:
        _handleMagCalProgress(message);
        break;
    case MAVLINK_MSG_ID_MAG_CAL_REPORT:
        _handleMagCalReport(message);
        break;
    default:
        break;
    }
}

void APMSensorsComponentController::_handleCommandAck(const mavlink_message_t &message)
{
    if (_calTypeInProgress == ZVRMAVLink::CalibrationAPMCompassMot) {
        // Its acknowledgement does not end it, but shows that the vehicle runs it.
        mavlink_command_ack_t ack;
        mavlink_msg_command_ack_decode(&message, &ack);
        if (ack.command == MAV_CMD_PREFLIGHT_CALIBRATION) {
            _watch.started();
        }
        return;
    }
    switch (_calTypeInProgress) {
    case ZVRMAVLink::CalibrationGyro:
    case ZVRMAVLink::CalibrationLevel:
    case ZVRMAVLink::CalibrationAPMPressureAirspeed:
    case ZVRMAVLink::CalibrationAPMAccelSimple:
        break;
    default:
        return;
    }
    mavlink_command_ack_t ack;
    mavlink_msg_command_ack_decode(&message, &ack);
    if (ack.command != MAV_CMD_PREFLIGHT_CALIBRATION) {
        return;
    }
    _watch.started();
    if (ack.result == MAV_RESULT_ACCEPTED) {
        _appendStatusLog(tr("Successfully completed"));
        _stopCalibration(StopCompletedKeepLog);
    } else if (ack.result == MAV_RESULT_IN_PROGRESS) {
        _appendStatusLog(tr("In progress"));
    } else {
        _appendStatusLog(tr("Failed"));
        _stopCalibration(StopFailed);
    }
}

void APMSensorsComponentController::_handleMagCalProgress(const mavlink_message_t &message)
{
    if (_calTypeInProgress != ZVRMAVLink::CalibrationMag || !_compassCalRunning) {
        return;
    }
    mavlink_mag_cal_progress_t progress;
    mavlink_msg_mag_cal_progress_decode(&message, &progress);
    qCDebug(APMSensorsComponentControllerVerboseLog) << "id:mask:pct" << progress.compass_id << progress.cal_mask
                                                     << progress.completion_pct;
    if (progress.compass_id < kCompassCount) {
        const int compasses = std::popcount(unsigned(progress.cal_mask & 0x7));
        if (compasses > 0) {
            _rgCompassCalProgress[progress.compass_id] = uint8_t(progress.completion_pct / compasses);
        }
    }
    if (_progressBar) {
        _progressBar->setProperty("value", (_rgCompassCalProgress[0] + _rgCompassCalProgress[1] + _rgCompassCalProgress[2])
                                               / 100.0);
    }
}

void APMSensorsComponentController::_handleMagCalReport(const mavlink_message_t &message)
{
    if (_calTypeInProgress != ZVRMAVLink::CalibrationMag || !_compassCalRunning) {
        return;
    }
    mavlink_mag_cal_report_t report;
    mavlink_msg_mag_cal_report_decode(&message, &report);
    qCDebug(APMSensorsComponentControllerVerboseLog) << "id:mask:status:fitness" << report.compass_id << report.cal_mask
                                                     << report.cal_status << report.fitness;

    bool taken = false;
    if (report.compass_id < kCompassCount && !_rgCompassCalReported[report.compass_id]) {
        const bool succeeded = report.cal_status == MAG_CAL_SUCCESS;
        _appendStatusLog(succeeded ? tr("Compass %1 calibration complete").arg(report.compass_id)
                                   : tr("Compass %1 calibration below quality threshold").arg(report.compass_id));
        _rgCompassCalReported[report.compass_id] = true;
        _rgCompassCalSucceeded[report.compass_id] = succeeded;
        _rgCompassCalFitness[report.compass_id] = report.fitness;
        taken = true;
    }

    if (_rgCompassCalReported[0] && _rgCompassCalReported[1] && _rgCompassCalReported[2]) {
        for (int i = 0; i < kCompassCount; i++) {
            qCDebug(APMSensorsComponentControllerLog) << QStringLiteral("Onboard compass call report #%1: succeed:fitness %2:%3")
                                                             .arg(i)
                                                             .arg(_rgCompassCalSucceeded[i])
                                                             .arg(_rgCompassCalFitness[i]);
        }
        emit compass1CalFitnessChanged(_rgCompassCalFitness[0]);
        emit compass2CalFitnessChanged(_rgCompassCalFitness[1]);
        emit compass3CalFitnessChanged(_rgCompassCalFitness[2]);
        emit compass1CalSucceededChanged(_rgCompassCalSucceeded[0]);
        emit compass2CalSucceededChanged(_rgCompassCalSucceeded[1]);
        emit compass3CalSucceededChanged(_rgCompassCalSucceeded[2]);
        if (_rgCompassCalSucceeded[0] && _rgCompassCalSucceeded[1] && _rgCompassCalSucceeded[2]) {
            _appendStatusLog(tr("All compasses calibrated successfully"));
            _appendStatusLog(tr("YOU MUST REBOOT YOUR VEHICLE NOW FOR NEW SETTINGS TO TAKE AFFECT"));
            _stopCalibration(StopCompletedKeepLog);
        } else {
            _appendStatusLog(tr("Compass calibration failed"));
            _appendStatusLog(tr("YOU MUST REBOOT YOUR VEHICLE NOW AND RETRY COMPASS CALIBRATION PRIOR TO FLIGHT"));
            _stopCalibration(StopFailed);
        }
    } else if (taken) {
        _appendStatusLog(tr("Continue rotating..."));
    }
}

bool APMSensorsComponentController::_handleCmdLongAccelcalVehiclePos(const mavlink_command_long_t &commandLong)
{
    // Each request names the side now wanted; the one before it is then done.
    struct Step
    {
        int position;
        int previous; // -1: none
        int current;
        double progress; // < 0: unchanged
    };
    static constexpr Step kSteps[] = {
        {ACCELCAL_VEHICLE_POS_LEVEL, -1, Down, -1},          {ACCELCAL_VEHICLE_POS_LEFT, Down, Left, 0.17},
        {ACCELCAL_VEHICLE_POS_RIGHT, Left, Right, 0.34},     {ACCELCAL_VEHICLE_POS_NOSEDOWN, Right, NoseDown, 0.51},
        {ACCELCAL_VEHICLE_POS_NOSEUP, NoseDown, TailDown, 0.68}, {ACCELCAL_VEHICLE_POS_BACK, TailDown, UpsideDown, 0.85},
    };
    const int position = static_cast<int>(commandLong.param1);
    if (position == ACCELCAL_VEHICLE_POS_SUCCESS) {
        _stopCalibration(StopCompleted);
        return false;
    }
    if (position == ACCELCAL_VEHICLE_POS_FAILED) {
        // The vehicle ends a cancelled calibration this way too.
        _stopCalibration(_waitingForCancel ? StopCancelled : StopFailed);
        return false;
    }
    if (position >= ACCELCAL_VEHICLE_POS_LEVEL && position <= ACCELCAL_VEHICLE_POS_BACK) {
        _watch.started();
    }
    for (const Step &step : kSteps) {
        if (step.position != position) {
            continue;
        }
        if (*_sideInProgress[step.current]) {
            return false; // the vehicle repeats its request
        }
        if (step.previous >= 0) {
            *_sideDone[step.previous] = true;
            *_sideInProgress[step.previous] = false;
        } else {
            _setItemEnabled(_nextButton, true);
        }
        *_sideInProgress[step.current] = true;
        if (step.progress >= 0) {
            _setProgress(step.progress);
        }
        return true;
    }
    return false;
}

void APMSensorsComponentController::_handleTextMessage(int sysid, int componentid, int severity, QString text,
                                                       QString description)
{
    Q_UNUSED(componentid);
    Q_UNUSED(description);
    if (!vehicle() || sysid != vehicle()->id()) {
        return;
    }
    const QString lower = text.toLower();
    for (const char *noise : {"prearm:", "ekf", "arm", "initialising"}) {
        if (lower.startsWith(QLatin1String(noise))) {
            return;
        }
    }
    _appendStatusLog(text);
    _watch.started();
    qCDebug(APMSensorsComponentControllerLog) << text << severity;
}

void APMSensorsComponentController::_watchExpired(CalibrationWatch::Reason reason)
{
    const QString message = CalibrationWatch::message(reason);
    qCWarning(APMSensorsComponentControllerLog) << "Calibration" << _calTypeInProgress << "ended:" << reason;
    if (reason == CalibrationWatch::Reason::CancelUnanswered) {
        _stopCalibration(StopCancelled);
        (void) AppMessages::showAppMessage(message);
        return;
    }
    _appendStatusLog(message);
    _stopCalibration(StopFailed, message);
}

void APMSensorsComponentController::_stopCalibration(StopCalibrationCode code, const QString &failureMessage)
{
    _watch.end();
    _compassCalRunning = false;
    _restartCompassCalAfterCancel = false;
    disconnect(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived, this,
               &APMSensorsComponentController::_mavlinkMessageReceived);
    _setCommunicationLostEnabled(true);
    if (vehicle()) {
        disconnect(vehicle(), &Vehicle::textMessageReceived, this, &APMSensorsComponentController::_handleTextMessage);
    }

    emit setAllCalButtonsEnabled(true);
    _setItemEnabled(_nextButton, false);
    _setItemEnabled(_cancelButton, false);

    if (_calTypeInProgress == ZVRMAVLink::CalibrationMag) {
        _restorePreviousCompassCalFitness();
        if (code == StopFailed) {
            _sendCommand(MAV_CMD_DO_CANCEL_MAG_CAL, false);
        }
    }

    if (code == StopCompleted) {
        _setAllSides(_sideDone, true);
        _setAllSides(_sideInProgress, false);
        _setAllSides(_sideRotate, false);
        emit orientationCalSidesRotateChanged();
        emit orientationCalSidesDoneChanged();
        emit orientationCalSidesInProgressChanged();
        _setProgress(1);
        const QString learn = QStringLiteral("COMPASS_LEARN");
        if (parameterExists(-1, learn)) {
            getParameterFact(-1, learn)->setRawValue(0);
        }
        _waitingForCancel = false;
        emit waitingForCancelChanged();
        _refreshResults();
        _setHelpText(tr("Calibration complete"));
        emit resetStatusTextArea();
        emit calibrationComplete(_calTypeInProgress);
    } else {
        _setProgress(0);
        _waitingForCancel = false;
        emit waitingForCancelChanged();
        _refreshResults();
        if (code == StopCompletedKeepLog) {
            emit calibrationComplete(_calTypeInProgress);
        } else if (code == StopCancelled) {
            emit resetStatusTextArea();
            _showOrientationCalArea = false;
            emit showOrientationCalAreaChanged();
        } else {
            _showOrientationCalArea = false;
            emit showOrientationCalAreaChanged();
            (void) AppMessages::showAppMessage(failureMessage.isEmpty()
                                                   ? tr("Calibration failed. Calibration log will be displayed.")
                                                   : failureMessage);
        }
    }

    if (vehicle()) {
        disconnect(vehicle(), &Vehicle::mavCommandResult, this, &APMSensorsComponentController::_mavCommandResult);
    }
    _calTypeInProgress = ZVRMAVLink::CalibrationNone;
    emit calibrationActiveChanged();
}

void APMSensorsComponentController::_refreshResults()
{
    if (!vehicle() || !vehicle()->parameterManager()) {
        return;
    }
    vehicle()->parameterManager()->bulkRefresh(
        ParameterManager::defaultComponentId,
        {QStringLiteral("COMPASS_OFS_X"), QStringLiteral("COMPASS_OFS_Y"), QStringLiteral("COMPASS_OFS_Z"),
         QStringLiteral("INS_ACCOFFS_X"), QStringLiteral("INS_ACCOFFS_Y"), QStringLiteral("INS_ACCOFFS_Z"),
         QStringLiteral("COMPASS_*"), QStringLiteral("INS_*")},
        false);
}

void APMSensorsComponentController::_restorePreviousCompassCalFitness()
{
    if (!_restoreCompassCalFitness) {
        return;
    }
    _restoreCompassCalFitness = false;
    if (parameterExists(-1, kCompassCalFitParam)) {
        getParameterFact(-1, kCompassCalFitParam)->setRawValue(_previousCompassCalFitness);
    }
}

#include "moc_APMSensorsComponentController.cpp"
