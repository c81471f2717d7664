#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include "VehicleTypes.h"

class Fact;
class QmlObjectListModel;
class VehicleServiceHost;

// Identifies the motors one by one: spins each briefly, the user clicks the one that turned,
// and the output functions are then rewritten to match.
class MotorAssignment : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle = 0, Init = 1, Running = 2 };

    MotorAssignment(QObject *parent, VehicleServiceHost *vehicle, QmlObjectListModel *actuators);

    // False, with the reason in message(), when the procedure cannot start.
    bool initAssignment(int selectedActuatorIdx, int firstMotorsFunction, int numMotors);
    void start();
    void selectMotor(int motorIndex);
    void spinCurrentMotor();
    void abort();

    bool active() const { return _state == State::Running; }
    State state() const { return _state; }
    const QString &message() const { return _message; }
    const QList<int> &selectedMotors() const { return _selectedMotors; }
    // The pause before the next spin (tests shorten it).
    void setSpinDelay(int firstMSecs, int nextMSecs);

    static constexpr float kSpinValue = 0.15f;
    static constexpr float kSpinSeconds = 0.5f;

signals:
    void activeChanged();
    void messageChanged();
    void onAbort();

private slots:
    void spinTimeout();

private:
    void sendMavlinkRequest(int function, float value);
    void setMessage(const QString &message);
    void handleResult(const mavlink_command_ack_t &ack, VehicleTypes::MavCmdResultFailureCode_t failureCode);

    VehicleServiceHost *_vehicle = nullptr;
    QmlObjectListModel *_actuators = nullptr;
    int _selectedActuatorIdx = -1;
    int _functionMotor1 = 0;
    int _numMotors = 0;
    QTimer _spinTimer;
    State _state = State::Idle;
    bool _assignMotors = false;
    QList<int> _selectedMotors;
    bool _commandInProgress = false;
    QList<QList<Fact *>> _functionFacts;
    QString _message;
    int _firstSpinDelayAssignMSecs = 3000;
    int _nextSpinDelayMSecs = 1000;
};
