#pragma once

#include "ULogDataHandlerInterface.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ulog_cpp {

// Push-style ULog reader: takes a log in chunks of any size and hands each decoded message to
// the handler. Reads never leave the chunk or its own buffer; a damaged message is reported
// once as corruption and the reader scans on for the next message that looks whole.
class Reader
{
public:
    explicit Reader(std::shared_ptr<DataHandlerInterface> handler);
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    void readChunk(const uint8_t *data, int length);
    // Where the message now being handed to the handler starts, in bytes from the start of the
    // log: a handler can index the log and read a message back later.
    int64_t messageOffset() const { return _messageOffset; }

private:
    enum class State { MagicPending, FlagBitsPending, Definitions, Data, Invalid };

    bool bufferCanAdvance() const;
    void readFlagBits(const uint8_t *&data, int &length);
    void decodeMessage(const uint8_t *message);
    void dispatch(const uint8_t *message);
    void corruption();
    void recoveryScan(const uint8_t *&data, int &length);
    void append(const uint8_t *data, int count);
    void dropFront(int count);
    void reserve(int capacity);

    State _state = State::MagicPending;
    std::shared_ptr<DataHandlerInterface> _handler;
    uint8_t *_partial = nullptr;
    int _partialCapacity = 0;
    int _partialHeld = 0;
    bool _recovery = false;
    bool _corruptionReported = false;
    std::array<uint8_t, 16> _header{};
    // Bytes of an oversized flag-bits message that lie beyond the first chunk.
    int64_t _skip = 0;
    int64_t _consumed = 0; // bytes of the log in earlier chunks
    int64_t _messageOffset = -1;
};

} // namespace ulog_cpp
