#include "GPSProvider.h"

#include "SerialGPSTransport.h"
#include "ZVRLoggingCategory.h"

#include <QtSerialPort/QSerialPort>

ZVR_LOGGING_CATEGORY(GPSProviderLog, "GPS.GPSProvider")

GPSProvider::GPSProvider(const QString &device, GPSType type, const GPSReceiverConfig &config,
                         std::shared_ptr<std::atomic_bool> stop, QObject *parent)
    : QThread(parent)
    , _device(device)
    , _type(type)
    , _config(config)
    , _stop(std::move(stop))
{
    qCDebug(GPSProviderLog) << QStringLiteral("Survey in accuracy: %1 | duration: %2")
                                   .arg(config.surveyInAccuracyLimit)
                                   .arg(config.surveyInMinObservationDuration);
}

void GPSProvider::run()
{
    SerialGPSTransport transport(_device, _stop);
    if (!transport.open()) {
        if (!_stopping()) {
            emit connectionError(GPSConnectionError::OpenFailed);
        }
        return;
    }

    bool productive = false;
    GPSDriver::Callbacks callbacks;
    callbacks.sensorGps = [this](const sensor_gps_s &report) { emit sensorGpsUpdate(report); };
    callbacks.satelliteInfo = [this](const satellite_info_s &info) { emit satelliteInfoUpdate(info); };
    callbacks.rtcmData = [this, &productive](const QByteArray &frame) {
        productive = true;
        emit RTCMDataUpdate(frame);
    };
    callbacks.surveyIn = [this, &productive](const GPSSurveyInStatus &status) {
        productive = true;
        qCDebug(GPSProviderLog) << QStringLiteral("Survey-in: %1s accuracy: %2mm valid: %3 active: %4")
                                       .arg(status.duration)
                                       .arg(status.accuracy)
                                       .arg(int(status.valid))
                                       .arg(int(status.active));
        emit surveyInStatus(status);
    };
    GPSDriver driver(_type, &transport, _config, callbacks);

    bool previousFailed = false;
    while (!_stopping()) {
        if (!driver.configure()) {
            if (_stopping()) {
                break;
            }
            // A device that went away cannot be configured again: give up rather than retry forever.
            if (transport.error() == QSerialPort::ResourceError) {
                emit connectionError(GPSConnectionError::DeviceError);
                break;
            }
            if (!previousFailed) {
                emit connectionError(GPSConnectionError::ConfigurationRejected);
            }
            previousFailed = true;
            QThread::msleep(kConfigureRetryMs);
            continue;
        }
        previousFailed = false;

        int idlePolls = 0;
        while (!_stopping() && idlePolls < kIdlePollsBeforeReconfigure) {
            productive = false;
            const int result = driver.receive(kReceiveTimeoutMs);
            if (result >= 0) {
                if (result & GPSHelper::kPositionUpdated) {
                    callbacks.sensorGps(driver.sensorGps());
                }
                if (result & GPSHelper::kSatellitesUpdated) {
                    callbacks.satelliteInfo(driver.satelliteInfo());
                }
            }
            idlePolls = (result <= 0 && !productive) ? idlePolls + 1 : 0;
        }

        const int error = transport.error();
        if (!_stopping() && error != QSerialPort::NoError && error != QSerialPort::ResourceError) {
            emit connectionError(GPSConnectionError::DeviceError);
            break;
        }
    }
    qCDebug(GPSProviderLog) << "Exiting GPS thread";
}

#include "moc_GPSProvider.cpp"
