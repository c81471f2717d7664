#pragma once

#include "VehicleComponent.h"

class Joystick;

Q_MOC_INCLUDE("Joystick.h")

// The joystick page: follows the joystick manager's active joystick rather than parameters.
class JoystickComponent : public VehicleComponent
{
    Q_OBJECT
    Q_PROPERTY(Joystick *activeJoystick READ activeJoystick NOTIFY activeJoystickChanged)
    Q_PROPERTY(QString joystickStatusText READ joystickStatusText NOTIFY joystickStatusChanged)
    Q_PROPERTY(QString joystickFeaturesText READ joystickFeaturesText NOTIFY activeJoystickChanged)
    Q_PROPERTY(bool hasActiveJoystick READ hasActiveJoystick NOTIFY activeJoystickChanged)

public:
    JoystickComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);
    ~JoystickComponent() override;

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return false; }
    bool setupComplete() const override;
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QStringList setupCompleteChangedTriggerList() const override { return {}; }

    Joystick *activeJoystick() const { return _joystick; }
    bool hasActiveJoystick() const { return _joystick != nullptr; }
    QString joystickStatusText() const;
    QString joystickFeaturesText() const;

signals:
    void activeJoystickChanged();
    void joystickStatusChanged();

private slots:
    void _activeJoystickChanged(Joystick *joystick);
    void _joystickCalibrationChanged();
    void _joystickBatteryChanged();

private:
    const QString _name;
    Joystick *_joystick = nullptr;
};
