#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include "Common.h"
#include "VehicleTypes.h"

class QmlObjectListModel;
class VehicleServiceHost;

namespace ActuatorActions {

// One configuration action an output subgroup supports.
struct Config
{
    // The MAVLink ACTUATOR_CONFIGURATION values.
    enum class Type {
        Beep = 1,
        Mode3DOn = 2,
        Mode3DOff = 3,
        SpinDirection1 = 4,
        SpinDirection2 = 5,
    };

    QString typeToLabel() const;

    Type type = Type::Beep;
    Condition condition;
    QSet<QString> actuatorTypes; // empty: every actuator type
};

// One action button: MAV_CMD_CONFIGURE_ACTUATOR for one output function.
class Action : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)

public:
    Action(QObject *parent, const Config &action, const QString &label, int outputFunction, VehicleServiceHost *vehicle);
    ~Action() override;

    Q_INVOKABLE void trigger();

    const QString &label() const { return _label; }
    int outputFunction() const { return _outputFunction; }
    Config::Type type() const { return _type; }

private:
    void sendMavlinkRequest();
    void handleResult(const mavlink_command_ack_t &ack, VehicleTypes::MavCmdResultFailureCode_t failureCode);

    QString _label;
    int _outputFunction = 0;
    Config::Type _type = Config::Type::Beep;
    VehicleServiceHost *_vehicle = nullptr;
    bool _commandInProgress = false;
};

// The actions of one type, one per output function.
class ActionGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QmlObjectListModel *actions READ actions CONSTANT)

public:
    ActionGroup(QObject *parent, const QString &label, Config::Type type);

    const QString &label() const { return _label; }
    QmlObjectListModel *actions() const { return _actions; }
    Config::Type type() const { return _type; }

    // The group takes ownership of the action.
    void addAction(Action *action);

private:
    QString _label;
    QmlObjectListModel *_actions = nullptr;
    Config::Type _type;
};

} // namespace ActuatorActions
