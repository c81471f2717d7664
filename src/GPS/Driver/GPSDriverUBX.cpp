#include "GPSDriverUBX.h"

#include "GPSDriverLog.h"

#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstring>

namespace {

// Message identity: class in the low byte, id in the high byte.
constexpr uint16_t ubxMessage(uint8_t cls, uint8_t id) { return uint16_t(cls | (uint16_t(id) << 8)); }

constexpr uint8_t kClassNav = 0x01, kClassRxm = 0x02, kClassInf = 0x04, kClassAck = 0x05, kClassCfg = 0x06,
                  kClassMon = 0x0A, kClassRtcm3 = 0xF5;

constexpr uint8_t kIdCfgPrt = 0x00, kIdCfgMsg = 0x01, kIdCfgRst = 0x04, kIdCfgRate = 0x08, kIdCfgCfg = 0x09,
                  kIdCfgNav5 = 0x24, kIdCfgGnss = 0x3E, kIdCfgTmode3 = 0x71, kIdCfgValset = 0x8A;
constexpr uint8_t kIdMonVer = 0x04, kIdMonHw = 0x09, kIdMonRf = 0x38;
constexpr uint8_t kIdNavPosllh = 0x02, kIdNavStatus = 0x03, kIdNavDop = 0x04, kIdNavSol = 0x06, kIdNavPvt = 0x07,
                  kIdNavVelned = 0x12, kIdNavHpposllh = 0x14, kIdNavTimegps = 0x20, kIdNavTimeutc = 0x21,
                  kIdNavSvinfo = 0x30, kIdNavSat = 0x35, kIdNavSvin = 0x3B, kIdNavRelposned = 0x3C;
constexpr uint8_t kIdRxmSfrbx = 0x13, kIdRxmRawx = 0x15, kIdRxmRtcm = 0x32;

constexpr uint16_t kAckNak = ubxMessage(kClassAck, 0x00);
constexpr uint16_t kAckAck = ubxMessage(kClassAck, 0x01);
constexpr uint16_t kInfError = ubxMessage(kClassInf, 0x00);
constexpr uint16_t kInfWarning = ubxMessage(kClassInf, 0x01);
constexpr uint16_t kInfNotice = ubxMessage(kClassInf, 0x02);
constexpr uint16_t kInfDebug = ubxMessage(kClassInf, 0x04);
constexpr uint16_t kMonVer = ubxMessage(kClassMon, kIdMonVer);
constexpr uint16_t kMonHw = ubxMessage(kClassMon, kIdMonHw);
constexpr uint16_t kMonRf = ubxMessage(kClassMon, kIdMonRf);
constexpr uint16_t kNavPosllh = ubxMessage(kClassNav, kIdNavPosllh);
constexpr uint16_t kNavStatus = ubxMessage(kClassNav, kIdNavStatus);
constexpr uint16_t kNavDop = ubxMessage(kClassNav, kIdNavDop);
constexpr uint16_t kNavSol = ubxMessage(kClassNav, kIdNavSol);
constexpr uint16_t kNavPvt = ubxMessage(kClassNav, kIdNavPvt);
constexpr uint16_t kNavVelned = ubxMessage(kClassNav, kIdNavVelned);
constexpr uint16_t kNavHpposllh = ubxMessage(kClassNav, kIdNavHpposllh);
constexpr uint16_t kNavTimegps = ubxMessage(kClassNav, kIdNavTimegps);
constexpr uint16_t kNavTimeutc = ubxMessage(kClassNav, kIdNavTimeutc);
constexpr uint16_t kNavSvinfo = ubxMessage(kClassNav, kIdNavSvinfo);
constexpr uint16_t kNavSat = ubxMessage(kClassNav, kIdNavSat);
constexpr uint16_t kNavSvin = ubxMessage(kClassNav, kIdNavSvin);
constexpr uint16_t kNavRelposned = ubxMessage(kClassNav, kIdNavRelposned);
constexpr uint16_t kRxmSfrbx = ubxMessage(kClassRxm, kIdRxmSfrbx);
constexpr uint16_t kRxmRawx = ubxMessage(kClassRxm, kIdRxmRawx);
constexpr uint16_t kRxmRtcm = ubxMessage(kClassRxm, kIdRxmRtcm);
constexpr uint16_t kCfgValset = ubxMessage(kClassCfg, kIdCfgValset);

// Configuration keys.
constexpr uint32_t kSpiEnabled = 0x10640006, kSpiMaxff = 0x20640001;
constexpr uint32_t kSpiInProt = 0x10790000, kSpiOutProt = 0x107A0000;
constexpr uint32_t kI2cInProt = 0x10710000, kI2cOutProt = 0x10720000;
constexpr uint32_t kUart1InProt = 0x10730000, kUart1OutProt = 0x10740000;
constexpr uint32_t kUart2InProt = 0x10750000, kUart2OutProt = 0x10760000;
constexpr uint32_t kUsbInProt = 0x10770000, kUsbOutProt = 0x10780000;
constexpr uint32_t kProtUbx = 1, kProtNmea = 2, kProtRtcm3 = 4;
constexpr uint32_t kUart1Baudrate = 0x40520001, kUart1Stopbits = 0x20520002, kUart1Databits = 0x20520003,
                   kUart1Parity = 0x20520004;
constexpr uint32_t kUart2Baudrate = 0x40530001, kUart2Stopbits = 0x20530002, kUart2Databits = 0x20530003,
                   kUart2Parity = 0x20530004;
constexpr uint32_t kNavspgFixmode = 0x20110011, kNavspgUtcstandard = 0x2011001C, kNavspgDynmodel = 0x20110021,
                   kNavspgMinCno = 0x201100A3, kNavspgMinElev = 0x201100A4, kNavspgDgnssTo = 0x201100C4;
constexpr uint32_t kOdoUseOdo = 0x10220001, kOdoUseCog = 0x10220002, kOdoOutLpVel = 0x10220003,
                   kOdoOutLpCog = 0x10220004;
constexpr uint32_t kRateMeas = 0x30210001, kRateNav = 0x30210002, kRateTimeref = 0x20210003;
constexpr uint32_t kNavhpgDgnssMode = 0x20140011, kItfmEnable = 0x1041000D, kSecJamdetHi = 0x10F60051;
constexpr uint32_t kSignalGpsEna = 0x1031001F, kSignalSbasEna = 0x10310020, kSignalGalEna = 0x10310021,
                   kSignalBdsEna = 0x10310022, kSignalQzssEna = 0x10310024, kSignalGloEna = 0x10310025,
                   kSignalNavicEna = 0x10310026, kSignalSbasL1ca = 0x10310005, kSignalQzssL1ca = 0x10310012,
                   kSignalQzssL1s = 0x10310014, kSignalGloL1 = 0x10310018;
constexpr uint32_t kTmodeMode = 0x20030001, kTmodePosType = 0x20030002, kTmodeLat = 0x40030009,
                   kTmodeLon = 0x4003000A, kTmodeHeight = 0x4003000B, kTmodeLatHp = 0x2003000C,
                   kTmodeLonHp = 0x2003000D, kTmodeHeightHp = 0x2003000E, kTmodeFixedPosAcc = 0x4003000F,
                   kTmodeSvinMinDur = 0x40030010, kTmodeSvinAccLimit = 0x40030011;
// Output rates, as the I2C variant (UART1 +1, UART2 +2, USB +3, SPI +4).
constexpr uint32_t kMsgNavPvt = 0x20910006, kMsgNavSat = 0x20910015, kMsgNavStatus = 0x2091001A,
                   kMsgNavHpposllh = 0x20910033, kMsgNavDop = 0x20910038, kMsgNavTimegps = 0x20910047,
                   kMsgNavSvin = 0x20910088, kMsgNavRelposned = 0x2091008D, kMsgRxmSfrbx = 0x20910231,
                   kMsgRxmRtcm = 0x20910268, kMsgRxmRawx = 0x209102A4, kMsgMonRf = 0x20910359;
constexpr uint32_t kMsgRtcm1005 = 0x209102BD, kMsgRtcm1077 = 0x209102CC, kMsgRtcm1087 = 0x209102D1,
                   kMsgRtcm1127 = 0x209102D6, kMsgRtcm4072 = 0x209102FE, kMsgRtcm1230 = 0x20910303,
                   kMsgRtcm1097 = 0x20910318, kMsgRtcm1074 = 0x2091035E, kMsgRtcm1084 = 0x20910363,
                   kMsgRtcm1094 = 0x20910368, kMsgRtcm1124 = 0x2091036D;
constexpr uint32_t kPortUart1 = 1, kPortUart2 = 2;

constexpr uint32_t kBaseRtcmMessages[] = {kMsgRtcm1005, kMsgRtcm1077, kMsgRtcm1087,
                                          kMsgRtcm1230, kMsgRtcm1097, kMsgRtcm1127};
// The legacy receivers' RTCM messages (class 0xF5) and their rates: 1005, 1077, 1087, 1230, 1097, 1127.
constexpr uint8_t kLegacyRtcmRates[][2] = {{0x05, 5}, {0x4D, 1}, {0x57, 1}, {0xE6, 1}, {0x61, 1}, {0x7F, 1}};

constexpr uint16_t kInfMaxLength = 91;
constexpr int kUbxReadChunk = 150;
constexpr int kMonVerFixed = 40; // software version (30) and hardware version (10)
constexpr int kMonVerExtension = 30;
constexpr int kSatelliteHeader = 8;
constexpr int kSatelliteBlock = 12;

uint16_t u16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
int16_t i16(const uint8_t *p) { return int16_t(u16(p)); }
uint32_t u32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
int32_t i32(const uint8_t *p) { return int32_t(u32(p)); }

void put16(uint8_t *p, uint32_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
void put32(uint8_t *p, uint32_t v) { put16(p, v); put16(p + 2, v >> 16); }

double degreesToRadians(double degrees) { return degrees * M_PI / 180.0; }

uint8_t scaledAzimuth(int degrees)
{
    const int clamped = degrees < 0 ? 0 : (degrees > 360 ? 360 : degrees);
    const int scaled = clamped * 255 / 360;
    return uint8_t(scaled > 255 ? 255 : scaled);
}

// NMEA-style number of a NAV-SAT satellite; 255 when outside the known ranges.
uint8_t nmeaNumber(uint8_t gnssId, uint8_t svId)
{
    switch (gnssId) {
    case 0: return svId >= 1 && svId <= 32 ? svId : 255;
    case 1: return svId >= 120 && svId <= 158 ? svId : 255;
    case 2: return svId >= 1 && svId <= 36 ? uint8_t(svId + 210) : 255;
    case 3:
        if (svId >= 1 && svId <= 4) return uint8_t(svId + 158);
        return svId >= 5 && svId <= 37 ? uint8_t(svId + 28) : 255;
    case 4: return svId >= 1 && svId <= 10 ? uint8_t(svId + 172) : 255;
    case 5: return svId >= 1 && svId <= 10 ? uint8_t(svId + 192) : 255;
    case 6: return svId >= 1 && svId <= 32 ? uint8_t(svId + 64) : 255;
    default: return 255;
    }
}

// Signed degrees (or metres) in main units and the high-precision remainder.
void splitHighPrecision(double value, double scale, int32_t &main, int8_t &hp)
{
    const int64_t whole = int64_t(std::trunc(value * scale));
    main = int32_t(whole / 100);
    hp = int8_t(whole % 100);
}

} // namespace

GPSDriverUBX::GPSDriverUBX(GPSCallback callback, void *user, sensor_gps_s *gps, satellite_info_s *satellites)
    : GPSDriverUBX(callback, user, gps, satellites, Settings())
{
}

GPSDriverUBX::GPSDriverUBX(GPSCallback callback, void *user, sensor_gps_s *gps, satellite_info_s *satellites,
                           const Settings &settings)
    : GPSBaseStationSupport(callback, user)
    , _gps(gps)
    , _satellites(satellites)
    , _settings(settings)
{
    _decodeInit();
}

GPSDriverUBX::~GPSDriverUBX() = default;

void GPSDriverUBX::checksum(const uint8_t *data, int length, uint8_t &a, uint8_t &b)
{
    for (int i = 0; i < length; ++i) {
        a = uint8_t(a + data[i]);
        b = uint8_t(b + a);
    }
}

// ---- configuration ----

int GPSDriverUBX::configure(uint32_t &baud, const GPSConfig &config)
{
    _configured = false;
    _outputMode = config.outputMode;
    _ackState = AckState::Idle;
    _rtcmSwitch = RtcmSwitch();
    const uint32_t requested = baud;
    _constellations = config.constellations;
    _i2cProtocolMask = config.i2cProtocolMask;
    const uint16_t inMask = _outputMode == RtcmOnly ? 0x01 : 0x21;
    const uint16_t outMask = _outputMode == PositionOnly ? 0x01 : 0x21;
    _inProtoMask = inMask;
    _outProtoMask = outMask;

    if (_settings.interfaceType == uint8_t(Interface::Spi)) {
        if (config.restoreDefaults == 1 && !_sendCfgCfg()) {
            return -1;
        }
        _valsetBegin();
        _addKey(kSpiEnabled, 1);
        _addKey(kSpiMaxff, 1);
        _addKey(kSpiInProt + kProtUbx, 1);
        _addKey(kSpiInProt + kProtRtcm3, _outputMode != RtcmOnly);
        _addKey(kSpiInProt + kProtNmea, 0);
        _addKey(kSpiOutProt + kProtUbx, 1);
        _addKey(kSpiOutProt + kProtRtcm3, _outputMode != PositionOnly);
        _addKey(kSpiOutProt + kProtNmea, 0);
        if (_sendValsetAcked()) {
            _usesValset = true;
        } else {
            _usesValset = false;
            uint8_t prt[20] = {};
            prt[0] = 4; // SPI
            put32(prt + 4, 0x00000100);
            put16(prt + 12, inMask);
            put16(prt + 14, outMask);
            if (!_sendMessage(kClassCfg, kIdCfgPrt, prt, sizeof(prt))) {
                return -1;
            }
            (void) _waitForAck(ubxMessage(kClassCfg, kIdCfgPrt), kAckTimeoutMs, kAckTimeoutMs);
        }
    } else if (_settings.interfaceType == uint8_t(Interface::Uart)) {
        uint32_t target = baud == 0 ? 115200 : baud;
        if (_settings.portMode == RoverWithMovingBaseUart1 || _settings.portMode == MovingBaseUart1) {
            target = 921600;
        }
        static constexpr uint32_t kCandidates[] = {38400, 57600, 9600, 115200, 230400, 460800, 921600};
        uint32_t current = 0;
        for (const uint32_t candidate : kCandidates) {
            if (baud != 0 && candidate != baud) {
                continue;
            }
            (void) _setBaudRate(candidate);
            _drain();
            if (config.restoreDefaults == 1 && !_sendCfgCfg()) {
                continue;
            }
            _valsetBegin();
            _addKey(kUart1Stopbits, 1);
            _addKey(kUart1Databits, 0);
            _addKey(kUart1Parity, 0);
            _addKey(kUart1InProt + kProtUbx, 1);
            _addKey(kUart1InProt + kProtNmea, 0);
            _addKey(kUart1OutProt + kProtUbx, 1);
            _addKey(kUart1OutProt + kProtNmea, 0);
            if (_sendValsetAcked(kLongAckTimeoutMs)) {
                _usesValset = true;
                _valsetBegin();
                _addKey(kUart1Baudrate, target);
                if (!_sendValset()) {
                    continue;
                }
                (void) _waitForAck(kCfgValset, kAckTimeoutMs, kAckTimeoutMs);
                current = candidate;
                break;
            }
            _usesValset = false;
            if (!_sendCfgPrt(candidate) || _waitForAck(ubxMessage(kClassCfg, kIdCfgPrt), kAckTimeoutMs, kAckTimeoutMs) < 0) {
                continue;
            }
            if (baud == 0) {
                target = 38400;
            }
            if (!_sendCfgPrt(target)) {
                continue;
            }
            (void) _waitForAck(ubxMessage(kClassCfg, kIdCfgPrt), kAckTimeoutMs, kAckTimeoutMs);
            current = candidate;
            break;
        }
        if (current == 0) {
            return -1;
        }
        if (current != target) {
            (void) _setBaudRate(target);
            _drain();
        }
        baud = target;
    } else {
        return -1;
    }

    if (!_sendMessage(kClassMon, kIdMonVer, nullptr, 0) || _waitForAck(kMonVer, kAckTimeoutMs, kAckTimeoutMs) < 0) {
        return -1;
    }

    if (_settings.interfaceType == uint8_t(Interface::Uart) && requested == 0 && _boardKind == 8) {
        if (_sendCfgPrt(115200)) {
            (void) _waitForAck(ubxMessage(kClassCfg, kIdCfgPrt), kAckTimeoutMs, kAckTimeoutMs);
        }
        (void) _setBaudRate(115200);
        baud = 115200;
    }

    if (_outputMode == PositionAndRtcm || _outputMode == RtcmOnly || _settings.portMode == MovingBaseUart1
        || _settings.useMsm7) {
        if (!_rtcm) {
            _rtcm = std::make_unique<RTCMParsing>();
        }
        _rtcm->reset();
        if (_outputMode == RtcmOnly) {
            _settings.dynamicModel = 2; // stationary
        }
    }

    if ((_usesValset ? _configureValset() : _configureLegacy()) != 0) {
        return -1;
    }
    if (_outputMode == PositionAndRtcm && _enableRtcmOutput(false) < 0) {
        return -1;
    }
    if (_outputMode == RtcmOnly && _configureBaseStation() < 0) {
        return -1;
    }
    _configured = true;
    return 0;
}

bool GPSDriverUBX::_sendMessage(uint8_t cls, uint8_t id, const void *payload, uint16_t length)
{
    uint8_t header[6] = {0xB5, 0x62, cls, id, uint8_t(length), uint8_t(length >> 8)};
    uint8_t a = 0;
    uint8_t b = 0;
    checksum(header + 2, 4, a, b);
    if (length > 0) {
        checksum(static_cast<const uint8_t *>(payload), length, a, b);
    }
    const uint8_t tail[2] = {a, b};
    if (!_write(header, sizeof(header))) {
        return false;
    }
    if (length > 0 && !_write(payload, length)) {
        return false;
    }
    return _write(tail, sizeof(tail));
}

int GPSDriverUBX::_waitForAck(uint16_t message, uint64_t timeoutMs, uint64_t sliceMs)
{
    _ackState = AckState::Waiting;
    _ackWaitingFor = message;
    const uint64_t start = _now();
    while (_ackState == AckState::Waiting && _now() - start < timeoutMs * 1000u) {
        (void) receive(uint32_t(sliceMs));
    }
    const int result = _ackState == AckState::Acked ? 0 : -1;
    _ackState = AckState::Idle;
    return result;
}

bool GPSDriverUBX::_sendAndWait(uint8_t cls, uint8_t id, const void *payload, uint16_t length, uint64_t timeoutMs)
{
    return _sendMessage(cls, id, payload, length) && _waitForAck(ubxMessage(cls, id), timeoutMs, timeoutMs) == 0;
}

void GPSDriverUBX::_valsetBegin()
{
    std::memset(_valset, 0, 4);
    _valset[1] = 1; // RAM only: nothing is kept across a power cycle
    _valsetLength = 4;
}

void GPSDriverUBX::_addKey(uint32_t key, uint32_t value)
{
    int size = 1;
    switch ((key >> 28) & 0x7) {
    case 3: size = 2; break;
    case 4: size = 4; break;
    default: size = 1; break;
    }
    if (_valsetLength + 4 + size > kValsetBufferSize) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "buf for CFG_VALSET too small");
        return;
    }
    put32(_valset + _valsetLength, key);
    _valsetLength += 4;
    for (int i = 0; i < size; ++i) {
        _valset[_valsetLength++] = uint8_t(value >> (8 * i));
    }
}

void GPSDriverUBX::_addMessageRate(uint32_t i2cKey, uint8_t rate)
{
    if (_settings.interfaceType == uint8_t(Interface::Spi)) {
        _addKey(i2cKey + 4, rate);
        return;
    }
    _addKey(i2cKey + 1, rate);
    if (_boardKind != 11 && _boardKind != 13) {
        _addKey(i2cKey + 3, rate);
    }
}

bool GPSDriverUBX::_sendValset()
{
    return _sendMessage(kClassCfg, kIdCfgValset, _valset, uint16_t(_valsetLength));
}

bool GPSDriverUBX::_sendValsetAcked(uint64_t timeoutMs)
{
    return _sendValset() && _waitForAck(kCfgValset, timeoutMs, timeoutMs) == 0;
}

bool GPSDriverUBX::_sendCfgMsg(uint8_t cls, uint8_t id, uint8_t rate)
{
    if (_usesValset) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "FIXME: use of deprecated msg CFG_MSG (%i %i)",
                            int(ubxMessage(cls, id)), int(rate));
    }
    const uint8_t payload[3] = {cls, id, rate};
    return _sendMessage(kClassCfg, kIdCfgMsg, payload, sizeof(payload));
}

bool GPSDriverUBX::_sendCfgMsgAcked(uint8_t cls, uint8_t id, uint8_t rate)
{
    return _sendCfgMsg(cls, id, rate) && _waitForAck(ubxMessage(kClassCfg, kIdCfgMsg), kAckTimeoutMs, kAckTimeoutMs) == 0;
}

bool GPSDriverUBX::_sendCfgPrt(uint32_t baud)
{
    // UART1 and USB, 8 data bits, no parity, one stop bit.
    uint8_t prt[40] = {};
    for (int block = 0; block < 2; ++block) {
        uint8_t *p = prt + block * 20;
        p[0] = block == 0 ? 1 : 3;
        put32(p + 4, 0x000008D0);
        put32(p + 8, baud);
        put16(p + 12, _inProtoMask);
        put16(p + 14, _outProtoMask);
    }
    return _sendMessage(kClassCfg, kIdCfgPrt, prt, sizeof(prt));
}

bool GPSDriverUBX::_sendCfgCfg()
{
    uint8_t payload[13] = {};
    put32(payload, 0xFFFFFFFF); // clear
    put32(payload + 8, 0xFFFFFFFF); // load
    return _sendAndWait(kClassCfg, kIdCfgCfg, payload, sizeof(payload), kLongAckTimeoutMs);
}

void GPSDriverUBX::_drain()
{
    _decodeInit();
    (void) receive(20);
    _decodeInit();
}

int GPSDriverUBX::_configureValset()
{
    if (_boardKind != 11 && _boardKind != 13) {
        _valsetBegin();
        _addKey(kUart1InProt + kProtRtcm3, _outputMode != RtcmOnly);
        if (_outputMode != PositionOnly) {
            _addKey(kUart1OutProt + kProtRtcm3, 1);
        }
        _addKey(kUsbInProt + kProtUbx, 1);
        _addKey(kUsbInProt + kProtRtcm3, _outputMode != RtcmOnly);
        _addKey(kUsbInProt + kProtNmea, 0);
        _addKey(kUsbOutProt + kProtUbx, 1);
        if (_outputMode != PositionOnly) {
            _addKey(kUsbOutProt + kProtRtcm3, 1);
        }
        _addKey(kUsbOutProt + kProtNmea, 0);
        if (!_sendValsetAcked()) {
            return -1;
        }
    }

    uint32_t periodMs = 100;
    if (_settings.outputRateHz != 0) {
        uint32_t rate = _settings.outputRateHz;
        if (rate > 25) {
            GPSDriverLog::write(GPSDriverLog::Level::Warning, "Rate %u Hz exceeds max, limiting to 25Hz", rate);
            rate = 25;
        }
        periodMs = 1000 / rate;
    } else {
        switch (_boardKind) {
        case 9: periodMs = 125; break;
        case 10: case 12: periodMs = 200; break;
        default: periodMs = 100; break;
        }
    }
    _valsetBegin();
    _addKey(kNavspgFixmode, 3);
    _addKey(kNavspgUtcstandard, 3);
    _addKey(kNavspgDynmodel, _settings.dynamicModel);
    if (_settings.minCnoDbHz != 0) {
        _addKey(kNavspgMinCno, _settings.minCnoDbHz);
    }
    if (_settings.minElevationDeg != 0) {
        _addKey(kNavspgMinElev, _settings.minElevationDeg);
    }
    if (_settings.dgnssTimeoutS != 0) {
        _addKey(kNavspgDgnssTo, _settings.dgnssTimeoutS);
    }
    _addKey(kOdoUseOdo, 0);
    _addKey(kOdoUseCog, 0);
    _addKey(kOdoOutLpVel, 0);
    _addKey(kOdoOutLpCog, 0);
    _addKey(kRateMeas, periodMs);
    _addKey(kRateNav, 1);
    _addKey(kRateTimeref, 0);
    if (!_sendValsetAcked()) {
        return -1;
    }

    for (const uint32_t key : {kNavhpgDgnssMode, kItfmEnable}) {
        _valsetBegin();
        _addKey(key, key == kNavhpgDgnssMode ? 3 : 1);
        if (!_sendValset()) {
            return -1;
        }
        (void) _waitForAck(kCfgValset, kAckTimeoutMs, kAckTimeoutMs);
    }

    _valsetBegin();
    _addKey(kSecJamdetHi, _settings.jammingSensitivityHigh ? 1 : 0);
    if (_sendValset() && _waitForAck(kCfgValset, kAckTimeoutMs, kAckTimeoutMs) < 0) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "CFG-SEC-JAMDET_SENSITIVITY_HI not supported by this receiver");
    }

    if (!_configureConstellations()) {
        return -1;
    }

    _valsetBegin();
    _addMessageRate(kMsgNavPvt, 1);
    if (_boardKind != 9 && _boardKind != 11 && _boardKind != 13) {
        _addMessageRate(kMsgNavHpposllh, 1);
        const bool rover = _settings.portMode == RoverWithMovingBase || _settings.portMode == RoverWithMovingBaseUart1;
        _addMessageRate(kMsgNavRelposned, rover ? 1 : 0);
    }
    _addMessageRate(kMsgNavDop, 1);
    _addMessageRate(kMsgNavSat, _satellites ? 10 : 0);
    _addMessageRate(kMsgNavStatus, 1);
    _addMessageRate(kMsgMonRf, 1);
    if (_boardKind == 9 || _boardKind == 10 || _boardKind == 12) {
        _addMessageRate(kMsgRxmRtcm, 1);
    }
    if (!_sendValsetAcked()) {
        return -1;
    }
    _usesNavPvt = true;

    _valsetBegin();
    _addKey(kI2cInProt + kProtUbx, _i2cProtocolMask & 1);
    _addKey(kI2cInProt + kProtNmea, (_i2cProtocolMask >> 1) & 1);
    if (_boardKind != 11 && _boardKind != 13) {
        _addKey(kI2cInProt + kProtRtcm3, (_i2cProtocolMask >> 2) & 1);
    }
    _addKey(kI2cOutProt + kProtUbx, (_i2cProtocolMask >> 3) & 1);
    _addKey(kI2cOutProt + kProtNmea, (_i2cProtocolMask >> 4) & 1);
    if (_boardKind == 10 || _boardKind == 12) {
        _addKey(kI2cOutProt + kProtRtcm3, (_i2cProtocolMask >> 5) & 1);
    }
    if (!_sendValsetAcked()) {
        return -1;
    }

    return _configurePortMode() ? 0 : -1;
}

bool GPSDriverUBX::_configureConstellations()
{
    const uint32_t c = _constellations;
    const uint8_t kind = _boardKind;
    if (c == 0) {
        if (kind == 13 || kind == 14) {
            _valsetBegin();
            _addKey(0x10320001, 1);
            if (!_sendValset()) {
                return false;
            }
            (void) _waitForAck(kCfgValset, kAckTimeoutMs, kAckTimeoutMs);
        }
        return true;
    }

    const uint32_t gps = (c & GnssGps) ? 1 : 0;
    const uint32_t galileo = (c & GnssGalileo) ? 1 : 0;
    const uint32_t beidou = (c & GnssBeidou) ? 1 : 0;
    const uint32_t glonass = (c & GnssGlonass) ? 1 : 0;
    const uint32_t navic = (c & GnssNavic) ? 1 : 0;
    const uint32_t sbas = (c & GnssSbas) ? 1 : 0;
    const bool l5Kinds = kind == 12 || kind == 13;

    _valsetBegin();
    _addKey(kSignalGpsEna, gps);
    _addKey(kSignalQzssEna, gps);
    if (gps) {
        _addKey(kSignalQzssL1ca, 1);
        _addKey(kSignalQzssL1s, 1);
    }
    if (l5Kinds) {
        _addKey(0x10310004, gps);
        _addKey(0x10320001, gps);
        if (gps) {
            _addKey(0x10310017, 1);
        }
    } else if (kind == 10) {
        _addKey(0x10310003, gps);
        if (gps) {
            _addKey(0x10310015, 1);
        }
    } else if (kind == 14) {
        _addKey(0x10310003, gps);
        _addKey(0x10310004, gps);
        _addKey(0x10320001, gps);
        if (gps) {
            _addKey(0x10310015, 1);
            _addKey(0x10310017, 1);
        }
    }

    _addKey(kSignalGalEna, galileo);
    if (l5Kinds) {
        _addKey(0x10310009, galileo);
    } else if (kind == 10) {
        _addKey(0x1031000A, galileo);
    } else if (kind == 14) {
        _addKey(0x10310009, galileo);
        _addKey(0x1031000B, galileo);
    }

    _addKey(kSignalBdsEna, beidou);
    if (l5Kinds) {
        _addKey(0x10310028, beidou);
    } else if (kind == 10) {
        _addKey(0x1031000E, beidou);
    } else if (kind == 14) {
        _addKey(0x1031000F, beidou);
        _addKey(0x10310028, beidou);
        _addKey(0x10310010, beidou);
    }

    if (kind != 13 && kind != 14) {
        _addKey(kSignalGloEna, glonass);
        if (glonass) {
            _addKey(kSignalGloL1, 1);
        }
        if (kind == 10) {
            _addKey(0x1031001A, glonass);
        }
    }
    if (kind >= 12 && kind <= 14) {
        _addKey(kSignalNavicEna, navic);
        _addKey(0x1031001D, navic);
    }
    if (!_sendValsetAcked()) {
        return false;
    }

    _valsetBegin();
    _addKey(kSignalSbasEna, sbas);
    if (sbas) {
        _addKey(kSignalSbasL1ca, 1);
    }
    if (!_sendValset()) {
        return false;
    }
    (void) _waitForAck(kCfgValset, kAckTimeoutMs, kAckTimeoutMs);
    return true;
}

void GPSDriverUBX::_addPortRtcmRate(uint32_t port, uint32_t i2cKey, uint8_t rate)
{
    _addKey(i2cKey + port, rate);
}

bool GPSDriverUBX::_configurePortMode()
{
    const auto uart2Serial = [this] {
        _addKey(kUart2Stopbits, 1);
        _addKey(kUart2Databits, 0);
        _addKey(kUart2Parity, 0);
    };
    const auto msm = [this](uint32_t port) {
        const uint8_t msm4 = _settings.useMsm7 ? 0 : 1;
        for (const uint32_t key : {kMsgRtcm1074, kMsgRtcm1084, kMsgRtcm1094, kMsgRtcm1124}) {
            _addPortRtcmRate(port, key, msm4);
        }
        for (const uint32_t key : {kMsgRtcm1077, kMsgRtcm1087, kMsgRtcm1097, kMsgRtcm1127}) {
            _addPortRtcmRate(port, key, uint8_t(1 - msm4));
        }
        if (_boardKind == 10) {
            _addPortRtcmRate(port, kMsgRtcm4072, 1);
        }
    };

    _valsetBegin();
    switch (_settings.portMode) {
    case Normal:
        if (_settings.useMsm7) {
            _addKey(kUart1OutProt + kProtUbx, 1);
            _addKey(kUart1OutProt + kProtRtcm3, 1);
            for (const uint32_t key : {kMsgRtcm1230, kMsgRtcm1077, kMsgRtcm1087, kMsgRtcm1097, kMsgRtcm1127}) {
                _addPortRtcmRate(kPortUart1, key, 1);
            }
        }
        break;
    case RoverWithMovingBase:
    case RoverWithStaticBaseUart2:
        _addKey(kUart1OutProt + kProtUbx, 1);
        _addKey(kUart1OutProt + kProtRtcm3, 0);
        uart2Serial();
        _addKey(kUart2InProt + kProtUbx, 0);
        _addKey(kUart2InProt + kProtRtcm3, 1);
        _addKey(kUart2InProt + kProtNmea, 0);
        _addKey(kUart2OutProt + kProtUbx, 0);
        _addKey(kUart2OutProt + kProtRtcm3, 0);
        _addKey(kUart2Baudrate, uint32_t(_settings.uart2BaudRate));
        break;
    case MovingBase:
        uart2Serial();
        _addKey(kUart2InProt + kProtUbx, 0);
        _addKey(kUart2InProt + kProtRtcm3, 1);
        _addKey(kUart2InProt + kProtNmea, 0);
        _addKey(kUart2OutProt + kProtUbx, 0);
        _addKey(kUart2OutProt + kProtRtcm3, 1);
        _addKey(kUart2Baudrate, uint32_t(_settings.uart2BaudRate));
        _addPortRtcmRate(kPortUart2, kMsgRtcm1230, 1);
        msm(kPortUart2);
        break;
    case RoverWithMovingBaseUart1:
    case MovingBaseUart1:
        _addKey(kUart1InProt + kProtUbx, 1);
        _addKey(kUart1InProt + kProtRtcm3, 1);
        _addKey(kUart1InProt + kProtNmea, 0);
        _addKey(kUart1OutProt + kProtUbx, 1);
        _addKey(kUart1OutProt + kProtRtcm3, _settings.portMode == MovingBaseUart1 ? 1 : 0);
        if (_settings.portMode == MovingBaseUart1) {
            _addPortRtcmRate(kPortUart1, kMsgRtcm1230, 1);
            msm(kPortUart1);
        }
        break;
    case NmeaOutputUart2:
        uart2Serial();
        _addKey(kUart2InProt + kProtUbx, 0);
        _addKey(kUart2InProt + kProtRtcm3, 0);
        _addKey(kUart2InProt + kProtNmea, 0);
        _addKey(kUart2OutProt + kProtNmea, 1);
        _addKey(kUart2OutProt + kProtUbx, 0);
        _addKey(kUart2OutProt + kProtRtcm3, 0);
        _addKey(kUart2Baudrate, uint32_t(_settings.uart2BaudRate));
        break;
    default:
        break;
    }
    // Nothing to say for this port mode: no message at all.
    return _valsetLength == 4 || _sendValsetAcked();
}

int GPSDriverUBX::_configureLegacy()
{
    uint8_t rate[6] = {};
    put16(rate, 200);
    put16(rate + 2, 1);
    if (!_sendAndWait(kClassCfg, kIdCfgRate, rate, sizeof(rate))) {
        return -1;
    }

    uint8_t nav5[36] = {};
    put16(nav5, 0x0005);
    nav5[2] = _settings.dynamicModel;
    nav5[3] = 2; // 3D only
    if (!_sendAndWait(kClassCfg, kIdCfgNav5, nav5, sizeof(nav5))) {
        return -1;
    }

    if (_constellations != 0) {
        struct Block { uint8_t gnssId; uint32_t bit; uint8_t reserved; uint8_t max; };
        static constexpr Block kBlocks[] = {
            {0, GnssGps, 8, 16}, {5, GnssGps, 0, 3}, {1, GnssSbas, 1, 3}, {2, GnssGalileo, 4, 8},
            {3, GnssBeidou, 8, 16}, {6, GnssGlonass, 8, 14}, {4, 0, 0, 0},
        };
        uint8_t gnss[4 + 8 * 7] = {};
        gnss[2] = 0xFF;
        gnss[3] = 7;
        for (int i = 0; i < 7; ++i) {
            uint8_t *p = gnss + 4 + 8 * i;
            p[0] = kBlocks[i].gnssId;
            if (kBlocks[i].bit != 0 && (_constellations & kBlocks[i].bit)) {
                p[1] = kBlocks[i].reserved;
                p[2] = kBlocks[i].max;
                put32(p + 4, 0x00010001);
            }
        }
        if (!_sendAndWait(kClassCfg, kIdCfgGnss, gnss, sizeof(gnss))) {
            return -1;
        }
    }

    if (!_sendCfgMsg(kClassNav, kIdNavPvt, 1)) {
        return -1;
    }
    if (_waitForAck(ubxMessage(kClassCfg, kIdCfgMsg), kAckTimeoutMs, kAckTimeoutMs) == 0) {
        _usesNavPvt = true;
    } else {
        _usesNavPvt = false;
        if (!_sendCfgMsgAcked(kClassNav, kIdNavTimeutc, 5) || !_sendCfgMsgAcked(kClassNav, kIdNavPosllh, 1)
            || !_sendCfgMsgAcked(kClassNav, kIdNavSol, 1) || !_sendCfgMsgAcked(kClassNav, kIdNavVelned, 1)) {
            return -1;
        }
    }
    if (!_sendCfgMsgAcked(kClassNav, kIdNavStatus, 1) || !_sendCfgMsgAcked(kClassNav, kIdNavDop, 1)
        || !_sendCfgMsgAcked(kClassNav, kIdNavSvinfo, _satellites ? 5 : 0)
        || !_sendCfgMsgAcked(kClassMon, kIdMonHw, 1)) {
        return -1;
    }
    return 0;
}

int GPSDriverUBX::_enableRtcmOutput(bool oneHz)
{
    _startRtcmSwitch(oneHz);
    while (_rtcmSwitch.state == RtcmOutputSwitch::Pending) {
        (void) receive(uint32_t(kAckTimeoutMs));
        _rtcmSwitchTick();
    }
    return _rtcmSwitch.state == RtcmOutputSwitch::On ? 0 : -1;
}

void GPSDriverUBX::_startRtcmSwitch(bool oneHz)
{
    _rtcmSwitch = RtcmSwitch();
    _rtcmSwitch.state = RtcmOutputSwitch::Pending;
    _rtcmSwitch.oneHz = oneHz;
    _rtcmSwitch.tries = 1;
    _sendRtcmSwitchFrom(0);
}

int GPSDriverUBX::_rtcmSwitchMessageCount() const
{
    if (_usesValset) {
        return 1;
    }
    return (_rtcmSwitch.oneHz ? 1 : 0) + 1 + int(std::size(kLegacyRtcmRates));
}

uint16_t GPSDriverUBX::_rtcmSwitchAckFor(int index) const
{
    if (_usesValset) {
        return kCfgValset;
    }
    return _rtcmSwitch.oneHz && index == 0 ? ubxMessage(kClassCfg, kIdCfgRate) : ubxMessage(kClassCfg, kIdCfgMsg);
}

bool GPSDriverUBX::_sendRtcmSwitchMessage(int index)
{
    if (_usesValset) {
        _valsetBegin();
        if (_rtcmSwitch.oneHz) {
            _addKey(kRateMeas, 1000);
        }
        for (const uint32_t key : kBaseRtcmMessages) {
            _addMessageRate(key, 1);
        }
        _addMessageRate(kMsgNavSvin, 0);
        return _sendValset();
    }
    if (_rtcmSwitch.oneHz) {
        if (index == 0) {
            uint8_t rate[6] = {};
            put16(rate, 1000);
            put16(rate + 2, 1);
            return _sendMessage(kClassCfg, kIdCfgRate, rate, sizeof(rate));
        }
        --index;
    }
    if (index == 0) {
        return _sendCfgMsg(kClassNav, kIdNavSvin, 0);
    }
    return _sendCfgMsg(kClassRtcm3, kLegacyRtcmRates[index - 1][0], kLegacyRtcmRates[index - 1][1]);
}

void GPSDriverUBX::_sendRtcmSwitchFrom(int index)
{
    for (int i = index; i < _rtcmSwitchMessageCount(); ++i) {
        if (!_sendRtcmSwitchMessage(i)) {
            _finishRtcmSwitch(RtcmOutputSwitch::Failed);
            return;
        }
    }
    _rtcmSwitch.deadlineUs = _now() + kAckTimeoutMs * 1000u;
}

void GPSDriverUBX::_rtcmSwitchAck(uint16_t message, bool acked)
{
    // Acknowledgements of a message sent twice come twice: the spare ones find nothing pending.
    if (_rtcmSwitch.state != RtcmOutputSwitch::Pending || message != _rtcmSwitchAckFor(_rtcmSwitch.acked)) {
        return;
    }
    if (!acked) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "RTCM output refused by the receiver (message %d of %d)",
                            _rtcmSwitch.acked + 1, _rtcmSwitchMessageCount());
        _finishRtcmSwitch(RtcmOutputSwitch::Failed);
        return;
    }
    if (++_rtcmSwitch.acked == _rtcmSwitchMessageCount()) {
        _finishRtcmSwitch(RtcmOutputSwitch::On);
        return;
    }
    _rtcmSwitch.deadlineUs = _now() + kAckTimeoutMs * 1000u;
}

void GPSDriverUBX::_rtcmSwitchTick()
{
    if (_rtcmSwitch.state != RtcmOutputSwitch::Pending || _now() <= _rtcmSwitch.deadlineUs) {
        return;
    }
    if (_rtcmSwitch.tries >= kRtcmSwitchTries) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "RTCM output not acknowledged by the receiver (%d of %d)",
                            _rtcmSwitch.acked, _rtcmSwitchMessageCount());
        _finishRtcmSwitch(RtcmOutputSwitch::Failed);
        return;
    }
    ++_rtcmSwitch.tries;
    _sendRtcmSwitchFrom(_rtcmSwitch.acked);
}

void GPSDriverUBX::_finishRtcmSwitch(RtcmOutputSwitch state)
{
    _rtcmSwitch.state = state;
    if (state == RtcmOutputSwitch::On) {
        GPSDriverLog::write(GPSDriverLog::Level::Info, "RTCM output switched on");
    }
}

int GPSDriverUBX::_configureBaseStation()
{
    if (_outputMode != RtcmOnly) {
        return -1;
    }
    if (_usesValset) {
        _valsetBegin();
        for (const uint32_t key : kBaseRtcmMessages) {
            _addMessageRate(key, 0);
        }
        if (_sendValset()) {
            (void) _waitForAck(kCfgValset, kAckTimeoutMs, kAckTimeoutMs);
        }

        _valsetBegin();
        if (_baseStationMode == FixedPosition) {
            int32_t lat = 0, lon = 0, height = 0;
            int8_t latHp = 0, lonHp = 0, heightHp = 0;
            splitHighPrecision(_fixedLatitudeDeg, 1e9, lat, latHp);
            splitHighPrecision(_fixedLongitudeDeg, 1e9, lon, lonHp);
            splitHighPrecision(double(_fixedAltitudeM), 1e4, height, heightHp);
            _addKey(kTmodeMode, 2);
            _addKey(kTmodePosType, 1);
            _addKey(kTmodeLat, uint32_t(lat));
            _addKey(kTmodeLatHp, uint8_t(latHp));
            _addKey(kTmodeLon, uint32_t(lon));
            _addKey(kTmodeLonHp, uint8_t(lonHp));
            _addKey(kTmodeHeight, uint32_t(height));
            _addKey(kTmodeHeightHp, uint8_t(heightHp));
            _addKey(kTmodeFixedPosAcc, uint32_t(std::trunc(double(_fixedAccuracyMm) * 10.0)));
            return _sendValsetAcked() ? _enableRtcmOutput(true) : -1;
        }
        _addKey(kTmodeMode, 1);
        _addKey(kTmodeSvinMinDur, _surveyInMinDuration);
        _addKey(kTmodeSvinAccLimit, _surveyInAccuracyLimit);
        _addMessageRate(kMsgNavSvin, 5);
        return _sendValsetAcked() ? 0 : -1;
    }

    for (const uint8_t id : {uint8_t(0x05), uint8_t(0x4D), uint8_t(0x57), uint8_t(0xE6), uint8_t(0x61), uint8_t(0x7F)}) {
        (void) _sendCfgMsg(kClassRtcm3, id, 0);
    }
    uint8_t tmode[40] = {};
    if (!_sendMessage(kClassCfg, kIdCfgTmode3, tmode, sizeof(tmode))) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "TMODE3 failed. Device w/o base station support?");
        return -1;
    }
    if (_waitForAck(ubxMessage(kClassCfg, kIdCfgTmode3), kAckTimeoutMs, kAckTimeoutMs) < 0) {
        return -1;
    }
    if (_baseStationMode == FixedPosition) {
        int32_t lat = 0, lon = 0, height = 0;
        int8_t latHp = 0, lonHp = 0, heightHp = 0;
        splitHighPrecision(_fixedLatitudeDeg, 1e9, lat, latHp);
        splitHighPrecision(_fixedLongitudeDeg, 1e9, lon, lonHp);
        splitHighPrecision(double(_fixedAltitudeM), 1e4, height, heightHp);
        put16(tmode + 2, 0x0102);
        put32(tmode + 4, uint32_t(lat));
        put32(tmode + 8, uint32_t(lon));
        put32(tmode + 12, uint32_t(height));
        tmode[16] = uint8_t(latHp);
        tmode[17] = uint8_t(lonHp);
        tmode[18] = uint8_t(heightHp);
        put32(tmode + 20, uint32_t(std::trunc(double(_fixedAccuracyMm) * 10.0)));
        return _sendAndWait(kClassCfg, kIdCfgTmode3, tmode, sizeof(tmode)) ? _enableRtcmOutput(true) : -1;
    }
    put16(tmode + 2, 0x0001);
    put32(tmode + 24, _surveyInMinDuration);
    put32(tmode + 28, _surveyInAccuracyLimit);
    if (!_sendAndWait(kClassCfg, kIdCfgTmode3, tmode, sizeof(tmode))) {
        return -1;
    }
    return _sendCfgMsgAcked(kClassNav, kIdNavSvin, 5) ? 0 : -1;
}

int GPSDriverUBX::reset(GPSRestartType type)
{
    uint16_t mask = 0;
    switch (type) {
    case GPSRestartType::Hot: mask = 0x0000; break;
    case GPSRestartType::Warm: mask = 0x0001; break;
    case GPSRestartType::Cold: mask = 0xFFFF; break;
    default: return -2;
    }
    uint8_t payload[4] = {};
    put16(payload, mask);
    payload[2] = 1; // controlled software reset
    return _sendMessage(kClassCfg, kIdCfgRst, payload, sizeof(payload)) ? 0 : -2;
}

// ---- reception ----

int GPSDriverUBX::receive(uint32_t timeoutMs)
{
    const uint64_t deadline = _now() + uint64_t(timeoutMs) * 1000u;
    int result = 0;
    for (;;) {
        if (_configured) {
            if (_gotPosition && _gotVelocity) {
                _gotPosition = _gotVelocity = false;
                return result;
            }
        } else if (result != 0) {
            _gotPosition = _gotVelocity = false;
            return result;
        }

        uint8_t buffer[kUbxReadChunk];
        const int readTimeout = (_gotPosition || _gotVelocity) ? 8 : int(timeoutMs);
        int count = _read(buffer, kUbxReadChunk, readTimeout);
        if (count < 0) {
            GPSDriverLog::write(GPSDriverLog::Level::Warning, "ubx poll_or_read err");
            return -1;
        }
        count = count > kUbxReadChunk ? kUbxReadChunk : count;
        for (int i = 0; i < count; ++i) {
            if (_rtcm && _rtcm->addByte(buffer[i])) {
                (void) _call(GPSCallbackKind::RtcmOutput, const_cast<uint8_t *>(_rtcm->buffer()), _rtcm->length());
                _decodeInit();
                _rtcm->reset();
                continue;
            }
            result |= _parseChar(buffer[i]);
        }
        _rtcmSwitchTick();
        if (_now() > deadline) {
            return -1;
        }
    }
}

void GPSDriverUBX::_decodeInit()
{
    _decodeState = DecodeState::Sync1;
    _checksumA = 0;
    _checksumB = 0;
    _payloadCount = 0;
}

int GPSDriverUBX::_parseChar(uint8_t byte)
{
    switch (_decodeState) {
    case DecodeState::Sync1:
        if (byte == 0xB5) {
            _decodeState = DecodeState::Sync2;
        }
        return 0;
    case DecodeState::Sync2:
        _decodeState = byte == 0x62 ? DecodeState::Class : DecodeState::Sync1;
        return 0;
    case DecodeState::Class:
        checksum(&byte, 1, _checksumA, _checksumB);
        _message = byte;
        _decodeState = DecodeState::Id;
        return 0;
    case DecodeState::Id:
        checksum(&byte, 1, _checksumA, _checksumB);
        _message = uint16_t(_message | (uint16_t(byte) << 8));
        _decodeState = DecodeState::Length1;
        return 0;
    case DecodeState::Length1:
        checksum(&byte, 1, _checksumA, _checksumB);
        _payloadLength = byte;
        _decodeState = DecodeState::Length2;
        return 0;
    case DecodeState::Length2:
        checksum(&byte, 1, _checksumA, _checksumB);
        _payloadLength = uint16_t(_payloadLength | (uint16_t(byte) << 8));
        _payloadCount = 0;
        _handlingForHeader();
        if (_handling == Handling::Discard || _handling == Handling::SwitchOff) {
            const bool switchOff = _handling == Handling::SwitchOff;
            _decodeInit();
            if (switchOff) {
                _switchOff();
            }
            return 0;
        }
        _decodeState = _payloadLength == 0 ? DecodeState::ChecksumA : DecodeState::Payload;
        return 0;
    case DecodeState::Payload:
        checksum(&byte, 1, _checksumA, _checksumB);
        _storePayloadByte(byte);
        if (++_payloadCount >= _payloadLength) {
            _decodeState = DecodeState::ChecksumA;
        }
        return 0;
    case DecodeState::ChecksumA:
        if (byte == _checksumA) {
            _decodeState = DecodeState::ChecksumB;
        } else {
            _decodeInit();
        }
        return 0;
    case DecodeState::ChecksumB: {
        const bool good = byte == _checksumB;
        // Back to the start before decoding: a decoder that waits for a reply reads afresh.
        _decodeInit();
        if (!good) {
            return 0;
        }
        const int result = _handling == Handling::Decode ? _decodeMessage() : 0;
        if (_rtcm) {
            _rtcm->reset();
        }
        if (result != 0) {
            _gps->timeRelativeUs = int32_t(uint32_t(_lastTimeUpdateUs) - uint32_t(_gps->timestamp));
        }
        return result;
    }
    }
    return 0;
}

void GPSDriverUBX::_handlingForHeader()
{
    const uint16_t length = _payloadLength;
    const auto whenConfigured = [this] { return _configured ? Handling::Decode : Handling::Ignore; };
    const auto superseded = [this] {
        if (!_configured) {
            return Handling::Ignore;
        }
        return _usesNavPvt ? Handling::SwitchOff : Handling::Decode;
    };
    const auto checked = [](bool ok, Handling handling) { return ok ? handling : Handling::Discard; };

    switch (_message) {
    case kInfError:
    case kInfWarning:
    case kInfNotice:
    case kInfDebug:
        _payloadLength = length > kInfMaxLength ? kInfMaxLength : length;
        _handling = Handling::Decode;
        return;
    case kAckAck:
    case kAckNak:
        // After configure only the RTCM output switch still waits for acknowledgements.
        _handling = checked(length == 2, _configured && _rtcmSwitch.state != RtcmOutputSwitch::Pending
                                             ? Handling::Ignore
                                             : Handling::Decode);
        return;
    case kNavPosllh: _handling = checked(length == 28, superseded()); return;
    case kNavSol: _handling = checked(length == 52, superseded()); return;
    case kNavVelned: _handling = checked(length == 36, superseded()); return;
    case kNavTimeutc: _handling = checked(length == 20, superseded()); return;
    case kNavStatus: _handling = checked(length == 16, whenConfigured()); return;
    case kNavDop: _handling = checked(length == 18, whenConfigured()); return;
    case kMonHw: _handling = checked(length == 56 || length == 60 || length == 68, whenConfigured()); return;
    case kNavHpposllh: _handling = checked(length == 36, whenConfigured()); return;
    case kRxmRtcm: _handling = checked(length == 8, whenConfigured()); return;
    case kMonRf: {
        const bool ok = length >= 28 && (length - 4) % 24 == 0 && (length - 4) / 24 <= 10;
        _handling = checked(ok, whenConfigured());
        return;
    }
    case kNavSvin: _handling = checked(length == 40, whenConfigured()); return;
    case kNavRelposned: _handling = checked(length == 64, whenConfigured()); return;
    case kNavPvt:
        if (length != 84 && length != 92) {
            _handling = Handling::Discard;
        } else if (!_configured) {
            _handling = Handling::Ignore;
        } else {
            _handling = _usesNavPvt ? Handling::Decode : Handling::SwitchOff;
        }
        return;
    case kMonVer:
        _handling = Handling::Decode;
        return;
    case kNavSvinfo:
    case kNavSat:
        if (!_satellites) {
            _handling = Handling::SwitchOff;
        } else if (!_configured) {
            _handling = Handling::Ignore;
        } else {
            *_satellites = satellite_info_s();
            _handling = Handling::Decode;
        }
        return;
    default:
        _handling = Handling::SwitchOff;
        return;
    }
}

void GPSDriverUBX::_switchOff()
{
    const uint64_t now = _now();
    if (_switchedOffOnce && now - _lastSwitchOffUs <= 1000000u) {
        return;
    }
    const uint8_t cls = uint8_t(_message);
    const uint8_t id = uint8_t(_message >> 8);
    if (_usesValset) {
        uint32_t key = 0;
        switch (_message) {
        case kNavTimegps: key = kMsgNavTimegps; break;
        case kRxmRawx: key = kMsgRxmRawx; break;
        case kRxmSfrbx: key = kMsgRxmSfrbx; break;
        default: return;
        }
        if (!_configured) {
            return;
        }
        _valsetBegin();
        _addMessageRate(key, 0);
        (void) _sendValset();
    } else {
        (void) _sendCfgMsg(cls, id, 0);
    }
    _switchedOffOnce = true;
    _lastSwitchOffUs = now;
}

void GPSDriverUBX::_storePayloadByte(uint8_t byte)
{
    const int index = _payloadCount;
    switch (_message) {
    case kMonVer:
        if (index < kMonVerFixed) {
            _payload[index] = byte;
            return;
        }
        if (index == kMonVerFixed) {
            char hw[11] = {};
            std::memcpy(hw, _payload + 30, 10);
            static constexpr struct { const char *hw; uint8_t kind; } kBoards[] = {
                {"00040005", 5}, {"00040007", 6}, {"00070000", 7}, {"00080000", 8},
                {"00190000", 9}, {"000A0000", 11}, {"000B0000", 14},
            };
            bool known = false;
            for (const auto &board : kBoards) {
                if (std::strncmp(hw, board.hw, 10) == 0) {
                    _boardKind = board.kind;
                    known = true;
                    break;
                }
            }
            if (!known) {
                char text[48];
                GPSDriverLog::printable(reinterpret_cast<const uint8_t *>(hw), 10u, text, sizeof(text));
                GPSDriverLog::write(GPSDriverLog::Level::Warning, "unknown board hw: %s", text);
            }
        }
        _payload[(index - kMonVerFixed) % kMonVerExtension] = byte;
        if ((index - kMonVerFixed) % kMonVerExtension == kMonVerExtension - 1) {
            _monVerExtension();
        }
        return;
    case kNavSvinfo:
    case kNavSat: {
        if (_handling != Handling::Decode && _handling != Handling::Ignore) {
            return;
        }
        if (index < kSatelliteHeader) {
            _payload[index] = byte;
            if (index == kSatelliteHeader - 1) {
                const uint8_t count = _message == kNavSat ? _payload[5] : _payload[4];
                _satellites->satelliteCount =
                    count > satellite_info_s::kMaxSatellites ? uint8_t(satellite_info_s::kMaxSatellites) : count;
            }
            return;
        }
        const int block = (index - kSatelliteHeader) / kSatelliteBlock;
        const int offset = (index - kSatelliteHeader) % kSatelliteBlock;
        if (block >= satellite_info_s::kMaxSatellites) {
            return;
        }
        _payload[offset] = byte;
        if (offset != kSatelliteBlock - 1) {
            return;
        }
        if (_message == kNavSvinfo) {
            _satellites->satelliteIds[block] = _payload[1];
            _satellites->nmeaNumbers[block] = _payload[1];
            _satellites->usedFlags[block] = _payload[2] & 1;
            _satellites->elevationsDeg[block] = uint8_t(int8_t(_payload[5]));
            _satellites->azimuths[block] = scaledAzimuth(i16(_payload + 6));
            _satellites->signalStrengths[block] = _payload[4];
        } else {
            const uint8_t number = nmeaNumber(_payload[0], _payload[1]);
            _satellites->satelliteIds[block] = number;
            _satellites->nmeaNumbers[block] = number;
            _satellites->usedFlags[block] = (u32(_payload + 8) >> 3) & 1;
            _satellites->elevationsDeg[block] = uint8_t(int8_t(_payload[3]));
            _satellites->azimuths[block] = scaledAzimuth(i16(_payload + 4));
            _satellites->signalStrengths[block] = _payload[2];
        }
        return;
    }
    default:
        if (_handling == Handling::Decode && index < kPayloadBufferSize) {
            _payload[index] = byte;
        }
        return;
    }
}

void GPSDriverUBX::_monVerExtension()
{
    char text[kMonVerExtension + 1] = {};
    std::memcpy(text, _payload, kMonVerExtension);
    char shown[4 * kMonVerExtension + 1];
    if (const char *fw = std::strstr(text, "FWVER=")) {
        const char *value = fw + 6;
        GPSDriverLog::printable(reinterpret_cast<const uint8_t *>(value), std::strlen(value), shown, sizeof(shown));
        GPSDriverLog::write(GPSDriverLog::Level::Info, "u-blox firmware version: %s", shown);
        if (_boardKind == 9 && std::strstr(text, "HPGL1L5")) {
            _boardKind = 12;
        }
    }
    if (const char *prot = std::strstr(text, "PROTVER=")) {
        const char *value = prot + 8;
        GPSDriverLog::printable(reinterpret_cast<const uint8_t *>(value), std::strlen(value), shown, sizeof(shown));
        GPSDriverLog::write(GPSDriverLog::Level::Info, "u-blox protocol version: %s", shown);
    }
    if (const char *mod = std::strstr(text, "MOD=")) {
        const char *value = mod + 4;
        if (_boardKind == 11 && std::strstr(value, "DAN-F10N")) {
            _boardKind = 13;
        } else if (_boardKind == 9 && std::strstr(value, "F9P")) {
            _boardKind = 10;
        }
        GPSDriverLog::printable(reinterpret_cast<const uint8_t *>(value), std::strlen(value), shown, sizeof(shown));
        GPSDriverLog::write(GPSDriverLog::Level::Info, "u-blox module: %s", shown);
    }
}

int GPSDriverUBX::_decodeMessage()
{
    const uint8_t *p = _payload;
    const uint64_t now = _now();
    switch (_message) {
    case kInfError:
    case kInfWarning: {
        char text[4 * kInfMaxLength + 1];
        GPSDriverLog::printable(p, _payloadLength, text, sizeof(text));
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "ubx msg: %s", text);
        return 0;
    }
    case kInfNotice:
    case kInfDebug:
        return 0;
    case kAckAck:
    case kAckNak:
        _rtcmSwitchAck(ubxMessage(p[0], p[1]), _message == kAckAck);
        if (_ackState == AckState::Waiting && _ackWaitingFor == ubxMessage(p[0], p[1])) {
            _ackState = _message == kAckAck ? AckState::Acked : AckState::Nacked;
        }
        return 1;
    case kMonVer:
        if (_ackState == AckState::Waiting && _ackWaitingFor == kMonVer) {
            _ackState = AckState::Acked;
        }
        return 1;
    case kNavPosllh:
        _gps->latitudeDeg = i32(p + 8) * 1e-7;
        _gps->longitudeDeg = i32(p + 4) * 1e-7;
        _gps->altitudeMslM = i32(p + 16) * 1e-3;
        _gps->altitudeEllipsoidM = i32(p + 12) * 1e-3;
        _gps->horizontalAccuracyM = float(u32(p + 20) * 1e-3);
        _gps->verticalAccuracyM = float(u32(p + 24) * 1e-3);
        _gps->timestamp = now;
        ++_positionUpdateCount;
        _gotPosition = true;
        return 1;
    case kNavStatus:
        _gps->spoofingState = (p[7] >> 3) & 3;
        return 1;
    case kNavDop:
        _gps->hdop = float(u16(p + 12) * 0.01);
        _gps->vdop = float(u16(p + 10) * 0.01);
        return 1;
    case kNavSol:
        _gps->fixType = p[10];
        _gps->speedAccuracyMps = float(u32(p + 40) * 0.01);
        _gps->satellitesUsed = p[47];
        return 1;
    case kNavPvt:
        return _decodeNavPvt();
    case kMonHw:
        if (_payloadLength == 56) {
            return 0;
        }
        _gps->noisePerMs = u16(p + 16);
        _gps->agcCount = u16(p + 18);
        _gps->jammingIndicator = p[_payloadLength == 60 ? 45 : 53];
        return 1;
    case kNavVelned:
        _gps->groundSpeedMps = float(u32(p + 20) * 0.01);
        _gps->velNorthMps = float(i32(p + 4) * 0.01);
        _gps->velEastMps = float(i32(p + 8) * 0.01);
        _gps->velDownMps = float(i32(p + 12) * 0.01);
        _gps->courseRad = float(degreesToRadians(i32(p + 24) * 1e-5));
        _gps->courseAccuracyRad = float(degreesToRadians(u32(p + 32) * 1e-5));
        _gps->velocityValid = true;
        ++_velocityUpdateCount;
        _gotVelocity = true;
        return 1;
    case kNavHpposllh:
        if (p[3] != 0 || _gps->fixType != 6) {
            return 0;
        }
        _gps->latitudeDeg = i32(p + 12) * 1e-7 + int8_t(p[25]) * 1e-9;
        _gps->longitudeDeg = i32(p + 8) * 1e-7 + int8_t(p[24]) * 1e-9;
        _gps->altitudeMslM = i32(p + 20) * 1e-3 + int8_t(p[27]) * 1e-4;
        _gps->altitudeEllipsoidM = i32(p + 16) * 1e-3 + int8_t(p[26]) * 1e-4;
        _gps->horizontalAccuracyM = float(u32(p + 28) * 1e-4);
        _gps->verticalAccuracyM = float(u32(p + 32) * 1e-4);
        _gps->timestamp = now;
        ++_positionUpdateCount;
        _gotPosition = true;
        return 1;
    case kNavTimeutc:
        if (p[19] & 0x04) {
            int64_t seconds = utcSeconds(u16(p + 12), p[14], p[15], p[16], p[17], p[18]);
            int64_t nano = i32(p + 8);
            if (nano < 0) {
                seconds -= 1;
                nano += 1000000000;
            }
            _setUtcTime(*_gps, seconds, nano);
        }
        _lastTimeUpdateUs = now;
        return 1;
    case kNavSvinfo:
    case kNavSat:
        _satellites->timestamp = now;
        return 2;
    case kRxmRtcm:
        _gps->rtcmCrcFailed = p[1] & 1;
        _gps->rtcmMessageUsed = (p[1] >> 1) & 3;
        return 1;
    case kMonRf:
        _gps->noisePerMs = u16(p + 4 + 12);
        _gps->jammingIndicator = p[4 + 16];
        _gps->jammingState = p[4 + 1];
        return 1;
    case kNavSvin:
        return _decodeNavSvin();
    case kNavRelposned:
        return _decodeNavRelposned();
    default:
        return 0;
    }
}

int GPSDriverUBX::_decodeNavPvt()
{
    const uint8_t *p = _payload;
    const uint8_t flags = p[21];
    if (flags & 0x01) {
        uint8_t fix = p[20];
        if (flags & 0x02) {
            fix = 4;
        }
        const uint8_t carrier = (flags >> 6) & 3;
        if (carrier == 1) {
            fix = 5;
        } else if (carrier == 2) {
            fix = 6;
        }
        _gps->fixType = fix;
        _gps->velocityValid = true;
    } else {
        _gps->fixType = 0;
        _gps->velocityValid = false;
    }
    _gps->satellitesUsed = p[23];

    // With an RTK fixed solution the position comes from NAV-HPPOSLLH.
    if (_gps->fixType != 6) {
        _gps->latitudeDeg = i32(p + 28) * 1e-7;
        _gps->longitudeDeg = i32(p + 24) * 1e-7;
        _gps->altitudeMslM = i32(p + 36) * 1e-3;
        _gps->altitudeEllipsoidM = i32(p + 32) * 1e-3;
        _gps->horizontalAccuracyM = float(u32(p + 40) * 1e-3);
        _gps->verticalAccuracyM = float(u32(p + 44) * 1e-3);
        ++_positionUpdateCount;
        _gotPosition = true;
    }

    _gps->speedAccuracyMps = float(u32(p + 68) * 1e-3);
    _gps->groundSpeedMps = float(i32(p + 60) * 1e-3);
    _gps->velNorthMps = float(i32(p + 48) * 1e-3);
    _gps->velEastMps = float(i32(p + 52) * 1e-3);
    _gps->velDownMps = float(i32(p + 56) * 1e-3);
    _gps->courseRad = float(degreesToRadians(i32(p + 64) * 1e-5));
    _gps->courseAccuracyRad = float(degreesToRadians(u32(p + 72) * 1e-5));

    if ((p[11] & 7) == 7) {
        int64_t seconds = utcSeconds(u16(p + 4), p[6], p[7], p[8], p[9], p[10]);
        int64_t nano = i32(p + 16);
        if (nano < 0) {
            seconds -= 1;
            nano += 1000000000;
        }
        _setUtcTime(*_gps, seconds, nano);
    }

    const uint64_t now = _now();
    _gps->timestamp = now;
    _lastTimeUpdateUs = now;
    ++_velocityUpdateCount;
    _gotVelocity = true;
    return 1;
}

int GPSDriverUBX::_decodeNavSvin()
{
    const uint8_t *p = _payload;
    const double x = (i32(p + 12) + int8_t(p[24]) * 0.01) * 0.01;
    const double y = (i32(p + 16) + int8_t(p[25]) * 0.01) * 0.01;
    const double z = (i32(p + 20) + int8_t(p[26]) * 0.01) * 0.01;

    // Bowring's closed form on WGS-84.
    constexpr double a = 6378137.0;
    constexpr double b = 6356752.314245179;
    constexpr double e2 = 0.0066943799901414;
    const double pxy = std::sqrt(x * x + y * y);
    const double theta = std::atan2(z * a, pxy * b);
    const double longitude = std::atan2(y, x);
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    const double latitude = std::atan2(z + 42841.311513313565 * sinTheta * sinTheta * sinTheta,
                                       pxy - 42697.6727071805 * cosTheta * cosTheta * cosTheta);
    const double sinLat = std::sin(latitude);
    const double altitude = pxy / std::cos(latitude) - a / std::sqrt(1.0 - e2 * sinLat * sinLat);

    const uint8_t valid = p[36];
    const uint8_t active = p[37];
    SurveyInReport report;
    report.latitudeDeg = latitude * 57.29577951308232;
    report.longitudeDeg = longitude * 57.29577951308232;
    report.altitudeM = float(altitude);
    report.meanAccuracyMm = u32(p + 28) / 10;
    report.durationS = u32(p + 8);
    report.flags = uint8_t((valid ? SurveyInReport::kValid : 0) | (active ? SurveyInReport::kActive : 0));
    _surveyInStatus(report);

    // Once: the reports keep coming until the switch takes effect. Acknowledgements come
    // through later reception, so a slow receiver does not hold this message's decoding.
    if (valid == 1 && active == 0 && _rtcmSwitch.state == RtcmOutputSwitch::NotRequested) {
        _startRtcmSwitch(true);
        if (_rtcmSwitch.state == RtcmOutputSwitch::Failed) {
            return 0;
        }
    }
    return 1;
}

int GPSDriverUBX::_decodeNavRelposned()
{
    const uint8_t *p = _payload;
    const uint32_t flags = u32(p + 60);
    const double lengthCm = i32(p + 20) + int8_t(p[35]) * 0.01;
    const bool headingValid = (flags & (1u << 2)) && (flags & (1u << 4)) && (flags & (1u << 8)) && lengthCm < 1000.0;

    float heading = NAN;
    float headingAccuracy = NAN;
    if (headingValid) {
        double h = degreesToRadians(i32(p + 24) * 1e-5) - double(_settings.headingOffsetRad);
        if (h > M_PI) {
            h -= 2.0 * M_PI;
        } else if (h < -M_PI) {
            h += 2.0 * M_PI;
        }
        heading = float(h);
        headingAccuracy = float(degreesToRadians(u32(p + 52) * 1e-5));
    }
    _gps->headingRad = heading;
    _gps->headingAccuracyRad = headingAccuracy;

    RelativePositionReport report;
    report.timestamp = _now();
    report.timeOfWeekUs = uint64_t(u32(p + 4)) * 1000u;
    report.referenceStationId = u16(p + 2);
    report.north = float((i32(p + 8) + int8_t(p[32]) * 0.01) * 0.01);
    report.east = float((i32(p + 12) + int8_t(p[33]) * 0.01) * 0.01);
    report.down = float((i32(p + 16) + int8_t(p[34]) * 0.01) * 0.01);
    report.accuracyNorth = float(u32(p + 36) * 1e-4);
    report.accuracyEast = float(u32(p + 40) * 1e-4);
    report.accuracyDown = float(u32(p + 44) * 1e-4);
    report.headingRad = heading;
    report.headingAccuracyRad = headingAccuracy;
    report.length = float(lengthCm * 0.01);
    report.lengthAccuracy = float(u32(p + 48) * 1e-4);
    report.gnssFixOk = flags & 1;
    report.diffSolution = (flags >> 1) & 1;
    report.relativePositionValid = (flags >> 2) & 1;
    report.carrierSolutionFloat = (flags >> 3) & 1;
    report.carrierSolutionFixed = (flags >> 4) & 1;
    report.isMoving = (flags >> 5) & 1;
    report.referencePositionMissing = (flags >> 6) & 1;
    report.referenceObservationsMissing = (flags >> 7) & 1;
    report.headingValid = headingValid;
    report.relativePositionNormalized = (flags >> 9) & 1;
    (void) _call(GPSCallbackKind::RelativePosition, &report, int(sizeof(report)));
    return 1;
}
