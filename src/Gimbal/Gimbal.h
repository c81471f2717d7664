#pragma once

#include "FactGroup.h"

// One gimbal device of a vehicle: its angles as facts and what it can do. Its gimbal
// controller fills it from the gimbal manager's messages.
class Gimbal : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *deviceId READ deviceId CONSTANT)
    Q_PROPERTY(Fact *absolutePitch READ absolutePitch CONSTANT)
    Q_PROPERTY(Fact *absoluteYaw READ absoluteYaw CONSTANT)
    Q_PROPERTY(Fact *bodyYaw READ bodyYaw CONSTANT)
    Q_PROPERTY(bool retracted READ retracted NOTIFY retractedChanged)
    Q_PROPERTY(bool yawLock READ yawLock NOTIFY yawLockChanged)
    Q_PROPERTY(bool supportsYawLock READ supportsYawLock NOTIFY capabilitiesChanged)
    Q_PROPERTY(bool supportsRetract READ supportsRetract NOTIFY capabilitiesChanged)
    Q_PROPERTY(bool gimbalHaveControl READ gimbalHaveControl NOTIFY gimbalHaveControlChanged)

public:
    explicit Gimbal(QObject *parent = nullptr);

    Fact *deviceId() { return &_deviceIdFact; }
    Fact *absolutePitch() { return &_absolutePitchFact; }
    Fact *absoluteYaw() { return &_absoluteYawFact; }
    Fact *bodyYaw() { return &_bodyYawFact; }

    bool retracted() const { return _retracted; }
    bool yawLock() const { return _yawLock; }
    bool supportsYawLock() const { return _supportsYawLock; }
    bool supportsRetract() const { return _supportsRetract; }
    bool gimbalHaveControl() const { return _haveControl; }

    void setRetracted(bool retracted);
    void setYawLock(bool yawLock);
    void setCapabilities(bool supportsYawLock, bool supportsRetract);
    void setGimbalHaveControl(bool haveControl);

signals:
    void retractedChanged();
    void yawLockChanged();
    void capabilitiesChanged();
    void gimbalHaveControlChanged();

private:
    Fact _deviceIdFact;
    Fact _absolutePitchFact;
    Fact _absoluteYawFact;
    Fact _bodyYawFact;
    bool _retracted = false;
    bool _yawLock = false;
    bool _supportsYawLock = false;
    bool _supportsRetract = false;
    bool _haveControl = false;
};
