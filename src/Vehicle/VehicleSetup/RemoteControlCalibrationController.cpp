#include "RemoteControlCalibrationController.h"

#include "AppMessages.h"
#include "Vehicle.h"

#include <QtCore/QSettings>

#include <cmath>
#include <cstdlib>

ZVR_LOGGING_CATEGORY(RemoteControlCalibrationControllerLog, "RemoteControl.RemoteControlCalibrationController")
ZVR_LOGGING_CATEGORY(RemoteControlCalibrationControllerVerboseLog,
                     "RemoteControl.RemoteControlCalibrationController:verbose")

namespace {

const QString kSettingsGroup = QStringLiteral("RadioCalibration");
const QString kTransmitterModeKey = QStringLiteral("TransmitterMode");

// Stick slots of each transmitter mode, as indexes into [left x, left y, right x, right y].
struct ModeSlots
{
    int throttle, yaw, roll, pitch;
};
constexpr ModeSlots kModeSlots[4] = {{3, 0, 2, 1}, {1, 0, 2, 3}, {3, 2, 0, 1}, {1, 2, 0, 3}};

} // namespace

RemoteControlCalibrationController::RemoteControlCalibrationController(QObject *parent)
    : FactPanelController(parent)
{
    using C = RemoteControlCalibrationController;
    _steps = {
        {StickFunctionMax, 0, &C::_inputCenterWaitBegin, &C::_saveAllTrims},
        {StickThrottle, 1, &C::_inputStickDetect, nullptr},
        {StickThrottle, 2, &C::_inputStickMin, nullptr},
        {StickYaw, 3, &C::_inputStickDetect, nullptr},
        {StickYaw, 4, &C::_inputStickMin, nullptr},
        {StickRoll, 5, &C::_inputStickDetect, nullptr},
        {StickRoll, 6, &C::_inputStickMin, nullptr},
        {StickPitch, 7, &C::_inputStickDetect, nullptr},
        {StickPitch, 8, &C::_inputStickMin, nullptr},
        {StickPitchExtension, 12, &C::_inputStickDetect, nullptr},
        {StickPitchExtension, 14, &C::_inputStickMin, nullptr},
        {StickRollExtension, 11, &C::_inputStickDetect, nullptr},
        {StickRollExtension, 13, &C::_inputStickMin, nullptr},
    };
    for (int axis = StickAdditionalAxis1; axis <= StickAdditionalAxis6; ++axis) {
        _steps.append({static_cast<StickFunction>(axis), 11, &C::_inputStickDetect, nullptr});
        _steps.append({static_cast<StickFunction>(axis), 13, &C::_inputStickMin, nullptr});
    }
    _steps.append({StickFunctionMax, 10, &C::_inputSwitchMinMax, &C::_advanceState});
    _steps.append({StickFunctionMax, 15, nullptr, &C::_writeCalibration});

    _resetInternalCalibrationValues();
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    const int mode = settings.value(kTransmitterModeKey, 2).toInt();
    _transmitterMode = (mode >= 1 && mode <= 4) ? mode : 2;
    if (vehicle()) {
        const MAV_TYPE type = vehicle()->vehicleType();
        _centeredThrottle = type == MAV_TYPE_GROUND_ROVER || type == MAV_TYPE_SURFACE_BOAT;
    }
}

RemoteControlCalibrationController::~RemoteControlCalibrationController()
{
    if (!_storesTransmitterMode) {
        return;
    }
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    settings.setValue(kTransmitterModeKey, _transmitterMode);
}

QString RemoteControlCalibrationController::stickFunctionName(int function)
{
    switch (function) {
    case StickRoll: return tr("Roll");
    case StickPitch: return tr("Pitch");
    case StickYaw: return tr("Yaw");
    case StickThrottle: return tr("Throttle");
    case StickPitchExtension: return tr("Pitch Extension");
    case StickRollExtension: return tr("Roll Extension");
    default:
        if (function >= StickAdditionalAxis1 && function <= StickAdditionalAxis6) {
            return tr("Additional Axis %1").arg(function - StickAdditionalAxis1 + 1);
        }
        return tr("Unknown");
    }
}

void RemoteControlCalibrationController::_setConstants(const Constants &c)
{
    _calValidMinValue = c.validMinValue;
    _calValidMaxValue = c.validMaxValue;
    _calCenterPoint = c.centerPoint;
    _calDefaultMinValue = c.defaultMinValue;
    _calDefaultMaxValue = c.defaultMaxValue;
    _stickDetectThreshold = c.moveDelta;
    _stickSettleThreshold = c.settleDelta;
    _stickSettleMsecs = c.settleMsecs;
    _resetInternalCalibrationValues();
}

void RemoteControlCalibrationController::_resetInternalCalibrationValues()
{
    for (ChannelInfo &channel : _channels) {
        channel = {StickFunctionMax, false, _calCenterPoint, _calCenterPoint, _calCenterPoint, 0};
    }
    for (int &channel : _functionChannel) {
        channel = kChannelNotMapped;
    }
    _signalAllAttitudeValueChanges();
}

void RemoteControlCalibrationController::setCenteredThrottle(bool centered)
{
    if (centered != _centeredThrottle) {
        _centeredThrottle = centered;
        emit centeredThrottleChanged(centered);
    }
}

void RemoteControlCalibrationController::setTransmitterMode(int mode)
{
    if (mode < 1 || mode > 4) {
        qCWarning(RemoteControlCalibrationControllerLog) << "Invalid transmitter mode set:" << mode;
        mode = 2;
    }
    if (mode != _transmitterMode) {
        _transmitterMode = mode;
        emit transmitterModeChanged();
    }
}

void RemoteControlCalibrationController::setJoystickMode(bool joystickMode)
{
    if (joystickMode != _joystickMode) {
        _joystickMode = joystickMode;
        setCenteredThrottle(joystickMode);
        emit joystickModeChanged();
    }
}

bool RemoteControlCalibrationController::oneSidedButtonVisible() const
{
    if (!_calibrating || _currentStep < 0 || _currentStep >= _steps.size()) {
        return false;
    }
    const StateMachineEntry &entry = _steps.at(_currentStep);
    return (entry.instruction == 13 || entry.instruction == 14) && entry.function >= StickAdditionalAxis1
           && entry.function <= StickAdditionalAxis6;
}

bool RemoteControlCalibrationController::channelMapped(int function) const
{
    return function >= 0 && function < StickFunctionMax && _functionChannel[function] != kChannelNotMapped;
}

int RemoteControlCalibrationController::adjustedChannelValue(int function) const
{
    if (!channelMapped(function)) {
        return _calCenterPoint;
    }
    const int channel = _functionChannel[function];
    const ChannelInfo &info = _channels[channel];
    const int raw = _rcRawValue[channel];
    return info.reversed ? std::clamp(info.rcMin + info.rcMax - raw, info.rcMin, info.rcMax) : raw;
}

int RemoteControlCalibrationController::channelDeadband(int function) const
{
    return channelMapped(function) ? _channels[_functionChannel[function]].deadband : 0;
}

bool RemoteControlCalibrationController::stickFunctionEnabled(int function) const
{
    return function >= 0 && function < StickFunctionMax && _stickFunctionEnabled(static_cast<StickFunction>(function));
}

void RemoteControlCalibrationController::start()
{
    _stopCalibration();
    _readStoredCalibrationValues();
}

void RemoteControlCalibrationController::copyTrims()
{
    if (vehicle()) {
        vehicle()->startCalibration(ZVRMAVLink::CalibrationCopyTrims);
    }
}

void RemoteControlCalibrationController::_rawChannelValuesChanged(QList<int> values)
{
    _processChannelValues(values);
}

void RemoteControlCalibrationController::_clampedChannelValuesChanged(QList<int> values)
{
    _processChannelValues(values);
}

bool RemoteControlCalibrationController::_stickFunctionEnabled(StickFunction function) const
{
    return function >= StickRoll && function <= StickThrottle;
}

void RemoteControlCalibrationController::_processChannelValues(const QList<int> &values)
{
    int count = int(values.size());
    if (count > kChannelMax) {
        qCWarning(RemoteControlCalibrationControllerLog) << "Too many channels:" << count << ", max is" << kChannelMax;
        count = kChannelMax;
    }
    qCDebug(RemoteControlCalibrationControllerVerboseLog) << "channelValues" << values;
    _channelValues = values.mid(0, count);
    for (int i = 0; i < count; ++i) {
        const int raw = values.at(i);
        _rcRawValue[i] = raw;
        emit rawChannelValueChanged(i, raw);
        const int function = _channels[i].function;
        if (function != StickFunctionMax) {
            emit adjustedChannelValueChanged(function, adjustedChannelValue(function));
        }
        if (_currentStep != -1) {
            const StateMachineEntry &entry = _getStateMachineEntry(_currentStep);
            if (entry.input) {
                (this->*entry.input)(entry.function, i, raw);
            }
        } else if (count != _channelCount) {
            _channelCount = count;
            emit channelCountChanged();
        }
    }
    emit channelValuesChanged();
}

void RemoteControlCalibrationController::nextButtonClicked()
{
    if (_currentStep == -1) {
        if (_channelCount < kMinChannelCount) {
            AppMessages::showAppMessage(
                QStringLiteral("Detected %1 channels. To operate vehicle, you need at least %2 channels.")
                    .arg(_channelCount)
                    .arg(kMinChannelCount));
            return;
        }
        _resetInternalCalibrationValues();
        if (!_calibrating) {
            _calibrating = true;
            emit calibratingChanged();
        }
        _setItemProperty(_nextButton, "text", tr("Next"));
        _setItemProperty(_cancelButton, "enabled", true);
        _currentStep = 0;
        _setupCurrentState();
        return;
    }
    const StateMachineEntry &entry = _getStateMachineEntry(_currentStep);
    if (entry.next) {
        (this->*entry.next)();
    }
}

void RemoteControlCalibrationController::oneSidedButtonClicked()
{
    if (oneSidedButtonVisible()) {
        _applyOneSidedCalibration();
    }
}

const RemoteControlCalibrationController::StateMachineEntry &
RemoteControlCalibrationController::_getStateMachineEntry(int step) const
{
    if (step < 0 || step >= _steps.size()) {
        qCWarning(RemoteControlCalibrationControllerLog) << "Bad step value" << step;
        return _steps.first();
    }
    return _steps.at(step);
}

void RemoteControlCalibrationController::_setupCurrentState()
{
    for (;;) {
        const StateMachineEntry &entry = _getStateMachineEntry(_currentStep);
        if (entry.function != StickFunctionMax && !_stickFunctionEnabled(entry.function)) {
            qCDebug(RemoteControlCalibrationControllerLog) << "Skipping step" << _currentStep
                                                           << "for disabled stick function" << stickFunctionName(entry.function);
            if (++_currentStep >= kStepCount) {
                _stopCalibration();
                return;
            }
            continue;
        }
        if (_joystickMode && entry.instruction == 10) {
            // Joysticks have no switches to sweep.
            if (++_currentStep >= kStepCount) {
                _stopCalibration();
                return;
            }
            continue;
        }
        break;
    }
    const StateMachineEntry &entry = _steps.at(_currentStep);
    const bool single = entry.instruction >= 11 && entry.instruction <= 14;
    if (single != _singleStickDisplay) {
        _singleStickDisplay = single;
        emit singleStickDisplayChanged(single);
    }
    _setItemProperty(_statusText, "text", _instructionText(entry.instruction, entry.function));
    _stickDisplayPositions = _positions(entry.instruction);
    emit stickDisplayPositionsChanged();
    _stickDetectChannel = kChannelNotMapped;
    _stickDetectSettleStarted = false;
    _saveCurrentRawValues();
    _setItemProperty(_nextButton, "enabled", entry.next != nullptr);
    emit oneSidedButtonVisibleChanged(oneSidedButtonVisible());
}

QString RemoteControlCalibrationController::_instructionText(int instruction, StickFunction function) const
{
    QString extension;
    if (function == StickPitchExtension) {
        extension = tr("Pitch");
    } else if (function == StickRollExtension) {
        extension = tr("Roll");
    } else if (function >= StickAdditionalAxis1 && function <= StickAdditionalAxis6) {
        extension = tr("Aux %1").arg(function - StickAdditionalAxis1 + 1);
    } else {
        extension = tr("Unknown");
    }
    switch (instruction) {
    case 0:
        return _centeredThrottle
                   ? tr("* Center all sticks as shown in diagram.\n* Make sure any additional axes are at a neutral "
                        "position.\n* Please ensure all motor power is disconnected from the vehicle.\n* Click Next to continue")
                   : tr("* Lower the Throttle stick all the way down as shown in diagram\n* Please ensure all motor power "
                        "is disconnected AND all props are removed from the vehicle.\n* Click Next to continue");
    case 1: return tr("Move the Throttle stick all the way up and hold it there...");
    case 2: return tr("Move the Throttle stick all the way down and leave it there...");
    case 3: return tr("Move the Yaw stick all the way to the right and hold it there...");
    case 4: return tr("Move the Yaw stick all the way to the left and hold it there...");
    case 5: return tr("Move the Roll stick all the way to the right and hold it there...");
    case 6: return tr("Move the Roll stick all the way to the left and hold it there...");
    case 7: return tr("Move the Pitch stick all the way up and hold it there...");
    case 8: return tr("Move the Pitch stick all the way down and hold it there...");
    case 9: return tr("Allow the Pitch stick to move back to center...");
    case 10: return tr("Move all the transmitter switches and/or dials back and forth to their extreme positions.");
    case 11:
    case 12: return tr("Move the %1 Extension stick to its high value position and hold it there...").arg(extension);
    case 13:
    case 14:
        return tr("* Move the %1 Extension stick to its low value position and hold it there...\n* Select 'One-Sided' "
                  "for controls like gamepad triggers.")
            .arg(extension);
    case 15: return tr("All settings have been captured. Click Next to write the new parameters to your board.");
    default: return QString();
    }
}

QList<int> RemoteControlCalibrationController::_positions(int instruction) const
{
    QList<int> positions{0, 0, 0, 0};
    const ModeSlots &sticks = kModeSlots[_transmitterMode - 1];
    switch (instruction) {
    case 0:
        if (!_centeredThrottle) {
            positions[sticks.throttle] = -1;
        }
        break;
    case 1: positions[sticks.throttle] = 1; break;
    case 2: positions[sticks.throttle] = -1; break;
    case 3: positions[sticks.yaw] = 1; break;
    case 4: positions[sticks.yaw] = -1; break;
    case 5: positions[sticks.roll] = 1; break;
    case 6: positions[sticks.roll] = -1; break;
    case 7: positions[sticks.pitch] = 1; break;
    case 8: positions[sticks.pitch] = -1; break;
    case 11: positions = {1, 0, 0, 0}; break;
    case 12: positions = {0, 1, 0, 1}; break;
    case 13: positions = {-1, 0, 0, 0}; break;
    case 14: positions = {0, -1, 0, 0}; break;
    default: break;
    }
    return positions;
}

void RemoteControlCalibrationController::_advanceState()
{
    if (++_currentStep < kStepCount) {
        _setupCurrentState();
    } else {
        _stopCalibration();
    }
}

void RemoteControlCalibrationController::_saveCurrentRawValues()
{
    for (int i = 0; i < kChannelMax; ++i) {
        _rcValueSave[i] = _rcRawValue[i];
        qCDebug(RemoteControlCalibrationControllerVerboseLog) << "_saveCurrentRawValues channel:value" << i << _rcValueSave[i];
    }
}

void RemoteControlCalibrationController::_inputCenterWaitBegin(StickFunction, int channel, int value)
{
    if (_joystickMode) {
        const int candidate = static_cast<int>(std::abs(value) * 1.1);
        if (_channels[channel].deadband < candidate) {
            _channels[channel].deadband = std::min(candidate, _calValidMaxValue);
            qCDebug(RemoteControlCalibrationControllerLog) << "Channel:" << channel << "Deadband:" << _channels[channel].deadband;
        }
    }
    _setItemProperty(_nextButton, "enabled", true);
}

void RemoteControlCalibrationController::_saveAllTrims()
{
    for (int i = 0; i < _channelCount; ++i) {
        _channels[i].rcTrim = _rcRawValue[i];
        qCDebug(RemoteControlCalibrationControllerLog) << "_saveAllTrims channel:trim" << i << _channels[i].rcTrim;
    }
    _advanceState();
}

void RemoteControlCalibrationController::_inputStickDetect(StickFunction function, int channel, int value)
{
    if (_channels[channel].function != StickFunctionMax) {
        return;
    }
    qCDebug(RemoteControlCalibrationControllerVerboseLog) << "_inputStickDetect function:channel:value" << function << channel << value;
    if (_stickDetectChannel == kChannelNotMapped) {
        if (std::abs(_rcValueSave[channel] - value) > _stickDetectThreshold) {
            qCDebug(RemoteControlCalibrationControllerLog) << "Starting settle wait - function:channel" << function << channel;
            _stickDetectChannel = channel;
            _stickDetectValue = value;
        }
        return;
    }
    if (channel != _stickDetectChannel || !_stickSettleComplete(value)) {
        return;
    }
    ChannelInfo &info = _channels[channel];
    _functionChannel[function] = channel;
    info.function = function;
    info.reversed = value < _rcValueSave[channel];
    if (info.reversed) {
        info.rcMin = value;
    } else {
        info.rcMax = value;
    }
    qCDebug(RemoteControlCalibrationControllerLog)
        << QStringLiteral("Stick detected - function:channel:reversed:trim:%1").arg(info.reversed ? "min" : "max")
        << stickFunctionName(function) << channel << info.reversed << info.rcTrim << value;
    _signalAllAttitudeValueChanges();
    _advanceState();
}

void RemoteControlCalibrationController::_inputStickMin(StickFunction function, int channel, int value)
{
    if (_functionChannel[function] != channel) {
        return;
    }
    qCDebug(RemoteControlCalibrationControllerVerboseLog) << "_inputStickMin function:channel:value" << function << channel << value;
    ChannelInfo &info = _channels[channel];
    if (_stickDetectChannel == kChannelNotMapped) {
        const bool moved = info.reversed ? value > _calCenterPoint + _stickDetectThreshold
                                         : value < _calCenterPoint - _stickDetectThreshold;
        if (moved) {
            qCDebug(RemoteControlCalibrationControllerLog) << "Movement detected, starting settle wait";
            _stickDetectChannel = channel;
            _stickDetectValue = value;
        }
        return;
    }
    if (!_stickSettleComplete(value)) {
        return;
    }
    if (info.reversed) {
        info.rcMax = value;
    } else {
        info.rcMin = value;
    }
    if (function == StickThrottle && !_joystickMode) {
        info.rcTrim = value;
    }
    qCDebug(RemoteControlCalibrationControllerLog) << "Settle complete - function:channel:min:max:trim" << function << channel
                                                   << info.rcMin << info.rcMax << info.rcTrim;
    _advanceState();
}

void RemoteControlCalibrationController::_inputSwitchMinMax(StickFunction, int channel, int value)
{
    ChannelInfo &info = _channels[channel];
    if (info.function != StickFunctionMax || std::abs(_calCenterPoint - value) <= _stickDetectThreshold) {
        return;
    }
    if (value < _calCenterPoint) {
        info.rcMin = std::min(info.rcMin, value);
        qCDebug(RemoteControlCalibrationControllerLog) << "setting min channel:min" << channel << info.rcMin;
    } else {
        info.rcMax = std::max(info.rcMax, value);
        qCDebug(RemoteControlCalibrationControllerLog) << "setting max channel:max" << channel << info.rcMax;
    }
}

bool RemoteControlCalibrationController::_stickSettleComplete(int value)
{
    if (std::abs(_stickDetectValue - value) > _stickSettleThreshold) {
        _stickDetectValue = value;
        _stickDetectSettleStarted = false;
        qCDebug(RemoteControlCalibrationControllerLog) << "Still moving - _stickDetectValue" << value;
        return false;
    }
    if (_stickDetectSettleStarted) {
        return _stickDetectSettleElapsed.elapsed() > _stickSettleMsecs;
    }
    qCDebug(RemoteControlCalibrationControllerLog) << "Starting settle timer - _stickDetectValue:value" << _stickDetectValue << value;
    _stickDetectSettleStarted = true;
    _stickDetectSettleElapsed.start();
    return false;
}

void RemoteControlCalibrationController::_writeCalibration()
{
    _saveStoredCalibrationValues();
    emit calibrationCompleted();
    _advanceState();
}

void RemoteControlCalibrationController::_applyOneSidedCalibration()
{
    const StickFunction function = _steps.at(_currentStep).function;
    const int channel = _functionChannel[function];
    if (channel == kChannelNotMapped) {
        return;
    }
    ChannelInfo &info = _channels[channel];
    if (info.reversed) {
        info.rcMax = info.rcTrim;
    } else {
        info.rcMin = info.rcTrim;
    }
    qCDebug(RemoteControlCalibrationControllerLog) << "Applying one-sided calibration - function:channel:reversed:trim:min:max"
                                                   << function << channel << info.reversed << info.rcTrim << info.rcMin << info.rcMax;
    _advanceState();
}

void RemoteControlCalibrationController::_stopCalibration()
{
    _currentStep = -1;
    if (vehicle()) {
        _readStoredCalibrationValues();
    }
    if (_calibrating) {
        _calibrating = false;
        emit calibratingChanged();
    }
    _setItemProperty(_statusText, "text", QString());
    _setItemProperty(_nextButton, "text", tr("Calibrate"));
    _setItemProperty(_nextButton, "enabled", true);
    _setItemProperty(_cancelButton, "enabled", false);
    _stickDisplayPositions = {0, 0, 0, 0};
    emit stickDisplayPositionsChanged();
    emit oneSidedButtonVisibleChanged(false);
}

void RemoteControlCalibrationController::_setItemProperty(QObject *item, const char *name, const QVariant &value)
{
    if (!item) {
        // The page did not hand this item over: skip the write rather than fail the step.
        qCWarning(RemoteControlCalibrationControllerLog) << "Internal error: no page item for" << name;
        return;
    }
    item->setProperty(name, value);
}

void RemoteControlCalibrationController::_validateAndAdjustCalibrationValues()
{
    const int defaultTrim = _calDefaultMinValue + (_calDefaultMaxValue - _calDefaultMinValue) / 2;
    for (int i = 0; i < kChannelMax; ++i) {
        ChannelInfo &c = _channels[i];
        if (i >= _channelCount) {
            c = {StickFunctionMax, false, _calDefaultMinValue, _calDefaultMaxValue, defaultTrim, 0};
            qCDebug(RemoteControlCalibrationControllerLog) << "resetting unavailable channel" << i;
            continue;
        }
        if (c.function >= StickPitchExtension && c.function <= StickAdditionalAxis6
            && (c.rcTrim == c.rcMin || c.rcTrim == c.rcMax)) {
            bool keep = false;
            if (c.rcTrim == c.rcMin && c.rcTrim == c.rcMax) {
                keep = c.rcMax >= _calValidMaxValue || c.rcMin <= _calValidMinValue;
            } else if (c.rcTrim == c.rcMin) {
                keep = c.rcMax >= _calValidMaxValue;
            } else {
                keep = c.rcMin <= _calValidMinValue;
            }
            if (keep) {
                continue;
            }
        } else if (c.rcMin <= _calValidMinValue && c.rcMax >= _calValidMaxValue) {
            if (c.function >= StickRoll && c.function <= StickThrottle) {
                c.rcTrim = std::clamp(c.rcTrim, c.rcMin, c.rcMax);
            } else {
                c.rcTrim = c.rcMin + (c.rcMax - c.rcMin) / 2;
            }
            continue;
        }
        qCDebug(RemoteControlCalibrationControllerLog)
            << "resetting channel invalid min/max - chan:channelMin:calValidMinValue:channelMax:calValidMaxValue" << i
            << c.rcMin << _calValidMinValue << c.rcMax << _calValidMaxValue;
        c.rcMin = _calDefaultMinValue;
        c.rcMax = _calDefaultMaxValue;
        c.rcTrim = defaultTrim;
    }
}

void RemoteControlCalibrationController::_signalAllAttitudeValueChanges()
{
    emit attitudeMappingChanged();
    emit channelValuesChanged();
}

#include "moc_RemoteControlCalibrationController.cpp"
