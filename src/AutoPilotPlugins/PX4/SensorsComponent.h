#pragma once

#include "VehicleComponent.h"

// The PX4 sensor calibration page: whether the gyroscope, accelerometer, compass and
// airspeed sensor still need calibrating, as a whole and per section.
class SensorsComponent : public VehicleComponent
{
    Q_OBJECT
    Q_PROPERTY(bool airspeedCalSupported READ _airspeedCalSupported NOTIFY setupCompleteChanged)
    Q_PROPERTY(bool airspeedCalRequired READ _airspeedCalRequired NOTIFY setupCompleteChanged)

public:
    SensorsComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return true; }
    bool setupComplete() const override;
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QStringList sections() const override;
    bool showFirstSectionOnRootClick() const override { return true; }
    bool sectionSetupComplete(const QString &sectionName) const override;
    QStringList setupCompleteChangedTriggerList() const override;

    // CBRK_AIRSPD_CHK's value that switches the airspeed check off.
    static constexpr int kAirspeedBreakerDisabled = 162128;

private:
    bool _airspeedCapable() const;
    // 1.15 and later count their airspeed sensors in SYS_HAS_NUM_ASPD.
    bool _airspeedCountFirmware() const;
    bool _magDisabled() const;
    bool _airspeedCalSupported() const;
    bool _airspeedCalRequired() const;

    const QString _name;
    const QStringList _deviceIds;
    QStringList _airspeedCalTriggerParams;
    mutable QStringList _listedSections; // as last announced, to tell a change
};
