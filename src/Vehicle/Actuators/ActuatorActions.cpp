#include "ActuatorActions.h"

#include "AppMessages.h"
#include "QmlObjectListModel.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(ActuatorActionsLog, "Vehicle.Actuators.ActuatorActions")

namespace ActuatorActions {

QString Config::typeToLabel() const
{
    switch (type) {
    case Type::Beep: return QCoreApplication::translate("ActuatorAction", "Beep");
    case Type::Mode3DOn: return QCoreApplication::translate("ActuatorAction", "3D mode: On");
    case Type::Mode3DOff: return QCoreApplication::translate("ActuatorAction", "3D mode: Off");
    case Type::SpinDirection1: return QCoreApplication::translate("ActuatorAction", "Set Spin Direction 1");
    case Type::SpinDirection2: return QCoreApplication::translate("ActuatorAction", "Set Spin Direction 2");
    }
    return QString();
}

Action::Action(QObject *parent, const Config &action, const QString &label, int outputFunction, VehicleServiceHost *vehicle)
    : QObject(parent)
    , _label(label)
    , _outputFunction(outputFunction)
    , _type(action.type)
    , _vehicle(vehicle)
{
}

Action::~Action() = default;

void Action::trigger()
{
    if (_commandInProgress) {
        return;
    }
    sendMavlinkRequest();
}

void Action::sendMavlinkRequest()
{
    qCDebug(ActuatorActionsLog) << "Sending actuator action, function:" << _outputFunction
                                << "type:" << static_cast<int>(_type);
    _commandInProgress = true;
    // Actions are rebuilt on every parameter change, so one may go while its command is in
    // flight: its result is then dropped.
    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_CONFIGURE_ACTUATOR)
                              .to(MAV_COMP_ID_AUTOPILOT1)
                              .params(static_cast<int>(_type), 0, 0, 0, 1000.0f + _outputFunction)
                              .quiet()
                              .onResult(this, [this](const VehicleCommandResult &result) {
                                  handleResult(result.ack, result.failureCode);
                              }));
}

void Action::handleResult(const mavlink_command_ack_t &ack, VehicleTypes::MavCmdResultFailureCode_t failureCode)
{
    _commandInProgress = false;
    if (failureCode == VehicleTypes::MavCmdResultFailureNoResponseToCommand || ack.result == MAV_RESULT_ACCEPTED) {
        return;
    }
    AppMessages::showAppMessage(tr("Actuator action command failed"));
}

ActionGroup::ActionGroup(QObject *parent, const QString &label, Config::Type type)
    : QObject(parent)
    , _label(label)
    , _actions(new QmlObjectListModel(this))
    , _type(type)
{
}

void ActionGroup::addAction(Action *action)
{
    action->setParent(this);
    _actions->append(action);
}

} // namespace ActuatorActions

#include "moc_ActuatorActions.cpp"
