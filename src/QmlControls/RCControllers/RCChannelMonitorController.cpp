#include "RCChannelMonitorController.h"

#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(RCChannelMonitorControllerLog, "QMLControls.RCChannelMonitorController")

RCChannelMonitorController::RCChannelMonitorController(QObject *parent)
    : FactPanelController(parent)
{
    _connectToSignal();
}

void RCChannelMonitorController::setClampValues(bool clampValues)
{
    if (clampValues == _clampValues) {
        return;
    }
    _clampValues = clampValues;
    _connectToSignal();
    emit clampValuesChanged();
}

void RCChannelMonitorController::_connectToSignal()
{
    Vehicle *v = vehicle();
    if (!v) {
        return;
    }
    disconnect(v, &Vehicle::rcChannelsClampedChanged, this, &RCChannelMonitorController::channelValuesChanged);
    disconnect(v, &Vehicle::rcChannelsRawChanged, this, &RCChannelMonitorController::channelValuesChanged);
    if (_clampValues) {
        connect(v, &Vehicle::rcChannelsClampedChanged, this, &RCChannelMonitorController::channelValuesChanged);
    } else {
        connect(v, &Vehicle::rcChannelsRawChanged, this, &RCChannelMonitorController::channelValuesChanged);
    }
}

void RCChannelMonitorController::channelValuesChanged(QList<int> pwmValues)
{
    const int count = static_cast<int>(pwmValues.size());
    if (count != _channelCount) {
        _channelCount = count;
        emit channelCountChanged(count);
    }
    for (int i = 0; i < count; ++i) {
        emit channelValueChanged(i, pwmValues.at(i));
    }
}

#include "moc_RCChannelMonitorController.cpp"
