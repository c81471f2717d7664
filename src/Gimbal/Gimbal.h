#pragma once

#include "FactGroup.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(GimbalLog)

// One gimbal: the pair of a gimbal manager component and one of its devices. The facts
// carry the measured attitude, so it can be picked like any other telemetry; its
// controller writes every value.
class Gimbal : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *absoluteRoll READ absoluteRoll CONSTANT)
    Q_PROPERTY(Fact *absolutePitch READ absolutePitch CONSTANT)
    Q_PROPERTY(Fact *bodyYaw READ bodyYaw CONSTANT)
    Q_PROPERTY(Fact *absoluteYaw READ absoluteYaw CONSTANT)
    Q_PROPERTY(Fact *deviceId READ deviceId CONSTANT)
    Q_PROPERTY(Fact *managerCompid READ managerCompid CONSTANT)
    Q_PROPERTY(float pitchRate READ pitchRate NOTIFY pitchRateChanged)
    Q_PROPERTY(float yawRate READ yawRate NOTIFY yawRateChanged)
    Q_PROPERTY(bool yawLock READ yawLock NOTIFY yawLockChanged)
    Q_PROPERTY(bool retracted READ retracted NOTIFY retractedChanged)
    Q_PROPERTY(bool gimbalHaveControl READ gimbalHaveControl NOTIFY gimbalHaveControlChanged)
    Q_PROPERTY(bool gimbalOthersHaveControl READ gimbalOthersHaveControl NOTIFY gimbalOthersHaveControlChanged)
    Q_PROPERTY(bool supportsRetract READ supportsRetract NOTIFY capabilityFlagsChanged)
    Q_PROPERTY(bool supportsYawLock READ supportsYawLock NOTIFY capabilityFlagsChanged)

public:
    explicit Gimbal(QObject *parent = nullptr);

    Fact *absoluteRoll() { return &_absoluteRollFact; }
    Fact *absolutePitch() { return &_absolutePitchFact; }
    Fact *bodyYaw() { return &_bodyYawFact; }
    Fact *absoluteYaw() { return &_absoluteYawFact; }
    Fact *deviceId() { return &_deviceIdFact; }
    Fact *managerCompid() { return &_managerCompidFact; }

    float pitchRate() const { return _pitchRate; }
    float yawRate() const { return _yawRate; }
    bool yawLock() const { return _yawLock; }
    bool retracted() const { return _retracted; }
    bool gimbalHaveControl() const { return _haveControl; }
    bool gimbalOthersHaveControl() const { return _othersHaveControl; }
    bool supportsRetract() const;
    bool supportsYawLock() const;

    // Each notifies only on a change.
    void setPitchRate(float pitchRate);
    void setYawRate(float yawRate);
    void setYawLock(bool yawLock);
    void setRetracted(bool retracted);
    void setGimbalHaveControl(bool haveControl);
    void setGimbalOthersHaveControl(bool othersHaveControl);
    void setCapabilityFlags(uint32_t flags);

    // The controller's bookkeeping of the three messages that make a gimbal complete.
    int informationRequestsLeft = 3;
    int statusRequestsLeft = 6;
    int attitudeRequestsLeft = 3;
    bool informationReceived = false;
    bool statusReceived = false;
    bool attitudeReceived = false;
    bool complete = false;

signals:
    void pitchRateChanged();
    void yawRateChanged();
    void yawLockChanged();
    void retractedChanged();
    void gimbalHaveControlChanged();
    void gimbalOthersHaveControlChanged();
    void capabilityFlagsChanged();

private:
    Fact _absoluteRollFact;
    Fact _absolutePitchFact;
    Fact _bodyYawFact;
    Fact _absoluteYawFact;
    Fact _deviceIdFact;
    Fact _managerCompidFact;

    uint32_t _capabilityFlags = 0;
    float _pitchRate = 0.0f;
    float _yawRate = 0.0f;
    bool _yawLock = false;
    bool _retracted = false;
    bool _haveControl = false;
    bool _othersHaveControl = false;
};
