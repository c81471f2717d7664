#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <chrono>

#include <mavlink.h>

#include "FactMetaData.h"

class ParameterManager;
class VehicleServiceHost;
class FunctionState;
class WaitForParamResponseState;
class ZVRStateMachine;

// The single-parameter exchanges with the vehicle: a PARAM_SET repeated until the vehicle
// echoes the value or refuses it, a PARAM_REQUEST_READ repeated until answered. Each is a
// state machine of its own, sending on the vehicle's primary link; it deletes itself once
// finished. Owned by the parameter manager, which hears the outcomes through the signals.
class ParamTransactions : public QObject
{
    Q_OBJECT

public:
    ParamTransactions(VehicleServiceHost *vehicle, ParameterManager *manager);

    void setAckWait(std::chrono::milliseconds ackWait) { _ackWait = ackWait; }

    void startWrite(int componentId, const QString &paramName, FactMetaData::ValueType_t valueType,
                    const QVariant &rawValue);
    // By name when paramIndex is -1, else by index.
    void startRead(int componentId, const QString &paramName, int paramIndex, bool notifyFailure);

    // The four bytes of PARAM_SET's param_value for a value of a type; false (nothing to
    // send) when the value cannot be converted.
    static bool toWireValue(FactMetaData::ValueType_t valueType, const QVariant &rawValue, float *wireValue);
    // A PARAM_VALUE's value as its type says; invalid for a type the protocol does not carry.
    static QVariant valueToVariant(const mavlink_param_value_t &paramValue);
    // Copies a parameter name into the 16-byte id field; a name of 16 bytes has no terminator.
    static void copyParamId(char (&field)[MAVLINK_MSG_PARAM_SET_FIELD_PARAM_ID_LEN], const QString &name);

signals:
    // A PARAM_SET went out and its answer is awaited; writeAckEnded follows once for each.
    void writeAwaitingAck();
    void writeAckEnded();
    void writeSucceeded(int componentId, const QString &paramName);
    void writeFailed(int componentId, const QString &paramName);
    void readSucceeded(int componentId, const QString &paramName, int paramIndex);
    void readFailed(int componentId, const QString &paramName, int paramIndex);

private:
    ZVRStateMachine *_newVehicleStateMachine(const QString &name);
    // The state that tells the user a write (or read) of the parameter failed, with the
    // vehicle's error text when it sent one.
    FunctionState *_userNotifyState(ZVRStateMachine *machine, const QString &stateName,
                                    WaitForParamResponseState *wait, int componentId,
                                    const QString &paramName, bool write);

    VehicleServiceHost *_vehicle = nullptr;
    ParameterManager *_manager = nullptr;
    std::chrono::milliseconds _ackWait{1000};
};
