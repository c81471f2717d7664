#include "SensorsComponentController.h"

#include "AppMessages.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "ParameterManager.h"
#include "Vehicle.h"
#include "ZVRMAVLink.h"

#include <QtCore/QTimer>

ZVR_LOGGING_CATEGORY(SensorsComponentControllerLog, "AutoPilotPlugins.SensorsComponentController")

namespace {
const QString kCalPrefix = QStringLiteral("[cal] ");
// Bits of CAL_MAG_SIDES per side, in the order of SensorsComponentController::Side.
constexpr int kMagSideBits[SensorsComponentController::SideCount] = {5, 4, 2, 3, 1, 0};
// The words the vehicle names the sides with, in the same order.
const char *const kSideWords[SensorsComponentController::SideCount] = {"down", "up", "left", "right", "front", "back"};
} // namespace

SensorsComponentController::SensorsComponentController(QObject *parent)
    : FactPanelController(parent)
{
    if (vehicle()) {
        connect(vehicle(), &Vehicle::sensorsParametersResetAck, this, &SensorsComponentController::_handleParametersReset);
        // The page's calibrated-or-not comes from these device ids: one the vehicle lacks is
        // reported by name, rather than its sensor showing as never calibrated.
        ParameterManager *parameters = vehicle()->parameterManager();
        if (parameters && parameters->parametersReady()) {
            QStringList needed{QStringLiteral("CAL_GYRO0_ID"), QStringLiteral("CAL_ACC0_ID")};
            const QString hasMag = QStringLiteral("SYS_HAS_MAG");
            const bool magDisabled = parameterExists(-1, hasMag) && parameters->getParameter(-1, hasMag)->rawValue().toInt() == 0;
            if (!magDisabled) {
                needed.append(QStringLiteral("CAL_MAG0_ID"));
            }
            (void) _allParametersExists(-1, needed);
        }
    }
    connect(&_watch, &CalibrationWatch::expired, this, &SensorsComponentController::_watchExpired);
}

bool SensorsComponentController::calibrationActive() const
{
    return _gyroCalInProgress || _magCalInProgress || _accelCalInProgress || _airspeedCalInProgress || _levelCalInProgress;
}

bool SensorsComponentController::usingUDPLink() const
{
    const std::shared_ptr<LinkInterface> link = vehicle() ? vehicle()->primaryLink() : nullptr;
    return link && link->linkConfiguration() && link->linkConfiguration()->type() == LinkConfiguration::TypeUdp;
}

void SensorsComponentController::_startCalibration(int calType)
{
    _unknownFirmwareVersion = false;
    _setShowOrientationCalArea(false);
    if (!vehicle()) {
        return;
    }
    // Unique: a second start before the vehicle answered must not double every text.
    connect(vehicle(), &Vehicle::textMessageReceived, this, &SensorsComponentController::_handleUASTextMessage,
            Qt::UniqueConnection);
    _setWaitingForStart(true);
    _watch.begin(vehicle());
    vehicle()->startCalibration(static_cast<ZVRMAVLink::CalibrationType>(calType));
}

void SensorsComponentController::_setWaitingForStart(bool waiting)
{
    if (_waitingForStart != waiting) {
        _waitingForStart = waiting;
        emit waitingForStartChanged();
    }
}

void SensorsComponentController::_watchExpired(CalibrationWatch::Reason reason)
{
    const QString message = CalibrationWatch::message(reason);
    qCWarning(SensorsComponentControllerLog) << "Calibration ended:" << reason;
    if (reason == CalibrationWatch::Reason::CancelUnanswered) {
        _stopCalibration(StopCalibrationCancelled);
        (void) AppMessages::showAppMessage(message);
        return;
    }
    _appendStatusLog(message);
    _stopCalibration(StopCalibrationFailed, message);
}

void SensorsComponentController::calibrateGyro()
{
    _startCalibration(ZVRMAVLink::CalibrationGyro);
}

void SensorsComponentController::calibrateCompass()
{
    _startCalibration(ZVRMAVLink::CalibrationMag);
}

void SensorsComponentController::calibrateAccel()
{
    _startCalibration(ZVRMAVLink::CalibrationAccel);
}

void SensorsComponentController::calibrateLevel()
{
    _startCalibration(ZVRMAVLink::CalibrationLevel);
}

void SensorsComponentController::calibrateAirspeed()
{
    _startCalibration(ZVRMAVLink::CalibrationPX4Airspeed);
}

void SensorsComponentController::cancelCalibration()
{
    const bool begun = !_waitingForStart;
    if (begun) {
        _waitingForCancel = true;
        emit waitingForCancelChanged();
        _watch.cancelRequested();
    }
    if (vehicle()) {
        vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_CALIBRATION));
    }
    if (!begun) {
        // Nothing runs on the vehicle yet to wait for.
        _stopCalibration(StopCalibrationCancelled);
    }
}

void SensorsComponentController::resetFactoryParameters()
{
    if (vehicle()) {
        // param1 3: sensor calibration back to defaults; param2 -1: mission storage untouched.
        vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_STORAGE).params(3.0f, -1.0f));
    }
}

void SensorsComponentController::_handleParametersReset(bool success)
{
    if (success) {
        (void) AppMessages::showAppMessage(tr("Reset successful"));
        QTimer::singleShot(1000, this, &SensorsComponentController::_refreshParams);
    } else {
        (void) AppMessages::showAppMessage(tr("Reset failed"));
    }
}

void SensorsComponentController::resetSidesToIdle()
{
    if (calibrationActive()) {
        return;
    }
    _setAllSideStates(SideCalStateIdle);
}

void SensorsComponentController::_setAllSideStates(SideCalState state)
{
    for (SideCalState *side : _sideStates) {
        *side = state;
    }
    emit orientationCalSidesStateChanged();
}

void SensorsComponentController::_setShowOrientationCalArea(bool show)
{
    _showOrientationCalArea = show;
    emit showOrientationCalAreaChanged();
}

void SensorsComponentController::_setProgress(double value)
{
    if (!_progressBar) {
        qCWarning(SensorsComponentControllerLog) << "Internal error";
        return;
    }
    _progressBar->setProperty("value", value);
}

void SensorsComponentController::_setHelpText(const QString &text)
{
    if (!_orientationCalAreaHelpText) {
        qCWarning(SensorsComponentControllerLog) << "Internal error";
        return;
    }
    _orientationCalAreaHelpText->setProperty("text", text);
}

void SensorsComponentController::_appendStatusLog(const QString &text)
{
    if (!_statusLog) {
        qCWarning(SensorsComponentControllerLog) << "Internal error";
        return;
    }
    QMetaObject::invokeMethod(_statusLog, "append", Qt::AutoConnection, Q_ARG(QString, text));
}

int SensorsComponentController::_sideForWord(const QString &word)
{
    for (int side = 0; side < SideCount; side++) {
        if (word == QLatin1String(kSideWords[side])) {
            return side;
        }
    }
    return -1;
}

void SensorsComponentController::_handleUASTextMessage(int uasId, int compId, int severity, QString text,
                                                       const QString &description)
{
    Q_UNUSED(compId);
    Q_UNUSED(severity);
    Q_UNUSED(description);
    if (!vehicle() || uasId != vehicle()->id()) {
        return;
    }
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));

    if (text.contains(QStringLiteral("progress <"))) {
        const QString percent = text.split(QLatin1Char('<')).last().split(QLatin1Char('>')).first();
        bool ok = false;
        const int value = percent.toInt(&ok);
        if (ok) {
            _setProgress(value / 100.0);
        }
        return;
    }

    _appendStatusLog(text);
    qCDebug(SensorsComponentControllerLog) << text;
    if (_unknownFirmwareVersion || !text.startsWith(kCalPrefix)) {
        return;
    }
    _handleCalText(text.mid(kCalPrefix.size()));
}

void SensorsComponentController::_handleCalText(const QString &text)
{
    const QString started = QStringLiteral("calibration started: ");
    if (text.startsWith(started)) {
        _calibrationStarted(text.mid(started.size()));
        return;
    }
    if (text.endsWith(QStringLiteral("orientation detected"))) {
        const int side = _sideForWord(text.section(QLatin1Char(' '), 0, 0));
        if (side >= 0) {
            *_sideStates[side] = SideCalStateInProgress;
        }
        _setHelpText(_magCalInProgress ? tr("Rotate the vehicle continuously as shown in the diagram until marked as Completed")
                                       : tr("Hold still in the current orientation"));
        emit orientationCalSidesStateChanged();
        return;
    }
    if (text.endsWith(QStringLiteral("side done, rotate to a different side"))) {
        const int side = _sideForWord(text.section(QLatin1Char(' '), 0, 0));
        if (side >= 0) {
            *_sideStates[side] = SideCalStateCompleted;
        }
        _setHelpText(tr("Place you vehicle into one of the orientations shown below and hold it still"));
        emit orientationCalSidesStateChanged();
        return;
    }
    if (text.endsWith(QStringLiteral("side already completed"))) {
        _setHelpText(tr("Orientation already completed, place you vehicle into one of the incomplete orientations "
                        "shown below and hold it still"));
        return;
    }
    if (text.startsWith(QStringLiteral("calibration done:"))) {
        _stopCalibration(StopCalibrationSuccess);
    } else if (text.startsWith(QStringLiteral("calibration cancelled"))) {
        // A cancel nobody asked for is the vehicle giving up.
        _stopCalibration(_waitingForCancel ? StopCalibrationCancelled : StopCalibrationFailed);
    } else if (text.startsWith(QStringLiteral("calibration failed"))) {
        _stopCalibration(StopCalibrationFailed);
    }
}

void SensorsComponentController::_calibrationStarted(const QString &words)
{
    const QStringList parts = words.split(QLatin1Char(' '));
    bool versionOk = false;
    _setWaitingForStart(false);
    if (parts.size() != 2 || parts[0].toInt(&versionOk) != kSupportedCalVersion || !versionOk) {
        // Followed through the log only, with nothing left active to end.
        _watch.end();
        _unknownFirmwareVersion = true;
        const QString message = tr("Unsupported calibration firmware version, using log");
        _appendStatusLog(message);
        qCDebug(SensorsComponentControllerLog) << message;
        return;
    }

    _watch.started();
    _setAllSideStates(SideCalStateIncomplete);
    _setProgress(0);

    const QString kind = parts[1];
    if (kind == QLatin1String("accel") || kind == QLatin1String("mag") || kind == QLatin1String("gyro")) {
        for (bool *visible : _sideVisibles) {
            *visible = false;
        }
        _setHelpText(tr("Place your vehicle into one of the Incomplete orientations shown below and hold it still"));
        if (kind == QLatin1String("accel")) {
            _accelCalInProgress = true;
            for (bool *visible : _sideVisibles) {
                *visible = true;
            }
        } else if (kind == QLatin1String("mag")) {
            _magCalInProgress = true;
            const QString sidesParam = QStringLiteral("CAL_MAG_SIDES");
            const int sides = parameterExists(-1, sidesParam)
                                  ? static_cast<int>(getParameterFact(-1, sidesParam)->rawValue().toDouble())
                                  : 63;
            for (int side = 0; side < SideCount; side++) {
                *_sideVisibles[side] = (sides & (1 << kMagSideBits[side])) != 0;
            }
        } else {
            _gyroCalInProgress = true;
            _sideVisible0 = true;
        }
        emit orientationCalSidesVisibleChanged();
        _setShowOrientationCalArea(true);
    } else if (kind == QLatin1String("airspeed")) {
        _airspeedCalInProgress = true;
    } else if (kind == QLatin1String("level")) {
        _levelCalInProgress = true;
    }
    emit calibrationActiveChanged();
}

void SensorsComponentController::_stopCalibration(StopCalibrationCode code, const QString &failureMessage)
{
    _watch.end();
    _setWaitingForStart(false);
    if (vehicle()) {
        disconnect(vehicle(), &Vehicle::textMessageReceived, this, &SensorsComponentController::_handleUASTextMessage);
    }

    if (code == StopCalibrationSuccess) {
        _setAllSideStates(SideCalStateCompleted);
        _setProgress(1);
        _waitingForCancel = false;
        emit waitingForCancelChanged();
        _refreshParams();
        _setHelpText(tr("Calibration complete"));
        if (!_airspeedCalInProgress && !_levelCalInProgress) {
            emit resetStatusTextArea();
        }
        if (_magCalInProgress) {
            emit magCalComplete();
        }
    } else {
        _setAllSideStates(SideCalStateIdle);
        _setProgress(0);
        _waitingForCancel = false;
        emit waitingForCancelChanged();
        _refreshParams();
        if (code == StopCalibrationCancelled) {
            emit resetStatusTextArea();
            _setShowOrientationCalArea(false);
        } else {
            _setShowOrientationCalArea(false);
            (void) AppMessages::showAppMessage(failureMessage.isEmpty()
                                                   ? tr("Calibration failed. Calibration log will be displayed.")
                                                   : failureMessage);
        }
    }

    _gyroCalInProgress = false;
    _magCalInProgress = false;
    _accelCalInProgress = false;
    _airspeedCalInProgress = false;
    _levelCalInProgress = false;
    emit calibrationActiveChanged();
}

void SensorsComponentController::_refreshParams()
{
    if (!vehicle() || !vehicle()->parameterManager()) {
        return;
    }
    vehicle()->parameterManager()->bulkRefresh(
        ParameterManager::defaultComponentId,
        {QStringLiteral("CAL_MAG0_ID"), QStringLiteral("CAL_MAG1_ID"), QStringLiteral("CAL_MAG2_ID"),
         QStringLiteral("CAL_MAG0_ROT"), QStringLiteral("CAL_MAG1_ROT"), QStringLiteral("CAL_MAG2_ROT"),
         QStringLiteral("CAL_*"), QStringLiteral("SENS_*")},
        false);
}

#include "moc_SensorsComponentController.cpp"
