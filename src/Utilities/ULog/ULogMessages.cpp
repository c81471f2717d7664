#include "ULogMessages.h"

#include "ULogException.h"

#include <cstring>

namespace ulog_cpp {

namespace {

template<typename T>
T readLE(const uint8_t *p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

void requireSize(const uint8_t *message, int minimum)
{
    if (messageSize(message) < minimum) {
        throw ParsingException("message too short");
    }
}

// Reads the key that starts at p (its length byte first) and the value bytes after it, up to
// `room` bytes past the length byte. A key of a basic type reads its value from offset 0.
void readKeyed(const uint8_t *p, int room, Field &key, std::vector<uint8_t> &value)
{
    const int keyLength = *p++;
    if (keyLength > room) {
        throw ParsingException("Key too long");
    }
    key = Field(reinterpret_cast<const char *>(p), keyLength);
    if (key.type().type != Field::BasicType::Nested) {
        key.resolveDefinition(0);
    }
    value.assign(p + keyLength, p + room);
}

} // namespace

MessageInfo::MessageInfo(const uint8_t *message, bool isMulti)
    : _multi(isMulti)
{
    const int size = messageSize(message);
    requireSize(message, isMulti ? 3 : 2);
    const uint8_t *p = message + 3;
    if (isMulti) {
        _continued = *p++ != 0;
    }
    readKeyed(p, size - (isMulti ? 2 : 1), _field, _value);
}

ParameterDefault::ParameterDefault(const uint8_t *message)
{
    const int size = messageSize(message);
    requireSize(message, 3);
    _defaultTypes = message[3];
    readKeyed(message + 4, size - 2, _field, _value);
}

AddLoggedMessage::AddLoggedMessage(const uint8_t *message)
{
    const int size = messageSize(message);
    requireSize(message, 4);
    _multiId = message[3];
    _msgId = readLE<uint16_t>(message + 4);
    _messageName.assign(reinterpret_cast<const char *>(message + 6), size_t(size - 3));
}

Logging::Logging(const uint8_t *message, bool isTagged)
    : _hasTag(isTagged)
{
    const int size = messageSize(message);
    requireSize(message, isTagged ? 12 : 10);
    const char level = char(message[3]);
    _logLevel = level >= '0' && level <= '7' ? level : '7';
    const uint8_t *p = message + 4;
    if (isTagged) {
        _tag = readLE<uint16_t>(p);
        p += 2;
    }
    _timestamp = readLE<uint64_t>(p);
    p += 8;
    _message.assign(reinterpret_cast<const char *>(p), size_t(size - (isTagged ? 11 : 9)));
}

Data::Data(const uint8_t *message)
{
    const int size = messageSize(message);
    requireSize(message, 3);
    _msgId = readLE<uint16_t>(message + 3);
    _payload.assign(message + 5, message + 5 + (size - 2));
}

Dropout::Dropout(const uint8_t *message)
{
    requireSize(message, 2);
    _durationMs = readLE<uint16_t>(message + 3);
}

Sync::Sync(const uint8_t *message)
{
    static constexpr uint8_t kMagic[8] = {0x2F, 0x73, 0x13, 0x20, 0x25, 0x0C, 0xBB, 0x12};
    requireSize(message, 8);
    if (std::memcmp(message + 3, kMagic, sizeof(kMagic)) != 0) {
        throw ParsingException("Invalid sync magic bytes");
    }
}

uint64_t FileHeader::timestamp() const
{
    return readLE<uint64_t>(header.data() + 8);
}

} // namespace ulog_cpp
