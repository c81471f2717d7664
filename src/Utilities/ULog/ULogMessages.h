#pragma once

#include "ULogField.h"
#include "ULogValue.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The records the reader builds from whole messages. Each constructor takes the first byte of
// a message (its 3-byte header) and relies on the reader for msg_size + 3 bytes being there.
namespace ulog_cpp {

// 'I', 'M' and 'P' messages: a typed key and its value bytes.
class MessageInfo
{
public:
    MessageInfo(const uint8_t *message, bool isMulti);

    const Field &field() const { return _field; }
    const std::vector<uint8_t> &valueRaw() const { return _value; }
    Value value() const { return Value(_field, _value); }
    bool isContinued() const { return _continued; }
    bool isMulti() const { return _multi; }

private:
    Field _field;
    std::vector<uint8_t> _value;
    bool _continued = false;
    bool _multi = false;
};

// 'Q' messages.
class ParameterDefault
{
public:
    explicit ParameterDefault(const uint8_t *message);

    const Field &field() const { return _field; }
    const std::vector<uint8_t> &valueRaw() const { return _value; }
    Value value() const { return Value(_field, _value); }
    uint8_t defaultTypes() const { return _defaultTypes; }

private:
    Field _field;
    std::vector<uint8_t> _value;
    uint8_t _defaultTypes = 0;
};

// 'A' messages: a topic instance subscribed under a message id.
class AddLoggedMessage
{
public:
    explicit AddLoggedMessage(const uint8_t *message);

    uint8_t multiId() const { return _multiId; }
    uint16_t msgId() const { return _msgId; }
    const std::string &messageName() const { return _messageName; }

private:
    uint8_t _multiId = 0;
    uint16_t _msgId = 0;
    std::string _messageName;
};

// 'L' (untagged) and 'C' (tagged) messages.
class Logging
{
public:
    Logging(const uint8_t *message, bool isTagged);

    char logLevel() const { return _logLevel; }
    uint16_t tag() const { return _tag; }
    bool hasTag() const { return _hasTag; }
    uint64_t timestamp() const { return _timestamp; }
    const std::string &message() const { return _message; }

private:
    char _logLevel = '7';
    uint16_t _tag = 0;
    bool _hasTag = false;
    uint64_t _timestamp = 0;
    std::string _message;
};

// 'D' messages: field offsets count from the first payload byte.
class Data
{
public:
    explicit Data(const uint8_t *message);

    uint16_t msgId() const { return _msgId; }
    const std::vector<uint8_t> &payload() const { return _payload; }

private:
    uint16_t _msgId = 0;
    std::vector<uint8_t> _payload;
};

// 'O' messages.
class Dropout
{
public:
    explicit Dropout(const uint8_t *message);

    uint16_t durationMs() const { return _durationMs; }

private:
    uint16_t _durationMs = 0;
};

// 'S' messages; the sync magic is checked.
class Sync
{
public:
    explicit Sync(const uint8_t *message);
};

// The payload size in a message's 3-byte header.
inline int messageSize(const uint8_t *message)
{
    return int(message[0]) | (int(message[1]) << 8);
}

constexpr int kFileHeaderSize = 16;
constexpr int kFlagBitsMessageSize = 43;

struct FileHeader
{
    std::array<uint8_t, kFileHeaderSize> header{};
    std::array<uint8_t, kFlagBitsMessageSize> flagBits{}; // the message as read, or a default 'B'
    bool hasFlagBits = false;

    uint8_t version() const { return header[7]; }
    uint64_t timestamp() const;
};

} // namespace ulog_cpp
