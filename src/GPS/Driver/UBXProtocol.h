#pragma once

#include <cstdint>

// UBX message identities and little-endian field access, shared by the u-blox driver's
// decoder and its configuration.
namespace UBXProtocol {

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

// MON-VER: software version (30) and hardware version (10), then extensions of 30 each.
constexpr int kMonVerFixed = 40;
constexpr int kMonVerExtension = 30;

inline uint16_t u16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
inline int16_t i16(const uint8_t *p) { return int16_t(u16(p)); }
inline uint32_t u32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
inline int32_t i32(const uint8_t *p) { return int32_t(u32(p)); }

inline void put16(uint8_t *p, uint32_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void put32(uint8_t *p, uint32_t v) { put16(p, v); put16(p + 2, v >> 16); }

} // namespace UBXProtocol
