#pragma once

namespace ZVR {

// Equality with a relative tolerance of 1e-5; two NaNs are equal and a non-zero
// value never equals 0.
bool fuzzyCompare(float value1, float value2);

// The same for doubles with a relative tolerance of 1e-12, for the change checks of
// computed values: a recalculation that changes nothing then signals nothing.
bool fuzzyCompare(double value1, double value2);

} // namespace ZVR
