#pragma once

#include "GPSDriver.h"

#include <QtCore/QThread>

#include <atomic>
#include <memory>

// One base receiver on its serial device, served on this thread: configures the driver,
// polls it and turns its reports into signals. Ends when the stop flag is set or on a
// device error; reconfigures when the data stops.
class GPSProvider : public QThread
{
    Q_OBJECT

public:
    static constexpr int kReceiveTimeoutMs = 1200;
    static constexpr int kConfigureRetryMs = 500;
    static constexpr int kIdlePollsBeforeReconfigure = 3;

    GPSProvider(const QString &device, GPSType type, const GPSReceiverConfig &config,
                std::shared_ptr<std::atomic_bool> stop, QObject *parent = nullptr);

signals:
    void satelliteInfoUpdate(const satellite_info_s &info);
    void sensorGpsUpdate(const sensor_gps_s &report);
    void RTCMDataUpdate(const QByteArray &frame);
    void surveyInStatus(const GPSSurveyInStatus &status);
    void connectionError(GPSConnectionError error);

protected:
    void run() override;

private:
    bool _stopping() const { return _stop->load(); }

    const QString _device;
    const GPSType _type;
    const GPSReceiverConfig _config;
    // Shared with the transport and the creator; each provider has its own.
    const std::shared_ptr<std::atomic_bool> _stop;
};
