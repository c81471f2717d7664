#include "GPSDriverFemto.h"

#include "GPSDriverLog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint64_t kCommandWaitUs = 400000;
constexpr int kCommandReadMs = 200;
constexpr int kMinimumHeader = 10;    // through the body length
constexpr uint16_t kUavGpsBLength = 88;
constexpr int kStatusBlocksStart = 40;
constexpr int kStatusBlock = 8;

uint16_t femtoU16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t femtoU32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int32_t femtoI32(const uint8_t *p) { return int32_t(femtoU32(p)); }
float femtoF4(const uint8_t *p)
{
    const uint32_t bits = femtoU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// ddmm.mmmm with its hemisphere letter to signed degrees.
double femtoDegrees(const char *ddmm, const char *hemisphere)
{
    const double value = std::strtod(ddmm, nullptr);
    const double whole = std::floor(value / 100.0);
    const double degrees = whole + (value - whole * 100.0) / 60.0;
    return (hemisphere[0] == 'S' || hemisphere[0] == 'W') ? -degrees : degrees;
}

} // namespace

GPSDriverFemto::GPSDriverFemto(GPSCallback callback, void *user, sensor_gps_s *gps, satellite_info_s *satellites,
                               float headingOffsetRad)
    : GPSBaseStationSupport(callback, user)
    , _gps(gps)
    , _satellites(satellites)
    , _headingOffsetRad(headingOffsetRad)
{
}

GPSDriverFemto::~GPSDriverFemto() = default;

uint32_t GPSDriverFemto::crc32(const uint8_t *data, size_t length, uint32_t crc)
{
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return crc;
}

bool GPSDriverFemto::_command(const char *command, const char *reply)
{
    if (!_write(command, int(std::strlen(command)))) {
        return false;
    }
    const uint64_t start = _now();
    uint8_t buffer[150];
    while (_now() - start < kCommandWaitUs) {
        const int count = _read(buffer, int(sizeof(buffer)), kCommandReadMs);
        if (count < 0) {
            return false;
        }
        buffer[count < int(sizeof(buffer)) ? count : int(sizeof(buffer)) - 1] = 0;
        buffer[sizeof(buffer) - 1] = 0;
        if (count > 0 && std::strstr(reinterpret_cast<const char *>(buffer), reply)) {
            return true;
        }
    }
    return false;
}

void GPSDriverFemto::_enableFemtoRtcm()
{
    if (!_command("LOG RTCM 1\r\n", "<LOG OK")) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "Femto: command LOG RTCM failed");
    }
    _rtcmEnabled = true;
}

int GPSDriverFemto::configure(uint32_t &baud, const GPSConfig &config)
{
    if (config.outputMode != PositionOnly && config.outputMode != RtcmOnly) {
        return -1;
    }
    _outputMode = config.outputMode;
    _configured = false;
    _rtcmEnabled = false;
    if (baud != 0 && baud != kBaudRate) {
        return -1;
    }
    (void) _setBaudRate(kBaudRate);

    bool answered = false;
    for (int round = 0; round < 2 && !answered; ++round) {
        answered = _command("UNLOGALL THISPORT\r\n", "<UNLOGALL OK") && _command("VERSION\r\n", "<VERSION OK");
    }
    if (!answered) {
        return -1;
    }
    baud = kBaudRate;
    _decodeInit();
    _readLength = _readPosition = 0;

    if (_outputMode == PositionOnly) {
        if (!_command("LOG UAVGPSB 0.1\r\n", "<LOG OK")) {
            GPSDriverLog::write(GPSDriverLog::Level::Warning, "Femto: command LOG UAVGPSB 0.1 failed");
        } else if (!_command("LOG UAVGPSB 0.05\r\n", "<LOG OK")) {
            GPSDriverLog::write(GPSDriverLog::Level::Warning,
                                "Femto: command LOG UAVGPSB 0.05 failed,maybe no authorization");
        }
        if (_satellites && !_command("LOG UAVSTATUSB 1\r\n", "<LOG OK")) {
            GPSDriverLog::write(GPSDriverLog::Level::Warning, "Femto: command LOG UAVSTATUSB 1 failed");
        }
    } else {
        if (!_rtcm) {
            _rtcm = std::make_unique<RTCMParsing>();
        }
        _rtcm->reset();
        if (_baseStationMode == FixedPosition) {
            char command[128];
            const int length = std::snprintf(command, sizeof(command), "FIX POSITION %.8lf %.8lf %.5f\r\n",
                                             _fixedLatitudeDeg, _fixedLongitudeDeg, double(_fixedAltitudeM));
            if (length > 0 && length <= 99 && _command(command, "FIX OK")) {
                _enableFemtoRtcm();
                _surveyReport(_fixedLatitudeDeg, _fixedLongitudeDeg, _fixedAltitudeM, 0, SurveyInReport::kValid);
                if (!_command("LOG GPGGA 1 \r\n", "<LOG OK")) {
                    GPSDriverLog::write(GPSDriverLog::Level::Warning, "Femto: LOG GPGGA command failed");
                }
            } else {
                GPSDriverLog::write(GPSDriverLog::Level::Warning, "Femto: fix base station position failed.");
            }
        } else {
            // The receiver averages with its own limits.
            if (_command("POSAVE ON \r\n", "<POSAVE OK")) {
                if (!_command("LOG GPGGA 1 \r\n", "<LOG OK")) {
                    GPSDriverLog::write(GPSDriverLog::Level::Warning, "Femto: LOG GPGGA command failed");
                }
            } else {
                GPSDriverLog::write(GPSDriverLog::Level::Warning, "Femto: command POSAVE ON failed");
            }
            _surveyInMinDuration = 0;
            _surveyStart = _now();
            _surveyReport(NAN, NAN, NAN, 0, SurveyInReport::kActive);
        }
    }
    _configured = true;
    return 0;
}

int GPSDriverFemto::receive(uint32_t timeoutMs)
{
    const uint64_t deadline = _now() + uint64_t(timeoutMs) * 4000u;
    for (;;) {
        while (_readPosition < _readLength) {
            const uint8_t byte = _readBuffer[_readPosition++];
            if (_rtcm && _rtcm->addByte(byte)) {
                (void) _call(GPSCallbackKind::RtcmOutput, const_cast<uint8_t *>(_rtcm->buffer()), _rtcm->length());
                _rtcm->reset();
                _decodeInit();
                continue;
            }
            const int result = _outputMode == RtcmOnly ? _parseText(byte) : _parseBinary(byte);
            if (result > 0) {
                return result;
            }
        }
        if (_now() >= deadline) {
            return -1;
        }
        _readPosition = _readLength = 0;
        const int count = _read(_readBuffer, int(sizeof(_readBuffer)), int(timeoutMs * 2));
        if (count < 0) {
            return -1;
        }
        _readLength = count > int(sizeof(_readBuffer)) ? int(sizeof(_readBuffer)) : count;
    }
}

int GPSDriverFemto::_parseBinary(uint8_t byte)
{
    switch (_decodeState) {
    case DecodeState::Idle:
        if (byte == 0xAA) {
            _decodeState = DecodeState::Sync2;
            _count = 0;
        }
        return 0;
    case DecodeState::Sync2:
        _decodeState = byte == 0x44 ? DecodeState::Sync3 : DecodeState::Idle;
        return 0;
    case DecodeState::Sync3:
        _decodeState = byte == 0x12 ? DecodeState::HeaderLength : DecodeState::Idle;
        return 0;
    case DecodeState::HeaderLength:
        _headerLength = byte;
        // A header too short to hold the message id and body length, or longer than ours: dropped.
        if (_headerLength < kMinimumHeader || _headerLength > kMaxHeader) {
            _decodeInit();
            return 0;
        }
        _header[0] = 0xAA;
        _header[1] = 0x44;
        _header[2] = 0x12;
        _header[3] = byte;
        _count = 4;
        _decodeState = DecodeState::Header;
        return 0;
    case DecodeState::Header:
        _header[_count++] = byte;
        if (_count == _headerLength) {
            _messageId = femtoU16(_header + 4);
            _bodyLength = femtoU16(_header + 8);
            if (_headerLength + _bodyLength > kMaxFrame) {
                _decodeInit();
                return 0;
            }
            _decodeState = _bodyLength == 0 ? DecodeState::Crc1 : DecodeState::Body;
        }
        return 0;
    case DecodeState::Body:
        _body[_count - _headerLength] = byte;
        if (++_count == _headerLength + _bodyLength) {
            _decodeState = DecodeState::Crc1;
        }
        return 0;
    case DecodeState::Crc1:
        _crc = byte;
        _decodeState = DecodeState::Crc2;
        return 0;
    case DecodeState::Crc2:
        _crc |= uint32_t(byte) << 8;
        _decodeState = DecodeState::Crc3;
        return 0;
    case DecodeState::Crc3:
        _crc |= uint32_t(byte) << 16;
        _decodeState = DecodeState::Crc4;
        return 0;
    case DecodeState::Crc4: {
        _crc |= uint32_t(byte) << 24;
        _decodeState = DecodeState::Idle;
        const uint32_t computed = crc32(_body, _bodyLength, crc32(_header, _headerLength));
        if (computed != _crc) {
            return 0;
        }
        const int result = _handleBinary();
        _surveyTimer();
        return result;
    }
    default:
        _decodeInit();
        return 0;
    }
}

int GPSDriverFemto::_handleBinary()
{
    const uint8_t *b = _body;
    if (_messageId == kUavGpsB) {
        // Shorter than the record it carries: dropped.
        if (_bodyLength < kUavGpsBLength) {
            return 0;
        }
        _gps->utcTimeUs = uint64_t(femtoU32(b)) | uint64_t(femtoU32(b + 4)) << 32;
        _gps->latitudeDeg = femtoI32(b + 8) / 1e7;
        _gps->longitudeDeg = femtoI32(b + 12) / 1e7;
        _gps->altitudeMslM = femtoI32(b + 16) / 1000.0;
        _gps->altitudeEllipsoidM = femtoI32(b + 20) / 1000.0;
        _gps->speedAccuracyMps = femtoF4(b + 24);
        _gps->courseAccuracyRad = femtoF4(b + 28);
        _gps->horizontalAccuracyM = femtoF4(b + 32);
        _gps->verticalAccuracyM = femtoF4(b + 36);
        _gps->hdop = femtoF4(b + 40);
        _gps->vdop = femtoF4(b + 44);
        _gps->noisePerMs = femtoI32(b + 48);
        _gps->jammingIndicator = femtoI32(b + 52);
        _gps->groundSpeedMps = femtoF4(b + 56);
        _gps->velNorthMps = femtoF4(b + 60);
        _gps->velEastMps = femtoF4(b + 64);
        _gps->velDownMps = femtoF4(b + 68);
        _gps->courseRad = femtoF4(b + 72);
        _gps->timeRelativeUs = femtoI32(b + 76);
        _gps->fixType = b[84];
        _gps->velocityValid = b[85] != 0;
        _gps->satellitesUsed = b[86];
        if (b[87] == 6) {
            float heading = float(double(femtoF4(b + 80)) * M_PI / 180.0) - _headingOffsetRad;
            if (heading > float(M_PI)) {
                heading -= float(2.0 * M_PI);
            }
            _gps->headingRad = heading;
        } else {
            _gps->headingRad = NAN;
        }
        _gps->timestamp = _now();
        return kPositionUpdated;
    }
    if (_messageId == kUavStatusB && _satellites) {
        if (_bodyLength < kStatusBlocksStart) {
            return 0;
        }
        // Only the blocks the body holds.
        const uint32_t announced = femtoU32(b + 36);
        const uint32_t present = uint32_t(_bodyLength - kStatusBlocksStart) / kStatusBlock;
        uint32_t count = announced < present ? announced : present;
        count = count > uint32_t(satellite_info_s::kMaxSatellites) ? uint32_t(satellite_info_s::kMaxSatellites) : count;
        _satellites->satelliteCount = uint8_t(count);
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t *block = b + kStatusBlocksStart + i * kStatusBlock;
            _satellites->satelliteIds[i] = block[0];
            _satellites->nmeaNumbers[i] = block[1];
            _satellites->signalStrengths[i] = block[2];
            _satellites->elevationsDeg[i] = block[3];
            _satellites->azimuths[i] = block[4];
            _satellites->usedFlags[i] = 1;
        }
        return kSatellitesUpdated;
    }
    return 0;
}

int GPSDriverFemto::_parseText(uint8_t byte)
{
    if (byte == '$' && _decodeState != DecodeState::Checksum1 && _decodeState != DecodeState::Checksum2) {
        _body[0] = '$';
        _count = 1;
        _decodeState = DecodeState::Sentence;
        return 0;
    }
    switch (_decodeState) {
    case DecodeState::Sentence:
        if (_count >= kMaxSentence - 3) {
            _decodeInit();
        } else {
            _body[_count++] = byte;
            if (byte == '*') {
                _decodeState = DecodeState::Checksum1;
            }
        }
        return 0;
    case DecodeState::Checksum1:
        _body[_count++] = byte;
        _decodeState = DecodeState::Checksum2;
        return 0;
    case DecodeState::Checksum2: {
        _body[_count++] = byte;
        _body[_count] = 0;
        uint8_t checksum = 0;
        const int star = _count - 3;
        for (int i = 1; i < star; ++i) {
            checksum ^= _body[i];
        }
        char expected[3];
        std::snprintf(expected, sizeof(expected), "%02X", checksum);
        _decodeInit();
        if (_body[star + 1] != expected[0] || _body[star + 2] != expected[1]) {
            return 0;
        }
        _messageId = kTextSentence;
        if (_rtcm) {
            _rtcm->reset();
        }
        const int result = _handleGga();
        _surveyTimer();
        return result;
    }
    default:
        _decodeInit();
        return 0;
    }
}

int GPSDriverFemto::_handleGga()
{
    const char *sentence = reinterpret_cast<const char *>(_body);
    if (std::strlen(sentence) < 6 || std::strncmp(sentence + 3, "GGA", 3) != 0) {
        return 0;
    }
    int commas = 0;
    for (const char *p = sentence; *p && *p != '*'; ++p) {
        commas += *p == ',';
    }
    if (commas != 14) {
        return 0;
    }
    // Fields split in a copy: 1 time, 2 latitude, 3 N/S, 4 longitude, 5 E/W, 6 quality, 7 satellites, 8 HDOP, 9 altitude.
    char copy[kMaxSentence + 1];
    std::snprintf(copy, sizeof(copy), "%s", sentence);
    const char *fields[16] = {};
    int count = 0;
    char *start = copy;
    for (char *p = copy; count < 16; ++p) {
        if (*p == ',' || *p == '*' || *p == '\0') {
            const bool end = *p != ',';
            *p = '\0';
            fields[count++] = start;
            start = p + 1;
            if (end) {
                break;
            }
        }
    }
    if (count < 10) {
        return 0;
    }
    const int quality = std::atoi(fields[6]);
    if (!_rtcmEnabled && quality == 7) {
        _surveyStart = 0;
        _surveyReport(femtoDegrees(fields[2], fields[3]), femtoDegrees(fields[4], fields[5]),
                      float(std::strtod(fields[9], nullptr)), _surveyInMinDuration, SurveyInReport::kValid);
        _enableFemtoRtcm();
    }
    if (_satellites) {
        const long satellites = std::strtol(fields[7], nullptr, 10);
        _satellites->satelliteCount = uint8_t(satellites < 0 ? 0 : (satellites > 255 ? 255 : satellites));
    }
    return kSatellitesUpdated;
}

void GPSDriverFemto::_surveyTimer()
{
    if (_surveyStart == 0) {
        return;
    }
    const uint32_t seconds = uint32_t((_now() - _surveyStart) / 1000000u);
    if (seconds != _surveyInMinDuration) {
        _surveyInMinDuration = seconds;
        _surveyReport(NAN, NAN, NAN, seconds, SurveyInReport::kActive);
    }
}
