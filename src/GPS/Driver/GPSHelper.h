#pragma once

#include <cstdint>
#include <functional>

#include "ZVRClock.h"

// The receiver drivers: plain C++, no Qt, no threads. A driver does all its input and
// output through one host callback and writes its results into records the host owns.

enum class GPSCallbackKind : int {
    ReadData = 0,         // data: buffer, value: size; the first 4 bytes carry the timeout in ms
    WriteData = 1,        // data: bytes, value: count; result: bytes written
    SetBaudRate = 2,      // value: baud rate; result: 0 or negative
    RtcmOutput = 3,       // data: one complete RTCM 3 frame, value: its length; copy before returning
    RelativePosition = 4, // data: RelativePositionReport, value: its size
    SurveyInUpdate = 5,   // data: SurveyInReport
    SetClock = 6,         // data: ClockTime
};

using GPSCallback = int (*)(GPSCallbackKind kind, void *data, int value, void *user);

enum class GPSRestartType : int { Hot = 1, Warm = 2, Cold = 3 };

// Position and velocity, as far as the receiver's protocol supplies them.
struct sensor_gps_s
{
    uint64_t timestamp = 0; // monotonic clock, microseconds
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    double altitudeMslM = 0;
    double altitudeEllipsoidM = 0;
    float speedAccuracyMps = 0;
    float courseAccuracyRad = 0;
    uint8_t fixType = 0; // 0 none, 1 dead reckoning, 2 2D, 3 3D, 4 DGNSS, 5 RTK float, 6 RTK fixed
    float horizontalAccuracyM = 0;
    float verticalAccuracyM = 0;
    float hdop = 0;
    float vdop = 0;
    int32_t noisePerMs = 0;
    uint16_t agcCount = 0;
    uint8_t jammingState = 0;
    int32_t jammingIndicator = 0;
    uint8_t spoofingState = 0;
    float groundSpeedMps = 0;
    float velNorthMps = 0;
    float velEastMps = 0;
    float velDownMps = 0;
    float courseRad = 0;
    bool velocityValid = false;
    int32_t timeRelativeUs = 0;
    uint64_t utcTimeUs = 0; // 0: unknown
    uint8_t satellitesUsed = 0;
    float headingRad = 0;
    float headingAccuracyRad = 0;
    uint8_t rtcmCrcFailed = 0;
    uint8_t rtcmMessageUsed = 0;
};

struct satellite_info_s
{
    static constexpr int kMaxSatellites = 20;

    uint64_t timestamp = 0;
    uint8_t satelliteCount = 0;
    uint8_t satelliteIds[kMaxSatellites] = {};
    uint8_t usedFlags[kMaxSatellites] = {};
    uint8_t elevationsDeg[kMaxSatellites] = {};
    uint8_t azimuths[kMaxSatellites] = {}; // 0-360 degrees scaled to 0-255
    uint8_t signalStrengths[kMaxSatellites] = {};
    uint8_t nmeaNumbers[kMaxSatellites] = {};
};

struct SurveyInReport
{
    static constexpr uint8_t kValid = 1;
    static constexpr uint8_t kActive = 2;

    double latitudeDeg = 0;  // NaN when unknown
    double longitudeDeg = 0;
    float altitudeM = 0;     // NaN when unknown
    uint32_t meanAccuracyMm = 0;
    uint32_t durationS = 0;
    uint8_t flags = 0;
};

// A moving-base rover's position relative to its base (u-blox).
struct RelativePositionReport
{
    uint64_t reserved0 = 0;
    uint64_t timestamp = 0; // monotonic clock, microseconds
    uint64_t reserved1 = 0;
    uint64_t timeOfWeekUs = 0;
    uint16_t referenceStationId = 0;
    float north = 0, east = 0, down = 0; // m
    float accuracyNorth = 0, accuracyEast = 0, accuracyDown = 0;
    float headingRad = 0; // NaN when invalid
    float headingAccuracyRad = 0;
    float length = 0;
    float lengthAccuracy = 0;
    uint8_t gnssFixOk = 0;
    uint8_t diffSolution = 0;
    uint8_t relativePositionValid = 0;
    uint8_t carrierSolutionFloat = 0;
    uint8_t carrierSolutionFixed = 0;
    uint8_t isMoving = 0;
    uint8_t referencePositionMissing = 0;
    uint8_t referenceObservationsMissing = 0;
    uint8_t headingValid = 0;
    uint8_t relativePositionNormalized = 0;
};

struct ClockTime
{
    int64_t seconds = 0; // since 1970-01-01 UTC
    int64_t nanoseconds = 0;
};

class GPSHelper
{
public:
    enum OutputMode : uint8_t { PositionOnly = 0, PositionAndRtcm = 1, RtcmOnly = 2 };
    enum Constellation : uint32_t {
        GnssGps = 1, GnssSbas = 2, GnssGalileo = 4, GnssBeidou = 8, GnssGlonass = 16, GnssNavic = 32
    };

    struct GPSConfig
    {
        uint8_t outputMode = PositionOnly;
        uint32_t constellations = 0;  // 0: the receiver's own choice
        uint32_t i2cProtocolMask = 0; // u-blox only
        uint8_t restoreDefaults = 0;  // u-blox only
    };

    // receive() result bits; negative is an error or a timeout.
    static constexpr int kPositionUpdated = 1;
    static constexpr int kSatellitesUpdated = 2;
    static constexpr int kRtcmOrSurveyDelivered = 4;

    // A date before this is a receiver that does not know the time yet.
    static constexpr int64_t kFirstValidUtcSeconds = 1234567891;

    GPSHelper(GPSCallback callback, void *user) : _callback(callback), _user(user) {}
    virtual ~GPSHelper() = default;
    GPSHelper(const GPSHelper &) = delete;
    GPSHelper &operator=(const GPSHelper &) = delete;

    // Sets the receiver up. baud: the speed wanted (0: detect), on success the speed in use.
    virtual int configure(uint32_t &baud, const GPSConfig &config) = 0;
    virtual int receive(uint32_t timeoutMs) = 0;
    virtual int reset(GPSRestartType type) { (void) type; return -1; }
    virtual bool acceptsRtcmInjection() const { return true; }
    virtual bool sendsRtcmToRover() const { return false; }

    uint8_t positionUpdateCount() const { return _positionUpdateCount; }
    // Tests move their own so no wait takes real time.
    void setClock(ZVRClock clock) { _clock = std::move(clock); }
    uint8_t velocityUpdateCount() const { return _velocityUpdateCount; }

    // UTC calendar fields to seconds since 1970-01-01, no leap seconds.
    static int64_t utcSeconds(int year, int month, int day, int hour, int minute, int second);

protected:
    uint64_t _now() const { return uint64_t(_clock.nowUs()); }
    int _call(GPSCallbackKind kind, void *data, int value) { return _callback(kind, data, value, _user); }
    // Reads at most size bytes, waiting at most timeoutMs: count, 0 when nothing came, negative on error.
    int _read(uint8_t *buffer, int size, int timeoutMs);
    // True when every byte went out.
    bool _write(const void *data, int length);
    int _setBaudRate(uint32_t baud) { return _call(GPSCallbackKind::SetBaudRate, nullptr, int(baud)); }
    void _surveyInStatus(SurveyInReport &report) { (void) _call(GPSCallbackKind::SurveyInUpdate, &report, 0); }
    // Sets utcTimeUs (0 for a date before the receivers' epoch) and, when valid, the host clock.
    void _setUtcTime(sensor_gps_s &gps, int64_t seconds, int64_t nanoseconds);

    uint8_t _positionUpdateCount = 0;
    uint8_t _velocityUpdateCount = 0;

private:
    ZVRClock _clock;
    GPSCallback _callback;
    void *_user;
};
