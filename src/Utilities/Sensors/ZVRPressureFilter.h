#pragma once

#include <QtSensors/QPressureFilter>

namespace ZVRSensors {

// Drops readings no barometer on the ground could give: outside 45–110 kPa or -40–85 °C.
class ZVRPressureFilter : public QPressureFilter
{
public:
    static constexpr double kMinPressurePa = 45000.0;
    static constexpr double kMaxPressurePa = 110000.0;
    static constexpr double kMinTemperatureC = -40.0;
    static constexpr double kMaxTemperatureC = 85.0;

    ZVRPressureFilter();
    ~ZVRPressureFilter() override;

    bool filter(QPressureReading *reading) override;
};

} // namespace ZVRSensors
