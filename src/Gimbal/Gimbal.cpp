#include "Gimbal.h"

Gimbal::Gimbal(QObject *parent)
    : FactGroup(100, QStringLiteral(":/json/Gimbal/GimbalFact.json"), parent)
    , _deviceIdFact(0, QStringLiteral("deviceId"), FactMetaData::valueTypeUint8)
    , _absolutePitchFact(0, QStringLiteral("absolutePitch"), FactMetaData::valueTypeFloat)
    , _absoluteYawFact(0, QStringLiteral("absoluteYaw"), FactMetaData::valueTypeFloat)
    , _bodyYawFact(0, QStringLiteral("bodyYaw"), FactMetaData::valueTypeFloat)
{
    _addFact(&_deviceIdFact, _deviceIdFact.name());
    _addFact(&_absolutePitchFact, _absolutePitchFact.name());
    _addFact(&_absoluteYawFact, _absoluteYawFact.name());
    _addFact(&_bodyYawFact, _bodyYawFact.name());
    // The device id names the gimbal rather than reporting a value.
    _deviceIdFact.setRawValue(0);
}

void Gimbal::setRetracted(bool retracted)
{
    if (retracted != _retracted) {
        _retracted = retracted;
        emit retractedChanged();
    }
}

void Gimbal::setYawLock(bool yawLock)
{
    if (yawLock != _yawLock) {
        _yawLock = yawLock;
        emit yawLockChanged();
    }
}

void Gimbal::setCapabilities(bool supportsYawLock, bool supportsRetract)
{
    if (supportsYawLock != _supportsYawLock || supportsRetract != _supportsRetract) {
        _supportsYawLock = supportsYawLock;
        _supportsRetract = supportsRetract;
        emit capabilitiesChanged();
    }
}

void Gimbal::setGimbalHaveControl(bool haveControl)
{
    if (haveControl != _haveControl) {
        _haveControl = haveControl;
        emit gimbalHaveControlChanged();
    }
}

#include "moc_Gimbal.cpp"
