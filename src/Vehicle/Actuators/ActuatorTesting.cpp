#include "ActuatorTesting.h"

#include "AppMessages.h"
#include "QmlObjectListModel.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

#include <cmath>

ZVR_LOGGING_CATEGORY(ActuatorTestingLog, "Vehicle.Actuators.ActuatorTesting")

namespace ActuatorTesting {

Actuator::Actuator(QObject *parent, const QString &label, float min, float max, float defaultValue, int function,
                   bool isMotor)
    : QObject(parent)
    , _label(label)
    , _min(min)
    , _max(max)
    , _defaultValue(defaultValue)
    , _function(function)
    , _isMotor(isMotor)
{
}

ActuatorTest::ActuatorTest(VehicleServiceHost *vehicle)
    : _actuators(new QmlObjectListModel(this))
    , _vehicle(vehicle)
{
    _watchdogTimer.setInterval(kWatchdogMSecs);
    _watchdogTimer.setSingleShot(false);
    connect(&_watchdogTimer, &QTimer::timeout, this, &ActuatorTest::watchdogTimeout);
    _watchdogTimer.start();
}

ActuatorTest::~ActuatorTest()
{
    const QList<QObject *> rows = _actuators->objectList();
    _actuators->clear();
    qDeleteAll(rows);
    delete _allMotorsActuator;
}

void ActuatorTest::updateFunctions(const QList<Actuator *> &actuators)
{
    _actuators->clearAndDeleteContents();
    if (_allMotorsActuator) {
        _allMotorsActuator->deleteLater();
        _allMotorsActuator = nullptr;
    }

    Actuator *lastMotor = nullptr;
    for (Actuator *actuator : actuators) {
        _actuators->append(actuator);
        if (actuator->isMotor()) {
            lastMotor = actuator;
        }
    }
    if (lastMotor) {
        _allMotorsActuator = new Actuator(this, tr("All Motors"), lastMotor->min(), lastMotor->max(),
                                          lastMotor->defaultValue(), lastMotor->function(), true);
    }

    _states.clear();
    _states.resize(_actuators->count());
    _currentState = -1;
    emit actuatorsChanged();
}

void ActuatorTest::setActive(bool active)
{
    qCDebug(ActuatorTestingLog) << "setting active: " << (active ? "true" : "false");
    if (!active) {
        stopControl(-1);
    }
    _active = active;
}

void ActuatorTest::setChannelTo(int index, float value)
{
    if (!_active || index < 0 || index >= _states.size()) {
        return;
    }
    qCDebug(ActuatorTestingLog) << "setting actuator: index:" << index << "value:" << value;
    ActuatorState &state = _states[index];
    state.value = value;
    state.state = ActuatorState::State::Active;
    state.lastUpdated.start();
    sendNext();
}

void ActuatorTest::stopControl(int index)
{
    if (index < -1 || index >= _states.size()) {
        return;
    }
    qCDebug(ActuatorTestingLog) << "stop actuator control: index:" << index;
    if (index == -1) {
        for (ActuatorState &state : _states) {
            if (state.state == ActuatorState::State::Active) {
                state.state = ActuatorState::State::StopRequest;
            }
        }
    } else if (_states[index].state == ActuatorState::State::Active) {
        _states[index].state = ActuatorState::State::StopRequest;
    }
    sendNext();
}

void ActuatorTest::watchdogTimeout()
{
    for (int i = 0; i < _states.size(); ++i) {
        ActuatorState &state = _states[i];
        if (state.state == ActuatorState::State::Active && state.lastUpdated.elapsed() > kWatchdogMSecs) {
            qCWarning(ActuatorTestingLog) << "Stopping actuator due to timeout:" << i;
            state.state = ActuatorState::State::StopRequest;
        }
    }
    sendNext();
}

void ActuatorTest::sendNext()
{
    if (_commandInProgress) {
        return;
    }
    const int count = _states.size();
    for (int i = 0; i < count; ++i) {
        _currentState = (_currentState + 1) % count;
        ActuatorState &state = _states[_currentState];
        const auto *actuator = _actuators->value<Actuator>(_currentState);
        if (state.state == ActuatorState::State::Active) {
            sendMavlinkRequest(actuator->function(), state.value, 1.0f);
            return;
        }
        if (state.state == ActuatorState::State::StopRequest) {
            state.state = ActuatorState::State::Stopping;
            sendMavlinkRequest(actuator->function(), NAN, 0.0f);
            return;
        }
    }
}

void ActuatorTest::sendMavlinkRequest(int function, float value, float timeout)
{
    qCDebug(ActuatorTestingLog) << "Sending actuator test function:" << function << "value:" << value;
    _commandInProgress = true;
    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_ACTUATOR_TEST)
                              .to(MAV_COMP_ID_AUTOPILOT1)
                              .params(value, timeout, 0, 0, 1000.0f + function)
                              .quiet()
                              .onResult(this, [this](const VehicleCommandResult &result) {
                                  handleResult(result.ack, result.failureCode);
                              }));
}

void ActuatorTest::handleResult(const mavlink_command_ack_t &ack, VehicleTypes::MavCmdResultFailureCode_t failureCode)
{
    _commandInProgress = false;
    if (failureCode == VehicleTypes::MavCmdResultFailureNoResponseToCommand) {
        sendNext();
        return;
    }
    const bool valid = _currentState >= 0 && _currentState < _states.size();
    if (ack.result != MAV_RESULT_ACCEPTED) {
        if (valid) {
            _states[_currentState].state = ActuatorState::State::NotActive;
        }
        if (!_hadFailure) {
            QString message;
            switch (ack.result) {
            case MAV_RESULT_TEMPORARILY_REJECTED: message = tr("Actuator test command temporarily rejected"); break;
            case MAV_RESULT_DENIED: message = tr("Actuator test command denied"); break;
            case MAV_RESULT_UNSUPPORTED: message = tr("Actuator test command not supported"); break;
            default: message = tr("Actuator test command failed"); break;
            }
            AppMessages::showAppMessage(message);
            _hadFailure = true;
            emit hadFailureChanged();
        }
    } else if (valid && _states[_currentState].state == ActuatorState::State::Stopping) {
        _states[_currentState].state = ActuatorState::State::NotActive;
    }
    sendNext();
}

} // namespace ActuatorTesting

#include "moc_ActuatorTesting.cpp"
