#pragma once

#include <QtCore/QList>

#include <mavlink_types.h>

class Vehicle;

// Messages without an acknowledgement of their own, each sent a few times over a
// lossy link: one entry per tick, round robin, until each has used up its count.
class SendMessageMultipleList
{
public:
    void append(const mavlink_message_t &message, int count = kDefaultSendCount);
    // As append, except that a queued REQUEST_DATA_STREAM for the same target and stream
    // is replaced in place with a fresh count: watchdogs that repeat their request would
    // otherwise grow the list without end.
    void replaceOrAppend(const mavlink_message_t &message, int count = kDefaultSendCount);

    // One timer tick: sends the next entry on the vehicle's primary link, if it has one.
    // The entry's count is used up whether or not a link was there.
    void sendNext(Vehicle *vehicle);

    int count() const { return static_cast<int>(_entries.count()); }
    int nextIndex() const { return _nextIndex; }
    void clear();

    static constexpr int kDefaultSendCount = 5;

private:
    struct Entry {
        mavlink_message_t message;
        int count = 0;
    };

    QList<Entry> _entries;
    int _nextIndex = 0;
};
