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
