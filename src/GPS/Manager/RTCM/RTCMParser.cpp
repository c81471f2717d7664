#include "RTCMParser.h"

#include "RTCMParsing.h"

namespace {
constexpr uint8_t kPreamble = 0xD3;
}

bool RTCMParser::addByte(uint8_t byte)
{
    switch (_state) {
    case Complete:
        reset();
        [[fallthrough]];
    case Searching:
        if (byte == kPreamble) {
            _buffer[0] = byte;
            _position = 1;
            _lengthCount = 0;
            _state = ReadingLength;
        }
        return false;
    case ReadingLength:
        _buffer[_position++] = byte;
        if (++_lengthCount == 2) {
            _messageLength = static_cast<uint16_t>(((_buffer[1] & 0x03) << 8) | _buffer[2]);
            if (_messageLength == 0) {
                reset();
            } else {
                _state = ReadingMessage;
            }
        }
        return false;
    case ReadingMessage:
        _buffer[_position++] = byte;
        if (_position == _messageLength + 3) {
            _crcCount = 0;
            _state = ReadingCrc;
        }
        return false;
    case ReadingCrc:
        _crc[_crcCount++] = byte;
        if (_crcCount == 3) {
            _state = Complete;
            return true;
        }
        return false;
    }
    return false;
}

uint32_t RTCMParser::crc24q(const uint8_t *data, size_t length)
{
    return RTCMParsing::crc24q(data, length);
}

bool RTCMParser::validateCrc() const
{
    if (_messageLength == 0 || _position < _messageLength + 3) {
        return false;
    }
    const uint32_t received = (static_cast<uint32_t>(_crc[0]) << 16) | (static_cast<uint32_t>(_crc[1]) << 8) | _crc[2];
    return crc24q(_buffer.data(), _messageLength + 3u) == received;
}

QByteArray RTCMParser::frame() const
{
    QByteArray result(reinterpret_cast<const char *>(_buffer.data()), _messageLength + 3);
    result.append(reinterpret_cast<const char *>(_crc.data()), 3);
    return result;
}

QByteArray RTCMParser::extractValidFrames(const QByteArray &data, int *validCount, int *invalidCount)
{
    QByteArray result;
    int valid = 0;
    int invalid = 0;
    for (const char byte : data) {
        if (!addByte(static_cast<uint8_t>(byte))) {
            continue;
        }
        if (validateCrc()) {
            result.append(frame());
            ++valid;
        } else {
            ++invalid;
        }
        reset();
    }
    if (validCount) {
        *validCount = valid;
    }
    if (invalidCount) {
        *invalidCount = invalid;
    }
    return result;
}

void RTCMParser::reset()
{
    _state = Searching;
    _messageLength = 0;
    _position = 0;
    _lengthCount = 0;
    _crcCount = 0;
}

int RTCMParser::messageId() const
{
    if (_messageLength < 2) {
        return 0;
    }
    return (_buffer[3] << 4) | (_buffer[4] >> 4);
}

void RTCMParser::setWhitelist(const QList<int> &ids)
{
    _whitelist = QSet<int>(ids.cbegin(), ids.cend());
}
