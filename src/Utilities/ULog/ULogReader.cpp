#include "ULogReader.h"

#include "ULogException.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <utility>

namespace ulog_cpp {

namespace {

constexpr uint8_t kMagic[7] = {0x55, 0x4C, 0x6F, 0x67, 0x01, 0x12, 0x35};
constexpr int kInitialBufferSize = 2048;
constexpr int kMessageHeaderSize = 3;
// The recovery scan's idea of a plausible message: sizes above this are taken for noise.
constexpr int kMaxPlausibleSize = 10000;

bool isKnownType(uint8_t type)
{
    switch (type) {
    case 'F': case 'D': case 'I': case 'M': case 'P': case 'Q': case 'A':
    case 'R': case 'S': case 'O': case 'L': case 'C': case 'B':
        return true;
    default:
        return false;
    }
}

} // namespace

Reader::Reader(std::shared_ptr<DataHandlerInterface> handler)
    : _handler(std::move(handler))
{
    reserve(kInitialBufferSize);
}

Reader::~Reader()
{
    std::free(_partial);
}

void Reader::reserve(int capacity)
{
    if (capacity <= _partialCapacity) {
        return;
    }
    auto *grown = static_cast<uint8_t *>(std::realloc(_partial, size_t(capacity)));
    if (!grown) {
        throw std::bad_alloc();
    }
    _partial = grown;
    _partialCapacity = capacity;
}

void Reader::append(const uint8_t *data, int count)
{
    std::memcpy(_partial + _partialHeld, data, size_t(count));
    _partialHeld += count;
}

void Reader::dropFront(int count)
{
    count = std::min(count, _partialHeld);
    std::memmove(_partial, _partial + count, size_t(_partialHeld - count));
    _partialHeld -= count;
}

void Reader::readChunk(const uint8_t *data, int length)
{
    if (_state == State::Invalid) {
        return;
    }
    if (!data || length < 0) {
        length = 0;
    }
    const uint8_t *const begin = data;
    const int64_t chunkStart = std::exchange(_consumed, _consumed + length);
    // The stream offset of the next byte of the chunk.
    const auto at = [&]() { return chunkStart + (data - begin); };
    if (_state == State::MagicPending) {
        if (length < kFileHeaderSize) {
            _state = State::Invalid;
            _handler->error("Not enough data to read file magic", false);
            return;
        }
        if (std::memcmp(data, kMagic, sizeof(kMagic)) != 0) {
            _state = State::Invalid;
            _handler->error("Invalid file format (incorrect header bytes)", false);
            return;
        }
        std::memcpy(_header.data(), data, kFileHeaderSize);
        data += kFileHeaderSize;
        length -= kFileHeaderSize;
        _state = State::FlagBitsPending;
    }
    if (_skip > 0) {
        const int skipped = int(std::min<int64_t>(_skip, length));
        _skip -= skipped;
        data += skipped;
        length -= skipped;
    }
    if (_state == State::FlagBitsPending && length > 0) {
        readFlagBits(data, length);
        if (_state == State::Invalid) {
            return;
        }
    }

    while (length > 0 || bufferCanAdvance()) {
        if (_recovery) {
            recoveryScan(data, length);
            continue;
        }
        if (_partialHeld == 0) {
            if (length >= kMessageHeaderSize + 1) {
                const int total = messageSize(data) + kMessageHeaderSize;
                if (total <= length) {
                    _messageOffset = at();
                    decodeMessage(data);
                    data += total;
                    length -= total;
                    continue;
                }
            }
            const int count = std::min(length, _partialCapacity);
            append(data, count);
            data += count;
            length -= count;
            continue;
        }
        if (_partialHeld < kMessageHeaderSize) {
            const int count = std::min(kMessageHeaderSize - _partialHeld, length);
            append(data, count);
            data += count;
            length -= count;
            if (_partialHeld < kMessageHeaderSize) {
                continue;
            }
        }
        const int total = messageSize(_partial) + kMessageHeaderSize;
        reserve(total);
        const int count = std::min(std::max(total - _partialHeld, 0), length);
        append(data, count);
        data += count;
        length -= count;
        if (_partialHeld < total) {
            continue;
        }
        // The buffer holds the bytes just before the chunk's next one.
        _messageOffset = at() - _partialHeld;
        decodeMessage(_partial);
        dropFront(total);
    }
}

// Whole messages already in the buffer are delivered now rather than wait for more input
// that may never come (the end of the log).
bool Reader::bufferCanAdvance() const
{
    if (_recovery) {
        return _partialHeld > kMessageHeaderSize;
    }
    return _partialHeld >= kMessageHeaderSize && _partialHeld >= messageSize(_partial) + kMessageHeaderSize;
}

void Reader::readFlagBits(const uint8_t *&data, int &length)
{
    if (length < kFlagBitsMessageSize) {
        _state = State::Invalid;
        _handler->error("Not enough data to read file flags", false);
        return;
    }
    FileHeader header;
    header.header = _header;
    if (data[2] == 'B') {
        uint64_t firstAppendedOffset;
        std::memcpy(&firstAppendedOffset, data + 19, sizeof(firstAppendedOffset));
        if (firstAppendedOffset != 0) {
            _handler->error("File contains appended offsets - this is not supported", true);
        }
        const bool unknownIncompatible = data[11] > 1 || std::any_of(data + 12, data + 19, [](uint8_t b) { return b != 0; });
        if (unknownIncompatible) {
            _state = State::Invalid;
            _handler->error("Unknown incompatible flag set: cannot parse the log", false);
            return;
        }
        std::memcpy(header.flagBits.data(), data, kFlagBitsMessageSize);
        header.hasFlagBits = true;
        _state = State::Definitions;
        _handler->fileHeader(header);
        const int64_t total = messageSize(data) + kMessageHeaderSize;
        const int consumed = int(std::min<int64_t>(total, length));
        _skip = total - consumed;
        data += consumed;
        length -= consumed;
        return;
    }
    header.flagBits[2] = 'B';
    _state = State::Definitions;
    _handler->fileHeader(header);
}

void Reader::decodeMessage(const uint8_t *message)
{
    if (messageSize(message) == 0 || message[2] == 0) {
        corruption();
        return;
    }
    try {
        dispatch(message);
    } catch (const std::exception &) {
        // Whatever the bytes made the decoding or the handler throw: this message is corrupt.
        corruption();
    }
}

void Reader::dispatch(const uint8_t *message)
{
    const uint8_t type = message[2];
    if (_state == State::Definitions) {
        switch (type) {
        case 'F':
            _handler->messageFormat(MessageFormat(message));
            return;
        case 'I':
        case 'M':
            _handler->messageInfo(MessageInfo(message, type == 'M'));
            return;
        case 'P':
            _handler->parameter(MessageInfo(message, false));
            return;
        case 'Q':
            _handler->parameterDefault(ParameterDefault(message));
            return;
        case 'A':
        case 'C':
        case 'L':
            _state = State::Data;
            _handler->headerComplete();
            break;
        default:
            return;
        }
    }
    switch (type) {
    case 'A': _handler->addLoggedMessage(AddLoggedMessage(message)); break;
    case 'C': _handler->logging(Logging(message, true)); break;
    case 'D': _handler->data(Data(message)); break;
    case 'I':
    case 'M': _handler->messageInfo(MessageInfo(message, type == 'M')); break;
    case 'L': _handler->logging(Logging(message, false)); break;
    case 'O': _handler->dropout(Dropout(message)); break;
    case 'P': _handler->parameter(MessageInfo(message, false)); break;
    case 'Q': _handler->parameterDefault(ParameterDefault(message)); break;
    case 'S': _handler->sync(Sync(message)); break;
    default: break;
    }
}

void Reader::corruption()
{
    _recovery = true;
    if (!_corruptionReported) {
        _corruptionReported = true;
        _handler->error("Message corruption detected", true);
    }
}

void Reader::recoveryScan(const uint8_t *&data, int &length)
{
    const bool wasFull = _partialHeld == _partialCapacity;
    const int count = std::min(length, _partialCapacity - _partialHeld);
    append(data, count);
    data += count;
    length -= count;
    if (_partialHeld < kMessageHeaderSize) {
        return;
    }
    const int start = wasFull ? 1 : 0;
    const int end = _partialHeld - kMessageHeaderSize;
    for (int k = start; k < end; ++k) {
        const int size = messageSize(_partial + k);
        const uint8_t type = _partial[k + 2];
        if (size > 0 && size < kMaxPlausibleSize && type != 0 && isKnownType(type)) {
            dropFront(k);
            _recovery = false;
            return;
        }
    }
    if (start < end) {
        dropFront(_partialHeld - kMessageHeaderSize);
    } else {
        dropFront(start);
    }
}

} // namespace ulog_cpp
