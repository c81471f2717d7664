#pragma once

#include "GPSDriver.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <atomic>
#include <memory>

class GPSProvider;
class GPSRTKFactGroup;
class RTCMMavlink;

// The RTK base station on a GNSS receiver plugged into the ground station: one provider
// thread per connection, its RTCM into the shared forwarder, its state in the fact group.
class GPSRtk : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned long kStopWaitMs = 2000;

    explicit GPSRtk(QObject *parent = nullptr);
    ~GPSRtk() override;

    // The make and the RTK setting's manufacturer id for what auto-connect named.
    static GPSType typeFromMaker(QStringView maker, int *manufacturerId = nullptr);

    // The forwarder the corrections go to; its owner sits above this component.
    void setRtcmMavlink(RTCMMavlink *rtcmMavlink);

    // Starts the base station on the port; the maker text chooses the receiver's driver.
    void connectGPS(const QString &device, QStringView gpsType);
    void disconnectGPS();

    // A connection was started and its thread has not ended.
    bool connected() const;

    // The base station's state as facts; lives as long as this object.
    GPSRTKFactGroup *gpsRtkFactGroup() const { return _gpsRtkFactGroup; }

    QString device() const { return _device; }

signals:
    void connectedChanged(bool connected);

public slots:
    // Fed by the provider thread through queued connections.
    void _satelliteInfoUpdate(const satellite_info_s &info);
    void _sensorGpsUpdate(const sensor_gps_s &report);
    void _onGPSDisconnect();
    void _onGPSConnectionError(GPSConnectionError error);
    void _onGPSSurveyInStatus(const GPSSurveyInStatus &status);

private:
    void _setConnected(bool connected);

    GPSProvider *_provider = nullptr;
    GPSRTKFactGroup *_gpsRtkFactGroup = nullptr;
    std::shared_ptr<std::atomic_bool> _stop;
    QPointer<RTCMMavlink> _rtcmMavlink;
    QString _device;
};
