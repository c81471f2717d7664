#include "VehicleFactGroup.h"

#include "VehicleServiceHost.h"

#include <cmath>
#include <limits>

namespace {

// Brings an angle into (-π, π] and turns it into degrees; NaN stays NaN.
double angleToDegrees(float angle)
{
    if (std::fabs(angle) < 62.83185307179586) {
        while (angle > 3.1415929794311523f) {
            angle -= 6.2831854820251465f;
        }
        while (angle <= -3.1415929794311523f) {
            angle += 6.2831854820251465f;
        }
    } else {
        angle = std::fmod(angle, 3.1415927f);
    }
    return static_cast<double>(angle) * 57.29577951308232;
}

struct Quaternion {
    float w, x, y, z;
};

Quaternion multiply(const Quaternion &a, const Quaternion &b)
{
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// The vector v rotated by q: q ⊗ (0, v) ⊗ q*.
void rotate(const Quaternion &q, float &vx, float &vy, float &vz)
{
    const Quaternion conjugate{q.w, -q.x, -q.y, -q.z};
    const Quaternion result = multiply(multiply(q, Quaternion{0.0f, vx, vy, vz}), conjugate);
    vx = result.x;
    vy = result.y;
    vz = result.z;
}

void quaternionToEuler(const Quaternion &q, float &roll, float &pitch, float &yaw)
{
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    const auto f = [](double value) { return static_cast<float>(value); };
    const float dcm01 = f(2.0 * (x * y - w * z));
    const float dcm02 = f(2.0 * (w * y + x * z));
    const float dcm11 = f(w * w - x * x + y * y - z * z);
    const float dcm12 = f(2.0 * (y * z - w * x));
    const float dcm10 = f(2.0 * (x * y + w * z));
    const float dcm20 = f(2.0 * (x * z - w * y));
    const float dcm21 = f(2.0 * (w * x + y * z));
    const float dcm00 = f(w * w + x * x - y * y - z * z);
    const float dcm22 = f(w * w - x * x - y * y + z * z);

    constexpr float halfPi = 1.5707964f;
    pitch = std::asin(-dcm20);
    if (std::fabs(pitch - halfPi) < 0.001f || std::fabs(pitch + halfPi) < 0.001f) {
        roll = 0.0f;
        yaw = std::atan2(dcm12 - dcm01, dcm02 + dcm11);
    } else {
        roll = std::atan2(dcm21, dcm22);
        yaw = std::atan2(dcm10, dcm00);
    }
}

float zeroIfNaN(float value)
{
    return std::isnan(value) ? 0.0f : value;
}

} // namespace

VehicleFactGroup::VehicleFactGroup(QObject *parent)
    : VehicleFactGroup(nullptr, parent)
{
}

VehicleFactGroup::VehicleFactGroup(const VehicleServiceHost *vehicle, QObject *parent)
    : FactGroup(100, QStringLiteral(":/json/Vehicle/VehicleFact.json"), parent)
    , _altitudeTuningBase(std::numeric_limits<float>::quiet_NaN())
    , _vehicle(vehicle)
    , _rollFact(0, QStringLiteral("roll"), FactMetaData::valueTypeDouble)
    , _pitchFact(0, QStringLiteral("pitch"), FactMetaData::valueTypeDouble)
    , _headingFact(0, QStringLiteral("heading"), FactMetaData::valueTypeDouble)
    , _rollRateFact(0, QStringLiteral("rollRate"), FactMetaData::valueTypeDouble)
    , _pitchRateFact(0, QStringLiteral("pitchRate"), FactMetaData::valueTypeDouble)
    , _yawRateFact(0, QStringLiteral("yawRate"), FactMetaData::valueTypeDouble)
    , _groundSpeedFact(0, QStringLiteral("groundSpeed"), FactMetaData::valueTypeDouble)
    , _airSpeedFact(0, QStringLiteral("airSpeed"), FactMetaData::valueTypeDouble)
    , _airSpeedSetpointFact(0, QStringLiteral("airSpeedSetpoint"), FactMetaData::valueTypeDouble)
    , _climbRateFact(0, QStringLiteral("climbRate"), FactMetaData::valueTypeDouble)
    , _altitudeRelativeFact(0, QStringLiteral("altitudeRelative"), FactMetaData::valueTypeDouble)
    , _altitudeAMSLFact(0, QStringLiteral("altitudeAMSL"), FactMetaData::valueTypeDouble)
    , _altitudeAboveTerrFact(0, QStringLiteral("altitudeAboveTerr"), FactMetaData::valueTypeDouble)
    , _altitudeTuningFact(0, QStringLiteral("altitudeTuning"), FactMetaData::valueTypeDouble)
    , _altitudeTuningSetpointFact(0, QStringLiteral("altitudeTuningSetpoint"), FactMetaData::valueTypeDouble)
    , _xTrackErrorFact(0, QStringLiteral("xTrackError"), FactMetaData::valueTypeDouble)
    , _rangeFinderDistFact(0, QStringLiteral("rangeFinderDist"), FactMetaData::valueTypeFloat)
    , _flightDistanceFact(0, QStringLiteral("flightDistance"), FactMetaData::valueTypeDouble)
    , _flightTimeFact(0, QStringLiteral("flightTime"), FactMetaData::valueTypeElapsedTimeInSeconds)
    , _distanceToHomeFact(0, QStringLiteral("distanceToHome"), FactMetaData::valueTypeDouble)
    , _timeToHomeFact(0, QStringLiteral("timeToHome"), FactMetaData::valueTypeDouble)
    , _missionItemIndexFact(0, QStringLiteral("missionItemIndex"), FactMetaData::valueTypeUint16)
    , _headingToNextWPFact(0, QStringLiteral("headingToNextWP"), FactMetaData::valueTypeDouble)
    , _distanceToNextWPFact(0, QStringLiteral("distanceToNextWP"), FactMetaData::valueTypeDouble)
    , _headingToHomeFact(0, QStringLiteral("headingToHome"), FactMetaData::valueTypeDouble)
    , _headingFromHomeFact(0, QStringLiteral("headingFromHome"), FactMetaData::valueTypeDouble)
    , _headingFromGCSFact(0, QStringLiteral("headingFromGCS"), FactMetaData::valueTypeDouble)
    , _distanceToGCSFact(0, QStringLiteral("distanceToGCS"), FactMetaData::valueTypeDouble)
    , _hobbsFact(0, QStringLiteral("hobbs"), FactMetaData::valueTypeString)
    , _throttlePctFact(0, QStringLiteral("throttlePct"), FactMetaData::valueTypeUint16)
    , _imuTempFact(0, QStringLiteral("imuTemp"), FactMetaData::valueTypeInt16)
    , _rcRSSIFact(0, QStringLiteral("rcRSSI"), FactMetaData::valueTypeUint8)
{
    for (Fact *fact : {&_rollFact, &_pitchFact, &_headingFact, &_rollRateFact, &_pitchRateFact, &_yawRateFact,
                       &_groundSpeedFact, &_airSpeedFact, &_airSpeedSetpointFact, &_climbRateFact,
                       &_altitudeRelativeFact, &_altitudeAMSLFact, &_altitudeAboveTerrFact, &_altitudeTuningFact,
                       &_altitudeTuningSetpointFact, &_xTrackErrorFact, &_rangeFinderDistFact, &_flightDistanceFact,
                       &_flightTimeFact, &_distanceToHomeFact, &_timeToHomeFact, &_missionItemIndexFact,
                       &_headingToNextWPFact, &_distanceToNextWPFact, &_headingToHomeFact, &_headingFromHomeFact,
                       &_headingFromGCSFact, &_distanceToGCSFact, &_hobbsFact, &_throttlePctFact, &_imuTempFact,
                       &_rcRSSIFact}) {
        _addFact(fact, fact->name());
    }
    _hobbsFact.setRawValue(QStringLiteral("\u2013\u2013\u2013\u2013:\u2013\u2013:\u2013\u2013"));
    _rcRSSIFact.setRawValue(255);
}

void VehicleFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    switch (message.msgid) {
    case MAVLINK_MSG_ID_RAW_IMU:
        _handleRawImu(message);
        break;
    case MAVLINK_MSG_ID_ATTITUDE:
        _handleAttitude(vehicle, message);
        break;
    case MAVLINK_MSG_ID_ATTITUDE_QUATERNION:
        _handleAttitudeQuaternion(vehicle, message);
        break;
    case MAVLINK_MSG_ID_NAV_CONTROLLER_OUTPUT:
        _handleNavControllerOutput(message);
        break;
    case MAVLINK_MSG_ID_VFR_HUD:
        _handleVfrHud(message);
        break;
    case MAVLINK_MSG_ID_ALTITUDE:
        _handleAltitude(message);
        break;
    case MAVLINK_MSG_ID_RANGEFINDER:
        _handleRangefinder(message);
        break;
    default:
        break;
    }
}

void VehicleFactGroup::_handleRawImu(const mavlink_message_t &message)
{
    mavlink_raw_imu_t imu;
    mavlink_msg_raw_imu_decode(&message, &imu);
    // Hundredths of a degree Celsius.
    _imuTempFact.setRawValue(static_cast<int16_t>(imu.temperature * 0.01));
    _setTelemetryAvailable(true);
}

// The group is the vehicle's own (the vehicle derives from it), so its identity is the one
// given at construction.
bool VehicleFactGroup::_fromOwnAutopilot(Vehicle *vehicle, const mavlink_message_t &message) const
{
    return vehicle && _vehicle && message.sysid == _vehicle->id() && message.compid == _vehicle->defaultComponentId();
}

void VehicleFactGroup::_handleAttitude(Vehicle *vehicle, const mavlink_message_t &message)
{
    // A companion computer may report its own attitude; only the autopilot's counts, and
    // the quaternion wins once it has been seen.
    if (!_fromOwnAutopilot(vehicle, message) || _attitudeQuaternionSeen) {
        return;
    }
    mavlink_attitude_t attitude;
    mavlink_msg_attitude_decode(&message, &attitude);
    _handleAttitudeWorker(attitude.roll, attitude.pitch, attitude.yaw);
    _setTelemetryAvailable(true);
}

void VehicleFactGroup::_handleAttitudeQuaternion(Vehicle *vehicle, const mavlink_message_t &message)
{
    if (!_fromOwnAutopilot(vehicle, message)) {
        return;
    }
    _attitudeQuaternionSeen = true;

    mavlink_attitude_quaternion_t attitude;
    mavlink_msg_attitude_quaternion_decode(&message, &attitude);
    Quaternion q{attitude.q1, attitude.q2, attitude.q3, attitude.q4};
    float rollRate = attitude.rollspeed;
    float pitchRate = attitude.pitchspeed;
    float yawRate = attitude.yawspeed;

    // An all-zero offset means the field is not supported.
    const Quaternion offset{attitude.repr_offset_q[0], attitude.repr_offset_q[1], attitude.repr_offset_q[2],
                            attitude.repr_offset_q[3]};
    const float offsetLength = std::sqrt(offset.w * offset.w + offset.x * offset.x + offset.y * offset.y
                                         + offset.z * offset.z);
    if (offsetLength >= 0.5f) {
        q = multiply(q, offset);
        rotate(offset, rollRate, pitchRate, yawRate);
    }

    float roll = 0.0f, pitch = 0.0f, yaw = 0.0f;
    quaternionToEuler(q, roll, pitch, yaw);
    _handleAttitudeWorker(roll, pitch, yaw);

    _rollRateFact.setRawValue(static_cast<double>(rollRate * 57.29578f));
    _pitchRateFact.setRawValue(static_cast<double>(pitchRate * 57.29578f));
    _yawRateFact.setRawValue(static_cast<double>(yawRate * 57.29578f));
    _setTelemetryAvailable(true);
}

void VehicleFactGroup::_handleAttitudeWorker(double rollRadians, double pitchRadians, double yawRadians)
{
    const double roll = angleToDegrees(static_cast<float>(rollRadians));
    const double pitch = angleToDegrees(static_cast<float>(pitchRadians));
    double yaw = angleToDegrees(static_cast<float>(yawRadians));
    if (yaw < 0.0) {
        yaw += 360.0;
    }
    _rollFact.setRawValue(roll);
    _pitchFact.setRawValue(pitch);
    // A whole number of degrees; NaN (a broken estimate) stays NaN rather than becoming an integer.
    _headingFact.setRawValue(std::trunc(yaw));
}

void VehicleFactGroup::_handleNavControllerOutput(const mavlink_message_t &message)
{
    mavlink_nav_controller_output_t output;
    mavlink_msg_nav_controller_output_decode(&message, &output);
    _altitudeTuningSetpointFact.setRawValue(_altitudeTuningFact.rawValue().toDouble() - output.alt_error);
    _xTrackErrorFact.setRawValue(static_cast<double>(output.xtrack_error));
    _airSpeedSetpointFact.setRawValue(_airSpeedFact.rawValue().toDouble() - output.aspd_error);
    _distanceToNextWPFact.setRawValue(static_cast<double>(output.wp_dist));
    _setTelemetryAvailable(true);
}

void VehicleFactGroup::_handleVfrHud(const mavlink_message_t &message)
{
    mavlink_vfr_hud_t hud;
    mavlink_msg_vfr_hud_decode(&message, &hud);
    _airSpeedFact.setRawValue(static_cast<double>(zeroIfNaN(hud.airspeed)));
    _groundSpeedFact.setRawValue(static_cast<double>(zeroIfNaN(hud.groundspeed)));
    _climbRateFact.setRawValue(static_cast<double>(zeroIfNaN(hud.climb)));
    _throttlePctFact.setRawValue(hud.throttle);
    if (std::isnan(_altitudeTuningBase)) {
        _altitudeTuningBase = hud.alt;
    }
    _altitudeTuningFact.setRawValue(static_cast<double>(hud.alt - _altitudeTuningBase));

    // Metres over metres per second, whatever units the user reads; standing still gives
    // no time rather than an infinite one.
    const double distance = _distanceToHomeFact.rawValue().toDouble();
    if (!std::isnan(hud.groundspeed) && !std::isnan(distance)) {
        const double seconds = hud.groundspeed != 0.0f ? distance / hud.groundspeed
                                                       : std::numeric_limits<double>::quiet_NaN();
        _timeToHomeFact.setRawValue(std::isinf(seconds) ? std::numeric_limits<double>::quiet_NaN() : seconds);
    }
    _setTelemetryAvailable(true);
}

void VehicleFactGroup::_handleAltitude(const mavlink_message_t &message)
{
    mavlink_altitude_t altitude;
    mavlink_msg_altitude_decode(&message, &altitude);
    _altitudeMessageSeen = true;
    _altitudeRelativeFact.setRawValue(static_cast<double>(altitude.altitude_relative));
    _altitudeAMSLFact.setRawValue(static_cast<double>(altitude.altitude_amsl));
    _setTelemetryAvailable(true);
}

void VehicleFactGroup::_handleRangefinder(const mavlink_message_t &message)
{
    mavlink_rangefinder_t rangefinder;
    mavlink_msg_rangefinder_decode(&message, &rangefinder);
    _rangeFinderDistFact.setRawValue(zeroIfNaN(rangefinder.distance));
    _setTelemetryAvailable(true);
}

void VehicleFactGroup::updateRCRSSI(uint8_t rssi)
{
    if (rssi > 100) {
        // The receiver gives no RSSI; the smoothing resumes from where it was.
        if (_rcRSSIFact.rawValue().toInt() != 255) {
            _rcRSSIFact.setRawValue(255);
        }
        return;
    }
    if (_rcRSSISmoothed == 255.0) {
        _rcRSSISmoothed = rssi;
    }
    _rcRSSISmoothed = std::fma(_rcRSSISmoothed, 0.9, rssi * 0.1);
    const int shown = _rcRSSISmoothed < 0.1 ? 0 : static_cast<int>(std::ceil(_rcRSSISmoothed));
    if (_rcRSSIFact.rawValue().toInt() != shown) {
        _rcRSSIFact.setRawValue(shown);
    }
}

#include "moc_VehicleFactGroup.cpp"
