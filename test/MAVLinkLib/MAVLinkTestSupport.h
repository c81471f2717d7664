#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QRandomGenerator>

#include <climits>

#include <mavlink.h>

// Helpers shared by the MAVLink library tests.
namespace MAVLinkTestSupport {

// Clears the parser, counters, sequence numbers and signing of every channel.
void resetChannels();

// The wire bytes of a finalized message.
QByteArray frameBytes(const mavlink_message_t &msg);

// Feeds bytes to a channel's parser and returns the messages it accepted.
QList<mavlink_message_t> parse(uint8_t chan, const QByteArray &bytes);

// Random field values laid out like the message's struct (which is wire order):
// printable strings in char arrays, no NaN or infinity in reals. Fields from
// index zeroFrom on stay zero, so that MAVLink 2 truncates them.
QByteArray randomPayload(const mavlink_message_info_t *info, int size, QRandomGenerator &rng,
                         unsigned zeroFrom = UINT_MAX);

int typeSize(mavlink_message_type_t type);

// A signing record and stream table to hang on a channel.
struct Signing
{
    mavlink_signing_t signing{};
    mavlink_signing_streams_t streams{};

    explicit Signing(uint8_t keySeed = 1);
    void attach(uint8_t chan, bool signOutgoing);
};

} // namespace MAVLinkTestSupport
