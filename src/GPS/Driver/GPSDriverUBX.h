#pragma once

#include "GPSBaseStationSupport.h"
#include "RTCMParsing.h"
#include "UBXLink.h"

#include <memory>

class UBXConfigurator;

// u-blox receivers over UBX: line-speed detection, configuration through CFG-VALSET keys on
// newer receivers or the legacy CFG messages on older ones, survey-in or a fixed base with
// RTCM 3 output, and decoding of the navigation, satellite and survey-in messages. What is
// written to the receiver is UBXConfigurator's; the driver frames, receives and decodes.
class GPSDriverUBX : public GPSBaseStationSupport, private UBXLink
{
public:
    enum class Interface : uint8_t { Uart = 0, Spi = 1 };
    // Which of the receiver's ports carry RTCM for a moving-base pair; 0 is a plain receiver.
    enum UbxPortMode : uint8_t {
        Normal = 0,
        RoverWithMovingBase = 1,
        MovingBase = 2,
        RoverWithMovingBaseUart1 = 3,
        MovingBaseUart1 = 4,
        RoverWithStaticBaseUart2 = 5,
        NmeaOutputUart2 = 6,
    };
    enum class AckState : uint8_t { Idle = 0, Waiting = 1, Acked = 2, Nacked = 3 };
    // Switching RTCM output on (a fixed base, or a survey-in that finished), as far as the
    // receiver acknowledged it.
    enum class RtcmOutputSwitch : uint8_t { NotRequested = 0, Pending = 1, On = 2, Failed = 3 };

    struct Settings
    {
        uint8_t interfaceType = uint8_t(Interface::Uart);
        uint8_t dynamicModel = 7; // airborne below 2 g
        float headingOffsetRad = 0;
        int32_t uart2BaudRate = 57600;
        uint8_t portMode = Normal;
        bool useMsm7 = false;
        bool jammingSensitivityHigh = false;
        uint8_t dgnssTimeoutS = 0; // 0: leave the receiver's value
        uint8_t minCnoDbHz = 0;
        uint8_t minElevationDeg = 0;
        uint32_t outputRateHz = 0; // 0: by board kind
    };

    static constexpr uint64_t kAckTimeoutMs = 250;
    static constexpr uint64_t kLongAckTimeoutMs = 2000;
    static constexpr int kValsetBufferSize = 256;
    static constexpr int kPayloadBufferSize = 244;
    // Sends of the messages that switch RTCM output on: the first and one retry of those
    // not yet acknowledged.
    static constexpr int kRtcmSwitchTries = 2;

    GPSDriverUBX(GPSCallback callback, void *user, sensor_gps_s *gps, satellite_info_s *satellites);
    GPSDriverUBX(GPSCallback callback, void *user, sensor_gps_s *gps, satellite_info_s *satellites,
                 const Settings &settings);
    ~GPSDriverUBX() override;

    int configure(uint32_t &baud, const GPSConfig &config) override;
    int receive(uint32_t timeoutMs) override;
    int reset(GPSRestartType type) override;
    bool acceptsRtcmInjection() const override;
    bool sendsRtcmToRover() const override;

    uint8_t boardKind() const;
    bool usesValset() const;
    bool usesNavPvt() const;
    uint8_t dynamicModel() const;
    RtcmOutputSwitch rtcmOutputSwitch() const { return _rtcmSwitch.state; }

    // The UBX checksum (8-bit Fletcher) over class, id, length and payload.
    static void checksum(const uint8_t *data, int length, uint8_t &a, uint8_t &b);

private:
    enum class DecodeState : uint8_t { Sync1, Sync2, Class, Id, Length1, Length2, Payload, ChecksumA, ChecksumB };
    enum class Handling : uint8_t { Ignore = 0, Decode = 1, SwitchOff = 2, Discard = 3 };

    // The link the configuration talks through.
    bool sendMessage(uint8_t cls, uint8_t id, const void *payload, uint16_t length) override;
    int waitForAck(uint16_t message, uint64_t timeoutMs, uint64_t sliceMs) override;
    int setLineSpeed(uint32_t baud) override;
    void drain() override;

    int _configureBaseStation();
    int _enableRtcmOutput(bool oneHz);
    // The messages that switch RTCM output on go out as one batch; their acknowledgements are
    // counted as the receiver gives them, one ACK-ACK or ACK-NAK per CFG message in order, even
    // when they come only after later messages were sent. Reception drives it after configure.
    void _startRtcmSwitch(bool oneHz);
    void _sendRtcmSwitchFrom(int index);
    void _rtcmSwitchAck(uint16_t message, bool acked);
    void _rtcmSwitchTick();
    void _finishRtcmSwitch(RtcmOutputSwitch state);

    void _decodeInit();
    int _parseChar(uint8_t byte);
    void _handlingForHeader();
    void _storePayloadByte(uint8_t byte);
    void _switchOff();
    int _decodeMessage();
    int _decodeNavPvt();
    int _decodeNavSvin();
    int _decodeNavRelposned();

    sensor_gps_s *_gps;
    satellite_info_s *_satellites;
    // The settings, the receiver's identity and what configure() wrote to it.
    std::unique_ptr<UBXConfigurator> _config;

    bool _configured = false;
    AckState _ackState = AckState::Idle;
    uint16_t _ackWaitingFor = 0;
    struct RtcmSwitch
    {
        RtcmOutputSwitch state = RtcmOutputSwitch::NotRequested;
        bool oneHz = false;
        int acked = 0; // messages acknowledged, from the first
        int tries = 0;
        uint64_t deadlineUs = 0;
    };
    RtcmSwitch _rtcmSwitch;
    bool _switchedOffOnce = false;
    uint64_t _lastSwitchOffUs = 0;
    std::unique_ptr<RTCMParsing> _rtcm;

    DecodeState _decodeState = DecodeState::Sync1;
    Handling _handling = Handling::Ignore;
    uint8_t _checksumA = 0;
    uint8_t _checksumB = 0;
    uint16_t _message = 0;
    uint16_t _payloadLength = 0;
    uint16_t _payloadCount = 0;
    bool _gotPosition = false;
    bool _gotVelocity = false;
    uint64_t _lastTimeUpdateUs = 0;

    uint8_t _payload[kPayloadBufferSize] = {};
};
