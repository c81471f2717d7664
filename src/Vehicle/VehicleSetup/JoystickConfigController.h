#pragma once

#include "RemoteControlCalibrationController.h"

class Joystick;

Q_MOC_INCLUDE("Joystick.h")

// Joystick calibration: the joystick's raw axis values with the joystick constants. Its
// stored calibration comes with joystick input.
class JoystickConfigController : public RemoteControlCalibrationController
{
    Q_OBJECT
    Q_PROPERTY(Joystick *joystick READ joystick WRITE setJoystick NOTIFY joystickChanged)

public:
    JoystickConfigController();

    static void registerQmlType();

    Joystick *joystick() const { return _joystick; }
    void setJoystick(Joystick *joystick);

    // The constants the base works with, for checking.
    int settleMsecs() const { return _stickSettleMsecs; }
    int validMinValue() const { return _calValidMinValue; }
    int validMaxValue() const { return _calValidMaxValue; }

signals:
    void joystickChanged();

protected:
    void _saveStoredCalibrationValues() override {}
    void _readStoredCalibrationValues() override {}

private:
    Joystick *_joystick = nullptr;
};
