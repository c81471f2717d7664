#include "VehicleSetpointFactGroup.h"
#include "ZVRNaN.h"

#include <algorithm>
#include <cmath>
#include <limits>

using ZVR::kNaN;

VehicleSetpointFactGroup::VehicleSetpointFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/SetpointFact.json"), parent)
    , _rollFact(0, QStringLiteral("roll"), FactMetaData::valueTypeDouble)
    , _pitchFact(0, QStringLiteral("pitch"), FactMetaData::valueTypeDouble)
    , _yawFact(0, QStringLiteral("yaw"), FactMetaData::valueTypeDouble)
    , _rollRateFact(0, QStringLiteral("rollRate"), FactMetaData::valueTypeDouble)
    , _pitchRateFact(0, QStringLiteral("pitchRate"), FactMetaData::valueTypeDouble)
    , _yawRateFact(0, QStringLiteral("yawRate"), FactMetaData::valueTypeDouble)
{
    _addFact(&_rollFact, _rollFact.name());
    _addFact(&_pitchFact, _pitchFact.name());
    _addFact(&_yawFact, _yawFact.name());
    _addFact(&_rollRateFact, _rollRateFact.name());
    _addFact(&_pitchRateFact, _pitchRateFact.name());
    _addFact(&_yawRateFact, _yawRateFact.name());

    _rollFact.setRawValue(kNaN);
    _pitchFact.setRawValue(kNaN);
    _yawFact.setRawValue(kNaN);
    _rollRateFact.setRawValue(kNaN);
    _pitchRateFact.setRawValue(kNaN);
    _yawRateFact.setRawValue(kNaN);
}

VehicleSetpointFactGroup::Euler VehicleSetpointFactGroup::quaternionToEuler(const float q[4])
{
    const double a = q[0];
    const double b = q[1];
    const double c = q[2];
    const double d = q[3];
    const float m00 = static_cast<float>(a * a + b * b - c * c - d * d);
    const float m01 = static_cast<float>(2.0 * (b * c - a * d));
    const float m02 = static_cast<float>(2.0 * (a * c + b * d));
    const float m10 = static_cast<float>(2.0 * (b * c + a * d));
    const float m11 = static_cast<float>(a * a - b * b + c * c - d * d);
    const float m12 = static_cast<float>(2.0 * (c * d - a * b));
    const float m20 = static_cast<float>(2.0 * (b * d - a * c));
    const float m21 = static_cast<float>(2.0 * (a * b + c * d));
    const float m22 = static_cast<float>(a * a - b * b - c * c + d * d);

    Euler euler;
    // Single-precision rounding can take |m20| just past 1, where asin has no value.
    euler.pitch = std::asin(std::clamp(-static_cast<double>(m20), -1.0, 1.0));
    if (std::fabs(euler.pitch - M_PI_2) < 1.0e-3) {
        // Gimbal lock: roll and yaw turn about the same axis, so the roll is folded into the yaw.
        euler.roll = 0.0;
        euler.yaw = std::atan2(static_cast<double>(m12 - m01), static_cast<double>(m02 + m11));
    } else if (std::fabs(euler.pitch + M_PI_2) < 1.0e-3) {
        // Nose down both of those terms vanish; these keep the heading.
        euler.roll = 0.0;
        euler.yaw = std::atan2(-static_cast<double>(m01 + m12), static_cast<double>(m11 - m02));
    } else {
        euler.roll = std::atan2(static_cast<double>(m21), static_cast<double>(m22));
        euler.yaw = std::atan2(static_cast<double>(m10), static_cast<double>(m00));
    }
    return euler;
}

void VehicleSetpointFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_ATTITUDE_TARGET) {
        return;
    }
    mavlink_attitude_target_t target;
    mavlink_msg_attitude_target_decode(&message, &target);
    const Euler euler = quaternionToEuler(target.q);
    const double yaw = euler.yaw < 0.0 ? euler.yaw + 2.0 * M_PI : euler.yaw;
    _rollFact.setRawValue(qRadiansToDegrees(euler.roll));
    _pitchFact.setRawValue(qRadiansToDegrees(euler.pitch));
    _yawFact.setRawValue(qRadiansToDegrees(yaw));
    _rollRateFact.setRawValue(qRadiansToDegrees(target.body_roll_rate));
    _pitchRateFact.setRawValue(qRadiansToDegrees(target.body_pitch_rate));
    _yawRateFact.setRawValue(qRadiansToDegrees(target.body_yaw_rate));
    _setTelemetryAvailable(true);
}

#include "moc_VehicleSetpointFactGroup.cpp"
