#include "VehicleServiceHost.h"

VehicleServiceHost::~VehicleServiceHost() = default;

ParameterMetaData *VehicleServiceHost::loadFirmwareParameterMetaData()
{
    return nullptr;
}

void VehicleServiceHost::setEventsMetadata(uint8_t, const QString &)
{
}

void VehicleServiceHost::loadActuatorMetadata(const QString &, const QJsonDocument &)
{
}

QMetaObject::Connection VehicleServiceHost::subscribeMessage(int messageId, QObject *context, MessageHandler handler)
{
    return subscribeMessages(context, [messageId, handler = std::move(handler)](const mavlink_message_t &message) {
        if (static_cast<int>(message.msgid) == messageId) {
            handler(message);
        }
    });
}
