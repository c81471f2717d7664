#include "ZVRPressure.h"

#include "ZVRApplicationStatic.h"
#include "ZVRLoggingCategory.h"
#include "ZVRPressureFilter.h"

#include <QtSensors/QPressureSensor>

ZVR_LOGGING_CATEGORY(ZVRSensorsLog, "Utilities.ZVRSensors")

namespace ZVRSensors {

namespace {
ZVRApplicationStatic<ZVRPressure> s_pressure;
} // namespace

ZVRPressure *ZVRPressure::instance()
{
    return s_pressure.instance([] { return new ZVRPressure(); });
}

ZVRPressure::ZVRPressure(QObject *parent)
    : QObject(parent)
    , _sensor(new QPressureSensor(this))
    , _filter(std::make_shared<ZVRPressureFilter>())
{
    connect(_sensor, &QSensor::sensorError, this,
            [](int error) { qCWarning(ZVRSensorsLog) << Q_FUNC_INFO << "QPressure error:" << error; });
    _sensor->addFilter(_filter.get());

    if (!_init()) {
        qCWarning(ZVRSensorsLog) << Q_FUNC_INFO << "Error Initializing Pressure Sensor";
    }
    qCDebug(ZVRSensorsLog) << Q_FUNC_INFO << this;
}

ZVRPressure::~ZVRPressure()
{
    qCDebug(ZVRSensorsLog) << Q_FUNC_INFO << this;
    disconnect(_readingConnection);
    _sensor->removeFilter(_filter.get());
    _filter.reset();
}

bool ZVRPressure::_init()
{
    if (!_sensor->connectToBackend()) {
        qCWarning(ZVRSensorsLog) << Q_FUNC_INFO << "Failed to connect to pressure backend";
        return false;
    }
    qCDebug(ZVRSensorsLog) << Q_FUNC_INFO << "Connected to pressure backend:" << _sensor->identifier();

    if (_sensor->isFeatureSupported(QSensor::SkipDuplicates)) {
        _sensor->setSkipDuplicates(true);
    }

    const qrangelist rates = _sensor->availableDataRates();
    if (!rates.isEmpty()) {
        QStringList pairs;
        for (const qrange &rate : rates) {
            pairs.append(QStringLiteral("(%1, %2)").arg(rate.first).arg(rate.second));
        }
        qCDebug(ZVRSensorsLog) << Q_FUNC_INFO << "Available Data Rates:" << pairs;
        qCDebug(ZVRSensorsLog) << Q_FUNC_INFO << "Selected Data Rate:" << _sensor->dataRate();
    }

    const qoutputrangelist ranges = _sensor->outputRanges();
    const int rangeIndex = _sensor->outputRange();
    if (rangeIndex >= 0 && rangeIndex < ranges.size()) {
        const qoutputrange &range = ranges.at(rangeIndex);
        qCDebug(ZVRSensorsLog) << Q_FUNC_INFO << "Selected Output Range:" << range.minimum << range.maximum
                               << range.accuracy;
    }

    _readingConnection = connect(_sensor, &QSensor::readingChanged, this, &ZVRPressure::_readingChanged);

    if (!_sensor->start()) {
        qCWarning(ZVRSensorsLog) << Q_FUNC_INFO << "Failed to start pressure";
        return false;
    }
    return true;
}

void ZVRPressure::_readingChanged()
{
    const QPressureReading *reading = _sensor->reading();
    if (!reading) {
        return;
    }
    _temperature = reading->temperature();
    _pressure = reading->pressure();
    emit pressureUpdated(_pressure, _temperature);
}

} // namespace ZVRSensors

#include "moc_ZVRPressure.cpp"
