#include "JoystickConfigController.h"

#include "Fact.h"
#include "Joystick.h"
#include "JoystickSettings.h"

#include <QtQml/qqml.h>

ZVR_LOGGING_CATEGORY(JoystickConfigControllerLog, "AutoPilotPlugins.JoystickConfigController")

namespace {

Fact *enableSetting(JoystickSettings *settings, int function)
{
    switch (function) {
    case RemoteControlCalibrationController::StickPitchExtension: return settings->enableManualControlPitchExtension();
    case RemoteControlCalibrationController::StickRollExtension: return settings->enableManualControlRollExtension();
    case RemoteControlCalibrationController::StickAdditionalAxis1: return settings->enableAdditionalAxis1();
    case RemoteControlCalibrationController::StickAdditionalAxis2: return settings->enableAdditionalAxis2();
    case RemoteControlCalibrationController::StickAdditionalAxis3: return settings->enableAdditionalAxis3();
    case RemoteControlCalibrationController::StickAdditionalAxis4: return settings->enableAdditionalAxis4();
    case RemoteControlCalibrationController::StickAdditionalAxis5: return settings->enableAdditionalAxis5();
    case RemoteControlCalibrationController::StickAdditionalAxis6: return settings->enableAdditionalAxis6();
    default: return nullptr;
    }
}

} // namespace

JoystickConfigController::JoystickConfigController(QObject *parent)
    : RemoteControlCalibrationController(parent)
{
    _setConstants({-13107, 13106, 0, -32768, 32767, 16384, 1000, 300});
    // The joystick's mode goes to its own settings with its calibration, not to the radio's.
    _storesTransmitterMode = false;
}

JoystickConfigController::~JoystickConfigController()
{
    if (_joystick) {
        _joystick->_stopPollingForConfiguration();
    }
}

void JoystickConfigController::registerQmlType()
{
    qmlRegisterType<JoystickConfigController>("ZVR", 1, 0, "JoystickConfigController");
}

void JoystickConfigController::setJoystick(Joystick *joystick)
{
    if (!joystick) {
        qCWarning(JoystickConfigControllerLog) << "Cannot set joystick: null joystick";
        return;
    }
    if (_joystick) {
        qCWarning(JoystickConfigControllerLog) << "Joystick should only be set a single time";
        return;
    }
    _joystick = joystick;
    _readStoredCalibrationValues();
    connect(joystick, &Joystick::rawChannelValuesChanged, this, &JoystickConfigController::_rawChannelValuesChanged);
    for (int function = StickPitchExtension; function <= StickAdditionalAxis6; ++function) {
        connect(enableSetting(joystick->settings(), function), &Fact::rawValueChanged, this, [this, function] {
            emit stickFunctionEnabledChanged(function, _stickFunctionEnabled(static_cast<StickFunction>(function)));
        });
    }
    emit joystickChanged(joystick);
}

void JoystickConfigController::start()
{
    if (!_joystick) {
        qCWarning(JoystickConfigControllerLog) << "No joystick set!";
        return;
    }
    qCDebug(JoystickConfigControllerLog) << "Starting joystick configuration for joystick:" << _joystick->name();
    _stopCalibration();
    _readStoredCalibrationValues();
    _joystick->_startPollingForConfiguration();
}

bool JoystickConfigController::_stickFunctionEnabled(StickFunction function) const
{
    if (function >= StickRoll && function <= StickThrottle) {
        return true;
    }
    if (function == StickFunctionMax) {
        qCWarning(JoystickConfigControllerLog) << "Invalid stick function requested: stickFunctionMax";
        return false;
    }
    Fact *setting = _joystick ? enableSetting(_joystick->settings(), function) : nullptr;
    return setting && setting->rawValue().toBool();
}

void JoystickConfigController::_readStoredCalibrationValues()
{
    if (!_joystick) {
        qCWarning(JoystickConfigControllerLog) << "Internal Error: No joystick to read calibration for";
        return;
    }
    setTransmitterMode(_joystick->settings()->transmitterMode()->rawValue().toInt());
    for (ChannelInfo &channel : _channels) {
        channel.function = StickFunctionMax;
    }
    for (int &channel : _functionChannel) {
        channel = kChannelNotMapped;
    }
    const int axes = std::min(_joystick->axisCount(), int(kChannelMax));
    for (int i = 0; i < axes; ++i) {
        const Joystick::AxisCalibration_t c = _joystick->axisCalibration(i);
        ChannelInfo &channel = _channels[i];
        channel.rcMin = c.min;
        channel.rcMax = c.max;
        channel.rcTrim = c.center;
        channel.deadband = c.deadband;
        channel.reversed = c.reversed;
    }
    for (int function = StickRoll; function < StickFunctionMax; ++function) {
        const int axis = _joystick->_getJoystickAxisForAxisFunction(static_cast<Joystick::AxisFunction_t>(function));
        if (axis >= 0 && axis < kChannelMax) {
            _functionChannel[function] = axis;
            _channels[axis].function = function;
        }
    }
    _signalAllAttitudeValueChanges();
}

void JoystickConfigController::_saveStoredCalibrationValues()
{
    if (!_joystick) {
        qCWarning(JoystickConfigControllerLog) << "Internal Error: No joystick to save calibration for";
        return;
    }
    qCDebug(JoystickConfigControllerLog) << _joystick->name();
    _validateAndAdjustCalibrationValues();
    _joystick->settings()->calibrated()->setRawValue(true);
    _joystick->settings()->transmitterMode()->setRawValue(transmitterMode());
    const int axes = std::min(_joystick->axisCount(), int(kChannelMax));
    for (int i = 0; i < axes; ++i) {
        const ChannelInfo &channel = _channels[i];
        qCDebug(JoystickConfigControllerLog) << "chan:" << i << "function:" << stickFunctionName(channel.function)
                                             << "min:" << channel.rcMin << "max:" << channel.rcMax << "trim:" << channel.rcTrim
                                             << "reversed:" << channel.reversed << "deadband:" << channel.deadband;
        _joystick->setAxisCalibration(i, {channel.rcMin, channel.rcMax, channel.rcTrim, channel.deadband, channel.reversed});
        if (channel.function != StickFunctionMax) {
            _joystick->_setJoystickAxisForAxisFunction(static_cast<Joystick::AxisFunction_t>(channel.function), i);
        }
    }
    _joystick->_saveFromCalibrationDataIntoSettings();
    _readStoredCalibrationValues();
}

#include "moc_JoystickConfigController.cpp"
