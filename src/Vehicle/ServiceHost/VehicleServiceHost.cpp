#include "VehicleServiceHost.h"

VehicleServiceHost::~VehicleServiceHost() = default;

QMetaObject::Connection VehicleServiceHost::subscribeMessage(int messageId, QObject *context, MessageHandler handler)
{
    return subscribeMessages(context, [messageId, handler = std::move(handler)](const mavlink_message_t &message) {
        if (static_cast<int>(message.msgid) == messageId) {
            handler(message);
        }
    });
}
