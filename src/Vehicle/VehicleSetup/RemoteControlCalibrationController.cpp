#include "RemoteControlCalibrationController.h"

#include "Vehicle.h"

RemoteControlCalibrationController::RemoteControlCalibrationController(QObject *parent)
    : FactPanelController(parent)
{
    for (int &channel : _functionChannel) {
        channel = kChannelNotMapped;
    }
}

void RemoteControlCalibrationController::setJoystickMode(bool joystickMode)
{
    if (joystickMode != _joystickMode) {
        _joystickMode = joystickMode;
        emit joystickModeChanged();
    }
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
    return function < StickFunctionMax;
}

void RemoteControlCalibrationController::_processChannelValues(const QList<int> &values)
{
    const int count = int(qMin<qsizetype>(values.size(), kChannelMax));
    _channelValues = values.mid(0, count);
    if (count != _channelCount) {
        _channelCount = count;
        emit channelCountChanged();
    }
    emit channelValuesChanged();
}

void RemoteControlCalibrationController::_stopCalibration()
{
    if (_calibrating) {
        _calibrating = false;
        emit calibratingChanged();
    }
}

void RemoteControlCalibrationController::_validateAndAdjustCalibrationValues()
{
    for (ChannelInfo &channel : _channels) {
        if (channel.rcMin > _calValidMinValue || channel.rcMax < _calValidMaxValue) {
            channel.rcMin = _calDefaultMinValue;
            channel.rcMax = _calDefaultMaxValue;
            channel.rcTrim = channel.rcMin + (channel.rcMax - channel.rcMin) / 2;
        }
    }
}

void RemoteControlCalibrationController::_signalAllAttitudeValueChanges()
{
    emit channelValuesChanged();
}

#include "moc_RemoteControlCalibrationController.cpp"
