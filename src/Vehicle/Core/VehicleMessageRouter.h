#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <functional>

#include <mavlink.h>

class LinkInterface;

// Hands each message that reaches the vehicle's handlers to whoever subscribed to its id.
//
// A new family of messages subscribes here from its own class under src/Vehicle/; the
// vehicle's intake does not grow a case per message.
class VehicleMessageRouter : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(LinkInterface *link, const mavlink_message_t &message)>;

    // Who sees a message first, whenever each subscribed. Later stages read what earlier ones
    // wrote: the managers of the intake, the telemetry groups, the vehicle's own handlers, last
    // the services (for them the vehicle's state of this message is current). Within a stage,
    // subscription order.
    enum class Stage : uint8_t { Intake, Telemetry, Vehicle, Services };

    explicit VehicleMessageRouter(QObject *parent = nullptr);

    // An owner's entries go with the owner.
    void subscribe(uint32_t messageId, QObject *owner, Handler handler, Stage stage = Stage::Vehicle);
    void unsubscribe(QObject *owner);

    // Calls the subscribers of the message's id.
    void dispatch(LinkInterface *link, const mavlink_message_t &message) const;

    int subscriberCount(uint32_t messageId) const;

private:
    struct Entry {
        QObject *owner = nullptr;
        Stage stage = Stage::Vehicle;
        // Cleared when the owner goes, so a handler removed mid-dispatch is not called.
        QPointer<QObject> alive;
        Handler handler;
    };

    QHash<uint32_t, QList<Entry>> _subscribers;
    QSet<QObject *> _owners;
};
