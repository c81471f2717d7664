#pragma once

#include "GPSHelper.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>

#include <functional>
#include <memory>

class GPSTransport;

// The receiver makes, as the base station chooses a driver.
enum class GPSType : int { UBlox = 0, Trimble = 1, Septentrio = 2, Femtomes = 3 };

// Why a base receiver connection failed; 0 only resets the fact.
enum class GPSConnectionError : int { None = 0, OpenFailed = 1, ConfigurationRejected = 2, DeviceError = 3 };

struct GPSReceiverConfig
{
    bool useFixedBasePosition = false;
    double surveyInAccuracyLimit = 0;      // m
    int surveyInMinObservationDuration = 0; // s
    double fixedBasePositionLatitude = 0;
    double fixedBasePositionLongitude = 0;
    float fixedBasePositionAltitude = 0;
    float fixedBasePositionAccuracy = 0;   // m
    float headingOffset = 0;               // rad
};

struct GPSSurveyInStatus
{
    double latitude = 0;
    double longitude = 0;
    float altitude = 0;
    uint32_t accuracy = 0; // mm
    uint32_t duration = 0; // s
    bool valid = false;
    bool active = false;
};

Q_DECLARE_METATYPE(sensor_gps_s)
Q_DECLARE_METATYPE(satellite_info_s)
Q_DECLARE_METATYPE(GPSConnectionError)
Q_DECLARE_METATYPE(GPSSurveyInStatus)

// Answers a receiver driver's callback on a transport and hands its reports on. Lives on
// the provider thread with its driver.
class GPSDriver
{
public:
    struct Callbacks
    {
        std::function<void(const sensor_gps_s &)> sensorGps;
        std::function<void(const satellite_info_s &)> satelliteInfo;
        std::function<void(const QByteArray &)> rtcmData;
        std::function<void(const GPSSurveyInStatus &)> surveyIn;
    };

    GPSDriver(GPSType type, GPSTransport *transport, const GPSReceiverConfig &config, Callbacks callbacks);
    ~GPSDriver();

    // A new driver for the make, set up as a base station; false when the receiver refused.
    bool configure();
    // The driver's receive(); -1 without a driver.
    int receive(uint32_t timeoutMs);

    const sensor_gps_s &sensorGps() const { return _sensorGps; }
    const satellite_info_s &satelliteInfo() const { return _satelliteInfo; }
    const Callbacks &callbacks() const { return _callbacks; }

    static int callback(GPSCallbackKind kind, void *data, int value, void *user);

private:
    int _answer(GPSCallbackKind kind, void *data, int value);

    GPSType _type;
    GPSTransport *_transport;
    GPSReceiverConfig _config;
    Callbacks _callbacks;
    std::unique_ptr<GPSHelper> _driver;
    sensor_gps_s _sensorGps;
    satellite_info_s _satelliteInfo;
};
