#include "UBXConfigurator.h"

#include "GPSDriverLog.h"
#include "UBXLink.h"
#include "UBXProtocol.h"

#include <cmath>
#include <cstring>
#include <iterator>

using namespace UBXProtocol;

namespace {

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

// Signed degrees (or metres) in main units and the high-precision remainder.
void splitHighPrecision(double value, double scale, int32_t &main, int8_t &hp)
{
    const int64_t whole = int64_t(std::trunc(value * scale));
    main = int32_t(whole / 100);
    hp = int8_t(whole % 100);
}

} // namespace

UBXConfigurator::UBXConfigurator(UBXLink &link, const Settings &settings, bool withSatellites)
    : _link(link)
    , _settings(settings)
    , _withSatellites(withSatellites)
{
}

// ---- identity ----

void UBXConfigurator::identifyHardware(const char *hw)
{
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

void UBXConfigurator::identifyExtension(const uint8_t *field)
{
    char text[kMonVerExtension + 1] = {};
    std::memcpy(text, field, kMonVerExtension);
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

// ---- configuration ----

void UBXConfigurator::begin(const GPSHelper::GPSConfig &config)
{
    _outputMode = config.outputMode;
    _constellations = config.constellations;
    _i2cProtocolMask = config.i2cProtocolMask;
    _inProtoMask = _outputMode == GPSHelper::RtcmOnly ? 0x01 : 0x21;
    _outProtoMask = _outputMode == GPSHelper::PositionOnly ? 0x01 : 0x21;
}

bool UBXConfigurator::configurePort(uint32_t &baud, uint8_t restoreDefaults)
{
    if (_settings.interfaceType == uint8_t(GPSDriverUBX::Interface::Spi)) {
        return _configureSpi(restoreDefaults);
    }
    if (_settings.interfaceType == uint8_t(GPSDriverUBX::Interface::Uart)) {
        return _configureUart(baud, restoreDefaults);
    }
    return false;
}

bool UBXConfigurator::_configureSpi(uint8_t restoreDefaults)
{
    if (restoreDefaults == 1 && !_sendCfgCfg()) {
        return false;
    }
    _valsetBegin();
    _addKey(kSpiEnabled, 1);
    _addKey(kSpiMaxff, 1);
    _addKey(kSpiInProt + kProtUbx, 1);
    _addKey(kSpiInProt + kProtRtcm3, _outputMode != GPSHelper::RtcmOnly);
    _addKey(kSpiInProt + kProtNmea, 0);
    _addKey(kSpiOutProt + kProtUbx, 1);
    _addKey(kSpiOutProt + kProtRtcm3, _outputMode != GPSHelper::PositionOnly);
    _addKey(kSpiOutProt + kProtNmea, 0);
    if (_sendValsetAcked()) {
        _usesValset = true;
    } else {
        _usesValset = false;
        uint8_t prt[20] = {};
        prt[0] = 4; // SPI
        put32(prt + 4, 0x00000100);
        put16(prt + 12, _inProtoMask);
        put16(prt + 14, _outProtoMask);
        if (!_link.sendMessage(kClassCfg, kIdCfgPrt, prt, sizeof(prt))) {
            return false;
        }
        (void) _waitForAck(ubxMessage(kClassCfg, kIdCfgPrt));
    }
    return true;
}

bool UBXConfigurator::_configureUart(uint32_t &baud, uint8_t restoreDefaults)
{
    uint32_t target = baud == 0 ? 115200 : baud;
    if (_settings.portMode == GPSDriverUBX::RoverWithMovingBaseUart1
        || _settings.portMode == GPSDriverUBX::MovingBaseUart1) {
        target = 921600;
    }
    static constexpr uint32_t kCandidates[] = {38400, 57600, 9600, 115200, 230400, 460800, 921600};
    uint32_t current = 0;
    for (const uint32_t candidate : kCandidates) {
        if (baud != 0 && candidate != baud) {
            continue;
        }
        (void) _link.setLineSpeed(candidate);
        _link.drain();
        if (restoreDefaults == 1 && !_sendCfgCfg()) {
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
        if (_sendValsetAcked(GPSDriverUBX::kLongAckTimeoutMs)) {
            _usesValset = true;
            _valsetBegin();
            _addKey(kUart1Baudrate, target);
            if (!_sendValset()) {
                continue;
            }
            (void) _waitForAck(kCfgValset);
            current = candidate;
            break;
        }
        _usesValset = false;
        if (!_sendCfgPrt(candidate) || _waitForAck(ubxMessage(kClassCfg, kIdCfgPrt)) < 0) {
            continue;
        }
        if (baud == 0) {
            target = 38400;
        }
        if (!_sendCfgPrt(target)) {
            continue;
        }
        (void) _waitForAck(ubxMessage(kClassCfg, kIdCfgPrt));
        current = candidate;
        break;
    }
    if (current == 0) {
        return false;
    }
    if (current != target) {
        (void) _link.setLineSpeed(target);
        _link.drain();
    }
    baud = target;
    return true;
}

bool UBXConfigurator::pollVersion()
{
    return _link.sendMessage(kClassMon, kIdMonVer, nullptr, 0) && _waitForAck(kMonVer) == 0;
}

void UBXConfigurator::raiseDetectedLineSpeed(uint32_t requested, uint32_t &baud)
{
    if (_settings.interfaceType == uint8_t(GPSDriverUBX::Interface::Uart) && requested == 0 && _boardKind == 8) {
        if (_sendCfgPrt(115200)) {
            (void) _waitForAck(ubxMessage(kClassCfg, kIdCfgPrt));
        }
        (void) _link.setLineSpeed(115200);
        baud = 115200;
    }
}

int UBXConfigurator::configureMessages()
{
    return _usesValset ? _configureValset() : _configureLegacy();
}

int UBXConfigurator::_waitForAck(uint16_t message, uint64_t timeoutMs)
{
    return _link.waitForAck(message, timeoutMs, timeoutMs);
}

bool UBXConfigurator::_sendAndWait(uint8_t cls, uint8_t id, const void *payload, uint16_t length, uint64_t timeoutMs)
{
    return _link.sendMessage(cls, id, payload, length) && _waitForAck(ubxMessage(cls, id), timeoutMs) == 0;
}

void UBXConfigurator::_valsetBegin()
{
    std::memset(_valset, 0, 4);
    _valset[1] = 1; // RAM only: nothing is kept across a power cycle
    _valsetLength = 4;
}

void UBXConfigurator::_addKey(uint32_t key, uint32_t value)
{
    int size = 1;
    switch ((key >> 28) & 0x7) {
    case 3: size = 2; break;
    case 4: size = 4; break;
    default: size = 1; break;
    }
    if (_valsetLength + 4 + size > GPSDriverUBX::kValsetBufferSize) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "buf for CFG_VALSET too small");
        return;
    }
    put32(_valset + _valsetLength, key);
    _valsetLength += 4;
    for (int i = 0; i < size; ++i) {
        _valset[_valsetLength++] = uint8_t(value >> (8 * i));
    }
}

void UBXConfigurator::_addMessageRate(uint32_t i2cKey, uint8_t rate)
{
    if (_settings.interfaceType == uint8_t(GPSDriverUBX::Interface::Spi)) {
        _addKey(i2cKey + 4, rate);
        return;
    }
    _addKey(i2cKey + 1, rate);
    if (_boardKind != 11 && _boardKind != 13) {
        _addKey(i2cKey + 3, rate);
    }
}

bool UBXConfigurator::_sendValset()
{
    return _link.sendMessage(kClassCfg, kIdCfgValset, _valset, uint16_t(_valsetLength));
}

bool UBXConfigurator::_sendValsetAcked(uint64_t timeoutMs)
{
    return _sendValset() && _waitForAck(kCfgValset, timeoutMs) == 0;
}

bool UBXConfigurator::_sendCfgMsg(uint8_t cls, uint8_t id, uint8_t rate)
{
    if (_usesValset) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "FIXME: use of deprecated msg CFG_MSG (%i %i)",
                            int(ubxMessage(cls, id)), int(rate));
    }
    const uint8_t payload[3] = {cls, id, rate};
    return _link.sendMessage(kClassCfg, kIdCfgMsg, payload, sizeof(payload));
}

bool UBXConfigurator::_sendCfgMsgAcked(uint8_t cls, uint8_t id, uint8_t rate)
{
    return _sendCfgMsg(cls, id, rate) && _waitForAck(ubxMessage(kClassCfg, kIdCfgMsg)) == 0;
}

bool UBXConfigurator::_sendCfgPrt(uint32_t baud)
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
    return _link.sendMessage(kClassCfg, kIdCfgPrt, prt, sizeof(prt));
}

bool UBXConfigurator::_sendCfgCfg()
{
    uint8_t payload[13] = {};
    put32(payload, 0xFFFFFFFF); // clear
    put32(payload + 8, 0xFFFFFFFF); // load
    return _sendAndWait(kClassCfg, kIdCfgCfg, payload, sizeof(payload), GPSDriverUBX::kLongAckTimeoutMs);
}

int UBXConfigurator::_configureValset()
{
    if (_boardKind != 11 && _boardKind != 13) {
        _valsetBegin();
        _addKey(kUart1InProt + kProtRtcm3, _outputMode != GPSHelper::RtcmOnly);
        if (_outputMode != GPSHelper::PositionOnly) {
            _addKey(kUart1OutProt + kProtRtcm3, 1);
        }
        _addKey(kUsbInProt + kProtUbx, 1);
        _addKey(kUsbInProt + kProtRtcm3, _outputMode != GPSHelper::RtcmOnly);
        _addKey(kUsbInProt + kProtNmea, 0);
        _addKey(kUsbOutProt + kProtUbx, 1);
        if (_outputMode != GPSHelper::PositionOnly) {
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
        (void) _waitForAck(kCfgValset);
    }

    _valsetBegin();
    _addKey(kSecJamdetHi, _settings.jammingSensitivityHigh ? 1 : 0);
    if (_sendValset() && _waitForAck(kCfgValset) < 0) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "CFG-SEC-JAMDET_SENSITIVITY_HI not supported by this receiver");
    }

    if (!_configureConstellations()) {
        return -1;
    }

    _valsetBegin();
    _addMessageRate(kMsgNavPvt, 1);
    if (_boardKind != 9 && _boardKind != 11 && _boardKind != 13) {
        _addMessageRate(kMsgNavHpposllh, 1);
        const bool rover = _settings.portMode == GPSDriverUBX::RoverWithMovingBase || _settings.portMode == GPSDriverUBX::RoverWithMovingBaseUart1;
        _addMessageRate(kMsgNavRelposned, rover ? 1 : 0);
    }
    _addMessageRate(kMsgNavDop, 1);
    _addMessageRate(kMsgNavSat, _withSatellites ? 10 : 0);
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

bool UBXConfigurator::_configureConstellations()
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
            (void) _waitForAck(kCfgValset);
        }
        return true;
    }

    const uint32_t gps = (c & GPSHelper::GnssGps) ? 1 : 0;
    const uint32_t galileo = (c & GPSHelper::GnssGalileo) ? 1 : 0;
    const uint32_t beidou = (c & GPSHelper::GnssBeidou) ? 1 : 0;
    const uint32_t glonass = (c & GPSHelper::GnssGlonass) ? 1 : 0;
    const uint32_t navic = (c & GPSHelper::GnssNavic) ? 1 : 0;
    const uint32_t sbas = (c & GPSHelper::GnssSbas) ? 1 : 0;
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
    (void) _waitForAck(kCfgValset);
    return true;
}

void UBXConfigurator::_addPortRtcmRate(uint32_t port, uint32_t i2cKey, uint8_t rate)
{
    _addKey(i2cKey + port, rate);
}

bool UBXConfigurator::_configurePortMode()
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
    case GPSDriverUBX::Normal:
        if (_settings.useMsm7) {
            _addKey(kUart1OutProt + kProtUbx, 1);
            _addKey(kUart1OutProt + kProtRtcm3, 1);
            for (const uint32_t key : {kMsgRtcm1230, kMsgRtcm1077, kMsgRtcm1087, kMsgRtcm1097, kMsgRtcm1127}) {
                _addPortRtcmRate(kPortUart1, key, 1);
            }
        }
        break;
    case GPSDriverUBX::RoverWithMovingBase:
    case GPSDriverUBX::RoverWithStaticBaseUart2:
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
    case GPSDriverUBX::MovingBase:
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
    case GPSDriverUBX::RoverWithMovingBaseUart1:
    case GPSDriverUBX::MovingBaseUart1:
        _addKey(kUart1InProt + kProtUbx, 1);
        _addKey(kUart1InProt + kProtRtcm3, 1);
        _addKey(kUart1InProt + kProtNmea, 0);
        _addKey(kUart1OutProt + kProtUbx, 1);
        _addKey(kUart1OutProt + kProtRtcm3, _settings.portMode == GPSDriverUBX::MovingBaseUart1 ? 1 : 0);
        if (_settings.portMode == GPSDriverUBX::MovingBaseUart1) {
            _addPortRtcmRate(kPortUart1, kMsgRtcm1230, 1);
            msm(kPortUart1);
        }
        break;
    case GPSDriverUBX::NmeaOutputUart2:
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

int UBXConfigurator::_configureLegacy()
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
            {0, GPSHelper::GnssGps, 8, 16}, {5, GPSHelper::GnssGps, 0, 3}, {1, GPSHelper::GnssSbas, 1, 3}, {2, GPSHelper::GnssGalileo, 4, 8},
            {3, GPSHelper::GnssBeidou, 8, 16}, {6, GPSHelper::GnssGlonass, 8, 14}, {4, 0, 0, 0},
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
    if (_waitForAck(ubxMessage(kClassCfg, kIdCfgMsg)) == 0) {
        _usesNavPvt = true;
    } else {
        _usesNavPvt = false;
        if (!_sendCfgMsgAcked(kClassNav, kIdNavTimeutc, 5) || !_sendCfgMsgAcked(kClassNav, kIdNavPosllh, 1)
            || !_sendCfgMsgAcked(kClassNav, kIdNavSol, 1) || !_sendCfgMsgAcked(kClassNav, kIdNavVelned, 1)) {
            return -1;
        }
    }
    if (!_sendCfgMsgAcked(kClassNav, kIdNavStatus, 1) || !_sendCfgMsgAcked(kClassNav, kIdNavDop, 1)
        || !_sendCfgMsgAcked(kClassNav, kIdNavSvinfo, _withSatellites ? 5 : 0)
        || !_sendCfgMsgAcked(kClassMon, kIdMonHw, 1)) {
        return -1;
    }
    return 0;
}

UBXConfigurator::BaseSetup UBXConfigurator::configureBaseStation(const BaseStation &base)
{
    if (_usesValset) {
        _valsetBegin();
        for (const uint32_t key : kBaseRtcmMessages) {
            _addMessageRate(key, 0);
        }
        if (_sendValset()) {
            (void) _waitForAck(kCfgValset);
        }

        _valsetBegin();
        if (base.fixedPosition) {
            int32_t lat = 0, lon = 0, height = 0;
            int8_t latHp = 0, lonHp = 0, heightHp = 0;
            splitHighPrecision(base.latitudeDeg, 1e9, lat, latHp);
            splitHighPrecision(base.longitudeDeg, 1e9, lon, lonHp);
            splitHighPrecision(double(base.altitudeM), 1e4, height, heightHp);
            _addKey(kTmodeMode, 2);
            _addKey(kTmodePosType, 1);
            _addKey(kTmodeLat, uint32_t(lat));
            _addKey(kTmodeLatHp, uint8_t(latHp));
            _addKey(kTmodeLon, uint32_t(lon));
            _addKey(kTmodeLonHp, uint8_t(lonHp));
            _addKey(kTmodeHeight, uint32_t(height));
            _addKey(kTmodeHeightHp, uint8_t(heightHp));
            _addKey(kTmodeFixedPosAcc, uint32_t(std::trunc(double(base.accuracyMm) * 10.0)));
            return _sendValsetAcked() ? BaseSetup::FixedPosition : BaseSetup::Failed;
        }
        _addKey(kTmodeMode, 1);
        _addKey(kTmodeSvinMinDur, base.surveyInMinDuration);
        _addKey(kTmodeSvinAccLimit, base.surveyInAccuracyLimit);
        _addMessageRate(kMsgNavSvin, 5);
        return _sendValsetAcked() ? BaseSetup::SurveyIn : BaseSetup::Failed;
    }

    for (const uint8_t id : {uint8_t(0x05), uint8_t(0x4D), uint8_t(0x57), uint8_t(0xE6), uint8_t(0x61), uint8_t(0x7F)}) {
        (void) _sendCfgMsg(kClassRtcm3, id, 0);
    }
    uint8_t tmode[40] = {};
    if (!_link.sendMessage(kClassCfg, kIdCfgTmode3, tmode, sizeof(tmode))) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "TMODE3 failed. Device w/o base station support?");
        return BaseSetup::Failed;
    }
    if (_waitForAck(ubxMessage(kClassCfg, kIdCfgTmode3)) < 0) {
        return BaseSetup::Failed;
    }
    if (base.fixedPosition) {
        int32_t lat = 0, lon = 0, height = 0;
        int8_t latHp = 0, lonHp = 0, heightHp = 0;
        splitHighPrecision(base.latitudeDeg, 1e9, lat, latHp);
        splitHighPrecision(base.longitudeDeg, 1e9, lon, lonHp);
        splitHighPrecision(double(base.altitudeM), 1e4, height, heightHp);
        put16(tmode + 2, 0x0102);
        put32(tmode + 4, uint32_t(lat));
        put32(tmode + 8, uint32_t(lon));
        put32(tmode + 12, uint32_t(height));
        tmode[16] = uint8_t(latHp);
        tmode[17] = uint8_t(lonHp);
        tmode[18] = uint8_t(heightHp);
        put32(tmode + 20, uint32_t(std::trunc(double(base.accuracyMm) * 10.0)));
        return _sendAndWait(kClassCfg, kIdCfgTmode3, tmode, sizeof(tmode)) ? BaseSetup::FixedPosition : BaseSetup::Failed;
    }
    put16(tmode + 2, 0x0001);
    put32(tmode + 24, base.surveyInMinDuration);
    put32(tmode + 28, base.surveyInAccuracyLimit);
    if (!_sendAndWait(kClassCfg, kIdCfgTmode3, tmode, sizeof(tmode))) {
        return BaseSetup::Failed;
    }
    return _sendCfgMsgAcked(kClassNav, kIdNavSvin, 5) ? BaseSetup::SurveyIn : BaseSetup::Failed;
}

// ---- RTCM output and unwanted messages ----

int UBXConfigurator::rtcmSwitchMessageCount(bool oneHz) const
{
    if (_usesValset) {
        return 1;
    }
    return (oneHz ? 1 : 0) + 1 + int(std::size(kLegacyRtcmRates));
}

uint16_t UBXConfigurator::rtcmSwitchAckFor(int index, bool oneHz) const
{
    if (_usesValset) {
        return kCfgValset;
    }
    return oneHz && index == 0 ? ubxMessage(kClassCfg, kIdCfgRate) : ubxMessage(kClassCfg, kIdCfgMsg);
}

bool UBXConfigurator::sendRtcmSwitchMessage(int index, bool oneHz)
{
    if (_usesValset) {
        _valsetBegin();
        if (oneHz) {
            _addKey(kRateMeas, 1000);
        }
        for (const uint32_t key : kBaseRtcmMessages) {
            _addMessageRate(key, 1);
        }
        _addMessageRate(kMsgNavSvin, 0);
        return _sendValset();
    }
    if (oneHz) {
        if (index == 0) {
            uint8_t rate[6] = {};
            put16(rate, 1000);
            put16(rate + 2, 1);
            return _link.sendMessage(kClassCfg, kIdCfgRate, rate, sizeof(rate));
        }
        --index;
    }
    if (index == 0) {
        return _sendCfgMsg(kClassNav, kIdNavSvin, 0);
    }
    return _sendCfgMsg(kClassRtcm3, kLegacyRtcmRates[index - 1][0], kLegacyRtcmRates[index - 1][1]);
}

bool UBXConfigurator::switchOff(uint16_t message, bool configured)
{
    const uint8_t cls = uint8_t(message);
    const uint8_t id = uint8_t(message >> 8);
    if (_usesValset) {
        uint32_t key = 0;
        switch (message) {
        case kNavTimegps: key = kMsgNavTimegps; break;
        case kRxmRawx: key = kMsgRxmRawx; break;
        case kRxmSfrbx: key = kMsgRxmSfrbx; break;
        default: return false;
        }
        if (!configured) {
            return false;
        }
        _valsetBegin();
        _addMessageRate(key, 0);
        (void) _sendValset();
    } else {
        (void) _sendCfgMsg(cls, id, 0);
    }
    return true;
}
