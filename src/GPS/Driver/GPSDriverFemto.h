#pragma once

#include "GPSBaseStationSupport.h"
#include "RTCMParsing.h"

#include <memory>

// Femto receivers at 115200 baud: text commands answered with "<... OK"; for position output
// the binary logs UAVGPSB and UAVSTATUSB, for a base station position averaging (or a fixed
// position), GGA to follow the averaging and RTCM 3 passed through.
class GPSDriverFemto : public GPSBaseStationSupport
{
public:
    static constexpr uint32_t kBaudRate = 115200;
    static constexpr uint16_t kUavGpsB = 8001;
    static constexpr uint16_t kUavStatusB = 8017;
    static constexpr uint16_t kTextSentence = 218;
    static constexpr int kMaxFrame = 256;
    static constexpr int kMaxHeader = 28;
    static constexpr int kMaxSentence = 595;

    GPSDriverFemto(GPSCallback callback, void *user, sensor_gps_s *gps, satellite_info_s *satellites,
                   float headingOffsetRad = 0.0f);
    ~GPSDriverFemto() override;

    int configure(uint32_t &baud, const GPSConfig &config) override;
    int receive(uint32_t timeoutMs) override;

    // CRC-32, reflected polynomial 0xEDB88320, initial 0, no final inversion.
    static uint32_t crc32(const uint8_t *data, size_t length, uint32_t crc = 0);

private:
    enum class DecodeState : uint8_t {
        Idle = 0, Sync2 = 1, Sync3 = 2, HeaderLength = 3, Header = 4, Body = 5,
        Crc1 = 6, Crc2 = 7, Crc3 = 8, Crc4 = 9,
        Sentence = 10, Checksum1 = 11, Checksum2 = 12,
    };

    // Writes the command and looks for the reply text for 400 ms.
    bool _command(const char *command, const char *reply);
    void _enableFemtoRtcm();
    void _decodeInit() { _decodeState = DecodeState::Idle; _count = 0; }
    int _parseBinary(uint8_t byte);
    int _parseText(uint8_t byte);
    int _handleBinary();
    int _handleGga();
    void _surveyTimer();

    sensor_gps_s *_gps;
    satellite_info_s *_satellites;
    float _headingOffsetRad;

    bool _configured = false;
    uint8_t _outputMode = PositionOnly;
    bool _rtcmEnabled = false;
    DecodeState _decodeState = DecodeState::Idle;
    int _count = 0;
    uint8_t _headerLength = 0;
    uint16_t _bodyLength = 0;
    uint32_t _crc = 0;
    uint8_t _header[kMaxHeader] = {};
    uint8_t _body[kMaxSentence + 1] = {};
    uint16_t _messageId = 0;
    uint64_t _surveyStart = 0;
    std::unique_ptr<RTCMParsing> _rtcm;

    // Bytes read but not yet decoded: a message ends receive() before the rest of its read is used.
    uint8_t _readBuffer[150] = {};
    int _readLength = 0;
    int _readPosition = 0;
};
