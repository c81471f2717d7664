#pragma once

#include "Joystick.h"
#include "RemoteControlCalibrationController.h"

#include <QtCore/QPointer>

// Joystick calibration: the joystick's axes are the channels, its raw values arrive from its
// polling thread, and the result is stored in the joystick's own settings.
class JoystickConfigController : public RemoteControlCalibrationController
{
    Q_OBJECT
    Q_PROPERTY(Joystick *joystick READ joystick WRITE setJoystick NOTIFY joystickChanged)

public:
    explicit JoystickConfigController(QObject *parent = nullptr);
    ~JoystickConfigController() override;

    static void registerQmlType();

    Joystick *joystick() const { return _joystick; }
    void setJoystick(Joystick *joystick);

    Q_INVOKABLE void start() override;

    // The constants the base works with, for checking.
    int settleMsecs() const { return _stickSettleMsecs; }
    int validMinValue() const { return _calValidMinValue; }
    int validMaxValue() const { return _calValidMaxValue; }

signals:
    void joystickChanged(Joystick *joystick);

protected:
    bool _stickFunctionEnabled(StickFunction function) const override;
    void _saveStoredCalibrationValues() override;
    void _readStoredCalibrationValues() override;

private:
    QPointer<Joystick> _joystick;
};
