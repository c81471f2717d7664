#pragma once

#include <QtCore/QtGlobal>

#include <atomic>
#include <functional>

#include "MAVLinkMessageEncoder.h"

class LinkInterface;
class Vehicle;

// A vehicle's one way out. A message of our own is packed here as it goes, with our ids and
// the channel of the link it goes on; the firmware plugin may adjust each frame before the
// link writes it, and each frame written is counted. Callable from any thread.
class VehicleSender : public MAVLinkMessageSender
{
public:
    // `sentChanged` is called after each frame written, on the sending thread.
    VehicleSender(Vehicle &vehicle, std::function<void()> sentChanged);

    // On the primary link; false, without calling the encoder, when there is none or it is
    // not connected, and when the encoder packs nothing.
    bool sendMessage(const MAVLinkMessageEncoder &encode) override;
    bool sendMessageOnLink(LinkInterface *link, const MAVLinkMessageEncoder &encode);
    // A frame packed already, for this link; false when it is not connected.
    bool sendFrame(LinkInterface *link, mavlink_message_t message);

    quint64 sentCount() const { return _sentCount.load(); }
    void resetSentCount() { _sentCount.store(0); }

private:
    Vehicle &_vehicle;
    std::function<void()> _sentChanged;
    std::atomic<quint64> _sentCount{0};
};
