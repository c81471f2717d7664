#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Conversions of floating-point values into MAVLink's integer fields. A plain cast of NaN
// or of a value outside the target's range is undefined behaviour.
namespace ZVRIntegerConversion {

// Toward zero; NaN is 0 and a value out of range is held at the limit.
inline int32_t truncatedInt32(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int32_t>(std::clamp(std::trunc(value), double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
}

// Toward zero, keeping the low 16 bits as a 16-bit field does (NaN is 0).
inline int16_t truncatedLow16(double value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(truncatedInt32(value))));
}

// Degrees in MAVLink's 1e7 units and back, the one place both ways are done. Dividing by 1e7
// gives the double nearest the decimal the integer stands for (473977403 is 47.3977403, where
// multiplying by 1e-7 gave 47.397740299999995), and the way back goes to the nearest unit, so
// a position read and sent again is the same integer. Out of range is held at the limit.
inline double degE7ToDegrees(int32_t value)
{
    return value / 1e7;
}

inline int32_t degreesToDegE7(double value)
{
    return truncatedInt32(std::round(value * 1e7));
}

// COMMAND_INT carries x and y as int32, scaled by 1e7 for global frames and truncated toward
// zero: NaN goes out as INT32_MAX (MAVLink's "unset") and anything outside the range is clamped.
inline int32_t commandIntCoordinate(double value, bool scale)
{
    if (std::isnan(value)) {
        return std::numeric_limits<int32_t>::max();
    }
    return truncatedInt32(scale ? value * 1e7 : value);
}

// MISSION_ITEM_INT as COMMAND_INT, but a scaled value goes to the nearest unit: a downloaded
// plan sent again must give the vehicle the same integers.
inline int32_t missionItemIntCoordinate(double value, bool scale)
{
    if (!scale || std::isnan(value)) {
        return commandIntCoordinate(value, scale);
    }
    return degreesToDegE7(value);
}

// The reverse of commandIntCoordinate: INT32_MAX reads back as NaN.
inline double commandIntCoordinateValue(int32_t value, bool scale)
{
    if (value == std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return scale ? degE7ToDegrees(value) : double(value);
}

} // namespace ZVRIntegerConversion
