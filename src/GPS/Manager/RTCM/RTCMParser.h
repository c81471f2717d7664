#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <array>
#include <cstdint>

// Finds RTCM 3 frames in a byte stream one byte at a time and checks their CRC-24Q.
// A value type, one per stream: a frame cut between two reads is finished by the next.
class RTCMParser
{
public:
    static constexpr int kMaxMessageLength = 1023;
    static constexpr int kMaxFrameBytes = kMaxMessageLength + 6;

    // True once the third CRC byte of a frame is stored. The frame stays until reset();
    // a byte fed while it is held starts a new search with that byte.
    bool addByte(uint8_t byte);
    bool validateCrc() const;
    // Every complete frame with a good CRC in the bytes, each preamble through CRC.
    QByteArray extractValidFrames(const QByteArray &data, int *validCount = nullptr, int *invalidCount = nullptr);
    void reset();

    int messageId() const;
    // The frame held after addByte() returned true, preamble through CRC.
    QByteArray frame() const;

    void setWhitelist(const QList<int> &ids);
    bool isWhitelisted(int id) const { return _whitelist.isEmpty() || _whitelist.contains(id); }

    static uint32_t crc24q(const uint8_t *data, size_t length);

private:
    enum State { Searching, ReadingLength, ReadingMessage, ReadingCrc, Complete };

    QSet<int> _whitelist;
    State _state = Searching;
    std::array<uint8_t, kMaxMessageLength + 3> _buffer{};
    uint16_t _messageLength = 0;
    uint16_t _position = 0;
    uint16_t _lengthCount = 0;
    uint16_t _crcCount = 0;
    std::array<uint8_t, 3> _crc{};
};
