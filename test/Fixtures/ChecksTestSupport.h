#pragma once

// A definitions file with the health and arming check events and the helpers that build
// their EVENT arguments; shared by the checks, handler and report tests and the connected
// vehicle's events test.

#include <QtCore/QByteArray>

#include <cstdint>
#include <cstring>
#include <vector>

namespace ChecksTestSupport {

// Component 1: health components gps (bit 1) and imu (bit 0); mode groups manual (bit 0),
// position (bit 1) and mission (bit 3; bit 2 undefined). Custom modes 100 and 101 are in
// group 0, 200 in group 1, 300 in group 3.
inline const QByteArray definitions = R"({"version": 1, "components": {"1": {"namespace": "common",
    "supported_protocols": ["health_and_arming_check"],
    "navigation_mode_groups": {"groups": {"0": [100, 101], "1": [200], "3": [300]}},
    "enums": {
        "health_component_t": {"type": "uint32_t", "is_bitfield": true, "entries": {
            "1": {"name": "imu", "description": "IMU"}, "2": {"name": "gps", "description": "GPS"}}},
        "navigation_mode_group_t": {"type": "uint8_t", "is_bitfield": true, "entries": {
            "1": {"name": "manual", "description": "Manual"}, "2": {"name": "position", "description": "Position"},
            "8": {"name": "mission", "description": "Mission"}}}},
    "event_groups": {
        "arming_check": {"events": {
            "1": {"name": "arming_summary", "message": "summary", "type": "summary", "arguments": [
                {"name": "chunk", "type": "uint8_t"}, {"name": "error", "type": "health_component_t"},
                {"name": "warning", "type": "health_component_t"}, {"name": "can_arm", "type": "navigation_mode_group_t"},
                {"name": "can_run", "type": "navigation_mode_group_t"}]},
            "2": {"name": "summary_without_enum", "message": "summary", "type": "summary", "arguments": [
                {"name": "chunk", "type": "uint8_t"}, {"name": "error", "type": "health_component_t"},
                {"name": "warning", "type": "health_component_t"}, {"name": "can_arm", "type": "uint8_t"},
                {"name": "can_run", "type": "uint8_t"}]},
            "10": {"name": "check_a", "message": "Check A <param>COM_A</param>", "description": "Line one\nline two",
                   "arguments": [{"name": "modes", "type": "navigation_mode_group_t"}, {"name": "health", "type": "uint8_t"}]},
            "11": {"name": "check_b", "message": "Check B", "arguments": [
                {"name": "modes", "type": "navigation_mode_group_t"}, {"name": "health", "type": "uint8_t"}]},
            "12": {"name": "check_c", "message": "Check C", "arguments": [
                {"name": "modes", "type": "navigation_mode_group_t"}, {"name": "health", "type": "uint8_t"}]}}},
        "health": {"events": {
            "3": {"name": "health_summary", "message": "health", "type": "summary", "arguments": [
                {"name": "chunk", "type": "uint8_t"}, {"name": "present", "type": "health_component_t"},
                {"name": "error", "type": "health_component_t"}, {"name": "warning", "type": "health_component_t"}]}}},
        "default": {"events": {
            "20": {"name": "text", "message": "Arming denied: see <param>COM_ARM</param>", "description": "Read <a href=\"https://docs.example/arm\">the docs</a>"},
            "21": {"name": "append", "message": "Not ready", "type": "append_health_and_arming_messages",
                   "arguments": [{"name": "mode", "type": "uint32_t"}]},
            "22": {"name": "cal", "message": "[cal] progress 50%"}}},
        "calibration": {"events": {
            "30": {"name": "calibrating", "message": "calibrating"}}}}}}})";

constexpr uint32_t ArmingSummaryId = 0x01000001;
constexpr uint32_t SummaryWithoutEnumId = 0x01000002;
constexpr uint32_t HealthSummaryId = 0x01000003;
constexpr uint32_t CheckAId = 0x0100000A;
constexpr uint32_t CheckBId = 0x0100000B;
constexpr uint32_t CheckCId = 0x0100000C;
constexpr uint32_t TextId = 0x01000014;
constexpr uint32_t AppendId = 0x01000015;
constexpr uint32_t CalTextId = 0x01000016;
constexpr uint32_t CalibrationId = 0x0100001E;

struct Arguments
{
    uint8_t bytes[40] = {};
    int size = 0;
    Arguments &u8(uint8_t v) { bytes[size++] = v; return *this; }
    Arguments &u32(uint32_t v) { std::memcpy(bytes + size, &v, 4); size += 4; return *this; }
};

inline Arguments armingSummary(uint8_t chunk, uint32_t errors, uint32_t warnings, uint8_t canArm, uint8_t canRun)
{
    return Arguments().u8(chunk).u32(errors).u32(warnings).u8(canArm).u8(canRun);
}

inline Arguments healthSummary(uint8_t chunk, uint32_t present, uint32_t errors, uint32_t warnings)
{
    return Arguments().u8(chunk).u32(present).u32(errors).u32(warnings);
}

inline Arguments check(uint8_t modeGroups, uint8_t healthIndex = 0)
{
    return Arguments().u8(modeGroups).u8(healthIndex);
}

} // namespace ChecksTestSupport
