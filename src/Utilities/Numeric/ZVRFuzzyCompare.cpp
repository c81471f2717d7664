#include "ZVRFuzzyCompare.h"

#include <algorithm>
#include <cmath>

namespace ZVR {

bool fuzzyCompare(float value1, float value2)
{
    const bool nan1 = std::isnan(value1);
    const bool nan2 = std::isnan(value2);
    if (nan1 || nan2) {
        return nan1 && nan2;
    }
    if (value1 == value2) {
        return true;
    }
    return std::fabs(value1 - value2) * 100000.0f <= std::min(std::fabs(value1), std::fabs(value2));
}

bool fuzzyCompare(double value1, double value2)
{
    const bool nan1 = std::isnan(value1);
    const bool nan2 = std::isnan(value2);
    if (nan1 || nan2) {
        return nan1 && nan2;
    }
    if (value1 == value2) {
        return true;
    }
    return std::fabs(value1 - value2) * 1e12 <= std::min(std::fabs(value1), std::fabs(value2));
}

} // namespace ZVR
