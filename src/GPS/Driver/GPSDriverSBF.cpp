#include "GPSDriverSBF.h"

#include "GPSDriverLog.h"

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr int kSbfReadChunk = 150;
constexpr uint16_t kBlockDop = 4001;
constexpr uint16_t kBlockPvtGeodetic = 4007;
constexpr uint16_t kBlockVelCovGeodetic = 5908;
constexpr uint16_t kBlockAttEuler = 5938;
constexpr uint16_t kBlockAttCovEuler = 5939;

uint16_t sbfU16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t sbfU32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
float sbfF4(const uint8_t *p)
{
    const uint32_t bits = sbfU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
double sbfF8(const uint8_t *p)
{
    const uint64_t bits = uint64_t(sbfU32(p)) | uint64_t(sbfU32(p + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The bytes a block must hold for the fields read from it.
uint16_t sbfMinimumLength(uint16_t block)
{
    switch (block) {
    case kBlockDop: return 24;
    case kBlockPvtGeodetic: return 94;
    case kBlockVelCovGeodetic: return 28;
    case kBlockAttEuler: return 24;
    case kBlockAttCovEuler: return 20;
    default: return 8;
    }
}

} // namespace

GPSDriverSBF::GPSDriverSBF(GPSCallback callback, void *user, sensor_gps_s *gps, satellite_info_s *satellites,
                           uint8_t dynamicModel, float headingOffsetRad, float pitchOffsetDeg)
    : GPSBaseStationSupport(callback, user)
    , _gps(gps)
    , _satellites(satellites)
    , _dynamicModel(dynamicModel)
    , _headingOffsetRad(headingOffsetRad)
    , _pitchOffsetDeg(pitchOffsetDeg)
{
}

GPSDriverSBF::~GPSDriverSBF() = default;

uint16_t GPSDriverSBF::crc16(const uint8_t *data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc = uint16_t(crc ^ (uint16_t(data[i]) << 8));
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        }
    }
    return crc;
}

bool GPSDriverSBF::sendCommand(const char *command)
{
    if (!_write(command, int(std::strlen(command)))) {
        return false;
    }
    bool replied = false;
    // The whole second, whatever comes: replies of earlier commands are read out of the way.
    const int result = _listen([&replied](const char *text) {
        replied = replied || std::strstr(text, "$R: ") != nullptr;
        return false;
    });
    return result >= 0 && replied;
}

int GPSDriverSBF::_listen(const std::function<bool(const char *text)> &done)
{
    const uint64_t start = _now();
    uint8_t buffer[kSbfReadChunk] = {};
    int used = 0;
    while (_now() - start < kCommandWaitUs) {
        if (kSbfReadChunk - 1 - used < int(sizeof(int32_t))) {
            used = 0;
        }
        const int count = _read(buffer + used, kSbfReadChunk - 1 - used, 1000);
        if (count < 0) {
            GPSDriverLog::write(GPSDriverLog::Level::Warning, "sbf read err");
            return count;
        }
        used += count > kSbfReadChunk - 1 - used ? kSbfReadChunk - 1 - used : count;
        buffer[used] = 0;
        if (done(reinterpret_cast<const char *>(buffer))) {
            return 1;
        }
    }
    return 0;
}

bool GPSDriverSBF::_sendFormatted(char *last, size_t lastSize, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(last, lastSize, format, args);
    va_end(args);
    if (length <= 0 || size_t(length) >= lastSize) {
        return false;
    }
    return sendCommand(last);
}

int GPSDriverSBF::_detectPort()
{
    (void) _write("\n\r", 2);
    const int result = _listen([this](const char *text) {
        if (!std::strchr(text, '>')) {
            return false;
        }
        std::memcpy(_portName, text, 4);
        _portName[4] = '\0';
        return true;
    });
    if (result < 0) {
        return result;
    }
    if (result == 0) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "No COM port detected");
        return -1;
    }
    char shown[24];
    GPSDriverLog::printable(reinterpret_cast<const uint8_t *>(_portName), 4, shown, sizeof(shown));
    GPSDriverLog::write(GPSDriverLog::Level::Info, "Septentrio GNSS receiver COM port: %s", shown);
    return 0;
}

int GPSDriverSBF::configure(uint32_t &baud, const GPSConfig &config)
{
    _configured = false;
    (void) _setBaudRate(kBaudRate);
    baud = kBaudRate;
    _outputMode = config.outputMode;

    (void) _write("SSSSSSSSSS\n", 11); // wakes the command interface
    char last[160] = {};
    static constexpr struct { const char *prefix; int number; } kPorts[] = {
        {"COM", 1}, {"COM", 2}, {"USB", 1}, {"USB", 2}, {"USB", 3}, {"USB", 4},
    };
    for (const auto &port : kPorts) {
        (void) _sendFormatted(last, sizeof(last), "setDataInOut,%s%d,,-RTCMv3-RTCMv2-CMRv2\n", port.prefix,
                              port.number);
    }

    const int detected = _detectPort();
    if (detected < 0) {
        return detected;
    }

    if (!_sendFormatted(last, sizeof(last), "setSBFOutput, Stream1, %s, none, off\n", _portName)) {
        return -1;
    }
    if (std::strcmp(_portName, "USB1") != 0 && std::strcmp(_portName, "USB2") != 0
        && !_sendFormatted(last, sizeof(last), "setCOMSettings, %s, baud%d\n", _portName, int(kBaudRate))) {
        return -1;
    }
    if (!_sendFormatted(last, sizeof(last), "setDataInOut, %s, Auto, SBF\n", _portName)) {
        return -1;
    }
    if (_outputMode != RtcmOnly) {
        if (!_sendFormatted(last, sizeof(last), "setAttitudeOffset, %.3f, %.3f\n",
                            double(_headingOffsetRad) * 180.0 / M_PI, double(_pitchOffsetDeg))) {
            return -1;
        }
        const char *dynamics = _dynamicModel < 6 ? "low" : (_dynamicModel == 6 ? "moderate" : (_dynamicModel == 7 ? "high" : "max"));
        char scratch[96];
        (void) _sendFormatted(scratch, sizeof(scratch), "setReceiverDynamics, %s, UAV\n", dynamics);
        (void) _sendFormatted(last, sizeof(last),
                              "setSBFOutput, Stream1, %s, PVTGeodetic+VelCovGeodetic+DOP+AttEuler+AttCovEuler, msec100\n",
                              _portName);
    }

    bool answered = false;
    for (int attempt = 0; attempt < 5 && !answered; ++attempt) {
        answered = sendCommand(last);
    }
    if (!answered) {
        return -1;
    }

    if (_outputMode == PositionAndRtcm || _outputMode == RtcmOnly) {
        if (!_rtcm) {
            _rtcm = std::make_unique<RTCMParsing>();
        }
        _rtcm->reset();
    }
    (void) sendCommand("setDataInOut, USB1, Auto, RTCMv3+SBF\n");

    if (_outputMode == RtcmOnly) {
        char scratch[160];
        if (_baseStationMode == FixedPosition) {
            (void) _sendFormatted(scratch, sizeof(scratch), "setStaticPosGeodetic, Geodetic1, %f, %f, %f\n",
                                  _fixedLatitudeDeg, _fixedLongitudeDeg, double(_fixedAltitudeM));
            (void) _sendFormatted(scratch, sizeof(scratch), "setAntennaOffset, Main, %f, %f, %f\n", 0.0, 0.0, 0.0);
            (void) sendCommand("setReceiverDynamics, Low, Static\n");
            (void) sendCommand("setPVTMode, Static, , Geodetic1\n");
        } else {
            // The receiver surveys with its own limits.
            (void) sendCommand("setPVTMode, Static, All, auto\n");
        }
        (void) sendCommand("setSBFOutput, Stream1, USB1, +PVTGeodetic, msec500\n");
        _surveyInActive = true;
        _surveyInStartUs = _now();
    }

    _decodeInit();
    _configured = true;
    return 0;
}

int GPSDriverSBF::reset(GPSRestartType type)
{
    const char *command = nullptr;
    switch (type) {
    case GPSRestartType::Hot: command = "SSSSSSSSSS\nExeResetReceiver, soft, none\n"; break;
    case GPSRestartType::Warm: command = "SSSSSSSSSS\nExeResetReceiver, soft, PVTData\n"; break;
    case GPSRestartType::Cold: command = "SSSSSSSSSS\nExeResetReceiver, hard, SatData\n"; break;
    default: return -2;
    }
    return sendCommand(command) ? 0 : -2;
}

int GPSDriverSBF::receive(uint32_t timeoutMs)
{
    if (!_configured) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return 0;
    }
    const uint64_t deadline = _now() + uint64_t(timeoutMs) * 1000u;
    while (_now() < deadline) {
        uint8_t buffer[kSbfReadChunk];
        int count = _read(buffer, kSbfReadChunk, int(timeoutMs));
        if (count < 0) {
            GPSDriverLog::write(GPSDriverLog::Level::Warning, "sbf read err");
            return -1;
        }
        count = count > kSbfReadChunk ? kSbfReadChunk : count;
        int result = 0;
        for (int i = 0; i < count; ++i) {
            if (_rtcm && _rtcm->addByte(buffer[i])) {
                (void) _call(GPSCallbackKind::RtcmOutput, const_cast<uint8_t *>(_rtcm->buffer()), _rtcm->length());
                _rtcm->reset();
                _decodeInit();
                result |= kRtcmOrSurveyDelivered;
                continue;
            }
            result |= _parseChar(buffer[i]);
        }
        if (result > 0) {
            return result;
        }
    }
    return -1;
}

int GPSDriverSBF::_parseChar(uint8_t byte)
{
    switch (_decodeState) {
    case DecodeState::Sync1:
        if (byte == '$') {
            _block[0] = byte;
            _count = 1;
            _decodeState = DecodeState::Sync2;
        }
        return 0;
    case DecodeState::Sync2:
        if (byte == '@') {
            _block[1] = byte;
            _count = 2;
            _decodeState = DecodeState::Block;
        } else {
            _decodeInit();
        }
        return 0;
    case DecodeState::Block: {
        if (_count < kBlockBufferSize) {
            _block[_count++] = byte;
        }
        if (_count < 8) {
            return 0;
        }
        const uint16_t length = sbfU16(_block + 6);
        if (_count < kBlockBufferSize && _count < length) {
            return 0;
        }
        int result = 0;
        const uint16_t number = sbfU16(_block + 4) & 0x1FFF;
        // Too short for the fields it carries, or longer than any block decoded here: dropped.
        if (length >= 5 && _count >= length && length >= sbfMinimumLength(number)
            && crc16(_block + 4, size_t(length - 4)) == sbfU16(_block + 2)) {
            result = _decodeBlock();
        }
        if (_rtcm) {
            _rtcm->reset();
        }
        _decodeInit();
        return result;
    }
    }
    return 0;
}

int GPSDriverSBF::_decodeBlock()
{
    const uint8_t *b = _block;
    switch (sbfU16(b + 4) & 0x1FFF) {
    case kBlockDop:
        _blocksSeen |= kSeenDop;
        _gps->hdop = float(sbfU16(b + 20) * 0.01);
        _gps->vdop = float(sbfU16(b + 22) * 0.01);
        return 0;
    case kBlockVelCovGeodetic: {
        _blocksSeen |= kSeenVelCov;
        const float vn = sbfF4(b + 16), ve = sbfF4(b + 20), vu = sbfF4(b + 24);
        _gps->speedAccuracyMps = std::fmax(std::fmax(vn, ve), vu);
        return 0;
    }
    case kBlockAttEuler:
        if ((b[15] & 0x8F) == 0) {
            float heading = float(double(sbfF4(b + 20)) * M_PI / 180.0);
            if (heading > float(M_PI)) {
                heading -= float(2.0 * M_PI);
            }
            _gps->headingRad = heading;
        }
        return 0;
    case kBlockAttCovEuler:
        if ((b[15] & 0x8F) == 0) {
            _gps->headingAccuracyRad = float(double(sbfF4(b + 16)) * M_PI / 180.0);
        }
        return 0;
    case kBlockPvtGeodetic:
        return _decodePvtGeodetic();
    default:
        return 0;
    }
}

int GPSDriverSBF::_decodePvtGeodetic()
{
    const uint8_t *b = _block;
    _blocksSeen |= kSeenPvt;
    const uint8_t mode = b[14] & 0x0F;
    const uint8_t error = b[15];
    switch (mode) {
    case 0: _gps->fixType = 1; break;
    case 4: case 7: _gps->fixType = 6; break;
    case 5: case 8: _gps->fixType = 5; break;
    case 6: _gps->fixType = 4; break;
    default: _gps->fixType = 3; break;
    }
    _gps->velocityValid = mode != 0 && error == 0;
    const double latitude = sbfF8(b + 16);
    const double longitude = sbfF8(b + 24);
    const double height = sbfF8(b + 32);
    const float undulation = sbfF4(b + 40);
    const float vn = sbfF4(b + 44), ve = sbfF4(b + 48), vu = sbfF4(b + 52);
    const float cog = sbfF4(b + 56);
    if (std::fabs(vn) > 600.0f || std::fabs(ve) > 600.0f || std::fabs(vu) > 600.0f) {
        _gps->velocityValid = false;
    }
    if (std::fabs(latitude) > 1.5707963705062866 || std::fabs(longitude) > 3.1415927410125732
        || std::fabs(height) > 100000.0 || std::fabs(undulation) > 100000.0f) {
        _gps->fixType = 0;
    }

    int result = 0;
    const uint8_t satellites = b[74];
    const uint64_t now = _now();
    if (satellites == 255) {
        _gps->satellitesUsed = 0;
    } else {
        _gps->satellitesUsed = satellites;
        if (_satellites) {
            _satellites->timestamp = now;
            _satellites->satelliteCount = satellites;
            result = kSatellitesUpdated;
        }
    }

    const uint16_t hAccuracy = sbfU16(b + 90);
    const uint16_t vAccuracy = sbfU16(b + 92);
    _gps->latitudeDeg = latitude * 57.29577951308232;
    _gps->longitudeDeg = longitude * 57.29577951308232;
    _gps->altitudeEllipsoidM = height;
    _gps->altitudeMslM = height - double(undulation);
    _gps->horizontalAccuracyM = float(hAccuracy) / 200.0f;
    _gps->verticalAccuracyM = float(vAccuracy) / 200.0f;
    _gps->velNorthMps = vn;
    _gps->velEastMps = ve;
    _gps->velDownMps = -vu;
    _gps->groundSpeedMps = std::sqrt(vn * vn + ve * ve);
    _gps->courseRad = cog > 360.0f ? NAN : float(double(cog) * M_PI / 180.0);
    _gps->courseAccuracyRad = float(M_PI / 180.0);

    const uint32_t tow = sbfU32(b + 8);
    const uint16_t week = sbfU16(b + 12);
    const int64_t seconds = utcSeconds(1980, 1, 6, 0, 0, 0) + int64_t(week) * 7 * 86400 + tow / 1000;
    _setUtcTime(*_gps, seconds, int64_t(tow % 1000) * 1000000);

    _gps->timestamp = now;
    _lastPositionUs = now;
    ++_velocityUpdateCount;
    ++_positionUpdateCount;

    if ((_blocksSeen & (kSeenPvt | kSeenVelCov | kSeenDop)) == (kSeenPvt | kSeenVelCov | kSeenDop)) {
        result |= kPositionUpdated;
    }

    if (_outputMode == RtcmOnly) {
        SurveyInReport report;
        report.latitudeDeg = _gps->latitudeDeg;
        report.longitudeDeg = _gps->longitudeDeg;
        report.altitudeM = float(_gps->altitudeEllipsoidM);
        report.meanAccuracyMm = (uint32_t(hAccuracy) + vAccuracy) / 20;
        report.durationS = _surveyInActive ? uint32_t((now - _surveyInStartUs) / 1000000u) : 0;
        report.flags = uint8_t((mode != 0 ? SurveyInReport::kValid : 0) | (_surveyInActive ? SurveyInReport::kActive : 0));
        _surveyInStatus(report);
        _gps->timeRelativeUs = 0;
        result |= kRtcmOrSurveyDelivered;
    } else if (result != 0) {
        _gps->timeRelativeUs = 0;
        if (result == kPositionUpdated) {
            _blocksSeen &= uint8_t(~kSeenPvt);
        }
    }
    return result;
}
