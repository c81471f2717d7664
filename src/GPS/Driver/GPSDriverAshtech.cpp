#include "GPSDriverAshtech.h"

#include "GPSDriverLog.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kKnotsPerMetrePerSecond = 1.9438446;
constexpr int kMaxFields = 48;
constexpr uint32_t kTargetBaud = 115200;
constexpr float kCourseAccuracyRad = 0.1f;

const char *const kAshtechRtcmOutputCommands[] = {
    "$PASHS,NME,POS,%c,ON,0.2\r\n",  "$PASHS,RT3,1074,%c,ON,1\r\n", "$PASHS,RT3,1084,%c,ON,1\r\n",
    "$PASHS,RT3,1094,%c,ON,1\r\n",   "$PASHS,RT3,1114,%c,ON,1\r\n", "$PASHS,RT3,1124,%c,ON,1\r\n",
    "$PASHS,RT3,1006,%c,ON,1\r\n",   "$PASHS,RT3,1033,%c,ON,31\r\n", "$PASHS,RT3,1013,%c,ON,1\r\n",
    "$PASHS,RT3,1029,%c,ON,1\r\n",   "$PASHS,RT3,1230,%c,ON\r\n",   "$PASHS,RT3,1005,%c,ON,1\r\n",
    "$PASHS,RT3,1077,%c,ON,1\r\n",   "$PASHS,RT3,1087,%c,ON,1\r\n",
};

// Splits a sentence copy in place at commas and the '*'; returns the field count.
int ashtechSplitFields(char *sentence, char **fields)
{
    int count = 0;
    char *start = sentence;
    for (char *p = sentence;; ++p) {
        if (*p == ',' || *p == '*' || *p == '\0') {
            const bool end = *p != ',';
            *p = '\0';
            if (count < kMaxFields) {
                fields[count++] = start;
            }
            if (end) {
                break;
            }
            start = p + 1;
        }
    }
    return count;
}

double ashtechNumber(char **fields, int count, int index)
{
    return index < count ? std::strtod(fields[index], nullptr) : 0.0;
}

// A field as a whole number, kept within a range that no conversion overflows.
int ashtechInt(char **fields, int count, int index)
{
    const double value = ashtechNumber(fields, count, index);
    return std::isnan(value) ? 0 : int(value < -1e9 ? -1e9 : (value > 1e9 ? 1e9 : value));
}

bool ashtechPresent(char **fields, int count, int index)
{
    return index < count && fields[index][0] != '\0';
}

// ddmm.mmmm with its hemisphere letter to signed degrees.
double ashtechDegrees(double ddmm, const char *hemisphere)
{
    const double whole = std::floor(ddmm / 100.0);
    const double degrees = whole + (ddmm - whole * 100.0) / 60.0;
    return (hemisphere[0] == 'S' || hemisphere[0] == 'W') ? -degrees : degrees;
}

// Signed degrees to the magnitude in ddmm.mmmm.
double ashtechDdmm(double degrees)
{
    const double magnitude = std::fabs(degrees);
    const double whole = std::floor(magnitude);
    return whole * 100.0 + (magnitude - whole) * 60.0;
}

} // namespace

GPSDriverAshtech::GPSDriverAshtech(GPSCallback callback, void *user, sensor_gps_s *gps,
                                   satellite_info_s *satellites, float headingOffsetRad)
    : GPSBaseStationSupport(callback, user)
    , _gps(gps)
    , _satellites(satellites)
    , _headingOffsetRad(headingOffsetRad)
{
}

GPSDriverAshtech::~GPSDriverAshtech() = default;

int GPSDriverAshtech::configure(uint32_t &baud, const GPSConfig &config)
{
    _outputMode = config.outputMode;
    _baseSetupDone = false;
    _configured = false;

    static constexpr uint32_t kBauds[] = {9600, 38400, 19200, 57600, 115200};
    uint32_t current = 0;
    for (const uint32_t candidate : kBauds) {
        if (baud != 0 && baud != candidate) {
            continue;
        }
        if (_setBaudRate(candidate) != 0) {
            continue;
        }
        for (int attempt = 0; attempt < 2 && current == 0; ++attempt) {
            if (_command(ExpectedReply::Port, "$PASHQ,PRT\r\n")) {
                current = candidate;
            }
        }
        if (current != 0) {
            break;
        }
    }
    if (current == 0) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "ashtech: no answer at any line speed");
        return -1;
    }

    if (current != kTargetBaud) {
        char line[64];
        const int length = std::snprintf(line, sizeof(line), "$PASHS,SPD,%c,9\r\n", _portLetter);
        (void) _write(line, length);
        _decodeInit();
        const uint64_t start = _now();
        while (_now() - start < uint64_t(kCommandWaitMs) * 1000u) {
            (void) receive(kCommandWaitMs);
        }
        _decodeInit();
        if (_setBaudRate(kTargetBaud) != 0) {
            return -1;
        }
        bool answered = false;
        for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
            answered = _command(ExpectedReply::Port, "$PASHQ,PRT\r\n");
        }
        if (!answered) {
            GPSDriverLog::write(GPSDriverLog::Level::Warning, "ashtech: no answer after the speed change");
            return -1;
        }
        current = kTargetBaud;
    }
    baud = current;

    if (!_command(ExpectedReply::ReceiverId, "$PASHQ,RID\r\n")) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "ashtech: receiver did not identify itself");
        return -1;
    }
    (void) _command(ExpectedReply::Ack, "$PASHS,POP,20\r\n");

    const bool heading = _outputMode != RtcmOnly && _receiverIsMb2;
    (void) _command(ExpectedReply::Ack, heading ? "$PASHS,SNS,DUO,2\r\n" : "$PASHS,SNS,SOL\r\n");

    (void) _command(ExpectedReply::Ack, "$PASHS,NME,ALL,%c,OFF\r\n", _portLetter);
    (void) _command(ExpectedReply::Ack, "$PASHS,ATM,ALL,%c,OFF\r\n", _portLetter);
    (void) _command(ExpectedReply::Ack, "$PASHS,OUT,%c,ON\r\n", _portLetter);
    (void) _command(ExpectedReply::Ack, "$PASHS,NME,ZDA,%c,ON,3\r\n", _portLetter);
    (void) _command(ExpectedReply::Ack, "$PASHS,NME,GST,%c,ON,3\r\n", _portLetter);
    (void) _command(ExpectedReply::Ack, "$PASHS,NME,POS,%c,ON,0.05\r\n", _portLetter);
    (void) _command(ExpectedReply::Ack, "$PASHS,NME,GSV,%c,ON,1\r\n", _portLetter);
    if (heading) {
        (void) _command(ExpectedReply::Ack, "$PASHS,NME,HDT,%c,ON,0.05\r\n", _portLetter);
    }

    if (_outputMode == PositionAndRtcm || _outputMode == RtcmOnly) {
        if (!_rtcm) {
            _rtcm = std::make_unique<RTCMParsing>();
        }
        _rtcm->reset();
        if (_receiverIsMb2 && _outputMode == RtcmOnly) {
            _surveyReport(NAN, NAN, NAN, 0, SurveyInReport::kActive);
        } else if (_receiverIsMb2) {
            _sendRtcmOutputCommands(false);
        }
    }

    _configured = true;
    return 0;
}

bool GPSDriverAshtech::_command(ExpectedReply reply, const char *format, ...)
{
    char line[128];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    if (length <= 0 || length >= int(sizeof(line))) {
        return false;
    }
    return _writeAndWait(reply, line, length);
}

bool GPSDriverAshtech::_writeAndWait(ExpectedReply reply, const char *line, int length, bool waitEvenIfShort)
{
    if (!_write(line, length) && !waitEvenIfShort) {
        return false;
    }
    _expectedReply = reply;
    _commandState = CommandState::Waiting;
    const uint64_t start = _now();
    while (_commandState == CommandState::Waiting && _now() - start < uint64_t(kCommandWaitMs) * 1000u) {
        (void) receive(kCommandWaitMs);
    }
    const bool answered = _commandState == CommandState::Answered;
    _commandState = CommandState::Idle;
    return answered;
}

void GPSDriverAshtech::_sendRtcmOutputCommands(bool withPositionOutput)
{
    for (size_t i = withPositionOutput ? 0 : 1; i < std::size(kAshtechRtcmOutputCommands); ++i) {
        char line[64];
        const int length = std::snprintf(line, sizeof(line), kAshtechRtcmOutputCommands[i], _portLetter);
        (void) _writeAndWait(ExpectedReply::Ack, line, length);
    }
}

int GPSDriverAshtech::receive(uint32_t timeoutMs)
{
    const uint64_t deadline = _now() + uint64_t(timeoutMs) * 2000u;
    for (;;) {
        while (_readPosition < _readLength) {
            const uint8_t byte = _readBuffer[_readPosition++];
            if (_rtcm && _rtcm->addByte(byte)) {
                (void) _call(GPSCallbackKind::RtcmOutput, const_cast<uint8_t *>(_rtcm->buffer()), _rtcm->length());
                _decodeInit();
                _rtcm->reset();
                continue;
            }
            const int result = _parseChar(byte);
            if (result > 0) {
                return result;
            }
        }
        if (_now() >= deadline) {
            return -1;
        }
        _readPosition = 0;
        _readLength = 0;
        const int count = _read(_readBuffer, int(sizeof(_readBuffer)), int(timeoutMs * 2));
        if (count < 0) {
            return -1;
        }
        _readLength = count > int(sizeof(_readBuffer)) ? int(sizeof(_readBuffer)) : count;
    }
}

int GPSDriverAshtech::_parseChar(uint8_t c)
{
    switch (_decodeState) {
    case DecodeState::Idle:
        if (c == '$') {
            _sentence[0] = '$';
            _count = 1;
            _decodeState = DecodeState::Sentence;
        }
        return 0;
    case DecodeState::Sentence:
        if (c == '$') {
            _sentence[0] = '$';
            _count = 1;
        } else if (c == '*') {
            _sentence[_count++] = char(c);
            _decodeState = DecodeState::Checksum1;
        } else if (_count < kMaxSentence) {
            _sentence[_count++] = char(c);
        } else {
            _decodeInit();
        }
        return 0;
    case DecodeState::Checksum1:
        _sentence[_count++] = char(c);
        _decodeState = DecodeState::Checksum2;
        return 0;
    case DecodeState::Checksum2: {
        _sentence[_count++] = char(c);
        _sentence[_count] = '\0';
        uint8_t checksum = 0;
        const int star = _count - 3;
        for (int i = 1; i < star; ++i) {
            checksum ^= uint8_t(_sentence[i]);
        }
        char expected[3];
        std::snprintf(expected, sizeof(expected), "%02X", checksum);
        const bool good = _sentence[star + 1] == expected[0] && _sentence[star + 2] == expected[1];
        // Idle before dispatch: a reply awaited from a handler decodes from a clean start.
        _decodeState = DecodeState::Idle;
        _count = 0;
        if (!good) {
            return 0;
        }
        if (_rtcm) {
            _rtcm->reset();
        }
        const int result = _handleSentence();
        _surveyTimer();
        return result;
    }
    }
    return 0;
}

int GPSDriverAshtech::_handleSentence()
{
    // A copy: a reply awaited from inside a handler decodes into _sentence again.
    char copy[sizeof(_sentence)];
    std::memcpy(copy, _sentence, sizeof(copy));
    copy[sizeof(copy) - 1] = '\0';
    const char *text = _sentence;
    int commas = 0;
    for (const char *p = text; *p && *p != '*'; ++p) {
        commas += *p == ',';
    }
    char *fields[kMaxFields];
    const int count = ashtechSplitFields(copy, fields);
    const char *name = fields[0];
    const auto talkerIs = [name](const char *suffix) {
        return std::strlen(name) == 6 && std::strcmp(name + 3, suffix) == 0;
    };

    if (talkerIs("ZDA") && commas == 6) {
        const double time = ashtechNumber(fields, count, 1);
        const double clamped = std::isfinite(time) && time >= 0 && time < 1e7 ? time : 0.0;
        const int hours = int(clamped / 10000.0);
        const int minutes = int(clamped / 100.0) % 100;
        const double seconds = std::fmod(clamped, 100.0);
        const int day = ashtechInt(fields, count, 2);
        const int month = ashtechInt(fields, count, 3);
        const int year = ashtechInt(fields, count, 4);
        const int64_t utc = utcSeconds(year, month, day, hours, minutes, int(seconds));
        _setUtcTime(*_gps, utc, int64_t((seconds - std::floor(seconds)) * 1e9));
        _lastTimeSentence = _now();
        return 0;
    }
    if (talkerIs("GGA") && commas == 14) {
        if (_positionSentenceSeen) {
            return 0;
        }
        _gps->latitudeDeg = ashtechDegrees(ashtechNumber(fields, count, 2), count > 3 ? fields[3] : "");
        _gps->longitudeDeg = ashtechDegrees(ashtechNumber(fields, count, 4), count > 5 ? fields[5] : "");
        const int quality = ashtechInt(fields, count, 6);
        _gps->altitudeMslM = ashtechNumber(fields, count, 9);
        _gps->fixType = quality < 1 ? 0 : (quality == 5 ? 5 : uint8_t(quality + 2));
        ++_positionUpdateCount;
        const uint64_t now = _now();
        _gps->timestamp = now;
        _gps->groundSpeedMps = _gps->velNorthMps = _gps->velEastMps = _gps->velDownMps = 0;
        _gps->courseRad = 0;
        _gps->velocityValid = true;
        _gps->courseAccuracyRad = kCourseAccuracyRad;
        _gps->timeRelativeUs = int32_t(_lastTimeSentence - now);
        return kPositionUpdated;
    }
    if (std::strcmp(name, "$GPHDT") == 0 && commas == 2) {
        if (ashtechPresent(fields, count, 1)) {
            float heading = float(ashtechNumber(fields, count, 1) * M_PI / 180.0) - _headingOffsetRad;
            if (heading > float(M_PI)) {
                heading -= float(2.0 * M_PI);
            }
            _gps->headingRad = heading;
        }
        return 0;
    }
    if (std::strcmp(name, "$PASHR") == 0 && count > 1) {
        const char *kind = fields[1];
        if (std::strcmp(kind, "POS") == 0 && commas == 18) {
            return _handlePosition(fields, count);
        }
        if (std::strcmp(kind, "NAK") == 0) {
            if (_commandState == CommandState::Waiting) {
                _commandState = CommandState::Rejected;
            }
        } else if (std::strcmp(kind, "ACK") == 0) {
            if (_commandState == CommandState::Waiting && _expectedReply == ExpectedReply::Ack) {
                _commandState = CommandState::Answered;
            }
        } else if (std::strcmp(kind, "PRT") == 0 && commas == 3) {
            if (_commandState == CommandState::Waiting && _expectedReply == ExpectedReply::Port) {
                _commandState = CommandState::Answered;
                _portLetter = text[std::strlen("$PASHR,PRT,")];
            }
        } else if (std::strcmp(kind, "RID") == 0) {
            if (_commandState == CommandState::Waiting && _expectedReply == ExpectedReply::ReceiverId) {
                _commandState = CommandState::Answered;
                _receiverIsMb2 = std::strncmp(text + std::strlen("$PASHR,RID,"), "MB2", 3) == 0;
            }
        } else if (std::strcmp(kind, "RECEIPT") == 0) {
            if (_commandState == CommandState::Waiting && _expectedReply == ExpectedReply::Receipt) {
                _commandState = CommandState::Answered;
            }
            _handleReceipt();
        }
        return 0;
    }
    if (talkerIs("GST") && commas == 8) {
        const double e1 = ashtechNumber(fields, count, 6);
        const double e2 = ashtechNumber(fields, count, 7);
        _gps->horizontalAccuracyM = float(std::sqrt(e1 * e1 + e2 * e2));
        _gps->verticalAccuracyM = float(ashtechNumber(fields, count, 8));
        _gps->speedAccuracyMps = 0;
        return 0;
    }
    if (std::strcmp(name, "$GPGSV") == 0) {
        return _handleSatellites(fields, count);
    }
    return 0;
}

int GPSDriverAshtech::_handlePosition(char **fields, int count)
{
    _positionSentenceSeen = true;
    const bool complete = ashtechPresent(fields, count, 5) && ashtechPresent(fields, count, 7)
                          && ashtechPresent(fields, count, 9);
    _gps->latitudeDeg = ashtechDegrees(ashtechNumber(fields, count, 5), fields[6]);
    _gps->longitudeDeg = ashtechDegrees(ashtechNumber(fields, count, 7), fields[8]);
    _gps->altitudeMslM = ashtechNumber(fields, count, 9);
    _gps->hdop = ashtechPresent(fields, count, 15) ? float(ashtechNumber(fields, count, 15)) : 99.9f;
    _gps->vdop = ashtechPresent(fields, count, 16) ? float(ashtechNumber(fields, count, 16)) : 99.9f;
    ++_positionUpdateCount;

    const double course = ashtechNumber(fields, count, 11);
    const double knots = ashtechNumber(fields, count, 12);
    const double verticalVelocity = ashtechNumber(fields, count, 13);

    if (complete) {
        const int mode = ashtechInt(fields, count, 2);
        switch (mode) {
        case 9: case 10: _gps->fixType = 4; break;
        case 12: case 22: _gps->fixType = 5; break;
        case 13: case 23: _gps->fixType = 6; break;
        default: _gps->fixType = uint8_t(mode + 3); break;
        }

        if (_configured && _outputMode == RtcmOnly && _receiverIsMb2 && !_baseSetupDone) {
            _baseSetupDone = true;
            if (_baseStationMode == FixedPosition) {
                char line[128];
                const int length = std::snprintf(
                    line, sizeof(line), "$PASHS,POS,%.8f,%c,%.8f,%c,%.5f,PC1\r\n", ashtechDdmm(_fixedLatitudeDeg),
                    _fixedLatitudeDeg < 0 ? 'S' : 'N', ashtechDdmm(_fixedLongitudeDeg),
                    _fixedLongitudeDeg < 0 ? 'W' : 'E', double(_fixedAltitudeM));
                if (length > 0 && length <= 99 + 2) {
                    (void) _writeAndWait(ExpectedReply::Ack, line, length);
                }
                _sendRtcmOutputCommands(true);
                _surveyReport(_fixedLatitudeDeg, _fixedLongitudeDeg, _fixedAltitudeM, 0, SurveyInReport::kValid);
            } else {
                char line[64];
                const int length =
                    std::snprintf(line, sizeof(line), "$PASHS,POS,AVG,%i\r\n", int(_surveyInMinDuration));
                (void) _writeAndWait(ExpectedReply::Receipt, line, length, true);
                (void) _command(ExpectedReply::Ack, "$PASHS,ANP,OWN,TRM55971.00\r\n");
                (void) _command(ExpectedReply::Ack, "$PASHS,STI,0001\r\n");
                _surveySeconds = 0;
                _surveyStart = _now();
                _surveyReport(NAN, NAN, NAN, 0, SurveyInReport::kActive);
            }
        }
    } else {
        _gps->fixType = 0;
    }

    const double speed = knots / kKnotsPerMetrePerSecond;
    const double courseRad = course * M_PI / 180.0;
    _gps->groundSpeedMps = float(speed);
    _gps->velNorthMps = float(speed * std::cos(courseRad));
    _gps->velEastMps = float(speed * std::sin(courseRad));
    _gps->velDownMps = float(-verticalVelocity);
    _gps->courseRad = float(courseRad);
    _gps->velocityValid = true;
    _gps->courseAccuracyRad = kCourseAccuracyRad;
    ++_velocityUpdateCount;
    const uint64_t now = _now();
    _gps->timestamp = now;
    _gps->timeRelativeUs = int32_t(_lastTimeSentence - now);
    return kPositionUpdated;
}

int GPSDriverAshtech::_handleSatellites(char **fields, int count)
{
    const int messages = ashtechInt(fields, count, 1);
    const int number = ashtechInt(fields, count, 2);
    const int inView = ashtechInt(fields, count, 3);
    if (number < 1 || number > messages) {
        return 0;
    }
    int blocks = 4;
    int result = 0;
    if (number == messages) {
        _gps->satellitesUsed = uint8_t(inView < 0 ? 0 : (inView > 255 ? 255 : inView));
        const int64_t announced = int64_t(inView) - 4 * (int64_t(messages) - 1);
        blocks = int(announced < 0 ? 0 : (announced > 4 ? 4 : announced));
        if (_satellites) {
            _satellites->satelliteCount =
                uint8_t(inView < satellite_info_s::kMaxSatellites ? (inView < 0 ? 0 : inView)
                                                                  : satellite_info_s::kMaxSatellites);
            _satellites->timestamp = _now();
            result = kSatellitesUpdated;
        }
    }
    if (!_satellites) {
        return result;
    }
    // A sentence announces its blocks; only those it carries are read.
    blocks = blocks < 0 ? 0 : (blocks > 4 ? 4 : blocks);
    for (int j = 0; j < blocks; ++j) {
        const int64_t entry = (int64_t(number) - 1) * 4 + j;
        if (entry >= satellite_info_s::kMaxSatellites) {
            break;
        }
        const int base = 4 + j * 4;
        const int snr = ashtechInt(fields, count, base + 3);
        const int azimuth = ashtechInt(fields, count, base + 2);
        _satellites->satelliteIds[entry] = uint8_t(ashtechInt(fields, count, base));
        _satellites->usedFlags[entry] = snr > 0 ? 1 : 0;
        _satellites->elevationsDeg[entry] = uint8_t(ashtechInt(fields, count, base + 1));
        // 0-359 degrees in eight bits, scaled as the u-blox driver does.
        _satellites->azimuths[entry] = uint8_t(azimuth < 0 ? 0 : (azimuth > 359 ? 359 : azimuth) * 255 / 360);
        _satellites->signalStrengths[entry] = uint8_t(snr < 0 ? 0 : (snr > 255 ? 255 : snr));
        _satellites->nmeaNumbers[entry] = 0;
    }
    return result;
}

void GPSDriverAshtech::_handleReceipt()
{
    const char *finished = std::strstr(_sentence, "FINISHED,");
    if (!finished) {
        return;
    }
    _surveyStart = 0;
    if (std::strstr(_sentence, "ERR")) {
        _surveyReport(NAN, NAN, NAN, _surveySeconds, 0);
        return;
    }
    const char *p = finished + std::strlen("FINISHED,");
    for (int commas = 0; commas < 2 && p; ++commas) {
        p = std::strchr(p, ',');
        p = p ? p + 1 : nullptr;
    }
    if (!p) {
        return;
    }
    char copy[sizeof(_sentence)];
    std::snprintf(copy, sizeof(copy), "%s", p);
    char *fields[kMaxFields];
    const int count = ashtechSplitFields(copy, fields);
    const double latitude = ashtechDegrees(ashtechNumber(fields, count, 0), count > 1 ? fields[1] : "");
    const double longitude = ashtechDegrees(ashtechNumber(fields, count, 2), count > 3 ? fields[3] : "");
    const float altitude = float(ashtechNumber(fields, count, 4));
    _surveyReport(latitude, longitude, altitude, _surveySeconds, SurveyInReport::kValid);
    _sendRtcmOutputCommands(true);
}

void GPSDriverAshtech::_surveyTimer()
{
    if (_surveyStart == 0) {
        return;
    }
    const uint32_t seconds = uint32_t((_now() - _surveyStart) / 1000000u);
    if (seconds != _surveySeconds) {
        _surveySeconds = seconds;
        _surveyReport(NAN, NAN, NAN, seconds, SurveyInReport::kActive);
    }
}
