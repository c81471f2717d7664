#pragma once

#include <cstdint>
#include <functional>

#include <mavlink.h>

// Packs a message of our own: handed our system id, our component id and the channel of the
// link it goes out on, it fills the message. The one shape every sender in the program takes;
// whoever holds the link and our ids calls it.
using MAVLinkMessageEncoder =
    std::function<void(uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message)>;

// The one way out for a message of our own. The vehicle's service host is one; a component
// below the vehicle that sends is handed it as this.
class MAVLinkMessageSender
{
public:
    virtual ~MAVLinkMessageSender() = default;
    // False when there is no live link; the encoder is then not called.
    virtual bool sendMessage(const MAVLinkMessageEncoder &encode) = 0;
};
