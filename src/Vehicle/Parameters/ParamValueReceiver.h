#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

#include <mavlink.h>

class VehicleServiceHost;

// One parameter's value as the vehicle reported it, or as the cache holds it.
struct ParamValue
{
    int componentId = 0;
    QString name;
    int count = 0;
    int index = 0;
    MAV_PARAM_TYPE type = MAV_PARAM_TYPE_INT32;
    QVariant value;
};

// The parameter service's way in: its own PARAM_VALUE subscription through the host. Each
// value it can read goes to the handler; a component the gate refuses is left unread.
class ParamValueReceiver : public QObject
{
    Q_OBJECT

public:
    using Gate = std::function<bool(int componentId)>;
    using Handler = std::function<void(const ParamValue &value)>;

    ParamValueReceiver(VehicleServiceHost *host, Gate gate, Handler handler, QObject *parent);

    // A PARAM_VALUE, also one handed in by other means than the subscription.
    void receive(const mavlink_message_t &message);

    // False for a value of a type the protocol does not carry in its four bytes.
    static bool decode(const mavlink_message_t &message, ParamValue *value);

private:
    Gate _gate;
    Handler _handler;
};
