#pragma once

#include <cstdint>
#include <functional>

#include <mavlink.h>

// The debug output of the receiver (printf style, one line ending in a newline).
void zvr_events_debug_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));

namespace events {

struct EventReceiverCallbacks
{
    std::function<void(int numEventsLost)> lost;
    std::function<void(const mavlink_request_event_t &request)> sendRequest;
    std::function<void(const mavlink_event_t &event)> deliver;
    std::function<void(int milliseconds)> startTimer; // negative: stop
};

// Keeps one component's stream of events complete and in order: gaps are requested one
// event at a time, duplicates dropped and sender restarts detected.
class EventSequenceReceiver
{
public:
    EventSequenceReceiver(const EventReceiverCallbacks &callbacks, uint8_t ourSystemId, uint8_t ourComponentId,
                          uint8_t vehicleSystemId, uint8_t componentId);

    // EVENT, CURRENT_EVENT_SEQUENCE and RESPONSE_EVENT_ERROR.
    void receiveMessage(const mavlink_message_t &message);
    void onTimeout();

    static constexpr int RequestTimeoutMs = 100;

private:
    void _handleEvent(const mavlink_message_t &message);
    void _handleCurrentSequence(const mavlink_message_t &message);
    void _handleError(const mavlink_message_t &message);
    void _request(uint16_t sequence);

    static bool _ahead(uint16_t a, uint16_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)) > 0; }
    static bool _behind(uint16_t a, uint16_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)) < 0; }

    EventReceiverCallbacks _callbacks;
    uint16_t _latestSequence = 0;
    bool _hasSequence = false;
    uint32_t _lastTimestamp = 0;
    bool _hasCurrentSequence = false;
    uint16_t _currentSequence = 0;
    uint8_t _ourSystemId;
    uint8_t _ourComponentId;
    uint8_t _vehicleSystemId;
    uint8_t _componentId;
};

} // namespace events
