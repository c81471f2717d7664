#include "RTCMParsing.h"

#include <cstring>

namespace {
constexpr uint8_t kPreamble = 0xD3;
constexpr uint16_t kFrameOverhead = 6; // preamble, two length bytes, three CRC bytes
} // namespace

void RTCMParsing::reset()
{
    if (!_buffer) {
        _buffer = std::make_unique<uint8_t[]>(kInitialCapacity);
        _capacity = kInitialCapacity;
    }
    _length = 0;
    _messageLength = _capacity;
    _inFrame = false;
}

bool RTCMParsing::addByte(uint8_t byte)
{
    if (!_buffer) {
        reset();
        return false;
    }
    if (!_inFrame) {
        if (byte != kPreamble) {
            return false;
        }
        _inFrame = true;
    }
    if (_length >= _capacity) {
        // Only before the header is read can the length pass the buffer; start over.
        reset();
        return false;
    }
    _buffer[_length++] = byte;

    if (_length == 3) {
        _messageLength = uint16_t(((_buffer[1] & 0x03) << 8) | _buffer[2]);
        const uint16_t frameLength = _messageLength + kFrameOverhead;
        if (frameLength > _capacity) {
            auto grown = std::make_unique<uint8_t[]>(frameLength);
            std::memcpy(grown.get(), _buffer.get(), 3);
            _buffer = std::move(grown);
            _capacity = frameLength;
        }
    }

    if (_length >= 3 && _length == _messageLength + kFrameOverhead) {
        const uint32_t received = (uint32_t(_buffer[_length - 3]) << 16) | (uint32_t(_buffer[_length - 2]) << 8)
                                  | _buffer[_length - 1];
        if (crc24q(_buffer.get(), _messageLength + 3u) == received) {
            return true;
        }
        _length = 0;
        _messageLength = _capacity;
        _inFrame = false;
    }
    return false;
}

uint32_t RTCMParsing::crc24q(const uint8_t *data, size_t length)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= static_cast<uint32_t>(data[i]) << 16;
        for (int bit = 0; bit < 8; ++bit) {
            crc <<= 1;
            if (crc & 0x1000000) {
                crc ^= 0x1864CFB;
            }
        }
    }
    return crc & 0xFFFFFF;
}
