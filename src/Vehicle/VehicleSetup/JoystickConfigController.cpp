#include "JoystickConfigController.h"

#include "Joystick.h"

#include <QtQml/qqml.h>

JoystickConfigController::JoystickConfigController()
    : RemoteControlCalibrationController(nullptr)
{
    _calValidMinValue = -13107;
    _calValidMaxValue = 13106;
    _calCenterPoint = 0;
    _calDefaultMinValue = -32768;
    _calDefaultMaxValue = 32767;
    _stickDetectThreshold = 16384;
    _stickSettleThreshold = 1000;
    _stickSettleMsecs = 300;
}

void JoystickConfigController::registerQmlType()
{
    qmlRegisterType<JoystickConfigController>("ZVR", 1, 0, "JoystickConfigController");
}

void JoystickConfigController::setJoystick(Joystick *joystick)
{
    if (joystick == _joystick) {
        return;
    }
    _joystick = joystick;
    _readStoredCalibrationValues();
    emit joystickChanged();
}

#include "moc_JoystickConfigController.cpp"
