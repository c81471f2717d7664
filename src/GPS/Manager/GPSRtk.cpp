#include "GPSRtk.h"

#include "GPSProvider.h"
#include "GPSRTKFactGroup.h"
#include "RTCMMavlink.h"
#include "RTKSettings.h"
#include "SettingsManager.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(GPSRtkLog, "GPS.GPSRtk")

GPSRtk::GPSRtk(QObject *parent)
    : QObject(parent)
    , _gpsRtkFactGroup(new GPSRTKFactGroup(this))
{
    qCDebug(GPSRtkLog) << this;
    qRegisterMetaType<satellite_info_s>("satellite_info_s");
    qRegisterMetaType<sensor_gps_s>("sensor_gps_s");
    qRegisterMetaType<GPSConnectionError>("GPSConnectionError");
    qRegisterMetaType<GPSSurveyInStatus>("GPSSurveyInStatus");
}

GPSRtk::~GPSRtk()
{
    disconnectGPS();
}

void GPSRtk::setRtcmMavlink(RTCMMavlink *rtcmMavlink)
{
    _rtcmMavlink = rtcmMavlink;
}

GPSType GPSRtk::typeFromMaker(QStringView maker, int *manufacturerId)
{
    struct Make { const char *text; GPSType type; int id; };
    static constexpr Make kMakes[] = {
        {"trimble", GPSType::Trimble, 1},
        {"septentrio", GPSType::Septentrio, 2},
        {"femtomes", GPSType::Femtomes, 3},
        {"blox", GPSType::UBlox, 4},
    };
    for (const Make &make : kMakes) {
        if (maker.contains(QLatin1String(make.text), Qt::CaseInsensitive)) {
            if (manufacturerId) {
                *manufacturerId = make.id;
            }
            return make.type;
        }
    }
    if (manufacturerId) {
        *manufacturerId = 4;
    }
    return GPSType::UBlox;
}

void GPSRtk::connectGPS(const QString &device, QStringView gpsType)
{
    int manufacturerId = 0;
    const GPSType type = typeFromMaker(gpsType, &manufacturerId);
    RTKSettings *rtk = SettingsManager::instance() ? SettingsManager::instance()->rtkSettings() : nullptr;
    if (rtk) {
        rtk->baseReceiverManufacturers()->setRawValue(manufacturerId);
    }
    qCDebug(GPSRtkLog) << "Connecting GPS device" << device << "manufacturer id" << manufacturerId;

    disconnectGPS();
    // A fresh flag: a provider left running by an earlier stop keeps its own, set one.
    _stop = std::make_shared<std::atomic_bool>(false);
    _gpsRtkFactGroup->lastError()->setRawValue(0u);

    GPSReceiverConfig config;
    if (rtk) {
        config.useFixedBasePosition = rtk->useFixedBasePosition()->rawValue().toInt() == 1;
        config.surveyInAccuracyLimit = rtk->surveyInAccuracyLimit()->rawValue().toDouble();
        config.surveyInMinObservationDuration = rtk->surveyInMinObservationDuration()->rawValue().toInt();
        config.fixedBasePositionLatitude = rtk->fixedBasePositionLatitude()->rawValue().toDouble();
        config.fixedBasePositionLongitude = rtk->fixedBasePositionLongitude()->rawValue().toDouble();
        config.fixedBasePositionAltitude = rtk->fixedBasePositionAltitude()->rawValue().toFloat();
        config.fixedBasePositionAccuracy = rtk->fixedBasePositionAccuracy()->rawValue().toFloat();
    }
    config.headingOffset = 5.0f;

    _device = device;
    _provider = new GPSProvider(device, type, config, _stop, this);
    if (_rtcmMavlink) {
        connect(_provider, &GPSProvider::RTCMDataUpdate, _rtcmMavlink.data(),
                [rtcm = _rtcmMavlink](const QByteArray &frame) {
                    if (rtcm) {
                        rtcm->RTCMDataUpdate(QByteArrayView(frame));
                    }
                });
    } else {
        qCWarning(GPSRtkLog) << "Shared RTCMMavlink unavailable; serial RTK corrections will not be forwarded";
    }
    connect(_provider, &GPSProvider::satelliteInfoUpdate, this, &GPSRtk::_satelliteInfoUpdate);
    connect(_provider, &GPSProvider::sensorGpsUpdate, this, &GPSRtk::_sensorGpsUpdate);
    connect(_provider, &GPSProvider::surveyInStatus, this, &GPSRtk::_onGPSSurveyInStatus);
    connect(_provider, &GPSProvider::connectionError, this, &GPSRtk::_onGPSConnectionError);
    connect(_provider, &QThread::finished, this, &GPSRtk::_onGPSDisconnect);

    _setConnected(true);
    _provider->start();
}

void GPSRtk::disconnectGPS()
{
    if (!_provider) {
        return;
    }
    GPSProvider *provider = std::exchange(_provider, nullptr);
    _stop->store(true);
    // Nothing of a stopped provider reaches this object again, not even its queued reports.
    provider->disconnect(this);
    if (provider->wait(kStopWaitMs)) {
        delete provider;
    } else {
        qCWarning(GPSRtkLog) << "GPS thread did not exit in time; deferring cleanup to finished()";
        // Detached: it goes only once its thread has ended, never while running.
        provider->setParent(nullptr);
        connect(provider, &QThread::finished, provider, &QObject::deleteLater);
    }
    _device.clear();
    _setConnected(false);
}

bool GPSRtk::connected() const
{
    return _gpsRtkFactGroup->connected()->rawValue().toBool();
}

void GPSRtk::_setConnected(bool connected)
{
    if (_gpsRtkFactGroup->connected()->rawValue().toBool() != connected) {
        _gpsRtkFactGroup->connected()->setRawValue(connected);
        emit connectedChanged(connected);
    }
}

void GPSRtk::_onGPSDisconnect()
{
    // The thread ended on its own (a device error); a stopped provider was disconnected before.
    if (!_provider || sender() != _provider) {
        return;
    }
    std::exchange(_provider, nullptr)->deleteLater();
    _device.clear();
    _setConnected(false);
}

void GPSRtk::_onGPSConnectionError(GPSConnectionError error)
{
    switch (error) {
    case GPSConnectionError::OpenFailed:
        qCWarning(GPSRtkLog) << "Failed to open GPS serial device";
        break;
    case GPSConnectionError::ConfigurationRejected:
        qCWarning(GPSRtkLog) << "GPS receiver did not accept configuration";
        break;
    case GPSConnectionError::DeviceError:
        qCWarning(GPSRtkLog) << "GPS device error, connection lost";
        break;
    default:
        break;
    }
    _gpsRtkFactGroup->lastError()->setRawValue(uint(error));
}

void GPSRtk::_onGPSSurveyInStatus(const GPSSurveyInStatus &status)
{
    _gpsRtkFactGroup->currentDuration()->setRawValue(status.duration);
    _gpsRtkFactGroup->currentAccuracy()->setRawValue(status.accuracy / 1000.0);
    _gpsRtkFactGroup->currentLatitude()->setRawValue(status.latitude);
    _gpsRtkFactGroup->currentLongitude()->setRawValue(status.longitude);
    _gpsRtkFactGroup->currentAltitude()->setRawValue(status.altitude);
    _gpsRtkFactGroup->valid()->setRawValue(status.valid);
    _gpsRtkFactGroup->active()->setRawValue(status.active);
}

void GPSRtk::_satelliteInfoUpdate(const satellite_info_s &info)
{
    const int count = qMin<int>(info.satelliteCount, satellite_info_s::kMaxSatellites);
    int used = 0;
    for (int i = 0; i < count; ++i) {
        used += info.usedFlags[i] != 0;
    }
    qCDebug(GPSRtkLog) << Q_FUNC_INFO << QStringLiteral("%1 in view, %2 used").arg(count).arg(used);
    _gpsRtkFactGroup->numSatellites()->setRawValue(count);
    _gpsRtkFactGroup->numSatellitesUsed()->setRawValue(used);
}

void GPSRtk::_sensorGpsUpdate(const sensor_gps_s &report)
{
    qCDebug(GPSRtkLog) << Q_FUNC_INFO
                       << QStringLiteral("alt=%1, long=%2, lat=%3")
                              .arg(report.altitudeMslM)
                              .arg(report.longitudeDeg)
                              .arg(report.latitudeDeg);
}

#include "moc_GPSRtk.cpp"
