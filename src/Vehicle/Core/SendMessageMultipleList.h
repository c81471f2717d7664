#pragma once

#include <QtCore/QList>

#include <cstdint>

#include "MAVLinkMessageEncoder.h"

// Messages without an acknowledgement of their own, each sent a few times over a lossy
// link: one entry per tick, round robin, until each has used up its count. Each is packed
// as it goes out, for the link of that moment.
class SendMessageMultipleList
{
public:
    // Tells entries for the same thing apart (a stream request: its target and stream); 0: none.
    using Key = uint64_t;

    void append(MAVLinkMessageEncoder encode, int count = kDefaultSendCount);
    // As append, except that a queued entry of the same key is replaced in place with a fresh
    // count: watchdogs that repeat their request would otherwise grow the list without end.
    void replaceOrAppend(Key key, MAVLinkMessageEncoder encode, int count = kDefaultSendCount);

    // One timer tick: sends the next entry through the sender, if there is one. The entry's
    // count is used up whether or not it went out.
    void sendNext(MAVLinkMessageSender *sender);

    int count() const { return static_cast<int>(_entries.count()); }
    int nextIndex() const { return _nextIndex; }
    void clear();

    static constexpr int kDefaultSendCount = 5;

private:
    struct Entry {
        Key key = 0;
        MAVLinkMessageEncoder encode;
        int count = 0;
    };

    QList<Entry> _entries;
    int _nextIndex = 0;
};
