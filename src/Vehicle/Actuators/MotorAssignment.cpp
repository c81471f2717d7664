#include "MotorAssignment.h"

#include "ActuatorOutputs.h"
#include "AppMessages.h"
#include "Fact.h"
#include "QmlObjectListModel.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QSet>

ZVR_LOGGING_CATEGORY(MotorAssignmentLog, "Vehicle.Actuators.MotorAssignment")

MotorAssignment::MotorAssignment(QObject *parent, VehicleServiceHost *vehicle, QmlObjectListModel *actuators)
    : QObject(parent)
    , _vehicle(vehicle)
    , _actuators(actuators)
{
    _spinTimer.setInterval(_nextSpinDelayMSecs);
    _spinTimer.setSingleShot(true);
    connect(&_spinTimer, &QTimer::timeout, this, &MotorAssignment::spinTimeout);
}

void MotorAssignment::setSpinDelay(int firstMSecs, int nextMSecs)
{
    _firstSpinDelayAssignMSecs = firstMSecs;
    _nextSpinDelayMSecs = nextMSecs;
}

void MotorAssignment::setMessage(const QString &message)
{
    _message = message;
    emit messageChanged();
}

bool MotorAssignment::initAssignment(int selectedActuatorIdx, int firstMotorsFunction, int numMotors)
{
    if (_state != State::Idle) {
        qCWarning(MotorAssignmentLog) << "Already init/running";
    }
    if (numMotors < 1 || selectedActuatorIdx < 0 || selectedActuatorIdx >= _actuators->count()) {
        setMessage(tr("There are no motors to identify, or no output is selected."));
        return false;
    }

    _functionFacts.clear();
    for (int i = 0; i < _actuators->count(); ++i) {
        QList<Fact *> facts;
        _actuators->value<ActuatorOutputs::ActuatorOutput>(i)->getAllChannelFunctions(facts);
        _functionFacts.append(facts);
    }

    QSet<int> assigned;
    bool noneOnSelected = true;
    for (int group = 0; group < _functionFacts.size(); ++group) {
        for (Fact *fact : std::as_const(_functionFacts[group])) {
            const int value = fact->rawValue().toInt();
            if (value >= firstMotorsFunction && value < firstMotorsFunction + numMotors) {
                assigned.insert(value - firstMotorsFunction);
                if (group == selectedActuatorIdx) {
                    noneOnSelected = false;
                }
            }
        }
    }
    const bool fits = _functionFacts[selectedActuatorIdx].size() >= numMotors;
    const QString groupLabel = _actuators->value<ActuatorOutputs::ActuatorOutput>(selectedActuatorIdx)->label();
    _assignMotors = false;

    QString extraMessage;
    if (assigned.isEmpty() && fits) {
        _assignMotors = true;
        extraMessage = tr("<br />No motors are assigned yet.\nBy saying yes, all motors will be assigned to the first %1 "
                          "channels of the selected output (%2)\n (you can also first assign all motors, then start "
                          "the identification).<br />")
                           .arg(numMotors)
                           .arg(groupLabel.toHtmlEscaped());
    } else if (!assigned.isEmpty() && noneOnSelected && fits) {
        _assignMotors = true;
        extraMessage = tr("<br />Motors are currently assigned to a different output.\nBy saying yes, all motors will "
                          "be reassigned to the first %1 channels of the selected output (%2).<br />")
                           .arg(numMotors)
                           .arg(groupLabel.toHtmlEscaped());
    } else if (assigned.size() < numMotors) {
        setMessage(tr("Not all motors are assigned yet. Either clear all existing assignments or assign all motors to "
                      "an output."));
        return false;
    }

    setMessage(tr("This will automatically spin individual motors at 15% thrust.<br /><br />\n"
                  "<b>Warning: Only proceed if you removed all propellers</b>.<br />\n"
                  "%1\n"
                  "<br />\n"
                  "The procedure is as following:<br />\n"
                  "- After confirming, the first motor starts to spin for 0.5 seconds.<br />\n"
                  "- Then click on the motor that was spinning.<br />\n"
                  "- The above steps are repeated for all motors.<br />\n"
                  "- The motor output functions will automatically be reassigned by the selected order.<br />\n"
                  "<br />\n"
                  "Do you wish to proceed?")
                   .arg(extraMessage));

    _selectedActuatorIdx = selectedActuatorIdx;
    _functionMotor1 = firstMotorsFunction;
    _numMotors = numMotors;
    _selectedMotors.clear();
    _state = State::Init;
    emit activeChanged();
    return true;
}

void MotorAssignment::start()
{
    if (_state != State::Init) {
        qCWarning(MotorAssignmentLog) << "Invalid state";
        return;
    }
    if (_assignMotors) {
        for (const QList<Fact *> &facts : std::as_const(_functionFacts)) {
            for (Fact *fact : facts) {
                const int value = fact->rawValue().toInt();
                if (value >= _functionMotor1 && value < _functionMotor1 + _numMotors) {
                    fact->setRawValue(0);
                }
            }
        }
        const QList<Fact *> &selected = _functionFacts[_selectedActuatorIdx];
        for (int i = 0; i < _numMotors && i < selected.size(); ++i) {
            selected[i]->setRawValue(_functionMotor1 + i);
        }
    }
    _state = State::Running;
    emit activeChanged();
    _spinTimer.start(_assignMotors ? _firstSpinDelayAssignMSecs : _nextSpinDelayMSecs);
}

void MotorAssignment::spinTimeout()
{
    spinCurrentMotor();
}

void MotorAssignment::spinCurrentMotor()
{
    if (_commandInProgress) {
        return;
    }
    _spinTimer.stop();
    sendMavlinkRequest(_functionMotor1 + _selectedMotors.size(), kSpinValue);
}

void MotorAssignment::selectMotor(int motorIndex)
{
    if (_state != State::Running) {
        qCDebug(MotorAssignmentLog) << "Not running";
        return;
    }
    // A repeated motor or one outside the range would give two channels one motor.
    if (motorIndex < 0 || motorIndex >= _numMotors || _selectedMotors.contains(motorIndex)) {
        qCDebug(MotorAssignmentLog) << "Ignoring motor selection" << motorIndex;
        return;
    }
    _selectedMotors.append(motorIndex);

    if (_selectedMotors.size() == _numMotors) {
        for (const QList<Fact *> &facts : std::as_const(_functionFacts)) {
            for (Fact *fact : facts) {
                const int value = fact->rawValue().toInt();
                if (value >= _functionMotor1 && value < _functionMotor1 + _numMotors) {
                    fact->setRawValue(_functionMotor1 + _selectedMotors[value - _functionMotor1]);
                }
            }
        }
        _state = State::Idle;
        emit activeChanged();
        return;
    }
    _spinTimer.start(_nextSpinDelayMSecs);
}

void MotorAssignment::abort()
{
    _spinTimer.stop();
    _state = State::Idle;
    emit activeChanged();
    emit onAbort();
}

void MotorAssignment::sendMavlinkRequest(int function, float value)
{
    qCDebug(MotorAssignmentLog) << "Sending actuator test function:" << function << "value:" << value;
    _commandInProgress = true;
    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_ACTUATOR_TEST)
                              .to(MAV_COMP_ID_AUTOPILOT1)
                              .params(value, kSpinSeconds, 0, 0, 1000.0f + function)
                              .quiet()
                              .onResult(this, [this](const VehicleCommandResult &result) {
                                  handleResult(result.ack, result.failureCode);
                              }));
}

void MotorAssignment::handleResult(const mavlink_command_ack_t &ack,
                                   VehicleTypes::MavCmdResultFailureCode_t failureCode)
{
    _commandInProgress = false;
    if (failureCode == VehicleTypes::MavCmdResultFailureNoResponseToCommand || ack.result == MAV_RESULT_ACCEPTED) {
        return;
    }
    _spinTimer.stop();
    _state = State::Idle;
    emit activeChanged();
    emit onAbort();
    AppMessages::showAppMessage(tr("Actuator test command failed"));
}

#include "moc_MotorAssignment.cpp"
