#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QTimerEvent>

#include <mavlink.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

// A fuzz input read as what a vehicle sends: a sequence of MAVLink messages of the ids a
// target names, each one head byte and then its payload.
//   head & 0x0f  picks the id (modulo the number of ids);
//   head >> 4    four bits for the target (flags()): answer what was asked, let time pass,
//                press a control, and so on;
// then as many bytes as the id's longest payload. The input's end cuts the last payload
// short, as MAVLink 2 trims trailing zeros; decoding fills the zeros back in.
//
// Each message is finalized (length, checksum) as from the given system and component, so
// it can also be framed and fed to a link. A target that changes fields re-encodes it
// (mavlink_msg_*_encode_chan) or calls from() after changing the payload.
class MavlinkMessageStream
{
public:
    MavlinkMessageStream(const uint8_t *data, size_t size, std::initializer_list<uint32_t> ids, uint8_t systemId = 1,
                         uint8_t componentId = MAV_COMP_ID_AUTOPILOT1)
        : _data(data)
        , _size(size)
        , _ids(ids)
        , _systemId(systemId)
        , _componentId(componentId)
    {
        for (const uint32_t id : _ids) {
            // A target naming an id the dialect lacks is a mistake in the target.
            if (!mavlink_get_msg_entry(id)) {
                std::abort();
            }
        }
    }

    // The next message; false at the end of the input.
    bool next()
    {
        if (_at >= _size || _ids.empty()) {
            return false;
        }
        const uint8_t head = _data[_at++];
        _flags = head >> 4;
        _message = mavlink_message_t{};
        _message.msgid = _ids[(head & 0x0f) % _ids.size()];
        const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(_message.msgid);
        const size_t length = std::min<size_t>(entry->max_msg_len, _size - _at);
        std::memcpy(_MAV_PAYLOAD_NON_CONST(&_message), _data + _at, length);
        _at += length;
        from(_systemId, _componentId);
        ++_count;
        return true;
    }

    const mavlink_message_t &message() const { return _message; }
    uint32_t id() const { return _message.msgid; }
    // The head's upper four bits.
    uint8_t flags() const { return _flags; }
    bool flag(int bit) const { return (_flags >> bit) & 1; }
    // Messages read so far.
    int count() const { return _count; }

    // Finalizes the message again as sent by another system or component (or after its
    // payload was changed in place).
    void from(uint8_t systemId, uint8_t componentId)
    {
        const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(_message.msgid);
        _message.sysid = systemId;
        _message.compid = componentId;
        mavlink_finalize_message_chan(&_message, systemId, componentId, MAVLINK_COMM_0, entry->min_msg_len,
                                      entry->max_msg_len, entry->crc_extra);
    }

    // The payload for changing in place; call from() afterwards.
    uint8_t *payload() { return reinterpret_cast<uint8_t *>(_MAV_PAYLOAD_NON_CONST(&_message)); }

private:
    const uint8_t *_data;
    size_t _size;
    size_t _at = 0;
    std::vector<uint32_t> _ids;
    uint8_t _systemId;
    uint8_t _componentId;
    mavlink_message_t _message{};
    uint8_t _flags = 0;
    int _count = 0;
};

// Time passing for a protocol under fuzzing, without waiting for it: every running QTimer of
// `root` and its children fires once now (a single-shot one stops, as when its time runs
// out), then the calls and deletions posted meanwhile run. libFuzzer's loop never runs the
// event loop, so this is the only way a timeout or retry happens. Timers that are members
// rather than children are not found: give such a class zero waits and call
// QCoreApplication::processEvents() instead.
inline int fireTimers(QObject *root)
{
    QList<QPointer<QTimer>> timers;
    for (QTimer *timer : root->findChildren<QTimer *>()) {
        if (timer->isActive()) {
            timers.append(timer);
        }
    }
    if (auto *timer = qobject_cast<QTimer *>(root); timer && timer->isActive()) {
        timers.append(timer);
    }
    int fired = 0;
    for (const QPointer<QTimer> &timer : std::as_const(timers)) {
        // An earlier timeout may have stopped or deleted it.
        if (timer && timer->isActive()) {
            QTimerEvent event(timer->timerId());
            QCoreApplication::sendEvent(timer, &event);
            ++fired;
        }
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return fired;
}
