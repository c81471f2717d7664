#include "EventSequenceReceiver.h"

namespace events {

EventSequenceReceiver::EventSequenceReceiver(const EventReceiverCallbacks &callbacks, uint8_t ourSystemId,
                                             uint8_t ourComponentId, uint8_t vehicleSystemId, uint8_t componentId)
    : _callbacks(callbacks)
    , _ourSystemId(ourSystemId)
    , _ourComponentId(ourComponentId)
    , _vehicleSystemId(vehicleSystemId)
    , _componentId(componentId)
{
}

void EventSequenceReceiver::receiveMessage(const mavlink_message_t &message)
{
    switch (message.msgid) {
    case MAVLINK_MSG_ID_EVENT:
        _handleEvent(message);
        break;
    case MAVLINK_MSG_ID_CURRENT_EVENT_SEQUENCE:
        _handleCurrentSequence(message);
        break;
    case MAVLINK_MSG_ID_RESPONSE_EVENT_ERROR:
        _handleError(message);
        break;
    default:
        break;
    }
}

void EventSequenceReceiver::_request(uint16_t sequence)
{
    mavlink_request_event_t request{};
    request.target_system = _vehicleSystemId;
    request.target_component = _componentId;
    request.first_sequence = sequence;
    request.last_sequence = sequence;
    zvr_events_debug_printf("requesting seq %i\n", sequence);
    _callbacks.sendRequest(request);
    _callbacks.startTimer(RequestTimeoutMs);
}

void EventSequenceReceiver::_handleEvent(const mavlink_message_t &message)
{
    if (message.compid != _componentId) {
        zvr_events_debug_printf("got unexpeced component id (%i != %i)\n", _componentId, message.compid);
        return;
    }
    mavlink_event_t event;
    mavlink_msg_event_decode(&message, &event);

    const uint32_t t = event.event_time_boot_ms;
    if (_lastTimestamp == 0) {
        _lastTimestamp = t;
    }
    if (static_cast<uint32_t>(t + 10000) < _lastTimestamp && _lastTimestamp < UINT32_MAX - 60000) {
        zvr_events_debug_printf("sequence reset based on timestamp\n");
        _hasCurrentSequence = false;
        _hasSequence = true;
        _latestSequence = static_cast<uint16_t>(event.sequence - 1);
    } else if (!_hasSequence) {
        _hasSequence = true;
        _latestSequence = static_cast<uint16_t>(event.sequence - 1);
    }

    zvr_events_debug_printf("Incoming event: last seq=%i, msg seq=%i, id=%08x\n", _latestSequence, event.sequence,
                            event.id);

    const uint16_t expected = static_cast<uint16_t>(_latestSequence + 1);
    if (_ahead(event.sequence, expected)) {
        _request(expected);
        return;
    }
    if (_behind(event.sequence, expected)) {
        zvr_events_debug_printf("Dropping duplicate event\n");
        return;
    }
    _latestSequence = event.sequence;
    _lastTimestamp = t;
    _callbacks.startTimer(-1);

    if (_hasCurrentSequence && _ahead(_currentSequence, _latestSequence)) {
        _request(static_cast<uint16_t>(_latestSequence + 1));
    }

    // After the bookkeeping: events for others still advance the sequence.
    if (event.destination_system != 0 && event.destination_system != _ourSystemId) {
        zvr_events_debug_printf("Ignoring event not for us (sys id: %i != %i)\n", event.destination_system,
                                _ourSystemId);
        return;
    }
    if (event.destination_component != 0 && event.destination_component != _ourComponentId) {
        zvr_events_debug_printf("Ignoring event not for us (comp id: %i != %i)\n", event.destination_component,
                                _ourComponentId);
        return;
    }
    _callbacks.deliver(event);
}

void EventSequenceReceiver::_handleCurrentSequence(const mavlink_message_t &message)
{
    mavlink_current_event_sequence_t current;
    mavlink_msg_current_event_sequence_decode(&message, &current);
    if (current.flags & 0x01) {
        zvr_events_debug_printf("current sequence: reset flag set\n");
        _hasSequence = true;
        _latestSequence = current.sequence;
    } else if (_hasSequence) {
        if (_ahead(current.sequence, _latestSequence)) {
            _request(static_cast<uint16_t>(_latestSequence + 1));
        }
    } else {
        _hasSequence = true;
        _latestSequence = current.sequence;
    }
    _hasCurrentSequence = true;
    _currentSequence = current.sequence;
}

void EventSequenceReceiver::_handleError(const mavlink_message_t &message)
{
    mavlink_response_event_error_t error;
    mavlink_msg_response_event_error_decode(&message, &error);
    if (error.target_system != _ourSystemId || error.target_component != _ourComponentId) {
        return;
    }
    if (error.sequence != static_cast<uint16_t>(_latestSequence + 1)) {
        return;
    }
    if (error.sequence_oldest_available == error.sequence) {
        // The event asked for is named as the oldest available, yet not sent: asking again at
        // once would go round as fast as the link carries. The request's timer asks again.
        zvr_events_debug_printf("seq %i not available, yet named the oldest\n", error.sequence);
        return;
    }
    const uint16_t lost = static_cast<uint16_t>(error.sequence_oldest_available - _latestSequence - 1);
    _callbacks.lost(lost);
    _latestSequence = static_cast<uint16_t>(error.sequence_oldest_available - 1);
    _request(error.sequence_oldest_available);
}

void EventSequenceReceiver::onTimeout()
{
    zvr_events_debug_printf("timeout, re-requesting seq=%i\n", static_cast<uint16_t>(_latestSequence + 1));
    _request(static_cast<uint16_t>(_latestSequence + 1));
}

} // namespace events
