#pragma once

#include <cstdint>
#include <memory>

// Assembles RTCM 3 frames from a receiver's output, one byte at a time, and checks their CRC-24Q.
class RTCMParsing
{
public:
    static constexpr uint16_t kInitialCapacity = 300;

    void reset();
    // True when the byte completed a frame with a good CRC; it stays in buffer() until reset().
    bool addByte(uint8_t byte);

    const uint8_t *buffer() const { return _buffer.get(); }
    uint16_t length() const { return _length; }
    uint16_t capacity() const { return _capacity; }

    // CRC-24Q: polynomial 0x1864CFB, initial 0, most significant bit first.
    static uint32_t crc24q(const uint8_t *data, size_t length);

private:
    std::unique_ptr<uint8_t[]> _buffer;
    uint16_t _capacity = 0;
    uint16_t _length = 0;
    uint16_t _messageLength = 0;
    bool _inFrame = false;
};
