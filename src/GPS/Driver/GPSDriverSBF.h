#pragma once

#include "GPSBaseStationSupport.h"
#include "RTCMParsing.h"

#include <functional>
#include <memory>

// Septentrio receivers: set up through their ASCII command interface (replies begin with
// "$R: "), then the binary SBF blocks PVTGeodetic, DOP, VelCovGeodetic, AttEuler and
// AttCovEuler are decoded; a base station's RTCM 3 is passed through.
class GPSDriverSBF : public GPSBaseStationSupport
{
public:
    static constexpr uint32_t kBaudRate = 115200;
    static constexpr int kBlockBufferSize = 110;
    static constexpr uint64_t kCommandWaitUs = 1000000;

    GPSDriverSBF(GPSCallback callback, void *user, sensor_gps_s *gps, satellite_info_s *satellites,
                 uint8_t dynamicModel = 7, float headingOffsetRad = 0.0f, float pitchOffsetDeg = 0.0f);
    ~GPSDriverSBF() override;

    int configure(uint32_t &baud, const GPSConfig &config) override;
    int receive(uint32_t timeoutMs) override;
    int reset(GPSRestartType type) override;

    // Writes the command and listens for a full second; true when "$R: " came back.
    bool sendCommand(const char *command);
    const char *portName() const { return _portName; }

    // CRC-16-CCITT: polynomial 0x1021, initial 0.
    static uint16_t crc16(const uint8_t *data, size_t length);

private:
    enum class DecodeState : uint8_t { Sync1 = 0, Sync2 = 1, Block = 2 };
    static constexpr uint8_t kSeenPvt = 1, kSeenVelCov = 2, kSeenDop = 4;

    bool _sendFormatted(char *last, size_t lastSize, const char *format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 4, 5)))
#endif
        ;
    int _detectPort();
    // Reads for a second into one buffer until done() says so: 1 when it did, 0 when the
    // second ran out, negative on a read error.
    int _listen(const std::function<bool(const char *text)> &done);
    void _decodeInit() { _decodeState = DecodeState::Sync1; _count = 0; }
    int _parseChar(uint8_t byte);
    int _decodeBlock();
    int _decodePvtGeodetic();

    sensor_gps_s *_gps;
    satellite_info_s *_satellites;
    uint8_t _dynamicModel;
    float _headingOffsetRad;
    float _pitchOffsetDeg;

    bool _configured = false;
    uint8_t _outputMode = PositionOnly;
    char _portName[5] = {};
    DecodeState _decodeState = DecodeState::Sync1;
    uint16_t _count = 0;
    uint8_t _block[kBlockBufferSize] = {};
    uint8_t _blocksSeen = 0;
    uint64_t _lastPositionUs = 0;
    bool _surveyInActive = false;
    uint64_t _surveyInStartUs = 0;
    std::unique_ptr<RTCMParsing> _rtcm;
};
