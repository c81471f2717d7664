#pragma once

#include "GPSBaseStationSupport.h"
#include "RTCMParsing.h"

#include <memory>

// Ashtech receivers over their text protocol: $PASHQ/$PASHS commands, $PASHR replies and
// NMEA sentences. An MB2 also surveys in (or takes a fixed position) and sends RTCM 3.
class GPSDriverAshtech : public GPSBaseStationSupport
{
public:
    static constexpr int kMaxSentence = 507;
    static constexpr int kCommandWaitMs = 200;

    GPSDriverAshtech(GPSCallback callback, void *user, sensor_gps_s *gps, satellite_info_s *satellites,
                     float headingOffsetRad = 0.0f);
    ~GPSDriverAshtech() override;

    int configure(uint32_t &baud, const GPSConfig &config) override;
    int receive(uint32_t timeoutMs) override;

    bool receiverIsMb2() const { return _receiverIsMb2; }
    char portLetter() const { return _portLetter; }

private:
    enum class DecodeState { Idle, Sentence, Checksum1, Checksum2 };
    enum class CommandState { Idle, Waiting, Rejected, Answered };
    enum class ExpectedReply { Ack, Port, ReceiverId, Receipt };

    // Writes the line and waits up to 200 ms for the reply; true when it came.
    bool _command(ExpectedReply reply, const char *format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    bool _writeAndWait(ExpectedReply reply, const char *line, int length, bool waitEvenIfShort = false);
    void _sendRtcmOutputCommands(bool withPositionOutput);
    void _decodeInit() { _decodeState = DecodeState::Idle; _count = 0; }
    int _parseChar(uint8_t c);
    int _handleSentence();
    int _handlePosition(char **fields, int count);
    int _handleSatellites(char **fields, int count);
    void _handleReceipt();
    void _surveyTimer();

    sensor_gps_s *_gps;
    satellite_info_s *_satellites;
    float _headingOffsetRad;

    bool _configured = false;
    bool _baseSetupDone = false;
    bool _positionSentenceSeen = false;
    char _portLetter = 'A';
    char _sentence[512] = {};
    int _count = 0;
    DecodeState _decodeState = DecodeState::Idle;
    CommandState _commandState = CommandState::Idle;
    ExpectedReply _expectedReply = ExpectedReply::Ack;
    bool _receiverIsMb2 = false;
    uint8_t _outputMode = PositionOnly;
    uint64_t _lastTimeSentence = 0;
    uint64_t _surveyStart = 0;
    uint32_t _surveySeconds = 0;
    std::unique_ptr<RTCMParsing> _rtcm;

    // Bytes read but not yet decoded: a reply ends receive() before the rest of its read is used.
    uint8_t _readBuffer[150] = {};
    int _readLength = 0;
    int _readPosition = 0;
};
