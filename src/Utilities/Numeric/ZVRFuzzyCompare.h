#pragma once

namespace ZVR {

// Equality with a relative tolerance of 1e-5; two NaNs are equal and a non-zero
// value never equals 0.
bool fuzzyCompare(float value1, float value2);

} // namespace ZVR
