#include "PowerComponentController.h"

#include "MavCommandQueue.h"
#include "Vehicle.h"
#include "ZVRMAVLink.h"

ZVR_LOGGING_CATEGORY(PowerComponentControllerLog, "AutoPilotPlugins.PowerComponentController")

namespace {
const QString kPowerCalPrefix = QStringLiteral("[cal] ");
const QString kPowerCalStarted = QStringLiteral("calibration started: ");
const QString kPowerCalFailed = QStringLiteral("calibration failed: ");
const QString kPowerCalDone = QStringLiteral("calibration done:");
const QString kPowerConfigWarning = QStringLiteral("config warning: ");
const QString kPowerBusFail = QStringLiteral("bus conf fail:");
const QString kPowerBusWarning = QStringLiteral("bus conf warn: ");
} // namespace

PowerComponentController::PowerComponentController(QObject *parent)
    : FactPanelController(parent)
{
    connect(&_watch, &CalibrationWatch::expired, this, &PowerComponentController::_watchExpired);
}

void PowerComponentController::_watchExpired(CalibrationWatch::Reason reason)
{
    qCWarning(PowerComponentControllerLog) << "Procedure ended:" << reason;
    _stopListening();
    emit calibrationFailed(CalibrationWatch::message(reason));
}

// Unique: starting again while a procedure runs must not deliver every text twice.
void PowerComponentController::_startListening()
{
    _warningMessages.clear();
    if (vehicle()) {
        connect(vehicle(), &Vehicle::textMessageReceived, this, &PowerComponentController::_handleVehicleTextMessage,
                Qt::UniqueConnection);
    }
    _watch.begin(vehicle());
}

void PowerComponentController::_stopListening()
{
    _watch.end();
    if (vehicle()) {
        disconnect(vehicle(), &Vehicle::textMessageReceived, this, &PowerComponentController::_handleVehicleTextMessage);
    }
}

void PowerComponentController::calibrateEsc()
{
    _startListening();
    if (vehicle()) {
        vehicle()->startCalibration(ZVRMAVLink::CalibrationEsc);
    }
}

// Start and Stop are the same command: one pressed before the vehicle answered the other
// would be refused as a duplicate, so it goes out after that answer instead.
void PowerComponentController::_sendBusConfigure(bool start)
{
    if (vehicle() && vehicle()->mavCommandQueue()) {
        vehicle()->sendCommand(
            VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_UAVCAN).params(start ? 1 : 0).sendAfterPending());
    }
}

void PowerComponentController::startBusConfigureActuators()
{
    _startListening();
    // The vehicle reports nothing until a motor is turned: only its silence ends this.
    _watch.started();
    _sendBusConfigure(true);
}

void PowerComponentController::cancelEscCalibration()
{
    if (!_watch.watching()) {
        return;
    }
    _stopListening();
    if (vehicle()) {
        vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_CALIBRATION));
    }
}

void PowerComponentController::stopBusConfigureActuators()
{
    _stopListening();
    _sendBusConfigure(false);
}

void PowerComponentController::_handleVehicleTextMessage(int vehicleId, int compId, int severity, QString text,
                                                         const QString &description)
{
    Q_UNUSED(compId)
    Q_UNUSED(severity)
    Q_UNUSED(description)
    if (!vehicle() || vehicleId != vehicle()->id() || !text.startsWith(kPowerCalPrefix)) {
        return;
    }
    text.remove(0, kPowerCalPrefix.length());
    qCDebug(PowerComponentControllerLog) << text;
    _watch.started();

    if (text.startsWith(kPowerCalStarted)) {
        if (text.mid(kPowerCalStarted.length()).split(QLatin1Char(' ')).size() != 2) {
            emit incorrectFirmwareRevReporting();
        }
    } else if (text == QLatin1String("Connect battery now")) {
        emit connectBattery();
    } else if (text == QLatin1String("Battery connected")) {
        emit batteryConnected();
    } else if (text.startsWith(kPowerCalFailed)) {
        const QString reason = text.mid(kPowerCalFailed.length());
        _stopListening();
        if (reason.startsWith(QLatin1String("Disconnect battery"))) {
            emit disconnectBattery();
        } else {
            emit calibrationFailed(reason);
        }
    } else if (text.startsWith(kPowerCalDone)) {
        _stopListening();
        emit calibrationSuccess(_warningMessages);
    } else if (text.startsWith(kPowerConfigWarning)) {
        _warningMessages.append(text.mid(kPowerConfigWarning.length()));
    } else if (text.startsWith(kPowerBusFail)) {
        _stopListening();
        emit calibrationFailed(text.mid(kPowerBusFail.length()));
    } else if (text.startsWith(kPowerBusWarning)) {
        _warningMessages.append(text.mid(kPowerBusWarning.length()));
    }
}

#include "moc_PowerComponentController.cpp"
