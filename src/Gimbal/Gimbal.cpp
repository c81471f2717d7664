#include "Gimbal.h"

#include <mavlink.h>

ZVR_LOGGING_CATEGORY(GimbalLog, "Gimbal.Gimbal")

namespace {

template<typename T>
void setAndNotify(Gimbal *gimbal, T &member, T value, void (Gimbal::*changed)())
{
    if (member != value) {
        member = value;
        emit (gimbal->*changed)();
    }
}

} // namespace

Gimbal::Gimbal(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/GimbalFact.json"), parent)
    , _absoluteRollFact(0, QStringLiteral("gimbalRoll"), FactMetaData::valueTypeFloat)
    , _absolutePitchFact(0, QStringLiteral("gimbalPitch"), FactMetaData::valueTypeFloat)
    , _bodyYawFact(0, QStringLiteral("gimbalYaw"), FactMetaData::valueTypeFloat)
    , _absoluteYawFact(0, QStringLiteral("gimbalAzimuth"), FactMetaData::valueTypeFloat)
    , _deviceIdFact(0, QStringLiteral("deviceId"), FactMetaData::valueTypeUint8)
    , _managerCompidFact(0, QStringLiteral("managerCompid"), FactMetaData::valueTypeUint8)
{
    for (Fact *fact : {&_absoluteRollFact, &_absolutePitchFact, &_bodyYawFact, &_absoluteYawFact, &_deviceIdFact,
                       &_managerCompidFact}) {
        _addFact(fact, fact->name());
        fact->setRawValue(0);
    }
    qCDebug(GimbalLog) << this;
}

bool Gimbal::supportsRetract() const
{
    return (_capabilityFlags & GIMBAL_MANAGER_CAP_FLAGS_HAS_RETRACT) != 0;
}

bool Gimbal::supportsYawLock() const
{
    return (_capabilityFlags & GIMBAL_MANAGER_CAP_FLAGS_HAS_YAW_LOCK) != 0;
}

void Gimbal::setPitchRate(float pitchRate)
{
    setAndNotify(this, _pitchRate, pitchRate, &Gimbal::pitchRateChanged);
}

void Gimbal::setYawRate(float yawRate)
{
    setAndNotify(this, _yawRate, yawRate, &Gimbal::yawRateChanged);
}

void Gimbal::setYawLock(bool yawLock)
{
    setAndNotify(this, _yawLock, yawLock, &Gimbal::yawLockChanged);
}

void Gimbal::setRetracted(bool retracted)
{
    setAndNotify(this, _retracted, retracted, &Gimbal::retractedChanged);
}

void Gimbal::setGimbalHaveControl(bool haveControl)
{
    setAndNotify(this, _haveControl, haveControl, &Gimbal::gimbalHaveControlChanged);
}

void Gimbal::setGimbalOthersHaveControl(bool othersHaveControl)
{
    setAndNotify(this, _othersHaveControl, othersHaveControl, &Gimbal::gimbalOthersHaveControlChanged);
}

void Gimbal::setCapabilityFlags(uint32_t flags)
{
    setAndNotify(this, _capabilityFlags, flags, &Gimbal::capabilityFlagsChanged);
}

#include "moc_Gimbal.cpp"
