#include "SendMessageMultipleList.h"

#include "ZVRLoggingCategory.h"

#include <utility>

// The vehicle's own category: these lines belong to its send-multiple timer.
ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

void SendMessageMultipleList::append(MAVLinkMessageEncoder encode, int count)
{
    _entries.append(Entry{0, std::move(encode), count});
}

void SendMessageMultipleList::replaceOrAppend(Key key, MAVLinkMessageEncoder encode, int count)
{
    for (Entry &entry : _entries) {
        if (key != 0 && entry.key == key) {
            entry = Entry{key, std::move(encode), count};
            return;
        }
    }
    _entries.append(Entry{key, std::move(encode), count});
}

void SendMessageMultipleList::clear()
{
    _entries.clear();
    _nextIndex = 0;
}

void SendMessageMultipleList::sendNext(MAVLinkMessageSender *sender)
{
    if (_nextIndex < _entries.count()) {
        Entry &entry = _entries[_nextIndex];
        if (sender) {
            uint32_t messageId = 0;
            const bool sent = sender->sendMessage(
                [&entry, &messageId](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *out) {
                    entry.encode(systemId, componentId, channel, out);
                    messageId = out->msgid;
                });
            if (sent && VehicleLog().isDebugEnabled()) {
                const mavlink_message_info_t *info = mavlink_get_message_info_by_id(messageId);
                qCDebug(VehicleLog) << "_sendMessageMultipleNext:"
                                    << (info ? QString::fromLatin1(info->name) : QString::number(messageId));
            }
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
