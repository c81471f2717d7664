#include "SendMessageMultipleList.h"

#include "LinkInterface.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <mavlink.h>

// The vehicle's own category: these lines belong to its send-multiple timer.
ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

void SendMessageMultipleList::append(const mavlink_message_t &message, int count)
{
    _entries.append(Entry{message, count});
}

namespace {

bool sameStreamRequest(const mavlink_message_t &a, const mavlink_message_t &b)
{
    if (a.msgid != MAVLINK_MSG_ID_REQUEST_DATA_STREAM || b.msgid != MAVLINK_MSG_ID_REQUEST_DATA_STREAM) {
        return false;
    }
    mavlink_request_data_stream_t first;
    mavlink_request_data_stream_t second;
    mavlink_msg_request_data_stream_decode(&a, &first);
    mavlink_msg_request_data_stream_decode(&b, &second);
    return first.target_system == second.target_system && first.target_component == second.target_component
           && first.req_stream_id == second.req_stream_id;
}

} // namespace

void SendMessageMultipleList::replaceOrAppend(const mavlink_message_t &message, int count)
{
    for (Entry &entry : _entries) {
        if (sameStreamRequest(entry.message, message)) {
            entry = Entry{message, count};
            return;
        }
    }
    append(message, count);
}

void SendMessageMultipleList::clear()
{
    _entries.clear();
    _nextIndex = 0;
}

void SendMessageMultipleList::sendNext(Vehicle *vehicle)
{
    if (_nextIndex < _entries.count()) {
        Entry &entry = _entries[_nextIndex];
        const mavlink_message_info_t *info = mavlink_get_message_info_by_id(entry.message.msgid);
        qCDebug(VehicleLog) << "_sendMessageMultipleNext:"
                            << (info ? QString::fromLatin1(info->name) : QString::number(entry.message.msgid));

        const std::shared_ptr<LinkInterface> sharedLink = vehicle ? vehicle->primaryLink() : nullptr;
        if (sharedLink) {
            (void) vehicle->sendMessageOnLinkThreadSafe(sharedLink.get(), entry.message);
        }

        if (--entry.count > 0) {
            _nextIndex++;
        } else {
            // The index now names the entry that followed.
            _entries.removeAt(_nextIndex);
        }
    }
    if (_nextIndex >= _entries.count()) {
        _nextIndex = 0;
    }
}
