#pragma once

#include "GPSDriverUBX.h"

class UBXLink;

// What the u-blox driver writes to its receiver, and the receiver's identity that decides it:
// the line speed and protocols of its port, the CFG-VALSET keys of newer receivers or the
// legacy CFG messages of older ones (rates, navigation, constellations, port modes), the
// base-station mode, and the messages that switch RTCM output on or an unwanted message off.
// Sends through the link; the answers come in through the driver's reception meanwhile.
class UBXConfigurator
{
public:
    using Settings = GPSDriverUBX::Settings;

    struct BaseStation
    {
        bool fixedPosition = false;
        uint32_t surveyInAccuracyLimit = 0; // 0.1 mm
        uint32_t surveyInMinDuration = 0;   // s
        double latitudeDeg = 0;
        double longitudeDeg = 0;
        float altitudeM = 0;
        float accuracyMm = 0;
    };
    // After FixedPosition the driver switches RTCM output on; a survey-in does when it ends.
    enum class BaseSetup : uint8_t { Failed, SurveyIn, FixedPosition };

    UBXConfigurator(UBXLink &link, const Settings &settings, bool withSatellites);

    const Settings &settings() const { return _settings; }
    void setDynamicModel(uint8_t model) { _settings.dynamicModel = model; }
    uint8_t outputMode() const { return _outputMode; }
    uint8_t boardKind() const { return _boardKind; }
    bool usesValset() const { return _usesValset; }
    bool usesNavPvt() const { return _usesNavPvt; }

    // The receiver's identity from MON-VER: its hardware version (10 characters), then each
    // extension field (kMonVerExtension bytes) as it arrives.
    void identifyHardware(const char *hw);
    void identifyExtension(const uint8_t *field);

    // The steps of GPSDriverUBX::configure(), in order.
    void begin(const GPSHelper::GPSConfig &config);
    // The port's protocols and, on a UART, the line speed: the one asked for (0: detect) in
    // baud, on success the one in use.
    bool configurePort(uint32_t &baud, uint8_t restoreDefaults);
    bool pollVersion();
    // An M8 found at a detected speed goes to 115200.
    void raiseDetectedLineSpeed(uint32_t requested, uint32_t &baud);
    int configureMessages();
    BaseSetup configureBaseStation(const BaseStation &base);

    // The messages that switch RTCM output on, and the acknowledgement each one gets.
    int rtcmSwitchMessageCount(bool oneHz) const;
    uint16_t rtcmSwitchAckFor(int index, bool oneHz) const;
    bool sendRtcmSwitchMessage(int index, bool oneHz);

    // Asks the receiver to stop sending message; false when there is nothing to ask.
    bool switchOff(uint16_t message, bool configured);

private:
    bool _sendAndWait(uint8_t cls, uint8_t id, const void *payload, uint16_t length,
                      uint64_t timeoutMs = GPSDriverUBX::kAckTimeoutMs);
    int _waitForAck(uint16_t message, uint64_t timeoutMs = GPSDriverUBX::kAckTimeoutMs);

    // CFG-VALSET assembly in the transmit buffer.
    void _valsetBegin();
    void _addKey(uint32_t key, uint32_t value);
    void _addMessageRate(uint32_t i2cKey, uint8_t rate);
    bool _sendValset();
    bool _sendValsetAcked(uint64_t timeoutMs = GPSDriverUBX::kAckTimeoutMs);

    bool _sendCfgMsg(uint8_t cls, uint8_t id, uint8_t rate);
    bool _sendCfgMsgAcked(uint8_t cls, uint8_t id, uint8_t rate);
    bool _sendCfgPrt(uint32_t baud);
    bool _sendCfgCfg();

    bool _configureSpi(uint8_t restoreDefaults);
    bool _configureUart(uint32_t &baud, uint8_t restoreDefaults);
    int _configureValset();
    int _configureLegacy();
    bool _configureConstellations();
    bool _configurePortMode();
    void _addPortRtcmRate(uint32_t port, uint32_t i2cKey, uint8_t rate);

    UBXLink &_link;
    Settings _settings;
    const bool _withSatellites;

    uint8_t _boardKind = 0;
    uint8_t _outputMode = GPSHelper::PositionOnly;
    uint32_t _constellations = 0;
    uint32_t _i2cProtocolMask = 0;
    uint16_t _inProtoMask = 0x01;  // legacy port setup
    uint16_t _outProtoMask = 0x01;
    bool _usesValset = false;
    bool _usesNavPvt = false;

    uint8_t _valset[GPSDriverUBX::kValsetBufferSize] = {};
    int _valsetLength = 0;
};
