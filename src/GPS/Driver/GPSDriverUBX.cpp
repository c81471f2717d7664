#include "GPSDriverUBX.h"

#include "GPSDriverLog.h"
#include "UBXConfigurator.h"
#include "UBXProtocol.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace UBXProtocol;

namespace {

constexpr uint16_t kInfMaxLength = 91;
constexpr int kUbxReadChunk = 150;
constexpr int kSatelliteHeader = 8;
constexpr int kSatelliteBlock = 12;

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
    , _config(std::make_unique<UBXConfigurator>(static_cast<UBXLink &>(*this), settings, satellites != nullptr))
{
    _decodeInit();
}

GPSDriverUBX::~GPSDriverUBX() = default;

bool GPSDriverUBX::acceptsRtcmInjection() const
{
    return _configured && _config->settings().portMode != RoverWithMovingBase;
}

bool GPSDriverUBX::sendsRtcmToRover() const
{
    return _config->settings().portMode == MovingBase || _config->settings().portMode == MovingBaseUart1;
}

uint8_t GPSDriverUBX::boardKind() const
{
    return _config->boardKind();
}

bool GPSDriverUBX::usesValset() const
{
    return _config->usesValset();
}

bool GPSDriverUBX::usesNavPvt() const
{
    return _config->usesNavPvt();
}

uint8_t GPSDriverUBX::dynamicModel() const
{
    return _config->settings().dynamicModel;
}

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
    _ackState = AckState::Idle;
    _rtcmSwitch = RtcmSwitch();
    const uint32_t requested = baud;
    _config->begin(config);
    if (!_config->configurePort(baud, config.restoreDefaults) || !_config->pollVersion()) {
        return -1;
    }
    _config->raiseDetectedLineSpeed(requested, baud);

    const uint8_t outputMode = _config->outputMode();
    if (outputMode == PositionAndRtcm || outputMode == RtcmOnly || _config->settings().portMode == MovingBaseUart1
        || _config->settings().useMsm7) {
        if (!_rtcm) {
            _rtcm = std::make_unique<RTCMParsing>();
        }
        _rtcm->reset();
        if (outputMode == RtcmOnly) {
            _config->setDynamicModel(2); // stationary
        }
    }

    if (_config->configureMessages() != 0) {
        return -1;
    }
    if (outputMode == PositionAndRtcm && _enableRtcmOutput(false) < 0) {
        return -1;
    }
    if (outputMode == RtcmOnly && _configureBaseStation() < 0) {
        return -1;
    }
    _configured = true;
    return 0;
}

bool GPSDriverUBX::sendMessage(uint8_t cls, uint8_t id, const void *payload, uint16_t length)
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

int GPSDriverUBX::waitForAck(uint16_t message, uint64_t timeoutMs, uint64_t sliceMs)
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

int GPSDriverUBX::setLineSpeed(uint32_t baud)
{
    return _setBaudRate(baud);
}

void GPSDriverUBX::drain()
{
    _decodeInit();
    (void) receive(20);
    _decodeInit();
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

void GPSDriverUBX::_sendRtcmSwitchFrom(int index)
{
    for (int i = index; i < _config->rtcmSwitchMessageCount(_rtcmSwitch.oneHz); ++i) {
        if (!_config->sendRtcmSwitchMessage(i, _rtcmSwitch.oneHz)) {
            _finishRtcmSwitch(RtcmOutputSwitch::Failed);
            return;
        }
    }
    _rtcmSwitch.deadlineUs = _now() + kAckTimeoutMs * 1000u;
}

void GPSDriverUBX::_rtcmSwitchAck(uint16_t message, bool acked)
{
    // Acknowledgements of a message sent twice come twice: the spare ones find nothing pending.
    if (_rtcmSwitch.state != RtcmOutputSwitch::Pending
        || message != _config->rtcmSwitchAckFor(_rtcmSwitch.acked, _rtcmSwitch.oneHz)) {
        return;
    }
    if (!acked) {
        GPSDriverLog::write(GPSDriverLog::Level::Warning, "RTCM output refused by the receiver (message %d of %d)",
                            _rtcmSwitch.acked + 1, _config->rtcmSwitchMessageCount(_rtcmSwitch.oneHz));
        _finishRtcmSwitch(RtcmOutputSwitch::Failed);
        return;
    }
    if (++_rtcmSwitch.acked == _config->rtcmSwitchMessageCount(_rtcmSwitch.oneHz)) {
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
                            _rtcmSwitch.acked, _config->rtcmSwitchMessageCount(_rtcmSwitch.oneHz));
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
    if (_config->outputMode() != RtcmOnly) {
        return -1;
    }
    UBXConfigurator::BaseStation base;
    base.fixedPosition = _baseStationMode == FixedPosition;
    base.surveyInAccuracyLimit = _surveyInAccuracyLimit;
    base.surveyInMinDuration = _surveyInMinDuration;
    base.latitudeDeg = _fixedLatitudeDeg;
    base.longitudeDeg = _fixedLongitudeDeg;
    base.altitudeM = _fixedAltitudeM;
    base.accuracyMm = _fixedAccuracyMm;
    switch (_config->configureBaseStation(base)) {
    case UBXConfigurator::BaseSetup::FixedPosition: return _enableRtcmOutput(true);
    case UBXConfigurator::BaseSetup::SurveyIn: return 0;
    case UBXConfigurator::BaseSetup::Failed: break;
    }
    return -1;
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
    return sendMessage(kClassCfg, kIdCfgRst, payload, sizeof(payload)) ? 0 : -2;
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
        return _config->usesNavPvt() ? Handling::SwitchOff : Handling::Decode;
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
            _handling = _config->usesNavPvt() ? Handling::Decode : Handling::SwitchOff;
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
    if (!_config->switchOff(_message, _configured)) {
        return;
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
            _config->identifyHardware(hw);
        }
        _payload[(index - kMonVerFixed) % kMonVerExtension] = byte;
        if ((index - kMonVerFixed) % kMonVerExtension == kMonVerExtension - 1) {
            _config->identifyExtension(_payload);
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
        double h = degreesToRadians(i32(p + 24) * 1e-5) - double(_config->settings().headingOffsetRad);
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
