#include "VehicleSender.h"

#include "FirmwarePlugin.h"
#include "LinkInterface.h"
#include "MAVLinkProtocol.h"
#include "MAVLinkSigning.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "ZVRLoggingCategory.h"

#include <utility>

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

VehicleSender::VehicleSender(Vehicle &vehicle, std::function<void()> sentChanged)
    : _vehicle(vehicle)
    , _sentChanged(std::move(sentChanged))
{
}

bool VehicleSender::sendMessage(const MAVLinkMessageEncoder &encode)
{
    const VehicleLinkManager *links = _vehicle.vehicleLinkManager();
    const std::shared_ptr<LinkInterface> primary = links ? links->primaryLink() : nullptr;
    return sendMessageOnLink(primary.get(), encode);
}

bool VehicleSender::sendMessageOnLink(LinkInterface *link, const MAVLinkMessageEncoder &encode)
{
    if (!link || !link->isConnected()) {
        qCDebug(VehicleLog) << "sendMessage: no live link";
        return false;
    }
    mavlink_message_t message = MAVLinkProtocol::instance()->packOwnMessage(*link, encode);
    // An encoder that could not pack leaves the message empty: nothing goes out.
    const bool sent = message.magic != 0 && sendFrame(link, message);
    if (MAVLinkSigning::carriesSigningKey(message.msgid)) {
        MAVLinkSigning::secureZero(&message, sizeof(message));
    }
    return sent;
}

bool VehicleSender::sendFrame(LinkInterface *link, mavlink_message_t message)
{
    if (!link || !link->isConnected()) {
        qCDebug(VehicleLog) << "sendFrame" << link << "not connected!";
        return false;
    }
    if (FirmwarePlugin *plugin = _vehicle.firmwarePlugin()) {
        plugin->adjustOutgoingMavlinkMessageThreadSafe(&_vehicle, link, &message);
    }
    link->sendMessageThreadSafe(message);
    ++_sentCount;
    _sentChanged();
    return true;
}
