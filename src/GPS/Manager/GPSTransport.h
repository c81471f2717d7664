#pragma once

#include <cstdint>

// The bytes between a receiver driver and its device; used on the provider thread only.
class GPSTransport
{
public:
    virtual ~GPSTransport() = default;

    // Bytes read, 0 when none came within the timeout, negative on an error or a stop.
    virtual int read(uint8_t *buffer, int length, int timeoutMs) = 0;
    // length when everything went out, negative otherwise.
    virtual int write(const uint8_t *buffer, int length) = 0;
    virtual bool setBaudrate(uint32_t baud) = 0;
};
