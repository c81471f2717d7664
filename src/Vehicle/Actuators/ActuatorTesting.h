#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include "VehicleTypes.h"

class QmlObjectListModel;
class VehicleServiceHost;

namespace ActuatorTesting {

// One output function the page can drive from a slider.
class Actuator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(float min READ min CONSTANT)
    Q_PROPERTY(float max READ max CONSTANT)
    Q_PROPERTY(float defaultValue READ defaultValue CONSTANT)
    Q_PROPERTY(int function READ function CONSTANT)
    Q_PROPERTY(bool isMotor READ isMotor CONSTANT)

public:
    Actuator(QObject *parent, const QString &label, float min, float max, float defaultValue, int function,
             bool isMotor);

    const QString &label() const { return _label; }
    float min() const { return _min; }
    float max() const { return _max; }
    float defaultValue() const { return _defaultValue; } // NaN: not controlled at rest
    int function() const { return _function; }
    bool isMotor() const { return _isMotor; }

private:
    const QString _label;
    const float _min;
    const float _max;
    const float _defaultValue;
    const int _function;
    const bool _isMotor;
};

// Drives the output functions with MAV_CMD_ACTUATOR_TEST, one command in flight at a time,
// serving the driven rows in turn; a row not refreshed within 100 ms is stopped.
class ActuatorTest : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QmlObjectListModel *actuators READ actuators NOTIFY actuatorsChanged)
    Q_PROPERTY(ActuatorTesting::Actuator *allMotorsActuator READ allMotorsActuator NOTIFY actuatorsChanged)
    Q_PROPERTY(bool hadFailure READ hadFailure NOTIFY hadFailureChanged)

public:
    explicit ActuatorTest(VehicleServiceHost *vehicle);
    ~ActuatorTest() override;

    Q_INVOKABLE void setActive(bool active);
    Q_INVOKABLE void setChannelTo(int index, float value);
    Q_INVOKABLE void stopControl(int index); // -1: all

    // Takes over the actuators (their parent must be this object).
    void updateFunctions(const QList<Actuator *> &actuators);

    QmlObjectListModel *actuators() const { return _actuators; }
    Actuator *allMotorsActuator() const { return _allMotorsActuator; }
    bool hadFailure() const { return _hadFailure; }

    static constexpr int kWatchdogMSecs = 100;

signals:
    void actuatorsChanged();
    void hadFailureChanged();

private slots:
    void watchdogTimeout();

private:
    struct ActuatorState
    {
        enum class State { NotActive, Active, StopRequest, Stopping };
        State state = State::NotActive;
        float value = 0.0f;
        QElapsedTimer lastUpdated;
    };

    void sendNext();
    void sendMavlinkRequest(int function, float value, float timeout);
    void handleResult(const mavlink_command_ack_t &ack, VehicleTypes::MavCmdResultFailureCode_t failureCode);

    QmlObjectListModel *_actuators = nullptr;
    VehicleServiceHost *_vehicle = nullptr;
    Actuator *_allMotorsActuator = nullptr;
    bool _active = false;
    bool _commandInProgress = false;
    QList<ActuatorState> _states;
    int _currentState = -1;
    QTimer _watchdogTimer;
    bool _hadFailure = false;
};

} // namespace ActuatorTesting
