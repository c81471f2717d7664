#include "GPSHelper.h"

#include <cstring>

int64_t GPSHelper::utcSeconds(int year, int month, int day, int hour, int minute, int second)
{
    // Days from the civil date (proleptic Gregorian), as timegm does without the C library's state.
    const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (int64_t(month) + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const int64_t days = era * 146097 + dayOfEra - 719468;
    return days * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
}

int GPSHelper::_read(uint8_t *buffer, int size, int timeoutMs)
{
    if (size < int(sizeof(int32_t))) {
        return -1;
    }
    const int32_t timeout = timeoutMs;
    std::memcpy(buffer, &timeout, sizeof(timeout));
    return _call(GPSCallbackKind::ReadData, buffer, size);
}

bool GPSHelper::_write(const void *data, int length)
{
    return _call(GPSCallbackKind::WriteData, const_cast<void *>(data), length) == length;
}

void GPSHelper::_setUtcTime(sensor_gps_s &gps, int64_t seconds, int64_t nanoseconds)
{
    if (seconds < kFirstValidUtcSeconds) {
        gps.utcTimeUs = 0;
        return;
    }
    ClockTime clock{seconds, nanoseconds};
    (void) _call(GPSCallbackKind::SetClock, &clock, 0);
    gps.utcTimeUs = uint64_t(seconds) * 1000000u + uint64_t(nanoseconds / 1000);
}
