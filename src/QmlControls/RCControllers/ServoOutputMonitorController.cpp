#include "ServoOutputMonitorController.h"

#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(ServoOutputMonitorControllerLog, "QMLControls.ServoOutputMonitorController")

ServoOutputMonitorController::ServoOutputMonitorController(QObject *parent)
    : FactPanelController(parent)
    , _servoValues(kInitialServoSlots, -1)
{
    if (Vehicle *v = vehicle()) {
        connect(v, &Vehicle::servoOutputsChanged, this, &ServoOutputMonitorController::servoValuesChanged);
    }
}

int ServoOutputMonitorController::servoValue(int servoIndex) const
{
    if (servoIndex < 0 || servoIndex >= _servoValues.size()) {
        return -1;
    }
    return _servoValues.at(servoIndex);
}

void ServoOutputMonitorController::servoValuesChanged(QList<int> pwmValues)
{
    _servoValues = pwmValues;
    const int count = static_cast<int>(pwmValues.size());
    if (count != _servoCount) {
        _servoCount = count;
        emit servoCountChanged(count);
    }
    for (int i = 0; i < count; ++i) {
        emit servoValueChanged(i, pwmValues.at(i));
    }
}

#include "moc_ServoOutputMonitorController.cpp"
