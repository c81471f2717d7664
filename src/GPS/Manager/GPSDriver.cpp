#include "GPSDriver.h"

#include "GPSDriverAshtech.h"
#include "GPSDriverFemto.h"
#include "GPSDriverSBF.h"
#include "GPSDriverUBX.h"
#include "GPSDriverLog.h"
#include "GPSTransport.h"
#include "ZVRLoggingCategory.h"

#include <cstring>

ZVR_LOGGING_CATEGORY(GPSDriverLogCategory, "GPS.GPSDriver")
ZVR_LOGGING_CATEGORY(GPSDriversLog, "GPS.Drivers")

namespace {
// The driver library's own lines go to "GPS.Drivers".
void gpsDriversSink(GPSDriverLog::Level level, const char *text)
{
    if (level == GPSDriverLog::Level::Warning) {
        qCWarning(GPSDriversLog) << text;
    } else {
        qCInfo(GPSDriversLog) << text;
    }
}
} // namespace

GPSDriver::GPSDriver(GPSType type, GPSTransport *transport, const GPSReceiverConfig &config, Callbacks callbacks)
    : _type(type)
    , _transport(transport)
    , _config(config)
    , _callbacks(std::move(callbacks))
{
    GPSDriverLog::setSink(&gpsDriversSink);
}

GPSDriver::~GPSDriver() = default;

bool GPSDriver::configure()
{
    _driver.reset();
    uint32_t baud = 0;
    switch (_type) {
    case GPSType::UBlox:
        // A UART link, airborne dynamics (the base itself asks for stationary), no heading offset.
        _driver = std::make_unique<GPSDriverUBX>(&GPSDriver::callback, this, &_sensorGps, &_satelliteInfo);
        baud = 0;
        break;
    case GPSType::Septentrio:
        _driver = std::make_unique<GPSDriverSBF>(&GPSDriver::callback, this, &_sensorGps, &_satelliteInfo, 7,
                                                 _config.headingOffset, 0.0f);
        baud = 0;
        break;
    case GPSType::Femtomes:
        _driver = std::make_unique<GPSDriverFemto>(&GPSDriver::callback, this, &_sensorGps, &_satelliteInfo);
        baud = 0;
        break;
    case GPSType::Trimble:
        _driver = std::make_unique<GPSDriverAshtech>(&GPSDriver::callback, this, &_sensorGps, &_satelliteInfo, 0.0f);
        baud = 115200;
        break;
    default:
        qCWarning(GPSDriverLogCategory) << "Unsupported GPS type:" << int(_type);
        return false;
    }

    auto *base = static_cast<GPSBaseStationSupport *>(_driver.get());
    if (_config.useFixedBasePosition) {
        base->setBasePosition(_config.fixedBasePositionLatitude, _config.fixedBasePositionLongitude,
                              _config.fixedBasePositionAltitude, _config.fixedBasePositionAccuracy * 1000.0f);
    } else {
        const double limit = _config.surveyInAccuracyLimit * 10000.0;
        base->setSurveyInSpecs(limit <= 0 ? 0u : (limit >= 4294967295.0 ? 4294967295u : uint32_t(limit)),
                               uint32_t(qMax(0, _config.surveyInMinObservationDuration)));
    }

    GPSHelper::GPSConfig config;
    config.outputMode = GPSHelper::RtcmOnly;
    if (_driver->configure(baud, config) != 0) {
        qCWarning(GPSDriverLogCategory) << "Driver configuration failed for type" << int(_type);
        _driver.reset();
        return false;
    }
    _sensorGps = sensor_gps_s();
    return true;
}

int GPSDriver::receive(uint32_t timeoutMs)
{
    return _driver ? _driver->receive(timeoutMs) : -1;
}

int GPSDriver::callback(GPSCallbackKind kind, void *data, int value, void *user)
{
    return static_cast<GPSDriver *>(user)->_answer(kind, data, value);
}

int GPSDriver::_answer(GPSCallbackKind kind, void *data, int value)
{
    switch (kind) {
    case GPSCallbackKind::ReadData: {
        int32_t timeout = 0;
        std::memcpy(&timeout, data, sizeof(timeout));
        return _transport->read(static_cast<uint8_t *>(data), value, timeout);
    }
    case GPSCallbackKind::WriteData:
        return _transport->write(static_cast<const uint8_t *>(data), value);
    case GPSCallbackKind::SetBaudRate:
        return _transport->setBaudrate(uint32_t(value)) ? 0 : -1;
    case GPSCallbackKind::RtcmOutput:
        if (_callbacks.rtcmData && data && value > 0) {
            _callbacks.rtcmData(QByteArray(static_cast<const char *>(data), value));
        }
        return 0;
    case GPSCallbackKind::SurveyInUpdate:
        if (data && _callbacks.surveyIn) {
            const auto *report = static_cast<const SurveyInReport *>(data);
            GPSSurveyInStatus status;
            status.latitude = report->latitudeDeg;
            status.longitude = report->longitudeDeg;
            status.altitude = report->altitudeM;
            status.accuracy = report->meanAccuracyMm;
            status.duration = report->durationS;
            status.valid = report->flags & SurveyInReport::kValid;
            status.active = report->flags & SurveyInReport::kActive;
            _callbacks.surveyIn(status);
        }
        return 0;
    case GPSCallbackKind::RelativePosition:
    case GPSCallbackKind::SetClock:
        return 0;
    }
    return 0;
}
