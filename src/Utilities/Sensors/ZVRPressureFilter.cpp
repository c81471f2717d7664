#include "ZVRPressureFilter.h"

#include "ZVRLoggingCategory.h"

#include <QtSensors/QPressureReading>

Q_DECLARE_LOGGING_CATEGORY(ZVRSensorsLog)

namespace ZVRSensors {

ZVRPressureFilter::ZVRPressureFilter()
{
    qCDebug(ZVRSensorsLog) << Q_FUNC_INFO << this;
}

ZVRPressureFilter::~ZVRPressureFilter()
{
    qCDebug(ZVRSensorsLog) << Q_FUNC_INFO << this;
}

bool ZVRPressureFilter::filter(QPressureReading *reading)
{
    if (!reading) {
        return false;
    }
    const double temperature = reading->temperature();
    if (temperature < kMinTemperatureC || temperature > kMaxTemperatureC) {
        return false;
    }
    const double pressure = reading->pressure();
    return pressure >= kMinPressurePa && pressure <= kMaxPressurePa;
}

} // namespace ZVRSensors
