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

// COMMAND_INT and MISSION_ITEM_INT carry x and y as int32, scaled by 1e7 for global frames:
// NaN goes out as INT32_MAX (MAVLink's "unset") and anything outside the range is clamped.
inline int32_t commandIntCoordinate(double value, bool scale)
{
    if (std::isnan(value)) {
        return std::numeric_limits<int32_t>::max();
    }
    return truncatedInt32(scale ? value * 1e7 : value);
}

// As commandIntCoordinate, but a scaled value goes to the nearest unit: plan items are read
// from the vehicle as x * 1e-7, which multiplied back can fall just below x, and truncating
// it would move every coordinate of a downloaded plan that is sent again.
inline int32_t missionItemIntCoordinate(double value, bool scale)
{
    if (!scale || std::isnan(value)) {
        return commandIntCoordinate(value, scale);
    }
    return truncatedInt32(std::round(value * 1e7));
}

// The reverse of commandIntCoordinate: INT32_MAX reads back as NaN.
inline double commandIntCoordinateValue(int32_t value, bool scale)
{
    if (value == std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return scale ? value * 1e-7 : double(value);
}

} // namespace ZVRIntegerConversion
