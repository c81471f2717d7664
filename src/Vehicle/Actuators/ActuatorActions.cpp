#include "ActuatorActions.h"

#include "AppMessages.h"
#include "QmlObjectListModel.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

ZVR_LOGGING_CATEGORY(ActuatorActionsLog, "Vehicle.Actuators.ActuatorActions")

namespace ActuatorActions {

namespace {

// Actions are rebuilt on every parameter change, so one may go while its command is in
// flight. The command queue carries a token, never the action's address: a result whose
// token is no longer here belongs to a deleted action and is dropped.
QHash<quintptr, Action *> &pendingActions()
{
    static QHash<quintptr, Action *> pending;
    return pending;
}

quintptr nextToken()
{
    static quintptr token = 0;
    return ++token == 0 ? ++token : token;
}

} // namespace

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

Action::~Action()
{
    if (_pendingToken) {
        pendingActions().remove(_pendingToken);
    }
}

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
    _pendingToken = nextToken();
    pendingActions().insert(_pendingToken, this);
    _commandInProgress = true;

    VehicleTypes::MavCmdAckHandlerInfo_t handlerInfo{};
    handlerInfo.resultHandler = &Action::ackHandler;
    handlerInfo.resultHandlerData = reinterpret_cast<void *>(_pendingToken);
    _vehicle->sendMavCommandWithHandler(&handlerInfo, MAV_COMP_ID_AUTOPILOT1, MAV_CMD_CONFIGURE_ACTUATOR,
                                        static_cast<float>(_type), 0.0f, 0.0f, 0.0f, 1000.0f + _outputFunction, 0.0f,
                                        0.0f);
}

void Action::ackHandler(void *resultHandlerData, int compId, const mavlink_command_ack_t &ack,
                        VehicleTypes::MavCmdResultFailureCode_t failureCode)
{
    Q_UNUSED(compId);
    Action *action = pendingActions().take(reinterpret_cast<quintptr>(resultHandlerData));
    if (!action) {
        qCDebug(ActuatorActionsLog) << "Result for a removed action ignored";
        return;
    }
    action->handleResult(ack, failureCode);
}

void Action::handleResult(const mavlink_command_ack_t &ack, VehicleTypes::MavCmdResultFailureCode_t failureCode)
{
    _pendingToken = 0;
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
