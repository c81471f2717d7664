#pragma once

#include <limits>

// "Not set" for MAVLink fields and fact values. One definition for every file, so files
// compiled together in a batch never define it twice.
namespace ZVR {
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
} // namespace ZVR
