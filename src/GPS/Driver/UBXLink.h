#pragma once

#include <cstdint>

// The u-blox driver's side of its receiver, as the configuration sees it: it sends through
// this and waits for the answers, which the driver's reception decodes meanwhile.
class UBXLink
{
public:
    virtual ~UBXLink() = default;

    // True when the whole framed message went out.
    virtual bool sendMessage(uint8_t cls, uint8_t id, const void *payload, uint16_t length) = 0;
    // 0 once the receiver acknowledged message (or answered a poll of it), else -1 after
    // a refusal or timeoutMs; reads in slices of sliceMs.
    virtual int waitForAck(uint16_t message, uint64_t timeoutMs, uint64_t sliceMs) = 0;
    // Sets the host's line speed; 0 or negative.
    virtual int setLineSpeed(uint32_t baud) = 0;
    // Throws away what the receiver sent at the old line speed.
    virtual void drain() = 0;
};
